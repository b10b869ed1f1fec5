// The product form's modifiers and packages sections with real input, and the round trip of a product saved with a
// variant condition through the stand-in to the selling engine. Writes the screenshots
// modificadores_seccion_*.png and modificadores_paquetes_*.png.

#include "app/core/errors/korvel_exception.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/repositories/catalogo/catalogo_repository_impl.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"
#include "app/presentation/screens/catalogo/widgets/condicion_modificador_dialog.h"
#include "app/presentation/screens/catalogo/widgets/grupo_modificador_sheet.h"
#include "app/presentation/screens/catalogo/widgets/lista_grupos_disponibles.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_engine.h"
#include "app/presentation/screens/catalogo/widgets/producto_modificadores_section.h"
#include "app/presentation/screens/catalogo/widgets/producto_paquetes_section.h"
#include "app/presentation/screens/catalogo/widgets/section_label.h"
#include "app/presentation/widgets/ghost_add_card.h"
#include "app/presentation/widgets/snack_bar.h"
#include "localplatform/server/pg_connection.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/catalogo_en_memoria.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"
#include "tests/support/teclear.h"
#include "tests/support/test_business.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <QUuid>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <mutex>

namespace korvel::ui {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using test::saveScreenshot;
using test::waitUntil;

// Drives real widgets with synthesised mouse and key events, then checks both what they show and
// what the form provider holds, so that a widget and its state cannot drift apart unnoticed. Of
// the three fixtures, one edits assigned groups over a repository in memory, one edits packages
// with no repository, and one saves through a real repository and hands the product read back to
// the engine. The tests reach windows through abierto and messages through avisos, and work that
// ends later is awaited with waitUntil, which needs the main thread. Option ids are built here as
// group id, slash, option name, and the tests spell them out, as in "salsa/Roja".
domain::GrupoPersonalizacion grupo(const QString& id, const QString& nombre, const QStringList& opciones) {
    domain::GrupoPersonalizacion g;
    g.id = id;
    g.idNegocio = u"n1"_s;
    g.nombre = nombre;
    for (const QString& o : opciones) {
        domain::OpcionPersonalizacion op;
        op.id = id + u"/"_s + o;
        op.idGrupo = id;
        op.nombre = o;
        g.opciones.push_back(op);
    }
    return g;
}

// The business's groups in memory; a group write can be made to fail.
class GruposEnMemoria : public test::CatalogoEnMemoria {
public:
    GruposEnMemoria() : CatalogoEnMemoria({}, {}) {}
    // Returns a copy made under the lock, so the caller holds nothing that a later push_back could
    // move. The business id and the flag are ignored: whatever the test put in grupos comes back.
    std::vector<domain::GrupoPersonalizacion> getGruposModificadores(const QString&, bool) override {
        std::lock_guard lock(mutex);
        return grupos;
    }
    // The failure is raised before the vector is touched, so a refused write leaves grupos as it
    // was. A successful write appends without looking for an equal id, which is why the tests can
    // expect the newest group at the back.
    void upsertGrupoModificador(const domain::GrupoPersonalizacion& g) override {
        if (fallar) {
            throw core::KorvelException(u"sin red"_s);
        }
        std::lock_guard lock(mutex);
        grupos.push_back(g);
    }
    std::mutex mutex;
    std::vector<domain::GrupoPersonalizacion> grupos;
    // Atomic because the test flips it without taking the mutex, while a write may read it from
    // another thread.
    std::atomic<bool> fallar{false};
};

// Starts from the top-level window of w, not from w itself, so a bar is found wherever it hangs in
// that window. The texts of all bars still alive there are returned, hence the tests look for one
// with contains.
QStringList avisos(QWidget* w) {
    QStringList textos;
    for (auto* barra : w->window()->findChildren<SnackBar*>()) {
        textos << barra->text();
    }
    return textos;
}

// Finds the first visible T below a top-level window, or nullptr. Visibility matters because a
// closed dialog may still exist as an object until it is deleted. findChildren does not return the
// widget it starts from, so a T without a parent would not be found.
template <typename T>
T* abierto() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        for (auto* d : w->findChildren<T*>()) {
            if (d->isVisible()) {
                return d;
            }
        }
    }
    return nullptr;
}

