// The kitchen feed against the stand-in's realtime tree: the ticket writes (existence checks, mark-all, delivery,
// alerts under the device's key, the local-network mirror), refused writes reaching the caller, and the live
// feed on a fake clock (first list, empty kitchen after 250 ms, removal, a record that does not read, restart
// from nothing); retries on a failing transport; and an order created at the counter reaching the feed.

#include "app/data/datasources/remote/kds_realtime_data_source.h"
#include "app/data/datasources/remote/kds_red_local.h"
#include "app/data/repositories/ventas/red_operativa_ventas.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/platform/http/network_exception.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/platform/realtime/realtime_exception.h"
#include "tests/integration/ventas_stand_in_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/manual_timers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <mutex>

namespace korvel::test {
namespace {

using data::KdsRealtimeDataSource;
using data::LineasKds;
using domain::TicketKds;
using std::chrono::milliseconds;

// Records what the source mirrors and lets a test act as the local network: set retenidos before a
// stream opens, then call avisar to push a later list. Just eventos is guarded by the mutex; the
// other fields are plain, so a test sets them before the call meant to read them.
class RedLocalDePrueba : public data::KdsRedLocal {
public:
    // Both conditions must hold, so a test can silence the mirror in two ways: switch activa off,
    // or set negocio to another business.
    bool sirveNegocio(const QString& idNegocio) const override { return activa && idNegocio == negocio; }
    void publishEvent(const QString& idVenta, const Json& payload, const QString& tipo) override {
        std::lock_guard lock(mutex);
        eventos.push_back({tipo, idVenta, payload});
    }
    std::vector<TicketKds> currentKdsTickets() const override { return retenidos; }
    // There is one slot for the callback: a second subscription replaces the first. The function
    // handed to Subscription captures this and empties the slot, so this object must outlive the
    // subscription.
    core::Subscription kdsTicketsStream(std::function<void(const std::vector<TicketKds>&)> alCambiar) override {
        avisar = std::move(alCambiar);
        return core::Subscription([this] { avisar = {}; });
    }

    struct Evento {
        QString tipo;
        QString id;
        Json payload;
    };
    bool activa = true;
    QString negocio;
    std::vector<TicketKds> retenidos;
    // Empty until a feed subscribes, and calling an empty std::function throws
    // std::bad_function_call, so push a list only while a stream is open.
    std::function<void(const std::vector<TicketKds>&)> avisar;
    std::mutex mutex;
    std::vector<Evento> eventos;
};

// Derives the product id from the line id, so "l1" gives the product "p-l1". Prices and the
// remaining fields keep their defaults.
domain::DetalleVentaDraft linea(const QString& id, const QString& nombre, int cantidad = 1) {
    domain::DetalleVentaDraft d;
    d.idDetalle = id;
    d.idProducto = QStringLiteral("p-") + id;
    d.nombreProducto = nombre;
    d.cantidad = cantidad;
    return d;
}

// Pairs the source under test with lector, a separate RealtimeDatabase on the same owner's
// account, so a test checks what is stored in the tree and not what the source believes it wrote.
// Feed timers run on the manual clock while HTTP runs in real time; that is why tests mix
// reloj.avanzar with waitUntil.
class KdsFeedTest : public SessionStateTest {
protected:
    // The order matters: the owner's profile exists before the business that names it, and the
    // business id is known before the mirror is told which business it serves. From here on the
    // mirror is active for idNegocio unless a test changes it.
    void SetUp() override {
        SessionStateTest::SetUp();
        duenio = nuevoId();
        crearPerfil(duenio, Json::object());
        idNegocio = crearNegocio(QStringLiteral("Cocina"), duenio);
        red->negocio = idNegocio;
        fuente = nuevaFuente(platform().mintIdToken(duenio));
        lector = baseDatos(platform().mintIdToken(duenio));
    }

    // The token callback ignores its argument and hands back the same token each time. An empty
    // token becomes nullopt, which is how a test gets a source that is not signed in.
    std::shared_ptr<platform::RealtimeDatabase> baseDatos(const QString& token) {
        return std::make_shared<platform::RealtimeDatabase>(
            http, platform().firebaseDatabaseUrl.toStdString(),
            [t = token.toStdString()](bool) -> std::optional<std::string> {
                if (t.empty()) {
                    return std::nullopt;
                }
                return t;
            });
    }

