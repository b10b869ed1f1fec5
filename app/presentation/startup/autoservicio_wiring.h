#pragma once

#include "app/presentation/screens/autoservicio/autoservicio_servicios.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

class RootView;
struct ShellServicios;

// What the self-service kiosk reads, from the container and the counter shell's holders.
AutoservicioServicios serviciosAutoservicio(core::ServiceContainer& c, const ShellServicios& shell,
                                            std::shared_ptr<PedidoCartHydrator> hidratador);
// The kiosk in place of the access guard's placeholder.
void registrarPantallaAutoservicio(RootView& root, const AutoservicioServicios& servicios);
// The table picker of the kiosk-station form.
std::function<void(QWidget*, std::function<void(std::optional<std::pair<QString, QString>>)>)>
elegirMesaAutoservicio(core::ServiceContainer& c);

} // namespace korvel::ui
