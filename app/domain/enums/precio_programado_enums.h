#pragma once

#include <QString>

namespace korvel::domain {

// Whether a scheduled price rule raises or lowers the price.
enum class TipoAjustePrecio {
    aumento,
    descuento,
};

// Whether the rule's value is an amount in pesos or a percentage of the price.
enum class UnidadCalculoPrecio {
    montoFijo,
    porcentaje,
};

// When the rule prices a product: as it is put in the cart or as the order is charged.
enum class MomentoAplicacionPrecio {
    alOrdenar,
    alCobrar,
};

QString toWire(TipoAjustePrecio value);
QString toWire(UnidadCalculoPrecio value);
QString toWire(MomentoAplicacionPrecio value);

// Stored rows are read leniently: any string other than the non-default member's gives the default.
TipoAjustePrecio tipoAjustePrecioFromWire(const QString& text);
UnidadCalculoPrecio unidadCalculoPrecioFromWire(const QString& text);
MomentoAplicacionPrecio momentoAplicacionPrecioFromWire(const QString& text);

} // namespace korvel::domain
