/*
 * Keeps a business's delivery drivers in one backend table where removal only clears the active
 * flag. Listing filters on that flag, while adding a name searches active and inactive rows alike,
 * so a removed driver returns under the same id instead of as a second row. Names are trimmed
 * before they are written, which keeps that comparison by name reliable.
 */
#include "app/data/datasources/remote/repartidores_locales_remote_data_source.h"

#include "app/core/json/json_write.h"
#include "app/data/models/nominas/repartidor_local_model.h"
#include "app/platform/backend/backend_client.h"

namespace korvel::data {

using core::json::Json;
using domain::RepartidorLocal;

RepartidoresLocalesRemoteDataSource::RepartidoresLocalesRemoteDataSource(
    std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

// The backslash is the pattern's own escape sign, so it needs escaping as well: "a_b%" becomes
// "a\_b\%".
QString RepartidoresLocalesRemoteDataSource::patronLiteral(const QString& nombre) {
    QString patron;
    // Room for four escapes; a name with more just makes the string grow.
    patron.reserve(nombre.size() + 4);
    for (const QChar c : nombre) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) {
            patron += QLatin1Char('\\');
        }
        patron += c;
    }
    return patron;
}

std::vector<RepartidorLocal> RepartidoresLocalesRemoteDataSource::getRepartidores(const QString& idNegocio) {
    const Json filas = _backend->from("repartidores_locales")
                           .select("*")
                           .eq("id_negocio", idNegocio)
                           .eq("activo", true)
                           .order("nombre")
                           .execute();
    std::vector<RepartidorLocal> lista;
    for (const Json& fila : filas) {
        lista.push_back(RepartidorLocalModel::fromJson(fila));
    }
    return lista;
}

RepartidorLocal RepartidoresLocalesRemoteDataSource::crearRepartidor(const QString& idNegocio, const QString& nombre) {
    const QString limpio = nombre.trimmed();
    // A typed "%" or "_" would match (and take over) another driver's row: the pattern is the name itself, and
    // only a row whose name equals it (ignoring case) counts, whatever else the backend's pattern lets through.
    const Json filas = _backend->from("repartidores_locales")
                           .select("*")
                           .eq("id_negocio", idNegocio)
                           .ilike("nombre", patronLiteral(limpio))
                           .execute();
    std::optional<QString> existente;
    for (const Json& fila : filas) {
        const RepartidorLocalModel r = RepartidorLocalModel::fromJson(fila);
        // The first match is taken, and a later one replaces it only if active. With an inactive
        // row followed by an active one, the active row wins; in the opposite order the first
        // stays. Reviving the inactive one would leave two active drivers of the same name.
        if (r.nombre.compare(limpio, Qt::CaseInsensitive) == 0 && (!existente || r.activo)) {
            existente = r.id;
        }
    }
    if (!existente) {
        // The insert asks for the stored row back, since the id is not set here.
        const Json fila{
            {"id_negocio", core::json::text(idNegocio)}, {"nombre", core::json::text(limpio)}, {"activo", true}};
        return RepartidorLocalModel::fromJson(_backend->from("repartidores_locales").insert(fila).select().single());
    }
    // Also writes the name as just typed, so adding "ANA" over a stored "Ana" changes its
    // spelling. An already active row goes through the same update.
    return RepartidorLocalModel::fromJson(_backend->from("repartidores_locales")
                                              .update({{"activo", true}, {"nombre", core::json::text(limpio)}})
                                              .eq("id", *existente)
                                              .select()
                                              .single());
}

void RepartidoresLocalesRemoteDataSource::actualizarRepartidor(const QString& id, const QString& nombre) {
    _backend->from("repartidores_locales")
        .update({{"nombre", core::json::text(nombre.trimmed())}})
        .eq("id", id)
        .execute();
}

void RepartidoresLocalesRemoteDataSource::eliminarRepartidor(const QString& id) {
    // The row keeps its id and name, which is what lets crearRepartidor find it again.
    _backend->from("repartidores_locales").update({{"activo", false}}).eq("id", id).execute();
}

} // namespace korvel::data
