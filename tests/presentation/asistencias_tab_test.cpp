// The attendance tab offscreen with real clicks and keys over in-memory repositories, on a pinned Wednesday:
// every state word of the matrix, the KPI texts and the summary column from the evaluator, week steps and the
// filter, the control bar around its breakpoint, automatic check-in from typed reader codes (refusals, a second
// read while busy, codes of nobody and of an employee without attendance control), the time clock taking the
// reads over the tab and handing them back, and the timeline's day choice, chips and row taps. Writes the
// screenshots build/screenshots/asistencias_tab_<state>.png.

#include "app/core/services/biometric_reader_service.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/domain/services/evaluador_puntualidad_nomina.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/screens/empleados/asistencias/asistencias_tab_view.h"
#include "app/presentation/screens/empleados/asistencias/modal_detalle_asistencia_dia.h"
#include "app/presentation/screens/empleados/asistencias/modal_reloj_checador.h"
#include "app/presentation/screens/empleados/asistencias/widgets/asistencias_gantt_widget.h"
#include "app/presentation/screens/empleados/asistencias/widgets/asistencias_kpi_header.h"
#include "app/presentation/screens/empleados/asistencias/widgets/asistencias_matriz_semaforo_widget.h"
#include "app/presentation/screens/empleados/asistencias/widgets/barra_control_asistencias.h"
#include "app/presentation/screens/empleados/asistencias/widgets/celda_asistencia.h"
#include "app/presentation/screens/empleados/asistencias/widgets/matriz_semaforo_modelo.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/asistencias_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/manual_timers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace korvel::ui {
namespace {

using core::json::Json;
using domain::AsistenciaEmpleado;
using domain::Empleado;
using ms = std::chrono::milliseconds;

// The Monday of the pinned week. Rows and expectations are written as offsets from it, so the days
// keep their place relative to kHoy.
const QDate kLunes(2026, 3, 9);
const QDate kHoy(2026, 3, 11); // Wednesday

QDateTime a(const QDate& dia, int h, int m) {
    return QDateTime(dia, QTime(h, m));
}

// dias holds weekday numbers as QDate counts them, 1 for Monday to 7 for Sunday. An employee with
// control false is left out of the matrix and cannot check in.
Empleado empleado(const char* id, const char* nombre, domain::UserRole rol, std::vector<int> dias, bool control) {
    Empleado e;
    e.id = QString::fromLatin1(id);
    e.nombre = QString::fromUtf8(nombre);
    e.rol = rol;
    e.diasLaborales = std::move(dias);
    e.controlAsistenciaActivo = control;
    return e;
}

// The order here is the order of the matrix rows. Ana has hours, a phone and a reader code; Beto
// has only a QR token and does not work Mondays; Caro has a code but no attendance control; Dani
// has a code but no hours. The tests lean on each of these differences.
std::vector<Empleado> plantilla() {
    auto ana = empleado("emp-ana", "Ana López", domain::UserRole::cajero, {1, 2, 3, 4, 5, 6}, true);
    ana.horaInicio = QStringLiteral("09:00");
    ana.horaFin = QStringLiteral("18:00:00"); // as the backend's time column gives it
    ana.telefono = QStringLiteral("5512345678");
    ana.huellaTemplate = QStringLiteral("0077300003");
    auto beto = empleado("emp-beto", "Beto Ruiz", domain::UserRole::mesero, {2, 3, 4, 5, 6}, true);
    beto.tokenQrAsistencia = QStringLiteral("tok-beto");
    auto caro = empleado("emp-caro", "Caro Díaz", domain::UserRole::cocinero, {1, 2, 3, 4, 5}, false);
    caro.huellaTemplate = QStringLiteral("0077500005");
    auto dani = empleado("emp-dani", "Dani Peña", domain::UserRole::lavador, {1, 2, 3, 4, 5, 6}, true);
    dani.huellaTemplate = QStringLiteral("0077700007");
    return {ana, beto, caro, dani};
}

// The id is made from employee and date, so rows of different days or people never share one.
AsistenciaEmpleado fila(const char* idEmpleado, const QDate& dia, const char* entrada, const char* salida) {
    AsistenciaEmpleado f;
    f.idAsistencia = QStringLiteral("a-%1-%2").arg(QString::fromLatin1(idEmpleado), dia.toString(Qt::ISODate));
    f.idNegocio = QStringLiteral("neg");
    f.idEmpleado = QString::fromLatin1(idEmpleado);
    f.fecha = QDateTime(dia, QTime(0, 0));
    f.estadoEntrada = QString::fromLatin1(entrada);
    f.estadoSalida = QString::fromLatin1(salida);
    return f;
}

// Gives the week one row for each kind of cell. Punctual rows: Ana's Monday, Wednesday and
// Thursday and Dani's Wednesday; late: Ana's Tuesday alone. A changed state here moves the figures
// expected in the matrix test.
std::vector<AsistenciaEmpleado> semana() {
    std::vector<AsistenciaEmpleado> v;
    auto f = fila("emp-ana", kLunes, "puntual", "a_tiempo");
    f.entradaReal = a(kLunes, 8, 55);
    f.salidaReal = a(kLunes, 18, 2);
    v.push_back(f);
    f = fila("emp-ana", kLunes.addDays(1), "retardo", "sin_checkout");
    f.entradaReal = a(kLunes.addDays(1), 9, 25);
    // 09:25 against a start at 09:00. The count is stored with the row and is not worked out again
    // from the times.
    f.minutosRetardo = 25;
    f.metodoEntrada = QStringLiteral("huella");
    f.notas = QStringLiteral("Tráfico");
    v.push_back(f);
    f = fila("emp-ana", kHoy, "puntual", "pendiente");
    f.entradaReal = a(kHoy, 9, 0);
    v.push_back(f);
    v.push_back(fila("emp-ana", kHoy.addDays(1), "puntual", "pendiente")); // a later day: the dot all the same
    v.push_back(fila("emp-beto", kLunes.addDays(1), "justificado", "pendiente"));
    f = fila("emp-beto", kHoy, "falta", "pendiente");
    // An absence that carries an entry time: the cell shows the time in the danger colour instead
    // of the word FALTA.
    f.entradaReal = a(kHoy, 9, 30);
    v.push_back(f);
    // Dani has no row for Monday, which is a working day already past and so counts as an absence.
    // With this one and Beto's Wednesday the week has three.
    v.push_back(fila("emp-dani", kLunes.addDays(1), "falta", "pendiente"));
    f = fila("emp-dani", kHoy, "puntual", "tiempo_extra");
    f.entradaReal = a(kHoy, 7, 0);
    f.salidaReal = a(kHoy, 12, 0);
    f.minutosExtra = 90;
    v.push_back(f);
    return v;
}

// Runs the real tab and providers over in-memory repositories. Two clocks are involved: hoy fixes
// the date the application sees, and reloj drives the reader's timing by hand.
class AsistenciasTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        hojaAnterior = qApp->styleSheet();
        qApp->setStyleSheet(theme::hojaAplicacion());
        // The rows and the rules have to be in the repositories before the tab exists, because the
        // tab starts its own loading and SetUp waits for the result.
        repo->filas = semana();
        domain::ErpConfiguracion c = domain::ErpConfiguracion::porDefecto(QStringLiteral("neg"));
        c.bonoPuntualidadActivo = true;
        configRepo->guardada = c;
        asistencias = std::make_shared<AsistenciasProvider>(repo);
        // The staff list is loaded before the tab is built, so the tab finds its employees from
        // the start.
        auto carga = empleados->cargarEmpleados(QStringLiteral("neg"));
        ASSERT_TRUE(test::waitUntil([&] { return carga.isFinished(); }));
        // The import action is replaced by a function that notes the business id, so a test can
        // see that it was asked for without an import dialog.
        tab = std::make_unique<AsistenciasTabView>(
            AsistenciasTabView::Servicios{asistencias, empleados, configuracion, lector,
                                          [this](QWidget*, const QString& id) { importaciones << id; }},
            QStringLiteral("neg"));
        tab->resize(1024, 900);
        tab->show();
        QApplication::setActiveWindow(tab.get());
        // Waits for everything the tests take for granted: the tab owns the reader, the rules are
        // loaded, and the week's rows are in. A code typed earlier might reach nobody.
        ASSERT_TRUE(test::waitUntil([&] {
            return lector->activeOwner() == QString::fromLatin1(AsistenciasTabView::kDueno) &&
                   configuracion->configuracion().has_value() && !asistencias->isLoading() &&
                   !asistencias->asistencias().empty();
        }));
    }
    void TearDown() override {
        // Lets go a reply still held back by retener, also when a test stopped at an ASSERT before
        // its own soltar.
        repo->soltar();
        // Dialogs left open by a test are closed first, while the tab they belong to still exists.
        for (auto* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) != nullptr && w->isVisible()) {
                w->close();
            }
        }
        // The tab goes before the services it uses, and before the style sheet is put back.
        tab.reset();
        qApp->setStyleSheet(hojaAnterior);
    }

    template <typename T>
    T* hijo(const char* nombre) {
        return tab->findChild<T*>(QString::fromLatin1(nombre));
    }
    // dia counts from 1 for Monday, while celdas starts at 0.
    theme::Rol colorEntrada(int filaIndice, int dia) {
        return tab->matriz()->modelo().fila(filaIndice).celdas[static_cast<std::size_t>(dia - 1)].entrada.color;
    }
    // Column 0 is the employee, 1 to 7 are Monday to Sunday and 8 is the summary, so a day number
    // can be passed as the column.
    QString celda(int filaIndice, int columna) {
        const auto& m = tab->matriz()->modelo();
        return m.data(m.index(filaIndice, columna)).toString();
    }
    // A reader: the code typed fast where the keys land, then Enter.
    void leer(const QString& codigo) {
        // The reader runs on this manual clock. Moving it 500 ms puts a pause between this code
        // and the keys before it, while the keys of the code itself follow one another without a
        // gap.
        reloj.avanzar(ms(500));
        // Keys go to the focused widget, as a keyboard-like reader would send them, and to the tab
        // when nothing has the focus.
        QWidget* destino = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : tab.get();
        QTest::keyClicks(destino, codigo);
        QTest::keyClick(destino, Qt::Key_Return);
    }
    // Texts of the notices under the tab. One shown by a dialog that is not a child of the tab
    // would not be found.
    QStringList avisos() {
        QStringList textos;
        for (auto* s : tab->findChildren<SnackBar*>()) {
            textos << s->text();
        }
        return textos;
    }
    bool hayAviso(const QString& texto) { return avisos().contains(texto); }
    void quitarAvisos() { qDeleteAll(tab->findChildren<SnackBar*>()); }
    // Once the load has ended, the pending events are processed so that the views have taken in
    // the new rows. A failed ASSERT leaves only this helper, not the test.
    void semanaCargada() {
        ASSERT_TRUE(test::waitUntil([&] { return !asistencias->isLoading(); }));
        QApplication::processEvents();
    }

    // Declared first, so the date is already pinned when the members after it are built.
    core::ScopedFixedClock hoy{QDateTime(kHoy, QTime(13, 0))};
    QString hojaAnterior;
    // Must come before lector, which takes its timer factory and its clock from it.
    test::RelojManual reloj;
    std::shared_ptr<test::AsistenciasEnMemoria> repo = std::make_shared<test::AsistenciasEnMemoria>();
    std::shared_ptr<test::ConfiguracionEnMemoria> configRepo = std::make_shared<test::ConfiguracionEnMemoria>();
    std::shared_ptr<AsistenciasProvider> asistencias;
    std::shared_ptr<EmpleadosProvider> empleados =
        std::make_shared<EmpleadosProvider>(std::make_shared<test::PersonalEnMemoria>(plantilla()));
    std::shared_ptr<ErpConfiguracionProvider> configuracion = std::make_shared<ErpConfiguracionProvider>(configRepo);
    std::shared_ptr<core::BiometricReaderService> lector =
        std::make_shared<core::BiometricReaderService>(reloj.fabrica(), reloj.reloj());
    // Declared after the services, so that it is also destroyed before them.
    std::unique_ptr<AsistenciasTabView> tab;
    QStringList importaciones;
};

