/*
 * Holds the product form while it is edited, mostly as text, and converts it to and from
 * domain::Producto. initNuevo or loadProducto fills the price rows, packages and assigned groups,
 * the setters change them, and construirProducto assembles the product to save. The loaded product
 * in _cargado and the stock texts in _stockCargado form a baseline: existenciasEditadas compares
 * against it to decide whether stock is taken from the form or carried over. After a save,
 * marcarGuardado moves that baseline forward. Group conditions live in maps keyed by group id,
 * apart from the group definitions.
 */
#include "app/presentation/providers/catalogo/producto_form_estado.h"

#include "app/core/utils/montos.h"
#include "app/presentation/providers/catalogo/producto_form_validadores.h"

#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace korvel::ui {

namespace {

QString uuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString dosDecimales(double pesos) {
    return QString::number(core::alCentavo(pesos), 'f', 2);
}

// Text that cannot be read as a price counts as 0.0; going through whole cents keeps stray binary
// fractions out of the result.
double precioDe(const QString& texto) {
    const auto centavos = producto_form::centavosDePrecio(texto);
    return centavos ? core::desdeCentavos(*centavos) : 0.0;
}

// The whole trimmed text must be an integer: "12" gives 12, while "2.5" or an empty text gives
// siNo.
int enteroDe(const QString& texto, int siNo) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? valor : siNo;
}

QString nombreFilaPorDefecto(int indice) {
    return indice == 0 ? QStringLiteral("Precio base") : QStringLiteral("Precio %1").arg(indice + 1);
}

} // namespace

QString codigoInterno(qint64 microsDesdeEpoch) {
    // The second modulo lifts a negative remainder into range, so -1 becomes 999999999 and the
    // body always has nine digits.
    const qint64 resto = ((microsDesdeEpoch % 1000000000) + 1000000000) % 1000000000;
    const QString cuerpo = QStringLiteral("%1").arg(resto, 9, 10, QLatin1Char('0'));
    int suma = 0;
    for (int i = 0; i < cuerpo.size(); ++i) {
        // Digits weigh 1 and 3 alternately, starting with 1; the leading "2" is not summed. For
        // 1234567890 the body is "234567890", the sum is 92, the check digit is 8 and the code is
        // "22345678908".
        suma += cuerpo.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    }
    // The outer modulo turns 10 into 0 when the sum is already a multiple of ten, so the check
    // stays one digit.
    const int verificador = (10 - suma % 10) % 10;
    return QStringLiteral("2") + cuerpo + QString::number(verificador);
}

VarianteDraft VarianteDraft::nueva(const QString& id) {
    VarianteDraft fila;
    fila.id = id.isEmpty() ? uuid() : id;
    return fila;
}

void ProductoFormEstado::initNuevo(const QString& negocio, const QString& tipo) {
    idAlta = core::nuevoId();
    idNegocio = negocio;
    // A new product starts with one row, which supplies the base price when construirProducto
    // runs.
    _filas = {VarianteDraft::nueva()};
    _paquetes.clear();
    _grupos.clear();
    _condicionVariante.clear();
    _condicionOpcion.clear();
    _gruposPorId.clear();
    _cargado.reset();
    _stockCargado.clear();
    controlarStock = false;
    tipoProducto = tipo;
    modalidadServicio.reset();
    unidadMedida = QStringLiteral("pza");
}

