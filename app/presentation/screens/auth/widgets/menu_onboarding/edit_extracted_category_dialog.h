#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

// Renames a category of the extracted menu. It changes nothing itself: `show` answers the trimmed new name
// on "Guardar" (or Enter), nothing on "Cancelar", the close button or a tap outside.
class EditExtractedCategoryDialog : public QDialog {
    Q_OBJECT
public:
    static EditExtractedCategoryDialog* show(QWidget* contexto, const QString& nombre,
                                             std::function<void(std::optional<QString>)> alCerrar);

    explicit EditExtractedCategoryDialog(const QString& nombre, QWidget* parent = nullptr);

    QLineEdit* campoNombre() const { return _controller; }
    QLabel* error() const { return _error; }
    QPushButton* botonGuardar() const { return _guardar; }
    QPushButton* botonCancelar() const { return _cancelar; }
    QString resultado() const { return _resultado; }

private:
    void _submit();

    QLineEdit* _controller;
    QLabel* _error;
    QPushButton* _guardar;
    QPushButton* _cancelar;
    QString _resultado;
};

} // namespace korvel::ui
