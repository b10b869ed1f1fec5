/*
 * Builds the stock chat page and keeps it in step with a shared AIChatStockProvider, which holds
 * the messages, the pending changes and the loading state. Input goes from the text field to the
 * provider. Whatever the provider then reports through its changed signal comes back to
 * actualizar, which adds rows, shows or hides the typing marker and the confirmation bar, and
 * resizes the bubbles. Confirming writes the pending changes through the provider and then reloads
 * the catalogue, and the page counts as busy until both are over. The constructor must create all
 * the widgets before the first actualizar, because that method uses them without null checks.
 */
#include "app/presentation/screens/catalogo/ai_chat_stock_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/domain/repositories/catalogo_repository.h"
#include "app/presentation/providers/ai_chat_stock_provider.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/page_stack.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QFontMetrics>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace korvel::ui {

using theme::Rol;

namespace {

// Also subtracted from the row width in ajustarBurbujas. The 16px corner radius in avatar() is
// half of it, so a new size needs a new radius to stay a circle.
constexpr int kAvatar = 32;
// The bubble's side padding and border, as its style sheet sets them.
constexpr int kRellenoBurbuja = 2 * 14 + 2 + 2;
// Comes to 24: 10 px of padding above and below, plus 4. ajustarBurbujas adds it to the measured
// text height, so it has to follow any change to the padding in burbuja().
constexpr int kRellenoVertical = 2 * 10 + 2 + 2;

// Returned without a parent; the layout of the row or bar it is added to takes it over.
QLabel* avatar() {
    auto* a = new QLabel;
    a->setObjectName(QStringLiteral("avatarAsistente"));
    a->setFixedSize(kAvatar, kAvatar);
    a->setAlignment(Qt::AlignCenter);
    a->setPixmap(core::MaterialIcon("auto_awesome").pixmap(18, theme::color(Rol::textoInverso)));
    a->setStyleSheet(theme::hoja("background: @primario; border-radius: 16px;"));
    return a;
}

// The object name does more than styling: ajustarBurbujas finds the bubbles by these two names, so
// a renamed bubble would no longer be sized. The font must be set here as well, since the size is
// measured with it.
QLabel* burbuja(const QString& texto, bool esUsuario) {
    auto* b = new QLabel;
    b->setObjectName(esUsuario ? QStringLiteral("burbujaUsuario") : QStringLiteral("burbujaAsistente"));
    // A reply is untrusted text: never read as markup.
    b->setTextFormat(Qt::PlainText);
    b->setText(texto);
    b->setWordWrap(true);
    b->setTextInteractionFlags(Qt::TextSelectableByMouse);
    b->setFont(core::AppFonts::font(15));
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    b->setStyleSheet(esUsuario ? theme::hoja("background: @primario; color: @textoInverso; padding: 10px 14px; "
                                             "border-radius: 16px; border-bottom-right-radius: 4px;")
                               : theme::hoja("background: @superficie; color: @tinta; padding: 10px 14px; "
                                             "border: 1px solid @borde; border-radius: 16px; "
                                             "border-bottom-left-radius: 4px;"));
    return b;
}

} // namespace

const QString AIChatStockScreen::kSaludo = QStringLiteral(
    "Hola, soy tu Asistente IA de Stock. ¿Qué ingrediente, modificador o producto deseas consultar o reportar como "
    "agotado?");

