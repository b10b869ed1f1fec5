#pragma once

#include "app/domain/enums/user_role.h"
#include "app/domain/repositories/cortes_caja_repository.h"
#include "app/presentation/providers/cortes_caja_rules.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace korvel::platform {
class AppLifecycle;
class Preferences;
} // namespace korvel::platform

namespace korvel::ui {

// The cash cuts of the business for the screens and the rest of the app: which cuts are open, the watched
// user's own, the one in focus and the one a sale, refund or movement is booked on. Starts at once from the
// local caches and the offline queue, then refreshes every 30 s and on resume, one refresh at a time; a stale
// answer (another business by then) is dropped. Operations never throw: a failure leaves its text in
// `errorMessage`. GUI thread only; blocking calls run in the background.
class CortesCajaProvider : public QObject {
    Q_OBJECT

public:
    enum class Status {
        initial,
        checking,
        loading,
        abierta,
        sinCaja,
        error,
    };

    CortesCajaProvider(std::shared_ptr<domain::CortesCajaRepository> repository,
                       std::shared_ptr<platform::Preferences> preferences, platform::AppLifecycle* lifecycle = nullptr,
                       std::chrono::milliseconds intervaloPoll = std::chrono::seconds(30), QObject* parent = nullptr);
    ~CortesCajaProvider() override;

    static QString cortesActivosNegocioCacheKey(const QString& idNegocio);
    static QString corteActivoCacheKey(const QString& idNegocio, const QString& idUsuario);

    // Starts or re-feeds the watch: cashiers, administrators, super administrators (and no role) get the full
    // watch; every other role the light one (only whether the business has an open register).
    void startEscuchaCortes(const QString& idNegocio, const std::optional<QString>& idUsuario,
                            std::optional<domain::UserRole> rol);
    void stopEscuchaCortes();
    // One refresh; a call while one runs joins it. Never fails.
    QFuture<void> refrescarCortesActivos();
    void clear();

    // --- state
    Status status() const { return _status; }
    const std::optional<QString>& errorMessage() const { return _errorMessage; }
    const std::optional<domain::CorteCaja>& corteActivo() const { return _estado.corteActivo; }
    const std::vector<domain::CorteCaja>& cortesActivos() const { return _estado.cortesActivos; }
    bool hayCajaAbiertaNegocio() const { return _estado.hayCajaAbiertaNegocio; }
    // True once the backend answered the current watch; before that "no register open" may only mean "not known".
    bool respondio() const { return _respuestaAplicada; }
    const std::optional<QString>& focusedUsuarioId() const { return _estado.focusedUsuarioId; }
    const std::optional<domain::CorteCaja>& focusedCorte() const { return _estado.focusedCorte; }
    const std::optional<domain::CorteCaja>& corteSeleccionado() const { return _estado.corteSeleccionado; }
    std::optional<domain::CorteCaja> corteEnFoco() const;
    const std::optional<QString>& idCorteMovimientos() const { return _idCorteMovimientos; }
    const std::vector<domain::MovimientoCaja>& movimientos() const { return _movimientos; }
    int cierresRemotosRegulares() const { return _cierresRemotosRegulares; }
    int cierresRemotosSuperAdmin() const { return _cierresRemotosSuperAdmin; }
    bool soloEstadoCaja() const { return _soloEstadoCaja; }

    std::optional<domain::CorteCaja> corteOperativo() const;
    std::optional<domain::CorteCaja> getCorteOperativoParaRol(bool esAdministrador) const;
    std::vector<domain::CorteCaja> cortesRegularesActivos() const;
    bool tieneCajaActivaSuperAdmin() const;
    void setCorteOperativo(const domain::CorteCaja& corte);
    void setFocusedUsuarioId(const std::optional<QString>& idUsuario);

    // --- operations: none on failure, with the text in errorMessage
    QFuture<std::optional<domain::CorteCaja>> abrir(const QString& idNegocio, const QString& idUsuario,
                                                    bool esSuperAdmin, double fondoInicial);
    QFuture<std::optional<domain::CorteCaja>> cerrar(const QString& idCorte, std::optional<double> diferencia,
                                                     std::optional<double> efectivoContado);
    // True when the cut still waits in the offline queue.
    bool esCortePendienteSync(const QString& idCorte) const;
    struct OpcionesMovimiento {
        std::optional<QString> idCajitaPropina;
        std::optional<QString> idProveedor;
        std::optional<QString> idVenta;
        std::optional<QString> subtipoSalida;
        // The caller's id (derived from what the movement settles), so a retry records it once.
        std::optional<QString> idMovimiento;
    };
    QFuture<std::optional<domain::MovimientoCaja>>
    registrarMovimientoCaja(const QString& concepto, const std::optional<QString>& idCorte, const QString& metodoPago,
                            domain::TipoMovimientoCaja tipo, double monto, const OpcionesMovimiento& opciones = {});
    QFuture<void> recargarMovimientos(const std::optional<QString>& idCorte = std::nullopt);
    // Loads the cut's movements into movimientos() unless they are the loaded ones.
    void asegurarEscuchaMovimientos(const QString& idCorte);
    // The sales totals of a cut (an empty id: the cut in focus, else the active one); none when they cannot be
    // read or there is no such cut.
    QFuture<std::optional<domain::TotalesVentasCorte>> getTotalesVentasActuales(const QString& idCorte);
    // The movements of any cut (refunds look at the paying cut); falls back to the loaded ones of that cut.
    QFuture<std::vector<domain::MovimientoCaja>> obtenerMovimientosCorte(const QString& idCorte);

