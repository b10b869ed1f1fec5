// The breadcrumb ring, its lines, masking of credentials and the session log with its rotation.

#include "app/core/telemetry/app_breadcrumbs_service.h"
#include "app/core/telemetry/breadcrumb_masking.h"
#include "app/core/utils/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using korvel::core::AppBreadcrumbsService;
using korvel::core::Breadcrumb;
using korvel::core::BreadcrumbType;
using korvel::core::maskSensitiveText;
using korvel::core::ScopedFixedClock;
using korvel::core::json::Json;

namespace {

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(BreadcrumbTest, FormattedLinesAndMaps) {
    const ScopedFixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7, 42)));
    const Breadcrumb sync(BreadcrumbType::Sync, QStringLiteral("Listo"), Json{{"n", 3}});
    EXPECT_EQ(sync.toFormattedLine(), QStringLiteral("[09:05:07.042] [SYNC   ] Listo (n=3)"));
    EXPECT_EQ(sync.toMap(),
              Json::parse(R"({"timestamp":"2026-03-01T09:05:07.042","type":"sync","message":"Listo","data":{"n":3}})"));

    const Breadcrumb network(BreadcrumbType::Network, QStringLiteral("x"), Json::object());
    EXPECT_EQ(network.toFormattedLine(), QStringLiteral("[09:05:07.042] [NETWORK] x"));
    EXPECT_FALSE(network.toMap().contains("data"));
    const Breadcrumb nav(BreadcrumbType::Nav, QStringLiteral("y"), Json{{"a", nullptr}, {"b", "texto"}});
    EXPECT_EQ(nav.toFormattedLine(), QStringLiteral("[09:05:07.042] [NAV    ] y (a=null, b=texto)"));
}

TEST(BreadcrumbsServiceTest, RingKeepsTheNewestHundred) {
    AppBreadcrumbsService service;
    for (int i = 1; i <= 101; ++i) {
        service.recordSync(QString::number(i));
    }
    const auto all = service.getBreadcrumbs();
    ASSERT_EQ(all.size(), 100u);
    EXPECT_EQ(all.front().message, QStringLiteral("2"));
    EXPECT_EQ(all.back().message, QStringLiteral("101"));
    for (int count : {0, -1, 100, 500}) {
        EXPECT_EQ(service.getBreadcrumbs(count).size(), 100u) << count;
    }
    const auto newest = service.getBreadcrumbs(3);
    ASSERT_EQ(newest.size(), 3u);
    EXPECT_EQ(newest.front().message, QStringLiteral("99"));
    EXPECT_EQ(service.exportAsJson().size(), 50u);
    EXPECT_EQ(service.exportAsJson().front()["message"], "52");
    EXPECT_EQ(service.exportAsText().split('\n').size(), 50);
    EXPECT_FALSE(service.exportAsText().endsWith('\n'));
}

TEST(BreadcrumbsServiceTest, ErrorsAreOneShortLineAndCallTheHook) {
    AppBreadcrumbsService service;
    int hookCalls = 0;
    service.setErrorHook([&] {
        ++hookCalls;
        throw std::runtime_error("ignorado");
    });
    service.recordError(QStringLiteral("línea uno\nlínea dos  ") + QString(300, 'x'), QStringLiteral("a\nb\nc\nd"),
                        QStringLiteral("AsyncUncaught"));
    service.recordError(QStringLiteral("simple"));
    const auto crumbs = service.getBreadcrumbs();
    ASSERT_EQ(crumbs.size(), 2u);
    EXPECT_TRUE(crumbs[0].message.startsWith(QStringLiteral("ERROR [AsyncUncaught]: línea uno línea dos")));
    EXPECT_EQ(crumbs[0].message.size(), QStringLiteral("ERROR [AsyncUncaught]: ").size() + 250);
    EXPECT_EQ((*crumbs[0].data)["stack"], "a | b | c");
    EXPECT_EQ(crumbs[1].message, QStringLiteral("ERROR: simple"));
    EXPECT_FALSE(crumbs[1].data.has_value());
    EXPECT_EQ(hookCalls, 2);
}

TEST(BreadcrumbsServiceTest, NavigationAndNetworkRecords) {
    AppBreadcrumbsService service;
    service.recordNav(QStringLiteral("Push"), QStringLiteral("Dialog"),
                      Json{{"pin", "1234"}, {"mesa", 4}, {"idTarjeta", "t-9"}});
    service.recordNetwork(QStringLiteral("INSERT"), QStringLiteral("ventas"), QStringLiteral("code=23505 msg=dup"),
                          409);
    EXPECT_EQ(service.lastScreen(), QStringLiteral("Push: Dialog"));
    const auto crumbs = service.getBreadcrumbs();
    EXPECT_EQ(*crumbs[0].data, Json::parse(R"({"pin":"***[OCULTO]***","mesa":4,"idTarjeta":"***[OCULTO]***"})"));
    EXPECT_EQ(crumbs[1].message, QStringLiteral("INSERT ventas (HTTP 409) - code=23505 msg=dup"));
    EXPECT_EQ(*crumbs[1].data, Json({{"statusCode", 409}}));
}

