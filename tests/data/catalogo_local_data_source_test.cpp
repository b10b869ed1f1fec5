/*
 * Checks that the local catalogue source gives back products, categories and modifier groups as
 * they were saved, apart from a few fields the store drops on purpose. A product row keeps its
 * values twice, in ordinary columns and in one binary column, and several tests read the same rows
 * both ways and require equal results. Tests save through the source, sometimes change or insert
 * rows with raw SQL, and read back through the source. Others cover sort order, replacing one
 * business's set without touching another's, and changes of status by category.
 */
#include "local_store_fixture.h"

#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/models/local/producto_cache.h"

#include <algorithm>
#include <cmath>

#include <limits>

namespace korvel::test {
namespace {

using data::CatalogoLocalDataSource;
using domain::Categoria;
using domain::GrupoPersonalizacion;
using domain::Producto;

// Fields not set here keep the entity's defaults. Products made without a name all share one, so
// their order in a list is decided by the tie-break and not by the name.
Producto producto(const QString& id, const QString& negocio, const QString& nombre = QStringLiteral("Taco")) {
    Producto p;
    p.id = id;
    p.idNegocio = negocio;
    p.nombre = nombre;
    p.precioBase = 25.5;
    return p;
}

Categoria categoria(const QString& id, const QString& negocio, const QString& nombre) {
    Categoria c;
    c.idCategoria = id;
    c.idNegocio = negocio;
    c.nombre = nombre;
    return c;
}

// The limits 1 and 3 differ from the 0 and 1 that an embedded group gets when they are missing, so
// a lost limit cannot pass for a stored one.
GrupoPersonalizacion grupo(const QString& id, const QString& negocio, const QString& nombre) {
    GrupoPersonalizacion g;
    g.id = id;
    g.idNegocio = negocio;
    g.nombre = nombre;
    g.minSelecciones = 1;
    g.maxSelecciones = 3;
    return g;
}

// Keeps the order of the list, so comparing its result checks the sorting as well as the
// membership.
std::vector<QString> ids(const std::vector<Producto>& productos) {
    std::vector<QString> result;
    for (const auto& p : productos) {
        result.push_back(p.id);
    }
    return result;
}

class CatalogoLocalTest : public LocalStoreTest {
protected:
    // The base class has to run first, because it prepares the store that the source is built on.
    void SetUp() override {
        LocalStoreTest::SetUp();
        _catalogo = std::make_unique<CatalogoLocalDataSource>(store());
    }
    std::unique_ptr<CatalogoLocalDataSource> _catalogo;
};

// Saves a product with nearly every field moved off its default, then compares it field by field
// with a copy from which the expected losses have been removed.
TEST_F(CatalogoLocalTest, ProductRoundTripKeepsEverythingButWhatTheStoreDrops) {
    Producto p = producto("p1", "n1");
    p.idCategoria = QStringLiteral("c1");
    p.descripcion = QStringLiteral("Con todo ñ €");
    p.unidadMedida = QStringLiteral("kg");
    p.enStock = 3.25;
    p.sku = QStringLiteral("SKU-1");
    p.controlarStock = true;
    p.publicadoB2c = false;
    p.tipoProducto = QStringLiteral("servicio");
    p.modalidadServicio = QStringLiteral("autolavado");
    // An empty day list is a value of its own and must come back empty, not as a full week.
    p.diasDisponible = {};
    p.horaDisponibleInicio = QStringLiteral("08:00:00");
    // The first variant is active and carries a vehicle type, the second is inactive. After the
    // round trip the first has lost its vehicle type and the second is gone.
    p.variantes = {{"v1", "p1", "Chico", 20.0, 4, QStringLiteral("S"), true, QStringLiteral("sedan")},
                   {"v2", "p1", "Grande", 30.0, 0, std::nullopt, false, std::nullopt}};
    GrupoPersonalizacion g = grupo("g1", "n1", "Salsas");
    g.vincularCantidad = true;
    g.activo = false;
    g.idVarianteCondicion = QStringLiteral("v1");
    g.idOpcionCondicion = QStringLiteral("o9");
    g.permitirRepeticion = true;
    g.opciones = {{"o1", "g1", "Verde", 0.0, true}, {"o2", "g1", "Habanero", 5.5, false}};
    p.gruposPersonalizacion = {g};
    domain::ProductoPaquete paquete;
    paquete.id = QStringLiteral("k1");
    paquete.nombre = QStringLiteral("Media docena");
    paquete.cantidad = 6;
    paquete.precio = 120.0;
    paquete.preciosPorVariante = {{"v1", 100.0}};
    // The second package has no price while the first has one, so both the set and the absent form
    // of the optional are stored side by side.
    domain::ProductoPaquete segundo = paquete;
    segundo.id = QStringLiteral("k2");
    segundo.orden = 1;
    segundo.precio = std::nullopt;
    p.paquetesCantidad = {paquete, segundo};

    _catalogo->saveProducto(p);
    // The second argument asks for active products only; false lists the inactive ones too.
    const auto leidos = _catalogo->getProductos(QStringLiteral("n1"), false);
    ASSERT_EQ(leidos.size(), 1u);
    const Producto& r = leidos[0];

    // Spells out what storing loses: inactive variants, a variant's vehicle type and the group's
    // quantity link.
    Producto esperado = p;
    esperado.variantes = {p.variantes[0]};
    esperado.variantes[0].tipoVehiculo = std::nullopt;
    esperado.gruposPersonalizacion[0].vincularCantidad = false;
    EXPECT_EQ(r.id, esperado.id);
    EXPECT_EQ(r.idCategoria, esperado.idCategoria);
    EXPECT_EQ(r.descripcion, esperado.descripcion);
    EXPECT_EQ(r.unidadMedida, esperado.unidadMedida);
    EXPECT_EQ(r.enStock, esperado.enStock);
    EXPECT_EQ(r.sku, esperado.sku);
    EXPECT_EQ(r.controlarStock, esperado.controlarStock);
    EXPECT_EQ(r.publicadoB2c, esperado.publicadoB2c);
    EXPECT_EQ(r.tipoProducto, esperado.tipoProducto);
    EXPECT_EQ(r.modalidadServicio, esperado.modalidadServicio);
    EXPECT_TRUE(r.diasDisponible.empty());
    EXPECT_EQ(r.horaDisponibleInicio, esperado.horaDisponibleInicio);
    ASSERT_EQ(r.variantes.size(), 1u);
    EXPECT_EQ(r.variantes[0].nombre, QStringLiteral("Chico"));
    EXPECT_EQ(r.variantes[0].sku, QStringLiteral("S"));
    EXPECT_FALSE(r.variantes[0].tipoVehiculo);
    ASSERT_EQ(r.gruposPersonalizacion.size(), 1u);
    const auto& rg = r.gruposPersonalizacion[0];
    EXPECT_FALSE(rg.vincularCantidad);
    EXPECT_FALSE(rg.activo);
    EXPECT_EQ(rg.idVarianteCondicion, QStringLiteral("v1"));
    EXPECT_EQ(rg.idOpcionCondicion, QStringLiteral("o9"));
    EXPECT_TRUE(rg.permitirRepeticion);
    EXPECT_EQ(rg.minSelecciones, 1);
    EXPECT_EQ(rg.maxSelecciones, 3);
    ASSERT_EQ(rg.opciones.size(), 2u);
    EXPECT_EQ(rg.opciones[1].precioAdicional, 5.5);
    EXPECT_FALSE(rg.opciones[1].disponible);
    ASSERT_EQ(r.paquetesCantidad.size(), 2u);
    // Comparing the JSON forms covers every field that a package writes, the per-variant prices
    // and the missing price included.
    EXPECT_EQ(r.paquetesCantidad[0].toJson(), paquete.toJson());
    EXPECT_EQ(r.paquetesCantidad[1].toJson(), segundo.toJson());
}

TEST_F(CatalogoLocalTest, UnreadablePackagesReadAsNone) {
    // The stored text is pasted into the statement as an SQL expression, so NULL means a real null
    // and the quoted cases are text. Damage is handled per element: in the last case the number 7
    // is skipped and the valid package beside it is kept.
    struct Case {
        std::string stored;
        std::size_t packages;
    };
    const Case cases[] = {
        {"NULL", 0},
        {"''", 0},
        {"'no es json'", 0},
        {"'{\"id\":\"k\"}'", 0},
        {"'[7, {\"id\":\"k\",\"nombre\":\"Caja\",\"cantidad\":3}]'", 1},
    };
    for (const auto& c : cases) {
        // Each case reuses the same product id, so the previous row is removed first and the
        // single-row check stays true.
        sql("DELETE FROM ProductoCache");
        rawRow("ProductoCache", "id", "p", {{"idNegocio", "'n1'"}, {"paquetesCantidadJson", c.stored}});
        const auto productos = _catalogo->getProductos(QStringLiteral("n1"), false);
        ASSERT_EQ(productos.size(), 1u);
        EXPECT_EQ(productos[0].paquetesCantidad.size(), c.packages) << c.stored;
    }
}

TEST_F(CatalogoLocalTest, RowsWrittenBeforeAPropertyExistedReadItsEmptyValue) {
    // The row names only a few columns and leaves the rest null, as in a row stored before those
    // columns existed. One bare variant and one empty group are embedded to show that they follow
    // different defaults.
    rawRow("ProductoCache", "id", "viejo",
           {{"idNegocio", "'n1'"}, {"variantes", "'[{\"nombre\":\"X\"}]'"}, {"gruposPersonalizacion", "'[{}]'"}});
    rawRow("CategoriaCache", "idCategoria", "c-vieja", {{"idNegocio", "'n1'"}});
    // The active flag is written out here because a missing flag reads as false, as the product
    // row below shows.
    rawRow("GrupoModificadorCache", "idGrupo", "g-viejo", {{"idNegocio", "'n1'"}, {"activo", "1"}});

    // A missing flag reads as false, a missing text as empty and a missing price as NaN. Using
    // at(0) makes an empty result throw instead of reading past the end.
    const Producto p = _catalogo->getProductos(QStringLiteral("n1"), false).at(0);
    EXPECT_FALSE(p.activo);
    EXPECT_FALSE(p.publicadoB2c);
    EXPECT_TRUE(p.diasDisponible.empty());
    EXPECT_EQ(p.tipoProducto, QString());
    EXPECT_EQ(p.horaDisponibleFin, QString());
    EXPECT_TRUE(std::isnan(p.precioBase));
    // Embedded values take the conversion's defaults.
    ASSERT_EQ(p.variantes.size(), 1u);
    // An embedded variant without a price gets 0.0, unlike the product's own price, and counts as
    // active.
    EXPECT_EQ(p.variantes[0].precio, 0.0);
    EXPECT_TRUE(p.variantes[0].activo);
    ASSERT_EQ(p.gruposPersonalizacion.size(), 1u);
    EXPECT_EQ(p.gruposPersonalizacion[0].minSelecciones, 0);
    EXPECT_EQ(p.gruposPersonalizacion[0].maxSelecciones, 1);
    EXPECT_TRUE(p.gruposPersonalizacion[0].activo);

    // The category row follows the product row: false for flags, empty for texts and days. QString
    // treats null and empty as equal, so these checks do not tell the two apart.
    const Categoria c = _catalogo->getCategorias(QStringLiteral("n1"), false).at(0);
    EXPECT_FALSE(c.publicadoB2c);
    EXPECT_EQ(c.tipoProducto, QString());
    EXPECT_EQ(c.modalidadServicio, QString());
    EXPECT_FALSE(c.imagenUrl);
    EXPECT_TRUE(c.diasDisponible.empty());

    // The group row applies no defaults: missing limits read as the smallest integer.
    const GrupoPersonalizacion g = _catalogo->getGruposModificadores(QStringLiteral("n1")).at(0);
    EXPECT_EQ(g.minSelecciones, std::numeric_limits<int>::min());
    EXPECT_EQ(g.maxSelecciones, std::numeric_limits<int>::min());
    EXPECT_TRUE(g.opciones.empty());
}

// Every value the device copy keeps, as bytes: two reads agree exactly when these agree.
QByteArray guardado(const std::vector<Producto>& productos) {
    QByteArray bytes;
    for (const Producto& p : productos) {
        // Bytes are compared because NaN is not equal to itself: comparing the prices as doubles
        // would fail even for two identical reads.
        bytes += data::ProductoCache::fromEntity(p).compacto();
    }
    return bytes;
}

// Products that reach the edges of what a row keeps: absent and empty texts, values JSON cannot hold,
// non-ASCII names whose byte order differs from their letters' order, names shared by two products.
std::vector<Producto> productosDeBorde() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Producto completo = producto("p1", "n1", QStringLiteral("Ñame asado"));
    completo.idCategoria = QStringLiteral("c1");
    // A null description here and an empty SKU two lines below: the two count as different values
    // for an optional field, and both must survive either way of reading.
    completo.descripcion = QString();
    completo.imagenUrl = QStringLiteral("https://img.example/ñ.png");
    completo.sku = QStringLiteral("");
    completo.modalidadServicio = QStringLiteral("barberia");
    completo.diasDisponible = {1, 7};
    // Covers a NaN and an infinite price, an empty name and a negative stock. The third variant is
    // inactive, so two of the three are expected back.
    completo.variantes = {{"v1", "p1", "Chico", nan, 4, QStringLiteral("S"), true, std::nullopt},
                          {"v2", "p1", "", inf, -3, std::nullopt, true, std::nullopt},
                          {"v3", "p1", "Apagada", 1.0, 0, std::nullopt, false, std::nullopt}};
    GrupoPersonalizacion g = grupo("g1", "n1", "Salsas €");
    g.etiquetaDistintiva = QStringLiteral("");
    // 0.1 + 0.2 is not exactly 0.3 as a double, so this price changes if a reader or writer rounds
    // it.
    g.opciones = {{"o1", "g1", "Verde", -inf, true}, {"o2", "g1", "", 0.1 + 0.2, false}};
    // A group with an empty name and no options must still be kept as a group.
    GrupoPersonalizacion vacio = grupo("g2", "n1", "");
    completo.gruposPersonalizacion = {g, vacio};
    domain::ProductoPaquete paquete;
    paquete.id = QStringLiteral("k1");
    paquete.nombre = QStringLiteral("Docena");
    paquete.cantidad = 12;
    paquete.precio = 200.0;
    completo.paquetesCantidad = {paquete};

