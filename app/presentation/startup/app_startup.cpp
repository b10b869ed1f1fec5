/*
 * Assembles the application around one window and takes it apart again. run() reads the
 * configuration, registers the service factories, opens the device store, builds the container,
 * connects the holders to one another and puts the gates in the window; an incomplete
 * configuration or a store that does not open ends it early with an error screen. The helper
 * functions pack container services into structs of callbacks, which the screens get instead of
 * the container. Callbacks that would tie long-lived holders together mostly keep weak pointers
 * and do nothing once their target is gone. The destructor works from the outside in: widgets,
 * signal-fed providers, pending work, and then the process-wide registries whose factories hold
 * services.
 */
#include "app/presentation/startup/app_startup.h"
#include "app/core/services/r2_storage_service.h"
#include "app/data/datasources/local/ticket_en_curso_local_data_source.h"
#include "app/platform/media/image_picker.h"
#include "app/platform/upload/presigned_upload.h"
#include "app/presentation/providers/cobro/cobro_state.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/ticket_en_curso.h"
#include "app/presentation/screens/ajustes/ajustes_registro.h"
#include "app/presentation/screens/auth/menu_onboarding_screen.h"
#include "app/presentation/screens/caja/ingreso_corte_ledger_erp.h"
#include "app/presentation/screens/erp/consola/registro_consola_erp.h"
#include "app/presentation/screens/settings/impresoras_screen.h"
#include "app/presentation/screens/settings/widgets/operacion_impresion_rol_card.h"
#include "app/presentation/startup/after_first_paint.h"
#include "app/presentation/startup/agenda_wiring.h"
#include "app/presentation/startup/ai_stock_wiring.h"
#include "app/presentation/startup/ajustes_hub_wiring.h"
#include "app/presentation/startup/ajustes_wiring.h"
#include "app/presentation/startup/alimentar_desde_perfil.h"
#include "app/presentation/startup/auth_wiring.h"
#include "app/presentation/startup/catalogo_wiring.h"
#include "app/presentation/startup/clientes_registration.h"
#include "app/presentation/startup/cobro_wiring.h"
#include "app/presentation/startup/confirmacion_cierre.h"
#include "app/presentation/startup/cortes_historial_wiring.h"
#include "app/presentation/startup/creditos_dialogos_wiring.h"
#include "app/presentation/startup/creditos_registration.h"
#include "app/presentation/startup/cuentas_por_cobrar_wiring.h"
#include "app/presentation/startup/erp_consola_wiring.h"
#include "app/presentation/startup/pos_order_servicios.h"
// The ledger export and settings.
#include "app/presentation/startup/ajustes_erp_wiring.h"
// Ledger categories in the ERP console.
#include "app/presentation/startup/categorias_erp_wiring.h"
#include "app/presentation/startup/erp_graficos_wiring.h"
#include "app/presentation/startup/erp_registration.h"
#include "app/presentation/startup/lan_registration.h"
#include "app/presentation/startup/menu_onboarding_wiring.h"
#include "app/presentation/startup/movimientos_caja_wiring.h"
#include "app/presentation/startup/nominas_registration.h"
#include "app/presentation/startup/notificaciones_wiring.h"
#include "app/presentation/startup/pedido_detalle_wiring.h"
#include "app/presentation/startup/pedido_existente_wiring.h"
#include "app/presentation/startup/registro_wiring.h"
#include "app/presentation/startup/reimpresion_wiring.h"
#include "app/presentation/startup/sync_registration.h"
#include "app/presentation/startup/ventas_registration.h"
#include "app/presentation/tablet/impresoras_shell.h"
#include "app/presentation/utils/reimpresion_comprobantes_helper.h"
#include "app/presentation/utils/ticket_navigation_helper.h"
#include "app/presentation/widgets/click_guard.h"
#include "app/presentation/widgets/dialogo_ajustado.h"

#include "app/core/services/image_cache_service.h"
#include "app/core/services/offline_pin_verifiers.h"
#include "app/core/services/package_info.h"
#include "app/core/services/sesion_backend_bridge.h"
#include "app/core/services/supabase_auth_bridge.h"
#include "app/core/services/windows_updater_service.h"
#include "app/core/telemetry/telemetry_startup.h"
#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/auto_updater_remote_data_source.h"
#include "app/data/datasources/remote/registro_actividad_remote_data_source.h"
#include "app/data/datasources/remote/ventas_remote_data_source.h"
#include "app/data/repositories/actividad/registro_actividad_repository_impl.h"
#include "app/data/repositories/auto_updater_repository_impl.h"
#include "app/data/repositories/catalogo/catalogo_repository_impl.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/data/repositories/empleados/empleados_repository_impl.h"
#include "app/data/repositories/negocio/negocio_repository_impl.h"
#include "app/data/repositories/profile/profile_repository_impl.h"
#include "app/data/services/desktop_phone_auth_service.h"
#include "app/data/services/linux_dev_auth_service.h"
#include "app/data/services/printing/printer_transport_driver.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/data/services/sync/sync_manager.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/platform/app_lifecycle.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/documents/qt_file_dialog_service.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/http/supabase_logging_client.h"
#include "app/platform/local_store/local_store_error.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/platform/qt_clipboard.h"
#include "app/platform/qt_link_opener.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/platform/secrets/secret_store.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/navigation/pedido_detalle_apertura.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/auto_updater_provider.h"
#include "app/presentation/providers/cart/cart_feed.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/horarios_provider.h"
#include "app/presentation/providers/marketing_provider.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/notificaciones/pos_notification_coordinator.h"
#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/providers/pedido_cart_hydrator.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/printers/printers_rtdb_sync_helper.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/providers/registros_no_sincronizados_provider.h"
#include "app/presentation/providers/repartidores_locales_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/providers/ventas_provider.h"
#include "app/presentation/providers/vigias_aplicacion.h"
#include "app/presentation/routing/app_gates.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/routing/session_wiring.h"
#include "app/presentation/screens/auth/login_phone_screen.h"
#include "app/presentation/screens/auth/pin_login_screen.h"
#include "app/presentation/screens/auth/selector_rol_turno_screen.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/caja/corte_caja_screen.h"
#include "app/presentation/screens/caja/ticket_corte_impresion.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/mostrar_modificadores.h"
#include "app/presentation/screens/kds/kds_screen.h"
#include "app/presentation/screens/kds/tablet_kds_board.h"
#include "app/presentation/screens/pedidos/pedidos_screen.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_textos.h"
#include "app/presentation/screens/reportes/reportes_screen.h"
#include "app/presentation/screens/sync/registros_no_sincronizados_screen.h"
#include "app/presentation/startup/asistencias_wiring.h"
#include "app/presentation/startup/autoservicio_wiring.h"
#include "app/presentation/startup/dashboard_wiring.h"
#include "app/presentation/startup/empleados_wiring.h"
#include "app/presentation/startup/horarios_wiring.h"
#include "app/presentation/startup/marketing_wiring.h"
#include "app/presentation/startup/mesas_registration.h"
// The staff screen's payroll tab.
#include "app/presentation/startup/nominas_tab_wiring.h"
#include "app/presentation/startup/pos_order_wiring.h"
#include "app/presentation/startup/precios_wiring.h"
#include "app/presentation/startup/print_wiring.h"
#include "app/presentation/startup/vinculaciones_wiring.h"
#include "app/presentation/startup/visibilidad_b2c_wiring.h"
// The owner's audit and accounts.
#include "app/presentation/startup/finanzas_wiring.h"
// The ledger's transaction form.
#include "app/presentation/startup/erp_transacciones_wiring.h"
// Waste records.
#include "app/presentation/startup/erp_mermas_wiring.h"
// The console's accounts screen.
#include "app/presentation/startup/grupos_wiring.h"
// The staff screen's payroll tab.
#include "app/presentation/startup/nominas_tab_wiring.h"
// Suppliers.
#include "app/presentation/startup/proveedores_wiring.h"
// The console's reminders screen.
#include "app/presentation/startup/recordatorios_wiring.h"
// Reminders and the console's due notices.
#include "app/presentation/startup/avisos_vencimiento_wiring.h"
#include "app/presentation/startup/recordatorios_registration.h"
// Recurring payments.
#include "app/presentation/startup/pagos_habituales_registration.h"
// The console's recurring payments screen.
#include "app/presentation/startup/kds_wiring.h"
#include "app/presentation/startup/pagos_habituales_wiring.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/utils/whatsapp_envio.h"
#include "app/presentation/widgets/app_scale_wrapper.h"
#include "app/presentation/widgets/centered_message_screen.h"
#include "app/presentation/widgets/impresiones_pendientes_chip.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QPromise>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <condition_variable>

