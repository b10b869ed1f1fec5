// The product form's state as a plain value: how a stored product loads, what a save builds from the texts,
// the unit, kind and category switches, rows, groups and packages, the internal barcode, and the validators.

#include "app/presentation/providers/catalogo/producto_form_estado.h"
#include "app/presentation/providers/catalogo/producto_form_validadores.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::Producto;
using domain::ProductoVariante;
namespace pf = producto_form;

// Base product for the load and validator tests. It comes back by value, so a test can change its
// copy without touching another's. It sets no variants, and its price of 10.50 is the figure the
// form must show as "10.50" and save back unchanged.
Producto guardado() {
    Producto p;
    p.id = QStringLiteral("p1");
    p.idNegocio = QStringLiteral("n1");
    p.nombre = QStringLiteral("Tacos al pastor");
    p.precioBase = 10.50;
    return p;
}

// The owner id is fixed to p1 even when the variant goes into a product with another id, so a test
// that needs the owner must take it from the product holding the variant.
ProductoVariante variante(const QString& id, const QString& nombre, double precio, int stock, const QString& sku = {}) {
    ProductoVariante v;
    v.idVariante = id;
    v.idProducto = QStringLiteral("p1");
    v.nombre = nombre;
    v.precio = precio;
    v.stock = stock;
    // An empty code leaves the optional unset instead of storing an empty string, so "no code" has
    // one form in the fixtures.
    if (!sku.isEmpty()) {
        v.sku = sku;
    }
    return v;
}

// A form for a new item, which starts with a single price row: one agregarPrecio() gives rows 0
// and 1. The spaces around the name are deliberate, as the build test expects them trimmed to
// "Agua fresca".
ProductoFormEstado nuevo() {
    ProductoFormEstado e;
    e.initNuevo(QStringLiteral("n1"), QStringLiteral("fisico"));
    e.nombre = QStringLiteral("  Agua fresca ");
    return e;
}

// One state object is loaded three times on purpose. Each load has to replace the rows of the one
// before, or the size checks would find more than one.
TEST(ProductoFormEstado, LoadsAStoredProductIntoTexts) {
    Producto p = guardado();
    p.unidadMedida = QStringLiteral("kg");
    p.enStock = 2.75;
    p.controlarStock = true;
    p.sku = QStringLiteral("750100");
    p.descripcion.reset();
    ProductoFormEstado e;
    e.loadProducto(p);
    // ASSERT and not EXPECT, because the lines below index row 0 and must not run on an empty
    // list.
    ASSERT_EQ(e.varianteDrafts().size(), 1U);
    EXPECT_EQ(e.varianteDrafts()[0].precio, QStringLiteral("10.50"));
    // A bulk product keeps its fraction in the field.
    EXPECT_EQ(e.varianteDrafts()[0].stock, QStringLiteral("2.75"));
    // A product without variants still gets one row, which carries the product's own price, stock
    // and code.
    EXPECT_EQ(e.varianteDrafts()[0].sku, QStringLiteral("750100"));
    EXPECT_TRUE(e.llevarStock);
    EXPECT_TRUE(e.llevarCodBarras);
    // A missing description loads as empty text, so the form's field needs no "unset" state.
    EXPECT_EQ(e.descripcion, QString());

    p.unidadMedida = QStringLiteral("pza");
    // A product sold by the piece shows whole units: 4.6 is rounded to 5, where cutting the
    // decimals would give 4.
    p.enStock = 4.6;
    e.loadProducto(p);
    EXPECT_EQ(e.varianteDrafts()[0].stock, QStringLiteral("5"));

    // One variant priced 0 shows the base price and is saved as a product without variants.
    p.variantes = {variante(QStringLiteral("v1"), QStringLiteral("Única"), 0, 3)};
    e.loadProducto(p);
    ASSERT_EQ(e.varianteDrafts().size(), 1U);
    EXPECT_EQ(e.varianteDrafts()[0].precio, QStringLiteral("10.50"));
    // Building turns the texts back into numbers. The single row folds into the product itself, so
    // "10.50" ends up in precioBase and no variant is written.
    const Producto otra = e.construirProducto(QStringLiteral("p1"), std::nullopt);
    EXPECT_TRUE(otra.variantes.empty());
    EXPECT_DOUBLE_EQ(otra.precioBase, 10.50);
}

