// The category and product filter: the pure model's search and sets, then the view with real clicks in both
// layouts and the dialog's apply and cancel.

#include "app/core/theme/app_theme.h"
#include "app/presentation/screens/reportes/selector_filtro_modelo.h"
#include "app/presentation/screens/reportes/selector_filtro_widget.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

using korvel::ui::SelectorFiltroDialog;
using korvel::ui::SelectorFiltroModelo;
using korvel::ui::SelectorFiltroProductosWidget;

namespace {

// Ids go through Latin-1 and names through UTF-8, so keep ids plain ASCII, while a name may carry
// accents.
korvel::domain::Categoria categoria(const char* id, const char* nombre) {
    korvel::domain::Categoria c;
    c.idCategoria = QString::fromLatin1(id);
    c.nombre = QString::fromUtf8(nombre);
    return c;
}

// A null cat leaves idCategoria as the struct starts it, which marks a product without a category.
// "suelto" is built that way and is later asked for with std::nullopt.
korvel::domain::Producto producto(const char* id, const char* cat, const char* nombre, double precio) {
    korvel::domain::Producto p;
    p.id = QString::fromLatin1(id);
    if (cat != nullptr) {
        p.idCategoria = QString::fromLatin1(cat);
    }
    p.nombre = QString::fromUtf8(nombre);
    p.precioBase = precio;
    return p;
}

// The order counts: the expected lists are compared in sequence, and "tacos" being first makes it
// the category shown when an unknown id is asked for.
std::vector<korvel::domain::Categoria> categorias() {
    return {categoria("tacos", "Tacos"), categoria("bebidas", "Bebidas"), categoria("postres", "Postres")};
}

// Two tacos, two drinks, one dessert and one product without a category. The searches and row
// counts below depend on this split; adding a drink, for example, breaks the expected 5 rows of
// the single list. Jamaica's 0.01 checks that a price of one cent is still written out in full.
std::vector<korvel::domain::Producto> productos() {
    return {
        producto("pastor", "tacos", "Taco al pastor", 25.50),       producto("suadero", "tacos", "Taco de suadero", 24),
        producto("horchata", "bebidas", "Agua de horchata", 10.50), producto("jamaica", "bebidas", "Jamaica", 0.01),
        producto("flan", "postres", "Flan napolitano", 30),         producto("suelto", nullptr, "Chicle suelto", 2)};
}

// categoriasFiltradas() yields positions in categorias(), not ids, so each one is turned into a
// name here. The result keeps the model's order, and a wrong order fails the comparison too.
QStringList nombresCategorias(const SelectorFiltroModelo& m) {
    QStringList out;
    for (int i : m.categoriasFiltradas()) {
        out << m.categorias()[i].nombre;
    }
    return out;
}

// The positions index productos() as a whole, not the category's own products. Passing
// std::nullopt for cat asks for the products that belong to no category.
QStringList nombresProductos(const SelectorFiltroModelo& m, const std::optional<QString>& cat) {
    QStringList out;
    for (int i : m.productosDe(cat)) {
        out << m.productos()[i].nombre;
    }
    return out;
}

TEST(SelectorFiltroModelo, SearchListsCategoriesByTheirNameOrTheirProducts) {
    SelectorFiltroModelo m;
    m.setCatalogo(categorias(), productos());
    // Each row gives the search text, the categories that must remain and the products then listed
    // under "tacos" and "bebidas". A category that the search hides must also list no products,
    // hence the empty lists. "  TACO " still finds "Tacos", so outer spaces and case do not count.
    const struct {
        const char* busqueda;
        QStringList categorias;
        QStringList deTacos;
        QStringList deBebidas;
    } casos[] = {
        {"", {"Tacos", "Bebidas", "Postres"}, {"Taco al pastor", "Taco de suadero"}, {"Agua de horchata", "Jamaica"}},
        {"  TACO ", {"Tacos"}, {"Taco al pastor", "Taco de suadero"}, {}},
        // The category's own name matches: all its products, whatever their names.
        {"beb", {"Bebidas"}, {}, {"Agua de horchata", "Jamaica"}},
        // One product's name only: its category stays, with just that product.
        {"horch", {"Bebidas"}, {}, {"Agua de horchata"}},
        {"suadero", {"Tacos"}, {"Taco de suadero"}, {}},
        {"nada", {}, {}, {}},
    };
    // One model runs through all the rows, so each search has to replace the one before. Going
    // from "beb" to "horch" must drop Jamaica, although the category Bebidas stays.
    for (const auto& c : casos) {
        m.setBusqueda(QString::fromUtf8(c.busqueda));
        EXPECT_EQ(nombresCategorias(m), c.categorias) << c.busqueda;
        EXPECT_EQ(nombresProductos(m, QStringLiteral("tacos")), c.deTacos) << c.busqueda;
        EXPECT_EQ(nombresProductos(m, QStringLiteral("bebidas")), c.deBebidas) << c.busqueda;
    }
    // "chicle" matches just the product without a category. It is still listed under std::nullopt,
    // while no category is left, so even the valid id "tacos" gives no category to show.
    m.setBusqueda(QStringLiteral("chicle"));
    EXPECT_EQ(nombresProductos(m, std::nullopt), QStringList{QStringLiteral("Chicle suelto")});
    EXPECT_FALSE(m.categoriaMostrada(QStringLiteral("tacos")));
}

TEST(SelectorFiltroModelo, AllOrNoneAndExceptionsKeptWhileTheCategoryIsUnticked) {
    SelectorFiltroModelo m;
    m.setCatalogo(categorias(), productos());
    QSet<QString> sel{QStringLiteral("tacos")};
    // conExcluido and conCategoria are static and hand back the new set, so the result has to be
    // assigned. Ticks and exceptions live in two separate sets, which is why removing "tacos" from
    // one leaves "pastor" in the other.
    QSet<QString> excl = SelectorFiltroModelo::conExcluido({}, QStringLiteral("pastor"), true);
    sel = SelectorFiltroModelo::conCategoria(sel, QStringLiteral("tacos"), false);
    EXPECT_TRUE(sel.isEmpty());
    EXPECT_TRUE(excl.contains(QStringLiteral("pastor"))) << "unticking a category keeps its exceptions";
    EXPECT_FALSE(m.todasMarcadas(sel));
    EXPECT_TRUE(m.todasMarcadas(m.idsTodas()));
    // A ticked id of a category no longer given makes the counts differ.
    EXPECT_FALSE(m.todasMarcadas(
        {QStringLiteral("tacos"), QStringLiteral("bebidas"), QStringLiteral("postres"), QStringLiteral("viejo")}));
    // With no catalogue the ticked set and the full set are both empty, yet that must not count as
    // all ticked.
    SelectorFiltroModelo vacio;
    EXPECT_FALSE(vacio.todasMarcadas({}));
    EXPECT_TRUE(vacio.idsTodas().isEmpty());
    // A known id is returned as it is. An id missing from the catalogue, such as "borrada", falls
    // back to the first category, "tacos".
    EXPECT_EQ(m.categoriaMostrada(QStringLiteral("postres")), QStringLiteral("postres"));
    EXPECT_EQ(m.categoriaMostrada(QStringLiteral("borrada")), QStringLiteral("tacos"));
}

// Finds the first row whose text contains empieza anywhere, not just at its start, so callers must
// pass text that no earlier row holds. The rectangle is in viewport coordinates, which is why
// clicks go to viewport(). With no match the test is marked failed but keeps running with a null
// rectangle.
QRect filaDe(QListView* vista, const QString& empieza) {
    auto* modelo = vista->model();
    for (int r = 0; r < modelo->rowCount(); ++r) {
        const auto i = modelo->index(r, 0);
        if (i.data().toString().trimmed().contains(empieza)) {
            return vista->visualRect(i);
        }
    }
    ADD_FAILURE() << "no row " << empieza.toStdString();
    return {};
}

TEST(SelectorFiltroDialog, TwoPanesFrom650AppliesTicksAndExceptionsAndCancelKeepsNothing) {
    korvel::core::AppTheme::applyLight(*qApp);
    std::optional<korvel::ui::SelectorFiltroDialogResult> resultado;
    bool terminado = false;
    // The dialog starts with no category ticked and "flan" already excluded. The callback receives
    // the choice when it is applied, or an empty optional when it is cancelled.
    auto* d = SelectorFiltroDialog::show(nullptr, categorias(), {}, {QStringLiteral("flan")}, productos(),
                                         [&](std::optional<korvel::ui::SelectorFiltroDialogResult> r) {
                                             resultado = r;
                                             terminado = true;
                                         });
    // 680 is above the 650 limit for two panes. The layout may follow the resize later, so the
    // test waits for it before asking for row positions.
    d->resize(680, 600);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return d->selector()->dosPaneles(); }));
    auto* sel = d->selector();
    // The box of "Tacos" ticks it; the row of "Postres" makes it the shown category.
    QListView* izquierda = sel->listaCategorias();
    // The box has no widget of its own, so its place is asked of the style. That needs the row's
    // rectangle and the HasCheckIndicator feature; without the feature the style has no box to lay
    // out.
    QStyleOptionViewItem opcion;
    opcion.initFrom(izquierda);
    opcion.rect = filaDe(izquierda, QStringLiteral("Tacos"));
    opcion.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect casilla = izquierda->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcion, izquierda);
    QTest::mouseClick(izquierda->viewport(), Qt::LeftButton, {}, casilla.center());

    // resultado() reads the choice while the dialog is still open, so the tick is confirmed before
    // the product is clicked.
    ASSERT_TRUE(korvel::test::waitUntil([&] { return d->resultado().categorias.contains(QStringLiteral("tacos")); }));
    const QRect pastor = filaDe(sel->listaProductos(), QStringLiteral("Taco al pastor"));
    QTest::mouseClick(sel->listaProductos()->viewport(), Qt::LeftButton, {}, pastor.center());
    ASSERT_TRUE(korvel::test::waitUntil([&] { return d->resultado().excluidos.contains(QStringLiteral("pastor")); }));
    korvel::test::saveScreenshot(*d, QStringLiteral("reporte_productos_filtro_dos_paneles"));
    // One category of three is ticked, so the button still offers "Todas". With all three ticked,
    // further down, it reads "Deseleccionar".
    EXPECT_EQ(sel->botonTodas()->text(), QStringLiteral("Todas"));
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("aplicarFiltros")), Qt::LeftButton);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return terminado; }));
    ASSERT_TRUE(resultado);
    EXPECT_EQ(resultado->categorias, QSet<QString>{QStringLiteral("tacos")});
    // "flan" came in with the dialog and "pastor" was added by the click. "postres" was not ticked
    // at any point, and its exception still comes back.
    EXPECT_EQ(resultado->excluidos, QSet<QString>({QStringLiteral("flan"), QStringLiteral("pastor")}))
        << "the exception of an unticked category stays";

    // Without this reset the wait after cancelling would end at once on the first dialog's flag.
    // resultado still holds the first answer, so finding it empty at the end proves that
    // cancelling delivered an empty one.
    terminado = false;
    auto* otro = SelectorFiltroDialog::show(nullptr, categorias(), {}, {}, productos(),
                                            [&](std::optional<korvel::ui::SelectorFiltroDialogResult> r) {
                                                resultado = r;
                                                terminado = true;
                                            });
    QTest::mouseClick(otro->selector()->botonTodas(), Qt::LeftButton);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return otro->resultado().categorias.size() == 3; }));
    EXPECT_EQ(otro->selector()->botonTodas()->text(), QStringLiteral("Deseleccionar"));
    QTest::mouseClick(otro->findChild<QPushButton*>(QStringLiteral("cancelarFiltro")), Qt::LeftButton);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return terminado; }));
    EXPECT_FALSE(resultado);
}

