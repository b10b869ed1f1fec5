// The cash-register stations tab and form offscreen with real clicks and keys: the empty state, the cards'
// printer, kitchen and access lines, "Usar en este equipo", deleting with confirmation, and the form's
// validation, printer choice and pin rules.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/widgets/caja_form_sheet.h"
#include "app/presentation/screens/settings/widgets/cajas_tab.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace korvel::test {
namespace {

using domain::EstacionCaja;
using domain::PrinterConfig;

// The same id keys the stored printer list and is what both session callbacks return, so the
// provider reads the list that SetUp wrote.
const QString kNegocio = QStringLiteral("n-cajas");

// Each printer starts with the role mixta. The form test relies on this: it expects cajero after
// saving, which it could not tell from an untouched role if the helper already set it.
PrinterConfig impresora(const QString& id, const QString& nombre, domain::PrinterType tipo) {
    PrinterConfig p;
    p.id = id;
    p.name = nombre;
    p.type = tipo;
    p.address = tipo == domain::PrinterType::network ? QStringLiteral("127.0.0.1") : QStringLiteral("usb-1");
    p.port = 9100;
    p.role = domain::PrinterRole::mixta;
    return p;
}

// Builds a station whose printing flag follows from its list: with no printers it is off, with one
// or more it is on. Tests that need the flag and the list to disagree must set the flag
// afterwards, as sinLista does.
EstacionCaja caja(const QString& id, const QString& nombre, std::vector<PrinterConfig> impresoras = {},
                  QStringList apagadas = {}) {
    EstacionCaja c;
    c.id = id;
    c.nombre = nombre;
    // This must be read before the next line moves the vector away; a moved-from vector has no
    // guaranteed content, so the flag could come out wrong.
    c.tieneImpresora = !impresoras.empty();
    c.impresoras = std::move(impresoras);
    c.impresorasApagadas = std::move(apagadas);
    c.creadoEn = QDateTime(QDate(2026, 1, 5), QTime(10, 0));
    return c.normalizada();
}

// A staff repository held in memory: reading and refreshing both return filas, and the writing
// calls do nothing. Fill filas before the provider loads, since that load takes the rows as they
// are then.
class PersonalFijo : public domain::EmpleadosRepository {
public:
    std::vector<domain::Empleado> getEmpleados(const QString&) override { return filas; }
    std::vector<domain::Empleado> refreshEmpleados(const QString& id) override { return getEmpleados(id); }
    void guardarEmpleado(const domain::Empleado&, const QString&) override {}
    void darDeBajaEmpleado(const QString&, const QString&) override {}
    void actualizarEstadoAcceso(const QString&, bool, const std::optional<QString>&) override {}
    std::vector<domain::Empleado> filas;
};

// Each test gets its own preferences file in a temporary folder, two known printers and one
// employee, so a station saved or pinned in one test is not seen by the next. Both providers are
// loaded before a test body starts.
class CajasTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_tmp.isValid());
        // Parks the pointer far from the test windows, so that where it happened to be does not
        // put a widget in its hover state in the screenshots.
        QCursor::setPos(4000, 4000);
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        prefs = std::make_shared<platform::SettingsPreferences>(_tmp.filePath("prefs.ini"));
        // The list is written before the provider exists, because the provider reads it from these
        // preferences. The USB printer comes first on purpose for the form tests: a form that
        // simply took the first entry would choose "usb", while they expect "red".
        prefs->setString(
            ui::PrintersProvider::configsKey(kNegocio),
            QString::fromStdString(
                core::json::Json::array({impresora("usb", "Térmica USB", domain::PrinterType::usb).toJson(),
                                         impresora("red", "Mostrador", domain::PrinterType::network).toJson()})
                    .dump()));
        ui::PrintersProvider::Dependencias deps;
        deps.preferences = prefs;
        deps.negocioDeSesion = [] { return std::optional(kNegocio); };
        servicios.printers = std::make_shared<ui::PrintersProvider>(std::move(deps));
        servicios.negocioDeSesion = [] { return std::optional(kNegocio); };
        auto repo = std::make_shared<PersonalFijo>();
        domain::Empleado ana;
        ana.id = QStringLiteral("ana");
        ana.nombre = QStringLiteral("Ana");
        // Ties Ana to the station "terraza" alone, so that one card names her in its access line
        // and the card of "principal" reads as open to anyone.
        ana.filtroKds = core::json::Json{{"id_caja", "terraza"}};
        repo->filas = {ana};
        servicios.empleados = std::make_shared<ui::EmpleadosProvider>(repo);
        auto carga = servicios.empleados->cargarEmpleados(kNegocio);
        ASSERT_TRUE(waitUntil([&] { return carga.isFinished() && servicios.empleados->empleados().size() == 1u; }));
        // Nothing here asks for the printers: the provider fills its list by itself, so the tests
        // must wait for both entries before they build a tab or a form.
        ASSERT_TRUE(waitUntil([&] { return servicios.printers->printers().size() == 2u; }));
    }

    // Looks through the descendants of each top-level window, so it finds a sheet opened over
    // another window but not one that is itself a window. It returns null while no visible sheet
    // is found, which lets callers poll it with waitUntil.
    static ui::CajaFormSheet* formAbierto() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* f = w->findChild<ui::CajaFormSheet*>(); f != nullptr && f->isVisible()) {
                return f;
            }
        }
        return nullptr;
    }
    // ASSERT_NE leaves just this helper, not the test that called it. A missing widget is
    // therefore recorded as a failure without a crash, and the test goes on with its next line.
    static void clic(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Collects the texts of the snack bars in all top-level windows, because a notice need not
    // belong to the widget under test. Earlier notices may still be there, so callers check with
    // contains and not for an exact list.
    static QStringList avisos() {
        QStringList textos;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (auto* b : w->findChildren<ui::SnackBar*>()) {
                textos << b->text();
            }
        }
        return textos;
    }
    // Saves through the button, as a person would. With a double-click interval of 400 ms the wait
    // is 450 ms, and events keep running meanwhile; without it the click could fall inside the
    // guard and save nothing.
    static void guardar(ui::CajaFormSheet* form) {
        QTest::qWait(QApplication::doubleClickInterval() + 50); // the sheet's click guard
        clic(form->botonGuardar());
    }

    QTemporaryDir _tmp;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    ui::ImpresorasServicios servicios;
};

