/*
 * Runs the cached image widget against a loopback HTTP server, with a real HTTP client and a disk
 * cache in a temporary directory, then checks the connection badge and the drawer header built
 * around such pictures. Loading is asynchronous, so the tests wait on the widget's state through
 * the event loop before they look at the result. The server's request counter tells a network
 * fetch from a cache hit. The badge and drawer tests have no real connection: they create the
 * realtime service with a null argument and emit its signal by hand. Several tests also save
 * screenshots of what they built.
 */
#include "app/core/services/image_cache_service.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/platform/http/curl_http_client.h"
#include "app/presentation/widgets/drawer/korvel_drawer.h"
#include "app/presentation/widgets/gradient_thumb.h"
#include "app/presentation/widgets/korvel_cached_image.h"
#include "app/presentation/widgets/live_connection_badge.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace korvel::ui {
using namespace Qt::StringLiterals;
using domain::UserRole;
namespace {

// Paints the top left quarter white over the given colour, so a flipped or wrongly cropped picture
// can be told apart in a screenshot. The painter has to end before the image is saved.
QByteArray pngBytes(const QColor& colour, int side = 64) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(0, 0, side / 2, side / 2, Qt::white);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A loopback HTTP server: /foto.png answers a PNG after an optional delay, anything else 404. Counts requests.
class PictureServer : public QTcpServer {
public:
    PictureServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting sockets, so the queue is
            // drained until it gives null.
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    // The path is the second word of the request line: "GET /foto.png HTTP/1.1"
                    // gives "/foto.png". With fewer words value(1) is empty, which falls through
                    // to the 404 answer.
                    const QByteArray path = request.split(' ').value(1);
                    ++requests;
                    // Only the prefix is compared, so "/foto-danada.png" or "/foto-logo.png" gets
                    // the same picture under its own URL, and therefore its own cache entry.
                    const QByteArray body = path.startsWith("/foto") ? picture : QByteArray("no");
                    const QByteArray status = path.startsWith("/foto") ? "200 OK" : "404 Not Found";
                    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: " +
                                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    // Closes after the pending bytes are written, which matches the Connection:
                    // close header. Each request therefore arrives on a new socket.
                    socket->disconnectFromHost();
                });
                // The server owns its sockets as children, so without this they would pile up
                // until the server itself is destroyed.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system pick a free port, so parallel runs do not collide. url() reads
        // the chosen port, so it gives a usable address only after this call.
        listen(QHostAddress::LocalHost, 0);
    }
    QString url(const QString& path) const { return u"http://127.0.0.1:%1%2"_s.arg(serverPort()).arg(path); }

    QByteArray picture = pngBytes(QColor(0x1E, 0x40, 0xAF));
    std::atomic<int> requests{0};
};

// Gives each test its own server and an empty cache, since gtest builds a new fixture, and with it
// a new temporary directory, for each test.
class CachedImage : public ::testing::Test {
protected:
    void SetUp() override {
        // The style sheet belongs to the application object shared by all tests in the program, so
        // it is kept here and put back in TearDown.
        _previousSheet = qApp->styleSheet();
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        ASSERT_TRUE(server.isListening());
        cache = std::make_unique<core::ImageCacheService>(std::make_shared<platform::CurlHttpClient>(), dir.path());
    }
    void TearDown() override { qApp->setStyleSheet(_previousSheet); }

    KorvelCachedImage::Options options(KorvelCachedImage::ErrorBuilder builder = {}) {
        KorvelCachedImage::Options o;
        o.width = 96;
        o.height = 96;
        o.cornerRadius = 16;
        // A plain pointer to the fixture's cache: widgets made with these options must not be used
        // after the fixture is gone.
        o.cache = cache.get();
        o.errorBuilder = std::move(builder);
        return o;
    }

    // Declared before the cache so that it is destroyed after it, and the directory is still there
    // while the cache goes away.
    QTemporaryDir dir;
    PictureServer server;
    std::unique_ptr<core::ImageCacheService> cache;

private:
    QString _previousSheet;
};

TEST(CachedImageSizes, DecodedAtTwiceTheBoxWithinBounds) {
    const double inf = std::numeric_limits<double>::infinity();
    // Twice the box, with limits. A width of 30 would give 60 and is raised to 120, and 1000 would
    // give 2000 and is lowered to 800. A missing or infinite width gives 384. An explicit
    // cacheWidth of 320 replaces the doubled width, while the height 50 doubles to 100 and is
    // raised to 120. A height of 0 in the result means none was given.
    const struct {
        std::optional<double> w, h;
        std::optional<int> cacheWidth;
        QSize expected;
    } cases[] = {
        {100, {}, {}, {200, 0}}, {30, {}, {}, {120, 0}},     {1000, {}, {}, {800, 0}},   {inf, {}, {}, {384, 0}},
        {{}, {}, {}, {384, 0}},  {100, 50, 320, {320, 120}}, {100, 300, {}, {200, 600}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KorvelCachedImage::decodeSize(c.w, c.h, c.cacheWidth), c.expected)
            << c.w.value_or(-1) << " " << c.h.value_or(-1);
    }
}

