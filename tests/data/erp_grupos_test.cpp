// Business groups against the stand-in (real HTTP, real PostgreSQL), fixed clock: transfers as one write keyed by
// their operation (the pair, both balances, the tags; validations writing nothing; two terminals at once; a lost
// answer and a repeat; a backend without the procedure, with a balance moved between its read and its write; a
// token without the ledger's scope), saves that never undo a balance, deletes that keep the entries, and the
// default template seeded over an existing group and twice.

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/backend_sin_procedimiento.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <optional>
#include <thread>

using korvel::data::ErpRemoteDataSource;
using korvel::domain::GrupoNegocio;
using korvel::domain::TransferenciaFondos;
using korvel::test::fallaCon;
using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using korvel::test::FaultRule;
using namespace std::chrono_literals;

namespace {

// A plain UUID text, used for row ids, for a transfer's operation id and for ids that must match
// no row.
QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::string s(const QString& t) {
    return t.toStdString();
}

// Thursday 12 March 2026, 10:15:30.250 local time.
const QDateTime kAhora(QDate(2026, 3, 12), QTime(10, 15, 30, 250));

// Each test runs against a business of its own, so counts and sums filtered by its id see no rows
// of another test. The starting point is Cocina (grupoA) with 1000 and Barra (grupoB) with 200,
// and the expected balances below are worked out from those two figures.
class ErpGruposTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The business has to come first: grupo() writes negocio.id into the rows it inserts.
        negocio = korvel::test::createTestBusiness(QStringLiteral("Grupos Prueba"));
        grupoA = grupo("Cocina", "1000", 1);
        grupoB = grupo("Barra", "200", 2);
    }

    // Goes straight to the database and not through the proxy, so arranging and checking data is
    // never touched by a fault rule. Each call opens its own connection, which lets it be used
    // from inside a hook while a transfer is under way.
    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    static std::string upstream() { return korvel::test::localPlatform().supabaseUrl.toStdString(); }

    // Builds a new data source on each call, so two calls act as two terminals. Passing a proxy's
    // url puts that terminal behind its fault rules; an empty token means the one created with the
    // business.
    std::shared_ptr<ErpRemoteDataSource> terminal(const std::string& url = upstream(), std::string token = {}) const {
        return std::make_shared<ErpRemoteDataSource>(
            korvel::test::backendClientFor(url, token.empty() ? negocio.token : token, 5s));
    }

    // The balance travels as text and is cast to numeric in SQL, so an amount such as 0.01 is
    // stored exactly, without passing through a double.
    QString grupo(const std::string& nombre, const std::string& balance, int orden, bool activo = true) {
        const QString id = nuevo();
        pg().exec("insert into grupos_negocio (id_grupo, id_negocio, nombre, balance, orden, activo) values "
                  "($1, $2, $3, $4::numeric, $5, $6)",
                  {s(id), s(negocio.id), nombre, balance, std::to_string(orden), activo ? "true" : "false"});
        return id;
    }
    // First column of the first row. No row and an empty value both come back as an empty string,
    // so balance() of a group that doesn't exist gives "" and cannot be mistaken for "0.00".
    std::string texto(const std::string& sql, const korvel::localplatform::PgParams& params) {
        const auto r = pg().exec(sql, params);
        return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
    }
    // Rounded to two decimals and compared as text, so the expectations are exact to the centavo
    // and need no tolerance.
    std::string balance(const QString& idGrupo) {
        return texto("select round(balance, 2)::text from grupos_negocio where id_grupo = $1", {s(idGrupo)});
    }
    // The table name is joined into the SQL because a parameter cannot stand for an identifier;
    // the table must have an id_negocio column.
    int filas(const std::string& tabla) {
        return std::stoi(texto("select count(*) from " + tabla + " where id_negocio = $1", {s(negocio.id)}));
    }

    // Every call draws a new idOperacion, so two calls are two different transfers even for the
    // same amount. To repeat a transfer, a test must keep the object and send it again.
    TransferenciaFondos transferencia(double monto, const QString& nota = {}) const {
        TransferenciaFondos t;
        t.idOperacion = nuevo();
        t.idGrupoOrigen = grupoA;
        t.idGrupoDestino = grupoB;
        t.idNegocio = negocio.id;
        t.idUsuario = negocio.owner;
        t.nota = nota;
        t.monto = monto;
        return t;
    }

    // Tests that add this rule to a proxy create a BalancesSinProcedimiento first; the two go
    // together to exercise the path without the procedure.
    static FaultRule sinProcedimiento() { return korvel::test::reglaSinProcedimiento("fn_erp_transferir_fondos"); }

    korvel::test::TestBusiness negocio;
    QString grupoA;
    QString grupoB;
};

