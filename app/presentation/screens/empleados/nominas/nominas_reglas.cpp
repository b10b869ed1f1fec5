/*
 * Pure functions behind the payroll screens: they work out pay periods, labels, search matches,
 * group fallbacks and payroll overlaps from their arguments alone. Missing or unknown input mostly
 * ends in a default value instead of an error, so callers can pass settings that have not loaded
 * yet.
 */
#include "app/presentation/screens/empleados/nominas/nominas_reglas.h"

#include "app/core/utils/formatters.h"

#include <cmath>

namespace korvel::ui::nominas {

Periodo periodoDePago(const QString& periodoPago, const QDateTime& ahora) {
    if (periodoPago == u"diario") {
        return {QDateTime(ahora.date(), QTime(0, 0)), ahora};
    }
    // The start keeps the time of day of `ahora`: "quincenal" asked on the 15th at 10:30 runs from
    // the 1st at 10:30, which touches fifteen calendar dates.
    int dias = 6;
    if (periodoPago == u"quincenal") {
        dias = 14;
    } else if (periodoPago == u"mensual") {
        dias = 29;
    }
    return {ahora.addDays(-dias), ahora};
}

QString nombreDiaCorte(int dia) {
    static const QString nombres[] = {QStringLiteral("Lunes"),  QStringLiteral("Martes"),  QStringLiteral("Miércoles"),
                                      QStringLiteral("Jueves"), QStringLiteral("Viernes"), QStringLiteral("Sábado"),
                                      QStringLiteral("Domingo")};
    // The range is checked before indexing; index 5 is the same Saturday that day 6 gives.
    return dia >= 1 && dia <= 7 ? nombres[dia - 1] : nombres[5];
}

QString textoBotonBono(const std::optional<domain::ErpConfiguracion>& configuracion) {
    if (!configuracion || !configuracion->bonoPuntualidadActivo) {
        return QStringLiteral("Bono Puntualidad");
    }
    return QStringLiteral("Bono ") + core::formatMetaMoney(configuracion->bonoPuntualidadMonto);
}

bool coincideBusqueda(const domain::Empleado& empleado, const QString& texto) {
    if (texto.isEmpty()) {
        return true;
    }
    const QString buscado = texto.toLower();
    // The phone is matched as stored, and a missing one becomes an empty string, which cannot
    // contain the non-empty text that gets this far.
    return empleado.nombre.toLower().contains(buscado) || empleado.telefono.value_or(QString()).contains(buscado) ||
           domain::toWire(empleado.rol).toLower().contains(buscado);
}

int columnasTarjetas(int ancho) {
    if (ancho >= 1020) {
        return 3;
    }
    return ancho >= 680 ? 2 : 1;
}

QString nombreGrupo(const std::vector<domain::GrupoNegocio>& grupos, const std::optional<QString>& idGrupo) {
    if (idGrupo && !idGrupo->isEmpty()) {
        for (const auto& g : grupos) {
            if (g.idGrupo == *idGrupo) {
                return g.nombre;
            }
        }
    }
    return kNombreMatriz;
}

std::optional<QString> grupoDeEmpleado(const domain::Empleado& empleado, const std::optional<QString>& predeterminado) {
    // An empty id counts as no group, as it does in nombreGrupo.
    if (empleado.idGrupo && !empleado.idGrupo->isEmpty()) {
        return empleado.idGrupo;
    }
    return predeterminado;
}

std::optional<domain::Nomina> nominaQueSeCruza(const std::vector<domain::Nomina>& nominas, const QString& idEmpleado,
                                               const QDateTime& inicio, const QDateTime& fin, const QString& excepto) {
    for (const auto& n : nominas) {
        // An empty `excepto` excludes nothing; without that test, payrolls with an empty id would
        // be skipped.
        if (n.idEmpleado != idEmpleado || (!excepto.isEmpty() && n.idNomina == excepto)) {
            continue;
        }
        // Both ends are inclusive: a stored 1st to 7th crosses a period starting at the very
        // moment the 7th's ends, but not one starting later. The first match in list order wins.
        if (n.fechaInicio <= fin && n.fechaFin >= inicio) {
            return n;
        }
    }
    return std::nullopt;
}

QString preguntaNominaCruzada(const QString& nombre, const domain::Nomina& pagada) {
    // One arg() call fills the three places at once, so a "%2" inside the name is left as text.
    return QStringLiteral("%1 ya tiene una nómina pagada del %2 al %3. ¿Pagar de todos modos?")
        .arg(nombre, core::formatDate(pagada.fechaInicio.date()), core::formatDate(pagada.fechaFin.date()));
}

bool esAdministrador(const std::optional<domain::UserRole>& rol) {
    // An empty optional equals neither value, so no role means false.
    return rol == domain::UserRole::admin || rol == domain::UserRole::superAdmin;
}

} // namespace korvel::ui::nominas
