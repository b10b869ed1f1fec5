// Admin alerts through the sales repository against the stand-in's realtime tree: published online, queued at
// once offline and queued after their limit on a silent database. The authorisation requests: one live read per
// business whatever the number of listeners, and the inbox that finds an order's pending request.

#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/remote/kds_realtime_data_source.h"
#include "app/data/repositories/ventas/red_operativa_ventas.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/presentation/providers/notifications_provider.h"
#include "tests/integration/ventas_stand_in_fixture.h"

#include <QElapsedTimer>

#include <atomic>
#include <thread>

namespace korvel::test {
namespace {

using std::chrono::milliseconds;

// Exercises the sales repository's alerts and authorisation requests with small replacements for
// its surroundings: a network state the test can flip, a server that stays mute and an HTTP client
// that counts streams. The fixture makes a new profile the owner of the business and signs its
// database clients in as that owner. One of them, `lector`, bypasses the repository to seed the
// tree and to see what was really published. Alerts that could not be sent are read back from the
// local mutation queue, which the repositories of a test share.
class RedFija : public data::RedOperativaVentas {
public:
    bool enLinea() const override { return enLineaAhora.load(); }
    bool lanActiva() const override { return false; }
    bool conexionEnVivo() const override { return true; }
    void actualizarPendientes() override {}
    void avisarCaidaDeRed(const QString&) override {}
    void reintentoRapido(milliseconds) override {}
    // Atomic because a repository may be running on another thread, as in the slow database case.
    std::atomic<bool> enLineaAhora{true};
};

// Accepts connections and never answers: a database that is there but too slow.
class ServidorMudo {
public:
    ServidorMudo() {
        // Port 0 lets the system choose a free one, which `url()` reads back afterwards.
        _servidor.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&_servidor, &QTcpServer::newConnection, [this] {
            // One signal can stand for several waiting connections, so the loop drains them all.
            // The sockets are children of the server, which deletes them; until then they stay
            // open and silent.
            while (auto* s = _servidor.nextPendingConnection()) {
                _abiertas.push_back(s);
            }
        });
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_servidor.serverPort()); }

private:
    QTcpServer _servidor;
    std::vector<QTcpSocket*> _abiertas;
};

// Counts the live reads (event streams) opened through it.
class HttpContado : public platform::HttpClient {
public:
    explicit HttpContado(std::shared_ptr<platform::HttpClient> real) : _real(std::move(real)) {}
    platform::HttpResponse send(const platform::HttpRequest& r) override { return _real->send(r); }
    platform::HttpResponse stream(const platform::HttpRequest& r,
                                  const std::function<bool(std::string_view)>& onData) override {
        // Counted before the call, because a stream returns only when it ends and a read still in
        // progress must already show in the total.
        ++lecturas;
        return _real->stream(r, onData);
    }
    std::atomic<int> lecturas{0};

private:
    std::shared_ptr<platform::HttpClient> _real;
};

class VentasAlertasTest : public VentasStandInTest {
protected:
    void SetUp() override {
        VentasStandInTest::SetUp();
        duenio = nuevoId();
        crearPerfil(duenio, Json::object());
        admin->from("negocios")
            .update({{"id_profile", duenio.toStdString()}})
            .eq("id", idNegocio.toStdString())
            .execute();
        // Built after the owner has been given the business, since the token is minted for that
        // profile. It uses the plain HTTP client, so its traffic never enters the count of live
        // reads.
        lector = baseDatos(platform().firebaseDatabaseUrl.toStdString());
        mutaciones = std::make_shared<data::MutacionesLocalDataSource>(*store);
    }

    std::shared_ptr<platform::RealtimeDatabase> baseDatos(const std::string& url,
                                                          std::shared_ptr<platform::HttpClient> cliente = {}) {
        // The token is minted once, when the database object is built, and the same one is
        // returned whatever flag the callback receives. `duenio` must therefore be set before this
        // is called.
        return std::make_shared<platform::RealtimeDatabase>(
            cliente ? cliente : http, url, [t = platform().mintIdToken(duenio).toStdString()](bool) { return t; });
    }

