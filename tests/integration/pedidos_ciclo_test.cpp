// An order's life after creation against the stand-in (through the loopback fault proxy), its realtime
// kitchen feed and a real local store: edits, accepts, cancels, deliveries, kitchen marks, car-wash phases,
// returns, table moves and merges, online and with the backend out of reach.

#include "app/core/json/json_read.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/remote/kds_realtime_data_source.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/realtime/realtime_database.h"
#include "tests/integration/ventas_fakes.h"
#include "tests/integration/ventas_stand_in_fixture.h"
#include "tests/support/event_wait.h"

#include <QTimeZone>

using namespace std::chrono_literals;

namespace korvel::test {
namespace {

using data::KdsRealtimeDataSource;

// Fixture for tests that drive one order through the repository and then look at three places: the
// backend row (`fila`), the kitchen ticket (`ticket`) and the device's copy (`copiaLocal`).
// Repositories are made on demand over the same store, feed, gate and LAN double, so changing
// `red`, `proxy` or the preferences also reaches a repository made earlier, while anything an
// instance remembers by itself is not shared.
class PedidosCicloTest : public VentasStandInTest {
protected:
    void SetUp() override {
        VentasStandInTest::SetUp();
        duenio = duenioVentas;
        // The token is minted once for the owner and captured by value; the bool argument is
        // ignored, so each call hands back the same token. `cocina` is built over this same
        // reader, which means `ticket` looks at the database the repository writes to.
        lector = std::make_shared<platform::RealtimeDatabase>(
            http, platform().firebaseDatabaseUrl.toStdString(),
            [t = platform().mintIdToken(duenio).toStdString()](bool) { return t; });
        cocina = std::make_shared<KdsRealtimeDataSource>(lector);
        mutaciones = std::make_shared<data::MutacionesLocalDataSource>(*store);
    }

    // Builds a new instance on each call, including the one inside `enBackend`, so the repository
    // under test did not itself create the orders it receives. `cocina` fills both kitchen roles.
    // Tests that stall a request pass a shorter wait in `t`, so the repository gives up quickly.
    std::shared_ptr<data::VentasRepositoryImpl> repositorio(data::VentasRepositoryImpl::Tiempos t = {}) {
        data::VentasRepositoryImpl::Colaboradores c;
        c.remoto = remoto;
        c.kds = cocina;
        c.kdsFeed = cocina;
        c.local = ventasLocal;
        c.red = red;
        c.preferences = preferencias;
        c.mutaciones = mutaciones;
        c.lan = lan;
        c.folioAleatorio = [] { return 4321; };
        return std::make_shared<data::VentasRepositoryImpl>(c, t);
    }

    // The subtotal is derived from price and quantity, 45 x 1 = 45 by default. The line gets its
    // id here, on the device, and tests later use that id to find the line in the ticket.
    static domain::DetalleVentaDraft linea(double precio = 45, int cantidad = 1) {
        domain::DetalleVentaDraft l;
        l.idDetalle = nuevoId();
        l.cantidad = cantidad;
        l.precioUnitario = precio;
        l.subtotal = precio * cantidad;
        l.nombreProducto = QStringLiteral("Taco");
        return l;
    }
    // With the defaults this is two lines of 45 and a total of 90. The totals are fixed when it
    // returns, so a test that then adds or removes lines, or sets a delivery fee, has to call
    // `totales` again before sending the draft.
    domain::VentaDraft draft(int lineas = 2, domain::TipoEntrega tipo = domain::TipoEntrega::llevar) {
        domain::VentaDraft d;
        d.id = nuevoId();
        d.idNegocio = idNegocio;
        d.idUsuario = QStringLiteral("cajero");
        d.tipoEntrega = tipo;
        for (int i = 0; i < lineas; ++i) {
            d.detalles.push_back(linea());
        }
        totales(d);
        return d;
    }
    // Starts from zero, so it can be run again on an edited draft without counting lines twice.
    // One line of 45 with a fee of 25 gives subtotal 45 and total 70.
    static void totales(domain::VentaDraft& d) {
        d.subtotal = 0;
        for (const auto& l : d.detalles) {
            d.subtotal += l.subtotal;
        }
        d.total = d.subtotal + d.costoEnvio;
    }
    // An order the backend holds (created online), with its kitchen ticket.
    domain::Venta enBackend(const domain::VentaDraft& d) { return repositorio()->crearPedido(d); }

    // Returns null when the backend has no such order, which lets tests tell a missing row from a
    // cancelled one that is still kept.
    Json fila(const QString& idVenta) {
        const Json f = filas("ventas", idVenta);
        return f.empty() ? Json() : f.at(0);
    }
    // The state according to the backend. The device may hold another one at the same moment, for
    // example after a delivery that is still queued, so tests read that side through `copiaLocal`.
    QString estadoPedido(const QString& idVenta) { return core::json::textOr(fila(idVenta), "estado_pedido"); }
    Json ticket(const QString& idVenta) { return lector->get(KdsRealtimeDataSource::rutaTicket(idNegocio, idVenta)); }
    // The default user is the one `draft` puts on its orders. The opening date is left to the
    // backend; the test that needs an older cut rewrites it afterwards.
    QString abrirCorte(const QString& usuario = QStringLiteral("cajero")) {
        const QString id = nuevoId();
        admin->from("cortes_caja")
            .insert({{"id_corte", id.toStdString()},
                     {"id_negocio", idNegocio.toStdString()},
                     {"id_usuario", usuario.toStdString()}})
            .execute();
        return id;
    }
    // Filters by order and not by cut, so a second movement for the same order is counted even if
    // it was posted to a different cut.
    Json movimientos(const QString& idVenta) {
        return admin->from("movimientos_caja").select("*").eq("id_venta", idVenta.toStdString()).execute();
    }
    // Writes the preference that the repositories share. It takes effect on instances that already
    // exist, which is how some tests switch mode halfway; to influence the creation of an order it
    // must be called before `enBackend`.
    void modoImpresora() {
        preferencias->setString(QStringLiteral("modulos_") + idNegocio, QStringLiteral(R"({"modo_kds":"impresora"})"));
    }
    std::vector<data::MutacionOperativaCache> enCola(const QString& tipo) {
        std::vector<data::MutacionOperativaCache> r;
        for (auto& m : mutaciones->getPendientes()) {
            if (m.tipo == tipo) {
                r.push_back(m);
            }
        }
        return r;
    }
    // Gives nothing both when there is no cached row and when the row carries no order JSON.
    // Callers that dereference the result directly rely on the order having been stored before,
    // normally by `enBackend`.
    std::optional<domain::Venta> copiaLocal(const QString& idVenta) {
        const auto f = ventasLocal->getVentaCacheById(idVenta);
        if (!f || !f->ventaJson) {
            return std::nullopt;
        }
        return data::ventaDeFila(*f);
    }

