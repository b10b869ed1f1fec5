// Dialogs in their place over the window they open from, with the program's one dialog filter installed: the
// legal terms, the time picker, the register's pending sales and its close confirmation, a plain dialog opened
// from a screen deep in the window, each centred on the window whatever the window's position; one placed by its
// own code keeps that place; one wider than the window is narrowed into it; one shown again after the window
// grew is centred again. Writes build/screenshots/dialogo_centrado_<platform>.png (the window with the dialog
// where it shows; under Xvfb with QT_QPA_PLATFORM=xcb it is the real window system's placement).

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/screens/auth/acceso_dispositivo.h"
#include "app/presentation/screens/caja/widgets/dialogo_detalle_corte.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogos_cierre.h"
#include "app/presentation/screens/caja/widgets/dialogs/informe_corte_caja_dialog.h"
#include "app/presentation/widgets/dialogo_ajustado.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/time_picker_12h.h"
#include "tests/presentation/cortes_caja_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/botones_en_pantalla.h"
#include "tests/support/event_wait.h"
#include "tests/support/widget_visible.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;

class DialogoAjustadoTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        AjusteDialogos::instalar();
        ventana.setGeometry(140, 90, 1000, 700);
        auto* columna = new QVBoxLayout(&ventana);
        pantalla = new QWidget;
        columna->addWidget(pantalla);
        ventana.show();
        ASSERT_TRUE(test::waitUntil([&] { return ventana.isVisible(); }));
    }
    void TearDown() override {
        // The filter is the program's; the other tests of this program run without it.
        delete qApp->findChild<AjusteDialogos*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) != nullptr) {
                delete w;
            }
        }
    }

    // The dialog's centre against the window's, in global coordinates.
    QPoint desvio(const QDialog* d) const {
        return d->geometry().center() - QRect(ventana.mapToGlobal(QPoint(0, 0)), ventana.size()).center();
    }

    // The window with the dialog painted where it shows, for a person to look at.
    void captura(QDialog& d, const QString& nombre) {
        QImage imagen = ventana.grab().toImage();
        QPainter pintor(&imagen);
        pintor.fillRect(imagen.rect(), QColor(0, 0, 0, 60));
        pintor.drawPixmap(d.mapToGlobal(QPoint(0, 0)) - ventana.mapToGlobal(QPoint(0, 0)), d.grab());
        pintor.end();
        QDir dir(test::binDir() + u"/../screenshots"_s);
        dir.mkpath(u"."_s);
        imagen.save(dir.filePath(nombre + u".png"_s));
    }

    QWidget ventana;
    QWidget* pantalla = nullptr;
    QTemporaryDir carpeta;
};

TEST_F(DialogoAjustadoTest, TheProgramsDialogsOpenCentredOnTheirWindow) {
    AccesoDispositivo acceso;
    acceso.preferences = std::make_shared<platform::SettingsPreferences>(carpeta.filePath(u"prefs.ini"_s));
    domain::Venta pendiente;
    pendiente.idVenta = u"v1"_s;
    pendiente.folio = u"A-17"_s;
    pendiente.total = 82.5;
    struct Caso {
        const char* nombre;
        std::function<void(QWidget*)> abrir;
        QString captura = {}; // the dialog's own look, where it has one to check
    };
    const Caso casos[] = {
        {"los términos", [&](QWidget* p) { ensureLegalTermsAccepted(p, acceso, [](bool) {}); }},
        {"el reloj",
         [](QWidget* p) {
             pickTime12Hour(p, {9, 0}, [](std::optional<core::TimeOfDay>) {});
         },
         u"selector_hora"_s},
        {"las ventas pendientes", [&](QWidget* p) { (new VentasPendientesCierreDialog({pendiente}, p))->open(); }},
        {"la confirmación del cierre",
         [](QWidget* p) {
             (new ConfirmarCierreDialog(
                  true, true, [](bool) {}, p))
                 ->open();
         },
         u"confirmar_cierre"_s},
        {"un diálogo sencillo",
         [](QWidget* p) {
             auto* d = new QDialog(p);
             d->resize(320, 200);
             d->open();
         }},
    };
    bool capturado = false;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        caso.abrir(pantalla);
        QDialog* d = nullptr;
        ASSERT_TRUE(test::waitUntil([&] { return (d = test::widgetVisible<QDialog>()) != nullptr; }));
        const QPoint fuera = desvio(d);
        EXPECT_LE(std::abs(fuera.x()), 1) << d->geometry().x() << "," << d->geometry().y();
        EXPECT_LE(std::abs(fuera.y()), 1) << d->geometry().x() << "," << d->geometry().y();
        if (!caso.captura.isEmpty()) {
            test::saveScreenshot(*d, caso.captura);
        }
        if (!capturado) {
            captura(*d, u"dialogo_centrado_"_s + QGuiApplication::platformName());
            capturado = true;
        }
        delete d;
    }
}

