/*
 * Draws the opening form for one recipient and turns keypad taps, quick amounts and physical keys
 * into a register opening. Every input path changes the amount text or the chosen recipient and
 * then calls reconstruir, which redraws the widgets from that state and from the cash provider.
 * The provider's change signal leads to the same place, so a register opened elsewhere swaps the
 * keypad for the already-open panel. An opening runs asynchronously behind the _enVuelo flag.
 * Opening, joining from the sheet and entering from the panel all finish by setting the operative
 * cut and the focused user, then closing with true where the page can be popped.
 */
#include "app/presentation/screens/caja/apertura_caja_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/caja/widgets/apertura/apertura_controles.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using apertura::DestinatarioCaja;
using core::AppFonts;
using core::FontWeight;

namespace {

// Compared with the screen's own width in aplicarAncho: 750 gives two columns, 749 gives one.
constexpr int kAnchoDosColumnas = 750;

// The background reuses the text colour at alpha 28 of 255, about 11 percent, so one colour
// argument is enough. The label has no parent until a layout takes it.
QLabel* chip(const QString& texto, const QColor& color) {
    auto* label = new QLabel(texto);
    label->setFont(AppFonts::font(11, FontWeight::bold));
    label->setStyleSheet(
        QStringLiteral("color: %1; background: rgba(%2,%3,%4,28); border-radius: 8px; padding: 4px 10px;")
            .arg(color.name())
            .arg(color.red())
            .arg(color.green())
            .arg(color.blue()));
    return label;
}

// Shown when no business id can be found or when the recipient has no user id.
const QString kSinPerfil = QStringLiteral("Error: Perfil de empleado no cargado o sin negocio seleccionado.");

} // namespace