    std::unique_ptr<data::VentasRepositoryImpl> repositorio(std::shared_ptr<data::KdsRealtimeDataSource> fuente,
                                                            milliseconds limiteAlerta = milliseconds(3000)) {
        data::VentasRepositoryImpl::Colaboradores c;
        c.remoto = remoto;
        // The same source serves both roles, so alerts and live requests go through one database
        // client.
        c.kds = fuente;
        c.kdsFeed = fuente;
        c.local = ventasLocal;
        // Every repository built here shares this network state and the queue below, so flipping
        // the state or reading the queue covers them all.
        c.red = red;
        c.preferences = preferencias;
        c.mutaciones = mutaciones;
        data::VentasRepositoryImpl::Tiempos t;
        t.alerta = limiteAlerta;
        return std::make_unique<data::VentasRepositoryImpl>(c, t);
    }

    static domain::AlertaAdminInformativa alerta(const QString& idNegocio) {
        domain::AlertaAdminInformativa a;
        a.idCajero = QStringLiteral("emp-7");
        a.nombreCajero = QStringLiteral("Ana");
        a.idNegocio = idNegocio;
        a.monto = 250.5;
        a.motivo = QStringLiteral("Cierre autorizado");
        a.tipo = QStringLiteral("cierre_caja");
        a.titulo = QStringLiteral("Cierre de Caja Realizado");
        a.folio = QStringLiteral("F-12");
        a.metadata = Json{{"diferencia", -20.0}};
        return a;
    }

    std::string nodo(const char* hijo) const { return "negocios/" + idNegocio.toStdString() + "/" + hijo; }

    std::vector<data::MutacionOperativaCache> alertasEnCola() const {
        std::vector<data::MutacionOperativaCache> filas;
        for (auto& fila : mutaciones->getPendientes()) {
            if (fila.tipo == u"alerta_admin") {
                filas.push_back(fila);
            }
        }
        return filas;
    }

    QString duenio;
    std::shared_ptr<RedFija> red = std::make_shared<RedFija>();
    std::shared_ptr<platform::RealtimeDatabase> lector;
    std::shared_ptr<data::MutacionesLocalDataSource> mutaciones;
};

TEST_F(VentasAlertasTest, AnAlertIsPublishedOnlineQueuedAtOnceOfflineAndQueuedAfterItsLimitWhenSlow) {
    auto repo = repositorio(
        std::make_shared<data::KdsRealtimeDataSource>(baseDatos(platform().firebaseDatabaseUrl.toStdString())));

    // Online: one record in the tree with the operator, amount, folio, reason, metadata and its own key.
    repo->emitirAlertaAdminInformativa(alerta(idNegocio));
    // Read without waiting: the record must already be in the tree when the emitting call returns.
    const Json todas = lector->get(nodo("alertas_admin"));
    ASSERT_TRUE(todas.is_object());
    ASSERT_EQ(todas.size(), 1u);
    const Json& guardada = todas.begin().value();
    EXPECT_EQ(guardada["idAlerta"], todas.begin().key());
    EXPECT_EQ(guardada["tipo"], "cierre_caja");
    EXPECT_EQ(guardada["titulo"], "Cierre de Caja Realizado");
    EXPECT_EQ(guardada["cajeroNombre"], "Ana");
    EXPECT_EQ(guardada["cajeroId"], "emp-7");
    EXPECT_EQ(guardada["monto"], 250.5);
    EXPECT_EQ(guardada["folio"], "F-12");
    EXPECT_EQ(guardada["metadata"]["diferencia"], -20.0);
    EXPECT_TRUE(alertasEnCola().empty());

    // Offline: queued at once, nothing sent; the payload the digest reads, the folio as the entity.
    red->enLineaAhora = false;
    auto sinFolio = alerta(idNegocio);
    sinFolio.folio.reset();
    sinFolio.metadata.reset();
    QElapsedTimer reloj;
    reloj.start();
    repo->emitirAlertaAdminInformativa(alerta(idNegocio));
    repo->emitirAlertaAdminInformativa(sinFolio);
    // The alert limit is 3000 ms by default, so two calls within one second cannot have waited it
    // out.
    EXPECT_LT(reloj.elapsed(), 1000);
    EXPECT_EQ(lector->get(nodo("alertas_admin")).size(), 1u);
    auto cola = alertasEnCola();
    ASSERT_EQ(cola.size(), 2u);
    // An empty optional orders below any value, so descending order puts F-12 first and the alert
    // without a folio second, however the queue returned them.
    std::sort(cola.begin(), cola.end(), [](const auto& a, const auto& b) { return a.idEntidad > b.idEntidad; });
    EXPECT_EQ(cola[0].idNegocio, idNegocio);
    EXPECT_EQ(cola[0].idEntidad, QStringLiteral("F-12"));
    // Compared as parsed JSON, so key order and spacing do not matter. Full equality also rules
    // out extra fields, such as the `idAlerta` seen in the published record.
    EXPECT_EQ(Json::parse(cola[0].payloadJson.toStdString()),
              Json::parse(R"({"tipo":"cierre_caja","titulo":"Cierre de Caja Realizado","cajeroNombre":"Ana",
                              "cajeroId":"emp-7","monto":250.5,"folio":"F-12","motivo":"Cierre autorizado",
                              "metadata":{"diferencia":-20.0}})"));
    EXPECT_FALSE(cola[1].idEntidad.has_value());
    const Json sinMeta = Json::parse(cola[1].payloadJson.toStdString());
    // A missing folio is written as empty text while the row's entity stays unset; missing
    // metadata leaves its key out altogether.
    EXPECT_EQ(sinMeta["folio"], "");
    EXPECT_FALSE(sinMeta.contains("metadata"));

    // Online but the database never answers: queued once the limit ran out, and the caller sees no error.
    red->enLineaAhora = true;
    ServidorMudo mudo;
    auto lento = repositorio(std::make_shared<data::KdsRealtimeDataSource>(baseDatos(mudo.url())), milliseconds(400));
    std::atomic<bool> listo{false};
    // The call blocks until its limit, so it gets its own thread and leaves this one, where the
    // mute server lives, free to accept the connection.
    std::thread hilo([&] {
        lento->emitirAlertaAdminInformativa(alerta(idNegocio));
        listo = true;
    });
    reloj.restart();
    // An expectation and not an assertion: returning early would destroy a thread not yet joined,
    // which terminates the process.
    EXPECT_TRUE(waitUntil([&] { return listo.load(); }, std::chrono::seconds(5)));
    hilo.join();
    // The clock restarts after the thread was launched and may miss the first moments of the call,
    // so 350 leaves 50 ms of slack under the 400 ms limit.
    EXPECT_GE(reloj.elapsed(), 350);
    // The two alerts queued offline plus this one.
    EXPECT_EQ(alertasEnCola().size(), 3u);
}

