/*
 * Feeds hand-filled reservations to the builder and checks the text read back from the printed
 * bytes. Both tests go through voucher, which runs the builder and decodes its byte stream into
 * lines, so they compare readable text and not control codes. One test covers the heading fields
 * and the paper width, the other the loosely shaped pre-order items.
 */
#include "app/data/services/printing/reservacion_ticket_builder.h"

#include "tests/data/services/printing/ticket_fixtures.h"
#include "tests/data/services/printing/ticket_test_support.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using namespace korvel::test::tickets;
using platform::escpos::PaperSize;

// The builder takes the paper as text but the transcript takes a PaperSize, so the width is worked
// out here a second time and must agree with the builder's own reading.
QStringList voucher(const domain::Reservacion& reservacion, const QStringList& mesas,
                    const QString& paper = QStringLiteral("80mm")) {
    const QByteArray bytes = ReservacionTicketBuilder::generateReservacionTicketBytes(
        reservacion, mesas, QStringLiteral("Lupe"), std::nullopt, QStringLiteral("55 0000 1111"), paper);
    return transcript(bytes, paper.startsWith(QLatin1String("58")) ? PaperSize::mm58 : PaperSize::mm80);
}

TEST(ReservacionTicketBuilderTest, FolioTablesAndTime) {
    domain::Reservacion reservacion;
    reservacion.id = QStringLiteral("abc");
    reservacion.fechaHora = local(20, 20, 30);
    reservacion.numeroPersonas = 4;
    reservacion.nombreCliente = QStringLiteral("Begoña");
    QStringList lineas = voucher(reservacion, {});
    // A short id is printed whole in upper case; the long id further down gives just its first
    // eight characters.
    EXPECT_TRUE(printed(lineas, "Folio: #ABC"));
    EXPECT_TRUE(printed(lineas, "Fecha: 20/03/2026"));
    EXPECT_TRUE(printed(lineas, "Hora: 08:30 p. m."));
    EXPECT_TRUE(printed(lineas, "Cliente: Begona"));
    EXPECT_TRUE(printed(lineas, "Mesa(s): Por asignar al llegar"));
    EXPECT_FALSE(printed(lineas, "PRE-PEDIDO CONFIGURADO:"));
    EXPECT_FALSE(printed(lineas, "TOTAL ESTIMADO"));

    reservacion.id = QStringLiteral("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
    lineas = voucher(reservacion, {QStringLiteral("Terraza 4"), QStringLiteral("Terraza 5")}, QStringLiteral("58"));
    EXPECT_TRUE(printed(lineas, "Folio: #0F1E2D3C"));
    EXPECT_TRUE(printed(lineas, "Mesa(s): Terraza 4, Terraza 5"));
    // A paper text that begins with "58" is narrow paper, and the voucher is cut on it too.
    EXPECT_TRUE(printed(lineas, QString(32, u'-')));
    // Finding 32 dashes but not 33 fixes the rule at exactly 32 columns.
    EXPECT_FALSE(printed(lineas, QString(33, u'-')));
    EXPECT_EQ(lineas.last(), "[CORTE]");
}

TEST(ReservacionTicketBuilderTest, PreOrderReadsWhatever) {
    domain::Reservacion reservacion;
    reservacion.id = QStringLiteral("r1");
    // The second item has its name under another key, no quantity and its subtotal as text; the
    // third is empty. They print as 1x Agua $35 and 1x Articulo $0.
    reservacion.carritoDraft = {
        core::json::Json{{"qty", 2},
                         {"nombre", "Molcajete"},
                         {"subtotal", 150.0},
                         {"variante_nombre", "Mixto"},
                         {"opciones", {{{"nombre", "Extra queso"}}, "suelta"}},
                         {"notas", " sin cebolla "}},
        core::json::Json{{"producto_nombre", "Agua"}, {"subtotal", "35"}},
        core::json::Json::object(),
    };
    reservacion.totalEstimado = 185;
    reservacion.montoAnticipo = 100;
    const QStringList lineas = voucher(reservacion, {});
    // The subtotal already covers the quantity, so 2 at 150.0 prints $150 and not $300.
    EXPECT_TRUE(printed(lineas, "2x Molcajete $150"));
    EXPECT_TRUE(printed(lineas, "* Mixto"));
    EXPECT_TRUE(printed(lineas, "+ Extra queso"));
    EXPECT_TRUE(printed(lineas, "Nota: sin cebolla"));
    EXPECT_TRUE(printed(lineas, "1x Agua $35"));
    EXPECT_TRUE(printed(lineas, "1x Articulo $0"));
    EXPECT_TRUE(printed(lineas, "TOTAL ESTIMADO: $185.00"));
    EXPECT_TRUE(printed(lineas, "Anticipo: $100.00 (Pendiente)"));
}

} // namespace
} // namespace korvel::data
