// The running program's accounts-receivable page against the stand-in. A cashier opens "Cuentas por Cobrar" from the
// rail, looks Carlos Méndez up by his phone typed with spaces and the country code, sees his tickets, voucher and
// limit, collects through the bottom bar and sees the figures change; prints a payment and the voucher again. An
// administrator browses every debtor (search by name, phone and folio, each order, arrows and Enter). A phone without
// an account is offered for registration with the name given to the page. The identification dialog's "Ver
// detalles" opens the page on its phone. Writes cuentas_por_cobrar_*.png.

#include "app/presentation/navigation/cuentas_por_cobrar_apertura.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/admin_deudores_list_dialog.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/cliente_info_header_card.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/deudores_modelo.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/historial_transacciones_cliente_card.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/modal_abono_cliente.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/page_stack.h"
#include "tests/integration/cuentas_por_cobrar_fixture.h"
#include "tests/support/teclear.h"

#include <QListView>
#include <QSignalSpy>

namespace korvel::test {
namespace {

// The figures below follow from SetUp's rows, and each step leaves the state the next one needs:
// lookup, payment, then the two reprints.
TEST_F(CuentasPorCobrarProgramaTest, ACashierFindsTheDebtorCollectsAndSeesTheFiguresChange) {
    const QString idCajera = crearEmpleado("Lupita Ortiz", "cajero", "305070");
    // Her phone is Carlos's, written with the country code: the page shows him on the payroll.
    admin->from("empleados_negocio").update({{"telefono", ("+52 " + tel).toStdString()}}).eq("id", idCajera).execute();
    const auto programa = iniciar();
    // Her PIN instead of the default one: what follows is the page as a cashier sees it.
    auto* p = abrirDesdeElRiel(*programa, "305070");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->vista(), ui::CuentasPorCobrarScreen::Vista::bienvenida);
    EXPECT_EQ(hijo<QWidget>(p, u"verDeudores"_s), nullptr) << "a cashier does not browse debtors";
    EXPECT_EQ(hijo<QPushButton>(p, u"explorarDeudores"_s), nullptr);

    // With 5512345678 this types "52 55 1234 5678"; the page has to reduce it to the ten digits
    // the customer is stored under.
    ASSERT_TRUE(consultar(p, u"52 "_s + tel.left(2) + u' ' + tel.mid(2, 4) + u' ' + tel.mid(6)));
    ASSERT_EQ(p->vista(), ui::CuentasPorCobrarScreen::Vista::cuenta);
    EXPECT_EQ(texto(p, u"nombreCliente"_s), u"Carlos Méndez"_s);
    EXPECT_EQ(texto(p, u"inicialesCliente"_s), u"CM"_s);
    EXPECT_EQ(texto(p, u"telefonoCliente"_s), u"+52 "_s + tel);
    // The badge may appear later than the account does, so it is polled.
    ASSERT_TRUE(waitUntil([&] { return texto(p, u"insigniaNomina"_s) == u"EN NÓMINA · CAJERO"_s; }))
        << texto(p, u"insigniaNomina"_s).toStdString();
    // An administrator gets these buttons in the header's test; here neither may show.
    EXPECT_EQ(hijo<QPushButton>(p, u"nominaCliente"_s), nullptr);
    EXPECT_EQ(hijo<QPushButton>(p, u"ajustarLimite"_s), nullptr);
    EXPECT_NE(hijo<QPushButton>(p, u"nuevoVale"_s), nullptr) << "a cashier lends vouchers";
    // 190.00 + 110.50 + 300.00 of 1,500.00.
    EXPECT_EQ(texto(p, u"totalConsolidado"_s), u"$600.50"_s);
    // 190.00 + 110.50: the 40.00 already paid on C-78 is taken off.
    EXPECT_EQ(texto(p, u"deudaTickets"_s), u"$300.50"_s);
    EXPECT_EQ(texto(p, u"deudaVales"_s), u"$300.00"_s);
    EXPECT_EQ(texto(p, u"tituloLimite"_s), u"LÍMITE TOTAL AUTORIZADO"_s);
    // 600.50 / 1,500.00 = 40.03 %, shown with one decimal; what remains is 1,500.00 - 600.50 =
    // 899.50.
    EXPECT_EQ(texto(p, u"utilizadoLimite"_s), u"Utilizado (40.0%): $600.50"_s);
    EXPECT_EQ(texto(p, u"disponibleLimite"_s), u"Disponible: $899.50"_s);
    EXPECT_EQ(texto(p, u"conteoTickets"_s), u"2 tickets"_s);
    EXPECT_EQ(texto(p, u"conteoVales"_s), u"1 registro"_s);
    QStringList estados;
    // findChildren goes through the children in order, so the list gives the tickets' order as
    // well as their states.
    for (auto* l : p->findChildren<QLabel*>(u"estadoTicket"_s)) {
        estados << l->text();
    }
    EXPECT_EQ(estados, (QStringList{u"Vencido"_s, u"Pendiente"_s})) << "oldest first; forty days is overdue";
    EXPECT_EQ(texto(p, u"totalSugerido"_s), u"$600.50 MXN"_s);
    auto* cobrar = hijo<QPushButton>(p, u"cobrarDeudaTotal"_s);
    ASSERT_NE(cobrar, nullptr);
    EXPECT_EQ(cobrar->text(), u"Cobrar Deuda Total ($600.50)"_s);
    saveScreenshot(programa->window, u"cuentas_por_cobrar_cuenta_amplia"_s);

