// Every dialog of the program on the owner's laptop: the program on the demo data at the counter (the open cut
// with a dozen cash movements in centavos), its window at 1366 × 768 and at 1000 × 700 at the screen's corner (no
// window manager), each dialog opened over it with the demo's content, left to load and lay out, then every
// visible button and input must lie inside the window, or in a scroll area that does, and a dialog that fits is
// centred on the window. A row per dialog class of the screens and per function that builds a plain dialog of its
// own; one of the sources with neither a row nor a listed reason fails the test. Writes
// build/screenshots/dialogo_<row>_<size>.png.

#include "app/core/services/biometric_reader_service.h"
#include "app/core/telemetry/app_breadcrumbs_service.h"
#include "app/core/theme/theme_roles.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/precios_programados_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/repartidores_locales_provider.h"
#include "app/presentation/providers/socios_provider.h"
#include "app/presentation/screens/actividad/actividad_detalle_dialog.h"
#include "app/presentation/screens/ajustes/delete_account_card.h"
#include "app/presentation/screens/auth/acceso_dispositivo.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/edit_extracted_category_dialog.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/edit_extracted_product_dialog.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_folio_dialog.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_resumen_dialog.h"
#include "app/presentation/screens/caja/widgets/dialogo_detalle_corte.h"
#include "app/presentation/screens/caja/widgets/dialogs/aviso_caja.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogos_cierre.h"
#include "app/presentation/screens/caja/widgets/dialogs/informe_corte_caja_dialog.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/mostrar_modificadores.h"
#include "app/presentation/screens/cobro/widgets/cobro_cupon_section.h"
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"
#include "app/presentation/screens/configuracion/widgets/disponibilidad_b2c_dialog.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/admin_deudores_list_dialog.h"
#include "app/presentation/screens/empleados/asistencias/modal_enrolar_huella_dialog.h"
#include "app/presentation/screens/empleados/asistencias/modal_gafete_qr_empleado.h"
#include "app/presentation/screens/empleados/asistencias/modal_importar_excel_asistencia.h"
#include "app/presentation/screens/empleados/asistencias/modal_reloj_checador.h"
#include "app/presentation/screens/empleados/pestanas_empleados.h"
#include "app/presentation/screens/empleados/widgets/form/empleado_baja_dialog.h"
#include "app/presentation/screens/empleados/widgets/form/empleado_form_sheet.h"
#include "app/presentation/screens/finanzas/modal_subir_comprobante.h"
#include "app/presentation/screens/mesas/elegir_mesa_dialogo.h"
#include "app/presentation/screens/mesas/mesa_qr_dialog.h"
#include "app/presentation/screens/pedidos/pedidos_screen.h"
#include "app/presentation/screens/pedidos/widgets/dialogo_ajustes_pedidos.h"
#include "app/presentation/screens/pedidos/widgets/dialogo_cancelar_pedido_motivo.h"
#include "app/presentation/screens/pedidos/widgets/entrega/dialogo_entrega_repartidor.h"
#include "app/presentation/screens/pedidos/widgets/lista/vehiculo_lavado_helper.h"
#include "app/presentation/screens/pedidos/widgets/meta/dialogo_cambiar_cita.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_dialogs.h"
#include "app/presentation/screens/pedidos/widgets/modal_quien_paga_cuenta.h"
#include "app/presentation/screens/precios_programados/crear_editar_regla_dialog.h"
#include "app/presentation/screens/reportes/selector_filtro_widget.h"
#include "app/presentation/screens/reportes/socio_calculator_card.h"
#include "app/presentation/screens/reportes/socio_form_dialog.h"
#include "app/presentation/screens/settings/cocinas/cocina_filtro_seccion.h"
#include "app/presentation/screens/settings/widgets/lan_print_host_banner.h"
#include "app/presentation/screens/vinculaciones/qr_vinculacion_dialog.h"
#include "app/presentation/screens/vinculaciones/terminales_vinculadas_screen.h"
#include "app/presentation/startup/empleados_wiring.h"
#include "app/presentation/startup/mesas_registration.h"
#include "app/presentation/startup/pedido_existente_wiring.h"
#include "app/presentation/widgets/dialogs/diagnostico_soporte_dialog.h"
#include "app/presentation/widgets/impresiones_pendientes_chip.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"
#include "app/presentation/widgets/pos/notifications/tarjetas_notificacion.h"
#include "app/presentation/widgets/pos/pos_order_actions.h"
#include "app/presentation/widgets/pos/selector_cliente_sheet.h"
#include "app/presentation/widgets/pos/selector_vehiculo/selector_vehiculo_modal.h"
#include "app/presentation/widgets/pos/vehiculo_photo_picker.h"
#include "app/presentation/widgets/progress_dialog.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/time_picker_12h.h"
#include "tests/integration/programa_demo_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/botones_en_pantalla.h"
#include "tests/support/test_paths.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <functional>
#include <map>

