#pragma once

class QAbstractScrollArea;

namespace korvel::ui {

// The wheel scrolls `area` sideways: a strip of chips wider than its view, without a bar, reached with a mouse.
// The area carries the property "desplazaConRueda" so that checks of cut texts know it scrolls.
void desplazarConRueda(QAbstractScrollArea* area);

} // namespace korvel::ui
