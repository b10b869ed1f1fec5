// The sales repository against the stand-in through a loopback fault proxy, on a real local store: every order
// and every charge reaches the backend once, whether it goes online, waits in the queue, or both.

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/local/registros_aparcados_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/ventas_remote_data_source.h"
#include "app/data/repositories/ventas/red_operativa_ventas.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/data/services/sync/sync_manager.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/network_exception.h"
#include "app/presentation/providers/ventas_provider.h"
#include "tests/integration/ventas_fakes.h"
#include "tests/integration/ventas_stand_in_fixture.h"

#include <QSignalSpy>

#include <thread>

using namespace korvel;
using test::FaultMode;
using test::FaultRule;
using Json = core::json::Json;
using namespace std::chrono_literals;

namespace {

using test::LanDePrueba;
using test::RedDePrueba;

// Stands in for the kitchen feed. It keeps what the repository publishes so that a test can count
// tickets and look inside them, and it can be told to fail. The two other operations of the
// interface do nothing, so a test that depends on them would need them recorded here first.
class KdsDePrueba : public data::KdsSyncFeed {
public:
    // One publish as the feed received it. `meta` stays empty when the caller passed no item
    // metadata, which is how the printer-mode test tells its two kinds of ticket apart.
    struct Ticket {
        QString idVenta;
        QStringList lineas;
        std::optional<data::MetaItemsKds> meta;
    };

    void publicarTicket(const data::LineasKds& lineas, const domain::Venta& venta,
                        const std::optional<data::MetaItemsKds>& metaItems, data::Limite) override {
        {
            // The lock covers only the recording and is released before the failure below is
            // raised.
            std::lock_guard lock(mutex);
            QStringList claves;
            for (const auto& [clave, linea] : lineas) {
                claves << clave;
            }
            tickets.push_back({venta.idVenta, claves, metaItems});
        }
        // Checked after the ticket is stored, so a publish that fails still counts as an attempt.
        // The kitchen ticket test relies on this: its count goes from 1 to 2 although the second
        // publish throws.
        if (falla) {
            throw platform::NetworkException(platform::NetworkException::Kind::Timeout,
                                             QStringLiteral("tiempo de espera agotado"));
        }
    }
    void marcarEntregado(const QString&, const QString&, data::Limite) override {}
    void emitirAlertaAdminInformativa(const QString&, const data::AlertaAdminSync&, data::Limite) override {}

    // Hands out a copy made under the lock, so a caller can walk the tickets while another thread
    // publishes. Read through this rather than through `tickets` directly.
    std::vector<Ticket> todos() {
        std::lock_guard lock(mutex);
        return tickets;
    }

    // Atomic because `publicarTicket` reads it outside the mutex.
    std::atomic<bool> falla{false};
    std::mutex mutex;
    std::vector<Ticket> tickets;
};

class VentasRepositoryTest : public test::VentasStandInTest {
protected:
    // Builds a new repository over the fixture's shared fakes and local store. Two repositories
    // made in one test therefore see the same queue and the same network state, and a test can
    // change `red` or `kds` after the repository exists. `tiempos` lets a test shorten one time
    // limit to force a late answer.
    std::shared_ptr<data::VentasRepositoryImpl> repositorio(data::VentasRepositoryImpl::Tiempos tiempos = {}) {
        data::VentasRepositoryImpl::Colaboradores c;
        c.remoto = remoto;
        c.kds = kds;
        c.local = ventasLocal;
        c.red = red;
        c.preferences = preferencias;
        c.mutaciones = std::make_shared<data::MutacionesLocalDataSource>(*store);
        c.lan = lan;
        // A fixed number in place of a random one makes the provisional folio predictable: an
        // order queued by this repository is `OFF-4321`.
        c.folioAleatorio = [] { return 4321; };
        return std::make_shared<data::VentasRepositoryImpl>(c, tiempos);
    }

    // A draft of `lineas` lines at 45 each, so the default two lines total 90. It has its own id,
    // which lets a test find the order on the device and in the backend through `*d.id`. The lines
    // get no id here; a test that looks lines up by id has to set them first.
    domain::VentaDraft draft(int lineas = 2, domain::TipoEntrega tipo = domain::TipoEntrega::llevar) {
        domain::VentaDraft d;
        d.id = test::nuevoId();
        d.idNegocio = idNegocio;
        d.idUsuario = QStringLiteral("cajero");
        d.tipoEntrega = tipo;
        d.subtotal = d.total = 45.0 * lineas;
        for (int i = 0; i < lineas; ++i) {
            domain::DetalleVentaDraft linea;
            linea.cantidad = 1;
            linea.precioUnitario = linea.subtotal = 45;
            d.detalles.push_back(linea);
        }
        return d;
    }
    // A charge with 200 received, the change worked out from the total: for 90 the change is 110.
    // Keep totals at or under 200, or the change turns negative.
    static domain::CobroPedido cobro(const QString& idVenta, double total) {
        domain::CobroPedido c;
        c.idVenta = idVenta;
        c.montoRecibido = 200;
        c.cambio = 200 - total;
        c.total = total;
        // Deliberately not zero. The tests expect 0.0 in the request, in the backend row and in
        // the queued charge, so a rounding that slipped through would show up as 0.5.
        c.redondeo = 0.5;
        return c;
    }

    // Held by shared pointer because the repository keeps them as collaborators while the test
    // goes on changing and reading them.
    std::shared_ptr<RedDePrueba> red = std::make_shared<RedDePrueba>();
    std::shared_ptr<KdsDePrueba> kds = std::make_shared<KdsDePrueba>();
    std::shared_ptr<LanDePrueba> lan = std::make_shared<LanDePrueba>();
};

} // namespace

