#pragma once

#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/domain/enums/user_role.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui::apertura {

// The user a register is opened for.
struct DestinatarioCaja {
    QString idUsuario;
    QString nombre;
    QString etiqueta;          // "CAJERO", "ADMINISTRADOR" or "SUPER ADMIN · PRUEBAS"
    bool esSuperAdmin = false; // the super administrator's test register

    bool operator==(const DestinatarioCaja&) const = default;
};

inline const QString kEtiquetaCajero = QStringLiteral("CAJERO");
inline const QString kEtiquetaAdmin = QStringLiteral("ADMINISTRADOR");
inline const QString kEtiquetaPruebas = QStringLiteral("SUPER ADMIN · PRUEBAS");

// Who is at the terminal: the operator (PIN session) when there is one, and the signed-in profile.
struct QuienOpera {
    std::optional<domain::Empleado> operador;
    std::optional<domain::UserProfile> perfil;

    // The operator's role, else the profile's.
    std::optional<domain::UserRole> rol() const;
    bool eligeDestinatario() const; // administrators and the super administrator
};

// Whom an administrator or the super administrator may open for, in the order shown; empty for other roles.
std::vector<DestinatarioCaja> opcionesDestinatario(const QuienOpera& quien, const std::vector<domain::Empleado>& staff);

// The recipient when the screen starts: the caller's choice, else by role.
DestinatarioCaja destinatarioInicial(const QuienOpera& quien, const std::optional<QString>& idDestino,
                                     const std::optional<QString>& nombreDestino);
// The recipient used while none was set yet (an opening before the first frame).
DestinatarioCaja destinatarioProvisional(const QuienOpera& quien, const std::optional<QString>& idDestino,
                                         const std::optional<QString>& nombreDestino);

// The typed amount after one key ("0".."9", "." or "back"): at most 7 characters and one ".".
QString aplicarTecla(const QString& monto, const QString& tecla);
// The typed amount as a number: blanks ignored, 0 when empty or not a number.
double montoValor(const QString& monto);
// The text a quick amount leaves: "0", "200", ...
QString textoPreset(double monto);

// The first open cut of `idUsuario`, test flag not compared (the screen's already-open panel).
std::optional<domain::CorteCaja> corteAbiertoDe(const std::vector<domain::CorteCaja>& cortes, const QString& idUsuario);
// The open cut of a sheet entry: same user and same test flag.
std::optional<domain::CorteCaja> corteAbiertoDeEntrada(const std::vector<domain::CorteCaja>& cortes,
                                                       const DestinatarioCaja& entrada);

// What a physical key does on the opening screen.
enum class AccionTecla {
    ninguna, // not ours: passes on
    tecla,   // `texto` goes to aplicarTecla
    abrir,   // Enter
};
struct TeclaFisica {
    AccionTecla accion = AccionTecla::ninguna;
    QString texto;
};
// Key-down only: key-repeat gives nothing (a held digit adds it once). The numeric keypad's digits, decimal
// and Enter arrive as the same keys with the keypad modifier.
TeclaFisica teclaFisica(int key, bool autoRepeat);

} // namespace korvel::ui::apertura
