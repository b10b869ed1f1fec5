// The catalogue screen, its modifiers tab and the group sheet with real input, and the groups' holder, all against
// the stand-in over HTTP: layouts on both sides of 750 with the automatic selection, chip counts, search, the quick
// price edit (stock untouched), the scan, a category switched off through its sheet, the holder's load, failure,
// delete, copies and an edit during a reload, the tab's counts, editor, sheet and delete dialog.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/repositories/catalogo/catalogo_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/screens/catalogo/catalogo_lista_screen.h"
#include "app/presentation/screens/catalogo/producto_form_screen.h"
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_categorias_list.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_modificadores_tab.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_productos_categoria_list.h"
#include "app/presentation/screens/catalogo/widgets/categoria_sheet.h"
#include "app/presentation/screens/catalogo/widgets/fila_interruptor.h"
#include "app/presentation/screens/catalogo/widgets/grupo_modificador_sheet.h"
#include "app/presentation/screens/catalogo/widgets/modificador_detalle_editor.h"
#include "app/presentation/tablet/tablet_layout_rules.h"
#include "app/presentation/widgets/ghost_add_card.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "localplatform/server/pg_connection.h"
#include "tests/presentation/modulos_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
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
using test::localPlatform;
using test::saveScreenshot;
using test::waitUntil;

// The braces are left out so one spelling serves as SQL parameter, as id in the providers and as
// the key that cards and rows are looked up by.
QString nuevoId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The real repository, with writes that can be made to fail on demand.
class RepositorioConFallas : public domain::CatalogoRepository {
public:
    // Shares ownership of the repository that calls are forwarded to. The same wrapper goes to
    // both providers and to the product form, so a switch set here reaches all of them.
    explicit RepositorioConFallas(std::shared_ptr<domain::CatalogoRepository> real) : _real(std::move(real)) {}
    // Atomic, so a test can flip a switch while a repository call runs on another thread. They are
    // read on entry to a call, so a change affects the next call and not one already forwarded.
    std::atomic<bool> fallarGrupos{false};
    std::atomic<bool> fallarPrecios{false};
    // Fails the reading of the modifier groups alone; the product reading has its own switch
    // below.
    std::atomic<bool> fallarLectura{false};
    std::atomic<bool> fallarCatalogo{false};

    // Throws before the real repository is touched. The category reading has no switch, so with
    // fallarCatalogo set a catalogue load fails through its products.
    std::vector<domain::Producto> getProductos(const QString& n, bool a, bool f) override {
        if (fallarCatalogo) {
            throw std::runtime_error("sin conexión");
        }
        return _real->getProductos(n, a, f);
    }
    std::vector<domain::Categoria> getCategorias(const QString& n, bool a, bool f) override {
        return _real->getCategorias(n, a, f);
    }
    std::vector<domain::GrupoPersonalizacion> getGruposModificadores(const QString& n, bool f) override {
        if (fallarLectura) {
            throw std::runtime_error("sin conexión");
        }
        return _real->getGruposModificadores(n, f);
    }
    void guardarProductoLocal(const domain::Producto& p) override { _real->guardarProductoLocal(p); }
    void upsertProducto(const domain::Producto& p, const std::optional<domain::ExistenciasCargadas>& e) override {
        _real->upsertProducto(p, e);
    }
    // Fails before anything is forwarded, so the stored prices stay as they were. The exception's
    // text matters: the tests look for it after "Error al actualizar precio: ".
    void actualizarPreciosProducto(const domain::Producto& p) override {
        if (fallarPrecios) {
            throw std::runtime_error("El servidor no respondió");
        }
        _real->actualizarPreciosProducto(p);
    }
    void upsertCategoria(const domain::Categoria& c) override { _real->upsertCategoria(c); }
    // Adding and editing a group are both tested through this write. Its text reappears in the
    // notice as "Error al guardar: El servidor no respondió". Deleting a group goes through
    // another method and is not affected by the switch.
    void upsertGrupoModificador(const domain::GrupoPersonalizacion& g) override {
        if (fallarGrupos) {
            throw std::runtime_error("El servidor no respondió");
        }
        _real->upsertGrupoModificador(g);
    }
    void eliminarGrupoModificador(const QString& id) override { _real->eliminarGrupoModificador(id); }
    void setDisponibilidadProducto(const QString& n, const QString& p, bool a, double s) override {
        _real->setDisponibilidadProducto(n, p, a, s);
    }
    void setStockVariante(const QString& n, const QString& p, const QString& v, int s) override {
        _real->setStockVariante(n, p, v, s);
    }
    void setDisponibilidadOpcion(const QString& n, const QString& g, const QString& o, bool d) override {
        _real->setDisponibilidadOpcion(n, g, o, d);
    }
    void setEstadoProductosDeCategoria(const QString& n, const QString& c, bool a, std::optional<bool> p) override {
        _real->setEstadoProductosDeCategoria(n, c, a, p);
    }
    void setProductoHorarioDisponibilidad(const QString& i, const std::vector<int>& d, const QString& a,
                                          const QString& b) override {
        _real->setProductoHorarioDisponibilidad(i, d, a, b);
    }
    void setCategoriaHorarioDisponibilidad(const QString& i, const std::vector<int>& d, const QString& a,
                                           const QString& b) override {
        _real->setCategoriaHorarioDisponibilidad(i, d, a, b);
    }
    void setProductoPublicadoB2c(const QString& i, bool p) override { _real->setProductoPublicadoB2c(i, p); }
    void setProductosDeCategoriaPublicadoB2c(const QString& n, const QString& c, bool p) override {
        _real->setProductosDeCategoriaPublicadoB2c(n, c, p);
    }
    void setCategoriaPublicadoB2c(const QString& i, bool p) override { _real->setCategoriaPublicadoB2c(i, p); }
    void setTodosProductosPublicadoB2c(const QString& n, bool p) override {
        _real->setTodosProductosPublicadoB2c(n, p);
    }
    void setTodasCategoriasPublicadoB2c(const QString& n, bool p) override {
        _real->setTodasCategoriasPublicadoB2c(n, p);
    }

private:
    std::shared_ptr<domain::CatalogoRepository> _real;
};

class CatalogoListaTest : public ::testing::Test {
protected:
    // The order counts: the business and its rows must exist before the providers load, and both
    // providers must have loaded before a screen is built, because tests read chip counts and
    // lists right after opening it.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        // A business for this test alone keeps its rows apart from those of other tests in the
        // same database; the checks below filter by its id or by ids generated for this fixture.
        negocio = test::createTestBusiness(QStringLiteral("Taquería del Catálogo"));
        backend = test::backendClientFor(localPlatform().supabaseUrl.toStdString(), negocio.token, 5s);
        store = data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
        local = std::make_shared<data::CatalogoLocalDataSource>(*store);
        repo = std::make_shared<RepositorioConFallas>(std::make_shared<data::CatalogoRepositoryImpl>(backend, local));
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        catalogo = std::make_shared<CatalogoProvider>(repo, prefs);
        // The module switches live in memory, so a test changes a flag here and then calls
        // refrescar for the provider to notice. Both flags are set before the first load: one
        // brings the scan button, the other the modifiers tab.
        modulosRepo = std::make_shared<test::ModulosEnMemoria>();
        modulosRepo->guardada.codigoBarras = true;
        modulosRepo->guardada.modificadores = true;
        modulos = std::make_shared<ModulosProvider>(modulosRepo, nullptr);
        esperar(modulos->cargar(negocio.id));
        // Instead of reloading the catalogue, the callback counts how often the holder asks for
        // it. It captures the fixture, which outlives the provider because TearDown releases the
        // provider first.
        modificadores = std::make_shared<ModificadoresProvider>(repo, [this](const QString&) { ++refrescos; });
        sembrar();

