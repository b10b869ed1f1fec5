#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/presentation/screens/empleados/nominas/servicios_nominas.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;
class QToolButton;

namespace korvel::ui {

class CampoMonto;

// One employee's salary settings: base salary, pay period, the group that pays it, the deduction cap, a fixed
// weekly loan instalment and the punctuality bonus (the business's rule, an amount of their own, or none). The
// cap's slider lands on tens only when moved: an unrounded stored cap is shown and saved as it is.
class ModalConfigurarSalario : public QWidget {
    Q_OBJECT
public:
    ModalConfigurarSalario(ServiciosNominas servicios, domain::Empleado empleado, QString idNegocio,
                           QWidget* parent = nullptr);

    static ModalConfigurarSalario* mostrar(QWidget* contexto, const ServiciosNominas& servicios,
                                           const domain::Empleado& empleado, const QString& idNegocio);

    double topeRetencion() const { return _topeRetencion; }
    QString modoBono() const;
    QString periodoPago() const;
    bool guardando() const { return _guardando; }

private:
    void actualizar();
    void guardar();
    void ocupado(bool si);
    void cerrar();

    ServiciosNominas _s;
    domain::Empleado _empleado;
    QString _idNegocio;
    double _topeRetencion = 50.0;
    bool _guardando = false;

    QToolButton* _cerrar = nullptr;
    CampoMonto* _sueldo = nullptr;
    QLabel* _errorSueldo = nullptr;
    QToolButton* _calculadora = nullptr;
    QComboBox* _periodo = nullptr;
    QComboBox* _grupo = nullptr;
    QLabel* _tope = nullptr;
    QSlider* _deslizador = nullptr;
    CampoMonto* _descuentoPrestamo = nullptr;
    QComboBox* _modoBono = nullptr;
    QWidget* _filaBonoMonto = nullptr;
    CampoMonto* _bonoMonto = nullptr;
    QPushButton* _cancelar = nullptr;
    QPushButton* _guardar = nullptr;
    QStackedWidget* _contenidoGuardar = nullptr;
};

} // namespace korvel::ui
