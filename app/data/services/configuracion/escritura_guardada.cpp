/*
 * Turns a settings save into one filtered UPDATE: the row id plus a test on each column value the
 * caller last saw, so the row matches only while those values still stand. When no row comes back,
 * the same columns are read again to tell a lost race from a refused write. After a lost race,
 * aplicar recomputes its change on the fresh values and retries, while guardarFormulario hands
 * them to the caller in the exception.
 */
#include "app/data/services/configuracion/escritura_guardada.h"

#include <QDebug>

namespace korvel::data {

using core::json::Json;
using namespace std::chrono_literals;

const QString ConfiguracionCambiadaException::kMensaje =
    QStringLiteral("Otro equipo cambió esta configuración. Revisa los valores actuales y vuelve a guardar.");

ConfiguracionCambiadaException::ConfiguracionCambiadaException(Json valoresActuales)
    : core::KorvelException(kMensaje), _valoresActuales(std::move(valoresActuales)) {}

namespace {

// The filter for one stored value: JSON documents compare as documents, null with `is`.
void filtrarPor(platform::BackendQuery& consulta, const std::string& columna, const Json& valor, bool documento) {
    if (valor.is_null()) {
        consulta.isNull(columna);
    } else if (valor.is_string() && !documento) {
        // Plain text goes in bare, because dump() would add quotes and compare "abc" instead of
        // abc.
        consulta.eq(columna, valor.get<std::string>());
    } else {
        // Numbers and booleans also come here: 5 is sent as 5. A string in a document column keeps
        // its JSON quotes.
        consulta.eq(columna, valor.dump());
    }
}

} // namespace

EscrituraGuardada::EscrituraGuardada(std::shared_ptr<platform::BackendClient> backend,
                                     std::set<std::string> columnasJson, std::string tabla)
    : _backend(std::move(backend)), _columnasJson(std::move(columnasJson)), _tabla(std::move(tabla)) {}

std::vector<std::string> EscrituraGuardada::columnasDe(const Json& valores) const {
    std::vector<std::string> columnas;
    for (const auto& [columna, _] : valores.items()) {
        columnas.push_back(columna);
    }
    return columnas;
}

Json EscrituraGuardada::leer(const QString& id, const std::vector<std::string>& columnas) const {
    std::string lista;
    for (const std::string& columna : columnas) {
        lista += (lista.empty() ? "" : ",") + columna;
    }
    const Json fila = _backend->from(_tabla).select(lista).eq("id", id).timeout(5s).single();
    Json valores = Json::object();
    for (const std::string& columna : columnas) {
        // A column the row lacks becomes null, so the result has a key for each requested column.
        valores[columna] = fila.contains(columna) ? fila[columna] : Json();
    }
    return valores;
}

bool EscrituraGuardada::compararYEscribir(const QString& id, const Json& esperados, const Json& cambios) const {
    auto consulta = _backend->from(_tabla);
    consulta.update(cambios).eq("id", id);
    for (const auto& [columna, valor] : esperados.items()) {
        filtrarPor(consulta, columna, valor, _columnasJson.count(columna) > 0);
    }
    const Json filas = consulta.select("id").execute();
    // The update returns the ids of the rows it changed; an empty list means the filter matched
    // nothing.
    return filas.is_array() && filas.size() == 1;
}

Json EscrituraGuardada::releerTrasFallo(const QString& id, const Json& esperados) const {
    // Reads exactly the columns of esperados, so the two objects can be compared whole.
    Json actuales = leer(id, columnasDe(esperados));
    if (actuales == esperados) {
        // Nothing differs, so nobody raced us: the backend refused the row.
        throw core::KorvelException(QStringLiteral("El servidor no aceptó el cambio. Revisa tus permisos."));
    }
    return actuales;
}

Json EscrituraGuardada::aplicar(const QString& id, const Json& vistos, const Cambio& cambio) const {
    Json esperados = vistos;
    for (int intento = 1; intento <= kIntentos; ++intento) {
        const Json cambios = cambio(esperados);
        if (compararYEscribir(id, esperados, cambios)) {
            return cambios;
        }
        const Json actuales = releerTrasFallo(id, esperados);
        qInfo().noquote() << "[EscrituraGuardada] la fila cambió en otro equipo; se aplica de nuevo:" << id;
        // Both the next filter and the next call of cambio start from these values.
        esperados = actuales;
    }
    // By now esperados holds the values read after the last miss.
    throw ConfiguracionCambiadaException(esperados);
}

void EscrituraGuardada::guardarFormulario(const QString& id, const Json& vistos, const Json& cambios) const {
    if (!compararYEscribir(id, vistos, cambios)) {
        throw ConfiguracionCambiadaException(releerTrasFallo(id, vistos));
    }
}

} // namespace korvel::data
