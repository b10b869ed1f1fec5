// The period pickers and the date bar offscreen with real clicks and keys: where each picker starts, what it
// offers and refuses, what it hands the ledger's state holder, the dialog-or-sheet rule at 750 px, and the
// bar's buttons and tooltips for each period kind. Screenshots of each picker as dialog and sheet and of the bar.

#include "app/core/utils/clock.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/widgets/erp_fecha_sub_bar.h"
#include "app/presentation/screens/erp/widgets/modal_exportar_reporte_erp.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_mes.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_periodo.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_semana.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace korvel::ui::erp {
namespace {

using test::clicEn;
using test::esperarGuardiaDialogo;
using test::visibleEn;

using test::waitUntil;

// Midnight unless an hour is given. References the pickers store sit at the start of a day, so
// en(2025, 7, 1) equals a stored July 2025 exactly.
QDateTime en(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Finds a descendant by object name, not by its text. A function that returns a value cannot use
// ASSERT, so a missing name is reported here and the null pointer still goes back to the caller.
// The name is read only during the call, so a temporary byte array will do.
template <typename T>
T* hijo(QWidget* w, const char* nombre) {
    T* encontrado = w->findChild<T*>(QString::fromLatin1(nombre));
    EXPECT_NE(encontrado, nullptr) << nombre;
    return encontrado;
}

// The click guard lets a just opened dialog's first clicks through only after the double-click interval.
// The bar as shown once its new label is laid out.
void fotoBarra(QWidget& barra, const QString& nombre) {
    // A changed label asks for its new layout through a posted event. Delivering it here keeps the
    // picture from showing the new text in the old geometry.
    QCoreApplication::sendPostedEvents();
    test::saveScreenshot(barra, nombre);
}

// Wednesday 11 March 2026, 10:00, for every test.
class PickersTest : public ::testing::Test {
protected:
    // The fixed clock is a member and so already runs when the provider is built; anything read
    // from the clock from here on falls on the test's day.
    void SetUp() override { erp = std::make_unique<ErpProvider>(nullptr); }
    // A failed ASSERT leaves a test early, perhaps with a dialog still open that the next test's
    // dialogoFecha() would find, so dialogs are closed first. The window goes before the provider
    // because the bar and pickers inside it were given the provider's raw pointer.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) != nullptr) {
                w->close();
            }
        }
        ventana.reset();
        erp.reset();
    }
    // The fixture owns the window. A second call in the same test destroys the earlier window with
    // all its children, so pointers into it must not be used afterwards.
    QWidget* abrirVentana(int ancho, int alto = 900) {
        ventana = std::make_unique<QWidget>();
        ventana->resize(ancho, alto);
        ventana->show();
        return ventana.get();
    }
    template <typename T>
    T* contenido() {
        return abierto<T>();
    }
    // A closed sheet hides at once and goes later.
    bool abierta() const {
        const auto hojas = ventana->findChildren<BottomSheet*>();
        return std::any_of(hojas.begin(), hojas.end(), [](BottomSheet* h) { return h->isVisible(); });
    }
    // The visible match matters when a picker is reopened: the closed sheet may still be a child
    // of the window with the same type and name. Without a name any T qualifies; with one, a
    // widget can be found as a plain QWidget. Null when nothing is showing.
    template <typename T>
    T* abierto(const QString& nombre = {}) const {
        for (T* w : ventana->findChildren<T*>(nombre)) {
            if (w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    }
    // Searches the application's top-level widgets, not the test window's children. It is static
    // so that the waiting lambdas can call it without capturing anything.
    static DialogoFecha* dialogoFecha() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<DialogoFecha*>(w); d != nullptr && d->isVisible()) {
                return d;
            }
        }
        return nullptr;
    }

    // The calendar's day grid, which takes the keys.
    static QWidget* dias(DialogoFecha* d) {
        // QCalendarWidget gives no public access to its grid, so it is looked up as the table view
        // inside. Focus is set again on each call, before every key.
        auto* v = d->calendario()->findChild<QTableView*>();
        v->setFocus();
        return v;
    }

    // Declared first, so it is built before the provider and the window and destroyed after them.
    core::ScopedFixedClock reloj{en(2026, 3, 11, 10)};
    std::unique_ptr<ErpProvider> erp;
    std::unique_ptr<QWidget> ventana;
};

