/*
 * Connects the order actions of the selling screens to the application's state holders and picks
 * which face of the checkout to open. serviciosPosDeLaAplicacion resolves the providers once and
 * wraps them in callbacks that read their current state on each call, so the set can be built
 * early and kept. It is a base: serviciosAccionesPedido starts from it, adds dialogs and printing,
 * and replaces the register guard with a fuller one. Charging goes through abrirCheckout, which
 * existing orders use too.
 */
#include "app/presentation/startup/pos_order_servicios.h"

#include "app/core/services/service_container.h"
#include "app/core/theme/responsive_utils.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/providers/ventas_provider.h"
#include "app/presentation/screens/cobro/cobro_screen.h"
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"
#include "app/presentation/utils/devolucion_caja.h"
#include "app/presentation/widgets/pos/cart/cart_cta_footer.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QCoreApplication>

namespace korvel::ui {

QFuture<void> abrirCheckout(QWidget* contexto, const EntradaCheckout& entrada) {
    // The top-level window is measured, not `contexto`, since a narrow panel inside a tablet
    // window must still get the dialog. The size is read on each call, so a resized window can
    // change the outcome. With a null context there is nothing to measure and the dialog is
    // chosen.
    QWidget* ventana = contexto ? contexto->window() : nullptr;
    const bool telefono = ventana && !core::ResponsiveUtils::usesTabletShell(QSizeF(ventana->size()));
    return telefono ? CobroScreen::abrir(contexto, entrada) : CobroDialog::show(contexto, entrada);
}

PosOrderActions::Servicios serviciosPosDeLaAplicacion(core::ServiceContainer& c) {
    PosOrderActions::Servicios s;
    auto carrito = c.get<CartProvider>();
    auto perfil = c.get<ProfileProvider>();
    auto operador = c.get<ActiveEmpleadoProvider>();
    auto catalogo = c.get<CatalogoProvider>();
    auto cortes = c.get<CortesCajaProvider>();
    auto actividad = c.get<RegistroActividadProvider>();
    auto preferencias = c.get<platform::Preferences>();
    auto ventas = c.get<VentasProvider>();

    // The cart goes in as a plain pointer and no lambda here shares its ownership, so another
    // owner must keep it alive while the set is in use.
    s.carrito = carrito.get();
    s.perfil = [perfil] { return perfil->profile(); };
    // Copies the fields into a value of its own, so the result stays valid if the active operator
    // changes afterwards.
    s.operador = [operador]() -> std::optional<OperadorPos> {
        const auto& e = operador->empleadoActivo();
        if (!e) {
            return std::nullopt;
        }
        return OperadorPos{e->id, e->nombre, e->rol};
    };
    s.categorias = [catalogo] { return catalogo->categorias(); };
    s.crearPedido = [ventas](const domain::VentaDraft& d) { return ventas->crearPedido(d); };
    s.fusionarPedido = [ventas](const QString& id, const domain::VentaDraft& d) {
        return ventas->fusionarPedido(id, d);
    };
    s.editarPedido = [ventas](const domain::VentaDraft& d, const QString& negocio, const QString& id) {
        return ventas->editarPedido(d, negocio, id);
    };
    s.buscarCuentaAbierta = [ventas](const QString& negocio, const QString& telefono) {
        return ventas->buscarVentaPendientePorTelefono(negocio, telefono);
    };
    // No error becomes an empty string, so callers test for emptiness and not for an optional.
    s.errorVentas = [ventas] { return ventas->mensajeError().value_or(QString()); };
    s.descontarStock = [catalogo](const std::vector<domain::DetalleVentaDraft>& lineas) {
        catalogo->descontarStockDeVenta(lineas);
    };
    s.registrarEvento = [actividad](const RegistroActividadProvider::Evento& e) {
        return actividad->registrarEvento(e);
    };
    s.asignarCajita = [cortes](const QString& idCajita, const QString& idNegocio, const QString& idVenta) {
        (void)cortes->asignarVentaACajita(idCajita, idNegocio, idVenta);
    };
    // Hands out just the id of the operative cut, read afresh each time; nullopt when no register
    // is open.
    s.corteOperativoId = [cortes]() -> std::optional<QString> {
        const auto corte = cortes->corteOperativo();
        return corte ? std::optional(corte->idCorte) : std::nullopt;
    };
    // A device that has never stored this preference counts as off, so nothing prints
    // automatically until it is turned on.
    s.imprimirOrdenClienteAutomatico = [preferencias] {
        return preferencias->getBool(CartCtaFooter::kPreferenciaTicketEspera).value_or(false);
    };
    // Every path answers exactly once, before returning. A null context only suppresses the
    // message; the answer is still false, so a caller waiting on it is not left hanging.
    s.validarCajaParaCobro = [cortes](QWidget* contexto, PosOrderActions::Respuesta<bool> respuesta) {
        if (cortes->corteOperativo()) {
            respuesta(true);
            return;
        }
        if (contexto != nullptr) {
            SnackBar::show(contexto, QStringLiteral("Abre la caja antes de cobrar."), SnackBar::Kind::error);
        }
        respuesta(false);
    };
    // The tablet shell charges in the dialog; the phone layout pushes the checkout page.
    s.abrirCobro = [](QWidget* contexto, const EntradaCobro& e, std::function<void()> alCerrar) {
        // The continuation is bound to the application object and not to `contexto`, so it runs on
        // the application's thread and does not depend on the screen that opened the checkout
        // still existing.
        abrirCheckout(contexto, EntradaCheckout{e.venta, e.draft}).then(QCoreApplication::instance(), [alCerrar] {
            alCerrar();
        });
    };
    // The caller provides the version that identifies the refund. Unlike
    // devolucionPedidoPorVersion, this call leaves the whole-cancellation argument at its default.
    s.registrarDevolucion = [cortes](QWidget* contexto, const domain::Venta& venta, double monto,
                                     const QString& version) {
        return registrarDevolucionEnCaja(*cortes, devolucionUiConAvisos(contexto), venta, version, monto);
    };
    return s;
}

} // namespace korvel::ui
