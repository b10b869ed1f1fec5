/*
 * Runs the action chosen on an order card, such as charging, handing over, printing, editing or
 * cancelling. A tap goes through alTocarFila or a menu to ejecutar, which sends each action to its
 * own code; there the role and services are checked, repository work goes through enSegundoPlano,
 * and outcomes appear as snack bars on the card's window. Continuations can outlive the card, so
 * they hold a guarded pointer to it and their own copies of the order and the services. They run
 * on the orders provider or the application object, not on the card.
 */
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_handlers.h"

#include "app/core/theme/app_theme.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/pedido_cart_hydrator.h"
#include "app/presentation/providers/pedidos/pedidos_vistas.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/printers/anulacion_en_cocina.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/pedidos/widgets/lista/vehiculo_lavado_helper.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace korvel::ui {

using domain::UserRole;
using domain::Venta;
using pedidos_card::Accion;

namespace {

// The window that shows the snack bars, taken while the card is there.
QPointer<QWidget> anfitrion(QWidget* tarjeta) {
    return QPointer<QWidget>(tarjeta != nullptr ? tarjeta->window() : nullptr);
}

void avisar(const QPointer<QWidget>& donde, const QString& texto, SnackBar::Kind tipo, int ms = 4000) {
    // The window can close before an outcome arrives; the message is then dropped.
    if (donde) {
        SnackBar::show(donde, texto, tipo, ms);
    }
}

std::optional<QString> negocioDe(const Venta& venta, const PedidosCardServicios& s) {
    // The order's own business wins over the active one; nullopt means that neither is known.
    if (!venta.idNegocio.isEmpty()) {
        return venta.idNegocio;
    }
    return s.negocioActivo ? s.negocioActivo() : std::nullopt;
}

// The table's name, else "La mesa".
QString nombreMesa(const Venta& venta) {
    return venta.nombreMesa && !venta.nombreMesa->trimmed().isEmpty() ? venta.nombreMesa->trimmed()
                                                                      : QStringLiteral("La mesa");
}

// A long-lived context for the continuations: the board holder.
QObject* contexto(const PedidosCardServicios& s) {
    // A continuation tied to a QObject is not run once that object is destroyed, which is why the
    // card itself is not used here.
    return s.pedidos ? static_cast<QObject*>(s.pedidos.get()) : qApp;
}

} // namespace

// Looks only at which services were supplied. Role and order state are left to construirAcciones
// and to the handlers.
bool PedidosCardHandlers::disponible(Accion accion, const PedidosCardServicios& s) {
    switch (accion) {
    case Accion::cobrar:
        return static_cast<bool>(s.abrirCobro);
    case Accion::entregarCliente:
        return s.ventas && s.pedidos;
    case Accion::entregar:
        // One action serves two flows: a shipping order needs the driver dialog, any other needs
        // the repository and the board. Either is enough here, and abrirMenu then checks the
        // dialog for shipping orders.
        return (s.ventas && s.pedidos) || static_cast<bool>(s.entregarARepartidor);
    case Accion::limpiarMesa:
        return s.ventas && s.pedidos && s.mesas;
    case Accion::precuenta:
        return static_cast<bool>(s.impresoras);
    case Accion::copiarDatos:
        return static_cast<bool>(s.copiarDatos);
    case Accion::editar:
        return s.ventas && s.hidratador;
    case Accion::cancelar:
        return static_cast<bool>(s.cancelacion.cancelar);
    case Accion::notificarPreparado:
        return s.ventas && s.pedidos;
    case Accion::whatsapp:
        return static_cast<bool>(s.enviarWhatsApp);
    }
    return false;
}

void PedidosCardHandlers::ejecutar(Accion accion, QWidget* tarjeta, const Venta& venta, const PedidosCardServicios& s) {
    switch (accion) {
    case Accion::cobrar:
        ejecutarCobro(tarjeta, venta, s);
        return;
    case Accion::entregarCliente:
        ejecutarEntregarAlCliente(tarjeta, venta, s);
        return;
    case Accion::entregar:
        // A shipping order goes to the driver dialog, any other straight to the customer, though
        // both carry the same action.
        if (pedidos::esEnvio(venta)) {
            ejecutarMarcarEntregado(tarjeta, venta, s);
        } else {
            ejecutarEntregarAlCliente(tarjeta, venta, s);
        }
        return;
    case Accion::limpiarMesa:
        ejecutarLimpiarMesa(tarjeta, venta, s);
        return;
    case Accion::precuenta:
        imprimirPrecuenta(tarjeta, venta, s);
        return;
    case Accion::copiarDatos:
        Haptics::selection();
        if (s.copiarDatos) {
            s.copiarDatos(tarjeta, venta);
        }
        return;
    case Accion::editar:
        ejecutarEditar(tarjeta, venta, s);
        return;
    case Accion::cancelar:
        ejecutarCancelar(tarjeta, venta, s);
        return;
    case Accion::notificarPreparado:
        ejecutarNotificarPreparado(tarjeta, venta, s);
        return;
    case Accion::whatsapp:
        Haptics::selection();
        if (s.enviarWhatsApp) {
            // The last argument tells the sender whether the order is already prepared.
            s.enviarWhatsApp(tarjeta, venta, venta.estadoPedido == domain::EstadoPedido::preparado);
        }
        return;
    }
}