        // The product form opened from the list uses the same repository, catalogue and modules as
        // the list itself, so both see the same data and the same forced failures.
        servicios.producto.repository = repo;
        servicios.producto.catalogo = catalogo;
        servicios.producto.modulos = modulos;
        servicios.producto.negocio = [this] { return negocio.id; };
        servicios.modificadores = modificadores;
        // Both futures are awaited here, so a screen opened by a test starts from loaded data
        // rather than from a loading state.
        esperar(catalogo->sincronizarCatalogo(negocio.id));
        esperar(modificadores->cargarGrupos(negocio.id));

        // The page under the screens being tested. It does not count in depth(), which is 1 once
        // the list screen has been pushed.
        base = new QWidget;
        pila = std::make_unique<PageStack>(base);
        pila->resize(1280, 800);
        pila->show();
    }

    // Pages go first, because they use the providers. Background work is then drained before the
    // providers are released, so no task outlives what it works with.
    void TearDown() override {
        pila.reset();
        // Waits in slices of 100 ms, up to about 10 seconds, and runs the event loop between
        // slices so that work needing an answer on this thread can finish. It stops at the first
        // slice that finds the pool idle.
        for (int i = 0; i < 100 && !QThreadPool::globalInstance()->waitForDone(100); ++i) {
            QCoreApplication::processEvents();
        }
        modificadores.reset();
        catalogo.reset();
        modulos.reset();
        // Without an argument this waits with no time limit, for work that releasing the providers
        // may have started.
        QThreadPool::globalInstance()->waitForDone();
    }

    // Waits by polling, so the event loop keeps turning while the future runs. It checks only that
    // the future has finished and does not rethrow a stored exception: tests of failures look at
    // the provider's status, or call waitForFinished themselves.
    static void esperar(QFuture<void> futuro) {
        ASSERT_TRUE(waitUntil([&] { return futuro.isFinished(); }, 20s));
    }
    // One connection, opened on first use and shared by the tests of this fixture. It reads the
    // database directly and not through the repository, so a check sees what was stored and not
    // what the app remembers.
    static localplatform::PgConnection& db() {
        static localplatform::PgConnection connection(localPlatform().databaseUrl.toStdString());
        return connection;
    }
    // Gives the first column of the first row as text. No row and a null both give an empty
    // string, so comparing with "false" or "true" also fails when the row is absent.
    static std::string valor(const std::string& sql, const localplatform::PgParams& params) {
        const auto r = db().exec(sql, params);
        return r.rows() > 0 && !r.isNull(0, 0) ? r.text(0, 0) : std::string();
    }
    void ejecutar(const std::string& sql, const localplatform::PgParams& params) { db().exec(sql, params); }

    // The numbers the tests expect come from these rows: four active items (three products and one
    // service), one inactive product, one inactive category and two modifier groups. Changing a
    // row here means going over the chip counts, the name lists and the price checks below.
    void sembrar() {
        const std::string n = negocio.id.toStdString();
        ejecutar("insert into categorias (id_categoria, id_negocio, nombre, tipo_producto) values ($1, $2, 'Cortes', "
                 "'servicio'), ($3, $2, 'Tacos', 'fisico'), ($4, $2, 'Zona oculta', 'fisico')",
                 {cortes.toStdString(), n, tacos.toStdString(), oculta.toStdString()});
        // Switched off after the insert, so this category shows up only while inactive items are
        // displayed.
        ejecutar("update categorias set activo = false where id_categoria = $1", {oculta.toStdString()});
        // The code is the one the scan test reads for a product without variants. The stock of 5
        // is there to prove that a price edit leaves it alone.
        ejecutar("insert into productos (id, id_negocio, id_categoria, nombre, precio_base, controlar_stock, en_stock, "
                 "sku) values ($1, $2, $3, 'Taco al pastor', 22, true, 5, '7501000000001')",
                 {pastor.toStdString(), n, tacos.toStdString()});
        ejecutar(
            "insert into productos (id, id_negocio, id_categoria, nombre, precio_base, activo) values ($1, $2, $3, "
            "'Taco de lengua', 35, false)",
            {nuevoId().toStdString(), n, tacos.toStdString()});
        // The base price equals that of its first variant, 55, and the stock of 40 must survive
        // the variant price edit.
        ejecutar("insert into productos (id, id_negocio, id_categoria, nombre, precio_base, en_stock) values ($1, $2, "
                 "$3, 'Gringa', 55, 40)",
                 {gringa.toStdString(), n, tacos.toStdString()});
        // By name "De pastor" comes before "De suadero", so they are variants 0 and 1 in the quick
        // edit. Only the second has a code, which lets the scan test reach the product through a
        // variant.
        ejecutar("insert into producto_variantes (id_variante, id_producto, nombre_variante, precio, sku) values ($1, "
                 "$2, 'De pastor', 55, null), ($3, $2, 'De suadero', 58.50, '7502000000002')",
                 {nuevoId().toStdString(), gringa.toStdString(), nuevoId().toStdString()});
        // Has neither category nor kind. It is the one item under "Sin categoría" and it counts as
        // a product, not as a service.
        ejecutar("insert into productos (id, id_negocio, nombre, precio_base) values ($1, $2, 'Agua natural', 18)",
                 {nuevoId().toStdString(), n});
        ejecutar("insert into productos (id, id_negocio, id_categoria, nombre, precio_base, tipo_producto) values ($1, "
                 "$2, $3, 'Corte clásico', 120, 'servicio')",
                 {nuevoId().toStdString(), n, cortes.toStdString()});
        // A minimum of 1 makes "Salsas" the one group under "Obligatorios"; "Extras" has a minimum
        // of 0 and is optional. They are inserted out of name order, so the sorting can be seen.
        ejecutar("insert into grupos_modificadores (id, id_negocio, nombre, min_selecciones, max_selecciones) values "
                 "($1, $2, 'Salsas', 1, 1), ($3, $2, 'Extras', 0, 0)",
                 {salsas.toStdString(), n, extras.toStdString()});
        // "Habanero" is the only sold-out option, which puts "Salsas" under "Con agotados".
        // "Queso" at 12.50 is the only one with a price, which puts "Extras" under "Con costo".
        ejecutar("insert into opciones_modificadores (id, id_grupo, nombre, precio_adicional, disponible) values ($1, "
                 "$2, 'Verde', 0, true), ($3, $2, 'Habanero', 0, false), ($4, $5, 'Queso', 12.50, true)",
                 {nuevoId().toStdString(), salsas.toStdString(), nuevoId().toStdString(), nuevoId().toStdString(),
                  extras.toStdString()});
    }

    // Resizes before pushing, so the screen is built at the width under test and its automatic
    // selection follows that layout. Gives null if the page on the stack is not the list screen.
    CatalogoListaScreen* abrir(int ancho) {
        pila->resize(ancho, 800);
        auto* p = pila->push([this] { return new CatalogoListaScreen(servicios); });
        QCoreApplication::processEvents();
        return qobject_cast<CatalogoListaScreen*>(p);
    }

    // Replaces the text with key events and not with setText, which would bypass the field's
    // validator and the signals of a person's edit. Backspace removes the selected text first, so
    // characters refused by the field do not leave the old value in place.
    static void escribir(QLineEdit* linea, const QString& texto) {
        linea->setFocus();
        linea->selectAll();
        QTest::keyClick(linea, Qt::Key_Backspace);
        QTest::keyClicks(linea, texto);
    }
    // Searches the top-level windows, since a dialog may be a window of its own, and skips hidden
    // buttons of the same name. Null means that none is visible yet.
    static QPushButton* botonVisible(const QString& nombre) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (auto* b : w->findChildren<QPushButton*>(nombre)) {
                if (b->isVisible()) {
                    return b;
                }
            }
        }
        return nullptr;
    }
    // Waits for the button because the dialog holding it may open after the click that asks for
    // it. The wait sets the pointer, and the assertion returns before a null one could be clicked.
    void pulsar(const QString& nombre) {
        QPushButton* b = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (b = botonVisible(nombre)) != nullptr; })) << nombre.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Collects the text of the bars found in the window, visible or not. An older notice may still
    // be listed, so a test should look for a text that its earlier steps have not produced.
    QStringList avisos() const {
        QStringList textos;
        for (auto* barra : pila->window()->findChildren<SnackBar*>()) {
            textos << barra->text();
        }
        return textos;
    }
    // A partial match is enough, so a test can leave out the rest of a longer notice.
    bool hayAviso(const QString& texto) const {
        const QStringList todos = avisos();
        return std::any_of(todos.begin(), todos.end(), [&](const QString& t) { return t.contains(texto); });
    }
    // A click on the card of a category id, once the list has laid out.
    static void clickEn(CatalogoCategoriasList* lista, const QString& id) {
        // The cards' rectangles are known only after layout, so pending events and the layout are
        // run before asking for one. An id that is not listed gives an invalid rectangle, which
        // fails here instead of clicking at a meaningless point.
        QCoreApplication::processEvents();
        lista->vista()->doItemsLayout();
        const QRect rect = lista->rectDe(id);
        ASSERT_TRUE(rect.isValid()) << id.toStdString();
        // The click goes to the viewport, whose coordinates the rectangle uses; a card in this
        // list is an item and not a widget of its own.
        QTest::mouseClick(lista->vista()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Keeps the model's order, so comparing the result with a list checks the sorting as well as
    // the contents.
    static QStringList nombresVisibles(CatalogoProductosCategoriaList* lista) {
        QStringList nombres;
        for (int i = 0; i < lista->modelo()->productos(); ++i) {
            nombres << lista->modelo()->producto(i).nombre;
        }
        return nombres;
    }

    // Declared first and therefore destroyed last, after the local store whose file lies inside
    // this directory.
    QTemporaryDir dir;
    test::TestBusiness negocio;
    std::shared_ptr<platform::BackendClient> backend;
    // The local data source works on a reference to this store, so the store is declared before it
    // and outlives it.
    std::unique_ptr<platform::LocalStore> store;
    std::shared_ptr<data::CatalogoLocalDataSource> local;
    std::shared_ptr<RepositorioConFallas> repo;
    std::shared_ptr<platform::Preferences> prefs;
    std::shared_ptr<CatalogoProvider> catalogo;
    std::shared_ptr<test::ModulosEnMemoria> modulosRepo;
    std::shared_ptr<ModulosProvider> modulos;
    std::shared_ptr<ModificadoresProvider> modificadores;
    // How many times the modifiers holder has asked for a catalogue refresh. Loading the groups in
    // SetUp does not raise it.
    int refrescos = 0;
    CatalogoListaServicios servicios;
    QWidget* base = nullptr;
    std::unique_ptr<PageStack> pila;
    // The test framework builds a new fixture for each test, so these ids differ from one test to
    // the next and their rows cannot collide.
    const QString cortes = nuevoId();
    const QString tacos = nuevoId();
    const QString oculta = nuevoId();
    const QString pastor = nuevoId();
    const QString gringa = nuevoId();
    const QString salsas = nuevoId();
    const QString extras = nuevoId();
};

// One screen goes through the wide layout, the inactive items, the search, the narrow layout and
// the loss of a module, and each part starts from the state the previous one left.
TEST_F(CatalogoListaTest, WideAndNarrowLayoutsSelectCountAndSearch) {
    auto* pantalla = abrir(750);
    ASSERT_NE(pantalla, nullptr);
    EXPECT_TRUE(pantalla->amplia()) << "exactly 750 is wide";
    EXPECT_EQ(pantalla->pestanas()->count(), 2);
    EXPECT_EQ(pantalla->pestanas()->tabText(0), QStringLiteral("Categorías y Menú"));
    // Four are the pastor, the Gringa, the water and the haircut. The water counts though it has
    // no category, and the inactive lengua does not, so the kinds split into 3 and 1.
    EXPECT_EQ(pantalla->chipTipo(QStringLiteral("all"))->text(), QStringLiteral("Todos (4)"));
    EXPECT_EQ(pantalla->chipTipo(QStringLiteral("fisico"))->text(), QStringLiteral("Productos (3)"));
    EXPECT_EQ(pantalla->chipTipo(QStringLiteral("servicio"))->text(), QStringLiteral("Servicios (1)"));
    EXPECT_EQ(pantalla->vista().categoria, cortes) << "the first category is chosen on a wide window";
    EXPECT_EQ(pantalla->botonInicio()->toolTip(), QStringLiteral("Volver"));

    // Products: the service category is not visible for the kind, the first product category is chosen.
    QTest::mouseClick(pantalla->chipTipo(QStringLiteral("fisico")), Qt::LeftButton);
    // The choice has to move, because the category chosen before holds services and is filtered
    // out by this chip.
    EXPECT_EQ(pantalla->vista().categoria, tacos);
    auto* productos = pantalla->productos();
    EXPECT_EQ(productos->titulo()->text(), QStringLiteral("Tacos"));
    // Sorted by name: the Gringa comes first though it was inserted after the pastor. The inactive
    // lengua is left out.
    EXPECT_EQ(nombresVisibles(productos), (QStringList{"Gringa", "Taco al pastor"}));
    EXPECT_EQ(productos->conteo()->text(), QStringLiteral("2 ítem(s) en esta vista"));
    EXPECT_EQ(productos->agregar()->label(), QStringLiteral("Agregar producto o servicio en Tacos"));
    EXPECT_EQ(productos->botonNuevo()->text(), QStringLiteral("Nuevo producto"));
    QCoreApplication::processEvents(); // widgets added to a shown layout show on the next turn
    saveScreenshot(*pila, QStringLiteral("catalogo_lista_amplia"));

    // "Sin categoría" stays chosen and lists the uncategorised item.
    auto* categorias = pantalla->categorias();
    // Items without a category have a card with an id of its own, so it is clicked and chosen like
    // any other. This differs from having no category chosen, which is nullopt.
    clickEn(categorias, CatalogoProvider::kSinCategoria);
    EXPECT_EQ(pantalla->vista().categoria, CatalogoProvider::kSinCategoria);
    EXPECT_EQ(nombresVisibles(productos), QStringList{"Agua natural"});
    EXPECT_EQ(productos->titulo()->text(), QStringLiteral("Sin categoría"));
    // With no real category chosen, the add card names none.
    EXPECT_EQ(productos->agregar()->label(), QStringLiteral("Agregar nuevo producto o servicio"));

    // Inactive items shown: the counts and the hidden category come in.
    QTest::mouseClick(pantalla->botonInactivos(), Qt::LeftButton);
    EXPECT_EQ(pantalla->botonInactivos()->toolTip(), QStringLiteral("Ocultar productos y categorías inactivas"));
    // The inactive lengua is a physical product, so the total and the product chip both grow by
    // one.
    EXPECT_EQ(pantalla->chipTipo(QStringLiteral("all"))->text(), QStringLiteral("Todos (5)"));
    EXPECT_EQ(pantalla->chipTipo(QStringLiteral("fisico"))->text(), QStringLiteral("Productos (4)"));
    // The card can be clicked only while inactive items are shown. Choosing it first means that
    // the next click on the button hides the very category being viewed.
    clickEn(categorias, oculta);
    QTest::mouseClick(pantalla->botonInactivos(), Qt::LeftButton);
    EXPECT_NE(pantalla->vista().categoria, oculta) << "hiding inactive items leaves the hidden category";

    // A search crosses categories; no match says so.
    escribir(pantalla->busqueda(), QStringLiteral("NATURAL "));
    EXPECT_EQ(productos->titulo()->text(), QStringLiteral("Resultados para \"NATURAL\""));
    EXPECT_EQ(nombresVisibles(productos), QStringList{"Agua natural"}) << "outside the chosen category";
    escribir(pantalla->busqueda(), QStringLiteral("zzz"));
    EXPECT_TRUE(productos->vacio()->isVisible());
    EXPECT_EQ(productos->vacio()->text(), QStringLiteral("Sin resultados para \"zzz\""));
    // Emptied before the window shrinks, so what follows shows the categories and not search
    // results.
    pantalla->busqueda()->clear();

    // Narrow: the categories alone, a card opens its products with the back button.
    pila->resize(700, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(pantalla->amplia());
    // Crossing to the narrow layout does not by itself undo the choice made on the wide one, so it
    // is cleared to reach the categories list.
    pantalla->elegirCategoria(std::nullopt);
    EXPECT_TRUE(categorias->isVisible());
    EXPECT_FALSE(productos->isVisible());
    // The button's hint tells three states apart: "Volver" when wide, "Menú" when narrow on the
    // categories, and "Volver a categorías" when narrow inside one.
    EXPECT_EQ(pantalla->botonInicio()->toolTip(), QStringLiteral("Menú"));
    QCoreApplication::processEvents(); // widgets added to a shown layout show on the next turn
    saveScreenshot(*pila, QStringLiteral("catalogo_lista_angosta"));
    clickEn(categorias, tacos);
    EXPECT_TRUE(productos->isVisible());
    EXPECT_FALSE(categorias->isVisible());
    EXPECT_TRUE(productos->botonVolver()->isVisible());
    EXPECT_EQ(pantalla->botonInicio()->toolTip(), QStringLiteral("Volver a categorías"));
    QCoreApplication::processEvents(); // widgets added to a shown layout show on the next turn
    saveScreenshot(*pila, QStringLiteral("catalogo_lista_angosta_productos"));
    QTest::mouseClick(productos->botonVolver(), Qt::LeftButton);
    EXPECT_TRUE(categorias->isVisible());

    // The module switched off while on the second tab: back to the first.
    pantalla->pestanas()->setCurrentIndex(1);
    modulosRepo->guardada.modificadores = false;
    esperar(modulos->refrescar(negocio.id));
    QCoreApplication::processEvents();
    EXPECT_EQ(pantalla->pestanas()->count(), 1);
    EXPECT_EQ(pantalla->pestanas()->currentIndex(), 0);
}

// The quick price fields as a person uses them: a click at the left edge of the price shown, then the digits;
// what is stored is what was typed ("45" on a variant once stored 450), with a comma read as the decimal point.
TEST_F(CatalogoListaTest, QuickPricesStoreWhatIsTypedAtTheLeftEdge) {
    auto* pantalla = abrir(700);
    ASSERT_NE(pantalla, nullptr);
    // The editing mode is switched on before the category is chosen, so the category's rows appear
    // with price fields.
    QTest::mouseClick(pantalla->botonEdicionRapida(), Qt::LeftButton);
    pantalla->elegirCategoria(tacos);
    auto* productos = pantalla->productos();
    CatalogoProductoRow* variantes = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (variantes = productos->filaRapida(gringa)) != nullptr && variantes->isVisible(); }));
    // The keys typed and the variant they go to. In centavos, "45" must be stored as 4500 and
    // "10,50" as 1050.
    const struct {
        int variante;
        const char* teclas;
    } campos[] = {{0, "45"}, {1, "10,50"}};
    for (const auto& c : campos) {
        QLineEdit* campo = variantes->campoVariante(c.variante);
        ASSERT_NE(campo, nullptr);
        // Clicks two pixels from the left edge and selects nothing, unlike escribir. The field
        // itself has to replace the price it shows; if the digits were merely inserted, "45" would
        // run together with the old price.
        QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(2, campo->height() / 2));
        QTest::keyClicks(campo, QString::fromLatin1(c.teclas));
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.teclas));
    }
    QTest::mouseClick(variantes->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return hayAviso(QStringLiteral("Precio actualizado: Gringa")); }, 20s));
    // Multiplying by 100 and casting to an integer compares exact centavos whatever number of
    // decimals the column prints. Ordering by name puts "De pastor" first, in line with the field
    // numbers.
    EXPECT_EQ(valor("select string_agg((precio * 100)::int::text, ',' order by nombre_variante) from "
                    "producto_variantes where id_producto = $1",
                    {gringa.toStdString()}),
              "4500,1050");
}

