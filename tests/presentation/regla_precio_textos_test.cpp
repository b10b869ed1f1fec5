// The scheduled-price card texts, the editor's day toggle, value filter and validation, and the product tree's
// marking and search, as tables.

#include "app/presentation/screens/precios_programados/arbol_seleccion_logica.h"
#include "app/presentation/screens/precios_programados/regla_precio_textos.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using domain::MomentoAplicacionPrecio;
using domain::ReglaPrecioProgramado;
using domain::TipoAjustePrecio;
using domain::UnidadCalculoPrecio;

// Sets just the three fields that decide the value text; the rest keep the defaults of the struct.
ReglaPrecioProgramado regla(TipoAjustePrecio tipo, UnidadCalculoPrecio unidad, double valor) {
    ReglaPrecioProgramado r;
    r.tipoAjuste = tipo;
    r.unidadCalculo = unidad;
    r.valor = valor;
    return r;
}

TEST(ReglaPrecioTextos, ValueWithSignAndUnit) {
    struct Caso {
        ReglaPrecioProgramado r;
        const char* esperado;
    };
    // The sign comes from the adjustment type, never from the number, which is positive in all six
    // cases. A whole percentage drops its decimals (15 gives "+15%") while a fractional one gets
    // two (7.5 gives "+7.50%"); a fixed amount shows two either way, with the sign before the
    // currency symbol.
    const Caso casos[] = {
        {regla(TipoAjustePrecio::aumento, UnidadCalculoPrecio::porcentaje, 15), "+15%"},
        {regla(TipoAjustePrecio::aumento, UnidadCalculoPrecio::porcentaje, 7.5), "+7.50%"},
        {regla(TipoAjustePrecio::descuento, UnidadCalculoPrecio::porcentaje, 12.5), "-12.50%"},
        {regla(TipoAjustePrecio::aumento, UnidadCalculoPrecio::montoFijo, 10), "+$10.00"},
        {regla(TipoAjustePrecio::descuento, UnidadCalculoPrecio::montoFijo, 20), "-$20.00"},
        {regla(TipoAjustePrecio::descuento, UnidadCalculoPrecio::montoFijo, 0.5), "-$0.50"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(textoValorRegla(c.r), QString::fromUtf8(c.esperado));
    }
    EXPECT_EQ(textoTipoRegla(TipoAjustePrecio::aumento), u"Aumento (+)"_s);
    EXPECT_EQ(textoTipoRegla(TipoAjustePrecio::descuento), u"Descuento (-)"_s);
}

TEST(ReglaPrecioTextos, DaysScheduleCountsAndChips) {
    EXPECT_EQ(textoDiasRegla({1, 2, 3, 4, 5, 6, 7}), u"Todos los días"_s);
    // Days are numbered from 1 for Monday to 7 for Sunday and are printed in the order given, not
    // sorted: 6, 7, 1 stays Saturday, Sunday, Monday.
    EXPECT_EQ(textoDiasRegla({6, 7, 1}), u"Sáb, Dom, Lun"_s);
    // A number outside 1 to 7 yields an empty name but keeps its separator, hence the trailing
    // comma and blank.
    EXPECT_EQ(textoDiasRegla({3, 9}), u"Mié, "_s);

    ReglaPrecioProgramado r;
    r.nombre = u"Tarifa Nocturna"_s;
    r.valor = 15;
    r.diasSemana = {4, 5, 6};
    // The end is earlier than the start, so the schedule runs past midnight and the text gains the
    // next-day mark.
    r.horaInicio = u"22:00"_s;
    r.horaFin = u"02:00"_s;
    r.idsCategorias = {u"a"_s, u"b"_s};
    r.idsProductos = {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
    EXPECT_EQ(textoHorarioRegla(r), u"Jue, Vie, Sáb · 10:00 p. m. a 02:00 a. m. (Día sig.)"_s);
    EXPECT_EQ(textoConteosRegla(r), u"2 cat. · 5 prod."_s);
    // None of the fields behind the chips has been set so far, so this also pins the defaults:
    // both channels on and the price applied when ordering.
    EXPECT_EQ(chipsRegla(r), (QStringList{u"POS"_s, u"App"_s, u"Al ordenar"_s}));
    // Hours with seconds are accepted and printed without them. Equal start and end do not count
    // as crossing midnight, so no next-day mark appears.
    r.horaInicio = u"09:00:00"_s;
    r.horaFin = u"09:00:00"_s;
    r.diasSemana = {1, 2, 3, 4, 5, 6, 7};
    r.aplicaPos = false;
    r.momentoAplicacion = MomentoAplicacionPrecio::alCobrar;
    EXPECT_EQ(textoHorarioRegla(r), u"Todos los días · 09:00 a. m. a 09:00 a. m."_s);
    EXPECT_EQ(chipsRegla(r), (QStringList{u"App"_s, u"Al cobrar"_s}));
}

TEST(ReglaPrecioTextos, EditorDaysValueAndValidation) {
    // A day that is switched on goes to its sorted place, here the front, rather than to the end.
    EXPECT_EQ(alternarDiaRegla({4, 5, 6}, 1), (std::vector<int>{1, 4, 5, 6}));
    EXPECT_EQ(alternarDiaRegla({4, 5, 6}, 5), (std::vector<int>{4, 6}));
    EXPECT_EQ(alternarDiaRegla({3}, 3), (std::vector<int>{3})) << "the last day stays";

    struct Filtro {
        const char* entrada;
        const char* salida;
    };
    // The filter keeps the longest valid start of what was typed. A third decimal is cut, not
    // rounded (12.345 gives 12.34), and text that does not begin with a digit leaves nothing, so
    // ".5" is emptied. "7." survives because the user may still be typing the decimals.
    const Filtro filtros[] = {{"12.345", "12.34"}, {"a12", ""},  {".5", ""},
                              {"15", "15"},        {"7.", "7."}, {"0.01x", "0.01"}};
    for (const auto& f : filtros) {
        EXPECT_EQ(filtrarValorRegla(QString::fromUtf8(f.entrada)), QString::fromUtf8(f.salida)) << f.entrada;
    }
    // Whatever the filter lets through must be readable: an empty box counts as 0, which
    // validation then refuses, and a trailing point is ignored.
    EXPECT_EQ(leerValorRegla(u""_s), 0.0);
    EXPECT_EQ(leerValorRegla(u"7."_s), 7.0);
    EXPECT_EQ(textoInicialValorRegla(15), u"15"_s);
    // The editor shows the number without padding, 12.5 rather than the card's 12.50, and a zero
    // as an empty box.
    EXPECT_EQ(textoInicialValorRegla(12.5), u"12.5"_s);
    EXPECT_EQ(textoInicialValorRegla(0), u""_s);
    EXPECT_TRUE(cruzaMedianocheEditor(u"22:00"_s, u"02:00"_s));
    // Must agree with the card text above, where equal hours are not a crossing either.
    EXPECT_FALSE(cruzaMedianocheEditor(u"09:00"_s, u"09:00"_s));

    const QStringList una{u"c"_s};
    // Each refused call has a single fault, so these checks do not fix which message wins when
    // several apply. A name made of blanks counts as empty.
    EXPECT_EQ(validarRegla(u"   "_s, 15, una, {})->mensaje, u"Ingresa un nombre para la regla"_s);
    EXPECT_EQ(validarRegla(u"Happy"_s, 0, una, {})->mensaje,
              u"Por favor ingresa un valor de ajuste válido mayor a 0."_s);
    // Categories and products are both empty here. One of the two is enough: the calls above pass
    // with a category alone, the next one with a product alone.
    EXPECT_EQ(validarRegla(u"Happy"_s, 10, {}, {})->campo, CampoRegla::seleccion);
    // An empty result means that the rule is valid.
    EXPECT_FALSE(validarRegla(u"Happy"_s, 150, {}, {u"p"_s})) << "above 100 % is accepted";
}

// Two categories (Tacos with three products, Bebidas with one) and an empty one.
IndiceArbol indice() {
    // The ids differ from the names ("vacia" is called "Postres"), so a search that matched ids
    // instead of names would be noticed.
    std::vector<domain::Categoria> categorias(3);
    categorias[0].idCategoria = u"tacos"_s;
    categorias[0].nombre = u"Tacos"_s;
    categorias[1].idCategoria = u"bebidas"_s;
    categorias[1].nombre = u"Bebidas"_s;
    categorias[2].idCategoria = u"vacia"_s;
    categorias[2].nombre = u"Postres"_s;
    std::vector<domain::Producto> productos(5);
    // The fourth name contains "taco" inside another category, which separates a match on the
    // product from a match on the category. The fifth product points to a category that is not in
    // the list.
    const char* nombres[] = {"Pastor", "Suadero", "Campechano", "Agua de TACO loco", "Sin categoría"};
    const char* cats[] = {"tacos", "tacos", "tacos", "bebidas", "otra"};
    for (int i = 0; i < 5; ++i) {
        productos[i].id = u"p%1"_s.arg(i);
        productos[i].nombre = QString::fromUtf8(nombres[i]);
        productos[i].idCategoria = QString::fromUtf8(cats[i]);
    }
    return IndiceArbol(categorias, productos);
}

TEST(ArbolSeleccion, SearchShowsMatchingProductsOrAWholeMatchingCategory) {
    const IndiceArbol i = indice();
    // Three groups for three categories: the empty one keeps its group, and the product of the
    // unknown category "otra" creates none.
    ASSERT_EQ(i.grupos().size(), 3u);
    EXPECT_EQ(i.grupos()[0].ids, (QStringList{u"p0"_s, u"p1"_s, u"p2"_s}));
    // Blanks around the query and letter case are ignored, so this searches for "taco".
    auto v = i.filtrar(u"  TACO "_s);
    EXPECT_TRUE(v[0].visible);
    EXPECT_EQ(v[0].productos, (std::vector<int>{0, 1, 2})) << "the category's own name matches: all its products";
    EXPECT_TRUE(v[1].visible);
    // The numbers are positions inside the group, not in the full product list: 0 here is p3, the
    // first product of Bebidas.
    EXPECT_EQ(v[1].productos, (std::vector<int>{0}));
    EXPECT_FALSE(v[2].visible);
    v = i.filtrar(u"sua"_s);
    // The category name does not match "sua", so its products are filtered one by one and just
    // Suadero, at position 1, remains.
    EXPECT_EQ(v[0].productos, (std::vector<int>{1}));
    EXPECT_FALSE(v[1].visible);
    v = i.filtrar(u"postres"_s);
    EXPECT_TRUE(v[2].visible) << "an empty category whose name matches";
    v = i.filtrar(u""_s);
    EXPECT_TRUE(v[2].visible);
}

TEST(ArbolSeleccion, MarkingByProductAndByCategory) {
    // The full list of the category's products goes into every call, since that is how the toggle
    // knows when the category is complete.
    const QStringList tacos{u"p0"_s, u"p1"_s, u"p2"_s};
    SeleccionArbol s;
    s = alternarProducto(s, u"p0"_s, u"tacos"_s, tacos);
    s = alternarProducto(s, u"p1"_s, u"tacos"_s, tacos);
    EXPECT_TRUE(s.idsCategorias.isEmpty());
    s = alternarProducto(s, u"p2"_s, u"tacos"_s, tacos);
    EXPECT_EQ(s.idsCategorias, QStringList{u"tacos"_s}) << "the last product marks the category";
    s = alternarProducto(s, u"p1"_s, u"tacos"_s, tacos);
    // Unmarking one product also takes the category out, while the other two stay marked in their
    // order.
    EXPECT_TRUE(s.idsCategorias.isEmpty());
    EXPECT_EQ(s.idsProductos, (QStringList{u"p0"_s, u"p2"_s}));
    // The mark is worked out from the set of product ids, not from idsCategorias: p0 and p2 out of
    // three give the partial state.
    QSet<QString> marcados(s.idsProductos.cbegin(), s.idsProductos.cend());
    EXPECT_EQ(marcaCategoria(tacos, marcados), MarcaCategoria::parcial);
    EXPECT_EQ(lineaEstadoCategoria(MarcaCategoria::parcial, 2, 3), u"Marcada parcial (2 de 3 items)"_s);

    // Tapping a partly marked category completes it. The missing p1 is added at the end, and the
    // two already marked are not repeated.
    s = alternarCategoria(s, u"tacos"_s, tacos);
    EXPECT_EQ(s.idsCategorias, QStringList{u"tacos"_s});
    EXPECT_EQ(s.idsProductos, (QStringList{u"p0"_s, u"p2"_s, u"p1"_s}));
    marcados = QSet<QString>(s.idsProductos.cbegin(), s.idsProductos.cend());
    EXPECT_EQ(lineaEstadoCategoria(marcaCategoria(tacos, marcados), 3, 3), u"Marcada completa (3 items)"_s);
    // From the complete state the same tap clears the category and its products, back to a
    // selection equal to a new one.
    s = alternarCategoria(s, u"tacos"_s, tacos);
    EXPECT_EQ(s, SeleccionArbol{});

    // An empty category: its box adds it and further taps leave it there.
    s = alternarCategoria(s, u"vacia"_s, {});
    s = alternarCategoria(s, u"vacia"_s, {});
    EXPECT_EQ(s.idsCategorias, QStringList{u"vacia"_s});
    // The mark is derived from products alone, so a category without any reads as unmarked even
    // while its id is in the selection.
    EXPECT_EQ(lineaEstadoCategoria(marcaCategoria({}, {}), 0, 0), u"Desmarcada (0 de 0 items)"_s);
}

} // namespace
} // namespace korvel::ui
