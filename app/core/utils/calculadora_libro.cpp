/*
 * Evaluates typed arithmetic and keeps the calculator's two texts in step with the keys. A
 * recursive-descent reader does the sums: suma calls producto, producto calls operando, and
 * operando calls suma again for a group, which is what gives the precedence. Each level leaves
 * _pos on the first character it did not use, and an empty optional travels up as the failure.
 * EstadoCalculadora edits the expression, and recalcular refreshes the preview from it.
 */
#include "app/core/utils/calculadora_libro.h"

#include "app/core/utils/formatters.h"

#include <cmath>

namespace korvel::core {

namespace {

const QChar kPor(0x00D7);                       // ×
const QChar kEntre(0x00F7);                     // ÷
const QString kBorrar = QString(QChar(0x232B)); // ⌫

// Deeper nesting than anyone types is refused rather than risking the stack.
constexpr int kProfundidadMaxima = 64;

// Recursive descent over the expression; any fault ends the walk with no value.
class Lector {
public:
    // Keeps a reference, so the text must outlive the reader.
    explicit Lector(const QString& texto) : _texto(texto) {}

    std::optional<double> leerTodo() {
        if (_texto.isEmpty()) {
            return 0.0;
        }
        const std::optional<double> valor = suma(0);
        // A value alone is not enough, the whole text must be used up: in "2)" or "2(3)" the walk
        // stops after the 2, and the leftover makes it malformed.
        if (!valor || _pos != _texto.size()) {
            return std::nullopt;
        }
        return valor;
    }

private:
    // Past the end this gives the null character, which matches no operator or parenthesis, so the
    // loops stop without their own bounds check.
    QChar actual() const { return _pos < _texto.size() ? _texto.at(_pos) : QChar(); }

    std::optional<double> suma(int profundidad) {
        std::optional<double> izquierda = producto(profundidad);
        while (izquierda && (actual() == u'+' || actual() == u'-')) {
            const QChar op = actual();
            ++_pos;
            const std::optional<double> derecha = producto(profundidad);
            if (!derecha) {
                return std::nullopt;
            }
            // Folding into the left side makes equal operators group from the left: "8-3-2" is 5-2
            // = 3.
            izquierda = op == u'+' ? *izquierda + *derecha : *izquierda - *derecha;
        }
        return izquierda;
    }

    std::optional<double> producto(int profundidad) {
        std::optional<double> izquierda = operando(profundidad);
        while (izquierda && (actual() == u'*' || actual() == u'/' || actual() == kPor || actual() == kEntre)) {
            const bool multiplica = actual() == u'*' || actual() == kPor;
            ++_pos;
            const std::optional<double> derecha = operando(profundidad);
            if (!derecha) {
                return std::nullopt;
            }
            // Dividing by zero is not a failure here: it gives an infinity or NaN, which
            // recalcular turns into the error text.
            izquierda = multiplica ? *izquierda * *derecha : *izquierda / *derecha;
        }
        return izquierda;
    }

    // An optional leading minus, then a number or a group.
    std::optional<double> operando(int profundidad) {
        // Just one sign is taken: "3--2" is 3-(-2) = 5, but in "--5" the second minus reaches
        // numero, which finds no digits and fails.
        const bool negativo = actual() == u'-';
        if (negativo) {
            ++_pos;
        }
        std::optional<double> valor;
        if (actual() == u'(') {
            // The outermost group arrives with depth 0, so 64 nested groups are read and the 65th
            // is refused.
            if (profundidad >= kProfundidadMaxima) {
                return std::nullopt;
            }
            ++_pos;
            valor = suma(profundidad + 1);
            if (!valor || actual() != u')') {
                return std::nullopt;
            }
            ++_pos;
        } else {
            valor = numero();
        }
        if (!valor) {
            return std::nullopt;
        }
        return negativo ? -*valor : *valor;
    }

