// Shared main of every test program: pins the time zone and the es_MX locale before any test runs, and
// creates the Qt application object (offscreen in CI) that widget and network tests need. The optional
// libraries (camera, Bluetooth, sound) are opened from the build's program folder.

#include "app/platform/modules/modulo_opcional.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    ::setenv("TZ", "America/Mexico_City", 1);
    ::tzset();
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    QApplication application(argc, argv);
    korvel::platform::setCarpetaDeModulos(QStringLiteral(KORVEL_MODULOS_DE_PRUEBA));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
