#include "app/domain/enums/estado_pedido.h"

#include "app/core/errors/korvel_exception.h"
#include "app/domain/enums/wire_enum_table.h"

namespace korvel::domain {

namespace {
constexpr std::array<WireEnumEntry<EstadoPedido>, 7> kTable{{
    {EstadoPedido::recibido, u"recibido", u"recibido"},
    {EstadoPedido::enPreparacion, u"en preparación", u"enPreparacion"},
    {EstadoPedido::preparado, u"preparado", u"preparado"},
    {EstadoPedido::enCamino, u"en camino", u"enCamino"},
    {EstadoPedido::repartidorEnPuerta, u"repartidor_en_puerta", u"repartidorEnPuerta"},
    {EstadoPedido::entregado, u"entregado", u"entregado"},
    {EstadoPedido::cancelado, u"cancelado", u"cancelado"},
}};
} // namespace

QString toWire(EstadoPedido value) {
    return wireOf(kTable, value);
}

QString name(EstadoPedido value) {
    return nameOf(kTable, value);
}

QString textForm(EstadoPedido value) {
    return QStringLiteral("EstadoPedido.") + name(value);
}

EstadoPedido estadoPedidoFromWire(const QString& wire) {
    if (wire == u"rechazado") {
        return EstadoPedido::cancelado;
    }
    if (const auto value = findByWire(kTable, wire)) {
        return *value;
    }
    throw core::InvalidArgumentError(QStringLiteral("EstadoPedido desconocido: ") + wire);
}

} // namespace korvel::domain
