#pragma once

#include "app/presentation/screens/catalogo/catalogo_lista_screen.h"
#include "app/presentation/screens/catalogo/producto_form_servicios.h"
#include "app/presentation/widgets/pos/product_grid_empty_state.h"

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The product form's and the category sheet's collaborators from the container (the catalogue repository,
// picture storage and picker, the catalogue, modules, printers, staff and profile, the scanner).
ProductoFormServicios serviciosProductoForm(core::ServiceContainer& container);
// The selling grid's empty state: "Añadir producto" opens the product form, "O crear primero una categoría"
// the category sheet.
ProductGridEmptyState::Acciones accionesCatalogoVacio(const ProductoFormServicios& servicios);

// The modifier groups' holder in the container: after every stored group write it refreshes the catalogue, whose
// products carry the groups the counter's modifier dialog offers.
void registrarModificadores(core::ServiceContainer& container);
// The catalogue screen's collaborators, and its registration as the "catalog" entry.
CatalogoListaServicios serviciosCatalogoLista(core::ServiceContainer& container);
void registrarPantallaCatalogo(core::ServiceContainer& container);

} // namespace korvel::ui
