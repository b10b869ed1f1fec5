// The shared catalogue state over a plain in-memory repository: the load guard and single refresh, the stock
// discount, category (de)activation, the selling screen's filter, favourites, colours and the search index.

#include "app/core/errors/korvel_exception.h"
#include "app/domain/services/search_utils.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "tests/presentation/catalogo_fakes.h"
#include "tests/support/event_wait.h"

#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace korvel::test {
namespace {

using domain::Categoria;
using domain::GrupoPersonalizacion;
using domain::Producto;
using domain::ProductoVariante;
using ui::CatalogoProvider;

// Fixture with a provider built over a repository and preferences that the test also holds. SetUp
// seeds the repository but loads nothing, so a test can change the seed first and then call
// cargar() to bring it into the provider.
class CatalogoProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, where
        // resetting a null provider does nothing.
        ASSERT_TRUE(_dir.isValid());
        prefs = std::make_shared<platform::SettingsPreferences>(_dir.filePath(QStringLiteral("prefs.ini")));
        repo = std::make_shared<RepoEnMemoria>();
        repo->categorias = {categoria("bebidas", "Bebidas"), categoria("tacos", "Tacos")};
        repo->productos = {producto("p1", "Agua de jamaica", QStringLiteral("bebidas")),
                           producto("p2", "Taco al pastor", QStringLiteral("tacos")),
                           producto("p3", "Taco de suadero", QStringLiteral("tacos"))};
        // The test keeps its own handle on the repository, so flags such as fallar or retener, set
        // after this point, still act on the provider's calls.
        provider = std::make_unique<CatalogoProvider>(repo, prefs);
    }

    // The provider goes first, then up to five seconds are given to tasks still on the global
    // pool. That pool is shared by the whole process, so work left running could otherwise spill
    // into the next test.
    void TearDown() override {
        provider.reset();
        QThreadPool::globalInstance()->waitForDone(5000);
    }

    // Loads business n1 and also waits for revalidando() to drop. The future alone is not enough:
    // a refresh still under way could replace the lists while the test reads or edits them.
    void cargar() {
        auto futuro = provider->cargarCatalogo(QStringLiteral("n1"));
        ASSERT_TRUE(waitUntil([&] { return futuro.isFinished() && !provider->revalidando(); }));
    }

    QTemporaryDir _dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::shared_ptr<RepoEnMemoria> repo;
    std::unique_ptr<CatalogoProvider> provider;
};

TEST_F(CatalogoProviderTest, RepeatedLoadsForOneBusinessLoadOnceAndRefreshOnce) {
    // Reads are held back so that the loading state lasts long enough to be checked and the second
    // call surely arrives during the first load.
    repo->retener = true;
    int avisos = 0;
    QObject::connect(provider.get(), &CatalogoProvider::changed, [&] { ++avisos; });
    auto primera = provider->cargarCatalogo(QStringLiteral("n1"));
    EXPECT_EQ(provider->status(), CatalogoProvider::Status::loading);
    provider->cargarCatalogo(QStringLiteral("n1")); // while loading: the load's end refreshes
    repo->retener = false;
    ASSERT_TRUE(waitUntil([&] { return primera.isFinished(); }));
    ASSERT_TRUE(waitUntil([&] { return !provider->revalidando(); }));
    EXPECT_EQ(repo->lecturasForzadas, 1) << "one load, one refresh";
    // Just the forced count restarts here. The plain count runs on, which lets the later check on
    // lecturas cover the whole test.
    repo->lecturasForzadas = 0;
    repo->retener = true;
    provider->cargarCatalogo(QStringLiteral("n1"));
    provider->cargarCatalogo(QStringLiteral("n1")); // a refresh is running: nothing
    repo->retener = false;
    ASSERT_TRUE(waitUntil([&] { return !provider->revalidando(); }));
    // Still one plain read after four calls: once the business is loaded, a further call leads to
    // a forced refresh, not a second load.
    EXPECT_EQ(repo->lecturas, 1);
    EXPECT_EQ(repo->lecturasForzadas, 1);
    EXPECT_EQ(provider->status(), CatalogoProvider::Status::loaded);
    EXPECT_EQ(provider->productos().size(), 3u);
    // Fatal on purpose, since the next line dereferences the pointer. An unknown id gives null
    // rather than an empty product.
    ASSERT_NE(provider->productoPorId(QStringLiteral("p2")), nullptr);
    EXPECT_EQ(provider->productoPorId(QStringLiteral("p2"))->nombre, QStringLiteral("Taco al pastor"));
    EXPECT_EQ(provider->productoPorId(QStringLiteral("nada")), nullptr);
    // A lower bound, so additional notices do not break the test.
    EXPECT_GE(avisos, 3) << "loading, loaded, refreshed";
}

