// The spreadsheet import dialog offscreen with real clicks and keys over in-memory repositories: one employee
// suggested to one person only, a link to someone who left the staff list (shown as ignored, still counted, and
// the import refused with the warning), a failed save that keeps the dialog, its links and the week, and a
// second file replacing the links made by hand.

#include "app/platform/documents/file_dialog_service.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/screens/empleados/asistencias/modal_importar_excel_asistencia.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/asistencias_fakes.h"
#include "tests/support/event_wait.h"
#include "tests/support/libros_prueba.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace korvel::ui {
namespace {

using domain::Empleado;
using namespace Qt::StringLiterals;

// Answers the file dialogs from a queue of paths without showing a window. Each opening uses up
// one path, and an empty queue answers with no files, as if the user had cancelled.
class DialogoAbrir : public platform::FileDialogService {
public:
    void elegirRutaGuardado(QWidget*, const QString&, const QString&, const QString&, AlElegir alElegir) override {
        alElegir(std::nullopt);
    }
    void elegirArchivosAbrir(QWidget*, const QString&, const QStringList&, bool, AlAbrir alAbrir) override {
        QStringList rutas;
        if (!respuestas.isEmpty()) {
            rutas << respuestas.takeFirst();
        }
        // The path is taken from the queue at once, but the answer waits for the event loop, so
        // the caller's click handler has returned before its callback runs.
        QTimer::singleShot(0, qApp, [alAbrir = std::move(alAbrir), rutas] { alAbrir(rutas); });
    }
    QStringList respuestas;
};

// Everyone works from 09:00 to 18:00, which is what makes the 09:20 punch of the reports late.
Empleado empleado(const char* id, const QString& nombre) {
    Empleado e;
    e.id = QString::fromLatin1(id);
    e.nombre = nombre;
    e.horaInicio = u"09:00"_s;
    e.horaFin = u"18:00"_s;
    return e;
}

// A clock report over 1-3 December 2025 with the given people (id, name), each punching 09:20 on day 1.
QByteArray reporte(const std::vector<std::pair<int, QString>>& personas) {
    QByteArray filas = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>01/12/2025 ~ 03/12/2025</t></is></c></row>";
    int r = 3;
    // Inline strings keep the text in the cell itself, so the workbook needs no shared string
    // table.
    const auto texto = [](const QString& ref, const QString& t) {
        return "<c r=\"" + ref.toUtf8() + "\" t=\"inlineStr\"><is><t>" + t.toUtf8() + "</t></is></c>";
    };
    // Each person takes three rows: number and name, the days, the punches. The first person has
    // rows 3 to 5, the second 6 to 8.
    for (const auto& [id, nombre] : personas) {
        const QString n = QString::number(r);
        filas += "<row r=\"" + n.toUtf8() + "\">" + texto(u"A"_s + n, u"No."_s) +
                 texto(u"B"_s + n, QString::number(id)) + texto(u"C"_s + n, u"Nombre"_s) + texto(u"D"_s + n, nombre) +
                 "</row>";
        const QString d = QString::number(r + 1);
        filas += "<row r=\"" + d.toUtf8() + "\"><c r=\"A" + d.toUtf8() + "\"><v>1</v></c><c r=\"B" + d.toUtf8() +
                 "\"><v>2</v></c><c r=\"C" + d.toUtf8() + "\"><v>3</v></c></row>";
        const QString p = QString::number(r + 2);
        // Entry and exit share one cell, split by a line break. Only column A is written, so days
        // 2 and 3 have no punches.
        filas += "<row r=\"" + p.toUtf8() + "\">" + texto(u"A"_s + p, u"09:20\n18:00"_s) + "</row>";
        r += 3;
    }
    return test::libros::xlsx(
        {u"Registros de asistencia"_s},
        {{u"xl/worksheets/sheet1.xml"_s, "<worksheet><sheetData>" + filas + "</sheetData></worksheet>"}});
}

class ModalImportarExcelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta.isValid());
        asistencias = std::make_shared<AsistenciasProvider>(repo);
        empleados->cargarEmpleados(u"neg"_s);
        // The staff must be loaded before the dialog opens, so that it starts with all three
        // people to suggest.
        ASSERT_TRUE(test::waitUntil([&] { return empleados->empleados().size() == 3; }));
        anfitrion.resize(900, 800);
        anfitrion.show();
        dialogo = ModalImportarExcelAsistencia::mostrar(&anfitrion, {asistencias, empleados, configuracion, archivos},
                                                        u"neg"_s);
    }
    // The dialog is deleted before the host window and the providers, which are members, go away.
    // If it has already destroyed itself the pointer is null and the delete does nothing.
    void TearDown() override { delete dialogo.data(); }

    void elegir(const QByteArray& bytes) {
        // Numbered names keep a later report from overwriting the file of an earlier one.
        const QString ruta = carpeta.filePath(u"informe%1.xlsx"_s.arg(++archivosEscritos));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        archivos->respuestas << ruta;
        QTest::mouseClick(dialogo->findChild<QPushButton*>(u"elegirArchivo"_s), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return !dialogo->leyendo(); }));
    }
    QList<QComboBox*> combos() const { return dialogo->findChildren<QComboBox*>(u"empleadoVinculado"_s); }
    QString conteo() const { return dialogo->findChild<QLabel*>(u"conteoImportar"_s)->text(); }
    QPushButton* importar() const { return dialogo->findChild<QPushButton*>(u"botonImportarExcel"_s); }
    QString textoImportar() const {
        // The caption is read from the first page of the button's stack, whichever page is
        // showing.
        return qobject_cast<QLabel*>(importar()->findChild<QStackedWidget*>()->widget(0))->text();
    }
    QStringList avisos() const {
        QStringList t;
        for (auto* s : anfitrion.findChildren<SnackBar*>()) {
            t << s->text();
        }
        return t;
    }

    QTemporaryDir carpeta;
    int archivosEscritos = 0;
    std::shared_ptr<test::AsistenciasEnMemoria> repo = std::make_shared<test::AsistenciasEnMemoria>();
    std::shared_ptr<test::PersonalEnMemoria> personal = std::make_shared<test::PersonalEnMemoria>(std::vector<Empleado>{
        empleado("ana", u"Ana López"_s), empleado("beto", u"Beto Ruiz"_s), empleado("caro", u"Caro Díaz"_s)});
    std::shared_ptr<AsistenciasProvider> asistencias;
    std::shared_ptr<EmpleadosProvider> empleados = std::make_shared<EmpleadosProvider>(personal);
    std::shared_ptr<ErpConfiguracionProvider> configuracion =
        std::make_shared<ErpConfiguracionProvider>(std::make_shared<test::ConfiguracionEnMemoria>());
    std::shared_ptr<DialogoAbrir> archivos = std::make_shared<DialogoAbrir>();
    QWidget anfitrion;
    QPointer<ModalImportarExcelAsistencia> dialogo;
};

