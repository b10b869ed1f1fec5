// Voucher reprints on a virtual cash printer: a movement names the authoriser of its concept's mark, a tip
// withdrawal prints the two-copy hand-over to the receiver of its concept and answers from what printed, the
// activity-log kinds rebuild their documents with their fallbacks, and the checkout's credit-payment voucher.

#include "app/presentation/utils/reimpresion_comprobantes_helper.h"
#include "app/presentation/utils/ticket_navigation_helper.h"
#include "tests/presentation/print_dispatch_fixture.h"

namespace korvel::test {
namespace {

using domain::MovimientoCaja;
using domain::PrinterRole;
using domain::TipoMovimientoCaja;
using ui::ReimpresionComprobantesHelper;

TEST(ReimpresionTextos, AuthoriserTipReceiverAndKindsOffered) {
    // The authoriser is the name between "[Autorizado por" and "a las", or nullopt without that
    // mark. The receiver is what follows the "·" once the [Cajita:...] mark is removed, with
    // blanks trimmed. If nothing is left, as with "[Cajita:c-1]", the generic receiver is used;
    // text without a "·" comes back whole, even with its authoriser mark.
    const struct {
        const char* concepto;
        std::optional<QString> autorizador;
        const char* receptor;
    } casos[] = {
        {"[Autorizado por Ana María López a las 3:15 PM] Pago de gas", QString("Ana María López"),
         "[Autorizado por Ana María López a las 3:15 PM] Pago de gas"},
        {"Pago de gas", std::nullopt, "Pago de gas"},
        {"[Cajita:c-1]", std::nullopt, "Cajita de Propinas"},
        {"Retiro de propinas · Meseros [Cajita:c-1]", std::nullopt, "Meseros"},
        {"Retiro de propinas   ·   Cocina", std::nullopt, "Cocina"},
    };
    for (const auto& c : casos) {
        const QString concepto = QString::fromUtf8(c.concepto);
        EXPECT_EQ(ReimpresionComprobantesHelper::autorizadorDeConcepto(concepto), c.autorizador) << c.concepto;
        EXPECT_EQ(ReimpresionComprobantesHelper::receptorDePropina(concepto), QString::fromUtf8(c.receptor))
            << c.concepto;
    }
    // Besides these event kinds being accepted, a cancellation must be refused, so callers can ask
    // before offering a reprint.
    for (const char* tipo : {"salida_caja", "devolucion_reembolso", "abono_credito"}) {
        domain::RegistroActividad r;
        r.tipoEvento = QString::fromLatin1(tipo);
        EXPECT_TRUE(ReimpresionComprobantesHelper::soportaReimpresion(r)) << tipo;
    }
    domain::RegistroActividad cancelacion;
    cancelacion.tipoEvento = QStringLiteral("cancelacion_pedido");
    EXPECT_FALSE(ReimpresionComprobantesHelper::soportaReimpresion(cancelacion));
}

TEST(TicketNavegacionClave, FoliosDifferingInCaseOrBlanksShareAKeyAndAnotherDayDoesNot) {
    // A month and a day of one digit, to show that the key does not pad them: 2026-3-9.
    const QDateTime dia(QDate(2026, 3, 9), QTime(13, 5));
    using H = ui::TicketNavigationHelper;
    // The folio is trimmed and upper-cased before it enters the key, so " a-12 " and "A-12" meet
    // in the same entry.
    EXPECT_EQ(H::cacheKey("n1", " a-12 ", dia), H::cacheKey("n1", "A-12", dia));
    EXPECT_EQ(H::cacheKey("n1", "A-12", dia), QStringLiteral("n1|A-12|2026-3-9"));
    EXPECT_NE(H::cacheKey("n1", "A-12", dia.addDays(1)), H::cacheKey("n1", "A-12", dia));
    // The first part of the key keeps equal folios of the same day apart when that id differs.
    EXPECT_NE(H::cacheKey("n2", "A-12", dia), H::cacheKey("n1", "A-12", dia));
}

class ReimpresionTest : public ui::test_print::PrintDispatchFixture {
protected:
    void SetUp() override {
        PrintDispatchFixture::SetUp();
        // Created after the base SetUp, which has to prepare the fixture first.
        caja = impresoraVirtual(QStringLiteral("caja"), PrinterRole::cajero);
    }
    void TearDown() override {
        // The helper's sources are static and would outlive the test. They are dropped before the
        // base TearDown because they hold a pointer to a provider that they do not own.
        ReimpresionComprobantesHelper::configurar({});
        PrintDispatchFixture::TearDown();
    }
    // The holders the reprints read: this printer, one cashier in the staff list, the business.
    void configurar(std::vector<domain::PrinterConfig> impresoras) {
        // The order matters: the printers are stored before crear(), and the provider pointer is
        // taken after it.
        guardarImpresoras(impresoras);
        crear();
        // The fixture's provider stays the owner. The empty deleter lets the helper receive a
        // shared_ptr without a second delete, so this pointer is valid only as long as provider
        // is.
        compartido = std::shared_ptr<ui::PrintersProvider>(provider.get(), [](ui::PrintersProvider*) {});
        ReimpresionComprobantesHelper::Fuentes f;
        f.printers = compartido;
        // The id e-7 is what the movement test puts in idUsuario, so the printed cashier name can
        // come from this list.
        f.empleados = [] {
            domain::Empleado e;
            e.id = QStringLiteral("e-7");
            e.nombre = QStringLiteral("Rosa Jiménez");
            return std::vector{e};
        };
        f.negocio = [] {
            domain::Negocio n;
            n.nombre = QStringLiteral("Taquería El Güero");
            n.direccion = QStringLiteral("Av. Juárez 10");
            return std::optional(n);
        };
        // Suppliers are delivered through a future, given here already finished. The argument is
        // ignored, so whatever id is asked for gets the same supplier.
        f.proveedores = [](const QString&) {
            domain::Proveedor p;
            p.idProveedor = QStringLiteral("pv-1");
            p.nombre = QStringLiteral("Gas del Valle");
            return QtFuture::makeReadyFuture(std::vector{p});
        };
        ReimpresionComprobantesHelper::configurar(std::move(f));
    }
    // Joins the lines of the captured jobs into one text, with a separator between jobs, so a
    // check finds its words in whichever copy holds them.
    QString impreso() const {
        QStringList todo;
        for (const auto& t : trabajos) {
            todo << t.lineas.join(u'\n');
        }
        return todo.join(QStringLiteral("\n=====\n"));
    }

