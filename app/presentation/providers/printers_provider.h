#pragma once

#include "app/data/services/lan_sync/lan_network_config.h"
#include "app/data/services/printing/lan_print_bridge_protocol.h"
#include "app/data/services/printing/print_job_queue.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/estaciones/estacion_autoservicio.h"
#include "app/domain/entities/estaciones/estacion_caja.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/domain/entities/impresoras/printer_config.h"
#include "app/presentation/providers/printers/cashier_receipt_coordinator.h"
#include "app/presentation/providers/printers/kitchen_dispatch_coordinator.h"
#include "app/presentation/providers/printers/kitchen_station_routing.h"
#include "app/presentation/providers/printers/print_servicios.h"
#include "app/presentation/providers/printers/printers_hardware_coordinator.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::platform {
class LocalStore;
class Preferences;
} // namespace korvel::platform

namespace korvel::data {
class PrinterTransportDriver;
class PrintServerService;
} // namespace korvel::data

namespace korvel::platform {
class HttpClient;
}

class QThreadPool;
class QTimer;

namespace korvel::ui {

class EmpleadosProvider;
class PrintersRtdbSyncHelper;
class PrintUiHost;

// The one state holder of printers and stations on this device, for the business it is bound to: this
// device's USB and Bluetooth printers, the branch's network printers and printer catalogue, the three kinds
// of station, the ticket design switches, this device's station pin, the kitchen-dispatch settings, the
// device id and the marks of printed receipts. Works from a copy in the preferences (keys ending in the
// business id), pulled from the realtime database by the full sync. Every print goes through it. GUI thread.
class PrintersProvider : public QObject {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<platform::Preferences> preferences;
        // Null: no shared copy (nothing pulled, nothing published).
        std::shared_ptr<PrintersRtdbSyncHelper> rtdb;
        // The business selected in the backend session, read when none is bound.
        std::function<std::optional<QString>()> negocioDeSesion;
        // Sets ventas.ticket_impreso for a sale (blocking; run off the GUI thread). Null: not sent.
        std::function<void(const QString& idVenta)> marcarVentaImpresa;
        std::shared_ptr<data::PrinterTransportDriver> transport;
        platform::LocalStore* store = nullptr;
        data::PrintJobQueue::Options cola;
        // The local-network print bridge: its client (null: no bridge, other terminals' printers refused)
        // and where it listens and looks.
        std::shared_ptr<platform::HttpClient> http;
        data::LanNetworkConfig lan;
    };

    // A printer the form's network search found, and how.
    struct EntradaEscaneoLan {
        QString ip;
        int port = 9100;
        std::optional<QString> sourceLabel;
    };

    static constexpr int kMaxTicketsImpresos = 500;
    // Sale ids with these prefixes are test sales: marked here, never sent to the backend.
    static inline const QStringList kPrefijosPrueba{QStringLiteral("test-"), QStringLiteral("sim-")};

    explicit PrintersProvider(Dependencias dependencias, QObject* parent = nullptr);
    ~PrintersProvider() override;

    // Getters.
    std::vector<domain::PrinterConfig> printers() const;
    std::vector<domain::PrinterConfig> localPrinters() const { return _localPrinters; }
    std::vector<domain::PrinterConfig> networkPrinters() const { return _networkPrinters; }
    std::vector<domain::PrinterConfig> catalogoImpresoras() const { return _catalogoImpresoras; }
    std::vector<domain::EstacionCocina> cocinas() const { return _cocinas; }
    std::vector<domain::EstacionCaja> cajas() const { return _cajas; }
    std::vector<domain::EstacionAutoservicio> autoservicios() const { return _autoservicios; }
    const domain::PrinterSettings& settings() const { return _settings; }
    std::optional<domain::EstacionCocina> localCocina() const;
    std::optional<domain::EstacionCaja> localCaja() const;
    std::optional<domain::EstacionAutoservicio> localAutoservicio() const;
    bool esModoKdsDispositivo() const { return _localCocinaId && !_localCocinaId->isEmpty(); }
    bool imprimirComandasPosLocal() const { return _imprimirComandasPosLocal; }
    bool imprimirComandasAppB2c() const { return _imprimirComandasAppB2c; }
    bool modoCocinaGeneral() const { return _modoCocinaGeneral; }
    bool despachoCocinaCargado() const { return _despachoCocinaCargado; }
    std::vector<domain::PrinterConfig> impresorasCocinaGeneral() const { return _impresorasCocinaGeneral; }
    std::vector<domain::PrinterConfig> impresorasActivasCocinaGeneralSucursal() const;
    std::optional<domain::PrinterConfig> impresoraCocinaGeneralSucursal() const;
    QString stationName() const;
    const QString& deviceId() const { return _deviceId; }
    std::optional<QString> idNegocio() const { return _idNegocioSolicitado; }
    bool sincronizando() const { return _sincronizando; }

