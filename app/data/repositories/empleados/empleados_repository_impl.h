#pragma once

#include "app/core/json/json.h"
#include "app/core/services/offline_pin_verifiers.h"
#include "app/domain/repositories/empleados_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/preferences/preferences.h"
#include "app/platform/realtime/realtime_database.h"

#include <QHash>
#include <QString>
#include <QThreadPool>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace korvel::data {

// The staff of a business: read from the backend (`fn_listar_empleados_pos`), kept as a copy in preferences
// ("cached_empleados_<business>") so staff lists and offline PIN logins work without the network, written as
// profile + staff row + kitchen-filter node. The copy holds neither PINs nor offline verifiers: the
// verifiers live in the secret store (`OfflinePinVerifiers`) and are put back on the employees it returns.
// Thread-safe; calls block. A cached read starts one background refresh per business.
class EmpleadosRepositoryImpl : public domain::EmpleadosRepository,
                                public std::enable_shared_from_this<EmpleadosRepositoryImpl> {
public:
    // `rtdb` may be null (no realtime database configured): the kitchen-filter node is then left alone.
    EmpleadosRepositoryImpl(std::shared_ptr<platform::BackendClient> backend,
                            std::shared_ptr<platform::Preferences> preferences,
                            std::shared_ptr<core::OfflinePinVerifiers> verificadores,
                            std::shared_ptr<platform::RealtimeDatabase> rtdb = {});
    ~EmpleadosRepositoryImpl() override;
    EmpleadosRepositoryImpl(const EmpleadosRepositoryImpl&) = delete;
    EmpleadosRepositoryImpl& operator=(const EmpleadosRepositoryImpl&) = delete;

    std::vector<domain::Empleado> getEmpleados(const QString& idNegocio) override;
    std::vector<domain::Empleado> refreshEmpleados(const QString& idNegocio) override;
    void guardarEmpleado(const domain::Empleado& empleado, const QString& idNegocio) override;
    void darDeBajaEmpleado(const QString& idEmpleado, const QString& idNegocio) override;
    void actualizarEstadoAcceso(const QString& idEmpleado, bool estadoAcceso,
                                const std::optional<QString>& idNegocio = std::nullopt) override;

    static QString cacheKey(const QString& idNegocio);

    static constexpr std::chrono::milliseconds kLimiteLista{6000};

private:
    std::optional<core::json::Json> leerCacheCruda(const QString& idNegocio) const;
    std::optional<std::vector<domain::Empleado>> leerEmpleadosDeCache(const QString& idNegocio) const;
    // `copiaDetras`: the device's copy is written behind the answer (the first read of a device with none).
    std::vector<domain::Empleado> fetchRemotoYCachear(const QString& idNegocio, bool copiaDetras = false);
    // Stores the rows without PINs and verifiers (now, or behind on the refresh thread); the verifiers go to the
    // secret store at once.
    void guardarCache(const QString& idNegocio, const core::json::Json& filas, bool copiaDetras = false);
    // Writes the copy and counts it (under `_cacheMutex`): a copy written behind drops itself when a newer one went.
    void escribirCopia(const QString& idNegocio, const core::json::Json& filas);
    void actualizarCampoEnCache(const QString& idNegocio, const QString& idEmpleado, const char* clave,
                                const core::json::Json& valor);
    std::vector<domain::Empleado> convertir(const QString& idNegocio, const core::json::Json& filas,
                                            bool conVerificadoresGuardados) const;
    void escribirNodoCocina(const domain::Empleado& empleado, const QString& idNegocio);
    QString perfilDe(const domain::Empleado& empleado, const QString& idNegocio, const QString& digitos);

    std::shared_ptr<platform::BackendClient> _backend;
    std::shared_ptr<platform::Preferences> _preferences;
    std::shared_ptr<core::OfflinePinVerifiers> _verificadores;
    std::shared_ptr<platform::RealtimeDatabase> _rtdb;

    mutable std::mutex _mutex;
    std::set<QString> _refrescosEnCurso;
    // Serialises read-modify-write of the copy and the verifiers.
    std::mutex _cacheMutex;
    QHash<QString, quint64> _versionesCopia; // under _cacheMutex
    // Background refreshes, waited for while this goes; last, so it goes first.
    QThreadPool _revalidaciones;
};

} // namespace korvel::data
