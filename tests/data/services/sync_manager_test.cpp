/*
 * Runs the sync manager against a local store and in-memory fakes, and checks what a pass sends,
 * marks as synced, sets aside or leaves queued. A test queues sales or changes through the
 * fixture, sets hooks on the fakes to fail chosen calls, runs pase() and then reads both the store
 * and the fakes' records. The manager is built at the first manager() call, so a collaborator to
 * be left out is removed before that. Its timers follow a clock the tests move by hand, while the
 * end of a pass arrives as a Qt signal the tests wait for.
 */
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/traspaso.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/local/registros_aparcados_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/models/local/venta_draft_map.h"
#include "app/data/services/sync/sync_manager.h"
#include "app/platform/preferences/preferences.h"
#include "tests/data/local_store_fixture.h"
#include "tests/data/services/sync_fakes.h"
#include "tests/support/manual_timers.h"
#include "tests/support/qstring_printer.h"

#include <QSignalSpy>
#include <QTest>

#include <latch>

using namespace korvel;
using namespace korvel::test;
using data::SyncManager;
using Json = core::json::Json;

namespace {

// Preferences in memory: the module settings of the kitchen's printer mode.
class PreferenciasMemoria : public platform::Preferences {
public:
    // Text values are the one kind kept. The setters for other types drop what they get, and their
    // getters answer as if the key had never been set.
    std::map<QString, QString> textos;
    std::optional<QString> getString(const QString& k) const override {
        const auto it = textos.find(k);
        return it == textos.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<bool> getBool(const QString&) const override { return std::nullopt; }
    std::optional<qint64> getInt(const QString&) const override { return std::nullopt; }
    std::optional<double> getDouble(const QString&) const override { return std::nullopt; }
    std::optional<QStringList> getStringList(const QString&) const override { return std::nullopt; }
    void setString(const QString& k, const QString& v) override { textos[k] = v; }
    void setBool(const QString&, bool) override {}
    void setInt(const QString&, qint64) override {}
    void setDouble(const QString&, double) override {}
    void setStringList(const QString&, const QStringList&) override {}
    bool contains(const QString& k) const override { return textos.contains(k); }
    void remove(const QString& k) override { textos.erase(k); }
    QStringList keys() const override { return {}; }
    void clear() override { textos.clear(); }
};

// A draft of 100 with two lines, of which the first has the line id l1 and the second has none.
// The kitchen test relies on that difference: it expects l1 alone to be published.
QString draftJson(domain::TipoEntrega tipo = domain::TipoEntrega::local) {
    domain::VentaDraft draft;
    draft.idNegocio = QStringLiteral("n1");
    draft.idUsuario = QStringLiteral("u1");
    draft.tipoEntrega = tipo;
    draft.subtotal = 100;
    draft.total = 100;
    domain::DetalleVentaDraft linea;
    linea.idDetalle = QStringLiteral("l1");
    linea.idProducto = QStringLiteral("p1");
    linea.precioUnitario = 100;
    draft.detalles.push_back(linea);
    domain::DetalleVentaDraft sinId;
    sinId.idProducto = QStringLiteral("p2");
    draft.detalles.push_back(sinId);
    // Goes through draftToMap, so the queued text has the shape the app's own code gives a draft.
    return QString::fromStdString(core::json::dump(data::draftToMap(draft)));
}

// The cash charge that matches pagadaEnServidor(): same method, amount received, change and cut.
// Changing a value on one side alone would make the backend's payment look like someone else's.
QString cobroJson(const std::optional<QString>& idCorte = QStringLiteral("c1")) {
    Json cobro{{"metodoPago", "efectivo"}, {"montoRecibido", 100}, {"redondeo", 0}, {"cambio", 0}};
    // Without a cut the key is left out altogether rather than written as null.
    if (idCorte) {
        cobro["idCorte"] = idCorte->toStdString();
    }
    return QString::fromStdString(cobro.dump());
}

class SyncManagerTest : public LocalStoreTest {
public:
    void SetUp() override {
        // The base goes first because the three local sources below are built on its store().
        LocalStoreTest::SetUp();
        ventasLocal = std::make_shared<data::VentasLocalDataSource>(store());
        mutaciones = std::make_shared<data::MutacionesLocalDataSource>(store());
        aparcados = std::make_shared<data::RegistrosAparcadosLocalDataSource>(store());
        colaboradores.ventasLocal = ventasLocal;
        colaboradores.mutaciones = mutaciones;
        colaboradores.aparcados = aparcados;
        colaboradores.preferences = preferencias;
        colaboradores.ventas = ventas;
        colaboradores.kds = kds;
        colaboradores.cortesCaja = cortes;
        colaboradores.mesas = mesas;
        colaboradores.actividad = actividad;
        colaboradores.lan = lan;
    }

    // Built on first use, so a test can still remove a collaborator or fill a fake before the
    // manager exists. Later calls return the same instance, which keeps its pending count and sync
    // version from one pass to the next.
    SyncManager& manager() {
        if (!_manager) {
            SyncManager::Tiempos tiempos;
            // Timers and clock both come from reloj, so retries and periodic ticks fire when a
            // test calls avanzar() and not as real time goes by.
            tiempos.temporizadores = reloj.fabrica();
            tiempos.reloj = reloj.reloj();
            _manager = std::make_unique<SyncManager>(colaboradores, tiempos);
            // The first callback, the session check, is left empty. The second collects the
            // messages of a revoked terminal, so tests can count how often it was reported.
            _manager->configureAuthCallbacks({}, [this](const QString& mensaje) { revocaciones << mensaje; });
        }
        return *_manager;
    }

