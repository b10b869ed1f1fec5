// The catalogue screen's rules as plain values: chip counts, category cards and "Sin categoría", the automatic
// selection per kind, the scan match, the row's texts, the quick price reading, the group sheet's rules and the
// modifiers tab's filters.

#include "app/presentation/screens/catalogo/catalogo_lista_reglas.h"
#include "app/presentation/screens/catalogo/catalogo_precio_rapido.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_modificadores_tab.h"
#include "app/presentation/screens/catalogo/widgets/grupo_modificador_estado.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace catalogo_lista;

// The id doubles as the name, so an expected value such as "tacos" can be read as either.
domain::Categoria categoria(const QString& id, const QString& tipo = kFisico, bool activo = true) {
    domain::Categoria c;
    c.idCategoria = id;
    c.nombre = id;
    c.tipoProducto = tipo;
    c.activo = activo;
    return c;
}

// The category is optional: nullopt means none, and an id that no category has stands for one that
// was deleted.
domain::Producto producto(const QString& id, std::optional<QString> cat, const QString& tipo = kFisico,
                          bool activo = true) {
    domain::Producto p;
    p.id = id;
    p.nombre = id;
    p.idCategoria = std::move(cat);
    p.tipoProducto = tipo;
    p.activo = activo;
    return p;
}

TEST(CatalogoListaReglas, ChipCountsFollowOnlyActive) {
    const std::vector<domain::Producto> productos = {producto("a", "t"), producto("b", "t", kServicio),
                                                     producto("c", "t", kFisico, false),
                                                     producto("d", "t", kServicio, false)};
    // Of the four products, a and b are active, one of each kind, giving 2 = 1 + 1. Counting the
    // inactive c and d as well gives 4 = 2 + 2.
    const auto activos = contarPorTipo(productos, true);
    EXPECT_EQ(activos.todos, 2);
    EXPECT_EQ(activos.productos, 1);
    EXPECT_EQ(activos.servicios, 1);
    const auto todos = contarPorTipo(productos, false);
    EXPECT_EQ(todos.todos, 4);
    EXPECT_EQ(todos.productos, 2);
    EXPECT_EQ(todos.servicios, 2);
}

TEST(CatalogoListaReglas, CardsCountByKindAndGatherTheUncategorised) {
    const std::vector<domain::Categoria> categorias = {categoria("tacos"), categoria("cortes", kServicio),
                                                       categoria("vacia"), categoria("oculta", kFisico, false),
                                                       categoria("mixta")};
    const std::vector<domain::Producto> productos = {producto("p1", "tacos"),   producto("p2", "tacos", kFisico, false),
                                                     producto("p3", "borrada"), producto("p4", std::nullopt),
                                                     producto("p5", QString()), producto("s1", "mixta", kServicio),
                                                     producto("p6", "oculta")};
    const auto posiciones = posicionesCategoria(categorias, productos);
    // One entry per product, holding the index of its category or -1. Unknown ids, nullopt and an
    // empty id all give -1. Hidden categories keep their index, so p6 gets 3.
    EXPECT_EQ(posiciones, (std::vector<int>{0, 0, -1, -1, -1, 4, 3}));

    // All kinds, only active: the hidden category is left out; a deleted category's product is "Sin categoría".
    auto tarjetas = tarjetasCategorias(categorias, productos, posiciones, kTodos, true);
    // Four active categories plus the card for uncategorised products.
    ASSERT_EQ(tarjetas.size(), 5U);
    EXPECT_EQ(tarjetas[0].posicion, 0);
    EXPECT_EQ(tarjetas[0].conteo, 1) << "the inactive product is not counted";
    EXPECT_EQ(tarjetas[1].posicion, 1);
    EXPECT_EQ(tarjetas[1].conteo, 0);
    // Cards refer to the original list, so posicion is not the card's own index: the hidden
    // category at 3 is skipped and the card at index 3 points to category 4.
    EXPECT_EQ(tarjetas[3].posicion, 4);
    EXPECT_EQ(tarjetas.back().posicion, -1);
    // Counts p3, p4 and p5. The product of the hidden category is not among them, because its
    // category still exists.
    EXPECT_EQ(tarjetas.back().conteo, 3);

    // Services: the empty service category with 0, a product category holding one service with 1; no "Sin
    // categoría" (no uncategorised service).
    tarjetas = tarjetasCategorias(categorias, productos, posiciones, kServicio, true);
    // "tacos" and "vacia" are product categories without a service, so they drop out. A category
    // stays if it is of the requested kind or holds an item of that kind.
    ASSERT_EQ(tarjetas.size(), 2U);
    EXPECT_EQ(tarjetas[0].posicion, 1);
    EXPECT_EQ(tarjetas[0].conteo, 0);
    EXPECT_EQ(tarjetas[1].posicion, 4);
    EXPECT_EQ(tarjetas[1].conteo, 1);
    EXPECT_EQ(items(1), QStringLiteral("1 ítem"));
    EXPECT_EQ(items(3), QStringLiteral("3 ítems"));

    // Inactive shown: the hidden category and the inactive product count.
    tarjetas = tarjetasCategorias(categorias, productos, posiciones, kTodos, false);
    // The five categories plus the uncategorised card. The first count rises from 1 to 2 because
    // the inactive p2 is now included.
    EXPECT_EQ(tarjetas.size(), 6U);
    EXPECT_EQ(tarjetas[0].conteo, 2);
    EXPECT_EQ(textoSinCategorias(kServicio), QStringLiteral("No hay categorías de servicios todavía"));
    EXPECT_EQ(textoSinCategorias(kTodos), QStringLiteral("No hay categorías creadas todavía"));
}

