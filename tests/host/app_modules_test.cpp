// What only some screens need (the audio stack, positioning, QR symbols, the print dialog, the keychain) is not
// loaded with the app library: it sits in loadable libraries beside it, opened on first use through plain C entry
// points.

#include "app/platform/modules/modulos_abi.h"
#include "tests/support/test_paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <vector>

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

// The libraries each module brings, which the app library itself must not need at load.
TEST(AppModules, TheAppLibraryLeavesPrintingQrSvgAndTheKeychainToItsModules) {
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), enDatos("libapp.so")});
    ASSERT_TRUE(readelf.waitForFinished(30000));
    ASSERT_EQ(readelf.exitCode(), 0) << readelf.readAllStandardError().toStdString();
    const QString dinamica = QString::fromUtf8(readelf.readAllStandardOutput());
    ASSERT_TRUE(dinamica.contains(u"libQt6Widgets"));
    for (const char* biblioteca : {"PrintSupport", "Svg", "qrencode", "keychain"}) {
        EXPECT_FALSE(dinamica.contains(QString::fromLatin1(biblioteca))) << biblioteca;
    }
}

TEST(AppModules, TheQrPrintKeychainAndSvgModulesAnswer) {
    QLibrary qr(enDatos("korvel_qr"));
    ASSERT_TRUE(qr.load()) << qr.errorString().toStdString();
    const auto codificar = reinterpret_cast<KorvelQrCodificar>(qr.resolve("korvel_qr_codificar"));
    ASSERT_NE(codificar, nullptr);
    std::vector<unsigned char> modulos(177 * 177);
    const int largo = static_cast<int>(modulos.size());
    // Version 1 at level L holds 17 bytes: 21 modules a side, the finder's dark corner top left.
    EXPECT_EQ(codificar("KORVEL-10.50", 12, 0, modulos.data(), largo), 21);
    EXPECT_EQ(modulos[0], 1);
    EXPECT_EQ(modulos[7], 0) << "the light column beside the finder";
    // Too long for any version at level H, a buffer too small, no data: no symbol.
    const std::string largoDeMas(3000, 'x');
    EXPECT_EQ(codificar(largoDeMas.data(), static_cast<int>(largoDeMas.size()), 3, modulos.data(), largo), 0);
    EXPECT_EQ(codificar("KORVEL", 6, 1, modulos.data(), 20 * 20), 0);
    EXPECT_EQ(codificar(nullptr, 0, 1, modulos.data(), largo), 0);

    QLibrary impresion(enDatos("korvel_impresion"));
    ASSERT_TRUE(impresion.load()) << impresion.errorString().toStdString();
    EXPECT_NE(impresion.resolve("korvel_impresion_dialogo"), nullptr);

    QLibrary llavero(enDatos("korvel_llavero"));
    ASSERT_TRUE(llavero.load()) << llavero.errorString().toStdString();
    for (const char* entrada : {"korvel_llavero_leer", "korvel_llavero_escribir", "korvel_llavero_borrar"}) {
        EXPECT_NE(llavero.resolve(entrada), nullptr) << entrada;
    }

    QLibrary svg(enDatos("korvel_svg"));
    ASSERT_TRUE(svg.load()) << svg.errorString().toStdString();
    const auto pintar = reinterpret_cast<KorvelSvgPintar>(svg.resolve("korvel_svg_pintar"));
    ASSERT_NE(pintar, nullptr);
    EXPECT_EQ(pintar("/no/existe.svg", nullptr, 0, 0, 10, 10), 0);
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

// The real program with every module beside its library, on a first start (the introduction's slides) and a later
// one (the sign-in), stopped at its first painted frame: none of the modules, nor what they bring, nor an image
// plugin (reading an image file by its contents loads them all, Qt Svg's among them) is mapped by then.
TEST(AppModules, TheFirstPaintLoadsNoModule) {
    for (const bool despues : {false, true}) {
        SCOPED_TRACE(despues ? "later start" : "first start");
        QTemporaryDir mundo;
        ASSERT_TRUE(mundo.isValid());
        QDir raiz(mundo.path());
        for (const char* carpeta : {"bin/data", "run", "share/korvel_quillmar", "home"}) {
            ASSERT_TRUE(raiz.mkpath(QString::fromLatin1(carpeta)));
        }
        QFile::setPermissions(raiz.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString programa = raiz.filePath(QStringLiteral("bin/korvel_quillmar"));
        ASSERT_TRUE(QFile::copy(QDir(korvel::test::binDir()).filePath(QStringLiteral("korvel_quillmar")), programa));
        const QDir datos(QDir(korvel::test::binDir()).filePath(QStringLiteral("data")));
        for (const QString& biblioteca : datos.entryList({QStringLiteral("*.so")}, QDir::Files)) {
            ASSERT_TRUE(
                QFile::copy(datos.filePath(biblioteca), raiz.filePath(QStringLiteral("bin/data/") + biblioteca)));
        }
        // A backend that does not answer, as in the start-up benchmark.
        QFile configuracion(raiz.filePath(QStringLiteral("bin/data/.env")));
        ASSERT_TRUE(configuracion.open(QIODevice::WriteOnly));
        configuracion.write("SUPABASE_URL=http://127.0.0.1:9\nSUPABASE_ANON_KEY=prueba\n"
                            "FIREBASE_DATABASE_URL=http://127.0.0.1:9/rtdb\n");
        configuracion.close();
        if (despues) {
            QFile preferencias(raiz.filePath(QStringLiteral("share/korvel_quillmar/preferences.ini")));
            ASSERT_TRUE(preferencias.open(QIODevice::WriteOnly));
            preferencias.write("show_onboarding=b:false\n");
        }
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.remove(QStringLiteral("DISPLAY"));
        entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
        entorno.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")); // no keychain service to answer
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), raiz.filePath(QStringLiteral("run")));
        entorno.insert(QStringLiteral("XDG_DATA_HOME"), raiz.filePath(QStringLiteral("share")));
        entorno.insert(QStringLiteral("HOME"), raiz.filePath(QStringLiteral("home")));
        QProcess host;
        host.setProcessEnvironment(entorno);
        host.setWorkingDirectory(raiz.filePath(QStringLiteral("home")));
        host.start(programa, {});
        ASSERT_TRUE(host.waitForStarted(5000)) << host.errorString().toStdString();
        QByteArray visto;
        for (QDeadlineTimer plazo(30000); !visto.contains("primer cuadro pintado") && !plazo.hasExpired();) {
            if (!host.waitForReadyRead(200) && host.state() == QProcess::NotRunning) {
                break;
            }
            visto += host.readAllStandardError();
        }
        QFile mapas(QStringLiteral("/proc/%1/maps").arg(host.processId()));
        const QString mapeado = mapas.open(QIODevice::ReadOnly) ? QString::fromUtf8(mapas.readAll()) : QString();
        ::kill(static_cast<pid_t>(host.processId()), SIGTERM);
        host.waitForFinished(10000);
        ASSERT_TRUE(visto.contains("primer cuadro pintado")) << visto.toStdString();
        ASSERT_TRUE(mapeado.contains(u"libapp.so"));
        for (const char* biblioteca : {"libkorvel_", "Svg", "PrintSupport", "Multimedia", "Positioning", "Bluetooth",
                                       "qrencode", "keychain", "zxing", "imageformats"}) {
            EXPECT_FALSE(mapeado.contains(QString::fromLatin1(biblioteca))) << biblioteca;
        }
    }
}

} // namespace
