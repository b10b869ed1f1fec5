/*
 * Builds the short Spanish due text for reminders and recurring payments. Each function first
 * settles the state that makes the date irrelevant (completed or paused), then counts the days
 * left and takes the first case that fits, from overdue to far off.
 */
#include "app/presentation/providers/recordatorios/insignia_vencimiento.h"

#include "app/core/utils/formatters.h"
#include "app/domain/entities/erp/dias_hasta_vencimiento.h"
#include "app/domain/entities/erp/erp_recordatorio.h"
#include "app/domain/entities/erp/pago_habitual.h"

#include <cstdlib>

namespace korvel::ui {

namespace {

// Days within which a reminder reads as due soon.
constexpr int kDiasPorVencer = 3;

QString fechaCorta(const QDate& fecha) {
    return core::formatDate(fecha, QStringLiteral("dd MMM yyyy"));
}

QString dias(int n) {
    return QString::number(n) + (n == 1 ? QStringLiteral(" día") : QStringLiteral(" días"));
}

} // namespace

QString textoVencimientoRecordatorio(const domain::ErpRecordatorio& r, const QDate& hoy) {
    if (r.esCompletado()) {
        // Converted to local time before the date is taken, as a UTC time near midnight can fall
        // on another calendar day.
        return r.fechaCompletado
                   ? QStringLiteral("Completado el ") + fechaCorta(r.fechaCompletado->toLocalTime().date())
                   : QStringLiteral("Completado");
    }
    const int faltan = domain::diasHastaVencimiento(r.fechaLimite, hoy);
    const QString fecha = fechaCorta(r.fechaLimite.date());
    if (faltan < 0) {
        return QStringLiteral("Vencido hace ") + dias(std::abs(faltan)) + QStringLiteral(" (") + fecha + u')';
    }
    if (faltan == 0) {
        const bool conHora = r.horaLimite && !r.horaLimite->isEmpty();
        return conHora ? QStringLiteral("¡Vence hoy! a las ") + *r.horaLimite : QStringLiteral("¡Vence hoy!");
    }
    // On 18 dic, a reminder due on the 21st has 3 days left and reads "Vence en 3 días (21 dic
    // 2026)"; one due on the 22nd has 4 and reads "Vence el 22 dic 2026".
    if (faltan <= kDiasPorVencer) {
        return QStringLiteral("Vence en ") + dias(faltan) + QStringLiteral(" (") + fecha + u')';
    }
    return QStringLiteral("Vence el ") + fecha;
}

QString textoVencimientoPagoHabitual(const domain::PagoHabitual& p, const QDate& hoy) {
    if (!p.activo) {
        return QStringLiteral("Pausado");
    }
    const int faltan = domain::diasHastaVencimiento(p.proximaFecha, hoy);
    if (faltan < 0) {
        return QStringLiteral("Vencido (") + QString::number(-faltan) + QStringLiteral(" d)");
    }
    if (faltan == 0) {
        return QStringLiteral("Vence hoy");
    }
    // The window is the payment's own: with 2 alert days, 2 days left gives "En 2d" and 3 gives
    // "Al día". With 0 it goes straight from "Al día" to "Vence hoy".
    if (faltan <= p.recordatorioDiasAntes) {
        return QStringLiteral("En ") + QString::number(faltan) + u'd';
    }
    return QStringLiteral("Al día");
}

} // namespace korvel::ui
