#pragma once

#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/widgets/drawer/korvel_drawer.h"
#include "app/presentation/widgets/page_stack.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;

namespace korvel::ui {

struct ShellServicios;
class CortesCajaProvider;
class PosTourOverlay;

// The operating shell once an operator is in: the tablet shell when the window is not compact, else the
// kitchen display for a cook or a kitchen-station device, else the phone page with its header and side
// drawer. The layout follows the window live; a layout is rebuilt only when the choice changes.
class HomeScreen : public QWidget {
    Q_OBJECT
public:
    enum class Layout {
        none,
        tablet,
        kds,
        phone,
        cargandoCaja, // the cash state is being checked
        aperturaCaja, // no register open for the one selling: the opening screen
    };

    // Makes a widget for the top right of every layout (the pending-prints chip); may be empty.
    using HeaderExtra = std::function<QWidget*()>;

    explicit HomeScreen(DrawerState drawer, QWidget* parent = nullptr) : HomeScreen(std::move(drawer), {}, parent) {}
    HomeScreen(DrawerState drawer, HeaderExtra headerExtra, QWidget* parent = nullptr,
               std::shared_ptr<const ShellServicios> servicios = {});

    // The cash check above the layouts: the state holder and the opening screen's factory.
    struct CajaHome {
        std::shared_ptr<CortesCajaProvider> cortes;
        std::function<QWidget*()> apertura;
    };
    void setCaja(CajaHome caja);

    Layout layoutShown() const { return _layout; }
    void openDrawer();
    void closeDrawer();
    bool isDrawerOpen() const;
    KorvelDrawer* drawer() const { return _drawer; }
    // Pages pushed over the home screen (drawer entries, screens opened from it).
    PageStack* pages() const { return _stack; }
    // What a drawer tap is checked against.
    NavigationContext navigationContext() const;
    // The first-use tour over the selling layout, while it shows.
    PosTourOverlay* tour() const { return _tour; }

    // The preference that marks the tour completed for a business on this device.
    static QString claveTour(const QString& idNegocio);

signals:
    // A drawer entry was tapped (the drawer is already closed and the entry opened).
    void navigationRequested(const QString& id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The side drawer over this screen (the phone page and the kitchen screen).
    void crearCajon();
    Layout chooseLayout() const;
    void showLayout(Layout layout);
    QWidget* makePhonePage();

    void placeFloatingExtra();
    // This device is pinned to a kitchen station (given in the state, or the printers' pin).
    bool cocinaFijada() const;
    // The drawer's state with the pin as it stands now.
    DrawerState estadoCajon() const;

    void onCajaChanged();

    // The tour is checked once, as soon as the profile's business is known, and shows over the selling
    // layouts (phone and tablet) until it is completed.
    std::optional<QString> idNegocioPerfil() const;
    void verificarTour();
    void completarTour();
    void colocarTour();

    DrawerState _drawerState;
    std::shared_ptr<const ShellServicios> _servicios;
    HeaderExtra _headerExtra;
    CajaHome _caja;
    QWidget* _floatingExtra = nullptr;
    Layout _layout = Layout::none;
    PageStack* _stack = nullptr;
    QWidget* _body = nullptr;
    QWidget* _page = nullptr;
    QWidget* _scrim = nullptr;
    KorvelDrawer* _drawer = nullptr;
    bool _tourConsultado = false;
    PosTourOverlay* _tour = nullptr;
};

} // namespace korvel::ui
