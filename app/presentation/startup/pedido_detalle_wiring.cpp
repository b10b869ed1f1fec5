#include "app/presentation/startup/pedido_detalle_wiring.h"

#include "app/core/services/service_container.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/marketing_provider.h"
#include "app/presentation/providers/pos_order_servicios.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/ventas_provider.h"
#include "app/presentation/screens/mesas/modal_propina_mesa.h"
#include "app/presentation/screens/pedidos/pedido_detalle_apertura.h"
#include "app/presentation/screens/pedidos/pedido_detalle_screen.h"
#include "app/presentation/screens/pedidos/pedidos_screen.h"
#include "app/presentation/startup/mesas_registration.h"
#include "app/presentation/startup/pedido_existente_wiring.h"
#include "app/presentation/utils/ticket_navigation_helper.h"

namespace korvel::ui {

PedidoDetalleServicios serviciosPedidoDetalle(core::ServiceContainer& c, const PedidosServicios& pedidos) {
    PedidoDetalleServicios s;
    s.acciones = pedidos.tarjetas;
    s.cobrarSeleccion = [](QWidget* contexto, const domain::Venta& venta, const QStringList& ids, double total) {
        EntradaCheckout entrada;
        entrada.venta = venta;
        entrada.idsDetallesACobrar = ids;
        entrada.totalACobrar = total;
        return abrirCheckout(contexto, entrada);
    };
    std::weak_ptr<CreditosProvider> creditos = c.get<CreditosProvider>();
    s.recargarCartera = [creditos](const QString& negocio) {
        if (const auto p = creditos.lock()) {
            (void)p->cargarCartera(negocio);
        }
    };
    s.mesero = pedidos.fuentesTarjeta.mesero;
    std::weak_ptr<EmpleadosProvider> personal = c.get<EmpleadosProvider>();
    s.asegurarPersonal = [personal, negocio = pedidos.idNegocio] {
        const auto p = personal.lock();
        const auto id = negocio ? negocio() : std::nullopt;
        if (p && p->empleados().empty() && id && !id->isEmpty()) {
            (void)p->cargarEmpleados(*id);
        }
    };
    const auto mesas = serviciosSelectorMesas(c).acciones;
    s.editarPropina = [propina = mesas.propina, solicitante = mesas.solicitante](QWidget* contexto,
                                                                                 const domain::Venta& venta) {
        return ModalPropinaMesa::show(contexto, venta, propina, solicitante ? solicitante().id : QString());
    };
    std::weak_ptr<MarketingProvider> marketing = c.get<MarketingProvider>();
    s.buscarCupon = [marketing](const QString& idCupon) -> std::optional<domain::Cupon> {
        const auto m = marketing.lock();
        return m ? m->obtenerCuponPorIdAhora(idCupon) : std::nullopt;
    };
    std::weak_ptr<VentasProvider> ventas = pedidos.ventas;
    s.editarPedido = [ventas](const domain::VentaDraft& draft, const QString& negocio, const QString& id) {
        const auto v = ventas.lock();
        return v ? v->editarPedido(draft, negocio, id)
                 : QtFuture::makeReadyFuture(std::optional<domain::EditarPedidoResultado>());
    };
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
    return s;
}

void registrarAperturaPedidoDetalle(core::ServiceContainer& c, const PedidosServicios& pedidos) {
    setFabricaPedidoDetalle([servicios = serviciosPedidoDetalle(c, pedidos)](const QString& idVenta) -> QWidget* {
        return new PedidoDetalleScreen(idVenta, servicios);
    });
    // The related-ticket chips find a folio's sale through the same repository.
    TicketNavigationHelper::setVentasRepository(c.get<domain::VentasRepository>());
}

} // namespace korvel::ui
