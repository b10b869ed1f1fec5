#pragma once

#include "app/core/theme/app_theme.h"

#include <QLabel>

namespace korvel::ui {

// The counter's text: empty below 1, the number up to 99, "99+" from 100.
QString badgeText(int count);

// A red counter pill: at least 16 by 16, white bold 10 pt text, a 2 px white border. Hidden below 1.
class NotificationBadge : public QLabel {
    Q_OBJECT
public:
    explicit NotificationBadge(int count, const QColor& color = core::brand::danger, QWidget* parent = nullptr);

    int count() const { return _count; }
    void setCount(int count);

private:
    int _count = 0;
};

} // namespace korvel::ui
