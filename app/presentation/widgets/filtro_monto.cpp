#include "app/presentation/widgets/filtro_monto.h"

#include "app/core/utils/texto_decimal.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>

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

namespace {

// Rewrites each edit to what the field takes before anyone hears of it: a validator's answer is the text the line
// keeps, so textEdited and textChanged carry only that.
class FiltroDeCampo : public QValidator {
public:
    explicit FiltroDeCampo(CampoMonto* campo) : QValidator(campo), _campo(campo) {}

    State validate(QString& texto, int& cursor) const override {
        int nuevoCursor = cursor;
        const QString tomado = _campo->tomar(texto, nuevoCursor);
        if (tomado != texto) {
            texto = tomado;
            cursor = nuevoCursor;
        }
        return Acceptable;
    }

private:
    CampoMonto* _campo;
};

} // namespace

CampoMonto::CampoMonto(QWidget* parent, int decimales) : QLineEdit(parent), _decimales(decimales) {
    setInputMethodHints(decimales > 0 ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    setValidator(new FiltroDeCampo(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& texto) { _anterior = texto; });
    connect(this, &QLineEdit::textEdited, this, &CampoMonto::montoEditado);
}

bool CampoMonto::admite(const QString& texto) const {
    if (!texto.isEmpty() && _exigeDigitoInicial && !esDigito(texto[0])) {
        return false;
    }
    if (_coma == ComaMonto::rechazada || _decimales <= 0) {
        return prefijoMontoValido(texto, std::max(_decimales, 0)) == texto && (_decimales > 0 || !texto.contains(u'.'));
    }
    // Digits and separators as typed. While a single separator reads as the decimal point, it takes the field's
    // decimals; a text that cannot read (two separators, a comma read as no number) is kept as the person typed
    // it, and the form says it is no number.
    qsizetype separadores = 0;
    qsizetype despues = -1;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'.' || c == u',') {
            ++separadores;
            despues = (c == u'.' || _coma == ComaMonto::puntoDecimal) ? i : -1;
        } else if (!esDigito(c)) {
            return false;
        }
    }
    return separadores != 1 || despues < 0 || texto.size() - despues - 1 <= _decimales;
}

std::optional<double> CampoMonto::monto() const {
    return _coma == ComaMonto::puntoDecimal ? core::leerDecimalConComa(text()) : core::leerDecimal(text());
}

QString CampoMonto::tomar(const QString& texto, int& cursor) const {
    // What the edit put in: the part between what it kept of the text before and after.
    const qsizetype maximo = std::min(_anterior.size(), texto.size());
    qsizetype inicio = 0;
    while (inicio < maximo && _anterior[inicio] == texto[inicio]) {
        ++inicio;
    }
    qsizetype fin = 0;
    while (fin < maximo - inicio && _anterior[_anterior.size() - 1 - fin] == texto[texto.size() - 1 - fin]) {
        ++fin;
    }
    const QString cola = texto.right(fin);
    QString tomado = texto.left(inicio);
    for (const QChar c : texto.mid(inicio, texto.size() - inicio - fin)) {
        if (admite(tomado + c + cola)) {
            tomado += c;
        } else if (_coma == ComaMonto::rechazada) {
            break;
        }
    }
    if (!admite(tomado + cola)) {
        cursor = static_cast<int>(std::min(inicio, _anterior.size()));
        return _anterior;
    }
    if (tomado.size() + cola.size() != texto.size()) {
        cursor = static_cast<int>(tomado.size());
    }
    return tomado + cola;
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
        if (_tocado) {
            break; // back from another window or a menu: the cursor stays where the person left it
        }
        [[fallthrough]];
    default:
        // Also the first click after: the screen gave the focus, the person has placed nothing yet.
        selectAll();
        _seleccionarAlSoltar = true;
    }
}

void CampoMonto::keyPressEvent(QKeyEvent* event) {
    _seleccionarAlSoltar = false;
    _tocado = true;
    QLineEdit::keyPressEvent(event);
}

void CampoMonto::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (_seleccionarAlSoltar && !hasSelectedText()) {
        selectAll();
    }
    _seleccionarAlSoltar = false;
    _tocado = true;
}

} // namespace korvel::ui