// Both through the procedure and through the steps a backend without it gets.
TEST_F(ErpGruposTest, ATransferMovesBothBalancesAndRecordsThePairWithItsTags) {
    // The clock is held for the whole test because its milliseconds end up in the shared tag and
    // in the entries' date, and both are compared literally.
    korvel::core::ScopedFixedClock reloj(kAhora);
    const QString marca = QStringLiteral("transfer_%1").arg(kAhora.toMSecsSinceEpoch());
    for (const bool conProcedimiento : {true, false}) {
        SCOPED_TRACE(conProcedimiento ? "procedimiento" : "sin procedimiento");
        // Both passes use the same two groups, so balances and entries are put back first;
        // otherwise the second pass would start from 839.49 and count the first pass's six entries
        // too.
        pg().exec("update grupos_negocio set balance = case id_grupo when $1 then 1000 else 200 end "
                  "where id_grupo in ($1, $2)",
                  {s(grupoA), s(grupoB)});
        pg().exec("delete from erp_transacciones where id_negocio = $1", {s(negocio.id)});
        FaultProxy proxy(upstream());
        // Optional so that it exists in the second pass alone. Being declared after the proxy and
        // before the terminal, it outlives the terminal and goes before the proxy.
        std::optional<korvel::test::BalancesSinProcedimiento> sinCandado;
        if (!conProcedimiento) {
            sinCandado.emplace();
            proxy.addRule(sinProcedimiento());
        }
        auto remoto = terminal(proxy.url());
        // Three separate operations: the origin ends at 1000 - 150 - 10.50 - 0.01 = 839.49 and the
        // destination at 200 + 160.51 = 360.51.
        remoto->realizarTransferencia(transferencia(150));
        remoto->realizarTransferencia(transferencia(10.50, QStringLiteral("caja chica")));
        remoto->realizarTransferencia(transferencia(0.01));
        EXPECT_EQ(balance(grupoA), "839.49");
        EXPECT_EQ(balance(grupoB), "360.51");

        // The amount 10.50 singles out the second transfer's pair. Sorting by a boolean puts false
        // first, so the outgoing entry is row 0 and the incoming one row 1.
        const auto r = pg().exec(
            "select id_grupo, tipo, round(monto, 2)::text, descripcion, metodo_pago, tipo_asignacion, "
            "id_categoria_erp, "
            "id_usuario, array_to_string(etiquetas, ','), to_char(fecha, 'YYYY-MM-DD HH24:MI:SS.MS'), "
            "jsonb_array_length(distribucion_prorrateo), coalesce(array_length(comprobantes, 1), 0) "
            "from erp_transacciones where id_negocio = $1 and monto = 10.50 order by 'traspaso_entrada' = any "
            "(etiquetas)",
            {s(negocio.id)});
        ASSERT_EQ(r.rows(), 2);
        const std::string a = s(grupoA);
        const std::string b = s(grupoB);
        // Both entries carry the same positive amount and the same type; the direction shows in
        // the tags and the description. Each one names the opposite group, and the time-based tag
        // is common to both. The tags are compared as one joined string, so their order counts as
        // well.
        const std::vector<std::vector<std::string>> esperadas = {
            {a, "transferencia", "10.50", "Traspaso enviado a Barra: caja chica", "transferencia", "especifico", "",
             s(negocio.owner), "transferencia,traspaso_salida," + s(marca) + ",hacia_" + b, "2026-03-12 10:15:30.250",
             "0", "0"},
            {b, "transferencia", "10.50", "Traspaso recibido de Cocina: caja chica", "transferencia", "especifico", "",
             s(negocio.owner), "transferencia,traspaso_entrada," + s(marca) + ",desde_" + a, "2026-03-12 10:15:30.250",
             "0", "0"},
        };
        // An empty value is turned into an empty string before comparing, which is how the
        // category column, expected without a value, matches "".
        for (int fila = 0; fila < 2; ++fila) {
            for (int col = 0; col < 12; ++col) {
                EXPECT_EQ(r.value(fila, col).empty() ? std::string() : r.text(fila, col), esperadas[fila][col])
                    << "fila " << fila << " columna " << col;
            }
        }
        // Without a note nothing follows the name.
        EXPECT_EQ(texto("select string_agg(descripcion, '|' order by descripcion) from erp_transacciones "
                        "where id_negocio = $1 and monto = 150",
                        {s(negocio.id)}),
                  "Traspaso enviado a Barra|Traspaso recibido de Cocina");
        // Three transfers, two entries each.
        EXPECT_EQ(filas("erp_transacciones"), 6);
    }
}

