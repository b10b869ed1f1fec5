/*
 * Rewrites a line edit's text after each user edit so that a letter at the start or after a space
 * is upper case; "jean-luc paz" becomes "Jean-luc Paz".
 */
#include "app/presentation/widgets/capitalizar_palabras.h"

#include <QLineEdit>

namespace korvel::ui {

void capitalizarPalabras(QLineEdit* campo) {
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& texto) {
        QString capital = texto;
        for (int i = 0; i < capital.size(); ++i) {
            if (capital[i].isLetter() && (i == 0 || capital[i - 1].isSpace())) {
                capital[i] = capital[i].toUpper();
            }
        }
        if (capital != texto) {
            // setText moves the cursor to the end, so its position is saved and restored. It does
            // not emit textEdited, so this handler is not entered again.
            const int cursor = campo->cursorPosition();
            campo->setText(capital);
            campo->setCursorPosition(cursor);
        }
    });
}

} // namespace korvel::ui