    // Runs one pass and waits until its outcome reached the GUI side.
    SyncManager::ResultadoPase pase() {
        // The spy has to exist before the trigger, or a pass that ends quickly could emit its
        // signal unseen and the wait would run out.
        QSignalSpy fin(&manager(), &SyncManager::passFinished);
        auto future = manager().triggerSync();
        EXPECT_TRUE(fin.wait(10000));
        return future.result();
    }

    // Queues a sale a day apart from the previous one, so the queue's order is fixed.
    void encolarVenta(const QString& id, const QString& draft, const std::optional<QString>& cobro = std::nullopt,
                      const QString& ventaJson = {}) {
        // Today, a moment apart, so the queue's order is fixed and the day cache holds the sale.
        core::ScopedFixedClock fijo(_inicio.addMSecs(10 * ++_orden));
        // Runs under the fixed clock, so the sale is stamped 10 ms after the one queued before it.
        // Two sales with the same stamp would leave it open which is sent first.
        ventasLocal->queueVentaNueva(draft, QStringLiteral("n1"), id);
        if (cobro) {
            ventasLocal->queueCobro(*cobro, id);
        }
        // Gives the sale a cached copy of its own, which is how a test plants an offline folio.
        if (!ventaJson.isEmpty()) {
            ventasLocal->saveVentaReconstituida(id, ventaJson);
        }
    }
    void encolarMutacion(const QString& tipo, const QString& idNegocio, const Json& payload) {
        // Uses the same counter as encolarVenta() but steps of a minute from a fixed noon, so
        // changes replay in the order a test queues them.
        core::ScopedFixedClock fijo(QDateTime(QDate(2025, 3, 1), QTime(12, 0)).addSecs(60 * ++_orden));
        mutaciones->encolar(tipo, idNegocio, payload);
    }
    // A sale with no row in the cache counts as not synced.
    bool sincronizada(const QString& id) {
        const auto row = ventasLocal->getVentaCacheById(id);
        return row && row->isSynced;
    }
    // The folio has the form S-v1, unlike the F-1 the fake gives out, so an order planted by a
    // test can be told from one created through a call.
    domain::Venta enServidor(const QString& id, domain::EstadoVenta estado = domain::EstadoVenta::pendientePago) {
        domain::Venta venta;
        venta.idVenta = id;
        venta.idNegocio = QStringLiteral("n1");
        venta.folio = QStringLiteral("S-") + id;
        venta.estadoVenta = estado;
        return venta;
    }
    // The order as the backend holds it once paid by a charge: this device's queued one (cobroJson()) unless
    // another method is given.
    domain::Venta pagadaEnServidor(const QString& id, domain::MetodoPago metodo = domain::MetodoPago::efectivo) {
        // The amounts and the cut repeat those of cobroJson(). With another method, such as card,
        // the order reads as paid by a different charge.
        domain::Venta venta = enServidor(id, domain::EstadoVenta::pagada);
        venta.metodoPago = metodo;
        venta.montoRecibido = 100;
        venta.cambio = 0;
        venta.idCorte = QStringLiteral("c1");
        return venta;
    }

