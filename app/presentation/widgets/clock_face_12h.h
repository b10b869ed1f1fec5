#pragma once

#include <QPointF>
#include <QWidget>

namespace korvel::ui {

// The dial of the 12-hour time picker: twelve labels (12, 1..11 for hours; 00, 05..55 for minutes), a hand
// from the centre to the chosen value with a knob under it. Taps and drags choose values; a tap or the
// end of a drag on the hour step asks to move on to the minutes.
class ClockFace12h : public QWidget {
    Q_OBJECT
public:
    enum class Step {
        hour,
        minute
    };
    static constexpr int kSize = 248;

    explicit ClockFace12h(QWidget* parent = nullptr);

    Step step() const { return _step; }
    int hour12() const { return _hour12; }
    int minute() const { return _minute; }
    void setStep(Step step);
    void setHour12(int hour12);
    void setMinute(int minute);

    // Where a point of the dial falls, as a fraction of the turn clockwise from twelve o'clock.
    static double fractionAt(QPointF position);
    // The hour (1..12) under a point.
    static int hourAt(QPointF position);
    // The minute under a point; a tap within one minute of a multiple of five snaps to it.
    static int minuteAt(QPointF position, bool tap);

signals:
    void hourChosen(int hour12);
    void minuteChosen(int minute);
    // A tap, or the end of a drag, on the hour step.
    void hourStepFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void choose(QPointF position, bool tap);

    Step _step = Step::hour;
    int _hour12 = 12;
    int _minute = 0;
    QPointF _pressedAt;
    bool _dragging = false;
};

} // namespace korvel::ui
