// Start with the desktop session: the autostart entry under the user's configuration folder.

#include "app/core/services/windows_startup_service.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using korvel::core::WindowsStartupService;

namespace {

// Points XDG_CONFIG_HOME at a temporary folder during each test, so the autostart entry is written
// there and not in the configuration of whoever runs the tests.
class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }
    void TearDown() override {
        // An unset variable reads as an empty array, so it is removed again instead of being left
        // defined but empty.
        if (_oldConfig.isEmpty()) {
            qunsetenv("XDG_CONFIG_HOME");
        } else {
            qputenv("XDG_CONFIG_HOME", _oldConfig);
        }
    }

    // The folder and the entry in it are deleted when the fixture is destroyed, after TearDown.
    QTemporaryDir config;

private:
    QByteArray _oldConfig;
};

TEST_F(StartupFixture, SwitchingOnAndOff) {
    EXPECT_EQ(WindowsStartupService::autostartEntryPath(), config.filePath("autostart/korvel-quillmar.desktop"));
    EXPECT_FALSE(WindowsStartupService::isEnabled());
    EXPECT_TRUE(WindowsStartupService::setEnabled(false)) << "switching off what was never on";

    ASSERT_TRUE(WindowsStartupService::setEnabled(true));
    EXPECT_TRUE(WindowsStartupService::isEnabled());
    QFile entry(WindowsStartupService::autostartEntryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\nName=KorvelQuillmar\n")));
    // The quotes keep a program path with blanks together as one argument of the Exec line.
    EXPECT_TRUE(
        text.contains(QStringLiteral("Exec=\"") + QCoreApplication::applicationFilePath() + QStringLiteral("\"\n")));

    EXPECT_TRUE(WindowsStartupService::setEnabled(false));
    EXPECT_FALSE(WindowsStartupService::isEnabled());
}

} // namespace
