// The orders board against the stand-in: today's orders listed through the real repository, a new order from
// another terminal arriving by the doorbell without a reload, and the orders screen showing them.

#include "app/core/utils/clock.h"
#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/data/repositories/ventas/red_operativa_ventas.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/screens/pedidos/pedidos_screen.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/widgets/page_stack.h"
#include "tests/integration/ventas_stand_in_fixture.h"

using namespace korvel;
using namespace std::chrono_literals;
using Json = core::json::Json;

namespace {

// A network gate held open for the whole test: online with a live connection, LAN off. It has no
// state and its three notifying methods do nothing, so whatever the repository reports through
// them cannot change the answers it gets later.
class RedAbierta : public data::RedOperativaVentas {
public:
    bool enLinea() const override { return true; }
    bool lanActiva() const override { return false; }
    bool conexionEnVivo() const override { return true; }
    void actualizarPendientes() override {}
    void avisarCaidaDeRed(const QString&) override {}
    void reintentoRapido(std::chrono::milliseconds) override {}
};

class PedidosBoardStandInTest : public test::VentasStandInTest {
protected:
    // Inserts the sale straight into the backend, past the repository and provider under test, as
    // another terminal's order would appear. The fixed keys are written after `extra` arrives, so
    // a caller can add columns or a state but not replace the id, business, folio, total or
    // creation time.
    QString pedido(const QString& folio, int minutosAtras, Json extra = Json::object()) {
        const QString id = test::nuevoId();
        extra["id_venta"] = id.toStdString();
        extra["id_negocio"] = idNegocio.toStdString();
        extra["folio"] = folio.toStdString();
        extra["total"] = 150;
        // Counted back from the app's clock: 30 minutes gives -1800 seconds, and the 60 * 24 * 2
        // used below gives 2880 minutes, two full days.
        extra["creado_en"] =
            data::ventas_consultas::instanteUtc(core::Clock::now().addSecs(-60 * minutosAtras)).toStdString();
        admin->from("ventas").insert(extra).execute();
        return id;
    }
    // Keeps the provider's own order, so comparing the result checks the sorting as well as which
    // orders are present.
    QStringList folios() const {
        QStringList f;
        for (const auto& v : pedidos->ventas()) {
            f << v.folio;
        }
        return f;
    }

    void SetUp() override {
        VentasStandInTest::SetUp();
        // The doorbells of a business open to its owner.
        duenio = test::nuevoId();
        crearPerfil(duenio, Json::object());
        admin->from("negocios")
            .update({{"id_profile", duenio.toStdString()}})
            .eq("id", idNegocio.toStdString())
            .execute();
        // The base SetUp must have run by now, since the remote, local store and preferences come
        // from it. Just these four collaborators are set; kitchen feed, LAN and mutation queue
        // stay empty because this test lists orders and does not change them.
        data::VentasRepositoryImpl::Colaboradores c;
        c.remoto = remoto;
        c.local = ventasLocal;
        c.red = std::make_shared<RedAbierta>();
        c.preferences = preferencias;
        senales = senalesPara(duenio);
        ui::PedidosProvider::Dependencias deps;
        deps.ventas = std::make_shared<data::VentasRepositoryImpl>(c);
        deps.preferences = preferencias;
        deps.senales = ui::PedidosProvider::Senales::desde(senales);
        pedidos = std::make_shared<ui::PedidosProvider>(std::move(deps));
    }
    void TearDown() override {
        // Released in the reverse order of SetUp: the provider, which was built over the signals,
        // goes first, then the signals service, and the base fixture is taken down last.
        pedidos.reset();
        senales.reset();
        VentasStandInTest::TearDown();
    }

    QString duenio;
    std::shared_ptr<data::RtdbSignalsService> senales;
    std::shared_ptr<ui::PedidosProvider> pedidos;
};

} // namespace

TEST_F(PedidosBoardStandInTest, TodayIsListedAndANewOrderArrivesByTheDoorbell) {
    pedido("A-1", 30);
    pedido("A-2", 20, {{"tipo_entrega", "domicilio"}, {"costo_envio", 30}});
    pedido("A-0", 60 * 24 * 2, {{"estado_venta", "Pagada"}}); // two days ago, paid: not today's
    // A local of the test body, so the stack is destroyed when the body ends, before TearDown
    // drops the provider.
    ui::PageStack pila(new QWidget);
    pila.resize(480, 760);
    pila.show();
    ui::PedidosServicios servicios;
    servicios.pedidos = pedidos;
    servicios.hayPerfil = [] { return true; };
    servicios.idNegocio = [this] { return std::optional<QString>(idNegocio); };
    servicios.rol = [] { return std::optional(domain::UserRole::admin); };
    auto* pantalla = qobject_cast<ui::PedidosScreen*>(pila.push([&] { return new ui::PedidosScreen(servicios); }));
    ASSERT_NE(pantalla, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return pedidos->status() == ui::PedidosProvider::Status::loaded; }, 10s));
    // A-1 was inserted first but is 30 minutes old against 20 for A-2, so this order comes from
    // the creation time and not from insertion.
    EXPECT_EQ(folios(), (QStringList{"A-2", "A-1"}));
    EXPECT_TRUE(pedidos->timbreSuscrito());
    ASSERT_TRUE(test::waitUntil([&] { return pantalla->listaUnica()->modelo()->rowCount() == 2; }, 5s));

    // Another terminal creates an order: the doorbell brings it in by itself, newest first.
    // The channel starts with the value already there, which never rings: let it settle first.
    test::waitUntil([] { return false; }, 2000ms);
    // Counted after the pause so that requests of the first load stay out of the difference. The
    // check further down is a lower bound: with 2 requests here, 3 or more pass.
    const auto paginasAntes = llamadas("/rest/v1/ventas");
    pedido("A-3", 0);
    ASSERT_TRUE(test::waitUntil([&] { return folios().contains("A-3"); }, 15s));
    EXPECT_EQ(folios().front(), "A-3");
    EXPECT_EQ(pedidos->status(), ui::PedidosProvider::Status::loaded);
    ASSERT_TRUE(test::waitUntil([&] { return pantalla->listaUnica()->modelo()->rowCount() == 3; }, 5s));
    EXPECT_GE(llamadas("/rest/v1/ventas"), paginasAntes + 1) << "one read of that order";

    // A refresh asks the backend again; an unchanged day keeps the list.
    pedidos->refresh();
    ASSERT_TRUE(test::waitUntil([&] { return pedidos->ultimaConsulta().has_value(); }, 5s));
    EXPECT_EQ(folios().size(), 3);
}
