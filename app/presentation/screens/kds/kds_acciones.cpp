/*
 * Completes or reprints one ticket of a kitchen display as a chain of asynchronous steps. Each
 * call builds a shared Corrida, starts its promise and returns the future; the steps capture that
 * Corrida, which keeps the services and the ticket at hand between threads. Repository work goes
 * through paso to the background, and its continuation starts the next step, opens a dialog with a
 * callback, or ends the run through terminar. The kitchen route needs one background step, while
 * the delivery route reads the order first and may pass through a charge and a second read.
 */
#include "app/presentation/screens/kds/kds_acciones.h"

#include "app/domain/services/kds_filtro.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDebug>
#include <QPromise>

namespace korvel::ui {

using domain::TicketKds;

namespace {

// One run of an action: the screen, the services and the promise that ends when the run ends.
struct Corrida {
    QPointer<QWidget> pantalla;
    KdsAccionesServicios s;
    QString idNegocio;
    TicketKds ticket;
    bool cobradaAqui = false;
    QPromise<void> fin;

    // isVisible is also false while a parent is hidden, so this asks for more than a non-null
    // pantalla. A hidden screen gets no notice, but repository work already started goes on.
    bool viva() const { return pantalla && pantalla->isVisible(); }
    void avisar(const QString& texto, bool error) {
        if (!viva()) {
            return;
        }
        if (s.aviso) {
            s.aviso(pantalla, texto, error);
        } else {
            SnackBar::show(pantalla, texto, error ? SnackBar::Kind::error : SnackBar::Kind::success);
        }
    }
    void fallo(const QString& lead, const QString& error) { avisar(lead + error, true); }
    // May be called more than once: the last step and the destroyed signal of the screen can both
    // arrive here, and the check lets just the first one finish the promise.
    void terminar() {
        if (!fin.future().isFinished()) {
            fin.finish();
        }
    }
};

using CorridaPtr = std::shared_ptr<Corrida>;

// Runs `trabajo` off the GUI thread; its outcome goes to `siguiente` only while the screen lives.
template <typename Trabajo, typename Siguiente>
void paso(const CorridaPtr& c, Trabajo trabajo, Siguiente siguiente, const QString& lead) {
    // The QPointer turns null once the widget is destroyed, so a step asked for after that ends
    // the run here instead of using a dead context.
    if (!c->pantalla) {
        c->terminar();
        return;
    }
    // The closure owns c and siguiente, so the run outlives the function that started it. Work
    // that returns nothing comes back as std::monostate, which is why those continuations take
    // that type.
    auto hecho = enSegundoPlano(c->pantalla, std::move(trabajo), [c, siguiente = std::move(siguiente), lead](auto r) {
        if (!r.ok()) {
            // A failed step stops the chain: the notice is lead plus the error, and siguiente is
            // not called.
            c->fallo(lead, r.error);
            c->terminar();
            return;
        }
        siguiente(*r.valor);
    });
    // A screen that went away ends the run with it.
    QObject::connect(c->pantalla, &QObject::destroyed, [c] { c->terminar(); });
    // The future of this single step is dropped because callers wait on c->fin, which spans all
    // the steps of the run.
    Q_UNUSED(hecho);
}

const QString kNoSePudo = QStringLiteral("No se pudo procesar el pedido: ");

// Chooses between marking the ticket's lines and marking the whole order. The pinned kitchen wins
// over the one assigned to the operator, and the operator's own filter counts just when neither
// gives a station.
void rutaCocina(const CorridaPtr& c) {
    const auto rol = c->s.rol ? c->s.rol() : std::nullopt;
    const auto fijada = c->s.cocinaFijada ? c->s.cocinaFijada() : std::nullopt;
    std::optional<domain::EstacionCocina> estacion = fijada;
    const auto operador = c->s.operador ? c->s.operador() : std::nullopt;
    if (!estacion && operador) {
        std::optional<QString> asignada;
        try {
            // A throw here is taken as no assigned kitchen, so the route goes on with the
            // operator's own filter.
            asignada = operador->idCocinaAsignada();
        } catch (const std::exception&) {
        }
        if (asignada && c->s.cocinas) {
            for (const auto& k : c->s.cocinas()) {
                if (k.id == *asignada) {
                    estacion = k;
                    break;
                }
            }
        }
    }
    std::optional<core::json::Json> filtro;
    if (estacion) {
        filtro = estacion->toFiltroKdsMap();
    } else if (operador && operador->filtroKds) {
        filtro = operador->filtroKds;
    }
    const bool porLinea = (rol == domain::UserRole::cocinero || fijada.has_value()) && filtro &&
                          !domain::leerFiltroKds(filtro).todoElMenu;
    // The worker thread gets its own copies and does not read the Corrida, which stays with the
    // GUI side.
    auto ventas = c->s.ventas;
    const QString idNegocio = c->idNegocio;
    const TicketKds ticket = c->ticket;
    paso(
        c,
        [ventas, idNegocio, ticket, porLinea] {
            if (porLinea) {
                for (const auto& item : ticket.items) {
                    // Lines already prepared in the ticket handed in are skipped, so they get no
                    // second write.
                    if (!item.preparado) {
                        ventas->marcarItemListo(item.id, idNegocio, ticket.key, true);
                    }
                }
            } else {
                ventas->marcarTicketListo(idNegocio, ticket.key);
            }
        },
        [c](std::monostate) { c->terminar(); }, kNoSePudo);
}

void marcarEntregada(const CorridaPtr& c, const domain::Venta& venta) {
    auto ventas = c->s.ventas;
    const QString idNegocio = c->idNegocio;
    paso(
        c, [ventas, idNegocio, id = venta.idVenta] { ventas->marcarEntregado(idNegocio, id, std::nullopt); },
        [c, folio = venta.folio](std::monostate) {
            // avisar checks viva by itself, but the refresh does not, hence the test here.
            if (c->viva() && c->s.refrescarPedidos) {
                c->s.refrescarPedidos();
            }
            c->avisar(QStringLiteral("Pedido #") + folio + QStringLiteral(" entregado con éxito."), false);
            c->terminar();
        },
        kNoSePudo);
}

void entregar(const CorridaPtr& c, const domain::VentaParaEditar& leida) {
    const auto& venta = leida.venta;
    // venta is a reference into leida, yet the capture copies the order, so the lambda does not
    // depend on leida.
    const auto aRepartidor = [c, venta] {
        if (!c->viva()) {
            c->terminar();
            return;
        }
        if (!c->s.entregaRepartidor) {
            c->fallo(kNoSePudo, QStringLiteral("la entrega a repartidor no está disponible en este equipo"));
            c->terminar();
            return;
        }
        // The run stays open until the dialog closes. marcarEntregada is not called on this path
        // because the dialog does the marking.
        c->s.entregaRepartidor(c->pantalla, venta, [c] { c->terminar(); });
    };
    if (venta.tipoEntrega == domain::TipoEntrega::domicilio) {
        aRepartidor();
        return;
    }
    // A snapshot of nothing but spaces counts as no address.
    const bool conDireccion = venta.idDireccion.has_value() ||
                              (venta.direccionEntregaSnapshot && !venta.direccionEntregaSnapshot->trimmed().isEmpty());
    // A takeaway order with no subtype and a costoEnvio of 25 goes to the driver; with subtype
    // "pasa" and the same 25 it does not, since "pasa" overrides both address and cost. Subtype
    // "domicilio" needs neither.
    if (venta.tipoEntrega == domain::TipoEntrega::llevar &&
        (venta.subTipoEntrega == u"domicilio" ||
         (venta.subTipoEntrega != u"pasa" && (conDireccion || venta.costoEnvio > 0)))) {
        aRepartidor();
        return;
    }
    // An order charged in this same run skips this print; one that was already paid when the run
    // began gets it.
    if (venta.tipoEntrega == domain::TipoEntrega::llevar && !c->cobradaAqui && c->s.imprimirTicketCaja) {
        try {
            c->s.imprimirTicketCaja(c->pantalla, venta, leida.lineas);
        } catch (const std::exception& error) {
            // A printer failure is logged and no more, so the order is still marked delivered
            // below.
            qWarning().noquote() << QStringLiteral("[KDS] Error al imprimir ticket de caja en entrega: %1")
                                        .arg(QString::fromUtf8(error.what()));
        }
    }
    marcarEntregada(c, venta);
}

void rutaEntrega(const CorridaPtr& c) {
    auto ventas = c->s.ventas;
    const QString id = c->ticket.key;
    paso(
        c, [ventas, id] { return ventas->getVentaParaEditar(id); },
        [c, ventas, id](domain::VentaParaEditar leida) {
            // The payment state comes from this fresh read and not from the ticket on screen,
            // which may be older.
            if (leida.venta.estadoVenta != domain::EstadoVenta::pendientePago) {
                entregar(c, leida);
                return;
            }
            if (!c->viva()) {
                c->terminar();
                return;
            }
            const auto rol = c->s.rol ? c->s.rol() : std::nullopt;
            // An unknown role (nullopt) equals neither of these and goes on to the charge.
            if (rol == domain::UserRole::mesero || rol == domain::UserRole::lavador) {
                c->avisar(kCobroSoloCajero, true);
                c->terminar();
                return;
            }
            // leida is captured by copy because validarCaja may answer after this continuation has
            // returned.
            const auto cobrar = [c, ventas, id, leida](bool seguir) {
                if (!seguir || !c->viva()) {
                    c->terminar();
                    return;
                }
                if (!c->s.abrirCobro) {
                    c->fallo(kNoSePudo, QStringLiteral("el cobro no está disponible en este equipo"));
                    c->terminar();
                    return;
                }
                // The closing callback does not say whether the order was charged, so the order is
                // read again and its state decides.
                c->s.abrirCobro(c->pantalla, leida.venta, leida.lineas, [c, ventas, id] {
                    paso(
                        c, [ventas, id] { return ventas->getVentaParaEditar(id); },
                        [c](domain::VentaParaEditar otra) {
                            if (otra.venta.estadoVenta == domain::EstadoVenta::pendientePago) {
                                c->terminar(); // closed without charging
                                return;
                            }
                            if (c->viva() && c->s.refrescarPedidos) {
                                c->s.refrescarPedidos();
                            }
                            // Must be set before entregar, which reads it to decide on the
                            // receipt.
                            c->cobradaAqui = true;
                            entregar(c, otra);
                        },
                        kNoSePudo);
                });
            };
            if (c->s.validarCaja) {
                c->s.validarCaja(c->pantalla, cobrar);
            } else {
                cobrar(true);
            }
        },
        kNoSePudo);
}

} // namespace

// The future is taken before any route starts, so it is valid even when the run ends at once, as
// it does without a repository.
QFuture<void> ejecutarCompletarTicketKds(QWidget* pantalla, const QString& idNegocio,
                                         const KdsAccionesServicios& servicios, const TicketKds& ticket,
                                         std::optional<bool> esCocina, std::optional<domain::KdsStation> station) {
    Haptics::medium();
    auto c = std::make_shared<Corrida>();
    c->pantalla = pantalla;
    c->s = servicios;
    c->idNegocio = idNegocio;
    c->ticket = ticket;
    c->fin.start();
    auto futuro = c->fin.future();
    // esCocina wins over station: false with station cocina goes to delivery. With both empty the
    // comparison is false, so delivery is the default.
    const bool cocina = esCocina ? *esCocina : station == domain::KdsStation::cocina;
    if (!c->s.ventas) {
        c->fallo(kNoSePudo, QStringLiteral("los pedidos no están disponibles"));
        c->terminar();
    } else if (cocina) {
        rutaCocina(c);
    } else {
        rutaEntrega(c);
    }
    return futuro;
}

QFuture<void> reimprimirComandaDesdeKds(QWidget* pantalla, const KdsAccionesServicios& servicios,
                                        const TicketKds& ticket) {
    Haptics::light();
    auto c = std::make_shared<Corrida>();
    c->pantalla = pantalla;
    c->s = servicios;
    // idNegocio stays empty here because the reprint looks the order up by ticket key alone.
    c->ticket = ticket;
    c->fin.start();
    auto futuro = c->fin.future();
    const QString lead = QStringLiteral("No se pudo reimprimir la comanda: ");
    if (!c->s.ventas || !c->s.reimprimirComandas) {
        c->fallo(lead, QStringLiteral("la impresión no está disponible"));
        c->terminar();
        return futuro;
    }
    auto ventas = c->s.ventas;
    paso(
        c, [ventas, id = ticket.key] { return ventas->getVentaParaEditar(id); },
        [c](domain::VentaParaEditar leida) {
            // Asks just for a living screen, not a visible one, so the tickets still print if the
            // user has moved to another page meanwhile.
            if (c->pantalla) {
                c->s.reimprimirComandas(c->pantalla, leida.venta, leida.lineas);
            }
            c->terminar();
        },
        lead);
    return futuro;
}

} // namespace korvel::ui
