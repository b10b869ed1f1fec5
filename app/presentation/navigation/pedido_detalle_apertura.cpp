/*
 * Keeps the order-detail factory for the whole process and pushes the page it builds, passing the
 * caller's close callback on to the stack.
 */
#include "app/presentation/navigation/pedido_detalle_apertura.h"

#include "app/presentation/widgets/page_stack.h"

namespace korvel::ui {

namespace {

FabricaPedidoDetalle& fabrica() {
    static FabricaPedidoDetalle f;
    return f;
}

} // namespace

void setFabricaPedidoDetalle(FabricaPedidoDetalle f) {
    fabrica() = std::move(f);
}

bool abrirPedidoDetalle(QWidget* desde, const QString& idVenta, std::function<void()> alCerrar) {
    PageStack* pila = desde != nullptr ? PageStack::of(desde) : nullptr;
    // Blank ids are refused too, but trimming serves only this test: the factory receives the id
    // unchanged.
    if (pila == nullptr || !fabrica() || idVenta.trimmed().isEmpty()) {
        return false;
    }
    const auto hacer = fabrica();
    PageStack::OnPopped alSalir;
    if (alCerrar) {
        // Drops the value the stack hands over on closing, since the caller's callback takes none.
        alSalir = [alCerrar = std::move(alCerrar)](const QVariant&) { alCerrar(); };
    }
    return pila->push([&] { return hacer(idVenta); }, std::move(alSalir)) != nullptr;
}

} // namespace korvel::ui