// Both paths must refuse with the same text. Balances are not reset between cases or passes, so
// anything a refused transfer left behind would also show in the cases after it.
TEST_F(ErpGruposTest, EachRefusedTransferWritesNothing) {
    const QString inactivo = grupo("Cerrado", "50", 3, false);
    // The first case breaks two rules at once, same group and zero amount, and so fixes which is
    // checked first. 0.004 is above zero but comes to 0.00 in centavos, so it must be refused like
    // zero. The unknown origin is a new id that no group has.
    const struct {
        const char* caso;
        QString origen;
        QString destino;
        double monto;
        QString mensaje;
    } casos[] = {
        {"mismo grupo, monto 0", grupoA, grupoA, 0, "El grupo de origen y destino no pueden ser el mismo."},
        {"monto 0", grupoA, grupoB, 0, "El monto a transferir debe ser mayor a 0."},
        {"monto negativo", grupoA, grupoB, -10.50, "El monto a transferir debe ser mayor a 0."},
        {"menos de un centavo", grupoA, grupoB, 0.004, "El monto a transferir debe ser mayor a 0."},
        {"destino inactivo", grupoA, inactivo, 10, "Uno de los grupos de la transferencia no fue encontrado."},
        {"origen inexistente", nuevo(), grupoB, 10, "Uno de los grupos de la transferencia no fue encontrado."},
    };
    for (const bool conProcedimiento : {true, false}) {
        FaultProxy proxy(upstream());
        std::optional<korvel::test::BalancesSinProcedimiento> sinCandado;
        if (!conProcedimiento) {
            sinCandado.emplace();
            proxy.addRule(sinProcedimiento());
        }
        auto remoto = terminal(proxy.url());
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.caso) + (conProcedimiento ? " (procedimiento)" : " (sin procedimiento)"));
            // Starts as a valid transfer from grupoA to grupoB; just the two groups are then
            // replaced by those of the case.
            auto t = transferencia(c.monto);
            t.idGrupoOrigen = c.origen;
            t.idGrupoDestino = c.destino;
            fallaCon([&] { remoto->realizarTransferencia(t); }, c.mensaje);
            EXPECT_EQ(filas("erp_transacciones"), 0);
            EXPECT_EQ(balance(grupoA), "1000.00");
            EXPECT_EQ(balance(grupoB), "200.00");
            EXPECT_EQ(balance(inactivo), "50.00");
        }
    }
}

TEST_F(ErpGruposTest, ARepeatOfTheSameTransferMovesMoneyOnceEvenAfterALostAnswer) {
    for (const bool conProcedimiento : {true, false}) {
        SCOPED_TRACE(conProcedimiento ? "procedimiento" : "sin procedimiento");
        pg().exec("update grupos_negocio set balance = case id_grupo when $1 then 1000 else 200 end "
                  "where id_grupo in ($1, $2)",
                  {s(grupoA), s(grupoB)});
        pg().exec("delete from erp_transacciones where id_negocio = $1", {s(negocio.id)});
        FaultProxy proxy(upstream());
        std::optional<korvel::test::BalancesSinProcedimiento> sinCandado;
        if (!conProcedimiento) {
            sinCandado.emplace();
            proxy.addRule(sinProcedimiento());
        }
        // The write lands and its answer is lost.
        FaultRule perdida;
        // With the procedure, the lost answer is that of the single call that does everything.
        // Without it, the lost answer is that of a balance update, so the transfer is cut off
        // midway and the repeat has to finish it without applying that balance again.
        perdida.match.pathContains =
            conProcedimiento ? "/rest/v1/rpc/fn_erp_transferir_fondos" : "/rest/v1/grupos_negocio";
        perdida.match.method = conProcedimiento ? "POST" : "PATCH";
        perdida.mode = FaultMode::forwardThenDrop;
        proxy.addRule(perdida);
        auto remoto = terminal(proxy.url());
        // The same object, and so the same idOperacion, is sent three times. Building it anew for
        // each call would make three transfers and take 31.50 from the origin.
        const auto t = transferencia(10.50);
        EXPECT_ANY_THROW(remoto->realizarTransferencia(t));
        remoto->realizarTransferencia(t);
        const bool otraVez = remoto->realizarTransferencia(t);
        // Through the procedure a repeat that finds the transfer done answers false. The return
        // value of the path without it is not pinned here, just its effect on the data.
        if (conProcedimiento) {
            EXPECT_FALSE(otraVez);
        }
        // One application of 10.50 and one pair of entries, whichever attempt completed them.
        EXPECT_EQ(balance(grupoA), "989.50");
        EXPECT_EQ(balance(grupoB), "210.50");
        EXPECT_EQ(filas("erp_transacciones"), 2);
    }
}