    // Digits with at most one point, at least one digit: "5.", ".5" and "12.50" read; "." and "1.2.3" do not.
    std::optional<double> numero() {
        const qsizetype inicio = _pos;
        int puntos = 0;
        int digitos = 0;
        while (_pos < _texto.size()) {
            const QChar c = _texto.at(_pos);
            if (c == u'.') {
                ++puntos;
            } else if (c >= u'0' && c <= u'9') {
                ++digitos;
            } else {
                break;
            }
            ++_pos;
        }
        // The scan takes the whole run before judging it, so "1.2.3" is refused as one number with
        // two points rather than read as "1.2" with a remainder.
        if (digitos == 0 || puntos > 1) {
            return std::nullopt;
        }
        QString texto = _texto.mid(inicio, _pos - inicio);
        if (texto.startsWith(u'.')) {
            texto.prepend(u'0');
        }
        if (texto.endsWith(u'.')) {
            texto.append(u'0');
        }
        bool ok = false;
        // The conversion ignores the user's locale, so the point is always the decimal mark. A
        // number too large for a double fails here and counts as malformed, not as infinite.
        const double valor = texto.toDouble(&ok);
        if (!ok) {
            return std::nullopt;
        }
        return valor;
    }

    const QString& _texto;
    qsizetype _pos = 0;
};

// A result as the preview shows it: integer digits when whole, else two fixed decimals; never "-0".
QString textoPreview(double valor) {
    QString texto = std::floor(valor) == valor ? QString::number(valor, 'f', 0) : QString::number(valor, 'f', 2);
    // Rounding can leave a sign on nothing: -0.001 prints as "-0.00" and becomes "0.00".
    if (texto == QLatin1String("-0") || texto == QLatin1String("-0.00")) {
        texto.remove(0, 1);
    }
    return texto;
}

} // namespace

std::optional<double> evaluarExpresionCalculadora(const QString& expresion) {
    return Lector(expresion).leerTodo();
}

bool esOperadorCalculadora(QChar c) {
    // "*" and "/" are read by the evaluator but are not keys, so pulsar ignores them.
    return c == u'+' || c == u'-' || c == kPor || c == kEntre;
}

EstadoCalculadora::EstadoCalculadora(std::optional<double> valorInicial) {
    // NaN fails the comparison with 0, and infinity is stopped by isfinite.
    if (valorInicial && *valorInicial > 0 && std::isfinite(*valorInicial)) {
        _expresion = formatMontoCampo(*valorInicial);
        _preview = _expresion;
    }
}

void EstadoCalculadora::pulsar(const QString& tecla) {
    if (tecla == QLatin1String("C")) {
        _expresion.clear();
        _preview = QStringLiteral("0");
        return;
    }
    if (tecla == kBorrar) {
        if (!_expresion.isEmpty()) {
            // If what remains is malformed the preview does not move: deleting the 3 of "12+3"
            // leaves "12+" with 15 still showing.
            _expresion.chop(1);
            recalcular();
        }
        return;
    }
    if (tecla == QLatin1String("=")) {
        recalcular();
        // The rounded preview becomes the new expression, so "10÷3" turns into "3.33" and a
        // following "×3" gives 9.99. On an error the expression stays, ready to be corrected.
        if (_preview != textoError()) {
            _expresion = _preview;
        }
        return;
    }
    if (tecla.size() != 1) {
        return;
    }
    const QChar c = tecla.at(0);
    if (esOperadorCalculadora(c)) {
        if (_expresion.isEmpty()) {
            // Only a minus may start an expression: a negative first number.
            if (c == u'-') {
                _expresion = tecla;
            }
            return;
        }
        // A second operator replaces the first: "5×" then "-" becomes "5-". A negative factor
        // therefore needs a parenthesis, as in "5×(-3)".
        if (esOperadorCalculadora(_expresion.back())) {
            _expresion.back() = c;
            return;
        }
        _expresion.append(c);
        recalcular();
        return;
    }
    const bool digito = c >= u'0' && c <= u'9';
    if (digito || c == u'.' || c == u'(' || c == u')') {
        _expresion.append(c);
        recalcular();
    }
}

double EstadoCalculadora::aplicar() {
    recalcular();
    bool ok = false;
    // Reads the displayed text rather than the exact value, so the caller gets what the user saw:
    // 3.33 for "10÷3". The error text does not convert and gives 0.
    const double valor = _preview.toDouble(&ok);
    if (!ok || !std::isfinite(valor) || valor < 0) {
        return 0;
    }
    return valor == 0 ? 0.0 : valor;
}

void EstadoCalculadora::recalcular() {
    if (_expresion.isEmpty()) {
        _preview = QStringLiteral("0");
        return;
    }
    const std::optional<double> valor = evaluarExpresionCalculadora(_expresion);
    if (!valor) {
        return; // malformed: the last good preview stays
    }
    _preview = std::isfinite(*valor) ? textoPreview(*valor) : textoError();
}

} // namespace korvel::core
