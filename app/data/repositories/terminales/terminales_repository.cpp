/*
 * Lists and changes the linked devices through time-limited requests. Revoking and renaming share
 * actualizar, which asks for the changed rows back to tell a real change from one that touched
 * nothing.
 */
#include "app/data/repositories/terminales/terminales_repository.h"

#include "app/platform/backend/backend_client.h"

#include <chrono>
#include <stdexcept>

namespace korvel::data {

using core::json::Json;
using namespace std::chrono_literals;

TerminalesRepository::TerminalesRepository(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

std::vector<domain::TerminalNegocio> TerminalesRepository::listarTerminales(const QString& idNegocio) {
    const Json filas = _backend->from("terminales_negocio")
                           .select("*")
                           .eq("id_negocio", idNegocio)
                           .order("creado_en", false)
                           .timeout(10s)
                           .execute();
    std::vector<domain::TerminalNegocio> out;
    // An answer that is not an array gives an empty list, not an error.
    if (filas.is_array()) {
        for (const Json& fila : filas) {
            out.push_back(domain::TerminalNegocio::fromJson(fila));
        }
    }
    return out;
}

void TerminalesRepository::revocarTerminal(const QString& idTerminal, bool revocada) {
    actualizar(idTerminal, {{"revocada", revocada}});
}

void TerminalesRepository::renombrarTerminal(const QString& idTerminal, const QString& nombre) {
    // The trimmed text is what gets checked and stored, so a name of blanks is refused and "  Caja
    // 1 " is saved as "Caja 1".
    const QString limpio = nombre.trimmed();
    if (limpio.isEmpty()) {
        throw std::invalid_argument("El nombre de la terminal no puede estar vacío.");
    }
    actualizar(idTerminal, {{"nombre", limpio.toStdString()}});
}

void TerminalesRepository::actualizar(const QString& idTerminal, const Json& valores) {
    const Json filas =
        _backend->from("terminales_negocio").update(valores).eq("id", idTerminal).select("id").timeout(10s).execute();
    // An update whose filter matches no visible row succeeds with an empty array, so without this
    // check the caller would take it for a change.
    if (!filas.is_array() || filas.empty()) {
        throw std::runtime_error("La terminal ya no existe o no tienes permiso para cambiarla.");
    }
}

} // namespace korvel::data
