/*
 * Runs the scaling wrapper in shown windows: each test hands it a heap-made widget, sets the outer
 * size and reads back the size the content was laid out at. That size is the window divided by the
 * scale, so a larger scale leaves the content less room. Clicks sent to the graphics view must
 * arrive divided by the same factor.
 */
#include "app/presentation/widgets/app_scale_wrapper.h"

#include <QGraphicsView>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

class TapRecorder : public QWidget {
public:
    QPoint lastTap{-1, -1};

protected:
    // Keeps the press in the widget's own coordinates; (-1, -1) means that no press has arrived.
    void mousePressEvent(QMouseEvent* event) override { lastTap = event->position().toPoint(); }
};

TEST(AppScaleWrapper, LaysOutTheVirtualSizeAndMapsTaps) {
    auto* content = new TapRecorder;
    AppScaleWrapper wrapper(content, 1.25);
    wrapper.resize(1280, 720);
    wrapper.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wrapper));
    EXPECT_TRUE(wrapper.isScaling());
    EXPECT_EQ(content->size(), QSize(1024, 576));
    // The viewport is the part of a graphics view that takes mouse events. At 1.25 the point (640,
    // 360) becomes (640 / 1.25, 360 / 1.25) = (512, 288).
    QTest::mouseClick(wrapper.findChild<QGraphicsView*>()->viewport(), Qt::LeftButton, {}, QPoint(640, 360));
    EXPECT_EQ(content->lastTap, QPoint(512, 288));

    auto* reduced = new QWidget;
    AppScaleWrapper small(reduced, 0.75);
    small.resize(1200, 800);
    small.show();
    EXPECT_EQ(reduced->width(), 1600) << "a 1200-wide window at 0.75 lays out an expanded layout";
}

TEST(AppScaleWrapper, NoLayerAtScaleOneAndScalesAreClamped) {
    auto* content = new QWidget;
    AppScaleWrapper wrapper(content, 1.0004);
    wrapper.resize(800, 600);
    wrapper.show();
    EXPECT_FALSE(wrapper.isScaling());
    EXPECT_EQ(content->parentWidget(), &wrapper);
    EXPECT_EQ(content->size(), QSize(800, 600));
    EXPECT_DOUBLE_EQ(AppScaleWrapper::clampScale(2.0), 1.25);
    EXPECT_DOUBLE_EQ(AppScaleWrapper::clampScale(0.5), 0.75);
    EXPECT_DOUBLE_EQ(AppScaleWrapper::clampScale(1.104), 1.1);
}

TEST(AppScaleWrapper, FollowsAScaleChangeAtOnceWithTheSameContent) {
    auto* content = new TapRecorder;
    AppScaleWrapper wrapper(content, 1.0);
    wrapper.resize(1600, 900);
    wrapper.show();
    struct Paso {
        double scale;
        bool scaling;
        QSize size;
    };
    const std::vector<Paso> pasos{{1.25, true, QSize(1280, 720)},
                                  {0.9, true, QSize(1778, 1000)},
                                  {1.0, false, QSize(1600, 900)},
                                  {1.2, true, QSize(1333, 750)}};
    // The steps go in and out of scaling, so the content has to survive each move. One pixel of
    // slack covers rounding: 1600 / 0.9 is 1777.8.
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.scale);
        wrapper.setScale(paso.scale);
        EXPECT_EQ(wrapper.isScaling(), paso.scaling);
        EXPECT_EQ(wrapper.content(), content);
        EXPECT_TRUE(content->isVisible());
        EXPECT_NEAR(content->width(), paso.size.width(), 1);
        EXPECT_NEAR(content->height(), paso.size.height(), 1);
    }
    // Taps still reach the content after the switches between layers.
    QTest::mouseClick(wrapper.findChild<QGraphicsView*>()->viewport(), Qt::LeftButton, {}, QPoint(600, 300));
    // The last step left the scale at 1.2: 600 / 1.2 = 500 and 300 / 1.2 = 250.
    EXPECT_EQ(content->lastTap, QPoint(500, 250));
}

} // namespace
} // namespace korvel::ui
