#pragma once

#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace korvel::ui {

// Where category colours come from (32-bit ARGB): the product palette (providers/catalogo/product_palette.h)
// implements it; tests may pass their own.
class PaletaCategorias {
public:
    virtual ~PaletaCategorias() = default;

    // A colour for every (id, name) pair, given in display order, keeping the stored ones where they fit.
    virtual QMap<QString, std::uint32_t> armonizar(const std::vector<std::pair<QString, QString>>& categorias,
                                                   const QMap<QString, std::uint32_t>& guardados) const = 0;
    // The colour of a category by its name (by its id when the name is absent).
    virtual std::uint32_t colorForCategoria(const std::optional<QString>& nombre,
                                            const std::optional<QString>& idCategoria) const = 0;
};

} // namespace korvel::ui
