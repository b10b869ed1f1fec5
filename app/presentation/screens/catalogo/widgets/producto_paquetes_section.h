#pragma once

#include "app/presentation/providers/catalogo/producto_form_estado.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

class CampoFormulario;
class SectionLabel;

namespace paquetes_section {
// The checks of one package row: "Requerido" for a blank name, "Req." for blank pieces and ">0" for pieces that
// are not a whole number of 1 or more; keyed as the form's messages.
ProductoFormProvider::Errores validar(const ProductoFormEstado& estado);
} // namespace paquetes_section

// "PAQUETES": the product's quantity packages (name, pieces, package price and, with two or more price rows, a
// price per price row), the presets while there is none, and "Agregar otro paquete o botón rápido". Shown for
// physical products sold by the piece. Rows are built again only when the rows themselves change.
class ProductoPaquetesSection : public QWidget {
    Q_OBJECT
public:
    explicit ProductoPaquetesSection(ProductoFormProvider* form, QWidget* parent = nullptr);

    void actualizar();

    SectionLabel* caption() const { return _caption; }
    // The preset chips ("+ Media orden (3)", …) while there is no package, else none.
    std::vector<QPushButton*> presets() const;
    QPushButton* botonAgregar() const { return _agregar; }
    int filas() const { return static_cast<int>(_filas.size()); }
    CampoFormulario* campoNombre(int fila) const;
    CampoFormulario* campoPiezas(int fila) const;
    CampoFormulario* campoPrecio(int fila) const;
    QPushButton* eliminar(int fila) const;
    // The per-price-row link of a row; null with fewer than two price rows.
    QPushButton* enlaceVariantes(int fila) const;
    // The per-price-row field of a row for a price row, while shown.
    CampoFormulario* campoPrecioVariante(int fila, const QString& idFila) const;

private:
    struct Fila {
        QString id;
        QWidget* widget;
        CampoFormulario* nombre;
        CampoFormulario* piezas;
        CampoFormulario* precio;
        QPushButton* eliminar;
        QPushButton* enlace;
        QWidget* caja;
        std::vector<std::pair<QString, CampoFormulario*>> porVariante;
        bool abierta = false;
    };
    void reconstruir();
    void mostrarVariantes(std::size_t indice);

    ProductoFormProvider* _form;
    SectionLabel* _caption;
    QWidget* _encabezados;
    QVBoxLayout* _listaFilas;
    QWidget* _vacio;
    std::vector<QPushButton*> _presets;
    QPushButton* _agregar;
    std::vector<Fila> _filas;
    QString _firma;
};

} // namespace korvel::ui
