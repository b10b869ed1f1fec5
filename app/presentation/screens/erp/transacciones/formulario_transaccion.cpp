/*
 * Holds the state of one income or expense entry while it is being filled in, apart from any
 * widget. The constructor takes it from the opening request or an existing transaction, but knows
 * categories only by id; preparar later resolves those ids against the loaded list. The choosing
 * methods then keep account, category, supplier and date consistent with each other. construir
 * does not validate, so motivoParaNoGuardar has to be asked before its result is stored.
 */
#include "app/presentation/screens/erp/transacciones/formulario_transaccion.h"

#include "app/core/utils/formatters.h"

#include <cmath>

namespace korvel::ui::erp {

namespace {

// The pointer refers into the given vector, so callers copy the record instead of keeping it. An
// id not in the list gives nullptr.
const domain::ErpCategoria* buscar(const std::vector<domain::ErpCategoria>& categorias, const QString& id) {
    for (const domain::ErpCategoria& c : categorias) {
        if (c.idCategoriaErp == id) {
            return &c;
        }
    }
    return nullptr;
}

// An empty string counts as absent, just like nullopt.
bool presente(const std::optional<QString>& texto) {
    return texto && !texto->isEmpty();
}

} // namespace

FormularioTransaccion::FormularioTransaccion(const AperturaTransaccion& apertura, const QDateTime& ahora,
                                             const QString& idNuevo)
    : _idTransaccion(idNuevo), _tipo(apertura.tipo.isEmpty() ? QStringLiteral("gasto") : apertura.tipo),
      _idGrupo(apertura.idGrupo), _idCategoriaBuscada(apertura.idCategoria), _fecha(ahora) {
    if (!apertura.existente) {
        return;
    }
    const domain::ErpTransaccion& t = *apertura.existente;
    _editando = true;
    _idTransaccion = t.idTransaccion;
    _tipo = t.tipo;
    // The amount lives only as text, so a stored number goes through the field format that
    // montoActual parses back.
    setMonto(t.monto);
    _comentario = t.descripcion.value_or(QString());
    _fecha = t.fecha;
    _idGrupo = t.idGrupo;
    _tipoAsignacion = t.tipoAsignacion;
    _reparto = t.distribucionProrrateo;
    _etiquetas = t.etiquetas;
    _comprobantes = t.comprobantes;
    _idProveedor = t.idProveedor;
    _metodoPago = t.metodoPago;
    _conceptoAgrupacion = t.conceptoAgrupacion;
    // A transaction without a category keeps the id that came with the opening request.
    if (presente(t.idCategoriaErp)) {
        _idCategoriaBuscada = t.idCategoriaErp;
    }
    _idSubcategoriaBuscada = t.idSubcategoriaErp;
}

void FormularioTransaccion::preparar(const std::vector<domain::ErpCategoria>& categorias,
                                     const std::optional<QString>& grupoPorDefecto) {
    // Only the first call counts, so a later one cannot overwrite what the user has chosen since.
    // That call must therefore already bring the loaded categories.
    if (_preparado) {
        return;
    }
    _preparado = true;
    if (presente(_idCategoriaBuscada)) {
        if (const domain::ErpCategoria* hallada = buscar(categorias, *_idCategoriaBuscada)) {
            // The id looked for may itself be a subcategory, in which case its parent becomes the
            // category. If the parent is not in the list, the subcategory fills both places, so
            // the entry still has a category and can be saved.
            if (hallada->esSubcategoria()) {
                const domain::ErpCategoria* padre = buscar(categorias, *hallada->idCategoriaPadre);
                _categoria = padre != nullptr ? *padre : *hallada;
                _subcategoria = *hallada;
            } else {
                _categoria = *hallada;
            }
            if (hallada->idProveedor) {
                _idProveedor = hallada->idProveedor;
            }
        }
    }
    // Skipped when the first lookup already gave a subcategory, which then wins over the stored
    // one.
    if (presente(_idSubcategoriaBuscada) && !_subcategoria) {
        if (const domain::ErpCategoria* hallada = buscar(categorias, *_idSubcategoriaBuscada)) {
            _subcategoria = *hallada;
            if (hallada->idProveedor) {
                _idProveedor = hallada->idProveedor;
            }
        }
    }
    // An edited entry without a group stays that way, since the head office and splits have none.
    if (!_editando && !presente(_idGrupo)) {
        _idGrupo = grupoPorDefecto;
    }
}

QString FormularioTransaccion::titulo() const {
    if (_editando) {
        return QStringLiteral("Modificar transacción");
    }
    return esGasto() ? QStringLiteral("Registrar Gasto") : QStringLiteral("Registrar Ingreso");
}

void FormularioTransaccion::setMonto(double monto) {
    _montoTexto = core::formatMontoCampo(monto);
}

// Parsing follows the C locale: "12.50" gives 12.5, while "12,50" fails and gives 0. Infinity and
// NaN also become 0, which motivoParaNoGuardar rejects.
double FormularioTransaccion::montoActual() const {
    bool ok = false;
    const double monto = _montoTexto.trimmed().toDouble(&ok);
    return ok && std::isfinite(monto) ? monto : 0.0;
}

void FormularioTransaccion::elegirMatriz() {
    _tipoAsignacion = QStringLiteral("matriz");
    _idGrupo.reset();
}

void FormularioTransaccion::elegirGrupo(const QString& idGrupo) {
    _tipoAsignacion = QStringLiteral("especifico");
    _idGrupo = idGrupo;
}

void FormularioTransaccion::aplicarReparto(std::vector<domain::ProrrateoItem> lineas) {
    _tipoAsignacion = QStringLiteral("prorrateo");
    _reparto = std::move(lineas);
    _idGrupo.reset();
}

QString FormularioTransaccion::nombreCuenta(const std::vector<domain::GrupoNegocio>& grupos) const {
    if (_tipoAsignacion == u"matriz") {
        return QStringLiteral("Matriz (Corporativo)");
    }
    if (_tipoAsignacion == u"prorrateo") {
        return QStringLiteral("Reparto (%1 grupos)").arg(_reparto.size());
    }
    if (presente(_idGrupo)) {
        for (const domain::GrupoNegocio& g : grupos) {
            if (g.idGrupo == *_idGrupo) {
                return g.nombre;
            }
        }
    }
    return QStringLiteral("General / Predeterminada");
}

void FormularioTransaccion::elegirCategoria(const domain::ErpCategoria& categoria) {
    _categoria = categoria;
    // The old subcategory belonged to the previous category.
    _subcategoria.reset();
    if (categoria.idProveedor) {
        _idProveedor = categoria.idProveedor;
    }
}

void FormularioTransaccion::elegirGeneral() {
    _subcategoria.reset();
    // Assigned even when the category has no supplier, so one brought in by the dropped
    // subcategory does not linger.
    _idProveedor = _categoria ? _categoria->idProveedor : std::nullopt;
}

void FormularioTransaccion::elegirSubcategoria(const domain::ErpCategoria& subcategoria) {
    _subcategoria = subcategoria;
    if (subcategoria.idProveedor) {
        _idProveedor = subcategoria.idProveedor;
    }
}

void FormularioTransaccion::elegirFechaRapida(int diasAtras, const QDate& hoy) {
    elegirFecha(hoy.addDays(-diasAtras));
}

void FormularioTransaccion::elegirFecha(const QDate& dia) {
    // A chosen day starts at local midnight; only an untouched date keeps the time it was opened
    // or stored with.
    _fecha = QDateTime(dia, QTime(0, 0));
}

// Returns the first reason that applies, so an entry lacking both amount and category reports the
// amount. nullopt means it can be saved.
std::optional<QString> FormularioTransaccion::motivoParaNoGuardar() const {
    if (!(montoActual() > 0)) {
        return QStringLiteral("Ingresa un monto válido mayor a $0.");
    }
    if (!_categoria) {
        return QStringLiteral("Selecciona una categoría para el movimiento.");
    }
    if (esGasto() && _tipoAsignacion == u"prorrateo" && _reparto.empty()) {
        return QStringLiteral("Configura la distribución del reparto compartido.");
    }
    return std::nullopt;
}

domain::ErpTransaccion FormularioTransaccion::construir(const QString& idNegocio,
                                                        const std::optional<QString>& idUsuario) const {
    domain::ErpTransaccion t;
    t.idTransaccion = _idTransaccion;
    t.idNegocio = idNegocio;
    // A group id left over under another kind of assignment is not written.
    if (_tipoAsignacion == u"especifico") {
        t.idGrupo = _idGrupo;
    }
    if (_categoria) {
        t.idCategoriaErp = _categoria->idCategoriaErp;
    }
    if (_subcategoria) {
        t.idSubcategoriaErp = _subcategoria->idCategoriaErp;
    }
    // The most specific supplier wins: subcategory, then category, then the one held by the form.
    // An income gets none, even if its category has one.
    if (esGasto()) {
        if (_subcategoria && _subcategoria->idProveedor) {
            t.idProveedor = _subcategoria->idProveedor;
        } else if (_categoria && _categoria->idProveedor) {
            t.idProveedor = _categoria->idProveedor;
        } else {
            t.idProveedor = _idProveedor;
        }
    }
    t.idUsuario = idUsuario;
    t.tipo = _tipo;
    t.monto = montoActual();
    t.fecha = _fecha;
    const QString comentario = _comentario.trimmed();
    // A comment of only spaces leaves the description unset.
    if (!comentario.isEmpty()) {
        t.descripcion = comentario;
    }
    t.conceptoAgrupacion = _conceptoAgrupacion;
    t.metodoPago = _metodoPago;
    t.tipoAsignacion = _tipoAsignacion;
    // Split lines stay in the form after switching to a group or the head office, so they are
    // written only for a split.
    if (_tipoAsignacion == u"prorrateo") {
        t.distribucionProrrateo = _reparto;
    }
    t.comprobantes = _comprobantes;
    t.etiquetas = _etiquetas;
    return t;
}

QString FormularioTransaccion::textoExito(double monto) const {
    if (_editando) {
        return QStringLiteral("Transacción modificada correctamente.");
    }
    return QStringLiteral("%1 registrado correctamente por %2 MXN.")
        .arg(esGasto() ? QStringLiteral("Gasto") : QStringLiteral("Ingreso"), core::formatMoney(monto));
}

} // namespace korvel::ui::erp
