// The consumer-app publishing state as plain values: each change applies itself and puts back exactly what it
// replaced; the panel's search in both forms and its wide selection; the availability dialog's time reading and
// day order; the settings cards' amounts (to the centavo), margin labels and the live pick-up example.

#include "app/presentation/providers/visibilidad_b2c/visibilidad_b2c_estado.h"
#include "app/presentation/screens/configuracion/widgets/b2c_catalogo_reglas.h"
#include "app/presentation/screens/configuracion/widgets/b2c_tarjetas_reglas.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using domain::Categoria;
using domain::Producto;
using visibilidad_b2c::Catalogo;

// Builds a small catalogue of plain values and runs the publishing, search, availability and
// settings functions on it, with no window or storage involved. The builders feed catalogo(), and
// the tests that need a whole catalogue start from a new copy of it, so a change made in one
// cannot reach another. Functions that change a catalogue hand back an optional undo, and the
// tests compare the state before the change, after it and after the undo. Search functions return
// positions in the product list rather than products, so their results only make sense together
// with the catalogue they were asked about.
Categoria categoria(const QString& id, const QString& nombre, bool publicado = true) {
    Categoria c;
    c.idCategoria = id;
    c.nombre = nombre;
    c.publicadoB2c = publicado;
    return c;
}

// A category of nullopt makes a product without category; an empty string is a different value
// that a later test covers separately. The id is taken by value so that it can be moved into the
// product. Days and hours are not set here and keep the defaults of Producto.
Producto producto(const QString& id, const QString& nombre, std::optional<QString> idCategoria, bool publicado = true) {
    Producto p;
    p.id = id;
    p.nombre = nombre;
    p.idCategoria = std::move(idCategoria);
    p.publicadoB2c = publicado;
    return p;
}

// Tacos (published) with two products, Postres (hidden) with one hidden and one published, one product without
// category.
Catalogo catalogo() {
    Catalogo c;
    c.categorias = {categoria(u"tacos"_s, u"Tacos"_s), categoria(u"postres"_s, u"Postres"_s, false)};
    // The order is part of the fixture: 0 pastor, 1 suadero, 2 flan, 3 pay, 4 agua. Tests index
    // into it directly, and the expected flags and card texts follow it, so a product inserted in
    // the middle shifts them.
    c.productos = {producto(u"pastor"_s, u"Taco al pastor"_s, u"tacos"_s),
                   producto(u"suadero"_s, u"Taco de suadero"_s, u"tacos"_s),
                   producto(u"flan"_s, u"Flan napolitano"_s, u"postres"_s, false),
                   producto(u"pay"_s, u"Pay de queso"_s, u"postres"_s),
                   producto(u"agua"_s, u"Agua de jamaica"_s, std::nullopt)};
    return c;
}

// Flattens the flags into one list, categories first and then products, so one comparison covers
// the whole catalogue. The untouched fixture gives true, false for the categories and true, true,
// false, true, true for the products.
std::vector<bool> publicados(const Catalogo& c) {
    std::vector<bool> out;
    for (const auto& x : c.categorias) {
        out.push_back(x.publicadoB2c);
    }
    for (const auto& p : c.productos) {
        out.push_back(p.publicadoB2c);
    }
    return out;
}

