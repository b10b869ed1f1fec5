// What enters the cart from outside the counter: a stored order loaded for editing (its tariff, charges and
// points reproduced), the paired device's picture of the ticket, and re-pricing by the charging rules.

#include "app/presentation/providers/cart_provider.h"
#include "tests/presentation/cart_fixtures.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::OrderModality;
using domain::TipoTarifaEnvio;
using testing::agregar;
using testing::producto;

// Sets no line id, so the edit summaries have to match a stored line with a remote one by product,
// options and note.
domain::CartItem linea(const domain::Producto& p, int qty, std::vector<domain::OpcionPersonalizacion> opciones = {},
                       std::optional<QString> nota = std::nullopt) {
    domain::CartItem l;
    l.producto = p;
    l.qty = qty;
    l.opciones = std::move(opciones);
    l.nota = std::move(nota);
    return l;
}

// A stored order keeps the fee but not the tariff, so loading works the tariff out by comparing
// the fee with the standard one for that modality. A fee of 0 reads as free only when the order is
// sent.
TEST(CartCargaTest, RestoresTheDeliveryTariffFromTheStoredFee) {
    struct Caso {
        OrderModality modalidad;
        std::optional<QString> sub;
        // For take-away, an address alone is enough to count as sent: with "d1" and no
        // sub-modality a fee of 25 is special. An explicit "pasa" wins over the address, and its
        // fee of 99 is ignored.
        std::optional<QString> direccion;
        // The comparison allows for rounding: 30.005 against a standard fee of 30 still counts as
        // standard, while 45 is kept as a special fee.
        double costo;
        TipoTarifaEnvio tarifa;
        std::optional<double> especial;
    };
    // Standard fees: home delivery 30, take-away sent 20.
    const Caso casos[] = {
        {OrderModality::domicilio, std::nullopt, QStringLiteral("d1"), 30.005, TipoTarifaEnvio::estandar, std::nullopt},
        {OrderModality::domicilio, std::nullopt, QStringLiteral("d1"), 0, TipoTarifaEnvio::gratis, std::nullopt},
        {OrderModality::domicilio, std::nullopt, QStringLiteral("d1"), 45, TipoTarifaEnvio::especial, 45.0},
        {OrderModality::llevar, QStringLiteral("pasa"), QStringLiteral("d1"), 99, TipoTarifaEnvio::estandar,
         std::nullopt},
        {OrderModality::llevar, std::nullopt, std::nullopt, 0, TipoTarifaEnvio::estandar, std::nullopt},
        {OrderModality::llevar, QStringLiteral("envio"), std::nullopt, 0, TipoTarifaEnvio::gratis, std::nullopt},
        {OrderModality::llevar, std::nullopt, QStringLiteral("d1"), 25, TipoTarifaEnvio::especial, 25.0},
        {OrderModality::local, std::nullopt, std::nullopt, 50, TipoTarifaEnvio::estandar, std::nullopt},
    };
    for (const Caso& c : casos) {
        CartState cart;
        // Both standard fees are set before the load, because the load compares against them; set
        // afterwards, they would come too late to decide the tariff.
        cart.setDeliveryFee(30);
        cart.setDeliveryTakeawayFee(20);
        VentaParaEdicion v;
        v.idVenta = QStringLiteral("v1");
        v.modality = c.modalidad;
        v.subModalityLlevar = c.sub;
        v.direccionId = c.direccion;
        v.costoEnvio = c.costo;
        cart.cargarDesdeVenta(v);
        SCOPED_TRACE(c.costo);
        EXPECT_EQ(cart.tipoTarifaEnvio(), c.tarifa);
        EXPECT_EQ(cart.costoEnvioEspecial(), c.especial);
    }
}

