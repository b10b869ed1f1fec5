// The printer settings offscreen with real clicks and keys: the printer form (kinds, paper, scans from a fake
// printer list, search results, validation, a test page on a virtual printer, save, delete), the printer card by
// role, by where the printer hangs and by reachability, the devices tab and the station banner, the role card
// by kitchen mode, and the ticket design tab with its preview and logo.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/data/services/printing/printer_transport_driver.h"
#include "app/platform/media/image_picker.h"
#include "app/platform/printers/printer_ports.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/settings/widgets/diseno_ticket_tab.h"
#include "app/presentation/screens/settings/widgets/dispositivos_tab.h"
#include "app/presentation/screens/settings/widgets/estacion_dispositivo_banner.h"
#include "app/presentation/screens/settings/widgets/impresora_card.h"
#include "app/presentation/screens/settings/widgets/impresora_form_sheet.h"
#include "app/presentation/screens/settings/widgets/operacion_impresion_rol_card.h"
#include "app/presentation/screens/settings/widgets/ticket_preview_widget.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/modulos_fakes.h"
#include "tests/presentation/perfil_fakes.h"
#include "tests/presentation/print_dispatch_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace korvel::test {
namespace {

using domain::PrinterConfig;
using domain::PrinterType;
using ui::ImpresoraFormSheet;

// The operating system's printer list of the USB scan.
class ListaImpresoras : public platform::InstalledPrinters {
public:
    // Both the count and the order matter to the form test: it waits for two rows in the list,
    // then clicks row 1 and expects the name and address "POS-58".
    QStringList names() const override { return {QStringLiteral("EPSON TM-T20III"), QStringLiteral("POS-58")}; }
};

// A picture picker that hands back a prepared file, as a person choosing it would.
class SelectorFijo : public platform::ImagePicker {
public:
    // Ignores what kind of picture is asked for and answers at once with archivo. While archivo is
    // unset the result is empty, as when a person closes the picker without choosing.
    std::optional<QString> pickImage(QWidget*, platform::OrigenImagen, const platform::PedidoImagen&) override {
        ++abierto;
        return archivo;
    }
    // Set by a test before it presses the logo button; the same path is handed back on each call
    // until the test changes it.
    std::optional<QString> archivo;
    int abierto = 0;
};

// Adds to the print fixture what a settings screen needs: a fixed list of installed printers, a
// bundle of services with a chosen role, and helpers that click, read notices and find open
// windows. Widgets find their data through the shared provider, so a test changes the provider and
// then waits for the widget to follow.
class ImpresorasAjustesTest : public ui::test_print::PrintDispatchFixture {
protected:
    void SetUp() override {
        PrintDispatchFixture::SetUp();
        // The pointer is parked far from where the windows open, so no widget starts out hovered
        // and the screenshots do not depend on where the pointer was.
        QCursor::setPos(4000, 4000);
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
    }
    // Only the list of installed printers is replaced; the rest of the platform stays as system()
    // gives it. The network path is therefore the ordinary transport, which is what lets a test
    // page reach the virtual printer.
    void ajustarDependencias(ui::PrintersProvider::Dependencias& deps) override {
        platform::PrinterPlatform plataforma = platform::PrinterPlatform::system();
        plataforma.installed = std::make_shared<ListaImpresoras>();
        deps.transport = std::make_shared<data::PrinterTransportDriver>(plataforma);
    }

    // The holders the screens read; the profile's role decides who is an administrator.
    ui::ImpresorasServicios servicios(domain::UserRole rol = domain::UserRole::admin) {
        // The provider is created on the first call and reused afterwards. A test that calls
        // servicios() again for a cashier gets a new profile over the same printers and stations.
        if (!provider) {
            crear();
        }
        ui::ImpresorasServicios s;
        // The deleter does nothing, because the fixture's provider keeps the ownership. Copies of
        // this pointer do not keep the provider alive, so widgets built from the bundle must not
        // use it after the fixture lets it go.
        s.printers = std::shared_ptr<ui::PrintersProvider>(provider.get(), [](ui::PrintersProvider*) {});
        domain::UserProfile perfil;
        perfil.id = QStringLiteral("u1");
        perfil.nombre = QStringLiteral("Lucía Méndez");
        perfil.rol = rol;
        perfil.idNegocio = QStringLiteral("neg-1");
        s.profile = std::make_shared<ui::ProfileProvider>(std::make_shared<PerfilSinConexion>(perfil), nullptr,
                                                          std::make_shared<SesionDelDispositivo>(), nullptr);
        s.profile->loadProfile(perfil.id);
        // The same business id as in the profile above; the role card test also loads its modules
        // under it.
        s.negocioDeSesion = [] { return std::optional(QStringLiteral("neg-1")); };
        return s;
    }

