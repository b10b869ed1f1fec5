#pragma once

#include <QScrollArea>

namespace korvel::ui {

// A scroll area that asks for its content's full height, so a sheet grows to the content and scrolls only when
// the window is shorter.
class ScrollAlContenido : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override {
        const QWidget* w = widget();
        return w != nullptr ? w->sizeHint() + QSize(2, 2) : QScrollArea::sizeHint();
    }
};

} // namespace korvel::ui
