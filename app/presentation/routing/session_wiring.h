#pragma once

#include "app/presentation/routing/access_decision.h"
#include "app/presentation/widgets/drawer/korvel_drawer.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::ui {

class NegocioProvider;
class ProfileProvider;

// Feeds the session into the state holders and reads them back for the gates: a signed-in user loads the
// profile (a sign-out clears it), a loaded profile with a business loads that business (a profile that is
// gone clears it), and every change asks the access guard to decide again.
class SessionWiring : public QObject {
    Q_OBJECT
public:
    // The id of the user signed in on this device now, or nothing.
    using CurrentUid = std::function<std::optional<QString>()>;

    SessionWiring(CurrentUid currentUid, std::shared_ptr<ProfileProvider> profile,
                  std::shared_ptr<NegocioProvider> negocio, QObject* parent = nullptr);

    AccessSnapshot snapshot() const;
    DrawerState drawerState() const;

    // The sign-in state changed: load or clear the profile.
    void onSignInChanged();

signals:
    void changed();

private:
    void onProfileChanged();

    CurrentUid _currentUid;
    std::shared_ptr<ProfileProvider> _profile;
    std::shared_ptr<NegocioProvider> _negocio;
};

} // namespace korvel::ui