// Runs three orders, each with a single condition in its closed position, then one with the gate
// open. Testing the conditions one at a time shows that any of them is enough to queue the order.
TEST_F(VentasRepositoryTest, EachClosedConditionOfTheGateQueuesTheOrderAndNothingIsSent) {
    struct Caso {
        bool online, lanActiva, vivo;
    };
    // In order: no connection, local network mode active, and connected but not `vivo`. Note that
    // `lanActiva` closes the gate when true, while the other two close it when false.
    for (const Caso caso : {Caso{false, false, true}, Caso{true, true, true}, Caso{true, false, false}}) {
        red->online = caso.online;
        red->lan = caso.lanActiva;
        red->vivo = caso.vivo;
        auto repo = repositorio();
        const auto d = draft();
        const auto venta = repo->crearPedido(d);

        EXPECT_EQ(venta.idVenta, *d.id);
        EXPECT_EQ(venta.folio, QStringLiteral("OFF-4321"));
        EXPECT_EQ(venta.estadoVenta, domain::EstadoVenta::pendientePago);
        const auto fila = ventasLocal->getVentaCacheById(*d.id);
        ASSERT_TRUE(fila.has_value());
        EXPECT_FALSE(fila->isSynced);
        EXPECT_TRUE(fila->tieneDraft());
        // The row must carry the provisional folio as well, since a later read on the device
        // rebuilds the order from it.
        EXPECT_EQ(ventaDeFila(*fila).folio, QStringLiteral("OFF-4321"));
        // Working through the local network, the other terminals hear of it.
        std::lock_guard lock(lan->mutex);
        // Compares the last event's id with this draft and not just whether events exist: the list
        // is shared by the three rounds, so in the third round the event of the second is still
        // there and must not count.
        EXPECT_EQ(!lan->eventos.empty() && lan->eventos.back().id == *d.id, caso.lanActiva);
    }
    EXPECT_EQ(llamadas("fn_crear_pedido_pos"), 0);
    EXPECT_TRUE(kds->todos().empty());
    // Each queued order adds one to `recuentos` and one entry with the business id to `caidas`, so
    // three rounds leave three of both.
    EXPECT_EQ(red->recuentos.load(), 3);
    EXPECT_EQ(red->caidas, std::vector<QString>(3, idNegocio));

    // All three open: the backend creates it, with the device's line ids and the stamped operator.
    red->online = true;
    // The last round left the connection up but `vivo` false, so all three conditions are set
    // again here instead of relying on what the loop left behind.
    red->lan = false;
    red->vivo = true;
    // The draft says `cajero`, but the operator stored in the preferences takes precedence: the
    // backend row below must show `operador-7`.
    preferencias->setString(QStringLiteral("active_empleado_id"), QStringLiteral("operador-7"));
    const auto d = draft(3);
    const auto venta = repositorio()->crearPedido(d);
    EXPECT_FALSE(venta.folio.startsWith(u"OFF-"));
    const auto fila = filas("ventas", *d.id).at(0);
    EXPECT_EQ(fila["id_usuario"], "operador-7");
    EXPECT_EQ(filas("detalles_venta", *d.id).size(), 3u);
    EXPECT_TRUE(ventasLocal->getVentaCacheById(*d.id)->isSynced);
    ASSERT_EQ(kds->todos().size(), 1u);
    EXPECT_EQ(kds->todos().front().lineas.size(), 3);
}

// The draft's id is what makes a second confirm recognisable. The first half repeats a draft with
// an id and expects the stored order back; the second half repeats one whose id is blank and
// expects two separate orders.
TEST_F(VentasRepositoryTest, ADraftKnownOnTheDeviceIsNeverSentAgainAndABlankIdIsANewOrder) {
    auto repo = repositorio();
    red->online = false;
    const auto d = draft();
    const auto primera = repo->crearPedido(d);
    red->online = true;
    // Online now, the same draft returns the queued order: no backend call, no kitchen ticket.
    const auto otra = repo->crearPedido(d);
    EXPECT_EQ(otra.idVenta, primera.idVenta);
    EXPECT_EQ(otra.folio, primera.folio);
    EXPECT_EQ(llamadas("fn_crear_pedido_pos"), 0);
    EXPECT_TRUE(kds->todos().empty());

    auto sinId = draft(1);
    // Spaces only, so a plain check for an empty string would let it through as an id and both
    // calls would land on the same order.
    sinId.id = QStringLiteral("   ");
    const auto a = repo->crearPedido(sinId);
    const auto b = repo->crearPedido(sinId);
    EXPECT_NE(a.idVenta, b.idVenta);
    EXPECT_FALSE(a.idVenta.trimmed().isEmpty());
    // Both calls come from the blank id. The earlier draft added none, neither when it was queued
    // offline nor when it was repeated online.
    EXPECT_EQ(llamadas("fn_crear_pedido_pos"), 2);
}

