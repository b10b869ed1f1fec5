// The recurring payments screens offscreen with real clicks and keys on a fixed day (10 March 2026): the chips by
// their counts, the summary, the search and the empty states; the card menu (book, edit, pause, delete) and the
// bottom action of a paused template; the form's amount filter and validation, its defaults, the type switch and a
// failed save; the booking dialog's amount, date cap, head-office choice, failure, retry and double tap; the group
// filter following the ledger without a rebuild loop; both dialogs at a narrow window.

#include "app/core/utils/clock.h"
#include "app/domain/services/erp/pagos_habituales.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/pagos_habituales/pagos_habituales_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/screens/erp/pagos_habituales/erp_pagos_habituales_screen.h"
#include "app/presentation/screens/erp/pagos_habituales/modal_ejecutar_pago_habitual.h"
#include "app/presentation/screens/erp/pagos_habituales/modal_pago_habitual_form.h"
#include "app/presentation/screens/erp/pagos_habituales/pago_habitual_card_delegate.h"
#include "app/presentation/screens/erp/pagos_habituales/pagos_habituales_kpi_header.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/erp/pagos_habituales/pagos_en_memoria.h"
#include "tests/presentation/erp/proveedores/fake_proveedores_repository.h"
#include "tests/support/event_wait.h"
#include "tests/support/libro_erp_en_memoria.h"
#include "tests/support/teclear.h"
#include "tests/support/test_paths.h"
#include "tests/support/widget_visible.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <QUuid>

namespace korvel::ui::erp {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using domain::PagoHabitual;
using test::waitUntil;
using test::widgetVisible;

const QString kNegocio = QStringLiteral("n1");
// A Tuesday in the middle of a month: the due dates below are offsets from it, from 1 March (nine
// days back) to 30 March (twenty days on), and the booking cap thirty days on falls in April.
const QDate kHoy(2026, 3, 10);

void clic(QWidget* w, QPoint donde = {}) {
    ASSERT_NE(w, nullptr);
    // A null point stands for the centre of the widget. QPoint(0, 0) counts as null as well, so
    // the exact top-left pixel cannot be asked for.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, donde.isNull() ? w->rect().center() : donde);
}

void esperarGuardia() {
    // Waits just past the system's double-click interval, so that the next click cannot be taken
    // as the second half of the one before it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
}

void captura(QWidget* w, const QString& nombre) {
    // The folder sits beside the binaries' folder and is created on demand; mkpath(".") creates
    // the folder the QDir itself points to. A file of the same name from an earlier run is
    // overwritten.
    QDir carpeta(test::binDir() + QStringLiteral("/../screenshots"));
    carpeta.mkpath(QStringLiteral("."));
    EXPECT_TRUE(w->grab().save(carpeta.filePath(nombre + QStringLiteral(".png"))));
}

QStringList avisos() {
    QStringList textos;
    // Goes through the top-level widgets because a bar may hang from the page stack or from
    // another window. Only bars that still exist are found, so a text is expected soon after the
    // action that raises it.
    for (QWidget* v : QApplication::topLevelWidgets()) {
        for (auto* barra : v->findChildren<SnackBar*>()) {
            textos << barra->text();
        }
    }
    return textos;
}

// Moves the focused combo to the entry reading `texto` with the arrow keys, as a keyboard user would.
void elegirEnCombo(QComboBox* combo, const QString& texto) {
    ASSERT_NE(combo, nullptr);
    const int fila = combo->findText(texto);
    ASSERT_GE(fila, 0) << texto.toStdString();
    combo->setFocus(Qt::TabFocusReason);
    // An index of -1 (nothing chosen) is below any valid row, so the walk starts with Down. The
    // limit of 64 presses ends the loop if the combo ignores the keys, and the check after it then
    // reports the text it stopped at.
    for (int vueltas = 0; combo->currentIndex() != fila && vueltas < 64; ++vueltas) {
        QTest::keyClick(combo, combo->currentIndex() < fila ? Qt::Key_Down : Qt::Key_Up);
    }
    ASSERT_EQ(combo->currentText(), texto);
}

QStringList textosCombo(QComboBox* combo) {
    QStringList t;
    for (int i = 0; i < combo->count(); ++i) {
        t << combo->itemText(i);
    }
    return t;
}

PagoHabitual plantilla(const char* id, const char* nombre, const char* tipo, const char* frecuencia, double monto,
                       const QDate& proxima) {
    // Fields not set here keep the defaults of PagoHabitual. The tests lean on that: the templates
    // count as active unless SetUp says otherwise, and have no supplier, group or notes until they
    // are given some.
    PagoHabitual p;
    p.idPagoHabitual = QString::fromUtf8(id);
    p.idNegocio = kNegocio;
    p.nombre = QString::fromUtf8(nombre);
    p.tipo = QString::fromUtf8(tipo);
    p.frecuencia = QString::fromUtf8(frecuencia);
    p.montoEstimado = monto;
    p.proximaFecha = QDateTime(proxima, QTime(0, 0));
    return p;
}

domain::GrupoNegocio grupo(const char* id, const char* nombre) {
    domain::GrupoNegocio g;
    g.idGrupo = QString::fromUtf8(id);
    g.idNegocio = kNegocio;
    g.nombre = QString::fromUtf8(nombre);
    return g;
}

domain::ErpCategoria categoria(const char* id, const char* nombre, const char* tipo) {
    domain::ErpCategoria c;
    c.idCategoriaErp = QString::fromUtf8(id);
    c.idNegocio = kNegocio;
    c.nombre = QString::fromUtf8(nombre);
    c.tipo = QString::fromUtf8(tipo);
    return c;
}

class PagosHabitualesPantallasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The one template with every optional detail filled in: group, category with its own
        // colour and icon, supplier, notes and pay day. It fell due on 5 March, so it is five days
        // overdue, and pay day 5 takes its next monthly date to 5 April.
        PagoHabitual renta = plantilla("p-renta", "Renta Local Principal", "gasto", "mensual", 8500, kHoy.addDays(-5));
        renta.idGrupo = QStringLiteral("g-cocina");
        renta.nombreGrupo = QStringLiteral("Cocina");
        renta.idCategoriaErp = QStringLiteral("c-renta");
        renta.nombreCategoria = QStringLiteral("Renta");
        renta.colorCategoria = QStringLiteral("#6366F1");
        renta.iconoCategoria = QStringLiteral("store");
        renta.idProveedor = QStringLiteral("prov-sol");
        renta.nombreProveedor = QStringLiteral("Inmobiliaria Sol");
        renta.notas = QStringLiteral("Contrato 14, CLABE 012180");
        renta.diaPago = 5;
        // Due today, the edge between overdue and due soon. Its odd amount, 1,200.50 every two
        // months, gives the summary a share with cents: 600.25 a month.
        PagoHabitual luz = plantilla("p-luz", "CFE Luz", "gasto", "bimestral", 1200.50, kHoy);
        luz.nombreProveedor = QStringLiteral("CFE Suministrador");
        PagoHabitual internet = plantilla("p-internet", "Internet Fibra", "gasto", "mensual", 599, kHoy.addDays(2));
        internet.idGrupo = QStringLiteral("g-barra");
        internet.nombreGrupo = QStringLiteral("Barra");
        PagoHabitual software = plantilla("p-software", "Software POS", "gasto", "anual", 2400, kHoy.addDays(20));
        // Its date is nine days past, but it is paused: it must count under the paused chip and
        // not as overdue. The split with one item is there for the edit test, which expects saving
        // the form to remove it.
        PagoHabitual limpieza = plantilla("p-limpieza", "Limpieza semanal", "gasto", "semanal", 100, kHoy.addDays(-9));
        limpieza.activo = false;
        limpieza.esProrrateado = true;
        limpieza.distribucionProrrateo = {domain::ProrrateoItem{}};
        PagoHabitual cobro =
            plantilla("p-cobro", "Renta de bodega cobrada", "ingreso", "mensual", 3000, kHoy.addDays(10));
        cobro.idGrupo = QStringLiteral("g-cocina");
        cobro.nombreGrupo = QStringLiteral("Cocina");
        // The booking dialog has no entry for this method, so its combo starts with nothing
        // chosen. The value has to reach the booking unchanged.
        cobro.metodoPago = QStringLiteral("cheque");
        memoria->pagos = {renta, luz, internet, software, limpieza, cobro};