    QString duenio;
    std::shared_ptr<platform::RealtimeDatabase> lector;
    std::shared_ptr<KdsRealtimeDataSource> cocina;
    std::shared_ptr<data::MutacionesLocalDataSource> mutaciones;
    // The gate and the LAN double are held by the fixture as well as by the repositories, so a
    // test can close the network after an order was created, or read the announced events, without
    // building anything again.
    std::shared_ptr<RedDePrueba> red = std::make_shared<RedDePrueba>();
    std::shared_ptr<LanDePrueba> lan = std::make_shared<LanDePrueba>();
};

// --- editing

TEST_F(PedidosCicloTest, AnEditAddingToAFinishedOrderSendsItBackToTheKitchenAndRemovalsShowAsCancelled) {
    auto repo = repositorio();
    auto d = draft(2);
    const auto venta = enBackend(d);
    admin->from("ventas")
        .update({{"estado_pedido", "preparado"}})
        .eq("id_venta", venta.idVenta.toStdString())
        .execute();

    // Added: the backend order goes back to preparation; the result is the order as read right after the edit.
    auto editado = d;
    editado.detalles.push_back(linea(30));
    // The new line goes without an id, as one the backend has not seen, while the two original
    // lines keep theirs. All three must end up stored: 45 + 45 + 30 = 120.
    editado.detalles.back().idDetalle.reset();
    totales(editado);
    auto r = repo->editarPedido(editado, idNegocio, venta.idVenta);
    EXPECT_EQ(r.venta.estadoPedido, domain::EstadoPedido::preparado);
    EXPECT_EQ(estadoPedido(venta.idVenta), "en preparación");
    EXPECT_EQ(filas("detalles_venta", venta.idVenta).size(), 3u);
    EXPECT_DOUBLE_EQ(r.venta.total, 120.0);
    EXPECT_FALSE(r.requiereRecobro);
    EXPECT_DOUBLE_EQ(r.montoDevolver, 0.0);
    EXPECT_EQ(ticket(venta.idVenta)["items"].size(), 3u);
    EXPECT_DOUBLE_EQ(copiaLocal(venta.idVenta)->total, 120.0);

    // Removed: the ticket keeps the line as cancelled and asks the kitchen to look again.
    auto menos = d;
    // Built from `d`, not from `editado`, so this edit leaves out two things at once: the second
    // original line and the line of 30 just added. That is why the stored lines go from 3 down to
    // 1.
    menos.detalles.pop_back();
    totales(menos);
    // Taken from `d`, because `menos` no longer has the line whose id is needed to find it in the
    // ticket.
    const QString quitada = *d.detalles.back().idDetalle;
    repo->editarPedido(menos, idNegocio, venta.idVenta);
    const Json t = ticket(venta.idVenta);
    EXPECT_EQ(t["prioridad"], true);
    bool cancelada = false;
    for (const auto& [clave, item] : t["items"].items()) {
        // The key is searched for the id instead of compared with it, so the check holds even if a
        // ticket key has more text around the line's id.
        cancelada = cancelada || (QString::fromStdString(clave).contains(quitada) && item["cancelado"] == true);
    }
    EXPECT_TRUE(cancelada) << t.dump();
    EXPECT_EQ(filas("detalles_venta", venta.idVenta).size(), 1u);
}

// The counterpart of the previous test: again a line is added to an order already "preparado", but
// with a printer kitchen the order must not go back to preparation. Being a table order, it has no
// ticket after creation and must not gain one through the edit.
TEST_F(PedidosCicloTest, InPrinterKitchenModeAnEditKeepsTheStateAndALocalOrderGetsNoTicket) {
    modoImpresora();
    auto repo = repositorio();
    auto d = draft(1, domain::TipoEntrega::local);
    const auto venta = enBackend(d);
    ASSERT_TRUE(ticket(venta.idVenta).is_null());
    admin->from("ventas")
        .update({{"estado_pedido", "preparado"}})
        .eq("id_venta", venta.idVenta.toStdString())
        .execute();
    d.detalles.push_back(linea());
    totales(d);
    repo->editarPedido(d, idNegocio, venta.idVenta);
    EXPECT_EQ(estadoPedido(venta.idVenta), "preparado");
    EXPECT_TRUE(ticket(venta.idVenta).is_null());
}

// Each round starts from an order of 90 fully paid. Dropping one line leaves 45, so 45 is to be
// handed back; growing it to three lines makes 135, more than the 90 ever paid, so it has to be
// charged again and returns to pending payment.
TEST_F(PedidosCicloTest, AnEditReportsTheRefundOrTheNewChargeFromWhatWasPaid) {
    auto repo = repositorio();
    // The second time the device's store refuses every write once the order exists: the backend holds the
    // edit, so the refund question must still reach the caller.
    for (const bool almacenRoto : {false, true}) {
        SCOPED_TRACE(almacenRoto ? "store refusing writes" : "store working");
        auto d = draft(2);
        const auto venta = enBackend(d);
        admin->from("ventas")
            .update({{"estado_venta", "Pagada"}, {"monto_pagado", 90}})
            .eq("id_venta", venta.idVenta.toStdString())
            .execute();
        if (almacenRoto) {
            // Set up after the order exists, since creating it writes to the same table. The
            // triggers abort inserts and updates on VentaCache and leave other tables alone. They
            // stay in place until the test ends, so the broken store has to be the last round.
            store->write([&] {
                for (const char* momento : {"INSERT", "UPDATE"}) {
                    store->execute(std::string("CREATE TRIGGER sin_escritura_") + momento + " BEFORE " + momento +
                                   " ON VentaCache BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
                }
            });
        }

        auto menos = d;
        menos.detalles.pop_back();
        totales(menos);
        auto r = repo->editarPedido(menos, idNegocio, venta.idVenta);
        EXPECT_DOUBLE_EQ(r.montoDevolver, 45.0);
        EXPECT_FALSE(r.requiereRecobro);
        EXPECT_DOUBLE_EQ(core::json::tolerantNumberOr(fila(venta.idVenta), "total"), 45.0);
        // A repeat finds nothing more to hand back.
        EXPECT_DOUBLE_EQ(repo->editarPedido(menos, idNegocio, venta.idVenta).montoDevolver, 0.0);

        // Starts again from the original two lines, not from the reduced order, so the total goes
        // from 45 to 135 in a single edit.
        auto mas = d;
        mas.detalles.push_back(linea());
        totales(mas);
        r = repo->editarPedido(mas, idNegocio, venta.idVenta);
        EXPECT_TRUE(r.requiereRecobro);
        EXPECT_DOUBLE_EQ(r.montoDevolver, 0.0);
        EXPECT_EQ(r.venta.estadoVenta, domain::EstadoVenta::pendientePago);
    }
}

// An edit that names its operation (a line's cancellation) is applied once: pressed again, or resent after a
// lost answer, it gets the first answer (the same 45.50 to hand back) and changes nothing more; another operation
// on the edited order finds nothing to hand back.
TEST_F(PedidosCicloTest, AnEditWithAnOperationIdAnswersItsRepeatAsTheFirstTime) {
    auto repo = repositorio();
    auto d = draft(2);
    // A price with cents makes the amounts distinguishable: 45 + 45.50 = 90.50 paid, and removing
    // this line must give back exactly 45.50 and not the 45 of the other line.
    d.detalles[1].precioUnitario = 45.50;
    d.detalles[1].subtotal = 45.50;
    totales(d);
    const auto venta = enBackend(d);
    admin->from("ventas")
        .update({{"estado_venta", "Pagada"}, {"monto_pagado", 90.50}})
        .eq("id_venta", venta.idVenta.toStdString())
        .execute();
    auto menos = d;
    menos.detalles.pop_back();
    totales(menos);
    // Set once, outside the loop, so both attempts carry the same operation id. The first lowers
    // the paid amount from 90.50 to 45; the second must answer 45.50 again and leave that 45 as it
    // is.
    menos.idOperacion = nuevoId();
    for (int vez = 0; vez < 2; ++vez) {
        const auto r = repo->editarPedido(menos, idNegocio, venta.idVenta);
        EXPECT_DOUBLE_EQ(r.montoDevolver, 45.50) << "attempt " << vez;
        EXPECT_DOUBLE_EQ(core::json::tolerantNumberOr(fila(venta.idVenta), "monto_pagado"), 45.0);
        EXPECT_EQ(filas("detalles_venta", venta.idVenta).size(), 1u);
    }
    // With a new id the edit is judged on the order as it stands: total 45 against 45 paid, which
    // leaves a difference of 0.
    menos.idOperacion = nuevoId();
    EXPECT_DOUBLE_EQ(repo->editarPedido(menos, idNegocio, venta.idVenta).montoDevolver, 0.0);
}

// The gate is closed before the orders are created, so they exist just in the device's queue. The
// refusal must come from that local knowledge, which the final count of zero edit calls confirms.
TEST_F(PedidosCicloTest, AnOrderStillQueuedOnTheDeviceCannotBeEditedAndTheBackendIsNotAsked) {
    red->online = false;
    auto repo = repositorio();
    for (const QString& id : {nuevoId(), QStringLiteral("abc")}) {
        auto d = draft(1);
        d.id = id;
        repo->crearPedido(d);
        // Mirrors the short name in the message: an id of four characters or more shows its first
        // four, while "abc" has three and is shown as "OFF".
        const QString corto = id.size() < 4 ? QStringLiteral("OFF") : id.left(4);
        try {
            repo->editarPedido(d, idNegocio, id);
            // Reached when the edit does not throw. It records a failure without throwing, so the
            // catch below does not hide it.
            ADD_FAILURE() << "se esperaba el rechazo";
        } catch (const core::InvalidStateError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Este pedido (#") + corto +
                                       QStringLiteral(") fue creado offline y aún no se ha sincronizado con el "
                                                      "servidor. Sincroniza los pedidos pendientes antes de "
                                                      "editarlo."));
        }
    }
    EXPECT_EQ(llamadas("fn_editar_pedido_pos"), 0);
}

// The digits 13:30 must be stored as Mexico City time whatever zone the test machine is in. In
// December that city is six hours behind UTC, so the stored instant is 19:30 UTC. The creation
// used 09:00 UTC, which is 03:00 there, so a time left unchanged by the edit would fail the check.
TEST_F(PedidosCicloTest, ScheduledTimeOfAnEditIsTheBusinessesWallTime) {
    auto repo = repositorio();
    auto d = draft(1, domain::TipoEntrega::agendar);
    d.agendadoPara = QDateTime(QDate(2026, 12, 24), QTime(9, 0), Qt::UTC);
    const auto venta = enBackend(d);
    d.agendadoPara = QDateTime(QDate(2026, 12, 24), QTime(13, 30), Qt::LocalTime);
    repo->editarPedido(d, idNegocio, venta.idVenta);
    const auto guardado = QDateTime::fromString(core::json::textOr(fila(venta.idVenta), "agendado_para"), Qt::ISODate);
    const QTimeZone mexico("America/Mexico_City");
    EXPECT_EQ(guardado.toTimeZone(mexico).time(), QTime(13, 30));
}

// --- accepting

TEST_F(PedidosCicloTest, AcceptingWritesTheDepositOrTheTransferOnceEvenWhenRepeated) {
    auto repo = repositorio();
    // Opened before anything is accepted, because the money movements and the accepted order are
    // checked against this cut.
    const QString corte = abrirCorte();

    // A deposit on an appointment.
    const auto cita = enBackend(draft(1));
    domain::AceptacionPedido a;
    a.idNegocio = idNegocio;
    a.idVenta = cita.idVenta;
    a.esAnticipoReserva = true;
    a.montoAnticipo = 20;
    // Called twice with the same data on purpose: the state may be written again, but the deposit
    // must appear as one single movement. The 20 covers part of the 45, so the order goes to the
    // kitchen and still stays pending payment.
    repo->aceptarPedido(a);
    repo->aceptarPedido(a);
    auto f = fila(cita.idVenta);
    EXPECT_EQ(f["estado_pedido"], "en preparación");
    EXPECT_EQ(f["estado_venta"], "pendiente_pago");
    EXPECT_EQ(f["id_corte"], corte.toStdString());
    auto m = movimientos(cita.idVenta);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]["concepto"], ("Anticipo cita #" + cita.folio).toStdString());
    EXPECT_EQ(m[0]["tipo"], "entrada");
    EXPECT_FALSE(ticket(cita.idVenta).is_null());