// Splits failures by whether sending again could help. A refusal for good must reach the cashier
// and leave no row, because a queued copy would only be refused again; anything else must end as a
// queued order with a provisional folio.
TEST_F(VentasRepositoryTest, PermanentRefusalsReachTheCallerWhileEveryOtherFailureQueues) {
    // `nombre` labels the failing case in the test output, and `rechazado` picks which of the two
    // outcomes is expected.
    struct Caso {
        const char* nombre;
        int status;
        std::string body;
        std::optional<QString> idCliente;
        bool rechazado;
    };
    // Builds an error body with the four fields the backend's REST layer uses, so the client
    // parses it like a real database error.
    auto error = [](const char* code, const char* message) {
        return Json{{"code", code}, {"message", message}, {"details", nullptr}, {"hint", nullptr}}.dump();
    };
    // Shared by two cases that differ only in the customer id. With `cli-borrado` the customer is
    // gone and the order is refused; with `OFF-CLI-123` the customer itself is still waiting to be
    // sent, so the same error is temporary and the order is queued.
    const char* fkCliente =
        R"(insert or update on table "ventas" violates foreign key constraint "ventas_id_cliente_fkey")";
    const std::vector<Caso> casos = {
        {"regla de negocio", 400, error("P0001", "El cupón ya no es válido"), std::nullopt, true},
        {"dato inválido", 400, error("22P02", "invalid input syntax for type numeric"), std::nullopt, true},
        {"cliente borrado", 409, error("23503", fkCliente), QStringLiteral("cli-borrado"), true},
        {"cliente aún en cola", 409, error("23503", fkCliente), QStringLiteral("OFF-CLI-123"), false},
        {"servicio caído", 503, error("", "Servicio no disponible"), std::nullopt, false},
        {"permiso", 403, error("42501", "permission denied for table ventas"), std::nullopt, false},
    };
    auto repo = repositorio();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Starts each case without the rules of the one before, so that only its own canned reply
        // can answer.
        proxy.clearRules();
        FaultRule regla{{"POST", "fn_crear_pedido_pos"}, FaultMode::canned};
        regla.status = caso.status;
        regla.body = caso.body;
        proxy.addRule(regla);
        auto d = draft(1);
        d.idCliente = caso.idCliente;
        if (caso.rechazado) {
            try {
                repo->crearPedido(d);
                ADD_FAILURE() << "accepted";
            } catch (const domain::VentaRechazadaException& e) {
                // The backend's message has to arrive word for word, since it is what explains the
                // refusal to the cashier.
                EXPECT_EQ(e.message(), QString::fromStdString(Json::parse(caso.body)["message"]));
            }
            // No row may remain: the replay would send a refused order again, and a repeated
            // confirm would find it as if it had been accepted.
            EXPECT_FALSE(ventasLocal->getVentaCacheById(*d.id).has_value());
        } else {
            EXPECT_EQ(repo->crearPedido(d).folio, QStringLiteral("OFF-4321"));
            EXPECT_FALSE(ventasLocal->getVentaCacheById(*d.id)->isSynced);
        }
    }
    // A refused connection queues too.
    proxy.clearRules();
    // Unlike the canned 503, this failure brings no HTTP status at all, so it takes the transport
    // error path and not the one that reads a backend error.
    proxy.addRule({{"POST", "fn_crear_pedido_pos"}, FaultMode::refuse, -1});
    const auto d = draft(1);
    EXPECT_EQ(repo->crearPedido(d).folio, QStringLiteral("OFF-4321"));
}

// Covers the order that exists on both sides without the device knowing. The id sent with the
// first attempt is sent again by the replay, which is why the backend can answer with the order it
// already has.
TEST_F(VentasRepositoryTest, ALateAnswerQueuesTheOrderAndTheReplayLeavesOneBackendOrder) {
    // Only the creation limit is cut short. At 600 ms the device gives up well before the 1500 ms
    // delay ends, so the order is queued while the first request is still on its way.
    auto repo = repositorio({.crear = 600ms, .cobrar = 6000ms, .kds = 3000ms});
    // The backend applies it after the device gave up waiting.
    proxy.addRule({{"POST", "fn_crear_pedido_pos"}, FaultMode::delay, 1, 0, 1500ms});
    const auto d = draft(2);
    const auto venta = repo->crearPedido(d);
    EXPECT_EQ(venta.folio, QStringLiteral("OFF-4321"));
    // Waits for the delayed request to land before replaying. Otherwise the replay could be the
    // one that creates the order, and the test would not show that a second send adds nothing.
    EXPECT_TRUE(test::waitUntil([&] { return filas("ventas", *d.id).size() == 1u; }, 10s));

    auto sync = manager();
    EXPECT_EQ(pase(*sync).ventasSincronizadas, 1);
    EXPECT_EQ(filas("ventas", *d.id).size(), 1u);
    EXPECT_EQ(filas("detalles_venta", *d.id).size(), 2u);
    const auto fila = ventasLocal->getVentaCacheById(*d.id);
    EXPECT_TRUE(fila->isSynced);
    // The replay must also replace the provisional folio in the local row with the backend's.
    EXPECT_FALSE(ventaDeFila(*fila).folio.startsWith(u"OFF-"));
    // The cashier confirms again: the device has it, nothing more is sent.
    EXPECT_EQ(repo->crearPedido(d).idVenta, *d.id);
    // The late request and the replay make two. The confirm just above is answered from the device
    // and adds none.
    EXPECT_EQ(llamadas("fn_crear_pedido_pos"), 2);
}

// Two threads confirm the same draft on one repository. The expected single call is stricter than
// one order in the backend: the repository itself has to make the second confirm share the result
// of the first instead of leaving the duplicate to the server.
TEST_F(VentasRepositoryTest, OverlappingConfirmsOfOneDraftMakeOneOrder) {
    auto repo = repositorio();
    // Holds the first request for 300 ms so that the second confirm arrives while it is still in
    // flight. Without the delay the first could finish early and the second would merely find the
    // stored order.
    proxy.addRule({{"POST", "fn_crear_pedido_pos"}, FaultMode::delay, 1, 0, 300ms});
    const auto d = draft(4);
    std::vector<QString> folios(2);
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i) {
        // `i` is captured by value because the loop changes it while the threads run. Each thread
        // writes its own element, so the vector needs no lock.
        hilos.emplace_back([&, i] { folios[i] = repo->crearPedido(d).folio; });
    }
    // Both threads must have ended before `folios` is read; the join is also what makes their
    // writes visible here.
    for (auto& hilo : hilos) {
        hilo.join();
    }
    EXPECT_EQ(folios[0], folios[1]);
    EXPECT_EQ(llamadas("fn_crear_pedido_pos"), 1);
    EXPECT_EQ(filas("ventas", *d.id).size(), 1u);
    EXPECT_EQ(filas("detalles_venta", *d.id).size(), 4u);
}

