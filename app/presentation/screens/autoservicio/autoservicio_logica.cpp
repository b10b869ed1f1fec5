/*
 * Decides what the kiosk shows and orders, as free functions that work on the state passed in and
 * touch no widget. candidatos filters the catalogue and secciones groups such a list under its
 * categories. The table functions choose where an order belongs and find the one already open
 * there. draftNuevo and draftEdicion share the check in listo and turn the cart into a draft, for
 * a new order or for one being extended. Products travel as pointers into the caller's data, so
 * the results must not outlive it.
 */
#include "app/presentation/screens/autoservicio/autoservicio_logica.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/natural_compare.h"
#include "app/domain/services/search_utils.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/venta_draft_builder.h"

#include <QRegularExpression>

#include <algorithm>
#include <unordered_map>

namespace korvel::ui::autoservicio {

using domain::Producto;

// The anchors reject longer text: "123456" passes, "12345" and "1234567" do not. Spaces fail too,
// so the caller has to trim first. The expression is static and is compiled once.
bool esPinSalida(const QString& textoRecortado) {
    static const QRegularExpression pin(QStringLiteral("^\\d{6}$"));
    return pin.match(textoRecortado).hasMatch();
}

// A blank search walks the catalogue and keeps its order; a search with words goes through the
// index and sorts what it finds.
std::vector<const Producto*> candidatos(const CatalogoProvider& catalogo, const QString& busqueda) {
    const CatalogoProvider::CategoriasActivas activas = catalogo.categoriasActivasParaFiltrar();
    std::vector<const Producto*> salida;
    const bool buscando = !busqueda.trimmed().isEmpty();
    if (!buscando) {
        const auto& productos = catalogo.productos();
        // The full product count is an upper bound, so the loop does not reallocate.
        salida.reserve(productos.size());
        for (const Producto& p : productos) {
            if (p.activo && activas.contiene(p.idCategoria)) {
                salida.push_back(&p);
            }
        }
        return salida;
    }
    // The index finds the products whose text (with the category's name) holds the words; the kiosk's match
    // leaves the category's name out, so the few found are checked again without it.
    for (const Producto* p : catalogo.buscar(busqueda)) {
        if (p->activo && activas.contiene(p->idCategoria) && domain::SearchUtils::matchProduct(*p, busqueda)) {
            salida.push_back(p);
        }
    }
    // A stable sort leaves products with equal names in the order the index gave them, so they do
    // not swap places between redraws.
    std::stable_sort(salida.begin(), salida.end(),
                     [](const Producto* a, const Producto* b) { return core::naturalLess(a->nombre, b->nombre); });
    return salida;
}

// Sorts pointers to the categories, so the caller's vector keeps its own order. Products are
// grouped by category id first, which lets each category pick up its group with one lookup.
std::vector<Seccion> secciones(const std::vector<const Producto*>& candidatos,
                               const std::vector<domain::Categoria>& categorias) {
    std::vector<const domain::Categoria*> ordenadas;
    ordenadas.reserve(categorias.size());
    for (const domain::Categoria& c : categorias) {
        ordenadas.push_back(&c);
    }
    std::stable_sort(ordenadas.begin(), ordenadas.end(), [](const domain::Categoria* a, const domain::Categoria* b) {
        return core::naturalLess(a->nombre, b->nombre);
    });
    std::unordered_map<QString, std::vector<const Producto*>> grupos;
    std::vector<const Producto*> sinCategoria;
    for (const Producto* p : candidatos) {
        // A missing id and an empty id count alike as no category.
        if (!p->idCategoria || p->idCategoria->isEmpty()) {
            sinCategoria.push_back(p);
        } else {
            grupos[*p->idCategoria].push_back(p);
        }
    }
    const auto porNombre = [](const Producto* a, const Producto* b) { return core::naturalLess(a->nombre, b->nombre); };
    std::vector<Seccion> salida;
    for (const domain::Categoria* c : ordenadas) {
        auto it = grupos.find(c->idCategoria);
        // A category without candidates gets no section, so a search or an inactive product leaves
        // no empty title behind.
        if (it == grupos.end() || it->second.empty()) {
            continue;
        }
        std::stable_sort(it->second.begin(), it->second.end(), porNombre);
        salida.push_back(Seccion{c->idCategoria, c->nombre, std::move(it->second)});
        // The products were moved out just above, so the group is removed; a second category with
        // the same id then finds nothing and adds no section.
        grupos.erase(it);
    }
    if (!sinCategoria.empty()) {
        std::stable_sort(sinCategoria.begin(), sinCategoria.end(), porNombre);
        salida.push_back(Seccion{std::nullopt, QStringLiteral("Otros"), std::move(sinCategoria)});
    }
    return salida;
}

// A station decides alone: when it has no table, the result is none and the operator's table is
// not tried.
std::optional<Mesa> mesaAlAbrir(const std::optional<domain::EstacionAutoservicio>& estacion,
                                const std::optional<QString>& mesaIdOperador,
                                const std::optional<QString>& mesaNombreOperador) {
    std::optional<QString> id;
    std::optional<QString> nombre;
    if (estacion) {
        id = estacion->idMesa;
        // A station with table id "7" and no name gives the table "7" named "7". The operator's
        // branch has no such substitute, so an id without a name there gives none.
        nombre = estacion->nombreMesa ? estacion->nombreMesa : estacion->idMesa;
    } else {
        id = mesaIdOperador;
        nombre = mesaNombreOperador;
    }
    if (id && !id->isEmpty() && nombre) {
        return Mesa{*id, *nombre};
    }
    return std::nullopt;
}

std::optional<Mesa> mesaDeEstacion(const domain::EstacionAutoservicio& estacion) {
    if (!estacion.tieneMesaAsignada()) {
        return std::nullopt;
    }
    // Dereferencing idMesa relies on tieneMesaAsignada having confirmed that it is set.
    return Mesa{*estacion.idMesa, estacion.nombreMesa.value_or(*estacion.idMesa)};
}

std::optional<domain::Venta> cuentaAbierta(const std::vector<domain::Venta>& ventas, const QString& idMesa) {
    for (const domain::Venta& v : ventas) {
        if (v.idMesa == idMesa && v.estadoVenta != domain::EstadoVenta::pagada &&
            v.estadoVenta != domain::EstadoVenta::cancelada && v.estadoPedido != domain::EstadoPedido::cancelado) {
            // Returned as a copy, so the caller can keep it after the list is refreshed.
            return v;
        }
    }
    return std::nullopt;
}

QString detalleLinea(const domain::CartItem& linea) {
    QStringList partes;
    if (linea.variante && !linea.variante->nombre.isEmpty()) {
        partes << linea.variante->nombre;
    }
    // A vector of pairs and not a map, to keep the order of first appearance: Queso, Salsa, Queso
    // becomes "2× Queso · Salsa". Options are matched by name, so different options sharing a name
    // are counted together.
    std::vector<std::pair<QString, int>> cuentas;
    for (const domain::OpcionPersonalizacion& o : linea.opciones) {
        auto it = std::find_if(cuentas.begin(), cuentas.end(), [&](const auto& c) { return c.first == o.nombre; });
        if (it == cuentas.end()) {
            cuentas.emplace_back(o.nombre, 1);
        } else {
            ++it->second;
        }
    }
    for (const auto& [nombre, n] : cuentas) {
        partes << (n > 1 ? QString::number(n) + QStringLiteral("× ") + nombre : nombre);
    }
    return partes.join(QStringLiteral(" · "));
}

QString pesosConCentavos(double monto) {
    return core::formatPlainMoney(monto);
}

namespace {

std::optional<QString> nombreONada(const QString& nombre) {
    const QString limpio = nombre.trimmed();
    return limpio.isEmpty() ? std::nullopt : std::optional(limpio);
}

// Both drafts dereference idNegocio and idUsuario without a further test, so this check must come
// first. An empty business id is refused like a missing one.
bool listo(const CartState& carrito, const Contexto& contexto) {
    return contexto.idNegocio && !contexto.idNegocio->isEmpty() && contexto.idUsuario && !carrito.isEmpty();
}

} // namespace

std::optional<domain::VentaDraft> draftNuevo(const CartState& carrito, const Contexto& contexto,
                                             const QString& nombreCliente) {
    if (!listo(carrito, contexto)) {
        return std::nullopt;
    }
    domain::VentaDraft d;
    d.id = carrito.draftId();
    d.idNegocio = *contexto.idNegocio;
    d.idUsuario = *contexto.idUsuario;
    d.tipoEntrega = domain::TipoEntrega::local;
    d.subtotal = carrito.subtotal();
    // The charges, discounts, tip and tax below are all zero, so the total equals the subtotal.
    // Giving one of them a value means working out the total here as well.
    d.total = d.subtotal;
    d.costoEnvio = 0;
    d.descuento = 0;
    d.descuentoPuntos = 0;
    d.cargoExtra = 0;
    d.cargoExtraPorcentaje = 0;
    d.propina = 0;
    d.iva = 0;
    d.puntosCanjeados = 0;
    d.esRedondeoConPuntos = false;
    d.aplicarIva = false;
    d.cargosExtra.clear();
    d.idMesa = carrito.mesaId();
    d.personas = 1;
    // A blank name leaves the order without a customer name.
    d.nombreClienteMostrador = nombreONada(nombreCliente);
    d.origenVenta = QStringLiteral("autoservicio");
    d.numeroTapetes = 4;
    d.detalles.reserve(carrito.items().size());
    for (const domain::CartItem& linea : carrito.items()) {
        d.detalles.push_back(detalleDesdeLinea(linea));
    }
    return d;
}

std::optional<domain::VentaDraft> draftEdicion(const CartState& carrito, const Contexto& contexto,
                                               const QString& nombreCliente,
                                               const std::vector<domain::Categoria>& categorias) {
    if (!listo(carrito, contexto)) {
        return std::nullopt;
    }
    // construirVentaDraft takes a profile, so one is filled with just the two ids the context
    // holds.
    domain::UserProfile perfil;
    perfil.id = *contexto.idUsuario;
    perfil.idNegocio = contexto.idNegocio;
    auto d = construirVentaDraft(carrito, perfil, OperadorPos{*contexto.idUsuario, {}, std::nullopt}, categorias,
                                 QDateTime::currentDateTime(), QStringLiteral("[Autoservicio]"));
    if (!d) {
        return std::nullopt;
    }
    // Set after the builder has run, so these values replace whatever it put in the same fields.
    d->origenVenta = QStringLiteral("autoservicio");
    d->idMesa = carrito.mesaId();
    // Unlike in draftNuevo, a blank name keeps the one the builder set, so adding to an order does
    // not erase its customer.
    if (const auto nombre = nombreONada(nombreCliente)) {
        d->nombreClienteMostrador = nombre;
    }
    return d;
}

std::optional<domain::PrinterConfig> impresoraEspera(const std::optional<domain::EstacionAutoservicio>& estacion,
                                                     const std::vector<domain::PrinterConfig>& impresoras,
                                                     const std::optional<QString>& idOperador) {
    // As with the table, a station decides alone: if its printer is off, missing or inactive there
    // is no fallback to the operator's.
    if (estacion) {
        if (estacion->tieneImpresora && estacion->impresora && estacion->impresora->activa) {
            return estacion->impresora;
        }
        return std::nullopt;
    }
    if (!idOperador) {
        return std::nullopt;
    }
    for (const domain::PrinterConfig& p : impresoras) {
        if (p.activa && p.idEmpleadoCajero == *idOperador) {
            return p;
        }
    }
    return std::nullopt;
}

// Gives zero for a new order and for a line added since the order was loaded, so such a line has
// no floor. A line loaded with 2 units gives 2, whatever its quantity in the cart is now.
int cantidadCargada(const CartState& carrito, const QString& idLinea) {
    if (!carrito.editingVentaId()) {
        return 0;
    }
    for (const domain::CartItem& l : carrito.originalItems()) {
        if (l.id == idLinea) {
            return l.qty;
        }
    }
    return 0;
}

} // namespace korvel::ui::autoservicio