    // ASSERT leaves only the function it stands in. A missing or hidden widget is recorded as a
    // fatal failure and no click is sent, but the calling test runs on to its next line.
    static void clic(QWidget* w) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Gathers the text of the snack bars found below every top-level window. A dialog that is the
    // child of another window is searched twice, so a text may appear twice; callers should ask
    // whether the list contains a notice, not count notices.
    static QStringList avisos() {
        QStringList textos;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (auto* b : w->findChildren<ui::SnackBar*>()) {
                textos << b->text();
            }
        }
        return textos;
    }
    // Finds a visible widget by type and object name, first as a window in its own right, then
    // inside each window. In each window only the first child with that name is looked at. The
    // result is null when nothing matches, so callers can poll with it until something opens.
    template <class T>
    static T* abierto(const QString& nombre) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w); t != nullptr && t->objectName() == nombre && t->isVisible()) {
                return t;
            }
            if (auto* t = w->findChild<T*>(nombre); t != nullptr && t->isVisible()) {
                return t;
            }
        }
        return nullptr;
    }
    // Waits for the message box, since it may open after the click that asked for it, then presses
    // the button with the given object name. If no button has that name the first one of the box
    // is pressed, so a renamed button does not by itself fail the test.
    static void pulsarEnDialogo(const QString& dialogo, const QString& boton) {
        QMessageBox* caja = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (caja = abierto<QMessageBox>(dialogo)) != nullptr; }))
            << dialogo.toStdString();
        auto* b = caja->findChild<QAbstractButton*>(boton);
        if (b == nullptr) {
            b = caja->buttons().constFirst();
        }
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Past the click guard of a sheet that just opened.
    static void trasAbrir() { QTest::qWait(QApplication::doubleClickInterval() + 50); }
};

// One form goes through the whole path, and each step starts from the state the last one left: the
// name taken from the USB device must be cleared before validation can complain, and the address
// typed before the search result is the one tested and saved.
TEST_F(ImpresorasAjustesTest, TheFormAddsANetworkPrinterTestedOnAVirtualPrinterWithRealInput) {
    // The trailing underscore is there because virtual is a reserved word. The port comes from the
    // virtual printer and is typed into the form later, so it must not be replaced by a fixed
    // number.
    const PrinterConfig virtual_ = impresoraVirtual(QStringLiteral("v1"));
    auto s = servicios();
    auto* form = ImpresoraFormSheet::show(&pantalla, s);
    trasAbrir();
    // A new printer starts as USB on 80 mm paper and lists the system's printers.
    EXPECT_EQ(form->tipo(), PrinterType::usb);
    EXPECT_EQ(form->anchoPapel(), QStringLiteral("80mm"));
    // The scan fills the list some time after the form opens, so the rows are awaited before one
    // of them is clicked.
    ASSERT_TRUE(waitUntil([&] { return form->listaDispositivos()->count() == 2; }));
    saveScreenshot(*form->window(), QStringLiteral("impresora_form_usb"));
    // Choosing a device names the printer after it.
    QTest::mouseClick(form->listaDispositivos()->viewport(), Qt::LeftButton, {},
                      form->listaDispositivos()->visualItemRect(form->listaDispositivos()->item(1)).center());
    EXPECT_EQ(form->campoNombre()->text(), QStringLiteral("POS-58"));
    EXPECT_EQ(form->direccion(), QStringLiteral("POS-58"));

    // For a new printer the paper follows the kind: Bluetooth moves it from 80 mm to 58 mm, and
    // network moves it back. The edit test further down checks the opposite for an existing
    // printer.
    clic(form->botonTipo(PrinterType::bluetooth));
    EXPECT_EQ(form->anchoPapel(), QStringLiteral("58mm"));
    clic(form->botonTipo(PrinterType::network));
    EXPECT_EQ(form->anchoPapel(), QStringLiteral("80mm"));

    // Blank name, IP and port stop the test and the save, each saying why.
    form->campoNombre()->clear();
    clic(form->botonProbar());
    EXPECT_EQ(form->findChild<QLabel*>("errorNombreImpresora")->text(), QStringLiteral("Ingresa un nombre"));
    // The device chosen under USB had the address "POS-58"; the IP field is still empty after the
    // change of kind, so that address has not leaked into it.
    EXPECT_EQ(form->findChild<QLabel*>("errorIpImpresora")->text(), QStringLiteral("Ingresa una IP"));
    EXPECT_EQ(form->findChild<QLabel*>("errorPuertoImpresora")->text(), QStringLiteral("Ingresa un puerto"));
    // The save is refused by the same blank fields, which shows in the provider still holding no
    // printer.
    clic(form->botonGuardar());
    EXPECT_TRUE(provider->printers().empty());

    // The blanks and capitals are deliberate: the loopback notice has to recognise the host after
    // trimming and without regard to case.
    QTest::keyClicks(form->campoIp(), " LOCALHOST ");
    EXPECT_TRUE(form->findChild<QLabel*>("avisoLoopback")->isVisible());
    form->campoIp()->clear();
    QTest::keyClicks(form->campoIp(), "127.0.0.1");
    QTest::keyClicks(form->campoPuerto(), QString::number(virtual_.port));
    // A search result fills the address and names the blank printer after it.
    form->setResultadosRed({{QStringLiteral("127.0.0.1"), virtual_.port, QStringLiteral("Detectada en tu Wi-Fi/LAN")}});
    // The results are handed to the form directly, so no search of the network runs. The row
    // carries the virtual printer's own port, so choosing it still leads to a printer that
    // answers.
    auto* red = form->listaRed();
    QTest::mouseClick(red->viewport(), Qt::LeftButton, {}, red->visualItemRect(red->item(0)).center());
    EXPECT_EQ(form->campoNombre()->text(), QStringLiteral("Impresora 127.0.0.1"));
    EXPECT_FALSE(red->item(0)->icon().isNull()); // marked as the chosen one

    clic(form->botonProbar());
    ASSERT_TRUE(waitUntil([&] { return form->mensajePrueba()->isVisible(); }, std::chrono::seconds(20)));
    EXPECT_TRUE(form->mensajePrueba()->text().contains(QStringLiteral("¡Prueba de impresión enviada exitosamente!")));
    // The message in the form and the job recorded by the virtual printer come from the two ends
    // of the connection, so each is awaited on its own.
    ASSERT_TRUE(waitUntil([&] { return trabajos.size() == 1u; }));
    // The expected text stops just before the accented letter, so the check does not depend on how
    // that letter is encoded on the ticket.
    EXPECT_TRUE(trabajos[0].lineas.join(u'\n').contains(QStringLiteral("PRUEBA DE CONEXI")));
    saveScreenshot(*form->window(), QStringLiteral("impresora_form_red_probada"));

    form->campoNombre()->clear();
    QTest::keyClicks(form->campoNombre(), "Barra");
    clic(form->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return provider->networkPrinters().size() == 1u; }));
    const PrinterConfig guardada = provider->networkPrinters()[0];
    EXPECT_EQ(guardada.name, QStringLiteral("Barra"));
    EXPECT_EQ(guardada.port, virtual_.port);
    // No step of this test picks a role, so mixta is what the form gives a new printer by default.
    EXPECT_EQ(guardada.role, domain::PrinterRole::mixta);
    // A network printer is saved without an owning device, so it is not tied to the terminal that
    // added it.
    EXPECT_FALSE(guardada.deviceId.has_value());
    EXPECT_EQ(provider->catalogoImpresoras().size(), 1u);
    EXPECT_TRUE(waitUntil([&] { return avisos().contains(QStringLiteral("Impresora agregada exitosamente")); }));
}

