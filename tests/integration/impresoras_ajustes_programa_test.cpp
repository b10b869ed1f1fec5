// The owner sets printers up in the running program: "Ajustes" → "Impresoras" lists "Caja y Cocina"; "Agregar"
// opens the form, a network printer at the virtual printer's address is tested (the page lands there) and
// saved into the shared node; "Diseño Ticket" switches the server line off and takes a logo through the
// program's picture picker.

#include "app/platform/escpos/decoder.h"
#include "app/platform/media/image_picker.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/impresoras_screen.h"
#include "app/presentation/screens/settings/widgets/diseno_ticket_tab.h"
#include "app/presentation/screens/settings/widgets/dispositivos_tab.h"
#include "app/presentation/screens/settings/widgets/impresora_card.h"
#include "app/presentation/screens/settings/widgets/impresora_form_sheet.h"
#include "app/presentation/screens/settings/widgets/operacion_impresion_rol_card.h"
#include "app/presentation/screens/settings/widgets/ticket_preview_widget.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>

namespace korvel::test {
namespace {

using std::chrono::seconds;

// Stands in for the picture picker. The path is read when the program asks, so the object can be
// installed before the start and given its file later, as long as that happens before the button
// is clicked.
class LogoElegido : public platform::ImagePicker {
public:
    // Answers within the call itself, which is why the test checks the logo setting right after
    // the click without waiting.
    std::optional<QString> pickImage(QWidget*, platform::OrigenImagen, const platform::PedidoImagen&) override {
        return archivo;
    }
    QString archivo;
};

// Starts each test with one connected virtual printer and collects the jobs that reach it.
class ImpresorasAjustesProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        // A fatal failure inside a helper returns only from that helper. The wrapper stops the
        // set-up here too, before the printer is dereferenced below.
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-cocina", "Caja y Cocina", "mixta", true));
        logo = std::make_shared<LogoElegido>();
        selectorImagenes = logo;
        // Jobs are kept in order of arrival, so the last element is the newest page.
        QObject::connect(impresora.get(), &platform::escpos::VirtualPrinter::jobStored,
                         [this](const platform::escpos::VirtualPrinterJob& job) { trabajos.push_back(job); });
    }

