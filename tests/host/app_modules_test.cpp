// The audio stack and positioning are not loaded with the app library: they sit in loadable libraries beside it,
// opened on first use through plain C entry points.

#include "app/platform/modules/modulos_abi.h"
#include "tests/support/test_paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLibrary>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

QString enDatos(const char* nombre) {
    return QDir(korvel::test::binDir()).filePath(QStringLiteral("data/") + QString::fromLatin1(nombre));
}

TEST(AppModules, TheAppLibraryNeedsNeitherTheAudioStackNorPositioning) {
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), enDatos("libapp.so")});
    ASSERT_TRUE(readelf.waitForFinished(30000));
    ASSERT_EQ(readelf.exitCode(), 0) << readelf.readAllStandardError().toStdString();
    const QString dinamica = QString::fromUtf8(readelf.readAllStandardOutput());
    ASSERT_TRUE(dinamica.contains(u"libQt6Core"));
    EXPECT_FALSE(dinamica.contains(u"Multimedia"));
    EXPECT_FALSE(dinamica.contains(u"Positioning"));
}

TEST(AppModules, EachModuleAnswersThroughItsEntryPoints) {
    QLibrary sonido(enDatos("korvel_sonido"));
    ASSERT_TRUE(sonido.load()) << sonido.errorString().toStdString();
    const auto abrir = reinterpret_cast<KorvelSonidoAbrir>(sonido.resolve("korvel_sonido_abrir"));
    const auto reproducir = reinterpret_cast<KorvelSonidoReproducir>(sonido.resolve("korvel_sonido_reproducir"));
    const auto cerrar = reinterpret_cast<KorvelSonidoCerrar>(sonido.resolve("korvel_sonido_cerrar"));
    ASSERT_TRUE(abrir && reproducir && cerrar);
    EXPECT_EQ(reproducir(nullptr), 0);
    void* efecto = abrir("file:///no/existe.wav");
    ASSERT_NE(efecto, nullptr);
    reproducir(efecto); // no audio device here: either way it must not fail hard
    cerrar(efecto);

    // Without a positioning source it says so at once; with one it answers exactly once.
    QLibrary ubicacion(enDatos("korvel_ubicacion"));
    ASSERT_TRUE(ubicacion.load()) << ubicacion.errorString().toStdString();
    const auto pedir = reinterpret_cast<KorvelUbicacionPedir>(ubicacion.resolve("korvel_ubicacion_pedir"));
    ASSERT_NE(pedir, nullptr);
    int respuestas = 0;
    const auto responder = [](void* contexto, int, double, double, const char*) { ++*static_cast<int*>(contexto); };
    if (pedir(responder, &respuestas) != 0) {
        for (QDeadlineTimer plazo(20000); respuestas == 0 && !plazo.hasExpired();) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(respuestas, 1);
    } else {
        EXPECT_EQ(respuestas, 0);
    }
}

} // namespace
