// The order detail: the action bar for each order state and role, the money rows, the device-first loading
// (device copy, then the backend's; a failed revalidation keeps what is shown; nothing to show ends in the
// error and "Reintentar"), and the screen with real clicks. Writes pedido_detalle_<state>.png.

#include "app/core/utils/montos.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/screens/pedidos/pedido_detalle_screen.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_acciones.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_reglas.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_tarjetas.h"
#include "app/presentation/utils/devolucion_caja.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/cortes_caja_fakes.h"
#include "tests/presentation/pedidos_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/mock_ventas_repository.h"
#include "tests/support/pedido_detalle_lineas.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <mutex>
#include <semaphore>

namespace korvel::ui {
namespace {

using domain::UserRole;
using domain::Venta;
using pedido_detalle::Boton;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using test::saveScreenshot;

// Builds the unpaid order that most tests start from and then change. The id comes from the folio,
// so folio 105 gives "v-105", and tests that compare ids count on that. The two lines, d0 at 80
// and d1 at 120, add up to the 200 in subtotal and total; taking one line out therefore leaves 120
// or 80, the figures expected throughout.
Venta pedido(const QString& folio = u"105"_s) {
    Venta v;
    v.idVenta = u"v-"_s + folio;
    v.idNegocio = u"n1"_s;
    v.folio = folio;
    v.subtotal = 200;
    v.total = 200;
    v.creadoEn = QDateTime(QDate(2026, 3, 4), QTime(13, 5));
    for (int i = 0; i < 2; ++i) {
        domain::DetalleVenta d;
        // Ids run d0, d1, and quantities run 1, 2. The confirmation text "1× Taco d0" further down
        // depends on d0 having quantity 1.
        d.idDetalle = u"d%1"_s.arg(i);
        d.idVenta = v.idVenta;
        d.idProducto = u"p%1"_s.arg(i);
        d.cantidad = i + 1;
        d.subtotal = i == 0 ? 80 : 120;
        v.detalles.push_back(d);
    }
    return v;
}

// Keeps just the labels, in bar order. A comparison with the result therefore checks which buttons
// appear and their sequence, but says nothing about whether they are enabled.
QStringList etiquetas(const std::vector<pedido_detalle::BotonBarra>& botones) {
    QStringList t;
    for (const auto& b : botones) {
        t << b.etiqueta;
    }
    return t;
}

TEST(PedidoDetalleReglasTest, TheActionBarFollowsTheOrderAndTheRole) {
    // One row of the table: preparar changes a fresh pedido(), rol is who looks at it, and the
    // lists hold the labels expected. An empty rol stands for a session without a known role.
    // sinAcciones is the sentence shown in place of buttons, and empty means no sentence.
    struct Caso {
        const char* nombre;
        std::function<void(Venta&)> preparar;
        std::optional<UserRole> rol;
        QStringList principales;
        QStringList secundarios;
        QString sinAcciones;
    };
    // Copies the total as it stands when called, so a case that wanted another total would have to
    // set it before calling this. Setting the state alone is not the same: the "credit owing 300"
    // case does that and still owes the whole amount.
    const auto pagada = [](Venta& v) {
        v.estadoVenta = domain::EstadoVenta::pagada;
        v.montoPagado = v.total;
    };
    const std::vector<Caso> casos{
        {"unpaid dine-in, cashier",
         [](Venta&) {},
         UserRole::cajero,
         {u"Cobrar"_s, u"Dividir"_s},
         {u"Añadir propina"_s, u"Precuenta"_s, u"Editar"_s, u"Cancelar"_s},
         {}},
        {"unpaid dine-in, waiter", [](Venta&) {}, UserRole::mesero, {}, {u"Añadir propina"_s, u"Precuenta"_s}, {}},
        {"no role may charge",
         [](Venta&) {},
         std::nullopt,
         {u"Cobrar"_s, u"Dividir"_s},
         {u"Añadir propina"_s, u"Precuenta"_s},
         {}},
        {"unpaid delivery",
         [](Venta& v) { v.tipoEntrega = domain::TipoEntrega::domicilio; },
         UserRole::admin,
         {u"Cobrar"_s, u"Entregar a repartidor"_s},
         {u"Añadir propina"_s, u"Precuenta"_s, u"Dividir"_s, u"Editar"_s, u"Cancelar"_s},
         {}},
        {"paid delivery",
         [&](Venta& v) {
             // Being paid removes Cobrar, Dividir, the tip and Precuenta from the delivery bar;
             // handing over to the driver stays and becomes the one main action.
             pagada(v);
             v.tipoEntrega = domain::TipoEntrega::domicilio;
         },
         UserRole::admin,
         {u"Entregar a repartidor"_s},
         {u"Editar"_s, u"Cancelar"_s},
         {}},
        {"paid at a table",
         [&](Venta& v) {
             // With the money settled, the table id decides the main button: a paid order with
             // idMesa offers "Limpiar mesa", and the take-away case without one offers "Marcar
             // entregado".
             pagada(v);
             v.idMesa = u"m4"_s;
         },
         UserRole::cajero,
         {u"Limpiar mesa"_s},
         {u"Editar"_s, u"Cancelar"_s},
         {}},
        {"paid take-away", pagada, UserRole::cajero, {u"Marcar entregado"_s}, {u"Editar"_s, u"Cancelar"_s}, {}},
        {"paid with a vehicle",
         [&](Venta& v) {
             // A customer vehicle takes away "Marcar entregado" without putting another main
             // action in its place, so the main list is empty while Editar and Cancelar remain.
             pagada(v);
             v.idVehiculoCliente = u"veh"_s;
         },
         UserRole::cajero,
         {},
         {u"Editar"_s, u"Cancelar"_s},
         {}},
        {"credit owing 300",
         [](Venta& v) {
             // The state says paid but montoPagado is left untouched, so 300 - 0 is still owed.
             // For a credit order the balance, not the state, brings up the charge button, and the
             // label carries that balance.
             v.estadoVenta = domain::EstadoVenta::pagada;
             v.metodoPago = domain::MetodoPago::credito;
             v.total = 300;
         },
         UserRole::cajero,
         {u"Cobrar Crédito ($300)"_s},
         {u"Editar"_s, u"Cancelar"_s},
         {}},
        {"credit owing 12.50",
         [](Venta& v) {
             // 212.50 - 200 leaves 12.50, which also checks that the label prints two decimals
             // when there are centavos, against the plain $300 above. The state is not paid here,
             // so the tip and Precuenta are still offered.
             v.metodoPago = domain::MetodoPago::credito;
             v.total = 212.5;
             v.montoPagado = 200;
         },
         UserRole::cajero,
         {u"Cobrar Crédito ($12.50)"_s},
         {u"Añadir propina"_s, u"Precuenta"_s, u"Editar"_s, u"Cancelar"_s},
         {}},
        {"scheduled with a deposit",
         [](Venta& v) {
             // For a scheduled order the charge button also takes part payments, hence "Cobrar /
             // Abonar", and Dividir is absent. The 50 already paid does not change the label.
             v.tipoEntrega = domain::TipoEntrega::agendar;
             v.montoPagado = 50;
         },
         UserRole::admin,
         {u"Cobrar / Abonar"_s},
         {u"Añadir propina"_s, u"Precuenta"_s, u"Editar"_s, u"Cancelar"_s},
         {}},
        {"tip already added",
         [](Venta& v) { v.propina = 25; },
         UserRole::mesero,
         {},
         {u"Propina (+$25)"_s, u"Precuenta"_s},
         {}},
        {"return pending, cashier",
         [&](Venta& v) {
             // A reported return outranks the usual rules: although the order is paid, neither
             // Editar nor Cancelar is offered until the return is confirmed or charged to the
             // driver.
             pagada(v);
             v.reporteRepartidor = u"cliente_no_salio"_s;
         },
         UserRole::cajero,
         {u"Confirmar Devolución"_s, u"Cargar a Repartidor"_s},
         {},
         {}},
        {"return pending, waiter",
         [&](Venta& v) {
             // The waiter sees no button for the same order, and sinAcciones is empty too, because
             // the order still has something pending that another role can resolve.
             pagada(v);
             v.reporteRepartidor = u"cliente_no_salio"_s;
         },
         UserRole::mesero,
         {},
         {},
         {}},
        {"return confirmed",
         [](Venta& v) { v.reporteRepartidor = u"devolucion_confirmada"_s; },
         UserRole::admin,
         {},
         {},
         u"Devolución física confirmada — Pedido cancelado."_s},
        {"cancelled",
         [](Venta& v) { v.estadoVenta = domain::EstadoVenta::cancelada; },
         UserRole::admin,
         {},
         {},
         u"Pedido cancelado — sin acciones disponibles."_s},
    };
    // Each case gets its own order, so a change made by one preparar cannot leak into the next.
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the case name
    // tells which one failed.
    for (const Caso& c : casos) {
        Venta v = pedido();
        c.preparar(v);
        // The last two arguments are split mode, off here, and the amount selected in it, which is
        // zero outside that mode.
        const auto barra = pedido_detalle::barraAcciones(v, c.rol, false, 0);
        EXPECT_EQ(etiquetas(barra.principales), c.principales) << c.nombre;
        EXPECT_EQ(etiquetas(barra.secundarios), c.secundarios) << c.nombre;
        EXPECT_EQ(barra.sinAcciones, c.sinAcciones) << c.nombre;
    }
}

TEST(PedidoDetalleReglasTest, SplitModeChargesOnlyASelectionAboveZero) {
    // Split mode on with nothing selected. The charge button stays in the bar but disabled, so the
    // cashier sees what to do next, and leaving the mode is possible at any moment.
    const auto vacia = pedido_detalle::barraAcciones(pedido(), UserRole::cajero, true, 0);
    // Must be an ASSERT: the lines below index both entries.
    ASSERT_EQ(vacia.principales.size(), 2u);
    EXPECT_EQ(vacia.principales[0].etiqueta, u"Cobrar Selección ($0)"_s);
    EXPECT_FALSE(vacia.principales[0].habilitado);
    EXPECT_EQ(vacia.principales[1].etiqueta, u"Cancelar División"_s);
    EXPECT_TRUE(vacia.principales[1].habilitado);
    // Secondary actions disappear in split mode, even those this cashier has on the same order
    // outside it.
    EXPECT_TRUE(vacia.secundarios.empty());
    // The selected amount is handed in ready-made; the rule does not add up lines itself. 80 is
    // what ticking d0 would give, and any amount above zero should enable the button.
    const auto elegida = pedido_detalle::barraAcciones(pedido(), UserRole::cajero, true, 80);
    EXPECT_EQ(elegida.principales[0].etiqueta, u"Cobrar Selección ($80)"_s);
    EXPECT_TRUE(elegida.principales[0].habilitado);
}

TEST(PedidoDetalleReglasTest, MarkupAndMoneyRows) {
    // totalPos is the optional price before the markup, ganancia the stored markup; markup and
    // costo are what the two functions must return for them.
    struct Caso {
        std::optional<double> totalPos;
        double subtotal;
        double ganancia;
        double markup;
        double costo;
    };
    // With totalPos, the markup is the stored one capped by the gap to the subtotal: 15 stays 15,
    // 30 is cut to 120 - 100 = 20, and 0 falls back to that 20. Without totalPos the stored markup
    // is taken as it is (0 or 7) and the cost is the subtotal. With 150 against 120 the gap is
    // negative, so the markup is 0, never below.
    for (const Caso& c : std::vector<Caso>{{100, 120, 15, 15, 100},
                                           {100, 120, 30, 20, 100},
                                           {100, 120, 0, 20, 100},
                                           {std::nullopt, 120, 0, 0, 120},
                                           {std::nullopt, 120, 7, 7, 120},
                                           {150, 120, 0, 0, 150}}) {
        Venta v;
        v.totalPos = c.totalPos;
        v.subtotal = c.subtotal;
        v.gananciaMarkup = c.ganancia;
        EXPECT_DOUBLE_EQ(pedido_detalle::markupEfectivo(v), c.markup) << c.subtotal << " " << c.ganancia;
        EXPECT_DOUBLE_EQ(pedido_detalle::costoOriginal(v), c.costo);
    }
    // The two hours where a 12-hour clock is easy to get wrong: 00:05 must read 12:05 AM and 12:30
    // must read 12:30 PM. Neither day gets a leading zero.
    EXPECT_EQ(pedido_detalle::etiquetaAbono(QDateTime(QDate(2026, 3, 5), QTime(0, 5))), u"Abono (5 Mar 12:05 AM)"_s);
    EXPECT_EQ(pedido_detalle::etiquetaAbono(QDateTime(QDate(2026, 9, 12), QTime(12, 30))),
              u"Abono (12 Sep 12:30 PM)"_s);
    Venta v;
    v.subtotal = 200;
    // The fields are id, concept, fixed amount and percentage. The first charge has a padded
    // concept and 10.4 %, so its label is trimmed and rounded to "Servicio (10%)" while the money
    // is 200 × 10.4 % = 20.80. The second has a blank concept and a fixed 15, so it takes the
    // default name.
    v.cargosExtra = {{u"a"_s, u" Servicio "_s, 0, 10.4}, {u"b"_s, u"  "_s, 15, 0}};
    const auto filas = pedido_detalle::filasCargosExtra(v);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].etiqueta, u"Servicio (10%)"_s);
    EXPECT_DOUBLE_EQ(filas[0].monto, 20.8) << "the amount uses the exact percentage";
    EXPECT_EQ(filas[1].etiqueta, u"Cargo extra"_s);
    EXPECT_DOUBLE_EQ(filas[1].monto, 15);
}

