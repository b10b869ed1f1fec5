/*
 * Builds, paints and switches a card that has a compact and an expanded form. The constructor lays
 * out the header, the labels and the compact body, while construirExpandida adds the expanded body
 * when it is first needed. A tap goes from mousePressEvent to mouseReleaseEvent and on to
 * setExpandida, which stores the new state, calls mostrarForma to bring the widgets in line with
 * it, and then tells the callback. _expandida is the state they share, so a change to it has to be
 * followed by mostrarForma. Colours come from theme roles, and paintEvent draws the card's fill,
 * side bar and border itself.
 */
#include "app/presentation/widgets/pos/notifications/tarjeta_entrante.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/widgets/fila_botones.h"
#include "app/presentation/widgets/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using theme::Rol;

DegradadoAvatar degradadoPedido(int indice) {
    static const DegradadoAvatar degradados[] = {
        {Rol::avatarCalido, Rol::peligroFuerte},
        {Rol::primarioClaro, Rol::violetaClaro},
        {Rol::exito, Rol::turquesaClaro},
    };
    // In C++ the remainder keeps the sign of the dividend, so a negative index needs the second
    // step: -1 % 3 is -1, plus 3 is 2, and 2 % 3 stays 2. An index of 4 gives 1 + 3 = 4, then 1.
    return degradados[((indice % 3) + 3) % 3];
}

DegradadoAvatar degradadoReservacion() {
    return {Rol::violeta, Rol::violetaTexto};
}

AvatarIniciales::AvatarIniciales(const QString& iniciales, DegradadoAvatar degradado, bool redondo, int lado,
                                 QWidget* parent)
    : QWidget(parent), _iniciales(iniciales), _degradado(degradado), _redondo(redondo) {
    setObjectName(QStringLiteral("avatar"));
    setFixedSize(lado, lado);
    // Presses on the avatar pass through to the widget below it, so a tap here counts as a tap on
    // the card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AvatarIniciales::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja = rect();
    QLinearGradient relleno(caja.topLeft(), caja.bottomRight());
    relleno.setColorAt(0, theme::color(_degradado.desde));
    relleno.setColorAt(1, theme::color(_degradado.hasta));
    p.setPen(Qt::NoPen);
    p.setBrush(relleno);
    if (_redondo) {
        p.drawEllipse(caja);
    } else {
        // The corner radius follows the size: 10 for a side of 40, 12 for a side of 48.
        p.drawRoundedRect(caja, caja.width() / 4, caja.width() / 4);
    }
    p.setPen(theme::color(Rol::textoInverso));
    // The initials grow with the avatar, as mostrarForma resizes it: a height of 40 gives 13, 48
    // gives 16. The floor of 9 takes over for heights below 30.
    p.setFont(core::AppFonts::font(std::max(9, height() / 3), core::FontWeight::bold));
    p.drawText(caja, Qt::AlignCenter, _iniciales);
}

namespace {

QString nombreRol(Rol rol) {
    const auto n = theme::nombreDe(rol);
    // The length is passed along, so the conversion does not depend on a terminating null
    // character.
    return QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size()));
}

// Builds one label as a coloured box with an optional icon and a text. `nombre` is both the object
// name and the style sheet selector, which keeps the background on this box and off the labels
// inside it.
QWidget* etiqueta(const EtiquetaTarjeta& e, const QString& nombre) {
    auto* caja = new QWidget;
    caja->setObjectName(nombre);
    // Asks Qt to paint the style sheet's background on a plain QWidget.
    caja->setAttribute(Qt::WA_StyledBackground, true);
    caja->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QColor fondo = theme::color(e.fondo, e.alfaFondo);
    caja->setStyleSheet(QStringLiteral("#%1 { background: rgba(%2, %3, %4, %5); border-radius: 8px; }")
                            .arg(nombre)
                            .arg(fondo.red())
                            .arg(fondo.green())
                            .arg(fondo.blue())
                            .arg(fondo.alpha()));
    // The style sheet holds only resolved numbers, so the role names are kept as properties for
    // whoever needs to know which roles were used.
    caja->setProperty("rolFondo", nombreRol(e.fondo));
    caja->setProperty("rolTinta", nombreRol(e.tinta));
    auto* fila = new QHBoxLayout(caja);
    fila->setContentsMargins(6, 2, 8, 2);
    fila->setSpacing(4);
    if (e.icono != nullptr) {
        // A name that yields no icon is skipped, and the label then shows its text alone.
        if (const auto icono = core::MaterialIcon::fromName(QString::fromLatin1(e.icono))) {
            auto* dibujo = new QLabel;
            dibujo->setPixmap(icono->pixmap(12, theme::color(e.tinta)));
            fila->addWidget(dibujo);
        }
    }
    auto* texto = new QLabel(e.texto);
    texto->setObjectName(QStringLiteral("textoEtiqueta"));
    texto->setFont(core::AppFonts::font(10.5, core::FontWeight::bold));
    texto->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(e.tinta)));
    fila->addWidget(texto);
    return caja;
}

