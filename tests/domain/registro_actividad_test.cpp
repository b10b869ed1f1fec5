/*
 * Checks the small text-based queries on an activity record and the map built from a diagnostic
 * report. The record's getters compare stored strings exactly, and its authorisation label falls
 * back to a fixed text. The report tests build the map twice, first with little data and then with
 * more fields, to see which keys appear and in what order.
 */
#include "app/domain/entities/actividad/registro_actividad.h"
#include "app/domain/entities/actividad/reporte_diagnostico.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

TEST(RegistroActividadTest, StateAndKindGettersCompareExactly) {
    RegistroActividad registro;
    // A capital letter is enough to match none of the three states, so an unexpected value is not
    // treated as pending by default.
    registro.estado = QStringLiteral("Aprobado");
    EXPECT_FALSE(registro.esAprobado());
    EXPECT_FALSE(registro.esPendiente());
    EXPECT_FALSE(registro.esRechazado());
    registro.estado = QStringLiteral("rechazado");
    EXPECT_TRUE(registro.esRechazado());

    // A partial cancellation counts as a cancellation, while a refund belongs to the returns and
    // is not a cancellation too.
    registro.tipoEvento = QStringLiteral("cancelacion_parcial");
    EXPECT_TRUE(registro.esCancelacion());
    registro.tipoEvento = QStringLiteral("devolucion_reembolso");
    EXPECT_FALSE(registro.esCancelacion());
    EXPECT_TRUE(registro.esDevolucion());
    registro.tipoEvento = QStringLiteral("salida_caja");
    EXPECT_TRUE(registro.esSalidaCaja());
}

TEST(RegistroActividadTest, AuthorisationMethodLabels) {
    // Unknown codes, the wrongly cased "PIN" and a missing method share the label "No
    // especificado". The code cajero_directo gets it as well, although it looks like a valid
    // method.
    const std::vector<std::pair<std::optional<QString>, QString>> cases{
        {QStringLiteral("pin"), QStringLiteral("PIN Administrador")},
        {QStringLiteral("pin_cajero"), QStringLiteral("PIN Cajero (Informativo)")},
        {QStringLiteral("remoto"), QStringLiteral("Autorización Remota (Notificación)")},
        {QStringLiteral("admin_directo"), QStringLiteral("Admin Directo")},
        {QStringLiteral("sistema"), QStringLiteral("Sistema Automático")},
        {QStringLiteral("cajero_directo"), QStringLiteral("No especificado")},
        {QStringLiteral("PIN"), QStringLiteral("No especificado")},
        {std::nullopt, QStringLiteral("No especificado")},
    };
    for (const auto& [metodo, texto] : cases) {
        RegistroActividad registro;
        registro.metodoAutorizacion = metodo;
        EXPECT_EQ(registro.metodoAutorizacionLegible(), texto)
            << metodo.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST(ReporteDiagnosticoTest, MapKeepsOnlyPresentKeysInOrder) {
    ReporteDiagnostico reporte;
    // The time is built in the machine's own zone and expected back as the same wall time, so the
    // result does not depend on where the test runs.
    reporte.creadoEn = QDateTime(QDate(2025, 3, 1), QTime(12, 0), QTimeZone::systemTimeZone());
    const nlohmann::ordered_json minimal = reporte.toMap();
    std::vector<std::string> keys;
    for (const auto& item : minimal.items()) {
        keys.push_back(item.key());
    }
    // These four keys are present even in a nearly empty report. The ordered JSON type keeps
    // insertion order, which makes comparing the sequence meaningful.
    EXPECT_EQ(keys, (std::vector<std::string>{"tipo", "breadcrumbs", "plataforma", "creado_en"}));
    EXPECT_EQ(minimal["tipo"], "reporte_manual");
    EXPECT_EQ(minimal["plataforma"], "windows");
    EXPECT_TRUE(minimal["breadcrumbs"].is_array());
    // The column has no zone: local wall time, which the backend keeps as written.
    EXPECT_EQ(minimal["creado_en"], "2025-03-01T12:00:00.000");

    reporte.idNegocio = QStringLiteral("n1");
    reporte.idUsuario = QStringLiteral("u1");
    // An empty description is left out of the map, just like one that was never set.
    reporte.descripcion = QString();
    reporte.versionApp = QStringLiteral("1.2.0+45");
    reporte.breadcrumbs.push_back({{"evento", "x"}});
    const nlohmann::ordered_json full = reporte.toMap();
    // Once the business id is set, its key comes first, ahead of "tipo", which led the minimal
    // map.
    EXPECT_EQ(full.begin().key(), "id_negocio");
    EXPECT_FALSE(full.contains("descripcion"));
    EXPECT_EQ(full["version_app"], "1.2.0+45");
    EXPECT_EQ(full["breadcrumbs"].size(), 1U);
}

} // namespace
} // namespace korvel::domain
