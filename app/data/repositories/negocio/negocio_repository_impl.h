#pragma once

#include "app/data/services/configuracion/escritura_guardada.h"
#include "app/data/services/configuracion/senal_configuracion.h"
#include "app/domain/repositories/negocio_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/preferences/preferences.h"
#include "app/platform/realtime/realtime_database.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace korvel::data {

// Businesses from `negocios`, with a device copy of every business read so an offline start still knows its
// branches; every write merges its columns into that copy.
class NegocioRepositoryImpl : public domain::NegocioRepository {
public:
    // `realtime` may be null: the current demand then goes to the backend only.
    NegocioRepositoryImpl(std::shared_ptr<platform::BackendClient> backend,
                          std::shared_ptr<platform::Preferences> preferences,
                          std::shared_ptr<platform::RealtimeDatabase> realtime = {});

    std::optional<domain::Negocio> getNegocio(const QString& idNegocio) override;
    std::optional<domain::Negocio> getCachedNegocio(const QString& idNegocio) override;
    std::vector<domain::Negocio> getNegociosPorPerfil(const QString& idPerfil) override;
    std::vector<domain::Negocio> getTodosLosNegociosSoporte() override;
    std::vector<core::json::Json> getEstadisticasDemandaHistorica(const QString& idNegocio) override;
    void updatePerfilNegocio(const domain::Negocio& visto, const QString& nombre,
                             const std::optional<QString>& telefono, const std::optional<QString>& urlLogo,
                             const std::optional<QString>& urlPortada) override;
    void updateConfiguracionB2c(const QString& idNegocio, const domain::CambiosConfiguracionB2c& cambios) override;
    void updateDatosTransferencia(const QString& idNegocio, const domain::DatosTransferencia& datos) override;
    void updateConfiguracionFidelidad(const QString& idNegocio,
                                      const domain::ConfiguracionFidelidad& fidelidad) override;
    void setB2cHabilitado(const QString& idNegocio, bool habilitado) override;
    void marcarOnboardingCompletado(const QString& idNegocio) override;
    void updateAnticipoReservaObligatorio(const QString& idNegocio, bool obligatorio) override;
    void updatePorcentajeAnticipoReserva(const QString& idNegocio, int porcentaje) override;
    void actualizarDemandaActual(const QString& idNegocio, const QString& nivel) override;

    static QString claveNegocio(const QString& id) { return QStringLiteral("cached_negocio_") + id; }
    static QString claveSucursales(const QString& uid) { return QStringLiteral("cached_negocios_profile_") + uid; }
    static QString claveSoporte() { return QStringLiteral("cached_negocios_soporte"); }

private:
    double tarifaEnvioPlataforma() const;
    void guardarLista(const QString& clave, const std::vector<domain::Negocio>& negocios);
    std::vector<domain::Negocio> leerLista(const QString& clave) const;
    // Rings the configuration doorbell ("negocio") after the write unless `avisar` is false.
    void escribir(const char* operacion, const QString& idNegocio, const core::json::Json& columnas,
                  bool avisar = true);
    void mergeCacheNegocio(const QString& idNegocio, const core::json::Json& columnas);
    // The row as last read from the backend in this run: what a guarded form expects to find.
    void recordarFila(const QString& idNegocio, const core::json::Json& fila);
    std::optional<core::json::Json> valoresVistos(const QString& idNegocio, const core::json::Json& columnas) const;

    std::shared_ptr<platform::BackendClient> _backend;
    std::shared_ptr<platform::Preferences> _preferences;
    std::shared_ptr<platform::RealtimeDatabase> _realtime;
    EscrituraGuardada _escritura;
    mutable std::mutex _mutexFilas;
    std::map<QString, core::json::Json> _filasLeidas;
    SenalConfiguracion _senal;
};

} // namespace korvel::data