class SeccionModificadoresTest : public ::testing::Test {
protected:
    // The order counts: the groups are loaded before the section is built, and the product is in
    // the form by then, so the section starts from complete data. A failed ASSERT here makes gtest
    // skip the test body.
    void SetUp() override {
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        repo = std::make_shared<GruposEnMemoria>();
        // Written without the lock, since no provider reads the repository yet. The order matters
        // to the tests: the full list is expected in it, and the arrow keys step through it.
        repo->grupos = {grupo(u"salsa"_s, u"salsa"_s, {u"Verde"_s, u"Roja"_s}),
                        grupo(u"toppings"_s, u"Toppings"_s, {u"Piña"_s, u"Jalapeño"_s, u"Piñón"_s, u"Ñame"_s}),
                        grupo(u"bebida"_s, u"Bebida"_s, {u"Agua de jamaica"_s}),
                        grupo(u"pan"_s, u"Pan"_s, {u"Bolillo"_s})};
        modificadores = std::make_shared<ModificadoresProvider>(repo);
        auto carga = modificadores->cargarGrupos(u"n1"_s);
        ASSERT_TRUE(waitUntil([&] { return carga.isFinished(); }, 10s));
        form = std::make_unique<ProductoFormProvider>(ProductoFormProvider::Dependencias{});
        domain::Producto p;
        p.id = u"p1"_s;
        p.idNegocio = u"n1"_s;
        p.nombre = u"Gringa"_s;
        // The ids and prices return in the checks: the variant at index 1 is "v2", and its 60.0 is
        // shown as "Grande ($60.00)".
        for (const auto& [id, nombre, precio] :
             {std::tuple{u"v1"_s, u"Chica"_s, 45.5}, std::tuple{u"v2"_s, u"Grande"_s, 60.0}}) {
            domain::ProductoVariante v;
            v.idVariante = id;
            v.idProducto = p.id;
            v.nombre = nombre;
            v.precio = precio;
            p.variantes.push_back(v);
        }
        form->loadProducto(p);
        ventana.resize(600, 1400);
        // The lambda reads negocio at each call and does not keep a copy, so a test can clear the
        // field later and the section then sees no business.
        seccion = new ProductoModificadoresSection(form.get(), modificadores, [this] { return negocio; });
        auto* area = new QScrollArea(&ventana);
        area->setWidgetResizable(true);
        // Hands the section to the scroll area, which is itself a child of ventana. The seccion
        // pointer therefore owns nothing and is valid only while ventana lives.
        area->setWidget(seccion);
        area->resize(ventana.size());
        // A child reports isVisible() only once its window is shown, and the checks rely on that.
        // The event pass lets the layout run before a test asks for rectangles to click.
        ventana.show();
        QCoreApplication::processEvents();
    }
    // Waits for the thread pool in up to 100 slices of 100 ms, about ten seconds in all, and runs
    // the event loop between them. One long wait would block the main thread, and a job that needs
    // an answer from it could not end. The fixture's members are still alive during this.
    void TearDown() override {
        for (int i = 0; i < 100 && !QThreadPool::globalInstance()->waitForDone(100); ++i) {
            QCoreApplication::processEvents();
        }
    }
    // Replaces the search by keystrokes, not by setText, so the section reacts as it would to a
    // user. Selecting all and pressing Backspace first keeps the previous case's text out of the
    // next one.
    void buscar(const QString& texto) {
        auto* linea = seccion->busqueda();
        linea->setFocus();
        linea->selectAll();
        QTest::keyClick(linea, Qt::Key_Backspace);
        test::teclear(linea, texto);
    }
    // These are the ids in saved order, including those with no catalogue group, so the result can
    // be longer than asignadosVisibles().
    std::vector<QString> asignados() const { return form->estado().idGruposAsignados(); }
    // The full list's row of a group, as painted; a click on its tick box or its trigger button.
    const GrupoDisponible& fila(const QString& id) const {
        const GrupoDisponible* f = seccion->filaLista(id);
        EXPECT_NE(f, nullptr) << id.toStdString();
        // ASSERT needs a void function, so a missing row is recorded as a failure and an empty row
        // is returned instead. It is static because the caller receives a reference that must
        // outlive the call.
        static const GrupoDisponible kNinguna;
        return f != nullptr ? *f : kNinguna;
    }
    // The rows are painted, not widgets of their own, so the click goes to the viewport at the
    // rectangle the list reports. The ASSERT leaves only this helper; the test that called it runs
    // on.
    void marcar(const QString& id) {
        const QRect caja = seccion->lista()->rectCasilla(id);
        ASSERT_FALSE(caja.isEmpty()) << id.toStdString();
        QTest::mouseClick(seccion->lista()->viewport(), Qt::LeftButton, {}, caja.center());
    }
    // The rectangle is empty for a group that is not assigned, so calling this before marcar fails
    // here instead of clicking at a meaningless point.
    void disparar(const QString& id) {
        const QRect boton = seccion->lista()->rectDisparador(id);
        ASSERT_FALSE(boton.isEmpty()) << id.toStdString();
        QTest::mouseClick(seccion->lista()->viewport(), Qt::LeftButton, {}, boton.center());
    }
    // Drags the row of `id` by its grip onto the upper or lower half of the row of `sobre`, moving the pointer as
    // a hand would.
    void arrastrar(const QString& id, const QString& sobre, bool mitadInferior) {
        QCoreApplication::processEvents(); // the rows' places after the last drop
        QWidget* asa = seccion->asa(id);
        QWidget* destino = seccion->filaAsignada(sobre);
        const QPoint desde = asa->rect().center();
        // A quarter of the height from the centre lands in the middle of the chosen half. With a
        // row 60 high, dy is 15 or -15, so the pointer ends near 45 or near 15 from the top.
        const int dy = destino->height() / 4 * (mitadInferior ? 1 : -1);
        // The target is converted to the grip's own coordinates, because press, moves and release
        // are all sent to the grip, as Qt does for the widget that took the press.
        const QPoint hasta = asa->mapFromGlobal(destino->mapToGlobal(destino->rect().center() + QPoint(0, dy)));
        QTest::mousePress(asa, Qt::LeftButton, {}, desde);
        // Multiplying before dividing makes the last step, 6/6, exactly hasta, so the release
        // happens where the last move ended.
        for (int i = 1; i <= 6; ++i) {
            QTest::mouseMove(asa, desde + (hasta - desde) * i / 6);
        }
        QTest::mouseRelease(asa, Qt::LeftButton, {}, hasta);
    }

