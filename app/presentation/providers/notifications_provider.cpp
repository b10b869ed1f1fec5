#include "app/presentation/providers/notifications_provider.h"

#include "app/domain/repositories/ventas_repository.h"

#include <QDebug>
#include <QPointer>

namespace korvel::ui {

NotificationsProvider::NotificationsProvider(std::shared_ptr<domain::VentasRepository> ventas, QObject* parent)
    : QObject(parent), _ventas(std::move(ventas)) {}

NotificationsProvider::~NotificationsProvider() = default;

void NotificationsProvider::start(const QString& idNegocio, std::optional<domain::UserRole> rol, bool esAdmin,
                                  const std::optional<QString>& idEmpleado) {
    const bool mismos = _idNegocio == idNegocio && _rol == rol && _esAdmin == esAdmin && _idEmpleado == idEmpleado;
    if (mismos && _streamSolicitudes.isActive()) {
        return;
    }
    _idNegocio = idNegocio;
    _rol = rol;
    _esAdmin = esAdmin;
    _idEmpleado = idEmpleado;
    _streamSolicitudes.reset();
    _solicitudes.clear();
    const int generacion = ++_generacion;
    emit changed();
    if (!_ventas) {
        return;
    }
    QPointer<NotificationsProvider> yo(this);
    try {
        _streamSolicitudes = _ventas->streamSolicitudesCancelacion(
            idNegocio,
            [yo, generacion](const std::vector<domain::SolicitudCancelacion>& lista) {
                if (yo && yo->_generacion == generacion) {
                    yo->recibirSolicitudes(lista);
                }
            },
            [](const QString& error) {
                qWarning().noquote() << "[NotificationsProvider] Error en stream solicitudes cancelación: " + error;
            });
    } catch (const std::exception& e) {
        qWarning().noquote() << "[NotificationsProvider] Error en stream solicitudes cancelación: " +
                                    QString::fromUtf8(e.what());
    }
}

void NotificationsProvider::stop() {
    _streamSolicitudes.reset();
    ++_generacion;
    _idNegocio.reset();
    _rol.reset();
    _esAdmin = false;
    _idEmpleado.reset();
    _solicitudes.clear();
    emit changed();
}

std::optional<domain::SolicitudCancelacion> NotificationsProvider::getSolicitudPendiente(const QString& idVenta) const {
    for (const auto& s : _solicitudes) {
        if (s.id == idVenta && s.estado == QStringLiteral("pendiente")) {
            return s;
        }
    }
    return std::nullopt;
}

void NotificationsProvider::recibirSolicitudes(std::vector<domain::SolicitudCancelacion> lista) {
    _solicitudes = std::move(lista);
    emit changed();
}

} // namespace korvel::ui
