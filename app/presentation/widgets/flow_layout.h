#pragma once

#include <QLayout>
#include <QList>

namespace korvel::ui {

// Lays its items left to right and wraps onto further lines, `espacio` apart both ways.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int espacio = 8);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return colocar(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect& rect) override;

private:
    int colocar(const QRect& rect, bool aplicar) const;

    QList<QLayoutItem*> _items;
    int _espacio;
};

} // namespace korvel::ui