// An empty catalogue is a valid result and must end as loaded, not as an error.
TEST_F(CatalogoProviderTest, FirstStartWithNothingIsLoadedAndEmpty_FailureKeepsTheLists) {
    repo->productos.clear();
    repo->categorias.clear();
    cargar();
    EXPECT_EQ(provider->status(), CatalogoProvider::Status::loaded);
    EXPECT_TRUE(provider->productos().empty());

    // One product is brought in before the failure. With an empty list, a kept list and a cleared
    // one would look the same.
    repo->productos = {producto("p1", "Agua")};
    auto sincronizado = provider->sincronizarCatalogo(QStringLiteral("n1"));
    ASSERT_TRUE(waitUntil([&] { return sincronizado.isFinished(); }));
    EXPECT_EQ(provider->status(), CatalogoProvider::Status::loaded);
    EXPECT_EQ(provider->productos().size(), 1u);
    repo->fallar = true;
    // The future finishes on failure too; the outcome is read from status() and error().
    auto futuro = provider->sincronizarCatalogo(QStringLiteral("n1"));
    ASSERT_TRUE(waitUntil([&] { return futuro.isFinished(); }));
    EXPECT_EQ(provider->status(), CatalogoProvider::Status::error);
    EXPECT_EQ(provider->error(), QStringLiteral("almacén dañado"));
    EXPECT_EQ(provider->productos().size(), 1u) << "the lists stay as they were";
}

TEST_F(CatalogoProviderTest, AnswerForABusinessNoLongerActiveIsDropped) {
    repo->retener = true;
    auto vieja = provider->cargarCatalogo(QStringLiteral("n1"));
    // The business switches while the first answer is held back.
    auto nueva = provider->cargarCatalogo(QStringLiteral("n2"));
    // The n2 load has to finish while retener is still set, so its lists are in place before the
    // n1 answer is let go and arrives last.
    ASSERT_TRUE(waitUntil([&] { return nueva.isFinished(); }));
    repo->retener = false;
    ASSERT_TRUE(waitUntil([&] { return vieja.isFinished() && !provider->revalidando(); }));
    EXPECT_EQ(provider->idNegocioCargado(), QStringLiteral("n2"));
    EXPECT_EQ(provider->status(), CatalogoProvider::Status::loaded);
    // The n1 seed has three products and n2 gives only q1, so both the count and the id would
    // reveal a late overwrite.
    ASSERT_EQ(provider->productos().size(), 1u);
    EXPECT_EQ(provider->productos().front().id, QStringLiteral("q1"));
}

// Covers a variant sold beyond its stock, a product without stock control, an unknown variant, an
// unknown product and a large stock, in one sale.
TEST_F(CatalogoProviderTest, StockDiscountFollowsTheLines) {
    Producto conVariantes = producto("v", "Cerveza");
    conVariantes.controlarStock = true;
    conVariantes.enStock = 10;
    ProductoVariante media;
    media.idVariante = QStringLiteral("V");
    media.stock = 2;
    conVariantes.variantes = {media};
    Producto sinControl = producto("s", "Servicio");
    sinControl.enStock = 8;
    Producto enorme = producto("e", "Tornillo");
    enorme.controlarStock = true;
    enorme.enStock = 1000000;
    repo->productos = {conVariantes, sinControl, enorme};
    cargar();

    auto linea = [](const char* id, std::optional<QString> variante, int cantidad) {
        domain::DetalleVentaDraft d;
        d.idProducto = QString::fromLatin1(id);
        d.idVariante = std::move(variante);
        d.cantidad = cantidad;
        return d;
    };
    // Connected after the load, so that only notices from the discount are counted.
    int avisos = 0;
    QObject::connect(provider.get(), &CatalogoProvider::changed, [&] { ++avisos; });
    // Traced by line: three of variant V take its stock from 2 to 0, not to -1, and the product
    // from 10 to 7. The variant "otra" does not exist, so the product stays at 7 instead of 6. The
    // id "nada" is passed over, and e goes from 1000000 to 999999.
    provider->descontarStockDeVenta({linea("v", QStringLiteral("V"), 3), linea("s", std::nullopt, 5),
                                     linea("v", QStringLiteral("otra"), 1), linea("nada", std::nullopt, 1),
                                     linea("e", std::nullopt, 1)});
    EXPECT_EQ(provider->productoPorId("v")->variantes[0].stock, 0);
    EXPECT_EQ(provider->productoPorId("v")->enStock, 7) << "an unknown variant changes nothing";
    EXPECT_EQ(provider->productoPorId("s")->enStock, 8);
    EXPECT_EQ(provider->productoPorId("e")->enStock, 999999);
    // Five lines give a single notice, and it is already out when the call returns, so no wait is
    // needed.
    EXPECT_EQ(avisos, 1);
    // The saves are waited for, as they may land after the call returns. Two are expected, one for
    // each product that changed: v and e.
    ASSERT_TRUE(waitUntil([&] { return repo->guardadosLocales == 2; }));

    provider->descontarStockDeVenta({linea("s", std::nullopt, 5)});
    EXPECT_EQ(avisos, 1) << "no change, no notice";
}