    std::shared_ptr<GruposEnMemoria> repo;
    std::shared_ptr<ModificadoresProvider> modificadores;
    std::unique_ptr<ProductoFormProvider> form;
    ProductoModificadoresSection* seccion = nullptr;
    QString negocio = u"n1"_s;
    // Declared last and so destroyed first: the section inside it goes before the form it points
    // to and before negocio, which its lambda reads through the fixture. Moving this member up
    // would leave the section with dangling pointers during destruction.
    QWidget ventana;
};

TEST_F(SeccionModificadoresTest, TheSearchFoldsAcuteAccentsButNotEnye) {
    EXPECT_TRUE(seccion->vacioAsignados()->isVisible());
    EXPECT_EQ(seccion->vacioAsignados()->text(), u"Ningún grupo asignado todavía"_s);
    EXPECT_EQ(seccion->listados(), (QStringList{u"salsa"_s, u"toppings"_s, u"bebida"_s, u"pan"_s}));
    EXPECT_FALSE(seccion->limpiar()->isVisible());

    struct Caso {
        QString busqueda;
        QStringList listados;
        QString incluyeToppings;
    };
    // Case, surrounding blanks and acute accents do not count, but ñ is a letter of its own:
    // "pina" finds nothing while "piña" finds "Toppings". For "ñ" all four options hold the
    // letter, "Ñame" in upper case, and the expected text names the first three. A search that
    // matches the group's name expects no such text.
    const std::vector<Caso> casos = {
        {u"Sálsa"_s, {u"salsa"_s}, {}},
        {u"  SALSA "_s, {u"salsa"_s}, {}},
        {u"ñ"_s, {u"toppings"_s}, u"Incluye: Piña, Jalapeño, Piñón"_s},
        {u"pina"_s, {}, {}},
        {u"piña"_s, {u"toppings"_s}, u"Incluye: Piña"_s},
        {u"jamáica"_s, {u"bebida"_s}, {}},
        {u"   "_s, {u"salsa"_s, u"toppings"_s, u"bebida"_s, u"pan"_s}, {}},
    };
    for (const auto& c : casos) {
        buscar(c.busqueda);
        EXPECT_EQ(seccion->listados(), c.listados) << c.busqueda.toStdString();
        if (c.listados.contains(u"toppings"_s)) {
            EXPECT_EQ(fila(u"toppings"_s).incluye, c.incluyeToppings) << c.busqueda.toStdString();
        }
        // Holds for the last case too: three blanks filter nothing, so all four groups are listed,
        // yet the field is not empty and can be cleared.
        EXPECT_TRUE(seccion->limpiar()->isVisible());
    }
    // The message quotes the search without its surrounding blanks, so "  pina " appears as
    // "pina".
    buscar(u"  pina "_s);
    EXPECT_TRUE(seccion->vacioLista()->isVisible());
    EXPECT_EQ(seccion->vacioLista()->text(), u"Sin coincidencias para \"pina\""_s);
    QCoreApplication::processEvents();
    saveScreenshot(ventana, u"modificadores_seccion_sin_coincidencias"_s);
    QTest::mouseClick(seccion->limpiar(), Qt::LeftButton);
    EXPECT_EQ(seccion->busqueda()->text(), QString());
    EXPECT_EQ(seccion->listados().size(), 4);
    EXPECT_FALSE(seccion->vacioLista()->isVisible());
}