void PedidosCardHandlers::mostrarMenuContextual(QWidget* tarjeta, const QPoint& posicionGlobal, const Venta& venta,
                                                const PedidosCardServicios& s) {
    // The context menu holds the full list, primary action included, whereas the "Más" chip opens
    // only the rest.
    const auto rol = s.rol ? s.rol() : std::nullopt;
    abrirMenu(tarjeta, posicionGlobal, venta, pedidos_card::construirAcciones(venta, rol), s);
}

void PedidosCardHandlers::alTocarFila(QWidget* tarjeta, const Venta& venta, pedidos_card::BotonFila boton,
                                      const QPoint& debajo, const PedidosCardServicios& s) {
    // Worked out again at the moment of the tap, so the role and order passed now decide, not what
    // was painted earlier. If there is no primary action any more, a tap on that chip does
    // nothing.
    const auto fila = pedidos_card::filaAcciones(venta, s.rol ? s.rol() : std::nullopt);
    if (boton == pedidos_card::BotonFila::mas) {
        abrirMenu(tarjeta, debajo, venta, fila.menu, s);
    } else if (fila.primaria) {
        ejecutar(fila.primaria->tipo, tarjeta, venta, s);
    }
}

void PedidosCardHandlers::abrirMenu(QWidget* tarjeta, const QPoint& posicionGlobal, const Venta& venta,
                                    const std::vector<pedidos_card::AccionTarjeta>& acciones,
                                    const PedidosCardServicios& s) {
    // A cancelled order has no actions, and then no empty menu is opened.
    if (acciones.empty() || tarjeta == nullptr) {
        return;
    }
    auto* menu = new QMenu(tarjeta);
    menu->setObjectName(QStringLiteral("menuAccionesPedido"));
    // popup returns at once, so the menu must live on after this function and free itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto& a : acciones) {
        auto* item = menu->addAction(a.icono.icon(18, a.destructiva ? core::brand::danger : a.acento), a.etiqueta);
        // The name carries the numeric value of the enum: "accion_0" is cobrar and "accion_9" is
        // cancelar. Reordering Accion changes these names for any code that looks items up by
        // them.
        item->setObjectName(QStringLiteral("accion_%1").arg(static_cast<int>(a.tipo)));
        // Not built yet here: shown, not offered.
        const bool entregaSinDialogo = a.tipo == Accion::entregar && pedidos::esEnvio(venta) && !s.entregarARepartidor;
        item->setEnabled(disponible(a.tipo, s) && !entregaSinDialogo);
        const Accion tipo = a.tipo;
        QPointer<QWidget> card(tarjeta);
        // The item is chosen after this function has returned, so the lambda copies the order and
        // the services instead of keeping references. The guarded pointer covers a card destroyed
        // meanwhile.
        QObject::connect(item, &QAction::triggered, menu, [tipo, card, venta, s] {
            if (card) {
                ejecutar(tipo, card, venta, s);
            }
        });
    }
    menu->popup(posicionGlobal);
}

