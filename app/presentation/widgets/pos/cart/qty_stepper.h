#pragma once

#include "app/core/theme/material_icon.h"

#include <QAbstractButton>
#include <QWidget>

class QLabel;

namespace korvel::ui {

// A 28 × 28 rounded stepper button; the highlighted look (plus) is blue while enabled, else grey. A
// disabled button ignores taps.
class StepperBtn : public QAbstractButton {
    Q_OBJECT
public:
    StepperBtn(const core::MaterialIcon& icon, bool highlighted, QWidget* parent = nullptr);
    void setGlyph(const core::MaterialIcon& icon);
    QString glyphName() const { return QString::fromUtf8(_icon.name().data(), static_cast<int>(_icon.name().size())); }
    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    core::MaterialIcon _icon;
    bool _highlighted;
};

// Minus (a trash at quantity 1), the quantity, plus (enabled only while the line can grow).
class QtyStepper : public QWidget {
    Q_OBJECT
public:
    QtyStepper(int quantity, bool canIncrement, QWidget* parent = nullptr);
    // Shows another quantity in place (the row stays; no relayout around it).
    void setQuantity(int quantity, bool canIncrement);
    StepperBtn* minus() const { return _minus; }
    StepperBtn* plus() const { return _plus; }
    QString quantityText() const;

signals:
    void decrement();
    void increment();

private:
    StepperBtn* _minus;
    StepperBtn* _plus;
    QLabel* _quantity;
};

} // namespace korvel::ui
