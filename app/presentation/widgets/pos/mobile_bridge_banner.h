#pragma once

#include <QWidget>

namespace korvel::ui {

// The slot for the phone-bridge notice on the selling and orders screens. A desktop terminal is never
// bridged, so it takes no space, shows nothing and stays hidden: a box layout gives a hidden widget
// neither room nor spacing, so the slot opens no gap in a spaced column.
class MobileBridgeBanner : public QWidget {
    Q_OBJECT
public:
    explicit MobileBridgeBanner(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

} // namespace korvel::ui