// Saves a base price with Enter, then variant prices with the button, then a save that fails. The
// stock is read back after both successful saves.
TEST_F(CatalogoListaTest, QuickEditSavesPricesAndNeverStock) {
    auto* pantalla = abrir(700);
    ASSERT_NE(pantalla, nullptr);
    QTest::mouseClick(pantalla->botonEdicionRapida(), Qt::LeftButton);
    EXPECT_EQ(pantalla->vista().categoria, cortes) << "quick editing on a phone opens the first category";
    pantalla->elegirCategoria(tacos);
    auto* productos = pantalla->productos();
    EXPECT_EQ(productos->conteo()->text(), QStringLiteral("2 ítem(s) · Edición rápida de precios activa"));
    CatalogoProductoRow* fila = nullptr;
    // Rows are created as the list is laid out, so the lookup is repeated until the row exists and
    // is visible.
    ASSERT_TRUE(waitUntil([&] { return (fila = productos->filaRapida(pastor)) != nullptr && fila->isVisible(); }));
    ASSERT_NE(fila->campoBase(), nullptr);
    EXPECT_EQ(fila->campoBase()->text(), QStringLiteral("22.00"));

    // Letters never get in; Enter saves the centavos.
    escribir(fila->campoBase(), QStringLiteral("2a3,5b0"));
    EXPECT_EQ(fila->campoBase()->text(), QStringLiteral("23,50"));
    EXPECT_TRUE(fila->estado().textos.editado);
    QCoreApplication::processEvents(); // widgets added to a shown layout show on the next turn
    saveScreenshot(*pila, QStringLiteral("catalogo_lista_edicion_rapida"));
    QTest::keyClick(fila->campoBase(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return hayAviso(QStringLiteral("Precio actualizado: Taco al pastor")); }, 20s))
        << avisos().join(u" | ").toStdString();
    // Compared inside SQL as numbers, so the scale the column prints with does not matter.
    EXPECT_EQ(valor("select (precio_base = 23.50)::text from productos where id = $1", {pastor.toStdString()}), "true");
    EXPECT_EQ(valor("select en_stock::text from productos where id = $1", {pastor.toStdString()}), "5")
        << "stock is never written";

    QCoreApplication::processEvents();
    // Variants: the second variant's centavos; an unreadable first keeps its price, which becomes the base.
    CatalogoProductoRow* variantes = nullptr;
    // Looked up again after the save and not reused from before, since the list may have rebuilt
    // its rows.
    ASSERT_TRUE(waitUntil([&] { return (variantes = productos->filaRapida(gringa)) != nullptr; }));
    // A product with variants has a price field for each variant and none for the base.
    EXPECT_EQ(variantes->campoBase(), nullptr);
    EXPECT_EQ(variantes->campoVariante(1)->text(), QStringLiteral("58.50"));
    // Two dots pass the field's filter but make no number, so this variant keeps its 55 while
    // 60.01 is stored for the other: 5500 and 6001 in centavos.
    escribir(variantes->campoVariante(0), QStringLiteral(".."));
    escribir(variantes->campoVariante(1), QStringLiteral("60.01"));
    QTest::mouseClick(variantes->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return hayAviso(QStringLiteral("Precio actualizado: Gringa")); }, 20s));
    EXPECT_EQ(valor("select string_agg((precio * 100)::int::text, ',' order by nombre_variante) from "
                    "producto_variantes where id_producto = $1",
                    {gringa.toStdString()}),
              "5500,6001");
    EXPECT_EQ(valor("select (precio_base = 55)::text from productos where id = $1", {gringa.toStdString()}), "true");
    EXPECT_EQ(valor("select en_stock::text from productos where id = $1", {gringa.toStdString()}), "40");

    // A failed save keeps what was typed and says why.
    repo->fallarPrecios = true;
    ASSERT_TRUE(waitUntil([&] { return (fila = productos->filaRapida(pastor)) != nullptr; }));
    escribir(fila->campoBase(), QStringLiteral("99"));
    QTest::keyClick(fila->campoBase(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil(
        [&] { return hayAviso(QStringLiteral("Error al actualizar precio: El servidor no respondió")); }, 20s));
    // The failed save may have refreshed the list, so the row is fetched again before checking
    // that the typed text and its edited mark are still there.
    fila = productos->filaRapida(pastor);
    ASSERT_NE(fila, nullptr);
    EXPECT_EQ(fila->campoBase()->text(), QStringLiteral("99"));
    EXPECT_TRUE(fila->estado().textos.editado);
    EXPECT_EQ(valor("select (precio_base = 23.50)::text from productos where id = $1", {pastor.toStdString()}), "true");
}

