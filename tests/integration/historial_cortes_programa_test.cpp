// Past cuts in the running program against the stand-in: from the closing screen the owner opens the history,
// a cut of an earlier day in detail, its ticket reprinted on a loopback receipt printer and its PDF saved in the
// downloads folder.

#include "app/platform/link_opener.h"
#include "app/presentation/screens/caja/corte_caja_screen.h"
#include "app/presentation/screens/caja/historial_cortes_screen.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QCursor>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

namespace korvel::test {
namespace {

// Goes through the application's top-level widgets and returns the first one that is both of type
// T and on screen. A dialog that is hidden but not yet destroyed is passed over. With no match it
// returns nullptr, so a wait can call it again and again until the dialog appears.
template <typename T>
T* visibleDialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
            return t;
        }
    }
    return nullptr;
}

class HistorialCortesProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        // A fatal assertion inside a helper only leaves that helper; the macro makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-prueba", "Caja", "cajero", false));
        // The downloads folder of a home of the test's own.
        ASSERT_TRUE(_home.isValid());
        // The old value has to be read before the next line overwrites it, and both happen before
        // the test body starts the program.
        _homeAnterior = qgetenv("HOME");
        qputenv("HOME", _home.path().toUtf8());
    }
    void TearDown() override {
        // The environment belongs to the whole process. Without this, later tests in the same
        // binary would run with a HOME whose directory is deleted along with _home.
        qputenv("HOME", _homeAnterior);
        ProgramaTest::TearDown();
    }

    QTemporaryDir _home;
    QByteArray _homeAnterior;
};

TEST_F(HistorialCortesProgramaTest, TheOwnerReprintsAndSavesAPastCutFromTheHistory) {
    // Yesterday's closed cut: 500 float, 300.50 in cash, counted to the centavo.
    const QDateTime ayer(QDate::currentDate().addDays(-1), QTime(9, 0));
    // Kept in a variable because the history row is later matched against it.
    const QString idCorte = nuevoId();
    // The figures have to agree with each other: 500 + 300.50 = 800.50 counted, hence a difference
    // of 0. The cut runs from 9:00 to 17:00 local time (8 * 3600 seconds later), and both ends are
    // sent in UTC.
    admin->from("cortes_caja")
        .insert({{"id_corte", idCorte.toStdString()},
                 {"id_negocio", negocio.toStdString()},
                 {"id_usuario", uid.toStdString()},
                 {"fondo_inicial", 500},
                 {"fecha_apertura", ayer.toUTC().toString(Qt::ISODate).toStdString()},
                 {"fecha_cierre", ayer.addSecs(8 * 3600).toUTC().toString(Qt::ISODate).toStdString()},
                 {"total_efectivo", 300.50},
                 {"total_tarjeta", 0},
                 {"total_transferencia", 0},
                 {"efectivo_contado", 800.50},
                 {"diferencia", 0},
                 {"estado", "cerrada"}})
        .execute();
    // A spy records only the signals emitted after it is built, so it has to exist before the
    // reprint is clicked.
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);

    // "Corte de Caja" on the rail, then "Historial de cortes" in its header.
    QTest::mouseClick(shell->rail()->tile(u"cash"_s), Qt::LeftButton);
    ui::CorteCajaScreen* corte = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // The screen is looked up again on each poll because it may not exist right after the
            // click. Being visible is not enough: the totals must have arrived too.
            corte = programa->window.findChild<ui::CorteCajaScreen*>();
            return corte != nullptr && corte->isVisible() && !corte->esperandoTotales();
        },
        std::chrono::seconds(20)));
    auto* historialBtn = corte->findChild<QToolButton*>(u"botonHistorial"_s);
    ASSERT_NE(historialBtn, nullptr);
    // EXPECT is enough here, as nothing below uses this button.
    EXPECT_NE(corte->findChild<QToolButton*>(u"botonReporte"_s), nullptr) << "an administrator with a cut";
    QTest::mouseClick(historialBtn, Qt::LeftButton);
    ui::HistorialCortesScreen* historial = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            historial = programa->window.findChild<ui::HistorialCortesScreen*>();
            // Waiting for the exact count also guarantees that row 1 exists before it is read
            // below.
            return historial != nullptr && historial->isVisible() && historial->modelo()->rowCount() == 2;
        },
        std::chrono::seconds(20)));
    saveScreenshot(programa->window, u"programa_historial_cortes"_s);
    // Newest first: today's open register, then yesterday's cut.
    ASSERT_EQ(historial->modelo()->corte(1).idCorte, idCorte);
    auto* lista = historial->lista();
    // visualRect answers in viewport coordinates, so the click is sent to the viewport and not to
    // the list itself.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(historial->modelo()->index(1)).center());
    ui::DialogoDetalleCorte* detalle = nullptr;
    // The dialog can be visible before its data is there; the second condition waits for the
    // loaded detail.
    ASSERT_TRUE(waitUntil([&] { return (detalle = visibleDialog<ui::DialogoDetalleCorte>()) && detalle->detalle(); },
                          std::chrono::seconds(20)));

    // The ticket again, on paper.
    QTest::mouseClick(detalle->findChild<QPushButton*>(u"reimprimirTicket"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return trabajos.count() >= 1; }, std::chrono::seconds(20)));

    // Its report saved in the downloads folder, which "Abrir" may open.
    QTest::mouseClick(detalle->findChild<QPushButton*>(u"informePdf"_s), Qt::LeftButton);
    ui::InformeCorteCajaDialog* informe = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (informe = visibleDialog<ui::InformeCorteCajaDialog>()) != nullptr; }));
    QTest::mouseClick(informe->findChild<QPushButton*>(u"guardarInforme"_s), Qt::LeftButton);
    QString ruta;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (auto* s : informe->findChildren<ui::SnackBar*>()) {
                if (s->text().startsWith(u"Guardado en: "_s)) {
                    // "Guardado en: " is 13 characters long, so mid(13) leaves the bare path:
                    // "Guardado en: /a/Downloads/T-1" gives "/a/Downloads/T-1".
                    ruta = s->text().mid(13);
                    return s->actionButton() != nullptr;
                }
            }
            return false;
        },
        std::chrono::seconds(30)));
    // The prefix is the temporary home, which shows that the program took the HOME set in SetUp.
    EXPECT_TRUE(ruta.startsWith(_home.path() + u"/Downloads/T-"_s)) << ruta.toStdString();
    EXPECT_TRUE(QFile::exists(ruta));
    EXPECT_TRUE(platform::LinkOpener::isOwnFile(QUrl::fromLocalFile(ruta)));
    // The report was opened from the detail dialog, so the two close in reverse order, while the
    // program is still alive.
    informe->close();
    detalle->close();
}

} // namespace
} // namespace korvel::test