// Four orders, one for each way a ticket is decided: dine-in with the printer mode, takeaway with
// the printer mode, a kiosk order, and a dine-in order without the printer mode whose publish
// fails.
TEST_F(VentasRepositoryTest, KitchenTicketFollowsOriginAndPrinterModeAndNeverFailsACreation) {
    auto repo = repositorio();
    // The setting is encoded twice: the object is written as text, and that text is written again
    // as a JSON string. Whoever reads it has to parse twice to reach `modo_kds`, and a value
    // encoded once would not test that path.
    preferencias->setString(QStringLiteral("modulos_") + idNegocio,
                            QString::fromStdString(Json(Json{{"modo_kds", "impresora"}}.dump()).dump()));
    EXPECT_TRUE(repo->esModoKdsImpresora(idNegocio));

    const auto local = draft(2, domain::TipoEntrega::local);
    repo->crearPedido(local);
    // In printer mode a dine-in order publishes nothing to the feed.
    EXPECT_TRUE(kds->todos().empty());

    const auto llevar = draft(2, domain::TipoEntrega::llevar);
    repo->crearPedido(llevar);
    ASSERT_EQ(kds->todos().size(), 1u);
    const auto ticket = kds->todos().back();
    ASSERT_TRUE(ticket.meta.has_value());
    // One metadata entry for each of the two lines, all marked as prepared, so the takeaway order
    // does not wait on a kitchen screen that this mode does not use.
    EXPECT_EQ(ticket.meta->size(), 2);
    for (const auto& [clave, meta] : *ticket.meta) {
        EXPECT_TRUE(meta.preparado) << clave.toStdString();
    }

    // Back to the default mode, so the missing ticket of the next order can only come from its
    // origin, `autoservicio`, and not from the printer setting.
    preferencias->remove(QStringLiteral("modulos_") + idNegocio);
    auto kiosco = draft(1, domain::TipoEntrega::local);
    kiosco.origenVenta = QStringLiteral("autoservicio");
    repo->crearPedido(kiosco);
    EXPECT_EQ(kds->todos().size(), 1u);

    // The feed now records the ticket and then throws. The order must still come back with a
    // backend folio: a kitchen failure may neither undo the sale nor push it into the queue.
    kds->falla = true;
    const auto d = draft(1, domain::TipoEntrega::local);
    const auto venta = repo->crearPedido(d);
    EXPECT_FALSE(venta.folio.startsWith(u"OFF-"));
    EXPECT_EQ(kds->todos().size(), 2u);
    // Outside printer mode the ticket carries no metadata.
    EXPECT_FALSE(kds->todos().back().meta.has_value());
}

// Follows one order of 90 through a charge and its repeat, then tries three charges that must be
// refused. Each refusal has to reach the caller as its own error type, and the empty queue at the
// end shows that none was kept for later.
TEST_F(VentasRepositoryTest, OnlineChargesAreAppliedOnceAndRefusalsAreNeverQueued) {
    auto repo = repositorio();
    const auto d = draft(2);
    repo->crearPedido(d);
    const auto c = cobro(*d.id, d.total);
    repo->cobrarPedido(c);
    // The doubled confirm of the same charge is done; the backend holds one charge.
    repo->cobrarPedido(c);
    const auto fila = filas("ventas", *d.id).at(0);
    EXPECT_EQ(fila["estado_venta"], "Pagada");
    // The charge asked for a rounding of 0.5; the stored value is 0.
    EXPECT_DOUBLE_EQ(core::json::tolerantNumber(&fila["redondeo"]).value(), 0.0);
    EXPECT_DOUBLE_EQ(core::json::tolerantNumber(&fila["monto_pagado"]).value(), d.total);
    for (const auto& request : proxy.requests()) {
        if (request.path().find("fn_cobrar_pedido_pos") != std::string::npos) {
            // Looks at the raw text of each charge request, the repeat included, because the row
            // alone would not tell whether the device or the backend dropped the rounding. The
            // text must read `0.0`, not `0`.
            EXPECT_NE(request.body.find("\"p_redondeo\":0.0"), std::string::npos) << request.body;
        }
    }
    EXPECT_TRUE(ventasLocal->getVentaCacheById(*d.id)->isSynced);

    // A different charge of a paid order is refused, nothing queued.
    auto otro = c;
    // Only the payment method changes. Same order and same amounts are not enough to count as a
    // repeat, so this is a second charge of a paid order.
    otro.metodoPago = domain::MetodoPago::tarjeta;
    EXPECT_THROW(repo->cobrarPedido(otro), domain::VentaYaCobradaException);
    EXPECT_THROW(repo->cobrarPedido(cobro(test::nuevoId(), 10)), domain::VentaNoEncontradaException);
    // A cut the backend does not know is the backend's refusal, passed on.
    const auto otra = repo->crearPedido(draft(1));
    auto conCorte = cobro(otra.idVenta, otra.total);
    // A made-up cut id breaks the foreign key, which is the `23503` expected below. The order must
    // stay pending.
    conCorte.idCorte = test::nuevoId();
    try {
        repo->cobrarPedido(conCorte);
        ADD_FAILURE() << "charged against a missing cut";
    } catch (const platform::BackendException& error) {
        EXPECT_EQ(error.code(), QStringLiteral("23503"));
    }
    // Checked after all the refused charges, so one assertion covers them together.
    EXPECT_TRUE(ventasLocal->getUnsyncedVentas().empty());
    EXPECT_EQ(filas("ventas", otra.idVenta).at(0)["estado_venta"], "pendiente_pago");
}