TEST_F(ImpresorasAjustesTest, AFailedTestShowsTheTransportsMessageAndAnEditKeepsItsPaper) {
    PrinterConfig apagada = impresoraApagada(QStringLiteral("off"));
    apagada.paperWidth = QStringLiteral("58mm");
    auto s = servicios();
    (void)provider->addPrinter(apagada);
    // The form is built directly and not inside a sheet, so there is no click guard to wait for,
    // and the second argument puts it in edit mode with the fields filled from that printer.
    ImpresoraFormSheet form(s, apagada);
    form.resize(540, 900);
    // The class has a static show() of its own that hides the inherited one, so the widget's
    // version has to be named with its class.
    form.QWidget::show();
    EXPECT_EQ(form.campoPuerto()->text(), QString::number(apagada.port));
    clic(form.botonProbar());
    ASSERT_TRUE(waitUntil([&] { return form.mensajePrueba()->isVisible(); }, std::chrono::seconds(20)));
    // A loopback address that does not answer says what the address means.
    EXPECT_TRUE(form.mensajePrueba()->text().contains(
        QStringLiteral("No se pudo conectar a 127.0.0.1:%1. \"127.0.0.1\" apunta a este mismo dispositivo")
            .arg(apagada.port)))
        << form.mensajePrueba()->text().toStdString();
    EXPECT_TRUE(form.mensajePrueba()->text().contains(QStringLiteral("\nDetalle: ")));
    saveScreenshot(form, QStringLiteral("impresora_form_prueba_fallida"));

    // An existing printer keeps its paper across kinds; a port that is no number saves as 9100.
    clic(form.botonTipo(PrinterType::usb));
    EXPECT_EQ(form.anchoPapel(), QStringLiteral("58mm"));
    // The printer must be a network one again before the port is changed, since the port belongs
    // to that kind. A new printer would go to 80 mm at this step; this one stays at 58 mm.
    clic(form.botonTipo(PrinterType::network));
    form.campoPuerto()->clear();
    QTest::keyClicks(form.campoPuerto(), "abc");
    // Called directly because it returns a future, which gives the test an exact point at which
    // the save is over.
    auto f = form.guardar();
    ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }));
    // Still one printer: saving an edit replaces the entry added at the start and does not add a
    // second.
    ASSERT_EQ(provider->networkPrinters().size(), 1u);
    EXPECT_EQ(provider->networkPrinters()[0].port, 9100);
    EXPECT_EQ(provider->networkPrinters()[0].paperWidth, QStringLiteral("58mm"));
}

