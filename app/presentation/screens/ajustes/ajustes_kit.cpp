/*
 * Builds the shared pieces of the settings screens: section headings, cards and their rows. A card
 * supplies a vertical layout, `filas`, to which callers add rows; navigation and switch rows both
 * take their icon from iconoFila and their texts from textosFila. The pieces are created without a
 * parent, so the caller must place them in a layout that belongs to a widget, which then owns
 * them. Object names let callers find the inner labels.
 */
#include "app/presentation/screens/ajustes/ajustes_kit.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

QLabel* encabezadoAjustes(const QString& texto) {
    // The explicit locale keeps the capitals independent of the system's language: "impresión"
    // becomes "IMPRESIÓN".
    auto* l = new QLabel(QLocale(QLocale::Spanish, QLocale::Mexico).toUpper(texto));
    l->setObjectName(QStringLiteral("encabezadoAjustes"));
    l->setFont(core::AppFonts::font(12, core::FontWeight::bold));
    l->setStyleSheet(theme::hoja("color: @textoSecundario; letter-spacing: 1px;"));
    l->setContentsMargins(8, 16, 8, 6);
    return l;
}

// `filas` belongs to `raiz`, so rows added to it become children of the card and are destroyed
// with it.
TarjetaAjustes::TarjetaAjustes(const QString& nombre) : raiz(new QWidget) {
    raiz->setObjectName(nombre);
    raiz->setAttribute(Qt::WA_StyledBackground, true);
    theme::aplicarEstilo(raiz, theme::Estilo::tarjeta);
    filas = new QVBoxLayout(raiz);
    filas->setContentsMargins(4, 4, 4, 4);
    filas->setSpacing(0);
}

QVBoxLayout* textosFila(const QString& titulo, const QString& subtitulo, const QColor& colorTitulo,
                        QLabel** subtituloCreado) {
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* t = new QLabel(titulo);
    t->setObjectName(QStringLiteral("tituloFila"));
    t->setWordWrap(true);
    t->setFont(core::AppFonts::font(15, core::FontWeight::semiBold));
    t->setStyleSheet(QStringLiteral("color: %1;").arg(colorTitulo.name()));
    // The labels lie on top of the row's button; letting mouse events through makes a click or
    // hover on the text count for the button.
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    textos->addWidget(t);
    auto* st = new QLabel(subtitulo);
    st->setObjectName(QStringLiteral("subtituloFila"));
    st->setWordWrap(true);
    st->setFont(core::AppFonts::font(12.5, core::FontWeight::regular));
    st->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    st->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The subtitle label exists even when its text is empty, only hidden. Code that fills it later
    // must also make it visible.
    st->setVisible(!subtitulo.isEmpty());
    textos->addWidget(st);
    // Optional: callers that will change the subtitle pass a pointer to receive the label, others
    // leave it null.
    if (subtituloCreado != nullptr) {
        *subtituloCreado = st;
    }
    return textos;
}

namespace {

QLabel* iconoFila(core::MaterialIcon icono, const QColor& color) {
    auto* i = new QLabel;
    i->setFixedSize(36, 36);
    i->setAlignment(Qt::AlignCenter);
    i->setPixmap(icono.pixmap(22, color));
    i->setStyleSheet(theme::hoja("background: @primarioFondo; border-radius: 10px;"));
    i->setAttribute(Qt::WA_TransparentForMouseEvents);
    return i;
}

} // namespace

QPushButton* filaNavegacionAjustes(const QString& nombre, core::MaterialIcon icono, const QString& titulo,
                                   const QString& subtitulo) {
    auto* b = new QPushButton;
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(64);
    // Focus gets the same background as hover, so the current row is also visible when moving by
    // keyboard.
    b->setStyleSheet(theme::hoja("QPushButton { text-align: left; border: none; background: transparent;"
                                 " border-radius: 12px; }"
                                 "QPushButton:hover { background: @superficieTenue; }"
                                 "QPushButton:focus { background: @superficieTenue; }"));
    auto* fila = new QHBoxLayout(b);
    fila->setContentsMargins(12, 10, 12, 10);
    fila->setSpacing(14);
    // Aligned to the top so that the icon stays beside the title when the texts wrap onto more
    // lines.
    fila->addWidget(iconoFila(icono, core::brand::primary), 0, Qt::AlignTop);
    fila->addLayout(textosFila(titulo, subtitulo, core::brand::text), 1);
    auto* flecha = new QLabel;
    flecha->setPixmap(core::MaterialIcon("chevron_right").pixmap(22, core::brand::textHint));
    flecha->setAttribute(Qt::WA_TransparentForMouseEvents);
    fila->addWidget(flecha);
    // A row grows with a wrapped subtitle.
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return b;
}

FilaInterruptor::FilaInterruptor(const QString& nombre, core::MaterialIcon icono, const QString& titulo,
                                 const QString& texto)
    : raiz(new QWidget) {
    raiz->setObjectName(nombre);
    auto* fila = new QHBoxLayout(raiz);
    fila->setContentsMargins(12, 10, 12, 10);
    fila->setSpacing(14);
    fila->addWidget(iconoFila(icono, core::brand::primary), 0, Qt::AlignTop);
    // Passing the member's address lets textosFila store the subtitle label there, so the row's
    // user can update it without searching by name.
    fila->addLayout(textosFila(titulo, texto, core::brand::text, &subtitulo), 1);
    interruptor = new ToggleSwitch;
    // The switch's name derives from the row's: a row "avisos" has a switch "avisosSwitch".
    interruptor->setObjectName(nombre + QStringLiteral("Switch"));
    // The title is a separate label, so the switch needs its own accessible name for screen
    // readers.
    interruptor->setAccessibleName(titulo);
    fila->addWidget(interruptor, 0, Qt::AlignVCenter);
}

} // namespace korvel::ui
