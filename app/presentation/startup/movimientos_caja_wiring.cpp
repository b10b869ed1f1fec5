#include "app/presentation/startup/movimientos_caja_wiring.h"

#include "app/core/services/service_container.h"
#include "app/data/repositories/proveedores/proveedores_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/registro_actividad_provider.h"

#include <QDebug>
#include <QThreadPool>

namespace korvel::ui {

void conectarMovimientosCaja(core::ServiceContainer& c, CorteCajaServicios& s, FuentesAutorizacion autorizacion) {
    MovimientoCajaServicios& m = s.movimientos;
    m.cortes = s.cortes;
    m.idNegocio = s.idNegocioActivo;
    m.operador = s.operador;
    m.perfil = s.perfil;
    m.empleados = s.empleados;
    m.cargarEmpleados = s.cargarEmpleados;
    m.preferencias = c.get<platform::Preferences>();

    auto proveedores = std::make_shared<data::ProveedoresRepositoryImpl>(c.get<platform::BackendClient>());
    m.proveedores = [proveedores](const QString& idNegocio) {
        return QtConcurrent::run([proveedores, idNegocio] {
            try {
                return proveedores->getProveedores(idNegocio);
            } catch (const std::exception& error) {
                qWarning().noquote() << "[DialogoMovimientoCaja] Proveedores no leídos:" << error.what();
                return std::vector<domain::Proveedor>{};
            }
        });
    };
    m.crearProveedor = [proveedores](const QString& idNegocio, const QString& nombre,
                                     const std::optional<QString>& telefono) {
        return QtConcurrent::run([proveedores, idNegocio, nombre, telefono]() -> std::optional<domain::Proveedor> {
            domain::Proveedor nuevo;
            nuevo.idNegocio = idNegocio;
            nuevo.nombre = nombre;
            nuevo.telefono = telefono;
            try {
                return proveedores->crearProveedor(nuevo);
            } catch (const std::exception& error) {
                qWarning().noquote() << "[DialogoMovimientoCaja] Proveedor no creado:" << error.what();
                return std::nullopt;
            }
        });
    };

    std::weak_ptr<ErpProvider> erp = c.get<ErpProvider>();
    m.conceptosSalida = [erp](const QString& idNegocio) {
        if (const auto e = erp.lock()) {
            if (e->grupos().empty()) {
                (void)e->cargarDatos(idNegocio);
            }
            return e->getConceptosSalida(idNegocio);
        }
        return QtFuture::makeReadyFuture(QStringList{});
    };
    m.registrarEnErp = [erp](domain::MovimientoCajaErp movimiento) {
        const auto e = erp.lock();
        if (!e) {
            return futuroTerminado();
        }
        movimiento.idGrupo = e->resolveDefaultGrupoId();
        return e->registrarMovimientoCajaEnErp(movimiento);
    };

    m.autorizar = [autorizacion](QWidget* contexto, const SolicitudAutorizacion& solicitud) {
        return DialogoAutorizacionAdmin::mostrar(contexto, autorizacion, solicitud);
    };
    m.alertaAdmin = [emitir = autorizacion.emitirAlerta](const domain::AlertaAdminInformativa& alerta) {
        if (!emitir) {
            return;
        }
        QThreadPool::globalInstance()->start([emitir, alerta] {
            try {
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