// A list already on screen is worth more than an error page, so a failed reload must leave both
// the products and the chosen category in place.
TEST_F(CatalogoListaTest, AFailedReloadKeepsTheListsShown) {
    auto* pantalla = abrir(1280);
    ASSERT_EQ(pantalla->vista().categoria, cortes);
    pantalla->elegirCategoria(tacos);
    repo->fallarCatalogo = true;
    // The wait succeeds although the load fails, because it checks only that the future is done;
    // the status read next carries the failure.
    esperar(catalogo->sincronizarCatalogo(negocio.id));
    ASSERT_EQ(catalogo->status(), CatalogoProvider::Status::error);
    QCoreApplication::processEvents();
    EXPECT_FALSE(pantalla->error()->isVisible());
    EXPECT_TRUE(pantalla->productos()->isVisible());
    EXPECT_EQ(nombresVisibles(pantalla->productos()), (QStringList{"Gringa", "Taco al pastor"}));
}

// The code goes through blank, unknown, variant and product cases. Padding around a code must not
// prevent a match.
TEST_F(CatalogoListaTest, ScanOpensTheProductOfATrimmedCodeOrAVariantCode) {
    // Captured by reference by the scanner below, so one scanner returns whatever the current step
    // has put here.
    std::optional<QString> codigo;
    // Set before the screen is opened, because the screen is built from these services.
    servicios.producto.escanear = [&](QWidget*) { return codigo; };
    auto* pantalla = abrir(1280);
    ASSERT_TRUE(pantalla->botonEscanear()->isVisible());
    EXPECT_EQ(pantalla->botonEscanear()->toolTip(), QStringLiteral("Escanear código de barras"));

    codigo = QStringLiteral("   ");
    QTest::mouseClick(pantalla->botonEscanear(), Qt::LeftButton);
    EXPECT_EQ(pila->depth(), 1) << "a blank scan does nothing";
    codigo = QStringLiteral("000");
    QTest::mouseClick(pantalla->botonEscanear(), Qt::LeftButton);
    EXPECT_TRUE(hayAviso(QStringLiteral("Producto no encontrado")));
    // The code of "De suadero". A variant has no form of its own, so the product that owns it
    // opens for editing, and the surrounding spaces are ignored.
    codigo = QStringLiteral(" 7502000000002 ");
    QTest::mouseClick(pantalla->botonEscanear(), Qt::LeftButton);
    auto* form = qobject_cast<ProductoFormScreen*>(pila->top());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->titulo()->text(), QStringLiteral("Editar producto"));
    // Back to the list, so the next form found on top comes from the next scan.
    pila->pop();
    // A product's own code this time, with the line break that some scanners add.
    codigo = QStringLiteral("7501000000001\n");
    QTest::mouseClick(pantalla->botonEscanear(), Qt::LeftButton);
    ASSERT_NE(qobject_cast<ProductoFormScreen*>(pila->top()), nullptr);
    pila->pop();

    // Without the barcode module there is no scan button.
    modulosRepo->guardada.codigoBarras = false;
    esperar(modulos->refrescar(negocio.id));
    QCoreApplication::processEvents();
    EXPECT_FALSE(pantalla->botonEscanear()->isVisible());
}