TEST_F(AsistenciasTabTest, TheMatrixShowsEveryStateTheFiguresAndTheEvaluatorsSummary) {
    // Caro has no attendance control: three rows, in the staff list's order.
    ASSERT_EQ(tab->empleadosMostrados().size(), 3u);
    EXPECT_EQ(tab->empleadosMostrados()[1].nombre, QStringLiteral("Beto Ruiz"));
    EXPECT_TRUE(tab->matriz()->isVisible());
    const auto& m = tab->matriz()->modelo();
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("LUN 09"));
    EXPECT_EQ(m.headerData(8, Qt::Horizontal).toString(), QStringLiteral("RESUMEN"));
    // Wednesday is day 3, which is also its column.
    EXPECT_EQ(m.columnaHoy(), 3);
    EXPECT_EQ(hijo<QPushButton>("etiquetaSemana")->text(), QStringLiteral("09 mar - 15 mar 2026"));

    struct Caso {
        int fila, dia;
        const char* texto;
        theme::Rol entrada, salida;
    };
    using theme::Rol;
    // Days after today show the dot whatever the employee's schedule says: Sunday is not a working
    // day of Ana's, yet cell {0, 7} is not Descanso. Up to today a missing row is FALTA on a
    // working day and Descanso on another.
    const Caso casos[] = {
        {0, 1, "08:55 | 18:02", Rol::exito, Rol::textoPrincipal},
        {0, 2, "09:25 | Sin sal.", Rol::aviso, Rol::aviso}, // no check-out
        {0, 3, "09:00 | Turno", Rol::exito, Rol::primario}, // still on shift
        {0, 4, "·", Rol::exito, Rol::exito},                // a later day with a row
        {0, 7, "·", Rol::exito, Rol::exito},
        {1, 1, "Descanso", Rol::exito, Rol::exito}, // Monday is not a working day of his
        {1, 2, "Permiso", Rol::exito, Rol::exito},
        {1, 3, "09:30 | Turno", Rol::peligro, Rol::primario}, // an absence with an entry time
        {2, 1, "FALTA", Rol::exito, Rol::exito},              // a working day without a row
        {2, 2, "FALTA", Rol::exito, Rol::exito},
        {2, 3, "07:00 | 12:00", Rol::exito, Rol::info}, // overtime
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "fila " << c.fila << " día " << c.dia);
        EXPECT_EQ(celda(c.fila, c.dia), QString::fromUtf8(c.texto));
        const auto& cel = m.fila(c.fila).celdas[static_cast<std::size_t>(c.dia - 1)];
        // The colours are compared for cells of type asistencia alone; for the other types the
        // table's two colours are not checked.
        if (cel.tipo == asistencias::TipoCelda::asistencia) {
            EXPECT_EQ(cel.entrada.color, c.entrada);
            EXPECT_EQ(cel.salida.color, c.salida);
        }
    }
    // Ana's end is stored as 18:00:00 and shown without seconds. An employee without hours gets
    // the role in this place, as Beto does.
    EXPECT_EQ(m.fila(0).lineaSecundaria, QStringLiteral("09:00 - 18:00"));
    EXPECT_EQ(m.fila(1).lineaSecundaria, QStringLiteral("Mesero"));

    // The summary column is the evaluator's outcome for the week.
    const auto& emp = tab->empleadosMostrados();
    for (std::size_t i = 0; i < emp.size(); ++i) {
        // The end of the period is passed before its start. The call uses the same rows, rules and
        // bounds as the tab holds, so a difference means that the matrix was given something else.
        const auto e =
            domain::EvaluadorPuntualidadNomina::evaluar(asistencias->asistencias(), configuracion->configuracion(),
                                                        emp[i], asistencias->fechaFin(), asistencias->fechaInicio());
        const auto r = asistencias::resumenDeEvaluacion(e);
        EXPECT_EQ(m.fila(static_cast<int>(i)).resumen.dias, r.dias);
        EXPECT_EQ(m.fila(static_cast<int>(i)).resumen.segunda, r.segunda);
    }
    EXPECT_EQ(m.fila(0).resumen.retardos, QStringLiteral("• 1 ret."));
    EXPECT_EQ(m.fila(0).resumen.segunda, QStringLiteral("Sin bono")); // one late loses it
    // Only the beginning is compared; the text in brackets is left open.
    EXPECT_TRUE(m.fila(2).resumen.segunda.startsWith(QStringLiteral("Sin bono (")));

    // Figures over every row of the week, Caro's included were there any.
    auto* kpis = tab->kpis();
    // 4 punctual and 1 late give 4 / 5 = 80%. The absences and Beto's permit do not enter the
    // division.
    EXPECT_EQ(kpis->findChild<QLabel*>(QStringLiteral("kpiValor0"))->text(), QStringLiteral("80%"));
    EXPECT_EQ(kpis->subtitulo(0), QStringLiteral("4 a tiempo"));
    EXPECT_EQ(kpis->findChild<QLabel*>(QStringLiteral("kpiValor1"))->text(), QStringLiteral("1"));
    EXPECT_EQ(kpis->subtitulo(1), QStringLiteral("25 min acum."));
    // The absences as the summaries count them: Ana's two working days without a row and Beto's recorded one.
    EXPECT_EQ(kpis->findChild<QLabel*>(QStringLiteral("kpiValor2"))->text(), QStringLiteral("3"));
    EXPECT_EQ(kpis->subtitulo(2), QStringLiteral("3 incidencias"));
    // 90 minutes / 60 = 1.5 hours, all of them from Dani's Wednesday.
    EXPECT_EQ(kpis->findChild<QLabel*>(QStringLiteral("kpiValor3"))->text(), QStringLiteral("+1.5h"));
    EXPECT_EQ(kpis->subtitulo(3), QStringLiteral("90 min totales"));
    EXPECT_TRUE(kpis->enUnaFila());
    test::saveScreenshot(*tab, QStringLiteral("asistencias_tab_matriz_tablet"));

    // Turning the bonus off redraws the summary: overtime in hours instead.
    domain::ErpConfiguracion sinBono = *configuracion->configuracion();
    sinBono.bonoPuntualidadActivo = false;
    auto guardado = configuracion->guardarConfiguracion(sinBono);
    ASSERT_TRUE(test::waitUntil([&] { return guardado.isFinished(); }));
    QApplication::processEvents();
    EXPECT_EQ(m.fila(2).resumen.segunda, QStringLiteral("+1.5 h extra"));

    tab->resize(420, 900);
    QApplication::processEvents();
    EXPECT_FALSE(kpis->enUnaFila());
    test::saveScreenshot(*tab, QStringLiteral("asistencias_tab_matriz_telefono"));
}

