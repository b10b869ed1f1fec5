#pragma once

#include "app/core/json/json.h"
#include "app/data/repositories/cortes_caja/cajitas_propinas_reglas.h"
#include "app/domain/repositories/cortes_caja_repository.h"

#include <QDateTime>
#include <QSet>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace korvel::platform {
class BackendClient;
class BackendException;
class BackendQuery;
class LocalStore;
} // namespace korvel::platform

namespace korvel::data {

class VentasLocalDataSource;

// The cash tables of the backend and the offline queues of cuts and movements. Every write carries a key made
// on the device before its first attempt (the cut id, the movement id) and is applied once however often it is
// retried or replayed: an opening is inserted only when missing, a close changes only a cut still open, a
// movement whose id is stored counts as recorded. Queues live in the local store, one transaction per change,
// one lock per queue; the replay holds no lock during HTTP and removes only what it synchronised.
class CortesCajaRepositoryImpl : public domain::CortesCajaRepository {
public:
    // Flags a paid local order's kitchen ticket delivered after a close; failures are ignored.
    using MarcarEntregadoKds = std::function<void(const QString& idNegocio, const QString& idVenta)>;

    static inline const QString kColaCortes = QStringLiteral("cortes_caja_pendientes_sync");
    static inline const QString kColaMovimientos = QStringLiteral("movimientos_caja_pendientes_sync");
    static inline const QString kRechazados = QStringLiteral("caja_registros_rechazados_sync");
    // Each write (opening, close, movement) waits this long for the backend, then is queued.
    static constexpr std::chrono::milliseconds kLimiteEscritura{6000};
    static QString claveCacheMovimientos(const QString& idCorte) {
        return QStringLiteral("cached_movimientos_corte_") + idCorte;
    }

    CortesCajaRepositoryImpl(std::shared_ptr<platform::BackendClient> backend, platform::LocalStore& store,
                             std::shared_ptr<VentasLocalDataSource> ventasLocal, MarcarEntregadoKds kds = {});
    ~CortesCajaRepositoryImpl() override;

    // --- cuts
    domain::CorteCaja abrirCaja(bool esSuperAdmin, double fondoInicial, const QString& idNegocio,
                                const QString& idUsuario) override;
    domain::CorteCaja cerrarCaja(std::optional<double> diferencia, std::optional<double> efectivoContado,
                                 const QString& idCorte, double totalEfectivo, double totalTarjeta,
                                 double totalTransferencia) override;
    std::optional<domain::CorteCaja> getCorteActivo(const QString& idNegocio, const QString& idUsuario) override;
    std::vector<domain::CorteCaja> getCortesActivos(const QString& idNegocio) override;
    bool consultarEstadoCajaNegocio(const QString& idNegocio) override;
    void sincronizarCortesPendientes() override;
    bool hayPendientesDeSincronizar() override;
    std::vector<domain::CorteCaja> getCortesEnCola() override;
    std::vector<domain::RegistroCajaRechazado> getRegistrosRechazados() override;
    bool devolverRechazadoACola(const QString& tipo, const QString& idRegistro) override;
    bool descartarRechazado(const QString& tipo, const QString& idRegistro) override;

    // --- movements
    std::vector<domain::MovimientoCaja> getMovimientos(const QString& idCorte) override;
    domain::MovimientoCaja registrarMovimiento(const QString& concepto, const QString& idCorte,
                                               const QString& idNegocio, const QString& idUsuario,
                                               const QString& metodoPago, double monto,
                                               const std::optional<QString>& subtipoSalida,
                                               domain::TipoMovimientoCaja tipo,
                                               const MovimientoExtras& extras = {}) override;

    // --- queries
    domain::TotalesVentasCorte getTotalesVentasCorte(const QString& idCorte) override;
    std::vector<domain::CorteCaja> getHistorialCortes(const std::optional<QDateTime>& fechaFin,
                                                      const std::optional<QDateTime>& fechaInicio,
                                                      const QString& idNegocio, const std::optional<QString>& idUsuario,
                                                      int limite, int offset) override;
    std::vector<domain::CorteCaja> getCortesDelDia(const QDateTime& dia, const QString& idNegocio,
                                                   bool incluirAbiertos) override;
    domain::DetalleCorteCompleto getDetalleCorteCompleto(const QString& idCorte) override;

    // --- tip jars: the backend's procedures, else worked out on the device (cortes_caja_cajitas.cpp). A write the
    // backend refuses fails with its reason; one it cannot take (offline, 5xx) lives in the device's cache.
    std::vector<domain::CajitaPropina> obtenerCajitasPropinas(const QString& idNegocio) override;
    std::vector<domain::MovimientoPropinaHistorial> obtenerHistorialCajitaPropina(const QString& idNegocio,
                                                                                  const QString& idCajita) override;
    void asignarVentaACajita(const QString& idCajita, const QString& idNegocio, const QString& idVenta) override;
    void eliminarCajitaPropina(const QString& idCajita, const QString& idNegocio) override;
    domain::CajitaPropina actualizarCajitaPropina(const QStringList& empleadosIds, const QString& idCajita,
                                                  const QString& idNegocio, const QString& nombre) override;
    domain::CajitaPropina crearCajitaPropina(const QStringList& empleadosIds, const QString& idNegocio,
                                             const QString& nombre, const QString& idCajita) override;

    // True when the cut waits in the offline queue (opened or closed there).
    bool corteEnColaLocal(const QString& idCorte);

