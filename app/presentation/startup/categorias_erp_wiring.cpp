/*
 * Fills the console registry with four factories for ledger categories: the form, the full list,
 * the list of one group and the detail. The factories own the ERP holder, and all but the detail's
 * own the profile holder too, while the widgets they create receive plain pointers. Nothing is
 * built here; the registry calls a factory when the console needs that screen.
 */
#include "app/presentation/startup/categorias_erp_wiring.h"

#include "app/core/services/service_container.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/erp/categorias/erp_categoria_detalle_screen.h"
#include "app/presentation/screens/erp/categorias/erp_categoria_form_dialog.h"
#include "app/presentation/screens/erp/categorias/erp_categorias_screen.h"
#include "app/presentation/screens/erp/consola/registro_consola_erp.h"

namespace korvel::ui {

void registrarCategoriasErp(core::ServiceContainer& c) {
    auto registro = c.get<erp::RegistroConsolaErp>();
    auto erp = c.get<ErpProvider>();
    auto perfil = c.get<ProfileProvider>();
    registro->registrarFormularioCategoria([erp, perfil](QWidget* contexto, const erp::AperturaCategoria& apertura,
                                                         std::function<void(const domain::ErpCategoria&)> alGuardar) {
        erp::ErpCategoriaFormDialog::show(
            contexto, erp.get(), perfil.get(), apertura,
            [alGuardar = std::move(alGuardar)](const std::optional<domain::ErpCategoria>& guardada) {
                // The dialog may report no category at all. `alGuardar` runs only when there is
                // one and the caller supplied a callback.
                if (guardada && alGuardar) {
                    alGuardar(*guardada);
                }
            });
    });
    registro->registrarPantalla(erp::EntradaConsola::categorias,
                                [erp, perfil] { return new erp::ErpCategoriasScreen(erp.get(), perfil.get()); });
    registro->registrarCategoriasDeGrupo([erp, perfil](const std::optional<QString>& idGrupo) {
        return new erp::ErpCategoriasScreen(erp.get(), perfil.get(), idGrupo);
    });
    // The registry holds this factory: it keeps no owning reference to itself.
    registro->registrarDetalleCategoria(
        [erp, registro = std::weak_ptr<erp::RegistroConsolaErp>(registro)](const domain::ErpCategoria& categoria) {
            // The locked pointer lasts only for this statement, so the screen receives a plain
            // pointer and does not keep the registry alive.
            return new erp::ErpCategoriaDetalleScreen(erp.get(), registro.lock().get(), categoria);
        });
}

} // namespace korvel::ui
