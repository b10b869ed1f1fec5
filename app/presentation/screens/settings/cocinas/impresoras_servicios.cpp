#include "app/presentation/screens/settings/cocinas/impresoras_servicios.h"

#include "app/presentation/navigation/pos_nav_items.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"

namespace korvel::ui {

std::optional<QString> ImpresorasServicios::idNegocio() const {
    if (profile) {
        if (auto id = profile->idNegocioActivo(); id && !id->isEmpty()) {
            return id;
        }
    }
    if (negocioDeSesion) {
        if (auto id = negocioDeSesion(); id && !id->isEmpty()) {
            return id;
        }
    }
    return std::nullopt;
}

bool ImpresorasServicios::esAdministrador() const {
    std::optional<domain::UserRole> rol;
    if (operador && operador->empleadoActivo()) {
        rol = operador->empleadoActivo()->rol;
    } else if (profile && profile->profile()) {
        rol = profile->profile()->rol;
    }
    return isAdministrator(rol);
}

bool pantallaSinImpresoraCuenta(const ImpresorasServicios& s) {
    if (!s.modulos) {
        return true;
    }
    const auto& config = s.modulos->configuracion();
    return config.permiteKdsDigital() || !config.permiteImprimirComandas();
}

cocina_filtro::Catalogo catalogoFiltroCocina(const ImpresorasServicios& s, const std::optional<QString>& idEditada) {
    cocina_filtro::Catalogo c;
    c.idEditada = idEditada;
    c.pantallaSinImpresoraCuenta = pantallaSinImpresoraCuenta(s);
    if (s.printers) {
        c.otras = s.printers->cocinas();
    }
    if (!s.catalogo) {
        return c;
    }
    const auto activas = s.catalogo->categoriasActivasParaFiltrar();
    for (const domain::Producto& p : s.catalogo->productos()) {
        if (p.activo && activas.contiene(p.idCategoria)) {
            c.listados.push_back(p);
        }
    }
    c.activas = s.catalogo->categoriasActivas();
    for (const domain::Categoria& cat : s.catalogo->categorias()) {
        c.nombresCategorias.insert(cat.idCategoria, cat.nombre);
    }
    return c;
}

} // namespace korvel::ui
