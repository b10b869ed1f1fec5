// The supplier directory's hot paths. Goals, each under 16 ms of GUI-thread work: one keystroke in the search at
// 2,000 suppliers (the filter, the list's model and the visible cards painted again), and the per-supplier totals
// worked out over 50,000 ledger entries (once per ledger revision).

#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/screens/erp/proveedores/erp_proveedores_screen.h"
#include "app/presentation/screens/erp/proveedores/proveedores_lista_modelo.h"
#include "app/presentation/screens/erp/proveedores/proveedores_reglas.h"
#include "bench/support/esperar_en_banco.h"
#include "tests/presentation/erp/proveedores/fake_proveedores_repository.h"
#include "tests/support/libro_erp_en_memoria.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QThreadPool>

#include <array>
#include <functional>

namespace {

using korvel::bench::esperar;
using korvel::domain::Proveedor;

// Measures the supplier directory in two ways: through the real screen, with a search text set and
// the list painted to an image, and through the list model alone, with totals worked out from the
// ledger. Both use the same generators, in which the supplier ids p0 to p1999 tie ledger entries
// to directory rows. The business id is shared by the fake repository, the ledger load and the
// screen's callback, so they all speak of the same directory.
const QString kNegocio = QStringLiteral("bench");

std::vector<Proveedor> directorio(int n) {
    static const std::array<const char*, 8> raices = {"Hielo",     "Gas",     "Verduras", "Carnes",
                                                      "Abarrotes", "Bebidas", "Limpieza", "Tortillas"};
    std::vector<Proveedor> lista;
    for (int i = 0; i < n; ++i) {
        Proveedor p = korvel::test::proveedorDe(QStringLiteral("p%1").arg(i), kNegocio,
                                                QStringLiteral("%1 Número %2").arg(raices[i % 8]).arg(i));
        p.contactoNombre = QStringLiteral("Contacto %1").arg(i);
        // Adding the index to an eight-digit base keeps the numbers at one length: index 7 gives
        // 5510000007.
        p.telefono = QStringLiteral("55%1").arg(10000000 + i);
        p.rfc = QStringLiteral("RFC%1").arg(i, 6, 10, QLatin1Char('0'));
        p.diasCredito = i % 30;
        lista.push_back(std::move(p));
    }
    return lista;
}

std::vector<korvel::domain::ErpTransaccion> libro(int entradas, int proveedores) {
    std::vector<korvel::domain::ErpTransaccion> t(static_cast<std::size_t>(entradas));
    for (int i = 0; i < entradas; ++i) {
        auto& e = t[static_cast<std::size_t>(i)];
        e.idTransaccion = QStringLiteral("t%1").arg(i);
        // One entry in five has no supplier. As 2,000 is a multiple of 5, those are the entries
        // that would fall on p0, p5, p10 and so on, so 1,600 suppliers get 25 entries each and the
        // other 400 get none.
        e.idProveedor = i % 5 == 0 ? std::nullopt : std::optional(QStringLiteral("p%1").arg(i % proveedores));
        e.monto = 10.50 + (i % 977) * 0.01;
        e.tipo = i % 7 == 0 ? QStringLiteral("ingreso") : QStringLiteral("gasto");
    }
    return t;
}

void BM_TeclaEnLaBusquedaCon2000Proveedores(benchmark::State& state) {
    auto repo = std::make_shared<korvel::test::FakeProveedoresRepository>();
    repo->porNegocio[kNegocio] = directorio(2000);
    auto proveedores = std::make_shared<korvel::ui::ProveedoresProvider>(repo);
    auto memoria = std::make_shared<korvel::test::LibroEnMemoria>();
    memoria->transacciones = libro(50000, 2000);
    auto erp = std::make_shared<korvel::ui::ErpProvider>(memoria);
    (void)erp->cargarDatos(kNegocio);
    korvel::ui::erp::ProveedoresServicios s;
    s.proveedores = proveedores;
    s.erp = erp;
    s.negocio = [] { return kNegocio; };
    korvel::ui::erp::ErpProveedoresScreen pantalla(s);
    pantalla.resize(1000, 800);
    pantalla.show();
    // Just the ledger's load is started explicitly above, so this waits until both providers
    // report loaded, whichever is last. Otherwise the loop could time an empty or half-filled
    // list.
    if (!esperar([&] {
            return proveedores->status() == korvel::ui::ProveedoresStatus::loaded &&
                   erp->status() == korvel::ui::ErpStatus::loaded;
        })) {
        state.SkipWithError("el directorio no cargó");
        return;
    }
    // Made once, after the screen has its size, so allocating the image is not timed and the
    // viewport fits it exactly.
    QImage lienzo(pantalla.lista()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : state) {
        // One key more, or one less: "hie" and "hi" match a good share of the directory each time.
        pantalla.busqueda()->setText(i++ % 2 == 0 ? QStringLiteral("hie") : QStringLiteral("hi"));
        // Rendering straight into the image counts the painting in this pass, without waiting for
        // a paint event. The painter is destroyed at the end of the pass, which frees the image
        // for the next one.
        QPainter p(&lienzo);
        pantalla.lista()->viewport()->render(&p);
    }
    state.counters["filas"] = pantalla.modelo()->cantidad();
    // Lets tasks still in the pool finish before the screen, the providers and the repositories go
    // out of scope.
    QThreadPool::globalInstance()->waitForDone();
}
BENCHMARK(BM_TeclaEnLaBusquedaCon2000Proveedores)->Unit(benchmark::kMillisecond);

void BM_TotalesPorProveedorSobre50000Asientos(benchmark::State& state) {
    const auto asientos = libro(50000, 2000);
    korvel::ui::erp::ProveedoresListaModelo modelo;
    // The directory goes in before the loop, so the passes time the totals and their handover to
    // the model, not the loading of suppliers.
    modelo.setProveedores(directorio(2000));
    for (auto _ : state) {
        modelo.setTotales(korvel::ui::erp::totalesPorProveedor(asientos));
        benchmark::DoNotOptimize(modelo.totalCentavos(QStringLiteral("p1")));
    }
}
BENCHMARK(BM_TotalesPorProveedorSobre50000Asientos)->Unit(benchmark::kMillisecond);

} // namespace
