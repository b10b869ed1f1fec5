/*
 * Checks how CartState keeps its lines: identity and order, stock and quantity limits, packages,
 * the vehicle tied to car-wash lines, and what each way of emptying the cart keeps. The tests work
 * on the plain state object, with no signals or event loop, adding lines through agregar or
 * addConfiguracion and addressing them by line id. A bool result tells whether the call took
 * effect, so refusals are checked through it as well as through the lines.
 */
#include "cart_fixtures.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using namespace testing;

TEST(CartLineas, LinesNeverMergeAndKeepTheirPlace) {
    CartState cart;
    const domain::Producto taco = producto(u"taco"_s, 20);
    const QString a = agregar(cart, taco);
    const QString b = agregar(cart, taco);
    const QString c = agregar(cart, producto(u"agua"_s, 15));
    ASSERT_EQ(cart.items().size(), 3u);
    // Two adds of the same product give two lines, so qtyOf sums over lines (1 + 1 = 2) while
    // count also takes in the third line (3).
    EXPECT_NE(a, b);
    EXPECT_EQ(cart.qtyOf(u"taco"_s), 2);
    EXPECT_EQ(cart.count(), 3);

    EdicionLinea edicion;
    edicion.producto = taco;
    edicion.qty = 4;
    edicion.nota = u"sin cebolla"_s;
    // Edits the middle line, so a version that removed and re-added it would show up as a changed
    // order.
    EXPECT_TRUE(cart.editConfiguracion(b, edicion));
    ASSERT_EQ(cart.items().size(), 3u);
    EXPECT_EQ(cart.items()[1].id, b);
    EXPECT_EQ(cart.items()[1].qty, 4);
    EXPECT_EQ(cart.items()[1].nota, u"sin cebolla"_s);
    EXPECT_EQ(cart.items()[2].id, c);

    EXPECT_FALSE(cart.editConfiguracion(u"nadie"_s, edicion));
    EXPECT_FALSE(cart.incrByKey(u"nadie"_s));
    EXPECT_FALSE(cart.decByKey(u"nadie"_s));
}

TEST(CartLineas, StockBoundsTheQuantityAdded) {
    CartState cart;
    // Stock 3.7 less the 2 in the cart leaves 1.7, which counts as 1 whole unit. The next add asks
    // for 5 and is cut to 1; with 0.7 left, a further add is refused and creates no line.
    const domain::Producto refresco = conStock(producto(u"refresco"_s, 20), 3.7);
    agregar(cart, refresco, 2);
    EXPECT_EQ(cart.getAvailableStock(refresco, std::nullopt), 1);
    agregar(cart, refresco, 5);
    ASSERT_EQ(cart.items().size(), 2u);
    EXPECT_EQ(cart.items()[1].qty, 1);
    EXPECT_FALSE(cart.addConfiguracion({.producto = refresco, .qty = 1}));
    EXPECT_EQ(cart.items().size(), 2u);
    EXPECT_FALSE(cart.canIncrement(cart.items()[0].id));

    // By weight, the quantity given is added whatever the stock.
    EXPECT_TRUE(cart.addConfiguracion({.producto = refresco, .qty = 1, .pesoGramos = 500}));

    // A variant counts its own stock and only the lines of that variant.
    domain::Producto agua = conStock(producto(u"agua"_s, 10), 0);
    // The product's own stock is 0 while its variants hold 1 and 2. Adding one chica uses up that
    // variant and leaves grande at 2, so neither the product's stock nor the other variant's lines
    // enter the count.
    agua.variantes = {variante(u"chica"_s, 10), variante(u"grande"_s, 15)};
    agua.variantes[0].stock = 1;
    agua.variantes[1].stock = 2;
    agregar(cart, agua, 1, agua.variantes[0]);
    EXPECT_EQ(cart.getAvailableStock(agua, agua.variantes[0]), 0);
    EXPECT_EQ(cart.getAvailableStock(agua, agua.variantes[1]), 2);
    EXPECT_EQ(cart.getAvailableStock(producto(u"libre"_s, 1), std::nullopt), CartState::kSinControlStock);
}

// The cap of 99 belongs to the stepper: 98 goes to 99 and then stops. An edit accepts 500, but
// raises 0 to 1 instead of removing the line.
TEST(CartLineas, StepperStopsAt99AndEditHasNoCap) {
    CartState cart;
    const QString id = agregar(cart, producto(u"pan"_s, 5), 98);
    EXPECT_TRUE(cart.canIncrement(id));
    EXPECT_TRUE(cart.incrByKey(id));
    EXPECT_EQ(cart.linea(id)->qty, 99);
    EXPECT_FALSE(cart.canIncrement(id));
    EXPECT_FALSE(cart.incrByKey(id));

    EdicionLinea edicion;
    edicion.producto = cart.linea(id)->producto;
    edicion.qty = 500;
    cart.editConfiguracion(id, edicion);
    EXPECT_EQ(cart.linea(id)->qty, 500);
    edicion.qty = 0;
    cart.editConfiguracion(id, edicion);
    EXPECT_EQ(cart.linea(id)->qty, 1);
}

