/*
 * Assembles the services of the order detail screen and installs the factory that opens it. Much
 * of the input is the orders screen's own services, so both screens act through the same holders
 * and card actions; the rest comes from the container. The card factories capture finished copies
 * of their services, which makes the order of the assignments matter: a field set after its
 * capture would not reach the card. Most state holders are held weakly and locked per call, the
 * repositories strongly.
 */
#include "app/presentation/startup/pedido_detalle_wiring.h"

#include "app/core/services/r2_storage_service.h"
#include "app/core/services/service_container.h"
#include "app/data/datasources/remote/meta_pedido_remote_data_source.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/link_opener.h"
#include "app/platform/media/image_picker.h"
#include "app/platform/qt_clipboard.h"
#include "app/presentation/navigation/pedido_detalle_apertura.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/marketing_provider.h"
#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/providers/pedidos/pedidos_vistas.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/providers/repartidores_locales_provider.h"
#include "app/presentation/providers/ventas_provider.h"
#include "app/presentation/screens/mesas/modal_propina_mesa.h"
#include "app/presentation/screens/pedidos/pedido_detalle_screen.h"
#include "app/presentation/screens/pedidos/pedidos_screen.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_checklist_card.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_vehiculo_desktop_card.h"
#include "app/presentation/screens/pedidos/widgets/meta/pedido_meta_card.h"
#include "app/presentation/startup/mesas_registration.h"
#include "app/presentation/startup/pedido_existente_wiring.h"
#include "app/presentation/startup/pos_order_servicios.h"
#include "app/presentation/utils/ticket_navigation_helper.h"

