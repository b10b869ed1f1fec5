#pragma once

#include "app/presentation/screens/catalogo/producto_form_servicios.h"

#include <QComboBox>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace korvel::ui {

class CampoFormulario;
class FilaInterruptor;
class ProductoCodigoBarrasSection;
class ProductoFormProvider;
class ProductoImagePicker;
class ProductoPaquetesSection;
class ProductoPreciosSection;
class ProductoStockSection;

// "Categoría": none, the catalogue's categories and "+ Añadir categoría", which opens the category sheet.
class CategoriaDropdown : public QComboBox {
    Q_OBJECT
public:
    static inline const QString kNueva = QStringLiteral("NUEVA");
    CategoriaDropdown(ProductoFormProvider* form, ProductoFormServicios servicios, QWidget* parent = nullptr);
    void actualizar();

private:
    void elegido(int indice);

    ProductoFormProvider* _form;
    ProductoFormServicios _servicios;
    QString _firma;
};

// "Unidad de medida": pieces, kilograms or litres.
class UnidadMedidaDropdown : public QComboBox {
    Q_OBJECT
public:
    explicit UnidadMedidaDropdown(ProductoFormProvider* form, QWidget* parent = nullptr);
    void actualizar();

private:
    ProductoFormProvider* _form;
};

// The product form's main block: photo, name, category, kind, unit, description, prices, packages, barcodes,
// stock and the active switch. Which parts show follows the kind, the unit and the business's modules.
class BloqueInfoBasica : public QWidget {
    Q_OBJECT
public:
    BloqueInfoBasica(ProductoFormProvider* form, ProductoFormServicios servicios, QWidget* parent = nullptr);

    void actualizar();

    CampoFormulario* campoNombre() const { return _nombre; }
    QPlainTextEdit* campoDescripcion() const { return _descripcion; }
    CategoriaDropdown* categoria() const { return _categoria; }
    UnidadMedidaDropdown* unidad() const { return _unidad; }
    QWidget* eleccionTipo() const { return _tipo; }
    ProductoImagePicker* imagen() const { return _imagen; }
    ProductoPreciosSection* precios() const { return _precios; }
    ProductoStockSection* stock() const { return _stock; }
    ProductoCodigoBarrasSection* codigos() const { return _codigos; }
    ProductoPaquetesSection* paquetes() const { return _paquetes; }
    FilaInterruptor* activo() const { return _activo; }

private:
    ProductoFormProvider* _form;
    ProductoFormServicios _servicios;
    ProductoImagePicker* _imagen;
    CampoFormulario* _nombre;
    CategoriaDropdown* _categoria;
    QWidget* _tipo;
    QPushButton* _tipoFisico;
    QPushButton* _tipoServicio;
    QWidget* _unidadCaja;
    UnidadMedidaDropdown* _unidad;
    QLabel* _captionDescripcion;
    QPlainTextEdit* _descripcion;
    ProductoPreciosSection* _precios;
    ProductoPaquetesSection* _paquetes;
    ProductoCodigoBarrasSection* _codigos;
    ProductoStockSection* _stock;
    FilaInterruptor* _activo;
};

} // namespace korvel::ui