    // Puts the odd values on the product itself: a NaN price, minus infinity in stock, null texts
    // and no days at all.
    Producto raro = producto("p2", "n1", QStringLiteral("ábaco"));
    raro.precioBase = nan;
    raro.enStock = -inf;
    raro.unidadMedida = QString();
    raro.tipoProducto = QString();
    raro.horaDisponibleFin = QString();
    raro.diasDisponible = {};
    return {completo,
            raro,
            producto("p3", "n1", QStringLiteral("Zanahoria")),
            producto("p4", "n1", QStringLiteral("agua")),
            producto("p5", "n1", QStringLiteral("Agua")),
            producto("p6", "n1", QString()),
            producto("p7", "n1", QStringLiteral("agua")),
            producto("p8", "n1", QStringLiteral("😀 Emoji"))};
}

TEST_F(CatalogoLocalTest, BinaryFormReadsExactlyAsTheColumnsDo) {
    _catalogo->saveProductos(QStringLiteral("n1"), productosDeBorde());
    // Both filters run because each must give the same answer from either form. None of the edge
    // products is inactive, so eight are expected both times.
    for (const bool soloActivos : {false, true}) {
        const auto rapida = _catalogo->getProductos(QStringLiteral("n1"), soloActivos);
        // Clearing the binary column leaves the ordinary columns as the only source for the next
        // read.
        sql("UPDATE ProductoCache SET compacto = NULL");
        const auto columnas = _catalogo->getProductos(QStringLiteral("n1"), soloActivos);
        // Saving again restores the binary form. Without it, the next pass would compare the
        // columns with themselves.
        _catalogo->saveProductos(QStringLiteral("n1"), productosDeBorde());

        ASSERT_EQ(rapida.size(), 8u);
        EXPECT_EQ(ids(rapida), ids(columnas));
        EXPECT_EQ(guardado(rapida), guardado(columnas));
        // Index 5 follows from the sort order: the empty name, Agua, Zanahoria and the two
        // products called agua come before it.
        const Producto& completo = rapida[5];
        ASSERT_EQ(completo.id, QStringLiteral("p1"));
        EXPECT_EQ(completo.variantes.size(), 2u);
        EXPECT_EQ(completo.gruposPersonalizacion.size(), 2u);
        EXPECT_EQ(completo.paquetesCantidad.size(), 1u);
    }
    // Byte order, as SQLite sorts text: the empty name first, capitals before small letters, accents last;
    // equal names by record id.
    auto agua = std::vector<QString>{"p4", "p7"};
    // Record ids come from a hash of the text id, so p4 does not necessarily precede p7. The
    // expected order of the tie is worked out from the same hash.
    if (platform::fastHash(QStringLiteral("p7")) < platform::fastHash(QStringLiteral("p4"))) {
        std::swap(agua[0], agua[1]);
    }
    // By first byte in UTF-8: A is 41, Z is 5A and a is 61. Ñ (C3 91) comes before á (C3 A1), and
    // the emoji starts with F0, so it closes the list.
    EXPECT_EQ(ids(_catalogo->getProductos(QStringLiteral("n1"), false)),
              (std::vector<QString>{"p6", "p5", "p3", agua[0], agua[1], "p1", "p2", "p8"}));
}

TEST_F(CatalogoLocalTest, RowsWithoutAWholeBinaryFormLoadFromTheirColumns) {
    // The second member is an SQL expression, placed after "SET compacto =". It can build on the
    // stored value, for example to cut its last three bytes or add one.
    struct Case {
        const char* name;
        std::string update; // what happens to the stored form of "p3"
    };
    const Case cases[] = {
        {"written before the form existed", "NULL"},
        {"empty", "X''"},
        {"from a later version", "X'02' || substr(compacto, 2)"},
        {"cut short", "substr(compacto, 1, length(compacto) - 3)"},
        {"with bytes after its end", "compacto || X'00'"},
        {"a count beyond its bytes", "substr(compacto, 1, 10) || X'FFFFFF7F'"},
        {"text in place of a blob", "'no es binario'"},
    };
    for (const auto& c : cases) {
        // Starts every case from whole rows, so the damage of one case does not carry over into
        // the next.
        _catalogo->saveProductos(QStringLiteral("n1"), productosDeBorde());
        const auto esperados = _catalogo->getProductos(QStringLiteral("n1"), false);
        // Only p3 is changed. The same read then mixes rows with a whole binary form and one
        // without, and the full list must still match in order and content.
        sql("UPDATE ProductoCache SET compacto = " + c.update + " WHERE id = 'p3'");
        const auto leidos = _catalogo->getProductos(QStringLiteral("n1"), false);
        EXPECT_EQ(ids(leidos), ids(esperados)) << c.name;
        EXPECT_EQ(guardado(leidos), guardado(esperados)) << c.name;
    }
    // A row an older build wrote beside new ones.
    rawRow("ProductoCache", "id", "viejo",
           {{"idNegocio", "'n1'"}, {"nombre", "'Birria'"}, {"variantes", "'[{\"nombre\":\"X\"}]'"}});
    const auto leidos = _catalogo->getProductos(QStringLiteral("n1"), false);
    ASSERT_EQ(leidos.size(), 9u);
    // Birria sorts after the empty name and Agua and before Zanahoria, which gives index 2. The
    // row has no binary form, yet its variant is read from the columns.
    EXPECT_EQ(leidos[2].id, QStringLiteral("viejo"));
    ASSERT_EQ(leidos[2].variantes.size(), 1u);
    EXPECT_EQ(leidos[2].variantes[0].nombre, QStringLiteral("X"));
}

// Runs a set save, a single save and a category change one after another, then reads both forms. A
// write that updated just one of them would make the two reads differ.
TEST_F(CatalogoLocalTest, EveryWriteKeepsTheBinaryFormInStepWithTheColumns) {
    _catalogo->saveProductos(QStringLiteral("n1"), productosDeBorde());
    Producto editado = productosDeBorde()[0];
    editado.nombre = QStringLiteral("Ñame al carbón");
    // Removes the inactive variant, which storing drops anyway, so the count expected below is
    // still two.
    editado.variantes.pop_back();
    _catalogo->saveProducto(editado);
    // The third argument is the active flag and the fourth the published flag. Only p1 has
    // category c1, so no other product changes.
    _catalogo->setEstadoProductosDeCategoria(QStringLiteral("n1"), QStringLiteral("c1"), false, true);
    // Reopening makes the read come from what was really stored. The source is built anew on the
    // reopened store before it is used again.
    reopen();
    _catalogo = std::make_unique<CatalogoLocalDataSource>(store());

    const auto rapida = _catalogo->getProductos(QStringLiteral("n1"), false);
    sql("UPDATE ProductoCache SET compacto = NULL");
    const auto columnas = _catalogo->getProductos(QStringLiteral("n1"), false);
    EXPECT_EQ(guardado(rapida), guardado(columnas));
    const auto it = std::find_if(rapida.begin(), rapida.end(), [](const Producto& p) { return p.id == "p1"; });
    ASSERT_NE(it, rapida.end());
    EXPECT_EQ(it->nombre, QStringLiteral("Ñame al carbón"));
    EXPECT_FALSE(it->activo);
    EXPECT_EQ(it->variantes.size(), 2u);
    // Eight products less p1, which the category change made inactive.
    EXPECT_EQ(_catalogo->getProductos(QStringLiteral("n1"), true).size(), 7u);
}

TEST_F(CatalogoLocalTest, SetReplacementNeverTouchesOtherBusinesses) {
    // Saving a list replaces the whole set of the named business: stored products missing from the
    // new list are removed.
    _catalogo->saveProductos("A",
                             {producto("a1", "A", "Uno"), producto("a2", "A", "Dos"), producto("a3", "A", "Tres")});
    _catalogo->saveProductos("B", {producto("b1", "B"), producto("b2", "B")});

    // Keeps two, drops one, adds one; the later of two equal keys wins.
    _catalogo->saveProductos("A", {producto("a2", "A", "Dos nuevo"), producto("a1", "A", "Uno"),
                                   producto("a4", "A", "Cuatro"), producto("a4", "A", "Cuatro bis")});
    const auto a = _catalogo->getProductos("A", false);
    // The order follows the names Cuatro bis, Dos nuevo and Uno, not the order in which the
    // products were passed.
    EXPECT_EQ(ids(a), (std::vector<QString>{"a4", "a2", "a1"}));
    EXPECT_EQ(a[0].nombre, QStringLiteral("Cuatro bis"));
    EXPECT_EQ(ids(_catalogo->getProductos("B", false)), (std::vector<QString>{"b1", "b2"}));

    // A key of B in A's list moves that row; B's other rows stay.
    _catalogo->saveProductos("A", {producto("b1", "A", "Robado")});
    EXPECT_EQ(ids(_catalogo->getProductos("A", false)), (std::vector<QString>{"b1"}));
    EXPECT_EQ(ids(_catalogo->getProductos("B", false)), (std::vector<QString>{"b2"}));

    // An empty list is a valid set: it clears the business and is not taken as nothing to do.
    _catalogo->saveProductos("A", {});
    EXPECT_TRUE(_catalogo->getProductos("A", false).empty());
    EXPECT_EQ(_catalogo->getProductos("B", false).size(), 1u);

    // Categories follow the same rule: c1 disappears because the second list for A leaves it out,
    // while the category of B stays.
    _catalogo->saveCategorias("A", {categoria("c1", "A", "Bebidas"), categoria("c2", "A", "Antojitos")});
    _catalogo->saveCategorias("B", {categoria("c3", "B", "Otros")});
    _catalogo->saveCategorias("A", {categoria("c2", "A", "Antojitos")});
    EXPECT_EQ(_catalogo->getCategorias("A", false).size(), 1u);
    EXPECT_EQ(_catalogo->getCategorias("B", false).size(), 1u);
}

TEST_F(CatalogoLocalTest, SoftDeletedGroupsAreNeverListed) {
    _catalogo->saveGruposModificadores("n1", {grupo("g1", "n1", "Salsas"), grupo("g2", "n1", "Extras")});
    // Deleting hides the group from the list but keeps its row. The unknown id on the next line
    // must pass without error and change nothing.
    _catalogo->eliminarGrupoModificador("g1");
    _catalogo->eliminarGrupoModificador("no-existe");
    const auto grupos = _catalogo->getGruposModificadores("n1");
    ASSERT_EQ(grupos.size(), 1u);
    EXPECT_EQ(grupos[0].id, QStringLiteral("g2"));
    // Still stored until the next set save without it.
    EXPECT_EQ(platform::LocalCollection<data::GrupoModificadorCache>(store()).count(), 2);
    _catalogo->saveGruposModificadores("n1", {grupo("g2", "n1", "Extras")});
    EXPECT_EQ(platform::LocalCollection<data::GrupoModificadorCache>(store()).count(), 1);

    // A group saved on its own loses its condition and its quantity link. A group embedded in a
    // product keeps the condition, so the two stored forms are not interchangeable.
    GrupoPersonalizacion conCondicion = grupo("g3", "n1", "Toppings");
    conCondicion.idVarianteCondicion = QStringLiteral("v1");
    conCondicion.vincularCantidad = true;
    _catalogo->saveGrupoModificador(conCondicion);
    const auto leido = _catalogo->getGruposModificadores("n1").back();
    EXPECT_EQ(leido.id, QStringLiteral("g3"));
    EXPECT_FALSE(leido.idVarianteCondicion);
    EXPECT_FALSE(leido.vincularCantidad);
}

TEST_F(CatalogoLocalTest, CategoryStatusChangeOnlyTouchesThatBusinessCategory) {
    Producto p1 = producto("p1", "n1", "A");
    p1.idCategoria = QStringLiteral("c1");
    p1.publicadoB2c = false;
    Producto p2 = producto("p2", "n1", "B");
    p2.idCategoria = QStringLiteral("c1");
    // Same category id but another business: this product shows whether the change filters by
    // both.
    Producto otro = producto("p3", "n2");
    otro.idCategoria = QStringLiteral("c1");
    Producto sinCategoria = producto("p4", "n1", "D");
    _catalogo->saveProductos("n1", {p1, p2, sinCategoria});
    _catalogo->saveProducto(otro);

    // Without the fourth argument the published flag is left alone: p1 stays unpublished and p2
    // published, though both become inactive.
    _catalogo->setEstadoProductosDeCategoria("n1", "c1", false);
    auto n1 = _catalogo->getProductos("n1", false);
    EXPECT_FALSE(n1[0].activo);
    EXPECT_FALSE(n1[0].publicadoB2c);
    EXPECT_TRUE(n1[1].publicadoB2c);
    EXPECT_EQ(ids(_catalogo->getProductos("n1", true)), (std::vector<QString>{"p4"}));
    EXPECT_TRUE(_catalogo->getProductos("n2", false)[0].activo);

    // Now both flags are given, so p1 and p2 become active and unpublished. The product without a
    // category keeps its published flag.
    _catalogo->setEstadoProductosDeCategoria("n1", "c1", true, false);
    n1 = _catalogo->getProductos("n1", true);
    EXPECT_EQ(n1.size(), 3u);
    for (const auto& p : n1) {
        EXPECT_EQ(p.publicadoB2c, p.id == QStringLiteral("p4")) << p.id.toStdString();
    }
}

} // namespace
} // namespace korvel::test
