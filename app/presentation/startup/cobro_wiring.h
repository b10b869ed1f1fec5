#pragma once

class QWidget;

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

struct ContextoCobro;

// Registers what the checkout reads that nobody else registered yet (the dashboard's figures).
void registerCobroServices(core::ServiceContainer& c);
// The checkout's services and sources over the application's state holders; `ventana` carries the messages
// shown after a checkout closed.
ContextoCobro contextoCobroDeLaAplicacion(core::ServiceContainer& c, QWidget* ventana);
// Sets the checkout context every face opened without one uses.
void conectarServiciosCobro(core::ServiceContainer& c, QWidget* ventana);

} // namespace korvel::ui