// The text is chosen from the kind of failure, the kind of printer and the address. A network
// printer that cannot be reached gets its address and port in the message, with other words for
// loopback; a rejection, or a USB printer, gets the reported reason instead.
TEST(ImpresoraFormTexto, FailedTestTextsByAddressAndKind) {
    data::PrintResult conexion;
    conexion.estado = data::PrintResult::Estado::fallido;
    conexion.motivo = QStringLiteral("Connection refused");
    data::PrintResult rechazo = conexion;
    // Same failed state as conexion, but with the rejection flag. With the same host, the flag
    // alone turns "Sin respuesta en impresora.invalid:9100" into "Fallo en la prueba:" followed by
    // the reason.
    rechazo.rechazo = true;
    rechazo.motivo = QStringLiteral("La impresora tardó más de 15 s");
    const struct {
        data::PrintResult r;
        PrinterType tipo;
        const char* direccion;
        const char* inicio;
    } casos[] = {
        {conexion, PrinterType::network, "impresora.invalid", "Sin respuesta en impresora.invalid:9100. Verifica"},
        {conexion, PrinterType::network, "::1", "No se pudo conectar a ::1:9100."},
        {rechazo, PrinterType::network, "impresora.invalid", "Fallo en la prueba: La impresora tardó más de 15 s"},
        {conexion, PrinterType::usb, "POS-58", "Fallo en la prueba: Connection refused"},
    };
    for (const auto& c : casos) {
        // The table holds UTF-8 bytes, so fromUtf8() is needed for letters such as the "ó" in
        // "tardó". Only the beginning is compared, which leaves the advice that follows free to
        // change.
        const QString texto = ImpresoraFormSheet::textoFalloPrueba(c.r, c.tipo, QString::fromUtf8(c.direccion), 9100);
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.inicio))) << texto.toStdString();
    }
}

TEST_F(ImpresorasAjustesTest, DeletingAPrinterAStationHoldsOnlyExplainsAndAFreeOneGoesAfterTheQuestion) {
    auto s = servicios();
    const PrinterConfig usada = impresoraVirtual(QStringLiteral("usada"));
    const PrinterConfig libre = impresoraVirtual(QStringLiteral("libre"));
    (void)provider->addPrinter(usada);
    (void)provider->addPrinter(libre);
    domain::EstacionCocina cocina;
    cocina.id = QStringLiteral("c1");
    cocina.nombre = QStringLiteral("Parrilla");
    cocina.tieneImpresora = true;
    // This link is what blocks the deletion: the kitchen holds "usada", while no station holds
    // "libre".
    cocina.impresoras = {usada};
    (void)provider->addCocina(cocina);

    auto* form = ImpresoraFormSheet::show(&pantalla, s, usada);
    trasAbrir();
    clic(form->botonEliminar());
    // The box is looked up right after the click without waiting, so it has to open during the
    // click and must not block it until it is answered.
    auto* caja = abierto<QMessageBox>(QStringLiteral("dialogoNoSePuedeEliminar"));
    ASSERT_NE(caja, nullptr);
    EXPECT_TRUE(caja->informativeText().contains(QStringLiteral("• Cocina \"Parrilla\"")));
    pulsarEnDialogo(QStringLiteral("dialogoNoSePuedeEliminar"), QStringLiteral("entendidoNoSePuedeEliminar"));
    EXPECT_EQ(provider->printers().size(), 2u);
    // The first sheet is closed before the second form opens, so the later clicks meet only one
    // sheet. of() may return null, hence the check.
    if (auto* hoja = ui::BottomSheet::of(form)) {
        hoja->finish();
    }

    auto* otra = ImpresoraFormSheet::show(&pantalla, s, libre);
    trasAbrir();
    clic(otra->botonEliminar());
    pulsarEnDialogo(QStringLiteral("dialogoEliminarImpresora"), QStringLiteral("confirmarEliminarImpresora"));
    // The printer goes only after the question is confirmed, and not necessarily within that
    // click, so the count is awaited. The one left is "usada", which shows that the right one was
    // removed.
    ASSERT_TRUE(waitUntil([&] { return provider->printers().size() == 1u; }));
    EXPECT_EQ(provider->printers()[0].id, QStringLiteral("usada"));
    EXPECT_TRUE(waitUntil([&] { return avisos().contains(QStringLiteral("Impresora eliminada exitosamente")); }));
}

