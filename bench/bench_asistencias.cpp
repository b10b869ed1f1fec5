// The attendance week on the GUI thread with 300 employees (2,100 rows): applying a loaded week with its index
// and figures (goal: under 5 ms), a full refresh of the week matrix's model with every cell and the weekly bonus
// evaluation (goal: under 16 ms), and a paint of the daily timeline's visible rows and of all 300 rows (goal:
// under 16 ms each). The time clock's spreadsheet: parsing the committed 1,200-row workbook in each format
// (goal: under 100 ms each) and matching 200 people of a report against 500 employees (goal: under 20 ms).

#include "app/core/utils/clock.h"
#include "app/domain/repositories/asistencias_repository.h"
#include "app/domain/services/asistencias/excel_asistencia_parser.h"
#include "app/presentation/providers/asistencias/semana_asistencias.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/screens/empleados/asistencias/widgets/asistencias_gantt_widget.h"
#include "app/presentation/screens/empleados/asistencias/widgets/matriz_semaforo_modelo.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

using korvel::domain::AsistenciaEmpleado;
using korvel::domain::Empleado;

// Measures the attendance week and the time clock's spreadsheet import separately. The week
// benchmarks share one invented data set: semanaCargada makes the rows, plantilla the matching
// employees, and idDe gives both the same ids. Applying the week works on those rows directly,
// while the matrix and timeline go through a provider that loads them from an in-memory
// repository. Those two also fix the clock to the week's Sunday before loading. The import
// benchmarks read a sample workbook or build their own names, and keep that preparation outside
// the timed loop.
constexpr int kEmpleados = 300;

QString idDe(int e) {
    // The number is padded with zeros to six digits, so idDe(150) gives "0f8a000150-emp", the id
    // looked up in BM_AplicarSemanaDe300Empleados. A change of format here must be made there too.
    return QStringLiteral("0f8a%1-emp").arg(e, 6, 10, QChar(u'0'));
}

std::vector<AsistenciaEmpleado> semanaCargada(const QDate& lunes) {
    const char* estados[] = {"puntual", "puntual", "retardo", "puntual", "falta", "puntual", "descanso"};
    std::vector<AsistenciaEmpleado> filas;
    for (int dia = 0; dia < 7; ++dia) {
        for (int e = 0; e < kEmpleados; ++e) {
            AsistenciaEmpleado a;
            a.idAsistencia = QStringLiteral("asis-%1-%2").arg(e).arg(dia);
            a.idNegocio = QStringLiteral("neg");
            a.idEmpleado = idDe(e);
            a.fecha = QDateTime(lunes.addDays(dia), QTime(0, 0));
            // Shifting by the day takes each employee through all seven entries in the week: four
            // punctual days and one each of late, absent and rest. Employee 150 starts at index 3
            // (150 % 7) and reaches "descanso" on day 3.
            a.estadoEntrada = QString::fromLatin1(estados[(e + dia) % 7]);
            a.minutosRetardo = a.estadoEntrada == u"retardo" ? 14 : 0;
            a.minutosExtra = (e % 5 == 0) ? 35 : 0;
            a.estadoSalida = a.minutosExtra > 0 ? QStringLiteral("tiempo_extra") : QStringLiteral("a_tiempo");
            a.entradaReal = a.fecha.addSecs(9 * 3600);
            a.salidaReal = a.fecha.addSecs(18 * 3600);
            a.nombreEmpleado = QStringLiteral("Empleado %1").arg(e);
            filas.push_back(std::move(a));
        }
    }
    return filas;
}

std::vector<Empleado> plantilla() {
    std::vector<Empleado> v;
    for (int e = 0; e < kEmpleados; ++e) {
        Empleado x;
        x.id = idDe(e);
        x.nombre = QStringLiteral("Empleado Número %1").arg(e);
        x.horaInicio = QStringLiteral("09:00");
        x.horaFin = QStringLiteral("18:00");
        x.controlAsistenciaActivo = true;
        v.push_back(std::move(x));
    }
    return v;
}

