/*
 * Adds the "marketing" and "precios_programados" screens to the navigation and takes them out
 * again. Each screen factory captures its bundle of state holders by value, so screens opened one
 * after another work on the same holders, resolved once at registration. The providers must
 * therefore be in the container before registrarPantallasMarketing runs.
 */
#include "app/presentation/startup/marketing_wiring.h"

#include "app/core/services/service_container.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/marketing_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/precios_programados_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/marketing/marketing_screen.h"
#include "app/presentation/screens/precios_programados/precios_programados_screen.h"

namespace korvel::ui {

void registrarPantallasMarketing(core::ServiceContainer& c) {
    MarketingServicios marketing;
    marketing.marketing = c.get<MarketingProvider>();
    marketing.negocio = c.get<NegocioProvider>();
    registerNavigationScreen(QStringLiteral("marketing"),
                             [marketing](const NavigationContext&) { return new MarketingScreen(marketing); });
    PreciosProgramadosServicios precios;
    precios.editor.precios = c.get<PreciosProgramadosProvider>();
    precios.editor.catalogo = c.get<CatalogoProvider>();
    precios.perfil = c.get<ProfileProvider>();
    registerNavigationScreen(QStringLiteral("precios_programados"),
                             [precios](const NavigationContext&) { return new PreciosProgramadosScreen(precios); });
}

// The keys have to match those used at registration, letter for letter, or a factory would stay
// behind with its copies of the holders.
void quitarPantallasMarketing() {
    unregisterNavigationScreen(QStringLiteral("marketing"));
    unregisterNavigationScreen(QStringLiteral("precios_programados"));
}

} // namespace korvel::ui
