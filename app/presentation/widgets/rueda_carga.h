#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

namespace korvel::ui {

// A small spinning arc for a button that is busy; turns only while shown.
class RuedaCarga : public QWidget {
    Q_OBJECT
public:
    explicit RuedaCarga(const QColor& color, int lado = 20, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor _color;
    QTimer* _timer;
    int _angulo = 0;
};

} // namespace korvel::ui
