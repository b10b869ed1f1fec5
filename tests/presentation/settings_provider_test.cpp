/*
 * Checks SettingsProvider against a real preferences store kept in a temporary folder, so reads
 * and writes go through the actual keys and not a mock. The tests seed or inspect the store
 * through prefs, drive the provider's setters, and count changed signals with a QSignalSpy
 * attached before the first setter runs. Together they pin the order inside a switch setter: the
 * field changes first, then the key is written, and the notice goes out last.
 */
#include "app/platform/platform_exception.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/settings_provider.h"

#include "tests/support/qstring_printer.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

class SettingsProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, so no test runs against a folder that could
        // not be created.
        ASSERT_TRUE(_dir.isValid());
        prefs = std::make_shared<platform::SettingsPreferences>(_dir.filePath(QStringLiteral("prefs.ini")));
    }

    // Declared before prefs and so destroyed after it: the fixture lets go of the store before the
    // folder is deleted.
    QTemporaryDir _dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
};

TEST_F(SettingsProviderTest, ADeviceWithNoKeysStartsWithTheDefaults) {
    const SettingsProvider settings(prefs);
    EXPECT_EQ(settings.posColumns(), 3);
    EXPECT_EQ(settings.tarifaEnvioLlevar(), 0.0);
    EXPECT_TRUE(settings.notificacionesSistemaAndroid());
    EXPECT_TRUE(settings.notificacionesSistemaEscritorio());
    EXPECT_TRUE(settings.sonidoNotificacionesPOS());
    EXPECT_EQ(settings.appScale(), 1.0);
    EXPECT_TRUE(prefs->keys().isEmpty()) << "reading writes nothing";
}

TEST_F(SettingsProviderTest, StoredValuesAreReadAndTheScaleNormalised) {
    prefs->setInt(QStringLiteral("pos_columns"), 4);
    prefs->setDouble(QStringLiteral("tarifa_envio_llevar"), 25.5);
    prefs->setBool(QStringLiteral("notificaciones_sistema_android"), false);
    prefs->setBool(QStringLiteral("notificaciones_sistema_escritorio"), false);
    prefs->setBool(QStringLiteral("sonido_notificaciones_pos"), false);
    const struct {
        double stored;
        // Scales outside 0.75 to 1.25 are clamped (2.0 gives 1.25) and the rest rounded to two
        // decimals. The 1.005 row guards the rounding: in binary, 1.005 * 100 comes out just under
        // 100.5, so a plain round would give 1.0 and not 1.01.
        double read;
    } escalas[] = {{2.0, 1.25}, {0.5, 0.75}, {1.234, 1.23}, {1.005, 1.01}, {0.9, 0.9}};
    for (const auto& e : escalas) {
        prefs->setDouble(QStringLiteral("app_ui_scale"), e.stored);
        const SettingsProvider settings(prefs);
        EXPECT_DOUBLE_EQ(settings.appScale(), e.read) << e.stored;
        EXPECT_EQ(settings.posColumns(), 4);
        EXPECT_EQ(settings.tarifaEnvioLlevar(), 25.5);
        EXPECT_FALSE(settings.notificacionesSistemaAndroid());
        EXPECT_FALSE(settings.notificacionesSistemaEscritorio());
        EXPECT_FALSE(settings.sonidoNotificacionesPOS());
    }
}

TEST_F(SettingsProviderTest, ScaleChangesAreNormalisedAndOnlyARealChangeWritesAndNotifies) {
    SettingsProvider settings(prefs);
    QSignalSpy avisos(&settings, &SettingsProvider::changed);
    const struct {
        double pedido;
        double guardado;
        // Running total of notices after the step, not the number that step sends, so a repeated
        // total means silence.
        int avisosTotales;
    } pasos[] = {
        {1.0, 1.0, 0},     // reset at 100 %: nothing
        {1.3, 1.25, 1},    // clamped
        {1.2504, 1.25, 1}, // normalises to the current scale: nothing
        {0.7, 0.75, 2},    {1.0, 1.0, 3},
    };
    for (const auto& p : pasos) {
        settings.setAppScale(p.pedido);
        EXPECT_DOUBLE_EQ(settings.appScale(), p.guardado) << p.pedido;
        EXPECT_EQ(avisos.count(), p.avisosTotales) << p.pedido;
    }
    // The -1 fallback makes a missing key fail the check, since no step stores it.
    EXPECT_DOUBLE_EQ(prefs->getDouble(QStringLiteral("app_ui_scale")).value_or(-1), 1.0);
    settings.resetAppScale();
    EXPECT_EQ(avisos.count(), 3);
}

TEST_F(SettingsProviderTest, TakeAwayFeeAndSwitchesAreWrittenThenNotified) {
    SettingsProvider settings(prefs);
    QSignalSpy avisos(&settings, &SettingsProvider::changed);
    settings.setTarifaEnvioLlevar(QString(), 15);
    EXPECT_EQ(prefs->keys(), QStringList{QStringLiteral("tarifa_envio_llevar")}) << "no business: one key";
    // With a business id the fee goes to two keys, the general one and one suffixed with the id,
    // yet the call sends a single notice. That is why two fee calls and two switches total 4
    // below.
    settings.setTarifaEnvioLlevar(QStringLiteral("n1"), 30);
    EXPECT_EQ(prefs->getDouble(QStringLiteral("tarifa_envio_llevar")), 30.0);
    EXPECT_EQ(prefs->getDouble(QStringLiteral("tarifa_envio_llevar_n1")), 30.0);
    EXPECT_EQ(settings.tarifaEnvioLlevar(), 30.0);
    settings.setNotificacionesSistemaEscritorio(false);
    settings.setSonidoNotificacionesPOS(false);
    EXPECT_EQ(prefs->getBool(QStringLiteral("notificaciones_sistema_escritorio")), false);
    EXPECT_EQ(prefs->getBool(QStringLiteral("sonido_notificaciones_pos")), false);
    EXPECT_EQ(avisos.count(), 4);
}

// Fails on boolean writes alone; the other operations keep the inherited behaviour.
class PreferenciasQueFallan : public platform::SettingsPreferences {
public:
    using SettingsPreferences::SettingsPreferences;
    void setBool(const QString&, bool) override { throw platform::PlatformException(QStringLiteral("disco lleno")); }
};

TEST_F(SettingsProviderTest, AFailedWriteReachesTheCallerWithNoNotice) {
    SettingsProvider settings(std::make_shared<PreferenciasQueFallan>(_dir.filePath(QStringLiteral("f.ini"))));
    QSignalSpy avisos(&settings, &SettingsProvider::changed);
    EXPECT_THROW(settings.setSonidoNotificacionesPOS(false), platform::PlatformException);
    // The exception leaves memory and store apart: the getter returns false although nothing was
    // written.
    EXPECT_FALSE(settings.sonidoNotificacionesPOS()) << "the field already holds the new value";
    EXPECT_EQ(avisos.count(), 0);
}

} // namespace
} // namespace korvel::ui
