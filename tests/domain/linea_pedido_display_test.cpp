/*
 * Checks how an order line and its JSON options become the texts for screen and print. Options are
 * grouped by name with their prices added up, while a package entry is taken out of the options
 * and sets the pieces, the extra pieces and the package name. Entries come in two forms, one with
 * separate fields and a legacy one whose bracketed tag has to be parsed. The label methods then
 * build on those values, and the last test writes an entry with buildPaqueteOpcionMap and reads it
 * back with fromOpcionesMap.
 */
#include "app/core/json/json_write.h"
#include "app/domain/entities/catalogo/producto_paquete.h"
#include "app/domain/services/paquete_display_helper.h"

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::domain {
using namespace Qt::StringLiterals;
namespace json = core::json;
namespace {

using core::LineaPedidoDisplay;
using core::OpcionAgrupadaDisplay;
using core::json::Json;

// The default price makes the group totals easy to follow: two of the same option come to 20.
Json opcion(const char* nombre, Json precio = 10.0) {
    return Json{{"id", "o"}, {"nombre", nombre}, {"precioExtra", std::move(precio)}};
}

Json paqueteNuevo(int piezas, std::optional<int> extra) {
    Json entrada{{"id", "paquete_p1"},
                 {"id_paquete", "p1"},
                 {"nombre", "[Docena]"},
                 {"paquete_nombre", "Docena"},
                 {"paquete_cantidad", piezas}};
    // Without a value the key is left out completely, which makes the reader work out the extra
    // from the quantity. That differs from a stored 0, which is taken as it is.
    if (extra) {
        entrada["piezas_extra"] = *extra;
    }
    entrada["precioExtra"] = 0.0;
    entrada["esPaquete"] = true;
    return entrada;
}

TEST(LineaPedidoDisplay, GroupsOptionsByName) {
    // Covers the accepted spellings of the price and link keys. The two Papas add the text "12.5"
    // and the number 5 to 17.5, and the group is linked though just its first entry says so. A
    // price that is no number counts as 0. Entries without a name, with an empty one or that are
    // no map are dropped.
    const LineaPedidoDisplay linea = PaqueteDisplayHelper::fromOpcionesMap(
        2, u"  Hamburguesa "_s, u" Doble "_s,
        {opcion("Queso"), opcion("Tocino"), opcion("Queso"),
         Json{{"nombre", "Papas"}, {"precio_adicional", "12.5"}, {"vincular_cantidad", true}},
         Json{{"nombre", "Refresco"}, {"precio_adicional", "gratis"}, {"vincularCantidad", true}},
         Json{{"nombre", "Papas"}, {"precioExtra", 5}}, Json{{"nombre", ""}}, Json{{"precioExtra", 3}},
         Json("no es un mapa")});

    EXPECT_EQ(linea.titulo, u"Hamburguesa (Doble)"_s);
    EXPECT_FALSE(linea.esPaquete);
    EXPECT_EQ(linea.piezasExtra, 0);
    EXPECT_EQ(linea.opcionesNormales,
              (std::vector<OpcionAgrupadaDisplay>{{u"Queso"_s, 2, 20.0, false}, {u"Tocino"_s, 1, 10.0, false}}));
    EXPECT_EQ(linea.opcionesVinculadas,
              (std::vector<OpcionAgrupadaDisplay>{{u"Papas"_s, 2, 17.5, true}, {u"Refresco"_s, 1, 0.0, true}}));
    // Linked options come before normal ones, each in order of first appearance, although Queso
    // was given first.
    EXPECT_EQ(linea.todasLasOpciones().front().nombre, u"Papas"_s);
    EXPECT_EQ(linea.todasLasOpciones().back().nombre, u"Tocino"_s);
}

TEST(OpcionAgrupadaDisplay, Labels) {
    // The count is shown from two units up, or even for one when the option is linked. The price
    // is the total of the group, not of one unit, and a zero price adds nothing to the label.
    const struct {
        OpcionAgrupadaDisplay opcion;
        QString plain;
        QString withPrice;
    } cases[] = {
        {{u"Queso"_s, 2, 20.0, false}, u"2x Queso"_s, u"2x Queso (+$20.00)"_s},
        {{u"Tocino"_s, 1, 10.0, false}, u"Tocino"_s, u"Tocino (+$10.00)"_s},
        {{u"Papas"_s, 1, 12.5, true}, u"1x Papas"_s, u"1x Papas (+$12.50)"_s},
        {{u"Salsa"_s, 3, 0.0, false}, u"3x Salsa"_s, u"3x Salsa"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.opcion.formatLabel(), c.plain);
        EXPECT_EQ(c.opcion.formatLabel(true), c.withPrice);
    }
    EXPECT_EQ((OpcionAgrupadaDisplay{u"Queso"_s, 2, 20.0, false}).formatLabel(false, u"×"_s), u"2× Queso"_s);
}

// A removal is told by its first whole word, "sin" or "no", whatever the case or outer blanks.
// Sincronizada and Nopales just begin with the same letters and remain additions.
TEST(OpcionAgrupadaDisplay, TellsRemovalsFromAdditions) {
    for (const QString& name : {u"Sin cebolla"_s, u"  SIN  "_s, u"No picante"_s, u"sin"_s}) {
        EXPECT_TRUE((OpcionAgrupadaDisplay{name, 1, 0, false}).esExcepcion()) << name.toStdString();
    }
    for (const QString& name : {u"Sincronizada"_s, u"Nopales"_s, u"Extra queso"_s, u""_s}) {
        EXPECT_FALSE((OpcionAgrupadaDisplay{name, 1, 0, false}).esExcepcion()) << name.toStdString();
    }
}

TEST(LineaPedidoDisplay, ReadsPackageEntries) {
    // When the extra is not stored it is the quantity less the package: 15 - 12 = 3, and 10 - 12
    // stops at 0. A legacy tag works the other way, 14 - 2 = 12 pieces, and never gives fewer than
    // 1, as quantities 1 and 0 show. A stored package of zero pieces counts as missing, so the
    // quantity 6 is used. The real 12.9 is cut to 12.
    const struct {
        const char* caso;
        int cantidad;
        Json entrada;
        std::optional<int> piezas;
        int extra;
        QString nombre;
    } cases[] = {
        {"new entry with extra", 14, paqueteNuevo(12, 2), 12, 2, u"Docena"_s},
        {"new entry without extra derives it", 15, paqueteNuevo(12, std::nullopt), 12, 3, u"Docena"_s},
        {"new entry, quantity below the package", 10, paqueteNuevo(12, std::nullopt), 12, 0, u"Docena"_s},
        {"legacy tag", 14, Json{{"id", "paquete_p1"}, {"nombre", "[Docena +2 EXTRA]"}}, 12, 2, u"Docena"_s},
        {"legacy tag, pieces at most the quantity", 1, Json{{"esPaquete", true}, {"nombre", "[Docena +2 extra]"}}, 1, 2,
         u"Docena"_s},
        {"legacy tag, quantity 0", 0, Json{{"esPaquete", true}, {"nombre", "[Caja]"}}, 1, 0, u"Caja"_s},
        {"legacy with zero pieces field", 6,
         Json{{"esPaquete", true}, {"nombre", "[Caja]"}, {"paquete_cantidad", 0}, {"paquete_nombre", ""}}, 6, 0,
         u"Caja"_s},
        {"numeric texts and reals", 13,
         Json{{"esPaquete", true}, {"paquete_nombre", "Docena"}, {"paquete_cantidad", 12.9}, {"piezas_extra", "1"}}, 12,
         1, u"Docena"_s},
    };
    for (const auto& c : cases) {
        const LineaPedidoDisplay linea =
            PaqueteDisplayHelper::fromOpcionesMap(c.cantidad, u"Alitas BBQ"_s, std::nullopt, {c.entrada});
        EXPECT_TRUE(linea.esPaquete) << c.caso;
        EXPECT_EQ(linea.paqueteCantidad, c.piezas) << c.caso;
        EXPECT_EQ(linea.piezasExtra, c.extra) << c.caso;
        EXPECT_EQ(linea.paqueteNombre, c.nombre) << c.caso;
        // The package entry itself must not show up among the options of the line.
        EXPECT_TRUE(linea.opcionesNormales.empty()) << c.caso;
    }
}

// Nothing is merged from the earlier entry: the 12 pieces and 2 extra are gone, and Caja takes the
// whole quantity of 14 with no extra.
TEST(LineaPedidoDisplay, TheLastPackageEntryDecides) {
    const LineaPedidoDisplay linea = PaqueteDisplayHelper::fromOpcionesMap(
        14, u"Alitas"_s, std::nullopt, {paqueteNuevo(12, 2), Json{{"id", "paquete_x"}, {"nombre", "[Caja]"}}});
    EXPECT_EQ(linea.paqueteNombre, u"Caja"_s);
    EXPECT_EQ(linea.paqueteCantidad, 14);
    EXPECT_EQ(linea.piezasExtra, 0);
}

TEST(LineaPedidoDisplay, TextsOfAPackageLine) {
    // Fourteen pieces are one package of 12 plus 2, so the badge says 1× and the print title
    // replaces the given 14x with 1x. The extra appears in descripcionCaja and on a print line of
    // its own, but not in the titles.
    const LineaPedidoDisplay linea =
        PaqueteDisplayHelper::fromOpcionesMap(14, u"Alitas BBQ"_s, std::nullopt, {paqueteNuevo(12, 2)});
    EXPECT_EQ(linea.badgeCantidad(), u"1×"_s);
    EXPECT_EQ(linea.descripcionCaja(), u"Docena Alitas BBQ (12 pz +2 extra)"_s);
    EXPECT_EQ(linea.tituloSinCantidad(), u"Docena · Alitas BBQ (12 pz)"_s);
    EXPECT_EQ(linea.etiquetaExtraUi(), u"+ 2 pzas extra"_s);
    EXPECT_EQ(linea.tituloImpresion(u"14x"_s), u"1x Docena Alitas BBQ (12 pz)"_s);
    EXPECT_EQ(linea.lineaExtraImpresion(), u"+ 2x Alitas BBQ (extra)"_s);

    const LineaPedidoDisplay unaExtra =
        PaqueteDisplayHelper::fromOpcionesMap(13, u"Alitas BBQ"_s, std::nullopt, {paqueteNuevo(12, 1)});
    // A single extra piece takes "pz", more than one "pzas".
    EXPECT_EQ(unaExtra.etiquetaExtraUi(), u"+ 1 pz extra"_s);
    EXPECT_EQ(unaExtra.descripcionCaja(), u"Docena Alitas BBQ (12 pz +1 extra)"_s);

    const LineaPedidoDisplay sinExtra =
        PaqueteDisplayHelper::fromOpcionesMap(12, u"Alitas BBQ"_s, std::nullopt, {paqueteNuevo(12, 0)});
    EXPECT_EQ(sinExtra.descripcionCaja(), u"Docena Alitas BBQ (12 pz)"_s);
    // With no extra these are nullopt rather than empty texts, so a caller can tell that there is
    // no line to show.
    EXPECT_EQ(sinExtra.etiquetaExtraUi(), std::nullopt);
    EXPECT_EQ(sinExtra.lineaExtraImpresion(), std::nullopt);
}

// The tag "[]" yields an empty name, and the texts that would start with it fall back to the
// title. The print title then keeps the quantity it was given, while the badge and the extra label
// don't depend on the name.
TEST(LineaPedidoDisplay, PackageWithoutANameShowsTheTitle) {
    const LineaPedidoDisplay linea = PaqueteDisplayHelper::fromOpcionesMap(
        14, u"Alitas"_s, std::nullopt,
        {Json{{"esPaquete", true}, {"nombre", "[]"}, {"paquete_cantidad", 12}, {"piezas_extra", 2}}});
    EXPECT_EQ(linea.paqueteNombre, u""_s);
    EXPECT_EQ(linea.descripcionCaja(), u"Alitas"_s);
    EXPECT_EQ(linea.tituloSinCantidad(), u"Alitas"_s);
    EXPECT_EQ(linea.tituloImpresion(u"14x"_s), u"14x Alitas"_s);
    EXPECT_EQ(linea.badgeCantidad(), u"1×"_s);
    EXPECT_EQ(linea.etiquetaExtraUi(), u"+ 2 pzas extra"_s);
}

TEST(LineaPedidoDisplay, PlainLine) {
    // A variant of blanks alone adds no parentheses to the title.
    const LineaPedidoDisplay linea = PaqueteDisplayHelper::fromOpcionesMap(3, u"Taco"_s, u"   "_s, {});
    EXPECT_EQ(linea.titulo, u"Taco"_s);
    EXPECT_FALSE(linea.esPaquete);
    // No package leaves nullopt here, unlike a package without a name, which gives an empty text.
    EXPECT_EQ(linea.paqueteNombre, std::nullopt);
    EXPECT_EQ(linea.paqueteCantidad, std::nullopt);
    EXPECT_TRUE(linea.todasLasOpciones().empty());
    EXPECT_EQ(linea.badgeCantidad(), u"3×"_s);
    EXPECT_EQ(linea.badgeCantidad(u"x"_s), u"3x"_s);
    // On a plain line the quantity text is printed as given, so a weight works as well as a count.
    EXPECT_EQ(linea.tituloImpresion(u"250 g"_s), u"250 g Taco"_s);
    EXPECT_EQ(linea.descripcionCaja(), u"Taco"_s);
    EXPECT_EQ(linea.tituloSinCantidad(), u"Taco"_s);
    EXPECT_EQ(linea.lineaExtraImpresion(), std::nullopt);
}

// Outer blanks, a pair of brackets and the part from the plus sign on are removed. Brackets are
// not required, and a lone "[" stays because it has no partner.
TEST(PaqueteDisplayHelper, ParsesLegacyTags) {
    const struct {
        QString tag;
        QString nombre;
    } cases[] = {
        {u"[Docena +2 extra]"_s, u"Docena"_s},
        {u" [Caja] "_s, u"Caja"_s},
        {u"Media docena"_s, u"Media docena"_s},
        {u"[]"_s, u""_s},
        {u"["_s, u"["_s},
        {u"Caja +1"_s, u"Caja"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PaqueteDisplayHelper::parseNombreDesdeTagLegado(c.tag), c.nombre) << c.tag.toStdString();
    }
}

} // namespace
} // namespace korvel::domain

