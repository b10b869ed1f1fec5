// One clock on every paper: with the machine's zone at UTC and the program's clock set as at start, a sale ticket,
// a sale on credit, a credit payment receipt, a credit voucher, the cut ticket, the payroll receipt and the printer's
// test page, all printed for the same instant (02:27 UTC on 30 December), read 29/12/2026 at 8:27 PM (20:27):
// the sales day's clock, six hours behind UTC.

#include "app/core/utils/clock.h"
#include "app/core/utils/dia_negocio.h"
#include "app/data/services/printing/cashier_ticket_builder.h"
#include "app/data/services/printing/corte_reportes_ticket_builder.h"
#include "app/data/services/printing/creditos_comprobantes_ticket_builder.h"
#include "app/data/services/printing/ticket_nomina_helper.h"
#include "app/presentation/providers/printers/printers_hardware_coordinator.h"
#include "tests/data/services/printing/ticket_fixtures.h"
#include "tests/data/services/printing/ticket_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using platform::escpos::PaperSize;

// The machine's zone for the length of a test; the program's own zone again afterwards.
class ZonaDeLaMaquina {
public:
    // The old value is copied into a string before setenv runs, because the pointer getenv returns
    // may stop being valid once the variable changes. An unset TZ counts as empty text.
    explicit ZonaDeLaMaquina(const char* zona) : _antes(std::getenv("TZ") ? std::getenv("TZ") : "") {
        ::setenv("TZ", zona, 1);
        ::tzset();
    }
    // Runs when the test's scope closes, also after a failed assertion. As in the constructor,
    // setenv changes only the variable, and tzset makes the C library's time functions take it up.
    ~ZonaDeLaMaquina() {
        ::setenv("TZ", _antes.c_str(), 1);
        ::tzset();
    }
    // A copy would write TZ again from its own destructor, possibly while the first object's zone
    // is still wanted.
    ZonaDeLaMaquina(const ZonaDeLaMaquina&) = delete;
    ZonaDeLaMaquina& operator=(const ZonaDeLaMaquina&) = delete;

private:
    std::string _antes;
};

// One row of the table: the name shown when a check fails, and the function that builds that
// paper's bytes for an instant.
struct Papel {
    const char* nombre;
    // The rows capture the test's locals by reference, so they must not outlive the test body.
    std::function<QByteArray(const QDateTime& instante)> imprimir;
};

TEST(RelojPapelesTest, EveryKindOfPaperPrintsTheSameInstantOnTheSalesDaysClock) {
    const ZonaDeLaMaquina utc("UTC");
    // Has to follow the switch to UTC: done the other way round, the setenv above would have the
    // last word on TZ.
    core::dia_negocio::usarComoHoraLocal();
    // 02:27 less six hours is 20:27 on the 29th, so a paper that used the machine's clock would
    // show both a wrong day and a wrong hour.
    const QDateTime instante(QDate(2026, 12, 30), QTime(2, 27), Qt::UTC);
    // A builder that reads the program's clock instead of its input also gets this instant.
    const core::ScopedFixedClock reloj(instante);
    const QString negocio = u"Taquería Doña Lupe"_s;
    const Papel papeles[] = {
        {"venta",
         [&](const QDateTime& t) {
             domain::Venta v = test::tickets::ventaPagada();
             v.creadoEn = t;
             data::CashierReceiptInput input;
             input.drafts = test::tickets::draftsMuestra();
             input.nombreNegocio = negocio;
             return data::CashierTicketBuilder::generateCashierReceiptBytes(v, input);
         }},
        {"venta a crédito",
         [&](const QDateTime& t) {
             domain::Venta v = test::tickets::ventaPagada();
             v.creadoEn = t;
             // Starts from the paid sample sale and changes the method, so the credit ticket
             // shares the first row's sale but takes the credit path.
             v.metodoPago = domain::MetodoPago::credito;
             data::CashierReceiptInput input;
             input.nombreNegocio = negocio;
             input.deudaConsolidada = 1780.5;
             return data::CashierTicketBuilder::generateCashierReceiptBytes(v, input);
         }},
        {"abono",
         [&](const QDateTime& t) {
             data::ComprobanteAbonoInput input;
             input.fecha = t;
             input.monto = 150.5;
             input.nombreNegocio = negocio;
             input.nombreCliente = u"Begoña Núñez"_s;
             return data::CreditosComprobantesTicketBuilder::generateComprobanteAbonoReceiptBytes(input);
         }},
        {"vale de crédito",
         [&](const QDateTime& t) {
             data::ValeCreditoInput input;
             input.fecha = t;
             input.monto = 10.5;
             input.nombreNegocio = negocio;
             return data::CreditosComprobantesTicketBuilder::generateValeCreditoReceiptBytes(input);
         }},
        {"corte",
         [&](const QDateTime& t) {
             data::CorteCajaTicketInput input;
             input.corte.idCorte = u"a1b2c3"_s;
             input.corte.estado = domain::CorteCajaEstado::cerrada;
             // The opening is 3600 s earlier, 01:27 UTC or 19:27 on the 29th at UTC−6, so neither
             // of the cut's times may bring 30/12/2026 onto the paper.
             input.corte.fechaApertura = t.addSecs(-3600);
             input.corte.fechaCierre = t;
             input.nombreNegocio = negocio;
             return data::CorteReportesTicketBuilder::generateCorteCajaReceiptBytes(input);
         }},
        {"nómina",
         [&](const QDateTime& t) {
             domain::Nomina n;
             // Six days back is 23 December at 20:27 on the sales day's clock; the checks below
             // look for the day of the end and the payment.
             n.fechaInicio = t.addDays(-6);
             n.fechaFin = t;
             n.fechaPago = t;
             n.nombreEmpleado = u"Beto"_s;
             return data::TicketNominaHelper::generarBytesReciboNomina(negocio, n, 80, 0, 0);
         }},
        {"página de prueba",
         [&](const QDateTime& t) {
             domain::PrinterConfig impresora;
             impresora.name = u"Caja"_s;
             impresora.paperWidth = u"80mm"_s;
             return PrintersHardwareCoordinator::buildTestPage(impresora, {}, t);
         }},
    };
    // The checks use EXPECT, so one wrong paper doesn't hide the ones after it, and the trace
    // names the row that failed.
    for (const Papel& papel : papeles) {
        SCOPED_TRACE(papel.nombre);
        // The lines are joined so that one search covers the whole paper, wherever its builder
        // puts the date.
        const QString texto = test::tickets::transcript(papel.imprimir(instante), PaperSize::mm80).join(u'\n');
        EXPECT_TRUE(texto.contains(u"29/12/2026"_s)) << texto.toStdString();
        // Papers may use the 12-hour or the 24-hour form, so either passes; "8:27 PM" also matches
        // "08:27 PM".
        EXPECT_TRUE(texto.contains(u"8:27 PM"_s) || texto.contains(u"20:27"_s)) << texto.toStdString();
        // Looks for the UTC reading in both hour forms. The right time can't trip it, since
        // "20:27" doesn't contain "02:27".
        EXPECT_FALSE(texto.contains(u"30/12/2026"_s) || texto.contains(u"2:27 AM"_s) || texto.contains(u"02:27"_s))
            << "the machine's clock" << texto.toStdString();
    }
}

} // namespace
} // namespace korvel::ui