// Both threads draw on grupoA and pay into different groups, so the origin's balance is the one
// they compete for.
TEST_F(ErpGruposTest, TwoTerminalsTransferringFromOneAccountAtOnceKeepTheSum) {
    const QString grupoC = grupo("Postres", "0.01", 3);
    for (const bool conProcedimiento : {true, false}) {
        SCOPED_TRACE(conProcedimiento ? "procedimiento" : "sin procedimiento");
        // The else branch resets grupoC, as the business has just these three groups. Entries of
        // the earlier pass may stay, since this test checks balances alone.
        pg().exec("update grupos_negocio set balance = case id_grupo when $1 then 1000 when $2 then 200 else 0.01 end "
                  "where id_negocio = $3",
                  {s(grupoA), s(grupoB), s(negocio.id)});
        FaultProxy proxy(upstream());
        std::optional<korvel::test::BalancesSinProcedimiento> sinCandado;
        if (!conProcedimiento) {
            sinCandado.emplace();
            proxy.addRule(sinProcedimiento());
        }
        constexpr int kVeces = 8;
        std::vector<std::thread> terminales;
        // The destination is captured by value because the loop variable is gone before the thread
        // finishes. What is captured by reference, the proxy included, stays alive until the joins
        // below.
        for (const QString& destino : {grupoB, grupoC}) {
            terminales.emplace_back([&, destino] {
                auto remoto = terminal(proxy.url());
                for (int i = 0; i < kVeces; ++i) {
                    // A new operation on each turn; reusing one would make the later turns repeats
                    // that move nothing.
                    auto t = transferencia(10.50);
                    t.idGrupoDestino = destino;
                    remoto->realizarTransferencia(t);
                }
            });
        }
        for (auto& h : terminales) {
            h.join();
        }
        // A lost update would leave the origin above 832.00. Each destination receives 8 × 10.50 =
        // 84, giving 284.00 and 84.01, and the total stays at 1000 + 200 + 0.01.
        EXPECT_EQ(balance(grupoA), "832.00"); // 1000 - 16 × 10.50
        EXPECT_EQ(balance(grupoB), "284.00");
        EXPECT_EQ(balance(grupoC), "84.01");
        EXPECT_EQ(
            texto("select round(sum(balance), 2)::text from grupos_negocio where id_negocio = $1", {s(negocio.id)}),
            "1200.01");
    }
}

TEST_F(ErpGruposTest, WithoutTheProcedureABalanceMovedBetweenReadAndWriteIsKept) {
    FaultProxy proxy(upstream());
    korvel::test::BalancesSinProcedimiento sinCandado;
    proxy.addRule(sinProcedimiento());
    auto remoto = terminal(proxy.url());
    // Another terminal books 0.01 into the origin once, right after this one read it.
    bool movido = false;
    // The hook runs between reading a group's balance and writing it, and receives that group's
    // id. The flag limits the interference to one time, so the next attempt finds the balance
    // still: 1000 + 0.01 - 150 = 850.01. Writing the figure first read would give 850.00 and lose
    // the centavo.
    remoto->setAntesDeEscribirBalance([&](const QString& idGrupo) {
        if (idGrupo == grupoA && !movido) {
            movido = true;
            pg().exec("update grupos_negocio set balance = balance + 0.01 where id_grupo = $1", {s(grupoA)});
        }
    });
    remoto->realizarTransferencia(transferencia(150));
    EXPECT_TRUE(movido);
    EXPECT_EQ(balance(grupoA), "850.01");
    EXPECT_EQ(balance(grupoB), "350.00");

    // A balance that never stops moving gives up with a clear text; the repeat, once it is quiet, completes it.
    remoto->setAntesDeEscribirBalance([&](const QString& idGrupo) {
        pg().exec("update grupos_negocio set balance = balance + 1 where id_grupo = $1", {s(idGrupo)});
    });
    // Kept in a variable so that the repeat below is the same operation and not a second transfer.
    const auto t = transferencia(0.50);
    fallaCon([&] { remoto->realizarTransferencia(t); },
             QStringLiteral("El saldo de la cuenta cambió en otra terminal; intenta de nuevo."));
    remoto->setAntesDeEscribirBalance({});
    // Read after the hook is removed, and not written as a literal, because the origin has grown
    // by 1 for each failed attempt and their number is not fixed here.
    const std::string antes = balance(grupoA);
    remoto->realizarTransferencia(t);
    // The subtraction is done in numeric by the database, so the expected text is exact. The
    // destination at exactly 350.50 also shows that the abandoned attempt never got as far as
    // writing it: the hook would have added 1 to it.
    EXPECT_EQ(balance(grupoA), texto("select round($1::numeric - 0.50, 2)::text", {antes}));
    EXPECT_EQ(balance(grupoB), "350.50");
}

