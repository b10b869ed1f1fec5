// The selling grid on screen, driven by real mouse and key input: taps that add through the modifier sheet,
// out-of-stock refusals, the favourite long press, the three empty states, the ordering reuse, a catalogue
// refresh under the grid, and middle-click autoscroll. Writes the screenshots product_grid_*.png.

#include "app/core/theme/app_fonts.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/middle_click_auto_scroll.h"
#include "app/presentation/widgets/pos/pos_scroll_controller.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/catalogo_en_memoria.h"
#include "tests/support/event_wait.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using domain::Categoria;
using domain::Producto;
using namespace ui;

// The ids given here are the ones that demo() uses, so a mismatch would move products into the
// uncategorised group and change the expected orders.
Categoria cat(const QString& id, const QString& nombre) {
    Categoria c;
    c.idCategoria = id;
    c.idNegocio = QStringLiteral("n1");
    c.nombre = nombre;
    return c;
}

// Stock tracking, variants and modifiers are left at their defaults; demo() adds them to a few
// chosen products.
Producto prod(const QString& id, const QString& nombre, const QString& idCategoria, double precio) {
    Producto p;
    p.id = id;
    p.idNegocio = QStringLiteral("n1");
    p.nombre = nombre;
    p.idCategoria = idCategoria;
    p.precioBase = precio;
    return p;
}

// The position in this list matters as well as the id: the lines below and the refresh test
// address products by index, where index n holds the id p(n+1). Inserting a product in the middle
// would shift the special cases onto others.
std::vector<Producto> demo() {
    std::vector<Producto> ps{
        prod("p1", "Taco al pastor", "c-tac", 22),
        prod("p2", "Taco de suadero", "c-tac", 24),
        prod("p3", "Gringa de pastor con queso gratinado y piña asada", "c-tac", 68),
        prod("p4", "Agua de jamaica", "c-beb", 30),
        prod("p5", "Refresco de cola", "c-beb", 28),
        prod("p6", "Café de olla", "c-caf", 25),
        prod("p7", "Flan napolitano", "c-pos", 45),
        prod("p8", "Quesadilla", "c-tac", 40),
        prod("p9", "Horchata", "c-beb", 30),
        prod("p10", "Pay de queso", "c-pos", 50),
        prod("p11", "Churros", "c-pos", 35),
        prod("p12", "Tostada de tinga", "c-tac", 32),
    };
    ps[4].controlarStock = true; // Refresco: 3 left
    ps[4].enStock = 3;
    ps[6].controlarStock = true; // Flan: none left
    // Zero stock and no variants: this is the product whose tap is refused.
    ps[6].enStock = 0;
    ps[3].variantes = {}; // plain
    // Jamaica sold out but with sizes: can still be opened.
    ps[8].controlarStock = true;
    // Index 8 is p9, Horchata. Its stock is zero like the Flan's, but having variants keeps it
    // open to a tap, and the cheaper of its two sizes gives the card text "Desde $25".
    ps[8].enStock = 0;
    domain::ProductoVariante chica;
    chica.idVariante = QStringLiteral("h-ch");
    chica.nombre = QStringLiteral("Chica");
    chica.precio = 25;
    domain::ProductoVariante grande = chica;
    grande.idVariante = QStringLiteral("h-gr");
    grande.nombre = QStringLiteral("Grande");
    grande.precio = 38;
    ps[8].variantes = {chica, grande};
    // A modifier that a search can find.
    domain::GrupoPersonalizacion extras;
    extras.id = QStringLiteral("g1");
    extras.nombre = QStringLiteral("Extras");
    domain::OpcionPersonalizacion queso;
    queso.id = QStringLiteral("o-queso");
    queso.nombre = QStringLiteral("Queso extra");
    queso.precioAdicional = 12;
    extras.opciones = {queso};
    // Only p1 carries this group, and its name does not contain "queso", so a search for that word
    // can reach it through the modifier alone.
    ps[0].gruposPersonalizacion = {extras};
    return ps;
}

