// Keeping the ticket in progress on the device: a quantity change on a 100-line ticket, with and without the
// holder that copies it for the writer. The copy is the GUI thread's whole share (the record is made and
// written durably on the holder's own thread); aim: under 1 ms of GUI-thread work per change.

#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/ticket_en_curso_local_data_source.h"
#include "app/platform/local_store/local_store.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/ticket_en_curso.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

// A ticket of 100 lines: each its own product with a variant, two options and a note.
void llenar(ui::CartProvider& cart) {
    cart.actualizarDesdeNegocio(QStringLiteral("negocio-bench"), std::nullopt, 0);
    for (int i = 0; i < 100; ++i) {
        ui::ConfiguracionLinea c;
        c.producto.id = QStringLiteral("producto-%1").arg(i);
        c.producto.nombre = QStringLiteral("Platillo de la casa número %1").arg(i);
        c.producto.precioBase = 40.5 + i % 9;
        domain::ProductoVariante variante;
        variante.idVariante = QStringLiteral("variante-%1").arg(i);
        variante.nombre = QStringLiteral("Grande");
        variante.precio = 55.25;
        c.producto.variantes.push_back(variante);
        c.variante = variante;
        for (int o = 0; o < 2; ++o) {
            domain::OpcionPersonalizacion opcion;
            opcion.id = QStringLiteral("opcion-%1-%2").arg(i).arg(o);
            opcion.nombre = QStringLiteral("Extra %1").arg(o);
            opcion.precioAdicional = 7.5;
            c.opciones.push_back(opcion);
        }
        c.nota = QStringLiteral("Sin cebolla, salsa aparte");
        c.qty = 1 + i % 3;
        cart.addConfiguracion(c);
    }
}

void cambiar(ui::CartProvider& cart, const QString& id, bool& subir) {
    if (subir) {
        cart.incrByKey(id);
    } else {
        cart.decByKey(id);
    }
    subir = !subir;
}

void BM_CambioSinGuardarTicket(benchmark::State& state) {
    ui::CartProvider cart;
    llenar(cart);
    const QString id = cart.state().items()[50].id;
    bool subir = true;
    for (auto _ : state) {
        cambiar(cart, id, subir);
    }
}
BENCHMARK(BM_CambioSinGuardarTicket)->Unit(benchmark::kMicrosecond);

void BM_CambioGuardandoTicket(benchmark::State& state) {
    QTemporaryDir carpeta;
    auto store = data::openLocalObjectStore(carpeta.filePath(QStringLiteral("default.sqlite")));
    auto cart = std::make_shared<ui::CartProvider>();
    ui::TicketEnCurso::Servicios s;
    s.cart = cart;
    s.idOperador = [] { return QStringLiteral("operador-bench"); };
    s.almacen = std::make_shared<data::TicketEnCursoLocalDataSource>(*store);
    ui::TicketEnCurso ticket(std::move(s));
    // The check after the PIN reads the empty store first.
    QElapsedTimer espera;
    espera.start();
    while (!ticket.sigueCambios() && espera.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    llenar(*cart);
    const QString id = cart->state().items()[50].id;
    bool subir = true;
    for (auto _ : state) {
        cambiar(*cart, id, subir);
    }
    ticket.esperarEscrituras();
    state.counters["guardado"] = ticket.sigueCambios() ? 1 : 0;
}
BENCHMARK(BM_CambioGuardandoTicket)->Unit(benchmark::kMicrosecond);

} // namespace