TEST(CatalogoListaReglas, AutomaticSelectionPerKind) {
    const std::vector<domain::Categoria> categorias = {categoria("tacos"), categoria("bebidas"),
                                                       categoria("cortes", kServicio)};
    const std::vector<domain::Producto> productos = {producto("p1", "tacos"), producto("s1", "bebidas", kServicio)};
    const auto posiciones = posicionesCategoria(categorias, productos);
    struct Caso {
        // In esperada, nullopt means that the current selection stays as it is; a value is the
        // category to switch to.
        QString tipo;
        std::optional<QString> seleccion;
        std::optional<QString> esperada;
    };
    const Caso casos[] = {
        {kTodos, std::nullopt, QStringLiteral("tacos")},
        {kTodos, QStringLiteral("cortes"), std::nullopt},     // visible: kept
        {kServicio, std::nullopt, QStringLiteral("bebidas")}, // holds a service
        {kServicio, QStringLiteral("tacos"), QStringLiteral("bebidas")},
        {kServicio, QStringLiteral("cortes"), std::nullopt}, // a service category of its own
        {kFisico, QStringLiteral("cortes"), QStringLiteral("tacos")},
        {kFisico, QString::fromLatin1("__sin_categoria__"), std::nullopt},
        {kTodos, QStringLiteral("no-cargada"), QStringLiteral("tacos")},
    };
    for (const auto& c : casos) {
        // Moving to services from "tacos" gives "bebidas", the first category in the list that
        // holds a service, ahead of "cortes". The marker for uncategorised products is kept
        // although no product here lacks a category, while an id that is not loaded is replaced.
        EXPECT_EQ(seleccionAutomatica(categorias, productos, posiciones, c.tipo, c.seleccion), c.esperada)
            << c.tipo.toStdString() << " " << c.seleccion.value_or(QStringLiteral("-")).toStdString();
    }
    // With no categories there is nothing to select, so nullopt comes back even without a current
    // selection.
    EXPECT_EQ(seleccionAutomatica({}, productos, posiciones, kTodos, std::nullopt), std::nullopt);
}

