/*
 * Runs the PIN entry of a shared terminal, with its lockout after failed attempts and the entries
 * that need no PIN. Keypad and keyboard both feed onNumberPressed, which calls submitPin at the
 * sixth digit; the provider's answer then either clears the lockout or, for a counted failure,
 * goes through registrarIntentoFallido. The lockout lives twice, in _estado with _segundos and in
 * the preferences, and both are kept in step so that it outlasts the screen. actualizar redraws
 * the widgets from that state after each change, while disponer arranges the same blocks to suit
 * the window size.
 */
#include "app/presentation/screens/auth/pin_login_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/widgets/etiqueta_medida.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/korvel_cached_image.h"
#include "app/presentation/widgets/pin/pin_dots.h"
#include "app/presentation/widgets/pin/pin_keypad.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using core::MaterialIcon;

using domain::UserRole;

namespace {

// Arrangements of the screen. disponer picks one from the window size and compares it with the
// value in _disposicion, so a resize that stays within one arrangement does not rebuild the
// layout.
enum Disposicion {
    dosColumnas = 0,
    tabletaAlta = 1,
    unaColumna = 2
};

// Writes a colour for a style sheet, adding the alpha only when it is needed: opaque red becomes
// #ff0000, and red with alpha 128 becomes #80ff0000, the alpha-first order that Qt reads.
QString css(const QColor& c) {
    return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QPushButton* botonEntrada(const QString& nombre, const QString& texto, const MaterialIcon& icono) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setIcon(icono.icon(20, core::brand::primary));
    b->setCursor(Qt::PointingHandCursor);
    // A click must not take the keyboard focus from the screen, whose keyPressEvent receives the
    // typed PIN.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMaximumWidth(400);
    b->setMinimumHeight(48);
    // theme::hoja works on the @ names first, and arg then fills the numbered places with the
    // three colours.
    b->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: %1; border: 1px solid %2; "
                                 "border-radius: 14px; padding: 10px 16px; font-weight: 600; }"
                                 "QPushButton:disabled { color: %3; }")
                         .arg(css(core::brand::primary), css(core::brand::hairline), css(core::brand::textHint)));
    return b;
}

// Removes the three stored lockout values. It takes the preferences and not the screen, so the
// login continuation can call it after the screen has been destroyed.
void quitarBloqueo(platform::Preferences& preferences) {
    using S = domain::PinLockoutState;
    for (const char* clave : {S::kIntentosKey, S::kNivelKey, S::kBloqueadoHastaKey}) {
        preferences.remove(QString::fromLatin1(clave));
    }
}

} // namespace

