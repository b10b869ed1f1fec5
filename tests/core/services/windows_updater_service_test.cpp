// Digest check, unpacking into staging (hostile entry names refused), download address rules, the previous
// update's result and the hand-off to the native updater.

#include "app/core/services/updater_exception.h"
#include "app/core/services/windows_updater_service.h"
#include "app/platform/http/curl_http_client.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

using korvel::core::UpdaterException;
using korvel::core::UpdaterSettings;
using korvel::core::WindowsUpdaterService;

namespace {

// Creates the missing parent folders first, because opening a file for writing does not. A failed
// ASSERT returns only from this helper: the test is marked as failed, but its caller goes on. The
// file is flushed and closed when the QFile goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A ZIP holding the given entries (name, content) exactly as named.
void writeZip(const QString& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    // ZIP_TRUNCATE drops the entries of an archive already at this path; the tests write several
    // packages to the same name and would otherwise add to the previous one.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : entries) {
        auto* copy = new std::string(content);
        // The last argument 0 tells libzip not to free the buffer, so the string behind it stays
        // owned by this code.
        zip_source_t* source = zip_source_buffer(archive, copy->data(), copy->size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
        // libzip reads the buffers at close; keep them until then.
        static std::vector<std::unique_ptr<std::string>> keep;
        // The list is static and therefore outlives the zip_close below. It holds pointers, so
        // when it grows the strings and their bytes stay where they are.
        keep.emplace_back(copy);
    }
    // The archive is written to disk only here, so a failure to store an entry can first show up
    // at this point.
    ASSERT_EQ(zip_close(archive), 0);
}

// Gives each test its own temporary tree, with the work folder and the installation side by side
// in it. Tests prepare files there, call the service and then look at what is left on disk.
class UpdaterFixture : public ::testing::Test {
protected:
    // Builds a new service on each call; only the files under temp carry over from one to another.
    // The folder of executablePath is the installation that gets cleaned and handed to the
    // updater.
    WindowsUpdaterService updater() {
        UpdaterSettings settings;
        settings.workFolder = temp.filePath("work/korvel_pos_update");
        settings.executablePath = temp.filePath("install/korvel_quillmar");
        // Limits the wait for the updater's flag, which keeps the case of an updater that never
        // confirms short.
        settings.handshakeTimeout = std::chrono::milliseconds(1500);
        return WindowsUpdaterService(std::make_shared<korvel::platform::CurlHttpClient>(), settings);
    }

    QTemporaryDir temp;
};

TEST_F(UpdaterFixture, Sha256IsMandatoryAndMustMatch) {
    auto service = updater();
    const QString file = temp.filePath("release.zip");
    writeFile(file, "contenido del paquete");
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash("contenido del paquete", QCryptographicHash::Sha256).toHex());

    // Blanks around the digest and upper-case hex are accepted, as a digest pasted from a release
    // page may have them.
    EXPECT_NO_THROW(service.verifySha256(QStringLiteral("  ") + digest.toUpper() + QStringLiteral("\n"), file));
    // A missing or blank digest is a refusal, not a reason to skip the check.
    for (const std::optional<QString>& missing :
         {std::optional<QString>(), std::optional<QString>(QStringLiteral(" "))}) {
        EXPECT_THROW(service.verifySha256(missing, file), UpdaterException);
    }
    // It has the 64 hex characters of a real SHA-256 digest, so it is refused for its value and
    // not for its length.
    const QString wrong = QString(64, '0');
    // EXPECT_THROW cannot look at the message, hence the try block. FAIL() does not throw: it
    // records the failure and returns from the test.
    try {
        service.verifySha256(wrong, file);
        FAIL() << "a wrong digest must be refused";
    } catch (const UpdaterException& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("La verificación de integridad SHA-256 falló. Esperado: %1, Obtenido: %2. "
                                 "El archivo descargado podría estar corrupto o incompleto.")
                      .arg(wrong, digest));
    }
    // The digest is the right one here; the file is what is missing, and that too must come out as
    // an UpdaterException.
    EXPECT_THROW(service.verifySha256(digest, temp.filePath("no_existe.zip")), UpdaterException);
}

