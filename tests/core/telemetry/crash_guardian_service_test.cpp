// Judging the previous run from the log folder's files, reporting it once to the stand-in's
// `registrar_reporte_crash_guardian`, the snapshots, the host's pointer file and the guardian's start.

#include "app/core/telemetry/app_breadcrumbs_service.h"
#include "app/core/telemetry/crash_guardian_service.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/http/curl_http_client.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

using korvel::core::AppBreadcrumbsService;
using korvel::core::CrashGuardianService;
using korvel::core::json::Json;
using korvel::test::localPlatform;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// JSON compared without key order (the backend stores objects as jsonb).
nlohmann::json unordered(const Json& value) {
    return nlohmann::json::parse(value.dump());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CrashGuardianFixture : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("LOCALAPPDATA", localAppData.path().toUtf8());
        breadcrumbs.initializeIn(base.path());
        logs = QDir(*breadcrumbs.logDirectory());
        const auto& platform = localPlatform();
        guardian.setBackend(std::make_shared<korvel::platform::BackendClient>(
            std::make_shared<korvel::platform::CurlHttpClient>(), platform.supabaseUrl.toStdString(),
            platform.supabaseAnonKey.toStdString()));
    }

    // A snapshot of an earlier run of this test's business.
    void writePreviousSnapshot(bool cleanExit = false, bool guardianHandled = false) {
        const Json state{{"id_negocio", negocio.toStdString()},
                         {"id_usuario", "u-1"},
                         {"version_app", "1.4.2+57"},
                         {"plataforma", "windows"},
                         {"last_screen", "Push: Dialog"},
                         {"started_at", "2026-03-01T15:00:00.000Z"},
                         {"last_heartbeat_at", "2026-03-01T15:10:00.000Z"},
                         {"clean_exit", cleanExit},
                         {"guardian_handled", guardianHandled}};
        writeFile(logs.filePath("session_state.json"), QByteArray::fromStdString(state.dump()));
        writeFile(logs.filePath("last_breadcrumbs.json"),
                  R"([{"timestamp":"2026-03-01T09:00:00.000","type":"nav","message":"Push: Dialog"}])");
    }

    // The reports the stand-in holds for this test's business, as JSON rows.
    std::vector<Json> reports() {
        korvel::localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
        const auto result =
            db.exec("select row_to_json(r)::text from (select descripcion, breadcrumbs, error_mensaje, stack_trace, "
                    "plataforma, "
                    "version_app, metadata, id_usuario from reportes_crash where id_negocio = $1 order by creado_en) r",
                    {negocio.toStdString()});
        std::vector<Json> rows;
        for (int i = 0; i < result.rows(); ++i) {
            rows.push_back(Json::parse(result.text(i, 0)));
        }
        return rows;
    }

    QTemporaryDir base;
    QTemporaryDir localAppData;
    QTemporaryDir install;
    QString negocio = QUuid::createUuid().toString(QUuid::WithoutBraces);
    AppBreadcrumbsService breadcrumbs;
    CrashGuardianService guardian{breadcrumbs, install.filePath("korvel_quillmar")};
    QDir logs;
};

TEST_F(CrashGuardianFixture, FirstRunReportsNothingAndLeavesASnapshotAndThePointer) {
    guardian.startProtection(QString(), QString());
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(QString::fromUtf8(readFile(localAppData.filePath("Korvel/active_logs_dir.txt"))),
              QDir::toNativeSeparators(logs.absolutePath()));
    const Json state = Json::parse(readFile(logs.filePath("session_state.json")).toStdString());
    EXPECT_EQ(state["plataforma"], "linux") << "the system the program runs on";
    EXPECT_EQ(state["clean_exit"], false);
    EXPECT_EQ(state["guardian_handled"], false);
    EXPECT_TRUE(Json::parse(readFile(logs.filePath("last_breadcrumbs.json")).toStdString()).is_array());
    EXPECT_FALSE(guardian.guardianLaunched()) << "no guardian beside the executable";
}