// The order is created online and only its charge is made with the gate closed. The device must
// show it as paid at once while the backend still has it pending, and one replay must bring both
// together.
TEST_F(VentasRepositoryTest, AChargeWithTheGateClosedIsQueuedPaidOnTheDeviceAndReplayedOnce) {
    auto repo = repositorio();
    const auto d = draft(2);
    const auto venta = repo->crearPedido(d);
    red->online = false;
    red->lan = true;
    auto c = cobro(venta.idVenta, venta.total);
    c.idCupon = QStringLiteral("cupon-1");
    repo->cobrarPedido(c);

    const auto fila = ventasLocal->getVentaCacheById(venta.idVenta);
    // Stops here if the row or its charge is missing, since the lines below dereference both.
    ASSERT_TRUE(fila && fila->cobroJson);
    EXPECT_FALSE(fila->isSynced);
    const auto mapa = Json::parse(fila->cobroJson->toStdString());
    std::vector<std::string> claves;
    for (const auto& [clave, valor] : mapa.items()) {
        claves.push_back(clave);
    }
    // Compares names and order. The list is not alphabetical, so it holds only while the JSON type
    // keeps insertion order and the charge is written in this sequence. `idOperacion` is the key
    // by which a replay recognises its own charge.
    EXPECT_EQ(claves, (std::vector<std::string>{"metodoPago", "montoRecibido", "redondeo", "cambio", "idCorte",
                                                "idCupon", "descuento", "cobroSoloComida", "total", "idOperacion"}));
    EXPECT_EQ(mapa["redondeo"], 0.0);
    const auto pagada = ventaDeFila(*fila);
    EXPECT_EQ(pagada.estadoVenta, domain::EstadoVenta::pagada);
    EXPECT_DOUBLE_EQ(pagada.montoPagado, venta.total);
    EXPECT_EQ(pagada.idCupon, QStringLiteral("cupon-1"));
    // Charging offline must not swap the backend's folio for a provisional one.
    EXPECT_EQ(pagada.folio, venta.folio);
    {
        // The block frees the lock before the replay starts below.
        std::lock_guard lock(lan->mutex);
        ASSERT_FALSE(lan->eventos.empty());
        EXPECT_EQ(lan->eventos.back().tipo, QStringLiteral("orderPaid"));
        // The event uses the backend's spelling of the state, so another terminal can read it like
        // a backend row.
        EXPECT_EQ(lan->eventos.back().payload["venta"]["estado_venta"], "Pagada");
    }
    EXPECT_EQ(llamadas("fn_cobrar_pedido_pos"), 0);
    EXPECT_EQ(filas("ventas", venta.idVenta).at(0)["estado_venta"], "pendiente_pago");

    auto sync = manager();
    EXPECT_EQ(pase(*sync).ventasSincronizadas, 1);
    EXPECT_EQ(filas("ventas", venta.idVenta).at(0)["estado_venta"], "Pagada");
    EXPECT_EQ(llamadas("fn_cobrar_pedido_pos"), 1);
    EXPECT_TRUE(ventasLocal->getVentaCacheById(venta.idVenta)->isSynced);
}

// The backend does not know the order yet, so a charge sent directly would fail as not found. Even
// with the connection back, the charge joins the queued creation in the same row and the replay
// sends them in order.
TEST_F(VentasRepositoryTest, AChargeOfAQueuedOrderStaysOnTheDeviceAndTheReplaySendsBothOnce) {
    auto repo = repositorio();
    red->online = false;
    const auto venta = repo->crearPedido(draft(3));
    red->online = true;
    repo->cobrarPedido(cobro(venta.idVenta, venta.total));
    EXPECT_EQ(llamadas("fn_cobrar_pedido_pos"), 0);
    {
        std::lock_guard lock(red->mutex);
        // Instead of charging, the repository asks for one retry after one second, so the pending
        // order goes out soon.
        EXPECT_EQ(red->reintentos, std::vector<std::chrono::milliseconds>{1s});
    }
    const auto fila = ventasLocal->getVentaCacheById(venta.idVenta);
    // The creation draft must survive the charge: without it the replay would have a payment for
    // an order it can no longer create.
    EXPECT_TRUE(fila->tieneDraft());
    EXPECT_EQ(ventaDeFila(*fila).estadoVenta, domain::EstadoVenta::pagada);

    // The first replay's charge answer is lost; the next pass finds it paid.
    proxy.addRule({{"POST", "fn_cobrar_pedido_pos"}, FaultMode::forwardThenDrop});
    // The first pass creates the order and charges it but misses the charge's answer, so the row
    // stays pending. The second sends the creation again, finds the order paid and closes the row.
    auto sync = manager();
    pase(*sync);
    pase(*sync);
    EXPECT_TRUE(ventasLocal->getVentaCacheById(venta.idVenta)->isSynced);
    EXPECT_EQ(filas("ventas", venta.idVenta).size(), 1u);
    EXPECT_EQ(filas("ventas", venta.idVenta).at(0)["estado_venta"], "Pagada");
    // The second pass sent the creation again: the backend answered with the stored order.
    EXPECT_EQ(llamadas("fn_crear_pedido_pos"), 2);
    // Three lines and not six: the repeated creation added none.
    EXPECT_EQ(filas("detalles_venta", venta.idVenta).size(), 3u);
}