TEST_F(ImpresorasAjustesTest, TheCardFollowsRoleRouteAndReachabilityAndSwitchesItsLayoutAt600) {
    auto s = servicios();
    const PrinterConfig red = impresoraVirtual(QStringLiteral("red"));
    (void)provider->addPrinter(red);
    domain::EstacionCaja caja;
    caja.id = QStringLiteral("k1");
    caja.nombre = QStringLiteral("Principal");
    caja.tieneImpresora = true;
    caja.impresoras = {red};
    (void)provider->addCaja(caja);

    ui::ImpresoraCard card(s, red, [] {});
    card.resize(700, 120);
    card.show();
    EXPECT_EQ(card.insigniaTipo(), QStringLiteral("Red IP"));
    EXPECT_EQ(card.uso(), QStringLiteral("Usada en: Caja: Principal"));
    // The layout depends on the card's width: 700 is above the limit of 600 and gives one row,
    // while 420 further down is below it and gives the stacked layout.
    EXPECT_TRUE(card.enFila());
    EXPECT_TRUE(card.botonEditar()->isVisible());
    EXPECT_TRUE(card.botonEliminar()->isVisible());
    // The printer is reported as unreachable by hand although the virtual one is listening. This
    // puts the card in its offline state while a real send can still succeed.
    provider->hardware()->reportNetworkPrinterReachability(red, false);
    ASSERT_TRUE(waitUntil([&] { return card.botonProbar()->text() == QStringLiteral("Sin conexión"); }));
    EXPECT_TRUE(card.detalle().endsWith(QStringLiteral(" · 🔴 Sin conexión")));
    saveScreenshot(card, QStringLiteral("impresora_card_sin_conexion"));
    // Shown offline, it still tries: the virtual printer is there.
    clic(card.botonProbar());
    ASSERT_TRUE(waitUntil([&] { return trabajos.size() == 1u; }, std::chrono::seconds(20)));
    // The printer has the bytes before the send reports back; until then the card ignores another test.
    ASSERT_TRUE(waitUntil([&] { return card.botonProbar()->isEnabled(); }, std::chrono::seconds(20)));

    card.resize(420, 180);
    ASSERT_TRUE(waitUntil([&] { return !card.enFila(); }));
    saveScreenshot(card, QStringLiteral("impresora_card_angosta"));

    // Switched off: "Apagada", and its test only warns.
    clic(card.interruptor());
    ASSERT_TRUE(waitUntil([&] { return !provider->networkPrinters()[0].activa; }));
    // No list surrounds the card here to refresh it, so the test passes it the switched-off
    // configuration itself.
    card.setImpresora(provider->networkPrinters()[0]);
    EXPECT_TRUE(card.findChild<QLabel*>("insigniaApagada")->isVisible());
    clic(card.botonProbar());
    EXPECT_TRUE(waitUntil([&] {
        return avisos().contains(
            QStringLiteral("Esta impresora está desactivada (apagada). Actívala con el switch para probarla."));
    }));
    // The one job is the test page sent earlier. The notice is awaited first, so the card has
    // already reacted to the click when the count is read.
    EXPECT_EQ(trabajos.size(), 1u);

    // A cashier sees the switch and the test, never edit or delete.
    auto cajero = servicios(domain::UserRole::cajero);
    ui::ImpresoraCard deCajero(cajero, red, [] {});
    deCajero.show();
    EXPECT_FALSE(deCajero.botonEditar()->isVisible());
    EXPECT_FALSE(deCajero.botonEliminar()->isVisible());
    EXPECT_TRUE(deCajero.botonProbar()->isVisible());
}

TEST_F(ImpresorasAjustesTest, AnotherTerminalsPrinterWhoseHostIsOffOnlySaysSo) {
    auto s = servicios();
    PrinterConfig remota;
    remota.id = QStringLiteral("r1");
    remota.name = QStringLiteral("Ticketera Caja 2");
    remota.type = PrinterType::usb;
    remota.address = QStringLiteral("USB001");
    // A device id different from this terminal's makes the USB printer a remote one. Nothing in
    // the test announces that host as present, so the card treats it as switched off.
    remota.deviceId = QStringLiteral("otro-equipo");
    remota.deviceName = QStringLiteral("Caja 2");
    ui::ImpresoraCard card(s, remota, [] {});
    card.resize(700, 120);
    card.show();
    EXPECT_EQ(card.insigniaTipo(), QStringLiteral("PC apagada (USB Remota)"));
    EXPECT_TRUE(card.detalle().startsWith(QStringLiteral("USB LAN · En Host: Caja 2")));
    EXPECT_TRUE(card.detalle().endsWith(QStringLiteral(" · 🔴 Sin conexión LAN")));
    EXPECT_EQ(card.botonProbar()->text(), QStringLiteral("Host apagado"));
    EXPECT_TRUE(card.botonInfo()->isVisible());
    // The services here are an administrator's, so it is the printer's place on another terminal
    // that removes the edit button, not the role.
    EXPECT_FALSE(card.botonEditar()->isVisible());
    clic(card.botonProbar());
    EXPECT_TRUE(waitUntil([&] {
        return avisos().contains(QStringLiteral("Impresora fuera de línea: El equipo anfitrión \"Caja 2\" donde está "
                                                "conectada físicamente esta impresora está apagado o desconectado."));
    }));
    saveScreenshot(card, QStringLiteral("impresora_card_remota"));
}