TEST_F(AsistenciasTabTest, WeekStepsReloadTheFilterNarrowsAndTheViewSurvives) {
    // Taken after the load in SetUp, so that only the loads of this test are counted.
    const int antes = repo->cargasHechas();
    QTest::mouseClick(hijo<QToolButton>("semanaAnterior"), Qt::LeftButton);
    semanaCargada();
    EXPECT_EQ(asistencias->fechaInicio().date(), kLunes.addDays(-7));
    EXPECT_EQ(hijo<QPushButton>("etiquetaSemana")->text(), QStringLiteral("02 mar - 08 mar 2026"));
    // The pinned today is after that week, so a working day without a row counts as an absence and
    // not as a day still to come.
    EXPECT_EQ(celda(0, 1), QStringLiteral("FALTA")); // nothing loaded for that week
    QTest::mouseClick(hijo<QPushButton>("vistaGantt"), Qt::LeftButton);
    EXPECT_TRUE(tab->vistaGantt());
    QTest::mouseClick(hijo<QToolButton>("semanaSiguiente"), Qt::LeftButton);
    // Two clicks without a wait in between: both steps count, from 2 March to 16 March, even if
    // the first load has not answered yet.
    QTest::mouseClick(hijo<QToolButton>("semanaSiguiente"), Qt::LeftButton);
    semanaCargada();
    EXPECT_EQ(asistencias->fechaInicio().date(), kLunes.addDays(7));
    EXPECT_TRUE(tab->vistaGantt());
    EXPECT_TRUE(tab->gantt()->isVisible());
    EXPECT_FALSE(tab->matriz()->isVisible());
    // A click on the week's label goes back to the week of the pinned today.
    QTest::mouseClick(hijo<QPushButton>("etiquetaSemana"), Qt::LeftButton);
    semanaCargada();
    EXPECT_EQ(asistencias->fechaInicio().date(), kLunes);
    QTest::keyClick(tab.get(), Qt::Key_F5);
    semanaCargada();
    QTest::mouseClick(hijo<QToolButton>("recargarSemana"), Qt::LeftButton);
    semanaCargada();
    // Back, forward twice, the label, F5 and the reload button are six loads. Switching the view
    // does not load.
    EXPECT_EQ(repo->cargasHechas(), antes + 6);

    // A failed load keeps what is shown.
    QTest::mouseClick(hijo<QPushButton>("vistaMatriz"), Qt::LeftButton);
    repo->fallaCarga = true;
    QTest::mouseClick(hijo<QToolButton>("recargarSemana"), Qt::LeftButton);
    semanaCargada();
    EXPECT_EQ(celda(0, 1), QStringLiteral("08:55 | 18:02"));
    repo->fallaCarga = false;

    auto* filtro = hijo<QLineEdit>("filtroColaborador");
    auto* limpiar = hijo<QToolButton>("limpiarFiltro");
    EXPECT_FALSE(limpiar->isVisible());
    // The spaces around the text and the case of the letters do not matter for the match.
    QTest::keyClicks(filtro, QStringLiteral("  BETO "));
    ASSERT_EQ(tab->empleadosMostrados().size(), 1u);
    EXPECT_EQ(tab->empleadosMostrados()[0].id, QStringLiteral("emp-beto"));
    EXPECT_TRUE(limpiar->isVisible());
    filtro->clear();
    // No name contains this; it matches the beginning of Ana's phone number.
    QTest::keyClicks(filtro, QStringLiteral("5512"));
    ASSERT_EQ(tab->empleadosMostrados().size(), 1u);
    EXPECT_EQ(tab->empleadosMostrados()[0].id, QStringLiteral("emp-ana"));
    filtro->clear();
    // The filter works on the employees with attendance control, so a name that exists in the
    // staff list can still give the empty state.
    QTest::keyClicks(filtro, QStringLiteral("caro")); // no attendance control
    EXPECT_TRUE(tab->empleadosMostrados().empty());
    EXPECT_TRUE(hijo<QWidget>("vacioAsistencias")->isVisible());
    EXPECT_FALSE(tab->matriz()->isVisible());
    test::saveScreenshot(*tab, QStringLiteral("asistencias_tab_vacio"));
    // The empty state has its own import button, which has to pass on the business of the tab.
    QTest::mouseClick(hijo<QPushButton>("importarVacio"), Qt::LeftButton);
    EXPECT_EQ(importaciones, QStringList{QStringLiteral("neg")});
    QTest::mouseClick(limpiar, Qt::LeftButton);
    EXPECT_TRUE(filtro->text().isEmpty());
    EXPECT_EQ(tab->empleadosMostrados().size(), 3u);
    EXPECT_TRUE(tab->matriz()->isVisible());
}