    // A transfer with a delivery fee: paid, and the driver is paid the fee from the till once.
    auto d = draft(1, domain::TipoEntrega::domicilio);
    // The fee goes in before the totals are worked out, 45 + 25 = 70, the same amount the
    // acceptance below declares.
    d.costoEnvio = 25;
    totales(d);
    const auto envio = enBackend(d);
    domain::AceptacionPedido t;
    t.idNegocio = idNegocio;
    t.idVenta = envio.idVenta;
    t.esTransferencia = true;
    t.total = 70;
    repo->aceptarPedido(t);
    repo->aceptarPedido(t);
    f = fila(envio.idVenta);
    EXPECT_EQ(f["estado_venta"], "Pagada");
    EXPECT_DOUBLE_EQ(core::json::tolerantNumberOr(f, "monto_pagado", 0), 70.0);
    m = movimientos(envio.idVenta);
    // The single movement is the 25 paid out to the driver. The transfer of 70 shows up in the
    // order's paid amount and adds no movement of its own.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]["subtipo_salida"], "envio_repartidor");
    EXPECT_DOUBLE_EQ(core::json::tolerantNumberOr(m[0], "monto", 0), 25.0);
    EXPECT_EQ(copiaLocal(envio.idVenta)->estadoVenta, domain::EstadoVenta::pagada);
}

// Everything an acceptance could write is made observable first: a cut is open, so missing
// movements are due to the refusal, and the ticket is removed, so one that appears afterwards
// could have come from nowhere but the acceptance.
TEST_F(PedidosCicloTest, AcceptingAnOrderCancelledMeanwhileFailsAndWritesNothingMore) {
    auto repo = repositorio();
    abrirCorte();
    const auto venta = enBackend(draft(1));
    // `enBackend` already posted a ticket for this order. Without removing it, the last check
    // could not tell an old ticket from one written by the refused acceptance.
    cocina->eliminarTicket(idNegocio, venta.idVenta, 3s);
    admin->from("ventas")
        .update({{"estado_venta", "cancelada"}, {"estado_pedido", "cancelado"}})
        .eq("id_venta", venta.idVenta.toStdString())
        .execute();
    domain::AceptacionPedido a;
    a.idNegocio = idNegocio;
    a.idVenta = venta.idVenta;
    a.esTransferencia = true;
    try {
        repo->aceptarPedido(a);
        ADD_FAILURE() << "se esperaba el rechazo";
    } catch (const domain::VentaNoAceptableException& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Venta ") + venta.idVenta + QStringLiteral(" no puede aceptarse: está cancelada."));
    }
    EXPECT_EQ(fila(venta.idVenta)["estado_pedido"], "cancelado");
    EXPECT_TRUE(movimientos(venta.idVenta).empty());
    EXPECT_TRUE(ticket(venta.idVenta).is_null());
}

// --- cancelling

TEST_F(PedidosCicloTest, CancellingAQueuedCreationDropsItHereAndCancelsTheCopyTheBackendGotAnyway) {
    // Gate closed: only the device has it, the backend is not asked.
    red->online = false;
    auto repo = repositorio();
    const auto soloAqui = repo->crearPedido(draft(1));
    repo->cancelarPedido(idNegocio, soloAqui.idVenta, QStringLiteral("error"));
    // A creation that was still queued disappears from the device altogether; it is not kept as a
    // cancelled order, unlike one the backend already knew.
    EXPECT_FALSE(ventasLocal->getVentaCacheById(soloAqui.idVenta).has_value());
    EXPECT_EQ(llamadas("fn_cancelar_pedido"), 0);

    // The creation's answer was lost: queued here, stored there. With the gate open it is cancelled there too.
    red->online = true;
    // The request reaches the backend and its answer is dropped, so the two sides disagree: stored
    // there, still queued here. The two assertions after the creation make sure the test really
    // starts from that split state.
    proxy.addRule({{"POST", "fn_crear_pedido_pos"}, FaultMode::forwardThenDrop});
    const auto perdida = repo->crearPedido(draft(1));
    ASSERT_FALSE(ventasLocal->getVentaCacheById(perdida.idVenta)->isSynced);
    ASSERT_FALSE(fila(perdida.idVenta).is_null());
    repo->cancelarPedido(idNegocio, perdida.idVenta, QStringLiteral("cliente se fue"));
    EXPECT_FALSE(ventasLocal->getVentaCacheById(perdida.idVenta).has_value());
    EXPECT_EQ(fila(perdida.idVenta)["estado_venta"], "cancelada");
    EXPECT_EQ(fila(perdida.idVenta)["motivo_cancelacion"], "cliente se fue");
}

// The order itself is in the backend and what waits on the device is its charge. The order of
// steps is what matters: if the charge were dropped before the backend agreed to cancel, a failed
// cancel would lose the payment record.
TEST_F(PedidosCicloTest, CancellingAnOrderWithAQueuedChargeCancelsItInTheBackendBeforeDroppingTheCharge) {
    auto repo = repositorio();
    const auto venta = enBackend(draft(1));
    // Closed after the order was created, so the charge alone is queued and the device's copy
    // turns unsynchronised.
    red->online = false;
    domain::CobroPedido cobro;
    cobro.idVenta = venta.idVenta;
    cobro.montoRecibido = 100;
    cobro.cambio = 10;
    cobro.total = 90;
    repo->cobrarPedido(cobro);
    ASSERT_FALSE(ventasLocal->getVentaCacheById(venta.idVenta)->isSynced);

    // The backend cannot be reached: the cancel fails and the charge stays queued.
    red->online = true;
    // This refusal is used up by the first cancel, which is why the second one further down goes
    // through without clearing the rules.
    proxy.addRule({{"POST", "fn_cancelar_pedido"}, FaultMode::refuse});
    EXPECT_ANY_THROW(repo->cancelarPedido(idNegocio, venta.idVenta, std::nullopt));
    EXPECT_FALSE(ventasLocal->getVentaCacheById(venta.idVenta)->isSynced);
    EXPECT_EQ(fila(venta.idVenta)["estado_venta"], "pendiente_pago");

    repo->cancelarPedido(idNegocio, venta.idVenta, QStringLiteral("devuelto"));
    EXPECT_EQ(fila(venta.idVenta)["estado_venta"], "cancelada");
    const auto local = ventasLocal->getVentaCacheById(venta.idVenta);
    // The copy stays on the device, now cancelled and marked as synchronised, so it is no longer a
    // candidate for the replay.
    ASSERT_TRUE(local.has_value());
    EXPECT_TRUE(local->isSynced);
    EXPECT_EQ(data::ventaDeFila(*local).estadoVenta, domain::EstadoVenta::cancelada);
    // The replay has no charge left to send.
    auto sync = manager();
    // A full synchronisation pass: a charge left in the queue would be sent here, against an order
    // that is already cancelled.
    pase(*sync);
    EXPECT_EQ(fila(venta.idVenta)["estado_venta"], "cancelada");
}

// Covers four situations in turn: a normal cancellation, which also removes the ticket; its
// repeat; an order deleted from the backend behind the device's back; and an id known to neither
// side, the one that is reported as not found.
TEST_F(PedidosCicloTest, CancellingASynchronisedOrderAndOneTheBackendNoLongerHas) {
    auto repo = repositorio();
    const auto venta = enBackend(draft(1));
    ASSERT_FALSE(ticket(venta.idVenta).is_null());
    repo->cancelarPedido(idNegocio, venta.idVenta, std::nullopt);
    EXPECT_EQ(fila(venta.idVenta)["estado_pedido"], "cancelado");
    EXPECT_EQ(copiaLocal(venta.idVenta)->estadoPedido, domain::EstadoPedido::cancelado);
    EXPECT_TRUE(ticket(venta.idVenta).is_null());
    // The same cancellation again here is done; from another terminal the backend's refusal reaches the caller.
    EXPECT_NO_THROW(repo->cancelarPedido(idNegocio, venta.idVenta, std::nullopt));
    // This new repository shares the local store with `repo`, so the different answer depends on
    // the instance: the one that made the cancellation accepts its repeat, and a fresh one passes
    // on the refusal.
    EXPECT_THROW(repositorio()->cancelarPedido(idNegocio, venta.idVenta, std::nullopt),
                 domain::VentaNoCancelableException);

    // Gone from the backend but still on the device: the device's copy goes.
    const auto borrada = enBackend(draft(1));
    admin->from("ventas").remove().eq("id_venta", borrada.idVenta.toStdString()).execute();
    repo->cancelarPedido(idNegocio, borrada.idVenta, std::nullopt);
    EXPECT_FALSE(ventasLocal->getVentaCacheById(borrada.idVenta).has_value());
    // Known nowhere.
    EXPECT_THROW(repo->cancelarPedido(idNegocio, nuevoId(), std::nullopt), domain::VentaNoEncontradaException);
}

// --- delivering

TEST_F(PedidosCicloTest, DeliveringOfflineIsShownAtOnceQueuedAndAnnouncedAndReplayedLater) {
    // Just the wait for deliveries is shortened. The backend call is stalled below, and after 1.5
    // seconds the repository must stop waiting and queue the delivery.
    auto repo = repositorio({.entregar = 1500ms});
    const auto venta = enBackend(draft(1, domain::TipoEntrega::domicilio));
    // The LAN has to be up for the delivery to be announced to the other terminals; the gate
    // itself stays open, so the call is really attempted and stalls.
    red->lan = true;
    proxy.addRule({{"POST", "fn_marcar_entregado"}, FaultMode::stall});
    // The spaces around the name are there to be trimmed: the device's copy, and later the
    // backend, must both hold "Beto".
    repo->marcarEntregado(idNegocio, venta.idVenta, QStringLiteral("  Beto  "));

    const auto local = copiaLocal(venta.idVenta);
    EXPECT_EQ(local->estadoPedido, domain::EstadoPedido::entregado);
    EXPECT_EQ(local->nombreRepartidor, QStringLiteral("Beto"));
    const auto cola = enCola(QStringLiteral("venta_entregado"));
    ASSERT_EQ(cola.size(), 1u);
    {
        // The lock is held while reading the recorded events, as they may be added from another
        // thread, and the inner block releases it before the replay starts.
        std::lock_guard lock(lan->mutex);
        ASSERT_EQ(lan->eventos.size(), 1u);
        EXPECT_EQ(lan->eventos[0].tipo, QStringLiteral("orderStatusChanged"));
        EXPECT_EQ(lan->eventos[0].payload["venta"]["estado_pedido"], "entregado");
    }
    EXPECT_EQ(fila(venta.idVenta)["estado_pedido"], "recibido");

    // The replay delivers it; a repeat of the delivery is harmless.
    proxy.clearRules();
    auto sync = manager();
    pase(*sync);
    EXPECT_EQ(fila(venta.idVenta)["estado_pedido"], "entregado");
    EXPECT_EQ(fila(venta.idVenta)["nombre_repartidor"], "Beto");
    // The repeat carries no driver, and that absence must not erase the name already stored.
    EXPECT_NO_THROW(repo->marcarEntregado(idNegocio, venta.idVenta, std::nullopt));
    EXPECT_EQ(fila(venta.idVenta)["nombre_repartidor"], "Beto");
}

// A refusal is treated differently from a lost connection. The early mark on the device is undone
// and nothing is queued, because replaying a delivery the backend has rejected would just be
// rejected again.
TEST_F(PedidosCicloTest, DeliveringACancelledOrMissingOrderIsRefusedAndTheDeviceCopyPutBack) {
    auto repo = repositorio();
    const auto venta = enBackend(draft(1));
    // Changes the sale's state and leaves the order's state at "recibido", on the backend alone;
    // the device does not know about it until its delivery is turned down.
    admin->from("ventas").update({{"estado_venta", "cancelada"}}).eq("id_venta", venta.idVenta.toStdString()).execute();
    try {
        repo->marcarEntregado(idNegocio, venta.idVenta, std::nullopt);
        ADD_FAILURE() << "se esperaba el rechazo";
    } catch (const domain::VentaNoEntregableException& e) {
        EXPECT_EQ(e.message(), domain::ventas_mensajes::ventaNoEntregable(venta.idVenta));
    }
    EXPECT_EQ(copiaLocal(venta.idVenta)->estadoPedido, domain::EstadoPedido::recibido);
    EXPECT_THROW(repo->marcarEntregado(idNegocio, nuevoId(), std::nullopt), domain::VentaNoEncontradaException);
    EXPECT_TRUE(enCola(QStringLiteral("venta_entregado")).empty());
}

// --- kitchen marks, returns and car-wash phases

TEST_F(PedidosCicloTest, TheOrderFollowsItsKitchenLines) {
    // Traces two lines, a and b. Marking a alone leaves the order received; unmarking it moves the
    // order to preparation; marking both makes it ready. The middle step shows that taking a mark
    // back is itself a change of state and not a return to the earlier one.
    auto repo = repositorio();
    auto d = draft(2, domain::TipoEntrega::local);
    const auto venta = enBackend(d);
    const QString a = *d.detalles[0].idDetalle;
    const QString b = *d.detalles[1].idDetalle;

    repo->marcarItemListo(a, idNegocio, venta.idVenta);
    EXPECT_EQ(estadoPedido(venta.idVenta), "recibido");
    // Taking a mark back while another line is pending: in preparation.
    repo->marcarItemListo(a, idNegocio, venta.idVenta, false);
    EXPECT_EQ(estadoPedido(venta.idVenta), "en preparación");
    repo->marcarItemListo(a, idNegocio, venta.idVenta);
    repo->marcarItemListo(b, idNegocio, venta.idVenta);
    EXPECT_EQ(estadoPedido(venta.idVenta), "preparado");
    // A table order leaves the display once ready.
    EXPECT_EQ(ticket(venta.idVenta)["entregado"], true);

    // Every line cancelled counts as ready.
    auto d2 = draft(1);
    const auto otra = enBackend(d2);
    // Written directly on the feed, since no edit is involved: the order's sole line becomes
    // cancelled while the order stays open.
    lector->update(KdsRealtimeDataSource::rutaTicket(idNegocio, otra.idVenta) + "/items/" +
                       d2.detalles[0].idDetalle->toStdString(),
                   Json{{"cancelado", true}});
    repo->marcarItemListo(*d2.detalles[0].idDetalle, idNegocio, otra.idVenta);
    EXPECT_EQ(estadoPedido(otra.idVenta), "preparado");
    // The contrast with the table order above: a take-away order stays on the display after it is
    // ready, because it still has to be handed over.
    EXPECT_EQ(ticket(otra.idVenta)["entregado"], false);
}

// The same rule is checked by four routes: the whole ticket with a device copy that is out of
// date, a single line, the whole ticket with a copy that is up to date, and the backend procedure
// called directly. The last order, still open, shows that the guard does not block normal moves.
TEST_F(PedidosCicloTest, AKitchenMarkNeverMovesADeliveredOrderBack) {
    auto repo = repositorio();
    // Delivered on another terminal: this device has no copy saying so, the backend's procedure refuses.
    auto d = draft(1);
    const auto venta = enBackend(d);
    admin->from("ventas")
        .update({{"estado_pedido", "entregado"}})
        .eq("id_venta", venta.idVenta.toStdString())
        .execute();
    EXPECT_THROW(repo->marcarTicketListo(idNegocio, venta.idVenta), std::exception);
    EXPECT_EQ(estadoPedido(venta.idVenta), "entregado");
    // Unlike the whole-ticket call before it, marking one line does not throw: the mark reaches
    // the feed and the order's state is left as it was.
    repo->marcarItemListo(*d.detalles[0].idDetalle, idNegocio, venta.idVenta);
    EXPECT_EQ(ticket(venta.idVenta)["items"][d.detalles[0].idDetalle->toStdString()]["preparado"], true)
        << "the line is marked on the feed";
    EXPECT_EQ(estadoPedido(venta.idVenta), "entregado");
    // Delivered from this device (its copy of the order says so): refused as well.
    auto d2 = draft(1);
    const auto otra = enBackend(d2);
    repo->marcarEntregado(idNegocio, otra.idVenta, std::nullopt);
    ASSERT_EQ(estadoPedido(otra.idVenta), "entregado");
    try {
        repo->marcarTicketListo(idNegocio, otra.idVenta);
        ADD_FAILURE() << "a delivered order was marked ready";
    } catch (const std::exception& error) {
        // Checks the text as well as the failure, so that an unrelated exception does not pass for
        // the refusal.
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("ya fue entregado"))) << error.what();
    }
    EXPECT_EQ(estadoPedido(otra.idVenta), "entregado");
    // The procedure on its own, as any caller reaches it.
    EXPECT_ANY_THROW(remoto->marcarEstadoCocina(otra.idVenta, domain::EstadoPedido::enPreparacion));
    EXPECT_EQ(estadoPedido(otra.idVenta), "entregado");
    // An order still in the kitchen moves as before.
    const auto abierta = enBackend(draft(1));
    remoto->marcarEstadoCocina(abierta.idVenta, domain::EstadoPedido::preparado);
    EXPECT_EQ(estadoPedido(abierta.idVenta), "preparado");
}

