/*
 * Checks decideAccess, which takes a snapshot of the session plus the memory of the previous
 * decision and gives a screen, an optional logout reason and a new memory. The cases start from
 * working(), a snapshot that reaches the home screen, and alter a few fields, so a different
 * outcome comes from those fields. The table and the text checks pass an empty memory. The last
 * test hands the memory from one call to the next, because a closing shows only as a counter that
 * has grown since that memory was made.
 */
#include "app/presentation/routing/access_decision.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvel::ui {
using namespace Qt::StringLiterals;
using domain::UserRole;
using P = AccessSnapshot::ProfileStatus;
using N = AccessSnapshot::NegocioStatus;
namespace {

// A cashier of an onboarded business with an open register: the home screen.
AccessSnapshot working() {
    // Everything that could stop the cashier before home is set to its passing value here. If a
    // new condition is added to the decision, its passing value belongs here too, or the cases
    // that expect home will stop short of it.
    AccessSnapshot s;
    s.hasSignedInUser = true;
    s.profileStatus = P::loaded;
    s.hasProfile = true;
    // The account's role and the operator's role are separate fields that start out equal; the
    // cases below change one at a time to show which of them a rule reads.
    s.profileRole = UserRole::cajero;
    s.profileIdNegocio = u"neg-1"_s;
    s.negocioStatus = N::loaded;
    s.hasNegocio = true;
    s.onboardingCompletado = true;
    s.hasOperator = true;
    s.operatorId = u"emp-7"_s;
    s.operatorRole = UserRole::cajero;
    s.operatorInShift = true;
    s.cajaStatus = AccessSnapshot::CajaStatus::ready;
    s.negocioTieneCajaAbierta = true;
    return s;
}

// Expected logout reasons, compared whole, so a changed word or accent in the app's text fails
// these tests.
const QString kSinCaja = u"No hay ninguna caja abierta en el negocio. Espera a que se realice la apertura de caja."_s;
const QString kTurno = u"No tienes acceso en este momento (caja cerrada o fuera de horario de turno)."_s;
const QString kCorte = u"Se realizó el corte de caja. Ingresa tu PIN nuevamente."_s;

TEST(AccessDecision, ChoosesOneScreenPerSessionState) {
    const struct {
        const char* name;
        std::function<void(AccessSnapshot&)> change;
        AccessScreen screen;
        // Empty means the decision must carry no logout reason; a loading screen with a reason is
        // a logout, and one without is plain waiting.
        std::optional<QString> logout;
    } cases[] = {
        {"nobody signed in", [](auto& s) { s.hasSignedInUser = false; }, AccessScreen::loginPhone, {}},
        {"profile loading",
         [](auto& s) {
             s.profileStatus = P::loading;
             s.hasProfile = false;
         },
         AccessScreen::loading,
         {}},
        {"profile not found", [](auto& s) { s.profileStatus = P::notFound; }, AccessScreen::solicitudRegistro, {}},
        {"profile error", [](auto& s) { s.profileStatus = P::error; }, AccessScreen::accessDenied, {}},
        {"fleet pending",
         [](auto& s) { s.profileRole = UserRole::fleetManagerPending; },
         AccessScreen::solicitudPendiente,
         {}},
        {"fleet without operator",
         [](auto& s) {
             // A fleet manager still needs an operator: without one the result is the PIN screen,
             // not the employee screen that the next case reaches with an operator in place.
             s.profileRole = UserRole::fleetManager;
             s.hasOperator = false;
         },
         AccessScreen::pinLogin,
         {}},
        {"fleet operator in",
         [](auto& s) { s.profileRole = UserRole::fleetOperator; },
         AccessScreen::administradorEmpleados,
         {}},
        {"no business id", [](auto& s) { s.profileIdNegocio.clear(); }, AccessScreen::solicitudRegistro, {}},
        {"super admin without business id reaches the operator branch",
         [](auto& s) {
             // The cleared id alone leads to the registration screen, as the case above shows; the
             // super admin role on the profile lifts that stop.
             s.profileIdNegocio.clear();
             s.profileRole = UserRole::superAdmin;
         },
         AccessScreen::home,
         {}},
        {"blocked business", [](auto& s) { s.negocioBloqueado = true; }, AccessScreen::solicitudPendiente, {}},
        {"blocked business, super admin",
         [](auto& s) {
             // The exemption comes from the profile's role, since the operator here is still the
             // cashier.
             s.negocioBloqueado = true;
             s.profileRole = UserRole::superAdmin;
         },
         AccessScreen::home,
         {}},
        {"delivery rider", [](auto& s) { s.profileRole = UserRole::repartidor; }, AccessScreen::accessDenied, {}},
        {"business loading", [](auto& s) { s.negocioStatus = N::loading; }, AccessScreen::loading, {}},
        {"not onboarded, admin",
         [](auto& s) {
             // The same unfinished onboarding opens the onboarding menu for an admin and denies
             // access to a cashier, who is the next case.
             s.onboardingCompletado = false;
             s.profileRole = UserRole::admin;
         },
         AccessScreen::menuOnboarding,
         {}},
        {"not onboarded, cashier", [](auto& s) { s.onboardingCompletado = false; }, AccessScreen::accessDenied, {}},
        {"business error is not held back",
         [](auto& s) {
             // With the business in error the false onboarding flag is not acted on; with it
             // loaded, the same cashier would be denied.
             s.negocioStatus = N::error;
             s.onboardingCompletado = false;
         },
         AccessScreen::home,
         {}},
        {"no operator", [](auto& s) { s.hasOperator = false; }, AccessScreen::pinLogin, {}},
        {"no operator, PIN to set up",
         [](auto& s) {
             s.hasOperator = false;
             s.pinSetupNeeded = true;
         },
         AccessScreen::configurarPin,
         {}},
        {"role choice pending", [](auto& s) { s.roleChoicePending = true; }, AccessScreen::selectorRolTurno, {}},
        {"operator busy", [](auto& s) { s.operatorBusy = true; }, AccessScreen::loading, {}},
        {"out of shift", [](auto& s) { s.operatorInShift = false; }, AccessScreen::loading, kTurno},
        {"admin out of shift stays",
         [](auto& s) {
             // The shift exemption follows the operator's role: the profile stays a cashier's, and
             // the same snapshot with a cashier operator is logged out in the case above.
             s.operatorInShift = false;
             s.operatorRole = UserRole::admin;
         },
         AccessScreen::home,
         {}},
        {"registers still checking",
         [](auto& s) {
             // While the registers are still being checked, a missing open one means waiting and
             // gives no logout reason; once the status is ready, the same flag logs this cashier
             // out.
             s.cajaStatus = AccessSnapshot::CajaStatus::checking;
             s.negocioTieneCajaAbierta = false;
         },
         AccessScreen::loading,
         {}},
        {"waiter, no register",
         [](auto& s) {
             s.operatorRole = UserRole::mesero;
             s.negocioTieneCajaAbierta = false;
         },
         AccessScreen::loading, kSinCaja},
        {"cashier signed in this run, no register",
         [](auto& s) {
             // sessionConfirmed is what separates this case from the next one, where the same
             // cashier without an open register is logged out.
             s.negocioTieneCajaAbierta = false;
             s.sessionConfirmed = true;
         },
         AccessScreen::home,
         {}},
        {"cashier from a previous run, no register", [](auto& s) { s.negocioTieneCajaAbierta = false; },
         AccessScreen::loading, kSinCaja},
        {"kitchen device, no register",
         [](auto& s) {
             // This is the waiter who was logged out above for lack of an open register;
             // kitchenDevice alone turns that into the home screen.
             s.operatorRole = UserRole::mesero;
             s.negocioTieneCajaAbierta = false;
             s.kitchenDevice = true;
         },
         AccessScreen::home,
         {}},
        {"self-service", [](auto& s) { s.operatorRole = UserRole::autoservicio; }, AccessScreen::autoservicio, {}},
        {"ERP mode", [](auto& s) { s.modoErp = true; }, AccessScreen::erpDashboard, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccessSnapshot s = working();
        c.change(s);
        const AccessDecision d = decideAccess(s, {});
        // Screens are compared by name so that a failure prints something readable.
        EXPECT_EQ(screenName(d.screen), screenName(c.screen));
        EXPECT_EQ(d.logoutReason, c.logout);
    }
}

TEST(AccessDecision, DeniedTextsAndHomeKey) {
    AccessSnapshot s = working();
    s.profileStatus = P::error;
    // The load error is quoted in parentheses within the denied text, and this denial offers a
    // retry, unlike the rider's below, which another try would not change.
    s.profileError = u"sin red"_s;
    AccessDecision d = decideAccess(s, {});
    EXPECT_EQ(d.deniedTitle, u"Problema de conexión"_s);
    EXPECT_EQ(d.deniedText,
              u"No pudimos cargar tu perfil en este momento (sin red). Verifica tu conexión e intenta nuevamente."_s);
    EXPECT_TRUE(d.offerRetry);

    s = working();
    s.profileRole = UserRole::repartidor;
    d = decideAccess(s, {});
    EXPECT_EQ(d.deniedText,
              u"Tu cuenta está registrada como repartidor. Solo personal del negocio puede acceder aquí."_s);
    EXPECT_FALSE(d.offerRetry);

    d = decideAccess(working(), {});
    // The key joins the operator's id and role with an underscore, so a change of either gives
    // another key.
    EXPECT_EQ(d.homeKey, u"emp-7_cajero"_s);
}

TEST(AccessDecision, ClosingsSeenWhileTheGuardLivesLogTheOperatorOut) {
    AccessSnapshot s = working();
    // With an empty memory the five closings are only recorded as the starting count; 5 is then
    // what the next call compares against.
    s.regularClosings = 5;
    AccessDecision first = decideAccess(s, {});
    EXPECT_EQ(first.screen, AccessScreen::home) << "closings before the guard existed never log out";
    EXPECT_EQ(first.memory.regularClosings, 5);

    // Six against the remembered five is a new closing. The memory returned with the logout
    // already holds the six, so the same snapshot passed again stays at home.
    s.regularClosings = 6;
    AccessDecision closed = decideAccess(s, first.memory);
    EXPECT_EQ(closed.screen, AccessScreen::loading);
    EXPECT_EQ(closed.logoutReason, kCorte);
    EXPECT_EQ(decideAccess(s, closed.memory).screen, AccessScreen::home) << "one closing, one logout";

    s.operatorRole = UserRole::superAdmin;
    s.tieneCajaActivaSuperAdmin = true;
    // Seven against six is again a new closing, so it is the super admin's active register that
    // holds back the logout.
    s.regularClosings = 7;
    EXPECT_FALSE(decideAccess(s, closed.memory).logoutReason) << "a super admin with an open test cut stays";

    AccessSnapshot t = working();
    t.operatorRole = UserRole::superAdmin;
    t.negocioTieneCajaAbierta = false;
    // Confirmed, so the missing open register does not log the operator out by itself and the
    // first call can record zero test closings.
    t.sessionConfirmed = true;
    AccessDecision seen = decideAccess(t, {});
    // One against the remembered zero, with no active register for the super admin this time,
    // gives the closing's logout reason.
    t.testClosings = 1;
    EXPECT_EQ(decideAccess(t, seen.memory).logoutReason, kCorte) << "the test cut closed and no register is open";
}

} // namespace
} // namespace korvel::ui
