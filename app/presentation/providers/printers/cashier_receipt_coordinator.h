#pragma once

#include "app/data/services/printing/corte_reportes_ticket_builder.h"
#include "app/data/services/printing/print_job_queue.h"
#include "app/data/services/printing/ticket_venta_textos.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/domain/entities/estaciones/estacion_caja.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/domain/entities/impresoras/printer_config.h"
#include "app/domain/entities/mesas/reservacion.h"
#include "app/domain/entities/reportes/reporte_producto_item.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/platform/escpos/escpos_types.h"
#include "app/presentation/providers/aviso_flotante.h"
#include "app/presentation/providers/printers/print_servicios.h"
#include "app/presentation/providers/printers/printers_hardware_coordinator.h"

#include <QByteArray>
#include <QFuture>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace korvel::ui {

class PrintersProvider;
class PrintUiHost;
class KitchenDispatchCoordinator;

// Which printers are the cash printers, and which rule said so.
struct CashierPrinterResolution {
    std::vector<domain::PrinterConfig> impresoras;
    QString origen;
    std::optional<QString> nombreCaja;
};

// The named values of a customer receipt.
struct CashierTicketOptions {
    // Absent: the receipt decides from the sale.
    std::optional<bool> abrirCajon;
    std::optional<data::DraftsPorLinea> drafts;
    bool esImpresionManual = true;
    bool esPrecuenta = false;
    bool omitirConsultaAbonos = false;
};

// What the cash-printer cascade reads. Pure data, so it runs anywhere.
struct CashierCascadeInput {
    std::optional<domain::Empleado> operador;
    std::optional<domain::UserProfile> perfil;
    std::vector<domain::Empleado> empleados;
    std::vector<domain::PrinterConfig> printers;
    std::vector<domain::EstacionCaja> cajas;
    std::vector<domain::EstacionCocina> cocinas;
    std::optional<domain::EstacionCaja> localCaja;
    QString deviceId;
    std::function<bool(const domain::PrinterConfig&)> isPrinterRemote;
};

// The texts of one dispatch to the cash printers.
struct DespachoCaja {
    QString tituloFallo;
    QString documento;
    QString textoVarias; // several printers printed
    QString textoUna;    // exactly one printed
};

// Everything printed at the cash point: the cash-printer cascade, the station picker for an
// administrator without a station, the customer receipt (marks the sale printed), the drawer, and the
// other cash documents. Each request is one worker task; one bar per request.
class CashierReceiptCoordinator {
public:
    CashierReceiptCoordinator(PrintersProvider* printers, PrintUiHost* ui, const PrintServicios* servicios,
                              KitchenDispatchCoordinator* kitchen);

    // The cascade, pure.
    static CashierPrinterResolution cascada(const CashierCascadeInput& input,
                                            const std::optional<QString>& targetUserId = std::nullopt);
    // Active cash stations with printers plus active cash printers of no station.
    static int contarDestinosDisponibles(const std::vector<domain::EstacionCaja>& cajas,
                                         const std::vector<domain::EstacionCocina>& cocinas,
                                         const std::vector<domain::PrinterConfig>& printers);

    // GUI thread.
    CashierCascadeInput entradaCascada() const;
    CashierPrinterResolution
    describeCashierPrinterDestination(const std::optional<QString>& targetUserId = std::nullopt) const;
    std::vector<domain::PrinterConfig>
    resolveCashierPrinters(const std::optional<QString>& targetUserId = std::nullopt) const;
    void clearLogoCache();

