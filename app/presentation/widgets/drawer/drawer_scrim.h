#pragma once

#include "app/core/theme/theme_sheet.h"

#include <QMouseEvent>
#include <QWidget>

#include <functional>

namespace korvel::ui {

// The dimmed area beside an open drawer; a tap on it closes the drawer.
class DrawerScrim : public QWidget {
public:
    DrawerScrim(QWidget* parent, std::function<void()> onTap) : QWidget(parent), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("drawerScrim"));
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(theme::hoja("#drawerScrim { background: @tinta(110); }"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        _onTap();
    }

private:
    std::function<void()> _onTap;
};

} // namespace korvel::ui
