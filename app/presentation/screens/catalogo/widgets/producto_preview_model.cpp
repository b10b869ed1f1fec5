/*
 * Holds the editable state behind the preview: group drafts that can differ from the stored
 * groups, and the choices a customer would make, from which it works out visibility, required
 * picks and totals. Product data is read live from the form, so syncGroupDrafts and
 * ajustarElecciones bring drafts and choices back in line after the form changes. Drafts keep text
 * as typed; it is trimmed and parsed when an entity is built or an amount is computed. Quantity
 * feeds the limits of linked groups, so changing it also trims their picks.
 */
#include "app/presentation/screens/catalogo/widgets/producto_preview_model.h"

#include "app/core/utils/montos.h"
#include "app/domain/entities/catalogo/importe_linea.h"
#include "app/presentation/providers/catalogo/producto_form_estado.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace korvel::ui {

namespace {

const QString kPza = QStringLiteral("pza");

} // namespace

// Accepts a comma or a point as the decimal mark: "12,50" gives 12.5. Thousands separators aren't
// understood: "1,234.50" becomes "1.234.50" and yields nothing. Empty or unreadable text gives
// nullopt, which lets callers tell "no price" from a price of 0.
std::optional<double> leerDecimal(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valor = t.toDouble(&ok);
    if (!ok || t.isEmpty()) {
        return std::nullopt;
    }
    return valor;
}

InlineOptionDraft InlineGroupDraft::nuevaOpcion() {
    InlineOptionDraft o;
    o.idOpcion = nuevoUuid();
    return o;
}

InlineGroupDraft InlineGroupDraft::fromEntity(const domain::GrupoPersonalizacion& grupo) {
    InlineGroupDraft d;
    d.id = grupo.id;
    d.idNegocio = grupo.idNegocio;
    d.nombre = grupo.nombre;
    d.descripcion = grupo.etiquetaDistintiva.value_or(QString());
    d.minSeleccion = grupo.minSelecciones;
    d.maxSeleccion = grupo.maxSelecciones;
    d.permitirRepeticion = grupo.permitirRepeticion;
    d.vincularCantidad = grupo.vincularCantidad;
    d.activo = grupo.activo;
    for (const auto& o : grupo.opciones) {
        // Two decimals, as the group sheet writes them, so a saved group keeps its centavos.
        d.opciones.push_back(OpcionDraft::de(o));
    }
    return d;
}

// Builds the form that gets stored: text trimmed, an empty description left unset, and options
// without a name dropped. The entity can therefore have fewer options than the draft, so indexes
// of the two don't have to match.
domain::GrupoPersonalizacion InlineGroupDraft::toEntity() const {
    domain::GrupoPersonalizacion g;
    g.id = id;
    g.idNegocio = idNegocio;
    g.nombre = nombre.trimmed();
    if (const QString e = descripcion.trimmed(); !e.isEmpty()) {
        g.etiquetaDistintiva = e;
    }
    g.minSelecciones = minSeleccion;
    g.maxSelecciones = maxSeleccion;
    g.permitirRepeticion = permitirRepeticion;
    g.vincularCantidad = vincularCantidad;
    g.activo = activo;
    for (const auto& o : opciones) {
        const QString n = o.nombre.trimmed();
        if (n.isEmpty()) {
            continue;
        }
        domain::OpcionPersonalizacion op;
        op.id = o.idOpcion;
        op.idGrupo = id;
        op.nombre = n;
        op.precioAdicional = core::alCentavo(leerPrecioOpcion(o.precio));
        op.disponible = o.activo;
        g.opciones.push_back(op);
    }
    return g;
}

bool InlineGroupDraft::tieneOpcionesConNombre() const {
    return std::any_of(opciones.cbegin(), opciones.cend(),
                       [](const InlineOptionDraft& o) { return !o.nombre.trimmed().isEmpty(); });
}

