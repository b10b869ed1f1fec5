#pragma once

#include <QLayout>
#include <QList>

namespace korvel::ui {

// Lays its items left to right and wraps them onto further lines, as chips are shown; each line starts at the
// left, or is centred when asked.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int espacioH = 8, int espacioV = 8);
    ~FlowLayout() override;

    void setCentrado(bool centrado) { _centrado = centrado; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(_items.size()); }
    QLayoutItem* itemAt(int index) const override { return _items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return _colocar(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect& rect) override;

private:
    int _colocar(const QRect& rect, bool aplicar) const;

    QList<QLayoutItem*> _items;
    int _espacioH;
    int _espacioV;
    bool _centrado = false;
};

} // namespace korvel::ui