PinLoginScreen::PinLoginScreen(Dependencias deps, QWidget* parent) : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("PinLoginScreen"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    // The clock can be supplied from outside; without one, the system time in milliseconds is
    // used. It has to be set before cargarEstadoBloqueo, which calls it.
    if (!_deps.ahoraMs) {
        _deps.ahoraMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A scroll area accepts focus by default and would then get the digits typed on the keyboard
    // in place of the screen.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: %1; }").arg(css(core::brand::pageBackground)));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(scroll);
    auto* lienzo = new QWidget;
    lienzo->setObjectName(QStringLiteral("lienzoPin"));
    // The rule is tied to the object name because a bare background would be inherited by the
    // widgets inside.
    lienzo->setStyleSheet(QStringLiteral("#lienzoPin { background: %1; }").arg(css(core::brand::pageBackground)));
    scroll->setWidget(lienzo);
    auto* centro = new QHBoxLayout(lienzo);
    centro->setContentsMargins(16, 16, 16, 16);
    _contenido = new QWidget;
    centro->addStretch();
    centro->addWidget(_contenido);
    centro->addStretch();

    // Header: only once the support sheet and the terminal options exist.
    if (_deps.cabecera) {
        _cabecera = _deps.cabecera(this);
    }
    // A hidden placeholder stands in when there is no factory or it returns null, so disponer can
    // place _cabecera without a test.
    if (_cabecera == nullptr) {
        _cabecera = new QWidget;
        _cabecera->hide();
    }

    // Identity block.
    _identidad = new QWidget;
    // The identity, entry and PIN blocks are built once here, outside any arrangement. disponer
    // later puts them into _contenido, which also gives them their parent.
    auto* id = new QVBoxLayout(_identidad);
    id->setSpacing(10);
    id->setContentsMargins(0, 0, 0, 0);
    _logo = new EtiquetaMedida;
    _logo->setObjectName(QStringLiteral("logoNegocio"));
    _logo->setAlignment(Qt::AlignCenter);
    KorvelCachedImage::Options logo;
    logo.fit = KorvelCachedImage::Fit::cover;
    logo.cornerRadius = 20;
    logo.cacheWidth = 176;
    logo.cache = _deps.imagenes;
    // The picture is a child of the tile and lies over its icon. It belongs to no layout, so
    // disponer sets its geometry by hand.
    _logoImagen = new KorvelCachedImage(QString(), logo, _logo);
    _logoImagen->setObjectName(QStringLiteral("logoNegocioImagen"));
    _logoImagen->hide();
    // Without a picture the tile's own icon shows through.
    connect(_logoImagen, &KorvelCachedImage::stateChanged, this, [this](KorvelCachedImage::State estado) {
        // A picture that finishes loading during a lockout must not cover the padlock, hence the
        // test on _segundos. actualizar applies the same condition when the lockout begins or
        // ends.
        _logoImagen->setVisible(estado == KorvelCachedImage::State::shown && _segundos <= 0);
    });
    id->addWidget(_logo, 0, Qt::AlignHCenter);
    _titulo = new EtiquetaMedida;
    _titulo->setObjectName(QStringLiteral("tituloPin"));
    _titulo->setAlignment(Qt::AlignCenter);
    _titulo->setWordWrap(true);
    id->addWidget(_titulo);
    _estacion = new EtiquetaMedida;
    _estacion->setObjectName(QStringLiteral("estacionPin"));
    _estacion->setAlignment(Qt::AlignCenter);
    _estacion->setStyleSheet(
        theme::hoja("background: %1; color: @textoInverso; border-radius: 10px; padding: 4px 12px;")
            .arg(css(core::brand::primaryLight)));
    id->addWidget(_estacion, 0, Qt::AlignHCenter);
    _subtitulo = new EtiquetaMedida;
    _subtitulo->setObjectName(QStringLiteral("subtituloPin"));
    _subtitulo->setAlignment(Qt::AlignCenter);
    _subtitulo->setWordWrap(true);
    id->addWidget(_subtitulo);

    _cajaBloqueo = new QFrame;
    _cajaBloqueo->setObjectName(QStringLiteral("cajaBloqueo"));
    _cajaBloqueo->setStyleSheet(theme::hoja("#cajaBloqueo { background: @peligroFondo; border: 1px solid %1; "
                                            "border-radius: 14px; } QLabel { color: %1; }")
                                    .arg(css(core::brand::danger)));
    auto* bl = new QVBoxLayout(_cajaBloqueo);
    auto* req = new EtiquetaMedida(QStringLiteral("TIEMPO DE ESPERA REQUERIDO"));
    req->setFont(AppFonts::font(12, FontWeight::bold));
    req->setAlignment(Qt::AlignCenter);
    bl->addWidget(req);
    _tiempoBloqueo = new EtiquetaMedida;
    _tiempoBloqueo->setObjectName(QStringLiteral("tiempoBloqueo"));
    // Digits of equal width keep the countdown from shifting sideways each second.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(40);
    mono.setBold(true);
    _tiempoBloqueo->setFont(mono);
    _tiempoBloqueo->setAlignment(Qt::AlignCenter);
    bl->addWidget(_tiempoBloqueo);
    auto* podras = new EtiquetaMedida(QStringLiteral("Podrás intentar ingresar tu PIN al finalizar el tiempo"));
    podras->setWordWrap(true);
    podras->setAlignment(Qt::AlignCenter);
    bl->addWidget(podras);
    id->addWidget(_cajaBloqueo);

    _cajaExpulsion = new QFrame;
    _cajaExpulsion->setObjectName(QStringLiteral("cajaExpulsion"));
    _cajaExpulsion->setStyleSheet(theme::hoja("#cajaExpulsion { background: @peligroFondo; border: 1px solid %1; "
                                              "border-radius: 14px; } QLabel { color: %1; font-weight: 600; }")
                                      .arg(css(core::brand::danger)));
    auto* el = new QVBoxLayout(_cajaExpulsion);
    _textoExpulsion = new EtiquetaMedida;
    _textoExpulsion->setObjectName(QStringLiteral("textoExpulsion"));
    _textoExpulsion->setWordWrap(true);
    _textoExpulsion->setAlignment(Qt::AlignCenter);
    el->addWidget(_textoExpulsion);
    id->addWidget(_cajaExpulsion);

    // PIN-less entries.
    _entradas = new QWidget;
    auto* en = new QVBoxLayout(_entradas);
    en->setContentsMargins(0, 0, 0, 0);
    en->setSpacing(8);
    _botonAutoservicio = botonEntrada(QStringLiteral("entrarAutoservicio"), QString(), MaterialIcon("storefront"));
    _botonKds = botonEntrada(QStringLiteral("entrarKds"), QString(), MaterialIcon("soup_kitchen"));
    _botonSuperAdmin = botonEntrada(QStringLiteral("entrarSuperAdmin"), QStringLiteral("Ingresar como Super Admin"),
                                    MaterialIcon("admin_panel_settings"));
    for (QPushButton* b : {_botonAutoservicio, _botonKds, _botonSuperAdmin}) {
        en->addWidget(b, 0, Qt::AlignHCenter);
    }
    connect(_botonAutoservicio, &QPushButton::clicked, this, [this] {
        // Self-service starts only while a register is open in the business. A missing cortes
        // provider counts as no open register and leads to the same warning.
        if (_ocupado || !_deps.impresoras) {
            return;
        }
        const auto estacion = _deps.impresoras->localAutoservicio();
        if (!estacion) {
            return;
        }
        if (_deps.cortes && _deps.cortes->hayCajaAbiertaNegocio()) {
            _deps.operador->loginEstacionAutoservicioSinPin(*estacion);
        } else {
            mostrarAviso(QStringLiteral("No hay ninguna caja abierta en el negocio. Abre caja primero para iniciar "
                                        "Autoservicio."),
                         static_cast<int>(SnackBar::Kind::warning), 4000);
        }
    });
    connect(_botonKds, &QPushButton::clicked, this, [this] {
        if (_ocupado || !_deps.impresoras) {
            return;
        }
        // The kitchen station has no register condition; it is enough that this device has one
        // assigned.
        if (const auto estacion = _deps.impresoras->localCocina()) {
            _deps.operador->loginEstacionKdsSinPin(*estacion);
        }
    });
    connect(_botonSuperAdmin, &QPushButton::clicked, this, [this] {
        // This entry needs both a business and a loaded profile, and does nothing without them.
        // The button itself is shown by actualizar only for the superAdmin role.
        const QString negocio = idNegocioActual();
        const auto& perfil = _deps.perfil->profile();
        if (_ocupado || negocio.isEmpty() || !perfil) {
            return;
        }
        _deps.operador->loginSuperAdminSinPin(negocio, *perfil);
    });

    // PIN block.
    _dots = new PinDots(6, 18);
    _dots->setObjectName(QStringLiteral("pinDots"));
    _mensaje = new EtiquetaMedida;
    _mensaje->setObjectName(QStringLiteral("mensajePin"));
    _mensaje->setAlignment(Qt::AlignCenter);
    _mensaje->setWordWrap(true);
    // As tall as the line that holds it, so a message that appears or goes does not move the
    // keypad.
    _mensaje->setFixedHeight(40);
    _mensaje->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(css(core::brand::danger)));
    auto* barra = new QProgressBar;
    barra->setObjectName(QStringLiteral("pinOcupado"));
    // A range from 0 to 0 makes Qt show a moving busy bar in place of a percentage.
    barra->setRange(0, 0);
    barra->setTextVisible(false);
    barra->setFixedSize(120, 6);
    barra->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: %1; border-radius: 3px; }"
                                        "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                             .arg(css(core::brand::hairline), css(core::brand::primary)));
    _spinner = barra;
    _keypad = new PinKeypad();
    _keypad->setObjectName(QStringLiteral("pinKeypad"));
    connect(_keypad, &PinKeypad::digitPressed, this, &PinLoginScreen::onNumberPressed);
    connect(_keypad, &PinKeypad::backspacePressed, this, &PinLoginScreen::onBackspacePressed);
    _bloquePin = new QWidget;
    auto* pl = new QVBoxLayout(_bloquePin);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(8);
    pl->addWidget(_dots, 0, Qt::AlignHCenter);
    auto* linea = new QWidget;
    linea->setFixedHeight(40);
    auto* ll = new QStackedLayout(linea);
    // StackAll lays the message and the busy bar over each other in the same space; actualizar
    // decides which of them is visible.
    ll->setStackingMode(QStackedLayout::StackAll);
    ll->addWidget(_mensaje);
    auto* centroBarra = new QWidget;
    auto* cb = new QHBoxLayout(centroBarra);
    cb->addWidget(barra, 0, Qt::AlignCenter);
    ll->addWidget(centroBarra);
    // From here on _spinner is the wrapper that centres the bar, so hiding it takes the whole
    // layer off the message.
    _spinner = centroBarra;
    pl->addWidget(linea);

    _contador = new QTimer(this);
    _contador->setInterval(1000);
    // Counts the lockout down one second per tick. At 2 the next tick leaves 1, and the one after
    // stops the timer, sets 0 and drops the error text, which unlocks the keypad through
    // actualizar. The penalty level in _estado and in the preferences is not touched, so it
    // carries over to the next failure.
    connect(_contador, &QTimer::timeout, this, [this] {
        if (_segundos > 1) {
            --_segundos;
        } else {
            _contador->stop();
            _segundos = 0;
            _errorTexto.reset();
        }
        actualizar();
    });

    // A change in any connected provider redraws the screen. operador and perfil are required,
    // while negocio and impresoras may be null and are tested here and wherever they are used.
    auto refrescar = [this] { actualizar(); };
    connect(_deps.operador.get(), &ActiveEmpleadoProvider::changed, this, refrescar);
    connect(_deps.perfil.get(), &ProfileProvider::changed, this, refrescar);
    if (_deps.negocio) {
        connect(_deps.negocio.get(), &NegocioProvider::changed, this, refrescar);
    }
    if (_deps.impresoras) {
        connect(_deps.impresoras.get(), &PrintersProvider::changed, this, refrescar);
    }
    // The order matters: the stored lockout sets _segundos, disponer gives the logo tile its size,
    // and actualizar reads both to draw the first state.
    cargarEstadoBloqueo();
    disponer();
    actualizar();
}

