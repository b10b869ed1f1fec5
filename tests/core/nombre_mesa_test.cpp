/*
 * Checks how a stored table name becomes the one shown, first from the name alone and then with
 * the table id as fallback.
 */
#include "app/core/utils/nombre_mesa.h"

#include <gtest/gtest.h>

namespace {

using korvel::core::nombreMesa;

// Only the whole word counts, in any case: "mesa-2" stays as it is, while "Mesanine" still gets
// the word in front.
TEST(NombreMesa, PutsTheWordBeforeANameThatLacksItAndNeverTwice) {
    const struct {
        const char* guardado;
        const char* mostrado;
    } casos[] = {
        {"1", "Mesa 1"},
        {"Mesa 1", "Mesa 1"},
        {"  Mesa 1 ", "Mesa 1"},
        {"MESA 4", "MESA 4"},
        {"mesa-2", "mesa-2"},
        {"Mesa", "Mesa"},
        {"Terraza", "Mesa Terraza"},
        {"Mesanine", "Mesa Mesanine"},
        {"Mesón 3", "Mesa Mesón 3"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(nombreMesa(QString::fromUtf8(c.guardado)), QString::fromUtf8(c.mostrado)) << c.guardado;
    }
}

// A blank name falls back to the id just as a missing one does; with neither, the result is empty.
TEST(NombreMesa, AnOrderWithoutATableNameIsNamedByItsTableId) {
    EXPECT_EQ(nombreMesa(QStringLiteral("Mesa 1"), QStringLiteral("m1")), "Mesa 1");
    EXPECT_EQ(nombreMesa(QStringLiteral(" "), QStringLiteral("7")), "Mesa 7");
    EXPECT_EQ(nombreMesa(std::nullopt, QStringLiteral("7")), "Mesa 7");
    EXPECT_EQ(nombreMesa(std::nullopt, QStringLiteral("mesa-7")), "Mesa mesa-7") << "an id is no name";
    EXPECT_EQ(nombreMesa(std::nullopt, std::nullopt), "");
}

} // namespace
