#pragma once

#include "app/core/theme/theme_roles.h"
#include "app/domain/entities/ventas/venta.h"

#include <QDateTime>
#include <QString>

#include <vector>

// What the order detail's headers show, from the order alone: the creation text, the pills of the wide header
// and the reprint entries.
namespace korvel::ui::pedido_header {

// "5 de marzo de 2025 · 09:05 PM", in local time.
QString textoCreacion(const QDateTime& creadoEn);
// "#" and the folio as stored (an order still queued offline shows its "OFF-" folio).
QString textoFolio(const domain::Venta& venta);

struct Pildora {
    QString etiqueta;
    theme::Rol color;
    // A Material icon name; empty for a dot pill.
    QString icono;

    bool operator==(const Pildora&) const = default;
};

// The kind: "Mandado", "Para llevar (Domicilio)", "Para recoger", "Servicio / Cita", "Domicilio", "Para llevar",
// "Local" or "Local · <table>".
Pildora tipo(const domain::Venta& venta);
// The order's state; a payment-cancelled sale reads "Cancelado" whatever its order state.
Pildora estado(const domain::Venta& venta);
// The payment: "Cancelado", "Cobro pendiente", "En Crédito (Saldo pendiente)" or "Pagada · <METHOD>".
Pildora cobro(const domain::Venta& venta);
// "Autolavado", shown for a car wash (an order with a vehicle whose lines the board counts as car-wash ones).
Pildora autolavado();

// One reprint of the order: its key ("espera", "caja", "cocina"), its title and its subtitle.
struct EntradaImpresion {
    QString clave;
    QString titulo;
    QString subtitulo;
};
// The phone sheet's entries, or the wide header's menu entries (shorter subtitles).
std::vector<EntradaImpresion> entradasImpresion(bool escritorio);

} // namespace korvel::ui::pedido_header
