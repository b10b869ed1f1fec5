// The ledger's exports and settings in the running program against the stand-in: the owner enters the console,
// copies the summary from "Informes y Reportes", prints the 32-column ticket on the virtual cash printer (the
// decoded job is the text), saves the CSV through "Guardar como…", then opens "Ajustes" from the console's
// drawer, changes each setting and saves an even split template; every change lands in erp_configuracion
// and a payroll column changed meanwhile survives.

#include "app/platform/escpos/decoder.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/screens/erp/ajustes/erp_ajustes_screen.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/consola/dialogo_pin_erp.h"
#include "app/presentation/screens/erp/consola/erp_drawer.h"
#include "app/presentation/screens/erp/dashboard/erp_dashboard_screen.h"
#include "app/presentation/screens/erp/widgets/modal_exportar_reporte_erp.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// The save dialog as a person answers it: the proposed name in the test's folder, a moment later.
class DialogoGuardarRespondido : public platform::FileDialogService {
public:
    explicit DialogoGuardarRespondido(QString carpeta) : _carpeta(std::move(carpeta)) {}
    // Keeps only the file name of the suggestion and puts it in the test's folder: "docs/a.csv"
    // becomes "a.csv" inside carpeta. Nothing is written outside the temporary folder, whatever
    // path is proposed.
    void elegirRutaGuardado(QWidget*, const QString&, const QString& nombreSugerido, const QString&,
                            AlElegir alElegir) override {
        const QString ruta = QDir(_carpeta).filePath(QFileInfo(nombreSugerido).fileName());
        // The path is noted before the answer is given, so an entry here means that the dialog was
        // asked, not that a file exists yet.
        rutas << ruta;
        // The zero timer gives the answer on a later turn of the event loop, after the caller has
        // returned. The callback is moved into the lambda because it has to outlive this call.
        QTimer::singleShot(0, qApp, [alElegir = std::move(alElegir), ruta] { alElegir(ruta); });
    }
    QStringList rutas;

private:
    QString _carpeta;
};

// Connects the virtual printer and puts the answered save dialog in place before the program
// starts. Both must be ready by then, since the test calls arrancar() itself after SetUp.
class AjustesErpProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        // A fatal assertion inside a helper only leaves that helper. This wrapper makes it end
        // SetUp as well, so the rest doesn't run without a printer.
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-erp", "Caja", "cajero", false));
        ASSERT_TRUE(carpeta.isValid());
        // Two pointers share one object: dialogosArchivo is the base fixture's service, while
        // dialogos keeps the concrete type so the test can read rutas.
        dialogos = std::make_shared<DialogoGuardarRespondido>(carpeta.path());
        dialogosArchivo = dialogos;
    }
    // Reads one column of the business's settings row as text. A string comes back without quotes,
    // anything else as JSON text: false gives "false" and 4 gives "4". Each call asks the database
    // again, so it can be polled, and the row must already exist.
    std::string columna(const char* nombre) {
        const Json fila =
            admin->from("erp_configuracion").select(nombre).eq("id_negocio", negocio.toStdString()).single();
        return fila[nombre].is_string() ? fila[nombre].get<std::string>() : fila[nombre].dump();
    }
    QTemporaryDir carpeta;
    std::shared_ptr<DialogoGuardarRespondido> dialogos;
};

