// The loopback half of the phone sign-in: what the one-time server answers, and when the pending request
// completes, fails or is cancelled. The page is "opened" by a recording opener; requests reach the server from
// a worker while the test runs the event loop.

#include "app/data/services/desktop_phone_auth_service.h"
#include "app/platform/http/curl_http_client.h"
#include "tests/support/event_wait.h"

#include <QFuture>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;
using data::DesktopPhoneAuthException;
using data::DesktopPhoneAuthService;

// Stands in for the system browser. Each URL the service asks to open is appended to `abiertos`,
// so a test can read the page's query and play the page itself, and `abre` is the answer returned,
// which lets a test simulate a browser that does not start.
class OpenerDePrueba : public platform::LinkOpener {
public:
    bool canOpen(const QUrl&) const override { return true; }
    bool open(const QUrl& url) override {
        abiertos.push_back(url);
        return abre;
    }
    std::vector<QUrl> abiertos;
    bool abre = true;
};

class DesktopPhoneAuthTest : public ::testing::Test {
protected:
    // Runs before each test, so a pending request, a shortened wait or a changed `abre` never
    // carries over. The service shares `http` and `opener` with the fixture, which is why a test
    // can still change the opener after the service is built.
    void SetUp() override {
        config.korvelWebUrl = "https://web.example.test"; // never fetched: the opener only records it
        servicio = std::make_unique<DesktopPhoneAuthService>(http, config, opener);
    }

    // Takes the state from the page opened last, so a request must have been made first: `back()`
    // on an empty vector is undefined.
    QString estado() const { return QUrlQuery(opener->abiertos.back()).queryItemValue(u"state"_s); }

    // GET on the pending server from a worker, while the loop runs.
    platform::HttpResponse pedir(const QString& rutaYConsulta) {
        platform::HttpRequest pedido;
        // The port is read when the call is made, so a request must be pending. The route is
        // substituted last, so percent sequences in it are not mistaken for place markers; callers
        // encode it themselves.
        pedido.url = u"http://127.0.0.1:%1%2"_s.arg(servicio->puertoPendiente()).arg(rutaYConsulta).toStdString();
        pedido.timeout = std::chrono::seconds(5);
        // A blocking send on the test's own thread would stop the event loop that has to answer
        // it. The lambda copies `pedido`, so the worker does not depend on this local.
        auto futuro = QtConcurrent::run([this, pedido] { return http->send(pedido); });
        // A fatal assertion cannot be used in a function that returns a value. After a failed wait
        // the test goes on, and `result()` blocks until the worker ends.
        EXPECT_TRUE(waitUntil([&] { return futuro.isFinished(); }));
        return futuro.result();
    }

    // Returns the service's exception if the future holds one, or nullopt if it finished with a
    // value. It blocks without running the event loop, so the future must already be finished or
    // be finished by another thread.
    template <typename T>
    static std::optional<DesktopPhoneAuthException> falloDe(QFuture<T> futuro) {
        try {
            futuro.waitForFinished();
            futuro.result();
        } catch (const DesktopPhoneAuthException& error) {
            return error;
        }
        return std::nullopt;
    }

    std::shared_ptr<platform::CurlHttpClient> http = std::make_shared<platform::CurlHttpClient>();
    std::shared_ptr<OpenerDePrueba> opener = std::make_shared<OpenerDePrueba>();
    platform::PlatformConfig config;
    std::unique_ptr<DesktopPhoneAuthService> servicio;
};

TEST_F(DesktopPhoneAuthTest, CallbackCasesAnswerAndOnlyADecisiveOneCompletes) {
    auto futuro = servicio->requestVerificationId(u"+525512345678"_s);
    ASSERT_EQ(opener->abiertos.size(), 1u);
    const QUrl pagina = opener->abiertos.back();
    EXPECT_EQ(pagina.path(), u"/korvel/verificar-telefono"_s);
    EXPECT_TRUE(pagina.toString(QUrl::FullyEncoded).contains(u"phone=%2B525512345678"_s)) << "the + is encoded";
    EXPECT_EQ(estado().size(), 32);

    // Requests that must be turned away without ending the wait. They all go to the same pending
    // server, one after another, and the last row carries the right state but neither of the two
    // outcomes.
    const struct {
        const char* nombre;
        QString ruta;
        int status;
        const char* contiene;
    } casos[] = {
        {"site icon", u"/favicon.ico"_s, 204, ""},
        {"no state", u"/callback?verificationId=abc"_s, 400, "Solicitud inválida"},
        {"wrong state", u"/callback?state=otro&verificationId=abc"_s, 400, "no coincide"},
        {"neither id nor error", u"/callback?state="_s + estado(), 400, "Respuesta incompleta"},
    };
    for (const auto& c : casos) {
        const auto r = pedir(c.ruta);
        EXPECT_EQ(r.status, c.status) << c.nombre;
        EXPECT_NE(QString::fromStdString(r.body).indexOf(QString::fromUtf8(c.contiene)), -1) << c.nombre;
        EXPECT_FALSE(futuro.isFinished()) << c.nombre << ": still waiting";
    }
    const auto bien = pedir(u"/callback?state="_s + estado() + u"&verificationId=v-123"_s);
    EXPECT_EQ(bien.status, 200);
    EXPECT_NE(QString::fromStdString(bien.body).indexOf(u"¡Código SMS enviado!"_s), -1);
    // The worker having its response does not by itself mean the future is finished, so that is
    // waited for separately before reading the result.
    ASSERT_TRUE(waitUntil([&] { return futuro.isFinished(); }));
    EXPECT_EQ(futuro.result(), u"v-123"_s);
    EXPECT_FALSE(servicio->pendiente()) << "the port is closed";
}

