// The payroll receipt: byte for byte on both widths (stored streams rendered and looked at), the optional
// lines in and out, accents as Latin-1, and the bytes printed on the virtual printer.

#include "app/data/services/printing/ticket_nomina_helper.h"
#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/renderer.h"
#include "tests/support/escpos_golden.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"
#include "tests/support/virtual_printer_thread.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTcpSocket>

namespace korvel::data {
namespace {

using platform::escpos::Decoder;
using platform::escpos::PaperSize;

domain::Nomina completa() {
    domain::Nomina n;
    n.idNomina = QStringLiteral("n-1");
    n.nombreEmpleado = QStringLiteral("Ana Sofía López");
    n.telefono = QStringLiteral("5512345678");
    n.rol = QStringLiteral("cajero");
    n.nombre = QStringLiteral("Cocina");
    n.fechaInicio = QDateTime(QDate(2026, 2, 3), QTime(0, 0));
    n.fechaFin = QDateTime(QDate(2026, 2, 9), QTime(23, 59));
    n.fechaPago = QDateTime(QDate(2026, 2, 9), QTime(18, 30));
    n.sueldoBase = 3000.50;
    n.propinas = 120.25;
    n.bonoPuntualidad = 150;
    n.percepcionesExtra = 10.50;
    n.totalPercepciones = 3281.25;
    n.deduccionPrestamos = 600;
    n.deduccionesExtra = 0.01;
    n.totalDeducciones = 600.01;
    n.sueldoNeto = 2681.24;
    n.metodoPago = QStringLiteral("transferencia");
    n.notas = QStringLiteral("Incluye día festivo");
    return n;
}

// Leaves the optional fields at their defaults, so the net pay equals the base pay of 1500 and the
// optional lines have nothing to show.
domain::Nomina minima() {
    domain::Nomina n;
    n.nombreEmpleado = QStringLiteral("Colaborador");
    n.fechaInicio = QDateTime(QDate(2026, 2, 3), QTime(0, 0));
    n.fechaFin = QDateTime(QDate(2026, 2, 9), QTime(0, 0));
    n.fechaPago = QDateTime(QDate(2026, 2, 9), QTime(9, 5));
    n.sueldoBase = 1500;
    n.totalPercepciones = 1500;
    n.sueldoNeto = 1500;
    return n;
}

QStringList lineas(const QByteArray& bytes, PaperSize paper) {
    return Decoder(paper).decode(bytes).textLines();
}

// Looks for the text inside a single line, so a phrase that the receipt breaks over two lines is
// not found.
bool contiene(const QStringList& lineas, const QString& texto) {
    return std::any_of(lineas.begin(), lineas.end(), [&](const QString& l) { return l.contains(texto); });
}

TEST(TicketNominaHelper, RecibosDeReferenciaEnAmbosAnchosConSuImagen) {
    // The images go to a folder beside the one with the test binaries, for a person to look at; no
    // check reads them back.
    const QDir salida(QDir(test::binDir()).filePath(QStringLiteral("../escpos_nomina")));
    QDir().mkpath(salida.path());
    struct Caso {
        const char* nombre;
        domain::Nomina nomina;
        int ancho;
        // Loan balance before and after the payment. In the full case 1250.10 less the 600 loan
        // deduction leaves 650.10; the other deduction of 0.01 does not touch the loan.
        double antes;
        double despues;
    };
    for (const Caso& c : {Caso{"recibo_nomina_80", completa(), 80, 1250.10, 650.10},
                          Caso{"recibo_nomina_58", completa(), 58, 1250.10, 650.10},
                          Caso{"recibo_nomina_minimo_58", minima(), 58, 0, 0}}) {
        const QByteArray bytes = TicketNominaHelper::generarBytesReciboNomina(QStringLiteral("Taquería Doña Lupe"),
                                                                              c.nomina, c.ancho, c.antes, c.despues);
        // A mismatch does not stop the loop, so the image is still written and can be looked at.
        EXPECT_TRUE(test::matchesEscPosGolden(bytes, QString::fromLatin1(c.nombre)));
        const QImage imagen =
            platform::escpos::Renderer::render(bytes, c.ancho == 80 ? PaperSize::mm80 : PaperSize::mm58);
        EXPECT_FALSE(imagen.isNull());
        imagen.save(salida.filePath(QString::fromLatin1(c.nombre) + QStringLiteral(".png")));
    }
}

TEST(TicketNominaHelper, LineasOpcionalesDentroYFuera) {
    const auto llena =
        lineas(TicketNominaHelper::generarBytesReciboNomina(QStringLiteral("Lupe"), completa(), 80, 1250.10, 650.10),
               PaperSize::mm80);
    // The spaces after the labels are part of what is checked: they line the values up in a column
    // on 80 mm paper.
    for (const char* texto : {"UNIDAD: COCINA", "TELÉFONO:    5512345678", "PUESTO:      CAJERO",
                              "Propinas POS:", "Bono Puntualidad:", "Bonos / Extra:", "Deducción Préstamo:", "-$600.00",
                              "Otras Retenciones:", "-$0.01", "Préstamo anterior:", "$1,250.10", "$650.10",
                              "NOTAS: Incluye día festivo", "MÉTODO DE PAGO: TRANSFERENCIA",
                              "PERÍODO:     03/02/2026 al 09/02/2026", "FECHA PAGO:  09/02/2026 18:30", "$2,681.24"}) {
        EXPECT_TRUE(contiene(llena, QString::fromUtf8(texto))) << texto;
    }
    // A width of 72 is neither 58 nor 80; the receipt it gives is read back here as 58 mm paper.
    const auto vacia = lineas(TicketNominaHelper::generarBytesReciboNomina(QStringLiteral("Lupe"), minima(), 72, 0, 0),
                              PaperSize::mm58);
    for (const char* texto : {"UNIDAD:", "TELÉFONO:", "PUESTO:", "Propinas POS:", "Bono Puntualidad:", "Bonos / Extra:",
                              "Deducción Préstamo:", "Otras Retenciones:", "Préstamo anterior:", "NOTAS:"}) {
        EXPECT_FALSE(contiene(vacia, QString::fromUtf8(texto))) << texto;
    }
    // The remaining loan line is printed even at zero, unlike the earlier balance, which is left
    // out above.
    EXPECT_TRUE(contiene(vacia, QStringLiteral("RESTA PRÉSTAMO:")));
    EXPECT_TRUE(contiene(vacia, QStringLiteral("$0.00")));

    // No debt before but a deduction still prints both lines.
    domain::Nomina conDescuento = minima();
    // With balances of 0 and 0, the deduction alone is enough to bring back the earlier balance
    // line.
    conDescuento.deduccionPrestamos = 200;
    const auto descuento = lineas(
        TicketNominaHelper::generarBytesReciboNomina(QStringLiteral("Lupe"), conDescuento, 58, 0, 0), PaperSize::mm58);
    EXPECT_TRUE(contiene(descuento, QStringLiteral("Préstamo anterior:")));
    EXPECT_TRUE(contiene(descuento, QStringLiteral("-$200.00")));
}

TEST(TicketNominaHelper, AcentosComoLatin1) {
    const QByteArray bytes = TicketNominaHelper::generarBytesReciboNomina(QStringLiteral("Lupe"), completa(), 58, 0, 0);
    // Compares raw bytes, since decoded text would hide the encoding: in Latin-1 the accented
    // letter is the single byte D3, where UTF-8 would use two.
    EXPECT_TRUE(bytes.contains(QByteArray("RECIBO DE N\xD3MINA")));
    // The literal is split because F is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_TRUE(bytes.contains(QByteArray("TEL\xC9"
                                          "FONO:")));
    EXPECT_TRUE(bytes.contains(QByteArray("PER\xCD"
                                          "ODO:")));
}

TEST(TicketNominaHelper, SeImprimeEnLaImpresoraVirtual) {
    test::VirtualPrinterThread impresora(0, false);
    ASSERT_TRUE(impresora.listening());
    const QByteArray bytes =
        TicketNominaHelper::generarBytesReciboNomina(QStringLiteral("Lupe"), completa(), 80, 1250.10, 650.10);
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), impresora.port());
    // The blocking waits drive the socket, as no event loop runs in this test. ASSERT ends the
    // test early, since nothing after a failed connection could succeed.
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write(bytes);
    ASSERT_TRUE(socket.waitForBytesWritten(5000));
    socket.disconnectFromHost();
    // The printer counts jobs on its own thread, so the stream is read only after the count
    // reaches 1; before that it might be incomplete.
    ASSERT_TRUE(test::waitUntil([&] { return impresora.jobs.load() == 1; }));
    // value returns an empty array when there is no stream, so a lost job fails the comparison
    // instead of crashing.
    EXPECT_EQ(impresora.streams().value(0), bytes);
}

} // namespace
} // namespace korvel::data
