// The staff screen after a search keystroke: the role filter and search over 1,000 employees (goal: under
// 2 ms).

#include "app/presentation/providers/empleados_provider.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

using korvel::domain::Empleado;
using korvel::domain::UserRole;

// Times the staff provider's filtered list as the search text changes, with a role filter in
// force. RepositorioFijo generates the same employees on each read and ignores writes. The
// benchmark loads them once, pumping events until the future ends, and then changes nothing but
// the text inside the loop.
class RepositorioFijo : public korvel::domain::EmpleadosRepository {
public:
    std::vector<Empleado> getEmpleados(const QString&) override {
        const char* nombres[] = {"María López", "Juan Pérez", "Lucía Núñez", "Pedro Ramírez", "Rosa Peña"};
        const UserRole roles[] = {UserRole::cajero, UserRole::mesero, UserRole::cocinero, UserRole::repartidor,
                                  UserRole::lavador};
        std::vector<Empleado> filas;
        for (int i = 0; i < 1000; ++i) {
            Empleado e;
            e.id = QStringLiteral("emp-%1").arg(i);
            e.nombre = QStringLiteral("%1 %2").arg(QString::fromUtf8(nombres[i % 5])).arg(i);
            e.telefono = QStringLiteral("55%1").arg(10000000 + i * 37);
            e.rol = roles[i % 5];
            // Gives the cajero filter people whose main role is another one: employee 7 is a
            // cocinero who also holds cajero.
            if (i % 7 == 0) {
                e.roles = {e.rol, UserRole::cajero};
            }
            filas.push_back(std::move(e));
        }
        return filas;
    }
    std::vector<Empleado> refreshEmpleados(const QString& id) override { return getEmpleados(id); }
    void guardarEmpleado(const Empleado&, const QString&) override {}
    void darDeBajaEmpleado(const QString&, const QString&) override {}
    void actualizarEstadoAcceso(const QString&, bool, const std::optional<QString>&) override {}
};

void BM_FiltrarEmpleadosTrasUnaTecla(benchmark::State& state) {
    korvel::ui::EmpleadosProvider provider(std::make_shared<RepositorioFijo>());
    // Generated ids start with emp-, so none of the rows is the current profile.
    provider.setIdPerfilActual(QStringLiteral("yo"));
    const auto carga = provider.cargarEmpleados(QStringLiteral("neg"));
    QElapsedTimer reloj;
    reloj.start();
    // The load needs the event loop to finish; the wait is capped at 10 seconds.
    while (!carga.isFinished() && reloj.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    provider.setFiltroRol(QStringLiteral("cajero"));
    // The last text is typed without accents, unlike the generated name it resembles.
    const QString textos[] = {QStringLiteral("l"), QStringLiteral("lu"), QStringLiteral("luc"),
                              QStringLiteral("nunez")};
    int tecla = 0;
    for (auto _ : state) {
        provider.setQueryBusqueda(textos[tecla++ % 4]);
        benchmark::DoNotOptimize(provider.empleadosFiltrados().size());
    }
}
BENCHMARK(BM_FiltrarEmpleadosTrasUnaTecla)->Unit(benchmark::kMillisecond);

} // namespace