// The weight is in grams and is converted to the product's unit. For kg and lts it is divided by
// 1000, so 2.5 kg less 350 g leaves 2.15; gr and ml subtract it as it is, so 900 less 125.5 leaves
// 774.5. Taking 350 g from 0.3 kg stops at 0.
TEST_F(CatalogoProviderTest, AWeighedSaleTakesItsWeightOffTheStock) {
    struct Caso {
        const char* unidad;
        double existencias;
        double gramos;
        double quedan;
    };
    const std::vector<Caso> casos = {
        {"kg", 2.5, 350, 2.15}, {"lts", 1.0, 250, 0.75}, {"gr", 900, 125.5, 774.5}, {"ml", 500, 1, 499},
        {"kg", 0.3, 350, 0.0},  {"kg", 10, 1, 9.999},    {"pza", 4, 350, 3}, // a piece product counts its pieces even
                                                                             // with a weight written
    };
    std::vector<Producto> productos;
    // The position in the table forms the id, g0 to g6, which ties each product to its sale line
    // and its expected remainder in the loops below.
    for (size_t i = 0; i < casos.size(); ++i) {
        Producto p = producto(QStringLiteral("g%1").arg(i), QStringLiteral("Granel"));
        p.controlarStock = true;
        p.unidadMedida = QString::fromLatin1(casos[i].unidad);
        p.enStock = casos[i].existencias;
        productos.push_back(p);
    }
    repo->productos = productos;
    cargar();
    std::vector<domain::DetalleVentaDraft> lineas;
    for (size_t i = 0; i < casos.size(); ++i) {
        domain::DetalleVentaDraft d;
        d.idProducto = QStringLiteral("g%1").arg(i);
        d.cantidad = 1;
        // Set on the piece product as well: there cantidad decides, so 4 less 1 leaves 3 and the
        // 350 is ignored.
        d.pesoGramos = casos[i].gramos;
        d.unidadMedida = QString::fromLatin1(casos[i].unidad);
        lineas.push_back(d);
    }
    provider->descontarStockDeVenta(lineas);
    for (size_t i = 0; i < casos.size(); ++i) {
        // Compares within a few units in the last place, because results such as 2.5 - 0.35 are
        // not exact in binary.
        EXPECT_DOUBLE_EQ(provider->productoPorId(QStringLiteral("g%1").arg(i))->enStock, casos[i].quedan)
            << casos[i].unidad << " " << casos[i].gramos;
    }
    // Every row changes its stock, so each of the seven products is saved once.
    ASSERT_TRUE(waitUntil([&] { return repo->guardadosLocales == static_cast<int>(casos.size()); }));
}