// The provider is shared and may already hold a conversation when the page opens. In that case no
// greeting is added and the closing actualizar builds a row for each message already there.
AIChatStockScreen::AIChatStockScreen(AIChatStockServicios servicios, QString idNegocio, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _idNegocio(std::move(idNegocio)) {
    setObjectName(QStringLiteral("AIChatStockScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#AIChatStockScreen { background: @superficieTenue; }"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(construirCabecera());

    _lista = new QWidget;
    _lista->setObjectName(QStringLiteral("listaMensajes"));
    _filas = new QVBoxLayout(_lista);
    _filas->setContentsMargins(16, 16, 16, 16);
    _filas->setSpacing(12);
    // This stretch stays the last item for the life of the page. It pushes the rows to the top,
    // and actualizar counts on it both when inserting and when clearing.
    _filas->addStretch(1);
    _desplazamiento = new QScrollArea;
    _desplazamiento->setObjectName(QStringLiteral("desplazamientoMensajes"));
    // The list follows the width of the viewport, so text has to wrap inside it; with the
    // horizontal bar switched off, anything wider could not be reached.
    _desplazamiento->setWidgetResizable(true);
    _desplazamiento->setFrameShape(QFrame::NoFrame);
    _desplazamiento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _desplazamiento->setWidget(_lista);
    _desplazamiento->setStyleSheet(theme::hoja("QScrollArea, #listaMensajes { background: @superficieTenue; }"));
    columna->addWidget(_desplazamiento, 1);

    // Sits below the scroll area rather than in it, so it stays in view wherever the list is
    // scrolled and is never counted as a message row.
    _escribiendo = new QWidget;
    _escribiendo->setObjectName(QStringLiteral("escribiendo"));
    auto* e = new QHBoxLayout(_escribiendo);
    e->setContentsMargins(16, 4, 16, 8);
    e->setSpacing(8);
    e->addWidget(avatar(), 0, Qt::AlignBottom);
    auto* puntos = new QLabel(QStringLiteral("● ● ●"));
    puntos->setStyleSheet(theme::hoja("background: @superficie; color: @primarioClaro; padding: 8px 14px; "
                                      "border: 1px solid @borde; border-radius: 14px; font-size: 9px;"));
    e->addWidget(puntos);
    e->addStretch(1);
    columna->addWidget(_escribiendo);

    columna->addWidget(construirBarraConfirmacion());
    columna->addWidget(construirEntrada());

    // Connected with this page as receiver, so Qt drops the connection when the page is destroyed
    // even if the provider lives on.
    connect(_s.chat.get(), &AIChatStockProvider::changed, this, &AIChatStockScreen::actualizar);
    if (_s.chat->mensajes().empty()) {
        _s.chat->agregarSaludo(kSaludo);
    }
    actualizar();
}

AIChatStockScreen::~AIChatStockScreen() = default;

// Whether the back button shows is decided one turn of the event loop later, because during
// construction this page is not yet inside its final parent and PageStack::of could not find a
// stack. The button is the timer's context, so the call is dropped if the button is gone by then.
QWidget* AIChatStockScreen::construirCabecera() {
    auto* barra = new QFrame;
    barra->setObjectName(QStringLiteral("cabeceraChatStock"));
    barra->setStyleSheet(theme::hoja("#cabeceraChatStock { background: @superficieTenue; "
                                     "border-bottom: 1px solid @borde; }"));
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(8, 8, 12, 8);
    h->setSpacing(10);
    auto* atras = new QToolButton;
    atras->setObjectName(QStringLiteral("botonAtrasChatStock"));
    atras->setFixedSize(44, 44);
    atras->setIconSize(QSize(22, 22));
    atras->setIcon(core::MaterialIcon("arrow_back").icon(22, theme::color(Rol::textoPrincipal)));
    atras->setAutoRaise(true);
    atras->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(atras, theme::Estilo::botonDiscreto);
    // The stack is looked up at the moment of the click, and without one the click does nothing.
    connect(atras, &QToolButton::clicked, this, [this] {
        if (auto* pila = PageStack::of(this)) {
            pila->pop();
        }
    });
    h->addWidget(atras);
    h->addWidget(avatar());
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(0);
    auto* titulo = new QLabel(QStringLiteral("Asistente IA de Stock"));
    titulo->setFont(core::AppFonts::font(17, core::FontWeight::bold));
    titulo->setStyleSheet(theme::hoja("color: @tinta;"));
    titulos->addWidget(titulo);
    auto* sub = new QLabel(QStringLiteral("Control y disponibilidad en caliente"));
    sub->setFont(core::AppFonts::font(12));
    sub->setStyleSheet(theme::hoja("color: @textoApagado;"));
    titulos->addWidget(sub);
    h->addLayout(titulos, 1);
    _limpiar = new QToolButton;
    _limpiar->setObjectName(QStringLiteral("botonLimpiarChat"));
    _limpiar->setFixedSize(44, 44);
    _limpiar->setIconSize(QSize(22, 22));
    _limpiar->setIcon(core::MaterialIcon("cleaning_services").icon(22, theme::color(Rol::textoApagado)));
    _limpiar->setToolTip(QStringLiteral("Limpiar conversación"));
    _limpiar->setAutoRaise(true);
    _limpiar->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_limpiar, theme::Estilo::botonDiscreto);
    // The greeting goes back in after clearing, so the conversation does not stay blank. The
    // direct actualizar redraws the page whether or not these provider calls emit changed.
    connect(_limpiar, &QToolButton::clicked, this, [this] {
        _s.chat->limpiarConversacion();
        _s.chat->agregarSaludo(kSaludo);
        actualizar();
    });
    h->addWidget(_limpiar);
    // On the tablet rail the page is the content area itself: nothing to go back to.
    QTimer::singleShot(0, atras, [this, atras] { atras->setVisible(PageStack::of(this) != nullptr); });
    return barra;
}

// Fills _barra, _pendientes and both buttons; the text and the visibility are left to actualizar.
// The discard button only calls the provider, so the bar goes away once changed arrives.
QWidget* AIChatStockScreen::construirBarraConfirmacion() {
    _barra = new QFrame;
    _barra->setObjectName(QStringLiteral("barraConfirmacionStock"));
    _barra->setStyleSheet(theme::hoja("#barraConfirmacionStock { background: @primarioFondo; "
                                      "border-top: 1px solid @primarioBorde; }"));
    auto* h = new QHBoxLayout(_barra);
    h->setContentsMargins(16, 8, 16, 8);
    h->setSpacing(8);
    auto* escudo = new QLabel;
    escudo->setPixmap(core::MaterialIcon("shield").pixmap(20, theme::color(Rol::primario)));
    h->addWidget(escudo);
    _pendientes = new QLabel;
    _pendientes->setObjectName(QStringLiteral("textoPendientes"));
    _pendientes->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    _pendientes->setStyleSheet(theme::hoja("color: @primarioProfundo;"));
    h->addWidget(_pendientes, 1);
    _descartar = new QPushButton(QStringLiteral("Descartar"));
    _descartar->setObjectName(QStringLiteral("botonDescartarStock"));
    _descartar->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_descartar, theme::Estilo::botonDiscreto);
    connect(_descartar, &QPushButton::clicked, this, [this] { _s.chat->descartarCambiosPendientes(); });
    h->addWidget(_descartar);
    _confirmar = new QPushButton(QStringLiteral("Confirmar"));
    _confirmar->setObjectName(QStringLiteral("botonConfirmarStock"));
    _confirmar->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_confirmar, theme::Estilo::botonPrimario);
    connect(_confirmar, &QPushButton::clicked, this, &AIChatStockScreen::confirmar);
    h->addWidget(_confirmar);
    return _barra;
}

