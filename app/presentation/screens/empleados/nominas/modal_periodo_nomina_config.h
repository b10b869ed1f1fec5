#pragma once

#include "app/presentation/screens/empleados/nominas/servicios_nominas.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace korvel::ui {

class ToggleSwitch;

// The weekly payroll cut-off: its weekday, and the start of the counting period (restarted from now, optionally
// with the accrued balances back to zero, or kept while only the weekday changes). Redraws when the settings
// change.
class ModalPeriodoNominaConfig : public QWidget {
    Q_OBJECT
public:
    ModalPeriodoNominaConfig(ServiciosNominas servicios, QString idNegocio, QWidget* parent = nullptr);

    static ModalPeriodoNominaConfig* mostrar(QWidget* contexto, const ServiciosNominas& servicios,
                                             const QString& idNegocio);

    int diaCorte() const { return _diaCorte; }
    bool guardando() const { return _guardando; }

private:
    void actualizar();
    void guardar(bool reiniciar);
    void ocupado(bool si);
    void cerrar();

    ServiciosNominas _s;
    QString _idNegocio;
    int _diaCorte = 6;
    bool _guardando = false;
    QToolButton* _cerrar = nullptr;
    QLabel* _iconoEstado = nullptr;
    QLabel* _estado = nullptr;
    std::vector<QPushButton*> _dias;
    ToggleSwitch* _reiniciarSaldos = nullptr;
    QPushButton* _soloDia = nullptr;
    QPushButton* _principal = nullptr;
    QStackedWidget* _contenidoPrincipal = nullptr;
};

} // namespace korvel::ui
