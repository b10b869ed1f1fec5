#pragma once

// Helpers shared by the files of CortesCajaRepositoryImpl.

#include "app/core/json/json.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/domain/entities/cortes_caja/corte_caja.h"

#include <QDateTime>
#include <QString>

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvel::data::cortes_caja {

using core::json::Json;

inline QString ahoraUtc() {
    return core::json::utcIso(QDateTime::currentDateTimeUtc());
}

inline QString textoDe(const Json& fila, std::string_view clave) {
    const Json* valor = core::json::find(fila, clave);
    return core::json::isAbsent(valor) ? QString() : core::json::textForm(*valor);
}

// The error's text for a log line.
QString textoError(const std::exception& error);

// A queued cut entry read as a cut; entries of a close queued alone lack the opening's fields, which read as
// empty ids, the epoch and a float of 0. None without an id.
std::optional<domain::CorteCaja> corteDesdeEntrada(const Json& entrada);

// A "crear" entry, or one without an action.
inline bool esApertura(const Json& entrada) {
    return textoDe(entrada, "_sync_action") != u"cerrar";
}
inline bool esCierre(const Json& entrada) {
    return !esApertura(entrada) || textoDe(entrada, "estado") == u"cerrada";
}

// Rows keyed by an id column in first-seen order; a later row with the same id replaces the earlier one, a row
// without an id is kept on its own.
class FilasPorId {
public:
    explicit FilasPorId(std::string columna) : _columna(std::move(columna)) {}

    void poner(const Json& fila) {
        QString clave = textoDe(fila, _columna);
        if (clave.isEmpty()) {
            clave = QStringLiteral("\x01sin-id-%1").arg(_orden.size());
        }
        if (!_porId.contains(clave)) {
            _orden.push_back(clave);
        }
        _porId[clave] = fila;
    }

    std::vector<Json> filas() const {
        std::vector<Json> resultado;
        for (const QString& clave : _orden) {
            resultado.push_back(_porId.at(clave));
        }
        return resultado;
    }

private:
    std::string _columna;
    std::vector<QString> _orden;
    std::map<QString, Json> _porId;
};

} // namespace korvel::data::cortes_caja