TEST_F(DesktopPhoneAuthTest, PageErrorIsShownEscapedAndFailsTheRequest) {
    auto futuro = servicio->requestVerificationId(u"+525512345678"_s);
    // Sends an id and an error together to show which one decides. The text is percent-encoded so
    // that its angle brackets, spaces and accented letter survive the query.
    const auto r = pedir(u"/callback?state="_s + estado() + u"&verificationId=x&error="_s +
                         QString::fromLatin1(QUrl::toPercentEncoding(u"<script>alert(1)</script> número bloqueado"_s)));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(QString::fromStdString(r.body).indexOf(u"<script>"_s), -1);
    EXPECT_NE(QString::fromStdString(r.body).indexOf(u"&lt;script&gt;"_s), -1);
    const auto fallo = falloDe(futuro);
    ASSERT_TRUE(fallo.has_value()) << "an error wins over a verification id";
    // Escaping belongs to the HTML answer; the exception keeps the text as the page sent it.
    EXPECT_EQ(fallo->message(), u"<script>alert(1)</script> número bloqueado"_s);
    EXPECT_FALSE(fallo->cancelada());
}

TEST_F(DesktopPhoneAuthTest, SecondRequestCancelsTheFirstAndTheTimeOutFailsWithItsCode) {
    auto primero = servicio->requestVerificationId(u"+525512345678"_s);
    // Set between the two requests, so the second one runs with the 300 ms wait and expires well
    // within the 5 s allowed below.
    servicio->setEsperaMaxima(std::chrono::milliseconds(300));
    auto segundo = servicio->requestVerificationId(u"+525512345679"_s);
    // No event loop runs in between, so the first future has to be finished by the time the second
    // request returns.
    const auto cancelado = falloDe(primero);
    ASSERT_TRUE(cancelado.has_value());
    EXPECT_TRUE(cancelado->cancelada());
    EXPECT_EQ(cancelado->codigo(), std::optional(u"cancelled"_s));
    // Cancelling the first request must leave the second one's server listening.
    EXPECT_NE(servicio->puertoPendiente(), 0);

    ASSERT_TRUE(waitUntil([&] { return segundo.isFinished(); }, std::chrono::seconds(5)));
    const auto agotado = falloDe(segundo);
    ASSERT_TRUE(agotado.has_value());
    EXPECT_EQ(agotado->codigo(), std::optional(u"timeout"_s));
    EXPECT_EQ(agotado->message(), u"Tiempo de espera agotado. Intenta enviar el código nuevamente."_s);
    EXPECT_FALSE(servicio->pendiente());

    // With the opener refusing, the failure is expected in the future as soon as the call returns,
    // and no port may stay open.
    opener->abre = false;
    const auto sinNavegador = falloDe(servicio->requestVerificationId(u"+525512345678"_s));
    ASSERT_TRUE(sinNavegador.has_value());
    EXPECT_EQ(sinNavegador->message(), u"No se pudo abrir el navegador web para completar la verificación."_s);
    EXPECT_FALSE(servicio->pendiente());
}

// The rows fix how raw codes are matched: lower case is accepted, trailing text after the code is
// ignored, and an unknown code such as QUOTA_exceeded is shown unchanged behind a general message.
TEST(DesktopPhoneAuthMessages, IdentityErrorsMapFirstMatchWins) {
    const struct {
        const char* raw;
        const char* mensaje;
    } casos[] = {
        {"INVALID_CODE", "Código incorrecto. Intenta de nuevo."},
        {"session_expired", "El código ha expirado. Vuelve y solicita uno nuevo."},
        {"CODE_EXPIRED : old", "El código ha expirado. Vuelve y solicita uno nuevo."},
        {"INVALID_SESSION_INFO", "La sesión de verificación no es válida. Solicita un código nuevo."},
        {"TOO_MANY_ATTEMPTS_TRY_LATER", "Demasiados intentos fallidos. Espera un momento e intenta de nuevo."},
        {"QUOTA_exceeded", "Error al verificar código: QUOTA_exceeded"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(DesktopPhoneAuthService::mapIdentityToolkitError(QString::fromUtf8(c.raw)),
                  QString::fromUtf8(c.mensaje))
            << c.raw;
    }
}

} // namespace
} // namespace korvel::test
