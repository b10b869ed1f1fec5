// The order draft of a large ticket: 200 cart lines with options and a package each third line, built as the
// order actions build it before sending (aim: under 1 ms).

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/venta_draft_builder.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace korvel;

void BM_DraftDe200Lineas(benchmark::State& state) {
    // The draft's two diagnostic lines are measured as formatted, not as written to the terminal.
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
        if (tipo != QtDebugMsg) {
            fprintf(stderr, "%s\n", qPrintable(texto));
        }
    });
    ui::CartProvider carrito;
    carrito.actualizarDesdeNegocio(QStringLiteral("n1"), 0, 0);
    domain::GrupoPersonalizacion salsas;
    salsas.id = QStringLiteral("g-salsas");
    salsas.vincularCantidad = true;
    domain::GrupoPersonalizacion extras;
    extras.id = QStringLiteral("g-extras");
    for (int i = 0; i < 200; ++i) {
        ui::ConfiguracionLinea c;
        c.producto.id = QStringLiteral("p-%1").arg(i % 40);
        c.producto.nombre = QStringLiteral("Producto %1").arg(i % 40);
        c.producto.precioBase = 20 + i % 7;
        c.producto.idCategoria = QStringLiteral("c-%1").arg(i % 5);
        c.producto.gruposPersonalizacion = {salsas, extras};
        c.qty = 1 + i % 3;
        for (int k = 0; k < 3; ++k) {
            domain::OpcionPersonalizacion o;
            o.id = QStringLiteral("o-%1").arg(k);
            o.idGrupo = k == 0 ? salsas.id : extras.id;
            o.nombre = QStringLiteral("Opción %1").arg(k);
            o.precioAdicional = 5 * k;
            c.opciones.push_back(o);
        }
        if (i % 3 == 0) {
            domain::ProductoPaquete p;
            p.id = QStringLiteral("pq");
            p.nombre = QStringLiteral("Par");
            p.cantidad = 1;
            p.precio = 30;
            c.paquete = p;
        }
        carrito.addConfiguracion(c);
    }
    domain::UserProfile perfil;
    perfil.id = QStringLiteral("u1");
    perfil.idNegocio = QStringLiteral("n1");
    const QDateTime ahora = QDateTime::currentDateTime();
    for (auto _ : state) {
        auto draft = ui::construirVentaDraft(carrito.state(), perfil, std::nullopt, {}, ahora);
        benchmark::DoNotOptimize(draft);
    }
    state.counters["lineas"] = static_cast<double>(carrito.state().items().size());
}
BENCHMARK(BM_DraftDe200Lineas)->Unit(benchmark::kMicrosecond);

} // namespace
