// The product preview with real input, storing to the stand-in over HTTP: both frames (the modal sheet and the
// panel beside the wide form) and both modes, the saves (blank name, unnamed new groups, a group added then
// edited, the close, a private copy with its conditions, a failed group write, a save that stored no product)
// and the sheet's drag range. Writes the screenshots preview_*.png.

#include "app/core/errors/korvel_exception.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/repositories/catalogo/catalogo_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/catalogo/product_palette.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/screens/catalogo/producto_form_screen.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_engine.h"
#include "app/presentation/screens/catalogo/widgets/preview_cabecera.h"
#include "app/presentation/screens/catalogo/widgets/preview_cliente.h"
#include "app/presentation/screens/catalogo/widgets/preview_modificadores_section.h"
#include "app/presentation/screens/catalogo/widgets/preview_piezas.h"
#include "app/presentation/screens/catalogo/widgets/preview_variantes_section.h"
#include "app/presentation/screens/catalogo/widgets/producto_preview_sheet.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/ghost_add_card.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/modulos_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"
#include "tests/support/teclear.h"
#include "tests/support/test_business.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>

namespace korvel::ui {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using test::saveScreenshot;
using test::waitUntil;

// Entities stored by the tests need ids of their own. The braces that QUuid writes by default are
// left out.
QString nuevoId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The stand-in's repository; the n-th group write from now on can be made to fail.
class RepoConFallo : public data::CatalogoRepositoryImpl {
public:
    using CatalogoRepositoryImpl::CatalogoRepositoryImpl;
    // Writes are counted only while `fallarEn` is above 0, since the `&&` stops before the
    // increment. Exactly one write fails: with `fallarEn` at 2, write 1 and write 3 go through.
    // The exception is thrown before the base call, so the failed group is not stored.
    void upsertGrupoModificador(const domain::GrupoPersonalizacion& g) override {
        if (fallarEn > 0 && ++escrituras == fallarEn) {
            throw core::KorvelException(u"sin conexión"_s);
        }
        CatalogoRepositoryImpl::upsertGrupoModificador(g);
    }
    // Atomic because a test sets the counters on its own thread while the writes may run on pool
    // threads.
    std::atomic<int> escrituras{0};
    std::atomic<int> fallarEn{0};
};

// Looks from the top-level window down, so any widget in it will do as the starting point. It
// returns the text of each bar found, because an earlier notice may still be up when a new one
// appears.
QStringList avisos(QWidget* w) {
    QStringList textos;
    for (auto* barra : w->window()->findChildren<SnackBar*>()) {
        textos << barra->text();
    }
    return textos;
}

// Refuses to click a null or hidden widget, which a person could not reach. An ASSERT here ends
// only this helper: the test records the failure and goes on with its next line.
void clic(QWidget* w) {
    QCoreApplication::processEvents(); // rows just added show once their layout ran
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Waits for the mode switch to settle, so a screenshot shows it as a person sees it.
void quieto(ProductoPreviewSheet* hoja) {
    EXPECT_TRUE(waitUntil([&] { return !hoja->pestanaEditar()->animando() && !hoja->pestanaCliente()->animando(); }));
    QCoreApplication::processEvents();
}

// Clears the field with real keys instead of `setText`, so the line edit reports the change as
// typed by a person. With an empty text the field is left blank, which the erased-name and
// missing-price steps depend on.
void escribir(QLineEdit* l, const QString& texto) {
    l->setFocus();
    l->selectAll();
    QTest::keyClick(l, Qt::Key_Backspace);
    test::teclear(l, texto);
}

// Joins the real form, providers and repository over a local store in a temporary folder. Each
// test gets its own business, so checks such as "exactly one product" are not disturbed by what
// other tests stored.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The remaining steps go from the outside in: style, business, client and store, then the
        // repository that both providers and the form share. Since there is one `RepoConFallo`, a
        // failure set in a test reaches the group writes of all of them.
        ASSERT_TRUE(dir.isValid());
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        negocio = test::createTestBusiness(u"Taquería de la Vista Previa"_s);
        backend = test::backendClientFor(test::localPlatform().supabaseUrl.toStdString(), negocio.token, 5s);
        store = data::openLocalObjectStore(dir.filePath(u"default.sqlite"_s));
        local = std::make_shared<data::CatalogoLocalDataSource>(*store);
        repo = std::make_shared<RepoConFallo>(backend, local);
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(u"prefs.ini"_s));
        catalogo = std::make_shared<CatalogoProvider>(repo, prefs);
        modificadores = std::make_shared<ModificadoresProvider>(repo);
        ProductoFormProvider::Dependencias deps;
        deps.repository = repo;
        // A plain pointer: the form does not keep the provider alive. `catalogo` is declared
        // before `form`, so it is destroyed after it.
        deps.catalogo = catalogo.get();
        form = std::make_unique<ProductoFormProvider>(deps);
        // A new product at 18.50 with a single price row is the starting point of the amounts
        // expected below.
        form->initNuevo(negocio.id, u"fisico"_s);
        form->setNombre(u"Tacos al pastor"_s);
        form->setTextoFila(0, ProductoFormProvider::CampoFila::precio, u"18.50"_s);
        ventana.resize(560, 1100);
        ventana.show();
        ventana.activateWindow();
        // Keyboard focus needs an active window; without this wait `hasFocus` would be false and
        // the typed keys could miss their field.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }
    // Removes the open sheets first, because they hold callbacks and a plain pointer to the form,
    // then lets background work finish before the members go.
    void TearDown() override {
        for (auto* w : ventana.findChildren<BottomSheet*>()) {
            delete w;
        }
        // Events handled in one round may start more work, so the pool is checked again after
        // them. At most 100 rounds of up to 100 ms are spent waiting for the pool, and running out
        // of rounds does not fail the test.
        for (int i = 0; i < 100; ++i) {
            QThreadPool::globalInstance()->waitForDone(100);
            QCoreApplication::processEvents();
            if (QThreadPool::globalInstance()->activeThreadCount() == 0) {
                break;
            }
        }
    }
    // Call it after `guardarGrupo`: the provider can only hold groups that were stored when it
    // loaded, and a group it does not know gets no draft in the sheet.
    void cargarGrupos() {
        auto f = modificadores->cargarGrupos(negocio.id);
        ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }, 20s));
    }
    // Needed where a group is shown as shared: the other products must be stored first and then
    // loaded into the catalogue the sheet receives.
    void cargarCatalogo() {
        auto f = catalogo->sincronizarCatalogo(negocio.id);
        ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }, 20s));
    }
    // Stores a group directly through the repository and returns the same entity, so the test
    // knows the generated option ids and can assign the group to the form. The limits keep the
    // entity's defaults.
    domain::GrupoPersonalizacion guardarGrupo(const QString& nombre, std::vector<std::pair<QString, double>> opciones) {
        domain::GrupoPersonalizacion g;
        g.id = nuevoId();
        g.idNegocio = negocio.id;
        g.nombre = nombre;
        for (const auto& [n, precio] : opciones) {
            domain::OpcionPersonalizacion o;
            o.id = nuevoId();
            o.idGrupo = g.id;
            o.nombre = n;
            o.precioAdicional = precio;
            g.opciones.push_back(o);
        }
        repo->upsertGrupoModificador(g);
        return g;
    }
    // Stores another product that uses the group, which is what makes the group a shared one.
    void guardarProductoCon(const QString& nombre, const domain::GrupoPersonalizacion& g) {
        domain::Producto p;
        p.id = nuevoId();
        p.idNegocio = negocio.id;
        p.nombre = nombre;
        p.precioBase = 10;
        p.gruposPersonalizacion = {g};
        repo->upsertProducto(p, std::nullopt);
    }
    // Asks the repository rather than the provider or the sheet's model, so a check sees what was
    // stored and not an edit still held in memory. Empty when no group of the business has the id.
    std::optional<domain::GrupoPersonalizacion> grupoGuardado(const QString& id) {
        for (const auto& g : repo->getGruposModificadores(negocio.id)) {
            if (g.id == id) {
                return g;
            }
        }
        return std::nullopt;
    }
    std::vector<domain::Producto> productos() { return repo->getProductos(negocio.id, false, true); }
    // The form is passed as the pointer it has now: after `form` is replaced, a sheet needs a new
    // call. The business id is read through a function, at the time it is asked for.
    PreviewDependencias deps() {
        return PreviewDependencias{form.get(), modificadores, catalogo, [this] { return negocio.id; }};
    }
    // The nested optional tells four states apart. The outer one is empty while the sheet is open;
    // once closed, the inner one is true after a save, false after the close button and empty when
    // the sheet was dragged away. `resultado` must outlive the sheet, which keeps the pointer in
    // its callback.
    ProductoPreviewSheet* modal(std::optional<std::optional<bool>>* resultado) {
        return ProductoPreviewSheet::abrirModal(&ventana, deps(),
                                                [resultado](std::optional<bool> r) { *resultado = r; });
    }
    // Creates a group in place with the card and names it and its first option.
    QString crearGrupo(ProductoPreviewSheet* hoja, const QString& titulo, const QString& opcion,
                       const QString& precio) {
        auto* seccion = hoja->modificadores();
        clic(seccion->crearGrupo());
        // A new group is added at the end of the assigned ids, so the last one is the group just
        // made.
        const QString id = form->estado().idGruposAsignados().back();
        QCoreApplication::processEvents();
        BloqueGrupoEditable* b = seccion->bloqueEditable(id);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and the helper leaves before using the null block.
        EXPECT_NE(b, nullptr);
        if (b == nullptr) {
            return id;
        }
        EXPECT_TRUE(waitUntil([&] { return b->filaEn(0) != nullptr && b->filaEn(0)->nombre()->hasFocus(); }))
            << "the new group's first option takes the cursor";
        // Typed without a click or a clearing step, because the new row already has the cursor and
        // is empty.
        test::teclear(b->filaEn(0)->nombre(), opcion);
        escribir(b->filaEn(0)->precio(), precio);
        // With an empty title the group stays unnamed, which the test of unnamed groups needs.
        if (!titulo.isEmpty()) {
            escribir(b->titulo(), titulo);
        }
        return id;
    }

    // Members are destroyed in reverse order: the window goes first, then the form and providers,
    // then the store, and the folder with the store's file is removed last.
    QTemporaryDir dir;
    test::TestBusiness negocio;
    std::shared_ptr<platform::BackendClient> backend;
    std::unique_ptr<platform::LocalStore> store;
    std::shared_ptr<data::CatalogoLocalDataSource> local;
    std::shared_ptr<RepoConFallo> repo;
    std::shared_ptr<platform::Preferences> prefs;
    std::shared_ptr<CatalogoProvider> catalogo;
    std::shared_ptr<ModificadoresProvider> modificadores;
    std::unique_ptr<ProductoFormProvider> form;
    QWidget ventana;
};

