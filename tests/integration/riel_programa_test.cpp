// The counter's rail in the running program: the pointer that enters the rail to click the icon it sees widens the
// rail without moving that icon, so the click opens the entry that was under it.

#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include "app/presentation/tablet/widgets/rail/tablet_rail.h"

#include <QCursor>
#include <QWindow>

namespace korvel::test {
namespace {

class RielProgramaTest : public ProgramaTest {};

TEST_F(RielProgramaTest, HoveringTheRailKeepsEveryEntryUnderThePointer) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    ui::TabletRail* rail = shell->rail();
    ASSERT_FALSE(rail->isExpanded());
    QWindow* ventana = programa->window.windowHandle();
    ASSERT_NE(ventana, nullptr);

    // Where each entry sits in the collapsed rail, as the cashier sees it.
    const QStringList ids = rail->entryIds();
    ASSERT_TRUE(ids.contains(u"kds"_s) && ids.contains(u"cash"_s));
    std::map<QString, QPoint> donde;
    for (const QString& id : ids) {
        ui::RailTile* tile = rail->tile(id);
        donde[id] = tile->mapTo(&programa->window, tile->rect().center());
        EXPECT_EQ(tile->toolTip(), tile->item().label) << id.toStdString();
    }

    // The pointer comes to the kitchen icon: the rail widens, every entry stays where it was, and no tooltip
    // repeats the label now written beside the icon.
    // The pointer enters the window over the rail (the window system hands the entry to the widget under it).
    QTest::mouseMove(&programa->window, donde[u"kds"_s]);
    ASSERT_TRUE(waitUntil([&] { return rail->isExpanded() && rail->width() == 252; }));
    QApplication::processEvents();
    for (const QString& id : ids) {
        ui::RailTile* tile = rail->tile(id);
        ASSERT_NE(tile, nullptr) << id.toStdString();
        const QRect ocupa(tile->mapTo(&programa->window, QPoint(0, 0)), tile->size());
        EXPECT_EQ(ocupa.center().y(), donde[id].y()) << id.toStdString();
        EXPECT_TRUE(ocupa.contains(donde[id])) << id.toStdString();
        EXPECT_EQ(tile->toolTip(), QString()) << id.toStdString();
    }
    saveScreenshot(programa->window, u"riel_expandido_en_su_sitio"_s);

    // The click where the kitchen icon was seen opens the kitchen, and the one on the cash-cut icon the cut.
    QTest::mouseClick(ventana, Qt::LeftButton, {}, donde[u"kds"_s]);
    EXPECT_TRUE(waitUntil([&] { return shell->shellView() == u"kds"_s; })) << shell->shellView().toStdString();
    QTest::mouseMove(&programa->window, donde[u"cash"_s]);
    QTest::mouseClick(ventana, Qt::LeftButton, {}, donde[u"cash"_s]);
    EXPECT_TRUE(waitUntil([&] { return programa->window.findChild<QWidget*>(u"CorteCajaScreen"_s) != nullptr; }));
}

} // namespace
} // namespace korvel::test