// Return and the send button both lead to enviarMensaje, so a blank text is refused in one place
// for both.
QWidget* AIChatStockScreen::construirEntrada() {
    auto* barra = new QFrame;
    barra->setObjectName(QStringLiteral("entradaChatStock"));
    barra->setStyleSheet(theme::hoja("#entradaChatStock { background: @superficie; border-top: 1px solid @borde; }"));
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(12, 10, 12, 10);
    h->setSpacing(8);
    _campo = new QLineEdit;
    _campo->setObjectName(QStringLiteral("campoMensajeStock"));
    _campo->setPlaceholderText(QStringLiteral("Ej: \"Se acabó la salsa búfalo\""));
    _campo->setMinimumHeight(44);
    theme::aplicarEstilo(_campo, theme::Estilo::campo);
    // 22px is half of the 44 px minimum height, which gives the field fully round ends.
    _campo->setStyleSheet(theme::hoja("QLineEdit { border-radius: 22px; padding: 0 16px; }"));
    connect(_campo, &QLineEdit::returnPressed, this, &AIChatStockScreen::enviarMensaje);
    h->addWidget(_campo, 1);
    _enviar = new QToolButton;
    _enviar->setObjectName(QStringLiteral("botonEnviarStock"));
    _enviar->setFixedSize(44, 44);
    _enviar->setIconSize(QSize(22, 22));
    _enviar->setIcon(core::MaterialIcon("arrow_upward").icon(22, theme::color(Rol::textoInverso)));
    _enviar->setToolTip(QStringLiteral("Enviar"));
    _enviar->setCursor(Qt::PointingHandCursor);
    _enviar->setStyleSheet(theme::hoja("QToolButton { background: @primario; border: none; border-radius: 22px; }"
                                       "QToolButton:hover { background: @primarioProfundo; }"));
    connect(_enviar, &QToolButton::clicked, this, &AIChatStockScreen::enviarMensaje);
    h->addWidget(_enviar);
    return barra;
}

