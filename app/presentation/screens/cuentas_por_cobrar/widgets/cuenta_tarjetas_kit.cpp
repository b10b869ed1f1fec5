/*
 * Supplies the small building blocks the account cards are assembled from: elided lines, badges,
 * captions, buttons, empty-state boxes and a helper that reacts to a confirmed dialog. The widget
 * functions return a new object without a parent, so the caller must place it in a layout or give
 * it one to pass on ownership. Colours come from theme roles and are written into the style sheet
 * at creation, so a widget keeps them until it is built again or restyled.
 */
#include "app/presentation/screens/cuentas_por_cobrar/widgets/cuenta_tarjetas_kit.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/kit_formulario.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui::cuenta_tarjetas {

EtiquetaElidida* lineaElidida(const QString& texto, const QFont& fuente, theme::Rol color, const QString& nombre) {
    auto* linea = new EtiquetaElidida(texto);
    linea->setObjectName(nombre);
    linea->setFont(fuente);
    linea->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(theme::css(color)));
    // A pixel above and below the text and a floor of 24 px keep the cards' rows as they were laid out.
    linea->setContentsMargins(0, 1, 0, 1);
    // The floor keeps a long neighbour in the row from squeezing the line down to nothing.
    linea->setMinimumWidth(24);
    return linea;
}

QFrame* tarjeta(const QString& nombre, QVBoxLayout** columna) {
    QFrame* t = tarjetaFormulario(nombre);
    // The layout is installed on the card whether or not the caller asks for it; `columna` merely
    // hands out a pointer, which stays owned by the card.
    auto* v = new QVBoxLayout(t);
    v->setContentsMargins(18, 16, 18, 16);
    v->setSpacing(10);
    if (columna != nullptr) {
        *columna = v;
    }
    return t;
}

QLabel* insignia(const QString& texto, theme::Rol fondo, theme::Rol textoRol, const QString& nombre) {
    auto* l = new QLabel(texto);
    l->setObjectName(nombre);
    l->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 9px; padding: 3px 9px;")
                         .arg(theme::css(fondo), theme::css(textoRol)));
    // Maximum makes the text's own width the upper limit, so a layout with spare room does not
    // stretch the badge into a bar.
    l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return l;
}

QWidget* encabezado(const QString& titulo, const QString& textoBadge, theme::Rol fondo, theme::Rol textoRol,
                    const QString& nombreBadge, QLabel** badge) {
    auto* fila = new QWidget;
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    QLabel* t = etiquetaFormulario(titulo, 14, core::FontWeight::bold, theme::Rol::textoPrincipal);
    // The stretch of 1 lets the title take the free width, which pushes the badge to the right
    // end.
    h->addWidget(t, 1);
    QLabel* b = insignia(textoBadge, fondo, textoRol, nombreBadge);
    h->addWidget(b, 0, Qt::AlignRight | Qt::AlignVCenter);
    // The pointer is for callers that change the badge later. The row owns the label, so it is
    // valid only while the row exists.
    if (badge != nullptr) {
        *badge = b;
    }
    return fila;
}

QWidget* vacio(const QString& texto, const QString& nombre) {
    auto* caja = new QFrame;
    caja->setObjectName(nombre);
    // `nombre` becomes part of the selector, so it must be a plain identifier; with a space or a
    // symbol in it the rule would not match and the box would lose its look.
    caja->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px dashed %3; border-radius: 12px; }")
                            .arg(nombre, theme::css(theme::Rol::exitoFondo), theme::css(theme::Rol::exitoBorde)));
    auto* h = new QHBoxLayout(caja);
    h->setContentsMargins(14, 14, 14, 14);
    h->setSpacing(10);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("check_circle").pixmap(22, theme::color(theme::Rol::exitoFuerte)));
    icono->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    h->addWidget(icono, 0, Qt::AlignTop);
    QLabel* l = etiquetaFormulario(texto, 13, core::FontWeight::medium, theme::Rol::exitoProfundo);
    // Appending keeps the styles the label already has. This works while that sheet is a bare list
    // of declarations ending in a semicolon, not a block with a selector.
    l->setStyleSheet(l->styleSheet() + QStringLiteral(" border: none;"));
    h->addWidget(l, 1);
    return caja;
}

// `rol` plays a different part in each look: filled, it is the background and the text and icon
// turn to the inverse colour; outlined, it colours the text and icon over the surface colour.
QPushButton* boton(const QString& texto, core::MaterialIcon icono, const QString& nombre, bool relleno,
                   theme::Rol rol) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    // Inside a QDialog push buttons are auto-default, so Enter could press whichever has the focus
    // or comes first. With this off, a dialog has to choose its button with setDefault().
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    b->setIcon(icono.icon(18, relleno ? theme::color(theme::Rol::textoInverso) : theme::color(rol)));
    if (relleno) {
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; "
                                        "padding: 0 16px; font-weight: 700; }"
                                        "QPushButton:disabled { background: %3; color: %4; }")
                             .arg(theme::css(rol), theme::css(theme::Rol::textoInverso),
                                  theme::css(theme::Rol::deshabilitadoFondo), theme::css(theme::Rol::textoTenue)));
    } else {
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; "
                                        "border-radius: 12px; padding: 0 14px; font-weight: 600; }"
                                        "QPushButton:hover { background: %4; }")
                             .arg(theme::css(theme::Rol::superficie), theme::css(rol),
                                  theme::css(theme::Rol::bordeFuerte), theme::css(theme::Rol::superficieTenue)));
    }
    return b;
}

QPushButton* enlace(const QString& texto, const QString& nombre, theme::Rol rol) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    // Same reason as in boton(): a link such as "Cancelar" must not become the one Enter presses.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    b->setMinimumHeight(36);
    b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; "
                                    "padding: 0 8px; font-weight: 700; }"
                                    "QPushButton:hover { background: %2; border-radius: 8px; }")
                         .arg(theme::css(rol), theme::css(theme::Rol::superficieApagada)));
    return b;
}

QFrame* divisor() {
    auto* d = new QFrame;
    d->setFixedHeight(1);
    // `@borde` is not Qt style sheet syntax, so the text has to pass through theme::hoja() before
    // it is set.
    d->setStyleSheet(theme::hoja("background: @borde; border: none;"));
    return d;
}

// Anything other than a clear true counts as no: a future that is invalid, cancelled without a
// result, or failed with an exception leaves `siVerdadero` uncalled.
void siConfirma(QObject* contexto, QFuture<bool> futuro, std::function<void()> siVerdadero) {
    alTerminarVigia(contexto, std::move(futuro), [siVerdadero = std::move(siVerdadero)](QFuture<bool> f) {
        bool confirmado = false;
        try {
            // The checks must precede result(), which needs a result to exist; it also rethrows an
            // exception stored in the future, hence the try.
            confirmado = f.isValid() && f.resultCount() > 0 && f.result();
        } catch (...) {
            confirmado = false;
        }
        // Called outside the try so that an exception from the action itself is not swallowed as a
        // refusal. The second test avoids calling an empty std::function, which would throw.
        if (confirmado && siVerdadero) {
            siVerdadero();
        }
    });
}

} // namespace korvel::ui::cuenta_tarjetas
