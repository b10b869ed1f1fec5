#pragma once

#include "app/core/services/operador_jwt_result.h"
#include "app/core/services/pin_hash_helper.h"
#include "app/core/services/supabase_auth_bridge.h"
#include "app/core/utils/subscription.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/domain/entities/estaciones/estacion_autoservicio.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/domain/repositories/empleados_repository.h"
#include "app/platform/preferences/preferences.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::platform {
class BackendClient;
}
namespace korvel::data {
class RtdbSignalsService;
}

namespace korvel::ui {

// The operator of the terminal and the operator session: who works and in which role (`actingRole`), whether
// a PIN must be set first, whether the role of the shift is still to be chosen, an offline login waiting for
// its token, the ERP console, and why the last operator was sent out. Logins open the session (PIN checked
// by the platform, else offline against the staff copy's verifiers), logouts end it; the access guard reads
// it to pick the screen. Preferences "active_empleado_id" / "active_empleado_rol" name the operator within
// one run (start-up removes the id). GUI thread only; blocking calls run on workers.
class ActiveEmpleadoProvider : public QObject {
    Q_OBJECT
public:
    // What the provider needs of the backend session (the session bridge in the program; fakes in tests).
    struct Sesion {
        std::function<core::OperadorJwtResult(const QString& idNegocio, const core::OperadorLogin& login)> mint;
        std::function<bool(const std::optional<QString>& rol, std::optional<bool> esErp)> refresh;
        std::function<void()> clearOperador;
        std::function<bool()> hasOperadorJwt;
        std::function<bool()> isTerminalSession;
        std::function<std::optional<QString>()> idNegocioSeleccionado;
        std::function<bool()> tokenEsErp;

        static Sesion desde(std::shared_ptr<core::SupabaseAuthBridge> bridge);
    };
    // The fleet tables: the PIN check of a fleet and whether the fleet has a PIN.
    struct Flotillas {
        // (fleet id, PIN) → {"tipo": "gerente"|"operador", "operador": row} or {"error": code}.
        std::function<core::json::Json(const QString& idFlotilla, const QString& pin)> login;
        // (fleet id) → {"nombre", "tiene_pin"} or nothing when the fleet does not exist.
        std::function<std::optional<core::json::Json>(const QString& idFlotilla)> leer;
        // (operator id) → the operadores_flotilla row, or nothing.
        std::function<std::optional<core::json::Json>(const QString& idOperador)> operador;

        static Flotillas desde(std::shared_ptr<platform::BackendClient> backend);
    };
    struct Dependencias {
        std::shared_ptr<domain::EmpleadosRepository> empleados;
        std::shared_ptr<platform::Preferences> preferences;
        Sesion sesion;
        Flotillas flotillas;
        std::shared_ptr<data::RtdbSignalsService> senales; // may be null: no watch
        std::function<QDateTime()> ahora = [] { return QDateTime::currentDateTime(); };
    };

    static constexpr const char* kIdKey = "active_empleado_id";
    static constexpr const char* kRolKey = "active_empleado_rol";
    static constexpr const char* kKdsNombreKey = "active_kds_estacion_nombre";
    static constexpr const char* kAutoNombreKey = "active_autoservicio_estacion_nombre";
    static constexpr const char* kAutoMesaIdKey = "active_autoservicio_estacion_mesa_id";
    static constexpr const char* kAutoMesaNombreKey = "active_autoservicio_estacion_mesa_nombre";

    static const QString kMotivoDesactivado;
    static const QString kMotivoOffline;

    explicit ActiveEmpleadoProvider(Dependencias deps, QObject* parent = nullptr);
    ~ActiveEmpleadoProvider() override;

    const std::optional<domain::Empleado>& empleadoActivo() const { return _empleadoActivo; }
    // The role the operator works under in this shift; none without an operator.
    std::optional<domain::UserRole> actingRole() const;
    bool isLoading() const { return _isLoading; }
    const std::optional<QString>& error() const { return _error; }
    const std::optional<QString>& kickedReason() const { return _kickedReason; }
    bool necesitaConfigurarPin() const { return _necesitaConfigurarPin; }
    bool modoErp() const { return _modoErp; }
    bool mostrarSelectorRol() const { return _mostrarSelectorRol; }
    bool cambioRolVoluntario() const { return _cambioRolVoluntario; }
    bool ingresoManual() const { return _ingresoManual; }
    bool sesionOfflinePendiente() const { return _sesionOfflinePendiente; }
    const std::optional<QString>& idNegocio() const { return _idNegocio; }

