// A ledger category's detail offscreen with real clicks and keys over a ledger held in memory: which movements it
// lists (its subcategories' included, none without a category, a subcategory's screen), the search over
// descriptions, tags and amounts, the subcategory chips and their count, day headings, the title's total, the
// period and account sheets, the add button and the export. Screenshots of each.

#include "app/core/utils/clock.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/categorias/erp_categoria_detalle_screen.h"
#include "app/presentation/screens/erp/categorias/reglas_categorias.h"
#include "app/presentation/screens/erp/consola/registro_consola_erp.h"
#include "app/presentation/screens/erp/widgets/modal_exportar_reporte_erp.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_mes.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/page_stack.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"
#include "tests/support/event_wait.h"
#include "tests/support/libro_erp_en_memoria.h"
#include "tests/support/teclear.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace korvel::ui::erp {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using domain::ErpCategoria;
using domain::ErpTransaccion;
using test::clicEn;
using test::esperarGuardiaDialogo;
using test::visibleEn;
using test::waitUntil;

// Builds a spending category of business "n1". Leaving padre empty makes a top-level one. Kind and
// icon are the same for all of them, so the tests can expect "gasto" wherever a category's kind is
// passed on.
ErpCategoria cat(const char* id, const char* nombre, std::optional<QString> padre = {}, const char* color = "#F59E0B") {
    ErpCategoria c;
    c.idCategoriaErp = QString::fromUtf8(id);
    c.idNegocio = u"n1"_s;
    c.nombre = QString::fromUtf8(nombre);
    c.tipo = u"gasto"_s;
    c.idCategoriaPadre = std::move(padre);
    c.color = QString::fromUtf8(color);
    c.icono = u"utensils"_s;
    return c;
}

// Builds a spending movement in group "g1" unless told otherwise; std::nullopt as the last
// argument files it under no group. Category and subcategory are separate ids, so a movement can
// belong to a subcategory in two ways: as its category ("t-gas") or beside its parent
// ("t-tortillas").
ErpTransaccion mov(const char* id, std::optional<QString> categoria, double monto, const QDateTime& fecha,
                   const char* descripcion = "", QStringList etiquetas = {}, std::optional<QString> sub = {},
                   std::optional<QString> grupo = u"g1"_s) {
    ErpTransaccion t;
    t.idTransaccion = QString::fromUtf8(id);
    t.idNegocio = u"n1"_s;
    t.tipo = u"gasto"_s;
    t.idCategoriaErp = std::move(categoria);
    t.idSubcategoriaErp = std::move(sub);
    t.monto = monto;
    t.fecha = fecha;
    // An empty text leaves the description as the struct starts it, so "t-tortillas" can be found
    // by its tags and amount alone.
    if (*descripcion != 0) {
        t.descripcion = QString::fromUtf8(descripcion);
    }
    t.etiquetas = std::move(etiquetas);
    t.idGrupo = std::move(grupo);
    return t;
}

// Dates fall in March 2026, the month of the fixed clock, so the month period takes them in.
QDateTime el(int dia, int hora) {
    return QDateTime(QDate(2026, 3, dia), QTime(hora, 0));
}

// Runs the real provider and screen over the in-memory ledger. SetUp loads the provider once,
// abrir() puts a screen on a page stack, and listados() and encabezados() flatten what that screen
// lists, so one comparison checks both membership and order.
class DetalleCategoriaTest : public ::testing::Test {
protected:
    // The clock stands at 11 March, a day with no movements: the day period comes out empty, the
    // month holds March's and the year adds the one of 20 February.
    DetalleCategoriaTest() : reloj(QDateTime(QDate(2026, 3, 11), QTime(10, 0))) {}

