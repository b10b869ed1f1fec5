#pragma once

#include <QLineEdit>
#include <QString>

#include <optional>

namespace korvel::ui {

// The longest leading part of `texto` that matches ^\d*\.?\d{0,N} (ASCII digits, one point, N decimals).
QString prefijoMontoValido(const QString& texto, int decimales = 2);

// What a comma typed into an amount field is.
enum class ComaMonto {
    // Kept as typed; the text then reads as no number, so the form says so instead of taking another figure.
    sinNumero,
    // Kept as typed and read as the decimal point.
    puntoDecimal,
    // Refused like a letter; a paste keeps what comes before it (the cash field).
    rechazada,
};

// A field for an amount or a quantity. Each key is taken or refused on its own, so a refused key never joins
// the digits around it; a paste reads as its characters typed one after another. A separator that reads as the
// decimal point takes the field's decimals; a text that cannot read (two separators, a comma read as no number)
// stays as typed. montoEditado, textEdited and textChanged carry only the kept text. Entering the field (a click
// anywhere in it, Tab) selects its whole text, so typed digits replace a "0" or an earlier figure instead of
// joining it. With 0 decimals it takes digits only.
class CampoMonto : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoMonto(QWidget* parent = nullptr, int decimales = 2);
    // On: a text that does not start with a digit (".5") is refused.
    void setExigeDigitoInicial(bool exige) { _exigeDigitoInicial = exige; }
    void setComa(ComaMonto coma) { _coma = coma; }
    ComaMonto coma() const { return _coma; }
    // Whether `texto` is a text the field can hold.
    bool admite(const QString& texto) const;
    // The figure the text reads as, as this field reads a comma; none for an empty or unreadable text.
    std::optional<double> monto() const;
    // What the field keeps of `texto`, its text after an edit: the keys the edit put in, each taken or refused on
    // its own. `cursor` moves to the end of what was taken when something was refused.
    QString tomar(const QString& texto, int& cursor) const;

signals:
    void montoEditado(const QString& texto);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int _decimales;
    ComaMonto _coma = ComaMonto::sinNumero;
    bool _exigeDigitoInicial = false;
    bool _seleccionarAlSoltar = false;
    // The person has clicked or typed here: back from another window, the cursor stays where it was.
    bool _tocado = false;
    QString _anterior;
};

} // namespace korvel::ui
