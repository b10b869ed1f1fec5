/*
 * Keeps exactly one full-size screen in the window and swaps it when the updater notifies or the
 * introduction ends. Both paths run through refresh(), which asks decideGate for the gate and
 * rebuilds only when that gate differs from the one shown. While the access guard stays in front,
 * the refresh is passed on to it instead.
 */
#include "app/presentation/routing/app_gates.h"

#include "app/presentation/providers/auto_updater_provider.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/actualizaciones/windows_update_blocking_screen.h"
#include "app/presentation/screens/onboarding/onboarding_screen.h"

#include <QResizeEvent>

namespace korvel::ui {

// The update wins over the introduction: with both flags true the result is update, and the
// introduction comes up once the block ends, because its flag is still set.
GateScreen decideGate(bool updateBlocksUi, bool showOnboarding) {
    if (updateBlocksUi) {
        return GateScreen::update;
    }
    return showOnboarding ? GateScreen::onboarding : GateScreen::accessGuard;
}

AppGates::AppGates(std::shared_ptr<platform::Preferences> preferences, AutoUpdaterProvider* updater,
                   std::function<RootView*(QWidget* parent)> makeGuard, QWidget* parent)
    : QWidget(parent), _preferences(std::move(preferences)), _updater(updater), _makeGuard(std::move(makeGuard)),
      // Read once, when the gate starts; absent means a first run.
      _showOnboarding(_preferences->getBool(QString::fromLatin1(kShowOnboardingKey)).value_or(true)) {
    // The updater may be null: nothing is connected then, and refresh() treats the interface as
    // never blocked.
    setObjectName(QStringLiteral("AppUpdateGate"));
    if (_updater != nullptr) {
        connect(_updater, &AutoUpdaterProvider::changed, this, &AppGates::refresh);
    }
    refresh();
}

RootView* AppGates::accessGuard() const {
    return _shown == GateScreen::accessGuard ? qobject_cast<RootView*>(_screen) : nullptr;
}

void AppGates::refresh() {
    const GateScreen next = decideGate(_updater != nullptr && _updater->shouldBlockUi(), _showOnboarding);
    if (_hasScreen && next == _shown) {
        if (auto* guard = accessGuard()) {
            guard->refresh();
        }
        return;
    }
    if (_hasScreen && _shown == GateScreen::onboarding) {
        // The slides end from one of their own buttons: they go once that click is over.
        _screen->hide();
        _screen->deleteLater();
    } else {
        delete _screen;
    }
    _shown = next;
    // Before the first build _shown already reads accessGuard, so this flag is what makes the
    // first refresh() build a screen even when the gate equals that initial value.
    _hasScreen = true;
    switch (next) {
    case GateScreen::update:
        _screen = new WindowsUpdateBlockingScreen(*_updater, this);
        break;
    case GateScreen::onboarding:
        _screen = new OnboardingScreen([this] { completeOnboarding(); }, this);
        break;
    case GateScreen::accessGuard:
        _screen = _makeGuard(this);
        break;
    }
    _screen->setGeometry(rect());
    _screen->show();
}

void AppGates::completeOnboarding() {
    // Written to the preferences for the next run and to the member for this one, since the stored
    // value is read just once.
    _preferences->setBool(QString::fromLatin1(kShowOnboardingKey), false);
    _showOnboarding = false;
    refresh();
}

void AppGates::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_screen != nullptr) {
        _screen->setGeometry(rect());
    }
}

} // namespace korvel::ui
