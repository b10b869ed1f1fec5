// The account on the accounts-receivable page, against the stand-in: the header's actions for an administrator
// (the name dialog, the WhatsApp statement to 52 and the ten digits, the vehicles, the limit dialog and the employee
// form; a phone stored with its country code is in the rules' table, since the portfolio keys phones by ten digits),
// the two widths either side of 750 and the bottom bar either side of its centavo, the page opened with a phone, and a
// ticket's "Ver detalles" reading the account again when the order detail closes. Writes cuentas_por_cobrar_*.png.

#include "app/presentation/screens/cuentas_por_cobrar/widgets/cliente_info_header_card.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/modal_ajustar_limite_credito.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/tarjetas_cuenta.h"
#include "app/presentation/screens/empleados/widgets/form/empleado_form_sheet.h"
#include "app/presentation/startup/cuentas_por_cobrar_wiring.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/selector_vehiculo/selector_vehiculo_modal.h"
#include "tests/integration/cuentas_por_cobrar_fixture.h"
#include "tests/support/teclear.h"

#include <QDialog>
#include <QUrlQuery>

namespace korvel::test {
namespace {

// The steps share one account and build on each other: the rename is saved first, so the statement
// further down has to greet the customer by the new name.
TEST_F(CuentasPorCobrarProgramaTest, TheHeaderRenamesSendsTheStatementAndOpensTheAccountsDialogs) {
    const auto programa = iniciar();
    auto* p = abrirDesdeElRiel(*programa);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(consultar(p, tel));
    ASSERT_EQ(p->vista(), ui::CuentasPorCobrarScreen::Vista::cuenta);
    auto* cabecera = p->findChild<ui::ClienteInfoHeaderCard*>();
    ASSERT_NE(cabecera, nullptr);
    // SetUp gives this customer's phone to no employee, so the payroll badge has to be missing.
    // hijo returns null for a label that is absent and for one that is hidden, so either passes.
    EXPECT_EQ(hijo<QLabel>(p, u"insigniaNomina"_s), nullptr);
    saveScreenshot(*cabecera, u"cuentas_por_cobrar_cabecera"_s);

    // The name dialog starts with the name; Enter saves.
    QTest::mouseClick(hijo<QWidget>(p, u"editarNombre"_s), Qt::LeftButton);
    auto* dialogoNombre = abierto<QDialog>(programa->window);
    ASSERT_NE(dialogoNombre, nullptr);
    ASSERT_EQ(dialogoNombre->objectName(), u"dialogoNombreCliente"_s);
    auto* campo = dialogoNombre->findChild<QLineEdit*>(u"campoNombreCliente"_s);
    EXPECT_EQ(campo->text(), u"Carlos Méndez"_s);
    // End puts the cursor after the name and drops a selection, so the typed text is added instead
    // of replacing it.
    QTest::keyClick(campo, Qt::Key_End);
    QTest::keyClicks(campo, u" ruiz"_s);
    QTest::keyClick(campo, Qt::Key_Return);
    // Typed as "ruiz" and expected as "Ruiz": the name is capitalised on its way to the header.
    // The label is polled because the save takes its own time.
    ASSERT_TRUE(
        waitUntil([&] { return texto(p, u"nombreCliente"_s) == u"Carlos Méndez Ruiz"_s; }, std::chrono::seconds(20)))
        << texto(p, u"nombreCliente"_s).toStdString();
    EXPECT_TRUE(waitUntil([&] { return avisos(&programa->window).contains(u"Nombre del cliente actualizado."_s); }));
    // Read back through the test's own client, which shows that the name reached the table and not
    // just the label.
    EXPECT_EQ(admin->from("clientes")
                  .select("nombre_completo")
                  .eq("id", idCliente.toStdString())
                  .execute()[0]["nombre_completo"],
              "Carlos Méndez Ruiz");

    // The statement by WhatsApp: 52 and the ten digits.
    QTest::mouseClick(hijo<QPushButton>(p, u"enviarWhatsApp"_s), Qt::LeftButton);
    // The link is counted with no wait after the click, so the page has to open it while handling
    // the click. One entry also means nothing else was opened before.
    ASSERT_EQ(grabados->abiertos.size(), 1u);
    const QUrl enlace = grabados->abiertos.back();
    EXPECT_EQ(enlace.path(), u"/52"_s + tel);
    // Fully decoded, the text has its accents, bullets and line breaks back and can be compared as
    // written.
    const QString mensaje = QUrlQuery(enlace).queryItemValue(u"text"_s, QUrl::FullyDecoded);
    // The balance is what is still owed, not the ticket totals: 190.00 + (150.50 - 40.00) + 300.00
    // = 600.50. Only the start and the end of the message are fixed here.
    EXPECT_TRUE(mensaje.startsWith(u"Hola Carlos Méndez Ruiz, te compartimos el resumen de tu cuenta por cobrar:\n"
                                   "• Saldo total pendiente: $600.50 MXN"_s))
        << mensaje.toStdString();
    EXPECT_TRUE(mensaje.endsWith(u"¡Agradecemos tu preferencia!"_s));

    // The administrator's actions: vehicles, limit, payroll.
    QTest::mouseClick(hijo<QPushButton>(p, u"autosCliente"_s), Qt::LeftButton);
    auto* autos = abierto<ui::SelectorVehiculoModal>(programa->window);
    ASSERT_NE(autos, nullptr);
    autos->reject();
    ASSERT_TRUE(waitUntil([&] { return visible<ui::SelectorVehiculoModal>(programa->window) == nullptr; }));
    auto* limite = hijo<QPushButton>(p, u"ajustarLimite"_s);
    ASSERT_NE(limite, nullptr);
    // SetUp fixed a limit of 1,500.00, hence "Editar"; a customer without one gets "Fijar límite"
    // on the same button.
    EXPECT_EQ(limite->text(), u"Editar límite"_s);
    QTest::mouseClick(limite, Qt::LeftButton);
    auto* modalLimite = abierto<ui::ModalAjustarLimiteCredito>(programa->window);
    ASSERT_NE(modalLimite, nullptr);
    saveScreenshot(*modalLimite, u"cuentas_por_cobrar_limite"_s);
    QTest::keyClick(modalLimite, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return visible<ui::ModalAjustarLimiteCredito>(programa->window) == nullptr; }));
    auto* nomina = hijo<QPushButton>(p, u"nominaCliente"_s);
    ASSERT_NE(nomina, nullptr);
    EXPECT_EQ(nomina->text(), u"Dar de alta en Nómina / Empleado"_s);
    QTest::mouseClick(nomina, Qt::LeftButton);
    auto* formulario = abierto<ui::EmpleadoFormSheet>(programa->window);
    ASSERT_NE(formulario, nullptr);
    EXPECT_FALSE(formulario->esEdicion());
    formulario->reject();

