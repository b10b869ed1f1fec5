#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_engine.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/rounding.h"
#include "app/domain/entities/catalogo/importe_linea.h"
#include "app/domain/entities/catalogo/precio_granel.h"
#include "app/domain/services/vehiculo_variant_matcher.h"
#include "app/presentation/providers/cart_provider.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace korvel::ui {

using domain::GrupoPersonalizacion;
using domain::OpcionPersonalizacion;
using domain::ProductoVariante;

namespace {

constexpr double kTolerancia = 1e-9;

QString pesos(double monto) {
    return core::formatPlainMoney(monto);
}

int techoDivision(int conteo, int minimo) {
    const int m = minimo < 1 ? 1 : minimo;
    return (conteo + m - 1) / m;
}

bool mismaVariante(const std::optional<ProductoVariante>& a, const std::optional<ProductoVariante>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return a->idVariante == b->idVariante;
}

} // namespace

FuenteStockDeCarrito::FuenteStockDeCarrito(const CartProvider* carrito) : _carrito(carrito) {}

std::optional<int> FuenteStockDeCarrito::disponible(const domain::Producto& producto,
                                                    const std::optional<ProductoVariante>& variante) const {
    if (!_carrito) {
        return std::nullopt;
    }
    return _carrito->state().getAvailableStock(producto, variante);
}

std::optional<QString> FuenteStockDeCarrito::tipoVehiculo() const {
    if (!_carrito || !_carrito->state().vehiculo()) {
        return std::nullopt;
    }
    return _carrito->state().vehiculo()->tipoTamano;
}

ModificadoresEngine::ModificadoresEngine(domain::Producto producto, std::optional<ConfiguracionPedido> inicial,
                                         const std::vector<OpcionPersonalizacion>& preseleccionadas, Forma forma,
                                         std::shared_ptr<const FuenteStockModificadores> stock,
                                         std::shared_ptr<const FuentePreciosModificadores> precios)
    : _producto(std::move(producto)), _inicial(std::move(inicial)), _forma(forma), _stock(std::move(stock)),
      _precios(std::move(precios)), _pieza(domain::PrecioGranel::esPieza(_producto.unidadMedida)) {
    _inicializar(preseleccionadas);
}

void ModificadoresEngine::_inicializar(const std::vector<OpcionPersonalizacion>& preseleccionadas) {
    if (_inicial) {
        _variante = _inicial->variante;
        _notas = _inicial->notas.value_or(QString()).left(kMaxNotas);
        _paquete = _inicial->paquete;
        _cantidad = _inicial->cantidad;
        if (_inicial->pesoGramos && *_inicial->pesoGramos > 0) {
            _peso = *_inicial->pesoGramos;
        }
        for (const GrupoPersonalizacion& g : _producto.gruposPersonalizacion) {
            for (const OpcionPersonalizacion& elegida : _inicial->opciones) {
                const bool delGrupo = std::any_of(g.opciones.cbegin(), g.opciones.cend(),
                                                  [&](const OpcionPersonalizacion& o) { return o.id == elegida.id; });
                if (delGrupo) {
                    _sumar(g.id, elegida.id, 1);
                }
            }
        }
        return;
    }

    const auto activas = variantesActivas();
    if (!activas.empty()) {
        std::optional<QString> tipo;
        if (_stock) {
            try {
                tipo = _stock->tipoVehiculo();
            } catch (...) {
                tipo.reset();
            }
        }
        _variante = domain::VehiculoVariantMatcher::encontrarVariantePara(_producto, tipo);
        if (!_variante && _producto.controlarStock) {
            const auto conStock =
                std::find_if(activas.cbegin(), activas.cend(), [](const ProductoVariante& v) { return v.stock > 0; });
            if (conStock != activas.cend()) {
                _variante = *conStock;
            }
        }
        if (!_variante) {
            _variante = activas.front();
        }
    }

    for (const GrupoPersonalizacion& g : _producto.gruposPersonalizacion) {
        for (const OpcionPersonalizacion& pre : preseleccionadas) {
            // A sold-out option is never chosen in advance: it could not be tapped either.
            if (_opcionDisponible(g, pre.id) && conteoGrupo(g.id) < g.maxSelecciones) {
                _sumar(g.id, pre.id, 1);
            }
        }
    }
    // A choice in a group that is not shown must not show another group.
    _podar();
}

