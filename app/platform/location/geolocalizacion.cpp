/*
 * Answers every position request with the same failure and Spanish text, without touching any
 * device.
 */
#include "app/platform/location/geolocalizacion.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace korvel::platform {

namespace {

class SinServicio : public Geolocalizacion {
public:
    void posicionActual(std::function<void(Resultado)> alResponder) override {
        // Queued on qApp, so the answer comes from the application's event loop after a caller on
        // that thread has returned, not from inside its own call.
        QMetaObject::invokeMethod(
            qApp,
            [alResponder = std::move(alResponder)] {
                alResponder({Estado::fallo, std::nullopt,
                             QStringLiteral("Este equipo no tiene un servicio de ubicación disponible.")});
            },
            Qt::QueuedConnection);
    }
};

} // namespace

std::shared_ptr<Geolocalizacion> geolocalizacionSinServicio() {
    return std::make_shared<SinServicio>();
}

} // namespace korvel::platform