// The change takes three steps: the switch, its confirmation and the sheet's save. The test
// follows the result to the database and then back to the list.
TEST_F(CatalogoListaTest, ACategorySwitchedOffThroughItsSheetLeavesTheList) {
    auto* pantalla = abrir(1280);
    auto* categorias = pantalla->categorias();
    QCoreApplication::processEvents();
    categorias->vista()->doItemsLayout();
    const QRect tarjeta = categorias->rectDe(tacos);
    ASSERT_TRUE(tarjeta.isValid());
    // The pencil is drawn by the delegate, so there is no button to click. Its place is worked out
    // from the card's rectangle, and the click is sent to the viewport.
    QTest::mouseClick(categorias->vista()->viewport(), Qt::LeftButton, {},
                      CatalogoCategoriaDelegate::rectEditar(tarjeta).center());
    CategoriaSheet* hoja = nullptr;
    // The sheet may sit in any top-level window and may take a moment to appear, so the search is
    // repeated until a visible one is found.
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if ((hoja = w->findChild<CategoriaSheet*>()) != nullptr && hoja->isVisible()) {
                return true;
            }
        }
        return false;
    }));
    EXPECT_EQ(hoja->titulo()->text(), QStringLiteral("Editar Categoría"));
    EXPECT_EQ(pantalla->vista().categoria, cortes) << "the pencil does not choose the card";
    QTest::mouseClick(hoja->interruptorActivo()->interruptor(), Qt::LeftButton);
    // Switching a category off asks for confirmation first, and the save button is pressed only
    // after that answer.
    pulsar(QStringLiteral("confirmarDesactivarCategoria"));
    QTest::mouseClick(hoja->botonGuardar(), Qt::LeftButton);
    // The sheet hands out no future to wait on, so the row itself is polled until the change
    // arrives.
    ASSERT_TRUE(waitUntil(
        [&] {
            return valor("select activo::text from categorias where id_categoria = $1", {tacos.toStdString()}) ==
                   "false";
        },
        20s));
    // A card that has left the list has an invalid rectangle. This is waited for separately,
    // because the list is refreshed after the row has changed.
    ASSERT_TRUE(waitUntil([&] { return !categorias->rectDe(tacos).isValid(); }, 20s)) << "hidden under only-active";
}

