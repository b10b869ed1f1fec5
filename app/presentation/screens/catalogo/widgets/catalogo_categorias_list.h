#pragma once

#include "app/presentation/screens/catalogo/catalogo_lista_reglas.h"
#include "app/presentation/screens/catalogo/producto_form_servicios.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class QLabel;

namespace korvel::ui {

class CatalogoProvider;
class GhostAddCard;
class ProductImageStore;

// The category cards of one build: the visible categories with their counts, then "Sin categoría".
class CatalogoCategoriasModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CatalogoCategoriasModel(const CatalogoProvider* catalogo, QObject* parent = nullptr);

    // Recounts from the loaded lists (`posiciones` from catalogo_lista::posicionesCategoria).
    void refrescar(const std::vector<int>& posiciones, const QString& tipo, bool soloActivos,
                   const std::optional<QString>& seleccion);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const catalogo_lista::TarjetaCategoria& tarjeta(int fila) const {
        return _tarjetas[static_cast<std::size_t>(fila)];
    }
    // The loaded category of a card (none for "Sin categoría").
    const domain::Categoria* categoria(int fila) const;
    QString idDe(int fila) const;
    bool seleccionada(int fila) const { return idDe(fila) == _seleccion; }
    // The row of a category id ("__sin_categoria__" included), or -1.
    int filaDe(const QString& id) const;

private:
    const CatalogoProvider* _catalogo;
    std::vector<catalogo_lista::TarjetaCategoria> _tarjetas;
    std::optional<QString> _seleccion;
};

// Paints a category card; a click on its pencil asks to edit it.
class CatalogoCategoriaDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kAlto = 76;
    explicit CatalogoCategoriaDelegate(ProductImageStore* imagenes, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // The pencil's place in a card.
    static QRect rectEditar(const QRect& tarjeta);
    // Whether the last click went to a pencil (the view reports that click too); asking clears it.
    bool tomarClicEnLapiz() { return std::exchange(_clicEnLapiz, false); }

signals:
    void editar(int fila);

private:
    ProductImageStore* _imagenes;
    bool _clicEnLapiz = false;
};

// The category list: "Nueva categoría" above the cards; choosing a card reports its id.
class CatalogoCategoriasList : public QWidget {
    Q_OBJECT
public:
    CatalogoCategoriasList(ProductoFormServicios servicios, ProductImageStore* imagenes, QWidget* parent = nullptr);

    void refrescar(const std::vector<int>& posiciones, const catalogo_lista::Vista& vista);

    QListView* vista() const { return _vista; }
    CatalogoCategoriasModel* modelo() const { return _modelo; }
    GhostAddCard* nueva() const { return _nueva; }
    QLabel* vacio() const { return _vacio; }
    // The card of a category id on screen.
    QRect rectDe(const QString& id) const;

signals:
    void elegida(const QString& id);

private:
    ProductoFormServicios _servicios;
    GhostAddCard* _nueva;
    QListView* _vista;
    CatalogoCategoriasModel* _modelo;
    CatalogoCategoriaDelegate* _delegado;
    QLabel* _vacio;
};

} // namespace korvel::ui