TEST_F(CatalogoProviderTest, CategoryStateReachesItsProducts) {
    Producto inactivo = producto("p4", "Refresco", QStringLiteral("bebidas"));
    inactivo.activo = false;
    inactivo.publicadoB2c = true;
    repo->productos.push_back(inactivo);
    cargar();
    // The filter is set to the category about to be switched off, so that its removal can be seen.
    provider->setFiltroPOS(QStringLiteral("bebidas"));

    // Deactivating the filtered category: the filter goes, its products go inactive and unpublished.
    Categoria bebidas = categoria("bebidas", "Bebidas", false);
    // Inactive and published contradict each other; the provider has to settle this before it
    // saves.
    bebidas.publicadoB2c = true;
    auto f = provider->upsertCategoria(bebidas);
    ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }));
    EXPECT_FALSE(repo->categoriaGuardada->publicadoB2c) << "an inactive category is saved unpublished";
    // Two products belong to bebidas, yet one call carries the new state for the whole category.
    ASSERT_EQ(repo->estados.size(), 1u);
    // The tuple holds the category id, the active state and an optional published state. Here the
    // last one is an explicit false, so the products are unpublished too.
    EXPECT_EQ(repo->estados[0], std::make_tuple(QStringLiteral("bebidas"), false, std::optional<bool>(false)));
    EXPECT_FALSE(provider->filtroPOS());
    EXPECT_FALSE(provider->productoPorId("p1")->activo);
    EXPECT_FALSE(provider->productoPorId("p1")->publicadoB2c);

    struct Caso {
        std::optional<bool> reactivar;
        bool activos;
    };
    // Each round switches the category off first, so p1 starts inactive every time. Leaving the
    // choice out behaves like false: the category comes back but its products do not.
    for (const Caso& caso : {Caso{std::nullopt, false}, Caso{false, false}, Caso{true, true}}) {
        auto apagar = provider->upsertCategoria(categoria("bebidas", "Bebidas", false));
        ASSERT_TRUE(waitUntil([&] { return apagar.isFinished(); }));
        auto prender = provider->upsertCategoria(categoria("bebidas", "Bebidas", true), caso.reactivar);
        ASSERT_TRUE(waitUntil([&] { return prender.isFinished(); }));
        EXPECT_EQ(provider->productoPorId("p1")->activo, caso.activos);
        EXPECT_FALSE(provider->productoPorId("p1")->publicadoB2c) << "reactivating leaves publishing alone";
    }

    // A failed save passes its error on and keeps the text.
    repo->fallar = true;
    auto fallida = provider->upsertCategoria(categoria("tacos", "Tacos", false));
    ASSERT_TRUE(waitUntil([&] { return fallida.isFinished(); }));
    // The future is already finished, so this does not block; it rethrows the exception stored by
    // the failed save.
    EXPECT_THROW(fallida.waitForFinished(), core::InvalidStateError);
    EXPECT_EQ(provider->error(), QStringLiteral("sin red"));
    // The save failed, so the products in memory must not follow the category into the inactive
    // state.
    EXPECT_TRUE(provider->productoPorId("p2")->activo);
}

TEST_F(CatalogoProviderTest, QuickPriceEditReplacesTheProductOnlyAfterTheSave) {
    cargar();
    // A copy, not a reference: the edit replaces the product held by the provider, while this one
    // keeps the values from before.
    const Producto taco = *provider->productoPorId("p2");
    auto ok = provider->actualizarPreciosRapido(taco, 28, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return ok.isFinished(); }));
    EXPECT_EQ(provider->productoPorId("p2")->precioBase, 28);
    repo->fallar = true;
    // The price is negative and the repository is set to fail. The 28 from the earlier edit has to
    // survive.
    auto mal = provider->actualizarPreciosRapido(taco, -1, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return mal.isFinished(); }));
    EXPECT_THROW(mal.waitForFinished(), core::InvalidArgumentError);
    EXPECT_EQ(provider->productoPorId("p2")->precioBase, 28);
}