    // The active operator, read for the station name (the operator state sets it).
    void setOperadorActivo(std::function<std::optional<domain::Empleado>()> operador) {
        _operador = std::move(operador);
    }

    // Pins this device to one station (none unpins that kind); pinning one kind unpins the other two. Stored
    // per device and business; notifies.
    void setLocalCaja(const std::optional<QString>& id);
    void setLocalCocina(const std::optional<QString>& id);
    void setLocalAutoservicio(const std::optional<QString>& id);

    // Station editing. Each saves the list of its kind on this device at once, then writes the edited station
    // as its own child of the realtime node (so terminals editing different stations keep each other's). The
    // future fails with the write's error text when that write was refused; the device keeps its copy.
    QFuture<void> addCocina(const domain::EstacionCocina& cocina);
    QFuture<void> addCaja(const domain::EstacionCaja& caja);
    QFuture<void> addAutoservicio(const domain::EstacionAutoservicio& kiosco);
    // Replaces the station with the same id in place (or appends it); for kitchen and cash stations the
    // employees assigned to it follow it afterwards, unless `contexto` was given and is gone by then.
    QFuture<void> updateCocina(const domain::EstacionCocina& cocina, QPointer<QObject> contexto = {});
    QFuture<void> updateCaja(const domain::EstacionCaja& caja, QPointer<QObject> contexto = {});
    QFuture<void> updateAutoservicio(const domain::EstacionAutoservicio& kiosco);
    // Removes every station of that kind with that id, unpins this device from it, removes its realtime child.
    QFuture<void> removeCocina(const QString& id);
    QFuture<void> removeCaja(const QString& id);
    QFuture<void> removeAutoservicio(const QString& id);
    QFuture<void> toggleCocinaActiva(const domain::EstacionCocina& cocina, bool activa,
                                     QPointer<QObject> contexto = {});
    QFuture<void> toggleCajaActiva(const domain::EstacionCaja& caja, bool activa, QPointer<QObject> contexto = {});
    QFuture<void> toggleAutoservicioActiva(const domain::EstacionAutoservicio& kiosco, bool activa);
    // One printer on or off for that station only.
    QFuture<void> toggleImpresoraEnCocina(const domain::EstacionCocina& cocina, const QString& idImpresora,
                                          bool encendida, QPointer<QObject> contexto = {});
    QFuture<void> toggleImpresoraEnCaja(const domain::EstacionCaja& caja, const QString& idImpresora, bool encendida,
                                        QPointer<QObject> contexto = {});
    // The staff whose records follow their station (null or gone: stations save, employees stay as they are).
    void setEmpleados(std::weak_ptr<EmpleadosProvider> empleados) { _empleados = std::move(empleados); }

    // The branch's kitchen dispatch settings; an absent value keeps its setting.
    struct CambiosDespachoCocina {
        std::optional<bool> imprimirComandasPosLocal;
        std::optional<bool> imprimirComandasAppB2c;
        std::optional<bool> modoCocinaGeneral;
        std::optional<std::vector<domain::PrinterConfig>> impresorasGenerales;
        std::optional<QStringList> impresorasApagadasGenerales;
    };
    void updateConfigDespachoCocina(const CambiosDespachoCocina& cambios);
    void toggleImpresoraEnCocinaGeneral(const QString& idImpresora, bool encendida);
    // Every general-kitchen printer, switched off or not, and the switched-off ids.
    std::vector<domain::PrinterConfig> impresorasCocinaGeneralSucursal() const { return _impresorasCocinaGeneral; }
    QStringList impresorasApagadasCocinaGeneralSucursal() const { return _impresorasApagadasCocinaGeneral; }

