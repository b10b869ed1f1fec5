// Cash refunds of a cancelled sale: the plan as a table, the cash entries of a sale, and the booking through
// the state holder with a recording drawer and messenger.

#include "app/domain/services/cortes_caja/totales_corte.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/utils/devolucion_caja.h"
#include "tests/presentation/cortes_caja_fakes.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThreadPool>

using korvel::domain::MovimientoCaja;
using korvel::domain::TipoMovimientoCaja;
using korvel::domain::Venta;
using korvel::test::corteDePrueba;
using namespace korvel::ui;
using namespace std::chrono_literals;

namespace {

// A paid sale whose wallet share is part of its total: venta(500, 120) leaves 380 to give back by
// metodo. The id and folio are the ones the movements below refer to, "v1" or "#A-15".
Venta venta(double total, double billetera = 0, const char* corte = "c1",
            korvel::domain::MetodoPago metodo = korvel::domain::MetodoPago::efectivo) {
    Venta v;
    v.idVenta = "v1";
    v.folio = "A-15";
    v.total = total;
    v.montoBilletera = billetera;
    v.metodoPago = metodo;
    v.idCorte = QString::fromUtf8(corte);
    v.estadoVenta = korvel::domain::EstadoVenta::pagada;
    return v;
}

// Takes the sale by value and returns the marked copy, so it can wrap a venta() call directly.
Venta dividida(Venta v) {
    v.esCuentaDividida = true;
    return v;
}

const QString kEfectivo = QStringLiteral("efectivo");
const QString kTarjeta = QStringLiteral("tarjeta");
const QString kTransferencia = QStringLiteral("transferencia");

// Checks the plan as a pure calculation, with no register or interface: which money goes back, by
// which method, and whether it is an ordinary refund or an adjustment of the sale.
TEST(DevolucionCajaTest, PlanTable) {
    using korvel::domain::MetodoPago;
    struct Caso {
        const char* nombre;
        // Whether the whole sale was cancelled or only some of it. A whole cancellation returns
        // the wallet share in full; a partial one draws on the other money first and reaches the
        // wallet only for what is left.
        bool total;
        // The cut that pays the refund. The plan compares it with the sale's own cut, so "c2" or
        // "c9" against a sale of "c1" means another cut is paying.
        std::optional<QString> corte;
        // In partial cases the figures fit a total that already excludes the refunded amount. For
        // venta(200, 250) and 100: 200 + 100 - 250 leaves 50 outside the wallet, so 50 goes back
        // in cash and 50 to the wallet. With a total of 300 that share is 150 and covers all 100.
        Venta venta;
        // What the cut received for the sale, in the order cash, card, transfer.
        PartesPagadasVenta partes;
        double monto;
        // Reads as: does cash leave the drawer, how much cash, how much to the wallet, then one
        // line per method with its ordinary refund and its adjustment. In these rows the flag is
        // true exactly when the cash amount is above zero.
        PlanReembolsoCaja esperado;
    };
    // Scheduled and unpaid sales yield an empty plan even with 100 asked for, as does an amount
    // under one centavo, such as 0.009.
    Venta agendada = venta(100);
    agendada.tipoEntrega = korvel::domain::TipoEntrega::agendar;
    Venta sinPagar = venta(100);
    sinPagar.estadoVenta = korvel::domain::EstadoVenta::pendientePago;
    // $25.50: $10.50 in cash, then $15.00 by card, stored as a split sale under the last part's method.
    const Venta mixta = dividida(venta(25.50, 0, "c1", MetodoPago::tarjeta));
    const PartesPagadasVenta efectivoYTarjeta{10.50, 15, 0};
    // For an undivided sale refunded in its own cut, the entries found are an ordinary refund and
    // the remainder an adjustment: 300 with 200 in entries gives 200 and 100. When another cut
    // pays, the full 300 is an ordinary refund. A split sale is an ordinary refund too, even where
    // its entries add up to only 200.
    const std::vector<Caso> casos{
        {"nothing to refund", true, "c1", venta(100), {}, 0.009, {}},
        {"scheduled sale", true, "c1", agendada, {}, 100, {}},
        {"unpaid sale", true, "c1", sinPagar, {}, 100, {}},
        {"wallet first", true, "c9", venta(500, 120), {}, 500, {true, 380, 120, {{kEfectivo, 380, 0}}}},
        {"all from the wallet", true, "c1", venta(200, 200), {}, 200, {false, 0, 200, {}}},
        {"partial, cash share first", false, "c9", venta(300, 250), {}, 100, {true, 100, 0, {{kEfectivo, 100, 0}}}},
        {"partial reaching the wallet", false, "c9", venta(200, 250), {}, 100, {true, 50, 50, {{kEfectivo, 50, 0}}}},
        {"entries refunded, the rest adjusts the sale",
         true,
         "c1",
         venta(300),
         {200, 0, 0},
         300,
         {true, 300, 0, {{kEfectivo, 200, 100}}}},
        {"no entries: all a sale adjustment", true, "c1", venta(300), {}, 300, {true, 300, 0, {{kEfectivo, 0, 300}}}},
        {"another cut pays", true, "c2", venta(300), {200, 0, 0}, 300, {true, 300, 0, {{kEfectivo, 300, 0}}}},
        {"split bill in cash",
         true,
         "c1",
         dividida(venta(300)),
         {200, 0, 0},
         300,
         {true, 300, 0, {{kEfectivo, 300, 0}}}},
        // Paid by card or transfer, it goes back the same way and no cash leaves the drawer: a sale adjustment in
        // its own cut (its money left the totals with it), an ordinary refund in another.
        {"card sale",
         true,
         "c1",
         venta(300, 0, "c1", MetodoPago::tarjeta),
         {},
         300,
         {false, 0, 0, {{kTarjeta, 0, 300}}}},
        {"card sale of another cut",
         true,
         "c2",
         venta(25, 0, "c1", MetodoPago::tarjeta),
         {},
         25,
         {false, 0, 0, {{kTarjeta, 25, 0}}}},
        {"transfer sale, partly from the wallet",
         true,
         "c1",
         venta(100.50, 40, "c1", MetodoPago::transferencia),
         {},
         100.50,
         {false, 0, 40, {{kTransferencia, 0, 60.50}}}},
        // Paid in parts, each part goes back by its method: only the cash part leaves the drawer.
        {"cash and card",
         true,
         "c1",
         mixta,
         efectivoYTarjeta,
         25.50,
         {true, 10.50, 0, {{kEfectivo, 10.50, 0}, {kTarjeta, 15, 0}}}},
        {"cash and card, refunded in another cut",
         true,
         "c2",
         mixta,
         efectivoYTarjeta,
         25.50,
         {true, 10.50, 0, {{kEfectivo, 10.50, 0}, {kTarjeta, 15, 0}}}},
        {"cash and transfer",
         true,
         "c1",
         dividida(venta(150.25, 0, "c1", MetodoPago::transferencia)),
         {50.25, 0, 100},
         150.25,
         {true, 50.25, 0, {{kEfectivo, 50.25, 0}, {kTransferencia, 100, 0}}}},
        {"a split bill by card and in cash",
         true,
         "c1",
         dividida(venta(126)),
         {63, 63, 0},
         126,
         {true, 63, 0, {{kEfectivo, 63, 0}, {kTarjeta, 63, 0}}}},
        {"a cash part before a card sale: the rest adjusts the sale",
         true,
         "c1",
         venta(100, 0, "c1", MetodoPago::tarjeta),
         {20.01, 0, 0},
         100,
         {true, 20.01, 0, {{kEfectivo, 20.01, 0}, {kTarjeta, 0, 79.99}}}},
        {"parts and the wallet",
         true,
         "c1",
         dividida(venta(100, 30, "c1", MetodoPago::tarjeta)),
         {20, 50, 0},
         100,
         {true, 20, 30, {{kEfectivo, 20, 0}, {kTarjeta, 50, 0}}}},
        {"partial cancellation of a sale paid in parts: cash first",
         false,
         "c1",
         mixta,
         efectivoYTarjeta,
         12.75,
         {true, 10.50, 0, {{kEfectivo, 10.50, 0}, {kTarjeta, 2.25, 0}}}},
    };
    for (const Caso& caso : casos) {
        // The row's name is streamed into the failure message, since the values alone would not
        // show which case broke.
        EXPECT_EQ(calcularPlanReembolsoCaja(caso.total, caso.corte, caso.venta, caso.partes, caso.monto), caso.esperado)
            << caso.nombre;
    }
    // The breakdown text lists cash first and words each method its own way, "en efectivo" but
    // "por tarjeta".
    const PlanReembolsoCaja enPartes = calcularPlanReembolsoCaja(true, "c1", mixta, efectivoYTarjeta, 25.50);
    EXPECT_EQ(desgloseReembolso(enPartes), "$10.50 en efectivo y $15.00 por tarjeta");
    // devuelto() covers the card as well as the cash, 10.50 + 15. Exact comparison works because
    // these amounts have exact binary representations.
    EXPECT_EQ(enPartes.devuelto(), 25.50);
}

// Despite its name it can build other movements: tipo turns it into a cash exit or a refund. The
// defaults give a cash entry, so most calls state only the cut, the amount and the sale.
MovimientoCaja entrada(const char* corte, double monto, std::optional<QString> idVenta, const char* concepto = "",
                       const char* metodo = "efectivo", TipoMovimientoCaja tipo = TipoMovimientoCaja::entrada,
                       const char* id = "") {
    MovimientoCaja m;
    m.idMovimiento = QString::fromUtf8(id);
    m.idCorte = corte;
    m.monto = monto;
    m.idVenta = std::move(idVenta);
    m.concepto = QString::fromUtf8(concepto);
    m.metodoPago = metodo;
    m.tipo = tipo;
    return m;
}

// The parts of a sale in the cuts read: by sale id, else by "#folio"; each under its method; a movement read
// from two lists counts once.
TEST(DevolucionCajaTest, PartsOfASaleByMethod) {
    // Cash adds up to 80 + 50.25 + 9.01 = 139.26. The folio matches regardless of case, so "#a-15"
    // counts, but as a whole, so "#A-150" does not. The repeated "m9" counts once. Another sale's
    // 7, the exit of 13, the refund of 5 and the negative entry are left out.
    const std::vector<MovimientoCaja> movimientos{
        entrada("c1", 80, QString("v1")),
        entrada("c1", 50.25, std::nullopt, "Abono #a-15"),
        entrada("c1", 7, QString("otra")),
        entrada("c2", 9.01, QString("v1"), "", "efectivo", TipoMovimientoCaja::entrada, "m9"),
        entrada("c2", 9.01, QString("v1"), "", "efectivo", TipoMovimientoCaja::entrada, "m9"),
        entrada("c1", 11.50, QString("v1"), "", "tarjeta"),
        entrada("c1", 0.01, QString("v1"), "", "transferencia"),
        entrada("c1", 13, QString("v1"), "", "efectivo", TipoMovimientoCaja::salida),
        entrada("c1", 5, QString("v1"), "", "tarjeta", TipoMovimientoCaja::reembolso),
        entrada("c1", -5, QString("v1")),
        entrada("c1", 3, std::nullopt, "Abono #A-150"),
    };
    EXPECT_EQ(sumarPartesPagadasVenta(movimientos, venta(300)), (PartesPagadasVenta{139.26, 11.50, 0.01}));
}

// Runs registrarDevolucionEnCaja() against a real CortesCajaProvider over a fake repository.
// Messages and drawer openings are captured in lists, so a test can check what the cashier would
// see as well as what was recorded.
class DevolucionBookingTest : public ::testing::Test {
protected:
    void SetUp() override {
        repo = std::make_shared<korvel::test::FakeCortesRepo>();
        repo->activos = {corteDePrueba("c1", "u1")};
        // Preferences live in a temporary folder, so a run neither reads nor changes the user's
        // own settings.
        preferences = std::make_shared<korvel::platform::SettingsPreferences>(_dir.filePath("p.ini"));
        cortes = std::make_unique<CortesCajaProvider>(repo, preferences, nullptr, 1h);
        // Keeps the text and the background colour in two parallel lists and ignores the last
        // argument. QColor::name() yields lowercase "#rrggbb", the form the tests compare with.
        ui.mostrarMensaje = [this](const QString& texto, const QColor& fondo, int) {
            mensajes << texto;
            colores << fondo.name();
        };
        ui.abrirCajon = [this](const QString& motivo) { cajon << motivo; };
    }
    // Waits for tasks still in Qt's global thread pool, so none of them is running when the
    // fixture's members are destroyed.
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }

