// The running program's credit dialogs against the stand-in, from the PIN and the opened register: a payment on
// the whole account spread over two tickets (a second press changes nothing) with its receipt on the virtual
// printer; a cash voucher with the print switch off, which only pulses the drawer; the credit limit kept to the
// centavo; and each refusal that must write nothing. Writes the screenshots credito_dialogo_*.png.

#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/modal_abono_cliente.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/modal_ajustar_limite_credito.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/modal_nuevo_vale_cliente.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/pos/dialogs/dialogos_pin.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/programa_ticket_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QClipboard>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace korvel::test {
namespace {

// Opens each credit dialog over the running program, works it by mouse and keyboard, and then
// reads the database through the admin client to see what was really written. SetUp gives one
// customer two unpaid tickets and a pending voucher, 190 + 150.50 + 300 = $640.50 in all, and
// connects the virtual printer. Each test then calls alMostrador, which starts the program, fills
// servicios and loads the portfolio; cuentaDeCarlos needs that load to find the account the
// dialogs are given. The abono and voucher dialogs report through a future that finishes with true
// or false, while the limit dialog is followed by its notices and by its disappearance.
class CreditosDialogosProgramaTest : public ProgramaConTicketTest {
protected:
    void SetUp() override {
        // The base set-up has to run first: the lines below already use the admin client and the
        // business id.
        ProgramaConTicketTest::SetUp();
        // A fatal failure inside a helper ends just that helper. The wrapper ends SetUp too, so no
        // test goes on without its printer.
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-prueba", "Caja", "cajero", false));
        // The upper bound is excluded, so the number lies between 10000000 and 99999998 and the
        // phone has ten digits whatever is drawn.
        tel = u"55%1"_s.arg(QRandomGenerator::global()->bounded(10000000, 99999999));
        admin->from("clientes")
            .insert({{"id", idCliente.toStdString()},
                     {"nombre_completo", "Carlos Méndez"},
                     {"telefono", tel.toStdString()}})
            .execute();
        ticketACreditoAnterior(idTicketViejo, idCliente, 190); // C-77, three days ago
        limiteDeCredito(idCliente, 1500.5);
        // One day newer than C-77, which fixes the order of payment: money reaches this ticket
        // after the older one is settled. The half peso makes lost centavos visible in the sums.
        admin->from("ventas")
            .insert({{"id_venta", idTicketNuevo.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"folio", "C-78"},
                     {"total", 150.5},
                     {"monto_pagado", 0},
                     {"metodo_pago", "credito"},
                     {"estado_venta", "pendiente_pago"},
                     {"id_cliente", idCliente.toStdString()},
                     {"creado_en", QDateTime::currentDateTimeUtc().addDays(-2).toString(Qt::ISODate).toStdString()}})
            .execute();
        // This voucher takes folio EF-001, so the next one issued in a test is expected to be
        // EF-002. It also adds 300 to the balance without being a ticket.
        admin->from("vales_clientes")
            .insert({{"id_negocio", negocio.toStdString()},
                     {"id_cliente", idCliente.toStdString()},
                     {"nombre_cliente", "Carlos Méndez"},
                     {"telefono_cliente", tel.toStdString()},
                     {"folio", "EF-001"},
                     {"concepto", "Prestamo a Carlos Méndez"},
                     {"monto", 300},
                     {"estado", "pendiente"}})
            .execute();
    }

