#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace korvel::ui {

// The pin over the map's centre, in a 60 × 90 box (plus room above for the raised pin) that takes no pointer
// input; its tip rests at (30, kPuntaY): it rises and its shadow shrinks
// while the map moves, and shows a small spinner while the address is looked up.
class MapCenterPin : public QWidget {
    Q_OBJECT
public:
    explicit MapCenterPin(QWidget* parent = nullptr);

    void setMoving(bool moving);
    void setLoading(bool loading);
    bool isMoving() const { return _moving; }
    bool isLoading() const { return _loading; }
    static constexpr int kPuntaY = 65;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _moving = false;
    bool _loading = false;
    qreal _elevacion = 0; // 0 at rest, 1 raised
    QVariantAnimation* _animacion;
    QVariantAnimation* _giro;
};

} // namespace korvel::ui
