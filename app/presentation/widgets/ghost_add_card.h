#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace korvel::ui {

class DashedBorderBox;

// The dashed "add" card of the catalogue lists: a grey circle with a plus, the label and an optional trailing
// control, inside a dashed box of radius 14. A click, Enter or Space runs the action.
class GhostAddCard : public QWidget {
    Q_OBJECT
public:
    GhostAddCard(const QString& label, std::function<void()> onTap, const QColor& fondo, QWidget* trailing = nullptr,
                 QWidget* parent = nullptr);

    void setLabel(const QString& label);
    QString label() const;

signals:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> _onTap;
    QLabel* _label;
    DashedBorderBox* _caja;
};

} // namespace korvel::ui
