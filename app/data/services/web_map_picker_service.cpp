/*
 * Runs a map pick as a short-lived local web session: it starts a loopback server, opens the
 * browser on a tokenised URL, answers the page's requests and passes the chosen point to a
 * callback. Requests enter through atender; a confirmation lacking street or colonia goes through
 * a background look-up before it is delivered. _generacion ties handlers, timers and look-ups to
 * the pick that created them, so late ones cannot touch a newer pick. _pendiente holds the
 * callback and is emptied on first use, which makes delivery happen once.
 */
#include "app/data/services/web_map_picker_service.h"

#include "app/core/json/json.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/traspaso.h"
#include "app/platform/http/loopback_http_server.h"
#include "app/platform/link_opener.h"

#include <QFile>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <array>
#include <cmath>

Q_LOGGING_CATEGORY(lcMapaWeb, "korvel.mapa_web", QtInfoMsg)

// The page's template lives in the static library's resources.
static void registrarRecursosMapa() {
    // Qt requires this macro outside any namespace, hence a global function. Without the call,
    // resources linked from a static library may not be registered and the template would not
    // open.
    Q_INIT_RESOURCE(app_resources);
}

namespace korvel::data {

using core::json::Json;
using platform::LoopbackRequest;
using platform::LoopbackResponse;

namespace {

const QString kSinCalle = QStringLiteral("Ubicación seleccionada");

// Four 32-bit words from the system generator give 128 random bits. Each is zero-padded to 8 hex
// digits (0x1a2b becomes 00001a2b), so the token is 32 characters long.
QString nuevoToken() {
    std::array<quint32, 4> bits{};
    QRandomGenerator::system()->fillRange(bits.data(), bits.size());
    QString token;
    for (const quint32 b : bits) {
        token += QStringLiteral("%1").arg(b, 8, 16, QLatin1Char('0'));
    }
    return token;
}

// Accepts surrounding spaces, so " 19.4 " gives 19.4. Text such as "nan" or "inf" converts
// successfully in Qt, hence the finite check; empty or non-numeric text gives none.
std::optional<double> numero(const QString& texto) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional(v) : std::nullopt;
}

// The street a look-up gives the form: never the geocoder's placeholder.
QString calleDe(const DireccionGeocodificada& d) {
    const QString calle = d.calleNumero();
    return !calle.isEmpty() && calle != kSinCalle ? calle : QString();
}

// Both texts are inserted as raw HTML, so pass only fixed wording, as the callers do. The page
// tries to close itself after 800 ms and needs nothing more from the server, which is closed
// sooner than that.
QByteArray paginaCierre(const QString& titulo, const QString& encabezado) {
    return QStringLiteral("<!doctype html><html lang=\"es\"><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body style=\"margin:0;background:#0F172A;color:#F8FAFC;font-family:sans-serif;"
                          "display:flex;align-items:center;justify-content:center;height:100vh\"><h1>%2</h1>"
                          "<script>setTimeout(function(){window.close();},800);</script></body></html>")
        .arg(titulo, encabezado)
        .toUtf8();
}

} // namespace

WebMapPickerService::WebMapPickerService(Geocodificar geocodificar, std::shared_ptr<platform::LinkOpener> navegador,
                                         WebMapPickerConfig config, QObject* parent)
    : QObject(parent), _geocodificar(std::move(geocodificar)), _navegador(std::move(navegador)),
      _config(std::move(config)) {}

WebMapPickerService::~WebMapPickerService() {
    // A pick still open at destruction gets its callback called with none, so whatever that
    // callback captured must still be alive here.
    cancel();
}

quint16 WebMapPickerService::puerto() const {
    return _server != nullptr ? _server->port() : 0;
}

QByteArray WebMapPickerService::jsonParaScript(const QByteArray& json) {
    QByteArray salida;
    salida.reserve(json.size());
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (c == '<') {
            salida += "\\u003c";
        } else if (c == '>') {
            salida += "\\u003e";
        } else if (c == '&') {
            salida += "\\u0026";
        } else if (json.mid(i, 3) == "\xE2\x80\xA8") {
            salida += "\\u2028";
            // The separator takes three bytes in UTF-8: two are skipped here and the third by the
            // loop's own increment.
            i += 2;
        } else if (json.mid(i, 3) == "\xE2\x80\xA9") {
            salida += "\\u2029";
            i += 2;
        } else {
            salida += c;
        }
    }
    return salida;
}

