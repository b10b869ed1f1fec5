// A stored order back into the cart: the line rebuild as a table (deleted products, packages, price
// override tolerance, line keys, a vanished variant), then the cart load with its messages, the table flow
// with no usable line, the coupon's manual discount part, a late points balance and the waiter's refusal.

#include "app/core/utils/montos.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/pedido_cart_hydrator.h"
#include "app/presentation/providers/venta_draft_builder.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>

#include <atomic>
#include <thread>

using namespace korvel;
using namespace korvel::ui;
using namespace std::chrono_literals;
using domain::DetalleVenta;
using domain::Producto;
using domain::Venta;
using Json = core::json::Json;

namespace {

// The order of the two products matters: lineasCobradas takes the hamburger as element 0 and the
// water as element 1. The id "borrado" is absent on purpose of the tests that need a deleted
// product.
std::vector<Producto> catalogo() {
    Producto hamburguesa;
    hamburguesa.id = "hamb";
    hamburguesa.nombre = "Hamburguesa";
    hamburguesa.precioBase = 50;
    domain::GrupoPersonalizacion extras;
    extras.id = "g1";
    domain::OpcionPersonalizacion queso;
    queso.id = "queso";
    queso.idGrupo = "g1";
    // A stored line's own extra price goes before this 5. A line at 58 whose option was stored at
    // 8 leaves 50 for the base, so no override results.
    queso.precioAdicional = 5;
    extras.opciones = {queso};
    hamburguesa.gruposPersonalizacion = {extras};
    domain::ProductoPaquete docena;
    docena.id = "doc";
    hamburguesa.paquetesCantidad = {docena};
    domain::ProductoVariante doble;
    doble.idVariante = "doble";
    // The variant's price takes the place of the base price: a stored 70 with this variant is no
    // override, although it is 20 above the base.
    doble.precio = 70;
    hamburguesa.variantes = {doble};
    Producto agua;
    agua.id = "agua";
    agua.precioBase = 20;
    return {hamburguesa, agua};
}

// The quantity of 2 and the kitchen note are the same for every line built here, and the table
// test checks that both come back unchanged.
DetalleVenta linea(const QString& id, const QString& producto, double precio, std::vector<Json> opciones = {}) {
    DetalleVenta d;
    d.idDetalle = id;
    d.idProducto = producto;
    d.precioUnitario = precio;
    d.cantidad = 2;
    d.opciones = std::move(opciones);
    d.notasCocina = "sin cebolla";
    return d;
}

Venta pedido() {
    Venta v;
    v.idVenta = "v1";
    v.folio = "77";
    v.idNegocio = "n1";
    v.tipoEntrega = domain::TipoEntrega::domicilio;
    v.nombreMesa = "Mesa 3";
    v.idMesa = "m3";
    v.idCliente = "c1";
    v.nombreClienteMostrador = "Lupita";
    v.costoEnvio = 30;
    // A stored amount, not the sum of the lines below, which is 170. The coupon test depends on
    // it: 10 % of 200 is 20, while 10 % of the 150 left after the deleted product would be 15.
    v.subtotal = 200;
    v.descuento = 30;
    v.propina = 15;
    // The middle line names a product the catalogue lacks, so a load keeps d1 and d3. None of the
    // lines carries a product name.
    v.detalles = {linea("d1", "hamb", 55, {Json{{"id", "queso"}, {"precioExtra", 5}}}), linea("d2", "borrado", 10),
                  linea("d3", "agua", 20)};
    return v;
}

} // namespace

