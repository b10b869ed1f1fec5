/*
 * Maps delivery kinds to and from their wire text through one four-row table, which both
 * directions scan from the top.
 */
#include "app/domain/enums/tipo_entrega.h"

#include "app/core/errors/korvel_exception.h"
#include "app/domain/enums/wire_enum_table.h"

namespace korvel::domain {

namespace {
constexpr std::array<WireEnumEntry<TipoEntrega>, 4> kTable{{
    {TipoEntrega::local, u"local", u"local"},
    {TipoEntrega::llevar, u"llevar", u"llevar"},
    {TipoEntrega::domicilio, u"domicilio", u"domicilio"},
    {TipoEntrega::agendar, u"agendar", u"agendar"},
}};
} // namespace

QString toWire(TipoEntrega value) {
    return wireOf(kTable, value);
}

QString name(TipoEntrega value) {
    return nameOf(kTable, value);
}

QString textForm(TipoEntrega value) {
    return QStringLiteral("TipoEntrega.") + name(value);
}

TipoEntrega tipoEntregaFromWire(const QString& wire) {
    // This alias has no row in the table, so it is read but never written back: "servicio" comes
    // in as agendar, and toWire then gives "agendar".
    if (wire == u"servicio") {
        return TipoEntrega::agendar;
    }
    if (const auto value = findByWire(kTable, wire)) {
        return *value;
    }
    throw core::InvalidArgumentError(QStringLiteral("TipoEntrega desconocido: ") + wire);
}

} // namespace korvel::domain
