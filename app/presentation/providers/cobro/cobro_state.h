#pragma once

#include "app/domain/entities/marketing/cupon.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/presentation/providers/cobro/cobro_flow_coordinator.h"
#include "app/presentation/providers/cobro/cobro_flow_pricing.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::platform {
class Preferences;
}

namespace korvel::ui {

// What a checkout is opened on: a new ticket or a stored order; the dialog also takes selected lines with
// their amount, or further orders charged together.
struct EntradaCheckout {
    std::optional<domain::Venta> venta;
    std::optional<domain::VentaDraft> draft;
    std::optional<QStringList> idsDetallesACobrar;
    std::optional<double> totalACobrar;
    std::optional<std::vector<domain::Venta>> ventasAdicionales;
};

// What a checkout reads around it besides the confirmation's services.
struct FuentesCobro {
    // The stored order re-priced under the rules in force at checkout; none: unchanged.
    std::function<std::optional<domain::Venta>(const domain::Venta&)> recalcularVentaAlCobrar;
    std::function<std::optional<domain::Cupon>(const QString& idCupon)> cuponEnMemoria;
    std::function<QFuture<std::optional<domain::Cupon>>(const QString& idCupon)> cuponPorId;
    // Blocking coupon lookup for the coupon section (code, online); may throw.
    std::function<std::optional<domain::Cupon>(const QString& codigo, bool enLinea)> buscarCupon;
    std::function<bool()> enLinea;
    std::shared_ptr<platform::Preferences> preferencias;
    // The sales state holder is charging (its flow status `cobrando`).
    std::function<bool()> cobrando;
    // Notifies when `cobrando` may have changed; the state forwards it as changed().
    QPointer<QObject> avisoCobrando;
    // The offline cashier print host named for this device, if any.
    std::function<std::optional<QString>()> hostImpresionApagado;
    // Opens the customer identification and calls back when it closes.
    std::function<void(QWidget* contexto, std::function<void()> alCerrar)> identificarCliente;
};

// Both checkout faces' whole context; the application sets its own once at start.
struct ContextoCobro {
    CobroServicios servicios;
    FuentesCobro fuentes;
    static ContextoCobro& predeterminado();
};

// The state of one checkout, shared by the phone page and the counter's dialog: the cashier's choices, the
// opening lookups (applied only while open), the pricing built on demand, and the screen side of the
// confirmation. Lives as long as its face; GUI thread only.
class CobroState : public QObject, public PantallaCobro {
    Q_OBJECT
public:
    enum class Cara {
        telefono,
        dialogo,
    };

    CobroState(EntradaCheckout entrada, Cara cara, ContextoCobro contexto, QObject* parent = nullptr);
    ~CobroState() override;

    // The opening steps; `contexto` is the face (messages float over it).
    void abrir(QWidget* contexto);
    // The face is leaving: later lookups and the confirmation touch nothing.
    void marcarCerrada();

    const EntradaCheckout& entrada() const { return _entrada; }
    const ContextoCobro& contexto() const { return _ctx; }
    Cara cara() const { return _cara; }

    // A fresh pricing of the current state.
    CobroFlowPricing pricing() const;

    const std::optional<domain::Venta>& ventaActual() const { return _ventaActual; }
    domain::MetodoPago metodo() const { return _metodo; }
    const QString& recibidoTexto() const { return _recibidoTexto; }
    bool procesando() const { return _procesando; }
    // Busy for the dialog: confirming, or the sales state holder charging.
    bool ocupado() const;
    bool cobroSoloComida() const { return _cobroSoloComida; }
    bool aplicarIva() const { return _aplicarIva; }
    const std::optional<domain::Cupon>& cupon() const { return _cupon; }
    double descuento() const { return _descuento; }
    double montoPagadoSesion() const { return _montoPagadoSesion; }
    double envioEntregado() const { return _envioEntregado; }
    bool imprimirTicket() const { return _imprimirTicket; }
    bool comandaEnviada() const { return _comandaEnviada; }
    int puntosCliente() const { return _puntosCliente; }
    double valorPunto() const { return _valorPunto; }
    bool abierta() const { return _abierta; }

    // Read from the order, else the draft.
    domain::TipoEntrega tipoEntrega() const;
    double costoEnvio() const;
    double subtotal() const;
    std::optional<QString> idCliente() const;
    std::optional<QString> nombreClienteMostrador() const;
    std::optional<QString> telefonoCliente() const;
    int puntosCanjeados() const;
    double descuentoPuntos() const;
    double pagadoAntes() const;
    // Credit is offered unless the order already is on credit, and never for selected lines.
    bool ofreceCredito() const;
    bool muestraCupon() const;
    bool muestraAvisoRepartidor() const;
    bool muestraPuntos() const;
    QString titulo() const;

    // --- the cashier's choices
    // The dialog empties the amount; the phone keeps it.
    void setMetodo(domain::MetodoPago metodo);
    void setRecibidoTexto(const QString& texto);
    // Either choice empties the amount.
    void setCobroSoloComida(bool soloComida);
    void setAplicarIva(bool aplicar);
    void setCupon(const std::optional<domain::Cupon>& cupon, double descuento);
    // Writes the shared preference, then takes the value.
    void setImprimirTicket(bool imprimir);

    // The receipt preference both checkout faces share; a missing key means off.
    static bool leerImprimirTicket(const platform::Preferences& preferencias);
    static void guardarImprimirTicket(platform::Preferences& preferencias, bool imprimir);

    // Confirms with the current pricing; nothing while it cannot confirm or a confirmation runs.
    QFuture<void> confirmar(const QString& logTag);

    // --- PantallaCobro
    QObject* objetoPantalla() override { return this; }
    bool montada() const override { return _abierta; }
    QWidget* contextoPantalla() const override { return _contexto; }
    void onProcesando(bool procesando) override;
    void onVentaActualizada(const domain::Venta& venta) override;
    void onAbonoRegistrado(const CobroAbonoUpdate& update) override;
    void cerrarCobro() override;

signals:
    void changed();
    // The amount was emptied or replaced by the state (the phone's field follows it).
    void recibidoReemplazado(const QString& texto);
    // The confirmation settled the charge: the face closes.
    void cerrarSolicitado();

private:
    void notificar();

    EntradaCheckout _entrada;
    Cara _cara;
    ContextoCobro _ctx;
    QPointer<QWidget> _contexto;
    bool _abierta = false;

    std::optional<domain::Venta> _ventaActual;
    bool _ventaReemplazada = false;
    domain::MetodoPago _metodo = domain::MetodoPago::efectivo;
    QString _recibidoTexto;
    bool _procesando = false;
    bool _cobroSoloComida = false;
    bool _aplicarIva = false;
    std::optional<domain::Cupon> _cupon;
    double _descuento = 0.0;
    double _montoPagadoSesion = 0.0;
    double _envioEntregado = 0.0;
    bool _imprimirTicket = false;
    bool _comandaEnviada = false;
    int _puntosCliente = 0;
    double _valorPunto = 1.0;
    // One id per pending payment: reused when the same confirmation is pressed again after a failure.
    QString _idOperacion;
};

} // namespace korvel::ui
