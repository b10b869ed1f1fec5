/*
 * Exercises reading, copying and writing the till, kitchen and self-service stations. Input goes
 * through fromJson, which tolerates missing or malformed values, and comes back through toJson,
 * whose output must read back to the same text. Tests share a fixture that freezes the clock,
 * because a station without a readable creation date takes the current time. The printer rules
 * recur throughout: the list of printers, the separate list of switched-off ids, and the main
 * printer derived from both.
 */
#include "app/domain/entities/estaciones/estacion_autoservicio.h"
#include "app/domain/entities/estaciones/estacion_caja.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"

#include "app/core/utils/clock.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;
using namespace Qt::StringLiterals;

Json impresora(const char* id, bool activa = true) {
    return {{"id", id}, {"name", std::string("Impresora ") + id}, {"activa", activa}};
}

// Reduces the printers to their ids in list order, so one comparison checks both which printers
// remain and how they are ordered.
QStringList ids(const std::vector<PrinterConfig>& impresoras) {
    QStringList resultado;
    for (const PrinterConfig& p : impresoras) {
        resultado.append(p.id);
    }
    return resultado;
}

class Estaciones : public ::testing::Test {
protected:
    // Must stay declared before the clock: members are initialised in declaration order, and the
    // clock is built from this value.
    const QDateTime _ahora{QDate(2025, 3, 3), QTime(9, 30)};
    core::ScopedFixedClock _reloj{_ahora};
};

TEST_F(Estaciones, MapaVacioDaCadaEstacionPorDefecto) {
    const EstacionCaja caja = EstacionCaja::fromJson(Json::object());
    EXPECT_EQ(caja.nombre, u"Caja"_s);
    EXPECT_EQ(caja.id, QString());
    EXPECT_FALSE(caja.tieneImpresora);
    EXPECT_TRUE(caja.impresoras.empty());
    EXPECT_TRUE(caja.enviarComandaCocina);
    EXPECT_FALSE(caja.modoCocinaGeneral);
    EXPECT_FALSE(caja.impresoraCocinaGeneral);
    EXPECT_TRUE(caja.activa);
    EXPECT_EQ(caja.creadoEn, _ahora);
    // With no printers there is no main one, so the result must be tested before it is
    // dereferenced. The tests below that read its id directly always load at least one printer.
    EXPECT_FALSE(caja.impresora());

    const EstacionCocina cocina = EstacionCocina::fromJson(Json::object());
    EXPECT_EQ(cocina.nombre, u"Cocina"_s);
    EXPECT_FALSE(cocina.todoElMenu);
    EXPECT_TRUE(cocina.categorias.isEmpty() && cocina.productos.isEmpty() && cocina.textosComandaProductos.empty());

    const EstacionAutoservicio kiosko = EstacionAutoservicio::fromJson({{"creado_en", "ayer"}});
    EXPECT_EQ(kiosko.nombre, u"Autoservicio"_s);
    EXPECT_FALSE(kiosko.impresora || kiosko.idMesa);
    EXPECT_EQ(kiosko.creadoEn, _ahora) << "una fecha ilegible cuenta como ahora";
}

