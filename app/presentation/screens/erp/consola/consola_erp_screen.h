#pragma once

#include "app/core/theme/app_fonts.h"
#include "app/presentation/screens/erp/consola/registro_consola_erp.h"
#include "app/presentation/screens/erp/consola/sesion_consola_erp.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace korvel::domain {
struct GrupoNegocio;
}

namespace korvel::ui {
class DrawerScrim;
class ErpConfiguracionProvider;
class ErpProvider;
class PageStack;
} // namespace korvel::ui

namespace korvel::ui::erp {

class ErpDashboardScreen;
class ErpDrawer;

// What the console's screens share.
struct ConsolaErpServicios {
    SesionConsolaErp sesion;
    std::shared_ptr<ErpProvider> erp;
    std::shared_ptr<ErpConfiguracionProvider> configuracion; // may be null
    std::shared_ptr<RegistroConsolaErp> registro;
};

// The sum of the groups' balances, to the centavo.
double sumaBalances(const std::vector<domain::GrupoNegocio>& grupos);

// The ERP console while the session is in ERP mode: the dashboard at the bottom of a page stack, at most one other
// console screen over it, and the console drawer over everything.
class ConsolaErpScreen : public QWidget {
    Q_OBJECT
public:
    explicit ConsolaErpScreen(ConsolaErpServicios servicios, QWidget* parent = nullptr);
    ~ConsolaErpScreen() override;

    // The console that holds `widget`, or none.
    static ConsolaErpScreen* of(QWidget* widget);

    void abrirDrawer();
    void cerrarDrawer();
    bool drawerAbierto() const;
    ErpDrawer* drawer() const { return _drawer; }

    // The drawer's rule: "Inicio" goes back to the dashboard; another entry opens over the dashboard, replaces
    // another console screen, and does nothing when it is the one shown.
    void navegar(EntradaConsola entrada);
    // Leaves ERP mode (the operator token loses its ERP scope); the shell then shows the point of sale.
    void volverAlPuntoDeVenta();
    // Ends the operator session; the shell returns to the PIN screen.
    void bloquear();

    // The screen shown over the dashboard; none while the dashboard is shown.
    std::optional<EntradaConsola> entradaActual() const;
    PageStack* pila() const { return _pila; }
    ErpDashboardScreen* dashboard() const { return _dashboard; }
    const ConsolaErpServicios& servicios() const { return _servicios; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* construir(EntradaConsola entrada);

    ConsolaErpServicios _servicios;
    PageStack* _pila = nullptr;
    ErpDashboardScreen* _dashboard = nullptr;
    DrawerScrim* _scrim = nullptr;
    ErpDrawer* _drawer = nullptr;
};

// For the console's screens: the drawer of the console that holds `desde`, and its navigation.
void abrirDrawerConsola(QWidget* desde);
void navegarConsola(QWidget* desde, EntradaConsola entrada);
// A console screen's top bar: the menu button (tooltip "Menú ERP", opens the drawer) and the title.
QWidget* barraPantallaConsola(const QString& titulo);
// A list screen's top bar named `nombre` (styled by the screen's sheet): the menu button (named "menuErp", opens the
// drawer) first in `fila`, which the screen fills on.
struct BarraListaConsola {
    QWidget* barra = nullptr;
    QHBoxLayout* fila = nullptr;
    QToolButton* menu = nullptr;
};
BarraListaConsola barraListaConsola(const QString& nombre);
// The bar's `titulo` with, under it, the flat line (named `nombre`, in `peso`) that names the ledger's group, added to
// `fila` with the room left; the screen gives the line its text, look and tap.
QPushButton* tituloConCentroConsola(QHBoxLayout* fila, QLabel* titulo, const QString& nombre, core::FontWeight peso);
// A console screen with its top bar over a labelled placeholder, for entries whose screen is not registered.
QWidget* pantallaProvisionalConsola(const QString& nombreObjeto, const QString& titulo);
// Push the transaction form or a category's detail over the page stack that holds `desde`, from what `registro`
// holds (a labelled placeholder while nothing is registered).
void abrirFormularioTransaccion(QWidget* desde, const RegistroConsolaErp* registro,
                                const AperturaTransaccion& apertura);
void abrirDetalleCategoria(QWidget* desde, const RegistroConsolaErp* registro, const domain::ErpCategoria& categoria);

} // namespace korvel::ui::erp
