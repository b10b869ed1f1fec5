#pragma once

#include "app/presentation/screens/marketing/crear_cupon_screen.h"
#include "app/presentation/screens/marketing/cupon_card.h"
#include "app/presentation/widgets/rejilla_pintada.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace korvel::ui {

class MarketingProvider;
class NegocioProvider;
class PuntosFidelidadAdminWidget;

struct MarketingServicios {
    std::shared_ptr<MarketingProvider> marketing;
    std::shared_ptr<NegocioProvider> negocio;
    // What the coupon form gets (its pickers); its provider is the one above.
    CrearCuponServicios formulario;
};

// The owner's coupons and loyalty settings: the coupons tab lists the business's coupons as painted cards (a grid
// from 750 wide, a list below) with their actions menu; the second tab is the loyalty panel. Everything comes from the
// coupon state holder, which it loads once on opening.
class MarketingScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnchoRejilla = 750;

    explicit MarketingScreen(MarketingServicios servicios, QWidget* parent = nullptr);

    QTabBar* pestanas() const { return _pestanas; }
    RejillaPintada* rejilla() const { return _rejilla; }
    const ModeloTarjetas<domain::Cupon, VistaCupon>* modelo() const { return _modelo; }
    // The card of a code, or -1.
    int filaDe(const QString& codigo) const;
    // The actions menu of a card while it is open.
    QMenu* menuAbierto() const;
    // Opens the actions menu of the card `fila` under its three-dot button.
    void abrirMenu(int fila);
    QPushButton* botonNuevo() const { return _nuevo; }
    PuntosFidelidadAdminWidget* fidelidad() const { return _fidelidad; }
    // Opens the coupon form for a new coupon (none) or for `cupon`.
    void abrirFormulario(const std::optional<domain::Cupon>& cupon);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reconstruir();
    void cambiarPestana(int indice);
    void alternar(const domain::Cupon& cupon);
    void confirmarEliminar(const domain::Cupon& cupon);
    void colocarBoton();

    MarketingServicios _s;
    QTabBar* _pestanas;
    QStackedWidget* _paginas;
    QStackedWidget* _cupones;
    QWidget* _cargando;
    QWidget* _vacio;
    RejillaPintada* _rejilla;
    ModeloTarjetas<domain::Cupon, VistaCupon>* _modelo;
    QPointer<QMenu> _menu;
    PuntosFidelidadAdminWidget* _fidelidad = nullptr;
    QPushButton* _nuevo;
};

} // namespace korvel::ui