PinLoginScreen::~PinLoginScreen() = default;

// The provider's active business comes before the one in the profile. Without either the result is
// an empty string, which callers test with isEmpty.
QString PinLoginScreen::idNegocioActual() const {
    if (const auto activo = _deps.perfil->idNegocioActivo()) {
        return *activo;
    }
    const auto& perfil = _deps.perfil->profile();
    return perfil ? perfil->idNegocio.value_or(QString()) : QString();
}

// Restores the lockout saved by an earlier run. A missing key reads as 0, so a device without
// stored values starts unlocked with no failed attempts. The remaining seconds are worked out from
// the stored end time and the present, so closing the application does not pause the wait.
void PinLoginScreen::cargarEstadoBloqueo() {
    using S = domain::PinLockoutState;
    const auto leer = [this](const char* clave) {
        return _deps.preferences->getInt(QString::fromLatin1(clave)).value_or(0);
    };
    _estado.intentosFallidos = static_cast<int>(leer(S::kIntentosKey));
    _estado.nivelPenalizacion = static_cast<int>(leer(S::kNivelKey));
    _estado.bloqueadoHastaMs = leer(S::kBloqueadoHastaKey);
    _segundos = _estado.segundosRestantes(_deps.ahoraMs());
    if (_segundos > 0) {
        iniciarContadorRegresivo();
    }
}

