// The floor-plan repositories against the stand-in (real HTTP, real PostgreSQL) and a real SQLite store: the
// plan opens offline from the cache of its own business only, table states change locally first and are
// queued once, the offline sales queue shows up on the tables, and two reservations never share a table.

#include "app/core/json/json.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/models/local/mesa_cache.h"
#include "app/data/models/local/venta_cache.h"
#include "app/data/repositories/mesas/supabase_areas_repository.h"
#include "app/data/repositories/mesas/supabase_mesas_repository.h"
#include "app/data/repositories/mesas/supabase_reservaciones_repository.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/local_store/local_collection.h"
#include "app/platform/preferences/settings_preferences.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"
#include "tests/support/scripted_http_server.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>

using korvel::core::json::Json;
using korvel::data::MesaCache;
using korvel::data::MutacionesLocalDataSource;
using korvel::data::SupabaseAreasRepository;
using korvel::data::SupabaseMesasRepository;
using korvel::data::SupabaseReservacionesRepository;
using korvel::data::SupabaseSeccionesRepository;
using korvel::data::VentaCache;
using korvel::domain::AreaMesa;
using korvel::domain::Mesa;
using korvel::domain::MesaEstatus;
using korvel::domain::MesaForma;
using korvel::domain::Reservacion;
using korvel::domain::SeccionArea;
using korvel::platform::LocalCollection;
using namespace std::chrono_literals;

namespace {

// Gives random text for ids and for names. Backend rows outlive a single test, so names built from
// it keep one test from finding another's tables.
QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Both businesses live for the whole suite, so their backend rows pile up from test to test. The
// directory, store, queue and preferences are new for each test, so the local side starts empty.
// Tests therefore look up their own rows by unique name and avoid exact counts of backend rows.
class MesasRepositoryTest : public ::testing::Test {
protected:
    // GoogleTest runs this once per suite. The derived reservation fixture inherits it, so that
    // suite replaces both static businesses with new ones.
    static void SetUpTestSuite() {
        negocio = korvel::test::createTestBusiness(QStringLiteral("Plano Prueba"));
        otro = korvel::test::createTestBusiness(QStringLiteral("Plano Otra Sucursal"));
    }

    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        _store = korvel::data::openLocalObjectStore(_dir.filePath(QStringLiteral("default.sqlite")));
        // The queue is built on the store object itself, so the store has to be opened first and
        // must outlive it.
        _mutaciones = std::make_shared<MutacionesLocalDataSource>(*_store);
        _prefs = std::make_shared<korvel::platform::SettingsPreferences>(_dir.filePath(QStringLiteral("p.ini")));
    }

    // Opens a direct database connection, so a test can read or change backend rows without going
    // through the repositories or touching the local cache.
    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    static std::string upstream() { return korvel::test::localPlatform().supabaseUrl.toStdString(); }
    // Points at a loopback port obtained as free, where no backend answers, so requests fail as
    // they would without a network.
    static std::string offline() { return "http://127.0.0.1:" + std::to_string(korvel::test::freeLoopbackPort()); }

    // Each call builds a new repository over the same store, queue and preferences. Whatever one
    // instance holds in memory is gone in the next, which is how the tests imitate a restart. The
    // default business is read at call time, after SetUpTestSuite has filled it.
    std::unique_ptr<SupabaseMesasRepository> mesas(const std::string& url,
                                                   const korvel::test::TestBusiness& n = negocio) {
        return std::make_unique<SupabaseMesasRepository>(korvel::test::backendClientFor(url, n.token, 3s), *_store,
                                                         _mutaciones, _prefs, 1500ms);
    }
    std::unique_ptr<SupabaseAreasRepository> areas(const std::string& url,
                                                   const korvel::test::TestBusiness& n = negocio) {
        return std::make_unique<SupabaseAreasRepository>(korvel::test::backendClientFor(url, n.token, 3s), *_store,
                                                         _prefs);
    }

    // An area with tables named `nombres` in the business `n`; returns the area id.
    QString sembrar(const korvel::test::TestBusiness& n, const QStringList& nombres) {
        // The area id is left empty in the request and taken from the value createArea returns,
        // which the tables below need as their idArea.
        const AreaMesa area =
            areas(upstream(), n)->createArea(AreaMesa{{}, QStringLiteral("Salón ") + nuevo(), true, 0}, n.id);
        auto repo = mesas(upstream(), n);
        for (const QString& nombre : nombres) {
            Mesa m;
            m.nombre = nombre;
            m.idArea = area.id;
            repo->createMesa(m, n.id);
        }
        return area.id;
    }