TEST_F(ErpGruposTest, OnlyACallerWithTheLedgersScopeMovesMoney) {
    const auto& lp = korvel::test::localPlatform();
    // Mints a terminal token for this business with everything fixed but the role and es_erp. Both
    // uses below pass "admin", so es_erp is the one difference between the refused operator and
    // the accepted one.
    const auto operador = [&](bool esErp, const char* rol) {
        return lp
            .mintToken({{"sub", s(negocio.owner)},
                        {"role", "authenticated"},
                        {"id_negocio", s(negocio.id)},
                        {"is_terminal", true},
                        {"id_empleado", s(negocio.owner)},
                        {"rol_app", rol},
                        {"es_erp", esErp}})
            .toStdString();
    };
    // The cashier needs a profile and an employee row under the same id, the one the token is then
    // minted for.
    const QString cajero = QStringLiteral("uid-") + nuevo();
    pg().exec("insert into profiles (id, display_name, rol, id_negocio) values ($1, 'Cajero', 'cajero', $2)",
              {s(cajero), s(negocio.id)});
    pg().exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol, estado_acceso) values "
              "($1, $2, 'Cajero', 'cajero', true)",
              {s(cajero), s(negocio.id)});
    const std::string otroNegocio = korvel::test::createTestBusiness(QStringLiteral("Ajeno")).token;
    for (const auto& [caso, token] : std::vector<std::pair<const char*, std::string>>{
             {"operador sin modo ERP", operador(false, "admin")},
             {"cajero con su propia sesión", s(lp.mintBackendToken(cajero, negocio.id))},
             {"dueño de otro negocio", otroNegocio},
         }) {
        SCOPED_TRACE(caso);
        // Any exception counts as a refusal, whatever its text; what the test insists on is that
        // the balance and the entries stay as they were.
        try {
            terminal(upstream(), token)->realizarTransferencia(transferencia(10));
            ADD_FAILURE() << "se transfirió";
        } catch (const std::exception&) {
        }
        EXPECT_EQ(balance(grupoA), "1000.00");
        EXPECT_EQ(filas("erp_transacciones"), 0);
    }
    // The counterpart of the first refused case: the same kind of token with es_erp set goes
    // through, so the refusals above are not down to a malformed token or transfer.
    terminal(upstream(), operador(true, "admin"))->realizarTransferencia(transferencia(10));
    EXPECT_EQ(balance(grupoA), "990.00");
}