namespace korvel::domain {
using namespace Qt::StringLiterals;
namespace json = core::json;
namespace {

TEST(PaqueteDisplayHelper, WritesThePackageEntryAndReadsItBack) {
    domain::ProductoPaquete docena;
    docena.id = u"p1"_s;
    docena.nombre = u"Docena"_s;
    docena.cantidad = 12;
    docena.precio = 150.0;

    const json::Json entrada = PaqueteDisplayHelper::buildPaqueteOpcionMap(docena, 14);
    // The comparison is on the written text, so the order of the keys and the 0.0 count too. Of
    // the 14 pieces, 12 fill the package and 2 go to the tag and to piezas_extra. The package
    // price of 150 is not copied into the entry.
    EXPECT_EQ(json::dump(entrada), R"({"id":"paquete_p1","id_paquete":"p1","nombre":"[Docena +2 extra]",)"
                                   R"("paquete_nombre":"Docena","paquete_cantidad":12,"piezas_extra":2,)"
                                   R"("precioExtra":0.0,"esPaquete":true})");
    const LineaPedidoDisplay linea = PaqueteDisplayHelper::fromOpcionesMap(14, u"Alitas BBQ"_s, std::nullopt,
                                                                           {json::Json{{"nombre", "Ranch"}}, entrada});
    EXPECT_EQ(linea.tituloImpresion(u"14x"_s), u"1x Docena Alitas BBQ (12 pz)"_s);
    EXPECT_EQ(linea.lineaExtraImpresion(), u"+ 2x Alitas BBQ (extra)"_s);
    // Ranch is the one option left, since the package entry was read as such.
    EXPECT_EQ(linea.opcionesNormales.size(), 1U);

    // A quantity below the package gives no negative extra: the tag has no plus part, and
    // piezas_extra is still written, as 0.
    const json::Json sinExtra = PaqueteDisplayHelper::buildPaqueteOpcionMap(docena, 10);
    EXPECT_EQ(sinExtra["nombre"], "[Docena]");
    EXPECT_EQ(sinExtra["piezas_extra"], 0);
}

} // namespace
} // namespace korvel::domain
