// Back-office creates against the stand-in (real HTTP, real PostgreSQL) whose first answer is lost: the insert
// lands, its connection drops before any answer byte, libcurl sends the same request again, and one row is stored.
// A create the form sends again after it failed carries the id the form made once, and is stored once too.

#include "app/core/utils/id_derivado.h"
#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/erp_recordatorios_remote_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/datasources/remote/pagos_habituales_remote_data_source.h"
#include "app/data/repositories/catalogo/catalogo_repository_impl.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/data/repositories/empleados/empleados_repository_impl.h"
#include "app/data/repositories/proveedores/proveedores_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

using korvel::data::CortesCajaRepositoryImpl;
using korvel::data::ErpRemoteDataSource;
using korvel::data::PagosHabitualesRemoteDataSource;
using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using namespace std::chrono_literals;

namespace {

// Creates one row named `nombre` through a client speaking to `url`, under `id` when it is not empty (the id its
// form made), else under one the client makes; returns the stored row's id.
using Crear = std::function<QString(const std::string& url, const QString& nombre, const QString& id)>;

// Both tests walk the same table of these, so a new kind of create is covered by adding one entry
// to altas(). Entries are filled by position, which makes the member order matter; idDelCliente
// comes last so that an entry may leave it out and get false.
struct Alta {
    // Names the entry in a failure's trace and becomes part of the stored name: "Alta cuenta" in
    // the first test, "Reintento cuenta" in the second. The tests share one business, so the
    // prefix keeps their counts apart.
    const char* nombre;
    // The table's path, whose POST loses its answer.
    const char* ruta;
    // Must return the id as an empty or filled string, since the tests compare it with the id they
    // passed or check that there is one.
    Crear crear;
    // How many rows named `nombre` the business holds.
    const char* contar;
    // The client makes the id itself when the form names none.
    bool idDelCliente = false;
};

// One business serves the whole suite. Creates go through a FaultProxy, while the counts are read
// from PostgreSQL directly, so a lost answer cannot hide what was really written.
class AltasReenviadasTest : public ::testing::Test {
protected:
    // Runs before the first test. The lambdas in altas() read negocio when they are called, so it
    // has to be filled by then.
    static void SetUpTestSuite() { negocio = korvel::test::createTestBusiness(QStringLiteral("Altas Prueba")); }

    // Opens a connection for each call, so a count does not depend on any state left by an earlier
    // one.
    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    static std::string upstream() { return korvel::test::localPlatform().supabaseUrl.toStdString(); }
    // The url decides the route: proxy.url() sends the client's requests through the fault rules,
    // which sit in front of upstream().
    static std::shared_ptr<korvel::platform::BackendClient> backend(const std::string& url) {
        return korvel::test::backendClientFor(url, negocio.token, 2s);
    }

