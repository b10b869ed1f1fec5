#pragma once

#include <QString>

class QHBoxLayout;
class QListView;
class QPushButton;
class QScrollArea;

namespace korvel::ui::erp {

// What the console's list screens (waste, reminders) share: their rows of filter chips and their list of cards.

// A row of chips 44 high that scrolls sideways (a drag scrolls it too); the chips go into `*fila`.
QScrollArea* filaChipsDesplazable(QHBoxLayout** fila);
// A chip for such a row (property erp="chip"; the screen's sheet gives it its look), named `nombre`.
QPushButton* chipFiltroConsola(const QString& texto, const QString& nombre);
// A list of painted cards: scrolled by pixel, no sideways bar, no selection or focus, rows laid out again on resize.
void prepararListaTarjetas(QListView* lista);

} // namespace korvel::ui::erp
