/*
 * Prints sample sales as kitchen tickets and checks what the cook reads: titles, options, notes,
 * delivery data and cancellations. A sale from the fixtures is changed where a case needs it, goes
 * into the builder with a KitchenTicketInput, and the bytes are decoded at that input's paper
 * width. Most tests look at plain lines; the one about titles keeps the decoded style, because
 * letter size is part of what it checks.
 */
#include "app/data/services/printing/kitchen_ticket_builder.h"

#include "app/core/utils/clock.h"
#include "app/platform/escpos/decoder.h"

#include "tests/data/services/printing/ticket_fixtures.h"
#include "tests/data/services/printing/ticket_test_support.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using namespace korvel::test::tickets;
using platform::escpos::PaperSize;
using platform::escpos::PrintedLine;

// The drafts, paper and business phone that all the tests start from; each test then sets the one
// or two options it is about.
KitchenTicketInput entrada(const QString& paper = QStringLiteral("80mm")) {
    KitchenTicketInput input;
    input.drafts = draftsMuestra();
    input.paperWidth = paper;
    input.telefonoNegocio = QStringLiteral("55 0000 1111");
    return input;
}

// Sends all the sale's own lines to the kitchen, so a change to venta.detalles is enough to change
// the ticket.
QStringList comanda(const domain::Venta& venta, const KitchenTicketInput& input) {
    return transcript(KitchenTicketBuilder::generateKitchenTicketBytes(venta, venta.detalles, input),
                      EscPosHelpers::paperFromWidth(input.paperWidth));
}

TEST(KitchenTicketBuilderTest, LineTitlesOptionsAndNotes) {
    const QStringList lineas = comanda(ventaPagada(), entrada());
    EXPECT_TRUE(printed(lineas, "3x Tacos al pastor (Orden grande)"));
    EXPECT_TRUE(printed(lineas, ">> 3x Tortilla de harina"));
    EXPECT_TRUE(printed(lineas, ">> Queso extra"));
    EXPECT_TRUE(printed(lineas, "1x Docena Alitas BBQ (12 pz)"));
    EXPECT_TRUE(printed(lineas, "+ 2x Alitas BBQ (extra)"));
    EXPECT_TRUE(printed(lineas, "1.500 kg Carnitas"));
    // What Latin-1 cannot carry prints as "?" and never stops the ticket.
    EXPECT_TRUE(printed(lineas, "2x Cafe ? de olla"));
    EXPECT_TRUE(printed(lineas, "* NOTA: Sin azucar ?, leche de almendra"));
}

TEST(KitchenTicketBuilderTest, TitleStationAndReprintMarks) {
    KitchenTicketInput input = entrada();
    input.esReimpresionManual = true;
    // Keeps the decoded lines with their text runs, since the width and height of the letters are
    // checked here and a list of strings has no place for them.
    const auto decoded = [](const domain::Venta& venta, const KitchenTicketInput& i) {
        return platform::escpos::Decoder(EscPosHelpers::paperFromWidth(i.paperWidth))
            .decode(KitchenTicketBuilder::generateKitchenTicketBytes(venta, venta.detalles, i))
            .all<PrintedLine>();
    };
    // Both marks are set in the second half, and the edit's extras win: the reprint mark that
    // stood on the second line has to disappear.
    QList<PrintedLine> lineas = decoded(ventaPagada(), input);
    EXPECT_EQ(lineas[0].text().trimmed(), "COMANDA COCINA");
    EXPECT_EQ(lineas[0].runs[0].style.width, 2);
    EXPECT_EQ(lineas[1].text().trimmed(), "*** REIMPRESION ***");

    // Extras of an edit never say reprint; a station name makes the title small and prints big itself.
    input.onlyExtras = true;
    input.nombreEstacion = QStringLiteral("  Parrilla ");
    lineas = decoded(ventaPagada(), input);
    EXPECT_EQ(lineas[0].text().trimmed(), "*** COOP / EXTRA ***");
    EXPECT_EQ(lineas[0].runs[0].style.width, 1);
    EXPECT_EQ(lineas[1].text().trimmed(), "PARRILLA");
    EXPECT_EQ(lineas[1].runs[0].style.height, 2);
    EXPECT_NE(lineas[2].text().trimmed(), "*** REIMPRESION ***");
}