TEST_F(Estaciones, ImpresorasSinIdORepetidasDesaparecen) {
    // Five entries go in and two survive: the one without id, the second "a" and the bare number 5
    // are skipped without an error. The repeated "a" is inactive, so the check on the active flag
    // can tell which of the two was kept.
    const Json mapa = {{"impresoras", {impresora("a"), impresora(""), impresora("b"), impresora("a", false), 5}}};
    const EstacionCaja caja = EstacionCaja::fromJson(mapa);
    EXPECT_EQ(ids(caja.impresoras), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_TRUE(caja.impresoras.front().activa) << "gana la primera";
}

TEST_F(Estaciones, ImpresorasComoMapaOComoImpresoraUnica) {
    // When the printers arrive as an object, its keys are ignored and the values are taken in the
    // object's order, giving b before a rather than sorting by id.
    const Json comoMapa = {{"impresoras", {{"x", impresora("b")}, {"y", impresora("a")}}}};
    EXPECT_EQ(ids(EstacionCocina::fromJson(comoMapa).impresoras), (QStringList{u"b"_s, u"a"_s}));

    // The single printer is only a fallback for an empty list; the next case shows that it is
    // ignored, not merged, once the list has an entry.
    const Json soloUnica = {{"impresoras", Json::array()}, {"impresora", impresora("u")}};
    EXPECT_EQ(ids(EstacionCaja::fromJson(soloUnica).impresoras), QStringList{u"u"_s});

    const Json ambas = {{"impresoras", {impresora("a")}}, {"impresora", impresora("u")}};
    EXPECT_EQ(ids(EstacionCaja::fromJson(ambas).impresoras), QStringList{u"a"_s});
}

TEST_F(Estaciones, ImpresorasActivasYPrincipal) {
    // To print, a printer must be active itself and not be listed as switched off: "a" fails the
    // first condition and "b" the second, which leaves "c". The switched-off list loses its
    // repeated "b" but keeps "zz", although no such printer exists.
    Json mapa = {{"tiene_impresora", true},
                 {"impresoras", {impresora("a", false), impresora("b"), impresora("c")}},
                 {"impresoras_apagadas", {"b", "b", "zz"}}};
    const EstacionCaja caja = EstacionCaja::fromJson(mapa);
    EXPECT_EQ(caja.impresorasApagadas, (QStringList{u"b"_s, u"zz"_s}));
    EXPECT_EQ(ids(caja.impresorasActivas()), QStringList{u"c"_s});
    EXPECT_EQ(caja.impresora()->id, u"c"_s);
    EXPECT_FALSE(caja.isImpresoraEncendida(u"b"_s));

    // Now none is usable, yet a main printer is still returned: the first in the list, even though
    // "a" is inactive. Having a main printer therefore does not mean that it can print.
    mapa["impresoras_apagadas"] = {"b", "c"};
    EXPECT_EQ(EstacionCaja::fromJson(mapa).impresora()->id, u"a"_s) << "sin activas, la primera";

    // The text "true" does not count as a boolean, so the station has no printing and no active
    // printers. The main printer ignores this flag.
    mapa["tiene_impresora"] = "true";
    const EstacionCaja sinImpresion = EstacionCaja::fromJson(mapa);
    EXPECT_TRUE(sinImpresion.impresorasActivas().empty());
    EXPECT_EQ(sinImpresion.impresora()->id, u"a"_s);
}

TEST_F(Estaciones, CopiarOlvidaLasMarcasDeImpresorasQueSalen) {
    const EstacionCocina cocina = EstacionCocina::fromJson(
        {{"impresoras", {impresora("a"), impresora("b")}}, {"impresoras_apagadas", {"a", "b"}}});

    // Replacing the printers also prunes the switched-off ids: "a" leaves with its mark, "b" stays
    // and keeps it, and the new "c" starts switched on.
    const EstacionCocina nuevas = cocina.copyWith(
        {.impresoras = std::vector{PrinterConfig::fromJson(impresora("b")), PrinterConfig::fromJson(impresora("c"))}});
    EXPECT_EQ(ids(nuevas.impresoras), (QStringList{u"b"_s, u"c"_s}));
    EXPECT_EQ(nuevas.impresorasApagadas, QStringList{u"b"_s});

    // A new switched-off list replaces the old one and is cleaned against the current printers:
    // "x" is unknown, the second "a" is a repeat, and the former mark on "b" is gone. Reading from
    // JSON, by contrast, keeps unknown ids.
    const EstacionCocina marcas = cocina.copyWith({.impresorasApagadas = QStringList{u"x"_s, u"a"_s, u"a"_s}});
    EXPECT_EQ(marcas.impresorasApagadas, QStringList{u"a"_s});

    const EstacionCaja caja = EstacionCaja::fromJson({{"impresoras", {impresora("a")}}, {"activa", false}});
    EXPECT_TRUE(caja.copyWith({.activa = true}).activa);
    EXPECT_EQ(caja.copyWith({}).impresoras.size(), 1U);
}

TEST_F(Estaciones, TextosDeComandaYListasDeTextos) {
    // Keys and texts are trimmed, and an entry whose key or text is blank or null is dropped, so
    // only "p1" remains. Categories given as an object yield their values without the null but
    // with the repeated "c1"; unlike printers, they are not deduplicated. A plain text where a
    // list belongs gives an empty list.
    const EstacionCocina cocina = EstacionCocina::fromJson(
        {{"textos_comanda_productos", {{" p1 ", " Sin cebolla "}, {"p2", "  "}, {"  ", "x"}, {"p3", nullptr}}},
         {"categorias", {{"a", "c1"}, {"b", nullptr}, {"c", "c1"}}},
         {"productos", "p1"}});
    ASSERT_EQ(cocina.textosComandaProductos.size(), 1U);
    EXPECT_EQ(cocina.textoComanda(u"p1"_s), u"Sin cebolla"_s);
    EXPECT_EQ(cocina.categorias, (QStringList{u"c1"_s, u"c1"_s}));
    EXPECT_TRUE(cocina.productos.isEmpty());

    const Json filtro = cocina.toFiltroKdsMap();
    std::vector<std::string> claves;
    for (const auto& [clave, valor] : filtro.items()) {
        claves.push_back(clave);
    }
    // The keys are compared as a sequence, so adding, removing or reordering a field of this map
    // breaks the check.
    EXPECT_EQ(claves, (std::vector<std::string>{"id_cocina", "nombre_cocina", "todo_el_menu", "categorias", "productos",
                                                "textos_comanda_productos", "activa"}));
    EXPECT_EQ(filtro["textos_comanda_productos"], (Json{{"p1", "Sin cebolla"}}));
}

TEST_F(Estaciones, EscribirYLeerDaLaMismaEstacion) {
    const Json caja = {{"id", "c1"},
                       {"nombre", "Caja 1"},
                       {"tiene_impresora", true},
                       {"impresoras", {impresora("a"), impresora("b")}},
                       {"impresoras_apagadas", {"a"}},
                       {"enviar_comanda_cocina", false},
                       {"modo_cocina_general", true},
                       {"impresora_cocina_general", impresora("k")},
                       {"creado_en", "2025-03-01T18:00:00.000Z"}};
    const Json escrita = EstacionCaja::fromJson(caja).toJson();
    // The written main printer is derived: "a" is switched off, so "b" is chosen. Reading it back
    // does no harm, because the non-empty list takes precedence over the single printer.
    EXPECT_EQ(escrita["impresora"]["id"], "b");
    EXPECT_EQ(escrita["creado_en"], "2025-03-01T18:00:00.000Z");
    // The second writing is compared with the first and not with the input, since writing adds
    // derived and default fields that the input lacks.
    EXPECT_EQ(EstacionCaja::fromJson(escrita).toJson(), escrita);

    const Json cocina = EstacionCocina::fromJson({{"todo_el_menu", true},
                                                  {"textos_comanda_productos", {{"p", "Bien cocido"}}},
                                                  {"creado_en", "2025-03-01T12:00:00"}})
                            .toJson();
    EXPECT_EQ(cocina["creado_en"], "2025-03-01T12:00:00.000") << "una hora local se escribe sin zona";
    EXPECT_EQ(EstacionCocina::fromJson(cocina).toJson(), cocina);

    const Json kiosko =
        EstacionAutoservicio::fromJson({{"impresora", impresora("a")}, {"id_mesa", "m1"}, {"nombre_mesa", "Barra"}})
            .toJson();
    EXPECT_EQ(EstacionAutoservicio::fromJson(kiosko).toJson(), kiosko);
}

TEST_F(Estaciones, MesaDelKiosko) {
    // A table id made only of spaces counts as no table, the same as a missing one.
    EXPECT_TRUE(EstacionAutoservicio::fromJson({{"id_mesa", "m1"}}).tieneMesaAsignada());
    EXPECT_FALSE(EstacionAutoservicio::fromJson({{"id_mesa", "   "}}).tieneMesaAsignada());
    EXPECT_FALSE(EstacionAutoservicio::fromJson(Json::object()).tieneMesaAsignada());
}

} // namespace
} // namespace korvel::domain
