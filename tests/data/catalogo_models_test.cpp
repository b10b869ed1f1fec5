/*
 * Checks how catalogue models turn JSON rows into entities and back: which defaults fill missing
 * keys, which wrong types are refused and which keys are written. Product rows arrive with nested
 * variants, group links and packages, and the tests pin down how these are filtered and merged.
 * Two small helpers build valid rows, and each test then adds or replaces keys to reach one case.
 * Several tests also read a written row again and expect the same output.
 */
#include "app/data/models/catalogo/categoria_model.h"
#include "app/data/models/catalogo/personalizacion_model.h"
#include "app/data/models/catalogo/producto_model.h"

#include "app/core/errors/korvel_exception.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::TypeError;
using core::json::Json;
using namespace Qt::StringLiterals;

// The smallest product row these tests use. The price is an integer on purpose, since the model
// must accept it and hold it as a real number.
Json filaProducto() {
    return {{"id", "p1"}, {"id_negocio", "n1"}, {"nombre", "Taco"}, {"precio_base", 20}};
}

// The group carries a variant condition of its own, so a test can tell whether the final condition
// came from the group or from the link to the product.
Json filaGrupo(const char* id) {
    return {{"id", id},
            {"id_negocio", "n1"},
            {"nombre", "Salsas"},
            {"id_variante_condicion", "v-propia"},
            {"opciones_modificadores", {{{"id", "o1"}, {"id_grupo", id}, {"nombre", "Verde"}}}}};
}

