// The confirmation dialog's voucher on a virtual cash printer, decoded back to text, and the dialog's texts.

#include "app/presentation/screens/reservaciones/confirmacion_reservacion_modal.h"
#include "tests/presentation/print_dispatch_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace korvel::ui {
namespace {

using domain::PrinterRole;
using test_print::PrintDispatchFixture;

// Holds the one reservation that is printed, on top of the fixture that supplies the virtual
// printer, the captured jobs (trabajos) and the notices (avisos). The values are picked for the
// edges that the dialog and the paper have to handle.
class ReservacionVoucherTest : public PrintDispatchFixture {
protected:
    domain::Reservacion reservacion() const {
        domain::Reservacion r;
        r.id = QStringLiteral("r1");
        r.nombreCliente = QStringLiteral("Ana López");
        r.telefonoCliente = QStringLiteral("55 1234 5678");
        r.fechaHora = QDateTime(QDate(2027, 5, 14), QTime(20, 30), Qt::LocalTime);
        r.numeroPersonas = 6;
        // The table id matches no table, so dialog and voucher have to fall back to printing the
        // id itself.
        r.mesasIds = {QStringLiteral("m-borrada")};
        r.carritoDraft = {core::json::Json{
            {"id_producto", "p1"}, {"nombre", "Pastel de tres leches"}, {"qty", 1}, {"subtotal", 320.0}}};
        r.totalEstimado = 320;
        // Spaces only: the value is present but blank, which has to count as having no notes.
        r.notas = QStringLiteral("   ");
        return r;
    }
};

TEST_F(ReservacionVoucherTest, PrintingFromTheDialogPutsTheVoucherOnTheCashPrinter) {
    domain::PrinterConfig a = impresoraVirtual(QStringLiteral("A"), PrinterRole::cajero);
    a.idEmpleadoCajero = QStringLiteral("ana");
    guardarImpresoras({a});
    domain::Empleado ana;
    ana.id = QStringLiteral("ana");
    ana.nombre = QStringLiteral("Ana");
    ana.rol = domain::UserRole::cajero;
    operador = ana;
    crear();

    ReservacionesServicios s;
    QStringList nombresNegocio;
    // The dialog reaches the printer only through this callback, so the test can note which
    // business name it passes and then forward the call unchanged. The list is captured by
    // reference and has to outlive the dialog's printing.
    s.imprimirTicket = [this, &nombresNegocio](QWidget* contexto, const std::optional<QString>& direccion,
                                               const QString& nombre, const std::optional<QString>& telefono,
                                               const QStringList& mesas, const domain::Reservacion& r) {
        nombresNegocio << nombre;
        return provider->imprimirTicketReservacion(contexto, direccion, nombre, telefono, mesas, r);
    };
    pantalla.resize(900, 760);
    auto* modal = ConfirmacionReservacionModal::mostrar(&pantalla, reservacion(), false, s);
    ASSERT_TRUE(test::waitUntil([&] { return modal->isVisible(); }, std::chrono::seconds(5)));
    QStringList t;
    for (auto* l : modal->findChildren<QLabel*>()) {
        t << l->text();
    }
    EXPECT_TRUE(t.contains("14/05/2027 · 08:30 PM · 6 personas"));
    EXPECT_TRUE(t.contains("m-borrada")) << "a table no longer held is shown by its id";
    EXPECT_TRUE(t.contains("1 línea(s) · $320.00"));
    EXPECT_EQ(modal->findChild<QWidget*>("filaNotas"), nullptr) << "blank notes show no row";
    EXPECT_NE(modal->findChild<QWidget*>("avisoApp"), nullptr);

    auto* imprimir = modal->findChild<QPushButton*>("imprimirTicket");
    QTest::mouseClick(imprimir, Qt::LeftButton);
    EXPECT_TRUE(modal->imprimiendo());
    EXPECT_EQ(imprimir->text(), QStringLiteral("Imprimiendo..."));
    EXPECT_FALSE(imprimir->isEnabled());
    // The job reaching the printer and the button being released are separate events, so both are
    // awaited before the label and enabled state are read.
    ASSERT_TRUE(test::waitUntil([&] { return !trabajos.empty() && !modal->imprimiendo(); }, std::chrono::seconds(20)));
    EXPECT_EQ(imprimir->text(), QStringLiteral("Imprimir ticket de reservación"));
    EXPECT_TRUE(imprimir->isEnabled());
    EXPECT_EQ(nombresNegocio, QStringList{"Korvel"}) << "no business loaded";
    const QString texto = trabajos.front().lineas.join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("KORVEL"))) << texto.toStdString();
    // The reservation says López; the decoded paper has the name without its accent, while the
    // dialog's own texts keep theirs.
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente: Ana Lopez"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("m-borrada"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Pastel de tres leches"))) << texto.toStdString();
    ASSERT_TRUE(test::waitUntil([&] { return !avisos.empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(avisos.back().texto, QStringLiteral("Ticket de Reservación impreso con éxito en Impresora A."));
}

// Ten digits is a minimum, not an exact length: "+52 55 1234 5678" carries twelve and passes,
// while "55-1234-567" is eleven characters long but has just nine digits and fails. Separators and
// the plus sign do not count.
TEST(ConfirmacionReservacionTelefono, ARealPhoneHasTenDigitsWhateverSeparatesThem) {
    const struct {
        std::optional<QString> telefono;
        bool real;
    } casos[] = {{QStringLiteral("5512345678"), true},
                 {QStringLiteral("55 1234-5678"), true},
                 {QStringLiteral("+52 55 1234 5678"), true},
                 {QStringLiteral("551234567"), false},
                 {QStringLiteral("55-1234-567"), false},
                 {QString(), false},
                 {std::nullopt, false}};
    for (const auto& c : casos) {
        EXPECT_EQ(ConfirmacionReservacionModal::tieneTelefonoReal(c.telefono), c.real)
            << c.telefono.value_or("(none)").toStdString();
    }
}

} // namespace
} // namespace korvel::ui