    // --- tip jars of the business with their balances, as the repository last gave them
    const std::vector<domain::CajitaPropina>& cajitasPropinas() const { return _cajitasPropinas; }
    bool cargandoCajitas() const { return _cargasCajitas > 0; }
    // Replaces the list when the load succeeds; an empty business leaves it as it is. Never fails.
    QFuture<void> cargarCajitasPropinas(const QString& idNegocio);
    // The employee's active jar, else the active general jar, else the first active jar.
    std::optional<domain::CajitaPropina> obtenerCajitaDeEmpleado(const std::optional<QString>& idEmpleado) const;
    // Never fails (a failure is logged); the list is reloaded afterwards.
    QFuture<void> asignarVentaACajita(const QString& idCajita, const QString& idNegocio, const QString& idVenta);
    // The jar as stored, after the list was reloaded; a failure carries the repository's text. Under `idCajita`
    // when the form named one.
    QFuture<Resultado<domain::CajitaPropina>> crearCajitaPropina(const QString& nombre, const QStringList& empleadosIds,
                                                                 const QString& idNegocio,
                                                                 const QString& idCajita = {});
    QFuture<Resultado<domain::CajitaPropina>> actualizarCajitaPropina(const QString& idCajita, const QString& nombre,
                                                                      const QStringList& empleadosIds,
                                                                      const QString& idNegocio);
    QFuture<Resultado<std::monostate>> eliminarCajitaPropina(const QString& idCajita, const QString& idNegocio);
    // The repository's history (empty when it cannot be read).
    QFuture<std::vector<domain::MovimientoPropinaHistorial>> obtenerHistorialCajitaPropina(const QString& idNegocio,
                                                                                           const QString& idCajita);

    // --- history of cuts: pages of kPaginaHistorial, newest opening first
    static constexpr int kPaginaHistorial = 20;
    const std::vector<domain::CorteCaja>& historial() const { return _historial.cortes; }
    bool cargandoHistorial() const { return _historial.cargando; }
    bool cargandoMasHistorial() const { return _historial.cargandoMas; }
    bool hayMasHistorial() const { return _historial.hayMas; }
    int historialOffset() const { return _historial.offset; }
    // Empties the history and loads its first page with these filters (remembered for the next pages). The
    // latest call wins: an older answer is dropped. A failure leaves the list empty.
    QFuture<void> cargarHistorial(const QString& idNegocio, const std::optional<QDateTime>& desde,
                                  const std::optional<QDateTime>& hasta, const std::optional<QString>& idUsuario);
    // Appends the next page, unless one is loading or the last page was short. A failed page keeps the rows
    // and the offset, so the next call asks for the same page again.
    QFuture<void> cargarMasHistorial(const QString& idNegocio);
    // The cut with its movements (newest first) and sales totals; a failure when the cut cannot be read.
    QFuture<Resultado<domain::DetalleCorteCompleto>> getDetalleCorteCompleto(const QString& idCorte);

signals:
    void changed();

private:
    std::vector<domain::CorteCaja> leerCaches(const QString& idNegocio, const QString& idUsuario) const;
    void guardarCacheNegocio(const QString& idNegocio, const std::vector<domain::CorteCaja>& cortes);
    void guardarCorteActivo(const QString& idNegocio, const QString& idUsuario,
                            const std::optional<domain::CorteCaja>& corte);
    // Applies a list of open cuts for the watched user; the caller notifies.
    void aplicar(const std::vector<domain::CorteCaja>& lista, bool marcarAusencia);
    void procesarRespuesta(const QString& idNegocio, std::vector<domain::CorteCaja> cortes);
    QFuture<void> refrescoLigero(const QString& idNegocio);
    void iniciarPoll();
    void cargarMovimientos(const QString& idCorte);
    void fallo(const QString& texto);
    void reiniciarHistorial();
    // A jar write on a worker, then the list reloaded; the failure is logged with `queFallo` and handed on.
    template <typename T, typename Trabajo>
    QFuture<Resultado<T>> cambioDeCajitas(const QString& idNegocio, const char* queFallo, Trabajo trabajo);

    std::shared_ptr<domain::CortesCajaRepository> _repository;
    std::shared_ptr<platform::Preferences> _preferences;
    std::chrono::milliseconds _intervaloPoll;
    QPointer<QTimer> _poll;

    Status _status = Status::initial;
    std::optional<QString> _errorMessage;
    cortes_caja_rules::EstadoCortes _estado;
    std::optional<QString> _idCorteMovimientos;
    std::vector<domain::MovimientoCaja> _movimientos;
    int _cierresRemotosRegulares = 0;
    int _cierresRemotosSuperAdmin = 0;

    std::optional<QString> _idNegocio;
    std::optional<QString> _idUsuario;
    bool _escuchaCompleta = false;
    bool _soloEstadoCaja = false;
    cortes_caja_rules::IdsAbiertos _conocidos;
    bool _respuestaAplicada = false;
    std::optional<QFuture<void>> _refrescoEnCurso;

    struct Historial {
        std::vector<domain::CorteCaja> cortes;
        bool cargando = false;
        bool cargandoMas = false;
        bool hayMas = true;
        int offset = 0;
        std::optional<QDateTime> desde;
        std::optional<QDateTime> hasta;
        std::optional<QString> idUsuario;
        // Bumped by every first page and reset, so an answer for older filters is dropped.
        int generacion = 0;
    };
    Historial _historial;

    std::vector<domain::CajitaPropina> _cajitasPropinas;
    int _cargasCajitas = 0;
};

} // namespace korvel::ui
