#include "app/presentation/widgets/dialogo_ajustado.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPoint>
#include <QVariant>

#include <algorithm>

namespace korvel::ui {

namespace {
constexpr int kBorde = 8;
// Where this filter last centred a dialog: a dialog still there was not placed by its own code since.
constexpr const char* kCentradoEn = "korvelCentradoEn";
} // namespace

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
    // A dialog its own code placed keeps its place (kept inside the window); every other one is centred on the
    // window, each time it shows. Qt would centre it too, but only when nothing moved it before its show, and
    // keeping it inside the window is a move. Positions are the frame's (what `move` sets); the client area
    // lies `marco` inside it.
    const QRect actual = dialogo->geometry();
    const QPoint marco = actual.topLeft() - dialogo->pos();
    const bool colocadoPorSuCodigo =
        dialogo->testAttribute(Qt::WA_Moved) && dialogo->property(kCentradoEn).toPoint() != dialogo->pos();
    QPoint destino = actual.topLeft();
    if (!colocadoPorSuCodigo) {
        const QPoint origen = ventana->mapToGlobal(QPoint(0, 0));
        destino = QPoint(origen.x() + (ventana->width() - ancho) / 2, origen.y() + (ventana->height() - alto) / 2);
    }
    const int x = std::clamp(destino.x(), area.left(), area.right() + 1 - ancho);
    const int y = std::clamp(destino.y(), area.top(), area.bottom() + 1 - alto);
    if (x != actual.x() || y != actual.y() || !dialogo->testAttribute(Qt::WA_Moved)) {
        dialogo->move(QPoint(x, y) - marco);
    }
    if (!colocadoPorSuCodigo) {
        dialogo->setProperty(kCentradoEn, dialogo->pos());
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
