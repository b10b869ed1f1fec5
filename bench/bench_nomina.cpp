// The bulk payroll's arithmetic: the punctuality evaluation and the net-pay computation of 500 employees over
// 30 days of attendance (15,000 rows) (goal: under 10 ms).

#include "app/domain/services/calculo_nomina.h"
#include "app/domain/services/evaluador_puntualidad_nomina.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korvel::domain;

constexpr int kEmpleados = 500;
constexpr int kDias = 30;

const QDate kInicio(2026, 3, 1);

std::vector<Empleado> plantilla() {
    std::vector<Empleado> empleados;
    for (int e = 0; e < kEmpleados; ++e) {
        Empleado emp;
        emp.id = QStringLiteral("0f8a%1-emp").arg(e, 6, 10, QChar(u'0'));
        emp.sueldoBase = 2500.50 + e;
        emp.saldoSueldoPendiente = e % 3 == 0 ? 0 : 3000.25;
        emp.topeRetencion = 30;
        emp.descuentoPrestamoSemanal = e % 4 == 0 ? 250 : 0;
        emp.controlAsistenciaActivo = true;
        empleados.push_back(std::move(emp));
    }
    return empleados;
}

std::vector<AsistenciaEmpleado> mes(const std::vector<Empleado>& empleados) {
    const char* estados[] = {"puntual", "puntual", "retardo", "puntual", "falta", "puntual", "descanso", "justificado"};
    std::vector<AsistenciaEmpleado> filas;
    filas.reserve(kEmpleados * kDias);
    for (int dia = 0; dia < kDias; ++dia) {
        for (int e = 0; e < kEmpleados; ++e) {
            AsistenciaEmpleado a;
            a.idEmpleado = empleados[e].id;
            a.fecha = QDateTime(kInicio.addDays(dia), QTime(0, 0));
            a.estadoEntrada = QString::fromLatin1(estados[(e + dia) % 8]);
            a.minutosRetardo = a.estadoEntrada == u"retardo" ? 14 : 0;
            a.minutosTrabajados = 480;
            a.entradaReal = a.fecha.addSecs(9 * 3600);
            a.salidaReal = a.fecha.addSecs(18 * 3600);
            filas.push_back(std::move(a));
        }
    }
    return filas;
}

void BM_EvaluarYCalcular500EmpleadosEn30Dias(benchmark::State& state) {
    const auto empleados = plantilla();
    const auto filas = mes(empleados);
    ErpConfiguracion reglas = ErpConfiguracion::porDefecto(QStringLiteral("neg"));
    reglas.bonoPuntualidadActivo = true;
    reglas.bonoPuntualidadRetardosPerdida = 3;
    const QDateTime inicio(kInicio, QTime(0, 0));
    const QDateTime fin(kInicio.addDays(kDias - 1), QTime(23, 59));
    for (auto _ : state) {
        const auto evaluaciones = EvaluadorPuntualidadNomina::evaluarTodos(filas, reglas, empleados, fin, inicio);
        double neto = 0;
        for (std::size_t i = 0; i < empleados.size(); ++i) {
            EntradaCalculoNomina entrada;
            entrada.bonoPuntualidad = evaluaciones[i].bonoGanado;
            entrada.deudaActual = i % 5 == 0 ? 1200.40 : 0;
            neto += calcularNominaAutomatica(empleados[i], entrada).sueldoNeto;
        }
        benchmark::DoNotOptimize(neto);
    }
}
BENCHMARK(BM_EvaluarYCalcular500EmpleadosEn30Dias)->Unit(benchmark::kMillisecond);

} // namespace
