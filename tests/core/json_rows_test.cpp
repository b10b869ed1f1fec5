#include "app/core/json/json_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel::core::json {
namespace {

std::vector<Json> filasDe(const std::string& texto, long long* cuantas = nullptr) {
    std::vector<Json> filas;
    const long long n = forEachRow(texto, [&](Json&& fila) { filas.push_back(std::move(fila)); });
    if (cuantas != nullptr) {
        *cuantas = n;
    }
    return filas;
}

// Each row read alone is the row the document reader gives: key order, integer or real, nested maps and lists,
// escapes, unsigned and negative integers, nulls and scalars as rows, a duplicated key kept as the document keeps
// it.
TEST(JsonRowsTest, EveryRowIsTheRowTheDocumentReaderGives) {
    const std::string casos[] = {
        R"([])",
        R"(  [ ]  )",
        R"([{"z":1,"a":2.0,"m":"10.50"}])",
        R"([{"monto":0.01,"id":"t1","extra":{"b":[1,2,{"c":null}],"a":true}},{"monto":10,"id":"t2"}])",
        R"([{"texto":"Café \"doble\" \u00f1 \n","vacio":{},"lista":[]},[1,[2,[3]]],null,7,"suelto",false])",
        R"([{"grande":18446744073709551615,"negativo":-9223372036854775808,"e":1.5e-7}])",
        R"([{"k":1,"k":2}])",
    };
    for (const std::string& texto : casos) {
        long long n = 0;
        const std::vector<Json> filas = filasDe(texto, &n);
        const Json documento = Json::parse(texto);
        ASSERT_EQ(n, static_cast<long long>(documento.size())) << texto;
        ASSERT_EQ(filas.size(), documento.size()) << texto;
        for (std::size_t i = 0; i < filas.size(); ++i) {
            EXPECT_EQ(filas[i].dump(), documento[i].dump()) << texto;
            EXPECT_EQ(filas[i].type(), documento[i].type()) << texto;
        }
    }
}

TEST(JsonRowsTest, WhatIsNotAListIsLeftToTheDocumentReader) {
    for (const std::string texto : {"", "   ", "{\"a\":[1]}", "null", "12", "\"[1]\""}) {
        long long n = 0;
        EXPECT_TRUE(filasDe(texto, &n).empty()) << texto;
        EXPECT_EQ(n, -1) << texto;
    }
}

// A broken answer fails as the document reader fails it; the rows read before the fault were handed over.
TEST(JsonRowsTest, ABrokenListFailsAsTheDocumentReaderFailsIt) {
    for (const std::string texto :
         {R"([{"a":1},{"b":)", R"([{"a":1}] x)", R"([{"a":1},])", R"([{"a":1}{"b":2}])", R"([{"a":01}])"}) {
        std::vector<Json> filas;
        EXPECT_THROW(forEachRow(texto, [&](Json&& fila) { filas.push_back(std::move(fila)); }), Json::parse_error)
            << texto;
        EXPECT_LE(filas.size(), 1u) << texto;
    }
}

} // namespace
} // namespace korvel::core::json