    // Refunds are paid by the active cut, which arrives asynchronously, so tests call this before
    // reservar(). An ASSERT inside a helper leaves only the helper: after a timeout the test
    // itself goes on.
    void vigilar() {
        cortes->startEscuchaCortes("n1", QString("u1"), korvel::domain::UserRole::cajero);
        ASSERT_TRUE(korvel::test::waitUntil([&] { return cortes->corteActivo().has_value(); }, 5s));
    }
    // Books one refund and waits for it to finish, so the checks that follow see its final result.
    // version tells one cancellation from another: the same sale and amounts with the same version
    // are the same refund.
    void reservar(const Venta& v, const QString& version, double monto, bool total = true) {
        auto hecho = registrarDevolucionEnCaja(*cortes, ui, v, version, monto, total);
        ASSERT_TRUE(korvel::test::waitUntil([&] { return hecho.isFinished(); }, 5s));
    }

    // Declared first and therefore destroyed last, so the folder outlives the preferences that
    // point into it.
    QTemporaryDir _dir;
    std::shared_ptr<korvel::test::FakeCortesRepo> repo;
    std::shared_ptr<korvel::platform::Preferences> preferences;
    std::unique_ptr<CortesCajaProvider> cortes;
    DevolucionUi ui;
    QStringList mensajes, colores, cajon;
};

