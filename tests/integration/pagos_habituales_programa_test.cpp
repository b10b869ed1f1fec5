// Recurring payments in the running program against the stand-in: the owner opens the console (setting its PIN the
// first time), sees the overdue template counted in the drawer, creates a template in "Pagos habituales", books it
// and sees the ledger entry on the dashboard, the group's balance moved and the template's due date advanced; then
// books the overdue one and the drawer's count goes.

#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/consola/dialogo_pin_erp.h"
#include "app/presentation/screens/erp/consola/erp_drawer.h"
#include "app/presentation/screens/erp/dashboard/dashboard_tab_content.h"
#include "app/presentation/screens/erp/dashboard/erp_dashboard_screen.h"
#include "app/presentation/screens/erp/dashboard/filas_erp.h"
#include "app/presentation/screens/erp/pagos_habituales/erp_pagos_habituales_screen.h"
#include "app/presentation/screens/erp/pagos_habituales/modal_ejecutar_pago_habitual.h"
#include "app/presentation/screens/erp/pagos_habituales/modal_pago_habitual_form.h"
#include "app/presentation/screens/erp/pagos_habituales/pago_habitual_card_delegate.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace korvel::test {
namespace {

// The helpers here fall into two groups: some read the backend through the admin client, so the
// test can check stored rows apart from what the screens claim, and the others drive widgets with
// real key and mouse events. The widget helpers are static and take the window or screen they act
// on.
class PagosHabitualesProgramaTest : public ProgramaTest {
protected:
    // Looks the template up by name within this test's business. The query asks for a single row,
    // so template names must stay distinct inside the business.
    Json plantillaGuardada(const char* nombre) {
        return admin->from("erp_pagos_habituales")
            .select("id_pago_habitual, monto_estimado, id_grupo, proxima_fecha, ultimo_monto_pagado, frecuencia, "
                    "dia_pago")
            .eq("id_negocio", negocio.toStdString())
            .eq("nombre", nombre)
            .single();
    }
    double balanceGrupo(const QString& idGrupo) {
        const Json fila =
            admin->from("grupos_negocio").select("balance").eq("id_grupo", idGrupo.toStdString()).single();
        // A balance that is not a number, such as null, comes back as -1.0, which cannot match the
        // 499.50 expected later, so the comparison fails instead of the JSON conversion.
        return fila["balance"].is_number() ? fila["balance"].get<double>() : -1.0;
    }
    // Moves the focused combo to the entry reading `texto` with the arrow keys.
    static void elegirEnCombo(QComboBox* combo, const QString& texto) {
        // A fatal assertion returns from this helper only, and needs it to be void. The calling
        // test carries on afterwards, with the failure already recorded.
        ASSERT_NE(combo, nullptr);
        const int fila = combo->findText(texto);
        ASSERT_GE(fila, 0) << texto.toStdString();
        combo->setFocus(Qt::TabFocusReason);
        // One key press per turn, re-reading the index each time; with nothing selected the index
        // is -1, so it starts downwards. The limit of 64 stops the loop if the combo ignores the
        // keys, and the text check below then reports it.
        for (int vueltas = 0; combo->currentIndex() != fila && vueltas < 64; ++vueltas) {
            QTest::keyClick(combo, combo->currentIndex() < fila ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EQ(combo->currentText(), texto);
    }
    // Gives the first row whose name matches exactly, or -1. The row number is good only until the
    // model reloads, so callers look it up again instead of keeping it.
    static int filaDe(ui::erp::ErpPagosHabitualesScreen* pantalla, const QString& nombre) {
        for (int i = 0; i < pantalla->modelo()->rowCount(); ++i) {
            if (pantalla->modelo()->pago(i)->nombre == nombre) {
                return i;
            }
        }
        return -1;
    }
    // Taps the card's bottom action and waits for the booking dialog.
    static ui::erp::ModalEjecutarPagoHabitual* abrirAsiento(QWidget* ventana, ui::erp::ErpPagosHabitualesScreen* p,
                                                            const QString& nombre) {
        const int fila = filaDe(p, nombre);
        // ASSERT_GE cannot be used in a function that returns a value, so the failure is recorded
        // with EXPECT_GE and null is returned for the caller to assert on.
        EXPECT_GE(fila, 0) << nombre.toStdString();
        if (fila < 0) {
            return nullptr;
        }
        const auto* pago = p->modelo()->pago(fila);
        // Scroll first: the card's rectangle is used below as a click position in the viewport, so
        // the row has to be in view.
        p->lista()->scrollTo(p->modelo()->index(fila));
        // The click point comes from the delegate's own geometry, which is told whether the card
        // carries a supplier name or notes. A fixed offset would miss the button if the layout
        // changed.
        clicEn(p->lista()->viewport(),
               ui::erp::PagoHabitualCardDelegate::rectAccion(p->rectTarjeta(fila), pago->nombreProveedor || pago->notas)
                   .center());
        ui::erp::ModalEjecutarPagoHabitual* d = nullptr;
        // Each poll stores its result in d, so after a timeout d is null and the guard wait is
        // skipped.
        waitUntil([&] { return (d = visibleEn<ui::erp::ModalEjecutarPagoHabitual>(ventana)) != nullptr; });
        if (d != nullptr) {
            esperarGuardiaDialogo();
        }
        return d;
    }
};

// The steps build on one another: the group feeds the form, the saved template feeds the booking,
// and the booking feeds the balance checks. Pointers and awaited states use ASSERT because later
// lines depend on them, while plain value checks use EXPECT so that one run can report several.
TEST_F(PagosHabitualesProgramaTest, TheOwnerCreatesAndBooksATemplateAndTheDrawerCountsTheOverdue) {
    // The id is generated here rather than read back, so the template and the ledger entry can be
    // compared with it later.
    const QString idGrupo = nuevoId();
    admin->from("grupos_negocio")
        .insert({{"id_grupo", idGrupo.toStdString()},
                 {"id_negocio", negocio.toStdString()},
                 {"nombre", "Sucursal Centro"},
                 {"color", "#3B82F6"},
                 {"balance", 5000.00},
                 {"orden", 1}})
        .execute();
    // Every date expected below derives from this one value.
    const QDate hoy = QDate::currentDate();
    // Due five days ago, with the payment day taken from the same date: on 3 May that is 28 April
    // and day 28. A month on from there is at least 23 days ahead of today, so a single booking is
    // enough to clear it.
    admin->from("erp_pagos_habituales")
        .insert({{"id_negocio", negocio.toStdString()},
                 {"nombre", "Luz CFE"},
                 {"tipo", "gasto"},
                 {"monto_estimado", 640.30},
                 {"frecuencia", "mensual"},
                 {"dia_pago", hoy.addDays(-5).day()},
                 {"metodo_pago", "transferencia"},
                 {"proxima_fecha", hoy.addDays(-5).toString(Qt::ISODate).toStdString()},
                 {"recordatorio_dias_antes", 3},
                 {"activo", true}})
        .execute();
    // Both rows are inserted before sign-in and start-up, so they already exist when the program
    // first loads its data.
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);

    ui::RailTile* tile = shell->rail()->tile(u"erp"_s);
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    ui::erp::DialogoPinErp* pin = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pin = visibleEn<ui::erp::DialogoPinErp>(&programa->window)) != nullptr; }));
    esperarGuardiaDialogo();
    // The owner's first visit sets the console PIN.
    ASSERT_TRUE(pin->crear());
    // The same six digits typed twice, sent to the dialog itself rather than to a field.
    QTest::keyClicks(pin, u"246810246810"_s);
    clicEn(pin->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"ConsolaErpScreen"_s); }, std::chrono::seconds(20)));
    auto* consola = qobject_cast<ui::erp::ConsolaErpScreen*>(shown(programa->gates));
    ASSERT_NE(consola, nullptr);

    consola->abrirDrawer();
    QLabel* insignia = consola->drawer()->insignia(ui::erp::EntradaConsola::pagosHabituales);
    ASSERT_NE(insignia, nullptr);
    // The count arrives asynchronously, so visibility and text are polled together. It is 1
    // because the seeded template is the only one so far.
    ASSERT_TRUE(waitUntil([&] { return insignia->isVisible() && insignia->text() == u"1"; }, std::chrono::seconds(20)));
    EXPECT_TRUE(insignia->property("roja").toBool());
    EXPECT_EQ(ui::erp::tituloEntrada(ui::erp::EntradaConsola::pagosHabituales), u"Pagos habituales"_s);
    clicEn(consola->drawer()->boton(ui::erp::EntradaConsola::pagosHabituales));
    ui::erp::ErpPagosHabitualesScreen* pantalla = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (pantalla = visibleEn<ui::erp::ErpPagosHabitualesScreen>(&programa->window)); }));
    ASSERT_TRUE(waitUntil([&] { return pantalla->modelo()->rowCount() == 1; }, std::chrono::seconds(20)));
    EXPECT_EQ(pantalla->chip(1)->text(), u"Vencidos (1)"_s);

    clicEn(pantalla->botonNuevo());
    ui::erp::ModalPagoHabitualForm* f = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (f = visibleEn<ui::erp::ModalPagoHabitualForm>(&programa->window)); }));
    esperarGuardiaDialogo();
    QTest::keyClicks(f->campoNombre(), u"Renta Local"_s);
    QTest::keyClicks(f->campoMonto(), u"4500.50"_s);
    // elegirEnCombo looks for the entry once and does not wait, so the group has to be listed
    // before it is called.
    ASSERT_TRUE(waitUntil([&] { return f->grupos()->findText(u"Sucursal Centro"_s) >= 0; }));
    elegirEnCombo(f->grupos(), u"Sucursal Centro"_s);
    saveScreenshot(programa->window, u"pagos_habituales_programa_formulario"_s);
    clicEn(f->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ui::erp::ModalPagoHabitualForm>(&programa->window) == nullptr; },
                          std::chrono::seconds(20)));
    EXPECT_TRUE(avisos(&programa->window).contains(u"Pago habitual creado con éxito."_s));
    ASSERT_TRUE(waitUntil([&] { return pantalla->modelo()->rowCount() == 2; }));
    const Json creada = plantillaGuardada("Renta Local");
    EXPECT_DOUBLE_EQ(creada["monto_estimado"].get<double>(), 4500.50);
    EXPECT_EQ(creada["id_grupo"].get<std::string>(), idGrupo.toStdString());
    // No date was entered in the form, so the new template falls due today. That makes it due but
    // not overdue, which matters for the drawer's count further down.
    EXPECT_EQ(creada["proxima_fecha"].get<std::string>(), hoy.toString(Qt::ISODate).toStdString());

    ui::erp::ModalEjecutarPagoHabitual* d = abrirAsiento(&programa->window, pantalla, u"Renta Local"_s);
    ASSERT_NE(d, nullptr);
    // The booking dialog opens filled in from the template, with its estimated amount and its
    // group.
    EXPECT_EQ(d->campoMonto()->text(), u"4500.50"_s);
    EXPECT_EQ(d->grupos()->currentText(), u"Sucursal Centro"_s);
    saveScreenshot(programa->window, u"pagos_habituales_programa_asiento"_s);
    clicEn(d->botonAsentar());
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ui::erp::ModalEjecutarPagoHabitual>(&programa->window) == nullptr; },
                          std::chrono::seconds(20)));
    EXPECT_TRUE(avisos(&programa->window).contains(u"Egreso de $4500.50 asentado en el ERP y ciclo avanzado."_s));

    // The entry, the moved balance and the next due date (the 1st of next month), in the backend.
    const Json entrada = admin->from("erp_transacciones")
                             .select("monto, id_grupo, tipo, descripcion, tipo_asignacion")
                             .eq("id_negocio", negocio.toStdString())
                             .single();
    // The query above expects a single ledger entry for the business, so it has to run before the
    // second template is booked.
    EXPECT_DOUBLE_EQ(entrada["monto"].get<double>(), 4500.50);
    EXPECT_EQ(entrada["id_grupo"].get<std::string>(), idGrupo.toStdString());
    EXPECT_EQ(entrada["descripcion"].get<std::string>(), "Pago Habitual: Renta Local");
    EXPECT_EQ(entrada["tipo_asignacion"].get<std::string>(), "especifico");
    // 5000.00 seeded minus 4500.50 booked leaves 499.50.
    EXPECT_DOUBLE_EQ(balanceGrupo(idGrupo), 499.50);
    // Going to the 1st before adding the month keeps the result independent of today's day: 31
    // January gives 1 February, and any day in December gives 1 January of the next year.
    const QDate siguiente = QDate(hoy.year(), hoy.month(), 1).addMonths(1);
    const Json avanzada = plantillaGuardada("Renta Local");
    EXPECT_EQ(avanzada["proxima_fecha"].get<std::string>(), siguiente.toString(Qt::ISODate).toStdString());
    EXPECT_DOUBLE_EQ(avanzada["ultimo_monto_pagado"].get<double>(), 4500.50);
    // ... and on screen: the card's date, the drawer's balance and the dashboard's recent entries.
    ASSERT_TRUE(waitUntil([&] {
        // The row is looked up again on every poll, and -1 is ruled out before it is used as an
        // index, since the list may be reloading.
        const int fila = filaDe(pantalla, u"Renta Local"_s);
        return fila >= 0 && pantalla->modelo()->pago(fila)->proximaFecha.date() == siguiente;
    }));
    saveScreenshot(programa->window, u"pagos_habituales_programa_lista"_s);
    consola->abrirDrawer();
    ASSERT_TRUE(waitUntil([&] { return consola->drawer()->textoBalance() == u"Balance: $499.50"_s; }));
    // Still 1: "Luz CFE" remains overdue, and "Renta Local" was never part of the count.
    EXPECT_EQ(consola->drawer()->insignia(ui::erp::EntradaConsola::pagosHabituales)->text(), u"1"_s);
    clicEn(consola->drawer()->boton(ui::erp::EntradaConsola::inicio));
    ASSERT_TRUE(waitUntil([&] { return consola->dashboard()->isVisible(); }));
    const auto hayEntrada = [&] {
        for (const auto& fila : consola->dashboard()->contenido(0)->filasRecientes()->filas()) {
            // The dashboard shows the expense with a minus sign and a thousands separator, unlike
            // the notice after booking, which reads $4500.50.
            if (fila.derecha == u"-$4,500.50") {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(waitUntil(hayEntrada));

    // Booking the overdue one moves it a month on: nothing is overdue any more.
    consola->abrirDrawer();
    clicEn(consola->drawer()->boton(ui::erp::EntradaConsola::pagosHabituales));
    ASSERT_TRUE(
        waitUntil([&] { return (pantalla = visibleEn<ui::erp::ErpPagosHabitualesScreen>(&programa->window)); }));
    // Both cards must be loaded first, because abrirAsiento searches for the row only once.
    ASSERT_TRUE(waitUntil([&] { return pantalla->modelo()->rowCount() == 2; }, std::chrono::seconds(20)));
    d = abrirAsiento(&programa->window, pantalla, u"Luz CFE"_s);
    ASSERT_NE(d, nullptr);
    // The trailing zero is kept, so 640.3 would not match.
    EXPECT_EQ(d->campoMonto()->text(), u"640.30"_s);
    clicEn(d->botonAsentar());
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ui::erp::ModalEjecutarPagoHabitual>(&programa->window) == nullptr; },
                          std::chrono::seconds(20)));
    // With nothing overdue the chip is hidden, so the check is on visibility and not on its text.
    ASSERT_TRUE(waitUntil([&] { return !pantalla->chip(1)->isVisible(); }));
    consola->abrirDrawer();
    insignia = consola->drawer()->insignia(ui::erp::EntradaConsola::pagosHabituales);
    ASSERT_TRUE(waitUntil([&] { return !insignia->isVisible(); }));
}

} // namespace
} // namespace korvel::test
