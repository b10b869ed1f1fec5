// A ledger category's detail: one keystroke in its search over 50,000 movements of that category, under 16 ms of
// GUI-thread work (the text filtered over descriptions, tags and amounts, the day groups and total made again,
// the list's model reset and its first layout pass).

#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/categorias/erp_categoria_detalle_screen.h"
#include "tests/support/libro_erp_en_memoria.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>

namespace {

// Loads a parent category, its six subcategories and their movements through the provider, then
// drives the real detail screen by setting the text of its search field. Each pass sets one text,
// drains the event queue and reads the size of the resulting list. Loading, building the screen
// and opening the search all happen before timing starts.
void BM_TeclaEnBusquedaDeCategoria(benchmark::State& state) {
    auto libro = std::make_shared<korvel::test::LibroEnMemoria>();
    korvel::domain::ErpCategoria principal;
    principal.idCategoriaErp = QStringLiteral("c-insumos");
    principal.nombre = QStringLiteral("Insumos de Cocina");
    libro->categorias.push_back(principal);
    for (int i = 0; i < 6; ++i) {
        korvel::domain::ErpCategoria sub;
        sub.idCategoriaErp = QStringLiteral("c-sub-%1").arg(i);
        sub.nombre = QStringLiteral("Subcategoría %1").arg(i);
        sub.idCategoriaPadre = principal.idCategoriaErp;
        libro->categorias.push_back(sub);
    }
    const QDateTime hoy = QDateTime::currentDateTime();
    const QStringList palabras = {QStringLiteral("carne"),   QStringLiteral("tortillas"), QStringLiteral("gas"),
                                  QStringLiteral("verdura"), QStringLiteral("hielo"),     QStringLiteral("limpieza")};
    for (int i = 0; i < 50000; ++i) {
        korvel::domain::ErpTransaccion t;
        t.idTransaccion = QStringLiteral("t-%1").arg(i);
        // One movement in four goes to a subcategory. Multiples of 4 leave 0, 4 or 2 modulo 6, so
        // c-sub-0, c-sub-2 and c-sub-4 share these 12,500 and the odd ones stay empty.
        t.idCategoriaErp = i % 4 == 0 ? QStringLiteral("c-sub-%1").arg(i % 6) : principal.idCategoriaErp;
        t.monto = 10.50 + (i % 997) + (i % 7) * 0.01;
        // About 400 days, newest first.
        t.fecha = hoy.addSecs(-static_cast<qint64>(i) * 700);
        t.descripcion = QStringLiteral("Compra de %1 número %2").arg(palabras[i % palabras.size()]).arg(i);
        if (i % 3 == 0) {
            t.etiquetas = {QStringLiteral("proveedor %1").arg(i % 40), QStringLiteral("semana")};
        }
        libro->transacciones.push_back(t);
    }
    korvel::ui::ErpProvider erp(libro);
    auto carga = erp.cargarDatos(QStringLiteral("n1"));
    // Pumping events keeps slots queued to this thread running during the load, which a blocking
    // wait would hold up.
    while (!carga.isFinished()) {
        QCoreApplication::processEvents();
    }
    erp.setFiltroTodos();
    korvel::ui::erp::ErpCategoriaDetalleScreen pantalla(&erp, nullptr, principal);
    pantalla.resize(600, 900);
    pantalla.show();
    pantalla.alternarBusqueda();
    // Drains what showing the screen and opening the search left queued, so the first keystroke is
    // not charged for it.
    QCoreApplication::processEvents();
    // Typing "carne" and taking the last letter back, one key at a time.
    const QStringList textos = {QStringLiteral("c"),     QStringLiteral("ca"),
                                QStringLiteral("car"),   QStringLiteral("carn"),
                                QStringLiteral("carne"), QStringLiteral("carn"),
                                QStringLiteral("car"),   QStringLiteral("ca"),
                                QStringLiteral("c"),     QString()};
    int n = 0;
    std::size_t listados = 0;
    for (auto _ : state) {
        // Neighbouring texts differ, also where the empty one wraps round to "c", so the field
        // reports a change on each pass.
        pantalla.campoBusqueda()->setText(textos[n++ % textos.size()]);
        QCoreApplication::processEvents();
        listados += pantalla.listado().cuenta;
    }
    benchmark::DoNotOptimize(listados);
    state.counters["movimientos"] = static_cast<double>(50000);
}
// Forty passes are four full rounds of the ten texts, so each text weighs the same in the average.
BENCHMARK(BM_TeclaEnBusquedaDeCategoria)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
