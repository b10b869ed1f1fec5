/*
 * Declares the widget that records one manual cash movement, together with the bundle of callbacks
 * and shared objects through which it reaches the rest of the program. The widget takes that
 * bundle by value, so whoever opens it decides how data is loaded, who authorises and what gets
 * printed. `mostrar` is the static way in, and its presets can fix the first choices. From there
 * `registrar` works on the state held in the fields, while the private save steps receive the
 * amount, texts and approver as arguments.
 */
#pragma once

#include "app/domain/entities/cortes_caja/cajita_propina.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/domain/entities/erp/movimiento_caja_erp.h"
#include "app/domain/entities/erp/proveedor.h"
#include "app/domain/entities/ventas/resultado_autorizacion.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/widgets/pos/dialogs/dialogos_pin.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// Forward declarations are enough here because these classes appear only as pointers. A source
// file that calls into them must include their headers itself.
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::platform {
class Preferences;
}

namespace korvel::ui {

class CampoConceptoSalida;
class CortesCajaProvider;
class SwitchImpresionComprobante;

// What the cash movement dialog and the tip-jar dialogs reach.
struct MovimientoCajaServicios {
    // Held by shared_ptr, so every copy of this struct works on the same provider. The
    // std::function members can be left empty, and calling an empty one throws
    // std::bad_function_call, so an entry must be filled or tested before it is called.
    std::shared_ptr<CortesCajaProvider> cortes;
    // A function rather than a stored value, so the id is looked up at the moment it is needed.
    // The result may be empty and must be tested before use.
    std::function<std::optional<QString>()> idNegocio;
    // The employee operating the terminal (role of the shift), else the signed-in profile.
    std::function<std::optional<domain::Empleado>()> operador;
    std::function<std::optional<domain::UserProfile>()> perfil;
    std::function<std::vector<domain::Empleado>()> empleados;
    // Signals its end by running `listo`, unlike the neighbouring entries, which return a future.
    std::function<void(std::function<void()> listo)> cargarEmpleados;
    std::function<QFuture<std::vector<domain::Proveedor>>(const QString& idNegocio)> proveedores;
    // The stored supplier, or none.
    std::function<QFuture<std::optional<domain::Proveedor>>(const QString& idNegocio, const QString& nombre,
                                                            const std::optional<QString>& telefono)>
        crearProveedor;
    std::function<QFuture<QStringList>(const QString& idNegocio)> conceptosSalida;
    // Books the movement in the ledger's default group; never fails.
    std::function<QFuture<void>(domain::MovimientoCajaErp movimiento)> registrarEnErp;
    // The answer has two layers: the future finishes, and the optional inside it may still hold no
    // result. Test the optional before reading the approver from it.
    std::function<QFuture<std::optional<domain::ResultadoAutorizacion>>(QWidget* contexto,
                                                                        const SolicitudAutorizacion& solicitud)>
        autorizar;
    std::function<void(const domain::AlertaAdminInformativa& alerta)> alertaAdmin;
    std::function<void(const RegistroActividadProvider::Evento& evento)> registrarEvento;
    std::function<QFuture<int>(QWidget* contexto, const QString& entrego, const QString& receptor,
                               const QString& referencia, double monto)>
        imprimirPropina;
    std::function<QFuture<bool>(QWidget* contexto, const QString& motivo)> abrirCajon;
    // The `abrirCajon` parameter is a flag of this call and is unrelated to the `abrirCajon`
    // function declared just above, although they share a name.
    std::function<QFuture<bool>(QWidget* contexto, const domain::MovimientoCaja& movimiento, bool abrirCajon,
                                const std::optional<QString>& autorizadoPor,
                                const std::optional<QString>& nombreUsuario)>
        imprimirMovimiento;
    std::shared_ptr<platform::Preferences> preferencias;
};

// Each field left empty means that choice is not preset. The tip jar is given by id, not as an
// entity, so it still has to be looked up and may match nothing.
struct PresetsMovimiento {
    std::optional<domain::TipoMovimientoCaja> tipo;
    std::optional<QString> subtipo;
    std::optional<QString> idCajitaPropina;
};

// "Registrar Movimiento de Caja": one entry, exit (expense, supplier payment, tip withdrawal) or refund outside a
// sale. Its movement id is made when it opens, so a save retried after a failure or a time-out records once.
// A non-administrator's exit or refund needs an administrator's PIN; while the movement is being saved and its
// ledger entry, alert, log, voucher and drawer follow, the dialog cannot be closed.
class DialogoRegistrarMovimientoCaja : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kPreferenciaImprimir = "imprimir_comprobante_movimiento_caja";