        libro->grupos = {grupo("g-cocina", "Cocina"), grupo("g-barra", "Barra")};
        libro->categorias = {categoria("c-renta", "Renta", "gasto"), categoria("c-cfe", "Luz y agua", "gasto"),
                             categoria("c-ventas", "Ventas", "ingreso")};
        erp = std::make_shared<ErpProvider>(libro);
        (void)erp->cargarDatos(kNegocio);
        // The ledger loads asynchronously. The form's groups and categories come from it, so the
        // fixture waits until it is loaded before a test can open a screen.
        ASSERT_TRUE(waitUntil([&] { return erp->status() == ErpStatus::loaded; }, 10s));
        repoProveedores->porNegocio[kNegocio] = {test::proveedorDe("prov-sol", kNegocio, "Inmobiliaria Sol"),
                                                 test::proveedorDe("prov-cfe", kNegocio, "CFE Suministrador")};
        // The screen gets the same provider objects the fixture holds. That lets a test set a
        // filter or choose a group from outside and then see what the screen makes of it.
        s.pagos = pagos;
        s.erp = erp;
        s.proveedores = proveedores;
        s.negocio = [] { return kNegocio; };
        s.usuario = [] { return std::optional<QString>(QStringLiteral("u-1")); };
    }
    void TearDown() override {
        // A booking still held at the gate would keep its worker waiting. If a test ends early,
        // the gate is opened first, then the screen is destroyed, and last the thread pool gets up
        // to five seconds to finish its work.
        if (memoria->compuertaAsiento) {
            memoria->compuertaAsiento->abrir();
        }
        pila.reset();
        QThreadPool::globalInstance()->waitForDone(5000);
    }
    void abrir(int ancho = 1000, int filas = 6) {
        pantalla = new ErpPagosHabitualesScreen(s);
        pila = std::make_unique<PageStack>(pantalla);
        pila->resize(ancho, 900);
        pila->show();
        // `filas` is the number of rows expected once the filters in force are applied, so a test
        // that sets a filter beforehand passes its own count. With all six templates and no filter
        // the default fits.
        ASSERT_TRUE(waitUntil([&] { return !pagos->isLoading() && pantalla->modelo()->rowCount() == filas; }));
        QCoreApplication::processEvents();
    }
    int filaDe(const char* id) const {
        for (int i = 0; i < pantalla->modelo()->rowCount(); ++i) {
            if (pantalla->modelo()->pago(i)->idPagoHabitual == QString::fromUtf8(id)) {
                return i;
            }
        }
        // -1 means that the template is not in the list now, either deleted or hidden by a filter
        // or a search. Callers that go on to use the row check it first or rely on the template
        // being listed.
        return -1;
    }
    void tocarChip(int indice) {
        QPushButton* chip = pantalla->chip(indice);
        // Climbs from the chip to the nearest scroll area around it and scrolls there. A click is
        // sent to a position, so a chip outside the visible part of the row could not be reached
        // by it.
        for (QWidget* w = chip->parentWidget(); w != nullptr; w = w->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                area->ensureWidgetVisible(chip);
                break;
            }
        }
        clic(chip);
    }
    QMenu* abrirMenuDe(const char* id) {
        const int fila = filaDe(id);
        EXPECT_GE(fila, 0);
        // Scrolling comes before the rectangle is asked for, because the card's position in the
        // viewport changes with it. The cards are painted by a delegate and have no child button,
        // so the click goes to the viewport at the point the delegate reports for the menu.
        pantalla->lista()->scrollTo(pantalla->modelo()->index(fila));
        clic(pantalla->lista()->viewport(), PagoHabitualCardDelegate::rectMenu(pantalla->rectTarjeta(fila)).center());
        QMenu* menu = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (menu = widgetVisible<QMenu>(QStringLiteral("menuPagoHabitual"))); }));
        return menu;
    }
    static void elegirEnMenu(QMenu* menu, const QString& texto) {
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions()) {
            if (a->text() == texto) {
                // The entry is clicked through its geometry, as a pointer would, and the loop is
                // left at once: after the click the menu may be closing, and its actions should
                // not be visited any more.
                clic(menu, menu->actionGeometry(a).center());
                return;
            }
        }
        FAIL() << "sin opción " << texto.toStdString();
    }
    void tocarAccionDe(const char* id) {
        const int fila = filaDe(id);
        ASSERT_GE(fila, 0);
        const domain::PagoHabitual* p = pantalla->modelo()->pago(fila);
        // A supplier or notes give the card a detail line, which the delegate needs to know to
        // place the action. p-renta has both and p-software neither, so their buttons lie at
        // different heights in the card.
        const bool detalle = p->nombreProveedor || p->notas;
        pantalla->lista()->scrollTo(pantalla->modelo()->index(fila));
        clic(pantalla->lista()->viewport(),
             PagoHabitualCardDelegate::rectAccion(pantalla->rectTarjeta(fila), detalle).center());
    }
    ModalPagoHabitualForm* abrirFormularioNuevo() {
        clic(pantalla->botonNuevo());
        ModalPagoHabitualForm* f = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (f = widgetVisible<ModalPagoHabitualForm>()); }));
        // The opening click has only just happened. Without the pause a quick click inside the new
        // form could be joined to it as a double click.
        esperarGuardia();
        return f;
    }
    ModalEjecutarPagoHabitual* dialogoAbierto() {
        ModalEjecutarPagoHabitual* d = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (d = widgetVisible<ModalEjecutarPagoHabitual>()); }));
        esperarGuardia();
        return d;
    }
    PagoHabitual guardadoEnMemoria(const char* id) {
        return memoria->leer([id](test::PagosEnMemoria& m) {
            for (const auto& p : m.pagos) {
                if (p.idPagoHabitual == QString::fromUtf8(id)) {
                    return p;
                }
            }
            // An unknown id gives a default template with an empty id, not a failure. A wait for a
            // change of state should therefore name a template that exists.
            return PagoHabitual{};
        });
    }

    // Declared before the providers, so the clock is already fixed when they are built and stays
    // fixed until they are gone. The hour, 10:00, tells an untouched booking date from a day
    // picked in the calendar, which is midnight.
    core::ScopedFixedClock reloj{QDateTime(kHoy, QTime(10, 0))};
    std::shared_ptr<test::PagosEnMemoria> memoria = std::make_shared<test::PagosEnMemoria>();
    // The same object is passed as repository and as booking service, so a booking changes the
    // very list that the next load returns.
    std::shared_ptr<PagosHabitualesProvider> pagos = std::make_shared<PagosHabitualesProvider>(memoria, memoria);
    std::shared_ptr<test::LibroEnMemoria> libro = std::make_shared<test::LibroEnMemoria>();
    std::shared_ptr<ErpProvider> erp;
    std::shared_ptr<test::FakeProveedoresRepository> repoProveedores =
        std::make_shared<test::FakeProveedoresRepository>();
    std::shared_ptr<ProveedoresProvider> proveedores = std::make_shared<ProveedoresProvider>(repoProveedores);
    PagosHabitualesServicios s;
    std::unique_ptr<PageStack> pila;
    ErpPagosHabitualesScreen* pantalla = nullptr;
};