// The match is exact and case-sensitive. An unknown or empty kind is returned unchanged, so the
// chip shows the raw word instead of hiding it.
QString AIChatStockScreen::traducirTipo(const QString& tipo) {
    if (tipo == QStringLiteral("producto")) {
        return QStringLiteral("Plato");
    }
    if (tipo == QStringLiteral("variante")) {
        return QStringLiteral("Tamaño");
    }
    if (tipo == QStringLiteral("modificador")) {
        return QStringLiteral("Ingrediente");
    }
    return tipo;
}

// A deactivation with nombre "Salsa búfalo" and tipo "modificador" gives "Salsa búfalo
// (Ingrediente): Agotado".
QString AIChatStockScreen::textoChip(const domain::CambioStock& cambio) {
    return domain::campoCambio(cambio, "nombre") + QStringLiteral(" (") +
           traducirTipo(domain::campoCambio(cambio, "tipo")) + QStringLiteral("): ") +
           (domain::esDesactivacion(cambio) ? QStringLiteral("Agotado") : QStringLiteral("Disponible"));
}

// Colour, icon and object name hang on the same esDesactivacion test that textoChip uses for its
// word, so look and text cannot disagree.
QWidget* AIChatStockScreen::chip(const domain::CambioStock& cambio) {
    const bool agotado = domain::esDesactivacion(cambio);
    const Rol rol = agotado ? Rol::peligro : Rol::exito;
    auto* c = new QFrame;
    c->setObjectName(agotado ? QStringLiteral("chipAgotado") : QStringLiteral("chipDisponible"));
    c->setStyleSheet(agotado ? theme::hoja("#chipAgotado { background: @peligro(26); border: 1px solid @peligro(51); "
                                           "border-radius: 12px; }")
                             : theme::hoja("#chipDisponible { background: @exito(26); border: 1px solid @exito(51); "
                                           "border-radius: 12px; }"));
    auto* h = new QHBoxLayout(c);
    h->setContentsMargins(8, 4, 10, 4);
    h->setSpacing(4);
    auto* icono = new QLabel;
    icono->setPixmap(
        (agotado ? core::MaterialIcon("cancel") : core::MaterialIcon("check_circle")).pixmap(14, theme::color(rol)));
    h->addWidget(icono);
    auto* texto = new QLabel;
    texto->setObjectName(QStringLiteral("textoChip"));
    // The name comes from the proposed change, so it is shown literally, as in the bubbles.
    texto->setTextFormat(Qt::PlainText);
    texto->setText(textoChip(cambio));
    texto->setFont(core::AppFonts::font(12, core::FontWeight::bold));
    texto->setStyleSheet(agotado ? theme::hoja("color: @peligro; background: transparent; border: none;")
                                 : theme::hoja("color: @exito; background: transparent; border: none;"));
    h->addWidget(texto);
    return c;
}

