#pragma once

#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/tablet/tablet_layout_rules.h"
#include "app/presentation/widgets/drawer/korvel_drawer.h"
#include "app/presentation/widgets/pos/pos_order_actions.h"
#include "app/presentation/widgets/pos/product_grid_empty_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace korvel::platform {
class Preferences;
}

namespace korvel::ui {

class ActiveEmpleadoProvider;
class CartProvider;
class CatalogoProvider;
class EmpleadosProvider;
class HorariosProvider;
class ModificadoresProvider;
class ModulosProvider;
class NegocioProvider;
class PageStack;
class CortesCajaProvider;
class PrintersProvider;
class ProfileProvider;
class NotificationsProvider;
class TabletRail;
struct OpcionesSucursal;

// The state holders and session actions the counter shell reads; any may be missing (tests, a start-up that
// failed part-way), and what needs it then stays quiet.
struct ShellServicios {
    std::shared_ptr<platform::Preferences> preferences;
    std::shared_ptr<CartProvider> cart;
    std::shared_ptr<CatalogoProvider> catalogo;
    // The modifier groups, reloaded with the catalogue by the rail's refresh.
    std::shared_ptr<ModificadoresProvider> modificadores;
    std::shared_ptr<PrintersProvider> printers;
    std::shared_ptr<NegocioProvider> negocio;
    std::shared_ptr<ProfileProvider> profile;
    std::shared_ptr<ActiveEmpleadoProvider> operador;
    // The cash cuts: the ticket says whose register a sale goes into when it is not the operator's.
    std::shared_ptr<CortesCajaProvider> cortes;
    // Ends the operator session ("Relevo de Turno"); the access guard shows the PIN login again.
    std::function<void()> relevoTurno;
    // Signs the whole device out of the business (after the confirmation).
    std::function<void()> cerrarSesion;
    // Raises the operator's role chooser.
    std::function<void()> cambiarRol;
    // The kitchen display: the counter board (`tableta`) or the phone screen, whose menu runs `menu`; none: the
    // labelled placeholder.
    std::function<QWidget*(bool tableta, std::function<void()> menu)> pantallaCocina;
    // The collaborators of the order actions under the ticket (send, charge, save an edit, the table chip);
    // without it the panel's buttons say that the action is not available here.
    std::function<PosOrderActions::Servicios()> accionesPedido;
    // The opening hours and the booking interval the scheduling picker reads.
    std::shared_ptr<HorariosProvider> horarios;
    std::shared_ptr<ModulosProvider> modulos;
    // The staff list (kitchen coverage of the products-without-kitchen notice).
    std::shared_ptr<EmpleadosProvider> empleados;
    // The registration form of a further branch, or (`nuevoNegocio`) a super administrator's direct creation;
    // `cambiarSucursal` is the sheet's guarded switch. None: the labelled placeholder.
    std::function<QWidget*(bool nuevoNegocio, std::function<void(QWidget*, const QString&)> cambiarSucursal)>
        pantallaRegistro;
    // Opens the ticket adjustments (discount, coupon, points, tip, extra charges, delivery fare, tax).
    std::function<void(QWidget* ancla)> ajustesTicket;
    // The inbox of app orders, reservations and staff requests; the panel (`hoja` false) or sheet over it, whose
    // close action is `cerrar`; whether the operator sees the requests (the bell counts them then).
    std::shared_ptr<NotificationsProvider> notificaciones;
    std::function<QWidget*(bool hoja, std::function<void()> cerrar)> vistaNotificaciones;
    std::function<bool()> veAutorizaciones;
    // The selling grid's empty state: the product form and the category sheet.
    ProductGridEmptyState::Acciones catalogoVacio;
    // The cart-pairing sheet over `ancla`; with `pistaEscaner`, the hint to use a paired phone as the reader.
    std::function<void(QWidget* ancla, bool pistaEscaner)> vincularCarrito;
};

// The drawer's state with what changes after the shell was built: the agenda module switch and whether the
// signed-in profile administers a fleet, read from the holders now.
DrawerState estadoCajonVivo(DrawerState estado, const ShellServicios& servicios);
// Starts loading the business's module switches when no one has yet (the drawer follows them when they arrive).
void cargarModulosDelCajon(const DrawerState& estado, const ShellServicios& servicios);

// The branch and session sheet's arguments from the session and the holders.
OpcionesSucursal opcionesSucursal(QWidget* anchor, const DrawerState& drawer, const ShellServicios& servicios);
// Opens the branch and session sheet (the rail footer and the phone drawer's operator row).
void abrirOpcionesSucursal(QWidget* anchor, const DrawerState& drawer, const ShellServicios& servicios);

// The counter and tablet shell: the navigation rail at the left, a content area with its own page stack
// (the selling view or the kitchen board at its root, at most one section above it), the docked cart panel
// of an expanded window or the end drawer of a medium one, and the notifications panel.
class TabletLayout : public QWidget {
    Q_OBJECT
public:
    TabletLayout(DrawerState drawer, std::shared_ptr<const ShellServicios> servicios, QWidget* parent = nullptr);
    ~TabletLayout() override;

    // Switches the shell that holds `from` to the kitchen board; false when `from` is not inside one.
    static bool abrirKdsSiAplica(QWidget* from);

    // The rail's selection handler.
    void onRailSelect(const QString& key);
    void setPinned(bool pinned);
    void toggleNotifs();
    // Toggles the notifications panel of the shell that holds `desde`; false when it is in no shell.
    static bool alternarNotificacionesDesde(QWidget* desde);
    // Runs the system back action (Escape, Alt+Left, the Back key).
    void atras();
    void abrirEndDrawer();
    void cerrarEndDrawer();

    const QString& shellView() const { return _shellView; }
    const QString& selectedKey() const { return _selectedKey; }
    bool overlayAbierto() const { return _overlay; }
    bool isEndDrawerOpen() const;
    bool pinnedPreference() const { return _pinned; }
    const tablet::TabletGeometry& geometria() const { return _geo; }
    TabletRail* rail() const { return _rail; }
    PageStack* contenido() const { return _inner; }
    QWidget* vistaRaiz() const { return _root; }
    std::optional<domain::UserRole> rol() const { return _rol; }
    // The shell's order actions; none without `ShellServicios::accionesPedido`.
    PosOrderActions* accionesPedido() const { return _acciones; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool esTeclaAtras(const QKeyEvent* event) const;
    void mostrarVista(const QString& vista);
    void reconstruirRaiz();
    void refrescarRail();
    void colocar();
    void onPrintersChanged();
    bool cocinaFijada() const;
    NavigationContext contexto() const;
    int notificacionesCount() const;
    bool notificacionesPermitidasAqui() const;

    DrawerState _drawer;
    std::shared_ptr<const ShellServicios> _servicios;
    std::optional<domain::UserRole> _rol;
    QString _shellView = tablet::kVistaPos;
    QString _selectedKey = tablet::kVistaPos;
    bool _overlay = false;
    bool _pinned = false;
    std::optional<QString> _lastLocalCocinaId;
    tablet::TabletGeometry _geo;
    bool _geoValid = false;

    TabletRail* _rail = nullptr;
    QWidget* _railStrip = nullptr;
    PageStack* _inner = nullptr;
    QWidget* _root = nullptr;
    QWidget* _rootContent = nullptr;
    QWidget* _cartBar = nullptr;
    QWidget* _notifScrim = nullptr;
    QWidget* _drawerScrim = nullptr;
    QWidget* _drawerPanel = nullptr;
    QList<QMetaObject::Connection> _conexiones;
    PosOrderActions* _acciones = nullptr;
};

} // namespace korvel::ui
