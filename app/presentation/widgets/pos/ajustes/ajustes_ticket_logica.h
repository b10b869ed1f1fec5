#pragma once

#include "app/domain/entities/marketing/cupon.h"
#include "app/domain/entities/ventas/cargo_extra_item.h"
#include "app/domain/enums/tipo_tarifa_envio.h"
#include "app/domain/enums/user_role.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace korvel::ui {

class CartState;

// The working copy the ticket adjustments edit: nothing reaches the cart until it is applied. Texts are the
// fields as typed; numbers are read from them when needed (blank or unreadable counts as 0).
struct AjustesTicketBorrador {
    enum TipoDescuento {
        monto = 0,
        porcentaje = 1,
        cupon = 2
    };

    bool esMesero = false;
    bool mostrarTabEnvio = false;
    domain::TipoTarifaEnvio tipoTarifa = domain::TipoTarifaEnvio::estandar;
    domain::TipoTarifaEnvio tipoTarifaInicial = domain::TipoTarifaEnvio::estandar;
    QString costoEspecial;
    int tipoDescuento = monto;
    QString descuentoMonto;
    QString descuentoPorcentaje;
    QString codigoCupon;
    std::optional<domain::Cupon> cuponValidado;
    std::optional<QString> errorCupon;
    bool validandoCupon = false;
    int tipoPropina = 0; // 0 amount, 1 percentage
    QString propinaValor;
    std::optional<QString> idCajita;
    int tipoCargo = 0; // 0 amount, 1 percentage
    QString cargoValor;
    QString cargoConcepto;
    std::vector<domain::CargoExtraItem> cargosExtra;
    bool aplicarIva = false;
    QString puntosManual;
    bool aplicarPuntos = false;
    std::int64_t puntosACanjear = 0;
    bool esRedondeo = false;
};

// A typed number: trimmed, blank, unreadable or not finite counts as 0.
double leerNumero(const QString& texto);
// A held value as the field shows it again: at most two decimals, no trailing zeros ("12.75", "13", "12.5");
// empty for 0 or less.
QString textoRetenido(double valor);

// The working copy of a cart when the adjustments open, for the operator's role.
AjustesTicketBorrador borradorDesdeCarrito(const CartState& cart, std::optional<domain::UserRole> rol);

// The discount being edited on `subtotal`, kept within [0, subtotal].
double descuentoLocalEstimado(const AjustesTicketBorrador& b, double subtotal);
// The pending charge typed but not added (0 when not above 0).
double cargoPendiente(const AjustesTicketBorrador& b, double subtotal);
// The tip the form describes on a base (subtotal less discount, never below 0).
double propinaCalculada(int tipo, const QString& valor, double base);
// The ticket total before points with every value being edited; `deliveryActual` is the cart's delivery.
double totalPrevioPuntosEstimado(const AjustesTicketBorrador& b, double subtotal, double deliveryActual);

// Why a looked-up coupon is refused for this cart, or nothing when it is accepted.
std::optional<QString> rechazoCupon(const std::optional<domain::Cupon>& cupon, bool enLinea,
                                    const std::optional<QString>& clienteId, double subtotal);

// The most points a ticket of `total` can take: total ÷ point value rounded up, within [0, balance].
std::int64_t maximoPuntos(double total, double valorPunto, std::int64_t saldo);

// What the discount tab leaves on the ticket when applied: amount, percentage and the label of the audit.
struct DescuentoAplicado {
    double monto = 0.0;
    double porcentaje = 0.0;
    std::optional<domain::Cupon> cupon;
    QString etiqueta;
    QString tipo; // "monto", "porcentaje" or "cupon"
};
DescuentoAplicado descuentoAplicado(const AjustesTicketBorrador& b);

} // namespace korvel::ui
