#pragma once

#include "app/domain/entities/erp/movimiento_caja_erp.h"
#include "app/presentation/providers/erp/erp_estado.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QStringList>
#include <QThreadPool>

#include <memory>

namespace korvel::domain {
class ErpRepository;
}

namespace korvel::ui {

// The ledger's state holder: what every console screen shows (groups, categories, entries, the period and the
// selected group, and the figures), and the entry through which the register books its drawer movements and
// closed cuts. Repository calls run one after another on a worker of their own; results and notifications come
// back on the GUI thread. The two register hooks never fail: a failure is a diagnostic line (the repository keeps
// the booking for the sync pass).
class ErpProvider : public QObject {
    Q_OBJECT

public:
    explicit ErpProvider(std::shared_ptr<domain::ErpRepository> repository, QObject* parent = nullptr);
    ~ErpProvider() override;

    // The state and its figures; see ErpEstado.
    const ErpEstado& estado() const { return _estado; }
    ErpStatus status() const { return _estado.status(); }
    const std::optional<QString>& idNegocio() const { return _estado.idNegocio(); }
    const std::vector<domain::GrupoNegocio>& grupos() const { return _estado.grupos(); }
    const std::vector<domain::ErpCategoria>& categorias() const { return _estado.categorias(); }
    const std::vector<domain::ErpTransaccion>& transacciones() const { return _estado.transacciones(); }
    std::optional<QString> resolveDefaultGrupoId(const std::optional<QString>& idGrupoPredeterminado = {}) const {
        return _estado.resolveDefaultGrupoId(idGrupoPredeterminado);
    }

    // The period (ErpEstado); each notifies once, avanzarPeriodo only when it moved.
    void setFiltroPeriodo(ErpPeriodoFiltro filtro);
    void setFechaReferencia(const QDateTime& fecha);
    void setPeriodoPersonalizado(const QDateTime& inicio, const QDateTime& fin);
    void setFiltroTodos();
    void avanzarPeriodo();
    void retrocederPeriodo();
    void seleccionarGrupo(const std::optional<QString>& idGrupo);

    // Never fails: a failure ends in status error with the lists as they were.
    QFuture<void> cargarDatos(const QString& idNegocio, bool forceRefresh = false);
    // Fail with the repository's error after a diagnostic line; the state is then unchanged.
    QFuture<domain::ErpTransaccion> registrarTransaccion(const domain::ErpTransaccion& transaccion);
    QFuture<domain::ErpCategoria> guardarCategoria(const domain::ErpCategoria& categoria);
    QFuture<void> eliminarCategoria(const QString& idCategoria);
    QFuture<QStringList> getConceptosSalida(const QString& idNegocio);

    // Groups. Each fails with the repository's error after a diagnostic line, the lists as they were. Without a
    // loaded business only guardarGrupo does anything.
    QFuture<domain::GrupoNegocio> guardarGrupo(const domain::GrupoNegocio& grupo);
    QFuture<void> eliminarGrupo(const QString& idGrupo);
    // Ends once the ledger has been loaded again. `idOperacion`, made once per transfer by its caller, makes a
    // repeat move nothing; empty: a fresh one for this call.
    QFuture<void> transferirFondos(const QString& idGrupoOrigen, const QString& idGrupoDestino,
                                   const std::optional<QString>& idUsuario, const QString& nota, double monto,
                                   const QString& idOperacion = {});
    // Status loading, the default groups and categories, then the ledger loaded again; a failure of the seeding
    // ends in status error and is passed on.
    QFuture<void> inicializarDefaults();

    // The register's hooks. Never fail.
    QFuture<void> registrarMovimientoCajaEnErp(const domain::MovimientoCajaErp& movimiento);
    // The rows this call booked (empty when nothing was booked or on failure).
    QFuture<std::vector<domain::ErpTransaccion>>
    alimentarIngresoPorCorteCaja(const QString& idCorte, const QString& idNegocio, const QString& idUsuario);

signals:
    void changed();

private:
    void recargarGrupos(const QString& idNegocio);
    // Finishes `promesa` once `carga` has.
    void alTerminarCarga(QFuture<void> carga, std::shared_ptr<QPromise<void>> promesa);

    std::shared_ptr<domain::ErpRepository> _repository;
    ErpEstado _estado;
    QThreadPool _trabajo;
};

} // namespace korvel::ui
