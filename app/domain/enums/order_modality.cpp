#include "app/domain/enums/order_modality.h"

namespace korvel::domain {

TipoEntrega tipoEntregaDe(std::optional<OrderModality> modality) {
    switch (modality.value_or(OrderModality::local)) {
    case OrderModality::llevar:
        return TipoEntrega::llevar;
    case OrderModality::domicilio:
        return TipoEntrega::domicilio;
    case OrderModality::agendar:
        return TipoEntrega::agendar;
    case OrderModality::local:
        break;
    }
    return TipoEntrega::local;
}

} // namespace korvel::domain
