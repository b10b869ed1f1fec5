#pragma once

#include "app/core/utils/subscription.h"
#include "app/data/services/configuracion/senal_configuracion.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/domain/entities/modulos/configuracion_modulos.h"
#include "app/domain/repositories/modulos_repository.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::ui {

// The active business's module switches. Loads the device copy first, re-reads the backend right after,
// each time the realtime connection comes back and when another terminal rings the configuration doorbell;
// edits show at once, are written guarded (never undoing another terminal's switch) and roll back on failure.
// GUI thread only.
class ModulosProvider : public QObject {
    Q_OBJECT

public:
    enum class Status {
        initial,
        loading,
        loaded,
        error
    };

    ModulosProvider(std::shared_ptr<domain::ModulosRepository> repository,
                    std::shared_ptr<data::RtdbSignalsService> senales, QObject* parent = nullptr);
    ~ModulosProvider() override;

    const domain::ConfiguracionModulos& configuracion() const { return _configuracion; }
    Status status() const { return _status; }
    const std::optional<QString>& errorMessage() const { return _errorMessage; }
    const std::optional<QString>& idNegocioCargado() const { return _idNegocioCargado; }

    // Both finish after the backend refresh; never fail.
    QFuture<void> cargar(const QString& idNegocio);
    QFuture<void> refrescar(const QString& idNegocio);

    // Every edit finishes when its save has; a failed save puts the old switches back (never fails).
    QFuture<void> toggleImpresoras(const QString& idNegocio);
    QFuture<void> toggleMesas(const QString& idNegocio);
    QFuture<void> toggleVentaGranel(const QString& idNegocio);
    QFuture<void> toggleControlInventario(const QString& idNegocio);
    QFuture<void> toggleCodigoBarras(const QString& idNegocio);
    QFuture<void> toggleModificadores(const QString& idNegocio);
    QFuture<void> toggleServiciosAgenda(const QString& idNegocio);
    QFuture<void> setModoKds(const QString& idNegocio, const QString& modo);
    QFuture<void> guardarIntervaloReservas(const QString& idNegocio, int minutos);
    QFuture<void> guardarCapacidadSimultanea(const QString& idNegocio, int capacidad);
    QFuture<void> guardarPeriodoPromedioLavado(const QString& idNegocio, const QString& periodo);

    void dispose();

signals:
    void changed();

private:
    QFuture<void> editar(const QString& idNegocio, const std::function<void(domain::ConfiguracionModulos&)>& cambio);

    std::shared_ptr<domain::ModulosRepository> _repository;
    std::shared_ptr<data::RtdbSignalsService> _senales;
    domain::ConfiguracionModulos _configuracion;
    Status _status = Status::initial;
    std::optional<QString> _errorMessage;
    std::optional<QString> _idNegocioCargado;
    core::Subscription _quitarReconexion;
    core::Subscription _quitarSenal;
    QThreadPool _escrituras;
    int _guardadosPendientes = 0;
    bool _disposed = false;
};

} // namespace korvel::ui
