#pragma once

#include "app/presentation/screens/empleados/widgets/form/seccion_empleado_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace korvel::ui {

class SelectorMultiRolEmpleado;
class ToggleSwitch;

// Name, phone, roles and access PIN.
class EmpleadoDatosBasicosSection : public SeccionEmpleadoForm {
    Q_OBJECT
public:
    EmpleadoDatosBasicosSection(bool yaTienePin, CambioEmpleado cambiar, QWidget* parent = nullptr);
    void mostrar(const ValoresEmpleadoForm& v) override;
    // Shows each field's message; true when every field passes.
    bool validar(const ValoresEmpleadoForm& v);

    QLineEdit* campoNombre() const { return _nombre; }
    QLineEdit* campoTelefono() const { return _telefono; }
    QLineEdit* campoPin() const { return _pin; }
    SelectorMultiRolEmpleado* roles() const { return _roles; }

private:
    bool _yaTienePin;
    QLineEdit* _nombre = nullptr;
    QLineEdit* _telefono = nullptr;
    QLineEdit* _pin = nullptr;
    QLabel* _errorNombre = nullptr;
    QLabel* _errorTelefono = nullptr;
    QLabel* _errorPin = nullptr;
    SelectorMultiRolEmpleado* _roles = nullptr;
};

// The ERP console panel (administrators) and the two POS permissions.
class EmpleadoPermisosOperativosCard : public SeccionEmpleadoForm {
    Q_OBJECT
public:
    explicit EmpleadoPermisosOperativosCard(CambioEmpleado cambiar, QWidget* parent = nullptr);
    void mostrar(const ValoresEmpleadoForm& v) override;
    bool validar(const ValoresEmpleadoForm& v);

    QWidget* panelErp() const { return _panelErp; }
    ToggleSwitch* interruptorErp() const { return _erp; }
    QLineEdit* campoPinErp() const { return _pinErp; }
    ToggleSwitch* interruptorDomicilio() const { return _domicilio; }
    ToggleSwitch* interruptorNotificaciones() const { return _notificaciones; }

private:
    QWidget* _panelErp = nullptr;
    ToggleSwitch* _erp = nullptr;
    QWidget* _bloquePinErp = nullptr;
    QLineEdit* _pinErp = nullptr;
    QLabel* _errorPinErp = nullptr;
    ToggleSwitch* _domicilio = nullptr;
    ToggleSwitch* _notificaciones = nullptr;
};

// Base salary and pay period; nothing for a kiosk.
class EmpleadoNominaCard : public SeccionEmpleadoForm {
    Q_OBJECT
public:
    explicit EmpleadoNominaCard(CambioEmpleado cambiar, QWidget* parent = nullptr);
    void mostrar(const ValoresEmpleadoForm& v) override;

    QLineEdit* campoSueldo() const { return _sueldo; }
    QComboBox* periodo() const { return _periodo; }

private:
    QLineEdit* _sueldo = nullptr;
    QComboBox* _periodo = nullptr;
};

// A six-digit field whose characters hide; the eye at its end shows them.
QLineEdit* campoPinOculto(const QString& nombre, QWidget* parent);

} // namespace korvel::ui