TEST_F(PagosHabitualesPantallasTest, LasTarjetasMuestranElSemaforoElBordeYElAcento) {
    struct Caso {
        const char* id;
        const char* insignia;
        std::optional<theme::Rol> borde;
        bool accion;
        // The accent is the category's colour when the template carries one, as p-renta does; the
        // others fall back on the type, the danger colour for an expense and the success colour
        // for an income.
        QColor acento;
    };
    const std::vector<Caso> casos = {
        {"p-renta", "Vencido (5 d)", theme::Rol::peligro, true, QColor(QStringLiteral("#6366F1"))},
        // Due today: amber badge, neutral border.
        {"p-luz", "Vence hoy", std::nullopt, true, theme::color(theme::Rol::peligro)},
        {"p-internet", "En 2d", theme::Rol::aviso, true, theme::color(theme::Rol::peligro)},
        {"p-software", "Al día", std::nullopt, true, theme::color(theme::Rol::peligro)},
        // Paused past its date: not overdue, no action.
        {"p-limpieza", "Pausado", std::nullopt, false, theme::color(theme::Rol::peligro)},
        {"p-cobro", "Al día", std::nullopt, true, theme::color(theme::Rol::exito)},
    };
    for (const Caso& c : casos) {
        const PagoHabitual p = guardadoEnMemoria(c.id);
        // The texts are computed from the template and a given day alone, so the cases run without
        // opening a window. An empty `borde` in the table means the neutral border.
        const TextosPagoHabitualCard t = textosPagoHabitualCard(p, kHoy);
        EXPECT_EQ(t.insignia, QString::fromUtf8(c.insignia)) << c.id;
        EXPECT_EQ(t.borde, c.borde) << c.id;
        EXPECT_EQ(t.accionHabilitada, c.accion) << c.id;
        EXPECT_EQ(t.acento, c.acento) << c.id;
    }
    const TextosPagoHabitualCard renta = textosPagoHabitualCard(guardadoEnMemoria("p-renta"), kHoy);
    EXPECT_EQ(renta.frecuencia, u"MENSUAL"_s);
    EXPECT_EQ(renta.monto, u"$8,500.00"_s);
    EXPECT_EQ(renta.fecha, u"05 mar 2026"_s);
    EXPECT_EQ(renta.accion, u"Registrar Pago / Egreso"_s);
    EXPECT_EQ(textosPagoHabitualCard(guardadoEnMemoria("p-cobro"), kHoy).accion, u"Registrar Cobro / Ingreso"_s);
    // With an alert lead of 3 days: due in 3 is due soon, in 4 up to date.
    PagoHabitual tres = plantilla("x", "x", "gasto", "mensual", 1, kHoy.addDays(3));
    EXPECT_EQ(textosPagoHabitualCard(tres, kHoy).insignia, u"En 3d"_s);
    tres.proximaFecha = tres.proximaFecha.addDays(1);
    EXPECT_EQ(textosPagoHabitualCard(tres, kHoy).insignia, u"Al día"_s);
}

TEST_F(PagosHabitualesPantallasTest, LosChipsCuentanTodoYFiltranAlTocarlos) {
    abrir();
    // The order fixes the chip indexes used in the other tests: 0 all, 1 overdue, 2 due soon, 3 up
    // to date, 4 expenses, 5 incomes, 6 paused. The two type chips carry no number.
    const QStringList esperados = {"Todos (6)", "Vencidos (1)", "Por vencer (2)", "Al día (2)",
                                   "Gastos",    "Ingresos",     "Pausados (1)"};
    for (int i = 0; i < kChipsFiltroPagos; ++i) {
        EXPECT_EQ(pantalla->chip(i)->text(), esperados[i]);
        EXPECT_TRUE(pantalla->chip(i)->isVisible()) << i;
    }
    EXPECT_TRUE(pantalla->chip(0)->property("seleccionado").toBool());
    PagosHabitualesKpiHeader* kpi = pantalla->cabecera();
    // 8,500 + 1,200.50 / 2 + 599 + 2,400 / 12: incomes and the paused one do not count.
    EXPECT_EQ(kpi->compromiso(), u"$9,899.25"_s);
    // Five of the six: the paused template is left out here, while the income counts as active
    // although it adds nothing to the monthly commitment above.
    EXPECT_EQ(kpi->activos(), u"5 activos"_s);
    EXPECT_EQ(kpi->cuenta(0), u"1"_s);
    EXPECT_TRUE(kpi->resaltado(0));
    EXPECT_EQ(kpi->cuenta(1), u"2"_s);
    EXPECT_TRUE(kpi->resaltado(1));
    EXPECT_EQ(kpi->cuenta(2), u"2"_s);
    // Two templates are up to date, and still the tile is not highlighted. Highlighting is
    // expected for the overdue and the due-soon tiles, not for a count above zero as such.
    EXPECT_FALSE(kpi->resaltado(2));
    captura(pila.get(), QStringLiteral("pagos_habituales_lista"));

    struct Toque {
        int chip;
        QStringList ids;
    };
    // Each list is in order of due date. The expenses chip leaves out the paused p-limpieza
    // although it is an expense; it shows under the paused chip and in the full list, where its
    // date of 1 March puts it first.
    const std::vector<Toque> toques = {
        {1, {"p-renta"}},
        {2, {"p-luz", "p-internet"}},
        {3, {"p-cobro", "p-software"}},
        {4, {"p-renta", "p-luz", "p-internet", "p-software"}},
        {5, {"p-cobro"}},
        {6, {"p-limpieza"}},
        {0, {"p-limpieza", "p-renta", "p-luz", "p-internet", "p-cobro", "p-software"}},
    };
    for (const Toque& t : toques) {
        // The row scrolls sideways: the chip is brought into view first, as a swipe would.
        tocarChip(t.chip);
        QStringList ids;
        for (const auto& p : pantalla->modelo()->pagos()) {
            ids << p.idPagoHabitual;
        }
        EXPECT_EQ(ids, t.ids) << t.chip;
        for (int i = 0; i < kChipsFiltroPagos; ++i) {
            // Checks all seven chips after each tap, so a chip that stays marked from the previous
            // step fails as surely as one that is not marked.
            EXPECT_EQ(pantalla->chip(i)->property("seleccionado").toBool(), i == t.chip);
        }
        // The numbers always count the whole list.
        EXPECT_EQ(pantalla->chip(0)->text(), u"Todos (6)"_s);
    }

    // The supplier's name matches in any case; blanks alone do not filter.
    QTest::keyClicks(pantalla->busqueda(), u"cfe"_s);
    ASSERT_EQ(pantalla->modelo()->rowCount(), 1);
    EXPECT_EQ(pantalla->modelo()->pago(0)->idPagoHabitual, u"p-luz"_s);
    EXPECT_TRUE(pantalla->limpiarBusqueda()->isVisible());
    // The keys are added to what is already there: the search now reads "cfezzz" and matches
    // nothing. The overdue count below stays at 1, since a search narrows the list and not the
    // summary.
    QTest::keyClicks(pantalla->busqueda(), u"zzz"_s);
    EXPECT_EQ(pantalla->cuerpoVisible(), u"vacio"_s);
    EXPECT_EQ(pantalla->textoVacio()->text(), u"No se encontraron resultados con los filtros actuales."_s);
    EXPECT_EQ(kpi->cuenta(0), u"1"_s);
    QToolButton* limpiar = nullptr;
    // The line edit shows its clear action as an inner tool button. Comparing default actions
    // finds the button of this action, so that a real click is tested and not a direct trigger.
    for (auto* b : pantalla->busqueda()->findChildren<QToolButton*>()) {
        if (b->defaultAction() == pantalla->limpiarBusqueda()) {
            limpiar = b;
        }
    }
    clic(limpiar);
    EXPECT_EQ(pantalla->busqueda()->text(), QString());
    EXPECT_EQ(pagos->searchQuery(), QString());
    EXPECT_EQ(pantalla->modelo()->rowCount(), 6);
    QTest::keyClicks(pantalla->busqueda(), u"   "_s);
    EXPECT_EQ(pantalla->modelo()->rowCount(), 6);
}