// ---- state readers ----

int ModificadoresEngine::conteo(const QString& idGrupo, const QString& idOpcion) const {
    for (const auto& [grupoId, conteos] : _conteos) {
        if (grupoId != idGrupo) {
            continue;
        }
        for (const auto& [opcionId, n] : conteos) {
            if (opcionId == idOpcion) {
                return n;
            }
        }
    }
    return 0;
}

int ModificadoresEngine::conteoGrupo(const QString& idGrupo) const {
    int total = 0;
    for (const auto& [grupoId, conteos] : _conteos) {
        if (grupoId == idGrupo) {
            for (const auto& par : conteos) {
                total += par.second;
            }
        }
    }
    return total;
}

ModificadoresEngine::Conteos ModificadoresEngine::conteosDe(const QString& idGrupo) const {
    for (const auto& [grupoId, conteos] : _conteos) {
        if (grupoId == idGrupo) {
            return conteos;
        }
    }
    return {};
}

bool ModificadoresEngine::opcionElegida(const QString& idOpcion) const {
    for (const auto& par : _conteos) {
        for (const auto& [opcionId, n] : par.second) {
            if (opcionId == idOpcion && n > 0) {
                return true;
            }
        }
    }
    return false;
}

std::vector<ProductoVariante> ModificadoresEngine::variantesActivas() const {
    std::vector<ProductoVariante> activas;
    std::copy_if(_producto.variantes.cbegin(), _producto.variantes.cend(), std::back_inserter(activas),
                 [](const ProductoVariante& v) { return v.activo; });
    return activas;
}

bool ModificadoresEngine::muestraPaquetes() const {
    return _pieza && !esServicio() && !_producto.paquetesCantidad.empty();
}

bool ModificadoresEngine::varianteAgotada(const ProductoVariante& variante) const {
    return _producto.controlarStock && variante.stock < 1;
}

// ---- groups ----

const GrupoPersonalizacion* ModificadoresEngine::grupo(const QString& idGrupo) const {
    for (const GrupoPersonalizacion& g : _producto.gruposPersonalizacion) {
        if (g.id == idGrupo) {
            return &g;
        }
    }
    return nullptr;
}

bool ModificadoresEngine::_esVisible(const GrupoPersonalizacion& g) const {
    if (!g.activo || g.opciones.empty()) {
        return false;
    }
    if (g.idVarianteCondicion && (!_variante || _variante->idVariante != *g.idVarianteCondicion)) {
        return false;
    }
    return !g.idOpcionCondicion || opcionElegida(*g.idOpcionCondicion);
}

std::vector<const GrupoPersonalizacion*> ModificadoresEngine::gruposVisibles() const {
    std::vector<const GrupoPersonalizacion*> visibles;
    for (const GrupoPersonalizacion& g : _producto.gruposPersonalizacion) {
        if (_esVisible(g)) {
            visibles.push_back(&g);
        }
    }
    return visibles;
}

bool ModificadoresEngine::esInvalido(const GrupoPersonalizacion& g) const {
    const int r = requerido(g);
    return r > 0 && conteoGrupo(g.id) < r;
}

std::vector<const GrupoPersonalizacion*> ModificadoresEngine::gruposInvalidos() const {
    std::vector<const GrupoPersonalizacion*> invalidos;
    for (const GrupoPersonalizacion* g : gruposVisibles()) {
        if (esInvalido(*g)) {
            invalidos.push_back(g);
        }
    }
    return invalidos;
}

int ModificadoresEngine::requerido(const GrupoPersonalizacion& g) const {
    if (g.vincularCantidad) {
        return g.minSelecciones < 1 ? _cantidad : _cantidad * g.minSelecciones;
    }
    return g.minSelecciones;
}

int ModificadoresEngine::limite(const GrupoPersonalizacion& g) const {
    if (g.vincularCantidad) {
        return g.maxSelecciones < 1 ? _cantidad : _cantidad * g.maxSelecciones;
    }
    return g.maxSelecciones;
}

