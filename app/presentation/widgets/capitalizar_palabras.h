#pragma once

class QLineEdit;

namespace korvel::ui {

// Each word's first letter upper-cased as the user types into `campo`; the cursor stays where it was.
void capitalizarPalabras(QLineEdit* campo);

} // namespace korvel::ui
