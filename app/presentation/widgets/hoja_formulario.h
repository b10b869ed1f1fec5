#pragma once

#include <QFuture>
#include <QWidget>

#include <functional>

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

// The shape of a form sheet: a column under a header row whose "Guardar" a running bar replaces while saving, a
// required name field with its error line, and the save itself (the header shows it running; a failure gives the
// header back and says why, keeping everything typed). The form adds its own fields and says what a save writes.
class HojaFormulario : public QWidget {
    Q_OBJECT
public:
    QPushButton* botonGuardar() const { return _guardar; }
    QLineEdit* campoNombre() const { return _nombre; }
    QLabel* errorNombre() const { return _errorNombre; }
    bool guardando() const { return _guardando; }

protected:
    explicit HojaFormulario(const QString& nombre, QWidget* parent = nullptr);

    QVBoxLayout* columna() const { return _columna; }
    // The header row, its "Guardar" and the bar shown in its place while saving.
    void setCabecera(QLayout* fila, QPushButton* guardar, QWidget* progreso);

    // A caption in small bold capitals.
    static QLabel* etiquetaCampo(const QString& texto, QWidget* padre);
    struct CampoNombre {
        QString etiqueta;
        QString nombre;
        QString texto;
        QString ejemplo;
        QString error;
        QString nombreError;
    };
    // The name field under its caption, then its error line, added to `columna` inside `padre`; typing a name hides
    // the error again.
    QLineEdit* ponerCampoNombre(QVBoxLayout* columna, QWidget* padre, const CampoNombre& campo);
    // The trimmed name, or (empty) the error shown and the field focused.
    QString nombreExigido();

    // Shows the save running until `guardado` ends; then says `prefijoError` and the failure and gives the header
    // back, or runs `alGuardar`. The future ends after either.
    QFuture<void> guardarCon(QFuture<void> guardado, const QString& prefijoError, std::function<void()> alGuardar);

private:
    QVBoxLayout* _columna;
    QPushButton* _guardar = nullptr;
    QWidget* _progreso = nullptr;
    QLineEdit* _nombre = nullptr;
    QLabel* _errorNombre = nullptr;
    bool _guardando = false;
};

} // namespace korvel::ui
