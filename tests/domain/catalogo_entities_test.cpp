/*
 * Covers the catalogue entities: package pricing, the JSON form of packages, and the checks that
 * classify products and categories by kind of service. Package prices come from a chain of
 * sources, tried from the most specific to a computed one. The JSON tests pair a lenient reader
 * with a writer that repeats some values under two keys, so both sides have to change together.
 */
#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;

TEST(ProductoPaqueteTest, ObtenerPrecio) {
    const ProductoVariante grande{.idVariante = "v1", .idProducto = "p", .nombre = "Grande", .precio = 30};
    const ProductoVariante chica{.idVariante = "v2", .idProducto = "p", .nombre = "Chica", .precio = 20};
    ProductoPaquete paquete{.id = "k", .nombre = "Media docena", .cantidad = 6, .precio = 0};
    paquete.preciosPorVariante.insert("v1", 0);

    EXPECT_DOUBLE_EQ(paquete.obtenerPrecio(&grande, 99), 0.0); // the variant's own entry wins, even 0
    // This variant has no entry and a package price of 0 counts as unset, so the result is the
    // variant's price times the pieces: 20 x 6 = 120. The 99 is ignored because a variant was
    // given.
    EXPECT_DOUBLE_EQ(paquete.obtenerPrecio(&chica, 99), 120.0);
    // Without a variant the second argument is the piece price: 15 x 6 = 90.
    EXPECT_DOUBLE_EQ(paquete.obtenerPrecio(nullptr, 15), 90.0);
    paquete.precio = 80;
    // A package price above zero beats the computed 120.
    EXPECT_DOUBLE_EQ(paquete.obtenerPrecio(&chica, 99), 80.0);
    paquete.precio = -1;
    EXPECT_DOUBLE_EQ(paquete.obtenerPrecio(nullptr, 15), 90.0);
}

TEST(ProductoPaqueteTest, ReadsTolerantly) {
    // Each row holds the input and the three values expected from it; an empty price means that
    // none could be read.
    const struct {
        const char* json;
        int cantidad;
        std::optional<double> precio;
        int orden;
    } cases[] = {
        {R"({"precio":"45.5","cantidad":"3"})", 3, 45.5, 0},      {R"({"cantidad":"3.5"})", 1, std::nullopt, 0},
        {R"({"cantidad":3.7,"orden":"2"})", 3, std::nullopt, 2},  {R"({"precio":"gratis"})", 1, std::nullopt, 0},
        {R"({"precio":null,"precio_paquete":50})", 1, 50.0, 0},   {R"({"precioPaquete":"60"})", 1, 60.0, 0},
        {R"({"cantidad":true,"orden":[1]})", 1, std::nullopt, 0},
    };
    // Numeric text is accepted, but a quantity must be whole when it comes as text: "3.5" falls
    // back to 1, while the number 3.7 is cut to 3. Booleans and arrays also give the default. A
    // null price does not stop the search, so the alternative keys are still tried.
    for (const auto& c : cases) {
        const auto paquete = ProductoPaquete::fromJson(Json::parse(c.json));
        EXPECT_EQ(paquete.cantidad, c.cantidad) << c.json;
        EXPECT_EQ(paquete.precio, c.precio) << c.json;
        EXPECT_EQ(paquete.orden, c.orden) << c.json;
    }
    const auto textos = ProductoPaquete::fromJson(Json::parse(R"({"id":7,"nombre":null})"));
    EXPECT_EQ(textos.id, "7");
    EXPECT_EQ(textos.nombre, "");
}

TEST(ProductoPaqueteTest, PerVariantPrices) {
    // Entries that are null or not numeric are dropped one by one without losing the rest of the
    // map.
    const auto leido =
        ProductoPaquete::fromJson(Json::parse(R"({"precios_por_variante":{"a":10,"b":"12.5","c":null,"d":"x"}})"));
    EXPECT_EQ(leido.preciosPorVariante, (QMap<QString, double>{{"a", 10}, {"b", 12.5}}));
    const auto alias = ProductoPaquete::fromJson(Json::parse(R"({"precios_variantes":{"a":1}})"));
    EXPECT_EQ(alias.preciosPorVariante.value("a"), 1.0);
    // The alias is not consulted when the main key is present with the wrong shape, unlike a null
    // price, which does fall through.
    const auto noMapa =
        ProductoPaquete::fromJson(Json::parse(R"({"precios_por_variante":[1],"precios_variantes":{"a":1}})"));
    EXPECT_TRUE(noMapa.preciosPorVariante.isEmpty());
}

TEST(ProductoPaqueteTest, WritesEveryKeyAndRoundTrips) {
    ProductoPaquete paquete{.id = "k", .nombre = "Docena", .cantidad = 12, .precio = 100, .orden = 2};
    paquete.preciosPorVariante.insert("v1", 90);
    const Json json = paquete.toJson();
    // Price and variant prices are written under both accepted names, and the exact text also
    // fixes the key order.
    EXPECT_EQ(json.dump(), R"({"id":"k","nombre":"Docena","cantidad":12,"precio":100.0,"precio_paquete":100.0,)"
                           R"("precios_por_variante":{"v1":90.0},"precios_variantes":{"v1":90.0},"orden":2})");
    const auto leido = ProductoPaquete::fromJson(json);
    EXPECT_EQ(leido.id, paquete.id);
    EXPECT_EQ(leido.nombre, paquete.nombre);
    EXPECT_EQ(leido.cantidad, paquete.cantidad);
    EXPECT_EQ(leido.precio, paquete.precio);
    EXPECT_EQ(leido.preciosPorVariante, paquete.preciosPorVariante);
    EXPECT_EQ(leido.orden, paquete.orden);
    // An unset price is written as null and not as 0.
    EXPECT_TRUE(ProductoPaquete{}.toJson()["precio"].is_null());
}

TEST(CatalogoEntitiesTest, ServiceModalities) {
    Producto producto{.id = "p", .idNegocio = "n", .nombre = "Lavado", .modalidadServicio = "general"};
    EXPECT_FALSE(producto.esAutolavado());
    // A single variant with an empty vehicle type is enough to override the "general" modality.
    producto.variantes.push_back(ProductoVariante{.idVariante = "v", .tipoVehiculo = ""});
    EXPECT_TRUE(producto.esAutolavado());
    producto.variantes.clear();
    // With the variant gone and no modality set, nothing marks the product any more.
    producto.modalidadServicio.reset();
    EXPECT_FALSE(producto.esAutolavado());
    producto.modalidadServicio = "autolavado";
    EXPECT_TRUE(producto.esAutolavado());
    producto.modalidadServicio = "barberia";
    producto.tipoProducto = "servicio";
    EXPECT_TRUE(producto.esBarberia());
    EXPECT_TRUE(producto.esServicio());

    Categoria categoria{.idCategoria = "c", .idNegocio = "n", .nombre = "Bebidas"};
    // A new category is available on all seven days unless told otherwise.
    EXPECT_EQ(categoria.diasDisponible, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(categoria.esAutolavado() || categoria.esBarberia() || categoria.esServicio());
    categoria.modalidadServicio = "Autolavado";
    EXPECT_FALSE(categoria.esAutolavado()); // case-sensitive
}

} // namespace
} // namespace korvel::domain
