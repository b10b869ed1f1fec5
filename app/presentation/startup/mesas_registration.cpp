/*
 * Wires tables, areas, sections and reservations: repositories and state holders go into the
 * container, the holders are made to follow the session, and bundles of callbacks are built for
 * the table selector, the QR codes and the reservation screens. registerMesasServices has to come
 * first, because the other functions resolve what it registers. conectarMesasASesion also fills
 * the shared ReservacionesServicios, which quitarReservaciones empties again. The selector's
 * bundle contains the table actions and the QR services. Callbacks in the bundles capture state
 * holders weakly and answer with an empty value, a default or a finished future once a holder is
 * gone, while repositories used on worker threads are captured as shared pointers.
 */
#include "app/presentation/startup/mesas_registration.h"
#include "app/presentation/providers/vigias_aplicacion.h"
#include "app/presentation/startup/agenda_wiring.h"
#include "app/presentation/widgets/page_stack.h"

#include "app/core/services/service_container.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/repositories/mesas/supabase_areas_repository.h"
#include "app/data/repositories/mesas/supabase_mesas_repository.h"
#include "app/data/repositories/mesas/supabase_reservaciones_repository.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/platform/documents/qt_print_service.h"
#include "app/platform/local_store/local_store.h"
#include "app/platform/preferences/preferences.h"
#include "app/platform/qt_clipboard.h"
#include "app/presentation/navigation/pedido_detalle_apertura.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/printers/anulacion_en_cocina.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/providers/reservaciones_provider.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/mostrar_modificadores.h"
#include "app/presentation/screens/mesas/mesa_qr.h"
#include "app/presentation/screens/reservaciones/reservaciones_servicios.h"
#include "app/presentation/utils/devolucion_caja.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"

#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace korvel::ui {

void registerMesasServices(core::ServiceContainer& c) {
    using platform::BackendClient;
    using platform::LocalStore;
    using platform::Preferences;
    c.add<data::SupabaseMesasRepository>([](core::ServiceContainer& c) {
        // The repository and its mutations data source work on the same store. Both take it by
        // reference, which gives them no ownership, so the container has to keep the store alive
        // for as long as they are used.
        auto& store = *c.get<LocalStore>();
        return std::make_shared<data::SupabaseMesasRepository>(c.get<BackendClient>(), store,
                                                               std::make_shared<data::MutacionesLocalDataSource>(store),
                                                               c.get<Preferences>());
    });
    // The domain interface and the sync's remote both resolve to the container's
    // SupabaseMesasRepository instead of building another one each.
    c.add<domain::MesasRepository>([](core::ServiceContainer& c) { return c.get<data::SupabaseMesasRepository>(); });
    c.add<data::MesasSyncRemote>([](core::ServiceContainer& c) { return c.get<data::SupabaseMesasRepository>(); });
    c.add<domain::AreasRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::SupabaseAreasRepository>(c.get<BackendClient>(), *c.get<LocalStore>(),
                                                               c.get<Preferences>());
    });
    c.add<domain::SeccionesRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::SupabaseSeccionesRepository>(c.get<BackendClient>(), *c.get<LocalStore>(),
                                                                   c.get<Preferences>());
    });
    c.add<domain::ReservacionesRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::SupabaseReservacionesRepository>(c.get<BackendClient>());
    });
    c.add<MesasProvider>([](core::ServiceContainer& c) {
        return std::make_shared<MesasProvider>(c.get<domain::MesasRepository>(), c.get<domain::AreasRepository>(),
                                               c.get<domain::SeccionesRepository>(),
                                               MesasProvider::Timbres::desde(c.get<data::RtdbSignalsService>()));
    });
    c.add<ReservacionesProvider>([](core::ServiceContainer& c) {
        return std::make_shared<ReservacionesProvider>(
            c.get<domain::ReservacionesRepository>(), MesasProvider::Timbres::desde(c.get<data::RtdbSignalsService>()));
    });
}

