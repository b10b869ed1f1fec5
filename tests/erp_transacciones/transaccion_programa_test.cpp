// The transaction form in the running program, on a stand-in of its own with the demo data: the owner at the
// counter enters the ERP console, records from the dashboard's "Añadir" an expense split over two groups with a
// tag and a receipt photo, then opens it again from the dashboard's recent rows and corrects its amount and group;
// the stored row, the group balances and the dashboard follow each step.

#include "app/core/utils/montos.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/consola/dialogo_pin_erp.h"
#include "app/presentation/screens/erp/dashboard/dashboard_tab_content.h"
#include "app/presentation/screens/erp/dashboard/erp_dashboard_screen.h"
#include "app/presentation/screens/erp/dashboard/filas_erp.h"
#include "app/presentation/screens/erp/transacciones/erp_transaccion_screen.h"
#include "app/presentation/screens/erp/transacciones/tile_categoria.h"
#include "app/presentation/screens/erp/widgets/modal_reparto_prorrateo.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "tests/integration/programa_demo_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>

namespace korvel::test {
namespace {

// The open-file call answers with the photos it was given.
class FotosFalsas : public platform::FileDialogService {
public:
    // Paths handed back by the next open call; the test fills it before the form asks for a photo.
    QStringList fotos;
    // Answers at once that no path was chosen, so a caller waiting for the callback is not left
    // hanging.
    void elegirRutaGuardado(QWidget*, const QString&, const QString&, const QString&, AlElegir alElegir) override {
        alElegir(std::nullopt);
    }
    // Answers inside the call itself, without showing a dialog and whatever the filters say.
    void elegirArchivosAbrir(QWidget*, const QString&, const QStringList&, bool, AlAbrir alAbrir) override {
        alAbrir(fotos);
    }
};

class TransaccionProgramaTest : public ProgramaDemoTest {
protected:
    // The base set-up runs first, then the fake takes the place of the file dialog service. This
    // has to be done before the test starts the program. The fixture keeps its own typed pointer
    // so the test can still set the photos.
    void SetUp() override {
        ProgramaDemoTest::SetUp();
        fotos = std::make_shared<FotosFalsas>();
        dialogosArchivo = fotos;
    }
    std::shared_ptr<FotosFalsas> fotos;
};

// Handles the pending events after the click, so direct effects can be checked right away;
// whatever finishes later still needs waitUntil.
void clic(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QCoreApplication::processEvents();
}

// Returns the first match that is on screen, or null. Hidden widgets are skipped, so a null result
// also serves to tell that a form has closed. Without a name it accepts any widget of the type.
template <typename T>
T* visible(QWidget* dentro, const QString& nombre = {}) {
    for (T* w : dentro->findChildren<T*>(nombre)) {
        if (w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

void esperarGuardia() {
    QTest::qWait(QApplication::doubleClickInterval() + 50);
}

// Gives -1 when the group is not in the provider's list; the first wait of the test uses that to
// tell that the groups have not arrived yet.
double balanceDe(const ui::ErpProvider& erp, const char* idGrupo) {
    for (const auto& g : erp.grupos()) {
        if (g.idGrupo == QLatin1String(idGrupo)) {
            return g.balance;
        }
    }
    return -1;
}

// The same centavo.
bool mismoMonto(double a, double b) {
    // Balances are doubles reached by adding and subtracting, so they are compared as money
    // instead of bit by bit.
    return core::compararMontos(a, b) == 0;
}

// The assertion ends only this helper; a caller that must not go on checks HasFatalFailure itself,
// as the split loop does.
void escribir(QLineEdit* campo, const char* texto) {
    ASSERT_NE(campo, nullptr);
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, texto);
}

// Takes the balances and the period's expenses before the first entry and checks later values as
// differences from them, so the amounts in the demo data do not matter. The correction builds on
// the entry just saved, so the steps cannot be reordered.
TEST_F(TransaccionProgramaTest, TheOwnerRecordsASplitExpenseWithATagAndAPhotoThenCorrectsIt) {
    QTemporaryDir fotosDir;
    QImage ticket(640, 480, QImage::Format_RGB32);
    // The photo is a real image file, because the form has to read and store it. Its folder lives
    // until the end of the test.
    ticket.fill(Qt::darkYellow);
    const QString foto = fotosDir.filePath(u"ticket.jpg"_s);
    ASSERT_TRUE(ticket.save(foto));
    fotos->fotos = {foto};

    signDeviceIn(u"demo-dueno"_s);
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa, "100001");
    ASSERT_NE(shell, nullptr);
    ui::RailTile* tile = shell->rail()->tile(u"erp"_s);
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    ui::erp::DialogoPinErp* pin = nullptr;
    // The condition also stores the widget it finds, so pin is set once the wait succeeds. The
    // waits for the form work the same way.
    ASSERT_TRUE(waitUntil([&] { return (pin = visible<ui::erp::DialogoPinErp>(&programa->window)) != nullptr; }));
    esperarGuardia();
    ASSERT_TRUE(pin->crear()) << "the owner sets the console's PIN the first time";
    QTest::keyClicks(pin, u"246802246802"_s);
    clic(pin->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"ConsolaErpScreen"_s); }, std::chrono::seconds(20)));
    auto* consola = qobject_cast<ui::erp::ConsolaErpScreen*>(shown(programa->gates));
    ASSERT_NE(consola, nullptr);
    ui::erp::ErpDashboardScreen* dash = consola->dashboard();
    auto erp = programa->startup->container()->get<ui::ErpProvider>();
    ASSERT_TRUE(
        waitUntil([&] { return erp->status() == ui::ErpStatus::loaded && balanceDe(*erp, "demo-grupo-barra") != -1; },
                  std::chrono::seconds(20)))
        << erp->grupos().size() << " groups";
    const double cocina = balanceDe(*erp, "demo-grupo-cocina");
    const double barra = balanceDe(*erp, "demo-grupo-barra");
    const double postres = balanceDe(*erp, "demo-grupo-postres");
    const double gastosAntes = erp->estado().totalGastosPeriodo();

