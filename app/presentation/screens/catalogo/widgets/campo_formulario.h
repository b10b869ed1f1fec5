#pragma once

#include "app/presentation/widgets/filtro_monto.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace korvel::ui {

// A form field of the catalogue screens: its caption above, the line (with an optional prefix such as
// "$ "), and the message its validator gave at the last save underneath.
class CampoFormulario : public QWidget {
    Q_OBJECT
public:
    enum class Entrada {
        texto,
        // Digits, "." and ",".
        precio,
        // Digits only.
        entero,
        // Digits and one decimal point.
        decimal
    };

    CampoFormulario(const QString& objectName, const QString& caption, const QString& hint,
                    Entrada entrada = Entrada::texto, const QString& prefijo = {}, QWidget* parent = nullptr);

    QLineEdit* linea() const { return _linea; }
    QLabel* mensaje() const { return _mensaje; }
    // Sets the text unless it already shows it (keeps the cursor while typing).
    void mostrarTexto(const QString& texto);
    // The validator's message, or empty to hide it.
    void mostrarError(const QString& error);
    // Runs on every edit by the user.
    void alEditar(std::function<void(const QString&)> alEditar);

private:
    QLineEdit* _linea;
    QLabel* _mensaje;
};

// A price field of the catalogue: digits and one separator, a comma read as the decimal point.
CampoMonto* nuevoCampoPrecio();

} // namespace korvel::ui
