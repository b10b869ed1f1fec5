/*
 * Collects a six-digit PIN in two passes, stores it and hands the resulting staff row to the
 * operator provider. Keypad signals and key events end in the same two input handlers, which edit
 * one string; its sixth digit moves on to the confirming pass or to the store. The store runs in
 * the background on copied values, and its result comes back to the screen as an Empleado or as a
 * failure turned into a message. A single busy flag closes digits, backspace and sign-out
 * meanwhile. Every change of state is followed by actualizar, which redraws the widgets from the
 * fields.
 */
#include "app/presentation/screens/auth/configurar_pin_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/network_exception.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pin/pin_dots.h"
#include "app/presentation/widgets/pin/pin_keypad.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using domain::Empleado;
using domain::UserRole;

namespace {

// Both fleet roles count alike here; the new row's role, the name in the greeting and the choice
// of where the PIN is stored all rest on this test.
bool esFlotilla(UserRole rol) {
    return rol == UserRole::fleetManager || rol == UserRole::fleetOperator;
}

} // namespace

// Builds the row in memory only. The staff path then stores it through the repository, while the
// fleet path just hands it to the operator provider after the PIN itself has been written.
Empleado ConfigurarPinScreen::filaNueva(const domain::UserProfile& perfil, const QString& pin) {
    Empleado e; // the entity's defaults: pay period, working days, tolerance, kitchen flags
    e.id = perfil.id;
    e.nombre = perfil.nombre;
    e.email = perfil.email;
    e.telefono = perfil.telefono;
    // A fleet role becomes admin in the staff row, so fleetOperator turns into admin; any other
    // role is carried over as it is.
    e.rol = esFlotilla(perfil.rol) ? UserRole::admin : perfil.rol;
    e.roles = {};
    e.pinAcceso = pin;
    e.tienePinAcceso = false;
    e.tienePinErp = false;
    e.accesoErp = false;
    e.restringirFueraHorario = false;
    e.estadoAcceso = true;
    e.creadoEn = QDateTime::currentDateTime();
    e.enviarComandaCocina = true;
    e.modoCocinaGeneral = false;
    e.sueldoBase = 0;
    e.periodoPago = QStringLiteral("semanal");
    e.topeRetencion = 50;
    e.puedeCrearPedidosDomicilio = true;
    e.puedeRecibirNotificacionesApp = true;
    e.diasLaborales = {1, 2, 3, 4, 5, 6};
    e.toleranciaMinutos = 10;
    e.controlAsistenciaActivo = false;
    e.saldoSueldoPendiente = 0;
    e.descuentoPrestamoSemanal = 0;
    return e;
}

// Static and free of widget state, so the background work can call it without holding the screen.
// The row passed in is copied, never altered.
Empleado ConfigurarPinScreen::filaAGuardar(const std::optional<Empleado>& existente, const domain::UserProfile& perfil,
                                           const QString& pin) {
    if (!existente) {
        return filaNueva(perfil, pin);
    }
    // A row without a PIN keeps its pay, hours, stations and fingerprint.
    Empleado e = *existente;
    e.pinAcceso = pin;
    return e;
}

QString ConfigurarPinScreen::textoPinEnUso() {
    return QStringLiteral("Ese PIN ya está en uso en el negocio. Elige otro PIN de 6 dígitos.");
}

// Looks at the exception first, as its type tells more than the text, and falls back to texto when
// that settles nothing. A null fallo goes straight to the text. The result is never empty unless
// texto holds nothing beyond "Exception:".
QString ConfigurarPinScreen::textoDeFallo(const std::exception_ptr& fallo, const QString& texto) {
    const QString duplicado = textoPinEnUso();
    const QString conexion = QStringLiteral("Problema de conexión temporal. Intenta de nuevo.");
    try {
        if (fallo) {
            // Rethrowing is the way to reach the type held in an exception_ptr; each handler below
            // either returns or lets control fall through to the text checks.
            std::rethrow_exception(fallo);
        }
    } catch (const platform::BackendException& error) {
        // Tested before the backend's own message is used, otherwise the raw marker would be shown
        // to the user.
        if (error.text().contains(QLatin1String("PIN_DUPLICADO"))) {
            return duplicado;
        }
        if (error.text().contains(QLatin1String("circuit breaker")) || error.text().contains(u"conexión")) {
            return conexion;
        }
        // A blank message is passed over, so the text checks below still get a chance to find
        // something to say.
        if (!error.message().trimmed().isEmpty()) {
            return error.message().trimmed();
        }
    } catch (const platform::NetworkException&) {
        return conexion;
    } catch (...) {
    }
    // Reached without an exception, with one of another type, or with a backend error whose
    // message is blank. The same markers are looked for in the same order.
    if (texto.contains(QLatin1String("PIN_DUPLICADO"))) {
        return duplicado;
    }
    if (texto.contains(QLatin1String("circuit breaker")) || texto.contains(u"conexión")) {
        return conexion;
    }
    // Strips the prefix and the spaces around the rest: "Exception: Sin permiso" is shown as "Sin
    // permiso".
    if (texto.contains(QLatin1String("Exception:"))) {
        return QString(texto).remove(QStringLiteral("Exception:")).trimmed();
    }
    return QStringLiteral("Error al guardar tu PIN. Por favor reintenta.");
}

