// The ledger's export sheet offscreen with real clicks: its header, the category filter, the CSV saved through
// "Guardar como…" (and a refused write), the summary and the ticket on the clipboard, the preview, and printing
// with no cash printer. Screenshots of the sheet and the preview.

#include "app/core/utils/clock.h"
#include "app/data/services/erp/erp_reporte_service.h"
#include "app/platform/clipboard.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/platform/documents/salida_documentos.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/widgets/modal_exportar_reporte_erp.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"
#include "tests/support/event_wait.h"
#include "tests/support/libro_erp_en_memoria.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace korvel::ui::erp {
namespace {

using test::clicEn;
using test::esperarGuardiaDialogo;
using test::visibleEn;

using namespace std::chrono_literals;
using test::waitUntil;

// Keeps each copy in order instead of only the last, so a test can count the copies and still
// compare the first one with what the preview shows later.
struct PortapapelesGrabado : platform::Clipboard {
    QStringList copias;
    void setText(const QString& t) override { copias << t; }
    QString text() const override { return copias.isEmpty() ? QString() : copias.back(); }
};

// Stands in for the native save dialog. The callback runs before elegirRutaGuardado returns, so
// respuesta has to be set before the click that triggers the export; left empty, it hands an empty
// optional to the caller. The third string argument is kept because it carries the proposed path.
struct DialogoGrabado : platform::FileDialogService {
    std::optional<QString> respuesta;
    QString sugerido;
    void elegirRutaGuardado(QWidget*, const QString&, const QString& s, const QString&, AlElegir alElegir) override {
        sugerido = s;
        alElegir(respuesta);
    }
};

class ExportarErpTest : public ::testing::Test {
protected:
    // The order matters: the ledger is filled before the provider loads it, and the services are
    // installed before a sheet can be opened. A failed ASSERT here keeps the test body from
    // running on a half-built fixture.
    void SetUp() override {
        libro = std::make_shared<test::LibroEnMemoria>();
        domain::ErpCategoria insumos;
        insumos.idCategoriaErp = QStringLiteral("c1");
        insumos.nombre = QStringLiteral("Insumos");
        domain::ErpCategoria ventas;
        ventas.idCategoriaErp = QStringLiteral("c2");
        ventas.nombre = QStringLiteral("Ventas");
        ventas.tipo = QStringLiteral("ingreso");
        libro->categorias = {insumos, ventas};
        domain::GrupoNegocio cocina;
        cocina.idGrupo = QStringLiteral("g1");
        cocina.nombre = QStringLiteral("Cocina");
        libro->grupos = {cocina};
        // Every entry falls at noon in March 2025 and in group g1, so the tests vary only kind,
        // category, amount and day.
        const auto asiento = [](const char* id, const char* tipo, const char* cat, double monto, int dia) {
            domain::ErpTransaccion t;
            t.idTransaccion = QString::fromLatin1(id);
            t.tipo = QString::fromLatin1(tipo);
            t.idCategoriaErp = QString::fromLatin1(cat);
            t.idGrupo = QStringLiteral("g1");
            t.monto = monto;
            t.fecha = QDateTime(QDate(2025, 3, dia), QTime(12, 0));
            return t;
        };
        // Newest first. Category c1 has two expenses, 1380.50 + 0.01 = 1380.51, and c2 the single
        // income of 12500; the expected counts and totals below come from these three rows.
        libro->transacciones = {asiento("t1", "gasto", "c1", 1380.50, 4), asiento("t2", "ingreso", "c2", 12500, 3),
                                asiento("t3", "gasto", "c1", 0.01, 2)};
        erp = std::make_shared<ErpProvider>(libro);
        auto carga = erp->cargarDatos(QStringLiteral("n1"), true);
        ASSERT_TRUE(waitUntil([&] { return carga.isFinished(); }, 10s));

        s = std::make_shared<ServiciosExportacionErp>();
        s->erp = erp;
        s->portapapeles = portapapeles;
        // The folder callback points at the temporary directory, which is why the proposed path is
        // expected inside it and nothing is written to the user's own folders.
        s->documentos = std::make_shared<platform::SalidaDocumentos>(dialogo, nullptr, [this] { return dir.path(); });
        ModalExportarReporteErp::instalarServicios(s);
        ventana.resize(1000, 800);
        ventana.show();
    }
    // The services are installed through a static call, not on one sheet, so each test has to take
    // its own out again before the next fixture is built.
    void TearDown() override { ModalExportarReporteErp::instalarServicios(nullptr); }