// Takes the shared button and hands its width over to the layout. The card goes in as the owner of
// the click connection, not as the button's parent; the layout sets the parent later.
QPushButton* boton(const BotonTarjeta& b, QWidget* tarjeta) {
    QPushButton* w = botonTarjeta(b, tarjeta);
    // It gives up width before the card does.
    w->setMinimumWidth(0);
    // Ignored makes the layout disregard the width of the button's text, so a long caption cannot
    // force the card wider.
    w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return w;
}

} // namespace

// The body reads _contenido, not the parameter, which has been moved from by then. Optional parts
// of the content are left out of the layout when they are empty, except where a shared column or
// row needs them.
TarjetaEntrante::TarjetaEntrante(const QString& nombre, ContenidoEntrante contenido, bool expandida,
                                 std::function<void(bool)> alCambiar, QWidget* parent)
    : QFrame(parent), _contenido(std::move(contenido)), _alCambiar(std::move(alCambiar)) {
    setObjectName(nombre);
    setCursor(Qt::PointingHandCursor);
    setProperty("rolBorde", nombreRol(_contenido.borde));
    if (_contenido.barra) {
        setProperty("rolAcento", nombreRol(*_contenido.barra));
    }
    _columna = new QVBoxLayout(this);
    // paintEvent draws the bar over the first 5 pixels or so of the left edge; the wider margin of
    // 16 keeps the text clear of it.
    _columna->setContentsMargins(_contenido.barra ? 16 : 12, 10, 12, 10);
    _columna->setSpacing(6);

    _cabecera = new QWidget;
    _cabecera->setObjectName(QStringLiteral("cabeceraTarjeta"));
    auto* fila = new QHBoxLayout(_cabecera);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(10);
    _avatar = new AvatarIniciales(_contenido.iniciales, _contenido.degradado, _contenido.avatarRedondo, 40);
    fila->addWidget(_avatar, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    _titulo = new QLabel(_contenido.titulo);
    _titulo->setObjectName(QStringLiteral("titulo"));
    _titulo->setFont(core::AppFonts::font(14, core::FontWeight::bold));
    // One line cut at the card's edge; it wraps in the expanded form.
    _titulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textos->addWidget(_titulo);
    if (_contenido.tipo) {
        auto* lineaTipo = new QHBoxLayout;
        lineaTipo->addWidget(etiqueta(*_contenido.tipo, QStringLiteral("tipoTarjeta")));
        // The stretch takes the spare width, so the kind's label keeps its own size instead of
        // filling the row.
        lineaTipo->addStretch(1);
        textos->addLayout(lineaTipo);
    }
    auto* detalle = new QLabel(_contenido.detalle);
    detalle->setObjectName(QStringLiteral("detalle"));
    detalle->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(Rol::textoSecundario)));
    // Its own line under the kind, wrapping where the card is narrow: the phone and the time read whole.
    detalle->setWordWrap(true);
    detalle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textos->addWidget(detalle);
    fila->addLayout(textos, 1);
    // Either text is enough to create the column. With only one of them present, the other label
    // is still added, with no text.
    if (!_contenido.monto.isEmpty() || !_contenido.pago.isEmpty()) {
        auto* derecha = new QVBoxLayout;
        derecha->setSpacing(0);
        auto* monto = new QLabel(_contenido.monto);
        monto->setObjectName(QStringLiteral("monto"));
        monto->setFont(core::AppFonts::font(14, core::FontWeight::bold));
        monto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        derecha->addWidget(monto);
        auto* pago = new QLabel(_contenido.pago);
        pago->setObjectName(QStringLiteral("pago"));
        pago->setAlignment(Qt::AlignRight | Qt::AlignTop);
        pago->setFont(
            core::AppFonts::font(11, _contenido.pagoResaltado ? core::FontWeight::bold : core::FontWeight::regular));
        pago->setStyleSheet(QStringLiteral("color: %1;")
                                .arg(theme::css(_contenido.pagoResaltado ? Rol::indigo : Rol::textoSecundario)));
        derecha->addWidget(pago);
        fila->addLayout(derecha);
    }
    _indicador = new QLabel;
    _indicador->setObjectName(QStringLiteral("indicadorTarjeta"));
    fila->addWidget(_indicador, 0, Qt::AlignVCenter);
    _columna->addWidget(_cabecera);

    if (!_contenido.etiquetas.empty()) {
        auto* etiquetas = new QWidget;
        etiquetas->setObjectName(QStringLiteral("etiquetasTarjeta"));
        // Taps on the labels fall through to the card.
        etiquetas->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* flujo = new FlowLayout(etiquetas, 6, 6);
        flujo->setContentsMargins(0, 0, 0, 0);
        int i = 0;
        for (const EtiquetaTarjeta& e : _contenido.etiquetas) {
            // The running number gives each label its own object name (etiqueta0, etiqueta1, ...),
            // so one label's style sheet rule does not match another.
            flujo->addWidget(etiqueta(e, QStringLiteral("etiqueta%1").arg(i++)));
        }
        _columna->addWidget(etiquetas);
    }

    _compacta = new QWidget;
    _compacta->setObjectName(QStringLiteral("formaCompacta"));
    auto* compacta = new QVBoxLayout(_compacta);
    compacta->setContentsMargins(0, 0, 0, 0);
    compacta->setSpacing(4);
    if (!_contenido.resumen.isEmpty()) {
        auto* resumen = new QLabel;
        resumen->setObjectName(QStringLiteral("filasTarjeta"));
        // The summary is cut at 320 pixels once, while the card is being built, and is not
        // measured again on resize. The tooltip carries the full text.
        resumen->setText(resumen->fontMetrics().elidedText(_contenido.resumen, Qt::ElideRight, 320));
        resumen->setToolTip(_contenido.resumen);
        compacta->addWidget(resumen);
    }
    if (!_contenido.franja.isEmpty() || !_contenido.botonesCompactos.empty()) {
        auto* franja = new QHBoxLayout;
        if (!_contenido.franja.isEmpty()) {
            auto* estado = new QLabel(_contenido.franja);
            estado->setObjectName(QStringLiteral("estado"));
            theme::aplicarEstilo(estado, theme::Estilo::insignia);
            franja->addWidget(estado, 1);
        }
        for (const BotonTarjeta& b : _contenido.botonesCompactos) {
            // An empty action means no button, as in the expanded form; a click would otherwise
            // call an empty function.
            if (b.accion) {
                franja->addWidget(boton(b, this));
            }
        }
        compacta->addLayout(franja);
    }
    _columna->addWidget(_compacta);
    // Set directly instead of through setExpandida, so the starting form is not reported to
    // _alCambiar as a change.
    _expandida = expandida;
    if (_expandida) {
        construirExpandida();
    }
    mostrarForma();
}

