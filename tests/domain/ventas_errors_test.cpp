/*
 * Checks the three texts a sales exception exposes. message() is the bare sentence, text() puts
 * the kind name in front, and what() carries the same content as text() in UTF-8. Plain core
 * errors have no kind name, so all three agree there.
 */
#include "app/domain/errors/ventas_errors.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvel::domain {
namespace {

TEST(VentasErrorsTest, TextFormIsKindNameThenMessage) {
    const VentaYaCobradaException error(ventas_mensajes::ventaYaCobrada("v-1"));
    EXPECT_EQ(error.message(), QString::fromUtf8("Venta v-1 ya está cobrada o cancelada."));
    EXPECT_EQ(error.text(), QString::fromUtf8("VentaYaCobradaException: Venta v-1 ya está cobrada o cancelada."));
    EXPECT_STREQ(error.what(), "VentaYaCobradaException: Venta v-1 ya está cobrada o cancelada.");
}

// The errors are held as VentaException and read as KorvelException, so the kind name must come
// from the object itself and not from the static type of the reference.
TEST(VentasErrorsTest, KindsCaughtAsTheFamily) {
    const struct {
        std::shared_ptr<VentaException> error;
        const char* text;
    } cases[] = {
        {std::make_shared<CarritoVacioException>(ventas_mensajes::carritoVacio()),
         "CarritoVacioException: No se puede crear un pedido con el carrito vacío."},
        {std::make_shared<MontoInsuficienteException>(ventas_mensajes::montoInsuficiente()),
         "MontoInsuficienteException: El monto recibido es menor al total."},
        {std::make_shared<VentaNoCancelableException>(ventas_mensajes::ventaNoCancelable("9")),
         "VentaNoCancelableException: Venta 9 no puede cancelarse: ya está cancelada"},
        {std::make_shared<VentaNoEntregableException>(ventas_mensajes::ventaNoEntregable("9")),
         "VentaNoEntregableException: Venta 9 no puede marcarse como entregada: está cancelada"},
        {std::make_shared<VentaException>(QStringLiteral("x")), "VentaException: x"},
    };
    for (const auto& c : cases) {
        const core::KorvelException& asBase = *c.error;
        EXPECT_EQ(asBase.text(), QString::fromUtf8(c.text));
        EXPECT_STREQ(asBase.what(), c.text);
    }
}

// The enum parsers throw this type, and their tests compare what() with the bare message, so a
// prefix added here would break them as well.
TEST(VentasErrorsTest, PlainErrorsShowTheMessageAlone) {
    const core::InvalidArgumentError error(QStringLiteral("EstadoVenta desconocido: pagada"));
    EXPECT_STREQ(error.what(), "EstadoVenta desconocido: pagada");
    EXPECT_EQ(error.text(), error.message());
}

} // namespace
} // namespace korvel::domain
