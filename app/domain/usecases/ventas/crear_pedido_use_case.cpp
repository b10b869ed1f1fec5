/*
 * Checks a draft order and, if it passes, has the sales repository create it. The checks stop at
 * the first failure, so a refused draft never reaches the repository.
 */
#include "app/domain/usecases/ventas/crear_pedido_use_case.h"

#include "app/domain/errors/ventas_errors.h"

namespace korvel::domain {

namespace {
bool tieneTexto(const std::optional<QString>& value) {
    return value && !value->trimmed().isEmpty();
}
} // namespace

void validarDraftPedido(const VentaDraft& draft) {
    if (draft.detalles.empty()) {
        throw CarritoVacioException(ventas_mensajes::carritoVacio());
    }
    // The procedure receives blank ids as null, so blank must fail here like absent.
    if (draft.tipoEntrega == TipoEntrega::domicilio &&
        (!tieneTexto(draft.idCliente) || !tieneTexto(draft.idDireccion))) {
        throw ClienteRequeridoException(ventas_mensajes::clienteRequerido());
    }
    // The date and contact checks below apply to scheduled orders only.
    if (draft.tipoEntrega != TipoEntrega::agendar) {
        return;
    }
    if (!draft.agendadoPara) {
        throw FechaAgendaRequeridaException(ventas_mensajes::fechaAgendaRequerida());
    }
    // One of the three is enough: a phone number alone passes, a name of blanks alone does not.
    if (!tieneTexto(draft.idCliente) && !tieneTexto(draft.telefonoCliente) &&
        !tieneTexto(draft.nombreClienteMostrador)) {
        throw ClienteReservaRequeridoException(ventas_mensajes::clienteReservaRequerido());
    }
}

Venta CrearPedidoUseCase::call(const VentaDraft& draft) const {
    validarDraftPedido(draft);
    return _repository.crearPedido(draft);
}

} // namespace korvel::domain
