#pragma once

#include <QString>

class QLineEdit;

namespace korvel::ui {

// The phone field's text as the cashier types it: digits only, a leading 52 of a longer number dropped, at most
// ten digits, written in groups of 3, 3, 2 and 2 with the cursor kept after the same digit.
class TelefonoInputFormatter {
public:
    struct Valor {
        QString texto;
        int cursor = 0;
        bool operator==(const Valor&) const = default;
    };

    // The new text of an edit and its cursor, formatted.
    static Valor formatEditUpdate(const QString& texto, int cursor);
    // Reformats `campo` on every edit the user makes (textEdited), before other handlers read it.
    static void instalar(QLineEdit* campo);
};

} // namespace korvel::ui
