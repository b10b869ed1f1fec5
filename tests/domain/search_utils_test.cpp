/*
 * Checks product search from the bottom up: text folding, then word matching over a list of
 * optional fields, then the search of a whole product and its modifiers. The product tests share
 * one fixture whose inactive groups and unavailable option must stay out of the results. Labels
 * tell the user why a product matched, while the options query returns the option objects
 * themselves.
 */
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/services/search_utils.h"

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvel::domain {
using namespace Qt::StringLiterals;
namespace {

using Fields = std::vector<std::optional<QString>>;

// Besides lowering case and removing accents, outer blanks are trimmed and inner runs of blanks,
// tabs or newlines become one space. Text made of blanks alone gives the same result as a null
// string.
TEST(SearchUtilsNormalize, FoldsCaseAccentsAndBlanks) {
    const struct {
        QString input;
        QString expected;
    } cases[] = {
        {u"  Jalapeño   CON   Queso  "_s, u"jalapeno con queso"_s},
        {u"ÁÀÄÂÃÅ éèëê ÍÌÏÎ óòöôõ úùüû Ñ Ç"_s, u"aaaaaa eeee iiii ooooo uuuu n c"_s},
        {u"Tab\tand\nnewline"_s, u"tab and newline"_s},
        {QString(), QString()},
        {u"   "_s, QString()},
        // Only the Spanish set is folded.
        {u"Ýø"_s, u"ýø"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SearchUtils::normalize(c.input), c.expected) << c.input.toStdString();
    }
}

// Words may come in any order and from different fields, and a null or absent field is skipped. A
// plural word also matches its singular: "tacos" finds "taco" by dropping "s", and "limones" finds
// "limon" by dropping "es". The two-letter "es" and "as" are not shortened, or they would match
// nearly any text. A query without words matches everything, even an empty field list.
TEST(SearchUtilsMatches, EveryWordMustOccurSomewhere) {
    const struct {
        QString query;
        Fields fields;
        bool expected;
    } cases[] = {
        {u"Tacos Pastor"_s, {u"Taco al pastor"_s}, true},
        {u"empanadas"_s, {u"Empanadas"_s, u"Empanada de queso"_s}, true},
        {u"empanadas"_s, {u"Empanada de queso"_s}, true},
        {u"pastor taco"_s, {u"Taco"_s, std::nullopt, u"al pastor"_s}, true},
        {u"taco"_s, {u"Tacos"_s}, true},
        {u"tacos"_s, {u"taco"_s}, true},
        {u"limones"_s, {u"limon"_s}, true},
        {u"es"_s, {u"e"_s}, false},
        {u"as"_s, {u"a"_s}, false},
        {u"ses"_s, {u"se"_s}, true}, // too short to drop "es", long enough to drop "s"
        {u"café"_s, {u"CAFE AMERICANO"_s}, true},
        {u"cafe leche"_s, {u"Café americano"_s}, false},
        {u"past"_s, {u"Al pastor"_s}, true},
        {u""_s, {}, true},
        {u"   "_s, {QString(), std::nullopt}, true},
        {u"taco"_s, {QString(), std::nullopt}, false},
        {u"taco"_s, {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SearchUtils::matches(c.query, c.fields), c.expected) << c.query.toStdString();
    }
}

} // namespace
} // namespace korvel::domain

namespace korvel::domain {
using namespace Qt::StringLiterals;
namespace {

// A price of 0 means no extra charge, and options are available unless the caller says otherwise.
domain::OpcionPersonalizacion opcion(const QString& id, const QString& nombre, double precio, bool disponible = true) {
    domain::OpcionPersonalizacion o;
    o.id = id;
    o.nombre = nombre;
    o.precioAdicional = precio;
    o.disponible = disponible;
    return o;
}

// The last argument goes into etiquetaDistintiva, which is the text the "elige" queries find.
domain::GrupoPersonalizacion grupo(const QString& nombre, std::vector<domain::OpcionPersonalizacion> opciones,
                                   bool activo = true, std::optional<QString> descripcion = std::nullopt) {
    domain::GrupoPersonalizacion g;
    g.nombre = nombre;
    g.etiquetaDistintiva = std::move(descripcion);
    g.activo = activo;
    g.opciones = std::move(opciones);
    return g;
}

// GoogleTest builds a new fixture for each test, so a test may change the product without
// affecting the next one.
class ProductSearch : public ::testing::Test {
protected:
    ProductSearch() {
        taco.nombre = u"Taco al pastor"_s;
        taco.sku = u"TP-001"_s;
        taco.descripcion = u"Con piña y cilantro"_s;
        domain::ProductoVariante maiz;
        maiz.nombre = u"Maíz"_s;
        maiz.sku = u"TP-M"_s;
        domain::ProductoVariante harina;
        harina.nombre = u"Harina"_s;
        // The variant is inactive on purpose: its name must still find the product, unlike the
        // options of an inactive group.
        harina.activo = false;
        taco.variantes = {maiz, harina};
        taco.gruposPersonalizacion = {
            grupo(u"Salsas"_s, {opcion(u"s1"_s, u"Salsa verde"_s, 0), opcion(u"s2"_s, u"Salsa roja"_s, 0)}, true,
                  u"Elige tu salsa"_s),
            grupo(u"Extras"_s, {opcion(u"e1"_s, u"Queso extra"_s, 15.5), opcion(u"e2"_s, u"Aguacate"_s, 20, false)}),
            grupo(u"Bebidas"_s, {opcion(u"b1"_s, u"Horchata"_s, 25)}, false),
            grupo(u"Tortillas hechas a mano"_s, {opcion(u"t1"_s, u"Doble tortilla"_s, 5)}),
            // The same option held by a second group.
            grupo(u"Promos"_s, {opcion(u"e1"_s, u"Queso extra"_s, 15.5)}),
        };
    }

    domain::Producto taco;
};

// "pina" finds the description, "maiz" and "tp-m" a variant, and "elige" the text of a group.
// "aguacate" fails because that option is unavailable, and "horchata" and "bebidas" fail because
// their group is inactive. "taco sushi" fails since one word has no match anywhere.
TEST_F(ProductSearch, LooksIntoEveryFieldOfTheProduct) {
    const struct {
        QString query;
        bool expected;
    } cases[] = {
        {u"tacos pastor"_s, true}, {u"tp-001"_s, true},   {u"pina"_s, true},   {u"antojitos"_s, true},
        {u"maiz"_s, true},         {u"tp-m"_s, true},     {u"harina"_s, true}, // inactive variants count
        {u"verde"_s, true},        {u"elige"_s, true},    {u"quesos"_s, true}, {u"aguacate"_s, false},
        {u"horchata"_s, false},    {u"bebidas"_s, false}, {u"   "_s, true},    {u"taco sushi"_s, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SearchUtils::matchProduct(taco, c.query, u"Antojitos"_s), c.expected) << c.query.toStdString();
    }
    // The category name is not read from the product: without the third argument the same query
    // finds nothing.
    EXPECT_FALSE(SearchUtils::matchProduct(taco, u"antojitos"_s));
}

TEST_F(ProductSearch, ExplainsModifierMatches) {
    // "Queso extra" sits in two groups but gives one label. A whole price prints without decimals,
    // as in "+$5", 15.5 prints as "+$15.50", and a free option has no suffix.
    EXPECT_EQ(SearchUtils::matchingModifiersLabels(taco, u"queso"_s), QStringList{u"Queso extra (+$15.50)"_s});
    EXPECT_EQ(SearchUtils::matchingModifiersLabels(taco, u"salsa"_s), (QStringList{u"Salsa verde"_s, u"Salsa roja"_s}));
    // No option matched: the group's name (through its name or its description).
    EXPECT_EQ(SearchUtils::matchingModifiersLabels(taco, u"elige"_s), QStringList{u"Salsas"_s});
    // The whole query fails but a word of 3 or more characters names the option.
    EXPECT_EQ(SearchUtils::matchingModifiersLabels(taco, u"pastor doble"_s), QStringList{u"Doble tortilla (+$5)"_s});
    // No modifier holds both words, so each is tried alone: "taco" names none, and "tortillas"
    // reaches "Doble tortilla" through its singular.
    EXPECT_EQ(SearchUtils::matchingModifiersLabels(taco, u"taco tortillas"_s), QStringList{u"Doble tortilla (+$5)"_s});
    // Both words are long enough for the single-word attempt, yet it must not bring back
    // unavailable options or inactive groups.
    EXPECT_TRUE(SearchUtils::matchingModifiersLabels(taco, u"aguacate horchata"_s).isEmpty());
    EXPECT_TRUE(SearchUtils::matchingModifiersLabels(taco, u"xy"_s).isEmpty());
    EXPECT_TRUE(SearchUtils::matchingModifiersLabels(taco, u"  "_s).isEmpty());
}

TEST_F(ProductSearch, ReturnsEachMatchingOptionOnce) {
    const auto porQueso = SearchUtils::matchingModifierOptions(taco, u"queso"_s);
    // The assertion has to stop the test here, because front() on an empty vector is undefined
    // behaviour.
    ASSERT_EQ(porQueso.size(), 1U);
    EXPECT_EQ(porQueso.front().id, u"e1"_s);
    // The plural query reaches both "Salsa" options through its singular, and they keep the order
    // they have in the group.
    const auto porSalsa = SearchUtils::matchingModifierOptions(taco, u"salsas"_s);
    ASSERT_EQ(porSalsa.size(), 2U);
    EXPECT_EQ(porSalsa[1].id, u"s2"_s);
    // Groups are never returned themselves.
    EXPECT_TRUE(SearchUtils::matchingModifierOptions(taco, u"elige"_s).empty());
    EXPECT_TRUE(SearchUtils::matchingModifierOptions(taco, u"horchata"_s).empty());
}

} // namespace
} // namespace korvel::domain