// Drives the groups' holder without a screen. The expected sizes build on each other: 2 seeded, 3
// after the add, 4 after the group not listed, and 3 after the delete.
TEST_F(CatalogoListaTest, TheHolderLoadsFailsKeepingItsListDeletesAndEditsById) {
    // Loaded by name, with the options.
    auto grupos = modificadores->grupos();
    ASSERT_EQ(grupos.size(), 2U);
    EXPECT_EQ(grupos[0].nombre, QStringLiteral("Extras"));
    EXPECT_EQ(modificadores->status(), ModificadoresProvider::Status::loaded);

    // A failed load keeps the list.
    repo->fallarLectura = true;
    esperar(modificadores->cargarGrupos(negocio.id));
    // The error status and the list are independent: two groups remain readable after the failure.
    EXPECT_EQ(modificadores->status(), ModificadoresProvider::Status::error);
    EXPECT_EQ(modificadores->grupos().size(), 2U);
    repo->fallarLectura = false;

    // A copy taken before an add does not see it; the catalogue refresh is asked for.
    const auto copia = modificadores->grupos();
    // The option carries the id of its group, so the group's id is set before the options are
    // filled in.
    domain::GrupoPersonalizacion nuevo;
    nuevo.id = nuevoId();
    nuevo.idNegocio = negocio.id;
    nuevo.nombre = QStringLiteral("Tortilla");
    nuevo.opciones = {{nuevoId(), nuevo.id, QStringLiteral("Maíz"), 0, true}};
    esperar(modificadores->agregarGrupo(nuevo));
    EXPECT_EQ(copia.size(), 2U);
    EXPECT_EQ(modificadores->grupos().size(), 3U);
    // Exactly one: the successful add asked for a refresh, and neither the first load nor the
    // failed one did.
    EXPECT_EQ(refrescos, 1);

    // An edit during a reload lands on its own group, by id.
    auto editado = modificadores->grupos()[0];
    editado.nombre = QStringLiteral("Extras de la casa");
    // Both are started before either is awaited, so they can overlap in any order. Either way the
    // list must end with three groups and the edited one exactly once.
    auto recarga = modificadores->cargarGrupos(negocio.id);
    auto edicion = modificadores->editarGrupo(editado);
    esperar(recarga);
    esperar(edicion);
    grupos = modificadores->grupos();
    EXPECT_EQ(grupos.size(), 3U);
    EXPECT_EQ(std::count_if(grupos.begin(), grupos.end(), [&](const auto& g) { return g.id == editado.id; }), 1);
    EXPECT_EQ(valor("select nombre from grupos_modificadores where id = $1", {editado.id.toStdString()}),
              "Extras de la casa");

    // A group no longer listed is stored and appended.
    domain::GrupoPersonalizacion ausente = nuevo;
    ausente.id = nuevoId();
    ausente.nombre = QStringLiteral("Bebida");
    ausente.opciones[0].id = nuevoId();
    ausente.opciones[0].idGrupo = ausente.id;
    esperar(modificadores->editarGrupo(ausente));
    EXPECT_EQ(modificadores->grupos().size(), 4U);
    EXPECT_EQ(valor("select nombre from grupos_modificadores where id = $1", {ausente.id.toStdString()}), "Bebida");

    // A failed write leaves the list and fails the future.
    repo->fallarGrupos = true;
    // Polling lets the event loop deliver the result; once the future is finished, waitForFinished
    // returns at once and rethrows the stored exception.
    auto fallida = modificadores->editarGrupo(ausente);
    ASSERT_TRUE(waitUntil([&] { return fallida.isFinished(); }, 20s));
    EXPECT_THROW(fallida.waitForFinished(), std::exception);
    EXPECT_EQ(modificadores->grupos().size(), 4U);
    repo->fallarGrupos = false;

    // Delete: gone from the list, the row inactive.
    esperar(modificadores->eliminarGrupo(nuevo.id));
    // The delete marks the row inactive and does not remove it, so the database is asked for
    // activo and not for a missing row.
    EXPECT_EQ(modificadores->grupos().size(), 3U);
    EXPECT_EQ(valor("select activo::text from grupos_modificadores where id = $1", {nuevo.id.toStdString()}), "false");
}

// Goes from the filters to the editor pane and then to the delete dialog, always on "Salsas". The
// option added in the middle is counted again by the dialog's text.
TEST_F(CatalogoListaTest, TheModifiersTabCountsEditsInItsPaneAndDeletes) {
    auto* pantalla = abrir(1280);
    pantalla->pestanas()->setCurrentIndex(1);
    auto* tab = pantalla->modificadoresTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->chip(QStringLiteral("all"))->text(), QStringLiteral("Todos (2)"));
    // Only "Extras" has an option with a price, and only "Salsas" has a minimum above zero.
    EXPECT_EQ(tab->chip(QStringLiteral("paid"))->text(), QStringLiteral("Con costo (1)"));
    EXPECT_EQ(tab->chip(QStringLiteral("required"))->text(), QStringLiteral("Obligatorios (1)"));
    EXPECT_TRUE(tab->chip(QStringLiteral("unavailable"))->isVisible());
    EXPECT_EQ(tab->visibles(), (QStringList{extras, salsas}));
    EXPECT_EQ(tab->idSeleccionado(), extras) << "the first group is selected on a wide window";
    // Matches the option "Habanero" and not a group's name. The selection follows the filter, as
    // "Extras" is no longer listed.
    escribir(tab->busqueda(), QStringLiteral("HABANERÓ"));
    EXPECT_EQ(tab->visibles(), QStringList{salsas}) << "an option's name, accents and case folded";
    EXPECT_EQ(tab->idSeleccionado(), salsas);
    // Emptied before the chips are tried, so their result does not depend on the search.
    tab->busqueda()->clear();
    QTest::mouseClick(tab->chip(QStringLiteral("unavailable")), Qt::LeftButton);
    EXPECT_EQ(tab->visibles(), QStringList{salsas});
    QTest::mouseClick(tab->chip(QStringLiteral("all")), Qt::LeftButton);

    // The editor pane: one more option, saved through the holder.
    QTest::mouseClick(tab->tarjeta(salsas), Qt::LeftButton);
    auto* editor = tab->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->campoNombre()->linea()->text(), QStringLiteral("Salsas"));
    // The two seeded options fill rows 0 and 1, so the new one is row 2.
    QTest::mouseClick(editor->botonAgregar(), Qt::LeftButton);
    ASSERT_EQ(editor->filas(), 3);
    QTest::keyClicks(editor->nombreOpcion(2), QStringLiteral("Roja"));
    QTest::keyClicks(editor->precioOpcion(2), QStringLiteral("2,50"));
    QCoreApplication::processEvents(); // widgets added to a shown layout show on the next turn
    saveScreenshot(*pila, QStringLiteral("catalogo_modificadores_tab"));

    // A failed write keeps the pane and what was typed.
    repo->fallarGrupos = true;
    QTest::mouseClick(editor->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return hayAviso(QStringLiteral("Error al guardar: El servidor no respondió")); }, 20s));
    // The notice alone does not show that the editor takes clicks again, so the end of the save is
    // awaited before the second attempt.
    ASSERT_TRUE(waitUntil([&] { return !editor->guardando(); }, 20s));
    EXPECT_FALSE(hayAviso(QStringLiteral("Cambios guardados")));
    // The same editor object, not one rebuilt from the stored group, which would have lost the
    // typed option.
    EXPECT_EQ(tab->editor(), editor);
    EXPECT_EQ(editor->nombreOpcion(2)->text(), QStringLiteral("Roja"));
    repo->fallarGrupos = false;
    QTest::mouseClick(editor->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return hayAviso(QStringLiteral("Cambios guardados en \"Salsas\"")); }, 20s));
    // Prices in centavos, ordered by name: the typed "2,50" becomes 250, and the two seeded sauces
    // stay free.
    EXPECT_EQ(valor("select string_agg(nombre || '=' || (precio_adicional * 100)::int::text, ',' order by nombre) "
                    "from opciones_modificadores where id_grupo = $1",
                    {salsas.toStdString()}),
              "Habanero=0,Roja=250,Verde=0");
    EXPECT_GE(refrescos, 1) << "the catalogue is refreshed so the counter offers the change";

    // The delete dialog, then the selection moves to the first group.
    auto* eliminar = tab->tarjeta(salsas)->findChild<QToolButton*>(QStringLiteral("eliminarGrupo"));
    ASSERT_NE(eliminar, nullptr);
    EXPECT_EQ(eliminar->toolTip(), QStringLiteral("Eliminar grupo"));
    QTest::mouseClick(eliminar, Qt::LeftButton);
    QMessageBox* dialogo = nullptr;
    // The click returns with the dialog still open, so the test can wait for it and read it before
    // answering.
    ASSERT_TRUE(waitUntil([&] {
        dialogo = pila->window()->findChild<QMessageBox*>(QStringLiteral("dialogoEliminarGrupo"));
        return dialogo != nullptr && dialogo->isVisible();
    }));
    EXPECT_EQ(dialogo->text(), QStringLiteral("¿Eliminar modificador?"));
    // Three options: the two seeded ones and "Roja", saved a moment ago.
    EXPECT_EQ(dialogo->informativeText(),
              QStringLiteral("Estás a punto de eliminar el modificador \"Salsas\" (3 opción(es)).\n\nDejará de estar "
                             "disponible en el catálogo y en los productos donde esté asignado."));
    pulsar(QStringLiteral("confirmarEliminar"));
    ASSERT_TRUE(waitUntil([&] { return hayAviso(QStringLiteral("Modificador \"Salsas\" eliminado")); }, 20s));
    EXPECT_EQ(valor("select activo::text from grupos_modificadores where id = $1", {salsas.toStdString()}), "false");
    EXPECT_EQ(tab->visibles(), QStringList{extras});
    EXPECT_EQ(tab->idSeleccionado(), extras);
}

