/*
 * Converts cash movement kinds to and from wire text through one table, so a kind without a row
 * writes an empty string and cannot be read back.
 */
#include "app/domain/enums/tipo_movimiento_caja.h"

#include "app/core/errors/korvel_exception.h"
#include "app/domain/enums/wire_enum_table.h"

namespace korvel::domain {

namespace {
constexpr std::array<WireEnumEntry<TipoMovimientoCaja>, 3> kTable{{
    {TipoMovimientoCaja::entrada, u"entrada", u"entrada"},
    {TipoMovimientoCaja::salida, u"salida", u"salida"},
    {TipoMovimientoCaja::reembolso, u"reembolso", u"reembolso"},
}};
} // namespace

QString toWire(TipoMovimientoCaja value) {
    return wireOf(kTable, value);
}

TipoMovimientoCaja tipoMovimientoCajaFromWire(const QString& wire) {
    // The table holds lower-case text and findByWire compares exactly, so " Salida " matches only
    // after this cleaning.
    if (const auto value = findByWire(kTable, wire.trimmed().toLower())) {
        return *value;
    }
    throw core::InvalidArgumentError(QStringLiteral("TipoMovimientoCaja desconocido: ") + wire);
}

} // namespace korvel::domain