    // "Añadir": a new expense (the dashboard's expense tab).
    clic(dash->botonAnadir());
    ui::erp::ErpTransaccionScreen* form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = visible<ui::erp::ErpTransaccionScreen>(&programa->window)); }));
    EXPECT_EQ(form->findChild<QLabel*>(u"tituloTransaccion"_s)->text(), u"Registrar Gasto"_s);
    escribir(form->findChild<QLineEdit*>(u"campoMonto"_s), "1000.50");
    for (auto* t : form->findChildren<ui::erp::TileCategoria*>()) {
        if (t->property("idCategoria").toString() == u"demo-erpcat-insumos") {
            // The tile may lie below the visible part of the form, so it is scrolled into view
            // before the click.
            form->findChild<QScrollArea*>(u"scrollTransaccion"_s)->ensureWidgetVisible(t);
            clic(t);
        }
    }
    ASSERT_TRUE(form->formulario().categoria().has_value());

    // The split: 60 % to the kitchen, 40 % to the bar, nothing to desserts.
    clic(form->findChild<QPushButton*>(u"chipCuenta"_s));
    esperarGuardia();
    clic(visible<QPushButton>(&programa->window, u"cuentaReparto"_s));
    esperarGuardia();
    auto* reparto = visible<ui::erp::ModalRepartoProrrateo>(&programa->window);
    ASSERT_NE(reparto, nullptr);
    // Every field is written, desserts included, because a dialog opened without a split starts
    // with equal parts; a field left alone would push the sum over 100.
    for (QLineEdit* campo : reparto->findChildren<QLineEdit*>(u"porcentajeGrupo"_s)) {
        const QString id = campo->property("idGrupo").toString();
        escribir(campo, id == u"demo-grupo-cocina" ? "60" : id == u"demo-grupo-barra" ? "40" : "0");
        // A failed assertion inside escribir does not stop this test, so it is checked here before
        // the next field.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
    saveScreenshot(programa->window, u"erp_programa_transaccion_reparto"_s);
    clic(reparto->findChild<QPushButton*>(u"confirmarReparto"_s));
    ASSERT_TRUE(waitUntil([&] { return form->formulario().tipoAsignacion() == u"prorrateo"; }));

    // A tag and the photo.
    for (QPushButton* chip : form->findChildren<QPushButton*>(u"chipEtiqueta"_s)) {
        if (chip->text() == u"Mantenimiento") {
            form->findChild<QScrollArea*>(u"scrollTransaccion"_s)->ensureWidgetVisible(chip);
            clic(chip);
            break;
        }
    }
    auto* anadirFoto = form->findChild<QToolButton*>(u"anadirComprobante"_s);
    form->findChild<QScrollArea*>(u"scrollTransaccion"_s)->ensureWidgetVisible(anadirFoto);
    clic(anadirFoto);
    // The file choice is answered immediately, but the receipt is added to the form on its own
    // time, so the test waits for it before saving.
    ASSERT_TRUE(waitUntil([&] { return form->formulario().comprobantes().size() == 1; }, std::chrono::seconds(10)));
    saveScreenshot(programa->window, u"erp_programa_transaccion_lista"_s);
    auto* guardar = form->findChild<QPushButton*>(u"guardarTransaccion"_s);
    form->findChild<QScrollArea*>(u"scrollTransaccion"_s)->ensureWidgetVisible(guardar);
    clic(guardar);
    // The form leaves the screen only after the save, so its absence is the signal that the
    // message and the stored row can be checked.
    ASSERT_TRUE(waitUntil([&] { return visible<ui::erp::ErpTransaccionScreen>(&programa->window) == nullptr; },
                          std::chrono::seconds(20)));
    EXPECT_TRUE(avisos(&programa->window).contains(u"Gasto registrado correctamente por $1,000.50 MXN."_s));

    // The new entry's id is not known here, so its row is looked up by amount. single() expects
    // exactly one match, which is why the amount must not occur in the demo data.
    Json fila =
        admin->from("erp_transacciones").select("*").eq("id_negocio", "demo-negocio").eq("monto", 1000.5).single();
    EXPECT_EQ(fila["tipo_asignacion"], "prorrateo");
    EXPECT_TRUE(fila["id_grupo"].is_null());
    // Three groups were offered but only two lines are stored, since desserts was set to 0. 60 %
    // of 1000.50 is 600.30 and 40 % is 400.20.
    ASSERT_EQ(fila["distribucion_prorrateo"].size(), 2u);
    EXPECT_DOUBLE_EQ(fila["distribucion_prorrateo"][0]["monto"].get<double>(), 600.30);
    EXPECT_DOUBLE_EQ(fila["distribucion_prorrateo"][1]["monto"].get<double>(), 400.20);
    EXPECT_EQ(fila["etiquetas"], Json::array({"Mantenimiento"}));
    ASSERT_EQ(fila["comprobantes"].size(), 1u);
    const QString guardada = QString::fromStdString(fila["comprobantes"][0].get<std::string>());
    // The stored path must point into the program's own data folder and not to the temporary file
    // that was picked, which disappears with its folder.
    EXPECT_TRUE(guardada.startsWith(datos() + u"/comprobantes_erp/"_s)) << guardada.toStdString();
    EXPECT_TRUE(QFileInfo::exists(guardada));
    // Only the kitchen's balance is waited for. The checks after it read straight away, so the
    // other balances and the period total must have been refreshed by then too.
    ASSERT_TRUE(waitUntil([&] { return mismoMonto(balanceDe(*erp, "demo-grupo-cocina"), cocina - 600.30); },
                          std::chrono::seconds(20)));
    EXPECT_TRUE(mismoMonto(balanceDe(*erp, "demo-grupo-barra"), barra - 400.20));
    EXPECT_TRUE(mismoMonto(balanceDe(*erp, "demo-grupo-postres"), postres));
    EXPECT_TRUE(mismoMonto(erp->estado().totalGastosPeriodo(), gastosAntes + 1000.50));

    // The dashboard's newest row is the entry; a tap opens it to correct: 800 to the bar alone.
    ui::erp::FilasErp* recientes = dash->contenido(0)->filasRecientes();
    // The row list is filled after the save; front() on an empty list would be undefined, so the
    // wait comes first.
    ASSERT_TRUE(waitUntil([&] { return !recientes->filas().empty(); }));
    EXPECT_EQ(recientes->filas().front().derecha, u"-$1,000.50"_s);
    if (auto* scroll = recientes->parentWidget() ? dash->findChild<QScrollArea*>() : nullptr) {
        scroll->ensureWidgetVisible(recientes);
    }
    QCoreApplication::processEvents();
    // The rows are not widgets of their own, so the click goes to the list widget at the centre of
    // its first row.
    QTest::mouseClick(recientes, Qt::LeftButton, Qt::NoModifier, recientes->rectFila(0).center());
    // The search sets form again, because the earlier pointer belongs to the form that was closed;
    // its fields and buttons must be looked up anew as well.
    ASSERT_TRUE(waitUntil([&] { return (form = visible<ui::erp::ErpTransaccionScreen>(&programa->window)); }));
    EXPECT_EQ(form->findChild<QLabel*>(u"tituloTransaccion"_s)->text(), u"Modificar transacción"_s);
    // The receipt saved with the entry has to come back when it is opened for editing.
    EXPECT_EQ(form->formulario().comprobantes().size(), 1);
    escribir(form->findChild<QLineEdit*>(u"campoMonto"_s), "800");
    clic(form->findChild<QPushButton*>(u"chipCuenta"_s));
    esperarGuardia();
    for (QPushButton* b : programa->window.findChildren<QPushButton*>(u"cuentaGrupo"_s)) {
        // The search covers the whole window, so the visibility test keeps it from picking a group
        // button of a list that is no longer shown.
        if (b->isVisible() && b->property("idGrupo").toString() == u"demo-grupo-barra") {
            clic(b);
            break;
        }
    }
    saveScreenshot(programa->window, u"erp_programa_transaccion_correccion"_s);
    guardar = form->findChild<QPushButton*>(u"guardarTransaccion"_s);
    form->findChild<QScrollArea*>(u"scrollTransaccion"_s)->ensureWidgetVisible(guardar);
    clic(guardar);
    ASSERT_TRUE(waitUntil([&] { return visible<ui::erp::ErpTransaccionScreen>(&programa->window) == nullptr; },
                          std::chrono::seconds(20)));
    EXPECT_TRUE(avisos(&programa->window).contains(u"Transacción modificada correctamente."_s));
    // The amount has changed, so the row is now found by its id, taken from the provider's first
    // transaction.
    fila = admin->from("erp_transacciones")
               .select("*")
               .eq("id_transaccion", erp->transacciones().front().idTransaccion.toStdString())
               .single();
    // The stored row must change from a split to a single group, with the bar now named in the
    // group field.
    EXPECT_EQ(fila["tipo_asignacion"], "especifico");
    EXPECT_EQ(fila["id_grupo"], "demo-grupo-barra");
    EXPECT_DOUBLE_EQ(fila["monto"].get<double>(), 800);
    // The correction undoes the earlier split before it charges the new amount: the kitchen gets
    // its 600.30 back, and the bar ends at 800 below its start, not at 1200.20.
    ASSERT_TRUE(
        waitUntil([&] { return mismoMonto(balanceDe(*erp, "demo-grupo-cocina"), cocina); }, std::chrono::seconds(20)));
    EXPECT_TRUE(mismoMonto(balanceDe(*erp, "demo-grupo-barra"), barra - 800));
    // The period total counts the entry once, with its new amount: 800 over the start, not
    // 1800.50.
    EXPECT_TRUE(mismoMonto(erp->estado().totalGastosPeriodo(), gastosAntes + 800));
    // The dashboard row is refreshed separately from the balances, so its new text is waited for
    // before the screenshot.
    ASSERT_TRUE(waitUntil([&] { return recientes->filas().front().derecha == u"-$800.00"_s; }));
    saveScreenshot(programa->window, u"erp_programa_transaccion_dashboard"_s);
}

} // namespace
} // namespace korvel::test