// Role check, cash register check, charge screen, then refresh, each step starting when the one
// before has finished. The role is tested here too because ejecutarEntregarAlCliente also calls
// this for unpaid orders, whatever the role.
void PedidosCardHandlers::ejecutarCobro(QWidget* tarjeta, const Venta& venta, const PedidosCardServicios& s,
                                        SeguimientoAccion seguimiento) {
    Haptics::medium();
    const auto rol = s.rol ? s.rol() : std::nullopt;
    const auto donde = anfitrion(tarjeta);
    if (rol == UserRole::mesero || rol == UserRole::lavador) {
        avisar(donde, QStringLiteral("El cobro solo puede realizarlo un cajero o administrador."),
               SnackBar::Kind::error);
        return;
    }
    if (!s.abrirCobro) {
        return;
    }
    QPointer<QWidget> card(tarjeta);
    auto pedidos = s.pedidos;
    auto abrir = s.abrirCobro;
    QObject* ctx = contexto(s);
    // Without a check supplied the charge goes on as if it had passed.
    auto guardia = s.validarCaja ? s.validarCaja(tarjeta) : QtFuture::makeReadyFuture(true);
    // The check may take a while. If it refuses, or the card has gone and can no longer act as
    // parent of the charge screen, nothing is opened.
    guardia.then(ctx, [card, pedidos, abrir, venta, ctx, seguimiento](bool seguir) {
        if (!seguir || !card) {
            return;
        }
        // The charge screen hands back no result, so the board is refreshed and alTerminar called
        // without knowing whether a payment was made. Both are skipped when the card has gone.
        abrir(card, venta).then(ctx, [card, pedidos, seguimiento] {
            if (!card) {
                return;
            }
            if (pedidos) {
                pedidos->refresh();
            }
            if (seguimiento.alTerminar) {
                seguimiento.alTerminar();
            }
        });
    });
}

void PedidosCardHandlers::ejecutarMarcarEntregado(QWidget* tarjeta, const Venta& venta, const PedidosCardServicios& s) {
    Haptics::medium();
    // The driver, the settlement and the marking all happen inside the dialog.
    if (s.entregarARepartidor) {
        (void)s.entregarARepartidor(tarjeta, venta);
    }
}

void PedidosCardHandlers::ejecutarEntregarAlCliente(QWidget* tarjeta, const Venta& venta,
                                                    const PedidosCardServicios& s) {
    Haptics::medium();
    const auto donde = anfitrion(tarjeta);
    // An unpaid order is sent to the charge flow instead of being delivered. No follow-up is
    // passed, so the hand-over does not resume by itself and has to be chosen again after the
    // payment.
    if (venta.estadoVenta == domain::EstadoVenta::pendientePago) {
        avisar(donde,
               QStringLiteral("El pedido aún no ha sido cobrado. Por favor cóbralo en mostrador antes de entregarlo."),
               SnackBar::Kind::warning);
        ejecutarCobro(tarjeta, venta, s);
        return;
    }
    // The error prefix and the success text are the only things that differ from clearing a table;
    // completarEntrega does the work for both.
    completarEntrega(tarjeta, venta, s,
                     {QStringLiteral("Error al entregar pedido: "), [](const Venta& v) {
                          return QStringLiteral("Pedido #%1 entregado al cliente con éxito.").arg(v.folio);
                      }});
}

void PedidosCardHandlers::ejecutarNotificarPreparado(QWidget* tarjeta, const Venta& venta,
                                                     const PedidosCardServicios& s) {
    Haptics::medium();
    const auto donde = anfitrion(tarjeta);
    const auto negocio = negocioDe(venta, s);
    if (!negocio) {
        avisar(donde, QStringLiteral("No se pudo identificar el negocio del pedido."), SnackBar::Kind::error);
        return;
    }
    if (!s.ventas) {
        return;
    }
    QPointer<QWidget> card(tarjeta);
    auto pedidos = s.pedidos;
    // The work captures the repository and two strings but no widget, since it does not run as
    // part of this call. Messages and refresh belong to the second function, which gets the
    // outcome.
    enSegundoPlano(
        contexto(s),
        [repo = s.ventas, negocio = *negocio, id = venta.idVenta] { repo->marcarTicketListo(negocio, id); },
        [card, donde, pedidos, folio = venta.folio](const Resultado<std::monostate>& r) {
            // Here the outcome is dropped with the card, refresh included, while completarEntrega
            // reports it to the window in any case.
            if (!card) {
                return;
            }
            if (!r.ok()) {
                avisar(donde, QStringLiteral("Error al notificar pedido: ") + r.error, SnackBar::Kind::error);
                return;
            }
            if (pedidos) {
                (void)pedidos->refresh();
            }
            avisar(donde,
                   QStringLiteral("Pedido #%1 marcado como preparado. Se envió notificación al cliente.").arg(folio),
                   SnackBar::Kind::success);
        });
}

