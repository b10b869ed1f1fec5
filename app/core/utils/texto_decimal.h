#pragma once

#include <QString>

#include <optional>

namespace korvel::core {

// A decimal number written as text ("10.50", " 0.01 "), as typed or as stored; nullopt for anything else, also
// "nan" and "inf".
std::optional<double> leerDecimal(const QString& texto);
// The same with a comma read as the decimal point ("12,5" is 12.5), for the forms that read it so.
std::optional<double> leerDecimalConComa(const QString& texto);

} // namespace korvel::core
