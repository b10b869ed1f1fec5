#pragma once

#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/entities/marketing/cupon.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/presentation/providers/aviso_flotante.h"
#include "app/presentation/providers/cobro/cobro_agrupado_helper.h"
#include "app/presentation/providers/cobro/cobro_flow_pricing.h"
#include "app/presentation/providers/ventas_provider.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace korvel::ui {

// What a settlement path hands back to a checkout that stays open after a payment on account.
struct CobroAbonoUpdate {
    double montoPagado = 0.0;    // the sale's total paid so far
    double envioEntregado = 0.0; // delivery money handed to the driver so far
    domain::Venta venta;         // the updated sale
    bool comandaEnviada = false; // the kitchen ticket has been sent
};

// What both checkout faces offer the confirmation. The coordinator holds the screen through a QPointer to
// `objetoPantalla()` and calls nothing once it is gone or `montada()` says it closed.
class PantallaCobro {
public:
    virtual ~PantallaCobro() = default;
    virtual QObject* objetoPantalla() = 0;
    // Still shown (isMounted).
    virtual bool montada() const = 0;
    // Where messages about this checkout float while it is shown.
    virtual QWidget* contextoPantalla() const = 0;
    virtual void onProcesando(bool procesando) = 0;
    virtual void onVentaActualizada(const domain::Venta& venta) = 0;
    virtual void onAbonoRegistrado(const CobroAbonoUpdate& update) = 0;
    // Closes the checkout after a full settlement (one navigation pop).
    virtual void cerrarCobro() = 0;
};

// One cash movement the confirmation records. `idMovimiento` is derived from what it settles, so a retry or a
// second terminal records it once.
struct MovimientoCobro {
    QString concepto;
    QString idCorte;
    QString metodoPago;
    domain::TipoMovimientoCaja tipo = domain::TipoMovimientoCaja::entrada;
    double monto = 0.0;
    QString idVenta;
    std::optional<QString> subtipoSalida;
    QString idMovimiento;
};

// The payment voucher of a payment on a credit sale.
struct ComprobanteAbonoCredito {
    bool abrirCajon = false;
    QString cajero;
    QString titulo;
    double monto = 0.0;
    QString metodoPago;
    QString cliente;
    std::optional<QString> telefono;
    double saldoAnterior = 0.0;
    double saldoRestante = 0.0;
};

// Everything the confirmation uses of the rest of the application, so each piece can be a plain fake in
// tests. A missing entry is a piece that is not there: its step is skipped with a diagnostic line. Futures
// never need to finish on a particular thread; continuations run on the GUI thread.
struct CobroServicios {
    // Messages and navigation.
    std::function<QWidget*()> raiz;
    std::function<void(QWidget* ancla, const QString& texto, NivelAviso tipo, int ms)> mensaje;
    std::function<void(const QString& linea)> log;

    // Session and business.
    std::function<std::optional<QString>()> corteOperativoId;
    std::function<bool(const QString& accion)> requiereInternet;
    // Shows the offline guard's message for `accion` without asking it (an order still only in the queue).
    std::function<void(const QString& accion)> avisarSinInternet;
    std::function<bool(const domain::Venta&)> soloEnColaOffline;
    std::function<QString()> idNegocio;
    // The operator, else the signed-in profile: (id, name); both may be empty.
    std::function<std::pair<QString, QString>()> usuario;

    // The sales state holder.
    std::function<QFuture<std::optional<domain::Venta>>(const domain::VentaDraft&)> crearPedido;
    std::function<QFuture<std::optional<double>>(const VentasProvider::Cobro&)> cobrar;
    std::function<QFuture<std::optional<double>>(const VentasProvider::CobroSeleccion&)> cobrarSeleccion;
    std::function<QFuture<bool>(const QString& estado, const QString& idCorte, const QString& idVenta,
                                const QString& metodo, double montoPagado, double montoPagadoLeido)>
        registrarAbono;
    std::function<QFuture<std::optional<domain::Venta>>(const std::optional<QString>& idCliente, const QString& idCorte,
                                                        const QString& idVenta, const std::optional<QString>& nombre,
                                                        const std::optional<QString>& telefono)>
        mandarVentaACredito;
    std::function<QString()> errorVentas;
    std::function<void()> resetVentas;
    std::function<void(const QString& idNegocio, const QString& idVenta)> despacharAutoservicio;
    // Blocking; runs on the confirmation's worker.
    VincularClienteAVenta vincularCliente;

    // Scheduled prices: false when the synchronisation failed.
    std::function<QFuture<bool>(const domain::Venta&)> sincronizarPrecios;

    // Customer credit. The limit check answers the refusal text, or nothing when the amount fits.
    std::function<QFuture<std::optional<QString>>(const std::optional<QString>& idCliente,
                                                  const std::optional<QString>& telefono, double monto)>
        verificarLimiteCredito;
    // Fails (the future carries the error) when the payment was not taken. `idOperacion` is the same on every
    // retry of one confirmation.
    std::function<QFuture<void>(const QString& idCorte, const QString& idNegocio, const QString& idUsuario,
                                const QString& idVenta, const QString& metodo, double monto,
                                const QString& idOperacion)>
        registrarAbonoCliente;
    std::function<void(const QString& idNegocio)> cargarCartera;