// Each test gets a freshly loaded catalogue with its own settings file and an empty cart. The
// grids receive plain pointers to the catalogue and the cart, so they must be destroyed before the
// fixture; tests keep them as local variables, which guarantees that order.
class ProductGridWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::AppFonts::apply(*qApp);
        ASSERT_TRUE(_dir.isValid());
        // The settings live in a temporary directory, so favourites and column counts saved by one
        // test do not reach another.
        prefs = std::make_shared<platform::SettingsPreferences>(_dir.filePath(QStringLiteral("prefs.ini")));
        repo =
            std::make_shared<CatalogoEnMemoria>(std::vector<Categoria>{cat("c-tac", "Tacos"), cat("c-beb", "Bebidas"),
                                                                       cat("c-caf", "Café"), cat("c-pos", "Postres")},
                                                demo());
        catalogo = std::make_unique<CatalogoProvider>(repo, prefs);
        auto f = catalogo->cargarCatalogo(QStringLiteral("n1"));
        // Waiting for the future alone is not enough: a revalidation still running could replace
        // the products later, while a test holds pointers to them.
        ASSERT_TRUE(waitUntil([&] { return f.isFinished() && !catalogo->revalidando(); }));
        haptics.clear();
        Haptics::setSink([this](Haptics::Kind k) { haptics.push_back(k); });
    }
    // The sink is global and its callback captures this fixture, so leaving it installed would let
    // a later tap write into a destroyed object.
    void TearDown() override { Haptics::setSink({}); }

    // Builds a grid wired to recording fakes. The scroll controller is passed as a plain pointer
    // and remains the caller's, so the caller declares it before the grid to have it destroyed
    // afterwards.
    std::unique_ptr<ProductGrid> grid(std::optional<int> columnas, std::optional<double> ancho = {},
                                      PosScrollController* sync = nullptr) {
        ProductGrid::Dependencias deps;
        deps.catalogo = catalogo.get();
        deps.carrito = &carrito;
        deps.idNegocio = [] { return QStringLiteral("n1"); };
        deps.agregar.abrirModificadores = [this](QWidget*, const Producto& p,
                                                 const std::vector<domain::OpcionPersonalizacion>& pre,
                                                 std::function<void(std::optional<ConfiguracionPedido>)> fin) {
            hojas.push_back(p.id);
            preseleccionadas = pre;
            responder = std::move(fin);
        };
        deps.vacio.anadirProducto = [this](QWidget*, const std::optional<QString>& categoria,
                                           std::function<void(bool)> listo) {
            // A missing category is recorded as "<ninguna>", so that the list can tell "opened
            // without a preset" from "not opened at all".
            formularios.push_back(categoria.value_or(QStringLiteral("<ninguna>")));
            // The form answers at once, as if a product had been saved, so no separate step is
            // needed to close it.
            listo(true);
        };
        deps.vacio.crearCategoria = [this](QWidget*, const QString& idNegocio) { hojasCategoria << idNegocio; };
        ProductGrid::Opciones opciones;
        opciones.columnas = columnas;
        opciones.anchoTarjeta = ancho;
        opciones.scrollSync = sync;
        auto g = std::make_unique<ProductGrid>(deps, opciones);
        return g;
    }

    // The pointers refer to the catalogue's own products, so they go stale when a refresh replaces
    // the list. Call this again after each synchronisation instead of keeping the result.
    std::vector<const Producto*> todos() const {
        std::vector<const Producto*> v;
        for (const Producto& p : catalogo->productos()) {
            v.push_back(&p);
        }
        return v;
    }

    // Clicks the centre of a card with a real mouse event on the viewport, whose coordinates
    // rectDe uses. A failed ASSERT leaves only this helper and not the calling test, so the test
    // carries on and its next checks fail as well.
    void tocar(ProductGrid& g, const QString& id) {
        const QRect r = g.rectDe(id);
        ASSERT_TRUE(r.isValid()) << id.toStdString();
        QTest::mouseClick(g.vista()->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Declared first and therefore destroyed last, so the directory outlasts the members that were
    // built on a file inside it.
    QTemporaryDir _dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::shared_ptr<CatalogoEnMemoria> repo;
    std::unique_ptr<CatalogoProvider> catalogo;
    CartProvider carrito;
    std::vector<Haptics::Kind> haptics;
    QStringList hojas;
    std::vector<domain::OpcionPersonalizacion> preseleccionadas;
    std::function<void(std::optional<ConfiguracionPedido>)> responder;
    QStringList formularios;
    QStringList hojasCategoria;
};

TEST_F(ProductGridWidgetTest, TapsAddThroughTheSheetAndBadgesFollowTheCart) {
    auto g = grid(4);
    g->resize(1000, 720);
    g->show();
    // The second argument is the version of the list; the grid uses it to decide whether its order
    // is still valid.
    g->setProductos(todos(), 1);
    ASSERT_FALSE(g->mostrandoVacio());
    EXPECT_EQ(g->geometria().columnas, 4);
    // Grouped by category in natural order: Bebidas, Café, Postres, Tacos.
    ASSERT_EQ(g->idsOrdenados().size(), 12u);
    // Agua de jamaica is the first name in Bebidas, the first category, and Tostada de tinga is
    // the last name in Tacos, the last one.
    EXPECT_EQ(g->idsOrdenados().front(), QStringLiteral("p4"));
    EXPECT_EQ(g->idsOrdenados().back(), QStringLiteral("p12"));
    // Four cards on the first row, from left to right.
    const QRect a = g->rectDe(g->idsOrdenados()[0]);
    const QRect d = g->rectDe(g->idsOrdenados()[3]);
    const QRect e = g->rectDe(g->idsOrdenados()[4]);
    EXPECT_EQ(a.top(), d.top());
    EXPECT_LT(a.left(), d.left());
    EXPECT_GT(e.top(), a.top()) << "the fifth card starts a new row";

    tocar(*g, QStringLiteral("p1"));
    ASSERT_EQ(hojas, QStringList{"p1"});
    EXPECT_EQ(haptics.back(), Haptics::Kind::light);
    ConfiguracionPedido c;
    c.producto = *catalogo->productoPorId(QStringLiteral("p1"));
    c.cantidad = 2;
    responder(c);
    tocar(*g, QStringLiteral("p1"));
    responder(c);
    // Two confirmed sheets of 2 units each make 4. The card is checked next because its badge must
    // be the total over all lines of the product, not the quantity of the latest line.
    EXPECT_EQ(carrito.state().qtyOf(QStringLiteral("p1")), 4);
    EXPECT_EQ(g->vistaDe(QStringLiteral("p1"))->cantidad, 4) << "lines of one product count together";

    // A closed sheet adds nothing.
    tocar(*g, QStringLiteral("p2"));
    responder(std::nullopt);
    EXPECT_EQ(carrito.state().qtyOf(QStringLiteral("p2")), 0);

    // Out of stock without variants: refused with a message; with variants: the sheet opens.
    hojas.clear();
    tocar(*g, QStringLiteral("p7"));
    EXPECT_TRUE(hojas.isEmpty());
    // A refusal gives the heavy vibration, where an accepted tap gave the light one.
    EXPECT_EQ(haptics.back(), Haptics::Kind::heavy);
    const auto barras = g->findChildren<SnackBar*>();
    ASSERT_FALSE(barras.isEmpty());
    EXPECT_EQ(barras.back()->text(), QStringLiteral("Este producto está sin stock"));
    tocar(*g, QStringLiteral("p9"));
    EXPECT_EQ(hojas, QStringList{"p9"});
    EXPECT_EQ(g->vistaDe(QStringLiteral("p9"))->precio, QStringLiteral("Desde $25"));

    // Enter on the current card adds it too.
    hojas.clear();
    g->vista()->setFocus();
    // Row 1 of the model is the second id in display order. Bebidas sorts as Agua de jamaica,
    // Horchata, Refresco de cola, so this is p9, which opens despite its zero stock because it has
    // variants.
    g->vista()->setCurrentIndex(g->vista()->model()->index(1, 0));
    QTest::keyClick(g->vista(), Qt::Key_Return);
    EXPECT_EQ(hojas, QStringList{g->idsOrdenados()[1]});
}

// One button press can mean two things, and the time it is held decides which: past kLongPressMs
// it toggles the favourite, and the release that follows must not count as a tap as well.
TEST_F(ProductGridWidgetTest, LongPressTogglesTheFavouriteWithoutAdding) {
    auto g = grid(3);
    g->resize(420, 700);
    g->show();
    g->setProductos(todos(), 1);
    const QPoint centro = g->rectDe(QStringLiteral("p6")).center();
    QTest::mousePress(g->vista()->viewport(), Qt::LeftButton, {}, centro);
    // The wait runs the event loop, so the long-press timer can fire while the button is still
    // down. The extra 150 ms leaves room for a slow machine.
    QTest::qWait(ProductGridView::kLongPressMs + 150);
    QTest::mouseRelease(g->vista()->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_TRUE(catalogo->esFavorito(QStringLiteral("p6")));
    EXPECT_TRUE(hojas.isEmpty()) << "a long press is not a tap";
    EXPECT_EQ(haptics.back(), Haptics::Kind::heavy);
    // The favourite is written to the settings at once, under a key that contains the business id,
    // so each business keeps its own list.
    EXPECT_EQ(prefs->getStringList(QStringLiteral("favoritos_n1")), QStringList{"p6"});
    EXPECT_TRUE(g->vistaDe(QStringLiteral("p6"))->favorito);

    // A short press is a tap.
    QTest::mousePress(g->vista()->viewport(), Qt::LeftButton, {}, centro);
    QTest::qWait(50);
    QTest::mouseRelease(g->vista()->viewport(), Qt::LeftButton, {}, centro);
    // The list holds exactly one entry, which also confirms that the release after the long press
    // added nothing later on.
    EXPECT_EQ(hojas, QStringList{"p6"});
}

// ordenamientos counts how often the grid really sorted. The order is reused only while the list
// version, the categories, the filter and the search all stay the same; a change in just one of
// them must cause exactly one new sort.
TEST_F(ProductGridWidgetTest, OrderIsReusedForTheSameInputAndRedoneOnChanges) {
    auto g = grid(4);
    g->resize(1000, 700);
    g->show();
    g->setProductos(todos(), 1);
    EXPECT_EQ(g->ordenamientos(), 1);
    g->setProductos(todos(), 1);
    EXPECT_EQ(g->ordenamientos(), 1) << "same list, categories, filter and search";
    // The contents are still the same, but a new version is enough to sort again.
    g->setProductos(todos(), 2);
    EXPECT_EQ(g->ordenamientos(), 2) << "a new list";
    catalogo->setQueryBusqueda(QStringLiteral("queso"));
    g->setProductos(todos(), 2);
    EXPECT_EQ(g->ordenamientos(), 3) << "a new search";
    // Searching orders flat by name and shows why a product matched through its modifiers; a tap ticks
    // the matching option in advance.
    EXPECT_EQ(g->idsOrdenados().front(), QStringLiteral("p4"));
    // The label names the option and its surcharge, because the product's own name does not
    // explain why it matched.
    EXPECT_EQ(g->vistaDe(QStringLiteral("p1"))->etiquetasModificadores, QStringList{"Queso extra (+$12)"});
    tocar(*g, QStringLiteral("p1"));
    ASSERT_EQ(preseleccionadas.size(), 1u);
    EXPECT_EQ(preseleccionadas[0].id, QStringLiteral("o-queso"));
    catalogo->setFiltroPOS(QStringLiteral("c-pos")); // also clears the search
    g->setProductos(todos(), 2);
    EXPECT_EQ(g->ordenamientos(), 4);
    // All twelve products are passed in, and the filter keeps the three desserts in order:
    // Churros, Flan napolitano, Pay de queso.
    EXPECT_EQ(g->idsOrdenados(), (std::vector<QString>{"p11", "p7", "p10"}));

    // A refresh replaces every product under the grid: it paints from the new list, and a product that
    // went away is simply not painted.
    auto productos = demo();
    // Index 10 lies after index 6, so removing it leaves p7 at the position that the next line
    // renames.
    productos.erase(productos.begin() + 10); // p11
    productos[6].nombre = QStringLiteral("Flan de la casa");
    repo->reemplazar({cat("c-tac", "Tacos"), cat("c-pos", "Postres")}, productos);
    auto f = catalogo->sincronizarCatalogo(QStringLiteral("n1"));
    ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }));
    // The grid has not been given a new list yet and still remembers the old order. It has to look
    // products up in the catalogue by id; keeping the earlier pointers would read objects that the
    // refresh replaced.
    EXPECT_FALSE(g->vistaDe(QStringLiteral("p11")));
    EXPECT_EQ(g->vistaDe(QStringLiteral("p7"))->nombre, QStringLiteral("Flan de la casa"));
    // Forces a paint in that in-between state, with p11 still in the remembered order but gone
    // from the catalogue.
    g->grab();
    g->setProductos(todos(), 3);
    EXPECT_EQ(g->idsOrdenados(), (std::vector<QString>{"p7", "p10"}));
}

