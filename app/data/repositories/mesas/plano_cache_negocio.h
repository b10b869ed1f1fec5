#pragma once

#include "app/platform/local_store/local_collection.h"
#include "app/platform/preferences/preferences.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace korvel::data {

// Which business the cached rows of one floor-plan collection belong to. The collections carry no business
// id, so the owner is kept in the preferences too: after a restart without backend, another business reads
// an empty plan instead of the previous branch's tables.
class PlanoCacheNegocio {
public:
    PlanoCacheNegocio(QString clave, std::shared_ptr<platform::Preferences> preferences)
        : _clave(std::move(clave)), _preferences(std::move(preferences)) {}

    // Empties `coleccion` when it holds another business's rows (or rows of an unknown business), and
    // records `idNegocio` as the owner from then on.
    template <class Row>
    void asegurar(const QString& idNegocio, platform::LocalCollection<Row>& coleccion) {
        std::lock_guard lock(_mutex);
        if (!_memoria && _preferences) {
            _memoria = _preferences->getString(_clave);
        }
        if (_memoria == idNegocio) {
            return;
        }
        coleccion.deleteWhere({});
        _memoria = idNegocio;
        if (_preferences) {
            _preferences->setString(_clave, idNegocio);
        }
    }

    // The business whose rows the cache holds, or none before the first read.
    std::optional<QString> actual() const {
        std::lock_guard lock(_mutex);
        if (!_memoria && _preferences) {
            return _preferences->getString(_clave);
        }
        return _memoria;
    }

private:
    QString _clave;
    std::shared_ptr<platform::Preferences> _preferences;
    mutable std::mutex _mutex;
    std::optional<QString> _memoria;
};

} // namespace korvel::data
