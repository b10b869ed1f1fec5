// Money writes of the sales side under a transport that resends: the fault proxy keeps connections open, so a
// request whose answer is lost on a reused connection is sent again by libcurl itself. Every call is one write
// on the backend, and what the caller hears is what happened.

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/platform/http/network_exception.h"
#include "tests/integration/ventas_fakes.h"
#include "tests/integration/ventas_stand_in_fixture.h"

#include <atomic>
#include <thread>

using namespace korvel;
using test::FaultMode;
using Json = core::json::Json;
using namespace std::chrono_literals;

namespace {

class VentasEscrituraUnicaTest : public test::VentasStandInTest {
protected:
    void SetUp() override {
        VentasStandInTest::SetUp();
        proxy.keepConnections();
    }

    std::shared_ptr<data::VentasRepositoryImpl> repositorio() {
        data::VentasRepositoryImpl::Colaboradores c;
        c.remoto = remoto;
        c.local = ventasLocal;
        c.red = red;
        c.mutaciones = std::make_shared<data::MutacionesLocalDataSource>(*store);
        c.folioAleatorio = [] { return 4321; };
        return std::make_shared<data::VentasRepositoryImpl>(c);
    }

    // An order of `total` created online (its requests leave a kept connection for the next call).
    domain::Venta pedido(data::VentasRepositoryImpl& repo, double total) {
        domain::VentaDraft d;
        d.id = test::nuevoId();
        d.idNegocio = idNegocio;
        d.idUsuario = QStringLiteral("cajero");
        d.tipoEntrega = domain::TipoEntrega::llevar;
        d.subtotal = d.total = total;
        domain::DetalleVentaDraft linea;
        linea.cantidad = 1;
        linea.precioUnitario = linea.subtotal = total;
        d.detalles.push_back(linea);
        return repo.crearPedido(d);
    }
    static domain::CobroPedido cobro(const domain::Venta& venta) {
        domain::CobroPedido c;
        c.idVenta = venta.idVenta;
        c.total = venta.total;
        c.montoRecibido = 500;
        c.cambio = 500 - venta.total;
        return c;
    }
    // `llamada` on a fresh libcurl handle whose connection is reused: a drop before the answer is resent.
    template <class Llamada>
    void conReenvio(Llamada&& llamada) {
        test::onReusedConnection([this] { remoto->getVentaPorId(test::nuevoId()); }, llamada);
    }
    Json fila(const QString& idVenta) { return filas("ventas", idVenta).at(0); }
    double pagado(const QString& idVenta) { return core::json::tolerantNumber(&fila(idVenta)["monto_pagado"]).value(); }

    std::shared_ptr<test::RedDePrueba> red = std::make_shared<test::RedDePrueba>();
};

} // namespace

TEST_F(VentasEscrituraUnicaTest, ChargesWhoseAnswersAreLostAreResentByTheTransportAndAppliedOnce) {
    auto repo = repositorio();
    constexpr int kCobros = 5;
    std::vector<domain::Venta> ventas;
    for (int i = 0; i < kCobros; ++i) {
        ventas.push_back(pedido(*repo, 100.50 + i));
    }
    for (const auto& venta : ventas) {
        // The charge reaches the backend, then its kept connection drops before any answer byte; libcurl
        // sends it again on a new one. The backend holds the first copy and answers the second as that charge.
        proxy.clearRules();
        proxy.addRule(
            {.match = {.method = "POST", .pathContains = "fn_cobrar_pedido_pos"}, .mode = FaultMode::forwardThenDrop});
        EXPECT_NO_THROW(conReenvio([&] { repo->cobrarPedido(cobro(venta)); }));
    }
    EXPECT_EQ(llamadas("fn_cobrar_pedido_pos"), 2 * kCobros) << "each call: the lost first copy and the resend";
    for (const auto& venta : ventas) {
        EXPECT_EQ(fila(venta.idVenta)["estado_venta"], "Pagada");
        EXPECT_DOUBLE_EQ(pagado(venta.idVenta), venta.total);
        const auto local = ventasLocal->getVentaCacheById(venta.idVenta);
        ASSERT_TRUE(local.has_value());
        EXPECT_FALSE(local->cobroJson.has_value()) << "a charge that went through is not queued";
    }
}