// Here the order is already in the backend and only the charge's answer is lost. The repository
// queues the charge without an error to the cashier, and the replay has to notice that the money
// was already booked.
TEST_F(VentasRepositoryTest, AChargeWhoseAnswerIsLateIsQueuedAndCountedOnce) {
    auto repo = repositorio({.crear = 5000ms, .cobrar = 600ms, .kds = 3000ms});
    const auto venta = repo->crearPedido(draft(1));
    proxy.addRule({{"POST", "fn_cobrar_pedido_pos"}, FaultMode::forwardThenDrop});
    repo->cobrarPedido(cobro(venta.idVenta, venta.total));
    EXPECT_FALSE(ventasLocal->getVentaCacheById(venta.idVenta)->isSynced);

    auto sync = manager();
    EXPECT_EQ(pase(*sync).ventasSincronizadas, 1);
    const auto fila = filas("ventas", venta.idVenta).at(0);
    EXPECT_EQ(fila["estado_venta"], "Pagada");
    // The single line costs 45, so a charge counted twice would show as 90.
    EXPECT_DOUBLE_EQ(core::json::tolerantNumber(&fila["monto_pagado"]).value(), venta.total);
}

// The device has neither the order nor its business, only an id and a payment. It still keeps the
// charge, in a row without business id and without a stored order, so that the replay can send it.
TEST_F(VentasRepositoryTest, AnOrderUnknownToTheDeviceChargedOfflineOnlyArmsTheReplay) {
    auto repo = repositorio();
    red->online = false;
    const QString id = test::nuevoId();
    repo->cobrarPedido(cobro(id, 50));
    const auto fila = ventasLocal->getVentaCacheById(id);
    ASSERT_TRUE(fila.has_value());
    EXPECT_TRUE(fila->idNegocio.isEmpty());
    EXPECT_FALSE(fila->ventaJson.has_value());
    std::lock_guard lock(red->mutex);
    // The outage is reported once with an empty business id, because there is none to report.
    EXPECT_EQ(red->caidas, std::vector<QString>{QString()});
}

// Goes through the layer the screens use, first online and then offline, with each creation or
// charge confirmed twice where a cashier could do so. The closing call counts show where each
// repeat was absorbed.
TEST_F(VentasRepositoryTest, TheStateHolderCreatesAndChargesOnlineAndOfflineExactlyOnce) {
    auto repo = repositorio();
    ui::VentasProvider provider(repo);
    // Waits for a provider result while running this thread's event loop, since work delivered to
    // this thread would otherwise never be handled. After 15 seconds the test is marked as failed,
    // but `result()` still blocks until the future ends.
    auto esperar = [](auto futuro) {
        EXPECT_TRUE(test::waitUntil(
            [&] {
                QCoreApplication::processEvents();
                return futuro.isFinished();
            },
            15s));
        return futuro.result();
    };
    auto cobrar = [&](const domain::Venta& venta) {
        ui::VentasProvider::Cobro c;
        c.idVenta = venta.idVenta;
        c.total = venta.total;
        // The provider returns the change. With 500 received, the online order of 90 gives 410 and
        // the offline order of 135 gives 365.
        c.montoRecibido = 500;
        return esperar(provider.cobrar(c));
    };

    // Online: created and charged in the backend; a doubled confirm changes nothing.
    const auto enLinea = draft(2);
    const auto creada = esperar(provider.crearPedido(enLinea));
    ASSERT_TRUE(creada.has_value());
    EXPECT_EQ(cobrar(*creada), 500 - creada->total);
    EXPECT_EQ(esperar(provider.crearPedido(enLinea))->idVenta, creada->idVenta);
    EXPECT_EQ(cobrar(*creada), 500 - creada->total);
    EXPECT_EQ(provider.status(), ui::VentaFlowStatus::ok);

    // Offline: the provisional order, paid on the device, then replayed.
    red->online = false;
    const auto fuera = draft(3);
    const auto provisional = esperar(provider.crearPedido(fuera));
    ASSERT_TRUE(provisional.has_value());
    EXPECT_TRUE(provisional->folio.startsWith(u"OFF-"));
    EXPECT_EQ(provider.ventaActual()->folio, provisional->folio);
    EXPECT_EQ(cobrar(*provisional), 500 - provisional->total);
    // The second offline confirm must return the same change and queue nothing more; the total of
    // three charge calls below depends on it.
    EXPECT_EQ(cobrar(*provisional), 500 - provisional->total);
    EXPECT_EQ(filas("ventas", provisional->idVenta).size(), 0u);

    red->online = true;
    auto sync = manager();
    // Only the offline order is pending, as the online one was already synchronised.
    EXPECT_EQ(pase(*sync).ventasSincronizadas, 1);
    for (const auto& id : {creada->idVenta, provisional->idVenta}) {
        const auto fila = filas("ventas", id);
        ASSERT_EQ(fila.size(), 1u);
        EXPECT_EQ(fila.at(0)["estado_venta"], "Pagada");
    }
    EXPECT_EQ(llamadas("fn_crear_pedido_pos"), 2);
    // Online: the first charge and the doubled confirm; offline: one replayed charge.
    EXPECT_EQ(llamadas("fn_cobrar_pedido_pos"), 3);
}