TEST(PedidoDetalleReglasTest, ALineOutRecomputesTheOrderFromTheRest) {
    // The lines are passed apart from the order, as pairs of id and draft, and carry the same 80
    // and 120 as pedido(). The new subtotal is worked out from these.
    std::vector<std::pair<QString, domain::DetalleVentaDraft>> lineas;
    for (const auto& [id, subtotal] : std::vector<std::pair<QString, double>>{{u"d0"_s, 80}, {u"d1"_s, 120}}) {
        domain::DetalleVentaDraft d;
        d.idDetalle = id;
        d.subtotal = subtotal;
        lineas.emplace_back(id, d);
    }
    // 30 off from a subtotal of 100 upwards. The minimum lies between the two possible remainders,
    // 80 and 120, so the choice of line removed decides whether the coupon survives.
    domain::Cupon cupon;
    cupon.tipoDescuento = u"monto"_s;
    cupon.valor = 30;
    cupon.compraMinima = 100;
    // fuera is the id of the line removed, and cupon the coupon as looked up, empty when it was
    // not found. The figures are those of the recomputed draft; conCupon tells whether it still
    // carries the coupon id.
    struct Caso {
        const char* nombre;
        std::function<void(Venta&)> preparar;
        QString fuera;
        std::optional<domain::Cupon> cupon;
        double subtotal, descuento, cargo, iva, puntos, total;
        bool conCupon;
    };
    const std::vector<Caso> casos{
        {"coupon kept above its minimum",
         [](Venta& v) {
             // Removing d0 leaves 120, above the minimum of 100, so the coupon gives its 30 again
             // and the total is 90.
             v.idCupon = u"c1"_s;
             v.descuento = 30;
         },
         u"d0"_s, cupon, 120, 30, 0, 0, 0, 90, true},
        {"coupon dropped below its minimum",
         [](Venta& v) {
             // Removing d1 leaves 80, under the minimum: the discount goes to 0 and the coupon id
             // goes with it, so the edited order does not claim a coupon it no longer meets.
             v.idCupon = u"c1"_s;
             v.descuento = 30;
         },
         u"d1"_s, cupon, 80, 0, 0, 0, 0, 80, false},
        {"coupon not found keeps the stored discount within the rest",
         [](Venta& v) {
             // The order names a coupon but none is passed in, so its terms cannot be checked
             // again. The stored 100 is kept, cut to the 80 that remain so the total stops at 0
             // rather than going to -20, and the coupon id is kept as well.
             v.idCupon = u"c1"_s;
             v.descuento = 100;
         },
         u"d1"_s, std::nullopt, 80, 80, 0, 0, 0, 0, true},
        {"a 10 % charge follows the rest, tax on the base, points within the gross",
         [](Venta& v) {
             // With 120 left, the charge is 12 and the tax 16 % of 120 = 19.20; neither the charge
             // nor the shipping is taxed. The gross is 120 + 12 + 30 + 19.20 = 181.20, so of the
             // 500 in points just 181.20 are used and the total ends at 0. The old charge of 20
             // must not survive, as it belonged to the 200.
             v.cargoExtraPorcentaje = 10;
             v.cargoExtra = 20;
             v.aplicarIva = true;
             v.costoEnvio = 30;
             v.descuentoPuntos = 500;
         },
         u"d0"_s, std::nullopt, 120, 0, 12, 19.2, 181.2, 0, false},
        {"a fixed charge stays", [](Venta& v) { v.cargoExtra = 15; }, u"d0"_s, std::nullopt, 120, 0, 15, 0, 0, 135,
         false},
    };
    for (const Caso& c : casos) {
        Venta v = pedido();
        // Different from the profile id passed below, so the later check shows that the draft
        // keeps the user who made the sale and not the one who is editing it.
        v.idUsuario = u"u-venta"_s;
        c.preparar(v);
        const auto d = pedido_detalle::ventaSinLinea(v, lineas, c.fuera, c.cupon, u"n1"_s, u"u-perfil"_s);
        // Stops the test before detalles[0] is read if the draft came out empty.
        ASSERT_EQ(d.detalles.size(), 1u) << c.nombre;
        EXPECT_NE(d.detalles[0].idDetalle, c.fuera) << c.nombre;
        EXPECT_DOUBLE_EQ(d.subtotal, c.subtotal) << c.nombre;
        EXPECT_DOUBLE_EQ(d.descuento, c.descuento) << c.nombre;
        EXPECT_DOUBLE_EQ(d.cargoExtra, c.cargo) << c.nombre;
        // Tax, points and total go through a multiplication by a rate that binary doubles cannot
        // hold exactly, so they are compared with a tolerance.
        EXPECT_NEAR(d.iva, c.iva, 1e-9) << c.nombre;
        EXPECT_NEAR(d.descuentoPuntos, c.puntos, 1e-9) << c.nombre;
        EXPECT_NEAR(d.total, c.total, 1e-9) << c.nombre;
        EXPECT_EQ(d.idCupon.has_value(), c.conCupon) << c.nombre;
        EXPECT_EQ(d.idUsuario, u"u-venta"_s);
        EXPECT_EQ(d.origenVenta, u"pos"_s);
        // Compared with effectiveCargosExtra() and not with the cargosExtra list, because two of
        // the cases fill in just the cargoExtra summary fields.
        EXPECT_EQ(d.cargosExtra.size(), v.effectiveCargosExtra().size()) << c.nombre;
    }
}