    // A refusal that no retry cures: bad data (class 22), a broken rule (class 23, except a missing
    // referenced row while that row waits in this device's queue), or a request the backend cannot
    // read (PGRST2xx other than an unknown column).
    static bool esRechazoDefinitivo(const platform::BackendException& error, bool referenciaEnCola);

private:
    using Json = core::json::Json;
    using Lista = std::vector<Json>;

    // Local values: read and replace under the queue's lock; several keys change in one transaction.
    std::optional<QString> leerValor(const QString& clave) const;
    void guardarValores(const std::vector<std::pair<QString, QString>>& valores);
    Lista leerLista(const QString& clave, const char* queLista) const;
    static QString textoLista(const Lista& lista);

    Lista colaCortes() const { return leerLista(kColaCortes, "cortes pendientes"); }
    Lista colaMovimientos() const { return leerLista(kColaMovimientos, "movimientos pendientes"); }

    // Cuts
    std::optional<domain::CorteCaja> corteAbiertoRemoto(const QString& idNegocio, const QString& idUsuario) const;
    std::optional<domain::CorteCaja> corteAbiertoEnCola(const QString& idNegocio, const QString& idUsuario) const;
    domain::CorteCaja cerrarEnCola(const QString& idCorte, const Json& cierre, bool soloSiEnCola, bool& enCola);
    void limpiarVentasLocalesDelCorte(const QString& idCorte);
    std::map<QString, QString> obtenerNombresUsuarios(const QString& idNegocio, const QSet<QString>& ids) const;
    // Every staff member's name (`ids` not given) or those of `ids`; nothing when the read failed.
    std::optional<std::map<QString, QString>> nombresDelPersonal(const QString& idNegocio,
                                                                 const std::optional<QSet<QString>>& ids) const;
    // The profiles' names of those in `ids` still without one.
    void nombresDePerfiles(const QSet<QString>& ids, std::map<QString, QString>& nombres) const;
    // `personal`: the whole staff's names, read already.
    std::vector<domain::CorteCaja> cortesConNombres(const QString& idNegocio, const Json& filas,
                                                    std::optional<std::map<QString, QString>> personal = {}) const;
    // The history's page with its cashiers' names in one request; nullopt when the backend has no such
    // procedure (then the page and the names are read apart, and the procedure is not asked again).
    std::optional<std::vector<domain::CorteCaja>>
    paginaConNombres(const std::optional<QDateTime>& fechaFin, const std::optional<QDateTime>& fechaInicio,
                     const QString& idNegocio, const std::optional<QString>& idUsuario, int limite, int offset);

    // Replay
    enum class Resultado {
        sincronizado,
        pendiente,
        detener,
        rechazado,
    };
    void sincronizarCortes();
    void sincronizarMovimientos();
    Resultado replayCorte(const Json& entrada, QString& motivo, QString& codigo);
    Resultado replayMovimiento(const Json& entrada, const QSet<QString>& cortesEnCola, QString& motivo,
                               QString& codigo);
    // Recomputes a queued close with the close rule from the backend's sales and movements; leaves the queued
    // totals when the backend cannot tell.
    void recalcularCierre(Json& payload, const QString& idCorte);
    // Takes a refused record out of its list, and back into its queue when `devolver`; one transaction.
    bool quitarRechazado(const QString& tipo, const QString& idRegistro, bool devolver);
    // Removes the synchronised entries still exactly as sent, moves the refused ones (and the records that
    // depend on a refused cut) to the refused list; one transaction.
    void cerrarPasada(const QString& clave, const Lista& sincronizadas,
                      const std::vector<domain::RegistroCajaRechazado>& rechazadas);

    // Movements
    Json leerMovimientoRemotoPorId(const QString& idMovimiento) const;
    domain::MovimientoCaja encolarMovimiento(const Json& payload);
    Lista movimientosCacheYCola(const QString& idCorte) const;

    // Tip jars
    std::optional<QString> valorConfiguracion(const QString& clave) const;
    std::vector<domain::CajitaPropina> leerCajitasFallback(const QString& idNegocio);
    void guardarCajitasFallback(const QString& idNegocio, const std::vector<domain::CajitaPropina>& cajitas);
    cortes_caja::MapaVentasCajitas leerMapaVentasCajitas(const QString& idNegocio);
    // Every row of the business that passes `filtro`, page by page in `orden`.
    std::vector<Json> filasCompletas(const std::string& tabla, const std::string& columnas, const QString& idNegocio,
                                     const std::string& orden,
                                     const std::function<void(platform::BackendQuery&)>& filtro) const;

    // Totals
    domain::TotalesVentasCorte totalesVentasRemotos(const QString& idCorte) const;
    // Sales of this device that its replay set aside for review.
    QSet<QString> ventasApartadas() const;
    std::vector<domain::MovimientoCaja> movimientosRemotos(const QString& idCorte, Json* filas) const;

    std::shared_ptr<platform::BackendClient> _backend;
    platform::LocalStore& _store;
    std::shared_ptr<VentasLocalDataSource> _ventasLocal;
    MarcarEntregadoKds _kds;

    mutable std::mutex _candadoCortes;
    mutable std::mutex _candadoMovimientos;
    mutable std::mutex _candadoRechazados;
    std::mutex _candadoReplay;
    // The sale-to-jar map's device copy; a jar list changed in the device's cache.
    std::mutex _candadoCajitas;
    std::mutex _candadoEscrituraCajitas;
    // The backend answered that it has no procedure for the history's page with names.
    std::atomic<bool> _sinPaginaConNombres{false};
    // One kept thread for a read made beside another (its connection stays open between calls); last, so it
    // finishes its read before the members it uses go.
    QThreadPool _lecturaAparte;
};

} // namespace korvel::data