TEST_F(AsistenciasTabTest, TheControlBarWrapsAroundItsBreakpoint) {
    auto* barra = tab->barra();
    auto* navegador = hijo<QWidget>("navegadorSemana");
    auto* selector = hijo<QWidget>("selectorVista");
    // This local hides the fixture's manual clock of the same name; here it is the button that
    // opens the time clock.
    auto* reloj = hijo<QPushButton>("botonReloj");
    for (int ancho : {800, 782}) {
        tab->resize(ancho, 900);
        QApplication::processEvents();
        SCOPED_TRACE(barra->width());
        // Compares the mode with the bar's own width instead of expecting a fixed answer, since
        // the bar need not be as wide as the tab around it.
        EXPECT_EQ(barra->width() >= BarraControlAsistencias::kAnchoUnaLinea, barra->modoAncho());
    }
    tab->resize(1180, 900);
    QApplication::processEvents();
    ASSERT_TRUE(barra->modoAncho());
    // One flow: the navigator, the switch right after it, then the chip and the buttons.
    EXPECT_EQ(selector->mapTo(barra, QPoint()).y(), navegador->mapTo(barra, QPoint()).y());
    EXPECT_LT(selector->mapTo(barra, QPoint()).x(), barra->width() / 2);
    EXPECT_GT(reloj->mapTo(barra, QPoint()).x(), hijo<QPushButton>("botonReglas")->mapTo(barra, QPoint()).x());

    tab->resize(740, 900);
    QApplication::processEvents();
    ASSERT_FALSE(barra->modoAncho());
    // The navigator at the left, the switch at the right of the same row, the rest under them.
    EXPECT_EQ(selector->mapTo(barra, QPoint()).y(), navegador->mapTo(barra, QPoint()).y());
    // Two pixels of play for the right edge.
    EXPECT_GE(selector->mapTo(barra, QPoint()).x() + selector->width(), barra->width() - 2);
    EXPECT_GT(reloj->mapTo(barra, QPoint()).y(), navegador->mapTo(barra, QPoint()).y());
    EXPECT_TRUE(reloj->isVisible());
    tab->resize(390, 900);
    QApplication::processEvents();
    EXPECT_TRUE(reloj->isVisible());
    // Even on a phone's width the last button has to end inside the bar instead of being cut off.
    EXPECT_LE(reloj->mapTo(barra, QPoint()).x() + reloj->width(), barra->width());
}