// Every charge of the list on the new subtotal, the coupon's part worked out again beside the manual part, all
// to the centavo.
TEST(PedidoDetalleReglasTest, ALineOutKeepsEveryChargeAndTheManualDiscountToTheCentavo) {
    // Same shape of list as in the previous test, with amounts chosen per case so that centavos
    // come into play.
    const auto lineasDe = [](double a, double b) {
        std::vector<std::pair<QString, domain::DetalleVentaDraft>> lineas;
        for (const auto& [id, subtotal] : std::vector<std::pair<QString, double>>{{u"d0"_s, a}, {u"d1"_s, b}}) {
            domain::DetalleVentaDraft d;
            d.idDetalle = id;
            d.subtotal = subtotal;
            lineas.emplace_back(id, d);
        }
        return lineas;
    };
    domain::Cupon cupon;
    cupon.tipoDescuento = u"monto"_s;
    cupon.valor = 30;
    cupon.compraMinima = 100;
    // porcentaje and concepto are the summary fields that sit beside the list of charges, and
    // cargos is the length of that list in the draft.
    struct Caso {
        const char* nombre;
        double lineaA, lineaB;
        std::function<void(Venta&)> preparar;
        QString fuera;
        std::optional<domain::Cupon> cupon;
        double subtotal, descuento, cargo, total;
        bool conCupon;
        size_t cargos;
        double porcentaje;
        std::optional<QString> concepto;
    };
    // A 10 % charge and a fixed 10.50. On the full 200.75 they make 20.08 + 10.50 = 30.58; on the
    // remaining 120.50 they make 12.05 + 10.50 = 22.55. The stored 30.58 has to be replaced, not
    // carried over. With two charges no single percentage describes them, so the expected summary
    // percentage is 0.
    const auto dosCargos = [](Venta& v) {
        domain::CargoExtraItem servicio{u"c1"_s, u"Servicio"_s, 0, 10};
        domain::CargoExtraItem empaque{u"c2"_s, u" Empaque "_s, 10.50, 0};
        v.cargosExtra = {servicio, empaque};
        v.cargoExtra = 30.58;
        v.cargoExtraConcepto = u"Servicio + Empaque"_s;
    };
    // The subtotal is set to 80.25 + 120.50 to agree with the lines of these cases. The manual
    // part is not stored anywhere; it is what remains of descuento once the coupon's share is
    // taken off, 35.01 - 30 = 5.01.
    const auto cuponYManual = [](Venta& v) {
        v.subtotal = 200.75;
        v.idCupon = u"c1"_s;
        v.descuento = 35.01; // the coupon's 30 and 5.01 given by hand
    };
    // Worked totals: 120.50 + 22.55 = 143.05 with both charges; 120.50 - 35.01 = 85.49 when the
    // coupon stays; 80.25 - 5.01 = 75.24 when it drops out and the hand-given part alone is kept;
    // 10.50 - 0.01 = 10.49 for the smallest discount there is.
    const std::vector<Caso> casos{
        {"two charges: the percentage on the rest, the fixed one as it is", 80.25, 120.50, dosCargos, u"d0"_s,
         std::nullopt, 120.50, 0, 22.55, 143.05, false, 2, 0, u"Servicio + Empaque"_s},
        {"coupon kept: its part again, the manual 5.01 stays", 80.25, 120.50, cuponYManual, u"d0"_s, cupon, 120.50,
         35.01, 0, 85.49, true, 0, 0, std::nullopt},
        {"coupon dropped below its minimum: only the manual part", 80.25, 120.50, cuponYManual, u"d1"_s, cupon, 80.25,
         5.01, 0, 75.24, false, 0, 0, std::nullopt},
        {"a centavo of discount on 10.50", 10.50, 0.01, [](Venta& v) { v.descuento = 0.01; }, u"d1"_s, std::nullopt,
         10.50, 0.01, 0, 10.49, false, 0, 0, std::nullopt},
        {"one percentage charge is also the summary's percentage", 10.50, 0.01,
         [](Venta& v) {
             // 10 % of 10.50 is 1.05, which gives 11.55. With a single percentage charge the
             // summary fields can describe it fully, so they are expected to read 10 and
             // "Servicio" even though the order left them unset.
             v.cargosExtra = {domain::CargoExtraItem{u"c1"_s, u"Servicio"_s, 0, 10}};
         },
         u"d1"_s, std::nullopt, 10.50, 0, 1.05, 11.55, false, 1, 10, u"Servicio"_s},
    };
    for (const Caso& c : casos) {
        Venta v = pedido();
        c.preparar(v);
        const auto d =
            pedido_detalle::ventaSinLinea(v, lineasDe(c.lineaA, c.lineaB), c.fuera, c.cupon, u"n1"_s, u"u1"_s);
        // Both sides go through aCentavos, so a difference in the last binary digit of a double
        // does not count but a centavo does.
        EXPECT_EQ(core::aCentavos(d.subtotal), core::aCentavos(c.subtotal)) << c.nombre;
        EXPECT_EQ(core::aCentavos(d.descuento), core::aCentavos(c.descuento)) << c.nombre;
        EXPECT_EQ(core::aCentavos(d.cargoExtra), core::aCentavos(c.cargo)) << c.nombre;
        EXPECT_EQ(core::aCentavos(d.total), core::aCentavos(c.total)) << c.nombre;
        // Deliberately an exact comparison of doubles: the total must already be rounded, because
        // a value such as 143.0500001 would pass the centavo check above and still be stored
        // unrounded.
        EXPECT_EQ(d.total, core::alCentavo(d.total)) << c.nombre << ": an exact centavo";
        EXPECT_EQ(d.idCupon.has_value(), c.conCupon) << c.nombre;
        EXPECT_EQ(d.cargosExtra.size(), c.cargos) << c.nombre;
        EXPECT_DOUBLE_EQ(d.cargoExtraPorcentaje, c.porcentaje) << c.nombre;
        EXPECT_EQ(d.cargoExtraConcepto, c.concepto) << c.nombre;
    }
}

// Reads the card the way a user does, as "label amount" strings from top to bottom. Tests compare
// the whole list, so a missing, extra or misplaced row shows up.
QStringList filasTotales(const PedidoTotalesCard& card) {
    QStringList t;
    // Direct children are the rows. A recursive search would also visit widgets nested inside a
    // row and could list the same row twice.
    for (auto* fila : card.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        auto* e = fila->findChild<QLabel*>(u"etiqueta"_s);
        auto* m = fila->findChild<QLabel*>(u"monto"_s);
        // Children without both labels, such as a separator, are passed over.
        if (e != nullptr && m != nullptr) {
            t << e->text() + u" "_s + m->text();
        }
    }
    return t;
}

TEST(PedidoDetalleTarjetasTest, TotalsShowPaymentsOnAccountAndWhatRemains) {
    // The tip is part of the total, 200 + 20 = 220, and with 220 paid there is neither a payment
    // row nor a remainder. The waiter's name goes into the tip label when it is known; the later
    // cards pass none and show plain "Propina".
    Venta v = pedido();
    v.propina = 20;
    v.total = 220;
    v.montoPagado = 220;
    EXPECT_EQ(filasTotales(PedidoTotalesCard(v, {}, u"Luis"_s)),
              QStringList({u"Subtotal $200"_s, u"Propina (Luis) $20"_s, u"Total $220"_s}))
        << "a paid order without payments on account ends at the total";
    // Paid in part: the payment gets its own dated row with a minus sign, and 220 - 100 leaves
    // "Restante $120". The row comes from the movement passed in, the remainder from montoPagado.
    v.montoPagado = 100;
    domain::MovimientoCaja abono;
    abono.monto = 100;
    abono.creadoEn = QDateTime(QDate(2026, 3, 4), QTime(0, 5));
    EXPECT_EQ(filasTotales(PedidoTotalesCard(v, {abono}, std::nullopt)),
              QStringList({u"Subtotal $200"_s, u"Propina $20"_s, u"Total $220"_s, u"Abono (4 Mar 12:05 AM) -$100"_s,
                           u"Restante $120"_s}));
    // The parts now explain the total exactly: 200 - 12.50 + 20 - 0.50 = 207, so no tax row is
    // expected. A negative rounding keeps its sign before the currency symbol.
    v.montoPagado = 0;
    v.descuento = 12.5;
    v.redondeo = -0.5;
    v.total = 207;
    EXPECT_EQ(filasTotales(PedidoTotalesCard(v, {}, std::nullopt)),
              QStringList({u"Subtotal $200"_s, u"Descuento -$12.50"_s, u"Propina $20"_s, u"Redondeo -$0.50"_s,
                           u"Total $207"_s, u"Restante $207"_s}));
    // An amount the parts do not explain is the tax.
    v.total = 220;
    // The parts still add up to 207, so a total of 220 leaves 13 unexplained. The amount in the
    // row is that gap, not a rate applied to the subtotal.
    EXPECT_TRUE(filasTotales(PedidoTotalesCard(v, {}, std::nullopt)).contains(u"IVA (16%) $13"_s));
}

