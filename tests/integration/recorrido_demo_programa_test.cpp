// The demo in the running program, from the screens a person uses, with real clicks: "Reportar Problema" from the
// rail and from "Ajustes" opens the support dialog; printer discovery lists the USB printer device of this
// terminal (a fake device file in the folder the setting names) and its Bluetooth search says why it found none
// (no adapter here); under the bell the app-paid reservation's card
// opens compact and expands with a tap; the empty "Antojitos" category's product form offers "Escanear", which
// says itself that there is no camera; the car wash's vehicle photo opens in the zooming viewer; the agenda fits a
// 390 × 780 phone; at that width the drawer reports a problem and "Cambiar de Empleado" asks for a PIN again.
// Writes the screenshots recorrido_demo_*.png.

#include "app/presentation/screens/agenda/agenda_screen.h"
#include "app/presentation/screens/catalogo/producto_form_screen.h"
#include "app/presentation/screens/catalogo/widgets/bloque_info_basica.h"
#include "app/presentation/screens/catalogo/widgets/fila_interruptor.h"
#include "app/presentation/screens/catalogo/widgets/producto_codigo_barras_section.h"
#include "app/presentation/screens/settings/impresoras_screen.h"
#include "app/presentation/screens/settings/widgets/dispositivos_tab.h"
#include "app/presentation/screens/settings/widgets/impresora_form_sheet.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/tablet/widgets/tablet_pos_column.h"
#include "app/presentation/widgets/dialogs/diagnostico_soporte_dialog.h"
#include "app/presentation/widgets/drawer/korvel_drawer.h"
#include "app/presentation/widgets/korvel_cached_image.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/category_chips.h"
#include "app/presentation/widgets/pos/notifications/tarjeta_entrante.h"
#include "app/presentation/widgets/pos/product_grid_empty_state.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "app/presentation/widgets/visor_zoom.h"
#include "tests/integration/programa_demo_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"
#include "tests/support/pedidos_tablero.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QTabBar>
#include <QToolButton>

namespace korvel::test {
namespace {

using std::chrono::seconds;

class RecorridoDemoProgramaTest : public ProgramaDemoTest {
protected:
    static void SetUpTestSuite() {
        ProgramaDemoTest::SetUpTestSuite();
        // The car wash's photo in the stand-in's object store, as scripts/platform copies the demo's pictures.
        if (_demo && _demo->error().isEmpty()) {
            // Beside its log, in the stand-in's own folder.
            const QString carpeta = QFileInfo(_demo->platform().logFile).dir().filePath(u"data/storage/demo"_s);
            QDir().mkpath(carpeta);
            QFile::copy(sourceDir() + u"/localplatform/demo/storage/demo/vehiculo_xtrail.png"_s,
                        carpeta + u"/vehiculo_xtrail.png"_s);
        }
    }
    void SetUp() override {
        ProgramaDemoTest::SetUp();
        // This terminal's USB printers: a folder of device files the setting names.
        ASSERT_TRUE(_usb.isValid());
        QFile dispositivo(_usb.filePath(u"lp0"_s));
        ASSERT_TRUE(dispositivo.open(QIODevice::WriteOnly));
        // The phone's first-use tour of the demo business already seen, as the counter's.
        platform::SettingsPreferences prefs(datos() + u"/preferences.ini"_s);
        prefs.setBool(ui::HomeScreen::claveTour(u"demo-negocio"_s), true);
        QFile env(paths().bundledEnvFile);
        ASSERT_TRUE(env.open(QIODevice::Append));
        env.write("\nUSB_PRINTER_DIR=" + _usb.path().toUtf8() + "\n");
    }

    // By the C++ type: some widgets have no meta-object of their own, and a search by meta-object would
    // take any widget for them.
    template <typename T>
    static T* visibleEn(QWidget* dentro, const QString& nombre = {}) {
        for (QWidget* w : dentro->findChildren<QWidget*>(nombre)) {
            if (auto* t = dynamic_cast<T*>(w); t != nullptr && w->isVisible()) {
                return t;
            }
        }
        return nullptr;
    }
    // A visible one in any window (dialogs and sheets are windows of their own).
    template <typename T>
    static T* enPantalla(const QString& nombre = {}) {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (auto* t = dynamic_cast<T*>(ventana);
                t != nullptr && t->isVisible() && (nombre.isEmpty() || t->objectName() == nombre)) {
                return t;
            }
            if (ventana->isVisible()) {
                if (T* w = visibleEn<T>(ventana, nombre)) {
                    return w;
                }
            }
        }
        return nullptr;
    }
    template <typename T>
    static T* esperarA(const QString& nombre = {}) {
        T* w = nullptr;
        waitUntil([&] { return (w = enPantalla<T>(nombre)) != nullptr; }, seconds(20));
        return w;
    }
    // Back to the counter's first page.
    static void alInicio(Programa& programa) {
        if (auto* pila = visibleEn<ui::PageStack>(&programa.window)) {
            pila->popToRoot();
        }
        QCoreApplication::processEvents();
    }
    // The support dialog on screen, then closed with Escape.
    static bool dialogoDeSoporte(const QString& captura) {
        auto* dialogo = esperarA<ui::DiagnosticoSoporteDialog>();
        if (dialogo == nullptr) {
            return false;
        }
        esperarGuardiaDialogo();
        saveScreenshot(*dialogo, captura);
        QTest::keyClick(dialogo, Qt::Key_Escape);
        return waitUntil([] { return enPantalla<ui::DiagnosticoSoporteDialog>() == nullptr; });
    }
    // The snack bars' texts in every window.
    static QStringList avisosEnPantalla() {
        QStringList textos;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (auto* barra : w->findChildren<ui::SnackBar*>()) {
                textos << barra->text();
            }
        }
        return textos;
    }

