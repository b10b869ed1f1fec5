// The PIN screen right after start-up, before the business's registers have answered: a PIN typed then waits
// for that first answer, so a cook gets in when a register is open and is refused only when none is.

#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/auth/pin_login_screen.h"
#include "app/presentation/widgets/korvel_cached_image.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/services/image_cache_service.h"
#include "app/domain/services/auth/pin_lockout.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "tests/presentation/cortes_caja_fakes.h"
#include "tests/presentation/perfil_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/compuerta.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <mutex>

namespace korvel::ui {
namespace {

using domain::Empleado;
using domain::UserProfile;
using domain::UserRole;
using namespace Qt::StringLiterals;

// Compared in full with the screen's label, so any change to the wording there has to be made here
// too.
const QString kSinCaja = u"No hay ninguna caja abierta en el negocio. Espera a que se realice la apertura de caja."_s;

using test::PerfilSinConexion;
using test::SesionDelDispositivo;

// The id matches the one in the session answer built below, and the role is set both as the main
// role and in the list of roles.
Empleado cocinero() {
    Empleado e;
    e.id = u"e1"_s;
    e.nombre = u"Rogelio"_s;
    e.rol = UserRole::cocinero;
    e.roles = {UserRole::cocinero};
    e.tienePinAcceso = true;
    return e;
}

// The business's staff: one cook.
class PlantillaConCocinero : public domain::EmpleadosRepository {
public:
    // Whatever business is asked for, the same cook comes back, and the refresh goes through here
    // too, so both reads agree.
    std::vector<Empleado> getEmpleados(const QString&) override { return {cocinero()}; }
    std::vector<Empleado> refreshEmpleados(const QString& negocio) override { return getEmpleados(negocio); }
    void guardarEmpleado(const Empleado&, const QString&) override {}
    void darDeBajaEmpleado(const QString&, const QString&) override {}
    void actualizarEstadoAcceso(const QString&, bool, const std::optional<QString>&) override {}
};

// The name also becomes the preferences file and part of the screenshot's name, so it must differ
// from row to row.
struct Caso {
    const char* nombre;
    // With no operator yet the register watch follows the profile: the full one for an administrator, the
    // light one (only whether a register is open) for a waiter.
    UserRole rolDelPerfil;
    // Decides both what the registers answer and which outcome is expected.
    bool cajaAbierta;
};

// Types the cook's PIN while the registers' first answer is held, then lets that answer come.
void comprobarIngreso(const Caso& caso, const QTemporaryDir& dir) {
    // A file for each row keeps anything one row stores, such as failed attempts, out of the next.
    auto preferences =
        std::make_shared<platform::SettingsPreferences>(dir.filePath(QString::fromLatin1(caso.nombre) + u".ini"_s));

    UserProfile perfil;
    perfil.id = u"owner"_s;
    perfil.nombre = u"Taquería La Esquina"_s;
    perfil.rol = caso.rolDelPerfil;
    perfil.idNegocio = u"n1"_s;
    auto perfiles = std::make_shared<ProfileProvider>(std::make_shared<PerfilSinConexion>(perfil), nullptr,
                                                      std::make_shared<SesionDelDispositivo>(), nullptr);
    // The repository's backend read throws, so the profile has to come from the cached copy. The
    // next check allows no wait: the business id must be there once this call returns.
    perfiles->loadProfile(perfil.id);
    ASSERT_EQ(perfiles->idNegocioActivo(), std::optional(u"n1"_s));

    // The registers' first answer is held until the PIN has been typed.
    auto registros = std::make_shared<test::FakeCortesRepo>();
    test::Compuerta respuesta;
    // The gate has to be in place before the provider starts listening, or the first read could
    // answer at once and the PIN would no longer come first.
    registros->respuesta = respuesta.futuro;
    auto cortes = std::make_shared<CortesCajaProvider>(registros, preferences);
    cortes->startEscuchaCortes(u"n1"_s, perfil.id, perfil.rol);
    // Which counter moves depends on the profile's role, so their sum is tested. Going past this
    // point means a read has begun and is being held.
    ASSERT_TRUE(test::waitUntil([&] { return registros->lecturas + registros->consultasEstado > 0; }));

    // The PIN the platform was asked about; shared, so a late worker never writes into a finished case.
    struct PinRecibido {
        // The PIN is written in the session callback, which may run on a worker thread, and read
        // by the test's thread, so both sides take this lock.
        std::mutex mutex;
        QString pin;
    };
    auto recibido = std::make_shared<PinRecibido>();
    ActiveEmpleadoProvider::Dependencias deps;
    deps.empleados = std::make_shared<PlantillaConCocinero>();
    deps.preferences = preferences;
    // Any PIN is accepted, so in the rows without an open register the refusal doesn't come from
    // the PIN. A login without a PIN is recorded as an empty string, which the later comparison
    // would catch.
    deps.sesion.mint = [recibido](const QString&, const core::OperadorLogin& login) {
        {
            std::lock_guard lock(recibido->mutex);
            recibido->pin = login.pin.value_or(QString());
        }
        core::OperadorJwtResult r;
        r.ok = true;
        r.empleado = core::json::Json{{"id", "e1"},
                                      {"nombre_pos", "Rogelio"},
                                      {"rol", "cocinero"},
                                      {"roles", {"cocinero"}},
                                      {"tiene_pin_acceso", true}};
        return r;
    };
    deps.sesion.hasOperadorJwt = [] { return true; };
    deps.sesion.isTerminalSession = [] { return false; };
    auto operador = std::make_shared<ActiveEmpleadoProvider>(deps);

    PinLoginScreen::Dependencias pantalla;
    pantalla.operador = operador;
    pantalla.perfil = perfiles;
    pantalla.cortes = cortes;
    pantalla.preferences = preferences;
    PinLoginScreen screen(pantalla);
    screen.resize(1024, 768);
    screen.show();

    // Six digits and no Enter: the last digit alone must start the login.
    QTest::keyClicks(&screen, u"482915"_s);
    EXPECT_TRUE(screen.ocupado()) << "the sixth digit sends the PIN";
    // Together with the check above this shows the state under test: the screen is busy with the
    // PIN while the registers still haven't answered.
    EXPECT_FALSE(cortes->respondio());

    {
        // The answer is filled in before the gate opens; the other way round, the held read could
        // return the earlier values. The lock is needed because that read may be on another
        // thread.
        std::lock_guard lock(registros->mutex);
        registros->estadoCaja = caso.cajaAbierta;
        if (caso.cajaAbierta) {
            // The open register is given both as a flag and as an entry in the list, so the answer
            // is the same whichever kind of read the role started.
            registros->activos = {test::corteDePrueba("c1", "cajera")};
        }
    }
    respuesta.abrir();
    // The screen stops being busy whether the cook gets in or is refused, so this wait suits both
    // outcomes and the branches below tell them apart.
    ASSERT_TRUE(test::waitUntil([&] { return !screen.ocupado(); }));
    test::saveScreenshot(screen, u"pin_login_"_s + QString::fromLatin1(caso.nombre));

    const auto* mensaje = screen.findChild<QLabel*>(u"mensajePin"_s);
    ASSERT_NE(mensaje, nullptr);
    if (caso.cajaAbierta) {
        // Must stop here on failure, since the next lines dereference the optional. The label's
        // text is printed to show why the login was refused.
        ASSERT_TRUE(operador->empleadoActivo().has_value()) << mensaje->text().toStdString();
        EXPECT_EQ(operador->empleadoActivo()->id, u"e1"_s);
        EXPECT_EQ(operador->empleadoActivo()->rol, UserRole::cocinero);
        {
            std::lock_guard lock(recibido->mutex);
            EXPECT_EQ(recibido->pin, u"482915"_s);
        }
        // Searches all labels, not just the message one, for the opening words of the refusal, so
        // a notice shown elsewhere on the screen fails too.
        for (const QLabel* texto : screen.findChildren<QLabel*>()) {
            EXPECT_FALSE(texto->text().contains(u"No hay ninguna caja abierta"_s)) << texto->objectName().toStdString();
        }
    } else {
        // The session callback would have accepted this PIN, so an active operator here would mean
        // the register check was skipped.
        EXPECT_FALSE(operador->empleadoActivo().has_value());
        EXPECT_EQ(mensaje->text(), kSinCaja);
    }
}

// The rows cross two profile roles with an open and a closed register, because each role starts a
// different kind of register read.
TEST(PinLoginCajaTest, APinTypedBeforeTheRegistersAnswerIsCheckedWithTheirFirstAnswer) {
    const Caso casos[] = {
        {"caja_abierta_perfil_admin", UserRole::admin, true},
        {"sin_caja_perfil_admin", UserRole::admin, false},
        {"caja_abierta_perfil_mesero", UserRole::mesero, true},
        {"sin_caja_perfil_mesero", UserRole::mesero, false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A failed ASSERT inside the helper only leaves the helper, so the remaining rows still run;
    // the trace names the row that failed.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        comprobarIngreso(caso, dir);
    }
}

// The business of the PIN screen, with the logo address it was given.
class NegocioConLogo : public domain::NegocioRepository {
public:
    // No value stands for a business without a logo.
    explicit NegocioConLogo(std::optional<QString> url) : _url(std::move(url)) {}
    std::optional<domain::Negocio> getNegocio(const QString& id) override { return getCachedNegocio(id); }
    // Echoes the id it was asked for. The other read calls this one, so the logo is the same
    // whichever the provider uses.
    std::optional<domain::Negocio> getCachedNegocio(const QString& id) override {
        domain::Negocio n;
        n.id = id;
        n.nombre = u"Taquería La Esquina"_s;
        n.urlLogo = _url;
        return n;
    }
    std::vector<domain::Negocio> getNegociosPorPerfil(const QString&) override { return {}; }
    std::vector<domain::Negocio> getTodosLosNegociosSoporte() override { return {}; }
    std::vector<core::json::Json> getEstadisticasDemandaHistorica(const QString&) override { return {}; }
    void updatePerfilNegocio(const domain::Negocio&, const QString&, const std::optional<QString>&,
                             const std::optional<QString>&, const std::optional<QString>&) override {}
    void updateConfiguracionB2c(const QString&, const domain::CambiosConfiguracionB2c&) override {}
    void updateDatosTransferencia(const QString&, const domain::DatosTransferencia&) override {}
    void updateConfiguracionFidelidad(const QString&, const domain::ConfiguracionFidelidad&) override {}
    void setB2cHabilitado(const QString&, bool) override {}
    void marcarOnboardingCompletado(const QString&) override {}
    void updateAnticipoReservaObligatorio(const QString&, bool) override {}
    void updatePorcentajeAnticipoReserva(const QString&, int) override {}
    void actualizarDemandaActual(const QString&, const QString&) override {}

private:
    std::optional<QString> _url;
};

// A loopback server: /logo.png answers a small PNG, anything else 404.
class ServidorDeLogo : public QTcpServer {
public:
    // The picture is encoded into memory once, before listening starts, so every request for it
    // gets the same bytes.
    ServidorDeLogo() {
        QImage imagen(48, 48, QImage::Format_ARGB32);
        imagen.fill(Qt::transparent);
        QPainter pintor(&imagen);
        pintor.setBrush(QColor(234, 88, 12));
        pintor.drawEllipse(0, 0, 47, 47);
        // Drawing has to be finished before the image is saved.
        pintor.end();
        QBuffer buffer(&_png);
        buffer.open(QIODevice::WriteOnly);
        imagen.save(&buffer, "PNG");
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // The path is the second word of the request line: "GET /logo.png HTTP/1.1"
                    // gives "/logo.png". A request with no second word gives an empty path and so
                    // a 404.
                    const QByteArray ruta = socket->readAll().split(' ').value(1);
                    const bool logo = ruta == "/logo.png";
                    const QByteArray cuerpo = logo ? _png : QByteArray("no");
                    // The length is taken from the body actually sent, 2 for the "no" of a 404, so
                    // the client knows where it ends.
                    socket->write("HTTP/1.1 " + QByteArray(logo ? "200 OK" : "404 Not Found") +
                                  "\r\nContent-Type: image/png\r\nContent-Length: " +
                                  QByteArray::number(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + cuerpo);
                    // Closes only after the pending bytes are written, so the reply isn't cut
                    // short.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system pick a free one, so addresses can be built only after this call.
        listen(QHostAddress::LocalHost, 0);
    }
    QString url(const char* ruta) const {
        return u"http://127.0.0.1:%1%2"_s.arg(serverPort()).arg(QLatin1String(ruta));
    }

private:
    QByteArray _png;
};

// The identity tile shows the business's logo through the image cache; without one, when it fails and while the
// device is locked, the tile's own icon.
TEST(PinLoginLogoTest, TheTileShowsTheBusinessLogoElseItsIcon) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ServidorDeLogo servidor;
    ASSERT_TRUE(servidor.isListening());
    // One cache serves all rows. It is declared after the folder and the server, so it is
    // destroyed before either of them.
    auto cache = std::make_unique<core::ImageCacheService>(std::make_shared<platform::CurlHttpClient>(),
                                                           dir.filePath(u"imagenes"_s));
    // Hides the outer type of the same name inside this test.
    struct Caso {
        const char* nombre;
        std::optional<QString> url;
        bool bloqueado;
        bool logo;
    };
    // The locked row uses the address that already loaded in the first row, so a logo missing
    // there is due to the lock and not to a bad address.
    const Caso casos[] = {
        {"con_logo", servidor.url("/logo.png"), false, true},
        {"sin_logo", std::nullopt, false, false},
        {"logo_roto", servidor.url("/no-existe.png"), false, false},
        {"bloqueado", servidor.url("/logo.png"), true, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto preferences =
            std::make_shared<platform::SettingsPreferences>(dir.filePath(QString::fromLatin1(caso.nombre) + u".ini"_s));
        const qint64 ahora = 1'700'000'000'000;
        if (caso.bloqueado) {
            // The lock ends 300,000 ms, five minutes, after the fixed clock handed to the screen
            // below, so the device stays locked however long the row takes. It is stored before
            // the screen is built.
            preferences->setInt(QString::fromLatin1(domain::PinLockoutState::kBloqueadoHastaKey), ahora + 300'000);
        }
        UserProfile perfil;
        perfil.id = u"owner"_s;
        perfil.nombre = u"Taquería La Esquina"_s;
        perfil.rol = UserRole::admin;
        perfil.idNegocio = u"n1"_s;
        auto perfiles = std::make_shared<ProfileProvider>(std::make_shared<PerfilSinConexion>(perfil), nullptr,
                                                          std::make_shared<SesionDelDispositivo>(), nullptr);
        perfiles->loadProfile(perfil.id);
        auto negocio = std::make_shared<NegocioProvider>(std::make_shared<NegocioConLogo>(caso.url));
        auto carga = negocio->cargarNegocio(u"n1"_s);
        // The business is loaded before the screen exists, so the logo's address is known from the
        // start.
        ASSERT_TRUE(test::waitUntil([&] { return negocio->negocio().has_value(); }));
        ActiveEmpleadoProvider::Dependencias deps;
        deps.empleados = std::make_shared<PlantillaConCocinero>();
        deps.preferences = preferences;
        // The session callbacks are left unset, as no PIN is typed in this test.
        auto operador = std::make_shared<ActiveEmpleadoProvider>(deps);
        PinLoginScreen::Dependencias pantalla;
        pantalla.operador = operador;
        pantalla.perfil = perfiles;
        pantalla.negocio = negocio;
        pantalla.preferences = preferences;
        pantalla.ahoraMs = [ahora] { return ahora; };
        // A plain pointer: the test keeps ownership, and the cache outlives each row's screen.
        pantalla.imagenes = cache.get();
        PinLoginScreen screen(pantalla);
        screen.resize(1024, 768);
        screen.show();
        // A child of a hidden window never counts as visible, so the checks below mean something
        // only once the window is up.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        auto* imagen = screen.findChild<KorvelCachedImage*>(u"logoNegocioImagen"_s);
        ASSERT_NE(imagen, nullptr);
        if (caso.logo) {
            // The download ends some time after the screen is shown, so visibility is waited for
            // rather than read once.
            ASSERT_TRUE(test::waitUntil([&] { return imagen->isVisible(); }));
            EXPECT_EQ(imagen->state(), KorvelCachedImage::State::shown);
            // The picture has to cover the whole tile, not just part of it.
            EXPECT_EQ(imagen->size(), screen.findChild<QLabel*>(u"logoNegocio"_s)->size());
        } else {
            // For the broken address the failure must have arrived first; otherwise the image
            // would be hidden merely because the download was still running.
            if (caso.url && !caso.bloqueado) {
                ASSERT_TRUE(test::waitUntil([&] { return imagen->state() == KorvelCachedImage::State::error; }));
            }
            // The other rows have no end state to wait for, so this pause gives a logo that
            // shouldn't appear the time to do so.
            QTest::qWait(50);
            EXPECT_FALSE(imagen->isVisible());
            EXPECT_FALSE(screen.findChild<QLabel*>(u"logoNegocio"_s)->pixmap().isNull()) << "the tile's icon";
        }
        test::saveScreenshot(screen, u"pin_login_logo_"_s + QString::fromLatin1(caso.nombre));
    }
}

} // namespace
} // namespace korvel::ui
