/*
 * Small pieces shared by widgets: a style-sheet colour, an icon on a tinted circle, and the
 * emptying of a layout before it is filled again.
 */
#include "app/presentation/screens/erp/widgets/piezas_erp.h"

#include <QLabel>
#include <QLayout>

namespace korvel::ui::erp {

QString colorConAlfa(QColor color, int alfa) {
    color.setAlpha(alfa);
    return color.name(QColor::HexArgb);
}

QLabel* discoIconoErp(core::MaterialIcon icono, const QColor& color, int lado, int alfa) {
    auto* l = new QLabel;
    l->setObjectName(QStringLiteral("discoIconoErp"));
    l->setFixedSize(lado, lado);
    l->setAlignment(Qt::AlignCenter);
    // The icon is half the circle plus 2 px: 22 px on a circle 40 across.
    l->setPixmap(icono.pixmap(lado / 2 + 2, color));
    l->setStyleSheet(QStringLiteral("QLabel#discoIconoErp { background: %1; border-radius: %2px; }")
                         .arg(colorConAlfa(color, alfa))
                         .arg(lado / 2));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

void vaciarDiferido(QLayout* layout) {
    // takeAt hands the item over, so it is deleted here.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

} // namespace korvel::ui::erp