ConfigurarPinScreen::ConfigurarPinScreen(Dependencias deps, QWidget* parent) : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("ConfigurarPinScreen"));
    // The screen itself takes the keyboard focus, since keyPressEvent is where typed digits
    // arrive.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setStyleSheet(
        QStringLiteral("#ConfigurarPinScreen { background: %1; }").arg(core::cssColor(core::brand::pageBackground)));

    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(16, 16, 16, 16);
    auto* columna = new QWidget;
    columna->setMaximumWidth(480);
    raiz->addStretch();
    raiz->addWidget(columna, 1);
    raiz->addStretch();
    auto* v = new QVBoxLayout(columna);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    v->addStretch();

    auto* tile = new QLabel;
    tile->setObjectName(QStringLiteral("iconoPin"));
    tile->setFixedSize(72, 72);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 20px;").arg(core::cssColor(core::brand::drawerBackground)));
    tile->setPixmap(core::MaterialIcon("lock").pixmap(36, theme::color(theme::Rol::textoInverso)));
    v->addWidget(tile, 0, Qt::AlignHCenter);

    _titulo = new QLabel;
    _titulo->setObjectName(QStringLiteral("tituloConfigurarPin"));
    _titulo->setAlignment(Qt::AlignCenter);
    _titulo->setWordWrap(true);
    _titulo->setFont(AppFonts::font(24, FontWeight::bold));
    v->addWidget(_titulo);
    _subtitulo = new QLabel;
    _subtitulo->setObjectName(QStringLiteral("subtituloConfigurarPin"));
    _subtitulo->setAlignment(Qt::AlignCenter);
    _subtitulo->setWordWrap(true);
    _subtitulo->setStyleSheet(QStringLiteral("color: %1;").arg(core::cssColor(core::brand::textSecondary)));
    v->addWidget(_subtitulo);
    v->addSpacing(12);

    _dots = new PinDots(6, 18);
    _dots->setObjectName(QStringLiteral("pinDots"));
    v->addWidget(_dots, 0, Qt::AlignHCenter);

    // One line of fixed height: the spinner while storing, else the error.
    auto* linea = new QWidget;
    linea->setFixedHeight(40);
    auto* pila = new QStackedLayout(linea);
    // StackAll leaves both pages on show, so actualizar decides which one is seen by setting their
    // visibility; the stack's current index plays no part.
    pila->setStackingMode(QStackedLayout::StackAll);
    _mensaje = new QLabel;
    _mensaje->setObjectName(QStringLiteral("errorConfigurarPin"));
    _mensaje->setAlignment(Qt::AlignCenter);
    _mensaje->setWordWrap(true);
    _mensaje->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(core::cssColor(core::brand::danger)));
    pila->addWidget(_mensaje);
    _spinner = new QWidget;
    auto* sl = new QHBoxLayout(_spinner);
    auto* barra = new QProgressBar;
    barra->setObjectName(QStringLiteral("guardandoPin"));
    // An equal minimum and maximum of 0 makes Qt draw a moving busy bar instead of a percentage.
    barra->setRange(0, 0);
    barra->setTextVisible(false);
    barra->setFixedSize(120, 6);
    barra->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: %1; border-radius: 3px; }"
                                        "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                             .arg(core::cssColor(core::brand::hairline), core::cssColor(core::brand::primary)));
    sl->addWidget(barra, 0, Qt::AlignCenter);
    pila->addWidget(_spinner);
    v->addWidget(linea);

    _keypad = new PinKeypad(72, 14);
    _keypad->setObjectName(QStringLiteral("pinKeypad"));
    connect(_keypad, &PinKeypad::digitPressed, this, &ConfigurarPinScreen::onNumberPressed);
    connect(_keypad, &PinKeypad::backspacePressed, this, &ConfigurarPinScreen::onBackspacePressed);
    v->addWidget(_keypad, 0, Qt::AlignHCenter);
    v->addSpacing(8);

    _cerrarSesion = new QPushButton(QStringLiteral("Cerrar sesión"));
    _cerrarSesion->setObjectName(QStringLiteral("cerrarSesion"));
    _cerrarSesion->setFlat(true);
    _cerrarSesion->setCursor(Qt::PointingHandCursor);
    // Without this a click or Tab could move the focus to the button and typed digits would no
    // longer reach the screen.
    _cerrarSesion->setFocusPolicy(Qt::NoFocus);
    _cerrarSesion->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; font-weight: 600; border: none; "
                       "background: transparent; padding: 8px 16px; }"
                       "QPushButton:disabled { color: %2; }")
            .arg(core::cssColor(core::brand::textSecondary), core::cssColor(core::brand::textHint)));
    connect(_cerrarSesion, &QPushButton::clicked, this, [this] {
        // The button is also disabled while storing; this second test keeps a sign-out from
        // overlapping the store, and an unset callback simply does nothing.
        if (!_guardando && _deps.cerrarSesion) {
            _deps.cerrarSesion();
        }
    });
    v->addWidget(_cerrarSesion, 0, Qt::AlignHCenter);
    v->addStretch();

    // The greeting names the business, which may become known or change after the screen is built.
    // The slot only redraws, so digits already typed survive a profile change.
    connect(_deps.perfil.get(), &ProfileProvider::changed, this, &ConfigurarPinScreen::actualizar);
    actualizar();
}