void conectarMesasASesion(core::ServiceContainer& c, const std::shared_ptr<ProfileProvider>& perfil,
                          const std::shared_ptr<ActiveEmpleadoProvider>& operador) {
    auto mesas = c.get<MesasProvider>();
    // The connections below live as long as the holders; what they keep is weak, or the holders would keep
    // one another (and the program's store) alive after the program went.
    std::weak_ptr<MesasProvider> mesasDebil = mesas;
    std::weak_ptr<ReservacionesProvider> reservacionesDebil = c.get<ReservacionesProvider>();
    std::weak_ptr<ProfileProvider> perfilDebil = perfil;
    std::weak_ptr<ActiveEmpleadoProvider> operadorDebil = operador;
    // Remembers the operator seen in the last run. It sits behind a shared pointer because the
    // lambda is copied into the connections and timers, and those copies must compare against the
    // same value.
    struct Visto {
        std::optional<QString> operador;
    };
    auto visto = std::make_shared<Visto>();
    auto alimentar = [mesasDebil, reservacionesDebil, perfilDebil, operadorDebil, visto] {
        const auto mesas = mesasDebil.lock();
        const auto reservaciones = reservacionesDebil.lock();
        const auto perfil = perfilDebil.lock();
        // The operator is not required here: without one the tables still follow the business of
        // the profile.
        if (!mesas || !reservaciones || !perfil) {
            return;
        }
        const auto operador = operadorDebil.lock();
        const bool cargado = perfil->status() == ProfileProvider::Status::loaded && perfil->profile();
        const auto negocio = cargado ? perfil->idNegocioActivo() : std::nullopt;
        // Without a loaded profile both holders stop and the remembered operator is forgotten, so
        // the next session with an active operator counts as a change and refreshes, even if it is
        // the same person.
        if (!cargado) {
            mesas->stop();
            reservaciones->stop();
            visto->operador.reset();
            return;
        }
        // A loaded profile with no active business changes nothing: the holders are neither
        // stopped nor pointed elsewhere.
        if (!negocio) {
            return;
        }
        // Set on each run and before the refresh below, so that refresh already works for the
        // current business.
        mesas->setNegocioContext(*negocio);
        // Identifies the operator by id and role together. For example, id "a1" with role number 2
        // gives "a1|2"; acting under role 3 gives "a1|3" and refreshes the tables, while another
        // notification with "a1|2" does not. When the operator leaves, the value becomes empty,
        // which is a change as well.
        std::optional<QString> actual;
        if (operador && operador->empleadoActivo()) {
            const auto& e = *operador->empleadoActivo();
            actual = e.id + u'|' + QString::number(int(operador->actingRole().value_or(e.rol)));
        }
        if (actual != visto->operador) {
            visto->operador = actual;
            mesas->refresh();
        }
    };
    // Fills the reservation screens' services before the first deferred run below.
    conectarReservaciones(c);
    // After the notification that triggered it, never inside it.
    auto diferido = [receptor = mesas.get(), alimentar] { QTimer::singleShot(0, receptor, alimentar); };
    QObject::connect(perfil.get(), &ProfileProvider::changed, mesas.get(), diferido);
    if (operador) {
        QObject::connect(operador.get(), &ActiveEmpleadoProvider::changed, mesas.get(), diferido);
    }
    // Covers a profile that was loaded before the connections existed; it too waits for the event
    // loop.
    diferido();
}

