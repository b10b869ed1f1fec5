/*
 * Pins down small pure behaviours of the ERP value types: default settings, kind getters, the
 * catalogue filter of a group and the JSON form of a split item. Every test builds its own objects
 * in memory and shares no state with the others, so they can run in any order. The JSON cases
 * matter most: they fix which malformed values are tolerated with a fallback and which ones throw.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json.h"
#include "app/domain/entities/erp/erp_categoria.h"
#include "app/domain/entities/erp/erp_configuracion.h"
#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/domain/entities/erp/prorrateo_item.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;

TEST(ErpConfiguracionTest, Defaults) {
    const ErpConfiguracion c = ErpConfiguracion::porDefecto(QStringLiteral("n1"));
    EXPECT_EQ(c.idNegocio, "n1");
    EXPECT_EQ(c.monedaSimbolo, "$");
    EXPECT_EQ(c.monedaCodigo, "MXN");
    EXPECT_FALSE(c.idGrupoPredeterminado.has_value());
    EXPECT_TRUE(c.prorrateoPredeterminado.empty());
    EXPECT_EQ(c.diasAnticipacionRecordatorio, 3);
    EXPECT_TRUE(c.exigirPinErp);
    EXPECT_TRUE(c.notificacionesLocales);
    EXPECT_EQ(c.diaCorteNomina, 6);
    EXPECT_FALSE(c.fechaInicioNomina.has_value());
    EXPECT_FALSE(c.bonoPuntualidadActivo);
    // The amount and the lateness limit are filled in even though the bonus is off, so switching
    // on the flag alone already gives a complete rule.
    EXPECT_DOUBLE_EQ(c.bonoPuntualidadMonto, 150.0);
    EXPECT_EQ(c.bonoPuntualidadRetardosPerdida, 1);
    EXPECT_TRUE(c.bonoPuntualidadPierdePorFalta);
    EXPECT_EQ(c.toleranciaRetardoDefault, 10);
    EXPECT_FALSE(c.actualizadoEn.has_value());
}

TEST(ErpEntitiesTest, KindGettersCompareExactly) {
    ErpTransaccion t;
    t.tipo = QStringLiteral("transferencia");
    EXPECT_FALSE(t.esIngreso());
    EXPECT_FALSE(t.esGasto());
    // The comparison is case-sensitive: a capital letter is enough for an entry to be neither
    // income nor expense. Text must therefore be stored in lower case to count.
    t.tipo = QStringLiteral("Gasto");
    EXPECT_FALSE(t.esGasto());
    t.tipo = QStringLiteral("ingreso");
    EXPECT_TRUE(t.esIngreso());
    t.tipoAsignacion = QStringLiteral("matriz");
    EXPECT_TRUE(t.esMatriz());

    ErpCategoria categoria;
    // A null string as parent id still means a main category, so callers need not clear the field
    // in one particular way.
    categoria.idCategoriaPadre = QString();
    EXPECT_TRUE(categoria.esPrincipal());
    categoria.idCategoriaPadre = QStringLiteral("p1");
    EXPECT_TRUE(categoria.esSubcategoria());
    categoria.idGrupo = QStringLiteral("g1");
    // The group is removed on a copy: the parent id travels along and the source object keeps
    // "g1", as the last check shows.
    const ErpCategoria sinGrupo = categoria.sinGrupo();
    EXPECT_FALSE(sinGrupo.idGrupo.has_value());
    EXPECT_EQ(sinGrupo.idCategoriaPadre, QStringLiteral("p1"));
    EXPECT_EQ(categoria.idGrupo, QStringLiteral("g1"));
}

TEST(GrupoNegocioTest, CatalogueFilter) {
    struct Case {
        std::optional<Json> filtro;
        bool todo;
        QStringList productos;
    };
    // Of these filters, only a real boolean false switches the whole catalogue off. A missing
    // filter, a null flag, an absent flag and the text "no" all leave it on. The product list is
    // read independently of the flag, and the number 7 comes out as the text "7".
    const std::vector<Case> cases{
        {std::nullopt, true, {}},
        {Json::parse(R"({"todo_el_catalogo":false,"productos":["p1","p2"]})"), false, {"p1", "p2"}},
        {Json::parse(R"({"todo_el_catalogo":null})"), true, {}},
        {Json::parse(R"({"categorias":["c1"]})"), true, {}},
        {Json::parse(R"({"todo_el_catalogo":"no","productos":[7]})"), true, {"7"}},
    };
    for (const Case& c : cases) {
        GrupoNegocio grupo;
        grupo.filtroCatalogo = c.filtro;
        EXPECT_EQ(grupo.todoElCatalogo(), c.todo) << (c.filtro ? c.filtro->dump() : "none");
        EXPECT_EQ(grupo.productosAsociados(), c.productos);
    }
}

TEST(ProrrateoItemTest, ReadsTextFormsAndStrictNumbers) {
    const ProrrateoItem vacio = ProrrateoItem::fromMap(Json::object());
    EXPECT_EQ(vacio.idGrupo, "");
    EXPECT_EQ(vacio.nombreGrupo, "");
    EXPECT_EQ(vacio.porcentaje, 0.0);
    EXPECT_EQ(vacio.monto, 0.0);

    const ProrrateoItem numerico = ProrrateoItem::fromMap(Json::parse(R"({"id_grupo":7,"porcentaje":40})"));
    EXPECT_EQ(numerico.idGrupo, "7");
    EXPECT_EQ(numerico.porcentaje, 40.0);

    // Numbers are strict where ids are lenient: the integer 40 is accepted as 40.0, but the text
    // "40" and a boolean raise a type error instead of silently becoming zero.
    EXPECT_THROW(ProrrateoItem::fromMap(Json::parse(R"({"porcentaje":"40"})")), core::TypeError);
    EXPECT_THROW(ProrrateoItem::fromMap(Json::parse(R"({"monto":true})")), core::TypeError);
}

TEST(ProrrateoItemTest, MapRoundTrip) {
    const ProrrateoItem item{QStringLiteral("g1"), QStringLiteral("Bar"), 60, 120.5};
    const Json map = item.toMap();
    // Comparing the dumped text also fixes the key order and the number type: 60 is written as
    // 60.0.
    EXPECT_EQ(map.dump(), R"({"id_grupo":"g1","nombre_grupo":"Bar","porcentaje":60.0,"monto":120.5})");
    const ProrrateoItem leido = ProrrateoItem::fromMap(map);
    EXPECT_EQ(leido.idGrupo, item.idGrupo);
    EXPECT_EQ(leido.nombreGrupo, item.nombreGrupo);
    EXPECT_EQ(leido.porcentaje, item.porcentaje);
    EXPECT_EQ(leido.monto, item.monto);
}

} // namespace
} // namespace korvel::domain
