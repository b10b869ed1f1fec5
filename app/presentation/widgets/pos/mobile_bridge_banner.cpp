/*
 * Builds a hidden widget fixed at zero size, so its slot adds nothing to a layout.
 */
#include "app/presentation/widgets/pos/mobile_bridge_banner.h"

namespace korvel::ui {

MobileBridgeBanner::MobileBridgeBanner(QWidget* parent) : QWidget(parent) {
    setFixedSize(0, 0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setVisible(false);
}

} // namespace korvel::ui