    // Reads the stored text directly, so it shows what reached the database and not what a
    // repository would report. The table must exist, because row 0 is read without a check.
    static std::string estatusEnBackend(const QString& idMesa) {
        return pg().exec("select estatus from mesas where id_mesa = $1", {idMesa.toStdString()}).text(0, 0);
    }
    // Returns the first table with that name, or a null string when there is none, so callers need
    // names that are unique within the list.
    static QString idDe(const std::vector<Mesa>& lista, const QString& nombre) {
        for (const auto& m : lista) {
            if (m.nombre == nombre) {
                return m.id;
            }
        }
        return {};
    }
    // Puts a sale straight into the local store as unsynchronised, the state of an order taken
    // offline. The table link and the states are carried in ventaJson, which is where the tests
    // later look for id_mesa.
    void ventaEnCola(const QString& idMesa, const char* estadoVenta, const char* estadoPedido,
                     const char* metodo = "efectivo") {
        VentaCache fila;
        fila.idVenta = nuevo();
        fila.idNegocio = negocio.id;
        fila.isSynced = false;
        fila.draftJson = QStringLiteral("{}");
        fila.ventaJson = QString::fromStdString(Json{
            {"id_mesa", idMesa.toStdString()},
            {"estado_venta", estadoVenta},
            {"estado_pedido", estadoPedido},
            {"metodo_pago", metodo}}.dump());
        fila.creadoEn = QDateTime::currentDateTime();
        LocalCollection<VentaCache>(*_store).put(fila);
    }

    static inline korvel::test::TestBusiness negocio;
    static inline korvel::test::TestBusiness otro;
    // Members are destroyed in reverse order, so the queue lets go before the store closes, and
    // the store closes before its directory is deleted.
    QTemporaryDir _dir;
    std::unique_ptr<korvel::platform::LocalStore> _store;
    std::shared_ptr<MutacionesLocalDataSource> _mutaciones;
    std::shared_ptr<korvel::platform::Preferences> _prefs;
};

TEST_F(MesasRepositoryTest, TheFloorPlanLoadsOnlineAndOpensOfflineFromTheCacheInTheSameOrder) {
    const QString sufijo = nuevo().left(6);
    // B is created before A, so a list in creation order would fail the sort check below.
    const QString area = sembrar(negocio, {QStringLiteral("B ") + sufijo, QStringLiteral("A ") + sufijo});
    const auto enLinea = mesas(upstream())->getMesasByNegocio(negocio.id);
    const auto areasEnLinea = areas(upstream())->getAreasByNegocio(negocio.id);
    // Other tests of the suite may have added tables to the same business, so only a lower bound
    // holds.
    ASSERT_GE(enLinea.size(), 2u);
    EXPECT_TRUE(std::is_sorted(enLinea.begin(), enLinea.end(),
                               [](const Mesa& a, const Mesa& b) { return a.nombre < b.nombre; }));

    // This is a new repository with no backend, so the rows can only come from the store that the
    // online reads filled. Comparing index by index checks the order as well as the content.
    const auto sinRed = mesas(offline())->getMesasByNegocio(negocio.id);
    ASSERT_EQ(sinRed.size(), enLinea.size());
    for (size_t i = 0; i < sinRed.size(); ++i) {
        EXPECT_EQ(sinRed[i].id, enLinea[i].id);
        EXPECT_EQ(sinRed[i].idArea, enLinea[i].idArea);
    }
    const auto areasSinRed = areas(offline())->getAreasByNegocio(negocio.id);
    ASSERT_EQ(areasSinRed.size(), areasEnLinea.size());
    EXPECT_TRUE(std::any_of(areasSinRed.begin(), areasSinRed.end(), [&](const AreaMesa& a) { return a.id == area; }));

    // A table retired in the backend leaves the cache at the next successful read.
    const QString retirada = idDe(enLinea, QStringLiteral("A ") + sufijo);
    // The change bypasses the repositories, so the cached row stays until the next online read
    // replaces the plan.
    pg().exec("update mesas set activa = false where id_mesa = $1", {retirada.toStdString()});
    mesas(upstream())->getMesasByNegocio(negocio.id);
    // The cache key is derived from the table id, so a temporary MesaCache holding just that id is
    // enough to compute it.
    EXPECT_FALSE(LocalCollection<MesaCache>(*_store).byId(MesaCache{retirada}.isarId()).has_value());
}

