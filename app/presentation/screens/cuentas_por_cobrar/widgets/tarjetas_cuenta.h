#pragma once

#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/presentation/screens/cuentas_por_cobrar/cuentas_por_cobrar_servicios.h"

#include <QFrame>

#include <functional>

namespace korvel::ui {

// After an action that may have changed the account: the screen looks it up again by phone.
using RefrescarCuenta = std::function<void()>;

// "DEUDA TOTAL CONSOLIDADA": the total owed, its ticket and voucher parts, "Registrar Abono" and, for a cashier or
// an administrator, "Nuevo Vale".
class DeudaConsolidadaCard : public QFrame {
    Q_OBJECT
public:
    DeudaConsolidadaCard(CuentasPorCobrarServicios servicios, domain::CreditoCliente cuenta, RefrescarCuenta refrescar,
                         QWidget* parent = nullptr);

    void registrarAbono();
    void nuevoVale();

private:
    CuentasPorCobrarServicios _s;
    domain::CreditoCliente _cuenta;
    RefrescarCuenta _refrescar;
};

// "Tickets y Compras Pendientes": one card per unpaid credit ticket, oldest first, each opening its order detail.
class TicketsPendientesList : public QFrame {
    Q_OBJECT
public:
    TicketsPendientesList(domain::CreditoCliente cuenta, RefrescarCuenta refrescar, QWidget* parent = nullptr);
};

// "Crédito en Efectivo Pendiente": one card per pending cash voucher, with its reprint and its payment.
class ValesEfectivoList : public QFrame {
    Q_OBJECT
public:
    ValesEfectivoList(CuentasPorCobrarServicios servicios, domain::CreditoCliente cuenta, RefrescarCuenta refrescar,
                      QWidget* parent = nullptr);

private:
    CuentasPorCobrarServicios _s;
    domain::CreditoCliente _cuenta;
    RefrescarCuenta _refrescar;
};

// Who may lend a cash voucher: an administrator or a cashier (the operator's role, else the profile's).
bool puedeCrearVale(const CuentasPorCobrarServicios& s);

} // namespace korvel::ui
