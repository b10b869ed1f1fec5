/*
 * Fills the `movimientos` part of a closing screen's services with callbacks over the
 * application's holders. The session fields are taken over from `s` itself, so its caller has to
 * set those before this runs. Suppliers, ledger and ledger settings are held weakly and locked at
 * each call, answering with an empty result once they are gone, while the activity log and the
 * printers are captured strongly and live as long as the callbacks. Alerts leave the calling
 * thread; the other callbacks start their work where they are called.
 */
#include "app/presentation/startup/movimientos_caja_wiring.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/core/services/service_container.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/providers/registro_actividad_provider.h"

#include <QDebug>
#include <QThreadPool>

namespace korvel::ui {

// `m` refers into `s`, so the fields are written in place. They are assigned once: replacing
// `s.operador` or `s.cortes` after this call does not reach the movement dialog.
void conectarMovimientosCaja(core::ServiceContainer& c, CorteCajaServicios& s, FuentesAutorizacion autorizacion) {
    MovimientoCajaServicios& m = s.movimientos;
    m.cortes = s.cortes;
    m.idNegocio = s.idNegocioActivo;
    m.operador = s.operador;
    m.perfil = s.perfil;
    m.empleados = s.empleados;
    m.cargarEmpleados = s.cargarEmpleados;
    m.preferencias = c.get<platform::Preferences>();

    std::weak_ptr<ProveedoresProvider> proveedores = c.get<ProveedoresProvider>();
    // The list comes from the provider's own state after the load, not from the load's result.
    // With the provider gone the future is already finished and holds no suppliers.
    m.proveedores = [proveedores](const QString& idNegocio) {
        const auto p = proveedores.lock();
        if (!p) {
            return QtFuture::makeReadyFuture(std::vector<domain::Proveedor>{});
        }
        // `p.get()` as context runs the continuation on the provider's thread and drops it if the
        // provider is destroyed first. The lambda captures the weak pointer, since a strong one
        // would let a pending load keep the provider alive.
        return p->cargarProveedores(idNegocio).then(p.get(), [proveedores, idNegocio] {
            const auto vivo = proveedores.lock();
            return vivo ? vivo->activosDe(idNegocio) : std::vector<domain::Proveedor>{};
        });
    };
    // An empty optional is the answer when there is no provider left to create the supplier.
    m.crearProveedor = [proveedores](const QString& idNegocio, const QString& nombre,
                                     const std::optional<QString>& telefono) {
        const auto p = proveedores.lock();
        return p ? p->crear(idNegocio, nombre, telefono)
                 : QtFuture::makeReadyFuture(std::optional<domain::Proveedor>{});
    };

    std::weak_ptr<ErpProvider> erp = c.get<ErpProvider>();
    m.conceptosSalida = [erp](const QString& idNegocio) {
        if (const auto e = erp.lock()) {
            // The groups are loaded just when none are held yet. That load is started without
            // waiting for it, and the concepts are requested straight after.
            if (e->grupos().empty()) {
                (void)e->cargarDatos(idNegocio);
            }
            return e->getConceptosSalida(idNegocio);
        }
        return QtFuture::makeReadyFuture(QStringList{});
    };
    std::weak_ptr<ErpConfiguracionProvider> ajustesErp = c.get<ErpConfiguracionProvider>();
    // Taken by value because the group is written into it below, leaving the caller's movement as
    // it was.
    m.registrarEnErp = [erp, ajustesErp](domain::MovimientoCajaErp movimiento) {
        const auto e = erp.lock();
        if (!e) {
            return futuroTerminado();
        }
        // The group the ledger's settings name. Settings not read yet at the counter: none, and the booking
        // resolves it from the stored settings, never from the first group of the list.
        const auto ajustes = ajustesErp.lock();
        // Both the settings holder and its configuration may be absent, and either case gives no
        // group.
        const std::optional<QString> configurado =
            ajustes && ajustes->configuracion() ? ajustes->configuracion()->idGrupoPredeterminado : std::nullopt;
        // Overwrites whatever group the caller had set. With "g2" configured, the ledger resolves
        // "g2"; with nothing configured the movement goes out without a group.
        movimiento.idGrupo = configurado ? e->resolveDefaultGrupoId(configurado) : std::nullopt;
        return e->registrarMovimientoCajaEnErp(movimiento);
    };

    m.autorizar = [autorizacion](QWidget* contexto, const SolicitudAutorizacion& solicitud) {
        return DialogoAutorizacionAdmin::mostrar(contexto, autorizacion, solicitud);
    };
    // Captures just the emitter, not the whole set of authorisation sources. An unset emitter
    // turns the alert into a no-op.
    m.alertaAdmin = [emitir = autorizacion.emitirAlerta](const domain::AlertaAdminInformativa& alerta) {
        if (!emitir) {
            return;
        }
        // The pool thread gets its own copies of the emitter and the alert, so the dialog can
        // close meanwhile. The emitter must not touch widgets from there.
        hilosDeLaAplicacion()->start([emitir, alerta] {
            try {
                // An exception that left the pool's task would end the program, so a failed alert
                // is logged and the movement goes on.
                emitir(alerta);
            } catch (const std::exception& error) {
                qWarning().noquote() << "[DialogoMovimientoCaja] Error alerta admin propina:" << error.what();
            }
        });
    };
    auto bitacora = c.get<RegistroActividadProvider>();
    m.registrarEvento = [bitacora](const RegistroActividadProvider::Evento& e) { (void)bitacora->registrarEvento(e); };

    auto printers = c.get<PrintersProvider>();
    m.imprimirPropina = [printers](QWidget* contexto, const QString& entrego, const QString& receptor,
                                   const QString& referencia, double monto) {
        return printers->cashier()->printTipSettlementTicket(contexto, entrego, receptor, referencia, monto);
    };
    m.abrirCajon = [printers](QWidget* contexto, const QString& motivo) {
        return printers->openCashDrawer(contexto, motivo);
    };
    m.imprimirMovimiento = [printers](QWidget* contexto, const domain::MovimientoCaja& movimiento, bool abrirCajon,
                                      const std::optional<QString>& autorizadoPor,
                                      const std::optional<QString>& nombreUsuario) {
        return printers->cashier()->printMovimientoCajaTicket(contexto, movimiento, abrirCajon, autorizadoPor, false,
                                                              std::nullopt, nombreUsuario);
    };
}

} // namespace korvel::ui
