// The minute check of the opening hours, on the GUI thread: whether the business is open now over 7 days of 6
// periods each and 200 closing periods (goal: under 0.1 ms).

#include "app/domain/repositories/horarios_repository.h"
#include "app/domain/usecases/horarios/verificar_tienda_abierta_use_case.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korvel::domain;

class SinLectura : public HorariosRepository {
public:
    std::vector<HorarioEstandar> getHorarios(const QString&) override { return {}; }
    std::vector<ExcepcionHorario> getExcepciones(const QString&) override { return {}; }
    void guardarHorariosDia(int, const QString&, const Turnos&, const Turnos&) override {}
    ExcepcionHorario crearExcepcion(const QDateTime&, const QDateTime&, const QString&) override { return {}; }
    void eliminarExcepcion(const QString&, const QString&) override {}
};

void BM_AbiertoAhora(benchmark::State& state) {
    std::vector<HorarioEstandar> horarios;
    for (int dia = 1; dia <= 7; ++dia) {
        for (int turno = 0; turno < 6; ++turno) {
            horarios.push_back({dia, QStringLiteral("%1:00:00").arg(6 + turno * 3, 2, 10, QChar(u'0')),
                                QStringLiteral("%1:30:00").arg(7 + turno * 3, 2, 10, QChar(u'0'))});
        }
    }
    // Closing periods in the past, none covering today: every one is compared.
    std::vector<ExcepcionHorario> excepciones;
    const QDate hoy = QDate::currentDate();
    for (int i = 0; i < 200; ++i) {
        const QDate inicio = hoy.addDays(-400 + i);
        excepciones.push_back(
            {QStringLiteral("e%1").arg(i), QDateTime(inicio, QTime(0, 0)), QDateTime(inicio, QTime(0, 0)), true});
    }
    SinLectura repo;
    const VerificarTiendaAbiertaUseCase caso(repo);
    for (auto _ : state) {
        benchmark::DoNotOptimize(caso.evaluarEnMemoria(excepciones, horarios));
    }
}
BENCHMARK(BM_AbiertoAhora)->Unit(benchmark::kMicrosecond);

} // namespace