TEST_F(PagosHabitualesPantallasTest, AlVolverLaBusquedaEmpiezaVaciaYElChipElegidoSigue) {
    // Both filters are set on the provider before the screen exists, as if left over from an
    // earlier visit. Four rows are the active expenses; had the search survived as well, only
    // p-luz would be listed.
    pagos->setSearchQuery(u"cfe"_s);
    pagos->setFiltroTipo(u"gastos"_s);
    abrir(1000, 4);
    EXPECT_EQ(pantalla->busqueda()->text(), QString());
    EXPECT_EQ(pagos->searchQuery(), QString());
    EXPECT_TRUE(pantalla->chip(4)->property("seleccionado").toBool());
    EXPECT_FALSE(pantalla->chip(0)->property("seleccionado").toBool());
}

TEST_F(PagosHabitualesPantallasTest, SinPlantillasMuestraElEstadoVacioDeInicio) {
    // Emptied before the screen opens, while no load is running. The text is therefore the
    // invitation to register expenses, not the one about filters that match nothing.
    memoria->pagos.clear();
    abrir(1000, 0);
    EXPECT_EQ(pantalla->cuerpoVisible(), u"vacio"_s);
    EXPECT_EQ(pantalla->textoVacio()->text(),
              u"Registra tus gastos fijos (renta, CFE, internet, software) para prever tus desembolsos periódicos."_s);
    // The overdue, due-soon and paused chips disappear when they have nothing to count. The chip
    // for all templates stays and shows its zero.
    EXPECT_FALSE(pantalla->chip(1)->isVisible());
    EXPECT_FALSE(pantalla->chip(2)->isVisible());
    EXPECT_FALSE(pantalla->chip(6)->isVisible());
    EXPECT_EQ(pantalla->chip(0)->text(), u"Todos (0)"_s);
    EXPECT_EQ(pantalla->cabecera()->compromiso(), u"$0.00"_s);
    captura(pila.get(), QStringLiteral("pagos_habituales_vacio"));
}

TEST_F(PagosHabitualesPantallasTest, ElMenuDeLaTarjetaPausaReactivaEliminaYRegistraAunPausada) {
    abrir();
    QMenu* menu = abrirMenuDe("p-renta");
    ASSERT_NE(menu, nullptr);
    QStringList textos;
    for (QAction* a : menu->actions()) {
        // Separators have no text, so a dash stands for them and the comparison also covers where
        // the line before the delete entry sits.
        textos << (a->isSeparator() ? u"—"_s : a->text());
    }
    EXPECT_EQ(textos, (QStringList{"Registrar Pago", "Editar Plantilla", "Pausar", "—", "Eliminar"}));
    elegirEnMenu(menu, u"Pausar"_s);
    // Two waits, because the store changes first and the screen only after it has loaded again.
    // Looking at the chip straight after the first one could still find the old number.
    ASSERT_TRUE(waitUntil([&] { return !guardadoEnMemoria("p-renta").activo; }));
    ASSERT_TRUE(waitUntil([&] { return pantalla->chip(6)->text() == u"Pausados (2)"; }));
    // p-renta was the only overdue template. Paused, it no longer counts as overdue, so that chip
    // drops to zero and is hidden.
    EXPECT_FALSE(pantalla->chip(1)->isVisible());
    EXPECT_EQ(textosPagoHabitualCard(*pantalla->modelo()->pago(filaDe("p-renta")), kHoy).insignia, u"Pausado"_s);

    menu = abrirMenuDe("p-renta");
    ASSERT_NE(menu, nullptr);
    elegirEnMenu(menu, u"Reactivar"_s);
    ASSERT_TRUE(waitUntil([&] { return guardadoEnMemoria("p-renta").activo; }));

    // A paused template can still be booked from the menu.
    menu = abrirMenuDe("p-limpieza");
    elegirEnMenu(menu, u"Registrar Pago"_s);
    ModalEjecutarPagoHabitual* d = dialogoAbierto();
    ASSERT_NE(d, nullptr);
    clic(d->botonCancelar());
    ASSERT_TRUE(waitUntil([&] { return widgetVisible<ModalEjecutarPagoHabitual>() == nullptr; }));

    menu = abrirMenuDe("p-internet");
    elegirEnMenu(menu, u"Eliminar"_s);
    QWidget* pregunta = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (pregunta = widgetVisible<QWidget>(QStringLiteral("confirmarEliminarPago"))); }));
    // Collects all label texts of the question, so the test does not depend on which label holds
    // the title and which the message.
    const QStringList etiquetas = [&] {
        QStringList t;
        for (auto* l : pregunta->findChildren<QLabel*>()) {
            t << l->text();
        }
        return t;
    }();
    EXPECT_TRUE(etiquetas.contains(u"Eliminar Pago Habitual"_s));
    EXPECT_TRUE(etiquetas.contains(u"¿Estás seguro de eliminar \"Internet Fibra\"? Esta acción borrará la plantilla "
                                   "programada pero conservará los egresos ya asentados en el ERP."_s));
    esperarGuardia();
    clic(pregunta->findChild<QPushButton*>(QStringLiteral("eliminarPago")));
    ASSERT_TRUE(waitUntil([&] { return pantalla->modelo()->rowCount() == 5; }));
    // Compares the whole list of deleted ids: exactly one deletion was sent, and for the template
    // named in the question.
    EXPECT_EQ(memoria->leer([](auto& m) { return m.eliminados; }), std::vector<QString>{u"p-internet"_s});
    EXPECT_EQ(filaDe("p-internet"), -1);
}

