// The floor-plan canvas offscreen with real mouse input over the tables holder and a scripted plan: where it
// opens, zoom bounds, one saved view per area outside edit mode, the grid in edit mode only, tables dragged
// only in edit mode with panning held off meanwhile, a reload in the middle of a drag, and locked sections.

#include "app/presentation/providers/mesas/mesas_reglas.h"
#include "app/presentation/screens/mesas/mesas_canvas.h"
#include "tests/presentation/mesas_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QWheelEvent>

namespace korvel::ui {
namespace {

using korvel::test::waitUntil;
using korvel::test::mesas::mesa;
using korvel::test::mesas::Plano;

domain::SeccionArea seccion(const QString& id, double x, double y, bool bloqueada) {
    domain::SeccionArea s;
    s.id = id;
    s.idArea = QStringLiteral("salon");
    s.nombre = id;
    s.posX = x;
    s.posY = y;
    s.ancho = 300;
    s.alto = 200;
    s.bloqueado = bloqueada;
    return s;
}

class MesasCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        plano = std::make_shared<Plano>();
        plano->areas["n1"] = {domain::AreaMesa{"salon", "Salón", true, 0},
                              domain::AreaMesa{"terraza", "Terraza", true, 1}};
        plano->mesas["n1"] = {mesa("m-a", "salon", 2000, 2000), mesa("m-b", "salon", 2200, 2000),
                              mesa("m-t", "terraza", 3000, 3000)};
        // Sections below the tables, so a press on a section's middle never lands on a table.
        plano->secciones["n1"] = {seccion("s-libre", 1900, 2300, false), seccion("s-fija", 2300, 2300, true)};
        provider = std::make_unique<MesasProvider>(plano, plano, plano);
        provider->setNegocioContext(QStringLiteral("n1"));
        ASSERT_TRUE(waitUntil([&] { return !provider->isLoading() && provider->mesasDelArea().size() == 2; }));
        canvas = std::make_unique<MesasCanvas>(provider.get(), MesasCanvas::Entradas{});
        canvas->resize(800, 600);
        canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
        ASSERT_TRUE(waitUntil([&] { return canvas->itemMesa(QStringLiteral("m-a")) != nullptr; }));
        QTest::qWait(20); // the view is set on the next turn of the event loop
    }
    void TearDown() override {
        canvas.reset();
        provider->esperarTrabajador();
    }

    QPointF centroContenido() const {
        return mesas::cajaDelArea(provider->mesasDelArea(), provider->seccionesDelArea())->center();
    }
    QPoint enVista(const QPointF& plano) const { return canvas->mapFromScene(plano); }
    void rueda(int delta) {
        const QPointF p = QPointF(canvas->viewport()->rect().center());
        QWheelEvent e(p, canvas->viewport()->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas->viewport(), &e);
    }
    // A left-button drag through the viewport in a few steps; `enMedio` runs with the button still down.
    void arrastrar(QPoint desde, QPoint hasta, const std::function<void()>& enMedio = {}) {
        QWidget* v = canvas->viewport();
        QTest::mousePress(v, Qt::LeftButton, {}, desde);
        for (int i = 1; i <= 4; ++i) {
            QTest::mouseMove(v, desde + (hasta - desde) * i / 4);
        }
        if (enMedio) {
            enMedio();
        }
        QTest::mouseRelease(v, Qt::LeftButton, {}, hasta);
    }
    QPointF posicion(const QString& idMesa) const { return canvas->itemMesa(idMesa)->pos(); }
    // Colours in a square of the viewport's top-left corner, an empty stretch of the plan.
    int coloresEnEsquina() {
        const QImage img = canvas->viewport()->grab(QRect(10, 10, 120, 120)).toImage();
        QSet<QRgb> colores;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                colores.insert(img.pixel(x, y));
            }
        }
        return colores.size();
    }

    std::shared_ptr<Plano> plano;
    std::unique_ptr<MesasProvider> provider;
    std::unique_ptr<MesasCanvas> canvas;
};

TEST_F(MesasCanvasTest, OpensOnItsContentZoomsWithinBoundsAndKeepsOneViewPerArea) {
    EXPECT_NEAR(canvas->centroVista().x(), centroContenido().x(), 1.5);
    EXPECT_NEAR(canvas->centroVista().y(), centroContenido().y(), 1.5);
    EXPECT_DOUBLE_EQ(canvas->zoom(), 1.0);

    for (int i = 0; i < 12; ++i) {
        rueda(120);
    }
    EXPECT_DOUBLE_EQ(canvas->zoom(), 2.0);
    for (int i = 0; i < 30; ++i) {
        rueda(-120);
    }
    EXPECT_DOUBLE_EQ(canvas->zoom(), 0.3);

    // A waiter's zoom and pan of the hall are kept while looking at the terrace.
    for (int i = 0; i < 9; ++i) {
        rueda(120);
    }
    const double zoomSalon = canvas->zoom();
    arrastrar(QPoint(60, 300), QPoint(160, 340)); // empty floor: the view pans
    const QPointF centroSalon = canvas->centroVista();
    EXPECT_GT(QLineF(centroSalon, centroContenido()).length(), 20) << "the drag on the floor panned the view";
    provider->selectArea(QStringLiteral("terraza"));
    ASSERT_TRUE(waitUntil([&] { return canvas->itemMesa(QStringLiteral("m-t")) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return QLineF(canvas->centroVista(), centroContenido()).length() < 1.5; }));
    EXPECT_DOUBLE_EQ(canvas->zoom(), 1.0) << "an area never seen opens on its content";
    provider->selectArea(QStringLiteral("salon"));
    // Within the pixel or two that whole-pixel scrolling leaves.
    ASSERT_TRUE(waitUntil([&] { return QLineF(canvas->centroVista(), centroSalon).length() < 3; }));
    EXPECT_NEAR(canvas->zoom(), zoomSalon, 1e-9);

    // Edit mode always opens centred at full size.
    provider->setAdminMode(true);
    ASSERT_TRUE(waitUntil([&] { return QLineF(canvas->centroVista(), centroContenido()).length() < 1.5; }));
    EXPECT_DOUBLE_EQ(canvas->zoom(), 1.0);
}

