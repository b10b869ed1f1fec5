#pragma once

#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/presentation/screens/cuentas_por_cobrar/cuentas_por_cobrar_servicios.h"

#include <QFrame>

#include <optional>

class QVBoxLayout;

namespace korvel::ui {

// Who the debtor is (initials, name, phone, on the payroll or not), the credit limit with how much of it is in
// use, and the actions on the whole account: the name, the statement by WhatsApp, the vehicles, the employee
// record and the limit. Built from the account it is given; it follows the operator, the profile and the staff
// list. Its changes reach the screen through the credit state holder.
class ClienteInfoHeaderCard : public QFrame {
    Q_OBJECT
public:
    ClienteInfoHeaderCard(CuentasPorCobrarServicios servicios, domain::CreditoCliente cuenta,
                          QWidget* parent = nullptr);

    const std::optional<domain::Empleado>& empleadoVinculado() const { return _vinculado; }

    // Runs the actions as their buttons do.
    void editarNombre();
    void enviarWhatsApp();
    void abrirAutos();
    void abrirNomina();

private:
    void construir();

    CuentasPorCobrarServicios _s;
    domain::CreditoCliente _cuenta;
    std::optional<domain::Empleado> _vinculado;
    QVBoxLayout* _raiz = nullptr;
    QWidget* _contenido = nullptr;
};

// The limit bar: `porcentaje` (0 to 1) filled in the colour of its threshold.
class BarraLimiteCredito : public QWidget {
    Q_OBJECT
public:
    explicit BarraLimiteCredito(double porcentaje, QWidget* parent = nullptr);

    double porcentaje() const { return _porcentaje; }
    QColor colorRelleno() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _porcentaje;
};

} // namespace korvel::ui