// The same full slot has two outcomes. A first creation can be refused because the customer is
// still there to choose another time; an order from the queue may already be paid, so it is kept
// and its booking marked.
TEST_F(VentasRepositoryTest, AFullSlotRefusesAFirstCreationButKeepsAReplayedOrder) {
    // Room for one booking, so the first order fills the slot and any further one goes over.
    admin->from("negocios").update({{"capacidad_simultanea_reserva", 1}}).eq("id", idNegocio.toStdString()).execute();
    // Tomorrow keeps the booking in the future whenever the test runs, and the single-digit hour
    // and minute check the zero padding: it must be stored as `09:05:00`.
    const QDateTime cita(QDate::currentDate().addDays(1), QTime(9, 5));
    // Each call makes a new order with its own id for the same slot. The blank name must become
    // the default customer name, and the phone must lose the spaces around it.
    auto agendado = [&] {
        auto d = draft(1, domain::TipoEntrega::agendar);
        d.agendadoPara = cita;
        d.nombreClienteMostrador = QStringLiteral("   ");
        d.telefonoCliente = QStringLiteral(" 5512345678 ");
        return d;
    };
    auto repo = repositorio();
    const auto primera = agendado();
    repo->crearPedido(primera);
    const auto filaCita = filas("citas_agenda", *primera.id).at(0);
    EXPECT_EQ(filaCita["fecha_servicio"], cita.date().toString(Qt::ISODate).toStdString());
    EXPECT_EQ(filaCita["hora_servicio"], "09:05:00");
    EXPECT_EQ(filaCita["nombre_cliente"], "Cliente Mostrador");
    EXPECT_EQ(filaCita["telefono_cliente"], "5512345678");

    const auto llena = agendado();
    try {
        repo->crearPedido(llena);
        ADD_FAILURE() << "booked a full slot";
    } catch (const domain::VentaRechazadaException& error) {
        EXPECT_EQ(error.message(), domain::ventas_mensajes::horarioSinCupo());
    }
    // The refused order leaves a cancelled row in the backend but nothing on the device, so no
    // replay can bring it back.
    EXPECT_EQ(filas("ventas", *llena.id).at(0)["estado_venta"], "cancelada");
    EXPECT_FALSE(ventasLocal->getVentaCacheById(*llena.id).has_value());

    // Queued while offline, it may be paid already: it is created and its booking flagged over capacity.
    red->online = false;
    const auto enCola = agendado();
    const auto provisional = repo->crearPedido(enCola);
    repo->cobrarPedido(cobro(provisional.idVenta, provisional.total));
    auto sync = manager();
    EXPECT_EQ(pase(*sync).ventasSincronizadas, 1);
    const auto fila = filas("ventas", *enCola.id).at(0);
    EXPECT_EQ(fila["estado_venta"], "Pagada");
    const auto sobrecupo = filas("citas_agenda", *enCola.id);
    ASSERT_EQ(sobrecupo.size(), 1u);
    // The booking exists despite the full slot, and `sobrecupo` lets the staff see that it exceeds
    // the capacity.
    EXPECT_EQ(sobrecupo.at(0)["sobrecupo"], true);
}

// With a balance of 10 and orders that redeem 6, the first leaves 4, its repeat still leaves 4,
// and a second order is refused because 6 is more than 4.
TEST_F(VentasRepositoryTest, RedeemedPointsAreTakenOncePerOrderAndNeverBelowZero) {
    const QString idCliente = test::nuevoId();
    admin->from("clientes").insert({{"id", idCliente.toStdString()}, {"nombre_completo", "Ana"}}).execute();
    admin->from("puntos_fidelidad_cliente")
        .insert(
            {{"id_cliente", idCliente.toStdString()}, {"id_negocio", idNegocio.toStdString()}, {"puntos_saldo", 10}})
        .execute();
    // Reads the balance straight from the backend on each call, so the checks do not depend on
    // anything the repository holds.
    auto saldo = [&] {
        return admin->from("puntos_fidelidad_cliente")
            .select("puntos_saldo")
            .eq("id_cliente", idCliente.toStdString())
            .execute()
            .at(0)["puntos_saldo"]
            .get<int>();
    };
    auto conPuntos = [&] {
        auto d = draft(1);
        d.idCliente = idCliente;
        d.puntosCanjeados = 6;
        d.descuentoPuntos = 6;
        d.esRedondeoConPuntos = true;
        return d;
    };
    auto repo = repositorio();
    const auto d = conPuntos();
    const auto venta = repo->crearPedido(d);
    EXPECT_TRUE(venta.esRedondeoConPuntos);
    EXPECT_EQ(filas("ventas", *d.id).at(0)["es_redondeo_con_puntos"], true);
    EXPECT_EQ(saldo(), 4);
    // A repeat of the same order (a replay) takes nothing more.
    remoto->crearPedido(d, *d.id, 5s);
    // Taking the points again would have meant 4 minus 6, below zero.
    EXPECT_EQ(saldo(), 4);

    const auto otra = conPuntos();
    try {
        repo->crearPedido(otra);
        ADD_FAILURE() << "redeemed more points than the balance";
    } catch (const domain::VentaRechazadaException& error) {
        EXPECT_TRUE(error.message().contains(u"tiene 4 puntos")) << error.message().toStdString();
    }
    EXPECT_EQ(saldo(), 4);
    // This refusal leaves no order at all, unlike the full slot, where a cancelled row remains.
    EXPECT_TRUE(filas("ventas", *otra.id).empty());
    EXPECT_FALSE(ventasLocal->getVentaCacheById(*otra.id).has_value());
}

