#pragma once

#include "app/domain/entities/erp/erp_recordatorio.h"
#include "app/presentation/providers/recordatorios/filtros_recordatorios.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace korvel::domain {
class ErpRecordatoriosRepository;
}

namespace korvel::ui {

// The reminders of one business for the console: the loaded list (earliest due date first as loaded), the
// reminders screen's four filters (kept for the program's life; a load never resets them) and its counts.
// Repository calls run one after another on a worker of their own, so a load started after a write sees it;
// results and notifications come back on the GUI thread. GUI thread only; lives for the program's life.
class ErpRecordatoriosProvider : public QObject {
    Q_OBJECT
public:
    explicit ErpRecordatoriosProvider(std::shared_ptr<domain::ErpRecordatoriosRepository> repository,
                                      QObject* parent = nullptr);
    ~ErpRecordatoriosProvider() override;

    const std::vector<domain::ErpRecordatorio>& recordatorios() const { return _recordatorios; }
    // True while a load runs.
    bool isLoading() const { return _cargasEnCurso > 0; }
    const QString& filtroEstado() const { return _filtros.estado; }
    const std::optional<QString>& filtroTipo() const { return _filtros.tipo; }
    const QString& busqueda() const { return _filtros.busqueda; }
    const std::optional<QString>& filtroGrupo() const { return _filtros.grupo; }
    const FiltrosRecordatorios& filtros() const { return _filtros; }

    // From the whole list, against today's date from the clock. The counts cover every loaded reminder whatever
    // the filters; they are worked out again when the list or the day changes.
    std::vector<domain::ErpRecordatorio> recordatoriosFiltrados() const;
    int countPendientes() const;
    int countVenceHoy() const;
    int countVencidos() const;
    int countAltaPrioridad() const;
    int countCompletados() const;
    double totalMontoPendiente() const;
    ConteosRecordatorios conteos() const;

    // Never fails: a failure is logged and keeps the list. Emits cargaTerminada when it ends, either way.
    QFuture<void> cargarRecordatorios(const QString& idNegocio);
    // Each: none on success, else the error text to show. The list is untouched when the write failed.
    // A new reminder (empty id) is appended and the list re-sorted; an edited one is replaced where it stands.
    QFuture<std::optional<QString>> guardarRecordatorio(const domain::ErpRecordatorio& recordatorio);
    // Stores the new date's calendar date and "pospuesto"; in the list the reminder takes the new date (time of day
    // included) and the list is re-sorted.
    QFuture<std::optional<QString>> posponerRecordatorio(const QString& idRecordatorio, const QDateTime& nuevaFecha,
                                                         const QString& idNegocio);
    // Replaced where it stands, with "completado" and now as its completion time.
    QFuture<std::optional<QString>> marcarCompletado(const QString& idRecordatorio, const QString& idNegocio);
    QFuture<std::optional<QString>> eliminarRecordatorio(const QString& idRecordatorio, const QString& idNegocio);

    // Each notifies only on a real change, so a screen may set them while it builds.
    void setFiltroEstado(const QString& clave);
    void setFiltroTipo(const std::optional<QString>& tipo);
    void setBusqueda(const QString& texto);
    void setFiltroGrupo(const std::optional<QString>& idGrupo);

signals:
    void changed();
    // After every load, successful or not (the due notices read the list then).
    void cargaTerminada();

private:
    // Runs `trabajo` on the worker; on success `alAplicar` updates the list, on failure `contexto` + the error is
    // logged; the returned future holds none or the error.
    template <typename Trabajo, typename AlAplicar>
    QFuture<std::optional<QString>> escribir(const char* contexto, Trabajo trabajo, AlAplicar alAplicar);
    void ordenarPorFecha();
    // After every change of the list.
    void listaCambiada() { _conteos.reset(); }

    std::shared_ptr<domain::ErpRecordatoriosRepository> _repository;
    std::vector<domain::ErpRecordatorio> _recordatorios;
    FiltrosRecordatorios _filtros;
    int _cargasEnCurso = 0;
    // The counts of the list as it is, and the day they were worked out for.
    mutable std::optional<std::pair<QDate, ConteosRecordatorios>> _conteos;
    QThreadPool _trabajo;
};

} // namespace korvel::ui
