#pragma once

#include "app/domain/enums/user_role.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui {

// Administrators see everything; every other role, and no role, gets the staff view.
enum class VistaAjustes {
    administrador,
    personal
};

// The operator's role when one is active, otherwise the profile's.
VistaAjustes vistaAjustesPara(std::optional<domain::UserRole> rolOperador, std::optional<domain::UserRole> rolPerfil);

// What one place of the hub holds, in display order within its section.
enum class PiezaAjustes {
    escalado,
    inicioWindows,
    modulos,
    qrMesas,
    notificacionesEscritorio,
    sonidoPedidos,
    impresoras,
    google,
    telefono,
    terminalesVinculadas,
    eliminarCuenta,
    diagnostico,
    tarjetaRol,
    acercaDe
};

struct SeccionAjustes {
    QString titulo;
    std::vector<PiezaAjustes> piezas;

    bool operator==(const SeccionAjustes&) const = default;
};

// The hub's sections for a view: a pure function of the role.
std::vector<SeccionAjustes> seccionesAjustes(VistaAjustes vista);

} // namespace korvel::ui
