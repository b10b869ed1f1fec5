#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QHBoxLayout;
class QListView;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace korvel::ui::erp {

// What the console's list screens (waste, reminders) share: their rows of filter chips and their list of cards.

// A row of chips 44 high that scrolls sideways (a drag scrolls it too); the chips go into `*fila`.
QScrollArea* filaChipsDesplazable(QHBoxLayout** fila);
// A chip for such a row (property erp="chip"; the screen's sheet gives it its look), named `nombre`.
QPushButton* chipFiltroConsola(const QString& texto, const QString& nombre);
// Adds to `columna` such a row holding `chips`, chip i keyed `claves[i]`; a click on a chip hands its key to
// `alTocar`.
void ponerFilaChips(QVBoxLayout* columna, std::span<QPushButton* const> chips, const std::vector<QString>& claves,
                    std::function<void(const QString&)> alTocar);
// A chip's key handed to `poner` of `holder` while the holder lives (nothing without one).
template <typename H, typename A>
std::function<void(const QString&)> alFiltro(const std::shared_ptr<H>& holder, void (H::*poner)(A)) {
    return [debil = std::weak_ptr<H>(holder), poner](const QString& clave) {
        if (const std::shared_ptr<H> h = debil.lock()) {
            ((*h).*poner)(clave);
        }
    };
}
// Marks selected the chips of such a row keyed `clave` and no other (none when there is no key).
void marcarChips(std::span<QPushButton* const> chips, const std::optional<QString>& clave);
// A list of painted cards: scrolled by pixel, no sideways bar, no selection or focus, rows laid out again on resize.
void prepararListaTarjetas(QListView* lista);

} // namespace korvel::ui::erp
