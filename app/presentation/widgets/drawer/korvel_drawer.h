#pragma once

#include "app/presentation/navigation/pos_nav_items.h"
#include "app/presentation/widgets/notification_badge.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::data {
class RtdbSignalsService;
}

namespace korvel::ui {

class DashboardProvider;
class HorariosProvider;
class NegocioProvider;
class PedidosProvider;
class RegistrosNoSincronizadosProvider;

// What the drawer shows, read from the session's state holders by whoever owns the drawer.
struct DrawerState {
    std::optional<domain::UserRole> rolOperador;
    std::optional<domain::UserRole> rolPerfil;
    bool kdsMode = false; // this device is pinned to a kitchen station
    std::optional<bool> serviciosAgenda;
    QString nombreNegocio;
    QString nombreOperador; // the active operator's name
    QString displayName;    // the signed-in profile's name
    QString estacion;       // "KDS: ...", "Autoservicio: ..." or the cash station; empty when none
    std::optional<bool> puedeRecibirNotificaciones; // the operator's switch; unset counts as allowed
    int pedidosHoy = 0;
    QString idNegocio;
    QString urlPortada; // the business's cover; empty: the blue banner
    QString urlLogo;    // the business's logo (never shown for a fleet)
    std::optional<QString> nombreFlotilla;
    // The signed-in profile administers a delivery fleet (its errands and drivers' access).
    bool administraFlotilla = false;
    // The realtime connection the status badge follows; none: the badge shows the connection as up.
    std::shared_ptr<data::RtdbSignalsService> realtime;
    // The active business the demand light reads and writes; none hides the light.
    std::shared_ptr<NegocioProvider> negocio;
    // The opening hours behind the light's open-in-app state; none shows no state.
    std::shared_ptr<HorariosProvider> horarios;
    // Unpins this device's kitchen station; empty: the home screen unpins through the printers' holder.
    std::function<void()> unpinKitchenStation;
    // The orders board, whose list of today gives the orders badges their count; none: `pedidosHoy`.
    std::shared_ptr<PedidosProvider> pedidos;
    // The shift's figures of the summary and of the orders badges when no board is given.
    std::shared_ptr<DashboardProvider> dashboard;
    // The records the backend refused for good: an administrator's sync row while there are any.
    std::shared_ptr<RegistrosNoSincronizadosProvider> registrosNoSincronizados;
};

// Today's orders for the badges: the board's list while it shows today (cancelled orders left out), else
// the shift's count of the dashboard, else the count given in the state.
int pedidosHoy(const DrawerState& state);

// "Admin", "Cajero", ... ; "Empleado" for any other role or none.
QString rolLabel(std::optional<domain::UserRole> rol);

// The side drawer: business header, operator row, the entries the acting role may use and, for
// administrators, the shift summary. Emits the id of the tapped entry; the owner closes it and navigates.
class KorvelDrawer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 276;

    explicit KorvelDrawer(const DrawerState& state, QWidget* parent = nullptr);

    // The ids listed, in order.
    QStringList entryIds() const { return _ids; }

signals:
    void entrySelected(const QString& id);
    // The header's edit button (administrators): the business profile.
    void editNegocioRequested();
    // The operator row was tapped.
    void employeeRowTapped();
    // The shift summary's "Cambiar de Empleado": the operator's session ends.
    void cambiarEmpleadoRequested();

private:
    QWidget* makeHeader(const DrawerState& state, bool admin);
    QWidget* makeEmployeeRow(const DrawerState& state, std::optional<domain::UserRole> rol);
    QWidget* makeTile(const PosNavItem& item, int pedidosHoy);
    QWidget* makeSyncRow(const std::shared_ptr<RegistrosNoSincronizadosProvider>& registros);
    QWidget* makeShiftSummary(const DrawerState& state);

    QStringList _ids;
};

} // namespace korvel::ui
