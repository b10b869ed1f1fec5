#pragma once

#include "app/core/theme/material_icon.h"
#include "app/domain/entities/erp/pago_habitual.h"
#include "app/presentation/screens/erp/pagos_habituales/pagos_habituales_reglas.h"
#include "app/presentation/widgets/modelo_registros.h"

#include <QColor>
#include <QStyledItemDelegate>

#include <optional>
#include <vector>

namespace korvel::ui::erp {

// The shown templates, one card each.
class PagosHabitualesListaModelo : public ModeloRegistros<domain::PagoHabitual> {
    Q_OBJECT
public:
    using ModeloRegistros::ModeloRegistros;

    void setPagos(std::vector<domain::PagoHabitual> pagos) { setFilas(std::move(pagos)); }
    const std::vector<domain::PagoHabitual>& pagos() const { return filas(); }
    const domain::PagoHabitual* pago(int indice) const { return fila(indice); }

protected:
    QString texto(const domain::PagoHabitual& p) const override;
};

// What one card shows, so tests read what the painter writes.
struct TextosPagoHabitualCard {
    QString nombre;
    QString insignia;
    EstadoPagoHabitual estado = EstadoPagoHabitual::alDia;
    QString frecuencia; // the key in upper case
    QString categoria;  // empty: no pill
    QString grupo;      // empty: no pill
    QString monto;
    QString fecha;
    QString proveedor; // empty: none
    QString notas;     // empty: none
    QString accion;
    bool accionHabilitada = true;
    QColor acento;
    // Red for an active overdue template, amber for one due soon; none: the neutral border.
    std::optional<theme::Rol> borde;
};
TextosPagoHabitualCard textosPagoHabitualCard(const domain::PagoHabitual& pago, const QDate& hoy);

// Paints one template as a card (PagoHabitualCard): the category's icon on its tint, the name and the traffic-light
// badge, the frequency, category and group pills, the estimate and due date, the supplier and notes, and the
// booking action at the bottom; a menu button at the top right.
class PagoHabitualCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Where a card in `fila` (the item's rectangle) draws its menu button and its bottom action; `conDetalle`:
    // the card shows the supplier and notes line.
    static QRect rectMenu(const QRect& fila);
    static QRect rectAccion(const QRect& fila, bool conDetalle);

signals:
    void menuPedido(int fila, const QPoint& global);
    // A tap on the bottom action of an active template.
    void registrarPedido(int fila);
};

} // namespace korvel::ui::erp
