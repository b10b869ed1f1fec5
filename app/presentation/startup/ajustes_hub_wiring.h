#pragma once

#include <QWidget>

#include <functional>

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::platform {
struct PlatformConfig;
}

namespace korvel::ui {

// The hub's registry of rows and role card (`RegistroAjustes`) in the container; other features register
// into it.
void registerAjustesServices(core::ServiceContainer& c);

// "Ajustes", built from the container's holders and services.
std::function<QWidget*()> fabricaPantallaAjustes(core::ServiceContainer& c, const platform::PlatformConfig& config);

// "Reportar Problema": one dialog behind the drawer's entry and the hub's row.
void registrarDiagnosticoSoporte(core::ServiceContainer& c);
void quitarDiagnosticoSoporte();

// "Perfil del Negocio" over the active business.
std::function<QWidget*()> fabricaPerfilNegocio(core::ServiceContainer& c);

} // namespace korvel::ui