    // Without arguments the sheet covers the whole ledger; an id with its name opens it for one
    // category. The wait is slightly longer than the double-click interval, so a click made by the
    // caller falls outside the interval that began with the opening. The lookup goes through the
    // visible widgets of the window, since show hands nothing back here.
    ModalExportarReporteErp* abrir(std::optional<QString> id = {}, std::optional<QString> nombre = {}) {
        ModalExportarReporteErp::show(&ventana, std::move(id), std::move(nombre));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        return visibleEn<ModalExportarReporteErp>(&ventana);
    }
    // Looks through all the bars under the window, because an earlier notice may still be there
    // beside the new one. The match is on the exact text, so each wait within a test needs a text
    // of its own, or an old bar would satisfy it. Gives false after ten seconds.
    bool aviso(const QString& texto) {
        return waitUntil(
            [&] {
                for (auto* b : ventana.findChildren<SnackBar*>()) {
                    if (b->text() == texto) {
                        return true;
                    }
                }
                return false;
            },
            10s);
    }
    // Inside the fixture this member is found before the function of the same name brought in by
    // the using declaration. The fatal check leaves only this helper: the test records the failure
    // and goes on.
    void clicEn(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }

    // Fixes the time that ends up in the proposed file name: 5 March 2025 at 18:40 gives
    // 20250305_1840. It also lies after all three entries.
    core::ScopedFixedClock reloj{QDateTime(QDate(2025, 3, 5), QTime(18, 40))};
    QTemporaryDir dir;
    std::shared_ptr<test::LibroEnMemoria> libro;
    std::shared_ptr<ErpProvider> erp;
    // The sheet holds its services weakly: the fixture keeps them.
    std::shared_ptr<ServiciosExportacionErp> s;
    std::shared_ptr<PortapapelesGrabado> portapapeles = std::make_shared<PortapapelesGrabado>();
    std::shared_ptr<DialogoGrabado> dialogo = std::make_shared<DialogoGrabado>();
    // Declared last and so destroyed first, together with its child widgets, while the services
    // and the temporary folder still exist.
    QWidget ventana;
};

TEST_F(ExportarErpTest, TheHeaderCountsTheEntriesAndTheCategoryNarrowsOnlyTheCsv) {
    auto* hoja = abrir();
    ASSERT_NE(hoja, nullptr);
    // The period label is read from the provider, so the expected header follows the active range
    // without repeating its wording here.
    const QString periodo = erp->estado().etiquetaRangoActivo();
    EXPECT_EQ(hoja->findChild<QLabel*>("ambitoExportacion")->text(),
              QStringLiteral("Total • ") + periodo + QStringLiteral(" (3 reg.)"));
    test::saveScreenshot(ventana, QStringLiteral("erp_exportar_hoja"));
    BottomSheet::of(hoja)->finish();

    hoja = abrir(QStringLiteral("c1"), QStringLiteral("Insumos"));
    ASSERT_NE(hoja, nullptr);
    EXPECT_EQ(hoja->findChild<QLabel*>("ambitoExportacion")->text(),
              QStringLiteral("Insumos • ") + periodo + QStringLiteral(" (2 reg.)"));
    EXPECT_EQ(hoja->entradaCsv().transacciones.size(), 2u);
    // The category narrows the CSV to t1 and t3, but the ticket adds up all three entries: it
    // shows 12500 of income although Insumos has none.
    const data::ResumenTicketErp r = hoja->resumenTicket();
    EXPECT_EQ(r.nombreCuenta, QStringLiteral("Insumos"));
    EXPECT_EQ(r.nombreNegocio, QStringLiteral("Mi Negocio"));
    EXPECT_DOUBLE_EQ(r.totalIngresos, 12500.0) << "the text keeps the figures of the whole period";
    EXPECT_DOUBLE_EQ(r.totalGastos, 1380.51);
}

TEST_F(ExportarErpTest, TheCsvIsSavedWhereChosenAndARefusedWriteShowsTheFailure) {
    dialogo->respuesta = dir.filePath(QStringLiteral("libro.csv"));
    clicEn(abrir()->findChild<QPushButton*>("opcionCsv"));
    EXPECT_TRUE(aviso(QStringLiteral("Guardado en: ") + dir.filePath(QStringLiteral("libro.csv"))));
    EXPECT_EQ(dialogo->sugerido, dir.filePath(QStringLiteral("reporte_erp_total_20250305_1840.csv")));
    QFile archivo(dir.filePath(QStringLiteral("libro.csv")));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(archivo.readAll());
    // Counts the line ends of the whole file, so a lost or extra line anywhere fails, not only one
    // among the three entries.
    EXPECT_EQ(csv.count(u'\n'), 9);
    // The ids c1 and g1 come out as names, the fields are split by semicolons, and the amount has
    // two decimals and no thousands separator, unlike the ticket text.
    EXPECT_TRUE(csv.contains(QStringLiteral("t1;04/03/2025;12:00;Gasto;Insumos;Cocina;1380.50;")));

    // A name of 300 letters plus the extension is longer than common file systems accept, so the
    // write fails without touching permissions.
    dialogo->respuesta = dir.filePath(QStringLiteral("x/") + QString(300, u'y') + QStringLiteral(".csv"));
    clicEn(abrir()->findChild<QPushButton*>("opcionCsv"));
    EXPECT_TRUE(aviso(QStringLiteral("No fue posible exportar el reporte.")));
}

TEST_F(ExportarErpTest, TheSummaryAndThePreviewCopyTheTextAndPrintingNeedsACashPrinter) {
    clicEn(abrir()->findChild<QPushButton*>("opcionResumen"));
    EXPECT_TRUE(aviso(QStringLiteral("Resumen copiado al portapapeles.")));
    ASSERT_EQ(portapapeles->copias.size(), 1);
    EXPECT_TRUE(portapapeles->copias[0].contains(QStringLiteral("TOTAL INGRESOS:       $12,500.00\n")));
    EXPECT_TRUE(portapapeles->copias[0].contains(QStringLiteral("Insumos                $1,380.51\n")));

    clicEn(abrir()->findChild<QPushButton*>("opcionTicket"));
    VistaTicketErp* vista = nullptr;
    // The preview appears some time after the click. The pointer is assigned inside the condition,
    // so it is set as soon as the wait succeeds.
    ASSERT_TRUE(waitUntil([&] { return (vista = visibleEn<VistaTicketErp>(&ventana)) != nullptr; }, 5s));
    EXPECT_EQ(vista->texto(), portapapeles->copias[0]);
    // The editor's text lacks the final line break of the ticket, so it is added back before
    // comparing.
    EXPECT_EQ(vista->findChild<QPlainTextEdit*>("textoTicket")->toPlainText() + u'\n', vista->texto());
    EXPECT_LE(vista->findChild<QPlainTextEdit*>("textoTicket")->width(), 400);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    test::saveScreenshot(ventana, QStringLiteral("erp_exportar_vista_ticket"));
    clicEn(vista->findChild<QPushButton*>("copiar"));
    EXPECT_TRUE(aviso(QStringLiteral("Ticket copiado al portapapeles.")));
    EXPECT_EQ(portapapeles->copias.size(), 2);

    clicEn(abrir()->findChild<QPushButton*>("opcionTicket"));
    ASSERT_TRUE(waitUntil([&] { return (vista = visibleEn<VistaTicketErp>(&ventana)) != nullptr; }, 5s));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The fixture configures no printer, so the request has to end in a notice.
    clicEn(vista->findChild<QPushButton*>("imprimir"));
    EXPECT_TRUE(aviso(QStringLiteral("No hay impresoras de caja activas configuradas.")));
}

} // namespace
} // namespace korvel::ui::erp