bool ModificadoresEngine::modoRepeticion(const GrupoPersonalizacion& g) const {
    return g.vincularCantidad || g.permitirRepeticion;
}

bool ModificadoresEngine::eleccionUnica(const GrupoPersonalizacion& g) const {
    return !g.vincularCantidad && !g.permitirRepeticion && g.maxSelecciones == 1 && g.minSelecciones > 0;
}

bool ModificadoresEngine::puedeAgregar(const GrupoPersonalizacion& g) const {
    if (!g.vincularCantidad) {
        const int l = limite(g);
        return l == 0 || conteoGrupo(g.id) < l;
    }
    if (_forma == Forma::telefono) {
        return true;
    }
    return !(_producto.controlarStock && !esEdicion() && _cantidad >= maxStockPermitido());
}

QString ModificadoresEngine::subtituloGrupo(const GrupoPersonalizacion& g) const {
    QString texto;
    if (g.vincularCantidad) {
        const int r = requerido(g);
        const int l = limite(g);
        const int t = conteoGrupo(g.id);
        if (t == l && l > 0) {
            texto = QStringLiteral("%1 de %2 elegidos").arg(t).arg(l);
        } else if (r < 1) {
            texto = QStringLiteral("Hasta %1 opciones (%2 de %1)").arg(l).arg(t);
        } else {
            // A count past what is required never reads as a negative number missing.
            texto = QStringLiteral("Elige %1 opciones (%2 de %1 · faltan %3)").arg(r).arg(t).arg(std::max(0, r - t));
        }
    } else if (g.etiquetaDistintiva && !g.etiquetaDistintiva->trimmed().isEmpty()) {
        texto = *g.etiquetaDistintiva;
    } else if (g.permitirRepeticion) {
        texto = g.maxSelecciones < 1 ? QStringLiteral("Sin límite (puedes repetir)")
                                     : QStringLiteral("Hasta %1 (puedes repetir)").arg(g.maxSelecciones);
    } else if (g.minSelecciones == 1 && g.maxSelecciones == 1) {
        texto = QStringLiteral("Elige 1 opción");
    } else if (g.minSelecciones > 0 && g.minSelecciones == g.maxSelecciones) {
        texto = QStringLiteral("Elige %1").arg(g.maxSelecciones);
    } else if (g.maxSelecciones < 2) {
        texto = QStringLiteral("Opcional");
    } else {
        texto = QStringLiteral("Hasta %1").arg(g.maxSelecciones);
    }
    return _forma == Forma::escritorio ? QStringLiteral("· ") + texto : texto;
}

std::optional<ModificadoresEngine::Pildora> ModificadoresEngine::pildora(const GrupoPersonalizacion& g) const {
    const int m = requerido(g);
    if (m <= 0) {
        return std::nullopt;
    }
    const int c = conteoGrupo(g.id);
    if (esInvalido(g)) {
        return Pildora{false,
                       g.vincularCantidad ? QStringLiteral("falta %1").arg(m - c) : QStringLiteral("obligatorio")};
    }
    return Pildora{true,
                   g.vincularCantidad ? QStringLiteral("%1 de %2").arg(c).arg(limite(g)) : QStringLiteral("listo")};
}

// ---- stock and prices ----

int ModificadoresEngine::maxStockPermitido() const {
    if (!_producto.controlarStock) {
        return kMaxSinControlStock;
    }
    std::optional<int> disponible;
    if (_stock) {
        try {
            disponible = _stock->disponible(_producto, _variante);
        } catch (...) {
            disponible.reset();
        }
    }
    if (disponible) {
        // The line being edited is already in the cart: its own units are free for it.
        if (_inicial && mismaVariante(_variante, _inicial->variante)) {
            return *disponible + _inicial->cantidad;
        }
        return *disponible;
    }
    const int catalogo = _variante ? _variante->stock : static_cast<int>(std::trunc(_producto.enStock));
    return std::max(0, catalogo);
}

