// The payroll as the program pays it against the demo stand-in: two terminals paying one week of Beto's pay at
// once pay it once (the second hears that the other paid), a payroll with a loan deduction lowers the loan from
// the cashier's session as from the administrator's, and a call reset before it reaches the server tells the
// cashier nothing was stored.

#include "app/core/utils/id_derivado.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/remote/creditos_remote_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/datasources/remote/nominas_remote_data_source.h"
#include "app/data/models/empleados/empleado_model.h"
#include "app/data/repositories/nominas/nominas_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/presentation/providers/nominas_provider.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/event_wait.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

using namespace std::chrono_literals;

// One terminal: its own session (a staff member of the demo business) and its own payroll state holder.
struct Terminal {
    // The token is minted once and captured by value, so every request of this terminal carries
    // the same session. The url comes in apart from the platform so that a test can put a proxy
    // between the terminal and the server.
    Terminal(const test::LocalPlatform& platform, const std::string& url, const QString& quien) {
        const std::string token = platform.mintBackendToken(quien, QStringLiteral("demo-negocio")).toStdString();
        backend = std::make_shared<platform::BackendClient>(std::make_shared<platform::CurlHttpClient>(), url,
                                                            platform.supabaseAnonKey.toStdString(),
                                                            [token] { return std::optional<std::string>(token); });
        // One call gives up after 10 s, below the 30 s that terminar allows for the whole payment.
        backend->setDefaultTimeout(10s);
        creditos = std::make_shared<data::CreditosRemoteDataSource>(backend);
        provider = std::make_unique<ui::NominasProvider>(
            std::make_shared<data::NominasRepositoryImpl>(std::make_shared<data::NominasRemoteDataSource>(
                backend, std::make_shared<data::ErpRemoteDataSource>(backend), creditos)));
    }

    // Reads the row again on each call, so the pending salary is the one stored at that moment. A
    // payroll built from an earlier read keeps the older figure.
    domain::Empleado beto() const {
        return data::EmpleadoModel::fromJson(backend->from("empleados_negocio")
                                                 .select("*")
                                                 .eq("id", "demo-lavador")
                                                 .eq("id_negocio", "demo-negocio")
                                                 .single());
    }

    // What the dialog stores for Beto as it read him, with its own payroll id.
    domain::Nomina nominaDe(const domain::Empleado& empleado, double deuda) const {
        domain::EntradaCalculoNomina entrada;
        entrada.deudaActual = deuda;
        const auto c = ui::NominasProvider::calcularNominaAutomatica(empleado, entrada);
        domain::Nomina n;
        // Each call makes a new id, so a retry has to send the same Nomina object again. Building
        // it a second time would make it a different payroll.
        n.idNomina = core::nuevoId();
        n.idNegocio = QStringLiteral("demo-negocio");
        n.idEmpleado = empleado.id;
        n.idUsuario = QStringLiteral("demo-cajero");
        n.nombreEmpleado = QStringLiteral("Beto");
        // The period is fixed, so payrolls built by two terminals differ in their id but name the
        // same week.
        n.fechaInicio = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        n.fechaFin = QDateTime(QDate(2026, 3, 8), QTime(23, 59));
        n.fechaPago = QDateTime(QDate(2026, 3, 9), QTime(10, 0));
        n.sueldoBase = c.sueldoBase;
        // The pending salary as this terminal read it. In the race both terminals carry 2350.75
        // here, because both read Beto before either one pays.
        n.saldoSueldoLeido = empleado.saldoSueldoPendiente;
        n.totalPercepciones = c.totalPercepciones;
        n.deduccionPrestamos = c.deduccionPrestamo;
        n.totalDeducciones = c.totalDeducciones;
        n.sueldoNeto = c.sueldoNeto;
        n.saldoDeudaAnterior = c.saldoDeudorAnterior;
        n.saldoDeudaRestante = c.saldoDeudorRestante;
        return n;
    }

    std::shared_ptr<platform::BackendClient> backend;
    std::shared_ptr<data::CreditosRemoteDataSource> creditos;
    std::unique_ptr<ui::NominasProvider> provider;
};

