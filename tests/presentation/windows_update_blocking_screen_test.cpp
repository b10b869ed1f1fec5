// The update page follows the holder: which actions show for mandatory, optional and previously failed
// updates, and the error state after a failed installation.

#include "app/core/services/windows_updater_service.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/auto_updater_provider.h"
#include "app/presentation/screens/actualizaciones/windows_update_blocking_screen.h"
#include "tests/support/event_wait.h"
#include "tests/support/fixed_auto_updater_repository.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using korvel::domain::AppVersionInfo;
using korvel::test::waitUntil;
using korvel::ui::AutoUpdaterProvider;
using korvel::ui::UpdaterStatus;
using korvel::ui::WindowsUpdateBlockingScreen;

namespace {

// Returns a repository whose latest release is the given one, so the offer does not depend on a
// server.
std::shared_ptr<korvel::test::FixedAutoUpdaterRepository> repositoryWith(const AppVersionInfo& latest) {
    auto repository = std::make_shared<korvel::test::FixedAutoUpdaterRepository>();
    repository->latest = latest;
    return repository;
}

// Brings up the whole page over a real provider and updater service, and returns from its
// constructor once the first check has settled. The order matters: the earlier result is on disk
// before the service exists, and the page exists before the check starts.
struct Screen {
    Screen(bool mandatory, const char* previousResult) {
        AppVersionInfo latest;
        latest.version = QStringLiteral("1.2.0");
        latest.buildNumber = 120;
        latest.esObligatoria = mandatory;
        latest.notasVersion = QStringLiteral("Cobro más rápido");
        // Refused before any network: only https packages are fetched.
        latest.downloadUrl = QStringLiteral("http://descargas.example/release.zip");
        latest.hashSha256 = QString(64, 'a');
        korvel::core::UpdaterSettings settings;
        // Both paths lie inside the temporary folder, so nothing outside it is used and each
        // Screen starts without leftovers.
        settings.workFolder = temp.filePath("work");
        settings.executablePath = temp.filePath("install/korvel_quillmar");
        // A null previousResult leaves no file at all, which is the case of no earlier
        // installation. The folder is created first because QFile does not create missing folders,
        // and the file is closed at the end of this block, before the service is built.
        if (previousResult != nullptr) {
            QDir().mkpath(settings.workFolder);
            QFile file(settings.workFolder + "/update_result.json");
            file.open(QIODevice::WriteOnly);
            file.write(previousResult);
        }
        provider = std::make_unique<AutoUpdaterProvider>(
            repositoryWith(latest),
            std::make_shared<korvel::core::WindowsUpdaterService>(std::make_shared<korvel::platform::CurlHttpClient>(),
                                                                  settings),
            std::make_shared<korvel::platform::SettingsPreferences>(temp.filePath("prefs.ini")));
        screen = std::make_unique<WindowsUpdateBlockingScreen>(*provider);
        screen->resize(800, 900);
        // isVisible() is true only when the parents are shown too, so without this the visibility
        // checks would fail for every button.
        screen->show();
        provider->checkForUpdates();
        // The check may finish later, through the event loop. EXPECT is used because GoogleTest's
        // ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(waitUntil([&] { return !provider->isBusy(); }));
    }

    // The name must belong to a QLabel on the page, since the result is used directly.
    QString text(const char* name) const { return screen->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    QPushButton* button(const char* name) const { return screen->findChild<QPushButton*>(QString::fromLatin1(name)); }

    // Members are destroyed in reverse order: the page goes before the provider it refers to, and
    // the folder is removed last.
    QTemporaryDir temp;
    std::unique_ptr<AutoUpdaterProvider> provider;
    std::unique_ptr<WindowsUpdateBlockingScreen> screen;
};

TEST(WindowsUpdateBlockingScreenTest, ActionsByKindOfUpdate) {
    struct Case {
        const char* name;
        bool mandatory;
        const char* previous;
        const char* skipText; // nullptr: no skip button
    };
    // The third case is a mandatory update whose earlier result names the offered version, 1.2.0,
    // as rolled back. That gives the page a way past it, so a failed update does not keep the
    // register closed.
    for (const Case& c :
         {Case{"mandatory", true, nullptr, nullptr}, Case{"optional", false, nullptr, "Recordar más tarde"},
          Case{"mandatory after a rollback", true, R"({"status":"rolled_back","version":"1.2.0"})",
               "Continuar al POS (Actualizar al cerrar turno)"}}) {
        SCOPED_TRACE(c.name);
        Screen s(c.mandatory, c.previous);
        EXPECT_EQ(s.text("titulo"), QStringLiteral("Nueva Versión Disponible"));
        EXPECT_EQ(s.text("version_actual"), QStringLiteral("v1.1.18"));
        EXPECT_EQ(s.text("version_nueva"), QStringLiteral("v1.2.0"));
        EXPECT_EQ(s.text("notas"), QStringLiteral("Cobro más rápido"));
        EXPECT_EQ(s.button("actualizar")->text(), QStringLiteral("Actualizar e Instalar Ahora"));
        EXPECT_TRUE(s.button("actualizar")->isVisible());
        // The skip button exists in all three cases and is only hidden for a plain mandatory
        // update, so visibility is what gets compared.
        EXPECT_EQ(s.button("omitir")->isVisible(), c.skipText != nullptr);
        if (c.skipText != nullptr) {
            EXPECT_EQ(s.button("omitir")->text(), QString::fromUtf8(c.skipText));
            // Skipping must release the program as well as hide the offer: the status becomes
            // UpToDate and the block is lifted, for the rolled-back mandatory update too.
            QTest::mouseClick(s.button("omitir"), Qt::LeftButton);
            EXPECT_EQ(s.provider->status(), UpdaterStatus::UpToDate);
            EXPECT_FALSE(s.provider->shouldBlockUi());
        }
        EXPECT_EQ(s.screen->findChild<QLabel*>(QStringLiteral("resultado_anterior"))->isVisible(),
                  c.previous != nullptr);
    }
}

TEST(WindowsUpdateBlockingScreenTest, FailedInstallationOffersARetry) {
    Screen s(true, nullptr);
    // The click starts the installation, which ends in an error because the package address is
    // plain http.
    QTest::mouseClick(s.button("actualizar"), Qt::LeftButton);
    // ASSERT ends the test here if the error never comes, since the texts below would still be
    // those of the offer.
    ASSERT_TRUE(waitUntil([&] { return s.provider->status() == UpdaterStatus::Error; }));
    EXPECT_EQ(s.text("titulo"), QStringLiteral("Error de Actualización"));
    // Compares only the beginning, leaving the rest of the message free to change.
    EXPECT_TRUE(s.text("texto").startsWith(
        QStringLiteral("Error durante la actualización: La dirección de descarga no es segura")));
    EXPECT_EQ(s.button("actualizar")->text(), QStringLiteral("Reintentar Actualización"));
    // A failure in this session does not bring up the skip button as an earlier rollback does:
    // retrying is the one action shown, and the program stays blocked.
    EXPECT_FALSE(s.button("omitir")->isVisible());
    EXPECT_EQ(s.text("version_nueva"), QStringLiteral("v1.2.0")) << "the offer stays on screen";
    EXPECT_TRUE(s.provider->shouldBlockUi());
}

} // namespace