// The whole widget tree is built before aplicarAncho and reconstruir run, because both dereference
// the member pointers without a null check.
AperturaCajaScreen::AperturaCajaScreen(AperturaCajaServicios servicios, std::optional<QString> idUsuarioDestino,
                                       std::optional<QString> nombreUsuarioDestino, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _idDestino(std::move(idUsuarioDestino)),
      _nombreDestino(std::move(nombreUsuarioDestino)) {
    setObjectName(QStringLiteral("AperturaCajaScreen"));
    // Typed digits arrive through keyPressEvent, so the screen itself must be able to hold the
    // focus. The scroll area and the buttons created here refuse it, otherwise a click on one
    // would take the keyboard away.
    setFocusPolicy(Qt::StrongFocus);
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#AperturaCajaScreen { background: @superficieApagada; }"));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("aperturaScroll"));
    // Lets the canvas grow to the viewport height. The two stretches around the card centre it
    // only if there is spare height to share; a short window scrolls instead.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet(theme::hoja("QScrollArea, #aperturaLienzo { background: @superficieApagada; }") +
                          core::AppTheme::scrollBarStyleSheet(false));
    raiz->addWidget(scroll);
    auto* lienzo = new QWidget;
    lienzo->setObjectName(QStringLiteral("aperturaLienzo"));
    scroll->setWidget(lienzo);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* vertical = new QVBoxLayout(lienzo);
    vertical->setContentsMargins(16, 24, 16, 24);
    vertical->addStretch(1);
    auto* centro = new QHBoxLayout;
    vertical->addLayout(centro);
    vertical->addStretch(1);

    _card = new QWidget;
    _card->setObjectName(QStringLiteral("aperturaCard"));
    _card->setAttribute(Qt::WA_StyledBackground, true);
    _card->setStyleSheet(theme::hoja("#aperturaCard { background: @superficie; border-radius: 24px; }"));
    centro->addStretch(1);
    // A stretch of 100 against 1 on each side gives the card nearly all the width until it reaches
    // the maximum set by aplicarAncho. What is left over is split between the sides, which centres
    // it.
    centro->addWidget(_card, 100);
    centro->addStretch(1);
    auto* columna = new QVBoxLayout(_card);
    columna->setContentsMargins(24, 20, 24, 24);
    columna->setSpacing(16);

    auto* cabecera = new QHBoxLayout;
    // A plain QBoxLayout, like the keypad's below, because aplicarAncho changes its direction at
    // run time.
    _chips = new QBoxLayout(QBoxLayout::LeftToRight);
    _chips->setSpacing(8);
    _chips->addWidget(chip(QStringLiteral("KORVEL QUILLMAR"), core::brand::primary), 0, Qt::AlignLeft);
    _chips->addWidget(chip(QStringLiteral("APERTURA DE CAJA"), core::brand::success.darker(120)), 0, Qt::AlignLeft);
    cabecera->addLayout(_chips);
    cabecera->addStretch();
    _regresar = new QToolButton;
    _regresar->setObjectName(QStringLiteral("botonRegresar"));
    _regresar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    _regresar->setCursor(Qt::PointingHandCursor);
    _regresar->setFocusPolicy(Qt::NoFocus);
    _regresar->setMinimumHeight(40);
    _regresar->setFont(AppFonts::font(13, FontWeight::semiBold));
    _regresar->setIconSize(QSize(18, 18));
    _regresar->setStyleSheet(theme::hoja("QToolButton { color: %1; background: @superficieApagada; border: none;"
                                         " border-radius: 10px; padding: 4px 10px; }"
                                         "QToolButton:hover { background: @fondoPagina; }")
                                 .arg(core::brand::text.name()));
    connect(_regresar, &QToolButton::clicked, this, &AperturaCajaScreen::regresar);
    cabecera->addWidget(_regresar, 0, Qt::AlignTop);
    columna->addLayout(cabecera);

    _selector = new AperturaCajeroSelector;
    connect(_selector, &AperturaCajeroSelector::clicked, this, &AperturaCajaScreen::abrirSelector);
    columna->addWidget(_selector);

    // The order of the pages matters: index 0 is the keypad and index 1 the already-open panel.
    // reconstruir and muestraCajaAbierta use these numbers directly.
    _cuerpo = new QStackedWidget;
    _cuerpo->setObjectName(QStringLiteral("aperturaCuerpo"));
    auto* tecladoPagina = new QWidget;
    _teclado = new QBoxLayout(QBoxLayout::LeftToRight, tecladoPagina);
    _teclado->setContentsMargins(0, 0, 0, 0);
    _teclado->setSpacing(24);
    _display = new AperturaFondoDisplay;
    _grid = new AperturaTecladoGrid;
    _teclado->addWidget(_display, 1);
    _teclado->addWidget(_grid, 1);
    connect(_display, &AperturaFondoDisplay::preset, this, &AperturaCajaScreen::setPreset);
    connect(_grid, &AperturaTecladoGrid::tap, this, &AperturaCajaScreen::tap);
    connect(_grid, &AperturaTecladoGrid::abrir, this, &AperturaCajaScreen::abrirCaja);
    _cuerpo->addWidget(tecladoPagina);

    auto* abierta = new QWidget;
    abierta->setObjectName(QStringLiteral("panelCajaAbierta"));
    abierta->setAttribute(Qt::WA_StyledBackground, true);
    abierta->setStyleSheet(theme::hoja(
        "#panelCajaAbierta { background: @exitoFondo; border: 1px solid @exitoBorde; border-radius: 18px; }"));
    auto* panel = new QVBoxLayout(abierta);
    panel->setContentsMargins(24, 24, 24, 24);
    panel->setSpacing(12);
    auto* check = new QLabel;
    check->setPixmap(core::MaterialIcon("check_circle").pixmap(56, core::brand::success));
    check->setAlignment(Qt::AlignCenter);
    panel->addWidget(check);
    _abiertaTitulo = new QLabel;
    _abiertaTitulo->setObjectName(QStringLiteral("cajaAbiertaTitulo"));
    _abiertaTitulo->setWordWrap(true);
    _abiertaTitulo->setAlignment(Qt::AlignCenter);
    _abiertaTitulo->setFont(AppFonts::font(20, FontWeight::bold));
    _abiertaTitulo->setStyleSheet(theme::hoja("color: @exitoProfundo; background: transparent;"));
    panel->addWidget(_abiertaTitulo);
    _abiertaTexto = new QLabel;
    _abiertaTexto->setObjectName(QStringLiteral("cajaAbiertaTexto"));
    _abiertaTexto->setWordWrap(true);
    _abiertaTexto->setAlignment(Qt::AlignCenter);
    _abiertaTexto->setFont(AppFonts::font(14));
    _abiertaTexto->setStyleSheet(theme::hoja("color: @exitoTexto; background: transparent;"));
    panel->addWidget(_abiertaTexto);
    _ingresar = new QPushButton(QStringLiteral("Ingresar al POS con esta caja"));
    _ingresar->setObjectName(QStringLiteral("ingresarConCaja"));
    _ingresar->setCursor(Qt::PointingHandCursor);
    _ingresar->setFocusPolicy(Qt::NoFocus);
    _ingresar->setMinimumHeight(52);
    _ingresar->setFont(AppFonts::font(15, FontWeight::bold));
    _ingresar->setStyleSheet(theme::hoja("QPushButton { background: @exitoFuerte; color: @textoInverso; border: none;"
                                         " border-radius: 14px; padding: 0 20px; }"
                                         "QPushButton:pressed { background: @exitoTexto; }"));
    connect(_ingresar, &QPushButton::clicked, this, &AperturaCajaScreen::ingresarConCorte);
    panel->addWidget(_ingresar, 0, Qt::AlignHCenter);
    panel->addStretch();
    _cuerpo->addWidget(abierta);
    columna->addWidget(_cuerpo);

    // The provider may be absent; the screen is then drawn without any open register, and
    // abrirCaja returns early.
    if (_s.cortes) {
        connect(_s.cortes.get(), &CortesCajaProvider::changed, this, &AperturaCajaScreen::reconstruir);
    }
    // First drawing, still with the provisional recipient. The screen may not be on a page stack
    // yet, so the text of the back button is settled by the later rebuild.
    aplicarAncho();
    reconstruir();
    if (_s.cargarEmpleados) {
        // The staff list can arrive after the screen has been destroyed, so the callback holds a
        // QPointer and does nothing once it is null.
        _s.cargarEmpleados([self = QPointer<AperturaCajaScreen>(this)] {
            if (self) {
                self->reconstruir();
            }
        });
    }
    // The recipient is settled after the first frame, from whoever is at the terminal by then.
    QTimer::singleShot(0, this, [this] {
        // The timer has this screen as its context, so the call is dropped if the screen goes
        // first. From here on destinatario returns the stored value instead of working out a
        // provisional one.
        _destinatario = apertura::destinatarioInicial(quien(), _idDestino, _nombreDestino);
        reconstruir();
        // Takes the keyboard without a click, so the amount can be typed straight away.
        setFocus(Qt::OtherFocusReason);
    });
}

