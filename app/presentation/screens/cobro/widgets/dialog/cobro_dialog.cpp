/*
 * Lays the counter's checkout over its parent window as a dim backdrop with one centred card.
 * Physical keys, suggested bills and the amount editor write the received text into _estado, and
 * refrescar reads the price figures back from there to redraw the widgets. construir creates the
 * widgets that refrescar and colocar dereference, so it has to run before abrirCobro. _cerrando
 * marks a close already under way: it lets that close pass the guards that hold the dialog open
 * while procesando is true, and it stops late keys and editor results from changing the amount.
 */
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/screens/cobro/widgets/cobro_efectivo.h"
#include "app/presentation/screens/cobro/widgets/cobro_metodos.h"
#include "app/presentation/screens/cobro/widgets/cobro_paneles.h"
#include "app/presentation/screens/cobro/widgets/cobro_totales.h"
#include "app/presentation/screens/cobro/widgets/dialog/editar_monto_dialog.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/cobro_estilo.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QTimerEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace korvel::ui {

using domain::MetodoPago;

namespace {

constexpr int kAnchoMaximo = 540;
// Length cap for the received text, decimal point included, so "1234.56" just fits. It is applied
// in teclear; the bills and the amount editor set the text without passing through it.
constexpr int kMaxCaracteres = 7;
const QString kLogTag = QStringLiteral("CobroDialog");

// The scrolling body: tells the dialog once its layout has settled after a change of size, so the card is
// fitted to the content only then (and reads the size the layout has just computed).
class CuerpoCobro : public QWidget {
public:
    // May stay empty, in which case layout requests get the normal widget handling and nothing
    // else.
    std::function<void()> alReacomodar;

protected:
    bool event(QEvent* e) override {
        const bool r = QWidget::event(e);
        if (e->type() == QEvent::LayoutRequest && alReacomodar) {
            alReacomodar();
        }
        return r;
    }
};

} // namespace

// The order of the branches decides the label. A partial payment wins over the method, so a card
// payment that covers part of the total reads as an "abono" with the received amount. The
// food-only branch has to precede the plain transfer and card ones, which would otherwise catch
// those methods first; it shows totalBase instead of the received amount.
cobro::BotonConfirmar botonConfirmarDialogo(bool ocupado, bool puedeConfirmar, bool esParcial, MetodoPago metodo,
                                            double recibido, double totalBase, bool soloComida) {
    cobro::BotonConfirmar b;
    b.habilitado = puedeConfirmar && !ocupado;
    if (ocupado) {
        b.etiqueta.clear();
    } else if (esParcial) {
        b.etiqueta = QStringLiteral("Registrar abono de ") + core::formatPlainMoney(recibido);
    } else if (metodo == MetodoPago::efectivo) {
        b.etiqueta = QStringLiteral("Confirmar Pago en Efectivo");
    } else if ((metodo == MetodoPago::transferencia || metodo == MetodoPago::tarjeta) && soloComida) {
        b.etiqueta = QStringLiteral("Confirmar Pago de Comida (%1)").arg(core::formatPlainMoney(totalBase));
    } else if (metodo == MetodoPago::transferencia) {
        b.etiqueta = QStringLiteral("Confirmar Pago por Transferencia");
    } else if (metodo == MetodoPago::tarjeta) {
        b.etiqueta = QStringLiteral("Confirmar Pago con Tarjeta");
    } else {
        b.etiqueta = QStringLiteral("Confirmar Venta a Crédito");
    }
    // Being disabled outranks being partial, so an abono that cannot be confirmed yet is neutral,
    // not amber. Busy also ends up neutral here; refrescar picks the blue background for that
    // state itself.
    b.tono = !b.habilitado ? cobro::Tono::neutro : esParcial ? cobro::Tono::ambar : cobro::Tono::azul;
    return b;
}

// --- spinner

SpinnerCobro::SpinnerCobro(QWidget* parent) : QWidget(parent) {
    setFixedSize(24, 24);
    // The spinner sits on top of the confirm button, so mouse events have to fall through to the
    // button below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A timer id of 0 means stopped. Qt does not hand out 0 for a started timer, so the id doubles as
// the running flag.
bool SpinnerCobro::girando() const {
    return _timer != 0;
}

void SpinnerCobro::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Starts a timer only if none is running; a second one would overwrite the id and leave the
    // first impossible to stop.
    if (_timer == 0) {
        _timer = startTimer(50);
    }
}

void SpinnerCobro::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Stopping here keeps a hidden spinner from waking the event loop 20 times a second. _angulo
    // is kept, so the arc resumes where it stopped.
    if (_timer != 0) {
        killTimer(_timer);
        _timer = 0;
    }
}