TEST_F(SeccionModificadoresTest, TickingAppendsAndUntickingDropsTheConditionsThatDependOnIt) {
    // Ticked in an order unlike that of the full list, where "pan" comes last. The expected result
    // starts with "pan", so the assigned list follows the ticks and not the catalogue.
    marcar(u"pan"_s);
    marcar(u"salsa"_s);
    marcar(u"toppings"_s);
    EXPECT_EQ(asignados(), (std::vector<QString>{u"pan"_s, u"salsa"_s, u"toppings"_s}));
    EXPECT_EQ(seccion->asignadosVisibles(), (QStringList{u"pan"_s, u"salsa"_s, u"toppings"_s}));
    EXPECT_FALSE(seccion->vacioAsignados()->isVisible());
    EXPECT_TRUE(fila(u"salsa"_s).asignado);
    EXPECT_FALSE(fila(u"bebida"_s).asignado);
    EXPECT_EQ(seccion->condicionAsignada(u"salsa"_s)->text(), u"Se muestra siempre"_s);
    // An unconditional group has no condition at all in the full list, while its assigned row
    // spells out "Se muestra siempre". The trigger's caption depends on the same value.
    EXPECT_FALSE(fila(u"salsa"_s).condicion);
    EXPECT_EQ(grupos_disponibles::textoDisparador(fila(u"salsa"_s)), u"Disparador"_s);
    EXPECT_TRUE(seccion->lista()->rectDisparador(u"bebida"_s).isEmpty()) << "no trigger for a group not assigned";

    // "Toppings" on the variant through the dialog, opened from the full list.
    disparar(u"toppings"_s);
    auto* d = abierto<CondicionModificadorDialog>();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(d->tarjetaModo(CondicionModificadorDialog::Modo::opcion), Qt::LeftButton);
    EXPECT_NE(d->tileOpcion(u"salsa/Roja"_s), nullptr);
    EXPECT_NE(d->tileOpcion(u"pan/Bolillo"_s), nullptr);
    EXPECT_EQ(d->tileOpcion(u"bebida/Agua de jamaica"_s), nullptr) << "only the other assigned groups";
    // Changing from the option mode to the variant mode before applying shows that only the mode
    // chosen last counts. Tile 1 is the second variant, "v2".
    QTest::mouseClick(d->tarjetaModo(CondicionModificadorDialog::Modo::variante), Qt::LeftButton);
    QTest::mouseClick(d->tileVariante(1), Qt::LeftButton);
    QTest::mouseClick(d->botonAplicar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return abierto<CondicionModificadorDialog>() == nullptr; }));
    EXPECT_EQ(seccion->condicionAsignada(u"toppings"_s)->text(), u"Se activa con variante: Grande ($60.00)"_s);
    EXPECT_EQ(fila(u"toppings"_s).condicion, u"Se activa con variante: Grande ($60.00)"_s);
    EXPECT_EQ(grupos_disponibles::textoDisparador(fila(u"toppings"_s)), u"Editar disp."_s);
    EXPECT_TRUE(seccion->filaAsignada(u"toppings"_s)->property("condicionado").toBool());
    // Assigning a group does not take it out of the full list; the row stays and is merely marked
    // as assigned.
    EXPECT_EQ(seccion->listados().size(), 4);
    EXPECT_FALSE(seccion->vacioLista()->isVisible());

    // "Pan" hangs on an option of "Salsa"; unticking "Salsa" drops that condition with it.
    form->setCondicionGrupo(u"pan"_s, u"salsa/Roja"_s, std::nullopt);
    EXPECT_EQ(seccion->condicionAsignada(u"pan"_s)->text(), u"Se activa con opción: Roja (salsa)"_s);
    QCoreApplication::processEvents();
    saveScreenshot(ventana, u"modificadores_seccion_asignados"_s);
    marcar(u"salsa"_s);
    EXPECT_EQ(asignados(), (std::vector<QString>{u"pan"_s, u"toppings"_s}));
    // "Pan" itself stays assigned and only loses its condition, because the option it waited for
    // belongs to the group just removed. The condition of "Toppings" hangs on variant "v2", not on
    // a group, so it survives this step and goes only when "Toppings" itself is removed.
    EXPECT_FALSE(form->estado().getOpcionCondicion(u"pan"_s));
    EXPECT_EQ(seccion->condicionAsignada(u"pan"_s)->text(), u"Se muestra siempre"_s);
    EXPECT_EQ(form->estado().getVarianteCondicion(u"toppings"_s), u"v2"_s);
    QTest::mouseClick(seccion->quitar(u"toppings"_s), Qt::LeftButton);
    EXPECT_EQ(asignados(), std::vector<QString>{u"pan"_s});
    EXPECT_FALSE(form->estado().getVarianteCondicion(u"toppings"_s));
}

