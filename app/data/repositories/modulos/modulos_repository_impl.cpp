#include "app/data/repositories/modulos/modulos_repository_impl.h"

#include "app/core/errors/korvel_exception.h"

#include <QDebug>

namespace korvel::data {

using core::json::Json;
using domain::ConfiguracionModulos;
using namespace std::chrono_literals;

ModulosRepositoryImpl::ModulosRepositoryImpl(std::shared_ptr<platform::BackendClient> backend,
                                             std::shared_ptr<platform::Preferences> preferences)
    : _backend(std::move(backend)), _preferences(std::move(preferences)) {}

std::optional<ConfiguracionModulos> ModulosRepositoryImpl::parsearConfiguracion(const Json& valor) {
    Json mapa = valor;
    for (int capa = 0; capa < 2 && mapa.is_string(); ++capa) {
        try {
            mapa = Json::parse(mapa.get<std::string>());
        } catch (const std::exception& error) {
            qWarning().noquote() << "[ModulosRepository] error parseando configuracion_modulos JSON string:"
                                 << error.what();
            return std::nullopt;
        }
    }
    if (!mapa.is_object()) {
        return std::nullopt;
    }
    return ConfiguracionModulos::fromJson(mapa);
}

ConfiguracionModulos ModulosRepositoryImpl::fetchYCachear(const QString& idNegocio) {
    const Json fila =
        _backend->from("negocios").select("configuracion_modulos").eq("id", idNegocio).timeout(5s).single();
    const Json* valor =
        fila.is_object() && fila.contains("configuracion_modulos") ? &fila["configuracion_modulos"] : nullptr;
    const ConfiguracionModulos configuracion =
        (valor != nullptr ? parsearConfiguracion(*valor) : std::nullopt).value_or(ConfiguracionModulos{});
    _preferences->setString(claveCache(idNegocio), QString::fromStdString(configuracion.toJson().dump()));
    return configuracion;
}

ConfiguracionModulos ModulosRepositoryImpl::refrescarConfiguracionRemota(const QString& idNegocio) {
    return fetchYCachear(idNegocio);
}

ConfiguracionModulos ModulosRepositoryImpl::getConfiguracion(const QString& idNegocio) {
    const auto texto = _preferences->getString(claveCache(idNegocio));
    if (texto && !texto->isEmpty()) {
        try {
            if (auto copia = parsearConfiguracion(Json(texto->toStdString()))) {
                return *copia;
            }
        } catch (const std::exception& error) {
            qWarning().noquote() << "[ModulosRepository] error decodificando caché de modulos:" << error.what();
        }
    }
    try {
        return fetchYCachear(idNegocio);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[ModulosRepository] fallo remoto en getConfiguracion sin caché:" << idNegocio
                             << error.what();
        return ConfiguracionModulos{};
    }
}

void ModulosRepositoryImpl::guardarConfiguracion(const QString& idNegocio, const ConfiguracionModulos& configuracion) {
    const Json mapa = configuracion.toJson();
    _backend->from("negocios")
        .update(Json{{"configuracion_modulos", mapa},
                     {"intervalo_reserva_minutos", configuracion.intervaloReservaMinutos},
                     {"capacidad_simultanea_reserva", configuracion.capacidadSimultaneaReserva}})
        .eq("id", idNegocio)
        .execute();
    _preferences->setString(claveCache(idNegocio), QString::fromStdString(mapa.dump()));
}

} // namespace korvel::data