void PedidosCardHandlers::ejecutarLimpiarMesa(QWidget* tarjeta, const Venta& venta, const PedidosCardServicios& s) {
    // Without a table there is nothing to clear, so this becomes a normal hand-over with its own
    // payment check. The table path below has no such check and relies on construirAcciones, which
    // offers limpiarMesa only for paid orders.
    if (!venta.idMesa || venta.idMesa->trimmed().isEmpty()) {
        ejecutarEntregarAlCliente(tarjeta, venta, s);
        return;
    }
    Haptics::medium();
    completarEntrega(
        tarjeta, venta, s,
        {QStringLiteral("Error al limpiar mesa: "), [](const Venta& v) {
             return QStringLiteral("%1 limpia y disponible (pedido #%2 completado).").arg(nombreMesa(v), v.folio);
         }});
}

// Marks the order as delivered, refreshes the board, then brings the table's status up to date, in
// that order. The outcome ends in `hecho` or `fallo`, which both show a text and clear the busy
// state; only `hecho` calls alTerminar.
void PedidosCardHandlers::completarEntrega(QWidget* tarjeta, const Venta& venta, const PedidosCardServicios& s,
                                           const TextosEntrega& textos, SeguimientoAccion seguimiento) {
    // Taken now: the texts reach the window whether or not the card is still there.
    const auto donde = anfitrion(tarjeta);
    const auto negocio = negocioDe(venta, s);
    // Without a business nothing can be marked: say so instead of reporting a delivery that did not happen.
    if (!negocio || negocio->isEmpty()) {
        avisar(donde, QStringLiteral("No se pudo identificar el negocio del pedido."), SnackBar::Kind::error);
        return;
    }
    if (!s.ventas || !s.pedidos) {
        return;
    }
    const auto ocupado = [seguimiento](bool valor) {
        if (seguimiento.ocupado) {
            seguimiento.ocupado(valor);
        }
    };
    // Set after the early returns, so a call that starts no work cannot leave the caller marked as
    // busy.
    ocupado(true);
    auto pedidos = s.pedidos;
    auto mesas = s.mesas;
    const auto fallo = [donde, ocupado, prefijo = textos.prefijoError](const QString& error) {
        avisar(donde, prefijo + error, SnackBar::Kind::error);
        ocupado(false);
    };
    // The success text is built now from the order passed in, so the continuation needs no access
    // to `textos`, a reference that ends with the call. Without a text function it is empty.
    const auto hecho = [donde, ocupado, seguimiento, texto = textos.exito ? textos.exito(venta) : QString()] {
        avisar(donde, texto, SnackBar::Kind::success);
        ocupado(false);
        if (seguimiento.alTerminar) {
            seguimiento.alTerminar();
        }
    };
    enSegundoPlano(
        contexto(s),
        [repo = s.ventas, negocio = *negocio, id = venta.idVenta] { repo->marcarEntregado(negocio, id, std::nullopt); },
        [pedidos, mesas, venta, fallo, hecho](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                fallo(r.error);
                return;
            }
            // The outcomes hold the orders provider: they wait on watchers of their own, never inside it.
            luegoEn(pedidos.get(), pedidos->refresh(), [pedidos, mesas, venta, fallo, hecho] {
                // The refresh came first so that pedidos->ventas() below reads the list as it is
                // after the delivery. An order without a table, or a caller without a tables
                // service, is finished at this point.
                if (!mesas || !venta.idMesa || venta.idMesa->trimmed().isEmpty()) {
                    hecho();
                    return;
                }
                auto sincronizada = luegoEn(
                    pedidos.get(),
                    mesas->sincronizarEstatusDesdeVentas(*venta.idMesa, pedidos->ventas(), venta.idVenta), hecho);
                // By now the order is already stored as delivered; a failure caught here concerns
                // the table's status.
                alTerminarVigia(pedidos.get(), sincronizada, [fallo](QFuture<void> f) {
                    try {
                        // Called for its side effect: waitForFinished throws again the exception
                        // stored in the future, which is how the error text is obtained.
                        f.waitForFinished();
                    } catch (const std::exception& e) {
                        fallo(QString::fromUtf8(e.what()));
                    }
                });
            });
        });
}

// Uses the normal cashier ticket with the pre-bill flag set. Success shows nothing here; a failure
// is shown only while the card exists.
void PedidosCardHandlers::imprimirPrecuenta(QWidget* tarjeta, const Venta& venta, const PedidosCardServicios& s) {
    Haptics::selection();
    if (!s.impresoras) {
        return;
    }
    CashierTicketOptions opciones;
    opciones.esPrecuenta = true;
    QPointer<QWidget> card(tarjeta);
    const auto donde = anfitrion(tarjeta);
    s.impresoras->printCashierTicket(tarjeta, venta, opciones)
        .onFailed(contexto(s), [card, donde](const std::exception& e) {
            if (card) {
                avisar(donde, QStringLiteral("Error al imprimir precuenta: ") + QString::fromUtf8(e.what()),
                       SnackBar::Kind::error);
            }
        });
}

