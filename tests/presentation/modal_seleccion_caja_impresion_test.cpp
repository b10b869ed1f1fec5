// "¿Dónde imprimir?": the tiles as a table, then the chooser opened by a receipt of an administrator without a
// station, over real virtual printers, with real clicks.

#include "app/presentation/widgets/pos/dialogs/modal_seleccion_caja_impresion.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/print_dispatch_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace korvel::ui {
namespace {

using domain::EstacionCaja;
using domain::PrinterConfig;
using domain::PrinterRole;
using domain::PrinterType;
using domain::UserRole;
using test_print::PrintDispatchFixture;

// Builds a printer whose name comes from its id ("a" gives "Impresora a"), and the expected texts
// in the tile table depend on that. The defaults give a network printer on loopback, port 9100.
// USB and Bluetooth callers pass an empty address, and a test overrides afterwards the fields it
// cares about.
PrinterConfig impresora(const QString& id, PrinterType type = PrinterType::network,
                        const QString& address = QStringLiteral("127.0.0.1")) {
    PrinterConfig p;
    p.id = id;
    p.name = QStringLiteral("Impresora ") + id;
    p.type = type;
    p.address = address;
    p.port = 9100;
    p.role = PrinterRole::cajero;
    return p;
}

// The station's name follows from its id, so caja("1", ...) is "Caja 1" in the expected titles.
// What comes back is the result of normalizada(), not the raw struct filled in here.
EstacionCaja caja(const QString& id, std::vector<PrinterConfig> printers) {
    EstacionCaja c;
    c.id = id;
    c.nombre = QStringLiteral("Caja ") + id;
    c.tieneImpresora = true;
    c.impresoras = std::move(printers);
    return c.normalizada();
}

// Keeps the order of the input, so comparing the result checks the order of the printers as well
// as which ones are there.
QStringList ids(const std::vector<PrinterConfig>& printers) {
    QStringList out;
    for (const auto& p : printers) {
        out << p.id;
    }
    return out;
}

TEST(TilesDestinosImpresionTest, EachTileItsLinesStateAndOfflineMessage) {
    // movida and guardada share address and port but differ in id and name. Only movida goes into
    // todas, so the tile of "Caja 2" has to find "x" through the address and show "Barra", not
    // "Nombre viejo".
    PrinterConfig movida = impresora("x", PrinterType::network, QStringLiteral("127.0.0.9"));
    movida.name = QStringLiteral("Barra");
    PrinterConfig guardada = impresora("viejo-id", PrinterType::network, QStringLiteral("127.0.0.9"));
    guardada.name = QStringLiteral("Nombre viejo");
    // This remote printer has a deviceId but no deviceName, so its line is expected to end in the
    // general "PC POS". The Bluetooth one has a deviceName and shows it.
    PrinterConfig usbRemota = impresora("u", PrinterType::usb, QString());
    usbRemota.deviceId = QStringLiteral("otra-pc");
    PrinterConfig bt = impresora("bt", PrinterType::bluetooth, QString());
    bt.deviceName = QStringLiteral("Caja trasera");
    const std::vector<PrinterConfig> todas{impresora("a"),
                                           impresora("b"),
                                           movida,
                                           usbRemota,
                                           bt,
                                           impresora("off", PrinterType::network, QStringLiteral("127.0.0.7"))};
    // These two sets are the whole source of state: the predicates below look ids up in them, so
    // no network is probed. "b", "off" and "u" are left out of enLinea on purpose.
    const QSet<QString> enLinea{"a", "x", "bt"};
    const QSet<QString> remotas{"u", "bt"};

    DestinosCajaResueltos destinos;
    destinos.estaciones = {caja("1", {impresora("a"), impresora("b")}), caja("2", {guardada}),
                           caja("3", {impresora("off", PrinterType::network, QStringLiteral("127.0.0.7"))})};
    // Loose printers that belong to no station. Their tiles are expected after those of the
    // stations, and the table below is compared by index in that order.
    destinos.impresoras = {usbRemota, bt};
    const auto tiles = tilesDestinosImpresion(
        destinos, todas, [&](const PrinterConfig& p) { return enLinea.contains(p.id); },
        [&](const PrinterConfig& p) { return remotas.contains(p.id); });

    // One expected tile. enLinea holds ids instead of whole records, because ids() reduces the
    // actual printers the same way.
    struct Fila {
        QString titulo;
        QString detalle;
        QString estado;
        QStringList enLinea;
        QString mensaje;
    };
    // In the first row "a" answers and "b" does not, which gives "1/2" and still counts as online,
    // with only "a" left to print on. The offline message is expected on online tiles too, not
    // just on dead ones.
    const std::vector<Fila> filas{
        {"Caja 1",
         "Impresora a, Impresora b · 1/2 impresoras en línea",
         "🟢 En línea",
         {"a"},
         "Las impresoras de \"Caja 1\" están desconectadas o sin respuesta."},
        // A stored printer whose id is gone is shown by its live record found by address.
        {"Caja 2",
         "Barra · Red LAN (127.0.0.9)",
         "🟢 En línea",
         {"x"},
         "La impresora de red de \"Caja 2\" no responde (127.0.0.9:9100)."},
        {"Caja 3",
         "Impresora off · Red LAN (127.0.0.7)",
         "🔴 Sin conexión",
         {},
         "La impresora de red de \"Caja 3\" no responde (127.0.0.7:9100)."},
        {"Impresora u",
         "Impresora u · USB Remota (por internet) · PC POS",
         "🔴 PC apagada",
         {},
         "La PC de \"Impresora u\" está apagada. No se enviará a cola."},
        {"Impresora bt",
         "Impresora bt · BT Remota (por internet) · Caja trasera",
         "🟢 En línea",
         {"bt"},
         "La PC de \"Impresora bt\" está apagada. No se enviará a cola."},
    };
    // Must be an ASSERT: the loop indexes both vectors with the same i, so a shorter tiles would
    // be read past its end.
    ASSERT_EQ(tiles.size(), filas.size());
    for (size_t i = 0; i < filas.size(); ++i) {
        SCOPED_TRACE(filas[i].titulo.toStdString());
        EXPECT_EQ(tiles[i].titulo, filas[i].titulo);
        EXPECT_EQ(tiles[i].detalle, filas[i].detalle);
        EXPECT_EQ(tiles[i].estado, filas[i].estado);
        EXPECT_EQ(ids(tiles[i].impresorasEnLinea), filas[i].enLinea);
        EXPECT_EQ(tiles[i].mensajeSinConexion, filas[i].mensaje);
    }
}

// The real chooser in place of the scripted one.
class SelectorCajaImpresionTest : public PrintDispatchFixture {
protected:
    // Overriding SetUp replaces the one of the base, so it has to be called by hand.
    void SetUp() override {
        PrintDispatchFixture::SetUp();
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
    }
    void ajustarServicios(PrintServicios& s) override {
        // provider is read when the chooser is opened, not when this function is stored, so it may
        // be created after the services are set.
        s.seleccionarCaja = [this](QWidget* contexto, const QString& titulo) {
            return ModalSeleccionCajaImpresion::show(contexto, provider.get(), titulo);
        };
    }

