// The activity log list's refresh on the GUI thread: 2,000 entries handed to the list (a new load replaces them
// all), laid out and the visible cards painted. Aim: under 16 ms.

#include "app/presentation/screens/actividad/actividad_lista.h"
#include "bench/support/pantalla_expuesta.h"

#include <QCoreApplication>
#include <QListView>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

// Builds two invented activity logs of 2,000 entries and times a list view while they take turns
// in its model. Entries are derived from the loop index and fixed dates, so each run works on the
// same data. The timed loop hands over one log, forces the layout and repaints the viewport;
// building the logs and first showing the list stay outside it. A counting delegate paints the
// cards, and its count goes to a check after the loop.
std::vector<domain::RegistroActividad> registros(int cuantos, const QString& prefijo) {
    const char* tipos[] = {"salida_caja", "cancelacion_pedido", "cancelacion_parcial", "devolucion_reembolso",
                           "abono_credito"};
    std::vector<domain::RegistroActividad> lista;
    const QDateTime base(QDate(2026, 6, 1), QTime(9, 0));
    for (int i = 0; i < cuantos; ++i) {
        domain::RegistroActividad r;
        r.idRegistro = prefijo + QString::number(i);
        r.idNegocio = QStringLiteral("neg");
        r.tipoEvento = QString::fromUtf8(tipos[i % 5]);
        r.titulo = QStringLiteral("Cancelación Pedido #A-%1").arg(i);
        if (i % 3 != 0) {
            r.descripcion = QStringLiteral("El cliente ya no quiso el pedido número %1 por la demora en cocina").arg(i);
        }
        r.folio = QStringLiteral("A-%1").arg(i);
        if (i % 2 == 0) {
            r.idVenta = QStringLiteral("venta-%1").arg(i);
        }
        r.nombreSolicitante = i % 2 ? QStringLiteral("María López") : QStringLiteral("Juan Pérez");
        r.nombreAdminAutorizador = QStringLiteral("Ana Dueña");
        r.metodoAutorizacion = i % 4 ? QStringLiteral("pin") : QStringLiteral("remoto");
        r.monto = 10.5 + i % 300;
        r.estado = i % 11 == 0 ? QStringLiteral("rechazado") : QStringLiteral("aprobado");
        // Each entry is ten minutes older than the one before, so the log runs newest first: entry
        // 0 is at 09:00, entry 6 at 08:00.
        r.creadoEn = base.addSecs(-i * 600);
        lista.push_back(std::move(r));
    }
    return lista;
}

void BM_RefreshActivityListOf2000Entries(benchmark::State& state) {
    const auto a = registros(2000, QStringLiteral("a-"));
    // The different prefix keeps the two logs from sharing any id.
    const auto b = registros(2000, QStringLiteral("b-"));
    ui::ActividadListaModel modelo([](const domain::RegistroActividad& r) {
        return r.esAprobado() && r.tipoEvento == QLatin1String("salida_caja");
    });
    QListView lista;
    lista.setModel(&modelo);
    auto* tarjetas = new korvel::bench::DelegadoContado<ui::ActividadCardDelegate>(&modelo, &lista);
    lista.setItemDelegate(tarjetas);
    lista.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lista.setResizeMode(QListView::Adjust);
    lista.resize(860, 700);
    korvel::bench::exponer(lista);
    bool turno = false;
    for (auto _ : state) {
        modelo.setRegistros(turno ? a : b);
        turno = !turno;
        // Done at once here, because a layout left to the event loop would fall outside the
        // measured pass; repaint() below is used instead of update() for the same reason.
        lista.doItemsLayout();
        lista.viewport()->repaint();
    }
    korvel::bench::exigirPintado(state, tarjetas->pintadas, "the activity list");
}
BENCHMARK(BM_RefreshActivityListOf2000Entries)->Unit(benchmark::kMillisecond);

} // namespace
