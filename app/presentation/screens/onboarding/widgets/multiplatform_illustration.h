#pragma once

#include <QWidget>

namespace korvel::ui {

// The third slide's drawing: a monitor between a tablet and a phone under an arc with a check mark.
class MultiplatformIllustration : public QWidget {
    Q_OBJECT
public:
    explicit MultiplatformIllustration(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {188, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace korvel::ui