// A sale of 300 with one entry of 200 in its own cut: the plan's two portions are stored as
// separate movements, 200 as a refund and 100 as an adjustment.
TEST_F(DevolucionBookingTest, RefundAndAdjustmentRecordedOnceThenDrawerAndMessage) {
    vigilar();
    repo->movimientosCorte = {entrada("c1", 200, QString("v1"))};
    reservar(venta(300), "2025-03-01T18:00:00.000Z", 300);
    ASSERT_EQ(repo->registrados.size(), 2u);
    EXPECT_EQ(repo->registrados[0].monto, 200);
    EXPECT_FALSE(repo->registrados[0].subtipoSalida.has_value());
    EXPECT_EQ(repo->registrados[0].concepto, "Reembolso por cancelación · pedido #A-15");
    EXPECT_EQ(repo->registrados[0].idVenta, "v1");
    EXPECT_EQ(repo->registrados[1].monto, 100);
    EXPECT_EQ(repo->registrados[1].subtipoSalida, "ajuste_venta");
    // Two movements, yet one drawer opening and one message, both with the combined $300.00 the
    // cashier has to hand over.
    EXPECT_EQ(cajon, QStringList{"Reembolso pedido #A-15 ($300.00)"});
    EXPECT_EQ(mensajes, QStringList{"Devuelve $300.00 en efectivo al cliente (pedido #A-15)"});
    EXPECT_EQ(colores, QStringList{"#f59e0b"});

    // The same cancellation retried (or approved on a second terminal) refunds once, and its cash is not handed
    // over again: no drawer, no message...
    reservar(venta(300), "2025-03-01T18:00:00.000Z", 300);
    // Counts stay where the first booking left them, because the version string is identical.
    EXPECT_EQ(repo->registrados.size(), 2u);
    EXPECT_EQ(cajon.size(), 1);
    EXPECT_EQ(mensajes.size(), 1);
    // ...while a later refund of the same figures is recorded.
    reservar(venta(300), "2025-03-01T19:30:00.000Z", 300);
    // Only the version differs from the first booking, and that is enough for two more movements:
    // 2 + 2 = 4.
    EXPECT_EQ(repo->registrados.size(), 4u);
}