void ProductoFormEstado::loadProducto(const domain::Producto& p) {
    _cargado = p;
    idProducto = p.id;
    idNegocio = p.idNegocio;
    idCategoria = p.idCategoria;
    nombre = p.nombre;
    descripcion = p.descripcion.value_or(QString());
    unidadMedida = p.unidadMedida;
    tipoProducto = p.tipoProducto;
    modalidadServicio = p.modalidadServicio;
    imagenUrl = p.imagenUrl;
    activo = p.activo;
    controlarStock = p.controlarStock;

    _grupos.clear();
    _condicionVariante.clear();
    _condicionOpcion.clear();
    _gruposPorId.clear();
    for (const auto& g : p.gruposPersonalizacion) {
        _grupos.push_back(g.id);
        _gruposPorId.insert(g.id, g);
        // The conditions are copied out of the group because the form edits them in the maps;
        // construirProducto overwrites those in the stored definition with the maps' values.
        if (g.idVarianteCondicion) {
            _condicionVariante.insert(g.id, *g.idVarianteCondicion);
        }
        if (g.idOpcionCondicion) {
            _condicionOpcion.insert(g.id, *g.idOpcionCondicion);
        }
    }

    _paquetes.clear();
    for (const auto& paquete : p.paquetesCantidad) {
        ProductoPaqueteDraft d;
        d.id = paquete.id.isEmpty() ? uuid() : paquete.id;
        d.nombre = paquete.nombre;
        d.cantidad = QString::number(paquete.cantidad);
        d.orden = paquete.orden;
        // An absent package price becomes empty text, which keeps it distinct from a real price of
        // "0.00".
        d.precio = paquete.precio ? dosDecimales(*paquete.precio) : QString();
        for (auto it = paquete.preciosPorVariante.cbegin(); it != paquete.preciosPorVariante.cend(); ++it) {
            d.preciosPorVariante.insert(it.key(), dosDecimales(it.value()));
        }
        _paquetes.push_back(d);
    }

    _filas.clear();
    _stockCargado.clear();
    if (!p.variantes.empty()) {
        for (const auto& v : p.variantes) {
            VarianteDraft fila = VarianteDraft::nueva(v.idVariante);
            fila.nombre = v.nombre;
            fila.precio = dosDecimales(v.precio);
            fila.stock = QString::number(v.stock);
            fila.sku = v.sku.value_or(QString());
            fila.tipoVehiculo = v.tipoVehiculo;
            _filas.push_back(fila);
        }
        // A lone variant priced at zero shows the product's base price instead. Comparing the
        // formatted text also catches amounts that round to zero cents.
        if (_filas.size() == 1 && _filas.front().precio == QStringLiteral("0.00")) {
            _filas.front().precio = dosDecimales(p.precioBase);
        }
        llevarStock = p.controlarStock;
        llevarCodBarras = std::any_of(p.variantes.begin(), p.variantes.end(),
                                      [](const domain::ProductoVariante& v) { return v.sku && !v.sku->isEmpty(); });
    } else {
        // A product without variants still gets a row, under a fresh id, to carry its price, stock
        // and code.
        VarianteDraft fila = VarianteDraft::nueva();
        fila.precio = dosDecimales(p.precioBase);
        // A bulk product keeps its fraction; a product sold by the piece shows whole pieces.
        fila.stock = p.unidadMedida == QStringLiteral("pza")
                         ? QString::number(std::llround(p.enStock))
                         : QString::number(p.enStock, 'g', QLocale::FloatingPointShortest);
        fila.sku = p.sku.value_or(QString());
        _filas.push_back(fila);
        llevarStock = p.controlarStock;
        llevarCodBarras = p.sku && !p.sku->isEmpty();
    }
    // The snapshot is taken once the rows are final, since a row made for a product without
    // variants has an id that exists only here. Trimming matches what existenciasEditadas does to
    // the current text.
    for (const auto& fila : _filas) {
        _stockCargado.insert(fila.id, fila.stock.trimmed());
    }
}

void ProductoFormEstado::setCategoria(const std::optional<QString>& id,
                                      const std::vector<domain::Categoria>* catalogo) {
    // The id is stored even when the category cannot be looked up; in that case the product type
    // and service mode stay as they were.
    idCategoria = id;
    if (catalogo == nullptr || !id) {
        return;
    }
    const auto it = std::find_if(catalogo->begin(), catalogo->end(),
                                 [&](const domain::Categoria& c) { return c.idCategoria == *id; });
    if (it == catalogo->end()) {
        return;
    }
    tipoProducto = it->tipoProducto;
    modalidadServicio = it->modalidadServicio;
    // A service category turns off stock and barcodes, just as setTipoProducto does for
    // "servicio". Switching back to another type does not turn them on again.
    if (it->esServicio()) {
        llevarStock = false;
        controlarStock = false;
        llevarCodBarras = false;
    }
}

