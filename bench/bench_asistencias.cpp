// The attendance week arriving on the GUI thread: applying a loaded week of 300 employees (2,100 rows) with
// its index and figures (goal: under 5 ms).

#include "app/presentation/providers/asistencias/semana_asistencias.h"

#include <benchmark/benchmark.h>

namespace {

using korvel::domain::AsistenciaEmpleado;

std::vector<AsistenciaEmpleado> semanaCargada(const QDate& lunes) {
    const char* estados[] = {"puntual", "puntual", "retardo", "puntual", "falta", "puntual", "descanso"};
    std::vector<AsistenciaEmpleado> filas;
    for (int dia = 0; dia < 7; ++dia) {
        for (int e = 0; e < 300; ++e) {
            AsistenciaEmpleado a;
            a.idAsistencia = QStringLiteral("asis-%1-%2").arg(e).arg(dia);
            a.idNegocio = QStringLiteral("neg");
            a.idEmpleado = QStringLiteral("0f8a%1-emp").arg(e, 6, 10, QChar(u'0'));
            a.fecha = QDateTime(lunes.addDays(dia), QTime(0, 0));
            a.estadoEntrada = QString::fromLatin1(estados[(e + dia) % 7]);
            a.minutosRetardo = a.estadoEntrada == u"retardo" ? 14 : 0;
            a.minutosExtra = (e % 5 == 0) ? 35 : 0;
            a.entradaReal = a.fecha.addSecs(9 * 3600);
            a.salidaReal = a.fecha.addSecs(18 * 3600);
            a.nombreEmpleado = QStringLiteral("Empleado %1").arg(e);
            filas.push_back(std::move(a));
        }
    }
    return filas;
}

void BM_AplicarSemanaDe300Empleados(benchmark::State& state) {
    const QDate lunes(2026, 3, 9);
    korvel::ui::SemanaAsistencias semana(lunes);
    const auto cargada = semanaCargada(lunes);
    for (auto _ : state) {
        state.PauseTiming();
        auto copia = cargada; // the worker's result, moved in as the state holder does
        state.ResumeTiming();
        semana.aplicar(std::move(copia));
        benchmark::DoNotOptimize(semana.porcentajePuntualidad());
        benchmark::DoNotOptimize(semana.obtener(QStringLiteral("0f8a000150-emp"), lunes.addDays(3)));
    }
}
BENCHMARK(BM_AplicarSemanaDe300Empleados)->Unit(benchmark::kMillisecond);

} // namespace
