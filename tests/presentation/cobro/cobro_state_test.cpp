// The opening steps of a checkout's state: what is read at once from the order or ticket, and the lookups whose
// answers arrive later and count only while the checkout is still open.

#include "app/presentation/providers/cobro/cobro_state.h"
#include "tests/presentation/cobro/cobro_fixtures.h"
#include "tests/presentation/cobro/cobro_servicios_fake.h"

#include <QPromise>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvel::ui {
namespace {

using domain::MetodoPago;
using domain::Venta;
using namespace korvel::test::cobro;

// A delivery order with a coupon, a customer and money paid on account: every later lookup applies to it.
Venta pedidoConTodo() {
    Venta v = venta(QStringLiteral("v1"), 200, 230, 50);
    v.costoEnvio = 30;
    v.tipoEntrega = domain::TipoEntrega::domicilio;
    v.idCupon = QStringLiteral("cupon-1");
    v.idCliente = QStringLiteral("cli-1");
    v.aplicarIva = true;
    return v;
}

domain::Cupon cuponDe(const QString& codigo) {
    domain::Cupon c;
    c.idCupon = QStringLiteral("cupon-1");
    c.codigo = codigo;
    return c;
}

// The three lookups held until the test answers them.
struct Consultas {
    using PromesaCupon = QPromise<std::optional<domain::Cupon>>;
    std::shared_ptr<PromesaCupon> cupon = std::make_shared<PromesaCupon>();
    std::shared_ptr<QPromise<double>> envio = std::make_shared<QPromise<double>>();
    std::shared_ptr<QPromise<std::optional<int>>> puntos = std::make_shared<QPromise<std::optional<int>>>();
    QStringList pedidas;

    ContextoCobro contexto(FakeCobro& fake) {
        cupon->start();
        envio->start();
        puntos->start();
        ContextoCobro c;
        c.servicios = fake.servicios();
        c.servicios.envioYaEntregado = [this](const QString& id, double) {
            pedidas << QStringLiteral("envio:") + id;
            return envio->future();
        };
        c.servicios.fidelidadNegocio = [] { return std::optional(std::pair{true, 0.5}); };
        c.servicios.puntosClienteEnNegocio = [this](const QString& id, const QString&) {
            pedidas << QStringLiteral("puntos:") + id;
            return puntos->future();
        };
        c.fuentes.cuponPorId = [this](const QString& id) {
            pedidas << QStringLiteral("cupon:") + id;
            return cupon->future();
        };
        return c;
    }
    void responder(double entregado, int puntosCliente, const QString& codigo) {
        cupon->addResult(std::optional(cuponDe(codigo)));
        cupon->finish();
        envio->addResult(entregado);
        envio->finish();
        puntos->addResult(std::optional(puntosCliente));
        puntos->finish();
    }
};

void girar() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
}

TEST(CobroStateTest, LateLookupsApplyWhileOpenAndNeverAfterClosing) {
    for (const bool cerrarAntes : {false, true}) {
        SCOPED_TRACE(cerrarAntes ? "closed before the answers" : "open");
        FakeCobro fake;
        Consultas consultas;
        CobroState estado(EntradaCheckout{pedidoConTodo()}, CobroState::Cara::dialogo, consultas.contexto(fake));
        estado.abrir(nullptr);
        QSignalSpy cambios(&estado, &CobroState::changed);
        // Read at once: the order's tax switch, its paid amount, transfer for a delivery.
        EXPECT_TRUE(estado.aplicarIva());
        EXPECT_DOUBLE_EQ(estado.montoPagadoSesion(), 50);
        EXPECT_EQ(estado.metodo(), MetodoPago::transferencia);
        EXPECT_EQ(consultas.pedidas, (QStringList{"cupon:cupon-1", "envio:v1", "puntos:cli-1"}));
        if (cerrarAntes) {
            estado.marcarCerrada();
        }
        consultas.responder(30, 120, QStringLiteral("APERTURA10"));
        girar();
        if (cerrarAntes) {
            EXPECT_FALSE(estado.cupon().has_value());
            EXPECT_DOUBLE_EQ(estado.envioEntregado(), 0);
            EXPECT_EQ(estado.puntosCliente(), 0);
            EXPECT_EQ(cambios.count(), 0);
        } else {
            ASSERT_TRUE(estado.cupon().has_value());
            EXPECT_EQ(estado.cupon()->codigo, QStringLiteral("APERTURA10"));
            EXPECT_DOUBLE_EQ(estado.envioEntregado(), 30);
            EXPECT_EQ(estado.puntosCliente(), 120);
            EXPECT_DOUBLE_EQ(estado.valorPunto(), 0.5);
            EXPECT_GE(cambios.count(), 3);
        }
    }
}

// A coupon the device already holds is used without a lookup; a lookup that fails keeps the defaults.
TEST(CobroStateTest, CouponInMemoryAndFailedLookupsKeepTheDefaults) {
    FakeCobro fake;
    Consultas consultas;
    ContextoCobro c = consultas.contexto(fake);
    c.fuentes.cuponEnMemoria = [](const QString&) { return std::optional(cuponDe(QStringLiteral("GUARDADO"))); };
    CobroState estado(EntradaCheckout{pedidoConTodo()}, CobroState::Cara::telefono, c);
    estado.abrir(nullptr);
    ASSERT_TRUE(estado.cupon().has_value());
    EXPECT_EQ(estado.cupon()->codigo, QStringLiteral("GUARDADO"));
    EXPECT_FALSE(consultas.pedidas.contains(QStringLiteral("cupon:cupon-1")));
    consultas.envio->setException(std::make_exception_ptr(std::runtime_error("sin red")));
    consultas.envio->finish();
    consultas.puntos->setException(std::make_exception_ptr(std::runtime_error("sin red")));
    consultas.puntos->finish();
    girar();
    EXPECT_DOUBLE_EQ(estado.envioEntregado(), 0);
    EXPECT_EQ(estado.puntosCliente(), 0);
    EXPECT_TRUE(estado.abierta());
}

// The stored order is re-priced under the rules in force at checkout; a re-pricing that fails leaves it as stored.
TEST(CobroStateTest, TheOrderIsRepricedAtOpeningOrKeptWhenThatFails) {
    for (const bool falla : {false, true}) {
        SCOPED_TRACE(falla ? "re-pricing fails" : "re-priced");
        ContextoCobro c;
        c.fuentes.recalcularVentaAlCobrar = [falla](const Venta& v) -> std::optional<Venta> {
            if (falla) {
                throw std::runtime_error("reglas ilegibles");
            }
            Venta nueva = v;
            nueva.subtotal = 220;
            nueva.total = 220;
            return nueva;
        };
        Venta v = venta(QStringLiteral("v2"), 200, 200);
        CobroState estado(EntradaCheckout{v}, CobroState::Cara::dialogo, c);
        estado.abrir(nullptr);
        ASSERT_TRUE(estado.ventaActual().has_value());
        EXPECT_DOUBLE_EQ(estado.ventaActual()->total, falla ? 200 : 220);
        EXPECT_NEAR(estado.pricing().totalBase(), falla ? 200 : 220, 1e-9);
        EXPECT_EQ(estado.metodo(), MetodoPago::efectivo);
    }
}

} // namespace
} // namespace korvel::ui