TEST_F(CachedImage, EmptyUrlTakesNoSpaceOrShowsTheCallersView) {
    KorvelCachedImage::Options plain = options();
    // With a fixed box the widget would have a size to keep, so both sides are cleared to show
    // that an empty URL alone takes no space.
    plain.width.reset();
    plain.height.reset();
    KorvelCachedImage nothing(QString(), plain);
    EXPECT_EQ(nothing.state(), KorvelCachedImage::State::empty);
    EXPECT_EQ(nothing.size(), QSize(0, 0));

    QString seen;
    KorvelCachedImage withView(QString(), options([&seen](const QString& error) {
                                   seen = error;
                                   return new QLabel(error);
                               }));
    // Checked with no wait: the constructor itself calls the builder and passes it the error text.
    EXPECT_EQ(seen, u"URL vacía"_s);
    EXPECT_NE(withView.findChild<QLabel*>(), nullptr);
    EXPECT_EQ(server.requests.load(), 0) << "an empty URL never reaches the network";
}

TEST_F(CachedImage, ShowsAnEmptyBoxThenThePictureAndServesItFromTheCacheAfterwards) {
    QWidget frame;
    frame.resize(260, 120);
    frame.setStyleSheet(u"background: #E2E8F0;"_s);
    auto* image = new KorvelCachedImage(server.url(u"/foto.png"_s), options(), &frame);
    image->move(16, 12);
    GradientThumb::Options thumbOptions;
    thumbOptions.radius = 16;
    // The thumb reads through the program's shared cache, which outlives this run: a path of its own each time.
    thumbOptions.imageUrl = server.url(u"/foto-logo-%1.png"_s.arg(QUuid::createUuid().toString(QUuid::Id128)));
    auto* thumb = new GradientThumb(u"Tacos Lupita"_s, 96, thumbOptions, &frame);
    thumb->move(140, 12);
    frame.show();
    // The event loop has not run since the widget was made, so the answer cannot have arrived yet.
    EXPECT_EQ(image->state(), KorvelCachedImage::State::loading);
    EXPECT_TRUE(image->image().isNull()) << "an empty box while it loads";
    test::saveScreenshot(frame, u"screen_kit_image_loading"_s);

    // Both pictures are awaited because the request count below covers them together: one fetch by
    // the image and one by the thumb make two.
    ASSERT_TRUE(test::waitUntil([&] {
        return image->state() == KorvelCachedImage::State::shown &&
               thumb->image()->state() == KorvelCachedImage::State::shown;
    }));
    EXPECT_LE(image->image().width(), 192) << "decoded at most at twice its box";
    EXPECT_EQ(server.requests.load(), 2);
    EXPECT_TRUE(cache->getLocalImageFile(server.url(u"/foto.png"_s)).has_value());
    test::saveScreenshot(frame, u"screen_kit_image_shown"_s);

    // Uses the same URL and the same cache as the first view, so a third request would mean that
    // the stored file was ignored.
    KorvelCachedImage again(server.url(u"/foto.png"_s), options());
    ASSERT_TRUE(test::waitUntil([&] { return again.state() == KorvelCachedImage::State::shown; }));
    EXPECT_EQ(server.requests.load(), 2) << "the second view reads the cached file";
}

TEST_F(CachedImage, ADamagedCachedFileIsReplacedAndAMissingPictureShowsTheErrorView) {
    const QString url = server.url(u"/foto-danada.png"_s);
    cache->init();
    {
        QFile damaged(QDir(cache->init()).filePath(core::ImageCacheService::fileNameFor(url)));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("esto no es una imagen");
    }
    // The cache reports the damaged file as present, so it is the widget that has to find out,
    // when it decodes the bytes, that they are no picture.
    ASSERT_TRUE(cache->getLocalImageFile(url).has_value());
    KorvelCachedImage image(url, options());
    ASSERT_TRUE(test::waitUntil([&] { return image.state() != KorvelCachedImage::State::loading; }));
    EXPECT_EQ(image.state(), KorvelCachedImage::State::shown);
    EXPECT_EQ(server.requests.load(), 1) << "fetched again once";

    QString seen;
    QWidget frame;
    frame.resize(128, 128);
    // The path does not begin with "/foto", so the server answers 404 and the builder's label
    // takes the picture's place.
    auto* missing = new KorvelCachedImage(server.url(u"/no-existe.png"_s), options([&seen](const QString& error) {
                                              seen = error;
                                              return new QLabel(u"Sin imagen"_s);
                                          }),
                                          &frame);
    frame.show();
    ASSERT_TRUE(test::waitUntil([&] { return missing->state() != KorvelCachedImage::State::loading; }));
    EXPECT_EQ(missing->state(), KorvelCachedImage::State::error);
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_NE(missing->findChild<QLabel*>(), nullptr);

    KorvelCachedImage plainError(server.url(u"/no-existe-2.png"_s), options());
    ASSERT_TRUE(test::waitUntil([&] { return plainError.state() != KorvelCachedImage::State::loading; }));
    test::saveScreenshot(plainError, u"screen_kit_image_error"_s);
}

