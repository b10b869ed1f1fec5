/*
 * Holds FlatRows, a reader for a list of objects whose values are all plain, to the results of
 * Json::parse. Texts it accepts go through igualQueElDocumento, which compares them value by value
 * with the parsed document. For everything else read must return an empty optional, whether the
 * text is broken or is valid JSON of a richer shape.
 */
#include "app/core/json/json_flat_rows.h"
#include "app/core/json/json_write.h"

#include <gtest/gtest.h>

#include <string>

namespace korvel::core::json {
namespace {

// Every value of every row is what the document reader gives for it: its kind, its text, its number.
void igualQueElDocumento(const std::string& texto) {
    // Many texts go through these same checks, so the trace adds the text at hand to any failure.
    SCOPED_TRACE(texto);
    const std::optional<FlatRows> filas = FlatRows::read(texto);
    // A failed ASSERT leaves just this helper, before the empty optional is dereferenced; the
    // caller goes on with its next text.
    ASSERT_TRUE(filas.has_value());
    const Json documento = Json::parse(texto);
    ASSERT_EQ(filas->size(), documento.size());
    for (std::size_t i = 0; i < documento.size(); ++i) {
        for (const auto& [clave, valor] : documento[i].items()) {
            const FlatValue* leido = filas->find(i, clave);
            ASSERT_NE(leido, nullptr) << clave;
            if (valor.is_string()) {
                EXPECT_EQ(leido->kind, FlatValue::Kind::text);
                EXPECT_EQ(leido->text, valor.get<std::string>());
            } else if (valor.is_number()) {
                EXPECT_EQ(leido->kind, FlatValue::Kind::number);
                EXPECT_EQ(leido->number, valor.get<double>()) << leido->text;
                // The flag follows how the number is written, not its value: 1E+2 equals 100 but
                // is a real, so whole is false.
                EXPECT_EQ(leido->whole, valor.is_number_integer()) << leido->text;
            } else if (valor.is_boolean()) {
                EXPECT_EQ(leido->kind, FlatValue::Kind::boolean);
                // A boolean carries its value as the word in text.
                EXPECT_EQ(leido->text, valor.get<bool>() ? "true" : "false");
            } else {
                EXPECT_EQ(leido->kind, FlatValue::Kind::null);
            }
        }
        // A key the row lacks gives a null pointer, whereas a key holding null gives a value of
        // kind null.
        EXPECT_EQ(filas->find(i, "no_esta"), nullptr);
    }
}

TEST(JsonFlatRowsTest, APageOfPlainRowsReadsAsTheDocumentReaderReadsIt) {
    const std::string casos[] = {
        "[]",
        " \n[ {} ]\t",
        R"([{"id_corte":"c-1","fondo_inicial":500,"total_efectivo":10.50,"total_tarjeta":0.01,)"
        R"("efectivo_contado":null,"fecha_apertura":"2026-12-26T04:40:58.123456+00:00","es_superadmin":false,)"
        R"("nombre_usuario":"Doña Lupe 👩‍🍳"}, {"id_corte":"c-2","diferencia":-0.5,"es_superadmin":true}])",
        R"([{"cero":0,"menos_cero":-0,"grande":18446744073709551615,"negativo":-9223372036854775808,)"
        R"("exponente":1E+2,"pequeno":-12.5e-3,"vacio":""}])",
        // A repeated key: its last value, as the document keeps it.
        R"([{"monto":1.25,"monto":2.75}])",
    };
    for (const std::string& caso : casos) {
        igualQueElDocumento(caso);
    }
}

// Nested maps, nested lists and escaped texts or keys are valid JSON but not flat enough. The
// others break the grammar, as 01 and the trailing comma do, hold a raw tab or a byte that is not
// UTF-8, or exceed a double, as 1e999 does.
TEST(JsonFlatRowsTest, AnythingElseIsLeftToTheDocumentReader) {
    const std::string casos[] = {
        "",
        "{}",
        R"("texto")",
        "[1]",
        "[[]]",
        R"([{"perfil":{"nombre":"Ana"}}])",
        R"([{"roles":["mesero"]}])",
        R"([{"nota":"dijo \"hola\""}])",
        R"([{"a\nb":1}])",
        R"([{"a":1}] x)",
        R"([{"a":01}])",
        R"([{"a":1,}])",
        R"([{"a":1} {"b":2}])",
        "[{\"a\":\"\xff\"}]",
        "[{\"a\":\"tab\tdentro\"}]",
        R"([{"a":1e999}])",
        R"([{"a":tru}])",
        R"([{"a":1})",
        "[",
    };
    for (const std::string& caso : casos) {
        EXPECT_FALSE(FlatRows::read(caso).has_value()) << caso;
    }
}

} // namespace
} // namespace korvel::core::json