// An empty list and no value mean different things. Empty says there is a ticket and no line is
// finished yet; no value says the kitchen cannot tell, because there is no ticket or because it
// works on paper. A caller must not treat the second as "nothing done".
TEST_F(PedidosCicloTest, TheLinesTheKitchenFinishedAreReadFromItsTicket) {
    auto repo = repositorio();
    auto d = draft(3);
    const auto venta = enBackend(d);
    EXPECT_EQ(repo->lineasTerminadasEnCocina(idNegocio, venta.idVenta), QStringList());
    // The middle line of three is marked, so an answer that merely took the first or the last line
    // would fail.
    repo->marcarItemListo(*d.detalles[1].idDetalle, idNegocio, venta.idVenta);
    EXPECT_EQ(repo->lineasTerminadasEnCocina(idNegocio, venta.idVenta), QStringList{*d.detalles[1].idDetalle});
    EXPECT_EQ(repo->lineasTerminadasEnCocina(idNegocio, nuevoId()), std::nullopt) << "no ticket on the feed";
    // A kitchen on paper: its feed shows every line prepared, yet it has finished nothing it told anyone.
    modoImpresora();
    const auto enPapel = enBackend(draft(2));
    EXPECT_EQ(repo->lineasTerminadasEnCocina(idNegocio, enPapel.idVenta), std::nullopt);
}

