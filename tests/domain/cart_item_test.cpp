/*
 * Checks the unit price and subtotal of a cart line over a table of pricing situations, and the
 * identity of new lines. Small builders make a line with a base price, options and quantity, and
 * each table row adjusts it before the parameterized test reads both figures. Expected values are
 * written out by hand, so a change in the order of the pricing rules shows up as a named row.
 */
#include "app/domain/entities/carrito/cart_item.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using namespace Qt::StringLiterals;

// Every option gets the same id; the price is what tells them apart in these cases.
OpcionPersonalizacion opcion(double precio) {
    OpcionPersonalizacion o;
    o.id = u"op"_s;
    o.precioAdicional = precio;
    return o;
}

CartItem linea(double precioBase, int qty, std::vector<double> extras = {}, bool vinculado = false) {
    CartItem item;
    item.producto.precioBase = precioBase;
    if (vinculado) {
        // One group with the flag set is enough to make the options count once per line instead of
        // once per piece.
        GrupoPersonalizacion grupo;
        grupo.vincularCantidad = true;
        item.producto.gruposPersonalizacion.push_back(grupo);
    }
    for (double extra : extras) {
        item.opciones.push_back(opcion(extra));
    }
    item.qty = qty;
    return item;
}

ProductoPaquete paquete(int cantidad, double precio) {
    ProductoPaquete p;
    p.cantidad = cantidad;
    p.precio = precio;
    return p;
}

struct CasoLinea {
    const char* nombre;
    CartItem item;
    double unitario;
    double importe;
};

class PrecioLinea : public ::testing::TestWithParam<CasoLinea> {};

TEST_P(PrecioLinea, CalculaUnitarioEImporte) {
    const CasoLinea& c = GetParam();
    EXPECT_DOUBLE_EQ(c.item.precioUnitario(), c.unitario) << c.nombre;
    EXPECT_DOUBLE_EQ(c.item.subtotal(), c.importe) << c.nombre;
}

// Takes the line by value and returns the changed copy, so a row can adjust fields inside the
// initializer of the table.
CartItem con(CartItem item, auto&& cambiar) {
    cambiar(item);
    return item;
}

// Linked options are charged once: 3 x 20 + 10 = 70. A package of 4 for 70 bought as 6 pieces
// gives 70 + 2 x 20 + 5 = 115, so options count once there too. With only 3 pieces the package
// does not apply and the line is 3 x 25 = 75, or 3 x 20 + 5 = 65 with a linked group. At quantity
// 0 the linked option still makes the subtotal 5, while the unit price stays at 20 and nothing is
// divided by zero.
INSTANTIATE_TEST_SUITE_P(
    Tabla, PrecioLinea,
    ::testing::Values(
        CasoLinea{"sencilla con dos opciones", linea(20, 3, {5, 5}), 30, 90},
        CasoLinea{"grupo vinculado: opciones una vez", linea(20, 3, {5, 5}, true), 70.0 / 3, 70},
        CasoLinea{"paquete de 4 en 6 piezas", con(linea(20, 6, {5}), [](CartItem& i) { i.paquete = paquete(4, 70); }),
                  115.0 / 6, 115},
        CasoLinea{"paquete exacto", con(linea(20, 4, {5}), [](CartItem& i) { i.paquete = paquete(4, 70); }), 18.75, 75},
        CasoLinea{"paquete sin alcanzar con grupo vinculado",
                  con(linea(20, 3, {5}, true), [](CartItem& i) { i.paquete = paquete(4, 70); }), 65.0 / 3, 65},
        CasoLinea{"paquete sin alcanzar sin grupo: por pieza",
                  con(linea(20, 3, {5}), [](CartItem& i) { i.paquete = paquete(4, 70); }), 25, 75},
        CasoLinea{"a granel en kg",
                  con(linea(180, 1),
                      [](CartItem& i) {
                          i.producto.unidadMedida = u"kg"_s;
                          // The unit price stays per kilogram; only the subtotal scales, 180 x
                          // 0.25 = 45.
                          i.pesoGramos = 250;
                      }),
                  180, 45},
        CasoLinea{"a granel en gr",
                  con(linea(0.2, 1),
                      [](CartItem& i) {
                          i.producto.unidadMedida = u"gr"_s;
                          i.pesoGramos = 250;
                      }),
                  0.2, 50},
        CasoLinea{"a granel con grupo vinculado: por unidad de peso",
                  con(linea(100, 1, {10}, true),
                      [](CartItem& i) {
                          i.producto.unidadMedida = u"lts"_s;
                          // By weight the linked group changes nothing: the option joins the unit
                          // price, (100 + 10) x 0.5 = 55.
                          i.pesoGramos = 500;
                      }),
                  110, 55},
        CasoLinea{"precio de regla sobre la variante",
                  con(linea(30, 2),
                      [](CartItem& i) {
                          ProductoVariante v;
                          v.precio = 20;
                          i.variante = v;
                          // The adjusted price wins over the variant's 20, which in turn would win
                          // over the base 30.
                          i.precioUnitarioAjustado = 15;
                      }),
                  15, 30},
        CasoLinea{"variante sin regla",
                  con(linea(30, 2),
                      [](CartItem& i) {
                          ProductoVariante v;
                          v.precio = 20;
                          i.variante = v;
                      }),
                  20, 40},
        CasoLinea{"grupo vinculado con cantidad 0", linea(20, 0, {5}, true), 20, 5}));

TEST(CartItem, CadaLineaNuevaTieneSuClave) {
    const CartItem a;
    const CartItem b;
    EXPECT_FALSE(a.id.isEmpty());
    EXPECT_NE(a.id, b.id);
    // The key is made on default construction only, so copying a line must carry it over and not
    // draw a new one.
    EXPECT_EQ(CartItem(a).id, a.id) << "una copia es la misma linea";
}

} // namespace
} // namespace korvel::domain
