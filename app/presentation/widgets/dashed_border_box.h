#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace korvel::ui {

// A rounded box with a fill and a dashed border (1.6 wide, dashes of 6 and gaps of 4) around a child: the
// dashed "add" cards of the catalogue. The stroked border is kept in a picture made again only when the size,
// the border colour or the radius changes; a new fill repaints without stroking the border again.
class DashedBorderBox : public QWidget {
    Q_OBJECT
public:
    DashedBorderBox(QWidget* child, const QColor& fill, int padding, const QColor& border, qreal radius,
                    QWidget* parent = nullptr);

    void setFill(const QColor& fill);
    void setBorder(const QColor& border);
    void setRadius(qreal radius);
    QWidget* child() const { return _child; }
    // How many times the border was stroked (the tests watch the cache).
    int vecesTrazado() const { return _trazos; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& borde();

    QWidget* _child;
    QColor _fill;
    QColor _border;
    qreal _radius;
    QPixmap _cache;
    QSize _cacheSize;
    QColor _cacheColor;
    qreal _cacheRadius = -1;
    int _trazos = 0;
};

} // namespace korvel::ui