    ASSERT_TRUE(waitUntil([&] { return visible<ui::EmpleadoFormSheet>(programa->window) == nullptr; }));
}

TEST_F(CuentasPorCobrarProgramaTest, ThePageTakesTwoColumnsFrom750AndTheBottomBarFromTwoCentavos) {
    const QString telCentavo = telefonoNuevo();
    const QString telDos = telefonoNuevo();
    deudor("Elsa Centavo", telCentavo, "C-96", 0.01);
    deudor("Fer Dos", telDos, "C-97", 0.02);
    const auto programa = iniciar();
    ASSERT_NE(hastaElMostrador(*programa), nullptr);
    // The page is built by hand on the running program's services, which lets the test choose its
    // width and its first phone. It is declared after programa, so it is destroyed before the
    // program whose services it uses.
    const ui::CuentasPorCobrarServicios s = ui::serviciosCuentasPorCobrar(*programa->startup->container());

    // Opened with a phone, it looks it up at once.
    ui::CuentasPorCobrarScreen pagina(s, tel);
    pagina.resize(749, 900);
    pagina.show();
    ASSERT_TRUE(waitUntil([&] { return pagina.vista() == ui::CuentasPorCobrarScreen::Vista::cuenta; },
                          std::chrono::seconds(20)));
    // Counts columns by position: both cards' left edges are mapped into the page; equal edges
    // mean one is stacked over the other, different ones mean they stand side by side. It needs an
    // account on show, since both cards are looked up and used at each call.
    const auto columnas = [&] {
        auto* cabecera = pagina.findChild<ui::ClienteInfoHeaderCard*>();
        auto* vales = pagina.findChild<ui::ValesEfectivoList*>();
        return cabecera->mapTo(&pagina, QPoint(0, 0)).x() == vales->mapTo(&pagina, QPoint(0, 0)).x() ? 1 : 2;
    };
    EXPECT_FALSE(pagina.amplio());
    EXPECT_EQ(texto(&pagina, u"subtituloCuentas"_s), u"Consulta de saldos y créditos"_s);
    EXPECT_EQ(columnas(), 1);
    saveScreenshot(pagina, u"cuentas_por_cobrar_estrecha"_s);
    pagina.resize(750, 900);
    // The new width may be laid out after resize has returned, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return columnas() == 2; }));
    EXPECT_TRUE(pagina.amplio());
    EXPECT_EQ(texto(&pagina, u"subtituloCuentas"_s), u"Estado de cuenta, tickets pendientes y saldos en tiempo real"_s);
    saveScreenshot(pagina, u"cuentas_por_cobrar_750"_s);

    ASSERT_TRUE(consultar(&pagina, telCentavo));
    ASSERT_EQ(texto(&pagina, u"nombreCliente"_s), u"Elsa Centavo"_s);
    // findChild is used where hijo would return null: the bar exists and is hidden. The name
    // checked just before proves that this is Elsa's account and not the previous one.
    EXPECT_FALSE(pagina.findChild<QWidget*>(u"barraCobro"_s)->isVisible()) << "$0.01 owed";
    ASSERT_TRUE(consultar(&pagina, telDos));
    ASSERT_EQ(texto(&pagina, u"nombreCliente"_s), u"Fer Dos"_s);
    EXPECT_TRUE(pagina.findChild<QWidget*>(u"barraCobro"_s)->isVisible()) << "$0.02 owed";
    EXPECT_EQ(texto(&pagina, u"totalSugerido"_s), u"$0.02 MXN"_s);

    // The clear button empties the phone and the account.
    QTest::mouseClick(pagina.findChild<QWidget*>(u"limpiarTelefono"_s), Qt::LeftButton);
    // Fer still owes the two centavos; the bar goes because no account is shown any more.
    EXPECT_TRUE(pagina.campoTelefono()->text().isEmpty());
    EXPECT_EQ(pagina.vista(), ui::CuentasPorCobrarScreen::Vista::bienvenida);
    EXPECT_FALSE(pagina.findChild<QWidget*>(u"barraCobro"_s)->isVisible());
}

