#pragma once

#include "app/domain/enums/user_role.h"

#include <QString>

#include <optional>

namespace korvel::ui::dashboard {

// What the session says when the dashboard is re-fed (a change of profile, business, cash cut or operator).
struct EntradaDashboard {
    bool perfilCargado = false;
    // No profile to show: none loaded, or the one asked for does not exist.
    bool sinPerfil = true;
    std::optional<domain::UserRole> rolPerfil;
    std::optional<QString> idNegocioActivo;
    std::optional<QString> idFlotilla;
    std::optional<QString> idOperador;
    // The operative cash cut.
    std::optional<QString> idCorte;
};

struct DecisionDashboard {
    enum class Accion {
        nada,
        iniciar,
        detener,
    };
    Accion accion = Accion::nada;
    QString id;
    bool esFlotilla = false;
    std::optional<QString> idCorte;
};

// Fleet roles follow their fleet; everyone else the active business and its operative cut. A base terminal
// without an operator, and no profile, stop it.
DecisionDashboard decidirDashboard(const EntradaDashboard& entrada);

} // namespace korvel::ui::dashboard