    // To the counter with the register open (the owner's, or that of the staff member with `pin`); the dialogs'
    // services and Carlos's account as the holder reads it.
    std::unique_ptr<Programa> alMostrador(const char* pin = kPin) {
        signDeviceIn();
        auto programa = arrancar();
        if (hastaElMostrador(*programa, pin) == nullptr) {
            return programa;
        }
        // The struct is copied out of the container, so a test can alter its own copy of the
        // services without changing what the program uses.
        servicios = *programa->startup->container()->get<ui::ServiciosDialogosCredito>();
        // SetUp wrote its rows past the program, so the holder has to load them before
        // carteraClientes() can return the account.
        auto f = servicios.creditos->cargarCartera(negocio);
        EXPECT_TRUE(waitUntil([&] { return f.isFinished(); }, std::chrono::seconds(15)));
        return programa;
    }
    // Returns a copy, a picture of the account at that moment: later payments or vouchers do not
    // change it. Empty means the loaded portfolio has no account with this customer id; accounts
    // without an id do not match.
    std::optional<domain::CreditoCliente> cuentaDeCarlos() const {
        for (const auto& c : servicios.creditos->carteraClientes()) {
            if (c.idCliente == idCliente) {
                return c;
            }
        }
        return std::nullopt;
    }
    // The dialog of that kind on screen now (a closed one may linger until it is deleted).
    template <typename Dialogo>
    static Dialogo* visible(QWidget& ventana) {
        for (auto* d : ventana.findChildren<Dialogo*>()) {
            if (d->isVisible()) {
                return d;
            }
        }
        return nullptr;
    }
    // Waits for the dialog, where visible() looks once. After a time-out it returns null, so
    // callers assert before using the pointer.
    template <typename Dialogo>
    static Dialogo* abierto(QWidget& ventana) {
        Dialogo* d = nullptr;
        waitUntil([&] { return (d = visible<Dialogo>(ventana)) != nullptr; });
        return d;
    }
    // A paste: one edit with the whole text.
    static void pegar(QLineEdit* campo, const QString& texto) {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Backspace);
        // The field's filter sees the pasted text as a whole here, while escribir below makes it
        // judge every intermediate text. The two can leave different results, so both are
        // exercised.
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
    }
    static void escribir(QLineEdit* campo, const QString& texto) {
        campo->setFocus();
        // The fields open with a suggested value; without selecting and deleting it, the new
        // digits would be added to the old ones.
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
    }
    static QString texto(QWidget* dentro, const QString& nombre) {
        auto* l = dentro->findChild<QLabel*>(nombre);
        // A missing label gives an empty string, so the comparison in the test fails with a
        // readable message instead of a null access.
        return l != nullptr ? l->text() : QString();
    }
    Json filas(const char* tabla, const char* columna, const QString& valor) {
        return admin->from(tabla).select("*").eq(columna, valor.toStdString()).execute();
    }
    // Takes the first row without checking for one, so it is meant for tickets known to exist,
    // such as the two from SetUp.
    double pagado(const QString& idVenta) {
        return filas("ventas", "id_venta", idVenta)[0]["monto_pagado"].get<double>();
    }
    // Filtered by this test's business, which is what lets the tests expect an exact number of
    // events.
    Json eventos(const char* tipo) {
        return admin->from("registro_actividad")
            .select("*")
            .eq("id_negocio", negocio.toStdString())
            .eq("tipo_evento", tipo)
            .execute();
    }
    Json movimientos(const char* tipo) {
        return admin->from("movimientos_caja")
            .select("*")
            .eq("id_negocio", negocio.toStdString())
            .eq("tipo", tipo)
            .execute();
    }

    // Filled by alMostrador; until then its pointers are not set.
    ui::ServiciosDialogosCredito servicios;
    const QString idCliente = nuevoId();
    const QString idTicketViejo = nuevoId();
    const QString idTicketNuevo = nuevoId();
    QString tel;
};