TEST(SelectorFiltroProductosWidget, OneListBelow650OpensACategoryAndFlipsAProduct) {
    korvel::core::AppTheme::applyLight(*qApp);
    SelectorFiltroProductosWidget w;
    QSet<QString> cats{QStringLiteral("bebidas")};
    QSet<QString> excl;
    // The signal carries the full new set and the owner hands it back through setSeleccion. cats
    // and excl are the owner's copies, and both are passed each time so that changing one does not
    // lose the other.
    QObject::connect(&w, &SelectorFiltroProductosWidget::categoriasChanged, &w, [&](const QSet<QString>& s) {
        cats = s;
        w.setSeleccion(cats, excl);
    });
    QObject::connect(&w, &SelectorFiltroProductosWidget::excluidosChanged, &w, [&](const QSet<QString>& s) {
        excl = s;
        w.setSeleccion(cats, excl);
    });
    w.setCatalogo(categorias(), productos());
    w.setSeleccion(cats, excl);
    w.resize(420, 520);
    w.show();
    ASSERT_TRUE(korvel::test::waitUntil([&] { return w.isVisible() && !w.dosPaneles(); }));
    const QRect bebidas = filaDe(w.listaUnica(), QStringLiteral("Bebidas"));
    // The click lands 40 pixels right of the row's centre, away from the tick box, so it opens the
    // category instead of changing its tick.
    QTest::mouseClick(w.listaUnica()->viewport(), Qt::LeftButton, {},
                      QPoint(bebidas.center().x() + 40, bebidas.center().y()));
    // Three category rows plus the two drinks of the opened one make 5.
    ASSERT_TRUE(korvel::test::waitUntil([&] { return w.listaUnica()->model()->rowCount() == 5; }));
    const QRect jamaica = filaDe(w.listaUnica(), QStringLiteral("Jamaica"));
    // The rows are now Tacos 0, Bebidas 1, Agua de horchata 2, Jamaica 3 and Postres 4. The price
    // is part of the row's text.
    EXPECT_TRUE(w.listaUnica()->model()->index(3, 0).data().toString().contains(QStringLiteral("$0.01")));
    QTest::mouseClick(w.listaUnica()->viewport(), Qt::LeftButton, {}, jamaica.center());
    ASSERT_TRUE(korvel::test::waitUntil([&] { return excl.contains(QStringLiteral("jamaica")); }));
    korvel::test::saveScreenshot(w, QStringLiteral("reporte_productos_filtro_una_lista"));
    w.busqueda()->setText(QStringLiteral("flan"));
    // "flan" keeps just Postres, which has not been opened, so its category row is the single one
    // left. The count is read without waiting: the list has to follow the text at once.
    EXPECT_EQ(w.listaUnica()->model()->rowCount(), 1);
}

} // namespace
