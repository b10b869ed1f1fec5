/*
 * Turns pointer positions on a round dial into an hour or a minute, and paints the dial. Mouse
 * events go through `choose`, which converts the position for the current step, stores the value
 * and emits the signal. The conversions are static and work from the fixed size of the widget.
 * Painting reads just the step and the two stored values, so each setter asks for a repaint when
 * its value changes.
 */
#include "app/presentation/widgets/clock_face_12h.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace korvel::ui {

namespace {

constexpr double kCentre = ClockFace12h::kSize / 2.0;
// From the dial's edge to the circle that carries both the labels and the tip of the hand.
constexpr double kRingInset = 26;
// Compared with the Manhattan length: 2 px across plus 2 px down already starts a drag.
constexpr double kDragThreshold = 4;

// Nearest integer, halves away from zero.
int nearest(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

ClockFace12h::ClockFace12h(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("esferaReloj"));
    // The size must stay fixed, because `fractionAt` measures from `kCentre` whatever the widget's
    // real size.
    setFixedSize(kSize, kSize);
}

// The setters emit nothing, so an owner can push values in without hearing them back.
void ClockFace12h::setStep(Step step) {
    if (step != _step) {
        _step = step;
        update();
    }
}

void ClockFace12h::setHour12(int hour12) {
    if (hour12 != _hour12) {
        _hour12 = hour12;
        update();
    }
}

void ClockFace12h::setMinute(int minute) {
    if (minute != _minute) {
        _minute = minute;
        update();
    }
}

double ClockFace12h::fractionAt(QPointF position) {
    // atan2 gives 0 at three o'clock and grows clockwise as y points down; the quarter turn moves
    // 0 to twelve. Straight left gives pi, then 3pi/2, so 0.75. The exact centre gives 0.25, which
    // reads as 3 hours or 15 minutes.
    double angle = std::atan2(position.y() - kCentre, position.x() - kCentre) + std::numbers::pi / 2;
    if (angle < 0) {
        angle += 2 * std::numbers::pi;
    }
    return angle / (2 * std::numbers::pi);
}

int ClockFace12h::hourAt(QPointF position) {
    // Just before twelve, 0.97 of a turn gives 11.64, rounded to 12; the remainder makes it 0,
    // which is shown as 12.
    const int hour = nearest(12 * fractionAt(position)) % 12;
    return hour == 0 ? 12 : hour;
}

int ClockFace12h::minuteAt(QPointF position, bool tap) {
    const int minute = nearest(60 * fractionAt(position)) % 60;
    if (!tap) {
        return minute;
    }
    // A tap on 59 snaps to 60 and wraps to 0; a tap on 58 is two away from 60 and stays 58.
    const int snapped = 5 * nearest(minute / 5.0);
    return std::abs(minute - snapped) <= 1 ? snapped % 60 : minute;
}

void ClockFace12h::choose(QPointF position, bool tap) {
    if (_step == Step::hour) {
        const int hour = hourAt(position);
        // A tap is reported even when it picks the current hour, while a drag reports only
        // changes. The value is stored before the signal, so listeners already read the new one.
        if (tap || hour != _hour12) {
            setHour12(hour);
            emit hourChosen(hour);
        }
        return;
    }
    const int minute = minuteAt(position, tap);
    if (tap || minute != _minute) {
        setMinute(minute);
        emit minuteChosen(minute);
    }
}

void ClockFace12h::mousePressEvent(QMouseEvent* event) {
    _pressedAt = event->position();
    _dragging = false;
}

void ClockFace12h::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    // The threshold counts only until the drag starts; after that, moving back near the press
    // point still chooses.
    if (!_dragging && (event->position() - _pressedAt).manhattanLength() < kDragThreshold) {
        return;
    }
    _dragging = true;
    choose(event->position(), false);
}

void ClockFace12h::mouseReleaseEvent(QMouseEvent* event) {
    // After a drag the last move has already chosen, without snapping, so the release must not
    // choose again as a tap.
    if (!_dragging) {
        choose(event->position(), true);
    }
    _dragging = false;
    // The step is read after `choose`, so a listener that leaves the hour step during `hourChosen`
    // prevents this signal.
    if (_step == Step::hour) {
        emit hourStepFinished();
    }
}

void ClockFace12h::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double radius = width() / 2.0;
    const double ring = radius - kRingInset;

    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::color(theme::Rol::superficieApagada));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(core::brand::hairline, 1.2));
    painter.setBrush(Qt::NoBrush);
    // Drawn in by half the pen width, so the outline is not cut at the widget's edge.
    painter.drawEllipse(centre, radius - 0.6, radius - 0.6);

    // Six degrees per minute or thirty per hour, less a quarter turn because angle 0 points right.
    // Minute 20 gives 120 - 90 = 30 degrees below the horizontal. Hour 12 counts as 0.
    const double handAngle = _step == Step::minute ? _minute * std::numbers::pi / 30 - std::numbers::pi / 2
                                                   : (_hour12 % 12) * std::numbers::pi / 6 - std::numbers::pi / 2;
    const QPointF tip = centre + QPointF(std::cos(handAngle), std::sin(handAngle)) * ring;
    painter.setPen(QPen(core::brand::primary, 2.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, tip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(core::brand::primary);
    // The knob is painted before the labels, so the chosen number stays readable on top of it.
    painter.drawEllipse(tip, 18, 18);
    painter.drawEllipse(centre, 4.5, 4.5);

    QFont font = painter.font();
    font.setPixelSize(14);
    for (int k = 0; k < 12; ++k) {
        const int value = _step == Step::minute ? k * 5 : (k == 0 ? 12 : k);
        // A minute between labels, such as 17, highlights none of them.
        const bool selected = _step == Step::minute ? value == _minute : value == _hour12;
        const QString label =
            _step == Step::minute ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) : QString::number(value);
        font.setWeight(selected ? QFont::ExtraBold : QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(selected ? theme::color(theme::Rol::textoInverso) : core::brand::text);
        const double angle = k * std::numbers::pi / 6 - std::numbers::pi / 2;
        const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * ring;
        painter.drawText(QRectF(at.x() - 20, at.y() - 12, 40, 24), Qt::AlignCenter, label);
    }
}

} // namespace korvel::ui