double ModificadoresEngine::precioFinal(const std::optional<ProductoVariante>& variante) const {
    if (_precios) {
        return _precios->precioFinal(_producto, variante);
    }
    return variante ? variante->precio : _producto.precioBase;
}

double ModificadoresEngine::precioBase() const {
    return precioFinal(_variante);
}

double ModificadoresEngine::extraAjustado(const OpcionPersonalizacion& opcion) const {
    if (!(opcion.precioAdicional > 0)) {
        return 0;
    }
    return _precios ? _precios->precioModificador(_producto, opcion.precioAdicional) : opcion.precioAdicional;
}

OpcionPersonalizacion ModificadoresEngine::opcionAjustada(const OpcionPersonalizacion& opcion) const {
    if (!(opcion.precioAdicional > 0)) {
        return opcion;
    }
    const double ajustado = extraAjustado(opcion);
    if (std::abs(ajustado - opcion.precioAdicional) <= kTolerancia) {
        return opcion;
    }
    OpcionPersonalizacion copia = opcion;
    copia.precioAdicional = ajustado;
    return copia;
}

double ModificadoresEngine::extras() const {
    double suma = 0;
    for (const GrupoPersonalizacion* g : gruposVisibles()) {
        for (const OpcionPersonalizacion& o : g->opciones) {
            const int n = conteo(g->id, o.id);
            if (n >= 1) {
                suma += extraAjustado(o) * n;
            }
        }
    }
    return suma;
}

double ModificadoresEngine::total() const {
    const double base = precioBase();
    const double s = extras();
    if (!_pieza) {
        return domain::PrecioGranel::importe(base + s, _peso, _producto.unidadMedida);
    }
    return domain::importeLineaPorPieza(base, s, _cantidad, _paquete ? &*_paquete : nullptr,
                                        _variante ? &*_variante : nullptr, domain::tieneGrupoVinculado(_producto));
}

double ModificadoresEngine::precioEncabezado() const {
    if (_variante) {
        return precioFinal(_variante);
    }
    const auto activas = variantesActivas();
    if (activas.empty()) {
        return precioFinal(std::nullopt);
    }
    double menor = precioFinal(activas.front());
    for (const ProductoVariante& v : activas) {
        menor = std::min(menor, precioFinal(v));
    }
    return menor;
}

QString ModificadoresEngine::textoPrecioDesde() const {
    const auto activas = variantesActivas();
    if (activas.empty()) {
        return core::formatMetaMoney(precioFinal(std::nullopt));
    }
    double menor = precioFinal(activas.front());
    for (const ProductoVariante& v : activas) {
        menor = std::min(menor, precioFinal(v));
    }
    return QStringLiteral("Desde ") + core::formatMetaMoney(menor);
}

// ---- validity ----

std::optional<QString> ModificadoresEngine::errorText() const {
    if (!_pieza && !(_peso > 0)) {
        return QStringLiteral("Ingresa una cantidad o peso válido mayor a cero");
    }
    if (_producto.controlarStock) {
        const int cap = maxStockPermitido();
        if (cap < 1) {
            return _variante ? QStringLiteral("Esta presentación no tiene stock disponible")
                             : QStringLiteral("Este producto está agotado / sin stock");
        }
        if (!esEdicion() && _cantidad > cap) {
            return _forma == Forma::telefono ? QStringLiteral("Stock máximo disponible alcanzado (%1 disp.)").arg(cap)
                                             : QStringLiteral("Stock máximo alcanzado (%1 disp.)").arg(cap);
        }
    }
    const auto invalidos = gruposInvalidos();
    if (!invalidos.empty()) {
        QStringList nombres;
        for (const GrupoPersonalizacion* g : invalidos) {
            if (g->vincularCantidad) {
                const int r = requerido(*g);
                const int t = conteoGrupo(g->id);
                nombres << QStringLiteral("%1 (llevas %2 de %3 · faltan %4)").arg(g->nombre).arg(t).arg(r).arg(r - t);
            } else {
                nombres << g->nombre;
            }
        }
        return QStringLiteral("Selecciona las opciones requeridas en: ") + nombres.join(QStringLiteral(", "));
    }
    return std::nullopt;
}

