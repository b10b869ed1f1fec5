// Customer credit against the stand-in (real HTTP, real PostgreSQL), with two terminals and a proxy that loses
// answers: every payment and voucher moves each figure exactly once.

#include "app/core/json/json_read.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/remote/creditos_remote_data_source.h"
#include "app/platform/preferences/settings_preferences.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/event_wait.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/log_capture.h"
#include "tests/support/scripted_http_server.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUuid>

#include <thread>

using korvel::data::CreditosRemoteDataSource;
using korvel::domain::AbonoCreditoException;
using korvel::domain::CreditoCliente;
using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using korvel::test::FaultRule;
using namespace std::chrono_literals;

namespace {

// Serves both as a row id and as the operation id of a payment. Sending the same value again marks
// a replay, while a new value marks a new request.
QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::string s(const QString& t) {
    return t.toStdString();
}

// Gives each test its own business, cash cut and two groups starting at 0, so counts and sums
// filtered by business see nothing from other tests. Payments go through a data source, perhaps
// behind a proxy, while the figures are read straight from the database, so a broken connection in
// a test cannot distort what it checks.
class CreditosRemoteTest : public ::testing::Test {
protected:
    // The business comes first because the other rows carry its id. The tests pass grupoCaja to
    // the calls that take a group; grupoCxC is never passed and is used just to read its balance
    // afterwards.
    void SetUp() override {
        negocio = korvel::test::createTestBusiness(QStringLiteral("Crédito Prueba"));
        auto db = pg();
        corte = nuevo();
        db.exec("insert into cortes_caja (id_corte, id_negocio, id_usuario) values ($1, $2, $3)",
                {s(corte), s(negocio.id), s(negocio.owner)});
        grupoCxC = nuevo();
        grupoCaja = nuevo();
        db.exec("insert into grupos_negocio (id_grupo, id_negocio, nombre, balance) values ($1, $2, 'Cuentas por "
                "cobrar', 0), ($3, $2, 'Caja general', 0)",
                {s(grupoCxC), s(negocio.id), s(grupoCaja)});
    }

    // Opens a new connection for each call, so no transaction or session state is carried from one
    // helper to the next.
    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    static std::string upstream() { return korvel::test::localPlatform().supabaseUrl.toStdString(); }

    // One terminal: its own HTTP client and data source.
    std::shared_ptr<CreditosRemoteDataSource> terminal(const std::string& url = upstream()) const {
        // Two calls give two data sources that share no memory. What one terminal knows of the
        // other it has to read from the backend.
        return std::make_shared<CreditosRemoteDataSource>(korvel::test::backendClientFor(url, negocio.token, 3s));
    }

    QString venta(double total, double pagado, const QString& creado, const std::optional<QString>& telefono = {},
                  const std::optional<QString>& idCliente = {}, const QString& nombre = QStringLiteral("Ana")) {
        const QString id = nuevo();
        // Shared by all tests in the process, so folios start at 101 and do not repeat within a
        // run. The counter has no lock, so sales are to be created from the test's main thread,
        // before the payment threads start.
        static int folio = 100;
        pg().exec("insert into ventas (id_venta, id_negocio, folio, total, monto_pagado, metodo_pago, estado_venta, "
                  "creado_en, telefono_cliente, id_cliente, nombre_cliente_mostrador) values ($1, $2, $3, $4, $5, "
                  "'credito', 'Pagada', $6, $7, $8, $9)",
                  {s(id), s(negocio.id), std::to_string(++folio), std::to_string(total), std::to_string(pagado),
                   s(creado), telefono ? std::optional(s(*telefono)) : std::nullopt,
                   idCliente ? std::optional(s(*idCliente)) : std::nullopt, s(nombre)});
        return id;
    }
    QString vale(double monto, const QString& fecha, const QString& telefono, const QString& folio) {
        const QString id = nuevo();
        pg().exec("insert into vales_clientes (id_vale, id_negocio, folio, monto, fecha, telefono_cliente, "
                  "nombre_cliente) values ($1, $2, $3, $4, $5, $6, 'Ana')",
                  {s(id), s(negocio.id), s(folio), std::to_string(monto), s(fecha), s(telefono)});
        return id;
    }
    // A missing row and a null value both read as 0, so an expected 0 does not prove that the row
    // exists.
    double numero(const std::string& sql, const std::string& param) {
        const auto r = pg().exec(sql, {param});
        return r.rows() == 0 || r.value(0, 0).empty() ? 0.0 : std::stod(r.text(0, 0));
    }
    double pagado(const QString& idVenta) {
        return numero("select monto_pagado from ventas where id_venta = $1", s(idVenta));
    }
    double pagadoVale(const QString& idVale) {
        return numero("select monto_pagado from vales_clientes where id_vale = $1", s(idVale));
    }
    double balance(const QString& grupo) {
        return numero("select balance from grupos_negocio where id_grupo = $1", s(grupo));
    }
    int movimientos() {
        return static_cast<int>(numero("select count(*) from movimientos_caja where id_negocio = $1", s(negocio.id)));
    }
    double sumaMovimientos() {
        return numero("select coalesce(sum(monto), 0) from movimientos_caja where id_negocio = $1", s(negocio.id));
    }
    // Counts ledger entries of the business. Account payments made with a cash group add one;
    // payments on a single ticket add none, which is why tests mixing both expect fewer entries
    // here than cash movements.
    int ingresosLedger() {
        return static_cast<int>(numero("select count(*) from erp_transacciones where id_negocio = $1", s(negocio.id)));
    }

    // The backend refusing a cash movement.
    static FaultRule salidaDeCajaRechazada() {
        FaultRule regla;
        regla.match.method = "POST";
        regla.match.pathContains = "/rest/v1/movimientos_caja";
        regla.mode = FaultMode::canned;
        regla.status = 400;
        // Code 23514 is PostgreSQL's check violation. It names no unknown column, so the data
        // source has no ground for sending the movement again in a reduced form.
        regla.body = R"({"code":"23514","message":"violates check constraint","details":null,"hint":null})";
        return regla;
    }
    // Reads the portfolio through the given data source, so the request also passes that
    // terminal's proxy. A missing account records a failure without stopping the test, and the
    // caller goes on with an empty account.
    CreditoCliente cuenta(CreditosRemoteDataSource& ds, const QString& clave) {
        for (const auto& c : ds.getCarteraClientes(negocio.id)) {
            if (c.claveCuenta == clave) {
                return c;
            }
        }
        ADD_FAILURE() << "sin cuenta " << s(clave);
        return {};
    }