TEST_F(CatalogoProviderTest, FilterAndFavourites) {
    cargar();
    const QString fav = CatalogoProvider::kFavoritos;
    // The search text is set before the filter because choosing a filter is what clears it.
    provider->setQueryBusqueda(QStringLiteral("taco"));
    provider->setFiltroPOS(QStringLiteral("bebidas"));
    EXPECT_EQ(provider->queryBusqueda(), QString()) << "a filter clears the search";
    provider->setFiltroPOS(fav);
    EXPECT_EQ(provider->filtroPOS(), fav);
    provider->setFiltroPOS(fav);
    EXPECT_EQ(provider->filtroPOS(), QStringLiteral("bebidas")) << "favourites twice returns to the filter before";
    // The filter to return to must follow later choices. Favourites is entered from bebidas, tacos
    // is chosen, and favourites is then entered and left again: the result is tacos, not the older
    // bebidas.
    provider->setFiltroPOS(fav);
    provider->setFiltroPOS(QStringLiteral("tacos"));
    provider->setFiltroPOS(fav);
    provider->setFiltroPOS(fav);
    EXPECT_EQ(provider->filtroPOS(), QStringLiteral("tacos"));

    provider->toggleFavorito(QStringLiteral("n1"), QStringLiteral("p2"));
    provider->toggleFavorito(QStringLiteral("n1"), QStringLiteral("p1"));
    EXPECT_TRUE(provider->esFavorito(QStringLiteral("p2")));
    // Favourites are kept in the order they were marked, under a key that ends in the business id.
    EXPECT_EQ(prefs->getStringList(QStringLiteral("favoritos_n1")), QStringList({"p2", "p1"}));
    provider->toggleFavorito(QStringLiteral("n1"), QStringLiteral("p2"));
    EXPECT_EQ(prefs->getStringList(QStringLiteral("favoritos_n1")), QStringList({"p1"}));

    // Another holder reads them back for the business.
    CatalogoProvider otro(repo, prefs);
    // The second provider shares the preferences but none of the first one's memory, so p1 can
    // only come from what was stored. Waiting for its refresh matters here too, as it is destroyed
    // at the end of this test.
    auto f = otro.cargarCatalogo(QStringLiteral("n1"));
    ASSERT_TRUE(waitUntil([&] { return f.isFinished() && !otro.revalidando(); }));
    EXPECT_TRUE(otro.esFavorito(QStringLiteral("p1")));
    EXPECT_FALSE(otro.esFavorito(QStringLiteral("p2")));
}

TEST_F(CatalogoProviderTest, ColoursAreStoredPerBusinessAndBadEntriesSkipped) {
    // An entry is an id, a colon and a decimal ARGB value. The second entry has one part too many
    // and the third has no number.
    prefs->setStringList(QStringLiteral("cat_colors_n1"),
                         {QStringLiteral("bebidas:4278355143"), QStringLiteral("tacos:1:2"), QStringLiteral("x:rojo")});
    cargar();
    EXPECT_EQ(provider->getColorForCategoria(QStringLiteral("bebidas")).rgba(), 4278355143u);
    // 4278355143 is 0xFF0284C7: opaque, with red 2, green 132 and blue 199.
    EXPECT_EQ(provider->getColorForCategoria(QStringLiteral("bebidas")), QColor(2, 132, 199));
    const QStringList guardados = prefs->getStringList(QStringLiteral("cat_colors_n1")).value_or(QStringList());
    EXPECT_TRUE(guardados.contains(QStringLiteral("bebidas:4278355143")));
    EXPECT_FALSE(guardados.contains(QStringLiteral("tacos:1:2"))) << "the bad entry was rewritten";
    // No colour was requested for tacos, yet a valid entry has replaced the broken one.
    EXPECT_TRUE(
        std::any_of(guardados.begin(), guardados.end(), [](const QString& e) { return e.startsWith("tacos:"); }));

    // Cleared first, so that the key would exist again only if the next call wrote it.
    prefs->remove(QStringLiteral("cat_colors_n1"));
    provider->getColorForCategoria(std::nullopt, QStringLiteral("Postres"));
    EXPECT_FALSE(prefs->contains(QStringLiteral("cat_colors_n1"))) << "without an id nothing is stored";
    // The same name must give the same colour each time, even though nothing is stored for it.
    EXPECT_EQ(provider->getColorForCategoria(std::nullopt, QStringLiteral("Postres")),
              provider->getColorForCategoria(std::nullopt, QStringLiteral("Postres")));
}

