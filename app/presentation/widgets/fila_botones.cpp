/*
 * Switches a group of buttons between a row and a column by comparing each button's proportional
 * share of the width with the width its content needs. The check runs after each added button and
 * each resize, and it touches the layout only when the direction has to change.
 */
#include "app/presentation/widgets/fila_botones.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QResizeEvent>

namespace korvel::ui {

FilaBotones::FilaBotones(QWidget* parent) : QWidget(parent), _capa(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    _capa->setContentsMargins(0, 0, 0, 0);
    _capa->setSpacing(6);
}

void FilaBotones::agregar(QPushButton* boton, int parte) {
    _botones.emplace_back(boton, parte);
    _capa->addWidget(boton, parte);
    acomodar(width());
}

bool FilaBotones::apilada() const {
    return _capa->direction() == QBoxLayout::TopToBottom;
}

void FilaBotones::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    acomodar(event->size().width());
}

void FilaBotones::acomodar(int ancho) {
    int partes = 0;
    for (const auto& [boton, parte] : _botones) {
        partes += parte;
    }
    // No buttons, or only zero shares: the division below needs a nonzero total.
    if (partes == 0) {
        return;
    }
    const int libre = ancho - _capa->spacing() * (static_cast<int>(_botones.size()) - 1);
    bool caben = true;
    for (const auto& [boton, parte] : _botones) {
        const int texto = boton->fontMetrics().horizontalAdvance(boton->text()) +
                          (boton->icon().isNull() ? 0 : boton->iconSize().width() + 4);
        // The padding of the button's style around its text.
        const int relleno = std::max(0, boton->sizeHint().width() - texto);
        // At 300 px with three equal shares and two gaps of 6, libre is 288 and each share 96; one
        // button needing 97 stacks them all.
        caben = caben && libre * parte / partes >= texto + relleno;
    }
    const auto direccion = caben ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (_capa->direction() != direccion) {
        _capa->setDirection(direccion);
        for (const auto& [boton, parte] : _botones) {
            // In a column the stretch would share out height, so it is zero there and restored for
            // the row.
            _capa->setStretchFactor(boton, caben ? parte : 0);
        }
        // The card around takes the new height at once.
        setMinimumHeight(_capa->minimumSize().height());
        updateGeometry();
    }
}

} // namespace korvel::ui