    // The lambdas capture nothing and reach only static members, so they can be built before any
    // proxy exists. Each contar query takes the business as $1 and the name as $2, in the order
    // both tests pass them.
    static std::vector<Alta> altas() {
        return {
            {"plantilla de pago habitual", "/erp_pagos_habituales",
             [](const std::string& url, const QString& nombre, const QString& id) {
                 const auto b = backend(url);
                 korvel::domain::PagoHabitual p;
                 p.idPagoHabitual = id;
                 p.idNegocio = negocio.id;
                 p.idUsuario = negocio.owner;
                 p.nombre = nombre;
                 p.montoEstimado = 10.50;
                 p.frecuencia = QStringLiteral("mensual");
                 // Kept in step with proximaFecha below: day 5 of the month and 5 March 2026.
                 p.diaPago = 5;
                 p.proximaFecha = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
                 return PagosHabitualesRemoteDataSource(b, std::make_shared<ErpRemoteDataSource>(b))
                     .guardarPagoHabitual(p)
                     .idPagoHabitual;
             },
             "select count(*) from erp_pagos_habituales where id_negocio = $1 and nombre = $2", true},
            {"cajita de propinas", "/cajitas_propinas",
             [](const std::string& url, const QString& nombre, const QString& id) {
                 // Declared before the store so that it is destroyed after it, and the folder
                 // outlives the open file. Being new on each call, it also gives a repeated create
                 // an empty local store: the second attempt cannot lean on what the first one kept
                 // on the device.
                 QTemporaryDir dir;
                 const auto local = korvel::data::openLocalObjectStore(dir.filePath(QStringLiteral("caja.sqlite")));
                 CortesCajaRepositoryImpl r(backend(url), *local,
                                            std::make_shared<korvel::data::VentasLocalDataSource>(*local),
                                            [](const QString&, const QString&) {});
                 return r.crearCajitaPropina({}, negocio.id, nombre, id).idCajita;
             },
             "select count(*) from cajitas_propinas where id_negocio = $1 and nombre = $2", true},
            {"cuenta", "/grupos_negocio",
             [](const std::string& url, const QString& nombre, const QString& id) {
                 korvel::domain::GrupoNegocio g;
                 g.idGrupo = id;
                 g.idNegocio = negocio.id;
                 g.nombre = nombre;
                 return ErpRemoteDataSource(backend(url)).guardarGrupo(g).idGrupo;
             },
             "select count(*) from grupos_negocio where id_negocio = $1 and nombre = $2", true},
            {"categoria", "/erp_categorias",
             [](const std::string& url, const QString& nombre, const QString& id) {
                 korvel::domain::ErpCategoria c;
                 c.idCategoriaErp = id;
                 c.idNegocio = negocio.id;
                 c.nombre = nombre;
                 return ErpRemoteDataSource(backend(url)).guardarCategoria(c).idCategoriaErp;
             },
             "select count(*) from erp_categorias where id_negocio = $1 and nombre = $2", true},
            {"recordatorio", "/erp_recordatorios",
             [](const std::string& url, const QString& nombre, const QString& id) {
                 korvel::domain::ErpRecordatorio r;
                 r.idRecordatorio = id;
                 r.idNegocio = negocio.id;
                 // A reminder has no nombre: the name goes into titulo, and its count query
                 // filters on that column.
                 r.titulo = nombre;
                 r.fechaLimite = QDateTime(QDate(2026, 3, 20), QTime(0, 0));
                 return korvel::data::ErpRecordatoriosRemoteDataSource(backend(url))
                     .guardarRecordatorio(r)
                     .idRecordatorio;
             },
             "select count(*) from erp_recordatorios where id_negocio = $1 and titulo = $2", true},
            {"proveedor", "/proveedores",
             [](const std::string& url, const QString& nombre, const QString& id) {
                 korvel::domain::Proveedor p;
                 p.idProveedor = id;
                 p.idNegocio = negocio.id;
                 p.nombre = nombre;
                 return korvel::data::ProveedoresRepositoryImpl(backend(url)).crearProveedor(p).idProveedor;
             },
             "select count(*) from proveedores where id_negocio = $1 and nombre = $2", true},
            {"empleado", "/empleados_negocio",
             [](const std::string& url, const QString& nombre, const QString& id) {
                 QTemporaryDir dir;
                 // The business is not set here but passed to guardarEmpleado. The PIN below falls
                 // in 100000 to 999999, so it has six digits: a hash of 1234567 leaves 334567
                 // after the modulo and gives 434567. The same name gives the same PIN when the
                 // create is repeated.
                 korvel::domain::Empleado e;
                 e.id = id;
                 e.nombre = nombre;
                 e.rol = korvel::domain::UserRole::cajero;
                 // A PIN of its own per name: another employee's PIN is refused.
                 e.pinAcceso = QString::number(100000 + qHash(nombre) % 900000);
                 auto prefs =
                     std::make_shared<korvel::platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
                 korvel::data::EmpleadosRepositoryImpl(backend(url), prefs, nullptr).guardarEmpleado(e, negocio.id);
                 // The id is read from e and not from a result of the save, so the caller has to
                 // supply one. That is why this entry leaves idDelCliente false.
                 return e.id;
             },
             "select count(*) from empleados_negocio where id_negocio = $1 and nombre_pos = $2"},
            {"producto", "/rpc/fn_guardar_producto_catalogo",
             [](const std::string& url, const QString& nombre, const QString& id) {
                 QTemporaryDir dir;
                 const auto local = korvel::data::openLocalObjectStore(dir.filePath(QStringLiteral("cat.sqlite")));
                 // The save posts to a procedure, so ruta names the rpc path while the count reads
                 // the productos table. As with the employee, the id comes from the object filled
                 // here and must be given by the caller.
                 korvel::domain::Producto p;
                 p.id = id;
                 p.idNegocio = negocio.id;
                 p.nombre = nombre;
                 p.precioBase = 10.50;
                 korvel::data::CatalogoRepositoryImpl(backend(url),
                                                      std::make_shared<korvel::data::CatalogoLocalDataSource>(*local))
                     .upsertProducto(p);
                 return p.id;
             },
             "select count(*) from productos where id_negocio = $1 and nombre = $2"},
        };
    }