// Compares position by position, so reordered options count as different. The price is compared as
// text with what OpcionDraft::de writes, so the same amount typed in another way also counts as a
// difference. A blank option row makes the sizes differ, although toEntity would drop it.
bool sameGroupContent(const InlineGroupDraft& d, const domain::GrupoPersonalizacion& g) {
    if (d.nombre.trimmed() != g.nombre || d.descripcion.trimmed() != g.etiquetaDistintiva.value_or(QString())) {
        return false;
    }
    if (d.minSeleccion != g.minSelecciones || d.maxSeleccion != g.maxSelecciones ||
        d.permitirRepeticion != g.permitirRepeticion || d.vincularCantidad != g.vincularCantidad ||
        d.activo != g.activo || d.opciones.size() != g.opciones.size()) {
        return false;
    }
    for (std::size_t i = 0; i < d.opciones.size(); ++i) {
        const auto& o = d.opciones[i];
        const auto& s = g.opciones[i];
        if (o.idOpcion != s.id || o.nombre.trimmed() != s.nombre || o.precio.trimmed() != OpcionDraft::de(s).precio ||
            o.activo != s.disponible) {
            return false;
        }
    }
    return true;
}

// Group and options get new ids, so editing the copy can't touch the source's. `opcionesNuevas`
// maps each old option id to its new one, blank rows included, for the caller to redirect
// conditions. Being dirty and new, the copy is picked up by the next commit and isn't overwritten
// by syncGroupDrafts.
CopiaGrupo copiaPrivada(const InlineGroupDraft& fuente) {
    CopiaGrupo c;
    InlineGroupDraft& d = c.draft;
    d.id = nuevoUuid();
    d.idNegocio = fuente.idNegocio;
    d.isNew = true;
    d.dirty = true;
    d.nombre = fuente.nombre.trimmed() + QStringLiteral(" (Copia)");
    d.descripcion = fuente.descripcion.trimmed();
    d.minSeleccion = fuente.minSeleccion;
    d.maxSeleccion = fuente.maxSeleccion;
    d.permitirRepeticion = fuente.permitirRepeticion;
    d.vincularCantidad = fuente.vincularCantidad;
    d.activo = fuente.activo;
    for (const auto& o : fuente.opciones) {
        InlineOptionDraft n = InlineGroupDraft::nuevaOpcion();
        n.nombre = o.nombre.trimmed();
        n.precio = o.precio.trimmed();
        n.activo = o.activo;
        c.opcionesNuevas.insert(o.idOpcion, n.idOpcion);
        d.opciones.push_back(n);
    }
    return c;
}

// Starts with no name and one blank option row to type in. Until that option is named, toEntity
// leaves it out.
InlineGroupDraft grupoNuevo(const QString& idNegocio) {
    InlineGroupDraft d;
    d.id = nuevoUuid();
    d.idNegocio = idNegocio;
    d.isNew = true;
    d.dirty = true;
    d.descripcion = QStringLiteral("Selecciona las opciones que desees");
    d.opciones.push_back(InlineGroupDraft::nuevaOpcion());
    return d;
}

// Keeps a reference to the form state, which must outlive the model. The first row starts as the
// chosen variant, also when it is the only one.
ProductoPreviewModel::ProductoPreviewModel(const ProductoFormEstado& form, bool editMode)
    : _form(form), _editMode(editMode) {
    if (!_form.varianteDrafts().empty()) {
        _selectedVarianteId = _form.varianteDrafts().front().id;
    }
}

InlineGroupDraft* ProductoPreviewModel::draft(const QString& idGrupo) {
    const auto it = _drafts.find(idGrupo);
    return it == _drafts.end() ? nullptr : &it->second;
}

const InlineGroupDraft* ProductoPreviewModel::draft(const QString& idGrupo) const {
    const auto it = _drafts.find(idGrupo);
    return it == _drafts.end() ? nullptr : &it->second;
}

// The id is copied out first because `d` is moved from in the next call. An existing draft with
// the same id is replaced.
void ProductoPreviewModel::ponerDraft(InlineGroupDraft d) {
    const QString id = d.id;
    _drafts.insert_or_assign(id, std::move(d));
}

