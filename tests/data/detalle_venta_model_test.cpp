/*
 * Pins how sale lines are read from JSON, how they are written to the cache and how a draft line
 * becomes a procedure argument. Numbers and options are read tolerantly, while ids, flags and
 * notes of the wrong type throw. The reading tests add the required ids through linea, so each
 * case shows only the keys it is about. Written forms are compared as text, which fixes key order
 * as well as values.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/data/models/ventas/detalle_venta_model.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;

// The ids are set after parsing, so they replace any that the text contains. The text must be a
// JSON object, because keys are assigned on the result.
Json linea(const char* extra) {
    Json row = Json::parse(extra);
    row["id_detalle"] = "d1";
    row["id_venta"] = "v1";
    return row;
}

TEST(DetalleVentaModelTest, QuantityAndAmountsAreTolerant) {
    // Text and numbers follow different rules for cantidad: the number 2.9 is cut to 2, but the
    // text 2.5 is not a whole number and gives 0. A price that cannot be read gives 0 as well. A
    // weight is kept only when it is above zero, so 0, -5 and unreadable text all leave it unset.
    const struct {
        const char* json;
        int cantidad;
        double precio;
        std::optional<double> peso;
    } cases[] = {
        {R"({"cantidad":"3","precio_unitario":"12.5"})", 3, 12.5, std::nullopt},
        {R"({"cantidad":"2.5","precio_unitario":"x"})", 0, 0, std::nullopt},
        {R"({"cantidad":2.9,"precio_unitario":10})", 2, 10, std::nullopt},
        {R"({"cantidad":true,"precio_unitario":[1]})", 0, 0, std::nullopt},
        {R"({"peso_gramos":0})", 0, 0, std::nullopt},
        {R"({"peso_gramos":"250"})", 0, 0, 250.0},
        {R"({"peso_gramos":-5})", 0, 0, std::nullopt},
        {R"({"peso_gramos":"pesado"})", 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto detalle = DetalleVentaModel::fromJson(linea(c.json));
        EXPECT_EQ(detalle.cantidad, c.cantidad) << c.json;
        EXPECT_DOUBLE_EQ(detalle.precioUnitario, c.precio) << c.json;
        EXPECT_EQ(detalle.pesoGramos, c.peso) << c.json;
    }
}

TEST(DetalleVentaModelTest, Options) {
    // An object in place of the list counts as no options and does not throw.
    EXPECT_TRUE(DetalleVentaModel::fromJson(linea(R"({"opciones":{"a":1}})")).opciones.empty());
    const auto mixtas = DetalleVentaModel::fromJson(linea(R"({"opciones":[{"id":"o1"},"texto",{"id":"o2"}]})"));
    // The text between the two objects is dropped, which moves o2 to index 1. The size is asserted
    // first because the next check reads that index.
    ASSERT_EQ(mixtas.opciones.size(), 2u);
    EXPECT_EQ(mixtas.opciones[1]["id"], "o2");
}

TEST(DetalleVentaModelTest, StrictKeys) {
    // One failure per rule: id_detalle is missing, a flag arrives as text, and a note arrives as a
    // number.
    EXPECT_THROW(DetalleVentaModel::fromJson(Json::parse(R"({"id_venta":"v"})")), core::TypeError);
    EXPECT_THROW(DetalleVentaModel::fromJson(linea(R"({"preparado":"true"})")), core::TypeError);
    EXPECT_THROW(DetalleVentaModel::fromJson(linea(R"({"notas_cocina":5})")), core::TypeError);
}

TEST(DetalleVentaModelTest, CacheFormRoundTrip) {
    domain::DetalleVenta detalle{.idDetalle = "d1",
                                 .idVenta = "v1",
                                 .idProducto = QStringLiteral("p"),
                                 .opciones = {Json::parse(R"({"id":"o","precioExtra":5.0})")},
                                 .cantidad = 2,
                                 .precioUnitario = 10,
                                 .subtotal = 20,
                                 .notasCocina = QStringLiteral("sin cebolla"),
                                 .preparado = true,
                                 .subtotalPos = 18.0,
                                 .pesoGramos = 250.0,
                                 .unidadMedida = QStringLiteral("gr")};
    const Json json = DetalleVentaModel::toCacheJson(detalle);
    // The line has a subtotalPos of 18.0, but the cache form has no key for it, so reading it back
    // leaves that field unset. Unset optionals such as id_variante are written as null.
    EXPECT_EQ(json.dump(), R"({"id_detalle":"d1","id_venta":"v1","id_producto":"p","id_variante":null,"cantidad":2,)"
                           R"("precio_unitario":10.0,"subtotal":20.0,"opciones":[{"id":"o","precioExtra":5.0}],)"
                           R"("notas_cocina":"sin cebolla","preparado":true,"pagado":false,"peso_gramos":250.0,)"
                           R"("unidad_medida":"gr"})");
    const auto leido = DetalleVentaModel::fromJson(json);
    EXPECT_EQ(leido.cantidad, 2);
    EXPECT_EQ(leido.notasCocina, detalle.notasCocina);
    EXPECT_EQ(leido.pesoGramos, 250.0);
    EXPECT_EQ(leido.opciones, detalle.opciones);
    EXPECT_EQ(leido.subtotalPos, std::nullopt);
}

TEST(DetalleVentaModelTest, DraftLineArgument) {
    // A draft has no id yet, so id_detalle is written as null. The category, product name and
    // original price are set here to show that they stay out of the argument. The note goes under
    // notas, where the cache form uses notas_cocina.
    const domain::DetalleVentaDraft linea{.idProducto = "p",
                                          .idCategoria = QStringLiteral("c"),
                                          .cantidad = 1,
                                          .precioUnitario = 30,
                                          .subtotal = 30,
                                          .notas = QStringLiteral("bien dorado"),
                                          .nombreProducto = "Taco",
                                          .precioOriginal = 35.0};
    EXPECT_EQ(DetalleVentaModel::draftToJson(linea).dump(),
              R"({"id_detalle":null,"id_producto":"p","id_variante":null,"cantidad":1,"precio_unitario":30.0,)"
              R"("subtotal":30.0,"opciones":[],"notas":"bien dorado","peso_gramos":null,"unidad_medida":null})");
}

} // namespace
} // namespace korvel::data
