#pragma once

#include "app/presentation/screens/empleados/widgets/form/empleado_form_reglas.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace korvel::ui {

// A change a section asks of the form's values; the form applies it and shows the new values everywhere.
using CambioEmpleado = std::function<void(const std::function<void(ValoresEmpleadoForm&)>&)>;

// A part of the employee form: it shows the values it is given and reports every change; it keeps nothing.
class SeccionEmpleadoForm : public QWidget {
    Q_OBJECT
public:
    explicit SeccionEmpleadoForm(CambioEmpleado cambiar, QWidget* parent = nullptr)
        : QWidget(parent), _cambiar(std::move(cambiar)) {}
    virtual void mostrar(const ValoresEmpleadoForm& v) = 0;

protected:
    CambioEmpleado _cambiar;
};

// A section caption: small grey capitals.
QLabel* etiquetaSeccion(const QString& texto, QWidget* parent = nullptr);

} // namespace korvel::ui