TEST_F(PreviewTest, TheModalSheetCreatesAGroupInPlaceAndTheCounterOffersIt) {
    cargarGrupos();
    std::optional<std::optional<bool>> resultado;
    ProductoPreviewSheet* hoja = modal(&resultado);
    ASSERT_TRUE(waitUntil([&] { return hoja->isVisible(); }));
    EXPECT_FALSE(hoja->embebida());
    EXPECT_NE(hoja->cerrar(), nullptr);
    EXPECT_EQ(hoja->guardarArriba()->text(), u"Guardar"_s);
    // The initials are the first letters of the first two words, here "Tacos" and "al". Further
    // down "Gringa de pastor" gives "GD", which shows that the header follows the typing.
    EXPECT_EQ(hoja->cabecera()->gradiente()->iniciales(), u"TA"_s);
    EXPECT_EQ(hoja->precio()->text(), u"$18.50"_s) << "whole pesos, a half away from zero";
    EXPECT_EQ(hoja->botonPrincipal()->text(), u"Guardar producto · $18.50"_s);
    EXPECT_EQ(hoja->modificadores()->guiaAgregar()->text(),
              u"Crea un grupo visual con borde punteado y agrega sus opciones con +:"_s);

    // The name typed in the preview is the form's.
    escribir(hoja->campoNombre(), u"Gringa de pastor"_s);
    EXPECT_EQ(form->estado().nombre, u"Gringa de pastor"_s);
    EXPECT_EQ(hoja->cabecera()->gradiente()->iniciales(), u"GD"_s);

    // The price is typed with a decimal comma. It must come out as "+$10.50" in the customer's
    // view and as 10.5 in the stored group.
    const QString id = crearGrupo(hoja, u"Salsas"_s, u"Habanero"_s, u"10,50"_s);
    BloqueGrupoEditable* bloque = hoja->modificadores()->bloqueEditable(id);
    ASSERT_NE(bloque, nullptr);
    EXPECT_EQ(bloque->requerido()->text(), u"Opcional"_s);
    EXPECT_EQ(bloque->aviso()->isVisible(), false) << "a group made here is not shared";
    // One click makes the group required and sets exactly one choice, so the row's mark turns from
    // a box into a radio button.
    clic(bloque->requerido());
    EXPECT_EQ(bloque->requerido()->text(), u"Obligatorio"_s);
    EXPECT_TRUE(bloque->filaEn(0)->marca()->radio()) << "minimum 1 and maximum 1: one exactly";

    // The customer's view asks for the required group, then adds its price.
    clic(hoja->pestanaCliente());
    EXPECT_TRUE(hoja->nombreCliente()->isVisible());
    EXPECT_EQ(hoja->nombreCliente()->text(), u"Gringa de pastor"_s);
    PreviewClientGroupBlock* cliente = hoja->modificadores()->bloqueCliente(id);
    ASSERT_NE(cliente, nullptr);
    EXPECT_EQ(cliente->regla()->text(), u"Selecciona las opciones que desees"_s) << "its label";
    EXPECT_EQ(cliente->insignia()->text(), u"Obligatorio"_s);
    // While a required group lacks its choice, the button says what is missing instead of the
    // amount and cannot be pressed.
    EXPECT_EQ(hoja->botonPrincipal()->text(), u"Completa las opciones requeridas"_s);
    EXPECT_FALSE(hoja->botonPrincipal()->isEnabled());
    // The option was made on screen, so its generated id is known only from the draft.
    const QString opcion = hoja->modelo().draft(id)->opciones[0].idOpcion;
    clic(cliente->fila(opcion));
    EXPECT_TRUE(cliente->insignia()->listo());
    EXPECT_EQ(cliente->fila(opcion)->precio()->text(), u"+$10.50"_s);
    // The sum is 29.00, shown without decimals because there are no centavos; 18.50 above keeps
    // its two.
    EXPECT_EQ(hoja->botonPrincipal()->text(), u"Agregar · $29"_s) << "18.50 + 10.50";
    clic(hoja->mas());
    // (18.50 + 10.50) × 2: the group is not linked to the quantity, so the second piece carries
    // the extra too.
    EXPECT_EQ(hoja->botonPrincipal()->text(), u"Agregar · $58"_s);
    quieto(hoja);
    saveScreenshot(ventana, u"preview_modal_cliente"_s);
    // In the customer's view the main button stores nothing; it leads back to editing. The save is
    // the separate click further down.
    clic(hoja->botonPrincipal());
    EXPECT_TRUE(hoja->modelo().editMode()) << "back to editing, the choices kept";
    EXPECT_EQ(hoja->modelo().seleccionDe(id).size(), 1);
    quieto(hoja);
    saveScreenshot(ventana, u"preview_modal_editar"_s);

    clic(hoja->guardarArriba());
    ASSERT_TRUE(waitUntil([&] { return resultado.has_value(); }, 30s));
    EXPECT_EQ(*resultado, std::optional<bool>(true));
    const auto g = grupoGuardado(id);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->nombre, u"Salsas"_s);
    ASSERT_EQ(g->opciones.size(), 1U);
    EXPECT_DOUBLE_EQ(g->opciones[0].precioAdicional, 10.5);
    const auto lista = productos();
    ASSERT_EQ(lista.size(), 1U);
    ASSERT_EQ(lista[0].gruposPersonalizacion.size(), 1U);
    // Builds the sale's own engine from the product as read back, so the check covers the whole
    // way from the sheet through the store to the point where the group is offered.
    ModificadoresEngine engine(lista[0], std::nullopt, {}, ModificadoresEngine::Forma::escritorio);
    ASSERT_EQ(engine.gruposVisibles().size(), 1U);
    EXPECT_EQ(engine.gruposVisibles()[0]->nombre, u"Salsas"_s);
}