TEST_F(CreditosDialogosProgramaTest, APaymentOnTheAccountIsRecordedOncePrintedAndSpreadOldestFirst) {
    const auto programa = alMostrador();
    const auto cuenta = cuentaDeCarlos();
    ASSERT_TRUE(cuenta.has_value());
    // The spy records from the moment it is connected, so it comes before any action that may
    // print.
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);

    // Without a register on this terminal nothing is written.
    auto sinCaja = servicios;
    // Clearing the pointer in the copy plays a terminal without a register. The untouched
    // servicios is used for the real payment below.
    sinCaja.cortes = nullptr;
    auto rechazado = ui::ModalAbonoCliente::mostrar(&programa->window, sinCaja, *cuenta);
    auto* dialogo = abierto<ui::ModalAbonoCliente>(programa->window);
    ASSERT_NE(dialogo, nullptr);
    // No amount is typed because the field opens with the whole balance, so the press gets past
    // the amount check and reaches the missing register.
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"confirmarAbono"_s), Qt::LeftButton);
    const QString sinCajaTexto = u"No hay ninguna caja activa seleccionada para registrar este cobro."_s;
    ASSERT_TRUE(waitUntil([&] { return avisos(&programa->window).contains(sinCajaTexto); }))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    // The refusal leaves the dialog open and idle; it is the cancel press that finishes the
    // future, with false.
    EXPECT_FALSE(dialogo->procesando());
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"cancelarAbono"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return rechazado.isFinished(); }));
    EXPECT_FALSE(rechazado.result());
    EXPECT_EQ(pagado(idTicketViejo), 0);

    // The first dialog must be off the screen before the second opens, or abierto() could return
    // the old one.
    ASSERT_TRUE(waitUntil([&] { return visible<ui::ModalAbonoCliente>(programa->window) == nullptr; }));
    auto resultado = ui::ModalAbonoCliente::mostrar(&programa->window, servicios, *cuenta);
    dialogo = abierto<ui::ModalAbonoCliente>(programa->window);
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->titulo(), u"Abono / Liquidar Cartera"_s);
    // 190 + 150.50 on the tickets and 300 on the voucher make 640.50; the badge counts the same
    // three items.
    EXPECT_EQ(texto(dialogo, u"saldoPendiente"_s), u"$640.50"_s);
    EXPECT_EQ(texto(dialogo, u"badgeDetalle"_s), u"2 notas y 1 vale"_s);
    auto* campo = dialogo->findChild<ui::CampoMonto*>(u"montoAbono"_s);
    EXPECT_EQ(campo->text(), u"640.50"_s);
    // A centavo above the balance: refused, nothing sent.
    escribir(campo, u"640.51"_s);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"confirmarAbono"_s), Qt::LeftButton);
    EXPECT_TRUE(avisos(&programa->window).contains(u"El monto no puede superar el saldo pendiente."_s));
    // The operation id is given once a payment passes the checks, so an empty one shows that the
    // refused amount started nothing.
    EXPECT_TRUE(dialogo->idOperacion().isEmpty());
    // Typed key by key, the text reaches 200.50 and the third decimal is not accepted: it is cut,
    // not rounded to 200.51.
    escribir(campo, u"200.505"_s);
    EXPECT_EQ(campo->text(), u"200.50"_s);
    saveScreenshot(*dialogo, u"credito_dialogo_abono"_s);

    // Pressed twice: one payment.
    auto* confirmar = dialogo->findChild<QPushButton*>(u"confirmarAbono"_s);
    // The proof of a single payment is in the rows below: cash entries add up to 200.50 and there
    // is one log event. A payment booked twice would fit within the balance and give 401.00.
    QTest::mouseClick(confirmar, Qt::LeftButton);
    QTest::mouseClick(confirmar, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return resultado.isFinished(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(resultado.result());
    EXPECT_TRUE(
        waitUntil([&] { return avisos(&programa->window).contains(u"Abono de $200.50 registrado con éxito."_s); }));

    // Oldest first: C-77 settled, $10.50 on C-78.
    EXPECT_NEAR(pagado(idTicketViejo), 190, 1e-9);
    EXPECT_NEAR(pagado(idTicketNuevo), 10.5, 1e-9);
    // Adds the movements up instead of expecting one, so the check holds whether the cash is
    // booked whole or ticket by ticket.
    double entradas = 0;
    for (const auto& m : movimientos("entrada")) {
        entradas += m["monto"].get<double>();
    }
    EXPECT_NEAR(entradas, 200.5, 1e-9);
    // One payment gives one event even when it touches two tickets; their folios are joined in the
    // order they were paid.
    const Json log = eventos("abono_credito");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["metodo_autorizacion"], "admin_directo");
    EXPECT_EQ(log[0]["folio"], "C-77, C-78");
    EXPECT_EQ(log[0]["descripcion"], "Abono Cartera General (#C-77, #C-78) · Carlos Méndez ($efectivo)");
    // The receipt reached the cash printer.
    ASSERT_TRUE(waitUntil([&] { return trabajos.size() >= 1; }, std::chrono::seconds(15)));
    EXPECT_FALSE(trabajos.first().first().value<platform::escpos::VirtualPrinterJob>().stream.isEmpty());
}

