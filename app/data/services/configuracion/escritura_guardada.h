#pragma once

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json.h"
#include "app/platform/backend/backend_client.h"

#include <QString>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace korvel::data {

// Another terminal changed the row after it was read. Carries the row's fresh values of the columns the
// write would have changed, so a form can show them.
class ConfiguracionCambiadaException : public core::KorvelException {
public:
    explicit ConfiguracionCambiadaException(core::json::Json valoresActuales);

    const core::json::Json& valoresActuales() const { return _valoresActuales; }

    static const QString kMensaje;

private:
    core::json::Json _valoresActuales;
};

// Business-settings writes that never undo another terminal's change: each is a compare-and-set on the
// stored values of the columns it changes (the update's filter also requires the values read), and exactly
// one row must change. Never queued: a write that cannot reach the backend fails. Calls block.
class EscrituraGuardada {
public:
    // Turns the row's current values (one key per column) into the columns to write.
    using Cambio = std::function<core::json::Json(const core::json::Json& actuales)>;

    static constexpr int kIntentos = 3;

    // `columnasJson`: columns holding JSON documents, compared as documents (a text in one is a JSON text).
    explicit EscrituraGuardada(std::shared_ptr<platform::BackendClient> backend,
                               std::set<std::string> columnasJson = {}, std::string tabla = "negocios");

    // The row's stored values of `columnas`; throws when there is no such row.
    core::json::Json leer(const QString& id, const std::vector<std::string>& columnas) const;
    // Writes `cambios` only where the row still holds `esperados` (same columns); true when one row changed.
    bool compararYEscribir(const QString& id, const core::json::Json& esperados, const core::json::Json& cambios) const;

    // A one-value change: `cambio` is applied to the values last seen (`vistos`), and on a miss to the row's
    // fresh values, up to three tries. Returns the values written. After three misses it throws
    // ConfiguracionCambiadaException; a refused write (the row never differed) throws a plain failure.
    core::json::Json aplicar(const QString& id, const core::json::Json& vistos, const Cambio& cambio) const;

    // A form of several fields: one try; a miss throws ConfiguracionCambiadaException with the fresh values.
    void guardarFormulario(const QString& id, const core::json::Json& vistos, const core::json::Json& cambios) const;

private:
    std::vector<std::string> columnasDe(const core::json::Json& valores) const;
    // The fresh values after a miss; a row that still holds `esperados` was refused, not raced: that throws.
    core::json::Json releerTrasFallo(const QString& id, const core::json::Json& esperados) const;

    std::shared_ptr<platform::BackendClient> _backend;
    std::set<std::string> _columnasJson;
    std::string _tabla;
};

} // namespace korvel::data
