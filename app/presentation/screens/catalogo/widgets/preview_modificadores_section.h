/*
 * Declares the widgets that show a product's modifier groups inside the preview, either as
 * editable blocks or as customer blocks. The section holds one block per group id in a separate
 * map for each view, and an editable block holds its option rows by option id in the same way.
 * State comes in through the `actualizar` methods, while edits and taps leave through the
 * std::function bundles handed to the constructors.
 */
#pragma once

#include "app/domain/entities/catalogo/personalizacion.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace korvel::ui {

class CatalogoProvider;
class FlowLayout;
class GhostAddCard;
class MarcaPreview;
class ModificadoresProvider;
class PreviewClientGroupBlock;
class ProductoFormProvider;
class ProductoPreviewModel;
struct InlineGroupDraft;

// What the modifier section asks of the preview.
struct AccionesModificadores {
    // The preview refreshes (labels, totals) after a draft was edited.
    std::function<void()> refrescar;
    std::function<void(const QString& idGrupo, const QString& idOpcion, bool unica)> alternar;
    std::function<void(const QString& idGrupo, const QString& idOpcion, int paso)> paso;
    std::function<void()> crear;
    std::function<void(const QString& idGrupo)> duplicar;
};

// One option being edited: mark, name, "+$" price and delete.
class FilaOpcionEditable : public QWidget {
    Q_OBJECT
public:
    // `cambiado` carries both texts, so its receiver gets the complete option whichever field was
    // edited.
    FilaOpcionEditable(std::function<void(const QString& nombre, const QString& precio)> cambiado,
                       std::function<void()> eliminar, QWidget* parent = nullptr);
    // The price stays text, so a half-typed amount can be shown as it is, without a round trip
    // through a number.
    void actualizar(const QString& nombre, const QString& precio, bool unica);
    QLineEdit* nombre() const { return _nombre; }
    QLineEdit* precio() const { return _precio; }
    QToolButton* eliminar() const { return _eliminar; }
    MarcaPreview* marca() const { return _marca; }

private:
    // These pointers have no default value: the constructor must set each one before a getter is
    // used.
    MarcaPreview* _marca;
    QLineEdit* _nombre;
    QLineEdit* _precio;
    QToolButton* _eliminar;
};

// One assigned group in the "Editar" mode, written in place: the shared warning, the title and description, the
// tool buttons, the required pill, the option rows and "Agregar opción...".
class BloqueGrupoEditable : public QWidget {
    Q_OBJECT
public:
    // Callbacks the block keeps by value in `_h`. Whatever they capture has to outlive the block,
    // and calling an empty one throws std::bad_function_call.
    struct Herramientas {
        std::function<void()> cambiado;
        std::function<void()> condicion;
        std::function<void()> avanzado;
        std::function<void()> subir;
        std::function<void()> bajar;
        std::function<void()> quitar;
        std::function<void()> duplicar;
    };
    // The model is kept as a reference, so it must outlive the block.
    BloqueGrupoEditable(ProductoPreviewModel& modelo, QString idGrupo, Herramientas herramientas,
                        QWidget* parent = nullptr);

    // `usos`: other products that use the group (0: no warning).
    void actualizar(int posicion, int total, bool conCondicion, int usos);

    QLineEdit* titulo() const { return _titulo; }
    QLineEdit* descripcion() const { return _descripcion; }
    QPushButton* requerido() const { return _requerido; }
    QToolButton* herramienta(const QString& tooltip) const;
    QWidget* aviso() const { return _aviso; }
    QLabel* textoAviso() const { return _textoAviso; }
    QPushButton* duplicarAqui() const { return _duplicar; }
    GhostAddCard* agregarOpcion() const { return _agregarOpcion; }
    // An option id keeps naming the same option after a reorder, while the index of `filaEn` names
    // whichever row stands there now.
    FilaOpcionEditable* fila(const QString& idOpcion) const;
    FilaOpcionEditable* filaEn(int indice) const;

private:
    // The block stores the group's id and no draft pointer, so a draft that moves or goes in the
    // model leaves no dangling member here.
    InlineGroupDraft* draft() const;
    void marcar();
    void enfocarOpcion(const QString& idOpcion);

    ProductoPreviewModel& _modelo;
    QString _id;
    Herramientas _h;
    QWidget* _aviso;
    QLabel* _textoAviso;
    QPushButton* _duplicar;
    QLineEdit* _titulo;
    QLineEdit* _descripcion;
    QToolButton* _condicion;
    QToolButton* _subir;
    QToolButton* _bajar;
    QPushButton* _requerido;
    QVBoxLayout* _filasLayout;
    // std::map sorts by option id, not by place on screen, so the visible order can't be read from
    // it.
    std::map<QString, FilaOpcionEditable*> _filas;
    GhostAddCard* _agregarOpcion;
};

// The product's modifier groups in the preview: editable blocks and the add block in the "Editar" mode, the
// customer's group blocks otherwise.
class PreviewGhostModifierSection : public QWidget {
    Q_OBJECT
public:
    // Mixed ownership: the model and the form are borrowed and must outlive the section, while the
    // two shared pointers keep their providers alive as long as it exists.
    PreviewGhostModifierSection(ProductoPreviewModel& modelo, ProductoFormProvider* form,
                                std::shared_ptr<ModificadoresProvider> modificadores,
                                std::shared_ptr<CatalogoProvider> catalogo, AccionesModificadores acciones,
                                QWidget* parent = nullptr);

    void actualizar();

    BloqueGrupoEditable* bloqueEditable(const QString& idGrupo) const;
    PreviewClientGroupBlock* bloqueCliente(const QString& idGrupo) const;
    QPushButton* chipReutilizar(const QString& idGrupo) const;
    GhostAddCard* crearGrupo() const { return _crear; }
    QLabel* guiaAgregar() const { return _guia; }
    // Other loaded products that use the group.
    int usosEnOtrosProductos(const QString& idGrupo);

private:
    BloqueGrupoEditable* nuevoBloque(const QString& id);
    void actualizarReutilizables(const std::vector<QString>& asignados);

    ProductoPreviewModel& _modelo;
    ProductoFormProvider* _form;
    std::shared_ptr<ModificadoresProvider> _modificadores;
    std::shared_ptr<CatalogoProvider> _catalogo;
    AccionesModificadores _acciones;
    QWidget* _edicion;
    QVBoxLayout* _edicionLayout;
    QWidget* _cliente;
    QVBoxLayout* _clienteLayout;
    // Raw pointers: an entry has to go together with its widget, or the lookups by id would hand
    // out a deleted block.
    std::map<QString, BloqueGrupoEditable*> _bloques;
    std::map<QString, PreviewClientGroupBlock*> _bloquesCliente;
    QLabel* _guia;
    QLabel* _guiaCrear;
    QWidget* _chips;
    FlowLayout* _flujo;
    QString _firmaChips;
    std::map<QString, QPushButton*> _chipsPorId;
    GhostAddCard* _crear;
    QHash<QString, int> _usos;
    // An empty `_usos` can't tell "not counted yet" from "no uses found", so validity has its own
    // flag, which starts as false.
    bool _usosVigentes = false;
};

} // namespace korvel::ui
