#pragma once

#include "app/domain/entities/catalogo/producto.h"
#include "app/presentation/widgets/pos/agregar_producto_al_carrito.h"
#include "app/presentation/widgets/pos/product_card.h"
#include "app/presentation/widgets/pos/product_grid_empty_state.h"
#include "app/presentation/widgets/pos/product_grid_order.h"

#include <QHash>
#include <QListView>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QStackedLayout;

namespace korvel::ui {

class CartProvider;
class CatalogoProvider;
class MiddleClickAutoScroll;
class PosScrollController;
class ProductImageStore;
class ProductGridModel;
class SettingsProvider;

// Columns, spacing and card size of the grid for a base column count and an available width.
struct GeometriaGrid {
    static constexpr double kPaddingHorizontal = 18; // each side
    static constexpr double kPaddingArriba = 4;
    static constexpr double kPaddingAbajo = 100; // room for the floating cart bar

    int columnas = 3;
    double espaciado = 8;
    double aspecto = 0.85; // width to height
    double anchoTarjeta = 0;
    double altoTarjeta = 0;

    static GeometriaGrid calcular(int base, std::optional<double> anchoTarjetaObjetivo, double anchoDisponible);
};

// The list view under the grid: fixed cells, a press-and-hold for the favourite, Enter adds the current
// product, and extra room under the last row.
class ProductGridView : public QListView {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;
    static constexpr int kLote = 120;

    explicit ProductGridView(QWidget* parent = nullptr);

    void setCelda(QSize celda, int espaciado);
    void setMargenes(const QMargins& margenes) { setViewportMargins(margenes); }
    int espaciado() const { return _espaciado; }

signals:
    void tocado(const QModelIndex& index);
    void mantenido(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;

signals:
    void anchoCambiado();

private:
    QTimer _presion;
    QPersistentModelIndex _presionado;
    QPoint _puntoPresion;
    bool _mantenidoDisparado = false;
    int _espaciado = 8;
};

// The selling screens' product grid: the products a screen hands over (already filtered), ordered by
// category and name, as painted cards. A tap adds the product to the cart, a long press toggles the
// favourite. Keeps product ids only and looks products up in the catalogue when painting, so a catalogue
// refresh never leaves it pointing at freed products.
class ProductGrid : public QWidget {
    Q_OBJECT
public:
    struct Opciones {
        std::optional<int> columnas;        // else the device's `pos_columns`
        std::optional<double> anchoTarjeta; // columns follow the width
        PosScrollController* scrollSync = nullptr;
    };

    struct Dependencias {
        CatalogoProvider* catalogo = nullptr;
        CartProvider* carrito = nullptr;
        SettingsProvider* ajustes = nullptr; // none: 3 columns
        AgregarAlCarritoDeps agregar;        // its cart is `carrito`
        std::function<QString()> idNegocio;
        ProductGridEmptyState::Acciones vacio;
        ProductImageStore* imagenes = nullptr; // none: the grid's own
    };

    ProductGrid(Dependencias deps, Opciones opciones, QWidget* parent = nullptr);
    ~ProductGrid() override;

    // The products to show (valid for this call); the order is kept while `generacion`, the catalogue's
    // categories, filter and search text are unchanged.
    void setProductos(const std::vector<const domain::Producto*>& productos, quint64 generacion);
    // Prices changed (the scheduled-price rules loaded or changed), or the cart did: repaint.
    void refrescarPrecios();

    // What tests and the selling screens look at.
    ProductGridView* vista() const { return _vista; }
    MiddleClickAutoScroll* autoScroll() const { return _autoScroll; }
    ProductGridEmptyState* estadoVacio() const { return _vacio; }
    bool mostrandoVacio() const;
    const GeometriaGrid& geometria() const { return _geometria; }
    const std::vector<QString>& idsOrdenados() const;
    int ordenamientos() const { return _ordenamientos; }
    QRect rectDe(const QString& idProducto) const;
    // The card of a product as it would be painted now.
    std::optional<ProductCardView> vistaDe(const QString& idProducto);
    void tocar(const QString& idProducto);
    void mantener(const QString& idProducto);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ProductCardDelegate;

    int columnasBase() const;
    void recalcularGeometria();
    void alCambiarCatalogo();
    const domain::Producto* producto(const QString& id) const;
    QColor colorDe(const domain::Producto& producto);
    void mostrarVacio(bool vacio);

    Dependencias _deps;
    Opciones _opciones;
    ProductGridModel* _modelo = nullptr;
    ProductGridView* _vista = nullptr;
    MiddleClickAutoScroll* _autoScroll = nullptr;
    ProductGridEmptyState* _vacio = nullptr;
    QStackedLayout* _pila = nullptr;
    ProductImageStore* _imagenes = nullptr;
    GeometriaGrid _geometria;

    OrdenProductosGrid _orden;
    struct Entrada {
        quint64 generacion = 0;
        const void* categorias = nullptr;
        std::optional<QString> filtro;
        QString busqueda;
        bool vacia = true;
    };
    std::optional<Entrada> _entrada;
    int _ordenamientos = 0;
    QHash<QString, QColor> _colores;
    QHash<QString, QStringList> _etiquetas;
    // Cards worked out since the last change of catalogue, cart, prices or search.
    QHash<QString, ProductCardView> _vistas;
};

} // namespace korvel::ui
