/*
 * Keeps a marker row for a refused record, keyed by kind and id, without touching the queues
 * themselves. aparcar writes the marker, listar and ids read it back, and devolverACola removes
 * it, which is all that sending a record back means here.
 */
#include "app/data/datasources/local/registros_aparcados_local_data_source.h"

#include "app/core/utils/clock.h"

namespace korvel::data {

using platform::LocalQuery;
using platform::SortOrder;

QString RegistrosAparcadosLocalDataSource::clave(const QString& tipo, const QString& idRegistro) {
    // The kind is part of the key so that a sale and a change with the same id stay apart: "venta"
    // and "7" give "venta:7".
    return tipo + u':' + idRegistro;
}

void RegistrosAparcadosLocalDataSource::aparcar(const QString& tipo, const QString& idRegistro,
                                                const QString& idNegocio, const QString& motivo) {
    RegistroAparcadoCache row;
    row.clave = clave(tipo, idRegistro);
    row.tipo = tipo;
    row.idRegistro = idRegistro;
    row.idNegocio = idNegocio;
    row.motivo = motivo;
    row.creadoEn = core::Clock::now();
    _registros.put(row);
}

std::vector<RegistroAparcadoCache> RegistrosAparcadosLocalDataSource::listar() const {
    return _registros.where(LocalQuery().sortBy("creadoEn", SortOrder::ascending));
}

QSet<QString> RegistrosAparcadosLocalDataSource::ids(const QString& tipo) const {
    QSet<QString> ids;
    for (const auto& row : _registros.where(LocalQuery().equalTo("tipo", tipo))) {
        ids.insert(row.idRegistro);
    }
    return ids;
}

bool RegistrosAparcadosLocalDataSource::devolverACola(const QString& tipo, const QString& idRegistro) {
    // Only the key is filled in, because isarId() has to give the same id here as for the full row
    // aparcar stored.
    RegistroAparcadoCache row;
    row.clave = clave(tipo, idRegistro);
    const bool estaba = _registros.byId(row.isarId()).has_value();
    if (estaba) {
        _registros.deleteById(row.isarId());
    }
    return estaba;
}

} // namespace korvel::data
