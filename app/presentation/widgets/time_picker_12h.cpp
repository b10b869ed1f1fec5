/*
 * Edits a time through two spin boxes, an a. m./p. m. list and a dial, with the boxes and the list
 * holding the value. Dial taps are written into the boxes and box changes are pushed to the dial,
 * while the half of the day lives in the list alone. Setting a time splits a 24-hour value over
 * these controls, and reading it joins them again.
 */
#include "app/presentation/widgets/time_picker_12h.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/widgets/clock_face_12h.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// Indexes into the marker list; they must match the order in which the constructor adds its two
// items.
constexpr int kAm = 0;
constexpr int kPm = 1;

} // namespace

TimePicker12h::TimePicker12h(core::TimeOfDay initial, QWidget* parent)
    : QDialog(parent), _hour(new QSpinBox(this)), _minute(new QSpinBox(this)), _marker(new QComboBox(this)),
      _dial(new ClockFace12h(this)) {
    setWindowTitle(tr("Selecciona la hora"));
    _hour->setObjectName(QStringLiteral("hora"));
    _hour->setRange(1, 12);
    _hour->setWrapping(true);
    _minute->setObjectName(QStringLiteral("minuto"));
    _minute->setRange(0, 59);
    _minute->setWrapping(true);
    _minute->setDisplayIntegerBase(10);
    _minute->setSpecialValueText(QStringLiteral("00"));
    _marker->setObjectName(QStringLiteral("meridiano"));
    _marker->addItem(QStringLiteral("a. m."));
    _marker->addItem(QStringLiteral("p. m."));

    auto* row = new QHBoxLayout;
    row->addWidget(_hour);
    row->addWidget(new QLabel(QStringLiteral(":"), this));
    row->addWidget(_minute);
    row->addWidget(_marker);

    auto* buttons = new QDialogButtonBox(this);
    theme::aplicarEstilo(buttons->addButton(tr("Cancelar"), QDialogButtonBox::RejectRole),
                         theme::Estilo::botonSecundario);
    QPushButton* aceptar = buttons->addButton(tr("Aceptar"), QDialogButtonBox::AcceptRole);
    aceptar->setDefault(true);
    theme::aplicarEstilo(aceptar, theme::Estilo::botonPrimario);
    setStyleSheet(theme::hoja("QDialog { background: @superficie; }"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The dial and the boxes show the same values; the hour box or a finished hour on the dial picks the step.
    connect(_dial, &ClockFace12h::hourChosen, _hour, &QSpinBox::setValue);
    connect(_dial, &ClockFace12h::minuteChosen, _minute, &QSpinBox::setValue);
    connect(_dial, &ClockFace12h::hourStepFinished, this, [this] { _dial->setStep(ClockFace12h::Step::minute); });
    // The echo between box and dial ends at the box: setValue with the value it already holds
    // emits no valueChanged.
    connect(_hour, &QSpinBox::valueChanged, _dial, &ClockFace12h::setHour12);
    connect(_minute, &QSpinBox::valueChanged, _dial, &ClockFace12h::setMinute);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(_dial, 0, Qt::AlignHCenter);
    layout->addWidget(buttons);

    setSelectedTime(initial);
}

core::TimeOfDay TimePicker12h::selectedTime() const {
    // 12 becomes 0 before the half day is added: 12 a. m. gives 0, 12 p. m. gives 12 and 7 p. m.
    // gives 19.
    const int hour12 = _hour->value() % 12;
    return {_marker->currentIndex() == kPm ? hour12 + 12 : hour12, _minute->value()};
}

void TimePicker12h::setSelectedTime(core::TimeOfDay time) {
    // A remainder keeps the sign of a negative number in C++, hence the second step: -1 becomes
    // 23, and 24 becomes 0.
    const int hour = ((time.hour % 24) + 24) % 24;
    _hour->setValue(hour % 12 == 0 ? 12 : hour % 12);
    _minute->setValue(std::clamp(time.minute, 0, 59));
    _marker->setCurrentIndex(hour >= 12 ? kPm : kAm);
    // The dial is told directly because setValue is silent when nothing changes: an hour box
    // already at 1 would not pass on hour 1.
    _dial->setHour12(_hour->value());
    _dial->setMinute(_minute->value());
}

void pickTime12Hour(QWidget* parent, core::TimeOfDay initial,
                    std::function<void(std::optional<core::TimeOfDay>)> onDone, const QString& title) {
    auto* dialog = new TimePicker12h(initial, parent);
    if (!title.isEmpty()) {
        dialog->setWindowTitle(title);
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Cancel, Escape and closing the window all give nullopt. The dialog can still be read here,
    // since delete on close waits for the event loop.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, onDone = std::move(onDone)](int result) {
        if (onDone) {
            onDone(result == QDialog::Accepted ? std::optional(dialog->selectedTime()) : std::nullopt);
        }
    });
    dialog->open();
}

} // namespace korvel::ui
