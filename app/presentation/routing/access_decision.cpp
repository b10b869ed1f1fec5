/*
 * Turns one snapshot of the session, the operator and the cash register into the screen to show.
 * decideAccess asks the session rows first; if they give no answer it compares the closing
 * counters with the remembered ones, and only then lets the operator branch choose. No state is
 * kept here: the memory comes in as a parameter and goes back inside the decision, so the caller
 * must pass it to the next call for a closing to count once.
 */
#include "app/presentation/routing/access_decision.h"

namespace korvel::ui {

using domain::UserRole;
using Profile = AccessSnapshot::ProfileStatus;
using Negocio = AccessSnapshot::NegocioStatus;

namespace {

const QString kCorteReason = QStringLiteral("Se realizó el corte de caja. Ingresa tu PIN nuevamente.");
const QString kTurnoReason =
    QStringLiteral("No tienes acceso en este momento (caja cerrada o fuera de horario de turno).");
const QString kSinCajaReason =
    QStringLiteral("No hay ninguna caja abierta en el negocio. Espera a que se realice la apertura de caja.");

// Roles not listed fall to false, so a new role is denied by sessionRows until it is added here.
bool isStaffRole(UserRole role) {
    switch (role) {
    case UserRole::admin:
    case UserRole::cajero:
    case UserRole::mesero:
    case UserRole::lavador:
    case UserRole::cocinero:
    case UserRole::superAdmin:
    case UserRole::autoservicio:
    case UserRole::terminalBase:
        return true;
    default:
        return false;
    }
}

bool isAdminLike(UserRole role) {
    return role == UserRole::admin || role == UserRole::superAdmin;
}

AccessDecision screen(AccessScreen which) {
    AccessDecision decision;
    decision.screen = which;
    return decision;
}

AccessDecision denied(const QString& title, const QString& text, bool retry = false) {
    AccessDecision decision = screen(AccessScreen::accessDenied);
    decision.deniedTitle = title;
    decision.deniedText = text;
    decision.offerRetry = retry;
    return decision;
}

// Shared by the fleet roles and the ordinary operator branch, so both ask for a PIN under the same
// rule.
AccessDecision noOperatorScreen(const AccessSnapshot& s) {
    return screen(s.pinSetupNeeded ? AccessScreen::configurarPin : AccessScreen::pinLogin);
}

// The profile, business and role rows, before the operator branch; nothing when the operator branch decides.
std::optional<AccessDecision> sessionRows(const AccessSnapshot& s) {
    if (!s.hasSignedInUser) {
        return screen(AccessScreen::loginPhone);
    }
    // Until the profile is loaded its role and business mean nothing yet, so the other states all
    // return here. Only the error case offers a retry.
    switch (s.profileStatus) {
    case Profile::initial:
    case Profile::loading:
        return screen(AccessScreen::loading);
    case Profile::notFound:
        return screen(AccessScreen::solicitudRegistro);
    case Profile::error:
        return denied(QStringLiteral("Problema de conexión"),
                      QStringLiteral("No pudimos cargar tu perfil en este momento (%1). Verifica tu conexión e "
                                     "intenta nuevamente.")
                          .arg(s.profileError),
                      true);
    case Profile::loaded:
        break;
    }
    const UserRole role = s.profileRole;
    // Fleet roles are settled before the business id is looked at, so a fleet account without a
    // business is not sent to the registration request.
    if (s.hasProfile && role == UserRole::fleetManagerPending) {
        return screen(AccessScreen::solicitudPendiente);
    }
    if (s.hasProfile && (role == UserRole::fleetManager || role == UserRole::fleetOperator)) {
        if (!s.hasOperator) {
            return noOperatorScreen(s);
        }
        // Fleet accounts end here with or without an operator; they never reach the closing
        // counters or the register checks.
        return screen(s.operatorBusy ? AccessScreen::loading : AccessScreen::administradorEmpleados);
    }
    // A superAdmin may go on without a business id, and below also with a blocked business; the
    // other roles may not.
    if (!s.hasProfile || (s.profileIdNegocio.isEmpty() && role != UserRole::superAdmin)) {
        return screen(AccessScreen::solicitudRegistro);
    }
    if (s.negocioBloqueado && role != UserRole::superAdmin) {
        return screen(AccessScreen::solicitudPendiente);
    }
    if (!isStaffRole(role)) {
        return denied(QStringLiteral("Acceso Denegado"),
                      QStringLiteral("Tu cuenta está registrada como %1. Solo personal del negocio puede acceder aquí.")
                          .arg(domain::memberName(role)));
    }
    if (s.negocioStatus == Negocio::initial || s.negocioStatus == Negocio::loading) {
        return screen(AccessScreen::loading);
    }
    // Only a loaded business can hold someone back for onboarding. In the error state, or loaded
    // without a row, the decision passes on to the operator branch.
    if (s.negocioStatus == Negocio::loaded && s.hasNegocio && !s.onboardingCompletado) {
        if (isAdminLike(role)) {
            return screen(AccessScreen::menuOnboarding);
        }
        return denied(QStringLiteral("Acceso Denegado"),
                      QStringLiteral("El administrador está configurando el catálogo inicial del negocio. Por favor "
                                     "espera a que se complete para poder usar el POS."));
    }
    return std::nullopt;
}

// Watches the closing counters; true when this decision logs the operator out for a closing.
bool watchClosings(const AccessSnapshot& s, AccessMemory& memory) {
    // Each counter is compared with its last seen value. The first sight only sets the baseline: a
    // first count of 7 logs nobody out, a following 8 does if an operator is present, and a
    // repeated 8 does not.
    bool kicked = false;
    if (!memory.regularClosings) {
        memory.regularClosings = s.regularClosings;
    } else if (s.regularClosings > *memory.regularClosings) {
        memory.regularClosings = s.regularClosings;
        // A superAdmin with a test register of their own still open is not affected by a regular
        // closing.
        const bool superAdminWithTestCut = s.operatorRole == UserRole::superAdmin && s.tieneCajaActivaSuperAdmin;
        kicked = s.hasOperator && !superAdminWithTestCut;
    } else if (s.regularClosings < *memory.regularClosings) {
        // A lower count becomes the new baseline. After 8 drops to 0, the next closing at 1 is
        // seen as a rise; with 8 still remembered it would go unnoticed.
        memory.regularClosings = s.regularClosings;
    }

    // Runs even when the regular counter has already decided, so that a test closing arriving in
    // the same snapshot is absorbed now and does not log the operator out again on the next call.
    if (!memory.testClosings) {
        memory.testClosings = s.testClosings;
    } else if (s.testClosings > *memory.testClosings) {
        memory.testClosings = s.testClosings;
        // A test closing concerns only a superAdmin, and only when neither their test register nor
        // one of the business is open to keep working with.
        if (!kicked && s.hasOperator && s.operatorRole == UserRole::superAdmin && !s.tieneCajaActivaSuperAdmin &&
            !s.negocioTieneCajaAbierta) {
            kicked = true;
        }
    } else if (s.testClosings < *memory.testClosings) {
        memory.testClosings = s.testClosings;
    }
    return kicked;
}

AccessDecision operatorBranch(const AccessSnapshot& s) {
    if (!s.hasOperator) {
        return noOperatorScreen(s);
    }
    // Asked before the busy check and the shift and register rules, because those depend on the
    // role still to be chosen.
    if (s.roleChoicePending) {
        return screen(AccessScreen::selectorRolTurno);
    }
    if (s.operatorBusy) {
        return screen(AccessScreen::loading);
    }
    const UserRole role = s.operatorRole;
    const bool adminLike = isAdminLike(role);
    // Admins and superAdmins work outside shifts. For the rest, the loading screen goes with a
    // reason, which marks the decision as a logout and not a mere wait.
    if (!adminLike && !s.operatorInShift) {
        AccessDecision decision = screen(AccessScreen::loading);
        decision.logoutReason = kTurnoReason;
        return decision;
    }
    const bool registerAvailable =
        s.negocioTieneCajaAbierta || (role == UserRole::superAdmin && s.tieneCajaActivaSuperAdmin);
    const bool registerRole = adminLike || role == UserRole::cajero;
    // While the register state is not ready, a missing register may only mean it is not known yet,
    // so the operator waits instead of being logged out. An open register or a kitchen device goes
    // on at once.
    if (s.cajaStatus != AccessSnapshot::CajaStatus::ready) {
        if (!registerAvailable && !s.kitchenDevice) {
            return screen(AccessScreen::loading);
        }
    } else if (!registerAvailable && !s.modoErp && !s.kitchenDevice && !(registerRole && s.sessionConfirmed)) {
        AccessDecision decision = screen(AccessScreen::loading);
        decision.logoutReason = kSinCajaReason;
        return decision;
    }
    // Checked before ERP mode, so a self-service operator gets their own screen in either mode.
    if (role == UserRole::autoservicio) {
        return screen(AccessScreen::autoservicio);
    }
    if (s.modoErp) {
        return screen(AccessScreen::erpDashboard);
    }
    AccessDecision home = screen(AccessScreen::home);
    // Joins operator and role, so the key differs when another operator enters or when the same
    // one changes role.
    home.homeKey = s.operatorId + QLatin1Char('_') + domain::toWire(role);
    return home;
}

} // namespace

AccessDecision decideAccess(const AccessSnapshot& snapshot, const AccessMemory& memory) {
    if (auto decided = sessionRows(snapshot)) {
        // The memory goes back untouched. If it holds 3 closings and a fourth comes while the
        // loading screen shows, the first snapshot to pass the session rows still sees 4 against
        // 3.
        decided->memory = memory;
        return *decided;
    }
    AccessMemory next = memory;
    if (watchClosings(snapshot, next)) {
        AccessDecision decision = screen(AccessScreen::loading);
        decision.logoutReason = kCorteReason;
        // The updated counters must travel with the logout too; with the old ones, the same
        // closing would log out the next operator.
        decision.memory = next;
        return decision;
    }
    AccessDecision decision = operatorBranch(snapshot);
    decision.memory = next;
    return decision;
}

QString screenName(AccessScreen screen) {
    switch (screen) {
    case AccessScreen::loginPhone:
        return QStringLiteral("LoginPhoneScreen");
    case AccessScreen::loading:
        return QStringLiteral("LoadingScreen");
    case AccessScreen::solicitudRegistro:
        return QStringLiteral("SolicitudRegistroScreen");
    case AccessScreen::solicitudPendiente:
        return QStringLiteral("SolicitudPendienteScreen");
    case AccessScreen::accessDenied:
        return QStringLiteral("AccessDeniedScreen");
    case AccessScreen::configurarPin:
        return QStringLiteral("ConfigurarPinScreen");
    case AccessScreen::pinLogin:
        return QStringLiteral("PinLoginScreen");
    case AccessScreen::administradorEmpleados:
        return QStringLiteral("AdministradorEmpleadosPage");
    case AccessScreen::menuOnboarding:
        return QStringLiteral("MenuOnboardingScreen");
    case AccessScreen::selectorRolTurno:
        return QStringLiteral("SelectorRolTurnoScreen");
    case AccessScreen::autoservicio:
        return QStringLiteral("AutoservicioScreen");
    case AccessScreen::erpDashboard:
        return QStringLiteral("ErpDashboardScreen");
    case AccessScreen::home:
        return QStringLiteral("HomeScreen");
    }
    // Reached only by a value outside the enum. Leaving out a default case lets the compiler warn
    // when a new screen has no name.
    return {};
}

} // namespace korvel::ui
