/*
 * Asks an optional library for the device's position over a C interface. The callback travels as a
 * heap pointer in the context argument and comes back in responder, which maps the library's state
 * code to a Resultado. When the symbol is missing or the request is refused, the same callback
 * goes to geolocalizacionSinServicio instead.
 */
#include "app/platform/location/geolocalizacion.h"
#include "app/platform/modules/modulo_opcional.h"
#include "app/platform/modules/modulos_abi.h"

namespace korvel::platform {

namespace {

// The positioning library (korvel_ubicacion) is opened on the first fix asked for; without it, or without a
// positioning source on the system, as geolocalizacionSinServicio.
class GeolocalizacionDelSistema : public Geolocalizacion {
public:
    void posicionActual(std::function<void(Resultado)> alResponder) override {
        const auto pedir = reinterpret_cast<KorvelUbicacionPedir>(
            simboloDeModulo(QStringLiteral("korvel_ubicacion"), "korvel_ubicacion_pedir"));
        auto* pendiente = new std::function<void(Resultado)>(std::move(alResponder));
        // A return of 0 leaves the callback owned here, so responder must not run for that
        // request; any other value hands ownership to responder.
        if (pedir == nullptr || pedir(&GeolocalizacionDelSistema::responder, pendiente) == 0) {
            auto sinServicio = std::move(*pendiente);
            delete pendiente;
            geolocalizacionSinServicio()->posicionActual(std::move(sinServicio));
        }
    }

private:
    static void responder(void* contexto, int estado, double latitud, double longitud, const char* error) {
        // Takes ownership back, so the function is freed on return; a second call with the same
        // context would use freed memory.
        std::unique_ptr<std::function<void(Resultado)>> pendiente(
            static_cast<std::function<void(Resultado)>*>(contexto));
        Resultado r;
        switch (estado) {
        case korvelUbicacionOk:
            r = {Estado::ok, core::Coordenadas{latitud, longitud}, {}};
            break;
        case korvelUbicacionServicioApagado:
            r.estado = Estado::servicioApagado;
            break;
        case korvelUbicacionPermisoDenegadoSiempre:
            r.estado = Estado::permisoDenegadoSiempre;
            break;
        // Codes without a case of their own end here; a null text gives an empty error.
        default:
            r.estado = Estado::fallo;
            r.error = error != nullptr ? QString::fromUtf8(error) : QString();
            break;
        }
        (*pendiente)(std::move(r));
    }
};

} // namespace

std::shared_ptr<Geolocalizacion> geolocalizacionDelSistema() {
    return std::make_shared<GeolocalizacionDelSistema>();
}

} // namespace korvel::platform
