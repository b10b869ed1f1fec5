#pragma once

#include <QAbstractButton>

#include <functional>

namespace korvel::ui {

class NotificationBadge;

// A white square icon button with corners of 14, a hairline border and an optional counter badge in its
// upper right corner. Callers use sizes 44 and 36.
class IconBtn : public QAbstractButton {
    Q_OBJECT
public:
    IconBtn(const QIcon& icon, std::function<void()> onTap, const QString& tooltip = {},
            NotificationBadge* badge = nullptr, int size = 44, QWidget* parent = nullptr);

    NotificationBadge* badge() const { return _badge; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBadge();

    NotificationBadge* _badge;
};

} // namespace korvel::ui
