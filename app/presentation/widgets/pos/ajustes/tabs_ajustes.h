#pragma once

#include "app/domain/entities/cortes_caja/cajita_propina.h"
#include "app/presentation/widgets/pos/ajustes/ajustes_ticket_logica.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace korvel::ui {

class CartState;

// One tab of the ticket adjustments: a plain view over the modal's working copy. It writes what the operator
// types into the copy and calls `cambiado` so the modal refreshes every tab; `refrescar` redraws it from the
// copy (the modal calls it after every change).
struct TabAjustes {
    QWidget* vista = nullptr;
    std::function<void()> refrescar;
};

struct ContextoTabs {
    AjustesTicketBorrador* b = nullptr;
    std::function<const CartState&()> cart;
    std::function<double()> subtotal;
    // The discount the tip and charge tabs take off their base.
    std::function<double()> descuento;
    std::function<double()> tarifaEstandar;
    std::function<double()> totalPrevioPuntos;
    std::optional<bool> fidelidadActiva;
    std::function<void()> cambiado;
    std::function<void()> validarCupon;
    // The business's tip jars as the cash state holder has them, and the operator's default jar (their own, else
    // the general jar, else the first); both empty while no jars are known.
    std::function<std::vector<domain::CajitaPropina>()> cajitas;
    std::function<std::optional<domain::CajitaPropina>()> cajitaDelOperador;
};

TabAjustes crearTabEnvio(const ContextoTabs& c);
TabAjustes crearTabDescuentos(const ContextoTabs& c);
TabAjustes crearTabPuntos(const ContextoTabs& c);
TabAjustes crearTabPropina(const ContextoTabs& c);
TabAjustes crearTabCargoExtra(const ContextoTabs& c);

} // namespace korvel::ui