TEST(PedidoCartHydratorTest, LinesAreRebuiltAgainstTheCatalogue) {
    struct Caso {
        const char* nombre;
        DetalleVenta linea;
        bool omitida;
        // The expected override covers the base part only, without options. 58 less an option of 5
        // is 53, which differs from 50 and is kept; 55 less 5 is 50, so the catalogue price stands
        // and this is empty.
        std::optional<double> ajuste;
        int opciones;
        bool paquete;
        bool variante;
    };
    // Options are recognised under "id" or "idOpcion" and their price under "precioExtra" or
    // "precio_adicional". Prices are compared to the centavo: 50.004 counts as 50, 50.01 is an
    // override. An id starting with "paquete_" is looked up among the packages instead of the
    // options.
    const std::vector<Caso> casos = {
        {"55 with a 5 option on a base of 50: no override",
         linea("a", "hamb", 55, {Json{{"id", "queso"}, {"precioExtra", 5}}}), false, std::nullopt, 1, false, false},
        {"58: override 53", linea("a", "hamb", 58, {Json{{"idOpcion", "queso"}, {"precio_adicional", 5}}}), false, 53.0,
         1, false, false},
        {"the base's own centavo", linea("a", "hamb", 50.004), false, std::nullopt, 0, false, false},
        {"a centavo above the base", linea("a", "hamb", 50.01), false, 50.01, 0, false, false},
        {"a stored extra price wins", linea("a", "hamb", 58, {Json{{"id", "queso"}, {"precioExtra", 8}}}), false,
         std::nullopt, 1, false, false},
        {"a package entry is no option", linea("a", "hamb", 50, {Json{{"id", "paquete_doc"}}}), false, std::nullopt, 0,
         true, false},
        {"an unknown package or option is skipped",
         linea("a", "hamb", 50, {Json{{"id", "paquete_otro"}}, Json{{"id", "nada"}}, Json{{"x", 1}}}), false,
         std::nullopt, 0, false, false},
        {"a vanished variant prices against the base",
         [] {
             auto d = linea("a", "hamb", 50);
             // Not in the catalogue, so the item comes back without a variant and 50 is measured
             // against the base price of 50.
             d.idVariante = "triple";
             return d;
         }(),
         false, std::nullopt, 0, false, false},
        {"a known variant",
         [] {
             auto d = linea("a", "hamb", 70);
             d.idVariante = "doble";
             return d;
         }(),
         false, std::nullopt, 0, false, true},
        {"a deleted product", linea("a", "borrado", 10), true, std::nullopt, 0, false, false},
    };
    for (const auto& c : casos) {
        Venta v;
        v.detalles = {c.linea};
        const auto r = PedidoCartHydrator::construirLineas(PedidoCartHydrator::draftsFromVenta(v), catalogo());
        // Stops the test on a mismatch, because the checks below read element 0.
        ASSERT_EQ(r.lineas.size(), c.omitida ? 0u : 1u) << c.nombre;
        EXPECT_EQ(r.omitidos.size(), c.omitida ? 1 : 0) << c.nombre;
        if (c.omitida) {
            continue;
        }
        const auto& item = r.lineas[0];
        EXPECT_EQ(item.precioUnitarioAjustado, c.ajuste) << c.nombre;
        EXPECT_EQ(static_cast<int>(item.opciones.size()), c.opciones) << c.nombre;
        EXPECT_EQ(item.paquete.has_value(), c.paquete) << c.nombre;
        EXPECT_EQ(item.variante.has_value(), c.variante) << c.nombre;
        EXPECT_EQ(item.qty, 2) << c.nombre;
        EXPECT_EQ(item.nota, "sin cebolla") << c.nombre;
        EXPECT_EQ(item.id, "a") << c.nombre;
    }

    // Line keys: the stored id, else "item_viejo_<position>"; lines without a product are not carried.
    Venta v;
    // The unnamed lines sit at positions 0 and 2, and the keys follow the position: the second
    // unnamed line becomes "item_viejo_2", not "item_viejo_1". The last line has an id but no
    // product and is dropped.
    v.detalles = {linea("", "agua", 20), linea("d1", "agua", 20), linea("", "agua", 20), linea("d3", "", 1)};
    const auto drafts = PedidoCartHydrator::draftsFromVenta(v);
    ASSERT_EQ(drafts.size(), 3u);
    EXPECT_EQ(drafts[0].first, "item_viejo_0");
    EXPECT_EQ(drafts[1].first, "d1");
    EXPECT_EQ(drafts[2].first, "item_viejo_2");
    // A bare list is numbered by its own positions: the draft that was "item_viejo_0" above is now
    // second and becomes "item_viejo_1".
    const auto lista = PedidoCartHydrator::draftsFromList({drafts[1].second, drafts[0].second});
    EXPECT_EQ(lista[1].first, "item_viejo_1");
    EXPECT_TRUE(PedidoCartHydrator::construirLineas({}, catalogo()).lineas.empty());

    EXPECT_TRUE(PedidoCartHydrator::puedeEditar(domain::UserRole::cajero));
    EXPECT_TRUE(PedidoCartHydrator::puedeEditar(domain::UserRole::superAdmin));
    EXPECT_FALSE(PedidoCartHydrator::puedeEditar(domain::UserRole::mesero));
    // An unknown role is refused like a waiter.
    EXPECT_FALSE(PedidoCartHydrator::puedeEditar(std::nullopt));
}