// Both calls meet the same refused write. `marcarItemListo` keeps it to itself, and
// `marcarItemListoInformando` lets it out for callers that must tell the user. In neither case may
// the order move, since the kitchen's mark was not stored.
TEST_F(PedidosCicloTest, AFailedKitchenWriteReachesTheCallerOnlyThroughTheReportingForm) {
    data::VentasRepositoryImpl::Colaboradores c;
    c.remoto = remoto;
    c.local = ventasLocal;
    c.red = red;
    c.preferences = preferencias;
    // A feed whose database refuses every write (no token).
    auto sinToken =
        std::make_shared<platform::RealtimeDatabase>(http, platform().firebaseDatabaseUrl.toStdString(),
                                                     [](bool) -> std::optional<std::string> { return std::nullopt; });
    c.kdsFeed = std::make_shared<KdsRealtimeDataSource>(sinToken);
    data::VentasRepositoryImpl repo(c);
    // Created through the fixture's usual repository, whose feed does have a token, so the order
    // and its ticket exist before the broken feed is tried.
    const auto venta = enBackend(draft(1));
    EXPECT_NO_THROW(repo.marcarItemListo(QStringLiteral("x"), idNegocio, venta.idVenta));
    EXPECT_ANY_THROW(repo.marcarItemListoInformando(QStringLiteral("x"), idNegocio, venta.idVenta, true));
    EXPECT_EQ(estadoPedido(venta.idVenta), "recibido");
}