TEST_F(VentasEscrituraUnicaTest, AnotherTerminalsChargeOfAPaidOrderIsStillToldAlreadyPaid) {
    auto repo = repositorio();
    auto otraTerminal = repositorio();
    const auto venta = pedido(*repo, 80.25);
    repo->cobrarPedido(cobro(venta));
    // The same charge confirmed twice here is done; the same amounts from another terminal are another charge.
    EXPECT_NO_THROW(repo->cobrarPedido(cobro(venta)));
    EXPECT_THROW(otraTerminal->cobrarPedido(cobro(venta)), domain::VentaYaCobradaException);
    EXPECT_DOUBLE_EQ(pagado(venta.idVenta), 80.25);
}

TEST_F(VentasEscrituraUnicaTest, AChargeTheBackendCannotAnswerWaitsInTheQueueAndIsAppliedOnce) {
    auto repo = repositorio();
    for (const int status : {500, 503, 504}) {
        SCOPED_TRACE(status);
        const auto venta = pedido(*repo, 45.10);
        const int antes = llamadas("fn_cobrar_pedido_pos");
        proxy.clearRules();
        proxy.addRule({.match = {.method = "POST", .pathContains = "fn_cobrar_pedido_pos"},
                       .mode = FaultMode::canned,
                       .status = status});
        EXPECT_NO_THROW(repo->cobrarPedido(cobro(venta)));
        EXPECT_EQ(llamadas("fn_cobrar_pedido_pos") - antes, 1);
        EXPECT_EQ(fila(venta.idVenta)["estado_venta"], "pendiente_pago");
        const auto local = ventasLocal->getVentaCacheById(venta.idVenta);
        ASSERT_TRUE(local && local->cobroJson.has_value()) << "queued once, for the replay";
        EXPECT_FALSE(local->isSynced);

        auto sync = manager();
        EXPECT_EQ(pase(*sync).ventasSincronizadas, 1);
        EXPECT_EQ(llamadas("fn_cobrar_pedido_pos") - antes, 2);
        EXPECT_EQ(fila(venta.idVenta)["estado_venta"], "Pagada");
        EXPECT_DOUBLE_EQ(pagado(venta.idVenta), 45.10);
    }
}

TEST_F(VentasEscrituraUnicaTest, AChargeQueuedAfterItsAnswerWasLostIsTheSameChargeOnReplay) {
    auto repo = repositorio();
    const auto venta = pedido(*repo, 30.01);
    // Applied, then both the answer and the resend's answer are lost: the charge is queued under its key.
    proxy.clearRules();
    proxy.addRule({.match = {.method = "POST", .pathContains = "fn_cobrar_pedido_pos"},
                   .mode = FaultMode::forwardThenDrop,
                   .times = 2});
    repo->cobrarPedido(cobro(venta));
    ASSERT_TRUE(ventasLocal->getVentaCacheById(venta.idVenta)->cobroJson.has_value());
    EXPECT_EQ(fila(venta.idVenta)["estado_venta"], "Pagada");

    // The replay charges a paid order: its own key, so nothing is applied again and nothing is set aside.
    auto sync = manager();
    const auto resultado = pase(*sync);
    EXPECT_EQ(resultado.ventasSincronizadas, 1);
    EXPECT_FALSE(resultado.apartados);
    EXPECT_DOUBLE_EQ(pagado(venta.idVenta), 30.01);
    EXPECT_TRUE(ventasLocal->getVentaCacheById(venta.idVenta)->isSynced);
}