TEST_F(AsistenciasTabTest, TypedReaderCodesCheckInOneReadAtATime) {
    // The reply carries more than the notice shows: 09:25:40 becomes 09:25, and 25.7 minutes
    // become 25, cut and not rounded to 26.
    repo->respuesta = Json{{"ok", true},
                           {"tipo_checado", "entrada"},
                           {"estado_entrada", "retardo"},
                           {"hora_entrada", "09:25:40"},
                           {"minutos_retardo", 25.7}};
    // Holds the reply back, so the second code surely arrives while the first check-in is still
    // under way. Without it the first could finish early and the second would count as a new read.
    repo->retener();
    leer(QStringLiteral("0077300003"));
    // Waits until the call has reached the repository; the busy flag is looked at only after that.
    ASSERT_TRUE(test::waitUntil([&] { return repo->llamadasHechas().size() == 1; }));
    EXPECT_TRUE(tab->procesandoLectura());
    leer(QStringLiteral("0077700007")); // Dani's code while Ana's is sent: dropped, no notice
    repo->soltar();
    const QString esperado = QStringLiteral("🟢 Entrada registrada: Ana López (09:25) - Retardo (+25m) ⚠️");
    ASSERT_TRUE(test::waitUntil([&] { return hayAviso(esperado); })) << avisos().join(" | ").toStdString();
    // Only Ana's check-in was sent. Dani's code is not queued either: it does not follow once the
    // reply is in.
    EXPECT_EQ(repo->llamadasHechas(), QStringList{QStringLiteral("emp-ana/huella")});
    EXPECT_FALSE(tab->procesandoLectura());
    EXPECT_EQ(avisos().size(), 1);
    test::saveScreenshot(*tab, QStringLiteral("asistencias_tab_checado"));

    // Exits, with and without overtime, and a reply without an hour.
    quitarAvisos();
    repo->respuesta = Json{{"ok", true}, {"tipo_checado", "salida"}, {"hora_salida", "19:40"}, {"minutos_extra", 100}};
    // Beto has no fingerprint code, so this read goes by his QR token.
    leer(QStringLiteral("tok-beto"));
    ASSERT_TRUE(test::waitUntil([&] {
        return hayAviso(QStringLiteral("🔵 Salida registrada: Beto Ruiz (19:40) - +100m extras 🔵"));
    })) << avisos().join(" | ").toStdString();
    quitarAvisos();
    // A type other than entrada is worded as an exit, and a missing hour leaves the brackets
    // empty.
    repo->respuesta = Json{{"ok", true}, {"tipo_checado", "otro"}};
    leer(QStringLiteral("0077700007"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return hayAviso(QStringLiteral("🔵 Salida registrada: Dani Peña () - Salida normal ✅")); }));

    // A refusal says the backend's reason, not a success.
    quitarAvisos();
    repo->respuesta = Json{{"ok", false}, {"mensaje", "Ya registraste tu salida de hoy."}};
    leer(QStringLiteral("0077300003"));
    ASSERT_TRUE(test::waitUntil([&] { return hayAviso(QStringLiteral("Ya registraste tu salida de hoy.")); }));
    // The wording comes from the backend, so the kind of the notice is what marks it as a refusal.
    EXPECT_EQ(tab->findChildren<SnackBar*>().front()->kind(), SnackBar::Kind::error);

    // Nobody's code, and an employee without attendance control: a notice and no punch.
    quitarAvisos();
    const int llamadas = static_cast<int>(repo->llamadasHechas().size());
    leer(QStringLiteral("9999"));
    // No wait is needed: a code that leads to no check-in gets its notice while the keys are still
    // being handled.
    EXPECT_TRUE(
        hayAviso(QStringLiteral("⚠️ Huella dactilar no reconocida. Verifica que el colaborador esté enrolado.")));
    leer(QStringLiteral("0077500005"));
    EXPECT_TRUE(hayAviso(QStringLiteral("⚠️ Caro Díaz no tiene activo el control de asistencias.")));
    // Gives a check-in that was wrongly queued the chance to start before the calls are counted.
    QApplication::processEvents();
    EXPECT_EQ(repo->llamadasHechas().size(), llamadas);

    // A failed punch.
    quitarAvisos();
    // With an empty reply the repository fails the call, as the text of the notice below shows.
    repo->respuesta = Json();
    leer(QStringLiteral("0077300003"));
    ASSERT_TRUE(test::waitUntil([&] { return hayAviso(QStringLiteral("Error al registrar checado: sin red")); }))
        << avisos().join(" | ").toStdString();
    // The flag has to be cleared after a failure too; if it stayed set, every later code would be
    // dropped as read while busy.
    EXPECT_FALSE(tab->procesandoLectura());

    // Typing into the filter is never a read.
    quitarAvisos();
    auto* filtro = hijo<QLineEdit>("filtroColaborador");
    // With the focus in a text field the same code and Enter are ordinary typing, although the
    // code is one that would check Ana in.
    filtro->setFocus();
    QTest::keyClicks(filtro, QStringLiteral("0077300003"));
    QTest::keyClick(filtro, Qt::Key_Return);
    EXPECT_TRUE(avisos().isEmpty());
}