    // Collect $200.50: the page reads the account again.
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    // The spy is connected before the click, so no print job can slip by unseen.
    QTest::mouseClick(cobrar, Qt::LeftButton);
    auto* modal = abierto<ui::ModalAbonoCliente>(programa->window);
    ASSERT_NE(modal, nullptr);
    auto* campo = modal->findChild<ui::CampoMonto*>(u"montoAbono"_s);
    campo->setFocus();
    // Selecting all first makes the typed amount replace whatever the field already holds.
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, u"200.50"_s);
    QTest::mouseClick(modal->findChild<QPushButton*>(u"confirmarAbono"_s), Qt::LeftButton);
    // 600.50 - 200.50 = 400.00. The wait covers the saving of the payment and the new reading of
    // the account.
    ASSERT_TRUE(waitUntil([&] { return texto(p, u"totalConsolidado"_s) == u"$400.00"_s; }, std::chrono::seconds(30)))
        << texto(p, u"totalConsolidado"_s).toStdString();
    EXPECT_EQ(texto(p, u"totalSugerido"_s), u"$400.00 MXN"_s);
    EXPECT_EQ(texto(p, u"utilizadoLimite"_s), u"Utilizado (26.7%): $400.00"_s);
    auto* historial = p->findChild<ui::HistorialTransaccionesClienteCard*>();
    ASSERT_NE(historial, nullptr);
    ASSERT_TRUE(waitUntil([&] { return historial->modelo()->rowCount() == 1; }, std::chrono::seconds(15)));
    EXPECT_EQ(texto(p, u"totalPagado"_s), u"$200.50 pagado"_s);
    // The receipt must be in before antes is taken; arriving later, it would pass for the first
    // reprint.
    ASSERT_TRUE(waitUntil([&] { return trabajos.size() >= 1; }, std::chrono::seconds(15))) << "the receipt";