class PedidoCartHydratorCarritoTest : public ::testing::Test {
protected:
    // The points reads of a test end before its fixture goes.
    void TearDown() override {
        // Released first, or a held read would go on sleeping while the pool is being waited for.
        retenerPuntos = false;
        QThreadPool::globalInstance()->waitForDone(5000);
        // Runs what the finished reads may have posted to this thread while the cart still exists.
        QCoreApplication::processEvents();
    }

    // The coupon passed in is the answer to any lookup, and none means not found. The points
    // reader captures this fixture, which is why TearDown waits for the pool.
    PedidoCartHydrator hidratador(std::optional<domain::Cupon> cupon = std::nullopt) {
        PedidoCartHydrator::Dependencias d;
        d.carrito = carrito;
        d.productos = [] { return catalogo(); };
        d.buscarCupon = [cupon](const QString&) { return cupon; };
        d.leerPuntos = [this](const QString&, const QString&) -> std::optional<int> {
            // Looks at the flag every 10 ms and gives up after 300 rounds, about 3 seconds, so a
            // test that never releases it cannot hang.
            for (int i = 0; i < 300 && retenerPuntos; ++i) {
                std::this_thread::sleep_for(10ms);
            }
            return 120;
        };
        d.negocio = [] { return std::optional(PedidoCartHydrator::Negocio{true, 0.5, 10}); };
        return PedidoCartHydrator(d);
    }
    // The fatal form of the check cannot be used in a function that returns a value. After a
    // timeout the call to result would therefore still block until the future ends.
    bool esperar(QFuture<bool> futuro) {
        EXPECT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }, 5s));
        return futuro.result();
    }
    // The callback writes into the fixture's list, so several loads in one test add to the same
    // messages.
    PedidoCartHydrator::Opciones conMensajes() {
        PedidoCartHydrator::Opciones o;
        o.onSnack = [this](const QString& texto, PedidoCartHydrator::Tono tono) { mensajes.emplace_back(texto, tono); };
        return o;
    }

    std::shared_ptr<CartProvider> carrito = std::make_shared<CartProvider>();
    std::vector<std::pair<QString, PedidoCartHydrator::Tono>> mensajes;
    // Atomic because the test changes it while the points reader polls it from another thread.
    std::atomic<bool> retenerPuntos{false};
};

TEST_F(PedidoCartHydratorCarritoTest, AnOrderLoadsWithItsContextAndNamesWhatTheCatalogueLost) {
    auto h = hidratador();
    // Held back while the load runs, which puts the order's arrival in the cart ahead of the
    // points balance.
    retenerPuntos = true;
    ASSERT_TRUE(esperar(h.hidratarVentaEnCarrito(nullptr, pedido(), conMensajes())));
    const auto& s = carrito->state();
    // Three stored lines less the deleted one; the size is settled before element 0 is read.
    ASSERT_EQ(s.items().size(), 2u);
    EXPECT_EQ(s.items()[0].id, "d1");
    EXPECT_EQ(s.editingVentaId(), "v1");
    EXPECT_EQ(s.editingFolio(), "77");
    EXPECT_EQ(s.modality(), domain::OrderModality::domicilio);
    EXPECT_EQ(s.mesa(), "Mesa 3");
    EXPECT_EQ(s.clienteNombre(), "Lupita");
    EXPECT_DOUBLE_EQ(s.descuentoMonto(), 30) << "no coupon: the stored discount stays whole";
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].first, "Omitidos del catálogo: ") << "lines from the order carry no names";
    EXPECT_EQ(mensajes[0].second, PedidoCartHydrator::Tono::aviso);
    // The points balance comes late and lands only while the cart edits this order.
    retenerPuntos = false;
    ASSERT_TRUE(test::waitUntil([&] { return carrito->state().puntosDisponibles() == 120; }, 5s));
}