TEST_F(ImpresorasAjustesTest, TheDevicesTabListsPrintersAndOnlyAdministratorsAdd) {
    auto s = servicios();
    ui::DispositivosTab tab(s, [] {});
    tab.resize(900, 700);
    tab.show();
    EXPECT_TRUE(tab.vacio()->isVisible());
    EXPECT_TRUE(tab.botonAgregar()->isVisible());
    (void)provider->addPrinter(impresoraVirtual(QStringLiteral("a")));
    (void)provider->addPrinter(impresoraVirtual(QStringLiteral("b")));
    // The tab was built while there were no printers, so the two cards can only come from its
    // following the provider.
    ASSERT_TRUE(waitUntil([&] { return tab.tarjetas().size() == 2u; }));
    EXPECT_FALSE(tab.vacio()->isVisible());
    saveScreenshot(tab, QStringLiteral("dispositivos_tab_admin"));
    clic(tab.botonAgregar());
    ASSERT_TRUE(
        waitUntil([&] { return abierto<ImpresoraFormSheet>(QStringLiteral("ImpresoraFormSheet")) != nullptr; }));

    // Declared before the tab whose callback holds a reference to it, so it is destroyed after
    // that tab.
    int recargas = 0;
    ui::DispositivosTab deCajero(servicios(domain::UserRole::cajero), [&] { ++recargas; });
    deCajero.show();
    EXPECT_FALSE(deCajero.botonAgregar()->isVisible());
    clic(deCajero.botonRecargar());
    EXPECT_EQ(recargas, 1);
}

TEST_F(ImpresorasAjustesTest, TheBannerShowsEachPinAndReleasesIt) {
    auto s = servicios();
    domain::EstacionCocina cocina;
    cocina.id = QStringLiteral("c1");
    cocina.nombre = QStringLiteral("Barra");
    (void)provider->addCocina(cocina);
    domain::EstacionCaja caja;
    caja.id = QStringLiteral("k1");
    caja.nombre = QStringLiteral("Principal");
    (void)provider->addCaja(caja);
    domain::EstacionAutoservicio kiosco;
    kiosco.id = QStringLiteral("q1");
    kiosco.nombre = QStringLiteral("Entrada");
    kiosco.idMesa = QStringLiteral("m7");
    (void)provider->addAutoservicio(kiosco);

    using V = ui::EstacionDispositivoBanner::Variante;
    // The hint passed here is what the banner shows as its description as long as this device is
    // not pinned to a station.
    ui::EstacionDispositivoBanner banner(s, ui::EstacionDispositivoBanner::kPistaCajas);
    banner.resize(700, 120);
    banner.show();
    EXPECT_EQ(banner.variante(), V::terminalMovil);
    EXPECT_EQ(banner.descripcion(), ui::EstacionDispositivoBanner::kPistaCajas);
    EXPECT_FALSE(banner.botonLiberar()->isVisible());

    // The checks after each pin are made without waiting, so the banner's state has to be current
    // as soon as the setter returns. The pins follow one another without a release in between, and
    // the banner shows the latest.
    provider->setLocalAutoservicio(QStringLiteral("q1"));
    EXPECT_EQ(banner.variante(), V::autoservicio);
    // A table without a name shows its id.
    EXPECT_EQ(banner.descripcion(), QStringLiteral("Modo mesa (m7): notifica al cajero para enviar a cocina."));
    EXPECT_TRUE(banner.botonAutoservicio()->isVisible());
    EXPECT_FALSE(banner.botonKds()->isVisible());

    provider->setLocalCocina(QStringLiteral("c1"));
    EXPECT_EQ(banner.variante(), V::kds);
    EXPECT_EQ(banner.titulo(), QStringLiteral("Este equipo es KDS: Barra"));

    provider->setLocalCaja(QStringLiteral("k1"));
    EXPECT_EQ(banner.variante(), V::caja);
    EXPECT_EQ(banner.descripcion(),
              QStringLiteral("Quien inicie sesión aquí (incluido el Admin) imprimirá tickets en \"Principal\"."));
    saveScreenshot(banner, QStringLiteral("banner_equipo_caja"));
    clic(banner.botonLiberar());
    EXPECT_FALSE(provider->localCaja().has_value());
    // The kiosk and the kitchen were pinned earlier in this test; returning to terminalMovil shows
    // that neither of them comes back once the till is released.
    EXPECT_EQ(banner.variante(), V::terminalMovil);
    EXPECT_TRUE(waitUntil([&] { return avisos().contains(QStringLiteral("Equipo liberado a modo Terminal Móvil.")); }));
}

