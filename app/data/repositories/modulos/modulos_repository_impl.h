#pragma once

#include "app/data/services/configuracion/escritura_guardada.h"
#include "app/data/services/configuracion/senal_configuracion.h"
#include "app/domain/repositories/modulos_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/preferences/preferences.h"

#include <memory>
#include <optional>

namespace korvel::data {

// A business's module switches in `negocios.configuracion_modulos`, with a device copy per business. A save
// rings the configuration doorbell ("modulos") so the other terminals re-read.
class ModulosRepositoryImpl : public domain::ModulosRepository {
public:
    // `realtime` may be null: nothing rings then.
    ModulosRepositoryImpl(std::shared_ptr<platform::BackendClient> backend,
                          std::shared_ptr<platform::Preferences> preferences,
                          std::shared_ptr<platform::RealtimeDatabase> realtime = {});

    domain::ConfiguracionModulos getConfiguracion(const QString& idNegocio) override;
    domain::ConfiguracionModulos guardarCambio(const QString& idNegocio, const domain::ConfiguracionModulos& vista,
                                               const CambioModulos& cambio) override;
    domain::ConfiguracionModulos refrescarConfiguracionRemota(const QString& idNegocio) override;

    static QString claveCache(const QString& idNegocio) { return QStringLiteral("modulos_") + idNegocio; }

private:
    domain::ConfiguracionModulos fetchYCachear(const QString& idNegocio);
    // A map, or a text holding one (also twice encoded); anything else gives none.
    static std::optional<domain::ConfiguracionModulos> parsearConfiguracion(const core::json::Json& valor);

    std::shared_ptr<platform::BackendClient> _backend;
    std::shared_ptr<platform::Preferences> _preferences;
    EscrituraGuardada _escritura;
    SenalConfiguracion _senal;
};

} // namespace korvel::data