bool ProductoFormEstado::setTipoProducto(const QString& tipo) {
    if (tipo == tipoProducto) {
        return false;
    }
    tipoProducto = tipo;
    if (tipo == QStringLiteral("servicio")) {
        llevarStock = false;
        controlarStock = false;
        llevarCodBarras = false;
    }
    return true;
}

void ProductoFormEstado::setUnidadMedida(const QString& unidad) {
    unidadMedida = unidad;
    // Only a product sold by the piece may keep several prices. The first row survives as the base
    // price, and all variant conditions go because there are no longer variants to choose between.
    if (unidad != QStringLiteral("pza") && _filas.size() >= 2) {
        _filas.resize(1);
        _condicionVariante.clear();
    }
}

bool ProductoFormEstado::setSku(int indice, const QString& codigo) {
    if (indice < 0 || indice >= static_cast<int>(_filas.size())) {
        return false;
    }
    _filas[static_cast<std::size_t>(indice)].sku = codigo;
    // Without this flag codigosAGuardar and construirProducto would both leave the code out.
    llevarCodBarras = true;
    return true;
}

bool ProductoFormEstado::generarCodigo(int indice, qint64 microsDesdeEpoch) {
    return setSku(indice, codigoInterno(microsDesdeEpoch));
}

void ProductoFormEstado::agregarPrecio() {
    _filas.push_back(VarianteDraft::nueva());
}

void ProductoFormEstado::quitarCondicionesDeFila(const QString& idFila) {
    for (auto it = _condicionVariante.begin(); it != _condicionVariante.end();) {
        // Erasing yields the next iterator, so the loop steps forward by itself only when the
        // entry is kept.
        it = it.value() == idFila ? _condicionVariante.erase(it) : std::next(it);
    }
}

bool ProductoFormEstado::eliminarPrecio(int indice) {
    // Row 0 holds the base price and cannot be removed.
    if (indice <= 0 || indice >= static_cast<int>(_filas.size()) || _filas.size() < 2) {
        return false;
    }
    // The conditions must go first, while the row that holds the id still exists.
    quitarCondicionesDeFila(_filas[static_cast<std::size_t>(indice)].id);
    _filas.erase(_filas.begin() + indice);
    // With a single row left, conditions that pointed at row 0 are dropped too, not just those of
    // the deleted row.
    if (_filas.size() < 2) {
        _condicionVariante.clear();
    }
    return true;
}

void ProductoFormEstado::agregarPaquete(int cantidad, const QString& nombrePaquete) {
    ProductoPaqueteDraft d;
    d.id = uuid();
    // A quantity of zero or less is raised to 1.
    d.cantidad = QString::number(std::max(cantidad, 1));
    d.nombre = nombrePaquete;
    d.orden = static_cast<int>(_paquetes.size());
    _paquetes.push_back(d);
}

bool ProductoFormEstado::eliminarPaquete(int indice) {
    if (indice < 0 || indice >= static_cast<int>(_paquetes.size())) {
        return false;
    }
    _paquetes.erase(_paquetes.begin() + indice);
    return true;
}

void ProductoFormEstado::toggleGrupo(const QString& idGrupo, const std::optional<domain::GrupoPersonalizacion>& grupo) {
    // The definition is stored even when this call unassigns the group, because its options are
    // needed below to find the conditions that depend on them.
    if (grupo) {
        _gruposPorId.insert(idGrupo, *grupo);
    }
    const auto it = std::find(_grupos.begin(), _grupos.end(), idGrupo);
    if (it == _grupos.end()) {
        _grupos.push_back(idGrupo);
        return;
    }
    _grupos.erase(it);
    _condicionVariante.remove(idGrupo);
    _condicionOpcion.remove(idGrupo);
    if (const auto conocido = _gruposPorId.constFind(idGrupo); conocido != _gruposPorId.constEnd()) {
        // Other groups may be conditioned on an option of the group being removed; those
        // conditions are erased so that they do not point at an option no longer offered.
        for (const auto& opcion : conocido->opciones) {
            for (auto c = _condicionOpcion.begin(); c != _condicionOpcion.end();) {
                c = c.value() == opcion.id ? _condicionOpcion.erase(c) : std::next(c);
            }
        }
    }
}