// Restarting the timer makes the first tick come a full second after the lockout begins, even if
// it was already running.
void PinLoginScreen::iniciarContadorRegresivo() {
    _contador->stop();
    _contador->start();
}

// Clears the stored and the in-memory lockout together; with only one of them cleared, the old
// count would come back at the next failure or the next start. The PIN and the error text are left
// to the caller.
void PinLoginScreen::limpiarEstadoBloqueo() {
    quitarBloqueo(*_deps.preferences);
    _contador->stop();
    _estado = {};
    _segundos = 0;
}

void PinLoginScreen::mostrarAviso(const QString& texto, int kind, int ms) {
    SnackBar::show(this, texto, static_cast<SnackBar::Kind>(kind), ms);
}

// Applies what the domain function decides about a counted failure: sign the device out, start a
// lockout, or just count the attempt. The rules themselves are in domain::registrarIntentoFallido;
// this method stores the result, shows it and runs the countdown.
void PinLoginScreen::registrarIntentoFallido(const QString& mensaje) {
    using S = domain::PinLockoutState;
    const auto salida = domain::registrarIntentoFallido(_estado, mensaje, _deps.ahoraMs());
    if (salida.cerrarSesion) {
        // The lockout is cleared before signing out, so the next session on this device starts
        // from zero. The error text is set afterwards, and the sign-out comes last, when nothing
        // more of the screen is used.
        limpiarEstadoBloqueo();
        _errorTexto = salida.textoError;
        mostrarAviso(salida.avisoBloqueo, static_cast<int>(SnackBar::Kind::error), 5000);
        actualizar();
        if (_deps.cerrarSesionDispositivo) {
            _deps.cerrarSesionDispositivo();
        }
        return;
    }
    _estado = salida.estado;
    if (salida.minutosBloqueo) {
        // A lockout saves the new level and the end time and sets the attempts back to 0 for the
        // next round. The end is stored as a point in time, while the screen counts seconds: a
        // lockout of 5 minutes puts 300 in _segundos.
        _deps.preferences->setInt(QString::fromLatin1(S::kNivelKey), _estado.nivelPenalizacion);
        _deps.preferences->setInt(QString::fromLatin1(S::kIntentosKey), 0);
        _deps.preferences->setInt(QString::fromLatin1(S::kBloqueadoHastaKey), _estado.bloqueadoHastaMs);
        _segundos = *salida.minutosBloqueo * 60;
        _errorTexto = salida.textoError;
        iniciarContadorRegresivo();
        mostrarAviso(salida.avisoBloqueo, static_cast<int>(SnackBar::Kind::error), 5000);
    } else {
        // The count is saved at each failure, so restarting the application does not give the
        // attempts back.
        _deps.preferences->setInt(QString::fromLatin1(S::kIntentosKey), _estado.intentosFallidos);
        _errorTexto = salida.textoError;
        mostrarAviso(salida.textoError, static_cast<int>(SnackBar::Kind::error), 4000);
    }
    actualizar();
}