// Brings drafts in line with the assigned groups and the given catalogue without losing edits.
// Dirty drafts survive even when their group is no longer assigned; clean ones are dropped. For
// assigned groups, a dirty or new draft wins over the catalogue, a clean one is reloaded when its
// content differs, and a missing one is created if the catalogue has the group.
void ProductoPreviewModel::syncGroupDrafts(const std::vector<domain::GrupoPersonalizacion>& grupos) {
    const auto& asignados = _form.idGruposAsignados();
    const std::set<QString> asignadosSet(asignados.begin(), asignados.end());
    for (auto it = _drafts.begin(); it != _drafts.end();) {
        // erase returns the next iterator; advancing the erased one would be undefined behaviour.
        it = !asignadosSet.contains(it->first) && !it->second.dirty ? _drafts.erase(it) : std::next(it);
    }
    for (const QString& id : asignados) {
        const auto g = std::find_if(grupos.cbegin(), grupos.cend(),
                                    [&](const domain::GrupoPersonalizacion& x) { return x.id == id; });
        const auto it = _drafts.find(id);
        if (it != _drafts.end()) {
            const InlineGroupDraft& d = it->second;
            if (d.dirty || d.isNew || g == grupos.cend() || sameGroupContent(d, *g)) {
                continue;
            }
            it->second = InlineGroupDraft::fromEntity(*g);
        } else if (g != grupos.cend()) {
            _drafts.emplace(id, InlineGroupDraft::fromEntity(*g));
        }
    }
}

// Repairs choices whose row has gone from the form: the variant falls back to the first row, or to
// none without rows, while the package is just cleared. Clearing the package leaves the quantity
// as it is.
void ProductoPreviewModel::ajustarElecciones() {
    const auto& filas = _form.varianteDrafts();
    const bool nombraFila =
        _selectedVarianteId &&
        std::any_of(filas.cbegin(), filas.cend(), [&](const VarianteDraft& f) { return f.id == *_selectedVarianteId; });
    if (!nombraFila) {
        _selectedVarianteId = filas.empty() ? std::nullopt : std::optional<QString>(filas.front().id);
    }
    if (_selectedPaqueteId && paqueteElegido(buildPaquetesActivos()) == nullptr) {
        _selectedPaqueteId.reset();
    }
}

// Price of the chosen row, or of the first when none matches. No rows, or a price that can't be
// read, gives 0, so the preview can still show a total while the user types.
double ProductoPreviewModel::basePrecioActual() const {
    const auto& filas = _form.varianteDrafts();
    if (filas.empty()) {
        return 0;
    }
    const VarianteDraft* fila = &filas.front();
    for (const auto& f : filas) {
        if (_selectedVarianteId && f.id == *_selectedVarianteId) {
            fila = &f;
        }
    }
    return leerDecimal(fila->precio).value_or(0);
}

std::optional<domain::ProductoVariante> ProductoPreviewModel::selectedProductoVariante() const {
    const auto& filas = _form.varianteDrafts();
    // A single row is the product's plain price, not a variant; it takes two rows for one to be
    // reported here, even though `_selectedVarianteId` may name the only row.
    if (filas.size() < 2) {
        return std::nullopt;
    }
    const VarianteDraft* fila = &filas.front();
    for (const auto& f : filas) {
        if (_selectedVarianteId && f.id == *_selectedVarianteId) {
            fila = &f;
        }
    }
    domain::ProductoVariante v;
    v.idVariante = fila->id;
    v.idProducto = _form.idProducto.value_or(QString());
    v.nombre = fila->nombre.trimmed();
    v.precio = leerDecimal(fila->precio).value_or(0);
    v.stock = 0;
    v.activo = true;
    return v;
}

bool ProductoPreviewModel::vendePorPieza() const {
    return _form.unidadMedida == kPza && _form.tipoProducto != QStringLiteral("servicio");
}

// Turns the typed package rows into entities, or gives an empty list when the product isn't sold
// by the piece. That emptiness also makes a chosen package stop matching once the unit or type
// changes.
std::vector<domain::ProductoPaquete> ProductoPreviewModel::buildPaquetesActivos() const {
    std::vector<domain::ProductoPaquete> lista;
    if (!vendePorPieza()) {
        return lista;
    }
    for (const auto& fila : _form.paquetesDrafts()) {
        domain::ProductoPaquete p;
        p.id = fila.id;
        p.orden = fila.orden;
        bool ok = false;
        const int leida = fila.cantidad.trimmed().toInt(&ok);
        const int cantidad = ok ? leida : 1;
        p.cantidad = std::max(cantidad, 1);
        const QString nombre = fila.nombre.trimmed();
        p.nombre = nombre.isEmpty() ? QString::number(cantidad) + QStringLiteral(" piezas") : nombre;
        // An unreadable price stays unset instead of becoming 0, and per-variant prices that can't
        // be read are left out of the map.
        p.precio = leerDecimal(fila.precio);
        for (auto it = fila.preciosPorVariante.cbegin(); it != fila.preciosPorVariante.cend(); ++it) {
            if (const auto v = leerDecimal(it.value())) {
                p.preciosPorVariante.insert(it.key(), *v);
            }
        }
        lista.push_back(p);
    }
    return lista;
}

