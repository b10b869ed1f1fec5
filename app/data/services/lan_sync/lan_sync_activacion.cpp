#include "app/data/services/lan_sync/lan_sync_activacion.h"

#include <QTimer>

#include <utility>

namespace korvel::data {

LanSyncActivacion::LanSyncActivacion(Dependencias deps, QObject* parent)
    : QObject(parent), deps_(std::move(deps)), espera_(new QTimer(this)) {
    espera_->setSingleShot(true);
    connect(espera_, &QTimer::timeout, this, [this] { vencido(); });
}

void LanSyncActivacion::onLiveChanged(bool vivo) {
    // Only a change counts: a terminal that never went live stays out of LAN mode.
    if (vivo == vivo_) {
        return;
    }
    vivo_ = vivo;
    espera_->start(deps_.esperaMs);
}

void LanSyncActivacion::vencido() {
    const bool activo = deps_.lanActivo && deps_.lanActivo();
    if (!vivo_ && !activo && deps_.activar) {
        deps_.activar();
    } else if (vivo_ && activo && deps_.desactivar && (!deps_.pendientes || deps_.pendientes() == 0)) {
        deps_.desactivar();
    }
}

} // namespace korvel::data
