/*
 * Holds one process-wide page factory and uses it to push the accounts-receivable page from
 * wherever the caller's widget sits. The factory has to be set before the first opening; until
 * then each attempt returns false.
 */
#include "app/presentation/navigation/cuentas_por_cobrar_apertura.h"

#include "app/presentation/widgets/page_stack.h"

namespace korvel::ui {

namespace {

FabricaCuentasPorCobrar& fabrica() {
    static FabricaCuentasPorCobrar f;
    return f;
}

} // namespace

void setFabricaCuentasPorCobrar(FabricaCuentasPorCobrar f) {
    fabrica() = std::move(f);
}

bool abrirCuentasPorCobrar(QWidget* desde, const QString& telefono, const QString& nombre) {
    if (desde == nullptr || !fabrica()) {
        return false;
    }
    PageStack* pila = PageStack::of(desde);
    if (pila == nullptr && desde->window() != nullptr) {
        // A dialog parented to the window sits outside the stack.
        for (PageStack* candidata : desde->window()->findChildren<PageStack*>()) {
            // Hidden stacks are passed over, so the page does not open where the user cannot see
            // it.
            if (candidata->isVisible()) {
                pila = candidata;
                break;
            }
        }
    }
    if (pila == nullptr) {
        return false;
    }
    // Works on a copy, so replacing the factory while the page is being built cannot destroy the
    // running function.
    const auto hacer = fabrica();
    return pila->push([&] { return hacer(telefono, nombre); }) != nullptr;
}

} // namespace korvel::ui