TEST_F(PedidoCartHydratorCarritoTest, ALatePointsAnswerForAnotherOrderIsIgnored) {
    auto h = hidratador();
    retenerPuntos = true;
    ASSERT_TRUE(esperar(h.hidratarVentaEnCarrito(nullptr, pedido())));
    // Emptying the cart ends the editing of v1 while its points read is still held, so the answer
    // of 120 arrives with no matching order.
    carrito->clear();
    retenerPuntos = false;
    // The condition is never true, so this is a plain wait of 300 ms that gives the late answer
    // time to arrive; its own result does not matter.
    test::waitUntil([] { return false; }, 300ms);
    EXPECT_EQ(carrito->state().puntosDisponibles(), 0);
}

TEST_F(PedidoCartHydratorCarritoTest, NoUsableLineRefusesUnlessATableFlowAllowsAnEmptyOrder) {
    auto h = hidratador();
    // Everything but the lines stays as in pedido, so the refusal comes from the missing product
    // alone.
    Venta soloBorrados = pedido();
    soloBorrados.detalles = {linea("d2", "borrado", 10)};
    EXPECT_FALSE(esperar(h.hidratarVentaEnCarrito(nullptr, soloBorrados, conMensajes())));
    EXPECT_FALSE(carrito->state().editingVentaId().has_value()) << "the cart is not touched";
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].first, "No se pudo cargar el pedido (productos eliminados del catálogo).");
    EXPECT_EQ(mensajes[0].second, PedidoCartHydrator::Tono::error);

    auto mesa = conMensajes();
    // The same order that was refused above now loads with no lines at all.
    mesa.permitirListaVacia = true;
    // The overrides take the place of the order's own "Mesa 3" and "m3".
    mesa.mesaOverride = "Terraza";
    mesa.mesaIdOverride = "t9";
    mesa.drafts = PedidoCartHydrator::draftsFromList({});
    ASSERT_TRUE(esperar(h.hidratarVentaEnCarrito(nullptr, soloBorrados, mesa)));
    EXPECT_TRUE(carrito->state().items().empty());
    EXPECT_EQ(carrito->state().mesa(), "Terraza");
    EXPECT_EQ(carrito->state().mesaId(), "t9");
    EXPECT_EQ(carrito->state().editingVentaId(), "v1");
}

TEST_F(PedidoCartHydratorCarritoTest, WithACouponOnlyTheManualPartOfTheStoredDiscountStays) {
    domain::Cupon cupon;
    cupon.idCupon = "cup";
    cupon.tipoDescuento = "porcentaje";
    cupon.valor = 10;
    auto h = hidratador(cupon);
    Venta v = pedido();
    v.idCupon = "cup";
    ASSERT_TRUE(esperar(h.hidratarVentaEnCarrito(nullptr, v)));
    ASSERT_TRUE(carrito->state().cupon().has_value());
    // 30 stored, 20 of them the coupon's 10 % of 200: 10 manual.
    EXPECT_DOUBLE_EQ(carrito->state().descuentoMonto(), 10);
    // A screen gone before the coupon answered: nothing happens.
    auto* pantalla = new QObject;
    // Drops the order of the first load, or the last check would find its v1 in the cart.
    carrito->clear();
    auto futuro = h.hidratarVentaEnCarrito(pantalla, v);
    // Nothing is waited for between the call and this deletion, so the screen is gone before the
    // load can complete. The future must still end, with false, because esperar reads its result.
    delete pantalla;
    EXPECT_FALSE(esperar(futuro));
    EXPECT_FALSE(carrito->state().editingVentaId().has_value());
}

