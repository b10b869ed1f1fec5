// The device's preferences, local store and logs, and the file form of the secret store.

#include "app/core/telemetry/app_breadcrumbs_service.h"
#include "app/platform/local_store/local_store.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/platform/secrets/file_secret_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <thread>

using namespace korvel::platform;

namespace {

TEST(SettingsPreferences, ValuesKeepTheirTypeAcrossInstances) {
    QTemporaryDir dir;
    // The "datos" folder doesn't exist yet, so storing the first value also has to create it.
    const QString path = dir.filePath(QStringLiteral("datos/preferencias.ini"));
    {
        // The first instance ends with this block, so what the second one reads can only come from
        // the file.
        SettingsPreferences preferences(path);
        preferences.setString(QStringLiteral("id_negocio_seleccionado"), QStringLiteral("n1"));
        preferences.setBool(QStringLiteral("show_onboarding"), false);
        preferences.setInt(QStringLiteral("pos_columns"), 4);
        preferences.setDouble(QStringLiteral("app_ui_scale"), 1.25);
        // The comma inside an item must not split it, and the empty item is dropped: three go in
        // and two come back.
        preferences.setStringList(QStringLiteral("lista"), {QStringLiteral("a,b"), QStringLiteral("ñ"), QString()});
        // The key has both kinds of slash and the value has quotes and a semicolon, characters
        // that can have a meaning of their own in an INI file.
        preferences.setString(QStringLiteral("cached_negocio_n1/x\\y"), QStringLiteral(R"({"nombre":"Café; \"Ñ\""})"));
    }
    SettingsPreferences preferences(path);
    EXPECT_EQ(preferences.getString(QStringLiteral("id_negocio_seleccionado")), QStringLiteral("n1"));
    EXPECT_EQ(preferences.getBool(QStringLiteral("show_onboarding")), false);
    EXPECT_EQ(preferences.getInt(QStringLiteral("pos_columns")), 4);
    EXPECT_EQ(preferences.getDouble(QStringLiteral("app_ui_scale")), 1.25);
    EXPECT_EQ(preferences.getStringList(QStringLiteral("lista")),
              (QStringList{QStringLiteral("a,b"), QStringLiteral("ñ")}));
    EXPECT_EQ(preferences.getString(QStringLiteral("cached_negocio_n1/x\\y")),
              QStringLiteral(R"({"nombre":"Café; \"Ñ\""})"));

    // Asking for a value as the wrong type gives nullopt, just as for a missing key, so callers
    // get no converted values.
    EXPECT_EQ(preferences.getString(QStringLiteral("pos_columns")), std::nullopt) << "written as a number";
    EXPECT_EQ(preferences.getBool(QStringLiteral("id_negocio_seleccionado")), std::nullopt);
    EXPECT_EQ(preferences.getInt(QStringLiteral("falta")), std::nullopt);
    // The list of keys must return the name exactly as it was given, not in an escaped form.
    EXPECT_TRUE(preferences.keys().contains(QStringLiteral("cached_negocio_n1/x\\y")));

    preferences.remove(QStringLiteral("pos_columns"));
    EXPECT_FALSE(preferences.contains(QStringLiteral("pos_columns")));
    preferences.clear();
    EXPECT_TRUE(preferences.keys().isEmpty());
}

// Four threads share one instance and write 25 keys each, with no key in common, so fewer than 100
// at the end would mean that one write overwrote another.
TEST(SettingsPreferences, ConcurrentWritersLoseNothing) {
    QTemporaryDir dir;
    SettingsPreferences preferences(dir.filePath(QStringLiteral("p.ini")));
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&preferences, t] {
            for (int i = 0; i < 25; ++i) {
                preferences.setInt(QStringLiteral("k_%1_%2").arg(t).arg(i), i);
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(preferences.keys().size(), 100);
    // A new instance reads the file itself: thread 3 wrote its last index, 24, under k_3_24.
    EXPECT_EQ(SettingsPreferences(dir.filePath(QStringLiteral("p.ini"))).getInt(QStringLiteral("k_3_24")), 24);
}

// A business's data on the device is the user's alone: 0600 files in 0700 folders, whatever the umask.
TEST(PrivateFiles, TheStorePreferencesAndLogsAreReadableByTheirOwnerOnly) {
    QTemporaryDir dir;
    const QString datos = dir.filePath(QStringLiteral("datos"));
    {
        SettingsPreferences preferences(datos + QStringLiteral("/preferencias.ini"));
        preferences.setString(QStringLiteral("id_negocio_seleccionado"), QStringLiteral("n1"));
    }
    { LocalStore store(datos + QStringLiteral("/local.db"), {}); }
    korvel::core::AppBreadcrumbsService breadcrumbs;
    breadcrumbs.initializeIn(datos);
    breadcrumbs.recordState(QStringLiteral("Turno abierto"));
    // The log has to be on disk before its permissions are looked at, so the test waits for
    // pending writes.
    ASSERT_TRUE(breadcrumbs.waitForWrites());

    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // On Unix, Qt also reports separate flags for the current user. Masking with these sets leaves
    // those out of the comparisons.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const QString& file : {datos + QStringLiteral("/preferencias.ini"), datos + QStringLiteral("/local.db"),
                                datos + QStringLiteral("/korvel_logs/pos_session.log")}) {
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        // Exactly read and write for the owner, and nothing for group or others.
        EXPECT_EQ(QFile::permissions(file) & (ownerOnly | others), ownerOnly) << file.toStdString();
    }
    for (const QString& folder : {datos, datos + QStringLiteral("/korvel_logs")}) {
        // Folders are checked only for what others may do, since the owner needs the execute bit
        // to enter them.
        EXPECT_EQ(QFile::permissions(folder) & others, QFileDevice::Permissions()) << folder.toStdString();
    }
}