TEST_F(ImpresorasAjustesTest, TheRoleCardFollowsTheKitchenModeThePrintersModuleAndTheStations) {
    auto s = servicios(domain::UserRole::cajero);
    auto repo = std::make_shared<ModulosEnMemoria>();
    s.modulos = std::make_shared<ui::ModulosProvider>(repo, nullptr);
    // Stores a kitchen mode and the printers switch in the repository, then loads them into the
    // modules provider and waits for the load to finish, so contenido() called afterwards reads
    // the new values. An ASSERT that fails in here leaves only the lambda.
    const auto cargar = [&](const QString& modo, bool impresoras) {
        {
            // The inner braces release the lock before cargar() starts. Were it still held, a read
            // that takes the same mutex could not finish, and the wait below would run out.
            std::lock_guard lock(repo->mutex);
            repo->guardada.modoKds = modo;
            repo->guardada.impresoras = impresoras;
        }
        auto f = s.modulos->cargar(QStringLiteral("neg-1"));
        ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }));
    };
    const struct {
        const char* modo;
        const char* titulo;
    } modos[] = {{"digital", "KDS Digital"}, {"mixto", "Mixto (KDS + Comandas)"}, {"impresora", "Comandas Impresas"}};
    for (const auto& m : modos) {
        cargar(QString::fromLatin1(m.modo), true);
        EXPECT_EQ(ui::OperacionImpresionRolCard::contenido(s).modoTitulo, QString::fromUtf8(m.titulo)) << m.modo;
    }
    // The loop ended with mode "impresora" and printers on, and no station has been added yet, so
    // the card describes a cashier without a fixed station and a branch without kitchens.
    auto c = ui::OperacionImpresionRolCard::contenido(s);
    EXPECT_EQ(c.encabezado, QStringLiteral("Rol: Cajero · Terminal Móvil / Sin estación fija"));
    EXPECT_TRUE(c.sinCocinas);

    // The mode stays the same and only the printers switch goes off, so the change in the pre-bill
    // text comes from the module alone.
    cargar(QStringLiteral("impresora"), false);
    c = ui::OperacionImpresionRolCard::contenido(s);
    EXPECT_TRUE(c.impresorasDesactivadas);
    EXPECT_EQ(c.precuenta, QStringLiteral("El módulo de impresoras está desactivado en la sucursal."));
    EXPECT_FALSE(c.precuentaLista);

    cargar(QStringLiteral("impresora"), true);
    const PrinterConfig p = impresoraVirtual(QStringLiteral("caja"));
    (void)provider->addPrinter(p);
    domain::EstacionCocina apagadas;
    apagadas.id = QStringLiteral("c1");
    apagadas.nombre = QStringLiteral("Parrilla");
    apagadas.tieneImpresora = true;
    apagadas.impresoras = {p};
    apagadas.impresorasApagadas = {p.id};
    apagadas.todoElMenu = true;
    (void)provider->addCocina(apagadas);
    provider->setLocalCocina(QStringLiteral("c1"));
    c = ui::OperacionImpresionRolCard::contenido(s);
    EXPECT_EQ(c.encabezado, QStringLiteral("Rol: Cajero · Pantalla KDS fija: Parrilla"));
    ASSERT_EQ(c.cocinas.size(), 1u);
    // Marked as this device's own because of the setLocalCocina() call above, which also changes
    // the heading to the fixed KDS screen.
    EXPECT_TRUE(c.cocinas[0].tuya);
    EXPECT_EQ(c.cocinas[0].linea, QStringLiteral("1 impresora(s) apagada(s) · Todo el menú"));
    EXPECT_TRUE(c.asignadas.contains(QStringLiteral("• Cocina: Cocina de este equipo (Parrilla)")))
        << c.asignadas.toStdString();

    ui::OperacionImpresionRolCard card(s);
    card.resize(520, 600);
    card.show();
    // Runs the event loop briefly so that layout and painting are done before the screenshot.
    QTest::qWait(20);
    saveScreenshot(card, QStringLiteral("tarjeta_rol_cajero"));
}