namespace {

// The occupied table's actions over the application's holders.
MesaAccionesServicios accionesMesa(core::ServiceContainer& c, std::function<std::optional<QString>()> idNegocio) {
    MesaAccionesServicios a;
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    std::weak_ptr<ActiveEmpleadoProvider> operador = c.get<ActiveEmpleadoProvider>();
    std::weak_ptr<EmpleadosProvider> empleados = c.get<EmpleadosProvider>();
    std::weak_ptr<PedidosProvider> pedidos = c.get<PedidosProvider>();
    // The two repositories are held strongly, unlike the state holders around them, because the
    // worker-thread tasks below must keep them alive until they finish.
    std::shared_ptr<domain::VentasRepository> ventas = c.get<domain::VentasRepository>();
    std::shared_ptr<domain::CortesCajaRepository> cortesRepo = c.get<domain::CortesCajaRepository>();
    std::weak_ptr<CortesCajaProvider> cortes = c.get<CortesCajaProvider>();
    std::weak_ptr<RegistroActividadProvider> actividad = c.get<RegistroActividadProvider>();
    std::weak_ptr<PrintersProvider> impresoras = c.get<PrintersProvider>();
    a.idNegocio = idNegocio;
    // The active operator comes before the signed-in profile, and the role being acted under comes
    // before the operator's own. A profile with an empty name is shown as "Cajero"; with neither
    // operator nor profile, a default-constructed requester is returned.
    a.solicitante = [perfil, operador] {
        SolicitanteMesa s;
        if (const auto o = operador.lock(); o && o->empleadoActivo()) {
            s.id = o->empleadoActivo()->id;
            s.nombre = o->empleadoActivo()->nombre;
            s.rol = o->actingRole().value_or(o->empleadoActivo()->rol);
        } else if (const auto p = perfil.lock(); p && p->profile()) {
            s.id = p->profile()->id;
            s.nombre = p->profile()->nombre.isEmpty() ? QStringLiteral("Cajero") : p->profile()->nombre;
            s.rol = p->profile()->rol;
        }
        return s;
    };
    // Looks in the employee list, then at the active operator, then at the profile. An entry whose
    // name is blank is passed over, so an id listed with the name "  " can still be resolved by
    // the two later sources. An id found nowhere gives an empty string.
    a.nombreEmpleado = [empleados, operador, perfil](const QString& id) -> QString {
        if (const auto e = empleados.lock()) {
            for (const auto& empleado : e->empleados()) {
                if (empleado.id == id && !empleado.nombre.trimmed().isEmpty()) {
                    return empleado.nombre;
                }
            }
        }
        if (const auto o = operador.lock(); o && o->empleadoActivo() && o->empleadoActivo()->id == id) {
            return o->empleadoActivo()->nombre;
        }
        if (const auto p = perfil.lock(); p && p->profile() && p->profile()->id == id) {
            return p->profile()->nombre;
        }
        return {};
    };
    // The read runs on the application's thread pool. The id is copied into the task, because the
    // reference would not outlive this call.
    a.cargarVenta = [ventas](const QString& id) {
        return QtConcurrent::run(hilosDeLaAplicacion(), [ventas, id] { return ventas->getVentaParaEditar(id); });
    };
    a.refrescarPedidos = [pedidos] {
        const auto p = pedidos.lock();
        return p ? p->refresh() : QtFuture::makeReadyFuture();
    };
    a.marcarEntregado = [ventas](const QString& negocio, const QString& id) {
        return QtConcurrent::run(hilosDeLaAplicacion(),
                                 [ventas, negocio, id] { ventas->marcarEntregado(negocio, id, std::nullopt); });
    };
    // A missing destination is passed on as an empty string, whereas missing customer data stays
    // an empty optional.
    a.transferir = [pedidos](const QString& id, const std::optional<QString>& destino,
                             const std::optional<QString>& cliente, const std::optional<QString>& nombre,
                             const std::optional<QString>& telefono) {
        const auto p = pedidos.lock();
        return p ? p->transferirVentaMesa(id, destino.value_or(QString()), cliente, nombre, telefono)
                 : QtFuture::makeReadyFuture();
    };
    // When the holder is gone the future carries an empty optional, which stays distinct from a
    // list with no entries.
    a.cancelarVenta = [pedidos](const QString& id) {
        const auto p = pedidos.lock();
        return p ? p->cancelarVenta(id) : QtFuture::makeReadyFuture(std::optional<QStringList>());
    };
    a.registrarDevolucion = [cortes](QWidget* contexto, const domain::Venta& venta, double montoPagado) {
        const auto k = cortes.lock();
        if (!k) {
            return QtFuture::makeReadyFuture();
        }
        // A whole cancellation: the same sale cancelled twice refunds once.
        return registrarDevolucionEnCaja(*k, devolucionUiConAvisos(contexto), venta, QStringLiteral("cancelacion_mesa"),
                                         montoPagado, true);
    };
    a.registrarEvento = [actividad](const RegistroActividadProvider::Evento& e) {
        if (const auto r = actividad.lock()) {
            (void)r->registrarEvento(e);
        }
    };
    a.imprimirPrecuenta = [impresoras](QWidget* contexto, const domain::Venta& venta) {
        if (const auto p = impresoras.lock()) {
            CashierTicketOptions opciones;
            opciones.esPrecuenta = true;
            (void)p->printCashierTicket(contexto, venta, opciones);
        }
    };
    a.reimprimirComanda = [impresoras](QWidget* contexto, const domain::Venta& venta) {
        if (const auto p = impresoras.lock()) {
            KitchenPrintOptions opciones;
            opciones.esReimpresionManual = true;
            (void)p->printKitchenTickets(contexto, venta, false, opciones);
        }
    };
    a.imprimirCancelacionCocina = [impresoras, ventas](QWidget* contexto, const domain::Venta& venta,
                                                       const std::optional<QStringList>& terminadas) {
        if (const auto p = impresoras.lock()) {
            enviarAnulacionDePedido(p.get(), ventas, p, contexto, venta.idVenta, venta.estadoPedido, terminadas);
        }
    };
    // The answer goes to the callback in both outcomes: the identified customer, or an empty
    // optional when the dialog ends without a result, so the caller is not left waiting. The
    // table's name completes the title, so "5" gives "Identificar Pedido (5)".
    a.identificarCliente = [](QWidget* contexto, const QString& mesa,
                              std::function<void(std::optional<ClienteMesa>)> listo) {
        OpcionesIdentificarCliente o;
        o.actualizarCartProvider = false;
        o.titulo = QStringLiteral("Identificar Pedido (%1)").arg(mesa);
        o.subtitulo = QStringLiteral("Para desasignar la mesa y mantener el pedido activo en el Centro de Pedidos, "
                                     "identifica al cliente:");
        o.textoBotonConfirmar = QStringLiteral("Confirmar y Desasignar");
        ModalIdentificarCliente::mostrar(contexto, o, [listo](std::optional<ClienteIdentificadoResult> r) {
            if (!r) {
                listo(std::nullopt);
                return;
            }
            listo(ClienteMesa{r->nombre, r->telefono, r->idCliente});
        });
    };
    // The tip jars are read on the thread pool, and the business id is copied into the task.
    a.propina.cargarCajitas = [cortesRepo](const QString& negocio) {
        return QtConcurrent::run(hilosDeLaAplicacion(),
                                 [cortesRepo, negocio] { return cortesRepo->obtenerCajitasPropinas(negocio); });
    };
    a.propina.guardarPropina = [ventas, pedidos](const QString& id, double total, double propina) {
        auto futuro = QtConcurrent::run(hilosDeLaAplicacion(), [ventas, id, total, propina] {
            return ventas->actualizarPropinaVenta(id, total, propina);
        });
        // The board shows the new total once it is stored.
        if (const auto p = pedidos.lock()) {
            futuro.then(p.get(), [pedidos](const domain::Venta&) {
                if (const auto b = pedidos.lock()) {
                    (void)b->refresh();
                }
            });
        }
        return futuro;
    };
    // Through the cash state holder, so the jar balances shown elsewhere follow the new tip.
    a.propina.asignarCajita = [cortes](const QString& cajita, const QString& negocio, const QString& venta) {
        if (const auto p = cortes.lock()) {
            return p->asignarVentaACajita(cajita, negocio, venta);
        }
        return QtFuture::makeReadyFuture();
    };
    a.verDetalles = [](QWidget* contexto, const domain::Venta& venta) { abrirPedidoDetalle(contexto, venta.idVenta); };
    return a;
}

} // namespace