    // Restores the operator of this run for the business (quietly when it is the one held).
    QFuture<void> init(const QString& idNegocio, const domain::UserProfile& perfil);
    QFuture<void> initFlotilla(const QString& idFlotilla, const domain::UserProfile& perfil);
    void logoutEmpleado(const std::optional<QString>& reason = std::nullopt);
    // Completes an offline login with the platform; true when nothing is pending any more (or nothing was).
    QFuture<bool> sincronizarSesionOfflineSiPendiente();
    void seleccionarRolDeTurno(domain::UserRole rol);
    // Off also gives up the ERP scope of the operator token (soltarTokenErp).
    void setModoErp(bool value);
    // Renews the operator token without ERP scope; when that fails the operator token is dropped.
    void soltarTokenErp();
    void solicitarCambioDeRol(bool voluntario);
    void cancelarCambioDeRol();
    void actualizarEmpleadoActivo(const domain::Empleado& empleado);
    void clearError();
    void clearKickedReason();

    struct LoginPin {
        QString idNegocio;
        QString pin;
        bool esTerminalCocina = false;
        std::optional<QString> idCajaTerminal;
        std::optional<QString> nombreCajaTerminal;
        bool hayCajaAbierta = false;
    };
    QFuture<bool> loginEmpleadoConPin(const LoginPin& login);
    QFuture<bool> loginOperadorFlotillaConPin(const QString& idFlotilla, const QString& pin,
                                              const domain::UserProfile& perfil);
    QFuture<void> loginSuperAdminSinPin(const QString& idNegocio, const domain::UserProfile& perfil);
    void loginEstacionKdsSinPin(const domain::EstacionCocina& estacion);
    void loginEstacionAutoservicioSinPin(const domain::EstacionAutoservicio& estacion);
    void activarEmpleadoRecienCreado(const domain::Empleado& empleado,
                                     const std::optional<QString>& idNegocio = std::nullopt);

    // The business rules of a PIN login once the employee is known; the refusal text, or nothing.
    static std::optional<QString> reglasDeIngreso(const domain::Empleado& empleado, const LoginPin& login,
                                                  const QDateTime& ahora);
    // The text of a refused PIN login for the platform's answer.
    static QString mensajeDeRechazo(const core::OperadorJwtResult& resultado);
    // A synthetic super administrator for a profile without a staff row.
    static domain::Empleado superAdminSintetico(const domain::UserProfile& perfil);

signals:
    void changed();

private:
    void notificar();
    void setEmpleado(std::optional<domain::Empleado> empleado);
    void suscribirEstado(const QString& idEmpleado, const std::optional<QString>& idNegocio = std::nullopt);
    void cerrarEstado();
    QFuture<void> refrescarDesdeServidor(const std::optional<QString>& idNegocio = std::nullopt,
                                         const std::optional<QString>& idEmpleado = std::nullopt);
    void quitarPrefs(std::initializer_list<const char*> claves);
    void terminarLogin(QPromise<bool>& promesa, int generacion, bool ok);
    void pedirTokenEstacion(const QString& modo, const QString& idEstacion);
    void abrirSesionEstacion(const domain::Empleado& estacion, const char* claveNombre, const QString& nombre,
                             const QString& modo, const QString& idEstacion);
    std::optional<QString> negocioDeSesion() const;
    static domain::Empleado gerenteFlotilla(const domain::UserProfile& perfil);
    static domain::Empleado operadorFlotilla(const core::json::Json& fila);

    Dependencias _deps;
    // The staff's offline verifiers read once per business, read again when the list changes.
    std::shared_ptr<core::CacheVerificadoresPin> _verificadores = std::make_shared<core::CacheVerificadoresPin>();
    std::optional<domain::Empleado> _empleadoActivo;
    bool _isLoading = false;
    std::optional<QString> _error;
    std::optional<QString> _kickedReason;
    bool _necesitaConfigurarPin = false;
    bool _modoErp = false;
    bool _mostrarSelectorRol = false;
    bool _cambioRolVoluntario = false;
    bool _ingresoManual = false;
    bool _sesionOfflinePendiente = false;
    std::optional<QString> _pinOfflinePendiente;
    std::optional<QString> _idNegocio;
    core::Subscription _cancelarEscuchaEstado;
    int _generacion = 0;
    // Raised by every login and logout, so a login answer that arrives after a newer one is dropped.
    int _generacionLogin = 0;
    bool _disposed = false;
};

} // namespace korvel::ui
