// The waste screen's hot paths. Goals: one keystroke in the registration's product search over 20,000 products
// (the suggestions filtered again and the popup shown) under 16 ms; the list's filters and the three figures over
// 5,000 records under 5 ms.

#include "app/domain/entities/catalogo/producto.h"
#include "app/presentation/providers/erp/erp_mermas_cifras.h"
#include "app/presentation/screens/erp/mermas/modal_registrar_merma.h"
#include "app/presentation/screens/erp/mermas/productos_sugeridos_model.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using korvel::domain::ErpMerma;
using korvel::domain::ErpMotivoMerma;

std::vector<korvel::domain::Producto> productos(int n) {
    const QStringList bases = {QStringLiteral("Refresco"),  QStringLiteral("Jugo"),  QStringLiteral("Galleta"),
                               QStringLiteral("Pan dulce"), QStringLiteral("Leche"), QStringLiteral("Café")};
    std::vector<korvel::domain::Producto> r;
    r.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        korvel::domain::Producto p;
        p.id = QStringLiteral("p-%1").arg(i);
        p.nombre = QStringLiteral("%1 %2 ml").arg(bases[i % bases.size()]).arg(100 + i);
        p.activo = i % 17 != 0;
        r.push_back(p);
    }
    return r;
}

void teclear(QWidget* campo, int tecla, const QString& texto) {
    QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(campo, &pulsada);
    QKeyEvent soltada(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(campo, &soltada);
}

// One key typed into the search of an open form: the line edit's edit, the suggestions filtered over every
// product and the popup laid out again. `antes` is the text before the key, `tecla` the key typed.
void teclaEnBusqueda(benchmark::State& state, const QString& antes, int tecla, const QString& texto) {
    korvel::ui::erp::ModalRegistrarMerma formulario{korvel::ui::erp::MermasServicios{}};
    formulario.ponerProductos(productos(20000));
    formulario.resize(520, 900);
    formulario.QWidget::show();
    QLineEdit* campo = formulario.busqueda();
    campo->setFocus();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        campo->setText(antes);
        state.ResumeTiming();
        teclear(campo, tecla, texto);
        benchmark::DoNotOptimize(formulario.sugerencias()->rowCount());
    }
    formulario.completer()->popup()->hide();
}
// A narrow text: a few dozen suggestions.
void BM_TeclaEnBusquedaDeProductoCon20000(benchmark::State& state) {
    teclaEnBusqueda(state, QStringLiteral("refresco 1"), Qt::Key_2, QStringLiteral("2"));
}
BENCHMARK(BM_TeclaEnBusquedaDeProductoCon20000)->Unit(benchmark::kMillisecond);

// The first key: about half of the catalogue suggested.
void BM_PrimeraTeclaEnBusquedaDeProductoCon20000(benchmark::State& state) {
    teclaEnBusqueda(state, QString(), Qt::Key_E, QStringLiteral("e"));
}
BENCHMARK(BM_PrimeraTeclaEnBusquedaDeProductoCon20000)->Unit(benchmark::kMillisecond);

std::vector<ErpMerma> mermas(int n) {
    std::vector<ErpMerma> r;
    r.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        ErpMerma m;
        m.idMerma = QStringLiteral("m-%1").arg(i);
        m.nombreProducto = QStringLiteral("Producto %1").arg(i % 700);
        if (i % 3 == 0) {
            m.nombreVariante = QStringLiteral("Litro");
        }
        if (i % 4 == 0) {
            m.notas = QStringLiteral("Se cayó al acomodar la caja %1").arg(i);
        }
        m.motivo = static_cast<ErpMotivoMerma>(i % 6);
        m.cantidad = 1 + (i % 7) * 0.5;
        m.costoUnitario = 10.50 + i % 30;
        m.totalPerdida = korvel::ui::perdidaDe(m.cantidad, m.costoUnitario);
        r.push_back(m);
    }
    return r;
}

// What the screen works out on each change of the holder: the shown list (a reason and a search) and the figures.
void BM_FiltrosYCifrasSobre5000Mermas(benchmark::State& state) {
    const auto lista = mermas(5000);
    for (auto _ : state) {
        auto filtradas = korvel::ui::filtrarMermas(lista, ErpMotivoMerma::rotura, QStringLiteral("caja"));
        benchmark::DoNotOptimize(filtradas.data());
        benchmark::DoNotOptimize(korvel::ui::totalPerdidaMermas(lista));
        benchmark::DoNotOptimize(korvel::ui::totalUnidadesMermadas(lista));
        benchmark::DoNotOptimize(korvel::ui::motivoPrevalente(lista));
    }
}
BENCHMARK(BM_FiltrosYCifrasSobre5000Mermas)->Unit(benchmark::kMillisecond);

// The list with no filter: every record copied into the shown list.
void BM_ListaSinFiltroSobre5000Mermas(benchmark::State& state) {
    const auto lista = mermas(5000);
    for (auto _ : state) {
        auto filtradas = korvel::ui::filtrarMermas(lista, std::nullopt, {});
        benchmark::DoNotOptimize(filtradas.data());
    }
}
BENCHMARK(BM_ListaSinFiltroSobre5000Mermas)->Unit(benchmark::kMillisecond);

} // namespace
