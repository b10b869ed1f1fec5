/*
 * Turns PIN input into digit and backspace events, from physical keys and from an on-screen grid.
 * pinKeyAction only classifies a key and leaves acting on it to the caller; PinKeypad only emits
 * signals and stores no typed digits. Its constructor builds the keys once, and restyle derives
 * their sizes, fonts and colours from the diameter, row gap and lock, so the setters store their
 * values and call it.
 */
#include "app/presentation/widgets/pin/pin_keypad.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace korvel::ui {

PinKeyAction pinKeyAction(int key, bool autoRepeat) {
    // Without this, holding a key down would enter its digit, or submit, over and over.
    if (autoRepeat) {
        return {};
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Qt's digit key codes are consecutive, so Key_7 - Key_0 gives 7.
        return {PinKeyAction::Kind::digit, key - Qt::Key_0};
    }
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return {PinKeyAction::Kind::backspace};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {PinKeyAction::Kind::submit};
    default:
        return {};
    }
}

PinKeyAction pinKeyAction(const QKeyEvent& event) {
    if (event.type() != QEvent::KeyPress) {
        return {};
    }
    // The numeric keypad's digits arrive as the same keys with the keypad modifier.
    return pinKeyAction(event.key(), event.isAutoRepeat());
}

std::pair<int, int> PinKeypad::sizeFor(int windowHeight, bool tallTablet, bool twoColumns) {
    // Height is tested first, so a window 600 high gets 64 even on a tall tablet. Two columns at
    // 700 high miss the 720 limit and fall through to 72.
    if (windowHeight < 650) {
        return {64, 10};
    }
    if (tallTablet) {
        return {84, 18};
    }
    if (twoColumns && windowHeight >= 720) {
        return {78, 14};
    }
    return {72, 14};
}

PinKeypad::PinKeypad(int keyDiameter, int rowGap, QWidget* parent)
    : QWidget(parent), _diameter(keyDiameter), _rowGap(rowGap) {
    setObjectName(QStringLiteral("PinKeypad"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int digit = 0; digit <= 9; ++digit) {
        auto* key = new QPushButton(QString::number(digit));
        key->setObjectName(QStringLiteral("key%1").arg(digit));
        key->setCursor(Qt::PointingHandCursor);
        // A click leaves keyboard focus where it was, so physical keys keep reaching the same
        // widget.
        key->setFocusPolicy(Qt::NoFocus);
        connect(key, &QPushButton::clicked, this, [this, digit] { emit digitPressed(digit); });
        _digits[digit] = key;
        if (digit == 0) {
            grid->addWidget(key, 3, 1, Qt::AlignCenter);
        } else {
            // Digit 6 lands in row 5 / 3 = 1, column 5 % 3 = 2. Zero is placed apart because this
            // formula would give it column -1.
            grid->addWidget(key, (digit - 1) / 3, (digit - 1) % 3, Qt::AlignCenter);
        }
    }
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("keyBackspace"));
    back->setToolTip(QStringLiteral("Borrar"));
    back->setCursor(Qt::PointingHandCursor);
    back->setFocusPolicy(Qt::NoFocus);
    connect(back, &QToolButton::clicked, this, [this] {
        if (!_locked) {
            emit backspacePressed();
        }
    });
    _backspace = back;
    grid->addWidget(back, 3, 2, Qt::AlignCenter);
    // Comes last because restyle dereferences the layout, all ten digit keys and the backspace
    // key.
    restyle();
}

QAbstractButton* PinKeypad::digitKey(int digit) const {
    return digit >= 0 && digit <= 9 ? _digits[digit] : nullptr;
}

void PinKeypad::setKeyDiameter(int diameter, int rowGap) {
    _diameter = diameter;
    _rowGap = rowGap;
    restyle();
}

void PinKeypad::setLocked(bool locked) {
    if (locked != _locked) {
        _locked = locked;
        restyle();
    }
}

void PinKeypad::restyle() {
    auto* grid = static_cast<QGridLayout*>(layout());
    const int margin = _diameter >= 80 ? 12 : 8;
    grid->setVerticalSpacing(_rowGap);
    grid->setHorizontalSpacing(2 * margin);
    const int digitSize = _diameter >= 80 ? 28 : _diameter >= 68 ? 24 : 22;
    const QString background = _locked ? theme::css(theme::Rol::borde) : theme::css(theme::Rol::superficie);
    const QString colour = _locked ? theme::css(theme::Rol::textoTenue) : core::brand::text.name();
    const QString border = _locked ? QStringLiteral("none") : theme::hoja("1px solid @tinta(20)");
    const QString sheet = QStringLiteral("QPushButton { background: %1; color: %2; border: %3; border-radius: %4px; }"
                                         "QPushButton:pressed { background: %5; }")
                              .arg(background, colour, border)
                              .arg(_diameter / 2)
                              .arg(core::brand::pageBackground.darker(106).name());
    for (QAbstractButton* key : _digits) {
        key->setFixedSize(_diameter, _diameter);
        key->setFont(core::AppFonts::font(digitSize, core::FontWeight::semiBold));
        key->setStyleSheet(sheet);
    }
    _backspace->setFixedSize(_diameter, _diameter);
    _backspace->setIcon(
        core::MaterialIcon("backspace").icon(26, _locked ? theme::color(theme::Rol::textoTenue) : core::brand::text));
    _backspace->setIconSize(QSize(26, 26));
    _backspace->setStyleSheet(
        QStringLiteral("QToolButton { background: transparent; border: none; border-radius: %1px; }"
                       "QToolButton:pressed { background: %2; }")
            .arg(_diameter / 2)
            .arg(core::brand::pageBackground.name()));
}

} // namespace korvel::ui