    // The groups, categories and movements are in place before cargarDatos() runs, because the
    // tests never load again after it.
    void SetUp() override {
        libro = std::make_shared<test::LibroEnMemoria>();
        domain::GrupoNegocio g1;
        g1.idGrupo = u"g1"_s;
        g1.idNegocio = u"n1"_s;
        g1.nombre = u"Cocina"_s;
        g1.color = u"#EF4444"_s;
        domain::GrupoNegocio g2 = g1;
        // The second group differs from the first by its name, "Total", which the account label
        // treats specially. No movement belongs to it.
        g2.idGrupo = u"g2"_s;
        g2.nombre = u"Total"_s;
        libro->grupos = {g1, g2};
        // "c-gas" and "c-tortillas" hang from "c-insumos" and give its chips 1 and 2 in this
        // order. "c-renta" is unrelated and shows that other categories stay out.
        libro->categorias = {cat("c-insumos", "Insumos de Cocina"), cat("c-gas", "Gas LP", u"c-insumos"_s, "#F97316"),
                             cat("c-tortillas", "Tortillas", u"c-insumos"_s, "#10B981"), cat("c-renta", "Renta")};
        // Newest first, as the ledger keeps them; one of the 10th comes after one of the 9th.
        libro->transacciones = {
            mov("t-carne", u"c-insumos"_s, 150.0, el(10, 9), "Carne y tortillas para la semana", {u"Mercado"_s}),
            mov("t-gas", u"c-gas"_s, 410.30, el(10, 8), "Tanque de gas"),
            mov("t-tortillas", u"c-insumos"_s, 10.50, el(9, 12), "", {u"Maíz"_s, u"proveedor local"_s},
                u"c-tortillas"_s),
            mov("t-sin", std::nullopt, 99.99, el(9, 11), "Carne sin categoría"),
            mov("t-renta", u"c-renta"_s, 3000.0, el(8, 10), "Renta"),
            mov("t-redondeo", u"c-insumos"_s, 0.01, el(10, 7), "Redondeo", {}, {}, std::nullopt),
            mov("t-febrero", u"c-insumos"_s, 1234.0, QDateTime(QDate(2026, 2, 20), QTime(10, 0)), "Febrero"),
        };
        erp = std::make_shared<ErpProvider>(libro);
        auto carga = erp->cargarDatos(u"n1"_s);
        // A fatal failure in SetUp makes the test body be skipped, so no test runs on a ledger
        // that is still loading.
        ASSERT_TRUE(waitUntil([&] { return carga.isFinished(); }, 10s));
        registro = std::make_shared<RegistroConsolaErp>();
        // Records how the form was asked for and returns an empty widget, so a test can check the
        // arguments without the real form. That widget ends up as a page on the stack and has to
        // be popped afterwards.
        registro->registrarFormularioTransaccion([this](const AperturaTransaccion& a) {
            aperturas.push_back(a);
            auto* w = new QWidget;
            w->setObjectName(u"FormularioFalso"_s);
            return w;
        });
    }
    // Opens the detail of a ledger category in a new window and replaces any earlier one, so a
    // test may call it several times. An id the ledger lacks would open a default-built category.
    void abrir(const char* id) {
        ErpCategoria c;
        for (const auto& x : libro->categorias) {
            if (x.idCategoriaErp == QLatin1String(id)) {
                c = x;
            }
        }
        base = std::make_unique<QWidget>();
        pila = new PageStack(base.get());
        ventana = std::make_unique<QWidget>();
        ventana->resize(900, 800);
        // The stack starts under base and moves here to the visible window, which from now on
        // deletes it. Replacing base in a later call therefore does not touch the stack.
        pila->setParent(ventana.get());
        pila->setGeometry(0, 0, 900, 800);
        // The cast holds because the factory given to push() makes exactly this type.
        pantalla = static_cast<ErpCategoriaDetalleScreen*>(
            pila->push([&] { return new ErpCategoriaDetalleScreen(erp.get(), registro.get(), c); }));
        ventana->show();
        // Lets the event loop run so that layout is settled before a test clicks at widget
        // positions.
        QTest::qWait(20);
    }
    QStringList listados() const {
        QStringList ids;
        for (const auto& d : pantalla->listado().dias) {
            for (const auto* t : d.movimientos) {
                ids << t->idTransaccion;
            }
        }
        return ids;
    }
    QStringList encabezados() const {
        QStringList l;
        for (const auto& d : pantalla->listado().dias) {
            l << d.encabezado;
        }
        return l;
    }

