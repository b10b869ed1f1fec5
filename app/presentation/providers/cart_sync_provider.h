#pragma once

#include "app/core/json/json.h"
#include "app/core/utils/subscription.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <optional>

class QTimer;

namespace korvel::platform {
class RealtimeDatabase;
}

namespace korvel::ui {

class CartProvider;
class CatalogoProvider;

// The shared cart: two devices of one business work on one cart under a six-digit code, at
// "negocios/<business>/cajas/<code>/cart". The host publishes its cart under a new code; the other device
// joins with it and takes that cart over. From then on both publish every change 250 ms after the last one,
// and both follow the node: a change pushed by the other device replaces this device's cart (its own pushes,
// recognised by the writer id, are ignored).
class CartSyncProvider : public QObject {
    Q_OBJECT
public:
    static constexpr int kEsperaPublicarMs = 250;

    // Without a database handle hosting and joining are refused.
    explicit CartSyncProvider(std::shared_ptr<platform::RealtimeDatabase> db, QObject* parent = nullptr);
    ~CartSyncProvider() override;

    // The container's feed; the cart is listened to from the first call on.
    void update(std::shared_ptr<CartProvider> cart, std::shared_ptr<CatalogoProvider> catalogo,
                std::optional<QString> idNegocio);

    // A new pairing with this device's cart; its code, or none without a business or a database.
    QFuture<std::optional<QString>> host();
    // Takes over the cart published under `codigo`; false when there is none. A failed read or a cart of the
    // wrong shape fails the future and leaves the mirror as it was.
    QFuture<bool> join(const QString& codigo);
    // Leaves the pairing; the host also removes the node.
    QFuture<void> unpair();

    const std::optional<QString>& code() const { return _code; }
    bool isHost() const { return _isHost; }
    const QString& writerId() const { return _writerId; }
    // A push is waiting for its 250 ms.
    bool publicacionPendiente() const;
    // Runs the waiting push now (tests and a closing window).
    void publicarAhora();
    // A map as the live subscription delivers it.
    void alRecibir(const core::json::Json& mapa);

signals:
    void changed();
    // A change of the other device reached this cart.
    void recibido();

private:
    void onLocalChange();
    QFuture<void> pushLocal();
    void stopListening();
    void escuchar();
    // Applies a received cart; throws, with nothing changed, when it does not have the mirror's shape.
    void aplicar(const core::json::Json& mapa);
    std::string ruta() const;

    std::shared_ptr<platform::RealtimeDatabase> _db;
    QString _writerId;
    std::shared_ptr<CartProvider> _cart;
    std::shared_ptr<CatalogoProvider> _catalogo;
    std::optional<QString> _idNegocio;
    std::optional<QString> _code;
    bool _isHost = false;
    bool _listeningToCart = false;
    bool _applyingRemote = false;
    QTimer* _debounce = nullptr;
    core::Subscription _vigilancia;
    // The last cart taken over: the subscription's first value repeats it.
    core::json::Json _ultimoRecibido;
    // One worker, so the pushes of one device reach the tree in order.
    QThreadPool _escrituras;
};

} // namespace korvel::ui
