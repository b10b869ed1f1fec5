#pragma once

#include "app/core/utils/time_utils.h"
#include "app/presentation/providers/visibilidad_b2c/visibilidad_b2c_estado.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui::b2c_catalogo {

// The on-screen group of products without a category; never written.
inline const QString kSinCategoria = QStringLiteral("__sin_categoria__");

// The search text as the panel compares it: trimmed and lower-cased.
QString consultaDe(const QString& texto);
// Plain containment in the lower-cased name; an empty query matches everything.
bool coincide(const domain::Producto& producto, const QString& consulta);

// One card of the narrow form: a held category (its index) or, with none, "Sin categoría"; product indices.
struct Grupo {
    std::optional<std::size_t> categoria;
    std::vector<std::size_t> productos;
};
// Narrow form: a category shows when the query is empty, its name matches or one of its products does; it holds
// all its products unless only its products matched. Then "Sin categoría" when one of those matches.
std::vector<Grupo> gruposMovil(const visibilidad_b2c::Catalogo& catalogo, const QString& consulta);
// Wide form with a query: matching products by held category, then those without one (names of categories
// are not searched here).
std::vector<std::size_t> busquedaTablet(const visibilidad_b2c::Catalogo& catalogo, const QString& consulta);
// Wide form without a query: the tapped category, else the first held one, else "Sin categoría" when such
// products exist, else none.
std::optional<QString> seleccionTablet(const visibilidad_b2c::Catalogo& catalogo, const std::optional<QString>& tocada);
// The product indices of a category id, or of "Sin categoría".
std::vector<std::size_t> productosDe(const visibilidad_b2c::Catalogo& catalogo, const QString& idCategoria);
// Whether the product's category is hidden in the app (a product without one never is).
bool categoriaOculta(const visibilidad_b2c::Catalogo& catalogo, const domain::Producto& producto);

// A stored "HH:MM:SS" as the dialog opens it: fewer than two parts is 00:00; each part trimmed and read as a whole
// number (0 when it is not one), the hour limited to 0..23 and the minute to 0..59; seconds dropped.
core::TimeOfDay horaDeTexto(const QString& texto);
// "HH:MM:00".
QString textoDeHora(core::TimeOfDay hora);
// The dialog's day chips: selecting appends, deselecting removes; never sorted.
std::vector<int> alternarDia(std::vector<int> dias, int dia, bool seleccionado);

} // namespace korvel::ui::b2c_catalogo
