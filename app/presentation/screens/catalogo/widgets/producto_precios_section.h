#pragma once

#include <QWidget>

#include <vector>

class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

class CampoFormulario;
class ProductoFormProvider;
class SectionLabel;

// "PRECIOS": one price field, or one named row per price when the item has variants; "Agregar precio" for
// items sold by the piece. Rows are built again only when the rows themselves change, so typing keeps focus.
class ProductoPreciosSection : public QWidget {
    Q_OBJECT
public:
    explicit ProductoPreciosSection(ProductoFormProvider* form, QWidget* parent = nullptr);

    void actualizar();
    QPushButton* botonAgregar() const { return _agregar; }
    // Row i's fields (the name is none with one row).
    CampoFormulario* campoPrecio(int fila) const;
    CampoFormulario* campoNombre(int fila) const;
    std::vector<QPushButton*> botonesEliminar() const { return _eliminar; }

private:
    void reconstruir();

    ProductoFormProvider* _form;
    SectionLabel* _caption;
    QWidget* _filas = nullptr;
    QVBoxLayout* _columna;
    QPushButton* _agregar;
    QString _firma;
    std::vector<CampoFormulario*> _nombres;
    std::vector<CampoFormulario*> _precios;
    std::vector<QPushButton*> _eliminar;
};

} // namespace korvel::ui