TEST(KitchenTicketBuilderTest, TakeAwayDeliveryAndStationTexts) {
    domain::Venta pasa = ventaDomicilio();
    pasa.subTipoEntrega = QStringLiteral("pasa");
    // The phone is set on purpose: a customer who picks the order up gets neither phone nor
    // address on the ticket, and the hour is labelled as a pick-up instead of a delivery.
    pasa.telefonoCliente = QStringLiteral("5511112222");
    QStringList lineas = comanda(pasa, entrada());
    EXPECT_TRUE(printed(lineas, "(PARA LLEVAR)"));
    EXPECT_FALSE(printed(lineas, "Tel:"));
    EXPECT_FALSE(printed(lineas, "Dir:"));
    EXPECT_TRUE(printed(lineas, "HORA DE RECOGIDA: 3:30 PM"));

    domain::Venta domicilio = ventaDomicilio();
    domicilio.telefonoCliente = QStringLiteral("5511112222");
    domicilio.nombreClienteMostrador = QStringLiteral("Rosa");
    KitchenTicketInput input = entrada();
    // Kitchen texts are looked up by product id and replace the product's name, while quantity and
    // variant stay. A text of spaces counts as none, so the third product still prints as
    // Carnitas.
    input.textosComanda = {{QStringLiteral("prod-d1"), QStringLiteral("PASTOR GDE")},
                           {QStringLiteral("prod-d3"), QStringLiteral("   ")}};
    lineas = comanda(domicilio, input);
    EXPECT_TRUE(printed(lineas, "Tel: 5511112222"));
    EXPECT_TRUE(printed(lineas, "Dir: Calle Pinon 12, Col. Centro"));
    EXPECT_TRUE(printed(lineas, "HORA DE ENTREGA: 3:30 PM"));
    EXPECT_TRUE(printed(lineas, "3x PASTOR GDE (Orden grande)"));
    EXPECT_TRUE(printed(lineas, "1.500 kg Carnitas"));
}

TEST(KitchenTicketBuilderTest, DamagedVehicleRecordStillPrints) {
    // A snapshot whose plate is a number used to stop the car-wash ticket.
    domain::Venta venta = ventaAutolavado();
    (*venta.vehiculoSnapshot)["placa"] = 123;
    // The plate is now a number where text is expected, so the car's description falls back to
    // "Vehiculo" while type, mats and remarks still print. The cut as last line shows the ticket
    // was built to its end.
    KitchenTicketInput input = entrada();
    input.esAutolavado = true;
    const QStringList lineas = comanda(venta, input);
    EXPECT_TRUE(printed(lineas, "AUTO: Vehiculo"));
    EXPECT_TRUE(printed(lineas, "Tipo: SUV Grande | Tapetes: 4"));
    EXPECT_TRUE(printed(lineas, "Obs: Rayon en la puerta"));
    EXPECT_EQ(lineas.last(), "[CORTE]");
}

TEST(KitchenTicketBuilderTest, CancellationPrintsTheMomentItIsBuilt) {
    // 21:05 on the fixed clock must appear as 9:05 PM. The hour comes from the moment of building,
    // so the guard has to exist before the builder is called.
    const core::ScopedFixedClock reloj(local(14, 21, 5));
    domain::Venta venta = ventaPagada();
    venta.idMesa = QStringLiteral("m1");
    // Just the first line of the sale is cancelled, passed apart from the sale itself. Its options
    // are gathered into one line after the cancelled mark, where the normal ticket gives each its
    // own.
    const QByteArray bytes =
        KitchenTicketBuilder::generateKitchenCancellationTicketBytes(venta, {venta.detalles[0]}, entrada("58mm"));
    const QStringList lineas = transcript(bytes, PaperSize::mm58);
    EXPECT_TRUE(printed(lineas, "Hora Anulación: 9:05 PM"));
    EXPECT_TRUE(printed(lineas, "Mesa: m1"));
    EXPECT_TRUE(printed(lineas, "CANCELAR: 3x Tacos al pastor (Orden grande)"));
    EXPECT_TRUE(printed(lineas, ">> [CANCELADO]: 3x Tortilla de harina, Queso extra"));
    EXPECT_FALSE(printed(lineas, "[CORTE]"));
}

} // namespace
} // namespace korvel::data
