/*
 * Plain rules behind the staff list, with no widgets involved: the order of the employees, the
 * number of card columns, the totals and the badge texts of one card. Sorting rests on the rank
 * prioridadRol gives a role, while the totals and badges test for administrators themselves.
 * Nothing is kept between calls; ordenarPlantilla rewrites the list it is given, and the other
 * functions leave their arguments alone.
 */
#include "app/presentation/screens/empleados/widgets/plantilla_reglas.h"

#include <algorithm>

namespace korvel::ui {

using domain::UserRole;

int prioridadRol(UserRole rol) {
    switch (rol) {
    case UserRole::superAdmin:
        return 0;
    case UserRole::admin:
        return 1;
    case UserRole::cajero:
        return 2;
    case UserRole::mesero:
        return 3;
    case UserRole::lavador:
        return 4;
    case UserRole::cocinero:
        return 5;
    case UserRole::autoservicio:
        return 6;
    default:
        return 7;
    }
}

// Sorts indices rather than employees, so each name is lower-cased once and each employee is moved
// only after the order is settled. Equal rank and name keep their incoming order.
void ordenarPlantilla(std::vector<domain::Empleado>& lista) {
    std::vector<std::pair<int, QString>> claves;
    claves.reserve(lista.size());
    std::vector<std::size_t> orden(lista.size());
    for (std::size_t i = 0; i < lista.size(); ++i) {
        claves.emplace_back(prioridadRol(lista[i].rol), lista[i].nombre.toLower());
        orden[i] = i;
    }
    std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) {
        if (claves[a].first != claves[b].first) {
            return claves[a].first < claves[b].first;
        }
        return QStringView(claves[a].second).compare(QStringView(claves[b].second), Qt::CaseSensitive) < 0;
    });
    std::vector<domain::Empleado> ordenada;
    ordenada.reserve(lista.size());
    for (std::size_t i : orden) {
        // orden holds each index exactly once, so no employee is read again after being moved
        // from.
        ordenada.push_back(std::move(lista[i]));
    }
    lista = std::move(ordenada);
}

int columnasPlantilla(int ancho) {
    if (ancho >= 1500) {
        return 3;
    }
    return ancho >= 680 ? 2 : 1;
}

EstadisticasPlantilla estadisticasPlantilla(const std::vector<domain::Empleado>& empleados) {
    EstadisticasPlantilla e;
    e.total = static_cast<int>(empleados.size());
    for (const auto& x : empleados) {
        // Administrators count here, but the flags below skip them: an admin and a mesero with
        // access plus a cocinero without give conAcceso 2 and both flags true.
        if (x.estadoAcceso) {
            ++e.conAcceso;
        }
        if (x.rol == UserRole::admin || x.rol == UserRole::superAdmin) {
            continue;
        }
        if (x.estadoAcceso) {
            e.puedeDesactivarTodos = true;
        } else {
            e.puedeActivarTodos = true;
        }
    }
    return e;
}

InsigniasEmpleado insigniasEmpleado(const domain::Empleado& e, const std::vector<domain::EstacionCocina>& cocinas,
                                    const std::vector<domain::EstacionCaja>& cajas) {
    InsigniasEmpleado out;
    const auto idCocina = e.idCocinaAsignada();
    // An employee without an assigned id matches no station.
    const auto cocina = std::find_if(cocinas.begin(), cocinas.end(),
                                     [&](const domain::EstacionCocina& c) { return idCocina && c.id == *idCocina; });
    if (cocina != cocinas.end()) {
        out.cocina = cocina->nombre;
    } else if (const auto nombre = e.nombreCocinaAsignada(); nombre && !nombre->isEmpty()) {
        out.cocina = *nombre;
    } else if (e.impresoraCocina) {
        out.cocina = e.impresoraCocina->name;
        out.cocinaEsImpresora = true;
    }
    // Administrators get no till badge, even with a till or printer assigned.
    if (!e.tieneRol(UserRole::admin) && !e.tieneRol(UserRole::superAdmin)) {
        const auto idCaja = e.idCajaAsignada();
        const auto caja = std::find_if(cajas.begin(), cajas.end(),
                                       [&](const domain::EstacionCaja& c) { return idCaja && c.id == *idCaja; });
        QString nombre;
        if (caja != cajas.end()) {
            nombre = caja->nombre;
        } else if (const auto guardado = e.nombreCajaAsignada(); guardado && !guardado->isEmpty()) {
            nombre = *guardado;
        }
        // An empty name, from either source, falls through to the printer.
        if (!nombre.isEmpty()) {
            out.caja = QStringLiteral("Solo: ") + nombre;
        } else if (e.impresora) {
            out.caja = e.impresora->name;
        }
    }
    if (e.tieneCatalogoPersonalizado()) {
        out.catalogo = QStringLiteral("Catálogo (%1)").arg(e.productosCatalogoPersonalizado().size());
    }
    // Trimming only decides whether there is a number; the text is shown as stored.
    if (e.telefono && !e.telefono->trimmed().isEmpty()) {
        out.telefono = *e.telefono;
    }
    return out;
}

} // namespace korvel::ui
