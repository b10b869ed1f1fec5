#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_fast_parse.h"
#include "app/core/json/json_write.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace korvel::core::json {
namespace {

// Same values of the same kinds (an unsigned, a signed integer and a real print alike), in the same key order.
bool igual(const Json& a, const Json& b) {
    if (a.type() != b.type()) {
        return false;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) {
            return false;
        }
        auto j = b.begin();
        for (auto i = a.begin(); i != a.end(); ++i, ++j) {
            if (i.key() != j.key() || !igual(i.value(), j.value())) {
                return false;
            }
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!igual(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    return a.dump() == b.dump();
}

// What the program reads every day is read here as the general reader reads it: rows of a page with centavos,
// timestamps, nulls, accents and plain escapes, nested maps and lists, integers of every range, reals.
TEST(JsonFastParseTest, TheCommonFormReadsAsTheGeneralReaderReadsIt) {
    const std::string casos[] = {
        R"([])",
        R"({})",
        " \n\t[ ]\r\n ",
        R"([{"id_corte":"c-1","fondo_inicial":500,"total_efectivo":10.50,"total_tarjeta":0.01,"efectivo_contado":null,)"
        R"("fecha_apertura":"2026-12-26T04:40:58.123456+00:00","es_superadmin":false,"nombre_usuario":"Doña Lupe"}])",
        R"({"z":1,"a":2.0,"m":"10.50","lista":[1,[2,[3,{}]],[]],"mapa":{"b":{"c":[null,true,false]}}})",
        R"("suelto")",
        "7",
        "-0",
        "0.0",
        "-12.5e-3",
        "1E+2",
        R"([18446744073709551615,-9223372036854775808,9223372036854775807,0,-1])",
        R"(["\"comillas\" \\ \/ \b\f\n\r\t","€ 𝄞 ñ","日本"])",
        R"({"":""})",
        "null",
        "true",
    };
    for (const std::string& texto : casos) {
        const auto comun = parseCommonForm(texto);
        ASSERT_TRUE(comun.has_value()) << texto;
        EXPECT_TRUE(igual(*comun, Json::parse(texto))) << texto << "\n" << comun->dump();
    }
}

// What the common form leaves out goes to the general reader, which reads it or refuses it as before.
TEST(JsonFastParseTest, AnythingElseIsLeftToTheGeneralReader) {
    const std::string casos[] = {
        R"(["\u00f1"])",        // \u escape
        R"({"k":1,"k":2})",     // repeated key
        "18446744073709551616", // beyond 64 bits
        "-9223372036854775809",
        "1e400", // beyond a double
        std::string(600, '[') + std::string(600, ']'),
        "",
        "   ",
        "[1,]",
        "{\"a\":1,}",
        "01",
        "1.",
        ".5",
        "+1",
        "[1 2]",
        "{\"a\" 1}",
        "nul",
        "[\"sin cerrar",
        "\"a\tb\"",         // a raw tab inside a text
        "\"\xC3\"",         // a cut UTF-8 sequence
        "\"\xED\xA0\x80\"", // a surrogate written as UTF-8
        "\"\xC0\xAF\"",     // an overlong form
        "[1] x",
        "\xEF\xBB\xBF[1]", // a byte-order mark
    };
    for (const std::string& texto : casos) {
        EXPECT_FALSE(parseCommonForm(texto).has_value()) << texto;
        // The program's reader gives what the general reader gives, or refuses it the same way.
        Json general;
        enum {
            legible,
            ilegible,
            fueraDeRango
        } como = legible;
        try {
            general = Json::parse(texto);
        } catch (const Json::parse_error&) {
            como = ilegible;
        } catch (const Json::out_of_range&) {
            como = fueraDeRango;
        }
        if (como == legible) {
            EXPECT_TRUE(igual(parse(texto), general)) << texto;
        } else if (como == ilegible) {
            EXPECT_THROW(parse(texto), FormatError) << texto;
        } else {
            EXPECT_THROW(parse(texto), Json::out_of_range) << texto;
        }
    }
}

// Random documents written by the writer read back the same through both readers.
TEST(JsonFastParseTest, RandomDocumentsReadBackAsTheGeneralReaderReadsThem) {
    std::mt19937_64 azar(20261230);
    const std::string letras[] = {"a", "ñ", "Café", "\"", "\\", "\n", "x y", "€", "", "id_negocio"};
    const auto palabra = [&] {
        std::string texto = letras[azar() % std::size(letras)];
        texto.append(letras[azar() % std::size(letras)]);
        texto.append(std::to_string(azar() % 100));
        return texto;
    };
    std::function<Json(int)> generar = [&](int hondo) -> Json {
        switch (azar() % (hondo > 4 ? 6 : 8)) {
        case 0:
            return nullptr;
        case 1:
            return azar() % 2 == 0;
        case 2:
            return static_cast<std::uint64_t>(azar());
        case 3:
            return -static_cast<std::int64_t>(azar() >> 2);
        case 4:
            return static_cast<double>(static_cast<std::int64_t>(azar() % 2000001) - 1000000) / 100.0;
        case 5:
            return palabra();
        case 6: {
            Json lista = Json::array();
            for (int i = static_cast<int>(azar() % 5); i > 0; --i) {
                lista.push_back(generar(hondo + 1));
            }
            return lista;
        }
        default: {
            Json mapa = Json::object();
            for (int i = static_cast<int>(azar() % 6); i > 0; --i) {
                mapa[palabra()] = generar(hondo + 1);
            }
            return mapa;
        }
        }
    };
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        const std::string texto = generar(0).dump(vuelta % 3 == 0 ? 2 : -1);
        const Json general = Json::parse(texto);
        const auto comun = parseCommonForm(texto);
        if (texto.find("\\u") != std::string::npos) {
            continue; // the writer escapes control characters as \u: the general reader's
        }
        ASSERT_TRUE(comun.has_value()) << texto;
        EXPECT_TRUE(igual(*comun, general)) << texto;
    }
}

} // namespace
} // namespace korvel::core::json