TEST(CatalogoListaReglas, ScanMatchesTrimmedCodesOfProductsAndVariants) {
    auto refresco = producto("refresco", "bebidas");
    // The stored code has blanks around it too, so the match must trim both sides and not only the
    // scanned text.
    refresco.sku = QStringLiteral(" 7501000000001 ");
    auto agua = producto("agua", "bebidas");
    domain::ProductoVariante grande;
    grande.nombre = QStringLiteral("Grande");
    grande.sku = QStringLiteral("7502000000002");
    agua.variantes = {grande};
    const std::vector<domain::Producto> productos = {refresco, agua};
    // The result points into the vector passed in, so it is valid only while that vector lives and
    // is not reallocated.
    EXPECT_EQ(productoPorCodigo(productos, QStringLiteral("  7501000000001\t")), &productos[0]);
    // A variant's code finds the product that owns it, not the variant.
    EXPECT_EQ(productoPorCodigo(productos, QStringLiteral("7502000000002 ")), &productos[1]);
    // "agua" was given no code of its own, so a scan of only blanks must be rejected before
    // comparing, or it could match a product without a code.
    EXPECT_EQ(productoPorCodigo(productos, QStringLiteral("   ")), nullptr);
    EXPECT_EQ(productoPorCodigo(productos, QStringLiteral("999")), nullptr);
}

TEST(CatalogoListaReglas, RowTextsPricesAndLowStock) {
    auto p = producto("gringa", "tacos");
    p.precioBase = 54.5;
    EXPECT_EQ(precioMostrado(p), QStringLiteral("$54.50")) << "centavos are never rounded away";
    domain::ProductoVariante a, b, c;
    a.precio = 40;
    b.precio = 25;
    c.precio = 40;
    p.variantes = {a, b, c};
    // The range runs from the lowest to the highest price, whatever the order of the variants, and
    // the base price of 54.50 is no longer used. Whole amounts are shown without decimals.
    EXPECT_EQ(precioMostrado(p), QStringLiteral("$25 - $40"));
    p.variantes = {a, c};
    // When the variants agree on a price, the range collapses to a single figure.
    EXPECT_EQ(precioMostrado(p), QStringLiteral("$40"));

    struct Caso {
        bool controlar;
        double stock;
        bool bajo;
    };
    // Low means above 0 and up to 5, with stock control on. So 5 and 0.4 are low, 6 is not, and 0
    // is not low either. With control off, 3 does not count.
    for (const auto& caso : {Caso{true, 5, true}, Caso{true, 6, false}, Caso{true, 0, false}, Caso{false, 3, false},
                             Caso{true, 0.4, true}}) {
        auto q = producto("q", "tacos");
        q.controlarStock = caso.controlar;
        q.enStock = caso.stock;
        EXPECT_EQ(stockBajo(q), caso.bajo) << caso.stock;
    }
    auto bajo = producto("q", "tacos");
    bajo.controlarStock = true;
    bajo.enStock = 5;
    // The parts are joined in a fixed order: category, stock, then the low-stock word.
    EXPECT_EQ(subtituloFila(bajo, QStringLiteral("Tacos")), QStringLiteral("Tacos · Stock: 5 · bajo"));
    auto servicio = producto("corte", "cortes", kServicio);
    // Only the number of groups matters for the text, so empty ones are enough.
    servicio.gruposPersonalizacion.resize(2);
    EXPECT_EQ(subtituloFila(servicio, QStringLiteral("Cortes")), QStringLiteral("Cortes · 2 mod(s)"));
}