// Asks both sources again on each call and stores nothing, so a change of operator or profile
// shows at the next rebuild. A source that was not supplied leaves its part empty.
apertura::QuienOpera AperturaCajaScreen::quien() const {
    apertura::QuienOpera q;
    if (_s.operador) {
        q.operador = _s.operador();
    }
    if (_s.perfil) {
        q.perfil = _s.perfil();
    }
    return q;
}

// Before the first-frame timer or a choice in the sheet sets a recipient, the provisional one is
// worked out anew on each call. An opening that early therefore still has someone to open for.
DestinatarioCaja AperturaCajaScreen::destinatario() const {
    return _destinatario ? *_destinatario : apertura::destinatarioProvisional(quien(), _idDestino, _nombreDestino);
}

// Without a provider this answers false, so callers that need one test the pointer separately, as
// abrirCaja does.
bool AperturaCajaScreen::ocupado() const {
    // While the register state is checked again the screen stays, but opens nothing until the check answers.
    return _s.cortes && (_s.cortes->status() == CortesCajaProvider::Status::loading ||
                         _s.cortes->status() == CortesCajaProvider::Status::checking);
}

bool AperturaCajaScreen::muestraCajaAbierta() const {
    return _cuerpo->currentIndex() == 1;
}

bool AperturaCajaScreen::puedeCerrarse() const {
    // Pushed over another page; in place of the home screen it sits inside the stack's base.
    PageStack* stack = PageStack::of(const_cast<AperturaCajaScreen*>(this));
    // Three things must hold: there is a stack with something to pop, this screen is not its base,
    // and it does not lie inside the base. Without the last two, a screen standing in for the home
    // page could pop a page lying above it.
    return stack != nullptr && stack->canPop() && stack->base() != this && !stack->base()->isAncestorOf(this);
}