// Sends the typed PIN to the login that fits the profile and handles the answer in a continuation.
// _ocupado stays true from here until that answer, which blocks further digits, deletions and a
// second submit.
void PinLoginScreen::submitPin() {
    if (_segundos > 0 || _ocupado) {
        return;
    }
    _ocupado = true;
    _errorTexto.reset();
    const QString pin = _pin;
    const QString negocio = idNegocioActual();
    const auto& perfil = _deps.perfil->profile();
    const auto idFlotilla = _deps.perfil->idFlotilla();
    // A login needs a profile and at least a business or a fleet. Stopping here empties the PIN
    // and shows the error without counting a failed attempt.
    if (!perfil || (negocio.isEmpty() && !idFlotilla)) {
        _errorTexto = QStringLiteral("Error: Negocio/Flotilla no configurado.");
        _ocupado = false;
        _pin.clear();
        actualizar();
        return;
    }
    // Shows the busy bar and disables the entries without PIN before the login starts.
    actualizar();
    QFuture<bool> login;
    // The fleet login needs both a fleet role and a fleet id. A fleet role without an id goes on
    // to the employee login, and the check above has made sure that negocio is not empty in that
    // case.
    if ((perfil->rol == UserRole::fleetManager || perfil->rol == UserRole::fleetOperator) && idFlotilla) {
        login = _deps.operador->loginOperadorFlotillaConPin(*idFlotilla, pin, *perfil);
    } else {
        ActiveEmpleadoProvider::LoginPin datos;
        datos.idNegocio = negocio;
        datos.pin = pin;
        // Without the printers provider the login data keeps its defaults for the kitchen mode and
        // the register of this terminal.
        if (_deps.impresoras) {
            datos.esTerminalCocina = _deps.impresoras->esModoKdsDispositivo();
            if (const auto caja = _deps.impresoras->localCaja()) {
                datos.idCajaTerminal = caja->id;
                datos.nombreCajaTerminal = caja->nombre;
            }
        }
        auto cortes = _deps.cortes;
        auto operador = _deps.operador;
        // Waits only when no open register is known and the provider has not answered yet. If it
        // has answered and there is none, the login goes ahead at once with hayCajaAbierta false.
        if (cortes && !cortes->hayCajaAbiertaNegocio() && !cortes->respondio()) {
            // A PIN typed right after start-up must not be refused because the registers have not loaded yet.
            login = cortes->refrescarCortesActivos()
                        .then(operador.get(),
                              [cortes, operador, datos]() mutable {
                                  datos.hayCajaAbierta = cortes->hayCajaAbiertaNegocio();
                                  return operador->loginEmpleadoConPin(datos);
                              })
                        .unwrap();
        } else {
            datos.hayCajaAbierta = cortes && cortes->hayCajaAbiertaNegocio();
            login = operador->loginEmpleadoConPin(datos);
        }
    }
    // The context of the continuation is the provider and not the screen, so it also runs when the
    // screen is gone. The preferences and triggerSync are captured for that case, and the members
    // are reached only through yo once it has been tested.
    QPointer<PinLoginScreen> yo(this);
    login.then(_deps.operador.get(), [yo, preferences = _deps.preferences, triggerSync = _deps.triggerSync](bool ok) {
        if (ok) {
            // The guard has usually replaced the screen by now; the count is the device's, so clear it anyway.
            Haptics::medium();
            quitarBloqueo(*preferences);
            if (triggerSync) {
                triggerSync();
            }
        }
        if (yo.isNull()) {
            return;
        }
        yo->_ocupado = false;
        // The PIN is emptied after either answer, so a wrong one has to be typed again from the
        // first digit.
        yo->_pin.clear();
        if (ok) {
            // The preferences are already clear at this point; this call also resets the state in
            // memory and stops the countdown.
            yo->limpiarEstadoBloqueo();
            yo->actualizar();
            return;
        }
        Haptics::heavy();
        // Only failures classified as counted bring the lockout nearer. Any other kind shows its
        // text and leaves the attempts as they were.
        const auto falla = domain::classifyPinFailure(yo->_deps.operador->error());
        if (falla.kind == domain::PinFailureKind::counted) {
            yo->registrarIntentoFallido(falla.texto);
        } else {
            yo->_errorTexto = falla.texto;
            yo->actualizar();
        }
    });
}

