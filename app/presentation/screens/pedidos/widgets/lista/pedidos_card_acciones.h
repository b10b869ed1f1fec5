#pragma once

#include "app/core/theme/material_icon.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/enums/user_role.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

// What an order card offers, by the order's state and the acting role: the ordered list, the primary one
// and the rest for the "Más" menu.
namespace korvel::ui::pedidos_card {

enum class Accion {
    cobrar,
    entregarCliente,
    notificarPreparado,
    entregar,
    limpiarMesa,
    precuenta,
    whatsapp,
    copiarDatos,
    editar,
    cancelar,
};

struct AccionTarjeta {
    Accion tipo;
    QString etiqueta;
    core::MaterialIcon icono;
    // Pale background, light border, dark accent.
    QColor fondo;
    QColor borde;
    QColor acento;
    bool destructiva = false;
};

bool cancelada(const domain::Venta& venta);
// Empty for a cancelled order.
std::vector<AccionTarjeta> construirAcciones(const domain::Venta& venta, std::optional<domain::UserRole> rol);
// The first charge or hand-over action (for floor staff also the pre-bill); none otherwise.
std::optional<size_t> accionPrimaria(const std::vector<AccionTarjeta>& acciones, std::optional<domain::UserRole> rol);

} // namespace korvel::ui::pedidos_card