TEST(ProductoFormEstado, BuildsVariantsNamesPricesAndStock) {
    ProductoFormEstado e = nuevo();
    e.agregarPrecio();
    // Both decimal marks are covered: "10.50" with a point and "0,01" with a comma, which must
    // become 0.01 and not 1 or 0.
    e.filas()[0].precio = QStringLiteral("10.50");
    e.filas()[1].precio = QStringLiteral("0,01");
    e.filas()[0].stock = QStringLiteral("4");
    e.filas()[1].stock = QStringLiteral(" 6 ");
    e.filas()[1].sku = QStringLiteral(" 7501 ");
    e.llevarStock = true;
    e.llevarCodBarras = true;
    const Producto p = e.construirProducto(QStringLiteral("p9"), QStringLiteral("http://x/img.jpg"));
    ASSERT_EQ(p.variantes.size(), 2U);
    EXPECT_EQ(p.nombre, QStringLiteral("Agua fresca"));
    // Rows left unnamed get a name from their position: the first is "Precio base", and the row at
    // index 1 becomes "Precio 2".
    EXPECT_EQ(p.variantes[0].nombre, QStringLiteral("Precio base"));
    EXPECT_EQ(p.variantes[1].nombre, QStringLiteral("Precio 2"));
    EXPECT_DOUBLE_EQ(p.variantes[0].precio, 10.50);
    EXPECT_DOUBLE_EQ(p.variantes[1].precio, 0.01);
    // The base price follows the first row, 10.50, and not the lowest one, 0.01.
    EXPECT_DOUBLE_EQ(p.precioBase, 10.50);
    // With variants, the product's stock is the sum of the rows: "4" plus " 6 ", trimmed, gives
    // 10.
    EXPECT_DOUBLE_EQ(p.enStock, 10);
    // A blank code is saved as no value, not as an empty string. The product's own code also stays
    // unset here, since the typed one belongs to its variant.
    EXPECT_FALSE(p.variantes[0].sku.has_value());
    EXPECT_EQ(p.variantes[1].sku, QStringLiteral("7501"));
    EXPECT_FALSE(p.sku.has_value());
    EXPECT_TRUE(p.controlarStock);
    EXPECT_EQ(p.imagenUrl, QStringLiteral("http://x/img.jpg"));
    // A new item is published every day, all day.
    EXPECT_TRUE(p.publicadoB2c);
    EXPECT_EQ(p.diasDisponible.size(), 7U);

    // Stock tracking off: every stock saved as 0, whatever the fields hold.
    e.llevarStock = false;
    // Building does not use up the state, so the same form can be built again. The fields still
    // hold "4" and " 6 ", which shows that the switch decides and not the texts.
    const Producto sinStock = e.construirProducto(QStringLiteral("p9"), std::nullopt);
    EXPECT_EQ(sinStock.variantes[0].stock, 0);
    EXPECT_DOUBLE_EQ(sinStock.enStock, 0);
    EXPECT_FALSE(sinStock.controlarStock);
}

// What was loaded and not edited must survive a save. The stored values differ from those of a new
// item on purpose (unpublished, two days instead of seven), so falling back to the defaults would
// fail here.
TEST(ProductoFormEstado, AnEditKeepsPublishingHoursAndUntouchedStock) {
    Producto p = guardado();
    p.unidadMedida = QStringLiteral("kg");
    p.enStock = 2.375;
    p.controlarStock = true;
    p.publicadoB2c = false;
    p.diasDisponible = {6, 7};
    p.horaDisponibleInicio = QStringLiteral("09:00:00");
    ProductoFormEstado e;
    e.loadProducto(p);
    e.nombre = QStringLiteral("Carnitas");
    // Changing the name must not count as a stock edit.
    EXPECT_FALSE(e.existenciasEditadas());
    const Producto otra = e.construirProducto(p.id, std::nullopt);
    EXPECT_DOUBLE_EQ(otra.enStock, 2.375);
    EXPECT_FALSE(otra.publicadoB2c);
    EXPECT_EQ(otra.diasDisponible, (std::vector<int>{6, 7}));
    EXPECT_EQ(otra.horaDisponibleInicio, QStringLiteral("09:00:00"));

    // Typed anew: written, with its decimals.
    e.filas()[0].stock = QStringLiteral("3.5");
    EXPECT_TRUE(e.existenciasEditadas());
    EXPECT_DOUBLE_EQ(e.construirProducto(p.id, std::nullopt).enStock, 3.5);
    // The same figure typed differently is no edit.
    e.filas()[0].stock = QStringLiteral("2.3750");
    // The comparison is by number and not by text: "2.3750" and the stored 2.375 are the same
    // amount.
    EXPECT_FALSE(e.existenciasEditadas());
    // Switching tracking is.
    e.llevarStock = false;
    // The amount still equals the stored one at this point, so the switch alone makes this true.
    EXPECT_TRUE(e.existenciasEditadas());
    // A new item always writes its stock.
    EXPECT_TRUE(nuevo().existenciasEditadas());
}

