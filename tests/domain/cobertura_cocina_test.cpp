// Whether a product reaches some kitchen: general kitchen, stations by kitchen mode, staff when there are none.

#include "app/domain/services/cobertura_cocina_helper.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

// The category is optional so a test can give none at all, which differs from an empty text.
// Passing activo = false builds a product that the list of uncovered products must leave out.
Producto producto(const QString& id, std::optional<QString> categoria, bool activo = true) {
    Producto p;
    p.id = id;
    p.idCategoria = std::move(categoria);
    p.activo = activo;
    return p;
}

PrinterConfig impresora(const QString& id, bool activa = true) {
    PrinterConfig p;
    p.id = id;
    p.activa = activa;
    return p;
}

// The printer fields keep the entity's defaults, so a case that needs printers sets tieneImpresora
// and impresoras on the result itself.
EstacionCocina estacion(QStringList categorias, QStringList productos = {}, bool todo = false) {
    EstacionCocina e;
    e.id = "k1";
    e.categorias = std::move(categorias);
    e.productos = std::move(productos);
    e.todoElMenu = todo;
    return e;
}

// The flags are given by position, so reordering the members of ReglasCobertura would change what
// these constants mean without a compile error. kMixto sets both of the flags that kDigital and
// kImpresora set one at a time.
const ReglasCobertura kDigital{false, false, true, false};
const ReglasCobertura kImpresora{false, true, false, false};
const ReglasCobertura kMixto{false, true, true, false};

TEST(CoberturaCocinaTest, FilterMatchOrder) {
    using H = CoberturaCocinaHelper;
    // The whole-menu flag is enough by itself: both lists are empty and the product has no
    // category, yet it matches.
    EXPECT_TRUE(H::productoCoincideConFiltro({}, std::nullopt, "p1", {}, true));
    // The product id is listed, so it matches although category c1 is not in the filter. The next
    // case is the reverse: the category fits, but a non-empty product list without p1 refuses it.
    EXPECT_TRUE(H::productoCoincideConFiltro({"c9"}, QString("c1"), "p1", {"p1"}, false));
    EXPECT_FALSE(H::productoCoincideConFiltro({"c1"}, QString("c1"), "p1", {"p2"}, false)); // products decide
    // A blank entry in the product list must not match a product whose id is blank too.
    EXPECT_FALSE(H::productoCoincideConFiltro({}, std::nullopt, "", {""}, false));
    EXPECT_TRUE(H::productoCoincideConFiltro({"c1"}, QString("c1"), "p1", {}, false));
    EXPECT_FALSE(H::productoCoincideConFiltro({"c1"}, std::nullopt, "p1", {}, false));
    // An empty category text counts as no category, and only the reserved entry lets such a
    // product in. The case above lacks that entry and is refused.
    EXPECT_TRUE(H::productoCoincideConFiltro({"__sin_categoria__"}, QString(""), "p1", {}, false));
    // Two empty lists match nothing here. An employee with no filter at all is treated the other
    // way and covers the product, as the staff test shows.
    EXPECT_FALSE(H::productoCoincideConFiltro({}, QString("c1"), "p1", {}, false));
}

// Each case passes one station and an empty staff list, so the answer can come only from the
// station and the rules.
TEST(CoberturaCocinaTest, StationsCountByKitchenMode) {
    const auto taco = producto("p1", "c1");
    auto sinImpresora = estacion({"c1"});
    auto conImpresora = estacion({"c1"});
    conImpresora.tieneImpresora = true;
    conImpresora.impresoras = {impresora("i1")};
    // Printer i1 itself stays active and is only named in the switched-off list. That is enough to
    // lose coverage under kImpresora, while kDigital does not look at it.
    auto apagada = conImpresora;
    apagada.impresorasApagadas = {"i1"};
    // It takes the whole menu, so nothing but activa = false can explain a refusal.
    auto inactiva = estacion({}, {}, true);
    inactiva.activa = false;

    struct Caso {
        const char* nombre;
        EstacionCocina cocina;
        ReglasCobertura reglas;
        bool cubre;
    };
    const std::vector<Caso> casos{
        {"digital sin impresoras", sinImpresora, kDigital, true},
        {"impresora sin impresoras", sinImpresora, kImpresora, false},
        {"mixto sin impresoras", sinImpresora, kMixto, true},
        {"impresora con activa", conImpresora, kImpresora, true},
        {"impresora apagada", apagada, kImpresora, false},
        {"digital apagada", apagada, kDigital, true},
        {"estacion inactiva con todo", inactiva, kDigital, false},
        {"productos mandan", estacion({"c1"}, {"p2"}), kDigital, false},
    };
    for (const auto& c : casos) {
        // Adds the case's name to a failure, since the expectation is the same line for the whole
        // table.
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(CoberturaCocinaHelper::productoTieneCocinaAsignada({c.cocina}, {}, c.reglas, taco), c.cubre);
    }
    // General kitchen with an active printer covers everything; with all switched off it falls through.
    ReglasCobertura general = kImpresora;
    // The station used here has no printer and the rules ask for one, so it cannot cover the
    // product itself. A true answer therefore proves the general kitchen decided, and the false
    // one that the station was asked next.
    general.modoCocinaGeneral = true;
    general.hayImpresorasGeneralesActivas = true;
    EXPECT_TRUE(CoberturaCocinaHelper::productoTieneCocinaAsignada({sinImpresora}, {}, general, taco));
    general.hayImpresorasGeneralesActivas = false;
    EXPECT_FALSE(CoberturaCocinaHelper::productoTieneCocinaAsignada({sinImpresora}, {}, general, taco));
    // A product without category only through "__sin_categoria__".
    EXPECT_FALSE(CoberturaCocinaHelper::productoTieneCocinaAsignada({estacion({"c1"})}, {}, kDigital,
                                                                    producto("p3", std::nullopt)));
    // The reserved entry works beside ordinary categories; it is the only difference from the
    // refused check before it.
    EXPECT_TRUE(CoberturaCocinaHelper::productoTieneCocinaAsignada({estacion({"c1", "__sin_categoria__"})}, {},
                                                                   kDigital, producto("p3", std::nullopt)));
}

