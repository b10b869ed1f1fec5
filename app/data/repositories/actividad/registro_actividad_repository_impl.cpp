/*
 * Records activity entries on the backend and, when that fails, puts them in the local mutation
 * queue. The model built from the entry first gets a key if it lacks one, so the remote attempt
 * and the queued row carry the same id. Reading takes no such detour and goes to the backend
 * alone.
 */
#include "app/data/repositories/actividad/registro_actividad_repository_impl.h"

#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/remote/registro_actividad_remote_data_source.h"

#include <QLoggingCategory>
#include <QUuid>

namespace korvel::data {

namespace {
Q_LOGGING_CATEGORY(lcActividad, "korvel.actividad", QtInfoMsg)

// The sale the entry is about, else its cash cut: the queue's entity id.
std::optional<QString> entidadDe(const core::json::Json& fila) {
    // The order decides: a row with both ids as strings yields the sale's. A key that is missing,
    // null or not a string is passed over.
    for (const char* clave : {"id_venta", "id_corte"}) {
        const auto it = fila.find(clave);
        if (it != fila.end() && it->is_string()) {
            return QString::fromStdString(it->get<std::string>());
        }
    }
    return std::nullopt;
}
} // namespace

RegistroActividadRepositoryImpl::RegistroActividadRepositoryImpl(
    std::shared_ptr<RegistroActividadRemoteDataSource> remote, std::shared_ptr<MutacionesLocalDataSource> mutaciones,
    std::chrono::milliseconds limiteInsercion)
    : _remote(std::move(remote)), _mutaciones(std::move(mutaciones)), _limiteInsercion(limiteInsercion) {}

void RegistroActividadRepositoryImpl::registrarActividad(const domain::RegistroActividad& registro) {
    auto modelo = RegistroActividadModel::fromEntity(registro);
    if (modelo.idRegistro.trimmed().isEmpty()) {
        modelo.idRegistro = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    try {
        _remote->registrarActividad(modelo, _limiteInsercion);
        return;
    } catch (const std::exception& error) {
        qCWarning(lcActividad).noquote()
            << "[RegistroActividadRepository] Fallo remoto registrando actividad, encolando offline para digest:"
            << error.what();
    }
    // The map is built from the model, not from the entry passed in, because only the model holds
    // a key generated above.
    const auto fila = modelo.toMap();
    _mutaciones->encolar(QStringLiteral("registro_actividad"), modelo.idNegocio, fila, entidadDe(fila));
}

std::vector<domain::RegistroActividad> RegistroActividadRepositoryImpl::getRegistros(
    const QString& idNegocio, int limit, const std::optional<QDateTime>& desde, const std::optional<QDateTime>& hasta) {
    // Nothing is caught here, so a failed read reaches the caller instead of looking like an empty
    // history.
    const auto modelos = _remote->getRegistros(idNegocio, desde, hasta, limit);
    return {modelos.begin(), modelos.end()};
}

} // namespace korvel::data
