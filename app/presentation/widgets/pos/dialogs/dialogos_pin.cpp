/*
 * Asks for an employee's six-digit PIN in two modal cards and hands back its owner. In both,
 * mostrar opens the dialog and returns a future, validar checks the PIN in the background and
 * gives the answer to resolverAprobador, and cerrar finishes the sheet with a result, or with an
 * invalid QVariant for a cancel, which the future turns into an empty optional. _verificando keeps
 * a second check from starting while one runs. The admin dialog also takes a reason and can send
 * an alert; the cashier one submits at the sixth digit and refuses its own cancel controls during
 * a check.
 */
#include "app/presentation/widgets/pos/dialogs/dialogos_pin.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/pos/cobro_estilo.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace korvel::ui {

using namespace cobro;

namespace {

const QString kPinCorto = QStringLiteral("Ingresa tu PIN de 6 dígitos.");
const QString kFueraDeTurno = QStringLiteral("Tu acceso está bloqueado o fuera de horario de turno.");

// The stored exception is rethrown because its type can only be tested by catching it. The pointer
// must hold an exception: rethrowing a null one is undefined.
bool esFueraDeTurno(const std::exception_ptr& fallo) {
    try {
        std::rethrow_exception(fallo);
    } catch (const domain::EmpleadoFueraDeTurnoException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The validator accepts zero to six digits, not exactly six, since a stricter pattern would leave
// a half-typed PIN unacceptable and QLineEdit would then hold back returnPressed. Checking for the
// full six is left to each validar, which can show a message.
QLineEdit* campoPinNuevo(QWidget* parent, int puntos) {
    auto* pin = new QLineEdit(parent);
    pin->setObjectName(QStringLiteral("campoPin"));
    pin->setEchoMode(QLineEdit::Password);
    pin->setMaxLength(6);
    pin->setPlaceholderText(QStringLiteral("••••••"));
    pin->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    pin->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d{0,6}$")), pin));
    pin->setMinimumHeight(48);
    pin->setAlignment(Qt::AlignCenter);
    pin->setStyleSheet(QStringLiteral("QLineEdit { font-size: %1px; letter-spacing: 4px; }").arg(puntos));
    return pin;
}

// The first business id that is known and not empty.
std::optional<QString> primerNegocio(const std::function<std::optional<QString>()>& primero,
                                     const std::function<std::optional<QString>()>& segundo) {
    // A source that is unset, gives no value or gives an empty id is passed over. If primero
    // returns an empty id and segundo returns "n7", the result is "n7"; the order of the arguments
    // is the order of preference.
    for (const auto* fuente : {&primero, &segundo}) {
        if (*fuente) {
            if (auto id = (*fuente)(); id && !id->isEmpty()) {
                return id;
            }
        }
    }
    return std::nullopt;
}

// A zero timer fires once control is back in the event loop, after the caller has finished opening
// the card. The timer is tied to campo, so nothing runs if the field is destroyed first.
void enfocarTrasPrimerCuadro(QLineEdit* campo) {
    QTimer::singleShot(0, campo, [c = QPointer<QLineEdit>(campo)] {
        if (c) {
            c->setFocus(Qt::OtherFocusReason);
        }
    });
}

// The theme's @ names are resolved by hoja first and the numbered places are filled afterwards, so
// %1 to %3 must survive that call. The disabled colours are the same whatever the button's own
// colour.
QString estiloBotonPrimario(const QColor& color) {
    return theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; border-radius: 12px; "
                       "font-size: 15px; font-weight: bold; padding: 0 18px; }"
                       "QPushButton:disabled { background: %2; color: %3; }")
        .arg(css(color), css(core::brand::neutralFill), css(core::brand::textSecondary));
}

} // namespace

// A failure for being off shift replaces the caller's text with the fixed message; other failures
// keep the text as given.
QString mensajeFallo(const std::exception_ptr& fallo, const QString& texto) {
    return esFueraDeTurno(fallo) ? kFueraDeTurno : texto;
}

// Lays the card out inside a scroll area, so a long list of products to remove stays reachable on
// a low window. Building it starts no check: the functions in fuentes are called from validar,
// which copes with each being unset.
DialogoAutorizacionAdmin::DialogoAutorizacionAdmin(FuentesAutorizacion fuentes, SolicitudAutorizacion solicitud,
                                                   QWidget* parent)
    : QWidget(parent), _fuentes(std::move(fuentes)), _solicitud(std::move(solicitud)) {
    setObjectName(QStringLiteral("DialogoAutorizacionAdmin"));
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }") +
                          core::AppTheme::scrollBarStyleSheet(false));
    auto* cuerpo = new QWidget;
    // Kept for sizeHint, which measures this content; the scroll area around it would report a
    // size of its own that does not follow the text.
    _cuerpo = cuerpo;
    cuerpo->setObjectName(QStringLiteral("cuerpoAutorizacion"));
    cuerpo->setStyleSheet(theme::hoja("#cuerpoAutorizacion { background: @superficie; }"));
    scroll->setWidget(cuerpo);
    exterior->addWidget(scroll);
    auto* columna = new QVBoxLayout(cuerpo);
    columna->setContentsMargins(22, 20, 22, 20);
    columna->setSpacing(14);

    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel(cuerpo);
    icono->setFixedSize(44, 44);
    icono->setAlignment(Qt::AlignCenter);
    icono->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 22px;").arg(css(suave(core::brand::warning, 50))));
    icono->setPixmap(core::MaterialIcon("admin_panel_settings").pixmap(26, core::brand::warning.darker(120)));
    cabecera->addWidget(icono);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    titulos->addWidget(
        etiqueta(QStringLiteral("AUTORIZACIÓN REQUERIDA"), 11, true, core::brand::warning.darker(130), cuerpo));
    titulos->addWidget(etiqueta(_solicitud.titulo, 16, true, core::brand::text, cuerpo));
    cabecera->addLayout(titulos, 1);
    _cerrar = new QToolButton(cuerpo);
    _cerrar->setObjectName(QStringLiteral("cerrarAutorizacion"));
    _cerrar->setIcon(core::MaterialIcon("close").icon(22, core::brand::textSecondary));
    _cerrar->setFixedSize(44, 44);
    _cerrar->setAutoRaise(true);
    _cerrar->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    cabecera->addWidget(_cerrar, 0, Qt::AlignTop);
    columna->addLayout(cabecera);

    auto* resumen = new QFrame(cuerpo);
    resumen->setObjectName(QStringLiteral("resumenAutorizacion"));
    resumen->setStyleSheet(
        QStringLiteral("#resumenAutorizacion { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(css(core::brand::neutralFill), css(core::brand::neutralBorder)));
    auto* resumenCol = new QVBoxLayout(resumen);
    resumenCol->setContentsMargins(14, 10, 14, 10);
    auto* resumenFila = new QHBoxLayout;
    // A request without a folio is presented as a cash withdrawal; the same missing folio is
    // passed on unchanged in the alert.
    resumenFila->addWidget(etiqueta(_solicitud.folio ? QStringLiteral("Folio #") + *_solicitud.folio
                                                     : QStringLiteral("Salida de Efectivo"),
                                    14, true, core::brand::text, resumen),
                           1);
    auto* monto = etiqueta(core::formatPlainMoney(_solicitud.monto), 18, true, core::brand::danger, resumen);
    // Wrapping is turned off so the amount stays whole on one line and the text beside it, which
    // has the stretch, gives up the width instead.
    monto->setWordWrap(false);
    resumenFila->addWidget(monto);
    resumenCol->addLayout(resumenFila);
    if (!_solicitud.itemsEliminados.isEmpty()) {
        resumenCol->addWidget(
            etiqueta(QStringLiteral("Productos que se eliminarán:"), 12, true, core::brand::textSecondary, resumen));
        for (const QString& item : _solicitud.itemsEliminados) {
            resumenCol->addWidget(etiqueta(QStringLiteral("• ") + item, 13, false, core::brand::text, resumen));
        }
    }
    columna->addWidget(resumen);

    columna->addWidget(etiqueta(QStringLiteral("Motivo o justificación:"), 13, true, core::brand::text, cuerpo));
    _motivo = new QPlainTextEdit(cuerpo);
    _motivo->setObjectName(QStringLiteral("campoMotivo"));
    _motivo->setPlaceholderText(QStringLiteral("Describe el motivo de la cancelación o egreso..."));
    _motivo->setPlainText(_solicitud.motivoInicial.value_or(QString()));
    // Tab moves on to the PIN field instead of inserting a tab character, so the form can be
    // completed from the keyboard.
    _motivo->setTabChangesFocus(true);
    // Room for two lines of text plus 30 pixels for frame and margins: a line spacing of 17 gives
    // 64. Longer reasons scroll inside the field.
    _motivo->setFixedHeight(QFontMetrics(_motivo->font()).lineSpacing() * 2 + 30);
    columna->addWidget(_motivo);

    auto* cajaPin = new QFrame(cuerpo);
    cajaPin->setObjectName(QStringLiteral("cajaPin"));
    cajaPin->setStyleSheet(QStringLiteral("#cajaPin { background: %1; border: 1px solid %2; border-radius: 12px; }")
                               .arg(css(suave(core::brand::warning, 22)), css(suave(core::brand::warning, 110))));
    auto* pinCol = new QVBoxLayout(cajaPin);
    pinCol->setContentsMargins(14, 12, 14, 12);
    pinCol->setSpacing(8);
    pinCol->addWidget(
        etiqueta(QStringLiteral("Autorización con tu PIN (6 dígitos)"), 14, true, core::brand::text, cajaPin));
    pinCol->addWidget(etiqueta(QStringLiteral("Ingresa tu PIN de empleado para autorizar y ejecutar esta acción de "
                                              "inmediato. Los administradores recibirán una alerta informativa en sus "
                                              "teléfonos."),
                               12, false, core::brand::textSecondary, cajaPin));
    auto* pinFila = new QHBoxLayout;
    _pin = campoPinNuevo(cajaPin, 20);
    pinFila->addWidget(_pin, 1);
    _autorizar = new QPushButton(QStringLiteral("Autorizar"), cajaPin);
    _autorizar->setObjectName(QStringLiteral("botonAutorizar"));
    _autorizar->setIcon(core::MaterialIcon("lock_open").icon(18, theme::color(theme::Rol::textoInverso)));
    _autorizar->setMinimumHeight(48);
    _autorizar->setStyleSheet(estiloBotonPrimario(core::brand::warning.darker(115)));
    pinFila->addWidget(_autorizar);
    pinCol->addLayout(pinFila);
    _error = etiqueta({}, 12, true, core::brand::danger, cajaPin);
    // The error label starts hidden and takes no space in the layout until mostrarError gives it
    // text.
    _error->hide();
    pinCol->addWidget(_error);
    columna->addWidget(cajaPin);

    connect(_cerrar, &QToolButton::clicked, this, [this] { cerrar(std::nullopt); });
    connect(_autorizar, &QPushButton::clicked, this, &DialogoAutorizacionAdmin::validar);
    // Enter and the button share one path. The field stays enabled while a check runs, so Enter
    // can still arrive then and is dropped by the guard in validar.
    connect(_pin, &QLineEdit::returnPressed, this, &DialogoAutorizacionAdmin::validar);
}

// A child widget not yet laid out has Qt's default width of 100, so up to that value 520 is
// assumed, the same figure mostrar passes for the card. The text is then measured at 496 and the
// hint gives 520 back. A width of 300 is raised to the floor of 400 and measured at 376.
QSize DialogoAutorizacionAdmin::sizeHint() const {
    // Measured a little narrower than the card so a wrapped line is never short of room.
    const int ancho = std::max(width() > 100 ? width() : 520, 400) - 24;
    // Wrapped labels grow taller as the width shrinks, so the height is asked for at the chosen
    // width; the plain size hint serves only when nothing in the layout depends on width.
    const int alto = _cuerpo->layout()->hasHeightForWidth() ? _cuerpo->layout()->totalHeightForWidth(ancho)
                                                            : _cuerpo->sizeHint().height();
    return {ancho, alto + 24};
}

// isHidden looks at the label's own state, so a message is reported even while the dialog itself
// is not on screen, where isVisible would be false.
QString DialogoAutorizacionAdmin::error() const {
    return _error->isHidden() ? QString() : _error->text();
}

// An empty text hides the label, which makes this the way to clear an error as well as to show
// one.
void DialogoAutorizacionAdmin::mostrarError(const QString& texto) {
    _error->setText(texto);
    _error->setVisible(!texto.isEmpty());
}

// Escape counts as a cancel and stops here; other keys go on to the base class.
void DialogoAutorizacionAdmin::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cerrar(std::nullopt);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Ends the enclosing sheet, which completes the future handed out by mostrar. An empty result
// travels as an invalid QVariant, and outside a sheet the call has no effect.
void DialogoAutorizacionAdmin::cerrar(const std::optional<domain::ResultadoAutorizacion>& resultado) {
    if (BottomSheet* hoja = BottomSheet::of(this)) {
        hoja->finish(resultado ? QVariant::fromValue(*resultado) : QVariant());
    }
}

// Runs one attempt: check the PIN's length, note the business and operator, verify in the
// background, then either show an error and allow another try or send the alert and close with the
// approver.
void DialogoAutorizacionAdmin::validar() {
    if (_verificando) {
        return;
    }
    const QString pin = _pin->text().trimmed();
    if (pin.size() != 6) {
        mostrarError(kPinCorto);
        return;
    }
    // The active business is asked for first and the profile's is the fallback; the cashier dialog
    // uses the opposite order.
    const std::optional<QString> idNegocio = primerNegocio(_fuentes.idNegocioActivo, _fuentes.idNegocioPerfil);
    if (!idNegocio) {
        return;
    }
    // Read before the check starts and captured by value, so the fallback judges the operator who
    // was active when the PIN was submitted, even if that changes meanwhile.
    const auto operador = _fuentes.operadorActivo ? _fuentes.operadorActivo() : std::nullopt;
    _verificando = true;
    _autorizar->setEnabled(false);
    _autorizar->setIcon(core::MaterialIcon("hourglass_top").icon(18, core::brand::textSecondary));
    mostrarError({});
    // The first function works on copies and leaves the dialog alone, as it runs in the
    // background; everything that touches widgets or _verificando is in the second, which receives
    // the outcome.
    enSegundoPlano(
        this,
        [verificar = _fuentes.verificarPin, negocio = *idNegocio, pin] {
            // With no verifying function the attempt is treated as offline, which hands the
            // decision to the operator's stored verifier.
            return verificar ? verificar(negocio, pin) : VerificacionPin::sinConexion();
        },
        [this, operador, negocio = *idNegocio, pin](const Resultado<VerificacionPin>& r) {
            _verificando = false;
            _autorizar->setEnabled(true);
            _autorizar->setIcon(core::MaterialIcon("lock_open").icon(18, theme::color(theme::Rol::textoInverso)));
            // An exception from the check is not the same as being offline: it ends the attempt
            // with a message and the stored verifier is not tried. The controls were restored
            // above, so the PIN can be sent again.
            if (!r.ok()) {
                mostrarError(mensajeFallo(r.fallo, QStringLiteral("Error de validación: ") + r.error));
                return;
            }
            // The admin dialog tries only the active operator's stored verifier.
            const auto aprobador = resolverAprobador(*r.valor, operador, {}, negocio, pin);
            if (!aprobador) {
                mostrarError(QStringLiteral("PIN incorrecto. Ingresa tu PIN de 6 dígitos."));
                Haptics::heavy();
                return;
            }
            Haptics::medium();
            // The reason is read only now, so edits made during the check count. If it is blank,
            // the initial reason is used, and the fixed text only when the request brought none:
            // clearing a prefilled "Error de captura" and authorising still records "Error de
            // captura".
            QString motivo = _motivo->toPlainText().trimmed();
            if (motivo.isEmpty()) {
                motivo = _solicitud.motivoInicial.value_or(QStringLiteral("Sin motivo especificado"));
            }
            if (_fuentes.emitirAlerta) {
                domain::AlertaAdminInformativa alerta;
                alerta.idCajero = aprobador->id;
                alerta.nombreCajero = aprobador->nombre;
                alerta.idNegocio = negocio;
                alerta.monto = _solicitud.monto;
                alerta.motivo = motivo;
                alerta.tipo = _solicitud.tipo;
                alerta.titulo = _solicitud.titulo;
                alerta.folio = _solicitud.folio;
                // Not awaited: an alert never fails or delays the action.
                (void)QtConcurrent::run(hilosDeLaAplicacion(), [emitir = _fuentes.emitirAlerta, alerta] {
                    try {
                        emitir(alerta);
                    } catch (const std::exception& e) {
                        qWarning().noquote() << "[DialogoAutorizacionAdmin] alerta no enviada:" << e.what();
                    }
                });
            }
            // Carries the reason worked out above, so the caller and the alert receive the same
            // text.
            cerrar(domain::ResultadoAutorizacion::aprobado(aprobador->id, aprobador->nombre, motivo));
        });
}

// Opens the card and returns without waiting. The future completes when the sheet finishes, with a
// value for an approval and empty for a cancel, so callers must treat empty as not authorised.
QFuture<std::optional<domain::ResultadoAutorizacion>>
DialogoAutorizacionAdmin::mostrar(QWidget* contexto, FuentesAutorizacion fuentes, SolicitudAutorizacion solicitud) {
    auto* dialogo = new DialogoAutorizacionAdmin(std::move(fuentes), std::move(solicitud));
    BottomSheet* hoja = abrirTarjetaObligatoria(contexto, dialogo, 520);
    enfocarTrasPrimerCuadro(dialogo->campoPin());
    // No context object is given, so this step must not rely on running in the interface thread;
    // it only unpacks the value and touches no widget.
    return hoja->result().then([](const QVariant& v) -> std::optional<domain::ResultadoAutorizacion> {
        if (!v.isValid()) {
            return std::nullopt;
        }
        return v.value<domain::ResultadoAutorizacion>();
    });
}

// Builds a smaller card than the admin one, with no reason field and no scroll area. The caller
// supplies its texts, and the PIN is the only input.
DialogoConfirmarPinCajero::DialogoConfirmarPinCajero(FuentesAutorizacion fuentes, QString resumen, QString instruccion,
                                                     QString titulo, QWidget* parent)
    : QWidget(parent), _fuentes(std::move(fuentes)) {
    setObjectName(QStringLiteral("DialogoConfirmarPinCajero"));
    setStyleSheet(theme::hoja("#DialogoConfirmarPinCajero { background: @superficie; }"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(22, 20, 22, 20);
    columna->setSpacing(14);
    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel(this);
    icono->setPixmap(core::MaterialIcon("verified_user").pixmap(30, core::brand::primary));
    cabecera->addWidget(icono, 0, Qt::AlignTop);
    auto* titulos = new QVBoxLayout;
    titulos->addWidget(etiqueta(titulo, 16, true, core::brand::text, this));
    titulos->addWidget(etiqueta(instruccion, 12, false, core::brand::textSecondary, this));
    cabecera->addLayout(titulos, 1);
    _cerrar = new QToolButton(this);
    _cerrar->setObjectName(QStringLiteral("cerrarPinCajero"));
    _cerrar->setIcon(core::MaterialIcon("close").icon(22, core::brand::textSecondary));
    _cerrar->setFixedSize(44, 44);
    _cerrar->setAutoRaise(true);
    _cerrar->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    cabecera->addWidget(_cerrar, 0, Qt::AlignTop);
    columna->addLayout(cabecera);
    // An empty summary adds no box at all, which avoids an empty bordered frame between heading
    // and field.
    if (!resumen.isEmpty()) {
        auto* caja = etiqueta(resumen, 14, true, core::brand::text, this);
        caja->setAlignment(Qt::AlignCenter);
        caja->setObjectName(QStringLiteral("resumenPin"));
        caja->setStyleSheet(
            QStringLiteral("#resumenPin { background: %1; border: 1px solid %2; border-radius: 10px; "
                           "padding: 10px; font-size: 14px; font-weight: bold; color: %3; }")
                .arg(css(core::brand::neutralFill), css(core::brand::neutralBorder), css(core::brand::text)));
        columna->addWidget(caja);
    }
    columna->addWidget(etiqueta(QStringLiteral("PIN de Cajero (6 dígitos)"), 13, true, core::brand::text, this));
    _pin = campoPinNuevo(this, 26);
    columna->addWidget(_pin);
    _error = etiqueta({}, 12, true, core::brand::danger, this);
    _error->hide();
    columna->addWidget(_error);
    auto* botones = new QHBoxLayout;
    botones->setSpacing(10);
    _cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    _cancelar->setObjectName(QStringLiteral("cancelarPinCajero"));
    _cancelar->setMinimumHeight(48);
    _cancelar->setStyleSheet(
        theme::hoja("QPushButton { background: @superficie; border: 1px solid %1; border-radius: 12px; "
                    "color: %2; font-size: 15px; font-weight: bold; }"
                    "QPushButton:disabled { color: %3; }")
            .arg(css(core::brand::neutralBorder), css(core::brand::text), css(core::brand::textHint)));
    _confirmar = new QPushButton(QStringLiteral("Confirmar PIN"), this);
    _confirmar->setObjectName(QStringLiteral("confirmarPinCajero"));
    _confirmar->setMinimumHeight(48);
    _confirmar->setIcon(core::MaterialIcon("check").icon(18, theme::color(theme::Rol::textoInverso)));
    _confirmar->setStyleSheet(estiloBotonPrimario(core::brand::primary));
    botones->addWidget(_cancelar, 1);
    botones->addWidget(_confirmar, 1);
    columna->addLayout(botones);

    connect(_cerrar, &QToolButton::clicked, this, [this] { cerrar(std::nullopt); });
    connect(_cancelar, &QPushButton::clicked, this, [this] { cerrar(std::nullopt); });
    connect(_confirmar, &QPushButton::clicked, this, &DialogoConfirmarPinCajero::validar);
    connect(_pin, &QLineEdit::returnPressed, this, &DialogoConfirmarPinCajero::validar);
    // textEdited is emitted for the user's changes and not for setText, so code that fills the
    // field does not submit it. Each edit clears the old error. After a wrong PIN, deleting a
    // digit leaves five and does nothing more; typing the sixth starts a new check without Enter.
    connect(_pin, &QLineEdit::textEdited, this, [this](const QString& texto) {
        mostrarError({});
        if (texto.size() == 6 && !_verificando) {
            validar();
        }
    });
}

QString DialogoConfirmarPinCajero::error() const {
    return _error->isHidden() ? QString() : _error->text();
}

void DialogoConfirmarPinCajero::mostrarError(const QString& texto) {
    _error->setText(texto);
    _error->setVisible(!texto.isEmpty());
}

// Switches the flag and the three buttons together so the display and the guards agree. The PIN
// field stays editable, which is why validar and the textEdited handler test _verificando
// themselves.
void DialogoConfirmarPinCajero::ocupado(bool si) {
    _verificando = si;
    _confirmar->setEnabled(!si);
    _cancelar->setEnabled(!si);
    _cerrar->setEnabled(!si);
    _confirmar->setIcon(si ? core::MaterialIcon("hourglass_top").icon(18, core::brand::textSecondary)
                           : core::MaterialIcon("check").icon(18, theme::color(theme::Rol::textoInverso)));
}

// Escape is consumed even when it is ignored during a check, so it does not travel on to a parent
// that might close the card.
void DialogoConfirmarPinCajero::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (!_verificando) {
            cerrar(std::nullopt);
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void DialogoConfirmarPinCajero::cerrar(const std::optional<ResultadoPinCajero>& resultado) {
    // A cancel is refused while a check runs, so the card cannot close as cancelled just before an
    // approval arrives. A call with a result always passes.
    if (_verificando && !resultado) {
        return;
    }
    if (BottomSheet* hoja = BottomSheet::of(this)) {
        hoja->finish(resultado ? QVariant::fromValue(*resultado) : QVariant());
    }
}

// Unlike the admin dialog, this one goes on without a known business, using the stored verifiers
// of the operator and then of the staff.
void DialogoConfirmarPinCajero::validar() {
    if (_verificando) {
        return;
    }
    const QString pin = _pin->text().trimmed();
    if (pin.size() != 6) {
        mostrarError(kPinCorto);
        return;
    }
    // Raised before the background work starts, so a further Enter or a sixth digit typed
    // meanwhile finds the guard up. Each failing path below must lower it again, or the dialog
    // could be neither retried nor cancelled.
    ocupado(true);
    mostrarError({});
    const auto operador = _fuentes.operadorActivo ? _fuentes.operadorActivo() : std::nullopt;
    // Operator and staff are copied here, before the background work, and only the result step
    // uses them; an unset source simply means there are no such candidates.
    const auto personal = _fuentes.personal ? _fuentes.personal() : std::vector<domain::Empleado>{};
    // The profile's business first here, then the active one.
    const QString negocio = primerNegocio(_fuentes.idNegocioPerfil, _fuentes.idNegocioActivo).value_or(QString());
    enSegundoPlano(
        this,
        [verificar = _fuentes.verificarPin, negocio, pin] {
            // Without a business only the stored verifiers can answer.
            return verificar && !negocio.isEmpty() ? verificar(negocio, pin) : VerificacionPin::sinConexion();
        },
        [this, operador, personal, negocio, pin](const Resultado<VerificacionPin>& r) {
            if (!r.ok()) {
                ocupado(false);
                // mensajeFallo is not used here because the off-shift case also triggers a
                // vibration, while other failures only show their text.
                if (esFueraDeTurno(r.fallo)) {
                    Haptics::heavy();
                    mostrarError(kFueraDeTurno);
                } else {
                    mostrarError(QStringLiteral("No se pudo validar el PIN: ") + r.error);
                }
                return;
            }
            // Passing personal lets a colleague's PIN be accepted offline too; the approver
            // returned is the PIN's owner, who need not be the active operator.
            const auto aprobador = resolverAprobador(*r.valor, operador, personal, negocio, pin);
            if (!aprobador) {
                Haptics::heavy();
                ocupado(false);
                mostrarError(QStringLiteral("PIN incorrecto. Verifica tu PIN de cajero (6 dígitos)."));
                return;
            }
            Haptics::medium();
            // Only the flag is lowered: the buttons stay disabled because the card closes next and
            // must not take another press.
            _verificando = false;
            cerrar(ResultadoPinCajero{aprobador->id, aprobador->nombre});
        });
}

// Works like the admin version, with 420 as the card's width. An empty optional means the PIN was
// not confirmed.
QFuture<std::optional<ResultadoPinCajero>>
DialogoConfirmarPinCajero::mostrar(QWidget* contexto, FuentesAutorizacion fuentes, const QString& resumen,
                                   const QString& instruccion, const QString& titulo) {
    auto* dialogo = new DialogoConfirmarPinCajero(std::move(fuentes), resumen, instruccion, titulo);
    BottomSheet* hoja = abrirTarjetaObligatoria(contexto, dialogo, 420);
    enfocarTrasPrimerCuadro(dialogo->campoPin());
    return hoja->result().then([](const QVariant& v) -> std::optional<ResultadoPinCajero> {
        if (!v.isValid()) {
            return std::nullopt;
        }
        return v.value<ResultadoPinCajero>();
    });
}

} // namespace korvel::ui