TEST_F(PickersTest, TheMonthPickerRefusesFutureMonthsAndSetsTheChosenMonth) {
    abrirVentana(1000);
    // The future is taken as soon as the sheet is shown and finishes when the sheet closes, which
    // is how the test learns that a click was accepted.
    QFuture<QVariant> hoja = ModalFiltroMes::show(ventana.get(), erp.get())->result();
    esperarGuardiaDialogo();
    auto* m = contenido<ModalFiltroMes>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->anioSeleccionado(), 2026);
    EXPECT_FALSE(hijo<QToolButton>(m, "anioSiguiente")->isEnabled());
    // Today lies in March, so months 1 to 3 are open and 4 to 12 are closed: the running month
    // itself can be chosen.
    for (int mes = 1; mes <= 12; ++mes) {
        EXPECT_EQ(hijo<QPushButton>(m, QStringLiteral("mes%1").arg(mes).toLatin1().constData())->isEnabled(), mes <= 3)
            << mes;
    }
    EXPECT_EQ(hijo<QPushButton>(m, "mes3")->property("seleccionado").toBool(), true);
    // isVisibleTo asks about the button relative to the picker, so the answer does not depend on
    // whether the window itself is on screen.
    EXPECT_FALSE(hijo<QPushButton>(m, "irMesActual")->isVisibleTo(m)) << "already on this month";
    test::saveScreenshot(*ventana, QStringLiteral("erp_filtro_mes_dialogo"));

    // A click on a disabled April does nothing.
    clicEn(hijo<QPushButton>(m, "mes4"));
    EXPECT_TRUE(abierta());

    // In 2025 no month is in the future, so December opens up, the forward arrow works again and
    // the shortcut to the current month appears.
    clicEn(hijo<QToolButton>(m, "anioAnterior"));
    EXPECT_EQ(hijo<QLabel>(m, "anioVisible")->text(), QStringLiteral("2025"));
    EXPECT_TRUE(hijo<QToolButton>(m, "anioSiguiente")->isEnabled());
    EXPECT_TRUE(hijo<QPushButton>(m, "mes12")->isEnabled());
    EXPECT_TRUE(hijo<QPushButton>(m, "irMesActual")->isVisibleTo(m));
    // Picking a month is also the confirmation: the sheet closes and the provider gets the month
    // kind with the first day of that month as reference.
    clicEn(hijo<QPushButton>(m, "mes7"));
    EXPECT_TRUE(waitUntil([&] { return hoja.isFinished(); }, 5000));
    EXPECT_EQ(erp->estado().filtroPeriodo(), ErpPeriodoFiltro::mes);
    EXPECT_EQ(erp->estado().fechaReferencia(), en(2025, 7, 1));
    EXPECT_EQ(erp->estado().etiquetaRangoActivo(), QStringLiteral("Julio 2025"));

    // "Ir al Mes Actual" from another year comes back to March 2026.
    hoja = ModalFiltroMes::show(ventana.get(), erp.get())->result();
    esperarGuardiaDialogo();
    // The old pointer belongs to the closed sheet, so the picker is looked up again.
    m = contenido<ModalFiltroMes>();
    // The picker opens on the year of the stored reference, July 2025, not on today's year.
    EXPECT_EQ(m->anioSeleccionado(), 2025);
    clicEn(hijo<QPushButton>(m, "irMesActual"));
    EXPECT_TRUE(waitUntil([&] { return hoja.isFinished(); }, 5000));
    // The shortcut chooses as well as navigates, and what it stores is the first of the month, not
    // the 11th.
    EXPECT_EQ(erp->estado().fechaReferencia(), en(2026, 3, 1));
}

