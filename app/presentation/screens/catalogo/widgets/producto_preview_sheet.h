#pragma once

#include "app/presentation/screens/catalogo/widgets/producto_preview_guardado.h"
#include "app/presentation/screens/catalogo/widgets/producto_preview_model.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace korvel::ui {

class BottomSheet;
class ModeTab;
class PreviewB2cHeader;
class PreviewB2cPaquetesSection;
class PreviewGhostModifierSection;
class PreviewGhostVariantSection;

// The product as the consumer app shows it, edited in place: name, description, price rows and modifier groups
// ("Editar"), or tried as a customer would (variant, package, options, quantity and the total, "Cliente"). It
// edits the product form's state directly; only group contents wait in drafts until a save stores them.
// Typing never rebuilds it: fields and labels are updated in place, rows come and go only with their drafts.
class ProductoPreviewSheet : public QWidget {
    Q_OBJECT
public:
    // `onSaved` runs after a save that stored a product (the embedded panel); without it the modal sheet closes.
    ProductoPreviewSheet(PreviewDependencias deps, bool initialEditMode, bool embedded,
                         std::function<void()> onSaved = {}, QWidget* parent = nullptr);

    // The modal sheet over `contexto`'s window (opens at 88 %, dragged between 55 and 96 %, at most 560 wide).
    // `cerrado` gets true after a save, false after its close button, none when dismissed otherwise.
    static ProductoPreviewSheet* abrirModal(QWidget* contexto, PreviewDependencias deps,
                                            std::function<void(std::optional<bool>)> cerrado = {});

    // Stores the edited groups (the form's own save runs this first when the preview is beside it).
    void commitInlineGroups(ProductoPreviewGuardado::Listo listo);
    // Brings every label, field and total in step with the form and the drafts.
    void refrescar();

    ProductoPreviewModel& modelo() { return _modelo; }
    bool embebida() const { return _embedded; }
    ModeTab* pestanaEditar() const { return _tabEditar; }
    ModeTab* pestanaCliente() const { return _tabCliente; }
    QToolButton* cerrar() const { return _cerrar; }
    QPushButton* guardarArriba() const { return _guardarArriba; }
    QPushButton* botonPrincipal() const { return _principal; }
    QLabel* tituloEmbebido() const { return _tituloEmbebido; }
    QLineEdit* campoNombre() const { return _nombre; }
    QLabel* nombreCliente() const { return _nombreCliente; }
    QLabel* precio() const { return _precio; }
    QPlainTextEdit* campoDescripcion() const { return _descripcion; }
    QLabel* descripcionCliente() const { return _descripcionCliente; }
    QWidget* stepper() const { return _stepper; }
    QPushButton* menos() const { return _menos; }
    QPushButton* mas() const { return _mas; }
    QLabel* cantidad() const { return _cantidad; }
    PreviewB2cHeader* cabecera() const { return _cabecera; }
    PreviewGhostVariantSection* variantes() const { return _variantes; }
    PreviewB2cPaquetesSection* paquetes() const { return _paquetes; }
    PreviewGhostModifierSection* modificadores() const { return _modificadores; }
    QScrollArea* cuerpo() const { return _cuerpo; }

private:
    QWidget* barraSuperior();
    QWidget* barraInferior();
    QWidget* cuerpoPanel();
    void setEditMode(bool edit);
    void guardarTodo();
    void cerrarSinGuardarProducto();

    PreviewDependencias _deps;
    bool _embedded;
    std::function<void()> _onSaved;
    ProductoPreviewModel _modelo;
    ProductoPreviewGuardado _guardado;
    bool _refrescando = false;
    bool _formIda = false;

    QToolButton* _cerrar = nullptr;
    QLabel* _tituloEmbebido = nullptr;
    ModeTab* _tabEditar = nullptr;
    ModeTab* _tabCliente = nullptr;
    QPushButton* _guardarArriba = nullptr;
    QScrollArea* _cuerpo = nullptr;
    PreviewB2cHeader* _cabecera = nullptr;
    QLineEdit* _nombre = nullptr;
    QLabel* _nombreCliente = nullptr;
    QLabel* _precio = nullptr;
    QPlainTextEdit* _descripcion = nullptr;
    QLabel* _descripcionCliente = nullptr;
    PreviewGhostVariantSection* _variantes = nullptr;
    PreviewB2cPaquetesSection* _paquetes = nullptr;
    PreviewGhostModifierSection* _modificadores = nullptr;
    QWidget* _stepper = nullptr;
    QPushButton* _menos = nullptr;
    QLabel* _cantidad = nullptr;
    QPushButton* _mas = nullptr;
    QPushButton* _principal = nullptr;
};

} // namespace korvel::ui