// Fills the one shared instance that the reservation screens read, so a repeated call overwrites
// the same fields. The cart, catalogue and business holders are handed over as plain pointers,
// which give no ownership: the container must keep them alive until quitarReservaciones runs.
void conectarReservaciones(core::ServiceContainer& c) {
    auto& s = ReservacionesServicios::predeterminado();
    s.mesas = c.get<MesasProvider>();
    s.reservaciones = c.get<ReservacionesProvider>();
    s.carrito = c.get<CartProvider>().get();
    s.catalogo = c.get<CatalogoProvider>().get();
    s.negocio = c.get<NegocioProvider>().get();
    s.identificarCliente = [](QWidget* contexto, const OpcionesIdentificarCliente& o,
                              ReservacionesServicios::AlIdentificar listo) {
        ModalIdentificarCliente::mostrar(contexto, o, std::move(listo));
    };
    s.configurarProducto = [](QWidget* contexto, const domain::Producto& p,
                              std::function<void(std::optional<ConfiguracionPedido>)> listo) {
        mostrarModificadoresBottomSheet(contexto, p, std::nullopt, {}, std::move(listo));
    };
    std::weak_ptr<PrintersProvider> impresoras = c.get<PrintersProvider>();
    // With the printers gone the future is already finished and holds false, the same answer as a
    // ticket that was not printed.
    s.imprimirTicket = [impresoras](QWidget* contexto, const std::optional<QString>& direccion, const QString& nombre,
                                    const std::optional<QString>& telefono, const QStringList& mesas,
                                    const domain::Reservacion& r) {
        const auto p = impresoras.lock();
        return p ? p->imprimirTicketReservacion(contexto, direccion, nombre, telefono, mesas, r)
                 : QtFuture::makeReadyFuture(false);
    };
    s.volverAlInicio = [](QWidget* contexto) {
        // A widget that is not inside a page stack gives null here, and the request is then
        // dropped.
        if (PageStack* pila = PageStack::of(contexto)) {
            pila->popToRoot();
        }
    };
}

