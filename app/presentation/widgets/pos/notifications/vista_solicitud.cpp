/*
 * Builds the card texts of a staff request, which may be a cash closing, a cash withdrawal or a
 * full or partial sale cancellation. The kind picks the heading, the amount and the extra rows,
 * and the request's state completes the label. For a closing, the reconciliation takes its figures
 * from the draft first and fills the gaps from the request itself.
 */
#include "app/presentation/widgets/pos/notifications/vista_solicitud.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/data/models/ventas/solicitud_cancelacion_model.h"

#include <cmath>

namespace korvel::ui {

namespace {

// "$" and two decimals, no thousands separator.
QString pesos(double monto) {
    return core::formatPlainMoney(monto);
}

} // namespace

ArqueoSolicitud arqueoDeSolicitud(const domain::SolicitudCancelacion& s) {
    const auto declarado = data::SolicitudCancelacionModel::arqueoDeclarado(s.draftJson);
    ArqueoSolicitud a;
    // Each figure falls back on its own, and the difference comes last because it may need the two
    // resolved before it. With nothing declared, `totalNuevo` 480 and `total` 500 give -20.
    a.contado = declarado.contado.value_or(s.totalNuevo);
    a.esperado = declarado.esperado.value_or(s.total);
    a.diferencia = declarado.diferencia.value_or(a.contado - a.esperado);
    return a;
}

QString textoDiferenciaArqueo(double diferencia) {
    // To the centavo: a residue of the subtraction, or anything under half a centavo, is an exact count.
    const int signo = core::compararMontos(diferencia, 0.0);
    if (signo == 0) {
        return QStringLiteral("$0.00 (Exacto / Cuadrado)");
    }
    // The sign is written by hand in front of the "$", so the amount is passed as a magnitude: -20
    // reads "-$20.00 (Faltante)".
    if (signo < 0) {
        return QStringLiteral("-") + pesos(std::fabs(diferencia)) + QStringLiteral(" (Faltante)");
    }
    return QStringLiteral("+") + pesos(diferencia) + QStringLiteral(" (Sobrante)");
}

VistaSolicitud vistaSolicitud(const domain::SolicitudCancelacion& s) {
    VistaSolicitud v;
    QString tipo = QStringLiteral("VENTA CANCELADA");
    if (s.esCierreCaja()) {
        tipo = QStringLiteral("CIERRE DE CAJA");
        v.titulo = QStringLiteral("Cierre de Turno · ") + s.solicitadoPor;
    } else if (s.esSalidaCaja()) {
        tipo = QStringLiteral("SALIDA DE EFECTIVO");
        v.titulo = QStringLiteral("Salida de Dinero en Caja");
    } else {
        // Partial is only looked at once closing and withdrawal are ruled out; a full cancellation
        // keeps the initial "VENTA CANCELADA".
        if (s.esParcial()) {
            tipo = QStringLiteral("PRODUCTO(S) CANCELADO(S)");
        }
        v.titulo = QStringLiteral("Pedido Folio #") + s.folio;
    }
    const QString estado = s.esAprobada()    ? QStringLiteral("APROBADA")
                           : s.esRechazada() ? QStringLiteral("RECHAZADA")
                                             : QStringLiteral("PENDIENTE DE AUTORIZACIÓN");
    v.etiqueta = tipo + QStringLiteral(" · ") + estado;
    const ArqueoSolicitud arqueo = arqueoDeSolicitud(s);
    // A closing shows the counted cash, or the expected cash when the count is not above zero:
    // counted 0 and expected 500 shows $500.00. Other kinds show the request's total.
    v.monto = pesos(s.esCierreCaja() ? (arqueo.contado > 0 ? arqueo.contado : arqueo.esperado) : s.total);
    if (s.nombreMesa) {
        v.filas << QStringLiteral("Mesa: ") + *s.nombreMesa;
    }
    v.filas << QStringLiteral("Solicitante: ") + s.solicitadoPor;
    v.filas << QStringLiteral("Motivo: \"%1\"").arg(s.motivo);
    // The approver's row says "Autorizado" only for an approved request; in any other state that
    // person merely reviewed it. A missing method reads "ADMIN".
    if (s.autorizadoPor) {
        v.filas << (s.esAprobada() ? QStringLiteral("Autorizado por: ") : QStringLiteral("Revisado por: ")) +
                       QStringLiteral("%1 (%2)").arg(*s.autorizadoPor,
                                                     s.autorizadoMetodo.value_or(QStringLiteral("admin")).toUpper());
    }
    if (s.esCierreCaja()) {
        v.filas << QStringLiteral("ARQUEO Y CONCILIACIÓN DE EFECTIVO")
                << QStringLiteral("Efectivo Contado (Físico): ") + pesos(arqueo.contado)
                << QStringLiteral("Efectivo Esperado (Sistema): ") + pesos(arqueo.esperado)
                << QStringLiteral("Diferencia de Arqueo: ") + textoDiferenciaArqueo(arqueo.diferencia);
    }
    // Here `totalNuevo` is the order's total after the removal, while in a closing the same field
    // stands in for the counted cash.
    if (s.esParcial() && !s.itemsEliminados.isEmpty()) {
        v.filas << QStringLiteral("Productos a eliminar:");
        for (const QString& item : s.itemsEliminados) {
            v.filas << QStringLiteral("• ") + item;
        }
        v.filas << QStringLiteral("Nuevo total: ") + pesos(s.totalNuevo);
    }
    v.aprobar = s.esCierreCaja() ? QStringLiteral("Aprobar Cierre") : QStringLiteral("Aprobar");
    return v;
}

} // namespace korvel::ui