// The demo platform is shared by the tests of a suite, and SetUp puts back only Beto's own
// figures. Group balances are not restored there, so a test takes figuras() after the reset and
// checks the balance as a difference from it.
class NominaDosTerminalesPrograma : public ::testing::Test {
protected:
    // GoogleTest runs this once per suite, and again for the suite derived from this class, after
    // the previous suite's teardown has released its platform.
    static void SetUpTestSuite() {
        _demo = std::make_unique<test::OwnedLocalPlatform>(
            test::sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"),
            test::sourceDir() + QStringLiteral("/localplatform/demo/demo_rtdb.json"));
    }
    static void TearDownTestSuite() { _demo.reset(); }

    void SetUp() override {
        ASSERT_TRUE(_demo && _demo->error().isEmpty()) << (_demo ? _demo->error().toStdString() : std::string());
        // Beto is owed one week, $2,350.75, and has paid no payroll yet in this test.
        uno("delete from erp_nominas where id_empleado = 'demo-lavador'");
        uno("delete from creditos_empleados where id_empleado = 'demo-lavador'");
        uno("update empleados_negocio set saldo_sueldo_pendiente = 2350.75 where id = 'demo-lavador'");
    }

    // Opens its own connection straight to the database, so neither a terminal's session nor a
    // proxy affects what it reads. Returns the first cell as text, or an empty string when there
    // are no rows, as with the deletes and updates in SetUp.
    static std::string uno(const std::string& sql) {
        localplatform::PgConnection db(_demo->platform().databaseUrl.toStdString());
        const auto r = db.exec(sql);
        return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
    }

    // Beto's payroll rows, their expenses and sum, his pending salary, every group's balance and his loan.
    static std::string figuras() {
        // Five fields joined by '/', with the balance at index 3. Before a payment they read
        // 0/0:0.00/2350.75/balance/0.00. Expenses count only when a payroll row of Beto's points
        // to them. The coalesce calls matter because a sum over no rows is null, and one null
        // would turn the whole joined text into null. The loan adds each 'cargo' and subtracts
        // every other type.
        return uno("select (select count(*) from erp_nominas where id_empleado = 'demo-lavador') || '/' || "
                   "(select count(*) || ':' || coalesce(sum(t.monto), 0)::numeric(12, 2) from erp_transacciones t "
                   "join erp_nominas n using (id_transaccion) where n.id_empleado = 'demo-lavador') || '/' || "
                   "(select saldo_sueldo_pendiente::numeric(12, 2) from empleados_negocio where id = "
                   "'demo-lavador') || '/' || (select coalesce(sum(balance), 0)::numeric(14, 2) from grupos_negocio "
                   "where id_negocio = 'demo-negocio') || '/' || (select coalesce(sum(case tipo when 'cargo' then "
                   "monto else -monto end), 0)::numeric(12, 2) from creditos_empleados where id_empleado = "
                   "'demo-lavador')");
    }

    static const test::LocalPlatform& platform() { return _demo->platform(); }

    static inline std::unique_ptr<test::OwnedLocalPlatform> _demo;
};

// A payment that failed also counts as finished: its exception comes out only at waitForFinished()
// or result(). False means that 30 s went by, and the caller's ASSERT_TRUE then stops the test.
template <typename T>
bool terminar(const QFuture<T>& futuro) {
    return test::waitUntil([&] { return futuro.isFinished(); }, 30000);
}