TEST_F(ProductGridWidgetTest, TheFirstPaintAfterANewListShowsItsCards) {
    auto g = grid(4);
    g->resize(1000, 700);
    g->show();
    g->setProductos(todos(), 1);
    // Lets the first layout finish, so that the next setProductos replaces a list that is already
    // laid out.
    QApplication::processEvents();
    catalogo->setQueryBusqueda(QStringLiteral("taco"));
    std::vector<const Producto*> tacos;
    for (const Producto* p : todos()) {
        // Keeps p1 and p2 only; Tostada de tinga does not start with "Taco".
        if (p->nombre.startsWith(QStringLiteral("Taco"))) {
            tacos.push_back(p);
        }
    }
    g->setProductos(tacos, 2);
    // Painted before any event runs: the view's delayed layout has not had its turn.
    const QImage primera = g->vista()->viewport()->grab().toImage();
    // Asking for a card's rectangle completes any pending layout. If the first image was painted
    // before the cards had their places, the second one now differs from it.
    ASSERT_TRUE(g->rectDe(QStringLiteral("p1")).isValid()); // lays out whatever was left
    const QImage completa = g->vista()->viewport()->grab().toImage();
    EXPECT_EQ(primera, completa) << "a blank frame before the cards";
    const QRect tarjeta = g->rectDe(QStringLiteral("p1"));
    // Two blank images would also be equal, so this check proves that a card was drawn at all. The
    // two results fill half of a four-column row, and the point 40 px below the card is therefore
    // plain background.
    EXPECT_NE(completa.pixel(tarjeta.center()), completa.pixel(tarjeta.bottomRight() + QPoint(0, 40)))
        << "the card stands out from the empty space under the grid's last row";
}