TEST(CartCargaTest, LoadsAStoredOrderSoItsTotalsReproduceIt) {
    const auto taco = producto(QStringLiteral("taco"), 20);
    CartProvider carrito;
    carrito.setPropinaManual(0, 0, QStringLiteral("cajita-1")); // the tip box survives a load
    int avisos = 0;
    // Connected after the tip box is set, so that avisos counts just the load and what follows it.
    QObject::connect(&carrito, &CartProvider::changed, [&] { ++avisos; });

    VentaParaEdicion v;
    v.idVenta = QStringLiteral("v-7");
    v.folio = QStringLiteral("107");
    v.lineas = {linea(taco, 3)};
    v.modality = OrderModality::local;
    v.mesa = QStringLiteral("Mesa 4");
    v.cupon = testing::cupon(QStringLiteral("porcentaje"), 10);
    v.descuentoMonto = 20; // the manual part beside the coupon
    v.propina = 12;
    // The old single charge holds an amount and a percentage at once. It becomes one entry in the
    // list of charges with the id "legacy", where the percentage wins: 10 is kept and the amount
    // of 15 turns into 0.
    v.cargoExtraMontoLegado = 15;
    v.cargoExtraPorcentajeLegado = 10;
    v.cargoExtraConceptoLegado = QStringLiteral("Servicio");
    v.aplicarIva = true;
    v.puntosCanjeados = 50;
    v.valorPuntosCanjeados = 25;
    v.minimoPuntosCanje = 10;
    const QString draftAntes = carrito.state().draftId();
    carrito.cargarDesdeVenta(v);
    // This refers to the provider's live state, which is why the points read through it further
    // down show the new balance without asking for the state again.
    const CartState& s = carrito.state();
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(s.editingVentaId(), QStringLiteral("v-7"));
    EXPECT_EQ(s.editingFolio(), QStringLiteral("107"));
    // Loading an order starts a new draft, so the id of the ticket that was on screen before must
    // not carry over to it.
    EXPECT_NE(s.draftId(), draftAntes);
    EXPECT_EQ(s.originalItems().size(), 1u);
    EXPECT_EQ(s.mesa(), QStringLiteral("Mesa 4"));
    EXPECT_TRUE(s.cupon().has_value());
    EXPECT_DOUBLE_EQ(s.descuentoMonto(), 20);
    EXPECT_DOUBLE_EQ(s.propinaMonto(), 12);
    EXPECT_EQ(s.idCajita(), QStringLiteral("cajita-1"));
    ASSERT_EQ(s.cargosExtra().size(), 1u);
    EXPECT_EQ(s.cargosExtra()[0].id, QStringLiteral("legacy"));
    EXPECT_DOUBLE_EQ(s.cargosExtra()[0].monto, 0);
    EXPECT_DOUBLE_EQ(s.cargosExtra()[0].porcentaje, 10);
    EXPECT_TRUE(s.aplicarIva());
    // No point value in the business: the redeemed points' own value, 25 / 50.
    EXPECT_DOUBLE_EQ(s.valorPunto(), 0.5);
    // Until the customer's balance is read, the points available are just the 50 this order
    // redeemed, enough to keep its redemption valid.
    EXPECT_EQ(s.puntosDisponibles(), 50);
    EXPECT_TRUE(s.aplicarCanjePuntos());
    EXPECT_EQ(s.puntosACanjear(), 50);

    // The balance read afterwards: the order's own points count again; the same value says nothing.
    carrito.actualizarSaldoPuntosDisponible(120);
    // The balance of 120 no longer includes the 50 points this order has taken, so both are added:
    // 120 + 50 = 170.
    EXPECT_EQ(s.puntosDisponibles(), 170);
    carrito.actualizarSaldoPuntosDisponible(120);
    // One notice came from the load and one from the first balance; the repeated 120 adds none.
    EXPECT_EQ(avisos, 2);
}

