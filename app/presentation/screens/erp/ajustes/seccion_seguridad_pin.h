#pragma once

#include "app/presentation/screens/erp/ajustes/servicios_ajustes_erp.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace korvel::ui {
class ToggleSwitch;
}

namespace korvel::ui::erp {

// "Seguridad y PIN de Consola": the PIN requirement switch and the operator's own PIN status.
class SeccionSeguridadPin : public QFrame {
    Q_OBJECT
public:
    explicit SeccionSeguridadPin(ServiciosAjustesErp servicios, QWidget* parent = nullptr);

    void refrescar();

private:
    void cambiarExigir(bool exigir);

    ServiciosAjustesErp _s;
    ToggleSwitch* _exigir = nullptr;
    QFrame* _panel = nullptr;
    QLabel* _icono = nullptr;
    QLabel* _tituloPanel = nullptr;
    QLabel* _textoPanel = nullptr;
    QPushButton* _botonPin = nullptr;
};

} // namespace korvel::ui::erp