TEST_F(VentasEscrituraUnicaTest, APaymentOnAccountIsCountedOnceWhateverHappensToItsAnswer) {
    auto repo = repositorio();
    struct Caso {
        const char* nombre;
        double total;
        double abono;
    };
    for (const Caso& caso : {Caso{"pesos", 300, 100}, Caso{"centavos", 250.75, 10.50}, Caso{"un centavo", 20, 0.01}}) {
        SCOPED_TRACE(caso.nombre);
        const auto venta = pedido(*repo, caso.total);
        const int antes = llamadas("fn_registrar_abono_venta");

        // The answer is lost and libcurl resends: one payment, told as done.
        proxy.clearRules();
        proxy.addRule({.match = {.method = "POST", .pathContains = "fn_registrar_abono_venta"},
                       .mode = FaultMode::forwardThenDrop});
        EXPECT_NO_THROW(conReenvio([&] {
            repo->registrarAbonoVenta(QStringLiteral("pendiente_pago"), QString(), venta.idVenta,
                                      QStringLiteral("efectivo"), caso.abono, 0);
        }));
        EXPECT_EQ(llamadas("fn_registrar_abono_venta") - antes, 2);
        EXPECT_NEAR(pagado(venta.idVenta), caso.abono, 1e-9);

        // The answer and the resend's answer are lost: the cashier is told it failed, tries again, and the
        // second try is the same payment.
        proxy.clearRules();
        proxy.addRule({.match = {.method = "POST", .pathContains = "fn_registrar_abono_venta"},
                       .mode = FaultMode::forwardThenDrop,
                       .times = 2});
        const double segundo = caso.abono;
        EXPECT_THROW(conReenvio([&] {
                         repo->registrarAbonoVenta(QStringLiteral("pendiente_pago"), QString(), venta.idVenta,
                                                   QStringLiteral("efectivo"), caso.abono + segundo, caso.abono);
                     }),
                     platform::NetworkException);
        EXPECT_NEAR(pagado(venta.idVenta), caso.abono + segundo, 1e-9) << "the backend applied it";
        EXPECT_NO_THROW(repo->registrarAbonoVenta(QStringLiteral("pendiente_pago"), QString(), venta.idVenta,
                                                  QStringLiteral("efectivo"), caso.abono + segundo, caso.abono));
        EXPECT_NEAR(pagado(venta.idVenta), caso.abono + segundo, 1e-9) << "the retry added nothing";
        EXPECT_EQ(fila(venta.idVenta)["estado_venta"], "pendiente_pago");
    }
}

TEST_F(VentasEscrituraUnicaTest, OneOrderPaidInFullFromTwoTerminalsAtOnceIsPaidOnce) {
    // Two terminals, each with its own operation ids, read the same paid amount and pay the rest at the same
    // moment: one payment lands, the other cashier is told the order changed, and nothing is paid twice.
    auto terminalA = repositorio();
    auto terminalB = repositorio();
    struct Caso {
        const char* nombre;
        double total;
        double leido;
    };
    for (const Caso& caso : {Caso{"pesos", 300, 0}, Caso{"centavos", 250.75, 10.50}, Caso{"un centavo", 0.01, 0}}) {
        SCOPED_TRACE(caso.nombre);
        for (int ronda = 0; ronda < 5; ++ronda) {
            const auto venta = pedido(*terminalA, caso.total);
            if (caso.leido > 0) {
                terminalA->registrarAbonoVenta(QStringLiteral("pendiente_pago"), QString(), venta.idVenta,
                                               QStringLiteral("efectivo"), caso.leido, 0);
            }
            std::atomic<int> aceptados{0};
            std::vector<QString> mensajes(2);
            auto pagar = [&](data::VentasRepositoryImpl& repo, int cual) {
                try {
                    repo.registrarAbonoVenta(QStringLiteral("Pagada"), QString(), venta.idVenta,
                                             QStringLiteral("efectivo"), caso.total, caso.leido);
                    ++aceptados;
                } catch (const core::InvalidStateError& error) {
                    mensajes[cual] = error.message();
                }
            };
            std::thread a([&] { pagar(*terminalA, 0); });
            std::thread b([&] { pagar(*terminalB, 1); });
            a.join();
            b.join();
            EXPECT_EQ(aceptados.load(), 1);
            EXPECT_NEAR(pagado(venta.idVenta), caso.total, 1e-9);
            EXPECT_EQ(fila(venta.idVenta)["estado_venta"], "Pagada");
            const QString mensaje = mensajes[0].isEmpty() ? mensajes[1] : mensajes[0];
            EXPECT_TRUE(mensaje == u"El pedido ya fue pagado en otra terminal; vuelve a abrirlo." ||
                        mensaje == u"El pedido recibió otro pago en otra terminal; vuelve a abrirlo.")
                << mensaje.toStdString();
        }
    }
}