void ProductoFormEstado::setCondicionGrupo(const QString& idGrupo, const std::optional<QString>& idOpcion,
                                           const std::optional<QString>& idVariante) {
    // An absent id and an empty one both clear the condition. The option and variant conditions
    // are independent, so each call sets or clears both.
    if (idOpcion && !idOpcion->isEmpty()) {
        _condicionOpcion.insert(idGrupo, *idOpcion);
    } else {
        _condicionOpcion.remove(idGrupo);
    }
    if (idVariante && !idVariante->isEmpty()) {
        _condicionVariante.insert(idGrupo, *idVariante);
    } else {
        _condicionVariante.remove(idGrupo);
    }
}

std::optional<QString> ProductoFormEstado::getOpcionCondicion(const QString& idGrupo) const {
    const auto it = _condicionOpcion.constFind(idGrupo);
    return it == _condicionOpcion.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<QString> ProductoFormEstado::getVarianteCondicion(const QString& idGrupo) const {
    const auto it = _condicionVariante.constFind(idGrupo);
    return it == _condicionVariante.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

bool ProductoFormEstado::moverGrupo(int desde, int hasta) {
    const int n = static_cast<int>(_grupos.size());
    if (desde < 0 || desde >= n) {
        return false;
    }
    // The target is a position in the finished list: moving 0 to 2 in [A, B, C] leaves [B, C] and
    // then inserts at the end, giving [B, C, A]. The limit of n - 1 is the shortened list's end,
    // the last valid insertion point.
    const int destino = std::clamp(hasta, 0, n - 1);
    const QString id = _grupos[static_cast<std::size_t>(desde)];
    _grupos.erase(_grupos.begin() + desde);
    _grupos.insert(_grupos.begin() + destino, id);
    return true;
}

bool ProductoFormEstado::moverGrupoVisible(const std::vector<QString>& visibles, int desde, int hasta) {
    const int n = static_cast<int>(visibles.size());
    if (desde < 0 || desde >= n) {
        return false;
    }
    std::vector<QString> orden = visibles;
    const QString id = orden[static_cast<std::size_t>(desde)];
    orden.erase(orden.begin() + desde);
    orden.insert(orden.begin() + std::clamp(hasta, 0, n - 1), id);
    const QSet<QString> mostrados(visibles.begin(), visibles.end());
    std::size_t siguiente = 0;
    // Only the slots of visible groups are refilled, so hidden ones keep their places: with [A, X,
    // B, C] assigned and [A, B, C] visible, moving 0 to 2 gives [B, X, C, A]. The bound on
    // siguiente stops the refill if there are more matching slots than visible ids.
    for (QString& asignado : _grupos) {
        if (mostrados.contains(asignado) && siguiente < orden.size()) {
            asignado = orden[siguiente++];
        }
    }
    return true;
}

bool ProductoFormEstado::replaceAssignedGrupoId(const QString& idAnterior, const domain::GrupoPersonalizacion& grupo) {
    // The definition is remembered even if the old id is not assigned and the call returns false.
    _gruposPorId.insert(grupo.id, grupo);
    const auto it = std::find(_grupos.begin(), _grupos.end(), idAnterior);
    if (it == _grupos.end()) {
        return false;
    }
    *it = grupo.id;
    // take removes the entry and returns an empty string when there was none, so a condition moves
    // to the new id only if it existed.
    if (const auto v = _condicionVariante.take(idAnterior); !v.isEmpty()) {
        _condicionVariante.insert(grupo.id, v);
    }
    if (const auto o = _condicionOpcion.take(idAnterior); !o.isEmpty()) {
        _condicionOpcion.insert(grupo.id, o);
    }
    return true;
}

void ProductoFormEstado::sincronizarGruposCatalogo(const std::vector<domain::GrupoPersonalizacion>& grupos) {
    // Known definitions are overwritten and new ones added; groups missing from the list keep the
    // definition they had.
    for (const auto& g : grupos) {
        _gruposPorId.insert(g.id, g);
    }
}

bool ProductoFormEstado::existenciasEditadas() const {
    // Without a loaded product the answer is always true. construirProducto relies on this when it
    // reads _cargado without a check after a false result.
    if (!_cargado) {
        return true;
    }
    if (llevarStock != _cargado->controlarStock) {
        return true;
    }
    if (!llevarStock) {
        return false;
    }
    if (tieneVariantes() != !_cargado->variantes.empty()) {
        return true;
    }
    return std::any_of(_filas.begin(), _filas.end(), [this](const VarianteDraft& fila) {
        // A row added since loading is compared with "0", so adding a price without giving it
        // stock does not count as a stock edit.
        const QString antes = _stockCargado.value(fila.id, QStringLiteral("0"));
        const QString ahora = fila.stock.trimmed();
        if (ahora == antes) {
            return false;
        }
        // "2.50" typed over a loaded "2.5" is the same figure.
        const auto a = producto_form::leerExistencia(antes);
        const auto b = producto_form::leerExistencia(ahora);
        // Text that differs and cannot be read on either side counts as edited.
        return !(a && b && *a == *b);
    });
}

domain::ExistenciasCargadas ProductoFormEstado::existenciasCargadas() const {
    return _cargado ? domain::ExistenciasCargadas::de(*_cargado) : domain::ExistenciasCargadas{};
}

void ProductoFormEstado::marcarGuardado(const domain::Producto& guardado) {
    idProducto = guardado.id;
    _cargado = guardado;
    // The snapshot is rebuilt from the rows as they stand, so call this while they still show what
    // was saved; later edits are then measured against the new baseline.
    _stockCargado.clear();
    for (const auto& fila : _filas) {
        _stockCargado.insert(fila.id, fila.stock.trimmed());
    }
}

std::vector<QString> ProductoFormEstado::codigosAGuardar() const {
    std::vector<QString> codigos;
    if (!llevarCodBarras) {
        return codigos;
    }
    // Without variants just the first row's code counts, matching what construirProducto writes to
    // the product.
    const std::size_t filas = tieneVariantes() ? _filas.size() : std::min<std::size_t>(_filas.size(), 1);
    for (std::size_t i = 0; i < filas; ++i) {
        const QString codigo = _filas[i].sku.trimmed();
        if (!codigo.isEmpty()) {
            codigos.push_back(codigo);
        }
    }
    return codigos;
}

domain::Producto ProductoFormEstado::construirProducto(const QString& id, const std::optional<QString>& imagen) const {
    domain::Producto p;
    p.id = id;
    p.idNegocio = idNegocio.value_or(QString());
    p.idCategoria = idCategoria;
    p.nombre = nombre.trimmed();
    const QString desc = descripcion.trimmed();
    p.descripcion = desc.isEmpty() ? std::nullopt : std::optional<QString>(desc);
    p.precioBase = _filas.empty() ? 0.0 : precioDe(_filas.front().precio);
    p.unidadMedida = unidadMedida;
    p.imagenUrl = imagen;
    p.activo = activo;
    // The saved flag comes from llevarStock, not from the controlarStock member.
    p.controlarStock = llevarStock;
    p.tipoProducto = tipoProducto;
    p.modalidadServicio = modalidadServicio;
    // These values are carried over from the loaded product; a new product keeps the domain
    // defaults.
    if (_cargado) {
        p.publicadoB2c = _cargado->publicadoB2c;
        p.diasDisponible = _cargado->diasDisponible;
        p.horaDisponibleInicio = _cargado->horaDisponibleInicio;
        p.horaDisponibleFin = _cargado->horaDisponibleFin;
    }

    // Decided once for the whole product, so the variants' stock and the total come from the same
    // source.
    const bool escribeStock = existenciasEditadas();
    const auto stockCargadoDe = [this](const QString& idVariante) {
        if (_cargado) {
            for (const auto& v : _cargado->variantes) {
                if (v.idVariante == idVariante) {
                    return v.stock;
                }
            }
        }
        return 0;
    };
    if (tieneVariantes()) {
        std::int64_t suma = 0;
        for (std::size_t i = 0; i < _filas.size(); ++i) {
            const VarianteDraft& fila = _filas[i];
            domain::ProductoVariante v;
            v.idVariante = fila.id.isEmpty() ? uuid() : fila.id;
            v.idProducto = id;
            const QString n = fila.nombre.trimmed();
            v.nombre = n.isEmpty() ? nombreFilaPorDefecto(static_cast<int>(i)) : n;
            v.precio = precioDe(fila.precio);
            if (!escribeStock) {
                // The figure comes from the loaded product rather than the row's text, so saving a
                // change of name or price does not rewrite stock.
                v.stock = stockCargadoDe(v.idVariante);
            } else {
                v.stock = llevarStock ? enteroDe(fila.stock, 0) : 0;
            }
            const QString codigo = fila.sku.trimmed();
            v.sku = llevarCodBarras && !codigo.isEmpty() ? std::optional<QString>(codigo) : std::nullopt;
            v.activo = true;
            v.tipoVehiculo = fila.tipoVehiculo;
            suma += v.stock;
            p.variantes.push_back(v);
        }
        // Edited stock is totalled from the rows, or is zero when stock is not tracked; otherwise
        // the loaded total is kept as it was, even if it differs from the sum.
        p.enStock = escribeStock ? (llevarStock ? static_cast<double>(suma) : 0.0) : _cargado->enStock;
        p.sku.reset();
    } else {
        const VarianteDraft* fila = _filas.empty() ? nullptr : &_filas.front();
        if (!escribeStock) {
            p.enStock = _cargado->enStock;
        } else {
            p.enStock = llevarStock && fila != nullptr ? producto_form::leerExistencia(fila->stock).value_or(0.0) : 0.0;
        }
        const QString codigo = fila != nullptr ? fila->sku.trimmed() : QString();
        p.sku = llevarCodBarras && !codigo.isEmpty() ? std::optional<QString>(codigo) : std::nullopt;
    }

    const bool conVariantes = tieneVariantes();
    for (const QString& idGrupo : _grupos) {
        domain::GrupoPersonalizacion g;
        if (const auto it = _gruposPorId.constFind(idGrupo); it != _gruposPorId.constEnd()) {
            g = *it;
        } else {
            // A group with no known definition is still saved, with its id and at most one
            // selection.
            g.maxSelecciones = 1;
        }
        g.id = idGrupo;
        g.idNegocio = p.idNegocio;
        g.idVarianteCondicion.reset();
        if (const auto cond = _condicionVariante.constFind(idGrupo);
            conVariantes && cond != _condicionVariante.constEnd()) {
            // The condition is kept only if its variant is among those just built, so the product
            // never refers to a price row it does not contain.
            const bool existe = std::any_of(p.variantes.begin(), p.variantes.end(),
                                            [&](const domain::ProductoVariante& v) { return v.idVariante == *cond; });
            if (existe) {
                g.idVarianteCondicion = *cond;
            }
        }
        g.idOpcionCondicion = getOpcionCondicion(idGrupo);
        p.gruposPersonalizacion.push_back(g);
    }

    for (const auto& d : _paquetes) {
        domain::ProductoPaquete paquete;
        paquete.id = d.id;
        // An unreadable quantity becomes 1, while an unreadable price below is left out instead of
        // being saved as zero.
        paquete.cantidad = enteroDe(d.cantidad, 1);
        if (const auto c = producto_form::centavosDePrecio(d.precio)) {
            paquete.precio = core::desdeCentavos(*c);
        }
        for (auto it = d.preciosPorVariante.cbegin(); it != d.preciosPorVariante.cend(); ++it) {
            if (const auto c = producto_form::centavosDePrecio(it.value())) {
                paquete.preciosPorVariante.insert(it.key(), core::desdeCentavos(*c));
            }
        }
        const QString n = d.nombre.trimmed();
        // The default name uses the parsed quantity, so 6 gives "6 piezas".
        paquete.nombre = n.isEmpty() ? QStringLiteral("%1 piezas").arg(paquete.cantidad) : n;
        paquete.orden = d.orden;
        p.paquetesCantidad.push_back(paquete);
    }
    return p;
}

} // namespace korvel::ui
