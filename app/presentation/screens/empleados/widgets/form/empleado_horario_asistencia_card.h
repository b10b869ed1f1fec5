#pragma once

#include "app/presentation/screens/empleados/widgets/form/seccion_empleado_form.h"
#include "app/presentation/widgets/filtro_monto.h"

#include <QPushButton>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;

namespace korvel::ui {

class ToggleSwitch;

// "HORARIO, ASISTENCIA Y BIOMETRÍA": attendance control, scheduled hours, working days, tolerance, and the
// fingerprint and QR badge of an employee already saved.
class EmpleadoHorarioAsistenciaCard : public SeccionEmpleadoForm {
    Q_OBJECT
public:
    struct Acciones {
        // Opens the enrolment; answers the template stored by it, none when closed without one.
        std::function<std::optional<QString>(const domain::Empleado&)> enrolarHuella;
        std::function<void(const domain::Empleado&)> verGafete;
        // The 24-hour picker; `alElegir` gets "HH:mm" or nothing when cancelled.
        std::function<void(QWidget* sobre, const QString& inicial, std::function<void(std::optional<QString>)>)>
            elegirHora;
    };

    EmpleadoHorarioAsistenciaCard(std::optional<domain::Empleado> empleado, int toleranciaInicial, Acciones acciones,
                                  CambioEmpleado cambiar, QWidget* parent = nullptr);
    void mostrar(const ValoresEmpleadoForm& v) override;

    ToggleSwitch* interruptor() const { return _control; }
    QPushButton* tileEntrada() const { return _entrada; }
    QPushButton* tileSalida() const { return _salida; }
    QPushButton* limpiarEntrada() const { return _limpiarEntrada; }
    QPushButton* chipDia(int dia) const { return _dias.at(dia - 1); }
    QLabel* resumen() const { return _resumen; }
    QLineEdit* campoTolerancia() const { return _tolerancia; }
    QPushButton* botonHuella() const { return _huella; }
    QPushButton* botonGafete() const { return _gafete; }

    // The hour and minute the picker opens at for a stored text; 08:00 when it does not read.
    static QString horaInicialPicker(const std::optional<QString>& texto);

private:
    void elegir(bool entrada);

    std::optional<domain::Empleado> _empleado;
    Acciones _acciones;
    std::optional<QString> _horaInicio;
    std::optional<QString> _horaFin;
    std::optional<QString> _huellaForm;
    std::vector<int> _diasActuales;

    ToggleSwitch* _control = nullptr;
    QLabel* _estado = nullptr;
    QLabel* _inactivo = nullptr;
    QWidget* _detalle = nullptr;
    QPushButton* _entrada = nullptr;
    QPushButton* _salida = nullptr;
    QPushButton* _limpiarEntrada = nullptr;
    QPushButton* _limpiarSalida = nullptr;
    std::array<QPushButton*, 7> _dias{};
    QLabel* _resumen = nullptr;
    CampoMonto* _tolerancia = nullptr;
    QPushButton* _huella = nullptr;
    QPushButton* _gafete = nullptr;
};

} // namespace korvel::ui