    // Returns the first descendant of the type that is on screen; an empty name matches any object
    // name. Hidden widgets remain in the tree, so a plain lookup could return one of those. The
    // null result lets callers poll with it.
    template <class T>
    static T* visible(QWidget* dentro, const QString& nombre = {}) {
        for (auto* w : dentro->findChildren<T*>(nombre)) {
            if (w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    }

    std::shared_ptr<LogoElegido> logo;
    std::vector<platform::escpos::VirtualPrinterJob> trabajos;
};

// Adds the second printer through the form and follows it to the printer, the provider, the shared
// node and the list, then edits the receipt in the same session.
TEST_F(ImpresorasAjustesProgramaTest, TheOwnerAddsTestsAndSavesANetworkPrinterAndDesignsTheReceipt) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    auto printers = programa->startup->container()->get<ui::PrintersProvider>();

    QTest::mouseClick(shell->rail()->tile(u"settings"_s), Qt::LeftButton);
    QPushButton* fila = nullptr;
    // The assignment doubles as the condition: the wait goes on while the lookup gives null.
    ASSERT_TRUE(waitUntil([&] { return (fila = visible<QPushButton>(&programa->window, u"ajustesImpresoras"_s)); }));
    QTest::mouseClick(fila, Qt::LeftButton);
    ui::ImpresorasScreen* pantalla = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pantalla = visible<ui::ImpresorasScreen>(&programa->window)) != nullptr; }));
    auto* tab = visible<ui::DispositivosTab>(pantalla);
    ASSERT_NE(tab, nullptr);
    // The single card is the printer connected in the set-up. Waiting for the sync to end as well
    // keeps the first load from mixing with the printer added below.
    ASSERT_TRUE(waitUntil([&] { return tab->tarjetas().size() == 1u && !printers->sincronizando(); }, seconds(20)));
    EXPECT_EQ(tab->tarjetas()[0]->nombre(), u"Caja y Cocina"_s);
    saveScreenshot(programa->window, u"impresoras_programa_lista"_s);

    QTest::mouseClick(tab->botonAgregar(), Qt::LeftButton);
    ui::ImpresoraFormSheet* form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = visible<ui::ImpresoraFormSheet>(&programa->window)) != nullptr; }));
    // Waits out the double-click interval plus 50 ms, so the next click is not joined with the
    // previous one into a double click.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(form->botonTipo(domain::PrinterType::network), Qt::LeftButton);
    QTest::keyClicks(form->campoNombre(), u"Barra"_s);
    QTest::keyClicks(form->campoIp(), u"127.0.0.1"_s);
    // The port is asked of the running virtual printer, so the test page really reaches it.
    QTest::keyClicks(form->campoPuerto(), QString::number(impresora->port()));
    QTest::mouseClick(form->botonProbar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !trabajos.empty(); }, seconds(20)));
    // The job is a raw printer stream. It is decoded for 80 mm paper and its lines joined, so the
    // search below works on printed text.
    const QString pagina = platform::escpos::Decoder(platform::escpos::PaperSize::mm80)
                               .decode(trabajos.back().stream)
                               .textLines()
                               .join(u'\n');
    // The searched text stops before the accented letter, so the match does not depend on how that
    // letter is decoded.
    EXPECT_TRUE(pagina.contains(u"PRUEBA DE CONEXI"_s)) << pagina.toStdString();
    // The page reaching the printer and the form showing its result are separate events, so each
    // has its own wait.
    ASSERT_TRUE(waitUntil([&] { return form->mensajePrueba()->isVisible(); }));
    saveScreenshot(programa->window, u"impresoras_programa_formulario"_s);
    QTest::mouseClick(form->botonGuardar(), Qt::LeftButton);
    // One printer from the set-up plus the new one makes 2, and the new one is read at index 1,
    // after the first.
    ASSERT_TRUE(waitUntil([&] { return printers->networkPrinters().size() == 2u; }, seconds(15)));
    const domain::PrinterConfig barra = printers->networkPrinters()[1];
    EXPECT_EQ(barra.name, u"Barra"_s);
    // A client of the test's own reads the node, so the check does not lean on the provider's
    // memory. Its token callback returns the same token whatever argument it gets.
    platform::RealtimeDatabase rtdb(http, platform().firebaseDatabaseUrl.toStdString(),
                                    [t = platform().mintIdToken(uid).toStdString()](bool) { return t; });
    const std::string nodo = "negocios/" + negocio.toStdString() + "/impresoras_red/" + barra.id.toStdString();
    // Polled because the provider's list can show the printer before the node can be read back.
    ASSERT_TRUE(waitUntil([&] { return rtdb.get(nodo + "/name") == "Barra"; }, seconds(15)));
    ASSERT_TRUE(waitUntil([&] { return tab->tarjetas().size() == 2u; }));

    // "Diseño Ticket": the server line off, then a logo.
    QTabBar* barraTabs = pantalla->tabs()->tabBar();
    // Index 4 is the fifth tab; a change in the tab order has to be followed here.
    QTest::mouseClick(barraTabs, Qt::LeftButton, {}, barraTabs->tabRect(4).center());
    ui::DisenoTicketTab* diseno = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (diseno = visible<ui::DisenoTicketTab>(pantalla)) != nullptr; }));
    // Switch 5 controls the server line, as the setting checked next shows. The change is read
    // back without a wait, so it has to take effect within the click.
    QTest::mouseClick(diseno->interruptor(5), Qt::LeftButton);
    EXPECT_FALSE(printers->settings().showServer);
    for (const QString& linea : diseno->vistaPrevia()->textos()) {
        EXPECT_FALSE(linea.startsWith(u"Le atendió"_s)) << linea.toStdString();
    }
    QImage imagen(500, 160, QImage::Format_RGB32);
    imagen.fill(Qt::black);
    logo->archivo = datos() + u"/logo_elegido.png"_s;
    // The picture has to be on disk before the click, because the picker double hands over its
    // path at once.
    ASSERT_TRUE(imagen.save(logo->archivo));
    QTest::mouseClick(diseno->botonElegirLogo(), Qt::LeftButton);
    ASSERT_TRUE(printers->settings().logoLocalPath.has_value());
    // The stored path differs from the chosen file's: the setting points to a file with the
    // program's own prefix in its data folder, not to the picture that was picked.
    EXPECT_TRUE(printers->settings().logoLocalPath->startsWith(datos() + u"/ticket_logo_"_s));
    saveScreenshot(programa->window, u"impresoras_programa_diseno"_s);
}

// Enters as a cashier, not the owner, and checks the role card's texts against the printer
// connected in the set-up.
TEST_F(ImpresorasAjustesProgramaTest, ACashierSeesWhereThisTerminalPrintsForTheirRoleInAjustes) {
    // The employee has to exist before the program is taken to the counter, because the same code
    // is used to enter there.
    crearEmpleado("Lupita", "cajero", "615243");
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa, "615243");
    ASSERT_NE(shell, nullptr);
    QTest::mouseClick(shell->rail()->tile(u"settings"_s), Qt::LeftButton);
    ui::OperacionImpresionRolCard* tarjeta = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (tarjeta = visible<ui::OperacionImpresionRolCard>(&programa->window)); }, seconds(20)));
    // The printers arrive after the hub opens; the card follows them.
    ASSERT_TRUE(waitUntil([&] { return tarjeta->mostrado().precuentaLista; }, seconds(20)));
    EXPECT_TRUE(tarjeta->mostrado().encabezado.startsWith(u"Rol: Cajero · "_s))
        << tarjeta->mostrado().encabezado.toStdString();
    // The printer's name comes from the set-up, so finding it shows that the card reads the synced
    // printers and not a fixed text.
    EXPECT_TRUE(tarjeta->mostrado().precuenta.contains(u"Caja y Cocina"_s))
        << tarjeta->mostrado().precuenta.toStdString();
    saveScreenshot(programa->window, u"impresoras_programa_tarjeta_rol"_s);
}

} // namespace
} // namespace korvel::test