    // Entry points; all return at once.
    QFuture<void> printCashierTicket(QWidget* context, const domain::Venta& venta,
                                     const CashierTicketOptions& opciones = {});
    QFuture<bool> openCashDrawer(QWidget* context, const QString& motivo);
    QFuture<bool> printWaitingTicket(QWidget* context, const domain::Venta& venta,
                                     const std::optional<data::DraftsPorLinea>& drafts = std::nullopt,
                                     bool esImpresionManual = true,
                                     const std::optional<domain::PrinterConfig>& targetPrinter = std::nullopt);
    QFuture<bool> printMovimientoCajaTicket(QWidget* context, const domain::MovimientoCaja& movimiento, bool abrirCajon,
                                            const std::optional<QString>& autorizadoPor, bool esReimpresion,
                                            const std::optional<QString>& nombreProveedor,
                                            const std::optional<QString>& nombreUsuario);
    // The future holds how many printers printed both copies.
    QFuture<int> printTipSettlementTicket(QWidget* context, const QString& entrego, const QString& receptor,
                                          const std::optional<QString>& referencia, double monto,
                                          const std::optional<QDateTime>& fechaHora = std::nullopt);
    // `cifras` carries the cut's figures; its printer name, business name and paper are filled per printer.
    // The future holds how many printers printed it (0 when cancelled or none was found).
    QFuture<int> printCorteCajaTicket(QWidget* context, const domain::CorteCaja& corte, const QString& nombreCajero,
                                      const data::CorteCajaTicketInput& cifras, bool esCierrePreliminarOffline = false);
    QFuture<void> printReporteProductosTicket(QWidget* context, const QDateTime& inicio, const QDateTime& fin,
                                              const std::vector<domain::ReporteProductoItem>& items,
                                              double porcentajeSocio,
                                              const std::optional<QString>& categoriaNombre = std::nullopt);
    QFuture<void> printTicketResumenLiquidacion(QWidget* context, const QDateTime& inicio, const QDateTime& fin,
                                                const QString& nombreSocio, const std::optional<QString>& telefonoSocio,
                                                double porcentaje, double ventaTotal, double piezas);
    using ConstructorDocumento = std::function<QByteArray(platform::escpos::PaperSize)>;
    QFuture<bool> imprimirDocumentoCustom(QWidget* context, ConstructorDocumento constructor, const QString& etiqueta);
    QFuture<bool> imprimirComprobantePagoKorvel(QWidget* context, const QDateTime& fecha, const QString& referencia,
                                                const QString& metodo, const QString& nombreNegocio, double monto,
                                                double deudaRestante, const std::optional<QString>& nota);

    // The reservation voucher on each cash printer's paper, as the document "Ticket de Reservación".
    QFuture<bool> imprimirTicketReservacion(QWidget* context, const std::optional<QString>& direccionNegocio,
                                            const QString& nombreNegocio, const std::optional<QString>& telefonoNegocio,
                                            const QStringList& mesas, const domain::Reservacion& reservacion);

    static platform::escpos::PaperSize papelDe(const domain::PrinterConfig& printer);

private:
    // The cut ticket on this worker; how many printers printed it.
    int imprimirCorte(const QPointer<QWidget>& llamador, const domain::CorteCaja& corte, const QString& nombreCajero,
                      const data::CorteCajaTicketInput& cifras, bool esCierrePreliminarOffline);
    DestinoImpresionResult destinoInteractivo(const QPointer<QWidget>& llamador, const QString& titulo);
    int despacharACajas(const QPointer<QWidget>& llamador, const DespachoCaja& textos,
                        const std::vector<domain::PrinterConfig>& printers,
                        const std::function<data::PrintResult(const domain::PrinterConfig&, int)>& porImpresora);
    void avisar(const QPointer<QWidget>& llamador, const QString& texto, NivelAviso tipo);
    data::PrintResult enviar(const domain::PrinterConfig& printer, const QByteArray& bytes,
                             const EnvioImpresion& envio);
    data::PrintResult receiptOn(const QPointer<QWidget>& llamador, const domain::Venta& venta,
                                const domain::PrinterConfig& printer, const CashierTicketOptions& opciones,
                                const data::DraftsPorLinea& drafts);
    QByteArray cargarLogo(const std::optional<domain::Negocio>& negocio, const domain::PrinterSettings& settings);
    bool enPantalla(const QPointer<QWidget>& llamador);
    // The loaded business's name for a ticket, read on the GUI thread; "Mi Negocio" without one.
    QString nombreNegocioTicket();

    PrintersProvider* _printers;
    PrintUiHost* _ui;
    const PrintServicios* _servicios;
    KitchenDispatchCoordinator* _kitchen;
    std::mutex _logoMutex;
    QByteArray _logoBytes;
    std::optional<QString> _logoFuente;
};

} // namespace korvel::ui
