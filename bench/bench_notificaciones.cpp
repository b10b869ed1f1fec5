// The notifications panel over a full inbox: 300 incoming orders and 100 staff requests. One iteration is what
// the GUI thread does when the request stream delivers its list again: the inbox replaces its list and the
// panel (shown, administrator's view with both tabs) counts, filters and lays out its pages afresh. Aim: under
// 16 ms.

#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/widgets/pos/notifications/notificaciones_vista.h"
#include "tests/support/mock_ventas_repository.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThreadPool>

#include <memory>

namespace {

using namespace korvel;

// Drives the real inbox and panel over a mocked sales repository. The mock returns the orders once
// asked, and keeps the callback the inbox subscribes with, so the benchmark can play the stream's
// part by calling it. Start must finish first, then a first delivery fills the inbox, and only
// then is the panel built over it. The timed loop repeats that delivery and lets the event loop
// run what it posted.
std::vector<domain::Venta> pedidos(int n) {
    std::vector<domain::Venta> lista;
    for (int i = 0; i < n; ++i) {
        domain::Venta v;
        v.idVenta = QStringLiteral("v%1").arg(i);
        v.folio = QStringLiteral("A-%1").arg(i);
        v.total = 100.5 + i;
        v.nombreClienteMostrador = QStringLiteral("Cliente %1").arg(i);
        v.telefonoCliente = QStringLiteral("55%1").arg(10000000 + i);
        lista.push_back(v);
    }
    return lista;
}

std::vector<domain::SolicitudCancelacion> solicitudes(int n) {
    std::vector<domain::SolicitudCancelacion> lista;
    for (int i = 0; i < n; ++i) {
        domain::SolicitudCancelacion s;
        s.id = QStringLiteral("s%1").arg(i);
        s.folio = QStringLiteral("F-%1").arg(i);
        s.solicitadoPor = QStringLiteral("Mesero %1").arg(i);
        s.motivo = QStringLiteral("Cliente se fue");
        s.total = 45.5;
        lista.push_back(s);
    }
    return lista;
}

void BM_RecargaPanelNotificaciones(benchmark::State& state) {
    auto repo = std::make_shared<::testing::NiceMock<domain::MockVentasRepository>>();
    ON_CALL(*repo, getPedidosEntrantes).WillByDefault(::testing::Return(pedidos(300)));
    // Empty until the inbox subscribes during start; calling it before that would throw
    // std::bad_function_call. The mock's action holds it by reference.
    std::function<void(const std::vector<domain::SolicitudCancelacion>&)> entregar;
    ON_CALL(*repo, streamSolicitudesCancelacion).WillByDefault([&](const QString&, auto onData, auto) {
        entregar = onData;
        // The subscription has nothing to cancel, since deliveries come only from direct calls
        // here.
        return core::Subscription([] {});
    });
    ui::NotificationsProvider::Dependencias d;
    d.ventas = repo;
    ui::NotificationsProvider bandeja(d);
    auto inicio = bandeja.start(QStringLiteral("n1"), domain::UserRole::admin, true, QStringLiteral("e1"));
    QElapsedTimer espera;
    espera.start();
    // Start completes through the event loop, so it is pumped for at most 10 s.
    while (!inicio.isFinished() && espera.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    const auto lista = solicitudes(100);
    // Delivered before the panel exists, so the panel opens on a full list and the first timed
    // pass is a replacement like the others.
    entregar(lista);

    ui::NotificacionesVista::Dependencias v;
    v.bandeja = &bandeja;
    // The panel asks for its viewer through this callback; the administrator who may resolve
    // requests gets both kinds of notification.
    v.visor = [] {
        ui::NotificacionesVista::Visor visor;
        visor.rol = domain::UserRole::admin;
        visor.puedeResolver = true;
        return visor;
    };
    ui::NotificacionesVista panel(ui::NotificacionesVista::Forma::panel, v);
    panel.resize(400, 900);
    panel.show();
    QCoreApplication::processEvents();

    for (auto _ : state) {
        entregar(lista);
        // Runs the work the delivery posted, layouts and paints included, so it counts in this
        // pass and does not pile up for the next.
        QCoreApplication::processEvents();
    }
    // 300 orders plus 100 requests make 400. Repeated deliveries must replace the requests:
    // appending would push the count past 400 after the first one.
    if (bandeja.notificacionesCount() != 400) {
        state.SkipWithError("the inbox did not hold 300 orders and 100 requests");
    }
    panel.hide();
    // Background tasks get up to 10 s to end while the repository and the inbox, both local, are
    // still alive.
    QThreadPool::globalInstance()->waitForDone(10000);
}
// At least a second of measuring, to steady the average of a short operation.
BENCHMARK(BM_RecargaPanelNotificaciones)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