// Adds one digit from the keypad or the keyboard. During a lockout it shows the time left and adds
// nothing; a full PIN or a running login drops the digit silently.
void PinLoginScreen::onNumberPressed(int digit) {
    if (_segundos > 0) {
        mostrarAviso(
            QStringLiteral("Dispositivo bloqueado. Espera %1 min.").arg(domain::formatearTiempoBloqueo(_segundos)),
            static_cast<int>(SnackBar::Kind::warning), 2000);
        return;
    }
    if (_pin.size() >= 6 || _ocupado) {
        return;
    }
    Haptics::light();
    // The first digit starts a new attempt, so the reason for being sent off shift and the last
    // login error are cleared.
    if (_pin.isEmpty()) {
        _deps.operador->clearKickedReason();
        _deps.operador->clearError();
    }
    // Works for 0 to 9, as the digits are consecutive characters: 7 gives '7'.
    _pin.append(QChar(u'0' + digit));
    _errorTexto.reset();
    actualizar();
    // The sixth dot is drawn first, then the PIN is sent without a confirming key.
    if (_pin.size() == 6) {
        submitPin();
    }
}

void PinLoginScreen::onBackspacePressed() {
    if (_segundos > 0 || _pin.isEmpty() || _ocupado) {
        return;
    }
    Haptics::light();
    _pin.chop(1);
    _errorTexto.reset();
    // The provider's error is cleared once no digit is left; the off-shift reason stays until a
    // new digit is typed.
    if (_pin.isEmpty()) {
        _deps.operador->clearError();
    }
    actualizar();
}

void PinLoginScreen::keyPressEvent(QKeyEvent* event) {
    const PinKeyAction accion = pinKeyAction(*event);
    switch (accion.kind) {
    case PinKeyAction::Kind::digit:
        onNumberPressed(accion.digit);
        break;
    case PinKeyAction::Kind::backspace:
        onBackspacePressed();
        break;
    case PinKeyAction::Kind::submit:
        // The confirm key does nothing with fewer than six digits, so an incomplete PIN is not
        // sent and costs no attempt.
        if (_pin.size() == 6 && !_ocupado) {
            submitPin();
        }
        break;
    case PinKeyAction::Kind::none:
        // The base class ignores a key it has no use for, which lets the parent handle it.
        // Returning here skips the accept below, which would stop that.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PinLoginScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QPointer<PinLoginScreen> yo(this);
    // The focus is taken once the event loop runs again after the show event. Without it, typed
    // digits would not reach keyPressEvent.
    QTimer::singleShot(0, this, [yo] {
        if (yo) {
            yo->setFocus(Qt::OtherFocusReason);
        }
    });
}

void PinLoginScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    disponer();
}