// Does nothing when the screen stands in for the home page, so callers can use it without testing
// first. The page that pushed this one receives the result: true after opening or joining, an
// invalid QVariant after going back.
void AperturaCajaScreen::cerrarCon(const QVariant& resultado) {
    if (puedeCerrarse()) {
        PageStack::of(this)->pop(resultado);
    }
}

// Safe to repeat, since it derives everything shown from the current state and changes neither the
// amount nor the recipient. Any code that changes _monto or _destinatario has to call it for the
// change to appear.
void AperturaCajaScreen::reconstruir() {
    const DestinatarioCaja d = destinatario();
    const apertura::QuienOpera q = quien();
    _selector->setDestinatario(d);
    _selector->setInteractivo(q.eligeDestinatario());
    _display->setMonto(_monto);
    _grid->setEstado(ocupado(), puedeAbrir());

    // Matched by user id alone, so an open register of that user brings up the panel whatever its
    // test flag. The sheet in abrirSelector uses the stricter match.
    const auto corte = _s.cortes ? apertura::corteAbiertoDe(_s.cortes->cortesActivos(), d.idUsuario) : std::nullopt;
    if (corte) {
        _abiertaTitulo->setText(QStringLiteral("La caja de ") + d.nombre + QStringLiteral(" ya está abierta"));
        _abiertaTexto->setText(QStringLiteral("Esta caja tiene un turno activo con fondo inicial de ") +
                               core::formatPlainMoney(corte->fondoInicial) +
                               QStringLiteral(". Como administrador puedes ingresar a operar sin modificar nada."));
    }
    _cuerpo->setCurrentIndex(corte ? 1 : 0);

    // These three cases must stay in the same order as in regresar, or the button would announce
    // one action and do another. An operator with two roles gets the role chooser; one with a
    // single role, or no operator at all, goes back to the PIN.
    if (puedeCerrarse()) {
        _regresar->setText(QStringLiteral("Regresar"));
        _regresar->setToolTip(QStringLiteral("Regresar a la pantalla anterior"));
        _regresar->setIcon(core::MaterialIcon("arrow_back").icon(18, core::brand::text));
    } else if (q.operador && q.operador->rolesAsignados().size() > 1) {
        _regresar->setText(QStringLiteral("Cambiar rol"));
        _regresar->setToolTip(QStringLiteral("Cambiar a otro rol"));
        _regresar->setIcon(core::MaterialIcon("swap_horiz").icon(18, core::brand::text));
    } else {
        _regresar->setText(QStringLiteral("Regresar al PIN"));
        _regresar->setToolTip(QStringLiteral("Regresar a ingresar PIN"));
        _regresar->setIcon(core::MaterialIcon("lock").icon(18, core::brand::text));
    }
}

// The amount is kept as text, because a partly typed value such as "12." would lose its point as a
// number.
void AperturaCajaScreen::tap(const QString& tecla) {
    _monto = apertura::aplicarTecla(_monto, tecla);
    reconstruir();
}

// Replaces the typed text instead of adding to it: "35" followed by the 200 preset leaves "200".
void AperturaCajaScreen::setPreset(double monto) {
    Haptics::selection();
    _monto = apertura::textoPreset(monto);
    reconstruir();
}