// Sets two blank names side by side: a stored group whose title is erased keeps its old name and
// its place in the product, while a new group without a title is neither stored nor left in the
// product.
TEST_F(PreviewTest, ABlankNameStoresNothingAndAnUnnamedNewGroupLeavesTheProduct) {
    const auto salsas = guardarGrupo(u"Salsas"_s, {{u"Verde"_s, 0}});
    cargarGrupos();
    // The groups are loaded and assigned before the sheet opens, so its block for "Salsas" is
    // there to edit.
    form->toggleGrupo(salsas.id, salsas);
    std::optional<std::optional<bool>> resultado;
    ProductoPreviewSheet* hoja = modal(&resultado);
    ASSERT_TRUE(waitUntil([&] { return hoja->isVisible(); }));
    BloqueGrupoEditable* existente = hoja->modificadores()->bloqueEditable(salsas.id);
    ASSERT_NE(existente, nullptr);
    escribir(existente->titulo(), u""_s);
    const QString sinNombre = crearGrupo(hoja, {}, u"Algo"_s, u"1"_s);

    // Spaces alone count as a blank name.
    escribir(hoja->campoNombre(), u"   "_s);
    clic(hoja->guardarArriba());
    // Checked without waiting: the refusal comes in the click itself, before any write starts. The
    // sheet stays open, so the same edits can be saved in the next step.
    EXPECT_TRUE(avisos(&ventana).contains(u"Escribe el nombre del producto antes de guardar"_s));
    EXPECT_FALSE(resultado.has_value());

    escribir(hoja->campoNombre(), u"Tacos"_s);
    clic(hoja->guardarArriba());
    ASSERT_TRUE(waitUntil([&] { return resultado.has_value(); }, 30s));
    EXPECT_FALSE(grupoGuardado(sinNombre)) << "never stored";
    const auto lista = productos();
    ASSERT_EQ(lista.size(), 1U);
    ASSERT_EQ(lista[0].gruposPersonalizacion.size(), 1U) << "the unnamed new group left the product";
    EXPECT_EQ(lista[0].gruposPersonalizacion[0].id, salsas.id);
    EXPECT_EQ(grupoGuardado(salsas.id)->nombre, u"Salsas"_s) << "an erased name is not stored";
}

