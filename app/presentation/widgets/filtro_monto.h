#pragma once

#include <QLineEdit>
#include <QString>

namespace korvel::ui {

// The longest leading part of `texto` that matches ^\d*\.?\d{0,N} (ASCII digits, one point, N decimals).
QString prefijoMontoValido(const QString& texto, int decimales = 2);

// A field for an amount: after every edit the user makes (typing or pasting) only the valid prefix stays; a
// validator would drop the whole edit instead. montoEditado carries the kept text once per edit.
// Entering the field (a click anywhere in it, Tab) selects its whole text, so typed digits replace a "0" or
// an earlier figure instead of joining it.
class CampoMonto : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoMonto(QWidget* parent = nullptr, int decimales = 2);
    // On: a text that does not start with a digit (".5") is dropped whole.
    void setExigeDigitoInicial(bool exige) { _exigeDigitoInicial = exige; }

signals:
    void montoEditado(const QString& texto);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int _decimales;
    bool _exigeDigitoInicial = false;
    bool _seleccionarAlSoltar = false;
};

} // namespace korvel::ui