TEST(CartLineas, PackagesFollowTheQuantity) {
    CartState cart;
    domain::ProductoPaquete seis;
    seis.cantidad = 6;
    seis.precio = 75;
    const domain::Producto taco = producto(u"taco"_s, 15);
    cart.addConfiguracion({.producto = taco, .qty = 6, .paquete = seis});
    const QString id = cart.items()[0].id;
    // The package price of 75 replaces 6 x 15 = 90. One unit less drops the package, and 5 x 15 is
    // 75 again, so the subtotal alone would not show the change; the paquete check does.
    EXPECT_EQ(cart.subtotal(), 75);
    cart.decByKey(id);
    EXPECT_EQ(cart.linea(id)->qty, 5);
    EXPECT_FALSE(cart.linea(id)->paquete);
    EXPECT_EQ(cart.subtotal(), 75);

    // A quantity above the package size keeps the package: 8 is at least 6.
    EdicionLinea edicion{.producto = taco, .qty = 8, .paquete = seis};
    cart.editConfiguracion(id, edicion);
    EXPECT_TRUE(cart.linea(id)->paquete);
    edicion = {.producto = taco, .qty = 3};
    cart.editConfiguracion(id, edicion); // the held package no longer fits
    EXPECT_FALSE(cart.linea(id)->paquete);
    // clearPaquete wins even though the same edit supplies a package that fits 12 units.
    edicion = {.producto = taco, .qty = 12, .paquete = seis, .clearPaquete = true};
    cart.editConfiguracion(id, edicion);
    EXPECT_FALSE(cart.linea(id)->paquete);
}

TEST(CartLineas, RemovingTheLastCarWashLineDropsTheVehicle) {
    CartState cart;
    cart.setVehiculo(vehiculo(u"sedan"_s), std::nullopt, 3);
    const QString id = agregar(cart, lavado());
    // A second line keeps the cart from becoming empty, which shows that losing the last car-wash
    // line is enough to drop the vehicle. The mat count set by hand survives it.
    agregar(cart, producto(u"aromatizante"_s, 30));
    cart.setNumeroTapetes(6);
    cart.decByKey(id);
    EXPECT_FALSE(cart.vehiculo());
    EXPECT_EQ(cart.numeroTapetes(), 6);
}

TEST(CartLineas, ClearResetsAllButTheBusinessFeeds) {
    CartState cart;
    // clear returns false on a pristine cart and leaves the draft id alone.
    const QString draft = cart.draftId();
    EXPECT_FALSE(cart.clear());
    cart.setNumeroTapetes(7);
    EXPECT_FALSE(cart.clear()); // mats alone leave the cart pristine
    EXPECT_EQ(cart.draftId(), draft);
    EXPECT_EQ(cart.numeroTapetes(), 7);

    // These values come from the business and must outlive a sale: the delivery fee, the point
    // value and the redemption minimum. The customer's 300 points go with the customer.
    cart.setDeliveryFee(45);
    cart.setPuntosFidelidadCliente(10, 300, 0.5);
    agregar(cart, producto(u"x"_s, 10));
    cart.setModality(domain::OrderModality::domicilio);
    cart.setClienteYDireccion(u"c1"_s, u"Ana"_s, u"555"_s, u"d1"_s, u"Calle 1"_s);
    cart.setPropinaManual(5, 0, u"caja-1"_s);
    EXPECT_TRUE(cart.clear());
    EXPECT_NE(cart.draftId(), draft);
    EXPECT_TRUE(cart.isEmpty());
    EXPECT_EQ(cart.modality(), domain::OrderModality::local);
    EXPECT_FALSE(cart.clienteId());
    EXPECT_FALSE(cart.idCajita());
    EXPECT_EQ(cart.numeroTapetes(), 4);
    EXPECT_EQ(cart.puntosDisponibles(), 0);
    EXPECT_EQ(cart.valorPunto(), 0.5);
    EXPECT_EQ(cart.minimoPuntosCanje(), 10);
    EXPECT_EQ(cart.deliveryFee(), 45);
}

// Unlike clear, this keeps the table, the customer and the tip's cash box id, but drops the
// adjustments, here the tip amount and the tax flag.
TEST(CartLineas, ClearItemsOnlyKeepsTheContextUnderANewKey) {
    CartState cart;
    EXPECT_FALSE(cart.clearItemsOnly());
    agregar(cart, producto(u"x"_s, 10));
    cart.setMesa(u"Mesa 4"_s, u"m4"_s);
    cart.setClienteYDireccion(u"c1"_s, u"Ana"_s, std::nullopt, std::nullopt, std::nullopt);
    cart.setPropinaManual(5, 0, u"caja-1"_s);
    cart.setAplicarIva(true);
    const QString draft = cart.draftId();

    EXPECT_TRUE(cart.clearItemsOnly());
    EXPECT_TRUE(cart.isEmpty());
    EXPECT_FALSE(cart.tieneAjustes());
    EXPECT_EQ(cart.mesa(), u"Mesa 4"_s);
    EXPECT_EQ(cart.clienteId(), u"c1"_s);
    EXPECT_EQ(cart.idCajita(), u"caja-1"_s);
    // The next ticket is another sale and must not reuse the dropped one's idempotency key.
    EXPECT_NE(cart.draftId(), draft);
}

TEST(CartLineas, CopiesAreIndependent) {
    CartState cart;
    const QString id = agregar(cart, producto(u"x"_s, 10));
    // A copy must not share lines with its source, so a snapshot taken before a change still reads
    // 1 after the cart moves to 2.
    const CartState antes = cart;
    cart.incrByKey(id);
    EXPECT_EQ(antes.linea(id)->qty, 1);
    EXPECT_EQ(cart.linea(id)->qty, 2);
}

} // namespace
} // namespace korvel::ui
