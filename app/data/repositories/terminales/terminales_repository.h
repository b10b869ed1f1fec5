#pragma once

#include "app/domain/entities/negocio/terminal_negocio.h"

#include <QString>

#include <memory>
#include <vector>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// The devices linked to a business by code (`terminales_negocio`): list, revoke or restore, rename. Calls
// block until answered; backend errors pass to the caller.
class TerminalesRepository {
public:
    explicit TerminalesRepository(std::shared_ptr<platform::BackendClient> backend);
    virtual ~TerminalesRepository() = default;

    // Newest first.
    virtual std::vector<domain::TerminalNegocio> listarTerminales(const QString& idNegocio);
    virtual void revocarTerminal(const QString& idTerminal, bool revocada);
    // Trims the name; an empty one throws std::invalid_argument before any call.
    virtual void renombrarTerminal(const QString& idTerminal, const QString& nombre);

private:
    // One row must change: a row the caller may not write is refused, not silently left as it was.
    void actualizar(const QString& idTerminal, const core::json::Json& valores);

    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
