#pragma once

#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/servicios_dialogos_credito.h"

#include <QWidget>

class QPushButton;
class QToolButton;

namespace korvel::ui {

class CampoMonto;

// An administrator sets, changes or removes one customer's credit limit (0: credit without a cap). Closes with
// no result; the new limit reaches the screens through the credit state holder.
class ModalAjustarLimiteCredito : public QWidget {
    Q_OBJECT
public:
    ModalAjustarLimiteCredito(ServiciosDialogosCredito servicios, domain::CreditoCliente cuenta,
                              QWidget* parent = nullptr);

    static void mostrar(QWidget* contexto, ServiciosDialogosCredito servicios, domain::CreditoCliente cuenta);

    bool guardando() const { return _guardando; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void guardar(double limite);
    void ocupado(bool si);
    void cerrar();

    ServiciosDialogosCredito _s;
    domain::CreditoCliente _cuenta;
    bool _guardando = false;
    CampoMonto* _campo = nullptr;
    QPushButton* _sinLimite = nullptr;
    QPushButton* _guardar = nullptr;
    QToolButton* _cerrar = nullptr;
};

} // namespace korvel::ui
