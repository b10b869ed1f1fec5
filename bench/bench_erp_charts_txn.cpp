// The transaction form's cases of the ERP benchmarks (this file holds only these; the other ERP screens keep
// theirs in bench_erp_charts.cpp and files of their own beside it). Goal: a keystroke in the amount, with the
// page's refresh and the events it posts, under 16 ms of GUI-thread work with 300 expense categories in the grid.

#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/transacciones/erp_transaccion_screen.h"
#include "tests/support/libro_erp_en_memoria.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

void tecla(QWidget* campo, int codigo, const QString& texto) {
    QKeyEvent pulsada(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(campo, &pulsada);
    QKeyEvent soltada(QEvent::KeyRelease, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(campo, &soltada);
}

void BM_TeclaEnElMontoCon300Categorias(benchmark::State& state) {
    auto libro = std::make_shared<korvel::test::LibroEnMemoria>();
    for (int i = 0; i < 6; ++i) {
        korvel::domain::GrupoNegocio g;
        g.idGrupo = QStringLiteral("g-%1").arg(i);
        g.nombre = QStringLiteral("Grupo %1").arg(i);
        g.orden = i;
        libro->grupos.push_back(g);
    }
    for (int i = 0; i < 300; ++i) {
        korvel::domain::ErpCategoria c;
        c.idCategoriaErp = QStringLiteral("cat-%1").arg(i);
        c.nombre = QStringLiteral("Categoría %1").arg(i);
        c.tipo = QStringLiteral("gasto");
        c.color = QStringLiteral("#%1").arg((i * 7919) % 0xFFFFFF, 6, 16, QLatin1Char('0'));
        c.orden = i;
        libro->categorias.push_back(c);
        // Every tenth has a few subcategories.
        for (int j = 0; i % 10 == 0 && j < 3; ++j) {
            korvel::domain::ErpCategoria s = c;
            s.idCategoriaErp = QStringLiteral("sub-%1-%2").arg(i).arg(j);
            s.nombre = QStringLiteral("Sub %1").arg(j);
            s.idCategoriaPadre = c.idCategoriaErp;
            libro->categorias.push_back(s);
        }
    }
    auto erp = std::make_shared<korvel::ui::ErpProvider>(libro);
    auto carga = erp->cargarDatos(QStringLiteral("n1"));
    while (!carga.isFinished()) {
        QCoreApplication::processEvents();
    }
    korvel::ui::erp::ServiciosTransaccion servicios;
    servicios.erp = erp;
    korvel::ui::erp::AperturaTransaccion apertura;
    apertura.tipo = QStringLiteral("gasto");
    apertura.idCategoria = QStringLiteral("sub-10-1");
    korvel::ui::erp::ErpTransaccionScreen form(servicios, apertura);
    form.resize(1000, 900);
    form.show();
    QCoreApplication::processEvents();
    auto* monto = form.findChild<QLineEdit*>(QStringLiteral("campoMonto"));
    monto->setFocus();
    monto->end(false);
    bool borrar = false;
    for (auto _ : state) {
        if (borrar) {
            tecla(monto, Qt::Key_Backspace, QString());
        } else {
            tecla(monto, Qt::Key_5, QStringLiteral("5"));
        }
        borrar = !borrar;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    state.counters["categorias"] = static_cast<double>(erp->estado().categoriasPrincipalesGastos().size());
}
BENCHMARK(BM_TeclaEnElMontoCon300Categorias)->Unit(benchmark::kMillisecond);

} // namespace