    // Each call gives the same paid sale. The folio appears in the chooser as "Ticket #A-12", and
    // "v-1" is the id later asked for in esVentaTicketImpreso, so the three attempts of the test
    // concern one sale.
    domain::Venta venta() const {
        domain::Venta v;
        v.idVenta = QStringLiteral("v-1");
        v.folio = QStringLiteral("A-12");
        v.idNegocio = QStringLiteral("neg-1");
        v.estadoVenta = domain::EstadoVenta::pagada;
        v.total = 60;
        v.subtotal = 60;
        return v;
    }

    // A dismissed chooser can remain a child of the window for a while, so hidden ones are
    // skipped. Returns null while none is visible, which lets callers poll it.
    ModalSeleccionCajaImpresion* modalAbierto() {
        for (auto* m : pantalla.findChildren<ModalSeleccionCajaImpresion*>()) {
            if (m->isVisible()) {
                return m;
            }
        }
        return nullptr;
    }

    static QString estado(QPushButton* tile) {
        return tile->findChild<QLabel*>(QStringLiteral("estadoDestino"))->text();
    }
};

TEST_F(SelectorCajaImpresionTest, AnAdministratorWithoutAStationChoosesWhereTheReceiptGoes) {
    const PrinterConfig a = impresoraVirtual(QStringLiteral("A"), PrinterRole::cajero);
    PrinterConfig b = impresoraApagada(QStringLiteral("B"));
    b.role = PrinterRole::cajero;
    guardarImpresoras({a, b});
    // The stations are stored under the key of "neg-1", the business that venta() also names. Each
    // has one printer: A answers, B is switched off.
    core::json::Json cajas = core::json::Json::array({caja("1", {a}).toJson(), caja("2", {b}).toJson()});
    guardar(PrintersProvider::cajasKey("neg-1"), cajas);
    operador = domain::Empleado{};
    operador->id = QStringLiteral("jefe");
    operador->nombre = QStringLiteral("Jefa");
    operador->rol = UserRole::admin;
    crear();

    // The call returns while the chooser is still waiting for an answer, so the test can click in
    // it. esperar(recibo) may come only after a choice is made, otherwise nothing would ever
    // finish it.
    auto recibo = provider->printCashierTicket(&pantalla, venta());
    ModalSeleccionCajaImpresion* modal = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (modal = modalAbierto()) != nullptr; }, std::chrono::seconds(10)));
    EXPECT_EQ(modal->findChild<QLabel*>(QStringLiteral("documentoImpresion"))->text(), QStringLiteral("Ticket #A-12"));
    // The probe after the first frame finds B silent.
    ASSERT_TRUE(test::waitUntil(
        [&] { return modal->tiles().size() == 2 && estado(modal->tiles()[1]) == QStringLiteral("🔴 Sin conexión"); },
        std::chrono::seconds(10)));
    // Tile 0 is the station with A and tile 1 the one with B, as they were stored. The clicks
    // below rely on these positions.
    EXPECT_EQ(estado(modal->tiles()[0]), QStringLiteral("🟢 En línea"));
    test::saveScreenshot(pantalla, QStringLiteral("impresion_donde_imprimir"));

    // An offline tile only explains itself.
    QTest::mouseClick(modal->tiles()[1], Qt::LeftButton);
    // Lets pending events run before looking again, so a chooser that was about to close would be
    // noticed.
    QCoreApplication::processEvents();
    ASSERT_EQ(modalAbierto(), modal);
    const auto barras = pantalla.findChildren<SnackBar*>();
    ASSERT_FALSE(barras.isEmpty());
    EXPECT_EQ(barras.back()->kind(), SnackBar::Kind::warning);

    // Switched off, even an online tile ignores the tap; "Continuar sin imprimir" prints nothing.
    EXPECT_FALSE(modal->botonSinImprimir()->isVisible());
    QTest::mouseClick(modal->interruptor(), Qt::LeftButton);
    QTest::mouseClick(modal->tiles()[0], Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(modalAbierto(), modal);
    QTest::qWait(250); // the list fades
    test::saveScreenshot(pantalla, QStringLiteral("impresion_donde_imprimir_sin_imprimir"));
    ASSERT_TRUE(modal->botonSinImprimir()->isVisible());
    QTest::mouseClick(modal->botonSinImprimir(), Qt::LeftButton);
    esperar(recibo);
    EXPECT_TRUE(trabajos.empty());
    // The sale must also stay unmarked, because the next attempt prints the same "v-1".
    EXPECT_FALSE(provider->esVentaTicketImpreso(QStringLiteral("v-1")));

    // Again: the online station gets the receipt.
    auto otro = provider->printCashierTicket(&pantalla, venta());
    ASSERT_TRUE(test::waitUntil([&] { return (modal = modalAbierto()) != nullptr && !modal->tiles().empty(); },
                                std::chrono::seconds(10)));
    // modal was reassigned by the wait above and now points to the second chooser; the one
    // dismissed before must not be used any more.
    QTest::mouseClick(modal->tiles()[0], Qt::LeftButton);
    esperar(otro);
    // The job is polled for separately, as it may reach the virtual printer later than the call
    // finishes.
    ASSERT_TRUE(test::waitUntil([&] { return !trabajos.empty(); }, std::chrono::seconds(10)));
    EXPECT_EQ(impresorasDeTrabajos(), QStringList{"A"});
    EXPECT_TRUE(provider->esVentaTicketImpreso(QStringLiteral("v-1")));

    // Escape dismisses it: nothing prints.
    trabajos.clear();
    auto tercero = provider->printCashierTicket(&pantalla, venta());
    ASSERT_TRUE(test::waitUntil([&] { return (modal = modalAbierto()) != nullptr; }, std::chrono::seconds(10)));
    // The key goes to the sheet that holds the chooser, not to the chooser itself.
    QTest::keyClick(BottomSheet::of(modal), Qt::Key_Escape);
    esperar(tercero);
    EXPECT_TRUE(trabajos.empty());
}

} // namespace
} // namespace korvel::ui