namespace korvel::ui {

namespace {

// A sale without a vehicle is ruled out before any line is looked at. Otherwise the board's lines
// and the unsaved drafts are both examined, so a wash service that is still a draft can count.
bool esAutolavado(const std::weak_ptr<PedidosProvider>& tablero, const domain::Venta& venta, const DraftsMeta& drafts) {
    const auto p = tablero.lock();
    if (!p || !pedidos::tieneVehiculo(venta)) {
        return false;
    }
    // The check takes a plain list, so the drafts' ids are dropped here. Without drafts it gets a
    // pointer to an empty list, not a null one.
    std::vector<domain::DetalleVentaDraft> lineas;
    for (const auto& [id, draft] : drafts) {
        lineas.push_back(draft);
    }
    return pedidos::ventaTieneAutolavado(venta, p->lineas(), &lineas);
}

// The callbacks behind the meta card's dialogs. `pedidos` is read during this call alone; what the
// callbacks need from it is copied or held weakly.
MetaDialogosServicios serviciosDialogos(core::ServiceContainer& c, const PedidosServicios& pedidos) {
    MetaDialogosServicios d;
    d.rol = pedidos.rol;
    std::weak_ptr<PedidosProvider> tablero = pedidos.pedidos;
    // The result is the error, not the success: no value means the method was changed, a text is
    // the message to show, and an empty text is a failure without a message.
    d.cambiarMetodoPago = [tablero](const domain::Venta& venta, domain::MetodoPago metodo) {
        const auto p = tablero.lock();
        if (!p) {
            return QtFuture::makeReadyFuture(std::optional<QString>(QStringLiteral("Sin acceso a los pedidos")));
        }
        // Sends the sale's present method along with the new one. The continuation is tied to the
        // provider, so it does not run once that is destroyed.
        return p->cambiarMetodoPago(venta.idVenta, metodo, venta.metodoPago)
            .then(p.get(), [tablero](bool ok) -> std::optional<QString> {
                if (ok) {
                    return std::nullopt;
                }
                // Locked again because the continuation runs later and holds just the weak
                // pointer. The reason for the failure is read from the provider's current error.
                const auto q = tablero.lock();
                return q && q->error() ? *q->error() : QString();
            });
    };
    // The repository is captured strongly by the two callbacks below, so it stays alive as long as
    // the dialogs' services do.
    auto ventas = c.get<domain::VentasRepository>();
    d.asignarRepartidorLocal = [ventas](const QString& id, const QString& nombre) {
        ventas->asignarRepartidorLocal(id, nombre);
    };
    d.reprogramarCita = [ventas](const QString& negocio, const QString& id, const QDateTime& cuando) {
        ventas->reprogramarCita(negocio, id, cuando);
    };
    d.repartidores = c.get<RepartidoresLocalesProvider>();
    d.negocioActivo = pedidos.idNegocio;
    std::weak_ptr<RegistroActividadProvider> bitacora = c.get<RegistroActividadProvider>();
    // The log's result is discarded: an event that cannot be recorded does not hold up the
    // dialog's action.
    d.registrarEvento = [bitacora](const RegistroActividadProvider::Evento& e) {
        if (const auto b = bitacora.lock()) {
            (void)b->registrarEvento(e);
        }
    };
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    std::weak_ptr<ActiveEmpleadoProvider> operador = c.get<ActiveEmpleadoProvider>();
    // Whoever acts is the active operator, else the signed-in profile, else an actor with empty
    // fields. Resolved at each call, so a change of operator between two dialogs shows in the
    // second.
    d.actor = [perfil, operador]() -> ActorMeta {
        // `o` keeps the provider locked for the whole block, which the reference `e` into its
        // state relies on.
        if (const auto o = operador.lock(); o && o->empleadoActivo()) {
            const auto& e = *o->empleadoActivo();
            return {e.id, e.nombre, domain::memberName(e.rol)};
        }
        if (const auto p = perfil.lock(); p && p->profile()) {
            return {p->profile()->id, p->profile()->nombre, domain::memberName(p->profile()->rol)};
        }
        return {};
    };
    d.refrescarPedidos = [tablero] {
        if (const auto p = tablero.lock()) {
            (void)p->refresh();
        }
    };
    return d;
}

} // namespace

// Expects `pedidos` to be filled already: its card actions, sources, notifiers and providers are
// copied now, and later changes to it do not arrive here.
PedidoDetalleServicios serviciosPedidoDetalle(core::ServiceContainer& c, const PedidosServicios& pedidos) {
    PedidoDetalleServicios s;
    s.acciones = pedidos.tarjetas;
    // Charges part of a sale. The whole sale travels along, but the ids and the total limit the
    // charge: two lines worth 120 of a 300 sale give `totalACobrar` 120. The total is the caller's
    // and is not recomputed.
    s.cobrarSeleccion = [](QWidget* contexto, const domain::Venta& venta, const QStringList& ids, double total) {
        EntradaCheckout entrada;
        entrada.venta = venta;
        entrada.idsDetallesACobrar = ids;
        entrada.totalACobrar = total;
        return abrirCheckout(contexto, entrada);
    };
    std::weak_ptr<CreditosProvider> creditos = c.get<CreditosProvider>();
    // Starts the reload without waiting; the result shows up in the credit provider's state.
    s.recargarCartera = [creditos](const QString& negocio) {
        if (const auto p = creditos.lock()) {
            (void)p->cargarCartera(negocio);
        }
    };
    s.mesero = pedidos.fuentesTarjeta.mesero;
    std::weak_ptr<EmpleadosProvider> personal = c.get<EmpleadosProvider>();
    // Loads the staff just when none are held and a business is known, so repeated calls cost
    // nothing once the list is filled. The business callback itself may be unset.
    s.asegurarPersonal = [personal, negocio = pedidos.idNegocio] {
        const auto p = personal.lock();
        const auto id = negocio ? negocio() : std::nullopt;
        if (p && p->empleados().empty() && id && !id->isEmpty()) {
            (void)p->cargarEmpleados(*id);
        }
    };
    // Taken from the tables page's services, so a tip edited here goes through the same functions
    // as one edited there.
    const auto mesas = serviciosSelectorMesas(c).acciones;
    // Captures the two members it uses rather than all the table actions. Without a requester
    // callback the dialog gets an empty id.
    s.editarPropina = [propina = mesas.propina, solicitante = mesas.solicitante](QWidget* contexto,
                                                                                 const domain::Venta& venta) {
        return ModalPropinaMesa::show(contexto, venta, propina, solicitante ? solicitante().id : QString());
    };
    std::weak_ptr<MarketingProvider> marketing = c.get<MarketingProvider>();
    // Answers at once from the provider instead of returning a future; no coupon and no provider
    // look the same to the caller.
    s.buscarCupon = [marketing](const QString& idCupon) -> std::optional<domain::Cupon> {
        const auto m = marketing.lock();
        return m ? m->obtenerCuponPorIdAhora(idCupon) : std::nullopt;
    };
    std::weak_ptr<VentasProvider> ventas = pedidos.ventas;
    // An empty result means the edit did not go through; the text for it is fetched separately
    // with `errorEdicion`.
    s.editarPedido = [ventas](const domain::VentaDraft& draft, const QString& negocio, const QString& id) {
        const auto v = ventas.lock();
        return v ? v->editarPedido(draft, negocio, id)
                 : QtFuture::makeReadyFuture(std::optional<domain::EditarPedidoResultado>());
    };
    // Reads the provider's message at the time of the call, so it belongs right after the edit it
    // explains, before another operation can replace it.
    s.errorEdicion = [ventas]() -> std::optional<QString> {
        const auto v = ventas.lock();
        return v ? v->mensajeError() : std::nullopt;
    };
    s.devolucionParcial = devolucionPedidoPorVersion(c, false);
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    s.idPerfil = [perfil] {
        const auto p = perfil.lock();
        return p && p->profile() ? p->profile()->id : QString();
    };
    // Reduces the picker's result to an id and name pair. A table "m4" named "Mesa 4" gives that
    // pair; any other kind of result, or a table without an id, gives `nullopt`, so the caller is
    // answered in each case.
    s.elegirMesa = [elegir = selectorMesasParaPedidos(c)](
                       QWidget* contexto, std::function<void(std::optional<std::pair<QString, QString>>)> elegida) {
        elegir(contexto, [elegida](const ResultadoSelectorMesas& r) {
            if (r.tipo == ResultadoSelectorMesas::Tipo::mesa && r.idMesa) {
                elegida(std::pair(*r.idMesa, r.nombreMesa));
            } else {
                elegida(std::nullopt);
            }
        });
    };
    // The full meta card and the wide vehicle card of a car wash.
    auto remoto = std::make_shared<data::MetaPedidoRemoteDataSource>(c.get<platform::BackendClient>());
    // Everything from here to `tarjetaMeta` fills one object that its factory then copies.
    MetaCardServicios meta;
    meta.rol = pedidos.rol;
    meta.atendidoPor = pedidos.fuentesTarjeta.mesero;
    meta.ticketImpreso = pedidos.fuentesTarjeta.ticketImpreso;
    std::weak_ptr<NotificationsProvider> notificaciones = c.get<NotificationsProvider>();
    meta.solicitudPendiente = [notificaciones](const QString& id) -> std::optional<domain::SolicitudCancelacion> {
        const auto n = notificaciones.lock();
        return n ? n->getSolicitudPendiente(id) : std::nullopt;
    };
    std::weak_ptr<PedidosProvider> tablero = pedidos.pedidos;
    meta.esAutolavado = [tablero](const domain::Venta& venta, const DraftsMeta& drafts) {
        return esAutolavado(tablero, venta, drafts);
    };
    // Starts from a copy of the orders cards' notifiers, so the two additions below leave the list
    // in `pedidos` unchanged.
    meta.avisos = pedidos.avisosTarjeta;
    // The list holds raw pointers and owns nothing; the notifiers must outlive the cards that
    // watch them.
    meta.avisos.push_back(notificaciones.lock().get());
    meta.avisos.push_back(pedidos.pedidos.get());
    meta.enviarWhatsApp = pedidos.tarjetas.enviarWhatsApp;
    // Relies on `s.editarPropina` having been assigned above; copied earlier, it would be empty.
    meta.editarPropina = s.editarPropina;
    meta.dialogos = serviciosDialogos(c, pedidos);
    // `remoto` is not in the container. The callbacks that capture it, here and for the vehicle's
    // photo, share it and keep it alive.
    meta.direccion.resolverContacto = [remoto](const domain::Venta& venta) {
        return remoto->resolverContactoEntrega(venta);
    };
    auto ventasRepo = c.get<domain::VentasRepository>();
    meta.direccion.actualizarLinksMandado = [ventasRepo](const QString& id, const std::optional<QString>& destino,
                                                         const std::optional<QString>& origen) {
        ventasRepo->actualizarLinksMandado(id, destino, origen);
    };
    meta.direccion.links = c.get<platform::LinkOpener>();
    meta.direccion.portapapeles = std::make_shared<platform::QtClipboard>();
    // Copies `meta` as it stands now. The card's options are filled by position, so their order
    // has to match the card's own structure, and a reordering there must be repeated here.
    s.tarjetaMeta = [meta](QWidget*, const domain::Venta& venta, const DraftsMeta& drafts,
                           const PedidoDetalleServicios::OpcionesMeta& o) -> QWidget* {
        return new PedidoMetaCard(venta, drafts, {o.escritorio, o.ocultarVehiculo, o.asignarMesa, o.recargar}, meta);
    };

    VehiculoCardServicios vehiculo;
    vehiculo.fases = {ventasRepo, pedidos.pedidos};
    // Registers the desktop picker just when none is there, so an earlier registration is kept and
    // a second call does not add another. This has to come before the `get` below.
    if (!c.contains<platform::ImagePicker>()) {
        c.add<platform::ImagePicker>(
            [](core::ServiceContainer&) { return std::make_shared<platform::DesktopImagePicker>(); });
    }
    vehiculo.foto.picker = c.get<platform::ImagePicker>();
    auto almacen = c.get<core::R2StorageService>();
    // Stores the bytes under the given path and hands back the storage service's own result.
    // Attaching the photo to a sale or vehicle is left to the two callbacks that follow.
    vehiculo.foto.subir = [almacen](const QByteArray& bytes, const QString& ruta) {
        return almacen->uploadBytes(bytes, ruta);
    };
    // Saves the photo's URL on this sale, while the next callback saves it on the vehicle by id;
    // they are separate writes, and one can happen without the other.
    vehiculo.foto.guardarEnVenta = [remoto](const domain::Venta& venta, const QString& url) {
        remoto->guardarFotoEnVenta(venta, url);
    };
    vehiculo.foto.guardarEnVehiculo = [remoto](const QString& id, const QString& url) {
        remoto->guardarFotoEnVehiculo(id, url);
    };
    vehiculo.foto.pedidos = pedidos.pedidos;
    // Without a WhatsApp action `avisarListo` stays unset, which the card can test. When set, it
    // passes `true` as the action's third argument.
    if (const auto whatsApp = pedidos.tarjetas.enviarWhatsApp) {
        vehiculo.avisarListo = [whatsApp](QWidget* contexto, const domain::Venta& venta) {
            whatsApp(contexto, venta, true);
        };
    }
    // The checklist card is built from the sale alone, so the reload callback is accepted to fit
    // the signature and not used.
    s.tarjetaChecklist = [](const domain::Venta& venta, std::function<void()>) -> QWidget* {
        return new PedidoChecklistCard(venta);
    };
    // Copies `vehiculo`, so its photo and notice callbacks must all be set by this line. The
    // reload callback belongs to one card and is moved into it.
    s.tarjetaVehiculoAncha = [vehiculo](const domain::Venta& venta, std::function<void()> recargar) -> QWidget* {
        return new PedidoVehiculoDesktopCard(venta, std::move(recargar), vehiculo);
    };
    return s;
}

// The services are built once, when the factory is installed, and each detail screen opened later
// is given the same set. Only the sale's id differs, and the caller of the factory receives the
// new widget. It must run after the holders are registered and `pedidos` is filled.
void registrarAperturaPedidoDetalle(core::ServiceContainer& c, const PedidosServicios& pedidos) {
    setFabricaPedidoDetalle([servicios = serviciosPedidoDetalle(c, pedidos)](const QString& idVenta) -> QWidget* {
        return new PedidoDetalleScreen(idVenta, servicios);
    });
    // The related-ticket chips find a folio's sale through the same repository.
    TicketNavigationHelper::setVentasRepository(c.get<domain::VentasRepository>());
}

} // namespace korvel::ui
