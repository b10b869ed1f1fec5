#pragma once

#include "app/domain/entities/catalogo/producto.h"
#include "app/presentation/screens/catalogo/producto_form_servicios.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace korvel::ui {

class BloqueInfoBasica;
class ProductoFormProvider;
class ProductoModificadoresSection;
class ProductoPreviewSheet;
class ProductoSaveFab;

// What the opener hands the product form.
struct ProductoFormArgs {
    // The product to edit; none for a new item.
    std::optional<domain::Producto> producto;
    // "fisico" or "servicio", for a new item.
    QString tipoInicial = QStringLiteral("fisico");
    std::optional<QString> categoria;
    // The floating save of a new item opens the product preview.
    bool vistaPreviaAlCrear = true;
};

// The full page that creates or edits one catalogue item. Laid out by width: with the modifiers module, tabs
// below 900 and three columns from 900; without it, one page below 750 and two columns from 750. Closes with
// true after a save or a delete.
class ProductoFormScreen : public QWidget {
    Q_OBJECT
public:
    enum class Disposicion {
        unaPagina,
        pestanas,
        escritorio
    };
    static Disposicion disposicionPara(int ancho, bool modificadores);

    // Pushes the form onto `contexto`'s page stack; `listo` gets true after a save or a delete.
    static void abrir(QWidget* contexto, const ProductoFormServicios& servicios, const ProductoFormArgs& args,
                      std::function<void(bool guardado)> listo);

    ProductoFormScreen(ProductoFormServicios servicios, ProductoFormArgs args, QWidget* parent = nullptr);

    ProductoFormProvider* form() const { return _form; }
    Disposicion disposicion() const { return _disposicion; }
    BloqueInfoBasica* bloque() const { return _bloque; }
    QLabel* titulo() const { return _titulo; }
    ProductoSaveFab* fab() const { return _fab; }
    QPushButton* guardarEscritorio() const { return _guardarEscritorio; }
    QToolButton* botonEliminar() const { return _eliminar; }
    QTabWidget* pestanas() const { return _pestanas; }
    // The "Modificadores" section of the current layout, when it shows one.
    ProductoModificadoresSection* modificadores() const { return _modificadores; }
    // The product preview beside the form in the wide layout, when it shows one.
    ProductoPreviewSheet* vistaPreviaEmbebida() const { return _preview; }
    // The desktop pane titles, in column order.
    QStringList titulosPaneles() const;

    // The delete: asks, then saves the form inactive.
    void confirmarEliminar();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void disponer();
    void actualizarBotones();
    void cerrarConResultado();
    bool conModificadores() const;
    QWidget* panelModificadores();
    void guardarDesdeEscritorio();

    ProductoFormServicios _servicios;
    ProductoFormArgs _args;
    bool _editando;
    ProductoFormProvider* _form;
    BloqueInfoBasica* _bloque;
    Disposicion _disposicion = Disposicion::unaPagina;
    bool _dispuesta = false;
    QWidget* _contenido = nullptr;
    QLabel* _titulo;
    QToolButton* _vistaPrevia;
    QToolButton* _eliminar;
    QPushButton* _guardarEscritorio;
    ProductoSaveFab* _fab;
    QTabWidget* _pestanas = nullptr;
    QLabel* _pildora = nullptr;
    ProductoModificadoresSection* _modificadores = nullptr;
    ProductoPreviewSheet* _preview = nullptr;
    bool _cerrada = false;
};

} // namespace korvel::ui
