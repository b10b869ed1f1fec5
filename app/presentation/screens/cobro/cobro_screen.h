#pragma once

#include "app/presentation/providers/cobro/cobro_state.h"

#include <QFuture>
#include <QWidget>

class QLabel;
class QScrollArea;
class QToolButton;

namespace korvel::ui {

class CobroAvisoRepartidor;
class CobroCreditoInfoCard;
class CobroCtaButton;
class CobroCuponSection;
class CobroDigitalPlaceholder;
class CobroImpresionSwitches;
class CobroInputEfectivo;
class CobroMetodosGrid;
class CobroMontosRapidos;
class CobroPuntosLoyaltyTile;
class CobroSelectorEnvio;
class CobroTotalCard;

// The phone's checkout: a full page pushed over the window with the total, coupon, method, cash field and quick
// amounts (or the card/transfer hint, or the credit card), driver notice, points, switches and the confirm bar
// fixed at the bottom. Same state and confirmation as the counter's dialog; the amount is a text field that
// keeps the valid prefix of what is typed or pasted, and a method change keeps it.
class CobroScreen : public QWidget {
    Q_OBJECT
public:
    // Pushes the page on the page stack around `contexto` (the dialog where there is none); the future ends when
    // it has closed.
    static QFuture<void> abrir(QWidget* contexto, const EntradaCheckout& entrada,
                               const ContextoCobro& ctx = ContextoCobro::predeterminado());

    CobroScreen(EntradaCheckout entrada, const ContextoCobro& ctx, QWidget* parent = nullptr);
    ~CobroScreen() override;

    CobroState* estado() const { return _estado; }
    QToolButton* botonAtras() const { return _atras; }
    CobroTotalCard* total() const { return _total; }
    CobroCuponSection* cupon() const { return _cupon; }
    CobroMetodosGrid* metodos() const { return _metodos; }
    CobroSelectorEnvio* selectorEnvio() const { return _selectorEnvio; }
    CobroInputEfectivo* efectivo() const { return _efectivo; }
    CobroMontosRapidos* montosRapidos() const { return _rapidos; }
    CobroDigitalPlaceholder* digital() const { return _digital; }
    CobroCreditoInfoCard* credito() const { return _credito; }
    CobroAvisoRepartidor* aviso() const { return _aviso; }
    CobroPuntosLoyaltyTile* puntos() const { return _puntos; }
    CobroImpresionSwitches* switches() const { return _switches; }
    CobroCtaButton* confirmar() const { return _cta; }

    // Leaves the page (back button, Escape); nothing while a confirmation runs.
    void atras();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void construir();
    void refrescar();
    void cerrar();

    CobroState* _estado;
    bool _cerrada = false;
    QToolButton* _atras = nullptr;
    CobroTotalCard* _total = nullptr;
    CobroCuponSection* _cupon = nullptr;
    CobroMetodosGrid* _metodos = nullptr;
    CobroSelectorEnvio* _selectorEnvio = nullptr;
    QWidget* _panelEfectivo = nullptr;
    CobroInputEfectivo* _efectivo = nullptr;
    CobroMontosRapidos* _rapidos = nullptr;
    CobroDigitalPlaceholder* _digital = nullptr;
    CobroCreditoInfoCard* _credito = nullptr;
    CobroAvisoRepartidor* _aviso = nullptr;
    CobroPuntosLoyaltyTile* _puntos = nullptr;
    CobroImpresionSwitches* _switches = nullptr;
    CobroCtaButton* _cta = nullptr;
};

} // namespace korvel::ui
