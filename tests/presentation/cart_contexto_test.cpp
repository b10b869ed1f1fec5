/*
 * Drives CartState directly, with no window, and checks how one setter's change spreads to fields
 * that other setters own. Modality, customer, vehicle and points depend on each other: a new
 * modality can drop the table or the schedule, a vehicle can switch the variant and price of a
 * car-wash line, and a lower total can cut the points redeemed. The order of calls inside a test
 * is therefore part of what it checks. The last test runs a table of total-lowering changes
 * against one fully paid ticket.
 */
#include "app/domain/entities/catalogo/categoria.h"
#include "cart_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using namespace testing;
using domain::OrderModality;
using domain::TipoTarifaEnvio;

TEST(CartContexto, ModalityDropsWhatNoLongerFits) {
    CartState cart;
    cart.setMesa(u"Mesa 2"_s, u"m2"_s);
    cart.setModality(OrderModality::llevar);
    EXPECT_FALSE(cart.mesa());
    EXPECT_FALSE(cart.mesaId());

    // Going from take-away to a reservation keeps the schedule but drops the take-away
    // sub-modality. Moving on to the counter then drops the schedule as well.
    cart.setScheduled(u"0|14:30"_s);
    cart.setSubModalityLlevar(u"pasa"_s);
    cart.setModality(OrderModality::agendar);
    EXPECT_EQ(cart.scheduled(), u"0|14:30"_s);
    EXPECT_FALSE(cart.subModalityLlevar());
    cart.setModality(OrderModality::local);
    EXPECT_FALSE(cart.scheduled());
    // The setter returns false when the value is already held, so a caller can tell that nothing
    // changed.
    EXPECT_FALSE(cart.setModality(OrderModality::local));

    // A table does not fit a delivery, so setting one moves the order to the counter. A
    // reservation may hold a table, so there the modality stays as it was.
    cart.setModality(OrderModality::domicilio);
    cart.setMesa(u"Mesa 3"_s, u"m3"_s);
    EXPECT_EQ(cart.modality(), OrderModality::local);
    cart.setModality(OrderModality::agendar);
    cart.setMesa(u"Mesa 5"_s, u"m5"_s);
    EXPECT_EQ(cart.modality(), OrderModality::agendar);
    EXPECT_FALSE(cart.setMesa(u"Mesa 5"_s, u"m5"_s));
    // An order with no modality chosen counts as served on the premises.
    EXPECT_EQ(domain::tipoEntregaDe(std::nullopt), domain::TipoEntrega::local);
}