// Both conditions must hold when both are set: the variant must be the chosen one, and the option
// must be among the picks of some group. The picks are searched in full because the condition
// names an option, not its group.
bool ProductoPreviewModel::isGrupoVisibleCliente(const QString& idGrupo) const {
    if (const auto v = _form.getVarianteCondicion(idGrupo); v && v != _selectedVarianteId) {
        return false;
    }
    if (const auto o = _form.getOpcionCondicion(idGrupo)) {
        for (auto it = _seleccion.cbegin(); it != _seleccion.cend(); ++it) {
            if (it.value().contains(*o)) {
                return true;
            }
        }
        return false;
    }
    return true;
}

// Groups that are hidden, have no draft or have no named option are passed over, as the customer
// couldn't fill them.
bool ProductoPreviewModel::cumpleRequeridosCliente() const {
    for (const QString& id : _form.idGruposAsignados()) {
        const InlineGroupDraft* d = draft(id);
        if (d == nullptr || !isGrupoVisibleCliente(id) || !d->tieneOpcionesConNombre()) {
            continue;
        }
        // A linked group asks for its minimum per piece, and for at least one: minimum 0 with
        // quantity 3 needs 3 picks, minimum 2 needs 6. An unlinked group asks for its minimum
        // once, whatever the quantity.
        const int requeridos = d->vincularCantidad ? std::max(d->minSeleccion, 1) * _cantidad : d->minSeleccion;
        if (_seleccion.value(id).size() < requeridos) {
            return false;
        }
    }
    return true;
}

// The most picks a group takes, where toggle and step read 0 as no limit. A linked group always
// has a limit: maximum 0 counts as 1 per piece, and maximum 2 with quantity 3 gives 6.
int ProductoPreviewModel::tope(const QString& idGrupo) const {
    const InlineGroupDraft* d = draft(idGrupo);
    if (d == nullptr) {
        return 0;
    }
    return d->vincularCantidad ? std::max(d->maxSeleccion, 1) * _cantidad : d->maxSeleccion;
}

// With `single`, the pick replaces the list, so choosing the same option again keeps it. Otherwise
// a second tap removes the option, and a new one is ignored at the limit. Removal is tried before
// the limit check, so a full group can still be changed.
void ProductoPreviewModel::toggle(const QString& idGrupo, const QString& idOpcion, bool single) {
    QStringList& lista = _seleccion[idGrupo];
    if (single) {
        lista = QStringList{idOpcion};
        return;
    }
    if (const qsizetype i = lista.indexOf(idOpcion); i >= 0) {
        lista.removeAt(i);
        return;
    }
    const int cap = tope(idGrupo);
    if (cap != 0 && lista.size() >= cap) {
        return;
    }
    lista.append(idOpcion);
}

// Unlike toggle, this lets an option repeat; the list holds one entry per unit. Only the sign of
// `paso` matters: each call moves one unit. Taking one "a" from [a, b, a] removes the last and
// leaves [a, b].
void ProductoPreviewModel::step(const QString& idGrupo, const QString& idOpcion, int paso) {
    QStringList& lista = _seleccion[idGrupo];
    if (paso <= 0) {
        if (const qsizetype i = lista.lastIndexOf(idOpcion); i >= 0) {
            lista.removeAt(i);
        }
        return;
    }
    const int cap = tope(idGrupo);
    if (cap != 0 && lista.size() >= cap) {
        return;
    }
    lista.append(idOpcion);
}