TEST_F(CreditosDialogosProgramaTest, AVoucherWithThePrintSwitchOffTakesCashOutOnceAndOnlyPulsesTheDrawer) {
    const auto programa = alMostrador();
    const auto cuenta = cuentaDeCarlos();
    ASSERT_TRUE(cuenta.has_value());
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);

    auto resultado = ui::ModalNuevoValeCliente::mostrar(&programa->window, servicios, *cuenta);
    auto* dialogo = abierto<ui::ModalNuevoValeCliente>(programa->window);
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->findChild<QLineEdit*>(u"conceptoVale"_s)->text(), u"Prestamo a Carlos Méndez "_s);
    // The authorizer's name arrives after the dialog is shown, so it is waited for before anything
    // is issued under it.
    ASSERT_TRUE(waitUntil([&] { return dialogo->autorizadoPor() == u"Marisol"_s; }));

    // No amount, then an empty concept: refused, nothing sent.
    auto* emitir = dialogo->findChild<QPushButton*>(u"emitirVale"_s);
    // The concept is already filled in at this point, so the missing amount is the one thing that
    // can be refused. The blank concept is tried afterwards, with a valid amount in place.
    QTest::mouseClick(emitir, Qt::LeftButton);
    EXPECT_TRUE(avisos(&programa->window).contains(u"Ingresa un monto válido mayor a 0."_s));
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"rapido_500"_s), Qt::LeftButton);
    EXPECT_EQ(dialogo->findChild<ui::CampoMonto*>(u"montoVale"_s)->text(), u"500"_s);
    EXPECT_TRUE(dialogo->findChild<QPushButton*>(u"rapido_500"_s)->isChecked());
    // Three spaces count as empty: the concept is judged without its surrounding blanks.
    escribir(dialogo->findChild<QLineEdit*>(u"conceptoVale"_s), u"   "_s);
    QTest::mouseClick(emitir, Qt::LeftButton);
    EXPECT_TRUE(avisos(&programa->window).contains(u"El concepto es obligatorio."_s));
    EXPECT_TRUE(dialogo->idOperacion().isEmpty());
    escribir(dialogo->findChild<QLineEdit*>(u"conceptoVale"_s), u"Prestamo para gas"_s);

    // Print off: the button says so and only the drawer opens.
    auto* interruptor = dialogo->findChild<ui::ToggleSwitch*>();
    ASSERT_NE(interruptor, nullptr);
    QTest::mouseClick(interruptor, Qt::LeftButton);
    // The button's text is the sign that the switch is really off. It is an ASSERT because with
    // printing on, the size check on the printer job would mean nothing.
    ASSERT_EQ(emitir->text(), u"Emitir Vale"_s);
    saveScreenshot(*dialogo, u"credito_dialogo_vale"_s);
    QTest::mouseClick(emitir, Qt::LeftButton);
    QTest::mouseClick(emitir, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return resultado.isFinished(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(resultado.result());
    EXPECT_TRUE(waitUntil([&] {
        return avisos(&programa->window).contains(u"Vale #EF-002 de $500.00 emitido con éxito."_s);
    })) << avisos(&programa->window).join(u" | "_s).toStdString();

    const Json vales = admin->from("vales_clientes")
                           .select("*")
                           .eq("id_negocio", negocio.toStdString())
                           .eq("folio", "EF-002")
                           .execute();
    ASSERT_EQ(vales.size(), 1u);
    EXPECT_NEAR(vales[0]["monto"].get<double>(), 500, 1e-9);
    EXPECT_EQ(vales[0]["autorizado_por"], "Marisol");
    const Json salidas = movimientos("salida");
    // One cash movement of 500 after two presses: a second issue would show here as another row,
    // and in the vouchers under the next folio.
    ASSERT_EQ(salidas.size(), 1u);
    EXPECT_NEAR(salidas[0]["monto"].get<double>(), 500, 1e-9);
    const Json log = eventos("salida_caja");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["metodo_autorizacion"], "admin_directo");
    EXPECT_EQ(log[0]["titulo"], "Vale en efectivo EF-002");
    ASSERT_TRUE(waitUntil([&] { return trabajos.size() >= 1; }, std::chrono::seconds(15)));
    // Both checks read the first job: the pulse command must be in it, and under 64 bytes there is
    // no room for a printed voucher beside it.
    const QByteArray pulso = trabajos.first().first().value<platform::escpos::VirtualPrinterJob>().stream;
    EXPECT_TRUE(pulso.contains("\x1b\x70")) << "a drawer pulse";
    EXPECT_LT(pulso.size(), 64) << "and no voucher";
}