// The summaries compare the current lines with those loaded from the order, adding up quantities
// per signature, which is made of the product, its options in any order and the note.
TEST(CartCargaTest, EditSummariesCountPerSignature) {
    const auto taco = producto(QStringLiteral("Taco"), 20);
    auto a = testing::opcion(1);
    auto b = testing::opcion(2);
    CartState cart;
    VentaParaEdicion v;
    v.idVenta = QStringLiteral("v1");
    v.lineas = {linea(taco, 3, {a, b}), linea(taco, 1, {}, QStringLiteral("sin cebolla"))};
    cart.cargarDesdeVenta(v);
    EXPECT_TRUE(cart.itemsAgregadosResumen().isEmpty());

    // Options in another order are the same item: moving quantity between the two shows nothing.
    std::vector<domain::CartItem> lineas = {linea(taco, 1, {a, b}), linea(taco, 2, {b, a}),
                                            linea(taco, 1, {}, QStringLiteral("sin cebolla"))};
    VentaParaEdicion igual = v;
    cart.cargarDesdeVenta(igual);
    // The remote state replaces the lines but names the same order, so the loaded lines stay the
    // base of the comparison. Here 1 + 2 tacos with both options equal the 3 stored, and nothing
    // is reported.
    cart.applyRemoteState([&] {
        EstadoRemotoCarrito e;
        e.items = lineas;
        e.editingVentaId = QStringLiteral("v1");
        return e;
    }());
    EXPECT_TRUE(cart.itemsAgregadosResumen().isEmpty());
    EXPECT_TRUE(cart.itemsEliminadosResumen().isEmpty());

    // 3 down to 1, and the note changed: one removed, one added.
    EstadoRemotoCarrito e;
    e.editingVentaId = QStringLiteral("v1");
    e.items = {linea(taco, 1, {a, b}), linea(taco, 1, {}, QStringLiteral("con todo"))};
    cart.applyRemoteState(e);
    // Two entries with the same name are right: 3 down to 1 gives "2× Taco", and the line with the
    // old note, gone entirely, gives "1× Taco". Signatures are not merged by name.
    EXPECT_EQ(cart.itemsEliminadosResumen(), (QStringList{QStringLiteral("2× Taco"), QStringLiteral("1× Taco")}));
    EXPECT_EQ(cart.itemsAgregadosResumen(), QStringList{QStringLiteral("1× Taco")});
}

TEST(CartCargaTest, MirrorMapRoundTripsWithAndWithoutTheLineKeys) {
    auto carnitas = producto(QStringLiteral("carnitas"), 400);
    carnitas.unidadMedida = QStringLiteral("kg");
    auto tamal = producto(QStringLiteral("tamal"), 25);
    domain::ProductoPaquete media;
    media.id = QStringLiteral("media");
    media.nombre = QStringLiteral("Media docena");
    // Six loose pieces would cost 6 × 25 = 150 against 130 for the package, so losing the package
    // on the way would show in the subtotal.
    media.cantidad = 6;
    media.precio = 130;
    tamal.paquetesCantidad = {media};
    auto agua = producto(QStringLiteral("agua"), 30);
    const std::map<QString, domain::Producto> catalogo = {{carnitas.id, carnitas}, {tamal.id, tamal}, {agua.id, agua}};
    // Returns a pointer into catalogo, which therefore has to outlive each reading of the map.
    // Null means an unknown product, and the reader then leaves that line out.
    const auto buscar = [&](const QString& id) -> const domain::Producto* {
        const auto it = catalogo.find(id);
        return it == catalogo.end() ? nullptr : &it->second;
    };

    CartState origen;
    ConfiguracionLinea pesada;
    pesada.producto = carnitas;
    pesada.pesoGramos = 250;
    origen.addConfiguracion(pesada);
    ConfiguracionLinea paquete;
    paquete.producto = tamal;
    paquete.qty = 6;
    paquete.paquete = media;
    origen.addConfiguracion(paquete);
    ConfiguracionLinea nocturna;
    nocturna.producto = agua;
    nocturna.precioUnitarioAjustado = 33;
    origen.addConfiguracion(nocturna);
    origen.setModality(OrderModality::llevar);
    origen.setDescuentoManual(0, 0);
    // The same product as the night-priced line, but without an adjusted price; the two must stay
    // apart, which makes four lines and not three.
    agregar(origen, agua); // a plain line too
    origen.setPropinaManual(0, 10);

    core::json::Json mapa = origen.toSyncMap();
    EXPECT_EQ(mapa["modality"], "llevar");
    // These two checks hold only if the map keeps the order of insertion: sorted by name, "items"
    // would come before "modality".
    EXPECT_EQ(mapa.begin().key(), "modality");
    EXPECT_EQ((--mapa.end()).key(), "items");

    CartState destino;
    destino.setDescuentoManual(7, 0);
    destino.applyRemoteState(leerMapaEspejo(mapa, buscar));
    ASSERT_EQ(destino.items().size(), 4u);
    EXPECT_EQ(destino.items()[0].id, origen.items()[0].id);
    EXPECT_NEAR(destino.subtotal(), origen.subtotal(), 1e-9); // 250 g, the package and the night price kept
    // The tip travels as a worked-out amount: 10 percent at the sender arrives as a fixed sum with
    // a percentage of 0, so the receiver does not compute it again.
    EXPECT_DOUBLE_EQ(destino.propinaMonto(), origen.propina());
    EXPECT_DOUBLE_EQ(destino.propinaPorcentaje(), 0);
    EXPECT_NE(destino.draftId(), origen.draftId());

    // An older device's map: no line keys, no discount key, no special fee, a point value of 0.
    for (auto& [id, item] : mapa["items"].items()) {
        item.erase("g");
        item.erase("pk");
        item.erase("pa");
    }
    mapa.erase("descuentoMonto");
    mapa["valorPunto"] = 0;
    mapa["items"]["desconocido"] = {{"p", "no-existe"}, {"q", 1}};
    CartState viejo;
    // A missing key is not the same as a zero: the local discount of 7 survives because the map
    // says nothing of it. The special fee of 50 set next is the opposite case, cleared when the
    // map brings none.
    viejo.setDescuentoManual(7, 0);
    viejo.setTarifaEnvioTipo(TipoTarifaEnvio::especial, 50);
    viejo.applyRemoteState(leerMapaEspejo(mapa, buscar));
    ASSERT_EQ(viejo.items().size(), 4u); // the unknown product is dropped
    EXPECT_FALSE(viejo.items()[0].pesoGramos.has_value());
    EXPECT_FALSE(viejo.items()[1].paquete.has_value());
    EXPECT_FALSE(viejo.items()[2].precioUnitarioAjustado.has_value());
    EXPECT_DOUBLE_EQ(viejo.descuentoMonto(), 7);
    EXPECT_FALSE(viejo.costoEnvioEspecial().has_value());
    // A point value of 0 is read as 1.
    EXPECT_DOUBLE_EQ(viejo.valorPunto(), 1.0);
}

