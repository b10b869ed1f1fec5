/*
 * Turns the loaded sales and the catalogue into what the orders board displays. The catalogue is
 * first reduced to sets of product ids per business line, and small yes/no tests on one sale then
 * combine those sets with the board's filters. The single list, the columns and the counters are
 * each built from a different mix of these tests, so a change in one test moves several numbers at
 * once. Lists hold pointers into the caller's vector, which must outlive them unchanged. Nothing
 * here keeps state between calls. The last part works out the money taken and the instant at which
 * the day starts.
 */
#include "app/presentation/providers/pedidos/pedidos_vistas.h"

#include "app/core/utils/dia_negocio.h"

#include <algorithm>
#include <array>

namespace korvel::ui::pedidos {

using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::FiltroGiroColumna;
using domain::PedidosColumnaConfig;
using domain::TipoEntrega;

namespace {

// Lets an absent text be handled as an empty one without copying. The static empty string keeps
// the returned reference valid when there is no value; otherwise the reference points into the
// optional, so the caller must keep that alive.
const QString& texto(const std::optional<QString>& valor) {
    static const QString vacio;
    return valor ? *valor : vacio;
}

// An absent sub-type equals no value, so both esSub(v, "pasa") and esSub(v, "domicilio") can be
// false for one sale. The comparison is exact, including case.
bool esSub(const Venta& venta, QStringView valor) {
    return venta.subTipoEntrega && *venta.subTipoEntrega == valor;
}

// Presence alone decides: a table name that is set but empty still counts as a table.
bool tieneMesa(const Venta& venta) {
    return venta.idMesa.has_value() || venta.nombreMesa.has_value();
}

// Looks at the address id or a non-empty address text, never at the fee. The two modality counters
// use it, while esEnvio goes by id and fee.
bool tieneDireccionTexto(const Venta& venta) {
    return venta.idDireccion.has_value() || !texto(venta.direccionEntregaSnapshot).isEmpty();
}

// Lines without a product id are skipped, and a sale without lines gives false whatever the set
// holds.
bool algunaLineaEn(const Venta& venta, const QSet<QString>& ids) {
    return std::any_of(venta.detalles.begin(), venta.detalles.end(),
                       [&](const domain::DetalleVenta& d) { return d.idProducto && ids.contains(*d.idProducto); });
}

// Gives the same answer as the pendientes channel. A delivered order that is still unpaid stays
// in: entregado with pendientePago is true, entregado with pagada is false, and a cancellation on
// either side is false.
bool sinEntregar(const Venta& venta) {
    if (venta.estadoPedido == EstadoPedido::cancelado || venta.estadoVenta == EstadoVenta::cancelada) {
        return false;
    }
    return !(venta.estadoPedido == EstadoPedido::entregado && venta.estadoVenta != EstadoVenta::pendientePago);
}

// The column's counterpart of coincideTipo, with aGranel as an extra choice.
bool coincideGiro(const Venta& venta, FiltroGiroColumna giro, const LineasNegocio& lineas) {
    switch (giro) {
    case FiltroGiroColumna::todos:
        return true;
    case FiltroGiroColumna::productos:
        return ventaTieneProductos(venta, lineas);
    case FiltroGiroColumna::autolavado:
        return ventaTieneAutolavado(venta, lineas);
    case FiltroGiroColumna::barberia:
        return ventaTieneBarberia(venta, lineas);
    case FiltroGiroColumna::aGranel:
        return ventaTieneAGranel(venta, lineas);
    }
    return true;
}

// Two configurations mean the same deliveries column: the envios channel itself, or llevar
// narrowed to envio. Only these honour a column's driver filter.
bool esColumnaEnvios(const PedidosColumnaConfig& c) {
    return c.canal == PedidosTab::envios || (c.canal == PedidosTab::llevar && c.subFiltro == SubFiltroModalidad::envio);
}

// The amount that mayorMonto sorts by, so an expensive delivery does not push an order up.
double montoSinEnvio(const Venta& v) {
    return v.total - v.costoEnvio;
}

} // namespace

// These strings are stored, so renaming one makes ordenPedidosFromWire return nothing for
// preferences saved earlier.
QString toWire(OrdenPedidos orden) {
    switch (orden) {
    case OrdenPedidos::masRecientes:
        return QStringLiteral("masRecientes");
    case OrdenPedidos::masAntiguos:
        return QStringLiteral("masAntiguos");
    case OrdenPedidos::mayorMonto:
        return QStringLiteral("mayorMonto");
    case OrdenPedidos::mesaOFolio:
        return QStringLiteral("mesaOFolio");
    }
    return QStringLiteral("masRecientes");
}

// Finds the value by running toWire over the listed members, so the two directions cannot drift
// apart. A new member has to be added to this list as well, or its stored name will not be read
// back. Unknown text gives nullopt and leaves the default to the caller.
std::optional<OrdenPedidos> ordenPedidosFromWire(const QString& texto) {
    for (auto orden :
         {OrdenPedidos::masRecientes, OrdenPedidos::masAntiguos, OrdenPedidos::mayorMonto, OrdenPedidos::mesaOFolio}) {
        if (toWire(orden) == texto) {
            return orden;
        }
    }
    return std::nullopt;
}

bool esEnvio(const Venta& venta) {
    if (venta.tipoEntrega == TipoEntrega::domicilio) {
        return true;
    }
    if (venta.tipoEntrega != TipoEntrega::llevar) {
        return false;
    }
    if (esSub(venta, u"domicilio")) {
        return true;
    }
    // "pasa" overrules both address and fee: llevar with a fee of 30 is a delivery when the
    // sub-type is absent, but not when it is "pasa".
    return !esSub(venta, u"pasa") && (venta.idDireccion.has_value() || venta.costoEnvio > 0);
}

// Channels overlap, so one sale can match several: a local sale with a table and an appointment is
// in local, mesas and agenda. Counts of different channels therefore must not be added up.
bool coincideTab(PedidosTab tab, const Venta& venta) {
    switch (tab) {
    case PedidosTab::todos:
        return true;
    case PedidosTab::local:
        return venta.tipoEntrega == TipoEntrega::local;
    case PedidosTab::llevar:
        return venta.tipoEntrega == TipoEntrega::llevar || venta.tipoEntrega == TipoEntrega::domicilio;
    case PedidosTab::agenda:
        return venta.tipoEntrega == TipoEntrega::agendar || venta.agendadoPara.has_value();
    case PedidosTab::mesas:
        return tieneMesa(venta);
    case PedidosTab::envios:
        return esEnvio(venta);
    case PedidosTab::paraLlevar:
        // The mirror of esEnvio for llevar sales, so each of them falls in either envios or
        // paraLlevar. A change to one condition needs the matching change in the other.
        return venta.tipoEntrega == TipoEntrega::llevar &&
               (esSub(venta, u"pasa") ||
                (!esSub(venta, u"domicilio") && !venta.idDireccion.has_value() && venta.costoEnvio <= 0));
    case PedidosTab::mostrador:
        return venta.tipoEntrega == TipoEntrega::local && !tieneMesa(venta);
    case PedidosTab::pendientes:
        // Keep in step with sinEntregar, which applies the same rule to columns.
        return venta.estadoPedido != EstadoPedido::cancelado && venta.estadoVenta != EstadoVenta::cancelada &&
               (venta.estadoPedido != EstadoPedido::entregado || venta.estadoVenta == EstadoVenta::pendientePago);
    case PedidosTab::porCobrar:
        return venta.estadoVenta == EstadoVenta::pendientePago;
    case PedidosTab::completados:
        return venta.estadoPedido == EstadoPedido::entregado && venta.estadoVenta != EstadoVenta::pendientePago;
    }
    return false;
}

// A sub-filter that does not belong to the channel narrows nothing: mesas under llevar reaches the
// final return and lets the sale pass.
bool coincideSubFiltro(PedidosTab tab, const Venta& venta, SubFiltroModalidad subFiltro, const QDate& dia) {
    if (subFiltro == SubFiltroModalidad::todos) {
        return true;
    }
    if (tab == PedidosTab::local) {
        if (subFiltro == SubFiltroModalidad::mostrador) {
            return coincideTab(PedidosTab::mostrador, venta);
        }
        if (subFiltro == SubFiltroModalidad::mesas) {
            return coincideTab(PedidosTab::mesas, venta);
        }
    }
    if (tab == PedidosTab::llevar) {
        if (subFiltro == SubFiltroModalidad::envio) {
            return coincideTab(PedidosTab::envios, venta);
        }
        if (subFiltro == SubFiltroModalidad::retiro) {
            return coincideTab(PedidosTab::paraLlevar, venta);
        }
    }
    if (tab == PedidosTab::agenda && subFiltro == SubFiltroModalidad::hoy) {
        // An agenda sale without an appointment time counts as belonging to the chosen day. The
        // stored time is converted to local time first, since its UTC date can already be the next
        // day in the evening.
        return !venta.agendadoPara || venta.agendadoPara->toLocalTime().date() == dia;
    }
    return true;
}

bool coincideRepartidor(const Venta& venta, const QString& filtro) {
    if (filtro == kSinAsignar) {
        // Both fields must be blank. A sale with a driver id but no name is thus not unassigned,
        // and no named filter finds it either, because those compare names only.
        return texto(venta.nombreRepartidor).trimmed().isEmpty() && texto(venta.idRepartidor).trimmed().isEmpty();
    }
    return texto(venta.nombreRepartidor).trimmed().toLower() == filtro.trimmed().toLower();
}

bool coincideSoloPorCobrar(const Venta& venta) {
    // Wider than esEnvio: "pasa" is not consulted, so a llevar sale with an address or a fee is
    // treated as a delivery here even with that sub-type.
    const bool envio = venta.tipoEntrega == TipoEntrega::domicilio ||
                       (venta.tipoEntrega == TipoEntrega::llevar &&
                        (esSub(venta, u"domicilio") || venta.idDireccion.has_value() || venta.costoEnvio > 0));
    if (envio) {
        // A paid delivery stays listed until it is delivered or cancelled; an unpaid one stays
        // whatever its order state.
        return venta.estadoVenta == EstadoVenta::pendientePago ||
               (venta.estadoPedido != EstadoPedido::entregado && venta.estadoPedido != EstadoPedido::cancelado);
    }
    return venta.estadoVenta == EstadoVenta::pendientePago;
}

// Categories are read first because a product joins a line either by its own flag or through its
// category. The result is a snapshot and must be rebuilt when the catalogue changes.
LineasNegocio LineasNegocio::desdeCatalogo(const std::vector<domain::Producto>& productos,
                                           const std::vector<domain::Categoria>& categorias, bool sincronizadoAntes) {
    static const std::array<QString, 7> kUnidadesGranel = {
        QStringLiteral("kg"), QStringLiteral("gr"), QStringLiteral("lts"),   QStringLiteral("lt"),
        QStringLiteral("ml"), QStringLiteral("g"),  QStringLiteral("granel")};
    QSet<QString> categoriasAutolavado;
    QSet<QString> categoriasBarberia;
    for (const auto& c : categorias) {
        if (c.esAutolavado()) {
            categoriasAutolavado.insert(c.idCategoria);
        }
        if (c.esBarberia()) {
            categoriasBarberia.insert(c.idCategoria);
        }
    }
    LineasNegocio l;
    for (const auto& p : productos) {
        const bool enCategoria = p.idCategoria.has_value();
        const bool autolavado = p.esAutolavado() || (enCategoria && categoriasAutolavado.contains(*p.idCategoria));
        const bool barberia = p.esBarberia() || (enCategoria && categoriasBarberia.contains(*p.idCategoria));
        if (autolavado) {
            l.autolavado.insert(p.id);
        }
        if (barberia) {
            l.barberia.insert(p.id);
        }
        // autolavado and barberia may both hold the same product, but generales takes only what is
        // in neither.
        if (!autolavado && !barberia) {
            l.generales.insert(p.id);
        }
        // Bulk is independent of the line: a general product sold by " KG " becomes "kg" here and
        // lands in both generales and aGranel.
        const QString unidad = p.unidadMedida.toLower().trimmed();
        if (std::find(kUnidadesGranel.begin(), kUnidadesGranel.end(), unidad) != kUnidadesGranel.end()) {
            l.aGranel.insert(p.id);
        }
    }
    // A category is enough to switch the line on, even before it has any product.
    l.conAutolavado = !l.autolavado.isEmpty() || !categoriasAutolavado.isEmpty();
    l.conBarberia = !l.barberia.isEmpty() || !categoriasBarberia.isEmpty();
    // Stays true once set, as long as the caller passes the previous value in. Emptying the
    // catalogue later then does not bring back the vehicle-based guess in ventaTieneAutolavado.
    l.catalogoSincronizado = sincronizadoAntes || !productos.empty() || !categorias.empty();
    return l;
}

// catalogoSincronizado takes no part, so two values that differ only in that flag compare as
// equal.
bool LineasNegocio::mismasLineas(const LineasNegocio& o) const {
    return autolavado == o.autolavado && barberia == o.barberia && generales == o.generales && aGranel == o.aGranel &&
           conAutolavado == o.conAutolavado && conBarberia == o.conBarberia;
}

bool tieneVehiculo(const Venta& venta) {
    return venta.vehiculoSnapshot.has_value() || venta.idVehiculoCliente.has_value();
}

// Uses the best evidence at hand: the sale's lines, else the drafts, else the vehicle. Lines have
// the last word once the catalogue is known, so a sale with a vehicle but only general products is
// not a car wash. Before that, the id sets say nothing and only the vehicle counts.
bool ventaTieneAutolavado(const Venta& venta, const LineasNegocio& lineas,
                          const std::vector<domain::DetalleVentaDraft>* drafts) {
    if (lineas.catalogoSincronizado) {
        if (!venta.detalles.empty()) {
            return algunaLineaEn(venta, lineas.autolavado);
        }
        if (drafts != nullptr && !drafts->empty()) {
            return std::any_of(drafts->begin(), drafts->end(), [&](const domain::DetalleVentaDraft& d) {
                return lineas.autolavado.contains(d.idProducto);
            });
        }
    }
    return tieneVehiculo(venta);
}

bool ventaTieneBarberia(const Venta& venta, const LineasNegocio& lineas) {
    return algunaLineaEn(venta, lineas.barberia);
}

bool ventaTieneAGranel(const Venta& venta, const LineasNegocio& lineas) {
    return algunaLineaEn(venta, lineas.aGranel);
}

// A sale counts as soon as one line is neither car wash nor barber. Product ids the catalogue does
// not know also count, since they are in neither set.
bool ventaTieneProductos(const Venta& venta, const LineasNegocio& lineas) {
    const bool vehiculo = tieneVehiculo(venta);
    if (venta.detalles.empty()) {
        // Without lines the vehicle is the only hint: with one, the sale is taken as a car wash,
        // without one as products.
        return !vehiculo;
    }
    for (const auto& d : venta.detalles) {
        if (d.idProducto) {
            if (!lineas.autolavado.contains(*d.idProducto) && !lineas.barberia.contains(*d.idProducto)) {
                return true;
            }
        } else if (!vehiculo) {
            // A line without a product id cannot be looked up, so it counts as a product unless
            // the sale has a vehicle.
            return true;
        }
    }
    return false;
}

bool coincideTipo(const Venta& venta, FiltroTipoServicio tipo, const LineasNegocio& lineas) {
    switch (tipo) {
    case FiltroTipoServicio::todos:
        return true;
    case FiltroTipoServicio::productos:
        return ventaTieneProductos(venta, lineas);
    case FiltroTipoServicio::autolavado:
        return ventaTieneAutolavado(venta, lineas);
    case FiltroTipoServicio::barberia:
        return ventaTieneBarberia(venta, lineas);
    }
    return true;
}

// Loaded sales are searched too, so a line that has left the catalogue can still be chosen while a
// sale of it is on the board. The other three work the same way.
bool hayAutolavado(const LineasNegocio& lineas, const std::vector<Venta>& ventas) {
    return lineas.conAutolavado ||
           std::any_of(ventas.begin(), ventas.end(), [&](const Venta& v) { return ventaTieneAutolavado(v, lineas); });
}

bool hayBarberia(const LineasNegocio& lineas, const std::vector<Venta>& ventas) {
    return lineas.conBarberia ||
           std::any_of(ventas.begin(), ventas.end(), [&](const Venta& v) { return ventaTieneBarberia(v, lineas); });
}

bool hayAGranel(const LineasNegocio& lineas, const std::vector<Venta>& ventas) {
    return !lineas.aGranel.isEmpty() ||
           std::any_of(ventas.begin(), ventas.end(), [&](const Venta& v) { return ventaTieneAGranel(v, lineas); });
}

bool hayProductosGenerales(const LineasNegocio& lineas, const std::vector<Venta>& ventas) {
    return !lineas.generales.isEmpty() ||
           std::any_of(ventas.begin(), ventas.end(), [&](const Venta& v) { return ventaTieneProductos(v, lineas); });
}

bool coincideConFiltrosBase(const Venta& venta, const FiltrosTablero& f, bool aplicarTexto) {
    // An absent or empty product set restricts nothing. With a filled set, a sale without lines is
    // dropped.
    if (f.productosEmpleado && !f.productosEmpleado->isEmpty() && !algunaLineaEn(venta, *f.productosEmpleado)) {
        return false;
    }
    // Both sides are optionals, so a sale without a cut differs from the chosen one and passes
    // only while unpaid.
    if (f.idCorte && venta.idCorte != f.idCorte && venta.estadoVenta != EstadoVenta::pendientePago) {
        return false;
    }
    if (!aplicarTexto || f.busqueda.isEmpty()) {
        return true;
    }
    // Trimmed after the emptiness check above; a search of blanks becomes empty text, which every
    // folio contains, so all sales pass.
    const QString q = f.busqueda.toLower().trimmed();
    if (venta.folio.toLower().contains(q)) {
        return true;
    }
    if (!texto(venta.folioOffline).isEmpty() && venta.folioOffline->toLower().contains(q)) {
        return true;
    }
    if (texto(venta.nombreClienteMostrador).toLower().contains(q) || texto(venta.nombreMesa).toLower().contains(q)) {
        return true;
    }
    // A phone number matches only unpaid sales created today, whereas folio, customer and table
    // match on any day.
    return texto(venta.telefonoCliente).toLower().contains(q) && venta.creadoEn.toLocalTime().date() == f.hoy &&
           venta.estadoVenta == EstadoVenta::pendientePago;
}

// Stable sorts keep the incoming order for sales that tie, so rows do not jump between refreshes
// of the same list.
void ordenarVista(Vista& vista, OrdenPedidos orden) {
    const auto masNueva = [](const Venta* a, const Venta* b) { return a->creadoEn > b->creadoEn; };
    switch (orden) {
    case OrdenPedidos::masRecientes:
        std::stable_sort(vista.begin(), vista.end(), masNueva);
        break;
    case OrdenPedidos::masAntiguos:
        std::stable_sort(vista.begin(), vista.end(),
                         [](const Venta* a, const Venta* b) { return a->creadoEn < b->creadoEn; });
        break;
    case OrdenPedidos::mayorMonto:
        // Total 250 with a fee of 40 sorts as 210, below a counter sale of 220. Equal amounts go
        // newest first.
        std::stable_sort(vista.begin(), vista.end(), [&](const Venta* a, const Venta* b) {
            const double ma = montoSinEnvio(*a);
            const double mb = montoSinEnvio(*b);
            return ma != mb ? ma > mb : masNueva(a, b);
        });
        break;
    case OrdenPedidos::mesaOFolio:
        std::stable_sort(vista.begin(), vista.end(), [](const Venta* a, const Venta* b) {
            const QString ma = texto(a->nombreMesa).trimmed().toLower();
            const QString mb = texto(b->nombreMesa).trimmed().toLower();
            // Sales with a table come before those without. This must be settled before names are
            // compared, as an empty name would otherwise sort first.
            if (ma.isEmpty() != mb.isEmpty()) {
                return !ma.isEmpty();
            }
            if (ma != mb) {
                // Plain text order, so "mesa 10" comes before "mesa 2". Within one table, and
                // among sales without one, the higher folio text goes first.
                return ma < mb;
            }
            return a->folio > b->folio;
        });
        break;
    }
}

Vista ventasFiltradas(const std::vector<Venta>& ventas, const FiltrosTablero& f, const LineasNegocio& lineas) {
    Vista vista;
    // A driver filter left set after moving to another channel or sub-filter has no effect there.
    const bool conRepartidor =
        f.filtroRepartidor && f.tab == PedidosTab::llevar && f.subFiltro == SubFiltroModalidad::envio;
    // The loop variable must remain a reference: the view stores the address of the vector's own
    // element.
    for (const auto& v : ventas) {
        if (!coincideConFiltrosBase(v, f) || !coincideTab(f.tab, v) ||
            !coincideSubFiltro(f.tab, v, f.subFiltro, f.dia)) {
            continue;
        }
        if (conRepartidor && !coincideRepartidor(v, *f.filtroRepartidor)) {
            continue;
        }
        if (f.tipoServicio != FiltroTipoServicio::todos && !coincideTipo(v, f.tipoServicio, lineas)) {
            continue;
        }
        vista.push_back(&v);
    }
    ordenarVista(vista, f.orden);
    return vista;
}

// Ignores the search text, the sub-filter and the driver, so a channel's number can be larger than
// the list it opens.
int countFor(const std::vector<Venta>& ventas, const FiltrosTablero& f, const LineasNegocio& lineas, PedidosTab tab) {
    return static_cast<int>(std::count_if(ventas.begin(), ventas.end(), [&](const Venta& v) {
        return coincideConFiltrosBase(v, f, false) && coincideTab(tab, v) &&
               (f.tipoServicio == FiltroTipoServicio::todos || coincideTipo(v, f.tipoServicio, lineas));
    }));
}

// Honours the search and the current channel, but leaves out sub-filter and driver; `tipo`
// replaces the filter's own service type.
int countForTipo(const std::vector<Venta>& ventas, const FiltrosTablero& f, const LineasNegocio& lineas,
                 FiltroTipoServicio tipo) {
    return static_cast<int>(std::count_if(ventas.begin(), ventas.end(), [&](const Venta& v) {
        return coincideConFiltrosBase(v, f) && coincideTab(f.tab, v) && coincideTipo(v, tipo, lineas);
    }));
}

// Counts over envios whatever channel is open. Without a driver it gives all deliveries;
// kSinAsignar gives the unassigned ones.
int countForRepartidor(const std::vector<Venta>& ventas, const FiltrosTablero& f,
                       const std::optional<QString>& repartidor) {
    return static_cast<int>(std::count_if(ventas.begin(), ventas.end(), [&](const Venta& v) {
        return coincideConFiltrosBase(v, f) && coincideTab(PedidosTab::envios, v) &&
               (!repartidor || coincideRepartidor(v, *repartidor));
    }));
}

namespace {

// Only the cash-cut narrowing of the base filters.
bool soloCorte(const Venta& v, const FiltrosTablero& f) {
    return !f.idCorte || v.idCorte == f.idCorte || v.estadoVenta == EstadoVenta::pendientePago;
}

} // namespace

// Together with countDomicilioTotal this splits the llevar sales in two with no overlap, so their
// conditions must change together. The fee is not looked at: llevar with a fee of 30, no address
// and no sub-type counts here, although esEnvio calls it a delivery.
int countParaLlevarPasa(const std::vector<Venta>& ventas, const FiltrosTablero& f) {
    return static_cast<int>(std::count_if(ventas.begin(), ventas.end(), [&](const Venta& v) {
        return soloCorte(v, f) && v.tipoEntrega == TipoEntrega::llevar && !esSub(v, u"domicilio") &&
               !tieneDireccionTexto(v);
    }));
}

int countDomicilioTotal(const std::vector<Venta>& ventas, const FiltrosTablero& f) {
    return static_cast<int>(std::count_if(ventas.begin(), ventas.end(), [&](const Venta& v) {
        return soloCorte(v, f) &&
               (v.tipoEntrega == TipoEntrega::domicilio ||
                (v.tipoEntrega == TipoEntrega::llevar && (esSub(v, u"domicilio") || tieneDireccionTexto(v))));
    }));
}

// Ids must differ, because ventasParaColumna recognises a column by its id. With these three,
// col_3 gives up what the first two show and keeps the rest, such as pending pickups and
// appointments.
std::vector<PedidosColumnaConfig> columnasDefault() {
    const auto columna = [](const char* id, PedidosTab canal, SubFiltroModalidad sub) {
        PedidosColumnaConfig c;
        c.id = QString::fromLatin1(id);
        c.canal = canal;
        c.subFiltro = sub;
        c.soloSinEntregar = true;
        return c;
    };
    return {columna("col_1", PedidosTab::local, SubFiltroModalidad::todos),
            columna("col_2", PedidosTab::llevar, SubFiltroModalidad::envio),
            columna("col_3", PedidosTab::pendientes, SubFiltroModalidad::todos)};
}

// Channel, sub-filter and line come from the column, while search, cut, operator's products and
// day come from the board. The board's own tab and service type are not applied. The result keeps
// the order of `ventas`; sorting is left to the caller.
Vista ventasBaseParaColumna(const std::vector<Venta>& ventas, const FiltrosTablero& f, const LineasNegocio& lineas,
                            const PedidosColumnaConfig& c, bool aplicarFiltroRepartidor) {
    const bool conRepartidor = aplicarFiltroRepartidor && esColumnaEnvios(c) && c.filtroRepartidorNombre.has_value();
    Vista vista;
    for (const auto& v : ventas) {
        if (!coincideConFiltrosBase(v, f) || !coincideTab(c.canal, v) ||
            !coincideSubFiltro(c.canal, v, c.subFiltro, f.dia) || !coincideGiro(v, c.giro, lineas)) {
            continue;
        }
        if (conRepartidor && !coincideRepartidor(v, *c.filtroRepartidorNombre)) {
            continue;
        }
        if ((c.soloPorCobrar && !coincideSoloPorCobrar(v)) || (c.soloSinEntregar && !sinEntregar(v))) {
            continue;
        }
        vista.push_back(&v);
    }
    return vista;
}

Vista ventasParaColumna(const std::vector<Venta>& ventas, const FiltrosTablero& f, const LineasNegocio& lineas,
                        const std::vector<PedidosColumnaConfig>& columnas, int numeroColumnas,
                        const PedidosColumnaConfig& c) {
    Vista propias = ventasBaseParaColumna(ventas, f, lineas, c);
    // Hidden columns must not claim sales, or those would show up nowhere.
    const int visibles = std::min<int>(numeroColumnas, static_cast<int>(columnas.size()));
    const bool general = c.canal == PedidosTab::pendientes || c.canal == PedidosTab::todos;
    const bool canalLlano =
        (c.canal == PedidosTab::local || c.canal == PedidosTab::llevar) && c.subFiltro == SubFiltroModalidad::todos;
    QSet<const Venta*> fuera;
    for (int i = 0; i < visibles && (general || canalLlano); ++i) {
        const auto& otra = columnas[static_cast<size_t>(i)];
        if (otra.id == c.id) {
            continue;
        }
        const bool reclama = general ? otra.canal != PedidosTab::pendientes && otra.canal != PedidosTab::todos &&
                                           otra.canal != PedidosTab::completados
                                     : otra.canal == c.canal && otra.subFiltro != SubFiltroModalidad::todos;
        if (reclama) {
            // Uses the other column's full filters, so a sale it hides, for example through its
            // driver filter, is still shown here.
            for (const Venta* v : ventasBaseParaColumna(ventas, f, lineas, otra)) {
                fuera.insert(v);
            }
        }
    }
    if (!fuera.isEmpty()) {
        propias.erase(std::remove_if(propias.begin(), propias.end(), [&](const Venta* v) { return fuera.contains(v); }),
                      propias.end());
    }
    ordenarVista(propias, f.orden);
    return propias;
}

bool columnaTieneRepartidoresAsignados(const std::vector<Venta>& ventas, const FiltrosTablero& f,
                                       const LineasNegocio& lineas, const PedidosColumnaConfig& c) {
    // The column's driver filter is switched off here; with "unassigned" selected, the answer
    // would otherwise always be false.
    const Vista propias = ventasBaseParaColumna(ventas, f, lineas, c, false);
    return std::any_of(propias.begin(), propias.end(), [](const Venta* v) {
        return !texto(v->nombreRepartidor).trimmed().isEmpty() || !texto(v->idRepartidor).trimmed().isEmpty();
    });
}

std::vector<FiltroGiroColumna> girosDisponiblesColumna(const LineasNegocio& lineas, const std::vector<Venta>& ventas) {
    std::vector<FiltroGiroColumna> giros;
    if (hayProductosGenerales(lineas, ventas)) {
        giros.push_back(FiltroGiroColumna::productos);
    }
    if (hayAutolavado(lineas, ventas)) {
        giros.push_back(FiltroGiroColumna::autolavado);
    }
    if (hayBarberia(lineas, ventas)) {
        giros.push_back(FiltroGiroColumna::barberia);
    }
    if (hayAGranel(lineas, ventas)) {
        giros.push_back(FiltroGiroColumna::aGranel);
    }
    if (giros.size() < 2) {
        return {};
    }
    giros.insert(giros.begin(), FiltroGiroColumna::todos);
    return giros;
}

// A paid sale of 250 with a fee of 40 yields 210; on credit with 100 paid it yields 100. Partial
// and credit payments are taken whole, without deducting the fee, and any other state yields 0.
double montoCobrado(const Venta& venta) {
    if (venta.estadoVenta == EstadoVenta::pagada) {
        return venta.metodoPago == domain::MetodoPago::credito ? venta.montoPagado : venta.total - venta.costoEnvio;
    }
    if (venta.estadoVenta == EstadoVenta::pendientePago && venta.montoPagado > 0) {
        return venta.montoPagado;
    }
    return 0.0;
}

// Takes the larger of two sources, the loaded sales and the cuts' own totals. Sales of 900 against
// cuts of 500 and 600 give 1100.
double totalDelDia(const std::vector<Venta>& ventas, const std::vector<domain::CorteCaja>& cortes,
                   const std::optional<QString>& idCorte) {
    const auto cobradoCorte = [](const domain::CorteCaja& c) {
        return c.totalEfectivo + c.totalTarjeta + c.totalTransferencia;
    };
    double suma = 0.0;
    for (const auto& v : ventas) {
        // With a chosen cut only its own sales are added; unpaid sales of other cuts, which the
        // lists keep, stay out of the sum.
        if (v.estadoVenta != EstadoVenta::cancelada && (!idCorte || v.idCorte == idCorte)) {
            suma += montoCobrado(v);
        }
    }
    if (!idCorte) {
        if (cortes.empty()) {
            return suma;
        }
        double cortesSuma = 0.0;
        for (const auto& c : cortes) {
            cortesSuma += cobradoCorte(c);
        }
        return std::max(suma, cortesSuma);
    }
    for (const auto& c : cortes) {
        if (c.idCorte == *idCorte) {
            return std::max(suma, cobradoCorte(c));
        }
    }
    // The chosen cut is not among `cortes`, so only the sales can tell.
    return suma;
}

QDateTime inicioDiaCdmxUtc(const QDate& dia) {
    return core::dia_negocio::inicioDe(dia);
}

std::optional<QDateTime> inicioJornadaOverrideUtc(const QDate& dia, const QDate& hoy,
                                                  const std::optional<QDateTime>& inicioCajaRegularUtc,
                                                  const QDateTime& ahoraUtc) {
    // Past days keep their normal start; an open register can only stretch today.
    if (dia != hoy || !inicioCajaRegularUtc) {
        return std::nullopt;
    }
    const qint64 transcurrido = inicioCajaRegularUtc->msecsTo(ahoraUtc);
    constexpr qint64 k36h = 36LL * 3600 * 1000;
    // Opened at 20:00 UTC on the 9th and now 15:00 UTC on the 10th: 19 h have passed and the start
    // is 06:00 on the 10th, so the day reaches back to 20:00. An opening at 08:00 on the 10th
    // changes nothing. Negative elapsed time means an opening in the future, and exactly 36 h
    // still qualifies.
    if (transcurrido < 0 || transcurrido > k36h || *inicioCajaRegularUtc >= inicioDiaCdmxUtc(hoy)) {
        return std::nullopt;
    }
    return inicioCajaRegularUtc->toUTC();
}

} // namespace korvel::ui::pedidos
