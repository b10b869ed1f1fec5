/*
 * Holds the wording and the input rules of the marketing screens as free functions without shared
 * state. One group turns a coupon into the texts of its card, another checks and reads what is
 * typed into the coupon form, and the last serves the loyalty panel. The error functions return
 * nothing when the text is acceptable, while the reading ones fall back to a default and report no
 * failure, so a form has to check before it reads.
 */
#include "app/presentation/screens/marketing/marketing_textos.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/texto_decimal.h"

#include <cmath>

namespace korvel::ui {

// The order sets the priority: a coupon both expired and used up counts as expired, and the switch
// matters only when neither applies. The limit itself is still valid, as the comparison is strict.
// A maximum of 0 gives used up even with no uses.
EstadoCupon estadoCupon(const domain::Cupon& cupon, const QDateTime& ahora) {
    if (cupon.fechaLimite && *cupon.fechaLimite < ahora) {
        return EstadoCupon::vencido;
    }
    if (cupon.stockUsado >= cupon.stockMaximo) {
        return EstadoCupon::agotado;
    }
    return cupon.activo ? EstadoCupon::activo : EstadoCupon::inactivo;
}

QString etiquetaEstadoCupon(EstadoCupon estado) {
    switch (estado) {
    case EstadoCupon::activo:
        return QStringLiteral("ACTIVO");
    case EstadoCupon::vencido:
        return QStringLiteral("VENCIDO");
    case EstadoCupon::agotado:
        return QStringLiteral("AGOTADO");
    case EstadoCupon::inactivo:
        break;
    }
    return QStringLiteral("INACTIVO");
}

QString textoDescuentoCupon(const domain::Cupon& cupon) {
    if (cupon.tipoDescuento == QStringLiteral("monto")) {
        return core::formatMetaMoney(cupon.valor);
    }
    // A type other than "monto" is shown as a percentage, rounded to a whole number: 12.5 reads
    // "13%".
    return QString::number(std::round(cupon.valor), 'f', 0) + QStringLiteral("%");
}

QString textoUsoCupon(const domain::Cupon& cupon) {
    return QStringLiteral("%1 / %2").arg(cupon.stockUsado).arg(cupon.stockMaximo);
}

QString textoMinimoCupon(const domain::Cupon& cupon) {
    // Zero and negative minimums both read as none.
    return cupon.compraMinima > 0 ? core::formatMetaMoney(cupon.compraMinima) : QStringLiteral("Ninguno");
}

QString textoVencimientoCupon(const domain::Cupon& cupon) {
    if (!cupon.fechaLimite) {
        return QStringLiteral("Sin vencimiento");
    }
    // Converted before the day is taken, because near midnight the day differs: 05:30 UTC is still
    // the previous day at UTC-6.
    return core::formatDate(cupon.fechaLimite->toLocalTime().date());
}

QString textoCanalCupon(const domain::Cupon& cupon) {
    return cupon.publicadoB2c ? QStringLiteral("Publicado en Marevia B2C") : QStringLiteral("Solo local (POS)");
}

// Keeps ASCII letters, digits, underscore and hyphen, and leaves the case alone: "Año 10-b"
// becomes "Ao10-b".
QString filtrarCodigoCupon(const QString& texto) {
    QString salida;
    salida.reserve(texto.size());
    for (const QChar c : texto) {
        const bool letra = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        const bool digito = c >= u'0' && c <= u'9';
        if (letra || digito || c == u'_' || c == u'-') {
            salida.append(c);
        }
    }
    return salida;
}

// Whole values lose their decimals and the rest get two: 10 gives "10", 12.5 gives "12.50".
QString textoCampoCupon(double valor) {
    return valor == std::floor(valor) ? QString::number(valor, 'f', 0) : QString::number(valor, 'f', 2);
}

std::optional<QString> errorNombreCupon(const QString& texto) {
    if (texto.trimmed().isEmpty()) {
        return QStringLiteral("Requerido");
    }
    return std::nullopt;
}

std::optional<QString> errorCodigoCupon(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        return QStringLiteral("Requerido");
    }
    // Counted after trimming, so spaces around a short code do not help it pass. Which characters
    // are allowed is not checked here; filtrarCodigoCupon deals with that.
    if (t.size() < 4) {
        return QStringLiteral("Mínimo 4 caracteres");
    }
    return std::nullopt;
}

std::optional<QString> errorValorCupon(const QString& texto, const QString& tipoDescuento) {
    if (texto.trimmed().isEmpty()) {
        return QStringLiteral("Requerido");
    }
    const auto valor = core::leerDecimal(texto);
    // Text that is not a number gets the same message as zero or a negative value.
    if (!valor || *valor <= 0) {
        return QStringLiteral("Debe ser mayor a 0");
    }
    // Exactly 100 passes. The ceiling is for percentages only; an amount has none.
    if (tipoDescuento == QStringLiteral("porcentaje") && *valor > 100) {
        return QStringLiteral("No puede ser mayor a 100%");
    }
    return std::nullopt;
}