TEST(ProductoFormEstado, UnitKindAndCategorySwitches) {
    ProductoFormEstado e = nuevo();
    e.agregarPrecio();
    e.agregarPrecio();
    e.agregarPaquete(12, {});
    // The condition is tied to the second row, one of those that the change of unit is about to
    // remove.
    e.setCondicionGrupo(QStringLiteral("g1"), std::nullopt, e.varianteDrafts()[1].id);
    e.setUnidadMedida(QStringLiteral("kg"));
    // Selling by kilo leaves one price, so three rows shrink to one, and the condition tied to a
    // removed row must go too or it would point to nothing.
    EXPECT_EQ(e.varianteDrafts().size(), 1U);
    EXPECT_FALSE(e.getVarianteCondicion(QStringLiteral("g1")).has_value());
    EXPECT_EQ(e.paquetesDrafts().size(), 1U) << "packages stay although hidden";

    e.llevarStock = e.llevarCodBarras = e.controlarStock = true;
    // The result tells whether the kind changed. The form already started as "fisico", so setting
    // it again returns false.
    EXPECT_FALSE(e.setTipoProducto(QStringLiteral("fisico")));
    EXPECT_TRUE(e.setTipoProducto(QStringLiteral("servicio")));
    EXPECT_FALSE(e.llevarStock || e.llevarCodBarras || e.controlarStock);

    ProductoFormEstado c = nuevo();
    c.llevarStock = c.llevarCodBarras = true;
    domain::Categoria lavado;
    lavado.idCategoria = QStringLiteral("c1");
    lavado.tipoProducto = QStringLiteral("servicio");
    lavado.modalidadServicio = QStringLiteral("autolavado");
    const std::vector<domain::Categoria> catalogo{lavado};
    // Choosing a category also applies its kind and service mode to the form, and becoming a
    // service turns stock and barcodes off as setTipoProducto() does.
    c.setCategoria(QStringLiteral("c1"), &catalogo);
    EXPECT_EQ(c.tipoProducto, QStringLiteral("servicio"));
    EXPECT_EQ(c.modalidadServicio, QStringLiteral("autolavado"));
    EXPECT_FALSE(c.llevarStock || c.llevarCodBarras);
    // Without the catalogue only the id changes.
    c.setCategoria(QStringLiteral("otra"), nullptr);
    EXPECT_EQ(c.idCategoria, QStringLiteral("otra"));
    EXPECT_EQ(c.tipoProducto, QStringLiteral("servicio"));
}

