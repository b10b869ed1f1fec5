// The PIN login with the backend unreachable, over a staff of 500: the PIN typed on the PIN screen is checked
// against the verifiers kept on the device and the operator session opens (goal: within 5 ms beside the one
// key derivation each typed PIN costs). `BM_UnaDerivacion` measures that derivation alone, `BM_BuscarEntre500`
// the check of a typed PIN among the staff's verifiers read afresh and `BM_BuscarEntre500Leidos` with them kept
// read, for the difference.

#include "app/core/services/pin_hash_helper.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/active_empleado_provider.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>

namespace {

using korvel::domain::Empleado;
using korvel::domain::UserRole;

constexpr int kPlantilla = 500;

QByteArray sal() {
    return QByteArray::fromHex("5f2b9c04a7d13e68b2c0f91e4d7a3356");
}

QString pinDe(int i) {
    return QStringLiteral("%1").arg(100000 + i * 7, 6, 10, QLatin1Char('0'));
}

// The business's staff as the device keeps it: each with the verifier the backend issued (one salt and count).
class PlantillaConVerificadores : public korvel::domain::EmpleadosRepository {
public:
    PlantillaConVerificadores() {
        for (int i = 0; i < kPlantilla; ++i) {
            Empleado e;
            e.id = QStringLiteral("emp-%1").arg(i);
            e.nombre = QStringLiteral("Empleado %1").arg(i);
            e.rol = i % 3 == 0 ? UserRole::mesero : UserRole::cajero;
            e.roles = {e.rol};
            e.tienePinAcceso = true;
            e.offlinePinVerifier = korvel::core::PinHashHelper::computeOfflineVerifier(pinDe(i), sal());
            _filas.push_back(std::move(e));
        }
    }
    std::vector<Empleado> getEmpleados(const QString&) override { return _filas; }
    std::vector<Empleado> refreshEmpleados(const QString& id) override { return getEmpleados(id); }
    void guardarEmpleado(const Empleado&, const QString&) override {}
    void darDeBajaEmpleado(const QString&, const QString&) override {}
    void actualizarEstadoAcceso(const QString&, bool, const std::optional<QString>&) override {}

private:
    std::vector<Empleado> _filas;
};

void BM_LoginPinSinRed(benchmark::State& state) {
    QTemporaryDir dir;
    korvel::ui::ActiveEmpleadoProvider::Dependencias deps;
    deps.empleados = std::make_shared<PlantillaConVerificadores>();
    deps.preferences = std::make_shared<korvel::platform::SettingsPreferences>(dir.filePath(QStringLiteral("p.ini")));
    deps.sesion.mint = [](const QString&, const korvel::core::OperadorLogin&) {
        return korvel::core::OperadorJwtResult::fallo(QStringLiteral("NETWORK_ERROR"), QStringLiteral("sin red"), true);
    };
    deps.sesion.hasOperadorJwt = [] { return false; };
    deps.sesion.isTerminalSession = [] { return false; };
    deps.sesion.clearOperador = [] {};
    korvel::ui::ActiveEmpleadoProvider operador(deps);
    int vuelta = 0;
    for (auto _ : state) {
        korvel::ui::ActiveEmpleadoProvider::LoginPin login;
        login.idNegocio = QStringLiteral("n1");
        // Someone near the end of the list, so every verifier before it is compared.
        login.pin = pinDe(kPlantilla - 1 - (vuelta++ % 10));
        login.hayCajaAbierta = true;
        auto hecho = operador.loginEmpleadoConPin(login);
        while (!hecho.isFinished()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        if (!hecho.result()) {
            state.SkipWithError("the PIN was refused");
            break;
        }
        state.PauseTiming();
        operador.logoutEmpleado();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoginPinSinRed)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuscarEntre500(benchmark::State& state) {
    PlantillaConVerificadores plantilla;
    std::vector<std::optional<QString>> verificadores;
    for (const Empleado& e : plantilla.getEmpleados(QStringLiteral("n1"))) {
        verificadores.push_back(e.offlinePinVerifier);
    }
    int vuelta = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            korvel::core::PinHashHelper::findOfflineVerifier(verificadores, pinDe(kPlantilla - 1 - (vuelta++ % 10))));
    }
}
BENCHMARK(BM_BuscarEntre500)->Unit(benchmark::kMillisecond);

// The same search with the staff's verifiers kept read between PINs (every PIN after the first).
void BM_BuscarEntre500Leidos(benchmark::State& state) {
    PlantillaConVerificadores plantilla;
    std::vector<std::optional<QString>> verificadores;
    for (const Empleado& e : plantilla.getEmpleados(QStringLiteral("n1"))) {
        verificadores.push_back(e.offlinePinVerifier);
    }
    korvel::core::CacheVerificadoresPin leidos;
    (void)leidos.buscar(QStringLiteral("n1"), verificadores, pinDe(0));
    int vuelta = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            leidos.buscar(QStringLiteral("n1"), verificadores, pinDe(kPlantilla - 1 - (vuelta++ % 10))));
    }
}
BENCHMARK(BM_BuscarEntre500Leidos)->Unit(benchmark::kMillisecond);

void BM_UnaDerivacion(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(korvel::core::PinHashHelper::computeOfflineVerifier(pinDe(3), sal()));
    }
}
BENCHMARK(BM_UnaDerivacion)->Unit(benchmark::kMillisecond);

} // namespace