void SpinnerCobro::timerEvent(QTimerEvent*) {
    // Twelve steps of 30 degrees at 50 ms make one turn in about 600 ms. The modulo wraps 330 + 30
    // back to 0, so the angle stays within 0 to 330.
    _angulo = (_angulo + 30) % 360;
    update();
}

void SpinnerCobro::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(theme::color(theme::Rol::superficie), 3);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // drawArc counts in sixteenths of a degree, hence the factor 16, and positive angles run
    // counter-clockwise, so the negated start turns the arc clockwise. The 3 px inset leaves room
    // for the 3 px pen, which would otherwise be cut at the widget's edge.
    p.drawArc(rect().adjusted(3, 3, -3, -3), -_angulo * 16, 270 * 16);
}

// --- dialog

QFuture<void> CobroDialog::show(QWidget* parent, const EntradaCheckout& entrada, const ContextoCobro& contexto) {
    // QPromise can be moved but not copied, so a shared pointer lets the slot below keep it alive
    // after this function returns. If the dialog is destroyed without emitting finished, the
    // connection drops that last reference and QPromise's destructor cancels the future instead of
    // leaving it pending.
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    QWidget* ventana = parent ? parent->window() : nullptr;
    auto* dialogo = new CobroDialog(ventana, entrada, contexto);
    connect(dialogo, &QDialog::finished, dialogo, [promesa](int) { promesa->finish(); });
    dialogo->open();
    return promesa->future();
}

CobroDialog* CobroDialog::abierto(QWidget* widget) {
    QWidget* ventana = widget ? widget->window() : nullptr;
    if (!ventana) {
        return nullptr;
    }
    // The widget may itself live inside the checkout, in which case its window is the dialog and a
    // search among the children would miss it.
    if (auto* propio = qobject_cast<CobroDialog*>(ventana)) {
        return propio;
    }
    for (auto* d : ventana->findChildren<CobroDialog*>()) {
        // A closed dialog remains a child until its deferred deletion runs, so hidden ones are
        // skipped.
        if (d->isVisible()) {
            return d;
        }
    }
    return nullptr;
}