    // Members are destroyed in reverse order: the window goes before registro and erp, to which
    // its screen holds raw pointers, and the fixed clock goes last.
    core::ScopedFixedClock reloj;
    std::shared_ptr<test::LibroEnMemoria> libro;
    std::shared_ptr<ErpProvider> erp;
    std::shared_ptr<RegistroConsolaErp> registro;
    std::vector<AperturaTransaccion> aperturas;
    std::unique_ptr<QWidget> ventana;
    std::unique_ptr<QWidget> base;
    PageStack* pila = nullptr;
    // Not owned, and valid while its page is on the stack. After a pop the tests read it again
    // from the top of the stack.
    ErpCategoriaDetalleScreen* pantalla = nullptr;
};

TEST_F(DetalleCategoriaTest, ListsItsOwnAndItsSubcategoriesMovementsByDayWithTheTotal) {
    abrir("c-insumos");
    EXPECT_EQ(pantalla->titulo(), u"INSUMOS DE COCINA");
    // "t-redondeo" is stored after "t-tortillas" but dated the 10th, so it joins that day's group
    // ahead of the 9th. Within a day the ledger's order is kept.
    EXPECT_EQ(listados(), (QStringList{u"t-carne"_s, u"t-gas"_s, u"t-redondeo"_s, u"t-tortillas"_s}))
        << "a subcategory's movements count for the parent; none without a category; only the period's";
    EXPECT_EQ(encabezados(), (QStringList{u"10 de marzo de 2026 (mar)"_s, u"9 de marzo de 2026 (lun)"_s}));
    // 150.00 + 410.30 + 10.50 + 0.01, whole pesos.
    EXPECT_EQ(pantalla->total(), u"$570.81 MXN");
    EXPECT_EQ(pantalla->etiquetaCuenta(), u"Todas las cuentas");
    // One chip for everything plus one for each of the two subcategories, in ledger order.
    ASSERT_EQ(pantalla->chips().size(), 3u);
    EXPECT_EQ(pantalla->chips()[0]->text(), u"Todas (4)");
    EXPECT_EQ(pantalla->chips()[1]->text(), u"Gas LP");
    test::saveScreenshot(*ventana, u"erp_categoria_detalle"_s);

    // Chips: a subcategory's own and its parent's movements filed with it; a second tap clears it.
    clicEn(pantalla->chips()[2]);
    // "t-tortillas" has "c-insumos" as its category and "c-tortillas" as its subcategory; matching
    // the category id alone would miss it.
    EXPECT_EQ(pantalla->subcategoriaSeleccionada(), u"c-tortillas");
    EXPECT_EQ(listados(), QStringList{u"t-tortillas"_s});
    // The count on the first chip is that of the movements listed now, not of the whole category:
    // 1 here, 4 without a filter.
    EXPECT_EQ(pantalla->chips()[0]->text(), u"Todas (1)");
    EXPECT_EQ(pantalla->total(), u"$10.50 MXN");
    test::saveScreenshot(*ventana, u"erp_categoria_detalle_chip"_s);
    // Tapping another chip moves the selection instead of adding to it. "t-gas" matches through
    // its category id, the other way of belonging to a subcategory.
    clicEn(pantalla->chips()[1]);
    EXPECT_EQ(listados(), QStringList{u"t-gas"_s});
    clicEn(pantalla->chips()[1]);
    EXPECT_EQ(pantalla->subcategoriaSeleccionada(), std::nullopt);
    EXPECT_EQ(pantalla->chips()[0]->text(), u"Todas (4)");
    clicEn(pantalla->chips()[2]);
    // The first chip clears a selection too, without tapping the selected one again.
    clicEn(pantalla->chips()[0]);
    EXPECT_EQ(listados().size(), 4);

    // A subcategory's own screen: only what is filed under it as a category.
    abrir("c-tortillas");
    EXPECT_TRUE(listados().isEmpty()) << "filed under its parent with it as subcategory: not listed";
    // A zero total is written without decimals or currency and keeps a trailing blank.
    EXPECT_EQ(pantalla->total(), u"$0 ");
    // With no subcategories under it the screen has no chips at all, not even the one for
    // everything.
    EXPECT_TRUE(pantalla->chips().empty());
    EXPECT_TRUE(pantalla->vacio()->isVisible());
    EXPECT_EQ(pantalla->vacio()->findChild<QLabel*>(u"vacioTitulo"_s)->text(), u"Sin transacciones en Tortillas");
    test::saveScreenshot(*ventana, u"erp_categoria_detalle_vacio"_s);
    abrir("c-gas");
    // Unlike "t-tortillas", this movement has the subcategory as its category, so it shows on the
    // subcategory's own screen as well as on its parent's.
    EXPECT_EQ(listados(), QStringList{u"t-gas"_s});
}

