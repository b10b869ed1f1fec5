/*
 * Checks how cancellation requests are read from JSON, one at a time with fromJson and as a node
 * of children with listFromNode. Missing fields take defaults, while a field of the wrong type
 * throws core::TypeError. The list reader turns that strictness into a warning for the bad child
 * and keeps the rest.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/data/models/ventas/solicitud_cancelacion_model.h"
#include "tests/support/log_capture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;

TEST(SolicitudCancelacionModelTest, EmptyMapTakesDefaults) {
    const QDateTime ahora(QDate(2025, 3, 1), QTime(9, 0));
    // A request without creadoEn takes the current time, so the clock must be fixed before
    // fromJson runs for the comparison to be exact.
    core::ScopedFixedClock reloj(ahora);
    const auto solicitud = SolicitudCancelacionModel::fromJson("abc", Json::object());
    EXPECT_EQ(solicitud.id, "abc");
    EXPECT_EQ(solicitud.tipo, "total");
    EXPECT_EQ(solicitud.estado, "pendiente");
    EXPECT_EQ(solicitud.folio, "");
    EXPECT_EQ(solicitud.total, 0.0);
    EXPECT_TRUE(solicitud.itemsEliminados.isEmpty());
    EXPECT_EQ(solicitud.creadoEn, ahora);
}

TEST(SolicitudCancelacionModelTest, ReadsAResolvedRequest) {
    const auto solicitud = SolicitudCancelacionModel::fromJson("v1", Json::parse(R"({
        "idNegocio":"n","folio":"12","total":250,"creadoEn":1740852000000,"tipo":"parcial",
        "itemsEliminados":["Taco",2],"estado":"rechazada","autorizadoPor":"Ana","autorizadoPorId":"e1",
        "autorizadoMetodo":"remoto","autorizadoEn":1740852100000,"motivoRechazo":"no procede"})"));
    EXPECT_DOUBLE_EQ(solicitud.total, 250.0);
    // Comparing date-times compares instants, so this holds in whatever zone the test runs:
    // 1740852000000 ms is 18:00 UTC. The local time spec needs its own check below.
    EXPECT_EQ(solicitud.creadoEn, QDateTime(QDate(2025, 3, 1), QTime(18, 0), Qt::UTC));
    EXPECT_EQ(solicitud.creadoEn.timeSpec(), Qt::LocalTime);
    // List entries are turned into text, so the number 2 becomes "2", whereas a numeric folio is
    // refused in the next test.
    EXPECT_EQ(solicitud.itemsEliminados, (QStringList{"Taco", "2"}));
    EXPECT_TRUE(solicitud.esRechazada());
    EXPECT_EQ(solicitud.autorizadoPor, "Ana");
    EXPECT_EQ(solicitud.autorizadoMetodo, "remoto");
    EXPECT_EQ(solicitud.motivoRechazo, "no procede");
}

TEST(SolicitudCancelacionModelTest, WrongTypesFail) {
    // Number kinds matter too: 1.7e12 is a whole value but parses as floating point. The last
    // figure fits a signed 64-bit integer and must still be refused as a time.
    for (const char* bad :
         {R"({"total":"250"})", R"({"folio":12})", R"({"creadoEn":1.7e12})", R"({"itemsEliminados":"Taco"})",
          R"({"autorizadoPorId":5})", R"({"autorizadoEn":"ayer"})", R"({"creadoEn":9000000000000000000})"}) {
        EXPECT_THROW(SolicitudCancelacionModel::fromJson("x", Json::parse(bad)), core::TypeError) << bad;
    }
}

TEST(SolicitudCancelacionModelTest, OneMalformedChildDoesNotHideTheOthers) {
    const Json nodo = Json::parse(R"({
        "vieja":{"folio":"1","creadoEn":1740852000000},
        "rota":{"total":"mucho"},
        "texto":"no es un mapa",
        "nueva":{"folio":"2","creadoEn":1740852100000}})");
    QStringList capturedWarnings;
    // The lambda limits the capture to this one call and copies its lines out before it is
    // destroyed.
    const auto solicitudes = [&] {
        const test::LogCapture capture;
        auto leidas = SolicitudCancelacionModel::listFromNode(nodo);
        capturedWarnings = capture.lines();
        return leidas;
    }();
    // Two of four children survive, and "nueva", created 100 seconds later, comes first. The
    // assert stops the test before the indexing below could run past the end.
    ASSERT_EQ(solicitudes.size(), 2u);
    EXPECT_EQ(solicitudes[0].id, "nueva");
    EXPECT_EQ(solicitudes[1].id, "vieja");
    ASSERT_EQ(capturedWarnings.size(), 2);
    EXPECT_TRUE(capturedWarnings[0].startsWith("[SolicitudCancelacionModel] Solicitud rota ignorada"));

    EXPECT_TRUE(SolicitudCancelacionModel::listFromNode(Json()).empty());
    EXPECT_TRUE(SolicitudCancelacionModel::listFromNode(Json::array({1})).empty());
    EXPECT_TRUE(SolicitudCancelacionModel::listFromNode(Json("una sola solicitud")).empty()) << "a text, not children";
}

} // namespace
} // namespace korvel::data
