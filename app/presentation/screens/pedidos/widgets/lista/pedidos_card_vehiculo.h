#pragma once

#include "app/core/theme/material_icon.h"
#include "app/domain/entities/ventas/venta.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// What the vehicle section of a car-wash order's card shows and offers, as a pure function of the order, the
// window's width, whether a phase change is in flight and the time.
namespace korvel::ui::pedidos_card_vehiculo {

// From this window width the phase button sits in the title row.
inline constexpr int kAnchoVentanaAmplia = 750;

enum class AccionLavado {
    iniciar,
    terminar,
    whatsapp,
    entregar,
};

struct BotonLavado {
    AccionLavado accion;
    QString texto;
    core::MaterialIcon icono;
    QColor fondo;
    QColor borde;
    QColor acento;
};

struct ChipLavado {
    QString texto;
    core::MaterialIcon icono;
    QColor fondo;
    QColor color;
};

// One item of the phase area: a button or a chip.
struct ElementoFase {
    std::optional<BotonLavado> boton;
    std::optional<ChipLavado> chip;
};

enum class AreaFase {
    cancelada, // the red "Servicio Cancelado" chip
    ocupada,   // a spinner while a phase change is in flight
    elementos,
    nada,
};

struct SeccionVehiculo {
    QString nombre;
    QString tapetes;
    std::optional<QString> observaciones;
    std::optional<BotonLavado> botonGrande;
    AreaFase area = AreaFase::nada;
    std::vector<ElementoFase> elementos;
};

SeccionVehiculo construir(const domain::Venta& venta, bool ventanaAmplia, bool ocupado, const QDateTime& ahora);

// The vehicle's description, or "Vehículo".
QString nombreVehiculo(const domain::Venta& venta);
// The backend's phase ("iniciar_lavado", "terminar_lavado", "entregar"); none for the WhatsApp notice.
std::optional<QString> fase(AccionLavado accion);
// The confirmation shown after the phase changed.
QString mensaje(AccionLavado accion, const QString& nombreVehiculo);

} // namespace korvel::ui::pedidos_card_vehiculo
