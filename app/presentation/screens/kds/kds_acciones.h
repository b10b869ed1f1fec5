#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/domain/entities/kds/ticket_kds.h"
#include "app/domain/repositories/ventas_repository.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

using LineasParaEditar = std::vector<std::pair<QString, domain::DetalleVentaDraft>>;

// What the two ticket actions of the kitchen displays reach. Each dialog answers once; a missing one is a
// step this build cannot take yet (said in a red notice, never a silent success).
struct KdsAccionesServicios {
    std::shared_ptr<domain::VentasRepository> ventas;
    // The operator's role, else the signed-in profile's.
    std::function<std::optional<domain::UserRole>()> rol;
    std::function<std::optional<domain::Empleado>()> operador;
    std::function<std::optional<domain::EstacionCocina>()> cocinaFijada;
    std::function<std::vector<domain::EstacionCocina>()> cocinas;
    // The checkout's cash-register check: true to go on.
    std::function<void(QWidget*, std::function<void(bool)>)> validarCaja;
    // The charge dialog for the order; `alCerrar` runs when it closes, charged or not.
    std::function<void(QWidget*, const domain::Venta&, const LineasParaEditar&, std::function<void()> alCerrar)>
        abrirCobro;
    // The hand-over-to-driver dialog (it marks the order delivered itself).
    std::function<void(QWidget*, const domain::Venta&, std::function<void()> alCerrar)> entregaRepartidor;
    std::function<void()> refrescarPedidos;
    std::function<void(QWidget*, const domain::Venta&, const LineasParaEditar&)> imprimirTicketCaja;
    std::function<void(QWidget*, const domain::Venta&, const LineasParaEditar&)> reimprimirComandas;
    // Notices; none: a snack bar over the screen.
    std::function<void(QWidget*, const QString&, bool error)> aviso;
};

// Completes a ticket: at the kitchen (`esCocina`, else `station` cocina) its lines or the whole order are
// marked prepared; at packing the order is charged when unpaid, handed to a driver or marked delivered.
// The future ends when the action has ended, however it ended; a screen that went away stops it quietly.
QFuture<void> ejecutarCompletarTicketKds(QWidget* pantalla, const QString& idNegocio,
                                         const KdsAccionesServicios& servicios, const domain::TicketKds& ticket,
                                         std::optional<bool> esCocina = std::nullopt,
                                         std::optional<domain::KdsStation> station = std::nullopt);

// Sends the order's kitchen tickets to the printers again.
QFuture<void> reimprimirComandaDesdeKds(QWidget* pantalla, const KdsAccionesServicios& servicios,
                                        const domain::TicketKds& ticket);

inline const QString kCobroSoloCajero = QStringLiteral("El cobro solo puede realizarlo un cajero o administrador.");

} // namespace korvel::ui