    korvel::test::TestBusiness negocio;
    QString corte;
    QString grupoCxC;
    QString grupoCaja;
};

// Both threads write the same ticket and the same receivables balance. A plain read followed by an
// unconditional write would let one terminal overwrite the other's amount, and the sums at the end
// would come out short.
TEST_F(CreditosRemoteTest, TwoTerminalsPayingOneTicketAndOneGroupAtOnceLoseNothing) {
    const QString ticket = venta(1000, 0, QStringLiteral("2026-03-01T10:00:00Z"));
    const QString otro = venta(500, 0, QStringLiteral("2026-03-02T10:00:00Z"), QStringLiteral("5511112222"));
    auto a = terminal();
    auto b = terminal();
    constexpr int kRondas = 4;
    std::thread ta([&] {
        for (int i = 0; i < kRondas; ++i) {
            a->registrarAbonoCliente(nuevo(), corte, negocio.id, negocio.owner, ticket, QStringLiteral("efectivo"), 50);
        }
    });
    // Odd rounds go to the shared ticket and even rounds to the other one, so this terminal
    // competes on the ticket twice and on the group balance in all four rounds.
    std::thread tb([&] {
        for (int i = 0; i < kRondas; ++i) {
            b->registrarAbonoCliente(nuevo(), corte, negocio.id, negocio.owner, i % 2 ? ticket : otro,
                                     QStringLiteral("tarjeta"), 25);
        }
    });
    ta.join();
    tb.join();
    // The shared ticket gets 4 x 50 from one terminal and 2 x 25 from the other, 250 in all, and
    // the second ticket gets 50. Both stay below what is owed, so no payment is refused. Eight
    // movements bring the receivables down by 300.
    EXPECT_DOUBLE_EQ(pagado(ticket), 50 * kRondas + 25 * kRondas / 2);
    EXPECT_DOUBLE_EQ(pagado(otro), 25 * kRondas / 2);
    EXPECT_EQ(movimientos(), 2 * kRondas);
    EXPECT_DOUBLE_EQ(balance(grupoCxC), -(50.0 * kRondas + 25.0 * kRondas));
}

// A terminal whose payment on a ticket is on its way while the other settles that ticket: its guarded write finds
// the amount moved, it reads again, finds nothing owed and says so; nothing of it is written.
TEST_F(CreditosRemoteTest, APaymentOnATicketTheOtherTerminalSettledMeanwhileIsToldAndWritesNothing) {
    // Owes 80.25. The 30.10 payment fits that balance when it is first read, and nothing is left
    // for it once the other terminal has paid 80.25.
    const QString ticket = venta(100.50, 20.25, QStringLiteral("2026-03-01T10:00:00Z"));
    FaultProxy lento(upstream());
    lento.addRule(
        {.match = {.method = "PATCH", .pathContains = "/rest/v1/ventas"}, .mode = FaultMode::delay, .delay = 800ms});
    auto b = terminal(lento.url());
    std::optional<AbonoCreditoException> aviso;
    // The exception is copied out and checked on the main thread. One that escaped the thread
    // function would end the whole test program through std::terminate.
    std::thread tb([&] {
        try {
            b->registrarAbonoCliente(nuevo(), corte, negocio.id, {}, ticket, QStringLiteral("tarjeta"), 30.10);
        } catch (const AbonoCreditoException& e) {
            aviso = e;
        }
    });
    // Once the held PATCH has reached the proxy, this payment has already read the old balance.
    // Starting the other payment earlier could let this one read the settled ticket at once, and
    // the guarded write would not be exercised.
    ASSERT_TRUE(korvel::test::waitUntil([&] { return lento.hits(0) > 0; }, 5s));
    terminal()->registrarAbonoCliente(nuevo(), corte, negocio.id, {}, ticket, QStringLiteral("efectivo"), 80.25);
    tb.join();
    ASSERT_TRUE(aviso.has_value()) << "the second payment went through on a settled ticket";
    EXPECT_FALSE(aviso->aplicadoEnParte());
    EXPECT_EQ(aviso->message(), korvel::domain::creditos_mensajes::montoSuperaSaldo());
    // 20.25 + 80.25 = 100.50: the refused 30.10 shows neither in the ticket, nor in the movements,
    // nor in the group balance.
    EXPECT_DOUBLE_EQ(pagado(ticket), 100.50);
    EXPECT_EQ(movimientos(), 1);
    EXPECT_DOUBLE_EQ(balance(grupoCxC), -80.25);
}

TEST_F(CreditosRemoteTest, GeneralPaymentReadsFreshSoADebtPaidMeanwhileGetsOnlyWhatIsOwed) {
    const QString tel = QStringLiteral("5522223333");
    const QString viejo = venta(100, 0, QStringLiteral("2026-03-01T10:00:00Z"), tel);
    const QString nuevoTicket = venta(200, 0, QStringLiteral("2026-03-05T10:00:00Z"), tel);
    auto a = terminal();
    auto b = terminal();
    // A snapshot held by value. It is passed on unchanged after the other terminal's payment,
    // which is how a screen that was not refreshed behaves.
    const CreditoCliente comoSeMostro = cuenta(*a, QStringLiteral("tel_") + tel);
    ASSERT_DOUBLE_EQ(comoSeMostro.totalDeuda, 300);
    // The other terminal settles the old ticket while this screen still shows it owed.
    b->registrarAbonoCliente(nuevo(), corte, negocio.id, {}, viejo, QStringLiteral("efectivo"), 100);

    // Splitting by the snapshot would put 100 on the old ticket and 50 on the new one. The fresh
    // read finds the old one settled, so all 150 goes to the new ticket and a single impact is
    // reported.
    const auto resultado = a->registrarAbonoGeneralCliente(nuevo(), comoSeMostro, corte, grupoCaja, negocio.id, {}, 150,
                                                           QStringLiteral("efectivo"));
    ASSERT_EQ(resultado.impactos.size(), 1u);
    EXPECT_EQ(resultado.impactos[0].idVenta, nuevoTicket);
    EXPECT_DOUBLE_EQ(pagado(viejo), 100);
    EXPECT_DOUBLE_EQ(pagado(nuevoTicket), 150);

    // What the stale screen still offers (300) is now above the balance (50): refused, nothing written.
    const int antes = movimientos();
    try {
        a->registrarAbonoGeneralCliente(nuevo(), comoSeMostro, corte, grupoCaja, negocio.id, {}, 300,
                                        QStringLiteral("efectivo"));
        FAIL() << "aceptó más que el saldo";
    } catch (const AbonoCreditoException& e) {
        EXPECT_FALSE(e.aplicadoEnParte());
        EXPECT_EQ(e.message(), QStringLiteral("El monto no puede superar el saldo pendiente."));
    }
    EXPECT_EQ(movimientos(), antes);
    EXPECT_DOUBLE_EQ(pagado(nuevoTicket), 150);
    // The cash group gets just the account payment of 150, as the ticket payment named no group.
    // The receivables drop by both: 100 + 150 = 250.
    EXPECT_DOUBLE_EQ(balance(grupoCaja), 150);
    EXPECT_DOUBLE_EQ(balance(grupoCxC), -250);
}

// The operation id is what makes a repeat recognisable. The same account snapshot is sent each
// time although the first call has already changed the debts, as a retry from an open screen would
// do.
TEST_F(CreditosRemoteTest, OnePaymentSentTwiceMovesEachFigureOnce) {
    const QString tel = QStringLiteral("5533334444");
    const QString t1 = venta(100, 0, QStringLiteral("2026-03-01T10:00:00Z"), tel);
    const QString t2 = venta(100, 0, QStringLiteral("2026-03-02T10:00:00Z"), tel);
    auto a = terminal();
    const QString op = nuevo();
    const auto cuentaA = cuenta(*a, QStringLiteral("tel_") + tel);
    for (int vez = 0; vez < 2; ++vez) {
        const auto r = a->registrarAbonoGeneralCliente(op, cuentaA, corte, grupoCaja, negocio.id, {}, 150,
                                                       QStringLiteral("efectivo"));
        // A replay reports the same two impacts as the first call, so the caller gets a full
        // result even when there is nothing left to write.
        EXPECT_EQ(r.impactos.size(), 2u);
    }
    // A new program run (another data source) sent the same id once more.
    const auto r = terminal()->registrarAbonoGeneralCliente(op, cuentaA, corte, grupoCaja, negocio.id, {}, 150,
                                                            QStringLiteral("efectivo"));
    EXPECT_EQ(r.impactos.size(), 2u);
    // The same rule for a payment on a single ticket, with its own id so that it counts as
    // separate from the account payment above.
    const QString opTicket = nuevo();
    a->registrarAbonoCliente(opTicket, corte, negocio.id, {}, t2, QStringLiteral("efectivo"), 10);
    a->registrarAbonoCliente(opTicket, corte, negocio.id, {}, t2, QStringLiteral("efectivo"), 10);
    // The 150 fills the older ticket with 100 and leaves 50 for the second, which the ticket
    // payment raises to 60. Two operations make two movements, 150 + 10 = 160, despite five calls.
    EXPECT_DOUBLE_EQ(pagado(t1), 100);
    EXPECT_DOUBLE_EQ(pagado(t2), 60);
    EXPECT_EQ(movimientos(), 2);
    EXPECT_DOUBLE_EQ(sumaMovimientos(), 160);
    EXPECT_EQ(ingresosLedger(), 1);
    EXPECT_DOUBLE_EQ(balance(grupoCaja), 150);
    EXPECT_DOUBLE_EQ(balance(grupoCxC), -160);
}

// Where the answer is lost after the backend applied the write; the retry with the same id completes once.
struct Perdida {
    // Becomes the last part of the test name, so GoogleTest needs it unique within the suite and
    // made of letters, digits and underscores.
    const char* nombre;
    const char* metodo;
    const char* ruta;
};

// Inherits the database fixture and adds the parameter, so the parameterized test can use the same
// helpers as the plain ones.
class CreditosRespuestaPerdidaTest : public CreditosRemoteTest, public ::testing::WithParamInterface<Perdida> {};

TEST_P(CreditosRespuestaPerdidaTest, ReplayAfterALostAnswerCountsOnce) {
    const QString tel = QStringLiteral("5544445555");
    const QString t1 = venta(100, 0, QStringLiteral("2026-03-01T10:00:00Z"), tel);
    // Owes 80, so a payment of 130 takes 100 from the first ticket and 30 from this one, which
    // ends at 20 + 30 = 50.
    const QString t2 = venta(100, 20, QStringLiteral("2026-03-02T10:00:00Z"), tel);
    FaultProxy proxy(upstream());
    FaultRule regla;
    regla.match.method = GetParam().metodo;
    regla.match.pathContains = GetParam().ruta;
    // The write reaches the database and the client still sees a failure. It cannot tell this from
    // a request that never arrived, so the retry has to find out what is already there.
    regla.mode = FaultMode::forwardThenDrop;
    proxy.addRule(regla);
    auto a = terminal(proxy.url());
    const auto cuentaA = cuenta(*a, QStringLiteral("tel_") + tel);
    const QString op = nuevo();
    EXPECT_THROW(
        a->registrarAbonoGeneralCliente(op, cuentaA, corte, grupoCaja, negocio.id, {}, 130, QStringLiteral("efectivo")),
        AbonoCreditoException);
    // Same id, same snapshot and same proxy. The rule has been used up by the first call, so this
    // time the answers come through.
    const auto r =
        a->registrarAbonoGeneralCliente(op, cuentaA, corte, grupoCaja, negocio.id, {}, 130, QStringLiteral("efectivo"));
    // Counts both debts, including those whose rows the first call had already written.
    EXPECT_EQ(r.impactos.size(), 2u);
    EXPECT_DOUBLE_EQ(pagado(t1), 100);
    EXPECT_DOUBLE_EQ(pagado(t2), 50);
    EXPECT_EQ(movimientos(), 1);
    EXPECT_EQ(ingresosLedger(), 1);
    EXPECT_DOUBLE_EQ(balance(grupoCaja), 130);
    EXPECT_DOUBLE_EQ(balance(grupoCxC), -130);
}

// Each value loses the answer of a different write of the same payment. The expected figures do
// not depend on the step, so a write that is not protected against repetition shows up as a
// doubled amount in its own case.
INSTANTIATE_TEST_SUITE_P(Pasos, CreditosRespuestaPerdidaTest,
                         ::testing::Values(Perdida{"fila_de_deuda", "PATCH", "/rest/v1/ventas"},
                                           Perdida{"movimiento", "POST", "/rest/v1/movimientos_caja"},
                                           Perdida{"ledger", "POST", "/rest/v1/erp_transacciones"},
                                           Perdida{"balance", "POST", "/rest/v1/rpc/fn_mover_balance_credito"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The cash movement goes again without a newer column only when the backend names that column as unknown; any
// other refusal is not retried, so the payment stops applied in part and its replay books the movement once.
TEST_F(CreditosRemoteTest, TheCashMovementIsSentAgainWithoutANewerColumnOnlyWhenTheBackendLacksIt) {
    struct Caso {
        const char* nombre;
        const char* cuerpo; // none: the check-constraint refusal
        bool hechoALaPrimera;
        bool conIdVenta;
    };
    // PGRST204 is PostgREST's code for a column missing from its schema cache. In that case the
    // movement is sent again without id_venta and the call succeeds at once; in the other case the
    // call throws and the replay stores the movement with id_venta.
    const Caso casos[] = {
        {"columna_desconocida",
         R"({"code":"PGRST204","message":"Could not find the 'id_venta' column of 'movimientos_caja' in the schema )"
         R"(cache","details":null,"hint":null})",
         true, false},
        {"otro_rechazo", nullptr, false, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString ticket = venta(100, 0, QStringLiteral("2026-03-01T10:00:00Z"));
        FaultProxy proxy(upstream());
        // Both cases keep the same method, path and status 400. They differ just in the body, so
        // the decision to send again has to come from what the error says.
        FaultRule regla = salidaDeCajaRechazada();
        if (caso.cuerpo != nullptr) {
            regla.body = caso.cuerpo;
        }
        proxy.addRule(regla);
        auto a = terminal(proxy.url());
        const QString op = nuevo();
        bool hecho = true;
        try {
            a->registrarAbonoCliente(op, corte, negocio.id, {}, ticket, QStringLiteral("efectivo"), 40);
        } catch (const AbonoCreditoException&) {
            hecho = false;
        }
        EXPECT_EQ(hecho, caso.hechoALaPrimera);
        // The refusal has been used up by now, so this replay with the same id can book the
        // missing movement. The 40 on the ticket must not be added again.
        if (!hecho) {
            a->registrarAbonoCliente(op, corte, negocio.id, {}, ticket, QStringLiteral("efectivo"), 40);
        }
        EXPECT_DOUBLE_EQ(pagado(ticket), 40);
        // The movement's primary key is the operation id of the payment, so a second insert for
        // the same payment cannot create a second row.
        const auto filas = pg().exec("select id_venta from movimientos_caja where id_movimiento = $1", {s(op)});
        ASSERT_EQ(filas.rows(), 1);
        EXPECT_EQ(!filas.value(0, 0).empty(), caso.conIdVenta);
    }
}

TEST_F(CreditosRemoteTest, StoppedAfterItsFirstDebtRowReportsPartialAndTheReplayCompletesOnce) {
    const QString tel = QStringLiteral("5555556666");
    const QString t1 = venta(100, 0, QStringLiteral("2026-03-01T10:00:00Z"), tel);
    const QString t2 = venta(100, 0, QStringLiteral("2026-03-02T10:00:00Z"), tel);
    FaultProxy proxy(upstream());
    FaultRule regla;
    regla.match.method = "PATCH";
    regla.match.pathContains = "/rest/v1/ventas";
    regla.mode = FaultMode::refuse;
    // Lets the first PATCH through and refuses the second, so the older ticket is paid and the
    // newer one is not.
    regla.skip = 1;
    proxy.addRule(regla);
    auto a = terminal(proxy.url());
    const auto cuentaA = cuenta(*a, QStringLiteral("tel_") + tel);
    const QString op = nuevo();
    try {
        a->registrarAbonoGeneralCliente(op, cuentaA, corte, {}, negocio.id, {}, 200, QStringLiteral("efectivo"));
        FAIL() << "no se detuvo";
    } catch (const AbonoCreditoException& e) {
        // This flag separates a payment that left something written from one that left nothing.
        // Here 100 of the 200 is already on a ticket, so charging again under a new id would be
        // wrong.
        EXPECT_TRUE(e.aplicadoEnParte());
        EXPECT_EQ(e.message(),
                  QStringLiteral("El abono se aplicó solo en parte; revisa la cuenta antes de volver a cobrar."));
    }
    EXPECT_DOUBLE_EQ(pagado(t1), 100);
    EXPECT_DOUBLE_EQ(pagado(t2), 0);
    // The debt rows are written before the cash movement, so a stop between the two debts leaves
    // the drawer untouched.
    EXPECT_EQ(movimientos(), 0);
    // The first replay pays the remaining 100 and books one movement for the whole payment. The
    // second finds everything done and changes nothing.
    a->registrarAbonoGeneralCliente(op, cuentaA, corte, {}, negocio.id, {}, 200, QStringLiteral("efectivo"));
    a->registrarAbonoGeneralCliente(op, cuentaA, corte, {}, negocio.id, {}, 200, QStringLiteral("efectivo"));
    EXPECT_DOUBLE_EQ(pagado(t1), 100);
    EXPECT_DOUBLE_EQ(pagado(t2), 100);
    EXPECT_EQ(movimientos(), 1);
    EXPECT_DOUBLE_EQ(balance(grupoCxC), -200);
}

TEST_F(CreditosRemoteTest, LogLinesHoldNoPhoneNameOrAddress) {
    const QString tel = QStringLiteral("5544337711");
    const QString nombre = QStringLiteral("Rosalba Quintero");
    venta(100, 0, QStringLiteral("2026-03-01T10:00:00Z"), tel, {}, nombre);
    venta(100, 0, QStringLiteral("2026-03-02T10:00:00Z"), tel, {}, nombre);
    // Starts before any data source exists, so every line the calls below write is captured. The
    // inserts above go straight to the database.
    korvel::test::LogCapture captura;
    // A payment stopped after its first debt row, a voucher whose cash-out is refused, lookups on a dead backend.
    FaultProxy proxy(upstream());
    FaultRule ventas;
    ventas.match.method = "PATCH";
    ventas.match.pathContains = "/rest/v1/ventas";
    ventas.mode = FaultMode::refuse;
    ventas.skip = 1;
    // Two rules on one proxy, each with its own path: the first stops the payment at its second
    // debt row, the second refuses the voucher's cash movement.
    proxy.addRule(ventas);
    proxy.addRule(salidaDeCajaRechazada());
    auto a = terminal(proxy.url());
    const auto cuentaA = cuenta(*a, QStringLiteral("tel_") + tel);
    EXPECT_THROW(
        a->registrarAbonoGeneralCliente(nuevo(), cuentaA, corte, {}, negocio.id, {}, 200, QStringLiteral("efectivo")),
        AbonoCreditoException);
    EXPECT_THROW(a->crearValeCliente(nuevo(), QStringLiteral("Dueña"), QStringLiteral("Préstamo"), {}, corte, grupoCaja,
                                     50, negocio.id, {}, nombre, tel),
                 AbonoCreditoException);
    // Nothing listens on a free port, so requests fail at the connection itself and the log lines
    // for network errors are produced as well.
    auto caido = terminal("http://127.0.0.1:" + std::to_string(korvel::test::freeLoopbackPort()));
    // On a dead backend the phone lookup comes back empty instead of throwing, unlike the payment
    // calls.
    EXPECT_FALSE(caido->getClienteCreditoPorTelefono(negocio.id, tel));
    try {
        caido->getCuentaCredito(negocio.id, {}, tel);
    } catch (const std::exception&) {
        // Only its log lines matter here.
    }
    const QString texto = captura.joined();
    // Without this, an empty log would make the checks below pass without proving anything.
    EXPECT_FALSE(texto.isEmpty());
    // Eight of the ten digits are enough to fail, so a number logged with its last two digits cut
    // off or masked still counts as a leak.
    EXPECT_FALSE(texto.contains(tel.left(8))) << s(texto);
    EXPECT_FALSE(texto.contains(QStringLiteral("Rosalba"))) << s(texto);
    EXPECT_FALSE(texto.contains(QStringLiteral("Quintero"))) << s(texto);
}

// A program run stopped while a payment was under way (here: the step the proxy breaks); the next run, with a
// new operation id for the same payment, finishes it from the device journal and moves each figure once.
struct Corte {
    const char* nombre;
    const char* metodo;
    const char* ruta;
    // With refuse the write never takes effect; with forwardThenDrop it does and just the answer
    // is lost. The next run has to cope with both.
    FaultMode modo;
};

class CreditosReanudacionTest : public CreditosRemoteTest, public ::testing::WithParamInterface<Corte> {
protected:
    // The journal is kept in a file in the test's folder. A second data source built here finds
    // the entries of the first, which is how a restart of the program is played out.
    std::shared_ptr<CreditosRemoteDataSource> terminalConDiario(const std::string& url) {
        auto diario = std::make_shared<korvel::platform::SettingsPreferences>(carpeta.filePath("prefs.ini"));
        return std::make_shared<CreditosRemoteDataSource>(korvel::test::backendClientFor(url, negocio.token, 3s),
                                                          std::function<QString()>{}, diario);
    }
    // Opens the file anew and counts the keys with the journal's prefix, so it sees what was
    // really stored and not what a data source holds in memory.
    int pendientes() {
        korvel::platform::SettingsPreferences diario(carpeta.filePath("prefs.ini"));
        int n = 0;
        for (const auto& clave : diario.keys()) {
            n += clave.startsWith(CreditosRemoteDataSource::prefijoDiario()) ? 1 : 0;
        }
        return n;
    }
    // Belongs to the fixture rather than to one run, so the file outlives the first data source
    // and is removed after the test.
    QTemporaryDir carpeta;
};

TEST_P(CreditosReanudacionTest, TheNextRunFinishesAnInterruptedPaymentOnce) {
    const QString tel = QStringLiteral("5566660000");
    const QString t1 = venta(100, 0, QStringLiteral("2026-03-01T10:00:00Z"), tel);
    const QString t2 = venta(80, 0, QStringLiteral("2026-03-02T10:00:00Z"), tel);
    {
        FaultProxy proxy(upstream());
        FaultRule regla;
        regla.match.method = GetParam().metodo;
        regla.match.pathContains = GetParam().ruta;
        regla.mode = GetParam().modo;
        // -1 keeps the fault in place for every matching request, so the first run cannot complete
        // either payment by itself.
        regla.times = -1;
        proxy.addRule(regla);
        auto primera = terminalConDiario(proxy.url());
        try {
            primera->registrarAbonoCliente(nuevo(), corte, negocio.id, {}, t1, QStringLiteral("efectivo"), 60);
            FAIL() << "no se detuvo";
        } catch (const AbonoCreditoException& e) {
            // The ticket already shows the 60 when the later step fails, so the payment counts as
            // applied in part.
            EXPECT_TRUE(e.aplicadoEnParte());
        }
        // Read through a healthy terminal without a journal. After the 60, the account owes 40 on
        // the first ticket and 80 on the second, so the 50 is split into 40 and 10.
        const auto cuentaA = cuenta(*terminal(), QStringLiteral("tel_") + tel);
        EXPECT_THROW(primera->registrarAbonoGeneralCliente(nuevo(), cuentaA, corte, grupoCaja, negocio.id, {}, 50,
                                                           QStringLiteral("efectivo")),
                     AbonoCreditoException);
    }
    // One entry for each unfinished payment. Without them the next run could not link its new ids
    // to what was already written.
    EXPECT_EQ(pendientes(), 2);

    // The next run: the checkout makes new ids for the same payments.
    auto segunda = terminalConDiario(upstream());
    // The first ticket is already fully paid, so taken as a new payment this 60 would be refused
    // for exceeding the balance. It goes through because the journal recognises it and just the
    // missing steps are done.
    segunda->registrarAbonoCliente(nuevo(), corte, negocio.id, {}, t1, QStringLiteral("efectivo"), 60);
    const auto cuentaB = cuenta(*segunda, QStringLiteral("tel_") + tel);
    segunda->registrarAbonoGeneralCliente(nuevo(), cuentaB, corte, grupoCaja, negocio.id, {}, 50,
                                          QStringLiteral("efectivo"));
    // An entry is removed once its payment is complete. One left behind would make a later payment
    // of the same amount look like a resumption.
    EXPECT_EQ(pendientes(), 0);
    // The first ticket holds 60 + 40 and the second 10. The drawer has two movements, 60 + 50 =
    // 110, and the receivables fall by the same. The cash group and the ledger see just the
    // account payment of 50.
    EXPECT_DOUBLE_EQ(pagado(t1), 100);
    EXPECT_DOUBLE_EQ(pagado(t2), 10);
    EXPECT_EQ(movimientos(), 2);
    EXPECT_DOUBLE_EQ(sumaMovimientos(), 110);
    EXPECT_EQ(ingresosLedger(), 1);
    EXPECT_DOUBLE_EQ(balance(grupoCaja), 50);
    EXPECT_DOUBLE_EQ(balance(grupoCxC), -110);

    // Later payments of the same amount are new payments.
    segunda->registrarAbonoCliente(nuevo(), corte, negocio.id, {}, t2, QStringLiteral("efectivo"), 10);
    EXPECT_DOUBLE_EQ(pagado(t2), 20);
    EXPECT_EQ(movimientos(), 3);
}

// The next run starts from three states: the movement does not exist, it exists without the client
// knowing, or the balance has moved as well. Booking the movement blindly would be right in the
// first state and a duplicate in the other two.
INSTANTIATE_TEST_SUITE_P(Pasos, CreditosReanudacionTest,
                         ::testing::Values(Corte{"movimiento_rechazado", "POST", "/rest/v1/movimientos_caja",
                                                 FaultMode::refuse},
                                           Corte{"movimiento_sin_respuesta", "POST", "/rest/v1/movimientos_caja",
                                                 FaultMode::forwardThenDrop},
                                           Corte{"balance_sin_respuesta", "POST",
                                                 "/rest/v1/rpc/fn_mover_balance_credito", FaultMode::forwardThenDrop}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Centavo amounts through every credit payment (a ticket, an account, a voucher) and the groups they move,
// read back from the rows: what the drawer takes is what the debt and the groups move.
TEST_F(CreditosRemoteTest, CentavoAmountsAreStoredAsPaidByEveryPayment) {
    using korvel::core::aCentavos;
    auto a = terminal();
    // Running totals are kept in whole centavos, so they add up exactly and can be compared with
    // equality after each round.
    std::int64_t cobrado = 0;
    std::int64_t caja = 0;
    int n = 0;
    // The amounts sit where rounding to whole units would show: 0.49 would vanish, 0.50 and 10.50
    // lie on the half, and 99.99 would become 100.
    for (const double monto : {0.01, 0.49, 0.50, 10.50, 99.99}) {
        SCOPED_TRACE(monto);
        ++n;
        const QString ticket = venta(300, 0, QStringLiteral("2026-03-01T10:00:00Z"));
        a->registrarAbonoCliente(nuevo(), corte, negocio.id, {}, ticket, QStringLiteral("efectivo"), monto);
        EXPECT_EQ(aCentavos(pagado(ticket)), aCentavos(monto));

        // Pads the counter to two digits, giving a ten-digit phone such as 5570000001. A new phone
        // in each round keeps every account down to one debt, so the whole amount lands on
        // deCuenta.
        const QString tel = QStringLiteral("55700000%1").arg(n, 2, 10, QLatin1Char('0'));
        const QString deCuenta = venta(300, 0, QStringLiteral("2026-03-02T10:00:00Z"), tel);
        a->registrarAbonoGeneralCliente(nuevo(), cuenta(*a, QStringLiteral("tel_") + tel), corte, grupoCaja, negocio.id,
                                        {}, monto, QStringLiteral("efectivo"));
        EXPECT_EQ(aCentavos(pagado(deCuenta)), aCentavos(monto));
        // The debt is read back through the portfolio as well: after paying 99.99 of 300 it must
        // show 200.01.
        EXPECT_EQ(aCentavos(cuenta(*a, QStringLiteral("tel_") + tel).totalDeuda), aCentavos(300 - monto));

        // Uses a different phone range from the account above, so the voucher does not join that
        // account and change its debt.
        const QString idVale =
            vale(300, QStringLiteral("2026-03-03T10:00:00"),
                 QStringLiteral("55800000%1").arg(n, 2, 10, QLatin1Char('0')), QStringLiteral("EF-9%1").arg(n));
        a->registrarAbonoValeCliente(nuevo(), QStringLiteral("Abono vale"), corte, grupoCaja, negocio.id, {}, monto,
                                     idVale, QStringLiteral("efectivo"));
        EXPECT_EQ(aCentavos(pagadoVale(idVale)), aCentavos(monto));

        // All three payments reduce the receivables, but the ticket payment names no cash group.
        // For 10.50 that adds 3150 centavos to the first total and 2100 to the second.
        cobrado += 3 * aCentavos(monto);
        caja += 2 * aCentavos(monto);
        EXPECT_EQ(aCentavos(sumaMovimientos()), cobrado);
        EXPECT_EQ(aCentavos(balance(grupoCxC)), -cobrado);
        EXPECT_EQ(aCentavos(balance(grupoCaja)), caja);
    }
}

// Terminal A's guarded write of the paid amount is held while terminal B pays the same debt: A's write finds
// the amount moved, and B's equal amount is never taken for A's. A full payment twice is one payment (A is
// refused on the fresh read); two equal partial payments are two.
TEST_F(CreditosRemoteTest, TwoTerminalsPayingOneDebtAtOnceNeverTakeTheOthersPaymentForTheirOwn) {
    const struct {
        const char* nombre;
        double monto;
        bool aRechazado;
        double pagadoFinal;
        int movimientosNuevos;
    } casos[] = {
        {"full payment from both", 80, true, 80, 1},
        {"equal partial payments", 30, false, 60, 2},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString ticket = venta(80, 0, QStringLiteral("2026-03-01T10:00:00Z"));
        // Both cases run in the same business, so the second one starts with the movements of the
        // first. Comparing differences keeps the cases apart.
        const int antes = movimientos();
        const double sumaAntes = sumaMovimientos();
        FaultProxy proxy(upstream());
        FaultRule retenida;
        retenida.match.method = "PATCH";
        retenida.match.pathContains = "/rest/v1/ventas";
        retenida.mode = FaultMode::delay;
        retenida.delay = 600ms;
        proxy.addRule(retenida);
        auto a = terminal(proxy.url());
        auto b = terminal();
        // Carries the refusal out of the thread. An empty value after the join means that A's
        // payment went through.
        std::optional<QString> rechazoA;
        std::thread ta([&] {
            try {
                a->registrarAbonoCliente(nuevo(), corte, negocio.id, {}, ticket, QStringLiteral("efectivo"),
                                         caso.monto);
            } catch (const AbonoCreditoException& e) {
                rechazoA = e.message();
            }
        });
        // The result is kept and asserted after the join. A fatal assertion here would leave the
        // function with the thread still running, and destroying a joinable std::thread ends the
        // program.
        const bool retenido = korvel::test::waitUntil([&] { return proxy.hits(0) >= 1; }, 10s);
        b->registrarAbonoCliente(nuevo(), corte, negocio.id, {}, ticket, QStringLiteral("efectivo"), caso.monto);
        ta.join();
        ASSERT_TRUE(retenido);
        // With 80 from both, B settles the ticket and A finds 0 owed. With 30 from both, A finds
        // 50 owed after B, writes its own 30 and the ticket ends at 60.
        EXPECT_EQ(rechazoA.has_value(), caso.aRechazado) << rechazoA.value_or(QString()).toStdString();
        if (rechazoA) {
            EXPECT_EQ(*rechazoA, QStringLiteral("El monto no puede superar el saldo pendiente."));
        }
        EXPECT_DOUBLE_EQ(pagado(ticket), caso.pagadoFinal);
        EXPECT_EQ(movimientos() - antes, caso.movimientosNuevos);
        // The money in the drawer must equal what the ticket gained. If A took B's equal amount
        // for its own, the ticket would show 30 with two movements booked.
        EXPECT_DOUBLE_EQ(sumaMovimientos() - sumaAntes, caso.pagadoFinal);
    }
}

// An unfinished payment of 10.50 is resumed only by the same payment: a new 11.00 on the same ticket is a new
// payment, and both reach the drawer.
TEST_F(CreditosRemoteTest, AnUnfinishedPaymentIsResumedOnlyByTheSameAmountToTheCentavo) {
    QTemporaryDir carpeta;
    // The same journal object is given to both data sources, so the second one sees the payment
    // that the first left unfinished.
    auto diario = std::make_shared<korvel::platform::SettingsPreferences>(carpeta.filePath("prefs.ini"));
    const QString ticket = venta(100, 0, QStringLiteral("2026-03-01T10:00:00Z"));
    {
        FaultProxy proxy(upstream());
        FaultRule regla;
        regla.match.method = "POST";
        regla.match.pathContains = "/rest/v1/movimientos_caja";
        regla.mode = FaultMode::refuse;
        regla.times = -1;
        proxy.addRule(regla);
        CreditosRemoteDataSource primera(korvel::test::backendClientFor(proxy.url(), negocio.token, 3s),
                                         std::function<QString()>{}, diario);
        EXPECT_THROW(
            primera.registrarAbonoCliente(nuevo(), corte, negocio.id, {}, ticket, QStringLiteral("efectivo"), 10.50),
            AbonoCreditoException);
    }
    // The debt row has the 10.50 while its cash movement was refused, so ticket and drawer
    // disagree until the payment is resumed.
    EXPECT_DOUBLE_EQ(pagado(ticket), 10.50);
    CreditosRemoteDataSource segunda(korvel::test::backendClientFor(upstream(), negocio.token, 3s),
                                     std::function<QString()>{}, diario);
    // 10.50 and 11.00 would look alike if amounts were matched after rounding to whole units. The
    // 11.00 would then be taken for the unfinished payment and the ticket would stay at 10.50.
    segunda.registrarAbonoCliente(nuevo(), corte, negocio.id, {}, ticket, QStringLiteral("efectivo"), 11.00);
    EXPECT_DOUBLE_EQ(pagado(ticket), 21.50);
    // Just the new payment is in the drawer. The old one stays pending and is not completed along
    // the way.
    EXPECT_DOUBLE_EQ(sumaMovimientos(), 11.00);
    // This one matches to the centavo, so the ticket stays at 21.50 and the missing movement is
    // booked, bringing the drawer to 10.50 + 11.00.
    segunda.registrarAbonoCliente(nuevo(), corte, negocio.id, {}, ticket, QStringLiteral("efectivo"), 10.50);
    EXPECT_DOUBLE_EQ(pagado(ticket), 21.50);
    EXPECT_EQ(movimientos(), 2);
    EXPECT_DOUBLE_EQ(sumaMovimientos(), 21.50);
}

TEST_F(CreditosRemoteTest, WithoutACashCutNothingIsWritten) {
    const QString t1 = venta(100, 0, QStringLiteral("2026-03-01T10:00:00Z"), QStringLiteral("5566667777"));
    auto a = terminal();
    // A cash cut made of blanks counts as none, the same as an empty optional.
    for (const std::optional<QString>& sinCorte : {std::optional<QString>(), std::optional(QStringLiteral("  "))}) {
        try {
            a->registrarAbonoCliente(nuevo(), sinCorte, negocio.id, {}, t1, QStringLiteral("efectivo"), 50);
            FAIL();
        } catch (const AbonoCreditoException& e) {
            // The refusal comes before the first write, so it must not be reported as partial. The
            // three figures below confirm that nothing moved.
            EXPECT_FALSE(e.aplicadoEnParte());
        }
    }
    EXPECT_DOUBLE_EQ(pagado(t1), 0);
    EXPECT_EQ(movimientos(), 0);
    EXPECT_DOUBLE_EQ(balance(grupoCxC), 0);
}

TEST_F(CreditosRemoteTest, RefusedCashOutLeavesNoVoucher) {
    FaultProxy proxy(upstream());
    proxy.addRule(salidaDeCajaRechazada());
    auto a = terminal(proxy.url());
    try {
        a->crearValeCliente(nuevo(), QStringLiteral("Dueña"), QStringLiteral("Préstamo"), {}, corte, grupoCaja, 300,
                            negocio.id, {}, QStringLiteral("Ana"), QStringLiteral("5577778888"));
        FAIL();
    } catch (const AbonoCreditoException& e) {
        // Not partial: with the cash movement refused, neither a voucher nor a balance change
        // remains to be sorted out.
        EXPECT_FALSE(e.aplicadoEnParte());
    }
    EXPECT_DOUBLE_EQ(numero("select count(*) from vales_clientes where id_negocio = $1", s(negocio.id)), 0);
    EXPECT_DOUBLE_EQ(balance(grupoCaja), 0);
    EXPECT_DOUBLE_EQ(balance(grupoCxC), 0);
}

// The highest EF number decides, not the latest voucher: the hand-typed folio is a day newer and
// is skipped, so the next one is EF-010. Both rows are inserted by SQL and therefore move no
// balance.
TEST_F(CreditosRemoteTest, VoucherFoliosCountUpPastHandTypedOnesAndTwoTerminalsNeverShareOne) {
    vale(10, QStringLiteral("2026-01-01T10:00:00"), QStringLiteral("5500000001"), QStringLiteral("EF-009"));
    vale(10, QStringLiteral("2026-01-02T10:00:00"), QStringLiteral("5500000001"), QStringLiteral("VALE A MANO"));
    auto a = terminal();
    auto b = terminal();
    const auto primero = a->crearValeCliente(nuevo(), {}, QStringLiteral("x"), {}, corte, grupoCaja, 10, negocio.id, {},
                                             QStringLiteral("Ana"), {});
    EXPECT_EQ(primero.folio, QStringLiteral("EF-010"));
    // Each thread writes its own variable, and both are read after the joins, so no lock is
    // needed.
    QString fa;
    QString fb;
    std::thread ta([&] {
        fa = *a->crearValeCliente(nuevo(), {}, QStringLiteral("x"), {}, corte, grupoCaja, 10, negocio.id, {},
                                  QStringLiteral("Ana"), {})
                  .folio;
    });
    std::thread tb([&] {
        fb = *b->crearValeCliente(nuevo(), {}, QStringLiteral("x"), {}, corte, grupoCaja, 10, negocio.id, {},
                                  QStringLiteral("Ana"), {})
                  .folio;
    });
    ta.join();
    tb.join();
    EXPECT_NE(fa, fb);
    // Either terminal may come first, but the two numbers must follow EF-010 with no gap and no
    // repeat.
    EXPECT_TRUE((fa == u"EF-011" && fb == u"EF-012") || (fa == u"EF-012" && fb == u"EF-011")) << s(fa) << s(fb);
    // One loans category however many vouchers were booked to a group.
    EXPECT_DOUBLE_EQ(
        numero("select count(*) from erp_categorias where id_negocio = $1 and tipo = 'gasto'", s(negocio.id)), 1);
    // Three vouchers of 10 take 30 out of the cash group and add 30 to the receivables, the
    // opposite direction to a payment.
    EXPECT_DOUBLE_EQ(balance(grupoCaja), -30);
    EXPECT_DOUBLE_EQ(balance(grupoCxC), 30);
}

TEST(CreditosFolioVale, NextFolioTable) {
    struct Caso {
        QStringList folios;
        const char* siguiente;
    };
    // The largest number counts, wherever it stands in the list. Three digits are a minimum width,
    // so EF-999 is followed by EF-1000. Folios with no number after the prefix are skipped, and so
    // is one too large for a 64-bit integer, which brings the count back to EF-001.
    const Caso casos[] = {
        {{}, "EF-001"},
        {{"EF-009"}, "EF-010"},
        {{"EF-999", "EF-042"}, "EF-1000"},
        {{"EF-1234", "A MANO", "EF-x"}, "EF-1235"},
        {{"A MANO"}, "EF-001"},
        {{"EF-99999999999999999999"}, "EF-001"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(CreditosRemoteDataSource::siguienteFolioVale(caso.folios), QString::fromUtf8(caso.siguiente))
            << s(caso.folios.join(u','));
    }
}

// The long number ends in the short one, 555 + 1234567. A lookup by ending alone would return both
// tickets for the seven-digit phone.
TEST_F(CreditosRemoteTest, ASevenDigitPhoneNeverReachesAnotherCustomersTickets) {
    const QString propio = venta(100, 0, QStringLiteral("2026-03-01T10:00:00Z"), QStringLiteral("1234567"));
    const QString ajeno = venta(100, 0, QStringLiteral("2026-03-01T11:00:00Z"), QStringLiteral("5551234567"));
    auto a = terminal();
    // The separator is ignored, so "123-4567" finds the ticket stored as 1234567.
    const auto cuentaCorta = a->getClienteCreditoPorTelefono(negocio.id, QStringLiteral("123-4567"));
    ASSERT_TRUE(cuentaCorta);
    ASSERT_EQ(cuentaCorta->deudas.size(), 1u);
    EXPECT_EQ(cuentaCorta->deudas[0].idVenta, propio);
    // Twelve digits with the country code, reduced to the last ten: 5551234567.
    const auto cuentaLarga = a->getClienteCreditoPorTelefono(negocio.id, QStringLiteral("+52 (555) 123-4567"));
    ASSERT_TRUE(cuentaLarga);
    ASSERT_EQ(cuentaLarga->deudas.size(), 1u);
    EXPECT_EQ(cuentaLarga->deudas[0].idVenta, ajeno);
    // A payment on the short number's account settles only its own ticket.
    a->registrarAbonoGeneralCliente(nuevo(), *cuentaCorta, corte, {}, negocio.id, {}, 100, QStringLiteral("efectivo"));
    EXPECT_DOUBLE_EQ(pagado(propio), 100);
    EXPECT_DOUBLE_EQ(pagado(ajeno), 0);
}

// The limit belongs to the link between customer and business, so both rows are needed before the
// account has one.
TEST_F(CreditosRemoteTest, LimitIsCheckedOnTheAccountReadFresh) {
    const QString idCliente = nuevo();
    pg().exec("insert into clientes (id, nombre_completo, telefono) values ($1, 'Bea', '5588889999')", {s(idCliente)});
    pg().exec("insert into clientes_negocio (id_cliente, id_negocio, limite_credito) values ($1, $2, 500)",
              {s(idCliente), s(negocio.id)});
    // The sale carries the customer id and no phone, the voucher a phone and no id. They meet in
    // one account through the registered phone: 300 + 100 = 400 owed out of 500.
    venta(300, 0, QStringLiteral("2026-03-01T10:00:00Z"), {}, idCliente);
    vale(100, QStringLiteral("2026-03-02T10:00:00"), QStringLiteral("5588889999"), QStringLiteral("EF-001"));
    auto a = terminal();
    const auto porId = a->getCuentaCredito(negocio.id, idCliente, {});
    ASSERT_TRUE(porId);
    EXPECT_DOUBLE_EQ(porId->totalDeudaConsolidada(), 400);
    EXPECT_EQ(porId->limiteCredito, 500.0);
    // No refusal text means the sale is allowed, and using up exactly the remaining 100 still is.
    EXPECT_FALSE(porId->rechazoPorLimite(100));
    EXPECT_EQ(porId->rechazoPorLimite(100.02),
              QStringLiteral("Crédito insuficiente: Bea tiene $100.00 disponibles de su límite de $500.00 y esta "
                             "venta es de $100.02."));
    // Looked up by a formatted phone alone, it must reach the same customer with the same total as
    // the lookup by id.
    const auto porTelefono = a->getCuentaCredito(negocio.id, {}, QStringLiteral("55 8888 9999"));
    ASSERT_TRUE(porTelefono);
    EXPECT_EQ(porTelefono->idCliente, idCliente);
    EXPECT_DOUBLE_EQ(porTelefono->totalDeudaConsolidada(), 400);
    // A phone with no customer and no debts gives no account, rather than an empty one.
    EXPECT_FALSE(a->getCuentaCredito(negocio.id, {}, QStringLiteral("5500000000")));
}

TEST_F(CreditosRemoteTest, StaffPortfolioNamesEachEmployeeAndPutsDebtorsFirstByWhatTheyOwe) {
    auto db = pg();
    // A null pointer is stored as SQL null while "" is stored as an empty string. Both must count
    // as having no name.
    struct Empleado {
        const char* nombrePos;
        const char* perfil;
        double cargos;
        double abonos;
    };
    const Empleado empleados[] = {
        {"Toño", "Antonio Ruiz", 300, 100}, // owes 200
        {"", "Beatriz Sol", 50, 50},        // settled
        {nullptr, nullptr, 500, 0},         // owes 500, no name anywhere
    };
    for (const auto& e : empleados) {
        const QString id = nuevo();
        // The profile and the staff row share one id, which is how the display name can stand in
        // when the point-of-sale name is missing.
        db.exec("insert into profiles (id, display_name) values ($1, $2)",
                {s(id), e.perfil ? std::optional<std::string>(e.perfil) : std::nullopt});
        db.exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol) values ($1, $2, $3, 'mesero')",
                {s(id), s(negocio.id), e.nombrePos ? std::optional<std::string>(e.nombrePos) : std::nullopt});
        db.exec("insert into creditos_empleados (id_negocio, id_empleado, tipo, monto) values ($1, $2, 'cargo', $3), "
                "($1, $2, 'abono', $4)",
                {s(negocio.id), s(id), std::to_string(e.cargos), std::to_string(e.abonos)});
    }
    QStringList vistos;
    for (const auto& e : terminal()->getCarteraEmpleados(negocio.id)) {
        vistos << QStringLiteral("%1 %2/%3").arg(e.nombre).arg(e.totalCargos).arg(e.totalAbonos);
    }
    // Asks for at least three, so further staff of the business may appear without failing the
    // test.
    ASSERT_GE(vistos.size(), 3) << s(vistos.join(u" | "));
    // The debts of 500 and 200 fix the first two places. The name falls back from the
    // point-of-sale name to the profile name and then to Colaborador. The settled employee comes
    // after them, at any position.
    EXPECT_EQ(vistos.mid(0, 2), (QStringList{QStringLiteral("Colaborador 500/0"), QStringLiteral("Toño 300/100")}));
    EXPECT_TRUE(vistos.mid(2).contains(QStringLiteral("Beatriz Sol 50/50"))) << s(vistos.join(u" | "));
}

TEST_F(CreditosRemoteTest, HistoryListsAPaymentSeenOnBothSidesOnce) {
    const QString idCliente = nuevo();
    pg().exec("insert into clientes (id, nombre_completo, telefono) values ($1, 'Carla', '5599990000')",
              {s(idCliente)});
    auto db = pg();
    // These cash rows hold no customer id. They belong to Carla through the name in their text,
    // whereas the ledger rows below are tagged with her id.
    db.exec("insert into movimientos_caja (id_corte, id_negocio, monto, tipo, concepto, creado_en) values "
            "($1, $2, 80, 'entrada', 'Abono parcial crédito: Carla (#1 (Abono))', '2026-03-01T10:00:00-06:00'),"
            "($1, $2, 90, 'entrada', 'Abono parcial crédito: Carla (#2 (Abono))', '2026-03-02T10:00:00-06:00')",
            {s(corte), s(negocio.id)});
    // The ledger times are 3 and 7 minutes after the matching cash rows, once both are read on the
    // same local clock. The gap decides whether two rows of equal amount are the same payment.
    db.exec("insert into erp_transacciones (id_negocio, tipo, monto, fecha, descripcion, etiquetas) values "
            "($1, 'ingreso', 80, '2026-03-01T10:03:00', 'x', array['cliente_cli_' || $2]),"
            "($1, 'ingreso', 90, '2026-03-02T10:07:00', 'y', array['cliente_cli_' || $2])",
            {s(negocio.id), s(idCliente)});
    const auto historial =
        terminal()->getHistorialAbonosCliente(idCliente, negocio.id, QStringLiteral("Carla"), QString());
    // The 80 pair, 3 minutes apart, becomes one entry. The 90 pair, 7 minutes apart, stays as two,
    // which makes three in all, newest first.
    ASSERT_EQ(historial.size(), 3u);
    EXPECT_DOUBLE_EQ(historial[0].monto, 90);
    EXPECT_DOUBLE_EQ(historial[1].monto, 90);
    EXPECT_DOUBLE_EQ(historial[2].monto, 80);
}

} // namespace