TEST_F(AjustesErpProgramaTest, TheOwnerExportsPrintsCopiesAndChangesEverySetting) {
    const std::string cocina = nuevoId().toStdString();
    const std::string barra = nuevoId().toStdString();
    const std::string postres = nuevoId().toStdString();
    int orden = 0;
    for (const auto& [id, nombre] :
         {std::pair{cocina, "Cocina"}, std::pair{barra, "Barra"}, std::pair{postres, "Postres"}}) {
        // The counter is raised before use, so Cocina gets 1, Barra 2 and Postres 3. The settings
        // checks below expect Cocina to come first.
        admin->from("grupos_negocio")
            .insert({{"id_grupo", id}, {"id_negocio", negocio.toStdString()}, {"nombre", nombre}, {"orden", ++orden}})
            .execute();
    }
    // Noon of the current day: a time zone shift of a few hours still leaves the movement on the
    // same date, so it stays in today's figures.
    const QString hoy = QDateTime::currentDateTime().toString(u"yyyy-MM-ddT12:00:00"_s);
    // The expected balance comes from these two amounts: 12500.00 - 1380.50 = 11119.50.
    for (const auto& [tipo, monto] : {std::pair{"gasto", 1380.50}, std::pair{"ingreso", 12500.0}}) {
        // The description holds a semicolon and quotes on purpose, the characters that would break
        // a CSV row if they were written as they are.
        admin->from("erp_transacciones")
            .insert({{"id_negocio", negocio.toStdString()},
                     {"id_grupo", cocina},
                     {"tipo", tipo},
                     {"monto", monto},
                     {"fecha", hoy.toStdString()},
                     {"metodo_pago", "efectivo"},
                     {"tipo_asignacion", "especifico"},
                     {"descripcion", "Compra; \"urgente\""}})
            .execute();
    }
    // The PIN starts as required, so the later click on its switch must store false. The 150 is
    // the payroll value that is changed from outside while the settings are open.
    admin->from("erp_configuracion")
        .insert({{"id_negocio", negocio.toStdString()}, {"bono_puntualidad_monto", 150}, {"exigir_pin_erp", true}})
        .execute();
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);

    // Into the console, setting the owner's PIN.
    QTest::mouseClick(shell->rail()->tile(u"erp"_s), Qt::LeftButton);
    ui::erp::DialogoPinErp* d = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (d = visibleEn<ui::erp::DialogoPinErp>(&programa->window)) != nullptr; }));
    // The dialog's guard is waited out before the first input to it, as is done for the export
    // sheet and the ticket view further down.
    esperarGuardiaDialogo();
    // The same six digits are typed twice in one run, the new PIN and then its confirmation, so
    // the dialog must move on by itself after the sixth.
    QTest::keyClicks(d, u"135790135790"_s);
    clicEn(d->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"ConsolaErpScreen"_s); }, 20s));
    auto* consola = qobject_cast<ui::erp::ConsolaErpScreen*>(shown(programa->gates));
    ASSERT_NE(consola, nullptr);
    auto erp = programa->startup->container()->get<ui::ErpProvider>();
    // The loaded state alone is not enough: the exports work on the filtered movements, so both
    // seeded rows must be there before the first sheet opens.
    ASSERT_TRUE(waitUntil(
        [&] { return erp->status() == ui::ErpStatus::loaded && erp->estado().transaccionesFiltradas().size() == 2; },
        20s));
    auto* informes = consola->dashboard()->findChild<QToolButton*>(u"informesReportes"_s);
    // Opens a new export sheet for each of the three exports and waits until it takes input. It
    // returns null if no sheet shows in time.
    const auto abrirHoja = [&]() -> ui::erp::ModalExportarReporteErp* {
        clicEn(informes);
        ui::erp::ModalExportarReporteErp* h = nullptr;
        waitUntil([&] { return (h = visibleEn<ui::erp::ModalExportarReporteErp>(&programa->window)) != nullptr; });
        esperarGuardiaDialogo();
        return h;
    };

    // The summary on the clipboard.
    auto* hoja = abrirHoja();
    ASSERT_NE(hoja, nullptr);
    EXPECT_TRUE(hoja->findChild<QLabel*>(u"ambitoExportacion"_s)->text().endsWith(u" (2 reg.)"_s));
    saveScreenshot(programa->window, u"erp_ajustes_programa_exportar"_s);
    clicEn(hoja->findChild<QPushButton*>(u"opcionResumen"_s));
    // The clipboard is shared with the whole desktop and may hold older text, so the wait looks
    // for the report's heading and not just for some content.
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::clipboard()->text().contains(u"KORVEL ERP FINANCIERO"_s); }));
    const QString resumen = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(resumen.contains(u"TOTAL INGRESOS:       $12,500.00\n"_s)) << resumen.toStdString();
    EXPECT_TRUE(resumen.contains(u"BALANCE NETO:        +$11,119.50\n"_s)) << resumen.toStdString();

    // The ticket printed on the cash printer is the text.
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    // The spy above is already listening at this point, so a job that is stored quickly is not
    // missed.
    clicEn(abrirHoja()->findChild<QPushButton*>(u"opcionTicket"_s));
    ui::erp::VistaTicketErp* vista = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (vista = visibleEn<ui::erp::VistaTicketErp>(&programa->window)) != nullptr; }));
    esperarGuardiaDialogo();
    // The text is copied before printing, so the comparison doesn't need the view to stay open.
    const QString texto = vista->texto();
    clicEn(vista->findChild<QPushButton*>(u"imprimir"_s));
    QStringList impresas;
    ASSERT_TRUE(waitUntil(
        [&] {
            // The spy keeps the jobs stored since it was made, and each poll goes through them
            // from the start. Only one that contains the heading is taken, so another job on this
            // printer doesn't disturb the test.
            for (const auto& senal : trabajos) {
                const QStringList lineas = platform::escpos::Decoder(platform::escpos::PaperSize::mm80)
                                               .decode(senal.at(0).value<platform::escpos::VirtualPrinterJob>().stream)
                                               .textLines();
                if (lineas.contains(u"KORVEL ERP FINANCIERO"_s)) {
                    impresas = lineas;
                    return true;
                }
            }
            return false;
        },
        20s));
    QStringList esperadas;
    // chopped(1) removes the final line end; without that, "a\nb\n" would split into "a", "b" and
    // an empty third line. The padding around each line is trimmed before comparing with the
    // decoded lines.
    for (const QString& l : texto.chopped(1).split(u'\n')) {
        esperadas << l.trimmed();
    }
    EXPECT_EQ(impresas, esperadas);
    EXPECT_TRUE(
        waitUntil([&] { return avisos(&programa->window).contains(u"Reporte ERP impreso con éxito en Caja."_s); }));

    // The CSV through "Guardar como…".
    clicEn(abrirHoja()->findChild<QPushButton*>(u"opcionCsv"_s));
    // The size is tested first, so rutas[0] is not read while the list is empty. It also fails if
    // the dialog was asked more than once.
    ASSERT_TRUE(waitUntil([&] { return dialogos->rutas.size() == 1 && QFile::exists(dialogos->rutas[0]); }, 20s));
    QFile archivo(dialogos->rutas[0]);
    // A file can exist before its content is written, so the size is waited for before the file is
    // opened and read.
    ASSERT_TRUE(waitUntil([&] { return archivo.size() > 0; }));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = archivo.readAll();
    // The three leading bytes are the UTF-8 byte order mark. The hexadecimal escape ends at the R
    // of the title, because R is not a hexadecimal digit.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFREPORTE FINANCIERO ERP KORVEL\n"));
    const QString csv = QString::fromUtf8(bytes);
    EXPECT_EQ(csv.count(u'\n'), 8);
    // The fields are separated by semicolons, so the one inside the description has become a
    // comma. The text is wrapped in quotes and its inner quotes are doubled: "urgente" becomes
    // ""urgente"". The amount has two decimals and no thousands separator.
    EXPECT_TRUE(csv.contains(u";Cocina;1380.50;efectivo;\"\";\"Compra, \"\"urgente\"\"\"\n"_s)) << csv.toStdString();

    // The settings, from the console's drawer.
    consola->abrirDrawer();
    clicEn(consola->drawer()->boton(ui::erp::EntradaConsola::ajustes));
    ui::erp::ErpAjustesScreen* ajustes = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (ajustes = visibleEn<ui::erp::ErpAjustesScreen>(&programa->window)) != nullptr; }));
    auto configuracion = programa->startup->container()->get<ui::ErpConfiguracionProvider>();
    // The provider must hold the stored settings before anything is changed from outside; the
    // payroll check at the end relies on that order.
    ASSERT_TRUE(waitUntil([&] { return configuracion->configuracion() && !configuracion->isLoading(); }, 20s));
    QTest::qWait(100);
    saveScreenshot(programa->window, u"erp_ajustes_programa_pantalla"_s);
    // Written straight to the database while the provider still holds 150. If a later save sent
    // the whole row back, it would put 150 over this 310.25.
    admin->from("erp_configuracion")
        .update({{"bono_puntualidad_monto", 310.25}})
        .eq("id_negocio", negocio.toStdString())
        .execute();

    clicEn(ajustes->findChild<ui::ToggleSwitch*>(u"exigirPin"_s));
    ASSERT_TRUE(waitUntil([&] { return columna("exigir_pin_erp") == "false"; }, 20s));
    auto* moneda = ajustes->findChild<QComboBox*>(u"monedaPrincipal"_s);
    // With the focus on the closed list, each Down key moves the selection by one entry, with no
    // popup to handle.
    moneda->setFocus();
    QTest::keyClick(moneda, Qt::Key_Down);
    QTest::keyClick(moneda, Qt::Key_Down);
    // Two steps lead to EUR. The entry passed on the way may be saved too, so the wait goes on
    // until the final code is stored.
    ASSERT_TRUE(waitUntil([&] { return columna("moneda_codigo") == "EUR"; }, 20s));
    // Read without a wait, so the symbol must have been stored by the time the code is.
    EXPECT_EQ(columna("moneda_simbolo"), "€");
    auto* cuenta = ajustes->findChild<QComboBox*>(u"cuentaPredeterminada"_s);
    cuenta->setFocus();
    QTest::keyClick(cuenta, Qt::Key_Down);
    // One step down from the starting entry reaches Cocina, the group with the lowest orden, and
    // its id is what gets stored.
    ASSERT_TRUE(waitUntil([&] { return columna("id_grupo_predeterminado") == cocina; }, 20s));
    auto* dias = ajustes->findChild<QSlider*>(u"diasAnticipacion"_s);
    dias->setFocus();
    // One press of the right arrow moves the slider by a single step, and the resulting 4 must be
    // stored without a separate save button.
    QTest::keyClick(dias, Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return columna("dias_anticipacion_recordatorio") == "4"; }, 20s));
    clicEn(ajustes->findChild<ui::ToggleSwitch*>(u"recordatoriosErp"_s));
    ASSERT_TRUE(waitUntil([&] { return columna("notificaciones_locales") == "false"; }, 20s));
    auto dispositivo = programa->startup->container()->get<ui::SettingsProvider>();
    // This setting belongs to the device and not to erp_configuracion. The value is read first, so
    // the check holds whichever way it started, and it must change within the click itself.
    const bool sonido = dispositivo->sonidoNotificacionesPOS();
    clicEn(ajustes->findChild<ui::ToggleSwitch*>(u"sonidoPedidos"_s));
    EXPECT_NE(dispositivo->sonidoNotificacionesPOS(), sonido);

    clicEn(ajustes->findChild<QPushButton*>(u"equitativo"_s));
    // The template is stored through its own button, so the click that fills in the equal parts
    // comes first.
    clicEn(ajustes->findChild<QPushButton*>(u"guardarProrrateo"_s));
    // The id of the last group in the stored text shows that the template has arrived. columna()
    // gives text whether the column holds a string or an object, so it can be parsed next.
    ASSERT_TRUE(waitUntil([&] { return columna("prorrateo_predeterminado").find(postres) != std::string::npos; }, 20s));
    const Json plantilla = Json::parse(columna("prorrateo_predeterminado"));
    // Three parts of 33.3 add up to 99.9; the missing 0.1 goes to the first group, which gets
    // 33.4, so the total is 100.
    EXPECT_DOUBLE_EQ(plantilla[cocina].get<double>(), 33.4);
    EXPECT_DOUBLE_EQ(plantilla[barra].get<double>(), 33.3);
    EXPECT_DOUBLE_EQ(plantilla[postres].get<double>(), 33.3);
    EXPECT_EQ(columna("bono_puntualidad_monto"), "310.25") << "the payroll change made meanwhile survives";
    saveScreenshot(programa->window, u"erp_ajustes_programa_guardado"_s);
}

} // namespace
} // namespace korvel::test