TEST_F(PickersTest, TheWeekPickerListsTheMonthsWeeksAndSetsTheChosenMonday) {
    abrirVentana(1000);
    QFuture<QVariant> hoja = ModalFiltroSemana::show(ventana.get(), erp.get())->result();
    esperarGuardiaDialogo();
    auto* s = contenido<ModalFiltroSemana>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mesVisualizado(), QDate(2026, 3, 1));
    EXPECT_EQ(hijo<QLabel>(s, "mesVisible")->text(), QStringLiteral("MAR 2026"));
    EXPECT_EQ(hijo<QLabel>(s, "lineaMes")->text(), QStringLiteral("Semanas de Marzo 2026"));
    EXPECT_FALSE(hijo<QToolButton>(s, "mesSiguiente")->isEnabled());
    // 1 March 2026 is a Sunday, so its week starts on 23 February; 31 March is a Tuesday, so the
    // last row runs from 30 March to 5 April. That makes six rows.
    ASSERT_EQ(s->semanas().size(), 6u);
    // A week is refused when its Monday lies after today. Row 2 starts on 9 March and stays open
    // although it ends on the 15th; row 3 starts on the 16th and is closed.
    const bool habilitadas[] = {true, true, true, false, false, false};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(s->fila(i)->isEnabled(), habilitadas[i]) << i;
    }
    EXPECT_TRUE(s->fila(2)->property("seleccionado").toBool()) << "9 - 15 Mar holds today";
    EXPECT_EQ(s->fila(0)->findChild<QLabel*>("insigniaSemana")->text(), QStringLiteral("S9"));
    EXPECT_EQ(s->fila(0)->findChild<QLabel*>("tituloSemana")->text(), QStringLiteral("Semana 9"));
    EXPECT_EQ(s->fila(0)->findChild<QLabel*>("fechasSemana")->text(), QStringLiteral("23 feb - 1 mar"));
    test::saveScreenshot(*ventana, QStringLiteral("erp_filtro_semana_dialogo"));

    // Row 4, counted from zero, is 23 to 29 March.
    clicEn(s->fila(4));
    EXPECT_TRUE(abierta()) << "a future week cannot be chosen";

    // Back to December 2025: its last row is week 1 of 2026.
    clicEn(hijo<QToolButton>(s, "mesAnterior"));
    clicEn(hijo<QToolButton>(s, "mesAnterior"));
    clicEn(hijo<QToolButton>(s, "mesAnterior"));
    EXPECT_EQ(s->mesVisualizado(), QDate(2025, 12, 1));
    EXPECT_TRUE(hijo<QToolButton>(s, "mesSiguiente")->isEnabled());
    // 1 December 2025 is a Monday, so no row is spent on November. The rows start on the 1st, 8th,
    // 15th, 22nd and 29th.
    ASSERT_EQ(s->semanas().size(), 5u);
    EXPECT_EQ(s->fila(4)->findChild<QLabel*>("tituloSemana")->text(), QStringLiteral("Semana 1"));
    clicEn(s->fila(4));
    EXPECT_TRUE(waitUntil([&] { return hoja.isFinished(); }, 5000));
    EXPECT_EQ(erp->estado().filtroPeriodo(), ErpPeriodoFiltro::semana);
    // The reference is the week's Monday, so its year is 2025 while the label names week 1, which
    // ISO counts to 2026 because its Thursday is 1 January.
    EXPECT_EQ(erp->estado().fechaReferencia(), en(2025, 12, 29));
    EXPECT_EQ(erp->estado().etiquetaRangoActivo(), QStringLiteral("Semana 1 (29 dic - 4 ene)"));
}

