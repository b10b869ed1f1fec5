/*
 * Stateless helpers that turn typed amounts, minute counts and capacities into values and texts
 * ready to show or save.
 */
#include "app/presentation/screens/configuracion/widgets/b2c_tarjetas_reglas.h"

#include "app/core/utils/rounding.h"

#include <algorithm>
#include <cmath>

namespace korvel::ui::b2c_tarjetas {

std::optional<double> montoDe(const QString& texto) {
    bool ok = false;
    const double valor = texto.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(valor)) {
        return std::nullopt;
    }
    return core::roundMoney(valor, 2);
}

QString formatoMinutos(int minutos) {
    if (minutos < 60) {
        return QStringLiteral("%1 min").arg(minutos);
    }
    if (minutos % 60 == 0) {
        return QStringLiteral("%1 hr").arg(minutos / 60);
    }
    return QStringLiteral("%1.5 hr").arg(minutos / 60);
}

QString ejemploHoraRecoleccion(const QTime& ahora, int margen) {
    // addSecs wraps past midnight: 23:50 with a margin of 50 gives 00:40, whose hour 0 is shown as
    // 12, "12:40 AM".
    const QTime t = ahora.addSecs(margen * 60);
    const int hora12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hora12)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

int capacidadLimitada(int capacidad) {
    return std::clamp(capacidad, 1, 50);
}

} // namespace korvel::ui::b2c_tarjetas
