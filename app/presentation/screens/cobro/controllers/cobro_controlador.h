#pragma once

#include "app/presentation/providers/cobro/cobro_state.h"

#include <QString>

#include <initializer_list>

class QVBoxLayout;
class QWidget;

namespace korvel::ui {

class CobroAvisoRepartidor;
class CobroCreditoInfoCard;
class CobroCuponSection;
class CobroImpresionSwitches;
class CobroMetodosGrid;
class CobroPuntosLoyaltyTile;
class CobroSelectorEnvio;
struct DatosTotales;

// The controller behind both checkout faces (the phone's page and the counter's dialog): it holds the state and
// the sections both show (coupon, methods, the food-only choice, credit, driver notice, points, switches), wires
// them to the state, refreshes them and confirms. A face derives from it beside its widget class, lays the
// sections out in its own frame and adds only what is its own.
class CobroControlador {
public:
    virtual ~CobroControlador();

    CobroControlador(const CobroControlador&) = delete;
    CobroControlador& operator=(const CobroControlador&) = delete;

    CobroState* estado() const { return _estado; }
    CobroCuponSection* cupon() const { return _cupon; }
    CobroMetodosGrid* metodos() const { return _metodos; }
    CobroSelectorEnvio* selectorEnvio() const { return _selectorEnvio; }
    CobroCreditoInfoCard* credito() const { return _credito; }
    CobroAvisoRepartidor* aviso() const { return _aviso; }
    CobroPuntosLoyaltyTile* puntos() const { return _puntos; }
    CobroImpresionSwitches* switches() const { return _switches; }

protected:
    enum class Seccion {
        cupon,
        metodos,
        selectorEnvio,
        credito,
        aviso,
        puntos,
        switches
    };

    // `cara`: the face's widget; it owns the state. `logTag` names the face in the confirmation's log.
    CobroControlador(QWidget* cara, EntradaCheckout entrada, CobroState::Cara tipo, const ContextoCobro& ctx,
                     QString logTag);

    // Makes the sections on `padre`, wired to the state, and adds them to `columna` in that order; each face
    // gives its own order between its own pieces.
    void anadirSecciones(QVBoxLayout* columna, QWidget* padre, std::initializer_list<Seccion> secciones);

    // Once the face is built: refreshes on every change of the state and runs the opening steps.
    void abrirCobro();
    // The face's own refresh; it calls refrescarSecciones with the pricing it reads.
    virtual void refrescar() = 0;
    void refrescarSecciones(const CobroFlowPricing& p);
    DatosTotales datosTotales(const CobroFlowPricing& p) const;
    void confirmarCobro();

    CobroState* _estado;

private:
    QWidget* crear(Seccion seccion, QWidget* padre);
    CobroCuponSection* crearCupon(QWidget* padre);
    CobroMetodosGrid* crearMetodos(QWidget* padre);
    CobroSelectorEnvio* crearSelectorEnvio(QWidget* padre);
    CobroCreditoInfoCard* crearCredito(QWidget* padre);

    QWidget* _cara;
    QString _logTag;
    CobroCuponSection* _cupon = nullptr;
    CobroMetodosGrid* _metodos = nullptr;
    CobroSelectorEnvio* _selectorEnvio = nullptr;
    CobroCreditoInfoCard* _credito = nullptr;
    CobroAvisoRepartidor* _aviso = nullptr;
    CobroPuntosLoyaltyTile* _puntos = nullptr;
    CobroImpresionSwitches* _switches = nullptr;
};

} // namespace korvel::ui