// Which message appears depends on the catalogue, the filter and the search together, so each step
// changes them through the provider and then passes an empty list with a new version.
TEST_F(ProductGridWidgetTest, TheThreeEmptyStates) {
    auto g = grid(3);
    g->resize(420, 700);
    g->show();
    // Nothing matches the search: "Limpiar búsqueda" clears it.
    catalogo->setQueryBusqueda(QStringLiteral("sushi"));
    g->setProductos({}, 1);
    ASSERT_TRUE(g->mostrandoVacio());
    // The pointer is fetched once and used to the end of the test, so the grid has to update this
    // same widget for each case and not create a new one.
    ProductGridEmptyState* vacio = g->estadoVacio();
    EXPECT_EQ(vacio->caso(), ProductGridEmptyState::Caso::sinProductosEnVista);
    EXPECT_EQ(vacio->titulo()->text(), QStringLiteral("Sin productos en esta vista"));
    EXPECT_EQ(vacio->botonPrincipal()->text(), QStringLiteral("Limpiar búsqueda"));
    saveScreenshot(*g, QStringLiteral("product_grid_empty_search"));
    QTest::mouseClick(vacio->botonPrincipal(), Qt::LeftButton);
    // The button acts on the provider's search, not only on the grid's own view, so other parts
    // that read the search see it cleared too.
    EXPECT_TRUE(catalogo->queryBusqueda().isEmpty());

    // A category with nothing in it: "Añadir producto" with that category preset.
    catalogo->setFiltroPOS(QStringLiteral("c-caf"));
    g->setProductos({}, 2);
    EXPECT_EQ(vacio->botonPrincipal()->text(), QStringLiteral("Añadir producto"));
    QTest::mouseClick(vacio->botonPrincipal(), Qt::LeftButton);
    EXPECT_EQ(formularios, QStringList{"c-caf"});

    // Favourites without any.
    catalogo->setFiltroPOS(CatalogoProvider::kFavoritos);
    g->setProductos({}, 3);
    EXPECT_EQ(vacio->caso(), ProductGridEmptyState::Caso::sinFavoritos);
    EXPECT_EQ(vacio->titulo()->text(), QStringLiteral("Sin favoritos aún"));
    // isVisibleTo asks whether the button would show when its parent does, so the answer does not
    // depend on the window's own state.
    EXPECT_FALSE(vacio->botonPrincipal()->isVisibleTo(vacio));
    saveScreenshot(*g, QStringLiteral("product_grid_empty_favorites"));

    // An empty catalogue: both buttons; the product form gets no preset for a pseudo filter.
    repo->reemplazar({}, {});
    auto f = catalogo->sincronizarCatalogo(QStringLiteral("n1"));
    ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }));
    // kTop is a filter without a real category behind it. The empty catalogue takes precedence
    // over it, and its id must not reach the product form as a preset.
    catalogo->setFiltroPOS(CatalogoProvider::kTop);
    g->setProductos({}, 4);
    EXPECT_EQ(vacio->caso(), ProductGridEmptyState::Caso::catalogoVacio);
    EXPECT_EQ(vacio->titulo()->text(), QStringLiteral("Tu catálogo está vacío"));
    EXPECT_TRUE(vacio->botonCategoria()->isVisibleTo(vacio));
    saveScreenshot(*g, QStringLiteral("product_grid_empty_catalogue"));
    QTest::mouseClick(vacio->botonPrincipal(), Qt::LeftButton);
    EXPECT_EQ(formularios.last(), QStringLiteral("<ninguna>"));
    QTest::mouseClick(vacio->botonCategoria(), Qt::LeftButton);
    EXPECT_EQ(hojasCategoria, QStringList{"n1"});

    // Products again: the grid comes back.
    g->setProductos(todos(), 5);
    EXPECT_EQ(g->mostrandoVacio(), catalogo->productos().empty());

    // The case table itself.
    using Caso = ProductGridEmptyState::Caso;
    // The first argument says whether the catalogue has products. A search of nothing but spaces
    // does not count here, so the empty catalogue is reported; a real search text such as "x" wins
    // over both the empty catalogue and the favourites filter.
    EXPECT_EQ(ProductGridEmptyState::resolverCaso(false, std::nullopt, QStringLiteral("  ")), Caso::catalogoVacio);
    EXPECT_EQ(ProductGridEmptyState::resolverCaso(false, std::nullopt, QStringLiteral("x")), Caso::sinProductosEnVista);
    EXPECT_EQ(ProductGridEmptyState::resolverCaso(true, CatalogoProvider::kFavoritos, QString()), Caso::sinFavoritos);
    EXPECT_EQ(ProductGridEmptyState::resolverCaso(true, CatalogoProvider::kFavoritos, QStringLiteral("x")),
              Caso::sinProductosEnVista);
    // Pseudo filters give no preset, while an ordinary category id passes through unchanged.
    EXPECT_EQ(ProductGridEmptyState::categoriaPreset(CatalogoProvider::kSinCategoria), std::nullopt);
    EXPECT_EQ(ProductGridEmptyState::categoriaPreset(QStringLiteral("c1")), QStringLiteral("c1"));
}