void PinLoginScreen::disponer() {
    const int w = width();
    const int h = height();
    // Two columns need a window at least 780 wide and wider than high; the tall tablet form needs
    // at least 700 by 950. So 1280 by 800 gives two columns, 768 by 1024 the tablet form, and 800
    // by 780 two columns, while 780 by 780 falls to one.
    const int modo = (w >= 780 && w > h) ? dosColumnas : (w >= 700 && h >= 950) ? tabletaAlta : unaColumna;
    const auto [diametro, separacion] = PinKeypad::sizeFor(h, modo == tabletaAlta, modo == dosColumnas);
    // Done before the early return because the key size follows the height, which can change while
    // the arrangement stays the same.
    _keypad->setKeyDiameter(diametro, separacion);
    if (modo == _disposicion) {
        return;
    }
    _disposicion = modo;
    const int tile = modo == tabletaAlta ? 88 : 72;
    _logo->setFixedSize(tile, tile);
    _logoImagen->setGeometry(0, 0, tile, tile);
    _titulo->setFont(AppFonts::font(modo == tabletaAlta ? 28 : 24, FontWeight::bold));
    _dots->setDotSize(modo == tabletaAlta ? 22 : 18);
    // A widget can hold only one layout, so the old one has to go before the next is created.
    // Deleting it leaves the widgets alive as children of _contenido, ready to be placed again.
    delete _contenido->layout();
    if (modo == dosColumnas) {
        _contenido->setMaximumWidth(920);
        // The 32 is the left and right margin of 16 around the content: a window 800 wide gives
        // min(920, 768) = 768.
        _contenido->setMinimumWidth(qMin(920, w - 32));
        auto* v = new QVBoxLayout(_contenido);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(_cabecera);
        v->addStretch();
        auto* fila = new QHBoxLayout;
        auto* izquierda = new QVBoxLayout;
        izquierda->addStretch();
        izquierda->addWidget(_identidad);
        izquierda->addSpacing(16);
        izquierda->addWidget(_entradas);
        izquierda->addStretch();
        auto* regla = new QFrame;
        regla->setFrameShape(QFrame::VLine);
        regla->setStyleSheet(QStringLiteral("color: %1;").arg(css(core::brand::hairline)));
        auto* derecha = new QVBoxLayout;
        derecha->addStretch();
        derecha->addWidget(_bloquePin);
        derecha->addWidget(_keypad, 0, Qt::AlignHCenter);
        derecha->addStretch();
        // Equal stretch factors share the width left over evenly between the identity side and the
        // keypad side.
        fila->addLayout(izquierda, 1);
        fila->addSpacing(24);
        fila->addWidget(regla);
        fila->addSpacing(24);
        fila->addLayout(derecha, 1);
        v->addLayout(fila);
        v->addStretch();
    } else {
        // Both narrow forms stack the same blocks and differ only in width here. The entries
        // without PIN come between the dots and the keypad.
        const int ancho = modo == tabletaAlta ? 540 : 480;
        _contenido->setMaximumWidth(ancho);
        _contenido->setMinimumWidth(qMin(ancho, w - 32));
        auto* v = new QVBoxLayout(_contenido);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(_cabecera);
        v->addStretch();
        v->addWidget(_identidad);
        v->addSpacing(12);
        v->addWidget(_bloquePin);
        v->addWidget(_entradas);
        v->addSpacing(8);
        v->addWidget(_keypad, 0, Qt::AlignHCenter);
        v->addStretch();
    }
}