TEST_F(PreviewTest, TheEmbeddedPanelAddsThenEditsAGroupInOneRowAndRunsOnSavedOnlyAfterAProduct) {
    cargarGrupos();
    int guardados = 0;
    // Built directly instead of through `abrirModal`: there is no result to deliver, only a
    // callback that counts the products saved. The window is the parent and would delete the
    // panel, but this test deletes it earlier by hand.
    auto* hoja = new ProductoPreviewSheet(
        deps(), false, true, [&] { ++guardados; }, &ventana);
    hoja->resize(480, 1000);
    hoja->show();
    EXPECT_TRUE(hoja->embebida());
    EXPECT_EQ(hoja->cerrar(), nullptr);
    // Without a close or an upper save button, the panel's main button in edit mode is the one
    // that stores.
    EXPECT_EQ(hoja->guardarArriba(), nullptr);
    EXPECT_EQ(hoja->tituloEmbebido()->text(), u"Vista previa"_s);
    EXPECT_FALSE(hoja->modelo().editMode()) << "the panel opens in the customer's view";
    // The card that creates a group belongs to edit mode, and `clic` refuses a hidden widget.
    clic(hoja->pestanaEditar());

    const QString id = crearGrupo(hoja, u"Extras"_s, u"Queso"_s, u"12.25"_s);
    quieto(hoja);
    saveScreenshot(*hoja, u"preview_embebida_editar"_s);

    // A price row left without a number refuses the save: no product, so no `onSaved`.
    escribir(hoja->variantes()->tileEditable(form->estado().varianteDrafts()[0].id)->precio(), u""_s);
    clic(hoja->botonPrincipal());
    // The refusal is immediate, so no wait is needed. The row then gets 20 and the same button
    // saves.
    EXPECT_TRUE(avisos(&ventana).contains(u"Revisa los campos requeridos en la configuración"_s));
    escribir(hoja->variantes()->tileEditable(form->estado().varianteDrafts()[0].id)->precio(), u"20"_s);

    clic(hoja->botonPrincipal());
    ASSERT_TRUE(waitUntil([&] { return guardados == 1; }, 30s));
    ASSERT_TRUE(grupoGuardado(id));
    // The save clears the mark, so the later commit has something to write only because the title
    // is edited again.
    EXPECT_FALSE(hoja->modelo().draft(id)->dirty);

    escribir(hoja->modificadores()->bloqueEditable(id)->titulo(), u"Extras de la casa"_s);
    bool listo = false;
    // Stores the edited groups without the product. The callback gets the error text, or nothing
    // on success, and `guardados` must not move: it is still 1 at the end of the test.
    hoja->commitInlineGroups([&](const std::optional<QString>& fallo) {
        EXPECT_FALSE(fallo);
        listo = true;
    });
    ASSERT_TRUE(waitUntil([&] { return listo; }, 20s));
    int filas = 0;
    // Counts the rows with this id: adding a group and editing it later must give one row, updated
    // in place.
    for (const auto& g : repo->getGruposModificadores(negocio.id)) {
        filas += g.id == id ? 1 : 0;
    }
    EXPECT_EQ(filas, 1);
    EXPECT_EQ(grupoGuardado(id)->nombre, u"Extras de la casa"_s);
    EXPECT_DOUBLE_EQ(grupoGuardado(id)->opciones[0].precioAdicional, 12.25);

    // A business nobody knows: nothing stored, the form keeps its edits and `onSaved` does not run.
    delete hoja;
    // The old sheet had to go first, since it held a plain pointer to the form replaced here.
    // `deps()` below still gives a valid business, so the form's empty id is what the save stops
    // at.
    form = std::make_unique<ProductoFormProvider>(ProductoFormProvider::Dependencias{repo});
    form->initNuevo(QString(), u"fisico"_s);
    form->setNombre(u"Sin negocio"_s);
    form->setTextoFila(0, ProductoFormProvider::CampoFila::precio, u"9.99"_s);
    hoja = new ProductoPreviewSheet(
        deps(), true, true, [&] { ++guardados; }, &ventana);
    hoja->show();
    clic(hoja->botonPrincipal());
    // Unlike the missing price, this failure is reported later, so the test has to wait for its
    // notice.
    ASSERT_TRUE(waitUntil(
        [&] { return avisos(&ventana).contains(u"Error al guardar: No se pudo identificar el negocio."_s); }));
    EXPECT_EQ(guardados, 1);
    EXPECT_EQ(form->estado().nombre, u"Sin negocio"_s);
}