TEST_F(PickersTest, TheCustomPeriodKeepsTheEndBetweenTheStartAndTodayAndAppliesTheChoice) {
    abrirVentana(1000);
    QFuture<QVariant> hoja = ModalFiltroPeriodo::show(ventana.get(), erp.get())->result();
    esperarGuardiaDialogo();
    auto* p = contenido<ModalFiltroPeriodo>();
    ASSERT_NE(p, nullptr);
    // Captures p by reference, so after p is pointed at a reopened picker the same lambda reads
    // the new one.
    const auto dia = [&](const char* campo) { return hijo<QPushButton>(p, campo)->findChild<QLabel*>("dia")->text(); };
    // Thirty days back from 11 March: 11 days reach the end of February, 19 more reach the 9th.
    EXPECT_EQ(dia("desde"), QStringLiteral("09/02/2026")) << "the last 30 days";
    EXPECT_EQ(dia("hasta"), QStringLiteral("11/03/2026"));
    test::saveScreenshot(*ventana, QStringLiteral("erp_filtro_periodo_dialogo"));

    // The start: a day picker from 2020; choosing 5 March (six days back with the left arrow) keeps the end.
    clicEn(hijo<QPushButton>(p, "desde"));
    ASSERT_TRUE(waitUntil([] { return dialogoFecha() != nullptr; }, 5000));
    DialogoFecha* d = dialogoFecha();
    EXPECT_EQ(d->calendario()->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(d->calendario()->maximumDate(), QDate(2026, 3, 11));
    EXPECT_EQ(d->calendario()->selectedDate(), QDate(2026, 2, 9));
    // From 9 February, 19 steps reach the 28th and 5 more reach 5 March.
    for (int i = 0; i < 24; ++i) {
        QTest::keyClick(dias(d), Qt::Key_Right);
    }
    // Return accepts the selected day and closes the calendar; the picker beneath stays open with
    // its new start.
    QTest::keyClick(dias(d), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return dialogoFecha() == nullptr; }, 5000));
    EXPECT_EQ(dia("desde"), QStringLiteral("05/03/2026"));
    EXPECT_EQ(p->rango().inicio, en(2026, 3, 5));

    // The end: never before the start nor after today, whatever the keys ask for.
    clicEn(hijo<QPushButton>(p, "hasta"));
    ASSERT_TRUE(waitUntil([] { return dialogoFecha() != nullptr; }, 5000));
    d = dialogoFecha();
    // The lower limit is the start chosen a moment ago, no longer 2020.
    EXPECT_EQ(d->calendario()->minimumDate(), QDate(2026, 3, 5));
    EXPECT_EQ(d->calendario()->maximumDate(), QDate(2026, 3, 11));
    // Twenty steps back from 11 March would reach 19 February. The calendar stops at its minimum
    // after six, and the rest change nothing.
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(dias(d), Qt::Key_Left);
    }
    EXPECT_EQ(d->calendario()->selectedDate(), QDate(2026, 3, 5));
    // One step off the limit, so the accepted end differs both from the start and from the end
    // shown before.
    QTest::keyClick(dias(d), Qt::Key_Right);
    QTest::keyClick(dias(d), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return dialogoFecha() == nullptr; }, 5000));
    EXPECT_EQ(dia("hasta"), QStringLiteral("06/03/2026"));

    clicEn(hijo<QPushButton>(p, "aplicarFiltro"));
    EXPECT_TRUE(waitUntil([&] { return hoja.isFinished(); }, 5000));
    EXPECT_EQ(erp->estado().filtroPeriodo(), ErpPeriodoFiltro::periodo);
    EXPECT_FALSE(erp->estado().filtroTodos());
    EXPECT_EQ(erp->estado().fechaInicio(), en(2026, 3, 5));
    EXPECT_EQ(erp->estado().fechaFin(), en(2026, 3, 6));
    // The stored end is the start of the last day; the range used for filtering stretches it to
    // the last millisecond, so 6 March counts in full.
    EXPECT_EQ(erp->estado().rango().second, QDateTime(QDate(2026, 3, 6), QTime(23, 59, 59, 999)));

    // Reopened: the stored range. The whole-history switch dims and locks the days, and applying it keeps the
    // stored custom dates.
    hoja = ModalFiltroPeriodo::show(ventana.get(), erp.get())->result();
    esperarGuardiaDialogo();
    p = contenido<ModalFiltroPeriodo>();
    EXPECT_EQ(dia("desde"), QStringLiteral("05/03/2026"));
    clicEn(hijo<ToggleSwitch>(p, "verTodos"));
    // The switch changes the picker's own range at once; the provider is checked only after the
    // apply button.
    EXPECT_TRUE(p->rango().verTodos);
    EXPECT_FALSE(hijo<QPushButton>(p, "desde")->isEnabled());
    clicEn(hijo<QPushButton>(p, "hasta"));
    EXPECT_EQ(dialogoFecha(), nullptr);
    test::saveScreenshot(*ventana, QStringLiteral("erp_filtro_periodo_todos"));
    clicEn(hijo<QPushButton>(p, "aplicarFiltro"));
    EXPECT_TRUE(waitUntil([&] { return hoja.isFinished(); }, 5000));
    EXPECT_TRUE(erp->estado().filtroTodos());
    // Whole history is a flag beside the kind, not a kind of its own: the filter stays on the
    // custom period with its dates.
    EXPECT_EQ(erp->estado().filtroPeriodo(), ErpPeriodoFiltro::periodo);
    EXPECT_EQ(erp->estado().fechaInicio(), en(2026, 3, 5));
    EXPECT_EQ(erp->estado().fechaFin(), en(2026, 3, 6));

    // Closing with × changes nothing.
    hoja = ModalFiltroPeriodo::show(ventana.get(), erp.get())->result();
    esperarGuardiaDialogo();
    p = contenido<ModalFiltroPeriodo>();
    clicEn(hijo<ToggleSwitch>(p, "verTodos"));
    clicEn(hijo<QToolButton>(p, "cerrar"));
    // The future finishes on a plain close too, so a finished future alone does not prove that
    // something was chosen.
    EXPECT_TRUE(waitUntil([&] { return hoja.isFinished(); }, 5000));
    // The flag was stored as true and the click flipped only the picker's switch, so true here
    // means the change was dropped.
    EXPECT_TRUE(erp->estado().filtroTodos());
}