TEST_F(DetalleCategoriaTest, SearchesDescriptionsTagsAndTheAmountsShortestText) {
    abrir("c-insumos");
    clicEn(pantalla->botonBuscar());
    ASSERT_TRUE(pantalla->busquedaVisible());
    EXPECT_EQ(pantalla->campoBusqueda()->placeholderText(), u"Buscar por comentario o etiqueta...");
    // Each row is a typed text and the ids it must leave, in list order. Matching is by substring,
    // ignores case and drops outer blanks, as "  TANQUE " shows; "mercado" is found in a tag
    // alone.
    const struct {
        QString texto;
        QStringList ids;
    } casos[] = {
        {u"carne"_s, {u"t-carne"_s}},
        {u"  TANQUE "_s, {u"t-gas"_s}},
        {u"mercado"_s, {u"t-carne"_s}},
        {u"maíz proveedor"_s, {u"t-tortillas"_s}}, // tags joined by a blank
        {u"150"_s, {u"t-carne"_s}},                // 150.0
        {u"150.0"_s, {u"t-carne"_s}},
        {u"150.00"_s, {}},               // never two decimals
        {u"10.5"_s, {u"t-tortillas"_s}}, // 10.5, not 10.50
        {u"0.01"_s, {u"t-redondeo"_s}},
        {u"410.3"_s, {u"t-gas"_s}},
        {u"sin categoría"_s, {}}, // the movement without category is never listed
        {u"renta"_s, {}},         // another category's
        {u"semana tanque"_s, {}}, // one field at a time
    };
    for (const auto& c : casos) {
        // Typing adds to what the field holds, so without this each case would search for its own
        // text joined to the previous one.
        pantalla->campoBusqueda()->clear();
        test::teclear(pantalla->campoBusqueda(), c.texto);
        EXPECT_EQ(listados(), c.ids) << c.texto.toStdString();
    }
    pantalla->campoBusqueda()->clear();
    test::teclear(pantalla->campoBusqueda(), u"tortillas"_s);
    // "t-tortillas" is missing although its subcategory is called "Tortillas": it has no
    // description and its tags lack the word, and category names are not searched.
    EXPECT_EQ(listados(), QStringList{u"t-carne"_s});
    EXPECT_EQ(pantalla->chips()[0]->text(), u"Todas (1)");
    // The title's total follows the search as well: 150.00 of the 570.81, written without decimals
    // because it is whole pesos.
    EXPECT_EQ(pantalla->total(), u"$150 MXN");
    test::saveScreenshot(*ventana, u"erp_categoria_detalle_busqueda"_s);
    // Hiding the search restores the whole list at once.
    clicEn(pantalla->botonBuscar());
    EXPECT_FALSE(pantalla->busquedaVisible());
    // The text is cleared along with the field, so no hidden filter stays in force.
    EXPECT_TRUE(pantalla->campoBusqueda()->text().isEmpty());
    EXPECT_EQ(listados().size(), 4);
}

