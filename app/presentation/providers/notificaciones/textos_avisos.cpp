/*
 * Builds the id, title and body of each desktop notice from its entity, and decides whether a
 * notice may pass at a given moment. The id prefixes keep the kinds apart and are what a later
 * close has to match. The text functions keep no state; the limiter remembers only the last time
 * it let something through.
 */
#include "app/presentation/providers/notificaciones/textos_avisos.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/nombre_mesa.h"

namespace korvel::ui {

namespace {

QString mesaOAutoservicio(const domain::Venta& venta) {
    const QString mesa = core::nombreMesa(venta.nombreMesa.value_or(QString()));
    return mesa.isEmpty() ? QStringLiteral("Autoservicio") : mesa;
}

} // namespace

TextoAviso avisoNuevoPedido(const domain::Venta& venta) {
    const QString folio = venta.folio.isEmpty() ? QString() : QStringLiteral("#") + venta.folio;
    const bool kiosco = venta.origenVenta == u"autoservicio";
    QString quien;
    if (venta.nombreClienteMostrador) {
        quien = *venta.nombreClienteMostrador;
    } else {
        quien = kiosco ? mesaOAutoservicio(venta) : QStringLiteral("Cliente en Línea");
    }
    QString donde;
    // The kiosk is tested before the delivery type, so a self-service order shows its table, or
    // "Autoservicio" without one, whatever its tipoEntrega.
    if (kiosco) {
        donde = mesaOAutoservicio(venta);
    } else if (venta.tipoEntrega == domain::TipoEntrega::domicilio) {
        donde = QStringLiteral("A Domicilio");
    } else if (venta.tipoEntrega == domain::TipoEntrega::llevar) {
        donde = QStringLiteral("Para Llevar");
    } else {
        donde = QStringLiteral("En Restaurante");
    }
    TextoAviso t;
    t.id = QStringLiteral("pedido_") + venta.idVenta;
    t.titulo = kiosco ? QStringLiteral("🛎️ ¡Pedido de Autoservicio %1!").arg(folio)
                      : QStringLiteral("🛎️ ¡Nuevo Pedido %1 Recibido!").arg(folio);
    // All three values go in one arg call, so a "%1" typed into a customer's name is not replaced
    // in turn.
    t.cuerpo = QStringLiteral("%1 • %2 • %3").arg(quien, core::formatPlainMoney(venta.total), donde);
    return t;
}

TextoAviso avisoNuevaReservacion(const domain::Reservacion& r) {
    // Converted once, before both parts are formatted, so day and hour agree: 02:00 UTC on 5 March
    // at UTC-6 gives "04/03" and 8 in the evening.
    const QDateTime local = r.fechaHora.toLocalTime();
    const QString fecha = local.toString(QStringLiteral("dd/MM ")) + core::formatTime12h(local.time());
    TextoAviso t;
    t.id = QStringLiteral("reserva_") + r.id;
    t.titulo = QStringLiteral("📅 ¡Nueva Reservación de Mesa!");
    t.cuerpo = QStringLiteral("%1 • %2 pers. • %3%4")
                   .arg(r.nombreCliente, QString::number(r.numeroPersonas), fecha,
                        r.montoAnticipo > 0 ? QStringLiteral(" • Con anticipo") : QString());
    return t;
}

TextoAviso avisoSolicitud(const domain::SolicitudCancelacion& s) {
    TextoAviso t;
    t.id = QStringLiteral("solicitud_") + s.id;
    t.titulo = QStringLiteral("⚠️ Solicitud de Cancelación #") + s.folio;
    t.cuerpo = QStringLiteral("Solicitado por %1: %2").arg(s.solicitadoPor, s.motivo);
    return t;
}

bool LimitadorAvisos::permitir(qint64 ahoraMs) {
    // A refused notice does not move _ultimo, so a steady stream cannot silence itself: calls at
    // 0, 1000 and 1600 ms give yes, no, yes. Exactly 1500 ms after the last one passes.
    if (_ultimo && ahoraMs - *_ultimo < kIntervaloMs) {
        return false;
    }
    _ultimo = ahoraMs;
    return true;
}

} // namespace korvel::ui