QByteArray WebMapPickerService::pagina(const WebMapPickerPedido& pedido, quint16 puerto) const {
    // The static initialiser registers the resources once, on the first call, before the template
    // is opened.
    static const bool registrados = (registrarRecursosMapa(), true);
    (void)registrados;
    QFile plantilla(QStringLiteral(":/web/mapa_picker.html"));
    if (!plantilla.open(QIODevice::ReadOnly)) {
        return {};
    }
    // A starting pin needs both coordinates; with either one absent the page is told there is
    // none.
    const bool conPin = pedido.latitudInicial.has_value() && pedido.longitudInicial.has_value();
    const Json constantes = {
        {"PORT", puerto},
        {"businessLat", pedido.latitudNegocio},
        {"businessLng", pedido.longitudNegocio},
        {"initialCenterLat", pedido.latitudInicial.value_or(pedido.latitudNegocio)},
        {"initialCenterLng", pedido.longitudInicial.value_or(pedido.longitudNegocio)},
        {"hasInitialPin", conPin},
        {"businessName", pedido.nombreNegocio.toStdString()},
        {"customerName", pedido.nombreCliente.toStdString()},
        {"customerPhone", pedido.telefonoCliente.toStdString()},
        {"tileUrl", _config.tileUrl.toStdString()},
        {"nominatimUrl", _config.nominatimUrl.toStdString()},
    };
    // The constants replace a marker followed by null, so the result is a plain object literal in
    // the script. The replace handler turns invalid UTF-8 into a substitute character, where the
    // default would throw.
    QByteArray html = plantilla.readAll();
    html.replace(
        "/*__KORVEL_CONSTANTES__*/null",
        jsonParaScript(QByteArray::fromStdString(constantes.dump(-1, ' ', false, Json::error_handler_t::replace))));
    return html;
}

void WebMapPickerService::pickLocation(const WebMapPickerPedido& pedido, AlTerminar alTerminar) {
    // The earlier pick must end before the new callback is stored, otherwise the new callback
    // would receive the old pick's none.
    cancel();
    const quint64 generacion = ++_generacion;
    _pendiente = std::move(alTerminar);
    _pedido = pedido;
    _token = nuevoToken();
    _server = new platform::LoopbackHttpServer(
        [this, generacion](const LoopbackRequest& r, const platform::LoopbackHttpServer::Responder& responder) {
            // The old server is deleted later, not at once, so a request may still arrive from it;
            // it is dropped here instead of being served with the new token and customer data.
            if (generacion == _generacion) {
                atender(r, responder);
            }
        },
        this);
    connect(_server, &platform::LoopbackHttpServer::errorServidor, this, [this](const QString& error) {
        qCWarning(lcMapaWeb).noquote() << "[WebMapPickerService] Error en servidor loopback: " + error;
        terminar(std::nullopt);
    });
    // On failure the callback receives none through cancel, before pickLocation returns. The same
    // holds when the browser cannot be opened.
    if (!_server->listen()) {
        qCWarning(lcMapaWeb).noquote() << "[WebMapPickerService] Excepción al iniciar picker web: " +
                                              _server->errorString();
        cancel();
        return;
    }
    // The limit of 360 s becomes 360000 ms past now. The timer compares once a second, so the pick
    // can outlast the limit by about a second.
    _venceMs = core::Clock::nowMSecsSinceEpoch() + std::chrono::milliseconds(kLimite).count();
    _vigilante = new QTimer(this);
    _vigilante->setInterval(1000);
    connect(_vigilante, &QTimer::timeout, this, [this] {
        if (core::Clock::nowMSecsSinceEpoch() >= _venceMs) {
            cancel();
        }
    });
    _vigilante->start();
    // The port is read only after listen has succeeded. The token is the first path segment, which
    // atender checks.
    const QUrl url(QStringLiteral("http://localhost:%1/%2/").arg(_server->port()).arg(_token));
    if (!_navegador || !_navegador->open(url)) {
        qCWarning(lcMapaWeb).noquote() << "[WebMapPickerService] No se pudo lanzar el navegador web.";
        cancel();
    }
}