TEST_F(MesasRepositoryTest, AnotherBusinessNeverSeesTheCachedPlanAfterARestartWithoutBackend) {
    sembrar(negocio, {QStringLiteral("Mesa propia")});
    ASSERT_FALSE(mesas(upstream())->getMesasByNegocio(negocio.id).empty());

    // A new repository is a restart: only the preferences remember whose rows the cache holds.
    EXPECT_TRUE(mesas(offline(), otro)->getMesasByNegocio(otro.id).empty());
    EXPECT_TRUE(areas(offline(), otro)->getAreasByNegocio(otro.id).empty());
    EXPECT_EQ(LocalCollection<MesaCache>(*_store).count(), 0) << "the other branch's rows are cleared";

    // The same business after a restart still opens from its cache.
    mesas(upstream())->getMesasByNegocio(negocio.id);
    // The online read just above is needed because the other business's visit emptied the cache.
    // It fills the cache again, and this offline read then uses it.
    EXPECT_FALSE(mesas(offline())->getMesasByNegocio(negocio.id).empty());
}

// Each table gets at most one queued sale, and the state shown is derived from that sale. Unpaid
// and received gives ocupada, paid in cash gives porLimpiar, while a credit sale or a rejected
// order leaves the table libre.
TEST_F(MesasRepositoryTest, OrdersQueuedOfflineShowOnTheirTables) {
    const QString s = nuevo().left(6);
    sembrar(negocio, {"abierta " + s, "pagada " + s, "credito " + s, "rechazada " + s, "libre " + s});
    const auto base = mesas(upstream())->getMesasByNegocio(negocio.id);
    ventaEnCola(idDe(base, "abierta " + s), "pendiente_pago", "recibido");
    // The capital in "Pagada" is deliberate input: the payment state has to match whatever its
    // case.
    ventaEnCola(idDe(base, "pagada " + s), "Pagada", "preparado");
    // This differs from the cash sale in payment method and order state, and a sale on credit must
    // not mark the table for cleaning.
    ventaEnCola(idDe(base, "credito " + s), "pagada", "recibido", "credito");
    ventaEnCola(idDe(base, "rechazada " + s), "pendiente_pago", "rechazado");

    struct Caso {
        QString nombre;
        MesaEstatus esperado;
    };
    const Caso casos[] = {{"abierta " + s, MesaEstatus::ocupada},
                          {"pagada " + s, MesaEstatus::porLimpiar},
                          {"credito " + s, MesaEstatus::libre},
                          {"rechazada " + s, MesaEstatus::libre},
                          {"libre " + s, MesaEstatus::libre}};
    // The online pass runs first and refreshes the cache, then the offline pass must derive the
    // same states from cached tables and the same queued sales.
    for (const auto& url : {upstream(), offline()}) {
        const auto lista = mesas(url)->getMesasByNegocio(negocio.id);
        for (const auto& c : casos) {
            const auto it =
                std::find_if(lista.begin(), lista.end(), [&](const Mesa& m) { return m.nombre == c.nombre; });
            ASSERT_NE(it, lista.end()) << c.nombre.toStdString();
            EXPECT_EQ(it->estatus, c.esperado) << c.nombre.toStdString() << " via " << url;
        }
    }
    // The overlay never writes: the backend and the cache keep "libre".
    EXPECT_EQ(estatusEnBackend(idDe(base, "abierta " + s)), "libre");
}