    // Static because SetUpTestSuite, backend() and the lambdas in altas() use it without a fixture
    // object.
    static inline korvel::test::TestBusiness negocio;
};

// Checks the resend made below the application: the caller sees one successful create, the proxy
// sees two POSTs and the table holds one row.
TEST_F(AltasReenviadasTest, UnaAltaReenviadaTrasPerderSuRespuestaGuardaUnaFila) {
    for (const Alta& alta : altas()) {
        SCOPED_TRACE(alta.nombre);
        const QString nombre = QStringLiteral("Alta %1").arg(QString::fromUtf8(alta.nombre));
        // A new proxy for each entry, so its rules and its list of requests start empty and the
        // count below covers this create alone.
        FaultProxy proxy(upstream());
        // Kept connections: a request whose connection drops before any answer byte is sent again by libcurl.
        proxy.keepConnections();
        // Matches POST only. The read that warms the connection touches cajitas_propinas too, and
        // must not use up the rule meant for the tip jar's create.
        proxy.addRule({.match = {.method = "POST", .pathContains = alta.ruta}, .mode = FaultMode::forwardThenDrop});
        QString id;
        // The first lambda is a harmless read that leaves a connection open; the second does the
        // create over it. The order matters, because libcurl resends only when a reused connection
        // drops, not a new one.
        korvel::test::onReusedConnection(
            [&] { (void)backend(proxy.url())->from("cajitas_propinas").select("id_cajita").limit(1).execute(); },
            [&] { id = alta.crear(proxy.url(), nombre, alta.idDelCliente ? QString() : korvel::core::nuevoId()); });
        int enviados = 0;
        for (const auto& request : proxy.requests()) {
            enviados += request.method == "POST" && request.path().find(alta.ruta) != std::string::npos ? 1 : 0;
        }
        // Without this check the test could pass with no fault at all: an undisturbed create also
        // leaves one row.
        EXPECT_EQ(enviados, 2) << "the lost first copy and the resend";
        EXPECT_FALSE(id.isEmpty());
        EXPECT_EQ(std::stoll(pg().exec(alta.contar, {negocio.id.toStdString(), nombre.toStdString()}).text(0, 0)), 1);
    }
}

// Checks the repeat made by the user: here the failure reaches the caller, and only the form's id
// ties the two attempts together.
TEST_F(AltasReenviadasTest, UnaAltaQueFallaYSeRepiteConElIdDeSuFormularioGuardaUnaFila) {
    for (const Alta& alta : altas()) {
        SCOPED_TRACE(alta.nombre);
        const QString nombre = QStringLiteral("Reintento %1").arg(QString::fromUtf8(alta.nombre));
        // keepConnections() is not called here, so libcurl has no reused connection to resend on
        // and the lost answer surfaces as a failure.
        FaultProxy proxy(upstream());
        // The insert lands and its answer never comes: the form is told it failed (a tip jar is kept on the
        // device meanwhile).
        proxy.addRule({.match = {.method = "POST", .pathContains = alta.ruta}, .mode = FaultMode::forwardThenDrop});
        // Made once, outside both attempts. Even entries with idDelCliente get it, since an id
        // made anew inside each call would store a second row.
        const QString idDelFormulario = korvel::core::nuevoId();
        // A throw is allowed but not required, because the tip jar's create may return normally.
        // What the attempt did is judged by the count that follows.
        try {
            (void)alta.crear(proxy.url(), nombre, idDelFormulario);
        } catch (const std::exception&) {
        }
        // Shows that the first attempt did write its row. Without it, the final count of 1 could
        // come from the second attempt alone.
        EXPECT_EQ(std::stoll(pg().exec(alta.contar, {negocio.id.toStdString(), nombre.toStdString()}).text(0, 0)), 1);
        // Save pressed again: the same id, so the row written before is the one kept.
        QString guardada;
        EXPECT_NO_THROW(guardada = alta.crear(proxy.url(), nombre, idDelFormulario));
        // The repeat must report the form's id, not one made for a new row.
        EXPECT_EQ(guardada, idDelFormulario);
        EXPECT_EQ(std::stoll(pg().exec(alta.contar, {negocio.id.toStdString(), nombre.toStdString()}).text(0, 0)), 1);
    }
}

} // namespace