// Which previous runs count as unclean; whatever the outcome, the host's files are gone afterwards.
TEST_F(CrashGuardianFixture, DecisionTableForThePreviousRun) {
    struct Case {
        const char* name;
        bool cleanFlag;
        bool updatingFlag;
        bool handled;
        bool reported;
    };
    for (const Case& c :
         {Case{"clean exit", true, false, false, false}, Case{"update", false, true, false, false},
          Case{"handled elsewhere", false, false, true, false}, Case{"unclean", false, false, false, true}}) {
        SCOPED_TRACE(c.name);
        negocio = QUuid::createUuid().toString(QUuid::WithoutBraces);
        AppBreadcrumbsService crumbs;
        QTemporaryDir folder;
        crumbs.initializeIn(folder.path());
        logs = QDir(*crumbs.logDirectory());
        CrashGuardianService service(crumbs, install.filePath("korvel_quillmar"));
        service.setBackend(std::make_shared<korvel::platform::BackendClient>(
            std::make_shared<korvel::platform::CurlHttpClient>(), localPlatform().supabaseUrl.toStdString(),
            localPlatform().supabaseAnonKey.toStdString()));
        writePreviousSnapshot(false, c.handled);
        if (c.cleanFlag) {
            writeFile(logs.filePath("clean_exit.flag"), "clean_exit=1\n");
        }
        if (c.updatingFlag) {
            writeFile(logs.filePath("updating.flag"), "updating=1\n");
        }
        service.startProtection(QString(), QString());
        const auto rows = reports();
        ASSERT_EQ(rows.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(rows[0]["error_mensaje"], "Cierre inesperado detectado al reiniciar (linux) en Push: Dialog");
            EXPECT_EQ(rows[0]["descripcion"],
                      "Cierre inesperado recuperado automáticamente al reiniciar la aplicación.");
            EXPECT_EQ(rows[0]["stack_trace"], nullptr);
            EXPECT_EQ(rows[0]["version_app"], "1.4.2+57");
            EXPECT_EQ(rows[0]["id_usuario"], "u-1");
            EXPECT_EQ(rows[0]["breadcrumbs"][0]["message"], "Push: Dialog");
            EXPECT_EQ(unordered(rows[0]["metadata"]),
                      nlohmann::json::parse(R"({"recovered_on_boot":true,"last_screen":"Push: Dialog",
                                                "last_heartbeat_at":"2026-03-01T15:10:00.000Z"})"));
        }
        EXPECT_FALSE(QFileInfo::exists(logs.filePath("clean_exit.flag")));
        EXPECT_FALSE(QFileInfo::exists(logs.filePath("updating.flag")));
        // The first snapshot of this run replaced the old one: a second start reports nothing more.
        service.startProtection(QString(), QString());
        EXPECT_EQ(reports().size(), c.reported ? 1u : 0u);
    }
}

// The host's crash record names the fault; it is sent once, then both the flag-less state and the record
// are gone, so the next start does not report it again.
TEST_F(CrashGuardianFixture, NativeCrashIsReportedOnceWithTheCrashRecord) {
    writePreviousSnapshot();
    const QByteArray crash =
        R"({"exception_code":"0xC0000005","address":"0x00007FF6A1B2C3D4","module":"C:\\App\\x.dll","timestamp_utc":"2026-03-01T15:10:03Z"})"
        "\n";
    writeFile(logs.filePath("native_crash.json"), crash);
    writeFile(logs.filePath("last_breadcrumbs.json"), "{corrupto");
    guardian.startProtection(QString(), QString());
    auto rows = reports();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["error_mensaje"], "Crash nativo (0xC0000005) en C:\\App\\x.dll");
    const Json record = Json::parse(crash.toStdString());
    EXPECT_EQ(Json::parse(rows[0]["stack_trace"].get<std::string>()), record);
    EXPECT_EQ(unordered(rows[0]["metadata"]["native_crash"]), unordered(record));
    EXPECT_EQ(rows[0]["breadcrumbs"], Json::array()) << "a corrupt trail still lets the report go out";
    EXPECT_FALSE(QFileInfo::exists(logs.filePath("native_crash.json")));

    // Next start of a run that again ended without the clean-exit flag, but has no crash record now.
    AppBreadcrumbsService nextCrumbs;
    nextCrumbs.initializeIn(base.path());
    CrashGuardianService next(nextCrumbs, install.filePath("korvel_quillmar"));
    writeFile(logs.filePath("clean_exit.flag"), "clean_exit=1\n");
    next.startProtection(QString(), QString());
    EXPECT_EQ(reports().size(), 1u);
}

