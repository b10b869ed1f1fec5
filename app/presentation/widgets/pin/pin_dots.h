#pragma once

#include <QWidget>

namespace korvel::ui {

// One dot per PIN digit: filled blue for each digit typed (red while locked), empty white with a grey ring.
class PinDots : public QWidget {
    Q_OBJECT
public:
    explicit PinDots(int length = 6, int dotSize = 18, QWidget* parent = nullptr);

    void setFilled(int filled);
    void setLocked(bool locked);
    void setDotSize(int dotSize);
    int filled() const { return _filled; }
    int length() const { return _length; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _length;
    int _dotSize;
    int _filled = 0;
    bool _locked = false;
};

} // namespace korvel::ui