// No credential reaches the ring or the log, whatever kind of breadcrumb carries it and however deep.
TEST(BreadcrumbsServiceTest, CredentialsNeverReachTheRingOrTheLog) {
    QTemporaryDir base;
    AppBreadcrumbsService service;
    service.initializeIn(base.path());
    const std::string jwt = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1In0.c2lnbmF0dXJh";
    service.recordNetwork(QStringLiteral("POST"), QStringLiteral("functions/mintoperadorjwt"),
                          QStringLiteral(R"(msg={"pin":"4321","refresh_token":"rt-secreto","mesa":"2"})"), 400);
    service.recordState(QStringLiteral("Authorization: Bearer ") + QString::fromStdString(jwt));
    service.recordState(QStringLiteral("apikey: anon-clave-123 pin=9876 listo"));
    service.addBreadcrumb(Breadcrumb(BreadcrumbType::Sync, QStringLiteral("cuerpo"),
                                     Json{{"headers", {{"Authorization", "Bearer abc"}, {"apikey", "anon-clave-123"}}},
                                          {"body", R"({"p_pin":"5555","p_mesa":"3"})"},
                                          {"url", "https://x/rtdb/kds.json?auth=tok-777"}}));
    ASSERT_TRUE(service.waitForWrites());
    QString everything = readAll(service.currentLogPath());
    for (const auto& crumb : service.getBreadcrumbs()) {
        everything += crumb.toFormattedLine() + crumb.toJson();
    }
    for (const QString& secret : {QStringLiteral("4321"), QStringLiteral("rt-secreto"), QString::fromStdString(jwt),
                                  QStringLiteral("anon-clave-123"), QStringLiteral("9876"), QStringLiteral("5555"),
                                  QStringLiteral("abc"), QStringLiteral("tok-777")}) {
        EXPECT_FALSE(everything.contains(secret)) << secret.toStdString() << "\n" << everything.toStdString();
    }
    for (const QString& kept : {QStringLiteral("mesa"), QStringLiteral("p_mesa"), QStringLiteral("listo")}) {
        EXPECT_TRUE(everything.contains(kept)) << kept.toStdString();
    }
}

struct MaskCase {
    const char* name;
    QString text;
    QStringList hidden; // must not survive
    QStringList kept;   // must survive
};

// Free text: credentials in every form and case are hidden, ordinary messages come back as they were.
TEST(BreadcrumbMaskingTest, HidesCredentialsInFreeTextAndLeavesTheRest) {
    const QString jwt = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1In0.c2lnbmF0dXJh");
    const std::vector<MaskCase> cases = {
        {"plain message", QStringLiteral("Telemetría inicializada en almacenamiento local"), {}, {}},
        {"accents and amounts", QStringLiteral("Venta cobrada: $10.50 en efectivo, cambio $0.01"), {}, {}},
        {"form pair", QStringLiteral("pin=1234"), {QStringLiteral("1234")}, {QStringLiteral("pin=")}},
        {"header upper case", QStringLiteral("AUTHORIZATION: clave-1"), {QStringLiteral("clave-1")}, {}},
        {"json string",
         QStringLiteral(R"({"Contrasena":"hunter2","mesa":"4"})"),
         {QStringLiteral("hunter2")},
         {QStringLiteral(R"("mesa":"4")")}},
        {"json number", QStringLiteral(R"({"cvv": 987})"), {QStringLiteral("987")}, {}},
        {"key inside a longer name", QStringLiteral("x_anon_key_y=abc987"), {QStringLiteral("abc987")}, {}},
        {"bearer any case", QStringLiteral("bEaReR tok.123"), {QStringLiteral("tok.123")}, {}},
        {"query value",
         QStringLiteral("GET /x?ACCESS_TOKEN=zz9&mesa=2"),
         {QStringLiteral("zz9")},
         {QStringLiteral("mesa=2")}},
        {"bare token", QStringLiteral("respuesta ") + jwt, {jwt}, {QStringLiteral("respuesta")}},
        {"long s", QStringLiteral(u"{\"ſecret\": \"valor77\"}"), {QStringLiteral("valor77")}, {}},
        {"Kelvin sign", QStringLiteral(u"to\u212Aen=valor78"), {QStringLiteral("valor78")}, {}},
    };
    for (const MaskCase& c : cases) {
        const QString masked = maskSensitiveText(c.text);
        if (c.hidden.isEmpty() && c.kept.isEmpty()) {
            EXPECT_EQ(masked, c.text) << c.name;
        }
        for (const QString& secret : c.hidden) {
            EXPECT_FALSE(masked.contains(secret)) << c.name << ": " << masked.toStdString();
        }
        for (const QString& kept : c.kept) {
            EXPECT_TRUE(masked.contains(kept)) << c.name << ": " << masked.toStdString();
        }
    }
}

