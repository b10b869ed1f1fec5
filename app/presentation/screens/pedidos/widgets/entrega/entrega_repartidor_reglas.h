#pragma once

#include "app/domain/entities/ventas/venta.h"

#include <QString>

#include <optional>

// What handing a delivery to a driver means for the till: the payment box, the notice to the cashier and
// whether the delivery fee is paid out of the drawer. One decision for all three, so what the cashier reads is
// what gets booked.
namespace korvel::ui::entrega_repartidor {

enum class TonoPago {
    efectivo,  // green: the driver collects the fee
    liquidado, // blue: food and fee paid by card or transfer
    pagado,    // light green: paid, no fee to settle
};

struct CajaPago {
    TonoPago tono = TonoPago::pagado;
    QString titulo;
    QString detalle; // empty when the box has one line
};

enum class TipoAviso {
    sinSalidaCaja,      // green: no cash leaves the till
    cobrarAlRepartidor, // orange: the driver pays the shop the food balance first
    pagarEnvio,         // orange: the till pays the driver the prepaid fee
};

struct Aviso {
    TipoAviso tipo = TipoAviso::sinSalidaCaja;
    QString encabezado;
    QString linea1;
    QString linea2;
};

struct Decision {
    double envio = 0;
    double comida = 0;
    CajaPago caja;
    std::optional<Aviso> aviso; // only with a delivery fee
    bool pagarEnvio = false;    // book the fee as a cash exit and open the drawer
};

// "$1234.50": two decimals, no thousands separator.
QString dinero(double monto);
Decision decidir(const domain::Venta& venta);
// "Recibe otra persona: Ana · 55…" or "Tel. quien recibe: 55…"; empty when neither is given.
QString lineaReceptor(const domain::Venta& venta);
// The receipt switch starts on for a card or transfer order whose receipt was not printed yet.
bool imprimirAlAbrir(const domain::Venta& venta, bool ticketYaImpreso);

QString conceptoPagoEnvio(const QString& folio);
// One payout per order: a repeated hand-over writes the same movement.
QString idPagoEnvio(const QString& idVenta);

} // namespace korvel::ui::entrega_repartidor