bool ModificadoresEngine::esValido() const {
    if (!gruposInvalidos().empty()) {
        return false;
    }
    if (!_pieza) {
        return _peso > 0;
    }
    if (_producto.controlarStock) {
        const int cap = maxStockPermitido();
        if (cap < 1) {
            return false;
        }
        if (!esEdicion() && (_cantidad < 1 || _cantidad > cap)) {
            return false;
        }
    }
    return true;
}

bool ModificadoresEngine::mostrarLineaError() const {
    const bool visible = !esValido() || (_forma == Forma::escritorio && _mostrarError);
    return visible && errorText().has_value();
}

QString ModificadoresEngine::avisoInvalido() const {
    return errorText().value_or(QStringLiteral("Completa las opciones requeridas"));
}

QString ModificadoresEngine::textoConfirmar() const {
    const QString t = pesos(total());
    if (_forma == Forma::escritorio) {
        if (esEdicion()) {
            return QStringLiteral("Actualizar · ") + t;
        }
        if (!_paquete) {
            return QStringLiteral("Agregar · ") + t;
        }
        const QString extra =
            _cantidad > _paquete->cantidad ? QStringLiteral(" +%1 pz").arg(_cantidad - _paquete->cantidad) : QString();
        return QStringLiteral("Agregar (%1%2) · ").arg(_paquete->nombre, extra) + t;
    }
    if (!_pieza) {
        return (esEdicion() ? QStringLiteral("Actualizar · ") : QStringLiteral("Agregar al pedido · ")) + t;
    }
    if (esEdicion()) {
        return (esServicio() ? QStringLiteral("Actualizar servicio  ·  ")
                             : QStringLiteral("Actualizar artículo  ·  ")) +
               t;
    }
    if (esServicio()) {
        return QStringLiteral("Agregar servicio  ·  ") + t;
    }
    if (_cantidad < 2) {
        return QStringLiteral("Agregar al carrito  ·  ") + t;
    }
    QString texto = QStringLiteral("Agregar %1 al carrito  ·  ").arg(_cantidad) + t;
    if (_paquete) {
        const QString extra = _cantidad > _paquete->cantidad
                                  ? QStringLiteral(" +%1 extra").arg(_cantidad - _paquete->cantidad)
                                  : QString();
        texto += QStringLiteral(" [%1%2]").arg(_paquete->nombre, extra);
    }
    return texto;
}

// ---- operations ----

ModificadoresEngine::Conteos* ModificadoresEngine::_conteosMut(const QString& idGrupo) {
    for (auto& par : _conteos) {
        if (par.first == idGrupo) {
            return &par.second;
        }
    }
    return nullptr;
}

void ModificadoresEngine::_sumar(const QString& idGrupo, const QString& idOpcion, int delta) {
    Conteos* conteos = _conteosMut(idGrupo);
    if (!conteos) {
        if (delta <= 0) {
            return;
        }
        _conteos.emplace_back(idGrupo, Conteos{});
        conteos = &_conteos.back().second;
    }
    auto it = std::find_if(conteos->begin(), conteos->end(), [&](const auto& par) { return par.first == idOpcion; });
    if (it == conteos->end()) {
        if (delta > 0) {
            conteos->emplace_back(idOpcion, delta);
        }
    } else {
        it->second += delta;
        if (it->second <= 0) {
            conteos->erase(it);
        }
    }
    if (conteos->empty()) {
        _limpiarGrupo(idGrupo);
    }
}

void ModificadoresEngine::_limpiarGrupo(const QString& idGrupo) {
    std::erase_if(_conteos, [&](const auto& par) { return par.first == idGrupo; });
}

bool ModificadoresEngine::_opcionDisponible(const GrupoPersonalizacion& g, const QString& idOpcion) const {
    return std::any_of(g.opciones.cbegin(), g.opciones.cend(),
                       [&](const OpcionPersonalizacion& o) { return o.id == idOpcion && o.disponible; });
}

