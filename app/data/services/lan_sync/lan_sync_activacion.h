#pragma once

#include <QObject>

#include <functional>

class QTimer;

namespace korvel::data {

// When the local-network sync starts and stops besides a failed sale write: a terminal that sells nothing
// (a kitchen display) still joins once the realtime connection has been down for a while, and leaves once
// it has been back as long with nothing left to replay.
class LanSyncActivacion : public QObject {
public:
    struct Dependencias {
        std::function<bool()> lanActivo;
        std::function<int()> pendientes;
        std::function<void()> activar;
        std::function<void()> desactivar;
        int esperaMs = 10000;
    };

    explicit LanSyncActivacion(Dependencias deps, QObject* parent = nullptr);

    // The realtime connection's live flag changed.
    void onLiveChanged(bool vivo);

private:
    void vencido();

    Dependencias deps_;
    QTimer* espera_;
    bool vivo_ = true;
};

} // namespace korvel::data