TEST(CartContexto, TakeAwaySubModalityAndAddress) {
    CartState cart;
    cart.setModality(OrderModality::llevar);
    // No sub-modality was chosen here: the address that arrives with the customer is what selects
    // "domicilio".
    cart.setClienteYDireccion(u"c1"_s, u"Ana"_s, std::nullopt, u"d1"_s, u"Calle 1"_s);
    EXPECT_EQ(cart.subModalityLlevar(), u"domicilio"_s);
    // Moving off "domicilio" clears the address id and its summary together, so neither is left
    // behind without the other.
    cart.setSubModalityLlevar(u"envio"_s);
    EXPECT_FALSE(cart.direccionId());
    EXPECT_FALSE(cart.direccionResumen());
    // The same customer sent without an address turns the choice to "pasa". Clearing the customer
    // afterwards leaves no choice at all.
    cart.setClienteYDireccion(u"c1"_s, u"Ana"_s, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(cart.subModalityLlevar(), u"pasa"_s);
    cart.clearCliente();
    EXPECT_FALSE(cart.subModalityLlevar());
}

TEST(CartContexto, ScheduleValidity) {
    // A valid text is a number, a bar and a time with a colon. Leading zeros are not required, so
    // "2|9:5" passes, while a missing number, a missing colon or an empty time fails.
    const std::pair<const char*, bool> casos[] = {
        {"0|14:30", true}, {"2|9:5", true}, {"14:30", false}, {"x|14:30", false}, {"0|1430", false}, {"3|", false},
    };
    for (const auto& [texto, valido] : casos) {
        SCOPED_TRACE(texto);
        CartState cart;
        cart.setScheduled(QString::fromUtf8(texto));
        EXPECT_EQ(cart.tieneAgendaValida(), valido);
    }
    EXPECT_FALSE(CartState().tieneAgendaValida());
}

TEST(CartContexto, IdentifiedCustomer) {
    CartState cart;
    // A phone with neither id nor name is enough to identify a customer.
    cart.setClienteYDireccion(std::nullopt, std::nullopt, u"5551234"_s, std::nullopt, std::nullopt);
    EXPECT_TRUE(cart.tieneClienteIdentificado());
    // A blank typed name is stored as no name, and it also ends the identification that the phone
    // gave a moment before.
    cart.setClienteNombreManual(u"   "_s);
    EXPECT_FALSE(cart.clienteNombre());
    EXPECT_FALSE(cart.tieneClienteIdentificado());
    cart.setClienteNombreManual(u"  Don Luis "_s);
    EXPECT_EQ(cart.clienteNombre(), u"Don Luis"_s);
}

TEST(CartContexto, TypedNameDropsThePreviousCustomersPointsAndDebt) {
    CartState cart;
    agregar(cart, producto(u"x"_s, 200));
    cart.setClienteYDireccion(u"c1"_s, u"Ana"_s, u"555"_s, std::nullopt, std::nullopt);
    // 300 points worth 1 each, of which 50 are redeemed in rounding mode, take 50 off the 200
    // ticket.
    cart.setPuntosFidelidadCliente(0, 300, 1);
    cart.setCanjePuntos(true, true, 50);
    cart.setDeudaCliente(domain::ResumenDeudaCliente{120});
    // Stops the test if no redemption is in force, since the checks below would then pass without
    // proving that anything was dropped.
    ASSERT_EQ(cart.descuentoPuntos(), 50);

    // A typed name stands for another person, so the id, balance, redemption, rounding flag and
    // debt must all go, and the total returns to 200.
    cart.setClienteNombreManual(u"Mostrador"_s);
    EXPECT_FALSE(cart.clienteId());
    EXPECT_EQ(cart.puntosDisponibles(), 0);
    EXPECT_FALSE(cart.aplicarCanjePuntos());
    EXPECT_EQ(cart.puntosACanjear(), 0);
    EXPECT_FALSE(cart.esRedondeoConPuntos());
    EXPECT_FALSE(cart.deudaCliente());
    EXPECT_EQ(cart.total(), 200);
}

TEST(CartContexto, MatsAndManualVehicle) {
    CartState cart;
    // This setter keeps the count within 0 to 20: 25 becomes 20 and -1 becomes 0.
    cart.setNumeroTapetes(25);
    EXPECT_EQ(cart.numeroTapetes(), 20);
    cart.setNumeroTapetes(-1);
    EXPECT_EQ(cart.numeroTapetes(), 0);
    // A count handed over with the vehicle is taken as given, even above 20. Leaving it out gives
    // 2 and does not keep the previous 25.
    cart.setVehiculo(vehiculo(u"sedan"_s), std::nullopt, 25);
    EXPECT_EQ(cart.numeroTapetes(), 25);
    cart.setVehiculo(vehiculo(u"sedan"_s));
    EXPECT_EQ(cart.numeroTapetes(), 2);

    // The size typed below is read back under this business id, so the id is set before the
    // vehicle.
    cart.setIdNegocio(u"neg-1"_s);
    // A blank colour and model are replaced by placeholder texts, and the plate is trimmed and put
    // in capitals: " abc-12 " becomes "ABC-12".
    cart.setClienteVehiculoManual({.color = u" "_s,
                                   .marcaModelo = u""_s,
                                   .nombreCliente = u"Pedro"_s,
                                   .tapetes = 3,
                                   .placa = u" abc-12 "_s,
                                   .tipoTamano = u"suv"_s});
    ASSERT_TRUE(cart.vehiculo());
    EXPECT_EQ(cart.vehiculo()->marcaModelo, u"Vehículo"_s);
    EXPECT_EQ(cart.vehiculo()->color, u"S/C"_s);
    EXPECT_EQ(cart.vehiculo()->placa, u"ABC-12"_s);
    EXPECT_EQ(cart.vehiculo()->clasificacionParaNegocio(u"neg-1"_s), u"suv"_s);
    EXPECT_EQ(cart.numeroTapetes(), 3);
    EXPECT_EQ(cart.clienteNombre(), u"Pedro"_s);
    // A plate of spaces is stored as no plate, not as an empty text.
    cart.setClienteVehiculoManual({.nombreCliente = u"Eva"_s, .placa = u"  "_s});
    EXPECT_FALSE(cart.vehiculo()->placa);
}

TEST(CartContexto, CarWashLinesFollowTheVehicle) {
    CartState cart;
    cart.setIdNegocio(u"neg-1"_s);
    const QString id = agregar(cart, lavado(), 1, lavado().variantes[0]);
    agregar(cart, producto(u"aromatizante"_s, 30));
    EXPECT_TRUE(cart.hasAutolavado());

    // The car is built as an SUV, but its class for this business says unclassified, so the line
    // must stay on the sedan variant.
    domain::ClienteVehiculo sinClasificar = vehiculo(u"suv"_s);
    sinClasificar.clasificacionesPorNegocio.insert(u"neg-1"_s, u"sin_clasificar"_s);
    cart.setVehiculo(sinClasificar);
    EXPECT_EQ(cart.linea(id)->variante->idVariante, u"v-sedan"_s);

    cart.setVehiculo(vehiculo(u"suv"_s));
    EXPECT_EQ(cart.linea(id)->variante->idVariante, u"v-suv"_s);
    // Correcting the size changes the class held for the business and the variant of the existing
    // wash line in one call.
    cart.actualizarTipoVehiculo(u"sedan"_s);
    EXPECT_EQ(cart.linea(id)->variante->idVariante, u"v-sedan"_s);
    EXPECT_EQ(cart.vehiculo()->clasificacionParaNegocio(u"neg-1"_s), u"sedan"_s);

    // With a vehicle held, a new car-wash line takes its size whatever variant was tapped.
    const QString otro = agregar(cart, lavado(), 1, lavado().variantes[1]);
    EXPECT_EQ(cart.linea(otro)->variante->idVariante, u"v-sedan"_s);

    // The product itself is not a car wash; its category is. hasAutolavado() does not see that,
    // while requiereVehiculo() finds it through the categories passed in, and with an empty list
    // it asks for no vehicle.
    const domain::Categoria autolavado{.idCategoria = u"cat-aw"_s, .modalidadServicio = u"autolavado"_s};
    CartState otroCarrito;
    domain::Producto encerado = producto(u"encerado"_s, 80);
    encerado.idCategoria = u"cat-aw"_s;
    agregar(otroCarrito, encerado);
    EXPECT_FALSE(otroCarrito.hasAutolavado());
    EXPECT_TRUE(otroCarrito.requiereVehiculo({autolavado}));
    EXPECT_FALSE(otroCarrito.requiereVehiculo({}));
}

// The rule in force: +10 % on any car wash, none on anything else.
std::optional<double> reglaLavado(const domain::Producto& p, const std::optional<domain::ProductoVariante>& v) {
    // No value means that no rule applies, which differs from an adjusted price of 0.
    if (!p.esAutolavado()) {
        return std::nullopt;
    }
    // The variant's price comes before the base price: 100 for the sedan gives 110, and 150 for
    // the SUV gives 165.
    return (v ? v->precio : p.precioBase) * 1.10;
}

TEST(CartContexto, ScheduledPriceFollowsTheVariantChosenForTheVehicle) {
    struct Caso {
        const char* nombre;
        CartState::PrecioAlOrdenar precio;
        std::optional<double> esperado;
    };
    // The cases cover a rule that answers, a rule that answers nothing and no rule set. In the
    // last two the line must end with no adjusted price, because the 110 belonged to the sedan.
    const Caso casos[] = {
        {"the rule prices the new variant", reglaLavado, 165},
        {"no rule applies to the new variant", [](const auto&, const auto&) { return std::optional<double>(); },
         std::nullopt},
        {"nobody to ask", nullptr, std::nullopt},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Added for a sedan at 110 by the rule, then the customer's SUV arrives.
        CartState cart;
        cart.setPrecioAlOrdenar(caso.precio);
        cart.addConfiguracion({.producto = lavado(), .variante = lavado().variantes[0], .precioUnitarioAjustado = 110});
        const QString id = cart.items()[0].id;
        cart.setVehiculo(vehiculo(u"suv"_s));
        EXPECT_EQ(cart.linea(id)->variante->idVariante, u"v-suv"_s);
        EXPECT_EQ(cart.linea(id)->precioUnitarioAjustado, caso.esperado);

        // Tapped as a sedan while the SUV is held: the cart picks the SUV price, not the sedan's.
        cart.addConfiguracion({.producto = lavado(), .variante = lavado().variantes[0], .precioUnitarioAjustado = 110});
        // Reading index 1 relies on the second wash being a line of its own and not being merged
        // into the first.
        EXPECT_EQ(cart.items()[1].precioUnitarioAjustado, caso.esperado);

        // Edited as a sedan at 110: same.
        cart.editConfiguracion(
            id, {.producto = lavado(), .variante = lavado().variantes[0], .precioUnitarioAjustado = 110});
        EXPECT_EQ(cart.linea(id)->precioUnitarioAjustado, caso.esperado);
    }

    // A line whose variant does not change keeps the price it was given.
    CartState cart;
    // No pricing function is set on this cart. Had the line been priced again, its 165 would have
    // been lost, as in the last case above.
    cart.setVehiculo(vehiculo(u"suv"_s));
    cart.addConfiguracion({.producto = lavado(), .variante = lavado().variantes[1], .precioUnitarioAjustado = 165});
    EXPECT_EQ(cart.items()[0].precioUnitarioAjustado, 165);
}

TEST(CartContexto, PointsRedemption) {
    CartState cart;
    agregar(cart, producto(u"x"_s, 100));
    cart.setPuntosFidelidadCliente(100, 80, 1);
    // With 100 as the first argument and 80 points available, redeeming 50 is refused. With 50 as
    // that argument, redeeming 60 goes through.
    cart.setCanjePuntos(true, false, 50);
    EXPECT_FALSE(cart.aplicarCanjePuntos());
    cart.setPuntosFidelidadCliente(50, 80, 0);
    // A point value of 0 is replaced by 1.
    EXPECT_EQ(cart.valorPunto(), 1);
    cart.setCanjePuntos(true, true, 60);
    EXPECT_TRUE(cart.aplicarCanjePuntos());
    EXPECT_TRUE(cart.esRedondeoConPuntos());
    EXPECT_EQ(cart.puntosACanjear(), 60);
    cart.setPuntosFidelidadCliente(0, 80, 1); // a new balance drops the redemption
    EXPECT_FALSE(cart.aplicarCanjePuntos());
}

TEST(CartContexto, TipAndAdjustmentSetters) {
    CartState cart;
    agregar(cart, producto(u"x"_s, 100));
    // When an amount and a percentage both arrive, the percentage wins: the 20 is reset to 0 and
    // the tip is 10 % of 100, which is 10.
    cart.setPropinaManual(20, 10, u"caja-1"_s);
    EXPECT_EQ(cart.propinaMonto(), 0);
    EXPECT_EQ(cart.propinaPorcentaje(), 10);
    EXPECT_EQ(cart.propina(), 10);
    EXPECT_EQ(cart.idCajita(), u"caja-1"_s);
    EXPECT_FALSE(cart.setAplicarIva(false));

    cart.setTarifaEnvioTipo(TipoTarifaEnvio::especial, 45);
    // Repeating the special fare without a cost keeps the 45, while changing to another fare type
    // drops it.
    cart.setTarifaEnvioTipo(TipoTarifaEnvio::especial);
    EXPECT_EQ(cart.costoEnvioEspecial(), 45);
    cart.setTarifaEnvioTipo(TipoTarifaEnvio::gratis);
    EXPECT_FALSE(cart.costoEnvioEspecial());

    cart.setPuntosFidelidadCliente(0, 50, 1);
    cart.setCanjePuntos(true, false, 10);
    cart.limpiarAjustes();
    EXPECT_FALSE(cart.tieneAjustes());
    EXPECT_FALSE(cart.idCajita());
    // Clearing the adjustments ends the redemption but keeps the customer's balance.
    EXPECT_EQ(cart.puntosDisponibles(), 50);
}

// Every change that lowers the total before points must leave no more points redeemed than that total
// takes. The ticket: an SUV wash of 150 sent home (30), a tip of 10, an extra charge of 4 and tax of 24:
// 218, all of it paid with points.
struct CambioQueBaja {
    const char* nombre;
    std::function<void(CartState&)> cambiar;
    // The total expected after the change and before points. It is also the number of points
    // expected, since each point is worth 1.
    double totalPrevio;
};

// Each figure is 218 less what the change removes: 30 for delivery gives 188, the tip 208, the
// extra charge 214 and the tax 194. A delivery fee of 20 in place of 30 gives 208. Tax is 16 % of
// the wash alone, so the sedan pays 16, not 24.
const CambioQueBaja kCambios[] = {
    {"modality back to the counter", [](CartState& c) { c.setModality(OrderModality::local); }, 188},
    {"no modality", [](CartState& c) { c.setModality(std::nullopt); }, 188},
    {"a table pulls the order to the counter", [](CartState& c) { c.setMesa(u"Mesa 1"_s, u"m1"_s); }, 188},
    {"tip removed", [](CartState& c) { c.setPropinaManual(0, 0); }, 208},
    {"extra charges removed", [](CartState& c) { c.setCargosExtra({}); }, 214},
    {"tax removed", [](CartState& c) { c.setAplicarIva(false); }, 194},
    {"free delivery", [](CartState& c) { c.setTarifaEnvioTipo(TipoTarifaEnvio::gratis); }, 188},
    {"cheaper delivery fee", [](CartState& c) { c.setDeliveryFee(20); }, 208},
    {"take-away picked up",
     [](CartState& c) {
         c.setModality(OrderModality::llevar);
         c.setSubModalityLlevar(u"retiro"_s);
     },
     188},
    {"car wash for a smaller vehicle",
     [](CartState& c) {
         c.setVehiculo(vehiculo(u"sedan"_s)); // 100 + 30 + 10 + 4 + 16
     },
     160},
};

TEST(CartContexto, RedeemedPointsNeverExceedTheTotalTheyPay) {
    for (const CambioQueBaja& cambio : kCambios) {
        SCOPED_TRACE(cambio.nombre);
        CartState cart;
        cart.setVehiculo(vehiculo(u"suv"_s));
        agregar(cart, lavado(), 1, lavado().variantes[0]); // 150 for the SUV
        cart.setModality(OrderModality::domicilio);
        cart.setPropinaManual(10, 0);
        cart.setCargosExtra({cargo(u"Bolsa"_s, 4)});
        cart.setAplicarIva(true);
        cart.setPuntosFidelidadCliente(0, 1000, 1);
        // 1000 points are asked for, but the cart cuts them to the 218 that the ticket takes.
        cart.setCanjePuntos(true, false, 1000);
        ASSERT_NEAR(cart.totalPrevioPuntos(), 218, 1e-9);
        ASSERT_EQ(cart.puntosACanjear(), 218);

        cambio.cambiar(cart);
        EXPECT_NEAR(cart.totalPrevioPuntos(), cambio.totalPrevio, 1e-9);
        EXPECT_EQ(cart.puntosACanjear(), static_cast<std::int64_t>(cambio.totalPrevio));
        EXPECT_NEAR(cart.descuentoPuntos(), cart.puntosACanjear() * cart.valorPunto(), 1e-9);
        // The points still cover the whole ticket after the change, so nothing is left to pay and
        // the total does not fall below zero.
        EXPECT_NEAR(cart.total(), 0, 1e-9);
    }
}

} // namespace
} // namespace korvel::ui
