#pragma once

#include "app/domain/entities/mesas/reservacion.h"
#include "app/domain/entities/ventas/solicitud_cancelacion.h"
#include "app/domain/entities/ventas/venta.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace korvel::ui {

// What a card says, apart from how it is drawn.
struct VistaTarjeta {
    QString titulo;
    QString detalle;
    QString monto;
    // "Cancelado por el cliente", "Aprobada", ...; empty for an item waiting for a decision.
    QString estado;
    // Under the amount (how an order is paid).
    QString pago;
    // Rows under the detail (an order's lines, its address, notices), one label "filasTarjeta".
    QStringList filas;

    bool operator==(const VistaTarjeta&) const = default;
};

struct VistaSolicitud;
VistaTarjeta vistaSolicitud(const VistaSolicitud& solicitud);
// An app order the customer cancelled: it only needs putting away.
bool pedidoCanceladoPorCliente(const domain::Venta& venta);
// "9/3/2026 a las 7:05 PM".
QString fechaHora12h(const QDateTime& cuando);

// One button of a card; an empty action leaves the button out.
struct BotonTarjeta {
    QString texto;
    std::function<void()> accion;
    bool peligro = false;
    // The button's object name (tests find it); the text when empty.
    QString nombre = {};
    // A chat or call with the customer: on its own row above the decisions.
    bool contacto = false;
};
// One card button in its style; a long one-line label is cut to the card's button width.
QPushButton* botonTarjeta(const BotonTarjeta& boton, QWidget* tarjeta);
// The card, object name `nombre` (tests find it), with its buttons in order.
QWidget* tarjetaNotificacion(const QString& nombre, const VistaTarjeta& vista,
                             const std::vector<BotonTarjeta>& botones);

// A dialog with an optional reason; `alConfirmar` gets the trimmed reason, none when empty. Closing it any
// other way does nothing.
void pedirMotivo(QWidget* padre, const QString& titulo, const QString& texto, const QString& confirmar,
                 const QString& cancelar, std::function<void(std::optional<QString>)> alConfirmar);

} // namespace korvel::ui
