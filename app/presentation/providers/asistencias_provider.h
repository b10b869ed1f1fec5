#pragma once

#include "app/core/json/json.h"
#include "app/presentation/providers/asistencias/semana_asistencias.h"

#include <QFuture>
#include <QObject>
#include <QThreadPool>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace korvel::domain {
class AsistenciasRepository;
}

namespace korvel::ui {

// The shown attendance week of the active business and the one entry for every attendance write: check-ins
// by employee and by PIN or QR, corrections, imports and reader enrolment. Repository calls run one after
// another on a worker of their own; results and notifications come back on the GUI thread. Each week load
// carries a generation: an answer for a week no longer shown is dropped.
class AsistenciasProvider : public QObject {
    Q_OBJECT

public:
    explicit AsistenciasProvider(std::shared_ptr<domain::AsistenciasRepository> repository, QObject* parent = nullptr);
    ~AsistenciasProvider() override;

    bool isLoading() const { return _cargando; }
    const SemanaAsistencias& semana() const { return _semana; }
    const QDateTime& fechaInicio() const { return _semana.fechaInicio(); }
    const QDateTime& fechaFin() const { return _semana.fechaFin(); }
    const std::vector<domain::AsistenciaEmpleado>& asistencias() const { return _semana.asistencias(); }
    const domain::AsistenciaEmpleado* obtenerAsistencia(const QString& idEmpleado, const QDate& fecha) const {
        return _semana.obtener(idEmpleado, fecha);
    }
    std::vector<QDateTime> diasDelPeriodo() const { return _semana.dias(); }
    int totalPuntuales() const { return _semana.totalPuntuales(); }
    int totalRetardos() const { return _semana.totalRetardos(); }
    int totalFaltas() const { return _semana.totalFaltas(); }
    int totalMinutosRetardo() const { return _semana.totalMinutosRetardo(); }
    int totalMinutosExtra() const { return _semana.totalMinutosExtra(); }
    double porcentajePuntualidad() const { return _semana.porcentajePuntualidad(); }

    // Each moves the bounds at once and starts a load of the new week.
    void semanaSiguiente(const QString& idNegocio);
    void semanaAnterior(const QString& idNegocio);
    void irSemanaActual(const QString& idNegocio);

    // Never fails: a failed load keeps the shown rows. An empty business id does nothing.
    QFuture<void> cargarAsistencias(const QString& idNegocio);
    // The replies as they came, after the week has been reloaded (by PIN or QR only when `ok` is true).
    QFuture<core::json::Json> registrarChecado(const QString& idEmpleado, const QString& idNegocio,
                                               const QString& metodo);
    QFuture<core::json::Json> registrarChecadoPorPinOQr(const QString& idNegocio, const QString& metodo,
                                                        const QString& valor);
    QFuture<void> guardarAsistenciaManual(const domain::AsistenciaEmpleado& asistencia);
    // Links each employee to its clock id (in order), saves the rows except days already justified, shows
    // the week of `fechaReferencia` and reloads it; answers how many rows were saved.
    QFuture<int> importarAsistenciasLote(const std::vector<domain::AsistenciaEmpleado>& asistencias,
                                         const QString& idNegocio, const QDate& fechaReferencia,
                                         const std::vector<std::pair<QString, QString>>& idsChecador);
    QFuture<void> enrolarHuella(const QString& huellaTemplate, const QString& idEmpleado, const QString& idNegocio);
    // A range read for payroll; leaves the shown week alone.
    QFuture<std::vector<domain::AsistenciaEmpleado>>
    consultarAsistenciasParaNomina(const QString& idNegocio, const QDate& desde, const QDate& hasta,
                                   const std::optional<QString>& idEmpleado = std::nullopt);

signals:
    void changed();

private:
    std::shared_ptr<domain::AsistenciasRepository> _repository;
    SemanaAsistencias _semana;
    bool _cargando = false;
    quint64 _generacion = 0;
    QThreadPool _trabajo;
};

} // namespace korvel::ui