// Needs no fixture: the line is worked out from the station alone, without providers or a window.
TEST(CajasTabLinea, PrinterLineOfEachKindOfStation) {
    const PrinterConfig red = impresora("r", "Mostrador", domain::PrinterType::network);
    const PrinterConfig usb = impresora("u", "Térmica", domain::PrinterType::usb);
    EstacionCaja sinLista = caja("a", "A");
    sinLista.tieneImpresora = true; // printing on, but no printer
    struct Caso {
        EstacionCaja caja;
        QString linea;
    };
    // A single printer is named with its type, and gains "Apagada" when its id is in the off list.
    // Several are counted instead: in station D "r" is on and "u" is off, which gives 1/2.
    const std::vector<Caso> casos{
        {caja("a", "A"), "Sin impresora de tickets asignada"},
        {sinLista, "Sin impresora de tickets asignada"},
        {caja("b", "B", {red}), "\U0001F5A8\uFE0F Mostrador (NETWORK)"},
        {caja("c", "C", {red}, {"r"}), "\U0001F5A8\uFE0F Mostrador (NETWORK) · Apagada"},
        {caja("d", "D", {red, usb}, {"u"}), "\U0001F5A8\uFE0F 1/2 impresoras encendidas"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ui::CajasTab::lineaImpresoras(c.caja), c.linea) << c.caja.nombre.toStdString();
    }
}

