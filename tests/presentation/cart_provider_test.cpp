/*
 * Checks when CartProvider, the QObject around a CartState, emits changed, counting emissions with
 * a QSignalSpy. Mutators go through the provider and results are read back from state(). Business
 * data arrives in two steps, the id at once and the fees on a later event-loop turn, so that test
 * has to pump events before reading them.
 */
#include "app/presentation/providers/cart_provider.h"
#include "cart_fixtures.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using namespace testing;

TEST(CartProvider, OneSignalPerChangeAndNoneForNoOps) {
    CartProvider cart;
    QSignalSpy spy(&cart, &CartProvider::changed);

    cart.clear();
    cart.clearItemsOnly();
    cart.decByKey(u"nadie"_s);
    EXPECT_FALSE(cart.incrByKey(u"nadie"_s));
    // Local modality and no tax are already the defaults, so neither call is a change.
    cart.setModality(domain::OrderModality::local);
    cart.setAplicarIva(false);
    EXPECT_EQ(spy.count(), 0);

    const domain::Producto agotado = conStock(producto(u"x"_s, 10), 0);
    EXPECT_FALSE(cart.addConfiguracion({.producto = agotado}));
    EXPECT_EQ(spy.count(), 0);

    EXPECT_TRUE(cart.addConfiguracion({.producto = producto(u"y"_s, 10)}));
    EXPECT_EQ(spy.count(), 1);
    const QString id = cart.state().items()[0].id;
    EXPECT_TRUE(cart.incrByKey(id));
    cart.setNumeroTapetes(4); // notifies even when unchanged
    cart.setCanjePuntos(true, false, 5);
    // Four signals: the add, the increment, the mat count and the points redemption. The total
    // stays 2 x 10.
    EXPECT_EQ(spy.count(), 4);
    EXPECT_EQ(cart.state().total(), 20);
}

TEST(CartProvider, BusinessFeedWritesTheFeesOnTheNextTurn) {
    CartProvider cart;
    QSignalSpy spy(&cart, &CartProvider::changed);
    cart.actualizarDesdeNegocio(u"neg-1"_s, 45.0, 20.0);
    EXPECT_EQ(cart.state().idNegocio(), u"neg-1"_s);
    // 30 is the fee held before the feed's 45 is written.
    EXPECT_EQ(cart.state().deliveryFee(), 30);
    EXPECT_EQ(spy.count(), 0);

    QCoreApplication::processEvents();
    EXPECT_EQ(cart.state().deliveryFee(), 45);
    EXPECT_EQ(cart.state().deliveryTakeawayFee(), 20);
    EXPECT_EQ(spy.count(), 2);

    // A missing id keeps the previous one, and equal fees emit nothing, so the count stays at 2.
    cart.actualizarDesdeNegocio(std::nullopt, 45.0, 20.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(cart.state().idNegocio(), u"neg-1"_s);
}

} // namespace
} // namespace korvel::ui
