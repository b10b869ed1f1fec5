#pragma once

#include "app/core/utils/subscription.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/domain/entities/reportes/estadistica_tiempo_lavado.h"
#include "app/domain/repositories/cortes_caja_repository.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/pedidos/pedidos_vistas.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

// The orders board: one business's sales of one day, kept current while the board is shown and while it is
// not (180 s poll with a change fingerprint, the orders doorbell with its reconnect listener, the midnight
// rollover, the offline-sync and local-network counters), plus the board's filters, columns, cash cuts and
// business lines. Blocking reads run in the background; every state change happens on the GUI thread, and a
// read whose business or day changed meanwhile is dropped. One load runs at a time.
class PedidosProvider : public QObject {
    Q_OBJECT

public:
    enum class Status {
        initial,
        loading,
        refreshing,
        loaded,
        error,
    };

    // The realtime doorbells, as far as the board uses them.
    struct Senales {
        std::function<core::Subscription(const QString& path, data::RtdbSignalsService::SignalCallback)> suscribir;
        std::function<core::Subscription(std::function<void()>)> alReconectar;

        static Senales desde(const std::shared_ptr<data::RtdbSignalsService>& servicio);
    };

    struct Dependencias {
        std::shared_ptr<domain::VentasRepository> ventas;
        std::shared_ptr<platform::Preferences> preferences;
        Senales senales;
    };

    static constexpr int kTamPagina = 250;
    static constexpr int kPollingMs = 180 * 1000;

    explicit PedidosProvider(Dependencias dependencias, QObject* parent = nullptr);
    ~PedidosProvider() override;

    // --- loading and refresh
    QFuture<void> start(const QString& idNegocio, bool force = false);
    void stop();
    QFuture<void> refresh();
    QFuture<void> setFechaSeleccionada(const QDate& dia);
    QFuture<void> cargarSiguientePagina();
    // The opening time of the earliest open regular cash cut, or none.
    void syncCajaRegularAbierta(const std::optional<QDateTime>& apertura);
    // The change counters: the offline queue was replayed; a local-network order event was applied.
    void onOfflineSyncCompleted();
    void onLanEventApplied();

    // --- order edits that refresh the board
    QFuture<void> transferirVentaMesa(const QString& idVenta, const QString& idMesaDestino,
                                      const std::optional<QString>& idCliente = std::nullopt,
                                      const std::optional<QString>& nombreCliente = std::nullopt,
                                      const std::optional<QString>& telefonoCliente = std::nullopt);
    // Replaces `leido` (the method shown); false with `error()` when the order had another one meanwhile.
    QFuture<bool> cambiarMetodoPago(const QString& idVenta, domain::MetodoPago metodo,
                                    std::optional<domain::MetodoPago> leido);
    // Answers what the kitchen had finished of the order, read before the cancellation takes its ticket off the
    // kitchen feed (none when the feed had no ticket).
    QFuture<std::optional<QStringList>> cancelarVenta(const QString& idVenta);

    // --- state
    Status status() const { return _status; }
    const std::optional<QString>& error() const { return _error; }
    const std::vector<domain::Venta>& ventas() const { return *_ventas; }
    // The list as one shared value, for views that outlive the next change.
    std::shared_ptr<const std::vector<domain::Venta>> ventasCompartidas() const { return _ventas; }
    const std::optional<QString>& idNegocio() const { return _idNegocio; }
    QDate fechaSeleccionada() const { return _fecha; }
    bool seguirHoy() const { return _seguirHoy; }
    const std::optional<QDate>& fechaCargada() const { return _fechaCargada; }
    const std::optional<QDateTime>& ultimaConsulta() const { return _ultimaConsulta; }
    bool hayMasPaginas() const { return _hayMasPaginas; }
    bool cargandoSiguientePagina() const { return _cargandoSiguientePagina; }
    bool polling() const { return _timer.isActive(); }
    bool timbreSuscrito() const { return _timbre.isActive(); }
    bool esHoy() const;

    // --- filters, sort and counts
    const pedidos::FiltrosTablero& filtros() const { return _filtros; }
    pedidos::Vista ventasFiltradas() const;
    void setTab(domain::PedidosTab tab);
    void setSubFiltroMobile(domain::SubFiltroModalidad subFiltro);
    void setBusqueda(const QString& texto);
    void setFiltroRepartidor(const std::optional<QString>& repartidor);
    void setFiltroTipoServicio(pedidos::FiltroTipoServicio tipo);
    void setFiltroProductosEmpleado(const std::optional<QSet<QString>>& productos);
    int countFor(domain::PedidosTab tab) const;
    int countForTipo(pedidos::FiltroTipoServicio tipo) const;
    int countForRepartidor(const std::optional<QString>& repartidor) const;
    int countParaLlevarPasa() const;
    int countDomicilioTotal() const;