namespace korvel::test {
namespace {

// What a row opens its dialog with: the program's window (at the counter) and its services.
struct Entorno {
    // Both pointers are borrowed from the running program, which the test keeps alive until the
    // last row has closed. The window serves as parent of the dialogs and as the area they are
    // measured against.
    QWidget* ventana = nullptr;
    core::ServiceContainer* c = nullptr;
};

// An order with enough content to fill a dialog that lists one. It is built in memory and never
// stored, so a dialog that looks its id up in the database will not find it there.
domain::Venta ventaDePrueba() {
    domain::Venta v;
    v.idVenta = u"dialogos-v1"_s;
    v.folio = u"A-1042"_s;
    v.idNegocio = u"demo-negocio"_s;
    v.total = 210.75;
    v.creadoEn = QDateTime::currentDateTime();
    for (int i = 0; i < 3; ++i) {
        domain::DetalleVenta d;
        d.idDetalle = u"d%1"_s.arg(i);
        d.idVenta = v.idVenta;
        d.cantidad = 1 + i;
        d.precioUnitario = 35.25;
        // Quantities run 1, 2, 3 at 35.25 each, so the subtotals are 35.25, 70.5 and 105.75, with
        // the centavos needing their full width on screen.
        d.subtotal = 35.25 * d.cantidad;
        v.detalles.push_back(d);
    }
    return v;
}

// `n` open orders "<prefijo>1100" on, from $80.50 up by a peso each.
std::vector<domain::Venta> ventasDePrueba(int n, const QString& prefijo) {
    std::vector<domain::Venta> ventas;
    for (int i = 0; i < n; ++i) {
        domain::Venta v = ventaDePrueba();
        // Replaces the id copied from the sample order, which would otherwise be the same in the
        // whole list. With 14 orders and the prefix "A-", the ids run A-0 to A-13, the folios
        // A-1100 to A-1113 and the totals 80.5 to 93.5.
        v.idVenta = prefijo + QString::number(i);
        v.folio = prefijo + QString::number(1100 + i);
        v.total = 80.5 + i;
        ventas.push_back(v);
    }
    return ventas;
}

// Prefers a real employee of the demo data, and falls back to one built here when the provider
// holds none at that moment, so the rows that need an employee can open either way.
domain::Empleado primerEmpleado(const Entorno& e) {
    const auto empleados = e.c->get<ui::EmpleadosProvider>()->empleados();
    if (!empleados.empty()) {
        return empleados.front();
    }
    domain::Empleado x;
    x.id = u"demo-cajero"_s;
    x.nombre = u"Lucía Hernández"_s;
    return x;
}

// `open()` shows the dialog and returns at once, which the check relies on: it runs right after
// the row's function. `exec()` would hold the row until somebody answered. With WA_DeleteOnClose a
// dialog that closes itself is also destroyed, and the check notices that through its QPointer.
template <typename D>
void abrir(D* dialogo) {
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->open();
}

using Abrir = std::function<void(Entorno&)>;

// One row per dialog class of the screens (by its class name, as the sources declare it).
const std::map<QString, Abrir>& filas() {
    // A key must equal the class name that `clasesDeDialogo` reads from the sources, without
    // namespace, or the completeness test reports the class as missing. The table is built once,
    // but its functions run again for each window size, so a row must build a fresh dialog
    // whenever it is called.
    static const std::map<QString, Abrir> tabla = {
        {u"RenombrarTerminalDialog"_s,
         [](Entorno& e) {
             domain::TerminalNegocio t;
             t.id = u"t1"_s;
             t.nombre = u"Caja de la barra"_s;
             abrir(new ui::RenombrarTerminalDialog(t, e.ventana));
         }},
        {u"ModalGafeteQrEmpleado"_s,
         [](Entorno& e) {
             abrir(new ui::ModalGafeteQrEmpleado(primerEmpleado(e), u"demo-negocio"_s, u"Taquería La Esquina"_s,
                                                 e.ventana));
         }},
        {u"ModalRelojChecador"_s,
         [](Entorno& e) {
             abrir(new ui::ModalRelojChecador({e.c->get<ui::AsistenciasProvider>(),
                                               e.c->get<ui::EmpleadosProvider>(),
                                               e.c->get<core::BiometricReaderService>(),
                                               {}},
                                              u"demo-negocio"_s, e.ventana));
         }},
        {u"ModalEnrolarHuellaDialog"_s,
         [](Entorno& e) {
             abrir(new ui::ModalEnrolarHuellaDialog({e.c->get<ui::AsistenciasProvider>(),
                                                     e.c->get<ui::EmpleadosProvider>(),
                                                     e.c->get<core::BiometricReaderService>()},
                                                    primerEmpleado(e), u"demo-negocio"_s, e.ventana));
         }},
        {u"ModalImportarExcelAsistencia"_s,
         [](Entorno& e) {
             ui::ModalImportarExcelAsistencia::mostrar(e.ventana,
                                                       {e.c->get<ui::AsistenciasProvider>(),
                                                        e.c->get<ui::EmpleadosProvider>(),
                                                        e.c->get<ui::ErpConfiguracionProvider>(), nullptr},
                                                       u"demo-negocio"_s);
         }},
        {u"EmpleadoFormSheet"_s,
         [](Entorno& e) {
             ui::EmpleadoFormSheet::open(e.ventana, ui::serviciosFormEmpleado(*e.c), primerEmpleado(e));
         }},
        {u"CrearEditarReglaDialog"_s,
         [](Entorno& e) {
             ui::CrearEditarReglaDialog::mostrar(
                 e.ventana, {e.c->get<ui::PreciosProgramadosProvider>(), e.c->get<ui::CatalogoProvider>(), {}}, {});
         }},
        {u"CobroDialog"_s,
         [](Entorno& e) {
             ui::EntradaCheckout entrada;
             entrada.venta = ventaDePrueba();
             ui::CobroDialog::show(e.ventana, entrada);
         }},
        {u"CuponDialog"_s,
         [](Entorno& e) {
             // The lookup handed over always answers nullopt, so the dialog opens without a coupon
             // having been found.
             abrir(new ui::CuponDialog([](const QString&, bool) { return std::optional<domain::Cupon>(); }, true, {},
                                       210.75, e.ventana));
         }},
        {u"DialogoDetalleCorte"_s,
         [](Entorno& e) {
             auto cortes = e.c->get<ui::CortesCajaProvider>();
             ui::DetalleCorteServicios s;
             s.cortes = cortes;
             // The id is read from the open cut if there is one. The screen test waits for that
             // cut and adds its movements before opening any row, so the detail has a long list to
             // lay out.
             ui::DialogoDetalleCorte::show(e.ventana, s, cortes->corteActivo() ? cortes->corteActivo()->idCorte : u""_s,
                                           u"Marisol"_s);
         }},
        {u"ConfirmarCierreDialog"_s,
         [](Entorno& e) {
             abrir(new ui::ConfirmarCierreDialog(
                 true, false, [](bool) {}, e.ventana));
         }},
        {u"AutorizacionCierreDialog"_s,
         [](Entorno& e) {
             abrir(new ui::AutorizacionCierreDialog({}, u"Lucía"_s, true, u"k1"_s, 710.75, 700.25, e.ventana));
         }},
        {u"VentasPendientesCierreDialog"_s,
         [](Entorno& e) { abrir(new ui::VentasPendientesCierreDialog(ventasDePrueba(14, u"A-"_s), e.ventana)); }},
        {u"InformeCorteCajaDialog"_s,
         [](Entorno& e) {
             ui::InformeCorteEntrada informe;
             auto cortes = e.c->get<ui::CortesCajaProvider>();
             // The optional is checked before it is dereferenced; without an open cut the report
             // keeps a default one and still opens.
             if (cortes->corteActivo()) {
                 informe.corte = *cortes->corteActivo();
             }
             informe.esperado = 710.75;
             ui::InformeCorteCajaDialog::show(e.ventana, {}, informe);
         }},
        {u"LegalTermsDialog"_s,
         [](Entorno& e) {
             // Static, because the lambda returns while the dialog is still on the screen, and a
             // local would be destroyed under anything that kept a reference to it.
             static ui::AccesoDispositivo acceso;
             acceso.preferences = std::make_shared<platform::SettingsPreferences>(
                 QDir::temp().filePath(u"dialogos-en-pantalla-terminos.ini"_s));
             // The settings file is in the temporary directory and can outlast a run, so the flag
             // is set back to false each time the row opens. An acceptance left there from before
             // could otherwise keep the dialog from appearing.
             acceso.preferences->setBool(u"accepted_legal_terms_v1"_s, false);
             ui::ensureLegalTermsAccepted(e.ventana, acceso, [](bool) {});
         }},
        {u"EditExtractedCategoryDialog"_s,
         [](Entorno& e) { ui::EditExtractedCategoryDialog::show(e.ventana, u"Tacos al pastor"_s, {}); }},
        {u"EditExtractedProductDialog"_s,
         [](Entorno& e) {
             // A name, a description and a price with centavos, so the form opens with its fields
             // filled in.
             domain::ProductoExtraido p;
             p.nombre = u"Gringa de pastor"_s;
             p.descripcion = u"Tortilla de harina, queso y piña"_s;
             p.precioBase = 64.5;
             ui::EditExtractedProductDialog::show(e.ventana, p, {});
         }},
        {u"DisponibilidadB2cDialog"_s,
         [](Entorno& e) {
             abrir(new ui::DisponibilidadB2cDialog(u"Tacos"_s, {1, 2, 3, 4, 5}, u"09:00:00"_s, u"18:30:00"_s, {},
                                                   e.ventana));
         }},
        {u"SelectorFiltroDialog"_s,
         [](Entorno& e) {
             // Categories and products come from the provider as loaded, so the length of the list
             // follows the demo catalogue.
             auto catalogo = e.c->get<ui::CatalogoProvider>();
             ui::SelectorFiltroDialog::show(e.ventana, catalogo->categorias(), {}, {}, catalogo->productos(), {});
         }},
        {u"PorcentajePersonalizadoDialog"_s,
         [](Entorno& e) { abrir(new ui::PorcentajePersonalizadoDialog(u"12.5"_s, e.ventana)); }},
        {u"SocioFormDialog"_s,
         [](Entorno& e) {
             auto catalogo = e.c->get<ui::CatalogoProvider>();
             ui::SocioFormDialog::show(e.ventana, e.c->get<ui::SociosProvider>(), u"demo-negocio"_s, {},
                                       catalogo->categorias(), catalogo->productos(), {});
         }},
        {u"DialogoCalendarioPedidos"_s,
         [](Entorno& e) {
             const QDate hoy = QDate::currentDate();
             abrir(new ui::DialogoCalendarioPedidos(hoy, hoy, e.ventana));
         }},
        {u"DialogoFecha"_s,
         [](Entorno& e) {
             const QDate hoy = QDate::currentDate();
             // The limits are a year to either side of today, so the initial date lies inside them
             // whatever day the test runs.
             abrir(new ui::DialogoFecha(u"Fecha del pago"_s, hoy, hoy.addYears(-1), hoy.addYears(1), e.ventana));
         }},
        {u"SelectorRangoFechas"_s,
         [](Entorno& e) {
             const QDate hoy = QDate::currentDate();
             // From six days ago to today is seven days counting both ends. Today is also the
             // upper limit, so the initial range touches it without passing it.
             ui::SelectorRangoFechas::elegir(e.ventana, u"Periodo de la nómina"_s, {hoy.addDays(-6), hoy},
                                             hoy.addYears(-1), hoy, [](std::optional<ui::RangoFechas>) {});
         }},
        {u"TimePicker12h"_s,
         [](Entorno& e) {
             ui::pickTime12Hour(e.ventana, {9, 30}, [](std::optional<core::TimeOfDay>) {});
         }},
        {u"DialogoEntregaRepartidor"_s,
         [](Entorno& e) {
             ui::DialogoEntregaRepartidor::show(e.ventana, ventaDePrueba(), ui::serviciosEntregaRepartidor(*e.c));
         }},
        {u"DialogoCancelarPedidoMotivo"_s,
         [](Entorno& e) { ui::DialogoCancelarPedidoMotivo::mostrar(e.ventana, true, u"A-1042"_s, 105.5); }},
        {u"DialogoCambiarCita"_s,
         [](Entorno& e) { abrir(new ui::DialogoCambiarCita(ventaDePrueba(), {}, e.ventana)); }},
        {u"DialogoMetodoPago"_s, [](Entorno& e) { abrir(new ui::DialogoMetodoPago(ventaDePrueba(), e.ventana)); }},
        {u"DialogoRepartidorLocal"_s,
         [](Entorno& e) {
             abrir(new ui::DialogoRepartidorLocal(ventaDePrueba(), e.c->get<ui::RepartidoresLocalesProvider>(),
                                                  e.ventana));
         }},
        {u"ModalQuienPagaCuenta"_s,
         [](Entorno& e) { ui::ModalQuienPagaCuenta::abrir(e.ventana, ventasDePrueba(6, u"M-"_s)); }},
        {u"DialogoAjustesPedidos"_s,
         [](Entorno& e) {
             abrir(new ui::DialogoAjustesPedidos(e.c->get<ui::PedidosProvider>().get(), true, e.ventana));
         }},
        {u"DialogoPresetsTablero"_s,
         [](Entorno& e) { abrir(new ui::DialogoPresetsTablero(e.c->get<ui::PedidosProvider>().get(), e.ventana)); }},
        {u"ConectarHostIpDialog"_s,
         [](Entorno& e) { abrir(new ui::ConectarHostIpDialog(e.c->get<ui::PrintersProvider>().get(), e.ventana)); }},
        {u"ActividadDetalleDialog"_s,
         [](Entorno& e) {
             // Fills in the fields by hand, so the dialog has a title, a description and an amount
             // to show without a stored activity record.
             domain::RegistroActividad r;
             r.idRegistro = u"r1"_s;
             r.idNegocio = u"demo-negocio"_s;
             r.tipoEvento = u"salida_caja"_s;
             r.titulo = u"Salida de efectivo"_s;
             r.descripcion = u"Hielo para la barra"_s;
             r.monto = 45.5;
             r.creadoEn = QDateTime::currentDateTime();
             ui::ActividadDetalleDialog::mostrar(e.ventana, r, {});
         }},
        {u"MesaQrDialog"_s,
         [](Entorno& e) {
             domain::Mesa m;
             m.id = u"mesa-1"_s;
             m.nombre = u"Mesa 4"_s;
             ui::MesaQrDialog::show(e.ventana, ui::serviciosQrMesas(*e.c), u"demo-negocio"_s, m, u"Terraza"_s,
                                    u"Taquería La Esquina"_s);
         }},
        {u"AdminDeudoresListDialog"_s,
         [](Entorno& e) {
             ui::AdminDeudoresListDialog::mostrar(e.ventana, e.c->get<ui::CreditosProvider>(),
                                                  [] { return u"demo-negocio"_s; });
         }},
        {u"AutoservicioResumenDialog"_s,
         [](Entorno& e) {
             std::vector<domain::CartItem> lineas;
             for (const auto& p : e.c->get<ui::CatalogoProvider>()->productos()) {
                 // Takes at most six products, two of each, and passes over the rest. A smaller
                 // catalogue gives fewer lines, and an empty one gives an empty summary.
                 if (lineas.size() < 6) {
                     domain::CartItem linea;
                     linea.producto = p;
                     linea.qty = 2;
                     lineas.push_back(linea);
                 }
             }
             ui::AutoservicioResumenDialog::show(e.ventana, lineas, u"Ana"_s, 210.75, {});
         }},
        {u"AutoservicioFolioDialog"_s,
         [](Entorno& e) {
             ui::AutoservicioFolioDialog::show(e.ventana, e.c->get<ui::PrintersProvider>(), {}, u"Mesa 4"_s,
                                               ventaDePrueba());
         }},
        {u"ModalSubirComprobante"_s,
         [](Entorno& e) {
             ui::ModalSubirComprobante::mostrar(e.ventana, ui::ModalSubirComprobante::Cuenta::negocio,
                                                u"demo-negocio"_s, {}, 1250.5, {});
         }},
        {u"ProgressDialog"_s, [](Entorno& e) { abrir(new ui::ProgressDialog(u"Imprimiendo ticket..."_s, e.ventana)); }},
        {u"DiagnosticoSoporteDialog"_s,
         [](Entorno& e) {
             // The breadcrumbs are the process-wide ones, while the context is a default one and
             // the callback that receives the report drops it, so opening this row sends nothing
             // through it.
             abrir(new ui::DiagnosticoSoporteDialog(
                 core::AppBreadcrumbsService::instance(), [] { return ui::DiagnosticoSoporteDialog::Contexto(); },
                 [](const domain::ReporteDiagnostico&) {}, e.ventana));
         }},
        {u"ImpresionesPendientesDialog"_s,
         [](Entorno& e) { abrir(new ui::ImpresionesPendientesDialog(nullptr, e.ventana)); }},
        {u"OrigenFotoSheet"_s, [](Entorno& e) { abrir(new ui::OrigenFotoSheet(e.ventana)); }},
        {u"ModalIdentificarCliente"_s,
         [](Entorno& e) {
             ui::OpcionesIdentificarCliente o;
             o.pedirDireccion = true;
             ui::ModalIdentificarCliente::mostrar(e.ventana, o, {});
         }},
        {u"SelectorVehiculoModal"_s,
         [](Entorno& e) { ui::SelectorVehiculoModal::mostrar(e.ventana, {}, u"5512345678"_s); }},
        {u"SelectorClienteSheet"_s, [](Entorno& e) { ui::SelectorClienteSheet::mostrar(e.ventana); }},
        {u"QrVinculacionDialog"_s, [](Entorno& e) { ui::abridorVinculacion()(e.ventana); }},
        // Classes of their source files only: reached through the functions that show them.
        {u"DialogoModificadores"_s,
         [](Entorno& e) {
             // Picks the first product that has customisation groups, so the dialog has options to
             // lay out. If no product has them it takes the first of the catalogue, which
             // therefore must not be empty.
             const auto& productos = e.c->get<ui::CatalogoProvider>()->productos();
             const auto conGrupos = std::find_if(productos.begin(), productos.end(),
                                                 [](const auto& p) { return !p.gruposPersonalizacion.empty(); });
             ui::mostrarModificadoresBottomSheet(e.ventana,
                                                 conGrupos != productos.end() ? *conGrupos : productos.front(),
                                                 std::nullopt, {}, [](auto) {});
         }},
        {u"DialogoZoom"_s,
         [](Entorno& e) {
             // The picture's address is on this machine, so the row does not depend on an outside
             // host, and the dialog has to fit whether or not a picture arrives.
             ui::mostrarImagenProductoAmpliada(e.ventana, u"http://127.0.0.1:9/tacos.jpg"_s, u"Tacos al pastor"_s);
         }},
        {u"Dialogo"_s, [](Entorno& e) { ui::mostrarDialogoReembolso(e.ventana, u"A-1042"_s, 105.5, [] {}); }},
    };
    return tabla;
}

// The dialog classes the screens declare: every class deriving from QDialog, or from one that does.
QStringList clasesDeDialogo() {
    // Captures a class name and its first base, dropping the base's namespace: `class A final :
    // public ui::B` gives A and B. Whitespace may include line breaks, so a wrapped declaration
    // still matches. The base has to be written with `public` to be seen.
    static const QRegularExpression declaracion(uR"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:[\w:]+::)?(\w+))"_s);
    // Maps each class to its base by bare name. The whole tree is read before any chain is
    // followed, since a base may be declared in a file visited later than its derived class.
    std::map<QString, QString> base;
    QDirIterator it(sourceDir() + u"/app/presentation"_s, {u"*.h"_s, u"*.cpp"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = declaracion.globalMatch(texto); m.hasNext();) {
            const auto d = m.next();
            base[d.captured(1)] = d.captured(2);
        }
    }
    QStringList clases;
    for (const auto& [clase, padre] : base) {
        QString p = padre;
        // Climbs from the direct base towards QDialog. With A deriving from B and B from QDialog,
        // `p` goes from B to QDialog and A is listed. A chain that leaves the scanned sources, at
        // QWidget for example, stops there and is not listed. The limit of eight steps ends the
        // loop even if equal names form a cycle.
        for (int paso = 0; paso < 8 && p != u"QDialog"_s && base.count(p) != 0; ++paso) {
            p = base.at(p);
        }
        if (p == u"QDialog"_s) {
            clases << clase;
        }
    }
    return clases;
}

// One row per function that builds a plain dialog of its own (by the function's name, as the sources spell it).
const std::map<QString, Abrir>& filasEnLinea() {
    // Keys are spelled as `funcionesConDialogo` returns them: a bare name for a free function,
    // "Clase::metodo" for a member. Like the class rows, these functions must return with the
    // dialog still open.
    static const std::map<QString, Abrir> tabla = {
        {u"mostrarAvisoCaja"_s,
         [](Entorno& e) {
             ui::mostrarAvisoCaja(e.ventana, {u"avisoPrueba"_s, u"¿Registrar la salida?"_s,
                                              u"Se registrará una salida de $45.50 de la caja."_s, std::nullopt,
                                              u"Cancelar"_s, u"Sí, registrar"_s, theme::color(theme::Rol::peligro)});
         }},
        {u"confirmarBajaEmpleado"_s,
         [](Entorno& e) {
             // The callback ignores the answer: the check removes the dialog without ever
             // confirming it, so the employee is not taken off.
             ui::confirmarBajaEmpleado(e.ventana, e.c->get<ui::EmpleadosProvider>(), primerEmpleado(e),
                                       u"demo-negocio"_s, [](bool) {});
         }},
        {u"elegirMesaEnDialogo"_s,
         [](Entorno& e) {
             ui::elegirMesaEnDialogo(
                 e.ventana, e.c->get<ui::MesasProvider>(), [] { return std::optional(u"demo-negocio"_s); },
                 [](auto) {});
         }},
        {u"VehiculoLavadoHelper::elegirFuenteFoto"_s,
         [](Entorno& e) { ui::VehiculoLavadoHelper::elegirFuenteFoto(e.ventana, [](auto) {}); }},
        {u"VehiculoLavadoHelper::mostrarFotoCompleta"_s,
         [](Entorno& e) {
             ui::VehiculoLavadoHelper::mostrarFotoCompleta(e.ventana, u"http://127.0.0.1:9/foto.jpg"_s);
         }},
        {u"pedirMotivo"_s,
         [](Entorno& e) {
             ui::pedirMotivo(e.ventana, u"Rechazar pedido"_s, u"El cliente verá el motivo."_s, u"Rechazar"_s,
                             u"Volver"_s, [](auto) {});
         }},
    };
    return tabla;
}

// Functions whose plain dialog waits in its own event loop (exec) until answered: the check runs inside that loop
// and answers it.
const std::map<QString, Abrir>& filasQueEsperan() {
    // Kept apart from the other tables because the calls do not return while the dialog is open. A
    // function of this kind placed in `filasEnLinea` would block the test before its check could
    // start.
    static const std::map<QString, Abrir> tabla = {
        {u"DeleteAccountCard::confirmarConDialogo"_s,
         [](Entorno& e) { ui::DeleteAccountCard::confirmarConDialogo(e.ventana); }},
        {u"editarTextoComanda"_s,
         [](Entorno& e) {
             ui::editarTextoComanda(e.ventana, u"Tacos al pastor"_s, u"Parrilla"_s, u"3 pastor con todo"_s);
         }},
    };
    return tabla;
}

// Functions with a plain dialog that no row opens alone, each with why.
const QSet<QString>& enLineaSinFila() {
    // An entry here just satisfies the completeness test; nothing opens the dialog or measures it.
    // A function that becomes reachable on its own belongs in one of the row tables instead.
    static const QSet<QString> lista = {
        // The camera's scanner page: on a desktop it shows a notice instead.
        u"BarcodeScannerScreen::scan"_s,
        // Private to their source files, each a box of one field or one picture: the customer's name (in the
        // customer selector and the account header) and the vehicle's photo at full size.
        u"pedirNombre"_s,
        u"MiniaturaFoto::mouseReleaseEvent"_s,
        // Private to the screen that opens them from its own state: the rail's sign-out question, a driver's
        // warning, a fleet operator's cut, a new operator and his QR, the skip question of the menu import, the
        // deposit switch of the hours, the driver menu's boxes, an errand's map link and its sent notice, a
        // stored receipt's image.
        u"confirmarCierreSesion"_s,
        u"EstatusRepartidoresScreen::mostrarAdvertencia"_s,
        u"FlotillaEmpleadosView::abrirCorte"_s,
        u"FlotillaEmpleadosView::abrirNuevoOperador"_s,
        u"FlotillaEmpleadosView::mostrarQr"_s,
        u"preguntarOmitir"_s,
        u"HorariosScreen::cambiarAnticipoObligatorio"_s,
        u"dialogo"_s,
        u"MetaMandadoMapsRow::agregarLink"_s,
        u"FormularioMandadoScreen::mostrarDialogoExito"_s,
        u"DeudaKorvelScreen::verComprobante"_s,
    };
    return lista;
}

// The functions of the screens that build a plain QDialog: the name of the function around each `new QDialog(`
// or `QDialog name(`, as "Clase::metodo" for a method written inside its class.
QStringList funcionesConDialogo() {
    // Matches a dialog built on the heap or as a local variable. Classes derived from QDialog do
    // not match, as they are covered by their own rows.
    static const QRegularExpression construccion(uR"(new QDialog\(|\bQDialog \w+\()"_s);
    // Reads the name before the first parenthesis of a line that starts at the margin: `void
    // Foo::bar(int n) {` gives Foo::bar. The prefix is lazy, so the name is captured whole with
    // its qualification.
    static const QRegularExpression cabecera(uR"(^[\w:<>*&, ]*?([\w:~]+)\s*\()"_s);
    static const QRegularExpression clase(uR"(^(?:class|struct)\s+(\w+))"_s);
    // Recognises a method written inside its class by its exact layout: four spaces, a return type
    // without spaces, the name, and an opening brace at the end of the line. The name must touch
    // its parenthesis, which keeps out lines such as `else if (x) {`, and the lookahead keeps out
    // `return`. A header laid out differently leaves the previous name in force.
    static const QRegularExpression metodo(uR"(^    (?!return\b)[\w:<>*&]+\s+[*&]?(\w+)\([^;]*\{\s*$)"_s);
    QStringList funciones;
    QDirIterator it(sourceDir() + u"/app/presentation"_s, {u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // `fileName()` gives the path the file was opened with, so the comparison is on its
        // ending. The file named here is left out of the scan, and one that cannot be read is
        // skipped.
        if (f.fileName().endsWith(u"dialogo_ajustado.cpp"_s) || !f.open(QIODevice::ReadOnly)) {
            continue;
        }
        // Both names start empty in each file, so a dialog is never credited to a function of the
        // file read before. Until a first header is found, a construction is not recorded.
        QString funcion;
        QString enClase;
        for (const QString& linea : QString::fromUtf8(f.readAll()).split(u'\n')) {
            // A line with a semicolon is not taken as the start of a class, so a forward
            // declaration such as `class Foo;` does not change the current class.
            if (const auto c = clase.match(linea); c.hasMatch() && !linea.contains(u';')) {
                enClase = c.captured(1);
            } else if (!linea.isEmpty() && !linea.front().isSpace() && linea.contains(u'(')) {
                if (const auto m = cabecera.match(linea); m.hasMatch()) {
                    funcion = m.captured(1);
                    // A function at the margin means the class body above has ended. Without this,
                    // an indented line inside the function that looked like a method header would
                    // be attributed to that class.
                    enClase.clear();
                }
            } else if (const auto m = metodo.match(linea); m.hasMatch() && !enClase.isEmpty()) {
                funcion = enClase + u"::"_s + m.captured(1);
            }
            // Looked for after the header has been updated, so a dialog built on the same line as
            // its function's header gets the right name. A function that builds several dialogs is
            // listed once.
            if (construccion.match(linea).hasMatch() && !funcion.isEmpty() && !funciones.contains(funcion)) {
                funciones << funcion;
            }
        }
    }
    return funciones;
}

// Brings the tables to one form, so the screen test can walk them in a single loop and just
// choose, by `espera`, whether the check is scheduled before the dialog opens or called after it.
struct Fila {
    QString nombre;
    Abrir abrir;
    bool espera = false; // waits in its own event loop until answered
};

// The classes' rows, then the plain dialogs' rows.
std::vector<Fila> todasLasFilas() {
    std::vector<Fila> todas;
    // Walks pointers to the static tables, so the maps are not copied; the entries are, into rows
    // that own their name and function. Within a table the rows come out in alphabetical order, as
    // the map keeps its keys sorted.
    for (const auto* tabla : {&filas(), &filasEnLinea()}) {
        for (const auto& [nombre, abrir] : *tabla) {
            todas.push_back({nombre, abrir});
        }
    }
    for (const auto& [nombre, abrir] : filasQueEsperan()) {
        todas.push_back({nombre, abrir, true});
    }
    return todas;
}

// Adds nothing to the demo program's fixture; it gives these tests a suite name of their own.
class DialogosEnPantallaProgramaTest : public ProgramaDemoTest {};

// Compares the sources with the tables and opens nothing, so a dialog added without a row is
// reported by name. It works in one direction: a row whose class no longer exists does not fail
// here.
TEST_F(DialogosEnPantallaProgramaTest, EveryDialogClassHasARow) {
    QStringList faltan;
    for (const QString& clase : clasesDeDialogo()) {
        if (filas().count(clase) == 0) {
            faltan << clase;
        }
    }
    // Guards against a scan that finds too little. With a wrong directory or a pattern that
    // stopped matching, the list of missing rows would be empty and the next check would pass
    // without having compared anything.
    EXPECT_GE(clasesDeDialogo().size(), 40);
    EXPECT_TRUE(faltan.isEmpty()) << "dialogs with no row: " << faltan.join(u", "_s).toStdString();
    QStringList funcionesSinFila;
    for (const QString& funcion : funcionesConDialogo()) {
        // A function is accounted for when it is in one of the two row tables or in the list of
        // exceptions. The comparison is by exact spelling, so renaming a function or moving it to
        // another class means changing its key too.
        if (filasEnLinea().count(funcion) == 0 && filasQueEsperan().count(funcion) == 0 &&
            !enLineaSinFila().contains(funcion)) {
            funcionesSinFila << funcion;
        }
    }
    // The same guard for the scan of functions, which depends on how the sources are laid out.
    EXPECT_GE(funcionesConDialogo().size(), 15);
    EXPECT_TRUE(funcionesSinFila.isEmpty())
        << "functions with a plain dialog and no row: " << funcionesSinFila.join(u", "_s).toStdString();
}

// The dialog that opened since `antes`: a new visible top-level dialog.
QDialog* dialogoNuevo(const QSet<QWidget*>& antes) {
    // Compares addresses and never follows the pointers in `antes`, so it does not matter if a
    // widget in that set has been destroyed since. If several dialogs are new, the first in Qt's
    // list is returned, and nullptr means none is visible yet.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* d = qobject_cast<QDialog*>(w);
        if (d != nullptr && d->isVisible() && !antes.contains(w)) {
            return d;
        }
    }
    return nullptr;
}

TEST_F(DialogosEnPantallaProgramaTest, EveryDialogOpensWithEveryControlOnTheScreen) {
    // Asks for a pointer position far outside either window size, so that no control is drawn or
    // reacts as hovered.
    QCursor::setPos(4000, 4000);
    signDeviceIn(u"demo-dueno"_s);
    auto programa = arrancar();
    // Nothing below makes sense without the counter on the screen, so this stops the test instead
    // of recording a failure per row.
    ASSERT_NE(hastaElMostrador(*programa, "100001"), nullptr);
    Entorno entorno{&programa->window, programa->startup->container()};
    // The open cut's day so far: a dozen cash movements in centavos, so its detail is as tall as a real one.
    auto cortes = entorno.c->get<ui::CortesCajaProvider>();
    // The movements below dereference the open cut to get its ids, so it must have arrived first.
    ASSERT_TRUE(waitUntil([&] { return cortes->corteActivo().has_value(); }));
    // Entries fall on i = 0, 3, 6 and 9, and the other eight are withdrawals. Amounts go from 10.5
    // to 21.5.
    for (int i = 0; i < 12; ++i) {
        admin->from("movimientos_caja")
            .insert({{"id_corte", cortes->corteActivo()->idCorte.toStdString()},
                     {"id_negocio", "demo-negocio"},
                     {"tipo", i % 3 == 0 ? "entrada" : "salida"},
                     {"concepto", i % 3 == 0 ? "Cambio para la caja" : "Hielo y servilletas"},
                     {"metodo_pago", "efectivo"},
                     {"monto", 10.5 + i},
                     {"id_usuario", cortes->corteActivo()->idUsuario.toStdString()}})
            .execute();
    }
    // Problems are collected, not asserted on the spot, so one run reports all the dialogs that
    // fail at both sizes.
    QStringList fallas;
    for (const QSize tamano : {QSize(1366, 768), QSize(1000, 700)}) {
        programa->window.setGeometry(QRect(QPoint(0, 0), tamano));
        QTest::qWait(300);
        // Measured after the resize has settled and taken from the window itself, so dialogs are
        // compared with the size it really has, even if its minimum size kept it from taking the
        // one requested. Global coordinates are used because the dialogs are windows of their own.
        const QRect area(programa->window.mapToGlobal(QPoint(0, 0)), programa->window.size());
        const QString medida = u"%1x%2"_s.arg(tamano.width()).arg(tamano.height());
        for (const Fila& fila : todasLasFilas()) {
            // Taken anew for each row, just before it opens, because earlier rows may have created
            // or destroyed top-level widgets.
            QSet<QWidget*> antes;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                antes.insert(w);
            }
            const QString clase = fila.nombre;
            // Finds the dialog, lets its body load and lay out (the fit follows it), checks it and closes it.
            const auto revisar = [&] {
                QDialog* d = nullptr;
                // The condition also stores the dialog it finds, so `d` is set once the wait
                // succeeds. A row that opens late is given five seconds before it is recorded and
                // left.
                if (!waitUntil([&] { return (d = dialogoNuevo(antes)) != nullptr; }, std::chrono::seconds(5))) {
                    fallas << medida + u" "_s + clase + u": did not open"_s;
                    return;
                }
                // The waits below run the event loop, in which the dialog may close and be
                // destroyed. The QPointer turns null then, while `d` would be left dangling.
                QPointer<QDialog> vivo(d);
                // The fixed pause comes first because a dialog whose content has not loaded may
                // have no control outside the window yet, and the wait below would end at once.
                QTest::qWait(400);
                // Gives a late layout up to two more seconds and stops as soon as nothing is
                // outside. Its result is ignored, since the controls are measured again afterwards
                // and recorded then.
                waitUntil([&] { return vivo.isNull() || controlesFuera(*vivo, area).isEmpty(); },
                          std::chrono::seconds(2));
                if (vivo.isNull()) {
                    fallas << medida + u" "_s + clase + u": closed by itself"_s;
                    return;
                }
                const QStringList fuera = controlesFuera(*d, area);
                if (!fuera.isEmpty()) {
                    // The size and the name are filled in by one call and the numbers follow in
                    // order, giving a line such as "1000x700 CobroDialog at 120,40 760x620: " and
                    // then the controls that are outside.
                    fallas << u"%1 %2 at %3,%4 %5x%6: %7"_s.arg(medida, clase)
                                  .arg(d->geometry().x())
                                  .arg(d->geometry().y())
                                  .arg(d->width())
                                  .arg(d->height())
                                  .arg(fuera.join(u", "_s));
                }
                // Centring is required when the dialog is more than 16 pixels shorter than the
                // window: below 752 in a height of 768, below 684 in one of 700. Taller ones are
                // exempt. One pixel of deviation is accepted because `center()` rounds to whole
                // pixels, so an offset of 0,1 passes and 0,2 is recorded.
                if (const QPoint desvio = d->frameGeometry().center() - area.center();
                    d->frameGeometry().height() < area.height() - 16 &&
                    (std::abs(desvio.x()) > 1 || std::abs(desvio.y()) > 1)) {
                    fallas << u"%1 %2 off centre by %3,%4"_s.arg(medida, clase).arg(desvio.x()).arg(desvio.y());
                }
                // Works on a copy of the name, as `replace` changes the string in place. The
                // colons of a member function become an underscore, as in
                // dialogo_DeleteAccountCard_confirmarConDialogo_1366x768.
                saveScreenshot(*d, u"dialogo_"_s + QString(clase).replace(u"::"_s, u"_"_s) + u"_"_s + medida);
                // The function that built this dialog is still inside its event loop, so the
                // dialog is answered and not deleted from under it, and the return skips the
                // deletion below.
                if (fila.espera) {
                    d->reject(); // its own loop ends and the function that built it returns
                    return;
                }
                // Deleted outright, not closed, so it is gone before the next row takes its
                // snapshot and no closing question can hold the test up.
                delete d;
                // Whatever else it opened over the window (a picker, a sheet) goes with it.
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    // Limited to visible dialogs that were not there before the row, so the
                    // program's window and widgets that existed earlier are left alone.
                    if (!antes.contains(w) && w->isVisible() && qobject_cast<QDialog*>(w) != nullptr) {
                        delete w;
                    }
                }
            };
            if (fila.espera) {
                // Must be scheduled before opening, since the next call does not return until the
                // dialog is answered. The timer fires inside the dialog's own loop. The check
                // holds this iteration's locals by reference, and they stay alive because
                // `fila.abrir` returns after the check has rejected the dialog.
                QTimer::singleShot(0, &programa->window, revisar);
                fila.abrir(entorno);
            } else {
                fila.abrir(entorno);
                revisar();
            }
            // Lets events left over from closing the dialog be handled before the next row looks
            // at the top-level widgets.
            QCoreApplication::processEvents();
        }
    }
    // Prints one problem per line, each starting with the window size and the row's name.
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(u"\n"_s).toStdString();
}

} // namespace
} // namespace korvel::test
