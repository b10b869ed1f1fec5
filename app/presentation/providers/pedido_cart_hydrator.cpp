/*
 * Rebuilds a stored order as cart lines and loads it into the cart for editing. The order's lines,
 * or drafts given in the options, become keyed drafts, are matched against the catalogue and get
 * back the price they were charged, then travel with the order's other data in a single load. The
 * static steps work only on their arguments. The asynchronous entry point reads the coupon on a
 * worker first and does the rest in the cart's context. The points balance is asked for last,
 * because it is applied only to a cart that already edits this order.
 */
#include "app/presentation/providers/pedido_cart_hydrator.h"

#include "app/core/utils/montos.h"
#include "app/domain/entities/clientes/cliente_vehiculo.h"
#include "app/domain/entities/ventas/opcion_guardada.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QHash>
#include <QPointer>
#include <QPromise>

#include <algorithm>

namespace korvel::ui {

using domain::CartItem;
using domain::DetalleVentaDraft;
using domain::Producto;
using domain::Venta;

namespace {

// Marks a stored option id as a package: "paquete_7" refers to the product's package whose id is
// "7".
const QString kPaquete = QStringLiteral("paquete_");

// Key for a line without a stored id, made from its position so that it is unique within one list:
// position 2 gives "item_viejo_2".
QString claveVieja(size_t posicion) {
    return QStringLiteral("item_viejo_%1").arg(posicion);
}

std::optional<domain::OrderModality> modalidad(domain::TipoEntrega tipo) {
    switch (tipo) {
    case domain::TipoEntrega::local:
        return domain::OrderModality::local;
    case domain::TipoEntrega::llevar:
        return domain::OrderModality::llevar;
    case domain::TipoEntrega::domicilio:
        return domain::OrderModality::domicilio;
    case domain::TipoEntrega::agendar:
        return domain::OrderModality::agendar;
    }
    // Reached only by a value outside the four cases above; the load then carries no modality.
    return std::nullopt;
}

// The base price a stored line was charged at, when the catalogue's would not give what it was charged. A line
// priced per unit stores its unit price with the options. A package taken or a quantity-linked group prices the
// whole line (its stored unit price is an average): the catalogue's price is kept when it gives the stored
// amount, else the base that gives it is found from the line's own rule, which is affine in the base.
std::optional<double> precioCobrado(const CartItem& item, const DetalleVentaDraft& draft, double sumaOpciones) {
    // A variant's price replaces the product's base price, it is not added to it.
    const double catalogo = item.variante ? item.variante->precio : item.producto.precioBase;
    // A package counts only once the quantity reaches it: with a package of 3 and a quantity of 2
    // the line is priced per unit. A weighed line goes per unit whatever else it has.
    const bool porImporte =
        !item.pesoGramos && (item.tieneGrupoVinculado() || (item.paquete && item.qty >= item.paquete->cantidad));
    if (!porImporte) {
        // A stored unit price of 50 with options of 8 gives a base of 42: no adjustment if the
        // catalogue also says 42, an adjusted base of 42 if it now says 45. Options above the
        // stored price give 0, not a negative base.
        const double ajustado = std::max(0.0, draft.precioUnitario - sumaOpciones);
        return core::compararMontos(ajustado, catalogo) != 0 ? std::optional(ajustado) : std::nullopt;
    }
    // A stored subtotal of zero falls back to unit price times quantity.
    const double cobrado =
        core::compararMontos(draft.subtotal, 0.0) != 0 ? draft.subtotal : draft.precioUnitario * item.qty;
    if (core::compararMontos(item.subtotal(), cobrado) == 0) {
        return std::nullopt;
    }
    // Two trial bases on a copy expose the line's rule: base 0 gives the fixed part, base 1 adds
    // the slope. If they give 30 and 33, the slope is 3, and a charged 150 means a base of (150 -
    // 30) / 3 = 40.
    CartItem prueba = item;
    prueba.precioUnitarioAjustado = 0.0;
    const double fijo = prueba.subtotal();
    prueba.precioUnitarioAjustado = 1.0;
    const double pendiente = prueba.subtotal() - fijo;
    if (pendiente <= 0.0) {
        return std::nullopt; // the base does not move this line's amount
    }
    const double base = (cobrado - fijo) / pendiente;
    prueba.precioUnitarioAjustado = base;
    // The base found is tried on the line before it is accepted. If it is negative or does not
    // give the charged amount back, the catalogue price stays.
    if (base < 0.0 || core::compararMontos(prueba.subtotal(), cobrado) != 0) {
        return std::nullopt;
    }
    return base;
}

// Missing, empty and whitespace-only texts all count as blank.
bool enBlanco(const std::optional<QString>& texto) {
    return !texto || texto->trimmed().isEmpty();
}

} // namespace

DraftsPedido PedidoCartHydrator::draftsFromVenta(const Venta& venta) {
    DraftsPedido drafts;
    for (size_t i = 0; i < venta.detalles.size(); ++i) {
        const auto& d = venta.detalles[i];
        if (!d.idProducto || d.idProducto->isEmpty()) {
            continue;
        }
        DetalleVentaDraft draft;
        draft.idProducto = *d.idProducto;
        draft.idVariante = d.idVariante;
        draft.opciones = d.opciones;
        draft.cantidad = d.cantidad;
        draft.precioUnitario = d.precioUnitario;
        draft.subtotal = d.subtotal;
        draft.notas = d.notasCocina;
        draft.pesoGramos = d.pesoGramos;
        draft.unidadMedida = d.unidadMedida;
        drafts.emplace_back(d.idDetalle.isEmpty() ? claveVieja(i) : d.idDetalle, std::move(draft));
    }
    return drafts;
}

// Keeps every draft, keyed by position, since no stored line id comes with them.
DraftsPedido PedidoCartHydrator::draftsFromList(const std::vector<DetalleVentaDraft>& lista) {
    DraftsPedido drafts;
    for (size_t i = 0; i < lista.size(); ++i) {
        drafts.emplace_back(claveVieja(i), lista[i]);
    }
    return drafts;
}

// Lines come out in draft order. A missing product drops its line, while a missing variant,
// package or option drops only that part and the line stays.
LineasHidratadas PedidoCartHydrator::construirLineas(const DraftsPedido& drafts,
                                                     const std::vector<Producto>& catalogo) {
    // First match wins, as a scan of the list would find it.
    QHash<QString, const Producto*> porId;
    porId.reserve(static_cast<qsizetype>(catalogo.size()));
    for (const auto& p : catalogo) {
        if (!porId.contains(p.id)) {
            // The pointers lead into `catalogo` and serve only during this call; each line takes
            // its own copy of the product.
            porId.insert(p.id, &p);
        }
    }
    LineasHidratadas salida;
    for (const auto& [clave, draft] : drafts) {
        const Producto* producto = porId.value(draft.idProducto, nullptr);
        if (producto == nullptr) {
            salida.omitidos << draft.nombreProducto;
            continue;
        }
        CartItem item;
        item.id = clave;
        item.producto = *producto;
        if (draft.idVariante) {
            const auto v =
                std::find_if(producto->variantes.begin(), producto->variantes.end(),
                             [&](const domain::ProductoVariante& x) { return x.idVariante == *draft.idVariante; });
            // With the variant gone, the line falls back to the product's base price as the
            // catalogue's, and precioCobrado corrects it where the charge differed.
            if (v != producto->variantes.end()) {
                item.variante = *v;
            }
        }
        double sumaOpciones = 0.0;
        for (const auto& entrada : draft.opciones) {
            const domain::OpcionGuardada guardada = domain::leerOpcionGuardada(entrada);
            const auto& id = guardada.id;
            if (!id) {
                continue;
            }
            // Handled before the groups are searched: a package is not an option of the line and
            // adds nothing to `sumaOpciones`.
            if (id->startsWith(kPaquete)) {
                const QString idPaquete = id->mid(kPaquete.size());
                const auto paquete = std::find_if(producto->paquetesCantidad.begin(), producto->paquetesCantidad.end(),
                                                  [&](const domain::ProductoPaquete& p) { return p.id == idPaquete; });
                if (paquete != producto->paquetesCantidad.end()) {
                    item.paquete = *paquete;
                }
                continue;
            }
            std::optional<domain::OpcionPersonalizacion> encontrada;
            for (const auto& grupo : producto->gruposPersonalizacion) {
                const auto o = std::find_if(grupo.opciones.begin(), grupo.opciones.end(),
                                            [&](const domain::OpcionPersonalizacion& x) { return x.id == *id; });
                if (o != grupo.opciones.end()) {
                    encontrada = *o;
                    break;
                }
            }
            // An option no longer offered stays out of `sumaOpciones`, so on a line priced per
            // unit its price remains in the base: a stored 60 with a lost option of 10 and a kept
            // one of 5 gives base 55, and 55 + 5 is still 60.
            if (!encontrada) {
                continue;
            }
            // The price stored with the option wins over the catalogue's, which counts only when
            // none was stored.
            if (guardada.precio) {
                encontrada->precioAdicional = *guardada.precio;
            }
            sumaOpciones += encontrada->precioAdicional;
            item.opciones.push_back(std::move(*encontrada));
        }
        item.qty = draft.cantidad;
        item.pesoGramos = draft.pesoGramos;
        item.nota = draft.notas;
        // Has to come last: precioCobrado calls the line's subtotal(), which needs the package,
        // options, quantity and weight in place and the adjusted price still unset.
        item.precioUnitarioAjustado = precioCobrado(item, draft, sumaOpciones);
        salida.lineas.push_back(std::move(item));
    }
    return salida;
}

// Takes the stored values over, with the table overrides on top. For the discount, a stored 50
// with a coupon worth 30 on the stored subtotal leaves 20 as the manual part; a coupon worth 60
// leaves 0, never a negative amount.
VentaParaEdicion PedidoCartHydrator::ventaParaEdicion(const Venta& venta, std::vector<CartItem> lineas,
                                                      const std::optional<domain::Cupon>& cupon,
                                                      const Opciones& opciones, const std::optional<Negocio>& negocio) {
    VentaParaEdicion v;
    v.lineas = std::move(lineas);
    v.idVenta = venta.idVenta;
    v.folio = venta.folio;
    v.modality = modalidad(venta.tipoEntrega);
    // Each override replaces only its own field: a name given without an id leaves the order's
    // table id in place.
    v.mesa = opciones.mesaOverride ? opciones.mesaOverride : venta.nombreMesa;
    v.mesaId = opciones.mesaIdOverride ? opciones.mesaIdOverride : venta.idMesa;
    v.clienteId = venta.idCliente;
    v.clienteNombre = venta.nombreClienteMostrador;
    v.clienteTelefono = venta.telefonoCliente;
    v.direccionId = venta.idDireccion;
    v.direccionResumen = venta.direccionEntregaSnapshot;
    v.subModalityLlevar = venta.subTipoEntrega;
    if (venta.vehiculoSnapshot) {
        v.vehiculo = domain::ClienteVehiculo::fromSnapshot(*venta.vehiculoSnapshot, venta.idCliente);
    }
    v.numeroTapetes = venta.numeroTapetes;
    v.observacionesRecepcion = venta.observacionesRecepcion;
    v.cupon = cupon;
    v.costoEnvio = venta.costoEnvio;
    // The stored discount holds the coupon's part and any manual part: with a coupon (which recomputes its own)
    // only the manual part is kept.
    v.descuentoMonto =
        cupon ? std::max(0.0, venta.descuento - cupon->calcularDescuento(venta.subtotal)) : venta.descuento;
    v.propina = venta.propina;
    v.cargosExtra = venta.effectiveCargosExtra();
    v.cargoExtraMontoLegado = venta.cargoExtra;
    v.cargoExtraPorcentajeLegado = venta.cargoExtraPorcentaje;
    v.cargoExtraConceptoLegado = venta.cargoExtraConcepto;
    v.aplicarIva = venta.aplicarIva;
    v.puntosCanjeados = venta.puntosCanjeados;
    v.valorPuntosCanjeados = venta.descuentoPuntos;
    v.esRedondeoConPuntos = venta.esRedondeoConPuntos;
    // Without a business, the point value and the minimum keep the defaults of VentaParaEdicion.
    if (negocio) {
        v.valorPuntoNegocio = negocio->valorPunto;
        v.minimoPuntosCanje = negocio->minimoPuntosCanje;
    }
    return v;
}

// An absent role equals none of the three, so it gives false.
bool PedidoCartHydrator::puedeEditar(std::optional<domain::UserRole> rol) {
    return rol == domain::UserRole::admin || rol == domain::UserRole::superAdmin || rol == domain::UserRole::cajero;
}

PedidoCartHydrator::PedidoCartHydrator(Dependencias dependencias) : _deps(std::move(dependencias)) {}

// With default options the lines come from the order itself, an order left without lines is
// refused, and no message is shown.
QFuture<bool> PedidoCartHydrator::hidratarVentaEnCarrito(QObject* contexto, const Venta& venta) {
    return hidratarVentaEnCarrito(contexto, venta, Opciones{});
}

QFuture<bool> PedidoCartHydrator::hidratarVentaEnCarrito(QObject* contexto, const Venta& venta, Opciones opciones) {
    // Shared because QPromise can only be moved, while the callback holding `responder` may need
    // to be copied.
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    auto salida = promesa->future();
    const auto responder = [promesa](bool valor) {
        promesa->addResult(valor);
        promesa->finish();
    };
    auto carrito = _deps.carrito;
    // Without a cart the future is already finished with false when it is returned.
    if (!carrito) {
        responder(false);
        return salida;
    }
    QPointer<QObject> pantalla(contexto);
    auto deps = _deps;
    // The callback below captures `deps` by value; without this reset that copy would own the cart
    // in spite of the plain pointer.
    deps.carrito.reset();
    const std::optional<QString> idCupon =
        enBlanco(venta.idCupon) ? std::nullopt : std::optional<QString>(venta.idCupon->trimmed());
    // The cart lives for the application: the coupon's answer comes back to it, not to the screen.
    enSegundoPlano(
        carrito.get(),
        [buscar = deps.buscarCupon, idCupon]() -> std::optional<domain::Cupon> {
            if (!idCupon || !buscar) {
                return std::nullopt;
            }
            // A failed read becomes "no coupon", so the order still loads, and ventaParaEdicion
            // then keeps the whole stored discount.
            try {
                return buscar(*idCupon);
            } catch (...) {
                return std::nullopt;
            }
        },
        // The cart is the context: these run only while it lives, so they hold it by a plain pointer (a shared
        // one would let a finished watcher end the cart that owns it).
        [pantalla, contexto, deps, venta, opciones = std::move(opciones), responder,
         carrito = carrito.get()](const Resultado<std::optional<domain::Cupon>>& r) {
            // `contexto` is only compared with null, never dereferenced, as it may dangle by now.
            // A null one from the start means there is no screen to wait for, and the load goes
            // on.
            if (contexto != nullptr && !pantalla) {
                responder(false);
                return;
            }
            const std::optional<domain::Cupon> cupon = r.ok() ? *r.valor : std::nullopt;
            // Given drafts replace only the lines; client, table, discount and the rest still come
            // from `venta`.
            const DraftsPedido drafts = opciones.drafts ? *opciones.drafts : draftsFromVenta(venta);
            auto lineas = construirLineas(drafts, deps.productos ? deps.productos() : std::vector<Producto>{});
            // Checked before the cart is touched, so a refused order leaves the cart's content as
            // it was.
            if (lineas.lineas.empty() && !opciones.permitirListaVacia) {
                if (opciones.onSnack) {
                    opciones.onSnack(QStringLiteral("No se pudo cargar el pedido (productos eliminados del catálogo)."),
                                     Tono::error);
                }
                responder(false);
                return;
            }
            const auto negocio = deps.negocio ? deps.negocio() : std::nullopt;
            // Moves the lines out but leaves `omitidos` for the message below. It must precede the
            // points read, whose answer is dropped unless the cart is editing this order.
            carrito->cargarDesdeVenta(ventaParaEdicion(venta, std::move(lineas.lineas), cupon, opciones, negocio));
            if (!enBlanco(venta.idCliente) && !venta.idNegocio.isEmpty() && negocio && negocio->fidelidadActiva &&
                deps.leerPuntos) {
                const QString idVenta = venta.idVenta;
                enSegundoPlano(
                    carrito,
                    [leer = deps.leerPuntos, cliente = *venta.idCliente, negocioVenta = venta.idNegocio] {
                        return leer(cliente, negocioVenta);
                    },
                    [carrito, idVenta](const Resultado<std::optional<int>>& puntos) {
                        // A late answer only while the cart still edits this order.
                        if (puntos.ok() && puntos.valor->has_value() && carrito->state().editingVentaId() == idVenta) {
                            carrito->actualizarSaldoPuntosDisponible(**puntos.valor);
                        }
                    });
            }
            // A partial load still counts as success: the lines found are in the cart, and the
            // message names those left out.
            if (!lineas.omitidos.isEmpty() && opciones.onSnack) {
                opciones.onSnack(QStringLiteral("Omitidos del catálogo: ") + lineas.omitidos.join(QStringLiteral(", ")),
                                 Tono::aviso);
            }
            // Does not wait for the points balance, which may reach the cart after this answer.
            responder(true);
        });
    return salida;
}

} // namespace korvel::ui
