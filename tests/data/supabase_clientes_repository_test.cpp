// The customer repository against the stand-in (real HTTP, real PostgreSQL) and a real local store, with the
// stand-in running and stopped: nothing typed is lost, nothing provisional is sent.

#include "app/data/datasources/local/clientes_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/repositories/clientes/escrituras_cache_clientes.h"
#include "app/data/repositories/clientes/supabase_clientes_repository.h"
#include "app/platform/local_store/local_collection.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/log_capture.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/scripted_http_server.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUuid>

using korvel::data::ClientesLocalDataSource;
using korvel::data::SupabaseClientesRepository;
using korvel::domain::Cliente;
using korvel::domain::DireccionCliente;
using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using korvel::test::FaultRule;
using namespace std::chrono_literals;

namespace {

// Converts to UTF-8, so accented names reach SQL parameters and failure messages unchanged.
std::string s(const QString& t) {
    return t.toStdString();
}

// Ten digits nobody else in the shared stand-in uses.
QString telefonoNuevo() {
    // The remainder has at most eight digits and is padded with zeros to exactly eight, so the
    // result is ten digits long whatever the UUID gives: 4521 becomes 3300004521. Tests share one
    // database and leave their rows behind, so a fixed number would match rows from an earlier
    // run.
    const quint64 n = QUuid::createUuid().data1 % 100000000u;
    return QStringLiteral("33%1").arg(n, 8, 10, QLatin1Char('0'));
}

// Gives each test a fresh local store in its own temporary directory, while the business and its
// token are shared by the whole suite. State on the device therefore starts empty in each test,
// but backend rows pile up under the same business, which is why tests ask for new phones.
class SupabaseClientesRepositoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { negocio = korvel::test::createTestBusiness(QStringLiteral("Clientes Prueba")); }

    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs with a null store.
        ASSERT_TRUE(_dir.isValid());
        store = korvel::data::openLocalObjectStore(_dir.filePath(QStringLiteral("default.sqlite")));
        local = std::make_shared<ClientesLocalDataSource>(*store);
    }
    // Cache writes can still be running after a repository call has returned. They must finish
    // before the fixture destroys the store they write to.
    void TearDown() override { korvel::data::esperarEscriturasCacheClientes(); }

    // Opens a connection of its own on each call and goes straight to the database, past the HTTP
    // backend. Each statement commits by itself, so the repository's next request sees the rows.
    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    static std::string upstream() { return korvel::test::localPlatform().supabaseUrl.toStdString(); }
    // Plays the part of a lost network: the port was picked as free, so a connection attempt finds
    // no server there.
    static std::string sinRed() { return "http://127.0.0.1:" + std::to_string(korvel::test::freeLoopbackPort()); }

    // Repositories built here differ only in URL and cache. Two of them in one test, one offline
    // and one online, work on the same local store, which is how a test carries a provisional
    // customer from one state to the other. Without conCache the repository gets a null data
    // source.
    SupabaseClientesRepository repo(const std::string& url, bool conCache = true) {
        return SupabaseClientesRepository(korvel::test::backendClientFor(url, negocio.token, 2s),
                                          conCache ? local : nullptr);
    }
    // Returns the id the database generated. Both inserts are one statement, so a customer without
    // its link to the business cannot be left behind; PostgreSQL runs the linking insert even
    // though the final select does not read from it.
    QString cliente(const QString& telefono, const QString& nombre) {
        // A customer this business has served (the backend links a business to the customers it serves).
        const auto r = pg().exec("with c as (insert into clientes (nombre_completo, telefono) values ($1, $2) "
                                 "returning id), l as (insert into clientes_negocio (id_cliente, id_negocio) "
                                 "select id, $3 from c) select id from c",
                                 {s(nombre), s(telefono), negocio.id.toStdString()});
        return QString::fromStdString(r.text(0, 0));
    }
    double numero(const std::string& sql, const std::string& param) {
        const auto r = pg().exec(sql, {param});
        return r.rows() == 0 || r.value(0, 0).empty() ? 0.0 : std::stod(r.text(0, 0));
    }

    static korvel::test::TestBusiness negocio;
    std::unique_ptr<korvel::platform::LocalStore> store;
    // Declared after store, so it is destroyed before the store it was built on.
    std::shared_ptr<ClientesLocalDataSource> local;

