// What a sale costs the device while the gate is closed: queueing a 30-line order (on an empty queue and on one
// of 5,000), and charging an order when the day cache already holds 1,000 (the charge finds its order by id,
// never by reading the day). Real SQLite file (WAL, synchronous=FULL); no network is touched.

#include "app/core/utils/id_derivado.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/ventas_remote_data_source.h"
#include "app/data/repositories/ventas/red_operativa_ventas.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

class SinRed : public data::RedOperativaVentas {
public:
    bool enLinea() const override { return false; }
    bool lanActiva() const override { return false; }
    bool conexionEnVivo() const override { return true; }
    void actualizarPendientes() override {}
    void avisarCaidaDeRed(const QString&) override {}
    void reintentoRapido(std::chrono::milliseconds) override {}
};

domain::VentaDraft draft(int lineas) {
    domain::VentaDraft d;
    d.idNegocio = QStringLiteral("n1");
    d.idUsuario = QStringLiteral("u1");
    d.subtotal = d.total = 35.0 * lineas;
    for (int i = 0; i < lineas; ++i) {
        domain::DetalleVentaDraft linea;
        linea.idProducto = QStringLiteral("p%1").arg(i);
        linea.nombreProducto = QStringLiteral("Producto %1").arg(i);
        linea.precioUnitario = linea.subtotal = 35;
        linea.opciones = {core::json::Json{{"nombre", "Extra queso"}, {"precio_adicional", 10}}};
        d.detalles.push_back(linea);
    }
    return d;
}

struct Dispositivo {
    Dispositivo() {
        store = data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
        local = std::make_shared<data::VentasLocalDataSource>(*store);
        data::VentasRepositoryImpl::Colaboradores c;
        c.local = local;
        c.red = std::make_shared<SinRed>();
        repo = std::make_unique<data::VentasRepositoryImpl>(c);
    }
    QTemporaryDir dir;
    std::unique_ptr<platform::LocalStore> store;
    std::shared_ptr<data::VentasLocalDataSource> local;
    std::unique_ptr<data::VentasRepositoryImpl> repo;
};

void BM_QueueOffline30LineOrder(benchmark::State& state) {
    Dispositivo dispositivo;
    const auto base = draft(30);
    for (auto _ : state) {
        benchmark::DoNotOptimize(dispositivo.repo->crearPedido(base));
    }
}
BENCHMARK(BM_QueueOffline30LineOrder)->Unit(benchmark::kMillisecond);

// Queueing one more order over a queue that already holds `range(0)` orders (filled in one transaction before
// timing); the aim is the same cost at 5,000 as at 0 (ratio under 1.2). The sync manager's pending count after
// each order is timed with it, as the app runs it after every queued sale.
void BM_QueueOfflineOverQueued(benchmark::State& state) {
    Dispositivo dispositivo;
    const auto base = draft(30);
    const QString draftJson = QStringLiteral("{\"lineas\":30}");
    dispositivo.store->write([&] {
        for (int i = 0; i < state.range(0); ++i) {
            dispositivo.local->queueVentaNueva(draftJson, QStringLiteral("n1"), core::nuevoId());
        }
    });
    for (auto _ : state) {
        benchmark::DoNotOptimize(dispositivo.repo->crearPedido(base));
        benchmark::DoNotOptimize(dispositivo.local->contarEnCola({}));
    }
    state.counters["en_cola_al_final"] = static_cast<double>(dispositivo.local->contarEnCola({}));
}
BENCHMARK(BM_QueueOfflineOverQueued)->Arg(0)->Arg(5000)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_ChargeOfflineOverDayOf1000(benchmark::State& state) {
    Dispositivo dispositivo;
    std::vector<domain::Venta> dia;
    for (int i = 0; i < 1000; ++i) {
        domain::Venta venta;
        venta.idVenta = core::nuevoId();
        venta.idNegocio = QStringLiteral("n1");
        venta.folio = QString::number(i);
        venta.total = 140;
        venta.creadoEn = QDateTime::currentDateTime();
        dia.push_back(venta);
    }
    dispositivo.local->saveHistorialDiaCache(QStringLiteral("n1"), dia);
    std::size_t i = 0;
    for (auto _ : state) {
        domain::CobroPedido cobro;
        cobro.idVenta = dia[i++ % dia.size()].idVenta;
        cobro.total = 140;
        cobro.montoRecibido = 200;
        cobro.cambio = 60;
        dispositivo.repo->cobrarPedido(cobro);
    }
}
BENCHMARK(BM_ChargeOfflineOverDayOf1000)->Unit(benchmark::kMillisecond);

} // namespace