TEST_F(AsistenciasTabTest, TheTimeClockOverTheTabTakesTheReadsAndHandsThemBack) {
    QTest::mouseClick(hijo<QPushButton>("botonReloj"), Qt::LeftButton);
    auto* reloj = tab->findChild<ModalRelojChecador*>();
    ASSERT_NE(reloj, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return reloj->isVisible(); }));
    QApplication::setActiveWindow(reloj);
    // The reader has one active owner at a time. Opening the clock takes it from the tab, so a
    // code is not handled twice.
    EXPECT_EQ(lector->activeOwner(), QString::fromLatin1(ModalRelojChecador::kDueno));
    // leer types into the focused widget, so the focus has to be inside the clock first.
    reloj->setFocus();
    leer(QStringLiteral("0077300003"));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* t = reloj->findChild<QWidget*>(QStringLiteral("tarjetaResultado"));
        return t != nullptr && t->isVisible();
    }));
    EXPECT_EQ(repo->llamadasHechas().size(), 1);
    EXPECT_TRUE(avisos().isEmpty()); // the clock's own card, no notice from the tab
    test::saveScreenshot(*reloj, QStringLiteral("asistencias_tab_reloj"));
    QPointer<ModalRelojChecador> vigia(reloj);
    reloj->findChild<QToolButton*>(QStringLiteral("cerrarReloj"))->click();
    // Waits for the clock to be deleted, not just hidden, before asking who owns the reader.
    ASSERT_TRUE(test::waitUntil([&] { return vigia.isNull(); }));
    EXPECT_EQ(lector->activeOwner(), QString::fromLatin1(AsistenciasTabView::kDueno));

    QApplication::setActiveWindow(tab.get());
    leer(QStringLiteral("0077300003"));
    // The second call is the tab's own. The notice is awaited as well, because it appears only
    // after the reply.
    ASSERT_TRUE(test::waitUntil([&] { return repo->llamadasHechas().size() == 2 && !avisos().isEmpty(); }));
    EXPECT_TRUE(avisos().front().startsWith(QStringLiteral("🟢 Entrada registrada: Ana López")));
}

TEST_F(AsistenciasTabTest, TheTimelineChoosesItsDayPerWeekAndARowTapOpensTheDetail) {
    QTest::mouseClick(hijo<QPushButton>("vistaGantt"), Qt::LeftButton);
    auto* gantt = tab->gantt();
    ASSERT_TRUE(gantt->isVisible());
    EXPECT_EQ(gantt->diaSeleccionado().date(), kHoy);
    // The chips count from 0, so chipDia2 is Wednesday.
    auto* chipHoy = gantt->findChild<QPushButton*>(QStringLiteral("chipDia2"));
    EXPECT_EQ(chipHoy->text(), QStringLiteral("MIÉ 11"));
    EXPECT_TRUE(chipHoy->isChecked());
    test::saveScreenshot(*tab, QStringLiteral("asistencias_tab_gantt_tablet"));

    QTest::mouseClick(gantt->findChild<QPushButton*>(QStringLiteral("chipDia0")), Qt::LeftButton);
    EXPECT_EQ(gantt->diaSeleccionado().date(), kLunes);
    // A second click on the chosen chip must not uncheck it: one day is chosen at all times.
    QTest::mouseClick(gantt->findChild<QPushButton*>(QStringLiteral("chipDia0")), Qt::LeftButton);
    EXPECT_EQ(gantt->diaSeleccionado().date(), kLunes);
    EXPECT_TRUE(gantt->findChild<QPushButton*>(QStringLiteral("chipDia0"))->isChecked());

    QTest::mouseClick(hijo<QToolButton>("semanaAnterior"), Qt::LeftButton);
    semanaCargada();
    EXPECT_EQ(gantt->diaSeleccionado().date(), kLunes.addDays(-7)); // another week: its Monday
    QTest::mouseClick(hijo<QPushButton>("etiquetaSemana"), Qt::LeftButton);
    semanaCargada();
    EXPECT_EQ(gantt->diaSeleccionado().date(), kHoy); // back to this week: today again

    // The track: 160 + W, W never under 480.
    auto* linea = gantt->linea();
    EXPECT_GE(linea->anchoPista(), 480);
    // 160 pixels are the fixed part beside the track. A track with a fraction is rounded up so
    // that its end is not cut off.
    EXPECT_EQ(linea->width(), 160 + static_cast<int>(std::ceil(linea->anchoPista())));

    // A tap on Beto's row opens his day.
    const int y = gantt::LineaTiempoGantt::kAltoRegla + gantt::LineaTiempoGantt::kAltoFila + 20;
    QTest::mouseClick(linea, Qt::LeftButton, {}, QPoint(300, y));
    auto* detalle = tab->findChild<ModalDetalleAsistenciaDia*>();
    ASSERT_NE(detalle, nullptr);
    EXPECT_EQ(detalle->findChild<QLabel*>(QStringLiteral("tituloDialogo"))->text(), QStringLiteral("Beto Ruiz"));
    // The dialog starts from the stored row of the chosen day and not from a blank one.
    EXPECT_EQ(detalle->filaAGuardar().estadoEntrada, QStringLiteral("falta"));
    EXPECT_EQ(detalle->filaAGuardar().fecha.date(), kHoy);
    test::saveScreenshot(*tab, QStringLiteral("asistencias_tab_gantt_detalle"));
    detalle->findChild<QToolButton*>(QStringLiteral("cerrarDetalle"))->click();
    QApplication::processEvents();

    tab->resize(400, 900);
    QApplication::processEvents();
    // At 400 pixels the track stops shrinking at its minimum, so the content is 160 + 480 = 640
    // wide, more than the view.
    EXPECT_DOUBLE_EQ(linea->anchoPista(), 480.0);
    auto* desplazamiento = gantt->desplazamiento();
    EXPECT_GT(linea->width(), desplazamiento->viewport()->width()); // scrolls sideways
    test::saveScreenshot(*tab, QStringLiteral("asistencias_tab_gantt_telefono"));
}