private:
    QTemporaryDir _dir;
};

// The static member needs this definition outside the class. It holds an empty business until
// SetUpTestSuite fills it, so it must not be read during static initialisation.
korvel::test::TestBusiness SupabaseClientesRepositoryTest::negocio;

// First in the file: only the process's first cache write trims, and it spares what only this device holds.
TEST_F(SupabaseClientesRepositoryTest, TheFirstCacheWriteTrimsSparingRowsMadeOffline) {
    std::vector<korvel::data::ClienteFrecuenteCache> filas;
    // Seeds five rows more than the 800 the test allows at the end, all with the same use count.
    for (int i = 0; i < 805; ++i) {
        korvel::data::ClienteFrecuenteCache fila;
        fila.idCliente = QStringLiteral("c%1").arg(i);
        fila.telefonoNormalizado = QStringLiteral("44%1").arg(i, 8, 10, QLatin1Char('0'));
        fila.frecuenciaUso = 1;
        filas.push_back(fila);
    }
    // Writes to the collection directly and not through the repository, so that seeding does not
    // use up the one cache write that trims.
    korvel::platform::LocalCollection<korvel::data::ClienteFrecuenteCache>(*store).putAll(filas);
    const Cliente offline = repo(sinRed()).obtenerOCrearCliente(QStringLiteral("Ofelia"), telefonoNuevo());
    const QString tel = telefonoNuevo();
    cliente(tel, QStringLiteral("Rita"));
    // The online lookup has to succeed for its result to be cached, and that write may outlast the
    // call, hence the wait before counting.
    ASSERT_TRUE(repo(upstream()).buscarPorTelefono(tel));
    korvel::data::esperarEscriturasCacheClientes();
    // The 805 seeded rows and the offline customer already make 806, so the count can only pass if
    // rows were removed.
    EXPECT_LE(korvel::platform::LocalCollection<korvel::data::ClienteFrecuenteCache>(*store).count(), 800);
    // The provisional customer has no copy on the backend; trimming it away would lose what the
    // user typed.
    EXPECT_TRUE(local->getCachePorId(offline.id));
}

// Provisional customers are identified by their normalised phone, not by the name or by the way
// the number was typed.
TEST_F(SupabaseClientesRepositoryTest, OfflineTwoCallsForOnePhoneMakeOneProvisionalCustomer) {
    const QString tel = telefonoNuevo();
    auto r = repo(sinRed());
    // The name is blank and the phone carries a country prefix. The name is then built from the
    // bare ten digits: "+52 3300004521" gives "Cliente 3300004521".
    const Cliente primero = r.obtenerOCrearCliente(QStringLiteral("  "), QStringLiteral("+52 ") + tel);
    EXPECT_TRUE(primero.id.startsWith(QStringLiteral("OFF-CLI-")));
    EXPECT_EQ(primero.nombreCompleto, QStringLiteral("Cliente ") + tel);
    // No wait comes before this call, so the provisional row must be findable as soon as the first
    // call returns. The different name neither creates a second customer nor changes the id.
    const Cliente segundo = r.obtenerOCrearCliente(QStringLiteral("Otra"), tel);
    EXPECT_EQ(segundo.id, primero.id);
    // Offline, the phone is found in the cache.
    korvel::data::esperarEscriturasCacheClientes();
    EXPECT_EQ(r.buscarPorTelefono(tel)->id, primero.id);
    // Text without a digit is refused as an invalid argument even offline; the offline fallback
    // must not turn it into a provisional customer.
    EXPECT_THROW(r.obtenerOCrearCliente(QStringLiteral("x"), QStringLiteral("sin número")),
                 korvel::core::InvalidArgumentError);
    // Without a cache the failure reaches the caller.
    EXPECT_ANY_THROW(repo(sinRed(), false).obtenerOCrearCliente(QStringLiteral("x"), tel));
}