TEST_F(SeccionModificadoresTest, TheFullListAnswersKeysAndOnlyAReleaseOnThePressedBox) {
    auto* lista = seccion->lista();
    // Pressed on a box, released on the name beside it: nothing ticked.
    const QRect caja = lista->rectCasilla(u"pan"_s);
    QTest::mousePress(lista->viewport(), Qt::LeftButton, {}, caja.center());
    // Two box widths to the right of the centre is well outside the box, but still in the same
    // row.
    QTest::mouseRelease(lista->viewport(), Qt::LeftButton, {}, caja.center() + QPoint(caja.width() * 2, 0));
    EXPECT_TRUE(asignados().empty());

    // A click on the first row's name makes it current; Space ticks, the current row stays across the refresh.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->rectCasilla(u"salsa"_s).center() + QPoint(caja.width() * 2, 0));
    ASSERT_TRUE(lista->hasFocus());
    QTest::keyClick(lista, Qt::Key_Space);
    EXPECT_EQ(asignados(), std::vector<QString>{u"salsa"_s});
    // Down must lead to "toppings". It would not if the refresh after the tick had lost the
    // current row, so this key checks the selection as well as the movement.
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Space);
    EXPECT_EQ(asignados(), (std::vector<QString>{u"salsa"_s, u"toppings"_s}));
    // Enter opens the trigger of an assigned group only.
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    // Gives a dialog opened by mistake the chance to appear; without this pass the check for
    // nullptr could succeed too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(abierto<CondicionModificadorDialog>(), nullptr) << "\"Bebida\" is not assigned";
    QTest::keyClick(lista, Qt::Key_Up);
    QTest::keyClick(lista, Qt::Key_Return);
    auto* d = abierto<CondicionModificadorDialog>();
    ASSERT_NE(d, nullptr);
    QTest::keyClick(d, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return abierto<CondicionModificadorDialog>() == nullptr; }));
    EXPECT_FALSE(form->estado().getVarianteCondicion(u"toppings"_s));
    // The current row is still "toppings" after the dialog was cancelled, so Space unticks that
    // group and leaves "salsa".
    QTest::keyClick(lista, Qt::Key_Space);
    EXPECT_EQ(asignados(), std::vector<QString>{u"salsa"_s});

    // The list never scrolls itself: the wheel over it scrolls the form around it.
    ventana.resize(600, 300);
    auto* area = ventana.findChild<QScrollArea*>();
    area->resize(ventana.size());
    QCoreApplication::processEvents();
    // Guards the check below: if the form fitted into 300 pixels there would be nothing to scroll,
    // and the final expectation would say nothing about the wheel.
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
    const QPointF punto = lista->rectCasilla(u"salsa"_s).center();
    // A negative vertical angle delta means scrolling down, and 120 is one notch of an ordinary
    // wheel. The event goes to the list's viewport, so the outer bar moves only if the list lets
    // it pass.
    QWheelEvent rueda(punto, lista->viewport()->mapToGlobal(punto), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(lista->viewport(), &rueda);
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
}

TEST_F(SeccionModificadoresTest, ADragMovesByTheShownListAndHiddenIdsKeepTheirPlaces) {
    // "fantasma" has no catalogue group: assigned, not shown, saved in its place.
    for (const QString& id : {u"salsa"_s, u"fantasma"_s, u"toppings"_s, u"pan"_s}) {
        form->toggleGrupo(id);
    }
    ASSERT_EQ(seccion->asignadosVisibles(), (QStringList{u"salsa"_s, u"toppings"_s, u"pan"_s}));
    ventana.resize(600, 1400);
    QCoreApplication::processEvents();
    arrastrar(u"pan"_s, u"salsa"_s, false);
    EXPECT_EQ(seccion->asignadosVisibles(), (QStringList{u"pan"_s, u"salsa"_s, u"toppings"_s}));
    // "fantasma" keeps index 1, and the shown ids fill the remaining places 0, 2 and 3 in their
    // new order: pan, salsa, toppings. Moving by the index in the shown list alone would shift the
    // hidden id or drop it.
    EXPECT_EQ(asignados(), (std::vector<QString>{u"pan"_s, u"fantasma"_s, u"salsa"_s, u"toppings"_s}));
    // The lower half means "after that row", and "toppings" is the last one, so "pan" goes to the
    // end. The hidden id is at index 1 again.
    arrastrar(u"pan"_s, u"toppings"_s, true);
    EXPECT_EQ(seccion->asignadosVisibles(), (QStringList{u"salsa"_s, u"toppings"_s, u"pan"_s}));
    EXPECT_EQ(asignados(), (std::vector<QString>{u"salsa"_s, u"fantasma"_s, u"toppings"_s, u"pan"_s}));
    // A press and release on the grip in place moves nothing.
    QCoreApplication::processEvents();
    QTest::mouseClick(seccion->asa(u"toppings"_s), Qt::LeftButton);
    EXPECT_EQ(asignados(), (std::vector<QString>{u"salsa"_s, u"fantasma"_s, u"toppings"_s, u"pan"_s}));
}