// What is left to pay is read to the centavo, as the one comparison reads amounts: 299.995 paid of a $300 credit
// order leaves nothing (no red "Restante $0.01" beside "Marcar entregado"), 299.99 leaves a centavo.
TEST(PedidoDetalleTarjetasTest, TheBalanceIsReadToTheCentavo) {
    // fila is the exact row expected, or null when the card must show no remainder at all. 300.004
    // covers a hair too much paid, which must not give a negative balance.
    const struct {
        double pagado;
        double restante;
        const char* fila;
    } casos[] = {{299.995, 0, nullptr},
                 {300.004, 0, nullptr},
                 {299.99, 0.01, "Restante $0.01"},
                 {289.50, 10.50, "Restante $10.50"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pagado);
        Venta v = pedido();
        v.total = 300;
        v.montoPagado = c.pagado;
        v.metodoPago = domain::MetodoPago::credito;
        // An exact comparison on purpose. In doubles 300 - 299.99 is slightly less than 0.01, so
        // this passes only if the balance was rounded to the centavo and not merely subtracted.
        EXPECT_EQ(pedido_detalle::saldoPendiente(v), c.restante);
        const QStringList filas = filasTotales(PedidoTotalesCard(v, {}, std::nullopt));
        const bool conRestante =
            std::any_of(filas.begin(), filas.end(), [](const QString& f) { return f.startsWith(u"Restante"_s); });
        // The rule and the card are checked against the same order, so the card cannot show a
        // remainder that saldoPendiente says is gone.
        EXPECT_EQ(conRestante, c.fila != nullptr) << filas.join(u" | "_s).toStdString();
        if (c.fila != nullptr) {
            EXPECT_TRUE(filas.contains(QString::fromUtf8(c.fila))) << filas.join(u" | "_s).toStdString();
        }
    }
}

// The three reads of a load, answered by the test: each blocks until it is released, with what it should give.
class LecturasControladas {
public:
    struct Respuesta {
        std::optional<domain::VentaParaEditar> valor;
        QString error;
    };

    // Gives the loader its three reads. The callbacks capture this object, so it has to outlive
    // the loads that use them. limite is how long the loader waits for the backend; the default of
    // 6 s is never reached by a test that answers promptly, and one test shortens it.
    PedidoDetalleCarga::Lecturas lecturas(std::chrono::milliseconds limite = 6000ms) {
        PedidoDetalleCarga::Lecturas l;
        // No value means the device holds no copy, which is different from localError, where the
        // read itself fails by throwing.
        l.local = [this](const QString&) -> std::optional<domain::VentaParaEditar> {
            std::lock_guard lock(mutex);
            if (!localError.isEmpty()) {
                throw std::runtime_error(localError.toStdString());
            }
            return local;
        };
        l.remota = [this](const QString&) {
            // Counted before blocking, so a test can wait on remotas to know that the read has
            // started and is held.
            ++remotas;
            // The semaphore is taken before the mutex. In the other order a held read would keep
            // the mutex, and the device read and the test's own changes would be stuck behind it.
            // It also means the answer is picked up after the release, so what counts is the value
            // of remota at that moment.
            if (bloquearRemota) {
                soltarRemota.acquire();
            }
            std::lock_guard lock(mutex);
            if (!remotaError.isEmpty()) {
                throw std::runtime_error(remotaError.toStdString());
            }
            // Read without a check: a test that lets this read succeed must have set remota, and
            // one that has no copy to give must set remotaError.
            return *remota;
        };
        l.abonos = [this](const QString&, const QString&, const QDateTime&) {
            std::lock_guard lock(mutex);
            return abonos;
        };
        l.limiteRemota = limite;
        l.limiteAbonos = 4000ms;
        return l;
    }

    // Turns an order into what both reads return. The drafts repeat the order's lines and get the
    // name "Taco " plus the id, which is where the "Taco d0" in the confirmation and authorization
    // texts comes from.
    static domain::VentaParaEditar copia(const Venta& v) {
        domain::VentaParaEditar r;
        r.venta = v;
        for (const auto& d : v.detalles) {
            domain::DetalleVentaDraft draft;
            draft.idDetalle = d.idDetalle;
            draft.nombreProducto = u"Taco "_s + d.idDetalle;
            draft.cantidad = d.cantidad;
            draft.subtotal = d.subtotal;
            r.lineas.emplace_back(d.idDetalle, draft);
        }
        return r;
    }

    // Guards the answers below while a worker may be reading them. The atomics and the semaphore
    // do not need it.
    std::mutex mutex;
    std::optional<domain::VentaParaEditar> local;
    QString localError;
    std::optional<domain::VentaParaEditar> remota;
    QString remotaError;
    std::vector<domain::MovimientoCaja> abonos;
    // Looked at once, as each backend read starts. Clearing it lets later reads through but does
    // not free one already waiting; that takes a release of soltarRemota.
    std::atomic<bool> bloquearRemota = false;
    // Permits are kept when nobody is waiting, so an extra release would let the next blocked read
    // straight through.
    std::counting_semaphore<64> soltarRemota{0};
    // Backend reads started so far, finished or not.
    std::atomic<int> remotas = 0;
};

class PedidoDetalleCargaTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The order matters: first no new read may block, then the held ones are let go, then the
        // pool is drained. waitForDone without a timeout would hang on a read still held, and
        // leaving without it could destroy lecturas while a worker is using it.
        lecturas.bloquearRemota = false;
        lecturas.soltarRemota.release(8);
        QThreadPool::globalInstance()->waitForDone();
    }
    LecturasControladas lecturas;
};

TEST_F(PedidoDetalleCargaTest, TheDeviceCopyIsShownAtOnceAndTheBackendCopyReplacesIt) {
    Venta local = pedido();
    // The two copies differ in the total, 150 on the device and 200 from the backend, so each
    // check can tell which one is shown.
    local.total = 150;
    lecturas.local = LecturasControladas::copia(local);
    lecturas.remota = LecturasControladas::copia(pedido());
    // Holds the backend so that the state in between, device copy shown and revalidation pending,
    // can be observed without a race.
    lecturas.bloquearRemota = true;
    PedidoDetalleCarga carga(u"v-105"_s, lecturas.lecturas());
    carga.recargar();
    ASSERT_TRUE(test::waitUntil([&] { return carga.detalle().has_value(); }, 5s));
    EXPECT_DOUBLE_EQ(carga.detalle()->venta.total, 150);
    // The pending backend read does not count as loading once there is something to show, so no
    // spinner covers the device copy.
    EXPECT_FALSE(carga.cargando());
    lecturas.soltarRemota.release();
    ASSERT_TRUE(test::waitUntil([&] { return carga.detalle()->venta.total == 200; }, 5s));
    EXPECT_EQ(carga.detalle()->drafts.size(), 2u);
}

TEST_F(PedidoDetalleCargaTest, AFailedOrSlowRevalidationKeepsTheDeviceCopy) {
    lecturas.local = LecturasControladas::copia(pedido());
    lecturas.remotaError = u"Sin conexión"_s;
    PedidoDetalleCarga carga(u"v-105"_s, lecturas.lecturas());
    carga.recargar();
    // Waits for the backend read to start; checking earlier would prove nothing about its failure.
    ASSERT_TRUE(test::waitUntil([&] { return lecturas.remotas == 1; }, 5s));
    // A condition that never holds makes this last its full 100 ms, time for the failure to reach
    // the loader. Without the pause the checks could pass just because nothing had happened yet.
    test::waitUntil([] { return false; }, 100ms);
    ASSERT_TRUE(carga.detalle().has_value());
    EXPECT_TRUE(carga.error().isEmpty());
    // A backend that does not answer within the limit is given up the same way.
    lecturas.remotaError.clear();
    lecturas.remota = LecturasControladas::copia(pedido());
    lecturas.bloquearRemota = true;
    // A limit of 150 ms against a backend that never answers, with a pause of 400 ms below, so the
    // limit has run out well before the state is checked.
    PedidoDetalleCarga lenta(u"v-105"_s, lecturas.lecturas(150ms));
    lenta.recargar();
    test::waitUntil([] { return false; }, 400ms);
    ASSERT_TRUE(lenta.detalle().has_value());
    EXPECT_TRUE(lenta.error().isEmpty());
    // lenta is destroyed at the end of this body, before TearDown runs, so the held read is let go
    // here.
    lecturas.soltarRemota.release();
}