TEST_F(ErpGruposTest, SavingAGroupNeverUndoesABalanceMovedMeanwhile) {
    auto remoto = terminal();
    // The screen loaded the group at 1000; an entry moved it since.
    GrupoNegocio cargado = remoto->getGrupos(negocio.id).front();
    ASSERT_EQ(cargado.idGrupo, grupoA);
    // Changed behind the loaded object's back, which still holds 1000. A save that wrote its
    // balance would bring the 1000 back.
    pg().exec("update grupos_negocio set balance = 989.50 where id_grupo = $1", {s(grupoA)});
    cargado.nombre = QStringLiteral("Cocina Central");
    cargado.orden = 0;
    const GrupoNegocio guardado = remoto->guardarGrupo(cargado);
    EXPECT_EQ(guardado.nombre, u"Cocina Central");
    // The returned group must carry the stored balance too, not the one that was sent.
    EXPECT_DOUBLE_EQ(guardado.balance, 989.50);
    EXPECT_EQ(balance(grupoA), "989.50");

    GrupoNegocio nuevoGrupo;
    nuevoGrupo.idNegocio = negocio.id;
    nuevoGrupo.nombre = QStringLiteral("Lavado");
    // An opening balance on a new group is ignored: it is created with 0.00.
    nuevoGrupo.balance = 500;
    const GrupoNegocio creado = remoto->guardarGrupo(nuevoGrupo);
    EXPECT_FALSE(creado.idGrupo.isEmpty());
    EXPECT_EQ(balance(creado.idGrupo), "0.00");

    // Barra is already taken by grupoB, so the save is refused and the count stays at three:
    // Cocina Central, Barra and Lavado.
    nuevoGrupo.nombre = QStringLiteral("Barra");
    fallaCon([&] { remoto->guardarGrupo(nuevoGrupo); }, QStringLiteral("Ya existe un grupo con ese nombre."));
    EXPECT_EQ(filas("grupos_negocio"), 3);
}

TEST_F(ErpGruposTest, DeletingAGroupMakesItsCategoriesGeneralAndKeepsItsEntries) {
    auto remoto = terminal();
    const QString categoria = nuevo();
    pg().exec("insert into erp_categorias (id_categoria_erp, id_negocio, id_grupo, nombre, tipo) values "
              "($1, $2, $3, 'Insumos', 'gasto')",
              {s(categoria), s(negocio.id), s(grupoA)});
    // Gives the group an entry of its own before it is deleted, and leaves it with a balance other
    // than zero, which does not prevent the deletion.
    remoto->realizarTransferencia(transferencia(10.50));
    remoto->eliminarGrupo(grupoA, negocio.id);
    EXPECT_EQ(texto("select count(*) from grupos_negocio where id_grupo = $1", {s(grupoA)}), "0");
    // The category row survives with no group; coalesce turns that null into a readable word, so a
    // row that had vanished would give "" instead.
    EXPECT_EQ(
        texto("select coalesce(id_grupo, 'general') from erp_categorias where id_categoria_erp = $1", {s(categoria)}),
        "general");
    // The entry still holds the id of the deleted group, so the history can be traced back to it.
    EXPECT_EQ(texto("select count(*) from erp_transacciones where id_grupo = $1", {s(grupoA)}), "1");
}

TEST_F(ErpGruposTest, SeedingOverAnExistingGroupNameAndTwiceAddsEachDefaultOnce) {
    // Shares its name with one of the defaults but has its own order, 9, and money in it, to show
    // what seeding replaces and what it leaves alone.
    const QString bar = grupo("Bar", "75.25", 9);
    auto remoto = terminal();
    remoto->inicializarDefaults(negocio.id);
    remoto->inicializarDefaults(negocio.id);
    // Cocina, Barra and the existing Bar, plus Car Wash and Restaurante: Bar is reused and the
    // second seeding adds nothing.
    EXPECT_EQ(filas("grupos_negocio"), 5);
    // Colour, icon and order take the template's values, the order going from 9 to 3, while the id
    // and the 75.25 are kept.
    EXPECT_EQ(texto("select color || ' ' || icono || ' ' || orden || ' ' || balance from grupos_negocio "
                    "where id_grupo = $1",
                    {s(bar)}),
              "#8B5CF6 glass-water 3 75.25");
    // The template's category hangs from the group that was already there, which requires seeding
    // to use the existing id and not a newly generated one.
    EXPECT_EQ(texto("select id_grupo from erp_categorias where id_negocio = $1 and nombre = 'Licores y Cervezas'",
                    {s(negocio.id)}),
              s(bar));
    // Ten of the thirteen are general, so three belong to a group; a second seeding that
    // duplicated them would raise both counts.
    EXPECT_EQ(filas("erp_categorias"), 13);
    EXPECT_EQ(texto("select count(*) from erp_categorias where id_negocio = $1 and id_grupo is null", {s(negocio.id)}),
              "10");
    EXPECT_EQ(texto("select string_agg(nombre || ':' || balance, ',' order by orden) from grupos_negocio "
                    "where id_negocio = $1 and nombre in ('Car Wash', 'Restaurante')",
                    {s(negocio.id)}),
              "Car Wash:0,Restaurante:0");
}

} // namespace
