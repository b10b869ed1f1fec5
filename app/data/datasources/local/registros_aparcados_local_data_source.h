#pragma once

#include "app/data/models/local/registro_aparcado_cache.h"
#include "app/platform/local_store/local_collection.h"

#include <QSet>
#include <QString>

#include <vector>

namespace korvel::data {

// The queued records set aside after a refusal for good, for an administrator to read and send back.
// Failures of the store reach the caller.
class RegistrosAparcadosLocalDataSource {
public:
    static constexpr const char* kVenta = "venta";
    static constexpr const char* kMutacion = "mutacion";

    explicit RegistrosAparcadosLocalDataSource(platform::LocalStore& db) : _registros(db) {}

    void aparcar(const QString& tipo, const QString& idRegistro, const QString& idNegocio, const QString& motivo);
    // Oldest first.
    std::vector<RegistroAparcadoCache> listar() const;
    // Ids of the set-aside records of one kind.
    QSet<QString> ids(const QString& tipo) const;
    // Sends the record back to its queue: the next pass tries it again. False when it was not set aside.
    bool devolverACola(const QString& tipo, const QString& idRegistro);

    static QString clave(const QString& tipo, const QString& idRegistro);

private:
    platform::LocalCollection<RegistroAparcadoCache> _registros;
};

} // namespace korvel::data
