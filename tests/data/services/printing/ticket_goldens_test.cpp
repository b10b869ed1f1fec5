// Every printed document, byte for byte, on both paper widths. The stored streams were rendered with
// korvel_virtual_printer and looked at before they were accepted; KORVEL_UPDATE_GOLDEN=1 rewrites them.

#include "app/core/utils/clock.h"
#include "app/data/services/printing/cashier_ticket_builder.h"
#include "app/data/services/printing/colaboradores_liquidacion_ticket_builder.h"
#include "app/data/services/printing/corte_reportes_ticket_builder.h"
#include "app/data/services/printing/creditos_comprobantes_ticket_builder.h"
#include "app/data/services/printing/kitchen_ticket_builder.h"
#include "app/data/services/printing/reservacion_ticket_builder.h"
#include "app/data/services/printing/waiting_ticket_builder.h"

#include "tests/data/services/printing/ticket_fixtures.h"
#include "tests/data/services/printing/ticket_test_support.h"
#include "tests/support/escpos_golden.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvel::data {
namespace {

using namespace korvel::test::tickets;
using platform::escpos::PaperSize;

// For the inputs that hold a PaperSize; the others take the width as text and read it themselves.
PaperSize paperOf(const QString& width) {
    return EscPosHelpers::paperFromWidth(width);
}

// Holds what the receipts have in common. Logo, debt, payments and the car wash flag stay at their
// defaults, and the documents that need them set them on their own copy.
CashierReceiptInput recibo(const QString& paper) {
    CashierReceiptInput input;
    input.paperWidth = paper;
    input.drafts = draftsMuestra();
    input.nombreNegocio = QStringLiteral("Taquería Doña Lupe");
    input.telefonoNegocio = QStringLiteral("55 0000 1111");
    input.direccionNegocio = QStringLiteral("Av. Juárez 5, Centro, CDMX");
    input.cajeroNombre = QStringLiteral("Ana Sofía");
    return input;
}

// Same names and phone as the receipts, but no business name, address or cashier. Station, reprint
// and cancellation details are added by the document that prints them.
KitchenTicketInput comanda(const QString& paper) {
    KitchenTicketInput input;
    input.paperWidth = paper;
    input.drafts = draftsMuestra();
    input.telefonoNegocio = QStringLiteral("55 0000 1111");
    return input;
}

// A closed shift that opens at 08:00 and closes at 22:15 on the same day, fifteen minutes before
// the fixed clock of the test. Its opening fund of 500 enters the expected cash of corte_caja.
domain::CorteCaja corte() {
    domain::CorteCaja c;
    c.idCorte = QStringLiteral("a1b2c3d4-0000");
    c.fechaApertura = local(14, 8, 0);
    c.fondoInicial = 500;
    c.estado = domain::CorteCajaEstado::cerrada;
    c.fechaCierre = local(14, 22, 15);
    return c;
}

// Starts from abono for the amount, method and 12:00 timestamp, then replaces the id and type. The
// subtype stays empty for incoming money and is given for the withdrawals and refunds below.
domain::MovimientoCaja movimiento(domain::TipoMovimientoCaja tipo, double monto, const QString& metodo,
                                  const QString& concepto, std::optional<QString> subtipo = std::nullopt) {
    domain::MovimientoCaja m = abono(monto, metodo);
    m.idMovimiento = QStringLiteral("9f8e7d6c-5b4a");
    m.tipo = tipo;
    m.concepto = concepto;
    m.subtipoSalida = std::move(subtipo);
    return m;
}

// One printed document. The name becomes part of both the stored stream's name and the gtest name,
// so it must be unique and use only letters, digits and underscores; renaming one also means
// renaming its stored streams. The function is called once per paper width and builds its input
// anew, so nothing carries over between widths.
struct Documento {
    const char* nombre;
    std::function<QByteArray(const QString& paper)> construir;
};

// The list is built at first use and lives until the program ends. Both the test registration and
// the test body reach it through this function, so it exists whenever gtest asks for its size, and
// the returned references stay valid.
const std::vector<Documento>& documentos() {
    using domain::TipoMovimientoCaja;
    // A document's position is its test parameter. Adding one here is enough to get a test for
    // each width, but each also needs a stored stream.
    static const std::vector<Documento> all = {
        {"recibo_venta",
         [](const QString& p) {
             CashierReceiptInput input = recibo(p);
             // The only document with a logo, which keeps the image bytes out of the other stored
             // streams.
             input.logoBytes = logoPng();
             return CashierTicketBuilder::generateCashierReceiptBytes(ventaPagada(), input);
         }},
        {"recibo_domicilio",
         [](const QString& p) {
             return CashierTicketBuilder::generateCashierReceiptBytes(ventaDomicilio(), recibo(p));
         }},
        {"recibo_precuenta",
         [](const QString& p) { return CashierTicketBuilder::generateCashierReceiptBytes(ventaMesa(), recibo(p)); }},
        {"recibo_credito",
         [](const QString& p) {
             // The table id is cleared but the sale stays unpaid, so this is money owed on credit.
             // The debt of 1780.5 is passed in separately and is larger than this sale's 530.0.
             domain::Venta v = ventaMesa();
             v.idMesa.reset();
             v.metodoPago = domain::MetodoPago::credito;
             CashierReceiptInput input = recibo(p);
             input.deudaConsolidada = 1780.5;
             return CashierTicketBuilder::generateCashierReceiptBytes(v, input);
         }},
        {"recibo_cancelado",
         [](const QString& p) {
             domain::Venta v = ventaPagada();
             // Same sale as recibo_venta with only the state changed, and without the logo, so the
             // two streams can be compared to see what a cancellation alters.
             v.estadoVenta = domain::EstadoVenta::cancelada;
             return CashierTicketBuilder::generateCashierReceiptBytes(v, recibo(p));
         }},
        {"recibo_abonos",
         [](const QString& p) {
             domain::Venta v = ventaMesa();
             v.idMesa.reset();
             // Must match the payments below: 200 in cash and 100 by transfer make 300, which
             // leaves 230 of the 530.0 total.
             v.montoPagado = 300;
             CashierReceiptInput input = recibo(p);
             input.abonos = {{abono(200, QStringLiteral("efectivo")), abono(100, QStringLiteral("transferencia"))}};
             return CashierTicketBuilder::generateCashierReceiptBytes(v, input);
         }},
        {"recibo_autolavado",
         [](const QString& p) {
             domain::Venta v = ventaAutolavado();
             v.estadoVenta = domain::EstadoVenta::pagada;
             v.metodoPago = domain::MetodoPago::efectivo;
             // ventaAutolavado still carries the amounts of the table sale; its single line costs
             // 180, so total and subtotal are brought down to that.
             v.total = 180;
             v.subtotal = 180;
             CashierReceiptInput input = recibo(p);
             input.esAutolavado = true;
             return CashierTicketBuilder::generateCashierReceiptBytes(v, input);
         }},
        {"comanda",
         [](const QString& p) {
             const domain::Venta v = ventaDomicilio();
             // The lines are passed apart from the sale, which lets the station tickets below
             // print only some of them.
             return KitchenTicketBuilder::generateKitchenTicketBytes(v, v.detalles, comanda(p));
         }},
        {"comanda_extras_estacion",
         [](const QString& p) {
             domain::Venta v = ventaMesa();
             KitchenTicketInput input = comanda(p);
             input.nombreEstacion = QStringLiteral("Barra fría");
             input.onlyExtras = true;
             // The key is a product id, not a line id: linea makes prod-d4 from d4. The line
             // passed below is number 3 counted from zero, which is d4, so this text belongs to
             // the one line printed.
             input.textosComanda = {{QStringLiteral("prod-d4"), QStringLiteral("CAFE OLLA")}};
             return KitchenTicketBuilder::generateKitchenTicketBytes(v, {v.detalles[3]}, input);
         }},
        {"comanda_autolavado",
         [](const QString& p) {
             const domain::Venta v = ventaAutolavado();
             KitchenTicketInput input = comanda(p);
             input.esAutolavado = true;
             input.esReimpresionManual = true;
             // Replaces the shared names, where d1 is a taco order. The car wash sale reuses the
             // id d1 for its own line.
             input.drafts = {{QStringLiteral("d1"), draft(QStringLiteral("Lavado completo"))}};
             return KitchenTicketBuilder::generateKitchenTicketBytes(v, v.detalles, input);
         }},
        {"comanda_cancelacion",
         [](const QString& p) {
             const domain::Venta v = ventaMesa();
             KitchenTicketInput input = comanda(p);
             input.nombreEstacion = QStringLiteral("Parrilla");
             // Only the first two of the four lines are cancelled, so the carnitas and the coffee
             // must not appear.
             return KitchenTicketBuilder::generateKitchenCancellationTicketBytes(v, {v.detalles[0], v.detalles[1]},
                                                                                 input);
         }},
        {"ticket_espera",
         [](const QString& p) {
             // Takes plain arguments instead of an input struct, with the sale and the names by
             // line first and the paper width last.
             return WaitingTicketBuilder::generateWaitingTicketBytes(
                 ventaMesa(), draftsMuestra(), QStringLiteral("Taquería Doña Lupe"), QStringLiteral("55 0000 1111"), p);
         }},
        {"reservacion",
         [](const QString& p) {
             domain::Reservacion r;
             r.id = QStringLiteral("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
             r.fechaHora = local(20, 20, 30);
             r.numeroPersonas = 6;
             r.nombreCliente = QStringLiteral("Begoña Núñez");
             // The spaces around the number are part of the sample, so the stored stream also
             // records how they are handled.
             r.telefonoCliente = QStringLiteral(" 5512345678 ");
             // The two items name the product under different keys and give the subtotal once as a
             // decimal and once as an integer. Together they make 300 + 150 = 450, the estimated
             // total below.
             r.carritoDraft = {Json{{"qty", 2},
                                    {"nombre", "Molcajete de pollo"},
                                    {"subtotal", 300.0},
                                    {"variante_nombre", "Grande"},
                                    {"opciones", {{{"nombre", "Extra queso"}}}},
                                    {"notas", "Sin cebolla 🧅"}},
                               Json{{"qty", 6}, {"producto_nombre", "Agua de jamaica"}, {"subtotal", 150}}};
             r.totalEstimado = 450;
             r.montoAnticipo = 200;
             // Prints the verified form of the deposit; the voucher test covers the pending one.
             r.anticipoVerificado = true;
             r.notas = QStringLiteral("Cumpleaños, pastel propio");
             return ReservacionTicketBuilder::generateReservacionTicketBytes(
                 r, {QStringLiteral("Terraza 4"), QStringLiteral("Terraza 5")}, QStringLiteral("Taquería Doña Lupe"),
                 QStringLiteral("Av. Juárez 5, Centro, CDMX"), QStringLiteral("55 0000 1111"), p);
         }},
        {"corte_caja",
         [](const QString& p) {
             CorteCajaTicketInput input;
             input.paperWidth = p;
             input.nombreImpresora = QStringLiteral("Caja principal");
             input.nombreCajero = QStringLiteral("Ana Sofía");
             input.numeroVentas = 42;
             input.corte = corte();
             // The first cash entry and the withdrawal are the 200 and 80 given below as manual
             // amounts. The card payment of 150 and the card refund of 35 are listed too but stay
             // out of the expected cash.
             input.movimientos = {
                 movimiento(TipoMovimientoCaja::entrada, 200, QStringLiteral("efectivo"), QStringLiteral("Cambio")),
                 movimiento(TipoMovimientoCaja::entrada, 150, QStringLiteral("tarjeta"), QStringLiteral("Abono #A-9")),
                 movimiento(TipoMovimientoCaja::salida, 80, QStringLiteral("efectivo"), QStringLiteral("Garrafón"),
                            QStringLiteral("pago_proveedor")),
                 movimiento(TipoMovimientoCaja::reembolso, 35, QStringLiteral("tarjeta"), QStringLiteral("Ajuste"),
                            QStringLiteral("ajuste_venta")),
             };
             input.ventasEfectivo = 4200.5;
             input.ventasTarjeta = 1830;
             input.ventasTransferencia = 640;
             input.ventasBilletera = 120;
             input.entradasManuales = 200;
             input.salidasManuales = 80;
             // Opening fund plus cash sales plus manual entries less withdrawals: 500 + 4200.5 +
             // 200 - 80 = 4820.5. The amounts are set by hand, so a change to one of them must be
             // carried through here.
             input.efectivoEsperado = 4820.5;
             input.efectivoContado = 4800;
             // Counted less expected, 4800 - 4820.5, so a shortage is negative.
             input.diferencia = -20.5;
             input.nombreNegocio = QStringLiteral("Taquería Doña Lupe");
             return CorteReportesTicketBuilder::generateCorteCajaReceiptBytes(input);
         }},
        {"movimiento_salida",
         [](const QString& p) {
             MovimientoCajaTicketInput input;
             input.paperWidth = p;
             // Both the drawer and the reprint flags are set below, so this one stream covers the
             // two together.
             input.movimiento =
                 movimiento(TipoMovimientoCaja::salida, 1250, QStringLiteral("efectivo"),
                            QStringLiteral("Compra de tortillas y piña"), QStringLiteral("pago_proveedor"));
             input.nombreNegocio = QStringLiteral("Taquería Doña Lupe");
             input.direccionNegocio = QStringLiteral("Av. Juárez 5");
             input.nombreProveedor = QStringLiteral(" Tortillería La Güera ");
             input.nombreCajero = QStringLiteral("Ana");
             input.nombreAutorizador = QStringLiteral("Don Ramón");
             input.abrirCajon = true;
             input.esReimpresion = true;
             return CorteReportesTicketBuilder::generateMovimientoCajaReceiptBytes(input);
         }},
        {"reporte_productos",
         [](const QString& p) {
             ReporteProductosTicketInput input;
             input.paperWidth = p;
             domain::ReporteProductoItem a;
             a.nombreProducto = QStringLiteral("Tacos al pastor");
             a.cantidadTotal = 120;
             a.precioPromedio = 18;
             // Quantity times average price: 120 x 18 = 2160, and for the second product 3.5 x 240
             // = 840. The period total is 3000.
             a.totalGenerado = 2160;
             domain::ReporteProductoItem b;
             b.nombreProducto = QStringLiteral("Carnitas por kilo con piña");
             // A product sold by weight has a fractional quantity, so the column has to print 3.5
             // next to a whole 120.
             b.cantidadTotal = 3.5;
             b.precioPromedio = 240;
             b.totalGenerado = 840;
             input.items = {a, b};
             input.inicio = local(1, 0, 0);
             input.fin = local(14, 23, 59);
             input.nombreNegocio = QStringLiteral("Taquería Doña Lupe");
             // A share of 30 percent on the 3000 sold comes to 900.
             input.porcentajeSocio = 30;
             return CorteReportesTicketBuilder::generateReporteProductosTicketBytes(input);
         }},
        {"entrega_propinas",
         [](const QString& p) {
             TipSettlementTicketInput input;
             input.paperWidth = p;
             input.entrego = QStringLiteral("Ana Sofía");
             input.receptor = QStringLiteral("Cajita meseros");
             input.fechaHora = local(14, 21, 5);
             // Equals the first eight characters, in upper case, of the id that movimiento gives
             // its samples.
             input.referencia = QStringLiteral("9F8E7D6C");
             input.nombreNegocio = QStringLiteral("Taquería Doña Lupe");
             input.monto = 845.5;
             return ColaboradoresLiquidacionTicketBuilder::generateTipSettlementTicketBytes(input);
         }},
        {"liquidacion_socio",
         [](const QString& p) {
             LiquidacionSocioTicketInput input;
             input.paperWidth = p;
             input.inicio = local(1, 0, 0);
             input.fin = local(14, 23, 59);
             input.nombreNegocio = QStringLiteral("Taquería Doña Lupe");
             input.nombreSocio = QStringLiteral("Martín Peña");
             input.telefonoSocio = QStringLiteral("5512340000");
             input.porcentaje = 30;
             // The same period, percentage and sales as in reporte_productos: 2160 + 840 = 3000 in
             // sales and 120 + 3.5 = 123.5 pieces. Change the two documents together to keep them
             // in step.
             input.ventaTotal = 3000;
             input.piezas = 123.5;
             return ColaboradoresLiquidacionTicketBuilder::generateTicketResumenLiquidacionBytes(input);
         }},
        {"comprobante_abono",
         [](const QString& p) {
             ComprobanteAbonoInput input;
             input.paper = paperOf(p);
             input.abrirCajon = true;
             input.atendio = QStringLiteral("Ana Sofía");
             input.detalle = QStringLiteral("Nota #A-1024");
             input.fecha = local(14, 18, 40);
             input.monto = 1500;
             input.metodoPago = QStringLiteral("transferencia");
             input.nombreCliente = QStringLiteral("Begoña Núñez");
             input.nombreNegocio = QStringLiteral("Taquería Doña Lupe");
             input.saldoAnterior = 2250.75;
             // The balance before less the payment: 2250.75 - 1500 = 750.75.
             input.saldoRestante = 750.75;
             input.telefonoCliente = QStringLiteral("5512345678");
             return CreditosComprobantesTicketBuilder::generateComprobanteAbonoReceiptBytes(input);
         }},
        {"vale_credito",
         [](const QString& p) {
             ValeCreditoInput input;
             input.paper = paperOf(p);
             input.nombreAutorizador = QStringLiteral("Don Ramón");
             input.concepto = QStringLiteral("Préstamo para gasolina");
             input.fecha = local(14, 9, 15);
             input.monto = 1500;
             input.folio = QStringLiteral("VALE-31");
             input.nombreCliente = QStringLiteral("Begoña Núñez");
             input.nombreNegocio = QStringLiteral("Taquería Doña Lupe");
             // Marked as a reprint, so the stored stream is that of a repeated voucher and not of
             // a first one.
             input.esReimpresion = true;
             return CreditosComprobantesTicketBuilder::generateValeCreditoReceiptBytes(input);
         }},
        {"pago_plataforma",
         [](const QString& p) {
             ComprobantePagoPlataformaInput input;
             input.paper = paperOf(p);
             input.fecha = local(14, 10, 0);
             input.folio = QStringLiteral("PAG-2026-0042");
             input.tipoPago = QStringLiteral("transferencia");
             input.nombreNegocio = QStringLiteral("Taquería Doña Lupe");
             input.nota = QStringLiteral(" Pago de comisiones de marzo ");
             input.montoPagado = 12500;
             // One cent, the smallest debt that is not zero, so the stream shows how an almost
             // settled balance is printed.
             input.deudaRestante = 0.01;
             return CreditosComprobantesTicketBuilder::generateComprobantePagoKorvelBytes(input);
         }},
    };
    return all;
}

// Each parameter is a position in documentos and a paper width as text. The fixture has no state
// of its own, so the tests can run in any order or alone.
class TicketGoldenTest : public ::testing::TestWithParam<std::tuple<size_t, const char*>> {};

TEST_P(TicketGoldenTest, MatchesStoredStream) {
    // Must stay alive while the document is built: a ticket that prints the current time would
    // otherwise give other bytes on each run. The time falls after the sample sale and the shift's
    // close.
    const core::ScopedFixedClock reloj(local(14, 22, 30));
    const auto& [index, paper] = GetParam();
    // at throws on an index past the end instead of reading outside the list.
    const Documento& documento = documentos().at(index);
    const QByteArray bytes = documento.construir(QString::fromLatin1(paper));
    // The stored name is the document name plus the two digits of the width, so recibo_venta on
    // 58mm is looked up as recibo_venta_58.
    EXPECT_TRUE(
        test::matchesEscPosGolden(bytes, QStringLiteral("%1_%2").arg(documento.nombre, QString(paper).left(2))));
}

// Combine pairs each document with both widths. Range leaves out its end value, so the last index
// is size() - 1.
INSTANTIATE_TEST_SUITE_P(Documentos, TicketGoldenTest,
                         ::testing::Combine(::testing::Range<size_t>(0, documentos().size()),
                                            ::testing::Values("58mm", "80mm")),
                         [](const auto& info) {
                             // Gives the test the same ending as the stored stream, for example
                             // recibo_venta_58, so a failing test points straight at its file.
                             // gtest accepts only letters, digits and underscores here and needs
                             // each name to be different.
                             return std::string(documentos().at(std::get<0>(info.param)).nombre) + "_" +
                                    std::string(std::get<1>(info.param)).substr(0, 2);
                         });

} // namespace
} // namespace korvel::data
