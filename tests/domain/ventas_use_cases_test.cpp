/*
 * Runs the charge, create and edit use cases against a mocked orders repository. Charging works
 * out the amount due, checks the cash received, hands a CobroPedido to the repository and returns
 * the change. Creating and editing validate the draft first, so an invalid one throws before the
 * repository is touched. Expectations are set before the calls because the mock judges calls as
 * they arrive.
 */
#include "app/domain/errors/ventas_errors.h"
#include "app/domain/usecases/ventas/cobrar_pedido_use_case.h"
#include "app/domain/usecases/ventas/crear_pedido_use_case.h"
#include "app/domain/usecases/ventas/editar_pedido_use_case.h"
#include "tests/support/mock_ventas_repository.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using ::testing::_;
using ::testing::Field;
using ::testing::Return;
using ::testing::SaveArg;

struct CobroCase {
    const char* caso;
    MetodoPago metodo;
    double total;
    double recibido;
    double redondeo;
    double pagadoPrevio;
    // Part of the total that is taken off the amount due when given.
    std::optional<double> envioEfectivo;
    // Expected: nullopt means MontoInsuficienteException.
    std::optional<double> cambio;
    // What the repository must receive, which can differ from recibido: a card charge with 0
    // entered is sent as 150, the full amount due.
    double recibidoEnviado;
};

class CobrarPedidoUseCaseTest : public ::testing::TestWithParam<CobroCase> {};

TEST_P(CobrarPedidoUseCaseTest, AmountDueAndChange) {
    const auto& c = GetParam();
    MockVentasRepository repository;
    CobrarPedidoUseCase useCase(repository);
    // The discount of 5 is handed on but does not lower the amount due: a total of 150 against 200
    // in cash still gives 50 of change.
    const CobrarPedidoUseCase::Params params{.idVenta = "v1",
                                             .metodoPago = c.metodo,
                                             .total = c.total,
                                             .montoRecibido = c.recibido,
                                             .redondeo = c.redondeo,
                                             .idCorte = QStringLiteral("corte"),
                                             .descuento = 5,
                                             .montoPagadoPrevio = c.pagadoPrevio,
                                             .costoEnvioEfectivo = c.envioEfectivo};
    if (!c.cambio) {
        // The refusal must come before any write: short cash throws and the repository sees no
        // charge.
        EXPECT_CALL(repository, cobrarPedido(_)).Times(0);
        EXPECT_THROW(useCase.call(params), MontoInsuficienteException) << c.caso;
        return;
    }
    // SaveArg copies the argument here, so its fields can be checked after the call returns.
    CobroPedido enviado;
    EXPECT_CALL(repository, cobrarPedido(_)).WillOnce(SaveArg<0>(&enviado));
    EXPECT_DOUBLE_EQ(useCase.call(params), *c.cambio) << c.caso;
    EXPECT_DOUBLE_EQ(enviado.cambio, *c.cambio) << c.caso;
    EXPECT_DOUBLE_EQ(enviado.montoRecibido, c.recibidoEnviado) << c.caso;
    EXPECT_DOUBLE_EQ(enviado.total, c.total) << c.caso;
    EXPECT_DOUBLE_EQ(enviado.redondeo, c.redondeo) << c.caso;
    EXPECT_DOUBLE_EQ(enviado.descuento, 5) << c.caso;
    EXPECT_EQ(enviado.idCorte, "corte") << c.caso;
    EXPECT_EQ(enviado.idVenta, "v1") << c.caso;
}

// The amount due is total + redondeo - pagadoPrevio - envioEfectivo, not below zero. With 150, 50
// and 30 it is 70, so 100 in cash returns 30. Only cash is checked against it: 149.99 for 150
// fails, while a transfer of 100 for 150 is accepted and sent as 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, CobrarPedidoUseCaseTest,
    ::testing::Values(CobroCase{"efectivo con cambio", MetodoPago::efectivo, 150, 200, 0, 0, {}, 50.0, 200},
                      CobroCase{"efectivo exacto", MetodoPago::efectivo, 150, 150, 0, 0, {}, 0.0, 150},
                      CobroCase{"efectivo corto", MetodoPago::efectivo, 150, 149.99, 0, 0, {}, std::nullopt, 0},
                      CobroCase{"tarjeta", MetodoPago::tarjeta, 150, 0, 0, 0, {}, 0.0, 150},
                      CobroCase{"transferencia corta", MetodoPago::transferencia, 150, 100, 0, 0, {}, 0.0, 100},
                      CobroCase{"credito", MetodoPago::credito, 150, 0, 0, 0, {}, 0.0, 0},
                      CobroCase{"envio y pago previo", MetodoPago::efectivo, 150, 100, 0, 50, 30.0, 30.0, 100},
                      CobroCase{"pago previo mayor", MetodoPago::efectivo, 150, 0, 0, 200, {}, 0.0, 0},
                      CobroCase{"redondeo", MetodoPago::efectivo, 99.5, 100, 0.5, 0, {}, 0.0, 100},
                      // A negative rounding on a settled order: nothing is due and no change is invented.
                      CobroCase{"redondeo negativo saldado", MetodoPago::efectivo, 150, 0, -0.5, 150, {}, 0.0, 0},
                      CobroCase{"redondeo negativo con tarjeta", MetodoPago::tarjeta, 150, 0, -0.5, 150, {}, 0.0, 0}));

TEST(VentasUseCasesTest, InvalidDraftNeverReachesTheRepository) {
    MockVentasRepository repository;
    EXPECT_CALL(repository, crearPedido(_)).Times(0);
    EXPECT_CALL(repository, editarPedido(_, _, _)).Times(0);
    // A default draft has no lines, so validation stops at the empty cart in both use cases.
    VentaDraft vacio;
    EXPECT_THROW(CrearPedidoUseCase(repository).call(vacio), CarritoVacioException);
    EXPECT_THROW(EditarPedidoUseCase(repository).call(vacio, "n", "v"), CarritoVacioException);
}

TEST(VentasUseCasesTest, ValidDraftIsCreated) {
    MockVentasRepository repository;
    VentaDraft draft;
    draft.detalles.push_back(DetalleVentaDraft{.idProducto = "p"});
    Venta creada;
    creada.idVenta = "v9";
    // Matching on the line count shows that the draft's lines reach the repository; the id checked
    // next shows that the caller gets the repository's sale back.
    EXPECT_CALL(repository, crearPedido(Field(&VentaDraft::detalles, ::testing::SizeIs(1)))).WillOnce(Return(creada));
    EXPECT_EQ(CrearPedidoUseCase(repository).call(draft).idVenta, "v9");
}

} // namespace
} // namespace korvel::domain