TEST_F(PedidoDetalleCargaTest, NothingToShowEndsInTheErrorAndOnlyTheNewestLoadCounts) {
    lecturas.remotaError = u"Pedido no encontrado"_s;
    // Both reads fail with different texts; the message expected below is the backend's, not the
    // device's "disco".
    lecturas.localError = u"disco"_s;
    PedidoDetalleCarga carga(u"v-9"_s, lecturas.lecturas());
    // A loader counts as loading from its construction, before recargar is called, so a fresh
    // screen has a spinner and not an empty page.
    EXPECT_TRUE(carga.cargando());
    carga.recargar();
    ASSERT_TRUE(test::waitUntil([&] { return !carga.cargando(); }, 5s));
    EXPECT_FALSE(carga.detalle().has_value());
    EXPECT_EQ(carga.error(), u"Pedido no encontrado"_s);

    // Two reloads: the first's late answer never reaches the state.
    lecturas.localError.clear();
    lecturas.remotaError.clear();
    // The total of 1 marks the older load's answer. The device has no copy in this part, so
    // whatever is shown came from the backend.
    Venta primera = pedido();
    primera.total = 1;
    lecturas.remota = LecturasControladas::copia(primera);
    lecturas.bloquearRemota = true;
    carga.recargar();
    EXPECT_TRUE(test::waitUntil([&] { return carga.cargando(); }, 5s))
        << "a retry with nothing shown shows the spinner again";
    // 2 because the failed load above was the first read. The count must be reached before the
    // block is lifted, or this older read might find the flag already down and not be held at all.
    ASSERT_TRUE(test::waitUntil([&] { return lecturas.remotas == 2; }, 5s));
    lecturas.bloquearRemota = false;
    {
        // The newer load is to get the 200 copy. The lock is needed because reads are under way on
        // other threads.
        std::lock_guard lock(lecturas.mutex);
        lecturas.remota = LecturasControladas::copia(pedido());
    }
    carga.recargar();
    ASSERT_TRUE(test::waitUntil([&] { return carga.detalle().has_value(); }, 5s));
    EXPECT_DOUBLE_EQ(carga.detalle()->venta.total, 200);
    {
        // The held read takes its value after the release, so the marked copy has to be put back
        // first. With the 200 copy still in place the final check would pass even if the late
        // answer were accepted.
        std::lock_guard lock(lecturas.mutex);
        lecturas.remota = LecturasControladas::copia(primera);
    }
    lecturas.soltarRemota.release();
    // Gives the late answer time to arrive, since a total that stays at 200 means something only
    // after that.
    test::waitUntil([] { return false; }, 200ms);
    EXPECT_DOUBLE_EQ(carga.detalle()->venta.total, 200) << "the older load's answer is dropped";
}

// The screen over stub reads and the card's collaborators, in a page stack as the program shows it.
class PedidoDetalleScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A desktop-sized, visible window: the tests click real buttons, ask dialogs whether they
        // are visible and take pictures.
        pila.resize(1100, 760);
        pila.show();
        // Reads the fixture's rol at each call, so a test can change the role after the screen is
        // open, as the line cancellation test does.
        s.acciones.rol = [this] { return rol; };
        s.acciones.negocioActivo = [] { return std::optional<QString>(u"n1"_s); };
        // Stands in for the charge dialog: records the order and finishes at once. No payment
        // changes the order, so a test that needs it paid has to supply the paid copy itself.
        s.acciones.abrirCobro = [this](QWidget*, const Venta& v) {
            cobros << v.idVenta;
            return QtFuture::makeReadyFuture();
        };
        // Recorded as "order|lines|amount", for instance "v-105|d1|120". The ids are sorted first,
        // so the text does not depend on the order in which lines were ticked.
        s.cobrarSeleccion = [this](QWidget*, const Venta& v, const QStringList& ids, double total) {
            QStringList orden = ids;
            orden.sort();
            cobros << v.idVenta + u"|"_s + orden.join(u',') + u"|"_s + QString::number(total);
            return QtFuture::makeReadyFuture();
        };
        s.acciones.entregarARepartidor = [this](QWidget*, const Venta& v) {
            entregas << v.idVenta;
            return QtFuture::makeReadyFuture(true);
        };
        s.mesero = [](const Venta&) { return std::optional<QString>(u"Luis"_s); };
    }
    void TearDown() override {
        // Frees up to eight held reads before draining the pool. This runs before the members are
        // destroyed, so the page stack can then be torn down without a reader stuck on the
        // semaphore.
        lecturas.soltarRemota.release(8);
        QThreadPool::globalInstance()->waitForDone();
    }

    PedidoDetalleScreen* abrir(const Venta& v) {
        {
            // A screen opened before may be reading them on its worker.
            std::lock_guard lock(lecturas.mutex);
            // Device and backend get the same copy, so the revalidation does not change what the
            // test sees. A test that wants a change replaces remota later and reloads.
            lecturas.local = LecturasControladas::copia(v);
            lecturas.remota = LecturasControladas::copia(v);
        }
        return abrir(v.idVenta);
    }
    // Used directly when the answers must stay as the test left them, as in the error case. The
    // services in s have to be filled in before this call.
    PedidoDetalleScreen* abrir(const QString& idVenta) {
        PedidoDetalleScreen* pantalla = nullptr;
        // The pointer is set inside the factory, so returning it counts on push running the
        // factory before it returns.
        pila.push([&] {
            pantalla = new PedidoDetalleScreen(idVenta, s, lecturas.lecturas());
            return pantalla;
        });
        return pantalla;
    }
    // The texts of the notices found under the window at this moment. Earlier ones may still be
    // there, so tests ask whether a text is contained and do not compare the whole list.
    QStringList avisos() const {
        QStringList t;
        for (auto* b : pila.window()->findChildren<SnackBar*>()) {
            t << b->text();
        }
        return t;
    }
    // Null both while the bar has not been built and when the bar lacks this button. That lets
    // tests poll it during loading and also use it to check that a button is gone.
    static QPushButton* boton(PedidoDetalleScreen* p, Boton b) {
        return p->acciones() != nullptr ? p->acciones()->boton(b) : nullptr;
    }

    PedidoDetalleServicios s;
    LecturasControladas lecturas;
    std::optional<UserRole> rol = UserRole::cajero;
    QStringList cobros, entregas;
    // Last, so it goes first: the screens' reads still running end (their pools wait) while the readings and
    // the callbacks they use still live.
    PageStack pila{new QWidget};
};

TEST_F(PedidoDetalleScreenTest, LinesAreChargedApartFromTheSplitMode) {
    Venta v = pedido();
    // The kitchen note and the extra option are there for the picture. The line's subtotal stays
    // 120, and the option's 10 is not added to the amount charged below.
    v.detalles[1].notasCocina = u"Sin cebolla, bien dorado"_s;
    v.detalles[1].opciones = {{{"id", "o1"}, {"nombre", "Queso extra"}, {"precioExtra", 10}}};
    PedidoDetalleScreen* pantalla = abrir(v);
    // Waits for the button as well as the state, because the click below needs the bar to exist.
    ASSERT_TRUE(test::waitUntil(
        [&] { return pantalla->estadoMostrado() == u"detalle"_s && boton(pantalla, Boton::dividir) != nullptr; }, 5s));
    QTest::qWait(50);
    saveScreenshot(*pila.window(), u"pedido_detalle_pendiente"_s);
    QTest::mouseClick(boton(pantalla, Boton::dividir), Qt::LeftButton);
    ASSERT_TRUE(pantalla->modoDivision());
    auto* cobrarSeleccion = boton(pantalla, Boton::cobrarSeleccion);
    ASSERT_NE(cobrarSeleccion, nullptr);
    EXPECT_FALSE(cobrarSeleccion->isEnabled()) << "nothing selected yet";
    ASSERT_TRUE(test::tocarCasillaLinea(pantalla, u"d1"_s));
    // Looked up again after the tick, because the bar may have been rebuilt for the new amount and
    // the earlier pointer would then be stale.
    cobrarSeleccion = boton(pantalla, Boton::cobrarSeleccion);
    ASSERT_TRUE(cobrarSeleccion != nullptr && cobrarSeleccion->isEnabled());
    EXPECT_EQ(cobrarSeleccion->property("etiquetaCompleta").toString(), u"Cobrar Selección ($120)"_s);
    QTest::qWait(50);
    saveScreenshot(*pila.window(), u"pedido_detalle_division"_s);
    QTest::mouseClick(cobrarSeleccion, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !cobros.isEmpty(); }, 5s));
    // One charge with d1 alone and its 120; the whole-order charge would have recorded a bare id.
    EXPECT_EQ(cobros, QStringList({u"v-105|d1|120"_s}));
    ASSERT_TRUE(test::waitUntil([&] { return !pantalla->modoDivision(); }, 5s)) << "the charge ends split mode";
}

TEST_F(PedidoDetalleScreenTest, AWaiterIsRefusedTheChargeAndAnUnpaidDeliveryIsChargedBeforeTheHandOver) {
    Venta v = pedido();
    // A delivery not yet paid, seen with the fixture's default role of cashier. Its bar offers the
    // hand-over beside Cobrar, so the press itself has to deal with the missing payment.
    v.tipoEntrega = domain::TipoEntrega::domicilio;
    v.costoEnvio = 30;
    PedidoDetalleScreen* pantalla = abrir(v);
    ASSERT_TRUE(test::waitUntil([&] { return boton(pantalla, Boton::entregarARepartidor) != nullptr; }, 5s));
    // The press on an unpaid order gives the notice and opens the charge in place of the
    // hand-over, and the charge finishing does not carry on to it.
    QTest::mouseClick(boton(pantalla, Boton::entregarARepartidor), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !cobros.isEmpty(); }, 5s));
    EXPECT_TRUE(avisos().contains(u"El pedido debe ser cobrado antes de entregarlo al repartidor."_s));
    EXPECT_EQ(cobros, QStringList({v.idVenta}));
    EXPECT_TRUE(entregas.isEmpty()) << "the hand-over waits for the next press";

    // Paid now: the driver dialog opens.
    v.estadoVenta = domain::EstadoVenta::pagada;
    v.montoPagado = v.total;
    {
        std::lock_guard lock(lecturas.mutex);
        // Only the backend's copy changes, which is how a payment made through the charge would
        // reach this screen on the next load.
        lecturas.remota = LecturasControladas::copia(v);
    }
    pantalla->carga()->recargar();
    // The hand-over button was already there before the reload, so its presence alone would be met
    // at once. Cobrar having gone is the sign that the paid copy is on screen.
    ASSERT_TRUE(test::waitUntil(
        [&] { return boton(pantalla, Boton::entregarARepartidor) && !boton(pantalla, Boton::cobrar); }, 5s));
    QTest::mouseClick(boton(pantalla, Boton::entregarARepartidor), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !entregas.isEmpty(); }, 5s));
    QTest::qWait(50);
    saveScreenshot(*pila.window(), u"pedido_detalle_envio_pagado"_s);
}

