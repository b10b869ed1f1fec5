/*
 * Holds what the consumer app shows of a business and keeps it in step with the repositories.
 * Reads run in the background through one shared reading function, and their results replace the
 * lists back in the provider. Changes move the held state first, then pass through escribir, which
 * writes in the background, rings the signal and undoes on failure. Two counters, _enCurso and
 * _generacion, keep a quiet re-read from covering a change made here.
 */
#include "app/presentation/providers/visibilidad_b2c_provider.h"

#include "app/data/services/configuracion/senal_configuracion.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/domain/repositories/catalogo_repository.h"
#include "app/domain/repositories/negocio_repository.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QPointer>
#include <QPromise>

namespace korvel::ui {

using domain::Categoria;
using domain::Producto;
namespace vb = visibilidad_b2c;

// Carries one complete read from the background to the callback, so that the held state is
// replaced in one go and not piece by piece.
struct VisibilidadB2cProvider::Lectura {
    bool publicado = true;
    std::vector<Categoria> categorias;
    std::vector<Producto> productos;
};

VisibilidadB2cProvider::VisibilidadB2cProvider(std::shared_ptr<domain::CatalogoRepository> catalogo,
                                               std::shared_ptr<domain::NegocioRepository> negocios,
                                               std::shared_ptr<data::SenalConfiguracion> timbre,
                                               std::shared_ptr<data::RtdbSignalsService> senales, QObject* parent)
    : QObject(parent), _repoCatalogo(std::move(catalogo)), _repoNegocios(std::move(negocios)),
      _timbre(std::move(timbre)), _senales(std::move(senales)) {}

VisibilidadB2cProvider::~VisibilidadB2cProvider() = default;

std::function<VisibilidadB2cProvider::Lectura()>
VisibilidadB2cProvider::lectura(std::shared_ptr<domain::CatalogoRepository> catalogo,
                                std::shared_ptr<domain::NegocioRepository> negocios, QString idNegocio) {
    // The job owns its repositories and its id and does not capture the provider, so it touches
    // none of the provider's fields while it runs.
    return [catalogo = std::move(catalogo), negocios = std::move(negocios), idNegocio = std::move(idNegocio)] {
        Lectura l;
        // A business whose row is not found counts as published.
        const std::optional<domain::Negocio> fila = negocios->getNegocio(idNegocio);
        l.publicado = fila ? fila->b2cHabilitado : true;
        // Categories are read before products because productosCargados needs their ids to drop
        // the products of a category that was not returned.
        l.categorias = catalogo->getCategorias(idNegocio, true, true);
        l.productos = vb::productosCargados(l.categorias, catalogo->getProductos(idNegocio, true, true));
        return l;
    };
}

std::vector<Producto> VisibilidadB2cProvider::productosDeCategoria(const std::optional<QString>& idCategoria) const {
    return vb::productosDeCategoria(_catalogo, idCategoria);
}

QFuture<void> VisibilidadB2cProvider::cargar(const QString& idNegocio) {
    // Set before the read starts, because the callback compares against it: after cargar("A") and
    // then cargar("B"), the answer for A no longer matches and leaves the lists alone.
    _idNegocio = idNegocio;
    escucharSenal(idNegocio);
    _status = VisibilidadB2cStatus::loading;
    _errorMessage.reset();
    emit changed();
    // QPromise cannot be copied, so it is shared between this function, which hands out its
    // future, and the callback, which finishes it.
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    enSegundoPlano(this, lectura(_repoCatalogo, _repoNegocios, idNegocio),
                   [this, promesa, idNegocio](Resultado<Lectura> r) {
                       if (r.ok()) {
                           if (idNegocio == _idNegocio) {
                               _negocioPublicado = r.valor->publicado;
                               _catalogo.categorias = std::move(r.valor->categorias);
                               _catalogo.productos = std::move(r.valor->productos);
                               ++_generacionListas;
                           }
                           _status = VisibilidadB2cStatus::loaded;
                       } else {
                           _errorMessage = r.error;
                           _status = VisibilidadB2cStatus::error;
                       }
                       emit changed();
                       // Finished after changed(), so whoever waits on the future finds the new
                       // state in place. A failed read also finishes normally, with no exception
                       // set.
                       promesa->finish();
                   });
    return promesa->future();
}

void VisibilidadB2cProvider::releer(const QString& idNegocio) {
    // A re-read is quiet: it never shows loading or error. It therefore only starts over lists
    // that are already loaded, with no write on its way and no other re-read running.
    if (_releyendo || _enCurso > 0 || _status != VisibilidadB2cStatus::loaded) {
        return;
    }
    _releyendo = true;
    // Remembered to recognise a change that both starts and ends while the read runs. If the read
    // starts at generation 4 and a write moves it to 5 and finishes, _enCurso is back at 0, but 4
    // against 5 still discards the read.
    const quint64 generacion = _generacion;
    enSegundoPlano(this, lectura(_repoCatalogo, _repoNegocios, idNegocio),
                   [this, idNegocio, generacion](Resultado<Lectura> r) {
                       // Cleared before the checks below, so a discarded read does not block the
                       // next ring.
                       _releyendo = false;
                       // A change of ours made meanwhile may be newer than this read.
                       if (!r.ok() || idNegocio != _idNegocio || generacion != _generacion) {
                           if (!r.ok()) {
                               qWarning().noquote() << "[VisibilidadB2cProvider] relectura omitida:" << r.error;
                           }
                           return;
                       }
                       _negocioPublicado = r.valor->publicado;
                       _catalogo.categorias = std::move(r.valor->categorias);
                       _catalogo.productos = std::move(r.valor->productos);
                       ++_generacionListas;
                       emit changed();
                   });
}

void VisibilidadB2cProvider::escucharSenal(const QString& idNegocio) {
    // Loading the same business again keeps the subscription it already has. Without a signal
    // service the provider simply does not listen.
    if (!_senales || _idSenal == idNegocio) {
        return;
    }
    _idSenal = idNegocio;
    // The callback holds a QPointer, which turns null when the provider is destroyed, so a late
    // ring does not reach a dead object.
    QPointer<VisibilidadB2cProvider> yo(this);
    _quitarSenal = _senales->subscribeSignal(data::SenalConfiguracion::ruta(idNegocio, kAreaSenal),
                                             data::RtdbSignalsService::alInstante([yo, idNegocio](const auto&) {
                                                 // A ring for a business that has since been switched
                                                 // away from is ignored.
                                                 if (yo && yo->_idNegocio == idNegocio) {
                                                     yo->releer(idNegocio);
                                                 }
                                             }));
}

// Expects the held state to have been moved already by the caller, which is why changed() goes out
// before the write starts: views show the new value without waiting for it.
QFuture<void> VisibilidadB2cProvider::escribir(Escritura escritura, std::function<void()> deshacer) {
    emit changed();
    ++_enCurso;
    // Unlike _enCurso, this is not lowered when the write ends; releer depends on that to notice
    // writes that are already over.
    ++_generacion;
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto timbre = _timbre;
    // Copied here so that the ring goes to the business held when the change was made, even if
    // another one is loaded before the write ends.
    const QString idNegocio = _idNegocio;
    enSegundoPlano(
        this,
        [escritura = std::move(escritura), timbre, idNegocio] {
            // The ring comes after the write so that a terminal re-reading because of it finds the
            // new values. If the write throws, the ring is skipped.
            escritura();
            if (timbre) {
                timbre->sonar(idNegocio, kAreaSenal);
            }
        },
        [this, promesa, deshacer = std::move(deshacer)](Resultado<std::monostate> r) {
            --_enCurso;
            if (!r.ok()) {
                // Undone before changed() is emitted, so views repaint with the restored values
                // and the error text together.
                deshacer();
                _errorMessage = r.error;
                emit changed();
                // The exception has to be stored before finish(), since a finished promise takes
                // no more results.
                promesa->setException(r.fallo);
            }
            promesa->finish();
        });
    return promesa->future();
}

QFuture<void> VisibilidadB2cProvider::cambiar(std::optional<vb::Deshacer> deshacer, Escritura escritura) {
    // Nothing was changed because the id is not held, so there is no write, no ring and no
    // changed().
    if (!deshacer) {
        return futuroTerminado();
    }
    // The undo runs against the catalogue held when the failure arrives, which may be a newer one
    // than the change was made on.
    return escribir(std::move(escritura), [this, d = std::move(*deshacer)] { d.aplicar(_catalogo); });
}

QFuture<void> VisibilidadB2cProvider::toggleNegocio(const QString& idNegocio, bool publicado) {
    // The business flag lives outside the catalogue, so its old value is captured by hand and
    // escribir is called directly, without a Deshacer.
    const bool anterior = _negocioPublicado;
    _negocioPublicado = publicado;
    return escribir([repo = _repoNegocios, idNegocio, publicado] { repo->setB2cHabilitado(idNegocio, publicado); },
                    [this, anterior] { _negocioPublicado = anterior; });
}

QFuture<void> VisibilidadB2cProvider::toggleCategoria(const QString& idCategoria, bool publicado) {
    // The first argument already alters the held catalogue; cambiar receives only the record of
    // what was replaced.
    return cambiar(vb::publicarCategoria(_catalogo, idCategoria, publicado),
                   [repo = _repoCatalogo, negocio = _idNegocio, idCategoria, publicado] {
                       repo->publicarCategoriaB2c(negocio, idCategoria, publicado);
                   });
}

QFuture<void> VisibilidadB2cProvider::toggleProducto(const QString& idProducto, bool publicado) {
    return cambiar(
        vb::publicarProducto(_catalogo, idProducto, publicado),
        [repo = _repoCatalogo, idProducto, publicado] { repo->setProductoPublicadoB2c(idProducto, publicado); });
}

QFuture<void> VisibilidadB2cProvider::aplicarATodos(const QString& idNegocio, bool publicado) {
    // Covers the categories and products held here; the flag of the business itself is left to
    // toggleNegocio.
    return cambiar(vb::publicarTodo(_catalogo, publicado),
                   [repo = _repoCatalogo, idNegocio, publicado] { repo->publicarTodoB2c(idNegocio, publicado); });
}

QFuture<void> VisibilidadB2cProvider::actualizarCategoriaHorario(const QString& idCategoria,
                                                                 const std::vector<int>& dias, const QString& inicio,
                                                                 const QString& fin) {
    // The window is used twice: once for the held state and once by the write. The lambda copies
    // its values because the parameters are references that may be gone when the background job
    // runs.
    return cambiar(vb::cambiarVentanaCategoria(_catalogo, idCategoria, {dias, inicio, fin}),
                   [repo = _repoCatalogo, idCategoria, dias, inicio, fin] {
                       repo->setCategoriaHorarioDisponibilidad(idCategoria, dias, inicio, fin);
                   });
}

QFuture<void> VisibilidadB2cProvider::actualizarProductoHorario(const QString& idProducto, const std::vector<int>& dias,
                                                                const QString& inicio, const QString& fin) {
    return cambiar(vb::cambiarVentanaProducto(_catalogo, idProducto, {dias, inicio, fin}),
                   [repo = _repoCatalogo, idProducto, dias, inicio, fin] {
                       repo->setProductoHorarioDisponibilidad(idProducto, dias, inicio, fin);
                   });
}

} // namespace korvel::ui
