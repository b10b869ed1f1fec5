// The staff tab after a search keystroke: filtering, sorting and laying out 500 staff cards, with the visible
// ones painted (goal: under 16 ms).

#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/screens/empleados/widgets/plantilla_empleados_tab.h"
#include "bench/support/pantalla_expuesta.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

namespace {

using korvel::domain::Empleado;
using korvel::domain::UserRole;

class Plantilla500 : public korvel::domain::EmpleadosRepository {
public:
    std::vector<Empleado> getEmpleados(const QString&) override {
        const char* nombres[] = {"María López", "Juan Pérez", "Lucía Núñez", "Pedro Ramírez", "Rosa Peña"};
        const UserRole roles[] = {UserRole::cajero, UserRole::mesero, UserRole::cocinero, UserRole::lavador,
                                  UserRole::admin};
        std::vector<Empleado> filas;
        for (int i = 0; i < 500; ++i) {
            Empleado e;
            e.id = QStringLiteral("emp-%1").arg(i);
            e.nombre = QStringLiteral("%1 %2").arg(QString::fromUtf8(nombres[i % 5])).arg(i);
            e.telefono = QStringLiteral("55%1").arg(10000000 + i * 37);
            e.rol = roles[i % 5];
            e.roles = {e.rol};
            if (i % 7 == 0) {
                e.roles.push_back(UserRole::cajero);
            }
            if (i % 3 == 0) {
                e.filtroKds = korvel::core::json::Json{{"id_cocina", "k1"}, {"nombre_cocina", "Cocina Caliente"}};
            }
            e.estadoAcceso = i % 4 != 0;
            filas.push_back(std::move(e));
        }
        return filas;
    }
    std::vector<Empleado> refreshEmpleados(const QString& id) override { return getEmpleados(id); }
    void guardarEmpleado(const Empleado&, const QString&) override {}
    void darDeBajaEmpleado(const QString&, const QString&) override {}
    void actualizarEstadoAcceso(const QString&, bool, const std::optional<QString>&) override {}
};

void BM_PlantillaTrasUnaTecla(benchmark::State& state) {
    auto provider = std::make_shared<korvel::ui::EmpleadosProvider>(std::make_shared<Plantilla500>());
    provider->setIdPerfilActual(QStringLiteral("yo"));
    const auto carga = provider->cargarEmpleados(QStringLiteral("neg"));
    QElapsedTimer reloj;
    reloj.start();
    while (!carga.isFinished() && reloj.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    korvel::ui::PlantillaEmpleadosTab::Servicios s;
    s.empleados = provider;
    korvel::ui::PlantillaEmpleadosTab tab(s, QStringLiteral("neg"));
    tab.resize(1280, 800);
    korvel::bench::exponer(tab);
    // Each keystroke widens or narrows the match, so every pass re-sorts and re-lays a different list.
    const QString textos[] = {QString(), QStringLiteral("l"), QStringLiteral("lu"), QStringLiteral("r")};
    int tecla = 0;
    korvel::bench::PintadasDe pintadas(tab.lista()->viewport());
    for (auto _ : state) {
        tab.busqueda()->setText(textos[tecla++ % 4]);
        tab.lista()->doItemsLayout();
        tab.lista()->viewport()->repaint();
    }
    korvel::bench::exigirPintado(state, pintadas.pintadas, "the staff list");
    state.counters["tarjetas"] = static_cast<double>(provider->empleados().size());
}
BENCHMARK(BM_PlantillaTrasUnaTecla)->Unit(benchmark::kMillisecond);

} // namespace