// Replacing the whole instance drops the holders, pointers and callbacks in one step, so nothing
// from the container can be reached through it afterwards.
void quitarReservaciones() {
    ReservacionesServicios::predeterminado() = {};
}

MesaQrServicios serviciosQrMesas(core::ServiceContainer& c) {
    MesaQrServicios s;
    std::weak_ptr<platform::Preferences> preferencias = c.get<platform::Preferences>();
    // The temporary from lock() lives until the end of the full expression, so the raw pointer
    // stays valid during the call. It is null once the preferences are gone.
    s.urlBase = [preferencias] { return urlBasePedidosMesa(preferencias.lock().get()); };
    std::weak_ptr<NegocioProvider> negocio = c.get<NegocioProvider>();
    // Read at each call, so a business loaded or renamed after the bundle was built shows up. With
    // no business loaded, id and name keep their defaults.
    s.negocio = [negocio] {
        NegocioQr n;
        if (const auto np = negocio.lock(); np && np->negocio()) {
            n.id = np->negocio()->id;
            n.nombre = np->negocio()->nombre;
        }
        return n;
    };
    s.portapapeles = std::make_shared<platform::QtClipboard>();
    s.impresion = std::make_shared<platform::QtPrintService>();
    s.archivos = c.get<platform::FileDialogService>();
    return s;
}