TEST_F(CrashGuardianFixture, CorruptSnapshotSendsNothingAndIsReplaced) {
    writeFile(logs.filePath("session_state.json"), "no es json");
    guardian.startProtection(QString(), QString());
    EXPECT_TRUE(reports().empty());
    EXPECT_TRUE(Json::parse(readFile(logs.filePath("session_state.json")).toStdString()).is_object());
}

TEST_F(CrashGuardianFixture, PendingGuardianReportGoesFirstAndIsDeleted) {
    writePreviousSnapshot();
    const Json pending{{"p_id_negocio", negocio.toStdString()}, {"p_error_mensaje", "desde el guardián"}};
    writeFile(logs.filePath("pending_crash_report.json"), QByteArray::fromStdString(pending.dump()));
    guardian.startProtection(QString(), QString());
    const auto rows = reports();
    ASSERT_EQ(rows.size(), 1u) << "no unclean-exit report at this start";
    EXPECT_EQ(rows[0]["error_mensaje"], "desde el guardián");
    EXPECT_FALSE(QFileInfo::exists(logs.filePath("pending_crash_report.json")));

    // One the backend refuses stays for the next start.
    writeFile(logs.filePath("pending_crash_report.json"), R"({"p_columna_desconocida":1})");
    guardian.startProtection(QString(), QString());
    EXPECT_TRUE(QFileInfo::exists(logs.filePath("pending_crash_report.json")));
}

TEST_F(CrashGuardianFixture, ErrorsAndContextChangesWriteSnapshots) {
    guardian.initialize();
    guardian.updateContext(negocio, QStringLiteral("u-7"));
    Json state = Json::parse(readFile(logs.filePath("session_state.json")).toStdString());
    EXPECT_EQ(state["id_negocio"], negocio.toStdString());
    EXPECT_EQ(state["id_usuario"], "u-7");

    QFile::remove(logs.filePath("session_state.json"));
    guardian.updateContext(negocio, std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(logs.filePath("session_state.json"))) << "same business, no user: no snapshot";

    breadcrumbs.recordNav(QStringLiteral("Push"), QStringLiteral("Cobro"));
    breadcrumbs.recordError(QStringLiteral("falló"));
    state = Json::parse(readFile(logs.filePath("session_state.json")).toStdString());
    EXPECT_EQ(state["last_screen"], "Push: Cobro");
    EXPECT_EQ(Json::parse(readFile(logs.filePath("last_breadcrumbs.json")).toStdString()).back()["message"],
              "ERROR: falló");

    guardian.markCleanUpdateExit();
    EXPECT_EQ(readFile(logs.filePath("updating.flag")), "updating=1\n");
}

TEST_F(CrashGuardianFixture, GuardianBesideTheExecutableIsStartedOnceWithItsArguments) {
    const QString argsFile = install.filePath("args.txt");
    const QString script = install.filePath(CrashGuardianService::guardianFileName());
    writeFile(
        script,
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(argsFile).toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile(install.filePath("korvel_quillmar"), "");

    guardian.startProtection(QString(), QStringLiteral("http://127.0.0.1:1"));
    EXPECT_TRUE(guardian.guardianLaunched());
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(argsFile) && waited.elapsed() < 5000) {
        QThread::msleep(20);
    }
    const QStringList args = QString::fromUtf8(readFile(argsFile)).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(args.size(), 8) << args.join(' ').toStdString();
    EXPECT_EQ(args[0], QStringLiteral("--pid"));
    EXPECT_EQ(args[2], QStringLiteral("--logs-dir"));
    EXPECT_EQ(args[3], logs.absolutePath());
    EXPECT_EQ(args[4], QStringLiteral("--exe"));
    EXPECT_EQ(args[6], QStringLiteral("--supabase-url"));
    EXPECT_EQ(args[7], QStringLiteral("http://127.0.0.1:1"));
}

TEST(CrashGuardianInertTest, WithoutALogFolderNothingHappens) {
    AppBreadcrumbsService crumbs;
    crumbs.initializeIn(QString());
    CrashGuardianService service(crumbs, QStringLiteral("/nonexistent/app"));
    service.startProtection(QString(), QString());
    service.flushSnapshotNow();
    service.markCleanUpdateExit();
    EXPECT_FALSE(service.logDirectory().has_value());
}

} // namespace