// With no stations the employees are asked. Each step changes the same employee a little, so the
// order of the steps matters.
TEST(CoberturaCocinaTest, WithoutStationsTheStaffDecides) {
    Empleado cocinero;
    cocinero.rol = UserRole::cocinero;
    cocinero.roles = {UserRole::cocinero};
    Empleado admin;
    admin.rol = UserRole::admin;
    admin.roles = {UserRole::admin};
    const auto taco = producto("p1", "c1");

    // The cook has no printer assigned yet, so he does not count even under digital rules.
    EXPECT_FALSE(CoberturaCocinaHelper::productoTieneCocinaAsignada({}, {cocinero}, kDigital, taco));
    cocinero.impresora = impresora("caja");
    EXPECT_TRUE(CoberturaCocinaHelper::productoTieneCocinaAsignada({}, {cocinero}, kDigital, taco));
    // The filter names c2 and the product is in c1, so the cook who covered it a moment ago no
    // longer does.
    cocinero.filtroKds = core::json::Json{{"categorias", {"c2"}}};
    EXPECT_FALSE(CoberturaCocinaHelper::productoTieneCocinaAsignada({}, {cocinero}, kDigital, taco));
    // The filter is removed as well, so that the suspended access alone explains the refusal.
    cocinero.estadoAcceso = false;
    cocinero.filtroKds.reset();
    EXPECT_FALSE(CoberturaCocinaHelper::productoTieneCocinaAsignada({}, {cocinero}, kDigital, taco));

    // The ordinary printer that was enough for a cook is not enough for an admin, who needs
    // impresoraCocina.
    admin.impresora = impresora("caja");
    EXPECT_FALSE(CoberturaCocinaHelper::productoTieneCocinaAsignada({}, {admin}, kDigital, taco));
    admin.impresoraCocina = impresora("cocina");
    EXPECT_TRUE(CoberturaCocinaHelper::productoTieneCocinaAsignada({}, {admin}, kDigital, taco));
    // An admin set to general kitchen stops counting through the kitchen printer, which stays
    // assigned.
    admin.modoCocinaGeneral = true;
    EXPECT_FALSE(CoberturaCocinaHelper::productoTieneCocinaAsignada({}, {admin}, kDigital, taco));
}

// p1 is covered through c1 and p3 is inactive, which leaves p2 and p4 in the order they were
// given.
TEST(CoberturaCocinaTest, ProductsWithoutKitchenAreTheActiveOnesInOrder) {
    const std::vector<Producto> productos{producto("p1", "c1"), producto("p2", "c2"), producto("p3", "c2", false),
                                          producto("p4", "c3")};
    const auto sin = CoberturaCocinaHelper::obtenerProductosSinCocina({estacion({"c1"})}, {}, kDigital, productos);
    // Stops the test on a wrong size, because the lines below index the vector.
    ASSERT_EQ(sin.size(), 2u);
    EXPECT_EQ(sin[0].id, "p2");
    EXPECT_EQ(sin[1].id, "p4");
    // Nothing here could cover the product, so the empty result comes from its being inactive.
    EXPECT_TRUE(CoberturaCocinaHelper::obtenerProductosSinCocina({}, {}, kDigital, {producto("x", {}, false)}).empty());
}

} // namespace
} // namespace korvel::domain
