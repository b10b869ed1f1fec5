#pragma once

#include "app/domain/entities/marketing/cupon.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_handlers.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_vehiculo.h"

#include <QFuture>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace korvel::ui {

// What the order detail uses: the card's collaborators (the same operations run behind both) and what only the
// detail does. A missing piece leaves its step out.
struct PedidoDetalleServicios {
    PedidosCardServicios acciones;
    // The checkout for the chosen lines only; ends when it closes.
    std::function<QFuture<void>(QWidget* contexto, const domain::Venta& venta, const QStringList& idsDetalles,
                                double total)>
        cobrarSeleccion;
    // Reloads the customers' credit portfolio of the business after a charge.
    std::function<void(const QString& idNegocio)> recargarCartera;
    // The server the tip line names.
    std::function<std::optional<QString>(const domain::Venta& venta)> mesero;
    // Loads the staff list when none is loaded yet.
    std::function<void()> asegurarPersonal;
    // The tip editor: the order with its new tip, or none when closed.
    std::function<QFuture<std::optional<domain::Venta>>(QWidget* contexto, const domain::Venta& venta)> editarPropina;
    // Blocking coupon lookup (memory, else the business's coupons); none when not found.
    std::function<std::optional<domain::Cupon>(const QString& idCupon)> buscarCupon;
    // Saves an edited order; none on failure, with the failure's text in `errorEdicion`.
    std::function<QFuture<std::optional<domain::EditarPedidoResultado>>(
        const domain::VentaDraft& draft, const QString& idNegocio, const QString& idVenta)>
        editarPedido;
    std::function<std::optional<QString>()> errorEdicion;
    // The cash refund of part of a paid order (the order as edited), told over `anfitrion`; one per `version`.
    std::function<QFuture<void>(QWidget* anfitrion, const domain::Venta& venta, double monto, const QString& version)>
        devolucionParcial;
    // The signed-in profile's id, for an order without a user.
    std::function<QString()> idPerfil;
    // Places left for cards built elsewhere: the full meta card, the wide vehicle card of a car wash and an
    // errand's checklist. None given: the short meta card, and no vehicle card or checklist.
    struct OpcionesMeta {
        bool escritorio = false;
        bool ocultarVehiculo = false;
        std::function<void()> asignarMesa;
        std::function<void()> recargar;
    };
    std::function<QWidget*(QWidget* pantalla, const domain::Venta& venta,
                           const std::vector<std::pair<QString, domain::DetalleVentaDraft>>& drafts,
                           const OpcionesMeta& opciones)>
        tarjetaMeta;
    std::function<QWidget*(const domain::Venta& venta, std::function<void()> recargar)> tarjetaVehiculoAncha;
    std::function<QWidget*(const domain::Venta& venta, std::function<void()> recargar)> tarjetaChecklist;
    // The table picker page; answers the chosen table's id and name, or none when closed without one.
    std::function<void(QWidget* contexto, std::function<void(std::optional<std::pair<QString, QString>>)> elegida)>
        elegirMesa;
};

// The detail screen's hooks: whether an operation runs (the action bar is disabled meanwhile), the reload and
// closing the page. The screen checks it is still shown inside each of them.
struct GanchosDetalle {
    std::function<void(bool)> procesando;
    std::function<void()> recargar;
    std::function<void()> cerrar;
};

// The operations the detail's action bar starts on the order it shows. Each continues on long-lived holders and
// reports over the screen's window; when the screen was closed meanwhile it stops, except the money steps of a
// cancellation.
class PedidoDetalleActionsCoordinator {
public:
    using Lineas = std::vector<std::pair<QString, domain::DetalleVentaDraft>>;

    static void cobrar(QWidget* pantalla, const domain::Venta& venta, const PedidoDetalleServicios& s,
                       const GanchosDetalle& g);
    // Ends split mode through `alTerminar` once the checkout closed.
    static void cobrarSeleccion(QWidget* pantalla, const domain::Venta& venta, const QStringList& ids, double total,
                                const PedidoDetalleServicios& s, const GanchosDetalle& g,
                                std::function<void()> alTerminar);
    static void entregarARepartidor(QWidget* pantalla, const domain::Venta& venta, const PedidoDetalleServicios& s,
                                    const GanchosDetalle& g);
    static void editar(QWidget* pantalla, const domain::Venta& venta, const Lineas& lineas,
                       const PedidoDetalleServicios& s);
    static void cancelarPedido(QWidget* pantalla, const domain::Venta& venta, const PedidoDetalleServicios& s,
                               const GanchosDetalle& g);
    // One line out of the order (its kitchen cancellation, the refund of what was overpaid, the activity entry).
    // A cashier needs an administrator's PIN. Once the backend took the edit, its money and its log entry follow
    // even when the screen was closed meanwhile; pressed again for the same line, the edit and its refund happen
    // once.
    static void cancelarItem(QWidget* pantalla, const domain::DetalleVenta& linea, const Lineas& lineas,
                             const domain::Venta& venta, const PedidoDetalleServicios& s, const GanchosDetalle& g);
    static void marcarEntregado(QWidget* pantalla, const domain::Venta& venta, const PedidoDetalleServicios& s,
                                const GanchosDetalle& g);
    static void confirmarDevolucion(QWidget* pantalla, const domain::Venta& venta, const PedidoDetalleServicios& s,
                                    const GanchosDetalle& g);
    static void asignarMesa(QWidget* pantalla, const domain::Venta& venta, const PedidoDetalleServicios& s,
                            const GanchosDetalle& g);
    // A manual reprint from the header: "espera" (waiting ticket), "caja" (receipt) or "cocina" (every line to
    // every kitchen). Not awaited; the printers report on their own.
    static void reimprimir(QWidget* pantalla, const domain::Venta& venta, const Lineas& lineas, const QString& clave,
                           const PedidoDetalleServicios& s);
    static void copiarDatos(QWidget* pantalla, const domain::Venta& venta, const PedidoDetalleServicios& s);
    // A car wash's phase button of the vehicle block; ends once the backend answered, then reloads.
    static QFuture<void> faseLavado(QWidget* pantalla, const domain::Venta& venta,
                                    pedidos_card_vehiculo::AccionLavado accion, const PedidoDetalleServicios& s,
                                    const GanchosDetalle& g);
    static void imprimirPrecuenta(QWidget* pantalla, const domain::Venta& venta, const PedidoDetalleServicios& s);
    static void editarPropina(QWidget* pantalla, const domain::Venta& venta, const PedidoDetalleServicios& s,
                              const GanchosDetalle& g);
};

} // namespace korvel::ui
