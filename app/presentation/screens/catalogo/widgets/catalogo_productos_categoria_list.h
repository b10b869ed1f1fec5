#pragma once

#include "app/presentation/screens/catalogo/catalogo_lista_reglas.h"
#include "app/presentation/screens/catalogo/producto_form_servicios.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_producto_row.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace korvel::ui {

class CatalogoProvider;
class GhostAddCard;
class ProductImageStore;

// The items of one view, then one row for the dashed "add" card.
class CatalogoProductosModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CatalogoProductosModel(const CatalogoProvider* catalogo, QObject* parent = nullptr);

    void refrescar(std::vector<int> filas, const std::vector<int>* posiciones, bool edicionRapida);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int productos() const { return static_cast<int>(_filas.size()); }
    bool esAgregar(int fila) const { return fila == productos(); }
    const domain::Producto& producto(int fila) const;
    QString categoriaDe(int fila) const;
    int filaDe(const QString& idProducto) const;
    bool edicionRapida() const { return _edicionRapida; }

private:
    const CatalogoProvider* _catalogo;
    std::vector<int> _filas;
    const std::vector<int>* _posiciones = nullptr;
    bool _edicionRapida = false;
};

// Paints a product row when quick editing is off; with it on, sizes the rows for their price fields.
class CatalogoProductoDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kAlto = 76;
    explicit CatalogoProductoDelegate(ProductImageStore* imagenes, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ProductImageStore* _imagenes;
};

// The products of the chosen category or of a search, with "Nuevo producto" and the dashed add card. Tapping a row
// opens the product form; in quick price editing the rows on screen become CatalogoProductoRow widgets (only those:
// the list stays light with thousands of items).
class CatalogoProductosCategoriaList : public QWidget {
    Q_OBJECT
public:
    CatalogoProductosCategoriaList(ProductoFormServicios servicios, ProductImageStore* imagenes,
                                   QWidget* parent = nullptr);

    void refrescar(const std::vector<int>& posiciones, const catalogo_lista::Vista& vista, bool edicionRapida,
                   bool mostrarVolver);

    QListView* vista() const { return _vista; }
    CatalogoProductosModel* modelo() const { return _modelo; }
    QLabel* titulo() const { return _titulo; }
    QLabel* conteo() const { return _conteo; }
    QLabel* vacio() const { return _vacio; }
    QPushButton* botonNuevo() const { return _nuevo; }
    QPushButton* botonVolver() const { return _volver; }
    GhostAddCard* agregar() const { return _agregar; }
    // The row of a product on screen, and its quick-edit widget when it has one.
    QRect rectDe(const QString& idProducto) const;
    CatalogoProductoRow* filaRapida(const QString& idProducto) const;

    // The quick save of one row (the save button or Enter).
    void guardarPrecioRapido(const QString& idProducto);
    void abrirProducto(const QString& idProducto);
    void crearNuevo();

signals:
    void volver();

private:
    void colocarEditores();
    void alTerminarFormulario(bool guardado);

    ProductoFormServicios _servicios;
    catalogo_lista::Vista _vistaActual;
    std::vector<int> _posiciones;
    QPushButton* _volver;
    QLabel* _titulo;
    QLabel* _conteo;
    QPushButton* _nuevo;
    QListView* _vista;
    CatalogoProductosModel* _modelo;
    CatalogoProductoDelegate* _delegado;
    QLabel* _vacio;
    GhostAddCard* _agregar = nullptr;
    // Quick-edit texts by product id, kept while the list lives.
    std::map<QString, EstadoFilaRapida> _estados;
    std::map<QString, CatalogoProductoRow*> _editores;
};

} // namespace korvel::ui