// Follows one tab through its whole life, each step starting from the state the last one left. The
// station pinned here is the one switched off and then deleted, which is how the unpinning gets
// tested.
TEST_F(CajasTabTest, EmptyTabThenCardsPinAndDeleteWithConfirmation) {
    ui::CajasTab tab(servicios, {});
    tab.resize(900, 800);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    EXPECT_NE(tab.findChild<QWidget*>(QStringLiteral("sinCajas")), nullptr);
    EXPECT_NE(tab.findChild<QPushButton*>(QStringLiteral("crearPrimeraCaja")), nullptr);
    saveScreenshot(tab, QStringLiteral("cajas_tab_vacia"));

    const PrinterConfig red = impresora("red", "Mostrador", domain::PrinterType::network);
    const PrinterConfig usb = impresora("usb", "Térmica USB", domain::PrinterType::usb);
    auto primera = servicios.printers->addCaja(caja("principal", "Caja Principal", {red}));
    // The first add has to finish before the second starts, so that Caja Principal stays at index
    // 0, where the check of activa looks for it.
    ASSERT_TRUE(waitUntil([&] { return primera.isFinished(); }));
    auto f = servicios.printers->addCaja(caja("terraza", "Caja Terraza", {red, usb}, {"usb"}));
    ASSERT_TRUE(waitUntil([&] { return f.isFinished() && servicios.printers->cajas().size() == 2u; }));
    // The tab redraws on the next turn of the event loop; the cards it replaced are hidden until deleted.
    const auto tarjeta = [&](const QString& id) -> QWidget* {
        // During a redraw two cards can carry the same object name, the replaced one and the new
        // one. Taking the visible one avoids clicking a card that is about to be deleted.
        for (auto* w : tab.findChildren<QWidget*>(QStringLiteral("tarjetaCaja_") + id)) {
            if (w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    };
    QWidget* terraza = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (terraza = tarjeta(QStringLiteral("terraza"))) != nullptr; }));
    // The empty state may be gone already or just hidden while it waits for deletion; both are
    // right, so the check accepts either.
    EXPECT_TRUE(tab.findChild<QWidget*>(QStringLiteral("sinCajas")) == nullptr ||
                !tab.findChild<QWidget*>(QStringLiteral("sinCajas"))->isVisible());
    EXPECT_EQ(terraza->findChild<QLabel*>(QStringLiteral("lineaAcceso"))->text(),
              QStringLiteral("Restringidos a esta caja: Ana"));
    EXPECT_EQ(terraza->findChild<QLabel*>(QStringLiteral("lineaComandas"))->text(),
              QStringLiteral("Envía comandas locales según las reglas de Cocinas"));
    EXPECT_EQ(terraza->findChildren<ui::ToggleSwitch*>().size(), 3); // its own switch and two quick switches
    auto* principal = tarjeta(QStringLiteral("principal"));
    // With one printer there are no quick switches, so just the station's own is left, against 1 +
    // 2 on the card with two printers.
    EXPECT_EQ(principal->findChildren<ui::ToggleSwitch*>().size(), 1);
    EXPECT_EQ(principal->findChild<QLabel*>(QStringLiteral("lineaAcceso"))->text(),
              QStringLiteral("Abierta a cualquier cajero o administrador"));

    // Pinned to this device: the badge, and no "Usar en este equipo" on it.
    clic(principal->findChild<QPushButton*>(QStringLiteral("usarEnEsteEquipo")));
    EXPECT_EQ(servicios.printers->localCaja()->id, QStringLiteral("principal"));
    EXPECT_TRUE(avisos().contains(QStringLiteral("Este equipo ahora opera como \"Caja Principal\".")));
    // Pinning redraws the tab, so the old pointer must not be used again. The card is looked up
    // anew on each turn until one with the badge appears.
    ASSERT_TRUE(waitUntil([&] {
        principal = tarjeta(QStringLiteral("principal"));
        return principal != nullptr && principal->findChild<QLabel*>(QStringLiteral("insigniaEsteEquipo")) != nullptr;
    }));
    EXPECT_EQ(principal->findChild<QPushButton*>(QStringLiteral("usarEnEsteEquipo")), nullptr);
    QApplication::processEvents();
    saveScreenshot(tab, QStringLiteral("cajas_tab_estaciones"));

    // Switching the station off through its card.
    clic(principal->findChild<ui::ToggleSwitch*>(QStringLiteral("interruptorCaja")));
    ASSERT_TRUE(waitUntil([&] { return !servicios.printers->cajas()[0].activa; }));

    // Delete: dismissing asks nothing of the holder; "Eliminar" removes it and unpins this device.
    ASSERT_TRUE(waitUntil([&] { return (principal = tarjeta(QStringLiteral("principal"))) != nullptr; }));
    clic(principal->findChild<QWidget*>(QStringLiteral("eliminarCaja")));
    QMessageBox* pregunta = nullptr;
    // The question is found as a child of the tab by its object name and polled for, since it need
    // not exist as soon as the click returns.
    ASSERT_TRUE(
        waitUntil([&] { return (pregunta = tab.findChild<QMessageBox*>(QStringLiteral("confirmarEliminarCaja"))); }));
    EXPECT_TRUE(pregunta->informativeText().startsWith(QStringLiteral("¿Deseas eliminar la caja \"Caja Principal\"?")));
    clic(pregunta->findChild<QPushButton*>(QStringLiteral("eliminarCajaSi")));
    ASSERT_TRUE(waitUntil([&] { return servicios.printers->cajas().size() == 1u; }));
    EXPECT_FALSE(servicios.printers->localCaja().has_value());
    EXPECT_TRUE(avisos().contains(QStringLiteral("Caja \"Caja Principal\" eliminada.")));
}