// The agenda callback keeps a reference to the container, so the container has to outlive this
// bundle and its copies.
SelectorMesasServicios serviciosSelectorMesas(core::ServiceContainer& c) {
    SelectorMesasServicios s;
    // Reports true only if the widget sits in a page stack and the push returned a page; false
    // tells the caller that no agenda was opened.
    s.abrirAgenda = [&c](QWidget* desde) {
        PageStack* pila = PageStack::of(desde);
        return pila != nullptr && pila->push([&c] { return new AgendaScreen(serviciosAgenda(c)); }) != nullptr;
    };
    s.mesas = c.get<MesasProvider>();
    s.reservaciones = c.get<ReservacionesProvider>();
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    std::weak_ptr<ActiveEmpleadoProvider> operador = c.get<ActiveEmpleadoProvider>();
    std::weak_ptr<NegocioProvider> negocio = c.get<NegocioProvider>();
    std::weak_ptr<CartProvider> carrito = c.get<CartProvider>();
    // The active business comes first and the profile's own business second. It must be assigned
    // before accionesMesa is called below, which receives a copy of this function.
    s.idNegocio = [perfil]() -> std::optional<QString> {
        const auto p = perfil.lock();
        if (!p) {
            return std::nullopt;
        }
        if (auto id = p->idNegocioActivo()) {
            return id;
        }
        return p->profile() ? p->profile()->idNegocio : std::nullopt;
    };
    // The active operator decides even when the profile has more rights: with an admin signed in
    // and an operator acting under a lesser role, the result is false. If nobody is known the role
    // stays empty, equals neither value, and the result is false too.
    s.esAdmin = [perfil, operador] {
        std::optional<domain::UserRole> rol;
        if (const auto o = operador.lock(); o && o->empleadoActivo()) {
            rol = o->actingRole().value_or(o->empleadoActivo()->rol);
        } else if (const auto p = perfil.lock(); p && p->profile()) {
            rol = p->profile()->rol;
        }
        return rol == domain::UserRole::admin || rol == domain::UserRole::superAdmin;
    };
    // 30 minutes apply while no business is loaded.
    s.minutosAviso = [negocio] {
        const auto n = negocio.lock();
        return n && n->negocio() ? n->negocio()->minutosAvisoReservaMesa : 30;
    };
    std::weak_ptr<PedidosProvider> pedidos = c.get<PedidosProvider>();
    // A gone holder looks the same to the selector as a board without sales.
    s.ventas = [pedidos] {
        const auto p = pedidos.lock();
        return p ? p->ventas() : std::vector<domain::Venta>{};
    };
    // The callback runs when the refresh succeeds, when it fails and at once when the holder is
    // gone, so the selector can go on with what it has. The holder as context puts the
    // continuation on its thread.
    s.refrescarPedidos = [pedidos](std::function<void()> listo) {
        const auto p = pedidos.lock();
        if (!p) {
            listo();
            return;
        }
        p->refresh().then(p.get(), [listo] { listo(); }).onFailed(p.get(), [listo] { listo(); });
    };
    // Passing s.idNegocio on makes the actions use the same choice of business as the selector.
    s.acciones = accionesMesa(c, s.idNegocio);
    s.qr = serviciosQrMesas(c);
    // Gives the running total and item count when the cart belongs to the table asked for, and
    // nothing for another table. Items are counted by quantity, not by line: lines of 2 and 3 give
    // 5.
    s.cuentaCarrito = [carrito](const QString& idMesa) -> std::optional<std::pair<double, int>> {
        const auto cart = carrito.lock();
        if (!cart || cart->state().mesaId() != idMesa) {
            return std::nullopt;
        }
        int articulos = 0;
        for (const auto& linea : cart->state().items()) {
            articulos += linea.qty;
        }
        return std::pair(cart->state().total(), articulos);
    };
    return s;
}

// The bundle is built once, when this function is called, and the returned function carries a copy
// for each opening. Its callbacks still read current state, since they look up their holders when
// invoked. An empty responder is allowed; the result is then discarded.
std::function<void(QWidget*, PosOrderActions::Respuesta<ResultadoSelectorMesas>)>
selectorMesasParaPedidos(core::ServiceContainer& c) {
    const SelectorMesasServicios servicios = serviciosSelectorMesas(c);
    return [servicios](QWidget* anchor, PosOrderActions::Respuesta<ResultadoSelectorMesas> responder) {
        abrirSelectorMesas(anchor, servicios, [responder](const ResultadoMesa& r) {
            if (responder) {
                responder(aResultadoSelector(r));
            }
        });
    };
}

} // namespace korvel::ui
