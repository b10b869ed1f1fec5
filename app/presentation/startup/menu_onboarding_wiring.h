#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

class RootView;
struct MenuOnboardingServicios;

// The menu import's service, holder and importer (after the backend, functions client and repositories).
void registerMenuOnboardingServices(core::ServiceContainer& c);
MenuOnboardingServicios menuOnboardingServicios(core::ServiceContainer& c);
// Puts MenuOnboardingScreen in the access guard's place for a business without its first catalogue.
void registrarPantallaMenuOnboarding(RootView& root, const MenuOnboardingServicios& servicios);

} // namespace korvel::ui
