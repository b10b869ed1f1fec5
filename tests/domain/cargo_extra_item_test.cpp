/*
 * Pins how an extra charge moves between JSON and memory, and how a set of charges becomes money
 * and text. Reading goes through fromJson or through parseList, which drops lines without value
 * and fills in missing ids. The static helpers then work on the whole vector, with the percentage
 * base passed in by the caller.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/domain/entities/ventas/cargo_extra_item.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvel::domain {
namespace {

using core::json::Json;

TEST(CargoExtraItemTest, JsonFormKeepsKeyOrderAndReals) {
    const CargoExtraItem item{.id = "a", .concepto = "Servicio", .monto = 10, .porcentaje = 0};
    EXPECT_EQ(item.toJson().dump(), R"({"id":"a","concepto":"Servicio","monto":10.0,"porcentaje":0.0})");
    EXPECT_EQ(CargoExtraItem::fromJson(item.toJson()), item);
}

TEST(CargoExtraItemTest, FromJsonIsStrictAboutTypes) {
    const CargoExtraItem empty = CargoExtraItem::fromJson(Json::parse(R"({"id":null})"));
    EXPECT_EQ(empty, (CargoExtraItem{"", "", 0, 0}));
    EXPECT_EQ(CargoExtraItem::fromJson(Json::parse(R"({"monto":20})")).monto, 20.0);
    // A null id and absent keys fall back to defaults, but a value of another type throws, and
    // parseList lets that error out instead of skipping the item.
    for (const char* bad : {R"({"monto":"20"})", R"({"concepto":5})", R"({"id":1})", R"({"porcentaje":true})"}) {
        EXPECT_THROW(CargoExtraItem::fromJson(Json::parse(bad)), core::TypeError) << bad;
        EXPECT_THROW(CargoExtraItem::parseList(Json::array({Json::parse(bad)})), core::TypeError) << bad;
    }
}

TEST(CargoExtraItemTest, ParseListSkipsAndNumbers) {
    for (const char* notAList : {R"({"a":1})", "12", "null"}) {
        EXPECT_TRUE(CargoExtraItem::parseList(Json::parse(notAList)).empty()) << notAList;
    }
    // The text entry and the two lines with neither amount nor percentage above zero are dropped;
    // a charge without an id gets a generated one.
    const auto items = CargoExtraItem::parseList(Json::parse(R"([
        "texto",
        {"concepto":"Envase","monto":20},
        {"monto":0,"porcentaje":0},
        {"monto":-5,"porcentaje":-1},
        {"id":"x","monto":0,"porcentaje":10}
    ])"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], (CargoExtraItem{"ce_1", "Envase", 20, 0}));
    EXPECT_EQ(items[1], (CargoExtraItem{"x", "", 0, 10}));
}

TEST(CargoExtraItemTest, Amounts) {
    const std::vector<CargoExtraItem> lines{{"a", "Servicio", 0, 10}, {"b", "Envase", 25, 0}};
    // Ten percent of 200 is 20, plus the fixed 25 gives 45.
    EXPECT_DOUBLE_EQ(CargoExtraItem::sumarImportes(lines, 200), 45.0);
    EXPECT_DOUBLE_EQ(CargoExtraItem::sumarImportes({}, 200), 0.0);
    EXPECT_DOUBLE_EQ(lines[0].calcularImporte(200), 20.0);
    // A percentage above zero replaces the fixed amount: 5 percent of 100 is 5, and the 30 is not
    // added.
    EXPECT_DOUBLE_EQ((CargoExtraItem{"c", "", 30, 5}).calcularImporte(100), 5.0);

    EXPECT_EQ(CargoExtraItem::concatenarConceptos({{"a", "  Servicio ", 1, 0}, {"b", "", 1, 0}, {"c", "Envase", 1, 0}}),
              "Servicio + Envase");
    EXPECT_EQ(CargoExtraItem::concatenarConceptos({{"a", "  ", 1, 0}}), std::nullopt);

    // Only a lone charge reports its percentage; two charges give 0 even when both say 10.
    EXPECT_DOUBLE_EQ(CargoExtraItem::porcentajeUnicoOResumen({{"a", "", 0, 10}}), 10.0);
    EXPECT_DOUBLE_EQ(CargoExtraItem::porcentajeUnicoOResumen({{"a", "", 0, 10}, {"b", "", 0, 10}}), 0.0);
    EXPECT_DOUBLE_EQ(CargoExtraItem::porcentajeUnicoOResumen({{"a", "", 30, 0}}), 0.0);
}

TEST(CargoExtraItemTest, Equality) {
    const CargoExtraItem a{"a", "X", 1, 0};
    CargoExtraItem b = a;
    b.id = "b";
    EXPECT_NE(a, b);
    // Equality compares the doubles, so an item holding NaN differs even from itself.
    const CargoExtraItem nan{"n", "", std::numeric_limits<double>::quiet_NaN(), 0};
    EXPECT_NE(nan, nan);
}

} // namespace
} // namespace korvel::domain
