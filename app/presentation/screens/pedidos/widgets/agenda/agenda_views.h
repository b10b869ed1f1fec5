#pragma once

#include "app/presentation/screens/pedidos/widgets/agenda/agenda_cards.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace korvel::ui {

// What the agenda's layouts show: the month, the chosen day (none: upcoming mode), the visible reservations
// (pending consumer-app ones already left out), the month's scheduled orders and the earlier ones.
struct AgendaVistaDatos {
    QDate mes;
    std::optional<QDate> filtroDia;
    QDate hoy;
    std::vector<domain::Reservacion> visibles;
    std::vector<domain::Venta> ventasMes;
    std::vector<domain::Venta> anteriores;
    bool cargandoAnteriores = false;
    bool hayMasAnteriores = true;
    int pendientesValidacion = 0;
};

struct AgendaVistaAcciones {
    std::function<void()> cargarAnteriores;
    std::function<void()> volverAActuales;
    std::function<void(const QDate&)> elegirDia;
    std::function<void()> mesAnterior;
    std::function<void()> mesSiguiente;
    std::function<void()> nuevaReservacion;
    std::function<void()> abrirNotificaciones;
};

// "Agendas anteriores" / "Cargar 20 más anteriores" and "Actuales".
QWidget* agendaHistoryControls(bool conAnteriores, bool hayMas, bool cargando, const AgendaVistaAcciones& acciones);
// "Sin reservaciones registradas" for upcoming mode or a chosen day.
QWidget* emptyReservacionesView(bool conDia);

// From 750 wide: the calendar and summary on the left, orders then reservations on the right.
QWidget* agendaDesktopView(const AgendaVistaDatos& datos, const AgendaVistaAcciones& acciones,
                           const AgendaTarjetasServicios& tarjetas);
// Below 750: one list, the calendar, reservations first, then the orders.
QWidget* agendaMobileView(const AgendaVistaDatos& datos, const AgendaVistaAcciones& acciones,
                          const AgendaTarjetasServicios& tarjetas);

} // namespace korvel::ui
