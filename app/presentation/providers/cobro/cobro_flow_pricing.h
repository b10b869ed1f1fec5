#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/domain/enums/metodo_pago.h"
#include "app/domain/services/calculador_prioridad_pagos_envio.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::ui {

// What a checkout screen knows when it repaints. Either `ventaActual` or `draft` is present.
struct CobroFlowEntrada {
    // The sale as the checkout knows it now: absent for a new ticket until its order exists; replaced after
    // the order is created, re-priced and after each payment on account.
    std::optional<domain::Venta> ventaActual;
    // The stored sale the checkout was opened with.
    std::optional<domain::Venta> venta;
    // The new ticket the checkout was opened with.
    std::optional<domain::VentaDraft> draft;
    // Lines charged in a split by lines.
    std::optional<QStringList> idsDetallesACobrar;
    // Overrides the amount still due on the main sale.
    std::optional<double> totalACobrar;
    // Further open sales charged together with the main one.
    std::optional<std::vector<domain::Venta>> ventasAdicionales;
    domain::MetodoPago metodo = domain::MetodoPago::efectivo;
    bool cobroSoloComida = false;
    bool aplicarIva = false;
    // The whole discount the checkout shows.
    double descuento = 0.0;
    // Paid on the main sale during this checkout; read only while `ventaActual` is absent.
    double montoPagadoSesion = 0.0;
    // Delivery money already handed to the driver from the till.
    double envioEntregado = 0.0;
    QString recibidoTexto;
    bool procesando = false;
};

// Named arguments of CobroFlowPricing::calcularPrioridad; absent ones take the checkout's own values.
struct PrioridadOverrides {
    std::optional<double> abonoActual;
    std::optional<bool> esElectronicoOverride;
    std::optional<bool> soloComidaOverride;
};

// The checkout's amounts and flags. Every getter recomputes from the inputs on each read (screens build one
// per repaint, so there is nothing to invalidate); the tax is taken to the centavo and amounts are compared
// centavo by centavo (core::compararMontos).
class CobroFlowPricing {
public:
    static constexpr double kTasaIva = 0.16;

    explicit CobroFlowPricing(CobroFlowEntrada entrada);

    const CobroFlowEntrada& entrada() const { return _e; }

    double recVal() const;
    double cambio() const;
    double baseIvaPrincipal() const;
    double ivaPrincipal() const;
    double ivaParaVentaAdicional(const domain::Venta& v) const;
    double ivaAdicionales() const;
    double ivaMonto() const;
    double descuentoAdicional() const;
    double totalPrincipalConIva() const;
    bool esDomicilio() const;
    bool esDivision() const;
    bool tieneAdicionales() const;
    bool esRecobro() const;
    bool esSimple() const { return !esDivision() && !tieneAdicionales(); }
    domain::ResultadoPrioridadPagoEnvio calcularPrioridad(const PrioridadOverrides& o = {}) const;
    double totalBase() const;
    double totalTodoOriginal() const;
    double totalTodoConRedondeo() const;
    double totalSoloComidaConRedondeo() const;
    double envioPendienteUI() const;
    bool puedeElegirSoloComida() const;
    double saldoConIvaParaVentaAdicional(const domain::Venta& v) const;
    double totalVentasAdicionales() const;
    bool esAbonoParcial() const;
    bool puedeConfirmar() const;

    // Shared lookups, public for the confirmation and the screens.
    double pagadoHastaAhora() const;
    double descuentoGuardado() const;
    double ivaGuardado() const;
    double costoEnvio() const;
    double subtotal() const;
    // Amount still due on the main sale (the override, else the current sale's balance floored at 0, else the
    // draft's total less what this checkout already took).
    double saldoPrincipal() const;
    std::optional<QString> telefonoCliente() const;
    std::optional<QString> idCliente() const;
    std::optional<QString> nombreClienteMostrador() const;
    int puntosCanjeados() const;
    double descuentoPuntos() const;

private:
    CobroFlowEntrada _e;
};

// The amount-received field read as a number: trimmed, commas dropped; anything unreadable (letters, a lone
// point, "nan") is 0.
double leerMontoRecibido(const QString& texto);

// A credit sale names its customer: a trimmed phone of at least 7 characters or a non-blank customer id.
bool clienteIdentificadoParaCredito(const std::optional<QString>& telefono, const std::optional<QString>& idCliente);
// A counter name stands for a customer unless blank, "deuda general" or containing "mostrador" (any case).
bool nombreMostradorIdentifica(const std::optional<QString>& nombre);

} // namespace korvel::ui