// One take-away order is sent back twice, first with a kitchen display and then with a printer.
// With the display it returns to "recibido" and its lines lose their mark; with the printer nobody
// would mark them again, so it goes to "preparado" with its lines prepared.
TEST_F(PedidosCicloTest, SendingBackToTheKitchenFollowsThePrinterMode) {
    auto repo = repositorio();
    const auto llevar = enBackend(draft(1));
    admin->from("ventas")
        .update({{"estado_pedido", "preparado"}})
        .eq("id_venta", llevar.idVenta.toStdString())
        .execute();
    repo->regresarPedidoAKds(idNegocio, llevar.idVenta);
    EXPECT_EQ(estadoPedido(llevar.idVenta), "recibido");
    for (const auto& [clave, item] : ticket(llevar.idVenta)["items"].items()) {
        EXPECT_EQ(item["preparado"], false) << clave;
    }

    // Printer kitchen, take-away: back to packing, every line prepared.
    modoImpresora();
    // The repository was built before the mode changed, so this also shows that the mode is read
    // at each call and not kept from construction.
    repo->regresarPedidoAKds(idNegocio, llevar.idVenta);
    EXPECT_EQ(estadoPedido(llevar.idVenta), "preparado");
    for (const auto& [clave, item] : ticket(llevar.idVenta)["items"].items()) {
        EXPECT_EQ(item["preparado"], true) << clave;
    }
}

