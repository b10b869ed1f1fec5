// The bulk payroll's arithmetic: the punctuality evaluation and the net-pay computation of 500 employees over
// 30 days of attendance (15,000 rows) (goal: under 10 ms).
// The payroll screens: a redraw of the bulk dialog with 300 candidates and their 30 days of attendance (every row
// recomputed, the list painted), and the history list refreshed with 5,000 payrolls and painted (goal: each under
// 16 ms).
// The payroll tab with 50 employees opened over in-memory holders (its loads side by side, each notifying), from the
// click until every card is there and the exposed window painted (aim: under 100 ms), against the floor of that
// screen: its 50 cards built once and painted.

#include "app/domain/services/calculo_nomina.h"
#include "app/domain/services/evaluador_puntualidad_nomina.h"

#include "app/presentation/screens/empleados/nominas/modal_liquidar_nomina_masiva.h"
#include "app/presentation/screens/empleados/nominas/nominas_reglas.h"
#include "app/presentation/screens/empleados/nominas/nominas_tab_view.h"
#include "app/presentation/screens/empleados/nominas/widgets/empleado_nomina_item_card.h"
#include "app/presentation/screens/empleados/nominas/widgets/nomina_historial_card.h"
#include "bench/support/pantalla_expuesta.h"
#include "bench/support/pares.h"
#include "tests/nominas/nominas_fakes.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QListView>
#include <QPixmap>