TEST_F(VentasAlertasTest, ListenersOfOneBusinessShareOneLiveReadOfTheRequests) {
    auto contado = std::make_shared<HttpContado>(http);
    auto repo = repositorio(std::make_shared<data::KdsRealtimeDataSource>(
        baseDatos(platform().firebaseDatabaseUrl.toStdString(), contado)));
    const std::string raiz = nodo("solicitudes_cancelacion");
    lector->set(raiz, Json::parse(R"({"r1": {"folio": "A-1", "creadoEn": 1750000000000}})"));

    std::vector<std::vector<domain::SolicitudCancelacion>> primero;
    std::vector<std::vector<domain::SolicitudCancelacion>> segundo;
    auto a = repo->streamSolicitudesCancelacion(idNegocio, [&](const auto& l) { primero.push_back(l); });
    ASSERT_TRUE(waitUntil([&] { return !primero.empty(); }));
    // A late listener gets the current list at once, over the same read.
    auto b = repo->streamSolicitudesCancelacion(idNegocio, [&](const auto& l) { segundo.push_back(l); });
    ASSERT_TRUE(waitUntil([&] { return !segundo.empty(); }));
    ASSERT_EQ(segundo.back().size(), 1u);
    EXPECT_EQ(segundo.back()[0].folio, "A-1");
    EXPECT_EQ(contado->lecturas.load(), 1);

    // The first leaves; the second still hears changes; the read stays one.
    a.reset();
    const auto antes = primero.size();
    lector->set(raiz + "/r2", Json::parse(R"({"folio": "A-2", "creadoEn": 1750000500000})"));
    ASSERT_TRUE(waitUntil([&] { return segundo.back().size() == 2; }));
    // The second request is dated 500,000 ms after the first, so it moves to the front although it
    // was added last.
    EXPECT_EQ(segundo.back()[0].folio, "A-2") << "newest first";
    EXPECT_EQ(primero.size(), antes);
    EXPECT_EQ(contado->lecturas.load(), 1);

    // Once everyone left, a new listener opens a fresh read.
    b.reset();
    std::vector<std::vector<domain::SolicitudCancelacion>> tercero;
    auto c = repo->streamSolicitudesCancelacion(idNegocio, [&](const auto& l) { tercero.push_back(l); });
    ASSERT_TRUE(waitUntil([&] { return !tercero.empty() && tercero.back().size() == 2; }));
    // The total rises from one to two, which shows that the shared read was not kept once its last
    // listener had gone.
    EXPECT_EQ(contado->lecturas.load(), 2);
}

