#include "app/presentation/widgets/filtro_monto.h"

#include <QFocusEvent>
#include <QMouseEvent>

#include <algorithm>

namespace korvel::ui {

namespace {

bool esDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

QString prefijoMontoValido(const QString& texto, int decimales) {
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && esDigito(texto[i])) {
        ++i;
    }
    if (i < n && texto[i] == u'.') {
        ++i;
        int tomados = 0;
        while (i < n && tomados < decimales && esDigito(texto[i])) {
            ++i;
            ++tomados;
        }
    }
    return texto.left(i);
}

CampoMonto::CampoMonto(QWidget* parent, int decimales) : QLineEdit(parent), _decimales(decimales) {
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& texto) {
        QString valido = prefijoMontoValido(texto, _decimales);
        if (_exigeDigitoInicial && valido.startsWith(u'.')) {
            valido.clear();
        }
        if (valido != texto) {
            const int cursor = std::min(cursorPosition(), static_cast<int>(valido.size()));
            setText(valido);
            setCursorPosition(cursor);
        }
        emit montoEditado(valido);
    });
}

void CampoMonto::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
        // The press that follows places the cursor; select once the button is released.
        _seleccionarAlSoltar = true;
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break; // back from another window or a menu: the cursor stays where the person left it
    default:
        selectAll();
    }
}

void CampoMonto::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (_seleccionarAlSoltar && !hasSelectedText()) {
        selectAll();
    }
    _seleccionarAlSoltar = false;
}

} // namespace korvel::ui