TEST_F(PedidoDetalleScreenTest, ALineIsCancelledAfterItsConfirmationAndTheOnlyLineIsNot) {
    std::optional<domain::VentaDraft> editado;
    // Keeps the draft that would be sent and answers with a default result, enough for the screen
    // to report success.
    s.editarPedido = [&](const domain::VentaDraft& d, const QString&, const QString&) {
        editado = d;
        domain::EditarPedidoResultado r;
        return QtFuture::makeReadyFuture(std::optional(r));
    };
    // The waiter comes first: the cancel control is shown on the line, and pressing it gives a
    // notice instead of a question.
    rol = UserRole::mesero;
    auto repo = std::make_shared<::testing::NiceMock<domain::MockVentasRepository>>();
    s.acciones.ventas = repo;
    // Approves straight away. What a refused or closed PIN dialog does is covered by a later test.
    s.acciones.cancelacion.autorizar = [](QWidget*, const SolicitudAutorizacion&) {
        return QtFuture::makeReadyFuture(
            std::optional(domain::ResultadoAutorizacion::aprobado(u"adm1"_s, u"Marisol"_s, u""_s)));
    };
    PedidoDetalleScreen* otra = abrir(pedido(u"106"_s));
    ASSERT_TRUE(test::waitUntil([&] { return test::conCancelarLinea(otra, u"d0"_s); }, 5s));
    ASSERT_TRUE(test::tocarCancelarLinea(otra, u"d0"_s));
    EXPECT_TRUE(avisos().contains(u"No tienes permisos para cancelar productos. Contacta a un administrador."_s));

    // Same screen, other role: the permission is asked for at the press and not fixed when the
    // page was built.
    rol = UserRole::cajero;
    // The repository is another source than the loader's reads, so it needs its own answer: the
    // same order 106 with both lines still on it.
    ON_CALL(*repo, getVentaParaEditar(::testing::_)).WillByDefault([](const QString&) {
        return LecturasControladas::copia(pedido(u"106"_s));
    });
    ASSERT_TRUE(test::tocarCancelarLinea(otra, u"d0"_s));
    QMessageBox* confirmar = nullptr;
    // The dialog appears some time after the press, so the lookup is repeated until it is both
    // present and visible.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            confirmar = otra->findChild<QMessageBox*>(u"confirmarCancelarProducto"_s);
            return confirmar != nullptr && confirmar->isVisible();
        },
        5s));
    EXPECT_EQ(confirmar->text(), u"Cancelar Taco d0"_s);
    EXPECT_EQ(confirmar->informativeText(), u"¿Deseas cancelar 1× Taco d0? Se anulará del pedido y se enviará la "
                                            u"comanda de cancelación a cocina."_s);
    saveScreenshot(*confirmar, u"pedido_detalle_cancelar_producto"_s);
    QTest::mouseClick(confirmar->findChild<QPushButton*>(u"aceptarCancelarProducto"_s), Qt::LeftButton);
    // No printers here: nothing went to the kitchen, and the notice does not say it did.
    ASSERT_TRUE(test::waitUntil([&] { return avisos().contains(u"Producto cancelado exitosamente."_s); }, 5s));
    ASSERT_TRUE(editado.has_value());
    // d0 is gone from the draft and d1 remains, so the total falls from 200 to 120.
    ASSERT_EQ(editado->detalles.size(), 1u);
    EXPECT_EQ(editado->detalles[0].idDetalle, u"d1"_s);
    EXPECT_DOUBLE_EQ(editado->total, 120);

    // One line left: the hint, no question.
    Venta sola = pedido(u"107"_s);
    // Leaves d0 alone. Removing it would empty the order, so the screen points to cancelling the
    // order as a whole.
    sola.detalles.pop_back();
    PedidoDetalleScreen* tercera = abrir(sola);
    ASSERT_TRUE(test::waitUntil([&] { return test::conCancelarLinea(tercera, u"d0"_s); }, 5s));
    ASSERT_TRUE(test::tocarCancelarLinea(tercera, u"d0"_s));
    EXPECT_TRUE(avisos().contains(u"Para cancelar el único producto del pedido, usa la opción \"Cancelar\" en la "
                                  u"barra inferior."_s));
}

// The confirmation of a line's cancellation, answered "Cancelar producto".
void confirmarLinea(PedidoDetalleScreen* pantalla, const QString& idDetalle) {
    // A failed ASSERT in here ends this helper but not the test that called it, so callers wrap
    // the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(test::tocarCancelarLinea(pantalla, idDetalle));
    QMessageBox* confirmar = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            confirmar = pantalla->findChild<QMessageBox*>(u"confirmarCancelarProducto"_s);
            // Visibility matters when the helper runs twice on one screen: a closed dialog of the
            // same name that has not been deleted yet must not be clicked.
            return confirmar != nullptr && confirmar->isVisible();
        },
        5s));
    QTest::mouseClick(confirmar->findChild<QPushButton*>(u"aceptarCancelarProducto"_s), Qt::LeftButton);
}

