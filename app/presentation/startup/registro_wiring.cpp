/*
 * Prepares what a person without access to a business sees: the registration form, the pending
 * notice and the denial, together with the services behind them. The settings and the container's
 * services are gathered into two bundles, the registration one containing the notice one, and the
 * screen factories copy them. Accounts, profile and session are read when a screen asks, so the
 * answers follow the current sign-in. Actions that cause the clicked screen to be replaced are
 * queued on the event loop.
 */
#include "app/presentation/startup/registro_wiring.h"

#include "app/core/services/service_container.h"
#include "app/core/services/supabase_auth_bridge.h"
#include "app/data/services/geocoding_service.h"
#include "app/data/services/web_map_picker_service.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/http/http_client.h"
#include "app/platform/link_opener.h"
#include "app/platform/platform_config.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/auth/access_denied_screen.h"
#include "app/presentation/screens/auth/solicitud_pendiente_screen.h"
#include "app/presentation/widgets/map/map_view.h"
#include "app/presentation/widgets/page_stack.h"

#include <QApplication>
#include <QPointer>

namespace korvel::ui {

void registerRegistroServices(core::ServiceContainer& c, const platform::PlatformConfig& config) {
    // The settings are captured by value, so the factory does not depend on the caller's object
    // still existing when it runs.
    c.add<data::GeocodingService>([config](core::ServiceContainer& c) {
        return std::make_shared<data::GeocodingService>(
            c.get<platform::HttpClient>(), data::GeocodingConfig{config.mapsApiUrl, config.mapsApiKey,
                                                                 config.nominatimUrl, config.nominatimContactEmail});
    });
    c.add<data::RegistroNegocioRemoteDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::RegistroNegocioRemoteDataSource>(c.get<platform::BackendClient>());
    });
    c.add<platform::Geolocalizacion>([](core::ServiceContainer&) { return platform::geolocalizacionDelSistema(); });
    // The delivery pin in the browser: the page's tiles and address search from the same settings.
    c.add<data::WebMapPickerService>([config](core::ServiceContainer& c) {
        std::weak_ptr<data::GeocodingService> geo = c.get<data::GeocodingService>();
        return std::make_shared<data::WebMapPickerService>(
            [geo](double lat, double lng) -> std::optional<data::DireccionGeocodificada> {
                const auto g = geo.lock();
                // An empty address tells the picker that the point could not be resolved, whether
                // the service has gone or found nothing.
                return g ? g->reverseGeocode(lat, lng) : std::nullopt;
            },
            c.get<platform::LinkOpener>(),
            data::WebMapPickerConfig{QString::fromStdString(config.mapTileUrl),
                                     QString::fromStdString(config.nominatimUrl)});
    });
}

std::function<void()> cerrarSesionDispositivo(core::ServiceContainer& c) {
    auto auth = c.get<platform::AuthClient>();
    auto bridge = c.get<core::SupabaseAuthBridge>();
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    return [auth, bridge, perfil] {
        // The sign-in is checked before anything is cleared, so the choice between the two
        // branches rests on the state at the moment of the call.
        const bool app = auth->currentUser().has_value();
        // The desktop session is cleared in both cases, so none stays behind after the app user
        // has signed out.
        bridge->clearDevSession();
        if (app) {
            auth->signOut(); // the sign-in watch clears the session
        } else if (const auto p = perfil.lock()) {
            // No app user means no sign-out that the watch could notice, so the profile is cleared
            // directly here.
            p->clearProfile();
        }
    };
}

// Collects the services and actions that the notices share. The sign-out is built by the function
// above and wrapped so that it runs later than the click.
AvisoAccesoServicios avisoAccesoServicios(core::ServiceContainer& c, const platform::PlatformConfig& config) {
    AvisoAccesoServicios s;
    s.perfil = c.get<ProfileProvider>();
    auto auth = c.get<platform::AuthClient>();
    auto bridge = c.get<core::SupabaseAuthBridge>();
    s.uidActual = [auth, bridge]() -> std::optional<QString> {
        // The app's user takes precedence; the desktop session's uid is used only when nobody is
        // signed in there.
        if (const auto user = auth->currentUser()) {
            return QString::fromStdString(user->uid);
        }
        return bridge->uidSesionDev();
    };
    // After the click: the guard replaces the screen that was clicked.
    s.cerrarSesion = [salir = cerrarSesionDispositivo(c)] {
        // The queued call copies the function, so it still works after the screen that started it
        // has been deleted.
        QMetaObject::invokeMethod(qApp, salir, Qt::QueuedConnection);
    };
    s.enlaces = c.get<platform::LinkOpener>();
    s.whatsappSoporte = QString::fromStdString(config.supportWhatsapp);
    return s;
}

