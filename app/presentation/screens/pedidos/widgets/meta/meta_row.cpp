/*
 * Builds the labelled rows of the card from a FilaMeta, which supplies the texts, icon, tone and
 * object names. Both row classes share the same helpers, so icon, label and value line up from row
 * to row; they differ in how the value uses the space and in the button after it. A click only
 * calls the handler given to the constructor, and the rows change no order data themselves.
 * Colours are resolved while a row is built, so a different tone or theme needs a new row.
 */
#include "app/presentation/screens/pedidos/widgets/meta/meta_row.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace korvel::ui {

using meta_card::FilaMeta;
using meta_card::TonoFila;

namespace {

// A normal row's icon takes the secondary text colour, which keeps it apart from the value in the
// main one; the other tones colour both alike.
QColor colorIcono(TonoFila tono) {
    return tono == TonoFila::normal ? theme::color(theme::Rol::textoSecundario) : colorTono(tono);
}

// An unknown icon name leaves the label empty but still 18 by 18, so the texts stay aligned. The
// pixel ratio comes from the owner because the new label has no parent yet.
QLabel* icono(const FilaMeta& fila, QWidget* dueno) {
    auto* l = new QLabel;
    l->setFixedSize(18, 18);
    if (const auto i = core::MaterialIcon::fromName(fila.icono)) {
        l->setPixmap(i->pixmap(16, colorIcono(fila.tono), dueno->devicePixelRatioF()));
    }
    return l;
}

QLabel* etiqueta(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setObjectName(QStringLiteral("etiqueta"));
    l->setFixedWidth(80);
    l->setFont(core::AppFonts::font(12, core::FontWeight::medium));
    l->setStyleSheet(theme::hoja("color: @textoSecundario; background: transparent;"));
    return l;
}

// Sets the colour as a fixed value in the style sheet; name() gives it without alpha.
void estiloValor(QLabel* l, TonoFila tono) {
    l->setObjectName(QStringLiteral("valor"));
    l->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colorTono(tono).name()));
    l->setTextInteractionFlags(Qt::NoTextInteraction);
}

QPushButton* botonPlano(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(core::AppFonts::font(12, core::FontWeight::bold));
    b->setStyleSheet(theme::hoja("QPushButton { background: @primarioFondo; color: @info; border: 1px solid "
                                 "@primarioBorde; border-radius: 8px; padding: 3px 10px; }"
                                 "QPushButton:hover { background: @primarioSuave; }"));
    return b;
}

// The layout is installed on the widget at once, so what the constructors add to it becomes a
// child of the row and is deleted with it.
QHBoxLayout* filaBase(QWidget* w) {
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 3, 0, 3);
    h->setSpacing(8);
    return h;
}

} // namespace

// The switch has no default, which lets the compiler warn about a tone left out. The normal tone
// leaves the switch and gets the main text colour.
QColor colorTono(TonoFila tono) {
    switch (tono) {
    case TonoFila::azul:
        return theme::color(theme::Rol::info);
    case TonoFila::verde:
        return theme::color(theme::Rol::exitoFuerte);
    case TonoFila::gris:
        return theme::color(theme::Rol::textoTenue);
    case TonoFila::ambar:
        return theme::color(theme::Rol::avisoFuerte);
    case TonoFila::normal:
        break;
    }
    return theme::color(theme::Rol::textoPrincipal);
}

MetaRow::MetaRow(const FilaMeta& fila, std::function<void()> accion, QWidget* parent)
    : QWidget(parent), _texto(fila.valor) {
    setObjectName(fila.clave);
    auto* h = filaBase(this);
    h->addWidget(icono(fila, this), 0, Qt::AlignTop);
    h->addWidget(etiqueta(fila.etiqueta), 0, Qt::AlignTop);
    // Both the caption and the handler are needed; otherwise no button is made and boton() stays
    // null. The test has to come before the handler is moved into the connection below.
    const bool conBoton = !fila.etiquetaAccion.isEmpty() && accion;
    // Beside its button too the value wraps rather than be cut: the date of an appointment is read whole.
    _valor = new QLabel(fila.valor);
    _valor->setWordWrap(true);
    estiloValor(_valor, fila.tono);
    h->addWidget(_valor, 1);
    if (conBoton) {
        _boton = botonPlano(fila.etiquetaAccion, meta_card::nombreAccion(fila.accion));
        connect(_boton, &QPushButton::clicked, this, [accion = std::move(accion)] { accion(); });
        h->addWidget(_boton, 0, Qt::AlignVCenter);
    }
}

// Measures the value from the stored text as a single line, because the size hint of a wrapping
// label may describe folded text. Other widgets count by their size hint, and a gap is added
// before each one but the first: four widgets have three gaps of 8, so 24 pixels.
int MetaRow::anchoCompleto() const {
    const auto* capa = layout();
    int ancho = capa->contentsMargins().left() + capa->contentsMargins().right();
    for (int i = 0; i < capa->count(); ++i) {
        const QWidget* w = capa->itemAt(i)->widget();
        if (w == nullptr) {
            continue;
        }
        ancho += (i > 0 ? capa->spacing() : 0) +
                 (w == _valor ? _valor->fontMetrics().horizontalAdvance(_texto) + 2 : w->sizeHint().width());
    }
    return ancho;
}

// The number does not wrap and takes no stretch, so the chip sits right after it and the spare
// width goes to the end of the row.
MetaPhoneRow::MetaPhoneRow(const FilaMeta& fila, std::function<void()> alWhatsApp, QWidget* parent) : QWidget(parent) {
    setObjectName(fila.clave);
    auto* h = filaBase(this);
    h->addWidget(icono(fila, this), 0, Qt::AlignTop);
    h->addWidget(etiqueta(fila.etiqueta), 0, Qt::AlignTop);
    _valor = new QLabel(fila.valor);
    estiloValor(_valor, fila.tono);
    h->addWidget(_valor);
    // The row must allow the chip and a handler must exist; failing either, chip() returns null.
    if (fila.chipWhatsApp && alWhatsApp) {
        _chip = new QPushButton(core::MaterialIcon("chat").icon(14, theme::color(theme::Rol::exitoTexto)),
                                QStringLiteral("WhatsApp"));
        _chip->setObjectName(QStringLiteral("chipWhatsApp"));
        _chip->setCursor(Qt::PointingHandCursor);
        _chip->setFont(core::AppFonts::font(11, core::FontWeight::bold));
        _chip->setStyleSheet(theme::hoja("QPushButton { background: @exitoFondo; color: @exitoTexto; border: 1px "
                                         "solid @exitoBorde; border-radius: 10px; padding: 2px 8px; }"
                                         "QPushButton:hover { background: @exitoSuave; }"));
        connect(_chip, &QPushButton::clicked, this, [alWhatsApp = std::move(alWhatsApp)] { alWhatsApp(); });
        h->addWidget(_chip);
    }
    h->addStretch(1);
}

} // namespace korvel::ui