    std::shared_ptr<KdsRealtimeDataSource> nuevaFuente(const QString& token) {
        KdsRealtimeDataSource::Opciones o;
        // Feed timers come from the manual clock, so the 30 ms and 250 ms delays pass only when a
        // test advances reloj.
        o.feed.temporizadores = reloj.fabrica();
        o.redLocal = [r = red] { return r; };
        // A fixed "now" lets tests compare entregadoAt, autorizadoEn and timestamp with an exact
        // number.
        o.ahora = [] { return QDateTime::fromMSecsSinceEpoch(1750000000000); };
        return std::make_shared<KdsRealtimeDataSource>(baseDatos(token), o);
    }

    // creadoMs ends up as the ticket's createdAt, which also decides its place in the feed's list,
    // oldest first.
    domain::Venta venta(const QString& folio, qint64 creadoMs) {
        domain::Venta v;
        v.idVenta = nuevoId();
        v.idNegocio = idNegocio;
        v.folio = folio;
        v.creadoEn = QDateTime::fromMSecsSinceEpoch(creadoMs);
        return v;
    }

    // Asks the source for the path instead of spelling it out, so reads through lector look at the
    // same node the source writes.
    std::string ruta(const QString& idVenta) const { return KdsRealtimeDataSource::rutaTicket(idNegocio, idVenta); }

    // Waits until the feed has taken a change (it starts its 30 ms emission timer), then lets that timer run.
    bool esperarEmision() {
        // inicios still holds the starts of earlier emissions, so finding a 30 ms entry proves
        // nothing; the count has to grow. With two starts on entry, the wait ends at the third. A
        // start made before this call is already in the count and does not end the wait.
        const auto antes = std::count(reloj.inicios.begin(), reloj.inicios.end(), milliseconds(30));
        const bool ok =
            waitUntil([&] { return std::count(reloj.inicios.begin(), reloj.inicios.end(), milliseconds(30)) > antes; });
        // The clock moves even when the wait timed out; the caller learns of that from the result,
        // so assert on it.
        reloj.avanzar(milliseconds(30));
        return ok;
    }

    // Keeps the list's order, so comparing folios checks the sorting as well as the content.
    static QStringList folios(const std::vector<TicketKds>& lista) {
        QStringList f;
        for (const auto& t : lista) {
            f << t.folio;
        }
        return f;
    }

