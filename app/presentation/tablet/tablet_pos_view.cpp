/*
 * Wires the shell's shared services into the selling view: it fills dependency structs with
 * callbacks and builds the product column, the cart panel and the missing-kitchen banner from
 * them. Both widget builders fall back to a placeholder screen when a service they cannot work
 * without is absent. Roles and the business id are mostly fixed when a piece is built, while
 * prices, products, fares and cart state are read when a callback runs. Order actions and the
 * shell layout are held through QPointer, so a callback that fires after their destruction finds
 * null and does not act on them.
 */
#include "app/presentation/tablet/tablet_pos_view.h"

#include "app/presentation/navigation/pos_nav_items.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/mostrar_modificadores.h"
#include "app/presentation/screens/settings/impresoras_screen.h"
#include "app/presentation/tablet/impresoras_shell.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/tablet/widgets/tablet_pos_column.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/centered_message_screen.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/notification_badge.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/cart/modalidad_grid.h"
#include "app/presentation/widgets/pos/cart/vehiculo_cart_badge.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"
#include "app/presentation/widgets/pos/notifications/notificaciones_vista.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "app/presentation/widgets/pos/productos_sin_cocina_banner.h"
#include "app/presentation/widgets/pos/selector_cliente_sheet.h"
#include "app/presentation/widgets/pos/selector_vehiculo/selector_vehiculo_modal.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QToolButton>