// A cashier's line cancellation waits for an administrator's PIN: refused, nothing changes; approved, the edit,
// the refund planned on the order as edited (a wallet part counts against the new total) and the log entry
// naming the PIN's owner.
TEST_F(PedidoDetalleScreenTest, ACashierCancelsALineOnlyWithAnAdministratorsPinAndTheRefundUsesTheEditedOrder) {
    Venta pagada = pedido(u"110"_s);
    pagada.estadoVenta = domain::EstadoVenta::pagada;
    pagada.montoPagado = 200;
    // 50 of the 200 came from the wallet and the rest in cash. This makes it matter which total
    // the refund is planned on, 200 or the edited 120.
    pagada.montoBilletera = 50;
    pagada.metodoPago = domain::MetodoPago::efectivo;
    auto repo = std::make_shared<::testing::NiceMock<domain::MockVentasRepository>>();
    // Captured by value, so the repository goes on giving the order with both lines even after the
    // edit. That stale answer is what the repeated press at the end relies on.
    ON_CALL(*repo, getVentaParaEditar(::testing::_)).WillByDefault([pagada](const QString&) {
        return LecturasControladas::copia(pagada);
    });
    s.acciones.ventas = repo;
    std::vector<domain::VentaDraft> ediciones;
    // Plays the backend: the order comes back with the draft's total, counted as paid in that
    // amount, and the money to return is the difference, 200 - 120 = 80.
    s.editarPedido = [&](const domain::VentaDraft& d, const QString&, const QString&) {
        ediciones.push_back(d);
        domain::EditarPedidoResultado r;
        r.venta = pagada;
        r.venta.total = d.total;
        r.venta.montoPagado = d.total;
        r.montoDevolver = 200 - d.total;
        return QtFuture::makeReadyFuture(std::optional(r));
    };
    struct Devolucion {
        Venta venta;
        double monto;
        QString version;
    };
    std::vector<Devolucion> devoluciones;
    s.devolucionParcial = [&](QWidget*, const Venta& v, double monto, const QString& version) {
        devoluciones.push_back({v, monto, version});
        return QtFuture::makeReadyFuture();
    };
    std::vector<RegistroActividadProvider::Evento> eventos;
    s.acciones.cancelacion.registrarEvento = [&](const RegistroActividadProvider::Evento& e) {
        eventos.push_back(e);
        return QtFuture::makeReadyFuture();
    };
    s.acciones.cancelacion.idOperador = [] { return u"caj1"_s; };
    s.acciones.cancelacion.nombreOperador = [] { return u"Lupita"_s; };
    // What the PIN dialog answers. It is read at each request, so the first cancellation meets an
    // empty answer, a refusal, and the second the approval assigned in between.
    std::optional<domain::ResultadoAutorizacion> respuesta;
    std::vector<SolicitudAutorizacion> solicitudes;
    s.acciones.cancelacion.autorizar = [&](QWidget*, const SolicitudAutorizacion& sol) {
        solicitudes.push_back(sol);
        return QtFuture::makeReadyFuture(respuesta);
    };
    rol = UserRole::cajero;
    PedidoDetalleScreen* pantalla = abrir(pagada);
    ASSERT_TRUE(test::waitUntil([&] { return test::conCancelarLinea(pantalla, u"d0"_s); }, 5s));

    // Refused (or closed): no edit, no refund, no entry.
    ASSERT_NO_FATAL_FAILURE(confirmarLinea(pantalla, u"d0"_s));
    ASSERT_TRUE(test::waitUntil([&] { return solicitudes.size() == 1; }, 5s));
    // The request describes the line and not the order: a partial cancellation, named after the
    // product, for the line's 80.
    EXPECT_EQ(solicitudes[0].tipo, u"parcial"_s);
    EXPECT_EQ(solicitudes[0].titulo, u"Cancelar Taco d0"_s);
    EXPECT_DOUBLE_EQ(solicitudes[0].monto, 80);
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives a wrong
    // edit time to appear.
    QTest::qWait(50);
    EXPECT_TRUE(ediciones.empty());
    // After a refusal the screen must be free again, or the second attempt could not start.
    EXPECT_FALSE(pantalla->procesando());

    respuesta = domain::ResultadoAutorizacion::aprobado(u"adm1"_s, u"Marisol"_s, u""_s);
    ASSERT_NO_FATAL_FAILURE(confirmarLinea(pantalla, u"d0"_s));
    // The log entry is the sign that the operation went through; the edit and the refund are
    // expected to be recorded by then.
    ASSERT_TRUE(test::waitUntil([&] { return !eventos.empty(); }, 5s));
    ASSERT_EQ(ediciones.size(), 1u);
    EXPECT_DOUBLE_EQ(ediciones[0].total, 120);
    ASSERT_EQ(devoluciones.size(), 1u);
    EXPECT_DOUBLE_EQ(devoluciones[0].monto, 80);
    EXPECT_DOUBLE_EQ(devoluciones[0].venta.total, 120) << "planned on the edited order";
    // The id is optional in the draft and is dereferenced on the next line.
    ASSERT_TRUE(ediciones[0].idOperacion.has_value());
    EXPECT_EQ(devoluciones[0].version, *ediciones[0].idOperacion) << "one id for the line's edit and its refund";
    // The entry names two people: Lupita, the cashier who asked, and Marisol, whose PIN approved
    // it. Mixing them up would credit the cancellation to the wrong one.
    EXPECT_EQ(eventos[0].tipoEvento, u"cancelacion_parcial"_s);
    EXPECT_EQ(eventos[0].metodoAutorizacion, u"pin"_s);
    EXPECT_EQ(eventos[0].idAdminAutorizador, u"adm1"_s);
    EXPECT_EQ(eventos[0].nombreAdminAutorizador, u"Marisol"_s);
    EXPECT_EQ(eventos[0].nombreSolicitante, u"Lupita"_s);
    EXPECT_EQ(eventos[0].rolSolicitante, u"cajero"_s);

    // The same line pressed again on this stale copy: the same edit id, the same refund id, the same entry id.
    ASSERT_TRUE(test::waitUntil([&] { return !pantalla->procesando(); }, 5s));
    {
        std::lock_guard lock(lecturas.mutex);
        // Brings d0 back on screen, as on a copy that has not heard of the edit, so the same line
        // can be pressed again.
        lecturas.remota = LecturasControladas::copia(pagada);
    }
    pantalla->carga()->recargar();
    ASSERT_TRUE(test::waitUntil([&] { return test::conCancelarLinea(pantalla, u"d0"_s); }, 5s));
    ASSERT_NO_FATAL_FAILURE(confirmarLinea(pantalla, u"d0"_s));
    ASSERT_TRUE(test::waitUntil([&] { return devoluciones.size() == 2; }, 5s));
    // Equal ids are what lets a repeat be recognised as the same operation. Ids made afresh for
    // each press would turn it into a second edit and a second refund.
    EXPECT_EQ(ediciones[1].idOperacion, ediciones[0].idOperacion);
    EXPECT_EQ(devoluciones[1].version, devoluciones[0].version);
    // The log entry keeps its id too: the store holds one.
    ASSERT_EQ(eventos.size(), 2u);
    ASSERT_TRUE(eventos[0].idRegistro.has_value());
    EXPECT_EQ(eventos[1].idRegistro, eventos[0].idRegistro);
}

// An administrator cancels directly; the edit the backend took keeps its money and its entry when the screen was
// closed before the answer came.
TEST_F(PedidoDetalleScreenTest, ADoneLineCancellationBooksItsRefundAfterTheScreenClosed) {
    Venta pagada = pedido(u"111"_s);
    pagada.estadoVenta = domain::EstadoVenta::pagada;
    pagada.montoPagado = 200;
    auto repo = std::make_shared<::testing::NiceMock<domain::MockVentasRepository>>();
    ON_CALL(*repo, getVentaParaEditar(::testing::_)).WillByDefault([pagada](const QString&) {
        return LecturasControladas::copia(pagada);
    });
    s.acciones.ventas = repo;
    // Left unanswered until the test decides, which opens the gap in which the screen can be
    // closed.
    auto promesa = std::make_shared<QPromise<std::optional<domain::EditarPedidoResultado>>>();
    bool pedida = false;
    // The promise by address: the continuation keeps these services, which must not keep the promise.
    s.editarPedido = [promesa = promesa.get(), &pedida](const domain::VentaDraft&, const QString&, const QString&) {
        pedida = true;
        // The operation is started when the edit is requested; the result is added much later,
        // after the screen is gone.
        promesa->start();
        return promesa->future();
    };
    int devoluciones = 0;
    s.devolucionParcial = [&](QWidget* anfitrion, const Venta&, double monto, const QString&) {
        // The screen no longer exists by now, so the host widget has to be another one that is
        // still alive.
        EXPECT_NE(anfitrion, nullptr) << "told over the window";
        EXPECT_DOUBLE_EQ(monto, 120.5);
        ++devoluciones;
        return QtFuture::makeReadyFuture();
    };
    std::vector<RegistroActividadProvider::Evento> eventos;
    s.acciones.cancelacion.registrarEvento = [&](const RegistroActividadProvider::Evento& e) {
        eventos.push_back(e);
        return QtFuture::makeReadyFuture();
    };
    s.acciones.cancelacion.idOperador = [] { return u"adm1"_s; };
    s.acciones.cancelacion.nombreOperador = [] { return u"Marisol"_s; };
    // Never expected to run. The empty answer is just there to satisfy the return type.
    s.acciones.cancelacion.autorizar = [](QWidget*, const SolicitudAutorizacion&) {
        ADD_FAILURE() << "an administrator is not asked for a PIN";
        return QtFuture::makeReadyFuture(std::optional<domain::ResultadoAutorizacion>());
    };
    rol = UserRole::admin;
    // A QPointer turns null when the widget is destroyed, so the test can tell the screen is
    // really gone and not merely hidden.
    QPointer<PedidoDetalleScreen> pantalla = abrir(pagada);
    ASSERT_TRUE(test::waitUntil([&] { return test::conCancelarLinea(pantalla, u"d1"_s); }, 5s));
    ASSERT_NO_FATAL_FAILURE(confirmarLinea(pantalla, u"d1"_s));
    ASSERT_TRUE(test::waitUntil([&] { return pedida; }, 5s)) << "the edit is on its way";
    pila.pop();
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // Deferred deletions are not handled by ordinary event processing at every loop level,
            // so they are dispatched explicitly until the popped screen is destroyed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return pantalla.isNull();
        },
        5s));

    domain::EditarPedidoResultado r;
    r.venta = pagada;
    r.venta.total = 79.5;
    // 200 - 79.50 = 120.50, on purpose not the 120 of line d1: the check in devolucionParcial then
    // shows that the refund follows the backend's answer and not the line's subtotal.
    r.montoDevolver = 120.5;
    promesa->addResult(std::optional(r));
    promesa->finish();
    ASSERT_TRUE(test::waitUntil([&] { return devoluciones == 1 && eventos.size() == 1; }, 5s));
    // For an administrator the method differs from the PIN case, and the authorizing name is the
    // operator's own.
    EXPECT_EQ(eventos[0].metodoAutorizacion, u"admin_directo"_s);
    EXPECT_EQ(eventos[0].nombreAdminAutorizador, u"Marisol"_s);
}

