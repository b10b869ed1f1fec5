#pragma once

#include "app/presentation/screens/settings/cocinas/cocina_filtro_estado.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace korvel::platform {
class ImagePicker;
}

namespace korvel::ui {

class ActiveEmpleadoProvider;
class CatalogoProvider;
class EmpleadosProvider;
class ModulosProvider;
class NegocioProvider;
class PrintersProvider;
class ProfileProvider;

// The holders the printers and stations screen, its tabs and the station form read and change.
struct ImpresorasServicios {
    std::shared_ptr<PrintersProvider> printers;
    std::shared_ptr<CatalogoProvider> catalogo;
    std::shared_ptr<ModulosProvider> modulos;
    std::shared_ptr<EmpleadosProvider> empleados;
    std::shared_ptr<ProfileProvider> profile;
    std::shared_ptr<ActiveEmpleadoProvider> operador;
    // The business's name and phone on the ticket preview.
    std::shared_ptr<NegocioProvider> negocio;
    // The receipt logo's picker and the folder its file goes to (the program's data folder).
    std::shared_ptr<platform::ImagePicker> selectorImagenes;
    QString carpetaDatos;
    // The business selected in the backend session, when the profile names none.
    std::function<std::optional<QString>()> negocioDeSesion;
    // The phone kitchen display, pushed when the screen is outside the counter shell.
    std::function<QWidget*()> pantallaKds;

    // The table picker over `sobre` (a kiosk station's table): answers "CLEAR" (no table), a table's id and
    // name, or none when it was closed. None: the station form offers no picker.
    std::function<void(QWidget* sobre, std::function<void(std::optional<std::pair<QString, QString>>)> alElegir)>
        elegirMesa;

    // The profile's active business, else the session's; none when neither is set.
    std::optional<QString> idNegocio() const;
    // The operator's role, else the profile's: admin or super admin.
    bool esAdministrador() const;
};

// What a station's menu filter reads now: the listed products, the categories, the stations and the mode.
cocina_filtro::Catalogo catalogoFiltroCocina(const ImpresorasServicios& s, const std::optional<QString>& idEditada);
// Whether the kitchen display counts without a printer (the kitchen mode is not "impresora").
bool pantallaSinImpresoraCuenta(const ImpresorasServicios& s);

} // namespace korvel::ui