TEST_F(DialogoAjustadoTest, APlaceChosenByTheDialogStaysAndTheWindowBoundsEveryDialog) {
    // Placed by its own code, 30 and 40 from the window's corner: kept.
    auto* propio = new QDialog(pantalla);
    propio->resize(300, 200);
    const QPoint esquina = ventana.mapToGlobal(QPoint(30, 40));
    propio->move(esquina);
    propio->show();
    EXPECT_EQ(propio->pos(), esquina);
    delete propio;

    // Wider than the window: narrowed to it, 8 from each edge.
    auto* ancho = new QDialog(pantalla);
    ancho->setMinimumWidth(1400);
    ancho->resize(1400, 300);
    ancho->show();
    const QRect area = QRect(ventana.mapToGlobal(QPoint(0, 0)), ventana.size()).adjusted(8, 8, -8, -8);
    EXPECT_TRUE(area.contains(ancho->geometry())) << ancho->geometry().x() << " " << ancho->geometry().width();
    delete ancho;

    // Shown again after the window grew: centred on the window as it is now.
    auto* otra = new QDialog(pantalla);
    otra->resize(300, 200);
    otra->show();
    EXPECT_LE(desvio(otra).manhattanLength(), 2);
    otra->hide();
    ventana.resize(1200, 760);
    QCoreApplication::processEvents();
    otra->show();
    EXPECT_LE(desvio(otra).manhattanLength(), 2) << otra->geometry().x() << "," << otra->geometry().y();
    delete otra;
}

// A cut whose detail arrives a moment after the dialog opened (the dialog grows from its loading state then).
class RepoDetalleTardio : public test::FakeCortesRepo {
public:
    domain::DetalleCorteCompleto getDetalleCorteCompleto(const QString& id) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        domain::DetalleCorteCompleto d;
        d.corte = test::corteDePrueba(id.toUtf8().constData(), "c1", false, false);
        d.corte.fondoInicial = 500;
        d.corte.efectivoContado = 710.75;
        d.corte.fechaCierre = QDateTime::currentDateTimeUtc();
        d.totales.efectivo = 210.75;
        d.totales.count = 4;
        for (int i = 0; i < 12; ++i) {
            domain::MovimientoCaja m;
            m.idMovimiento = QStringLiteral("m%1").arg(i);
            m.idCorte = id;
            m.tipo = domain::TipoMovimientoCaja::salida;
            m.monto = 10.5;
            m.metodoPago = u"efectivo"_s;
            m.concepto = u"Hielo"_s;
            m.creadoEn = QDateTime::currentDateTimeUtc();
            d.movimientos.push_back(m);
        }
        return d;
    }
};