TEST_F(PagosHabitualesPantallasTest, LaAccionInferiorAbreElAsientoSoloEnUnaPlantillaActiva) {
    abrir();
    // Clicks where the action of a paused card is painted. The pause that follows gives a dialog
    // time to appear before its absence is checked; checked at once, the test could pass too
    // early.
    tocarAccionDe("p-limpieza");
    esperarGuardia();
    EXPECT_EQ(widgetVisible<ModalEjecutarPagoHabitual>(), nullptr);
    tocarAccionDe("p-software");
    ModalEjecutarPagoHabitual* d = dialogoAbierto();
    ASSERT_NE(d, nullptr);
    // The field holds the plain number, two decimals and no thousands separator, unlike the card,
    // which writes $8,500.00 for p-renta. It has to be text that the amount filter also accepts
    // when typed.
    EXPECT_EQ(d->campoMonto()->text(), u"2400.00"_s);
    EXPECT_EQ(d->botonAsentar()->text(), u"Asentar Gasto"_s);
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("accionPago"))->text(), u"Registrar Desembolso"_s);
}

TEST_F(PagosHabitualesPantallasTest, ElFormularioFiltraElMontoLoValidaYGuardaUnaPlantillaNuevaConSusValores) {
    abrir();
    ModalPagoHabitualForm* f = abrirFormularioNuevo();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("tituloModal"))->text(), u"Nuevo Pago Habitual"_s);
    EXPECT_EQ(f->botonGuardar()->text(), u"Crear Plantilla"_s);
    clic(f->botonGuardar());
    EXPECT_EQ(f->errorNombre()->text(), u"El nombre es obligatorio"_s);
    EXPECT_TRUE(f->errorNombre()->isVisible());
    EXPECT_EQ(f->errorMonto()->text(), u"Ingresa un monto"_s);

    struct Tecleo {
        const char* teclas;
        const char* queda;
        const char* error; // after "Crear Plantilla"; empty: none
    };
    // In the first case the filter drops the third decimal as it is typed, so 12.345 stays 12.34
    // and is valid. Letters leave the field empty and ask for an amount. A lone point is kept but
    // is worth nothing, so it gets the message for zero.
    const std::vector<Tecleo> tecleos = {
        {"12.345", "12.34", ""},       {"abc", "", "Ingresa un monto"},
        {"0", "0", "Monto mayor a 0"}, {"0.00", "0.00", "Monto mayor a 0"},
        {".", ".", "Monto mayor a 0"},
    };
    // Blanks do not count as a name. They keep the form from saving even when the amount is valid,
    // as with 12.34, so one form can run through every row of the table and nothing is stored.
    QTest::keyClicks(f->campoNombre(), u"   "_s);
    for (const Tecleo& t : tecleos) {
        f->campoMonto()->selectAll();
        QTest::keyClick(f->campoMonto(), Qt::Key_Backspace);
        QTest::keyClicks(f->campoMonto(), QString::fromUtf8(t.teclas));
        EXPECT_EQ(f->campoMonto()->text(), QString::fromUtf8(t.queda)) << t.teclas;
        clic(f->botonGuardar());
        EXPECT_EQ(f->errorMonto()->isVisible(), *t.error != 0) << t.teclas;
        if (*t.error != 0) {
            EXPECT_EQ(f->errorMonto()->text(), QString::fromUtf8(t.error)) << t.teclas;
        }
    }
    EXPECT_TRUE(memoria->leer([](auto& m) { return m.guardados.empty(); }));

    f->campoNombre()->selectAll();
    // The blanks around the name are typed on purpose: the stored name is expected without them.
    test::teclear(f->campoNombre(), u"  Agua Garrafón  "_s);
    f->campoMonto()->selectAll();
    QTest::keyClicks(f->campoMonto(), u"10.50"_s);
    captura(f->window(), QStringLiteral("pagos_habituales_formulario"));
    clic(f->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return widgetVisible<ModalPagoHabitualForm>() == nullptr; }));
    EXPECT_TRUE(avisos().contains(u"Pago habitual creado con éxito."_s));
    const PagoHabitual g = memoria->leer([](auto& m) { return m.guardados.back(); });
    // New: under the id its form made, never stored before.
    EXPECT_FALSE(g.idPagoHabitual.isEmpty());
    EXPECT_FALSE(g.creadoEn.has_value());
    EXPECT_EQ(g.idNegocio, kNegocio);
    EXPECT_EQ(g.nombre, u"Agua Garrafón"_s);
    EXPECT_DOUBLE_EQ(g.montoEstimado, 10.50);
    EXPECT_EQ(g.tipo, u"gasto"_s);
    EXPECT_EQ(g.frecuencia, u"mensual"_s);
    EXPECT_EQ(g.diaPago, 1);
    // The first due date proposed is the fixed today. The other defaults checked here are pay day
    // 1, a reminder three days ahead and payment by transfer.
    EXPECT_EQ(g.proximaFecha.date(), kHoy);
    EXPECT_EQ(g.recordatorioDiasAntes, 3);
    EXPECT_EQ(g.metodoPago, u"transferencia"_s);
    EXPECT_EQ(g.idUsuario, u"u-1"_s);
    // The condition is true as soon as one of the four optionals holds a value, so this single
    // check covers category, supplier, group and notes.
    EXPECT_FALSE(g.idCategoriaErp || g.idProveedor || g.idGrupo || g.notas);
    EXPECT_TRUE(g.activo);
    EXPECT_FALSE(g.esProrrateado);
    ASSERT_TRUE(waitUntil([&] { return pantalla->modelo()->rowCount() == 7; }));

    // A centavo is an amount too.
    f = abrirFormularioNuevo();
    QTest::keyClicks(f->campoNombre(), u"Propina app"_s);
    QTest::keyClicks(f->campoMonto(), u"0.01"_s);
    elegirEnCombo(f->frecuencia(), u"Quincenal"_s);
    elegirEnCombo(f->diaPago(), u"Día 31"_s);
    elegirEnCombo(f->alerta(), u"1 semana antes"_s);
    elegirEnCombo(f->grupos(), u"Barra"_s);
    // Saves with Enter from the amount field, not with the button. The labels chosen above must
    // arrive as stored values: "Día 31" as 31 and "1 semana antes" as 7.
    QTest::keyClick(f->campoMonto(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return widgetVisible<ModalPagoHabitualForm>() == nullptr; }));
    const PagoHabitual centavo = memoria->leer([](auto& m) { return m.guardados.back(); });
    EXPECT_DOUBLE_EQ(centavo.montoEstimado, 0.01);
    EXPECT_EQ(centavo.frecuencia, u"quincenal"_s);
    EXPECT_EQ(centavo.diaPago, 31);
    EXPECT_EQ(centavo.recordatorioDiasAntes, 7);
    EXPECT_EQ(centavo.idGrupo, u"g-barra"_s);
}