void ModificadoresEngine::_podar() {
    // Dropping a group's choices can hide a group that hangs on one of them: repeat until nothing moves.
    bool cambio = true;
    while (cambio) {
        cambio = false;
        for (const GrupoPersonalizacion& g : _producto.gruposPersonalizacion) {
            if (!_esVisible(g) && _conteosMut(g.id)) {
                _limpiarGrupo(g.id);
                cambio = true;
            }
        }
        // Counts of groups the product does not have are dropped as well.
        const auto antes = _conteos.size();
        std::erase_if(_conteos, [&](const auto& par) { return grupo(par.first) == nullptr; });
        cambio = cambio || antes != _conteos.size();
    }
}

void ModificadoresEngine::_encogerCantidad(const GrupoPersonalizacion& g) {
    const int k = techoDivision(conteoGrupo(g.id), g.minSelecciones);
    if (!_paquete) {
        if (k > 0 && k < _cantidad) {
            _cantidad = k;
        }
        return;
    }
    if (_cantidad > _paquete->cantidad && k < _cantidad) {
        _cantidad = std::max(k, _paquete->cantidad);
    }
}

void ModificadoresEngine::_ajustarCantidadesParaCantidad(int cantidad) {
    for (const GrupoPersonalizacion* g : gruposVisibles()) {
        if (!g->vincularCantidad) {
            continue;
        }
        const int l = g->maxSelecciones < 1 ? cantidad : cantidad * g->maxSelecciones;
        int exceso = conteoGrupo(g->id) - l;
        Conteos* conteos = _conteosMut(g->id);
        if (exceso <= 0 || !conteos) {
            continue;
        }
        // Taken back from the option chosen last.
        for (auto it = conteos->end(); it != conteos->begin() && exceso > 0;) {
            --it;
            if (it->second > exceso) {
                it->second -= exceso;
                exceso = 0;
            } else {
                exceso -= it->second;
                it = conteos->erase(it);
            }
        }
        if (conteos->empty()) {
            _limpiarGrupo(g->id);
        }
    }
}

void ModificadoresEngine::_soltarPaqueteSiExcede() {
    if (_paquete && _paquete->cantidad > _cantidad) {
        _paquete.reset();
    }
}

void ModificadoresEngine::toggle(const QString& idGrupo, const QString& idOpcion) {
    const GrupoPersonalizacion* g = grupo(idGrupo);
    if (!g) {
        return;
    }
    const int c = conteo(idGrupo, idOpcion);
    // A sold-out option can still be taken off, never put on.
    if (c == 0 && !_opcionDisponible(*g, idOpcion)) {
        return;
    }
    _mostrarError = false;
    const int t = conteoGrupo(idGrupo);
    const int l = limite(*g);
    if (!g->vincularCantidad) {
        if (g->permitirRepeticion) {
            if (l == 1) {
                _limpiarGrupo(idGrupo);
                if (c == 0) {
                    _sumar(idGrupo, idOpcion, 1);
                }
            } else if (l == 0 || t < l) {
                _sumar(idGrupo, idOpcion, 1);
            }
        } else if (l == 1 && g->minSelecciones > 0) {
            _limpiarGrupo(idGrupo);
            _sumar(idGrupo, idOpcion, 1);
        } else if (c > 0) {
            _sumar(idGrupo, idOpcion, -c);
        } else if (l == 0 || t < l) {
            _sumar(idGrupo, idOpcion, 1);
        }
    } else if (l - t >= 1) {
        _sumar(idGrupo, idOpcion, l - t);
    } else if (c == 0) {
        _limpiarGrupo(idGrupo);
        _sumar(idGrupo, idOpcion, l < 1 ? _cantidad : l);
    } else {
        _sumar(idGrupo, idOpcion, -c);
        _encogerCantidad(*g);
    }
    _podar();
}