namespace korvel::ui {

namespace {

void diagnostic(const QString& line) {
    // Without noquote, QDebug would wrap the text in quotes and escape its special characters.
    qWarning().noquote() << line;
}

// Reads a `.env` file; throws with the reason when it is missing, unreadable or empty.
platform::PlatformConfig readEnvFile(const QString& path) {
    QFile file(path);
    // Tested apart from open() so that a missing file gets its own reason. The texts thrown here
    // are gathered by loadEnv, and run() shows them on the configuration error screen.
    if (!file.exists()) {
        throw std::runtime_error("no existe " + path.toStdString());
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(file.errorString().toStdString());
    }
    const QByteArray text = file.readAll();
    // A file holding nothing but blanks or line breaks counts as empty: "\n  \n" trims to nothing
    // and throws, instead of passing as a configuration without keys.
    if (text.trimmed().isEmpty()) {
        throw std::runtime_error("el archivo está vacío");
    }
    return platform::PlatformConfig::fromEnvText(text.toStdString());
}

// What the opening screen reads: the profile now; the operator and the staff list once the operator session
// is in the container.
AperturaCajaServicios serviciosApertura(core::ServiceContainer& c) {
    // Each call makes a new bundle with its own staff list. Staff loaded through one bundle does
    // not show in another, so empleados and cargarEmpleados have to be taken from the same one.
    AperturaCajaServicios s;
    s.cortes = c.get<CortesCajaProvider>();
    auto profile = c.get<ProfileProvider>();
    s.perfil = [profile] { return profile->profile(); };
    s.idNegocioActivo = [profile] { return profile->idNegocioActivo(); };
    // The staff list from the device's copy, read in the background when a cash screen opens.
    auto staff = std::make_shared<std::vector<domain::Empleado>>();
    auto empleados = c.get<domain::EmpleadosRepository>();
    // Returns a copy of the shared list. It is empty until a cargarEmpleados of this same bundle
    // has finished, and a later load replaces it whole.
    s.empleados = [staff] { return *staff; };
    s.cargarEmpleados = [staff, empleados, profile](std::function<void()> listo) {
        const auto negocio = profile->idNegocioActivo();
        // Without an active business nothing is read and listo is not called. A screen therefore
        // cannot count on listo arriving and has to work with the list as it stands.
        if (!negocio) {
            return;
        }
        enSegundoPlano(
            qApp, [empleados, id = *negocio] { return empleados->getEmpleados(id); },
            [staff, listo](Resultado<std::vector<domain::Empleado>> r) {
                // A failed read keeps the previous list and is just logged; listo is not called in
                // that case either.
                if (!r.ok()) {
                    qWarning().noquote() << "[CorteCaja] No se pudo leer el personal:" << r.error;
                    return;
                }
                *staff = std::move(*r.valor);
                if (listo) {
                    listo();
                }
            });
    };
    std::weak_ptr<ActiveEmpleadoProvider> operador = c.get<ActiveEmpleadoProvider>();
    // The operator with the role chosen for this shift, which decides over its main role.
    s.operador = [operador]() -> std::optional<domain::Empleado> {
        const auto o = operador.lock();
        if (!o || !o->empleadoActivo()) {
            return std::nullopt;
        }
        // Works on a copy, so putting the shift's role in it leaves the provider's employee as it
        // was. For an employee whose main role is A and who took role B for the shift, the result
        // carries B; without a shift role it carries A.
        domain::Empleado e = *o->empleadoActivo();
        if (const auto rol = o->actingRole()) {
            e.rol = *rol;
        }
        return e;
    };
    s.cambiarRol = [operador] {
        if (const auto o = operador.lock()) {
            o->solicitarCambioDeRol(false);
        }
    };
    s.regresarAlPin = [operador] {
        if (const auto o = operador.lock()) {
            o->logoutEmpleado();
        }
    };
    return s;
}

// What the closing screen reaches. The operator session, the sales state holder, tables and the activity
// log join here as they land; until then their steps are skipped (see CierreCajaServicios).
CorteCajaServicios serviciosCorte(core::ServiceContainer& c) {
    CorteCajaServicios s;
    // One opening bundle feeds the whole closing struct, so the closing screen, the opening screen
    // it can build and the authorization steps see the same staff list and the same operator.
    const AperturaCajaServicios apertura = serviciosApertura(c);
    s.cortes = apertura.cortes;
    s.perfil = apertura.perfil;
    s.idNegocioActivo = apertura.idNegocioActivo;
    s.operador = apertura.operador;
    // Optional service: when it is not registered, the field keeps its default instead of the
    // lookup being attempted.
    if (c.contains<RegistrosNoSincronizadosProvider>()) {
        s.registrosNoSincronizados = c.get<RegistrosNoSincronizadosProvider>();
    }
    s.empleados = apertura.empleados;
    s.cargarEmpleados = apertura.cargarEmpleados;
    s.cierre.cortes = s.cortes;
    s.cierre.idNegocioActivo = s.idNegocioActivo;
    s.cierre.ledger = std::make_shared<IngresoCorteLedgerErp>(c.get<ErpProvider>());
    auto printers = c.get<PrintersProvider>();
    // The trailing then drops the integer result, which turns the print job into the plain
    // QFuture<void> that the closing sequence waits on. The anchor is a QPointer because the
    // screen may close while the ticket prints.
    s.cierre.imprimirTicket = [printers](const TicketCorteDatos& ticket, QPointer<QWidget> anchor) {
        return imprimirTicketCorte(*printers, ticket, anchor).then([](int) {});
    };
    s.reimprimirMovimiento = [](QWidget* contexto, const domain::MovimientoCaja& m, const QString& nombre) {
        ReimpresionComprobantesHelper::OpcionesMovimiento opciones;
        // An empty name becomes nullopt, so the reprint sees "no name given" and not a blank name.
        opciones.nombreUsuario = nombre.isEmpty() ? std::nullopt : std::optional(nombre);
        (void)ReimpresionComprobantesHelper::reimprimirMovimientoCaja(contexto, m, true, opciones);
    };
    s.elegirCajaAbierta = [guardia = fuentesGuardia(c, apertura)](QWidget* contexto) {
        return DialogoSeleccionCajaCobro::show(contexto, guardia);
    };
    auto perfil = apertura.perfil;
    auto operadorActual = apertura.operador;
    // Names who asks for the close. The operator comes first, already carrying the shift's role,
    // since operadorActual put it there; the profile stands in when nobody entered a PIN, and
    // nullopt means neither is known. The role goes in its wire form, through memberName.
    s.cierre.solicitante = [perfil, operadorActual]() -> std::optional<Solicitante> {
        if (const auto o = operadorActual()) {
            return Solicitante{o->id, o->nombre, domain::memberName(o->rol)};
        }
        const auto p = perfil();
        if (!p) {
            return std::nullopt;
        }
        return Solicitante{p->id, p->nombre, domain::memberName(p->rol)};
    };
    std::weak_ptr<ActiveEmpleadoProvider> operador = c.get<ActiveEmpleadoProvider>();
    s.cierre.logoutEmpleado = [operador](const QString& motivo) {
        if (const auto o = operador.lock()) {
            o->logoutEmpleado(motivo);
        }
        // The close waits on a future, so an already finished one is returned whether or not there
        // was a provider to log out. start and finish come before the promise goes out of scope,
        // because a QPromise destroyed unfinished cancels its future.
        QPromise<void> hecho;
        hecho.start();
        hecho.finish();
        return hecho.future();
    };
    auto bitacora = c.get<RegistroActividadProvider>();
    // Translates the stored record into the provider's event. Missing description, requester and
    // authorization method turn into empty strings, while amount, details, cash session id and the
    // authorizing administrator are passed on as they are.
    s.cierre.registrarEvento = [bitacora](const domain::RegistroActividad& r) {
        RegistroActividadProvider::Evento e;
        e.tipoEvento = r.tipoEvento;
        e.titulo = r.titulo;
        e.descripcion = r.descripcion.value_or(QString());
        e.monto = r.monto;
        e.idNegocio = r.idNegocio;
        e.idUsuarioSolicitante = r.idUsuarioSolicitante.value_or(QString());
        e.nombreSolicitante = r.nombreSolicitante.value_or(QString());
        e.rolSolicitante = r.rolSolicitante.value_or(QString());
        e.metodoAutorizacion = r.metodoAutorizacion.value_or(QString());
        e.detallesJson = r.detallesJson;
        e.idCorte = r.idCorte;
        e.idAdminAutorizador = r.idAdminAutorizador;
        e.nombreAdminAutorizador = r.nombreAdminAutorizador;
        bitacora->registrarEvento(e);
    };
    s.autorizacion.operador = operadorActual;
    auto ventas = c.get<VentasProvider>();
    s.cierre.ventasPendientes = [ventas](const QString& idNegocio) {
        return ventas->getVentasPendientesDePago(idNegocio);
    };
    s.cierre.mandarACredito = [ventas](const QString& idCorte, const QStringList& ids) {
        return ventas
            ->mandarVentasPendientesACredito(idCorte, ids)
            // Runs only while the provider lives; a reference held here would free it inside its own call.
            .then(ventas.get(), [v = ventas.get()](bool enviadas) -> std::optional<QString> {
                // The result is the error text, so nullopt means success. When the provider
                // refuses without leaving a message, the fixed text is used, so a failure is not
                // mistaken for a success.
                if (enviadas) {
                    return std::nullopt;
                }
                return v->errorMessage().value_or(QStringLiteral("no se pudieron enviar"));
            });
    };
    // Credited sales leave the unpaid columns of the orders board.
    std::weak_ptr<PedidosProvider> pedidos = c.get<PedidosProvider>();
    // Held weakly: the close does not need the board, and when it is gone the refresh is simply
    // skipped.
    s.cierre.refrescarPedidos = [pedidos] {
        if (const auto p = pedidos.lock()) {
            (void)p->refresh();
        }
    };
    std::weak_ptr<MesasProvider> mesas = c.get<MesasProvider>();
    s.cierre.liberarMesa = [mesas](const QString& idMesa) -> QFuture<void> {
        // A tables provider that is gone counts as a table already released: the finished future
        // below lets the close go on instead of waiting for an answer that would not come.
        if (const auto m = mesas.lock()) {
            return m->liberarMesa(idMesa);
        }
        QPromise<void> hecho;
        hecho.start();
        hecho.finish();
        return hecho.future();
    };
    s.autorizacion.idNegocio = s.idNegocioActivo;
    // The close's PIN is checked by the backend on a worker; the dialog falls back to the operator's own
    // verifier only when the backend cannot be reached.
    std::shared_ptr<domain::VentasRepository> ventasRepo = c.get<domain::VentasRepository>();
    s.autorizacion.verificarPin = [ventasRepo](const QString& idNegocio, const QString& pin) {
        // The arguments are copied into the task because it outlives this call. The outcomes below
        // come back as states in the result, not as exceptions, so the dialog has a single path to
        // handle.
        return QtConcurrent::run(hilosDeLaAplicacion(), [ventasRepo, idNegocio, pin]() -> ResultadoPinAutorizacion {
            using E = ResultadoPinAutorizacion::Estado;
            try {
                const auto v = ventasRepo->verificarPinAutorizacion(idNegocio, pin);
                // Rejected and no connection must stay apart: rejected is a final answer, while no
                // connection lets the dialog try the operator's own verifier. sinConexion breaks
                // out of the switch and shares the return below it with any state not listed.
                switch (v.estado) {
                case domain::VerificacionPinAutorizacion::Estado::autorizado:
                    return {E::autorizado, v.nombre, v.idEmpleado, {}};
                case domain::VerificacionPinAutorizacion::Estado::rechazado:
                    return {E::rechazado, {}, {}, {}};
                case domain::VerificacionPinAutorizacion::Estado::sinConexion:
                    break;
                }
                return {E::sinConexion, {}, {}, {}};
            } catch (const domain::EmpleadoFueraDeTurnoException&) {
                // This catch stands before the general one so that an employee off shift gets a
                // state of their own. In the general catch it would arrive as a plain error with a
                // message.
                return {E::fueraDeTurno, {}, {}, {}};
            } catch (const std::exception& error) {
                return {E::error, {}, {}, QString::fromUtf8(error.what())};
            }
        });
    };
    // Told, not asked: the alert goes out in the background and a failure is only logged.
    s.autorizacion.alertaAdmin = [ventasRepo](const AlertaCierreCaja& a) {
        domain::AlertaAdminInformativa alerta;
        alerta.idCajero = a.idCajero;
        alerta.nombreCajero = a.nombreCajero;
        alerta.idNegocio = a.idNegocio;
        alerta.motivo = a.motivo;
        alerta.tipo = a.tipo;
        alerta.monto = a.monto;
        alerta.titulo = a.titulo;
        // Turns an absent amount into a JSON null, so it does not read as zero. A close without a
        // count sends null for efectivo_contado and diferencia, while a count that matches exactly
        // sends diferencia as 0.0.
        const auto nulo = [](const std::optional<double>& v) { return v ? core::json::Json(*v) : core::json::Json(); };
        alerta.metadata = core::json::Json{{"id_corte", core::json::toStd(a.idCorte)},
                                           {"efectivo_contado", nulo(a.efectivoContado)},
                                           {"efectivo_esperado", a.efectivoEsperado},
                                           {"diferencia", nulo(a.diferencia)}};
        hilosDeLaAplicacion()->start([ventasRepo, alerta] {
            // The task runs on a pool thread with nobody above it to catch, so an exception
            // leaving it would end the process. It is logged here and the close, which did not
            // wait for it, is unaffected.
            try {
                ventasRepo->emitirAlertaAdminInformativa(alerta);
            } catch (const std::exception& error) {
                qWarning().noquote() << "[CorteCaja] Alerta de cierre no enviada:" << QString::fromUtf8(error.what());
            }
        });
    };
    // Captures the bundle by value and builds a new screen on each call, without a parent, so the
    // caller takes ownership of it. The screen shares the staff list with the closing screen it
    // came from.
    s.apertura = [apertura](std::optional<QString> id, std::optional<QString> nombre) -> QWidget* {
        return new AperturaCajaScreen(apertura, std::move(id), std::move(nombre));
    };
    conectarHistorialCortes(c, s);
    conectarMovimientosCaja(c, s, fuentesAutorizacionAdmin(c, apertura));
    return s;
}

} // namespace

StartupPaths StartupPaths::defaultPaths() {
    StartupPaths paths;
    paths.dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Located from the executable's folder, whereas the next path follows the directory the
    // program was started from. loadEnv tries them in this order.
    paths.bundledEnvFile = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/.env"));
    paths.workingEnvFile = QDir::current().filePath(QStringLiteral(".env"));
    // The store belongs to the IsarService singleton and is handed out by reference. AppStartup
    // keeps a plain pointer to it and must not delete it. Being a function, this step can be
    // replaced by whoever fills in the paths.
    paths.openLocalStore = [](const QString& folder) -> platform::LocalStore& {
        data::IsarService::init(folder);
        return data::IsarService::instance().db();
    };
    paths.telemetry = true;
    return paths;
}

namespace {
// Limit for each wait of the destructor, not for all of them together. It is used three times, so
// with work that hangs in all three the waits can add up to 3 x 20000 ms, one minute.
constexpr int kEsperaTrabajosAlSalirMs = 20000;
} // namespace

// The window is the QObject parent, so deleting the window deletes this object as one of its
// children. The destructor therefore can run in the middle of the window's own teardown.
AppStartup::AppStartup(StartupPaths paths, QMainWindow* window)
    : QObject(window), _paths(std::move(paths)), _window(window) {}

AppStartup::~AppStartup() {
    // The window's widgets go first, while the services they watch still live: stopping a service below signals
    // them, and a widget that rebuilt itself into a window already being torn down (the host deletes this object
    // as the window's child) crashed inside Qt after a clean exit.
    if (_window != nullptr) {
        // The children are copied to a list first because deleting a widget changes the window's
        // child list during the walk. QPointer covers a widget that goes as a side effect of
        // deleting an earlier one: its entry turns null, and deleting null does nothing.
        QList<QPointer<QWidget>> vistas;
        for (QObject* hijo : _window->children()) {
            // This object is itself a child of the window. The test leaves it and the other
            // non-widget children alone; deleting it here would start the destructor a second
            // time.
            if (hijo != nullptr && hijo->isWidgetType()) {
                vistas << static_cast<QWidget*>(hijo);
            }
        }
        for (const QPointer<QWidget>& vista : vistas) {
            delete vista.data();
        }
    }
    // A charge's last steps (its receipt, the drawer) outlive their screen on the application object and hold the
    // services below: they end now, while those services and the store still live, not after the program went.
    if (!esperarVigiasDeLaAplicacion(kEsperaTrabajosAlSalirMs)) {
        qWarning() << "[AppStartup] Pasos de cobro sin terminar al salir:" << vigiasPendientesDeLaAplicacion();
    }
    // Providers fed by the backend's signals stop listening here: something may still hold them, and a signal
    // arriving after the program went would start work on services that are gone.
    try {
        // The container is null when run() ended at an error screen, hence the test before each
        // lookup. The try block is there because a destructor is noexcept by default: an exception
        // leaving it would end the process before the steps below.
        if (_container && _container->contains<PedidosProvider>()) {
            _container->get<PedidosProvider>()->stop();
        }
        if (_container && _container->contains<DashboardProvider>()) {
            _container->get<DashboardProvider>()->stop();
        }
        if (_container && _container->contains<NotificationsProvider>()) {
            _container->get<NotificationsProvider>()->stop();
        }
        if (_container && _container->contains<PosNotificationCoordinator>()) {
            _container->get<PosNotificationCoordinator>()->dispose();
        }
    } catch (const std::exception& e) {
        qWarning() << "[AppStartup] Al detener los proveedores:" << e.what();
    }
    // Work left on the shared pool reads and writes the device store, which closes after the program: it ends
    // first. Bounded, so a network read that hangs cannot hold the exit for ever.
    if (!QThreadPool::globalInstance()->waitForDone(kEsperaTrabajosAlSalirMs)) {
        qWarning() << "[AppStartup] Trabajos en segundo plano sin terminar al salir:"
                   << QThreadPool::globalInstance()->activeThreadCount();
    }
    // And what the stopping providers left on the application's own threads.
    if (!esperarVigiasDeLaAplicacion(kEsperaTrabajosAlSalirMs)) {
        qWarning() << "[AppStartup] Trabajos de la aplicación sin terminar al salir:"
                   << vigiasPendientesDeLaAplicacion();
    }
    // The closing screen holds services of this container.
    unregisterNavigationScreen(QStringLiteral("cash"));
    // These registries are process-wide, and the factories put in them by run() captured shared
    // pointers from this container. Left in place they would keep those services alive after this
    // object. The calls also run when startup stopped at an error screen, so removing an entry
    // that was not registered has to be harmless.
    unregisterNavigationScreen(QStringLiteral("orders"));
    ContextoCobro::predeterminado() = {};
    quitarIdentificacionCliente();
    unregisterNavigationScreen(QStringLiteral("kds"));
    unregisterNavigationScreen(QStringLiteral("settings"));
    quitarDiagnosticoSoporte();
    unregisterNavigationScreen(QStringLiteral("reports"));
    unregisterNavigationScreen(QStringLiteral("perfil_negocio"));
    unregisterNavigationScreen(QStringLiteral("schedules"));
    unregisterNavigationScreen(QStringLiteral("visibilidad_b2c"));
    unregisterNavigationScreen(QStringLiteral("catalog"));
    unregisterNavigationAction(QStringLiteral("erp"));
    quitarPantallaAiStock();
    quitarVinculaciones();
    quitarPantallasAgenda();
    unregisterNavigationScreen(RegistrosNoSincronizadosScreen::kIdNavegacion);
    quitarPantallasMarketing();
    quitarPantallaEmpleados();
    quitarPestanaAsistencias();
    // The staff screen's payroll tab.
    quitarPestanaNominas();
    quitarReservaciones();
    // Assigning an empty factory or a null repository releases what the static holder kept, in the
    // same way as the removals above.
    setFabricaPedidoDetalle({});
    TicketNavigationHelper::setVentasRepository({});
    quitarReimpresiones();
    quitarPantallaCuentasPorCobrar();
    // The owner's audit and accounts.
    quitarPantallasFinanzas();
    // This registry lives inside the container, unlike the process-wide ones above, so it is
    // reached through it and has to be emptied while the container still exists.
    if (_container && _container->contains<erp::RegistroConsolaErp>()) {
        _container->get<erp::RegistroConsolaErp>()->vaciar();
    }
}

std::optional<platform::PlatformConfig> AppStartup::loadEnv(QStringList& reasons) const {
    // The bundled file first, then the working directory's; a missing bundled file is the normal case when
    // running from a checkout, so only the final failure is worth a warning.
    for (const QString& path : {_paths.bundledEnvFile, _paths.workingEnvFile}) {
        // Each file is tried on its own, so a failure adds one reason and the loop goes on to the
        // next path. With the bundled file missing and the working one valid, the caller gets the
        // configuration and also one reason, so a non-empty list does not by itself mean failure.
        try {
            auto config = readEnvFile(path);
            qInfo().noquote() << QStringLiteral("Configuración cargada desde %1").arg(QDir::toNativeSeparators(path));
            return config;
        } catch (const std::exception& error) {
            reasons << QString::fromStdString(error.what());
        }
    }
    return std::nullopt;
}

// The result is returned and also kept in _outcome. The container exists afterwards just for
// Outcome::running: configError returns before it is made and storeError drops it again, which is
// why the destructor tests it for null.
AppStartup::Outcome AppStartup::run() {
    if (_paths.telemetry) {
        core::initTelemetry();
    }
    // Dialogs and sheets opened by a click ignore the second half of a double click; dialogs fit the window.
    ClickGuard::instalar();
    AjusteDialogos::instalar();
    // Creates the folder with any missing parents before the preferences file and the store are
    // placed in it. An existing folder is left as it is.
    QDir().mkpath(_paths.dataFolder);
    _preferences = std::make_shared<platform::SettingsPreferences>(
        QDir(_paths.dataFolder).filePath(QStringLiteral("preferences.ini")));
    // An operator session never survives a restart.
    _preferences->remove(QString::fromLatin1(kActiveEmpleadoKey));

    QStringList envReasons;
    // When neither file could be read, a default configuration takes its place, so the single
    // hasBackend test below decides for both unreadable files and files without the keys.
    _config = loadEnv(envReasons).value_or(platform::PlatformConfig{});
    if (!_config.hasBackend()) {
        // Fewer than two reasons means at least one file was read and it was the keys that were
        // missing. With the bundled file absent and the working one lacking the address, there is
        // one reason and the missing keys are added as the second. With both files unreadable
        // there are already two, and the key message would mislead.
        if (envReasons.size() < 2) {
            envReasons << QStringLiteral("falta SUPABASE_URL o SUPABASE_ANON_KEY");
        }
        const QString reason = envReasons.join(QStringLiteral("; "));
        diagnostic(QStringLiteral("Configuración incompleta (.env): %1").arg(reason));
        _window->setCentralWidget(makeConfigErrorScreen(reason));
        _outcome = Outcome::configError;
        return _outcome;
    }

    // The backend client first (failed calls feed the breadcrumbs), then crash protection, which reports the
    // previous run through it.
    _container = std::make_unique<core::ServiceContainer>();
    // Set before any service is registered, so that errors the container reports from its
    // factories reach the log from the first one on.
    _container->setErrorHandler([](const QString& error) { diagnostic(QStringLiteral("ERROR: ") + error); });
    registerServices();
    // The result is dropped on purpose: the lookup makes the client now, together with the HTTP
    // client, secrets, sign-in and session bridge it needs. None of those factories touches
    // LocalStore, so this works before the store is open.
    _container->get<platform::BackendClient>();
    // The network steps that the first screen does not need wait for its first frame (crash reports of the
    // previous run, the update check): libcurl and its TLS stack load only then.
    auto* afterFirstPaint = new AfterFirstPaint(_window, this);
    if (_paths.telemetry) {
        // The closure carries its own copies of the key and the address. It runs later, possibly
        // after the container was dropped by a store error, and needs nothing from it.
        afterFirstPaint->add(
            [anonKey = QString::fromStdString(_config.supabaseAnonKey),
             url = QString::fromStdString(_config.supabaseUrl)] { core::startCrashProtection(anonKey, url); });
    }

    // Used for the error screen's text. The opening step receives the folder, not this path.
    const QString storeFile = QDir(_paths.dataFolder).filePath(QStringLiteral("default.sqlite"));
    try {
        // Must be set before build(): the LocalStore factory throws while _store is null, and the
        // ticket in progress, which is made during the build, asks for it.
        _store = &_paths.openLocalStore(_paths.dataFolder);
    } catch (const std::exception& error) {
        // Selling without the store would lose offline sales; the file is left untouched for support.
        StoreProblem problem = StoreProblem::cannotOpen;
        // Two problems get a screen of their own, write protection and damage. Any other store
        // problem, or an exception of another type, keeps the general cannotOpen.
        if (const auto* storeError = dynamic_cast<const platform::LocalStoreError*>(&error)) {
            using Open = platform::LocalStoreError::OpenProblem;
            if (storeError->problem() == Open::writeProtected) {
                problem = StoreProblem::writeProtected;
            } else if (storeError->problem() == Open::damaged) {
                problem = StoreProblem::damaged;
            }
        }
        const QString reason = QString::fromStdString(error.what());
        diagnostic(QStringLiteral("Error al abrir la base de datos local: %1").arg(reason));
        _window->setCentralWidget(makeStoreErrorScreen(storeFile, problem, reason));
        // Drops the services already made for the backend client. The error screen was given plain
        // values, so it does not depend on them.
        _container.reset();
        _outcome = Outcome::storeError;
        return _outcome;
    }

    _container->build();
    new ConfirmacionCierre(_window, _container->get<CartProvider>(), _container->get<TicketEnCurso>(), this);

    auto auth = _container->get<platform::AuthClient>();
    auto bridge = _container->get<core::SupabaseAuthBridge>();
    auto updater = _container->get<AutoUpdaterProvider>();
    // The signed-in user: the sign-in app's, else the desktop sign-in's.
    const auto currentUid = [auth, bridge]() -> std::optional<QString> {
        const auto user = auth->currentUser();
        return user ? std::optional(QString::fromStdString(user->uid)) : bridge->uidSesionDev();
    };
    auto* session = new SessionWiring(currentUid, _container->get<ProfileProvider>(),
                                      _container->get<NegocioProvider>(), this, _container->get<CatalogoProvider>());
    session->setCortesCaja(_container->get<CortesCajaProvider>());
    session->setPedidos(_container->get<PedidosProvider>());
    session->setDashboard(_container->get<DashboardProvider>());
    session->setRegistrosNoSincronizados(_container->get<RegistrosNoSincronizadosProvider>());
    session->setModificadores(_container->get<ModificadoresProvider>());
    conectarAlimentacionCarrito(_container->get<CartProvider>(), _container->get<NegocioProvider>(),
                                _container->get<SettingsProvider>());
    // The modifier dialog reads the cart and the catalogue wherever it is opened from.
    ContextoModificadores::predeterminado().carrito = _container->get<CartProvider>().get();
    // Plain pointers, like the cart above: the container owns both objects, and the context adds
    // nothing to their lifetime.
    ContextoModificadores::predeterminado().catalogo = _container->get<CatalogoProvider>().get();
    conectarIdentificacionCliente(*_container);
    auto printers = _container->get<PrintersProvider>();
    auto profile = _container->get<ProfileProvider>();
    // Bound to the active business at every profile change; cleared once no business is known.
    // The connection lives as long as both holders: it keeps them weakly, or they would keep each other (and
    // the print queue writing to this program's store) alive after the program went.
    connect(profile.get(), &ProfileProvider::changed, printers.get(),
            [impresoras = printers.get(), perfilDebil = std::weak_ptr<ProfileProvider>(profile),
             puenteDebil = std::weak_ptr<core::SupabaseAuthBridge>(bridge)] {
                // Queued, so the binding happens after the profile's signal has reached its other
                // listeners and not in the middle of them. The plain pointer to the printers is
                // enough here because Qt discards a queued call whose receiver has been destroyed.
                QMetaObject::invokeMethod(
                    impresoras,
                    [impresoras, perfilDebil, puenteDebil] {
                        const auto profile = perfilDebil.lock();
                        const auto bridge = puenteDebil.lock();
                        if (!profile || !bridge) {
                            return;
                        }
                        // The active business wins, then the one selected in the device session,
                        // then an empty text. With neither known, the printers are cleared only in
                        // the initial state; in any other state, such as a reload, the earlier
                        // binding is left in place.
                        const auto negocio =
                            profile->idNegocioActivo().value_or(bridge->idNegocioSeleccionado().value_or(QString()));
                        if (!negocio.isEmpty()) {
                            impresoras->vincularNegocio(negocio);
                        } else if (profile->status() == ProfileProvider::Status::initial) {
                            impresoras->limpiarPorCierreSesion();
                        }
                    },
                    Qt::QueuedConnection);
            });
    alimentarEmpleados(_container->get<EmpleadosProvider>(), profile, bridge);
    alimentarMarketing(_container->get<MarketingProvider>(), profile);
    alimentarDesdePerfil(_container->get<HorariosProvider>(), profile);
    session->setRealtime(_container->get<data::RtdbSignalsService>());
    session->setHorarios(_container->get<HorariosProvider>());
    session->setModulos(_container->get<ModulosProvider>());
    auto operador = _container->get<ActiveEmpleadoProvider>();
    session->setActiveEmpleado(operador, [printers] { return printers->esModoKdsDispositivo(); });
    session->setNotificaciones(_container->get<NotificationsProvider>());
    // The printers read the operator through a weak pointer and get nullopt both when nobody
    // entered a PIN and when the provider is gone.
    printers->setOperadorActivo([weak = std::weak_ptr<ActiveEmpleadoProvider>(operador)] {
        const auto o = weak.lock();
        return o ? o->empleadoActivo() : std::nullopt;
    });
    conectarSesionOperador(operador);
    conectarMesasASesion(*_container, profile, operador);
    conectarServiciosImpresion(*_container, _window);
    conectarPreciosProgramados(*_container);
    conectarServiciosCobro(*_container, _window);
    PinLoginScreen::Dependencias pinDeps;
    pinDeps.operador = operador;
    pinDeps.perfil = profile;
    pinDeps.negocio = _container->get<NegocioProvider>();
    pinDeps.impresoras = printers;
    pinDeps.cortes = _container->get<CortesCajaProvider>();
    pinDeps.preferences = _preferences;
    std::weak_ptr<data::SyncManager> sync = _container->get<data::SyncManager>();
    // Weak, because the PIN screen's dependencies are copied into the gates' closure and live as
    // long as it does; after the sync manager goes the request is ignored.
    pinDeps.triggerSync = [sync] {
        if (const auto s = sync.lock()) {
            s->triggerSync();
        }
    };
    // Signing out is enough at this point: the sign-in watch set further down clears the bridge
    // and tells the session.
    pinDeps.cerrarSesionDispositivo = [auth] { auth->signOut(); };
    pinDeps.cabecera = [soporte = soporteTerminal(*_container, _config)](PinLoginScreen* pantalla) {
        return crearCabeceraPinLogin(pantalla, soporte);
    };
    auto configurarPin = dependenciasConfigurarPin(*_container);
    auto aviso = avisoAccesoServicios(*_container, _config);
    auto registro = registroServicios(*_container, _config);
    auto menuOnboarding = menuOnboardingServicios(*_container);
    const AccesoDispositivo acceso = accesoDispositivo(session);
    // A guarded pointer, since the gates' closure keeps it and builds the home header chip from it
    // later; once the queue is gone the header gets no chip.
    QPointer<data::PrintJobQueue> cola(printers->pendientes());
    // One bundle serves the shell's order actions and the opening screen on the home page, so they
    // share a staff list. serviciosCorte makes another for the closing screen.
    auto apertura = serviciosApertura(*_container);
    // The closing struct is built once, here, and each visit to the screen gets a copy of it.
    // Lookups made inside serviciosCorte therefore happen at startup, while its callbacks read the
    // current operator, profile and business when called.
    registerNavigationScreen(QStringLiteral("cash"), [corte = serviciosCorte(*_container)](const NavigationContext&) {
        return new CorteCajaScreen(corte);
    });
    // The same struct goes to the board, to the order detail and, through its cart hydrator, to
    // the kiosk further down, so they work with the same holders and the same hydrator.
    const PedidosServicios pedidos = serviciosPedidos();
    registerNavigationScreen(QStringLiteral("orders"),
                             [pedidos](const NavigationContext&) { return new PedidosScreen(pedidos); });
    registrarAperturaPedidoDetalle(*_container, pedidos);
    registrarReimpresiones(*_container);
    registrarDiagnosticoSoporte(*_container);
    registerNavigationScreen(QStringLiteral("settings"), [ajustes = fabricaPantallaAjustes(*_container, _config)](
                                                             const NavigationContext&) { return ajustes(); });
    registerNavigationScreen(QStringLiteral("reports"),
                             [dashboard = _container->get<DashboardProvider>(),
                              abrir = aperturaReporteProductos(*_container)](const NavigationContext&) {
                                 return new ReportesScreen(dashboard, abrir);
                             });
    registerNavigationScreen(QStringLiteral("perfil_negocio"), [perfil = fabricaPerfilNegocio(*_container)](
                                                                   const NavigationContext&) { return perfil(); });
    registerNavigationScreen(QStringLiteral("schedules"), [horarios = fabricaHorarios(*_container)](
                                                              const NavigationContext&) { return horarios(); });
    registerNavigationScreen(QStringLiteral("visibilidad_b2c"),
                             [appKorvel = fabricaVisibilidadB2c(*_container, fabricaHorarios(*_container))](
                                 const NavigationContext&) { return appKorvel(); });
    registrarPantallasMarketing(*_container);
    registrarPantallaEmpleados(*_container);
    registrarPestanaAsistencias(*_container);
    // The staff screen's payroll tab.
    registrarPestanaNominas(*_container);
    registrarPantallaCatalogo(*_container);
    registrarPantallasAgenda(*_container);
    registrarPantallaAiStock(*_container);
    // Device linking.
    registrarVinculaciones(*_container);
    // Accounts receivable.
    registrarPantallaCuentasPorCobrar(*_container);
    // The owner's audit and accounts.
    registrarPantallasFinanzas(*_container);
    // Suppliers.
    registrarPantallasProveedores(*_container);
    // The console's due notices of reminders and recurring payments.
    conectarAvisosVencimientoErp(*_container);
    registrarEntradaConsolaErp(*_container);
    // The ledger export and settings.
    registrarAjustesErp(*_container);
    // Waste records and the console's waste screen.
    registrarMermasErp(*_container);
    // Ledger categories in the ERP console.
    registrarCategoriasErp(*_container);
    // The console's accounts screen.
    registrarPantallaGruposErp(*_container);
    // The console's charts.
    registrarPantallaGraficosErp(*_container);
    // The console's reminders screen and its drawer count.
    registrarPantallaRecordatorios(*_container);
    // The console's recurring payments screen.
    registrarPantallaPagosHabituales(*_container);
    const erp::ConsolaErpServicios consolaErp = serviciosConsolaErp(*_container);
    // The ledger's transaction form.
    registrarFormularioTransaccionErp(*_container, _paths.dataFolder);
    registerNavigationScreen(RegistrosNoSincronizadosScreen::kIdNavegacion,
                             [registros = _container->get<RegistrosNoSincronizadosProvider>()](
                                 const NavigationContext&) { return new RegistrosNoSincronizadosScreen(registros); });
    auto cortes = _container->get<CortesCajaProvider>();
    // A shared struct and not a copy: the printers screen, the role card and the shell all look at
    // this instance. Fields filled in below, after a closure captured it, are therefore present
    // when that closure runs.
    auto shell = std::make_shared<ShellServicios>();
    shell->preferences = _preferences;
    shell->cart = _container->get<CartProvider>();
    shell->catalogo = _container->get<CatalogoProvider>();
    shell->modificadores = _container->get<ModificadoresProvider>();
    shell->printers = printers;
    shell->negocio = _container->get<NegocioProvider>();
    shell->profile = profile;
    shell->operador = operador;
    shell->cortes = cortes;
    // Ends the operator's session without a reason text, unlike a forced exit, which passes the
    // message to show.
    shell->relevoTurno = [weak = std::weak_ptr<ActiveEmpleadoProvider>(operador)] {
        if (const auto o = weak.lock()) {
            o->logoutEmpleado();
        }
    };
    shell->cambiarRol = [weak = std::weak_ptr<ActiveEmpleadoProvider>(operador)] {
        if (const auto o = weak.lock()) {
            o->solicitarCambioDeRol(true);
        }
    };
    shell->horarios = _container->get<HorariosProvider>();
    shell->modulos = _container->get<ModulosProvider>();
    shell->empleados = _container->get<EmpleadosProvider>();
    // The actions are made once here and the callback hands out copies, so opening an order's menu
    // does not look anything up in the container.
    shell->accionesPedido = [acciones = serviciosAccionesPedido(*_container, apertura)] { return acciones; };
    shell->ajustesTicket = abridorAjustesTicket(*_container);
    shell->notificaciones = _container->get<NotificationsProvider>();
    shell->vistaNotificaciones = fabricaNotificaciones(*_container);
    // Evaluated at each question with the holders of the moment, so the answer follows a change of
    // operator without rebuilding the shell.
    shell->veAutorizaciones = [operador, profile] { return veAutorizaciones(operador.get(), profile.get()); };
    shell->catalogoVacio = accionesCatalogoVacio(serviciosProductoForm(*_container));
    shell->vincularCarrito = abridorCarritoCompartido(*_container);
    // The hub gets a factory, not a screen. Each opening derives the printer services from the
    // shell and then sets the three fields that come from elsewhere: the image picker, the data
    // folder and the kiosk's table chooser.
    _container->get<RegistroAjustes>()->registrarPantalla(
        RegistroAjustes::kImpresoras, [shell, picker = _container->get<platform::ImagePicker>(),
                                       datos = _paths.dataFolder, mesaKiosco = elegirMesaAutoservicio(*_container)] {
            ImpresorasServicios s = serviciosImpresoras(*shell);
            s.selectorImagenes = picker;
            s.carpetaDatos = datos;
            s.elegirMesa = mesaKiosco;
            return new ImpresorasScreen(std::move(s));
        });
    _container->get<RegistroAjustes>()->registrarTarjetaRol(
        [shell] { return new OperacionImpresionRolCard(serviciosImpresoras(*shell)); });
    shell->pantallaCocina = [kds = kdsServiciosDe(*_container)](bool tableta, std::function<void()> menu) -> QWidget* {
        if (tableta) {
            // Copied because the captured struct is read-only inside this lambda and the bell's
            // callback belongs to the tablet board alone. The menu callback is passed just to the
            // other layout; the tablet board does not take it.
            auto conPanel = kds;
            // The board's bell opens the shell's notifications panel.
            conPanel.abrirNotificaciones = [](QWidget* desde) { TabletLayout::alternarNotificacionesDesde(desde); };
            return new TabletKdsBoard(conPanel);
        }
        return new KdsScreen(kds, std::move(menu));
    };
    // The entry of the navigation registry, separate from the shell's own kitchen view: it always
    // uses the general screen and passes no menu callback.
    registerNavigationScreen(QStringLiteral("kds"), [kds = kdsServiciosDe(*_container)](const NavigationContext&) {
        return new KdsScreen(kds);
    });
    shell->pantallaRegistro = [registro](bool nuevoNegocio,
                                         std::function<void(QWidget*, const QString&)> cambiar) -> QWidget* {
        // A copy per opening, since the branch-change callback belongs to the caller of that
        // opening. A new business opens the form in direct mode, otherwise in branch mode.
        auto servicios = registro;
        servicios.cambiarSucursal = std::move(cambiar);
        return new SolicitudRegistroScreen(servicios, nuevoNegocio ? SolicitudRegistroScreen::Modo::directo
                                                                   : SolicitudRegistroScreen::Modo::sucursal);
    };
    shell->cerrarSesion = [auth, bridge] {
        // The desktop session is cleared first: currentUid falls back to it when the sign-in has
        // no user, so leaving it until after signOut would make the session still find a user when
        // the change is announced.
        bridge->clearDevSession();
        auth->signOut(); // the sign-in watch clears the session and the guard shows the sign-in
    };
    const AutoservicioServicios kiosco = serviciosAutoservicio(*_container, *shell, pedidos.tarjetas.hidratador);
    // The whole interface follows the display scale of the settings at once. The window holds the scale and the
    // gates before the first screen is built in them: moving a built screen into the window would polish all of
    // it again under the application's style sheet.
    auto ajustes = _container->get<SettingsProvider>();
    // Created at the scale in the settings so that the first screen is laid out once at its final
    // size; later changes arrive through the connection to the settings below.
    auto* escala = new AppScaleWrapper(ajustes->appScale());
    _window->setCentralWidget(escala);
    // The lambda builds the root view when the gates ask for it, not here, so what it captures has
    // to stay usable beyond run(). That is why the structs are captured by value and the queue as
    // a guarded pointer.
    auto* gates = new AppGates(
        _preferences, updater.get(),
        [session, cola, operador, pinDeps, shell, acceso, apertura, cortes, configurarPin, aviso, registro,
         menuOnboarding, flotilla = fabricaFlotillaEmpleados(*_container), kiosco, consolaErp](QWidget* parent) {
            // FirstScreen::later keeps the root from building a screen in its constructor, before
            // its factories are known. The refresh at the end of this lambda does it.
            auto* root =
                new RootView([session] { return session->snapshot(); }, [session] { return session->drawerState(); },
                             parent, RootView::FirstScreen::later);
            root->setHomeHeaderExtra(
                [cola]() -> QWidget* { return cola ? new ImpresionesPendientesChip(cola) : nullptr; });
            root->setShellServicios(shell);
            root->setScreenFactory(AccessScreen::loginPhone, [acceso](const AccessDecision&, QWidget* parent) {
                return new LoginPhoneScreen(acceso, parent);
            });
            // The home page gets the cash holder and a factory for the opening screen; each
            // opening is built from the same bundle and so sees staff loaded by an earlier one.
            root->setHomeCaja({cortes, [apertura] { return new AperturaCajaScreen(apertura); }});
            root->setScreenFactory(AccessScreen::selectorRolTurno,
                                   [operador, cortes](const AccessDecision&, QWidget* parent) {
                                       return new SelectorRolTurnoScreen(operador, cortes, parent);
                                   });
            root->setScreenFactory(AccessScreen::pinLogin, [pinDeps](const AccessDecision&, QWidget* parent) {
                return new PinLoginScreen(pinDeps, parent);
            });
            root->setScreenFactory(AccessScreen::configurarPin,
                                   [configurarPin](const AccessDecision&, QWidget* parent) {
                                       return new ConfigurarPinScreen(configurarPin, parent);
                                   });
            registrarPantallasAcceso(*root, aviso, registro);
            registrarPantallaMenuOnboarding(*root, menuOnboarding);
            registrarPantallaAutoservicio(*root, kiosco);
            registrarPantallaConsolaErp(*root, consolaErp);
            // The factory takes a reader of the drawer state instead of the state itself, so the
            // screen sees later changes. It returns the widget without using the parent offered
            // here.
            root->setScreenFactory(AccessScreen::administradorEmpleados,
                                   [flotilla, session](const AccessDecision&, QWidget* /*parent*/) {
                                       return flotilla([session] { return session->drawerState(); });
                                   });
            connect(root, &RootView::retryProfileRequested, session, [session] { session->onSignInChanged(); });
            // The operator is captured strongly, which ties it to this connection. The connection
            // ends with the root view, and the destructor deletes the window's widgets before it
            // stops the services.
            connect(root, &RootView::logoutRequested, operador.get(),
                    [operador](const QString& reason) { operador->logoutEmpleado(reason); });
            // Must stay after the screen factories are set: this is what decides on the first
            // screen and builds it, and an access state without its factory at that point could
            // not show the intended screen.
            root->refresh();
            return root;
        },
        escala);
    escala->setContent(gates);
    // Connected after the gates are in the window, so session changes from here on reach a view
    // that already has its scale and style.
    connect(session, &SessionWiring::changed, gates, &AppGates::refresh);
    connect(ajustes.get(), &SettingsProvider::changed, escala,
            [escala, debil = std::weak_ptr<SettingsProvider>(ajustes)] {
                if (const auto a = debil.lock()) {
                    escala->setScale(a->appScale());
                }
            });
    // Sign-in watch: a sign-out forgets the device session; every change loads or clears the profile.
    _signInWatch = auth->onAuthStateChanged(
        [session, bridge](const std::optional<platform::AuthUser>& user) {
            // The bridge is cleared before the session is told, so whatever the session reads from
            // it while reacting is already the signed-out state. A sign-in skips this step and
            // goes straight to loading the profile.
            if (!user) {
                bridge->clear();
            }
            session->onSignInChanged();
        },
        session);
    // A revoked terminal: the bridge is already cleared; while the access guard is shown, sign the device out
    // and say why in red. The bridge keeps this callback, so it holds the bridge and the sign-in weakly: held
    // strongly they would keep each other (and every session copy in them) alive past the program.
    QPointer<AppGates> root(gates);
    std::weak_ptr<ActiveEmpleadoProvider> operadorDebil = operador;
    std::weak_ptr<platform::AuthClient> authDebil = auth;
    std::weak_ptr<core::SupabaseAuthBridge> bridgeDebil = bridge;
    bridge->setOnForcedLogout([root, authDebil, bridgeDebil, operadorDebil](const QString& mensaje) {
        // Handed to the application object so that the body runs on the GUI thread, whichever
        // thread reported the revocation: it touches widgets. The pointers are locked inside, as
        // the objects may have gone by the time it runs.
        QMetaObject::invokeMethod(qApp, [root, authDebil, bridgeDebil, mensaje, operadorDebil] {
            RootView* guard = root.isNull() ? nullptr : root->accessGuard();
            const auto bridge = bridgeDebil.lock();
            const auto auth = authDebil.lock();
            // Without the access guard on show there is nowhere to put the message, and the whole
            // reaction is skipped, including the sign-out.
            if (guard == nullptr || !bridge || !auth) {
                return;
            }
            bridge->clear();
            // The desktop session goes before signOut, as in the shell's own sign-out, so the
            // change it announces does not find a user there. The message is set afterwards and
            // the same text is given as the reason for ending the operator's session.
            bridge->clearDevSession();
            auth->signOut();
            guard->showMessage(mensaje);
            if (const auto o = operadorDebil.lock()) {
                o->logoutEmpleado(mensaje);
            }
        });
    });
    // Runs with the other deferred steps, after the first frame, so the network work of the check
    // does not delay the first screen.
    afterFirstPaint->add([updater] { updater->checkForUpdates(); });
    _outcome = Outcome::running;
    return _outcome;
}

// Collects what the orders board and its cards need. Data readers hold their providers weakly and
// answer with an empty value once these are gone, whereas the holders the board acts on are kept
// strongly in the struct.
PedidosServicios AppStartup::serviciosPedidos() {
    PedidosServicios s;
    s.pedidos = _container->get<PedidosProvider>();
    std::weak_ptr<ProfileProvider> perfil = _container->get<ProfileProvider>();
    std::weak_ptr<ActiveEmpleadoProvider> operador = _container->get<ActiveEmpleadoProvider>();
    std::weak_ptr<CatalogoProvider> catalogo = _container->get<CatalogoProvider>();
    s.hayPerfil = [perfil] {
        const auto p = perfil.lock();
        return p && p->profile().has_value();
    };
    // The active business comes before the profile's own. With "B" active and "A" in the profile
    // the result is "B"; with none active it is "A"; without a profile it is nullopt.
    s.idNegocio = [perfil]() -> std::optional<QString> {
        const auto p = perfil.lock();
        if (!p) {
            return std::nullopt;
        }
        if (auto activo = p->idNegocioActivo()) {
            return activo;
        }
        return p->profile() ? p->profile()->idNegocio : std::nullopt;
    };
    // Gives the employee's own role, not the shift's role that serviciosApertura puts in its copy.
    // The profile's role answers when no employee is active.
    s.rol = [perfil, operador]() -> std::optional<domain::UserRole> {
        if (const auto o = operador.lock(); o && o->empleadoActivo()) {
            return o->empleadoActivo()->rol;
        }
        const auto p = perfil.lock();
        return p && p->profile() ? std::optional(p->profile()->rol) : std::nullopt;
    };
    // nullopt means that the operator has no personal catalogue and nothing is to be filtered.
    // That is different from a set without ids, so the two must not be merged.
    s.productosEmpleado = [operador]() -> std::optional<QSet<QString>> {
        const auto o = operador.lock();
        if (!o || !o->empleadoActivo() || !o->empleadoActivo()->tieneCatalogoPersonalizado()) {
            return std::nullopt;
        }
        // Kept in a local first because both iterators must come from the same container; calling
        // the getter once for begin and again for end could give iterators of two temporaries.
        const auto ids = o->empleadoActivo()->productosCatalogoPersonalizado();
        return QSet<QString>(ids.begin(), ids.end());
    };
    // Returns a copy, so a caller on the board can go through the products without being affected
    // by a catalogue reload.
    s.productos = [catalogo] {
        const auto c = catalogo.lock();
        return c ? c->productos() : std::vector<domain::Producto>{};
    };
    s.categorias = [catalogo] {
        const auto c = catalogo.lock();
        return c ? c->categorias() : std::vector<domain::Categoria>{};
    };
    s.cortes = _container->get<domain::CortesCajaRepository>();
    std::weak_ptr<data::SyncManager> sync = _container->get<data::SyncManager>();
    s.triggerSync = [sync] {
        if (const auto m = sync.lock()) {
            m->triggerSync();
        }
    };
    s.ventas = _container->get<VentasProvider>();
    s.idUsuario = [perfil] {
        const auto p = perfil.lock();
        return p && p->profile() ? p->profile()->id : QString();
    };
    // The cards' actions.
    auto& t = s.tarjetas;
    t.ventas = _container->get<domain::VentasRepository>();
    t.pedidos = s.pedidos;
    t.mesas = _container->get<MesasProvider>();
    t.impresoras = _container->get<PrintersProvider>();
    // Copies the function set above, so it has to come after that assignment; copying it earlier
    // would give the cards an empty function.
    t.rol = s.rol;
    // The cards take their cash check, charge and hand-over steps from the container's shared
    // actions, so an existing order is treated the same on the board as elsewhere. s.validarCaja
    // reuses the same check.
    auto existente = _container->get<AccionesPedidoExistente>();
    t.validarCaja = existente->validarCaja;
    t.abrirCobro = existente->abrirCobro;
    t.entregarARepartidor = existente->entregarARepartidor;
    // Makes its own opening bundle, so the staff list of the cancellation dialog is loaded apart
    // from that of the cash screens.
    t.cancelacion = serviciosCancelacionPedido(*_container, serviciosApertura(*_container));
    s.validarCaja = existente->validarCaja;
    s.modulos = _container->get<ModulosProvider>();
    s.repartidores = _container->get<RepartidoresLocalesProvider>();
    std::weak_ptr<EmpleadosProvider> personal = _container->get<EmpleadosProvider>();
    std::weak_ptr<PrintersProvider> impresoras = t.impresoras;
    // Gathers the candidates for the server's name: a lookup by id in the staff list, the operator
    // and the signed-in profile. nombreMesero chooses among them. All three are read at each call,
    // so the card follows a change of operator.
    s.fuentesTarjeta.mesero = [personal, operador, perfil](const domain::Venta& venta) {
        const auto empleado = [personal](const QString& id) -> std::optional<QString> {
            const auto lista = personal.lock();
            // The conditional produces a vector by value, which the range-for keeps alive for the
            // whole loop. With the provider gone it is empty and the lookup ends in nullopt.
            for (const auto& e : lista ? lista->empleados() : std::vector<domain::Empleado>{}) {
                if (e.id == id) {
                    return e.nombre;
                }
            }
            return std::nullopt;
        };
        std::optional<pedidos_card::Persona> quienOpera;
        if (const auto o = operador.lock(); o && o->empleadoActivo()) {
            quienOpera = pedidos_card::Persona{o->empleadoActivo()->id, o->empleadoActivo()->nombre};
        }
        std::optional<pedidos_card::Persona> quienEntro;
        if (const auto p = perfil.lock(); p && p->profile()) {
            quienEntro = pedidos_card::Persona{p->profile()->id, p->profile()->nombre};
        }
        return pedidos_card::nombreMesero(venta, empleado, quienOpera, quienEntro);
    };
    s.fuentesTarjeta.ticketImpreso = [impresoras](const domain::Venta& venta) {
        // The provider receives the sale's own flag together with the id; if the printers are
        // gone, that flag alone decides.
        const auto i = impresoras.lock();
        return i ? i->esVentaTicketImpreso(venta.idVenta, venta.ticketImpreso) : venta.ticketImpreso;
    };
    s.fuentesTarjeta.notificaciones = _container->get<NotificationsProvider>().get();
    // The server's name may also be the operator's or the profile's.
    s.avisosTarjeta = {t.impresoras.get(), personal.lock().get(), operador.lock().get(), perfil.lock().get()};
    s.abrirCobroConjunto = [](QWidget* contexto, const domain::Venta& venta,
                              const std::vector<domain::Venta>& adicionales) {
        EntradaCheckout entrada;
        entrada.venta = venta;
        entrada.ventasAdicionales = adicionales;
        return abrirCheckout(contexto, entrada);
    };
    // Gives the active business without the fallback to the profile's own that idNegocio above
    // has, so it can be nullopt while idNegocio has a value.
    t.negocioActivo = [perfil]() -> std::optional<QString> {
        const auto p = perfil.lock();
        return p ? p->idNegocioActivo() : std::nullopt;
    };
    std::weak_ptr<NegocioProvider> negocio = _container->get<NegocioProvider>();
    PedidoCartHydrator::Dependencias hidratar;
    hidratar.carrito = _container->get<CartProvider>();
    hidratar.productos = s.productos;
    // Passes on just the loyalty settings the hydrator needs. nullopt says that the business is
    // not loaded yet, which is different from a business with loyalty turned off.
    hidratar.negocio = [negocio]() -> std::optional<PedidoCartHydrator::Negocio> {
        const auto n = negocio.lock();
        if (!n || !n->negocio()) {
            return std::nullopt;
        }
        const auto& datos = *n->negocio();
        return PedidoCartHydrator::Negocio{datos.fidelidadActiva, datos.fidelidadValorPunto,
                                           datos.fidelidadMinimoPuntosCanje};
    };
    std::weak_ptr<MarketingProvider> marketing = _container->get<MarketingProvider>();
    hidratar.buscarCupon = [marketing](const QString& idCupon) -> std::optional<domain::Cupon> {
        const auto m = marketing.lock();
        return m ? m->obtenerCuponPorIdAhora(idCupon) : std::nullopt;
    };
    // Built from dependencies already filled in, since it receives the struct by value or by
    // reference at this point and is shared from here on: the cards use it and run() gives the
    // same one to the kiosk.
    t.hidratador = std::make_shared<PedidoCartHydrator>(hidratar);
    auto enlaces = _container->get<platform::LinkOpener>();
    auto ventas = t.ventas;
    using AccionWhatsApp =
        std::function<void(const WhatsAppContexto&, const domain::Negocio*, const domain::DraftsPorDetalle&)>;
    // The order's lines are read off the GUI thread, then the message is composed and sent or copied.
    const auto conLineas = [enlaces, ventas, negocio, contexto = std::weak_ptr<PedidosProvider>(s.pedidos)](
                               QWidget* tarjeta, const domain::Venta& venta, AccionWhatsApp accion) {
        // The board provider serves as the context of the background task, so it must exist before
        // the task starts. If it is gone, the action is dropped without a notice.
        const auto board = contexto.lock();
        if (!board) {
            return;
        }
        // The window is remembered, not the card: the board may rebuild its cards while the lines
        // are being read. If the window closes in the meantime the pointer turns null and the
        // notice is left out.
        QPointer<QWidget> donde(tarjeta != nullptr ? tarjeta->window() : nullptr);
        enSegundoPlano(
            board.get(),
            [ventas, id = venta.idVenta]() -> domain::DraftsPorDetalle {
                // A failed read gives an empty set of lines instead of an error, so the message
                // can still be composed from the sale itself.
                try {
                    return ventas->getVentaParaEditar(id).lineas;
                } catch (...) {
                    return {};
                }
            },
            [enlaces, negocio, donde, accion](const Resultado<domain::DraftsPorDetalle>& r) {
                // Static because the context holds it by reference; it outlives the callback and
                // is shared by all the calls.
                static platform::QtClipboard portapapeles;
                WhatsAppContexto ctx{*enlaces, portapapeles, {}, [donde](const QString& texto, TipoAviso tipo) {
                                         if (donde) {
                                             SnackBar::show(donde, texto,
                                                            tipo == TipoAviso::exito ? SnackBar::Kind::success
                                                                                     : SnackBar::Kind::warning);
                                         }
                                     }};
                const auto n = negocio.lock();
                // Points into the provider's data, which n keeps alive until the end of this
                // callback. It is null when the business is not loaded, so the actions have to
                // accept a missing business.
                const domain::Negocio* datos = n && n->negocio() ? &*n->negocio() : nullptr;
                accion(ctx, datos, r.ok() ? *r.valor : domain::DraftsPorDetalle{});
            });
    };
    // The sale is captured by value because the card and its data may have changed by the time the
    // lines arrive. The lines are passed as a pointer that is valid just for this call.
    t.copiarDatos = [conLineas](QWidget* tarjeta, const domain::Venta& venta) {
        conLineas(tarjeta, venta, [venta](const auto& ctx, const domain::Negocio* datos, const auto& lineas) {
            WhatsAppEnvio().copiarDatosPedido(ctx, datos, venta, &lineas);
        });
    };
    t.enviarWhatsApp = [conLineas](QWidget* tarjeta, const domain::Venta& venta, bool listo) {
        conLineas(tarjeta, venta, [venta, listo](const auto& ctx, const domain::Negocio* datos, const auto& lineas) {
            (void)WhatsAppEnvio().enviarNotificacionPedido(ctx, listo, datos, venta, &lineas);
        });
    };
    return s;
}

// Prepares what the device sign-in screen needs: phone codes, the desktop session and the QR
// sign-in. The sign-in, bridge and database are captured strongly, so they last as long as the
// copies of this struct.
AccesoDispositivo AppStartup::accesoDispositivo(SessionWiring* session) {
    auto auth = _container->get<platform::AuthClient>();
    auto bridge = _container->get<core::SupabaseAuthBridge>();
    auto rtdb = _container->get<platform::RealtimeDatabase>();
    AccesoDispositivo acceso;
    acceso.telefono = _container->get<data::DesktopPhoneAuthService>();
    acceso.preferences = _preferences;
    acceso.enlaces = _container->get<platform::LinkOpener>();
    acceso.urlWeb = QString::fromStdString(_config.korvelWebUrl);
    acceso.hayAppFirebase = _config.hasFirebaseApp();
    acceso.iniciarConTokenPersonalizado = [auth](const std::string& token) { auth->signInWithCustomToken(token); };
    // This service is not in the container: the completarSesionDev closure below owns it, so it
    // lives exactly as long as the copies of that callback.
    auto dev = std::make_shared<data::LinuxDevAuthService>(bridge, _container->get<platform::HttpClient>(), _config,
                                                           _container->get<platform::SecretStore>(), _preferences);
    acceso.completarSesionDev = [dev](const data::DesktopPhoneOtpResult& r) {
        return dev->completePhoneAuthSession(r);
    };
    QPointer<SessionWiring> sesion(session);
    // Finishing a desktop session makes the same call as the sign-in watch, so the profile is
    // loaded in the same way by both routes. The guarded pointer covers a session object that is
    // already gone.
    acceso.alCompletarSesionDev = [sesion](const QString&) {
        if (sesion) {
            sesion->onSignInChanged();
        }
    };
    acceso.ackQr = [bridge](const QString& codigo) { bridge->ackQrSession(codigo); };
    // Must use the same path as vigilarQr below: code "abc123" is listened to and removed at
    // "qr_auth/abc123". A change in one without the other would leave the entry behind.
    acceso.borrarQr = [rtdb](const QString& codigo) { rtdb->remove("qr_auth/" + codigo.toStdString()); };
    acceso.vigilarQr = [rtdb](const QString& codigo, std::function<void(const core::json::Json&)> alValor,
                              std::function<void()> alError) {
        // The context is the application object, so the listener is not bound to the sign-in
        // screen's widget. The error text is dropped on the way to alError, which just learns that
        // listening failed.
        platform::ListenOptions opciones;
        opciones.context = QCoreApplication::instance();
        return rtdb->listen(
            "qr_auth/" + codigo.toStdString(), std::move(alValor), [alError](const std::string&) { alError(); },
            opciones);
    };
    return acceso;
}

// Gives the sync manager its two calls into the operator's session: one that waits for a pending
// offline login to be completed, and one that ends the session with a message.
void AppStartup::conectarSesionOperador(const std::shared_ptr<ActiveEmpleadoProvider>& operador) {
    auto sync = _container->get<data::SyncManager>();
    std::weak_ptr<ActiveEmpleadoProvider> debil = operador;
    // Asked on the sync worker: the offline login's completion runs on the GUI thread and is awaited here.
    sync->configureAuthCallbacks(
        [debil](std::chrono::milliseconds limite) {
            struct Espera {
                std::mutex mutex;
                std::condition_variable listo;
                std::optional<bool> valor;
            };
            // Shared and not on the stack: the wait below can run out while the login is still in
            // progress, and its answer then writes into this object after the function has
            // returned.
            auto espera = std::make_shared<Espera>();
            const auto o = debil.lock();
            // With no operator provider there is no offline login to complete, so the sync is not
            // held back.
            if (!o) {
                return true;
            }
            // From the sync worker this call is posted to the provider's thread. It must not be
            // asked from that thread itself: the wait below would block the event loop that has to
            // deliver the answer, until the limit ran out.
            QMetaObject::invokeMethod(o.get(), [o, espera] {
                o->sincronizarSesionOfflineSiPendiente().then(o.get(), [espera](bool valor) {
                    std::lock_guard lock(espera->mutex);
                    espera->valor = valor;
                    espera->listo.notify_all();
                });
            });
            std::unique_lock lock(espera->mutex);
            // The condition is checked before sleeping and after each wake-up, so an answer that
            // arrived before the wait is not missed and a spurious wake-up does not end it.
            espera->listo.wait_for(lock, limite, [&] { return espera->valor.has_value(); });
            // No answer in time counts as false. With a limit of 5 s and an answer after 6 s, the
            // sync gets false and the late value stays unread in the shared object.
            return espera->valor.value_or(false);
        },
        [debil](const QString& mensaje) {
            if (const auto o = debil.lock()) {
                o->logoutEmpleado(mensaje);
            }
        });
}

// Fills the container with factories. It runs before the store is open, which works because the
// factories that dereference LocalStore run later, in build() or at a first lookup, when _store is
// set.
void AppStartup::registerServices() {
    using namespace platform;
    auto& c = *_container;
    const QString dataFolder = _paths.dataFolder;
    const PlatformConfig config = _config;

    // The same preferences object that run() made and from which it removed the operator's key, so
    // no service can still find the previous session there.
    c.addInstance<Preferences>(_preferences);
    c.add<ui::SettingsProvider>(
        [](core::ServiceContainer& c) { return std::make_shared<ui::SettingsProvider>(c.get<Preferences>()); });
    c.add<SecretStore>([dataFolder](core::ServiceContainer&) { return makeSecretStore(dataFolder); });
    c.add<HttpClient>([](core::ServiceContainer&) { return std::make_shared<CurlHttpClient>(); });
    c.add<AuthClient>([config](core::ServiceContainer& c) {
        auto auth = std::make_shared<AuthClient>(c.get<HttpClient>(), config, c.get<SecretStore>());
        // Restored inside the factory, so whoever asks for the sign-in client first, such as the
        // session bridge below, already sees the stored user.
        auth->restoreSession();
        return auth;
    });
    c.add<core::SupabaseAuthBridge>([config](core::ServiceContainer& c) {
        auto bridge = std::make_shared<core::SupabaseAuthBridge>(c.get<HttpClient>(), config, c.get<AuthClient>(),
                                                                 c.get<SecretStore>());
        // Initialized before it is handed out, for the same reason: the backend client asks it for
        // tokens and the printers for the selected business.
        bridge->init(c.get<Preferences>());
        return bridge;
    });
    c.add<BackendClient>([config, telemetry = _paths.telemetry](core::ServiceContainer& c) {
        // The logging wrapper goes around the backend client's traffic alone; the other services
        // take the plain HTTP client. With telemetry on, its failed calls become breadcrumbs.
        auto logging = std::make_shared<SupabaseLoggingClient>(c.get<HttpClient>());
        auto bridge = c.get<core::SupabaseAuthBridge>();
        // The token is asked for through a callback instead of being stored, so a renewed session
        // is picked up without rebuilding the client.
        auto backend = std::make_shared<BackendClient>(logging, config.supabaseUrl, config.supabaseAnonKey,
                                                       [bridge] { return bridge->getValidJwt(); });
        if (telemetry) {
            core::connectBackendTelemetry(*logging, backend);
        }
        return backend;
    });
    c.add<data::AutoUpdaterRemoteDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::AutoUpdaterRemoteDataSource>(c.get<BackendClient>());
    });
    c.add<domain::AutoUpdaterRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::AutoUpdaterRepositoryImpl>(c.get<data::AutoUpdaterRemoteDataSource>(),
                                                                 core::PackageInfo::current());
    });
    c.add<core::WindowsUpdaterService>([](core::ServiceContainer& c) {
        return std::make_shared<core::WindowsUpdaterService>(c.get<HttpClient>(), core::UpdaterSettings::defaults());
    });
    c.add<AutoUpdaterProvider>([](core::ServiceContainer& c) {
        return std::make_shared<AutoUpdaterProvider>(c.get<domain::AutoUpdaterRepository>(),
                                                     c.get<core::WindowsUpdaterService>(), c.get<Preferences>());
    });
    c.add<RealtimeDatabase>([config](core::ServiceContainer& c) {
        auto auth = c.get<AuthClient>();
        return std::make_shared<RealtimeDatabase>(c.get<HttpClient>(), config.firebaseDatabaseUrl,
                                                  [auth](bool force) { return auth->idToken(force); });
    });
    c.add<FunctionsClient>([config](core::ServiceContainer& c) {
        auto auth = c.get<AuthClient>();
        return std::make_shared<FunctionsClient>(c.get<HttpClient>(), config.firebaseFunctionsUrl,
                                                 [auth](bool force) { return auth->idToken(force); });
    });
    // The store lives for the whole process; the container only lends it.
    c.add<LocalStore>([this](core::ServiceContainer&) {
        // Reached when something asks for the store before run() has opened it. The exception
        // names the cause, where a null pointer would fail further away.
        if (_store == nullptr) {
            throw std::runtime_error("la base de datos local no está abierta");
        }
        // The empty deleter keeps the last shared pointer from destroying an object the container
        // does not own. Services that take the store by reference rely on it outliving them.
        return std::shared_ptr<LocalStore>(_store, [](LocalStore*) {});
    });
    c.add<core::SesionBackend>([](core::ServiceContainer& c) {
        return std::make_shared<core::SesionBackendBridge>(c.get<core::SupabaseAuthBridge>(), c.get<AuthClient>());
    });
    registerRealtimeServices(c, config, _window);
    c.add<domain::ProfileRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::ProfileRepositoryImpl>(c.get<BackendClient>(), c.get<Preferences>(),
                                                             c.get<core::SesionBackend>());
    });
    c.add<domain::NegocioRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::NegocioRepositoryImpl>(c.get<BackendClient>(), c.get<Preferences>(),
                                                             c.get<RealtimeDatabase>());
    });
    c.add<ProfileProvider>([](core::ServiceContainer& c) {
        return std::make_shared<ProfileProvider>(c.get<domain::ProfileRepository>(), c.get<domain::NegocioRepository>(),
                                                 c.get<core::SesionBackend>(), c.get<data::RtdbSignalsService>());
    });
    // Leaves alone a storage service added by an earlier registration step, which keeps one upload
    // service in the container.
    if (!c.contains<core::R2StorageService>()) {
        c.add<core::R2StorageService>([](core::ServiceContainer& c) {
            return std::make_shared<core::R2StorageService>(
                std::make_shared<PresignedUpload>(c.get<HttpClient>(), c.get<FunctionsClient>()));
        });
    }
    c.add<NegocioProvider>([](core::ServiceContainer& c) {
        auto almacen = c.get<core::R2StorageService>();
        auto negocio = std::make_shared<NegocioProvider>(
            c.get<domain::NegocioRepository>(),
            [almacen](const QByteArray& bytes, const QString& ruta) { return almacen->uploadBytes(bytes, ruta); });
        // Subscribed inside the factory, so a business provider obtained from the container
        // already listens to the backend's signals.
        negocio->escucharSenales(c.get<data::RtdbSignalsService>());
        return negocio;
    });
    c.add<CartProvider>([](core::ServiceContainer&) { return std::make_shared<CartProvider>(); });
    c.add<data::VentasLocalDataSource>(
        [](core::ServiceContainer& c) { return std::make_shared<data::VentasLocalDataSource>(*c.get<LocalStore>()); });
    // The kitchen feed flags delivered tickets at a close once it is wired; until then nothing to flag.
    c.add<domain::CortesCajaRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::CortesCajaRepositoryImpl>(c.get<BackendClient>(), *c.get<LocalStore>(),
                                                                c.get<data::VentasLocalDataSource>());
    });
    c.add<data::CatalogoLocalDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::CatalogoLocalDataSource>(*c.get<LocalStore>());
    });
    c.add<domain::CatalogoRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::CatalogoRepositoryImpl>(c.get<BackendClient>(),
                                                              c.get<data::CatalogoLocalDataSource>());
    });
    c.add<CatalogoProvider>([](core::ServiceContainer& c) {
        return std::make_shared<CatalogoProvider>(
            c.get<domain::CatalogoRepository>(), c.get<Preferences>(), nullptr,
            [](const QStringList& urls) { core::ImageCacheService::instance().syncImages(urls); });
    });
    registrarModificadores(c);
    c.add<data::VentasRemoteDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::VentasRemoteDataSource>(c.get<BackendClient>());
    });
    // Offers the same remote source under the interface the sync uses, instead of making a second
    // object. The activity log below does likewise.
    c.add<data::VentasSyncRemote>([](core::ServiceContainer& c) { return c.get<data::VentasRemoteDataSource>(); });
    c.add<data::RegistroActividadRemoteDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::RegistroActividadRemoteDataSource>(c.get<BackendClient>());
    });
    c.add<data::ActividadSyncRemote>(
        [](core::ServiceContainer& c) { return c.get<data::RegistroActividadRemoteDataSource>(); });
    c.add<domain::RegistroActividadRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::RegistroActividadRepositoryImpl>(
            c.get<data::RegistroActividadRemoteDataSource>(),
            std::make_shared<data::MutacionesLocalDataSource>(*c.get<LocalStore>()));
    });
    c.add<RegistroActividadProvider>([](core::ServiceContainer& c) {
        return std::make_shared<RegistroActividadProvider>(c.get<domain::RegistroActividadRepository>());
    });
    // An image picker given in the paths wins, and the desktop one is the default. The link opener
    // and the file dialogs below follow the same pattern, which lets the caller of AppStartup
    // replace them.
    c.add<ImagePicker>([imagenes = _paths.imagePicker](core::ServiceContainer&) {
        return imagenes ? imagenes : std::make_shared<DesktopImagePicker>();
    });
    registerClientesServices(c);
    registerMesasServices(c);
    // The kitchen feed reads the local-network sync, so that one comes first.
    registerLanServices(c, config);
    registerKdsServices(c, config);
    registerErpServices(c);
    registerSyncServices(c, _window);
    registerLanActivation(c);
    registerVentasServices(c);
    registerPreciosServices(c);
    registerHorariosServices(c);
    registerVisibilidadB2cServices(c);
    registerAsistenciasServices(c);
    registerDashboardServices(c);
    registerSociosServices(c);
    registerCreditosServices(c);
    registerNominasServices(c);
    registerConsolaErpServices(c);
    // The console's charts.
    registerErpGraficosServices(c);
    // Suppliers.
    registerProveedoresServices(c);
    // Reminders.
    registerRecordatoriosServices(c);
    // Recurring payments.
    registerPagosHabitualesServices(c);
    c.add<CortesCajaProvider>([](core::ServiceContainer& c) {
        return std::make_shared<CortesCajaProvider>(c.get<domain::CortesCajaRepository>(), c.get<Preferences>(),
                                                    c.get<AppLifecycle>().get());
    });
    c.add<LinkOpener>([enlaces = _paths.linkOpener](core::ServiceContainer&) -> std::shared_ptr<LinkOpener> {
        return enlaces ? enlaces : std::make_shared<QtLinkOpener>();
    });
    registerRegistroServices(c, config);
    registerMenuOnboardingServices(c);
    c.add<FileDialogService>([dialogos = _paths.fileDialogs](core::ServiceContainer&) {
        return dialogos ? dialogos : std::make_shared<QtFileDialogService>();
    });
    registerSalidaDocumentos(c);
    registerAiStockServices(c);
    c.add<data::DesktopPhoneAuthService>([config](core::ServiceContainer& c) {
        return std::make_shared<data::DesktopPhoneAuthService>(c.get<HttpClient>(), config, c.get<LinkOpener>());
    });
    c.add<core::OfflinePinVerifiers>(
        [](core::ServiceContainer& c) { return std::make_shared<core::OfflinePinVerifiers>(c.get<SecretStore>()); });
    c.add<domain::EmpleadosRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::EmpleadosRepositoryImpl>(c.get<BackendClient>(), c.get<Preferences>(),
                                                               c.get<core::OfflinePinVerifiers>(),
                                                               c.get<RealtimeDatabase>());
    });
    // Dependencies go in a struct and the provider is made from it in one step, so it starts with
    // its session, staff and signal sources in place.
    c.add<ActiveEmpleadoProvider>([](core::ServiceContainer& c) {
        ActiveEmpleadoProvider::Dependencias deps;
        deps.empleados = c.get<domain::EmpleadosRepository>();
        deps.preferences = c.get<Preferences>();
        deps.sesion = ActiveEmpleadoProvider::Sesion::desde(c.get<core::SupabaseAuthBridge>());
        deps.flotillas = ActiveEmpleadoProvider::Flotillas::desde(c.get<BackendClient>());
        deps.senales = c.get<data::RtdbSignalsService>();
        return std::make_shared<ActiveEmpleadoProvider>(std::move(deps));
    });
    registerMarketingServices(c);
    registerAjustesServices(c);
    c.add<EmpleadosProvider>([](core::ServiceContainer& c) {
        return std::make_shared<EmpleadosProvider>(c.get<domain::EmpleadosRepository>());
    });
    registerPrintServices(c);
    registerCobroServices(c);
    c.add<PrintersProvider>([config](core::ServiceContainer& c) {
        PrintersProvider::Dependencias deps;
        deps.preferences = c.get<Preferences>();
        // Its own client, so the shorter time limit of the printer reads leaves the other readers alone.
        auto auth = c.get<AuthClient>();
        auto database = std::make_shared<RealtimeDatabase>(c.get<HttpClient>(), config.firebaseDatabaseUrl,
                                                           [auth](bool force) { return auth->idToken(force); });
        database->setTimeout(std::chrono::seconds(6));
        deps.rtdb = std::make_shared<PrintersRtdbSyncHelper>(database);
        auto bridge = c.get<core::SupabaseAuthBridge>();
        // Read at the moment of use, so a business selected after the printers were made is seen.
        deps.negocioDeSesion = [bridge] { return bridge->idNegocioSeleccionado(); };
        auto backend = c.get<BackendClient>();
        // The eq filter ties the update to the sale just printed; without it the flag would be set
        // on sales that were not.
        deps.marcarVentaImpresa = [backend](const QString& idVenta) {
            backend->from("ventas").update({{"ticket_impreso", true}}).eq("id_venta", idVenta).execute();
        };
        deps.store = c.get<LocalStore>().get();
        deps.http = c.get<HttpClient>();
        deps.lan = data::LanNetworkConfig::fromEntries(config.entries);
        // Where the USB printers' devices appear (a setting, so tests and odd systems can point elsewhere).
        const auto carpetaUsb = config.entries.find("USB_PRINTER_DIR");
        // A missing setting and an empty one both lead to the default folder. With
        // USB_PRINTER_DIR=/tmp/usb the driver looks in /tmp/usb; with USB_PRINTER_DIR= it looks in
        // the default one.
        deps.transport = std::make_shared<data::PrinterTransportDriver>(platform::PrinterPlatform::system(
            carpetaUsb != config.entries.end() && !carpetaUsb->second.empty()
                ? QString::fromStdString(carpetaUsb->second)
                : QString::fromLatin1(platform::PrinterPlatform::kCarpetaUsbPredeterminada)));
        auto printers = std::make_shared<PrintersProvider>(std::move(deps));
        printers->setEmpleados(c.get<EmpleadosProvider>());
        return printers;
    });
    registerLanSecret(c);
    // Last: they read the cash, printers, operator and board holders above.
    registerRepartidoresServices(c);
    // Registered as a service so that the orders board and others share one set of actions. The
    // factory makes its own opening bundle, as does the one for the credit dialogs below.
    c.add<AccionesPedidoExistente>([](core::ServiceContainer& c) {
        return std::make_shared<AccionesPedidoExistente>(accionesPedidoExistente(c, serviciosApertura(c)));
    });
    c.add<ServiciosDialogosCredito>([](core::ServiceContainer& c) {
        return std::make_shared<ServiciosDialogosCredito>(serviciosDialogosCredito(c, serviciosApertura(c)));
    });
    registerRegistrosNoSincronizados(c);
    // The ticket in progress survives a closed window: made at start so it hears the first PIN.
    c.add<TicketEnCurso>(
        [window = QPointer<QMainWindow>(_window)](core::ServiceContainer& c) {
            TicketEnCurso::Servicios s;
            s.cart = c.get<CartProvider>();
            auto operador = c.get<ActiveEmpleadoProvider>();
            // An empty id means that nobody is active. It is read at each use and not stored,
            // since the operator changes while the ticket service lives on.
            s.idOperador = [operador] {
                return operador->empleadoActivo() ? operador->empleadoActivo()->id : QString();
            };
            s.catalogo = c.get<CatalogoProvider>();
            s.almacen = std::make_shared<data::TicketEnCursoLocalDataSource>(*c.get<LocalStore>());
            // The anchor is looked up at each notice because this service is made during build(),
            // before run() puts the main view in the window; a widget stored now would be missing
            // or already replaced.
            s.anclaAvisos = [window]() -> QWidget* { return window ? window->centralWidget() : nullptr; };
            // Reads the order with its lines but keeps just the sale. A failed read leaves as an
            // exception, so a returned optional from here always holds a sale.
            s.leerPedido = [ventas = c.get<domain::VentasRepository>()](const QString& id) {
                return std::optional<domain::Venta>(ventas->getVentaParaEditar(id).venta);
            };
            auto ticket = std::make_shared<TicketEnCurso>(std::move(s));
            // Connected after the ticket exists and with it as the receiver, so the connection
            // ends with it. Being made at build time, before the gates show any PIN screen, it
            // does not miss the first operator.
            QObject::connect(operador.get(), &ActiveEmpleadoProvider::changed, ticket.get(),
                             &TicketEnCurso::alCambiarOperador);
            return ticket;
        },
        /*eager=*/true);
    registrarCoordinadorNotificaciones(c);
    // The shared cart, fed with the cart, the catalogue and the business from the start.
    registerCarritoCompartido(c);
}

} // namespace korvel::ui