TEST_F(NominaDosTerminalesPrograma, DosTerminalesPaganLaMismaSemanaUnaSolaVez) {
    // Either terminal may win, so the checks below hold for both outcomes and the race is run
    // three times.
    for (int corrida = 0; corrida < 3; ++corrida) {
        SCOPED_TRACE(corrida);
        // The previous run left Beto paid with nothing pending. Without this reset the next run
        // would propose another amount and find his earlier payroll row.
        SetUp();
        const std::string antes = figuras();
        const std::string url = platform().supabaseUrl.toStdString();
        Terminal una(platform(), url, QStringLiteral("demo-cajero"));
        Terminal otra(platform(), url, QStringLiteral("demo-cajero"));
        // Both dialogs open on Beto, each with its own payroll id, and both press "Pagar" at once.
        const domain::Nomina primera = una.nominaDe(una.beto(), 0);
        const domain::Nomina segunda = otra.nominaDe(otra.beto(), 0);
        // Makes sure the proposal is the pending 2350.75, the amount the figures below are worked
        // out from.
        ASSERT_DOUBLE_EQ(primera.sueldoNeto, 2350.75);
        // The second payment starts without waiting for the first. The two closing zeros go with a
        // payroll that has no loan; the loan test passes 250.00 and 500.00 there.
        auto a = una.provider->liquidarNomina(std::nullopt, QStringLiteral("demo-negocio"), primera, 0, 0);
        auto b = otra.provider->liquidarNomina(std::nullopt, QStringLiteral("demo-negocio"), segunda, 0, 0);
        ASSERT_TRUE(terminar(a) && terminar(b));
        int pagadas = 0;
        bool primeraPagada = false;
        QString aviso;
        // Walks over addresses so that the winner can be told by comparing pointers.
        // waitForFinished() rethrows a failed payment's exception, so the count goes up only for
        // one that succeeded.
        for (auto* futuro : {&a, &b}) {
            try {
                futuro->waitForFinished();
                ++pagadas;
                primeraPagada = primeraPagada || futuro == &a;
            } catch (const domain::NominaException& error) {
                // The terminal that lost must not report a half-stored payment.
                EXPECT_FALSE(error.aplicadoEnParte());
                aviso = error.message();
            }
        }
        EXPECT_EQ(pagadas, 1);
        EXPECT_TRUE(aviso.contains(u"otra terminal")) << aviso.toStdString();
        const auto partes = QString::fromStdString(antes).split(u'/');
        // One row, one expense, nothing pending, and the balance lowered once: 10000.00 would
        // become 7649.25. Two stored payments would show as 2/2:4701.50 instead.
        EXPECT_EQ(figuras(), "1/1:2350.75/0.00/" +
                                 QString::number(partes.value(3).toDouble() - 2350.75, 'f', 2).toStdString() + "/0.00");

        // The retry of the paid one answers it and changes nothing; a dialog opened now proposes the weekly
        // salary (nothing is pending) and nothing went below zero.
        const std::string pagado = figuras();
        // The retry needs the winner's terminal together with the winner's payroll, since only
        // that id was stored.
        Terminal& quienPago = primeraPagada ? una : otra;
        auto repetida = quienPago.provider->liquidarNomina(std::nullopt, QStringLiteral("demo-negocio"),
                                                           primeraPagada ? primera : segunda, 0, 0);
        ASSERT_TRUE(terminar(repetida));
        EXPECT_NO_THROW(repetida.waitForFinished());
        EXPECT_EQ(figuras(), pagado);
        const domain::Empleado despues = una.beto();
        EXPECT_DOUBLE_EQ(despues.saldoSueldoPendiente, 0.0);
        EXPECT_DOUBLE_EQ(una.nominaDe(despues, 0).sueldoBase, despues.sueldoBase);
    }
}

// Who signs in for a run of the loan test: nombre becomes the test's suffix and uid the session's
// user.
struct QuienPaga {
    const char* nombre;
    const char* uid;
};

// GoogleTest does not let TEST_F and TEST_P share one fixture class, so the parameter is added in
// a derived one that keeps the same SetUp and helpers.
class NominaConPrestamoPrograma : public NominaDosTerminalesPrograma,
                                  public ::testing::WithParamInterface<QuienPaga> {};

