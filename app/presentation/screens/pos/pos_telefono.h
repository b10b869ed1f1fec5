#pragma once

#include "app/presentation/widgets/drawer/korvel_drawer.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace korvel::ui {

struct ShellServicios;

// What the home screen hands the phone's selling page: the menu (the side drawer), today's orders (the
// orders screen) and a widget for the header's right end (the pending-prints chip), any of them may be none.
struct AccionesPaginaTelefono {
    std::function<void()> menu;
    std::function<void()> pedidos;
    QWidget* extra = nullptr;
};

// The phone's selling page: the POS header above the selling screen, wired to the catalogue, the cart and the
// screen's order actions.
QWidget* makePosTelefono(const std::shared_ptr<const ShellServicios>& servicios, const DrawerState& drawer,
                         AccionesPaginaTelefono acciones, QWidget* parent = nullptr);

} // namespace korvel::ui