    // Printer editing. Each changes the lists here at once (saved and notified), writes the printer's own
    // children of "impresoras_red" and "catalogo_impresoras" and ends once those writes are over; a refused
    // realtime write is only logged. A network printer lives in the network list, USB and Bluetooth ones
    // in the local list; every one also in the catalogue.
    QFuture<void> addPrinter(const domain::PrinterConfig& printer);
    // Also moves the printer between lists when its kind changed, and pushes it, one awaited update at a
    // time, into the kitchen and cash stations and the general-kitchen printers that hold a copy.
    QFuture<void> updatePrinter(const domain::PrinterConfig& printer);
    // Stations, the general kitchen and employees keep their copies of a removed printer.
    QFuture<void> removePrinter(const QString& id);
    // updatePrinter of the copy with `activa`, then the kiosks holding it take that copy.
    QFuture<void> togglePrinterActiva(const domain::PrinterConfig& printer, bool activa);
    // Where the printer prints now ("Cocina: Barra", "Caja: Principal", "Autoservicio: …", "Cocina General").
    QStringList getEstacionesUsandoImpresora(const QString& id) const;
    // Every place still holding the printer, printing or not (shown before a delete).
    QStringList getEstacionesVinculadas(const QString& id) const;
    // After the employee form saved `idEmpleado`: that employee's cashier and kitchen links move to the
    // chosen printers (none: the links are cleared). Writes nothing when nothing changed.
    QFuture<void> asociarImpresorasAEmpleado(const QString& idEmpleado, const std::optional<QString>& idImpresoraCajero,
                                             const std::optional<QString>& idImpresoraCocina);
    // Replaces, in memory only, every printer copy held by a station or the general kitchen by the canonical
    // printer of the catalogue or network list; the full download calls it and notifies.
    void reconciliarEstacionesConCatalogo();

    void saveSettings(const domain::PrinterSettings& settings);
    void marcarTicketImpreso(const QString& idVenta);
    bool esVentaTicketImpreso(const QString& idVenta, bool ticketImpreso = false) const;
    // Binds to a business (the container calls it at every profile change); the same business again does
    // nothing unless `forzar`.
    void vincularNegocio(const QString& idNegocio, bool forzar = false);
    void limpiarPorCierreSesion();
    // Pulls the shared nodes and replaces the local copies of the parts that were read.
    QFuture<void> sincronizarTodoDesdeServidor();

    // What kitchen routing reads at the moment of a print.
    KitchenRoutingSnapshot kitchenRoutingSnapshot() const;

    bool isPrinterRemote(const domain::PrinterConfig& printer) const;
    // The same test over given values (safe off the GUI thread).
    static bool esImpresoraRemota(const domain::PrinterConfig& printer,
                                  const std::vector<domain::PrinterConfig>& localPrinters, const QString& deviceId);
    bool isPrinterOnline(const domain::PrinterConfig& printer) const;
    // Every probe at once: the network printers (one TCP connect of 900 ms per endpoint), this terminal's USB
    // and Bluetooth printers and the other terminals that lend theirs; notifies when a state changed.
    QFuture<void> verificarEstadoImpresorasRed();

    // The connection test page (see PrintersHardwareCoordinator::sendTestPrint).
    QFuture<data::PrintResult> sendTestPrint(const domain::PrinterConfig& printer, const PruebaImpresion& prueba = {}) {
        return _hardware->sendTestPrint(printer, prueba);
    }
    void startUsbScan() { _hardware->startUsbScan(); }
    void startBluetoothScan() { _hardware->startBluetoothScan(); }
    void stopBluetoothScan() { _hardware->stopBluetoothScan(); }
    void stopUsbScan() { _hardware->stopBluetoothScan(); }
    bool isScanning() const { return _hardware->isScanning(); }
    const std::vector<DispositivoEncontrado>& scanResults() const { return _hardware->scanResults(); }
    // Why the last scan ended early ("Bluetooth no disponible: ..."); empty when it ran.
    const QString& scanError() const { return _hardware->scanError(); }

    // The local-network print bridge of the bound business (created at every binding, gone at sign-out).
    void initPrintServer(const QString& idNegocio, bool forzar = false) { vincularNegocio(idNegocio, forzar); }
    QFuture<void> ensurePrintServerInitialized();
    // The business's local-network secret (from the backend, through the LAN secret provider).
    void setSecretoLan(const QString& idNegocio, const QByteArray& secreto);
    // Asks that provider for a business's secret (it answers through setSecretoLan); asked at every binding.
    void setPedirSecretoLan(std::function<void(const QString& idNegocio)> pedir);
    QFuture<int> buscarHostsLan();
    QFuture<void> refrescarConectividadLan();
    QFuture<std::optional<data::LanDiscoveredHost>> conectarHostLanManual(const QString& ip, int port);
    QFuture<std::vector<EntradaEscaneoLan>> scanLanNetworkPrinters(std::optional<int> extraPort);
    std::optional<data::LanEndpoint> resolveLanHostEndpoint(const domain::PrinterConfig& printer) const;
    std::vector<data::LanDiscoveredHost> discoveredLanHosts() const;
    std::vector<domain::PrinterConfig> remotePrinters() const;
    std::optional<QString> lanServerError() const;
    bool isDiscoveringLanHosts() const;
    int sharedLocalPrintersCount() const;
    int localLanPort() const;
    std::optional<QString> localLanIp() const;
    bool isLanServerRunning() const;
    QString lanDisplayName() const;
    QMap<QString, bool> networkReachabilityByPrinterId() const;
    std::shared_ptr<data::PrintServerService> printServer() const { return _printServer; }

