/*
 * Builds a linked terminal from a loosely typed row, replacing missing fields with defaults; dates
 * go through a helper that turns absent or unreadable text into no date.
 */
#include "app/domain/entities/negocio/terminal_negocio.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/utils/clock.h"

namespace korvel::domain {

using namespace core::json;

namespace {

std::optional<QDateTime> fechaLocalTolerante(const Json& row, std::string_view key) {
    const auto texto = optTextForm(row, key);
    if (!texto) {
        return std::nullopt;
    }
    try {
        return parseIsoDateTime(*texto, true);
    } catch (const core::FormatError&) {
        return std::nullopt;
    }
}

} // namespace

TerminalNegocio TerminalNegocio::fromJson(const Json& json) {
    TerminalNegocio t;
    t.id = optTextForm(json, "id").value_or(QString());
    t.nombre = optTextForm(json, "nombre").value_or(QStringLiteral("Terminal POS"));
    t.tipoTerminal = optTextForm(json, "tipo_terminal").value_or(QStringLiteral("pos"));
    t.revocada = trueOnly(json, "revocada");
    t.ultimoUsoEn = fechaLocalTolerante(json, "ultimo_uso_en");
    // Without a readable creation date the current time is used, so reading the same row twice can
    // give different values; ultimoUsoEn stays empty instead.
    t.creadoEn = fechaLocalTolerante(json, "creado_en").value_or(core::Clock::now());
    return t;
}

} // namespace korvel::domain
