/*
 * Checks how the washing-time statistics model moves between JSON and its four periods. Reading is
 * forgiving about structure but strict about number types, and the written form must be one the
 * reader accepts.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/data/models/reportes/estadistica_tiempo_lavado_model.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;

TEST(EstadisticaTiempoLavadoModelTest, PeriodsWithFallbacks) {
    // The fraction of 12.9 is dropped, giving 12. An array in place of a period object reads as
    // zeros, just like an empty object.
    const EstadisticaTiempoLavadoModel model = EstadisticaTiempoLavadoModel::fromJson(
        Json::parse(R"({"dia":{"total_lavados":12.9,"promedio_segundos":1500},"semana":{},"mes":[1,2],)"
                    R"("6_meses":{"total_lavados":300,"promedio_segundos":1320.5}})"));
    EXPECT_EQ(model.dia.totalLavados, 12);
    EXPECT_EQ(model.dia.promedioSegundos, 1500.0);
    EXPECT_EQ(model.semana.totalLavados, 0);
    EXPECT_EQ(model.mes.totalLavados, 0);
    EXPECT_EQ(model.mes.promedioSegundos, 0.0);
    EXPECT_EQ(model.seisMeses.totalLavados, 300);

    // With both spellings of the half-year key present, seis_meses wins with 5 and the 300 is
    // ignored; alone, as above, 6_meses is read.
    const EstadisticaTiempoLavadoModel ambos = EstadisticaTiempoLavadoModel::fromJson(
        Json::parse(R"({"seis_meses":{"total_lavados":5},"6_meses":{"total_lavados":300}})"));
    EXPECT_EQ(ambos.seisMeses.totalLavados, 5);

    // Text is not converted, even when it holds a number.
    EXPECT_THROW(EstadisticaTiempoLavadoModel::fromJson(Json::parse(R"({"dia":{"total_lavados":"3"}})")),
                 core::TypeError);
    EXPECT_THROW(EstadisticaTiempoLavadoModel::fromJson(Json::parse(R"({"dia":{"promedio_segundos":true}})")),
                 core::TypeError);
}

TEST(EstadisticaTiempoLavadoModelTest, WrittenFormReadsBack) {
    // Compared as text, so key order and the 0.0 of the averages count too.
    EXPECT_EQ(
        EstadisticaTiempoLavadoModel::vacia().toJson().dump(),
        R"({"dia":{"total_lavados":0,"promedio_segundos":0.0},"semana":{"total_lavados":0,"promedio_segundos":0.0},)"
        R"("mes":{"total_lavados":0,"promedio_segundos":0.0},"seis_meses":{"total_lavados":0,"promedio_segundos":0.0}})");
    EstadisticaTiempoLavadoModel model;
    model.semana.totalLavados = 40;
    model.semana.promedioSegundos = 1210.5;
    const EstadisticaTiempoLavadoModel releido = EstadisticaTiempoLavadoModel::fromJson(model.toJson());
    EXPECT_EQ(releido.semana.totalLavados, 40);
    EXPECT_EQ(releido.semana.promedioSegundos, 1210.5);
}

} // namespace
} // namespace korvel::data
