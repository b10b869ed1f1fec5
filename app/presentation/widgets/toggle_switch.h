#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QRectF>

class QPainter;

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

// The switch's look in a 52×44 box at `caja`'s left, for views that paint switches in their rows.
void pintarInterruptor(QPainter& painter, const QRectF& caja, bool activo, bool habilitado, const QColor& acento,
                       bool foco = false);

} // namespace korvel::ui
