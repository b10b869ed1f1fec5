// The time clock's spreadsheet imported in the running program, on a stand-in of its own with the demo data:
// "Empleados", its "Asistencias" tab and the import entry; both committed sample workbooks read through the
// dialog (the open-file call answered by the test), the demo staff suggested and linked, a damaged file and a
// cancelled choice, a link dropped by hand, and the stored rows, links and the week moved to the report. A day
// an administrator justified stays as it was. Writes the screenshots importar_excel_*.png.

#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/screens/empleados/asistencias/asistencias_tab_view.h"
#include "app/presentation/screens/empleados/asistencias/modal_importar_excel_asistencia.h"
#include "app/presentation/screens/empleados/empleados_screen.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_paths.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace korvel::test {
namespace {

// The open-file dialog as a person answers it: the next queued path, or a cancel when none is queued.
class DialogoAbrirRespondido : public platform::FileDialogService {
public:
    // A save request is answered at once with no path, which the caller sees as a cancel; queued
    // answers play no part here.
    void elegirRutaGuardado(QWidget*, const QString&, const QString&, const QString&, AlElegir alElegir) override {
        alElegir(std::nullopt);
    }
    // Notes the extensions and the single-or-multiple flag before answering, so the test can check
    // what was asked. One path is taken from the front of the queue per call; with an empty queue
    // the caller gets an empty list, which stands for a cancel.
    void elegirArchivosAbrir(QWidget*, const QString&, const QStringList& ext, bool varios, AlAbrir alAbrir) override {
        extensiones = ext;
        multiples = varios;
        QStringList rutas;
        if (!respuestas.isEmpty()) {
            rutas << respuestas.takeFirst();
        }
        // The answer goes out through the event loop, so the callback runs after this call has
        // returned and not inside the caller's click handler. The list is captured by copy because
        // the local is gone by then.
        QTimer::singleShot(0, qApp, [alAbrir = std::move(alAbrir), rutas] { alAbrir(rutas); });
    }
    QStringList respuestas;
    QStringList extensiones;
    // Starts as true so that a later check for false can pass only if the program really asked for
    // a single file.
    bool multiples = true;
};

// The demo data is loaded once for the suite, while the dialog double is made anew for each test.
// Rows written by one test therefore stay visible to later ones in the suite.
class ImportarExcelProgramaTest : public ProgramaTest {
protected:
    // The shared pointer the fixture reads is set only when the demo data loaded without error.
    // After a failed load it stays unset, and SetUp then stops the test with the load's message.
    static void SetUpTestSuite() {
        _demo = std::make_unique<OwnedLocalPlatform>(sourceDir() + u"/localplatform/demo/demo_data.sql"_s,
                                                     sourceDir() + u"/localplatform/demo/demo_rtdb.json"_s);
        if (_demo->error().isEmpty()) {
            plataformaPropia = &_demo->platform();
        }
    }
    static void TearDownTestSuite() {
        // The borrowed pointer is cleared before its owner is destroyed, so it does not dangle.
        plataformaPropia = nullptr;
        _demo.reset();
    }
    void SetUp() override {
        // The null check comes first in the condition and again in the message, because the
        // platform object may not exist when this runs.
        ASSERT_TRUE(_demo && _demo->error().isEmpty()) << (_demo ? _demo->error().toStdString() : std::string());
        ProgramaTest::SetUp();
        // The flag is stored in the preferences file before the test body starts the program, so
        // it is already there when the home screen reads its settings.
        platform::SettingsPreferences(datos() + u"/preferences.ini"_s)
            .setBool(ui::HomeScreen::claveTour(u"demo-negocio"_s), true);
        // One object is held through two pointers: the fixture's member hands it to the program,
        // and the typed one lets the test queue answers and read the recorded request later.
        dialogos = std::make_shared<DialogoAbrirRespondido>();
        dialogosArchivo = dialogos;
    }

