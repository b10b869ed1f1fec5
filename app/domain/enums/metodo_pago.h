#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

// How a sale was paid; stored in the column `metodo_pago`.
enum class MetodoPago {
    efectivo,
    tarjeta,
    transferencia,
    credito,
};

// The wire string the backend stores.
QString toWire(MetodoPago value);
// The member name ("tarjeta"); the text form is "MetodoPago." followed by it.
QString name(MetodoPago value);
QString textForm(MetodoPago value);
// Trimmed and lower-cased first; anything unknown (also "crédito" and the empty text) reads as efectivo.
// Never throws.
MetodoPago metodoPagoFromWire(const QString& wire);
// The label shown to people: "Efectivo", "Tarjeta", "Transferencia", "Crédito"; without a method the order was
// paid digitally, "Transferencia / Tarjeta".
QString etiquetaMetodoPago(const std::optional<MetodoPago>& metodo);

} // namespace korvel::domain