TEST_F(PickersTest, EachPickerIsADialogFrom750PixelsAndASheetBelow) {
    // std::function lets the plain show functions share a table with the export dialog, whose show
    // takes no provider and needs a lambda. ancho is the widest the panel may be as a dialog.
    const struct {
        const char* nombre;
        std::function<BottomSheet*(QWidget*, ErpProvider*)> abrir;
        int ancho;
    } pickers[] = {
        {"mes", &ModalFiltroMes::show, 420},
        {"semana", &ModalFiltroSemana::show, 440},
        {"periodo", &ModalFiltroPeriodo::show, 440},
        {"exportar", [](QWidget* w, ErpProvider*) { return ModalExportarReporteErp::show(w); }, 460},
    };
    for (const auto& p : pickers) {
        // The two widths on either side of the rule, so a shift of one pixel in the limit fails
        // the test.
        for (const int ancho : {750, 749}) {
            abrirVentana(ancho);
            BottomSheet* hoja = p.abrir(ventana.get(), erp.get());
            // Runs the pending events once so the panel has its place before its geometry is read.
            QTest::qWait(0);
            const QRect panel = hoja->panel()->geometry();
            if (ancho == 750) {
                EXPECT_LE(panel.width(), p.ancho) << p.nombre;
                // QRect's bottom is top + height - 1, so a panel resting on the lower edge of a
                // 900-pixel window ends at 899. A dialog must end above that, a sheet exactly
                // there.
                EXPECT_LT(panel.bottom(), ventana->height() - 1) << p.nombre << " is a centred dialog";
            } else {
                EXPECT_EQ(panel.bottom(), ventana->height() - 1) << p.nombre << " is a sheet";
                EXPECT_GT(panel.width(), p.ancho) << p.nombre;
            }
            test::saveScreenshot(*ventana, QStringLiteral("erp_%1_%2")
                                               .arg(QLatin1String(p.nombre))
                                               .arg(ancho == 750 ? QStringLiteral("dialogo") : QStringLiteral("hoja")));
            // Closes the sheet before the next round replaces the window under it.
            hoja->finish();
        }
    }
}