TEST_F(ModalImportarExcelTest, OneEmployeeIsSuggestedToOnePersonOnlyAndHandLinksAreKeptUntilANewFile) {
    // The first two people carry the same words in a different order, and both would fit Ana López
    // despite the capitals and the missing accent. BETO fits on the first name alone; Xóchitl fits
    // nobody.
    elegir(reporte({{1, u"ANA LOPEZ"_s}, {2, u"LOPEZ ANA"_s}, {3, u"BETO"_s}, {4, u"Xóchitl"_s}}));
    const auto c = combos();
    ASSERT_EQ(c.size(), 4);
    EXPECT_EQ(c[0]->currentData().toString(), u"ana"_s);
    EXPECT_EQ(c[1]->currentText(), u"— Ignorar —"_s) << "Ana is taken by the first person";
    EXPECT_EQ(c[2]->currentData().toString(), u"beto"_s);
    EXPECT_EQ(c[3]->currentText(), u"— Ignorar —"_s);
    // The entry for ignoring plus the three employees.
    EXPECT_EQ(c[3]->count(), 4);
    EXPECT_EQ(conteo(), u"4 personas en el Excel • 2 vinculadas a Korvel"_s);

    // Xóchitl linked to Caro by hand (the last entry of her dropdown).
    c[3]->setFocus();
    // End jumps to the last entry, Caro, which raises the links from two to three.
    QTest::keyClick(c[3], Qt::Key_End);
    EXPECT_EQ(c[3]->currentData().toString(), u"caro"_s);
    EXPECT_EQ(textoImportar(), u"Importar (3)"_s);

    // A second file replaces the report and drops that link.
    elegir(reporte({{7, u"Xóchitl"_s}, {8, u"Beto Ruiz"_s}}));
    ASSERT_EQ(combos().size(), 2);
    // The same name comes back without the link made by hand, so the count falls to Beto's alone.
    EXPECT_EQ(combos()[0]->currentText(), u"— Ignorar —"_s);
    EXPECT_EQ(conteo(), u"2 personas en el Excel • 1 vinculadas a Korvel"_s);

    // A damaged third file leaves that report as it was.
    elegir(QByteArray("PK\x03\x04 nada"));
    // Those bytes open with the ZIP signature but hold no archive, so reading fails; the two
    // people of the second report must still be listed.
    EXPECT_TRUE(dialogo->findChild<QLabel*>(u"errorImportar"_s)->isVisible());
    EXPECT_EQ(combos().size(), 2);
}