    // The payment and the voucher, printed again.
    const int antes = static_cast<int>(trabajos.size());
    QListView* lista = historial->lista();
    // The reprint control is drawn in the row and is no widget of its own, so the click is aimed
    // at the rectangle the delegate gives for that row, in viewport coordinates.
    const QRect fila = lista->visualRect(lista->model()->index(0, 0));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      ui::TransaccionTileDelegado::rectReimprimir(fila).center());
    ASSERT_TRUE(waitUntil([&] { return trabajos.size() >= antes + 1; }, std::chrono::seconds(15)));
    // The vouchers card is built again when the account is read after the payment.
    QPushButton* reimprimirVale = nullptr;
    // The button is looked up afresh on each try; a pointer taken before the payment would belong
    // to the card that was replaced.
    ASSERT_TRUE(waitUntil([&] { return (reimprimirVale = hijo<QPushButton>(p, u"reimprimirVale"_s)) != nullptr; },
                          std::chrono::seconds(15)));
    QTest::mouseClick(reimprimirVale, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return trabajos.size() >= antes + 2; }, std::chrono::seconds(15)));
    saveScreenshot(*historial, u"cuentas_por_cobrar_historial"_s);
}

// The three debtors are chosen so that the orders differ: by debt beto, Carlos, Ana; by name Ana,
// beto, Carlos; by phone beto first.
TEST_F(CuentasPorCobrarProgramaTest, AnAdministratorBrowsesSearchesAndOrdersEveryDebtor) {
    const QString telAna = telefonoNuevo();
    const QString telBeto = u"11"_s + tel.mid(2); // sorts before every 55 number
    deudor("Ana López", telAna, "C-90", 80);
    deudor("beto Ruiz", telBeto, "C-91", 1200.10);
    const auto programa = iniciar();
    auto* p = abrirDesdeElRiel(*programa);
    ASSERT_NE(p, nullptr);
    auto* ver = hijo<QWidget>(p, u"verDeudores"_s);
    ASSERT_NE(ver, nullptr);
    QTest::mouseClick(ver, Qt::LeftButton);
    auto* dialogo = abierto<ui::AdminDeudoresListDialog>(programa->window);
    ASSERT_NE(dialogo, nullptr);
    // Reads the rows from the model, after search and order. It captures dialogo by reference, so
    // it keeps working once the variable points at the reopened dialog.
    const auto nombres = [&] {
        QStringList n;
        for (int i = 0; i < dialogo->modelo()->rowCount(); ++i) {
            n << dialogo->modelo()->cuenta(i)->clienteNombre;
        }
        return n;
    };
    // Three rows alone could be followed by a reload, so loading has to be over too. creditos was
    // filled by abrirDesdeElRiel.
    ASSERT_TRUE(waitUntil([&] { return dialogo->modelo()->rowCount() == 3 && !creditos->isLoading(); },
                          std::chrono::seconds(20)));
    // 1,200.10 + 600.50 + 80.00 = 1,880.60.
    EXPECT_EQ(texto(dialogo, u"resumenDeudores"_s), u"3 deudores · $1,880.60 por cobrar"_s);
    EXPECT_EQ(nombres(), (QStringList{u"beto Ruiz"_s, u"Carlos Méndez"_s, u"Ana López"_s})) << "highest debt first";
    saveScreenshot(*dialogo, u"cuentas_por_cobrar_deudores"_s);

    // The search: name, phone, ticket folio and voucher folio in any case; the header keeps counting everybody.
    const std::pair<QString, QStringList> busquedas[] = {
        {u"LÓPEZ"_s, {u"Ana López"_s}},
        {telAna.mid(3, 5), {u"Ana López"_s}},
        {u"c-91"_s, {u"beto Ruiz"_s}},
        {u"ef-001"_s, {u"Carlos Méndez"_s}},
        {u"   "_s, {u"beto Ruiz"_s, u"Carlos Méndez"_s, u"Ana López"_s}},
        {u"nadie"_s, {}},
    };
    // The phone case takes five digits from the middle: 5512345678 gives 23456, so a part is
    // enough. Blanks alone count as no search, and "nadie" comes last because the checks after the
    // loop need an empty list.
    for (const auto& [busqueda, esperados] : busquedas) {
        QLineEdit* campo = dialogo->busqueda();
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Backspace);
        teclear(campo, busqueda);
        EXPECT_EQ(nombres(), esperados) << busqueda.toStdString();
    }
    EXPECT_EQ(texto(dialogo, u"sinDeudores"_s), u"No se encontraron clientes con adeudos."_s);
    // The totals are the same with nobody listed: the search narrows the rows and not the summary.
    EXPECT_EQ(texto(dialogo, u"resumenDeudores"_s), u"3 deudores · $1,880.60 por cobrar"_s);

    // Each order, by its chip.
    auto* limpiar = hijo<QWidget>(dialogo, u"limpiarBusquedaDeudor"_s);
    ASSERT_NE(limpiar, nullptr);
    QTest::mouseClick(limpiar, Qt::LeftButton);
    EXPECT_TRUE(dialogo->busqueda()->text().isEmpty());
    QTest::mouseClick(hijo<QPushButton>(dialogo, u"ordenNombre"_s), Qt::LeftButton);
    // beto falls between Ana and Carlos, so case is ignored; by character code the lower-case name
    // would come last.
    EXPECT_EQ(nombres(), (QStringList{u"Ana López"_s, u"beto Ruiz"_s, u"Carlos Méndez"_s}));
    QTest::mouseClick(hijo<QPushButton>(dialogo, u"ordenTelefono"_s), Qt::LeftButton);
    // Only the first is fixed: Ana's and Carlos's phones both begin with 55 and end in random
    // digits.
    EXPECT_EQ(nombres().first(), u"beto Ruiz"_s);
    EXPECT_EQ(creditos->orden(), u"telefono"_s);
    QTest::mouseClick(hijo<QPushButton>(dialogo, u"ordenMayorDeuda"_s), Qt::LeftButton);
    EXPECT_EQ(nombres(), (QStringList{u"beto Ruiz"_s, u"Carlos Méndez"_s, u"Ana López"_s}));
    // Left on the name order, which differs from the one first shown, so that the reopened dialog
    // proves the order was kept.
    QTest::mouseClick(hijo<QPushButton>(dialogo, u"ordenNombre"_s), Qt::LeftButton);

    // Reopened: the search is empty, the order stays.
    QTest::keyClicks(dialogo->busqueda(), u"ana"_s);
    // Escape closes the dialog with "ana" still in the box, text that must not return on
    // reopening.
    QTest::keyClick(dialogo->busqueda(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return visible<ui::AdminDeudoresListDialog>(programa->window) == nullptr; }));
    QTest::mouseClick(ver, Qt::LeftButton);
    // dialogo is assigned again on each try, as the reopened dialog may be another object.
    ASSERT_TRUE(waitUntil(
        [&] {
            dialogo = visible<ui::AdminDeudoresListDialog>(programa->window);
            return dialogo != nullptr && dialogo->modelo()->rowCount() == 3 && !creditos->isLoading();
        },
        std::chrono::seconds(20)));
    EXPECT_TRUE(dialogo->busqueda()->text().isEmpty());
    EXPECT_EQ(creditos->orden(), u"nombre"_s);
    EXPECT_EQ(nombres(), (QStringList{u"Ana López"_s, u"beto Ruiz"_s, u"Carlos Méndez"_s}));

    // Arrows and Enter: the second row's account opens on the page; the phone field keeps its text.
    dialogo->busqueda()->setFocus();
    // The keys go to the search box and move the mark in the list: from the first row down to the
    // second and third, then up to the second, which by name is beto Ruiz.
    QTest::keyClick(dialogo->busqueda(), Qt::Key_Down);
    QTest::keyClick(dialogo->busqueda(), Qt::Key_Down);
    QTest::keyClick(dialogo->busqueda(), Qt::Key_Up);
    QTest::keyClick(dialogo->busqueda(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return visible<ui::AdminDeudoresListDialog>(programa->window) == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return p->vista() == ui::CuentasPorCobrarScreen::Vista::cuenta; }));
    EXPECT_EQ(texto(p, u"nombreCliente"_s), u"beto Ruiz"_s);
    // The initials are capitals even though the stored name starts in lower case.
    EXPECT_EQ(texto(p, u"inicialesCliente"_s), u"BR"_s);
    EXPECT_TRUE(p->campoTelefono()->text().isEmpty());
    EXPECT_NE(hijo<QPushButton>(p, u"ajustarLimite"_s), nullptr);
    // deudor writes no limit, so the button offers to fix one instead of editing it.
    EXPECT_EQ(hijo<QPushButton>(p, u"ajustarLimite"_s)->text(), u"Fijar límite"_s);
    EXPECT_EQ(texto(p, u"sinLimite"_s), u"Sin límite fijado (Crédito flexible)"_s);
}