    // Cash cut.
    std::function<QFuture<bool>(const MovimientoCobro&)> registrarMovimiento;
    std::function<QFuture<void>()> recargarMovimientos;
    std::function<void(const QString& idCajita, const QString& idNegocio, const QString& idVenta)> asignarCajita;
    std::function<std::optional<QString>()> cajitaCarrito;

    // Backend rows the checkout writes or reads itself.
    std::function<QFuture<double>(const QString& idVenta, double fallback)> envioYaEntregado;
    std::function<QFuture<void>(const QString& idVenta)> confirmarCita;
    std::function<QFuture<void>(const QString& idVenta)> marcarCuentaDividida;

    // Tables, boards, cart, stock.
    std::function<QFuture<void>(const QString& idMesa)> marcarMesaPorLimpiar;
    std::function<QFuture<void>(const QString& idMesa)> liberarMesa;
    std::function<QFuture<void>()> refrescarPedidos;
    std::function<std::optional<domain::Venta>(const QString& idVenta)> pedidoEnTablero;
    std::function<void()> refrescarDashboard;
    std::function<void()> limpiarCarrito;
    std::function<void(const std::vector<domain::DetalleVentaDraft>&)> descontarStock;

    // Printing; each future fails when that print failed.
    std::function<QFuture<void>(QWidget* contexto, const domain::Venta& venta, bool abrirCajon,
                                bool omitirConsultaAbonos)>
        imprimirTicketCajero;
    std::function<QFuture<void>(QWidget* contexto, const QString& motivo)> abrirCajon;
    std::function<QFuture<void>(QWidget* contexto, const domain::Venta& venta)> imprimirComandas;
    std::function<QFuture<void>(QWidget* contexto, const ComprobanteAbonoCredito& comprobante)>
        imprimirComprobanteAbono;

    // Loyalty: the business's switch and point value; the cart's loaded balance for a customer; the stored one.
    std::function<std::optional<std::pair<bool, double>>()> fidelidadNegocio;
    std::function<std::optional<int>(const QString& idCliente)> puntosCarrito;
    std::function<QFuture<std::optional<int>>(const QString& idCliente, const QString& idNegocio)>
        puntosClienteEnNegocio;
};

// The arguments of one confirmation.
struct ConfirmacionCobro {
    bool comandaEnviada = false;
    std::optional<domain::Cupon> cupon;
    bool imprimirTicket = false;
    QString logTag; // "CobroScreen" or "CobroDialog"
    CobroFlowPricing pricing{CobroFlowEntrada{}};
    // The screen replaced the opening sale (re-priced at opening): scheduled prices are synchronised first.
    bool ventaReemplazada = false;
    // Made when the cashier confirms; every retry of that confirmation reuses it.
    QString idOperacion;
};

struct ArgumentosImpresion {
    bool abrirCajon = false;
    bool enviarComanda = false;
    bool imprimirTicket = false;
    QString logTag;
    QString motivoCajon;
    bool omitirConsultaAbonos = false;
    domain::Venta ventaAntes;
    domain::Venta ventaCobrada;
};

// Turns a confirmed checkout into a stored, charged sale: creates the order from the draft, spreads one
// customer over grouped sales and runs one of four settlement paths. Stateless; the run lives in its own
// continuations on the GUI thread. Once the backend has charged, credited or taken a payment, the movements,
// table, cart, refreshes and printing still run when the checkout closed meanwhile; only screen updates are
// skipped. GUI thread only.
class CobroFlowCoordinator {
public:
    // The future ends when the run has ended, however it ended.
    static QFuture<void> ejecutarConfirmacion(const CobroServicios& servicios, PantallaCobro* pantalla,
                                              ConfirmacionCobro confirmacion);
    static QFuture<void> despacharImpresionPostCobro(const CobroServicios& servicios, QWidget* contexto,
                                                     const ArgumentosImpresion& args);
    // (points, point value), or nothing when loyalty is off or the lookup failed.
    static QFuture<std::optional<std::pair<int, double>>>
    cargarPuntosClienteSiAplica(const CobroServicios& servicios, const std::optional<domain::VentaDraft>& draft,
                                const std::optional<domain::Venta>& venta);
    static QFuture<double> consultarEnvioYaEntregado(const CobroServicios& servicios, const QString& idVenta,
                                                     double fallback = 0.0);

    // The kitchen rule: a new ticket whose tickets were not sent yet, or a waiting self-service order.
    static bool enviarComanda(bool desdeDraft, bool comandaEnviada, const domain::Venta& venta);
    // "General debt": no customer id, no phone over 6 characters and no name that identifies anyone.
    static bool esDeudaGeneral(const std::optional<QString>& idCliente, const std::optional<QString>& telefono,
                               const std::optional<QString>& nombre);
    // "Canje puntos", "Completo" or "Parcial".
    static QString etiquetaPagoRepartidor(double pagoRepartidor, double costoEnvio, double envioPorPuntos,
                                          double abonoAEnvio);
};

} // namespace korvel::ui