void PedidosCardHandlers::ejecutarEditar(QWidget* tarjeta, const Venta& venta, const PedidosCardServicios& s) {
    Haptics::medium();
    const auto rol = s.rol ? s.rol() : std::nullopt;
    const auto donde = anfitrion(tarjeta);
    const bool puede = rol == UserRole::admin || rol == UserRole::superAdmin || rol == UserRole::cajero ||
                       rol == UserRole::mesero || rol == UserRole::lavador;
    // The role matters only once the order is paid. An unpaid order passes this test with any
    // role, or with none.
    if (venta.estadoVenta == domain::EstadoVenta::pagada && !puede) {
        avisar(donde, QStringLiteral("Este pedido ya está cobrado. No tienes permisos para editarlo."),
               SnackBar::Kind::error);
        return;
    }
    if (!s.ventas || !s.hidratador) {
        return;
    }
    QPointer<QWidget> card(tarjeta);
    // The lines to edit are read from the repository by sale id instead of being taken from the
    // order on the card.
    enSegundoPlano(
        contexto(s), [repo = s.ventas, id = venta.idVenta] { return repo->getVentaParaEditar(id); },
        [card, donde, s, venta](const Resultado<domain::VentaParaEditar>& r) {
            if (!card) {
                return;
            }
            // This test must come before r.valor is read, because the lines are there only on
            // success.
            if (!r.ok()) {
                avisar(donde, QStringLiteral("Error al cargar pedido para editar: ") + r.error, SnackBar::Kind::error);
                return;
            }
            cargarEnCarrito(card, venta, r.valor->lineas, s,
                            QStringLiteral("Pedido #%1 cargado en Punto de Venta").arg(venta.folio));
        });
}

// Puts the given lines into the cart and, if that worked, goes back to the first page. `exito` is
// optional, so a caller can leave out the success text.
void PedidosCardHandlers::cargarEnCarrito(QWidget* tarjeta, const Venta& venta,
                                          const std::vector<std::pair<QString, domain::DetalleVentaDraft>>& lineas,
                                          const PedidosCardServicios& s, const std::optional<QString>& exito) {
    if (!s.hidratador || tarjeta == nullptr) {
        return;
    }
    QPointer<QWidget> card(tarjeta);
    const auto donde = anfitrion(tarjeta);
    PedidoCartHydrator::Opciones opciones;
    opciones.drafts = lineas;
    // Only the error tone is kept as an error; every other tone is shown as a warning.
    opciones.onSnack = [card, donde](const QString& texto, PedidoCartHydrator::Tono tono) {
        if (card) {
            avisar(donde, texto,
                   tono == PedidoCartHydrator::Tono::error ? SnackBar::Kind::error : SnackBar::Kind::warning);
        }
    };
    // The stack is taken now: going back to the first page also removes the page that asked.
    QPointer<PageStack> pila(PageStack::of(tarjeta));
    // Bound to the application, not to the card, because the last step can remove the page the
    // card is on.
    s.hidratador->hidratarVentaEnCarrito(card, venta, opciones).then(qApp, [card, donde, pila, exito](bool cargado) {
        // False means the cart was not loaded: the user stays on the current page and no success
        // text is shown.
        if (!cargado || !card) {
            return;
        }
        if (exito) {
            avisar(donde, *exito, SnackBar::Kind::success, 2000);
        }
        // Kept as the last step, since the card may no longer exist after it.
        if (pila) {
            pila->popToRoot();
        }
    });
}

QFuture<void> PedidosCardHandlers::ejecutarFaseLavado(QWidget* tarjeta, const Venta& venta,
                                                      pedidos_card_vehiculo::AccionLavado accion,
                                                      const PedidosCardServicios& s) {
    const auto fase = pedidos_card_vehiculo::fase(accion);
    // A wash action without a phase changes no state and only sends the message. The "prepared"
    // argument is fixed to true here, whereas ejecutar derives it from the order. The caller gets
    // a finished future, so it can wait on both cases alike.
    if (!fase) {
        Haptics::selection();
        if (s.enviarWhatsApp) {
            s.enviarWhatsApp(tarjeta, venta, true);
        }
        return QtFuture::makeReadyFuture();
    }
    const QString mensaje = pedidos_card_vehiculo::mensaje(accion, pedidos_card_vehiculo::nombreVehiculo(venta));
    // The card passes no reload: the board's refresh brings the order back in its new phase.
    return QFuture<void>(
        VehiculoLavadoHelper::avanzarFaseLavado(tarjeta, *fase, mensaje, {}, venta, {s.ventas, s.pedidos}));
}

