#pragma once

#include "app/core/json/json.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace korvel::data {

// Runs `escribir` with `fila`; when the backend answers that it does not know a column (PGRST204) and names
// one of `nuevas`, drops the named ones and writes again. Any other failure, or a PGRST204 naming none of
// them, reaches the caller. `omitidas` receives the columns dropped.
core::json::Json
escribirSinColumnasDesconocidas(core::json::Json fila, const QStringList& nuevas,
                                const std::function<core::json::Json(const core::json::Json&)>& escribir,
                                QStringList& omitidas);

} // namespace korvel::data
