#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The ledger categories in the ERP console: the drawer's "Categorías", one group's categories, the category form
// (also the transaction form's "Más" and "+ Subcategoría") and a category's detail.
void registrarCategoriasErp(core::ServiceContainer& c);

} // namespace korvel::ui