// Builds the reason stored with the cancellation. Approver "Caja 1", label "PIN" and reason "
// error " give "[Cancelado - Aprobado por: Caja 1 (PIN) a las ...] error", with the time in place
// of the dots. With a blank reason the text ends at the bracket.
QString PedidosCardHandlers::motivoAnotado(const QString& autorizador, const QString& etiqueta, const QTime& hora,
                                           const QString& motivo) {
    // All three values go in through a single arg call, so a "%3" inside a name stays as typed
    // instead of being replaced by the time.
    QString texto = QStringLiteral("[Cancelado - Aprobado por: %1 (%2) a las %3]")
                        .arg(autorizador, etiqueta, core::formatTime12h(hora, true, core::Meridiem::Capitals));
    if (!motivo.trimmed().isEmpty()) {
        texto += QLatin1Char(' ') + motivo.trimmed();
    }
    return texto;
}

namespace {

// The common form of both approvals, an administrator's own and a PIN given to a cashier, so the
// cancelling code does not need to know which took place. It is filled by position and all fields
// are QString, so a swapped pair would still compile.
struct Autorizacion {
    QString metodo;
    QString etiqueta;
    QString idAutorizador;
    QString nombreAutorizador;
    QString motivo;
};

QString nombreRol(UserRole rol) {
    switch (rol) {
    case UserRole::admin:
        return QStringLiteral("admin");
    case UserRole::superAdmin:
        return QStringLiteral("superAdmin");
    // ejecutarCancelar lets only three roles through, so in practice the default stands for the
    // cashier.
    default:
        return QStringLiteral("cajero");
    }
}

// The activity log is not waited for, and a failure only produces a warning in the program's log.
// Cancelling and refunding therefore never depend on it.
void registrar(const CancelacionPedidoServicios& c, const RegistroActividadProvider::Evento& e, const QString& error) {
    if (!c.registrarEvento) {
        return;
    }
    c.registrarEvento(e).onFailed(
        qApp, [error](const std::exception& x) { qWarning().noquote() << error + QString::fromUtf8(x.what()); });
}

} // namespace

