// The attendance tab in the running program, on a stand-in of its own with the demo data: from the owner's PIN
// and the opened register, "Empleados" from the rail and its "Asistencias" tab; last week's demo attendance in
// the matrix, one count of absences for that week in the matrix, its cards, its rows and each payroll dialog set
// to the week, a day corrected (stored in the backend and shown after the reload), the punctuality rules saved,
// and an employee checked in by typing her reader code. Writes the screenshots asistencias_programa_*.png.

#include "app/core/services/biometric_reader_service.h"
#include "app/core/utils/formatters.h"
#include "app/domain/services/evaluador_puntualidad_nomina.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/screens/empleados/asistencias/asistencias_tab_view.h"
#include "app/presentation/screens/empleados/asistencias/modal_detalle_asistencia_dia.h"
#include "app/presentation/screens/empleados/asistencias/modal_reglas_puntualidad_dialog.h"
#include "app/presentation/screens/empleados/asistencias/widgets/asistencias_matriz_semaforo_widget.h"
#include "app/presentation/screens/empleados/asistencias/widgets/matriz_semaforo_modelo.h"
#include "app/presentation/screens/empleados/empleados_screen.h"
#include "app/presentation/screens/empleados/nominas/modal_liquidar_nomina.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/startup/nominas_tab_wiring.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "tests/integration/programa_demo_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/test_paths.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace korvel::test {
namespace {

// One long walk through the attendance tab, where each step starts from the state the step before
// it left. semanaAnterior drives the screen to last week and hands back the tab; filaDe and celda
// then read what the matrix shows, while filaDelDia reads the same day from the backend, so a
// change can be checked on both sides. The absence counts are compared before Lucía's Friday is
// justified, because that correction changes them. The check-in comes last, after the tab has gone
// back to the current week and holds the reader.
class AsistenciasTabProgramaTest : public ProgramaDemoTest {
protected:
    void SetUp() override {
        // A fatal failure inside a called function only returns from that function, so the wrapper
        // is what stops this SetUp when the base one failed. The preference is written before a
        // test calls arrancar, so the program starts with it in place.
        ASSERT_NO_FATAL_FAILURE(ProgramaDemoTest::SetUp());
        // The demo business's selling tour has been seen on this device.
        platform::SettingsPreferences(datos() + u"/preferences.ini"_s)
            .setBool(ui::HomeScreen::claveTour(u"demo-negocio"_s), true);
    }

