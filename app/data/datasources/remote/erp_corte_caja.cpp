// The register's automatic ledger entries: a closed cut's income and the drawer movements.

#include "app/core/json/json_read.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/remote/erp_lecturas.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/models/erp/erp_categoria_model.h"
#include "app/domain/services/erp/ingresos_corte.h"
#include "app/domain/services/erp/libro_erp.h"
#include "app/platform/backend/backend_client.h"

#include <QDebug>

namespace korvel::data {

namespace json = core::json;
namespace erp = domain::erp;
using domain::ErpCategoria;
using domain::ErpTransaccion;
using json::Json;

namespace {

std::string s(const QString& text) {
    return text.toStdString();
}

// Amounts become whole cents on reading, so the sums below are exact integers: 12.50 becomes 1250.
// A missing amount counts as 0.
std::int64_t centavosDe(const Json& fila, const char* clave) {
    return core::aCentavos(json::tolerantNumberOr(fila, clave, 0.0));
}

// Flattens a sale and its nested lines into the form the income split takes. Missing ids become
// empty strings instead of failing, and a sale without a line array is kept with its total and no
// lines.
erp::VentaCorte ventaCorte(const Json& fila) {
    erp::VentaCorte venta;
    venta.idVenta = json::optTextForm(fila, "id_venta").value_or(QString());
    venta.total = centavosDe(fila, "total");
    venta.metodoPago = json::optTextForm(fila, "metodo_pago");
    const Json* detalles = json::find(fila, "detalles_venta");
    if (detalles == nullptr || !detalles->is_array()) {
        return venta;
    }
    for (const Json& detalle : *detalles) {
        erp::LineaVentaCorte linea;
        linea.idProducto = json::optTextForm(detalle, "id_producto").value_or(QString());
        linea.subtotal = centavosDe(detalle, "subtotal");
        // The category comes from the joined product; when the join yields none, the line keeps
        // its subtotal and no category is set.
        if (const Json* producto = json::optObject(detalle, "productos")) {
            linea.idCategoria = json::optTextForm(*producto, "id_categoria").value_or(QString());
        }
        venta.lineas.push_back(std::move(linea));
    }
    return venta;
}

// Merges by method so that each appears once, in first-seen order: cash 5000 and then cash 2000
// leave one cash entry of 7000.
void sumarPago(erp::DesgloseMixto& partes, const QString& metodo, std::int64_t monto) {
    auto it = std::find_if(partes.begin(), partes.end(), [&](const auto& p) { return p.first == metodo; });
    if (it == partes.end()) {
        partes.emplace_back(metodo, monto);
    } else {
        it->second += monto;
    }
}

// Sorts entry movements into two results. The first maps each non-credit sale of the cut to what
// this cut received for it, by method, and what other cuts received, as one sum. The second holds,
// by method, the payments this cut received for other sales. A failed read is logged and whatever
// was gathered before it is returned, so the caller carries on.
std::pair<QHash<QString, erp::PagosVentaCorte>, erp::DesgloseMixto>
pagosDelCorte(platform::BackendClient& backend, const QString& idCorte, const std::vector<erp::VentaCorte>& ventas) {
    // The entries that pay a sale: those this cut received, and those other cuts received for its sales.
    QHash<QString, erp::PagosVentaCorte> pagos;
    erp::DesgloseMixto abonos;
    QSet<QString> propias;
    std::vector<platform::PgValue> ids;
    for (const auto& venta : ventas) {
        // Credit sales are left out of propias, so a payment this cut receives for one of them
        // lands in abonos, like a payment on a sale from outside the cut.
        if (!venta.idVenta.isEmpty() && venta.metodoPago.value_or(QString()).toLower().trimmed() != u"credito") {
            propias.insert(venta.idVenta);
            ids.emplace_back(venta.idVenta);
        }
    }
    const char* columnas = "id_movimiento, id_corte, id_venta, metodo_pago, monto";
    // The two reads overlap: a payment this cut took for its own sale can come back from both, and
    // vistos makes it count once.
    QSet<QString> vistos;
    const auto tomar = [&](const Json& filas) {
        for (const Json& m : filas) {
            const QString idMovimiento = json::optTextForm(m, "id_movimiento").value_or(QString());
            const QString idVenta = json::optTextForm(m, "id_venta").value_or(QString()).trimmed();
            const std::int64_t monto = centavosDe(m, "monto");
            // Movements tied to no sale, or with a zero or negative amount, are passed over. Rows
            // without an id cannot be checked for repeats, so they are let through.
            if (idVenta.isEmpty() || monto <= 0 || (!idMovimiento.isEmpty() && vistos.contains(idMovimiento))) {
                continue;
            }
            vistos.insert(idMovimiento);
            const QString metodo = erp::normalizarMetodoPago(json::optTextForm(m, "metodo_pago"));
            const bool aqui = json::optTextForm(m, "id_corte").value_or(QString()) == idCorte;
            // For a sale of 100.00 in propias, paid 60.00 here and 40.00 in another cut, enCorte
            // gets 6000 and enOtrosCortes gets 4000.
            if (!propias.contains(idVenta)) {
                if (aqui) {
                    sumarPago(abonos, metodo, monto);
                }
            } else if (aqui) {
                sumarPago(pagos[idVenta].enCorte, metodo, monto);
            } else {
                pagos[idVenta].enOtrosCortes += monto;
            }
        }
    };
    try {
        tomar(backend.from("movimientos_caja")
                  .select(columnas)
                  .eq("id_corte", idCorte)
                  .eq("tipo", "entrada")
                  .order("id_movimiento")
                  .execute());
        // Skipped when no sale qualifies, since there would be no ids to look up.
        if (!ids.empty()) {
            tomar(backend.from("movimientos_caja")
                      .select(columnas)
                      .in("id_venta", ids)
                      .eq("tipo", "entrada")
                      .order("id_movimiento")
                      .execute());
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[ErpRemoteDataSource] Error cargando los pagos de las ventas del corte:"
                             << error.what();
    }
    return {pagos, abonos};
}

} // namespace

// Turns a cut into income entries, one per row of the split, and returns only those this call
// added. The paid sales and their payments are gathered first, then split in cents, and then each
// share is registered under an id built from the cut, group and method. A cut with no paid sales
// can still yield entries, from payments on other sales.
std::vector<ErpTransaccion> ErpRemoteDataSource::procesarCorteCajaAvanzado(const QString& idCorte,
                                                                           const QString& idNegocio,
                                                                           const QString& idUsuario) const {
    const ErpCategoria categoria = garantizarCategoriaIngresoPorDefecto(idNegocio);

    std::vector<erp::VentaCorte> ventas;
    leerPorPaginas(
        [&] {
            // id_venta breaks ties between sales with the same creado_en, so the order stays fixed
            // from one page to the next and tied rows cannot swap across a page edge.
            return _backend->from("ventas")
                .select("id_venta, total, metodo_pago, "
                        "detalles_venta(id_producto, subtotal, cantidad, productos(id, id_categoria, nombre))")
                .eq("id_corte", idCorte)
                .eq("estado_venta", "Pagada")
                .notIn("estado_pedido", {"cancelado", "rechazado"})
                .order("creado_en")
                .order("id_venta");
        },
        [&](const Json& fila) { ventas.push_back(ventaCorte(fila)); });

    const auto [pagos, abonos] = pagosDelCorte(*_backend, idCorte, ventas);
    if (ventas.empty() && abonos.empty()) {
        return {};
    }

    const auto grupos = getGrupos(idNegocio);
    const auto predeterminado = resolverGrupoPredeterminadoId(idNegocio, grupos);
    // Only for the readable description; the corte_ tag below keeps the full id.
    const QString turno = idCorte.left(6);

    const auto filas =
        erp::repartirIngresosCorte(ventas, erp::ClasificadorGrupos(grupos, predeterminado), pagos, abonos);
    std::vector<ErpTransaccion> creadas;
    for (const auto& fila : filas) {
        // A share with no group, or with one absent from grupos, keeps the fixed group name.
        QString nombreGrupo = erp::kNombreGrupoFijo;
        for (const auto& grupo : grupos) {
            if (fila.idGrupo && grupo.idGrupo == *fila.idGrupo) {
                nombreGrupo = grupo.nombre;
                break;
            }
        }
        ErpTransaccion t;
        t.idTransaccion = idTransaccionCorte(idCorte, fila.idGrupo, fila.metodo);
        t.idNegocio = idNegocio;
        t.idGrupo = fila.idGrupo;
        t.idCategoriaErp = categoria.idCategoriaErp;
        t.idUsuario = idUsuario;
        t.tipo = QStringLiteral("ingreso");
        t.monto = core::desdeCentavos(fila.centavos);
        t.fecha = core::Clock::now();
        t.descripcion =
            QStringLiteral("Ventas Turno #%1 - %2 (%3)").arg(turno, nombreGrupo, erp::labelMetodoPago(fila.metodo));
        t.metodoPago = fila.metodo;
        t.tipoAsignacion = QStringLiteral("especifico");
        t.etiquetas = {QStringLiteral("corte_caja"), QStringLiteral("corte_") + idCorte,
                       QStringLiteral("grupo_") + fila.idGrupo.value_or(QStringLiteral("general")),
                       QStringLiteral("metodo_") + fila.metodo, erp::kEtiquetaAutomatica};
        // Starts false, so an entry is returned only if registrarTransaccion reports it as added.
        bool nueva = false;
        const ErpTransaccion guardada = registrarTransaccion(t, ModoRegistro::nueva, &nueva);
        if (nueva) {
            creadas.push_back(guardada);
        }
    }
    return creadas;
}

// Finds the category by business, kind and exact name, and creates it when absent. The names act
// as the lookup key: changing one here would leave the existing category behind and insert a
// second.
ErpCategoria ErpRemoteDataSource::garantizarCategoriaMovimientoCaja(const QString& idNegocio, bool esEntrada) const {
    const char* tipo = esEntrada ? "ingreso" : "gasto";
    const char* nombre = esEntrada ? "Entradas de Caja (POS)" : "Salidas de Caja (POS)";
    const auto fila = _backend->from("erp_categorias")
                          .select("*")
                          .eq("id_negocio", idNegocio)
                          .eq("tipo", tipo)
                          .eq("nombre", nombre)
                          .limit(1)
                          .execute();
    if (fila.is_array() && !fila.empty()) {
        return ErpCategoriaModel::fromJson(fila.front());
    }
    const Json nueva = {{"id_negocio", s(idNegocio)},
                        {"nombre", nombre},
                        {"tipo", tipo},
                        {"icono", esEntrada ? "arrow-down-left" : "arrow-up-right"},
                        {"color", esEntrada ? "#10B981" : "#EF4444"},
                        {"id_grupo", nullptr},
                        {"es_sistema", true}};
    return ErpCategoriaModel::fromJson(_backend->from("erp_categorias").insert(nueva).select("*").single());
}

// Writes one drawer movement as a ledger entry. Only "entrada" becomes income; every other kind,
// refunds included, becomes an expense in the exits category, and a refund is told apart by its
// label and its tipo_ tag.
ErpTransaccion ErpRemoteDataSource::registrarMovimientoCajaEnErp(const domain::MovimientoCajaErp& m) const {
    const bool esEntrada = m.tipo == u"entrada";
    const ErpCategoria categoria = garantizarCategoriaMovimientoCaja(m.idNegocio, esEntrada);
    // An empty group id counts as missing. The default may be absent too, and then the entry is
    // assigned to "matriz" below.
    const std::optional<QString> idGrupo =
        m.idGrupo && !m.idGrupo->isEmpty() ? m.idGrupo : resolverGrupoPredeterminadoId(m.idNegocio);
    const QString metodo = erp::normalizarMetodoPago(m.metodoPago);
    const QString concepto = domain::erp::limpiarConcepto(m.concepto);
    const QString etiqueta = esEntrada                ? QStringLiteral("Entrada de Caja")
                             : m.tipo == u"reembolso" ? QStringLiteral("Reembolso de Caja")
                                                      : QStringLiteral("Salida de Caja");
    ErpTransaccion t;
    t.idTransaccion = idTransaccionMovimiento(m.idMovimiento);
    t.idNegocio = m.idNegocio;
    t.idGrupo = idGrupo;
    t.idCategoriaErp = categoria.idCategoriaErp;
    t.idProveedor = m.idProveedor;
    t.idUsuario = m.idUsuario;
    t.tipo = esEntrada ? QStringLiteral("ingreso") : QStringLiteral("gasto");
    t.monto = core::alCentavo(m.monto);
    t.fecha = core::Clock::now();
    t.descripcion = QStringLiteral("%1 (%2): %3").arg(etiqueta, erp::labelMetodoPago(metodo), concepto);
    // Refunds get a grouping concept as well as exits; for income none is set here.
    if (!esEntrada && !concepto.isEmpty()) {
        t.conceptoAgrupacion = concepto;
    }
    t.metodoPago = metodo;
    t.tipoAsignacion = idGrupo ? QStringLiteral("especifico") : QStringLiteral("matriz");
    t.etiquetas = {QStringLiteral("movimiento_caja"), QStringLiteral("corte_") + m.idCorte,
                   QStringLiteral("tipo_") + m.tipo};
    if (m.subtipo && !m.subtipo->isEmpty()) {
        t.etiquetas.append(QStringLiteral("subtipo_") + *m.subtipo);
    }
    t.etiquetas.append(QStringLiteral("metodo_") + metodo);
    t.etiquetas.append(erp::kEtiquetaAutomatica);
    // Only an exit counts a use of its concept, once with the entry that carries it.
    const std::optional<QString> conceptoSalida =
        m.tipo == u"salida" && !concepto.isEmpty() ? std::optional(concepto) : std::nullopt;
    return registrarTransaccion(t, ModoRegistro::nueva, nullptr, conceptoSalida);
}

} // namespace korvel::data