// Runs its body once: later calls find _expandidaCuerpo set and return. The new part goes to the
// end of _columna, below the compact body, and stays there hidden when the card collapses.
void TarjetaEntrante::construirExpandida() {
    if (_expandidaCuerpo != nullptr) {
        return;
    }
    _expandidaCuerpo = new QWidget;
    _expandidaCuerpo->setObjectName(QStringLiteral("formaExpandida"));
    auto* columna = new QVBoxLayout(_expandidaCuerpo);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(6);
    auto* divisor = new QFrame;
    divisor->setObjectName(QStringLiteral("divisorTarjeta"));
    divisor->setFixedHeight(1);
    divisor->setStyleSheet(QStringLiteral("background: %1;").arg(theme::css(Rol::borde)));
    columna->addWidget(divisor);
    if (!_contenido.filas.isEmpty()) {
        auto* filas = new QLabel(_contenido.filas.join(u'\n'));
        filas->setObjectName(QStringLiteral("filasExpandidas"));
        filas->setWordWrap(true);
        columna->addWidget(filas);
    }
    // On a phone the decisions stand one under the other rather than cut their texts.
    auto* contactos = new FilaBotones;
    contactos->setObjectName(QStringLiteral("contactosTarjeta"));
    auto* decisiones = new FilaBotones;
    decisiones->setObjectName(QStringLiteral("decisionesTarjeta"));
    for (const BotonTarjeta& b : _contenido.botones) {
        if (!b.accion) {
            continue;
        }
        // Contact and decision buttons are made alike and differ only in the row they join; their
        // order within each row is that of _contenido.botones.
        QPushButton* w = boton(b, this);
        if (b.contacto) {
            contactos->agregar(w, 1);
        } else {
            // The decision that goes ahead is twice as wide as the one that turns it down.
            decisiones->agregar(w, b.peligro ? 1 : 2);
        }
    }
    columna->addWidget(contactos);
    columna->addWidget(decisiones);
    _columna->addWidget(_expandidaCuerpo);
}

