/*
 * Supplies the print coordinators with functions that read staff, sales, modules, credit and
 * orders from the container's services. The functions go into one bundle, which is moved into the
 * printers holder as the last step. Most of them keep weak references and answer with an empty
 * value when their service has gone, so a ticket can lack a detail without the call failing. The
 * staff list is the one piece of state kept here: one function fills it and another reads it. The
 * modules holder must be in the container before the connecting step runs.
 */
#include "app/presentation/startup/print_wiring.h"

#include "app/core/services/service_container.h"
#include "app/data/repositories/modulos/modulos_repository_impl.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/domain/repositories/creditos_repository.h"
#include "app/domain/repositories/empleados_repository.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/http/http_client.h"
#include "app/platform/preferences/preferences.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/pedidos/pedidos_vistas.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/printers/print_ui_host.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/widgets/impresiones_pendientes_chip.h"
#include "app/presentation/widgets/pos/dialogs/modal_seleccion_caja_impresion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPromise>

namespace korvel::ui {

// Each registration is made only when the container has none for that type, so an earlier
// registration by another part of the startup stays in force and calling this afterwards does not
// replace it.
void registerPrintServices(core::ServiceContainer& c) {
    if (!c.contains<domain::ModulosRepository>()) {
        c.add<domain::ModulosRepository>([](core::ServiceContainer& c) {
            return std::make_shared<data::ModulosRepositoryImpl>(
                c.get<platform::BackendClient>(), c.get<platform::Preferences>(), c.get<platform::RealtimeDatabase>());
        });
    }
    if (!c.contains<ModulosProvider>()) {
        c.add<ModulosProvider>([](core::ServiceContainer& c) {
            return std::make_shared<ModulosProvider>(c.get<domain::ModulosRepository>(),
                                                     c.get<data::RtdbSignalsService>());
        });
    }
}

namespace {

constexpr std::chrono::milliseconds kConsultaRecibo{2000};

// The receipt's backend look-ups (run on a print worker; the coordinator bounds each by 2 s).
void agregarConsultasRecibo(core::ServiceContainer& c, PrintServicios& s) {
    // The function outlives this call, so it keeps a weak reference and takes a strong one only
    // for the length of a look-up. The bundle therefore does not keep the backend client alive at
    // shutdown.
    std::weak_ptr<platform::BackendClient> backend = c.get<platform::BackendClient>();
    s.puntosDeVenta = [backend](const QString& idVenta) -> std::optional<core::json::Json> {
        const auto b = backend.lock();
        if (!b) {
            return std::nullopt;
        }
        return b->from("ventas")
            .select("puntos_ganados, puntos_canjeados, descuento_puntos")
            .eq("id_venta", idVenta.toStdString())
            .timeout(kConsultaRecibo)
            .maybeSingle();
    };
    // Credit is optional: without its repository in the container the debt look-up stays unset, so
    // whoever uses the bundle has to test the function before calling it.
    if (c.contains<domain::CreditosRepository>()) {
        std::weak_ptr<domain::CreditosRepository> creditos = c.get<domain::CreditosRepository>();
        s.deudaConsolidada = [creditos](const QString& idNegocio, const std::optional<QString>& telefono,
                                        const std::optional<QString>& idCliente) -> std::optional<double> {
            const auto repo = creditos.lock();
            if (!repo) {
                return std::nullopt;
            }
            // A given phone decides the answer alone. If no account matches it, the result is
            // empty and the client id is not tried, even when one was passed.
            if (telefono) {
                const auto cuenta = repo->getClienteCreditoPorTelefono(idNegocio, telefono->trimmed());
                return cuenta ? std::optional(cuenta->totalDeudaConsolidada()) : std::nullopt;
            }
            const QString id = idCliente.value_or(QString()).trimmed();
            // Without a phone the whole portfolio of the business is fetched and searched in
            // order, and the first account with the same trimmed id gives the debt. Accounts that
            // carry no client id are skipped.
            for (const domain::CreditoCliente& cuenta : repo->getCarteraClientes(idNegocio)) {
                if (cuenta.idCliente && cuenta.idCliente->trimmed() == id) {
                    return cuenta.totalDeudaConsolidada();
                }
            }
            return std::nullopt;
        };
    }
    std::weak_ptr<platform::HttpClient> http = c.get<platform::HttpClient>();
    s.descargarLogo = [http](const QString& url) -> QByteArray {
        const auto cliente = http.lock();
        if (!cliente) {
            return {};
        }
        platform::HttpRequest request;
        request.url = url.toStdString();
        request.connectTimeout = kConsultaRecibo;
        // The total comes to 3 x 2000 = 6000 ms, while the connection alone may take 2000 ms of
        // it.
        request.timeout = 3 * kConsultaRecibo; // connect, answer and body, 2 s each
        // The limit is 4 x 1024 x 1024 = 4,194,304 bytes. The unsigned literals keep the product
        // unsigned.
        request.maxResponseBytes = 4u * 1024u * 1024u;
        request.followRedirects = true;
        try {
            const platform::HttpResponse r = cliente->send(request);
            // Only status 200 counts as a logo; any other answer gives empty bytes, the same
            // result as a failed request or a client that has gone.
            return r.status == 200 ? QByteArray::fromStdString(r.body) : QByteArray();
        } catch (const std::exception& error) {
            // The failure stops here with a log line, so a logo that cannot be fetched does not
            // throw into the printing code.
            qDebug().noquote() << "[PrintersProvider] Error al cargar bytes de logo (" + url + "):" << error.what();
        }
        return {};
    };
}

} // namespace

// Takes its holders from the container at once, so they must be registered by then. The window
// goes to the print UI host first, and the finished bundle is handed over at the end because it is
// moved from.
void conectarServiciosImpresion(core::ServiceContainer& c, QWidget* ventana) {
    auto printers = c.get<PrintersProvider>();
    printers->uiHost()->setVentanaPrincipal(ventana);
    printers->uiHost()->setAbrirPendientes(
        [cola = QPointer<data::PrintJobQueue>(printers->pendientes())](QWidget* sobre) {
            if (cola) {
                auto* dialogo = new ImpresionesPendientesDialog(cola, sobre);
                // The dialog is opened without waiting for it and nobody here keeps its pointer,
                // so it has to delete itself on closing.
                dialogo->setAttribute(Qt::WA_DeleteOnClose);
                dialogo->open();
            }
        });
    std::weak_ptr<ActiveEmpleadoProvider> operador = c.get<ActiveEmpleadoProvider>();
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    std::weak_ptr<NegocioProvider> negocio = c.get<NegocioProvider>();
    std::weak_ptr<CatalogoProvider> catalogo = c.get<CatalogoProvider>();
    std::weak_ptr<ModulosProvider> modulos = c.get<ModulosProvider>();

    PrintServicios s;
    s.operador = [operador]() -> std::optional<domain::Empleado> {
        const auto o = operador.lock();
        return o ? o->empleadoActivo() : std::nullopt;
    };
    s.perfil = [perfil]() -> std::optional<domain::UserProfile> {
        const auto p = perfil.lock();
        return p ? p->profile() : std::nullopt;
    };
    s.negocio = [negocio]() -> std::optional<domain::Negocio> {
        const auto n = negocio.lock();
        return n ? n->negocio() : std::nullopt;
    };
    s.productos = [catalogo]() -> std::vector<domain::Producto> {
        const auto c = catalogo.lock();
        return c ? c->productos() : std::vector<domain::Producto>{};
    };
    s.modulos = [modulos](const QString& idNegocio) -> std::optional<domain::ConfiguracionModulos> {
        const auto m = modulos.lock();
        // Switches are given only for the business they were loaded for. If the holder has A
        // loaded and B is asked for, the answer is empty, so A's configuration is not applied to
        // B's tickets; the same holds before the first load.
        if (!m || m->status() == ModulosProvider::Status::initial || m->idNegocioCargado() != idNegocio) {
            return std::nullopt;
        }
        return m->configuracion();
    };
    s.cargarModulos = [modulos](const QString& idNegocio) -> QFuture<void> {
        if (const auto m = modulos.lock()) {
            return m->cargar(idNegocio);
        }
        // With the holder gone the caller still gets a future that has completed normally. A
        // promise destroyed without finish() would leave its future cancelled instead.
        QPromise<void> listo;
        listo.start();
        listo.finish();
        return listo.future();
    };
    // The staff list names who served a sale and routes tickets by cook; read from the device copy once
    // a ticket needs it.
    auto staff = std::make_shared<std::vector<domain::Empleado>>();
    std::weak_ptr<domain::EmpleadosRepository> empleados = c.get<domain::EmpleadosRepository>();
    // Returns a copy of the shared list, which is empty until a load has succeeded. A caller can
    // keep its copy while a later load replaces the list.
    s.empleados = [staff] { return *staff; };
    s.cargarEmpleados = [staff, empleados](const QString& idNegocio) -> QFuture<void> {
        // The read captures only the weak repository and the business id by value, and the second
        // function takes the result. Both are independent of this function's locals, which are
        // gone by the time they run.
        return enSegundoPlano(
            qApp,
            [empleados, idNegocio] {
                const auto repo = empleados.lock();
                return repo ? repo->getEmpleados(idNegocio) : std::vector<domain::Empleado>{};
            },
            [staff](Resultado<std::vector<domain::Empleado>> r) {
                // A failed read leaves the previous list in place, so names already known remain
                // available. A repository that has gone counts as a successful read of nobody and
                // does empty the list.
                if (!r.ok()) {
                    qWarning().noquote() << "[PrintersProvider] No se pudo leer el personal:" << r.error;
                    return;
                }
                *staff = std::move(*r.valor);
            });
    };
    std::weak_ptr<domain::VentasRepository> ventas = c.get<domain::VentasRepository>();
    s.abonosDeVenta = [ventas](const QString& idNegocio, const QString& folio, const QDateTime& desde) {
        const auto repo = ventas.lock();
        // An empty list stands both for a sale without payments and for a repository that has
        // gone.
        return repo ? repo->getAbonosDeVenta(idNegocio, folio, desde) : std::vector<domain::MovimientoCaja>{};
    };
    agregarConsultasRecibo(c, s);
    // The orders holder is optional. When it is not registered the weak pointer starts out empty,
    // so the function below takes the same path as for a holder destroyed later.
    std::weak_ptr<PedidosProvider> pedidos =
        c.contains<PedidosProvider>() ? c.get<PedidosProvider>() : std::shared_ptr<PedidosProvider>();
    s.tieneAutolavado = [pedidos](const domain::Venta& venta, const data::DraftsPorLinea& drafts) {
        const auto p = pedidos.lock();
        if (!p) {
            // Without the orders holder the sale itself is the only evidence, and the drafts are
            // not looked at.
            return pedidos::tieneVehiculo(venta);
        }
        // The helper wants a plain list, so the keys are dropped and the drafts copied. The list
        // is a local passed by address, which is enough because the helper returns a plain answer
        // before it goes out of scope.
        std::vector<domain::DetalleVentaDraft> lista;
        lista.reserve(drafts.size());
        for (const auto& [id, draft] : drafts) {
            lista.push_back(draft);
        }
        return pedidos::ventaTieneAutolavado(venta, p->lineas(), &lista);
    };
    // This function is stored in the printers holder itself, so it captures a raw pointer: a
    // shared pointer to the holder would form a cycle and keep it alive for good.
    s.seleccionarCaja = [printers = printers.get()](QWidget* contexto, const QString& titulo) {
        return ModalSeleccionCajaImpresion::show(contexto, printers, titulo);
    };
    // The phone bridge of the local-network sync is not built: heavy media are never blocked yet.
    printers->setServicios(std::move(s));
}

} // namespace korvel::ui
