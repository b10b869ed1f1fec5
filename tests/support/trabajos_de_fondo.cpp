#include "tests/support/trabajos_de_fondo.h"

#include "app/presentation/providers/vigias_aplicacion.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>

namespace korvel::test {

void esperarTrabajosDeFondo() {
    QThreadPool* pool = QThreadPool::globalInstance();
    for (int i = 0; i < 300 && !pool->waitForDone(100); ++i) {
        QCoreApplication::processEvents();
    }
    if (pool->activeThreadCount() > 0) {
        ADD_FAILURE() << pool->activeThreadCount()
                      << " background job(s) on the shared pool still running after 30 s, while the program's"
                         " device store is about to be replaced or freed";
    }
    // A charge's last steps (its receipt, the drawer) report to a watcher the application holds; what it holds
    // (the printers and their queue) writes to the store. The program waits for them when it closes; a test that
    // left them running without closing a program lets them end here, while the store is still there.
    if (!ui::esperarVigiasDeLaAplicacion(30000)) {
        ADD_FAILURE() << ui::vigiasPendientesDeLaAplicacion()
                      << " watcher(s) of the program still waiting after 30 s, while the program's"
                         " device store is about to be replaced or freed";
    }
}

} // namespace korvel::test