// Whatever character the case-insensitive patterns take for a letter of a credential's name (Unicode folds a
// few onto ASCII letters), the name written with it is still hidden: no shortcut may skip one.
TEST(BreadcrumbMaskingTest, EveryCharacterTheMatchingFoldsOntoALetterStillHides) {
    QString every;
    for (char32_t code = 0x80; code <= 0x10FFFF; ++code) {
        if (code < 0xD800 || code > 0xDFFF) {
            every += QString::fromUcs4(&code, 1);
        }
    }
    const QStringList words = {
        QStringLiteral("password"), QStringLiteral("pin"),           QStringLiteral("contrasena"),
        QStringLiteral("token"),    QStringLiteral("cvv"),           QStringLiteral("tarjeta"),
        QStringLiteral("apikey"),   QStringLiteral("api_key"),       QStringLiteral("anon_key"),
        QStringLiteral("secret"),   QStringLiteral("authorization"), QStringLiteral("jwt")};
    int folded = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const QRegularExpression same(QString(QLatin1Char(letter)), QRegularExpression::CaseInsensitiveOption);
        for (auto it = same.globalMatch(every); it.hasNext();) {
            const QString other = it.next().captured();
            ++folded;
            for (const QString& word : words) {
                const qsizetype at = word.indexOf(QLatin1Char(letter));
                if (at < 0) {
                    continue;
                }
                QString written = word;
                written.replace(at, 1, other);
                // A JSON pair, and a form pair behind a word character (the form pattern starts at a word
                // boundary, which a character outside ASCII does not make).
                for (const QString& text : {QStringLiteral("{\"") + written + QStringLiteral("\":\"valor55\"}"),
                                            QStringLiteral("x_") + written + QStringLiteral("=valor55")}) {
                    const QString masked = maskSensitiveText(text);
                    EXPECT_FALSE(masked.contains(QStringLiteral("valor55")))
                        << "U+" << std::hex << other.toUcs4().value(0) << ": " << masked.toStdString();
                }
            }
        }
    }
    EXPECT_GT(folded, 0) << "the matching folds no character onto an ASCII letter: the walk proves nothing";
}

TEST(BreadcrumbsServiceTest, LinesReachTheSessionLogInOrder) {
    QTemporaryDir base;
    AppBreadcrumbsService service;
    service.recordSync(QStringLiteral("antes de iniciar"));
    service.initializeIn(base.path());
    for (int i = 0; i < 200; ++i) {
        service.recordSync(QStringLiteral("paso %1").arg(i));
    }
    ASSERT_TRUE(service.waitForWrites());
    EXPECT_EQ(*service.logDirectory(), QDir(base.filePath("korvel_logs")).absolutePath());
    const QStringList lines = readAll(service.currentLogPath()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 201);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("[STATE  ] Telemetría inicializada en almacenamiento local")));
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(lines[i + 1].endsWith(QStringLiteral("paso %1").arg(i))) << lines[i + 1].toStdString();
    }
}

// A log above 2 MiB moves to .old at the next write (replacing the older copy); exactly 2 MiB stays.
TEST(BreadcrumbsServiceTest, SessionLogRotatesAboveTwoMebibytes) {
    struct Case {
        qint64 size;
        bool rotates;
    };
    for (const Case& c :
         {Case{AppBreadcrumbsService::kRotateBytes, false}, Case{AppBreadcrumbsService::kRotateBytes + 1, true}}) {
        QTemporaryDir base;
        const QString folder = base.filePath("korvel_logs");
        QDir().mkpath(folder);
        QFile old(folder + "/pos_session.log.old");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("copia vieja\n");
        old.close();
        QFile current(folder + "/pos_session.log");
        ASSERT_TRUE(current.open(QIODevice::WriteOnly));
        current.write(QByteArray(c.size, 'a'));
        current.close();

        AppBreadcrumbsService service;
        service.initializeIn(base.path());
        ASSERT_TRUE(service.waitForWrites());
        const QString log = readAll(service.currentLogPath());
        if (c.rotates) {
            EXPECT_TRUE(log.startsWith('[')) << "the new log starts with the initialisation line";
            EXPECT_EQ(QFileInfo(service.previousLogPath()).size(), c.size);
        } else {
            EXPECT_GT(QFileInfo(service.currentLogPath()).size(), c.size);
            EXPECT_EQ(readAll(service.previousLogPath()), QStringLiteral("copia vieja\n"));
        }
    }
}

TEST(BreadcrumbsServiceTest, WithoutALogFolderItWorksInMemory) {
    AppBreadcrumbsService service;
    service.initializeIn(QString());
    service.recordState(QStringLiteral("sigue"));
    EXPECT_FALSE(service.logDirectory().has_value());
    EXPECT_EQ(service.getBreadcrumbs().size(), 1u);
    EXPECT_EQ(service.exportAsJson().size(), 1u);
}

} // namespace