TEST_F(CuentasPorCobrarProgramaTest, ATicketsDetailReadsTheAccountAgainWhenItCloses) {
    const auto programa = iniciar();
    auto* p = abrirDesdeElRiel(*programa);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(consultar(p, tel));
    ASSERT_EQ(texto(p, u"totalConsolidado"_s), u"$600.50"_s);
    auto* tickets = p->findChild<ui::TicketsPendientesList*>();
    ASSERT_NE(tickets, nullptr);
    saveScreenshot(*tickets, u"cuentas_por_cobrar_tickets"_s);
    saveScreenshot(*p->findChild<ui::ValesEfectivoList*>(), u"cuentas_por_cobrar_vales"_s);
    saveScreenshot(*p->findChild<ui::DeudaConsolidadaCard*>(), u"cuentas_por_cobrar_deuda"_s);
    ui::PageStack* pila = ui::PageStack::of(p);
    ASSERT_NE(pila, nullptr);
    const int profundidad = pila->depth();
    // Tickets are listed oldest first, so the last button belongs to the three-day ticket, the one
    // paid below.
    QTest::mouseClick(tickets->findChildren<QPushButton*>(u"verDetallesTicket"_s).last(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pila->depth() == profundidad + 1; }));
    // Paid elsewhere while the detail is open.
    admin->from("ventas").update({{"monto_pagado", 190}}).eq("id_venta", idTicketViejo.toStdString()).execute();
    pila->pop();
    // Nothing asks for a refresh here: closing the detail has to bring it about. 600.50 - 190.00 =
    // 410.50.
    ASSERT_TRUE(waitUntil([&] { return texto(p, u"totalConsolidado"_s) == u"$410.50"_s; }, std::chrono::seconds(20)))
        << texto(p, u"totalConsolidado"_s).toStdString();
    // C-77 is paid in full and drops out; C-78 stays with its 110.50.
    EXPECT_EQ(texto(p, u"conteoTickets"_s), u"1 ticket"_s);
}

} // namespace
} // namespace korvel::test