// Taps the day cell of a matrix row and answers the detail that opens.
ModalDetalleAsistenciaDia* abrirCelda(AsistenciasTabView& tab, int filaIndice, int dia) {
    // visualRect answers in the coordinates of the viewport, so the click has to go to the
    // viewport and not to the table, whose headers would shift it. The day number serves as the
    // column. Returns nullptr if no detail opened.
    auto* tabla = tab.matriz()->tabla();
    const QRect celda = tabla->visualRect(tabla->model()->index(filaIndice, dia));
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, celda.center());
    return tab.findChild<ModalDetalleAsistenciaDia*>();
}

// A missing label gives a text that matches no expectation, so the comparison fails with a
// readable message instead of a null dereference.
QString texto(QWidget* dentro, const char* nombre) {
    auto* l = dentro->findChild<QLabel*>(QString::fromLatin1(nombre));
    return l != nullptr ? l->text() : QStringLiteral("<ninguno>");
}

TEST_F(AsistenciasTabTest, ACorrectionOfADayWithoutARowIsStoredOnceAndShownAfterTheReload) {
    // Row 2 is Dani, since Caro has no row in the matrix.
    auto* detalle = abrirCelda(*tab, 2, 1); // Dani, Monday: no row
    ASSERT_NE(detalle, nullptr);
    EXPECT_EQ(texto(detalle, "tituloDialogo"), QStringLiteral("Dani Peña"));
    EXPECT_EQ(texto(detalle, "subtituloDialogo"), QStringLiteral("Lunes 09 marzo, 2026"));
    EXPECT_EQ(texto(detalle, "metodoChecado"), QStringLiteral("PENDIENTE"));
    EXPECT_EQ(texto(detalle, "entradaReal"), QStringLiteral("--:--"));
    EXPECT_EQ(texto(detalle, "salidaReal"), QStringLiteral("--:--"));
    EXPECT_EQ(texto(detalle, "horarioProgramado"), QStringLiteral("Sin horario fijo"));
    auto* estado = detalle->findChild<QComboBox*>(QStringLiteral("estadoAsistencia"));
    // A day without a row opens with Puntual chosen, so saving without touching the list would
    // store a punctual day.
    EXPECT_EQ(estado->currentText(), QStringLiteral("🟢 Puntual"));
    test::saveScreenshot(*tab, QStringLiteral("asistencias_tab_detalle_nuevo"));

    // Looks the entry up by its stored value, since the visible text carries a symbol and a
    // different wording.
    estado->setCurrentIndex(estado->findData(QStringLiteral("justificado")));
    auto* notas = detalle->findChild<QPlainTextEdit*>(QStringLiteral("notasAsistencia"));
    QTest::mouseClick(notas->viewport(), Qt::LeftButton);
    notas->insertPlainText(QStringLiteral("  Cita médica  ")); // typed keys cannot carry the accent
    QPointer<ModalDetalleAsistenciaDia> vigia(detalle);
    auto* guardar = detalle->findChild<QPushButton*>(QStringLiteral("guardarAjuste"));
    QTest::mouseClick(guardar, Qt::LeftButton);
    // The save has not been completed yet at this point, so the dialog and its button still exist;
    // the count of one stored row below shows that the click was ignored.
    QTest::mouseClick(guardar, Qt::LeftButton); // a second click while saving does nothing
    ASSERT_TRUE(test::waitUntil([&] { return vigia.isNull(); }));
    semanaCargada();
    EXPECT_EQ(repo->guardados, 1);
    ASSERT_TRUE(repo->ultimaGuardada.has_value());
    const auto& g = *repo->ultimaGuardada;
    EXPECT_EQ(g.idEmpleado, QStringLiteral("emp-dani"));
    EXPECT_EQ(g.idNegocio, QStringLiteral("neg"));
    EXPECT_EQ(g.fecha.date(), kLunes);
    EXPECT_EQ(g.estadoEntrada, QStringLiteral("justificado"));
    EXPECT_EQ(g.estadoSalida, QStringLiteral("pendiente"));
    // The spaces at both ends are cut before saving.
    EXPECT_EQ(g.notas, QStringLiteral("Cita médica"));
    EXPECT_EQ(g.minutosRetardo, 0);
    // Justifying a day must not invent an entry time for it.
    EXPECT_FALSE(g.entradaReal);
    EXPECT_TRUE(hayAviso(QStringLiteral("Registro de asistencia actualizado.")));
    // The cell changes through the reload that follows the save, so this also shows that the
    // stored row came back.
    EXPECT_EQ(celda(2, 1), QStringLiteral("Permiso"));
}

