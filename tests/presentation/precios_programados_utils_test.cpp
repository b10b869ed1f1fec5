// Re-pricing a stored order at checkout by the charging rules in force.

#include "app/presentation/providers/precios_programados_utils.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using core::json::Json;
using domain::DetalleVenta;
using domain::Venta;

// Callable product lookup in the shape the re-pricing code takes. It returns null for an unknown
// id, otherwise a pointer into the map, which is good only while that entry exists.
struct Catalogo {
    std::map<QString, domain::Producto> productos;
    const domain::Producto* operator()(const QString& id) const {
        const auto it = productos.find(id);
        return it == productos.end() ? nullptr : &it->second;
    }
};

// Only the value is set; the default adjustment is a percentage increase, so 10 turns 100 into
// 110.
domain::ReglaPrecioProgramado porcentaje(double valor) {
    domain::ReglaPrecioProgramado r;
    r.valor = valor;
    return r;
}

// One product "prod" at 100 with an option "op" now priced 12; a sale of 2 units at 100 with that option
// stored at 10 and a discount of 20 (stored total 180).
struct Fixture {
    Catalogo catalogo;
    Venta venta;
    // Empty stands for "no rule in force".
    std::optional<domain::ReglaPrecioProgramado> regla = porcentaje(10);

    Fixture() {
        domain::Producto p;
        p.id = QStringLiteral("prod");
        p.precioBase = 100;
        domain::GrupoPersonalizacion g;
        domain::OpcionPersonalizacion op;
        op.id = QStringLiteral("op");
        // Deliberately different from the 10 stored in the sale: the result shows which price was
        // used, 12 giving 13.2 and 10 giving 11.
        op.precioAdicional = 12;
        g.opciones = {op};
        p.gruposPersonalizacion = {g};
        catalogo.productos[p.id] = p;

        DetalleVenta d;
        d.idDetalle = QStringLiteral("d1");
        d.idProducto = QStringLiteral("prod");
        d.cantidad = 2;
        d.precioUnitario = 100;
        d.subtotal = 200;
        d.opciones = {Json{{"idOpcion", "op"}, {"precioExtra", 10}}};
        venta.idVenta = QStringLiteral("v1");
        venta.detalles = {d};
        venta.subtotal = 200;
        venta.descuento = 20;
        venta.total = 180;
    }

    // The rule lookup ignores product and category and reads `regla` at call time, so a test can
    // alter any field and call again. The catalogue goes by reference, which keeps the returned
    // product pointers aimed at the fixture's own map.
    VentaRepreciada repreciar() const {
        return PreciosProgramadosUtils::recalcularVentaAlCobrar(
            venta, std::cref(catalogo), [this](const QString&, const std::optional<QString>&) { return regla; });
    }
};

TEST(PreciosProgramadosUtilsTest, RepricesAStoredSaleFromTheCataloguePrices) {
    Fixture f;
    const auto r = f.repreciar();
    ASSERT_TRUE(r.cambio);
    // Base 110, option 13.20 → 13 written back under its own key, unit 123.
    const DetalleVenta& d = r.venta.detalles[0];
    EXPECT_DOUBLE_EQ(d.precioUnitario, 123);
    EXPECT_DOUBLE_EQ(d.subtotal, 246);
    EXPECT_EQ(d.opciones[0]["precioExtra"], 13.0);
    EXPECT_EQ(f.venta.detalles[0].opciones[0]["precioExtra"], 10); // the stored map is not touched
    EXPECT_DOUBLE_EQ(r.venta.subtotal, 246);
    // The discount stays a fixed amount and is not scaled with the prices: 246 − 20 = 226.
    EXPECT_DOUBLE_EQ(r.venta.total, 226);

    // With tax, the tax follows the new subtotal less the discount.
    f.venta.aplicarIva = true;
    // Tax at 16 % of the stored 180, giving the 208.8 total below.
    f.venta.iva = 28.8;
    f.venta.total = 208.8;
    // The first call left the fixture's sale unchanged, so this one starts from 100 again and does
    // not raise 123 a second time. Tax becomes 226 × 0.16 = 36.16 and the total 262.16.
    const auto conIva = f.repreciar();
    EXPECT_NEAR(conIva.venta.iva, (246 - 20) * 0.16, 1e-9);
    EXPECT_NEAR(conIva.venta.total, 226 + (246 - 20) * 0.16, 1e-9);
}

TEST(PreciosProgramadosUtilsTest, LeavesWhatMustKeepItsStoredPrice) {
    // Each case makes one change to a fresh fixture that would otherwise be re-priced, so that
    // change alone explains the untouched result.
    struct Caso {
        const char* nombre;
        std::function<void(Fixture&)> preparar;
    };
    const Caso casos[] = {
        {"no rule", [](Fixture& f) { f.regla.reset(); }},
        {"consumer app", [](Fixture& f) { f.venta.origenVenta = QStringLiteral("b2c"); }},
        {"customer app", [](Fixture& f) { f.venta.origenVenta = QStringLiteral("cliente"); }},
        {"unknown product", [](Fixture& f) { f.catalogo.productos.clear(); }},
        {"weighed line", [](Fixture& f) { f.venta.detalles[0].pesoGramos = 250; }},
        {"package line",
         [](Fixture& f) {
             // The package marker goes in front of the normal option, which stays in place and
             // could still be priced.
             f.venta.detalles[0].opciones.insert(f.venta.detalles[0].opciones.begin(),
                                                 Json{{"id", "paquete_media"}, {"esPaquete", true}});
         }},
        {"within a cent", [](Fixture& f) { f.venta.detalles[0].precioUnitario = 122.995; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Fixture f;
        c.preparar(f);
        const auto r = f.repreciar();
        EXPECT_FALSE(r.cambio);
        // Even with nothing changed, the returned sale carries the stored amounts, so a caller can
        // read it without checking `cambio` first.
        EXPECT_DOUBLE_EQ(r.venta.total, f.venta.total);
        EXPECT_DOUBLE_EQ(r.venta.detalles[0].precioUnitario, f.venta.detalles[0].precioUnitario);
    }
}

TEST(PreciosProgramadosUtilsTest, OptionWithoutIdAndNegativeTotals) {
    Fixture f;
    // With no `idOpcion` there is nothing to look up in the catalogue, so the stored price is the
    // base for the rule, and the result goes back under the key it came from.
    f.venta.detalles[0].opciones = {Json{{"precio_adicional", 20}}};
    f.venta.descuento = 1000;
    f.venta.aplicarIva = true; // no tax on a base below 0
    f.venta.total = 0;
    const auto r = f.repreciar();
    ASSERT_TRUE(r.cambio);
    EXPECT_EQ(r.venta.detalles[0].opciones[0]["precio_adicional"], 22.0); // the stored 20 + 10 %
    EXPECT_FALSE(r.venta.detalles[0].opciones[0].contains("precioExtra"));
    // The unit is 110 + 22 = 132 and the subtotal 264; less 1000 that is −736, which is held at 0.
    EXPECT_DOUBLE_EQ(r.venta.total, 0);
}

} // namespace
} // namespace korvel::ui