TEST_F(MesasRepositoryTest, AStateChangeOfflineIsLocalAtOnceQueuedOnceAndDetachesCachedOrders) {
    const QString s = nuevo().left(6);
    sembrar(negocio, {"T " + s});
    const QString id = idDe(mesas(upstream())->getMesasByNegocio(negocio.id), "T " + s);
    // The unpaid sale would show the table as ocupada, so freeing the table has to deal with this
    // row as well as with the state.
    ventaEnCola(id, "pendiente_pago", "recibido");
    mesas(upstream())->updateEstatus(id, MesaEstatus::porLimpiar);
    EXPECT_EQ(estatusEnBackend(id), "porLimpiar") << "the member name, not por_limpiar";

    auto sinRed = mesas(offline());
    QElapsedTimer reloj;
    reloj.start();
    // Losing the backend is not an error for the caller: the change is kept locally and queued.
    // The time limit below makes sure the waiter is not left waiting on a dead connection.
    EXPECT_NO_THROW(sinRed->updateEstatus(id, MesaEstatus::libre));
    EXPECT_LT(reloj.elapsed(), 5000);
    EXPECT_EQ(LocalCollection<MesaCache>(*_store).byId(MesaCache{id}.isarId())->estatus, MesaEstatus::libre);
    const auto cola = _mutaciones->getPendientes();
    // Exactly one entry also proves that the earlier online change to porLimpiar was not queued.
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].tipo, QStringLiteral("mesa_estatus"));
    EXPECT_EQ(cola[0].idEntidad, id);
    EXPECT_EQ(cola[0].idNegocio, negocio.id);
    const Json payload = Json::parse(cola[0].payloadJson.toStdString());
    EXPECT_EQ(payload["id_mesa"], id.toStdString());
    EXPECT_EQ(payload["estatus"], "libre");
    // The freed table's queued order no longer points at it, so the overlay leaves it free.
    for (const auto& v : LocalCollection<VentaCache>(*_store).where()) {
        EXPECT_TRUE(Json::parse(v.ventaJson->toStdString())["id_mesa"].is_null());
    }
    EXPECT_EQ(sinRed->getMesasByNegocio(negocio.id).front().estatus, MesaEstatus::libre);
}

TEST_F(MesasRepositoryTest, TheReplayThrowsWithoutQueuingAndSkipsAChangeOlderThanTheLastOne) {
    const QString s = nuevo().left(6);
    sembrar(negocio, {"R " + s});
    const QString id = idDe(mesas(upstream())->getMesasByNegocio(negocio.id), "R " + s);

    // Offline: "ocupada" is queued; then, still offline, the waiter frees the table: "libre" is queued after it.
    auto sinRed = mesas(offline());
    // The queue returns oldest first, so cola[0] is "ocupada" and cola[1] is "libre". The rest of
    // the test relies on these positions for its timestamps.
    sinRed->updateEstatus(id, MesaEstatus::ocupada);
    sinRed->updateEstatus(id, MesaEstatus::libre);
    auto cola = _mutaciones->getPendientes();
    ASSERT_EQ(cola.size(), 2u);

    // A failing replay throws and queues nothing new.
    EXPECT_ANY_THROW(sinRed->updateEstatus(id, MesaEstatus::libre, cola[1].creadoEn, 1s));
    EXPECT_EQ(_mutaciones->getPendientes().size(), 2u);

    // Back online: the newer "libre" goes through first (the older one stayed behind after a failure); the
    // older "ocupada" replayed after it is skipped, so the table ends free.
    auto enLinea = mesas(upstream());
    // Setting the row to 'ocupada' by hand makes the effect of the replay visible, since the table
    // would otherwise already be libre.
    pg().exec("update mesas set estatus = 'ocupada' where id_mesa = $1", {id.toStdString()});
    enLinea->updateEstatus(id, MesaEstatus::libre, cola[1].creadoEn, 2s);
    EXPECT_EQ(estatusEnBackend(id), "libre");
    // The last applied change has the time of cola[1]. cola[0] was created earlier, so this call
    // must return without changing the row.
    enLinea->updateEstatus(id, MesaEstatus::ocupada, cola[0].creadoEn, 2s);
    EXPECT_EQ(estatusEnBackend(id), "libre");

    // The mark survives a restart (a new repository over the same preferences).
    pg().exec("update mesas set estatus = 'libre' where id_mesa = $1", {id.toStdString()});
    // The new repository has no memory of the replays above, so skipping the older change again
    // depends on what was stored in the preferences.
    mesas(upstream())->updateEstatus(id, MesaEstatus::ocupada, cola[0].creadoEn, 2s);
    EXPECT_EQ(estatusEnBackend(id), "libre");
}