void WebMapPickerService::cancel() {
    // Advancing the counter first invalidates queued requests, delayed closes and confirmations
    // still waiting for a look-up.
    ++_generacion;
    if (_vigilante != nullptr) {
        _vigilante->stop();
        // cancel can run inside this timer's own timeout signal, so the timer must not be deleted
        // directly.
        _vigilante->deleteLater();
        _vigilante = nullptr;
    }
    if (_server != nullptr) {
        _server->close();
        _server->deleteLater();
        _server = nullptr;
    }
    _token.clear();
    // Comes last so that the callback finds the service already closed and may start another pick
    // without this call wiping its state.
    terminar(std::nullopt);
}

void WebMapPickerService::terminar(std::optional<WebMapPickerResult> resultado) {
    // The member is emptied before the call, so a second ending finds nothing to run and a
    // callback that starts a new pick keeps the one it stores.
    if (auto listo = std::exchange(_pendiente, nullptr)) {
        listo(std::move(resultado));
    }
}

// Delays the close so the reply just handed over has time to reach the browser. If the pick is
// cancelled or replaced during the wait, the counter differs and the timer does nothing.
void WebMapPickerService::cerrarLuego(std::chrono::milliseconds espera) {
    const quint64 generacion = _generacion;
    QTimer::singleShot(espera, this, [this, generacion] {
        if (generacion == _generacion) {
            cancel();
        }
    });
}

void WebMapPickerService::geocodificarEnFondo(
    double lat, double lng, std::function<void(std::optional<DireccionGeocodificada>, QString)> listo) {
    struct Salida {
        std::optional<DireccionGeocodificada> direccion;
        QString error;
    };
    // The worker gets its own copy of the function and so never reads the service, which may be
    // destroyed while the look-up runs.
    auto geocodificar = _geocodificar;
    auto* vigia = new QFutureWatcher<Salida>(this);
    // Connected before setFuture so that a look-up finishing at once is not missed. With the
    // service as context, listo runs on its thread, and not at all once the service is gone.
    connect(vigia, &QFutureWatcherBase::finished, this, [vigia, listo = std::move(listo)] {
        vigia->deleteLater();
        core::recibirTraspaso();
        const Salida s = vigia->result();
        listo(s.direccion, s.error);
    });
    vigia->setFuture(core::enHilo(QThreadPool::globalInstance(), [geocodificar, lat, lng] {
        Salida s;
        // A standard exception travels back as text in error. With no geocoder set, both the
        // address and the error stay empty.
        try {
            if (geocodificar) {
                s.direccion = geocodificar(lat, lng);
            }
        } catch (const std::exception& e) {
            s.error = QString::fromUtf8(e.what());
        }
        return s;
    }));
}

