#pragma once

#include "app/domain/entities/catalogo/menu_ai_extraido.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

// Corrects one product of the extracted menu on a private copy: name, description, base price, variants and
// modifier groups with their options. `show` answers the edited product on "Guardar cambios", nothing on
// "Cancelar", the close button or a tap outside; the product handed in is never touched.
class EditExtractedProductDialog : public QDialog {
    Q_OBJECT
public:
    static EditExtractedProductDialog* show(QWidget* contexto, const domain::ProductoExtraido& producto,
                                            std::function<void(std::optional<domain::ProductoExtraido>)> alCerrar);

    explicit EditExtractedProductDialog(const domain::ProductoExtraido& producto, QWidget* parent = nullptr);

    QLineEdit* campoNombre() const { return _nameCtrl; }
    QPlainTextEdit* campoDescripcion() const { return _descCtrl; }
    QLineEdit* campoPrecio() const { return _priceCtrl; }
    QLabel* errorNombre() const { return _errorNombre; }
    QPushButton* botonGuardar() const { return _guardarBtn; }
    const std::optional<domain::ProductoExtraido>& resultado() const { return _resultado; }

private:
    // One row's value; a row is bound to its item, so it keeps its typed text when a row above goes.
    struct Precio {
        QString nombre;
        double precio = 0.0;
        QString texto;
    };
    struct Grupo {
        domain::GrupoModificadoresExtraido valores;
        std::vector<std::shared_ptr<Precio>> opciones;
    };

    QWidget* _buildHeader(const QString& nombreOriginal);
    QWidget* _buildBasicInfoSection(const domain::ProductoExtraido& producto);
    QWidget* _buildVariantsSection();
    QWidget* _buildModifiersSection();
    QWidget* _buildFooter();
    void _rellenarVariantes();
    void _rellenarGrupos();
    QWidget* _filaPrecio(const std::shared_ptr<Precio>& item, const QString& hintNombre, const QString& prefijo,
                         int anchoPrecio, const QString& tooltipEliminar, std::function<void()> eliminar);
    void _guardar();

    double _precioOriginal;
    QLineEdit* _nameCtrl = nullptr;
    QPlainTextEdit* _descCtrl = nullptr;
    QLineEdit* _priceCtrl = nullptr;
    QLabel* _errorNombre = nullptr;
    QPushButton* _guardarBtn = nullptr;
    QVBoxLayout* _filasVariantes = nullptr;
    QVBoxLayout* _filasGrupos = nullptr;
    std::vector<std::shared_ptr<Precio>> _variantes;
    std::vector<std::shared_ptr<Grupo>> _modificadores;
    std::optional<domain::ProductoExtraido> _resultado;
};

} // namespace korvel::ui
