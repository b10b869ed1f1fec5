#pragma once

#include <QAbstractButton>
#include <QColor>

namespace korvel::ui {

// An on/off switch (track and thumb), checkable; Space and a click toggle it. `toggled` carries the new value.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    void setAccent(const QColor& accent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _accent;
};

} // namespace korvel::ui
