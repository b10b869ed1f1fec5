/*
 * Gets one fix per request from Qt Positioning's default source and turns its signals into a
 * Resultado. Each request makes its own source, connects the position and error signals to a
 * shared closing step, and only then starts the update. Without a source the request goes to
 * geolocalizacionSinServicio.
 */
#include "app/platform/location/geolocalizacion.h"

#include <QCoreApplication>
#include <QGeoPositionInfoSource>
#include <QMetaObject>
#include <QPointer>

namespace korvel::platform {

namespace {

// Milliseconds: after 15 s without a fix the source reports UpdateTimeoutError, answered as fallo.
constexpr int kEsperaPosicion = 15000;

class QtGeolocalizacion : public Geolocalizacion {
public:
    void posicionActual(std::function<void(Resultado)> alResponder) override {
        auto* fuente = QGeoPositionInfoSource::createDefaultSource(qApp);
        if (fuente == nullptr) {
            geolocalizacionSinServicio()->posicionActual(std::move(alResponder));
            return;
        }
        fuente->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
        // Shared because the position and error handlers each hold a copy of terminar: emptying
        // the function through one is seen by the other.
        auto responder = std::make_shared<std::function<void(Resultado)>>(std::move(alResponder));
        // One answer per fix: the first of a position or an error, then the source goes.
        auto terminar = [fuente, responder](Resultado r) {
            if (!*responder) {
                return;
            }
            // Emptied before the call, so a signal raised while answering finds nothing left to
            // answer.
            auto una = std::exchange(*responder, {});
            fuente->disconnect();
            // Deferred, because this runs inside a signal of the source itself.
            fuente->deleteLater();
            una(std::move(r));
        };
        QObject::connect(fuente, &QGeoPositionInfoSource::positionUpdated, fuente,
                         [terminar](const QGeoPositionInfo& info) {
                             const QGeoCoordinate c = info.coordinate();
                             if (!c.isValid()) {
                                 terminar({Estado::fallo, std::nullopt, QStringLiteral("La posición no es válida.")});
                                 return;
                             }
                             terminar({Estado::ok, core::Coordenadas{c.latitude(), c.longitude()}, {}});
                         });
        QObject::connect(
            fuente, &QGeoPositionInfoSource::errorOccurred, fuente, [terminar](QGeoPositionInfoSource::Error error) {
                switch (error) {
                case QGeoPositionInfoSource::AccessError:
                    terminar({Estado::permisoDenegadoSiempre, std::nullopt, {}});
                    return;
                case QGeoPositionInfoSource::ClosedError:
                    terminar({Estado::servicioApagado, std::nullopt, {}});
                    return;
                case QGeoPositionInfoSource::UpdateTimeoutError:
                    terminar({Estado::fallo, std::nullopt, QStringLiteral("No se obtuvo la posición a tiempo.")});
                    return;
                default:
                    terminar({Estado::fallo, std::nullopt, QStringLiteral("El servicio de ubicación no respondió.")});
                    return;
                }
            });
        // Started last, so that no signal can come before its handler is connected.
        fuente->requestUpdate(kEsperaPosicion);
    }
};

} // namespace

std::shared_ptr<Geolocalizacion> geolocalizacionDelSistema() {
    return std::make_shared<QtGeolocalizacion>();
}

} // namespace korvel::platform
