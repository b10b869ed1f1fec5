#pragma once

#include "app/presentation/screens/empleados/flotilla/flotilla_empleados_view.h"
#include "app/presentation/widgets/drawer/korvel_drawer.h"

#include <functional>

namespace korvel::ui {

class PageStack;

// The page a fleet's manager lands on: the fleet staff view under a page stack, with the application's side
// drawer behind its menu button.
class FlotillaRaiz : public QWidget {
    Q_OBJECT
public:
    FlotillaRaiz(FlotillaEmpleadosView::Servicios servicios, std::function<DrawerState()> cajon,
                 QWidget* parent = nullptr);

    FlotillaEmpleadosView* vista() const { return _vista; }
    PageStack* pila() const { return _pila; }
    void abrirCajon();
    void cerrarCajon();
    bool cajonAbierto() const;
    KorvelDrawer* cajon() const { return _drawer; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<DrawerState()> _estado;
    FlotillaEmpleadosView* _vista = nullptr;
    PageStack* _pila = nullptr;
    QWidget* _scrim = nullptr;
    KorvelDrawer* _drawer = nullptr;
};

} // namespace korvel::ui