ConfigurarPinScreen::~ConfigurarPinScreen() = default;

// Tries the sources from most to least specific: the fixed word for fleet roles, the matching
// branch's name, the profile's own name, then a neutral phrase. It can therefore run before the
// profile has loaded.
QString ConfigurarPinScreen::nombreNegocio() const {
    const auto& perfil = _deps.perfil->profile();
    if (perfil && esFlotilla(perfil->rol)) {
        return QStringLiteral("Flotilla");
    }
    // The active business wins over the one in the profile; guardarPin picks its target in the
    // same order, so greeting and store agree.
    const auto negocio =
        _deps.perfil->idNegocioActivo() ? _deps.perfil->idNegocioActivo() : (perfil ? perfil->idNegocio : std::nullopt);
    if (negocio) {
        for (const auto& sucursal : _deps.perfil->sucursales()) {
            // A branch with an empty name is skipped, which leads on to the profile's name rather
            // than to a gap in the greeting.
            if (sucursal.id == *negocio && !sucursal.nombre.isEmpty()) {
                return sucursal.nombre;
            }
        }
    }
    if (perfil && !perfil->nombre.isEmpty()) {
        return perfil->nombre;
    }
    return QStringLiteral("tu negocio");
}

// Copies the state fields to the widgets and changes none of them, so it may be called at any time
// once the constructor has made the widgets.
void ConfigurarPinScreen::actualizar() {
    if (_confirmando) {
        _titulo->setText(QStringLiteral("Confirma tu PIN"));
        _subtitulo->setText(QStringLiteral("Ingresa nuevamente los mismos 6 dígitos para confirmar."));
    } else {
        _titulo->setText(QStringLiteral("Configura tu PIN de acceso"));
        _subtitulo->setText(QStringLiteral("¡Bienvenido a %1! Crea un PIN de 6 dígitos para acceder al POS a diario.")
                                .arg(nombreNegocio()));
    }
    _dots->setFilled(static_cast<int>(_entrada.size()));
    _spinner->setVisible(_guardando);
    _mensaje->setVisible(!_guardando);
    _mensaje->setText(_errorTexto.value_or(QString()));
    _cerrarSesion->setEnabled(!_guardando);
}

// Shared by keypad and keyboard. Input is dropped while storing, so the PIN on its way to the
// store stays the one that was confirmed.
void ConfigurarPinScreen::onNumberPressed(int digito) {
    if (_entrada.size() >= 6 || _guardando) {
        return;
    }
    Haptics::light();
    // Adds the digit to the code of '0', so 7 becomes '7'; this holds for 0 to 9 only. The PIN
    // stays text, which keeps leading zeros: 004512 is still six characters.
    _entrada.append(QChar(u'0' + digito));
    // The first digit typed after a failure takes its message away.
    _errorTexto.reset();
    actualizar();
    // The sixth digit submits by itself. This comes last because onPinCompleto may empty the entry
    // and redraw.
    if (_entrada.size() == 6) {
        onPinCompleto();
    }
}

void ConfigurarPinScreen::onBackspacePressed() {
    if (_entrada.isEmpty() || _guardando) {
        return;
    }
    Haptics::light();
    _entrada.chop(1);
    _errorTexto.reset();
    actualizar();
}

// Called with six digits in the entry. The first pass keeps them and asks again; the second
// compares. 123456 twice goes to the store, while 123456 then 123457 starts over from the first
// pass.
void ConfigurarPinScreen::onPinCompleto() {
    if (!_confirmando) {
        _primerPin = _entrada;
        _entrada.clear();
        _confirmando = true;
        actualizar();
        return;
    }
    if (_entrada == _primerPin) {
        guardarPin();
        return;
    }
    Haptics::heavy();
    reiniciar(QStringLiteral("Los PIN no coinciden. Intenta de nuevo."));
}