    DialogoRegistrarMovimientoCaja(MovimientoCajaServicios servicios, std::optional<QString> idCorte,
                                   PresetsMovimiento presets, QWidget* parent = nullptr);
    ~DialogoRegistrarMovimientoCaja() override;

    // Opens over `contexto`'s window; completes when it closes.
    static QFuture<void> mostrar(QWidget* contexto, MovimientoCajaServicios servicios, std::optional<QString> idCorte,
                                 PresetsMovimiento presets = {});

    // These accessors hand out the live widgets, not copies. The pointers start as null and stay
    // the dialog's: callers must not delete them or keep them after it is gone.
    QLineEdit* campoMonto() const { return _monto; }
    CampoConceptoSalida* campoConcepto() const { return _concepto; }
    QPushButton* botonRegistrar() const { return _registrar; }
    QPushButton* botonCancelar() const { return _cancelar; }
    SwitchImpresionComprobante* interruptorImpresion() const { return _switch; }
    // Reports the saving of the movement alone. The saving of a new supplier has its own flag,
    // `_guardandoProveedor`, which this does not show.
    bool guardando() const { return _guardando; }
    domain::TipoMovimientoCaja tipo() const { return _tipo; }
    // Returned by reference, as are the method and the movement id. The reference follows later
    // changes to the field and dies with the dialog, so copy the value to keep it.
    const QString& subtipo() const { return _subtipo; }
    const QString& metodoPago() const { return _metodo; }
    const QString& idMovimiento() const { return _idMovimiento; }

    void registrar();

protected:
    // The base is a plain QWidget, so QDialog's handling of Escape and Enter is not inherited and
    // any such key has to be dealt with here.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The starting values describe an unknown operator: no role, empty id and name, and not an
    // administrator. Code that fails to find an operator therefore ends up without administrator
    // rights.
    struct Operador {
        std::optional<domain::UserRole> rol;
        QString id;
        QString nombre;
        bool esAdmin = false;
    };
    Operador operador() const;
    QString negocio() const;
    void iniciarCargas();
    void redibujar();
    void agregarSeccion(QWidget* seccion);
    void elegirTipo(domain::TipoMovimientoCaja tipo);
    void elegirSubtipo(const QString& subtipo);
    void elegirCajita(const domain::CajitaPropina& cajita);
    void guardarNuevoProveedor();
    void setGuardando(bool guardando);
    void fallo(const QString& texto);
    // The texts and the approver are taken by value, so this step owns them for as long as an
    // asynchronous save needs. `despuesDeGuardar` and `terminar` take references instead, so
    // whatever they hand to a later callback must be copied first.
    void guardar(double monto, QString concepto, QString conceptoLedger, std::optional<QString> idAprobador,
                 std::optional<QString> nombreAprobador, QString metodoAutorizacion, QString titulo);
    void despuesDeGuardar(const domain::MovimientoCaja& movimiento, double monto, const QString& conceptoLedger,
                          const std::optional<QString>& idAprobador, const std::optional<QString>& nombreAprobador,
                          const QString& metodoAutorizacion, const QString& titulo);
    void terminar(const domain::MovimientoCaja& movimiento, double monto, const std::optional<QString>& nombreAprobador,
                  const QString& metodoAutorizacion, const QString& titulo);
    std::optional<domain::CajitaPropina> cajita(const QString& id) const;
    std::vector<domain::Proveedor> proveedoresOfrecidos() const;

    MovimientoCajaServicios _s;
    std::optional<QString> _idCorte;
    QString _idMovimiento;
    // Has no initial value here, unlike `_metodo`, so the constructor has to set it before
    // `tipo()` is read.
    domain::TipoMovimientoCaja _tipo;
    QString _subtipo;
    QString _metodo = QStringLiteral("efectivo");
    std::optional<QString> _idProveedor;
    std::optional<domain::Proveedor> _proveedorCreado;
    std::vector<domain::Proveedor> _proveedores;
    std::optional<QString> _idCajita;
    std::optional<QString> _nombreCajita;
    bool _mostrarNuevoProveedor = false;
    bool _guardandoProveedor = false;
    bool _guardando = false;
    bool _imprimir = true;
    // The approver of the movement being saved, for its log entry.
    std::optional<QString> _idAprobadorPendiente;

    // The widget pointers below are null until the dialog is built, so code that runs earlier must
    // not use them.
    QWidget* _secciones = nullptr;
    QVBoxLayout* _columnaSecciones = nullptr;
    QLineEdit* _monto = nullptr;
    CampoConceptoSalida* _concepto = nullptr;
    QLineEdit* _nuevoNombre = nullptr;
    QLineEdit* _nuevoTelefono = nullptr;
    SwitchImpresionComprobante* _switch = nullptr;
    QPushButton* _cancelar = nullptr;
    QPushButton* _registrar = nullptr;
};

} // namespace korvel::ui
