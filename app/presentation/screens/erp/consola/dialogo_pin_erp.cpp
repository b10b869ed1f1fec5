/*
 * Asks for the six-digit ERP PIN, or has a new one created, inside a bottom sheet. The two static
 * requests go through abrir, which checks the role and picks the mode, and mostrar, which shows
 * the sheet and reports the outcome as a bool. Digits from the keypad and the keyboard meet in
 * pulsar; enviar checks them and passes them to validar or crearPin, which call the session's
 * functions in the background. On success the session enters ERP mode before the dialog closes
 * with true. `_ocupado` holds back input during a request, and `_cerrado` makes the first close
 * final and tells a late reply that nobody is waiting.
 */
#include "app/presentation/screens/erp/consola/dialogo_pin_erp.h"

#include "app/presentation/screens/auth/configurar_pin_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/navigation/pos_nav_items.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/pin/pin_dots.h"
#include "app/presentation/widgets/pin/pin_keypad.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using domain::UserRole;

const QString DialogoPinErp::kSoloAdminAcceso =
    QStringLiteral("Solo los administradores pueden acceder a la Consola ERP.");
const QString DialogoPinErp::kSoloAdminConfiguracion =
    QStringLiteral("Solo los administradores pueden configurar el PIN de la Consola ERP.");

