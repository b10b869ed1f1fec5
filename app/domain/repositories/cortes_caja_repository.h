#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/cortes_caja/cajita_propina.h"
#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::domain {

// Totals of a cut's paid sales by payment method.
struct TotalesVentasCorte {
    int count = 0;
    double digital = 0.0;
    // The money the cut took by method: each sale's parts under the method that paid them, and the payments
    // on account received here.
    double efectivo = 0.0;
    double markupRetenido = 0.0;
    double tarjeta = 0.0;
    double transferencia = 0.0;
    // The payments on account within the totals above (of a credit sale, a sale still owing or a sale of
    // another cut): shown on a line of their own, never counted as sales.
    double abonos = 0.0;
    // The entry movements of this cut counted above: payments of sales, never manual entries.
    QSet<QString> pagosDeVentas;
    // Cash this device took for sales its replay set aside (charged on another terminal as well): in the
    // drawer, never a sale of this cut.
    double efectivoApartado = 0.0;
};

// A queued cash record the backend refused for good (bad data, a broken rule): kept apart so later records
// still reach the backend, and shown to an administrator with the backend's reason.
struct RegistroCajaRechazado {
    // "corte" or "movimiento".
    QString tipo;
    QString idRegistro;
    QString idCorte;
    // The movement's amount, or the cut's float for a cut.
    double monto = 0.0;
    // The queued record as it was sent, backend column names.
    core::json::Json registro;
    QString codigo;
    QString motivo;
    QDateTime rechazadoEn;

    // When the record was made: a movement's "creado_en", a cut's "fecha_apertura" (UTC when zoned); nullopt
    // when the record has none. A value that is not a text fails.
    std::optional<QDateTime> hechoEn() const;
};

struct DetalleCorteCompleto {
    CorteCaja corte;
    std::vector<MovimientoCaja> movimientos;
    TotalesVentasCorte totales;
};

// Cash cuts, their movements and the tip jars. Calls block until answered; failures throw unless an
// operation says it never fails.
class CortesCajaRepository {
public:
    virtual ~CortesCajaRepository() = default;

    virtual std::vector<CajitaPropina> obtenerCajitasPropinas(const QString& idNegocio) = 0;
    // Newest first, including movements still queued offline.
    virtual std::vector<MovimientoCaja> getMovimientos(const QString& idCorte) = 0;
    virtual TotalesVentasCorte getTotalesVentasCorte(const QString& idCorte) = 0;
    // One page of past cuts, newest opening first, opened within the given bounds; throws when the page cannot
    // be read (the caller keeps what it had and asks again).
    virtual std::vector<CorteCaja> getHistorialCortes(const std::optional<QDateTime>& fechaFin,
                                                      const std::optional<QDateTime>& fechaInicio,
                                                      const QString& idNegocio, const std::optional<QString>& idUsuario,
                                                      int limite, int offset) = 0;
    // The cuts opened or closed during that day, plus every open cut when asked.
    virtual std::vector<CorteCaja> getCortesDelDia(const QDateTime& dia, const QString& idNegocio,
                                                   bool incluirAbiertos) = 0;
    // Replays the cuts opened or closed while offline, then the queued movements. A second call while one
    // runs returns at once.
    virtual void sincronizarCortesPendientes() = 0;
    // True while a cut or a movement waits in the offline queues.
    virtual bool hayPendientesDeSincronizar() = 0;
    // The cuts waiting in the offline queue, open or closed there, oldest first (unreadable entries left out).
    virtual std::vector<CorteCaja> getCortesEnCola() = 0;
    // Records the backend refused for good, oldest first.
    virtual std::vector<RegistroCajaRechazado> getRegistrosRechazados() = 0;
    // Puts a refused record (kind and id as getRegistrosRechazados gives them) back in its offline queue for
    // the next replay; false when no such record was refused.
    virtual bool devolverRechazadoACola(const QString& tipo, const QString& idRegistro) {
        (void)tipo;
        (void)idRegistro;
        return false;
    }
    // Drops a refused record for good; false when no such record was refused.
    virtual bool descartarRechazado(const QString& tipo, const QString& idRegistro) {
        (void)tipo;
        (void)idRegistro;
        return false;
    }
    virtual std::vector<CorteCaja> getCortesActivos(const QString& idNegocio) = 0;
    // True when the business has an open register (a test cut included); throws when the backend cannot tell.
    virtual bool consultarEstadoCajaNegocio(const QString& idNegocio) = 0;
    // Closes an open cut; a cut already closed is never written over (online that is an error). Without the
    // backend the close waits in the offline queue.
    virtual CorteCaja cerrarCaja(std::optional<double> diferencia, std::optional<double> efectivoContado,
                                 const QString& idCorte, double totalEfectivo, double totalTarjeta,
                                 double totalTransferencia) = 0;
    // Opens a cut for the user, or returns the one already open.
    virtual CorteCaja abrirCaja(bool esSuperAdmin, double fondoInicial, const QString& idNegocio,
                                const QString& idUsuario) = 0;
    virtual std::optional<CorteCaja> getCorteActivo(const QString& idNegocio, const QString& idUsuario) = 0;
    virtual DetalleCorteCompleto getDetalleCorteCompleto(const QString& idCorte) = 0;

    struct MovimientoExtras {
        std::optional<QString> idCajitaPropina;
        std::optional<QString> idProveedor;
        std::optional<QString> idVenta;
        // The caller's id for the movement (derived from what it settles, so a retry records it once); a new
        // random id when absent. A movement already stored under it counts as recorded and comes back as stored.
        std::optional<QString> idMovimiento;
    };
    virtual MovimientoCaja registrarMovimiento(const QString& concepto, const QString& idCorte,
                                               const QString& idNegocio, const QString& idUsuario,
                                               const QString& metodoPago, double monto,
                                               const std::optional<QString>& subtipoSalida, TipoMovimientoCaja tipo,
                                               const MovimientoExtras& extras = {}) = 0;

    // The latest entries (at most 50) of a jar's history.
    virtual std::vector<MovimientoPropinaHistorial> obtenerHistorialCajitaPropina(const QString& idNegocio,
                                                                                  const QString& idCajita) = 0;
    virtual void asignarVentaACajita(const QString& idCajita, const QString& idNegocio, const QString& idVenta) = 0;
    virtual void eliminarCajitaPropina(const QString& idCajita, const QString& idNegocio) = 0;
    virtual CajitaPropina actualizarCajitaPropina(const QStringList& empleadosIds, const QString& idCajita,
                                                  const QString& idNegocio, const QString& nombre) = 0;
    // Under `idCajita` when its form named one (a save pressed again writes the same jar), else one made here.
    virtual CajitaPropina crearCajitaPropina(const QStringList& empleadosIds, const QString& idNegocio,
                                             const QString& nombre, const QString& idCajita) = 0;
};

} // namespace korvel::domain
