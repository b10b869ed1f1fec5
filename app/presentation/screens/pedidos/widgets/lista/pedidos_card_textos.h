#pragma once

#include "app/core/theme/material_icon.h"
#include "app/domain/entities/ventas/venta.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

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
// Someone the card may name as the order's server.
struct Persona {
    QString id;
    QString nombre;
};
// The server: for an order naming its user, that staff member's name (by id), else the operator's or the signed-in
// profile's when it is them; for an order without one, its operator's name. None when blank or unknown.
std::optional<QString> nombreMesero(const domain::Venta& venta,
                                    const std::function<std::optional<QString>(const QString& id)>& empleado,
                                    const std::optional<Persona>& operador, const std::optional<Persona>& perfil);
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
// Orders the customer placed through the consumer app ("b2c" or "cliente") show the platform's logo in place of
// the kind icon.
bool conLogoPlataforma(const domain::Venta& venta);

// One pill of the badge row.
struct Insignia {
    core::MaterialIcon icono;
    QString texto;
    QColor fondo;
    QColor borde;
    QColor color;
    QColor colorIcono;
};
// The badge row in order: the recipient, the pending authorisation while a request of this order waits, and, in a
// view of deliveries only, the driver.
std::vector<Insignia> insignias(const domain::Venta& venta, bool autorizacionPendiente, bool vistaEnvios);

} // namespace korvel::ui::pedidos_card
