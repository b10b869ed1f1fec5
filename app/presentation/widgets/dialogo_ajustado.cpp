#include "app/presentation/widgets/dialogo_ajustado.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QPoint>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

namespace korvel::ui {

namespace {
constexpr int kBorde = 8;
// Where this filter last centred a dialog: a dialog still there was not placed by its own code since.
constexpr const char* kCentradoEn = "korvelCentradoEn";
// A fit already queued for this dialog.
constexpr const char* kAjustePendiente = "korvelAjustePendiente";
// The scroll area this filter put around a dialog's body.
constexpr const char* kCuerpoDesplazable = "cuerpoDesplazableDialogo";

// The dialog's whole layout moves into a scroll area that becomes its only child, so a body taller than the
// window scrolls and every control stays reachable. Widgets keep their objects (and the dialog's pointers).
void envolverEnDesplazable(QDialog* dialogo) {
    QLayout* propio = dialogo->layout();
    if (propio == nullptr || dialogo->findChild<QScrollArea*>(QString::fromLatin1(kCuerpoDesplazable),
                                                              Qt::FindDirectChildrenOnly) != nullptr) {
        return;
    }
    auto* cuerpo = new QWidget;
    cuerpo->setObjectName(QStringLiteral("cuerpoDialogo"));
    cuerpo->setAutoFillBackground(false);
    cuerpo->setLayout(propio); // takes the layout and its widgets from the dialog
    auto* desplazable = new QScrollArea(dialogo);
    desplazable->setObjectName(QString::fromLatin1(kCuerpoDesplazable));
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setWidgetResizable(true);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->viewport()->setAutoFillBackground(false);
    desplazable->setWidget(cuerpo);
    auto* nuevo = new QVBoxLayout(dialogo);
    nuevo->setContentsMargins(0, 0, 0, 0);
    nuevo->addWidget(desplazable);
    // The layout's minimum no longer holds the dialog up: the window bounds it from here on.
    dialogo->setMinimumHeight(0);
    desplazable->show();
}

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
    if (QLayout* l = dialogo->layout(); l != nullptr && l->totalMinimumSize().height() > area.height()) {
        envolverEnDesplazable(dialogo);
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
    int alto = std::min(dialogo->height(), area.height());
    // Narrowed, its wrapped texts take more lines: it grows to their height, or its body scrolls.
    if (QLayout* l = dialogo->layout(); l != nullptr && l->hasHeightForWidth()) {
        const int necesita = l->totalHeightForWidth(ancho);
        if (necesita > area.height()) {
            envolverEnDesplazable(dialogo);
        }
        alto = std::max(alto, std::min(necesita, area.height()));
    }
    if (ancho != dialogo->width() || alto != dialogo->height()) {
        dialogo->resize(ancho, alto);
    }
    // A dialog its own code placed keeps its place (kept inside the window); every other one is centred on the
    // window, each time it shows and each time it grows or shrinks (a body filled after it opened). Qt would
    // centre it too, but only when nothing moved it before its show, and keeping it inside the window is a move.
    // Positions are the frame's (what `move` sets); the client area lies `marco` inside it.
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
    const QEvent::Type tipo = event->type();
    if (tipo != QEvent::Show && tipo != QEvent::Resize && tipo != QEvent::LayoutRequest) {
        return false;
    }
    auto* dialogo = qobject_cast<QDialog*>(watched);
    if (dialogo == nullptr || !dialogo->isWindow()) {
        return false;
    }
    if (tipo == QEvent::Show) {
        ajustar(dialogo);
        return false;
    }
    // Grown or re-laid out while shown (its content arrived): fitted again once the change has settled.
    if (dialogo->isVisible() && !dialogo->property(kAjustePendiente).toBool()) {
        dialogo->setProperty(kAjustePendiente, true);
        QMetaObject::invokeMethod(
            dialogo,
            [d = QPointer<QDialog>(dialogo)] {
                if (d) {
                    d->setProperty(kAjustePendiente, false);
                    if (d->isVisible()) {
                        ajustar(d);
                    }
                }
            },
            Qt::QueuedConnection);
    }
    return false;
}

} // namespace korvel::ui
