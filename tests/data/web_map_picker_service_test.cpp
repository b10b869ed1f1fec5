// The browser's map pin over real loopback HTTP: a link opener that fetches and posts like a browser, a geocoder
// that counts its calls. Only the pick's token opens a route, only this server's Host is answered, only a POST
// ends a pick; the page writes its constants so no name can close its script.

#include "app/core/utils/clock.h"
#include "app/core/utils/traspaso.h"
#include "app/data/services/web_map_picker_service.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/http/loopback_http_server.h"
#include "app/platform/link_opener.h"
#include "tests/support/event_wait.h"
#include "tests/support/log_capture.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include <atomic>

using namespace Qt::StringLiterals;

namespace korvel::data {
namespace {

using namespace std::chrono_literals;
using platform::HttpMethod;
using platform::HttpResponse;

// Stands in for the system browser: it records the URL it is handed and fetches nothing, so the
// tests make their own requests with pedir(). The fixture and the service share the one object,
// which lets a test read the recorded URLs and change the answer of open() after the service is
// built.
class NavegadorDePrueba : public platform::LinkOpener {
public:
    bool canOpen(const QUrl&) const override { return true; }
    bool open(const QUrl& url) override {
        abiertas.push_back(url);
        return abre;
    }
    std::vector<QUrl> abiertas;
    // What open() returns. Set to false it plays a browser that fails to start although canOpen()
    // still says yes.
    bool abre = true;
};

// A plain copy of what the tests compare, built on the pool thread and handed back whole. With
// conecto false the status stays 0, so a request that got no answer is told apart from one refused
// with an HTTP status.
struct Respuesta {
    int status = 0;
    std::string cuerpo;
    // Names must be in lower case, as pedir() stores them. A header that did not come gives the
    // empty string, so comparing with "" is how a test asks for its absence.
    std::string header(const char* n) const { return headers.count(n) ? headers.at(n) : std::string(); }
    std::map<std::string, std::string> headers;
    bool conecto = true;
};

// One request as a browser would send it, made off the GUI thread while the server answers on it.
Respuesta pedir(HttpMethod metodo, const QString& url, const std::string& cuerpo = {}, const std::string& host = {}) {
    // The lambda copies its arguments, so the job on the pool thread refers to nothing in the
    // caller's frame.
    auto futuro = core::enHilo(QThreadPool::globalInstance(), [=] {
        Respuesta r;
        platform::HttpRequest pedido;
        pedido.method = metodo;
        pedido.url = url.toStdString();
        // Shorter than the 15 seconds waited below, so a request that stalls ends by itself as an
        // unanswered one before the wait gives up.
        pedido.timeout = 10s;
        if (!host.empty()) {
            pedido.setHeader("Host", host);
        }
        if (metodo == HttpMethod::Post) {
            pedido.setHeader("Content-Type", "application/x-www-form-urlencoded");
            pedido.body = cuerpo;
        }
        // An exception must not leave the job: a closed port is an expected outcome here. A
        // time-out ends the same way, so conecto false means that no answer came, whatever the
        // reason.
        try {
            platform::CurlHttpClient http;
            const HttpResponse h = http.send(pedido);
            r.status = h.status;
            r.cuerpo = h.body;
            // Only these three headers are copied; a test that needs another has to add it here,
            // or header() will report it as absent.
            for (const char* n : {"cache-control", "access-control-allow-origin", "content-type"}) {
                if (const auto v = h.header(n)) {
                    r.headers[n] = *v;
                }
            }
        } catch (const std::exception&) {
            r.conecto = false;
        }
        return r;
    });
    // The server needs this thread's event loop to answer, so the wait has to keep events running.
    // Blocking on the future straight away would leave the request waiting for a reply that this
    // same thread must produce.
    EXPECT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }, 15s));
    core::recibirTraspaso();
    return futuro.result();
}

