/*
 * Switches a box layout between a row and a column by comparing its owner's width with the summed
 * preferred widths of the items. An event filter, owned by the widget it watches, repeats the
 * comparison on resizes and layout requests.
 */
#include "app/presentation/widgets/apilar_si_no_cabe.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace korvel::ui {

namespace {

class Apilador : public QObject {
public:
    Apilador(QBoxLayout* fila, QWidget* dueno) : QObject(dueno), _fila(fila), _dueno(dueno) {
        dueno->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == _dueno && _fila != nullptr &&
            (evento->type() == QEvent::Resize || evento->type() == QEvent::LayoutRequest)) {
            acomodar();
        }
        // The event is only observed; returning true would keep the owner from handling its own
        // resize.
        return false;
    }

private:
    void acomodar() {
        const QMargins m = _fila->contentsMargins();
        int necesita = m.left() + m.right();
        int visibles = 0;
        for (int i = 0; i < _fila->count(); ++i) {
            QLayoutItem* item = _fila->itemAt(i);
            if (!item->isEmpty()) {
                necesita += item->sizeHint().width();
                ++visibles;
            }
        }
        // Gaps count between visible items only: three items of 100 with spacing 8 need 300 + 2 *
        // 8 = 316 plus margins. The inner max covers a row with no visible item, where visibles -
        // 1 is -1.
        necesita += std::max(0, visibles - 1) * std::max(0, _fila->spacing());
        const auto direccion = _dueno->width() >= necesita ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (_fila->direction() != direccion) {
            _fila->setDirection(direccion);
        }
    }

    // Becomes null if the layout is deleted before the owner, and the filter then does nothing.
    QPointer<QBoxLayout> _fila;
    QWidget* _dueno;
};

} // namespace

void apilarSiNoCabe(QBoxLayout* fila, QWidget* dueno) {
    new Apilador(fila, dueno);
}

} // namespace korvel::ui