TEST_F(CatalogoProviderTest, LookupsAndTestTicketNames) {
    // With no lists loaded, an id cannot be told from a stale one, so nothing is dropped.
    EXPECT_EQ(provider->limpiarFiltroIds({"x"}, {"y"}).categorias, QStringList({"x"})) << "before loading: as given";
    cargar();
    EXPECT_EQ(provider->getNombreCategoria(QStringLiteral("nada")), std::nullopt);
    // An unknown category has no name but counts as active.
    EXPECT_TRUE(provider->estaCategoriaActiva(QStringLiteral("nada")));
    // The marker for products without a category is kept although no category has that id; x and
    // p9 match nothing and go.
    const auto limpio = provider->limpiarFiltroIds({"__sin_categoria__", "x", "tacos"}, {"p9", "p1"});
    EXPECT_EQ(limpio.categorias, QStringList({"__sin_categoria__", "tacos"}));
    EXPECT_EQ(limpio.productos, QStringList({"p1"}));

    // With the last argument true the given ids are ignored: tacos would resolve, yet no category
    // list comes back and nothing counts as unresolved.
    const auto todo = provider->resolverFiltroParaPrueba({"tacos"}, {"p1"}, true);
    EXPECT_FALSE(todo.categorias);
    EXPECT_EQ(todo.categoriasSinResolver, 0);
    // The marker and tacos resolve to names, and x is counted as unresolved. For the products, p1
    // appears twice and is kept twice, p2 takes the supplied name with its spaces trimmed, and z
    // is counted.
    const auto prueba =
        provider->resolverFiltroParaPrueba({"__sin_categoria__", "tacos", "x"}, {"p1", "p2", "p1", "z"}, false,
                                           {{QStringLiteral("p2"), QStringLiteral("  PASTOR ")}});
    EXPECT_EQ(prueba.categorias, QStringList({"Sin categoría", "Tacos"}));
    EXPECT_EQ(prueba.categoriasSinResolver, 1);
    EXPECT_EQ(prueba.productos, QStringList({"Agua de jamaica", "PASTOR", "Agua de jamaica"}));
    EXPECT_EQ(prueba.productosSinResolver, 1);
}

// The search index must give the same answers as a plain scan with matchProduct. The expected ids
// are computed, not written out, so a change in the matching rules has to reach both.
TEST_F(CatalogoProviderTest, TheIndexAnswersAsMatchProduct) {
    Producto conTodo = producto("p5", "Quesadilla", QStringLiteral("tacos"));
    conTodo.sku = QStringLiteral("750100");
    conTodo.descripcion = QStringLiteral("Con queso Oaxaca");
    ProductoVariante v;
    v.nombre = QStringLiteral("Harina");
    v.sku = QStringLiteral("ABC-9");
    conTodo.variantes = {v};
    GrupoPersonalizacion salsas;
    salsas.nombre = QStringLiteral("Salsas");
    salsas.etiquetaDistintiva = QStringLiteral("Elige una");
    salsas.opciones = {{"o1", "g", QStringLiteral("Habanero"), 0, true},
                       {"o2", "g", QStringLiteral("Chipotle"), 0, false}};
    // An inactive group, probed by the query "ocultos".
    GrupoPersonalizacion apagado;
    apagado.nombre = QStringLiteral("Extras ocultos");
    apagado.activo = false;
    conTodo.gruposPersonalizacion = {salsas, apagado};
    repo->productos.push_back(conTodo);
    // Its category id is not in the repository, so no category name can be looked up for it;
    // "ausente" probes this.
    repo->productos.push_back(producto("p6", "Niño envuelto", QStringLiteral("categoria-ausente")));
    cargar();

    // Covers blank text, upper and lower case, words out of order, partial codes, accents present
    // or left out, and a word that matches nothing beside one that does.
    const std::vector<QString> consultas{"",         "  ",          "taco",    "TACOS",   "pastor taco", "jamaica",
                                         "bebidas",  "BEBIDA",      "750",     "abc-9",   "harina",      "oaxaca",
                                         "habanero", "chipotle",    "ocultos", "elige",   "nino",        "niño",
                                         "taco xyz", "quesadillas", "salsa",   "ausente", "é",           "a"};
    for (const QString& consulta : consultas) {
        std::vector<QString> esperado;
        // Walking products() fixes the order as well: buscar() has to return its matches in
        // catalogue order, since the two vectors are compared whole.
        for (const Producto& p : provider->productos()) {
            if (domain::SearchUtils::matchProduct(p, consulta, provider->getNombreCategoria(p.idCategoria))) {
                esperado.push_back(p.id);
            }
        }
        std::vector<QString> obtenido;
        for (const Producto* p : provider->buscar(consulta)) {
            obtenido.push_back(p->id);
        }
        EXPECT_EQ(obtenido, esperado) << consulta.toStdString();
    }

    // A product changed in place is found by its new name.
    Producto renombrado = *provider->productoPorId("p1");
    renombrado.nombre = QStringLiteral("Horchata");
    provider->actualizarProductoEnLista(renombrado);
    ASSERT_EQ(provider->buscar(QStringLiteral("horchata")).size(), 1u);
    // The old name has to leave the index too. Only p1 contained this word, so nothing may be
    // found now.
    EXPECT_TRUE(provider->buscar(QStringLiteral("jamaica")).empty());
}

} // namespace
} // namespace korvel::test
