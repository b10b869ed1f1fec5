/*
 * Turns a cut's sales into income rows by splitting what was charged twice: first over the groups
 * of the sold lines, then over the payment methods. The classifier is built once from the groups
 * and asked per line, while the helper that adds to the rows merges equal group and method pairs.
 * All arithmetic is on whole centavos, and the weights of both splits are used only as
 * proportions, so list prices or excess payments never change the amount booked.
 */
#include "app/domain/services/erp/ingresos_corte.h"

#include "app/core/utils/rounding.h"
#include "app/domain/services/erp/libro_erp.h"

#include <algorithm>

namespace korvel::domain::erp {

namespace {

// A missing filter, one that is not an object, or a key that does not hold an array gives an empty
// set, so the group claims nothing through that key.
QSet<QString> idsDelFiltro(const GrupoNegocio& grupo, const char* clave) {
    QSet<QString> ids;
    if (!grupo.filtroCatalogo || !grupo.filtroCatalogo->is_object()) {
        return ids;
    }
    const auto it = grupo.filtroCatalogo->find(clave);
    if (it == grupo.filtroCatalogo->end() || !it->is_array()) {
        return ids;
    }
    for (const auto& id : *it) {
        // Ids may be stored as JSON numbers: 12 is dumped to "12" and then matches the product id
        // "12".
        ids.insert(id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString::fromStdString(id.dump()));
    }
    return ids;
}

// The linear search keeps the rows in order of first appearance. Having no group is a key like any
// other, so such amounts gather in their own row per method.
void acumular(std::vector<IngresoCorte>& filas, const std::optional<QString>& idGrupo, const QString& metodo,
              std::int64_t centavos) {
    if (centavos <= 0) {
        return;
    }
    for (auto& fila : filas) {
        if (fila.idGrupo == idGrupo && fila.metodo == metodo) {
            fila.centavos += centavos;
            return;
        }
    }
    filas.push_back({idGrupo, metodo, centavos});
}

} // namespace

ClasificadorGrupos::ClasificadorGrupos(const std::vector<GrupoNegocio>& grupos, std::optional<QString> idPredeterminado)
    : _predeterminado(std::move(idPredeterminado)) {
    // The order of `grupos` is kept in `_filtros` and decides which group wins a product that
    // several claim. Of the whole-catalogue groups only the first is remembered.
    for (const auto& grupo : grupos) {
        if (grupo.todoElCatalogo()) {
            if (!_todoElCatalogo) {
                _todoElCatalogo = grupo.idGrupo;
            }
            continue;
        }
        _filtros.push_back({grupo.idGrupo, idsDelFiltro(grupo, "productos"), idsDelFiltro(grupo, "categorias")});
    }
}

std::optional<QString> ClasificadorGrupos::grupoDe(const QString& idProducto, const QString& idCategoria) const {
    for (const auto& filtro : _filtros) {
        // Product and category are tested together per group, so an earlier group's category match
        // beats a later group's product match. An empty category is never looked up, even if a
        // filter lists an empty id.
        if (filtro.productos.contains(idProducto) ||
            (!idCategoria.isEmpty() && filtro.categorias.contains(idCategoria))) {
            return filtro.idGrupo;
        }
    }
    return _todoElCatalogo ? _todoElCatalogo : _predeterminado;
}

std::vector<IngresoCorte> repartirIngresosCorte(const std::vector<VentaCorte>& ventas,
                                                const ClasificadorGrupos& clasificador,
                                                const QHash<QString, PagosVentaCorte>& pagos,
                                                const DesgloseMixto& abonos) {
    std::vector<IngresoCorte> filas;
    std::vector<std::pair<std::optional<QString>, std::int64_t>> porGrupo;
    std::vector<std::int64_t> pesos;
    DesgloseMixto partes;
    for (const auto& venta : ventas) {
        // The raw method is compared here because normalizarMetodoPago would turn "credito" into
        // "efectivo" and book the sale as cash.
        const QString metodo = venta.metodoPago.value_or(QStringLiteral("efectivo")).toLower().trimmed();
        if (metodo == u"credito") {
            continue; // credit sales are not income of the cut; what is paid on them is
        }
        const auto registrados = pagos.constFind(venta.idVenta);
        const PagosVentaCorte sinPagos;
        const PagosVentaCorte& pagosVenta = registrados != pagos.cend() ? *registrados : sinPagos;
        // What this cut took for the sale: the parts it received, then the rest under the sale's method.
        partes.clear();
        // Example: total 10000, 3000 paid in other cuts and 2000 by card here. The covered sum is
        // 5000, so the remaining 5000 goes under the sale's method and the parts are 2000 and
        // 5000, together the 7000 charged here.
        std::int64_t cubierto = pagosVenta.enOtrosCortes;
        for (const auto& [m, centavos] : pagosVenta.enCorte) {
            if (centavos > 0) {
                partes.emplace_back(m, centavos);
                cubierto += centavos;
            }
        }
        if (venta.total > cubierto) {
            partes.emplace_back(normalizarMetodoPago(venta.metodoPago), venta.total - cubierto);
        }
        // The floor at 0 covers a sale for which other cuts received more than its total.
        const std::int64_t cobrado = std::max<std::int64_t>(venta.total - pagosVenta.enOtrosCortes, 0);
        if (cobrado <= 0 || partes.empty()) {
            continue; // nothing was charged here (paid in points, fully discounted, paid in another cut)
        }
        porGrupo.clear();
        for (const auto& linea : venta.lineas) {
            if (linea.subtotal <= 0) {
                continue;
            }
            const auto grupo = clasificador.grupoDe(linea.idProducto, linea.idCategoria);
            auto it = std::find_if(porGrupo.begin(), porGrupo.end(), [&](const auto& p) { return p.first == grupo; });
            if (it == porGrupo.end()) {
                porGrupo.emplace_back(grupo, linea.subtotal);
            } else {
                it->second += linea.subtotal;
            }
        }
        if (porGrupo.empty()) {
            porGrupo.emplace_back(clasificador.predeterminado(), cobrado);
        } else {
            // Lines are at list price: they only say how the sale splits over the groups. What is booked is
            // what was charged, with the ticket's discounts, coupons, points, tax and extra charges.
            pesos.clear();
            for (const auto& [grupo, monto] : porGrupo) {
                pesos.push_back(monto);
            }
            // With 7000 charged and lines of 6000 and 4000 in two groups, the groups get 4200 and
            // 2800. The weights follow the order of `porGrupo`, so the results are written back by
            // index.
            const auto repartido = core::repartirCentavos(cobrado, pesos);
            for (size_t i = 0; i < porGrupo.size(); ++i) {
                porGrupo[i].second = repartido[i];
            }
        }
        // The same buffer now holds the payment parts as weights. With parts of 2000 and 5000, the
        // group of 4200 books 1200 and 3000, and the group of 2800 books 800 and 2000.
        pesos.clear();
        for (const auto& [m, centavos] : partes) {
            pesos.push_back(centavos);
        }
        for (const auto& [grupo, monto] : porGrupo) {
            const auto porMetodo = core::repartirCentavos(monto, pesos);
            for (size_t i = 0; i < porMetodo.size(); ++i) {
                acumular(filas, grupo, partes[i].first, porMetodo[i]);
            }
        }
    }
    // These go through the same accumulation, so a payment on account joins an existing
    // default-group row of its method instead of adding a second one.
    for (const auto& [m, centavos] : abonos) {
        acumular(filas, clasificador.predeterminado(), m, centavos);
    }
    return filas;
}

} // namespace korvel::domain::erp
