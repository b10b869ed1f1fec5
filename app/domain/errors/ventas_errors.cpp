/*
 * Builds the Spanish message texts for failures of the sales flow; nothing is thrown here. Fixed
 * rules return a constant sentence, while failures about one sale splice its id between two
 * fragments, without checking the id. The texts carry no kind name, because VentaException::text()
 * puts that in front.
 */
#include "app/domain/errors/ventas_errors.h"

namespace korvel::domain::ventas_mensajes {

QString carritoVacio() {
    return QStringLiteral("No se puede crear un pedido con el carrito vacío.");
}

QString clienteRequerido() {
    return QStringLiteral("La modalidad domicilio requiere cliente y dirección.");
}

QString fechaAgendaRequerida() {
    return QStringLiteral("La modalidad agendar requiere fecha y hora.");
}

QString clienteReservaRequerido() {
    return QStringLiteral("Para reservar debes identificar al cliente (nombre, referencia o teléfono).");
}

QString montoInsuficiente() {
    return QStringLiteral("El monto recibido es menor al total.");
}

QString horarioSinCupo() {
    return QStringLiteral("El horario seleccionado ya no tiene cupo disponible en la agenda.");
}

QString ventaNoEncontrada(const QString& idVenta) {
    // The blanks inside the fragments set the id apart: "A1" gives "Venta A1 no existe.", and an
    // empty id leaves two blanks in a row.
    return QStringLiteral("Venta ") + idVenta + QStringLiteral(" no existe.");
}

QString ventaYaCobrada(const QString& idVenta) {
    return QStringLiteral("Venta ") + idVenta + QStringLiteral(" ya está cobrada o cancelada.");
}

QString ventaNoCancelable(const QString& idVenta) {
    return QStringLiteral("Venta ") + idVenta + QStringLiteral(" no puede cancelarse: ya está cancelada");
}

QString ventaNoEntregable(const QString& idVenta) {
    return QStringLiteral("Venta ") + idVenta + QStringLiteral(" no puede marcarse como entregada: está cancelada");
}

QString ventaNoAceptable(const QString& idVenta) {
    return QStringLiteral("Venta ") + idVenta + QStringLiteral(" no puede aceptarse: está cancelada.");
}

QString empleadoFueraDeTurno() {
    return QStringLiteral("No está en turno");
}

} // namespace korvel::domain::ventas_mensajes