TEST_F(PagosHabitualesPantallasTest, CambiarElTipoQuitaLaCategoriaYAlSerIngresoElProveedor) {
    abrir();
    ModalPagoHabitualForm* f = abrirFormularioNuevo();
    ASSERT_NE(f, nullptr);
    // Only the two expense categories of the ledger are offered, because a new form starts as an
    // expense. "Ventas" appears after the switch to income.
    EXPECT_EQ(textosCombo(f->categorias()), (QStringList{"Sin categoría específica", "Renta", "Luz y agua"}));
    EXPECT_EQ(textosCombo(f->proveedores()),
              (QStringList{"Ninguno / Servicios Públicos", "Inmobiliaria Sol", "CFE Suministrador"}));
    EXPECT_EQ(textosCombo(f->grupos()), (QStringList{"Matriz / General", "Cocina", "Barra"}));
    elegirEnCombo(f->categorias(), u"Luz y agua"_s);
    elegirEnCombo(f->proveedores(), u"CFE Suministrador"_s);
    EXPECT_EQ(f->idCategoria(), u"c-cfe"_s);
    EXPECT_EQ(f->idProveedor(), u"prov-cfe"_s);

    clic(f->tileIngreso());
    EXPECT_EQ(f->tipo(), u"ingreso"_s);
    EXPECT_TRUE(f->tileIngreso()->property("seleccionado").toBool());
    EXPECT_FALSE(f->tileGasto()->property("seleccionado").toBool());
    // Both choices have to be cleared inside the form, not just hidden. A supplier left behind in
    // a hidden row would be saved with an income.
    EXPECT_FALSE(f->idCategoria().has_value());
    EXPECT_FALSE(f->idProveedor().has_value());
    EXPECT_FALSE(f->filaProveedor()->isVisible());
    EXPECT_EQ(textosCombo(f->categorias()), (QStringList{"Sin categoría específica", "Ventas"}));
    EXPECT_EQ(f->categorias()->currentIndex(), 0);

    // Back to an expense: the category goes, the supplier shows again with none chosen.
    elegirEnCombo(f->categorias(), u"Ventas"_s);
    clic(f->tileGasto());
    EXPECT_FALSE(f->idCategoria().has_value());
    EXPECT_TRUE(f->filaProveedor()->isVisible());
    // Index 0 is the entry for no supplier. The earlier choice does not come back with the row, so
    // the screen and the stored value agree.
    EXPECT_EQ(f->proveedores()->currentIndex(), 0);
    elegirEnCombo(f->proveedores(), u"Inmobiliaria Sol"_s);
    // Tapping the type already chosen changes nothing.
    clic(f->tileGasto());
    EXPECT_EQ(f->idProveedor(), u"prov-sol"_s);
}

TEST_F(PagosHabitualesPantallasTest, UnGuardadoFallidoConservaLoEscritoYEditarMantieneLaPausaSinReparto) {
    abrir();
    // Set before the form opens, so that the first save already fails. The text is expected after
    // the prefix "Error al guardar: " in the notice.
    memoria->errorEscritura = QStringLiteral("Sin conexión con el servidor");
    ModalPagoHabitualForm* f = abrirFormularioNuevo();
    ASSERT_NE(f, nullptr);
    QTest::keyClicks(f->campoNombre(), u"Gas estacionario"_s);
    QTest::keyClicks(f->campoMonto(), u"850.75"_s);
    QTest::keyClicks(f->campoNotas(), u"Tanque 300 L"_s);
    clic(f->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return avisos().contains(u"Error al guardar: Sin conexión con el servidor"_s); }));
    // The button is enabled again once the failed save has been dealt with. Only then is it
    // certain that the form stays open and is not about to close.
    ASSERT_TRUE(waitUntil([&] { return f->botonGuardar()->isEnabled(); }));
    // Compares the pointer, so this is the same form and not a new one filled with the same texts.
    EXPECT_EQ(widgetVisible<ModalPagoHabitualForm>(), f);
    EXPECT_EQ(f->campoNombre()->text(), u"Gas estacionario"_s);
    EXPECT_EQ(f->campoMonto()->text(), u"850.75"_s);
    EXPECT_EQ(f->campoNotas()->text(), u"Tanque 300 L"_s);
    EXPECT_EQ(f->botonGuardar()->text(), u"Crear Plantilla"_s);
    clic(f->botonCancelar());
    ASSERT_TRUE(waitUntil([&] { return widgetVisible<ModalPagoHabitualForm>() == nullptr; }));
    // Cleared before the edit below, whose save would otherwise fail with the same message.
    memoria->errorEscritura.reset();

    QMenu* menu = abrirMenuDe("p-limpieza");
    elegirEnMenu(menu, u"Editar Plantilla"_s);
    ASSERT_TRUE(waitUntil([&] { return (f = widgetVisible<ModalPagoHabitualForm>()); }));
    esperarGuardia();
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("tituloModal"))->text(), u"Editar Pago Habitual"_s);
    EXPECT_EQ(f->botonGuardar()->text(), u"Guardar Cambios"_s);
    EXPECT_EQ(f->campoMonto()->text(), u"100.00"_s);
    EXPECT_EQ(f->frecuencia()->currentText(), u"Semanal"_s);
    clic(f->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return widgetVisible<ModalPagoHabitualForm>() == nullptr; }));
    EXPECT_TRUE(avisos().contains(u"Pago habitual actualizado."_s));
    const PagoHabitual g = memoria->leer([](auto& m) { return m.guardados.back(); });
    EXPECT_EQ(g.idPagoHabitual, u"p-limpieza"_s);
    // The form is saved without touching anything. The pause and the past due date must survive
    // that, while the split that SetUp gave this template is gone and its items with it.
    EXPECT_FALSE(g.activo);
    EXPECT_FALSE(g.esProrrateado);
    EXPECT_TRUE(g.distribucionProrrateo.empty());
    EXPECT_EQ(g.proximaFecha.date(), kHoy.addDays(-9));
}

