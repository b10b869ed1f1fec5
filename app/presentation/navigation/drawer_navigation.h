#pragma once

#include "app/domain/enums/user_role.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace korvel::ui {

// The acting role and rights at the moment of a tap, read once from the state holders.
struct NavigationContext {
    std::optional<domain::UserRole> rol;
    bool admin = false;
    bool kdsMode = false;
    QString idNegocio;
    // Unpins this device's kitchen station (leaving kitchen-display mode); none until printers land.
    std::function<void()> unpinKitchenStation;
};

// What a destination opens.
enum class NavKind {
    page,   // pushed on the page stack
    sheet,  // a bottom sheet
    dialog, // a modal dialog
    home,   // back to the home screen
};

// Who may open it (checked again at the tap, silently).
enum class NavCheck {
    none,
    notWaiter, // not mesero or lavador
    cashRole,  // administrator or cajero
    admin,
    hasNegocio, // the profile has a business id
};

struct NavDestination {
    QString id;
    NavCheck check;
    NavKind kind;
    QString screen; // the object name of the screen (or its placeholder)
    QString title;  // the placeholder's title
};

// Every id the drawer, the tablet rail and the hidden entries use, with what each opens.
const std::vector<NavDestination>& navigationTable();
const NavDestination* findDestination(const QString& id);
bool passesCheck(NavCheck check, const NavigationContext& context);

// Builds the screen of an entry once its feature exists: a page, the content of a sheet or a QDialog,
// as its table row says. Screens register here at start-up; until then the entry opens its placeholder.
using NavScreenFactory = std::function<QWidget*(const NavigationContext&)>;
void registerNavigationScreen(const QString& id, NavScreenFactory factory);
void unregisterNavigationScreen(const QString& id);

// An entry that runs an action instead of opening a screen (the ERP console's PIN gate). Checked like a screen;
// a registered action wins over a registered screen.
using NavAction = std::function<void(QWidget* from, const NavigationContext&)>;
void registerNavigationAction(const QString& id, NavAction action);
void unregisterNavigationAction(const QString& id);

enum class NavOutcome {
    unknown,     // an id the table does not name: nothing
    refused,     // the check failed: nothing
    home,        // back to the home screen
    opened,      // the registered screen opened
    placeholder, // the labelled placeholder opened
    failed,      // building the screen threw; the user saw an error message
};

// Opens the entry `id` from `from` (a widget inside the page stack). The caller closed the drawer.
NavOutcome handleDrawerNavigation(QWidget* from, const QString& id, const NavigationContext& context);

} // namespace korvel::ui
