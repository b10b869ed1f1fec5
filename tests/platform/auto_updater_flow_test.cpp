// The update offer from published versions, and the download-verify-unpack flow over real HTTP: a wrong
// digest and a hostile package end in the error state without anything unpacked.

#include "app/core/services/windows_updater_service.h"
#include "app/data/datasources/remote/auto_updater_remote_data_source.h"
#include "app/data/repositories/auto_updater_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/auto_updater_provider.h"
#include "localplatform/server/pg_connection.h"
#include "tests/platform/support/scripted_http_server.h"
#include "tests/support/event_wait.h"
#include "tests/support/fixed_auto_updater_repository.h"
#include "tests/support/local_platform.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

using korvel::core::PackageInfo;
using korvel::core::UpdaterSettings;
using korvel::core::WindowsUpdaterService;
using korvel::domain::AppVersionInfo;
using korvel::test::FixedAutoUpdaterRepository;
using korvel::test::waitUntil;
using korvel::ui::AutoUpdaterProvider;
using korvel::ui::UpdaterStatus;

namespace {

// Builds the archive in a temporary folder, since libzip writes to a path here, and returns its
// bytes. The folder goes away on return.
QByteArray zipBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.zip");
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    std::vector<std::string> keep;
    // libzip does not copy the buffers it is given and reads them only at zip_close. Without the
    // reserve, growing the vector would move the strings, and short ones such as "nuevo" keep
    // their characters inside the object, so earlier pointers would dangle.
    keep.reserve(entries.size());
    for (const auto& [name, content] : entries) {
        keep.push_back(content);
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, keep.back().data(), keep.back().size(), 0),
                     ZIP_FL_ENC_UTF_8);
    }
    // The archive is written to disk by this call, so reading the file has to come after it, and
    // keep must still be alive here.
    zip_close(archive);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

class UpdaterFlowFixture : public ::testing::Test {
protected:
    // Each call makes a new service and provider but reuses the repository and the preferences.
    // The service is also kept in updater so that a test can ask for its folders after the
    // provider has used them.
    std::unique_ptr<AutoUpdaterProvider> provider() {
        UpdaterSettings settings;
        settings.workFolder = temp.filePath("work");
        settings.executablePath = temp.filePath("install/korvel_quillmar");
        // The test server is reached over plain HTTP on this machine, which the service has to be
        // told to accept.
        settings.allowLoopbackHttp = true;
        updater =
            std::make_shared<WindowsUpdaterService>(std::make_shared<korvel::platform::CurlHttpClient>(), settings);
        return std::make_unique<AutoUpdaterProvider>(repository, updater, preferences);
    }

    // Describes a package that would pass verification: the digest is computed from the bytes
    // given, as lowercase hex. A test that wants a failure changes one field afterwards.
    AppVersionInfo offered(const QString& path, const QByteArray& bytes, bool mandatory = true) {
        AppVersionInfo version;
        version.version = QStringLiteral("1.2.0");
        version.buildNumber = 120;
        version.downloadUrl = QString::fromStdString(server.url()) + path;
        version.esObligatoria = mandatory;
        version.hashSha256 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        return version;
    }