TEST_F(CuentasPorCobrarProgramaTest, APhoneWithoutAnAccountIsRegisteredWithTheNameOffered) {
    const auto programa = iniciar();
    // The page is not opened from the rail here, so creditos stays null in this test.
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    const QString nuevo = telefonoNuevo();
    // As payroll opens it: a phone with the country code and blanks, and the employee's name.
    ASSERT_TRUE(ui::abrirCuentasPorCobrar(shell, u"+52 "_s + nuevo.left(2) + u' ' + nuevo.mid(2), u"Rosa Elena Paz"_s));
    // With 5512345678 the phone handed over is "+52 55 12345678"; the title below shows it without
    // the inner blank.
    auto* p = pagina(*programa);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(
        waitUntil([&] { return p->vista() == ui::CuentasPorCobrarScreen::Vista::registro; }, std::chrono::seconds(20)));
    EXPECT_EQ(texto(p, u"tituloNoEncontrado"_s), u"No se encontró cliente con +52 "_s + nuevo);
    EXPECT_EQ(p->campoNombre()->text(), u"Rosa Elena Paz"_s);
    // Another name typed, then a new search: the offered name comes back.
    p->campoNombre()->setFocus();
    QTest::keyClick(p->campoNombre(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(p->campoNombre(), u"Otra Persona"_s);
    // The search runs again on the phone still in the box; "Otra Persona" has to give way to the
    // name the page was opened with.
    QTest::mouseClick(hijo<QPushButton>(p, u"consultarTelefono"_s), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return p->vista() == ui::CuentasPorCobrarScreen::Vista::registro; }, std::chrono::seconds(20)));
    EXPECT_EQ(p->campoNombre()->text(), u"Rosa Elena Paz"_s);
    saveScreenshot(*p, u"cuentas_por_cobrar_registro"_s);

    QTest::mouseClick(hijo<QPushButton>(p, u"registrarNuevoCliente"_s), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return p->vista() == ui::CuentasPorCobrarScreen::Vista::cuenta; }, std::chrono::seconds(20)));
    EXPECT_EQ(texto(p, u"nombreCliente"_s), u"Rosa Elena Paz"_s);
    EXPECT_TRUE(waitUntil([&] {
        return avisos(&programa->window)
            .contains(u"Cliente \"Rosa Elena Paz\" (+52 "_s + nuevo + u") registrado en el ecosistema."_s);
    })) << avisos(&programa->window).join(u" | "_s).toStdString();
    // The filter uses the bare ten digits, so this also proves how the phone was stored; one row
    // means it was registered once.
    const Json filas = admin->from("clientes").select("nombre_completo").eq("telefono", nuevo.toStdString()).execute();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0]["nombre_completo"], "Rosa Elena Paz");
    EXPECT_EQ(hijo<QWidget>(p, u"barraCobro"_s), nullptr) << "nothing owed, no bottom bar";

    // Seven digits are looked up, and refused for registration.
    ASSERT_TRUE(consultar(p, u"8765432"_s));
    // The lookup accepts a short number and ends on the registration form; the ten digits are
    // required only when registering.
    ASSERT_EQ(p->vista(), ui::CuentasPorCobrarScreen::Vista::registro);
    EXPECT_EQ(texto(p, u"tituloNoEncontrado"_s), u"No se encontró cliente con +52 8765432"_s);
    // Enter in the name box submits the registration, as the button does.
    QTest::keyClick(p->campoNombre(), Qt::Key_Return);
    EXPECT_TRUE(avisos(&programa->window).contains(u"Ingresa un número de teléfono válido de 10 dígitos."_s));
}