// An address can take three paths: a real customer online gets it stored by the backend, a
// provisional customer keeps it on the device, and a real customer offline gets a local copy under
// an offline id.
TEST_F(SupabaseClientesRepositoryTest, AddressesFirstIsDefaultProvisionalNeverSentFailedGetsANewOfflineId) {
    auto enLinea = repo(upstream());
    const Cliente real = enLinea.obtenerOCrearCliente(QStringLiteral("Dana"), telefonoNuevo());
    EXPECT_FALSE(real.id.startsWith(QStringLiteral("OFF-")));
    DireccionCliente d;
    d.idCliente = real.id;
    d.calleNumero = QStringLiteral("Calle 1");
    const auto primera = enLinea.crearDireccion(d);
    EXPECT_TRUE(primera.esPredeterminada);
    // The same unsaved object is sent again. Only the customer's first address becomes the
    // default, so this one comes back without the flag.
    const auto segunda = enLinea.crearDireccion(d);
    EXPECT_FALSE(segunda.esPredeterminada);
    EXPECT_EQ(enLinea.getDirecciones(real.id).front().id, primera.id);

    // A provisional customer's address stays on the device even with the stand-in up.
    FaultProxy proxy(upstream());
    // Requests pass through the proxy, which records them, so an empty list later proves that
    // nothing was sent. It shares local with the offline repository that creates the provisional
    // customer.
    auto conProxy = SupabaseClientesRepository(korvel::test::backendClientFor(proxy.url(), negocio.token, 2s), local);
    const Cliente prov = repo(sinRed()).obtenerOCrearCliente(QStringLiteral("Eva"), telefonoNuevo());
    d.idCliente = prov.id;
    const auto provDir = conProxy.crearDireccion(d);
    EXPECT_TRUE(provDir.id.startsWith(QStringLiteral("OFF-DIR-")));
    EXPECT_TRUE(proxy.requests().empty());
    // The address must be kept under the provisional customer's id, or it would exist nowhere.
    EXPECT_EQ(local->getDirecciones(prov.id).size(), 1u);

    // A real customer's address that cannot be sent gets a new offline id, even when it carried one.
    korvel::data::esperarEscriturasCacheClientes();
    d.idCliente = real.id;
    // A preset id must not survive a failed send: the result has to carry the OFF-DIR- prefix that
    // marks it as not yet on the backend.
    d.id = QStringLiteral("id-anterior");
    const auto fallida = repo(sinRed()).crearDireccion(d);
    EXPECT_TRUE(fallida.id.startsWith(QStringLiteral("OFF-DIR-")));
    // The replay's strict form refuses a provisional customer and sends nothing.
    DireccionCliente deProvisional;
    deProvisional.idCliente = prov.id;
    // The overload with a time limit throws where the plain one above saved locally and returned
    // normally. The proxy's list is still empty afterwards, so the refusal happens before any
    // request.
    EXPECT_ANY_THROW(conProxy.crearDireccion(deProvisional, 2000ms));
    EXPECT_TRUE(proxy.requests().empty());
}