    // Real time, handed to the source's calls as their limit; the manual clock does not affect it.
    const milliseconds limite{5000};
    RelojManual reloj;
    QString duenio;
    QString idNegocio;
    // Created with the fixture so that SetUp can set its business and nuevaFuente can capture a
    // pointer that is not null.
    std::shared_ptr<RedLocalDePrueba> red = std::make_shared<RedLocalDePrueba>();
    std::shared_ptr<KdsRealtimeDataSource> fuente;
    std::shared_ptr<platform::RealtimeDatabase> lector;
};

TEST_F(KdsFeedTest, WritesMarksDeliveryAndRemovalOnTheStandIn) {
    auto v = venta(QStringLiteral("A-1"), 1750000000000);
    auto cancelada = linea("l3", "Agua");
    // Only l3 gets metadata, with its first flag set; that makes it the cancelled line that
    // mark-all must skip later. l1 and l2 are published without any.
    fuente->publicarTicket(LineasKds{{"l1", linea("l1", "Taco", 2)}, {"l2", linea("l2", "Sope")}, {"l3", cancelada}}, v,
                           data::MetaItemsKds{{"l3", {true, false, false, std::nullopt}}}, limite);
    Json guardado = lector->get(ruta(v.idVenta));
    EXPECT_EQ(guardado["folio"], "A-1");
    EXPECT_EQ(guardado["createdAt"], 1750000000000);
    EXPECT_EQ(guardado["items"]["l1"]["qty"], 2);
    {
        // The inner block frees the mutex before the next write. publishEvent takes the same
        // non-recursive mutex, so holding it across marcarItemListo could block the mirror.
        std::lock_guard lock(red->mutex);
        ASSERT_EQ(red->eventos.size(), 1u);
        EXPECT_EQ(red->eventos[0].tipo, "kdsTicketUpsert");
        EXPECT_EQ(red->eventos[0].payload["ticket"]["folio"], "A-1");
    }

    fuente->marcarItemListo("l1", idNegocio, v.idVenta, true, limite);
    EXPECT_EQ(lector->get(ruta(v.idVenta) + "/items/l1/preparado"), true);
    // Marking l1 must leave its sibling untouched; this also shows that a published line starts as
    // not prepared.
    EXPECT_EQ(fuente->getTicketRaw(idNegocio, v.idVenta, limite)->at("items").at("l2").at("preparado"), false);

    // Mark-all leaves the cancelled line alone and delivers in the same update.
    fuente->marcarTodosItemsListos(idNegocio, v.idVenta, true, limite);
    guardado = lector->get(ruta(v.idVenta));
    EXPECT_EQ(guardado["items"]["l2"]["preparado"], true);
    EXPECT_EQ(guardado["items"]["l3"]["preparado"], false);
    // Delivered although l3 is still not prepared: a cancelled line does not hold the ticket back.
    // The time on the next line comes from the fixed ahora.
    EXPECT_EQ(guardado["entregado"], true);
    EXPECT_EQ(guardado["entregadoAt"], 1750000000000);

    fuente->actualizarMesaTicket(idNegocio, v.idVenta, QStringLiteral("Terraza"), limite);
    EXPECT_EQ(lector->get(ruta(v.idVenta) + "/mesa"), "Terraza");

    // Once removed, late marks and deliveries write nothing (no partial ticket comes back), but still reach
    // the other terminals.
    fuente->eliminarTicket(idNegocio, v.idVenta, limite);
    fuente->marcarItemListo("l2", idNegocio, v.idVenta, false, limite);
    fuente->marcarEntregado(idNegocio, v.idVenta, limite);
    fuente->marcarTodosItemsListos(idNegocio, v.idVenta, true, limite);
    fuente->actualizarMesaTicket(idNegocio, v.idVenta, QStringLiteral("Barra"), limite);
    EXPECT_TRUE(lector->get(ruta(v.idVenta)).is_null());
    EXPECT_FALSE(fuente->getTicketRaw(idNegocio, v.idVenta, limite).has_value());
    std::lock_guard lock(red->mutex);
    // Nine writes ran, yet four events are expected, so some calls are not mirrored. The first is
    // the upsert. The third must be the late mark on l2, since no earlier call sent preparado
    // false, which shows that a mark on a removed ticket is still passed on.
    ASSERT_EQ(red->eventos.size(), 4u);
    EXPECT_EQ(red->eventos[2].tipo, "kdsItemReady");
    EXPECT_EQ(red->eventos[2].payload, (Json{{"idDetalle", "l2"}, {"preparado", false}}));
    EXPECT_EQ(red->eventos[3].tipo, "kdsTicketDone");
}

TEST_F(KdsFeedTest, DeliveryOfAnExistingTicketAndTheMirrorOnlyForItsBusiness) {
    auto v = venta(QStringLiteral("B-2"), 1750000000000);
    // The mirror now serves another business, so no event may appear, while the database writes
    // must go through as before.
    red->negocio = QStringLiteral("otro-negocio");
    fuente->publicarTicket(LineasKds{{"l1", linea("l1", "Taco")}}, v, std::nullopt, limite);
    fuente->marcarEntregado(idNegocio, v.idVenta, limite);
    const Json guardado = lector->get(ruta(v.idVenta));
    EXPECT_EQ(guardado["entregado"], true);
    EXPECT_EQ(guardado["entregadoAt"], 1750000000000);
    // Delivery sets the ticket's own fields and does not mark its lines as prepared.
    EXPECT_EQ(guardado["items"]["l1"]["preparado"], false);
    std::lock_guard lock(red->mutex);
    EXPECT_TRUE(red->eventos.empty());
}

TEST_F(KdsFeedTest, AnAlertIsStoredUnderTheDevicesKeySoARepeatIsTheSameAlert) {
    data::AlertaAdminSync alerta;
    alerta.clave = nuevoId();
    alerta.tipo = QStringLiteral("cancelacion");
    alerta.titulo = QStringLiteral("Pedido cancelado");
    alerta.cajeroId = QStringLiteral("u1");
    alerta.cajeroNombre = QStringLiteral("Ana");
    alerta.monto = 120.5;
    alerta.metadata = Json{{"origen", "pos"}};
    fuente->emitirAlertaAdminInformativa(idNegocio, alerta, limite);
    // The same clave addresses the same child, so the second send overwrites the first and the
    // node keeps one entry. A key generated per send would leave two.
    fuente->emitirAlertaAdminInformativa(idNegocio, alerta, limite);
    const Json todas = lector->get("negocios/" + idNegocio.toStdString() + "/alertas_admin");
    ASSERT_EQ(todas.size(), 1u);
    const Json& guardada = todas[alerta.clave.toStdString()];
    EXPECT_EQ(guardada["idAlerta"], alerta.clave.toStdString());
    // folio and motivo were never set on the alert; they are stored as empty strings, not left
    // out.
    EXPECT_EQ(guardada["folio"], "");
    EXPECT_EQ(guardada["motivo"], "");
    EXPECT_EQ(guardada["monto"], 120.5);
    EXPECT_EQ(guardada["timestamp"], 1750000000000);
    EXPECT_EQ(guardada["metadata"]["origen"], "pos");
}

TEST_F(KdsFeedTest, RequestsArriveNewestFirstOnTheGuiThreadAndAResolutionTouchesOnlyItsFields) {
    const std::string nodo = "negocios/" + idNegocio.toStdString() + "/solicitudes_cancelacion";
    // creadoEn alone sets the order expected below: 2000 comes before 1000, so v-nueva is first
    // even though it was written second.
    lector->set(nodo + "/v-vieja", Json{{"folio", "A-1"}, {"motivo", "Error"}, {"total", 80}, {"creadoEn", 1000}});
    lector->set(nodo + "/v-nueva", Json{{"folio", "A-2"}, {"solicitadoPor", "Ana"}, {"creadoEn", 2000}});
    // A request that does not read is left out; the others still arrive.
    lector->set(nodo + "/rota", Json{{"folio", "A-3"}, {"creadoEn", "ayer"}});

    std::vector<std::vector<domain::SolicitudCancelacion>> listas;
    bool enHiloPrincipal = true;
    auto handle = fuente->streamSolicitudesCancelacion(
        idNegocio,
        [&](std::vector<domain::SolicitudCancelacion> l) {
            // The flag is latched: one list on the wrong thread keeps it false until the check
            // near the end. listas has no lock and relies on the lists arriving on this thread.
            enHiloPrincipal = enHiloPrincipal && QThread::currentThread() == qApp->thread();
            listas.push_back(std::move(l));
        },
        {}, qApp);
    ASSERT_TRUE(waitUntil([&] { return !listas.empty(); }));
    ASSERT_EQ(listas.back().size(), 2u);
    EXPECT_EQ(listas.back()[0].id, "v-nueva");
    EXPECT_EQ(listas.back()[1].id, "v-vieja");
    EXPECT_EQ(listas.back()[1].total, 80.0);

    // Approved without a reason, rejected with one: the author's fields stay as they were.
    KdsRealtimeDataSource::ResolucionSolicitud aprobada;
    aprobada.resueltaEn = QDateTime::fromMSecsSinceEpoch(1750000000000);
    aprobada.autorizadoPor = QStringLiteral("Gerente");
    aprobada.autorizadoPorId = QStringLiteral("e-9");
    aprobada.estado = QStringLiteral("aprobada");
    // A reason made of spaces counts as none, so motivoRechazo must be missing from the record,
    // not stored as blanks.
    aprobada.motivoRechazo = QStringLiteral("  ");
    fuente->actualizarEstadoSolicitudCancelacion(idNegocio, QStringLiteral("v-vieja"), aprobada, limite);
    const Json vieja = lector->get(nodo + "/v-vieja");
    EXPECT_EQ(vieja["estado"], "aprobada");
    EXPECT_EQ(vieja["autorizadoPor"], "Gerente");
    EXPECT_EQ(vieja["autorizadoPorId"], "e-9");
    EXPECT_EQ(vieja["autorizadoMetodo"], "remoto");
    EXPECT_EQ(vieja["autorizadoEn"], 1750000000000);
    EXPECT_FALSE(vieja.contains("motivoRechazo"));
    // The requester's own reason survives because the resolution is merged into the record.
    // Replacing the whole record would lose it along with folio and total.
    EXPECT_EQ(vieja["motivo"], "Error");
    // Copies the approval, so the two resolutions differ just in their state and reason.
    auto rechazada = aprobada;
    rechazada.estado = QStringLiteral("rechazada");
    rechazada.motivoRechazo = QStringLiteral("Ya se sirvió");
    fuente->actualizarEstadoSolicitudCancelacion(idNegocio, QStringLiteral("v-nueva"), rechazada, limite);
    EXPECT_EQ(lector->get(nodo + "/v-nueva/motivoRechazo"), "Ya se sirvió");
    // The two updates can arrive in separate lists, so wait for one list that shows both. The
    // positions hold because a resolution leaves creadoEn alone: v-nueva stays first.
    ASSERT_TRUE(waitUntil([&] {
        return listas.back().size() == 2u && listas.back()[0].estado == u"rechazada" &&
               listas.back()[1].estado == u"aprobada";
    }));

    // Removing one request leaves the rest; a blank or nested id never reaches the whole node.
    for (const QString& mala : {QString(), QStringLiteral(" "), QStringLiteral("v-nueva/../..")}) {
        EXPECT_THROW(fuente->eliminarSolicitudCancelacion(idNegocio, mala, limite), core::InvalidArgumentError)
            << mala.toStdString();
    }
    fuente->eliminarSolicitudCancelacion(idNegocio, QStringLiteral("v-vieja"), limite);
    ASSERT_TRUE(waitUntil([&] { return listas.back().size() == 1u; }));
    EXPECT_EQ(listas.back()[0].id, "v-nueva");
    EXPECT_TRUE(enHiloPrincipal);

    // Without a database: no stream, and updates write nothing and throw nothing.
    KdsRealtimeDataSource apagada(nullptr);
    // The callback fails the test if it is ever called. The handle stays in scope to the end, so a
    // late call would be noticed too.
    auto vacia = apagada.streamSolicitudesCancelacion(idNegocio, [](auto) { ADD_FAILURE(); });
    EXPECT_NO_THROW(apagada.eliminarSolicitudCancelacion(idNegocio, QStringLiteral("v-nueva"), limite));
    // Read through the working connection: the request still exists, so the removal with no
    // database did nothing.
    EXPECT_FALSE(lector->get(nodo + "/v-nueva").is_null());
}

TEST_F(KdsFeedTest, ARefusedOrUnsignedWriteFailsAndWritesNothing) {
    auto v = venta(QStringLiteral("C-3"), 1750000000000);
    const LineasKds lineas{{"l1", linea("l1", "Taco")}};

    // No ID token: fails at once, nothing is sent.
    auto sinToken = nuevaFuente(QString());
    // Measures real time, and within this test the name hides the fixture's manual clock.
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_THROW(sinToken->publicarTicket(lineas, v, std::nullopt, limite), platform::RealtimeException);
    // Well under the 5000 ms limit, which tells an immediate failure from one that waited the
    // limit out.
    EXPECT_LT(reloj.elapsed(), 1000);

    // A signed-in stranger to the business is refused by the rules; the refusal reaches the caller.
    const QString extranio = nuevoId();
    crearPerfil(extranio, Json::object());
    // The token is valid but belongs to a profile with no tie to the business, so this exercises
    // the database rules and not the missing-token path above.
    auto ajena = nuevaFuente(platform().mintIdToken(extranio));
    try {
        ajena->publicarTicket(lineas, v, std::nullopt, limite);
        ADD_FAILURE() << "se esperaba un rechazo";
    } catch (const platform::RealtimeException& e) {
        EXPECT_GE(e.httpStatus(), 400);
    }
    EXPECT_TRUE(lector->get(ruta(v.idVenta)).is_null());

    // An unreachable database fails within the caller's limit.
    QTcpServer cerrado;
    // Port 0 lets the system choose a free port. The number is read before close(), because a
    // server that is not listening reports 0; after closing, a connection to that port should be
    // refused.
    cerrado.listen(QHostAddress::LocalHost, 0);
    const auto puerto = cerrado.serverPort();
    cerrado.close();
    auto db = std::make_shared<platform::RealtimeDatabase>(http, "http://127.0.0.1:" + std::to_string(puerto),
                                                           [](bool) { return std::string("t"); });
    KdsRealtimeDataSource sinRed(db);
    // A transport failure surfaces as NetworkException, whereas the refusal above is caught as
    // RealtimeException.
    EXPECT_THROW(sinRed.marcarEntregado(idNegocio, v.idVenta, milliseconds(1500)), platform::NetworkException);

    // Without a database nothing is written and nothing is thrown.
    KdsRealtimeDataSource apagada(nullptr);
    EXPECT_NO_THROW(apagada.publicarTicket(lineas, v, std::nullopt, limite));
    EXPECT_FALSE(apagada.getTicketRaw(idNegocio, v.idVenta, limite).has_value());
}

TEST_F(KdsFeedTest, TheFeedDeliversSortedListsOnTheFakeClockAndRestartsFromNothing) {
    auto tarde = venta(QStringLiteral("T-2"), 1750000200000);
    auto temprano = venta(QStringLiteral("T-1"), 1750000100000);
    // Published in the opposite order to their creation times, so the expected T-1, T-2 can come
    // only from sorting.
    fuente->publicarTicket(LineasKds{{"l1", linea("l1", "Taco")}}, tarde, std::nullopt, limite);
    fuente->publicarTicket(LineasKds{{"l1", linea("l1", "Sope")}}, temprano, std::nullopt, limite);
    // A record that does not read is dropped; the rest still show.
    lector->set(ruta(QStringLiteral("roto")), Json{{"folio", "X"}, {"items", "no"}});

    std::vector<std::vector<TicketKds>> listas;
    auto handle = fuente->stream(idNegocio, [&](const auto& l) { listas.push_back(l); });
    ASSERT_TRUE(esperarEmision());
    // Exactly one list: the two tickets already in the tree are gathered into a single emission.
    ASSERT_EQ(listas.size(), 1u);
    EXPECT_EQ(folios(listas[0]), (QStringList{"T-1", "T-2"}));

    // A second handle shares the stream and is handed the current list.
    std::vector<std::vector<TicketKds>> segunda;
    auto otro = fuente->stream(idNegocio, [&](const auto& l) { segunda.push_back(l); });
    // The manual clock is not advanced here, so the joining handle gets its first list without
    // waiting for the 30 ms timer.
    ASSERT_TRUE(waitUntil([&] { return !segunda.empty(); }));
    EXPECT_EQ(folios(segunda.back()), (QStringList{"T-1", "T-2"}));

    fuente->marcarItemListo("l1", idNegocio, temprano.idVenta, true, limite);
    ASSERT_TRUE(esperarEmision());
    ASSERT_EQ(listas.size(), 2u);
    EXPECT_TRUE(listas[1][0].items[0].preparado);

    // A partial record removes the ticket; so does a removal.
    lector->set(ruta(tarde.idVenta), Json{{"folio", "T-2"}});
    ASSERT_TRUE(esperarEmision());
    EXPECT_EQ(folios(listas.back()), QStringList{"T-1"});
    fuente->eliminarTicket(idNegocio, temprano.idVenta, limite);
    ASSERT_TRUE(esperarEmision());
    EXPECT_TRUE(listas.back().empty());
    // Both count four. The first handle saw the initial list, the mark, the partial record and the
    // removal; the second saw the list it joined on and the same three changes.
    EXPECT_EQ(segunda.size(), listas.size()); // its first list was the one it joined on

    // The last handle gone stops it; a new one starts from nothing and gets the current tickets.
    handle.reset();
    otro.reset();
    // Reuses the sale id removed above. The partial T-2 and the unreadable record are still in the
    // tree, so the new stream has to drop them again and show T-1 alone.
    fuente->publicarTicket(LineasKds{{"l1", linea("l1", "Torta")}}, temprano, std::nullopt, limite);
    std::vector<std::vector<TicketKds>> nuevas;
    handle = fuente->stream(idNegocio, [&](const auto& l) { nuevas.push_back(l); });
    ASSERT_TRUE(esperarEmision());
    ASSERT_EQ(nuevas.size(), 1u);
    EXPECT_EQ(folios(nuevas[0]), QStringList{"T-1"});
    EXPECT_EQ(nuevas[0][0].items[0].nombre, "Torta");
}

TEST_F(KdsFeedTest, AnEmptyKitchenGetsAnEmptyListAfter250MsAndLocalNetworkTicketsAreAdded) {
    std::vector<std::vector<TicketKds>> listas;
    // Switched off so that held tickets play no part and the empty list can come only from the 250
    // ms rule.
    red->activa = false;
    auto handle = fuente->stream(idNegocio, [&](const auto& l) { listas.push_back(l); });
    // Let the stream open and answer (nothing to say for an empty node).
    QElapsedTimer espera;
    espera.start();
    // Half a second of real time lets the connection open and its events be handled. The manual
    // clock stands still meanwhile, so the 250 ms timer cannot fire early.
    while (espera.elapsed() < 500) {
        QCoreApplication::processEvents();
    }
    // Stops one step short of the limit: nothing at 249 ms, the empty list at 250 ms.
    reloj.avanzar(milliseconds(249));
    EXPECT_TRUE(listas.empty());
    reloj.avanzar(milliseconds(1));
    ASSERT_EQ(listas.size(), 1u);
    EXPECT_TRUE(listas[0].empty());
    handle.reset();

    // With the local network serving this business, its held tickets show before the database answers.
    TicketKds retenido;
    retenido.key = QStringLiteral("lan-1");
    retenido.folio = QStringLiteral("OFF-1");
    retenido.createdAt = QDateTime::fromMSecsSinceEpoch(1750000000000);
    red->activa = true;
    red->retenidos = {retenido};
    listas.clear();
    handle = fuente->stream(idNegocio, [&](const auto& l) { listas.push_back(l); });
    // A plain advance, not esperarEmision: stream() itself starts the timer for held tickets, so
    // that start would already be in the helper's count and it would wait for another.
    reloj.avanzar(milliseconds(30));
    ASSERT_EQ(listas.size(), 1u);
    EXPECT_EQ(folios(listas[0]), QStringList{"OFF-1"});
    ASSERT_TRUE(static_cast<bool>(red->avisar));
    TicketKds otro = retenido;
    otro.key = QStringLiteral("lan-2");
    otro.folio = QStringLiteral("OFF-2");
    // One minute older than lan-1, so OFF-2 must sort ahead of it.
    otro.createdAt = otro.createdAt.addSecs(-60);
    // The pushed list holds lan-2 alone, yet OFF-1 stays in the result below: a push adds or
    // updates tickets by key and does not drop the ones it leaves out.
    red->avisar({otro});
    ASSERT_TRUE(esperarEmision());
    EXPECT_EQ(folios(listas.back()), (QStringList{"OFF-2", "OFF-1"}));
}

TEST_F(KdsFeedTest, ATicketHeldOnTheLocalNetworkAndInTheTreeShowsOnce) {
    auto v = venta(QStringLiteral("D-1"), 1750000000000);
    // Off while publishing, so the ticket reaches the tree without being mirrored; switched on
    // again before the stream opens.
    red->activa = false;
    fuente->publicarTicket(LineasKds{{"l1", linea("l1", "Taco")}}, v, std::nullopt, limite);
    TicketKds retenido;
    // The shared key makes the two copies one ticket. Their folios differ on purpose, D-1 in the
    // tree and OFF-9 on the local network, so the list tells which copy is showing.
    retenido.key = v.idVenta;
    retenido.folio = QStringLiteral("OFF-9");
    retenido.createdAt = QDateTime::fromMSecsSinceEpoch(1750000000000);
    red->activa = true;
    red->retenidos = {retenido};

    std::vector<std::vector<TicketKds>> listas;
    auto handle = fuente->stream(idNegocio, [&](const auto& l) { listas.push_back(l); });
    // The held copy shows at once; the tree's record then takes its place under the same key.
    ASSERT_TRUE(esperarEmision());
    ASSERT_FALSE(listas.empty());
    EXPECT_EQ(folios(listas.back()), QStringList{"D-1"});
    // A later list from the local network replaces the same ticket, it does not add a second one.
    red->avisar({retenido});
    ASSERT_TRUE(esperarEmision());
    EXPECT_EQ(folios(listas.back()), QStringList{"OFF-9"});
}

// A transport that never connects, noting when each attempt came.
class HttpQueFalla : public platform::HttpClient {
public:
    platform::HttpResponse send(const platform::HttpRequest&) override { return fallar(); }
    platform::HttpResponse stream(const platform::HttpRequest&, const std::function<bool(std::string_view)>&) override {
        return fallar();
    }
    // Returns a copy taken under the lock, so a test can poll it while attempts are still being
    // recorded.
    std::vector<std::chrono::steady_clock::time_point> intentos() {
        std::lock_guard lock(_mutex);
        return _intentos;
    }

private:
    platform::HttpResponse fallar() {
        {
            std::lock_guard lock(_mutex);
            // Recorded before the throw, on a steady clock, so the gaps between attempts are not
            // disturbed by changes to the system time.
            _intentos.push_back(std::chrono::steady_clock::now());
        }
        throw platform::NetworkException(platform::NetworkException::Kind::Connection, QStringLiteral("rechazada"));
    }
    std::mutex _mutex;
    std::vector<std::chrono::steady_clock::time_point> _intentos;
};

TEST(KdsFeedRetryTest, AFailingStreamIsRetriedOnItsScheduleAndTheLastDelayRepeats) {
    auto http = std::make_shared<HttpQueFalla>();
    // The address is never contacted, because the transport throws before opening any connection.
    auto db =
        std::make_shared<platform::RealtimeDatabase>(http, "http://127.0.0.1:9", [](bool) { return std::string("t"); });
    KdsRealtimeDataSource::Opciones o;
    // temporizadores is left at its default here, so these delays pass in real time and are kept
    // short.
    o.feed.reintentos = {milliseconds(40), milliseconds(120), milliseconds(250)};
    KdsRealtimeDataSource fuente(db, o);
    std::vector<std::vector<TicketKds>> listas;
    auto handle = fuente.stream(QStringLiteral("n1"), [&](const auto& l) { listas.push_back(l); });
    // Five attempts give the four gaps needed: 40, 120 and 250 ms, then 250 again to show that the
    // last delay repeats.
    ASSERT_TRUE(waitUntil([&] { return http->intentos().size() >= 5; }, std::chrono::seconds(10)));
    handle.reset();
    const auto t = http->intentos();
    const std::vector<int> esperado{40, 120, 250, 250};
    for (std::size_t i = 0; i < esperado.size(); ++i) {
        const auto gap = std::chrono::duration_cast<milliseconds>(t[i + 1] - t[i]).count();
        // The lower bound is what proves the schedule: a second gap that stayed at 40 ms would
        // fail against 115. The 5 ms allow for timer rounding, the 400 ms above for a busy
        // machine.
        EXPECT_GE(gap, esperado[i] - 5) << i;
        EXPECT_LT(gap, esperado[i] + 400) << i;
    }
    // The feed keeps waiting; an empty kitchen still shows as empty after 250 ms.
    ASSERT_EQ(listas.size(), 1u);
    EXPECT_TRUE(listas[0].empty());
}

// An order created at the counter through the sales repository reaches the live feed.
class RedAbierta : public data::RedOperativaVentas {
public:
    // Fixed answers describing a terminal that is online with a live connection and no local
    // network, so the result does not depend on the machine's own network state.
    bool enLinea() const override { return true; }
    bool lanActiva() const override { return false; }
    bool conexionEnVivo() const override { return true; }
    void actualizarPendientes() override {}
    void avisarCaidaDeRed(const QString&) override {}
    void reintentoRapido(std::chrono::milliseconds) override {}
};

class KdsVentaTest : public VentasStandInTest {};

TEST_F(KdsVentaTest, AnOrderSentAtTheCounterAppearsOnTheFeed) {
    const QString duenio = nuevoId();
    crearPerfil(duenio, Json::object());
    // The base fixture's business is handed to the new owner, because the database rules refuse a
    // token from someone outside the business.
    admin->from("negocios").update({{"id_profile", duenio.toStdString()}}).eq("id", idNegocio.toStdString()).execute();
    auto db = std::make_shared<platform::RealtimeDatabase>(
        http, platform().firebaseDatabaseUrl.toStdString(),
        [t = platform().mintIdToken(duenio).toStdString()](bool) { return t; });
    // Default options, so the feed runs on real timers and waitUntil is enough to see its lists.
    auto fuente = std::make_shared<KdsRealtimeDataSource>(db);

    data::VentasRepositoryImpl::Colaboradores c;
    c.remoto = remoto;
    c.kds = fuente;
    c.local = ventasLocal;
    c.red = std::make_shared<RedAbierta>();
    c.preferences = preferencias;
    c.mutaciones = std::make_shared<data::MutacionesLocalDataSource>(*store);
    // The repository publishes through c.kds and listens through this function, both on the same
    // source. The lambda holds its own shared pointer, which keeps the source alive as long as the
    // repository can open streams.
    c.streamKds = [fuente](const QString& id, auto onData, auto onError) {
        return fuente->stream(id, std::move(onData), std::move(onError));
    };
    data::VentasRepositoryImpl repo(c);

    std::vector<std::vector<TicketKds>> listas;
    auto handle = repo.streamKds(idNegocio, [&](const auto& l) { listas.push_back(l); });
    domain::VentaDraft d;
    d.id = nuevoId();
    d.idNegocio = idNegocio;
    d.idUsuario = QStringLiteral("cajero");
    d.tipoEntrega = domain::TipoEntrega::llevar;
    // Matches the two lines added below, 45 each.
    d.subtotal = d.total = 90;
    for (const char* nombre : {"Taco al pastor", "Agua de jamaica"}) {
        domain::DetalleVentaDraft l;
        l.cantidad = 1;
        l.nombreProducto = QString::fromUtf8(nombre);
        l.precioUnitario = l.subtotal = 45;
        d.detalles.push_back(l);
    }
    const auto venta = repo.crearPedido(d);
    // The stream opens before the order exists, so an empty list may arrive first; wait for one
    // that has a ticket.
    ASSERT_TRUE(waitUntil([&] { return !listas.empty() && !listas.back().empty(); }));
    const auto& ticket = listas.back().front();
    // The ticket is keyed by the id of the sale the repository returned, which ties the kitchen's
    // record to the stored order.
    EXPECT_EQ(ticket.key, venta.idVenta);
    EXPECT_EQ(ticket.folio, venta.folio);
    EXPECT_EQ(ticket.tipoEntrega, domain::TipoEntrega::llevar);
    ASSERT_EQ(ticket.items.size(), 2u);
    EXPECT_EQ(ticket.items[0].nombre, "Taco al pastor");
    EXPECT_FALSE(ticket.items[0].preparado);
}

} // namespace
} // namespace korvel::test