// A paid order cancelled whose refund cannot be recorded: the cancellation is still reported as done and the
// refund's own failure follows. An order that only existed offline closes its detail once cancelled.
TEST_F(PedidoDetalleScreenTest, ACancellationWhoseRefundFailsIsStillDoneAndAnOfflineOrderClosesItsDetail) {
    auto repoCortes = std::make_shared<test::FakeCortesRepo>();
    repoCortes->activos = {test::corteDePrueba("c1", "u1")};
    // Makes recording the cash movement fail while the shift itself stays open, so the refund gets
    // as far as the register and breaks there.
    repoCortes->fallaMovimiento = true;
    QTemporaryDir dir;
    CortesCajaProvider cortes(repoCortes, std::make_shared<platform::SettingsPreferences>(dir.filePath(u"p.ini"_s)),
                              nullptr, std::chrono::hours(1));
    cortes.startEscuchaCortes(u"n1"_s, QString(u"u1"_s), UserRole::admin);
    // The provider learns of the open shift asynchronously. Cancelling before that would exercise
    // the case of no shift, not the failing movement.
    ASSERT_TRUE(test::waitUntil([&] { return cortes.corteActivo().has_value(); }, 5s));
    QStringList canceladas;
    // Records the order id and succeeds, so the cancellation itself never fails in this test.
    s.acciones.cancelacion.cancelar = [&](const QString&, const QString& id, const QString&) { canceladas << id; };
    s.acciones.cancelacion.pedirMotivo = [](QWidget*, bool, const QString&, double) {
        // An empty reason still has a value, which means "go on without a reason"; an empty
        // optional would be the dialog closed.
        return QtFuture::makeReadyFuture(std::optional<QString>(u""_s));
    };
    s.acciones.cancelacion.registrarDevolucion = [&](QWidget* anfitrion, const Venta& v, double monto) {
        // The program's own refund function runs here over the fake register, so the failure
        // notice checked below is the real one and not a stub's.
        return registrarDevolucionEnCaja(cortes, devolucionUiConAvisos(anfitrion), v, u"cancelacion"_s, monto, true);
    };
    rol = UserRole::admin;
    Venta pagada = pedido(u"112"_s);
    pagada.estadoVenta = domain::EstadoVenta::pagada;
    pagada.metodoPago = domain::MetodoPago::efectivo;
    pagada.montoPagado = 200;
    // The same shift id as the open one, which ties the paid order to the register that has to
    // give the money back.
    pagada.idCorte = u"c1"_s;
    PedidoDetalleScreen* pantalla = abrir(pagada);
    ASSERT_TRUE(test::waitUntil([&] { return boton(pantalla, Boton::cancelar) != nullptr; }, 5s));
    QTest::mouseClick(boton(pantalla, Boton::cancelar), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return avisos().contains(u"Pedido 112 cancelado exitosamente."_s); }, 5s));
    EXPECT_EQ(canceladas, QStringList({u"v-112"_s}));
    // Kept in a variable because avisos() builds a new list on each call, and begin and end must
    // come from the same one.
    const QStringList mostrados = avisos();
    EXPECT_TRUE(std::any_of(mostrados.cbegin(), mostrados.cend(), [](const QString& t) {
        return t.startsWith(u"No se pudo registrar el reembolso del pedido #112"_s);
    })) << mostrados.join(u" | "_s).toStdString();
    // The failed movement left no record behind, so the notice and the register agree.
    EXPECT_TRUE(repoCortes->registrados.empty());

    // Unpaid, so no refund is involved; the "OFF-" folio is what sets it apart from the orders
    // above.
    Venta offline = pedido(u"OFF-7C2E"_s);
    QPointer<PedidoDetalleScreen> otra = abrir(offline);
    ASSERT_TRUE(test::waitUntil([&] { return otra && boton(otra, Boton::cancelar) != nullptr; }, 5s));
    // Taken with the detail already open, so one less means exactly that page was closed and the
    // ones beneath it stayed.
    const int profundidad = pila.depth();
    QTest::mouseClick(boton(otra, Boton::cancelar), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return pila.depth() == profundidad - 1; }, 5s)) << "the detail closes";
    EXPECT_TRUE(canceladas.contains(offline.idVenta));
}

TEST_F(PedidoDetalleScreenTest, AReturnReportedByTheDriverIsConfirmedFromTheAlert) {
    auto repo = std::make_shared<::testing::NiceMock<domain::MockVentasRepository>>();
    s.acciones.ventas = repo;
    // Set before the screen opens and verified when the mock is destroyed. It pins both ids, so
    // confirming another order or business would fail.
    EXPECT_CALL(*repo, confirmarDevolucionPedido(QString(u"n1"_s), QString(u"v-108"_s))).Times(1);
    Venta v = pedido(u"108"_s);
    v.estadoVenta = domain::EstadoVenta::pagada;
    v.montoPagado = v.total;
    // Paid and reported back by the driver, the state in which the bar shows the two return
    // actions instead of the usual ones.
    v.reporteRepartidor = u"cliente_no_salio"_s;
    PedidoDetalleScreen* pantalla = abrir(v);
    ASSERT_TRUE(test::waitUntil([&] { return boton(pantalla, Boton::confirmarDevolucion) != nullptr; }, 5s));
    EXPECT_NE(pantalla->findChild<QLabel*>(u"alertaDevolucion"_s), nullptr);
    EXPECT_NE(boton(pantalla, Boton::cargarARepartidor), nullptr);
    QTest::qWait(50);
    saveScreenshot(*pila.window(), u"pedido_detalle_devolucion"_s);
    QTest::mouseClick(boton(pantalla, Boton::confirmarDevolucion), Qt::LeftButton);
    QMessageBox* confirmar = nullptr;
    // The button asks first; the repository call is expected only once the dialog is accepted.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            confirmar = pantalla->findChild<QMessageBox*>(u"confirmarDevolucion"_s);
            return confirmar != nullptr && confirmar->isVisible();
        },
        5s));
    QTest::mouseClick(confirmar->findChild<QPushButton*>(u"aceptarDevolucion"_s), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil(
        [&] { return avisos().contains(u"Devolución confirmada. Pedido cancelado exitosamente."_s); }, 5s));
}

TEST_F(PedidoDetalleScreenTest, ADineInOrderWithoutATableIsGivenOneFromThePicker) {
    auto repo = std::make_shared<::testing::NiceMock<domain::MockVentasRepository>>();
    QTemporaryDir dir;
    s.acciones.ventas = repo;
    s.acciones.pedidos =
        test::tableroSinTimbre(repo, std::make_shared<platform::SettingsPreferences>(dir.filePath(u"p.ini"_s)));
    // What the table picker returns: empty for a picker closed without choosing, otherwise the
    // table's id and name.
    std::optional<std::pair<QString, QString>> eleccion;
    // Calls back at once with the current choice, so each press below finishes within the click.
    s.elegirMesa = [&](QWidget*, std::function<void(std::optional<std::pair<QString, QString>>)> elegida) {
        elegida(eleccion);
    };
    // One call for two presses. The first press comes with no table chosen, so a transfer made
    // then would break this count as well as the m7 match.
    EXPECT_CALL(*repo,
                transferirPedidoMesa(::testing::_, QString(u"m7"_s), QString(u"v-109"_s), ::testing::_, ::testing::_))
        .Times(1);
    PedidoDetalleScreen* pantalla = abrir(pedido(u"109"_s));
    // Once the backend's copy replaced the device's, the page is built for good.
    ASSERT_TRUE(test::waitUntil([&] { return lecturas.remotas >= 1; }, 5s));
    QTest::qWait(50);
    ASSERT_NE(pantalla->findChild<QPushButton*>(u"asignarMesa"_s), nullptr);
    saveScreenshot(*pila.window(), u"pedido_detalle_sin_mesa"_s);
    // Closed without a table: nothing moves.
    QTest::mouseClick(pantalla->findChild<QPushButton*>(u"asignarMesa"_s), Qt::LeftButton);
    eleccion = std::pair(u"m7"_s, u"Mesa 7"_s);
    // Looked up again and not kept from the first press, in case the page was rebuilt in between.
    QTest::mouseClick(pantalla->findChild<QPushButton*>(u"asignarMesa"_s), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return avisos().contains(u"Mesa asignada correctamente a Mesa 7"_s); }, 5s));
}

TEST_F(PedidoDetalleScreenTest, NothingToShowGivesTheErrorAndReintentar) {
    // The device copy is left unset too, so neither source has anything to show.
    lecturas.remotaError = u"Pedido no encontrado"_s;
    PedidoDetalleScreen* pantalla = abrir(u"v-x"_s);
    ASSERT_TRUE(test::waitUntil([&] { return pantalla->estadoMostrado() == u"error"_s; }, 5s));
    EXPECT_EQ(pantalla->findChild<QLabel*>(u"detalleErrorTexto"_s)->text(), u"Pedido no encontrado"_s);
    QTest::qWait(50);
    saveScreenshot(*pila.window(), u"pedido_detalle_error"_s);
    // Holds the retry's read; otherwise the error, still set, would come straight back and the
    // spinner might never be seen. TearDown lets the read go.
    lecturas.bloquearRemota = true;
    QTest::mouseClick(pantalla->findChild<QPushButton*>(u"detalleReintentar"_s), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return pantalla->estadoMostrado() == u"spinner"_s; }, 5s));
}

TEST_F(PedidoDetalleScreenTest, ACancelledOrderOffersNothingOnAPhone) {
    // Narrowed before the order is opened, so the screen is laid out at phone width from the
    // start.
    pila.resize(420, 760);
    Venta v = pedido();
    v.estadoVenta = domain::EstadoVenta::cancelada;
    // A line already paid on a cancelled order must not bring any action back.
    v.detalles[0].pagado = true;
    PedidoDetalleScreen* pantalla = abrir(v);
    ASSERT_TRUE(test::waitUntil([&] { return pantalla->findChild<QLabel*>(u"sinAcciones"_s) != nullptr; }, 5s));
    EXPECT_EQ(pantalla->findChild<QLabel*>(u"sinAcciones"_s)->text(),
              u"Pedido cancelado — sin acciones disponibles."_s);
    // The sentence replaces the buttons entirely; a disabled button left in the bar would fail
    // here too.
    EXPECT_TRUE(pantalla->acciones()->findChildren<QPushButton*>().isEmpty());
    QTest::qWait(50);
    saveScreenshot(*pila.window(), u"pedido_detalle_cancelado_telefono"_s);
}

} // namespace
} // namespace korvel::ui