// Profiles are read as the backend lets this business read them (its own people).
TEST_F(SupabaseClientesRepositoryTest, AProfileBecomesACustomerAndAdminNamesAreMasked) {
    const QString telPerfil = telefonoNuevo();
    // The phone exists only in a profile and with the +52 prefix, while the lookup uses ten
    // digits. The match must bridge the two forms, and the customer returned carries the bare
    // number.
    pg().exec(
        "insert into profiles (id, display_name, telefono, id_negocio) values ($1, 'Usuario', $2, $3)",
        {s(QUuid::createUuid().toString(QUuid::WithoutBraces)), s(QStringLiteral("+52") + telPerfil), s(negocio.id)});
    const auto creado = repo(upstream()).buscarPorTelefono(telPerfil);
    ASSERT_TRUE(creado);
    EXPECT_EQ(creado->telefono, telPerfil);
    // The profile's display name "Usuario" is not taken over as the customer's name, which stays
    // empty.
    EXPECT_TRUE(creado->nombreCompleto.isEmpty());

    // The phone is also an administrator's of this business: looking up on behalf of another business masks a
    // name holding "admin"; on behalf of the same business, or of none, it does not.
    const QString telAdmin = telefonoNuevo();
    cliente(telAdmin, QStringLiteral("Juan ADMIN Pérez"));
    pg().exec("insert into profiles (id, display_name, telefono, rol, id_negocio) values ($1, 'Juan', $2, 'admin', $3)",
              {s(QUuid::createUuid().toString(QUuid::WithoutBraces)), s(telAdmin), s(negocio.id)});
    auto r = repo(upstream());
    // The whole name is replaced by "Cliente", not just the matching word, and the match ignores
    // case, since the stored name has "ADMIN" in capitals.
    EXPECT_EQ(r.buscarPorTelefono(telAdmin, QStringLiteral("otro-negocio"))->nombreCompleto, QStringLiteral("Cliente"));
    EXPECT_EQ(r.buscarPorTelefono(telAdmin, negocio.id)->nombreCompleto, QStringLiteral("Juan ADMIN Pérez"));
    EXPECT_EQ(r.buscarPorTelefono(telAdmin)->nombreCompleto, QStringLiteral("Juan ADMIN Pérez"));
    // A short key is looked up only exactly.
    EXPECT_FALSE(r.buscarPorTelefono(telAdmin.right(7)));
}

// Each inserted row either adds a known amount or must be left out, so a wrong total tells which
// rule broke.
TEST_F(SupabaseClientesRepositoryTest, DebtCountsPartlyPaidCreditAndVouchersNotTodaysOpenTab) {
    const QString tel = telefonoNuevo();
    const QString id = cliente(tel, QStringLiteral("Flor"));
    auto db = pg();
    db.exec("insert into ventas (id_negocio, total, monto_pagado, metodo_pago, estado_venta, id_cliente) values "
            "($1, 200, 150, 'credito', 'Pagada', $2),"     // partly paid credit ticket: 50
            "($1, 100, 99.9995, 'credito', 'Pagada', $2)," // settled within a cent
            "($1, 80, 0, 'credito', 'cancelada', $2),"     // cancelled
            "($1, 300, 0, null, 'pendiente_pago', $2)",    // today's open tab, not credit
            {s(negocio.id), s(id)});
    // This ticket carries only the phone and no customer id, so its 40 can be found only when the
    // caller passes the phone.
    db.exec("insert into ventas (id_negocio, total, monto_pagado, metodo_pago, estado_venta, telefono_cliente) values "
            "($1, 40, 0, 'credito', 'Pagada', $2)",
            {s(negocio.id), s(tel)});
    db.exec("insert into vales_clientes (id_negocio, id_cliente, monto, monto_pagado) values ($1, $2, 30, 10)",
            {s(negocio.id), s(id)});
    auto r = repo(upstream());
    // The total is 50 from the credit ticket, 40 from the ticket matched by phone and 20 from the
    // voucher (30 less 10 paid).
    EXPECT_DOUBLE_EQ(r.getDeudaCliente(id, negocio.id, tel).totalDeuda, 110);
    // Without the phone the 40 drops out and 70 remains. With neither id nor phone there is
    // nothing to match, and the answer is 0 rather than the debt of the whole business.
    EXPECT_DOUBLE_EQ(r.getDeudaCliente(id, negocio.id, QString()).totalDeuda, 70);
    EXPECT_DOUBLE_EQ(r.getDeudaCliente(std::nullopt, negocio.id, QString()).totalDeuda, 0);
    // This repository shares only local with r, which has just read a debt, and still answers 0: a
    // figure read by one object does not reach another through the local store.
    EXPECT_DOUBLE_EQ(repo(sinRed()).getDeudaCliente(id, negocio.id, tel).totalDeuda, 0);
}

