/*
 * Keeps the local cart and a shared database node in step while a pairing code is set. A local
 * change starts a timer, and when it runs out the whole cart is written by a background worker. A
 * received map is checked, turned into a cart state and applied to CartProvider, with a flag
 * raised so that this is not taken for a local change. Hosting writes the cart before listening,
 * while joining reads and applies the remote cart before listening. Without a code, nothing is
 * pushed or followed.
 */
#include "app/presentation/providers/cart_sync_provider.h"

#include "app/platform/realtime/realtime_database.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QPointer>
#include <QPromise>
#include <QRandomGenerator>
#include <QTimer>
#include <QUuid>

#include <stdexcept>

namespace korvel::ui {

using core::json::Json;

namespace {

// The keys a reader checks the kind of; anything else of the wrong kind is read as absent.
void comprobarForma(const Json& mapa) {
    // An absent key and an explicit null both pass; only a present value of another kind throws,
    // and the message names the key.
    const auto debeSer = [&](const char* clave, bool (Json::*es)() const noexcept) {
        const auto it = mapa.find(clave);
        if (it != mapa.end() && !it->is_null() && !((*it).*es)()) {
            throw std::invalid_argument(std::string("El carrito compartido tiene un valor inválido en ") + clave);
        }
    };
    debeSer("cargoExtraMonto", &Json::is_number);
    debeSer("cargoExtraPorcentaje", &Json::is_number);
    debeSer("cargoExtraConcepto", &Json::is_string);
    debeSer("items", &Json::is_object);
    debeSer("cargosExtra", &Json::is_array);
}

// A future that is already finished, so a refused request reaches the caller in the same way as an
// asynchronous answer.
template <typename T>
QFuture<T> listo(T valor) {
    QPromise<T> p;
    p.start();
    p.addResult(std::move(valor));
    p.finish();
    return p.future();
}

} // namespace

// The writer id is random for each instance, so a restarted program counts as a new writer and
// accepts the cart it published before.
CartSyncProvider::CartSyncProvider(std::shared_ptr<platform::RealtimeDatabase> db, QObject* parent)
    : QObject(parent), _db(std::move(db)), _writerId(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    _escrituras.setMaxThreadCount(1);
    _debounce = new QTimer(this);
    _debounce->setSingleShot(true);
    _debounce->setInterval(kEsperaPublicarMs);
    connect(_debounce, &QTimer::timeout, this, [this] { (void)pushLocal(); });
}

// A push still waiting for its timer is dropped; writes already handed to the worker get up to
// five seconds to end.
CartSyncProvider::~CartSyncProvider() {
    stopListening();
    _escrituras.waitForDone(5000);
}

void CartSyncProvider::update(std::shared_ptr<CartProvider> cart, std::shared_ptr<CatalogoProvider> catalogo,
                              std::optional<QString> idNegocio) {
    _cart = std::move(cart);
    _catalogo = std::move(catalogo);
    _idNegocio = std::move(idNegocio);
    // The flag keeps repeated calls from connecting again, which would run onLocalChange several
    // times for each change.
    if (!_listeningToCart && _cart) {
        _listeningToCart = true;
        connect(_cart.get(), &CartProvider::changed, this, &CartSyncProvider::onLocalChange);
    }
}

// Missing parts become empty text, so the path is meaningful only when both business and code are
// set; callers use it only under that condition.
std::string CartSyncProvider::ruta() const {
    return "negocios/" + _idNegocio.value_or(QString()).toStdString() + "/cajas/" +
           _code.value_or(QString()).toStdString();
}

bool CartSyncProvider::publicacionPendiente() const {
    return _debounce->isActive();
}

void CartSyncProvider::publicarAhora() {
    if (_debounce->isActive()) {
        // The timer is stopped first, or it would run out later and push the same cart a second
        // time.
        _debounce->stop();
        (void)pushLocal();
    }
}

void CartSyncProvider::onLocalChange() {
    if (!_code || _applyingRemote) {
        return;
    }
    // Starting a running timer begins its wait again: changes at 0, 100 and 200 ms give one push
    // at 450 ms, not three.
    _debounce->start();
}

QFuture<void> CartSyncProvider::pushLocal() {
    if (!_cart || !_idNegocio || !_code || !_db) {
        return futuroTerminado();
    }
    // The map is built here, before the work is handed over, so the worker writes a snapshot and
    // does not touch the live cart.
    Json mapa = _cart->state().toSyncMap();
    mapa["writer"] = _writerId.toStdString();
    mapa["updatedAt"] = platform::RealtimeDatabase::serverTimestamp();
    const std::string ruta = this->ruta() + "/cart";
    const QString negocio = *_idNegocio;
    // The worker shares ownership of the database, so the handle outlives this object if a write
    // is still running.
    auto db = _db;
    return enSegundoPlano(
        this, &_escrituras, [db, ruta, mapa] { db->set(ruta, mapa); },
        [negocio](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                qWarning().noquote() << "[CartSyncProvider] Error al publicar carrito en RTDB (" + negocio +
                                            "): " + r.error;
            }
        });
}

void CartSyncProvider::stopListening() {
    _debounce->stop();
    _vigilancia.reset();
}

void CartSyncProvider::escuchar() {
    _vigilancia.reset();
    if (!_db || !_code || !_idNegocio) {
        return;
    }
    platform::ListenOptions o;
    o.context = this;
    QPointer<CartSyncProvider> yo(this);
    const QString codigo = *_code;
    // Delivered on this holder's thread: the cart is changed only there.
    _vigilancia = _db->listen(
        ruta() + "/cart",
        [yo, codigo](const Json& valor) {
            // A value may arrive after the pairing changed or this object is gone; the pointer and
            // the captured code filter out both.
            if (yo && yo->_code == codigo && valor.is_object()) {
                yo->alRecibir(valor);
            }
        },
        {}, o);
}

