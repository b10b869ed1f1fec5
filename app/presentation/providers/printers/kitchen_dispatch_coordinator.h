#pragma once

#include "app/data/services/printing/print_job_queue.h"
#include "app/data/services/printing/ticket_venta_textos.h"
#include "app/domain/entities/carrito/cart_item.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/impresoras/printer_config.h"
#include "app/domain/entities/ventas/detalle_venta.h"
#include "app/domain/entities/ventas/venta.h"

#include <QFuture>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

namespace korvel::ui {

class PrintersProvider;
class PrintUiHost;
struct PrintServicios;

// The named values of a kitchen print.
struct KitchenPrintOptions {
    // The cart as it was when the order was opened for editing, and the cart now: with `onlyExtras`,
    // only the difference prints.
    std::optional<std::vector<domain::CartItem>> originalCartItems;
    std::optional<std::vector<domain::CartItem>> currentCartItems;
    std::optional<data::DraftsPorLinea> drafts;
    bool esPedidoEntrante = false;
    bool esReimpresionManual = false;
};

// What an edit of an open order sends to the kitchen.
struct DiferenciaEdicion {
    std::vector<domain::DetalleVenta> preparar;
    std::vector<domain::DetalleVenta> cancelar;
    // The drafts of the cancelled lines ("canc_" + cart line id), to be put in the working drafts.
    data::DraftsPorLinea draftsCancelados;
};

// The outcome of the sends of one print request, in the words of its result bar.
struct ResultadoEnvios {
    int impresas = 0;
    QStringList nombresImpresas;
    QStringList fallidas; // "<name> (<address>)"
    QStringList rechazos;
    bool pendiente = false; // some job stayed in the pending list

    // Records one send; true when it printed.
    bool registrar(const domain::PrinterConfig& printer, const data::PrintResult& result);
};

// Kitchen tickets of a sale: which kitchens get which lines on which printer, only the differences of
// an edit, cancellation tickets, one result bar per request. Routing is kitchen_routing's.
class KitchenDispatchCoordinator {
public:
    KitchenDispatchCoordinator(PrintersProvider* printers, PrintUiHost* ui, const PrintServicios* servicios);

    // Both return at once; the future ends when every ticket was sent (never fails).
    QFuture<void> printKitchenTickets(QWidget* context, const domain::Venta& venta, bool onlyExtras,
                                      const KitchenPrintOptions& opciones = {});
    QFuture<void> printKitchenCancellationTickets(
        QWidget* context, const domain::Venta& venta, const std::optional<data::DraftsPorLinea>& drafts,
        const std::optional<std::vector<domain::DetalleVenta>>& itemsCancelados = std::nullopt,
        const std::optional<QString>& idOperacion = std::nullopt);

    // The lines of a sale as drafts named from the catalogue. Pure.
    static data::DraftsPorLinea resolveDraftsFromCatalogo(const std::vector<domain::Producto>& productos,
                                                          const domain::Venta& venta);
    // The same with the loaded catalogue. GUI thread.
    data::DraftsPorLinea resolveDrafts(const domain::Venta& venta) const;

    // The lines an edit adds and removes, by signature (product, variant, options, note, weight). Pure.
    static DiferenciaEdicion diferenciaEdicion(const domain::Venta& venta, const data::DraftsPorLinea& drafts,
                                               const std::vector<domain::CartItem>& original,
                                               const std::vector<domain::CartItem>& actual);
    static QString firmaCartItem(const domain::CartItem& item);

private:
    void imprimirComanda(const QPointer<QWidget>& llamador, const domain::Venta& venta, bool onlyExtras,
                         const KitchenPrintOptions& opciones);
    void imprimirAnulacion(const QPointer<QWidget>& llamador, const domain::Venta& venta,
                           const std::optional<data::DraftsPorLinea>& drafts,
                           const std::optional<std::vector<domain::DetalleVenta>>& itemsCancelados,
                           const std::optional<QString>& idOperacion);
    void precargar(const QString& idNegocio, bool modulos);
    bool esAutolavado(const QPointer<QWidget>& llamador, const domain::Venta& venta,
                      const data::DraftsPorLinea& drafts);
    data::PrintResult enviar(const domain::PrinterConfig& printer, const QByteArray& bytes, const QString& descripcion,
                             const std::optional<QString>& idOperacion = std::nullopt);

    PrintersProvider* _printers;
    PrintUiHost* _ui;
    const PrintServicios* _servicios;
};

} // namespace korvel::ui
