#pragma once

#include "app/presentation/screens/erp/ajustes/servicios_ajustes_erp.h"

#include <QFrame>

class QLabel;
class QSlider;

namespace korvel::ui {
class ToggleSwitch;
}

namespace korvel::ui::erp {

// "Alertas y Notificaciones": the reminder lead time (saved once per slider release), the ledger reminders
// switch, this device's two order-alert switches and the entry to the report export.
class SeccionAlertasNotificaciones : public QFrame {
    Q_OBJECT
public:
    explicit SeccionAlertasNotificaciones(ServiciosAjustesErp servicios, QWidget* parent = nullptr);

    void refrescar();

private:
    void guardarDias();
    void mostrarPosicion(int dias);

    ServiciosAjustesErp _s;
    QLabel* _chipDias = nullptr;
    QLabel* _etiquetaSlider = nullptr;
    QSlider* _dias = nullptr;
    ToggleSwitch* _recordatorios = nullptr;
    ToggleSwitch* _escritorio = nullptr;
    ToggleSwitch* _sonido = nullptr;
};

} // namespace korvel::ui::erp
