// The floor plan with 300 tables and 20 sections in one area: a table changing state (the holder notifies,
// the plan updates every item and one frame is painted; aim: under 16 ms), a refresh from the backend applied
// (every table's row read again, a tenth of them changed; aim: under 16 ms), one drag step in edit mode (the
// holder moves the table and the plan follows; aim: under 1 ms) and one frame of a table being dragged (aim:
// under 4 ms), on a 1280 x 720 view. The view repaints only what changed: the
// table whose look changed, the part a moved table leaves and takes; the frames here paint that part after the
// plan took the whole change. `BM_CuadroCompleto` paints the whole view, for reference.

#include "app/core/theme/app_fonts.h"
#include "app/presentation/screens/mesas/mesa_estado.h"
#include "app/presentation/screens/mesas/mesas_canvas.h"
#include "tests/presentation/mesas_fakes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace korvel;
using test::mesas::Plano;

struct Banco {
    std::shared_ptr<Plano> plano = std::make_shared<Plano>();
    std::shared_ptr<ui::MesasProvider> provider;
    std::vector<domain::Venta> ventas;
    std::unique_ptr<ui::MesasCanvas> canvas;
    QImage imagen;

    Banco() {
        core::AppFonts::apply(*qApp);
        plano->areas["n1"] = {domain::AreaMesa{"a1", "Salón", true, 0}};
        for (int i = 0; i < 300; ++i) {
            const auto forma = i % 3 == 0 ? domain::MesaForma::redonda : domain::MesaForma::cuadrada;
            auto m = test::mesas::mesa(QStringLiteral("m%1").arg(i), "a1", 100 + (i % 20) * 240, 100 + (i / 20) * 300,
                                       forma);
            m.nombre = QStringLiteral("Mesa %1").arg(i + 1);
            plano->mesas["n1"].push_back(m);
        }
        for (int i = 0; i < 20; ++i) {
            domain::SeccionArea s;
            s.id = QStringLiteral("s%1").arg(i);
            s.idArea = QStringLiteral("a1");
            s.nombre = QStringLiteral("Sector %1").arg(i + 1);
            s.posX = 60 + (i % 5) * 960;
            s.posY = 60 + (i / 5) * 1200;
            s.ancho = 900;
            s.alto = 1100;
            plano->secciones["n1"].push_back(s);
        }
        provider = std::make_shared<ui::MesasProvider>(plano, plano, plano);
        provider->setNegocioContext(QStringLiteral("n1"));
        QElapsedTimer reloj;
        reloj.start();
        while ((provider->isLoading() || provider->mesasDelArea().size() < 300) && reloj.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        ui::MesasCanvas::Entradas entradas;
        entradas.vista = [this](const domain::Mesa& m) {
            return ui::vistaMesa(m, ventas, std::nullopt, std::nullopt, std::nullopt);
        };
        canvas = std::make_unique<ui::MesasCanvas>(provider.get(), entradas);
        canvas->resize(1280, 720);
        canvas->show();
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
        canvas->centrarEnContenido();
        imagen = QImage(canvas->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }

    // The whole viewport painted into an image after the scene took the change.
    void pintar() {
        QPainter p(&imagen);
        canvas->render(&p);
    }
    // Only `zona` (viewport coordinates), as the view repaints what a moved item uncovered and covers.
    void pintar(const QRect& zona) {
        QPainter p(&imagen);
        canvas->render(&p, QRectF(zona), zona);
    }
};

// Never destroyed: its canvas is a widget, which must not outlive the application object at exit.
Banco& banco() {
    static Banco* b = new Banco;
    return *b;
}

void BM_CambioDeEstado(benchmark::State& state) {
    auto& b = banco();
    if (b.provider->isAdminMode()) {
        b.provider->toggleAdminMode();
    }
    int i = 0;
    for (auto _ : state) {
        // One table of the visible part takes or leaves an order.
        domain::Venta v;
        v.idVenta = QStringLiteral("v%1").arg(i);
        v.idMesa = QStringLiteral("m%1").arg((i * 7) % 60);
        v.total = 100 + i;
        v.estadoVenta = domain::EstadoVenta::pendientePago;
        std::optional<QString> salio;
        if (b.ventas.size() > 8) {
            salio = b.ventas.front().idMesa;
            b.ventas.erase(b.ventas.begin());
        }
        b.ventas.push_back(v);
        emit b.provider->changed();
        // This table and the one that left the list of orders.
        QRect zona = b.canvas->mapFromScene(b.canvas->itemMesa(*v.idMesa)->sceneBoundingRect()).boundingRect();
        if (salio) {
            zona = zona.united(b.canvas->mapFromScene(b.canvas->itemMesa(*salio)->sceneBoundingRect()).boundingRect());
        }
        b.pintar(zona.adjusted(-2, -2, 2, 2));
        ++i;
    }
}
BENCHMARK(BM_CambioDeEstado)->Unit(benchmark::kMillisecond);

void BM_CuadroDeArrastre(benchmark::State& state) {
    auto& b = banco();
    if (!b.provider->isAdminMode()) {
        b.provider->toggleAdminMode();
        QCoreApplication::processEvents();
    }
    const QString id = QStringLiteral("m21");
    double paso = 1;
    for (auto _ : state) {
        auto* item = b.canvas->itemMesa(id);
        const QRect antes = b.canvas->mapFromScene(item->sceneBoundingRect()).boundingRect();
        b.provider->moveMesaLocally(id, paso, 0);
        item = b.canvas->itemMesa(id);
        const QRect despues = b.canvas->mapFromScene(item->sceneBoundingRect()).boundingRect();
        b.pintar(antes.united(despues).adjusted(-2, -2, 2, 2));
        paso = -paso;
    }
}
BENCHMARK(BM_CuadroDeArrastre)->Unit(benchmark::kMillisecond);

void BM_RefrescoAplicado(benchmark::State& state) {
    auto& b = banco();
    if (b.provider->isAdminMode()) {
        b.provider->toggleAdminMode();
        QCoreApplication::processEvents();
    }
    int vuelta = 0;
    for (auto _ : state) {
        {
            // What the backend answers this time: thirty tables renamed or reshaped elsewhere.
            std::lock_guard l(b.plano->m);
            auto& mesas = b.plano->mesas["n1"];
            for (int i = 0; i < 30; ++i) {
                auto& m = mesas[static_cast<std::size_t>((vuelta * 30 + i) % 300)];
                m.nombre = QStringLiteral("Mesa %1·%2").arg(i).arg(vuelta);
                m.ancho = vuelta % 2 == 0 ? 110 : 100;
            }
        }
        auto aplicado = b.provider->refresh();
        while (!aplicado.isFinished()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        QCoreApplication::processEvents();
        ++vuelta;
    }
}
BENCHMARK(BM_RefrescoAplicado)->Unit(benchmark::kMillisecond);

void BM_PasoDeArrastre(benchmark::State& state) {
    auto& b = banco();
    if (!b.provider->isAdminMode()) {
        b.provider->toggleAdminMode();
        QCoreApplication::processEvents();
    }
    const QString id = QStringLiteral("m42");
    double paso = 1;
    for (auto _ : state) {
        b.provider->moveMesaLocally(id, paso, 0);
        benchmark::DoNotOptimize(b.canvas->itemMesa(id)->pos());
        paso = -paso;
    }
}
BENCHMARK(BM_PasoDeArrastre)->Unit(benchmark::kMicrosecond);

void BM_CuadroCompleto(benchmark::State& state) {
    auto& b = banco();
    for (auto _ : state) {
        b.pintar();
    }
}
BENCHMARK(BM_CuadroCompleto)->Unit(benchmark::kMillisecond);

} // namespace
