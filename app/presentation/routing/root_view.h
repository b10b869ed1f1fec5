#pragma once

#include "app/presentation/routing/access_decision.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/widgets/drawer/korvel_drawer.h"

#include <QWidget>

#include <functional>
#include <map>

class QLabel;

namespace korvel::ui {

// The access guard at the root of the window: on every refresh it asks the snapshot source for the
// session state, decides the screen, and replaces the shown screen only when the decision changes, so a
// screen keeps its state across refreshes. Screens that are not built yet are labelled placeholders.
// State holders call refresh() when they notify (see docs/app-shell.md).
class RootView : public QWidget {
    Q_OBJECT
public:
    using SnapshotSource = std::function<AccessSnapshot()>;
    using DrawerSource = std::function<DrawerState()>;

    // `later` waits for the first refresh() to build a screen, so a caller that registers its factories first
    // does not build (and polish) a placeholder only to throw it away.
    enum class FirstScreen {
        now,
        later
    };
    RootView(SnapshotSource snapshot, DrawerSource drawer, QWidget* parent = nullptr,
             FirstScreen first = FirstScreen::now);
    // What the home screen shows at the top right of its header (the pending-prints chip).
    void setHomeHeaderExtra(HomeScreen::HeaderExtra extra) { _homeHeaderExtra = std::move(extra); }
    // The state holders and session actions the counter shell reads.
    void setShellServicios(std::shared_ptr<const ShellServicios> servicios) { _servicios = std::move(servicios); }
    // The cash check every new home screen gets (applied to the one shown too).
    void setHomeCaja(HomeScreen::CajaHome caja);

    // Builds the real screen in place of a labelled placeholder; a screen shown now is rebuilt with it.
    // Builds the screen inside `parent` (the guard) where it can: moving a built screen in polishes all of it again.
    using ScreenFactory = std::function<QWidget*(const AccessDecision& decision, QWidget* parent)>;
    void setScreenFactory(AccessScreen screen, ScreenFactory factory);

    const AccessDecision& decision() const { return _decision; }
    QWidget* currentScreen() const { return _screen; }

    // A red message bar over the screen for 4 s.
    void showMessage(const QString& text);

public slots:
    void refresh();

signals:
    // The operator must be logged out with this reason (queued after the current event).
    void logoutRequested(const QString& reason);
    // The retry of a profile that could not be loaded.
    void retryProfileRequested();
    void navigationRequested(const QString& id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makeScreen(const AccessDecision& decision);

    SnapshotSource _snapshot;
    DrawerSource _drawer;
    HomeScreen::HeaderExtra _homeHeaderExtra;
    std::map<AccessScreen, ScreenFactory> _factories;
    std::shared_ptr<const ShellServicios> _servicios;
    HomeScreen::CajaHome _homeCaja;
    AccessDecision _decision;
    bool _hasDecision = false;
    QWidget* _screen = nullptr;
    QLabel* _message = nullptr;
};

} // namespace korvel::ui
