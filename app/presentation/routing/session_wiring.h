#pragma once

#include "app/presentation/routing/access_decision.h"
#include "app/presentation/widgets/drawer/korvel_drawer.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::data {
class RtdbSignalsService;
}

namespace korvel::ui {

class ActiveEmpleadoProvider;
class CatalogoProvider;
class CortesCajaProvider;
class DashboardProvider;

class HorariosProvider;
class ModulosProvider;
class ModificadoresProvider;
class NegocioProvider;
class NotificationsProvider;
class PedidosProvider;
class RegistrosNoSincronizadosProvider;
class ProfileProvider;

// Feeds the session into the state holders and reads them back for the gates: a signed-in user loads the
// profile (a sign-out clears it), a loaded profile with a business loads that business (a profile that is
// gone clears it), and every change asks the access guard to decide again.
class SessionWiring : public QObject {
    Q_OBJECT
public:
    // The id of the user signed in on this device now, or nothing.
    using CurrentUid = std::function<std::optional<QString>()>;

    // `catalogo` may be null; when given, a loaded profile with an active business loads its catalogue.
    SessionWiring(CurrentUid currentUid, std::shared_ptr<ProfileProvider> profile,
                  std::shared_ptr<NegocioProvider> negocio, QObject* parent = nullptr,
                  std::shared_ptr<CatalogoProvider> catalogo = {});

    // The realtime connection the drawer's status badge follows.
    void setRealtime(std::shared_ptr<data::RtdbSignalsService> realtime) { _realtime = std::move(realtime); }
    // The opening hours behind the drawer's demand light.
    void setHorarios(std::shared_ptr<HorariosProvider> horarios) { _horarios = std::move(horarios); }
    // The business's module switches; the drawer lists the agenda while "servicios_agenda" is on.
    void setModulos(std::shared_ptr<ModulosProvider> modulos) { _modulos = std::move(modulos); }

    AccessSnapshot snapshot() const;
    DrawerState drawerState() const;

    // The sign-in state changed: load or clear the profile.
    void onSignInChanged();

    // The cash cuts follow the profile and its business (the operator once the operator session lands) and
    // feed the snapshot's cash fields.
    void setCortesCaja(std::shared_ptr<CortesCajaProvider> cortes);

    // The operator session: restored (`init` / `initFlotilla`) or ended (`logoutEmpleado`) on every profile
    // change, read back for the guard. `kitchenDevice` says whether this device is bound to a kitchen station.
    void setActiveEmpleado(std::shared_ptr<ActiveEmpleadoProvider> operador, std::function<bool()> kitchenDevice = {});
    // The orders board: re-fed with the catalogue, the earliest open regular register and the operator's identity
    // at every change of profile, catalogue, cash cuts or operator; started or stopped here only.
    void setPedidos(std::shared_ptr<PedidosProvider> pedidos);
    // The records the backend refused for good, behind the drawer's sync row.
    void setRegistrosNoSincronizados(std::shared_ptr<RegistrosNoSincronizadosProvider> registros) {
        _registrosNoSincronizados = std::move(registros);
    }
    // The notifications inbox: started for the active business and operator (role, administrator or not, id),
    // stopped without a profile or an operator; re-fed at every change of either.
    void setNotificaciones(std::shared_ptr<NotificationsProvider> notificaciones);
    // The shift's figures: started for the fleet (fleet roles) or the active business and its operative cash
    // cut, refreshed when the operator changes, stopped without a profile or on a base terminal without an
    // operator; re-fed at every change of profile, business, cash cuts or operator.
    void setDashboard(std::shared_ptr<DashboardProvider> dashboard);
    // The modifier groups: their first load once the profile and the active business are known.
    void setModificadores(std::shared_ptr<ModificadoresProvider> modificadores) {
        _modificadores = std::move(modificadores);
    }
    // The clock of the shift check (tests pin it).
    void setClock(std::function<QDateTime()> ahora) { _ahora = std::move(ahora); }

signals:
    void changed();

private:
    void onProfileChanged();

    CurrentUid _currentUid;
    std::shared_ptr<ProfileProvider> _profile;
    std::shared_ptr<NegocioProvider> _negocio;
    std::shared_ptr<CatalogoProvider> _catalogo;
    std::shared_ptr<ModificadoresProvider> _modificadores;
    std::shared_ptr<CortesCajaProvider> _cortes;

    void alimentarCortes();
    void alimentarOperador();
    void alimentarPedidos();
    void decidirPedidos();
    std::shared_ptr<PedidosProvider> _pedidos;
    std::shared_ptr<RegistrosNoSincronizadosProvider> _registrosNoSincronizados;
    std::optional<QString> _identidadPedidos;
    std::shared_ptr<data::RtdbSignalsService> _realtime;
    std::shared_ptr<HorariosProvider> _horarios;
    std::shared_ptr<ModulosProvider> _modulos;
    std::shared_ptr<ActiveEmpleadoProvider> _operador;
    std::function<bool()> _kitchenDevice;
    std::function<QDateTime()> _ahora;
    void alimentarNotificaciones();
    std::shared_ptr<NotificationsProvider> _notificaciones;
    void alimentarDashboard();
    void decidirDashboard();
    std::shared_ptr<DashboardProvider> _dashboard;
    std::optional<QString> _operadorDashboard;
};

} // namespace korvel::ui