    // Declared first because the preferences file and the work folder lie inside it, and members
    // are destroyed in reverse order.
    QTemporaryDir temp;
    std::shared_ptr<FixedAutoUpdaterRepository> repository = std::make_shared<FixedAutoUpdaterRepository>();
    std::shared_ptr<korvel::platform::SettingsPreferences> preferences =
        std::make_shared<korvel::platform::SettingsPreferences>(temp.filePath("prefs.ini"));
    std::shared_ptr<WindowsUpdaterService> updater;
    QByteArray goodZip = zipBytes({{"korvel_quillmar", "nuevo"}});
    // The first entry is harmless and the second climbs two folders up. The package as a whole
    // must be refused, not just the bad entry.
    QByteArray hostileZip = zipBytes({{"korvel_quillmar", "nuevo"}, {"../../fuera.txt", "malo"}});
    // Declared last, so both archives exist before a request can arrive and the server is gone
    // before they are destroyed.
    korvel::test::ScriptedHttpServer server{
        [this](const korvel::test::RecordedRequest& request, korvel::test::ScriptedConnection& connection) {
            const QByteArray& body = request.path() == "/hostil.zip" ? hostileZip : goodZip;
            if (request.path() == "/lento.zip") {
                // Part of a large package, then silence until the client gives up.
                connection.write("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: 1000000\r\n\r\n");
                // Sends 4096 of the announced 1000000 bytes, enough for progress to show while the
                // download cannot finish. The wait then keeps the connection open until the client
                // closes it or ten seconds pass.
                connection.write(std::string(4096, 'z'));
                connection.waitClosed(std::chrono::seconds(10));
            } else if (request.path() == "/falta.zip") {
                connection.respond(404, "no");
            } else {
                connection.respond(200, body.toStdString(), "application/zip");
            }
        }};
};

// Offers by build and version, and who may skip them.
TEST_F(UpdaterFlowFixture, OfferFollowsBuildAndVersion) {
    struct Case {
        const char* name;
        int runningBuild;
        const char* runningVersion;
        int latestBuild;
        const char* latestVersion;
        bool mandatory;
        UpdaterStatus status;
    };
    // Builds decide when both are known: 120 beats 119 with equal text, and 119 loses to 120 even
    // with version 9.0.0. With a latest build of 0 the version text decides, so 1.2 beats 1.1.9.
    // The suffix in 1.1.18+5 makes no difference.
    for (const Case& c : {Case{"newer build", 119, "1.1.18", 120, "1.1.18", true, UpdaterStatus::UpdateAvailable},
                          Case{"older build, higher text", 120, "1.1.18", 119, "9.0.0", true, UpdaterStatus::UpToDate},
                          Case{"no build, higher text", 119, "1.1.9", 0, "1.2", true, UpdaterStatus::UpdateAvailable},
                          Case{"same build, equal text", 119, "1.1.18", 119, "1.1.18+5", true, UpdaterStatus::UpToDate},
                          Case{"optional", 119, "1.1.18", 121, "1.3.0", false, UpdaterStatus::UpdateAvailable}}) {
        SCOPED_TRACE(c.name);
        repository->build = c.runningBuild;
        repository->version = QString::fromLatin1(c.runningVersion);
        AppVersionInfo latest;
        latest.buildNumber = c.latestBuild;
        latest.version = QString::fromLatin1(c.latestVersion);
        latest.esObligatoria = c.mandatory;
        repository->latest = latest;
        auto holder = provider();
        holder->checkForUpdates();
        // The check finishes later, so its result is read only once the provider is no longer
        // busy.
        ASSERT_TRUE(waitUntil([&] { return !holder->isBusy(); }));
        EXPECT_EQ(holder->status(), c.status);
        // An optional offer blocks the interface as well, until it is dismissed.
        EXPECT_EQ(holder->shouldBlockUi(), c.status == UpdaterStatus::UpdateAvailable);
        const bool optional = c.status == UpdaterStatus::UpdateAvailable && !c.mandatory;
        // Called for each row on purpose: it must release an optional offer and leave a mandatory
        // one blocking.
        holder->dismissOptional();
        EXPECT_EQ(holder->shouldBlockUi(), c.status == UpdaterStatus::UpdateAvailable && !optional);
    }
}