    // The three local sources are made in SetUp() because they need the open store; the fakes
    // below need nothing and are made along with the fixture.
    std::shared_ptr<data::VentasLocalDataSource> ventasLocal;
    std::shared_ptr<data::MutacionesLocalDataSource> mutaciones;
    std::shared_ptr<data::RegistrosAparcadosLocalDataSource> aparcados;
    std::shared_ptr<PreferenciasMemoria> preferencias = std::make_shared<PreferenciasMemoria>();
    std::shared_ptr<FakeVentasSync> ventas = std::make_shared<FakeVentasSync>();
    std::shared_ptr<FakeKdsSync> kds = std::make_shared<FakeKdsSync>();
    std::shared_ptr<FakeCortesSync> cortes = std::make_shared<FakeCortesSync>();
    std::shared_ptr<FakeMesasSync> mesas = std::make_shared<FakeMesasSync>();
    std::shared_ptr<FakeActividadSync> actividad = std::make_shared<FakeActividadSync>();
    std::shared_ptr<FakeLanSync> lan = std::make_shared<FakeLanSync>();
    // What the manager is built with. A test that resets a member here does so ahead of its first
    // manager() call.
    SyncManager::Colaboradores colaboradores;
    RelojManual reloj;
    QStringList revocaciones;

protected:
    // Declared after the fakes, the clock and revocaciones, so it is destroyed before them; its
    // callback writes to revocaciones and its timers come from reloj.
    std::unique_ptr<SyncManager> _manager;
    // Shared by sales and changes and raised before each use, so no two records of one kind get
    // the same time.
    int _orden = 0;
    // Two seconds in the past, so that the few sales a test queues, 10 ms apart, are not stamped
    // later than the real time.
    const QDateTime _inicio = QDateTime::currentDateTime().addSecs(-2);
};

// One queued sale (v1), then a plain one after it (v2) that shows whether the queue went on.
struct CasoPase {
    const char* nombre;
    // When false, v1 is queued with an empty object in place of a draft, so there is nothing to
    // create the order from and the pass starts by reading it.
    bool conDraft;
    std::optional<QString> cobro;
    // Runs before anything is queued or the manager is built. It may be empty when the fakes'
    // defaults will do.
    std::function<void(SyncManagerTest&)> preparar;
    // Also true for a sale that was purged because there was nothing left to send.
    bool v1Sincronizada;
    bool v1Apartada;
    bool v2Sincronizada;
    // The calls that name v1, in exact order, so an extra retry or a missing read fails the case.
    QStringList llamadasV1;
    int revocaciones = 0;
};

// Joins the fixture with the table's row, so that preparar can be handed the running test itself.
class SyncPassOutcomeTest : public SyncManagerTest, public ::testing::WithParamInterface<CasoPase> {};

const QString v1 = QStringLiteral("v1");

} // namespace

TEST_P(SyncPassOutcomeTest, OneQueuedSale) {
    const CasoPase& caso = GetParam();
    // Calling an empty std::function would throw, and several rows have none.
    if (caso.preparar) {
        caso.preparar(*this);
    }
    encolarVenta(v1, caso.conDraft ? draftJson() : QStringLiteral("{}"), caso.cobro);
    encolarVenta(QStringLiteral("v2"), draftJson());

    pase();

    EXPECT_EQ(sincronizada(v1), caso.v1Sincronizada);
    EXPECT_EQ(aparcados->ids(QStringLiteral("venta")).contains(v1), caso.v1Apartada);
    EXPECT_EQ(sincronizada(QStringLiteral("v2")), caso.v2Sincronizada);
    QStringList llamadasV1;
    for (const auto& llamada : ventas->llamadas) {
        // Keeps the calls about v1; those for v2 are judged by whether it ended up synced.
        if (llamada.contains(u"v1")) {
            llamadasV1 << llamada;
        }
    }
    EXPECT_EQ(llamadasV1, caso.llamadasV1);
    EXPECT_EQ(revocaciones.size(), caso.revocaciones);
    // A sale counts as pending when it is neither synced nor set aside. With an expired session
    // both stay, so 1 + 1 = 2; with v1 set aside and v2 sent it is 0 + 0.
    EXPECT_EQ(manager().pendingCount(), (caso.v1Sincronizada ? 0
                                         : caso.v1Apartada   ? 0
                                                             : 1) +
                                            (caso.v2Sincronizada ? 0 : 1));
}

// Each row gives the sale's draft and charge, the preparation, the expected state of v1 (synced,
// set aside) and of v2 (synced), and the calls for v1. When both flags of v1 are false, the sale
// is still in the queue for a later pass.
INSTANTIATE_TEST_SUITE_P(
    Tabla, SyncPassOutcomeTest,
    ::testing::Values(
        CasoPase{"CreateOk", true, std::nullopt, {}, true, false, true, {"crear:v1"}},
        CasoPase{"CreateAndCharge", true, cobroJson(), {}, true, false, true, {"crear:v1", "cobrar:v1:c1", "leer:v1"}},
        CasoPase{"CreateFailedThenFound",
                 true,
                 std::nullopt,
                 [](SyncManagerTest& t) {
                     // The first attempt's answer was lost after the backend stored the order.
                     t.ventas->antesDeCrear = [&t](const QString& id) {
                         if (id == v1) {
                             // Stored first and thrown afterwards, so the creation fails for the
                             // caller while the read that follows finds the order, and v1 ends as
                             // synced.
                             t.ventas->servidor[id] = t.enServidor(id);
                             throw caidaRed();
                         }
                     };
                 },
                 true,
                 false,
                 true,
                 {"crear:v1", "leer:v1"}},
        CasoPase{"NotFoundWithDraftStaysQueued",
                 true,
                 std::nullopt,
                 [](SyncManagerTest& t) {
                     // Nothing is stored here, so the read finds no order either. The draft is
                     // still at hand, so v1 waits for the next pass, and v2 goes out regardless.
                     t.ventas->antesDeCrear = [](const QString& id) {
                         if (id == v1) {
                             throw caidaRed();
                         }
                     };
                 },
                 false,
                 false,
                 true,
                 {"crear:v1", "leer:v1"}},
        CasoPase{"NotFoundWithoutDraftOrChargeIsPurged", false, std::nullopt, {}, true, false, true, {"leer:v1"}},
        CasoPase{"NotFoundChargeWaitsForItsOrder", false, cobroJson(), {}, false, false, true, {"leer:v1"}},
        CasoPase{"AlreadyCharged",
                 false,
                 cobroJson(),
                 [](SyncManagerTest& t) {
                     // Still unpaid when the pass first reads it, so the charge is sent.
                     t.ventas->servidor[v1] = t.enServidor(v1);
                     // This charge's earlier try landed between the read and this one.
                     t.ventas->antesDeCobrar = [&t](const QString& id, const data::CobroEnCola&) {
                         // Marks the order as paid and then refuses the charge. The second read
                         // shows a payment equal to the queued one, so the sale counts as done
                         // instead of being set aside.
                         t.ventas->servidor[id] = t.pagadaEnServidor(id);
                         throw domain::VentaYaCobradaException(QStringLiteral("ya cobrada"));
                     };
                 },
                 true,
                 false,
                 true,
                 {"leer:v1", "cobrar:v1:c1", "leer:v1"}},
        CasoPase{"PaidOnBackendByThisChargeSkipsIt",
                 false,
                 cobroJson(),
                 [](SyncManagerTest& t) { t.ventas->servidor[v1] = t.pagadaEnServidor(v1); },
                 true,
                 false,
                 true,
                 {"leer:v1"}},
        CasoPase{"PaidOnBackendByThisChargeWithoutItsDroppedCut",
                 false,
                 cobroJson(),
                 [](SyncManagerTest& t) {
                     // An earlier pass charged it without the cut unknown here and on the backend.
                     domain::Venta venta = t.pagadaEnServidor(v1);
                     // The other payment details still match, so a missing cut alone does not make
                     // this another charge.
                     venta.idCorte.reset();
                     t.ventas->servidor[v1] = venta;
                 },
                 true,
                 false,
                 true,
                 {"leer:v1"}},
        CasoPase{
            "PaidOnBackendByAnotherChargeIsSetAside",
            false,
            cobroJson(),
            [](SyncManagerTest& t) { t.ventas->servidor[v1] = t.pagadaEnServidor(v1, domain::MetodoPago::tarjeta); },
            false,
            true,
            true,
            {"leer:v1"}},
        CasoPase{"ChargeIntoARefusedCutIsSetAsideUncharged",
                 true,
                 cobroJson(),
                 [](SyncManagerTest& t) { t.cortes->rechazados << QStringLiteral("c1"); },
                 false,
                 true,
                 true,
                 {"crear:v1"}},
        CasoPase{"MissingCutStillQueuedHereWaits",
                 true,
                 cobroJson(),
                 [](SyncManagerTest& t) {
                     // The cut is still waiting on this device and may reach the backend later, so
                     // the charge is kept rather than sent without it.
                     t.cortes->cortesEnCola << QStringLiteral("c1");
                     t.ventas->antesDeCobrar = [](const QString&, const data::CobroEnCola& cobro) {
                         // Refuses only charges that name a cut, so a retry without one would go
                         // through; the expected calls show that none is made.
                         if (cobro.idCorte) {
                             throw errorBackend("23503",
                                                QStringLiteral("insert or update on table \"ventas\" violates "
                                                               "foreign key constraint \"ventas_id_corte_fkey\""),
                                                409);
                         }
                     };
                 },
                 false,
                 false,
                 true,
                 {"crear:v1", "cobrar:v1:c1"}},
        CasoPase{"MissingCutUnknownHereChargesWithoutIt",
                 true,
                 cobroJson(),
                 [](SyncManagerTest& t) {
                     t.ventas->antesDeCobrar = [](const QString&, const data::CobroEnCola& cobro) {
                         // The first try names c1 and fails; the second, logged as cobrar:v1:-,
                         // passes this check and pays the order.
                         if (cobro.idCorte) {
                             // Here the column is named in the details and not in the message,
                             // unlike the previous case, so the two rows cover both places.
                             throw errorBackend("23503", QStringLiteral("violates foreign key"), 409,
                                                QStringLiteral("Key (id_corte)=(c1) is not present in table "
                                                               "\"cortes_caja\"."));
                         }
                     };
                 },
                 true,
                 false,
                 true,
                 {"crear:v1", "cobrar:v1:c1", "cobrar:v1:-", "leer:v1"}},
        CasoPase{"ExpiredSessionStopsTheQueue",
                 true,
                 std::nullopt,
                 [](SyncManagerTest& t) {
                     // Fails for every sale, unlike the hooks that pick out v1. The error concerns
                     // the session and not the order, so neither sale is synced or set aside.
                     t.ventas->antesDeCrear = [](const QString&) {
                         throw errorBackend("PGRST301", QStringLiteral("JWT expired"), 401);
                     };
                 },
                 false,
                 false,
                 false,
                 {"crear:v1", "leer:v1"}},
        CasoPase{"IdHolding403IsNotAnAuthorisationError",
                 true,
                 std::nullopt,
                 [](SyncManagerTest& t) {
                     t.ventas->antesDeCrear = [](const QString& id) {
                         if (id == v1) {
                             // The digits 401 and 403 are part of an order id in the text, and the
                             // error is a timeout. Taking them for a status would stop the queue,
                             // and v2 would not be synced.
                             throw platform::NetworkException(
                                 platform::NetworkException::Kind::Timeout,
                                 QStringLiteral("pedido 7f403a1e-0000-4401-8000-000000000403 sin respuesta"));
                         }
                     };
                 },
                 false,
                 false,
                 true,
                 {"crear:v1", "leer:v1"}},
        CasoPase{"RevocationEndsTheSessionOnce",
                 true,
                 std::nullopt,
                 [](SyncManagerTest& t) {
                     // P0001 is the code of an exception raised in a PostgreSQL function, so it is
                     // the message that tells a revocation from other refusals. One report is
                     // expected although two sales are queued.
                     t.ventas->antesDeCrear = [](const QString&) {
                         throw errorBackend("P0001", QStringLiteral("TERMINAL_REVOCADA"), 400);
                     };
                 },
                 false,
                 false,
                 false,
                 {"crear:v1", "leer:v1"},
                 1},
        CasoPase{"RefusedForGoodIsSetAsideAndTheQueueGoesOn",
                 true,
                 std::nullopt,
                 [](SyncManagerTest& t) {
                     t.ventas->antesDeCrear = [](const QString& id) {
                         if (id == v1) {
                             // The same code as for a missing cut, but the text speaks of a table,
                             // so this is a refusal of the order itself and v1 is set aside.
                             throw errorBackend("23503", QStringLiteral("la mesa ya no existe"), 409);
                         }
                     };
                 },
                 false,
                 true,
                 true,
                 {"crear:v1", "leer:v1"}},
        CasoPase{"RowOfAnotherBusinessIsSetAside",
                 true,
                 std::nullopt,
                 [](SyncManagerTest& t) {
                     t.ventas->antesDeCrear = [](const QString& id) {
                         if (id == v1) {
                             // A 403 that comes from a row-level security refusal of this one row.
                             // It must not be taken for a lost session, since v2 can still be
                             // sent.
                             throw errorBackend("42501", QStringLiteral("new row violates row-level security"), 403);
                         }
                     };
                 },
                 false,
                 true,
                 true,
                 {"crear:v1", "leer:v1"}}),
    [](const ::testing::TestParamInfo<CasoPase>& info) { return std::string(info.param.nombre); });

TEST_F(SyncManagerTest, ReplacesTheOfflineFolioAndHandsTheOfficialOnesToTheLocalNetwork) {
    // Starts offline, so that the end of the pass has a local network to bring back.
    lan->activo = true;
    encolarVenta(v1, draftJson(), std::nullopt, QStringLiteral(R"({"folio":"off-0042"})"));
    const auto resultado = pase();

    EXPECT_EQ(resultado.ventasSincronizadas, 1);
    const auto fila = ventasLocal->getVentaCacheById(v1);
    const auto cache = Json::parse(fila->ventaJson->toStdString());
    EXPECT_EQ(cache["folio"], "F-1");
    // The folio printed while offline is kept beside the official one, so the sale can still be
    // found by either.
    EXPECT_EQ(cache["folio_offline"], "off-0042");
    // The sale has to be updated in place; a second row would show it twice in the day's history.
    EXPECT_EQ(ventasLocal->getHistorialDiaCache(QStringLiteral("n1")).size(), 1u);
    // The list is compared whole: one switch to online mode and no other call.
    EXPECT_EQ(lan->llamadas, QStringList{QStringLiteral("online")});
    EXPECT_EQ(lan->ultimosFolios.value(v1), QStringLiteral("F-1"));
    EXPECT_EQ(manager().syncVersion(), 1);
}

TEST_F(SyncManagerTest, KitchenFeedRules) {
    struct Caso {
        const char* nombre;
        bool impresora;
        domain::TipoEntrega tipo;
        bool cobrada;
        bool publicada;
        bool preparada;
    };
    // Columns after the name: printer mode, delivery type, paid, published, published as prepared.
    // The rows show that a paid local order is not published, and that printer mode still
    // publishes a delivery order, already marked as prepared.
    const std::vector<Caso> casos = {
        {"local", false, domain::TipoEntrega::local, false, true, false},
        {"local paid", false, domain::TipoEntrega::local, true, false, false},
        {"printer local", true, domain::TipoEntrega::local, false, false, false},
        {"printer delivery", true, domain::TipoEntrega::domicilio, true, true, true},
    };
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Cleared for each row, so the count below speaks of this row's sale alone.
        kds->publicadas.clear();
        // The printer setting is JSON text held inside a JSON string, so it has to be decoded
        // twice; the other rows use a plain empty object.
        preferencias->textos[QStringLiteral("modulos_n1")] =
            caso.impresora ? QStringLiteral(R"("{\"modo_kds\":\"impresora\"}")") : QStringLiteral("{}");
        // A new id for each row, k1 to k4, because the store and the fakes carry over from row to
        // row.
        const QString id = QStringLiteral("k%1").arg(++n);
        encolarVenta(id, draftJson(caso.tipo), caso.cobrada ? std::optional(cobroJson()) : std::nullopt);
        pase();
        EXPECT_TRUE(sincronizada(id));
        // Has to be an ASSERT: the checks below read publicadas[0], which doesn't exist if nothing
        // was published.
        ASSERT_EQ(kds->publicadas.size(), caso.publicada ? 1u : 0u);
        if (caso.publicada) {
            // The draft has two lines; the one without an id is left out.
            EXPECT_EQ(kds->publicadas[0].lineas, QStringList{QStringLiteral("l1")});
            EXPECT_EQ(kds->publicadas[0].conMeta, caso.impresora);
            EXPECT_EQ(kds->publicadas[0].todasPreparadas, caso.preparada);
        }
    }
}

TEST_F(SyncManagerTest, ChargeQueuedDuringAPassGoesWithTheNextAndTheOrderIsCreatedOnce) {
    encolarVenta(v1, draftJson());
    // The first latch tells the test that the creation is under way; the second holds the creation
    // there until the charge has been queued.
    std::latch dentro(1);
    std::latch seguir(1);
    ventas->antesDeCrear = [&](const QString&) {
        // The call is logged before the hook runs, so the count is already 1 for the first
        // creation. Any later one passes without waiting.
        if (ventas->cuenta(QStringLiteral("crear")) == 1) {
            dentro.count_down();
            seguir.wait();
        }
    };
    QSignalSpy fin(&manager(), &SyncManager::passFinished);
    manager().triggerSync();
    // Blocks the test's own thread, which works because the pass makes its calls from another one.
    dentro.wait();
    // A trigger while the pass runs is dropped.
    const auto segundo = manager().triggerSync();
    // The dropped trigger answers at once with a finished future, so reading its result does not
    // wait for the running pass.
    EXPECT_TRUE(segundo.isFinished());
    EXPECT_FALSE(segundo.result().ejecutado);
    // The cashier charges the order while its creation is on the way.
    ventasLocal->queueCobro(cobroJson(), v1);
    // Must come before the wait below, as the pass can't end while its creation is held.
    seguir.count_down();
    ASSERT_TRUE(fin.wait(10000));
    // The order was created, but the charge queued meanwhile hasn't been sent, so marking the sale
    // as synced would lose it.
    EXPECT_FALSE(sincronizada(v1));

    pase();
    EXPECT_TRUE(sincronizada(v1));
    // One order after two passes, and the charge went out once.
    EXPECT_EQ(ventas->servidor.size(), 1u);
    EXPECT_EQ(ventas->cuenta(QStringLiteral("cobrar")), 1);
    EXPECT_EQ(ventas->servidor[v1].estadoVenta, domain::EstadoVenta::pagada);
}

TEST_F(SyncManagerTest, QuickRetryPushedBackRunsOnePassAfterTheLastCall) {
    encolarVenta(v1, draftJson());
    QSignalSpy fin(&manager(), &SyncManager::passFinished);
    // Starts the first wait. The outage reported 3 s later starts it over, so the pass is due at 3
    // + 6 = 9 s and not at 6 s.
    manager().scheduleQuickRetry();
    reloj.avanzar(std::chrono::seconds(3));
    manager().notifyNetworkOutageDetected(QString());
    // Now at 8.9 s, past the first due time and 100 ms short of the new one.
    reloj.avanzar(std::chrono::milliseconds(5900));
    // Gives a pass that started too early the chance to deliver its signal before the count is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(fin.count(), 0);
    reloj.avanzar(std::chrono::milliseconds(100));
    ASSERT_TRUE(fin.wait(10000));
    // Two requests, one pass: the second call moved the retry and did not add another.
    EXPECT_EQ(fin.count(), 1);
    EXPECT_TRUE(sincronizada(v1));
    // Without a business id the local network is left alone.
    EXPECT_TRUE(lan->llamadas.isEmpty());
}

TEST_F(SyncManagerTest, OutageMovesTheLocalNetworkOfflineAndAnEmptyPeriodicTickBringsItBack) {
    QSignalSpy fin(&manager(), &SyncManager::passFinished);
    // Runs a pass of its own, which has to be waited for first, or its signal would be mistaken
    // for that of the quick retry.
    manager().initialize();
    ASSERT_TRUE(fin.wait(10000));
    manager().notifyNetworkOutageDetected(QStringLiteral("n1"));
    // The business is configured before the switch to offline mode; the comparison fixes that
    // order.
    EXPECT_EQ(lan->llamadas, (QStringList{QStringLiteral("configurar:n1"), QStringLiteral("offline")}));
    // The quick retry finds nothing to send and leaves the local network as it is.
    reloj.avanzar(std::chrono::seconds(6));
    ASSERT_TRUE(fin.wait(10000));
    EXPECT_TRUE(lan->activo);
    // The periodic tick with a live connection brings it back online.
    reloj.avanzar(std::chrono::seconds(9));
    // At 6 + 9 = 15 s on the manual clock since initialize().
    ASSERT_TRUE(fin.wait(10000));
    EXPECT_FALSE(lan->activo);
    EXPECT_EQ(lan->llamadas.last(), QStringLiteral("online"));
}

TEST_F(SyncManagerTest, PendingWorkCountsEveryQueueButWhatIsSetAside) {
    auto pendiente = [&] {
        // Asked through a future, so each check below has to wait for the answer before it reads
        // it.
        auto future = manager().hasPendingWork();
        future.waitForFinished();
        core::recibirTraspaso();
        return future.result();
    };
    EXPECT_FALSE(pendiente());
    cortes->pendientes = true;
    EXPECT_TRUE(pendiente());
    cortes->pendientes = false;
    encolarMutacion(QStringLiteral("mesa_estatus"), QStringLiteral("n1"), Json{{"id_mesa", "m1"}});
    EXPECT_TRUE(pendiente());
    // The id is given out when the change is queued, so it has to be read back from the store to
    // set that very change aside.
    const auto idMutacion = mutaciones->getPendientes().front().idMutacion;
    aparcados->aparcar(QStringLiteral("mutacion"), idMutacion, QStringLiteral("n1"), QStringLiteral("rechazo"));
    EXPECT_FALSE(pendiente());
    // Undoes the setting aside by the same kind and id, after which the change counts as pending
    // again.
    ASSERT_TRUE(manager().devolverACola(QStringLiteral("mutacion"), idMutacion));
    EXPECT_TRUE(pendiente());
}

TEST_F(SyncManagerTest, DeferredWithoutAnOperatorSession) {
    encolarVenta(v1, draftJson());
    // The session check answers no, so the pass ends as deferred. This call also replaces the
    // fixture's revocation callback with an empty one.
    manager().configureAuthCallbacks([](std::chrono::milliseconds) { return false; }, {});
    const auto resultado = pase();
    EXPECT_TRUE(resultado.diferido);
    EXPECT_TRUE(ventas->llamadas.isEmpty());
    // Cash records wait for a session too, not just the sales.
    EXPECT_EQ(cortes->replays, 0);
    // A deferred pass still brings the count up to date: the one sale is reported as pending.
    EXPECT_EQ(manager().pendingCount(), 1);
}

TEST_F(SyncManagerTest, ReplaysOperationalChangesByKind) {
    // Done before the manager is built: the pass has to work without a local network.
    colaboradores.lan.reset();
    // This status is not a known one; the change is still sent, and the table ends up free
    // (libre).
    encolarMutacion(QStringLiteral("mesa_estatus"), QStringLiteral("n1"), Json{{"id_mesa", "m1"}, {"estatus", "roto"}});
    encolarMutacion(QStringLiteral("mesa_estatus"), QStringLiteral("n1"),
                    Json{{"id_mesa", "m2"}, {"estatus", "ocupada"}});
    encolarMutacion(QStringLiteral("mesa_transferir"), QStringLiteral("n1"),
                    Json{{"id_venta", "gone"}, {"id_mesa_destino", "m3"}});
    encolarMutacion(QStringLiteral("mesa_transferir"), QStringLiteral("n1"),
                    Json{{"id_venta", "slow"}, {"id_mesa_destino", "m3"}});
    // Queued with no business id of its own; the payload carries it instead.
    encolarMutacion(QStringLiteral("venta_entregado"), QString(), Json{{"id_venta", "d1"}, {"id_negocio", "n1"}});
    encolarMutacion(QStringLiteral("venta_en_camino"), QStringLiteral("n1"), Json{{"id_venta", "d2"}});
    // An unknown kind is taken off the queue, as the single change left at the end shows.
    encolarMutacion(QStringLiteral("otro_tipo"), QStringLiteral("n1"), Json::object());
    ventas->antesDeMutar = [](const QString& tipo, const QString& id) {
        // The id arrives joined with the table, as gone>m3, so it is compared by prefix. A missing
        // order drops the change for good, while the lost connection for slow keeps it for later.
        if (id.startsWith(u"gone")) {
            throw domain::VentaNoEncontradaException(QStringLiteral("no existe"));
        }
        if (id.startsWith(u"slow")) {
            throw caidaRed();
        }
        (void)tipo;
    };
    // The kitchen ticket call failing never keeps a delivery queued.
    kds->antesDeEntregar = [] { throw caidaRed(); };

    const auto resultado = pase();

    EXPECT_TRUE(resultado.mutacionesReplicadas);
    ASSERT_EQ(mesas->cambios.size(), 2u);
    EXPECT_EQ(mesas->cambios[0].second, domain::MesaEstatus::libre);
    EXPECT_EQ(mesas->cambios[1].second, domain::MesaEstatus::ocupada);
    const auto pendientes = mutaciones->getPendientes();
    // Of seven changes, the one stopped by the connection is left.
    ASSERT_EQ(pendientes.size(), 1u);
    EXPECT_EQ(pendientes[0].tipo, QStringLiteral("mesa_transferir"));
    EXPECT_TRUE(pendientes[0].payloadJson.contains(u"slow"));
    EXPECT_EQ(ventas->cuenta(QStringLiteral("entregado:d1")), 1);
    EXPECT_EQ(ventas->cuenta(QStringLiteral("en_camino:d2")), 1);
    // The version goes up once for the pass, not once for each change sent.
    EXPECT_EQ(manager().syncVersion(), 1);
}

TEST_F(SyncManagerTest, AuthorisationStopsTheChangesAndOnlyDiscardsLeaveTheVersionAlone) {
    // Three changes with three fates: the first is refused for good and dropped, the second meets
    // the expired session, and the third is not tried.
    encolarMutacion(QStringLiteral("mesa_transferir"), QStringLiteral("n1"), Json{{"id_venta", "x"}});
    encolarMutacion(QStringLiteral("mesa_transferir"), QStringLiteral("n1"), Json{{"id_venta", "jwt"}});
    encolarMutacion(QStringLiteral("mesa_estatus"), QStringLiteral("n1"), Json{{"id_mesa", "m1"}});
    ventas->antesDeMutar = [](const QString&, const QString& id) {
        // The separator is part of the prefix, so this matches the order x and not another id that
        // starts with x.
        if (id.startsWith(u"x>")) {
            throw errorBackend("P0001", QStringLiteral("El pedido ya fue cerrado"), 400);
        }
        throw errorBackend("PGRST303", QStringLiteral("JWT expired"), 401);
    };
    const auto resultado = pase();
    EXPECT_FALSE(resultado.mutacionesReplicadas);
    // The change that met the expired session and the one behind it are both kept.
    EXPECT_EQ(mutaciones->getPendientes().size(), 2u);
    EXPECT_TRUE(mesas->cambios.empty());
    // Nothing reached the backend, so there is no new data to announce; dropping a change is not
    // enough to raise the version.
    EXPECT_EQ(manager().syncVersion(), 0);
}

TEST_F(SyncManagerTest, AdminNoticesPerBusiness) {
    auto actividadDe = [](const char* id) { return Json{{"id_registro", id}, {"accion", "x"}}; };
    // The amount differs between alerts, 50, 20 and 5, so each notice can be traced back to the
    // alert it came from.
    auto alerta = [](double monto) {
        return Json{{"tipo", "salida_caja"}, {"titulo", "Salida"}, {"cajeroNombre", "Ana"}, {"monto", monto}};
    };
    // n1: one activity entry and one alert -> the alert as queued.
    encolarMutacion(QStringLiteral("registro_actividad"), QStringLiteral("n1"), actividadDe("a1"));
    encolarMutacion(QStringLiteral("alerta_admin"), QStringLiteral("n1"), alerta(50));
    // n2: two entries and one alert -> a digest of 2.
    encolarMutacion(QStringLiteral("registro_actividad"), QStringLiteral("n2"), actividadDe("a2"));
    encolarMutacion(QStringLiteral("registro_actividad"), QStringLiteral("n2"), actividadDe("a3"));
    encolarMutacion(QStringLiteral("alerta_admin"), QStringLiteral("n2"), alerta(20));
    // n3: one entry alone -> a digest of 1. An alert without business is consumed unsent.
    encolarMutacion(QStringLiteral("registro_actividad"), QStringLiteral("n3"), Json{{"accion", "sin id"}});
    encolarMutacion(QStringLiteral("alerta_admin"), QString(), alerta(5));

    pase();

    // One notice for each of the three businesses. The alert without a business adds none.
    ASSERT_EQ(kds->avisos.size(), 3u);
    EXPECT_EQ(kds->avisos[0].first, QStringLiteral("n1"));
    EXPECT_EQ(kds->avisos[0].second.tipo, QStringLiteral("salida_caja"));
    EXPECT_EQ(kds->avisos[0].second.cajeroNombre, QStringLiteral("Ana"));
    EXPECT_EQ(kds->avisos[0].second.monto, 50);
    EXPECT_EQ(kds->avisos[1].second.tipo, QStringLiteral("digest_registro_actividad"));
    EXPECT_EQ(kds->avisos[1].second.titulo, QStringLiteral("Modificaciones en Registro de Actividad (2)"));
    // The digest counts entries and alerts apart: two entries and one alert for n2, and the
    // title's 2 is the number of entries.
    EXPECT_EQ((*kds->avisos[1].second.metadata)["registros_actividad"], 2);
    EXPECT_EQ((*kds->avisos[1].second.metadata)["alertas_agrupadas"], 1);
    // The grouped alert's amount is carried into the digest.
    EXPECT_EQ(kds->avisos[1].second.monto, 20);
    EXPECT_EQ(kds->avisos[2].second.titulo, QStringLiteral("Modificaciones en Registro de Actividad (1)"));
    // Each notice has its own key; an entry queued without its key took the change's id.
    EXPECT_NE(kds->avisos[0].second.clave, kds->avisos[1].second.clave);
    ASSERT_EQ(actividad->registros.size(), 4u);
    // The last entry is the one queued without an id, so a value here was filled in by the pass.
    EXPECT_FALSE(actividad->registros[3].value("id_registro", std::string()).empty());
    // All seven changes are used up, including the alert that was not sent.
    EXPECT_TRUE(mutaciones->getPendientes().empty());
}

TEST_F(SyncManagerTest, AlertWhoseNoticeFailedStaysQueuedAndIsSentOnceLater) {
    encolarMutacion(QStringLiteral("alerta_admin"), QStringLiteral("n1"), Json{{"tipo", "salida_caja"}, {"monto", 10}});
    // The connection drops before the fake records the notice, so avisos stays empty.
    kds->antesDeAvisar = [] { throw caidaRed(); };
    pase();
    EXPECT_EQ(mutaciones->getPendientes().size(), 1u);
    EXPECT_TRUE(kds->avisos.empty());

    // Clears the hook, so the next pass gets through.
    kds->antesDeAvisar = nullptr;
    pase();
    // The extra pass proves that a sent alert has left the queue; otherwise it would go out a
    // second time.
    pase();
    EXPECT_TRUE(mutaciones->getPendientes().empty());
    ASSERT_EQ(kds->avisos.size(), 1u);
    EXPECT_EQ(kds->avisos[0].second.tipo, QStringLiteral("salida_caja"));
}

TEST_F(SyncManagerTest, MissingSeamsKeepTheirRecordsQueued) {
    // Both are removed before the manager is built. The remaining collaborators stay in place, so
    // part of the queue can still be sent.
    colaboradores.ventas.reset();
    colaboradores.mesas.reset();
    encolarVenta(v1, draftJson());
    encolarMutacion(QStringLiteral("mesa_estatus"), QStringLiteral("n1"), Json{{"id_mesa", "m1"}});
    // Its collaborator is present, so this change goes out even though the one queued before it
    // can't.
    encolarMutacion(QStringLiteral("registro_actividad"), QStringLiteral("n1"), Json{{"id_registro", "a1"}});
    pase();
    EXPECT_FALSE(sincronizada(v1));
    const auto pendientes = mutaciones->getPendientes();
    // The table change is the one left: having nobody to send it to is no reason to drop it.
    ASSERT_EQ(pendientes.size(), 1u);
    EXPECT_EQ(pendientes[0].tipo, QStringLiteral("mesa_estatus"));
}