// A week of Sunday's date, so every day of it has passed and each cell is worked out in full.
class SemanaFija : public korvel::domain::AsistenciasRepository {
public:
    explicit SemanaFija(std::vector<AsistenciaEmpleado> filas) : _filas(std::move(filas)) {}
    std::vector<AsistenciaEmpleado> getAsistenciasPorRango(const QString&, const QDate&, const QDate&,
                                                           const std::optional<QString>&) override {
        // The requested business and dates are ignored: the caller gets a copy of every row, so
        // the rows must already belong to the week the provider asks for.
        return _filas;
    }
    korvel::core::json::Json registrarChecado(const QString&, const QString&, const QString&) override { return {}; }
    korvel::core::json::Json registrarChecadoPorPinOQr(const QString&, const QString&, const QString&) override {
        return {};
    }
    void vincularIdChecadorExterno(const QString&, const QString&, const QString&) override {}
    void enrolarHuella(const QString&, const QString&, const QString&) override {}
    AsistenciaEmpleado guardarAsistenciaManual(const AsistenciaEmpleado& a) override { return a; }
    int guardarAsistenciasLote(const std::vector<AsistenciaEmpleado>&) override { return 0; }

private:
    std::vector<AsistenciaEmpleado> _filas;
};

// A Monday; the benchmarks reach the other days by adding to it, up to 6 for Sunday 15 March.
const QDate kLunes(2026, 3, 9);