// Reached from the keypad button and from Enter. It makes its own checks, so neither caller has to
// be trusted to have made them.
void AperturaCajaScreen::abrirCaja() {
    const double fondo = montoValor();
    // Written as a negated comparison so that NaN is refused as well as negative amounts. Zero
    // passes, so an empty amount opens the register with no float. _enVuelo stops a second press
    // from starting another opening before the first has answered.
    if (!(fondo >= 0) || _enVuelo || ocupado() || !_s.cortes) {
        return;
    }
    Haptics::heavy();
    std::optional<QString> idNegocio = _s.idNegocioActivo ? _s.idNegocioActivo() : std::nullopt;
    const auto perfil = _s.perfil ? _s.perfil() : std::nullopt;
    // The active business wins; the profile's is used only when that one is missing or empty. The
    // test below still catches a profile whose id is an empty string.
    if ((!idNegocio || idNegocio->isEmpty()) && perfil && perfil->idNegocio) {
        idNegocio = perfil->idNegocio;
    }
    // Copied into the callback, so the message and the focused user match the register that was
    // requested even if another recipient is chosen meanwhile.
    const DestinatarioCaja d = destinatario();
    if (!idNegocio || idNegocio->isEmpty() || d.idUsuario.isEmpty()) {
        SnackBar::show(this, kSinPerfil, SnackBar::Kind::error, 4000);
        return;
    }
    // Set before the call starts and cleared first thing in the callback, on success and on
    // failure, so that a failed opening can be tried again.
    _enVuelo = true;
    auto* cortes = _s.cortes.get();
    QPointer<AperturaCajaScreen> self(this);
    // The outcome runs only while the cash provider lives, and holds it by no reference of its own: one held there
    // would keep the provider alive past a program that closes before the opening ends.
    luegoEn(cortes, cortes->abrir(*idNegocio, d.idUsuario, d.esSuperAdmin, fondo),
            [self, cortes, d](const std::optional<domain::CorteCaja>& corte) {
                // With the screen gone the answer is not applied here: no message, no focused user
                // and no operative cut.
                if (!self) {
                    return;
                }
                self->_enVuelo = false;
                if (!corte) {
                    SnackBar::show(self,
                                   QStringLiteral("Error al abrir caja: ") + cortes->errorMessage().value_or(QString()),
                                   SnackBar::Kind::error);
                    // The amount and the recipient are kept after a failure, ready for another
                    // attempt.
                    self->reconstruir();
                    return;
                }
                cortes->setFocusedUsuarioId(d.idUsuario);
                cortes->setCorteOperativo(*corte);
                SnackBar::show(self,
                               QStringLiteral("Caja abierta correctamente para ") + d.nombre + QStringLiteral("."),
                               SnackBar::Kind::success);
                self->cerrarCon(true);
            });
}

void AperturaCajaScreen::abrirSelector() {
    const apertura::QuienOpera q = quien();
    // The same role test that decides whether the selector reacts, made again at the click because
    // the operator may have changed since the last rebuild.
    if (!q.eligeDestinatario() || !_s.cortes) {
        return;
    }
    Haptics::selection();
    const auto cortes = _s.cortes->cortesActivos(); // as it is now; later changes show next time
    // The sheet answers with a position in this list. The callback therefore captures this very
    // copy, since a list read again later could have another order.
    const auto opciones =
        apertura::opcionesDestinatario(q, _s.empleados ? _s.empleados() : std::vector<domain::Empleado>{});
    BottomSheet::Options opciones_;
    opciones_.maxWidth = 520;
    opciones_.maxHeightFactor = 1.0;
    QPointer<AperturaCajaScreen> self(this);
    BottomSheet::show(this, new SelectorDestinatarioSheet(opciones, destinatario(), cortes), opciones_,
                      [self, opciones, cortes](const QVariant& resultado) {
                          // An invalid result means that the sheet was left without a choice, and
                          // the recipient stays as it was.
                          if (!self || !resultado.isValid()) {
                              return;
                          }
                          const int i = resultado.toInt();
                          // With three options, 0 to 2 are accepted; -1 and 3 are ignored.
                          if (i < 0 || i >= static_cast<int>(opciones.size())) {
                              return;
                          }
                          const DestinatarioCaja& elegido = opciones[static_cast<size_t>(i)];
                          // Matches the user and the test flag, so a test entry does not join an
                          // ordinary register of the same person.
                          const auto corte = apertura::corteAbiertoDeEntrada(cortes, elegido);
                          if (!corte) {
                              self->_destinatario = elegido; // the typed amount stays
                              self->reconstruir();
                              return;
                          }
                          // Joining opens nothing. It points the provider at the existing cut and
                          // its user, then closes as after an opening.
                          self->_s.cortes->setCorteOperativo(*corte);
                          self->_s.cortes->setFocusedUsuarioId(corte->idUsuario);
                          SnackBar::show(self, QStringLiteral("Operando en la caja abierta de ") + elegido.nombre,
                                         SnackBar::Kind::success);
                          self->cerrarCon(true);
                      });
}