TEST_F(AsistenciasTabTest, AFailedCorrectionKeepsTheDialogAndItsInputAndAnEmptyNoteKeepsTheRowsOwn) {
    auto* detalle = abrirCelda(*tab, 0, 2); // Ana, Tuesday: late, no check-out
    ASSERT_NE(detalle, nullptr);
    EXPECT_EQ(texto(detalle, "subtituloDialogo"), QStringLiteral("Martes 10 marzo, 2026"));
    EXPECT_EQ(texto(detalle, "entradaReal"), QStringLiteral("09:25 AM"));
    EXPECT_EQ(texto(detalle, "minutosRetardo"), QStringLiteral("+25 min retardo"));
    EXPECT_EQ(texto(detalle, "metodoChecado"), QStringLiteral("HUELLA"));
    EXPECT_EQ(texto(detalle, "horarioProgramado"), QStringLiteral("09:00 a 18:00"));
    auto* estado = detalle->findChild<QComboBox*>(QStringLiteral("estadoAsistencia"));
    EXPECT_EQ(estado->currentData().toString(), QStringLiteral("retardo"));
    auto* notas = detalle->findChild<QPlainTextEdit*>(QStringLiteral("notasAsistencia"));
    EXPECT_EQ(notas->toPlainText(), QStringLiteral("Tráfico"));
    test::saveScreenshot(*tab, QStringLiteral("asistencias_tab_detalle"));

    // The list is changed and the note emptied before the failing save, so the checks after it can
    // show that neither the choice nor the dialog is lost.
    estado->setCurrentIndex(estado->findData(QStringLiteral("puntual")));
    notas->selectAll();
    QTest::keyClick(notas, Qt::Key_Delete);
    // Spaces alone count as an empty note.
    QTest::keyClicks(notas, QStringLiteral("   "));
    repo->fallaGuardado = true;
    auto* guardar = detalle->findChild<QPushButton*>(QStringLiteral("guardarAjuste"));
    QTest::mouseClick(guardar, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return hayAviso(QStringLiteral("Error al actualizar: sin red")); }))
        << avisos().join(" | ").toStdString();
    EXPECT_TRUE(detalle->isVisible());
    // The button has to be usable again, because the retry below clicks it in the same dialog.
    EXPECT_TRUE(guardar->isEnabled());
    EXPECT_EQ(estado->currentData().toString(), QStringLiteral("puntual"));
    EXPECT_EQ(celda(0, 2), QStringLiteral("09:25 | Sin sal.")); // the row is unchanged

    repo->fallaGuardado = false;
    QPointer<ModalDetalleAsistenciaDia> vigia(detalle);
    // The same input is sent again without being typed anew.
    QTest::mouseClick(guardar, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return vigia.isNull(); }));
    ASSERT_TRUE(repo->ultimaGuardada.has_value());
    EXPECT_EQ(repo->ultimaGuardada->estadoEntrada, QStringLiteral("puntual"));
    EXPECT_EQ(repo->ultimaGuardada->minutosRetardo, 25); // an override keeps the minutes late
    // An empty note does not erase the stored one, so this dialog cannot be used to clear a note.
    EXPECT_EQ(repo->ultimaGuardada->notas, QStringLiteral("Tráfico"));
    EXPECT_EQ(repo->ultimaGuardada->estadoSalida, QStringLiteral("sin_checkout"));
    semanaCargada();
    // The colour follows the corrected state and not the 25 minutes that are still in the row.
    EXPECT_EQ(colorEntrada(0, 2), theme::Rol::exito);
}

// The matrix and the week's figures read one evaluation: a working day before today without a row is an
// absence on both, today without a check-in is an absence on neither (the shift is still in progress), and a
// day marked "falta" is one on both.
TEST(CeldaAsistenciaTest, TheMatrixCountsTheAbsencesTheEvaluationCounts) {
    // Mid-morning of the working day: the shift has begun but is not over, which is the case where
    // a missing row must not count yet.
    core::ScopedFixedClock reloj{QDateTime(kHoy, QTime(9, 30))};
    domain::Empleado empleado;
    empleado.id = QStringLiteral("emp-1");
    empleado.controlAsistenciaActivo = true;
    // Monday to Friday, so Saturday and Sunday can add no absence on either side.
    empleado.diasLaborales = {1, 2, 3, 4, 5};
    const QDate lunes = kHoy.addDays(-2);
    domain::AsistenciaEmpleado marcada;
    marcada.idEmpleado = empleado.id;
    marcada.estadoEntrada = QStringLiteral("falta");
    for (const bool conFalta : {false, true}) {
        SCOPED_TRACE(conFalta ? "today marked as an absence" : "today without a row");
        marcada.fecha = QDateTime(kHoy, QTime(0, 0));
        std::vector<domain::AsistenciaEmpleado> filas;
        if (conFalta) {
            filas.push_back(marcada);
        }
        int enMatriz = 0;
        for (int i = 0; i < 7; ++i) {
            const QDate dia = lunes.addDays(i);
            // Only today can have a row, and only in the second round. The pointer stays valid
            // because filas is not changed after this.
            const domain::AsistenciaEmpleado* fila = conFalta && dia == kHoy ? &filas.front() : nullptr;
            // The comparison adds 1 for an absence and 0 otherwise.
            enMatriz += asistencias::celdaDelDia(dia, fila, empleado, kHoy).tipo == asistencias::TipoCelda::falta;
        }
        // Runs without any rules, so the count of absences does not depend on a configuration. The
        // end comes before the start, and the range covers the seven days of the loop above.
        const auto evaluacion = domain::EvaluadorPuntualidadNomina::evaluar(
            filas, std::nullopt, empleado, QDateTime(lunes.addDays(6), QTime(23, 59)), QDateTime(lunes, QTime(0, 0)));
        // Monday and Tuesday are past and have no row: 2. Marking today makes it 3. Thursday and
        // Friday are still to come and count in neither round.
        EXPECT_EQ(enMatriz, conFalta ? 3 : 2);
        EXPECT_EQ(evaluacion.faltas, enMatriz);
    }
}

} // namespace
} // namespace korvel::ui
