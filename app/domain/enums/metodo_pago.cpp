#include "app/domain/enums/metodo_pago.h"

#include "app/domain/enums/wire_enum_table.h"

namespace korvel::domain {

namespace {
constexpr std::array<WireEnumEntry<MetodoPago>, 4> kTable{{
    {MetodoPago::efectivo, u"efectivo", u"efectivo"},
    {MetodoPago::tarjeta, u"tarjeta", u"tarjeta"},
    {MetodoPago::transferencia, u"transferencia", u"transferencia"},
    {MetodoPago::credito, u"credito", u"credito"},
}};
} // namespace

QString toWire(MetodoPago value) {
    return wireOf(kTable, value);
}

QString name(MetodoPago value) {
    return nameOf(kTable, value);
}

QString textForm(MetodoPago value) {
    return QStringLiteral("MetodoPago.") + name(value);
}

MetodoPago metodoPagoFromWire(const QString& wire) {
    return findByWire(kTable, wire.trimmed().toLower()).value_or(MetodoPago::efectivo);
}

QString etiquetaMetodoPago(const std::optional<MetodoPago>& metodo) {
    if (!metodo) {
        return QStringLiteral("Transferencia / Tarjeta");
    }
    switch (*metodo) {
    case MetodoPago::efectivo:
        return QStringLiteral("Efectivo");
    case MetodoPago::tarjeta:
        return QStringLiteral("Tarjeta");
    case MetodoPago::transferencia:
        return QStringLiteral("Transferencia");
    case MetodoPago::credito:
        return QStringLiteral("Crédito");
    }
    return QStringLiteral("Transferencia / Tarjeta");
}

} // namespace korvel::domain
