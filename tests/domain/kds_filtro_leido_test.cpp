// A cook's or a station's kitchen filter read once into typed values for the screens that show or use it.
#include "app/domain/services/kds_filtro.h"

#include <gtest/gtest.h>

#include <optional>

namespace korvel::domain {
namespace {

using core::json::Json;

// A stored filter beside the values expected from it. An absent filter is nullopt, a different
// case from JSON of the wrong shape, though both give the same defaults.
struct CasoFiltro {
    const char* nombre;
    std::optional<Json> filtro;
    bool todoElMenu;
    const char* idCocina;
    QStringList categorias;
    QStringList productos;
};

// A field of the wrong type falls back alone: the text "p1" empties the products but leaves the
// categories. Numbers are treated by place: 7 inside a list becomes the text "7", while 5 as
// kitchen id gives an empty id. Just a real JSON true selects the whole menu, so 1 does not.
TEST(FiltroKdsLeidoTest, ReadsEachFieldAndFallsBackOnAnotherShape) {
    const CasoFiltro casos[] = {
        {"sin filtro", std::nullopt, false, "", {}, {}},
        {"no es un mapa", Json::array({1, 2}), false, "", {}, {}},
        {"todo el menú", Json{{"todo_el_menu", true}, {"id_cocina", "k1"}}, true, "k1", {}, {}},
        {"un 1 no es todo el menú", Json{{"todo_el_menu", 1}}, false, "", {}, {}},
        {"listas de textos y números",
         Json{{"id_cocina", "k2"}, {"categorias", Json::array({"c1", 7})}, {"productos", Json::array({"p1"})}},
         false,
         "k2",
         {QStringLiteral("c1"), QStringLiteral("7")},
         {QStringLiteral("p1")}},
        {"productos que no son lista",
         Json{{"categorias", Json::array({"c1"})}, {"productos", "p1"}},
         false,
         "",
         {QStringLiteral("c1")},
         {}},
        {"id de cocina que no es texto",
         Json{{"id_cocina", 5}, {"categorias", Json::array({"c1"})}},
         false,
         "",
         {QStringLiteral("c1")},
         {}},
    };
    for (const CasoFiltro& c : casos) {
        const FiltroKdsLeido f = leerFiltroKds(c.filtro);
        // The name of the case goes with each check, since the loop would otherwise hide which row
        // failed.
        EXPECT_EQ(f.todoElMenu, c.todoElMenu) << c.nombre;
        EXPECT_EQ(f.idCocina, QString::fromUtf8(c.idCocina)) << c.nombre;
        EXPECT_EQ(f.categorias, c.categorias) << c.nombre;
        EXPECT_EQ(f.productos, c.productos) << c.nombre;
    }
}

} // namespace
} // namespace korvel::domain
