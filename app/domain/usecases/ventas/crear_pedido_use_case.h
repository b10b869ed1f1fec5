#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/domain/repositories/ventas_repository.h"

namespace korvel::domain {

// The one business check of a draft before it is created or edited; throws the first failing kind:
// CarritoVacioException, ClienteRequeridoException (home delivery without customer or address; a blank
// id counts as absent), FechaAgendaRequeridaException, ClienteReservaRequeridoException.
void validarDraftPedido(const VentaDraft& draft);

// Creates an order from a validated draft.
class CrearPedidoUseCase {
public:
    explicit CrearPedidoUseCase(VentasRepository& repository) : _repository(repository) {}

    Venta call(const VentaDraft& draft) const;

private:
    VentasRepository& _repository;
};

} // namespace korvel::domain