// Redraws the widgets from the lockout, the PIN, the busy flag and the providers, without changing
// any of these. It can therefore be called after any change, and during a lockout it runs once a
// second.
void PinLoginScreen::actualizar() {
    const bool bloqueado = _segundos > 0;
    const auto& perfil = _deps.perfil->profile();
    _titulo->setText(perfil ? perfil->nombre : QStringLiteral("Negocio"));

    const int tile = _logo->width();
    if (bloqueado) {
        _logo->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px;").arg(css(core::brand::danger)));
        _logo->setPixmap(MaterialIcon("lock").pixmap(tile / 2, theme::color(theme::Rol::textoInverso)));
    } else {
        _logo->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 20px;").arg(css(core::brand::drawerBackground)));
        _logo->setPixmap(MaterialIcon("storefront").pixmap(tile / 2, theme::color(theme::Rol::textoInverso)));
    }
    const auto negocio = _deps.negocio ? _deps.negocio->negocio() : std::nullopt;
    // A missing business, a missing address and one made only of spaces all end as an empty
    // string, which keeps the picture hidden.
    const QString url = negocio ? negocio->urlLogo.value_or(QString()).trimmed() : QString();
    // Compared first so that the frequent redraws do not set the same address again.
    if (url != _logoImagen->url()) {
        _logoImagen->setUrl(url);
    }
    _logoImagen->setVisible(!bloqueado && !url.isEmpty() && _logoImagen->state() == KorvelCachedImage::State::shown);

    QString estacion;
    if (_deps.impresoras) {
        // A device with several roles shows just one label: kitchen first, then self-service, then
        // register.
        if (const auto cocina = _deps.impresoras->localCocina()) {
            estacion = QStringLiteral("KDS: ") + cocina->nombre;
        } else if (const auto kiosco = _deps.impresoras->localAutoservicio()) {
            estacion = QStringLiteral("Autoservicio: ") + kiosco->nombre;
        } else if (const auto caja = _deps.impresoras->localCaja()) {
            estacion = QStringLiteral("Terminal: ") + caja->nombre;
        }
    }
    _estacion->setText(estacion);
    _estacion->setVisible(!estacion.isEmpty());

    if (bloqueado) {
        _subtitulo->setText(QStringLiteral("Acceso bloqueado temporalmente por intentos fallidos"));
        _subtitulo->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(css(core::brand::danger)));
    } else {
        _subtitulo->setText(QStringLiteral("Ingresa tu PIN de 6 dígitos para acceder al POS o ERP"));
        _subtitulo->setStyleSheet(QStringLiteral("color: %1;").arg(css(core::brand::textSecondary)));
    }
    _cajaBloqueo->setVisible(bloqueado);
    _tiempoBloqueo->setText(domain::formatearTiempoBloqueo(_segundos));
    const auto& expulsion = _deps.operador->kickedReason();
    // The lockout box takes the place of the off-shift notice, which returns after the countdown
    // if its reason is still set.
    _cajaExpulsion->setVisible(expulsion.has_value() && !bloqueado);
    _textoExpulsion->setText(QStringLiteral("Fuera de turno: ") + expulsion.value_or(QString()));

    // Unlike the station label, the buttons do not exclude each other: a device with both stations
    // shows both.
    const auto kiosco = _deps.impresoras ? _deps.impresoras->localAutoservicio() : std::nullopt;
    const auto cocina = _deps.impresoras ? _deps.impresoras->localCocina() : std::nullopt;
    _botonAutoservicio->setVisible(kiosco.has_value());
    if (kiosco) {
        _botonAutoservicio->setText(QStringLiteral("Iniciar Autoservicio: ") + kiosco->nombre);
    }
    _botonKds->setVisible(cocina.has_value());
    if (cocina) {
        _botonKds->setText(QStringLiteral("Iniciar KDS: ") + cocina->nombre);
    }
    _botonSuperAdmin->setVisible(perfil && perfil->rol == UserRole::superAdmin);
    for (QPushButton* b : {_botonAutoservicio, _botonKds, _botonSuperAdmin}) {
        // The entries are closed while a PIN login is running, so that two logins do not overlap.
        b->setEnabled(!_ocupado);
    }
    // Hides the container as well when it has no button to show, so its place in the layout closes
    // up. The conditions are repeated because isVisible on the buttons would be false until the
    // screen itself is shown.
    _entradas->setVisible(kiosco || cocina || (perfil && perfil->rol == UserRole::superAdmin));

    _dots->setFilled(static_cast<int>(_pin.size()));
    _dots->setLocked(bloqueado);
    _keypad->setLocked(bloqueado);
    _spinner->setVisible(_ocupado);
    // Message and busy bar exclude each other. During a lockout the message is hidden too, as the
    // red box already explains the wait.
    _mensaje->setVisible(!_ocupado && !bloqueado);
    _mensaje->setText(_errorTexto.value_or(QString()));
}

} // namespace korvel::ui