TEST(CatalogoPrecioRapido, ReadsTypedPricesAndBuildsThePackages) {
    // A single comma or point is taken as the decimal separator. Zero is a valid price, which is
    // why the result is an optional and not 0 for unreadable text.
    EXPECT_EQ(precio_rapido::leer(QStringLiteral("12,50")), 12.5);
    EXPECT_EQ(precio_rapido::leer(QStringLiteral(" 0.01 ")), 0.01);
    EXPECT_EQ(precio_rapido::leer(QStringLiteral("0")), 0.0);
    // Rejected for having no digits or more than one separator. "1,000.50" is therefore unreadable
    // and not one thousand.
    for (const char* malo : {"", "..", ",", "1,000.50", "1.2.3"}) {
        EXPECT_FALSE(precio_rapido::leer(QString::fromLatin1(malo)).has_value()) << malo;
    }

    // Without variants: the base field; packages with their hints, own price, auto and unreadable.
    auto p = producto("taco", "tacos");
    p.precioBase = 20;
    domain::ProductoPaquete tres, docena, media;
    tres.id = QStringLiteral("tres");
    tres.nombre = QStringLiteral("Trío");
    tres.cantidad = 3;
    docena.id = QStringLiteral("docena");
    docena.cantidad = 12;
    docena.precio = 200;
    media.id = QStringLiteral("media");
    media.cantidad = 6;
    media.precio = 110;
    p.paquetesCantidad = {tres, docena, media};
    auto textos = TextosPrecioRapido::de(p);
    EXPECT_EQ(textos.base, QStringLiteral("20.00"));
    // One text per package, in the product's order. A package without a price of its own gives an
    // empty text, which is different from "0.00".
    EXPECT_EQ(textos.paquetes, (std::vector<QString>{QString(), QStringLiteral("200.00"), QStringLiteral("110.00")}));
    // The automatic price is quantity times base price: 3 × 20 = 60.
    EXPECT_EQ(precio_rapido::pistaPaquete(p, tres), QStringLiteral("60"));
    textos.base = QStringLiteral("22,50");
    // One case per package: a new price, a cleared field and an unreadable one. Cleared and
    // unreadable must stay distinct, since the first removes the package's price and the second
    // keeps it.
    textos.paquetes = {QStringLiteral("55"), QString(), QStringLiteral("1..0")};
    auto r = precio_rapido::construir(p, textos);
    EXPECT_EQ(r.base, 22.5);
    EXPECT_FALSE(r.variantes.has_value());
    ASSERT_TRUE(r.paquetes.has_value());
    EXPECT_EQ(r.paquetes->at(0).precio, 55.0);
    EXPECT_FALSE(r.paquetes->at(1).precio.has_value()) << "cleared: priced automatically";
    EXPECT_EQ(r.paquetes->at(2).precio, 110.0) << "unreadable: the old price";
    textos.base = QStringLiteral(".");
    EXPECT_EQ(precio_rapido::construir(p, textos).base, 20.0) << "an unreadable base keeps the old price";

    // With variants: the base is the first variant's new price; per-variant package entries.
    auto v = producto("agua", "bebidas");
    domain::ProductoVariante chica, grande;
    chica.idVariante = QStringLiteral("chica");
    chica.precio = 12.5;
    grande.idVariante = QStringLiteral("grande");
    grande.precio = 30;
    v.variantes = {chica, grande};
    domain::ProductoPaquete six;
    six.id = QStringLiteral("six");
    six.nombre = QStringLiteral("Six");
    six.cantidad = 6;
    // The prices are keyed by variant id, and the texts below are keyed by package id and then by
    // variant id.
    six.preciosPorVariante = {{QStringLiteral("chica"), 70}, {QStringLiteral("grande"), 170}};
    v.paquetesCantidad = {six};
    auto tv = TextosPrecioRapido::de(v);
    EXPECT_EQ(tv.variantes, (std::vector<QString>{QStringLiteral("12.50"), QStringLiteral("30.00")}));
    // With variants the package has no single figure to suggest. The amount appears per variant
    // instead: 6 × 12.50 = 75 for "chica".
    EXPECT_EQ(precio_rapido::pistaPaquete(v, six), QStringLiteral("Auto"));
    EXPECT_EQ(precio_rapido::pistaPaqueteVariante(chica, six), QStringLiteral("75"));
    // The first price is readable and also becomes the base, 13. The second is not, so "grande"
    // keeps its 30.
    tv.variantes = {QStringLiteral("13"), QStringLiteral("x")};
    tv.paquetesPorVariante[QStringLiteral("six")][QStringLiteral("chica")] = QString();
    tv.paquetesPorVariante[QStringLiteral("six")][QStringLiteral("grande")] = QStringLiteral(",,");
    r = precio_rapido::construir(v, tv);
    ASSERT_TRUE(r.variantes.has_value());
    EXPECT_EQ(r.base, 13.0);
    EXPECT_EQ(r.variantes->at(0).precio, 13.0);
    EXPECT_EQ(r.variantes->at(1).precio, 30.0);
    EXPECT_FALSE(r.paquetes->at(0).preciosPorVariante.contains(QStringLiteral("chica"))) << "cleared: removed";
    EXPECT_EQ(r.paquetes->at(0).preciosPorVariante.value(QStringLiteral("grande")), 170.0) << "unreadable: kept";

    // Unchanged texts rewrite the same prices.
    r = precio_rapido::construir(v, TextosPrecioRapido::de(v));
    // Turning prices into texts and back must lose nothing, or saving an untouched form would
    // change them.
    EXPECT_EQ(r.variantes->at(0).precio, 12.5);
    EXPECT_TRUE(TextosPrecioRapido::sigueValido(v, v));
    auto otra = v;
    // A change in the base price alone invalidates the texts, even for a product priced by its
    // variants.
    otra.precioBase = 1;
    EXPECT_FALSE(TextosPrecioRapido::sigueValido(v, otra));
}