TEST_F(PedidosCicloTest, CarWashPhasesGoInOrderAndAReturnCancelsAndPaysTheDriverOnce) {
    auto repo = repositorio();
    const auto lavado = enBackend(draft(1));
    struct Paso {
        const char* fase;
        const char* rechazo; // nullptr: accepted
    };
    // The rows run in this order on a single order, and each depends on the ones before it. The
    // first two come too early and must leave nothing behind, or the accepted start after them
    // would fail; the repeats show that a phase can be taken once.
    const Paso pasos[] = {
        {"terminar_lavado", "No se puede terminar un lavado que no ha iniciado"},
        {"entregar", "No se puede entregar un vehículo cuyo lavado no ha terminado"},
        {"iniciar_lavado", nullptr},
        {"iniciar_lavado", "El lavado ya se había iniciado"},
        {"terminar_lavado", nullptr},
        {"entregar", nullptr},
        {"entregar", "El vehículo ya se había entregado"},
        {"pulir", "Fase de lavado desconocida: pulir"},
    };
    for (const auto& paso : pasos) {
        try {
            repo->avanzarFaseLavado(lavado.idVenta, QString::fromUtf8(paso.fase));
            EXPECT_EQ(paso.rechazo, nullptr) << paso.fase;
        } catch (const platform::BackendException& e) {
            // Stops the test here if the phase should have been accepted, before a null text is
            // used as the expected message.
            ASSERT_NE(paso.rechazo, nullptr) << paso.fase;
            EXPECT_EQ(e.message(), QString::fromUtf8(paso.rechazo));
        }
    }
    const auto f = fila(lavado.idVenta);
    EXPECT_FALSE(f["inicio_lavado_en"].is_null());
    EXPECT_FALSE(f["fin_lavado_en"].is_null());
    EXPECT_EQ(f["estado_pedido"], "entregado");

    // Opened after the car-wash part, so that the return has a cut from which the driver is paid.
    const QString corte = abrirCorte();
    auto d = draft(1, domain::TipoEntrega::domicilio);
    d.costoEnvio = 30;
    totales(d);
    const auto envio = enBackend(d);
    repo->confirmarDevolucionPedido(idNegocio, envio.idVenta);
    EXPECT_EQ(fila(envio.idVenta)["estado_venta"], "cancelada");
    EXPECT_TRUE(ticket(envio.idVenta).is_null());
    const auto m = movimientos(envio.idVenta);
    // The single movement is the delivery fee of 30, not the order's total of 75: the driver made
    // the trip even though the order came back.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]["id_corte"], corte.toStdString());
    EXPECT_DOUBLE_EQ(core::json::tolerantNumberOr(m[0], "monto", 0), 30.0);
    // The repeated return is refused, and the count after it confirms that the driver was not paid
    // a second time.
    EXPECT_THROW(repo->confirmarDevolucionPedido(idNegocio, envio.idVenta), platform::BackendException);
    EXPECT_EQ(movimientos(envio.idVenta).size(), 1u);
}

// --- table transfer and merges

TEST_F(PedidosCicloTest, MovingToAnotherTableLeavesTheOldOneAsWhatStillSitsThere) {
    // Each case moves one order away and looks at the table it left: nobody else there gives
    // "libre", another unpaid order gives "ocupada", and another order already paid gives
    // "porLimpiar". The destination is occupied in all three.
    auto repo = repositorio();
    const auto mesa = [this](const char* nombre) {
        const QString id = nuevoId();
        admin->from("mesas")
            .insert({{"id_mesa", id.toStdString()}, {"id_negocio", idNegocio.toStdString()}, {"nombre_mesa", nombre}})
            .execute();
        return id;
    };
    const auto estatus = [this](const QString& idMesa) {
        return admin->from("mesas").select("estatus").eq("id_mesa", idMesa.toStdString()).single()["estatus"];
    };
    const auto enMesa = [&](const QString& idMesa) {
        auto d = draft(1, domain::TipoEntrega::local);
        d.idMesa = idMesa;
        return enBackend(d);
    };
    struct Caso {
        const char* queda;    // what else sits at the old table: "", "pendiente", "pagada"
        const char* esperado; // the old table's state afterwards
    };
    for (const auto& caso : {Caso{"", "libre"}, Caso{"pendiente", "ocupada"}, Caso{"pagada", "porLimpiar"}}) {
        // New tables for each case, so orders left behind by the previous one cannot influence the
        // state being checked.
        const QString origen = mesa("Mesa 1");
        const QString destino = mesa("Mesa 2");
        const auto venta = enMesa(origen);
        // Wrapped in QByteArray to compare the text; comparing the two char pointers directly
        // would compare addresses.
        if (QByteArray(caso.queda) == "pendiente") {
            enMesa(origen);
        } else if (QByteArray(caso.queda) == "pagada") {
            const auto otra = enMesa(origen);
            admin->from("ventas")
                .update({{"estado_venta", "Pagada"}, {"metodo_pago", "efectivo"}})
                .eq("id_venta", otra.idVenta.toStdString())
                .execute();
        }
        // No origin is given, yet the old table's state must still change, so it has to be worked
        // out from the order itself. The name comes with spaces to check that it is trimmed.
        repo->transferirPedidoMesa(std::nullopt, destino, venta.idVenta, QStringLiteral(" Ana "), std::nullopt);
        EXPECT_EQ(estatus(origen), caso.esperado) << "junto: " << caso.queda;
        EXPECT_EQ(estatus(destino), "ocupada");
        EXPECT_EQ(fila(venta.idVenta)["id_mesa"], destino.toStdString());
        EXPECT_EQ(fila(venta.idVenta)["nombre_cliente_mostrador"], "Ana");
        EXPECT_EQ(ticket(venta.idVenta)["mesa"], "Mesa 2");
    }
    // The moves were taken by the backend directly, so none of them may remain queued to be sent
    // again.
    EXPECT_TRUE(enCola(QStringLiteral("mesa_transferir")).empty());
}

// The caller sees no error when the backend does not answer: the device's copy moves at once, the
// change waits in the queue and the other terminals hear of it over the LAN. The replay then has
// to deliver the phone number along with the table.
TEST_F(PedidosCicloTest, AMoveTheBackendDoesNotTakeIsKeptQueuedAnnouncedAndReplayed) {
    auto repo = repositorio({.transferir = 1500ms});
    const QString destino = nuevoId();
    admin->from("mesas")
        .insert({{"id_mesa", destino.toStdString()}, {"id_negocio", idNegocio.toStdString()}, {"nombre_mesa", "Patio"}})
        .execute();
    const auto venta = enBackend(draft(1, domain::TipoEntrega::local));
    red->lan = true;
    // The stall is on reading the sale, not on writing it, so the move is cut short before the
    // backend changes; the order's table is still null there until the replay.
    proxy.addRule({{"GET", "/rest/v1/ventas"}, FaultMode::stall});
    EXPECT_NO_THROW(
        repo->transferirPedidoMesa(std::nullopt, destino, venta.idVenta, std::nullopt, QStringLiteral("5512345678")));
    EXPECT_EQ(copiaLocal(venta.idVenta)->idMesa, destino);
    const auto cola = enCola(QStringLiteral("mesa_transferir"));
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].idNegocio, idNegocio);
    {
        std::lock_guard lock(lan->mutex);
        ASSERT_EQ(lan->eventos.size(), 1u);
        EXPECT_EQ(lan->eventos[0].tipo, QStringLiteral("mesaUpdated"));
        // The event names just the destination, because the call gave no origin and the order had
        // no table before.
        EXPECT_EQ(lan->eventos[0].payload, Json({{"id_mesa_destino", destino.toStdString()}}));
    }
    EXPECT_TRUE(fila(venta.idVenta)["id_mesa"].is_null());

    proxy.clearRules();
    auto sync = manager();
    pase(*sync);
    EXPECT_EQ(fila(venta.idVenta)["id_mesa"], destino.toStdString());
    EXPECT_EQ(fila(venta.idVenta)["telefono_cliente"], "5512345678");
}