void ModificadoresEngine::incrementarOpcion(const QString& idGrupo, const QString& idOpcion) {
    const GrupoPersonalizacion* g = grupo(idGrupo);
    if (!g || !_opcionDisponible(*g, idOpcion)) {
        return;
    }
    _mostrarError = false;
    const int t = conteoGrupo(idGrupo);
    if (!g->vincularCantidad) {
        const int l = limite(*g);
        if (l == 0 || t < l) {
            _sumar(idGrupo, idOpcion, 1);
        }
    } else if (!(_producto.controlarStock && _cantidad >= maxStockPermitido() && t >= _cantidad)) {
        _sumar(idGrupo, idOpcion, 1);
        const int k = techoDivision(conteoGrupo(idGrupo), g->minSelecciones);
        if (_cantidad < k) {
            _cantidad = k;
        }
    }
    _podar();
}

void ModificadoresEngine::decrementarOpcion(const QString& idGrupo, const QString& idOpcion) {
    const GrupoPersonalizacion* g = grupo(idGrupo);
    if (!g) {
        return;
    }
    _mostrarError = false;
    if (conteo(idGrupo, idOpcion) > 0) {
        _sumar(idGrupo, idOpcion, -1);
        if (g->vincularCantidad) {
            _encogerCantidad(*g);
        }
    }
    _podar();
}

void ModificadoresEngine::incQty() {
    if (_cantidad < maxStockPermitido()) {
        ++_cantidad;
    }
}

void ModificadoresEngine::decQty() {
    if (_cantidad <= 1) {
        return;
    }
    --_cantidad;
    _soltarPaqueteSiExcede();
    _ajustarCantidadesParaCantidad(_cantidad);
}

void ModificadoresEngine::seleccionarVariante(const QString& idVariante) {
    const auto it = std::find_if(_producto.variantes.cbegin(), _producto.variantes.cend(),
                                 [&](const ProductoVariante& v) { return v.idVariante == idVariante; });
    if (it == _producto.variantes.cend() || varianteAgotada(*it)) {
        return;
    }
    _mostrarError = false;
    _variante = *it;
    _podar();
    if (_producto.controlarStock && !esEdicion()) {
        const int cap = maxStockPermitido();
        if (cap > 0) {
            _cantidad = _cantidad == 0 ? 1 : std::min(_cantidad, cap);
        } else {
            _cantidad = 0;
        }
    }
    _soltarPaqueteSiExcede();
}

void ModificadoresEngine::seleccionarPaquete(const QString& idPaquete) {
    if (_paquete && _paquete->id == idPaquete) {
        _paquete.reset();
        return;
    }
    const auto& paquetes = _producto.paquetesCantidad;
    const auto it = std::find_if(paquetes.cbegin(), paquetes.cend(),
                                 [&](const domain::ProductoPaquete& p) { return p.id == idPaquete; });
    if (it == paquetes.cend()) {
        return;
    }
    _paquete = *it;
    _cantidad = it->cantidad;
    _ajustarCantidadesParaCantidad(_cantidad);
}

void ModificadoresEngine::ajustarStockTrasPrimerCuadro() {
    if (esEdicion() || !_producto.controlarStock) {
        return;
    }
    const int cap = maxStockPermitido();
    if (cap > 0 && cap < _cantidad) {
        _cantidad = cap;
    } else if (cap <= 0) {
        _cantidad = 0;
    }
}

std::optional<ConfiguracionPedido> ModificadoresEngine::solicitarConfirmacion() {
    if (esValido()) {
        return confirmar();
    }
    if (_forma == Forma::escritorio) {
        _mostrarError = true;
    }
    return std::nullopt;
}

ConfiguracionPedido ModificadoresEngine::confirmar() const {
    ConfiguracionPedido c;
    c.producto = _producto;
    c.variante = _variante;
    for (const GrupoPersonalizacion* g : gruposVisibles()) {
        for (const OpcionPersonalizacion& o : g->opciones) {
            const int n = conteo(g->id, o.id);
            if (n < 1) {
                continue;
            }
            const OpcionPersonalizacion enVigor = opcionAjustada(o);
            c.opciones.insert(c.opciones.end(), static_cast<std::size_t>(n), enVigor);
        }
    }
    const QString notas = _notas.trimmed();
    if (!notas.isEmpty()) {
        c.notas = notas;
    }
    c.cantidad = _cantidad;
    c.paquete = _paquete;
    if (!_pieza) {
        c.pesoGramos = _peso;
    }
    return c;
}

} // namespace korvel::ui
