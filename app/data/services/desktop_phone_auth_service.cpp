/*
 * Drives one phone verification at a time through a single promise, `_pendiente`, and afterwards
 * makes two plain blocking HTTP calls. A request starts a local callback server and a timer, then
 * either hands the page to the link opener or fetches it on a worker. The callback, the time-out,
 * a cancellation or a failed page opening may each come first; all go through `completar` or
 * `fallar`, which take the promise out of `_pendiente`, so it is settled once. `_estado` ties a
 * callback to the current request, and `_generacion` lets late worker reports be recognised and
 * dropped.
 */
#include "app/data/services/desktop_phone_auth_service.h"

#include "app/core/json/json.h"
#include "app/platform/http/loopback_http_server.h"
#include "app/platform/http/network_exception.h"
#include "app/platform/platform_exception.h"

#include <QColor>
#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>

namespace korvel::data {

using core::json::Json;

namespace {

// Shared by both ways of opening the page: the link opener refusing it and the worker failing to
// fetch a local one.
const QString kSinNavegador = QStringLiteral("No se pudo abrir el navegador web para completar la verificación.");

// Percent-encoding leaves only ASCII, so Latin-1 loses nothing. "+52" becomes "%2B52", which the
// page reads back as a plus.
QString enc(const QString& valor) {
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

// Parsing runs with exceptions off: malformed text yields a discarded value, which is not an
// object either, so both cases end in the same exception. The HTTP status only appears in the
// message; callers judge it after this returns.
Json leerObjeto(const platform::HttpResponse& respuesta) {
    Json cuerpo = Json::parse(respuesta.body, nullptr, false);
    if (!cuerpo.is_object()) {
        throw platform::ResponseFormatException(
            QStringLiteral("Respuesta ilegible del servidor (%1).").arg(respuesta.status));
    }
    return cuerpo;
}

// A missing key and a value of another type both give an empty string, so callers need one
// emptiness test instead of a type check for each field.
QString texto(const Json& objeto, const char* clave) {
    const auto it = objeto.find(clave);
    return it != objeto.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

DesktopPhoneAuthService::DesktopPhoneAuthService(std::shared_ptr<platform::HttpClient> http,
                                                 const platform::PlatformConfig& config,
                                                 std::shared_ptr<platform::LinkOpener> opener, QObject* parent)
    : QObject(parent), _http(std::move(http)), _config(config), _opener(std::move(opener)) {}

// Settles a pending promise as cancelled, so whoever holds its future is not left waiting for a
// service that no longer exists.
DesktopPhoneAuthService::~DesktopPhoneAuthService() {
    cancelPendingVerification();
}

// Draws 32 characters from 62 with the system's secure generator, about 190 bits. Letters and
// digits only, so the value goes into the page's URL without encoding.
QString DesktopPhoneAuthService::generateState() {
    static const QString alfabeto = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString estado;
    for (int i = 0; i < 32; ++i) {
        // The bound is exclusive: indexes run from 0 to 61 and never pass the end of the alphabet.
        estado.append(alfabeto.at(static_cast<int>(QRandomGenerator::system()->bounded(alfabeto.size()))));
    }
    return estado;
}

// Title and message are escaped because `atender` passes in text taken from the callback's query.
// All five values go to one `arg` call, which substitutes them in a single pass, so a "%1" inside
// a message stays as text. The error colour #EF4444 gives the badge background
// rgba(239,68,68,0.1).
QByteArray DesktopPhoneAuthService::buildHtmlResponse(bool error, const QString& message, const QString& title) {
    const QString color = error ? QStringLiteral("#EF4444") : QStringLiteral("#10B981");
    return QStringLiteral(
               "<!doctype html><html lang=\"es\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
               "content=\"width=device-width, initial-scale=1\"><title>%1 — Korvel Quillmar</title></head>"
               "<body style=\"margin:0;background:#F1F5F9;font-family:sans-serif\"><div style=\"max-width:420px;"
               "margin:10vh auto;background:#fff;border-radius:16px;padding:32px;text-align:center\">"
               "<div style=\"width:64px;height:64px;margin:0 auto 16px;border-radius:32px;line-height:64px;"
               "font-size:32px;color:%3;background:%4\">%5</div><h1 style=\"font-size:22px\">%1</h1>"
               "<p>%2</p></div></body></html>")
        .arg(title.toHtmlEscaped(), message.toHtmlEscaped(), color,
             // The badge's colour at alpha 0x1A.
             QStringLiteral("rgba(%1,%2,%3,0.1)")
                 .arg(QColor(color).red())
                 .arg(QColor(color).green())
                 .arg(QColor(color).blue()),
             error ? QStringLiteral("!") : QStringLiteral("✓"))
        .toUtf8();
}

bool DesktopPhoneAuthService::esLoopback(const QUrl& url) {
    const QHostAddress host(url.host());
    return url.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback());
}

quint16 DesktopPhoneAuthService::puertoPendiente() const {
    return _servidor != nullptr ? _servidor->port() : 0;
}

// The returned future may already be finished with an error when the port or the page cannot be
// opened, so callers handle those failures in the same place as later ones.
QFuture<QString> DesktopPhoneAuthService::requestVerificationId(const QString& phone) {
    cancelPendingVerification();
    // The cancellation above has already raised the counter once, so a request moves it by two.
    // Only equality is ever tested: the copy passed to `abrirPagina` tells this request from later
    // ones.
    const quint64 generacion = ++_generacion;
    // Set before the server exists, so the first callback is already compared with this request's
    // state.
    _estado = generateState();
    auto promesa = std::make_shared<QPromise<QString>>();
    promesa->start();
    const QFuture<QString> futuro = promesa->future();
    _servidor = new platform::LoopbackHttpServer(
        [this](const platform::LoopbackRequest& pedido, const platform::LoopbackHttpServer::Responder& responder) {
            responder(atender(pedido));
        },
        this);
    if (!_servidor->listen()) {
        // Read before the cleanup, which sets `_servidor` to null.
        const QString razon = _servidor->errorString();
        limpiarServidor();
        promesa->setException(std::make_exception_ptr(
            platform::PlatformException(QStringLiteral("No se pudo abrir el puerto local: ") + razon)));
        promesa->finish();
        return futuro;
    }
    // Becomes pending only once the port is open. The failure path above therefore has no timer to
    // stop and finishes its own promise directly.
    _pendiente = promesa;
    _timer = new QTimer(this);
    _timer->setSingleShot(true);
    connect(_timer, &QTimer::timeout, this, [this] {
        fallar(
            DesktopPhoneAuthException(QStringLiteral("Tiempo de espera agotado. Intenta enviar el código nuevamente."),
                                      QStringLiteral("timeout")));
    });
    // Three minutes unless `setEsperaMaxima` changed it; a change applies from the next request
    // on.
    _timer->start(_esperaMaxima);

    // Built as text: a QUrl round trip would turn the "%2B" of "+52" back into a "+", which reads as a space.
    const QByteArray crudo = (QString::fromStdString(_config.korvelWebUrl) +
                              QStringLiteral("/korvel/verificar-telefono?phone=%1&port=%2&state=%3")
                                  .arg(enc(phone), QString::number(_servidor->port()), _estado))
                                 .toUtf8();
    // The bytes are taken as already encoded, and strict mode makes malformed ones an invalid URL
    // instead of repairing them.
    const QUrl pagina = QUrl::fromEncoded(crudo, QUrl::StrictMode);
    // With an empty site address the text would still parse as a valid relative URL, so emptiness
    // is tested separately.
    const bool valida = !_config.korvelWebUrl.empty() && pagina.isValid();
    if (valida && esLoopback(pagina)) {
        abrirPagina(crudo, generacion);
    } else if (!valida || !_opener || !_opener->open(pagina)) {
        // Closes the server and settles the first promise as cancelled. That promise can carry no
        // second error, so the caller gets a separate future holding the browser message.
        cancelPendingVerification();
        QPromise<QString> fallo;
        fallo.start();
        fallo.setException(std::make_exception_ptr(DesktopPhoneAuthException(kSinNavegador)));
        fallo.finish();
        return fallo.future();
    }
    return futuro;
}

// Everything the worker needs is copied here on the calling thread: the shared client keeps itself
// alive, and the callback address is built while `_servidor` is known to exist. The worker itself
// never touches the service's members.
void DesktopPhoneAuthService::abrirPagina(const QByteArray& url, quint64 generacion) {
    // The site on this machine: fetched here and its redirect followed, only back to our own callback.
    auto http = _http;
    const QString callback = QStringLiteral("http://127.0.0.1:%1/callback").arg(_servidor->port());
    // Only carried by the worker; it is dereferenced later, inside the call posted to the
    // application object.
    QPointer<DesktopPhoneAuthService> yo(this);
    (void)QtConcurrent::run([http, url, callback, yo, generacion] {
        bool abierta = false;
        try {
            platform::HttpRequest pedido;
            pedido.url = url.toStdString();
            pedido.timeout = kLimiteHttp;
            const auto respuesta = http->send(pedido);
            const QString destino = QString::fromStdString(respuesta.header("location").value_or(std::string()));
            if (respuesta.status >= 300 && respuesta.status < 400 &&
                (destino == callback || destino.startsWith(callback + QLatin1Char('?')))) {
                platform::HttpRequest vuelta;
                vuelta.url = destino.toStdString();
                vuelta.timeout = kLimiteHttp;
                // Plays the browser's part: this request reaches our own server, and `atender`
                // settles the promise from its query. The reply is not needed here. An exception
                // skips the next line, so it is reported as a failure to open.
                http->send(vuelta);
                abierta = true;
            }
        } catch (const std::exception&) {
        }
        if (!abierta) {
            // Posted to the application object rather than to the service, which may have been
            // destroyed while the worker was blocked.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [yo, generacion] {
                // The failure is dropped if the service is gone, if a cancellation or newer
                // request moved the counter, or if this request was already settled, for example
                // by the time-out.
                if (yo && yo->_generacion == generacion && yo->_pendiente) {
                    yo->fallar(DesktopPhoneAuthException(kSinNavegador));
                }
            });
        }
    });
}

// Checks go from cheapest to most specific: path, state, error, then id. The promise is never
// settled inside this call; that is queued, so the reply is returned while the server is still
// open.
platform::LoopbackResponse DesktopPhoneAuthService::atender(const platform::LoopbackRequest& pedido) {
    using platform::LoopbackResponse;
    if (pedido.path != QLatin1String("/callback")) {
        // Other paths, such as a browser's request for an icon, get an empty answer and leave the
        // verification pending.
        return LoopbackResponse::vacia(204);
    }
    // A missing or wrong state is answered with 400 but does not fail the verification: the real
    // callback may still arrive, and a stray request cannot end the wait.
    if (pedido.valor(QStringLiteral("state")).isEmpty() || pedido.valor(QStringLiteral("state")) != _estado ||
        !_pendiente) {
        return LoopbackResponse::html(
            400, buildHtmlResponse(true,
                                   QStringLiteral("El token de verificación no coincide. Vuelve a intentarlo "
                                                  "desde Korvel Quillmar."),
                                   QStringLiteral("Solicitud inválida")));
    }
    const QString error = pedido.valor(QStringLiteral("error"));
    const QString verificationId = pedido.valor(QStringLiteral("verificationId"));
    // Tested before the id, so a callback carrying both counts as failed.
    if (!error.isEmpty()) {
        // Answered first, then failed: failing closes the server.
        QMetaObject::invokeMethod(
            this, [this, error] { fallar(DesktopPhoneAuthException(error)); }, Qt::QueuedConnection);
        return LoopbackResponse::html(200,
                                      buildHtmlResponse(true, error, QStringLiteral("Verificación no completada")));
    }
    if (!verificationId.isEmpty()) {
        // Queued like the error case. If two valid callbacks arrive before it runs, the second
        // finds no promise and only repeats the cleanup.
        QMetaObject::invokeMethod(
            this, [this, verificationId] { completar(verificationId); }, Qt::QueuedConnection);
        return LoopbackResponse::html(
            200, buildHtmlResponse(false,
                                   QStringLiteral("Ya puedes cerrar esta pestaña y escribir el código de 6 "
                                                  "dígitos en Korvel Quillmar."),
                                   QStringLiteral("¡Código SMS enviado!")));
    }
    // Neither value was present: the verification stays pending until another callback, the
    // time-out or a cancellation.
    return LoopbackResponse::html(400, buildHtmlResponse(true,
                                                         QStringLiteral("No se recibió el identificador de "
                                                                        "verificación."),
                                                         QStringLiteral("Respuesta incompleta")));
}

// The promise is taken out and the server closed before the result is published. Code woken by the
// future may start a new request at once, and a cleanup done afterwards would tear down that
// request's server and timer.
void DesktopPhoneAuthService::completar(const QString& verificationId) {
    auto promesa = std::exchange(_pendiente, nullptr);

    limpiarServidor();
    if (promesa) {
        promesa->addResult(verificationId);
        promesa->finish();
    }
}

// Same order as `completar`, for the same reason. With nothing pending it only cleans up, which
// lets cancellation be called at any time.
void DesktopPhoneAuthService::fallar(const DesktopPhoneAuthException& error) {
    auto promesa = std::exchange(_pendiente, nullptr);

    limpiarServidor();
    if (promesa) {
        promesa->setException(std::make_exception_ptr(error));
        promesa->finish();
    }
}

// Can be called repeatedly, since the pointers are cleared. The timer is stopped at once so that
// it cannot fire into a later request. Both objects are deleted later because this may run inside
// the timer's own signal.
void DesktopPhoneAuthService::limpiarServidor() {
    if (_timer != nullptr) {
        _timer->stop();
        _timer->deleteLater();
        _timer = nullptr;
    }
    if (_servidor != nullptr) {
        _servidor->close();
        _servidor->deleteLater();
        _servidor = nullptr;
    }
}

void DesktopPhoneAuthService::cancelPendingVerification() {
    // Invalidates a page fetch still running on a worker, even when no new request follows.
    ++_generacion;
    fallar(DesktopPhoneAuthException(QStringLiteral("Verificación cancelada."), QStringLiteral("cancelled"), true));
}

// Matches by substring and without regard to case, because the service can extend a code:
// "TOO_MANY_ATTEMPTS_TRY_LATER" is caught by the shorter name. An unknown code is shown as
// received after a general prefix.
QString DesktopPhoneAuthService::mapIdentityToolkitError(const QString& raw) {
    const QString upper = raw.toUpper();
    if (upper.contains(QLatin1String("INVALID_CODE"))) {
        return QStringLiteral("Código incorrecto. Intenta de nuevo.");
    }
    if (upper.contains(QLatin1String("SESSION_EXPIRED")) || upper.contains(QLatin1String("CODE_EXPIRED"))) {
        return QStringLiteral("El código ha expirado. Vuelve y solicita uno nuevo.");
    }
    if (upper.contains(QLatin1String("INVALID_SESSION_INFO"))) {
        return QStringLiteral("La sesión de verificación no es válida. Solicita un código nuevo.");
    }
    if (upper.contains(QLatin1String("TOO_MANY_ATTEMPTS"))) {
        return QStringLiteral("Demasiados intentos fallidos. Espera un momento e intenta de nuevo.");
    }
    return QStringLiteral("Error al verificar código: ") + raw;
}

// Blocks for the HTTP exchange. The body is parsed before the status is looked at, so an
// unreadable reply throws `ResponseFormatException` whatever its status, and only readable
// refusals become `DesktopPhoneAuthException`.
DesktopPhoneOtpResult DesktopPhoneAuthService::verifyOtpCode(const QString& code, const QString& verificationId) const {
    platform::HttpRequest pedido;
    pedido.method = platform::HttpMethod::Post;
    pedido.url = _config.firebaseAuthUrl + "/v1/accounts:signInWithPhoneNumber?key=" +
                 QUrl::toPercentEncoding(QString::fromStdString(_config.firebaseApiKey)).toStdString();
    pedido.setHeader("Content-Type", "application/json");
    pedido.body = Json({{"sessionInfo", verificationId.toStdString()}, {"code", code.toStdString()}}).dump();
    pedido.timeout = kLimiteHttp;
    const auto respuesta = _http->send(pedido);
    const Json cuerpo = leerObjeto(respuesta);
    if (respuesta.status == 200) {
        DesktopPhoneOtpResult resultado;
        resultado.idToken = texto(cuerpo, "idToken").toStdString();
        resultado.uid = texto(cuerpo, "localId");
        // A 200 without both the token and the user id is treated as a failure, so a returned
        // result always has the two.
        if (resultado.idToken.empty() || resultado.uid.isEmpty()) {
            throw DesktopPhoneAuthException(QStringLiteral("Respuesta inválida del servidor de autenticación."));
        }
        const QString refresh = texto(cuerpo, "refreshToken");
        // The refresh token is optional: when absent, the field stays none instead of holding an
        // empty string.
        if (!refresh.isEmpty()) {
            resultado.refreshToken = refresh.toStdString();
        }
        return resultado;
    }
    // Kept unless the reply has a non-empty `error.message`. A message of "SESSION_EXPIRED" gives
    // the expired-code text for the user and stays available unchanged through `codigo()`.
    QString raw = QStringLiteral("UNKNOWN_ERROR");
    if (const auto error = cuerpo.find("error"); error != cuerpo.end() && error->is_object()) {
        const QString mensaje = texto(*error, "message");
        if (!mensaje.isEmpty()) {
            raw = mensaje;
        }
    }
    throw DesktopPhoneAuthException(mapIdentityToolkitError(raw), raw);
}

// Blocks like `verifyOtpCode`, but here `error` is read as a plain string that goes straight to
// the user. If it is missing or not a string, the general message is used. These exceptions carry
// no code.
std::string DesktopPhoneAuthService::exchangeIdTokenForCustomToken(const std::string& idToken) const {
    platform::HttpRequest pedido;
    pedido.method = platform::HttpMethod::Post;
    pedido.url = _config.korvelWebUrl + "/api/auth/pc-custom-token";
    pedido.setHeader("Content-Type", "application/json");
    pedido.body = Json({{"idToken", idToken}}).dump();
    pedido.timeout = kLimiteHttp;
    const auto respuesta = _http->send(pedido);
    const Json cuerpo = leerObjeto(respuesta);
    if (respuesta.status == 200) {
        const QString token = texto(cuerpo, "customToken");
        if (token.isEmpty()) {
            throw DesktopPhoneAuthException(QStringLiteral("No se recibió el token de sesión."));
        }
        return token.toStdString();
    }
    const QString error = texto(cuerpo, "error");
    throw DesktopPhoneAuthException(error.isEmpty() ? QStringLiteral("No se pudo completar la sesión en este equipo.")
                                                    : error);
}

} // namespace korvel::data