// The backend going down mid-shift: a lookup still shows the debt and points last read for that customer.
TEST_F(SupabaseClientesRepositoryTest, WithTheBackendDownTheLastKnownDebtAndPointsRemain) {
    const QString tel = telefonoNuevo();
    const QString id = cliente(tel, QStringLiteral("Iris"));
    // The sale is still pending but was made on credit, so its 190 less 40 counts as a debt of
    // 150, unlike an open tab with no payment method.
    pg().exec("insert into ventas (id_negocio, total, monto_pagado, metodo_pago, estado_venta, id_cliente) values "
              "($1, 190, 40, 'credito', 'pendiente_pago', $2)",
              {s(negocio.id), s(id)});
    pg().exec("insert into puntos_fidelidad_cliente (id_cliente, id_negocio, puntos_saldo) values ($1, $2, 45)",
              {s(id), s(negocio.id)});
    FaultProxy proxy(upstream());
    auto r = SupabaseClientesRepository(korvel::test::backendClientFor(proxy.url(), negocio.token, 2s), local);
    // Nothing read yet: no debt, no points.
    FaultRule caida;
    caida.mode = FaultMode::refuse;
    // The refusal has to cover several requests, so it stays in force until the rules are cleared.
    caida.times = -1;
    proxy.addRule(caida);
    EXPECT_DOUBLE_EQ(r.getDeudaCliente(id, negocio.id, tel).totalDeuda, 0);
    EXPECT_FALSE(r.getPuntosClienteEnNegocio(id, negocio.id));
    proxy.clearRules();
    // These two online reads are what the repository remembers. The same object r must be used
    // throughout, because the fallback below answers from what it has read.
    EXPECT_DOUBLE_EQ(r.getDeudaCliente(id, negocio.id, tel).totalDeuda, 150);
    ASSERT_TRUE(r.getPuntosClienteEnNegocio(id, negocio.id));
    proxy.addRule(caida);
    EXPECT_DOUBLE_EQ(r.getDeudaCliente(id, negocio.id, tel).totalDeuda, 150);
    const auto puntos = r.getPuntosClienteEnNegocio(id, negocio.id);
    ASSERT_TRUE(puntos);
    EXPECT_EQ(puntos->puntosSaldo, 45);
    // The remembered figure is tied to the business as well as the customer, so another business
    // must not be shown the 150.
    EXPECT_DOUBLE_EQ(r.getDeudaCliente(id, QStringLiteral("otro"), tel).totalDeuda, 0) << "per business";
}

TEST_F(SupabaseClientesRepositoryTest, PointsAfterExpiryAndWhenExpiryFails) {
    const QString id = cliente(telefonoNuevo(), QStringLiteral("Gus"));
    // The expiry date lies one day in the past, so the next successful expiry run has to move all
    // 120 points out of the balance.
    pg().exec("insert into puntos_fidelidad_cliente (id_cliente, id_negocio, puntos_saldo, total_puntos_vencidos, "
              "fecha_proximo_vencimiento) values ($1, $2, 120, 5, now() - interval '1 day')",
              {s(id), s(negocio.id)});
    FaultProxy proxy(upstream());
    FaultRule regla;
    // Only the expiry procedure is answered with status 500; the read of the points still reaches
    // the backend.
    regla.match.pathContains = "fn_procesar_vencimiento_puntos";
    regla.mode = FaultMode::canned;
    regla.status = 500;
    proxy.addRule(regla);
    auto fallaVencimiento =
        SupabaseClientesRepository(korvel::test::backendClientFor(proxy.url(), negocio.token, 2s), local);
    // A failed expiry must not hide the points: the untouched balance of 120 is returned. This
    // step has to come before the successful one, which changes the row in the database.
    const auto sinVencer = fallaVencimiento.getPuntosClienteEnNegocio(id, negocio.id);
    ASSERT_TRUE(sinVencer);
    EXPECT_EQ(sinVencer->puntosSaldo, 120);
    const auto vencidos = repo(upstream()).getPuntosClienteEnNegocio(id, negocio.id);
    ASSERT_TRUE(vencidos);
    EXPECT_EQ(vencidos->puntosSaldo, 0);
    // The 5 points expired earlier and the 120 just expired make 125.
    EXPECT_EQ(vencidos->totalPuntosVencidos, 125);
    EXPECT_FALSE(repo(upstream()).getPuntosClienteEnNegocio(id, QStringLiteral("otro")));
}