// Gives each test its own service, with a recording browser and a geocoder that answers locally.
// The tile and service addresses in the configuration are loopback ones too, so the tests do not
// depend on an outside map server.
class WebMapPickerServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        navegador = std::make_shared<NavegadorDePrueba>();
        servicio = std::make_unique<WebMapPickerService>(
            [this](double lat, double lng) -> std::optional<DireccionGeocodificada> {
                // Counted before the failure check, so a look-up that throws counts as well.
                ++geocodificaciones;
                if (geocoderFalla) {
                    throw std::runtime_error("sin servicio");
                }
                // The same address for whatever point is asked; only the coordinates are echoed
                // back.
                DireccionGeocodificada d;
                d.calle = QStringLiteral("Av. Insurgentes Sur");
                d.numero = QStringLiteral("1602");
                d.colonia = QStringLiteral("Crédito Constructor");
                d.ciudad = QStringLiteral("Ciudad de México");
                d.estado = QStringLiteral("CDMX");
                d.latitud = lat;
                d.longitud = lng;
                return d;
            },
            navegador,
            WebMapPickerConfig{QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"),
                               QStringLiteral("http://127.0.0.1:9")});
    }

    // Starts a pick with a customer and business; the result lands in `resultado`.
    void abrir(const QString& cliente = QStringLiteral("Ana <b>López</b>"),
               const QString& negocio = QStringLiteral("Tacos \"El Güero\" </script><script>alert(1)</script>")) {
        // Cleared before the call because pickLocation() can deliver its result before it returns,
        // as it does when the browser does not open. Clearing afterwards would wipe that result.
        terminado = false;
        resultado.reset();
        WebMapPickerPedido p;
        // The default names carry quotes, tags and a closing script on purpose: the page test
        // looks for their escaped form.
        p.nombreNegocio = negocio;
        p.nombreCliente = cliente;
        p.telefonoCliente = QStringLiteral("555 123 45 67");
        p.latitudNegocio = 19.4326;
        p.longitudNegocio = -99.1332;
        servicio->pickLocation(p, [this](std::optional<WebMapPickerResult> r) {
            terminado = true;
            resultado = std::move(r);
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(servicio->puerto()); }
    // Reads the port and token at the moment of the call, so a test that wants a route of an
    // earlier pick must build it before the next one starts.
    QString ruta(const QString& r) const { return base() + u'/' + servicio->token() + r; }

    std::shared_ptr<NavegadorDePrueba> navegador;
    std::unique_ptr<WebMapPickerService> servicio;
    // Atomic because the geocoder may run on another thread than the test. The two result members
    // further down are plain, so the service has to run its callback on the test's thread.
    std::atomic<int> geocodificaciones{0};
    std::atomic<bool> geocoderFalla{false};
    bool terminado = false;
    std::optional<WebMapPickerResult> resultado;
};

TEST_F(WebMapPickerServiceTest, OnlyThePicksTokenAndThisServersHostOpenARoute) {
    // Set up before the pick starts, so the lines logged while opening it are examined too.
    test::LogCapture log;
    abrir();
    ASSERT_TRUE(servicio->abierto());
    ASSERT_EQ(navegador->abiertas.size(), 1u);
    const QUrl abierta = navegador->abiertas.front();
    EXPECT_EQ(abierta.host(), u"localhost"_s);
    EXPECT_EQ(abierta.port(), servicio->puerto());
    EXPECT_EQ(servicio->token().size(), 32) << "128 random bits";
    EXPECT_EQ(abierta.path(), u"/"_s + servicio->token() + u"/"_s);

    // A route without the token, a wrong token of the right length and an unknown path under the
    // right token all get the same 404. Only a real action under the right token gives 405, since
    // it exists but does not accept GET.
    const struct {
        QString url;
        int status;
    } casos[] = {
        {base() + u"/"_s, 404},
        {base() + u"/reverse?lat=19.4&lng=-99.1"_s, 404},
        {base() + u"/0123456789abcdef0123456789abcdef/"_s, 404},
        {ruta(u"/favicon.ico"_s), 404},
        {ruta(u"/confirmar?lat=19.4&lng=-99.1"_s), 405},
        {ruta(u"/cancelar"_s), 405},
    };
    for (const auto& c : casos) {
        const Respuesta r = pedir(HttpMethod::Get, c.url);
        EXPECT_EQ(r.status, c.status) << c.url.toStdString();
        EXPECT_EQ(r.header("cache-control"), "no-store");
        EXPECT_EQ(r.header("access-control-allow-origin"), "");
    }
    EXPECT_EQ(pedir(HttpMethod::Get, base() + u"/x"_s).cuerpo, "No encontrado");
    // Another site reaching the port through the browser (a rebound name) names itself in Host.
    EXPECT_EQ(pedir(HttpMethod::Get, ruta(u"/"_s), {}, "evil.example:" + std::to_string(servicio->puerto())).status,
              403);
    // The port is part of the check: the right name with port 1 is refused, and the same name with
    // the real port passes.
    EXPECT_EQ(pedir(HttpMethod::Get, ruta(u"/"_s), {}, "localhost:1").status, 403);
    EXPECT_EQ(pedir(HttpMethod::Get, ruta(u"/"_s), {}, "localhost:" + std::to_string(servicio->puerto())).status, 200);
    EXPECT_FALSE(terminado) << "nothing of this ends the pick";

    const Respuesta pagina = pedir(HttpMethod::Get, ruta(u"/"_s));
    ASSERT_EQ(pagina.status, 200);
    EXPECT_EQ(pagina.header("content-type"), "text/html; charset=utf-8");
    EXPECT_NE(pagina.cuerpo.find("<title>Seleccionar Ubicación — Korvel POS</title>"), std::string::npos);
    // Subresource integrity: a browser drops a file whose hash differs from the one in the page. A
    // change of the library version therefore needs new hashes in the page and here.
    EXPECT_NE(pagina.cuerpo.find("integrity=\"sha256-20nQCchB9co0qIjJZRGuk2/Z9VM+kNiyxNV1lvTlZBo=\""),
              std::string::npos);
    EXPECT_NE(pagina.cuerpo.find("integrity=\"sha256-p4NxAoJBhIIN+hmNHrzRCf9tD/miZyoHS5obTRR9BMY=\""),
              std::string::npos);
    EXPECT_NE(pagina.cuerpo.find("leaflet@1.9.4"), std::string::npos);
    // The business name and the customer's markup are data in the script, never markup of the page.
    EXPECT_EQ(pagina.cuerpo.find("</script><script>alert"), std::string::npos);
    EXPECT_EQ(pagina.cuerpo.find("<b>"), std::string::npos);
    EXPECT_NE(pagina.cuerpo.find(R"(Tacos \"El Güero\" \u003c/script\u003e\u003cscript\u003ealert(1))"),
              std::string::npos);
    EXPECT_NE(pagina.cuerpo.find(R"("customerName":"Ana \u003cb\u003eLópez\u003c/b\u003e")"), std::string::npos);
    // abrir() sets only the coordinates of the business, and those do not count as an initial pin.
    EXPECT_NE(pagina.cuerpo.find(R"("hasInitialPin":false)"), std::string::npos);
    EXPECT_NE(pagina.cuerpo.find("textContent"), std::string::npos);
    // Looks for pieces of the customer's name and phone and of the latitudes: "19.4" matches both
    // the 19.4326 of the business and the 19.4 in the queries above.
    for (const QString& linea : log.lines()) {
        EXPECT_FALSE(linea.contains(u"Ana"_s) || linea.contains(u"555"_s) || linea.contains(u"19.4"_s))
            << linea.toStdString();
    }
    // The callback has run by the time cancel() returns, so nothing is waited for.
    servicio->cancel();
    EXPECT_TRUE(terminado);
    EXPECT_FALSE(resultado.has_value());
}

TEST_F(WebMapPickerServiceTest, ReverseAnswersTheGeocodersAddressAndBadPointsAre400) {
    abrir();
    const Respuesta r = pedir(HttpMethod::Get, ruta(u"/reverse?lat=19.3866&lng=-99.1708"_s));
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.header("content-type"), "application/json; charset=utf-8");
    // Street and number arrive as separate fields from the geocoder and leave joined in one: "Av.
    // Insurgentes Sur" and "1602".
    EXPECT_NE(r.cuerpo.find(R"("calle":"Av. Insurgentes Sur 1602")"), std::string::npos) << r.cuerpo;
    EXPECT_NE(r.cuerpo.find(R"("colonia":"Crédito Constructor")"), std::string::npos);
    for (const QString& q : {u"/reverse?lat=19.4"_s, u"/reverse?lat=abc&lng=1"_s, u"/reverse"_s}) {
        const Respuesta mala = pedir(HttpMethod::Get, ruta(q));
        EXPECT_EQ(mala.status, 400) << q.toStdString();
        EXPECT_EQ(mala.cuerpo, "Coordenadas requeridas");
    }
    // A geocoder that throws still yields a JSON body, with the text of the exception as its
    // error, and the pick stays open.
    geocoderFalla = true;
    EXPECT_NE(pedir(HttpMethod::Get, ruta(u"/reverse?lat=1&lng=2"_s)).cuerpo.find(R"("error":"sin servicio")"),
              std::string::npos);
    EXPECT_FALSE(terminado);
}

