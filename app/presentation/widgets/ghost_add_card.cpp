/*
 * Assembles a clickable card out of plain widgets: an inner row with the plus circle, the label
 * and the optional control, wrapped in a dashed box that fills the card. Mouse release and the
 * activation keys lead to the same two steps, first the tapped signal and then the callback.
 * Either way of listening works alone or with the other.
 */
#include "app/presentation/widgets/ghost_add_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/dashed_border_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace korvel::ui {

using theme::Rol;

GhostAddCard::GhostAddCard(const QString& label, std::function<void()> onTap, const QColor& fondo, QWidget* trailing,
                           QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("GhostAddCard"));
    setCursor(Qt::PointingHandCursor);
    // Lets the card take focus by Tab as well as by click; without focus it would get no key
    // presses.
    setFocusPolicy(Qt::StrongFocus);
    auto* fila = new QWidget;
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(2, 0, 2, 0);
    h->setSpacing(10);
    auto* circulo = new QLabel;
    circulo->setFixedSize(28, 28);
    circulo->setAlignment(Qt::AlignCenter);
    circulo->setPixmap(core::MaterialIcon("add").pixmap(18, theme::color(Rol::textoApagado), devicePixelRatioF()));
    // A radius of 14 is half of the 28 px side, which makes the square label a circle; change both
    // together.
    circulo->setStyleSheet(theme::hoja("background: @superficieApagada; border-radius: 14px;"));
    h->addWidget(circulo);
    _label = new QLabel(label);
    _label->setObjectName(QStringLiteral("ghostLabel"));
    _label->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    _label->setStyleSheet(theme::hoja("color: @textoApagado; background: transparent;"));
    _label->setWordWrap(true);
    h->addWidget(_label, 1);
    if (trailing != nullptr) {
        h->addWidget(trailing);
    }
    // This sheet also reaches the row's children, but a widget's own sheet wins over an inherited
    // one, so the circle keeps its background.
    fila->setStyleSheet(QStringLiteral("background: transparent;"));
    _caja = new DashedBorderBox(fila, fondo, 12, theme::color(Rol::bordeFuerte), 14);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(_caja);
}

void GhostAddCard::setLabel(const QString& label) {
    _label->setText(label);
}

QString GhostAddCard::label() const {
    return _label->text();
}

void GhostAddCard::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the card does not count, so a press can be cancelled by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // The callback is read after the signal, so a slot connected directly must not delete the
        // card.
        emit tapped();
        if (_onTap) {
            _onTap();
        }
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void GhostAddCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit tapped();
        if (_onTap) {
            _onTap();
        }
        return;
    }
    // Other keys go to the base class, which leaves them for the parent to handle.
    QWidget::keyPressEvent(event);
}

} // namespace korvel::ui