// Two lines and one line make three, 90 + 45 = 135, and the 20 paid on the second order moves to
// the first. The second row is kept but emptied, so its money is not counted twice.
TEST_F(PedidosCicloTest, MergingTwoOrdersMovesLinesAmountsAndPaymentsAndKeepsTheSecondCancelled) {
    auto repo = repositorio();
    const auto principal = enBackend(draft(2));
    const auto segunda = enBackend(draft(1));
    admin->from("ventas").update({{"monto_pagado", 20}}).eq("id_venta", segunda.idVenta.toStdString()).execute();

    const auto unida = repo->fusionarDosVentas(QStringLiteral("cajero"), principal.idVenta, segunda.idVenta);
    EXPECT_EQ(unida.detalles.size(), 3u);
    EXPECT_DOUBLE_EQ(unida.total, 135);
    EXPECT_DOUBLE_EQ(unida.montoPagado, 20);
    const auto s = fila(segunda.idVenta);
    ASSERT_FALSE(s.is_null());
    EXPECT_EQ(s["estado_venta"], "cancelada");
    // The fallback of -1 makes a missing amount fail the check, where a fallback of 0 would pass
    // for an emptied order.
    EXPECT_DOUBLE_EQ(core::json::tolerantNumberOr(s, "total", -1), 0);
    EXPECT_DOUBLE_EQ(core::json::tolerantNumberOr(s, "monto_pagado", -1), 0);
    EXPECT_TRUE(filas("detalles_venta", segunda.idVenta).empty());
    EXPECT_TRUE(ticket(segunda.idVenta).is_null());
    EXPECT_EQ(ticket(principal.idVenta)["items"].size(), 3u);

    // A cancelled order cannot take part; the backend's text reaches the caller.
    const auto cancelada = enBackend(draft(1));
    repo->cancelarPedido(idNegocio, cancelada.idVenta, std::nullopt);
    try {
        repo->fusionarDosVentas(QStringLiteral("cajero"), principal.idVenta, cancelada.idVenta);
        ADD_FAILURE() << "se esperaba el rechazo";
    } catch (const platform::BackendException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("El pedido #") + cancelada.folio +
                                   QStringLiteral(" está cancelado; no se puede fusionar"));
    }
    // The refused merge must leave the main order as it was, with the three lines from the first
    // one.
    EXPECT_EQ(filas("detalles_venta", principal.idVenta).size(), 3u);
}

TEST_F(PedidosCicloTest, AddingATicketToAnOrderOnceEvenWhenTheCallIsRepeated) {
    auto repo = repositorio();
    const auto principal = enBackend(draft(1));
    auto extra = draft(2);
    // A table id holding one space, to check that a blank value does not get in the way of adding
    // the lines.
    extra.idMesa = QStringLiteral(" ");
    // The same `extra`, with the same order and line ids, is sent again below. The first call
    // makes 45 + 90 = 135 with three lines; adding it twice would give five lines and 225.
    const auto r = repo->fusionarProductosEnVenta(principal.idVenta, extra);
    EXPECT_EQ(r.detalles.size(), 3u);
    EXPECT_DOUBLE_EQ(r.total, 135);
    EXPECT_EQ(ticket(principal.idVenta)["items"].size(), 3u);
    // The answer was lost and the caller tries again: nothing is added twice.
    const auto otra = repo->fusionarProductosEnVenta(principal.idVenta, extra);
    EXPECT_EQ(otra.detalles.size(), 3u);
    EXPECT_DOUBLE_EQ(otra.total, 135);
    // The device's copy follows in the background.
    EXPECT_TRUE(waitUntil([&] { return copiaLocal(principal.idVenta).value_or(domain::Venta{}).total == 135; }));
}

// The order belongs to "cajero" while the open cuts belong to two other users, so the cut cannot
// be matched by user and has to be chosen by its opening date.
TEST_F(PedidosCicloTest, ATransferAcceptedWithoutACutTakesTheMostRecentlyOpenedOne) {
    auto repo = repositorio();
    const QString vieja = abrirCorte(QStringLiteral("cajero-1"));
    // Both cuts are opened moments apart, so the first is moved back to 2020 to leave no doubt
    // about which one is the latest.
    admin->from("cortes_caja")
        .update({{"fecha_apertura", "2020-01-01T12:00:00Z"}})
        .eq("id_corte", vieja.toStdString())
        .execute();
    const QString nueva = abrirCorte(QStringLiteral("cajero-2"));
    const auto venta = enBackend(draft(1));
    domain::AceptacionPedido a;
    a.idNegocio = idNegocio;
    a.idVenta = venta.idVenta;
    a.esTransferencia = true;
    // A deposit flag without an amount is a transfer.
    a.esAnticipoReserva = true;
    repo->aceptarPedido(a);
    EXPECT_EQ(fila(venta.idVenta)["id_corte"], nueva.toStdString());
    EXPECT_EQ(fila(venta.idVenta)["estado_venta"], "Pagada");
}

// Joins two steps on one order: dispatching it to the kitchen must also update the device's copy,
// and that copy is what the editor then loads when the backend cannot be read.
TEST_F(PedidosCicloTest, ASelfServiceOrderIsDispatchedAndAnOrderIsLoadedForEditingFromTheDeviceWhenOffline) {
    modoImpresora();
    auto repo = repositorio();
    auto d = draft(2, domain::TipoEntrega::local);
    d.origenVenta = QStringLiteral("autoservicio");
    const auto venta = enBackend(d);
    repo->despacharAutoservicioAKds(idNegocio, venta.idVenta);
    EXPECT_EQ(estadoPedido(venta.idVenta), "en preparación");
    EXPECT_EQ(copiaLocal(venta.idVenta)->estadoPedido, domain::EstadoPedido::enPreparacion);
    // Printer kitchen and a table order: no ticket.
    EXPECT_TRUE(ticket(venta.idVenta).is_null());

    // Refuses reads of the sales from here on, after the dispatch has been checked, so the order
    // to edit has to come from the device.
    proxy.addRule({{"GET", "/rest/v1/ventas"}, FaultMode::refuse, -1});
    const auto editable = repo->getVentaParaEditar(venta.idVenta);
    EXPECT_EQ(editable.venta.idVenta, venta.idVenta);
    ASSERT_EQ(editable.lineas.size(), 2u);
    // In the stored order's own order (the backend keeps lines by id).
    QStringList ids{*d.detalles[0].idDetalle, *d.detalles[1].idDetalle};
    // The ids are random, so the order in which the draft was built says nothing about the stored
    // one; sorting them gives the sequence to expect.
    ids.sort();
    EXPECT_EQ(editable.lineas[0].first, ids[0]);
    EXPECT_EQ(editable.lineas[1].first, ids[1]);
    // An id the device does not hold either, with the backend still refusing: it must end in an
    // error and not in an empty order to edit.
    EXPECT_THROW(repo->getVentaParaEditar(nuevoId()), std::exception);
}

} // namespace
} // namespace korvel::test