TEST_F(PagosHabitualesPantallasTest, ElAsientoEligeMatrizAPropositoYAvanzaElCiclo) {
    abrir();
    tocarAccionDe("p-renta");
    ModalEjecutarPagoHabitual* d = dialogoAbierto();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->campoMonto()->text(), u"8500.00"_s);
    EXPECT_EQ(d->grupos()->currentText(), u"Cocina"_s);
    EXPECT_EQ(d->metodos()->currentText(), u"Transferencia"_s);
    EXPECT_EQ(d->botonFecha()->text(), u"10 mar 2026"_s);
    captura(d->window(), QStringLiteral("pagos_habituales_asiento"));
    d->campoMonto()->selectAll();
    QTest::keyClicks(d->campoMonto(), u"8499.5"_s);
    elegirEnCombo(d->metodos(), u"Efectivo"_s);
    elegirEnCombo(d->grupos(), u"Matriz / General"_s);
    QTest::keyClicks(d->campoNotas(), u"  Folio A-77  "_s);
    // Read before the click, because the dialog is closed by the time the booking can be looked
    // at. It must be a real UUID and equal the id in the recorded request.
    const QString id = d->idTransaccion();
    EXPECT_FALSE(QUuid::fromString(id).isNull());
    clic(d->botonAsentar());
    ASSERT_TRUE(waitUntil([&] { return widgetVisible<ModalEjecutarPagoHabitual>() == nullptr; }));
    EXPECT_TRUE(avisos().contains(u"Egreso de $8499.50 asentado en el ERP y ciclo avanzado."_s));
    const auto asientos = memoria->leer([](auto& m) { return m.asientos; });
    ASSERT_EQ(asientos.size(), 1u);
    const auto& a = asientos[0];
    EXPECT_EQ(a.idTransaccion, id);
    // Head office is an explicit choice here. An absent group alone could also mean that nothing
    // was chosen, so the request carries the flag as well; the template's own group, Cocina, must
    // not be put back.
    EXPECT_TRUE(a.aMatriz);
    EXPECT_FALSE(a.idGrupo.has_value());
    EXPECT_DOUBLE_EQ(a.monto, 8499.50);
    EXPECT_EQ(a.metodoPago, u"efectivo"_s);
    EXPECT_EQ(a.nota, u"Folio A-77"_s);
    EXPECT_EQ(a.idUsuario, u"u-1"_s);
    // The date was not touched, so the booking keeps the clock's full time, 10:00, and not
    // midnight.
    EXPECT_EQ(a.fecha, QDateTime(kHoy, QTime(10, 0)));
    // The reload shows the next due date, on the pay day of the next month.
    ASSERT_TRUE(waitUntil([&] {
        // Looked up again on each try, since the reload can move the template: with its date on 5
        // April it is no longer among the first. The calculation runs from 5 March, the old due
        // date, and not from the day of the booking.
        return textosPagoHabitualCard(*pantalla->modelo()->pago(filaDe("p-renta")), kHoy).fecha == u"05 abr 2026";
    }));

    // Left alone, the choice is the template's own group; an unknown method is booked as stored.
    tocarAccionDe("p-cobro");
    d = dialogoAbierto();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->botonAsentar()->text(), u"Asentar Ingreso"_s);
    // The combo has no entry for "cheque" and so shows none as chosen. The booking still carries
    // the template's own value, checked at the end.
    EXPECT_EQ(d->metodos()->currentIndex(), -1);
    d->campoMonto()->selectAll();
    QTest::keyClicks(d->campoMonto(), u"80"_s);
    clic(d->botonAsentar());
    ASSERT_TRUE(waitUntil([&] { return widgetVisible<ModalEjecutarPagoHabitual>() == nullptr; }));
    EXPECT_TRUE(avisos().contains(u"Ingreso de $80.00 asentado en el ERP y ciclo avanzado."_s));
    const auto cobro = memoria->leer([](auto& m) { return m.asientos.back(); });
    EXPECT_EQ(cobro.idGrupo, u"g-cocina"_s);
    EXPECT_FALSE(cobro.aMatriz);
    EXPECT_EQ(cobro.metodoPago, u"cheque"_s);
}

TEST_F(PagosHabitualesPantallasTest, UnAsientoFallidoConservaTodoNoSeEnviaDosVecesYReintentaConElMismoId) {
    // An estimate of zero leaves the field empty instead of showing 0.00, so the first tap asks
    // for an amount and the typed 0.00 then gets the other message.
    memoria->pagos[0].montoEstimado = 0;
    abrir();
    tocarAccionDe("p-renta");
    ModalEjecutarPagoHabitual* d = dialogoAbierto();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->campoMonto()->text(), QString());
    clic(d->botonAsentar());
    EXPECT_EQ(d->errorMonto()->text(), u"Ingresa el monto"_s);
    QTest::keyClicks(d->campoMonto(), u"0.00"_s);
    clic(d->botonAsentar());
    EXPECT_EQ(d->errorMonto()->text(), u"Monto mayor a 0"_s);
    EXPECT_TRUE(memoria->leer([](auto& m) { return m.asientos.empty(); }));

    d->campoMonto()->selectAll();
    QTest::keyClicks(d->campoMonto(), u"10.50"_s);
    QTest::keyClicks(d->campoNotas(), u"SPEI 998877"_s);
    // Gate and error are both in place before the click. The gate holds the booking where its
    // request is already recorded, and the error takes effect once the gate opens.
    memoria->compuertaAsiento = std::make_shared<test::Compuerta>();
    memoria->errorEscritura = domain::pagos_habituales::kVencimientoYaAsentado;
    clic(d->botonAsentar());
    // The request is recorded before the wait at the gate, so a count of 1 means that the booking
    // has started and is now held there. The buttons can be checked without racing against its
    // end.
    ASSERT_TRUE(waitUntil([&] { return memoria->leer([](auto& m) { return m.asientos.size(); }) == 1u; }));
    EXPECT_FALSE(d->botonAsentar()->isEnabled());
    EXPECT_FALSE(d->botonCancelar()->isEnabled());
    EXPECT_TRUE(d->guardando());
    // A second tap and an Enter while the first is in flight send nothing.
    clic(d->botonAsentar());
    QTest::keyClick(d->campoMonto(), Qt::Key_Return);
    memoria->compuertaAsiento->abrir();
    ASSERT_TRUE(waitUntil([&] { return !d->guardando(); }));
    // Counted after the first booking has ended: had the second tap or the Enter been queued
    // instead of ignored, it would show up as another request.
    EXPECT_EQ(memoria->leer([](auto& m) { return m.asientos.size(); }), 1u);
    EXPECT_TRUE(avisos().contains(u"Error al asentar el pago: Este vencimiento ya se asentó en otra terminal."_s));
    EXPECT_EQ(widgetVisible<ModalEjecutarPagoHabitual>(), d);
    EXPECT_EQ(d->campoMonto()->text(), u"10.50"_s);
    EXPECT_EQ(d->campoNotas()->text(), u"SPEI 998877"_s);
    EXPECT_EQ(d->botonAsentar()->text(), u"Asentar Gasto"_s);
    // The failure comes before the cycle is advanced, so the template is still due on 5 March and
    // the retry concerns the same due date.
    EXPECT_EQ(guardadoEnMemoria("p-renta").proximaFecha.date(), kHoy.addDays(-5));

    memoria->errorEscritura.reset();
    memoria->compuertaAsiento.reset();
    clic(d->botonAsentar());
    ASSERT_TRUE(waitUntil([&] { return widgetVisible<ModalEjecutarPagoHabitual>() == nullptr; }));
    const auto asientos = memoria->leer([](auto& m) { return m.asientos; });
    // The failed attempt is on record too, which makes two. Both must carry the same transaction
    // id, so that the retry repeats one booking and does not stand for a second payment.
    ASSERT_EQ(asientos.size(), 2u);
    EXPECT_EQ(asientos[1].idTransaccion, asientos[0].idTransaccion);
    EXPECT_DOUBLE_EQ(asientos[1].monto, 10.50);
    EXPECT_TRUE(avisos().contains(u"Egreso de $10.50 asentado en el ERP y ciclo avanzado."_s));
}