// Errors end here because a subscription has no caller to report to. join() calls aplicar()
// directly, since it must pass them on.
void CartSyncProvider::alRecibir(const Json& mapa) {
    try {
        aplicar(mapa);
    } catch (const std::exception& e) {
        qWarning().noquote() << "[CartSyncProvider] Carrito recibido ignorado:" << e.what();
    }
}

void CartSyncProvider::aplicar(const Json& mapa) {
    if (mapa.value("writer", std::string()) == _writerId.toStdString() || !_cart) {
        return; // this device's own push, or nothing to apply it to
    }
    // The same push can arrive twice (the server's time filled in after the map): it is applied once.
    Json sinHora = mapa;
    sinHora.erase("updatedAt");
    if (sinHora == _ultimoRecibido) {
        return;
    }
    // Checking and reading come before the flag and the cart are touched, so a map that throws
    // here leaves both as they were.
    comprobarForma(mapa);
    auto catalogo = _catalogo;
    const EstadoRemotoCarrito estado = leerMapaEspejo(
        mapa, [catalogo](const QString& id) { return catalogo ? catalogo->productoPorId(id) : nullptr; });
    // The cart's own notification must not push the received map straight back.
    _applyingRemote = true;
    // The destructor lowers the flag even if applying throws; left raised, it would silence every
    // later local push.
    struct Limpiar {
        bool& bandera;
        ~Limpiar() { bandera = false; }
    } limpiar{_applyingRemote};
    _cart->applyRemoteState(estado);
    // Remembered only after it was applied, so a map that failed is not skipped as a repeat when
    // it comes again.
    _ultimoRecibido = std::move(sinHora);
    emit recibido();
}

QFuture<std::optional<QString>> CartSyncProvider::host() {
    if (!_idNegocio || _idNegocio->isEmpty() || !_db) {
        return listo(std::optional<QString>());
    }
    stopListening();
    // The upper bound is exclusive, so codes run from 100000 to 999999 and do not start with a
    // zero.
    _code = QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
    _isHost = true;
    auto promesa = std::make_shared<QPromise<std::optional<QString>>>();
    promesa->start();
    auto salida = promesa->future();
    const QString codigo = *_code;
    const std::string nodo = ruta();
    auto db = _db;
    QPointer<CartSyncProvider> yo(this);
    // Listening waits for the first push, so that the subscription does not begin on a node still
    // without this cart. If the pairing changed meanwhile, the subscription and the signal are
    // skipped, yet the caller's future is still completed.
    pushLocal().then(this, [yo, db, nodo, codigo, promesa] {
        if (yo && yo->_code == codigo) {
            // The REST client removes it when it goes offline; a crash leaves it for the next start.
            db->onDisconnectRemove(nodo);
            yo->escuchar();
            emit yo->changed();
        }
        promesa->addResult(std::optional(codigo));
        promesa->finish();
    });
    return salida;
}

// The current pairing stays in force until the read has returned a map, so a failed read or an
// unknown code costs nothing.
QFuture<bool> CartSyncProvider::join(const QString& codigo) {
    if (!_idNegocio || _idNegocio->isEmpty() || !_db) {
        return listo(false);
    }
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    auto salida = promesa->future();
    auto db = _db;
    const std::string ruta = "negocios/" + _idNegocio->toStdString() + "/cajas/" + codigo.toStdString() + "/cart";
    QPointer<CartSyncProvider> yo(this);
    enSegundoPlano(
        this, [db, ruta] { return db->get(ruta); },
        [yo, codigo, promesa](const Resultado<Json>& r) {
            if (!r.ok()) {
                promesa->setException(r.fallo);
                promesa->finish();
                return;
            }
            if (!r.valor->is_object()) {
                promesa->addResult(false);
                promesa->finish();
                return;
            }
            // Kept for the catch below, because code and role are replaced before aplicar() can
            // throw.
            const auto antes = yo->_code;
            const bool eraHost = yo->_isHost;
            try {
                // Also drops a waiting push, which would otherwise write this device's old cart
                // under the new code.
                yo->stopListening();
                yo->_code = codigo;
                yo->_isHost = false;
                yo->aplicar(*r.valor);
            } catch (...) {
                // A cart that does not read leaves the mirror where it was.
                yo->_code = antes;
                yo->_isHost = eraHost;
                // The old subscription was ended above, so restoring the code alone would leave
                // the former pairing deaf.
                yo->escuchar();
                promesa->setException(std::current_exception());
                promesa->finish();
                return;
            }
            yo->escuchar();
            emit yo->changed();
            promesa->addResult(true);
            promesa->finish();
        });
    return salida;
}

QFuture<void> CartSyncProvider::unpair() {
    const auto codigo = _code;
    const auto negocio = _idNegocio;
    const bool eraHost = _isHost;
    // The path must be taken before the code is reset, since ruta() reads it.
    const std::string nodo = ruta();
    stopListening();
    _code.reset();
    _isHost = false;
    QFuture<void> salida = futuroTerminado();
    if (eraHost && codigo && negocio && _db) {
        auto db = _db;
        db->cancelOnDisconnect(nodo);
        // The removal uses the same single worker as the pushes, so it runs after those already
        // queued; ahead of one, it would see the node written again.
        salida = enSegundoPlano(
            this, &_escrituras, [db, nodo] { db->remove(nodo); }, [](const Resultado<std::monostate>&) {});
    }
    // Sent without waiting for the removal; the returned future is what follows that.
    emit changed();
    return salida;
}

} // namespace korvel::ui
