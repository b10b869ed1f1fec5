#pragma once

class QBoxLayout;
class QWidget;

namespace korvel::ui {

// Keeps the items of `fila` (the layout of `dueno`, or one inside it) side by side while `dueno` is wide enough for
// their preferred widths, else one under the other: a title and its buttons, figures and their actions, on a phone.
void apilarSiNoCabe(QBoxLayout* fila, QWidget* dueno);

} // namespace korvel::ui