TEST_F(UpdaterFixture, PackageUnpacksIntoStaging) {
    auto service = updater();
    const QString zip = temp.filePath("release.zip");
    writeZip(zip, {{"korvel_quillmar", "binario"}, {"data/", ""}, {"data/libapp.so", "lib"}, {"updater", "u"}});
    // Stands for the remains of an earlier attempt, which must not be mixed with the files of the
    // new package.
    writeFile(service.stagingFolder() + "/resto_viejo.txt", "x");
    const QString staging = service.extractToStaging(zip);
    EXPECT_EQ(staging, service.stagingFolder());
    EXPECT_FALSE(QFileInfo::exists(staging + "/resto_viejo.txt")) << "staging starts empty";
    QFile lib(staging + "/data/libapp.so");
    ASSERT_TRUE(lib.open(QIODevice::ReadOnly));
    EXPECT_EQ(lib.readAll(), "lib");
    // Three elements at the top level: the executable, the data folder and the updater. The
    // library is inside data and is not counted.
    EXPECT_EQ(QDir(staging).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);

    writeZip(zip, {{"vacio/", ""}});
    EXPECT_NO_THROW(service.extractToStaging(zip)) << "a folder is an element";
    // Overwrites the archive with plain text under the same name, so only its content can give it
    // away.
    writeFile(zip, "no es un zip");
    EXPECT_THROW(service.extractToStaging(zip), UpdaterException);
}

// Entries that would land outside staging fail the update and leave nothing written.
TEST_F(UpdaterFixture, HostilePackagesAreRefused) {
    auto service = updater();
    const QString zip = temp.filePath("hostil.zip");
    // Covers climbing out directly and after entering a folder, absolute paths, drive letters with
    // and without a slash, and backslash spellings. "bueno/../../fuera.txt" goes one level in and
    // two out, so looking only at the start of a name would miss it. The Windows forms are refused
    // on every system the test runs on.
    for (const std::string name : {"../fuera.txt", "bueno/../../fuera.txt", "/tmp/absoluto.txt", "C:/Windows/x.dll",
                                   "c:relativo.dll", "..\\fuera.txt", "dir\\..\\..\\fuera.txt", "\\\\servidor\\x"}) {
        SCOPED_TRACE(name);
        // The good entry comes first, so an unpacker that checked each name only on reaching it
        // would already have written ok.txt.
        writeZip(zip, {{"ok.txt", "bien"}, {name, "malo"}});
        try {
            service.extractToStaging(zip);
            FAIL() << "accepted " << name;
        } catch (const UpdaterException& error) {
            // Only the start of the message is compared, since what follows it may vary with the
            // entry.
            EXPECT_TRUE(error.message().startsWith(
                QStringLiteral("El paquete de actualización contiene una ruta no permitida")));
        }
        EXPECT_FALSE(QFileInfo::exists(service.workFolder() + "/fuera.txt"));
        EXPECT_FALSE(QFileInfo::exists(service.stagingFolder() + "/ok.txt"));
    }
}

TEST_F(UpdaterFixture, OnlyHttpsDownloadAddressesAreAccepted) {
    auto service = updater();
    struct Case {
        const char* url;
        bool accepted;
    };
    for (const Case& c :
         {Case{"https://descargas.example/release_1.2.0.zip", true}, Case{"http://descargas.example/r.zip", false},
          Case{"http://127.0.0.1:8080/r.zip", false}, Case{"ftp://descargas.example/r.zip", false},
          Case{"file:///tmp/r.zip", false}, Case{"", false}, Case{"https://", false}}) {
        EXPECT_EQ(service.isAcceptedDownloadUrl(QString::fromLatin1(c.url)), c.accepted) << c.url;
    }
    EXPECT_THROW(
        service.downloadReleaseZip(QStringLiteral("http://descargas.example/r.zip"), {}, QStringLiteral("1.2.0")),
        UpdaterException);
}