TEST_F(ImpresorasAjustesTest, TheDesignTabSavesEachSwitchThePreviewFollowsAndABadLogoChangesNothing) {
    auto s = servicios();
    // Holds the pictures the test prepares as well as the logo the tab saves. It is declared
    // before the tab, so the folder is removed only after the tab is gone.
    QTemporaryDir datos;
    auto selector = std::make_shared<SelectorFijo>();
    s.selectorImagenes = selector;
    s.carpetaDatos = datos.path();
    ui::DisenoTicketTab tab(s);
    tab.resize(1000, 800);
    tab.show();
    // The tab shows two columns at 1000 wide and one at 720, which is checked at the end; the
    // layout may settle after show(), so it is awaited.
    ASSERT_TRUE(waitUntil([&] { return tab.dosColumnas(); }));
    const auto preview = [&] { return tab.vistaPrevia()->textos(); };
    EXPECT_TRUE(preview().contains(QStringLiteral("1x Hamburguesa Clásica $120.00")));
    EXPECT_TRUE(preview().contains(QStringLiteral("Le atendió: Lucía Méndez")));

    // Quantities: only the preview reads it.
    clic(tab.interruptor(2));
    EXPECT_FALSE(provider->settings().showQuantity);
    // contains() on a string list compares whole rows, so this passes only if the row has lost its
    // "1x " and not merely because the longer row includes the text.
    EXPECT_TRUE(preview().contains(QStringLiteral("Hamburguesa Clásica $120.00")));
    // Totals off hides the shipping line with them.
    EXPECT_TRUE(preview().contains(QStringLiteral("Envío: $0.00")));
    clic(tab.interruptor(3));
    EXPECT_FALSE(preview().contains(QStringLiteral("Envío: $0.00")));
    EXPECT_FALSE(preview().contains(QStringLiteral("TOTAL: $245.00")));
    saveScreenshot(tab, QStringLiteral("diseno_ticket_dos_columnas"));

    // A file that is no picture: the message, and the settings keep no logo.
    const QString malo = datos.filePath(QStringLiteral("malo.png"));
    {
        // The block closes the file, which writes out its content before the tab tries to read it.
        // The name ends in .png, so only the content can give it away as no picture.
        QFile f(malo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es una imagen");
    }
    selector->archivo = malo;
    clic(tab.botonElegirLogo());
    EXPECT_TRUE(
        waitUntil([&] { return avisos().contains(QStringLiteral("No se pudo leer la imagen del logotipo.")); }));
    EXPECT_FALSE(provider->settings().logoLocalPath.has_value());

    // A wide picture is shrunk to 384 dots and kept in the data folder; the logo switch comes on.
    clic(tab.interruptor(0));
    EXPECT_FALSE(provider->settings().showLogo);
    QImage ancha(800, 200, QImage::Format_RGB32);
    ancha.fill(Qt::darkBlue);
    const QString bueno = datos.filePath(QStringLiteral("logo.jpg"));
    ASSERT_TRUE(ancha.save(bueno));
    selector->archivo = bueno;
    // Called directly and not through the button; the settings are read on the next line without
    // waiting, so the picture has to be stored by the time it returns.
    tab.elegirLogo();
    const auto ruta = provider->settings().logoLocalPath;
    ASSERT_TRUE(ruta.has_value());
    EXPECT_TRUE(QFileInfo(*ruta).fileName().startsWith(QStringLiteral("ticket_logo_")));
    // absolutePath() gives the folder that contains the logo, and absoluteFilePath() the data
    // folder itself, so both sides name the same directory. The saved logo is thus a separate
    // file, with a name of its own beside the chosen logo.jpg.
    EXPECT_EQ(QFileInfo(*ruta).absolutePath(), QFileInfo(datos.path()).absoluteFilePath());
    EXPECT_EQ(QImage(*ruta).width(), 384);
    EXPECT_TRUE(provider->settings().showLogo);
    EXPECT_TRUE(
        waitUntil([&] { return avisos().contains(QStringLiteral("Logotipo guardado y listo para imprimir")); }));

    // "Quitar" clears the path and switches the logo off.
    clic(tab.botonQuitarLogo());
    // Both settings are cleared at once: no path remains, and no logo switch stays on without a
    // picture behind it.
    EXPECT_FALSE(provider->settings().logoLocalPath.has_value());
    EXPECT_FALSE(provider->settings().showLogo);

    tab.resize(720, 800);
    ASSERT_TRUE(waitUntil([&] { return !tab.dosColumnas(); }));
    saveScreenshot(tab, QStringLiteral("diseno_ticket_una_columna"));
}

// The rows come from a static function of the data alone, so no widget is shown and the default
// settings apply until the test changes them.
TEST(TicketPreview, ServerLineFallsBackAndTheShippingLineLivesInTheTotals) {
    ui::TicketPreviewWidget::Datos d;
    d.nombreNegocio = QStringLiteral("Taquería El Güero");
    d.telefono = QStringLiteral("  55 1234 5678 ");
    // With no name to show, the row stays and ends after its label, as "Le atendió: "; only
    // showServer removes it.
    d.atendio = QString();
    const auto textos = [](const ui::TicketPreviewWidget::Datos& datos) {
        QStringList out;
        for (const auto& f : ui::TicketPreviewWidget::filas(datos)) {
            // The three parts are joined without a separator, so the shipping row reads
            // "Envío:$0.00" here, while the tab's own textos() gives "Envío: $0.00" with a space.
            out << (f.cantidad + f.texto + f.monto);
        }
        return out;
    };
    QStringList t = textos(d);
    EXPECT_TRUE(t.contains(QStringLiteral("TAQUERÍA EL GÜERO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tel: 55 1234 5678")));
    EXPECT_TRUE(t.contains(QStringLiteral("Le atendió: ")));
    d.settings.showServer = false;
    d.settings.showMapsQr = false;
    d.settings.showProducts = false;
    t = textos(d);
    EXPECT_FALSE(t.contains(QStringLiteral("Le atendió: ")));
    EXPECT_FALSE(t.contains(QStringLiteral("UBICACIÓN GPS (GOOGLE MAPS)")));
    EXPECT_FALSE(t.contains(QStringLiteral("Papas Sazonadas$90.00")));
    // Products are off but totals are still on, so the shipping row has to survive; in the tab
    // test it disappears together with the totals.
    EXPECT_TRUE(t.contains(QStringLiteral("Envío:$0.00")));
}

} // namespace
} // namespace korvel::test