TEST(FileSecretStore, OwnerOnlyFileThatSurvivesRestarts) {
    QTemporaryDir dir;
    // The parent folder is missing at first, so the store has to create it on writing.
    const QString path = dir.filePath(QStringLiteral("secretos/secrets.json"));
    {
        FileSecretStore store(path);
        EXPECT_FALSE(store.read("auth_session").has_value());
        store.write("auth_session", R"({"refreshToken":"r1"})");
        store.write("otro", "x");
    }
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & others, QFileDevice::Permissions());

    // Opens the file to others on purpose. The next store must still read it, and its next write,
    // here a remove, must close it again.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther);
    FileSecretStore store(path);
    EXPECT_EQ(store.read("auth_session"), R"({"refreshToken":"r1"})");
    store.remove("otro");
    EXPECT_FALSE(store.read("otro").has_value());
    EXPECT_EQ(QFile::permissions(path) & others, QFileDevice::Permissions()) << "a write restricts the file again";

    // Opening with WriteOnly truncates, so the broken text is all the file holds.
    QFile corrupt(path);
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    corrupt.write("{no es json");
    corrupt.close();
    // A damaged file must not throw on reading; the secrets in it simply count as absent.
    EXPECT_FALSE(FileSecretStore(path).read("auth_session").has_value()) << "unreadable: treated as empty";
}

TEST(SecretStoreFactory, FallsBackToTheFileWithoutAKeychainService) {
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // Without a session bus address the keychain service can't be reached, which forces the
    // fallback. The variable belongs to the whole process, so it is put back right after the store
    // is made and before an assertion can leave the test.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QTemporaryDir dir;
    auto store = makeSecretStore(dir.path());
    if (!bus.isEmpty()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    }
    ASSERT_NE(dynamic_cast<FileSecretStore*>(store.get()), nullptr);
    // Writing shows that the fallback works in the folder it was given and which file name it uses
    // there.
    store->write("k", "v");
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("secrets.json"))));
}

} // namespace
