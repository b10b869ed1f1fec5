/*
 * Factory functions for the agenda's labels, chips, buttons, frames and scroll area, so that its
 * widgets share fonts, colours and corners. Each returns a new widget without a parent, and the
 * caller must put it in a layout or give it a parent, or it is never deleted. Most take an object
 * name, which style rules use to reach just that widget. Colours are written into the style sheet
 * on creation, so a later theme change does not reach widgets already built.
 */
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_ui.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace korvel::ui::agenda_ui {

namespace {

// The alpha runs from 0 to 255: 30 is about 12 % and 120 about 47 %.
QString tinte(const QColor& color, int alfa) {
    QColor c = color;
    c.setAlpha(alfa);
    return core::cssColor(c);
}

} // namespace

QLabel* texto(const QString& t, int px, core::FontWeight peso, const QColor& color, bool ajustar) {
    auto* l = new QLabel(t);
    l->setFont(core::AppFonts::font(px, peso));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(core::cssColor(color)));
    l->setWordWrap(ajustar);
    // Names and notes typed by people pass through here. As plain text, a "<b>" in one of them is
    // shown literally and not read as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* chip(const QString& t, const QColor& color, const QString& nombre) {
    auto* l = texto(t, 11, core::FontWeight::bold, color);
    l->setObjectName(nombre);
    // Takes the place of the style sheet set by texto, so the colour is repeated along with the
    // tinted background.
    l->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 3px 8px;")
                         .arg(core::cssColor(color), tinte(color, 30)));
    return l;
}

QLabel* encabezado(const QString& t, const QString& nombre) {
    auto* l = texto(t, 12, core::FontWeight::extraBold, theme::color(theme::Rol::textoSecundario));
    l->setObjectName(nombre);
    return l;
}

QPushButton* botonTexto(const QString& t, const QColor& color, std::function<void()> alPulsar, const QString& nombre) {
    auto* b = new QPushButton(t);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(core::AppFonts::font(13, core::FontWeight::bold));
    b->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 6px 8px; }"
                       "QPushButton:hover { background: %2; border-radius: 8px; }")
            .arg(core::cssColor(color), tinte(color, 20)));
    // The button is also the context object, so the connection and what the function captured go
    // away with it. An empty function makes a button that does nothing.
    QObject::connect(b, &QPushButton::clicked, b, [alPulsar = std::move(alPulsar)] {
        if (alPulsar) {
            alPulsar();
        }
    });
    return b;
}

// Filled, the colour is the background and the ink is the theme's inverse text; otherwise the
// colour is used for text, icon and border over the plain surface.
QPushButton* boton(const QString& t, core::MaterialIcon icono, const QColor& color, bool relleno,
                   std::function<void()> alPulsar, const QString& nombre) {
    auto* b = new QPushButton(t);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(40);
    b->setFont(core::AppFonts::font(13, core::FontWeight::bold));
    const QColor tinta = relleno ? theme::color(theme::Rol::textoInverso) : color;
    b->setIcon(icono.icon(18, tinta));
    if (relleno) {
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 10px; "
                                        "padding: 8px 14px; } QPushButton:disabled { background: %3; }")
                             .arg(core::cssColor(tinta), core::cssColor(color), tinte(color, 120)));
    } else {
        // %1 colours both text and border, and %3 both of their disabled versions, so each pair
        // changes together.
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %1; "
                                        "border-radius: 10px; padding: 8px 14px; } QPushButton:disabled { color: %3; "
                                        "border-color: %3; }")
                             .arg(core::cssColor(color), theme::css(theme::Rol::superficie), tinte(color, 120)));
    }
    QObject::connect(b, &QPushButton::clicked, b, [alPulsar = std::move(alPulsar)] {
        if (alPulsar) {
            alPulsar();
        }
    });
    return b;
}

// The rule names this frame because labels are QFrames too and would otherwise get the same border
// and corners.
QWidget* tarjeta(const QString& nombre, const QColor& borde) {
    auto* f = new QFrame;
    f->setObjectName(nombre);
    f->setAttribute(Qt::WA_StyledBackground);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
                         .arg(nombre, theme::css(theme::Rol::superficie), core::cssColor(borde)));
    return f;
}

// fila is an output: whatever it pointed to is overwritten with the header's new row, which the
// returned widget owns. The caller only adds items to it.
QWidget* cabecera(const QString& nombre, QHBoxLayout*& fila) {
    auto* w = new QWidget;
    w->setObjectName(nombre);
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; border-bottom: 1px solid %3; }")
                         .arg(nombre, theme::css(theme::Rol::superficie), theme::css(theme::Rol::borde)));
    fila = new QHBoxLayout(w);
    fila->setContentsMargins(12, 10, 12, 10);
    fila->setSpacing(8);
    return w;
}

QScrollArea* desplazable(QWidget* contenido, const QString& nombre) {
    auto* area = new QScrollArea;
    area->setObjectName(nombre);
    // The content follows the width of the viewport and there is no horizontal bar, so it has to
    // wrap or shrink; whatever is wider is cut off.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area takes ownership of the content here. setWidget also switches on the content's
    // background filling, so turning it off must come afterwards for what lies behind to show
    // through.
    area->setWidget(contenido);
    area->viewport()->setAutoFillBackground(false);
    contenido->setAutoFillBackground(false);
    return area;
}

} // namespace korvel::ui::agenda_ui