// The lines are sold at one price and read back at the catalogue's. One line has a variant and
// extras, one only the base product, and one a product deleted after the sale.
TEST_F(VentasRepositoryTest, TheExpandedReadPricesLinesAtTheCatalogueAndNamesDeletedProducts) {
    const QString producto = test::nuevoId();
    const QString variante = test::nuevoId();
    const QString borrado = test::nuevoId();
    admin->from("productos")
        .insert(Json::array({{{"id", producto.toStdString()},
                              {"id_negocio", idNegocio.toStdString()},
                              {"nombre", "Lavado"},
                              {"precio_base", 100}},
                             {{"id", borrado.toStdString()},
                              {"id_negocio", idNegocio.toStdString()},
                              {"nombre", "X"},
                              {"precio_base", 0}}}))
        .execute();
    admin->from("producto_variantes")
        .insert({{"id_variante", variante.toStdString()},
                 {"id_producto", producto.toStdString()},
                 {"nombre_variante", "Camioneta"},
                 {"precio", 150}})
        .execute();
    auto d = draft(3);
    for (auto& linea : d.detalles) {
        // `draft` leaves the line ids empty; they are set here because the checks find each line
        // by its id.
        linea.idDetalle = test::nuevoId();
    }
    d.detalles[0].idProducto = producto;
    d.detalles[0].idVariante = variante;
    d.detalles[0].cantidad = 2;
    // Covers both price keys and an extra without a price, which counts as 0. The unit price is
    // 150 + 20 + 5 = 175, and with quantity 2 the line comes to 350.
    d.detalles[0].opciones = {Json{{"nombre", "Encerado"}, {"precio_adicional", 20}}, Json{{"precioExtra", 5}},
                              Json{{"nombre", "Sin precio"}}};
    d.detalles[1].idProducto = producto;
    d.detalles[2].idProducto = borrado;
    // With the product gone there is no catalogue price, so the read falls back to the price
    // stored on the line. Using 33 rather than 45 shows that it comes from this line.
    d.detalles[2].precioUnitario = 33;
    const auto venta = repositorio()->crearPedido(d);
    // Deleted only after the order exists, so the line points at a product that was valid when
    // sold.
    admin->from("productos").remove().eq("id", borrado.toStdString()).execute();
    admin->from("ventas")
        .update({{"origen_venta", "b2c"}, {"total_pos", 0}})
        .eq("id_venta", venta.idVenta.toStdString())
        .execute();

    const auto leida = remoto->fetchVentaConItemsExpandidos(venta.idVenta);
    ASSERT_EQ(leida.lineas.size(), 3u);
    std::map<QString, domain::DetalleVentaDraft> porId(leida.lineas.begin(), leida.lineas.end());
    const auto& conVariante = porId.at(*d.detalles[0].idDetalle);
    EXPECT_EQ(conVariante.nombreProducto, QStringLiteral("Lavado"));
    EXPECT_EQ(conVariante.nombreVariante, QStringLiteral("Camioneta"));
    EXPECT_EQ(conVariante.precioOriginal, 175.0);
    EXPECT_EQ(conVariante.costoOriginal, 350.0);
    EXPECT_EQ(porId.at(*d.detalles[1].idDetalle).precioOriginal, 100.0);
    const auto& eliminado = porId.at(*d.detalles[2].idDetalle);
    EXPECT_EQ(eliminado.nombreProducto, QStringLiteral("(producto eliminado)"));
    EXPECT_EQ(eliminado.precioOriginal, 33.0);
    // A consumer-app order without a POS total gets the catalogue sum.
    EXPECT_EQ(leida.venta.totalPos, 350.0 + 100.0 + 33.0);
    // Each line's `subtotalPos` must match the cost of its expanded line, here 350, 100 and 33,
    // which together make the 483 checked above.
    for (const auto& linea : leida.venta.detalles) {
        EXPECT_EQ(linea.subtotalPos, porId.at(linea.idDetalle).costoOriginal);
    }
}

// The authorisation PIN through the repository: the backend's word when it answers (a refusal stays a refusal,
// so a device never falls back to its stored verifiers then); only an unreachable backend answers sinConexion.
TEST_F(VentasRepositoryTest, AuthorisationPinIsAuthorisedRefusedOffShiftOrUnreachable) {
    using Estado = domain::VerificacionPinAutorizacion::Estado;
    // Creates a staff member with a profile and a row for this business, and returns the new id.
    // `acceso` decides whether the person may currently work.
    const auto empleado = [this](const char* nombre, const char* rol, const char* pin, bool acceso) {
        const QString uid = test::nuevoId();
        crearPerfil(uid, {{"display_name", nombre}});
        admin->from("empleados_negocio")
            .insert({{"id", uid.toStdString()},
                     {"id_negocio", idNegocio.toStdString()},
                     {"nombre_pos", nombre},
                     {"rol", rol},
                     {"pin_acceso", pin},
                     {"estado_acceso", acceso}})
            .execute();
        return uid;
    };
    const QString cajera = empleado("Cajera Ana", "cajero", "135790", true);
    empleado("Mesero Beto", "mesero", "246801", true);
    empleado("Cajero de baja", "cajero", "111222", false);
    auto repo = repositorio();

    const auto ok = repo->verificarPinAutorizacion(idNegocio, QStringLiteral("135790"));
    EXPECT_EQ(ok.estado, Estado::autorizado);
    EXPECT_EQ(ok.nombre, "Cajera Ana");
    EXPECT_EQ(ok.idEmpleado, cajera);
    // A correct PIN is not enough: the waiter's role may not authorise. The answer is the same as
    // for a PIN that nobody has.
    EXPECT_EQ(repo->verificarPinAutorizacion(idNegocio, QStringLiteral("246801")).estado, Estado::rechazado);
    EXPECT_EQ(repo->verificarPinAutorizacion(idNegocio, QStringLiteral("000000")).estado, Estado::rechazado);
    // The PIN and role would do, but access is switched off. This comes as an exception and not as
    // a state, so a caller has to handle it separately.
    EXPECT_THROW(repo->verificarPinAutorizacion(idNegocio, QStringLiteral("111222")),
                 domain::EmpleadoFueraDeTurnoException);

    proxy.addRule({.match = {.pathContains = "fn_verificar_pin_autorizacion"}, .mode = test::FaultMode::refuse});
    EXPECT_EQ(repo->verificarPinAutorizacion(idNegocio, QStringLiteral("135790")).estado, Estado::sinConexion);
    proxy.addRule({.match = {.pathContains = "fn_verificar_pin_autorizacion"},
                   .mode = test::FaultMode::canned,
                   .status = 403,
                   .body = R"({"code":"42501","message":"permission denied","details":null,"hint":null})"});
    // A 403 is still an answer from the backend, so even the cashier's valid PIN ends as refused
    // and not as unreachable.
    EXPECT_EQ(repo->verificarPinAutorizacion(idNegocio, QStringLiteral("135790")).estado, Estado::rechazado);
}
