#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/domain/enums/user_role.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_acciones.h"

#include <QFuture>
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace korvel::ui {

class MesasProvider;
class PedidoCartHydrator;
class PedidosProvider;
class PrintersProvider;

// What the card's actions use. A missing piece leaves its action out of the menus.
struct PedidosCardServicios {
    std::shared_ptr<domain::VentasRepository> ventas;
    std::shared_ptr<PedidosProvider> pedidos;
    std::shared_ptr<MesasProvider> mesas;
    std::shared_ptr<PrintersProvider> impresoras;
    std::shared_ptr<PedidoCartHydrator> hidratador;
    std::function<std::optional<domain::UserRole>()> rol;
    // The active business of the device, for an order without one.
    std::function<std::optional<QString>()> negocioActivo;
    // The cash-register check before a charge; none: charging goes on.
    std::function<QFuture<bool>(QWidget* contexto)> validarCaja;
    // The checkout dialog for one order; its future ends when the dialog closes.
    std::function<QFuture<void>(QWidget* contexto, const domain::Venta& venta)> abrirCobro;
    // The driver hand-over dialog; it marks the order delivered itself.
    std::function<QFuture<bool>(QWidget* contexto, const domain::Venta& venta)> entregarARepartidor;
    // The order summary to the clipboard.
    std::function<void(QWidget* contexto, const domain::Venta& venta)> copiarDatos;
};

// The operations behind the card's actions. Each reports in a snack bar over the card's window, continues
// after every wait on the board holder (never the card) and stops quietly when the card is gone.
class PedidosCardHandlers {
public:
    static bool disponible(pedidos_card::Accion accion, const PedidosCardServicios& servicios);
    static void ejecutar(pedidos_card::Accion accion, QWidget* tarjeta, const domain::Venta& venta,
                         const PedidosCardServicios& servicios);
    // The context menu of an order at the pointer (global position); a cancelled order opens none.
    static void mostrarMenuContextual(QWidget* tarjeta, const QPoint& posicionGlobal, const domain::Venta& venta,
                                      const PedidosCardServicios& servicios);

    static void ejecutarCobro(QWidget* tarjeta, const domain::Venta& venta, const PedidosCardServicios& s);
    static void ejecutarMarcarEntregado(QWidget* tarjeta, const domain::Venta& venta, const PedidosCardServicios& s);
    static void ejecutarEntregarAlCliente(QWidget* tarjeta, const domain::Venta& venta, const PedidosCardServicios& s);
    static void ejecutarLimpiarMesa(QWidget* tarjeta, const domain::Venta& venta, const PedidosCardServicios& s);
    static void imprimirPrecuenta(QWidget* tarjeta, const domain::Venta& venta, const PedidosCardServicios& s);
    static void ejecutarEditar(QWidget* tarjeta, const domain::Venta& venta, const PedidosCardServicios& s);
};

} // namespace korvel::ui