// The overloads that take a time limit report what the backend says or throw. An answer from the
// cache would let a replay take a provisional id for a real one.
TEST_F(SupabaseClientesRepositoryTest, TheReplaysStrictFormNeverAnswersFromTheCache) {
    const QString tel = telefonoNuevo();
    const Cliente prov = repo(sinRed()).obtenerOCrearCliente(QStringLiteral("Hugo"), tel);
    auto estricto = repo(sinRed());
    // The cache holds this very phone since the line that created prov, yet the strict calls throw
    // instead of returning it.
    EXPECT_ANY_THROW(estricto.buscarPorTelefono(tel, negocio.id, 2000ms));
    EXPECT_ANY_THROW(estricto.obtenerOCrearCliente(QStringLiteral("Hugo"), tel, 2000ms));
    auto enLinea = repo(upstream());
    EXPECT_FALSE(enLinea.buscarPorTelefono(tel, negocio.id, 4000ms)); // not yet on the backend
    // The phone is new to the backend, so a real customer is created there with an id different
    // from the provisional one.
    const Cliente real = enLinea.obtenerOCrearCliente(QStringLiteral("Hugo"), tel, 4000ms);
    EXPECT_NE(real.id, prov.id);
    korvel::domain::ClienteVehiculo vehiculo;
    vehiculo.idCliente = real.id;
    // The vehicle carries an offline id of its own. That is allowed when its customer is real, and
    // the id returned is a new one without the OFF- prefix.
    vehiculo.id = QStringLiteral("OFF-VEH-x");
    vehiculo.tipoTamano = QStringLiteral("sedan");
    const QString idVehiculo = enLinea.crearVehiculo(vehiculo, 4000ms);
    EXPECT_FALSE(idVehiculo.startsWith(QStringLiteral("OFF-")));
    // Now the customer is the provisional one, and the vehicle is refused although the backend is
    // reachable.
    vehiculo.idCliente = prov.id;
    EXPECT_ANY_THROW(enLinea.crearVehiculo(vehiculo, 4000ms));
}

TEST_F(SupabaseClientesRepositoryTest, LogLinesHoldNoPhoneNameOrStreet) {
    const QString tel = telefonoNuevo();
    // Must exist before the first repository call, or the lines logged earlier would escape the
    // checks.
    korvel::test::LogCapture captura;
    auto r = repo(sinRed());
    r.buscarPorTelefono(tel);
    const Cliente c = r.obtenerOCrearCliente(QStringLiteral("Irene Quintana"), tel);
    DireccionCliente d;
    // The id has no OFF- prefix, so the address is treated as a real customer's and takes the path
    // where sending fails.
    d.idCliente = QStringLiteral("real-1");
    d.calleNumero = QStringLiteral("Avenida Tulipanes 77");
    r.crearDireccion(d);
    r.getDirecciones(c.id);
    korvel::data::esperarEscriturasCacheClientes();
    const QString texto = captura.joined();
    // Without this check the ones below would pass on an empty log and prove nothing.
    EXPECT_FALSE(texto.isEmpty());
    // Searches for the first eight digits only, so a phone with its last two cut off is caught
    // too.
    EXPECT_FALSE(texto.contains(tel.left(8))) << s(texto);
    EXPECT_FALSE(texto.contains(QStringLiteral("Irene"))) << s(texto);
    EXPECT_FALSE(texto.contains(QStringLiteral("Tulipanes"))) << s(texto);
}

} // namespace
