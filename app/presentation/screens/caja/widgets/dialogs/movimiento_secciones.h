#pragma once

// The sections of the cash movement dialog above its amount: kind and method, the supplier of a supplier
// payment, the jar of a tip withdrawal. Each is rebuilt from the dialog's values and reports choices back.

#include "app/domain/entities/cortes_caja/cajita_propina.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/erp/proveedor.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;

namespace korvel::ui {

struct SeccionTipoMetodoDatos {
    domain::TipoMovimientoCaja tipo = domain::TipoMovimientoCaja::entrada;
    QString subtipo;
    QString metodo;
    std::function<void(domain::TipoMovimientoCaja)> alElegirTipo;
    std::function<void(const QString&)> alElegirSubtipo;
    std::function<void(const QString&)> alElegirMetodo;
};
QWidget* crearSeccionTipoMetodo(const SeccionTipoMetodoDatos& d);

// The reserved entry of the supplier list that opens the new-supplier form.
inline const QString kCrearNuevoProveedor = QStringLiteral("__crear_nuevo__");

struct SeccionProveedorDatos {
    bool mostrarFormulario = false;
    bool guardando = false;
    std::vector<domain::Proveedor> proveedores;
    std::optional<QString> idProveedor;
    // Owned by the dialog: they keep what was typed while the section is rebuilt.
    QLineEdit* nombre = nullptr;
    QLineEdit* telefono = nullptr;
    std::function<void()> alCrear;
    std::function<void()> alCancelar;
    std::function<void()> alAbrirFormulario;
    std::function<void(const QString&)> alElegir;
};
QWidget* crearSeccionProveedor(const SeccionProveedorDatos& d);

struct SeccionCajitaDatos {
    std::vector<domain::CajitaPropina> cajitas;
    std::vector<domain::Empleado> empleados;
    std::optional<QString> idCajita;
    bool esAdmin = false;
    std::function<void(const domain::CajitaPropina&)> alElegir;
    std::function<void(double)> alSugerirMonto;
    std::function<void()> alConfigurar;
    std::function<void(const domain::CajitaPropina&)> alVerHistorial;
};
QWidget* crearSeccionCajita(const SeccionCajitaDatos& d);

// The member names of a jar ("Empleado" for an id the staff list lacks), joined with ", ".
QString nombresMiembros(const domain::CajitaPropina& cajita, const std::vector<domain::Empleado>& empleados);

} // namespace korvel::ui
