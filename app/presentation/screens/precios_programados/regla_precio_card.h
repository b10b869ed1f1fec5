#pragma once

#include "app/domain/entities/precios/regla_precio_programado.h"

#include <QStringList>
#include <QStyledItemDelegate>

namespace korvel::ui {

// What one rule's card shows, worked out once per refresh of the list.
struct VistaRegla {
    QString nombre;
    bool activo = true;
    bool aumento = true;
    // "+15% · Aumento (+)".
    QString insignia;
    QString horario;
    QString conteos;
    QStringList chips;
};
VistaRegla vistaRegla(const domain::ReglaPrecioProgramado& regla);

// Paints one rule of a `ModeloTarjetas<domain::ReglaPrecioProgramado, VistaRegla>`: its type and value, schedule,
// coverage and channels, its switch and its delete button. Where a tap lands is the owner's to map with the rectangles
// below.
class ReglaPrecioCard : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QRect rectInterruptor(const QRect& tarjeta);
    static QRect rectEliminar(const QRect& tarjeta);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

} // namespace korvel::ui