TEST_F(DetalleCategoriaTest, SheetsMoveThePeriodAndTheGroupAndButtonsOpenTheFormAndExport) {
    abrir("c-insumos");
    // The account sheet selects a group for every console screen.
    clicEn(pantalla->botonCuenta());
    // Reused for every sheet below. Each wait assigns it again, since the earlier sheet may be
    // gone by then.
    QWidget* hoja = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (hoja = visibleEn<QWidget>(ventana.get(), u"hojaCuentaDetalle"_s)) != nullptr; }, 5s));
    esperarGuardiaDialogo();
    EXPECT_EQ(hoja->findChild<QLabel*>(u"tituloModal"_s)->text(), u"Filtrar por Cuenta / Centro");
    // The "marca" label sits inside the chosen option, here "all accounts" because no group is
    // selected yet.
    EXPECT_NE(hoja->findChild<QPushButton*>(u"cuentaTodas"_s)->findChild<QLabel*>(u"marca"_s), nullptr);
    test::saveScreenshot(*ventana, u"erp_categoria_detalle_cuentas"_s);
    clicEn(hoja->findChild<QPushButton*>(u"cuenta_g1"_s));
    // The choice goes into the provider's shared state, and the label and list of this screen
    // follow from there.
    ASSERT_TRUE(waitUntil([&] { return erp->estado().idGrupo() == u"g1"_s; }, 5s));
    EXPECT_EQ(pantalla->etiquetaCuenta(), u"Cocina");
    EXPECT_EQ(listados(), (QStringList{u"t-carne"_s, u"t-gas"_s, u"t-tortillas"_s})) << "the consolidated one left";
    // A group named "Total" reads as every account.
    erp->seleccionarGrupo(u"g2"_s);
    EXPECT_EQ(pantalla->etiquetaCuenta(), u"Todas las cuentas");
    // Clears the group so that the counts below cover every account again.
    erp->seleccionarGrupo(std::nullopt);

    // The period sheet: "Este Año" sets the year; "Este Mes" opens the month picker.
    clicEn(pantalla->botonPeriodo());
    ASSERT_TRUE(
        waitUntil([&] { return (hoja = visibleEn<QWidget>(ventana.get(), u"hojaPeriodoDetalle"_s)) != nullptr; }, 5s));
    esperarGuardiaDialogo();
    EXPECT_EQ(hoja->findChild<QLabel*>(u"tituloModal"_s)->text(), u"Periodo de Tiempo");
    EXPECT_NE(hoja->findChild<QPushButton*>(u"periodoMes"_s)->findChild<QLabel*>(u"marca"_s), nullptr);
    test::saveScreenshot(*ventana, u"erp_categoria_detalle_periodo"_s);
    clicEn(hoja->findChild<QPushButton*>(u"periodoAnio"_s));
    ASSERT_TRUE(waitUntil([&] { return erp->estado().filtroPeriodo() == ErpPeriodoFiltro::anio; }, 5s));
    // The month's four movements plus "t-febrero" make 5; the one without a category and the rent
    // stay out in the year too.
    EXPECT_EQ(listados().size(), 5) << "February's joins";
    clicEn(pantalla->botonPeriodo());
    ASSERT_TRUE(
        waitUntil([&] { return (hoja = visibleEn<QWidget>(ventana.get(), u"hojaPeriodoDetalle"_s)) != nullptr; }, 5s));
    esperarGuardiaDialogo();
    clicEn(hoja->findChild<QPushButton*>(u"periodoMes"_s));
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ModalFiltroMes>(ventana.get()) != nullptr; }, 5s));
    EXPECT_EQ(erp->estado().filtroPeriodo(), ErpPeriodoFiltro::anio) << "the picker sets it when a month is chosen";
    // Closes the picker without choosing a month, so the period is still the year when the sheet
    // opens again.
    BottomSheet::of(visibleEn<ModalFiltroMes>(ventana.get()))->finish();
    clicEn(pantalla->botonPeriodo());
    ASSERT_TRUE(
        waitUntil([&] { return (hoja = visibleEn<QWidget>(ventana.get(), u"hojaPeriodoDetalle"_s)) != nullptr; }, 5s));
    esperarGuardiaDialogo();
    clicEn(hoja->findChild<QPushButton*>(u"periodoDia"_s));
    ASSERT_TRUE(waitUntil([&] { return erp->estado().filtroPeriodo() == ErpPeriodoFiltro::dia; }, 5s));
    EXPECT_TRUE(listados().isEmpty()) << "nothing on the 11th";

    // The add button: this category's kind and id in the ledger's group; a card opens its movement.
    erp->seleccionarGrupo(u"g1"_s);
    // Back from the empty day to the month, so that the list has a card to tap further down.
    erp->setFiltroPeriodo(ErpPeriodoFiltro::mes);
    clicEn(pantalla->botonAnadir());
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_FALSE(aperturas[0].existente);
    EXPECT_EQ(aperturas[0].tipo, u"gasto");
    EXPECT_EQ(aperturas[0].idGrupo, u"g1"_s);
    EXPECT_EQ(aperturas[0].idCategoria, u"c-insumos"_s);
    // The button pushed the recorded form over the detail. It is popped before the list is
    // clicked, and the screen pointer is taken again from the top.
    pila->pop();
    pantalla = static_cast<ErpCategoriaDetalleScreen*>(pila->top());
    QListView* lista = pantalla->lista();
    // Row 1 holds "t-carne", the first movement listed, so row 0 is not a card. The rectangle is
    // in viewport coordinates, which is why the click goes to the viewport.
    const QRect tarjeta = lista->visualRect(pantalla->modelo()->index(1));
    clicEn(lista->viewport(), tarjeta.center());
    ASSERT_EQ(aperturas.size(), 2u);
    // existente tells the two openings apart: empty for a new movement, filled with the tapped one
    // here.
    ASSERT_TRUE(aperturas[1].existente);
    EXPECT_EQ(aperturas[1].existente->idTransaccion, u"t-carne");
    pila->pop();
    pantalla = static_cast<ErpCategoriaDetalleScreen*>(pila->top());

    clicEn(pantalla->botonExportar());
    ModalExportarReporteErp* exportar = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (exportar = visibleEn<ModalExportarReporteErp>(ventana.get())) != nullptr; }, 5s));
    // The export is limited to this category and receives its stored name, not the upper-case
    // title.
    EXPECT_EQ(exportar->idCategoriaFiltro(), u"c-insumos"_s);
    EXPECT_EQ(exportar->nombreCategoriaFiltro(), u"Insumos de Cocina"_s);
}

// Checks the two text rules without a screen. Totals go in as whole centavos, so 123450 reads
// "$1,234.50 MXN" and 123449 keeps its last centavo instead of being rounded.
TEST(ReglasCategoriasTest, TitleTotalsAndDayHeadings) {
    EXPECT_EQ(totalTituloDetalle(0), u"$0 ");
    EXPECT_EQ(totalTituloDetalle(1), u"$0.01 MXN");
    EXPECT_EQ(totalTituloDetalle(123450), u"$1,234.50 MXN");
    EXPECT_EQ(totalTituloDetalle(123449), u"$1,234.49 MXN");
    EXPECT_EQ(encabezadoDia(QDate(2026, 3, 11)), u"11 de marzo de 2026 (mié)");
    // The day has no leading zero, and the weekday is abbreviated with its accent.
    EXPECT_EQ(encabezadoDia(QDate(2025, 9, 6)), u"6 de septiembre de 2025 (sáb)");
}

} // namespace
} // namespace korvel::ui::erp