TEST(CartCargaTest, RepricesLinesByTheChargingRuleAndTellsOnlyAChange) {
    auto agua = producto(QStringLiteral("agua"), 30);
    agua.idCategoria = QStringLiteral("bebidas");
    domain::GrupoPersonalizacion sabores;
    auto limon = testing::opcion(10);
    sabores.opciones = {limon};
    agua.gruposPersonalizacion = {sabores};
    const auto flan = producto(QStringLiteral("flan"), 45);

    CartProvider carrito;
    ConfiguracionLinea conOpcion;
    conOpcion.producto = agua;
    conOpcion.opciones = {limon};
    carrito.addConfiguracion(conOpcion);
    ConfiguracionLinea ordenado;
    ordenado.producto = flan;
    ordenado.precioUnitarioAjustado = 50; // a price from ordering time, and no charging rule for it
    carrito.addConfiguracion(ordenado);
    int avisos = 0;
    QObject::connect(&carrito, &CartProvider::changed, [&] { ++avisos; });

    // Only valor is set, and the rule acts as a rise of 15 percent: 30 becomes 34.50 before
    // rounding.
    domain::ReglaPrecioProgramado mas15;
    mas15.valor = 15;
    // The flan has no category, so it gets no rule and keeps its 50 from ordering time; it does
    // not fall back to its list price of 45.
    const ReglaAlCobrar regla = [&](const QString&, const std::optional<QString>& categoria) {
        return categoria == u"bebidas" ? std::optional(mas15) : std::nullopt;
    };
    EXPECT_TRUE(carrito.recalcularPreciosDinamicosAlCobrar(regla));
    EXPECT_EQ(avisos, 1);
    const auto& lineas = carrito.state().items();
    EXPECT_EQ(lineas[0].precioUnitarioAjustado, 35.0);           // 34.50 rounds to 35
    EXPECT_DOUBLE_EQ(lineas[0].opciones[0].precioAdicional, 12); // 11.50 rounds to 12
    EXPECT_EQ(lineas[1].precioUnitarioAjustado, 50.0);

    // A second run changes nothing because the price is worked out from the product's 30 again,
    // not from the adjusted 35, which would give 40.25. An empty rule function changes nothing
    // either.
    EXPECT_FALSE(carrito.recalcularPreciosDinamicosAlCobrar(regla));
    EXPECT_FALSE(carrito.recalcularPreciosDinamicosAlCobrar({}));
    EXPECT_EQ(avisos, 1);
}

} // namespace
} // namespace korvel::ui