// Every dialog of the cash register and the kit's pickers, in windows of 1366 × 768 and 1000 × 700 at the
// screen's corner (the owner's laptop without a window manager): each opens inside the window, and every button
// lies on it, also a dialog that grew once its content arrived and one taller than the window.
TEST_F(DialogoAjustadoTest, EveryDialogOpensInsideTheWindowWithEveryButtonOnIt) {
    auto repo = std::make_shared<RepoDetalleTardio>();
    auto preferencias = std::make_shared<platform::SettingsPreferences>(carpeta.filePath(u"prefs2.ini"_s));
    auto cortes = std::make_shared<CortesCajaProvider>(repo, preferencias, nullptr, std::chrono::hours(1));
    std::vector<domain::Venta> pendientes;
    for (int i = 0; i < 14; ++i) {
        domain::Venta v;
        v.idVenta = u"v%1"_s.arg(i);
        v.folio = u"A-%1"_s.arg(i);
        v.total = 82.5;
        v.creadoEn = QDateTime::currentDateTime();
        pendientes.push_back(v);
    }
    InformeCorteEntrada informe;
    informe.corte = test::corteDePrueba("k1", "c1", false, false);
    informe.esperado = 710.75;
    struct Caso {
        const char* nombre;
        std::function<void(QWidget*)> abrir;
    };
    const Caso casos[] = {
        {"Detalle del corte",
         [&](QWidget* p) {
             DetalleCorteServicios s;
             s.cortes = cortes;
             DialogoDetalleCorte::show(p, s, u"k1"_s, u"Ana"_s);
         }},
        {"¿Cerrar Caja? sin conteo",
         [](QWidget* p) {
             (new ConfirmarCierreDialog(
                  true, false, [](bool) {}, p))
                 ->open();
         }},
        {"Cuentas Pendientes de Cobro", [&](QWidget* p) { (new VentasPendientesCierreDialog(pendientes, p))->open(); }},
        {"Autorización de Cierre",
         [](QWidget* p) { (new AutorizacionCierreDialog({}, u"Ana"_s, false, u"k1"_s, 0, 710.75, p))->open(); }},
        {"Informe del corte", [&](QWidget* p) { InformeCorteCajaDialog::show(p, {}, informe); }},
        {"el reloj",
         [](QWidget* p) {
             pickTime12Hour(p, {9, 0}, [](std::optional<core::TimeOfDay>) {});
         }},
        {"un diálogo más alto que la ventana",
         [](QWidget* p) {
             auto* d = new QDialog(p);
             auto* col = new QVBoxLayout(d);
             for (int i = 0; i < 24; ++i) {
                 auto* b = new QPushButton(u"Opción %1"_s.arg(i));
                 b->setMinimumHeight(44);
                 col->addWidget(b);
             }
             d->open();
         }},
    };
    ventana.hide();
    for (const QSize tamano : {QSize(1366, 768), QSize(1000, 700)}) {
        ventana.setGeometry(QRect(QPoint(0, 0), tamano));
        ventana.show();
        ASSERT_TRUE(test::waitUntil([&] { return ventana.isVisible(); }));
        const QRect area = QRect(ventana.mapToGlobal(QPoint(0, 0)), ventana.size());
        int n = 0;
        for (const Caso& caso : casos) {
            ++n;
            SCOPED_TRACE(std::string(caso.nombre) + " " + std::to_string(tamano.width()));
            caso.abrir(pantalla);
            QDialog* d = nullptr;
            ASSERT_TRUE(test::waitUntil([&] { return (d = test::widgetVisible<QDialog>()) != nullptr; }));
            // A body that loads fills in a moment later: the dialog is fitted again once it grew.
            QTest::qWait(300);
            test::waitUntil([&] { return test::controlesFuera(*d, area).isEmpty(); }, std::chrono::seconds(3));
            const QStringList fuera = test::controlesFuera(*d, area);
            EXPECT_TRUE(fuera.isEmpty()) << fuera.join(u", "_s).toStdString() << " dialog at " << d->geometry().y()
                                         << "+" << d->height();
            if (tamano.height() == 700) {
                captura(*d, u"dialogo_en_pantalla_%1"_s.arg(n));
            }
            delete d;
        }
    }
}

} // namespace
} // namespace korvel::ui