TEST_F(MesasRepositoryTest, SectionsAreStoredChangedAndDeleted) {
    auto repo = std::make_unique<SupabaseSeccionesRepository>(
        korvel::test::backendClientFor(upstream(), negocio.token, 3s), *_store, _prefs);
    // With no names given, this creates only the area that the section needs.
    const QString area = sembrar(negocio, {});
    SeccionArea s;
    s.idArea = area;
    s.nombre = QStringLiteral("Terraza ") + nuevo().left(4);
    s.posX = 300;
    repo->createSeccion(s, negocio.id);
    auto lista = repo->getSeccionesByNegocio(negocio.id);
    // The section is found by its random name, because this test does not take the id from
    // createSeccion.
    auto it = std::find_if(lista.begin(), lista.end(), [&](const SeccionArea& x) { return x.nombre == s.nombre; });
    ASSERT_NE(it, lista.end());
    const QString id = it->id;
    repo->changeColorSeccion(id, QStringLiteral("#EF4444"));
    repo->updateBloqueoSeccion(id, true);
    // This copy was read before the colour and lock changes, so it still carries the old values.
    // updateLayoutSeccion must store position and size only; writing the whole copy would undo
    // both changes, which the checks below would catch. Copying also matters because reassigning
    // lista invalidates the iterator.
    SeccionArea movida = *it;
    movida.posX = 450;
    movida.ancho = 300;
    repo->updateLayoutSeccion(movida);
    lista = repo->getSeccionesByNegocio(negocio.id);
    it = std::find_if(lista.begin(), lista.end(), [&](const SeccionArea& x) { return x.id == id; });
    ASSERT_NE(it, lista.end());
    EXPECT_EQ(it->colorHex, QStringLiteral("#EF4444"));
    EXPECT_TRUE(it->bloqueado);
    EXPECT_DOUBLE_EQ(it->posX, 450);
    EXPECT_DOUBLE_EQ(it->ancho, 300);
    repo->deleteSeccion(id);
    lista = repo->getSeccionesByNegocio(negocio.id);
    EXPECT_TRUE(std::none_of(lista.begin(), lista.end(), [&](const SeccionArea& x) { return x.id == id; }));
}

// --- reservations ------------------------------------------------------------------------------------------

class ReservacionesRepositoryTest : public MesasRepositoryTest {
protected:
    // Reservations are given no local store or preferences, so these tests work against the
    // backend alone.
    SupabaseReservacionesRepository reservas() {
        return SupabaseReservacionesRepository(korvel::test::backendClientFor(upstream(), negocio.token, 3s));
    }
    // Builds an unsaved booking with an empty id. The table list always gets one entry, even for
    // an empty idMesa, so a booking without a table has to clear it afterwards.
    Reservacion reserva(const QString& idMesa, const QDateTime& cuando, int minutos) {
        Reservacion r;
        r.idNegocio = negocio.id;
        r.nombreCliente = QStringLiteral("Ana López");
        r.fechaHora = cuando;
        r.duracionMinutos = minutos;
        r.mesasIds = {idMesa};
        r.numeroPersonas = 4;
        return r;
    }
};