TEST_F(UpdaterFlowFixture, FailedPreviousUpdateLetsTheUserSkipAMandatoryOne) {
    repository->latest = offered("/ok.zip", goodZip);
    QDir().mkpath(temp.filePath("work"));
    // Stands for the report an earlier installation left in the work folder. It has to be in place
    // before the check, which turns it into the message and the failure count.
    QFile result(temp.filePath("work/update_result.json"));
    ASSERT_TRUE(result.open(QIODevice::WriteOnly));
    result.write(R"({"status":"rolled_back","version":"1.2.0","error":"archivo bloqueado"})");
    // Closing flushes the buffered text; otherwise the provider could find an empty file.
    result.close();
    auto holder = provider();
    holder->checkForUpdates();
    ASSERT_TRUE(waitUntil([&] { return !holder->isBusy(); }));
    EXPECT_TRUE(holder->isMandatory());
    // The offer is still mandatory, yet one recorded failure is enough to allow skipping it, so
    // that a package that cannot be installed does not lock the user out.
    EXPECT_TRUE(holder->skipAllowed());
    EXPECT_EQ(
        holder->previousResultMessage().value_or(QString()),
        QStringLiteral("La actualización a la versión 1.2.0 no pudo completarse: archivo bloqueado. Se restauró la "
                       "versión anterior sin pérdida de datos."));
    EXPECT_EQ(preferences->getInt(AutoUpdaterProvider::kFailuresKey), 1);
    // The same call that leaves a mandatory offer in place in the test above now clears it,
    // because skipping is allowed.
    holder->dismissOptional();
    EXPECT_EQ(holder->status(), UpdaterStatus::UpToDate);
}

// A package whose digest differs, or whose entries leave staging, is never unpacked; the offer stays up.
TEST_F(UpdaterFlowFixture, WrongDigestAndHostilePackageEndInError) {
    struct Case {
        const char* name;
        const char* path;
        bool wrongDigest;
        const char* error;
    };
    for (const Case& c : {Case{"wrong digest", "/ok.zip", true, "La verificación de integridad SHA-256 falló"},
                          Case{"hostile", "/hostil.zip", false, "contiene una ruta no permitida: ../../fuera.txt"},
                          Case{"missing", "/falta.zip", false, "Error al descargar archivo: código HTTP 404"}}) {
        SCOPED_TRACE(c.name);
        // The hostile package is offered with its own correct digest. It therefore passes the
        // integrity check and is stopped by the check on entry paths.
        AppVersionInfo version =
            offered(QString::fromLatin1(c.path), c.path == std::string("/hostil.zip") ? hostileZip : goodZip);
        if (c.wrongDigest) {
            // Sixty-four hex digits is the right length for SHA-256, so the refusal comes from
            // comparing the value and not from its form.
            version.hashSha256 = QString(64, 'a');
        }
        repository->latest = version;
        auto holder = provider();
        holder->checkForUpdates();
        ASSERT_TRUE(waitUntil([&] { return !holder->isBusy(); }));
        holder->startDownloadAndInstall();
        // This second wait covers the whole flow of download, digest check and unpacking, up to
        // whichever step fails.
        ASSERT_TRUE(waitUntil([&] { return !holder->isBusy(); }));
        EXPECT_EQ(holder->status(), UpdaterStatus::Error);
        EXPECT_TRUE(
            holder->errorText().value_or(QString()).startsWith(QStringLiteral("Error durante la actualización: ")));
        EXPECT_TRUE(holder->errorText().value_or(QString()).contains(QString::fromUtf8(c.error)))
            << holder->errorText().value_or(QString()).toStdString();
        EXPECT_TRUE(holder->shouldBlockUi()) << "the offer stays for a retry";
        // For the hostile package this also shows that its harmless first entry was not left
        // behind in staging.
        EXPECT_FALSE(QFileInfo::exists(updater->stagingFolder() + "/korvel_quillmar"));
        EXPECT_FALSE(QFileInfo::exists(temp.filePath("fuera.txt")));
    }
}