TEST_F(CreditosDialogosProgramaTest, ACashiersVoucherNeedsTheirPinAndTheLogNamesNoAdministrator) {
    // Created before the program starts, because this PIN is the one used to get to the counter.
    crearEmpleado("Lucía", "cajero", "305070");
    const auto programa = alMostrador("305070");
    const auto cuenta = cuentaDeCarlos();
    ASSERT_TRUE(cuenta.has_value());

    auto resultado = ui::ModalNuevoValeCliente::mostrar(&programa->window, servicios, *cuenta);
    auto* dialogo = abierto<ui::ModalNuevoValeCliente>(programa->window);
    ASSERT_NE(dialogo, nullptr);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"rapido_100"_s), Qt::LeftButton);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"emitirVale"_s), Qt::LeftButton);
    ui::DialogoConfirmarPinCajero* pin = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pin = visible<ui::DialogoConfirmarPinCajero>(programa->window)) != nullptr; }));
    // The one voucher found is EF-001 from SetUp, so issuing waits for the PIN instead of writing
    // first and asking later.
    EXPECT_TRUE(filas("vales_clientes", "id_cliente", idCliente).size() == 1) << "nothing before the PIN";
    // The sixth digit submits the PIN; there is no button to press.
    QTest::keyClicks(pin->campoPin(), u"305070"_s);
    ASSERT_TRUE(waitUntil([&] { return resultado.isFinished(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(resultado.result());
    const Json vales = admin->from("vales_clientes")
                           .select("*")
                           .eq("id_negocio", negocio.toStdString())
                           .eq("folio", "EF-002")
                           .execute();
    ASSERT_EQ(vales.size(), 1u);
    EXPECT_EQ(vales[0]["autorizado_por"], "Lucía");
    const Json log = eventos("salida_caja");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["metodo_autorizacion"], "pin_cajero");
    // Her own PIN confirms who she is and is not an administrator's approval, so the
    // administrator's id stays null instead of repeating hers.
    EXPECT_TRUE(log[0]["id_admin_autorizador"].is_null());

    // Her payment on the account is her own: no administrator named.
    ASSERT_TRUE(waitUntil([&] { return visible<ui::ModalNuevoValeCliente>(programa->window) == nullptr; }));
    // The account is the copy taken before the voucher, so it still says 640.50. That does no harm
    // here, as the payment is one centavo.
    auto abono = ui::ModalAbonoCliente::mostrar(&programa->window, servicios, *cuenta);
    auto* modal = abierto<ui::ModalAbonoCliente>(programa->window);
    ASSERT_NE(modal, nullptr);
    escribir(modal->findChild<ui::CampoMonto*>(u"montoAbono"_s), u"0.01"_s);
    QTest::mouseClick(modal->findChild<QPushButton*>(u"confirmarAbono"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return abono.isFinished(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(abono.result());
    // The smallest payment follows the same rule as a large one: it goes to the oldest ticket and
    // is stored without being rounded away.
    EXPECT_NEAR(pagado(idTicketViejo), 0.01, 1e-9);
    const Json pagos = eventos("abono_credito");
    ASSERT_EQ(pagos.size(), 1u);
    // This is logged as pin_cajero although the test answers no PIN dialog for the payment; the
    // value follows from her role, as does the null administrator name.
    EXPECT_EQ(pagos[0]["metodo_autorizacion"], "pin_cajero");
    EXPECT_TRUE(pagos[0]["nombre_admin_autorizador"].is_null());
    EXPECT_EQ(pagos[0]["rol_solicitante"], "cajero");
}

TEST_F(CreditosDialogosProgramaTest, TheCreditLimitKeepsItsCentavosAndAnUnregisteredDebtorSavesNothing) {
    const auto programa = alMostrador();
    const auto cuenta = cuentaDeCarlos();
    ASSERT_TRUE(cuenta.has_value());

    ui::ModalAjustarLimiteCredito::mostrar(&programa->window, servicios, *cuenta);
    auto* dialogo = abierto<ui::ModalAjustarLimiteCredito>(programa->window);
    ASSERT_NE(dialogo, nullptr);
    auto* campo = dialogo->findChild<ui::CampoMonto*>(u"montoLimite"_s);
    EXPECT_EQ(campo->text(), u"1500.50"_s);
    // Typing keeps digits, one point and two decimals; a pasted text that does not start with a digit is dropped.
    escribir(campo, u"12.345"_s);
    EXPECT_EQ(campo->text(), u"12.34"_s);
    // A pasted ".5" leaves nothing, since it does not start with a digit. "1,500" is read up to
    // the comma and leaves 1, not 1500. As pegar empties the field first, the empty result can't
    // be an old text left in place.
    for (const auto& [pegado, queda] : {std::pair{u".5"_s, QString()}, std::pair{u"1,500"_s, u"1"_s}}) {
        pegar(campo, pegado);
        EXPECT_EQ(campo->text(), queda) << pegado.toStdString();
    }
    // The last paste left 1 in the field, so the amount is typed again before saving.
    escribir(campo, u"1500.50"_s);
    saveScreenshot(*dialogo, u"credito_dialogo_limite"_s);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"guardarLimite"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return visible<ui::ModalAjustarLimiteCredito>(programa->window) == nullptr; },
                          std::chrono::seconds(15)));
    EXPECT_TRUE(waitUntil([&] { return avisos(&programa->window).contains(u"Límite actualizado a $1500.50 MXN"_s); }));
    // Read back from the database: rounding to whole pesos on the way would give 1500 or 1501.
    EXPECT_NEAR(limiteDeCreditoGuardado(idCliente), 1500.5, 1e-9);

    // "Sin límite" stores no cap.
    ui::ModalAjustarLimiteCredito::mostrar(&programa->window, servicios, *cuenta);
    dialogo = abierto<ui::ModalAjustarLimiteCredito>(programa->window);
    ASSERT_NE(dialogo, nullptr);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"sinLimite"_s), Qt::LeftButton);
    EXPECT_TRUE(
        waitUntil([&] { return avisos(&programa->window).contains(u"Cliente configurado sin tope de crédito."_s); },
                  std::chrono::seconds(15)));
    // The notice is awaited first so that the save is over before this read; having no cap reads
    // back as 0.
    EXPECT_NEAR(limiteDeCreditoGuardado(idCliente), 0, 1e-9);

    // A debtor known only by name: refused and closed, nothing stored.
    domain::CreditoCliente deMostrador = *cuenta;
    // Everything but the id stays, name included, so the dialog has an account to show but no
    // customer to save the limit to.
    deMostrador.idCliente.reset();
    ui::ModalAjustarLimiteCredito::mostrar(&programa->window, servicios, deMostrador);
    dialogo = abierto<ui::ModalAjustarLimiteCredito>(programa->window);
    ASSERT_NE(dialogo, nullptr);
    escribir(dialogo->findChild<ui::CampoMonto*>(u"montoLimite"_s), u"900"_s);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"guardarLimite"_s), Qt::LeftButton);
    // Checked without waiting: the refusal comes from the missing id during the click itself,
    // before any answer from a service.
    EXPECT_TRUE(
        avisos(&programa->window).contains(u"Este cliente aún no está registrado formalmente en la base de datos."_s));
    EXPECT_TRUE(waitUntil([&] { return visible<ui::ModalAjustarLimiteCredito>(programa->window) == nullptr; }));
    // Still 0 and not 900: the limit was not stored on the registered customer who has the same
    // name.
    EXPECT_NEAR(limiteDeCreditoGuardado(idCliente), 0, 1e-9);
}

} // namespace
} // namespace korvel::test