void WebMapPickerService::atender(const LoopbackRequest& r,
                                  const std::function<void(const LoopbackResponse&)>& responder) {
    const QString raiz = QLatin1Char('/') + _token;
    const auto noEncontrado = [&] { responder(LoopbackResponse::texto(404, QStringLiteral("No encontrado"))); };
    // An empty token would make the root "/" and match a bare request, so it is refused first.
    // With token ab, /ab and /ab/reverse pass while /abc does not.
    if (_token.isEmpty() || !(r.path == raiz || r.path.startsWith(raiz + QLatin1Char('/')))) {
        noEncontrado();
        return;
    }
    const QString ruta = r.path.mid(raiz.size());
    const bool get = r.method == "GET";
    const bool post = r.method == "POST";
    const auto metodoNoPermitido = [&] {
        responder(LoopbackResponse::texto(405, QStringLiteral("Método no permitido")));
    };
    if (ruta.isEmpty() || ruta == u"/") {
        if (!get) {
            metodoNoPermitido();
            return;
        }
        responder(LoopbackResponse::html(200, pagina(_pedido, _server->port())));
        return;
    }
    if (ruta == u"/reverse") {
        const auto lat = numero(r.valor(QStringLiteral("lat")));
        const auto lng = numero(r.valor(QStringLiteral("lng")));
        if (!get) {
            metodoNoPermitido();
            return;
        }
        if (!lat || !lng) {
            responder(LoopbackResponse::texto(400, QStringLiteral("Coordenadas requeridas")));
            return;
        }
        // A failed look-up is still answered with 200 and an error key. The reply uses only its
        // own responder, so it does not depend on the state of the pick.
        geocodificarEnFondo(*lat, *lng, [responder](std::optional<DireccionGeocodificada> d, const QString& error) {
            if (!error.isEmpty()) {
                responder(LoopbackResponse::json(
                    200, QByteArray::fromStdString(Json({{"error", error.toStdString()}}).dump())));
                return;
            }
            // Prefers street with number and falls back to the bare street field when that is
            // empty or the placeholder. No address gives five empty strings.
            const QString calle = d ? (calleDe(*d).isEmpty() ? d->calle : calleDe(*d)) : QString();
            const Json cuerpo = {{"calle", calle.toStdString()},
                                 {"colonia", d ? d->colonia.toStdString() : std::string()},
                                 {"ciudad", d ? d->ciudad.toStdString() : std::string()},
                                 {"estado", d ? d->estado.toStdString() : std::string()},
                                 {"formatted", d ? d->direccionFormateada.toStdString() : std::string()}};
            responder(LoopbackResponse::json(200, QByteArray::fromStdString(cuerpo.dump())));
        });
        return;
    }
    if (ruta == u"/confirmar" || ruta == u"/cancelar") {
        // Only a POST ends a pick: a link or an image elsewhere cannot.
        if (!post) {
            metodoNoPermitido();
            return;
        }
        if (ruta == u"/cancelar") {
            responder(LoopbackResponse::html(
                200, paginaCierre(QStringLiteral("Operación cancelada"), QStringLiteral("Operación cancelada"))));
            terminar(std::nullopt);
            cerrarLuego(std::chrono::milliseconds(300));
            return;
        }
        // The page posts a form; its values read like a query.
        const LoopbackRequest forma{r.method, r.path,
                                    QUrlQuery(QString::fromUtf8(r.body).replace(u'+', QStringLiteral("%20"))),
                                    r.headers, r.body};
        // Form encoding writes a space as a plus sign, which QUrlQuery leaves alone, so the body
        // had each one turned into %20 beforehand. A real plus arrives as %2B and is unaffected.
        const auto lat = numero(forma.valor(QStringLiteral("lat")));
        const auto lng = numero(forma.valor(QStringLiteral("lng")));
        // The limits themselves are valid: 90 passes and 90.1 gets 400. A rejected post leaves the
        // pick open, so the page can send another.
        if (!lat || !lng || std::abs(*lat) > 90 || std::abs(*lng) > 180) {
            responder(LoopbackResponse::texto(400, QStringLiteral("Parámetros de coordenadas inválidos")));
            return;
        }
        confirmar(*lat, *lng, forma.valor(QStringLiteral("calle")).trimmed(),
                  forma.valor(QStringLiteral("colonia")).trimmed(), responder);
        return;
    }
    noEncontrado();
}

void WebMapPickerService::confirmar(double lat, double lng, QString calle, QString colonia,
                                    const std::function<void(const LoopbackResponse&)>& responder) {
    // Taken now because the look-up may finish after this pick was cancelled or replaced; its
    // point must then not go to another pick's callback.
    const quint64 generacion = _generacion;
    auto cerrar = [this, generacion, responder](double la, double ln, const QString& c, const QString& col) {
        responder(LoopbackResponse::html(
            200, paginaCierre(QStringLiteral("Ubicación Confirmada"), QStringLiteral("✓ Ubicación guardada"))));
        if (generacion != _generacion) {
            return;
        }
        terminar(WebMapPickerResult{la, ln, c, col});
        cerrarLuego(std::chrono::milliseconds(500));
    };
    // With both texts given no look-up is needed and the point is delivered within this request.
    if (!calle.isEmpty() && !colonia.isEmpty()) {
        cerrar(lat, lng, calle, colonia);
        return;
    }
    geocodificarEnFondo(
        lat, lng,
        [cerrar, lat, lng, calle, colonia](std::optional<DireccionGeocodificada> d, const QString& error) mutable {
            // A failed look-up does not lose the point: it is delivered with whatever the page
            // sent. On success only the empty fields are filled, so a typed street is kept when
            // just the colonia was missing.
            if (!error.isEmpty()) {
                qCWarning(lcMapaWeb).noquote()
                    << "[WebMapPickerService] Error geocodificando en fallback /confirmar: " + error;
            } else if (d) {
                if (colonia.isEmpty()) {
                    colonia = d->colonia;
                }
                if (calle.isEmpty()) {
                    calle = calleDe(*d);
                }
            }
            cerrar(lat, lng, calle, colonia);
        });
}

} // namespace korvel::data
