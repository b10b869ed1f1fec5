#pragma once

#include "app/domain/entities/ventas/venta.h"

#include <QColor>
#include <QString>

#include <optional>

// What an order card says and in which colours, as pure functions of the order.
namespace korvel::ui::pedidos_card {

// The stripe and avatar colour by the order's kind.
QColor tono(const domain::Venta& venta);

struct Estado {
    QColor tono;
    QString etiqueta;
};
Estado estado(const domain::Venta& venta);

// "09:05 AM".
QString hora(const domain::Venta& venta);
// Table ("Mesa <id>" without a name) and, with a table or a tip, the server's name, joined by " · ".
QString subtitulo(const domain::Venta& venta, const std::optional<QString>& nombreMesero);
// The amount without the delivery fee.
QString monto(const domain::Venta& venta);
// "1 art.", "2 arts.".
QString articulos(const domain::Venta& venta);
// After the status: "Por cobrar", the method, or the credit state; empty when nothing applies.
QString pago(const domain::Venta& venta);
// The offline folio chip, when set and different from the folio.
std::optional<QString> folioOffline(const domain::Venta& venta);
// "Para las 9:05 AM" for a scheduled order.
std::optional<QString> agendado(const domain::Venta& venta);

} // namespace korvel::ui::pedidos_card