// Builds a row without a parent; inserting it in _filas gives it one. The bubble has no final size
// yet, so ajustarBurbujas has to run after the insertion.
QWidget* AIChatStockScreen::filaMensaje(const domain::ChatStockMessageUI& mensaje) {
    auto* fila = new QWidget;
    fila->setObjectName(mensaje.esUsuario ? QStringLiteral("filaUsuario") : QStringLiteral("filaAsistente"));
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    if (mensaje.esUsuario) {
        // The stretch before the bubble takes the free width and pushes the user's text to the
        // right edge.
        h->addStretch(1);
        h->addWidget(burbuja(mensaje.texto, true));
        return fila;
    }
    h->addWidget(avatar(), 0, Qt::AlignTop);
    auto* v = new QVBoxLayout;
    v->setSpacing(6);
    v->addWidget(burbuja(mensaje.texto, false), 0, Qt::AlignLeft);
    // A reply without changes gets no chip container, so no empty gap is left under its bubble.
    if (!mensaje.cambios.empty()) {
        auto* chips = new QWidget;
        chips->setObjectName(QStringLiteral("chipsCambios"));
        auto* flujo = new FlowLayout(chips, 6, 6);
        flujo->setContentsMargins(0, 0, 0, 0);
        for (const auto& cambio : mensaje.cambios) {
            flujo->addWidget(chip(cambio));
        }
        v->addWidget(chips);
    }
    h->addLayout(v, 1);
    h->addStretch(0);
    return fila;
}

// Adds only what is new: _filasMostradas is both the number of rows built and the index of the
// next message to draw. Rows already shown are not compared with their messages, so a message
// changed in place would keep its old look. Calling it again with nothing new adds no rows.
void AIChatStockScreen::actualizar() {
    const auto& mensajes = _s.chat->mensajes();
    // Fewer messages than rows means the conversation was cleared: with 5 rows and 1 message, all
    // 5 rows go and the loop below starts again from message 0.
    if (mensajes.size() < _filasMostradas) {
        // Stops at one item to keep the final stretch. Deleting a layout item does not delete its
        // widget, hence the two deletes. The widget is deleted at once so that ajustarBurbujas no
        // longer finds the old bubbles.
        while (_filas->count() > 1) {
            QLayoutItem* item = _filas->takeAt(0);
            delete item->widget();
            delete item;
        }
        _filasMostradas = 0;
    }
    for (; _filasMostradas < mensajes.size(); ++_filasMostradas) {
        // The last index belongs to the stretch: with 3 rows the count is 4, and the new row goes
        // in at 3, just before it.
        _filas->insertWidget(_filas->count() - 1, filaMensaje(mensajes[_filasMostradas]));
    }
    ajustarBurbujas();
    // _confirmando covers the catalogue reload too, which goes on after the provider has reported
    // its write.
    const bool ocupado = _s.chat->isLoading() || _confirmando;
    _escribiendo->setVisible(ocupado);
    const auto pendientes = _s.chat->cambiosPendientes().size();
    // Hidden while busy, so the same changes cannot be confirmed or discarded from the bar during
    // a write.
    _barra->setVisible(pendientes > 0 && !ocupado);
    _pendientes->setText(QString::number(pendientes) + QStringLiteral(" cambio(s) pendiente(s) de confirmar"));
    // Only a busy page is scrolled from here; an idle refresh leaves the reader's position alone.
    if (ocupado) {
        scrollToBottom();
    }
}

void AIChatStockScreen::ajustarBurbujas() {
    // 32 is the left and right margin of _filas, 16 each. The floor of 200 keeps the sums below
    // positive while the viewport is very narrow or has not been laid out.
    const int ancho = std::max(200, _desplazamiento->viewport()->width() - 32);
    // A wrapped label gets its height for the width it is given: each bubble is given the width of its text,
    // up to four fifths of the row.
    const auto ajustar = [](QLabel* b, int maximo) {
        const QFontMetrics medidas(b->font());
        int texto = 0;
        // Lines are measured one by one, because the bubble needs the width of the longest line,
        // not of the whole text in a row.
        for (const QString& linea : b->text().split(u'\n')) {
            texto = std::max(texto, medidas.horizontalAdvance(linea));
        }
        // A few pixels of slack: the label wraps at the first one missing.
        const int ancho = std::min(maximo, texto + kRellenoBurbuja + 6);
        // Measures at the width left for text. A 100 px line gives a bubble of 100 + 32 + 6 = 138
        // and is measured at 100. A 900 px line with a maximum of 320 gives 320 and wraps at 282.
        // The 100000 is just a height the text will not reach.
        const int alto =
            medidas.boundingRect(QRect(0, 0, ancho - kRellenoBurbuja - 6, 100000), Qt::TextWordWrap, b->text())
                .height();
        // A fixed size takes the decision away from the layout, so each change of text, font or
        // page width needs another pass.
        b->setFixedSize(ancho, alto + kRellenoVertical);
    };
    // With a viewport 432 wide, ancho is 400 and a user bubble may reach 320.
    for (auto* b : _lista->findChildren<QLabel*>(QStringLiteral("burbujaUsuario"))) {
        ajustar(b, ancho * 4 / 5);
    }
    // The avatar and the 8 px spacing of filaMensaje come off first: 400 - 32 - 8 = 360, so the
    // limit here is 288.
    for (auto* b : _lista->findChildren<QLabel*>(QStringLiteral("burbujaAsistente"))) {
        ajustar(b, (ancho - kAvatar - 8) * 4 / 5);
    }
}