    domain::PrinterConfig caja;
    std::shared_ptr<ui::PrintersProvider> compartido;
};

TEST_F(ReimpresionTest, AMovementNamesItsAuthoriserSupplierAndCashierFromTheStaff) {
    configurar({caja});
    MovimientoCaja m;
    m.idMovimiento = QStringLiteral("mov-1234567890");
    m.tipo = TipoMovimientoCaja::salida;
    m.monto = 350.50;
    // Only ids are given for the cashier and the supplier. Their names on paper prove that the
    // helper looked them up in the configured sources.
    m.idUsuario = QStringLiteral("e-7");
    m.idProveedor = QStringLiteral("pv-1");
    m.concepto = QStringLiteral("[Autorizado por Ana María López a las 3:15 PM] Pago de gas");
    m.creadoEn = QDateTime::currentDateTime();
    auto f = ReimpresionComprobantesHelper::reimprimirMovimientoCaja(&pantalla, m, true, {});
    // The wait comes before result(), which would otherwise block this thread until the future
    // finishes.
    esperar(f);
    EXPECT_TRUE(f.result());
    ASSERT_EQ(trabajos.size(), 1u);
    const QString texto = impreso();
    // Accents are missing from the expected words on purpose: the concept says "María López" and
    // the printed text carries "Maria Lopez". Ignoring case does not ignore accents, so an
    // accented expectation would fail.
    EXPECT_TRUE(texto.contains(QStringLiteral("Ana Maria Lopez"), Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Gas del Valle"), Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Rosa Jimenez"), Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("350.50"))) << texto.toStdString();
}

TEST_F(ReimpresionTest, ATipWithdrawalPrintsTwoCopiesToItsReceiverAndSaysNotPrintedWhenNothingPrinted) {
    configurar({caja});
    MovimientoCaja m;
    m.idMovimiento = QStringLiteral("abcdef1234");
    m.tipo = TipoMovimientoCaja::salida;
    // This subtype turns an ordinary cash withdrawal into the hand-over with two copies; the
    // movement test above leaves it unset and gets one job.
    m.subtipoSalida = QStringLiteral("propina");
    m.monto = 120.25;
    // A concept with nothing but the mark, so the receiver falls back to the generic "Cajita de
    // Propinas".
    m.concepto = QStringLiteral("[Cajita:c-1]");
    m.creadoEn = QDateTime::currentDateTime();
    ReimpresionComprobantesHelper::OpcionesMovimiento o;
    o.nombreUsuario = QStringLiteral("Beto");
    auto f = ReimpresionComprobantesHelper::reimprimirMovimientoCaja(&pantalla, m, true, o);
    esperar(f);
    EXPECT_TRUE(f.result());
    ASSERT_EQ(trabajos.size(), 2u); // both copies
    EXPECT_TRUE(impreso().contains(QStringLiteral("Cajita de Propinas"), Qt::CaseInsensitive))
        << impreso().toStdString();
    // Looks for the first eight characters of the movement id: abcdef1234 gives ABCDEF12.
    EXPECT_TRUE(impreso().contains(QStringLiteral("ABCDEF12"), Qt::CaseInsensitive)) << impreso().toStdString();

    // The printer is off: the answer is "not printed", not the old unconditional yes.
    virtuales.clear();
    // Empties the captured jobs of the first run before the second attempt, which uses the same
    // movement and options; the missing printer is the one difference.
    trabajos.clear();
    auto g = ReimpresionComprobantesHelper::reimprimirMovimientoCaja(&pantalla, m, true, o);
    esperar(g);
    EXPECT_FALSE(g.result());
}

TEST_F(ReimpresionTest, ActivityEntriesRebuildTheirDocumentsWithTheirFallbacks) {
    configurar({caja});
    // Neither a customer nor a payment method is set, so the receipt must fill in "Cliente" and
    // "efectivo" by itself.
    domain::RegistroActividad abono;
    abono.tipoEvento = QStringLiteral("abono_credito");
    abono.titulo = QStringLiteral("Abono a Crédito");
    abono.monto = 200.10;
    abono.creadoEn = QDateTime::currentDateTimeUtc();
    auto f = ReimpresionComprobantesHelper::reimprimirDesdeRegistroActividad(&pantalla, abono);
    esperar(f);
    EXPECT_TRUE(f.result());
    QString texto = impreso();
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("efectivo"), Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("200.10"))) << texto.toStdString();
    // The business heading comes from the configured source, again without its accents.
    EXPECT_TRUE(texto.contains(QStringLiteral("TAQUERIA EL GUERO"), Qt::CaseInsensitive)) << texto.toStdString();

    // Cleared between documents, because impreso() joins all captured jobs and an earlier receipt
    // could satisfy a later check.
    trabajos.clear();
    domain::RegistroActividad vale;
    vale.tipoEvento = QStringLiteral("devolucion_reembolso");
    vale.titulo = QStringLiteral("Vale en efectivo");
    vale.monto = 75.00;
    vale.nombreSolicitante = QStringLiteral("Beto");
    // The details carry the voucher id and the customer but no folio, so "S/F" is printed in its
    // place.
    vale.detallesJson = {{"id_vale", "v-1"}, {"nombre_cliente", "Marta"}};
    vale.creadoEn = QDateTime::currentDateTimeUtc();
    f = ReimpresionComprobantesHelper::reimprimirDesdeRegistroActividad(&pantalla, vale);
    esperar(f);
    texto = impreso();
    EXPECT_TRUE(texto.contains(QStringLiteral("S/F"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Marta"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Beto"))) << texto.toStdString(); // the requester authorises

    // A tip withdrawal from the log reprints as the two-copy hand-over.
    trabajos.clear();
    domain::RegistroActividad propina;
    propina.idRegistro = QStringLiteral("reg-55555555");
    propina.tipoEvento = QStringLiteral("salida_caja");
    // No concept is given: the receiver "Meseros" is taken from the title, after the "·".
    propina.titulo = QStringLiteral("Retiro de propinas · Meseros");
    propina.monto = 90;
    // In the activity log the tip subtype travels inside the JSON details, and it is what selects
    // the hand-over instead of a plain withdrawal.
    propina.detallesJson = {{"subtipo", "propina"}};
    propina.creadoEn = QDateTime::currentDateTimeUtc();
    f = ReimpresionComprobantesHelper::reimprimirDesdeRegistroActividad(&pantalla, propina);
    esperar(f);
    EXPECT_TRUE(f.result());
    EXPECT_EQ(trabajos.size(), 2u);
    EXPECT_TRUE(impreso().contains(QStringLiteral("Meseros"))) << impreso().toStdString();

    trabajos.clear();
    domain::RegistroActividad cancelacion;
    cancelacion.tipoEvento = QStringLiteral("cancelacion_pedido");
    // An unsupported kind still returns a future that finishes, with false, and sends nothing to
    // the printer.
    f = ReimpresionComprobantesHelper::reimprimirDesdeRegistroActividad(&pantalla, cancelacion);
    esperar(f);
    EXPECT_FALSE(f.result());
    EXPECT_TRUE(trabajos.empty());
}

