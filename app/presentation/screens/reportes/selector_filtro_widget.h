/*
 * Declares a filter picker that can stand in any layout and a dialog that hosts it. The picker
 * holds the search model, the last sets it was given and its own view state, and redraws from
 * these. The dialog keeps the working sets, returns each reported change to the picker, and yields
 * both sets when it ends. Widgets and row models belong to Qt's parent tree, so the raw pointers
 * need no deletion here.
 */
#pragma once

#include "app/presentation/screens/reportes/selector_filtro_modelo.h"

#include <QDialog>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;

namespace korvel::ui {

// Ticks catalogue categories and, inside a ticked one, unticks products as exceptions. It never changes the sets
// it is given: every tick reports a complete new set, and the holder gives it back through setSeleccion. Two panes
// from 650 pixels wide, one expandable list below.
class SelectorFiltroProductosWidget : public QWidget {
    Q_OBJECT
public:
    // Compared with the widget's own width, not the window's, so margins around it count against
    // the limit.
    static constexpr int kAnchoDosPaneles = 650;

    explicit SelectorFiltroProductosWidget(QWidget* parent = nullptr);

    void setCatalogo(std::vector<domain::Categoria> categorias, std::vector<domain::Producto> productos);
    void setSeleccion(const QSet<QString>& categorias, const QSet<QString>& excluidos);

    bool dosPaneles() const { return _dosPaneles; }
    QLineEdit* busqueda() const { return _busqueda; }
    QPushButton* botonTodas() const { return _todas; }
    QListView* listaUnica() const { return _lista; }
    QListView* listaCategorias() const { return _izquierda; }
    QListView* listaProductos() const { return _derecha; }
    const SelectorFiltroModelo& modelo() const { return _modelo; }

signals:
    // Carries the whole set after the change, not the difference; the widget's own copy stays as
    // it was until setSeleccion.
    void categoriasChanged(const QSet<QString>& categorias);
    void excluidosChanged(const QSet<QString>& excluidos);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reconstruir();
    void llenarUnica();
    void llenarPaneles();
    QStandardItem* filaCategoria(int indice, bool conCasilla) const;
    QStandardItem* filaProducto(int indice, bool categoriaMarcada, bool conInsignia, int sangria) const;
    // Takes ticks on category boxes, while alPulsar takes clicks on rows.
    void alCambiarCasilla(QStandardItem* item);
    void alPulsar(const QModelIndex& index, bool panelIzquierdo);

    SelectorFiltroModelo _modelo;
    // The holder's sets as last given; only setSeleccion writes them.
    QSet<QString> _categorias;
    QSet<QString> _excluidos;
    // The category last clicked in the left pane, or the default chosen by setCatalogo. It may be
    // hidden by a search, so the pane asks categoriaMostrada what to show.
    std::optional<QString> _activa;
    // Ids of the categories open in the single list.
    QSet<QString> _expandidas;
    bool _dosPaneles = false;
    // True while rows are being filled, to silence item changes.
    bool _llenando = false;

    QLineEdit* _busqueda = nullptr;
    QPushButton* _todas = nullptr;
    QStackedLayout* _caras = nullptr;
    QListView* _lista = nullptr;
    QListView* _izquierda = nullptr;
    QListView* _derecha = nullptr;
    QLabel* _tituloIzquierda = nullptr;
    QLabel* _tituloDerecha = nullptr;
    QLabel* _pistaDerecha = nullptr;
    QLabel* _vacioDerecha = nullptr;
    QStandardItemModel* _filasUnica = nullptr;
    QStandardItemModel* _filasIzquierda = nullptr;
    QStandardItemModel* _filasDerecha = nullptr;
};

// Excluded ids may belong to categories that are not ticked; those have no effect until the
// category is ticked.
struct SelectorFiltroDialogResult {
    QSet<QString> categorias;
    QSet<QString> excluidos;
};

// "Filtro Avanzado de Categorías y Productos" over copies of the report's two sets; "Aplicar Filtros" hands them
// back, anything else closes with no result.
class SelectorFiltroDialog : public QDialog {
    Q_OBJECT
public:
    SelectorFiltroDialog(std::vector<domain::Categoria> categorias, const QSet<QString>& seleccionadas,
                         const QSet<QString>& excluidos, std::vector<domain::Producto> productos,
                         QWidget* parent = nullptr);

    SelectorFiltroProductosWidget* selector() const { return _selector; }
    // Gives the working sets as they stand, accepted or not; show passes them on only after
    // acceptance.
    SelectorFiltroDialogResult resultado() const { return {_categorias, _excluidos}; }

    static SelectorFiltroDialog* show(QWidget* contexto, std::vector<domain::Categoria> categorias,
                                      const QSet<QString>& seleccionadas, const QSet<QString>& excluidos,
                                      std::vector<domain::Producto> productos,
                                      std::function<void(std::optional<SelectorFiltroDialogResult>)> listo);

private:
    SelectorFiltroProductosWidget* _selector;
    QSet<QString> _categorias;
    QSet<QString> _excluidos;
};

} // namespace korvel::ui
