/*
 * Runs the same draft checks as order creation, then passes the draft and both ids on; a failed
 * check throws before any edit.
 */
#include "app/domain/usecases/ventas/editar_pedido_use_case.h"

#include "app/domain/usecases/ventas/crear_pedido_use_case.h"

namespace korvel::domain {

EditarPedidoResultado EditarPedidoUseCase::call(const VentaDraft& draft, const QString& idNegocio,
                                                const QString& idVenta) const {
    validarDraftPedido(draft);
    return _repository.editarPedido(draft, idNegocio, idVenta);
}

} // namespace korvel::domain
