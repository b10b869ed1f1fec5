#pragma once

#include "app/platform/preferences/preferences.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace korvel::ui {

class AutoUpdaterProvider;
class RootView;

enum class GateScreen {
    update,
    onboarding,
    accessGuard
};

// The first two gates: the update screen replaces everything while an update blocks the application, then
// the introduction until the user finishes it once, then the access guard.
GateScreen decideGate(bool updateBlocksUi, bool showOnboarding);

// The root of the window: the update gate, the first-run gate and, behind them, the access guard (made
// by `makeGuard` inside the gate when it is first needed, destroyed when another gate takes over). Each screen
// is built inside the gate: moving a built screen to another parent polishes all of it again under the
// application's style sheet.
class AppGates : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kShowOnboardingKey = "show_onboarding";

    AppGates(std::shared_ptr<platform::Preferences> preferences, AutoUpdaterProvider* updater,
             std::function<RootView*(QWidget* parent)> makeGuard, QWidget* parent = nullptr);

    GateScreen shown() const { return _shown; }
    // The access guard while it is shown, else nothing.
    RootView* accessGuard() const;
    QWidget* currentScreen() const { return _screen; }

public slots:
    void refresh();
    // The introduction was finished or skipped: never shown again on this device.
    void completeOnboarding();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<platform::Preferences> _preferences;
    AutoUpdaterProvider* _updater;
    std::function<RootView*(QWidget* parent)> _makeGuard;
    bool _showOnboarding;
    bool _hasScreen = false;
    GateScreen _shown = GateScreen::accessGuard;
    QWidget* _screen = nullptr;
};

} // namespace korvel::ui
