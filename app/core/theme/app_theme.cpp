#include "app/core/theme/app_theme.h"

#include <QApplication>
#include <QPalette>

namespace korvel::core {

QString cssColor(const QColor& color) {
    return color.alpha() == 255 ? color.name(QColor::HexRgb)
                                : QStringLiteral("rgba(%1,%2,%3,%4)")
                                      .arg(color.red())
                                      .arg(color.green())
                                      .arg(color.blue())
                                      .arg(color.alpha());
}

namespace {
QString css(const QColor& color) {
    return cssColor(color);
}
} // namespace

QString AppTheme::scrollBarStyleSheet(bool dark) {
    const QString handle = dark ? QStringLiteral("rgba(255,255,255,70)") : QStringLiteral("rgba(15,23,42,60)");
    const QString hover = dark ? QStringLiteral("rgba(255,255,255,120)") : QStringLiteral("rgba(15,23,42,110)");
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 1px; border: none; }"
               "QScrollBar:horizontal { background: transparent; height: 8px; margin: 1px 2px; border: none; }"
               "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 32px; }"
               "QScrollBar::handle:horizontal { background: %1; border-radius: 3px; min-width: 32px; }"
               "QScrollBar::handle:hover { background: %2; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
        .arg(handle, hover);
}

QString AppTheme::lightStyleSheet() {
    return QStringLiteral(
               "QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QComboBox { background: white; padding: 8px; "
               "border: 1px solid %1; border-radius: 16px; color: %2; }"
               "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QComboBox:focus "
               "{ border: 2px solid %3; }"
               "QPushButton[primario=\"true\"] { background: %3; color: white; border: none; border-radius: 16px; "
               "padding: 16px 22px; font-size: 15px; font-weight: bold; }"
               "QFrame[tarjeta=\"true\"] { background: white; border: 1px solid %1; border-radius: 16px; }")
               .arg(css(brand::hairline), css(brand::text), css(brand::primary)) +
           scrollBarStyleSheet(false);
}

void AppTheme::applyLight(QApplication& app) {
    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, brand::pageBackground);
    palette.setColor(QPalette::WindowText, brand::text);
    palette.setColor(QPalette::Text, brand::text);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, brand::primary);
    palette.setColor(QPalette::PlaceholderText, brand::textHint);
    app.setPalette(palette);
    app.setStyleSheet(lightStyleSheet());
}

} // namespace korvel::core
