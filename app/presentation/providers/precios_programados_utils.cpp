/*
 * Re-prices a sale when it is charged and, as a separate step, stores the given sale's prices in
 * the background. The recalculation leaves its input alone: it rebuilds the lines that have a
 * rule, adds up a new subtotal, derives tax and total from it, and returns the result with a flag
 * telling whether a unit price really moved. Product and rule lookups are passed in, so it reads
 * no provider state.
 */
#include "app/presentation/providers/precios_programados_utils.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/domain/entities/ventas/opcion_guardada.h"
#include "app/domain/services/paquete_display_helper.h"

#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace korvel::ui::PreciosProgramadosUtils {

namespace json = core::json;
using domain::DetalleVenta;
using domain::Venta;

namespace {
Q_LOGGING_CATEGORY(lcPrecios, "korvel.precios", QtInfoMsg)

constexpr double kTasaIva = 0.16;
constexpr double kToleranciaCambio = 0.01;

bool esDeAppConsumidor(const Venta& venta) {
    return venta.origenVenta == u"b2c" || venta.origenVenta == u"cliente";
}

// Weighed and package lines were priced as a whole when ordered; quantity × unit price would misprice them.
bool conservaPrecioGuardado(const DetalleVenta& d) {
    return (d.pesoGramos && *d.pesoGramos > 0) ||
           std::any_of(d.opciones.cbegin(), d.opciones.cend(), domain::PaqueteDisplayHelper::esEntradaPaquete);
}

// The stored price stands when the option has no id or its id is no longer in the product's
// groups.
double precioCatalogoOpcion(const domain::Producto& producto, const QString& idOpcion, double guardado) {
    double precio = guardado;
    if (idOpcion.isEmpty()) {
        return precio;
    }
    for (const auto& grupo : producto.gruposPersonalizacion) {
        for (const auto& o : grupo.opciones) {
            if (o.id == idOpcion) {
                precio = o.precioAdicional;
            }
        }
    }
    return precio;
}

// The option map re-priced under the rule; its price goes back under the key it was stored with.
json::Json opcionRepreciada(const json::Json& opcion, const domain::Producto& producto,
                            const domain::ReglaPrecioProgramado& regla, double& precio) {
    // An unreadable option is kept as it is and adds nothing to the unit price.
    const auto leida = domain::leerOpcionARepreciar(opcion);
    if (!leida) {
        precio = 0.0;
        return opcion;
    }
    // The rule works on the catalogue price, since the stored one may already be adjusted: an
    // extra listed at 20 but stored at 18 is adjusted from 20.
    precio = regla.calcularPrecioModificadorAjustado(precioCatalogoOpcion(producto, leida->idOpcion, leida->precio));
    return domain::conPrecioGuardado(opcion, precio);
}

} // namespace

VentaRepreciada recalcularVentaAlCobrar(const Venta& venta,
                                        const std::function<const domain::Producto*(const QString&)>& buscarProducto,
                                        const ReglaAlCobrar& regla) {
    if (esDeAppConsumidor(venta) || !buscarProducto || !regla) {
        return {venta, false};
    }
    bool cambio = false;
    double subtotal = 0.0;
    std::vector<DetalleVenta> detalles;
    detalles.reserve(venta.detalles.size());
    for (const DetalleVenta& d : venta.detalles) {
        const domain::Producto* producto = d.idProducto ? buscarProducto(*d.idProducto) : nullptr;
        const auto r = producto != nullptr && !conservaPrecioGuardado(d) ? regla(producto->id, producto->idCategoria)
                                                                         : std::nullopt;
        // A line without a rule keeps its stored prices, but its subtotal must still count towards
        // the sale's.
        if (!r) {
            detalles.push_back(d);
            subtotal += d.subtotal;
            continue;
        }
        double base = producto->precioBase;
        if (d.idVariante) {
            for (const auto& v : producto->variantes) {
                if (v.idVariante == *d.idVariante) {
                    base = v.precio;
                }
            }
        }
        // Starts from the catalogue or variant price because the re-priced extras are added below:
        // 90 plus an extra of 10 gives 100, and a quantity of 2 gives 200.
        double unitario = r->calcularPrecioAjustado(base);
        DetalleVenta nuevo = d;
        nuevo.opciones.clear();
        for (const json::Json& opcion : d.opciones) {
            double precio = 0.0;
            nuevo.opciones.push_back(opcionRepreciada(opcion, *producto, *r, precio));
            unitario += precio;
        }
        cambio = cambio || std::abs(unitario - d.precioUnitario) > kToleranciaCambio;
        nuevo.precioUnitario = unitario;
        nuevo.subtotal = d.cantidad * unitario;
        subtotal += nuevo.subtotal;
        detalles.push_back(std::move(nuevo));
    }
    // Differences within the tolerance are discarded with the rebuilt lines, leaving the sale's
    // stored figures intact.
    if (!cambio) {
        return {venta, false};
    }
    Venta repreciada = venta;
    repreciada.detalles = std::move(detalles);
    repreciada.subtotal = subtotal;
    // The tax follows the new subtotal; kept from the old one it would no longer match the total.
    const double iva = venta.aplicarIva ? std::max(0.0, subtotal - venta.descuento) * kTasaIva : venta.effectiveIva();
    if (venta.aplicarIva) {
        repreciada.iva = iva;
    }
    // The points discount lowers the total but not the taxed amount. With tax applied, subtotal
    // 200, discount 20, points 10 and delivery 30, tax is 180 × 0.16 = 28.80 and the total 228.80.
    repreciada.total = std::max(0.0, subtotal - venta.descuento - venta.descuentoPuntos + venta.costoEnvio +
                                         venta.cargoExtra + venta.propina + iva);
    return {std::move(repreciada), true};
}

QFuture<bool> sincronizarPreciosVentaActualizados(std::shared_ptr<domain::PreciosProgramadosRepository> repository,
                                                  Venta venta) {
    // The task owns the repository pointer and the sale, so neither depends on the caller's
    // lifetime.
    return QtConcurrent::run(hilosDeLaAplicacion(), [repository = std::move(repository), venta = std::move(venta)] {
        try {
            repository->sincronizarPreciosVenta(venta);
            return true;
        } catch (const std::exception& error) {
            qCWarning(lcPrecios).noquote()
                << QStringLiteral("[PreciosProgramados] Error sincronizando detalles actualizados en Supabase: %1")
                       .arg(QString::fromUtf8(error.what()));
            return false;
        }
    });
}

} // namespace korvel::ui::PreciosProgramadosUtils
