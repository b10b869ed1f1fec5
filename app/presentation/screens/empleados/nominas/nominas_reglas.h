#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/erp/erp_configuracion.h"
#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/domain/entities/nominas/nomina.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// The payroll screens' decisions that need no widget.
namespace korvel::ui::nominas {

// The name of the head office where no business group can be named.
inline const QString kNombreMatriz = QStringLiteral("Matriz");

struct Periodo {
    QDateTime inicio;
    QDateTime fin;
};

// "diario": today from 00:00; "quincenal": 14 days back; "mensual": 29; anything else 6; all ending `ahora`.
Periodo periodoDePago(const QString& periodoPago, const QDateTime& ahora);

// 1 "Lunes" ... 7 "Domingo"; any other number "Sábado".
QString nombreDiaCorte(int dia);

// "Bono $<amount, no decimals, a half up>" while the rule is on, else "Bono Puntualidad".
QString textoBotonBono(const std::optional<domain::ErpConfiguracion>& configuracion);

// Empty text, or the lower-cased name, the phone or the main role's wire value contains it.
bool coincideBusqueda(const domain::Empleado& empleado, const QString& texto);

// The employee cards' columns at a width: 1 below 680, 2, then 3 from 1020.
int columnasTarjetas(int ancho);

// The group's name among `grupos`; the head office's when none is given or found.
QString nombreGrupo(const std::vector<domain::GrupoNegocio>& grupos, const std::optional<QString>& idGrupo);
// The employee's own group, else the business's default one.
std::optional<QString> grupoDeEmpleado(const domain::Empleado& empleado, const std::optional<QString>& predeterminado);

// A stored payroll of the employee whose period shares a moment with [inicio, fin]; `excepto` is the caller's own
// payroll id (a retry of it is no second payment).
std::optional<domain::Nomina> nominaQueSeCruza(const std::vector<domain::Nomina>& nominas, const QString& idEmpleado,
                                               const QDateTime& inicio, const QDateTime& fin, const QString& excepto);
// "<nombre> ya tiene una nómina pagada del <inicio> al <fin>. ¿Pagar de todos modos?"
QString preguntaNominaCruzada(const QString& nombre, const domain::Nomina& pagada);

bool esAdministrador(const std::optional<domain::UserRole>& rol);

} // namespace korvel::ui::nominas
