#include "app/core/utils/texto_decimal.h"

#include <cmath>

namespace korvel::core {

std::optional<double> leerDecimal(const QString& texto) {
    bool ok = false;
    const double valor = texto.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(valor)) {
        return std::nullopt;
    }
    return valor;
}

std::optional<double> leerDecimalConComa(const QString& texto) {
    // Every comma is replaced, so "1,234.5" becomes "1.234.5" and gives nullopt.
    return leerDecimal(QString(texto).replace(u',', u'.'));
}

} // namespace korvel::core