TEST(ProductoFormEstado, RowsGroupsAndTheirConditions) {
    ProductoFormEstado e = nuevo();
    // The last remaining row cannot be removed, so a form keeps at least one price.
    EXPECT_FALSE(e.eliminarPrecio(0));
    e.agregarPrecio();
    e.agregarPrecio();
    // The id is copied before any row goes, because the row it belongs to is removed further down.
    const QString segunda = e.varianteDrafts()[1].id;
    domain::GrupoPersonalizacion salsas;
    salsas.id = QStringLiteral("salsas");
    salsas.nombre = QStringLiteral("Salsas");
    salsas.opciones = {{QStringLiteral("verde"), QStringLiteral("salsas"), QStringLiteral("Verde"), 0, true}};
    // This group is passed with its data, so its name reaches the saved product. The next two are
    // assigned by id alone.
    e.toggleGrupo(QStringLiteral("salsas"), salsas);
    e.toggleGrupo(QStringLiteral("extras"));
    e.toggleGrupo(QStringLiteral("bebida"));
    e.setCondicionGrupo(QStringLiteral("extras"), QStringLiteral("verde"), segunda);
    // A condition on an unknown row is accepted here and filtered out when the product is built.
    e.setCondicionGrupo(QStringLiteral("bebida"), std::nullopt, QStringLiteral("no-existe"));

    Producto p = e.construirProducto(QStringLiteral("p"), std::nullopt);
    // Groups are saved in the order they were assigned: salsas at 0, extras at 1, bebida at 2.
    ASSERT_EQ(p.gruposPersonalizacion.size(), 3U);
    EXPECT_EQ(p.gruposPersonalizacion[0].nombre, QStringLiteral("Salsas"));
    EXPECT_EQ(p.gruposPersonalizacion[1].maxSelecciones, 1) << "unknown group: the defaults";
    EXPECT_EQ(p.gruposPersonalizacion[1].idVarianteCondicion, segunda);
    EXPECT_EQ(p.gruposPersonalizacion[1].idOpcionCondicion, QStringLiteral("verde"));
    EXPECT_FALSE(p.gruposPersonalizacion[2].idVarianteCondicion.has_value()) << "points to no saved variant";

    // Index 1 is the row whose id was kept in segunda, so the condition of "extras" on that row
    // has to disappear with it.
    EXPECT_TRUE(e.eliminarPrecio(1));
    EXPECT_FALSE(e.getVarianteCondicion(QStringLiteral("extras")).has_value());
    // Unassigning a group drops the conditions that point to its options.
    e.toggleGrupo(QStringLiteral("salsas"));
    EXPECT_FALSE(e.getOpcionCondicion(QStringLiteral("extras")).has_value());

    struct Movida {
        int desde;
        int hasta;
        std::vector<QString> orden;
    };
    // Starting from a, b, c: a target of 99 is limited to the end (b, c, a) and -3 to the start
    // (c, a, b), while a source of 5 does not exist and leaves the order alone.
    for (const auto& m : {Movida{0, 99, {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}},
                          Movida{5, 0, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
                          Movida{2, -3, {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}}}) {
        // A fresh form for each case, so one move does not change the starting order of the next.
        ProductoFormEstado g = nuevo();
        for (const char* id : {"a", "b", "c"}) {
            g.toggleGrupo(QString::fromLatin1(id));
        }
        g.moverGrupo(m.desde, m.hasta);
        EXPECT_EQ(g.idGruposAsignados(), m.orden) << m.desde << " -> " << m.hasta;
    }
}

TEST(ProductoFormEstado, PackagesAsSaved) {
    Producto p = guardado();
    domain::ProductoPaquete docena;
    docena.id = QStringLiteral("k1");
    docena.nombre = QStringLiteral("Docena");
    docena.cantidad = 12;
    docena.precio = 110.5;
    p.paquetesCantidad = {docena};
    ProductoFormEstado e;
    e.loadProducto(p);
    ASSERT_EQ(e.paquetesDrafts().size(), 1U);
    EXPECT_EQ(e.paquetesDrafts()[0].precio, QStringLiteral("110.50"));
    // A quantity of 0 is raised to 1, which shows in the generated name "1 piezas". The empty
    // price text is saved as no price, not as 0.
    e.agregarPaquete(0, {});
    const Producto otra = e.construirProducto(p.id, std::nullopt);
    ASSERT_EQ(otra.paquetesCantidad.size(), 2U);
    EXPECT_EQ(otra.paquetesCantidad[0].nombre, QStringLiteral("Docena"));
    EXPECT_DOUBLE_EQ(*otra.paquetesCantidad[0].precio, 110.5);
    EXPECT_EQ(otra.paquetesCantidad[1].nombre, QStringLiteral("1 piezas"));
    EXPECT_FALSE(otra.paquetesCantidad[1].precio.has_value());
    // The order is the position in the list, so the second package gets 1.
    EXPECT_EQ(otra.paquetesCantidad[1].orden, 1);
}

TEST(ProductoFormEstado, InternalCodeHasItsCheckDigit) {
    // Eleven digits: a leading 2, nine digits taken from the number, and the check digit. For
    // 123456789 that is 2, 123456789, 5; 42 is padded with zeros to 2, 000000042, 6.
    EXPECT_EQ(codigoInterno(123456789), QStringLiteral("21234567895"));
    EXPECT_EQ(codigoInterno(1'734'000'000'123'456'789LL), QStringLiteral("21234567895")) << "the last nine digits";
    EXPECT_EQ(codigoInterno(42), QStringLiteral("20000000426"));
    ProductoFormEstado e = nuevo();
    e.agregarPrecio();
    // With two rows, index 5 is out of range. The call must fail without side effects, so the
    // barcode switch stays off.
    EXPECT_FALSE(e.generarCodigo(5, 123456789));
    EXPECT_FALSE(e.llevarCodBarras);
    EXPECT_TRUE(e.generarCodigo(1, 123456789));
    EXPECT_TRUE(e.llevarCodBarras);
    // The code goes to the requested row alone; the other keeps its empty text.
    EXPECT_EQ(e.varianteDrafts()[0].sku, QString());
    EXPECT_EQ(e.varianteDrafts()[1].sku, QStringLiteral("21234567895"));
}

TEST(ProductoFormValidadores, PricesAndNames) {
    struct Caso {
        const char* texto;
        // Whole cents, so prices compare exactly: "12,50" is 1250. No value means the text is not
        // a valid price.
        std::optional<std::int64_t> centavos;
        const char* unico;
        const char* fila;
    };
    // A null message means the price is accepted. One separator with up to two decimals is
    // allowed, so ".5" is 50 and "3." is 300. Two separators or a third decimal are refused
    // instead of rounded, and so are "nan" and "inf", which a general number parser may accept.
    // Blank text gets the "required" message, not the "invalid" one.
    const Caso casos[] = {
        {"10.50", 1050, nullptr, nullptr},
        {"0.01", 1, nullptr, nullptr},
        {"12,50", 1250, nullptr, nullptr},
        {" 7 ", 700, nullptr, nullptr},
        {".5", 50, nullptr, nullptr},
        {"3.", 300, nullptr, nullptr},
        {"", std::nullopt, "Requerido", "Req."},
        {"   ", std::nullopt, "Requerido", "Req."},
        {"1,000.50", std::nullopt, "Número inválido", "Inválido"},
        {"10.505", std::nullopt, "Número inválido", "Inválido"},
        {"-5", std::nullopt, "Número inválido", "Inválido"},
        {"nan", std::nullopt, "Número inválido", "Inválido"},
        {"inf", std::nullopt, "Número inválido", "Inválido"},
        {".", std::nullopt, "Número inválido", "Inválido"},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_EQ(pf::centavosDePrecio(t), c.centavos) << c.texto;
        // No error and a null expectation both become an empty string, so one comparison covers
        // valid and invalid rows.
        EXPECT_EQ(pf::validarPrecioUnico(t).value_or(QString()), QString::fromUtf8(c.unico ? c.unico : "")) << c.texto;
        EXPECT_EQ(pf::validarPrecioFila(t).value_or(QString()), QString::fromUtf8(c.fila ? c.fila : "")) << c.texto;
    }
    EXPECT_EQ(pf::validarNombre(QStringLiteral("  ")), QStringLiteral("El nombre es requerido"));
    EXPECT_FALSE(pf::validarNombre(QStringLiteral("Taco")).has_value());
    // The second argument decides whether a blank name is allowed: with true it passes, with false
    // it is required.
    EXPECT_FALSE(pf::validarNombreFila({}, true).has_value());
    EXPECT_EQ(pf::validarNombreFila(QStringLiteral(" "), false), QStringLiteral("Requerido"));
}

TEST(ProductoFormValidadores, ACodeInUseIsNamed) {
    std::vector<Producto> productos;
    Producto refresco = guardado();
    // The fixture gives every product the id p1, so each one needs its own id here; the check
    // tells products apart by it.
    refresco.id = QStringLiteral("r");
    refresco.nombre = QStringLiteral("Refresco");
    // Stored with spaces around it, yet it must match "7501".
    refresco.sku = QStringLiteral(" 7501 ");
    Producto cafe = guardado();
    cafe.id = QStringLiteral("c");
    cafe.nombre = QStringLiteral("Café");
    cafe.variantes = {variante(QStringLiteral("v"), QStringLiteral("Grande"), 30, 0, QStringLiteral("8800"))};
    Producto baja = guardado();
    baja.id = QStringLiteral("b");
    baja.activo = false;
    baja.sku = QStringLiteral("9900");
    productos = {refresco, cafe, baja};

    EXPECT_EQ(pf::codigoRepetido(productos, QStringLiteral("nuevo"), QStringLiteral("Agua"), {QStringLiteral("7501")}),
              QStringLiteral("El código \"7501\" ya lo usa \"Refresco\"."));
    // The code sits on the variant "Grande", but the message names the product that holds it.
    EXPECT_EQ(pf::codigoRepetido(productos, QStringLiteral("nuevo"), QStringLiteral("Agua"), {QStringLiteral("8800")}),
              QStringLiteral("El código \"8800\" ya lo usa \"Café\"."));
    EXPECT_FALSE(
        pf::codigoRepetido(productos, QStringLiteral("nuevo"), QStringLiteral("Agua"), {QStringLiteral("9900")}))
        << "an inactive product's code is free";
    EXPECT_FALSE(
        pf::codigoRepetido(productos, QStringLiteral("r"), QStringLiteral("Refresco"), {QStringLiteral("7501")}))
        << "its own stored code";
    // No stored product uses "1". The clash is between two rows of the form itself, so the message
    // names the product being saved.
    EXPECT_EQ(pf::codigoRepetido(productos, QStringLiteral("nuevo"), QStringLiteral("Agua"),
                                 {QStringLiteral("1"), QStringLiteral("1")}),
              QStringLiteral("El código \"1\" ya lo usa \"Agua\"."));
}

} // namespace
} // namespace korvel::ui
