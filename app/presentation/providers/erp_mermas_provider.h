#pragma once

#include "app/domain/entities/erp/erp_merma.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::domain {
class ErpMermasRepository;
}

namespace korvel::ui {

// The waste records of one business for the waste screen and the registration form: the loaded list (newest
// first, registrations put first, deletions removed), the reason filter, the search text and the figures.
// Repository calls run on a worker of their own; results and notifications come back on the GUI thread. Lives
// for the application's life; never reset.
class ErpMermasProvider : public QObject {
    Q_OBJECT
public:
    explicit ErpMermasProvider(std::shared_ptr<domain::ErpMermasRepository> repository, QObject* parent = nullptr);
    ~ErpMermasProvider() override;

    const std::vector<domain::ErpMerma>& mermas() const { return _mermas; }
    // True while a load, a registration or a deletion runs (one flag: the first to end clears it).
    bool isLoading() const { return _isLoading; }
    const std::optional<domain::ErpMotivoMerma>& filtroMotivo() const { return _filtroMotivo; }
    const QString& busqueda() const { return _busqueda; }
    const std::optional<QString>& idGrupoCargado() const { return _idGrupo; }

    // Reloads the list for the group (none: every group) and the current reason filter. Never fails: a failure
    // keeps the list as it was.
    QFuture<void> cargarMermas(const QString& idNegocio, const std::optional<QString>& idGrupo);
    // Fail with the repository's error after a diagnostic line; the list is then unchanged.
    QFuture<domain::ErpMerma> registrarMerma(const domain::ErpMerma& merma, bool descontarStock);
    QFuture<void> eliminarMerma(const QString& idMerma, bool descontoStock);

    // Each notifies; nothing is reloaded.
    void setFiltroMotivo(const std::optional<domain::ErpMotivoMerma>& motivo);
    void setBusqueda(const QString& texto);

    // Recomputed on each read; the figures cover every loaded record, not the filtered ones.
    std::vector<domain::ErpMerma> mermasFiltradas() const;
    double totalPerdidaMermas() const;
    double totalUnidadesMermadas() const;
    std::optional<domain::ErpMotivoMerma> motivoPrevalente() const;

signals:
    void changed();

private:
    void setLoading(bool loading);

    std::shared_ptr<domain::ErpMermasRepository> _repository;
    std::vector<domain::ErpMerma> _mermas;
    bool _isLoading = false;
    std::optional<QString> _idGrupo;
    std::optional<domain::ErpMotivoMerma> _filtroMotivo;
    QString _busqueda;
    QThreadPool _trabajo;
};

} // namespace korvel::ui
