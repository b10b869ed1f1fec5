// Scheduled prices: every card of a 2,000-product catalogue priced under 20 rules (the grid repaints them
// all after a search), and a 100-line stored sale re-priced when its checkout opens. Aims: 2 ms and 1 ms.

#include "app/presentation/providers/precios_programados_provider.h"
#include "app/presentation/providers/precios_programados_utils.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

class VeinteReglas : public domain::PreciosProgramadosRepository {
public:
    std::vector<domain::ReglaPrecioProgramado> getReglas(const QString&) override {
        std::vector<domain::ReglaPrecioProgramado> reglas;
        for (int i = 0; i < 20; ++i) {
            domain::ReglaPrecioProgramado r;
            r.id = QStringLiteral("r%1").arg(i);
            r.valor = 5 + i;
            r.diasSemana = {1, 2, 3, 4, 5, 6, 7};
            r.horaInicio = QStringLiteral("00:00");
            r.horaFin = QStringLiteral("23:59");
            r.momentoAplicacion =
                i % 2 == 0 ? domain::MomentoAplicacionPrecio::alOrdenar : domain::MomentoAplicacionPrecio::alCobrar;
            for (int p = i; p < 2000; p += 97) {
                r.idsProductos << QStringLiteral("p%1").arg(p);
            }
            r.idsCategorias << QStringLiteral("c%1").arg(i);
            reglas.push_back(r);
        }
        return reglas;
    }
    domain::ReglaPrecioProgramado crearRegla(const domain::ReglaPrecioProgramado& r) override { return r; }
    domain::ReglaPrecioProgramado actualizarRegla(const domain::ReglaPrecioProgramado& r) override { return r; }
    void toggleActivo(const QString&, bool) override {}
    void eliminarRegla(const QString&) override {}
    void sincronizarPreciosVenta(const domain::Venta&) override {}
};

std::vector<domain::Producto> catalogo() {
    std::vector<domain::Producto> productos;
    for (int i = 0; i < 2000; ++i) {
        domain::Producto p;
        p.id = QStringLiteral("p%1").arg(i);
        p.idCategoria = QStringLiteral("c%1").arg(i % 40);
        p.precioBase = 20 + i % 50;
        productos.push_back(p);
    }
    return productos;
}

ui::PreciosProgramadosProvider& proveedor() {
    static ui::PreciosProgramadosProvider p(std::make_shared<VeinteReglas>());
    static const bool cargado = [] {
        p.cargarReglas(QStringLiteral("n"));
        for (int i = 0; i < 500 && p.cargando(); ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        return true;
    }();
    (void)cargado;
    return p;
}

void BM_PreciosDeDosMilProductos(benchmark::State& state) {
    auto& precios = proveedor();
    const auto productos = catalogo();
    for (auto _ : state) {
        double suma = 0;
        for (const auto& p : productos) {
            suma += precios.calcularPrecioFinal(p);
        }
        benchmark::DoNotOptimize(suma);
    }
}
BENCHMARK(BM_PreciosDeDosMilProductos)->Unit(benchmark::kMillisecond);

void BM_RepreciarVentaDeCienLineas(benchmark::State& state) {
    auto& precios = proveedor();
    const auto productos = catalogo();
    std::map<QString, const domain::Producto*> porId;
    for (const auto& p : productos) {
        porId[p.id] = &p;
    }
    domain::Venta venta;
    for (int i = 0; i < 100; ++i) {
        domain::DetalleVenta d;
        d.idDetalle = QStringLiteral("d%1").arg(i);
        d.idProducto = QStringLiteral("p%1").arg(i * 19 % 2000);
        d.cantidad = 1 + i % 3;
        d.precioUnitario = 25;
        d.subtotal = d.cantidad * 25.0;
        d.opciones = {core::json::Json{{"idOpcion", "x"}, {"precioExtra", 5}}};
        venta.detalles.push_back(d);
    }
    const auto buscar = [&](const QString& id) -> const domain::Producto* {
        const auto it = porId.find(id);
        return it == porId.end() ? nullptr : it->second;
    };
    for (auto _ : state) {
        auto r = ui::PreciosProgramadosUtils::recalcularVentaAlCobrar(venta, buscar, precios.reglasAlCobrar());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RepreciarVentaDeCienLineas)->Unit(benchmark::kMicrosecond);

} // namespace