// A cancelled $25.00 card sale goes back by card: its movement is by card, the drawer stays shut and the cash
// the cut expects does not move.
TEST_F(DevolucionBookingTest, ACardSaleIsRefundedByCardWithTheDrawerShut) {
    vigilar();
    // With no entry in the register for this sale, the full 25 becomes an adjustment under the
    // card method.
    reservar(venta(25, 0, "c1", korvel::domain::MetodoPago::tarjeta), "v", 25);
    ASSERT_EQ(repo->registrados.size(), 1u);
    EXPECT_EQ(repo->registrados[0].metodoPago, "tarjeta");
    EXPECT_EQ(repo->registrados[0].monto, 25);
    EXPECT_EQ(repo->registrados[0].subtipoSalida, "ajuste_venta");
    EXPECT_TRUE(cajon.isEmpty());
    EXPECT_EQ(mensajes,
              QStringList{"Devuelve $25.00 por tarjeta al cliente (pedido #A-15). No sale efectivo de la caja."});
    // Feeds the recorded movement into the cut's own arithmetic: 100 + 93.50 stays at 193.50, so a
    // card refund takes nothing off the cash the cashier must account for.
    const auto resumen = korvel::domain::ResumenMovimientosCorte::fromMovimientos(repo->registrados);
    EXPECT_EQ(korvel::domain::efectivoEsperadoCorte(100, 93.50, resumen), 193.50);
}