// Checks the role, then obtains a reason from an administrator or a PIN approval for a cashier.
// Both lead to `seguir`, which cancels in the background and then handles kitchen tickets,
// activity log, refund or kept deposit, and the final message.
void PedidosCardHandlers::ejecutarCancelar(QWidget* tarjeta, const Venta& venta, const PedidosCardServicios& s,
                                           SeguimientoAccion seguimiento) {
    Haptics::heavy();
    const auto rol = s.rol ? s.rol() : std::nullopt;
    const auto donde = anfitrion(tarjeta);
    const auto negocio = negocioDe(venta, s);
    if (!negocio || negocio->isEmpty()) {
        return;
    }
    // A missing role fails all three comparisons and stops here too. That is what allows `*rol` to
    // be read further down.
    if (rol != UserRole::admin && rol != UserRole::superAdmin && rol != UserRole::cajero) {
        avisar(donde, QStringLiteral("No tienes permisos para cancelar pedidos. Contacta a un administrador."),
               SnackBar::Kind::error);
        return;
    }
    const auto& c = s.cancelacion;
    if (!c.cancelar) {
        return;
    }
    // These values describe the order before it is cancelled. Refund and log entries work from
    // them, not from the state that the cancellation leaves behind.
    const bool agendado = venta.tipoEntrega == domain::TipoEntrega::agendar;
    const bool pagada = venta.estadoVenta == domain::EstadoVenta::pagada;
    const double pagado = venta.montoPagado;
    const QString idOperador = c.idOperador ? c.idOperador() : QString();
    const QString nombreOperador = c.nombreOperador ? c.nombreOperador() : QStringLiteral("Cajero");
    QPointer<QWidget> card(tarjeta);
    QObject* ctx = contexto(s);

    // From here on the holders and the window are the ones taken now, whatever happens to the card.
    const auto ocupado = [seguimiento](bool valor) {
        if (seguimiento.ocupado) {
            seguimiento.ocupado(valor);
        }
    };
    const auto seguir = [card, donde, venta, s, ctx, negocio = *negocio, rol = *rol, agendado, pagada, pagado,
                         idOperador, nombreOperador, ocupado, seguimiento](const Autorizacion& a) {
        // The last point where a vanished card stops everything, as nothing has been cancelled
        // yet. From here on the card only decides whether a failed cancellation is reported.
        if (!card) {
            return;
        }
        ocupado(true);
        const auto& c = s.cancelacion;
        // The time written into the reason is that of the approval, not of the moment the dialog
        // was opened.
        const QString anotado = motivoAnotado(a.nombreAutorizador, a.etiqueta, core::Clock::now().time(), a.motivo);
        // Holds what all log entries of this cancellation share. Each entry copies it and adds its
        // own description, amount, type and title, so requester and approver are the same in all
        // of them.
        RegistroActividadProvider::Evento base;
        base.idNegocio = negocio;
        base.idUsuarioSolicitante = idOperador;
        base.nombreSolicitante = nombreOperador;
        base.rolSolicitante = nombreRol(rol);
        base.metodoAutorizacion = a.metodo;
        base.folio = venta.folio;
        base.idVenta = venta.idVenta;
        base.idCorte = venta.idCorte;
        base.idAdminAutorizador = a.idAutorizador;
        base.nombreAdminAutorizador = a.nombreAutorizador;
        const std::string mesa = venta.nombreMesa.value_or(QString()).toStdString();
        // The cancellation and the reading of finished kitchen lines form one piece of work, so a
        // failure in either arrives below as a single error and none of the later steps run.
        enSegundoPlano(
            ctx,
            [cancelar = c.cancelar, ventas = s.ventas, negocio, id = venta.idVenta, anotado] {
                // What the kitchen finished, read before the cancellation takes its ticket off the feed.
                auto terminadas = ventas ? ventas->lineasTerminadasEnCocina(negocio, id) : std::nullopt;
                cancelar(negocio, id, anotado);
                return terminadas;
            },
            [card, donde, venta, s, ctx, base, a, agendado, pagada, pagado, mesa, ocupado,
             seguimiento](const Resultado<std::optional<QStringList>>& r) {
                const auto& c = s.cancelacion;
                if (!r.ok()) {
                    if (card) {
                        avisar(donde, QStringLiteral("No se pudo cancelar: ") + r.error, SnackBar::Kind::error);
                    }
                    // Cleared even when the card has gone, because the busy state belongs to
                    // whoever passed `seguimiento`.
                    ocupado(false);
                    return;
                }
                // Kitchen cancellation tickets from the order as stored, for the lines the kitchen has not
                // finished (none for an order already out of the kitchen); a failure is only logged.
                enviarAnulacionDePedido(ctx, s.ventas, s.impresoras, donde, venta.idVenta, venta.estadoPedido,
                                        *r.valor);
                RegistroActividadProvider::Evento evento = base;
                evento.descripcion = a.motivo;
                evento.detallesJson = {{"mesa", mesa}, {"era_pagada", pagada}, {"monto_pagado", pagado}};
                // The amount of this entry is the order's total; what had really been paid goes
                // into the details as monto_pagado and can differ.
                evento.monto = venta.total;
                evento.tipoEvento = QStringLiteral("cancelacion_pedido");
                evento.titulo = QStringLiteral("Cancelación Pedido #") + venta.folio;
                registrar(c, evento, QStringLiteral("[PedidosCard] Error al registrar actividad: "));

                // The money steps run even when the card is gone: the order is cancelled, its refund must be
                // registered.
                const auto fin = [donde, pedidos = s.pedidos, venta, agendado, pagado, ocupado, seguimiento] {
                    // Three endings: a scheduled order with 200 paid says that the deposit is
                    // kept, one with 0 paid mentions only the freed slot, and any other order gets
                    // the plain text.
                    const QString texto =
                        agendado && pagado > 0
                            ? QStringLiteral("Pedido %1 cancelado. Cita liberada y anticipo conservado en caja.")
                        : agendado ? QStringLiteral("Pedido %1 cancelado. Cita liberada en la agenda.")
                                   : QStringLiteral("Pedido %1 cancelado exitosamente.");
                    avisar(donde, texto.arg(venta.folio), SnackBar::Kind::warning);
                    if (pedidos) {
                        (void)pedidos->refresh();
                    }
                    ocupado(false);
                    if (seguimiento.alTerminar) {
                        seguimiento.alTerminar();
                    }
                };
                // A scheduled order never enters here, since its deposit is kept. For the rest, a
                // refund needs both the paid state and an amount above zero.
                if (!agendado && pagada && pagado > 0) {
                    // The cash share is what was paid minus the wallet share. 500 paid with 120
                    // from the wallet gives 380; a wallet share of 600 would give -100 and is
                    // raised to 0, and a negative wallet amount counts as 0.
                    const double efectivo = std::max(0.0, pagado - std::max(0.0, venta.montoBilletera));
                    // The refund receives the full amount paid, wallet share included; `efectivo`
                    // is used only for the log entry. Without a refund service the step counts as
                    // done.
                    auto devolucion = c.registrarDevolucion ? c.registrarDevolucion(donde, venta, pagado)
                                                            : QtFuture::makeReadyFuture();
                    // The final message and the refresh wait for the refund, so the board is not
                    // reloaded before it has been registered.
                    devolucion.then(ctx, [c, base, venta, efectivo, mesa, fin] {
                        // An order paid wholly from the wallet returns no cash and writes no cash
                        // refund entry.
                        if (core::compararMontos(efectivo, 0.0) > 0) {
                            RegistroActividadProvider::Evento e = base;
                            e.descripcion = QStringLiteral("Reembolso de %1 en efectivo por cancelación de pedido "
                                                           "pagado.")
                                                .arg(core::formatPlainMoney(efectivo));
                            e.detallesJson = {{"mesa", mesa}, {"era_pagada", true}, {"monto_devuelto", efectivo}};
                            e.monto = efectivo;
                            e.tipoEvento = QStringLiteral("devolucion_reembolso");
                            e.titulo = QStringLiteral("Reembolso por Cancelación Pedido #") + venta.folio;
                            const auto corte = c.corteDevolucion ? c.corteDevolucion(venta) : std::nullopt;
                            // The refund is logged under the cut that corteDevolucion names, which
                            // may differ from the one the order was sold in; the order's own is
                            // the fallback.
                            e.idCorte = corte ? corte : venta.idCorte;
                            registrar(c, e, QStringLiteral("[PedidosCard] Error al registrar actividad reembolso: "));
                        }
                        fin();
                    });
                    // `fin` is called by the continuation above. Without this return it would also
                    // run below, giving two messages and two refreshes.
                    return;
                }
                // A second entry beside the general cancellation, for the deposit that stays in
                // the till. Both have the same tipoEvento, so only the title, the details and the
                // amount tell them apart.
                if (agendado && pagado > 0) {
                    RegistroActividadProvider::Evento e = base;
                    e.descripcion = QStringLiteral("Pedido agendado cancelado. Horario liberado en agenda. Anticipo de "
                                                   "%1 conservado en caja.")
                                        .arg(core::formatPlainMoney(pagado));
                    e.detallesJson = {{"es_agendado", true}, {"anticipo_retenido", pagado}};
                    e.monto = pagado;
                    e.tipoEvento = QStringLiteral("cancelacion_pedido");
                    e.titulo = QStringLiteral("Anticipo Retenido Pedido #") + venta.folio;
                    const auto corte = c.corteOperativo ? c.corteOperativo() : std::nullopt;
                    e.idCorte = corte ? corte : venta.idCorte;
                    registrar(c, e, QStringLiteral("[PedidosCard] Error al registrar actividad retención: "));
                }
                fin();
            });
    };

    // An administrator needs no second person: the operator is logged as approver as well as
    // requester.
    if (rol == UserRole::admin || rol == UserRole::superAdmin) {
        if (!c.pedirMotivo) {
            return;
        }
        c.pedirMotivo(tarjeta, agendado, venta.folio, pagado)
            .then(ctx, [seguir, idOperador, nombreOperador](const std::optional<QString>& motivo) {
                // Only nullopt stops the cancellation. An empty reason goes on and is stored as
                // the approval note alone.
                if (motivo) {
                    seguir({QStringLiteral("admin_directo"), QStringLiteral("Admin"), idOperador, nombreOperador,
                            motivo->trimmed()});
                }
            });
        return;
    }
    if (!c.autorizar) {
        return;
    }
    SolicitudAutorizacion solicitud;
    solicitud.tipo = QStringLiteral("total");
    solicitud.titulo = QStringLiteral("Cancelar Pedido ") + venta.folio;
    solicitud.monto = venta.total;
    solicitud.folio = venta.folio;
    c.autorizar(tarjeta, solicitud).then(ctx, [seguir](const std::optional<domain::ResultadoAutorizacion>& r) {
        // Both a result and its `autorizado` flag are required. The approver then comes from that
        // result, while the cashier stays as requester in the log.
        if (r && r->autorizado) {
            seguir({QStringLiteral("pin"), QStringLiteral("PIN"), r->idAutorizador, r->nombreAutorizador,
                    r->motivo.trimmed()});
        }
    });
}

} // namespace korvel::ui
