#pragma once

#include "app/presentation/screens/empleados/pestanas_empleados.h"
#include "app/presentation/screens/empleados/widgets/form/empleado_form_sheet.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QTabWidget;
class QToolButton;

namespace korvel::core {
class BiometricReaderService;
}

namespace korvel::ui {

class ActiveEmpleadoProvider;
class AsistenciasProvider;
class CortesCajaProvider;
class EmpleadosProvider;
class PrintersProvider;
class ProfileProvider;

struct EmpleadosScreenServicios {
    std::shared_ptr<EmpleadosProvider> empleados;
    std::shared_ptr<ActiveEmpleadoProvider> activo;
    std::shared_ptr<ProfileProvider> perfil;
    std::shared_ptr<PrintersProvider> printers;
    std::shared_ptr<CortesCajaProvider> cortes;
    std::shared_ptr<AsistenciasProvider> asistencias;
    std::shared_ptr<core::BiometricReaderService> lector;
    EmpleadoFormServicios formulario;
};

// "Empleados": the staff tab (administrators only), then the attendance and payroll tabs their features
// register. The tab set follows the administrator flag of the operator (else the profile), keeping the
// selected position when it changes.
class EmpleadosScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kPestanaPlantilla = "plantilla";

    explicit EmpleadosScreen(EmpleadosScreenServicios servicios, QWidget* parent = nullptr);

    bool esAdministrador() const { return _esAdministrador; }
    // The ids of the tabs shown, in order.
    QStringList pestanas() const { return _ids; }
    QTabWidget* tabs() const { return _tabs; }
    // Business id of the screen: the active business, else the profile's, else empty.
    QString idNegocio() const;
    // The form over this screen: none creates an employee.
    void abrirFormulario(const std::optional<domain::Empleado>& empleado);

private:
    void construirAcciones(QWidget* cabecera);
    bool calcularAdministrador() const;
    void alCambiarSesion();
    void construirPestanas(int posicion);
    void construirPaginaSiFalta(int indice);
    QWidget* crearPagina(const QString& id, const QString& titulo);

    EmpleadosScreenServicios _s;
    bool _esAdministrador = false;
    QStringList _ids;
    QTabWidget* _tabs = nullptr;
    QToolButton* _vincular = nullptr;
};

} // namespace korvel::ui
