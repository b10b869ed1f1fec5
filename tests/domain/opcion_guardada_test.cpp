// What a stored order line's chosen option names, read once for the cart and the incoming-order card.
#include "app/domain/entities/ventas/opcion_guardada.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;

// Each value is read on its own, so one missing or badly typed entry leaves just its own optional
// empty.
TEST(OpcionGuardadaTest, ReadsIdPriceAndNameWhereWritten) {
    struct Caso {
        const char* nombre;
        Json entrada;
        std::optional<QString> id;
        std::optional<double> precio;
        std::optional<QString> nombreOpcion;
    };
    // The older form uses other keys and types: the number 7 becomes the id "7" and the text
    // "0.01" becomes the price 0.01. A name that is not text is dropped, and an input that is not
    // an object gives three empty values, not an exception.
    const Caso casos[] = {
        {"todo escrito", Json{{"id", "o1"}, {"precioExtra", 10.50}, {"nombre", "Extra queso"}}, QStringLiteral("o1"),
         10.50, QStringLiteral("Extra queso")},
        {"forma antigua", Json{{"idOpcion", 7}, {"precio_adicional", "0.01"}}, QStringLiteral("7"), 0.01, std::nullopt},
        {"nombre que no es texto", Json{{"nombre", 3}}, std::nullopt, std::nullopt, std::nullopt},
        {"no es un mapa", Json("Extra queso"), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        const OpcionGuardada o = leerOpcionGuardada(c.entrada);
        EXPECT_EQ(o.id, c.id) << c.nombre;
        EXPECT_EQ(o.precio, c.precio) << c.nombre;
        EXPECT_EQ(o.nombre, c.nombreOpcion) << c.nombre;
    }
}

} // namespace
} // namespace korvel::domain
