#pragma once

#include "app/presentation/screens/empleados/widgets/form/empleado_estaciones_section.h"
#include "app/presentation/screens/empleados/widgets/form/empleado_horario_asistencia_card.h"

#include <QDialog>
#include <QFuture>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

class ActiveEmpleadoProvider;
class CatalogoProvider;
class EmpleadoDatosBasicosSection;
class EmpleadoNominaCard;
class EmpleadoPermisosOperativosCard;
class EmpleadosProvider;
class ProfileProvider;

struct EmpleadoFormServicios {
    std::shared_ptr<EmpleadosProvider> empleados;
    std::shared_ptr<ActiveEmpleadoProvider> activo;
    std::shared_ptr<ProfileProvider> perfil;
    std::shared_ptr<PrintersProvider> printers;
    std::shared_ptr<CatalogoProvider> catalogo;
    AperturasEstacionEmpleado aperturas;
    EmpleadoHorarioAsistenciaCard::Acciones horario;
    // Moves the saved employee's cashier and kitchen printer links (employee id, cashier printer, kitchen
    // printer); empty: nothing is linked.
    std::function<QFuture<void>(const QString&, const std::optional<QString>&, const std::optional<QString>&)>
        asociarImpresoras;
    // Prints the test page on a printer for the name given; the future's failure text is shown.
    std::function<QFuture<void>(const domain::PrinterConfig&, const QString& nombre)> probarImpresora;
    // Confirms and runs the dismissal; answers true once the employee left the business.
    std::function<void(QWidget* sobre, const domain::Empleado&, std::function<void(bool)>)> darDeBaja;
};

// "Crear empleado" / "Editar empleado": one dialog holding every value of the employee; the sections only show
// them and report changes. A failed save keeps the dialog open with everything typed; closing it does not
// stop a save, and nothing touches a closed dialog.
class EmpleadoFormSheet : public QDialog {
    Q_OBJECT
public:
    // true: saved or dismissed; none: closed otherwise.
    using AlTerminar = std::function<void(std::optional<bool>)>;

    static EmpleadoFormSheet* open(QWidget* contexto, EmpleadoFormServicios servicios,
                                   std::optional<domain::Empleado> empleado = std::nullopt,
                                   const QString& nombreInicial = {}, const QString& telefonoInicial = {},
                                   AlTerminar alTerminar = {});

    EmpleadoFormSheet(EmpleadoFormServicios servicios, std::optional<domain::Empleado> empleado,
                      const QString& nombreInicial, const QString& telefonoInicial, QWidget* parent = nullptr);

    const ValoresEmpleadoForm& valores() const { return _v; }
    bool esEdicion() const { return _editado.has_value(); }
    bool guardando() const { return _guardando; }
    bool preparado() const { return _preparado; }

    EmpleadoDatosBasicosSection* datos() const { return _datos; }
    EmpleadoPermisosOperativosCard* permisos() const { return _permisos; }
    SelectorEstacionEmpleadoWidget* estaciones() const { return _estaciones; }
    EmpleadoEstacionesCatalogoSection* catalogo() const { return _catalogo; }
    EmpleadoNominaCard* nomina() const { return _nomina; }
    EmpleadoHorarioAsistenciaCard* horario() const { return _horario; }
    QPushButton* botonGuardar() const { return _guardar; }
    QPushButton* botonCerrar() const { return _cerrar; }
    QPushButton* botonBaja() const { return _baja; }

    // Runs "Guardar".
    void guardar();

    QSize sizeHint() const override;

signals:
    void terminado(std::optional<bool> resultado);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

private:
    void cambiar(const std::function<void(ValoresEmpleadoForm&)>& cambio);
    void mostrarValores();
    void preparar();
    void terminarPreparacion();
    void fallo(const QString& error);
    void probar(const domain::PrinterConfig& impresora);
    QString idNegocio() const;

    EmpleadoFormServicios _s;
    std::optional<domain::Empleado> _editado;
    // The employee's id, made when the form opens: a save pressed again after a failed one writes the same
    // employee instead of a second one.
    QString _id;
    ValoresEmpleadoForm _v;
    bool _guardando = false;
    bool _preparado = false;
    bool _preparacionPedida = false;
    std::optional<bool> _resultado;

    QPushButton* _cerrar = nullptr;
    QPushButton* _guardar = nullptr;
    QWidget* _progreso = nullptr;
    EmpleadoDatosBasicosSection* _datos = nullptr;
    EmpleadoPermisosOperativosCard* _permisos = nullptr;
    SelectorEstacionEmpleadoWidget* _estaciones = nullptr;
    EmpleadoEstacionesCatalogoSection* _catalogo = nullptr;
    EmpleadoNominaCard* _nomina = nullptr;
    EmpleadoHorarioAsistenciaCard* _horario = nullptr;
    QPushButton* _baja = nullptr;
};

} // namespace korvel::ui