    // From the owner's PIN, "Empleados" from the rail, its attendance tab, then last week (the demo's every state).
    void semanaAnterior(Programa& programa, ui::TabletLayout*& shell, ui::AsistenciasTabView*& tab) {
        // The results go out through the reference parameters because the ASSERT macros can only
        // be used in a function that returns void.
        shell = hastaElMostrador(programa, "100001");
        ASSERT_NE(shell, nullptr);
        auto lector = programa.startup->container()->get<core::BiometricReaderService>();
        auto asistencias = programa.startup->container()->get<ui::AsistenciasProvider>();
        QTest::mouseClick(shell->rail()->tile(u"staff"_s), Qt::LeftButton);
        ui::EmpleadosScreen* staff = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            staff = programa.window.findChild<ui::EmpleadosScreen*>();
            return staff != nullptr && staff->isVisible();
        }));
        // The tab is found by its key, so reordering the tabs does not break the click. A missing
        // key gives -1, which has no rectangle to click, hence the assertion first.
        const int indice = staff->pestanas().indexOf(u"asistencias"_s);
        ASSERT_GE(indice, 0);
        auto* barra = staff->tabs()->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
        // Being visible is not enough: the tab must also own the reader, have finished its first
        // load and list employees. Going to the previous week earlier would mix that load with the
        // next one.
        ASSERT_TRUE(waitUntil(
            [&] {
                tab = staff->findChild<ui::AsistenciasTabView*>();
                return tab != nullptr && tab->isVisible() &&
                       lector->activeOwner() == QString::fromLatin1(ui::AsistenciasTabView::kDueno) &&
                       !asistencias->isLoading() && !tab->empleadosMostrados().empty();
            },
            std::chrono::seconds(20)));
        QTest::mouseClick(tab->findChild<QToolButton*>(u"semanaAnterior"_s), Qt::LeftButton);
        // Records are required as well as the end of the load, so a week without attendance times
        // out here instead of failing later on some cell.
        ASSERT_TRUE(waitUntil([&] { return !asistencias->isLoading() && !asistencias->asistencias().empty(); },
                              std::chrono::seconds(15)));
        // Delivers what the load left in the event queue before the caller reads the cells.
        QApplication::processEvents();
    }

    // The row of `id` in the matrix, or -1.
    static int filaDe(ui::AsistenciasTabView& tab, const char* id) {
        // The position found here is used as a row of the matrix model, so this relies on the
        // matrix keeping its rows in the order of empleadosMostrados().
        const auto& mostrados = tab.empleadosMostrados();
        for (std::size_t i = 0; i < mostrados.size(); ++i) {
            if (mostrados[i].id == QLatin1String(id)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // `dia` is the model's column, counted from 1 for the first day of the week: column 5 is
    // fechaInicio plus 4 days, the Friday, and column 7 is the Sunday.
    static QString celda(ui::AsistenciasTabView& tab, int fila, int dia) {
        const auto& m = tab.matriz()->modelo();
        return m.data(m.index(fila, dia)).toString();
    }
    // Asks the backend directly instead of the provider, so it shows what was stored and not what
    // the screen holds. Only a single match is returned: no row, or two rows for the same day,
    // both give a null Json, which fails the callers' is_object() check.
    Json filaDelDia(const char* empleado, const QDate& dia) {
        const Json filas = admin->from("asistencias_empleados")
                               .select("*")
                               .eq("id_negocio", "demo-negocio")
                               .eq("id_empleado", empleado)
                               .eq("fecha", dia.toString(Qt::ISODate).toStdString())
                               .execute();
        return filas.size() == 1 ? filas[0] : Json();
    }
};

TEST_F(AsistenciasTabProgramaTest, TheDemoWeekADayCorrectedTheRulesSavedAndACheckInByBadgeCode) {
    QCursor::setPos(4000, 4000); // the offscreen pointer off the rail
    signDeviceIn(u"demo-dueno"_s);
    const auto programa = arrancar();
    ui::TabletLayout* shell = nullptr;
    ui::AsistenciasTabView* tab = nullptr;
    // Without the wrapper a failed assertion in the helper would return only from the helper, and
    // the test would go on with null pointers.
    ASSERT_NO_FATAL_FAILURE(semanaAnterior(*programa, shell, tab));
    auto lector = programa->startup->container()->get<core::BiometricReaderService>();
    auto asistencias = programa->startup->container()->get<ui::AsistenciasProvider>();
    // Both rows are looked up once and used until the end of the Friday correction, so the reload
    // in between must keep the order of the employees.
    const int lucia = filaDe(*tab, "demo-cajero");
    const int pedro = filaDe(*tab, "demo-mesero");
    ASSERT_GE(lucia, 0);
    ASSERT_GE(pedro, 0);
    // A worked day reads "entry | exit", and a day with an entry but no exit keeps its time and
    // ends in "Sin sal.". Days without times show a word instead: FALTA, Permiso or Descanso.
    EXPECT_EQ(celda(*tab, lucia, 1), u"08:55 | 18:02"_s);
    EXPECT_EQ(celda(*tab, lucia, 2), u"09:25 | 18:05"_s);
    EXPECT_EQ(celda(*tab, lucia, 5), u"FALTA"_s);
    EXPECT_EQ(celda(*tab, lucia, 7), u"Descanso"_s);
    EXPECT_EQ(celda(*tab, pedro, 2), u"08:50 | Sin sal."_s);
    EXPECT_EQ(celda(*tab, pedro, 3), u"Permiso"_s);
    EXPECT_EQ(tab->matriz()->modelo().fila(lucia).resumen.segunda, u"Sin bono (1 falta)"_s);
    saveScreenshot(programa->window, u"asistencias_programa_semana_demo"_s);

    // One count of absences for the week: the absences card above the matrix, each row's summary and the payroll's
    // evaluator over the same week give the same number, and every "FALTA" cell is among them.
    {
        auto configuracion = programa->startup->container()->get<ui::ErpConfiguracionProvider>();
        const auto& modelo = tab->matriz()->modelo();
        // Two separate sums: the cells painted FALTA and the absences the evaluator finds. Lucía's
        // Friday adds one to each. The evaluator may find more than the cells show, so the check
        // below is "at least" and not "equal".
        int celdas = 0;
        int delEvaluador = 0;
        for (int fila = 0; fila < modelo.rowCount(); ++fila) {
            for (int dia = 1; dia <= 7; ++dia) {
                celdas += celda(*tab, fila, dia) == u"FALTA"_s ? 1 : 0;
            }
            // The end of the week is passed before its start; both are date-times, so swapping
            // them would still compile.
            const auto e = domain::EvaluadorPuntualidadNomina::evaluar(
                asistencias->asistencias(), configuracion->configuracion(), modelo.fila(fila).empleado,
                asistencias->fechaFin(), asistencias->fechaInicio());
            delEvaluador += e.faltas;
            const QString resumen = modelo.fila(fila).resumen.segunda;
            // Other summaries carry no count to compare and are passed over, but the absences of
            // their rows have already been added to delEvaluador, as the card covers all rows.
            if (resumen.startsWith(u"Sin bono ("_s)) {
                EXPECT_EQ(resumen, u"Sin bono (%1 falta)"_s.arg(e.faltas))
                    << modelo.fila(fila).empleado.nombre.toStdString();
            }
        }
        // Without this, a demo week with no absences would let the comparisons pass on zeros.
        EXPECT_GT(celdas, 0) << "the demo week has absences";
        EXPECT_GE(delEvaluador, celdas) << "every FALTA cell is counted";
        auto* tarjeta = tab->findChild<QLabel*>(u"kpiValor2"_s);
        ASSERT_NE(tarjeta, nullptr);
        EXPECT_EQ(tarjeta->text(), QString::number(delEvaluador)) << "the card counts as the rows and the payroll";

        // The payroll dialog of each employee whose row lost the bonus, its period set to the shown week through
        // its period picker: it names that week beside its count, and counts as the row does.
        const QDate lunes = asistencias->fechaInicio().date();
        const QDate domingo = asistencias->fechaFin().date();
        const QString semana = tab->findChild<QPushButton*>(u"etiquetaSemana"_s)->text();
        EXPECT_TRUE(semana.startsWith(lunes.toString(u"dd"_s))) << semana.toStdString();
        int dialogos = 0;
        for (int fila = 0; fila < modelo.rowCount(); ++fila) {
            const domain::Empleado empleado = modelo.fila(fila).empleado;
            // Evaluated from the midnight that opens Monday, which is the start date then picked
            // in the dialog, so the row and the dialog are held to the same period.
            const auto e =
                domain::EvaluadorPuntualidadNomina::evaluar(asistencias->asistencias(), configuracion->configuracion(),
                                                            empleado, asistencias->fechaFin(), lunes.startOfDay());
            // A row without absences, or with the bonus rule off, has no absence to give as the
            // reason for a lost bonus, so no dialog is opened for it.
            if (e.faltas == 0 || !e.reglaActiva) {
                continue;
            }
            ++dialogos;
            SCOPED_TRACE(empleado.nombre.toStdString());
            // The QPointer turns null when the dialog is destroyed, which lets the wait at the end
            // of the loop look at it after closing.
            QPointer<ui::ModalLiquidarNomina> nomina =
                ui::ModalLiquidarNomina::mostrar(tab, ui::serviciosNominas(*programa->startup->container()),
                                                 std::nullopt, empleado, u"demo-negocio"_s, u"demo-dueno"_s);
            // Lets an evaluation begun on opening finish first, so the next wait cannot take its
            // end for the end of the chosen week's evaluation.
            ASSERT_TRUE(waitUntil([&] { return !nomina->evaluando(); }, std::chrono::seconds(15)));
            QTest::qWait(QApplication::doubleClickInterval() + 50); // past the click guard
            QTest::mouseClick(nomina->findChild<QPushButton*>(u"periodoLiquidar"_s), Qt::LeftButton);
            ui::SelectorRangoFechas* rango = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                rango = programa->window.window()->findChild<ui::SelectorRangoFechas*>();
                return rango != nullptr && rango->isVisible();
            }));
            rango->desde()->setSelectedDate(lunes);
            rango->hasta()->setSelectedDate(domingo);
            QTest::mouseClick(rango->findChild<QPushButton*>(u"aceptarFecha"_s), Qt::LeftButton);
            // "Not evaluating" alone could already be true just after the click. Requiring the new
            // start date as well proves that the dialog took the picked week.
            ASSERT_TRUE(waitUntil([&] { return !nomina->evaluando() && nomina->inicio().date() == lunes; },
                                  std::chrono::seconds(15)));
            // Each end carries its own month, so a week across two months names both. Days have
            // two digits: a week from the 5th to the 11th gives 05 and 11.
            const QString periodo =
                u"%1 %2 al %3 %4"_s.arg(lunes.toString(u"dd"_s), core::shortMonthName(lunes.month()),
                                        domingo.toString(u"dd"_s), core::shortMonthName(domingo.month()));
            EXPECT_EQ(nomina->findChild<QPushButton*>(u"periodoLiquidar"_s)->text(), u"Periodo: "_s + periodo);
            // Non-breaking spaces in the label become plain ones, or the comparisons with ordinary
            // strings below would fail on text that looks identical.
            const QString motivo = nomina->findChild<QLabel*>(u"motivoBono"_s)->text().replace(QChar(0x00A0), u' ');
            EXPECT_TRUE(motivo.contains(u"%1 falta"_s.arg(e.faltas))) << motivo.toStdString();
            EXPECT_TRUE(motivo.endsWith(u" · "_s + periodo)) << motivo.toStdString();
            // Here the row's text is compared without the earlier condition: an employee who got
            // this far must show the lost bonus with the same count.
            EXPECT_EQ(modelo.fila(fila).resumen.segunda, u"Sin bono (%1 falta)"_s.arg(e.faltas));
            if (dialogos == 1) {
                saveScreenshot(*nomina, u"asistencias_programa_nomina_semana"_s);
            }
            // The dialog sits inside a bottom sheet, so the sheet is what has to be closed. The
            // walk goes up the parents and finishes the nearest one, leaving the window free for
            // the next employee's dialog.
            for (QWidget* w = nomina; w != nullptr; w = w->parentWidget()) {
                if (auto* hoja = qobject_cast<ui::BottomSheet*>(w)) {
                    hoja->finish();
                    break;
                }
            }
            ASSERT_TRUE(waitUntil([&] { return nomina.isNull() || !nomina->isVisible(); }));
        }
        // The loop may skip every row, in which case its checks would never run; this makes that a
        // failure.
        EXPECT_GT(dialogos, 0) << "the demo week has an employee who lost the bonus";
    }

    // Lucía's Friday absence becomes a justified day.
    const QDate viernes = asistencias->fechaInicio().date().addDays(4);
    // A table view receives its mouse events in the viewport, and visualRect gives coordinates in
    // that same viewport.
    auto* tabla = tab->matriz()->tabla();
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {},
                      tabla->visualRect(tabla->model()->index(lucia, 5)).center());
    QPointer<ui::ModalDetalleAsistenciaDia> detalle = programa->window.findChild<ui::ModalDetalleAsistenciaDia*>();
    ASSERT_FALSE(detalle.isNull());
    auto* estado = detalle->findChild<QComboBox*>(u"estadoAsistencia"_s);
    // The combo box is read and set through its data keys, not the labels on screen, so a change
    // of wording does not affect the test.
    EXPECT_EQ(estado->currentData().toString(), u"falta"_s);
    estado->setCurrentIndex(estado->findData(u"justificado"_s));
    auto* notas = detalle->findChild<QPlainTextEdit*>(u"notasAsistencia"_s);
    // Selecting everything first makes the inserted text replace any existing note; the backend
    // check below expects exactly this text.
    notas->selectAll();
    notas->insertPlainText(u"Cita en el IMSS"_s);
    saveScreenshot(programa->window, u"asistencias_programa_detalle"_s);
    QTest::mouseClick(detalle->findChild<QPushButton*>(u"guardarAjuste"_s), Qt::LeftButton);
    // The dialog disappearing is the sign that the save went through. If it stays, the notices on
    // screen are printed as the likely explanation.
    ASSERT_TRUE(waitUntil([&] { return detalle.isNull(); }, std::chrono::seconds(15)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    Json fila = filaDelDia("demo-cajero", viernes);
    ASSERT_TRUE(fila.is_object());
    EXPECT_EQ(fila["estado_entrada"], "justificado");
    EXPECT_EQ(fila["notas"], "Cita en el IMSS");
    // The cell follows only after the reload, so it is waited for. A stored "justificado" is shown
    // as "Permiso", the same word as Pedro's Wednesday.
    ASSERT_TRUE(waitUntil([&] { return celda(*tab, lucia, 5) == u"Permiso"_s; }, std::chrono::seconds(15)));

    // The punctuality rules: a bonus of $175.50 and 12 minutes of tolerance.
    QTest::mouseClick(tab->findChild<QPushButton*>(u"botonReglas"_s), Qt::LeftButton);
    QPointer<ui::ModalReglasPuntualidadDialog> reglas = programa->window.findChild<ui::ModalReglasPuntualidadDialog*>();
    ASSERT_FALSE(reglas.isNull());
    auto* monto = reglas->findChild<ui::CampoMonto*>(u"montoBono"_s);
    ASSERT_TRUE(waitUntil([&] { return monto->isVisible(); })); // the demo's bonus is on
    // Both fields already hold a value; without selecting it, the typed digits would be added to
    // it instead of replacing it.
    monto->selectAll();
    QTest::keyClicks(monto, u"175.50"_s);
    auto* tolerancia = reglas->findChild<QLineEdit*>(u"toleranciaGeneral"_s);
    tolerancia->selectAll();
    QTest::keyClicks(tolerancia, u"12"_s);
    saveScreenshot(programa->window, u"asistencias_programa_reglas"_s);
    QTest::mouseClick(reglas->findChild<QPushButton*>(u"guardarReglas"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return reglas.isNull(); }, std::chrono::seconds(15)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    const Json conf = admin->from("erp_configuracion")
                          .select("bono_puntualidad_activo,bono_puntualidad_monto,tolerancia_retardo_default")
                          .eq("id_negocio", "demo-negocio")
                          .single();
    // The switch was not touched in the dialog, so this checks that saving the other two rules
    // left the bonus on.
    EXPECT_EQ(conf["bono_puntualidad_activo"], true);
    EXPECT_DOUBLE_EQ(conf["bono_puntualidad_monto"].get<double>(), 175.50);
    EXPECT_EQ(conf["tolerancia_retardo_default"], 12);

    // Back to this week: Lucía types her reader code and is checked in from the tab.
    QTest::mouseClick(tab->findChild<QPushButton*>(u"etiquetaSemana"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !asistencias->isLoading(); }, std::chrono::seconds(15)));
    // The keys below go to whatever has the focus, so the window is made active and a focused line
    // edit gives the focus up; otherwise the code could end as text in that field.
    QApplication::setActiveWindow(&programa->window);
    if (auto* campo = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        campo->clearFocus();
    }
    // Two dialogs have been opened and closed since the tab took the reader. The code only reaches
    // this tab if it still owns it.
    ASSERT_EQ(lector->activeOwner(), QString::fromLatin1(ui::AsistenciasTabView::kDueno));
    QWidget* destino = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &programa->window;
    QTest::keyClicks(destino, u"0077300003"_s);
    // Return ends the code. It is typed as text, so its leading zeros are kept.
    QTest::keyClick(destino, Qt::Key_Return);
    // Only the start of the notice is matched, up to the bracket, so what follows inside it may
    // vary from run to run.
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const QString& a : avisos(&programa->window)) {
                if (a.startsWith(u"🟢 Entrada registrada: Lucía ("_s)) {
                    return true;
                }
            }
            return false;
        },
        std::chrono::seconds(15)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    saveScreenshot(programa->window, u"asistencias_programa_checado"_s);
    fila = filaDelDia("demo-cajero", QDate::currentDate());
    ASSERT_TRUE(fila.is_object());
    // A code typed on the keyboard is stored with the same entry method as the reader's, "huella".
    EXPECT_EQ(fila["metodo_entrada"], "huella");
}

} // namespace
} // namespace korvel::test
