// The sale operations state holder over a mocked repository: the status each operation moves through, the
// result or the failure value, and the error text kept whole for logs but shown without its kind.

#include "app/domain/errors/ventas_errors.h"
#include "app/presentation/providers/ventas_provider.h"
#include "tests/support/event_wait.h"
#include "tests/support/mock_ventas_repository.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using korvel::domain::CobroPedido;
using korvel::domain::CobroSeleccionItems;
using korvel::domain::MockVentasRepository;
using korvel::domain::Venta;
using korvel::domain::VentaDraft;
using korvel::ui::VentaFlowStatus;
using korvel::ui::VentasProvider;
using ::testing::_;
using ::testing::Invoke;
using ::testing::Return;
using ::testing::Throw;

namespace {

// Runs the event loop while it waits, because a completion delivered on the main thread could
// never arrive if result() were called at once and blocked that thread.
template <typename T>
T esperar(QFuture<T> futuro) {
    EXPECT_TRUE(korvel::test::waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return futuro.isFinished();
        },
        std::chrono::seconds(10)));
    return futuro.result();
}

// One default line is enough to get past the empty-cart check that refuses VentaDraft{} further
// down.
VentaDraft draftConLinea() {
    VentaDraft d;
    d.idNegocio = QStringLiteral("n1");
    d.detalles.emplace_back();
    d.total = d.subtotal = 50;
    return d;
}

// The repository is declared before the provider because members are initialised in that order and
// the provider takes it in its constructor. vistos gets the status at each changed signal, so the
// tests can check the whole path and not just the last status.
class VentasProviderTest : public ::testing::Test {
protected:
    std::shared_ptr<MockVentasRepository> repository = std::make_shared<MockVentasRepository>();
    VentasProvider provider{repository};
    std::vector<VentaFlowStatus> vistos;

    void SetUp() override {
        QObject::connect(&provider, &VentasProvider::changed, [this] { vistos.push_back(provider.status()); });
    }
};

TEST_F(VentasProviderTest, CreationRunsThroughCreandoAndKeepsTheOrderOrTheRejection) {
    Venta venta;
    venta.idVenta = QStringLiteral("v1");
    venta.folio = QStringLiteral("OFF-1234");
    // The two actions are used in order and also limit the calls to two: the first order succeeds
    // and the second is rejected. A third call would fail the test, which proves that the empty
    // cart never gets this far.
    EXPECT_CALL(*repository, crearPedido(_))
        .WillOnce(Return(venta))
        .WillOnce(Throw(korvel::domain::VentaRechazadaException(QStringLiteral("El cupón ya no es válido"))));

    const auto creada = esperar(provider.crearPedido(draftConLinea()));
    ASSERT_TRUE(creada.has_value());
    EXPECT_EQ(creada->folio, QStringLiteral("OFF-1234"));
    EXPECT_EQ(provider.status(), VentaFlowStatus::ok);
    EXPECT_EQ(provider.ventaActual()->idVenta, QStringLiteral("v1"));
    // Exactly two signals are expected, one at the start and one at the end. An extra emission
    // would fail here.
    EXPECT_EQ(vistos, (std::vector{VentaFlowStatus::creando, VentaFlowStatus::ok}));

    EXPECT_FALSE(esperar(provider.crearPedido(draftConLinea())).has_value());
    EXPECT_EQ(provider.status(), VentaFlowStatus::error);
    EXPECT_EQ(provider.errorMessage(), QStringLiteral("VentaRechazadaException: El cupón ya no es válido"));
    EXPECT_EQ(provider.mensajeError(), QStringLiteral("El cupón ya no es válido"));
    // The last good order stays until reset.
    EXPECT_EQ(provider.ventaActual()->idVenta, QStringLiteral("v1"));

    // An empty cart fails in the use case, before the repository.
    EXPECT_FALSE(esperar(provider.crearPedido(VentaDraft{})).has_value());
    EXPECT_TRUE(provider.errorMessage()->startsWith(u"CarritoVacioException: "));

    // Reset clears all three: the status, the last good order and the error.
    provider.reset();
    EXPECT_EQ(provider.status(), VentaFlowStatus::idle);
    EXPECT_FALSE(provider.ventaActual().has_value());
    EXPECT_FALSE(provider.errorMessage().has_value());
}

