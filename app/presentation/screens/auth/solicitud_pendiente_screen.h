#pragma once

#include "app/presentation/screens/auth/aviso_acceso_servicios.h"

#include <QWidget>

class QPushButton;

namespace korvel::ui {

// Waiting for the platform: a business not approved yet or suspended, or (`esNuevaSucursal`) a branch just
// requested. The device can re-read its profile, write to support, go back (branch) or sign out.
class SolicitudPendienteScreen : public QWidget {
    Q_OBJECT
public:
    SolicitudPendienteScreen(AvisoAccesoServicios servicios, bool esNuevaSucursal, QWidget* parent = nullptr);

    bool verificando() const { return _verificando; }

    static QString mensajeSoporte(bool esNuevaSucursal);

private:
    void verificarEstado();
    void regresar();
    void alRecargar();

    AvisoAccesoServicios _servicios;
    bool _esNuevaSucursal;
    bool _verificando = false;
    QPushButton* _verificar = nullptr;
};

} // namespace korvel::ui
