// The selling grid's pure parts: natural sort keys, the order of the cards, the grid geometry, the values a
// card shows, and adding a product to the cart with plain fakes of the modifier sheet and the customer
// identification dialog.

#include "app/core/utils/natural_compare.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/widgets/pos/agregar_producto_al_carrito.h"
#include "app/presentation/widgets/pos/product_card.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "app/presentation/widgets/pos/product_grid_order.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/cart_fixtures.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace korvel::test {
namespace {

using domain::Categoria;
using domain::Producto;
using namespace ui;
using ui::testing::conStock;
using ui::testing::lavado;
using ui::testing::variante;
using ui::testing::vehiculo;

// Only the id, business, name and category are set; the other fields keep the defaults of
// Producto, and tests fill in price, stock or variants themselves. The category stays an optional
// because "no value" and "an empty string" are different inputs, and the ordering table below
// feeds in both.
Producto prod(const QString& id, const QString& nombre, const std::optional<QString>& cat = {}) {
    Producto p;
    p.id = id;
    p.idNegocio = QStringLiteral("n1");
    p.nombre = nombre;
    p.idCategoria = cat;
    return p;
}

// Categories are active unless the caller says otherwise; the ordering table passes false once, to
// get a category whose products drop out of the grouped view.
Categoria cat(const QString& id, const QString& nombre, bool activo = true) {
    Categoria c;
    c.idCategoria = id;
    c.nombre = nombre;
    c.activo = activo;
    return c;
}

// Comparison functions promise only the sign of their result, not its size, so both sides are
// reduced to -1, 0 or 1 before they are compared. For v = 5 this gives 1 - 0 = 1, for v = -3 it
// gives 0 - 1 = -1, and for 0 it gives 0.
int signo(int v) {
    return (v > 0) - (v < 0);
}

// The property under test is that an ordinary QString comparison of two keys has the same sign as
// compareNatural on the two names. Each name meets each other name in both directions and also
// itself, so symmetry and equality are covered along with order. With 30 fixed and 400 random
// names that makes 430 x 430 = 184,900 pairs.
TEST(NaturalSortKeyTest, PlainOrderOfKeysIsTheNaturalOrder) {
    // The fixed names sit in groups that differ in one respect: letter case, outer spaces, leading
    // zeros (2 and 02, 7 and 007), accents, empty against blank, and a space inside a digit run.
    // '/' and ':' are the characters just before '0' and just after '9', so they catch keys whose
    // digit marker collides with punctuation. The last two numbers have 20 and 21 digits and do
    // not fit in 64 bits, so a key that parsed them into an integer would fail.
    QStringList nombres{"Mesa 2",
                        "mesa 10",
                        "Mesa 3",
                        " MESA 2 ",
                        "Mesa 02",
                        "Mesa 007",
                        "Mesa 7",
                        "Mesa",
                        "Mesa!",
                        "Mesa 2b",
                        "Mesa 2 b",
                        "12",
                        "1 2",
                        "a1b2",
                        "a1b10",
                        "a01b2",
                        "Ñandú",
                        "nandu",
                        "",
                        "   ",
                        "x-1",
                        "x/1",
                        "x:1",
                        "Agua 1.5 L",
                        "Agua 1.25 L",
                        "Taco",
                        "taco",
                        "Tacos",
                        "99999999999999999999 a",
                        "100000000000000000000"};
    // And random names from a small alphabet that makes runs collide often.
    std::mt19937 rng(7);
    // The generator has a fixed seed and is reduced with % instead of a standard distribution,
    // whose results differ between libraries; the same names therefore come up in each run. The
    // zero appears twice among the ten characters, which doubles its share and makes leading zeros
    // frequent.
    const QString alfabeto = QStringLiteral("ab 0019-Z.");
    for (int i = 0; i < 400; ++i) {
        QString s;
        // Lengths run from 0 to 6, so empty names turn up among the random ones too.
        const int largo = static_cast<int>(rng() % 7);
        for (int j = 0; j < largo; ++j) {
            s += alfabeto[static_cast<qsizetype>(rng() % alfabeto.size())];
        }
        nombres << s;
    }
    for (const QString& a : nombres) {
        const QString ka = naturalSortKey(a);
        for (const QString& b : nombres) {
            const QString kb = naturalSortKey(b);
            const int porClave = signo(ka.compare(kb));
            // This is an ASSERT so that the first wrong pair ends the test; a broken key could
            // otherwise print many thousands of failures. The message names the two inputs, which
            // is enough to reproduce the case.
            ASSERT_EQ(porClave, signo(core::compareNatural(a, b))) << a.toStdString() << " | " << b.toStdString();
        }
    }
}

// One row of the ordering table. A filter without a value means that no category is chosen, which
// is not the same as an empty id, and the expected list holds product ids in display order.
struct CasoOrden {
    const char* nombre;
    std::optional<QString> filtro;
    QString busqueda;
    QStringList esperado;
};

// The table pins which of two layouts applies, grouped by category or one flat list by name, and
// which products each filter lets through. The search text only selects the layout here: searching
// "t" still returns all ten products, Agua and Mango included, so text matching has to happen
// before ordenar is called.
TEST(ProductGridOrderTest, OrderByFilterAndSearch) {
    const std::vector<Categoria> categorias{cat("c-beb", "Bebidas"), cat("c-tac", "Tacos"),
                                            cat("c-old", "Viejos", false), cat("c-10", "Combo 10"),
                                            cat("c-2", "combo 2")};
    // Three products have no usable category in different ways: p4 names c-x, which is not in the
    // category list, p5 has an empty id and p8 has none. All three count as uncategorised, and
    // within that group they sort by name: Alambre, Mango, Zarzamora. p7 belongs to an inactive
    // category, which is a different case and does not join them.
    const std::vector<Producto> productos{
        prod("p1", "Taco 10", "c-tac"),    prod("p2", "taco 2", "c-tac"),     prod("p3", "Agua", "c-beb"),
        prod("p4", "Zarzamora", "c-x"),    prod("p5", "Alambre", QString()),  prod("p6", "Refresco", "c-beb"),
        prod("p7", "Retirado", "c-old"),   prod("p8", "Mango", std::nullopt), prod("p9", "Combo grande", "c-10"),
        prod("p10", "Combo chico", "c-2"),
    };
    // The ordering works on pointers, so the product vector has to stay alive and must not grow
    // while this list is in use.
    std::vector<const Producto*> entrada;
    for (const Producto& p : productos) {
        entrada.push_back(&p);
    }
    // The flat list that several rows share is the natural order of the names: Agua, Alambre,
    // Combo chico, Combo grande, Mango, Refresco, Retirado, taco 2, Taco 10, Zarzamora. Two spaces
    // already count as a search and switch to it, and a search also overrides a chosen category.
    // An inactive category hides its products only in the grouped view; the flat list shows p7,
    // and so does choosing c-old itself.
    const CasoOrden casos[] = {
        // No filter: active categories in natural order (Bebidas, combo 2, Combo 10, Tacos), then the rest;
        // the inactive category's product is left out.
        {"agrupado", std::nullopt, "", {"p3", "p6", "p10", "p9", "p2", "p1", "p5", "p8", "p4"}},
        {"busqueda de espacios", std::nullopt, "  ", {"p3", "p5", "p10", "p9", "p8", "p6", "p7", "p2", "p1", "p4"}},
        {"favoritos", CatalogoProvider::kFavoritos, "", {"p3", "p5", "p10", "p9", "p8", "p6", "p7", "p2", "p1", "p4"}},
        {"top", CatalogoProvider::kTop, "", {"p3", "p5", "p10", "p9", "p8", "p6", "p7", "p2", "p1", "p4"}},
        {"busqueda sobre categoria",
         QStringLiteral("c-tac"),
         "t",
         {"p3", "p5", "p10", "p9", "p8", "p6", "p7", "p2", "p1", "p4"}},
        {"sin categoria", CatalogoProvider::kSinCategoria, "", {"p5", "p8", "p4"}},
        {"una categoria", QStringLiteral("c-tac"), "", {"p2", "p1"}},
        {"categoria inactiva elegida", QStringLiteral("c-old"), "", {"p7"}},
        {"categoria sin productos", QStringLiteral("c-nada"), "", {}},
    };
    // A single object serves all rows on purpose: whatever it remembers from one filter or search
    // must not leak into the answer for the next.
    OrdenProductosGrid orden;
    for (const CasoOrden& c : casos) {
        QStringList ids;
        for (const Producto* p : orden.ordenar(entrada, categorias, c.filtro, c.busqueda)) {
            ids << p->id;
        }
        EXPECT_EQ(ids, c.esperado) << c.nombre;
        // The cache-free form agrees.
        QStringList sinCache;
        for (const Producto* p : ordenarProductosGrid(entrada, categorias, c.filtro, c.busqueda)) {
            sinCache << p->id;
        }
        EXPECT_EQ(sinCache, c.esperado) << c.nombre;
    }
    // An empty input gives an empty result, even though categories exist and the object has
    // already ordered other lists.
    EXPECT_TRUE(orden.ordenar({}, categorias, std::nullopt, QString()).empty());
}

// "Agua" and "agua " have equal keys, since case and outer spaces do not count, so their relative
// place comes from the input list alone. Each step below changes one thing, a name, the list order
// or the list's members, and expects the same ordering object to notice.
TEST(ProductGridOrderTest, ARememberedOrderFollowsRenamesAndKeepsEqualNamesInTheirOrder) {
    std::vector<Producto> productos{prod("p1", "Taco 10", "c"), prod("p2", "Agua", "c"), prod("p3", "agua ", "c"),
                                    prod("p4", "Mole", "c")};
    std::vector<const Producto*> entrada;
    for (const Producto& p : productos) {
        entrada.push_back(&p);
    }
    const Producto ajeno = prod("p9", "Zanahoria", "c"); // not in the catalogue array
    // Without the catalogue array (keys by the name's address) and with it (keys by the product's place).
    for (const bool conCatalogo : {false, true}) {
        SCOPED_TRACE(conCatalogo ? "by place" : "by name");
        // The first pass of the loop leaves p1 and p4 renamed, so both names are put back before
        // the second pass starts.
        productos[0].nombre = QStringLiteral("Taco 10");
        productos[3].nombre = QStringLiteral("Mole");
        std::vector<const Producto*> lista = entrada;
        // Each pass gets its own object, so keys remembered in one mode cannot help or disturb the
        // other.
        OrdenProductosGrid orden;
        // The helper uses the kTop filter because it yields the flat order by name, which needs no
        // categories. An empty catalogue span is what selects the mode without product places.
        const auto ids = [&](const std::vector<const Producto*>& l) {
            QStringList out;
            const std::span<const Producto> catalogo =
                conCatalogo ? std::span<const Producto>(productos) : std::span<const Producto>();
            for (const Producto* p : orden.ordenar(l, {}, CatalogoProvider::kTop, QString(), catalogo)) {
                out << p->id;
            }
            return out;
        };
        EXPECT_EQ(ids(lista), QStringList({"p2", "p3", "p4", "p1"}));
        EXPECT_EQ(ids(lista), QStringList({"p2", "p3", "p4", "p1"})) << "the remembered places";
        // The product keeps its address and its place in the array while its name changes. A
        // remembered key therefore has to be checked against the current name; trusting the place
        // alone would leave p4 third.
        productos[3].nombre = QStringLiteral("Aaa mole"); // renamed between two calls
        EXPECT_EQ(ids(lista), QStringList({"p4", "p2", "p3", "p1"}));
        // Reversing the list swaps only the tied pair: p3 now comes before p2, while p4 and p1
        // keep the places their names give them.
        std::reverse(lista.begin(), lista.end());
        EXPECT_EQ(ids(lista), QStringList({"p4", "p3", "p2", "p1"}));
        // This pointer lies outside the array behind the catalogue span, so no place can be
        // derived from it, and it must still be sorted by its name. Zanahoria goes last.
        lista.push_back(&ajeno);
        EXPECT_EQ(ids(lista), QStringList({"p4", "p3", "p2", "p1", "p9"}));
        productos[0].nombre = QStringLiteral("agua"); // a third equal key, after the others by list order
        // The list returns to its first order, where p1 stands ahead of p2 and p3. With three
        // equal keys the result after p4 is therefore p1, p2, p3.
        lista = entrada;
        EXPECT_EQ(ids(lista), QStringList({"p4", "p1", "p2", "p3"}));
    }
}

// Without a wanted card width the base count is the column count. With one, the count is
// floor((available - 36 + spacing) / (width + spacing)), held between 1 and 99: for 1300 px and
// 190 px cards, 1274 / 200 = 6.37 gives 6, and for 100 px, 74 / 200 gives 0, raised to 1. The base
// count also picks the look: 3 uses spacing 8 and aspect 0.85, while 2 and 4 use 10 and 0.87.
TEST(ProductGridGeometryTest, ColumnsSpacingAndAspectByBaseCountAndWidth) {
    struct Caso {
        int base;
        std::optional<double> ancho;
        double disponible;
        int columnas;
        double espaciado;
        double aspecto;
    };
    const Caso casos[] = {
        {3, {}, 400, 3, 8, 0.85},    {4, {}, 1000, 4, 10, 0.87},  {2, {}, 400, 2, 10, 0.87},
        {4, 190, 1000, 4, 10, 0.87},                                                          // floor(974 / 200)
        {4, 190, 100, 1, 10, 0.87},  {4, 190, 1300, 6, 10, 0.87}, {3, 190, 1000, 4, 8, 0.85}, // floor(972 / 198)
        {4, 1, 5000, 99, 10, 0.87},
    };
    for (const Caso& c : casos) {
        const GeometriaGrid g = GeometriaGrid::calcular(c.base, c.ancho, c.disponible);
        EXPECT_EQ(g.columnas, c.columnas) << c.base << " " << c.disponible;
        EXPECT_EQ(g.espaciado, c.espaciado);
        EXPECT_EQ(g.aspecto, c.aspecto);
        // Cards, gaps and the 36 px of outer margin must fill the width exactly. For four columns
        // in 1000 px a card is (1000 - 36 - 30) / 4 = 233.5 px wide, and 4 x 233.5 + 30 + 36 =
        // 1000.
        EXPECT_NEAR(g.columnas * g.anchoTarjeta + (g.columnas - 1) * g.espaciado + 36, c.disponible, 1e-6);
        // The aspect is width divided by height, so a wider card also becomes taller.
        EXPECT_NEAR(g.altoTarjeta * g.aspecto, g.anchoTarjeta, 1e-9);
    }
}

// Low stock means above 0 and up to 5 inclusive: 5 and 0.25 are low, 5.5 is not. Zero and negative
// stock both count as out of stock. None of this applies when the product does not track stock.
// The badge and the tap are decided separately, so a product with variants can show as sold out
// and still be opened.
TEST(ProductCardValuesTest, StockBadgesAndTapRefusal) {
    struct Caso {
        bool control;
        double stock;
        bool variantes;
        bool sinStock;
        bool poco;
        InsigniaTarjeta::Tipo insignia;
        ToqueTarjeta toque;
    };
    const Caso casos[] = {
        {true, 5, false, false, true, InsigniaTarjeta::Tipo::pocoStock, ToqueTarjeta::agregar},
        {true, 5.5, false, false, false, InsigniaTarjeta::Tipo::ninguna, ToqueTarjeta::agregar},
        {true, 0.25, false, false, true, InsigniaTarjeta::Tipo::pocoStock, ToqueTarjeta::agregar},
        {true, 0, false, true, false, InsigniaTarjeta::Tipo::sinStock, ToqueTarjeta::rechazarSinStock},
        {true, -2, false, true, false, InsigniaTarjeta::Tipo::sinStock, ToqueTarjeta::rechazarSinStock},
        {true, 0, true, true, false, InsigniaTarjeta::Tipo::sinStock,
         ToqueTarjeta::agregar}, // a variant may have stock
        {false, 0, false, false, false, InsigniaTarjeta::Tipo::ninguna, ToqueTarjeta::agregar},
        {false, 3, false, false, false, InsigniaTarjeta::Tipo::ninguna, ToqueTarjeta::agregar},
    };
    for (const Caso& c : casos) {
        Producto p = prod("p", "Taco");
        p.controlarStock = c.control;
        p.enStock = c.stock;
        if (c.variantes) {
            p.variantes = {variante("v1", 30)};
        }
        EXPECT_EQ(estaSinStock(p), c.sinStock) << c.stock;
        EXPECT_EQ(tienePocoStock(p), c.poco) << c.stock;
        // With neither variant nor vehicle given, a stock badge is the only kind that can appear
        // here.
        EXPECT_EQ(resolverInsignia(p, std::nullopt, std::nullopt).tipo, c.insignia) << c.stock;
        EXPECT_EQ(resolverToque(p), c.toque) << c.stock;
    }
    Producto sinStock = conStock(prod("p", "Taco"), 0);
    EXPECT_EQ(resolverInsignia(sinStock, std::nullopt, std::nullopt).texto, QStringLiteral("SIN STOCK"));
    EXPECT_EQ(resolverInsignia(conStock(prod("p", "Taco"), 2), std::nullopt, std::nullopt).texto,
              QStringLiteral("POCO STOCK"));
}

TEST(ProductCardValuesTest, PricesInWholePesosLowestVariantAndMatchedVehicle) {
    Producto taco = prod("t", "Taco");
    taco.precioBase = 22.5;
    EXPECT_EQ(textoPrecioTarjeta(taco, std::nullopt, {}), QStringLiteral("$22.50")) << "halves away from zero";
    taco.precioBase = 1234.49;
    EXPECT_EQ(textoPrecioTarjeta(taco, std::nullopt, {}), QStringLiteral("$1,234.49"));
    // A scheduled rule's price wins.
    const PrecioFinal mitad = [](const Producto& p, const std::optional<domain::ProductoVariante>& v) {
        // The rule receives the variant when one is being priced and must start from that
        // variant's price; starting from the base price would give every size the same amount.
        // Passing {} in place of a rule means that the list price is shown.
        return (v ? v->precio : p.precioBase) / 2;
    };
    // Half of 1234.49 is 617.245, shown with two decimals. Whole amounts, such as $65 below, drop
    // the decimals.
    EXPECT_EQ(textoPrecioTarjeta(taco, std::nullopt, mitad), QStringLiteral("$617.25"));

    Producto lav = lavado(); // sedan 100, suv 150
    // The dearer variant comes first, so "Desde $65" proves that the lowest price is searched for
    // and not simply taken from the front. The rule applies to that price as well: 65 / 2 = 32.50.
    lav.variantes = {variante("v-suv", 80, "suv"), variante("v-sedan", 65, "sedan")};
    EXPECT_EQ(textoPrecioTarjeta(lav, std::nullopt, {}), QStringLiteral("Desde $65"));
    EXPECT_EQ(textoPrecioTarjeta(lav, std::nullopt, mitad), QStringLiteral("Desde $32.50"));

    // The cart's vehicle picks the variant: its price and its size label as the badge.
    const auto suv = vehiculo("suv");
    const auto elegida = varianteParaVehiculo(lav, suv);
    ASSERT_TRUE(elegida);
    EXPECT_EQ(elegida->idVariante, QStringLiteral("v-suv"));
    // Once a variant is matched, the card shows its exact price without "Desde", because there is
    // no longer a range to choose from.
    EXPECT_EQ(textoPrecioTarjeta(lav, elegida, {}), QStringLiteral("$80"));
    const auto sedan = vehiculo("sedan");
    const InsigniaTarjeta insignia = resolverInsignia(lav, varianteParaVehiculo(lav, sedan), sedan);
    EXPECT_EQ(insignia.tipo, InsigniaTarjeta::Tipo::vehiculo);
    EXPECT_EQ(insignia.texto, QStringLiteral("SEDÁN"));
    // Stock badges come first.
    EXPECT_EQ(resolverInsignia(conStock(lav, 1), elegida, suv).tipo, InsigniaTarjeta::Tipo::pocoStock);
    // No vehicle, or a product that is not a car wash: no matched variant.
    EXPECT_FALSE(varianteParaVehiculo(lav, std::nullopt));
    // The variant id is the same as the car wash one, but this product is not a car wash and its
    // variant has no size, so the id alone must not produce a match.
    Producto conVariantes = prod("x", "Refresco");
    conVariantes.variantes = {variante("v-suv", 80, QString())};
    EXPECT_FALSE(varianteParaVehiculo(conVariantes, suv));
}

// The price pill shows the whole price on the phone's three narrow columns and on the desktop's wide ones: a long
// price takes smaller figures (and the add button's room), never an ellipsis.
TEST(ProductCardValuesTest, ThePricePillShowsTheWholePriceOnNarrowAndWideCards) {
    for (const bool compacta : {true, false}) {
        for (const double ancho : {96.0, 120.0, 180.0}) {
            for (const char* precio : {"$28", "$22.50", "Desde $150", "Desde $32.50", "Desde $1,250"}) {
                SCOPED_TRACE(std::string(precio) + " in " + std::to_string(ancho) + (compacta ? " compact" : ""));
                ProductCardView vista;
                vista.compacta = compacta;
                vista.precio = QString::fromUtf8(precio);
                // The photo does not start at the origin, so a pill positioned without adding the
                // photo's own offset would fail the containment check.
                const QRectF foto(6, 6, ancho, ancho);
                const auto pildora = ProductCard::pildoraPrecio(foto, vista);
                // The font is rebuilt from the pixel size the pill reports and measured in bold.
                // If the card painted the price in another weight, this measurement would no
                // longer stand for what appears on screen.
                QFont figuras;
                figuras.setPixelSize(pildora.px);
                figuras.setWeight(QFont::Bold);
                // The text may use the pill's width less the padding on both sides, with one pixel
                // of slack for rounding.
                EXPECT_LE(QFontMetricsF(figuras).horizontalAdvance(vista.precio),
                          pildora.pildora.width() - 2 * pildora.relleno + 1);
                EXPECT_TRUE(foto.contains(pildora.pildora));
                // Shrinking has a floor of 10 px, so a long price cannot be made to fit by
                // becoming unreadable.
                EXPECT_GE(pildora.px, 10);
            }
        }
    }
}

// Plain fakes of the two dialogs: they record what they were opened with and answer when told.
struct Dialogos {
    int identificaciones = 0;
    std::function<void()> cerrarIdentificacion;
    int hojas = 0;
    std::vector<domain::OpcionPersonalizacion> preseleccionadas;
    std::function<void(std::optional<ConfiguracionPedido>)> responderHoja;

