#include "app/data/services/realtime/rtdb_signals_service.h"
#include "tests/integration/session_state_fixture.h"

using namespace korvel;

namespace {

class DoorbellStandInTest : public test::SessionStateTest {};

} // namespace

// The stand-in rings "negocios/<id>/signals/pedidos" on every change of an order; the subscriber hears a new
// order once, through the realtime client as the program runs it.
TEST_F(DoorbellStandInTest, ANewOrderRingsOnce) {
    // The realtime rules open a business's doorbells to its people: the subscriber owns it.
    const QString duenio = test::nuevoId();
    crearPerfil(duenio, test::Json::object());
    const QString idNegocio = crearNegocio(QStringLiteral("Timbre"), duenio);
    auto nuevoPedido = [&] {
        const QString id = test::nuevoId();
        admin->from("ventas")
            .insert({{"id_venta", id.toStdString()}, {"id_negocio", idNegocio.toStdString()}})
            .execute();
        return id;
    };
    const QString primero = nuevoPedido();
    auto senales = senalesPara(duenio);
    // The first order's ring reaches the tree before the channel starts, so it is the value already there.
    const std::string timbre = "negocios/" + idNegocio.toStdString() + "/signals/pedidos";
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto valor = realtime->get(timbre);
            return valor.is_object() && valor.value("id", std::string()) == primero.toStdString();
        },
        std::chrono::seconds(10)));
    std::vector<data::RtdbSignalEvent> timbres;
    auto sub = senales->subscribeSignal(
        QStringLiteral("negocios/") + idNegocio + QStringLiteral("/signals/pedidos"),
        data::RtdbSignalsService::alInstante([&](const data::RtdbSignalEvent& e) { timbres.push_back(e); }));
    // The value already there when the channel starts never rings.
    test::waitUntil([] { return false; }, std::chrono::milliseconds(1500));
    EXPECT_TRUE(timbres.empty());

    const QString id = nuevoPedido();
    ASSERT_TRUE(test::waitUntil([&] { return !timbres.empty(); }, std::chrono::seconds(10)));
    test::waitUntil([] { return false; }, std::chrono::milliseconds(1200));
    ASSERT_EQ(timbres.size(), 1u);
    EXPECT_EQ(timbres[0].id, id);
    EXPECT_GT(timbres[0].ts, 0);
}
