/*
 * Starts the operations on the order shown in a detail page and carries their results back to that
 * page through its hooks. Charging, whole-order cancellation, delivery, loading into the cart and
 * wash phases are handed to PedidosCardHandlers with the page's own follow-up attached; the others
 * call the injected services directly. The longest path removes one line: cancelarItem checks and
 * confirms, quitarLinea reads and saves the order, and enviarTrasEdicion does the kitchen, refund
 * and log work. The methods are static and keep no state, so callbacks that run later carry copies
 * of the services and hooks, and watch the screen through a QPointer where they touch it.
 */
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_actions_coordinator.h"

#include "app/core/theme/app_theme.h"
#include "app/core/utils/id_derivado.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/printers/anulacion_en_cocina.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_reglas.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

namespace korvel::ui {

using domain::UserRole;
using domain::Venta;

namespace {

// Accepts a null screen and then shows nothing, so a callback can pass a QPointer that may have
// been cleared. The message belongs to the window, not to the page itself.
void avisar(QWidget* pantalla, const QString& texto, SnackBar::Kind tipo) {
    if (pantalla != nullptr && pantalla->window() != nullptr) {
        SnackBar::show(pantalla->window(), texto, tipo);
    }
}

// A missing role hook reads as no role. An empty optional differs from every UserRole, so the
// permission checks below refuse in that case.
std::optional<UserRole> rolDe(const PedidoDetalleServicios& s) {
    return s.acciones.rol ? s.acciones.rol() : std::nullopt;
}

// The order's own business wins over the active one, so an order is handled under the business it
// belongs to. An id of blanks counts as missing. None means that neither source gave an id, and
// callers stop there.
std::optional<QString> negocioDe(const Venta& venta, const PedidoDetalleServicios& s) {
    if (!venta.idNegocio.trimmed().isEmpty()) {
        return venta.idNegocio;
    }
    auto activo = s.acciones.negocioActivo ? s.acciones.negocioActivo() : std::nullopt;
    return activo && !activo->isEmpty() ? activo : std::nullopt;
}

// The quiet button of a question: outlined, so no default grey button shows.
QObject* contexto(const PedidoDetalleServicios& s) {
    // Used as the context of continuations: Qt drops a continuation whose context object is
    // destroyed. The provider, or the application without one, is used instead of the screen so
    // that closing the page does not cancel the follow-up; callbacks that need the page must
    // therefore check it themselves.
    return s.acciones.pedidos ? static_cast<QObject*>(s.acciones.pedidos.get()) : qApp;
}

// Fire and forget: callers go on without waiting for the board to be read again.
void refrescarTablero(const PedidoDetalleServicios& s) {
    if (s.acciones.pedidos) {
        (void)s.acciones.pedidos->refresh();
    }
}

} // namespace

// The hooks are called here without a QPointer, relying on the screen's own check inside them.
void PedidoDetalleActionsCoordinator::cobrar(QWidget* pantalla, const Venta& venta, const PedidoDetalleServicios& s,
                                             const GanchosDetalle& g) {
    SeguimientoAccion seguimiento;
    // Everything is captured by value because the checkout ends long after this call has returned
    // and its references may be gone. Only the order's own business id is used, so an order
    // without one skips the portfolio and still reloads the page.
    seguimiento.alTerminar = [s, g, negocio = venta.idNegocio] {
        if (!negocio.isEmpty() && s.recargarCartera) {
            s.recargarCartera(negocio);
        }
        if (g.recargar) {
            g.recargar();
        }
    };
    PedidosCardHandlers::ejecutarCobro(pantalla, venta, s.acciones, seguimiento);
}

void PedidoDetalleActionsCoordinator::cobrarSeleccion(QWidget* pantalla, const Venta& venta, const QStringList& ids,
                                                      double total, const PedidoDetalleServicios& s,
                                                      const GanchosDetalle& g, std::function<void()> alTerminar) {
    // Without a partial checkout nothing starts, and `alTerminar` is not called either, so split
    // mode stays as it was.
    if (!s.cobrarSeleccion) {
        return;
    }
    // The same guard and role rules as a whole charge; only the checkout takes the chosen lines.
    PedidosCardServicios acciones = s.acciones;
    // Only this local copy of the services gets the replaced checkout; the caller's keeps the
    // normal one. The chosen ids and their total are bound here because the handler calls
    // abrirCobro with just a widget and the order.
    acciones.abrirCobro = [cobrar = s.cobrarSeleccion, ids, total](QWidget* contexto, const Venta& v) {
        return cobrar(contexto, v, ids, total);
    };
    SeguimientoAccion seguimiento;
    // Split mode ends before the reload, so the fresh order is not loaded while the old selection
    // is still active.
    seguimiento.alTerminar = [g, alTerminar] {
        if (alTerminar) {
            alTerminar();
        }
        if (g.recargar) {
            g.recargar();
        }
    };
    PedidosCardHandlers::ejecutarCobro(pantalla, venta, acciones, seguimiento);
}

void PedidoDetalleActionsCoordinator::entregarARepartidor(QWidget* pantalla, const Venta& venta,
                                                          const PedidoDetalleServicios& s, const GanchosDetalle& g) {
    // An unpaid order goes to the checkout instead of to the driver. The handover does not resume
    // after the charge: it has to be pressed again, by then on the reloaded order.
    if (venta.estadoVenta == domain::EstadoVenta::pendientePago) {
        avisar(pantalla, QStringLiteral("El pedido debe ser cobrado antes de entregarlo al repartidor."),
               SnackBar::Kind::warning);
        cobrar(pantalla, venta, s, g);
        return;
    }
    Haptics::medium();
    if (!s.acciones.entregarARepartidor) {
        return;
    }
    QPointer<QWidget> yo(pantalla);
    // False leaves the page and the board as they are. When the page was closed meanwhile, the
    // board is not refreshed from here either.
    s.acciones.entregarARepartidor(pantalla, venta).then(contexto(s), [yo, s, g](bool entregado) {
        if (!entregado || !yo) {
            return;
        }
        refrescarTablero(s);
        if (g.recargar) {
            g.recargar();
        }
    });
}

void PedidoDetalleActionsCoordinator::editar(QWidget* pantalla, const Venta& venta, const Lineas& lineas,
                                             const PedidoDetalleServicios& s) {
    Haptics::medium();
    const auto rol = rolDe(s);
    // An unknown role is refused like any role outside these three.
    if (rol != UserRole::admin && rol != UserRole::superAdmin && rol != UserRole::cajero) {
        avisar(pantalla, QStringLiteral("No tienes permisos para editar pedidos."), SnackBar::Kind::error);
        return;
    }
    PedidosCardHandlers::cargarEnCarrito(pantalla, venta, lineas, s.acciones, std::nullopt);
}

void PedidoDetalleActionsCoordinator::cancelarPedido(QWidget* pantalla, const Venta& venta,
                                                     const PedidoDetalleServicios& s, const GanchosDetalle& g) {
    // The page's busy hook is passed on so that the handler can switch the action bar off and on
    // around its own work.
    SeguimientoAccion seguimiento;
    seguimiento.ocupado = g.procesando;
    // An order that only ever existed on this device is gone once cancelled: its page closes.
    const bool soloLocal = venta.folio.toUpper().startsWith(QStringLiteral("OFF-"));
    // The folio is upper-cased before the prefix test, so "off-12" counts as local just like
    // "OFF-12" and closes the page, while "A-12" reloads it. A local order without a close hook
    // falls through to the reload.
    seguimiento.alTerminar = [g, soloLocal] {
        if (soloLocal && g.cerrar) {
            g.cerrar();
        } else if (g.recargar) {
            g.recargar();
        }
    };
    PedidosCardHandlers::ejecutarCancelar(pantalla, venta, s.acciones, seguimiento);
}

namespace {

// Asks before cancelling a line: "Volver" or the red "Cancelar producto"; `si` runs on the second.
void confirmarCancelacionLinea(QWidget* pantalla, const QString& nombre, int cantidad, std::function<void()> si) {
    // The quantity is filled in before the name, so a product name that contains "%1" or "%2" is
    // not altered by a later replacement. With 2 and "Taco" the question reads "¿Deseas cancelar
    // 2× Taco?".
    confirmarAccion(pantalla,
                    {QStringLiteral("confirmarCancelarProducto"), QStringLiteral("volverCancelarProducto"),
                     QStringLiteral("aceptarCancelarProducto"), QStringLiteral("Cancelar ") + nombre,
                     QStringLiteral("¿Deseas cancelar %1× %2? Se anulará del pedido y se enviará la comanda "
                                    "de cancelación a cocina.")
                         .arg(cantidad)
                         .arg(nombre),
                     QStringLiteral("Volver"), QStringLiteral("Cancelar producto"), core::brand::danger},
                    std::move(si));
}

} // namespace

namespace {

// Who approved a line's cancellation: an administrator acting directly, or the owner of the PIN a cashier was
// given.
struct AprobacionLinea {
    // Either "admin_directo" or "pin"; it is written as is to the activity entry.
    QString metodo;
    QString idAprobador;
    QString nombreAprobador;
};

// What is left to do once the backend took the edit: the kitchen ticket, the refund of what was overpaid and the
// log entry. They run on long-lived holders, over the screen while it is shown, else over its window.
struct TrasEdicion {
    // The line being cancelled, as the screen showed it; its quantity and subtotal go into the PIN
    // request and the log entry.
    domain::DetalleVenta linea;
    QString nombre;
    QString negocio;
    // The order as it stood on the screen when the button was pressed. It still contains the
    // cancelled line, which the edited order no longer does.
    Venta antes;
    // This and `terminadas` stay empty until quitarLinea has read the order, so nothing may use
    // them before that.
    std::vector<std::pair<QString, domain::DetalleVentaDraft>> lineas;
    std::optional<QStringList> terminadas;
    AprobacionLinea aprobacion;
};

// The refund of one cancelled line is booked once, whoever retries it.
QString versionCancelacionLinea(const QString& idVenta, const QString& idDetalle) {
    // Depends on the order and line ids alone, so a retry yields the same key. The edit, the
    // kitchen cancellation and the refund share it, and the log entry derives its own id from it;
    // adding anything variable, such as a time, would make each retry a new operation.
    return core::idDerivado({QStringLiteral("cancelacion_linea"), idVenta, idDetalle});
}

// Returns whether the kitchen ticket was sent, which only decides the wording of the notice.
// `ancla` is null when both the page and its window are gone: the ticket is then skipped, while
// the refund and the log entry still go ahead.
bool enviarTrasEdicion(QWidget* ancla, const TrasEdicion& t, const domain::EditarPedidoResultado& editado,
                       const PedidoDetalleServicios& s) {
    bool enviada = false;
    if (s.acciones.impresoras && ancla != nullptr) {
        // Only what the kitchen has not finished gets a cancellation ticket.
        AnulacionEnCocina a;
        // The kitchen is told from the order before the edit, together with its earlier state,
        // because the saved order has lost the line that the ticket must name.
        a.venta = t.antes;
        a.estadoAntes = t.antes.estadoPedido;
        a.lineas = {t.linea};
        a.drafts = data::DraftsPorLinea(t.lineas.begin(), t.lineas.end());
        a.terminadas = t.terminadas;
        a.idOperacion = versionCancelacionLinea(t.antes.idVenta, t.linea.idDetalle);
        enviada = enviarAnulacionACocina(*s.acciones.impresoras, ancla, a);
    }
    // Planned on the order as edited: its total is what a wallet payment is weighed against.
    if (editado.montoDevolver > 0 && s.devolucionParcial) {
        (void)s.devolucionParcial(ancla, editado.venta, editado.montoDevolver,
                                  versionCancelacionLinea(t.antes.idVenta, t.linea.idDetalle));
    }
    // The steps are independent: a missing printer or refund service does not keep the entry from
    // being written.
    const auto& c = s.acciones.cancelacion;
    if (c.registrarEvento) {
        RegistroActividadProvider::Evento e;
        e.tipoEvento = QStringLiteral("cancelacion_parcial");
        e.titulo = QStringLiteral("Cancelación de Producto #") + t.antes.folio;
        e.descripcion = QStringLiteral("Se canceló %1 (%2x) del pedido.").arg(t.nombre).arg(t.linea.cantidad);
        // The log takes the line's full value, not the amount given back. If a line of 80 is
        // removed and only 30 had been overpaid, the refund is for 30 and the entry says 80.
        e.monto = t.linea.subtotal;
        e.idNegocio = t.negocio;
        e.idUsuarioSolicitante = c.idOperador ? c.idOperador() : QString();
        const QString solicitante = c.nombreOperador ? c.nombreOperador() : QString();
        e.nombreSolicitante = solicitante.isEmpty() ? QStringLiteral("Usuario") : solicitante;
        const auto rol = rolDe(s);
        // An unknown role is logged as an empty text instead of blocking the entry.
        e.rolSolicitante = rol ? domain::memberName(*rol) : QString();
        e.metodoAutorizacion = t.aprobacion.metodo;
        e.idAdminAutorizador = t.aprobacion.idAprobador;
        e.nombreAdminAutorizador = t.aprobacion.nombreAprobador;
        e.detallesJson = {{"item_cancelado", t.nombre.toStdString()},
                          {"cantidad", t.linea.cantidad},
                          {"monto_item", t.linea.subtotal}};
        e.folio = t.antes.folio;
        e.idVenta = t.antes.idVenta;
        e.idCorte = t.antes.idCorte;
        // One entry per line cancellation, however often its edit is replayed.
        e.idRegistro = core::idDerivado(
            {QStringLiteral("registro_actividad"), versionCancelacionLinea(t.antes.idVenta, t.linea.idDetalle)});
        // A failed entry only leaves a warning in the log; the cancellation stands and the user is
        // not told. The application is the context because the page may already be closed.
        c.registrarEvento(e).onFailed(qApp, [](const std::exception& x) {
            qWarning().noquote() << QStringLiteral("[PedidoDetalleActions] Error al registrar actividad: ") +
                                        QString::fromUtf8(x.what());
        });
    }
    return enviada;
}

// Reads the order afresh, saves it without the line and finishes what follows. `yo` is the screen; `ventana`
// its window, which outlives a closed page.
void quitarLinea(QPointer<QWidget> yo, QPointer<QWidget> ventana, TrasEdicion t, const PedidoDetalleServicios& s,
                 const GanchosDetalle& g) {
    // Wraps the hook so that it runs only while the page exists, which lets every later step call
    // it without checking.
    const auto procesando = [yo, g](bool v) {
        if (yo && g.procesando) {
            g.procesando(v);
        }
    };
    // The common exit for a failed read or a failed save: it tells the user and releases the
    // action bar, which would otherwise stay disabled.
    const auto fallo = [yo, procesando](const QString& error) {
        if (yo) {
            avisar(yo, QStringLiteral("No se pudo cancelar el producto: ") + error, SnackBar::Kind::error);
        }
        procesando(false);
    };
    // Set before the background read starts, so the action bar is off for the whole read and save.
    // Each path that ends with the page still open must switch it back.
    procesando(true);
    // What the background job collects, handed over in one piece so that the continuation does no
    // blocking reads.
    struct Lectura {
        domain::VentaParaEditar fresca;
        std::optional<domain::Cupon> cupon;
        // What the kitchen finished, read before the edit rewrites its ticket.
        std::optional<QStringList> terminadas;
    };
    const Venta venta = t.antes;
    enSegundoPlano(
        contexto(s),
        [repo = s.acciones.ventas, buscar = s.buscarCupon, venta, negocio = t.negocio] {
            Lectura l{repo->getVentaParaEditar(venta.idVenta), std::nullopt,
                      repo->lineasTerminadasEnCocina(negocio, venta.idVenta)};
            // The stored order's coupon takes precedence over the one on the screen. Only the
            // coupon lookup is guarded: a failure while reading the order leaves the job and is
            // reported as a failed cancellation.
            const auto& idCupon = l.fresca.venta.idCupon ? l.fresca.venta.idCupon : venta.idCupon;
            if (idCupon && !idCupon->trimmed().isEmpty() && buscar) {
                try {
                    l.cupon = buscar(*idCupon);
                } catch (...) {
                    l.cupon.reset(); // a coupon that cannot be read counts as not found
                }
            }
            return l;
        },
        [yo, ventana, t, s, g, procesando, fallo](const Resultado<Lectura>& r) mutable {
            if (!r.ok()) {
                fallo(r.error);
                return;
            }
            if (!yo) {
                return; // nothing was changed yet
            }
            // The lines just read replace any idea of the order the page had, so the edit is built
            // on what is stored now and not on a list that may be older.
            t.lineas = r.valor->fresca.lineas;
            t.terminadas = r.valor->terminadas;
            // The stored order as read now; the screen's copy when the read gave none.
            const Venta& almacenada = r.valor->fresca.venta.idVenta.isEmpty() ? t.antes : r.valor->fresca.venta;
            // Receives the full set of lines and the id to leave out. The coupon may be empty
            // here, either because the order has none or because it was not found.
            auto draft = pedido_detalle::ventaSinLinea(almacenada, t.lineas, t.linea.idDetalle, r.valor->cupon,
                                                       t.negocio, s.idPerfil ? s.idPerfil() : QString());
            // The same line out of the same order is one edit, however often it is pressed.
            draft.idOperacion = versionCancelacionLinea(t.antes.idVenta, t.linea.idDetalle);
            // The operation id must be on the draft before this call. The hook is called unchecked
            // because cancelarItem has already refused to start without it.
            s.editarPedido(draft, t.negocio, t.antes.idVenta)
                .then(contexto(s), [yo, ventana, t, s, g, procesando,
                                    fallo](const std::optional<domain::EditarPedidoResultado>& editado) {
                    // An empty result means the save failed, so no ticket, refund or entry
                    // follows. The failure text is asked for right away, since the service keeps
                    // it apart from the result; a general text stands in when there is none.
                    if (!editado) {
                        const auto error = s.errorEdicion ? s.errorEdicion() : std::nullopt;
                        fallo(error.value_or(QStringLiteral("Error al editar pedido")));
                        return;
                    }
                    // The backend took it: its money follows even when the screen has gone.
                    QWidget* ancla = yo ? yo.data() : ventana.data();
                    // Must come before the check on the page: returning first would leave a saved
                    // cancellation without its refund and its entry.
                    const bool enviada = enviarTrasEdicion(ancla, t, *editado, s);
                    if (!yo) {
                        return;
                    }
                    avisar(yo,
                           enviada ? QStringLiteral("Producto cancelado exitosamente y comanda enviada a cocina.")
                                   : QStringLiteral("Producto cancelado exitosamente."),
                           SnackBar::Kind::warning);
                    procesando(false);
                    if (g.recargar) {
                        g.recargar();
                    }
                });
        });
}

} // namespace

// All checks run before the question is asked, so the user never confirms something that cannot
// start. Missing services or a missing business end quietly; a wrong role or a single-line order
// is explained. Nothing is changed until quitarLinea runs.
void PedidoDetalleActionsCoordinator::cancelarItem(QWidget* pantalla, const domain::DetalleVenta& linea,
                                                   const Lineas& lineas, const Venta& venta,
                                                   const PedidoDetalleServicios& s, const GanchosDetalle& g) {
    Haptics::heavy();
    const auto negocio = negocioDe(venta, s);
    if (!negocio || pantalla == nullptr) {
        return;
    }
    const auto rol = rolDe(s);
    if (rol != UserRole::admin && rol != UserRole::superAdmin && rol != UserRole::cajero) {
        avisar(pantalla, QStringLiteral("No tienes permisos para cancelar productos. Contacta a un administrador."),
               SnackBar::Kind::error);
        return;
    }
    // The name comes from the draft with the same line id. Without a match, or with an empty name,
    // the neutral text is used in the question, the PIN request and the log.
    QString nombre = QStringLiteral("este producto");
    for (const auto& [id, draft] : lineas) {
        if (id == linea.idDetalle && !draft.nombreProducto.isEmpty()) {
            nombre = draft.nombreProducto;
        }
    }
    // Taking out the last line would leave an empty order, so that case is sent to the whole-order
    // cancellation. The count is taken from the order's details, and zero is refused too.
    if (venta.detalles.size() <= 1) {
        avisar(pantalla,
               QStringLiteral("Para cancelar el único producto del pedido, usa la opción \"Cancelar\" en la barra "
                              "inferior."),
               SnackBar::Kind::warning);
        return;
    }
    if (!s.acciones.ventas || !s.editarPedido) {
        return;
    }
    const auto& c = s.acciones.cancelacion;
    // Only cashiers need approval; the two administrator roles go straight from the question to
    // the edit.
    const bool conPin = rol == UserRole::cajero;
    if (conPin && !c.autorizar) {
        return; // without the PIN dialog a cashier cannot be authorised
    }
    // Copies, since the answer to the question and the PIN arrive after the caller's references
    // may have ended.
    TrasEdicion t;
    t.linea = linea;
    t.nombre = nombre;
    t.negocio = *negocio;
    t.antes = venta;
    QPointer<QWidget> yo(pantalla);
    // Kept apart from the page because the window can still be there to carry messages once the
    // page has been closed.
    QPointer<QWidget> ventana(pantalla->window());
    // The lambda is mutable because the approval is written into its own copy of `t` just before
    // the edit starts.
    confirmarCancelacionLinea(pantalla, nombre, linea.cantidad, [yo, ventana, t, s, g, conPin]() mutable {
        if (!yo) {
            return;
        }
        const auto& c = s.acciones.cancelacion;
        if (!conPin) {
            // Someone acting directly is recorded as their own approver, so the entry names the
            // operator both as requester and as authoriser.
            t.aprobacion = {QStringLiteral("admin_directo"), c.idOperador ? c.idOperador() : QString(),
                            c.nombreOperador ? c.nombreOperador() : QString()};
            quitarLinea(yo, ventana, t, s, g);
            return;
        }
        SolicitudAutorizacion solicitud;
        solicitud.tipo = QStringLiteral("parcial");
        solicitud.titulo = QStringLiteral("Cancelar ") + t.nombre;
        solicitud.monto = t.linea.subtotal;
        solicitud.folio = t.antes.folio;
        // One text per removed item for the approver to read, for example "2x Taco" for a quantity
        // of 2.
        solicitud.itemsEliminados = {QStringLiteral("%1x %2").arg(t.linea.cantidad).arg(t.nombre)};
        c.autorizar(yo, solicitud)
            .then(contexto(s), [yo, ventana, t, s, g](const std::optional<domain::ResultadoAutorizacion>& r) mutable {
                // A dialog closed without an answer and a rejected PIN end the same way: the order
                // is untouched and the action bar was never disabled.
                if (!yo || !r || !r->autorizado) {
                    return;
                }
                t.aprobacion = {QStringLiteral("pin"), r->idAutorizador, r->nombreAutorizador};
                quitarLinea(yo, ventana, t, s, g);
            });
    });
}

void PedidoDetalleActionsCoordinator::marcarEntregado(QWidget* pantalla, const Venta& venta,
                                                      const PedidoDetalleServicios& s, const GanchosDetalle& g) {
    Haptics::medium();
    // An order with a table is announced by its table, for example "Mesa 4 limpia y disponible.",
    // or "La mesa" when it has no name. Any other order is announced by its folio: "Pedido #A-15
    // entregado con éxito.".
    TextosEntrega textos{QStringLiteral("Error al completar pedido: "), [](const Venta& v) {
                             if (v.idMesa && !v.idMesa->trimmed().isEmpty()) {
                                 const QString mesa = v.nombreMesa && !v.nombreMesa->trimmed().isEmpty()
                                                          ? v.nombreMesa->trimmed()
                                                          : QStringLiteral("La mesa");
                                 return mesa + QStringLiteral(" limpia y disponible.");
                             }
                             return QStringLiteral("Pedido #%1 entregado con éxito.").arg(v.folio);
                         }};
    PedidosCardHandlers::completarEntrega(pantalla, venta, s.acciones, textos, {g.procesando, g.recargar});
}

// The order is cancelled, so the call needs a business, the repository and a page to ask over;
// without one of them it ends silently.
void PedidoDetalleActionsCoordinator::confirmarDevolucion(QWidget* pantalla, const Venta& venta,
                                                          const PedidoDetalleServicios& s, const GanchosDetalle& g) {
    const auto negocio = negocioDe(venta, s);
    if (!negocio || !s.acciones.ventas || pantalla == nullptr) {
        return;
    }
    QPointer<QWidget> yo(pantalla);
    confirmarAccion(
        pantalla,
        {QStringLiteral("confirmarDevolucion"), QStringLiteral("cancelarDevolucion"),
         QStringLiteral("aceptarDevolucion"), QStringLiteral("Confirmar Devolución Física"),
         QStringLiteral("¿Confirmas que el repartidor ha devuelto físicamente la comida? Esto cancelará el pedido, "
                        "pagará el envío al repartidor y generará un adeudo al cliente en su wallet."),
         QStringLiteral("Cancelar"), QStringLiteral("Confirmar Retorno"), core::brand::success},
        [yo, s, g, negocio = *negocio, id = venta.idVenta] {
            if (!yo) {
                return;
            }
            if (g.procesando) {
                g.procesando(true);
            }
            // The job holds its own repository handle and ids and does not look at the page, so
            // closing the page does not stop a confirmed return; only the notice, the refresh and
            // the reload are left out.
            enSegundoPlano(
                contexto(s), [repo = s.acciones.ventas, negocio, id] { repo->confirmarDevolucionPedido(negocio, id); },
                [yo, s, g](const Resultado<std::monostate>& r) {
                    if (!yo) {
                        return;
                    }
                    if (r.ok()) {
                        avisar(yo, QStringLiteral("Devolución confirmada. Pedido cancelado exitosamente."),
                               SnackBar::Kind::success);
                        refrescarTablero(s);
                        if (g.recargar) {
                            g.recargar();
                        }
                    } else {
                        avisar(yo, QStringLiteral("Error al confirmar devolución: ") + r.error, SnackBar::Kind::error);
                    }
                    // Runs after success and failure alike, so the action bar comes back in both
                    // cases.
                    if (g.procesando) {
                        g.procesando(false);
                    }
                });
        });
}

void PedidoDetalleActionsCoordinator::asignarMesa(QWidget* pantalla, const Venta& venta,
                                                  const PedidoDetalleServicios& s, const GanchosDetalle& g) {
    if (!s.elegirMesa || !s.acciones.pedidos || pantalla == nullptr) {
        return;
    }
    QPointer<QWidget> yo(pantalla);
    s.elegirMesa(pantalla, [yo, s, g, id = venta.idVenta](const std::optional<std::pair<QString, QString>>& mesa) {
        // No table means that the picker was closed without a choice; the check comes before the
        // busy hook, so nothing has to be undone.
        if (!yo || !mesa) {
            return;
        }
        if (g.procesando) {
            g.procesando(true);
        }
        // Shared by success and failure. The kind of message doubles as the outcome: only success
        // reloads the page, while an error leaves the order shown as it was.
        const auto fin = [yo, g](const QString& texto, SnackBar::Kind tipo) {
            if (!yo) {
                return;
            }
            avisar(yo, texto, tipo);
            if (g.procesando) {
                g.procesando(false);
            }
            if (tipo == SnackBar::Kind::success && g.recargar) {
                g.recargar();
            }
        };
        auto pedidos = s.acciones.pedidos;
        // Only the table's id is sent; its name is used just for the message. A failed transfer
        // skips the `then` step and arrives at onFailed, so one of the two reports the end.
        pedidos->transferirVentaMesa(id, mesa->first)
            .then(pedidos.get(),
                  [fin, nombre = mesa->second] {
                      fin(QStringLiteral("Mesa asignada correctamente a ") + nombre, SnackBar::Kind::success);
                  })
            .onFailed(pedidos.get(), [fin](const std::exception& e) {
                fin(QStringLiteral("Error al asignar mesa: ") + QString::fromUtf8(e.what()), SnackBar::Kind::error);
            });
    });
}

void PedidoDetalleActionsCoordinator::reimprimir(QWidget* pantalla, const Venta& venta, const Lineas& lineas,
                                                 const QString& clave, const PedidoDetalleServicios& s) {
    Haptics::selection();
    if (!s.acciones.impresoras || pantalla == nullptr) {
        return;
    }
    // Rebuilds the list of id and draft pairs as the lookup by line that the printers take.
    const data::DraftsPorLinea drafts(lineas.begin(), lineas.end());
    auto& impresoras = *s.acciones.impresoras;
    // The three keys are exclusive, and an unknown one prints nothing.
    if (clave == u"espera") {
        (void)impresoras.printWaitingTicket(pantalla, venta, drafts, true);
    } else if (clave == u"caja") {
        CashierTicketOptions opciones;
        opciones.drafts = drafts;
        (void)impresoras.printCashierTicket(pantalla, venta, opciones);
    } else if (clave == u"cocina") {
        KitchenPrintOptions opciones;
        opciones.drafts = drafts;
        // Marks the print as a manual repeat, which is how it covers lines that were already sent
        // to the kitchen.
        opciones.esReimpresionManual = true;
        (void)impresoras.printKitchenTickets(pantalla, venta, false, opciones);
    }
}

void PedidoDetalleActionsCoordinator::copiarDatos(QWidget* pantalla, const Venta& venta,
                                                  const PedidoDetalleServicios& s) {
    if (s.acciones.copiarDatos && pantalla != nullptr) {
        s.acciones.copiarDatos(pantalla, venta);
    }
}

QFuture<void> PedidoDetalleActionsCoordinator::faseLavado(QWidget* pantalla, const Venta& venta,
                                                          pedidos_card_vehiculo::AccionLavado accion,
                                                          const PedidoDetalleServicios& s, const GanchosDetalle& g) {
    // Whether the action changes the phase is worked out when the button is pressed: an action
    // without a phase does not reload the page. The returned future finishes only after that
    // reload has been called, so a caller can wait on it.
    return PedidosCardHandlers::ejecutarFaseLavado(pantalla, venta, accion, s.acciones)
        .then(contexto(s), [g, cambia = pedidos_card_vehiculo::fase(accion).has_value()] {
            if (cambia && g.recargar) {
                g.recargar();
            }
        });
}

void PedidoDetalleActionsCoordinator::imprimirPrecuenta(QWidget* pantalla, const Venta& venta,
                                                        const PedidoDetalleServicios& s) {
    PedidosCardHandlers::imprimirPrecuenta(pantalla, venta, s.acciones);
}

void PedidoDetalleActionsCoordinator::editarPropina(QWidget* pantalla, const Venta& venta,
                                                    const PedidoDetalleServicios& s, const GanchosDetalle& g) {
    if (!s.editarPropina) {
        return;
    }
    Haptics::selection();
    QPointer<QWidget> yo(pantalla);
    // The returned order only signals that a tip was saved; its content is not used, because the
    // reload brings the stored one. A closed editor leaves the page untouched.
    s.editarPropina(pantalla, venta).then(contexto(s), [yo, g](const std::optional<Venta>& guardada) {
        if (yo && guardada && g.recargar) {
            g.recargar();
        }
    });
}

} // namespace korvel::ui
