/*
 * Exercises the order-board column configuration through its generated title and its JSON form.
 * Titles are checked with one parameterised test fed by a table of filter combinations. The JSON
 * tests cover an empty object, values of the wrong type and a round trip in which optional fields
 * are first unset and then filled.
 */
#include "app/domain/entities/pedidos/pedidos_columna_config.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;
using namespace Qt::StringLiterals;

struct CasoTitulo {
    PedidosTab canal;
    SubFiltroModalidad subFiltro;
    FiltroGiroColumna giro;
    bool soloPorCobrar;
    std::optional<QString> tituloPersonalizado;
    QString esperado;
};

class TituloColumna : public ::testing::TestWithParam<CasoTitulo> {};

TEST_P(TituloColumna, GeneraElTitulo) {
    const CasoTitulo& c = GetParam();
    PedidosColumnaConfig columna;
    columna.canal = c.canal;
    columna.subFiltro = c.subFiltro;
    columna.giro = c.giro;
    columna.soloPorCobrar = c.soloPorCobrar;
    columna.tituloPersonalizado = c.tituloPersonalizado;
    EXPECT_EQ(columna.tituloGenerado(), c.esperado);
}

using T = PedidosTab;
using S = SubFiltroModalidad;
using G = FiltroGiroColumna;

INSTANTIATE_TEST_SUITE_P(
    Tabla, TituloColumna,
    ::testing::Values(CasoTitulo{T::pendientes, S::todos, G::todos, false, std::nullopt, u"Pendientes"_s},
                      CasoTitulo{T::local, S::mesas, G::barberia, false, std::nullopt, u"Local · Mesas"_s},
                      CasoTitulo{T::mesas, S::envio, G::barberia, false, std::nullopt, u"Mesas · Barbería"_s},
                      CasoTitulo{T::pendientes, S::todos, G::aGranel, true, std::nullopt, u"A granel ($)"_s},
                      CasoTitulo{T::todos, S::hoy, G::autolavado, false, std::nullopt, u"Autolavado"_s},
                      CasoTitulo{T::porCobrar, S::todos, G::todos, true, std::nullopt, u"Por cobrar"_s},
                      CasoTitulo{T::porCobrar, S::retiro, G::productos, false, std::nullopt,
                                 u"Por cobrar · Productos"_s},
                      CasoTitulo{T::envios, S::todos, G::todos, true, std::nullopt, u"Repartidor / Envíos ($)"_s},
                      CasoTitulo{T::agenda, S::hoy, G::todos, true, std::nullopt, u"Agenda · Hoy ($)"_s},
                      CasoTitulo{T::llevar, S::todos, G::productos, false, std::nullopt, u"Llevar · Productos"_s},
                      CasoTitulo{T::local, S::mesas, G::todos, false, u"   "_s, u"Local · Mesas"_s},
                      CasoTitulo{T::local, S::mesas, G::todos, true, u"  Barra  "_s, u"Barra"_s}));

TEST(PedidosColumnaConfig, MapaVacioYValoresDesconocidos) {
    const PedidosColumnaConfig vacia = PedidosColumnaConfig::fromJson(Json::object());
    EXPECT_EQ(vacia.id, u"col_default"_s);
    EXPECT_EQ(vacia.canal, PedidosTab::pendientes);
    EXPECT_EQ(vacia.subFiltro, SubFiltroModalidad::todos);
    EXPECT_EQ(vacia.giro, FiltroGiroColumna::todos);
    EXPECT_FALSE(vacia.soloPorCobrar || vacia.soloSinEntregar);
    EXPECT_FALSE(vacia.tituloPersonalizado || vacia.filtroRepartidorNombre);
    EXPECT_EQ(vacia.tituloGenerado(), u"Pendientes"_s);

    // Each field falls back on its own, so the unmatched "Mesas" gives pendientes while the giro
    // beside it is kept. Flags accept only a JSON boolean, so the text "true" and the number 1
    // both read as false, whereas a numeric id is turned into text.
    const PedidosColumnaConfig rara = PedidosColumnaConfig::fromJson(
        {{"canal", "Mesas"}, {"giro", "aGranel"}, {"soloPorCobrar", "true"}, {"soloSinEntregar", 1}, {"id", 3}});
    EXPECT_EQ(rara.canal, PedidosTab::pendientes);
    EXPECT_EQ(rara.giro, FiltroGiroColumna::aGranel);
    EXPECT_FALSE(rara.soloPorCobrar || rara.soloSinEntregar);
    EXPECT_EQ(rara.id, u"3"_s);
}

TEST(PedidosColumnaConfig, EscribirYLeerDaLoMismo) {
    PedidosColumnaConfig c;
    c.id = u"col_2"_s;
    c.canal = PedidosTab::porCobrar;
    c.subFiltro = SubFiltroModalidad::retiro;
    c.giro = FiltroGiroColumna::aGranel;
    c.soloSinEntregar = true;
    const Json sinOpcionales = c.toJson();
    // Comparing the dumped text fixes the key order as well as the values, and shows that unset
    // optionals are left out instead of written as null.
    EXPECT_EQ(sinOpcionales.dump(), R"({"id":"col_2","canal":"porCobrar","subFiltro":"retiro","giro":"aGranel",)"
                                    R"("soloPorCobrar":false,"soloSinEntregar":true})");
    EXPECT_EQ(PedidosColumnaConfig::fromJson(sinOpcionales).toJson(), sinOpcionales);

    // An empty title is still a present value: it is stored as "" and must survive the round trip,
    // even though a blank title has no effect on the generated one.
    c.tituloPersonalizado = u""_s;
    c.filtroRepartidorNombre = u"Luis"_s;
    const Json completo = c.toJson();
    EXPECT_EQ(completo["tituloPersonalizado"], "");
    EXPECT_EQ(PedidosColumnaConfig::fromJson(completo).toJson(), completo);
}

} // namespace
} // namespace korvel::domain
