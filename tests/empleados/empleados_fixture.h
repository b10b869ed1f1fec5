/*
 * Builds an offline session of business "n1" that the staff tests run against. SesionEmpleados
 * loads a profile with the given role, then wires the operator provider and the staff provider to
 * one in-memory repository, so what either saves lands in the same record. Reads come from the
 * list given at construction, while saves go to a separate record that tests inspect. A test can
 * hold a save back or make it fail after landing, and can put an operator in place through
 * operar().
 */
#pragma once

#include "app/domain/repositories/empleados_repository.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "tests/presentation/perfil_fakes.h"

#include <QTemporaryDir>

#include <future>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace korvel::test {

// A staff list held in memory; every write is recorded.
class PlantillaEnMemoria : public domain::EmpleadosRepository {
public:
    explicit PlantillaEnMemoria(std::vector<domain::Empleado> lista = {}) : _lista(std::move(lista)) {}
    std::vector<domain::Empleado> getEmpleados(const QString&) override {
        std::lock_guard lock(_mutex);
        return _lista;
    }
    std::vector<domain::Empleado> refreshEmpleados(const QString& negocio) override { return getEmpleados(negocio); }
    void guardarEmpleado(const domain::Empleado& e, const QString&) override {
        // The wait comes before the lock: a save held back here would otherwise block
        // getEmpleados() and cuantosGuardados() until it was released.
        if (espera) {
            espera->wait();
        }
        std::lock_guard lock(_mutex);
        guardados.push_back(e);
        // The employee is already recorded when this throws. With answersLost = 1, a save and its
        // retry leave two entries in guardados, the first of them reported to the caller as
        // failed.
        if (answersLost > 0) {
            --answersLost;
            throw std::runtime_error("Se perdió la respuesta");
        }
    }
    void darDeBajaEmpleado(const QString&, const QString&) override {}
    void actualizarEstadoAcceso(const QString& id, bool estado, const std::optional<QString>&) override {
        std::lock_guard lock(_mutex);
        accesos.emplace_back(id, estado);
    }

    std::size_t cuantosGuardados() {
        std::lock_guard lock(_mutex);
        return guardados.size();
    }

    // When set, a save waits for it.
    std::optional<std::shared_future<void>> espera;
    // So many saves land and then fail, as when their answer is lost.
    int answersLost = 0;
    // A saved employee is not added to _lista, so a refresh still returns the starting list.
    // Reading this vector directly takes no lock; while a save may be running on another thread,
    // cuantosGuardados() is the way to look.
    std::vector<domain::Empleado> guardados;
    std::vector<std::pair<QString, bool>> accesos;

private:
    std::mutex _mutex;
    std::vector<domain::Empleado> _lista;
};

// The signed-in profile, the operator session and the staff list of business "n1", offline.
struct SesionEmpleados {
    explicit SesionEmpleados(domain::UserRole rolPerfil, std::vector<domain::Empleado> plantilla = {}) {
        domain::UserProfile perfil;
        perfil.id = QStringLiteral("owner");
        perfil.nombre = QStringLiteral("Dueña");
        perfil.rol = rolPerfil;
        perfil.idNegocio = QStringLiteral("n1");
        perfiles = std::make_shared<ui::ProfileProvider>(std::make_shared<PerfilSinConexion>(perfil), nullptr,
                                                         std::make_shared<SesionDelDispositivo>(), nullptr);
        perfiles->loadProfile(perfil.id);
        preferences = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        repositorio = std::make_shared<PlantillaEnMemoria>(std::move(plantilla));
        ui::ActiveEmpleadoProvider::Dependencias deps;
        // The repository and the preferences must exist by now, since the dependencies receive the
        // pointers as they stand at this moment.
        deps.empleados = repositorio;
        deps.preferences = preferences;
        deps.sesion.hasOperadorJwt = [] { return true; };
        deps.sesion.isTerminalSession = [] { return false; };
        activo = std::make_shared<ui::ActiveEmpleadoProvider>(deps);
        empleados = std::make_shared<ui::EmpleadosProvider>(repositorio);
    }

    // Makes `e` the terminal's operator.
    void operar(const domain::Empleado& e) { activo->activarEmpleadoRecienCreado(e, QStringLiteral("n1")); }

    // Declared first and so destroyed last: the preferences file lies in this directory, which is
    // removed when the object goes.
    QTemporaryDir dir;
    std::shared_ptr<ui::ProfileProvider> perfiles;
    std::shared_ptr<platform::SettingsPreferences> preferences;
    std::shared_ptr<PlantillaEnMemoria> repositorio;
    std::shared_ptr<ui::ActiveEmpleadoProvider> activo;
    std::shared_ptr<ui::EmpleadosProvider> empleados;
};

inline domain::Empleado empleadoDe(const QString& id, const QString& nombre, domain::UserRole rol) {
    domain::Empleado e;
    e.id = id;
    e.nombre = nombre;
    e.rol = rol;
    // The main role and the list of roles are kept in agreement, with the main role as the sole
    // entry.
    e.roles = {rol};
    return e;
}

} // namespace korvel::test