TEST(VisibilidadB2cEstado, EachChangeAppliesItselfAndUndoesExactlyWhatItReplaced) {
    using Cambio = std::function<std::optional<visibilidad_b2c::Deshacer>(Catalogo&)>;
    // Each change is wrapped in a lambda of one common type, so a single loop can run them
    // whatever arguments they take. The id-based ones return an empty optional when the id is not
    // held.
    struct Caso {
        const char* nombre;
        Cambio cambio;
        // Categories then products, after the change.
        std::vector<bool> despues;
    };
    // Publishing Postres raises its own flag and that of flan, while pay was already published.
    // Its undo must therefore hide flan again and leave pay alone; clearing every product of the
    // category would not give the old state back. Hiding Tacos changes the first flag only.
    const std::vector<Caso> casos = {
        {"publishing a category publishes its products",
         [](Catalogo& c) { return visibilidad_b2c::publicarCategoria(c, u"postres"_s, true); },
         {true, true, true, true, true, true, true}},
        {"hiding a category leaves its products",
         [](Catalogo& c) { return visibilidad_b2c::publicarCategoria(c, u"tacos"_s, false); },
         {false, false, true, true, false, true, true}},
        {"one product",
         [](Catalogo& c) { return visibilidad_b2c::publicarProducto(c, u"flan"_s, true); },
         {true, false, true, true, true, true, true}},
        {"hide everything",
         [](Catalogo& c) { return std::optional(visibilidad_b2c::publicarTodo(c, false)); },
         {false, false, false, false, false, false, false}},
        {"show everything",
         [](Catalogo& c) { return std::optional(visibilidad_b2c::publicarTodo(c, true)); },
         {true, true, true, true, true, true, true}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Catalogo c = catalogo();
        const auto antes = publicados(c);
        const auto deshacer = caso.cambio(c);
        // Has to stop the test on failure, because the undo is dereferenced below and an empty
        // optional must not be.
        ASSERT_TRUE(deshacer.has_value());
        EXPECT_EQ(publicados(c), caso.despues);
        deshacer->aplicar(c);
        EXPECT_EQ(publicados(c), antes);
    }
}

TEST(VisibilidadB2cEstado, AnIdNotHeldChangesNothing) {
    Catalogo c = catalogo();
    const auto antes = publicados(c);
    // The returned optional is tested as a bool: no undo means that nothing was done.
    EXPECT_FALSE(visibilidad_b2c::publicarCategoria(c, u"inactiva"_s, true));
    EXPECT_FALSE(visibilidad_b2c::publicarProducto(c, u"otro"_s, false));
    EXPECT_FALSE(visibilidad_b2c::cambiarVentanaCategoria(c, u"otra"_s, {{1}, u"08:00:00"_s, u"09:00:00"_s}));
    EXPECT_FALSE(visibilidad_b2c::cambiarVentanaProducto(c, u"otro"_s, {{1}, u"08:00:00"_s, u"09:00:00"_s}));
    EXPECT_EQ(publicados(c), antes);
}

TEST(VisibilidadB2cEstado, AWindowIsWrittenAsGivenAndItsUndoLeavesAReloadedListAlone) {
    Catalogo c = catalogo();
    // The window is given as days, start and end. Both the days and the hours are out of order on
    // purpose, to show that nothing sorts or corrects them.
    const auto deshacer = visibilidad_b2c::cambiarVentanaProducto(c, u"pay"_s, {{5, 1}, u"18:00:00"_s, u"10:00:00"_s});
    ASSERT_TRUE(deshacer);
    EXPECT_EQ(c.productos[3].diasDisponible, (std::vector<int>{5, 1})) << "tap order, not sorted";
    EXPECT_EQ(c.productos[3].horaDisponibleFin, u"10:00:00"_s) << "an end before the start is kept";
    // A reload in between replaced the list: the undo must not write the old element over another product.
    Catalogo recargado = c;
    std::swap(recargado.productos[3], recargado.productos[0]);
    // The undo was made for pay at position 3, where this copy now holds pastor. It neither
    // overwrites pastor nor follows pay to position 0, which keeps the changed days 5 and 1.
    deshacer->aplicar(recargado);
    EXPECT_EQ(recargado.productos[3].id, u"pastor"_s);
    EXPECT_EQ(recargado.productos[0].diasDisponible, (std::vector<int>{5, 1}));
    // Applying an undo does not use it up: the same one still works on the list where pay is in
    // its place.
    deshacer->aplicar(c);
    // The fixture never sets the days, so all seven are the default of a new product, restored by
    // the undo.
    EXPECT_EQ(c.productos[3].diasDisponible, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

// Only a product that names a category missing from the list is dropped, here b. Products with no
// category stay, and the order of the rest is kept.
TEST(VisibilidadB2cEstado, ProductsOfACategoryNotHeldAreLeftOut) {
    const std::vector<Categoria> categorias{categoria(u"tacos"_s, u"Tacos"_s)};
    const auto held = visibilidad_b2c::productosCargados(
        categorias, {producto(u"a"_s, u"A"_s, u"tacos"_s), producto(u"b"_s, u"B"_s, u"inactiva"_s),
                     producto(u"c"_s, u"C"_s, std::nullopt), producto(u"d"_s, u"D"_s, QString())});
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0].id, u"a"_s);
    EXPECT_EQ(held[1].id, u"c"_s);
    EXPECT_EQ(held[2].id, u"d"_s) << "an empty category id is no category";
}

// The product names of the narrow form's cards, each card as "Category: names".
QStringList tarjetas(const Catalogo& c, const QString& texto) {
    QStringList out;
    // Each group holds positions in c.productos and, where it has a category, a position in
    // c.categorias.
    for (const auto& g : b2c_catalogo::gruposMovil(c, b2c_catalogo::consultaDe(texto))) {
        QStringList nombres;
        for (auto i : g.productos) {
            nombres << c.productos[i].nombre;
        }
        // The test asks whether a category is present, not whether its position is non-zero, so
        // Tacos at position 0 still gets its name.
        out << (g.categoria ? c.categorias[*g.categoria].nombre : u"Sin categoría"_s) + u": "_s + nombres.join(u", "_s);
    }
    return out;
}

// The wide form's result is one flat list without groups, turned into names in the order the
// search returned them.
QStringList busquedaAncha(const Catalogo& c, const QString& texto) {
    QStringList out;
    for (auto i : b2c_catalogo::busquedaTablet(c, b2c_catalogo::consultaDe(texto))) {
        out << c.productos[i].nombre;
    }
    return out;
}

TEST(B2cCatalogoBusqueda, BothFormsFollowTheirOwnRules) {
    const Catalogo c = catalogo();
    struct Caso {
        QString texto;
        QStringList angosta;
        QStringList ancha;
    };
    // The text is trimmed and compared without regard to case. A group with no match left gives no
    // card, so "pastor" yields Tacos alone. "categoría" finds nothing, which also shows that the
    // group of products without category has no name to search.
    const std::vector<Caso> casos = {
        {u""_s,
         {u"Tacos: Taco al pastor, Taco de suadero"_s, u"Postres: Flan napolitano, Pay de queso"_s,
          u"Sin categoría: Agua de jamaica"_s},
         {u"Taco al pastor"_s, u"Taco de suadero"_s, u"Flan napolitano"_s, u"Pay de queso"_s, u"Agua de jamaica"_s}},
        // A category whose name matches keeps all its products in the narrow form only.
        {u"  POSTRES "_s, {u"Postres: Flan napolitano, Pay de queso"_s}, {}},
        {u"pastor"_s, {u"Tacos: Taco al pastor"_s}, {u"Taco al pastor"_s}},
        {u"de"_s,
         {u"Tacos: Taco de suadero"_s, u"Postres: Pay de queso"_s, u"Sin categoría: Agua de jamaica"_s},
         {u"Taco de suadero"_s, u"Pay de queso"_s, u"Agua de jamaica"_s}},
        // Plain containment: no accent folding.
        {u"categoría"_s, {}, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        EXPECT_EQ(tarjetas(c, caso.texto), caso.angosta);
        EXPECT_EQ(busquedaAncha(c, caso.texto), caso.ancha);
    }
}

TEST(B2cCatalogoBusqueda, TheWideSelectionFallsBackInOrder) {
    Catalogo c = catalogo();
    // With nothing chosen the first category is taken; a chosen one that is held wins, even a
    // hidden one such as Postres.
    EXPECT_EQ(b2c_catalogo::seleccionTablet(c, std::nullopt), u"tacos"_s);
    EXPECT_EQ(b2c_catalogo::seleccionTablet(c, u"postres"_s), u"postres"_s);
    // With the categories gone but products left, the selection falls to the entry for products
    // without category. Once the products go too there is nothing to select.
    c.categorias.clear();
    EXPECT_EQ(b2c_catalogo::seleccionTablet(c, std::nullopt), b2c_catalogo::kSinCategoria);
    c.productos.clear();
    EXPECT_EQ(b2c_catalogo::seleccionTablet(c, std::nullopt), std::nullopt);
    EXPECT_TRUE(b2c_catalogo::productosDe(c, b2c_catalogo::kSinCategoria).empty());
}

// The answer comes from the category's flag and not from the product's own. A product without
// category has nothing above it that could be hidden.
TEST(B2cCatalogoBusqueda, AProductIsDimmedOnlyUnderAHiddenCategory) {
    const Catalogo c = catalogo();
    EXPECT_FALSE(b2c_catalogo::categoriaOculta(c, c.productos[0]));
    EXPECT_TRUE(b2c_catalogo::categoriaOculta(c, c.productos[3])) << "published itself, under a hidden category";
    EXPECT_FALSE(b2c_catalogo::categoriaOculta(c, c.productos[4]));
}

TEST(DisponibilidadB2c, StoredTimesOpenClampedAndSaveWithZeroSeconds) {
    struct Caso {
        QString guardada;
        core::TimeOfDay abre;
        QString guardaSinCambios;
    };
    // Hour and minute are read separately: an unreadable part becomes 0 while the other is kept,
    // so "aa:30" gives 00:30. Each is then held to its range, so 25:75 gives 23:59. Text without a
    // colon, such as "9", opens at midnight and not at nine.
    const std::vector<Caso> casos = {
        {u"23:59:59"_s, {23, 59}, u"23:59:00"_s}, {u"00:00:00"_s, {0, 0}, u"00:00:00"_s},
        {u""_s, {0, 0}, u"00:00:00"_s},           {u"9"_s, {0, 0}, u"00:00:00"_s},
        {u" 7 : 5"_s, {7, 5}, u"07:05:00"_s},     {u"25:75:00"_s, {23, 59}, u"23:59:00"_s},
        {u"-3:xx"_s, {0, 0}, u"00:00:00"_s},      {u"aa:30"_s, {0, 30}, u"00:30:00"_s},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.guardada.toStdString());
        const core::TimeOfDay hora = b2c_catalogo::horaDeTexto(caso.guardada);
        EXPECT_EQ(hora, caso.abre);
        // Saving without touching the dialog can still change the stored text: 23:59:59 comes back
        // as 23:59:00.
        EXPECT_EQ(b2c_catalogo::textoDeHora(hora), caso.guardaSinCambios);
    }
}

TEST(DisponibilidadB2c, DaysStayInTapOrder) {
    std::vector<int> dias{1, 2, 3, 4, 5, 6, 7};
    // Removing 3 and then 1 leaves 2, 4, 5, 6, 7. Switching 3 on appends it at the end, and
    // switching it on again adds no second 3.
    dias = b2c_catalogo::alternarDia(dias, 3, false);
    dias = b2c_catalogo::alternarDia(dias, 1, false);
    dias = b2c_catalogo::alternarDia(dias, 3, true);
    dias = b2c_catalogo::alternarDia(dias, 3, true);
    EXPECT_EQ(dias, (std::vector<int>{2, 4, 5, 6, 7, 3}));
    for (int d = 1; d <= 7; ++d) {
        dias = b2c_catalogo::alternarDia(dias, d, false);
    }
    EXPECT_TRUE(dias.empty()) << "no day at all is allowed";
}

TEST(B2cTarjetas, AmountsAreReadToTheCentavo) {
    struct Caso {
        QString texto;
        std::optional<double> monto;
    };
    // One stray letter rejects the whole text rather than reading the digits before it, and spaces
    // around the number are ignored. 1e400 is too large for a double and gives no amount instead
    // of infinity.
    const std::vector<Caso> casos = {{u"10.50"_s, 10.50},      {u"0.01"_s, 0.01},         {u" 35.75 "_s, 35.75},
                                     {u"300"_s, 300.0},        {u"."_s, std::nullopt},    {u""_s, std::nullopt},
                                     {u"12a"_s, std::nullopt}, {u"1e400"_s, std::nullopt}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        EXPECT_EQ(b2c_tarjetas::montoDe(caso.texto), caso.monto);
    }
}

TEST(B2cTarjetas, MarginLabelsAndTheLivePickUpExample) {
    // Below an hour the label counts minutes; from 60 on it counts hours, with a decimal only
    // where needed: 90 / 60 is 1.5, 120 / 60 is 2.
    const std::vector<std::pair<int, QString>> rotulos = {{15, u"15 min"_s}, {30, u"30 min"_s}, {45, u"45 min"_s},
                                                          {60, u"1 hr"_s},   {90, u"1.5 hr"_s}, {120, u"2 hr"_s}};
    for (const auto& [minutos, rotulo] : rotulos) {
        EXPECT_EQ(b2c_tarjetas::formatoMinutos(minutos), rotulo);
    }
    // 23:10 plus 90 minutes passes midnight to 00:40, and hour 0 is shown as 12 AM.
    EXPECT_EQ(b2c_tarjetas::ejemploHoraRecoleccion(QTime(23, 10), 90), u"12:40 AM"_s);
    EXPECT_EQ(b2c_tarjetas::ejemploHoraRecoleccion(QTime(11, 45), 15), u"12:00 PM"_s);
    EXPECT_EQ(b2c_tarjetas::ejemploHoraRecoleccion(QTime(13, 5), 0), u"1:05 PM"_s);
    EXPECT_EQ(b2c_tarjetas::ejemploHoraRecoleccion(QTime(9, 0), 30), u"9:30 AM"_s);
}

// Values outside the range move to the nearest limit, 0 to 1 and 80 to 50, instead of being
// refused.
TEST(B2cTarjetas, CapacityIsHeldBetweenOneAndFifty) {
    EXPECT_EQ(b2c_tarjetas::capacidadLimitada(0), 1);
    EXPECT_EQ(b2c_tarjetas::capacidadLimitada(80), 50);
    EXPECT_EQ(b2c_tarjetas::capacidadLimitada(7), 7);
}

} // namespace
} // namespace korvel::ui