namespace {

// Lines as the cart priced them when the order was charged.
struct LineaCobrada {
    const char* nombre;
    domain::CartItem item;
    // The total for the line's whole quantity, not a unit price.
    double cobrado;
};

// The order of the entries matters: the round-trip test adds up the first six as one table of
// 658.00, so a new case belongs after them.
std::vector<LineaCobrada> lineasCobradas() {
    Producto tamal;
    tamal.id = "tamal";
    tamal.precioBase = 20;
    domain::ProductoPaquete media;
    media.id = "media";
    media.nombre = "Media docena";
    media.cantidad = 6;
    media.precio = 100;
    tamal.paquetesCantidad = {media};

    Producto orden;
    orden.id = "orden";
    orden.precioBase = 15;
    domain::GrupoPersonalizacion salsas;
    salsas.id = "salsas";
    // With the quantity linked, the options are charged once for the line instead of per piece: 7
    // at 15 is 105, plus 12.50 and 17.50 gives 135.
    salsas.vincularCantidad = true;
    domain::OpcionPersonalizacion verde{.id = "verde", .idGrupo = "salsas", .precioAdicional = 12.50};
    domain::OpcionPersonalizacion roja{.id = "roja", .idGrupo = "salsas", .precioAdicional = 17.50};
    salsas.opciones = {verde, roja};
    orden.gruposPersonalizacion = {salsas};

    const auto productos = catalogo();
    const Producto& hamburguesa = productos[0];

    Producto queso;
    queso.id = "queso_granel";
    queso.precioBase = 180;
    // Sold by weight, with the price per kilogram: 350 g is 0.350 × 180 = 63.
    queso.unidadMedida = "kg";

    auto item = [](const Producto& p, int qty) {
        domain::CartItem i;
        i.producto = p;
        i.qty = qty;
        return i;
    };
    std::vector<LineaCobrada> lineas;
    {
        // Eight pieces hold one package of 6 for 100, and the 2 left over cost 20 each.
        auto i = item(tamal, 8);
        i.paquete = media;
        lineas.push_back({"package taken: 6 for 100 and 2 at 20", i, 140});
    }
    {
        auto i = item(orden, 7);
        i.opciones = {verde, roja};
        lineas.push_back({"quantity-linked group: 7 at 15, the options once", i, 135});
    }
    {
        auto i = item(hamburguesa, 2);
        // This group is not linked to the quantity, so the option counts for each piece: 2 × (50 +
        // 5) = 110.
        i.opciones = {hamburguesa.gruposPersonalizacion[0].opciones[0]};
        lineas.push_back({"an option per unit", i, 110});
    }
    {
        auto i = item(hamburguesa, 2);
        i.variante = hamburguesa.variantes[0];
        lineas.push_back({"a variant", i, 140});
    }
    {
        auto i = item(queso, 1);
        i.pesoGramos = 350;
        lineas.push_back({"350 g at 180 per kg", i, 63});
    }
    {
        auto i = item(productos[1], 2);
        i.precioUnitarioAjustado = 35;
        lineas.push_back({"a manual price", i, 70});
    }
    // The six above are a table's order of 658.00.
    {
        auto i = item(tamal, 9);
        i.paquete = media;
        // The manual price reaches only the pieces outside the package: 100 + 3 × 18.25 = 154.75.
        i.precioUnitarioAjustado = 18.25;
        lineas.push_back({"package taken with a manual price: 100 and 3 at 18.25", i, 154.75});
    }
    {
        auto i = item(orden, 3);
        i.opciones = {verde};
        // The manual price replaces the 15 per piece and leaves the option alone: 3 × 10.01 +
        // 12.50 = 42.53.
        i.precioUnitarioAjustado = 10.01;
        lineas.push_back({"quantity-linked group with a manual price of centavos", i, 42.53});
    }
    {
        // Four pieces do not fill a package of 6, so the line is charged at 4 × 20 even though it
        // carries the package.
        auto i = item(tamal, 4);
        i.paquete = media;
        lineas.push_back({"package not reached: per unit", i, 80});
    }
    {
        auto i = item(productos[1], 3);
        i.precioUnitarioAjustado = 10.50;
        lineas.push_back({"a manual price of centavos", i, 31.50});
    }
    {
        auto i = item(queso, 1);
        i.pesoGramos = 1;
        // For a weighed product the manual price is also per kilogram: 1 g at 10 is 0.01, the
        // smallest amount that can be stored.
        i.precioUnitarioAjustado = 10;
        lineas.push_back({"one gram: a centavo", i, 0.01});
    }
    return lineas;
}

// What the backend gives back for a stored line (amounts kept to the centavo).
DetalleVenta almacenada(const domain::DetalleVentaDraft& d, int posicion) {
    DetalleVenta v;
    v.idDetalle = QStringLiteral("d%1").arg(posicion);
    v.idProducto = d.idProducto;
    v.idVariante = d.idVariante;
    v.opciones = d.opciones;
    v.cantidad = d.cantidad;
    // A unit price kept to the centavo cannot always rebuild the total: 135 over 7 pieces is
    // 19.29, and 7 times that is 135.03. The subtotal stored beside it carries the exact amount.
    v.precioUnitario = core::alCentavo(d.precioUnitario);
    v.subtotal = core::alCentavo(d.subtotal);
    v.pesoGramos = d.pesoGramos;
    v.unidadMedida = d.unidadMedida;
    return v;
}

} // namespace