namespace {

using namespace korvel::domain;

// Measures payroll work from bare arithmetic up to whole painted screens, on generated data that
// is the same in each run apart from dates tied to today. The staff and attendance generators feed
// the arithmetic and the bulk dialog, the tab uses the staff alone, and the history builds its own
// payrolls. Screens with loads are driven by pumping the event loop until a condition holds or 30
// s pass. The dialog waits before its timed loop, while the tab waits inside the timed block
// because its loading is part of the result.
constexpr int kEmpleados = 500;
constexpr int kDias = 30;

// Thirty days from here stay within one month, which the bulk dialog's benchmark relies on when it
// turns the day of the month into an offset.
const QDate kInicio(2026, 3, 1);

std::vector<Empleado> plantilla() {
    std::vector<Empleado> empleados;
    for (int e = 0; e < kEmpleados; ++e) {
        Empleado emp;
        // Padded to six digits, so employee 7 is "0f8a000007-emp" and the first ten characters
        // already tell employees apart.
        emp.id = QStringLiteral("0f8a%1-emp").arg(e, 6, 10, QChar(u'0'));
        emp.sueldoBase = 2500.50 + e;
        // Together with the loan below, which falls on every fourth employee, this gives all four
        // combinations of balance and loan within any twelve employees: 0 has only the loan, 1
        // only the balance, 3 neither and 4 both.
        emp.saldoSueldoPendiente = e % 3 == 0 ? 0 : 3000.25;
        emp.topeRetencion = 30;
        emp.descuentoPrestamoSemanal = e % 4 == 0 ? 250 : 0;
        emp.controlAsistenciaActivo = true;
        empleados.push_back(std::move(emp));
    }
    return empleados;
}

// Expects at least kEmpleados entries, because the loops index by that constant and not by the
// vector's size. Rows come out day by day, so one employee's rows lie 500 apart instead of side by
// side.
std::vector<AsistenciaEmpleado> mes(const std::vector<Empleado>& empleados) {
    const char* estados[] = {"puntual", "puntual", "retardo", "puntual", "falta", "puntual", "descanso", "justificado"};
    std::vector<AsistenciaEmpleado> filas;
    filas.reserve(kEmpleados * kDias);
    for (int dia = 0; dia < kDias; ++dia) {
        for (int e = 0; e < kEmpleados; ++e) {
            AsistenciaEmpleado a;
            a.idEmpleado = empleados[e].id;
            a.fecha = QDateTime(kInicio.addDays(dia), QTime(0, 0));
            // The eight states shift by one per employee and per day. Employee 0 is late on days
            // 2, 10, 18 and 26, counting from 0; across the staff each person gets three or four
            // late days.
            a.estadoEntrada = QString::fromLatin1(estados[(e + dia) % 8]);
            // Reads the state just assigned, so it must stay after that line: only late rows carry
            // minutes.
            a.minutosRetardo = a.estadoEntrada == u"retardo" ? 14 : 0;
            a.minutosTrabajados = 480;
            // Both times count from the row's midnight, giving 09:00 and 18:00.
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
    // The threshold sits at the edge of the generated data, where employees have three or four
    // late days each.
    reglas.bonoPuntualidadRetardosPerdida = 3;
    const QDateTime inicio(kInicio, QTime(0, 0));
    // The period is inclusive: adding 29 days reaches the thirtieth, and 23:59 keeps that day's
    // rows, stamped at midnight, inside it.
    const QDateTime fin(kInicio.addDays(kDias - 1), QTime(23, 59));
    for (auto _ : state) {
        const auto evaluaciones = EvaluadorPuntualidadNomina::evaluarTodos(filas, reglas, empleados, fin, inicio);
        double neto = 0;
        for (std::size_t i = 0; i < empleados.size(); ++i) {
            EntradaCalculoNomina entrada;
            // Pairs results with employees by position, so the evaluator has to return one entry
            // per employee in the order of empleados.
            entrada.bonoPuntualidad = evaluaciones[i].bonoGanado;
            entrada.deudaActual = i % 5 == 0 ? 1200.40 : 0;
            neto += calcularNominaAutomatica(empleados[i], entrada).sueldoNeto;
        }
        // Summing every net pay and handing the sum over keeps the compiler from dropping the
        // calculation as unused.
        benchmark::DoNotOptimize(neto);
    }
}
BENCHMARK(BM_EvaluarYCalcular500EmpleadosEn30Dias)->Unit(benchmark::kMillisecond);

void BM_RedibujoLiquidacionMasiva300Candidatos(benchmark::State& state) {
    korvel::test::BancoNominas banco;
    auto empleados = plantilla();
    // Must run before the staff is cut to 300, since mes reads 500 entries and would run past the
    // end of a shorter vector.
    auto filas = mes(empleados); // the whole staff's month; 300 of them are candidates
    empleados.resize(300);
    for (auto& e : empleados) {
        e.nombre = QStringLiteral("Colaborador ") + e.id.left(10);
    }
    for (auto& f : filas) {
        // Moves the month to end today: day 1 becomes today and day 30 becomes 29 days ago. It
        // works because the generated dates share one month, so their day numbers do not repeat.
        f.fecha = QDateTime(QDate::currentDate().addDays(-(f.fecha.date().day() - 1)), QTime(0, 0));
    }
    banco.asistencias->filas = std::move(filas);
    QWidget ventana;
    ventana.resize(900, 900);
    ventana.show();
    auto* m = korvel::ui::ModalLiquidarNominaMasiva::mostrar(&ventana, banco.s, empleados, QStringLiteral("neg"),
                                                             QStringLiteral("emp-dueno"));
    QElapsedTimer espera;
    espera.start();
    // Attendance arrives through the event loop; waiting here keeps the load out of the timing and
    // gives the redraw rows to compute.
    while (!m->asistenciasCargadas() && espera.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // Sized once the dialog is shown and its wait is over, so the canvas matches the viewport
    // painted below.
    QPixmap lienzo(m->lista()->viewport()->size());
    for (auto _ : state) {
        m->recalcular();
        // render paints synchronously into the pixmap, so the paint belongs to this iteration
        // without an event loop turn.
        m->lista()->viewport()->render(&lienzo);
        benchmark::DoNotOptimize(m->totalSeleccion());
    }
}
BENCHMARK(BM_RedibujoLiquidacionMasiva300Candidatos)->Unit(benchmark::kMillisecond);

void BM_HistorialDe5000Nominas(benchmark::State& state) {
    std::vector<Nomina> nominas;
    nominas.reserve(5000);
    for (int i = 0; i < 5000; ++i) {
        Nomina n;
        n.idNomina = QStringLiteral("nom-%1").arg(i);
        n.idEmpleado = QStringLiteral("emp-%1").arg(i % 300);
        n.nombreEmpleado = QStringLiteral("Colaborador %1").arg(i % 300);
        // Employee and start date both follow i % 300, so 300 employees share the 5,000 payrolls
        // with 16 or 17 each.
        n.fechaInicio = QDateTime(kInicio.addDays(-(i % 300)), QTime(0, 0));
        // Six days after the start makes a week of seven days, both ends counted.
        n.fechaFin = n.fechaInicio.addDays(6);
        n.fechaPago = n.fechaFin;
        n.sueldoNeto = 2500.50 + i;
        n.metodoPago = i % 3 == 0 ? QStringLiteral("efectivo") : QStringLiteral("transferencia");
        n.nombre = QStringLiteral("Cocina");
        nominas.push_back(std::move(n));
    }
    korvel::ui::RejillaPintada::Medidas medidas;
    medidas.anchoMaximo = 1200;
    // The extra 12 px leave room around the fixed card height; the tile height takes the same
    // value.
    medidas.altoFila = korvel::ui::NominaHistorialCard::kAlto + 12;
    medidas.altoTile = medidas.altoFila;
    korvel::ui::RejillaPintada lista(medidas);
    lista.setRejilla(false);
    // Parented to the list because setModel does not take ownership; the delegate below is
    // parented for the same reason.
    auto* modelo = new korvel::ui::ModeloHistorialNominas(&lista);
    lista.setModel(modelo);
    lista.setItemDelegate(new korvel::ui::NominaHistorialCard(&lista));
    lista.resize(1100, 800);
    lista.show();
    QPixmap lienzo(lista.viewport()->size());
    for (auto _ : state) {
        // Replaces the whole list in each pass, with the function turning payrolls into what the
        // card shows, so the conversion is at the model's discretion but within the timing.
        modelo->setElementos(nominas, korvel::ui::VistaHistorialNomina::de);
        lista.viewport()->render(&lienzo);
        benchmark::DoNotOptimize(modelo->rowCount());
    }
}
BENCHMARK(BM_HistorialDe5000Nominas)->Unit(benchmark::kMillisecond);

void BM_PestanaNominas50EmpleadosContraSusTarjetasUnaVez(benchmark::State& state) {
    korvel::test::BancoNominas banco;
    auto empleados = plantilla();
    empleados.resize(50);
    for (auto& e : empleados) {
        e.nombre = QStringLiteral("Colaborador ") + e.id.left(10);
        e.telefono = QStringLiteral("55") + e.id.left(8);
        e.periodoPago = QStringLiteral("semana");
    }
    // The tab reads its staff from this holder, while the floor builds cards from the same vector,
    // so both sides show the same 50 people.
    banco.personal->cambiar(empleados);
    const QSize tamano(1100, 900);
    QPixmap lienzo(tamano);
    // Returns when the condition holds or after 30 s, without telling which; the 5 ms slices keep
    // the condition checked often.
    const auto esperar = [](const std::function<bool()>& listo) {
        QElapsedTimer espera;
        espera.start();
        while (!listo() && espera.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    };
    // Every card painted, in the tab's window as exposed and in the floor's page (rendered whole).
    korvel::bench::PintadasDeClase<korvel::ui::EmpleadoNominaItemCard> tarjetas;
    std::vector<double> enLaPestana;
    korvel::bench::medirPar(
        state, "pestana", "tarjetas_una_vez",
        [&] {
            // The count keeps growing across passes and also takes in the floor's cards, so only
            // the difference belongs to this opening of the tab.
            const long long antes = tarjetas.pintadas;
            const double us = korvel::bench::microsegundos([&] {
                // Taken before the tab exists: the wait below needs a read beyond this number, or
                // reads from an earlier pass would satisfy it at once.
                const int lecturas = banco.cartera->lecturas;
                korvel::ui::NominasTabView tab(banco.s, QStringLiteral("neg"), true);
                tab.resize(tamano);
                korvel::bench::exponer(tab);
                esperar([&] {
                    // All three are needed: a new read has begun, the credits are no longer
                    // loading, and there is a card for each employee. The loading flag alone is
                    // also false before any load starts.
                    return banco.cartera->lecturas > lecturas && !banco.s.credito.creditos->isLoading() &&
                           tab.tarjetas().size() == empleados.size();
                });
                QCoreApplication::processEvents();
                // repaint draws at once, so the finished cards are painted before the block ends.
                // The tab is local to the block, which puts its teardown there too, as with the
                // floor's page.
                tab.repaint();
            });
            enLaPestana.push_back(static_cast<double>(tarjetas.pintadas - antes));
            return us;
        },
        [&] {
            return korvel::bench::microsegundos([&] {
                QWidget pagina;
                pagina.resize(tamano);
                auto* rejilla = new QGridLayout(&pagina);
                const int columnas = korvel::ui::nominas::columnasTarjetas(tamano.width());
                for (std::size_t i = 0; i < empleados.size(); ++i) {
                    const auto vista = korvel::ui::VistaTarjetaNomina::de(empleados[i], 0, QStringLiteral("Matriz"));
                    rejilla->addWidget(new korvel::ui::EmpleadoNominaItemCard(empleados[i], vista, true, columnas > 1),
                                       static_cast<int>(i) / columnas, static_cast<int>(i) % columnas);
                }
                pagina.show();
                QCoreApplication::processEvents();
                pagina.render(&lienzo);
            });
        });
    state.counters["tarjetas_pintadas"] = korvel::bench::mediana(enLaPestana);
    // The median must be above zero, so a single pass without paint does not spoil the run, but a
    // window that mostly stayed unpainted reports an error instead of a flattering time.
    if (korvel::bench::mediana(enLaPestana) == 0) {
        state.SkipWithError("the tab painted no card: its window was never exposed");
    }
}
BENCHMARK(BM_PestanaNominas50EmpleadosContraSusTarjetasUnaVez)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
