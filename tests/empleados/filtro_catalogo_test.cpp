// The restricted catalogue filter: the whole menu while searching, a category's switch over what the search shows,
// the last product of a category, uncategorised products, other cooks' lines, and real taps on the list.

#include "app/presentation/screens/empleados/widgets/form/filtro_catalogo_cocina_widget.h"
#include "app/presentation/widgets/toggle_switch.h"

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace korvel::ui {
namespace {

using domain::Categoria;
using domain::Empleado;
using domain::Producto;
using domain::UserRole;
using namespace Qt::StringLiterals;

Categoria categoria(const QString& id, const QString& nombre) {
    Categoria c;
    c.idCategoria = id;
    c.idNegocio = u"n1"_s;
    c.nombre = nombre;
    return c;
}

// An empty cat stands for a product without a category; an id that is not among the categories
// gives the other kind of orphan.
Producto producto(const QString& id, const QString& nombre, std::optional<QString> cat) {
    Producto p;
    p.id = id;
    p.nombre = nombre;
    p.idCategoria = std::move(cat);
    return p;
}

// Three categories and five products, chosen for their edge cases: "postres" has no products, "x1"
// has no category and "x2" points to a category, "borrada", that is not in the list. Together with
// the group for those two, the model has four groups.
struct Catalogo {
    Catalogo() {
        modelo.setCatalogo(
            {categoria(u"tacos"_s, u"Tacos"_s), categoria(u"bebidas"_s, u"Bebidas"_s),
             categoria(u"postres"_s, u"Postres"_s)},
            {producto(u"t1"_s, u"Taco de pastor"_s, u"tacos"_s), producto(u"t2"_s, u"Taco de suadero"_s, u"tacos"_s),
             producto(u"b1"_s, u"Horchata"_s, u"bebidas"_s), producto(u"x1"_s, u"Salsa extra"_s, std::nullopt),
             producto(u"x2"_s, u"Tortillas"_s, u"borrada"_s)});
    }
    FiltroCatalogoModelo modelo;
};

TEST(FiltroCatalogo, WholeMenuWhileSearchingTakesEverything) {
    Catalogo c;
    // The search text is trimmed and lowercased on the way in, so "  TACO " is kept as "taco".
    c.modelo.setBusqueda(u"  TACO "_s);
    EXPECT_EQ(c.modelo.busqueda(), u"taco"_s);
    // The con... methods return the value that a tap would produce and leave the model as it is;
    // setValor() applies one. Here two products match "taco", yet the result holds five products
    // and four categories, as the search does not limit this switch.
    const auto v = c.modelo.conTodo(true);
    EXPECT_TRUE(v.todoElMenu);
    EXPECT_EQ(v.categorias, (QStringList{u"tacos"_s, u"bebidas"_s, u"postres"_s,
                                         QString::fromLatin1(FiltroCatalogoModelo::kSinCategoria)}));
    EXPECT_EQ(v.productos.size(), 5);
    const auto apagado = c.modelo.conTodo(false);
    EXPECT_FALSE(apagado.todoElMenu);
    EXPECT_TRUE(apagado.categorias.isEmpty());
    EXPECT_TRUE(apagado.productos.isEmpty());
}

TEST(FiltroCatalogo, SearchShowsOpenCardsWithMatchesOnlyAndACategorySwitchTakesWhatIsShown) {
    Catalogo c;
    // Browsing: every card shown and closed, the empty one too.
    EXPECT_EQ(c.modelo.rowCount(), 4);
    c.modelo.setBusqueda(u"suadero"_s);
    ASSERT_EQ(c.modelo.rowCount(), 2) << "only Tacos, opened, with its one match";
    EXPECT_EQ(c.modelo.fila(1).tipo, FiltroCatalogoModelo::Tipo::producto);
    // The group's switch takes what the search lets through: of "t1" and "t2" only "t2" matches
    // "suadero". The category is still added, since it now has a selected product.
    const auto v = c.modelo.conGrupo(c.modelo.fila(0).grupo, true);
    EXPECT_EQ(v.categorias, QStringList{u"tacos"_s});
    EXPECT_EQ(v.productos, QStringList{u"t2"_s});
    EXPECT_FALSE(v.todoElMenu);
    // Closing while searching is kept apart from browsing.
    c.modelo.alternarGrupo(c.modelo.fila(0).grupo);
    EXPECT_EQ(c.modelo.rowCount(), 1);
    c.modelo.setBusqueda({});
    // Rows and groups are numbered separately, so the header's row is turned into its group index
    // before toggling. An opened group without products shows a filler row: with "postres" in row
    // 2, the filler is row 3.
    c.modelo.alternarGrupo(
        c.modelo.filaDeGrupo(u"postres"_s) >= 0 ? c.modelo.fila(c.modelo.filaDeGrupo(u"postres"_s)).grupo : 0);
    const int vacia = c.modelo.filaDeGrupo(u"postres"_s) + 1;
    EXPECT_EQ(c.modelo.fila(vacia).tipo, FiltroCatalogoModelo::Tipo::vacio);
}

TEST(FiltroCatalogo, TheLastProductOfACategoryTakesTheCategoryWithIt) {
    Catalogo c;
    // The value is given as whole-menu flag, categories, products; the test starts with both tacos
    // selected.
    c.modelo.setValor({false, {u"tacos"_s}, {u"t1"_s, u"t2"_s}});
    c.modelo.setBusqueda(u"pastor"_s);
    // filaDeProducto() looks among the rows on display, and groups start closed while browsing.
    // Searching for "pastor" is what opens "tacos" and puts "t1" on a row.
    auto v = c.modelo.conProducto(c.modelo.fila(c.modelo.filaDeProducto(u"t1"_s)).producto, false);
    EXPECT_EQ(v.productos, QStringList{u"t2"_s});
    EXPECT_EQ(v.categorias, QStringList{u"tacos"_s}) << "suadero, hidden by the search, keeps the category";
    // The first result has to be applied before the second removal; otherwise "t1" would still be
    // selected and would keep the category in place.
    c.modelo.setValor(v);
    c.modelo.setBusqueda(u"suadero"_s);
    v = c.modelo.conProducto(c.modelo.fila(c.modelo.filaDeProducto(u"t2"_s)).producto, false);
    EXPECT_TRUE(v.productos.isEmpty());
    EXPECT_TRUE(v.categorias.isEmpty());
}

TEST(FiltroCatalogo, UncategorisedProductsGoUnderSinCategoria) {
    Catalogo c;
    const int fila = c.modelo.filaDeGrupo(QString::fromLatin1(FiltroCatalogoModelo::kSinCategoria));
    ASSERT_GE(fila, 0);
    const auto& grupo = c.modelo.grupos().at(c.modelo.fila(fila).grupo);
    EXPECT_EQ(grupo.categoria.nombre, u"Sin categoría"_s);
    EXPECT_EQ(grupo.categoria.idNegocio, u"n1"_s);
    EXPECT_EQ(grupo.productos.size(), 2u) << "no category and a deleted one";
    // The search brings the product onto a row so that it can be looked up. Selecting it records
    // the group's own id as category, not the deleted "borrada" the product carries.
    c.modelo.setBusqueda(u"tortillas"_s);
    const auto v = c.modelo.conProducto(c.modelo.fila(c.modelo.filaDeProducto(u"x2"_s)).producto, true);
    EXPECT_EQ(v.categorias, QStringList{QString::fromLatin1(FiltroCatalogoModelo::kSinCategoria)});
    EXPECT_EQ(v.productos, QStringList{u"x2"_s});
    EXPECT_FALSE(c.modelo.todoActivo());
    c.modelo.setValor({true, {}, {}});
    EXPECT_TRUE(c.modelo.todoActivo()) << "the whole-menu flag with empty lists";
}

TEST(FiltroCatalogo, OtherCooksWhoCoverAProduct) {
    auto conFiltro = [](const QString& id, const QString& nombre, UserRole rol, std::optional<core::json::Json> f) {
        Empleado e;
        e.id = id;
        e.nombre = nombre;
        e.rol = rol;
        e.filtroKds = std::move(f);
        return e;
    };
    // One cook for each kind of filter, plus two who must not appear: a waitress, and "yo", the
    // employee being edited. A cook without a filter covers any product; one with the whole-menu
    // flag but an empty product list is not counted.
    const std::vector<Empleado> plantilla{
        conFiltro(u"a"_s, u"Sin filtro"_s, UserRole::cocinero, std::nullopt),
        conFiltro(u"b"_s, u"Por producto"_s, UserRole::cocinero, core::json::Json{{"productos", {"t1"}}}),
        conFiltro(u"c"_s, u"Por categoría"_s, UserRole::cocinero, core::json::Json{{"categorias", {"tacos"}}}),
        conFiltro(u"d"_s, u"Todo vacío"_s, UserRole::cocinero,
                  core::json::Json{{"todo_el_menu", true}, {"productos", core::json::Json::array()}}),
        conFiltro(u"e"_s, u"Mesera"_s, UserRole::mesero, std::nullopt),
        conFiltro(u"yo"_s, u"Yo"_s, UserRole::cocinero, std::nullopt),
    };
    EXPECT_EQ(cocinerosQueCubren(plantilla, u"yo"_s, u"t1"_s, u"tacos"_s),
              (QStringList{u"Sin filtro"_s, u"Por producto"_s, u"Por categoría"_s}));
    // For a drink, the filter by product "t1" and the one by category "tacos" no longer match,
    // which leaves the cook without a filter.
    EXPECT_EQ(cocinerosQueCubren(plantilla, u"yo"_s, u"b1"_s, u"bebidas"_s), QStringList{u"Sin filtro"_s});
}

TEST(FiltroCatalogo, TapsOnTheListReportTheNewValue) {
    std::vector<ValorFiltroCatalogo> cambios;
    // The callback appends to cambios through a reference, so the vector is declared first and
    // outlives the widget.
    FiltroCatalogoCocinaWidget filtro(nullptr, nullptr, [&](const ValorFiltroCatalogo& v) { cambios.push_back(v); });
    filtro.resize(600, 500);
    filtro.show();
    EXPECT_TRUE(filtro.sinCategorias()->isVisible()) << "an empty catalogue";
    filtro.setCatalogo({categoria(u"tacos"_s, u"Tacos"_s)}, {producto(u"t1"_s, u"Taco de pastor"_s, u"tacos"_s)});
    filtro.mostrar({}, UserRole::mesero, std::nullopt);
    EXPECT_FALSE(filtro.sinCategorias()->isVisible());
    EXPECT_EQ(filtro.lineaTodo()->text(), u"Permitidos: 0 de 1 productos seleccionados"_s);
    auto* vista = filtro.lista()->viewport();
    // Rectangles are asked for at each use, because opening a header changes the rows below it.
    const auto rect = [&](int fila) { return filtro.lista()->visualRect(filtro.modelo()->index(fila)); };
    // Clicks a quarter of the width to the left of the centre, on the header but clear of its
    // switch: in a row 400 wide starting at 0, near x = 100.
    QTest::mouseClick(vista, Qt::LeftButton, {}, rect(0).center() - QPoint(rect(0).width() / 4, 0));
    ASSERT_EQ(filtro.modelo()->rowCount(), 2) << "the header opened";
    QTest::mouseClick(vista, Qt::LeftButton, {}, FiltroCatalogoDelegate::rectInterruptor(rect(1)).center());
    // A single change so far: opening the header reported nothing, and the product's switch
    // reported once.
    ASSERT_EQ(cambios.size(), 1u);
    EXPECT_EQ(cambios.back().productos, QStringList{u"t1"_s});
    EXPECT_EQ(cambios.back().categorias, QStringList{u"tacos"_s});
    // The reported value is handed back to the widget, as its user would do. With one product out
    // of one selected, the main switch shows as on although it was not tapped.
    filtro.mostrar(cambios.back(), UserRole::mesero, std::nullopt);
    EXPECT_TRUE(filtro.interruptorTodo()->isChecked()) << "every product selected";
    EXPECT_EQ(filtro.lineaTodo()->text(), u"Este empleado podrá vender todos los productos"_s);
    // Turning the main switch off reports an empty selection, which also clears the product chosen
    // on its own.
    QTest::mouseClick(filtro.interruptorTodo(), Qt::LeftButton);
    EXPECT_FALSE(cambios.back().todoElMenu);
    EXPECT_TRUE(cambios.back().productos.isEmpty());
}

} // namespace
} // namespace korvel::ui
