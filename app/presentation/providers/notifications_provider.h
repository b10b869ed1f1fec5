#pragma once

#include "app/core/utils/subscription.h"
#include "app/domain/entities/mesas/reservacion.h"
#include "app/domain/entities/ventas/solicitud_cancelacion.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/domain/enums/user_role.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QThreadPool;

namespace korvel::domain {
class CortesCajaRepository;
class RegistroActividadRepository;
class ReservacionesRepository;
class VentasRepository;
} // namespace korvel::domain

namespace korvel::platform {
class AppLifecycle;
class Preferences;
} // namespace korvel::platform

namespace korvel::data {
class RtdbSignalsService;
}

namespace korvel::ui {

class AvisosBandeja;

// The terminal's inbox of work that arrives from elsewhere: consumer-app and kiosk orders, app reservations
// waiting for confirmation and the authorisation requests staff raise on other devices. Created once, started
// and stopped with the session; reloads on the doorbells, on reconnect and resume, and every 180 s, one reload
// at a time; the backend is asked on workers, the lists live on the GUI thread. Notifies on every change.
class NotificationsProvider : public QObject {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<domain::VentasRepository> ventas;
        std::shared_ptr<domain::CortesCajaRepository> cortes;
        std::shared_ptr<domain::RegistroActividadRepository> actividad;
        std::shared_ptr<domain::ReservacionesRepository> reservaciones;
        std::shared_ptr<platform::Preferences> preferencias;
        QPointer<data::RtdbSignalsService> senales;
        QPointer<platform::AppLifecycle> ciclo;
        std::shared_ptr<AvisosBandeja> avisos;
        // The decision time; the system clock unless a test gives its own.
        std::function<QDateTime()> reloj;
    };
    static constexpr int kIntervaloRecargaMs = 180 * 1000;

    explicit NotificationsProvider(std::shared_ptr<domain::VentasRepository> ventas, QObject* parent = nullptr);
    explicit NotificationsProvider(Dependencias dependencias, QObject* parent = nullptr);
    ~NotificationsProvider() override;

    // Watches the business for this operator; the same values while watching only reload. Ends after the first
    // reload when it restarts.
    QFuture<void> start(const QString& idNegocio, std::optional<domain::UserRole> rol, bool esAdmin,
                        const std::optional<QString>& idEmpleado);
    void stop();
    // Shares the reload in flight.
    QFuture<void> refresh();

    const std::optional<QString>& idNegocio() const { return _idNegocio; }
    const std::vector<domain::Venta>& pedidosEntrantes() const { return _pedidos; }
    const std::vector<domain::Reservacion>& reservacionesEntrantes() const { return _reservaciones; }
    // Every request of the business in every state, newest first, as last delivered.
    const std::vector<domain::SolicitudCancelacion>& solicitudes() const { return _solicitudes; }
    // Resolved requests still listed count too.
    int notificacionesCount() const;
    // The first request about this order that still waits for a decision.
    std::optional<domain::SolicitudCancelacion> getSolicitudPendiente(const QString& idVenta) const;
    // The order read with its lines, once loaded; else the one given.
    domain::Venta getVentaExpandida(const domain::Venta& venta) const;
    // The order's lines as read with it, in order; none until loaded.
    using Lineas = std::vector<std::pair<QString, domain::DetalleVentaDraft>>;
    std::optional<Lineas> getDraftsForVenta(const QString& idVenta) const;
    std::optional<double> getPosTotalForVenta(const QString& idVenta) const;
    bool puedeAutorizar() const;

    bool shouldOpenNotificationsSheet() const { return _abrirHoja; }
    void triggerOpenNotificationsSheet();
    void consumeOpenNotificationsSheet() { _abrirHoja = false; }

    // Decisions. Removals are optimistic; each future fails with the backend's error after its clean-up.
    QFuture<void> aceptar(const QString& idVenta, bool esAnticipoReserva, bool esTransferencia,
                          const std::optional<QString>& idCorte, std::optional<double> montoAnticipo, double total);
    QFuture<void> rechazar(const QString& idVenta, const std::optional<QString>& motivo);
    QFuture<void> aceptarReservacionMesa(const domain::Reservacion& reservacion, bool anticipoVerificado);
    QFuture<void> rechazarReservacionMesa(const domain::Reservacion& reservacion, const std::optional<QString>& motivo);
    // A second call for the same request while the first runs returns the first one's future.
    QFuture<void> aprobarSolicitud(const QString& idAdmin, const QString& nombreAdmin,
                                   const domain::SolicitudCancelacion& solicitud);
    QFuture<void> rechazarSolicitud(const QString& idAdmin, const QString& nombreAdmin,
                                    const std::optional<QString>& motivoRechazo,
                                    const domain::SolicitudCancelacion& solicitud);
    QFuture<void> descartarAuditoria(const QString& idSolicitud);
    // A cancelled order the staff put away: never listed again on this terminal (kept per business).
    void descartarPedidoCancelado(const QString& idVenta);

signals:
    void changed();

private:
    struct Recarga {
        std::vector<domain::Venta> pedidos;
        bool pedidosOk = false;
        QString errorPedidos;
        std::vector<domain::Reservacion> reservaciones;
        bool reservacionesOk = false;
        QString errorReservaciones;
    };
    void suscribir();
    void soltarSuscripciones();
    void recibirSolicitudes(std::vector<domain::SolicitudCancelacion> lista);
    void aplicarPedidos(std::vector<domain::Venta> nuevos);
    void aplicarReservaciones(std::vector<domain::Reservacion> nuevas);
    void cargarDetalles(const domain::Venta& venta);
    void cargarDescartados();
    void marcarCanceladoDescartado(const QString& idVenta);
    void quitarPedido(const QString& idVenta);
    void quitarReservacion(const QString& idReservacion);
    void reemplazarSolicitud(const domain::SolicitudCancelacion& nueva);
    void cerrarAviso(const QString& clave);
    QDateTime ahora() const;

    Dependencias _d;
    QThreadPool* _pool;
    std::optional<QString> _idNegocio;
    std::optional<domain::UserRole> _rol;
    bool _esAdmin = false;
    std::optional<QString> _idEmpleado;
    std::vector<domain::Venta> _pedidos;
    std::vector<domain::Reservacion> _reservaciones;
    std::vector<domain::SolicitudCancelacion> _solicitudes;
    QSet<QString> _descartados;
    // Taken off by a decision here: when a reload brings one back (the decision failed) it is no news.
    QSet<QString> _quitadosAqui;
    // Requests whose approval is running: a second click joins it instead of approving again.
    std::map<QString, QFuture<void>> _aprobando;
    std::map<QString, domain::Venta> _ventasExpandidas;
    std::map<QString, Lineas> _lineas;
    std::map<QString, double> _totalesPos;
    bool _abrirHoja = false;
    bool _pedidosCargados = false;
    bool _reservacionesCargadas = false;
    bool _solicitudesRecibidas = false;
    std::optional<QFuture<void>> _refreshEnCurso;
    // Answers of an earlier start that arrive late are dropped.
    int _generacion = 0;
    bool _escuchando = false;
    core::Subscription _streamSolicitudes;
    core::Subscription _timbrePedidos;
    core::Subscription _timbreReservaciones;
    core::Subscription _reconexion;
    QTimer _temporizador;
};

} // namespace korvel::ui