TEST_F(CuentasPorCobrarProgramaTest, TheIdentificationDialogsDebtOpensThePageOnItsPhone) {
    const auto programa = iniciar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    ui::ModalIdentificarCliente::mostrar(shell, {}, {});
    ui::ModalIdentificarCliente* dialogo = identificacionAbierta();
    ASSERT_NE(dialogo, nullptr);
    auto* campo = dialogo->findChild<QLineEdit*>(u"telefono"_s);
    campo->setFocus();
    QTest::keyClicks(campo, tel);
    auto* ver = dialogo->findChild<QPushButton*>(u"verDetallesDeuda"_s);
    ASSERT_NE(ver, nullptr);
    // The button can exist before it is of use, so existence and visibility are checked apart; it
    // has to show without Enter being pressed.
    ASSERT_TRUE(waitUntil([&] { return ver->isVisible(); }, std::chrono::seconds(15)));
    QTest::mouseClick(ver, Qt::LeftButton);
    auto* p = pagina(*programa);
    ASSERT_NE(p, nullptr);
    // The dialog has to close by itself; the test never dismisses it.
    EXPECT_TRUE(waitUntil([&] { return visible<ui::ModalIdentificarCliente>(programa->window) == nullptr; }));
    EXPECT_EQ(p->campoTelefono()->text(), tel);
    // No phone is typed into the page: the one handed over starts the lookup.
    ASSERT_TRUE(
        waitUntil([&] { return p->vista() == ui::CuentasPorCobrarScreen::Vista::cuenta; }, std::chrono::seconds(20)));
    EXPECT_EQ(texto(p, u"nombreCliente"_s), u"Carlos Méndez"_s);
}

