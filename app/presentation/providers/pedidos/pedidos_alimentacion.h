#pragma once

#include "app/domain/enums/user_role.h"

#include <QString>

#include <optional>

namespace korvel::ui::pedidos {

// What the session says when the board is re-fed (a change of profile, catalogue, cash cuts or operator).
struct EntradaAlimentacion {
    enum class Perfil {
        inicial,
        cargando,
        cargado,
        noEncontrado,
        error,
    };
    Perfil perfil = Perfil::inicial;
    bool hayPerfil = false;
    std::optional<domain::UserRole> rolPerfil;
    std::optional<QString> idNegocioActivo;
    std::optional<QString> idOperador;
    std::optional<domain::UserRole> rolOperador;
    bool rolPendiente = false;
    // The board's state: never started (or stopped), and the business it shows.
    bool tableroInicial = true;
    std::optional<QString> negocioTablero;
    // The identity remembered by the last start.
    std::optional<QString> identidadRecordada;
};

struct DecisionAlimentacion {
    enum class Accion {
        nada,
        iniciar,
        detener,
    };
    Accion accion = Accion::nada;
    bool force = false;
    QString idNegocio;
    // The identity to remember from now on (none: forget it).
    std::optional<QString> identidad;
};

// The base terminal without an operator stops the board; a loaded profile with a business and no pending role
// choice starts it for "base" or "<operator id>_<role>", forced when that identity changed; a profile that is
// gone stops it.
DecisionAlimentacion decidirAlimentacion(const EntradaAlimentacion& entrada);

} // namespace korvel::ui::pedidos