std::optional<QString> errorUsosCupon(const QString& texto, const std::optional<int>& usados) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        return QStringLiteral("Requerido");
    }
    bool ok = false;
    const int usos = t.toInt(&ok);
    // toInt also fails on "3.5" and on numbers too large for an int, so those end up with this
    // message as well.
    if (!ok || usos <= 0) {
        return QStringLiteral("Debe ser mayor a 0");
    }
    // With 5 already used, 5 is accepted and 4 is not. Without a count of uses there is no lower
    // bound besides 1.
    if (usados && usos < *usados) {
        return QStringLiteral("No puede ser menor a los usados (%1)").arg(*usados);
    }
    return std::nullopt;
}

// Unreadable text becomes 0, a value errorValorCupon rejects, so run that check first.
double leerDecimalCupon(const QString& texto) {
    return core::leerDecimal(texto).value_or(0.0);
}

int leerEnteroCupon(const QString& texto) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? valor : 0;
}

OfertaVencimiento ofertaVencimiento(const std::optional<QDateTime>& actual, const QDateTime& ahora) {
    const QDateTime local = ahora.toLocalTime();
    const QDate hoy = local.date();
    QDate inicial = actual ? actual->toLocalTime().date() : local.addDays(30).date();
    // Brings a past expiry up to today, so that the initial day is not before the first one on
    // offer.
    if (inicial < hoy) {
        inicial = hoy;
    }
    return {inicial, hoy, local.addDays(1825).date()};
}

// Without an expiry the picker starts at the last minute of the day, the same time
// vencimientoElegido assumes when no hour is chosen.
core::TimeOfDay horaInicialVencimiento(const std::optional<QDateTime>& actual) {
    if (!actual) {
        return {23, 59};
    }
    const QTime hora = actual->toLocalTime().time();
    return {hora.hour(), hora.minute()};
}

QDateTime vencimientoElegido(const QDate& dia, const std::optional<core::TimeOfDay>& hora) {
    const core::TimeOfDay h = hora.value_or(core::TimeOfDay{23, 59});
    // Built in local time with zero seconds, so the default lasts through 23:59:00 of the chosen
    // day.
    return QDateTime(dia, QTime(h.hour, h.minute, 0));
}

QString textoVencimientoFormulario(const std::optional<QDateTime>& vencimiento) {
    if (!vencimiento) {
        return QStringLiteral("Sin límite (Permanente)");
    }
    return core::formatDateTime(vencimiento->toLocalTime(), QStringLiteral("dd/MM/yyyy HH:mm"));
}

// The default of 5 stands in for unreadable text only; a typed 0 stays 0.
double leerPorcentajeFidelidad(const QString& texto) {
    return core::leerDecimalConComa(texto).value_or(5.0);
}

double leerValorPuntoFidelidad(const QString& texto) {
    return core::leerDecimalConComa(texto).value_or(1.0);
}

// A negative number passes through here; configuracionFidelidad raises it to 0.
int leerMinimoPuntosFidelidad(const QString& texto) {
    return leerEnteroCupon(texto);
}

QString etiquetaVencimientoPuntos(int meses) {
    if (meses < 1) {
        return QStringLiteral("Sin vencimiento");
    }
    if (meses == 12) {
        return QStringLiteral("1 año (12 meses)");
    }
    if (meses == 24) {
        return QStringLiteral("2 años (24 meses)");
    }
    return QStringLiteral("%1 meses").arg(meses);
}

QString lineaVigenciaPuntos(int meses) {
    if (meses < 1) {
        return QStringLiteral("• Sus puntos no vencerán nunca.");
    }
    return QStringLiteral("• Sus puntos tendrán una vigencia de %1 a partir de la fecha de compra.")
        .arg(etiquetaVencimientoPuntos(meses));
}

bool chipPorcentajeElegido(double porcentaje, double chip) {
    // The tolerance absorbs rounding in the typed value: 5.05 still marks the chip for 5, and 5.2
    // does not.
    return std::abs(porcentaje - chip) < 0.1;
}

// Simulates a purchase of 200. At 5 percent with points worth 0.5, 10 is earned back, which is 20
// points. Fractions are dropped: 1 percent with points worth 3 gives 0.67, hence no points.
SimulacionPuntos simularPuntos(double porcentaje, double valorPunto) {
    const double divisor = valorPunto > 0 ? valorPunto : 1.0;
    // A hair above the exact quotient, so 10.000000000000002 and 9.999999999999998 both floor to 10.
    const double bruto = porcentaje / 100.0 * 200.0 / divisor;
    const int puntos = static_cast<int>(std::floor(bruto + 1e-9));
    return {puntos, core::formatMoney(puntos * valorPunto) + QStringLiteral(" MXN")};
}

// Builds a configuration from whatever was typed, without reporting errors: unreadable texts give
// 5 percent, a point value of 1 and a minimum of 0.
domain::ConfiguracionFidelidad configuracionFidelidad(bool activa, const QString& porcentaje, const QString& valorPunto,
                                                      int meses, const QString& minimo) {
    domain::ConfiguracionFidelidad c;
    c.activa = activa;
    c.porcentajeAcumulacion = leerPorcentajeFidelidad(porcentaje);
    const double valor = leerValorPuntoFidelidad(valorPunto);
    c.valorPunto = valor > 0 ? valor : 1.0;
    c.vencimientoMeses = meses;
    c.minimoPuntosCanje = std::max(0, leerMinimoPuntosFidelidad(minimo));
    return c;
}

} // namespace korvel::ui
