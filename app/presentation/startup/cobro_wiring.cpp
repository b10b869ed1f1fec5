/*
 * Builds the checkout's context, in which `servicios` holds the actions it performs and `fuentes`
 * mostly what it reads, nearly all as callbacks that forward to a holder, a repository or a
 * backend table. contextoCobroDeLaAplicacion resolves the holders once, and conectarServiciosCobro
 * stores the result as the process default. Optional providers are picked up only if they are
 * registered by then, so registerCobroServices and the other registrations come first. Values that
 * can change, such as the business or the operator, are read at each call. Rows written straight
 * to the backend share a single worker thread.
 */
#include "app/presentation/startup/cobro_wiring.h"

#include "app/core/services/offline_guard.h"
#include "app/core/services/service_container.h"
#include "app/data/datasources/remote/envios_entregados.h"
#include "app/data/services/sync/sync_manager.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/cobro/cobro_state.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/providers/marketing_provider.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/precios_programados_provider.h"
#include "app/presentation/providers/precios_programados_utils.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/ventas_provider.h"
#include "app/presentation/utils/reimpresion_comprobantes_helper.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QtConcurrent>

namespace korvel::ui {

namespace {

// `futuro`'s value turned by `fn` on the GUI thread; a failure of `futuro` reaches the result.
template <typename R, typename T, typename F>
QFuture<R> mapear(QFuture<T> futuro, F fn) {
    // QPromise can only be moved, and both this function and the closure below need it, so it is
    // held through a shared pointer.
    auto promesa = std::make_shared<QPromise<R>>();
    promesa->start();
    // The watcher lives in the thread that creates it, and a child must share its parent's thread,
    // so this has to be called on the GUI thread. The slot, and `fn` in it, then run there too.
    // The application as parent deletes a watcher that is still waiting at exit.
    auto* vigia = new QFutureWatcher<T>(QCoreApplication::instance());
    QObject::connect(vigia, &QFutureWatcherBase::finished, vigia, [vigia, promesa, fn] {
        // Deletion is deferred because the watcher is still emitting the signal that runs this
        // closure.
        vigia->deleteLater();
        try {
            auto f = vigia->future();
            // The work has already ended, so this does not block. It is here to rethrow a stored
            // exception, also when T is void and no result is read.
            f.waitForFinished();
            if constexpr (std::is_void_v<T>) {
                fn();
            } else {
                promesa->addResult(fn(f.result()));
            }
        } catch (...) {
            // Keeps the exception from escaping into the event loop and passes it to whoever reads
            // the returned future.
            promesa->setException(std::current_exception());
        }
        // Needed after success and failure alike: without it the returned future never finishes
        // and its waiters hang.
        promesa->finish();
    });
    // Set only after the connection is made, so a future that has already finished still reaches
    // the closure.
    vigia->setFuture(futuro);
    return promesa->future();
}

// The checkout's one sequential worker for its direct backend rows.
QThreadPool& trabajadorFilas() {
    // Created on the first call and then reused. The application owns the pool, so it must not be
    // used after the application object is gone.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool(QCoreApplication::instance());
        // A single thread runs the tasks one at a time in the order they were queued. With more
        // threads, two writes for the same sale could overlap or change places.
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

} // namespace

void registerCobroServices(core::ServiceContainer& c) {
    // A dashboard registered earlier is kept. contextoCobroDeLaAplicacion looks for this entry
    // when it sets up the dashboard refresh.
    if (!c.contains<DashboardProvider>()) {
        c.add<DashboardProvider>([](core::ServiceContainer&) { return std::make_shared<DashboardProvider>(); });
    }
}

ContextoCobro contextoCobroDeLaAplicacion(core::ServiceContainer& c, QWidget* ventana) {
    ContextoCobro ctx;
    // `s` and `f` are only short names for the two halves of `ctx`. The closures below must not
    // capture them by reference, since the local context ends with this function; they capture the
    // holders instead.
    CobroServicios& s = ctx.servicios;
    FuentesCobro& f = ctx.fuentes;
    // Tracks the window without owning it. The pointer turns null when the widget is destroyed, so
    // callbacks that run later see null and not a dangling address.
    QPointer<QWidget> raiz = ventana;

    // The holders from here to the preferences are fetched without a check, so they must be
    // registered before the context is built. The closures that capture them share ownership,
    // which keeps these holders alive as long as the context is stored.
    auto ventas = c.get<VentasProvider>();
    auto repositorio = c.get<domain::VentasRepository>();
    auto cortes = c.get<CortesCajaProvider>();
    auto carrito = c.get<CartProvider>();
    auto catalogo = c.get<CatalogoProvider>();
    auto perfil = c.get<ProfileProvider>();
    auto operador = c.get<ActiveEmpleadoProvider>();
    auto negocio = c.get<NegocioProvider>();
    auto printers = c.get<PrintersProvider>();
    auto backend = c.get<platform::BackendClient>();
    auto preferencias = c.get<platform::Preferences>();
    std::shared_ptr<core::OfflineGuard> guardia;
    if (c.contains<core::OfflineGuard>()) {
        guardia = c.get<core::OfflineGuard>();
    }
    // Weak, unlike the guard above, so the checkout does not keep the sync manager alive.
    std::weak_ptr<data::SyncManager> sync;
    if (c.contains<data::SyncManager>()) {
        sync = c.get<data::SyncManager>();
    }
    std::shared_ptr<DashboardProvider> dashboard;
    if (c.contains<DashboardProvider>()) {
        dashboard = c.get<DashboardProvider>();
    }

    s.raiz = [raiz]() -> QWidget* { return raiz.data(); };
    // Asked at each call, so a charge gets the id of the cut that is operative at that moment, or
    // nullopt when there is none.
    s.corteOperativoId = [cortes]() -> std::optional<QString> {
        const auto corte = cortes->corteOperativo();
        return corte ? std::optional(corte->idCorte) : std::nullopt;
    };
    // With no guard registered the answer is true for any action; otherwise the guard decides.
    s.requiereInternet = [guardia](const QString& accion) { return !guardia || guardia->requiereInternet(accion); };
    s.avisarSinInternet = [raiz](const QString& accion) {
        if (raiz) {
            SnackBar::show(raiz.data(), core::OfflineGuard::mensajeSinInternet(accion), SnackBar::Kind::warning);
        }
    };
    // An order created while offline carries its provisional folio until the backend has it.
    s.soloEnColaOffline = [](const domain::Venta& v) { return v.folio.startsWith(QStringLiteral("OFF-")); };
    // No active business becomes an empty string, which cargarCartera below takes as a reason to
    // do nothing.
    s.idNegocio = [perfil]() { return perfil->idNegocioActivo().value_or(QString()); };
    // The active employee comes first, then the signed-in profile. With an employee "e1" active on
    // the profile "p1", the sale is attributed to "e1". With neither, both strings are empty.
    s.usuario = [operador, perfil]() -> std::pair<QString, QString> {
        if (const auto& e = operador->empleadoActivo()) {
            return {e->id, e->nombre};
        }
        if (const auto& p = perfil->profile()) {
            return {p->id, p->nombre};
        }
        return {};
    };

    s.crearPedido = [ventas](const domain::VentaDraft& d) { return ventas->crearPedido(d); };
    s.cobrar = [ventas](const VentasProvider::Cobro& cobro) { return ventas->cobrar(cobro); };
    s.cobrarSeleccion = [ventas](const VentasProvider::CobroSeleccion& cobro) {
        return ventas->cobrarSeleccion(cobro);
    };
    s.registrarAbono = [ventas](const QString& estado, const QString& idCorte, const QString& idVenta,
                                const QString& metodo, double pagado, double leido) {
        return ventas->registrarAbono(estado, idCorte, idVenta, metodo, pagado, leido);
    };
    s.mandarVentaACredito = [ventas](const std::optional<QString>& idCliente, const QString& idCorte,
                                     const QString& idVenta, const std::optional<QString>& nombre,
                                     const std::optional<QString>& telefono) {
        return ventas->mandarVentaACredito(idCliente, idCorte, idVenta, nombre, telefono);
    };
    // No message becomes an empty string, so the checkout can test for an error without handling
    // an optional.
    s.errorVentas = [ventas] { return ventas->mensajeError().value_or(QString()); };
    s.resetVentas = [ventas] { ventas->reset(); };
    s.despacharAutoservicio = [ventas](const QString& idNegocio, const QString& idVenta) {
        ventas->despacharAutoservicioAKds(idNegocio, idVenta);
    };
    s.vincularCliente = [repositorio](const QString& idVenta, const std::optional<QString>& idCliente,
                                      const std::optional<QString>& telefono, const std::optional<QString>& nombre) {
        // The order differs on the two sides: the callback takes sale, customer, phone, name, and
        // the repository customer, sale, name, phone. Phone and name have the same type, so the
        // compiler would not notice if they were swapped.
        return repositorio->vincularClienteAVenta(idCliente, idVenta, nombre, telefono);
    };

    s.registrarMovimiento = [cortes](const MovimientoCobro& m) {
        CortesCajaProvider::OpcionesMovimiento o;
        o.idVenta = m.idVenta;
        o.subtipoSalida = m.subtipoSalida;
        o.idMovimiento = m.idMovimiento;
        // The checkout needs only to know whether the movement was recorded: a returned movement
        // becomes true, nullopt becomes false, and an exception travels on through the future.
        return mapear<bool>(cortes->registrarMovimientoCaja(m.concepto, m.idCorte, m.metodoPago, m.tipo, m.monto, o),
                            [](const std::optional<domain::MovimientoCaja>& r) { return r.has_value(); });
    };
    s.recargarMovimientos = [cortes] { return cortes->recargarMovimientos(); };
    // A charged tip goes to the jar the cart names (the adjustments' tip tab); the holder reloads the balances.
    s.asignarCajita = [cortes](const QString& idCajita, const QString& idNegocio, const QString& idVenta) {
        (void)cortes->asignarVentaACajita(idCajita, idNegocio, idVenta);
    };
    s.cajitaCarrito = [carrito] { return carrito->state().idCajita(); };

    s.envioYaEntregado = [backend](const QString& idVenta, double fallback) {
        // Runs on the checkout's worker, so the caller gets a future at once and does not wait for
        // the backend. The closure owns the client and a copy of the id, so both outlast the call.
        return QtConcurrent::run(&trabajadorFilas(), [backend, idVenta, fallback] {
            try {
                return data::envioYaEntregado(*backend, idVenta);
            } catch (...) {
                // A failed read never reaches the caller as an error. With a fallback of 35.0 and
                // the backend unreachable, the future simply gives 35.0.
                return fallback;
            }
        });
    };
    s.confirmarCita = [backend](const QString& idVenta) {
        return QtConcurrent::run(&trabajadorFilas(), [backend, idVenta] {
            // Nothing is caught here, unlike in the read above: an exception is kept in the future
            // and rethrown to whoever waits for it. The filter on the sale id is what limits the
            // update to this sale's rows.
            backend->from("citas_agenda")
                .update(core::json::Json{{"estado_cita", "confirmada"}})
                .eq("id_venta", idVenta.toStdString())
                .execute();
        });
    };
    s.marcarCuentaDividida = [backend](const QString& idVenta) {
        return QtConcurrent::run(&trabajadorFilas(), [backend, idVenta] {
            // Queued on the same worker, so a confirmation requested earlier has finished, or
            // failed, before this update starts.
            backend->from("ventas")
                .update(core::json::Json{{"es_cuenta_dividida", true}})
                .eq("id_venta", idVenta.toStdString())
                .execute();
        });
    };

    // Assigned only when a dashboard was found above.
    if (dashboard) {
        s.refrescarDashboard = [dashboard] { dashboard->refresh(); };
    }
    s.limpiarCarrito = [carrito] { carrito->clear(); };
    s.descontarStock = [catalogo](const std::vector<domain::DetalleVentaDraft>& lineas) {
        catalogo->descontarStockDeVenta(lineas);
    };
    s.imprimirComandas = [printers, raiz](QWidget* contexto, const domain::Venta& venta) {
        // The caller's widget is preferred, and without one the main window takes its place, which
        // is itself null once destroyed. The other printing callbacks below choose in the same
        // way.
        return printers->printKitchenTickets(contexto ? contexto : raiz.data(), venta, false);
    };
    // The receipt after a charge is not a reprint: the cash-printer rules decide, the drawer opens when asked.
    s.imprimirTicketCajero = [printers, raiz](QWidget* contexto, const domain::Venta& venta, bool abrirCajon,
                                              bool omitirConsultaAbonos) {
        CashierTicketOptions opciones;
        opciones.abrirCajon = abrirCajon;
        opciones.esImpresionManual = false;
        opciones.omitirConsultaAbonos = omitirConsultaAbonos;
        return printers->printCashierTicket(contexto ? contexto : raiz.data(), venta, opciones);
    };
    s.abrirCajon = [printers, raiz](QWidget* contexto, const QString& motivo) {
        // The continuation drops the printer's yes or no, so the checkout learns when the attempt
        // ended but not whether the drawer opened. An exception still passes through.
        return printers->openCashDrawer(contexto ? contexto : raiz.data(), motivo).then([](bool) {});
    };
    // The voucher of a payment on a credit sale, the same document the credit screens reprint.
    s.imprimirComprobanteAbono = [raiz](QWidget* contexto, const ComprobanteAbonoCredito& c) {
        // Inside this closure `c` is the voucher and hides the container parameter of the
        // enclosing function.
        ReimpresionComprobantesHelper::Abono a;
        a.abrirCajon = c.abrirCajon;
        a.atendio = c.cajero;
        a.detalle = c.titulo;
        // Marks a first print, although the helper is the one used for reprints. The date set
        // below is therefore the moment of printing.
        a.esReimpresion = false;
        a.fecha = QDateTime::currentDateTime();
        a.monto = c.monto;
        a.metodoPago = c.metodoPago;
        a.cliente = c.cliente;
        a.telefono = c.telefono;
        a.saldoAnterior = c.saldoAnterior;
        a.saldoRestante = c.saldoRestante;
        return ReimpresionComprobantesHelper::reimprimirAbonoCliente(contexto ? contexto : raiz.data(), a)
            .then([](bool) {});
    };
    s.fidelidadNegocio = [negocio]() -> std::optional<std::pair<bool, double>> {
        // No loaded business gives nullopt, which is not the same as a programme switched off:
        // that gives false together with the point value.
        const auto& n = negocio->negocio();
        if (!n) {
            return std::nullopt;
        }
        return std::pair{n->fidelidadActiva, n->fidelidadValorPunto};
    };

    // The board shows a charge at once, also one queued while the backend is away.
    if (c.contains<PedidosProvider>()) {
        auto pedidos = c.get<PedidosProvider>();
        s.refrescarPedidos = [pedidos] { return pedidos->refresh(); };
        s.pedidoEnTablero = [pedidos](const QString& idVenta) -> std::optional<domain::Venta> {
            // Searches only the orders the board holds in memory and asks no backend. It returns a
            // copy, so the result stays valid when the board reloads.
            for (const auto& v : pedidos->ventas()) {
                if (v.idVenta == idVenta) {
                    return v;
                }
            }
            return std::nullopt;
        };
    }
    // Customer credit: the limit check and the payment of a credit ticket go through the credit state holder.
    if (c.contains<CreditosProvider>()) {
        auto creditos = c.get<CreditosProvider>();
        s.verificarLimiteCredito = [creditos, perfil](const std::optional<QString>& idCliente,
                                                      const std::optional<QString>& telefono, double monto) {
            // The business is read at the time of the check, so the limit is looked up for the one
            // active then.
            return creditos->verificarLimiteCredito(perfil->idNegocioActivo().value_or(QString()), idCliente, telefono,
                                                    monto);
        };
        s.registrarAbonoCliente = [creditos](const QString& idCorte, const QString& idNegocio, const QString& idUsuario,
                                             const QString& idVenta, const QString& metodo, double monto,
                                             const QString& idOperacion) {
            // The operation id comes last in the callback but first here, and the ids are all
            // strings, so a mix-up would still compile. An empty user id, which `usuario` gives
            // when nobody is known, is passed as nullopt and not as a blank id.
            return creditos->registrarAbonoCliente(idOperacion, idCorte, idNegocio,
                                                   idUsuario.isEmpty() ? std::nullopt : std::optional(idUsuario),
                                                   idVenta, metodo, monto);
        };
        s.cargarCartera = [creditos](const QString& idNegocio) {
            // Without a business there is nothing to load, so an empty id is ignored.
            if (!idNegocio.isEmpty()) {
                creditos->cargarCartera(idNegocio);
            }
        };
    }
    if (c.contains<MesasProvider>()) {
        auto mesas = c.get<MesasProvider>();
        s.marcarMesaPorLimpiar = [mesas](const QString& idMesa) { return mesas->marcarMesaPorLimpiar(idMesa); };
        s.liberarMesa = [mesas](const QString& idMesa) { return mesas->liberarMesa(idMesa); };
    }
    // The provider's presence stands for both: the price repository is fetched without a check of
    // its own, so the two have to be registered together.
    if (c.contains<PreciosProgramadosProvider>()) {
        auto precios = c.get<PreciosProgramadosProvider>();
        auto repositorioPrecios = c.get<domain::PreciosProgramadosRepository>();
        f.recalcularVentaAlCobrar = [precios, catalogo](const domain::Venta& v) -> std::optional<domain::Venta> {
            // Works with the catalogue's products and the provider's rules as they are at the
            // moment of charging, not as they were when the context was built. Only a sale that
            // changed is returned; nullopt tells the caller that the recalculation left it as it
            // was.
            const auto r = PreciosProgramadosUtils::recalcularVentaAlCobrar(
                v, [catalogo](const QString& id) { return catalogo->productoPorId(id); }, precios->reglasAlCobrar());
            return r.cambio ? std::optional(r.venta) : std::nullopt;
        };
        s.sincronizarPrecios = [repositorioPrecios](const domain::Venta& v) {
            return PreciosProgramadosUtils::sincronizarPreciosVentaActualizados(repositorioPrecios, v);
        };
    }

    // Coupons: the coupon section looks a typed code up on its worker; a stored order's coupon is found by id.
    if (c.contains<MarketingProvider>()) {
        std::weak_ptr<MarketingProvider> marketing = c.get<MarketingProvider>();
        f.buscarCupon = [marketing](const QString& codigo, bool enLinea) -> std::optional<domain::Cupon> {
            // The lock is held for the whole lookup, so the holder cannot be destroyed halfway
            // while the search runs on another thread.
            const auto m = marketing.lock();
            return m ? m->validarCuponAhora(codigo, enLinea) : std::nullopt;
        };
        f.cuponEnMemoria = [marketing](const QString& idCupon) -> std::optional<domain::Cupon> {
            const auto m = marketing.lock();
            return m ? m->buscarEnMemoriaPorId(idCupon) : std::nullopt;
        };
        f.cuponPorId = [marketing](const QString& idCupon) {
            // The caller gets a usable future in either case. When the holder is gone it is one
            // already finished with no coupon, so a continuation still runs.
            const auto m = marketing.lock();
            return m ? m->obtenerCuponPorId(idCupon)
                     : QtFuture::makeReadyFuture(std::optional<domain::Cupon>(std::nullopt));
        };
    }
    f.preferencias = preferencias;
    // The credit card's "identify" opens the identification dialog with its defaults; the card re-reads the cart.
    f.identificarCliente = [raiz](QWidget* contexto, std::function<void()> alCerrar) {
        ModalIdentificarCliente::mostrar(contexto ? contexto : raiz.data(), {},
                                         [alCerrar](const std::optional<ClienteIdentificadoResult>&) {
                                             // The result is not looked at, so `alCerrar` runs
                                             // with or without an identified customer.
                                             if (alCerrar) {
                                                 alCerrar();
                                             }
                                         });
    };
    f.cobrando = [ventas] { return ventas->status() == VentaFlowStatus::cobrando; };
    // A plain pointer beside the `cobrando` query above. That closure owns the same provider, so
    // the pointer stays valid as long as the two are kept together.
    f.avisoCobrando = ventas.get();
    f.enLinea = [sync] {
        // An absent or destroyed sync manager counts as online. Only a live one that reports no
        // connection gives false.
        const auto s = sync.lock();
        return !s || s->isOnline();
    };
    return ctx;
}

void conectarServiciosCobro(core::ServiceContainer& c, QWidget* ventana) {
    // Replaces the whole default, so closures from an earlier call are dropped along with their
    // references. A provider registered after this call is not picked up until the context is
    // built again.
    ContextoCobro::predeterminado() = contextoCobroDeLaAplicacion(c, ventana);
}

} // namespace korvel::ui
