#pragma once

#include <QString>

#include <optional>

namespace korvel::core {

// The ledger calculator's arithmetic, apart from its keypad.

// The value of an expression over digits, ".", "+", "-", "*", "/" ("×" and "÷" count as "*" and "/") and
// parentheses, with the usual precedence (multiplication and division before addition and subtraction, each
// left to right) and parentheses grouping. A "-" that begins an operand (at the start, after an operator or
// after "(") makes it negative, once. An empty expression is 0. A malformed expression gives no value: an
// operator at either end or two in a row, a number such as "1.2.3" or ".", an empty or unbalanced group, two
// operands with no operator between them, any other character. A division by zero gives a non-finite value;
// nothing is rounded.
std::optional<double> evaluarExpresionCalculadora(const QString& expresion);

// The two texts of the ledger calculator, the expression as typed and its previewed value, and what each key
// does to them. A copyable value: the keypad only shows it.
class EstadoCalculadora {
public:
    // The preview shown when the value is infinite or not a number.
    static QString textoError() { return QStringLiteral("Error"); }

    // Both texts start as a starting amount above 0 written as a field amount (150, 12.50); otherwise the
    // expression is empty and the preview "0".
    explicit EstadoCalculadora(std::optional<double> valorInicial = std::nullopt);

    const QString& expresion() const { return _expresion; }
    const QString& preview() const { return _preview; }

    // One key of the pad: a digit, ".", "(", ")", "+", "-", "×", "÷", "=", "C" or "⌫". Other texts are ignored.
    void pulsar(const QString& tecla);

    // The number the apply button hands back, after previewing once more: the preview read as a number when it
    // is 0 or more, else 0 (an "Error" preview, a negative value).
    double aplicar();

private:
    void recalcular();

    QString _expresion;
    QString _preview = QStringLiteral("0");
};

// Whether `c` is one of the four operator keys ("+", "-", "×", "÷").
bool esOperadorCalculadora(QChar c);

} // namespace korvel::core
