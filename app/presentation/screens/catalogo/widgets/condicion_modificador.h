#pragma once

#include "app/domain/entities/catalogo/personalizacion.h"
#include "app/presentation/providers/catalogo/producto_form_estado.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui {

// How the owner sees a price row when choosing a trigger: its trimmed name, else "Precio base" for the first row
// and "Precio " with its position (from 1) for the others.
QString etiquetaFilaPrecio(const std::vector<VarianteDraft>& filas, std::size_t indice);
// The row's price as typed, "," read as "."; 0 when it does not read.
double precioFilaPrecio(const VarianteDraft& fila);

// The text that says when an assigned group is offered on this product, or none when it always is. A variant
// condition wins over an option condition; a trigger no longer found is described in general words.
std::optional<QString> describirCondicion(const ProductoFormEstado& form, const QString& idGrupo,
                                          const std::vector<domain::GrupoPersonalizacion>& grupos);

} // namespace korvel::ui
