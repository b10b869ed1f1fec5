#pragma once

#include "app/core/utils/subscription.h"
#include "app/domain/entities/mesas/reservacion.h"
#include "app/presentation/providers/mesas_provider.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QSet>
#include <QThreadPool>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::domain {
class ReservacionesRepository;
}

namespace korvel::ui {

// The table reservations of the active business, kept fresh by their doorbell, and the time questions of
// the floor plan and the reservation form. Reservations need the backend: there is no local copy.
class ReservacionesProvider : public QObject {
    Q_OBJECT

public:
    // What a new reservation carries; the holder adds the business, the state and the origin.
    struct NuevaReservacion {
        std::vector<nlohmann::ordered_json> carritoDraft;
        int duracionMinutos = 90;
        QDateTime fechaHora;
        std::optional<QString> idCliente;
        std::optional<QString> idMesa;
        double totalEstimado = 0.0;
        QStringList mesasIds;
        QString nombreCliente;
        std::optional<QString> notas;
        int numeroPersonas = 1;
        std::optional<QString> telefonoCliente;
    };

    ReservacionesProvider(std::shared_ptr<domain::ReservacionesRepository> repositorio,
                          MesasProvider::Timbres timbres = {}, QObject* parent = nullptr);
    ~ReservacionesProvider() override;

    const std::optional<QString>& idNegocio() const { return _idNegocio; }
    const std::vector<domain::Reservacion>& reservaciones() const { return _reservaciones; }
    const QDateTime& fechaSeleccionada() const { return _fechaSeleccionada; }
    bool isLoading() const { return _isLoading; }
    domain::ReservacionesRepository& repositorio() const { return *_repositorio; }

    void start(const QString& idNegocio);
    void stop();
    // Each call makes its own request; an answer older than one already applied is dropped.
    QFuture<void> refresh(bool showLoading = false);
    void setFecha(const QDateTime& fecha);
    // Ends with the stored reservation in `creada` (when given); failures reach the caller unchanged.
    QFuture<void> crearReservacion(const NuevaReservacion& datos, std::shared_ptr<domain::Reservacion> creada = {});
    QFuture<void> editarReservacion(const domain::Reservacion& reservacion);
    QFuture<void> actualizarEstatus(const QString& idReservacion, domain::EstatusReservacion estatus,
                                    const std::optional<QString>& idMesa);
    QFuture<void> marcarAnticipoVerificado(const QString& idReservacion);
    void dispose();

    // Tables taken by a pending or confirmed reservation overlapping [inicio, inicio + minutos).
    QSet<QString> mesasOcupadasEnHorario(const QDateTime& inicio, int minutos,
                                         const std::optional<QString>& excluir) const;
    std::vector<domain::Reservacion> reservacionesEnVentanaAvisoHoy(int minutosAviso) const;
    std::optional<domain::Reservacion> reservacionEnVentanaAviso(const QString& idMesa, int minutosAviso) const;
    std::optional<domain::Reservacion> proximaReservacionHoyEnMesa(const QString& idMesa) const;

    // Pending or confirmed, and not a consumer-app booking still waiting for confirmation.
    static bool cuentaParaPlano(const domain::Reservacion& r);
    static int duracionAcotada(int minutos) { return std::clamp(minutos, 15, 480); }

    void esperarTrabajador() { _trabajador.waitForDone(); }

signals:
    void changed();

private:
    QFuture<void> escribir(std::function<void()> trabajo);

    std::shared_ptr<domain::ReservacionesRepository> _repositorio;
    MesasProvider::Timbres _timbres;
    QThreadPool _trabajador;
    std::optional<QString> _idNegocio;
    QDateTime _fechaSeleccionada;
    std::vector<domain::Reservacion> _reservaciones;
    bool _isLoading = false;
    bool _disposed = false;
    quint64 _pedidas = 0;
    quint64 _aplicada = 0;
    core::Subscription _timbre;
    core::Subscription _reconexion;
};

} // namespace korvel::ui