TEST_F(PagosHabitualesPantallasTest, LaFechaDelAsientoNoPasaDeTreintaDiasYUnDiaElegidoEsSuMedianoche) {
    abrir();
    tocarAccionDe("p-software");
    ModalEjecutarPagoHabitual* d = dialogoAbierto();
    ASSERT_NE(d, nullptr);
    // Thirty days after 10 March: 21 days to the end of the month and nine more give 9 April.
    EXPECT_EQ(ModalEjecutarPagoHabitual::ultimoDiaPermitido(), QDate(2026, 4, 9));
    clic(d->botonFecha());
    DialogoFecha* picker = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (picker = widgetVisible<DialogoFecha>()); }));
    QCalendarWidget* cal = picker->calendario();
    EXPECT_EQ(cal->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(cal->maximumDate(), QDate(2026, 4, 9));
    EXPECT_EQ(cal->selectedDate(), kHoy);
    // Two months on by keyboard stops at the last allowed day.
    QWidget* vista = cal->findChild<QAbstractItemView*>();
    ASSERT_NE(vista, nullptr);
    vista->setFocus();
    // Each key press moves one month. The first would land on 10 April, one day past the limit, so
    // the calendar stops at the 9th; the second cannot move it further.
    QTest::keyClick(vista, Qt::Key_PageDown);
    QTest::keyClick(vista, Qt::Key_PageDown);
    EXPECT_EQ(cal->selectedDate(), QDate(2026, 4, 9));
    QTest::keyClick(vista, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return widgetVisible<DialogoFecha>() == nullptr; }));
    // A picked day is stored as its midnight, without the 10:00 that the untouched date had. The
    // record built for the booking has to hold the same value.
    EXPECT_EQ(d->fechaPago(), QDateTime(QDate(2026, 4, 9), QTime(0, 0)));
    EXPECT_EQ(d->botonFecha()->text(), u"09 abr 2026"_s);
    EXPECT_EQ(d->registro().fecha, QDateTime(QDate(2026, 4, 9), QTime(0, 0)));
}

TEST_F(PagosHabitualesPantallasTest, ElFiltroDeGrupoSigueAlLibroSinReconstruirSinFin) {
    abrir();
    EXPECT_EQ(pantalla->botonCentro()->text(), u"Centro: Total"_s);
    // The group is chosen in the ledger, not on this screen. The payments provider has to pick it
    // up from there, which the wait below allows for.
    erp->seleccionarGrupo(QStringLiteral("g-cocina"));
    ASSERT_TRUE(waitUntil([&] { return pagos->filtroGrupo() == u"g-cocina"_s; }));
    EXPECT_EQ(pantalla->botonCentro()->text(), u"Centro: Cocina"_s);
    QStringList ids;
    for (const auto& p : pantalla->modelo()->pagos()) {
        ids << p.idPagoHabitual;
    }
    // Templates of other groups and without a group are hidden; the numbers still count all.
    EXPECT_EQ(ids, (QStringList{"p-renta", "p-cobro"}));
    EXPECT_EQ(pantalla->chip(0)->text(), u"Todos (6)"_s);
    EXPECT_EQ(pantalla->cabecera()->cuenta(1), u"2"_s);

    // The spy starts after the group change has settled, so its count begins at zero and shows
    // only what happens from here on.
    QSignalSpy avisosHolder(pagos.get(), &PagosHabitualesProvider::changed);
    const int antes = pantalla->reconstrucciones();
    // Five turns of 20 ms let the event loop deliver whatever is queued. If a rebuild set off
    // another change, the counts checked below would have grown by then.
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        QTest::qWait(20);
    }
    EXPECT_EQ(avisosHolder.count(), 0);
    EXPECT_EQ(pantalla->reconstrucciones(), antes);
    // A ledger change that keeps the group tells the holder nothing.
    (void)erp->cargarDatos(kNegocio, true);
    ASSERT_TRUE(waitUntil([&] { return erp->status() == ErpStatus::loaded; }));
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        QTest::qWait(20);
    }
    EXPECT_EQ(avisosHolder.count(), 0);
    EXPECT_EQ(pantalla->reconstrucciones(), antes);

    erp->seleccionarGrupo(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !pagos->filtroGrupo().has_value(); }));
    // One notice for the change of group and none from the reload before it, as the spy has been
    // counting since before that reload.
    EXPECT_EQ(avisosHolder.count(), 1);
    EXPECT_EQ(pantalla->modelo()->rowCount(), 6);
}

TEST_F(PagosHabitualesPantallasTest, ElFormularioYElAsientoSonDialogosTambienEnUnaVentanaAngosta) {
    abrir(600);
    // A panel resting on the lower edge would end at the sheet's full height. More than 10 pixels
    // free above and below show that it floats as a dialog. A missing sheet is reported and gives
    // false, so the geometry is not read through a null pointer.
    const auto centrado = [](QWidget* contenido) {
        BottomSheet* hoja = BottomSheet::of(contenido);
        EXPECT_NE(hoja, nullptr);
        if (hoja == nullptr) {
            return false;
        }
        const QRect panel = hoja->panel()->geometry();
        return panel.bottom() < hoja->height() - 10 && panel.top() > 10;
    };
    ModalPagoHabitualForm* f = abrirFormularioNuevo();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(centrado(f));
    // The window is 600 wide, so a form of at most 520 leaves room at the sides; the booking
    // dialog further down has a tighter limit of 480.
    EXPECT_LE(f->width(), 520);
    clic(f->findChild<QToolButton*>(QStringLiteral("cerrar")));
    ASSERT_TRUE(waitUntil([&] { return widgetVisible<ModalPagoHabitualForm>() == nullptr; }));
    // Closing with the corner button must not save, not even a form nobody has typed in.
    EXPECT_TRUE(memoria->leer([](auto& m) { return m.guardados.empty(); }));
    tocarAccionDe("p-luz");
    ModalEjecutarPagoHabitual* d = dialogoAbierto();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(centrado(d));
    EXPECT_LE(d->width(), 480);
    EXPECT_EQ(d->campoMonto()->text(), u"1200.50"_s);
}

} // namespace
} // namespace korvel::ui::erp
