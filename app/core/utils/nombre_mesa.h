#pragma once

#include <QString>

#include <optional>

namespace korvel::core {

// How every screen names a table: "Mesa " before the stored name, unless the name already begins with
// the word (any letter case), so a table stored as "Mesa 1" reads "Mesa 1", never "Mesa Mesa 1".
// The name is trimmed; a blank name gives an empty text.
QString nombreMesa(const QString& nombre);

// The same for an order: its table name, else "Mesa " and its table id; empty when it has neither.
QString nombreMesa(const std::optional<QString>& nombre, const std::optional<QString>& idMesa);

} // namespace korvel::core