void AperturaCajaScreen::ingresarConCorte() {
    if (!_s.cortes) {
        return;
    }
    // Looked up again at the press, because the cut may have changed or closed since the panel was
    // drawn. If none is open any more, nothing happens.
    const auto corte = apertura::corteAbiertoDe(_s.cortes->cortesActivos(), destinatario().idUsuario);
    if (!corte) {
        return;
    }
    _s.cortes->setCorteOperativo(*corte);
    _s.cortes->setFocusedUsuarioId(corte->idUsuario);
    cerrarCon(true);
}

// Picks its action by the same three cases that label the button in reconstruir. Escape arrives
// here too.
void AperturaCajaScreen::regresar() {
    if (puedeCerrarse()) {
        cerrarCon({});
        return;
    }
    const auto q = quien();
    if (q.operador && q.operador->rolesAsignados().size() > 1) {
        if (_s.cambiarRol) {
            _s.cambiarRol();
        }
    } else if (_s.regresarAlPin) {
        _s.regresarAlPin();
    }
}

void AperturaCajaScreen::keyPressEvent(QKeyEvent* event) {
    // Handled before the amount keys and also while the already-open panel shows. Key-repeat is
    // left out so that holding Escape does not go back several times.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        event->accept();
        regresar();
        return;
    }
    const auto tecla = apertura::teclaFisica(event->key(), event->isAutoRepeat());
    // teclaFisica gives nothing for a repeat, so it is asked again as if for a first press to
    // learn whether the key belongs to this screen. A held "5" is swallowed here, while a held key
    // that the rules do not use goes on to QWidget.
    const bool repetida =
        event->isAutoRepeat() && apertura::teclaFisica(event->key(), false).accion != apertura::AccionTecla::ninguna;
    if (repetida) {
        event->accept(); // a held key is ours, but adds once
        return;
    }
    switch (tecla.accion) {
    case apertura::AccionTecla::ninguna:
        QWidget::keyPressEvent(event);
        return;
    case apertura::AccionTecla::tecla:
        // Under the panel a digit is still accepted but leaves the hidden amount untouched.
        if (!muestraCajaAbierta()) {
            tap(tecla.texto);
        }
        break;
    case apertura::AccionTecla::abrir:
        // Enter is consumed even when it may not open, so it does not travel on to a parent
        // widget.
        if (!muestraCajaAbierta() && puedeAbrir() && !ocupado()) {
            abrirCaja();
        }
        break;
    }
    event->accept();
}

void AperturaCajaScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    aplicarAncho();
}

// Runs on every resize and once from the constructor. At 750 or more the card may reach 780 with
// display and keypad side by side; below that it stops at 440 and both they and the chips are
// stacked.
void AperturaCajaScreen::aplicarAncho() {
    const bool ancho = width() >= kAnchoDosColumnas;
    _card->setMaximumWidth(ancho ? 780 : 440);
    _teclado->setDirection(ancho ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _chips->setDirection(ancho ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

} // namespace korvel::ui
