/*
 * Rewrites a phone field after each user edit: the digits are collected and cut to length, blanks
 * go back in between the groups, and the cursor is placed again by counting digits.
 */
#include "app/presentation/widgets/pos/selector_cliente/telefono_input_formatter.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace korvel::ui {

TelefonoInputFormatter::Valor TelefonoInputFormatter::formatEditUpdate(const QString& texto, int cursor) {
    QString digitos;
    int antesDelCursor = 0;
    for (int i = 0; i < texto.size(); ++i) {
        if (texto.at(i) >= u'0' && texto.at(i) <= u'9') {
            digitos.append(texto.at(i));
            if (i < cursor) {
                ++antesDelCursor;
            }
        }
    }
    // A ten-digit number that starts with 52 stays whole; 525512345678 has twelve digits, loses
    // the 52 and ends as 551 234 56 78.
    if (digitos.size() > 10 && digitos.startsWith(QLatin1String("52"))) {
        digitos.remove(0, 2);
    }
    digitos.truncate(10);
    QString salida;
    for (int i = 0; i < digitos.size(); ++i) {
        salida.append(digitos.at(i));
        // A blank needs a digit after it, so 551 gets none at its end while 5512 becomes 551 2.
        if ((i == 2 || i == 5 || i == 7) && i + 1 < digitos.size()) {
            salida.append(u' ');
        }
    }
    // The cursor stands after as many digits as stood before it, past a blank it lands on.
    const int objetivo = std::min(antesDelCursor, 10);
    int pos = 0;
    int pasados = 0;
    while (pos < salida.size() && pasados < objetivo) {
        if (salida.at(pos) != u' ') {
            ++pasados;
        }
        ++pos;
    }
    if (pos < salida.size() && salida.at(pos) == u' ') {
        ++pos;
    }
    return {salida, pos};
}

void TelefonoInputFormatter::instalar(QLineEdit* campo) {
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& texto) {
        const Valor v = formatEditUpdate(texto, campo->cursorPosition());
        if (v.texto != texto || v.cursor != campo->cursorPosition()) {
            // Keeps setText from emitting textChanged for the rewritten text.
            const QSignalBlocker bloqueo(campo);
            campo->setText(v.texto);
            campo->setCursorPosition(v.cursor);
        }
    });
}

} // namespace korvel::ui