TEST_P(NominaConPrestamoPrograma, LaDeduccionDelPrestamoBajaElPrestamoEnLaMismaEscritura) {
    // Beto's $500.00 staff loan; $250.00 of it comes off this payroll.
    uno("insert into creditos_empleados (id_negocio, id_empleado, tipo, subtipo, monto, concepto) values "
        "('demo-negocio', 'demo-lavador', 'cargo', 'prestamo', 500.00, 'Préstamo personal')");
    Terminal terminal(platform(), platform().supabaseUrl.toStdString(), QString::fromLatin1(GetParam().uid));
    // The proposal is built with the 500.00 debt, then its deduction is set by hand: 2350.75 -
    // 250.00 = 2100.75 net.
    domain::Nomina nomina = terminal.nominaDe(terminal.beto(), 500.00);
    nomina.deduccionPrestamos = 250.00;
    nomina.totalDeducciones = 250.00;
    nomina.sueldoNeto = 2100.75;
    const std::string antes = figuras();
    auto pago = terminal.provider->liquidarNomina(std::nullopt, QStringLiteral("demo-negocio"), nomina, 250.00, 500.00);
    ASSERT_TRUE(terminar(pago));
    // If the payment failed, result() throws its exception here and the test fails.
    const auto pagada = pago.result().nomina;
    EXPECT_DOUBLE_EQ(pagada.sueldoNeto, 2100.75);
    EXPECT_DOUBLE_EQ(pagada.deduccionPrestamos, 250.00);
    const auto partes = QString::fromStdString(antes).split(u'/');
    // The expense and the balance move by the net 2100.75, while the pending salary drops by the
    // full 2350.75 to 0.00. The loan goes from 500.00 to 250.00.
    EXPECT_EQ(figuras(), "1/1:2100.75/0.00/" +
                             QString::number(partes.value(3).toDouble() - 2100.75, 'f', 2).toStdString() + "/250.00");
    // A retry changes nothing, the loan included.
    const std::string pagado = figuras();
    // Sends the same payroll id again. A second deduction would bring the loan down to 0.00.
    auto repetida =
        terminal.provider->liquidarNomina(std::nullopt, QStringLiteral("demo-negocio"), nomina, 250.00, 500.00);
    ASSERT_TRUE(terminar(repetida));
    EXPECT_NO_THROW(repetida.waitForFinished());
    EXPECT_EQ(figuras(), pagado);
}

// GoogleTest accepts only ASCII letters, digits and underscores in these suffixes, so "Duena" is
// written without its accent.
INSTANTIATE_TEST_SUITE_P(Sesiones, NominaConPrestamoPrograma,
                         ::testing::Values(QuienPaga{"Cajera", "demo-cajero"}, QuienPaga{"Duena", "demo-dueno"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(NominaDosTerminalesPrograma, UnaLlamadaCortadaAntesDeLlegarDiceQueNadaSeGuardo) {
    test::FaultProxy proxy(platform().supabaseUrl.toStdString());
    test::FaultRule corte;
    corte.match.method = "POST";
    corte.match.pathContains = "/rest/v1/rpc/fn_liquidar_nomina";
    // Only the POST that pays matches the rule, so the read of Beto still passes through the
    // proxy.
    corte.mode = test::FaultMode::refuse;
    proxy.addRule(corte);
    Terminal terminal(platform(), proxy.url(), QStringLiteral("demo-cajero"));
    const domain::Nomina nomina = terminal.nominaDe(terminal.beto(), 0);
    const std::string antes = figuras();
    auto intento = terminal.provider->liquidarNomina(std::nullopt, QStringLiteral("demo-negocio"), nomina, 0, 0);
    ASSERT_TRUE(terminar(intento));
    try {
        intento.waitForFinished();
        ADD_FAILURE() << "la llamada cortada debía reportarse";
    } catch (const domain::NominaException& error) {
        EXPECT_FALSE(error.aplicadoEnParte());
        // The cashier must get the exact message for a call that did not arrive, not just any
        // payroll error.
        EXPECT_EQ(error.message(), domain::NominaException::mensajeSinLlegar());
    }
    // One hit on the first rule shows that the failure came from the cut call and that the program
    // did not send it again by itself.
    EXPECT_EQ(proxy.hits(0), 1);
    EXPECT_EQ(figuras(), antes);
}

} // namespace
} // namespace korvel
