/*
 * Creates labels, cards, buttons and badges with the look of the cash screens, plus the stylesheet
 * for their drop-downs. The widgets come back without a parent, so the caller must place them in a
 * layout or give them one. Each helper sets the stylesheet as a whole; a caller that sets another
 * one afterwards has to repeat the colours it wants to keep.
 */
#include "app/presentation/screens/caja/widgets/caja_ui.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace korvel::ui::caja {

using core::AppFonts;
using core::FontWeight;

QLabel* texto(const QString& contenido, double size, FontWeight weight, const QColor& color) {
    auto* label = new QLabel(contenido);
    label->setFont(AppFonts::font(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    return label;
}

QFrame* tarjeta(const QString& nombre, const QString& fondo, const QString& borde) {
    auto* card = new QFrame;
    card->setObjectName(nombre);
    card->setAttribute(Qt::WA_StyledBackground, true);
    // `nombre` serves as object name and as selector, so the border stays on the card and does not
    // spread to its children. It must be a valid stylesheet identifier.
    card->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 18px; }").arg(nombre, fondo, borde));
    return card;
}

QPushButton* botonTexto(const QString& nombre, const QString& etiqueta, const QString& fondo, const QString& color) {
    auto* b = new QPushButton(etiqueta);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(52);
    b->setFont(AppFonts::font(14, FontWeight::bold));
    // `fondo` and `color` are inserted after `theme::hoja` has run, so they must be finished CSS
    // colours and not @ role names.
    b->setStyleSheet(theme::hoja("QPushButton { background: %1; color: %2; border: none; border-radius: 14px;"
                                 " padding: 0 16px; }"
                                 "QPushButton:disabled { background: @bordeFuerte; color: @superficieTenue; }")
                         .arg(fondo, color));
    return b;
}

QString estiloSelector() {
    // Both uses of `%1`, the closed box and the selected row of the list, are filled by the single
    // `.arg`.
    return theme::hoja("QComboBox { background: @superficieTenue; border: 1px solid @borde; border-radius: 10px;"
                       " padding: 4px 10px; color: %1; }"
                       "QComboBox::drop-down { border: none; width: 28px; }"
                       "QComboBox QAbstractItemView { background: @superficie; border: 1px solid @borde;"
                       " selection-background-color: @primarioFondo; selection-color: %1; }")
        .arg(core::brand::text.name());
}

QLabel* insignia(const QString& nombre, const QString& contenido, const QColor& color) {
    auto* l = new QLabel(contenido);
    l->setObjectName(nombre);
    l->setFont(AppFonts::font(10, FontWeight::bold));
    QColor tinte = color;
    // An alpha of 36 out of 255 tints the background at about 14 %, while the text keeps the full
    // colour.
    tinte.setAlpha(36);
    l->setStyleSheet(QStringLiteral("color: %1; background: rgba(%2,%3,%4,%5); border-radius: 8px; padding: 2px 8px;")
                         .arg(color.name())
                         .arg(tinte.red())
                         .arg(tinte.green())
                         .arg(tinte.blue())
                         .arg(tinte.alpha()));
    return l;
}

} // namespace korvel::ui::caja
