/*
 * Decides whether a product's order lines reach a kitchen, and lists the active products that
 * reach none. productoTieneCocinaAsignada tries the general printers, then the stations, and turns
 * to the employees' own filters when there are no stations. cuentaEstacion and cuentaEmpleado
 * first drop whoever doesn't count under the rules, then productoCoincideConFiltro matches the
 * product. Nothing is kept between calls.
 */
#include "app/domain/services/cobertura_cocina_helper.h"

#include "app/core/json/json_read.h"
#include "app/domain/services/kds_filtro.h"

namespace korvel::domain {

namespace {

// With printing not permitted, being active is enough. With it permitted, a station that has a
// printer counts through at least one active printer, and `permiteKdsDigital` decides only for a
// station without one.
bool cuentaEstacion(const EstacionCocina& cocina, const ReglasCobertura& reglas) {
    if (!cocina.activa) {
        return false;
    }
    if (!reglas.permiteImprimirComandas) {
        return true;
    }
    if (cocina.tieneImpresora) {
        return !cocina.impresorasActivas().empty();
    }
    return reglas.permiteKdsDigital;
}

// `estadoAcceso` is required of everyone. After that a cook needs either printer field, while an
// admin or superadmin needs `impresoraCocina` and must not be in general kitchen mode.
bool cuentaEmpleado(const Empleado& e) {
    if (!e.estadoAcceso) {
        return false;
    }
    if (e.tieneRol(UserRole::cocinero) && (e.impresora || e.impresoraCocina)) {
        return true;
    }
    return (e.tieneRol(UserRole::admin) || e.tieneRol(UserRole::superAdmin)) && e.impresoraCocina &&
           !e.modoCocinaGeneral;
}

} // namespace

bool CoberturaCocinaHelper::productoCoincideConFiltro(const QStringList& categorias,
                                                      const std::optional<QString>& idCategoria,
                                                      const QString& idProducto, const QStringList& productos,
                                                      bool todoElMenu) {
    if (todoElMenu) {
        return true;
    }
    // Once products are listed, the categories are not read: with products {p1} and categories
    // {c1}, product p2 of category c1 is refused.
    if (!productos.isEmpty()) {
        return !idProducto.isEmpty() && productos.contains(idProducto);
    }
    if (!categorias.isEmpty()) {
        if (!idCategoria || idCategoria->isEmpty()) {
            return categorias.contains(kSinCategoria);
        }
        return categorias.contains(*idCategoria);
    }
    return false;
}

bool CoberturaCocinaHelper::productoTieneCocinaAsignada(const std::vector<EstacionCocina>& cocinas,
                                                        const std::vector<Empleado>& empleados,
                                                        const ReglasCobertura& reglas, const Producto& producto) {
    if (reglas.modoCocinaGeneral && reglas.hayImpresorasGeneralesActivas) {
        return true;
    }
    // A single station, even an inactive one, makes the stations decide alone; the employees below
    // are read only when the list is empty.
    if (!cocinas.empty()) {
        for (const auto& cocina : cocinas) {
            if (cuentaEstacion(cocina, reglas) &&
                productoCoincideConFiltro(cocina.categorias, producto.idCategoria, producto.id, cocina.productos,
                                          cocina.todoElMenu)) {
                return true;
            }
        }
        return false;
    }
    for (const auto& e : empleados) {
        if (!cuentaEmpleado(e)) {
            continue;
        }
        // No filter object means no restriction, so this employee covers the whole menu.
        if (!e.filtroKds || !e.filtroKds->is_object()) {
            return true;
        }
        const auto* todo = core::json::find(*e.filtroKds, "todo_el_menu");
        if (todo != nullptr && todo->is_boolean() && todo->get<bool>()) {
            return true;
        }
        const QStringList categorias = textosDeFiltro(*e.filtroKds, "categorias");
        const QStringList productos = textosDeFiltro(*e.filtroKds, "productos");
        if (categorias.isEmpty() && productos.isEmpty()) {
            return true;
        }
        if (productoCoincideConFiltro(categorias, producto.idCategoria, producto.id, productos, false)) {
            return true;
        }
    }
    return false;
}

std::vector<Producto> CoberturaCocinaHelper::obtenerProductosSinCocina(const std::vector<EstacionCocina>& cocinas,
                                                                       const std::vector<Empleado>& empleados,
                                                                       const ReglasCobertura& reglas,
                                                                       const std::vector<Producto>& productos) {
    std::vector<Producto> sinCocina;
    for (const auto& producto : productos) {
        if (producto.activo && !productoTieneCocinaAsignada(cocinas, empleados, reglas, producto)) {
            sinCocina.push_back(producto);
        }
    }
    return sinCocina;
}

} // namespace korvel::domain
