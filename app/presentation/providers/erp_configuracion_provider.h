#pragma once

#include "app/domain/entities/erp/cambio_configuracion_erp.h"
#include "app/domain/entities/erp/erp_configuracion.h"

#include <QFuture>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::domain {
class ErpConfiguracionRepository;
}

namespace korvel::ui {

// The business's ERP and payroll settings, shared by the payroll, attendance and ledger screens. Calls run one
// after another on a worker of their own; results come back on the GUI thread.
class ErpConfiguracionProvider : public QObject {
    Q_OBJECT

public:
    explicit ErpConfiguracionProvider(std::shared_ptr<domain::ErpConfiguracionRepository> repository,
                                      QObject* parent = nullptr);
    ~ErpConfiguracionProvider() override;

    const std::optional<domain::ErpConfiguracion>& configuracion() const { return _configuracion; }
    bool isLoading() const { return _cargando; }
    // The newer columns the last save could not store (a backend that lacks them).
    const QStringList& columnasOmitidas() const { return _columnasOmitidas; }

    // Never fails: a failed load keeps what was held.
    QFuture<void> cargarConfiguracion(const QString& idNegocio);
    QFuture<void> guardarConfiguracion(const domain::ErpConfiguracion& configuracion);
    // On the held settings, or the defaults of `idNegocio` when none are held.
    QFuture<void> actualizarReglasPuntualidad(bool activo, double monto, int retardosPerdida, bool pierdePorFalta,
                                              int toleranciaMinutos, const QString& idNegocio);
    // Fails with "la configuración del ERP no está cargada." when no settings are held.
    QFuture<void> actualizarProrrateo(const domain::PlantillaProrrateo& prorrateo);
    QFuture<void> reiniciarPeriodoNomina(int diaCorte, const QDateTime& inicio, const QString& idNegocio,
                                         bool reiniciarSaldos);
    // One setting each, writing only its own columns (never a stale copy of the rest of the row); saves run in
    // the order asked. Nothing is saved while no settings are held.
    QFuture<void> actualizarMoneda(const QString& simbolo, const QString& codigo);
    QFuture<void> actualizarGrupoPredeterminado(const std::optional<QString>& idGrupo);
    QFuture<void> actualizarDiasAnticipacion(int dias);
    QFuture<void> toggleNotificacionesLocales(bool activas);
    QFuture<void> toggleExigirPin(bool exigir);

signals:
    void changed();

private:
    QFuture<void> guardarCambio(const domain::CambioConfiguracionErp& cambio);

    std::shared_ptr<domain::ErpConfiguracionRepository> _repository;
    std::optional<domain::ErpConfiguracion> _configuracion;
    QStringList _columnasOmitidas;
    bool _cargando = false;
    QThreadPool _trabajo;
};

} // namespace korvel::ui