TEST_F(MesasCanvasTest, TheGridIsDrawnInEditModeOnly) {
    EXPECT_EQ(coloresEnEsquina(), 1) << "a waiter's floor is plain";
    provider->setAdminMode(true);
    ASSERT_TRUE(waitUntil([&] { return coloresEnEsquina() > 1; }));
    test::saveScreenshot(*canvas, QStringLiteral("mesas_canvas_edicion"));
    provider->setAdminMode(false);
    EXPECT_TRUE(waitUntil([&] { return coloresEnEsquina() == 1; }));
}

TEST_F(MesasCanvasTest, TablesMoveOnlyInEditModeAndAReloadMidDragKeepsThemUnderTheFinger) {
    const QString id = QStringLiteral("m-a");
    const QPointF antes = posicion(id);
    const QPoint centro = enVista(canvas->itemMesa(id)->sceneBoundingRect().center());
    QStringList tocadas;
    QObject::connect(canvas.get(), &MesasCanvas::mesaTocada, canvas.get(), [&](const QString& t) { tocadas << t; });

    // A waiter's drag over a table neither moves it nor pans the plan.
    const QPointF vistaAntes = canvas->centroVista();
    arrastrar(centro, centro + QPoint(80, 40));
    EXPECT_EQ(posicion(id), antes);
    EXPECT_EQ(canvas->centroVista(), vistaAntes);
    EXPECT_TRUE(plano->layouts.empty());
    tocadas.clear();

    provider->setAdminMode(true);
    ASSERT_TRUE(waitUntil([&] { return QLineF(canvas->centroVista(), centroContenido()).length() < 1.5; }));
    const QPoint inicio = enVista(canvas->itemMesa(id)->sceneBoundingRect().center());
    const QPointF vistaEdicion = canvas->centroVista();
    bool sinPaneo = false;
    arrastrar(inicio, inicio + QPoint(80, 40), [&] {
        sinPaneo = canvas->arrastrando() && canvas->dragMode() == QGraphicsView::NoDrag;
        // The plan reloads while the finger is still down: the table stays where it was dragged.
        const int lecturas = plano->lecturas;
        provider->refresh();
        ASSERT_TRUE(waitUntil([&] { return plano->lecturas > lecturas && !provider->isLoading(); }));
        QApplication::processEvents();
        EXPECT_NEAR(posicion(id).x(), antes.x() + 80, 0.5);
        EXPECT_NEAR(posicion(id).y(), antes.y() + 40, 0.5);
    });
    EXPECT_TRUE(sinPaneo) << "panning is off while a table drags";
    EXPECT_EQ(canvas->dragMode(), QGraphicsView::ScrollHandDrag);
    EXPECT_EQ(canvas->centroVista(), vistaEdicion);
    provider->esperarTrabajador();
    ASSERT_EQ(plano->layouts.size(), 1u);
    EXPECT_EQ(plano->layouts[0].id, id);
    EXPECT_NEAR(plano->layouts[0].posX, antes.x() + 80, 0.5);
    EXPECT_NEAR(plano->layouts[0].posY, antes.y() + 40, 0.5);
    EXPECT_TRUE(tocadas.isEmpty()) << "in edit mode a table is not picked";
}

TEST_F(MesasCanvasTest, ALockedSectionStaysWhereItIsWhileAnOpenOneMoves) {
    provider->setAdminMode(true);
    ASSERT_TRUE(waitUntil([&] { return QLineF(canvas->centroVista(), centroContenido()).length() < 1.5; }));
    const auto medio = [&](const QString& s) {
        const auto& sec = canvas->itemSeccion(s)->seccion();
        return enVista(QPointF(sec.posX + sec.ancho / 2, sec.posY + sec.alto / 2));
    };
    const QPointF fija = canvas->itemSeccion(QStringLiteral("s-fija"))->pos();
    const QPointF vista = canvas->centroVista();
    arrastrar(medio(QStringLiteral("s-fija")), medio(QStringLiteral("s-fija")) + QPoint(-60, 50));
    EXPECT_EQ(canvas->itemSeccion(QStringLiteral("s-fija"))->pos(), fija);
    EXPECT_EQ(canvas->centroVista(), vista) << "a press on a locked section does not pan either";
    provider->esperarTrabajador();
    EXPECT_TRUE(plano->layoutsSeccion.empty());

    const QPointF libre = canvas->itemSeccion(QStringLiteral("s-libre"))->pos();
    arrastrar(medio(QStringLiteral("s-libre")), medio(QStringLiteral("s-libre")) + QPoint(-60, 50));
    // Moved the way it was dragged (the save snaps it), and stored where it is shown.
    const QPointF ahora = canvas->itemSeccion(QStringLiteral("s-libre"))->pos();
    EXPECT_LT(ahora.x(), libre.x() - 30);
    EXPECT_GT(ahora.y(), libre.y() + 25);
    provider->esperarTrabajador();
    ASSERT_EQ(plano->layoutsSeccion.size(), 1u);
    EXPECT_EQ(plano->layoutsSeccion[0].id, QStringLiteral("s-libre"));
    EXPECT_EQ(QPointF(plano->layoutsSeccion[0].posX, plano->layoutsSeccion[0].posY), ahora);
}

} // namespace
} // namespace korvel::ui
