/*
 * Loads and saves a business's module configuration, which is spread over a map column and two
 * number columns of `negocios`. getConfiguracion answers from the device copy when it is readable,
 * and refrescarConfiguracionRemota goes past that copy to the backend. guardarCambio applies a
 * change on top of the values stored at that moment, then refreshes the device copy and signals
 * the save. Reads and saves end in the same cache key, so the last one to finish decides what the
 * next getConfiguracion returns.
 */
#include "app/data/repositories/modulos/modulos_repository_impl.h"

#include "app/core/errors/korvel_exception.h"

#include <QDebug>

namespace korvel::data {

using core::json::Json;
using domain::ConfiguracionModulos;
using namespace std::chrono_literals;

namespace {

constexpr const char* kColumnaMapa = "configuracion_modulos";
constexpr const char* kColumnaIntervalo = "intervalo_reserva_minutos";
constexpr const char* kColumnaCapacidad = "capacidad_simultanea_reserva";

// The three stored columns a save writes, as they would hold `configuracion`.
Json columnasDe(const ConfiguracionModulos& configuracion) {
    return Json{{kColumnaMapa, configuracion.toJson()},
                {kColumnaIntervalo, configuracion.intervaloReservaMinutos},
                {kColumnaCapacidad, configuracion.capacidadSimultaneaReserva}};
}

} // namespace

ModulosRepositoryImpl::ModulosRepositoryImpl(std::shared_ptr<platform::BackendClient> backend,
                                             std::shared_ptr<platform::Preferences> preferences,
                                             std::shared_ptr<platform::RealtimeDatabase> realtime)
    : _backend(backend), _preferences(std::move(preferences)), _escritura(std::move(backend), {kColumnaMapa}),
      _senal(std::move(realtime)) {}

// Peels at most two layers of text: for a map encoded twice, the first pass yields a text and the
// second the map. A third layer would still be a text and gives none, as does a text that cannot
// be parsed.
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
    const Json fila = _backend->from("negocios")
                          .select("configuracion_modulos,intervalo_reserva_minutos,capacidad_simultanea_reserva")
                          .eq("id", idNegocio)
                          .timeout(5s)
                          .single();
    // The key is checked first because a const Json must not be indexed by a missing one. The
    // pointer refers into `fila`, which lives to the end of the method.
    const Json* valor =
        fila.is_object() && fila.contains("configuracion_modulos") ? &fila["configuracion_modulos"] : nullptr;
    // A missing or unreadable map falls back to the defaults, and the number columns below still
    // apply to them.
    ConfiguracionModulos configuracion =
        (valor != nullptr ? parsearConfiguracion(*valor) : std::nullopt).value_or(ConfiguracionModulos{});
    // The slot length and the capacity live in their own columns too (the consumer-app settings write them
    // there): a column that holds a value wins over the map.
    if (const auto it = fila.find(kColumnaIntervalo); it != fila.end() && it->is_number_integer()) {
        // With 30 in the map and 45 in the column the result is 45; a null or a text in the column
        // leaves 30.
        configuracion.intervaloReservaMinutos = it->get<int>();
    }
    if (const auto it = fila.find(kColumnaCapacidad); it != fila.end() && it->is_number_integer()) {
        configuracion.capacidadSimultaneaReserva = it->get<int>();
    }
    // Reached after a successful read, so a failed request leaves the previous copy in place.
    _preferences->setString(claveCache(idNegocio), QString::fromStdString(configuracion.toJson().dump()));
    return configuracion;
}

ConfiguracionModulos ModulosRepositoryImpl::refrescarConfiguracionRemota(const QString& idNegocio) {
    return fetchYCachear(idNegocio);
}

// The device copy has no expiry: while it can be read, the backend is not asked.
ConfiguracionModulos ModulosRepositoryImpl::getConfiguracion(const QString& idNegocio) {
    const auto texto = _preferences->getString(claveCache(idNegocio));
    if (texto && !texto->isEmpty()) {
        try {
            // Wrapping the cached text in a Json string lets parsearConfiguracion decode it as its
            // first layer.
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
        // These defaults are not cached, so the next call tries the backend again.
        return ConfiguracionModulos{};
    }
}

ConfiguracionModulos ModulosRepositoryImpl::guardarCambio(const QString& idNegocio, const ConfiguracionModulos& vista,
                                                          const CambioModulos& cambio) {
    ConfiguracionModulos escrita;
    // Can run more than once: `escrita` is reset at the start, so `cambio` is never applied on top
    // of its own earlier result. `actuales` must hold all three columns.
    const auto aplicar = [&](const Json& actuales) {
        // The map as stored; the slot length and capacity columns are what the consumer-app settings change.
        escrita = vista;
        // When the stored values differ from the view, the change is applied to the stored ones:
        // if the view shows an interval of 30, the column holds 45 and `cambio` flips a switch, 45
        // is kept along with the flip.
        if (actuales != columnasDe(vista)) {
            escrita = parsearConfiguracion(actuales[kColumnaMapa]).value_or(ConfiguracionModulos{});
            const Json& intervalo = actuales[kColumnaIntervalo];
            const Json& capacidad = actuales[kColumnaCapacidad];
            escrita.intervaloReservaMinutos =
                intervalo.is_number_integer() ? intervalo.get<int>() : escrita.intervaloReservaMinutos;
            escrita.capacidadSimultaneaReserva =
                capacidad.is_number_integer() ? capacidad.get<int>() : escrita.capacidadSimultaneaReserva;
        }
        cambio(escrita);
        return columnasDe(escrita);
    };
    _escritura.aplicar(idNegocio, columnasDe(vista), aplicar);
    // `escrita` now holds the result of the last run of `aplicar`. If the write throws, neither
    // the copy nor the signal is reached.
    _preferences->setString(claveCache(idNegocio), QString::fromStdString(escrita.toJson().dump()));
    // Comes after the write, so a terminal that reads again on the signal finds the new values.
    _senal.sonar(idNegocio, SenalConfiguracion::kModulos);
    return escrita;
}

} // namespace korvel::data
