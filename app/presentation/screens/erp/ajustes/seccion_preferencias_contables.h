#pragma once

#include "app/presentation/screens/erp/ajustes/servicios_ajustes_erp.h"

#include <QFrame>

class QComboBox;

namespace korvel::ui::erp {

// "Preferencias Contables": the main currency and the default account, each saved when chosen.
class SeccionPreferenciasContables : public QFrame {
    Q_OBJECT
public:
    explicit SeccionPreferenciasContables(ServiciosAjustesErp servicios, QWidget* parent = nullptr);

    void refrescar();

private:
    void elegirMoneda(int indice);
    void elegirCuenta(int indice);

    ServiciosAjustesErp _s;
    QComboBox* _moneda = nullptr;
    QComboBox* _cuenta = nullptr;
};

} // namespace korvel::ui::erp