TEST_F(WebMapPickerServiceTest, AValidConfirmationCompletesOnceAndThePortClosesSoonAfter) {
    abrir();
    // In turn a latitude that is no number, a missing latitude, and 91, which is past the pole at
    // 90.
    for (const std::string& cuerpo :
         {std::string("lat=abc&lng=-99.1"), std::string("lng=-99.1"), std::string("lat=91&lng=0")}) {
        const Respuesta r = pedir(HttpMethod::Post, ruta(u"/confirmar"_s), cuerpo);
        EXPECT_EQ(r.status, 400) << cuerpo;
        EXPECT_EQ(r.cuerpo, "Parámetros de coordenadas inválidos");
    }
    EXPECT_FALSE(terminado) << "a bad confirmation leaves the pick open";

    // Kept as a string because it is posted to again after the pick has ended and once more after
    // the port has closed.
    const QString confirmar = ruta(u"/confirmar"_s);
    // In a form body "+" and "%20" both stand for a space, and the ends are trimmed:
    // "+Calle%2012+" decodes to " Calle 12 " and is stored as "Calle 12".
    const Respuesta ok =
        pedir(HttpMethod::Post, confirmar, "lat=19.3866&lng=-99.1708&calle=+Calle%2012+&colonia=Del+Valle");
    EXPECT_EQ(ok.status, 200);
    EXPECT_NE(ok.cuerpo.find("✓ Ubicación guardada"), std::string::npos);
    ASSERT_TRUE(terminado);
    ASSERT_TRUE(resultado.has_value());
    EXPECT_DOUBLE_EQ(resultado->lat, 19.3866);
    EXPECT_DOUBLE_EQ(resultado->lng, -99.1708);
    EXPECT_EQ(resultado->calle, u"Calle 12"_s);
    EXPECT_EQ(resultado->colonia, u"Del Valle"_s);
    EXPECT_EQ(geocodificaciones.load(), 0) << "street and colonia given: no look-up";

    // A second confirmation before the server goes changes nothing; then the port is closed.
    terminado = false;
    // The flag was lowered just before, so a second run of the callback would show. The reply
    // itself is not checked.
    pedir(HttpMethod::Post, confirmar, "lat=1&lng=2&calle=Otra&colonia=Otra");
    EXPECT_FALSE(terminado);
    EXPECT_EQ(resultado->calle, u"Calle 12"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !servicio->abierto(); }, 5s));
    EXPECT_FALSE(pedir(HttpMethod::Post, confirmar, "lat=1&lng=2").conecto);
}