// Under "Con agotados", making a group's last sold-out option available saves it and takes the group out of the
// list, and with it the editor; the save's answer still reaches the person. A failed save says so as well.
TEST_F(CatalogoListaTest, ASaveThatEmptiesTheFilteredListStillSaysHowItWent) {
    auto* pantalla = abrir(1280);
    pantalla->pestanas()->setCurrentIndex(1);
    auto* tab = pantalla->modificadoresTab();
    ASSERT_NE(tab, nullptr);
    QTest::mouseClick(tab->chip(QStringLiteral("unavailable")), Qt::LeftButton);
    ASSERT_EQ(tab->visibles(), QStringList{salsas});
    QTest::mouseClick(tab->tarjeta(salsas), Qt::LeftButton);
    auto* editor = tab->editor();
    ASSERT_NE(editor, nullptr);
    // The pills are told apart by their text and not by position. Only "Habanero" reads "Agotado",
    // so one click leaves the group with no sold-out option.
    for (int i = 0; i < editor->filas(); ++i) {
        if (editor->pildoraOpcion(i)->text() == QStringLiteral("Agotado")) {
            QTest::mouseClick(editor->pildoraOpcion(i), Qt::LeftButton);
        }
    }
    // Failure goes first because it leaves the group, the filter and the editor as they are, so
    // the same editor can be saved again. Success takes the editor away.
    for (const bool falla : {true, false}) {
        SCOPED_TRACE(falla);
        repo->fallarGrupos = falla;
        QTest::mouseClick(editor->botonGuardar(), Qt::LeftButton);
        const QString aviso = falla ? QStringLiteral("Error al guardar: El servidor no respondió")
                                    : QStringLiteral("Cambios guardados en \"Salsas\"");
        ASSERT_TRUE(waitUntil([&] { return hayAviso(aviso); }, 20s)) << avisos().join(u" | ").toStdString();
        // Only after a failure is the editor certain to be there still. After a success its group
        // leaves the filtered list and the pointer must not be used again.
        if (falla) {
            ASSERT_TRUE(waitUntil([&] { return !editor->guardando(); }, 20s));
        }
    }
    repo->fallarGrupos = false;
    EXPECT_TRUE(waitUntil([&] { return tab->visibles().isEmpty(); }, 20s)) << "no sold-out option is left";
    // bool_and is true only if all the options are available, and gives null for a group without
    // options, which would read as an empty string and not pass.
    EXPECT_EQ(valor("select bool_and(disponible)::text from opciones_modificadores where id_grupo = $1",
                    {salsas.toStdString()}),
              "true");
}

// The save button is pressed after each correction, and each press must stop at the next check:
// the group's name, then at least one option, then the name of each option.
TEST_F(CatalogoListaTest, TheGroupSheetChecksLimitsAndNamesThenSavesANewGroup) {
    auto* pantalla = abrir(700);
    pantalla->pestanas()->setCurrentIndex(1);
    ASSERT_TRUE(pantalla->botonAgregarGrupo()->isVisible()) << "narrow window, modifiers tab";
    QTest::mouseClick(pantalla->botonAgregarGrupo(), Qt::LeftButton);
    // Only the sheet this test opened over its own window: an earlier test's may still wait for deletion.
    GrupoModificadorForm* form = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (GrupoModificadorForm* f : pila->window()->findChildren<GrupoModificadorForm*>()) {
            if (f->isVisible()) {
                form = f;
                return true;
            }
        }
        return false;
    }));
    // Watched from the start: the saved sheet may be gone by the time the save is checked.
    QPointer<GrupoModificadorForm> vigilado(form);
    EXPECT_EQ(form->titulo()->text(), QStringLiteral("Nuevo grupo"));
    QTest::mouseClick(form->botonGuardar(), Qt::LeftButton);
    // A missing name is reported under its own field, while the checks on the options are reported
    // as notices.
    EXPECT_EQ(form->campoNombre()->mensaje()->text(), QStringLiteral("Ingresa un nombre"));
    QTest::keyClicks(form->campoNombre()->linea(), QStringLiteral("Punto de la carne"));
    QTest::mouseClick(form->botonGuardar(), Qt::LeftButton);
    EXPECT_TRUE(hayAviso(QStringLiteral("Agrega al menos una opción")));
    QTest::mouseClick(form->botonAgregar(), Qt::LeftButton);
    // Two rows but only the first one named, so the next save must be stopped by the second.
    QTest::mouseClick(form->botonAgregar(), Qt::LeftButton);
    QTest::keyClicks(form->nombreOpcion(0), QStringLiteral("Medio"));
    QTest::mouseClick(form->botonGuardar(), Qt::LeftButton);
    EXPECT_TRUE(hayAviso(QStringLiteral("Completa el nombre de cada opción")));
    QTest::keyClicks(form->nombreOpcion(1), QStringLiteral("Bien cocido"));
    // The letter is refused and the comma kept, leaving "10,5", which is stored as 1050 centavos.
    QTest::keyClicks(form->precioOpcion(1), QStringLiteral("1x0,5"));
    EXPECT_EQ(form->precioOpcion(1)->text(), QStringLiteral("10,5"));
    // One click turns an available option into a sold-out one; it is read back below as
    // "Medio=0/false".
    QTest::mouseClick(form->pildoraOpcion(0), Qt::LeftButton);
    EXPECT_EQ(form->pildoraOpcion(0)->text(), QStringLiteral("Agotado"));

    // Limits: the maximum bounds the minimum; linking switches repetition on.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(form->maximo()->mas(), Qt::LeftButton);
    }
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(form->minimo()->mas(), Qt::LeftButton);
    }
    EXPECT_EQ(form->estado().minSelecciones, 3);
    EXPECT_FALSE(form->minimo()->mas()->isEnabled());
    // Lowering the maximum to 2 pulls the minimum down from 3 to 2, so the pair can never end up
    // crossed.
    QTest::mouseClick(form->maximo()->menos(), Qt::LeftButton);
    EXPECT_EQ(form->estado().minSelecciones, 2);
    QTest::mouseClick(form->vincular()->interruptor(), Qt::LeftButton);
    EXPECT_TRUE(form->repeticion()->interruptor()->isChecked());
    QCoreApplication::processEvents(); // widgets added to a shown layout show on the next turn
    saveScreenshot(*pila, QStringLiteral("catalogo_grupo_sheet"));

    QTest::mouseClick(form->botonGuardar(), Qt::LeftButton);
    // Two groups were seeded, so a third in the holder means that the save has finished and the
    // rows can be read.
    ASSERT_TRUE(waitUntil([&] { return modificadores->grupos().size() == 3; }, 20s));
    // One row for the new group, with its options folded into one text as name=centavos/available
    // and ordered by name. It is found by business and name, because the sheet made up its id.
    const auto r = db().exec(
        "select g.min_selecciones, g.max_selecciones, g.permitir_repeticion::text, "
        "g.vincular_cantidad::text, string_agg(o.nombre || '=' || (o.precio_adicional * 100)::int::text || '/' "
        "|| o.disponible::text, ',' order by o.nombre) from grupos_modificadores g join "
        "opciones_modificadores o on o.id_grupo = g.id where g.id_negocio = $1 and g.nombre = "
        "'Punto de la carne' group by g.id",
        {negocio.id.toStdString()});
    ASSERT_EQ(r.rows(), 1);
    EXPECT_EQ(r.text(0, 0), "2");
    EXPECT_EQ(r.text(0, 1), "2");
    EXPECT_EQ(r.text(0, 2), "true");
    EXPECT_EQ(r.text(0, 3), "true");
    EXPECT_EQ(r.text(0, 4), "Bien cocido=1050/true,Medio=0/false");
    EXPECT_TRUE(waitUntil([&] { return vigilado == nullptr || !vigilado->isVisible(); })) << "the sheet closes";
}