    QTemporaryDir _usb;
};

TEST_F(RecorridoDemoProgramaTest, EveryLastPieceIsReachedFromTheScreensAPersonUses) {
    QCursor::setPos(4000, 4000);
    signDeviceIn(u"demo-dueno"_s);
    auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa, "100001");
    ASSERT_NE(shell, nullptr);
    ui::TabletRail* rail = shell->rail();

    // "Reportar Problema" from the rail, then from "Ajustes": one dialog.
    ASSERT_TRUE(waitUntil([&] { return rail->tile(u"diagnostico_soporte"_s) != nullptr; }, seconds(20)));
    QTest::mouseClick(rail->tile(u"diagnostico_soporte"_s), Qt::LeftButton);
    ASSERT_TRUE(dialogoDeSoporte(u"recorrido_demo_soporte_riel"_s)) << "the rail's entry opens the support dialog";
    QTest::mouseClick(rail->tile(u"settings"_s), Qt::LeftButton);
    QPushButton* fila = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (fila = visibleEn<QPushButton>(&programa->window, u"ajustesDiagnostico"_s)); },
                          seconds(20)));
    QTest::mouseClick(fila, Qt::LeftButton);
    ASSERT_TRUE(dialogoDeSoporte(u"recorrido_demo_soporte_ajustes"_s)) << "the settings' row opens the same dialog";

    // "Ajustes" → "Impresoras" → "Agregar" → USB: the terminal's device is listed.
    ASSERT_TRUE(waitUntil([&] { return (fila = visibleEn<QPushButton>(&programa->window, u"ajustesImpresoras"_s)); }));
    QTest::mouseClick(fila, Qt::LeftButton);
    auto* impresoras = esperarA<ui::ImpresorasScreen>();
    ASSERT_NE(impresoras, nullptr);
    auto* dispositivos = visibleEn<ui::DispositivosTab>(impresoras);
    ASSERT_NE(dispositivos, nullptr);
    QTest::mouseClick(dispositivos->botonAgregar(), Qt::LeftButton);
    auto* form = esperarA<ui::ImpresoraFormSheet>();
    ASSERT_NE(form, nullptr);
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(form->botonTipo(domain::PrinterType::usb), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] {
            return form->listaDispositivos()->isVisible() && form->listaDispositivos()->count() == 1 &&
                   form->listaDispositivos()->item(0)->text().contains(u"lp0"_s);
        },
        seconds(15)))
        << (form->listaDispositivos()->count() > 0 ? form->listaDispositivos()->item(0)->text().toStdString() : "");
    saveScreenshot(*form->window(), u"recorrido_demo_impresora_usb"_s);
    // Bluetooth: the search runs and, without an adapter or a system bus, says why within its limit.
    QTest::mouseClick(form->botonTipo(domain::PrinterType::bluetooth), Qt::LeftButton);
    const auto motivoBluetooth = [&] {
        for (auto* l : form->findChildren<QLabel*>()) {
            if (l->isVisible() && l->text().startsWith(u"Bluetooth no disponible: "_s)) {
                return true;
            }
        }
        return form->listaDispositivos()->isVisible() && form->listaDispositivos()->count() > 0;
    };
    EXPECT_TRUE(waitUntil(motivoBluetooth, seconds(15))) << "the Bluetooth search ends with its reason or devices";
    saveScreenshot(*form->window(), u"recorrido_demo_impresora_bluetooth"_s);
    QTest::keyClick(form, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return enPantalla<ui::ImpresoraFormSheet>() == nullptr; }));
    alInicio(*programa);

    // Under the bell: the app-paid reservation, compact, then expanded by a tap with what it was paid in the app.
    ui::TabletPosColumn* columna = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (columna = visibleEn<ui::TabletPosColumn>(shell)) != nullptr; }, seconds(20)));
    QTest::mouseClick(columna->campana(), Qt::LeftButton);
    const auto reservacion = [] {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            for (auto* t : ventana->findChildren<ui::TarjetaEntrante*>(u"TarjetaReservacion"_s)) {
                auto* titulo = t->findChild<QLabel*>(u"titulo"_s);
                if (t->isVisible() && titulo != nullptr && titulo->text() == u"Julián Ortega"_s) {
                    return t;
                }
            }
        }
        return static_cast<ui::TarjetaEntrante*>(nullptr);
    };
    const auto pagadoEnApp = [](QWidget* tarjeta) {
        for (auto* l : tarjeta->findChildren<QLabel*>()) {
            if (l->isVisible() && l->text().contains(u"Total pagado en App (con comisión):"_s)) {
                return true;
            }
        }
        return false;
    };
    ui::TarjetaEntrante* tarjeta = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tarjeta = reservacion()) != nullptr; }, seconds(20)));
    EXPECT_FALSE(tarjeta->expandida()) << "it opens compact";
    EXPECT_FALSE(pagadoEnApp(tarjeta));
    QTest::mouseClick(tarjeta, Qt::LeftButton, {}, tarjeta->cabecera()->geometry().center());
    ASSERT_TRUE(waitUntil([&] { return (tarjeta = reservacion()) != nullptr && tarjeta->expandida(); }));
    EXPECT_TRUE(waitUntil([&] { return (tarjeta = reservacion()) != nullptr && pagadoEnApp(tarjeta); }));
    saveScreenshot(*tarjeta->window(), u"recorrido_demo_reservacion_expandida"_s);
    QTest::mouseClick(tarjeta, Qt::LeftButton, {}, tarjeta->cabecera()->geometry().center());
    EXPECT_TRUE(waitUntil([&] { return (tarjeta = reservacion()) != nullptr && !tarjeta->expandida(); }));
    QTest::mouseClick(columna->campana(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return reservacion() == nullptr; }));

    // "Antojitos" is empty: "Añadir producto", the barcode switch, "Escanear", and the scanner says why.
    ui::CategoryChip* chip = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            columna = visibleEn<ui::TabletPosColumn>(shell);
            return columna != nullptr && (chip = columna->chips()->chip(u"demo-cat-antojitos"_s)) != nullptr;
        },
        seconds(20)));
    QTest::mouseClick(chip, Qt::LeftButton);
    ui::ProductGridEmptyState* vacio = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        vacio = visibleEn<ui::ProductGridEmptyState>(shell);
        return vacio != nullptr && vacio->botonPrincipal()->isVisible();
    }));
    QTest::mouseClick(vacio->botonPrincipal(), Qt::LeftButton);
    auto* producto = esperarA<ui::ProductoFormScreen>();
    ASSERT_NE(producto, nullptr);
    auto* codigos = producto->bloque()->codigos();
    ASSERT_TRUE(waitUntil([&] { return codigos->isVisible(); })) << "the demo has barcodes on";
    QTest::mouseClick(codigos->interruptor()->interruptor(), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return codigos->botonEscanear(0) != nullptr && codigos->botonEscanear(0)->isVisible(); }));
    QTest::mouseClick(codigos->botonEscanear(0), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        return avisosEnPantalla().contains(u"El escáner de cámara no está disponible en escritorio. Usa el lector "
                                           "remoto desde el teléfono o escribe el código."_s) ||
               enPantalla<QWidget>(u"BarcodeScannerScreen"_s) != nullptr;
    })) << avisosEnPantalla().join(u" | "_s).toStdString();
    saveScreenshot(programa->window, u"recorrido_demo_escaner"_s);
    alInicio(*programa);

    // The car wash on the board: its detail's vehicle photo opens in the viewer.
    ui::PedidoDetalleScreen* detalle = abrirDetalleDelTablero(programa->window, shell, u"demo-venta-lavado-foto"_s);
    ASSERT_NE(detalle, nullptr);
    QPushButton* ampliar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (ampliar = visibleEn<QPushButton>(detalle, u"fotoAmpliar"_s)) != nullptr; },
                          seconds(20)))
        << "the demo's car wash shows its photo";
    QTest::mouseClick(ampliar, Qt::LeftButton);
    auto* visor = esperarA<ui::VisorZoom>();
    ASSERT_NE(visor, nullptr);
    auto* foto = visibleEn<ui::KorvelCachedImage>(visor, u"fotoCompleta"_s);
    ASSERT_NE(foto, nullptr) << "the photo is inside the viewer";
    EXPECT_TRUE(waitUntil([&] { return !foto->image().isNull(); }, seconds(15))) << "the demo's photo loads";
    visor->ajustar();
    saveScreenshot(*visor->window(), u"recorrido_demo_foto"_s);
    auto* cerrarFoto = enPantalla<QPushButton>(u"cerrarFoto"_s);
    ASSERT_NE(cerrarFoto, nullptr);
    int abiertos = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        abiertos += w->isVisible() && w->objectName() == u"DialogoFotoCompleta"_s ? 1 : 0;
    }
    EXPECT_EQ(abiertos, 1) << "one tap, one viewer";
    QTest::keyClick(visor->window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return enPantalla<ui::VisorZoom>() == nullptr; }));
    alInicio(*programa);

    // On a phone (390 × 780): the drawer's "Agenda" fits, nothing scrolls sideways and no text is cut.
    // (Once the notices of the steps before went: a notice keeps where it opened.)
    waitUntil([&] { return visibleEn<ui::SnackBar>(&programa->window) == nullptr; }, seconds(10));
    programa->window.resize(390, 780);
    const auto abrirCajon = [&] {
        QToolButton* menu = nullptr;
        if (!waitUntil([&] { return (menu = visibleEn<QToolButton>(&programa->window, u"menuButton"_s)) != nullptr; },
                       seconds(20))) {
            return static_cast<ui::KorvelDrawer*>(nullptr);
        }
        QTest::mouseClick(menu, Qt::LeftButton);
        ui::KorvelDrawer* cajon = nullptr;
        waitUntil([&] { return (cajon = visibleEn<ui::KorvelDrawer>(&programa->window)) != nullptr; });
        return cajon;
    };
    ui::KorvelDrawer* cajon = abrirCajon();
    ASSERT_NE(cajon, nullptr) << "the phone's selling page opens its drawer";
    auto* entradaAgenda = cajon->findChild<QPushButton*>(u"nav_agenda"_s);
    ASSERT_NE(entradaAgenda, nullptr) << cajon->entryIds().join(u", "_s).toStdString();
    QTest::mouseClick(entradaAgenda, Qt::LeftButton);
    ui::AgendaScreen* agenda = nullptr;
    QScrollArea* lista = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            agenda = enPantalla<ui::AgendaScreen>();
            return agenda != nullptr && (lista = visibleEn<QScrollArea>(agenda, u"agendaMobileView"_s)) != nullptr;
        },
        seconds(20)));
    // The agenda draws its list again as its data comes: the one on screen once it settled.
    QTest::qWait(500);
    agenda = enPantalla<ui::AgendaScreen>();
    ASSERT_NE(agenda, nullptr);
    lista = visibleEn<QScrollArea>(agenda, u"agendaMobileView"_s);
    ASSERT_NE(lista, nullptr);
    EXPECT_LE(agenda->width(), 390);
    EXPECT_LE(lista->widget()->width(), lista->viewport()->width()) << "the list is wider than the phone";
    EXPECT_FALSE(lista->horizontalScrollBar()->isVisible());
    for (auto* etiqueta : agenda->findChildren<QLabel*>()) {
        if (!etiqueta->isVisible() || etiqueta->wordWrap() || etiqueta->text().isEmpty() ||
            etiqueta->text().endsWith(u'…')) {
            continue;
        }
        EXPECT_GE(etiqueta->width(), etiqueta->fontMetrics().horizontalAdvance(etiqueta->text()) - 1)
            << etiqueta->text().toStdString() << " is cut";
    }
    saveScreenshot(programa->window, u"recorrido_demo_agenda_390"_s);
    alInicio(*programa);

    // The phone's drawer: "Reportar Problema", then "Cambiar de Empleado" back to the PIN.
    cajon = abrirCajon();
    ASSERT_NE(cajon, nullptr) << "the phone's selling page opens its drawer";
    auto* reportar = cajon->findChild<QPushButton*>(u"nav_diagnostico_soporte"_s);
    ASSERT_NE(reportar, nullptr);
    QTest::mouseClick(reportar, Qt::LeftButton);
    ASSERT_TRUE(dialogoDeSoporte(u"recorrido_demo_soporte_cajon"_s)) << "the drawer's entry opens the support dialog";
    cajon = abrirCajon();
    ASSERT_NE(cajon, nullptr);
    auto* cambiar = cajon->findChild<QToolButton*>(u"drawerCambiarEmpleado"_s);
    ASSERT_NE(cambiar, nullptr);
    EXPECT_EQ(cambiar->toolTip(), u"Cambiar de Empleado"_s);
    saveScreenshot(programa->window, u"recorrido_demo_cajon"_s);
    QTest::mouseClick(cambiar, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, seconds(20)))
        << "the operator's session ended and the PIN is asked again";
}

} // namespace
} // namespace korvel::test
