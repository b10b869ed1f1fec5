#pragma once

#include <QMargins>

class QLayout;
class QScrollArea;

namespace korvel::ui {

// While `area` scrolls, its vertical bar stands in the right margin of `cuerpo` (the layout of the area's body),
// so the body keeps its width and never runs under the bar; at rest the body has `margenes`.
void barraEnMargenDerecho(QScrollArea* area, QLayout* cuerpo, QMargins margenes);

} // namespace korvel::ui
