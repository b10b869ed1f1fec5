/*
 * Builds and edits the pre-order lines of a reservation as JSON objects. Products become lines
 * through lineaPlana or lineaConfigurada, which share the fields set by base; the readers then
 * parse a line afresh through domain::leerLineaCarritoReservacion, so their callers need not know
 * the keys. Changes work on copies: cambiarCantidad takes a list and returns another, leaving the
 * caller to store the result. The functions keep no state between calls, and filtrar picks the
 * catalogue products from which new lines can be made.
 */
#include "app/presentation/screens/reservaciones/reservacion_carrito_lineas.h"

#include "app/core/json/json_write.h"
#include "app/domain/entities/mesas/linea_carrito_reservacion.h"
#include "app/presentation/providers/catalogo_provider.h"

#include <QUuid>

#include <algorithm>

namespace korvel::ui::carrito_reservacion {

using core::json::Json;

namespace {

// The random draft_key tells two lines of the same product apart, even when their other fields
// agree.
Json base(const domain::Producto& p) {
    Json l = Json::object();
    l["draft_key"] = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    l["id_producto"] = p.id.toStdString();
    l["nombre"] = p.nombre.toStdString();
    l["es_servicio"] = p.esServicio();
    return l;
}

} // namespace

Linea lineaPlana(const domain::Producto& producto) {
    Json l = base(producto);
    l["qty"] = 1;
    l["precio_unitario"] = core::json::real(producto.precioBase);
    l["subtotal"] = core::json::real(producto.precioBase);
    l["opciones"] = Json::array();
    return l;
}

Linea lineaConfigurada(const ConfiguracionPedido& c) {
    Json l = base(c.producto);
    // The lower bound of 1 also protects the division that yields the unit price: a total of 90
    // for 3 pieces stores 30 as precio_unitario and 90 as subtotal.
    const int cantidad = std::clamp(c.cantidad, 1, 999);
    const double total = c.totalCalculado();
    l["qty"] = cantidad;
    l["precio_unitario"] = core::json::real(total / cantidad);
    l["subtotal"] = core::json::real(total);
    l["id_variante"] = core::json::textOrNull(c.variante ? std::optional(c.variante->idVariante) : std::nullopt);
    l["variante_nombre"] = core::json::textOrNull(c.variante ? std::optional(c.variante->nombre) : std::nullopt);
    l["id_paquete"] = core::json::textOrNull(c.paquete ? std::optional(c.paquete->id) : std::nullopt);
    l["paquete_nombre"] = core::json::textOrNull(c.paquete ? std::optional(c.paquete->nombre) : std::nullopt);
    l["peso_gramos"] = core::json::realOrNull(c.pesoGramos);
    l["notas"] = core::json::textOrNull(c.notas);
    Json opciones = Json::array();
    for (const auto& o : c.opciones) {
        Json m = Json::object();
        m["id_opcion"] = o.id.toStdString();
        m["id_grupo"] = o.idGrupo.toStdString();
        m["nombre"] = o.nombre.toStdString();
        m["precio_extra"] = core::json::real(o.precioAdicional);
        opciones.push_back(std::move(m));
    }
    l["opciones"] = std::move(opciones);
    return l;
}

bool necesitaConfiguracion(const domain::Producto& p) {
    return !p.variantes.empty() || !p.gruposPersonalizacion.empty() || !p.paquetesCantidad.empty() ||
           p.unidadMedida != QStringLiteral("pza");
}

// An unreadable line, or one without a quantity, counts as one piece. Since subtotal gives 0.0 for
// an unreadable line, that line raises totalPiezas by 1 and leaves totalEstimado as it was.
int qty(const Linea& linea) {
    const auto l = domain::leerLineaCarritoReservacion(linea);
    return l && l->qty ? int(*l->qty) : 1;
}

double subtotal(const Linea& linea) {
    const auto l = domain::leerLineaCarritoReservacion(linea);
    return l ? l->subtotal : 0.0;
}

double precioUnitario(const Linea& linea) {
    const auto l = domain::leerLineaCarritoReservacion(linea);
    return l ? l->precioUnitario : 0.0;
}

QString nombre(const Linea& linea) {
    const auto l = domain::leerLineaCarritoReservacion(linea);
    return l ? l->nombre : QString();
}

QString varianteNombre(const Linea& linea) {
    const auto l = domain::leerLineaCarritoReservacion(linea);
    return l ? l->varianteNombre : QString();
}

// An index outside the list returns it unchanged. With a line of 2 at 45 each, a step of +1 stores
// 3 and a subtotal of 135; with a line of 1, a step of -1 reaches 0 and erases it, which moves the
// later lines down one index.
Lineas cambiarCantidad(const Lineas& lineas, int indice, int paso) {
    Lineas salida = lineas;
    if (indice < 0 || indice >= int(salida.size())) {
        return salida;
    }
    const int nueva = qty(salida[size_t(indice)]) + paso;
    if (nueva <= 0) {
        salida.erase(salida.begin() + indice);
        return salida;
    }
    Linea copia = salida[size_t(indice)];
    copia["qty"] = nueva;
    copia["subtotal"] = core::json::real(precioUnitario(copia) * nueva);
    salida[size_t(indice)] = std::move(copia);
    return salida;
}

int totalPiezas(const Lineas& lineas) {
    int total = 0;
    for (const auto& l : lineas) {
        total += qty(l);
    }
    return total;
}

double totalEstimado(const Lineas& lineas) {
    double total = 0.0;
    for (const auto& l : lineas) {
        total += subtotal(l);
    }
    return total;
}

// The result points at the products inside the catalogue's own list, not at copies, so it must be
// rebuilt when that list changes.
std::vector<const domain::Producto*> filtrar(const CatalogoProvider& catalogo, const QString& busqueda,
                                             const std::optional<QString>& idCategoria) {
    const QString q = busqueda.trimmed().toLower();
    const CatalogoProvider::CategoriasActivas activas = catalogo.categoriasActivasParaFiltrar();
    std::vector<const domain::Producto*> salida;
    for (const auto& p : catalogo.productos()) {
        if (!p.activo || !activas.contiene(p.idCategoria)) {
            continue;
        }
        // Once a category is chosen, products without one drop out too.
        if (idCategoria && p.idCategoria != idCategoria) {
            continue;
        }
        if (!q.isEmpty() && !p.nombre.toLower().contains(q) && !(p.sku && p.sku->toLower().contains(q))) {
            continue;
        }
        salida.push_back(&p);
    }
    return salida;
}

} // namespace korvel::ui::carrito_reservacion