TEST_F(ProductGridWidgetTest, ScreenshotsOfThreeAndFourColumns) {
    // Some cart state and a favourite, so the badges show.
    catalogo->toggleFavorito(QStringLiteral("n1"), QStringLiteral("p1"));
    catalogo->toggleFavorito(QStringLiteral("n1"), QStringLiteral("p6"));
    ConfiguracionLinea linea;
    linea.producto = *catalogo->productoPorId(QStringLiteral("p1"));
    linea.qty = 3;
    // The line goes straight into the cart without a sheet, since only its quantity badge is
    // wanted in the picture.
    carrito.addConfiguracion(linea);
    auto tres = grid(3);
    tres->resize(420, 760);
    tres->show();
    tres->setProductos(todos(), 1);
    saveScreenshot(*tres, QStringLiteral("product_grid_3_columns"));

    // Declared before the grid that points to it, so it is destroyed after that grid.
    PosScrollController sync;
    auto cuatro = grid(4, 190.0, &sync);
    cuatro->resize(1000, 720);
    cuatro->show();
    cuatro->setProductos(todos(), 1);
    // The wanted width of 190 px gives floor((1000 - 36 + 10) / 200) = 4 columns, the same as the
    // base count.
    EXPECT_EQ(cuatro->geometria().columnas, 4);
    saveScreenshot(*cuatro, QStringLiteral("product_grid_4_columns"));
    catalogo->setQueryBusqueda(QStringLiteral("queso"));
    // The version is still 1, but the search has changed, and that alone makes the grid order its
    // cards again.
    cuatro->setProductos(todos(), 1);
    saveScreenshot(*cuatro, QStringLiteral("product_grid_4_columns_search"));

    // The shared scroll controller brings the grid back to its top.
    cuatro->resize(1000, 300);
    // The lower height has to be laid out before scrolling: the scroll bar limits a value to its
    // current range, and with an outdated range the 120 could end up as 0.
    QApplication::processEvents();
    cuatro->vista()->verticalScrollBar()->setValue(120);
    ASSERT_GT(cuatro->vista()->verticalScrollBar()->value(), 0);
    QStringList secciones;
    // Connected before the first reset, so the list records every change of section from here on.
    QObject::connect(&sync, &PosScrollController::seccionCambiada, [&](const QString& s) { secciones << s; });
    sync.resetToTop(QStringLiteral("c-tac"));
    EXPECT_EQ(cuatro->vista()->verticalScrollBar()->value(), 0);
    sync.resetToTop(QStringLiteral("c-tac"));
    // The second reset names the same section, so it adds no further announcement.
    EXPECT_EQ(secciones, QStringList{"c-tac"}) << "only a change is announced";
    // Not attached: only the key changes.
    PosScrollController suelto;
    suelto.resetToTop(QStringLiteral("__top__"));
    // A controller without a grid still remembers the section, so callers need not check whether
    // one is attached.
    EXPECT_EQ(suelto.seccion(), QStringLiteral("__top__"));

    // pos_columns of the device picks the base count when the caller gives none.
    prefs->setInt(QStringLiteral("pos_columns"), 4);
    SettingsProvider ajustes(prefs);
    ProductGrid::Dependencias deps;
    deps.catalogo = catalogo.get();
    deps.carrito = &carrito;
    deps.ajustes = &ajustes;
    // Neither columns nor a card width are given, so the device setting has to supply the base
    // count. The spacing of 10 checked below belongs to a base of 4, where 3 would give 8.
    ProductGrid porAjuste(deps, {});
    porAjuste.resize(1000, 600);
    porAjuste.show();
    EXPECT_EQ(porAjuste.geometria().columnas, 4);
    EXPECT_EQ(porAjuste.geometria().espaciado, 10);
}

