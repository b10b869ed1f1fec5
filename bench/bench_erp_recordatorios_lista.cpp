// The reminders screen's list: a full refresh of 2,000 cards (the model reset, every card measured for the list's
// layout, the visible cards painted). Goal: under 16 ms of GUI-thread work.

#include "app/core/utils/clock.h"
#include "app/presentation/screens/erp/recordatorios/recordatorio_card_delegate.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QPixmap>
#include <QScrollBar>

#include <array>

namespace {

using korvel::domain::ErpRecordatorio;

// Builds n reminders from the index alone, so each run measures the same cards. Type, priority and
// state cycle with lengths 6, 3 and 4, and the optional blocks with 3 and 4, so that mix repeats
// every 12 records: record 0 carries both optional blocks, records 1 and 2 neither.
std::vector<ErpRecordatorio> recordatorios(int n) {
    static const std::array<const char*, 6> tipos = {"general", "servicio",      "impuesto",
                                                     "tramite", "mantenimiento", "credito"};
    static const std::array<const char*, 3> prioridades = {"alta", "media", "baja"};
    // "pendiente" is listed twice on purpose of weight: half the records are pending and a quarter
    // each postponed and completed, which gives 500 completed ones out of 2,000.
    static const std::array<const char*, 4> estados = {"pendiente", "pospuesto", "pendiente", "completado"};
    const QDateTime hoy(QDate(2026, 3, 10), QTime(0, 0));
    std::vector<ErpRecordatorio> lista;
    lista.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        ErpRecordatorio r;
        r.idRecordatorio = QStringLiteral("r-%1").arg(i);
        r.idNegocio = QStringLiteral("neg");
        r.titulo = QStringLiteral("Pago de servicio número %1 del local").arg(i);
        r.tipo = QString::fromLatin1(tipos[static_cast<std::size_t>(i) % tipos.size()]);
        r.prioridad = QString::fromLatin1(prioridades[static_cast<std::size_t>(i) % prioridades.size()]);
        r.estado = QString::fromLatin1(estados[static_cast<std::size_t>(i) % estados.size()]);
        // Runs from 10 days before the base day to 29 after it, 28 February to 8 April. Record 10
        // is due on the day itself, and a quarter of the records before it.
        r.fechaLimite = hoy.addDays(i % 40 - 10);
        if (i % 3 == 0) {
            r.horaLimite = QStringLiteral("09:30");
            r.montoSugerido = 1250.50 + i;
            r.descripcion = QStringLiteral("Referencia de pago %1, contrato vigente y con instrucciones largas").arg(i);
        }
        // Multiples of 4 also take the first state, so a supplier and a group appear on pending
        // reminders and not on completed ones.
        if (i % 4 == 0) {
            r.nombreProveedor = QStringLiteral("Proveedor %1").arg(i);
            r.nombreGrupo = QStringLiteral("Barra");
        }
        if (r.estado == u"completado") {
            r.fechaCompletado = hoy.addDays(-1);
        }
        lista.push_back(std::move(r));
    }
    return lista;
}

void BM_RefrescoDeListaCon2000Recordatorios(benchmark::State& state) {
    // Pins the clock to the same day the records are dated around, so their distance from today
    // does not drift with the date of the run. Record 90, due that day at 09:30, is half an hour
    // past at this 10:00.
    korvel::core::ScopedFixedClock reloj(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    const auto lista = recordatorios(2000);
    QListView vista;
    vista.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    vista.setResizeMode(QListView::Adjust);
    // The view owns neither the model nor the delegate, so both must stay alive in this scope
    // while it lays out and paints.
    korvel::ui::erp::RecordatoriosListModel modelo;
    korvel::ui::erp::RecordatorioCardDelegate delegado;
    vista.setModel(&modelo);
    vista.setItemDelegate(&delegado);
    vista.resize(720, 800);
    vista.show();
    QPixmap lienzo(vista.viewport()->size());
    for (auto _ : state) {
        modelo.setFilas(lista);
        // Does the layout now. QListView would otherwise leave it to a timer, and this loop runs
        // no events.
        vista.doItemsLayout();
        // Renders the viewport alone, synchronously and into a pixmap allocated before the loop,
        // so frame, scroll bars and allocation stay out of the painting.
        vista.viewport()->render(&lienzo);
        benchmark::DoNotOptimize(vista.verticalScrollBar()->maximum());
    }
}
BENCHMARK(BM_RefrescoDeListaCon2000Recordatorios)->Unit(benchmark::kMillisecond);

// The parts of it: the layout alone, and the painting alone.
void BM_SoloDisposicionCon2000Recordatorios(benchmark::State& state) {
    korvel::core::ScopedFixedClock reloj(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    const auto lista = recordatorios(2000);
    QListView vista;
    vista.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    vista.setResizeMode(QListView::Adjust);
    korvel::ui::erp::RecordatoriosListModel modelo;
    korvel::ui::erp::RecordatorioCardDelegate delegado;
    vista.setModel(&modelo);
    vista.setItemDelegate(&delegado);
    vista.resize(720, 800);
    vista.show();
    for (auto _ : state) {
        // The rows are set again on each pass, so the time covers the model's refill as well as
        // the layout, without painting.
        modelo.setFilas(lista);
        vista.doItemsLayout();
    }
}
BENCHMARK(BM_SoloDisposicionCon2000Recordatorios)->Unit(benchmark::kMillisecond);

void BM_SoloPinturaDeLaVista(benchmark::State& state) {
    korvel::core::ScopedFixedClock reloj(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    const auto lista = recordatorios(2000);
    QListView vista;
    vista.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    korvel::ui::erp::RecordatoriosListModel modelo;
    korvel::ui::erp::RecordatorioCardDelegate delegado;
    vista.setModel(&modelo);
    vista.setItemDelegate(&delegado);
    vista.resize(720, 800);
    vista.show();
    modelo.setFilas(lista);
    // Finishes the layout before timing starts; the loop then repaints the same rows at the top of
    // the list.
    vista.doItemsLayout();
    QPixmap lienzo(vista.viewport()->size());
    for (auto _ : state) {
        vista.viewport()->render(&lienzo);
    }
}
BENCHMARK(BM_SoloPinturaDeLaVista)->Unit(benchmark::kMillisecond);

} // namespace