// Asking for the current form does nothing, so the callback hears only real changes. The expanded
// body has to exist before mostrarForma runs, and the callback comes last, when the card already
// shows its new form.
void TarjetaEntrante::setExpandida(bool expandida) {
    if (expandida == _expandida) {
        return;
    }
    _expandida = expandida;
    if (_expandida) {
        construirExpandida();
    }
    mostrarForma();
    if (_alCambiar) {
        _alCambiar(_expandida);
    }
}

// Derives the whole look from _expandida: which body is visible, the avatar's size, the title's
// wrapping and the arrow. It can be called repeatedly with the same result.
void TarjetaEntrante::mostrarForma() {
    _compacta->setVisible(!_expandida);
    // A card that has not been expanded yet has no such body.
    if (_expandidaCuerpo != nullptr) {
        _expandidaCuerpo->setVisible(_expandida);
    }
    const int lado = _expandida ? 48 : 40;
    _avatar->setFixedSize(lado, lado);
    _titulo->setWordWrap(_expandida);
    _indicador->setPixmap((_expandida ? core::MaterialIcon("expand_less") : core::MaterialIcon("expand_more"))
                              .pixmap(20, theme::color(Rol::textoTenue)));
    _indicador->setToolTip(_expandida ? QStringLiteral("Contraer") : QStringLiteral("Ver detalles"));
}

void TarjetaEntrante::mousePressEvent(QMouseEvent* event) {
    // Taken, so the release comes back here.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void TarjetaEntrante::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // Qt keeps sending the mouse to the pressed widget, so a release can arrive from outside the
    // card. Dragging off before letting go therefore cancels the tap.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        return;
    }
    // Compact: a tap anywhere expands. Expanded: only the header collapses (the rows below are for reading).
    const QPoint punto = event->position().toPoint();
    // The header is a direct child of the card, so its geometry and the point share the same
    // coordinates.
    if (_expandida && !_cabecera->geometry().contains(punto)) {
        return;
    }
    setExpandida(!_expandida);
}

void TarjetaEntrante::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel border on whole pixels and keeps it inside the
    // widget.
    const QRectF caja = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forma;
    forma.addRoundedRect(caja, 12, 12);
    p.fillPath(forma, theme::color(_contenido.relleno));
    if (_contenido.barra) {
        p.save();
        // The clip cuts the straight bar to the card's rounded corners. It is undone before the
        // border is drawn, which would otherwise lose its outer half.
        p.setClipPath(forma);
        p.fillRect(QRectF(caja.left(), caja.top(), 5, caja.height()), theme::color(*_contenido.barra));
        p.restore();
    }
    // The border goes on last, so it lies over both the fill and the bar.
    p.setPen(QPen(theme::color(_contenido.borde, _contenido.alfaBorde), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(forma);
}

} // namespace korvel::ui