// Follows a close that fails halfway and is then repeated, to show which groups were stored, which
// stay marked as edited and what the sheet reports.
TEST_F(PreviewTest, TheCloseStoresGroupsButNotTheProductAndAFailedWriteKeepsItOpen) {
    const auto a = guardarGrupo(u"Salsas"_s, {{u"Verde"_s, 5.5}});
    const auto b = guardarGrupo(u"Bebidas"_s, {{u"Agua"_s, 20}});
    const auto c = guardarGrupo(u"Postres"_s, {{u"Flan"_s, 35}});
    cargarGrupos();
    for (const auto& g : {a, b, c}) {
        form->toggleGrupo(g.id, g);
    }
    std::optional<std::optional<bool>> resultado;
    ProductoPreviewSheet* hoja = modal(&resultado);
    ASSERT_TRUE(waitUntil([&] { return hoja->isVisible(); }));
    for (const auto& g : {a, b, c}) {
        // Each group gets a new price, so three drafts are waiting to be written, in the order a,
        // b, c in which they were assigned.
        escribir(hoja->modificadores()->bloqueEditable(g.id)->filaEn(0)->precio(), u"7,25"_s);
    }
    // The second write fails: the first is stored, the rest stay edited, and the sheet stays with its text.
    repo->escrituras = 0;
    // Write 1 stores a, write 2 throws for b, and the loop stops there. Had c been tried it would
    // have been write 3, which does not fail, and its draft would be clean; the check that it is
    // still dirty shows that it was not.
    repo->fallarEn = 2;
    clic(hoja->cerrar());
    // Checked straight after the click, before other events run: the buttons are already off when
    // the writing starts, so a save cannot overlap with it.
    EXPECT_FALSE(hoja->guardarArriba()->isEnabled()) << "no save starts while the close stores groups";
    EXPECT_FALSE(hoja->botonPrincipal()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return avisos(&ventana).contains(u"Error al guardar: sin conexión"_s); }, 20s));
    EXPECT_FALSE(resultado.has_value());
    EXPECT_TRUE(hoja->isVisible());
    EXPECT_DOUBLE_EQ(grupoGuardado(a.id)->opciones[0].precioAdicional, 7.25);
    EXPECT_DOUBLE_EQ(grupoGuardado(b.id)->opciones[0].precioAdicional, 20.0);
    EXPECT_FALSE(hoja->modelo().draft(a.id)->dirty);
    EXPECT_TRUE(hoja->modelo().draft(b.id)->dirty);
    EXPECT_TRUE(hoja->modelo().draft(c.id)->dirty);
    // The close button works again after the failure, otherwise the person could neither retry nor
    // leave.
    EXPECT_TRUE(hoja->cerrar()->isEnabled());

    // 0 turns the failure off. The second close has only b and c left to write, since a is already
    // clean.
    repo->fallarEn = 0;
    clic(hoja->cerrar());
    ASSERT_TRUE(waitUntil([&] { return resultado.has_value(); }, 20s));
    // False means closed without saving the product, unlike the empty result of a sheet dragged
    // away.
    EXPECT_EQ(*resultado, std::optional<bool>(false));
    EXPECT_DOUBLE_EQ(grupoGuardado(c.id)->opciones[0].precioAdicional, 7.25);
    EXPECT_TRUE(productos().empty()) << "the close does not store the product";
}

