/*
 * Turns the theme's colour roles and sheets into what Qt takes: CSS colour text, style sheets and
 * the application palette. applyLight sets the palette first and then the sheet from
 * lightStyleSheet.
 */
#include "app/core/theme/app_theme.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"

#include <QApplication>
#include <QPalette>

namespace korvel::core {

QString cssColor(const QColor& color) {
    // HexRgb drops the alpha, so it serves opaque colours only: opaque red gives "#ff0000", red
    // with alpha 128 gives "rgba(255,0,0,128)".
    return color.alpha() == 255 ? color.name(QColor::HexRgb)
                                : QStringLiteral("rgba(%1,%2,%3,%4)")
                                      .arg(color.red())
                                      .arg(color.green())
                                      .arg(color.blue())
                                      .arg(color.alpha());
}

QString AppTheme::scrollBarStyleSheet(bool dark) {
    const QString handle = dark ? theme::hoja("@textoInverso(70)") : theme::hoja("@tinta(60)");
    const QString hover = dark ? theme::hoja("@textoInverso(120)") : theme::hoja("@tinta(110)");
    return theme::hojaBarrasDesplazamiento(handle, hover);
}

QString AppTheme::lightStyleSheet() {
    return theme::hojaAplicacion();
}

void AppTheme::applyLight(QApplication& app) {
    // Starts from the current palette, so roles not set below keep their colours. Without a colour
    // group, setColor covers active, inactive and disabled widgets alike.
    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, theme::color(theme::Rol::fondoPagina));
    palette.setColor(QPalette::WindowText, theme::color(theme::Rol::textoPrincipal));
    palette.setColor(QPalette::Text, theme::color(theme::Rol::textoPrincipal));
    palette.setColor(QPalette::Base, theme::color(theme::Rol::superficie));
    palette.setColor(QPalette::Highlight, theme::color(theme::Rol::primario));
    palette.setColor(QPalette::PlaceholderText, theme::color(theme::Rol::textoPista));
    app.setPalette(palette);
    app.setStyleSheet(lightStyleSheet());
}

} // namespace korvel::core
