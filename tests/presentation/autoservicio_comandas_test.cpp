// Adding to a table's order at the kiosk on a kitchen printer: the change reaches the kitchen only when the order is
// already past "recibido"; an order still waiting for the cashier prints nothing (the acceptance sends it whole).

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/ventas_provider.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_cart_sheet.h"
#include "tests/presentation/perfil_fakes.h"
#include "tests/presentation/print_dispatch_fixture.h"
#include "tests/support/mock_ventas_repository.h"

namespace korvel::ui {
namespace {

using ::testing::_;
using ::testing::NiceMock;

// The parameter is the order state that the mocked repository reports after the edit. The same
// steps run for both states, and the expected print result is the sole difference.
class AutoservicioComandasTest : public test_print::PrintDispatchFixture,
                                 public ::testing::WithParamInterface<domain::EstadoPedido> {};

TEST_P(AutoservicioComandasTest, AnAddedLinePrintsOnlyOnceTheKitchenHasTheOrder) {
    domain::Producto taco;
    taco.id = QStringLiteral("taco");
    taco.idNegocio = QStringLiteral("neg-1");
    taco.nombre = QStringLiteral("Taco pastor");
    taco.precioBase = 22.5;
    // The copy keeps the business and the price of 22.5, so the two products can be told apart on
    // a ticket by name alone.
    domain::Producto agua = taco;
    agua.id = QStringLiteral("agua");
    agua.nombre = QStringLiteral("Agua horchata");
    productos = {taco, agua};
    const domain::PrinterConfig cocina = impresoraVirtual(QStringLiteral("A"));
    guardarImpresoras({cocina});
    domain::EstacionCocina parrilla;
    parrilla.id = QStringLiteral("parrilla");
    parrilla.nombre = QStringLiteral("Parrilla");
    parrilla.tieneImpresora = true;
    parrilla.impresoras = {cocina};
    parrilla.todoElMenu = true;
    guardarCocinas({parrilla.normalizada()});
    crear();

    AutoservicioServicios s;
    // The fixture keeps ownership of the provider, so this shared_ptr gets a deleter that does
    // nothing. With the default deleter the provider would be destroyed twice.
    s.printers = std::shared_ptr<PrintersProvider>(provider.get(), [](PrintersProvider*) {});
    domain::UserProfile perfil;
    perfil.id = QStringLiteral("owner");
    perfil.idNegocio = QStringLiteral("neg-1");
    s.profile = std::make_shared<ProfileProvider>(std::make_shared<test::PerfilSinConexion>(perfil), nullptr,
                                                  std::make_shared<test::SesionDelDispositivo>(), nullptr);
    (void)s.profile->loadProfile(perfil.id);
    // The result of loadProfile is dropped, so the loaded profile itself is the sign that loading
    // has ended. Stopping here keeps a missing business from showing up later as a printing
    // failure.
    ASSERT_TRUE(test::waitUntil([&] { return s.profile->profile().has_value(); }));
    auto repo = std::make_shared<NiceMock<domain::MockVentasRepository>>();
    const domain::EstadoPedido estado = GetParam();
    // The stub echoes the draft back as the saved order, so the caller sees both lines with the
    // state under test. A line without a stored id takes its product id, which keeps the ids in
    // the answer distinct.
    ON_CALL(*repo, editarPedido(_, _, _))
        .WillByDefault([&](const domain::VentaDraft& d, const QString&, const QString& idVenta) {
            domain::EditarPedidoResultado r;
            r.venta.idVenta = idVenta;
            r.venta.idNegocio = d.idNegocio;
            r.venta.folio = QStringLiteral("A-31");
            r.venta.origenVenta = d.origenVenta;
            r.venta.estadoPedido = estado;
            for (const domain::DetalleVentaDraft& l : d.detalles) {
                domain::DetalleVenta dv;
                dv.idDetalle = l.idDetalle.value_or(l.idProducto);
                dv.idVenta = idVenta;
                dv.idProducto = l.idProducto;
                dv.cantidad = l.cantidad;
                r.venta.detalles.push_back(dv);
            }
            return r;
        });
    s.ventas = std::make_shared<VentasProvider>(repo);
    s.cart = std::make_shared<CartProvider>();
    domain::CartItem cargada;
    cargada.id = QStringLiteral("l1");
    cargada.producto = taco;
    // The taco enters the cart as part of the existing order v-1. The agua is added after this
    // call, which is what makes it the one new line.
    s.cart->entrarEdicion(QStringLiteral("v-1"), QStringLiteral("A-31"), {cargada});
    s.cart->setMesa(QStringLiteral("Mesa 1"), QStringLiteral("m1"));
    ConfiguracionLinea mas;
    mas.producto = agua;
    s.cart->addConfiguracion(mas);

    AutoservicioCartSheet hoja(s);
    // The qualified name calls QWidget's own show() whatever the sheet class declares under that
    // name.
    hoja.QWidget::show();
    hoja.onCrearPedido();
    ASSERT_TRUE(test::waitUntil([&] { return s.cart->state().isEmpty(); }));
    EXPECT_EQ(s.cart->state().mesaId(), QStringLiteral("m1"));
    if (estado == domain::EstadoPedido::recibido) {
        // An empty job list proves nothing while work is still queued. Both waits and the event
        // loop turn come first, so a late print would already be in trabajos when it is checked.
        provider->uiHost()->esperarTodo();
        provider->pendientes()->esperarTodo();
        QCoreApplication::processEvents();
        EXPECT_TRUE(trabajos.empty());
    } else {
        ASSERT_TRUE(test::waitUntil([&] { return !trabajos.empty(); }, std::chrono::seconds(20)));
        const QString texto = trabajos[0].lineas.join(u'\n');
        EXPECT_TRUE(texto.contains(QStringLiteral("Agua horchata"))) << texto.toStdString();
        // The taco was in the order before the edit, so finding it on the ticket would mean the
        // kitchen was sent the whole order again instead of the added line.
        EXPECT_FALSE(texto.contains(QStringLiteral("Taco pastor"))) << texto.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Estados, AutoservicioComandasTest,
                         ::testing::Values(domain::EstadoPedido::recibido, domain::EstadoPedido::enPreparacion));

} // namespace
} // namespace korvel::ui
