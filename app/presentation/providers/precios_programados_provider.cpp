/*
 * Keeps a business's price rules in memory and answers price questions from them without calling
 * the repository. Loads and writes run in the background; their completion callbacks change
 * _reglas and then emit changed(). Lookups go through an index of list positions, cached per
 * moment of application and rebuilt when the minute changes, and changed() empties that cache. An
 * edit of _reglas must therefore be followed by changed() before the next lookup, or a cached
 * position could point at the wrong rule.
 */
#include "app/presentation/providers/precios_programados_provider.h"

#include "app/core/utils/clock.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QLoggingCategory>
#include <QPromise>

#include <algorithm>
#include <cmath>

namespace korvel::ui {

using domain::MomentoAplicacionPrecio;
using domain::ReglaPrecioProgramado;

namespace {
Q_LOGGING_CATEGORY(lcPrecios, "korvel.precios", QtInfoMsg)

template <typename T>
QFuture<T> listo(T valor) {
    QPromise<T> promesa;
    promesa.start();
    promesa.addResult(valor);
    promesa.finish();
    return promesa.future();
}
} // namespace

PreciosProgramadosProvider::PreciosProgramadosProvider(std::shared_ptr<domain::PreciosProgramadosRepository> repository,
                                                       QObject* parent)
    : QObject(parent), _repository(std::move(repository)) {
    // Connected in the constructor, ahead of outside listeners, and Qt runs slots in connection
    // order, so a listener that asks for prices finds the cache already emptied. An emptied entry
    // has minute -1, which forces a rebuild.
    connect(this, &PreciosProgramadosProvider::changed, this, [this] { _indices = {}; });
}

QFuture<void> PreciosProgramadosProvider::cargarReglas(const QString& idNegocio) {
    if (_cargando && _idNegocio == idNegocio) {
        return QtFuture::makeReadyFuture();
    }
    // A reload of the same business goes on pricing with the old rules until the answer comes.
    if (_idNegocio != idNegocio) {
        _reglas.clear();
    }
    _idNegocio = idNegocio;
    _cargando = true;
    _error.reset();
    // Lets the callback tell whether its load is still the latest. If a load for A takes 1 and one
    // for B takes 2, A's late answer compares 1 with 2 and leaves the list, the error and the
    // loading flag to B's.
    const quint64 generacion = ++_generacion;
    emit changed();
    auto repo = _repository;
    return enSegundoPlano(
        this, [repo, idNegocio] { return repo->getReglas(idNegocio); },
        [this, generacion](const Resultado<std::vector<ReglaPrecioProgramado>>& r) {
            // An answer for a business no longer held is dropped.
            if (generacion != _generacion) {
                return;
            }
            if (r.ok()) {
                _reglas = *r.valor;
            } else {
                _error = QStringLiteral("Error al cargar reglas de precio: ") + r.error;
                qCWarning(lcPrecios).noquote() << *_error;
            }
            _cargando = false;
            emit changed();
        });
}

void PreciosProgramadosProvider::limpiar() {
    // Outdates a load still running, whose answer would otherwise refill the list emptied here.
    ++_generacion;
    _reglas.clear();
    _cargando = false;
    _error.reset();
    _idNegocio.reset();
    emit changed();
}

// Shared path for creating, updating and deleting: trabajo runs in the background, and on success
// aplicar changes _reglas before changed() goes out. On failure the list stays as it was.
QFuture<bool> PreciosProgramadosProvider::_escribir(std::function<ReglaPrecioProgramado()> trabajo,
                                                    const QString& prefijo,
                                                    std::function<void(const ReglaPrecioProgramado&)> aplicar) {
    _cargando = true;
    _error.reset();
    emit changed();
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    enSegundoPlano(this, std::move(trabajo),
                   [this, promesa, prefijo, aplicar = std::move(aplicar)](const Resultado<ReglaPrecioProgramado>& r) {
                       if (r.ok()) {
                           aplicar(*r.valor);
                       } else {
                           _error = prefijo + r.error;
                       }
                       _cargando = false;
                       emit changed();
                       // Resolved last, so code waiting on the future finds the list, the error
                       // and the flag up to date.
                       promesa->addResult(r.ok());
                       promesa->finish();
                   });
    return promesa->future();
}

QFuture<bool> PreciosProgramadosProvider::crearRegla(ReglaPrecioProgramado regla) {
    if (!_idNegocio) {
        return listo(false);
    }
    regla.idNegocio = *_idNegocio;
    auto repo = _repository;
    // The stored rule goes to the front; as the first match in list order wins, it takes
    // precedence over older rules naming the same product.
    return _escribir([repo, regla] { return repo->crearRegla(regla); },
                     QStringLiteral("Error al crear regla de precio: "),
                     [this](const ReglaPrecioProgramado& nueva) { _reglas.insert(_reglas.begin(), nueva); });
}

QFuture<bool> PreciosProgramadosProvider::actualizarRegla(const ReglaPrecioProgramado& regla) {
    auto repo = _repository;
    // The rule is replaced at its own position, so an edit keeps its precedence. An id missing
    // from the list changes nothing here, though the future still gives true.
    return _escribir([repo, regla] { return repo->actualizarRegla(regla); },
                     QStringLiteral("Error al actualizar regla: "),
                     [this](const ReglaPrecioProgramado& guardada) {
                         for (auto& r : _reglas) {
                             if (r.id == guardada.id) {
                                 r = guardada;
                             }
                         }
                     });
}

QFuture<bool> PreciosProgramadosProvider::eliminarRegla(const QString& idRegla) {
    auto repo = _repository;
    return _escribir(
        [repo, idRegla] {
            repo->eliminarRegla(idRegla);
            // _escribir expects a rule back from the work, so a blank one carries the id to the
            // erase step.
            ReglaPrecioProgramado borrada;
            borrada.id = idRegla;
            return borrada;
        },
        QStringLiteral("Error al eliminar regla: "),
        [this](const ReglaPrecioProgramado& borrada) {
            std::erase_if(_reglas, [&](const ReglaPrecioProgramado& r) { return r.id == borrada.id; });
        });
}

QFuture<void> PreciosProgramadosProvider::toggleActivo(const QString& idRegla, bool activo) {
    const auto it = std::find_if(_reglas.begin(), _reglas.end(), [&](const auto& r) { return r.id == idRegla; });
    if (it == _reglas.end()) {
        return QtFuture::makeReadyFuture();
    }
    // Copied before the switch so that it can be put back. The callback searches by id again
    // because the list may have been replaced meanwhile, which would invalidate the iterator.
    const ReglaPrecioProgramado anterior = *it;
    it->activo = activo;
    emit changed();
    auto repo = _repository;
    return enSegundoPlano(
        this, [repo, idRegla, activo] { repo->toggleActivo(idRegla, activo); },
        [this, anterior](const Resultado<std::monostate>& r) {
            if (r.ok()) {
                return;
            }
            for (auto& regla : _reglas) {
                if (regla.id == anterior.id) {
                    regla = anterior;
                }
            }
            qCWarning(lcPrecios).noquote() << QStringLiteral("Error al cambiar estado activo de regla: ") + r.error;
            emit changed();
        });
}

namespace {

using IndiceVigente = PreciosProgramadosProvider::IndiceVigente;

// Maps ids to positions in reglas, so an index is meaningful only together with the list it was
// built from.
IndiceVigente construirIndice(const std::vector<ReglaPrecioProgramado>& reglas, const QDateTime& ahora,
                              MomentoAplicacionPrecio momento) {
    IndiceVigente indice;
    indice.minuto = ahora.toSecsSinceEpoch() / 60;
    for (std::size_t i = 0; i < reglas.size(); ++i) {
        const ReglaPrecioProgramado& r = reglas[i];
        if (!r.activo || !r.aplicaPos || r.momentoAplicacion != momento || !r.estaActivaEn(ahora)) {
            continue;
        }
        // The first rule naming a product or a category wins.
        for (const QString& id : r.idsProductos) {
            // QHash::insert would overwrite, so this test keeps the lower position: with rules 0
            // and 2 naming one product, it stays at 0.
            if (!indice.porProducto.contains(id)) {
                indice.porProducto.insert(id, static_cast<int>(i));
            }
        }
        for (const QString& id : r.idsCategorias) {
            if (!indice.porCategoria.contains(id)) {
                indice.porCategoria.insert(id, static_cast<int>(i));
            }
        }
    }
    return indice;
}

// A rule naming the product beats one naming its category.
std::optional<ReglaPrecioProgramado> buscar(const std::vector<ReglaPrecioProgramado>& reglas,
                                            const IndiceVigente& indice, const QString& idProducto,
                                            const std::optional<QString>& idCategoria) {
    int posicion = indice.porProducto.value(idProducto, -1);
    if (posicion < 0 && idCategoria) {
        posicion = indice.porCategoria.value(*idCategoria, -1);
    }
    if (posicion < 0 || posicion >= static_cast<int>(reglas.size())) {
        return std::nullopt;
    }
    return reglas[static_cast<std::size_t>(posicion)];
}

} // namespace

std::optional<ReglaPrecioProgramado>
PreciosProgramadosProvider::obtenerReglaActivaPara(const QString& idProducto, const std::optional<QString>& idCategoria,
                                                   const std::optional<QDateTime>& instante,
                                                   MomentoAplicacionPrecio momento) const {
    // Asked for every card the grid paints: the local time is only worked out when the minute changes.
    IndiceVigente& indice = _indices[momento == MomentoAplicacionPrecio::alOrdenar ? 0 : 1];
    const qint64 minuto = instante ? instante->toSecsSinceEpoch() / 60 : core::Clock::nowMSecsSinceEpoch() / 60000;
    // One index serves a whole minute: questions at 10:00:05 and 10:00:50 share the one built for
    // the first. An instant in another minute replaces it.
    if (indice.minuto != minuto) {
        indice = construirIndice(_reglas, instante.value_or(core::Clock::now()), momento);
    }
    return buscar(_reglas, indice, idProducto, idCategoria);
}

double PreciosProgramadosProvider::calcularPrecioFinal(const domain::Producto& producto,
                                                       const std::optional<domain::ProductoVariante>& variante) const {
    const double base = variante ? variante->precio : producto.precioBase;
    const auto regla = obtenerReglaActivaPara(producto.id, producto.idCategoria, std::nullopt);
    return regla ? regla->calcularPrecioAjustado(base) : base;
}

double PreciosProgramadosProvider::calcularPrecioModificador(const domain::Producto& producto,
                                                             double precioAdicional) const {
    // Decided before the lookup, so a rule cannot put a price on a free option.
    if (precioAdicional <= 0) {
        return 0;
    }
    const auto regla = obtenerReglaActivaPara(producto.id, producto.idCategoria, std::nullopt);
    return regla ? regla->calcularPrecioModificadorAjustado(precioAdicional) : precioAdicional;
}

domain::OpcionPersonalizacion
PreciosProgramadosProvider::ajustarOpcion(const domain::Producto& producto,
                                          const domain::OpcionPersonalizacion& opcion) const {
    // Checked here too because calcularPrecioModificador turns a negative extra into 0; an option
    // at -5 keeps its -5.
    if (opcion.precioAdicional <= 0) {
        return opcion;
    }
    const double ajustado = calcularPrecioModificador(producto, opcion.precioAdicional);
    // Exact comparison is enough: without a rule the same number comes back untouched.
    if (ajustado == opcion.precioAdicional) {
        return opcion;
    }
    domain::OpcionPersonalizacion copia = opcion;
    copia.precioAdicional = ajustado;
    return copia;
}

std::optional<double>
PreciosProgramadosProvider::precioAlOrdenar(const domain::Producto& producto,
                                            const std::optional<domain::ProductoVariante>& variante) const {
    // Asked first to tell "no rule" from "a rule that gives the catalogue price", which
    // calcularPrecioFinal alone cannot show.
    if (!obtenerReglaActivaPara(producto.id, producto.idCategoria, std::nullopt)) {
        return std::nullopt;
    }
    return calcularPrecioFinal(producto, variante);
}

ReglaAlCobrar PreciosProgramadosProvider::reglasAlCobrar() const {
    const auto ahora = core::Clock::now();
    // The function owns copies of the list and of the index built from it, so their positions keep
    // matching even if the provider reloads or is cleared during the charge.
    return [reglas = _reglas, indice = construirIndice(_reglas, ahora, MomentoAplicacionPrecio::alCobrar)](
               const QString& idProducto, const std::optional<QString>& idCategoria) {
        return buscar(reglas, indice, idProducto, idCategoria);
    };
}

} // namespace korvel::ui