TEST(GrupoModificadorEstado, LimitsLinkAndTheBuiltGroup) {
    GrupoModificadorEstado e;
    e.setMaximo(3);
    // Asks for 5 with a maximum of 3 and gets 3. Lowering the maximum to 2 afterwards pulls the
    // minimum down with it, so the minimum never exceeds a set maximum.
    e.setMinimo(5);
    EXPECT_EQ(e.minSelecciones, 3) << "the minimum stops at the maximum";
    e.setMaximo(2);
    EXPECT_EQ(e.minSelecciones, 2);
    // Zero means no limit, not a limit of zero, so the minimum is not pushed down to it. The
    // minimum is then bounded by 99.
    e.setMaximo(0);
    EXPECT_EQ(e.minSelecciones, 2) << "no limit leaves the minimum";
    EXPECT_EQ(e.topeMinimo(), 99);
    e.setVincular(true);
    EXPECT_TRUE(e.permitirRepeticion);
    // Linking switches repetition on, but it can be switched off by hand afterwards. Unlinking
    // must leave that choice alone.
    e.permitirRepeticion = false;
    e.setVincular(false);
    EXPECT_FALSE(e.permitirRepeticion);

    // Only the first problem is reported, in this order: the group's name, at least one option,
    // then a name for each option.
    EXPECT_EQ(e.errorAlConfirmar(), QStringLiteral("Ingresa un nombre"));
    e.nombre = QStringLiteral("  Salsas ");
    EXPECT_EQ(e.errorAlConfirmar(), QStringLiteral("Agrega al menos una opción"));
    e.opciones = {OpcionDraft{{}, QStringLiteral("Verde"), QStringLiteral("12,5"), true},
                  OpcionDraft{{}, QStringLiteral("  "), QString(), true}};
    EXPECT_EQ(e.errorAlConfirmar(), QStringLiteral("Completa el nombre de cada opción"));
    e.opciones[1].nombre = QStringLiteral("Roja");
    // This option has an id of its own and an unreadable price. The price does not block
    // confirmation; it is read as 0 when the group is built.
    e.opciones.push_back(
        OpcionDraft{QStringLiteral("vieja"), QStringLiteral("Habanera"), QStringLiteral("1.2.3"), false});
    e.etiqueta = QStringLiteral("   ");
    EXPECT_FALSE(e.errorAlConfirmar().has_value());
    int n = 0;
    domain::GrupoPersonalizacion existente;
    existente.id = QStringLiteral("grupo-1");
    existente.idVarianteCondicion = QStringLiteral("cond");
    existente.activo = false;
    // The existing group gives its id, so the generator is not used for the group and its first
    // value, "id1", goes to the first option. The old inactive flag and variant condition are not
    // carried over.
    const auto g = e.construir(QStringLiteral("negocio"), existente, [&] { return QStringLiteral("id%1").arg(++n); });
    EXPECT_EQ(g.id, QStringLiteral("grupo-1"));
    EXPECT_EQ(g.nombre, QStringLiteral("Salsas"));
    EXPECT_FALSE(g.etiquetaDistintiva.has_value()) << "a label of blanks is none";
    EXPECT_TRUE(g.activo);
    EXPECT_FALSE(g.idVarianteCondicion.has_value());
    ASSERT_EQ(g.opciones.size(), 3U);
    EXPECT_EQ(g.opciones[0].id, QStringLiteral("id1"));
    EXPECT_EQ(g.opciones[0].precioAdicional, 12.5);
    EXPECT_EQ(g.opciones[1].precioAdicional, 0.0) << "empty: 0";
    EXPECT_EQ(g.opciones[2].id, QStringLiteral("vieja")) << "an existing option keeps its id";
    EXPECT_EQ(g.opciones[2].precioAdicional, 0.0) << "two separators: 0";
    EXPECT_FALSE(g.opciones[2].disponible);
    // Options receive the id of the finished group, since the drafts do not carry one.
    EXPECT_EQ(g.opciones[2].idGrupo, QStringLiteral("grupo-1"));
    // 36 characters is the plain text form of a UUID: 32 hex digits and 4 hyphens, without braces.
    EXPECT_EQ(nuevoUuid().size(), 36);
}

