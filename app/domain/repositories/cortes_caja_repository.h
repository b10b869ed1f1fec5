#pragma once

#include "app/domain/entities/cortes_caja/cajita_propina.h"
#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::domain {

// Totals of a cut's paid sales by payment method.
struct TotalesVentasCorte {
    int count = 0;
    double digital = 0.0;
    double efectivo = 0.0;
    double markupRetenido = 0.0;
    double tarjeta = 0.0;
    double transferencia = 0.0;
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
    // One page of past cuts, newest opening first.
    virtual std::vector<CorteCaja> getHistorialCortes(const std::optional<QDateTime>& fechaFin,
                                                      const std::optional<QDateTime>& fechaInicio,
                                                      const QString& idNegocio, const std::optional<QString>& idUsuario,
                                                      int limite, int offset) = 0;
    // The cuts opened or closed during that day, plus every open cut when asked.
    virtual std::vector<CorteCaja> getCortesDelDia(const QDateTime& dia, const QString& idNegocio,
                                                   bool incluirAbiertos) = 0;
    // Replays the cuts opened or closed while offline.
    virtual void sincronizarCortesPendientes() = 0;
    virtual std::vector<CorteCaja> getCortesActivos(const QString& idNegocio) = 0;
    virtual bool consultarEstadoCajaNegocio(const QString& idNegocio) = 0;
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
    virtual CajitaPropina crearCajitaPropina(const QStringList& empleadosIds, const QString& idNegocio,
                                             const QString& nombre) = 0;
};

} // namespace korvel::domain
