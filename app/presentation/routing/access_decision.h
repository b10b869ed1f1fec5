#pragma once

#include "app/domain/enums/user_role.h"

#include <QString>

#include <optional>

namespace korvel::ui {

// Everything the access guard looks at, copied from the state holders at one moment.
struct AccessSnapshot {
    enum class ProfileStatus {
        initial,
        loading,
        loaded,
        notFound,
        error
    };
    enum class NegocioStatus {
        initial,
        loading,
        loaded,
        error,
        saving,
        saved
    };
    enum class CajaStatus {
        initial,
        checking,
        ready
    };

    bool hasSignedInUser = false;

    ProfileStatus profileStatus = ProfileStatus::initial;
    QString profileError;
    bool hasProfile = false;
    domain::UserRole profileRole = domain::UserRole::cliente;
    QString profileIdNegocio;
    bool negocioBloqueado = false;

    NegocioStatus negocioStatus = NegocioStatus::initial;
    bool hasNegocio = false;
    bool onboardingCompletado = false;

    bool hasOperator = false;
    QString operatorId;
    domain::UserRole operatorRole = domain::UserRole::cliente; // the role chosen for this shift
    bool operatorBusy = false;
    bool pinSetupNeeded = false;
    bool roleChoicePending = false;
    bool modoErp = false;
    bool sessionConfirmed = false; // a PIN, station or role choice in this run
    bool operatorInShift = false;  // the employee's hours, at the current local time

    CajaStatus cajaStatus = CajaStatus::initial;
    int regularClosings = 0; // ever-growing counters of closed cash cuts
    int testClosings = 0;
    bool negocioTieneCajaAbierta = false;
    bool tieneCajaActivaSuperAdmin = false;

    bool kitchenDevice = false;
};

// What the guard saw of the closing counters at its previous decision; unset when the guard is new, so
// closings from before it existed never log anybody out.
struct AccessMemory {
    std::optional<int> regularClosings;
    std::optional<int> testClosings;
};

enum class AccessScreen {
    loginPhone,
    loading,
    solicitudRegistro,
    solicitudPendiente,
    accessDenied,
    configurarPin,
    pinLogin,
    administradorEmpleados,
    menuOnboarding,
    selectorRolTurno,
    autoservicio,
    erpDashboard,
    home,
};

struct AccessDecision {
    AccessScreen screen = AccessScreen::loading;
    QString deniedTitle; // for accessDenied
    QString deniedText;
    bool offerRetry = false;             // accessDenied for a profile that could not be loaded
    QString homeKey;                     // "<operator id>_<role wire>": a new key means a fresh home screen
    std::optional<QString> logoutReason; // log the operator out after this frame
    AccessMemory memory;                 // to keep for the next decision

    // Two decisions show the same screen (the guard keeps the screen and its state).
    bool sameScreenAs(const AccessDecision& other) const {
        return screen == other.screen && deniedTitle == other.deniedTitle && deniedText == other.deniedText &&
               homeKey == other.homeKey;
    }
};

// The access guard's choice: pure, so every row is tested without widgets.
AccessDecision decideAccess(const AccessSnapshot& snapshot, const AccessMemory& memory);

// The type name of the screen ("PinLoginScreen", "HomeScreen", ...), used as the widget's object name.
QString screenName(AccessScreen screen);

} // namespace korvel::ui
