#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <optional>
#include <vector>

class QScrollArea;

namespace korvel::ui {

// One group of the product form's full list, as its row shows it.
struct GrupoDisponible {
    QString id;
    QString nombre;
    qsizetype opciones = 0;
    // "Incluye: …", empty when no search lists options.
    QString incluye;
    // Only of an assigned group with a condition.
    std::optional<QString> condicion;
    bool asignado = false;
};

namespace grupos_disponibles {

// A row's cell holds its card and the gap under it.
inline constexpr int kSeparacion = 8;
int alto(const GrupoDisponible& g);
QRect tarjeta(const QRect& celda);
QRect casilla(const QRect& celda);
// Empty for a group that is not assigned.
QRect disparador(const QRect& celda, const GrupoDisponible& g);
QString textoDisparador(const GrupoDisponible& g);

} // namespace grupos_disponibles

// The listed groups, in the catalogue's order.
class GruposDisponiblesModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setFilas(std::vector<GrupoDisponible> filas);
    const GrupoDisponible& fila(int fila) const { return _filas[static_cast<std::size_t>(fila)]; }
    int filaDe(const QString& id) const;
    // Every cell's height added up: the list is as tall as its rows.
    int altoTotal() const { return _altoTotal; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<GrupoDisponible> _filas;
    int _altoTotal = 0;
};

class GrupoDisponibleDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

// Every group of the business painted in one view, however many: a tick box and, when assigned, the trigger
// button per row. The view is as tall as its rows and scrolls with the form around it. A release over the box or
// the button that was pressed reports the group; Space ticks the current row, Enter opens its trigger.
class ListaGruposDisponibles : public QListView {
    Q_OBJECT
public:
    explicit ListaGruposDisponibles(QWidget* parent = nullptr);

    GruposDisponiblesModel* modelo() const { return _modelo; }
    // Shows these rows, keeping the current row on the same group.
    void setFilas(std::vector<GrupoDisponible> filas);
    // Of a listed group, in the viewport; empty when not listed (the trigger also when not assigned).
    QRect rectCasilla(const QString& id) const;
    QRect rectDisparador(const QString& id) const;

signals:
    void marcar(const QString& id);
    void disparar(const QString& id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The form's scroll area this view sits in, if any.
    QScrollArea* areaQueDesplaza() const;
    enum class Zona {
        ninguna,
        casilla,
        disparador
    };
    Zona zonaEn(const QModelIndex& index, const QPoint& punto) const;

    GruposDisponiblesModel* _modelo;
    QPersistentModelIndex _presionada;
    Zona _zonaPresionada = Zona::ninguna;
};

} // namespace korvel::ui