// Returns to the first pass with both entries emptied, so after any failure the PIN is typed twice
// again. Dropping the busy flag here is what reopens input when a store fails.
void ConfigurarPinScreen::reiniciar(const QString& error) {
    _guardando = false;
    _errorTexto = error;
    _primerPin.clear();
    _entrada.clear();
    _confirmando = false;
    actualizar();
}

// Checks and session calls run first on the calling thread; only the store itself goes to the
// background. The busy flag goes up before anything else and comes down only through reiniciar.
void ConfigurarPinScreen::guardarPin() {
    _guardando = true;
    _errorTexto.reset();
    actualizar();

    const auto perfil = _deps.perfil->profile();
    const bool flotilla = perfil && esFlotilla(perfil->rol);
    std::optional<QString> negocio = _deps.perfil->idNegocioActivo();
    if (!negocio && perfil) {
        negocio = perfil->idNegocio;
    }
    // An empty id counts as no business, so it cannot pass the check below.
    if (negocio && negocio->isEmpty()) {
        negocio.reset();
    }
    const std::optional<QString> idFlotilla = flotilla ? _deps.perfil->idFlotilla() : std::nullopt;
    // Past this point there is a profile and at least one target. A fleet user without a fleet id
    // but with a business is stored as ordinary staff of that business.
    if (!perfil || (!negocio && !idFlotilla)) {
        reiniciar(QStringLiteral("Error: Identidad de negocio/flotilla no encontrada."));
        return;
    }
    // Selection and the dropped pause both come before the background work, so its requests start
    // with the session already prepared.
    if (negocio && _deps.seleccionarNegocio) {
        _deps.seleccionarNegocio(*negocio);
    }
    if (_deps.resetMintBackoff) {
        _deps.resetMintBackoff();
    }

    // The work captures copies and not this, and calls only static methods of the screen, so it
    // never reads widget state from outside the interface's thread.
    const QString pin = _entrada;
    const domain::UserProfile quien = *perfil;
    auto repo = _deps.empleados;
    auto guardarFlotilla = _deps.guardarPinFlotilla;
    enSegundoPlano(
        this,
        [repo, guardarFlotilla, quien, pin, negocio, idFlotilla, flotilla]() -> Empleado {
            // Fleet users get no repository call: the PIN is written for the fleet, and the
            // returned row only serves to make them the operator. When this test fails, negocio is
            // known to hold a value.
            if (flotilla && idFlotilla) {
                guardarFlotilla(*idFlotilla, pin);
                return filaNueva(quien, pin);
            }
            // The user's own row as the backend holds it, so only its PIN changes.
            std::optional<Empleado> existente;
            for (Empleado& e : repo->refreshEmpleados(*negocio)) {
                if (e.id == quien.id) {
                    // Moved out instead of copied; the loop ends right after, so the emptied
                    // element is not read again.
                    existente = std::move(e);
                    break;
                }
            }
            // With no row under the user's id, a new one is made from the profile with that same
            // id.
            Empleado fila = filaAGuardar(existente, quien, pin);
            repo->guardarEmpleado(fila, *negocio);
            return fila;
        },
        [this, negocio](const Resultado<Empleado>& r) {
            // A failure from either store path ends here, including one thrown while fetching the
            // rows.
            if (!r.ok()) {
                reiniciar(textoDeFallo(r.fallo, r.error));
                return;
            }
            Haptics::medium();
            // Stays busy: the access guard replaces the screen once the operator is set.
            _deps.operador->activarEmpleadoRecienCreado(*r.valor, negocio);
        });
}

void ConfigurarPinScreen::keyPressEvent(QKeyEvent* event) {
    const PinKeyAction accion = pinKeyAction(*event);
    switch (accion.kind) {
    case PinKeyAction::Kind::digit:
        onNumberPressed(accion.digit);
        event->accept();
        return;
    case PinKeyAction::Kind::backspace:
        // The event is accepted even if the handler ignored it, as with an empty entry, so the key
        // does not travel on to a parent widget.
        onBackspacePressed();
        event->accept();
        return;
    case PinKeyAction::Kind::submit: // Enter does nothing here
    case PinKeyAction::Kind::none:
        // The base class leaves the event unaccepted, which lets parents handle keys this screen
        // has no use for.
        QWidget::keyPressEvent(event);
        return;
    }
}

void ConfigurarPinScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QPointer<ConfigurarPinScreen> yo(this);
    // A zero timer waits until the show event has been dealt with before asking for the focus, and
    // the guarded pointer covers the screen being destroyed in between.
    QTimer::singleShot(0, this, [yo] {
        if (yo) {
            yo->setFocus(Qt::OtherFocusReason);
        }
    });
}

} // namespace korvel::ui