TEST_F(CajasTabTest, TheFormValidatesChoosesANetworkPrinterAndPinsWithRealInput) {
    QWidget ventana;
    ventana.resize(1000, 800);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    // Two variables are needed because the callback receives an optional: terminado tells that the
    // sheet has answered, resultado whether it answered with a station.
    std::optional<EstacionCaja> resultado;
    bool terminado = false;
    ui::CajaFormSheet::show(&ventana, servicios, std::nullopt, [&](const std::optional<EstacionCaja>& c) {
        resultado = c;
        terminado = true;
    });
    ui::CajaFormSheet* form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = formAbierto()) != nullptr; }));
    // The network printer is offered first, whatever the switch shows.
    ASSERT_TRUE(waitUntil([&] { return form->idsSeleccionados() == QStringList{"red"}; }));
    EXPECT_TRUE(form->interruptorComandas()->isChecked());
    EXPECT_FALSE(form->interruptorEsteEquipo()->isChecked());

    // A name made of spaces counts as empty: the error shows and nothing is stored. The sheet
    // stays open, so the same form is used for the valid attempt.
    QTest::keyClicks(form->campoNombre(), "   ");
    guardar(form);
    EXPECT_TRUE(form->errorNombre()->isVisible());
    EXPECT_TRUE(servicios.printers->cajas().empty());

    form->campoNombre()->clear();
    // The spaces at both ends and the small letters are deliberate: the stored name must come out
    // trimmed and capitalised, as "Caja Barra".
    QTest::keyClicks(form->campoNombre(), " caja barra ");
    clic(form->interruptorImpresoras());
    // This switch starts on, unlike the pin switch, so one click turns the kitchen orders off
    // while the click on the next line turns the pin on.
    clic(form->interruptorComandas());
    clic(form->interruptorEsteEquipo());
    QApplication::processEvents();
    saveScreenshot(ventana, QStringLiteral("caja_form_nueva"));
    guardar(form);
    ASSERT_TRUE(waitUntil([&] { return terminado; }));
    ASSERT_TRUE(resultado.has_value());
    ASSERT_EQ(servicios.printers->cajas().size(), 1u);
    // A copy, not a reference: the edit further down changes the stored station, and its id is
    // then compared with this earlier state.
    const EstacionCaja guardada = servicios.printers->cajas()[0];
    EXPECT_EQ(guardada.nombre, QStringLiteral("Caja Barra"));
    ASSERT_EQ(guardada.impresoras.size(), 1u);
    EXPECT_EQ(guardada.impresoras[0].id, QStringLiteral("red"));
    EXPECT_EQ(guardada.impresoras[0].role, domain::PrinterRole::cajero);
    EXPECT_FALSE(guardada.enviarComandaCocina);
    EXPECT_TRUE(guardada.activa);
    // The test gives no id, so the form has to make one; fromString returns a null UUID for text
    // that is not a valid one.
    EXPECT_FALSE(QUuid::fromString(guardada.id).isNull());
    EXPECT_EQ(servicios.printers->localCaja()->id, guardada.id);
    EXPECT_TRUE(avisos().contains(QStringLiteral("Caja creada con éxito")));

    // Editing this device's station with the pin switch off unpins the device; printers off store none.
    EstacionCaja conGeneral = guardada;
    conGeneral.modoCocinaGeneral = true;
    conGeneral.impresoraCocinaGeneral = guardada.impresoras[0];
    terminado = false;
    ui::CajaFormSheet::show(&ventana, servicios, conGeneral, [&](const std::optional<EstacionCaja>& c) {
        resultado = c;
        terminado = true;
    });
    // Waiting for the pin switch to be on also proves that the form recognises this device's
    // station; the click below can then turn it off.
    ASSERT_TRUE(
        waitUntil([&] { return (form = formAbierto()) != nullptr && form->interruptorEsteEquipo()->isChecked(); }));
    EXPECT_EQ(form->campoNombre()->text(), QStringLiteral("Caja Barra"));
    clic(form->interruptorEsteEquipo());
    clic(form->interruptorImpresoras());
    guardar(form);
    ASSERT_TRUE(waitUntil([&] { return terminado; }));
    const EstacionCaja editada = servicios.printers->cajas()[0];
    // The same id shows that the edit replaced the stored station and did not create a second one
    // under a new id.
    EXPECT_EQ(editada.id, guardada.id);
    EXPECT_FALSE(editada.tieneImpresora);
    EXPECT_TRUE(editada.impresoras.empty());
    EXPECT_TRUE(editada.impresorasApagadas.isEmpty());
    EXPECT_FALSE(editada.modoCocinaGeneral);
    EXPECT_FALSE(editada.impresoraCocinaGeneral.has_value());
    EXPECT_FALSE(servicios.printers->localCaja().has_value());
    EXPECT_TRUE(avisos().contains(QStringLiteral("Caja actualizada con éxito")));
}