// A $25.50 order paid $10.50 in cash and $15.00 by card, cancelled in its own cut: each part goes back by its
// method, once. The drawer opens for the cash alone; the cut's expected cash drops by $10.50 and its card by
// $15.00.
TEST_F(DevolucionBookingTest, AnOrderPaidInPartsGoesBackByEachPartOnce) {
    vigilar();
    // Two entries in the same cut, one per method; they add up to the sale's 25.50, so no
    // remainder is left to adjust.
    repo->movimientosCorte = {
        entrada("c1", 10.50, QString("v1"), "Abono efectivo · pedido #A-15"),
        entrada("c1", 15, QString("v1"), "Cobro de saldo restante (tarjeta) · pedido #A-15", "tarjeta")};
    const Venta mixta = dividida(venta(25.50, 0, "c1", korvel::domain::MetodoPago::tarjeta));
    // The summary of a cut with no movements, used as the baseline for the comparison further
    // down.
    const auto antes = korvel::domain::ResumenMovimientosCorte::fromMovimientos({});
    reservar(mixta, "v", 25.50);
    ASSERT_EQ(repo->registrados.size(), 2u);
    EXPECT_EQ(repo->registrados[0].metodoPago, "efectivo");
    EXPECT_EQ(repo->registrados[0].monto, 10.50);
    EXPECT_EQ(repo->registrados[1].metodoPago, "tarjeta");
    EXPECT_EQ(repo->registrados[1].monto, 15);
    for (const auto& m : repo->registrados) {
        EXPECT_EQ(m.tipo, TipoMovimientoCaja::reembolso);
        EXPECT_FALSE(m.subtipoSalida.has_value()) << "the parts stay in the cut's totals";
    }
    // The drawer text names the cash alone, while the message lists both parts, because the
    // cashier also has to return the card payment.
    EXPECT_EQ(cajon, QStringList{"Reembolso pedido #A-15 ($10.50)"});
    EXPECT_EQ(mensajes, QStringList{"Devuelve $10.50 en efectivo y $15.00 por tarjeta al cliente (pedido #A-15)"});
    const auto despues = korvel::domain::ResumenMovimientosCorte::fromMovimientos(repo->registrados);
    // Compares the cut before and after the refund: the two results must differ by the 10.50 paid
    // back in cash, with the card's 15 showing up only under salidasTarjeta.
    EXPECT_EQ(korvel::domain::efectivoEsperadoCorte(100, 10.50, antes) -
                  korvel::domain::efectivoEsperadoCorte(100, 10.50, despues),
              10.50);
    EXPECT_EQ(despues.salidasTarjeta, 15);

    // Approved again, or replayed from another terminal: nothing more goes back.
    reservar(mixta, "v", 25.50);
    EXPECT_EQ(repo->registrados.size(), 2u);
    EXPECT_EQ(cajon.size(), 1);
}

// Three situations in which no cash may be handed over: the wallet paid everything, the movement
// could not be stored, and no cut is open. The capture lists accumulate, so they are cleared in
// between.
TEST_F(DevolucionBookingTest, WalletNoCutAndFailedRecordingKeepTheDrawerShut) {
    vigilar();
    reservar(venta(200, 200), "v", 200);
    EXPECT_EQ(mensajes,
              QStringList{"Pedido #A-15 pagado con Billetera Korvel ($200.00). No requiere salida de efectivo."});
    EXPECT_EQ(colores, QStringList{"#1e40af"});
    EXPECT_TRUE(cajon.isEmpty());
    // A refund that goes entirely to the wallet leaves no movement in the cut; the cashier only
    // gets a notice.
    EXPECT_TRUE(repo->registrados.empty());

    mensajes.clear();
    colores.clear();
    // From here on recording fails. The drawer and the hand-over message depend on a stored
    // movement, so the cashier sees an error instead and gives out no money that the cut does not
    // show.
    repo->fallaMovimiento = true;
    reservar(venta(300, 0, "c9"), "v", 300);
    EXPECT_TRUE(cajon.isEmpty()) << "nothing recorded, nothing handed over";
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes[0].startsWith("No se pudo registrar el reembolso del pedido #A-15"))
        << mensajes[0].toStdString();
    EXPECT_EQ(colores, QStringList{"#dc2626"});

    mensajes.clear();
    // This provider was never told to listen for cuts, so it has no active one. It is passed
    // directly because reservar() is tied to the fixture's provider.
    CortesCajaProvider sinCortes(repo, preferences, nullptr, 1h);
    auto hecho = registrarDevolucionEnCaja(sinCortes, ui, venta(300), "v", 300, true);
    // The wait also keeps sinCortes, a local object, alive until the booking that uses it has
    // finished.
    ASSERT_TRUE(korvel::test::waitUntil([&] { return hecho.isFinished(); }, 5s));
    EXPECT_TRUE(cajon.isEmpty());
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes[0].contains("no hay una caja abierta"));
}

} // namespace
