/*
 * Runs one pairing attempt at a time, with _codigo tying each asynchronous answer to its attempt.
 * generar draws a code, has it authorised on a worker thread, then starts the countdown and the
 * watch on the code's node. tick ends the attempt by time, alCambiarNodo by success. The visible
 * page is derived from the state flags in vista, so a change of state has to be followed by
 * mostrarVista. An unclaimed code is kept in _autorizadoSinReclamar until it is claimed or
 * withdrawn. _cerrado is shared with the worker, which can outlive the dialog.
 */
#include "app/presentation/screens/vinculaciones/qr_vinculacion_dialog.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/functions/functions_exception.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/vinculaciones/vinculacion_ui.h"
#include "app/presentation/widgets/capitalizar_palabras.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/qr_image.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <stdexcept>

namespace korvel::ui {

using core::json::Json;
using namespace std::chrono_literals;
using theme::Rol;

namespace {

QLabel* etiqueta(const QString& texto, theme::Hoja estilo, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(theme::hoja(estilo));
    return l;
}

QLabel* icono(core::MaterialIcon nombre, Rol color, QWidget* padre) {
    auto* l = new QLabel(padre);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(nombre.pixmap(56, theme::color(color)));
    return l;
}

// Best effort: a code nobody claimed stops being usable.
void retirar(const std::shared_ptr<platform::RealtimeDatabase>& rtdb, const QString& codigo) {
    if (!rtdb) {
        return;
    }
    // Nothing may escape from here: one caller is a detached pool task with nobody to report to,
    // and in generar's worker an exception would turn a finished authorisation into a failed one.
    try {
        rtdb->remove("qr_auth/" + codigo.toStdString());
    } catch (...) {
        // The server's own five-minute limit still ends it.
    }
}

} // namespace

// open() returns at once, and the dialog deletes itself when closed, so the returned pointer must
// not be used after that without a guard.
QrVinculacionDialog* QrVinculacionDialog::show(QWidget* contexto, ServiciosVinculacion servicios) {
    auto* d = new QrVinculacionDialog(std::move(servicios), contexto != nullptr ? contexto->window() : nullptr);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
    return d;
}

QrVinculacionDialog::QrVinculacionDialog(ServiciosVinculacion servicios, QWidget* parent)
    : QDialog(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("QrVinculacionDialog"));
    setWindowTitle(QStringLiteral("Vincular Dispositivo"));
    setModal(true);
    setMaximumWidth(480);
    setMinimumWidth(400);
    setStyleSheet(theme::hoja("#QrVinculacionDialog { background: @superficie; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 16, 20, 20);
    col->setSpacing(10);
    auto* cabecera = new QHBoxLayout;
    auto* titulo = new QLabel(QStringLiteral("Vincular Dispositivo"), this);
    titulo->setStyleSheet(theme::hoja("font-size: 18px; font-weight: 800; color: @textoPrincipal;"));
    cabecera->addWidget(titulo, 1);
    _cerrar = new QToolButton(this);
    _cerrar->setObjectName(QStringLiteral("cerrarQr"));
    _cerrar->setToolTip(QStringLiteral("Cerrar"));
    _cerrar->setAutoRaise(true);
    _cerrar->setMinimumSize(44, 44);
    _cerrar->setIcon(core::MaterialIcon("close").icon(22, theme::color(Rol::textoSecundario)));
    connect(_cerrar, &QToolButton::clicked, this, &QDialog::reject);
    cabecera->addWidget(_cerrar);
    col->addLayout(cabecera);

    // The pages are added in the order of the Vista enum (generando, fallida, vinculada, codigo),
    // because mostrarVista uses the enum value as the page index. A new page has to take the same
    // position in both places.
    _vistas = new QStackedWidget(this);
    // Generating.
    auto* generando = new QWidget(_vistas);
    auto* g = new QVBoxLayout(generando);
    g->addStretch(1);
    g->addWidget(icono("hourglass_top", Rol::primario, generando));
    g->addWidget(etiqueta(QStringLiteral("Generando código de sesión seguro..."),
                          "font-size: 14px; color: @textoSecundario;", generando));
    g->addStretch(1);
    _vistas->addWidget(generando);
    // Failed.
    auto* fallida = new QWidget(_vistas);
    auto* f = new QVBoxLayout(fallida);
    f->addStretch(1);
    f->addWidget(icono("warning", Rol::peligro, fallida));
    _textoError = etiqueta({}, "font-size: 14px; color: @peligroTexto;", fallida);
    _textoError->setObjectName(QStringLiteral("errorQr"));
    f->addWidget(_textoError);
    auto* otro = vinculacion::botonAncho(QStringLiteral("Generar nuevo código"), "refresh",
                                         QStringLiteral("generarNuevoQr"), true, fallida);
    connect(otro, &QPushButton::clicked, this, &QrVinculacionDialog::generar);
    f->addWidget(otro);
    f->addStretch(1);
    _vistas->addWidget(fallida);
    // Linked.
    auto* vinculada = new QWidget(_vistas);
    auto* v = new QVBoxLayout(vinculada);
    v->addStretch(1);
    v->addWidget(icono("check_circle", Rol::exito, vinculada));
    v->addWidget(
        etiqueta(QStringLiteral("¡Vinculado!"), "font-size: 20px; font-weight: 800; color: @exitoFuerte;", vinculada));
    v->addWidget(etiqueta(QStringLiteral("El empleado ya puede acceder con su PIN."),
                          "font-size: 14px; color: @textoSecundario;", vinculada));
    v->addStretch(1);
    _vistas->addWidget(vinculada);
    // Showing the code.
    auto* pagina = new QWidget(_vistas);
    auto* c = new QVBoxLayout(pagina);
    c->setSpacing(8);
    c->addWidget(etiqueta(QStringLiteral("Escanea este código desde la otra terminal para vincularla con su credencial "
                                         "aislada:"),
                          "font-size: 13px; color: @textoSecundario;", pagina));
    auto* nombreEtiqueta = new QLabel(QStringLiteral("Nombre de terminal (opcional)"), pagina);
    nombreEtiqueta->setStyleSheet(theme::hoja("font-size: 12px; font-weight: 600; color: @textoMedio;"));
    c->addWidget(nombreEtiqueta);
    _nombre = new QLineEdit(pagina);
    _nombre->setObjectName(QStringLiteral("nombreTerminalQr"));
    _nombre->setPlaceholderText(QStringLiteral("Ej. Caja Principal, Barra, Cocina"));
    theme::aplicarEstilo(_nombre, theme::Estilo::campo);
    capitalizarPalabras(_nombre);
    c->addWidget(_nombre);
    auto* chips = new QHBoxLayout;
    // The first value of each pair is the identifier sent in the authorisation request, and the
    // second is only the caption. The identifier is also kept as a property of the chip, where
    // setTipo finds it.
    const std::pair<const char*, QString> tipos[] = {{"pos", QStringLiteral("POS")},
                                                     {"kds", QStringLiteral("KDS Cocina")},
                                                     {"autoservicio", QStringLiteral("Autoservicio")}};
    for (const auto& [id, texto] : tipos) {
        auto* chip = new QPushButton(texto, pagina);
        chip->setObjectName(QStringLiteral("chip_") + QString::fromLatin1(id));
        chip->setProperty("tipo", QString::fromLatin1(id));
        chip->setCursor(Qt::PointingHandCursor);
        // The kind is part of the authorisation request, so another kind needs another code.
        // setTipo has to run first because generar reads _tipo. The name field has no such
        // handler: a name typed later goes out with the next generar.
        connect(chip, &QPushButton::clicked, this, [this, tipo = QString::fromLatin1(id)] {
            setTipo(tipo);
            generar();
        });
        _chips << chip;
        chips->addWidget(chip);
    }
    c->addLayout(chips);
    _qr = new QLabel(pagina);
    _qr->setObjectName(QStringLiteral("imagenQr"));
    _qr->setAlignment(Qt::AlignCenter);
    _qr->setFixedHeight(208);
    c->addWidget(_qr);
    c->addWidget(
        etiqueta(QStringLiteral("Código de vinculación manual"), "font-size: 12px; color: @textoApagado;", pagina));
    _textoCodigo = etiqueta({}, "font-size: 30px; font-weight: 800; color: @textoPrincipal;", pagina);
    QFont espaciada = _textoCodigo->font();
    espaciada.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    _textoCodigo->setFont(espaciada);
    _textoCodigo->setObjectName(QStringLiteral("codigoQr"));
    _textoCodigo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    c->addWidget(_textoCodigo);
    _cuenta = etiqueta({}, "font-size: 13px; font-weight: 600; color: @avisoTexto;", pagina);
    _cuenta->setObjectName(QStringLiteral("cuentaQr"));
    c->addWidget(_cuenta);
    auto* botones = new QHBoxLayout;
    auto* regenerar = vinculacion::botonAncho(QStringLiteral("Regenerar QR"), "refresh", QStringLiteral("regenerarQr"),
                                              false, pagina);
    connect(regenerar, &QPushButton::clicked, this, &QrVinculacionDialog::generar);
    botones->addWidget(regenerar);
    auto* terminales = vinculacion::botonAncho(QStringLiteral("Ver terminales"), "devices",
                                               QStringLiteral("verTerminalesQr"), false, pagina);
    connect(terminales, &QPushButton::clicked, this, [this] {
        // The parent and the callback are copied before reject(), because closing may schedule
        // this dialog for deletion. Nothing after that call touches a member.
        QPointer<QWidget> sobre = parentWidget();
        auto abrir = _s.abrirTerminales;
        reject();
        if (abrir && sobre) {
            abrir(sobre);
        }
    });
    botones->addWidget(terminales);
    c->addLayout(botones);
    _vistas->addWidget(pagina);
    col->addWidget(_vistas, 1);

    _reloj = new QTimer(this);
    _reloj->setInterval(1000);
    connect(_reloj, &QTimer::timeout, this, &QrVinculacionDialog::tick);
    // Marks the chip of the default kind before the page is first seen.
    setTipo(_tipo);
    // The first code is requested from the event loop, once construction is over and show() has
    // opened the dialog. Until then _generando is already true, so mostrarVista selects the
    // waiting page.
    QTimer::singleShot(0, this, &QrVinculacionDialog::generar);
    mostrarVista();
}

// Covers a dialog destroyed without passing through done(), for instance together with its parent.
// After a normal close the code has already been taken out, and the second call finds nothing to
// withdraw.
QrVinculacionDialog::~QrVinculacionDialog() {
    _cerrado->store(true);
    retirarCodigoSinReclamar();
}

// Accepting, rejecting and the close button all pass through here. The flag goes up first, so a
// worker still waiting for its answer sees it; the base call comes last because it closes the
// dialog and emits its signals.
void QrVinculacionDialog::done(int resultado) {
    _cerrado->store(true);
    detenerEspera();
    retirarCodigoSinReclamar();
    QDialog::done(resultado);
}

// Only records the kind and restyles the chips; the shown code stays as it is until generar runs.
// An identifier that no chip carries leaves them all unselected.
void QrVinculacionDialog::setTipo(const QString& tipo) {
    _tipo = tipo;
    for (auto* chip : _chips) {
        theme::aplicarEstilo(chip, chip->property("tipo").toString() == tipo ? theme::Estilo::chipSeleccionado
                                                                             : theme::Estilo::chip);
    }
}

// Minutes and seconds are padded to two digits: 125 seconds give 125 / 60 = 2 and 125 % 60 = 5, so
// "Expira en: 02:05".
QString QrVinculacionDialog::textoRestante(int segundos) {
    return QStringLiteral("Expira en: %1:%2")
        .arg(segundos / 60, 2, 10, QLatin1Char('0'))
        .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

// The order of the tests is the precedence: a running request hides an older error, and an error
// hides the code. With no flag set, the code page is shown.
QrVinculacionDialog::Vista QrVinculacionDialog::vista() const {
    if (_generando) {
        return Vista::generando;
    }
    if (_error) {
        return Vista::fallida;
    }
    return _vinculado ? Vista::vinculada : Vista::codigo;
}

void QrVinculacionDialog::mostrarVista() {
    const Vista v = vista();
    _vistas->setCurrentIndex(static_cast<int>(v));
    // The success page closes by itself after a moment, so it offers no close button.
    _cerrar->setVisible(v != Vista::vinculada);
    _textoError->setText(_error.value_or(QString()));
    // The QR image carries the bare digits, while the label shows them as codigoLegible formats
    // them.
    if (_codigo) {
        _textoCodigo->setText(vinculacion::codigoLegible(*_codigo));
        _qr->setPixmap(QPixmap::fromImage(qrImage(_codigo->toUtf8(), 200)));
    }
    _cuenta->setText(textoRestante(_restantes));
}

void QrVinculacionDialog::detenerEspera() {
    _reloj->stop();
    _vigilancia.reset();
}

void QrVinculacionDialog::retirarCodigoSinReclamar() {
    if (_vinculado || !_autorizadoSinReclamar) {
        return;
    }
    // The member is emptied before the task starts, so done() followed by the destructor sends one
    // removal and not two. The task holds its own copies and does not need the dialog any more.
    const QString codigo = *std::exchange(_autorizadoSinReclamar, std::nullopt);
    (void)QtConcurrent::run(hilosDeLaAplicacion(), [rtdb = _s.rtdb, codigo] { retirar(rtdb, codigo); });
}

void QrVinculacionDialog::generar() {
    if (_vinculado) {
        return;
    }
    // The code shown until now is given up: nobody may claim it after this.
    retirarCodigoSinReclamar();
    _generando = true;
    _error.reset();
    // The upper bound is excluded, so the result lies between 100000 and 999999: six digits with
    // no leading zero to lose. system() draws from the operating system's random source.
    const QString codigo = QString::number(QRandomGenerator::system()->bounded(100000, 1000000));
    _codigo = codigo;
    // Noted before the server answers, so that closing in the meantime already withdraws the code.
    // The worker's own check of the closed flag covers a removal that ran before the authorisation
    // took effect.
    _autorizadoSinReclamar = codigo;
    mostrarVista();
    // Built here because it reads the name field, and widgets may be touched only on the GUI
    // thread. The worker receives finished copies and never uses the dialog itself.
    const Json solicitud = vinculacion::solicitudAutorizacion(codigo, _s.idNegocio ? _s.idNegocio() : std::nullopt,
                                                              _nombre->text(), _tipo);
    auto auth = _s.auth;
    auto funciones = _s.funciones;
    auto rtdb = _s.rtdb;
    auto cerrado = _cerrado;
    QPointer<QrVinculacionDialog> yo(this);
    enSegundoPlano(
        this,
        [auth, funciones, rtdb, cerrado, codigo, solicitud] {
            if (!auth || !auth->currentUser()) {
                throw std::runtime_error("Exception: No hay usuario autenticado");
            }
            if (!auth->idToken()) {
                throw std::runtime_error("Exception: No se pudo obtener el token de Firebase");
            }
            if (!funciones) {
                throw std::runtime_error("Exception: Las funciones en la nube no están configuradas");
            }
            try {
                funciones->post("authorizeqrsession", Json{{"data", solicitud}}, 20s);
            } catch (const platform::FunctionsException& e) {
                // The HTTP status and the body are put into the message, since the failed page
                // shows nothing but this text.
                throw std::runtime_error(QStringLiteral("Exception: HTTP error %1: %2")
                                             .arg(e.httpStatus())
                                             .arg(QString::fromStdString(e.body()))
                                             .toStdString());
            }
            // Closed while the answer was on its way: the new code must not stay claimable.
            if (cerrado->load()) {
                retirar(rtdb, codigo);
            }
        },
        [yo, codigo](const Resultado<std::monostate>& r) {
            // Example: 123456 is requested, then the user regenerates and gets 654321. The answer
            // for 123456 no longer equals _codigo, so it leaves _generando set for the request
            // still running.
            if (!yo || yo->_codigo != codigo || yo->_vinculado) {
                return; // an earlier code's answer; that code was already withdrawn
            }
            yo->_generando = false;
            if (!r.ok()) {
                yo->_error = r.error;
                yo->mostrarVista();
                return;
            }
            // The five minutes count from the arrival of the answer, not from the request.
            yo->_restantes = kSegundosVigencia;
            yo->_reloj->start();
            // Cleared before the new watch starts; a token seen under the previous code would
            // otherwise make the first empty value of this node look like a claim.
            yo->_tokenVisto = false;
            yo->_vigilancia.reset();
            if (yo->_s.rtdb) {
                platform::ListenOptions o;
                o.context = yo.data();
                QPointer<QrVinculacionDialog> d = yo;
                yo->_vigilancia = yo->_s.rtdb->listen(
                    "qr_auth/" + codigo.toStdString(),
                    [d, codigo](const Json& valor) {
                        // A value queued for an earlier code can still arrive after a
                        // regeneration; comparing the codes drops it.
                        if (d && d->_codigo == codigo) {
                            d->alCambiarNodo(valor);
                        }
                    },
                    {}, o);
            }
            yo->mostrarVista();
        });
}

void QrVinculacionDialog::tick() {
    if (_cerrado->load()) {
        return;
    }
    // Zero is still displayed for a second: the tick that goes from 1 to 0 shows 00:00, and the
    // next one reports the expiry. Starting from 300, that is the 301st tick.
    if (_restantes > 0) {
        --_restantes;
    } else {
        _reloj->stop();
        _error = QStringLiteral("El código QR ha expirado. Por favor genera uno nuevo.");
    }
    mostrarVista();
}

// Recognises a claim in two steps: first a value with a token that is not null, then an empty
// node. An empty node alone proves nothing, since it may not have been written yet or may have
// been withdrawn, so _tokenVisto has to be set first.
void QrVinculacionDialog::alCambiarNodo(const Json& valor) {
    if (_cerrado->load() || _vinculado) {
        return;
    }
    if (valor.is_object() && valor.contains("token") && !valor["token"].is_null()) {
        _tokenVisto = true;
        return;
    }
    if (!_tokenVisto || !valor.is_null()) {
        return;
    }
    // The terminal read its token and removed the node: it is signed in.
    _vinculado = true;
    // The claimed code is no longer ours to withdraw, and the stopped clock cannot replace the
    // success page with an expiry message.
    _autorizadoSinReclamar.reset();
    detenerEspera();
    Haptics::heavy();
    mostrarVista();
    QPointer<QrVinculacionDialog> yo(this);
    // The success page stays for 2.5 seconds. The user may close the dialog with the keyboard in
    // that time, hence the check before accepting.
    QTimer::singleShot(2500, this, [yo] {
        if (!yo || yo->_cerrado->load()) {
            return;
        }
        // The parent is read before accept(), and the message is shown over it because the dialog
        // itself is going away. Without a parent there is no message.
        QWidget* sobre = yo->parentWidget();
        yo->accept();
        if (sobre != nullptr) {
            SnackBar::show(sobre, QStringLiteral("¡Dispositivo vinculado con éxito!"), SnackBar::Kind::success, 4000);
        }
    });
}

} // namespace korvel::ui