// An empty colonia counts as missing and triggers the look-up, yet the typed street wins over the
// geocoder's.
TEST_F(WebMapPickerServiceTest, AConfirmationMissingTheColoniaGeocodesOnceAndFillsOnlyWhatIsEmpty) {
    abrir();
    pedir(HttpMethod::Post, ruta(u"/confirmar"_s), "lat=19.38&lng=-99.17&calle=Mi+calle&colonia=");
    // The look-up can still be running when the reply comes back, so the end of the pick is waited
    // for.
    ASSERT_TRUE(test::waitUntil([&] { return terminado; }));
    ASSERT_TRUE(resultado.has_value());
    EXPECT_EQ(resultado->calle, u"Mi calle"_s);
    EXPECT_EQ(resultado->colonia, u"Crédito Constructor"_s);
    EXPECT_EQ(geocodificaciones.load(), 1);
}

TEST_F(WebMapPickerServiceTest, CancelFromThePageASecondPickAndTheTimeOutEndWithNone) {
    // "/cancelar" by POST.
    abrir();
    EXPECT_EQ(pedir(HttpMethod::Post, ruta(u"/cancelar"_s)).status, 200);
    EXPECT_TRUE(terminado);
    EXPECT_FALSE(resultado.has_value());
    ASSERT_TRUE(test::waitUntil([&] { return !servicio->abierto(); }, 5s));

    // A second pick ends the first; the first page's confirmation reaches no server.
    abrir();
    // Built while the first pick is open, because the second one brings its own token and port.
    const QString primera = ruta(u"/confirmar"_s);
    bool segundaTerminada = false;
    // The callback refers to a local variable, so this pick is ended with cancel() before the
    // variable goes out of scope.
    servicio->pickLocation(WebMapPickerPedido{}, [&](std::optional<WebMapPickerResult>) { segundaTerminada = true; });
    EXPECT_TRUE(terminado);
    EXPECT_FALSE(resultado.has_value());
    const Respuesta tardia = pedir(HttpMethod::Post, primera, "lat=1&lng=2&calle=a&colonia=b");
    // Two good outcomes: the old port is closed, or the new server happens to hold the same port
    // and does not know the old token.
    EXPECT_TRUE(!tardia.conecto || tardia.status == 404);
    EXPECT_FALSE(segundaTerminada);
    servicio->cancel();
    EXPECT_TRUE(segundaTerminada);

    // The time-out, through the clock.
    abrir();
    {
        // The clock jumps 361 seconds while at most 5 real ones pass. The limit must therefore be
        // measured on core::Clock, and the service must look at it again without any request
        // arriving.
        core::ScopedFixedClock tarde(core::Clock::now().addSecs(361));
        ASSERT_TRUE(test::waitUntil([&] { return terminado; }, 5s));
    }
    EXPECT_FALSE(resultado.has_value());
    EXPECT_FALSE(servicio->abierto());

    // No browser: none at once.
    navegador->abre = false;
    abrir();
    EXPECT_TRUE(terminado);
    EXPECT_FALSE(servicio->abierto());
}