TEST_F(SeccionModificadoresTest, TheAddCardStoresTheGroupFirstAndAFailedStoreKeepsTheSheet) {
    // One group is assigned beforehand, so the check after the failed store can tell "nothing
    // added" from "list emptied".
    marcar(u"pan"_s);
    repo->fallar = true;
    QTest::mouseClick(seccion->nuevo(), Qt::LeftButton);
    GrupoModificadorForm* hoja = nullptr;
    // The assignment inside the condition keeps the sheet's pointer for later, when it is compared
    // to prove that the same sheet is still open and not a new one.
    ASSERT_TRUE(waitUntil([&] { return (hoja = abierto<GrupoModificadorForm>()) != nullptr; }));
    QTest::keyClicks(hoja->campoNombre()->linea(), u"Aderezos"_s);
    QTest::mouseClick(hoja->botonAgregar(), Qt::LeftButton);
    QTest::keyClicks(hoja->nombreOpcion(0), u"Chipotle"_s);
    QTest::mouseClick(hoja->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return avisos(&ventana).contains(u"Error al guardar: sin red"_s); }, 10s));
    EXPECT_EQ(abierto<GrupoModificadorForm>(), hoja) << "the sheet stays with what was typed";
    EXPECT_EQ(hoja->nombreOpcion(0)->text(), u"Chipotle"_s);
    EXPECT_EQ(asignados(), std::vector<QString>{u"pan"_s}) << "nothing is assigned";

    repo->fallar = false;
    // Saves again without typing anything, so success depends on the sheet having kept the name
    // and the option through the failure.
    QTest::mouseClick(hoja->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return abierto<GrupoModificadorForm>() == nullptr; }, 10s));
    ASSERT_EQ(asignados().size(), 2U);
    // The new group's id is not known to the test, so it is taken from the end of the assigned
    // list and then looked up in the section, the repository and the form, which must agree on it.
    const QString nuevo = asignados().back();
    EXPECT_EQ(seccion->asignadosVisibles().back(), nuevo);
    EXPECT_TRUE(fila(nuevo).asignado);
    {
        // The write may have run on another thread, so the vector is read under the same mutex.
        // The inner block releases it before the section is used again.
        std::lock_guard lock(repo->mutex);
        ASSERT_EQ(repo->grupos.size(), 5U);
        EXPECT_EQ(repo->grupos.back().id, nuevo);
    }
    EXPECT_EQ(form->estado().gruposPorId().value(nuevo).nombre, u"Aderezos"_s);

    // No business: the card does nothing.
    negocio.clear();
    QTest::mouseClick(seccion->nuevo(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(abierto<GrupoModificadorForm>(), nullptr);
}

class SeccionPaquetesTest : public ::testing::Test {
protected:
    // A new product starts with one price row, which is filled here at 25. The section is
    // refreshed through the connection made below, so a change made directly on the form reaches
    // it as well. As in the other fixture, ventana is declared after the form and is destroyed
    // before it.
    void SetUp() override {
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        form = std::make_unique<ProductoFormProvider>(ProductoFormProvider::Dependencias{});
        form->initNuevo(u"n1"_s, u"fisico"_s);
        form->setNombre(u"Taco de canasta"_s);
        form->setTextoFila(0, ProductoFormProvider::CampoFila::precio, u"25"_s);
        seccion = new ProductoPaquetesSection(form.get(), &ventana);
        QObject::connect(form.get(), &ProductoFormProvider::changed, seccion, &ProductoPaquetesSection::actualizar);
        seccion->resize(560, 700);
        ventana.resize(560, 700);
        ventana.show();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<ProductoFormProvider> form;
    ProductoPaquetesSection* seccion = nullptr;
    QWidget ventana;
};

TEST_F(SeccionPaquetesTest, PresetsRowsChecksAndPerVariantPrices) {
    ASSERT_EQ(seccion->presets().size(), 3U);
    QStringList textos;
    for (auto* p : seccion->presets()) {
        textos << p->text();
    }
    EXPECT_EQ(textos, (QStringList{u"+ Media orden (3)"_s, u"+ Orden completa (5)"_s, u"+ Docena (12)"_s}));
    EXPECT_EQ(seccion->caption()->trailing()->text(), QString());
    saveScreenshot(ventana, u"modificadores_paquetes_vacio"_s);

    QTest::mouseClick(seccion->presets()[2], Qt::LeftButton);
    ASSERT_EQ(seccion->filas(), 1);
    // Presets are offered only while there is no package; deleting the only row brings the three
    // back.
    EXPECT_TRUE(seccion->presets().empty());
    EXPECT_EQ(seccion->campoNombre(0)->linea()->text(), u"Docena"_s);
    EXPECT_EQ(seccion->campoPiezas(0)->linea()->text(), u"12"_s);
    EXPECT_EQ(seccion->campoPrecio(0)->linea()->text(), QString());
    EXPECT_EQ(seccion->caption()->trailing()->text(), u"1 paquetes"_s);
    EXPECT_EQ(seccion->enlaceVariantes(0), nullptr) << "one price row: no per-variant prices";
    QTest::mouseClick(seccion->eliminar(0), Qt::LeftButton);
    EXPECT_EQ(seccion->filas(), 0);
    EXPECT_EQ(seccion->presets().size(), 3U);

    // "Agregar otro paquete…" after a preset: a blank name and 0 pieces are refused at save.
    QTest::mouseClick(seccion->presets()[0], Qt::LeftButton);
    QTest::mouseClick(seccion->botonAgregar(), Qt::LeftButton);
    ASSERT_EQ(seccion->filas(), 2);
    EXPECT_EQ(seccion->campoPiezas(1)->linea()->text(), u"1"_s);
    auto* piezas = seccion->campoPiezas(1)->linea();
    piezas->selectAll();
    // With the text selected, the typed 0 replaces the initial 1 instead of making "10". Zero and
    // an empty field are different errors: ">0" for the first, "Req." for the second.
    QTest::keyClicks(piezas, u"0"_s);
    EXPECT_FALSE(form->validar());
    EXPECT_EQ(seccion->campoNombre(1)->mensaje()->text(), u"Requerido"_s);
    EXPECT_EQ(seccion->campoPiezas(1)->mensaje()->text(), u">0"_s);
    EXPECT_FALSE(seccion->campoNombre(0)->mensaje()->isVisible());
    piezas->selectAll();
    QTest::keyClick(piezas, Qt::Key_Backspace);
    EXPECT_FALSE(form->validar());
    EXPECT_EQ(seccion->campoPiezas(1)->mensaje()->text(), u"Req."_s);
    QTest::keyClicks(seccion->campoNombre(1)->linea(), u"Orden"_s);
    QTest::keyClicks(piezas, u"4"_s);
    QTest::keyClicks(seccion->campoPrecio(1)->linea(), u"89,90"_s);
    // The first package still has no price here, so a price is optional, and "89,90" with a
    // decimal comma is accepted as a number.
    EXPECT_TRUE(form->validar());

    // A second price row brings the link into every row; two price fields, empty meaning "inherit".
    form->agregarPrecio();
    form->setTextoFila(1, ProductoFormProvider::CampoFila::nombre, u"Grande"_s);
    form->setTextoFila(1, ProductoFormProvider::CampoFila::precio, u"30.10"_s);
    form->setTextoFila(0, ProductoFormProvider::CampoFila::nombre, u"Chico"_s);
    ASSERT_NE(seccion->enlaceVariantes(0), nullptr);
    ASSERT_NE(seccion->enlaceVariantes(1), nullptr);
    EXPECT_EQ(seccion->enlaceVariantes(1)->text(), u"Configurar precios por especialidad (opcional)"_s);
    QTest::mouseClick(seccion->enlaceVariantes(1), Qt::LeftButton);
    EXPECT_EQ(seccion->enlaceVariantes(1)->text(), u"Ocultar precios por especialidad"_s);
    // The price fields are looked up by the draft's id, not by its position or name.
    const QString filaGrande = form->estado().varianteDrafts()[1].id;
    const QString filaChica = form->estado().varianteDrafts()[0].id;
    ASSERT_NE(seccion->campoPrecioVariante(1, filaGrande), nullptr);
    ASSERT_NE(seccion->campoPrecioVariante(1, filaChica), nullptr);
    EXPECT_EQ(seccion->campoPrecioVariante(1, filaGrande)->linea()->placeholderText(), u"Heredar"_s);
    QTest::keyClicks(seccion->campoPrecioVariante(1, filaGrande)->linea(), u"99.50"_s);
    QCoreApplication::processEvents();
    saveScreenshot(ventana, u"modificadores_paquetes_filas"_s);

    const domain::Producto p = form->estado().construirProducto(u"p1"_s, std::nullopt);
    ASSERT_EQ(p.paquetesCantidad.size(), 2U);
    ASSERT_EQ(p.variantes.size(), 2U);
    const auto& media = p.paquetesCantidad[0];
    const auto& orden = p.paquetesCantidad[1];
    EXPECT_EQ(media.nombre, u"Media orden"_s);
    EXPECT_FALSE(media.precio);
    EXPECT_DOUBLE_EQ(media.obtenerPrecio(nullptr, 25), 75.0) << "without a price: pieces times the unit price";
    // The variant's own price replaces the unit price passed in: 3 × 30.10 = 90.30, not 3 × 25 =
    // 75.
    EXPECT_DOUBLE_EQ(media.obtenerPrecio(&p.variantes[1], 25), 90.30);
    EXPECT_DOUBLE_EQ(*orden.precio, 89.90);
    EXPECT_EQ(orden.preciosPorVariante.size(), 1) << "an empty per-variant price saves nothing";
    EXPECT_DOUBLE_EQ(orden.obtenerPrecio(&p.variantes[1], 25), 99.50);
    // The price is resolved from the most specific to the least: "Grande" has its own 99.50, while
    // "Chico" was left empty and falls back to the package's 89.90. The pieces times the unit
    // price, 4 × 25 = 100, count only when the package has no price either.
    EXPECT_DOUBLE_EQ(orden.obtenerPrecio(&p.variantes[0], 25), 89.90);

    // Sold by weight the section is not shown, and its checks do not hold the save.
    QTest::mouseClick(seccion->botonAgregar(), Qt::LeftButton);
    seccion->campoNombre(2)->linea()->clear();
    EXPECT_FALSE(form->validar());
    form->setUnidadMedida(u"kg"_s);
    // The row with the blank name is still in the form; changing the unit alone turns the same
    // data from refused to accepted.
    EXPECT_TRUE(form->validar());
}

// A product saved with a variant condition, read back from the stand-in, and sold.
class CondicionStandInTest : public ::testing::Test {
protected:
    // Each run gets its own business and an empty local store, so the test can expect exactly one
    // product when it reads back.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        negocio = test::createTestBusiness(u"Taquería de la Condición"_s);
        backend = test::backendClientFor(test::localPlatform().supabaseUrl.toStdString(), negocio.token, 5s);
        store = data::openLocalObjectStore(dir.filePath(u"default.sqlite"_s));
        local = std::make_shared<data::CatalogoLocalDataSource>(*store);
        repo = std::make_shared<data::CatalogoRepositoryImpl>(backend, local);
    }
    void TearDown() override {
        for (int i = 0; i < 100 && !QThreadPool::globalInstance()->waitForDone(100); ++i) {
            QCoreApplication::processEvents();
        }
    }
    // The order of these members is the order of their lifetimes in reverse: repo and local go
    // before the store that local was built on, and the directory is removed last, after the
    // database file in it has been released.
    QTemporaryDir dir;
    test::TestBusiness negocio;
    std::shared_ptr<platform::BackendClient> backend;
    std::unique_ptr<platform::LocalStore> store;
    std::shared_ptr<data::CatalogoLocalDataSource> local;
    std::shared_ptr<data::CatalogoRepositoryImpl> repo;
};

TEST_F(CondicionStandInTest, AGroupConditionedOnAVariantIsOfferedOnlyForIt) {
    // The helper's short readable ids serve only the memory tests, so here the group and its
    // option get fresh UUIDs, and the business id set by the helper is replaced by the real one.
    domain::GrupoPersonalizacion extras = grupo(QUuid::createUuid().toString(QUuid::WithoutBraces), u"Extras"_s, {});
    extras.idNegocio = negocio.id;
    domain::OpcionPersonalizacion queso;
    queso.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    queso.idGrupo = extras.id;
    queso.nombre = u"Queso"_s;
    queso.precioAdicional = 10.5;
    extras.opciones = {queso};
    repo->upsertGrupoModificador(extras);

    ProductoFormProvider::Dependencias deps;
    deps.repository = repo;
    ProductoFormProvider form(deps);
    form.initNuevo(negocio.id, u"fisico"_s);
    form.setNombre(u"Gringa"_s);
    form.setTextoFila(0, ProductoFormProvider::CampoFila::nombre, u"Chica"_s);
    form.setTextoFila(0, ProductoFormProvider::CampoFila::precio, u"25"_s);
    form.agregarPrecio();
    form.setTextoFila(1, ProductoFormProvider::CampoFila::nombre, u"Grande"_s);
    form.setTextoFila(1, ProductoFormProvider::CampoFila::precio, u"30.10"_s);
    // The condition refers to the draft's id before the product exists anywhere. The comparison
    // after reading back therefore also proves that saving keeps that id for the variant.
    const QString grande = form.estado().varianteDrafts()[1].id;
    form.toggleGrupo(extras.id, extras);
    form.setCondicionGrupo(extras.id, std::nullopt, grande);
    form.agregarPaquete(3, u"Media orden"_s);
    auto guardado = form.guardarProducto();
    ASSERT_TRUE(waitUntil([&] { return guardado.isFinished(); }, 20s));
    // The save reports failure in its result, so the message is printed when there is no product;
    // the checks below would otherwise fail without a cause.
    ASSERT_TRUE(guardado.result().producto) << guardado.result().fallo.value_or(QString()).toStdString();

    const auto productos = repo->getProductos(negocio.id, false, true);
    ASSERT_EQ(productos.size(), 1U);
    const domain::Producto& leido = productos[0];
    ASSERT_EQ(leido.gruposPersonalizacion.size(), 1U);
    EXPECT_EQ(leido.gruposPersonalizacion[0].idVarianteCondicion, grande);
    ASSERT_EQ(leido.paquetesCantidad.size(), 1U);

    ModificadoresEngine engine(leido, std::nullopt, {}, ModificadoresEngine::Forma::escritorio);
    // The engine starts with a variant already chosen, and it must not be "Grande", or the empty
    // list of groups would prove nothing.
    ASSERT_TRUE(engine.variante());
    EXPECT_NE(engine.variante()->idVariante, grande);
    EXPECT_TRUE(engine.gruposVisibles().empty()) << "not offered for the first price";
    engine.seleccionarVariante(grande);
    ASSERT_EQ(engine.gruposVisibles().size(), 1U);
    EXPECT_EQ(engine.gruposVisibles()[0]->id, extras.id);
    engine.seleccionarPaquete(leido.paquetesCantidad[0].id);
    // 3 × 30.10 = 90.30. The option at 10.5 is visible by now but was not chosen, so it adds
    // nothing. The tolerance is there because these decimals have no exact binary form.
    EXPECT_NEAR(engine.total(), 90.30, 1e-9) << "a package without price costs its pieces at the variant's price";
}

} // namespace
} // namespace korvel::ui
