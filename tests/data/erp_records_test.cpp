/*
 * Checks how the ERP record models turn JSON rows into objects and back, covering entries,
 * categories, groups and the business configuration. Reading tests fix which odd values are
 * tolerated, which fall back to a default and which throw TypeError. Writing tests compare the
 * exact dumped text, so key order and the choice between a null and an absent key are part of what
 * they hold. A fixed clock is installed where a model takes the current time, and the expected UTC
 * texts assume a local zone six hours behind UTC.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/data/models/erp/erp_categoria_model.h"
#include "app/data/models/erp/erp_configuracion_model.h"
#include "app/data/models/erp/erp_transaccion_model.h"
#include "app/data/models/erp/grupo_negocio_model.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;

// No time spec is given, so this is local time: 09:00 here is the 15:00Z expected in the written
// configuration.
const QDateTime kAhora(QDate(2025, 3, 1), QTime(9, 0));

TEST(ErpTransaccionModelTest, EmptyRowDefaults) {
    // A row without a date takes the current time, and the exact comparison below needs that time
    // held still. creadoEn has no such fallback and stays unset.
    const core::ScopedFixedClock clock(kAhora);
    const ErpTransaccionModel t = ErpTransaccionModel::fromMap(Json::object());
    EXPECT_EQ(t.idTransaccion, "");
    EXPECT_EQ(t.idNegocio, "");
    EXPECT_EQ(t.tipo, "gasto");
    EXPECT_EQ(t.monto, 0.0);
    EXPECT_EQ(t.fecha, kAhora);
    EXPECT_EQ(t.metodoPago, "efectivo");
    EXPECT_EQ(t.tipoAsignacion, "especifico");
    EXPECT_TRUE(t.distribucionProrrateo.empty());
    EXPECT_TRUE(t.comprobantes.isEmpty());
    EXPECT_TRUE(t.etiquetas.isEmpty());
    EXPECT_FALSE(t.creadoEn.has_value());
}

TEST(ErpTransaccionModelTest, TolerantTextsStrictAmount) {
    // The number 7 becomes the text "7", a lone text where a list belongs gives an empty list, the
    // tag 1 becomes "1", and an unreadable creation date is left unset.
    const ErpTransaccionModel t = ErpTransaccionModel::fromMap(Json::parse(
        R"({"id_grupo":7,"monto":250,"fecha":"2025-03-01T18:00:00Z","comprobantes":"a.jpg","etiquetas":["pos",1],)"
        R"("creado_en":"mal"})"));
    EXPECT_EQ(t.idGrupo, QStringLiteral("7"));
    EXPECT_EQ(t.monto, 250.0);
    EXPECT_EQ(t.fecha, QDateTime(QDate(2025, 3, 1), QTime(18, 0), QTimeZone::utc()));
    EXPECT_TRUE(t.comprobantes.isEmpty());
    EXPECT_EQ(t.etiquetas, (QStringList{"pos", "1"}));
    EXPECT_FALSE(t.creadoEn.has_value());
    // The amount is the exception to this tolerance: digits inside a text throw instead of being
    // converted.
    EXPECT_THROW(ErpTransaccionModel::fromMap(Json::parse(R"({"monto":"250"})")), core::TypeError);
}

TEST(ErpTransaccionModelTest, SplitAsListOrText) {
    struct Case {
        Json value;
        size_t shares;
    };
    // Json(R"(...)") makes a JSON text that holds JSON, while Json::parse makes a real list; both
    // forms are accepted. In the text form one bad element empties the whole list, so the valid g1
    // beside the 3 does not count either.
    const std::vector<Case> cases{
        {Json(R"([{"id_grupo":"g1","porcentaje":100,"monto":50}])"), 1},
        {Json("abc"), 0},
        {Json(""), 0},
        {Json(5), 0},
        {Json::object(), 0},
        {Json(R"([{"id_grupo":"g1"},3])"), 0},
        {Json(R"({"id_grupo":"g1"})"), 0},
        {Json::parse(R"([{"id_grupo":"g1","porcentaje":60},{"id_grupo":"g2","porcentaje":40}])"), 2},
    };
    for (const Case& c : cases) {
        Json row = Json::object();
        row["distribucion_prorrateo"] = c.value;
        EXPECT_EQ(ErpTransaccionModel::fromMap(row).distribucionProrrateo.size(), c.shares) << c.value.dump();
    }
    Json malo = Json::object();
    // The same content as a real list throws, where the text form gave no shares.
    malo["distribucion_prorrateo"] = Json::parse(R"([{"id_grupo":"g1"},3])");
    EXPECT_THROW(ErpTransaccionModel::fromMap(malo), core::TypeError);
}

TEST(ErpTransaccionModelTest, WrittenFormWithInstantsInUtc) {
    domain::ErpTransaccion t;
    t.idNegocio = QStringLiteral("n1");
    t.tipo = QStringLiteral("ingreso");
    t.monto = 100;
    t.fecha = QDateTime(QDate(2025, 3, 1), QTime(12, 0));
    t.distribucionProrrateo.push_back({QStringLiteral("g1"), QStringLiteral("Bar"), 100, 100});
    // The id is empty and the creation and update times are unset, so their keys are left out,
    // while unset references are written as null. The entry's own date goes out as local wall time
    // without a zone.
    EXPECT_EQ(
        ErpTransaccionModel::fromEntity(t).toMap().dump(),
        R"({"id_negocio":"n1","id_grupo":null,"id_categoria_erp":null,"id_subcategoria_erp":null,"id_proveedor":null,)"
        R"("id_usuario":null,"tipo":"ingreso",)"
        R"("monto":100.0,"fecha":"2025-03-01T12:00:00.000","descripcion":null,"metodo_pago":"efectivo",)"
        R"("tipo_asignacion":"especifico","distribucion_prorrateo":[{"id_grupo":"g1","nombre_grupo":"Bar",)"
        R"("porcentaje":100.0,"monto":100.0}],"comprobantes":[],"etiquetas":[]})");

    t.idTransaccion = QStringLiteral("t1");
    t.idSubcategoriaErp = QStringLiteral("s1");
    t.conceptoAgrupacion = QStringLiteral("Gas");
    t.actualizadoEn = QDateTime(QDate(2025, 3, 2), QTime(8, 0));
    const Json written = ErpTransaccionModel::fromEntity(t).toMap();
    // Once there is an id it is written, and as the first key.
    EXPECT_EQ(written.begin().key(), "id_transaccion");
    EXPECT_EQ(written["id_subcategoria_erp"], "s1");
    // Null rather than absent, so that an edit that drops them clears them.
    EXPECT_TRUE(written["id_proveedor"].is_null());
    // The update time, unlike the entry's date, is converted to UTC: 08:00 local becomes 14:00Z.
    // Reading both back gives the original values.
    EXPECT_EQ(written["actualizado_en"], "2025-03-02T14:00:00.000Z");
    const ErpTransaccionModel releida = ErpTransaccionModel::fromMap(written);
    EXPECT_EQ(releida.fecha, t.fecha);
    EXPECT_EQ(releida.distribucionProrrateo.size(), 1U);
    EXPECT_EQ(releida.actualizadoEn, t.actualizadoEn);
}

TEST(ErpCategoriaModelTest, StrictReadingAndWrittenForm) {
    const ErpCategoriaModel c = ErpCategoriaModel::fromJson(Json::parse(R"({"orden":2.9,"nombre":"Gas"})"));
    // A fractional order is accepted and cut, not rounded: 2.9 gives 2.
    EXPECT_EQ(c.orden, 2);
    EXPECT_EQ(c.icono, "tag");
    EXPECT_EQ(c.color, "#10B981");
    EXPECT_EQ(c.tipo, "gasto");
    EXPECT_TRUE(c.activo);
    // Categories are stricter than entries: a numeric group id throws here, where an entry turns
    // it into text.
    EXPECT_THROW(ErpCategoriaModel::fromJson(Json::parse(R"({"id_grupo":5})")), core::TypeError);
    EXPECT_THROW(ErpCategoriaModel::fromJson(Json::parse(R"({"orden":"2"})")), core::TypeError);

    ErpCategoriaModel conPadre = c;
    // A parent that is set but empty is still a value, so its key is written as "". The key is
    // left out when the optional holds nothing, as the last check shows.
    conPadre.idCategoriaPadre = QString();
    EXPECT_EQ(conPadre.toJson().dump(),
              R"({"id_negocio":"","id_categoria_padre":"","es_sistema":false,"id_grupo":null,"nombre":"Gas",)"
              R"("tipo":"gasto","icono":"tag","color":"#10B981","presupuesto_mensual":0.0,"orden":2,"activo":true})");
    EXPECT_FALSE(c.toJson().contains("id_categoria_padre"));
}

TEST(GrupoNegocioModelTest, StrictReadingAndIdLast) {
    const GrupoNegocioModel g = GrupoNegocioModel::fromJson(
        Json::parse(R"({"id_grupo":"g1","nombre":"Bar","orden":1.5,"filtro_catalogo":{"todo_el_catalogo":false}})"));
    EXPECT_EQ(g.color, "#F59E0B");
    EXPECT_EQ(g.icono, QStringLiteral("store"));
    EXPECT_EQ(g.orden, 1);
    EXPECT_FALSE(g.todoElCatalogo());
    // The filter has to be an object, so even an empty list is refused.
    EXPECT_THROW(GrupoNegocioModel::fromJson(Json::parse(R"({"filtro_catalogo":[]})")), core::TypeError);
    EXPECT_THROW(GrupoNegocioModel::fromJson(Json::parse(R"({"balance":"10"})")), core::TypeError);

    const Json written = g.toJson();
    // The id goes last in a group, while an entry puts it first. Since the text is compared as a
    // whole, moving a key breaks these tests.
    EXPECT_EQ((--written.end()).key(), "id_grupo");
    EXPECT_EQ(written["balance"].dump(), "0.0");
    GrupoNegocioModel nuevo = GrupoNegocioModel::fromEntity(g);
    // An empty id and an unset filter drop their keys, but an unset icon is written as null.
    nuevo.idGrupo.clear();
    nuevo.icono.reset();
    nuevo.filtroCatalogo.reset();
    EXPECT_EQ(nuevo.toJson().dump(), R"({"id_negocio":"","nombre":"Bar","color":"#F59E0B","icono":null,"orden":1,)"
                                     R"("balance":0.0,"activo":true})");
}

TEST(ErpConfiguracionModelTest, OnlyTheBusinessReadsAsDefaults) {
    const ErpConfiguracionModel c = ErpConfiguracionModel::fromMap(Json::parse(R"({"id_negocio":"n1"})"));
    const domain::ErpConfiguracion d = domain::ErpConfiguracion::porDefecto(QStringLiteral("n1"));
    EXPECT_EQ(c.monedaSimbolo, d.monedaSimbolo);
    EXPECT_EQ(c.monedaCodigo, d.monedaCodigo);
    EXPECT_EQ(c.diasAnticipacionRecordatorio, d.diasAnticipacionRecordatorio);
    EXPECT_EQ(c.diaCorteNomina, d.diaCorteNomina);
    EXPECT_EQ(c.bonoPuntualidadMonto, d.bonoPuntualidadMonto);
    EXPECT_EQ(c.toleranciaRetardoDefault, d.toleranciaRetardoDefault);
    EXPECT_EQ(c.exigirPinErp, d.exigirPinErp);
    EXPECT_TRUE(c.prorrateoPredeterminado.empty());

    // The business id is the one field with no default, so a row without it is refused.
    EXPECT_THROW(ErpConfiguracionModel::fromMap(Json::object()), core::TypeError);
    // The two day counts differ in strictness: reminder days refuse 3.0 because it is not an
    // integer, while the payroll cut-off day accepts 6.0 and reads it as 6.
    EXPECT_THROW(
        ErpConfiguracionModel::fromMap(Json::parse(R"({"id_negocio":"n1","dias_anticipacion_recordatorio":3.0})")),
        core::TypeError);
    EXPECT_EQ(
        ErpConfiguracionModel::fromMap(Json::parse(R"({"id_negocio":"n1","dia_corte_nomina":6.0})")).diaCorteNomina, 6);
}

TEST(ErpConfiguracionModelTest, SplitTemplate) {
    const ErpConfiguracionModel c = ErpConfiguracionModel::fromMap(
        Json::parse(R"({"id_negocio":"n1","prorrateo_predeterminado":{"g1":60,"g2":"40","g3":"x","g4":true}})"));
    // Numbers and numeric texts are read as percentages. A text that is no number keeps its group
    // with 0, whereas a boolean drops the group, so g4 is missing.
    EXPECT_EQ(c.prorrateoPredeterminado,
              (domain::PlantillaProrrateo{
                  {QStringLiteral("g1"), 60.0}, {QStringLiteral("g2"), 40.0}, {QStringLiteral("g3"), 0.0}}));
    EXPECT_TRUE(ErpConfiguracionModel::parseProrrateo(nullptr).empty());
}

TEST(ErpConfiguracionModelTest, WrittenFormStampsNowInUtc) {
    // The date from 2020 must not reappear: writing replaces it with the current time.
    ErpConfiguracionModel c =
        ErpConfiguracionModel::fromMap(Json::parse(R"({"id_negocio":"n1","actualizado_en":"2020-01-01"})"));
    c.prorrateoPredeterminado = {{QStringLiteral("g1"), 100}};
    Json first;
    {
        const core::ScopedFixedClock clock(kAhora);
        first = c.toMap();
    }
    EXPECT_EQ(first.dump(),
              R"({"id_negocio":"n1","moneda_simbolo":"$","moneda_codigo":"MXN","id_grupo_predeterminado":null,)"
              R"("prorrateo_predeterminado":{"g1":100.0},"dias_anticipacion_recordatorio":3,"exigir_pin_erp":true,)"
              R"("notificaciones_locales":true,"dia_corte_nomina":6,"bono_puntualidad_activo":false,)"
              R"("bono_puntualidad_monto":150.0,"bono_puntualidad_retardos_perdida":1,)"
              R"("bono_puntualidad_pierde_por_falta":true,"tolerancia_retardo_default":10,)"
              R"("actualizado_en":"2025-03-01T15:00:00.000Z"})");
    // One second later the same object writes a different stamp, so the time is taken at each
    // toMap and not kept from the first.
    const core::ScopedFixedClock later(kAhora.addSecs(1));
    EXPECT_NE(c.toMap()["actualizado_en"], first["actualizado_en"]);
    c.fechaInicioNomina = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
    EXPECT_EQ(c.toMap()["fecha_inicio_nomina"], "2025-03-01T00:00:00.000"); // a zone-less column: local wall time
}

} // namespace
} // namespace korvel::data
