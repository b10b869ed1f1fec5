#pragma once

#include "app/presentation/widgets/drawer/korvel_drawer.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace korvel::ui {

struct ShellServicios;
class ProductosSinCocinaBanner;

// The products-without-kitchen notice over the shell's holders; none without a catalogue.
ProductosSinCocinaBanner* makeProductosSinCocinaBanner(const std::shared_ptr<const ShellServicios>& servicios,
                                                       const DrawerState& drawer);
// The selling view's pieces as the shell places them: the product column (root of "pos"), the cart panel
// (docked at `width`, or in the end drawer) and the floating cart bar of a medium window.
QWidget* makeTabletPosColumn(const std::shared_ptr<const ShellServicios>& servicios, const DrawerState& drawer,
                             QWidget* shell);
QWidget* makeTabletCartPanel(const std::shared_ptr<const ShellServicios>& servicios, const DrawerState& drawer,
                             int width, bool enDrawer, QWidget* shell);
QWidget* makeCartBar(const std::shared_ptr<const ShellServicios>& servicios, QWidget* parent,
                     std::function<void()> onTap);

} // namespace korvel::ui
