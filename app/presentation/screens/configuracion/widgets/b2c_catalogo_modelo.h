#pragma once

#include "app/presentation/providers/visibilidad_b2c/visibilidad_b2c_estado.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <vector>

namespace korvel::ui {

// The rows of the publishing panel's lists: category headers (narrow form), category tiles (wide form) and
// product rows, by index into the held catalogue.
class B2cCatalogoModelo : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Tipo {
        cabecera,
        mosaico,
        producto
    };
    struct Fila {
        Tipo tipo = Tipo::producto;
        // A category's index; none for the "Sin categoría" group (headers and tiles).
        std::optional<std::size_t> categoria;
        std::size_t producto = 0;
        // Headers: the products in the card and whether it is open. Tiles: the product count and selection.
        int cuenta = 0;
        bool abierta = false;
    };
    enum Roles {
        kTipo = Qt::UserRole + 1,
        kPublicado,
        kAtenuado,
        kDetalle,
        kConInterruptor,
        kMarcada,
    };

    explicit B2cCatalogoModelo(const visibilidad_b2c::Catalogo& catalogo, QObject* parent = nullptr);

    void setFilas(std::vector<Fila> filas);
    const Fila& fila(int row) const { return _filas[static_cast<std::size_t>(row)]; }
    // The row's category or product id; none for "Sin categoría".
    std::optional<QString> idDe(int row) const;
    // Repaints every row (a flag changed, the rows did not).
    void refrescar();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const visibilidad_b2c::Catalogo& _catalogo;
    std::vector<Fila> _filas;
};

// Paints the rows and turns a tap on a switch or on a clock into a call; a tap elsewhere on a header or tile
// into `alTocar`.
class B2cCatalogoDelegado : public QStyledItemDelegate {
    Q_OBJECT
public:
    std::function<void(const QModelIndex&, bool nuevo)> alInterruptor;
    std::function<void(const QModelIndex&)> alReloj;
    std::function<void(const QModelIndex&)> alTocar;

    using QStyledItemDelegate::QStyledItemDelegate;

    static QRect zonaInterruptor(const QRect& fila);
    static QRect zonaReloj(const QRect& fila);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

} // namespace korvel::ui