    static QString muestra(const char* nombre) {
        return sourceDir() + u"/tests/data/workbooks/"_s + QLatin1String(nombre);
    }
    // The caption is taken from a label on page 0 of a stack inside the button, not from the
    // button's own text. Without such a stack or label the result is an empty string, so a
    // comparison fails instead of crashing.
    static QString textoBoton(QPushButton* boton) {
        auto* pila = boton->findChild<QStackedWidget*>();
        auto* texto = pila ? qobject_cast<QLabel*>(pila->widget(0)) : nullptr;
        return texto ? texto->text() : QString();
    }
    // A missing label gives a marker text, so a failed comparison tells an absent label from an
    // empty one.
    static QString texto(QWidget* dentro, const char* nombre) {
        auto* l = dentro->findChild<QLabel*>(QLatin1String(nombre));
        return l ? l->text() : u"(sin etiqueta)"_s;
    }
    // Reads the stored row straight from the database, past the program's own state. A row is
    // returned only when exactly one matches; none or several give a null value, so a duplicated
    // day also fails the field checks.
    Json fila(const char* empleado, const QDate& dia) {
        const Json filas = admin->from("asistencias_empleados")
                               .select("*")
                               .eq("id_negocio", "demo-negocio")
                               .eq("id_empleado", empleado)
                               .eq("fecha", dia.toString(Qt::ISODate).toStdString())
                               .execute();
        return filas.size() == 1 ? filas[0] : Json();
    }
    // Returns the time clock number stored on the employee, or an empty string when the column
    // holds no text, which is how an unlinked employee reads.
    QString idChecador(const char* empleado) {
        const Json e = admin->from("empleados_negocio").select("id_checador_externo").eq("id", empleado).single();
        return e["id_checador_externo"].is_string()
                   ? QString::fromStdString(e["id_checador_externo"].get<std::string>())
                   : QString();
    }

    std::shared_ptr<DialogoAbrirRespondido> dialogos;
    // Static because the suite-level set-up and tear-down have no test object to work on; inline
    // lets it be defined inside the class.
    static inline std::unique_ptr<OwnedLocalPlatform> _demo;
};

// One long run, whose steps build on each other: the second import relies on the rows and links
// the first one left.
TEST_F(ImportarExcelProgramaTest, BothSampleWorkbooksFillTheDemoWeekAndLinkTheStaff) {
    // Pedro's Wednesday of the report's week was justified by an administrator beforehand.
    const QDate lunes(2025, 12, 1);
    // Written with the administrator's client before the program starts. Business, employee and
    // date form the conflict key, so a row already there for that day is changed, not doubled.
    admin->from("asistencias_empleados")
        .upsert({{"id_negocio", "demo-negocio"},
                 {"id_empleado", "demo-mesero"},
                 {"fecha", "2025-12-03"},
                 {"estado_entrada", "justificado"},
                 {"estado_salida", "pendiente"},
                 {"notas", "Cita médica"},
                 {"justificado_por", "demo-dueno"}},
                "id_negocio,id_empleado,fecha")
        .execute();

    // Parks the pointer far from the origin, so hover effects do not depend on where it happened
    // to be.
    QCursor::setPos(4000, 4000);
    signDeviceIn(u"demo-dueno"_s);
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa, "100001");
    ASSERT_NE(shell, nullptr);
    auto asistencias = programa->startup->container()->get<ui::AsistenciasProvider>();

    QTest::mouseClick(shell->rail()->tile(u"staff"_s), Qt::LeftButton);
    ui::EmpleadosScreen* staff = nullptr;
    // The pointer is looked up again on each poll, since the screen may not exist until the click
    // has been handled.
    ASSERT_TRUE(waitUntil([&] {
        staff = programa->window.findChild<ui::EmpleadosScreen*>();
        return staff != nullptr && staff->isVisible();
    }));
    const int indice = staff->pestanas().indexOf(u"asistencias"_s);
    ASSERT_GE(indice, 0);
    auto* barra = staff->tabs()->tabBar();
    // A tab has no widget of its own, so the click is aimed at the centre of its rectangle on the
    // tab bar.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
    ui::AsistenciasTabView* tab = nullptr;
    // Visible is not enough: the wait also needs the attendance load to be over and the staff to
    // be listed before the import is opened.
    ASSERT_TRUE(waitUntil(
        [&] {
            tab = staff->findChild<ui::AsistenciasTabView*>();
            return tab != nullptr && tab->isVisible() && !asistencias->isLoading() &&
                   !tab->empleadosMostrados().empty();
        },
        std::chrono::seconds(20)));

