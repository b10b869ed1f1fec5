/*
 * Checks how report entities turn raw values into text and JSON: durations in readable units,
 * product rows with defaults for missing keys, and a chart point's printed form. Each test builds
 * its own values and shares nothing with the others.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/domain/entities/reportes/dashboard_resumen.h"
#include "app/domain/entities/reportes/estadistica_tiempo_lavado.h"
#include "app/domain/entities/reportes/reporte_producto_item.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvel::domain {
namespace {

using core::json::Json;

// Rounding to whole seconds comes first: 0.4 becomes 0 and prints "--", while 59.5 becomes 60 and
// prints "1 min". From a minute up the seconds are dropped, so 3599 is "59 min", and hours do not
// roll into days.
TEST(ReportesEntitiesTest, FormatearDuracion) {
    const struct {
        double segundos;
        const char* texto;
    } cases[] = {
        {0, "--"},           {-5, "--"},           {0.4, "--"},      {0.5, "1 seg"},
        {59.4, "59 seg"},    {59.5, "1 min"},      {3599, "59 min"}, {3600, "1 h"},
        {3660, "1 h 1 min"}, {7199, "1 h 59 min"}, {90000, "25 h"},  {std::numeric_limits<double>::quiet_NaN(), "--"}};
    for (const auto& c : cases) {
        EXPECT_EQ(EstadisticaTiempoLavado::formatearDuracion(c.segundos), c.texto) << c.segundos;
    }
    EXPECT_EQ((MetricaPeriodoLavado{3, 45}).tiempoLegible(), "45 seg");
}

TEST(ReportesEntitiesTest, ReportRow) {
    const auto item = ReporteProductoItem::fromJson(Json::parse(R"({"id_producto":"p"})"));
    EXPECT_EQ(item.nombreProducto, "Producto");
    EXPECT_EQ(item.nombreCategoria, QString::fromUtf8("Sin categoría"));
    EXPECT_EQ(item.idCategoria, std::nullopt);
    // Comparing the dumped text also pins the key order, the explicit null and the 0.0 form of the
    // numbers.
    EXPECT_EQ(
        item.toJson().dump(),
        R"({"id_producto":"p","nombre_producto":"Producto","id_categoria":null,"nombre_categoria":"Sin categoría",)"
        R"("cantidad_total":0.0,"precio_promedio":0.0,"total_generado":0.0})");
    const auto conNumeros =
        ReporteProductoItem::fromJson(Json::parse(R"({"id_producto":5,"cantidad_total":3,"total_generado":45.5})"));
    EXPECT_EQ(conNumeros.idProducto, "5");
    EXPECT_DOUBLE_EQ(conNumeros.cantidadTotal, 3);
    // A number id is accepted as text, but a price sent as text is a type error.
    EXPECT_THROW(ReporteProductoItem::fromJson(Json::parse(R"({"precio_promedio":"3"})")), core::TypeError);
}

TEST(ReportesEntitiesTest, PuntoGraficaText) {
    const PuntoGrafica punto{QDateTime(QDate(2025, 3, 1), QTime(12, 0)), 150};
    EXPECT_EQ(punto.toString(), "PuntoGrafica(timestamp: 2025-03-01 12:00:00.000, ganancia: 150.0)");
}

} // namespace
} // namespace korvel::domain