void ProductoPreviewModel::setCantidad(int n) {
    if (n < 1) {
        return;
    }
    _cantidad = n;
    if (const auto* p = paqueteElegido(buildPaquetesActivos()); p != nullptr && n < p->cantidad) {
        _selectedPaqueteId.reset();
    }
    // Runs after `_cantidad` has changed, so the picks are cut to what the new quantity allows.
    ajustarCantidadesParaCantidad(n);
}

// Choosing the selected package again deselects it and leaves the quantity alone. Choosing another
// sets the quantity to the package's size, so linked groups' picks are trimmed to it as well.
void ProductoPreviewModel::seleccionarPaquete(const domain::ProductoPaquete& paquete) {
    if (_selectedPaqueteId == paquete.id) {
        _selectedPaqueteId.reset();
        return;
    }
    _selectedPaqueteId = paquete.id;
    _cantidad = paquete.cantidad;
    ajustarCantidadesParaCantidad(paquete.cantidad);
}

// Cuts linked groups down to maximum times `n`, dropping the latest picks: with maximum 2, going
// from 3 pieces to 2 keeps the first 4 of 6. Nothing is added when the quantity grows, and
// unlinked groups aren't touched.
void ProductoPreviewModel::ajustarCantidadesParaCantidad(int n) {
    for (const QString& id : _form.idGruposAsignados()) {
        const InlineGroupDraft* d = draft(id);
        const auto it = _seleccion.find(id);
        if (d == nullptr || !d->vincularCantidad || it == _seleccion.end()) {
            continue;
        }
        const int permitidos = std::max(d->maxSeleccion, 1) * n;
        if (it->size() > permitidos) {
            it->resize(permitidos);
        }
    }
}

// The result points into `activos`, so it is valid only while that list lives and isn't changed.
const domain::ProductoPaquete*
ProductoPreviewModel::paqueteElegido(const std::vector<domain::ProductoPaquete>& activos) const {
    if (!_selectedPaqueteId) {
        return nullptr;
    }
    const auto it = std::find_if(activos.cbegin(), activos.cend(),
                                 [&](const domain::ProductoPaquete& p) { return p.id == *_selectedPaqueteId; });
    return it == activos.cend() ? nullptr : &*it;
}

TotalesPreview ProductoPreviewModel::calcularTotales(const std::vector<domain::ProductoPaquete>& activos) const {
    TotalesPreview t;
    t.base = basePrecioActual();
    t.variante = selectedProductoVariante();
    if (const auto* p = paqueteElegido(activos)) {
        t.paquete = *p;
    }
    // Extras are summed as whole centavos, so adding many of them brings no floating-point drift.
    // Repeated picks add their price each time; hidden groups add nothing, though their picks stay
    // stored.
    std::int64_t extras = 0;
    bool vinculado = false;
    for (const QString& id : _form.idGruposAsignados()) {
        const InlineGroupDraft* d = draft(id);
        if (d == nullptr || !isGrupoVisibleCliente(id)) {
            continue;
        }
        vinculado = vinculado || d->vincularCantidad;
        for (const QString& elegido : _seleccion.value(id)) {
            const auto o = std::find_if(d->opciones.cbegin(), d->opciones.cend(),
                                        [&](const InlineOptionDraft& x) { return x.idOpcion == elegido; });
            if (o != d->opciones.cend()) {
                extras += core::aCentavos(leerPrecioOpcion(o->precio));
            }
        }
    }
    const int q = _cantidad;
    // These point at the copies inside `t`, not into `activos`.
    const domain::ProductoPaquete* paquete = t.paquete ? &*t.paquete : nullptr;
    const domain::ProductoVariante* variante = t.variante ? &*t.variante : nullptr;
    t.total = core::alCentavo(
        domain::importeLineaPorPieza(t.base, core::desdeCentavos(extras), q, paquete, variante, vinculado));
    if (q > 0) {
        // When a linked group is visible or the package's size is reached, the unit price is the
        // line total shared out: 90 for 6 pieces shows 15. Otherwise it is base plus extras, so a
        // package of 6 has no effect on it at 4 pieces.
        const bool porLinea = vinculado || (paquete != nullptr && q >= paquete->cantidad);
        t.unitario = porLinea ? t.total / q : t.base + core::desdeCentavos(extras);
    }
    return t;
}

} // namespace korvel::ui
