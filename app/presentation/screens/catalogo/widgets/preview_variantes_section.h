#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace korvel::ui {

class GhostAddCard;
class MarcaPreview;
class ProductoFormProvider;
namespace preview {
class Insignia;
}

// One price row in the "Editar" mode: mark, name (several rows) or "Precio único del producto", price, delete.
class VarianteTileEditable : public QWidget {
    Q_OBJECT
public:
    VarianteTileEditable(ProductoFormProvider* form, QString idFila, std::function<void()> seleccionar,
                         std::function<void()> cambiado, QWidget* parent = nullptr);
    void actualizar(int indice, bool varias, bool seleccionada);
    QLineEdit* nombre() const { return _nombre; }
    QLineEdit* precio() const { return _precio; }
    QLabel* unico() const { return _unico; }
    QToolButton* eliminar() const { return _eliminar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int indiceActual() const;

    ProductoFormProvider* _form;
    QString _id;
    std::function<void()> _seleccionar;
    MarcaPreview* _marca;
    QLineEdit* _nombre;
    QLabel* _unico;
    QLineEdit* _precio;
    QToolButton* _eliminar;
};

// One price row in the customer's view: mark, label and whole-peso price; the card is the tap.
class VarianteTileCliente : public QWidget {
    Q_OBJECT
public:
    VarianteTileCliente(std::function<void()> tocar, QWidget* parent = nullptr);
    void actualizar(const QString& etiqueta, double precio, bool seleccionada);
    QLabel* etiqueta() const { return _etiqueta; }
    QLabel* precio() const { return _precio; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> _tocar;
    MarcaPreview* _marca;
    QLabel* _etiqueta;
    QLabel* _precio;
};

// The product's price rows in the preview: edited in place in the "Editar" mode, chosen in the customer's view.
// The rows are the form's own; this only adds, removes and types into them.
class PreviewGhostVariantSection : public QWidget {
    Q_OBJECT
public:
    PreviewGhostVariantSection(ProductoFormProvider* form, std::function<void(const QString&)> seleccionar,
                               std::function<void()> cambiado, QWidget* parent = nullptr);

    void actualizar(bool editMode, const std::optional<QString>& seleccionada);

    QLabel* titulo() const { return _titulo; }
    QLabel* subtitulo() const { return _subtitulo; }
    preview::Insignia* insignia() const { return _insignia; }
    GhostAddCard* agregar() const { return _agregar; }
    VarianteTileEditable* tileEditable(const QString& idFila) const;
    VarianteTileCliente* tileCliente(const QString& idFila) const;

private:
    void agregarYEnfocar();

    ProductoFormProvider* _form;
    std::function<void(const QString&)> _seleccionar;
    std::function<void()> _cambiado;
    QLabel* _titulo;
    QLabel* _subtitulo;
    preview::Insignia* _insignia;
    QWidget* _editables;
    QVBoxLayout* _editablesLayout;
    QWidget* _clientes;
    QVBoxLayout* _clientesLayout;
    GhostAddCard* _agregar;
    std::map<QString, VarianteTileEditable*> _filasEdicion;
    std::map<QString, VarianteTileCliente*> _filasCliente;
};

} // namespace korvel::ui
