/*
 * Turns templates, counts and typed amounts into the states, colours and texts the recurring
 * payments screens show. These are free functions that keep no state and touch no widgets; today's
 * date comes in as a parameter, so a result depends on its arguments alone. A template goes
 * through estadoPagoHabitual first, and its result picks the colour in colorEstadoPagoHabitual.
 */
#include "app/presentation/screens/erp/pagos_habituales/pagos_habituales_reglas.h"

#include "app/core/utils/formatters.h"
#include "app/domain/entities/erp/dias_hasta_vencimiento.h"

#include <cmath>

namespace korvel::ui::erp {

using theme::Rol;

// The order of the checks decides: a paused template stays paused even when its date has passed.
// With a reminder of 3 days, a date 3 days ahead is due soon and one 4 days ahead is up to date;
// with a reminder of 0, tomorrow already counts as up to date.
EstadoPagoHabitual estadoPagoHabitual(const domain::PagoHabitual& pago, const QDate& hoy) {
    if (!pago.activo) {
        return EstadoPagoHabitual::pausado;
    }
    const int dias = domain::diasHastaVencimiento(pago.proximaFecha, hoy);
    if (dias < 0) {
        return EstadoPagoHabitual::vencido;
    }
    if (dias == 0) {
        return EstadoPagoHabitual::venceHoy;
    }
    return dias <= pago.recordatorioDiasAntes ? EstadoPagoHabitual::porVencer : EstadoPagoHabitual::alDia;
}

Rol colorEstadoPagoHabitual(EstadoPagoHabitual estado) {
    switch (estado) {
    case EstadoPagoHabitual::pausado:
        return Rol::textoTenue;
    case EstadoPagoHabitual::vencido:
        return Rol::peligro;
    case EstadoPagoHabitual::venceHoy:
    case EstadoPagoHabitual::porVencer:
        return Rol::aviso;
    case EstadoPagoHabitual::alDia:
        return Rol::exito;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new state lacks a case.
    return Rol::exito;
}

// The array keeps its seven places and hides chips through `visible`, so positions do not move.
// Overdue, due soon and paused need a count above 0: 2 overdue gives a visible "Vencidos (2)", 0 a
// hidden "Vencidos (0)".
std::array<ChipFiltroPagos, kChipsFiltroPagos> chipsFiltroPagos(const ConteosPagosHabituales& c) {
    const auto conCuenta = [](const char16_t* texto, int cuenta) {
        return QString::fromUtf16(texto) + QStringLiteral(" (") + QString::number(cuenta) + u')';
    };
    return {{
        {QStringLiteral("todos"), conCuenta(u"Todos", c.total), true, Rol::primarioClaro},
        {QStringLiteral("vencidos"), conCuenta(u"Vencidos", c.vencidos), c.vencidos > 0, Rol::peligro},
        {QStringLiteral("por_vencer"), conCuenta(u"Por vencer", c.porVencer), c.porVencer > 0, Rol::aviso},
        {QStringLiteral("al_dia"), conCuenta(u"Al día", c.alDia), true, Rol::exito},
        {QStringLiteral("gastos"), QStringLiteral("Gastos"), true, Rol::primarioClaro},
        {QStringLiteral("ingresos"), QStringLiteral("Ingresos"), true, Rol::primarioClaro},
        {QStringLiteral("inactivos"), conCuenta(u"Pausados", c.inactivos), c.inactivos > 0, Rol::primarioClaro},
    }};
}

// The month comes from shortMonthName rather than from Qt's date format, which keeps its wording
// the app's own.
QString fechaPagoHabitual(const QDate& fecha) {
    return fecha.toString(QStringLiteral("dd")) + u' ' + core::shortMonthName(fecha.month()) + u' ' +
           QString::number(fecha.year());
}

// An amount of 0 gives an empty text, so the field shows its "0.00" hint instead of a figure to
// delete.
QString textoMontoInicial(double monto) {
    return monto > 0 ? core::formatFixed(monto, 2) : QString();
}

// Expects a decimal point: "12.5" gives 12.5, while "12,5" is not a number here and gives 0. A
// negative number passes through, so validate with errorMontoTecleado before using the result.
double montoTecleado(const QString& texto) {
    bool ok = false;
    const double valor = texto.trimmed().toDouble(&ok);
    return ok && std::isfinite(valor) ? valor : 0.0;
}

std::optional<QString> errorMontoTecleado(const QString& texto, const QString& vacio) {
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty()) {
        return vacio;
    }
    bool ok = false;
    const double valor = limpio.toDouble(&ok);
    if (!ok || !std::isfinite(valor) || valor <= 0) {
        return QStringLiteral("Monto mayor a 0");
    }
    return std::nullopt;
}

QString avisoPagoAsentado(bool esGasto, double monto) {
    return (esGasto ? QStringLiteral("Egreso de $") : QStringLiteral("Ingreso de $")) + core::formatFixed(monto, 2) +
           QStringLiteral(" asentado en el ERP y ciclo avanzado.");
}

// The name is joined on rather than put in through a placeholder, so a `%1` inside it stays plain
// text.
QString textoConfirmarEliminarPago(const QString& nombre) {
    return QStringLiteral("¿Estás seguro de eliminar \"") + nombre +
           QStringLiteral("\"? Esta acción borrará la plantilla programada pero conservará los egresos ya asentados "
                          "en el ERP.");
}

} // namespace korvel::ui::erp