TEST_F(UpdaterFlowFixture, CancellingRemovesThePartialPackage) {
    AppVersionInfo version = offered("/lento.zip", goodZip, false);
    // The progress text takes its total from the offer, 50 MB, and not from the length the server
    // announces. The 4096 bytes received are about 0.004 MB, shown as 0.0.
    version.tamanoBytes = 50 * 1048576;
    repository->latest = version;
    auto holder = provider();
    holder->checkForUpdates();
    ASSERT_TRUE(waitUntil([&] { return !holder->isBusy(); }));
    holder->startDownloadAndInstall();
    EXPECT_EQ(holder->status(), UpdaterStatus::Downloading);
    // Waits for the first bytes, so the partial file is known to exist before the cancel and its
    // removal means something.
    ASSERT_TRUE(waitUntil([&] { return holder->downloadedBytes() > 0; }));
    EXPECT_EQ(holder->downloadedMbText(), QStringLiteral("0.0 / 50.0 MB"));
    EXPECT_TRUE(QFileInfo::exists(updater->workFolder() + "/release_1.2.0.zip"));
    holder->cancelDownload();
    ASSERT_TRUE(waitUntil([&] { return !holder->isBusy(); }));
    // Cancelling is not an error: the provider goes back to the offer, ready for another try.
    EXPECT_EQ(holder->status(), UpdaterStatus::UpdateAvailable);
    EXPECT_EQ(holder->statusMessage(), QStringLiteral("Descarga cancelada"));
    EXPECT_FALSE(QFileInfo::exists(updater->workFolder() + "/release_1.2.0.zip"));
}

// The newest active Windows row of the stand-in's `versiones_app`, read into the offer.
TEST(AutoUpdaterRemoteDataSourceTest, ReadsTheNewestActiveWindowsRow) {
    const auto& platform = korvel::test::localPlatform();
    korvel::localplatform::PgConnection db(platform.databaseUrl.toStdString());
    // Only the first row qualifies. The second has a higher build but is inactive, and the third
    // is higher still but for another platform, so dropping either condition would change the
    // answer.
    db.exec("insert into versiones_app (plataforma, version, build_number, download_url, es_obligatoria, hash_sha256, "
            "activo) "
            "values ('windows_pos', '7.0.0', 70000, 'https://d.example/7.zip', false, 'abc', true), "
            "('windows_pos', '8.0.0', 80000, 'https://d.example/8.zip', true, null, false), "
            "('android', '9.0.0', 90000, 'https://d.example/9.apk', true, null, true)");
    auto remote =
        std::make_shared<korvel::data::AutoUpdaterRemoteDataSource>(std::make_shared<korvel::platform::BackendClient>(
            std::make_shared<korvel::platform::CurlHttpClient>(), platform.supabaseUrl.toStdString(),
            platform.supabaseAnonKey.toStdString()));
    korvel::data::AutoUpdaterRepositoryImpl repository(remote, PackageInfo::parse(QStringLiteral("1.4.2")));
    // The platform name passed here matches none of the rows, and the Windows row is still the one
    // returned.
    const auto latest = repository.getLatestVersion(QStringLiteral("otra"));
    ASSERT_TRUE(latest.has_value());
    EXPECT_EQ(latest->version, QStringLiteral("7.0.0"));
    EXPECT_FALSE(latest->esObligatoria);
    EXPECT_EQ(latest->hashSha256.value_or(QString()), QStringLiteral("abc"));
    // With no build in the package the repository falls back to 119, and with no package at all to
    // version 1.1.18.
    EXPECT_EQ(repository.getCurrentBuildNumber(), 119) << "no build number in the package";
    EXPECT_EQ(repository.getCurrentAppVersion(), QStringLiteral("1.4.2"));
    EXPECT_EQ(korvel::data::AutoUpdaterRepositoryImpl(remote, std::nullopt).getCurrentAppVersion(),
              QStringLiteral("1.1.18"));

    // No server is expected on port 1, so the connection fails. That must come back as no version,
    // not as an exception.
    auto unreachable =
        std::make_shared<korvel::data::AutoUpdaterRemoteDataSource>(std::make_shared<korvel::platform::BackendClient>(
            std::make_shared<korvel::platform::CurlHttpClient>(), "http://127.0.0.1:1", "k"));
    EXPECT_FALSE(unreachable->getLatestVersion().has_value());
}

} // namespace
