#include "app/domain/enums/estado_venta.h"

#include "app/core/errors/korvel_exception.h"
#include "app/domain/enums/wire_enum_table.h"

namespace korvel::domain {

namespace {
constexpr std::array<WireEnumEntry<EstadoVenta>, 3> kTable{{
    {EstadoVenta::pendientePago, u"pendiente_pago", u"pendientePago"},
    {EstadoVenta::pagada, u"Pagada", u"pagada"},
    {EstadoVenta::cancelada, u"cancelada", u"cancelada"},
}};
} // namespace

QString toWire(EstadoVenta value) {
    return wireOf(kTable, value);
}

QString name(EstadoVenta value) {
    return nameOf(kTable, value);
}

QString textForm(EstadoVenta value) {
    return QStringLiteral("EstadoVenta.") + name(value);
}

EstadoVenta estadoVentaFromWire(const QString& wire) {
    if (const auto value = findByWire(kTable, wire)) {
        return *value;
    }
    throw core::InvalidArgumentError(QStringLiteral("EstadoVenta desconocido: ") + wire);
}

} // namespace korvel::domain