    // Every printed page goes through here; returns at once and never fails (see data::PrintResult).
    QFuture<data::PrintResult> sendBytes(const domain::PrinterConfig& printer, const QByteArray& bytes,
                                         const PrintersHardwareCoordinator::Envio& envio = {});
    QFuture<data::PrintResult> imprimirBytesEnImpresoraLocal(const QString& printerId, const QByteArray& bytes);

    PrintersHardwareCoordinator* hardware() const { return _hardware; }

    // What the print coordinators read of the rest of the program (the container sets it once).
    void setServicios(PrintServicios servicios) { _servicios = std::move(servicios); }
    PrintUiHost* uiHost() const { return _ui; }

    // Kitchen tickets of a sale (all its lines, or with `onlyExtras` the edit's difference or the merged
    // lines). Returns at once; the outcome is one bar over `context`. Never fails.
    QFuture<void> printKitchenTickets(QWidget* context, const domain::Venta& venta, bool onlyExtras,
                                      const KitchenPrintOptions& opciones = {});
    // Cancellation tickets for `itemsCancelados`, or for the whole sale when absent or empty. With `idOperacion`
    // each kitchen gets the ticket of that operation once, however often it is sent.
    QFuture<void> printKitchenCancellationTickets(
        QWidget* context, const domain::Venta& venta, const std::optional<data::DraftsPorLinea>& drafts,
        const std::optional<std::vector<domain::DetalleVenta>>& itemsCancelados = std::nullopt,
        const std::optional<QString>& idOperacion = std::nullopt);
    KitchenDispatchCoordinator* kitchenDispatch() const { return _kitchen.get(); }

    // The customer receipt (or pre-bill) on the cash printers; a receipt that printed marks its sale.
    QFuture<void> printCashierTicket(QWidget* context, const domain::Venta& venta,
                                     const CashierTicketOptions& opciones = {});
    // True when at least one cash printer took the drawer pulse.
    QFuture<bool> openCashDrawer(QWidget* context, const QString& motivo);
    // The reservation voucher on the cash printers; true when at least one printed it.
    QFuture<bool> imprimirTicketReservacion(QWidget* context, const std::optional<QString>& direccionNegocio,
                                            const QString& nombreNegocio, const std::optional<QString>& telefonoNegocio,
                                            const QStringList& mesas, const domain::Reservacion& reservacion) {
        return _cashier->imprimirTicketReservacion(context, direccionNegocio, nombreNegocio, telefonoNegocio, mesas,
                                                   reservacion);
    }
    // The waiting ticket of an order on the cash printers, or on `targetPrinter` (its live copy) for a kiosk;
    // true when a printer printed it.
    QFuture<bool> printWaitingTicket(QWidget* context, const domain::Venta& venta,
                                     const std::optional<data::DraftsPorLinea>& drafts = std::nullopt,
                                     bool esImpresionManual = true,
                                     const std::optional<domain::PrinterConfig>& targetPrinter = std::nullopt);
    std::vector<domain::PrinterConfig>
    resolveCashierPrinters(const std::optional<QString>& targetUserId = std::nullopt) const;
    CashierPrinterResolution describeCashierPrinterDestination() const;
    CashierReceiptCoordinator* cashier() const { return _cashier.get(); }
    data::PrintJobQueue* pendientes() const { return _hardware->cola(); }

