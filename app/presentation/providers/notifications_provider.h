#pragma once

#include "app/core/utils/subscription.h"
#include "app/domain/entities/ventas/solicitud_cancelacion.h"
#include "app/domain/enums/user_role.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::domain {
class VentasRepository;
}

namespace korvel::ui {

// The terminal's inbox of work that arrives from elsewhere; for now the authorisation requests that staff raise
// on other devices, as the realtime database holds them for the watched business. Created once, started and
// stopped with the session; notifies whenever its requests change.
class NotificationsProvider : public QObject {
    Q_OBJECT
public:
    explicit NotificationsProvider(std::shared_ptr<domain::VentasRepository> ventas, QObject* parent = nullptr);
    ~NotificationsProvider() override;

    // Watches the business for this operator; the same values while watching change nothing.
    void start(const QString& idNegocio, std::optional<domain::UserRole> rol, bool esAdmin,
               const std::optional<QString>& idEmpleado);
    void stop();

    const std::optional<QString>& idNegocio() const { return _idNegocio; }
    // Every request of the business in every state, newest first, as last delivered.
    const std::vector<domain::SolicitudCancelacion>& solicitudes() const { return _solicitudes; }
    // The first request about this order that still waits for a decision.
    std::optional<domain::SolicitudCancelacion> getSolicitudPendiente(const QString& idVenta) const;

signals:
    void changed();

private:
    void recibirSolicitudes(std::vector<domain::SolicitudCancelacion> lista);

    std::shared_ptr<domain::VentasRepository> _ventas;
    std::optional<QString> _idNegocio;
    std::optional<domain::UserRole> _rol;
    bool _esAdmin = false;
    std::optional<QString> _idEmpleado;
    std::vector<domain::SolicitudCancelacion> _solicitudes;
    // Lists of an earlier start that arrive late are dropped.
    int _generacion = 0;
    core::Subscription _streamSolicitudes;
};

} // namespace korvel::ui