TEST(LiveConnectionBadge, FollowsTheRealtimeConnectionOnlyWithABusiness) {
    auto realtime = std::make_shared<data::RtdbSignalsService>(nullptr);
    QWidget holder;
    // The holder owns the badge as its parent, so it is never deleted by hand.
    auto* badge_ = new LiveConnectionBadge(realtime, 10, 6, &holder);
    LiveConnectionBadge& badge = *badge_;
    holder.show();
    // The holder is already shown, so the badge is hidden by its own choice and not because its
    // parent is.
    EXPECT_TRUE(badge.isHidden()) << "no business: nothing";
    EXPECT_EQ(badge.maximumSize(), QSize(0, 0));
    EXPECT_EQ(badge.text(), QString());
    badge.setIdNegocio(u"neg-1"_s);
    EXPECT_FALSE(badge.isHidden());
    EXPECT_EQ(badge.text(), u"En línea"_s);
    // The signal is emitted directly, and the new text is there on the next line without a turn of
    // the event loop.
    emit realtime->liveConnectedChanged(false);
    EXPECT_EQ(badge.text(), u"Modo sin conexión"_s) << "switches without a rebuild";
    EXPECT_FALSE(badge.isLive());
    emit realtime->liveConnectedChanged(true);
    EXPECT_EQ(badge.text(), u"En línea"_s);
}

TEST_F(CachedImage, DrawerHeaderStates) {
    auto realtime = std::make_shared<data::RtdbSignalsService>(nullptr);
    // Takes the state by value, so adding the realtime service leaves the caller's copy as it was.
    // The title is read before the return because the drawer dies with the call.
    const auto shot = [&](DrawerState state, const QString& name) {
        state.realtime = realtime;
        KorvelDrawer drawer(state);
        drawer.resize(KorvelDrawer::kWidth, 760);
        drawer.show();
        test::waitUntil(
            [&] {
                const auto images = drawer.findChildren<KorvelCachedImage*>();
                // all_of is true for an empty list, so a drawer without pictures does not wait at
                // all.
                return std::all_of(images.begin(), images.end(), [](KorvelCachedImage* i) {
                    return i->state() != KorvelCachedImage::State::loading;
                });
            },
            std::chrono::seconds(5));
        test::saveScreenshot(drawer, name);
        return drawer.findChild<QLabel*>(u"drawerTitle"_s)->text();
    };
    DrawerState admin;
    admin.rolPerfil = UserRole::admin;
    admin.nombreNegocio = u"Tacos Doña Lupita y Señora Peña"_s;
    admin.displayName = u"María José Ñuñez"_s;
    admin.idNegocio = u"neg-1"_s;
    admin.pedidosHoy = 12;
    // Compares just the first ten characters, "Tacos Doña", so the check also holds if the drawer
    // shortens this long name to fit.
    EXPECT_EQ(shot(admin, u"screen_kit_drawer_live"_s).left(10), u"Tacos Doña"_s);

    emit realtime->liveConnectedChanged(false);
    DrawerState cajero = admin;
    cajero.rolPerfil = UserRole::admin;
    cajero.rolOperador = UserRole::cajero;
    cajero.nombreOperador = u"Pedro Gómez"_s;
    cajero.urlPortada = server.url(u"/foto-portada.png"_s);
    cajero.urlLogo = server.url(u"/foto-logo.png"_s);
    shot(cajero, u"screen_kit_drawer_offline_cover"_s);
    emit realtime->liveConnectedChanged(true);

    DrawerState fleet;
    fleet.rolPerfil = UserRole::fleetManager;
    EXPECT_EQ(shot(fleet, u"screen_kit_drawer_fleet"_s), u"Mi Flotilla"_s);
    // A second drawer is built because the one inside shot is already destroyed, and the logo and
    // the fleet label have to be looked up in a living one.
    KorvelDrawer fleetDrawer(fleet);
    EXPECT_EQ(fleetDrawer.findChild<GradientThumb*>(u"drawerLogo"_s)->initials(), u"F"_s);
    EXPECT_NE(fleetDrawer.findChild<QLabel*>(u"fleetActive"_s), nullptr);

    DrawerState plain;
    EXPECT_EQ(shot(plain, u"screen_kit_drawer_no_business"_s), u"Korvel"_s);
}

} // namespace
} // namespace korvel::ui
