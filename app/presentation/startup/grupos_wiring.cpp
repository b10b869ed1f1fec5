/*
 * Registers the accounts screen under the console's cuentas entry, with holders taken from the
 * container once. The template's business name is read from the preferences each time a screen is
 * built, so a changed preference applies to the next screen.
 */
#include "app/presentation/startup/grupos_wiring.h"

#include "app/core/services/service_container.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/erp/consola/registro_consola_erp.h"
#include "app/presentation/screens/erp/grupos/grupos_screen.h"

namespace korvel::ui {

void registrarPantallaGruposErp(core::ServiceContainer& c) {
    erp::ServiciosGrupos servicios;
    servicios.erp = c.get<ErpProvider>();
    servicios.perfil = c.get<ProfileProvider>();
    servicios.catalogo = c.get<CatalogoProvider>();
    auto registro = c.get<erp::RegistroConsolaErp>();
    servicios.registro = registro;
    auto preferencias = c.get<platform::Preferences>();
    registro->registrarPantalla(erp::EntradaConsola::cuentas, [servicios, preferencias]() -> QWidget* {
        // Changes go to a copy, so a name read for one screen does not carry over to the next
        // after the preference is removed.
        erp::ServiciosGrupos s = servicios;
        // A missing or blank preference leaves the bundle's own name in place; "  Lavado  " is
        // used as "Lavado".
        if (const auto nombre =
                preferencias ? preferencias->getString(QStringLiteral("erp_nombre_plantilla_grupos")) : std::nullopt;
            nombre && !nombre->trimmed().isEmpty()) {
            s.nombrePlantilla = nombre->trimmed();
        }
        return new erp::GruposScreen(std::move(s));
    });
}

} // namespace korvel::ui
