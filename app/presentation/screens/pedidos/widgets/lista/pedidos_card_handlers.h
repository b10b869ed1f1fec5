#pragma once

#include "app/domain/entities/ventas/resultado_autorizacion.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/enums/user_role.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_acciones.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_fila_acciones.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_vehiculo.h"
#include "app/presentation/widgets/pos/dialogs/dialogos_pin.h"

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

// What cancelling from the card uses besides the repository and the printers.
struct CancelacionPedidoServicios {
    // Blocking; the repository's cancellation of the order with the annotated reason.
    std::function<void(const QString& idNegocio, const QString& idVenta, const QString& motivo)> cancelar;
    // The reason dialog; nothing when the user backed out.
    std::function<QFuture<std::optional<QString>>(QWidget* contexto, bool esAgendado, const QString& folio,
                                                  double montoPagado)>
        pedirMotivo;
    // The administrator's PIN for a cashier; nothing when closed or refused.
    std::function<QFuture<std::optional<domain::ResultadoAutorizacion>>(QWidget* contexto,
                                                                        const SolicitudAutorizacion& solicitud)>
        autorizar;
    std::function<QFuture<void>(const RegistroActividadProvider::Evento& evento)> registrarEvento;
    // The cash refund of a paid order (movements, drawer, what to hand back), told over `anfitrion`.
    std::function<QFuture<void>(QWidget* anfitrion, const domain::Venta& venta, double monto)> registrarDevolucion;
    // The cut that pays a refund, and the operative cut.
    std::function<std::optional<QString>(const domain::Venta& venta)> corteDevolucion;
    std::function<std::optional<QString>()> corteOperativo;
    // Who acts: the operator, else the profile.
    std::function<QString()> idOperador;
    std::function<QString()> nombreOperador;
};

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
    CancelacionPedidoServicios cancelacion;
    // The order summary to the clipboard.
    std::function<void(QWidget* contexto, const domain::Venta& venta)> copiarDatos;
    // The customer's WhatsApp message ("ready" form when `listo`).
    std::function<void(QWidget* contexto, const domain::Venta& venta, bool listo)> enviarWhatsApp;
};

// How a screen that shows the order follows an operation it started: busy from the moment every question was
// answered until the operation ended, and what to do after it succeeded (reload, close).
struct SeguimientoAccion {
    std::function<void(bool ocupado)> ocupado;
    std::function<void()> alTerminar;
};

// The texts of completing an order (delivered, table cleaned): the failure's prefix and the success.
struct TextosEntrega {
    QString prefijoError;
    std::function<QString(const domain::Venta& venta)> exito;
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
    // A tap on the card's action row: the primary action runs, "Más" opens the other actions under it.
    static void alTocarFila(QWidget* tarjeta, const domain::Venta& venta, pedidos_card::BotonFila boton,
                            const QPoint& debajo, const PedidosCardServicios& servicios);

    static void ejecutarCobro(QWidget* tarjeta, const domain::Venta& venta, const PedidosCardServicios& s,
                              SeguimientoAccion seguimiento = {});
    static void ejecutarMarcarEntregado(QWidget* tarjeta, const domain::Venta& venta, const PedidosCardServicios& s);
    static void ejecutarEntregarAlCliente(QWidget* tarjeta, const domain::Venta& venta, const PedidosCardServicios& s);
    static void ejecutarNotificarPreparado(QWidget* tarjeta, const domain::Venta& venta, const PedidosCardServicios& s);
    static void ejecutarLimpiarMesa(QWidget* tarjeta, const domain::Venta& venta, const PedidosCardServicios& s);
    static void imprimirPrecuenta(QWidget* tarjeta, const domain::Venta& venta, const PedidosCardServicios& s);
    static void ejecutarCancelar(QWidget* tarjeta, const domain::Venta& venta, const PedidosCardServicios& s,
                                 SeguimientoAccion seguimiento = {});
    // Marks the order delivered, refreshes the board and brings its table (if any) in line with the table's other
    // orders; then the success text in green.
    static void completarEntrega(QWidget* tarjeta, const domain::Venta& venta, const PedidosCardServicios& s,
                                 const TextosEntrega& textos, SeguimientoAccion seguimiento = {});
    // Puts the order with these lines into the cart and goes back to the first page, where the cart is;
    // `exito` is shown in green once it is there.
    static void cargarEnCarrito(QWidget* tarjeta, const domain::Venta& venta,
                                const std::vector<std::pair<QString, domain::DetalleVentaDraft>>& lineas,
                                const PedidosCardServicios& s, const std::optional<QString>& exito);
    // "[Cancelado - Aprobado por: Ana (Admin) a las 01:07 PM] motivo".
    static QString motivoAnotado(const QString& autorizador, const QString& etiqueta, const QTime& hora,
                                 const QString& motivo);
    static void ejecutarEditar(QWidget* tarjeta, const domain::Venta& venta, const PedidosCardServicios& s);
    // A button of a car wash's vehicle section: a phase change (ends when the backend answered) or the
    // customer's "car ready" WhatsApp message (not awaited).
    static QFuture<void> ejecutarFaseLavado(QWidget* tarjeta, const domain::Venta& venta,
                                            pedidos_card_vehiculo::AccionLavado accion, const PedidosCardServicios& s);

private:
    static void abrirMenu(QWidget* tarjeta, const QPoint& posicionGlobal, const domain::Venta& venta,
                          const std::vector<pedidos_card::AccionTarjeta>& acciones, const PedidosCardServicios& s);
};

} // namespace korvel::ui