RegistroServicios registroServicios(core::ServiceContainer& c, const platform::PlatformConfig& config) {
    RegistroServicios s;
    s.aviso = avisoAccesoServicios(c, config);
    s.registro = c.get<data::RegistroNegocioRemoteDataSource>();
    // The form's map gets address search, the device's position and tiles from one place. The tile
    // source is made from the configured template, the same setting the browser picker uses.
    s.mapa = mapaServiciosDe(
        c.get<data::GeocodingService>(), c.get<platform::Geolocalizacion>(),
        tileSourceDesdePlantilla(QString::fromStdString(config.mapTileUrl), c.get<platform::HttpClient>()));
    auto auth = c.get<platform::AuthClient>();
    std::weak_ptr<ProfileProvider> perfil = s.aviso.perfil;
    // The applicant's details are gathered at each call, because the sign-in and the profile can
    // change while the form is in use.
    s.cuenta = [auth, perfil] {
        data::CuentaSolicitante cuenta;
        if (const auto user = auth->currentUser()) {
            cuenta.uid = QString::fromStdString(user->uid);
            // The phone of the sign-in and the phone of the profile go into separate fields, and
            // neither overwrites the other. A missing value becomes an empty string.
            cuenta.telefonoCuenta = QString::fromStdString(user->phoneNumber.value_or(std::string()));
        }
        if (const auto p = perfil.lock(); p && p->profile()) {
            cuenta.telefonoPerfil = p->profile()->telefono.value_or(QString());
            cuenta.email = p->profile()->email.value_or(QString());
        }
        return cuenta;
    };
    s.hayAppFirebase = config.hasFirebaseApp();
    auto bridge = c.get<core::SupabaseAuthBridge>();
    // The bridge is held strongly, so the choice of a business can still be passed on for as long
    // as a copy of this bundle exists.
    s.seleccionarNegocio = [bridge](const QString& id) { bridge->setNegocioSeleccionado(id); };
    return s;
}

// The factories keep copies of both bundles, so the caller's may go out of scope. The root view is
// kept by reference only during this call; afterwards the retry action watches it through a
// QPointer.
void registrarPantallasAcceso(RootView& root, const AvisoAccesoServicios& aviso, const RegistroServicios& registro) {
    root.setScreenFactory(
        AccessScreen::solicitudRegistro, [registro](const AccessDecision&, QWidget* parent) -> QWidget* {
            // In a page stack of its own, so the map pin screen opens over it.
            auto* pila = new PageStack(
                new SolicitudRegistroScreen(registro, SolicitudRegistroScreen::Modo::propietario), parent);
            // The stack carries the screen name, since it is the stack and not the form inside it
            // that the factory returns.
            pila->setObjectName(screenName(AccessScreen::solicitudRegistro));
            return pila;
        });
    root.setScreenFactory(AccessScreen::solicitudPendiente, [aviso](const AccessDecision&, QWidget* parent) {
        return new SolicitudPendienteScreen(aviso, false, parent);
    });
    // The factory is stored in the root view itself and its retry action may be called later, so
    // the view is watched and not owned.
    QPointer<RootView> guardia(&root);
    root.setScreenFactory(
        AccessScreen::accessDenied, [aviso, guardia](const AccessDecision& d, QWidget* /*parent*/) -> QWidget* {
            // Stays empty when the decision offers no retry, and the denial screen receives it
            // that way.
            std::function<void()> reintentar;
            if (d.offerRetry) {
                // After the click: the reload replaces the screen that was clicked.
                reintentar = [guardia] {
                    QMetaObject::invokeMethod(
                        guardia,
                        [guardia] {
                            // The view can be destroyed between the click and the queued call, so
                            // it is checked again just before the signal is emitted.
                            if (!guardia.isNull()) {
                                emit guardia->retryProfileRequested();
                            }
                        },
                        Qt::QueuedConnection);
                };
            }
            // The icon follows the same flag as the retry: a denial that can be retried shows the
            // connection icon, a final one the block icon.
            return new AccessDeniedScreen(d.deniedTitle, d.deniedText,
                                          d.offerRetry ? core::MaterialIcon("wifi_off") : core::MaterialIcon("block"),
                                          reintentar, aviso.cerrarSesion);
        });
}

} // namespace korvel::ui