TEST_F(ReservacionesRepositoryTest, TheBackendRefusesASecondBookingOfATableAndAcceptsTouchingOnes) {
    const QString s = nuevo().left(6);
    sembrar(negocio, {"Res " + s, "Otra " + s});
    const auto lista = mesas(upstream())->getMesasByNegocio(negocio.id);
    const QString mesa = idDe(lista, "Res " + s);
    const QString otraMesa = idDe(lista, "Otra " + s);
    // Local time matters for the comparison with the booking read back. The fixed date is harmless
    // across runs because the tables are created anew each time.
    const QDateTime ocho(QDate(2027, 5, 14), QTime(20, 0), Qt::LocalTime);
    auto repo = reservas();
    const Reservacion primera = repo.crearReservacion(reserva(mesa, ocho, 90));
    EXPECT_FALSE(primera.id.isEmpty());
    EXPECT_EQ(primera.fechaHora, ocho);

    struct Caso {
        const char* que;
        QString mesa;
        QDateTime inicio;
        int minutos;
        bool aceptada;
    };
    // The first booking runs from 20:00 to 21:30 and its end is exclusive. A start at 21:30 or an
    // end at 20:00 is accepted, while 21:29 is refused. The long one starts at 13:00 and, cut to
    // 480 minutes, ends at 21:00, still inside the first. Accepted cases stay stored and count for
    // the later steps.
    const Caso casos[] = {
        {"starts when the first ends", mesa, ocho.addSecs(90 * 60), 60, true},
        {"ends when the first starts", mesa, ocho.addSecs(-60 * 60), 60, true},
        {"one minute into the first", mesa, ocho.addSecs(89 * 60), 60, false},
        {"a long length clamped to 480 still overlaps", mesa, ocho.addSecs(-7 * 3600), 600, false},
        {"another table at the same time", otraMesa, ocho, 90, true},
    };
    for (const auto& c : casos) {
        if (c.aceptada) {
            EXPECT_NO_THROW(repo.crearReservacion(reserva(c.mesa, c.inicio, c.minutos))) << c.que;
        } else {
            // The exception is caught by hand because its text matters: it must carry the code
            // MESA_NO_DISPONIBLE, so a refusal for another reason fails the test.
            try {
                repo.crearReservacion(reserva(c.mesa, c.inicio, c.minutos));
                ADD_FAILURE() << c.que << ": accepted";
            } catch (const std::exception& error) {
                EXPECT_NE(std::string(error.what()).find("MESA_NO_DISPONIBLE"), std::string::npos) << error.what();
            }
        }
    }
    // A cancelled booking frees its slot; moving another booking onto a taken slot is refused too.
    repo.actualizarEstatus(korvel::domain::EstatusReservacion::cancelada, std::nullopt, primera.id);
    // The gap freed by the cancellation is 20:00 to 21:30, between the two accepted neighbours.
    // This booking takes 20:30 to 21:30 and touches the next one without overlapping it.
    const Reservacion encima = repo.crearReservacion(reserva(mesa, ocho.addSecs(30 * 60), 60));
    Reservacion movida = repo.crearReservacion(reserva(mesa, ocho.addSecs(-3 * 3600), 60));
    // The booking is first stored at 17:00 to 18:00, where nothing clashes. Moving it to 20:45
    // would overlap the one at 20:30, so the edit must be refused like a new booking.
    movida.fechaHora = ocho.addSecs(45 * 60);
    EXPECT_ANY_THROW(repo.editarReservacion(movida));
    EXPECT_FALSE(encima.id.isEmpty());
}

TEST_F(ReservacionesRepositoryTest, RejectingAConsumerBookingAppendsTheMotiveToTheNotes) {
    struct Caso {
        std::optional<QString> motivo;
        std::optional<QString> notas;
        std::optional<QString> esperado;
    };
    // Motive and notes are trimmed and joined with " | ", and without notes the motive stands
    // alone. A blank motive gives no value at all, even when notes exist.
    const Caso casos[] = {
        {QStringLiteral(" Sin cupo "), QStringLiteral(" Cumpleaños "),
         QStringLiteral("Cumpleaños | Rechazada en POS: Sin cupo")},
        {QStringLiteral("Cerrado"), std::nullopt, QStringLiteral("Rechazada en POS: Cerrado")},
        {QStringLiteral("   "), QStringLiteral("Ventana"), std::nullopt},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(SupabaseReservacionesRepository::notasDeRechazo(c.motivo, c.notas), c.esperado);
    }
    auto repo = reservas();
    Reservacion b2c = reserva(QString(), QDateTime(QDate(2027, 6, 1), QTime(14, 0), Qt::LocalTime), 90);
    // The helper stored one empty table id, which has to go so that the booking has no table at
    // all.
    b2c.mesasIds.clear();
    b2c.origen = QStringLiteral("b2c");
    b2c.notas = QStringLiteral("Ventana");
    const Reservacion guardada = repo.crearReservacion(b2c);
    const auto entrantes = repo.getReservacionesEntrantesB2C(negocio.id);
    EXPECT_TRUE(
        std::any_of(entrantes.begin(), entrantes.end(), [&](const Reservacion& r) { return r.id == guardada.id; }));
    // The current notes are passed in by the caller, and the motive is appended to that text.
    // Passing none would lose "Ventana" from the expected result.
    repo.rechazarReservacionB2C(guardada.id, QStringLiteral("Sin cupo"), guardada.notas);
    const auto fila = pg().exec("select estatus, notas from reservaciones where id = $1", {guardada.id.toStdString()});
    EXPECT_EQ(fila.text(0, 0), "cancelada");
    EXPECT_EQ(fila.text(0, 1), "Ventana | Rechazada en POS: Sin cupo");
}

} // namespace