TEST(CatalogoModificadoresReglas, FiltersCountsSearchAndTexts) {
    using namespace modificadores_tab;
    domain::GrupoPersonalizacion salsas;
    salsas.nombre = QStringLiteral("Salsas");
    salsas.minSelecciones = 1;
    // The first option is free and available; the second costs 5 and is sold out. One such option
    // is enough to count the whole group as having a cost and as having sold-out options.
    salsas.opciones = {{QStringLiteral("o1"), {}, QStringLiteral("Jalapeño"), 0, true},
                       {QStringLiteral("o2"), {}, QStringLiteral("Habanero"), 5, false}};
    domain::GrupoPersonalizacion vacio;
    vacio.nombre = QStringLiteral("Término");
    vacio.etiquetaDistintiva = QStringLiteral("Elige uno");
    const auto c = contar({salsas, vacio});
    EXPECT_EQ(c.todos, 2);
    EXPECT_EQ(c.conCosto, 1);
    EXPECT_EQ(c.sinCosto, 1) << "a group without options is free";
    // A group is mandatory when its minimum is above 0, which here holds only for "Salsas".
    EXPECT_EQ(c.obligatorios, 1);
    EXPECT_EQ(c.conAgotados, 1);
    // The search ignores case and accents, and it looks at option names as well as the group's
    // name and label.
    EXPECT_TRUE(coincideBusqueda(salsas, QStringLiteral("JALAPENO")));
    EXPECT_TRUE(coincideBusqueda(vacio, QStringLiteral("termino")));
    EXPECT_TRUE(coincideBusqueda(vacio, QStringLiteral("elige")));
    EXPECT_FALSE(coincideBusqueda(vacio, QStringLiteral("queso")));
    // A search of only blanks filters nothing out.
    EXPECT_TRUE(coincideBusqueda(vacio, QStringLiteral("   ")));
    // The same maximum of 0 is shown in two ways: as ∞ on the card and as a plain 0 on the tile.
    EXPECT_EQ(lineaTarjeta(vacio), QStringLiteral("Min 0 · Max ∞ · 0 opc."));
    EXPECT_EQ(lineaTile(vacio), QStringLiteral("Min: 0  ·  Max: 0  ·  0 opción(es)"));
    EXPECT_EQ(textoChipOpcion(salsas.opciones[1]), QStringLiteral("Habanero  +$5.00 (Agotado)"));
    EXPECT_EQ(textoEliminar(salsas),
              QStringLiteral("Estás a punto de eliminar el modificador \"Salsas\" (2 opción(es)).\n\nDejará de estar "
                             "disponible en el catálogo y en los productos donde esté asignado."));
}

} // namespace
} // namespace korvel::ui