// Within 12 px of the anchor the speed is 0. Beyond that it is a tenth of the remaining distance,
// with the sign of the drag, up to 45 px a frame: 30 px gives (30 - 12) x 0.1 = 1.8, 462 px
// reaches the cap exactly, and 500 px would give 48.8 but stays at 45.
TEST(MiddleClickAutoScrollTest, SpeedHasADeadZoneACapAndStopsAtTheTop) {
    struct Caso {
        double d;
        double v;
    };
    const Caso casos[] = {{0, 0},      {12, 0},   {-12, 0},    {13, 0.1}, {30, 1.8},
                          {-30, -1.8}, {500, 45}, {-500, -45}, {462, 45}};
    for (const Caso& c : casos) {
        EXPECT_NEAR(velocidadAutoScroll(c.d), c.v, 1e-9) << c.d;
    }
    EXPECT_EQ(siguienteOffsetAutoScroll(0, -4, 1000), std::nullopt) << "at the top nothing moves";
    EXPECT_EQ(siguienteOffsetAutoScroll(1000, 4, 1000), std::nullopt) << "at the bottom nothing moves";
    // A step that would overshoot is cut to the edge: 2 - 4 becomes 0, and 998 + 45 becomes 1000.
    // No value is returned only when the position would not change at all.
    EXPECT_EQ(siguienteOffsetAutoScroll(2, -4, 1000), 0.0);
    EXPECT_EQ(siguienteOffsetAutoScroll(998, 45, 1000), 1000.0);
    // Fractions are kept, because at low speeds rounding each step would distort the movement.
    EXPECT_EQ(siguienteOffsetAutoScroll(10, 1.8, 1000), 11.8);
}

