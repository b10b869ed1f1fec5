#pragma once

#include "app/domain/entities/catalogo/producto.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace korvel::ui::producto_form {

// A price as typed: digits with at most one decimal point ("," counts as one) and at most two decimals,
// in whole centavos; none for anything else (blank, letters, "1,000.50", three decimals). Never negative or
// non-finite, so such a price never leaves the form.
std::optional<std::int64_t> centavosDePrecio(const QString& texto);
// A stock figure as typed: digits with at most one decimal point; none otherwise.
std::optional<double> leerExistencia(const QString& texto);

// Each validator answers the message shown under its field, or none when the text is valid.
std::optional<QString> validarNombre(const QString& texto);
// The single price field of an item without variants.
std::optional<QString> validarPrecioUnico(const QString& texto);
// The name and the price of a row of an item with variants; row 0's name is never invalid.
std::optional<QString> validarNombreFila(const QString& texto, bool esBase);
std::optional<QString> validarPrecioFila(const QString& texto);

// The refusal of the first of `codigos` that another active product, or an active variant of one, already
// uses, or that the item itself holds twice: "El código "<código>" ya lo usa "<producto>"."; none when all are
// free. `idProducto` is the item's own id (its stored codes are not a clash) and `nombre` its name.
std::optional<QString> codigoRepetido(const std::vector<domain::Producto>& productos, const QString& idProducto,
                                      const QString& nombre, const std::vector<QString>& codigos);

} // namespace korvel::ui::producto_form
