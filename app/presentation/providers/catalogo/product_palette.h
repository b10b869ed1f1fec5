#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/theme/paletas.h"
#include "app/presentation/providers/catalogo/paleta_categorias.h"

#include <QGradientStops>
#include <QMap>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace korvel::ui {

// Colours for categories and placeholder pictures that nobody has to choose: a colour from words in the
// category's name (else a stable hash), a pass that keeps neighbouring categories apart in hue, and a
// two-colour gradient per text. Pure functions; the same on every device.
class ProductPalette {
public:
    static constexpr std::array<std::uint32_t, 16> kBase = theme::paleta::kCategorias;
    static constexpr std::uint32_t kNeutral = theme::paleta::kCategoriaNeutra;
    // Below this hue distance two neighbours count as alike.
    static constexpr double kDistanciaMinima = 42;

    // One-at-a-time hash over the UTF-16 code units, kept to 30 bits and never 0.
    static std::uint32_t hashTexto(const QString& texto);

    static std::uint32_t colorForCategoria(const std::optional<QString>& nombre,
                                           const std::optional<QString>& idCategoria = std::nullopt);
    // 0..180: hue distance, with greyish colours (saturation under 0.2) kept apart from coloured ones.
    static double calcularDistanciaHue(std::uint32_t a, std::uint32_t b);
    // Categories as (id, name) in display order; stored colours win as candidates.
    static QMap<QString, std::uint32_t>
    armonizarColoresCategorias(const std::vector<std::pair<QString, QString>>& categorias,
                               const QMap<QString, std::uint32_t>& guardados);
    // Top-left and bottom-right colours of the placeholder picture of a text (an id or another stable text).
    static std::pair<std::uint32_t, std::uint32_t> gradientFor(const QString& texto);
    static QGradientStops gradientStopsFor(const QString& texto);
};

// The icon of a category by words in its name ("restaurant" when none fits).
core::MaterialIcon iconForCategoria(const QString& nombre);

// The catalogue state holder's colour source.
class PaletaCategoriasProducto : public PaletaCategorias {
public:
    QMap<QString, std::uint32_t> armonizar(const std::vector<std::pair<QString, QString>>& categorias,
                                           const QMap<QString, std::uint32_t>& guardados) const override {
        return ProductPalette::armonizarColoresCategorias(categorias, guardados);
    }
    std::uint32_t colorForCategoria(const std::optional<QString>& nombre,
                                    const std::optional<QString>& idCategoria) const override {
        return ProductPalette::colorForCategoria(nombre, idCategoria);
    }
};

} // namespace korvel::ui
