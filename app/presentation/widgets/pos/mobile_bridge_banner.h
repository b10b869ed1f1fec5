#pragma once

#include <QWidget>

namespace korvel::ui {

// The slot for the phone-bridge notice on the selling and orders screens. A desktop terminal is never
// bridged, so it takes no space and shows nothing.
class MobileBridgeBanner : public QWidget {
public:
    explicit MobileBridgeBanner(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

} // namespace korvel::ui
