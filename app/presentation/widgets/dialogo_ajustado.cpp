#include "app/presentation/widgets/dialogo_ajustado.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

#include <algorithm>

namespace korvel::ui {

namespace {
constexpr int kBorde = 8;
}

void AjusteDialogos::instalar() {
    if (qApp == nullptr || qApp->findChild<AjusteDialogos*>(QString(), Qt::FindDirectChildrenOnly) != nullptr) {
        return;
    }
    qApp->installEventFilter(new AjusteDialogos(qApp));
}

void AjusteDialogos::ajustar(QDialog* dialogo) {
    QWidget* ventana = dialogo->parentWidget() != nullptr ? dialogo->parentWidget()->window() : nullptr;
    if (ventana == nullptr || ventana == dialogo || !ventana->isVisible()) {
        return;
    }
    const QRect area =
        QRect(ventana->mapToGlobal(QPoint(0, 0)), ventana->size()).adjusted(kBorde, kBorde, -kBorde, -kBorde);
    if (area.width() <= 0 || area.height() <= 0) {
        return;
    }
    if (dialogo->maximumWidth() > area.width()) {
        dialogo->setMaximumWidth(area.width());
    }
    if (dialogo->minimumWidth() > area.width()) {
        dialogo->setMinimumWidth(area.width());
    }
    if (dialogo->maximumHeight() > area.height()) {
        dialogo->setMaximumHeight(area.height());
    }
    if (dialogo->minimumHeight() > area.height()) {
        dialogo->setMinimumHeight(area.height());
    }
    const int ancho = std::min(dialogo->width(), area.width());
    const int alto = std::min(dialogo->height(), area.height());
    if (ancho != dialogo->width() || alto != dialogo->height()) {
        dialogo->resize(ancho, alto);
    }
    const QRect actual = dialogo->geometry();
    const int x = std::clamp(actual.x(), area.left(), area.right() + 1 - ancho);
    const int y = std::clamp(actual.y(), area.top(), area.bottom() + 1 - alto);
    if (x != actual.x() || y != actual.y()) {
        dialogo->move(x, y);
    }
}

bool AjusteDialogos::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* dialogo = qobject_cast<QDialog*>(watched); dialogo != nullptr && dialogo->isWindow()) {
            ajustar(dialogo);
        }
    }
    return false;
}

} // namespace korvel::ui