TEST_F(ModalImportarExcelTest, ALinkToSomeoneWhoLeftCountsButImportsNothing) {
    elegir(reporte({{1, u"Caro Díaz"_s}}));
    EXPECT_EQ(textoImportar(), u"Importar (1)"_s);
    // Changes only the repository; the provider, and through it the dialog, learns of it with the
    // reload on the next line.
    personal->cambiar({empleado("ana", u"Ana López"_s), empleado("beto", u"Beto Ruiz"_s)});
    empleados->cargarEmpleados(u"neg"_s);
    ASSERT_TRUE(test::waitUntil([&] { return empleados->empleados().size() == 2; }));
    // Three entries now: the one for ignoring, Ana and Beto.
    ASSERT_TRUE(test::waitUntil([&] { return combos().size() == 1 && combos()[0]->count() == 3; }));
    EXPECT_EQ(combos()[0]->currentText(), u"— Ignorar —"_s);
    // The dropdown can no longer show Caro, but the link is kept and counted, which is why the
    // button stays enabled and the refusal comes only on the click.
    EXPECT_EQ(conteo(), u"1 personas en el Excel • 1 vinculadas a Korvel"_s);
    ASSERT_TRUE(importar()->isEnabled());
    QTest::mouseClick(importar(), Qt::LeftButton);
    EXPECT_TRUE(dialogo->isVisible());
    // The notice may hang from the host window or from the dialog, so both are searched.
    QStringList vistos = avisos();
    for (auto* s : dialogo->findChildren<SnackBar*>()) {
        vistos << s->text();
    }
    EXPECT_TRUE(vistos.contains(u"Vincula al menos un empleado del archivo antes de importar."_s))
        << vistos.join(u" | "_s).toStdString();
    // The warning alone is not enough: no batch may have reached the repository.
    EXPECT_TRUE(repo->lotes.empty());
}

TEST_F(ModalImportarExcelTest, AFailedSaveKeepsTheDialogItsLinksAndTheWeek) {
    elegir(reporte({{1, u"Ana López"_s}, {2, u"Beto"_s}}));
    // Remembered so that the failed save can be shown to leave the displayed week alone.
    const QDateTime semana = asistencias->fechaInicio();
    repo->fallaGuardado = true;
    QTest::mouseClick(importar(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !dialogo->importando(); }));
    // An ASSERT, because the checks after it go through the dialog.
    ASSERT_FALSE(dialogo.isNull());
    EXPECT_TRUE(dialogo->isVisible());
    QStringList vistos;
    for (auto* s : dialogo->findChildren<SnackBar*>()) {
        vistos << s->text();
    }
    EXPECT_TRUE(vistos.contains(u"Error al guardar asistencias: sin red"_s)) << vistos.join(u" | "_s).toStdString();
    EXPECT_EQ(combos()[0]->currentData().toString(), u"ana"_s);
    EXPECT_EQ(textoImportar(), u"Importar (2)"_s);
    EXPECT_TRUE(importar()->isEnabled());
    EXPECT_EQ(asistencias->fechaInicio(), semana);

    // Saved on the second try: 2 people x 3 days, one late day each (09:20), the week moved to the report.
    repo->fallaGuardado = false;
    QTest::mouseClick(importar(), Qt::LeftButton);
    // A successful import closes the dialog, which may be only hidden or already deleted when this
    // runs, so either one ends the wait.
    ASSERT_TRUE(test::waitUntil([&] { return dialogo.isNull() || !dialogo->isVisible(); }));
    ASSERT_EQ(repo->lotes.size(), 1U);
    // Days without punches get a record too: 2 people times 3 days give 6, all in one batch.
    EXPECT_EQ(repo->lotes[0].size(), 6U);
    EXPECT_TRUE(avisos().contains(u"Importación lista: 6 registros de 2 colaborador(es) (2 retardo(s) detectados)."_s))
        << avisos().join(u" | "_s).toStdString();
    EXPECT_EQ(asistencias->fechaInicio().date(), QDate(2025, 12, 1));
}

} // namespace
} // namespace korvel::ui