// The bubbles have fixed sizes and would keep the old width after a resize without this.
void AIChatStockScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ajustarBurbujas();
}

// Waits 150 ms so that the layout can take in new rows; read at once, the scroll bar's maximum
// could still be the old one. A page that is hidden by then is not scrolled.
void AIChatStockScreen::scrollToBottom() {
    QPointer<AIChatStockScreen> yo(this);
    QTimer::singleShot(150, this, [yo] {
        if (!yo || !yo->isVisible()) {
            return;
        }
        QScrollBar* barra = yo->_desplazamiento->verticalScrollBar();
        // The scroll bar owns the animation, so it cannot outlive its target, and it deletes
        // itself when it stops. The end value is read once, so rows added during the 300 ms do not
        // extend it.
        auto* animacion = new QPropertyAnimation(barra, "value", barra);
        animacion->setDuration(300);
        animacion->setEasingCurve(QEasingCurve::OutCubic);
        animacion->setStartValue(barra->value());
        animacion->setEndValue(barra->maximum());
        animacion->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// The text is trimmed before it is sent. With only blanks in the field nothing is sent and the
// field is left as it was.
void AIChatStockScreen::enviarMensaje() {
    const QString texto = _campo->text().trimmed();
    if (texto.isEmpty()) {
        return;
    }
    _campo->clear();
    _s.chat->enviarMensaje(_s.repositorio, _idNegocio, texto);
    scrollToBottom();
}

// Runs in three steps: write the pending changes, reload the catalogue if something was written,
// then leave the busy state through fin. Each path while the page is alive must reach fin, or
// _confirmando stays true and the bar never returns.
void AIChatStockScreen::confirmar() {
    if (_confirmando || _s.chat->isLoading()) {
        return;
    }
    // Set before the provider is called: if the callback ran before that call returned, setting
    // the flag afterwards would leave the page busy for good.
    _confirmando = true;
    // The callback may run after the page is closed, so it holds a guarded pointer and its own
    // copies of the reload function and the id. The reload then still happens without the page.
    QPointer<AIChatStockScreen> yo(this);
    auto recargar = _s.recargarCatalogo;
    const QString idNegocio = _idNegocio;
    _s.chat->confirmarCambiosPendientes(_s.repositorio, _idNegocio, [yo, recargar, idNegocio](int escritos) {
        const auto fin = [yo] {
            if (yo) {
                yo->_confirmando = false;
                yo->actualizar();
                yo->scrollToBottom();
            }
        };
        // With nothing written, or no reload function supplied, there is nothing to wait for and
        // the busy state ends here.
        if (escritos <= 0 || !recargar) {
            fin();
            return;
        }
        // The page owns the watcher while it exists, so closing it during the reload removes the
        // watcher and fin is not called. Without a page the watcher has no parent and relies on
        // the deleteLater below.
        auto* vigia = new QFutureWatcher<void>(yo ? static_cast<QObject*>(yo.data()) : nullptr);
        QObject::connect(vigia, &QFutureWatcherBase::finished, vigia, [vigia, fin] {
            vigia->deleteLater();
            fin();
        });
        // Given only after finished is connected, so that a future which is already done is still
        // noticed.
        vigia->setFuture(recargar(idNegocio));
    });
    // Shows the busy state straight away, without waiting for the provider to emit changed.
    actualizar();
}

} // namespace korvel::ui