    // Uses a non-fatal check because a fatal one cannot return from a lambda that yields a value.
    // After a timeout the result may be null, so callers test it before use.
    const auto abrir = [&]() -> ui::ModalImportarExcelAsistencia* {
        QTest::mouseClick(tab->findChild<QPushButton*>(u"botonImportar"_s), Qt::LeftButton);
        ui::ModalImportarExcelAsistencia* d = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            d = programa->window.findChild<ui::ModalImportarExcelAsistencia*>();
            return d != nullptr && d->isVisible();
        }));
        return d;
    };
    // The guarded pointer turns null when the dialog is deleted, which the test later uses as the
    // sign that the import ended. The two button pointers below have no such guard and die with
    // the dialog.
    QPointer<ui::ModalImportarExcelAsistencia> dialogo = abrir();
    ASSERT_FALSE(dialogo.isNull());
    auto* elegir = dialogo->findChild<QPushButton*>(u"elegirArchivo"_s);
    auto* importar = dialogo->findChild<QPushButton*>(u"botonImportarExcel"_s);
    EXPECT_EQ(texto(dialogo, "nombreArchivo"), u"Ningún archivo seleccionado todavía"_s);
    EXPECT_EQ(textoBoton(elegir), u"Elegir archivo"_s);
    EXPECT_EQ(textoBoton(importar), u"Importar (0)"_s);
    EXPECT_FALSE(importar->isEnabled());
    saveScreenshot(*dialogo, u"importar_excel_inicio"_s);

    // A damaged file: the reader's message, nothing loaded.
    QTemporaryDir carpeta;
    const QString danado = carpeta.filePath(u"Informe de asistencia.xls"_s);
    {
        // The inner block closes the file, and so flushes its bytes, before the dialog is told to
        // read it.
        QFile f(danado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xD0\xCF\x11\xE0 corto");
    }
    // The answer has to be queued before the click; otherwise the double would report a cancel.
    dialogos->respuestas << danado;
    QTest::mouseClick(elegir, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !dialogo->leyendo(); }, std::chrono::seconds(10)));
    EXPECT_EQ(dialogos->extensiones, (QStringList{u"xls"_s, u"xlsx"_s}));
    EXPECT_FALSE(dialogos->multiples);
    EXPECT_EQ(texto(dialogo, "errorImportar"), u"El archivo seleccionado está vacío o dañado."_s);
    EXPECT_FALSE(dialogo->reporte().has_value());

    // The legacy workbook: the demo week and the staff suggested, each employee once.
    dialogos->respuestas << muestra("asistencia_checador.xls");
    QTest::mouseClick(elegir, Qt::LeftButton);
    // No report was left by the damaged file, so its presence marks this second load as the one
    // that succeeded.
    ASSERT_TRUE(
        waitUntil([&] { return dialogo->reporte().has_value() && !dialogo->leyendo(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(dialogo->findChild<QLabel*>(u"errorImportar"_s)->isVisible());
    EXPECT_EQ(texto(dialogo, "nombreArchivo"), u"asistencia_checador.xls"_s);
    EXPECT_EQ(textoBoton(elegir), u"Cambiar"_s);
    EXPECT_EQ(texto(dialogo, "conteoImportar"), u"7 personas en el Excel • 7 vinculadas a Korvel"_s);
    // Only the start of the period is compared; the full text is printed if the check fails.
    EXPECT_TRUE(texto(dialogo, "periodoImportar").startsWith(u"Periodo: 01 dic"_s))
        << texto(dialogo, "periodoImportar").toStdString();
    // One selector per person in the workbook. The size is asserted, not just expected, because
    // the lines below index into the list.
    const auto combos = dialogo->findChildren<QComboBox*>(u"empleadoVinculado"_s);
    ASSERT_EQ(combos.size(), 7);
    QStringList elegidos;
    for (auto* c : combos) {
        EXPECT_EQ(c->itemText(0), u"— Ignorar —"_s);
        elegidos << c->currentData().toString();
    }
    // Comparing the whole list checks the order of the people as well as the ids, and its seven
    // different ids show that no employee was suggested twice.
    EXPECT_EQ(elegidos, (QStringList{u"demo-dueno"_s, u"demo-admin"_s, u"demo-cajero"_s, u"demo-mesero"_s,
                                     u"demo-cocinero"_s, u"demo-repartidor"_s, u"demo-lavador"_s}));
    const auto detalles = dialogo->findChildren<QLabel*>(u"detallePersona"_s);
    ASSERT_EQ(detalles.size(), 7);
    EXPECT_EQ(detalles[2]->text(), u"5 día(s) con huella • Caja"_s);

    // Marisol is left out by hand: the count and the button follow.
    combos[0]->setFocus();
    // The Home key picks the first entry without opening the popup list, and entry 0 is the ignore
    // choice checked above.
    QTest::keyClick(combos[0], Qt::Key_Home);
    EXPECT_EQ(combos[0]->currentText(), u"— Ignorar —"_s);
    // Leaving one person out lowers the linked count from 7 to 6; the number of people read stays
    // 7.
    EXPECT_EQ(texto(dialogo, "conteoImportar"), u"7 personas en el Excel • 6 vinculadas a Korvel"_s);
    EXPECT_EQ(textoBoton(importar), u"Importar (6)"_s);
    saveScreenshot(*dialogo, u"importar_excel_vinculado"_s);

    // A cancelled second choice keeps the report and its links.
    QTest::mouseClick(elegir, Qt::LeftButton);
    // Both queued answers have been used by now, so this click receives an empty list.
    ASSERT_TRUE(waitUntil([&] { return !dialogo->leyendo(); }));
    EXPECT_EQ(textoBoton(importar), u"Importar (6)"_s);

    QTest::mouseClick(importar, Qt::LeftButton);
    // A successful import closes and deletes the dialog. If that does not happen in time, the
    // notices on screen are printed to show why.
    ASSERT_TRUE(waitUntil([&] { return dialogo.isNull(); }, std::chrono::seconds(20)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    // 6 people x 7 days, less Pedro's justified Wednesday. Late beyond the 10 minutes: Jorge (09:12), Lucía
    // (09:25), Pedro (09:40), Rosa (09:15), Iván (09:11) and Beto (09:30).
    const QStringList vistos = avisos(&programa->window);
    EXPECT_TRUE(vistos.contains(u"Importación lista: 41 registros de 6 colaborador(es) (6 retardo(s) detectados)."_s))
        << vistos.join(u" | "_s).toStdString();
    // The report ends on Sunday 7 December, so the week on display has to begin on Monday the 1st.
    EXPECT_EQ(asistencias->fechaInicio().date(), lunes) << "the week of the report's last day is shown";

    Json lucia = fila("demo-cajero", QDate(2025, 12, 2));
    ASSERT_TRUE(lucia.is_object());
    EXPECT_EQ(lucia["estado_entrada"], "retardo");
    // An entry at 09:25 counts as 25 minutes late, measured from 09:00. The 10 minutes of
    // tolerance decide whether it is late but are not subtracted, or this would be 15.
    EXPECT_EQ(lucia["minutos_retardo"], 25);
    EXPECT_EQ(lucia["metodo_entrada"], "excel_usb");
    // Days without a punch get rows too: this Friday is an absence and the Sunday a day off. That
    // is why the total is people times days and not the number of days with punches.
    EXPECT_EQ(fila("demo-cajero", QDate(2025, 12, 5))["estado_entrada"], "falta");
    EXPECT_EQ(fila("demo-cajero", QDate(2025, 12, 7))["estado_entrada"], "descanso");
    EXPECT_EQ(fila("demo-mesero", QDate(2025, 12, 3))["estado_entrada"], "justificado");
    EXPECT_EQ(fila("demo-mesero", QDate(2025, 12, 3))["notas"], "Cita médica");
    // The person set to be ignored gets no row, and further down no time clock number either.
    EXPECT_TRUE(fila("demo-dueno", QDate(2025, 12, 1)).is_null());
    EXPECT_EQ(idChecador("demo-cajero"), u"3"_s);
    EXPECT_EQ(idChecador("demo-lavador"), u"7"_s);
    EXPECT_EQ(idChecador("demo-dueno"), QString());
    // The provider reloads by itself after the import, so its list is awaited, not read at once.
    ASSERT_TRUE(waitUntil([&] { return !asistencias->isLoading() && asistencias->asistencias().size() >= 41; },
                          std::chrono::seconds(15)));

    // The XML workbook of the same week: now everyone is linked, Marisol too, and the rows are replaced.
    dialogo = abrir();
    ASSERT_FALSE(dialogo.isNull());
    dialogos->respuestas << muestra("asistencia_checador.xlsx");
    // The buttons are looked up again because the earlier pointers belonged to the deleted dialog.
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"elegirArchivo"_s), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return dialogo->reporte().has_value() && !dialogo->leyendo(); }, std::chrono::seconds(10)));
    // Ignoring someone in the first import is not remembered: the new dialog suggests all seven
    // again.
    EXPECT_EQ(texto(dialogo, "conteoImportar"), u"7 personas en el Excel • 7 vinculadas a Korvel"_s);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"botonImportarExcel"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialogo.isNull(); }, std::chrono::seconds(20)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    EXPECT_EQ(fila("demo-dueno", QDate(2025, 12, 6))["salida_real"].is_string(), true);
    EXPECT_EQ(fila("demo-dueno", QDate(2025, 12, 6))["estado_salida"], "salida_anticipada");
    EXPECT_EQ(idChecador("demo-dueno"), u"1"_s);
    EXPECT_EQ(fila("demo-mesero", QDate(2025, 12, 3))["estado_entrada"], "justificado");
    const Json semana = admin->from("asistencias_empleados")
                            .select("fecha")
                            .eq("id_negocio", "demo-negocio")
                            .gte("fecha", "2025-12-01")
                            .lte("fecha", "2025-12-07")
                            .execute();
    // The first import left 41 rows plus the justified one, 42; the second adds the owner's 7,
    // which makes 49. Rows inserted again instead of replaced would push the count higher.
    EXPECT_EQ(semana.size(), 49U);
    saveScreenshot(programa->window, u"importar_excel_semana"_s);
}

} // namespace
} // namespace korvel::test
