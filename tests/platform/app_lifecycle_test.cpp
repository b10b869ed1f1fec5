/*
 * Feeds the lifecycle object application states and window events, moves its clock by hand and
 * counts its resumed signals. The first test runs a table of step sequences, each on a fresh
 * object and clock. The second attaches a real widget, so window changes arrive through Qt instead
 * of direct calls. Since time is a captured variable, no test waits in real time.
 */
#include "app/platform/app_lifecycle.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using korvel::platform::AppLifecycle;

namespace {

struct Paso {
    enum Tipo {
        estado,
        oculta,
        visible,
        espera
    } tipo;
    // Read only by an estado step; the other kinds leave it at the default or pass {} as filler to
    // reach ms.
    Qt::ApplicationState state = Qt::ApplicationActive;
    qint64 ms = 0;
};

struct CasoReanudar {
    const char* nombre;
    std::vector<Paso> pasos;
    int reanudaciones;
};

} // namespace

TEST(AppLifecycleTest, ResumesOnlyAfterMinimisedHiddenOrALongInactivity) {
    const std::vector<CasoReanudar> casos = {
        {"quick focus change",
         {{Paso::estado, Qt::ApplicationInactive}, {Paso::espera, {}, 300}, {Paso::estado, Qt::ApplicationActive}},
         0},
        {"inactive one second",
         {{Paso::estado, Qt::ApplicationInactive}, {Paso::espera, {}, 1000}, {Paso::estado, Qt::ApplicationActive}},
         1},
        {"minimised and restored quickly",
         {{Paso::estado, Qt::ApplicationInactive},
          {Paso::oculta},
          {Paso::espera, {}, 100},
          {Paso::visible},
          {Paso::estado, Qt::ApplicationActive}},
         1},
        {"application hidden", {{Paso::estado, Qt::ApplicationHidden}, {Paso::estado, Qt::ApplicationActive}}, 1},
        {"active without leaving", {{Paso::estado, Qt::ApplicationActive}, {Paso::visible}}, 0},
        {"two long absences",
         {{Paso::estado, Qt::ApplicationInactive},
          {Paso::espera, {}, 2000},
          {Paso::estado, Qt::ApplicationActive},
          {Paso::estado, Qt::ApplicationInactive},
          {Paso::espera, {}, 1500},
          {Paso::estado, Qt::ApplicationActive}},
         2},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The lambda holds a reference, so each espera step changes what the object reads next:
        // 300 ms away gives no resume, 1000 ms gives one.
        qint64 ahora = 10'000;
        AppLifecycle lifecycle([&ahora] { return ahora; });
        QSignalSpy spy(&lifecycle, &AppLifecycle::resumed);
        for (const auto& paso : caso.pasos) {
            switch (paso.tipo) {
            case Paso::estado:
                lifecycle.applicationStateChanged(paso.state);
                break;
            case Paso::oculta:
                lifecycle.windowHidden();
                break;
            case Paso::visible:
                lifecycle.windowShown();
                break;
            case Paso::espera:
                ahora += paso.ms;
                break;
            }
        }
        EXPECT_EQ(spy.count(), caso.reanudaciones);
    }
}

TEST(AppLifecycleTest, MainWindowRestoredFromMinimisedResumesOnce) {
    qint64 ahora = 0;
    AppLifecycle lifecycle([&ahora] { return ahora; });
    QWidget window;
    window.show();
    lifecycle.attach(&window);
    QSignalSpy spy(&lifecycle, &AppLifecycle::resumed);

    window.setWindowState(Qt::WindowMinimized);
    // An absence of 50 ms is too short to count by itself, so the one resume expected must come
    // from the minimise. The Active state after the restore must not add a second.
    ahora += 50;
    window.setWindowState(Qt::WindowNoState);
    lifecycle.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(spy.count(), 1);

    // Hiding and showing resumes even though the clock stands still; the count is cumulative,
    // hence 2.
    window.hide();
    window.show();
    EXPECT_EQ(spy.count(), 2);
}