// Two conditions hang on the shared group: "Salsas" itself shows only for "Grande", and "Extras"
// shows only when "Roja" of "Salsas" is chosen. Replacing "Salsas" with a private copy must carry
// both over, or "Extras" would wait for an option the product no longer has.
TEST_F(PreviewTest, DuplicarAquiCopiesASharedGroupAndTheOthersConditionsFollowTheCopy) {
    const auto salsas = guardarGrupo(u"Salsas"_s, {{u"Verde"_s, 0}, {u"Roja"_s, 2.5}});
    const auto extras = guardarGrupo(u"Extras"_s, {{u"Queso"_s, 10}});
    guardarProductoCon(u"Gringa"_s, salsas);
    guardarProductoCon(u"Volcán"_s, salsas);
    // Loaded after the two products are stored, so the notice can count them. The product being
    // edited is not one of the two.
    cargarGrupos();
    cargarCatalogo();
    form->toggleGrupo(salsas.id, salsas);
    form->toggleGrupo(extras.id, extras);
    form->agregarPrecio();
    form->setTextoFila(1, ProductoFormProvider::CampoFila::nombre, u"Grande"_s);
    form->setTextoFila(1, ProductoFormProvider::CampoFila::precio, u"25"_s);
    const QString grande = form->estado().varianteDrafts()[1].id;
    form->setCondicionGrupo(salsas.id, std::nullopt, grande);
    form->setCondicionGrupo(extras.id, salsas.opciones[1].id, std::nullopt);

    std::optional<std::optional<bool>> resultado;
    ProductoPreviewSheet* hoja = modal(&resultado);
    ASSERT_TRUE(waitUntil([&] { return hoja->isVisible(); }));
    BloqueGrupoEditable* compartido = hoja->modificadores()->bloqueEditable(salsas.id);
    ASSERT_NE(compartido, nullptr);
    ASSERT_TRUE(compartido->aviso()->isVisible());
    EXPECT_EQ(compartido->textoAviso()->text(), u"Compartido en 2 producto(s) más"_s);
    EXPECT_EQ(compartido->herramienta(u"Editar disparador activo"_s) != nullptr, true);
    // "Salsas" is the first group, so there is no place above to move it to.
    EXPECT_EQ(compartido->herramienta(u"Subir orden"_s)->isVisible(), false);
    quieto(hoja);
    saveScreenshot(ventana, u"preview_compartido"_s);
    clic(compartido->duplicarAqui());

    // The copy takes the position of the group it replaces, not the end of the list.
    const QString copia = form->estado().idGruposAsignados()[0];
    ASSERT_NE(copia, salsas.id);
    EXPECT_EQ(form->estado().getVarianteCondicion(copia), grande) << "the copy takes the source's condition";
    const InlineGroupDraft* d = hoja->modelo().draft(copia);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nombre, u"Salsas (Copia)"_s);
    // The copy keeps the order of the options, so index 1 is its "Roja", now under a new id.
    EXPECT_EQ(form->estado().getOpcionCondicion(extras.id), d->opciones[1].idOpcion)
        << "the condition on the source's option follows the copy's";
    EXPECT_FALSE(hoja->modificadores()->bloqueEditable(copia)->aviso()->isVisible());
    // Copied out because `d` points into the sheet's model and the sheet closes with the save
    // below.
    const QString rojaCopia = d->opciones[1].idOpcion;

    clic(hoja->guardarArriba());
    ASSERT_TRUE(waitUntil([&] { return resultado.has_value(); }, 30s));
    EXPECT_EQ(grupoGuardado(salsas.id)->nombre, u"Salsas"_s) << "the shared group is left alone";
    domain::Producto propio;
    int conCompartido = 0;
    // Counts the uses of the shared group over all products: the two others must still have it,
    // and a third use would mean that the saved product kept it beside the copy.
    for (const auto& p : productos()) {
        for (const auto& g : p.gruposPersonalizacion) {
            conCompartido += g.id == salsas.id ? 1 : 0;
        }
        if (p.nombre == u"Tacos al pastor"_s) {
            propio = p;
        }
    }
    EXPECT_EQ(conCompartido, 2);
    ASSERT_EQ(propio.gruposPersonalizacion.size(), 2U);
    EXPECT_EQ(propio.gruposPersonalizacion[0].id, copia);

    // Sold: choosing the copy's "Roja" on the large size offers "Extras".
    ModificadoresEngine engine(propio, std::nullopt, {}, ModificadoresEngine::Forma::escritorio);
    // On "Grande" the copy is the one visible group. Choosing its "Roja" then brings in "Extras",
    // so 1 becomes 2, which works only if both conditions were stored with the new ids.
    engine.seleccionarVariante(grande);
    ASSERT_EQ(engine.gruposVisibles().size(), 1U);
    engine.toggle(copia, rojaCopia);
    EXPECT_EQ(engine.gruposVisibles().size(), 2U);
}

TEST_F(PreviewTest, TheCustomersViewOfVariantsPackagesAndAKilogramProduct) {
    // The second row gets a price but no name, so its tile has to make up a label from its
    // position, "Precio 2".
    form->agregarPrecio();
    form->setTextoFila(1, ProductoFormProvider::CampoFila::precio, u"12,50"_s);
    form->agregarPaquete(6, u"Media docena"_s);
    auto* hoja = new ProductoPreviewSheet(deps(), false, true, {}, &ventana);
    hoja->resize(480, 1000);
    hoja->show();
    QCoreApplication::processEvents();
    // A copy of the rows, taken because the form drops one of them later while the test still
    // needs the first row's id.
    const auto filas = form->estado().varianteDrafts();
    auto* seccion = hoja->variantes();
    ASSERT_TRUE(seccion->isVisible());
    EXPECT_EQ(seccion->titulo()->text(), u"Elige tu presentación"_s);
    EXPECT_EQ(seccion->tileCliente(filas[0].id)->etiqueta()->text(), u"Precio base"_s);
    EXPECT_EQ(seccion->tileCliente(filas[1].id)->etiqueta()->text(), u"Precio 2"_s);
    EXPECT_EQ(seccion->tileCliente(filas[1].id)->precio()->text(), u"$12.50"_s);
    EXPECT_TRUE(seccion->insignia()->listo()) << "the first row starts chosen";
    clic(seccion->tileCliente(filas[1].id));
    EXPECT_EQ(hoja->modelo().selectedVarianteId(), filas[1].id);
    // The header price follows the chosen row, not the first one.
    EXPECT_EQ(hoja->precio()->text(), u"$12.50"_s);

    const QString paquete = form->estado().paquetesDrafts()[0].id;
    ASSERT_TRUE(hoja->paquetes()->isVisible());
    // The package has no price of its own, so the badge shows 6 × 12.50.
    EXPECT_EQ(hoja->paquetes()->pildora(paquete)->text(), u"6 pz · $75"_s) << "six at 12.50";
    clic(hoja->paquetes()->chip(paquete));
    EXPECT_EQ(hoja->cantidad()->text(), u"6"_s);
    EXPECT_TRUE(hoja->paquetes()->listo()->isVisible());
    // The step from 6 to 5 drops the package, and the amount becomes 5 × 12.50 = 62.50.
    clic(hoja->menos());
    EXPECT_FALSE(hoja->modelo().selectedPaqueteId()) << "five is below the package";
    EXPECT_EQ(hoja->botonPrincipal()->text(), u"Agregar · $62.50"_s);
    quieto(hoja);
    saveScreenshot(*hoja, u"preview_embebida_cliente"_s);

    // Sold by the kilogram: the unit after the price, no stepper, no packages.
    form->setUnidadMedida(u"kg"_s);
    // The change of unit removes the second row, which was the chosen one, so the price falls back
    // from 12.50 to the first row's 18.50.
    EXPECT_EQ(hoja->precio()->text(), u"$18.50/kg"_s) << "a bulk product keeps one price row";
    EXPECT_FALSE(hoja->stepper()->isVisible());
    EXPECT_FALSE(hoja->paquetes()->isVisible());
    form->setTipoProducto(u"servicio"_s);
    form->setUnidadMedida(u"pza"_s);
    // Compares only the first 14 characters, the words before the amount.
    EXPECT_EQ(hoja->botonPrincipal()->text().left(14), u"Reservar cita "_s);

    // In edit mode one row reads "Precio único del producto" and the first never has a delete button.
    clic(hoja->pestanaEditar());
    QCoreApplication::processEvents();
    // The first row survived the changes of unit and type, so its id from the earlier copy still
    // finds the tile.
    auto* tile = seccion->tileEditable(filas[0].id);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->unico()->isVisible());
    EXPECT_FALSE(tile->eliminar()->isVisible());
    EXPECT_EQ(seccion->titulo()->text(), u"Precio y presentaciones"_s);
    EXPECT_FALSE(seccion->insignia()->isVisible());
}

