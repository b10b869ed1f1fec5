#pragma once

#include "app/core/utils/time_utils.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QSpinBox;

namespace korvel::ui {
class ClockFace12h;
}

namespace korvel::ui {

// A time picker that always shows the 12-hour clock (hour 1-12, minutes, "a. m."/"p. m."), whatever the
// device prefers: boxes for typing and a dial where the hour is tapped first, then the minutes. Callers store
// TimeUtils::to24HourString of the result.
class TimePicker12h : public QDialog {
    Q_OBJECT
public:
    explicit TimePicker12h(core::TimeOfDay initial, QWidget* parent = nullptr);

    core::TimeOfDay selectedTime() const;
    void setSelectedTime(core::TimeOfDay time);

private:
    QSpinBox* _hour;
    QSpinBox* _minute;
    QComboBox* _marker;
    ClockFace12h* _dial;
};

// Opens the picker over `parent` without blocking; `onDone` receives the chosen time, or nullopt when
// the dialog is dismissed. The dialog deletes itself. A `title` replaces the default window title.
void pickTime12Hour(QWidget* parent, core::TimeOfDay initial,
                    std::function<void(std::optional<core::TimeOfDay>)> onDone, const QString& title = {});

} // namespace korvel::ui
