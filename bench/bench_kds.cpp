// The kitchen with 300 open tickets, on the GUI thread:
// - one ticket changes on the feed and every listener gets the sorted list (the change is taken, coalesced,
//   sorted and handed out; the 30 ms wait itself is a fake timer fired at once);
// - a display refreshes in full: the lists worked out again (date, station, search, sides, history) and both
//   ticket models reset.

#include "app/data/datasources/remote/kds_feed.h"
#include "app/data/datasources/remote/kds_red_local.h"
#include "app/presentation/screens/kds/kds_controlador.h"
#include "app/presentation/screens/kds/kds_tarjetas.h"
#include "tests/support/manual_timers.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;
using domain::TicketKds;

// Drives the kitchen feed and a display's controller with the same generated tickets, each through
// its real entry point. In the first benchmark a fake network source pushes one altered ticket,
// the event loop delivers it and a manual clock releases the coalescing wait, after which the
// listener records the size of the list it got. In the second the controller receives the full
// list and its change signal refills two ticket models. Both check their result after the loop and
// report an error if tickets went missing.
std::vector<TicketKds> cocina(int cuantos) {
    std::vector<TicketKds> lista;
    const QDateTime inicio(QDate::currentDate(), QTime(8, 0));
    const domain::TipoEntrega tipos[] = {domain::TipoEntrega::local, domain::TipoEntrega::llevar,
                                         domain::TipoEntrega::domicilio, domain::TipoEntrega::agendar};
    for (int i = 0; i < cuantos; ++i) {
        TicketKds t;
        t.key = QStringLiteral("venta-%1").arg(i);
        t.folio = QString::number(1000 + i);
        t.tipoEntrega = tipos[i % 4];
        // Evaluated as (i * 37) % 7200, which keeps creation within two hours of 08:00 and out of
        // index order: ticket 194 is at 7178 s, ticket 195 wraps round to 15 s.
        t.createdAt = inicio.addSecs(i * 37 % 7200);
        if (i % 3 == 0) {
            t.mesa = QStringLiteral("Mesa %1").arg(i % 20);
        }
        if (i % 5 == 0) {
            t.nombreCliente = QStringLiteral("Cliente %1").arg(i);
        }
        if (t.tipoEntrega == domain::TipoEntrega::agendar) {
            // Only tickets with i % 4 == 3 get here. The offset reaches 29 hours, so some fall on
            // the next day: ticket 3 is due at 11:00 today, ticket 19 at 03:00 tomorrow.
            t.agendadoPara = inicio.addSecs(3600 * (i % 30));
        }
        t.entregado = i % 6 == 0;
        for (int j = 0; j < 4; ++j) {
            domain::ItemKds item;
            item.id = QStringLiteral("l%1").arg(j);
            item.nombre = QStringLiteral("Platillo %1").arg((i + j) % 40);
            item.qty = 1 + j % 2;
            item.opciones = {QStringLiteral("Sin cebolla"), QStringLiteral("Extra queso")};
            item.idProducto = QStringLiteral("p%1").arg((i + j) % 40);
            item.idCategoria = QStringLiteral("c%1").arg((i + j) % 6);
            item.preparado = i % 4 == 0 || (i + j) % 3 == 0; // every fourth ticket is finished
            t.items.push_back(std::move(item));
        }
        lista.push_back(std::move(t));
    }
    return lista;
}

// The local-network side hands the feed one changed ticket: the same GUI-thread steps as a database change.
class RedFija : public data::KdsRedLocal {
public:
    bool sirveNegocio(const QString&) const override { return true; }
    void publishEvent(const QString&, const core::json::Json&, const QString&) override {}
    std::vector<TicketKds> currentKdsTickets() const override { return tickets; }
    // Holds a single listener: a second call replaces the first. The subscription's callback
    // empties avisar through this object, which must therefore still exist when the callback runs.
    core::Subscription kdsTicketsStream(std::function<void(const std::vector<TicketKds>&)> alCambiar) override {
        avisar = std::move(alCambiar);
        return core::Subscription([this] { avisar = {}; });
    }
    std::vector<TicketKds> tickets;
    std::function<void(const std::vector<TicketKds>&)> avisar;
};

void BM_FeedOneChangedTicketOf300(benchmark::State& state) {
    test::RelojManual reloj;
    auto red = std::make_shared<RedFija>();
    // Filled before the feed is built, so that the feed can find all 300 tickets when it starts.
    red->tickets = cocina(300);
    data::KdsFeed::Opciones opciones;
    opciones.temporizadores = reloj.fabrica();
    data::KdsFeed feed(nullptr, QStringLiteral("negocio"), opciones, red);
    std::size_t recibidos = 0;
    auto handle = feed.escuchar([&](const std::vector<TicketKds>& lista) { recibidos = lista.size(); });
    reloj.avanzar(std::chrono::milliseconds(30));
    // Calling an empty std::function throws, so the loop may only start once the feed has
    // subscribed and avisar is set.
    if (recibidos != 300 || !red->avisar) {
        state.SkipWithError("the feed did not start with 300 tickets");
        return;
    }
    TicketKds cambiado = red->tickets[150];
    int vuelta = 0;
    for (auto _ : state) {
        cambiado.items[0].preparado = (++vuelta % 2) == 0;
        red->avisar({cambiado});
        QCoreApplication::processEvents(); // the change reaches the feed's thread
        reloj.avanzar(std::chrono::milliseconds(30));
        benchmark::DoNotOptimize(recibidos);
    }
    // Each push carried one ticket; a feed that replaced its list instead of merging the change
    // would end with 1 here.
    if (recibidos != 300) {
        state.SkipWithError("the list lost tickets");
    }
}
BENCHMARK(BM_FeedOneChangedTicketOf300)->Unit(benchmark::kMillisecond);

void BM_DisplayFullRefreshOf300(benchmark::State& state) {
    test::RelojManual reloj;
    ui::KdsServicios s;
    s.idNegocio = [] { return std::optional<QString>(QStringLiteral("negocio")); };
    s.rol = [] { return std::optional(domain::UserRole::admin); };
    s.temporizadores = reloj.fabrica();
    ui::KdsControlador controlador(s);
    ui::KdsTicketsModel activos;
    ui::KdsTicketsModel historial;
    // A connection to a lambda without a receiver object is direct, so both models are refilled
    // inside the call that emits the signal, and that work is part of the measured time.
    QObject::connect(&controlador, &ui::KdsControlador::cambio, [&] {
        activos.setTickets(controlador.listas().activos);
        historial.setTickets(controlador.listas().historial);
    });
    const auto tickets = cocina(300);
    for (auto _ : state) {
        controlador.recibir(tickets);
        benchmark::DoNotOptimize(activos.rowCount());
    }
    // The input has 50 delivered tickets (i % 6 == 0), yet the history is expected to show exactly
    // 5 rows; changing cocina() or the controller's history rule means revisiting this number.
    if (activos.rowCount() == 0 || historial.rowCount() != 5) {
        state.SkipWithError("the refresh did not fill both lists");
    }
}
BENCHMARK(BM_DisplayFullRefreshOf300)->Unit(benchmark::kMillisecond);

} // namespace