TEST_F(UpdaterFixture, PreviousResultIsReadOnceAndCleansUp) {
    auto service = updater();
    // With no result file there is nothing to report, and that is no error.
    EXPECT_FALSE(service.checkPreviousUpdateResult().has_value());
    const QString install = temp.filePath("install");
    writeFile(install + "/korvel_quillmar", "exe");
    writeFile(install + "/libapp.so.old", "viejo");
    writeFile(install + "/app.old.dll", "viejo");
    writeFile(install + "/sub/otro.old", "se queda");
    writeFile(service.workFolder() + "/updater_run_123", "copia");
    writeFile(service.workFolder() + "/update_result.json",
              R"({"status":"rolled_back","version":"1.2.0","error":"disco lleno"})");
    // This one call reads the result, deletes its file and clears the leftovers of the update, so
    // a second start does not report the same outcome again.
    const auto result = service.checkPreviousUpdateResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ((*result)["status"], "rolled_back");
    EXPECT_FALSE(QFileInfo::exists(service.workFolder() + "/update_result.json"));
    EXPECT_FALSE(QFileInfo::exists(install + "/libapp.so.old"));
    // The mark is found inside a name as well as at its end: both app.old.dll and libapp.so.old
    // go.
    EXPECT_FALSE(QFileInfo::exists(install + "/app.old.dll"));
    EXPECT_TRUE(QFileInfo::exists(install + "/korvel_quillmar"));
    EXPECT_TRUE(QFileInfo::exists(install + "/sub/otro.old")) << "sub-folders are not searched";
    EXPECT_FALSE(QFileInfo::exists(service.workFolder() + "/updater_run_123"));

    writeFile(service.workFolder() + "/update_result.json", "{roto");
    // Unreadable JSON counts as no result and does not throw, so a damaged file cannot stop the
    // application from starting.
    EXPECT_FALSE(service.checkPreviousUpdateResult().has_value());
}

// The updater runs from a fresh copy with the agreed arguments; its ready flag lets the application exit.
TEST_F(UpdaterFixture, HandOffStartsAFreshCopyAndWaitsForItsFlag) {
    auto service = updater();
    int exits = 0;
    // Replaces the real exit with a counter; otherwise a successful hand-off would end the test
    // program.
    service.setExitFunction([&] { ++exits; });
    const QString install = temp.filePath("install");
    writeFile(install + "/korvel_quillmar", "exe");
    // The preconditions are met one at a time: first there is no staging folder, then staging
    // without an updater. Both attempts must throw.
    EXPECT_THROW(service.executeHandoffAndRestart(QStringLiteral("1.2.0")), UpdaterException) << "no staging";
    QDir().mkpath(service.stagingFolder());
    EXPECT_THROW(service.executeHandoffAndRestart(QStringLiteral("1.2.0")), UpdaterException) << "no updater";

    // An updater that records its arguments and confirms it took over.
    const QString script = install + "/" + WindowsUpdaterService::updaterFileName();
    // The script writes its own path and its arguments, one per line, to args.txt beside itself,
    // then looks for --workdir and touches the flag in the folder named after it. The arguments
    // are written before the flag, so the file is complete once the service sees the confirmation.
    writeFile(script,
              "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\n"
              "while [ $# -gt 0 ]; do [ \"$1\" = --workdir ] && touch \"$2/updater_ready.flag\"; shift; done\n");
    // A file written through QFile has no execute permission. Rewriting the script further down
    // truncates the same file, so the permission set here remains.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    service.executeHandoffAndRestart(QStringLiteral("1.2.0"));
    EXPECT_EQ(exits, 1);
    // Finding the file in the work folder shows that the script ran from a copy there and not from
    // the installation.
    QFile argsFile(service.workFolder() + "/args.txt");
    ASSERT_TRUE(argsFile.open(QIODevice::ReadOnly));
    const QStringList args = QString::fromUtf8(argsFile.readAll()).split('\n', Qt::SkipEmptyParts);
    // Thirteen lines: the path of the script, two arguments whose content is not checked, and five
    // pairs of option and value, which are the ten entries taken from index 3.
    ASSERT_EQ(args.size(), 13);
    EXPECT_TRUE(QFileInfo(args[0]).fileName().startsWith(QStringLiteral("updater_run_"))) << args[0].toStdString();
    // The target is compared in canonical form because the temporary folder may be reached through
    // a symbolic link.
    EXPECT_EQ(args.mid(3, 10),
              (QStringList{"--source", service.stagingFolder(), "--target", QDir(install).canonicalPath(), "--exe",
                           "korvel_quillmar", "--version", "1.2.0", "--workdir", service.workFolder()}));

    // One that never confirms: the application stays.
    writeFile(script, "#!/bin/sh\nexit 0\n");
    // The first run touched its flag in this same work folder. The call must still throw, so an
    // old flag does not count as a confirmation.
    EXPECT_THROW(service.executeHandoffAndRestart(QStringLiteral("1.2.0")), UpdaterException);
    EXPECT_EQ(exits, 1);
}

} // namespace
