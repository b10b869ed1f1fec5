/*
 * Builds a waiting ticket from a sample sale, decodes its bytes back into printed lines and checks
 * those lines, so no test depends on raw printer commands. Each test cuts the fixture's sale down
 * to one line, prints it, changes a few fields and prints it again.
 */
#include "app/data/services/printing/waiting_ticket_builder.h"

#include "tests/data/services/printing/ticket_fixtures.h"
#include "tests/data/services/printing/ticket_test_support.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using namespace korvel::test::tickets;
using platform::escpos::PaperSize;

// The same paper goes to the builder and to the decoder, so that both work with one line width.
QStringList espera(const domain::Venta& venta, const QString& paper = QStringLiteral("80mm")) {
    return transcript(WaitingTicketBuilder::generateWaitingTicketBytes(venta, draftsMuestra(), QStringLiteral("Lupe"),
                                                                       QStringLiteral("55 0000 1111"), paper),
                      EscPosHelpers::paperFromWidth(paper));
}

TEST(WaitingTicketBuilderTest, OptionsCountPerUnitUnlessLinked) {
    domain::Venta venta = ventaMesa();
    // One line is left, so a match can't come from another product's options.
    venta.detalles = {venta.detalles[0]};
    const QStringList lineas = espera(venta);
    // "Queso extra" was chosen once on a line of three; the tortillas are already one per unit.
    EXPECT_TRUE(printed(lineas, "+ 3x Queso extra"));
    EXPECT_TRUE(printed(lineas, "+ 3x Tortilla de harina"));
    // With a single unit the multiplier goes away: "+ 3x Queso extra" becomes "+ Queso extra".
    venta.detalles[0].cantidad = 1;
    venta.detalles[0].opciones.resize(2);
    const QStringList una = espera(venta);
    EXPECT_TRUE(printed(una, "+ Queso extra"));
    EXPECT_TRUE(printed(una, "+ Tortilla de harina"));
}

TEST(WaitingTicketBuilderTest, CustomerLinesAndCut) {
    domain::Venta venta = ventaPagada();
    venta.detalles = {venta.detalles[2]};
    venta.nombreClienteMostrador.reset();
    venta.telefonoCliente = QStringLiteral("+52 55 0000 1111");
    // Without table, name or a phone of the customer's own: header, folio and lines only.
    QStringList estrecho = espera(venta, QStringLiteral("58mm"));
    for (QString& linea : estrecho) {
        linea = linea.trimmed();
    }
    // The whole transcript is compared, so a stray customer line would fail here too.
    EXPECT_EQ(estrecho, (QStringList{"TICKET DE ESPERA", "LUPE", "Hora: 1:05 PM", QString(32, u'-'), "Folio: #A-1024",
                                     QString(32, u'-'), "1.500 kg Carnitas", "[AVANCE 2]", "[CORTE]"}));
    venta.telefonoCliente = QStringLiteral("5512345678");
    venta.nombreClienteMostrador = QStringLiteral("Ramón");
    const QStringList lineas = espera(venta);
    // The accent is gone in print: Ramón comes out as Ramon.
    EXPECT_TRUE(printed(lineas, "Cliente: Ramon Tel: 5512345678"));
}

} // namespace
} // namespace korvel::data