TEST_F(VentasProviderTest, ChargesNeverSendARoundingAndReturnTheChange) {
    CobroPedido recibido;
    // Copies what reaches the repository, so that the amounts worked out by the provider can be
    // checked after the call. It also allows one call only, so the refused charge below would fail
    // the test if it got through.
    EXPECT_CALL(*repository, cobrarPedido(_)).WillOnce(Invoke([&](const CobroPedido& c) { recibido = c; }));
    VentasProvider::Cobro cobro;
    cobro.idVenta = QStringLiteral("v1");
    // Of the 120 due, 20 were paid before, which leaves 100. From the 200 received the change is
    // 100.
    cobro.total = 120;
    cobro.montoRecibido = 200;
    cobro.montoPagadoPrevio = 20;
    const auto cambio = esperar(provider.cobrar(cobro));
    EXPECT_EQ(cambio, 100.0);
    EXPECT_EQ(recibido.redondeo, 0.0);
    EXPECT_EQ(recibido.cambio, 100.0);
    EXPECT_EQ(vistos, (std::vector{VentaFlowStatus::cobrando, VentaFlowStatus::ok}));

    // Short cash is refused before the repository is reached; the error clears at the next start.
    cobro.montoRecibido = 10;
    EXPECT_FALSE(esperar(provider.cobrar(cobro)).has_value());
    // The 10 received do not cover the 100 still due.
    EXPECT_EQ(provider.mensajeError(), QStringLiteral("El monto recibido es menor al total."));

    CobroSeleccionItems seleccion;
    EXPECT_CALL(*repository, cobrarSeleccionItems(_)).WillOnce(Invoke([&](const CobroSeleccionItems& c) {
        seleccion = c;
    }));
    VentasProvider::CobroSeleccion parcial;
    parcial.idVenta = QStringLiteral("v1");
    parcial.idsDetalle = {QStringLiteral("d1")};
    // Here the change comes with the request, 50 less 42.5, and the same 7.5 is expected back.
    parcial.cambio = 7.5;
    parcial.montoRecibido = 50;
    parcial.total = 42.5;
    // Drops the statuses of the two earlier charges, so the comparison below sees this one alone.
    vistos.clear();
    EXPECT_EQ(esperar(provider.cobrarSeleccion(parcial)), 7.5);
    EXPECT_EQ(seleccion.redondeo, 0.0);
    EXPECT_EQ(seleccion.idsDetalle, QStringList{QStringLiteral("d1")});
    EXPECT_EQ(vistos, (std::vector{VentaFlowStatus::cobrando, VentaFlowStatus::ok}));
    EXPECT_FALSE(provider.errorMessage().has_value());
}

TEST_F(VentasProviderTest, CreditAndPaymentsEndWhereTheScreensWaitForThem) {
    EXPECT_CALL(*repository, mandarVentasPendientesACredito(_, _)).Times(1);
    EXPECT_TRUE(esperar(provider.mandarVentasPendientesACredito(QStringLiteral("c1"), {QStringLiteral("v1")})));
    // Sending to credit ends in idle, not in ok as a charge does.
    EXPECT_EQ(provider.status(), VentaFlowStatus::idle);

    // The last two arguments must be exactly 80 and 30. With other amounts the call would not
    // match and the test would fail.
    EXPECT_CALL(*repository, registrarAbonoVenta(_, _, _, _, 80.0, 30.0))
        .WillOnce(Throw(
            korvel::core::InvalidStateError(QStringLiteral("El pedido recibió otro pago; vuelve a intentarlo."))));
    EXPECT_FALSE(esperar(provider.registrarAbono(QStringLiteral("Parcial"), QStringLiteral("c1"), QStringLiteral("v1"),
                                                 QStringLiteral("efectivo"), 80.0, 30.0)));
    EXPECT_EQ(provider.status(), VentaFlowStatus::error);
    EXPECT_EQ(provider.mensajeError(), QStringLiteral("El pedido recibió otro pago; vuelve a intentarlo."));
    // This error is recorded under the general prefix Exception and not under its own type name,
    // while the message for the user carries neither.
    EXPECT_EQ(provider.errorMessage(), QStringLiteral("Exception: El pedido recibió otro pago; vuelve a intentarlo."));

    // Reads without a status only log and answer a neutral value.
    EXPECT_CALL(*repository, getVentasPendientesDePago(_)).WillOnce(Throw(std::runtime_error("sin red")));
    // With the list cleared first, an empty list afterwards shows that the failed read emitted no
    // change at all; the failure itself turns into an empty result.
    vistos.clear();
    EXPECT_TRUE(esperar(provider.getVentasPendientesDePago(QStringLiteral("n1"))).empty());
    EXPECT_TRUE(vistos.empty());
}

} // namespace
