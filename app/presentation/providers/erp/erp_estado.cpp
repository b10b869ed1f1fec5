/*
 * Holds the ledger's lists, selected group and period, and derives from them the figures its
 * readers ask for. Setters change the data and raise a version; the first read after that recounts
 * everything in one pass and keeps the result until the next change. A new entry at the front is
 * the exception: it is added to the kept figures when they are current. The breakdown by payment
 * method follows a version of its own that moves only with the entries, so changing period or
 * group keeps it. Each entry's instant is kept in a vector parallel to the list, and both must
 * change together.
 */
#include "app/presentation/providers/erp/erp_estado.h"

#include "app/core/utils/clock.h"
#include "app/core/utils/montos.h"
#include "app/domain/services/erp/libro_erp.h"

#include <QHash>

#include <algorithm>

namespace korvel::ui {

using domain::ErpCategoria;
using domain::ErpTransaccion;
using domain::GrupoNegocio;

// One complete set of derived figures, valid only while its version equals the state's. Income,
// expenses and totals follow the active period and group; the main categories depend on the
// category list alone.
struct ErpEstado::Cifras {
    std::uint64_t version = 0;
    std::vector<ErpTransaccion> filtradas;
    std::vector<ErpTransaccion> ingresos;
    std::vector<ErpTransaccion> gastos;
    double totalIngresos = 0.0;
    double totalGastos = 0.0;
    double balanceNeto = 0.0;
    std::vector<std::pair<QString, double>> gastosPorCategoria;
    std::vector<std::pair<QString, double>> ingresosPorCategoria;
    std::vector<ErpCategoria> principalesIngresos;
    std::vector<ErpCategoria> principalesGastos;
    // Worked out on their first read.
    mutable std::optional<std::vector<domain::erp::SalidaPorConcepto>> salidas;
};

namespace {

// Key under which entries without a category are summed.
const QString kSinCategoria = QStringLiteral("sin_categoria");

// Milliseconds since the epoch for each entry, at the same index, so range checks compare integers
// instead of dates. The pointer is never null, even for an empty list.
std::shared_ptr<const std::vector<qint64>> instantesDe(const std::vector<ErpTransaccion>& transacciones) {
    auto instantes = std::make_shared<std::vector<qint64>>();
    instantes->reserve(transacciones.size());
    for (const auto& t : transacciones) {
        instantes->push_back(t.fecha.toMSecsSinceEpoch());
    }
    return instantes;
}

// Sums per key in the order keys first occur.
class SumasPorClave {
public:
    void sumar(const QString& clave, std::int64_t centavos) {
        const auto it = _indice.constFind(clave);
        if (it == _indice.constEnd()) {
            // The size before the append is the index the new sum will have, so the insert comes
            // first.
            _indice.insert(clave, _sumas.size());
            _sumas.emplace_back(clave, centavos);
        } else {
            _sumas[*it].second += centavos;
        }
    }
    std::vector<std::pair<QString, double>> enPesos() const {
        std::vector<std::pair<QString, double>> salida;
        salida.reserve(_sumas.size());
        for (const auto& [clave, centavos] : _sumas) {
            salida.emplace_back(clave, core::desdeCentavos(centavos));
        }
        return salida;
    }

private:
    QHash<QString, size_t> _indice;
    std::vector<std::pair<QString, std::int64_t>> _sumas;
};

} // namespace

ErpEstado::ErpEstado() : ErpEstado(core::Clock::now()) {}

// Starts with an empty instants vector rather than a null pointer, as the first insertion
// dereferences it.
ErpEstado::ErpEstado(QDateTime fechaReferencia) : _instantes(instantesDe({})) {
    _periodo.fechaReferencia = std::move(fechaReferencia);
}

// Must follow every change to something the figures read: categories, period, selected group or
// entries. Dropping the kept figures can free them, so references obtained from the readers must
// not be used past this point.
void ErpEstado::cambio() {
    ++_version;
    _cifras.reset();
}

// For changes that may touch any entry: instants are rebuilt, the raised list version makes the
// payment breakdowns stale, and the figures are dropped.
void ErpEstado::cambioDeLista() {
    _instantes = instantesDe(_transacciones);
    ++_versionLista;
    cambio();
}

// The figures read neither the status nor the business id, so these two setters keep them.
void ErpEstado::setStatus(ErpStatus status) {
    _status = status;
}

void ErpEstado::setIdNegocio(const QString& idNegocio) {
    _idNegocio = idNegocio;
}

// Replaces the three lists together and recounts once. The selected group and the period stay as
// they were.
void ErpEstado::setDatos(std::vector<GrupoNegocio> grupos, std::vector<ErpCategoria> categorias,
                         std::vector<ErpTransaccion> transacciones) {
    _grupos = std::move(grupos);
    _categorias = std::move(categorias);
    _transacciones = std::move(transacciones);
    cambioDeLista();
}

void ErpEstado::setGrupos(std::vector<GrupoNegocio> grupos) {
    // The figures depend on the selected id, not on the groups' rows: they are kept (balances are read live).
    _grupos = std::move(grupos);
}

// An entry with a known id is replaced where it stands, which needs a full recount because the old
// amount has to leave the sums. An unknown id goes to the front as a new entry.
void ErpEstado::ponerTransaccion(const ErpTransaccion& transaccion) {
    for (auto& t : _transacciones) {
        if (t.idTransaccion == transaccion.idTransaccion) {
            t = transaccion;
            return cambioDeLista();
        }
    }
    insertarTransaccionAlFrente(transaccion);
}

void ErpEstado::insertarTransaccionAlFrente(const ErpTransaccion& transaccion) {
    _transacciones.insert(_transacciones.begin(), transaccion);
    // Only the new entry's instant is worked out; the others are kept.
    auto instantes = std::make_shared<std::vector<qint64>>();
    // A fresh vector is built instead of growing the old one, so whoever shares the old one keeps
    // it unchanged. It must be in place before sumarAlFrente, which reads the new entry's instant
    // at index 0.
    instantes->reserve(_instantes->size() + 1);
    instantes->push_back(transaccion.fecha.toMSecsSinceEpoch());
    instantes->insert(instantes->end(), _instantes->begin(), _instantes->end());
    _instantes = std::move(instantes);
    // The kept breakdowns take the new entry's share; the rest of the list is as it was.
    const bool desgloseAlDia = _desgloseVersion == _versionLista;
    // Whether the breakdowns were current had to be noted before this raise. Stale ones are left
    // alone: their version still differs, so the next read clears them.
    ++_versionLista;
    if (desgloseAlDia) {
        for (auto& [idGrupo, d] : _desglose) {
            domain::erp::sumarAlDesglose(d.centavos, transaccion, idGrupo);
            d.pesos = domain::erp::desgloseEnPesos(d.centavos);
        }
        _desgloseVersion = _versionLista;
    }
    // When the kept figures cannot be extended they are dropped, and the next read recounts.
    if (!sumarAlFrente(transaccion)) {
        cambio();
    }
}

namespace {

// The sum under `clave` moved to the front, as the key of a new first entry.
void sumarAlFrenteDe(std::vector<std::pair<QString, double>>& sumas, const QString& clave, std::int64_t centavos) {
    // A recount would meet the new entry's key first, so the key has to lead here too. With a = 50
    // and b = 20, a new 5 under b gives 2000 + 500 = 2500 centavos, and the order becomes b = 25,
    // a = 50.
    auto it = std::find_if(sumas.begin(), sumas.end(), [&](const auto& par) { return par.first == clave; });
    if (it == sumas.end()) {
        sumas.emplace(sumas.begin(), clave, core::desdeCentavos(centavos));
        return;
    }
    it->second = core::desdeCentavos(core::aCentavos(it->second) + centavos);
    // Moves that one element to the front and shifts those before it by one place, keeping their
    // order.
    std::rotate(sumas.begin(), it, it + 1);
}

} // namespace

// Adds a new first entry to the kept figures, with the same result as a recount in cifras().
// Returns false, having changed nothing, when there are no figures, they are stale, or someone
// else holds them and would see them change.
bool ErpEstado::sumarAlFrente(const ErpTransaccion& t) {
    if (!_cifras || _cifras->version != _version || _cifras.use_count() != 1) {
        return false;
    }
    // State and figures move to the new version together, so the next read accepts the figures
    // without a recount.
    ++_version;
    Cifras& c = *_cifras;
    c.version = _version;
    const auto [inicio, fin] = rango();
    const qint64 instante = (*_instantes)[0];
    // Outside the period or the group, the entry changes no figure, and the figures are still
    // current: hence true, not false.
    if ((!_periodo.filtroTodos && (instante < inicio.toMSecsSinceEpoch() || instante > fin.toMSecsSinceEpoch())) ||
        !pasaGrupo(t)) {
        return true;
    }
    // Must choose the same key as clavePrincipal in cifras(): the parent of a subcategory,
    // otherwise the id itself, even when no category has it.
    QString clave = kSinCategoria;
    if (t.idCategoriaErp) {
        clave = *t.idCategoriaErp;
        const auto cat = std::find_if(_categorias.begin(), _categorias.end(),
                                      [&](const ErpCategoria& x) { return x.idCategoriaErp == clave; });
        if (cat != _categorias.end() && cat->esSubcategoria()) {
            clave = *cat->idCategoriaPadre;
        }
    }
    c.filtradas.insert(c.filtradas.begin(), t);
    // Income counts in full, while an expense counts what centavosContados gives for the selected
    // group. An entry that is neither stays in the filtered list only.
    if (t.esIngreso()) {
        c.ingresos.insert(c.ingresos.begin(), t);
        const std::int64_t monto = core::aCentavos(t.monto);
        c.totalIngresos = core::desdeCentavos(core::aCentavos(c.totalIngresos) + monto);
        sumarAlFrenteDe(c.ingresosPorCategoria, clave, monto);
    } else if (t.esGasto()) {
        c.gastos.insert(c.gastos.begin(), t);
        const std::int64_t monto = domain::erp::centavosContados(t, _idGrupo);
        c.totalGastos = core::desdeCentavos(core::aCentavos(c.totalGastos) + monto);
        sumarAlFrenteDe(c.gastosPorCategoria, clave, monto);
        // The grouping by concept was made from the expenses before this one; it is made again on
        // its next read.
        c.salidas.reset();
    }
    c.balanceNeto = core::desdeCentavos(core::aCentavos(c.totalIngresos) - core::aCentavos(c.totalGastos));
    return true;
}

void ErpEstado::ponerCategoria(const ErpCategoria& categoria) {
    auto it = std::find_if(_categorias.begin(), _categorias.end(),
                           [&](const ErpCategoria& c) { return c.idCategoriaErp == categoria.idCategoriaErp; });
    if (it != _categorias.end()) {
        *it = categoria;
    } else {
        _categorias.push_back(categoria);
    }
    // The stable sort keeps categories of equal order in their present sequence. The recount is
    // needed because the parent links and the main category lists are part of the figures.
    std::stable_sort(_categorias.begin(), _categorias.end(),
                     [](const ErpCategoria& a, const ErpCategoria& b) { return a.orden < b.orden; });
    cambio();
}

void ErpEstado::quitarCategoria(const QString& idCategoria) {
    // The backend removes a category's subcategories with it; the list follows.
    const QSet<QString> quitadas = domain::categoriaConSubcategorias(_categorias, idCategoria);
    // Entries are not touched. One that names a removed subcategory no longer counts for the
    // parent but under its own id, as cifras() finds no category for it.
    std::erase_if(_categorias, [&](const ErpCategoria& c) { return quitadas.contains(c.idCategoriaErp); });
    cambio();
}

void ErpEstado::ponerGrupo(const GrupoNegocio& grupo) {
    auto it =
        std::find_if(_grupos.begin(), _grupos.end(), [&](const GrupoNegocio& g) { return g.idGrupo == grupo.idGrupo; });
    if (it != _grupos.end()) {
        *it = grupo;
    } else {
        _grupos.push_back(grupo);
    }
    std::stable_sort(_grupos.begin(), _grupos.end(),
                     [](const GrupoNegocio& a, const GrupoNegocio& b) { return a.orden < b.orden; });
    cambio();
}

// Removing the selected group returns the view to all groups. Categories of the removed group lose
// their link and so become visible in every group; entries keep their group id.
void ErpEstado::quitarGrupo(const QString& idGrupo) {
    std::erase_if(_grupos, [&](const GrupoNegocio& g) { return g.idGrupo == idGrupo; });
    if (_idGrupo == idGrupo) {
        _idGrupo.reset();
    }
    for (auto& c : _categorias) {
        if (c.idGrupo == idGrupo) {
            c.idGrupo.reset();
        }
    }
    cambio();
}

// Also ends the "everything" mode. That mode leaves the reference date alone, so the period shown
// is again the one around it.
void ErpEstado::setFiltroPeriodo(ErpPeriodoFiltro filtro) {
    _periodo.filtro = filtro;
    _periodo.filtroTodos = false;
    cambio();
}

void ErpEstado::setFechaReferencia(const QDateTime& fecha) {
    _periodo.setFechaReferencia(fecha, core::Clock::now());
    cambio();
}

void ErpEstado::setPeriodoPersonalizado(const QDateTime& inicio, const QDateTime& fin) {
    _periodo.setPeriodoPersonalizado(inicio, fin, core::Clock::now());
    cambio();
}

void ErpEstado::setFiltroTodos() {
    _periodo.filtroTodos = true;
    cambio();
}

// Returns false when the period cannot move forward; the figures are then kept.
bool ErpEstado::avanzarPeriodo() {
    if (!_periodo.avanzar(core::Clock::now())) {
        return false;
    }
    cambio();
    return true;
}

void ErpEstado::retrocederPeriodo() {
    _periodo.retroceder();
    cambio();
}

bool ErpEstado::puedeAvanzarPeriodo() const {
    return _periodo.puedeAvanzar(core::Clock::now());
}

QString ErpEstado::etiquetaRangoActivo() const {
    return _periodo.etiqueta(core::Clock::now());
}

// Selecting the group already selected reports false and keeps the figures. No id means all
// groups.
bool ErpEstado::seleccionarGrupo(const std::optional<QString>& idGrupo) {
    if (idGrupo == _idGrupo) {
        return false;
    }
    _idGrupo = idGrupo;
    cambio();
    return true;
}

std::pair<QDateTime, QDateTime> ErpEstado::rango() const {
    return _periodo.rango();
}

// Besides its own group, a prorated entry passes for each group in its distribution: one stored
// under A and shared between A and B shows under both. The charts in calcularCifrasGraficos look
// only at the entry's own group.
bool ErpEstado::pasaGrupo(const ErpTransaccion& t) const {
    if (!_idGrupo) {
        return true;
    }
    if (t.idGrupo == _idGrupo) {
        return true;
    }
    if (t.tipoAsignacion != u"prorrateo") {
        return false;
    }
    return std::any_of(t.distribucionProrrateo.begin(), t.distribucionProrrateo.end(),
                       [&](const auto& parte) { return parte.idGrupo == *_idGrupo; });
}

// Gives the kept figures or recounts them. The reference holds until the next change to the state.
const ErpEstado::Cifras& ErpEstado::cifras() const {
    if (_cifras && _cifras->version == _version) {
        return *_cifras;
    }
    auto c = std::make_shared<Cifras>();
    c->version = _version;
    // A subcategory's amounts count for its main category.
    QHash<QString, QString> principalDe;
    principalDe.reserve(static_cast<qsizetype>(_categorias.size()));
    for (const auto& cat : _categorias) {
        // If an id occurs twice the first category wins, as in resolverCategoriaPrincipalId. Only
        // one level is climbed: the parent's own parent is not looked up.
        if (!principalDe.contains(cat.idCategoriaErp)) {
            principalDe.insert(cat.idCategoriaErp, cat.esSubcategoria() ? *cat.idCategoriaPadre : cat.idCategoriaErp);
        }
        if (!cat.esSubcategoria()) {
            if (cat.esIngreso()) {
                c->principalesIngresos.push_back(cat);
            } else if (cat.tipo == u"gasto") {
                c->principalesGastos.push_back(cat);
            }
        }
    }
    const auto clavePrincipal = [&](const std::optional<QString>& idCategoria) {
        if (!idCategoria) {
            return kSinCategoria;
        }
        return principalDe.value(*idCategoria, *idCategoria);
    };
    const auto [inicio, fin] = rango();
    const qint64 desde = inicio.toMSecsSinceEpoch();
    const qint64 hasta = fin.toMSecsSinceEpoch();
    // Index i here is entry i of the list; this is why entries change only through cambioDeLista
    // or the insertion at the front.
    const auto& instantes = *_instantes;
    std::int64_t ingresos = 0;
    std::int64_t gastos = 0;
    SumasPorClave porCategoriaGastos;
    SumasPorClave porCategoriaIngresos;
    for (size_t i = 0; i < _transacciones.size(); ++i) {
        const ErpTransaccion& t = _transacciones[i];
        // Both ends of the range count.
        if (!_periodo.filtroTodos && (instantes[i] < desde || instantes[i] > hasta)) {
            continue;
        }
        if (!pasaGrupo(t)) {
            continue;
        }
        c->filtradas.push_back(t);
        if (t.esIngreso()) {
            c->ingresos.push_back(t);
            const std::int64_t monto = core::aCentavos(t.monto);
            ingresos += monto;
            porCategoriaIngresos.sumar(clavePrincipal(t.idCategoriaErp), monto);
        } else if (t.esGasto()) {
            c->gastos.push_back(t);
            const std::int64_t monto = domain::erp::centavosContados(t, _idGrupo);
            gastos += monto;
            porCategoriaGastos.sumar(clavePrincipal(t.idCategoriaErp), monto);
        }
    }
    c->totalIngresos = core::desdeCentavos(ingresos);
    c->totalGastos = core::desdeCentavos(gastos);
    // Subtracted in centavos, so no rounding error of the two peso totals enters the balance.
    c->balanceNeto = core::desdeCentavos(ingresos - gastos);
    c->gastosPorCategoria = porCategoriaGastos.enPesos();
    c->ingresosPorCategoria = porCategoriaIngresos.enPesos();
    // The local pointer goes away on return, which leaves a single owner; sumarAlFrente requires
    // that to extend the figures in place.
    _cifras = c;
    return *_cifras;
}

// This and the readers below return parts of the kept figures, so read them again after a change
// instead of storing the reference.
const std::vector<ErpTransaccion>& ErpEstado::transaccionesFiltradas() const {
    return cifras().filtradas;
}

const std::vector<ErpTransaccion>& ErpEstado::transaccionesIngresos() const {
    return cifras().ingresos;
}

const std::vector<ErpTransaccion>& ErpEstado::transaccionesGastos() const {
    return cifras().gastos;
}

double ErpEstado::totalIngresosPeriodo() const {
    return cifras().totalIngresos;
}

double ErpEstado::totalGastosPeriodo() const {
    return cifras().totalGastos;
}

double ErpEstado::balanceNetoPeriodo() const {
    return cifras().balanceNeto;
}

const std::vector<std::pair<QString, double>>& ErpEstado::montosPorCategoriaGastos() const {
    return cifras().gastosPorCategoria;
}

const std::vector<std::pair<QString, double>>& ErpEstado::montosPorCategoriaIngresos() const {
    return cifras().ingresosPorCategoria;
}

// All main categories of this kind, whatever group or period is active;
// categoriasParaContextoActivo is the one that narrows by group.
const std::vector<ErpCategoria>& ErpEstado::categoriasPrincipalesIngresos() const {
    return cifras().principalesIngresos;
}

const std::vector<ErpCategoria>& ErpEstado::categoriasPrincipalesGastos() const {
    return cifras().principalesGastos;
}

const std::vector<domain::erp::SalidaPorConcepto>& ErpEstado::salidasCajaAgrupadasPorConcepto() const {
    const Cifras& c = cifras();
    // Writes through a const reference, which works because the field is mutable. The grouping
    // lives and dies with the figures it came from.
    if (!c.salidas) {
        c.salidas = domain::erp::salidasCajaPorConcepto(c.gastos, _idGrupo);
    }
    return *c.salidas;
}

// Depends on the entries only: a change of period or group keeps it.
const std::vector<std::pair<QString, double>>&
ErpEstado::desglosePorMetodoPago(const std::optional<QString>& idGrupo) const {
    // Groups are counted on demand, one pass each over the whole list and not just the active
    // period. A new list version discards them all at once.
    if (_desgloseVersion != _versionLista) {
        _desglose.clear();
        _desgloseVersion = _versionLista;
    }
    auto it = _desglose.find(idGrupo);
    if (it == _desglose.end()) {
        Desglose d;
        for (const auto& t : _transacciones) {
            domain::erp::sumarAlDesglose(d.centavos, t, idGrupo);
        }
        d.pesos = domain::erp::desgloseEnPesos(d.centavos);
        it = _desglose.emplace(idGrupo, std::move(d)).first;
    }
    return it->second.pesos;
}

// Answers from the current categories without the figures: no id gives the "sin_categoria" key, a
// subcategory its parent, and an unknown id itself.
QString ErpEstado::resolverCategoriaPrincipalId(const std::optional<QString>& idCategoria) const {
    if (!idCategoria) {
        return kSinCategoria;
    }
    for (const auto& c : _categorias) {
        if (c.idCategoriaErp == *idCategoria) {
            return c.esSubcategoria() ? *c.idCategoriaPadre : *idCategoria;
        }
    }
    return *idCategoria;
}

std::vector<ErpCategoria> ErpEstado::subcategoriasDe(const QString& idCategoria) const {
    std::vector<ErpCategoria> subcategorias;
    for (const auto& c : _categorias) {
        if (c.idCategoriaPadre == idCategoria) {
            subcategorias.push_back(c);
        }
    }
    return subcategorias;
}

// With a group selected, categories tied to no group stay visible next to the group's own.
std::vector<ErpCategoria> ErpEstado::categoriasParaContextoActivo() const {
    if (!_idGrupo) {
        return _categorias;
    }
    std::vector<ErpCategoria> visibles;
    for (const auto& c : _categorias) {
        if (!c.idGrupo || c.idGrupo == _idGrupo) {
            visibles.push_back(c);
        }
    }
    return visibles;
}

// Also empty when the selected id has no row in the group list, which can happen after setGrupos
// brings a list without it.
std::optional<GrupoNegocio> ErpEstado::selectedGrupo() const {
    if (!_idGrupo) {
        return std::nullopt;
    }
    for (const auto& g : _grupos) {
        if (g.idGrupo == *_idGrupo) {
            return g;
        }
    }
    return std::nullopt;
}

QString ErpEstado::nombreGrupoActivo() const {
    const auto grupo = selectedGrupo();
    return grupo ? grupo->nombre : QStringLiteral("Total");
}

// A selected group that has no row gives 0, not the sum of all. Without a selection, balances are
// added in centavos: 0.10 and 0.20 become 10 + 20 = 30, exactly 0.30.
double ErpEstado::balanceActivo() const {
    if (_idGrupo) {
        const auto grupo = selectedGrupo();
        return grupo ? grupo->balance : 0.0;
    }
    std::int64_t suma = 0;
    for (const auto& g : _grupos) {
        suma += core::aCentavos(g.balance);
    }
    return core::desdeCentavos(suma);
}

std::optional<QString> ErpEstado::resolveDefaultGrupoId(const std::optional<QString>& idGrupoPredeterminado) const {
    // With no groups loaded there is nothing to check the given id against, so it is returned as
    // it came, possibly empty.
    if (_grupos.empty()) {
        return idGrupoPredeterminado;
    }
    return domain::erp::grupoPredeterminado(_grupos, idGrupoPredeterminado);
}

} // namespace korvel::ui