TEST_F(VentasAlertasTest, TheInboxFindsAnOrdersPendingRequestOfItsOwnBusinessOnly) {
    // Given to the same owner, so access rights alone would not hide its requests; the inbox has
    // to keep the businesses apart by itself.
    const QString otro = crearNegocio(QStringLiteral("Otra sucursal"), duenio);
    const std::string nodoOtro = "negocios/" + otro.toStdString() + "/solicitudes_cancelacion";
    // The same order id under another business the owner also reads.
    lector->set(nodoOtro + "/v-1",
                Json::parse(R"({"folio": "B-9", "estado": "pendiente", "creadoEn": 1750000000000})"));
    // This id exists only under the other business, so finding it while the first one is watched
    // would prove a mix-up.
    lector->set(nodoOtro + "/v-2",
                Json::parse(R"({"folio": "B-10", "estado": "pendiente", "creadoEn": 1750000100000})"));
    std::shared_ptr<data::VentasRepositoryImpl> repo = repositorio(
        std::make_shared<data::KdsRealtimeDataSource>(baseDatos(platform().firebaseDatabaseUrl.toStdString())));
    ui::NotificationsProvider bandeja(repo);
    int avisos = 0;
    QObject::connect(&bandeja, &ui::NotificationsProvider::changed, [&] { ++avisos; });
    bandeja.start(idNegocio, domain::UserRole::cajero, false, QStringLiteral("emp-1"));

    const std::string propio = nodo("solicitudes_cancelacion") + "/v-1";
    lector->set(propio, Json::parse(R"({"folio": "A-1", "estado": "pendiente", "creadoEn": 1750000000000,
                                       "solicitadoPor": "Ana", "tipo": "total"})"));
    ASSERT_TRUE(waitUntil([&] { return bandeja.getSolicitudPendiente(QStringLiteral("v-1")).has_value(); }));
    EXPECT_EQ(bandeja.getSolicitudPendiente(QStringLiteral("v-1"))->folio, "A-1") << "this business's request";
    EXPECT_FALSE(bandeja.getSolicitudPendiente(QStringLiteral("v-2"))) << "another business's request is never seen";
    EXPECT_EQ(bandeja.solicitudes().size(), 1u);

    // Approved elsewhere: still listed, no longer pending.
    const int antes = avisos;
    // Only the state changes and the other fields stay, so the request remains in the list and
    // just stops counting as pending.
    lector->update(propio, Json{{"estado", "aprobada"}});
    ASSERT_TRUE(waitUntil([&] { return !bandeja.getSolicitudPendiente(QStringLiteral("v-1")); }));
    EXPECT_EQ(bandeja.solicitudes().size(), 1u);
    EXPECT_GT(avisos, antes);

    // Another business watched: its own requests, none of the first one's.
    bandeja.start(otro, domain::UserRole::cajero, false, QStringLiteral("emp-1"));
    // Exactly two: the old list held one request and a mixture of both businesses would hold
    // three. The shared id v-1 must now give B-9 and no longer A-1.
    ASSERT_TRUE(waitUntil([&] { return bandeja.solicitudes().size() == 2; }));
    EXPECT_EQ(bandeja.getSolicitudPendiente(QStringLiteral("v-1"))->folio, "B-9");

    // Stopped: empty, and later changes never arrive.
    bandeja.stop();
    EXPECT_TRUE(bandeja.solicitudes().empty());
    lector->set(nodoOtro + "/v-3",
                Json::parse(R"({"folio": "B-11", "estado": "pendiente", "creadoEn": 1750000200000})"));
    // The condition is never true, so this is simply a 300 ms wait in which a late change could
    // still arrive; its result does not matter.
    waitUntil([] { return false; }, milliseconds(300));
    EXPECT_TRUE(bandeja.solicitudes().empty());
    EXPECT_FALSE(bandeja.idNegocio());
}

} // namespace
} // namespace korvel::test