TEST_F(PickersTest, TheExportDialogCarriesTheCategoryItWasOpenedFor) {
    abrirVentana(1000);
    ModalExportarReporteErp::show(ventana.get(), QStringLiteral("cat-1"), QStringLiteral("Insumos"));
    esperarGuardiaDialogo();
    auto* e = contenido<ModalExportarReporteErp>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->idCategoriaFiltro(), QStringLiteral("cat-1"));
    // Only the beginning is compared; what follows the bullet is left open.
    EXPECT_TRUE(hijo<QLabel>(e, "ambitoExportacion")->text().startsWith(QStringLiteral("Insumos • ")));
    clicEn(hijo<QToolButton>(e, "cerrar"));
    // No future was kept here, so the close is observed through the sheet's visibility.
    EXPECT_TRUE(waitUntil([&] { return !abierta(); }, 5000));
}

TEST_F(PickersTest, TheDateBarStepsThePeriodAndOpensThePickerOfItsKind) {
    abrirVentana(600, 400);
    // The window is the bar's parent and deletes it; the raw pointer holds until TearDown.
    auto* barra = new ErpFechaSubBar(erp.get(), ventana.get());
    barra->setGeometry(10, 10, 560, 48);
    barra->show();
    // Looks the label up and reads it on every call, so each check sees the current text.
    const auto etiqueta = [&] { return barra->findChild<QLabel*>("etiquetaRango")->text(); };

    // This month: back is allowed, forward is at its limit.
    EXPECT_EQ(etiqueta(), QStringLiteral("Marzo 2026"));
    EXPECT_EQ(barra->anterior()->toolTip(), QStringLiteral("Período anterior"));
    EXPECT_FALSE(barra->siguiente()->isEnabled());
    EXPECT_EQ(barra->siguiente()->toolTip(), QStringLiteral("Límite alcanzado (actualidad)"));
    fotoBarra(*barra, QStringLiteral("erp_fecha_barra_mes"));
    clicEn(barra->anterior());
    EXPECT_EQ(etiqueta(), QStringLiteral("Febrero 2026"));
    EXPECT_TRUE(barra->siguiente()->isEnabled());
    EXPECT_EQ(barra->siguiente()->toolTip(), QStringLiteral("Período siguiente"));
    clicEn(barra->siguiente());
    EXPECT_EQ(etiqueta(), QStringLiteral("Marzo 2026"));
    clicEn(barra->siguiente());
    EXPECT_EQ(etiqueta(), QStringLiteral("Marzo 2026")) << "a disabled step moves nothing";

    // Each kind opens its picker from the centre.
    const struct {
        // The day kind is missing from the table because its picker is a separate calendar dialog,
        // not a sheet in the window; it is tested further down.
        ErpPeriodoFiltro filtro;
        const char* abierto;
        const char* captura;
    } tipos[] = {
        {ErpPeriodoFiltro::mes, "ModalFiltroMes", "mes"},
        {ErpPeriodoFiltro::semana, "ModalFiltroSemana", "semana"},
        {ErpPeriodoFiltro::periodo, "ModalFiltroPeriodo", "periodo"},
        {ErpPeriodoFiltro::anio, "SelectorAnio", "anio"},
    };
    for (const auto& t : tipos) {
        erp->setFiltroPeriodo(t.filtro);
        // Puts every kind back on today's period, so forward starts at its limit whatever the
        // round before left behind.
        erp->setFechaReferencia(core::Clock::now());
        fotoBarra(*barra, QStringLiteral("erp_fecha_barra_") + QLatin1String(t.captura));
        // The custom period is left out of the stepping checks; for it only the picture and the
        // picker are tested.
        if (t.filtro != ErpPeriodoFiltro::periodo) {
            // At today's period forward is at its limit; one step back opens it again.
            EXPECT_FALSE(barra->siguiente()->isEnabled()) << t.captura;
            EXPECT_EQ(barra->siguiente()->toolTip(), QStringLiteral("Límite alcanzado (actualidad)")) << t.captura;
            EXPECT_EQ(barra->anterior()->toolTip(), QStringLiteral("Período anterior"));
            const QString antes = etiqueta();
            // One step back and one forward must land on the same label, whatever the length of
            // the kind's step.
            clicEn(barra->anterior());
            EXPECT_NE(etiqueta(), antes) << t.captura;
            EXPECT_TRUE(barra->siguiente()->isEnabled()) << t.captura;
            EXPECT_EQ(barra->siguiente()->toolTip(), QStringLiteral("Período siguiente")) << t.captura;
            clicEn(barra->siguiente());
            EXPECT_EQ(etiqueta(), antes) << t.captura;
        }
        clicEn(barra->centro());
        QWidget* picker = abierto<QWidget>(QLatin1String(t.abierto));
        ASSERT_NE(picker, nullptr) << t.abierto;
        // Closed from code, so no wait for the click guard is needed. The wait that follows keeps
        // this sheet from being visible when the next round looks for its picker.
        BottomSheet::of(picker)->finish();
        ASSERT_TRUE(waitUntil([&] { return !abierta(); }, 5000));
    }

    // The year list: 2020 to this year, the reference's year marked; a year sets its 1 January.
    clicEn(barra->centro());
    // The loop ended on the year kind, so the centre opens the year list.
    auto* anios = abierto<QWidget>(QStringLiteral("SelectorAnio"));
    ASSERT_NE(anios, nullptr);
    // Real clicks follow, so this time the guard has to run out first.
    esperarGuardiaDialogo();
    EXPECT_NE(anios->findChild<QPushButton*>("anio2020"), nullptr);
    EXPECT_EQ(anios->findChild<QPushButton*>("anio2027"), nullptr);
    EXPECT_TRUE(anios->findChild<QPushButton*>("anio2026")->property("seleccionado").toBool());
    clicEn(anios->findChild<QPushButton*>("anio2024"));
    ASSERT_TRUE(waitUntil([&] { return !abierta(); }, 5000));
    EXPECT_EQ(erp->estado().fechaReferencia(), en(2024, 1, 1));
    EXPECT_EQ(etiqueta(), QStringLiteral("2024"));

    // The day: the bounded day picker up to today; a chosen day becomes the reference.
    erp->setFiltroPeriodo(ErpPeriodoFiltro::dia);
    // Changing the kind keeps the reference: 1 January 2024 is now read as a single day, far from
    // the limit.
    EXPECT_TRUE(barra->siguiente()->isEnabled()) << "a day of 2024";
    EXPECT_EQ(barra->siguiente()->toolTip(), QStringLiteral("Período siguiente"));
    fotoBarra(*barra, QStringLiteral("erp_fecha_barra_dia"));
    clicEn(barra->centro());
    ASSERT_TRUE(waitUntil([] { return dialogoFecha() != nullptr; }, 5000));
    DialogoFecha* d = dialogoFecha();
    EXPECT_EQ(d->calendario()->maximumDate(), QDate(2026, 3, 11));
    EXPECT_EQ(d->calendario()->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(d->calendario()->selectedDate(), QDate(2024, 1, 1));
    // One step right from the selected 1 January gives the 2nd, so the stored day can only come
    // from this choice.
    QTest::keyClick(dias(d), Qt::Key_Right);
    QTest::keyClick(dias(d), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return dialogoFecha() == nullptr; }, 5000));
    EXPECT_EQ(erp->estado().fechaReferencia(), en(2024, 1, 2));

    // Whole history: both steps off, the label says so, the centre still opens the kind's picker.
    erp->setFiltroPeriodo(ErpPeriodoFiltro::mes);
    // Set after the kind, which it leaves in place; that is why the centre opens the month picker
    // below.
    erp->setFiltroTodos();
    EXPECT_EQ(etiqueta(), QStringLiteral("Histórico Completo"));
    EXPECT_FALSE(barra->anterior()->isEnabled());
    // The reference is still in January 2024, where a month could step forward, so it is the
    // whole-history flag that turns the step off.
    EXPECT_FALSE(barra->siguiente()->isEnabled());
    EXPECT_EQ(barra->siguiente()->toolTip(), QStringLiteral("Límite alcanzado (actualidad)"));
    fotoBarra(*barra, QStringLiteral("erp_fecha_barra_todos"));
    clicEn(barra->centro());
    // The sheet stays open at the end; TearDown removes it together with the window.
    EXPECT_NE(abierto<ModalFiltroMes>(), nullptr);
}

} // namespace
} // namespace korvel::ui::erp