// Each delete button of the modifiers tab and the editor's header (the group's name, its summary, "Eliminar" and
// "Guardar cambios") show whole: inside every widget they are drawn in, on the desktop windows with the rail pinned
// open beside the page.
TEST_F(CatalogoListaTest, TheModifiersTabShowsEveryDeleteButtonAndTheEditorsHeaderWhole) {
    // Gives an empty text if the widget fits, or says which ancestor cuts it and where. Climbing
    // through all the parents matters: a button may fit its row while the row sticks out of a
    // narrower pane. Only the horizontal direction is checked, as the options can lie below the
    // visible part of a scroll area.
    const auto cortado = [](QWidget* boton) -> QString {
        for (QWidget* w = boton->parentWidget(); w != nullptr; w = w->parentWidget()) {
            const QRect r(boton->mapTo(w, QPoint(0, 0)), boton->size());
            // QRect's right edge is the last pixel inside, on both sides of the comparison. A
            // button at 280 with width 32 ends at 311, and is cut in a parent of width 300, whose
            // last pixel is 299.
            if (r.left() < 0 || r.right() > w->rect().right()) {
                return QStringLiteral("%1 at x %2..%3 in %4 of width %5")
                    .arg(boton->objectName())
                    .arg(r.left())
                    .arg(r.right())
                    .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                   : w->objectName())
                    .arg(w->width());
            }
        }
        // A widget squeezed to zero width would fit anywhere, so it is reported as well.
        return boton->width() > 0 ? QString() : QStringLiteral("no width");
    };
    for (const QSize tamano : {QSize(1280, 720), QSize(1000, 700)}) {
        SCOPED_TRACE(tamano.width());
        // The page as the app shows it: beside the pinned rail, in a window of the whole size.
        QWidget ventana;
        auto* fila = new QHBoxLayout(&ventana);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(0);
        auto* rail = new QWidget;
        // The width comes from the app's own layout rules for this window size, so the page gets
        // the space it would have beside the real rail.
        rail->setFixedWidth(tablet::tabletGeometry(tamano, true).railStrip);
        fila->addWidget(rail);
        auto* pagina = new CatalogoListaScreen(servicios);
        fila->addWidget(pagina, 1);
        // The size is fixed so that the layout cannot widen the window to fit its contents, which
        // would hide the very cuts being looked for.
        ventana.setFixedSize(tamano);
        ventana.show();
        QCoreApplication::processEvents();
        pagina->pestanas()->setCurrentIndex(1);
        auto* tab = pagina->modificadoresTab();
        ASSERT_NE(tab, nullptr);
        // The tab has just become visible; its layout has to run before a card has a place to be
        // clicked.
        QCoreApplication::processEvents();
        QTest::mouseClick(tab->tarjeta(salsas), Qt::LeftButton);
        auto* editor = tab->editor();
        ASSERT_NE(editor, nullptr);
        // The added row makes three delete buttons to check, the one of the new empty option
        // included.
        QTest::mouseClick(editor->botonAgregar(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(editor->filas(), 3);
        for (int i = 0; i < editor->filas(); ++i) {
            ASSERT_TRUE(editor->quitarOpcion(i)->isVisible());
            EXPECT_EQ(cortado(editor->quitarOpcion(i)).toStdString(), "");
        }
        // A label can lie wholly inside its parents and still cut its own text. A wrapped one must
        // have the height its text needs at this width; a single line must have the width of its
        // text.
        for (QLabel* l : {editor->titulo(), editor->subtitulo()}) {
            const QRect r = l->contentsRect();
            const bool entera = l->wordWrap() ? l->heightForWidth(r.width()) <= r.height()
                                              : l->fontMetrics().horizontalAdvance(l->text()) <= r.width();
            EXPECT_TRUE(entera) << l->text().toStdString() << " in " << r.width() << " x " << r.height();
            EXPECT_EQ(cortado(l).toStdString(), "");
        }
        for (QPushButton* b : {editor->botonEliminar(), editor->botonGuardar()}) {
            ASSERT_NE(b, nullptr);
            // A button narrower than its size hint may cut its caption even though the button
            // itself is inside its parents.
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            EXPECT_EQ(cortado(b).toStdString(), "");
        }
        for (const QString& id : {extras, salsas}) {
            auto* eliminar = tab->tarjeta(id)->findChild<QToolButton*>(QStringLiteral("eliminarGrupo"));
            ASSERT_NE(eliminar, nullptr);
            EXPECT_EQ(cortado(eliminar).toStdString(), "");
        }
        // Brings the last option's button into view for the picture; the checks above do not
        // depend on the scroll position.
        editor->findChild<QScrollArea*>(QStringLiteral("desplazableEditor"))
            ->ensureWidgetVisible(editor->quitarOpcion(2));
        QCoreApplication::processEvents();
        // The window's width is part of the name, so the second size does not overwrite the
        // picture of the first.
        saveScreenshot(ventana, QStringLiteral("catalogo_modificadores_eliminar_%1").arg(tamano.width()));
    }
}

} // namespace
} // namespace korvel::ui
