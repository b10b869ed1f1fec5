// The product report's two thermal tickets on the cash printers.

#include "app/data/services/printing/colaboradores_liquidacion_ticket_builder.h"
#include "app/data/services/printing/corte_reportes_ticket_builder.h"
#include "app/presentation/providers/printers/cashier_receipt_coordinator.h"
#include "app/presentation/providers/printers/print_servicios.h"
#include "app/presentation/providers/printers/print_ui_host.h"
#include "app/presentation/providers/printers_provider.h"

namespace korvel::ui {

namespace {

// A size other than mm58 comes out as "80mm", so a new value in the enum would get the wide layout
// until it has its own case here.
QString papel(platform::escpos::PaperSize paper) {
    return paper == platform::escpos::PaperSize::mm58 ? QStringLiteral("58mm") : QStringLiteral("80mm");
}

} // namespace

// The lookup runs through enGui, so the business service is read on the GUI thread whichever
// thread builds the ticket. A missing service, no business and an empty name all end in "Mi
// Negocio", so the header line is not blank.
QString CashierReceiptCoordinator::nombreNegocioTicket() {
    const PrintServicios* s = _servicios;
    return _ui->enGui([s] {
        const auto n = s->negocio ? s->negocio() : std::nullopt;
        return n && !n->nombre.isEmpty() ? n->nombre : QStringLiteral("Mi Negocio");
    });
}

QFuture<void>
CashierReceiptCoordinator::printReporteProductosTicket(QWidget* context, const QDateTime& inicio, const QDateTime& fin,
                                                       const std::vector<domain::ReporteProductoItem>& items,
                                                       double porcentajeSocio,
                                                       const std::optional<QString>& categoriaNombre) {
    // The bytes are built inside the callback because the line width depends on the paper size,
    // which is known only once a printer is chosen. The [=] capture copies the items, dates and
    // category out of the reference parameters, so the caller may drop them at once; `this` is a
    // bare pointer, so the coordinator must outlive the job.
    return imprimirDocumentoCustom(
               context,
               [=, this](platform::escpos::PaperSize paper) {
                   data::ReporteProductosTicketInput input;
                   input.items = items;
                   input.categoriaNombre = categoriaNombre;
                   input.inicio = inicio;
                   input.fin = fin;
                   input.nombreNegocio = nombreNegocioTicket();
                   input.paperWidth = papel(paper);
                   input.porcentajeSocio = porcentajeSocio;
                   return data::CorteReportesTicketBuilder::generateReporteProductosTicketBytes(input);
               },
               QStringLiteral("Reporte de Productos"))
        .then([](bool) {});
}

// Percentage, total and pieces go to the builder as received; no share is worked out here, so the
// caller's figures must already agree with each other. The bool from the print job is dropped, and
// the returned future tells only that the job has ended.
QFuture<void> CashierReceiptCoordinator::printTicketResumenLiquidacion(QWidget* context, const QDateTime& inicio,
                                                                       const QDateTime& fin, const QString& nombreSocio,
                                                                       const std::optional<QString>& telefonoSocio,
                                                                       double porcentaje, double ventaTotal,
                                                                       double piezas) {
    return imprimirDocumentoCustom(
               context,
               [=, this](platform::escpos::PaperSize paper) {
                   data::LiquidacionSocioTicketInput input;
                   input.inicio = inicio;
                   input.fin = fin;
                   input.nombreNegocio = nombreNegocioTicket();
                   input.paperWidth = papel(paper);
                   input.nombreSocio = nombreSocio;
                   input.telefonoSocio = telefonoSocio;
                   input.porcentaje = porcentaje;
                   input.ventaTotal = ventaTotal;
                   input.piezas = piezas;
                   return data::ColaboradoresLiquidacionTicketBuilder::generateTicketResumenLiquidacionBytes(input);
               },
               QStringLiteral("Liquidación de Socio"))
        .then([](bool) {});
}

} // namespace korvel::ui