TEST_F(CajasTabTest, SavingWithPrintersOnAndNoneChosenIsRefused) {
    ui::CajaFormSheet form(servicios, std::nullopt);
    form.resize(520, 700);
    // The class has a static show of its own that hides the inherited one, so the call must name
    // QWidget to show this form as a plain window.
    form.QWidget::show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(waitUntil([&] { return form.idsSeleccionados() == QStringList{"red"}; }));
    QTest::keyClicks(form.campoNombre(), "Caja Norte");
    // Printing is switched on first because the refusal depends on it: a station with printers off
    // may be saved with none, as the edit in the test above shows.
    clic(form.interruptorImpresoras());
    QWidget* quitar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (quitar = form.findChild<QWidget*>(QStringLiteral("quitarImpresora"))); }));
    clic(quitar);
    EXPECT_TRUE(form.idsSeleccionados().isEmpty());
    (void)form.guardar();
    EXPECT_TRUE(avisos().contains(QStringLiteral("Agrega al menos una impresora de tickets para esta caja.")));
    // A refused save must not leave the form marked as saving, or the person could not correct the
    // choice and try again.
    EXPECT_FALSE(form.guardando());
    EXPECT_TRUE(servicios.printers->cajas().empty());
}

} // namespace
} // namespace korvel::test