// The account looked up stays in the state holder for the whole run (another person's lookup included): the page
// opened again shows it with the phone that found it, not beside an empty box.
TEST_F(CuentasPorCobrarProgramaTest, AnAccountStillShownKeepsThePhoneThatFoundItInTheBox) {
    const auto programa = iniciar();
    auto* p = abrirDesdeElRiel(*programa);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(consultar(p, tel));
    ASSERT_EQ(p->vista(), ui::CuentasPorCobrarScreen::Vista::cuenta);
    QTest::mouseClick(hijo<QWidget>(p, u"volverCuentas"_s), Qt::LeftButton);
    // pagina takes a visible page, so the first one must be out of sight, or it would be returned
    // as the reopened one.
    ASSERT_TRUE(waitUntil([&] { return !p->isVisible(); }));
    auto* tablet = programa->window.findChild<ui::TabletLayout*>();
    ASSERT_NE(tablet, nullptr);
    // The tile is clicked directly because abrirDesdeElRiel would start again from the PIN.
    QTest::mouseClick(tablet->rail()->tile(u"cuentas_por_cobrar"_s), Qt::LeftButton);
    auto* otra = pagina(*programa);
    ASSERT_NE(otra, nullptr);
    // Nothing is typed this time; the account shown comes from the earlier lookup.
    ASSERT_TRUE(asentada(otra));
    EXPECT_EQ(otra->vista(), ui::CuentasPorCobrarScreen::Vista::cuenta);
    EXPECT_EQ(texto(otra, u"nombreCliente"_s), u"Carlos Méndez"_s);
    EXPECT_EQ(otra->campoTelefono()->text(), tel) << "the box shows the phone that found the account";
}

} // namespace
} // namespace korvel::test
