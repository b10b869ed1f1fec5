/*
 * Checks how a menu held as JSON is read into MenuAiExtraido, written back, merged with another
 * menu and turned into an import plan. A parameterised table drives the reading: a row gives the
 * JSON text and either the expected categories with their product counts or the kind of error
 * expected. The merge and plan tests start from menus read through the same fromJson, while the
 * limits test builds its products directly. The plan test passes one IdsMenu through successive
 * builds, so the ids given out by the first build must come back in the later ones.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/domain/entities/catalogo/menu_ai_extraido.h"
#include "app/domain/entities/catalogo/menu_ai_limites.h"
#include "app/domain/services/catalogo/plan_importacion_menu.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;

// One row of the reading table. Its text members are bare pointers that own nothing, so whatever
// they point to must outlive the test run; literals and strings at namespace scope do, a temporary
// std::string would not.
struct CasoLectura {
    const char* nombre;
    const char* json;
    // Categories with their product counts, in order; empty when the reading fails.
    std::vector<std::pair<QString, int>> categorias;
    // 0: reads; 1: type error; 2: beyond a limit.
    int fallo = 0;
};

// Builds the text of a JSON array with n minimal products: 2 gives
// [{"nombre":"P0"},{"nombre":"P1"}] and 0 gives []. The names differ and are never blank, so
// neither a duplicate nor an empty name can affect the count.
std::string productos(int n) {
    std::string lista = "[";
    for (int i = 0; i < n; ++i) {
        // The comma goes before each element except the first, because JSON allows none after the
        // last.
        lista += std::string(i ? "," : "") + R"({"nombre":"P)" + std::to_string(i) + R"("})";
    }
    return lista + "]";
}

class LecturaMenuTest : public testing::TestWithParam<CasoLectura> {};

// The text is parsed before the EXPECT_THROW lines, so malformed JSON in a row cannot pass as the
// expected reading error. The pairs are compared in order, which checks the position of the
// categories as well as their merging.
TEST_P(LecturaMenuTest, ReadsStrictlyWithinLimits) {
    const CasoLectura& caso = GetParam();
    const Json json = Json::parse(caso.json);
    if (caso.fallo == 1) {
        EXPECT_THROW(MenuAiExtraido::fromJson(json), core::TypeError);
        return;
    }
    // FormatError marks input whose types are right but whose size is beyond a limit; a wrong JSON
    // type is a TypeError instead.
    if (caso.fallo == 2) {
        EXPECT_THROW(MenuAiExtraido::fromJson(json), core::FormatError);
        return;
    }
    const MenuAiExtraido menu = MenuAiExtraido::fromJson(json);
    std::vector<std::pair<QString, int>> leidas;
    for (const CategoriaExtraida& c : menu.categorias) {
        leidas.emplace_back(c.nombre, static_cast<int>(c.productos.size()));
    }
    EXPECT_EQ(leidas, caso.categorias);
}

// The names are short and the types are right, so the number of products is the one reason for
// this text to be refused.
const std::string kMuchas = R"({"categorias":[{"nombre":"A","productos":)" + productos(2001) + "}]}";
// Here it is the 201-character category name alone that must make the reading fail; its product is
// valid.
const std::string kLargo =
    R"({"categorias":[{"nombre":")" + std::string(201, 'x') + R"(","productos":[{"nombre":"a"}]}]})";

// In fusionaBebidas " Bebidas " is trimmed, so the later "Bebidas" joins it: 1 + 2 = 3 products,
// kept at the first one's position. Case still separates names. In nombresEnBlancoFuera, Postres
// disappears because both its products have blank names, and a single General with two products
// remains. limiteReal shows that 2.0 is refused for max_selecciones although its value is whole.
// The closing lambda turns nombre into the test's name, so it must be unique and made of plain
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, LecturaMenuTest,
    testing::Values(CasoLectura{"vacio", "{}", {}}, CasoLectura{"categoriasNull", R"({"categorias":null})", {}},
                    CasoLectura{"fusionaBebidas",
                                R"({"categorias":[{"nombre":" Bebidas ","productos":[{"nombre":"Agua"}]},
                        {"nombre":"Tacos","productos":[{"nombre":"Pastor"}]},
                        {"nombre":"Bebidas","productos":[{"nombre":"Café"},{"nombre":"Té"}]}]})",
                                {{"Bebidas", 3}, {"Tacos", 1}}},
                    CasoLectura{"mayusculasSeparan",
                                R"({"categorias":[{"nombre":"Bebidas","productos":[{"nombre":"a"}]},
                        {"nombre":"bebidas","productos":[{"nombre":"b"}]}]})",
                                {{"Bebidas", 1}, {"bebidas", 1}}},
                    CasoLectura{"nombresEnBlancoFuera",
                                R"({"categorias":[{"nombre":"Postres","productos":[{"nombre":"  "},{"nombre":""}]},
                        {"productos":[{"nombre":"Flan"},{}]},{"nombre":"  ","productos":[{"nombre":"x"}]}]})",
                                {{"General", 2}}},
                    CasoLectura{
                        "precioTexto", R"({"categorias":[{"productos":[{"nombre":"a","precio_base":"45"}]}]})", {}, 1},
                    CasoLectura{"nombreNumero", R"({"categorias":[{"nombre":5,"productos":[]}]})", {}, 1},
                    CasoLectura{"productosObjeto", R"({"categorias":[{"nombre":"A","productos":{}}]})", {}, 1},
                    CasoLectura{"elementoNoObjeto", R"({"categorias":[{"nombre":"A","productos":[3]}]})", {}, 1},
                    CasoLectura{"limiteReal",
                                R"({"categorias":[{"productos":[{"nombre":"a","modificadores":
                        [{"max_selecciones":2.0}]}]}]})",
                                {},
                                1},
                    CasoLectura{"demasiadosProductos", kMuchas.c_str(), {}, 2},
                    CasoLectura{"textoLargo", kLargo.c_str(), {}, 2}),
    [](const testing::TestParamInfo<CasoLectura>& info) { return std::string(info.param.nombre); });

TEST(MenuAiExtraidoTest, FieldsReadAsTheTableSaysAndWriteBack) {
    const Json json = Json::parse(R"({"categorias":[{"nombre":"Tacos","productos":[
        {"nombre":"Pastor\u0007","precio_base":45,"variantes":[{"nombre":"Orden","precio":10.5}],
         "modificadores":[{"nombre_grupo":"Salsas","es_requerido":"true","opciones":[{"precio_extra":0.01}]}]},
        {"nombre":"Suadero","descripcion":null}]}]})");
    const MenuAiExtraido menu = MenuAiExtraido::fromJson(json);
    const ProductoExtraido& pastor = menu.categorias[0].productos[0];
    EXPECT_EQ(pastor.nombre, "Pastor") << "control characters are dropped";
    EXPECT_DOUBLE_EQ(pastor.precioBase, 45.0);
    EXPECT_DOUBLE_EQ(pastor.variantes[0].precio, 10.5);
    const GrupoModificadoresExtraido& salsas = pastor.modificadores[0];
    // Neither selection limit is in the input, so these are the defaults: from 0 to 1.
    EXPECT_EQ(salsas.minSelecciones, 0);
    EXPECT_EQ(salsas.maxSelecciones, 1);
    // The text "true" reads as false and raises nothing, unlike a price given as text, which is a
    // TypeError.
    EXPECT_FALSE(salsas.esRequerido);
    EXPECT_EQ(salsas.opciones[0].nombre, "Opción");
    EXPECT_DOUBLE_EQ(salsas.opciones[0].precioExtra, 0.01);
    EXPECT_FALSE(menu.categorias[0].productos[1].descripcion.has_value());
    const Json escrito = menu.toJson();
    // A missing description is written as an explicit null; the key is not left out.
    EXPECT_TRUE(escrito["categorias"][0]["productos"][1]["descripcion"].is_null());
    // The price came in as the integer 45 and must go out as a float, so its JSON type does not
    // depend on whether the amount is whole.
    EXPECT_TRUE(escrito["categorias"][0]["productos"][0]["precio_base"].is_number_float());
    // Comparing the dumped text also fixes the order of the keys, which comparing single values
    // would not.
    EXPECT_EQ(escrito["categorias"][0]["productos"][0]["modificadores"][0].dump(),
              R"({"nombre_grupo":"Salsas","min_selecciones":0,"max_selecciones":1,"es_requerido":false,)"
              R"("opciones":[{"nombre":"Opción","precio_extra":0.01}]})");
    // Reading what was written and writing it again must change nothing, so the defaults filled in
    // the first time are stable.
    EXPECT_EQ(MenuAiExtraido::fromJson(escrito).toJson(), escrito);
}

// Café is appended after Agua in the existing Bebidas, and the unknown Postres goes to the end
// although it comes first in the incoming menu. The total is 2 + 1 = 3.
TEST(MenuAiExtraidoTest, PhotosMergeByCategoryName) {
    MenuAiExtraido menu = MenuAiExtraido::fromJson(
        Json::parse(R"({"categorias":[{"nombre":"Bebidas","productos":[{"nombre":"Agua"}]}]})"));
    menu.fusionar(MenuAiExtraido::fromJson(Json::parse(
        R"({"categorias":[{"nombre":"Postres","productos":[{"nombre":"Flan"}]},
            {"nombre":"Bebidas","productos":[{"nombre":"Café"}]}]})")));
    ASSERT_EQ(menu.categorias.size(), 2U);
    EXPECT_EQ(menu.categorias[0].nombre, "Bebidas");
    EXPECT_EQ(menu.categorias[0].productos[1].nombre, "Café");
    EXPECT_EQ(menu.categorias[1].nombre, "Postres");
    EXPECT_EQ(menu.totalProductos(), 3);
}

// problemaProducto returns an empty text for an acceptable product and a message otherwise.
// Members not named in a row keep their defaults, so each bad row has one fault: a price below
// zero or too large, a minimum of 2 above a maximum of 1, or a maximum of 100, where the last row
// shows that 99 still passes.
TEST(MenuAiLimitesTest, ValuesACatalogueCannotTakeAreNamed) {
    const struct {
        ProductoExtraido producto;
        bool problema;
    } casos[] = {
        {{.nombre = "ok", .precioBase = 10.5}, false},
        {{.nombre = "negativo", .precioBase = -0.01}, true},
        {{.nombre = "enorme", .precioBase = 1e9}, true},
        {{.nombre = "variante", .variantes = {{"Grande", -1}}}, true},
        {{.nombre = "limites", .modificadores = {{"Salsas", 2, 1, false, {}}}}, true},
        {{.nombre = "mas99", .modificadores = {{"Salsas", 0, 100, false, {}}}}, true},
        {{.nombre = "opcion", .modificadores = {{"Salsas", 0, 1, false, {{"Queso", -5}}}}}, true},
        {{.nombre = "grupoBien", .modificadores = {{"Salsas", 1, 99, true, {{"Queso", 12.5}}}}}, false},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(!problemaProducto(caso.producto).isEmpty(), caso.problema) << caso.producto.nombre.toStdString();
    }
}

TEST(PlanImportacionMenuTest, SharedGroupIsStoredOnceAndLinkedIdsStayAcrossRuns) {
    const MenuAiExtraido menu = MenuAiExtraido::fromJson(Json::parse(R"({"categorias":[
        {"nombre":"Tacos","productos":[
          {"nombre":"Pastor","precio_base":22,"variantes":[{"nombre":"Orden","precio":95}],
           "modificadores":[{"nombre_grupo":"Extras","min_selecciones":0,"max_selecciones":3,
                             "opciones":[{"nombre":"Queso","precio_extra":12}]}]},
          {"nombre":"Suadero","precio_base":22,
           "modificadores":[{"nombre_grupo":"ÉXTRAS ","max_selecciones":1,"opciones":[{"nombre":"Otro"}]},
                            {"nombre_grupo":"extras"}]}]},
        {"nombre":"Vacía","productos":[]}]})"));
    // Starts empty and is handed to each build below; it is what ties the ids of one run to those
    // of the next.
    IdsMenu ids;
    const PlanImportacionMenu plan = construirPlanImportacion(menu, "neg", ids);
    // Vacía has no products and so gives no category in the plan.
    ASSERT_EQ(plan.categorias.size(), 1U);
    ASSERT_EQ(plan.grupos.size(), 2U) << "Extras and ÉXTRAS are two keys (accent kept); extras joins the first";
    // The first group seen under a key decides its content: 3 comes from Pastor's Extras, not from
    // Suadero's bare "extras".
    EXPECT_EQ(plan.grupos[0].maxSelecciones, 3);
    ASSERT_EQ(plan.productos.size(), 2U);
    EXPECT_EQ(plan.productos[1].gruposPersonalizacion.size(), 2U) << "one link per stored group";
    // Links follow the order of the product's own groups: ÉXTRAS is link 0, and "extras" is link
    // 1, pointing back to Pastor's group.
    EXPECT_EQ(plan.productos[1].gruposPersonalizacion[1].id, plan.grupos[0].id);
    EXPECT_EQ(plan.productos[1].gruposPersonalizacion[1].opciones[0].id, plan.grupos[0].opciones[0].id)
        << "the link carries the stored group's options, not a copy";
    // The menu says nothing about stock; the plan fills in 99 for a variant and 1.0 for the
    // product.
    EXPECT_EQ(plan.productos[0].variantes[0].stock, 99);
    EXPECT_DOUBLE_EQ(plan.productos[0].enStock, 1.0);
    EXPECT_EQ(plan.productos[0].idCategoria, plan.categorias[0].idCategoria);

    const PlanImportacionMenu otra = construirPlanImportacion(menu, "neg", ids);
    EXPECT_EQ(otra.productos[1].id, plan.productos[1].id);
    EXPECT_EQ(otra.productos[0].variantes[0].idVariante, plan.productos[0].variantes[0].idVariante);
    EXPECT_EQ(otra.grupos[0].opciones[0].id, plan.grupos[0].opciones[0].id);

    // The product must leave the ids and the menu at the same position. Suadero then moves from
    // index 1 to 0 in both and keeps the id it had in the first plan.
    ids.eliminarProducto(0, 0);
    MenuAiExtraido sinPastor = menu;
    sinPastor.categorias[0].productos.erase(sinPastor.categorias[0].productos.begin());
    EXPECT_EQ(construirPlanImportacion(sinPastor, "neg", ids).productos[0].id, plan.productos[1].id);
}

// Lower-casing reaches accented letters, Á to á, but the accent stays, and so does the blank
// inside the name. Two spellings that differ by an accent are therefore different groups.
TEST(PlanImportacionMenuTest, GroupKeyIsLowerCaseTrimmed) {
    EXPECT_EQ(claveGrupo(" Salsas Á "), "salsas á");
}

} // namespace
} // namespace korvel::domain