TEST_F(ReimpresionTest, TheCheckoutsCreditPaymentVoucherIsTheCreditPaymentReceipt) {
    configurar({caja});
    ReimpresionComprobantesHelper::Abono a;
    a.abrirCajon = true;
    a.atendio = QStringLiteral("Rosa");
    a.detalle = QStringLiteral("Abono Nota #A-31");
    // Marks this as the first printing, made at the checkout; the last check of the test depends
    // on it.
    a.esReimpresion = false;
    a.fecha = QDateTime::currentDateTime();
    a.monto = 150.75;
    a.metodoPago = QStringLiteral("Efectivo");
    a.cliente = QStringLiteral("Don Ramiro");
    // The three amounts agree with each other: 400.00 less the payment of 150.75 leaves 249.25.
    // All are passed in ready and are expected on the paper as given.
    a.saldoAnterior = 400.00;
    a.saldoRestante = 249.25;
    auto f = ReimpresionComprobantesHelper::reimprimirAbonoCliente(&pantalla, a);
    esperar(f);
    EXPECT_TRUE(f.result());
    const QString texto = impreso();
    for (const char* parte : {"Don Ramiro", "150.75", "249.25", "400.00", "Abono Nota #A-31"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
    }
    // The word is cut short so that it matches with or without an accent in its ending.
    EXPECT_FALSE(texto.contains(QStringLiteral("REIMPRES"), Qt::CaseInsensitive));
}

} // namespace
} // namespace korvel::test
