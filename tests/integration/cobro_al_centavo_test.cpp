// Every peso figure of a ticket is an exact centavo: a cart's total is what the checkout shows, typing that
// figure pays it exactly (no "FALTAN", no change), the charge use case takes it, and the backend stores it
// to the centavo. One-product tickets from $0.01 to $200.00 with and without tax, and sums that binary
// doubles get wrong.

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/domain/usecases/ventas/cobrar_pedido_use_case.h"
#include "app/presentation/providers/cart/cart_state.h"
#include "app/presentation/providers/cobro/cobro_controles_logica.h"
#include "app/presentation/providers/cobro/cobro_flow_pricing.h"
#include "tests/integration/ventas_fakes.h"
#include "tests/integration/ventas_stand_in_fixture.h"
#include "tests/support/mock_ventas_repository.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace korvel;
using Json = core::json::Json;

namespace {

// The id is built from the price, so 1003 gives "p-1003" and two products with the same price
// carry the same id. The price starts as whole centavos and becomes a double only through
// desdeCentavos, which keeps the input exact.
ui::ConfiguracionLinea producto(std::int64_t centavos, int qty = 1) {
    ui::ConfiguracionLinea c;
    c.producto.id = QStringLiteral("p-%1").arg(centavos);
    c.producto.nombre = QStringLiteral("Producto");
    c.producto.precioBase = core::desdeCentavos(centavos);
    c.qty = qty;
    return c;
}

// Subtotal, discount, tax and total are copied from the cart's own totals and not recomputed, so
// the draft carries the very figure under test. Each call makes a new id: two drafts of one cart
// are two different orders.
domain::VentaDraft draftDe(const ui::CartState& cart, const QString& idNegocio = QStringLiteral("n1")) {
    const ui::CartTotales t = cart.totales();
    domain::VentaDraft d;
    d.id = test::nuevoId();
    d.idNegocio = idNegocio;
    d.idUsuario = QStringLiteral("cajero");
    d.tipoEntrega = domain::TipoEntrega::llevar;
    d.subtotal = t.subtotal;
    d.descuento = t.descuentoTotal;
    d.aplicarIva = cart.aplicarIva();
    d.iva = t.ivaMonto;
    d.total = t.total;
    for (const auto& linea : cart.items()) {
        domain::DetalleVentaDraft detalle;
        detalle.cantidad = linea.qty;
        detalle.precioUnitario = linea.precioUnitario();
        detalle.subtotal = linea.subtotal();
        d.detalles.push_back(detalle);
    }
    return d;
}

// What the cashier types: the checkout's total text without its symbol and grouping.
QString totalTecleado(double total) {
    // Passing through text matters: the amount received is later read back from these characters,
    // so any difference between the shown figure and the double behind it comes out as change or
    // as a shortage.
    return core::formatMoney(total).remove(u'$').remove(u',');
}

// Outcome of one attempt. The flag defaults to accepted, and motivo stays empty unless rechazado
// is set, so building it from the typed text alone is enough.
struct Cobro {
    QString tecleado;
    bool rechazado = false;
    QString motivo;
};

// The checkout's screen rules for a ticket paid in cash with the total shown, then the charge use case.
Cobro cobrarComoEnCaja(const ui::CartState& cart, domain::VentasRepository& repo, const QString& idVenta) {
    // This draft feeds only the screen rules. The charge goes to the idVenta the caller passes, so
    // the draft's own new id never reaches the repository.
    const domain::VentaDraft draft = draftDe(cart);
    Cobro cobro{totalTecleado(draft.total)};
    ui::CobroFlowEntrada e;
    e.draft = draft;
    e.aplicarIva = draft.aplicarIva;
    e.descuento = draft.descuento;
    e.recibidoTexto = cobro.tecleado;
    const ui::CobroFlowPricing pricing(e);
    const ui::cobro::CajaCambio caja = ui::cobro::cajaCambio(pricing.recVal(), pricing.cambio());
    // The change is compared with exactly 0.0, without a tolerance, because one centavo either way
    // is the failure looked for. Too little received shows as a partial payment or "FALTAN", too
    // much as change.
    if (!pricing.puedeConfirmar() || pricing.esAbonoParcial() || pricing.cambio() != 0.0 || caja.titulo == u"FALTAN") {
        cobro.rechazado = true;
        cobro.motivo = QStringLiteral("%1 %2").arg(caja.titulo, caja.monto);
        return cobro;
    }
    // The use case makes its own comparison of total and received amount, so passing the screen
    // rules is not enough. Only the insufficient-amount error counts as a rejection; another
    // exception leaves this function and fails the test.
    try {
        const double cambio = domain::CobrarPedidoUseCase(repo).call(
            {.idVenta = idVenta, .total = pricing.totalBase(), .montoRecibido = pricing.recVal()});
        if (cambio != 0.0) {
            cobro.rechazado = true;
            cobro.motivo = QStringLiteral("cambio %1").arg(cambio);
        }
    } catch (const domain::MontoInsuficienteException& error) {
        cobro.rechazado = true;
        cobro.motivo = error.message();
    }
    return cobro;
}

TEST(CobroAlCentavoTest, EveryOneProductTicketUpTo200PaidWithTheTotalShownIsTaken) {
    testing::NiceMock<domain::MockVentasRepository> repo;
    domain::CobroPedido enviado;
    // SaveArg copies the charge into enviado on each call. When a ticket is rejected before the
    // repository is reached, enviado still holds the previous ticket, which is why the check below
    // looks at it only for accepted ones.
    ON_CALL(repo, cobrarPedido(testing::_)).WillByDefault(testing::SaveArg<0>(&enviado));
    for (const bool iva : {false, true}) {
        int rechazados = 0;
        QStringList ejemplos;
        // Counting in integers reaches each price exactly; adding 0.01 to a double would drift
        // along the way. 20000 is $200.00.
        for (std::int64_t centavos = 1; centavos <= 20000; ++centavos) {
            ui::CartState cart;
            cart.addConfiguracion(producto(centavos));
            cart.setAplicarIva(iva);
            const ui::CartTotales t = cart.totales();
            // Tax to the centavo of the subtotal: 10.03 gives 1.60 and a total of 11.63.
            const std::int64_t esperado = centavos + (iva ? core::aCentavos(core::desdeCentavos(centavos) * 0.16) : 0);
            // ASSERT_EQ on doubles is exact equality, and it ends the test at the first wrong
            // total. For 1003 with tax, 10.03 * 0.16 is 1.6048, so 160 centavos, and the expected
            // total is 1163 centavos.
            ASSERT_EQ(t.total, core::desdeCentavos(esperado)) << centavos;
            const Cobro cobro = cobrarComoEnCaja(cart, repo, QStringLiteral("v"));
            if (!cobro.rechazado && (enviado.total != t.total || enviado.montoRecibido != t.total)) {
                ADD_FAILURE() << "sent " << enviado.total << " / " << enviado.montoRecibido << " for " << t.total;
            }
            if (cobro.rechazado) {
                ++rechazados;
                // Rejections are counted in full but only the first five are described, so a broad
                // failure stays readable.
                if (ejemplos.size() < 5) {
                    ejemplos << QStringLiteral("$%1 -> %2").arg(cobro.tecleado, cobro.motivo);
                }
            }
        }
        EXPECT_EQ(rechazados, 0) << (iva ? "with tax: " : "without tax: ") << ejemplos.join(u"; ").toStdString();
    }
}

TEST(CobroAlCentavoTest, SumsThatBinaryDoublesMissAreExactCentavos) {
    testing::NiceMock<domain::MockVentasRepository> repo;
    // The totals are worked out by hand, not with the code under test. Three of 33.33 make 99.99,
    // the tax 15.9984 rounds to 16.00, and the total is 115.99. For 0.01 the tax is 0.0016, which
    // rounds to nothing.
    const struct {
        const char* nombre;
        std::vector<std::pair<std::int64_t, int>> lineas; // price in centavos, quantity
        bool iva;
        double total;
    } casos[] = {
        {"99.90 + 45.70", {{9990, 1}, {4570, 1}}, false, 145.60},
        {"250 lines of 0.10", std::vector<std::pair<std::int64_t, int>>(250, {10, 1}), false, 25.00},
        {"10.03 with tax", {{1003, 1}}, true, 11.63},
        {"three of 33.33 with tax", {{3333, 3}}, true, 115.99},
        {"0.01 with tax", {{1, 1}}, true, 0.01},
    };
    for (const auto& caso : casos) {
        ui::CartState cart;
        for (const auto& [precio, qty] : caso.lineas) {
            cart.addConfiguracion(producto(precio, qty));
        }
        cart.setAplicarIva(caso.iva);
        // Exact equality again: the total has to be the double nearest to the written decimal, so
        // drift from adding 0.10 250 times would fail here.
        EXPECT_EQ(cart.totales().total, caso.total) << caso.nombre;
        const Cobro cobro = cobrarComoEnCaja(cart, repo, QStringLiteral("v"));
        EXPECT_FALSE(cobro.rechazado) << caso.nombre << ": " << cobro.motivo.toStdString();
    }
}

class CobroAlCentavoStandInTest : public test::VentasStandInTest {
protected:
    // Wires the real repository to the fixture's remote, local store and preferences, with test
    // doubles for the network and LAN. The folio source is fixed at 4321, so nothing random enters
    // the run.
    std::shared_ptr<data::VentasRepositoryImpl> repositorio() {
        data::VentasRepositoryImpl::Colaboradores c;
        c.remoto = remoto;
        c.local = ventasLocal;
        c.red = std::make_shared<test::RedDePrueba>();
        c.preferences = preferencias;
        c.mutaciones = std::make_shared<data::MutacionesLocalDataSource>(*store);
        c.lan = std::make_shared<test::LanDePrueba>();
        c.folioAleatorio = [] { return 4321; };
        return std::make_shared<data::VentasRepositoryImpl>(c, data::VentasRepositoryImpl::Tiempos{});
    }
};

// The same tickets created and charged on the backend: what it stores as the total and as paid is the
// centavo the cashier saw. A spread of prices over the whole range (every 97th centavo, both tax modes,
// and the named figures) keeps the run short.
TEST_F(CobroAlCentavoStandInTest, ChargedTicketsAreStoredToTheCentavo) {
    auto repo = repositorio();
    std::vector<std::int64_t> precios{1, 49, 50, 1003, 1050, 9999, 14560, 20000};
    // The steps run 1, 98, 195 up to 19983, which adds 207 prices to the eight named ones. Price 1
    // comes up twice per tax mode, which does no harm because each draft has its own id.
    for (std::int64_t c = 1; c <= 20000; c += 97) {
        precios.push_back(c);
    }
    int rechazados = 0;
    int desviados = 0;
    for (const bool iva : {false, true}) {
        for (const std::int64_t centavos : precios) {
            ui::CartState cart;
            cart.addConfiguracion(producto(centavos));
            cart.setAplicarIva(iva);
            const domain::VentaDraft draft = draftDe(cart, idNegocio);
            // The order has to exist before it is charged, and the charge uses the id that
            // creation returned.
            const domain::Venta venta = repo->crearPedido(draft);
            const Cobro cobro = cobrarComoEnCaja(cart, *repo, venta.idVenta);
            rechazados += cobro.rechazado ? 1 : 0;
            const Json fila = filas("ventas", venta.idVenta).at(0);
            const auto centavosDe = [&](const char* columna) {
                // A value that can't be read as a number becomes -1 peso, which no ticket here can
                // total, so it counts as a deviation instead of passing.
                return core::aCentavos(core::json::tolerantNumber(&fila[columna]).value_or(-1));
            };
            // Comparing in centavos rounds, so a stored 11.6300001 would still match 1163. The
            // last condition compares the stored total as a plain double to catch such a stray
            // fraction.
            if (fila["estado_venta"] != "Pagada" || centavosDe("total") != core::aCentavos(draft.total) ||
                centavosDe("monto_pagado") != core::aCentavos(draft.total) ||
                core::json::tolerantNumber(&fila["total"]).value_or(-1) != draft.total) {
                ++desviados;
                ADD_FAILURE() << "stored " << core::json::dump(fila["total"]) << " / "
                              << core::json::dump(fila["monto_pagado"]) << " for " << draft.total;
            }
        }
    }
    EXPECT_EQ(rechazados, 0);
    EXPECT_EQ(desviados, 0);
}

} // namespace