    // The returned callbacks capture this object's address, so it must outlive them and must not
    // be moved or copied while they are in use. The counters belong to the object and not to the
    // returned value, so they keep adding up over several taps in one test.
    AgregarAlCarritoDeps deps(CartProvider* carrito, PrecioFinal precio = {}) {
        AgregarAlCarritoDeps d;
        d.carrito = carrito;
        d.precioFinal = std::move(precio);
        // The callback is stored and not called, which keeps the dialog "open" until the test
        // closes it and lets the test check the state in between.
        d.identificarCliente = [this](QWidget*, std::function<void()> listo) {
            ++identificaciones;
            cerrarIdentificacion = std::move(listo);
        };
        d.abrirModificadores = [this](QWidget*, const Producto&, const std::vector<domain::OpcionPersonalizacion>& pre,
                                      std::function<void(std::optional<ConfiguracionPedido>)> fin) {
            ++hojas;
            preseleccionadas = pre;
            // Only the newest callback is kept, so an answer goes to the sheet that was opened
            // last.
            responderHoja = std::move(fin);
        };
        return d;
    }
};

// Stands for what the modifier sheet hands back when the user confirms.
ConfiguracionPedido configuracion(const Producto& p, std::optional<domain::ProductoVariante> v = {}, int cantidad = 1) {
    ConfiguracionPedido c;
    c.producto = p;
    c.variante = std::move(v);
    c.cantidad = cantidad;
    return c;
}

TEST(AgregarAlCarritoTest, SheetAnswersBecomeLinesWithTheScheduledPriceWithinTolerance) {
    QWidget contexto;
    CartProvider carrito;
    Dialogos dialogos;
    double precioRegla = 40.0005;
    // The rule captures the price by reference, so changing precioRegla changes what each later
    // call returns.
    const PrecioFinal regla = [&](const Producto&, const std::optional<domain::ProductoVariante>&) {
        return precioRegla;
    };
    Producto taco = prod("t", "Taco");
    taco.precioBase = 40;

    struct Caso {
        double regla;
        std::optional<double> ajustado;
    };
    // A line stores an adjusted price only if the rule differs from the list price by more than
    // 0.001. Against 40, the values 40.0005 and 40.001 are treated as equal and leave it empty,
    // while 40.0011 and the discount to 32 are stored.
    const Caso casos[] = {{40.0005, std::nullopt}, {40.001, std::nullopt}, {40.0011, 40.0011}, {32, 32}};
    for (const Caso& c : casos) {
        precioRegla = c.regla;
        const auto antes = carrito.state().items().size();
        onAddProductoAlCarrito(&contexto, dialogos.deps(&carrito, regla), taco);
        // Calling an empty std::function throws, so the test stops here if the sheet was not
        // opened.
        ASSERT_TRUE(dialogos.responderHoja);
        EXPECT_EQ(carrito.state().items().size(), antes) << "nothing before the sheet answers";
        dialogos.responderHoja(configuracion(taco, std::nullopt, 3));
        // The first two rows produce identical lines, same product, quantity and no adjustment,
        // yet the count still grows by one each time: equal configurations are not merged.
        ASSERT_EQ(carrito.state().items().size(), antes + 1);
        const auto& linea = carrito.state().items().back();
        EXPECT_EQ(linea.precioUnitarioAjustado, c.ajustado) << c.regla;
        EXPECT_EQ(linea.qty, 3);
    }
    // The base of a variant line is the variant's price.
    precioRegla = 55;
    // The rule's 55 equals the variant's price, so nothing is adjusted, even though the product's
    // own base price is 40.
    EXPECT_EQ(lineaDesdeConfiguracion(configuracion(taco, variante("v", 55)), regla).precioUnitarioAjustado,
              std::nullopt);
    // A weighed line is one unit of its weight.
    ConfiguracionPedido granel = configuracion(taco, std::nullopt, 7);
    // The weight takes over from the quantity: 7 units at 750 g become one unit of 750 g, so the
    // amount is not multiplied twice.
    granel.pesoGramos = 750;
    const ConfiguracionLinea pesada = lineaDesdeConfiguracion(granel, {});
    EXPECT_EQ(pesada.qty, 1);
    EXPECT_EQ(pesada.pesoGramos, 750);

    // A closed sheet adds nothing; options matching the search arrive ticked.
    const auto antes = carrito.state().items().size();
    domain::OpcionPersonalizacion queso;
    queso.id = QStringLiteral("queso");
    onAddProductoAlCarrito(&contexto, dialogos.deps(&carrito), taco, {queso});
    ASSERT_EQ(dialogos.preseleccionadas.size(), 1u);
    EXPECT_EQ(dialogos.preseleccionadas[0].id, QStringLiteral("queso"));
    // An answer without a value means that the sheet was closed without confirming.
    dialogos.responderHoja(std::nullopt);
    EXPECT_EQ(carrito.state().items().size(), antes);
    EXPECT_EQ(dialogos.identificaciones, 0) << "not a car wash";
}

// The identification dialog reports only that it closed, not what was chosen. The code has to look
// at the cart afterwards, which is why the test sets the vehicle before it calls
// cerrarIdentificacion.
TEST(AgregarAlCarritoTest, CarWashNeedsAVehicleFirst) {
    QWidget contexto;
    contexto.resize(400, 300);
    CartProvider carrito;
    Dialogos dialogos;
    const Producto lav = lavado();

    // The dialog closes without a vehicle: amber message, no sheet, nothing added.
    onAddProductoAlCarrito(&contexto, dialogos.deps(&carrito), lav);
    EXPECT_EQ(dialogos.identificaciones, 1);
    EXPECT_EQ(dialogos.hojas, 0) << "the sheet waits for the dialog";
    dialogos.cerrarIdentificacion();
    EXPECT_EQ(dialogos.hojas, 0);
    // The message is created as a child of the context widget, so it can be found there and
    // nowhere else needs searching.
    const auto barras = contexto.findChildren<SnackBar*>();
    ASSERT_EQ(barras.size(), 1);
    EXPECT_EQ(barras[0]->text(), kMensajeAutolavadoSinVehiculo);
    EXPECT_EQ(barras[0]->kind(), SnackBar::Kind::warning);
    EXPECT_TRUE(carrito.state().isEmpty());

    // The dialog sets a vehicle: the sheet opens and the line lands.
    onAddProductoAlCarrito(&contexto, dialogos.deps(&carrito), lav);
    carrito.setVehiculo(vehiculo("sedan"));
    dialogos.cerrarIdentificacion();
    ASSERT_EQ(dialogos.hojas, 1);
    dialogos.responderHoja(configuracion(lav, lav.variantes[0]));
    EXPECT_EQ(carrito.state().items().size(), 1u);

    // With a vehicle already in the cart the dialog is not offered.
    onAddProductoAlCarrito(&contexto, dialogos.deps(&carrito), lav);
    // The counter stands at 2 from the two earlier taps and must not rise, while the sheet count
    // goes from 1 to 2.
    EXPECT_EQ(dialogos.identificaciones, 2);
    EXPECT_EQ(dialogos.hojas, 2);

    // The context gone while the dialog was open: nothing opens and nothing crashes.
    carrito.setVehiculo(std::nullopt);
    // Allocated by hand so that it can be destroyed while the dialog still holds its callback.
    auto* efimero = new QWidget;
    onAddProductoAlCarrito(efimero, dialogos.deps(&carrito), lav);
    delete efimero;
    // With a vehicle in the cart, the missing context is the only reason left for the sheet to
    // stay closed. Without this line the check would also pass through the no-vehicle path.
    carrito.setVehiculo(vehiculo("sedan"));
    dialogos.cerrarIdentificacion();
    EXPECT_EQ(dialogos.hojas, 2);
}

} // namespace
} // namespace korvel::test
