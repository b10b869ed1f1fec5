/*
 * Holds the coupons of one business and answers lookups by code or id, both for the GUI thread and
 * for worker threads. The GUI side works on _idNegocio and _cupones directly; publicar copies them
 * into a snapshot under a mutex, and the blocking lookups read only that copy. Writes share one
 * path, escribir, which runs the operation in the background and then reloads the list before its
 * future succeeds. Code that changes the business or the list must call publicar afterwards, or
 * worker threads keep answering from the former state.
 */
#include "app/presentation/providers/marketing_provider.h"

#include "app/core/errors/korvel_exception.h"
#include "app/domain/usecases/marketing/crear_cupon_use_case.h"
#include "app/domain/usecases/marketing/editar_cupon_use_case.h"
#include "app/domain/usecases/marketing/eliminar_cupon_use_case.h"
#include "app/domain/usecases/marketing/get_cupon_por_codigo_use_case.h"
#include "app/domain/usecases/marketing/get_cupones_use_case.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QPromise>

namespace korvel::ui {

using domain::Cupon;

const QString MarketingProvider::kSinNegocio = QStringLiteral("No hay un negocio activo seleccionado.");

namespace {

// Only the id searched for is trimmed; stored ids are compared as they are, with case respected. A
// blank id finds nothing, so a coupon held without an id cannot match it.
std::optional<Cupon> porId(const std::vector<Cupon>& cupones, const QString& idCupon) {
    const QString id = idCupon.trimmed();
    if (id.isEmpty()) {
        return std::nullopt;
    }
    for (const Cupon& c : cupones) {
        if (c.idCupon == id) {
            return c;
        }
    }
    return std::nullopt;
}

// Both sides are put in upper case, so a typed "verano10" finds a stored "Verano10". Spaces are
// not trimmed, and the first match in list order wins.
std::optional<Cupon> enLista(const std::vector<Cupon>& cupones, const QString& codigo) {
    const QString buscado = codigo.toUpper();
    for (const Cupon& c : cupones) {
        if (c.codigo.toUpper() == buscado) {
            return c;
        }
    }
    return std::nullopt;
}

// Wraps an answer already known in a finished future, so callers treat memory and network answers
// the same way.
QFuture<std::optional<Cupon>> listo(std::optional<Cupon> cupon) {
    QPromise<std::optional<Cupon>> promesa;
    promesa.start();
    promesa.addResult(std::move(cupon));
    promesa.finish();
    return promesa.future();
}

} // namespace

MarketingProvider::MarketingProvider(std::shared_ptr<domain::MarketingRepository> repositorio, QObject* parent)
    : QObject(parent), _repositorio(std::move(repositorio)) {
    // Publishes an empty list at once, so the snapshot's coupon pointer is never null and the
    // blocking lookups can dereference it without a test.
    publicar();
}

void MarketingProvider::publicar() {
    // The list is copied before the lock is taken, so readers wait only for the swap. A reader
    // that took the former snapshot keeps its own vector alive, and that vector is never modified.
    auto cupones = std::make_shared<const std::vector<Cupon>>(_cupones);
    std::lock_guard lock(_mutexInstantanea);
    _instantanea = {_idNegocio, std::move(cupones)};
}

MarketingProvider::Instantanea MarketingProvider::instantanea() const {
    std::lock_guard lock(_mutexInstantanea);
    return _instantanea;
}

void MarketingProvider::start(const QString& idNegocio) {
    if (_idNegocio == idNegocio) {
        return;
    }
    _idNegocio = idNegocio;
    publicar();
    cargarCupones();
}

// Clearing the id also makes a load still under way discard its result when it returns.
void MarketingProvider::stop() {
    _idNegocio.reset();
    _cupones.clear();
    _isLoading = false;
    publicar();
}

QFuture<void> MarketingProvider::cargarCupones() {
    if (!_idNegocio) {
        return futuroTerminado();
    }
    _isLoading = true;
    emit changed();
    const QString negocio = *_idNegocio;
    auto repo = _repositorio;
    return enSegundoPlano(
        this, [repo, negocio] { return domain::GetCuponesUseCase(*repo).call(negocio); },
        [this, negocio](const Resultado<std::vector<Cupon>>& r) {
            // A load of a business dropped meanwhile leaves the list alone.
            if (r.ok() && _idNegocio == negocio) {
                _cupones = *r.valor;
                publicar();
            }
            // Runs for a failed or discarded load too, so the busy state does not hang on the
            // outcome.
            _isLoading = false;
            emit changed();
        });
}

QFuture<std::optional<Cupon>> MarketingProvider::validarCupon(const QString& codigo, bool online) {
    if (!_idNegocio) {
        return listo(std::nullopt);
    }
    // Offline, the answer comes straight from memory and no background work is started.
    if (!online) {
        return listo(enLista(_cupones, codigo));
    }
    auto promesa = std::make_shared<QPromise<std::optional<Cupon>>>();
    promesa->start();
    const QString negocio = *_idNegocio;
    auto repo = _repositorio;
    enSegundoPlano(
        this, [repo, codigo, negocio] { return domain::GetCuponPorCodigoUseCase(*repo).call(codigo, negocio); },
        [this, promesa, codigo](const Resultado<std::optional<Cupon>>& r) {
            if (r.ok()) {
                // An empty answer from the backend is final: the loaded list is consulted only
                // when the call fails, not when the code is unknown there.
                promesa->addResult(*r.valor);
            } else {
                qDebug().noquote()
                    << QStringLiteral("Error al validar cupón en red: %1. Buscando en caché local...").arg(r.error);
                promesa->addResult(enLista(_cupones, codigo));
            }
            promesa->finish();
        });
    return promesa->future();
}

std::optional<Cupon> MarketingProvider::buscarEnMemoriaPorId(const QString& idCupon) const {
    return porId(_cupones, idCupon);
}

std::optional<Cupon> MarketingProvider::validarCuponAhora(const QString& codigo, bool online) const {
    // Taken once, so the id sent to the backend and the list searched after a failure come from
    // the same publication.
    const Instantanea vista = instantanea();
    if (!vista.idNegocio) {
        return std::nullopt;
    }
    if (online) {
        try {
            return domain::GetCuponPorCodigoUseCase(*_repositorio).call(codigo, *vista.idNegocio);
        } catch (const std::exception& error) {
            qDebug().noquote() << QStringLiteral("Error al validar cupón en red: %1. Buscando en caché local...")
                                      .arg(QString::fromUtf8(error.what()));
        }
    }
    return enLista(*vista.cupones, codigo);
}

std::optional<Cupon> MarketingProvider::obtenerCuponPorIdAhora(const QString& idCupon) const {
    const Instantanea vista = instantanea();
    // Memory is searched before the business is checked.
    if (auto cupon = porId(*vista.cupones, idCupon)) {
        return cupon;
    }
    if (!vista.idNegocio || idCupon.trimmed().isEmpty()) {
        return std::nullopt;
    }
    // Runs on the caller's thread and catches nothing, so a backend failure reaches the caller as
    // an exception, unlike in obtenerCuponPorId.
    return porId(domain::GetCuponesUseCase(*_repositorio).call(*vista.idNegocio), idCupon);
}

QFuture<std::optional<Cupon>> MarketingProvider::obtenerCuponPorId(const QString& idCupon) {
    if (auto cupon = buscarEnMemoriaPorId(idCupon)) {
        return listo(std::move(cupon));
    }
    if (!_idNegocio || idCupon.trimmed().isEmpty()) {
        return listo(std::nullopt);
    }
    // The second search relies on the reload having stored its list before this continuation runs.
    // A failed reload leaves the list as it was, so the result is then empty.
    return cargarCupones().then(this, [this, idCupon] { return buscarEnMemoriaPorId(idCupon); });
}

QFuture<void> MarketingProvider::escribir(std::function<void()> operacion) {
    if (!_idNegocio) {
        // Reporting success here would let a screen say a coupon was saved when nothing was written.
        return futuroTerminado(std::make_exception_ptr(core::KorvelException(kSinNegocio)));
    }
    // Stays up through the write and the reload that follows; on success it is cargarCupones that
    // lowers it.
    _isLoading = true;
    emit changed();
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    enSegundoPlano(this, std::move(operacion), [this, promesa](const Resultado<std::monostate>& r) {
        if (!r.ok()) {
            _isLoading = false;
            emit changed();
            promesa->setException(r.fallo);
            promesa->finish();
            return;
        }
        // The future finishes after the reload, so a screen that waits for it can show the fresh
        // list. A failed reload does not turn a completed write into an error.
        cargarCupones().then(this, [promesa] { promesa->finish(); });
    });
    return promesa->future();
}

// The coupon of the active business with the form's fields.
Cupon MarketingProvider::_cuponDesde(const DatosCupon& datos) const {
    // Without a business the id is left empty, but such a coupon goes nowhere: escribir refuses
    // before running the operation. Fields not set here, such as idCupon, keep their defaults for
    // the caller to fill.
    Cupon c;
    c.idNegocio = _idNegocio.value_or(QString());
    c.codigo = datos.codigo;
    c.nombre = datos.nombre;
    c.tipoDescuento = datos.tipoDescuento;
    c.valor = datos.valor;
    c.compraMinima = datos.compraMinima;
    c.fechaLimite = datos.fechaLimite;
    c.stockMaximo = datos.stockMaximo;
    c.publicadoB2c = datos.publicadoB2c;
    return c;
}

QFuture<void> MarketingProvider::crearCupon(const DatosCupon& datos) {
    // The coupon is completed here and captured by value, so the worker does not depend on the
    // form's data.
    Cupon c = _cuponDesde(datos);
    c.stockUsado = 0;
    c.activo = true;
    c.creadoEn = QDateTime::currentDateTime();
    auto repo = _repositorio;
    return escribir([repo, c] { domain::CrearCuponUseCase(*repo).call(c); });
}

QFuture<void> MarketingProvider::editarCupon(const QString& idCupon, const DatosCupon& datos, bool activo,
                                             const QDateTime& creadoEn, const std::optional<QString>& idCliente,
                                             int stockUsado) {
    Cupon c = _cuponDesde(datos);
    c.idCupon = idCupon;
    c.activo = activo;
    c.creadoEn = creadoEn;
    c.stockUsado = stockUsado;
    c.idCliente = idCliente;
    // The stockUsado argument counts only when the id is not in memory: with 7 held and 5 passed,
    // 7 is sent. A missing idCliente is likewise taken from the held coupon, so passing none keeps
    // the client instead of removing it.
    if (const auto guardado = buscarEnMemoriaPorId(idCupon)) {
        c.stockUsado = guardado->stockUsado; // the backend's count wins
        if (!idCliente) {
            c.idCliente = guardado->idCliente;
        }
    }
    auto repo = _repositorio;
    return escribir([repo, c] { domain::EditarCuponUseCase(*repo).call(c); });
}

QFuture<void> MarketingProvider::eliminarCupon(const Cupon& cupon) {
    auto repo = _repositorio;
    return escribir([repo, cupon] { domain::EliminarCuponUseCase(*repo).call(cupon); });
}

QFuture<void> MarketingProvider::toggleActivo(const Cupon& cupon) {
    auto repo = _repositorio;
    // The new state is the opposite of the coupon passed in, not of the one held, and is fixed
    // before the work starts. A copy showing active therefore always asks for inactive.
    return escribir([repo, id = cupon.idCupon, activo = !cupon.activo] {
        domain::EditarCuponUseCase(*repo).toggleActivo(id, activo);
    });
}

} // namespace korvel::ui