    // --- columns
    const std::vector<domain::PedidosColumnaConfig>& columnasConfig();
    int numeroColumnas() const { return _numeroColumnas; }
    pedidos::OrdenPedidos ordenPedidos() const { return _filtros.orden; }
    void setNumeroColumnas(int numero);
    void setOrdenPedidos(pedidos::OrdenPedidos orden);
    void actualizarColumnaConfig(int posicion, const domain::PedidosColumnaConfig& columna);
    void aplicarPreset(const std::vector<domain::PedidosColumnaConfig>& columnas);
    void restablecerColumnasDefault();
    pedidos::Vista ventasParaColumna(const domain::PedidosColumnaConfig& columna);
    int countParaColumna(const domain::PedidosColumnaConfig& columna) {
        return static_cast<int>(ventasParaColumna(columna).size());
    }
    bool columnaTieneRepartidoresAsignados(const domain::PedidosColumnaConfig& columna) const;
    std::vector<domain::FiltroGiroColumna> girosDisponiblesColumna() const;
    // "pedidos_board_v3_<business id or default>".
    QString claveColumnas() const;

    // --- cash cuts, day total, car-wash statistics
    QFuture<void> cargarCortesDelDia(std::shared_ptr<domain::CortesCajaRepository> repositorio,
                                     const QString& idNegocio);
    void setCorteSeleccionado(const std::optional<QString>& idCorte);
    const std::vector<domain::CorteCaja>& cortesDelDia() const { return _cortes; }
    const std::optional<QString>& idCorteSeleccionado() const { return _filtros.idCorte; }
    bool cargandoCortes() const { return _cargandoCortes; }
    double totalDelDia() const;
    QFuture<void> cargarEstadisticasLavado(bool force = false);
    const std::optional<domain::EstadisticaTiempoLavado>& estadisticasLavado() const { return _estadisticas; }

    // --- business lines
    void syncCatalogo(const std::vector<domain::Producto>& productos, const std::vector<domain::Categoria>& categorias);
    const pedidos::LineasNegocio& lineas() const { return _lineas; }
    bool hayAutolavado() const { return pedidos::hayAutolavado(_lineas, *_ventas); }
    bool hayBarberia() const { return pedidos::hayBarberia(_lineas, *_ventas); }
    bool mostrarFiltroTipos() const { return hayAutolavado() || hayBarberia(); }

signals:
    void changed();

private:
    struct Banderas {
        bool forzarLoading = false;
        bool polling = false;
        bool siguientePagina = false;
    };
    struct Carga;

    QFuture<void> cargar(Banderas banderas);
    QFuture<void> ejecutarCarga(Banderas banderas);
    void pasoHuella(const std::shared_ptr<Carga>& carga);
    void pasoPagina(const std::shared_ptr<Carga>& carga);
    void aplicarPagina(const Carga& carga, std::vector<domain::Venta> pagina);
    bool vigente(const Carga& carga) const;
    void suscribirTimbre(const QString& idNegocio);
    QFuture<void> procesarTimbre(const QString& idNegocio, const data::RtdbSignalEvent& evento);
    void verificarRolloverMedianoche();
    std::optional<QDateTime> inicioOverride() const;
    bool pendientesPreviosEnMemoria() const;
    void setVentas(std::vector<domain::Venta> ventas);
    void cargarConfiguracionColumnas();
    void guardarConfiguracionColumnas();
    void cargarVentasCorteAdicional(const QString& idNegocio, const QString& idCorte);
    void programarEstadisticas();
    void notificar() { emit changed(); }

    Dependencias _deps;
    std::optional<QString> _idNegocio;
    Status _status = Status::initial;
    std::shared_ptr<const std::vector<domain::Venta>> _ventas;
    std::optional<QString> _error;
    QDate _fecha;
    bool _seguirHoy = true;
    std::optional<QDate> _fechaCargada;
    std::optional<QDateTime> _ultimaConsulta;
    std::optional<QString> _ultimoFingerprint;
    std::optional<QDateTime> _inicioCajaRegularUtc;
    std::optional<QFuture<void>> _cargaEnCurso;
    quint64 _numeroCarga = 0;
    // Moves on stop() and on a start for another business: reads begun before are dropped.
    quint64 _epoca = 0;
    QTimer _timer;
    core::Subscription _timbre;
    core::Subscription _reconexion;
    int _offsetPagina = 0;
    bool _hayMasPaginas = true;
    bool _cargandoSiguientePagina = false;

    pedidos::FiltrosTablero _filtros;
    pedidos::LineasNegocio _lineas;
    std::vector<domain::PedidosColumnaConfig> _columnas;
    int _numeroColumnas = 3;

    std::vector<domain::CorteCaja> _cortes;
    bool _cargandoCortes = false;
    std::optional<domain::EstadisticaTiempoLavado> _estadisticas;
    std::optional<QDateTime> _estadisticasEn;
    bool _cargandoEstadisticas = false;
};

} // namespace korvel::ui
