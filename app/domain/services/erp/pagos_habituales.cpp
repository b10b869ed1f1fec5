/*
 * Computes when a recurring payment falls due next and builds the ledger entry for one booking of
 * it. The entry combines the template with the request, whose values take precedence where given,
 * and passes last through the ledger's exact split so that its shares fit the booked amount.
 */
#include "app/domain/services/erp/pagos_habituales.h"

#include "app/domain/services/erp/libro_erp.h"

#include <QDate>
#include <QTime>

#include <algorithm>

namespace korvel::domain::pagos_habituales {

namespace {

// `diaPago` of the month `meses` after the base's, at local midnight.
QDateTime diaDePagoMasMeses(const QDate& base, int meses, int diaPago) {
    // Counting from the first of the month keeps the base's day out of the result. With `diaPago`
    // 31, a base of 31 January gives the last day of February, and that date in turn gives 31
    // March.
    const QDate primero = QDate(base.year(), base.month(), 1).addMonths(meses);
    const int dia = std::clamp(diaPago, 1, primero.daysInMonth());
    return QDateTime(QDate(primero.year(), primero.month(), dia), QTime(0, 0));
}

} // namespace

QDateTime siguienteFecha(const QDateTime& base, const QString& frecuencia, int diaPago) {
    if (frecuencia == u"semanal") {
        return base.addDays(7);
    }
    if (frecuencia == u"quincenal") {
        return base.addDays(15);
    }
    if (frecuencia == u"mensual") {
        return diaDePagoMasMeses(base.date(), 1, diaPago);
    }
    if (frecuencia == u"bimestral") {
        return diaDePagoMasMeses(base.date(), 2, diaPago);
    }
    if (frecuencia == u"anual") {
        // QDate::addYears would give 28 February for a 29 February base.
        const QDate d = base.date();
        const int anio = d.year() + 1;
        // Only 29 February can be missing a year later, so the next month here is March and never
        // a month 13.
        const QDate siguiente =
            QDate::isValid(anio, d.month(), d.day()) ? QDate(anio, d.month(), d.day()) : QDate(anio, d.month() + 1, 1);
        return QDateTime(siguiente, base.time(), base.timeSpec());
    }
    return base.addDays(30);
}

// Head office wins even when the request also names a group. Empty ids count as missing, so an
// empty group in the request falls back to the template's.
std::optional<QString> grupoEfectivo(const PagoHabitual& pago, const SolicitudAsiento& solicitud) {
    if (solicitud.aMatriz) {
        return std::nullopt;
    }
    if (solicitud.idGrupo && !solicitud.idGrupo->isEmpty()) {
        return solicitud.idGrupo;
    }
    if (pago.idGrupo && !pago.idGrupo->isEmpty()) {
        return pago.idGrupo;
    }
    return std::nullopt;
}

ErpTransaccion transaccionDeAsiento(const PagoHabitual& pago, const SolicitudAsiento& solicitud) {
    ErpTransaccion t;
    t.idTransaccion = solicitud.idTransaccion;
    t.idNegocio = pago.idNegocio;
    t.idGrupo = grupoEfectivo(pago, solicitud);
    t.idCategoriaErp = pago.idCategoriaErp;
    t.idProveedor = pago.idProveedor;
    t.idUsuario = solicitud.idUsuario ? solicitud.idUsuario : pago.idUsuario;
    t.tipo = pago.tipo;
    t.monto = solicitud.monto;
    t.fecha = solicitud.fecha;
    QString descripcion = QStringLiteral("Pago Habitual: ") + pago.nombre;
    if (solicitud.nota && !solicitud.nota->trimmed().isEmpty()) {
        descripcion += QStringLiteral(" (") + solicitud.nota->trimmed() + QStringLiteral(")");
    }
    t.descripcion = descripcion;
    // An empty method means the dialog gave none, so the template's applies.
    t.metodoPago = solicitud.metodoPago.isEmpty() ? pago.metodoPago : solicitud.metodoPago;
    // A split template books its shares whatever group the dialog shows.
    if (pago.esProrrateado && !pago.distribucionProrrateo.empty()) {
        t.tipoAsignacion = QStringLiteral("prorrateo");
        t.distribucionProrrateo = pago.distribucionProrrateo;
    } else {
        // "especifico" is set only together with a group, which efectoEnBalances needs to charge
        // an expense to a balance.
        t.tipoAsignacion = t.idGrupo ? QStringLiteral("especifico") : QStringLiteral("matriz");
    }
    t.etiquetas = {QStringLiteral("pago_habitual"), pago.frecuencia, pago.tipo};
    // Must come after the amount and shares are set: a template split 60/40 booked at 500.00 gets
    // shares of 300.00 and 200.00, whatever amounts the template carried.
    return erp::conRepartoExacto(t);
}

} // namespace korvel::domain::pagos_habituales
