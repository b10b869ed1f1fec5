#pragma once

#include "app/presentation/providers/profile_provider.h"

#include <QMetaObject>
#include <QObject>

#include <memory>

namespace korvel::ui {

// Starts `holder` on the active business of every loaded profile (after the current event) and stops it when
// the profile goes. `Holder` has start(id) and stop().
template <typename Holder>
void alimentarDesdePerfil(const std::shared_ptr<Holder>& holder, const std::shared_ptr<ProfileProvider>& perfil) {
    std::weak_ptr<Holder> debil = holder;
    std::weak_ptr<ProfileProvider> perfilDebil = perfil;
    QObject::connect(perfil.get(), &ProfileProvider::changed, holder.get(), [debil, perfilDebil] {
        const auto h = debil.lock();
        const auto p = perfilDebil.lock();
        if (!h || !p) {
            return;
        }
        if (p->status() == ProfileProvider::Status::loaded && p->profile() && p->idNegocioActivo()) {
            const QString negocio = *p->idNegocioActivo();
            QMetaObject::invokeMethod(
                h.get(),
                [debil, negocio] {
                    if (const auto vivo = debil.lock()) {
                        vivo->start(negocio);
                    }
                },
                Qt::QueuedConnection);
        } else if (p->status() == ProfileProvider::Status::initial || !p->profile()) {
            h->stop();
        }
    });
}

} // namespace korvel::ui