// The state holder with the loaded week of 300 employees.
std::shared_ptr<korvel::ui::AsistenciasProvider> proveedorCargado() {
    auto provider =
        std::make_shared<korvel::ui::AsistenciasProvider>(std::make_shared<SemanaFija>(semanaCargada(kLunes)));
    auto carga = provider->cargarAsistencias(QStringLiteral("neg"));
    // Waits for both the future and the provider's own loading flag. Events are processed
    // meanwhile, because a plain blocking wait would hold up whatever the load delivers through
    // this thread's event loop. There is no time limit.
    while (!carga.isFinished() || provider->isLoading()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return provider;
}

void BM_AplicarSemanaDe300Empleados(benchmark::State& state) {
    korvel::ui::SemanaAsistencias semana(kLunes);
    const auto cargada = semanaCargada(kLunes);
    for (auto _ : state) {
        // aplicar consumes its argument, so each pass needs a fresh copy of the 2,100 rows; the
        // pause keeps that copying out of the result.
        state.PauseTiming();
        auto copia = cargada; // the worker's result, moved in as the state holder does
        state.ResumeTiming();
        semana.aplicar(std::move(copia));
        benchmark::DoNotOptimize(semana.porcentajePuntualidad());
        benchmark::DoNotOptimize(semana.obtener(QStringLiteral("0f8a000150-emp"), kLunes.addDays(3)));
    }
}
BENCHMARK(BM_AplicarSemanaDe300Empleados)->Unit(benchmark::kMillisecond);

void BM_RefrescoMatrizDe300Empleados(benchmark::State& state) {
    // Declared before the provider, so the fixed time already holds during the load and lasts
    // until the provider is gone.
    const korvel::core::ScopedFixedClock domingo(QDateTime(kLunes.addDays(6), QTime(20, 0)));
    const auto provider = proveedorCargado();
    const auto empleados = plantilla();
    auto configuracion = korvel::domain::ErpConfiguracion::porDefecto(QStringLiteral("neg"));
    configuracion.bonoPuntualidadActivo = true;
    // Wrapped once outside the loop, so that no pass pays for converting the configuration to an
    // optional.
    const std::optional<korvel::domain::ErpConfiguracion> conf = configuracion;
    korvel::ui::asistencias::MatrizSemaforoModelo modelo;
    for (auto _ : state) {
        modelo.refrescar(empleados, *provider, conf, kLunes.addDays(6));
        // Reads the last employee's row, which also requires that the model holds all 300.
        benchmark::DoNotOptimize(modelo.fila(kEmpleados - 1).resumen.dias.size());
    }
}
BENCHMARK(BM_RefrescoMatrizDe300Empleados)->Unit(benchmark::kMillisecond);

// `alto`: the painted height; the window's 800 for the rows in view, or every row.
void pintarLinea(benchmark::State& state, bool todas) {
    const korvel::core::ScopedFixedClock domingo(QDateTime(kLunes.addDays(6), QTime(20, 0)));
    const auto provider = proveedorCargado();
    const auto empleados = plantilla();
    korvel::ui::gantt::LineaTiempoGantt linea(*provider);
    // empleados is passed by address; being declared before linea, it is destroyed after it.
    linea.establecer(&empleados, kLunes.addDays(2));
    linea.ajustarAncho(1200);
    // The height is read only after the employees and the width are set, as the full-height image
    // is sized from it.
    const int alto = todas ? linea.height() : 800;
    QImage imagen(linea.width(), alto, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Renders straight into the image, without showing a window. The region limits the paint
        // to the chosen height, so the visible case asks only for the top 800 pixels.
        linea.render(&imagen, QPoint(), QRegion(0, 0, linea.width(), alto));
        benchmark::DoNotOptimize(imagen.constBits());
    }
}

void BM_PintarLineaDeTiempoVisible(benchmark::State& state) {
    pintarLinea(state, false);
}
BENCHMARK(BM_PintarLineaDeTiempoVisible)->Unit(benchmark::kMillisecond);

void BM_PintarLineaDeTiempo300Filas(benchmark::State& state) {
    pintarLinea(state, true);
}
BENCHMARK(BM_PintarLineaDeTiempo300Filas)->Unit(benchmark::kMillisecond);

QByteArray libroGrande(const char* extension) {
    QFile f(QStringLiteral(KORVEL_BENCH_SOURCE_DIR "/tests/data/workbooks/asistencia_grande.") +
            QLatin1String(extension));
    if (!f.open(QIODevice::ReadOnly)) {
        // Ends the process, so an unreadable workbook can't be timed as an empty one.
        qFatal("missing sample workbook %s", qPrintable(f.fileName()));
    }
    return f.readAll();
}

void parsearLibro(benchmark::State& state, const char* extension) {
    // Read once before the loop: disk access is not part of the parsing time.
    const QByteArray bytes = libroGrande(extension);
    for (auto _ : state) {
        const auto reporte = korvel::domain::ExcelAsistenciaParser::parseBytes(bytes, QDate(2026, 1, 20));
        benchmark::DoNotOptimize(reporte.empleados.size());
    }
}

void BM_ParsearExcelChecador1200FilasXls(benchmark::State& state) {
    parsearLibro(state, "xls");
}
BENCHMARK(BM_ParsearExcelChecador1200FilasXls)->Unit(benchmark::kMillisecond);

void BM_ParsearExcelChecador1200FilasXlsx(benchmark::State& state) {
    parsearLibro(state, "xlsx");
}
BENCHMARK(BM_ParsearExcelChecador1200FilasXlsx)->Unit(benchmark::kMillisecond);

void BM_Vincular200PersonasCon500Empleados(benchmark::State& state) {
    const char* nombres[] = {"Ana", "Luis", "María", "José", "Carmen", "Jorge", "Lucía", "Pedro", "Rosa", "Iván"};
    const char* apellidos[] = {"López", "García", "Hernández", "Martínez", "Pérez", "Ramírez", "Cruz", "Flores"};
    std::vector<Empleado> empleados;
    for (int i = 0; i < 500; ++i) {
        Empleado e;
        e.id = idDe(i);
        // The three indexes act as digits of i, so no two of the 500 full names are equal, though
        // many share a first name and a surname. Employee 123 is José (3), Pérez (12 % 8 = 4),
        // García (123 / 80 = 1).
        e.nombre = QStringLiteral("%1 %2 %3")
                       .arg(QString::fromUtf8(nombres[i % 10]), QString::fromUtf8(apellidos[(i / 10) % 8]),
                            QString::fromUtf8(apellidos[(i / 80) % 8]));
        empleados.push_back(e);
    }
    std::vector<korvel::domain::EmpleadoChecadorExcel> personas(200);
    for (int i = 0; i < 200; ++i) {
        personas[std::size_t(i)].idChecador = QString::number(5000 + i);
        // Takes the employees at odd positions, 1 to 399, in capitals, so the report never has the
        // exact spelling of the staff list. Person 61 is "JOSÉ PÉREZ GARCÍA", from employee 123.
        personas[std::size_t(i)].nombre = empleados[std::size_t(i * 2 + 1)].nombre.toUpper();
    }
    using korvel::domain::ExcelAsistenciaParser;
    for (auto _ : state) {
        // Prepared once per pass and shared by the 200 lookups, but inside the loop, so its cost
        // counts towards the matching.
        const auto nombres = ExcelAsistenciaParser::nombresCandidatos(empleados);
        int vinculadas = 0;
        for (const auto& p : personas) {
            vinculadas += ExcelAsistenciaParser::sugerirEmpleadoMatch(p, empleados, nombres) != nullptr;
        }
        benchmark::DoNotOptimize(vinculadas);
    }
}
BENCHMARK(BM_Vincular200PersonasCon500Empleados)->Unit(benchmark::kMillisecond);

} // namespace
