// The phone-bridge slot takes no room between the header and the board.

#include "app/presentation/widgets/pos/mobile_bridge_banner.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

// Stacks a label, the banner and a second label in a window without spacing or margins, so height
// taken by the banner would push the labels apart.
TEST(MobileBridgeBanner, OccupiesNoSpace) {
    QWidget pantalla;
    auto* layout = new QVBoxLayout(&pantalla);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* encabezado = new QLabel(QStringLiteral("Pedidos"));
    auto* banner = new MobileBridgeBanner;
    auto* tablero = new QLabel(QStringLiteral("Tablero"));
    layout->addWidget(encabezado);
    layout->addWidget(banner);
    layout->addWidget(tablero);
    pantalla.resize(400, 300);
    pantalla.show();
    layout->activate();
    EXPECT_EQ(banner->size(), QSize(0, 0));
    // QRect::bottom() is top + height - 1, so widgets that touch differ by exactly one.
    EXPECT_EQ(tablero->geometry().top(), encabezado->geometry().bottom() + 1);
}

} // namespace
} // namespace korvel::ui
