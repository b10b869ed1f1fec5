#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QPersistentModelIndex>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace korvel::ui {

// Cards painted by a delegate in one view, however many there are: a grid of tiles when wide (tiles at most
// `anchoMaximo` wide and `altoTile` high) or one card per row, `altoFila` high, when narrow. The owner decides
// which. A release over the card that was pressed reports the card and the point inside it, so the owner maps it
// to the card's buttons; Enter or Space reports the current card.
class RejillaPintada : public QListView {
    Q_OBJECT
public:
    struct Medidas {
        int anchoMaximo = 480;
        int altoTile = 180;
        int altoFila = 180;
        int separacion = 16;
        int margen = 16;
        // Room under the last row, so a floating button never covers it.
        int margenInferior = 16;
    };

    explicit RejillaPintada(Medidas medidas, QWidget* parent = nullptr);

    void setRejilla(bool rejilla);
    bool esRejilla() const { return _rejilla; }
    int columnas() const { return _columnas; }
    // The card of `fila` in the viewport (its cell without the gap).
    QRect rectTarjeta(int fila) const;
    // The card inside a cell the delegate paints.
    QRect tarjetaEn(const QRect& celda) const { return celda.adjusted(0, 0, -_m.separacion, -_m.separacion); }

signals:
    void tocada(int fila, const QPoint& enTarjeta);
    void activada(int fila);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;

private:
    void recalcular();

    Medidas _m;
    bool _rejilla = false;
    int _columnas = 1;
    QPersistentModelIndex _presionada;
};

// The cards of a painted grid: the items a refresh hands over, and what each card shows, worked out from its item
// the first time it is asked for (when the card is first painted), so a refresh of thousands of items costs
// their copy and the cards in view. Each card is named by its `nombre` for screen readers.
template <typename Item, typename Vista>
class ModeloTarjetas : public QAbstractListModel {
public:
    using Hacer = std::function<Vista(const Item&)>;

    using QAbstractListModel::QAbstractListModel;

    void setElementos(std::vector<Item> elementos, Hacer hacer) {
        beginResetModel();
        _elementos = std::move(elementos);
        _hacer = std::move(hacer);
        _vistas.assign(_elementos.size(), std::nullopt);
        endResetModel();
    }
    const std::vector<Item>& elementos() const { return _elementos; }
    const Item& elemento(int fila) const { return _elementos[static_cast<std::size_t>(fila)]; }
    const Vista& tarjeta(int fila) const {
        std::optional<Vista>& vista = _vistas[static_cast<std::size_t>(fila)];
        if (!vista) {
            vista = _hacer(elemento(fila));
        }
        return *vista;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(_elementos.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount() ||
            (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
            return {};
        }
        return tarjeta(index.row()).nombre;
    }

private:
    std::vector<Item> _elementos;
    Hacer _hacer;
    mutable std::vector<std::optional<Vista>> _vistas;
};

} // namespace korvel::ui
