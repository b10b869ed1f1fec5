/*
 * Exercises three small widgets: the initials tile, the count badge and the icon button that can
 * carry a badge. Appearance is checked by grabbing a tile into an image and sampling pixels,
 * behaviour by sending synthetic mouse and key events. The tests build real widgets, so a
 * QApplication must exist before they run.
 */
#include "app/presentation/widgets/gradient_thumb.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/notification_badge.h"

#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace korvel::ui {
using namespace Qt::StringLiterals;
namespace {

TEST(GradientThumb, InitialsOfNames) {
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {u""_s, u"?"_s},
        {u"  \t "_s, u"?"_s},
        {u"Tacos"_s, u"T"_s},
        {u"maría josé"_s, u"MJ"_s},
        {u"  ana   de la  cruz "_s, u"AD"_s},
        {u"élida\tortiz"_s, u"ÉO"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GradientThumb::initialsOf(c.name), c.expected) << c.name.toStdString();
    }
}

TEST(GradientThumb, DrawsAGradientTileClippedToItsCorners) {
    GradientThumb circle(u"Ana"_s, 48, {.radius = 999});
    // Both stops are red, so the sampled colour does not depend on the gradient's direction.
    GradientThumb square(u"Ana"_s, 48, {.radius = 0, .gradient = QGradientStops{{0, Qt::red}, {1, Qt::red}}});
    EXPECT_EQ(circle.size(), QSize(48, 48));
    EXPECT_EQ(circle.initials(), u"A"_s);

    const QImage round = circle.grab().toImage();
    EXPECT_EQ(round.pixelColor(0, 0).alpha(), 0) << "a radius of 999 gives a circle";
    // Pixel (4, 24) lies 20 from the centre of a circle of radius 24, so it is inside the fill,
    // and it is far enough left to miss the centred initial.
    EXPECT_GT(round.pixelColor(4, 24).alpha(), 200);
    EXPECT_GT(round.pixelColor(4, 24).blue(), round.pixelColor(4, 24).red()) << "the default fill is blue";

    const QImage tile = square.grab().toImage();
    EXPECT_EQ(tile.pixelColor(0, 0).alpha(), 255);
    EXPECT_GT(tile.pixelColor(2, 46).red(), 200);
}

TEST(NotificationBadge, ShowsTheCountCappedAt99AndNothingBelowOne) {
    const struct {
        int count;
        QString text;
        bool visible;
    } cases[] = {{-3, u""_s, false}, {0, u""_s, false}, {1, u"1"_s, true}, {99, u"99"_s, true}, {100, u"99+"_s, true}};
    for (const auto& c : cases) {
        NotificationBadge badge(c.count);
        EXPECT_EQ(badge.text(), c.text) << c.count;
        // With a null ancestor isVisibleTo answers as isVisible does, and the test never calls
        // show(), so a badge with a positive count has to show itself.
        EXPECT_EQ(badge.isVisibleTo(nullptr) && !badge.isHidden(), c.visible) << c.count;
        if (c.visible) {
            EXPECT_GE(badge.width(), 16);
            EXPECT_GE(badge.height(), 16);
        }
    }
    NotificationBadge badge(0);
    badge.setCount(5);
    EXPECT_FALSE(badge.isHidden());
    EXPECT_EQ(badge.text(), u"5"_s);
}

TEST(IconBtn, ClickAndKeyboardRunTheActionAndTheBadgeSitsTopRight) {
    int taps = 0;
    // Allocated without a parent because the button adopts it, as the parentWidget check below
    // confirms, and Qt deletes children with their parent. A badge on the stack would be deleted
    // twice.
    auto* badge = new NotificationBadge(7);
    IconBtn button(
        QApplication::style()->standardIcon(QStyle::SP_DialogOkButton), [&taps] { ++taps; }, u"Notificaciones"_s, badge,
        44);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    EXPECT_EQ(button.size(), QSize(44, 44));
    EXPECT_EQ(button.toolTip(), u"Notificaciones"_s);

    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(22, 22));
    EXPECT_EQ(taps, 1);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(60, 60)); // outside: no tap
    EXPECT_EQ(taps, 1);
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(taps, 2);

    ASSERT_EQ(button.badge(), badge);
    EXPECT_EQ(badge->parentWidget(), &button);
    EXPECT_EQ(badge->geometry().top(), 4);
    // QRect::right() is x + width - 1, so a margin of 4 in a 44 wide button puts it at 39.
    // Checking the right edge keeps the test independent of the badge's width.
    EXPECT_EQ(badge->geometry().right(), 44 - 4 - 1);
    EXPECT_EQ(badge->text(), u"7"_s);
}

TEST(IconBtn, WithoutBadgeOrTooltip) {
    IconBtn button(QIcon(), nullptr, {}, nullptr, 36);
    EXPECT_EQ(button.size(), QSize(36, 36));
    EXPECT_EQ(button.badge(), nullptr);
    EXPECT_TRUE(button.toolTip().isEmpty());
    QTest::mouseClick(&button, Qt::LeftButton); // no action: nothing happens
}

} // namespace
} // namespace korvel::ui