TEST_F(VentasEscrituraUnicaTest, APaymentOnAccountBeyondTheTotalOrOnAStaleReadChangesNothing) {
    auto repo = repositorio();
    const auto venta = pedido(*repo, 100.50);
    struct Caso {
        const char* nombre;
        double nuevoPagado;
        double leido;
        const char* mensaje;
    };
    for (const Caso& caso : {
             Caso{"un centavo de más", 100.51, 0, "El abono rebasa lo que falta por pagar del pedido."},
             Caso{"leído de más", 50, 10, "El pedido recibió otro pago en otra terminal; vuelve a abrirlo."},
         }) {
        SCOPED_TRACE(caso.nombre);
        try {
            repo->registrarAbonoVenta(QStringLiteral("pendiente_pago"), QString(), venta.idVenta,
                                      QStringLiteral("efectivo"), caso.nuevoPagado, caso.leido);
            ADD_FAILURE() << "accepted";
        } catch (const core::InvalidStateError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(caso.mensaje));
        }
        EXPECT_DOUBLE_EQ(pagado(venta.idVenta), 0);
    }
    // A read below nothing is no read at all: the backend refuses it as an amount.
    EXPECT_ANY_THROW(repo->registrarAbonoVenta(QStringLiteral("pendiente_pago"), QString(), venta.idVenta,
                                               QStringLiteral("efectivo"), 50, -0.01));
    EXPECT_DOUBLE_EQ(pagado(venta.idVenta), 0);
    // The whole total to the centavo is taken.
    repo->registrarAbonoVenta(QStringLiteral("pendiente_pago"), QString(), venta.idVenta, QStringLiteral("efectivo"),
                              100.50, 0);
    EXPECT_DOUBLE_EQ(pagado(venta.idVenta), 100.50);
}

TEST_F(VentasEscrituraUnicaTest, APaymentOnAccountOfAMissingOrCancelledOrderSaysSo) {
    auto repo = repositorio();
    EXPECT_THROW(repo->registrarAbonoVenta(QStringLiteral("pendiente_pago"), QString(), test::nuevoId(),
                                           QStringLiteral("efectivo"), 10, 0),
                 domain::VentaNoEncontradaException);
    const auto venta = pedido(*repo, 90);
    admin->from("ventas").update({{"estado_venta", "cancelada"}}).eq("id_venta", venta.idVenta.toStdString()).execute();
    EXPECT_THROW(repo->registrarAbonoVenta(QStringLiteral("pendiente_pago"), QString(), venta.idVenta,
                                           QStringLiteral("efectivo"), 10, 0),
                 domain::VentaRechazadaException);
    EXPECT_DOUBLE_EQ(pagado(venta.idVenta), 0);
}

TEST_F(VentasEscrituraUnicaTest, ACancellationAndAMergeWhoseAnswersAreLostAreToldAsDone) {
    auto repo = repositorio();
    const auto cancelada = pedido(*repo, 60);
    proxy.clearRules();
    proxy.addRule(
        {.match = {.method = "POST", .pathContains = "fn_cancelar_pedido"}, .mode = FaultMode::forwardThenDrop});
    EXPECT_NO_THROW(
        conReenvio([&] { repo->cancelarPedido(idNegocio, cancelada.idVenta, QStringLiteral("Cliente se fue")); }));
    EXPECT_EQ(llamadas("fn_cancelar_pedido"), 2);
    EXPECT_EQ(fila(cancelada.idVenta)["estado_venta"], "cancelada");
    // Another terminal cancelling it now is told it is cancelled already.
    EXPECT_THROW(repositorio()->cancelarPedido(idNegocio, cancelada.idVenta, QStringLiteral("Cliente se fue")),
                 domain::VentaNoCancelableException);

    const auto principal = pedido(*repo, 100.10);
    const auto secundaria = pedido(*repo, 50.05);
    proxy.clearRules();
    proxy.addRule(
        {.match = {.method = "POST", .pathContains = "fn_fusionar_dos_ventas"}, .mode = FaultMode::forwardThenDrop});
    EXPECT_NO_THROW(
        conReenvio([&] { repo->fusionarDosVentas(QStringLiteral("cajero"), principal.idVenta, secundaria.idVenta); }));
    EXPECT_EQ(llamadas("fn_fusionar_dos_ventas"), 2);
    EXPECT_NEAR(core::json::tolerantNumber(&fila(principal.idVenta)["total"]).value(), 150.15, 1e-9)
        << "the resend merged nothing twice";
    EXPECT_EQ(fila(secundaria.idVenta)["estado_venta"], "cancelada");
    EXPECT_EQ(filas("detalles_venta", principal.idVenta).size(), 2u);
}