// QDialog is the first base, so it is fully constructed by the time the controller base receives
// `this`.
CobroDialog::CobroDialog(QWidget* ventana, EntradaCheckout entrada, const ContextoCobro& contexto)
    : QDialog(ventana), CobroControlador(this, std::move(entrada), CobroState::Cara::dialogo, contexto, kLogTag) {
    setObjectName(QStringLiteral("CobroDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Needed for the half-transparent fill in paintEvent to let the window underneath show
    // through.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setFocusPolicy(Qt::StrongFocus);
    if (ventana) {
        // The dialog is a top-level window, so the parent's origin is converted to screen
        // coordinates to cover it exactly.
        setGeometry(QRect(ventana->mapToGlobal(QPoint(0, 0)), ventana->size()));
    } else {
        resize(1024, 768);
    }
    construir();
    connect(_estado, &CobroState::cerrarSolicitado, this, [this] {
        // Set before done so that the closing guards and the key handler already see a close in
        // progress, even if procesando is still true.
        _cerrando = true;
        done(QDialog::Accepted);
    });
    connect(this, &QDialog::finished, _estado, &CobroState::marcarCerrada);
    abrirCobro();
}

CobroDialog::~CobroDialog() = default;

// Builds the card in three parts: a fixed title row, a scrolling body that takes the spare height,
// and a fixed footer with the confirm button. The order in which sections are added to the column
// is their order on screen.
void CobroDialog::construir() {
    _tarjeta = new QFrame(this);
    _tarjeta->setObjectName(QStringLiteral("CobroDialogTarjeta"));
    cobro::fijarEstilo(_tarjeta, theme::hoja("#CobroDialogTarjeta { background: @superficie; border-radius: 20px; }"));
    auto* exterior = new QVBoxLayout(_tarjeta);
    exterior->setContentsMargins(0, 0, 0, 0);
    exterior->setSpacing(0);

    // Title row.
    auto* cabecera = new QWidget(_tarjeta);
    _cabecera = cabecera;
    auto* filaTitulo = new QHBoxLayout(cabecera);
    filaTitulo->setContentsMargins(20, 16, 12, 8);
    auto* icono = new QLabel(cabecera);
    icono->setPixmap(core::MaterialIcon("point_of_sale").pixmap(26, core::brand::primary));
    filaTitulo->addWidget(icono);
    _titulo = cobro::etiqueta(QString(), 18, true, core::brand::text, cabecera);
    _titulo->setObjectName(QStringLiteral("CobroDialogTitulo"));
    _titulo->setWordWrap(true);
    filaTitulo->addWidget(_titulo, 1);
    _cerrar = new QToolButton(cabecera);
    _cerrar->setObjectName(QStringLiteral("CobroDialogCerrar"));
    _cerrar->setIcon(core::MaterialIcon("close").icon(22, core::brand::textSecondary));
    _cerrar->setIconSize(QSize(22, 22));
    _cerrar->setFixedSize(44, 44);
    _cerrar->setCursor(Qt::PointingHandCursor);
    _cerrar->setToolTip(QStringLiteral("Cerrar"));
    cobro::fijarEstilo(_cerrar, QStringLiteral("QToolButton { border: none; border-radius: 22px; background: %1; }"
                                               "QToolButton:disabled { background: transparent; }")
                                    .arg(cobro::css(core::brand::neutralFill)));
    connect(_cerrar, &QToolButton::clicked, this, &CobroDialog::reject);
    filaTitulo->addWidget(_cerrar);
    exterior->addWidget(cabecera);

    _scroll = new QScrollArea(_tarjeta);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cobro::fijarEstilo(_scroll, QStringLiteral("QScrollArea { background: transparent; }"));
    auto* cuerpo = new CuerpoCobro;
    cuerpo->alReacomodar = [this] {
        // Layout requests that arrive before the dialog is shown are ignored; showEvent places the
        // card then.
        if (isVisible()) {
            colocar();
        }
    };
    cuerpo->setObjectName(QStringLiteral("CobroDialogCuerpo"));
    cobro::fijarEstilo(cuerpo, theme::hoja("#CobroDialogCuerpo { background: @superficie; }"));
    auto* columna = new QVBoxLayout(cuerpo);
    columna->setContentsMargins(20, 4, 20, 12);
    columna->setSpacing(12);

    anadirSecciones(columna, cuerpo, {Seccion::metodos, Seccion::selectorEnvio});
    _totales = new CobroResumenTotales(cuerpo);
    connect(_totales, &CobroResumenTotales::editarMonto, this, &CobroDialog::abrirEditor);
    columna->addWidget(_totales);
    anadirSecciones(columna, cuerpo, {Seccion::cupon, Seccion::aviso, Seccion::credito});

    _billetes = new CobroEfectivoTeclado(cuerpo);
    connect(_billetes, &CobroEfectivoTeclado::denominacionElegida, this, [this](double monto) {
        Haptics::light();
        // A bill replaces the received text as a whole; it does not add to what was typed before.
        _estado->setRecibidoTexto(cobro::textoDenominacion(monto));
    });
    columna->addWidget(_billetes);

    _split = new CobroSplitManagerWidget(cuerpo);
    columna->addWidget(_split);

    anadirSecciones(columna, cuerpo, {Seccion::puntos, Seccion::switches});
    columna->addStretch(1);

    // The scroll area takes ownership of the body here, which is why the body was created without
    // a parent.
    _scroll->setWidget(cuerpo);
    exterior->addWidget(_scroll, 1);

    auto* pie = new QWidget(_tarjeta);
    _pie = pie;
    auto* filaPie = new QHBoxLayout(pie);
    filaPie->setContentsMargins(20, 8, 20, 20);
    _confirmar = new QPushButton(pie);
    _confirmar->setObjectName(QStringLiteral("CobroDialogConfirmar"));
    _confirmar->setMinimumHeight(58);
    _confirmar->setCursor(Qt::PointingHandCursor);
    connect(_confirmar, &QPushButton::clicked, this, [this] {
        // Checks the state directly, so a click that arrives before refrescar has disabled the
        // button does not start a second confirmation.
        if (!_estado->ocupado()) {
            confirmarCobro();
        }
    });
    // A layout inside the button keeps the spinner centred at whatever width the button gets. The
    // label is empty while busy, so the two do not overlap.
    auto* capa = new QHBoxLayout(_confirmar);
    capa->setContentsMargins(0, 0, 0, 0);
    _spinner = new SpinnerCobro(_confirmar);
    capa->addWidget(_spinner, 0, Qt::AlignCenter);
    _spinner->hide();
    filaPie->addWidget(_confirmar);
    exterior->addWidget(pie);

    // Keys belong to the dialog: no button takes the keyboard focus (Enter must confirm, not press it).
    for (auto* boton : findChildren<QAbstractButton*>()) {
        boton->setFocusPolicy(Qt::NoFocus);
    }
}

// Takes one pricing snapshot and feeds the totals, sections, split and confirm button from it, so
// the figures on screen agree with each other. Closing depends on procesando, while the confirm
// button and its spinner depend on ocupado.
void CobroDialog::refrescar() {
    // The body is rebuilt in place; skip the work while nothing is shown.
    const CobroFlowPricing p = _estado->pricing();
    const MetodoPago metodo = _estado->metodo();
    const double totalBase = p.totalBase();
    const double recVal = p.recVal();
    const double cambio = p.cambio();
    const bool parcial = p.esAbonoParcial();
    const bool ocupado = _estado->ocupado();

    if (const QString titulo = _estado->titulo(); titulo != _titulo->text()) {
        _titulo->setText(titulo);
        // The header may take another line: fit the card again.
        if (isVisible()) {
            // Queued so that the title's new size hint is in place before the card is measured.
            QMetaObject::invokeMethod(this, &CobroDialog::colocar, Qt::QueuedConnection);
        }
    }
    _cerrar->setEnabled(!_estado->procesando());
    _totales->actualizar(datosTotales(p), _estado->recibidoTexto(), recVal, cambio, parcial, p.esDomicilio());
    refrescarSecciones(p);
    _billetes->setVisible(metodo == MetodoPago::efectivo);
    if (metodo == MetodoPago::efectivo) {
        _billetes->actualizar(totalBase);
        // The pass at the end of construir reached just the buttons that existed then, so the bill
        // buttons are taken out of the focus chain again after each update.
        for (auto* b : _billetes->botones()) {
            b->setFocusPolicy(Qt::NoFocus);
        }
    }
    const bool electronico = metodo == MetodoPago::tarjeta || metodo == MetodoPago::transferencia;
    _split->setVisible(electronico);
    if (electronico) {
        _split->actualizar(metodo, recVal, totalBase, parcial, p.esDomicilio());
    }

    const auto b = botonConfirmarDialogo(ocupado, p.puedeConfirmar(), parcial, metodo, recVal, totalBase,
                                         _estado->cobroSoloComida());
    _confirmar->setText(b.etiqueta);
    _confirmar->setEnabled(b.habilitado);
    _spinner->setVisible(ocupado);
    // The icon is drawn again only when its look changes.
    const int tipoIcono = ocupado ? 0 : parcial ? 1 : metodo == MetodoPago::credito ? 2 : 3;
    // Packs the icon type and the enabled flag into one number: an enabled partial payment gives 1
    // * 2 + 1 = 3, a disabled one gives 2. _claveIcono starts at -1, which no combination yields,
    // so the first refresh sets the icon.
    const int claveIcono = tipoIcono * 2 + (b.habilitado ? 1 : 0);
    if (claveIcono != _claveIcono) {
        _claveIcono = claveIcono;
        const core::MaterialIcon icono = tipoIcono == 1   ? core::MaterialIcon("savings")
                                         : tipoIcono == 2 ? core::MaterialIcon("account_balance_wallet")
                                                          : core::MaterialIcon("check_circle");
        _confirmar->setIcon(ocupado ? QIcon()
                                    : icono.icon(22, b.habilitado ? theme::color(theme::Rol::textoInverso)
                                                                  : core::brand::textSecondary));
        _confirmar->setIconSize(QSize(22, 22));
    }
    // A busy button is disabled, so its background comes from the :disabled rule. That rule gets
    // the blue while busy, to keep the spinner on a coloured button, and the neutral fill
    // otherwise.
    cobro::fijarEstilo(
        _confirmar,
        theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; border-radius: 16px; "
                    "font-size: 17px; font-weight: bold; padding: 0 16px; }"
                    "QPushButton:disabled { background: %2; color: %3; }")
            .arg(cobro::css(cobro::colorTono(b.tono)),
                 cobro::css(ocupado ? cobro::colorTono(cobro::Tono::azul) : core::brand::neutralFill),
                 cobro::css(core::brand::textSecondary)));
}

// Centres the card inside a 24 px margin. In a 1024x768 dialog the area is 976x720, so the card is
// 540 wide; a content height of 600 is used as it is, while 900 is cut to 720 and the body
// scrolls. Size hints are used because the current heights already depend on the card's last size.
void CobroDialog::colocar() {
    const QRect area = rect().adjusted(24, 24, -24, -24);
    const int ancho = std::min(kAnchoMaximo, area.width());
    // As tall as the content, at most the window less its margins (the body scrolls beyond that).
    const int contenido =
        _cabecera->sizeHint().height() + _scroll->widget()->sizeHint().height() + _pie->sizeHint().height() + 4;
    const int alto = std::min(area.height(), contenido);
    _tarjeta->setGeometry(QRect(area.center().x() - ancho / 2, area.center().y() - alto / 2, ancho, alto));
}

void CobroDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), theme::color(theme::Rol::tinta, 110));
}

void CobroDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    colocar();
}

void CobroDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    colocar();
    // After the first frame the keys come here.
    QPointer<CobroDialog> self = this;
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) {
                self->setFocus(Qt::OtherFocusReason);
            }
        },
        Qt::QueuedConnection);
}

// The close button, Escape and QDialog's own close handling end up here. The call is dropped while
// procesando is true, unless _cerrando says that the close was already decided. The flag is set
// before the base call, so an editor result arriving later is discarded.
void CobroDialog::reject() {
    if (_estado->procesando() && !_cerrando) {
        return;
    }
    _cerrando = true;
    QDialog::reject();
}

void CobroDialog::closeEvent(QCloseEvent* event) {
    if (_estado->procesando() && !_cerrando) {
        // Ignoring the event keeps the window open, which covers close requests from the window
        // system as well.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Looks through children at any depth, since sheets such as the amount editor open from this
// dialog. Hidden ones do not count, because a closed dialog or sheet may linger until it is
// deleted.
bool CobroDialog::hayDialogoEncima() const {
    for (auto* d : findChildren<QDialog*>()) {
        if (d->isVisible()) {
            return true;
        }
    }
    for (auto* hoja : findChildren<BottomSheet*>()) {
        if (hoja->isVisible()) {
            return true;
        }
    }
    return false;
}

// Appends to the received text without checking what kind of character it gets, so callers pass a
// digit or a point. A second point is dropped: "12.5" stays as it is. At seven characters or more
// the key is ignored until Backspace shortens the text.
void CobroDialog::teclear(QChar c) {
    QString texto = _estado->recibidoTexto();
    if (c == QLatin1Char('.') && texto.contains(QLatin1Char('.'))) {
        return;
    }
    if (texto.size() >= kMaxCaracteres) {
        return;
    }
    texto.append(c);
    _estado->setRecibidoTexto(texto);
}

void CobroDialog::keyPressEvent(QKeyEvent* event) {
    // With something open on top, keys must not alter the amount behind it; ignoring the event
    // leaves it to others.
    if (_cerrando || !isVisible() || hayDialogoEncima()) {
        event->ignore();
        return;
    }
    // A held key counts once. The repeats are accepted, not ignored, so they do not travel on to
    // another handler.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        event->accept();
        return;
    case Qt::Key_Backspace: {
        QString texto = _estado->recibidoTexto();
        if (!texto.isEmpty()) {
            texto.chop(1);
            _estado->setRecibidoTexto(texto);
        }
        event->accept();
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Unlike the button, the key does not look at the sales state holder's charging status.
        if (_estado->pricing().puedeConfirmar()) {
            confirmarCobro();
        }
        event->accept();
        return;
    case Qt::Key_Period:
        teclear(QLatin1Char('.'));
        event->accept();
        return;
    default:
        break;
    }
    const QString t = event->text();
    // isDigit is also true for digits of other scripts, so the code point limit keeps the input to
    // 0 through 9.
    if (t.size() == 1 && t.at(0).isDigit() && t.at(0).unicode() < 128) {
        teclear(t.at(0));
        event->accept();
        return;
    }
    // Catches a point produced by a key whose code is not Key_Period, by looking at the text it
    // typed.
    if (t == QStringLiteral(".")) {
        teclear(QLatin1Char('.'));
        event->accept();
        return;
    }
    event->ignore();
}

// Does nothing for credit, or when a dialog or sheet is already open, so a second tap cannot stack
// another editor.
void CobroDialog::abrirEditor() {
    if (_estado->metodo() == MetodoPago::credito || hayDialogoEncima()) {
        return;
    }
    Haptics::selection();
    QPointer<CobroDialog> self = this;
    auto futuro =
        EditarMontoDialog::mostrar(this, cobro::tituloEditorMonto(_estado->metodo()), _estado->recibidoTexto());
    // The continuation runs in the application object's context, which can outlive this dialog;
    // hence the guarded pointer and the check before touching it.
    futuro.then(QCoreApplication::instance(), [self](const std::optional<QString>& texto) {
        if (!self || self->_cerrando) {
            return;
        }
        // No value means the editor was cancelled and the amount stays. An empty string is a value
        // and clears it. The keyboard focus goes back to the dialog in both cases.
        if (texto) {
            self->_estado->setRecibidoTexto(*texto);
        }
        devolverFocoTrasCerrar(self);
    });
}

} // namespace korvel::ui