    // Preference keys of a business.
    static QString configsKey(const QString& id) { return QStringLiteral("korvel_printer_configs_") + id; }
    static QString settingsKey(const QString& id) { return QStringLiteral("korvel_printer_settings_") + id; }
    static QString cocinasKey(const QString& id) { return QStringLiteral("korvel_estaciones_cocina_") + id; }
    static QString cajasKey(const QString& id) { return QStringLiteral("korvel_estaciones_caja_") + id; }
    static QString autoserviciosKey(const QString& id) {
        return QStringLiteral("korvel_estaciones_autoservicio_") + id;
    }
    static QString catalogoKey(const QString& id) { return QStringLiteral("korvel_catalogo_impresoras_") + id; }
    static QString localCajaKey(const QString& id) { return QStringLiteral("korvel_local_caja_id_") + id; }
    static QString localCocinaKey(const QString& id) { return QStringLiteral("korvel_local_cocina_id_") + id; }
    static QString localAutoservicioKey(const QString& id) {
        return QStringLiteral("korvel_local_autoservicio_id_") + id;
    }
    static QString despachoKey(const QString& id) { return QStringLiteral("korvel_config_despacho_cocina_") + id; }

    core::json::Json buildDespachoCocinaMap() const;
    void applyDespachoCocinaMap(const core::json::Json& value);

signals:
    void changed();

private:
    std::optional<QString> resolveIdNegocio();
    void loadFromPrefsParaNegocio(const QString& id);
    void savePrintersToPrefs();
    void resetDespachoSucursalState();
    void safeNotify();
    void guardarPines();
    // Saves the list of one kind to the preferences and writes `estacion` (or removes `idBorrado`) as its own
    // realtime child; see the station editing above.
    QFuture<void> guardarEstacion(const QString& nodo, const QString& clave, core::json::Json lista,
                                  const QString& idEstacion, std::optional<core::json::Json> estacion);
    QFuture<void> cascadaCocina(const domain::EstacionCocina& cocina, const QPointer<QObject>& contexto,
                                bool hayContexto);
    QFuture<void> cascadaCaja(const domain::EstacionCaja& caja, const QPointer<QObject>& contexto, bool hayContexto);
    void reemplazarPrintServer();
    void cerrarPrintServer();
    void repararColasUsb();
    domain::PrinterConfig enrichLocalPrinterMetadata(domain::PrinterConfig printer) const;
    // Writes (a value) or removes (none) each "negocios/<business>/<path>" in order on the writes thread; the
    // future ends after the last. Nothing without a business or realtime client.
    QFuture<void> escribirNodos(std::vector<std::pair<QString, std::optional<core::json::Json>>> nodos);
    void guardarCatalogo();
    QFuture<void> propagarImpresoraAEstaciones(const domain::PrinterConfig& printer);

    Dependencias _deps;
    PrintersHardwareCoordinator* _hardware = nullptr;
    PrintUiHost* _ui = nullptr;
    PrintServicios _servicios;
    std::unique_ptr<KitchenDispatchCoordinator> _kitchen;
    std::unique_ptr<CashierReceiptCoordinator> _cashier;
    std::vector<domain::PrinterConfig> _localPrinters;
    std::vector<domain::PrinterConfig> _networkPrinters;
    std::vector<domain::PrinterConfig> _catalogoImpresoras;
    std::vector<domain::EstacionCocina> _cocinas;
    std::vector<domain::EstacionCaja> _cajas;
    std::vector<domain::EstacionAutoservicio> _autoservicios;
    domain::PrinterSettings _settings;
    std::optional<QString> _localCajaId;
    std::optional<QString> _localCocinaId;
    std::optional<QString> _localAutoservicioId;
    bool _imprimirComandasPosLocal = true;
    bool _imprimirComandasAppB2c = true;
    bool _modoCocinaGeneral = false;
    std::vector<domain::PrinterConfig> _impresorasCocinaGeneral;
    QStringList _impresorasApagadasCocinaGeneral;
    bool _despachoCocinaCargado = false;
    bool _sincronizando = false;
    bool _disposed = false;
    bool _vinculado = false;
    QString _deviceId;
    std::optional<QString> _idNegocioSolicitado;
    QStringList _ticketsImpresos; // insertion order
    std::function<std::optional<domain::Empleado>()> _operador;
    std::shared_ptr<data::PrintServerService> _printServer;
    QHash<QString, QByteArray> _secretosLan; // by business; never logged
    std::function<void(const QString&)> _pedirSecretoLan;
    QTimer* _refrescoLan = nullptr;
    std::weak_ptr<EmpleadosProvider> _empleados;
    // One thread: this device's station writes reach the realtime tree in the order they were made.
    QThreadPool* _escrituras = nullptr;
};

} // namespace korvel::ui