// With just four keys present, the rest must come from defaults: all seven days, the whole day as
// opening hours, active and published, but without stock control.
TEST(ProductoModel, FilaMinimaConValoresPorDefecto) {
    const ProductoModel p = ProductoModel::fromJson(filaProducto());
    EXPECT_EQ(p.enStock, 0.0);
    EXPECT_EQ(p.unidadMedida, u"pza"_s);
    EXPECT_EQ(p.tipoProducto, u"fisico"_s);
    EXPECT_EQ(p.diasDisponible, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(p.horaDisponibleInicio, u"00:00:00"_s);
    EXPECT_EQ(p.horaDisponibleFin, u"23:59:59"_s);
    EXPECT_FALSE(p.modalidadServicio);
    EXPECT_TRUE(p.activo);
    EXPECT_TRUE(p.publicadoB2c);
    EXPECT_FALSE(p.controlarStock);
    EXPECT_EQ(p.precioBase, 20.0);
}

TEST(ProductoModel, UneVariantesGruposYPaquetes) {
    Json fila = filaProducto();
    // The second variant is inactive, so one of the two remains after reading.
    fila["producto_variantes"] = {{{"id_variante", "v1"}, {"id_producto", "p1"}, {"nombre", "Chico"}, {"precio", 15}},
                                  {{"id_variante", "v2"}, {"id_producto", "p1"}, {"precio", 25.5}, {"activo", false}}};
    // Four links, two usable. The first has a null group and the last has no group key, and both
    // are skipped without an error.
    fila["producto_grupos_modificadores"] = {
        {{"grupos_modificadores", nullptr}},
        {{"id_opcion_condicion", "op9"}, {"grupos_modificadores", filaGrupo("g1")}},
        {{"id_variante_condicion", "v1"}, {"id_opcion_condicion", nullptr}, {"grupos_modificadores", filaGrupo("g2")}},
        {{"id_variante_condicion", nullptr}}};
    // An element that is not an object is dropped and the valid package beside it is kept.
    fila["paquetes_cantidad"] = {{{"nombre", "6x"}, {"cantidad", 6}, {"precio", 90}}, "basura"};
    // Days given as whole reals are accepted and become the integers 1 and 3.
    fila["dias_disponible"] = {1.0, 3.0};

    const ProductoModel p = ProductoModel::fromJson(fila);
    ASSERT_EQ(p.variantes.size(), 1U);
    EXPECT_EQ(p.variantes[0].nombre, u"Chico"_s);
    ASSERT_EQ(p.gruposPersonalizacion.size(), 2U);
    // A condition on the link replaces the group's own. The first link has no variant condition,
    // so v-propia remains; the second sets v1, which wins.
    EXPECT_EQ(p.gruposPersonalizacion[0].idVarianteCondicion, u"v-propia"_s) << "sin condicion en el enlace";
    EXPECT_EQ(p.gruposPersonalizacion[0].idOpcionCondicion, u"op9"_s);
    EXPECT_EQ(p.gruposPersonalizacion[1].idVarianteCondicion, u"v1"_s) << "la del enlace gana";
    EXPECT_EQ(p.gruposPersonalizacion[1].opciones.size(), 1U);
    ASSERT_EQ(p.paquetesCantidad.size(), 1U);
    EXPECT_EQ(p.paquetesCantidad[0].cantidad, 6);
    EXPECT_EQ(p.diasDisponible, (std::vector<int>{1, 3}));
}

TEST(ProductoModel, TiposInvalidosFallan) {
    // One wrong type is enough to refuse the whole row, even a single text among the days. A price
    // must be a number: neither null nor the text "20" is converted.
    const std::vector<std::pair<const char*, Json>> malos = {{"precio_base", nullptr},
                                                             {"precio_base", "20"},
                                                             {"id", 5},
                                                             {"activo", "true"},
                                                             {"dias_disponible", {1, "2"}},
                                                             {"producto_variantes", "v"},
                                                             {"unidad_medida", 1},
                                                             {"en_stock", "3"}};
    for (const auto& [clave, valor] : malos) {
        // Each case starts from a fresh valid row, so the replaced key is the only possible reason
        // for the error.
        Json fila = filaProducto();
        fila[clave] = valor;
        EXPECT_THROW(ProductoModel::fromJson(fila), core::TypeError) << clave;
    }
    // These two flags do not throw on text as the active flag does. Here they read as false, even
    // when the text says "true".
    Json tolerante = filaProducto();
    tolerante["controlar_stock"] = "true";
    tolerante["publicado_b2c"] = "false";
    const ProductoModel p = ProductoModel::fromJson(tolerante);
    EXPECT_FALSE(p.controlarStock);
    EXPECT_FALSE(p.publicadoB2c);
}

TEST(ProductoModel, EscribeDiecinueveClaves) {
    Json fila = filaProducto();
    fila["paquetes_cantidad"] = {{{"nombre", "6x"}, {"cantidad", 6}, {"precio", 90}}};
    fila["dias_disponible"] = {2, 4};
    const Json escrita = ProductoModel::fromJson(fila).toJson();
    EXPECT_EQ(escrita.size(), 19U);
    // The row held the integer 20, but the price is written as a real. The missing description is
    // written as an explicit null, not left out.
    EXPECT_TRUE(escrita["precio_base"].is_number_float());
    EXPECT_TRUE(escrita["descripcion"].is_null());
    EXPECT_EQ(escrita["dias_disponible"], (Json{2, 4}));
    // Reading the written row and writing it again must change nothing, so the output has to
    // satisfy the reader's own type rules.
    EXPECT_EQ(ProductoModel::fromJson(escrita).toJson(), escrita);
}

TEST(ProductoVarianteModel, NombreYStock) {
    // No name key at all: the variant is read with an empty name and not refused.
    const Json base = {{"id_variante", "v"}, {"id_producto", "p"}, {"precio", 10}};
    EXPECT_EQ(ProductoVarianteModel::fromJson(base).nombre, QString());
    Json conNombre = base;
    conNombre["nombre"] = "Grande";
    EXPECT_EQ(ProductoVarianteModel::fromJson(conNombre).nombre, u"Grande"_s);
    // With both keys present, nombre_variante wins over nombre, and it is also the key used for
    // writing.
    conNombre["nombre_variante"] = "XL";
    EXPECT_EQ(ProductoVarianteModel::fromJson(conNombre).nombre, u"XL"_s);
    Json stockReal = base;
    // Stock must be a JSON integer. Even the whole number 5.0 is refused, although the product's
    // days accept such values.
    stockReal["stock"] = 5.0;
    EXPECT_THROW(ProductoVarianteModel::fromJson(stockReal), core::TypeError);

    // Comparing the dumped text fixes the order of the keys and the form of the numbers too: the
    // integer price 10 comes out as 10.0. The active flag is not among the written keys.
    const Json escrita = ProductoVarianteModel::fromJson(conNombre).toJson();
    EXPECT_EQ(escrita.dump(), R"({"id_variante":"v","id_producto":"p","nombre_variante":"XL","precio":10.0,)"
                              R"("stock":0,"sku":null,"tipo_vehiculo":null})");
}

TEST(GrupoPersonalizacionModel, ValoresPorDefectoYEscritura) {
    const GrupoPersonalizacionModel g = GrupoPersonalizacionModel::fromJson(
        {{"id", "g"}, {"id_negocio", "n"}, {"nombre", "Extras"}, {"descripcion", "Elige 2"}});
    EXPECT_EQ(g.minSelecciones, 0);
    EXPECT_EQ(g.maxSelecciones, 1);
    EXPECT_FALSE(g.permitirRepeticion || g.vincularCantidad);
    EXPECT_TRUE(g.activo);
    EXPECT_TRUE(g.opciones.empty());
    // The options are absent from the written group; each option has a row form of its own,
    // checked below.
    EXPECT_EQ(g.toJson().dump(), R"({"id":"g","id_negocio":"n","nombre":"Extras","descripcion":"Elige 2",)"
                                 R"("min_selecciones":0,"max_selecciones":1,"permitir_repeticion":false,)"
                                 R"("vincular_cantidad":false,"activo":true})");

    // The option is built by position, so this line depends on the order of the entity's fields.
    // Its price of 12 is written as 12.0.
    domain::OpcionPersonalizacion opcion{u"o"_s, u"g"_s, u"Queso"_s, 12, false};
    const Json fila = OpcionPersonalizacionModel::fromEntity(opcion).toJson();
    EXPECT_EQ(fila.dump(), R"({"id":"o","id_grupo":"g","nombre":"Queso","precio_adicional":12.0,"disponible":false})");
    EXPECT_EQ(OpcionPersonalizacionModel::fromJson(fila).toJson(), fila);
    EXPECT_EQ(OpcionPersonalizacionModel::fromJson({{"id", "o"}, {"id_grupo", "g"}, {"nombre", "x"}}).precioAdicional,
              0.0);
}

TEST(CategoriaModel, LecturaYEscritura) {
    const CategoriaModel c =
        CategoriaModel::fromJson({{"id_categoria", "c"}, {"id_negocio", "n"}, {"nombre", "Bebidas"}});
    EXPECT_EQ(c.modalidadServicio, u"general"_s);
    EXPECT_EQ(c.tipoProducto, u"fisico"_s);
    EXPECT_TRUE(c.publicadoB2c);
    EXPECT_EQ(c.toJson().size(), 11U);
    // Passing false leaves out the product type and nothing else, hence ten keys instead of
    // eleven.
    const Json sinTipo = c.toJson(false);
    EXPECT_EQ(sinTipo.size(), 10U);
    EXPECT_FALSE(sinTipo.contains("tipo_producto"));
    EXPECT_EQ(CategoriaModel::fromJson(c.toJson()).toJson(), c.toJson());
    // The name has no default: a category row without it is refused.
    EXPECT_THROW(CategoriaModel::fromJson({{"id_categoria", "c"}, {"id_negocio", "n"}}), core::TypeError);
}

} // namespace
} // namespace korvel::data