TEST(LoopbackHttpServerTest, RefusesOversizedRequestsAndReadsAPostedBody) {
    // Overwritten by each request that reaches the handler, so the checks on it come before the
    // next request is sent.
    platform::LoopbackRequest visto;
    platform::LoopbackHttpServer servidor(
        [&](const platform::LoopbackRequest& r, const platform::LoopbackHttpServer::Responder& responder) {
            visto = r;
            responder(platform::LoopbackResponse::texto(200, QStringLiteral("ok")));
        });
    ASSERT_TRUE(servidor.listen());
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(servidor.port());
    // The path arrives decoded and without its query: "/a%20b?x=1" becomes "/a b", with x read
    // through valor().
    const Respuesta post = pedir(HttpMethod::Post, base + u"/a%20b?x=1"_s, "uno=1&dos=2");
    EXPECT_EQ(post.status, 200);
    EXPECT_EQ(visto.method, "POST");
    EXPECT_EQ(visto.path, u"/a b"_s);
    EXPECT_EQ(visto.valor(u"x"_s), u"1"_s);
    EXPECT_EQ(visto.body, "uno=1&dos=2");
    // The long path counts against the size of the request head, giving 431; the body of 70 * 1024
    // = 71,680 bytes on the next line has its own limit and gives 413.
    EXPECT_EQ(pedir(HttpMethod::Get, base + u"/"_s + QString(9000, u'a')).status, 431);
    EXPECT_EQ(pedir(HttpMethod::Post, base + u"/"_s, std::string(70 * 1024, 'x')).status, 413);
    servidor.close();
    EXPECT_FALSE(pedir(HttpMethod::Get, base + u"/"_s).conecto);
}

} // namespace
} // namespace korvel::data