// The middle press sets the anchor, the pointer's distance from it sets the speed, and tick()
// moves the scroll bar by one frame. The test calls tick() itself, so the distance covered follows
// from the number of calls and not from a timer.
TEST_F(ProductGridWidgetTest, MiddlePressDragScrollsUntilALeftClickOrEscape) {
    auto g = grid(3);
    g->resize(420, 300);
    g->show();
    g->setProductos(todos(), 1);
    QApplication::processEvents();
    MiddleClickAutoScroll* auto_ = g->autoScroll();
    QWidget* viewport = g->vista()->viewport();
    QScrollBar* barra = g->vista()->verticalScrollBar();
    // The steps below need room to scroll; with a shorter range the bar would stop at its end and
    // hide a wrong speed.
    ASSERT_GT(barra->maximum(), 100);
    const QPoint ancla(150, 100);
    QTest::mousePress(viewport, Qt::MiddleButton, {}, ancla);
    ASSERT_TRUE(auto_->activo());
    // Drag 30 px down with the middle button held: 1.8 px a frame.
    QMouseEvent mover(QEvent::MouseMove, QPointF(ancla + QPoint(0, 30)),
                      viewport->mapToGlobal(QPointF(ancla + QPoint(0, 30))), Qt::NoButton, Qt::MiddleButton,
                      Qt::NoModifier);
    // The event is built by hand to state both facts at once: no button caused the move, and the
    // middle one is held during it.
    QApplication::sendEvent(viewport, &mover);
    QTest::mouseRelease(viewport, Qt::MiddleButton, {}, ancla + QPoint(0, 30));
    for (int i = 0; i < 10; ++i) {
        auto_->tick();
    }
    // Ten frames of 1.8 px make 18. The scroll bar holds whole numbers, so the exact offset has to
    // be kept elsewhere: rounding each frame to 2 would end at 20, and cutting it to 1 would end
    // at 10.
    EXPECT_EQ(barra->value(), 18) << "it keeps its speed after the button is released";
    saveScreenshot(*g, QStringLiteral("product_grid_autoscroll"));
    // While it runs a layer covers the grid: a left click lands there and stops it.
    const QPoint enCapa = viewport->mapTo(auto_, ancla);
    // The layer is a child of the autoscroll widget, so the anchor is first converted from
    // viewport coordinates into that widget's own.
    QWidget* capa = auto_->childAt(enCapa);
    ASSERT_NE(capa, nullptr);
    EXPECT_EQ(capa->cursor().shape(), Qt::BlankCursor);
    QTest::mouseClick(capa, Qt::LeftButton, {}, capa->mapFrom(auto_, enCapa));
    EXPECT_FALSE(auto_->activo());
    // A tick that arrives after the stop must do nothing, as the unchanged 18 confirms.
    auto_->tick();
    EXPECT_EQ(barra->value(), 18);

    // Escape while the grid has focus stops it too; Escape while inactive passes on.
    g->vista()->setFocus();
    QTest::mousePress(viewport, Qt::MiddleButton, {}, ancla);
    ASSERT_TRUE(auto_->activo());
    // The key goes to the view and not to the layer, so the autoscroll has to notice Escape while
    // the grid keeps the focus.
    QTest::keyClick(g->vista(), Qt::Key_Escape);
    EXPECT_FALSE(auto_->activo());
    // Scrolling up from the top never jumps.
    barra->setValue(0);
    QTest::mousePress(viewport, Qt::MiddleButton, {}, ancla);
    QMouseEvent arriba(QEvent::MouseMove, QPointF(ancla - QPoint(0, 80)),
                       viewport->mapToGlobal(QPointF(ancla - QPoint(0, 80))), Qt::NoButton, Qt::MiddleButton,
                       Qt::NoModifier);
    // At 80 px above the anchor the speed is (80 - 12) x 0.1 = 6.8 px upwards, but the bar is
    // already at 0 and has to stay there.
    QApplication::sendEvent(viewport, &arriba);
    auto_->tick();
    EXPECT_EQ(barra->value(), 0);
    // A second middle press stops it.
    QTest::mousePress(capa, Qt::MiddleButton, {}, capa->mapFrom(auto_, enCapa));
    EXPECT_FALSE(auto_->activo());
}

} // namespace
} // namespace korvel::test
