/*
 * Paints small square buttons and combines two of them with a number into a quantity control. The
 * control never changes its own number: taps are only passed on as signals, and whoever handles
 * them calls setQuantity() with the new value and whether it may still grow. The label's text is
 * the only place the quantity is kept.
 */
#include "app/presentation/widgets/pos/cart/qty_stepper.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace korvel::ui {

StepperBtn::StepperBtn(const core::MaterialIcon& icon, bool highlighted, QWidget* parent)
    : QAbstractButton(parent), _icon(icon), _highlighted(highlighted) {
    setFixedSize(28, 28);
    setCursor(Qt::PointingHandCursor);
}

void StepperBtn::setGlyph(const core::MaterialIcon& icon) {
    _icon = icon;
    // The icon is painted by hand, so nothing changes on screen without this repaint request.
    update();
}

void StepperBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor glyph = core::brand::textSecondary;
    // A highlighted button that is disabled drops to the grey look, with an even fainter glyph.
    if (_highlighted && isEnabled()) {
        QColor fill = core::brand::primaryLight;
        fill.setAlphaF(0.14);
        QColor border = core::brand::primaryLight;
        border.setAlphaF(0.40);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        glyph = core::brand::primaryLight;
    } else {
        painter.setPen(QPen(theme::color(theme::Rol::borde), 1));
        painter.setBrush(theme::color(theme::Rol::superficieApagada));
        if (!isEnabled()) {
            glyph = theme::color(theme::Rol::bordeFuerte);
        }
    }
    painter.drawRoundedRect(box, 10, 10);
    // Centres the 14 px icon: (28 - 14) / 2 leaves 7 px on each side.
    _icon.paint(painter, QRect((width() - 14) / 2, (height() - 14) / 2, 14, 14), glyph);
}

QtyStepper::QtyStepper(int quantity, bool canIncrement, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("QtyStepper"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    _minus = new StepperBtn(core::MaterialIcon("remove"), false);
    _minus->setObjectName(QStringLiteral("stepperMenos"));
    _quantity = new QLabel;
    _quantity->setObjectName(QStringLiteral("stepperCantidad"));
    _quantity->setAlignment(Qt::AlignCenter);
    const QFont font = core::AppFonts::font(13, core::FontWeight::bold);
    _quantity->setFont(font);
    _quantity->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::text.name()));
    // A fixed width keeps the buttons from moving under the finger when the number goes from 9 to
    // 10.
    _quantity->setFixedWidth(24);
    _plus = new StepperBtn(core::MaterialIcon("add"), true);
    _plus->setObjectName(QStringLiteral("stepperMas"));
    _plus->setToolTip(QStringLiteral("Uno más"));
    row->addWidget(_minus);
    row->addWidget(_quantity);
    row->addWidget(_plus);
    // Signal to signal: the tap is forwarded without touching the label.
    connect(_minus, &StepperBtn::clicked, this, &QtyStepper::decrement);
    connect(_plus, &StepperBtn::clicked, this, &QtyStepper::increment);
    setQuantity(quantity, canIncrement);
}

void QtyStepper::setQuantity(int quantity, bool canIncrement) {
    // Only exactly 1 shows the trash, since one less would remove the line; from 2 up it is a
    // minus. The button stays enabled in both cases, and the owner does the removing.
    _minus->setGlyph(quantity == 1 ? core::MaterialIcon("delete") : core::MaterialIcon("remove"));
    _minus->setToolTip(quantity == 1 ? QStringLiteral("Quitar") : QStringLiteral("Uno menos"));
    _quantity->setText(QString::number(quantity));
    _plus->setEnabled(canIncrement);
}

QString QtyStepper::quantityText() const {
    return _quantity->text();
}

} // namespace korvel::ui
