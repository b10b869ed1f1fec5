#include "app/presentation/tablet/tablet_pos_view.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/navigation/pos_nav_items.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/mostrar_modificadores.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/tablet/widgets/tablet_pos_column.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/centered_message_screen.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/cart/modalidad_grid.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "app/presentation/widgets/pos/productos_sin_cocina_banner.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QPushButton>

namespace korvel::ui {

namespace {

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
    std::weak_ptr<const ShellServicios> debil = servicios;
    // The live holders first; the shell's session state where a holder is missing.
    f.rol = [debil, alAbrir = actingRole(drawer.rolOperador, drawer.rolPerfil)]() -> std::optional<domain::UserRole> {
        const auto s = debil.lock();
        if (!s) {
            return std::nullopt;
        }
        if (const auto o = operadorDe(*s)) {
            return o->rol;
        }
        if (s->profile && s->profile->profile()) {
            return s->profile->profile()->rol;
        }
        return alAbrir;
    };
    f.productos = [catalogo = servicios->catalogo.get()]() -> const std::vector<domain::Producto>& {
        return catalogo->productos();
    };
    if (auto printers = servicios->printers) {
        f.cocinas = [p = printers.get()] { return p->cocinas(); };
    }
    if (auto empleados = servicios->empleados) {
        f.empleados = [e = empleados.get()] { return e->empleados(); };
    }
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
    // The printer and station settings come with their own screen; until then its labelled placeholder.
    f.activar = [](QWidget* contexto) {
        if (auto* pila = PageStack::of(contexto)) {
            pila->push([] {
                return makePage(QStringLiteral("ImpresorasScreen"), QStringLiteral("Impresoras"),
                                makePlaceholderScreen(QStringLiteral("ImpresorasCocinasPlaceholder"),
                                                      QStringLiteral("Impresoras · Cocinas")));
            });
        }
    };
    auto* banner = new ProductosSinCocinaBanner(std::move(f));
    banner->observar(servicios->catalogo.get(), &CatalogoProvider::changed);
    banner->observar(servicios->printers.get(), &PrintersProvider::changed);
    banner->observar(servicios->modulos.get(), &ModulosProvider::changed);
    banner->observar(servicios->empleados.get(), &EmpleadosProvider::changed);
    banner->observar(servicios->operador.get(), &ActiveEmpleadoProvider::changed);
    banner->observar(servicios->profile.get(), &ProfileProvider::changed);
    return banner;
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
    auto* layout = qobject_cast<TabletLayout*>(shell);
    QPointer<TabletLayout> guard(layout);
    if (layout != nullptr && layout->accionesPedido() != nullptr && layout->accionesPedido()->puedeElegirMesa()) {
        // The table chip is not offered while an order is being edited.
        QPointer<PosOrderActions> acciones(layout->accionesPedido());
        deps.onTableTap = [acciones, cart = servicios->cart] {
            if (acciones != nullptr && !cart->state().editingVentaId()) {
                acciones->tocarMesa();
            }
        };
    }
    // The cart-pairing sheet comes with the device-linking screens; until then its labelled placeholder.
    deps.onScan = [guard] {
        if (guard == nullptr) {
            return;
        }
        QWidget* cuerpo =
            makePlaceholderScreen(QStringLiteral("VincularDispositivoSheet"), QStringLiteral("Vincular dispositivo"));
        cuerpo->setAutoFillBackground(false);
        cuerpo->setMinimumHeight(220);
        BottomSheet::show(guard, cuerpo);
    };
    deps.onToggleNotifs = [guard] {
        if (guard != nullptr) {
            guard->toggleNotifs();
        }
    };
    ProductGrid::Dependencias gridDeps;
    gridDeps.catalogo = servicios->catalogo.get();
    gridDeps.carrito = servicios->cart.get();
    gridDeps.agregar.carrito = servicios->cart.get();
    gridDeps.agregar.abrirModificadores = [](QWidget* contexto, const domain::Producto& producto,
                                             const std::vector<domain::OpcionPersonalizacion>& preseleccionadas,
                                             std::function<void(std::optional<ConfiguracionPedido>)> alTerminar) {
        mostrarModificadoresBottomSheet(contexto, producto, std::nullopt, preseleccionadas, std::move(alTerminar));
    };
    gridDeps.idNegocio = deps.idNegocio;
    gridDeps.agregar.identificarCliente = [](QWidget* contexto, std::function<void()> listo) {
        OpcionesIdentificarCliente opciones;
        opciones.forzarAutolavado = true;
        ModalIdentificarCliente::mostrar(contexto, opciones, [listo](auto) { listo(); });
    };
    if (auto precios = ContextoModificadores::predeterminado().precios) {
        gridDeps.agregar.precioFinal = [precios](const domain::Producto& p,
                                                 const std::optional<domain::ProductoVariante>& v) {
            return precios->precioFinal(p, v);
        };
    }
    deps.avisoProductos = makeProductosSinCocinaBanner(servicios, drawer);
    auto* productos = new ProductGrid(std::move(gridDeps), {});
    TabletPosColumn::Grid grid;
    grid.widget = productos;
    grid.mostrar = [productos](const std::vector<const domain::Producto*>& lista, quint64 generacion) {
        productos->setProductos(lista, generacion);
    };
    return new TabletPosColumn(std::move(deps), grid);
}

QWidget* makeTabletCartPanel(const std::shared_ptr<const ShellServicios>& servicios, const DrawerState& drawer,
                             int width, bool enDrawer, QWidget* shell) {
    if (!servicios || !servicios->cart) {
        auto* panel = makePlaceholderScreen(QStringLiteral("TabletCartPanel"), QStringLiteral("Ticket en curso"));
        panel->setFixedWidth(width);
        return panel;
    }
    TabletCartPanel::Dependencias deps;
    deps.cart = servicios->cart;
    deps.preferences = servicios->preferences;
    deps.rol = actingRole(drawer.rolOperador, drawer.rolPerfil);
    if (const auto operador = operadorDe(*servicios)) {
        deps.puedeCrearPedidosDomicilio = operador->puedeCrearPedidosDomicilio;
    }
    deps.horarios = servicios->horarios;
    deps.idNegocio = drawer.idNegocio;
    if (auto modulos = servicios->modulos) {
        deps.intervaloReserva = [modulos] { return modulos->configuracion().intervaloReservaMinutos; };
    }
    // The shell's order actions; the end drawer's variants close the drawer once the cart is empty.
    auto* layout = qobject_cast<TabletLayout*>(shell);
    QPointer<PosOrderActions> acciones(layout != nullptr ? layout->accionesPedido() : nullptr);
    QPointer<TabletLayout> guard(layout);
    using Accion = QFuture<void> (PosOrderActions::*)(QWidget*);
    const auto accion = [acciones, guard, enDrawer](Accion metodo) {
        return [acciones, guard, enDrawer, metodo](QWidget* panel) {
            if (acciones == nullptr) {
                SnackBar::show(panel, QStringLiteral("Esta acción todavía no está disponible en este equipo."),
                               SnackBar::Kind::warning);
                return;
            }
            QFuture<void> corrida = (acciones->*metodo)(panel);
            if (enDrawer && guard != nullptr) {
                acciones->desdeCajon(
                    corrida, [guard] { return guard != nullptr && guard->isEndDrawerOpen(); },
                    [guard] {
                        if (guard != nullptr) {
                            guard->cerrarEndDrawer();
                        }
                    });
            }
        };
    };
    deps.cobrar = accion(&PosOrderActions::cobrar);
    deps.enviar = accion(&PosOrderActions::enviarPedido);
    deps.guardar = accion(&PosOrderActions::guardarEdicion);
    deps.identificarCliente = [cart = servicios->cart](QWidget* panel) {
        if (cart->state().modality() == domain::OrderModality::llevar) {
            (void)mostrarDialogoRetiro(panel);
            return;
        }
        ModalIdentificarCliente::mostrar(panel, {}, {});
    };
    deps.ajustes = servicios->ajustesTicket;
    return new TabletCartPanel(std::move(deps), width);
}

QWidget* makeCartBar(const std::shared_ptr<const ShellServicios>& servicios, QWidget* parent,
                     std::function<void()> onTap) {
    auto* bar = new QPushButton(parent);
    bar->setObjectName(QStringLiteral("CartBar"));
    bar->setCursor(Qt::PointingHandCursor);
    bar->setIcon(core::MaterialIcon("shopping_cart").icon(22, Qt::white));
    bar->setIconSize(QSize(22, 22));
    bar->setFont(core::AppFonts::font(15, core::FontWeight::bold));
    bar->setStyleSheet(QStringLiteral("QPushButton#CartBar { background: %1; color: white; border: none; "
                                      "border-radius: 28px; padding: 0 20px; }"
                                      "QPushButton#CartBar:hover { background: %2; }")
                           .arg(core::brand::primary.name(), core::brand::primaryLight.name()));
    const auto refrescar = [bar, cart = servicios ? servicios->cart : nullptr] {
        if (!cart) {
            bar->setText(QStringLiteral("Ver ticket"));
            return;
        }
        const int piezas = cart->state().count();
        bar->setText(QStringLiteral("Ver ticket · %1 %2 · %3")
                         .arg(piezas)
                         .arg(piezas == 1 ? QStringLiteral("producto") : QStringLiteral("productos"))
                         .arg(core::formatMoney(cart->state().total())));
    };
    refrescar();
    if (servicios && servicios->cart) {
        QObject::connect(servicios->cart.get(), &CartProvider::changed, bar, refrescar);
    }
    QObject::connect(bar, &QPushButton::clicked, bar, [onTap] {
        if (onTap) {
            onTap();
        }
    });
    bar->show();
    return bar;
}

} // namespace korvel::ui