// The drags build on one another, each starting from the height the last one left, so their order
// cannot be changed.
TEST_F(PreviewTest, TheSheetIsDraggedBetweenItsBounds) {
    std::optional<std::optional<bool>> resultado;
    ProductoPreviewSheet* hoja = modal(&resultado);
    BottomSheet* sheet = BottomSheet::of(hoja);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return hoja->isVisible(); }));
    EXPECT_DOUBLE_EQ(sheet->heightFactor(), 0.88);
    EXPECT_LE(sheet->panel()->width(), 560);
    QWidget* asa = sheet->findChild<QWidget*>(u"sheetHandle"_s);
    ASSERT_NE(asa, nullptr);
    // The pointer moves on the screen while the handle moves with the sheet under it.
    const auto arrastrar = [&](int dy) {
        // The start is kept in screen coordinates and each point is turned back into the handle's
        // own. The handle moves during the drag, so fixed local points would add the sheet's
        // movement to the pointer's.
        const QPoint inicio = asa->mapToGlobal(asa->rect().center());
        QTest::mousePress(asa, Qt::LeftButton, {}, asa->mapFromGlobal(inicio));
        // Four equal steps, as a hand would move; the last one, i = 4, lands on the full distance.
        for (int i = 1; i <= 4; ++i) {
            QTest::mouseMove(asa, asa->mapFromGlobal(inicio + QPoint(0, dy * i / 4)));
        }
        QTest::mouseRelease(asa, Qt::LeftButton, {}, asa->mapFromGlobal(inicio + QPoint(0, dy)));
    };
    arrastrar(-400);
    EXPECT_DOUBLE_EQ(sheet->heightFactor(), 0.96) << "never above 96 %";
    arrastrar(150);
    // The height follows the pointer as a share of the sheet's area: with an area 1100 high, 150
    // down is about 0.14, which leaves roughly 0.82.
    EXPECT_NEAR(sheet->heightFactor(), 0.96 - 150.0 / sheet->height(), 0.01);
    arrastrar(330);
    // In the same area another 330 would lead to about 0.52, a little under the lower bound, so
    // the sheet stays at it instead of closing.
    EXPECT_DOUBLE_EQ(sheet->heightFactor(), 0.55) << "held at 55 % by a drag short of closing";
    EXPECT_FALSE(resultado.has_value());
    // From 0.55 a drag of 300 goes far below the bound, and that closes the sheet.
    arrastrar(300);
    ASSERT_TRUE(waitUntil([&] { return resultado.has_value(); }));
    EXPECT_EQ(*resultado, std::nullopt) << "dragged away: no result";
}

