#pragma once

#include "app/core/services/sesion_backend.h"
#include "app/core/utils/subscription.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/domain/entities/negocio/negocio.h"
#include "app/domain/repositories/negocio_repository.h"
#include "app/domain/repositories/profile_repository.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

// The signed-in account: its profile, the branches it may work in and the active branch that every
// business-scoped screen reads. Loads cache-first and revalidates in the background; watches the employee's
// access state, and for a linked terminal whether the administrator revoked it. GUI thread only.
class ProfileProvider : public QObject {
    Q_OBJECT

public:
    enum class Status {
        initial,
        loading,
        loaded,
        notFound,
        error
    };

    ProfileProvider(std::shared_ptr<domain::ProfileRepository> profileRepository,
                    std::shared_ptr<domain::NegocioRepository> negocioRepository,
                    std::shared_ptr<core::SesionBackend> sesion, std::shared_ptr<data::RtdbSignalsService> senales,
                    QObject* parent = nullptr);
    ~ProfileProvider() override;

    const std::optional<domain::UserProfile>& profile() const { return _profile; }
    Status status() const { return _status; }
    const std::optional<QString>& errorMessage() const { return _errorMessage; }
    const std::vector<domain::Negocio>& sucursales() const { return _sucursales; }
    const std::optional<QString>& idSucursalActiva() const { return _idSucursalActiva; }
    const std::optional<QString>& uidActual() const { return _uidActual; }
    const std::optional<QString>& idFlotilla() const { return _idFlotilla; }
    const std::optional<QString>& nombreFlotilla() const { return _nombreFlotilla; }
    // The signed-in profile is the administrator of a delivery fleet (any role that may run one).
    bool administraFlotilla() const { return _administraFlotilla; }

    // Finishes when the foreground part is done (the cached or freshly read profile is held); never fails.
    QFuture<void> loadProfile(const QString& uid, bool force = false);
    // Loads the branch list and decides the active branch; never fails.
    QFuture<void> cargarSucursales();
    // Throws when the id is not one of the branches ("No tienes acceso a esta sucursal.").
    void cambiarSucursalActiva(const QString& idNegocio);
    void clearProfile();
    void dispose();

    std::optional<QString> idNegocioActivo() const;
    std::optional<domain::Negocio> negocioActual() const;

signals:
    void changed();

private:
    struct Revalidacion {
        std::optional<domain::UserProfile> perfil;
        std::optional<domain::FlotillaAdministrada> flotilla;
        bool flotillaLeida = false;
    };

    // Runs on a worker: touches nothing of the holder, which may be gone when it ends.
    static Revalidacion leerPerfilYFlotilla(domain::ProfileRepository& repositorio, const QString& uid);
    void aplicarFlotilla(const domain::UserProfile& perfil, const Revalidacion& leido);
    QFuture<void> revalidarEnSegundoPlano(const QString& uid);
    std::optional<QString> sucursalRecordada() const;
    void iniciarEscuchaEmpleado(const QString& uid);
    void abrirEscuchaEmpleado(const QString& uid, int generacion);
    void validarEstadoTerminal(const QString& uid);
    void cerrarEscuchaEmpleado();
    bool esTerminal(const QString& uid) const;

    std::shared_ptr<domain::ProfileRepository> _profileRepository;
    std::shared_ptr<domain::NegocioRepository> _negocioRepository;
    std::shared_ptr<core::SesionBackend> _sesion;
    std::shared_ptr<data::RtdbSignalsService> _senales;

    std::optional<domain::UserProfile> _profile;
    Status _status = Status::initial;
    std::optional<QString> _errorMessage;
    std::vector<domain::Negocio> _sucursales;
    std::optional<QString> _idSucursalActiva;
    std::optional<QString> _uidActual;
    int _generacionCarga = 0;
    core::Subscription _cancelarEscuchaEmpleado;
    core::Subscription _quitarReconexion;
    bool _disposed = false;
    std::optional<QString> _idFlotilla;
    std::optional<QString> _nombreFlotilla;
    bool _administraFlotilla = false;
};

} // namespace korvel::ui
