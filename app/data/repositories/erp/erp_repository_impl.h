#pragma once

#include "app/domain/repositories/erp_repository.h"

#include <QThreadPool>

#include <memory>

namespace korvel::data {

class ErpLocalDataSource;
class ErpRemoteDataSource;
class MutacionesLocalDataSource;

// The ledger over the backend and the device's copy. The three list reads answer from the copy when it has rows
// and refresh it behind the caller (on one worker of their own); a forced read, or an empty copy, waits for the
// backend and falls back to the copy when it fails. Writes go to the backend first, then into the copy.
// A drawer movement or a cut that cannot be booked is queued on the device (`pendientes`) under its id and
// booked later by the sync pass, once.
class ErpRepositoryImpl : public domain::ErpRepository {
public:
    ErpRepositoryImpl(std::shared_ptr<ErpRemoteDataSource> remoto, std::shared_ptr<ErpLocalDataSource> local,
                      std::shared_ptr<MutacionesLocalDataSource> pendientes = {});
    ~ErpRepositoryImpl() override;

    // The queue's kinds of a booking waiting for the backend.
    static const QString kPendienteMovimiento;
    static const QString kPendienteCorte;

    std::vector<domain::ErpTransaccion> getTransacciones(const QString& idNegocio, bool forceRefresh) override;
    std::vector<domain::ErpCategoria> getCategorias(const QString& idNegocio, bool forceRefresh) override;
    std::vector<domain::GrupoNegocio> getGrupos(const QString& idNegocio, bool forceRefresh) override;
    domain::ErpCategoria garantizarCategoriaIngresoPorDefecto(const QString& idNegocio) override;
    QStringList getConceptosSalida(const QString& idNegocio) override;
    domain::ErpTransaccion registrarMovimientoCajaEnErp(const domain::MovimientoCajaErp& movimiento) override;
    std::vector<domain::ErpTransaccion> procesarCorteCaja(const QString& idCorte, const QString& idNegocio,
                                                          const QString& idUsuario) override;
    domain::ErpTransaccion registrarTransaccion(const domain::ErpTransaccion& transaccion) override;
    domain::ErpCategoria guardarCategoria(const domain::ErpCategoria& categoria) override;
    void eliminarCategoria(const QString& idCategoria, const QString& idNegocio) override;
    domain::GrupoNegocio guardarGrupo(const domain::GrupoNegocio& grupo) override;
    void eliminarGrupo(const QString& idGrupo, const QString& idNegocio) override;
    void realizarTransferencia(const domain::TransferenciaFondos& transferencia) override;
    void inicializarDefaults(const QString& idNegocio) override;

    // Waits for the background refreshes started so far (tests, shutdown).
    void esperarRevalidaciones();

private:
    void refrescarGrupos(const QString& idNegocio);
    template <typename Paso>
    void alCopiaLocal(const char* que, Paso paso);
    template <typename T, typename Leer, typename Guardar, typename Local>
    std::vector<T> cacheFirst(const char* nombre, const char* revalidacion, bool forceRefresh, Leer leer,
                              Guardar guardar, Local local);

    std::shared_ptr<ErpRemoteDataSource> _remoto;
    std::shared_ptr<ErpLocalDataSource> _local;
    std::shared_ptr<MutacionesLocalDataSource> _pendientes;
    QThreadPool _revalidaciones;
};

} // namespace korvel::data