// Uses the whole form screen, which has its own form, instead of the fixture's. The panel and the
// screen work on that one form, so edits made in the panel are stored by the screen's button.
TEST_F(PreviewTest, TheWideFormShowsThePreviewBesideItAndItsSaveStoresTheGroupsFirst) {
    cargarGrupos();
    auto modulosRepo = std::make_shared<test::ModulosEnMemoria>();
    // The module for modifiers is switched on in memory, and the load is awaited before the screen
    // opens, so the screen finds it on from the start.
    modulosRepo->guardada.modificadores = true;
    auto modulos = std::make_shared<ModulosProvider>(modulosRepo, nullptr);
    auto carga = modulos->cargar(negocio.id);
    ASSERT_TRUE(waitUntil([&] { return carga.isFinished(); }));
    ProductoFormServicios servicios;
    servicios.repository = repo;
    servicios.catalogo = catalogo;
    servicios.modulos = modulos;
    servicios.modificadores = modificadores;
    servicios.negocio = [this] { return negocio.id; };
    auto* base = new QWidget;
    PageStack pila(base);
    // Wide enough for the layout that puts the preview beside the form.
    pila.resize(1500, 900);
    pila.show();
    std::optional<bool> cerrado;
    ProductoFormScreen::abrir(base, servicios, {}, [&](bool r) { cerrado = r; });
    auto* pantalla = qobject_cast<ProductoFormScreen*>(pila.top());
    ASSERT_NE(pantalla, nullptr);
    // The panel does not have to exist as soon as the page is on the stack, so the test waits for
    // it.
    ASSERT_TRUE(waitUntil([&] { return pantalla->vistaPreviaEmbebida() != nullptr; }));
    ProductoPreviewSheet* hoja = pantalla->vistaPreviaEmbebida();
    EXPECT_LE(hoja->width(), 480);
    escribir(hoja->campoNombre(), u"Pambazo"_s);
    EXPECT_EQ(pantalla->form()->estado().nombre, u"Pambazo"_s);
    clic(hoja->pestanaEditar());
    // Does by hand what `crearGrupo` does, because that helper reads the new id from the fixture's
    // form, while the group is created in the screen's.
    const QString id = [&] {
        auto* seccion = hoja->modificadores();
        clic(seccion->crearGrupo());
        return pantalla->form()->estado().idGruposAsignados().back();
    }();
    QCoreApplication::processEvents();
    auto* bloque = hoja->modificadores()->bloqueEditable(id);
    ASSERT_NE(bloque, nullptr);
    escribir(bloque->titulo(), u"Guisos"_s);
    escribir(bloque->filaEn(0)->nombre(), u"Papa con chorizo"_s);
    escribir(hoja->variantes()->tileEditable(pantalla->form()->estado().varianteDrafts()[0].id)->precio(), u"35"_s);
    quieto(hoja);
    saveScreenshot(pila, u"preview_formulario_ancho"_s);
    // The form's own save button, not the panel's. The new group exists only as a draft in the
    // panel until now, so it must be written along with the product.
    clic(pantalla->guardarEscritorio());
    ASSERT_TRUE(waitUntil([&] { return cerrado.has_value(); }, 30s));
    EXPECT_TRUE(*cerrado);
    ASSERT_TRUE(grupoGuardado(id));
    const auto lista = productos();
    ASSERT_EQ(lista.size(), 1U);
    ASSERT_EQ(lista[0].gruposPersonalizacion.size(), 1U);
    EXPECT_EQ(lista[0].gruposPersonalizacion[0].nombre, u"Guisos"_s);
}

// Extra spaces do not count as words, one word gives one letter, a blank name gives "?", and "ñ"
// is put in upper case like any other letter.
TEST(PreviewCabeceraTest, InitialsAndTheStableSeed) {
    struct Caso {
        QString nombre;
        QString iniciales;
    };
    for (const auto& c : {Caso{u"  tacos   al  pastor "_s, u"TA"_s}, Caso{u"agua"_s, u"A"_s}, Caso{u"   "_s, u"?"_s},
                          Caso{u"ñoquis de papa"_s, u"ÑD"_s}}) {
        EXPECT_EQ(inicialesProducto(c.nombre), c.iniciales) << c.nombre.toStdString();
    }
    // A blank name gets a fixed seed. Other names are trimmed before hashing, so spaces around the
    // name do not change the seed.
    EXPECT_EQ(semillaGradiente(u"  "_s), u"preview"_s);
    EXPECT_EQ(semillaGradiente(u" Agua "_s), QString::number(ProductPalette::hashTexto(u"Agua"_s)));
}

// `reglaGrupoCliente` turns a group's limits, the number of choices and the quantity into a text,
// a single-choice mark and a completed mark. Each row of the table fixes one combination of them.
TEST(PreviewReglaTest, RuleTextsBadgesAndCaps) {
    domain::GrupoPersonalizacion g;
    g.nombre = u"Salsas"_s;
    struct Caso {
        const char* nombre;
        int min, max;
        bool repeticion, vinculado;
        std::optional<QString> etiqueta;
        int elegidos, cantidad;
        QString texto;
        bool unica;
        bool completo;
    };
    // A label replaces only the text: the marks still come from the limits. In the linked rows 3
    // units with a maximum of 2 allow 6 choices, and the minimum of 0 counts as 1 per unit, so 2
    // choices leave 1 of 3 missing and 6 fill the group.
    const std::vector<Caso> casos = {
        {"required single", 1, 1, false, false, {}, 0, 1, u"Elige 1"_s, true, false},
        {"label wins", 1, 1, false, false, u"La de la casa"_s, 1, 1, u"La de la casa"_s, true, true},
        {"free", 0, 0, false, false, {}, 0, 1, u"Selecciona las opciones que desees"_s, false, true},
        {"up to", 0, 3, false, false, {}, 0, 1, u"Elige hasta 3"_s, false, true},
        {"linked two of three", 0, 2, true, true, {}, 2, 3, u"Elige 3 opciones (2 de 3 · faltan 1)"_s, false, false},
        {"linked full", 0, 2, true, true, {}, 6, 3, u"6 de 6 elegidos"_s, false, true},
    };
    for (const auto& c : casos) {
        // The same group serves all the cases, so each one sets all five fields and nothing is
        // left over from the case before.
        g.minSelecciones = c.min;
        g.maxSelecciones = c.max;
        g.permitirRepeticion = c.repeticion;
        g.vincularCantidad = c.vinculado;
        g.etiquetaDistintiva = c.etiqueta;
        const auto r = reglaGrupoCliente(g, c.elegidos, c.cantidad);
        EXPECT_EQ(r.texto, c.texto) << c.nombre;
        EXPECT_EQ(r.unica, c.unica) << c.nombre;
        EXPECT_EQ(r.completo, c.completo) << c.nombre;
    }
}

} // namespace
} // namespace korvel::ui