namespace {

// Length used by the dots, the typing and the check before sending. The texts spell out the 6 by
// hand, so a change here means changing them as well.
constexpr int kLargo = 6;
const QString kPinCorto = QStringLiteral("El PIN debe ser exactamente de 6 dígitos.");
const QString kNoCoinciden = QStringLiteral("Los PINs no coinciden. Verifica e intenta de nuevo.");
const QString kIncorrecto = QStringLiteral("PIN de ERP incorrecto.");

// The refusal's text: the token service's own for a lockout, a disabled or off-shift employee, else the ERP one.
QString textoRechazo(const core::OperadorJwtResult& r) {
    // A refusal with neither code nor message also reads as a wrong PIN, as it has nothing else to
    // show; one without a code but with a message goes on to the shared texts.
    if (r.codigo == QStringLiteral("PIN_INCORRECTO") || (!r.codigo && r.mensaje.value_or(QString()).isEmpty())) {
        return kIncorrecto;
    }
    return ActiveEmpleadoProvider::mensajeDeRechazo(r);
}

QLabel* etiquetaFila(const QString& texto) {
    auto* l = textoConsola(texto, 12);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// `crear` fixes the layout for the dialog's whole life: the confirmation dots and the save button
// are built in creation mode only, which is why refrescar and setOcupado test those pointers
// before use.
DialogoPinErp::DialogoPinErp(bool crear, QString idEmpleado, SesionConsolaErp sesion, QWidget* parent)
    : QWidget(parent), _crear(crear), _idEmpleado(std::move(idEmpleado)), _sesion(std::move(sesion)) {
    setObjectName(QStringLiteral("DialogoPinErp"));
    // Without a focus policy the dialog could not take focus by click or tab, and keyPressEvent
    // serves typing on a real keyboard.
    setFocusPolicy(Qt::StrongFocus);
    aplicarHojaConsola(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 24, 24, 20);
    col->setSpacing(12);

    const QColor acento = theme::color(_crear ? theme::Rol::aviso : theme::Rol::primarioClaro);
    auto* insignia = new QLabel;
    insignia->setObjectName(QStringLiteral("insigniaPinErp"));
    insignia->setFixedSize(64, 64);
    insignia->setAlignment(Qt::AlignCenter);
    const core::MaterialIcon icono = _crear ? core::MaterialIcon("enhanced_encryption") : core::MaterialIcon("lock");
    insignia->setPixmap(icono.pixmap(32, acento));
    QColor tinte = acento;
    tinte.setAlpha(40);
    // HexArgb carries the transparency into the sheet: alpha 40 is 28 in hexadecimal, giving a
    // colour of the form #28rrggbb. The plain colour name would leave it out and paint the disc
    // opaque.
    insignia->setStyleSheet(QStringLiteral("QLabel#insigniaPinErp { background: %1; border-radius: 32px; }")
                                .arg(tinte.name(QColor::HexArgb)));
    col->addWidget(insignia, 0, Qt::AlignHCenter);

    auto* titulo =
        tituloConsola(_crear ? QStringLiteral("Configurar PIN de Consola ERP") : QStringLiteral("PIN de Consola ERP"));
    titulo->setObjectName(QStringLiteral("tituloPinErp"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setWordWrap(true);
    col->addWidget(titulo);
    auto* subtitulo = textoConsola(
        _crear ? QStringLiteral(
                     "Crea un PIN seguro de 6 dígitos para ingresar al ERP y autorizar movimientos financieros.")
               : QStringLiteral("Ingresa tu PIN de 6 dígitos de administración financiera."));
    subtitulo->setAlignment(Qt::AlignCenter);
    col->addWidget(subtitulo);

    if (_crear) {
        col->addWidget(etiquetaFila(QStringLiteral("Nuevo PIN (6 dígitos)")));
    }
    _puntosPin = new PinDots(kLargo, 16);
    _puntosPin->setObjectName(QStringLiteral("puntosPin"));
    col->addWidget(_puntosPin, 0, Qt::AlignHCenter);
    if (_crear) {
        col->addWidget(etiquetaFila(QStringLiteral("Confirmar PIN")));
        _puntosConfirmacion = new PinDots(kLargo, 16);
        _puntosConfirmacion->setObjectName(QStringLiteral("puntosConfirmacion"));
        col->addWidget(_puntosConfirmacion, 0, Qt::AlignHCenter);
    }
    _error = new QLabel;
    _error->setObjectName(QStringLiteral("errorPinErp"));
    _error->setWordWrap(true);
    _error->setAlignment(Qt::AlignCenter);
    _error->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    _error->setStyleSheet(theme::hoja("QLabel#errorPinErp { color: @peligro; }"));
    _error->hide();
    col->addWidget(_error);

    _teclado = new PinKeypad(60, 10);
    _teclado->setObjectName(QStringLiteral("tecladoPinErp"));
    connect(_teclado, &PinKeypad::digitPressed, this, [this](int d) { pulsar(d); });
    // Erasing travels as -1 through the same method as the digits 0 to 9, so both kinds of key
    // meet the same guards.
    connect(_teclado, &PinKeypad::backspacePressed, this, [this] { pulsar(-1); });
    // Pinned to its preferred size, so the layout neither stretches nor squeezes the keys.
    _teclado->setFixedSize(_teclado->sizeHint());
    col->addWidget(_teclado, 0, Qt::AlignHCenter);

    auto* botones = new QHBoxLayout;
    botones->setSpacing(12);
    _cancelar = new QPushButton(QStringLiteral("Cancelar"));
    _cancelar->setObjectName(QStringLiteral("cancelarPinErp"));
    _cancelar->setProperty("consola", QStringLiteral("enlace"));
    _cancelar->setMinimumHeight(46);
    _cancelar->setFont(core::AppFonts::font(15, core::FontWeight::semiBold));
    _cancelar->setCursor(Qt::PointingHandCursor);
    connect(_cancelar, &QPushButton::clicked, this, &DialogoPinErp::cancelar);
    botones->addWidget(_cancelar, 1);
    if (_crear) {
        _guardar = botonPrincipalConsola(QStringLiteral("Guardar PIN"), QStringLiteral("guardarPinErp"));
        // The wheel lies inside the button, centred by a layout of its own, and stays hidden until
        // setOcupado shows it in place of the text.
        auto* rueda = new RuedaCarga(theme::color(theme::Rol::textoInverso), 20, _guardar);
        rueda->setObjectName(QStringLiteral("ruedaGuardarPin"));
        auto* centro = new QHBoxLayout(_guardar);
        centro->setContentsMargins(0, 0, 0, 0);
        centro->addWidget(rueda, 0, Qt::AlignCenter);
        rueda->hide();
        connect(_guardar, &QPushButton::clicked, this, &DialogoPinErp::guardar);
        botones->addWidget(_guardar, 1);
    }
    col->addLayout(botones);
    // These two come last because they use the keypad and the dots created above.
    pintarBorrar();
    refrescar();
}

DialogoPinErp::~DialogoPinErp() = default;

QString DialogoPinErp::error() const {
    // isHidden tells whether the label itself was hidden, whatever its parents do; isVisible would
    // lose the error whenever the dialog is not on screen.
    return _error->isHidden() ? QString() : _error->text();
}

void DialogoPinErp::setError(const QString& texto) {
    _error->setText(texto);
    // An empty text hides the label, so setError({}) is how an error is cleared.
    _error->setVisible(!texto.isEmpty());
}

void DialogoPinErp::refrescar() {
    _puntosPin->setFilled(static_cast<int>(_pin.size()));
    if (_puntosConfirmacion != nullptr) {
        _puntosConfirmacion->setFilled(static_cast<int>(_confirmacion.size()));
    }
}

void DialogoPinErp::pintarBorrar() {
    // The keypad draws its erase key for a light page; on the console's dark card it is light.
    _teclado->backspaceKey()->setIcon(
        core::MaterialIcon("backspace")
            .icon(26, theme::color(_ocupado ? theme::Rol::textoApagado : theme::Rol::textoInverso)));
}

// Locks the keypad and the save button but leaves "Cancelar" enabled, so the dialog can be closed
// in mid-request; the reply handlers check `_cerrado` for that reason.
void DialogoPinErp::setOcupado(bool ocupado) {
    _ocupado = ocupado;
    _teclado->setLocked(ocupado);
    pintarBorrar();
    if (_guardar != nullptr) {
        _guardar->setEnabled(!ocupado);
        _guardar->setText(ocupado ? QString() : QStringLiteral("Guardar PIN"));
        if (auto* rueda = _guardar->findChild<RuedaCarga*>()) {
            rueda->setVisible(ocupado);
        }
    }
}

void DialogoPinErp::pulsar(int tecla) {
    // The keyboard reaches this method without passing through the locked keypad, so the busy
    // state has to be checked here as well.
    if (_ocupado || _cerrado) {
        return;
    }
    // In creation mode the first six digits fill the PIN and the next ones the confirmation: after
    // typing 1, 2, 3, 4, 5, 6, 1 the PIN is 123456 and the confirmation 1. In entry mode the
    // target is always the PIN.
    QString& destino = _crear && _pin.size() >= kLargo ? _confirmacion : _pin;
    if (tecla < 0) {
        if (!destino.isEmpty()) {
            destino.chop(1);
            setError({});
        }
    } else if (destino.size() < kLargo) {
        // Turns the digit into its character, 7 into '7'; this holds for 0 to 9 only. Once the
        // target has six digits, further ones are ignored and a shown error stays.
        destino.append(QChar(u'0' + tecla));
        setError({});
    }
    refrescar();
    // Entry mode has no save button, so the sixth digit sends the PIN by itself; creation waits
    // for guardar.
    if (!_crear && tecla >= 0 && _pin.size() == kLargo) {
        enviar();
    }
}

void DialogoPinErp::guardar() {
    // The keyboard's submit key lands here in both modes, and the `_crear` test makes it do
    // nothing on entry.
    if (_crear && !_ocupado && !_cerrado) {
        enviar();
    }
}

void DialogoPinErp::cancelar() {
    cerrar(false);
}

void DialogoPinErp::cerrar(bool resultado) {
    if (_cerrado) {
        return;
    }
    // Set before the sheet is told to finish, so a second call, even one made while it finishes,
    // returns early and the first result stands.
    _cerrado = true;
    if (BottomSheet* hoja = BottomSheet::of(this)) {
        hoja->finish(resultado);
    }
}

void DialogoPinErp::enviar() {
    const QString pin = _pin.trimmed();
    // Matters mostly in creation mode, where saving can be asked for at any moment, for example
    // after four digits; the automatic send of entry mode comes with six.
    if (pin.size() != kLargo) {
        setError(kPinCorto);
        return;
    }
    if (_crear) {
        // Compared before anything is sent, so a mismatch leaves the stored PIN untouched.
        if (_confirmacion.trimmed() != pin) {
            setError(kNoCoinciden);
            return;
        }
        crearPin(pin);
    } else {
        validar(pin);
    }
}

namespace {

core::OperadorLogin loginErp(const SesionConsolaErp& sesion, const QString& pin) {
    core::OperadorLogin login;
    login.pin = pin;
    login.esErp = true;
    // The role is filled in only when an employee is operating; otherwise `rolSeleccionado` stays
    // as a new login has it.
    if (const auto empleado = sesion.empleadoActivo ? sesion.empleadoActivo() : std::nullopt) {
        login.rolSeleccionado = domain::toWire(empleado->rol);
    }
    return login;
}

} // namespace

void DialogoPinErp::validar(const QString& pin) {
    setOcupado(true);
    setError({});
    // What the background work needs is copied into locals first, so its lambda captures neither
    // the dialog nor `_sesion`.
    const QString idNegocio = _sesion.idNegocio();
    const core::OperadorLogin login = loginErp(_sesion, pin);
    auto mint = _sesion.mint;
    enSegundoPlano(
        this, [mint, idNegocio, login] { return mint(idNegocio, login); },
        [this](const Resultado<core::OperadorJwtResult>& r) {
            // The dialog was closed while the request ran. If the PIN was accepted, an ERP token
            // has been issued that nobody will use, so it is released, and the mode is left as it
            // was.
            if (_cerrado) {
                if (r.ok() && r.valor->ok && _sesion.soltarTokenErp) {
                    _sesion.soltarTokenErp();
                }
                return;
            }
            setOcupado(false);
            // Two separate outcomes: r.ok() says the call itself ran through, `r.valor->ok` that
            // the PIN was accepted. A refusal has the first without the second.
            if (r.ok() && r.valor->ok) {
                // The mode changes before the close, so the caller's callback runs with setModoErp
                // already called.
                _sesion.setModoErp(true);
                cerrar(true);
                return;
            }
            setError(r.ok() ? textoRechazo(*r.valor) : QStringLiteral("No se pudo validar el PIN: ") + r.error);
            // The digits are cleared directly and not through pulsar, which would wipe the error
            // just set. The next attempt starts from an empty PIN, and its first digit removes the
            // message.
            _pin.clear();
            refrescar();
        });
}

void DialogoPinErp::crearPin(const QString& pin) {
    setOcupado(true);
    setError({});
    const QString idNegocio = _sesion.idNegocio();
    const QString idEmpleado = _idEmpleado;
    const core::OperadorLogin login = loginErp(_sesion, pin);
    auto guardarPin = _sesion.guardarPinErp;
    auto mint = _sesion.mint;
    // The PIN is saved first; the console opens only on the ERP token that the new PIN earns.
    enSegundoPlano(
        this,
        [guardarPin, mint, idNegocio, idEmpleado, login] {
            // `pin` can be read without a check because loginErp has just filled it.
            guardarPin(idNegocio, idEmpleado, *login.pin);
            return idNegocio.isEmpty()
                       ? core::OperadorJwtResult::fallo(QStringLiteral("ERROR"), QStringLiteral("Sin negocio activo."))
                       : mint(idNegocio, login);
        },
        [this](const Resultado<core::OperadorJwtResult>& r) {
            // As in validar, a token that arrives after the close is given back; the PIN saved
            // before it is not undone.
            if (_cerrado) {
                if (r.ok() && r.valor->ok && _sesion.soltarTokenErp) {
                    _sesion.soltarTokenErp();
                }
                return;
            }
            // Here the dialog stays open with its digits, so saving can be tried again. A PIN
            // already in use is recognised by the code inside the error text and gets its own
            // message.
            if (!r.ok()) {
                setOcupado(false);
                setError(r.error.contains(QLatin1String("PIN_DUPLICADO"))
                             ? ConfigurarPinScreen::textoPinEnUso()
                             : QStringLiteral("Error al guardar PIN: ") + r.error);
                return;
            }
            // The refusal goes to a snack bar on the window because the dialog is about to close
            // and its error label would go with it.
            if (!r.valor->ok) {
                // The PIN stays saved; the next entry validates it.
                SnackBar::show(window(), textoRechazo(*r.valor), SnackBar::Kind::error, 4000);
                cerrar(false);
                return;
            }
            // Brings the session's copy of the employee up to date, so the next access request
            // finds a PIN on record and asks for it instead of offering to create one. Without an
            // operating employee there is no copy to update.
            if (auto empleado = _sesion.empleadoActivo ? _sesion.empleadoActivo() : std::nullopt) {
                empleado->tienePinErp = true;
                empleado->accesoErp = true;
                _sesion.actualizarEmpleadoActivo(*empleado);
            }
            _sesion.setModoErp(true);
            cerrar(true);
        });
}

void DialogoPinErp::keyPressEvent(QKeyEvent* event) {
    // Escape is handled ahead of the PIN keys and works during a request too, as cancelar does not
    // look at `_ocupado`.
    if (event->key() == Qt::Key_Escape) {
        cancelar();
        return;
    }
    const PinKeyAction accion = pinKeyAction(*event);
    switch (accion.kind) {
    case PinKeyAction::Kind::digit:
        pulsar(accion.digit);
        return;
    case PinKeyAction::Kind::backspace:
        pulsar(-1);
        return;
    case PinKeyAction::Kind::submit:
        guardar();
        return;
    case PinKeyAction::Kind::none:
        break;
    }
    // Keys that mean nothing here go to the base class, which lets them travel on to the parent.
    QWidget::keyPressEvent(event);
}

void DialogoPinErp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus is asked for one turn of the event loop later, once the showing is done. By then the
    // dialog may be gone or hidden again, hence the guarded pointer and the visibility check.
    QTimer::singleShot(0, this, [yo = QPointer<DialogoPinErp>(this)] {
        if (yo && yo->isVisible()) {
            yo->setFocus(Qt::OtherFocusReason);
        }
    });
}

namespace {

void mostrar(QWidget* contexto, bool crear, const QString& idEmpleado, const SesionConsolaErp& sesion,
             const DialogoPinErp::AlTerminar& alTerminar, bool cierraFuera) {
    auto* dialogo = new DialogoPinErp(crear, idEmpleado, sesion);
    BottomSheet::Options opciones = opcionesDialogoConsola(400);
    // One flag governs both ways of dismissing the sheet, so they cannot disagree.
    opciones.dismissible = cierraFuera;
    opciones.scrimDismisses = cierraFuera;
    BottomSheet::show(contexto, dialogo, opciones, [alTerminar](const QVariant& resultado) {
        if (alTerminar) {
            // An invalid QVariant converts to false, so a sheet that ends without a result counts
            // as not granted.
            alTerminar(resultado.toBool());
        }
    });
}

void abrir(QWidget* contexto, const SesionConsolaErp& sesion, const DialogoPinErp::AlTerminar& alTerminar,
           bool configuracion) {
    const auto empleado = sesion.empleadoActivo ? sesion.empleadoActivo() : std::nullopt;
    const auto perfil = sesion.perfil ? sesion.perfil() : std::nullopt;
    // The operating employee comes before the signed-in profile, and the role below follows the
    // same order, so the id and the role belong to the same person. With neither, the id is empty
    // and the request is refused.
    const QString idEmpleado = empleado ? empleado->id : perfil ? perfil->id : QString();
    const std::optional<UserRole> rol = empleado ? std::optional(empleado->rol)
                                        : perfil ? std::optional(perfil->rol)
                                                 : std::nullopt;
    // Nobody to hold the PIN is refused as well: the console is granted to a staff member only.
    if (!isAdministrator(rol) || idEmpleado.isEmpty()) {
        SnackBar::show(contexto,
                       configuracion ? DialogoPinErp::kSoloAdminConfiguracion : DialogoPinErp::kSoloAdminAcceso,
                       SnackBar::Kind::error, 4000);
        if (alTerminar) {
            // A refusal answers the caller as well, and does so at once, before this function
            // returns.
            alTerminar(false);
        }
        return;
    }
    if (configuracion) {
        // Configuration opens in creation mode even when a PIN exists, and this sheet may be
        // dismissed from outside; those for access may not.
        mostrar(contexto, true, idEmpleado, sesion, alTerminar, true);
        return;
    }
    if (empleado) {
        // Either sign is enough: the flag, or a stored value that is not empty. With neither, the
        // dialog opens in creation mode.
        const bool tienePin = empleado->tienePinErp || !empleado->pinErp.value_or(QString()).isEmpty();
        mostrar(contexto, !tienePin, idEmpleado, sesion, alTerminar, false);
        return;
    }
    // Without an operating employee the profile's staff row tells whether a PIN is on record.
    const QString idNegocio = sesion.idNegocio();
    auto leer = sesion.tienePinErp;
    // The caller's widget can be destroyed while the lookup runs; the guarded pointer then turns
    // null and no dialog is opened.
    QPointer<QWidget> ctx(contexto);
    enSegundoPlano(
        contexto,
        [leer, idNegocio, idEmpleado]() -> std::optional<bool> {
            // With no lookup function or no active business nothing is asked, and the answer is
            // "unknown" rather than "no PIN".
            return leer && !idNegocio.isEmpty() ? leer(idNegocio, idEmpleado) : std::nullopt;
        },
        [ctx, sesion, alTerminar, idEmpleado](const Resultado<std::optional<bool>>& r) {
            if (ctx) {
                const bool tienePin = r.ok() && r.valor->value_or(false);
                mostrar(ctx, !tienePin, idEmpleado, sesion, alTerminar, false);
            }
        });
}

} // namespace

void DialogoPinErp::solicitarAcceso(QWidget* contexto, const SesionConsolaErp& sesion, AlTerminar alTerminar) {
    abrir(contexto, sesion, alTerminar, false);
}

void DialogoPinErp::solicitarConfiguracion(QWidget* contexto, const SesionConsolaErp& sesion, AlTerminar alTerminar) {
    abrir(contexto, sesion, alTerminar, true);
}

} // namespace korvel::ui::erp