// Cart -> stored lines -> cart -> re-sent order: every line comes back at what it was charged, and an order
// sent again stores the same amounts.
TEST(PedidoCartHydratorTest, ALineLoadedBackIsPricedAsItWasCharged) {
    const auto lineas = lineasCobradas();
    std::vector<Producto> catalogoActual;
    Venta venta;
    std::int64_t mesa = 0;
    for (size_t i = 0; i < lineas.size(); ++i) {
        const auto& l = lineas[i];
        // Settles first that the cart itself arrives at the charged amount, so a later mismatch
        // comes from the way through storage and back.
        ASSERT_EQ(core::compararMontos(l.item.subtotal(), l.cobrado), 0) << l.nombre << " " << l.item.subtotal();
        venta.detalles.push_back(almacenada(ui::detalleDesdeLinea(l.item), static_cast<int>(i)));
        // Several lines share a product, so it enters the catalogue only once, matched by id.
        if (std::none_of(catalogoActual.begin(), catalogoActual.end(),
                         [&](const Producto& p) { return p.id == l.item.producto.id; })) {
            catalogoActual.push_back(l.item.producto);
        }
        if (i < 6) {
            mesa += core::aCentavos(l.cobrado);
        }
    }
    // Added up in whole centavos, so the sum is exact.
    ASSERT_EQ(mesa, 65800);

    const auto r = PedidoCartHydrator::construirLineas(PedidoCartHydrator::draftsFromVenta(venta), catalogoActual);
    // With equal lengths, index i pairs each rebuilt line with the one it came from.
    ASSERT_EQ(r.lineas.size(), lineas.size());
    std::int64_t mesaReconstruida = 0;
    for (size_t i = 0; i < lineas.size(); ++i) {
        const auto& l = lineas[i];
        const auto& item = r.lineas[i];
        EXPECT_EQ(core::compararMontos(item.subtotal(), l.cobrado), 0) << l.nombre << ": " << item.subtotal();
        // Sent again as it stands, the line stores what was charged.
        const auto reenviada = ui::detalleDesdeLinea(item);
        // Storing the rebuilt line must not shift the amount, or an order edited several times
        // would drift.
        EXPECT_EQ(core::compararMontos(reenviada.subtotal, l.cobrado), 0) << l.nombre << ": " << reenviada.subtotal;
        // One more piece is charged as the line's own rule says.
        auto otra = item;
        ++otra.qty;
        auto original = l.item;
        // Tests that the pricing rule came back and not just the total. The 8 pieces for 140
        // become 9 for 160, one package and 3 at 20; an average price of 17.50 would give 157.50.
        ++original.qty;
        // Weighed lines are left out, since their amount follows from the grams and not from a
        // count of pieces.
        if (!item.pesoGramos) {
            EXPECT_EQ(core::compararMontos(otra.subtotal(), original.subtotal()), 0) << l.nombre;
        }
        if (i < 6) {
            mesaReconstruida += core::aCentavos(item.subtotal());
        }
    }
    EXPECT_EQ(mesaReconstruida, 65800);
}