namespace korvel::ui {

namespace {

// Gives no operator both when the provider is absent and when nobody is active, so callers handle
// the two cases alike.
std::optional<domain::Empleado> operadorDe(const ShellServicios& s) {
    return s.operador ? s.operador->empleadoActivo() : std::nullopt;
}

} // namespace

ProductosSinCocinaBanner* makeProductosSinCocinaBanner(const std::shared_ptr<const ShellServicios>& servicios,
                                                       const DrawerState& drawer) {
    if (!servicios || !servicios->catalogo) {
        return nullptr;
    }
    FuentesSinCocina f;
    // The callbacks below hold the services weakly, so the banner does not keep the shell's
    // services alive. Each one locks the pointer when it runs and falls back to an empty or
    // default answer if they are gone.
    std::weak_ptr<const ShellServicios> debil = servicios;
    // The live holders first; the shell's session state where a holder is missing.
    f.rol = [debil, alAbrir = actingRole(drawer.rolOperador, drawer.rolPerfil)]() -> std::optional<domain::UserRole> {
        const auto s = debil.lock();
        if (!s) {
            return std::nullopt;
        }
        // The role is resolved again on each call: the active operator first, then the loaded
        // profile, then the role captured when the banner was built. An operator change therefore
        // takes effect without rebuilding the banner.
        if (const auto o = operadorDe(*s)) {
            return o->rol;
        }
        if (s->profile && s->profile->profile()) {
            return s->profile->profile()->rol;
        }
        return alAbrir;
    };
    // This captures the bare catalogue pointer and returns a reference to its list, which spares a
    // copy but requires the catalogue to outlive the calls.
    f.productos = [catalogo = servicios->catalogo.get()]() -> const std::vector<domain::Producto>& {
        return catalogo->productos();
    };
    // Without a printers service the kitchens callback stays unset, which is different from one
    // that returns an empty list. The employees callback below follows the same pattern.
    if (auto printers = servicios->printers) {
        f.cocinas = [p = printers.get()] { return p->cocinas(); };
    }
    if (auto empleados = servicios->empleados) {
        f.empleados = [e = empleados.get()] { return e->empleados(); };
    }
    // Coverage rules start from their defaults, and each service that is present overwrites only
    // its own fields. With printers but no modules, the two permission fields keep their default
    // values.
    f.reglas = [debil] {
        domain::ReglasCobertura r;
        const auto s = debil.lock();
        if (!s) {
            return r;
        }
        if (s->printers) {
            r.modoCocinaGeneral = s->printers->modoCocinaGeneral();
            r.hayImpresorasGeneralesActivas = !s->printers->impresorasActivasCocinaGeneralSucursal().empty();
        }
        if (s->modulos) {
            r.permiteImprimirComandas = s->modulos->configuracion().permiteImprimirComandas();
            r.permiteKdsDigital = s->modulos->configuracion().permiteKdsDigital();
        }
        return r;
    };
    // The printers and stations screen, on its kitchen stations tab.
    f.activar = [debil](QWidget* contexto) {
        const auto s = debil.lock();
        auto* pila = PageStack::of(contexto);
        if (s && pila != nullptr) {
            // The page factory captures the locked strong pointer, so the services stay alive for
            // as long as the page stack keeps the factory.
            pila->push([s] { return new ImpresorasScreen(serviciosImpresoras(*s), ImpresorasScreen::kTabCocinas); });
        }
    };
    auto* banner = new ProductosSinCocinaBanner(std::move(f));
    // Each source read by the callbacks above is also observed here. A new source added to a
    // callback needs its own line, or the banner would not hear of its changes. An absent service
    // is passed as a null pointer.
    banner->observar(servicios->catalogo.get(), &CatalogoProvider::changed);
    banner->observar(servicios->printers.get(), &PrintersProvider::changed);
    banner->observar(servicios->modulos.get(), &ModulosProvider::changed);
    banner->observar(servicios->empleados.get(), &EmpleadosProvider::changed);
    banner->observar(servicios->operador.get(), &ActiveEmpleadoProvider::changed);
    banner->observar(servicios->profile.get(), &ProfileProvider::changed);
    return banner;
}

ProductGrid::Dependencias dependenciasProductGrid(const ShellServicios& servicios, const QString& idNegocio) {
    ProductGrid::Dependencias gridDeps;
    // The grid and its add action get the same cart as bare pointers, so the cart and the
    // catalogue must live longer than the grid.
    gridDeps.catalogo = servicios.catalogo.get();
    gridDeps.carrito = servicios.cart.get();
    gridDeps.agregar.carrito = servicios.cart.get();
    gridDeps.agregar.abrirModificadores = [](QWidget* contexto, const domain::Producto& producto,
                                             const std::vector<domain::OpcionPersonalizacion>& preseleccionadas,
                                             std::function<void(std::optional<ConfiguracionPedido>)> alTerminar) {
        mostrarModificadoresBottomSheet(contexto, producto, std::nullopt, preseleccionadas, std::move(alTerminar));
    };
    // The id is copied into the callback, so the grid keeps reporting the business it was built
    // for; another business needs new dependencies.
    gridDeps.idNegocio = [idNegocio] { return idNegocio; };
    gridDeps.vacio = servicios.catalogoVacio;
    gridDeps.agregar.identificarCliente = [](QWidget* contexto, std::function<void()> listo) {
        OpcionesIdentificarCliente opciones;
        opciones.forzarAutolavado = true;
        // The identification result is dropped, because the add action only needs to know when it
        // may go on.
        ModalIdentificarCliente::mostrar(contexto, opciones, [listo](auto) { listo(); });
    };
    // Without a default price source the callback stays unset. When there is one, the capture
    // shares ownership, so the source lasts as long as the callback.
    if (auto precios = ContextoModificadores::predeterminado().precios) {
        gridDeps.agregar.precioFinal = [precios](const domain::Producto& p,
                                                 const std::optional<domain::ProductoVariante>& v) {
            return precios->precioFinal(p, v);
        };
    }
    return gridDeps;
}

std::function<void()> elegirMesaCarrito(QPointer<PosOrderActions> acciones, std::shared_ptr<CartProvider> cart) {
    // Whether tables can be picked is settled once, at build time. The empty function returned
    // here tests false, which lets callers leave out the table control instead of showing one that
    // does nothing.
    if (acciones == nullptr || !acciones->puedeElegirMesa()) {
        return {};
    }
    return [acciones, cart] {
        // Editing can begin or the actions can be destroyed after the callback was handed out, so
        // both are tested again at each tap.
        if (acciones != nullptr && !cart->state().editingVentaId()) {
            (void)acciones->tocarMesa();
        }
    };
}

// Fills everything a cart view needs except the charge, send, save and table callbacks, which
// makeTabletCartPanel adds because they depend on the host's order actions.
DependenciasVistaCarrito dependenciasVistaCarrito(const ShellServicios& servicios, const DrawerState& drawer) {
    DependenciasVistaCarrito deps;
    deps.cart = servicios.cart;
    deps.preferences = servicios.preferences;
    deps.rol = actingRole(drawer.rolOperador, drawer.rolPerfil);
    // With no active operator the home-delivery permission keeps the default the struct gives it.
    if (const auto operador = operadorDe(servicios)) {
        deps.puedeCrearPedidosDomicilio = operador->puedeCrearPedidosDomicilio;
    }
    deps.horarios = servicios.horarios;
    deps.idNegocio = drawer.idNegocio;
    deps.cortes = servicios.cortes;
    deps.empleados = servicios.empleados;
    if (auto modulos = servicios.modulos) {
        // The interval is read from the configuration on each call, so a changed setting counts
        // without rebuilding the cart view.
        deps.intervaloReserva = [modulos] { return modulos->configuracion().intervaloReservaMinutos; };
    }
    deps.identificarCliente = [](QWidget* contexto, const OpcionesIdentificarCliente& opciones) {
        ModalIdentificarCliente::mostrar(contexto, opciones, {});
    };
    deps.selectorCliente = [](QWidget* contexto, std::function<void()> alCerrar) {
        SelectorClienteSheet::mostrar(contexto, std::move(alCerrar));
    };
    deps.retiro = [](QWidget* contexto) { (void)mostrarDialogoRetiro(contexto); };
    deps.selectorVehiculo = [cart = servicios.cart](QWidget* contexto) {
        // Customer id and phone are read at the moment of the tap, so the vehicle picker gets the
        // customer the cart has then, not the one it had when the view was built.
        SelectorVehiculoModal::mostrar(contexto, cart->state().clienteId(), cart->state().clienteTelefono());
    };
    if (auto catalogo = servicios.catalogo) {
        deps.productosCatalogo = [catalogo] { return catalogo->productos(); };
    }
    deps.guardarVehiculo = [](const domain::ClienteVehiculo& vehiculo) {
        (void)guardarClaseVehiculo(ContextoIdentificacion::predeterminado().vehiculos, vehiculo);
    };
    if (auto negocio = servicios.negocio) {
        // Without a loaded business the cart keeps the device's fare the container fed it.
        deps.tarifaLlevar = [negocio, cart = servicios.cart] {
            // A loaded business decides the takeaway fare, even if that fare is zero; the cart's
            // own fare is used only while no business is loaded.
            return negocio->negocio() ? negocio->negocio()->tarifaEnvioLlevar : cart->state().deliveryTakeawayFee();
        };
    }
    deps.ajustes = servicios.ajustesTicket;
    return deps;
}

// Turns a PosOrderActions member function into a button callback, so charge, send and save share
// one null check and one follow-up. The follow-up receives the future of that very run and can
// wait for its outcome.
std::function<void(QWidget*)> botonAccionPedido(QPointer<PosOrderActions> acciones, AccionPedido metodo,
                                                std::function<void(PosOrderActions&, QFuture<void>)> despues) {
    return [acciones, metodo, despues](QWidget* vista) {
        // The pointer is tested at each press, so a button outlives its actions and answers with a
        // message instead.
        if (acciones == nullptr) {
            SnackBar::show(vista, QStringLiteral("Esta acción todavía no está disponible en este equipo."),
                           SnackBar::Kind::warning);
            return;
        }
        QFuture<void> corrida = (acciones->*metodo)(vista);
        if (despues) {
            despues(*acciones, corrida);
        }
    };
}

QWidget* makeTabletPosColumn(const std::shared_ptr<const ShellServicios>& servicios, const DrawerState& drawer,
                             QWidget* shell) {
    if (!servicios || !servicios->catalogo || !servicios->cart) {
        return makePlaceholderScreen(QStringLiteral("TabletPosColumn"), QStringLiteral("Punto de venta"));
    }
    TabletPosColumn::Dependencias deps;
    deps.catalogo = servicios->catalogo;
    deps.cart = servicios->cart;
    deps.rol = actingRole(drawer.rolOperador, drawer.rolPerfil);
    deps.operador = operadorDe(*servicios);
    deps.idNegocio = [id = drawer.idNegocio] { return id; };
    // The cast gives null for a shell of another type. The column is still built then, but without
    // a table picker, and its scan and notification callbacks do nothing.
    auto* layout = qobject_cast<TabletLayout*>(shell);
    QPointer<TabletLayout> guard(layout);
    deps.onTableTap = elegirMesaCarrito(layout != nullptr ? layout->accionesPedido() : nullptr, servicios->cart);
    // "Escanear": a desktop has no camera of its own; a paired phone reads the barcodes into the shared cart.
    deps.onScan = [guard, vincular = servicios->vincularCarrito] {
        if (guard != nullptr && vincular) {
            vincular(guard, true);
        }
    };
    deps.onToggleNotifs = [guard] {
        if (guard != nullptr) {
            guard->toggleNotifs();
        }
    };
    ProductGrid::Dependencias gridDeps = dependenciasProductGrid(*servicios, drawer.idNegocio);
    // The catalogue was checked on entry, so a real banner comes back here and not null.
    deps.avisoProductos = makeProductosSinCocinaBanner(servicios, drawer);
    auto* productos = new ProductGrid(std::move(gridDeps), {});
    TabletPosColumn::Grid grid;
    grid.widget = productos;
    // The column passes its filtered products on through this callback together with a generation
    // number, so it needs to know nothing of the grid's class beyond a widget.
    grid.mostrar = [productos](const std::vector<const domain::Producto*>& lista, quint64 generacion) {
        productos->setProductos(lista, generacion);
    };
    auto* columna = new TabletPosColumn(std::move(deps), grid);
    // The badge is looked up by object name inside the bell, so renaming it there would cut this
    // link. The tray count is followed only when there is both a bell and a notifications service.
    if (columna->campana() != nullptr && servicios->notificaciones) {
        seguirCuentaBandeja(columna->campana()->findChild<NotificationBadge*>(QStringLiteral("insigniaNotificaciones")),
                            servicios->notificaciones.get(), servicios->veAutorizaciones);
    }
    return columna;
}

QWidget* makeTabletCartPanel(const std::shared_ptr<const ShellServicios>& servicios, const DrawerState& drawer,
                             int width, bool enDrawer, QWidget* shell) {
    if (!servicios || !servicios->cart) {
        auto* panel = makePlaceholderScreen(QStringLiteral("TabletCartPanel"), QStringLiteral("Ticket en curso"));
        // The placeholder takes the same fixed width as the real panel, so the room reserved for
        // the cart does not change.
        panel->setFixedWidth(width);
        return panel;
    }
    TabletCartPanel::Dependencias deps = dependenciasVistaCarrito(*servicios, drawer);
    // The shell's order actions; the end drawer's variants close the drawer once the cart is empty.
    auto* layout = qobject_cast<TabletLayout*>(shell);
    QPointer<PosOrderActions> acciones(layout != nullptr ? layout->accionesPedido() : nullptr);
    QPointer<TabletLayout> guard(layout);
    std::function<void(PosOrderActions&, QFuture<void>)> despues;
    // Only the drawer variant gets a follow-up. A docked panel has nothing to close, so its
    // buttons just start the action.
    if (enDrawer && guard != nullptr) {
        despues = [guard](PosOrderActions& a, QFuture<void> corrida) {
            // The order actions receive the run, a test for the drawer still being open, and a way
            // to close it. Both callbacks check the guard again, because the run may finish after
            // the shell is gone.
            a.desdeCajon(
                corrida, [guard] { return guard != nullptr && guard->isEndDrawerOpen(); },
                [guard] {
                    if (guard != nullptr) {
                        guard->cerrarEndDrawer();
                    }
                });
        };
    }
    deps.cobrar = botonAccionPedido(acciones, &PosOrderActions::cobrar, despues);
    deps.enviar = botonAccionPedido(acciones, &PosOrderActions::enviarPedido, despues);
    deps.guardar = botonAccionPedido(acciones, &PosOrderActions::guardarEdicion, despues);
    // The table callback is set only when a picker exists, and the wrapper drops the widget
    // argument the picker has no use for.
    if (auto elegir = elegirMesaCarrito(acciones, servicios->cart)) {
        deps.elegirMesa = [elegir](QWidget*) { elegir(); };
    }
    return new TabletCartPanel(std::move(deps), width);
}

} // namespace korvel::ui
