/*
 * Exercises the field tables that map a struct to a JSON object and back. One tuple per struct
 * drives both directions: writeFields walks it to build the object, and readFields walks it to
 * fill a new struct. Parte stands for a nested element with its own fromJson and toJson, and
 * Registro holds a list of them beside one field of each plain kind. Reading is lenient, so the
 * tests look at what a field falls back to instead of expecting exceptions.
 */
#include "app/core/json/json_fields.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvel::core::json {
namespace {

struct Parte {
    std::optional<QString> nombre;
    static Parte fromJson(const Json& object);
    Json toJson() const;
};

struct Registro {
    QString id;
    bool activo = false;
    std::int64_t orden = 0;
    std::optional<double> precio;
    std::optional<std::int64_t> stock;
    std::optional<bool> visible;
    std::optional<std::vector<Parte>> partes;
};

const auto kCamposParte = std::tuple{KORVEL_JSON_FIELD(Parte, nombre)};
// The order of this tuple is the order of the keys in the written text, which the first test
// compares as a whole. The third argument given for orden is the value it takes when the key is
// missing or holds no integer; it differs from the member's own default of 0, so a test can see
// which of the two was applied.
const auto kCampos = std::tuple{KORVEL_JSON_FIELD(Registro, id),
                                KORVEL_JSON_FIELD(Registro, activo),
                                field("orden", &Registro::orden, std::numeric_limits<std::int64_t>::min()),
                                KORVEL_JSON_FIELD(Registro, precio),
                                KORVEL_JSON_FIELD(Registro, stock),
                                KORVEL_JSON_FIELD(Registro, visible),
                                KORVEL_JSON_FIELD(Registro, partes)};

Parte Parte::fromJson(const Json& object) {
    return readFields(object, kCamposParte);
}

Json Parte::toJson() const {
    return writeFields(*this, kCamposParte);
}

TEST(JsonFieldsTest, WritesEveryFieldInOrderAndReadsItBack) {
    // The second Parte has no nombre: it is written as an explicit null and reads back as empty,
    // and the element itself is kept.
    Registro r{QStringLiteral("p1"), true, 3, 10.50, 7, false, std::vector<Parte>{{QStringLiteral("a")}, {}}};
    const Json escrito = writeFields(r, kCampos);
    EXPECT_EQ(escrito.dump(), R"({"id":"p1","activo":true,"orden":3,"precio":10.5,"stock":7,"visible":false,)"
                              R"("partes":[{"nombre":"a"},{"nombre":null}]})");
    const Registro leido = readFields(escrito, kCampos);
    EXPECT_EQ(leido.id, QStringLiteral("p1"));
    EXPECT_TRUE(leido.activo);
    EXPECT_EQ(leido.orden, 3);
    EXPECT_EQ(leido.precio, 10.50);
    EXPECT_EQ(leido.stock, 7);
    EXPECT_EQ(leido.visible, false);
    ASSERT_TRUE(leido.partes);
    ASSERT_EQ(leido.partes->size(), 2U);
    EXPECT_EQ((*leido.partes)[0].nombre, QStringLiteral("a"));
    EXPECT_FALSE((*leido.partes)[1].nombre);

    r.precio = std::numeric_limits<double>::quiet_NaN();
    r.partes.reset();
    EXPECT_TRUE(writeFields(r, kCampos)["precio"].is_null()) << "a value that is not finite is stored as absent";
    EXPECT_TRUE(writeFields(r, kCampos)["partes"].is_null());
}

// A value of another type never throws and never leaks through: it reads as absent.
TEST(JsonFieldsTest, OtherTypesMissingAndNullReadAsAbsent) {
    // The third row holds near misses: the text "true" for a bool, 2.5 and 7.0 for integers, a
    // price inside quotes, 1 for a bool and a map where a list belongs. The last two rows are not
    // objects at all, and every field still takes its fallback.
    const std::vector<const char*> filas{
        R"({})",
        R"({"id":null,"activo":null,"orden":null,"precio":null,"stock":null,"visible":null,"partes":null})",
        R"({"id":12,"activo":"true","orden":2.5,"precio":"10.50","stock":7.0,"visible":1,"partes":{"nombre":"a"}})",
        R"([1,2])",
        R"("texto")",
    };
    for (const char* texto : filas) {
        const Registro r = readFields(Json::parse(texto), kCampos);
        EXPECT_TRUE(r.id.isEmpty()) << texto;
        EXPECT_FALSE(r.activo) << texto;
        EXPECT_EQ(r.orden, std::numeric_limits<std::int64_t>::min()) << texto;
        EXPECT_FALSE(r.precio) << texto;
        EXPECT_FALSE(r.stock) << texto;
        EXPECT_FALSE(r.visible) << texto;
        EXPECT_FALSE(r.partes) << texto;
    }
    const Registro centavos = readFields(Json::parse(R"({"precio":0.01,"stock":2})"), kCampos);
    EXPECT_EQ(centavos.precio, 0.01);
    // Widening goes one way: the integer 12 is accepted for a double, while 7.0 above was refused
    // for an integer.
    const Registro entero = readFields(Json::parse(R"({"precio":12})"), kCampos);
    EXPECT_EQ(entero.precio, 12.0) << "an integer is a price too";

    // Of the five elements, the first and the last are maps. The empty one counts too and gives a
    // Parte without a nombre.
    const Registro partes = readFields(Json::parse(R"({"partes":[{"nombre":"a"},3,null,"b",{}]})"), kCampos);
    ASSERT_TRUE(partes.partes);
    ASSERT_EQ(partes.partes->size(), 2U) << "elements that are not maps are passed over";
    EXPECT_EQ((*partes.partes)[0].nombre, QStringLiteral("a"));
}

} // namespace
} // namespace korvel::core::json
