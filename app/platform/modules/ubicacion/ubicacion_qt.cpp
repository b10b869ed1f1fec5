// The system's positioning service through Qt Positioning (on Linux the location daemon, on Windows its
// location API), in a library of its own so it loads when a screen first asks for the position.

#include "app/platform/modules/modulos_abi.h"

#include <QCoreApplication>
#include <QGeoPositionInfoSource>

#include <memory>

namespace {

constexpr int kEsperaPosicion = 15000;

} // namespace

KORVEL_MODULO_EXPORT int korvel_ubicacion_pedir(KorvelUbicacionRespuesta responder, void* contexto) {
    auto* fuente = QGeoPositionInfoSource::createDefaultSource(qApp);
    if (fuente == nullptr) {
        return 0;
    }
    fuente->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
    // One answer per fix: the first of a position or an error, then the source goes.
    auto respondido = std::make_shared<bool>(false);
    auto terminar = [fuente, responder, contexto, respondido](int estado, double lat, double lon, const char* error) {
        if (*respondido) {
            return;
        }
        *respondido = true;
        fuente->disconnect();
        fuente->deleteLater();
        responder(contexto, estado, lat, lon, error);
    };
    QObject::connect(fuente, &QGeoPositionInfoSource::positionUpdated, fuente,
                     [terminar](const QGeoPositionInfo& info) {
                         const QGeoCoordinate c = info.coordinate();
                         if (!c.isValid()) {
                             terminar(korvelUbicacionFallo, 0, 0, "La posición no es válida.");
                             return;
                         }
                         terminar(korvelUbicacionOk, c.latitude(), c.longitude(), nullptr);
                     });
    QObject::connect(fuente, &QGeoPositionInfoSource::errorOccurred, fuente,
                     [terminar](QGeoPositionInfoSource::Error error) {
                         switch (error) {
                         case QGeoPositionInfoSource::AccessError:
                             terminar(korvelUbicacionPermisoDenegadoSiempre, 0, 0, nullptr);
                             return;
                         case QGeoPositionInfoSource::ClosedError:
                             terminar(korvelUbicacionServicioApagado, 0, 0, nullptr);
                             return;
                         case QGeoPositionInfoSource::UpdateTimeoutError:
                             terminar(korvelUbicacionFallo, 0, 0, "No se obtuvo la posición a tiempo.");
                             return;
                         default:
                             terminar(korvelUbicacionFallo, 0, 0, "El servicio de ubicación no respondió.");
                             return;
                         }
                     });
    fuente->requestUpdate(kEsperaPosicion);
    return 1;
}
