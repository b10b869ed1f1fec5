// Corners of the PostgREST dialect, each in the form the official JavaScript client sends it, answered as
// PostgREST answers them.

#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

// Sends a list of handwritten REST requests to the local platform and checks the status of each
// reply, then its body, a header or an error code. The suite setup writes one business and its
// tables straight into PostgreSQL and mints one user token, which the requests share. The requests
// run in list order on the same rows, so some of them check what the one before changed. Row
// counts taken before and after the list show that nothing else was written or deleted.
std::string newId() {
    return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

class PostgrestDialectTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, which is why the values it fills are static.
    // The ids are new on each run, so filters on the business see only the rows made here.
    static void SetUpTestSuite() {
        negocio = "neg-" + newId();
        const std::string owner = "uid-" + newId();
        localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
        db.exec("insert into profiles (id) values ($1)", {owner});
        db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Dialecto', $2)", {negocio, owner});
        // The three "Mesa" names serve the order and limit cases, the quoted name has the quotes
        // as part of its text, and the two "Borrar" names let a delete take one and leave the
        // other.
        for (const char* name : {"Mesa 1", "Mesa 2", "Mesa 3", "\"Entre comillas\"", "Borrar A", "Borrar B"}) {
            db.exec("insert into mesas (id_negocio, nombre_mesa) values ($1, $2)", {negocio, name});
        }
        // A table whose every column has a default: an empty insert must not become a row of defaults.
        db.execScript("create table if not exists lp_test_por_defecto (id text primary key default "
                      "gen_random_uuid()::text, creado timestamptz not null default now());"
                      "alter table lp_test_por_defecto enable row level security;"
                      "drop policy if exists lp_test_todos on lp_test_por_defecto;"
                      "create policy lp_test_todos on lp_test_por_defecto to authenticated using (true) "
                      "with check (true);"
                      "grant select, insert, update, delete on lp_test_por_defecto to authenticated;");
        token = localPlatform()
                    .mintBackendToken(QString::fromStdString(owner), QString::fromStdString(negocio))
                    .toStdString();
    }

    // The business id is always bound as $1, so each query passed in has to use it; PostgreSQL
    // refuses a parameter that the statement does not have. Queries on tables without a business
    // write $1 <> '', which is true for this id and leaves the count unchanged.
    static std::string count(const std::string& sql) {
        localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
        return db.exec(sql, {negocio}).text(0, 0);
    }

    static inline std::string negocio;
    static inline std::string token;
};

struct DialectCase {
    std::string name;
    std::string method;
    std::string pathAndQuery; // after /rest/v1/; NEGOCIO stands for the test's business
    std::string body;
    std::vector<std::string> headers;
    // When set, the request carries the anon key as its bearer token instead of the user's token.
    bool anonymous = false;
    long status;
    // Called only when the status was the expected one.
    std::function<void(const HttpReply&)> check;
};

// Puts the business id in place of each NEGOCIO, seven letters. The search is case sensitive, so
// in id_negocio=eq.NEGOCIO the column name stays as it is. It restarts from the beginning after
// each change, so the id must not contain NEGOCIO itself; "neg-" and lower-case hex digits do not.
std::string withBusiness(std::string text, const std::string& negocio) {
    for (size_t at; (at = text.find("NEGOCIO")) != std::string::npos;) {
        text.replace(at, 7, negocio);
    }
    return text;
}

TEST_F(PostgrestDialectTest, EachCornerAnswersAsPostgrest) {
    // These counts must be taken before the first request, since they are the base for the
    // comparisons after the loop.
    const std::string defaultsBefore = count("select count(*) from lp_test_por_defecto where $1 <> ''");
    const std::string typesBefore = count("select count(*) from tipos_negocio where $1 <> ''");
    const std::string mesasBefore = count("select count(*) from mesas where id_negocio = $1");
    // This and the other makers of checks capture the expected value by copy, because the check
    // runs long after the maker has returned.
    const auto rows = [](size_t expected) {
        return [expected](const HttpReply& reply) { EXPECT_EQ(reply.json().size(), expected) << reply.body; };
    };
    const auto noBody = [](const HttpReply& reply) { EXPECT_EQ(reply.body, ""); };
    const auto emptyList = [](const HttpReply& reply) { EXPECT_EQ(reply.json(), Json::array()); };
    const auto range = [](const std::string& expected) {
        return [expected](const HttpReply& reply) { EXPECT_EQ(reply.headers.at("content-range"), expected); };
    };
    // A reply without a code gives an empty string, so it fails as a plain mismatch and not as an
    // exception.
    const auto code = [](const std::string& expected) {
        return [expected](const HttpReply& reply) { EXPECT_EQ(reply.json().value("code", ""), expected); };
    };
    const std::string representation = "Prefer: return=representation";
    const std::string upsert = "Prefer: resolution=merge-duplicates,return=representation";
    // Order matters in this list: the check for "reservada" needs the update before it, and the
    // count of "Borrar" rows needs the delete before it. For the quotes, eq.%22Mesa%201%22 looks
    // for a name that includes the quotes and finds 0 rows, while the same text inside in.() or
    // or=() is unquoted and finds Mesa 1.
    const std::vector<DialectCase> cases = {
        // insert([]) sends no columns parameter and a body of [].
        {"empty insert, all columns defaulted", "POST", "lp_test_por_defecto", "[]", {}, false, 201, noBody},
        {"empty insert, minimal", "POST", "lp_test_por_defecto", "[]", {"Prefer: return=minimal"}, false, 201, noBody},
        {"empty insert, representation",
         "POST",
         "lp_test_por_defecto?select=*",
         "[]",
         {representation},
         false,
         201,
         emptyList},
        {"empty insert, required columns", "POST", "mesas?select=*", "[]", {representation}, false, 201, emptyList},
        {"empty insert naming columns",
         "POST",
         "tipos_negocio?columns=nombre&select=*",
         "[]",
         {representation},
         false,
         201,
         emptyList},
        {"empty upsert naming columns",
         "POST",
         "tipos_negocio?columns=nombre&select=*",
         "[]",
         {upsert},
         false,
         201,
         emptyList},
        {"empty upsert", "POST", "lp_test_por_defecto?on_conflict=id&select=*", "[]", {upsert}, false, 201, emptyList},
        {"empty upsert, minimal",
         "POST",
         "mesas?on_conflict=id_mesa",
         "[]",
         {"Prefer: resolution=merge-duplicates,return=minimal"},
         false,
         201,
         noBody},

        // Double quotes in a plain filter value are part of the value.
        {"quoted plain value taken literally",
         "GET",
         "mesas?select=nombre_mesa&nombre_mesa=eq.%22Entre%20comillas%22",
         "",
         {},
         false,
         200,
         rows(1)},
        {"quoted plain value is not unquoted",
         "GET",
         "mesas?select=nombre_mesa&id_negocio=eq.NEGOCIO&nombre_mesa=eq.%22Mesa%201%22",
         "",
         {},
         false,
         200,
         rows(0)},
        {"quotes delimit inside in.()",
         "GET",
         "mesas?select=nombre_mesa&id_negocio=eq.NEGOCIO&nombre_mesa=in.(%22Mesa%201%22,%22Mesa%202%22)",
         "",
         {},
         false,
         200,
         rows(2)},
        {"quotes delimit inside or=()",
         "GET",
         "mesas?select=nombre_mesa&id_negocio=eq.NEGOCIO&or=(nombre_mesa.eq.%22Mesa%201%22,nombre_mesa.eq.Mesa%203)",
         "",
         {},
         false,
         200,
         rows(2)},

        // Order and limit on an update or delete change only the rows they pick.
        {"update with order and limit",
         "PATCH",
         "mesas?id_negocio=eq.NEGOCIO&nombre_mesa=like.Mesa*&order=nombre_mesa.desc&limit=1&select=nombre_mesa",
         R"({"estatus":"reservada"})",
         {representation},
         false,
         200,
         [](const HttpReply& reply) {
             // The size is asserted before the first element is read. Of Mesa 1, 2 and 3,
             // descending order with a limit of 1 picks Mesa 3.
             ASSERT_EQ(reply.json().size(), 1u) << reply.body;
             EXPECT_EQ(reply.json()[0]["nombre_mesa"], "Mesa 3");
         }},
        {"only the picked row was updated",
         "GET",
         "mesas?select=nombre_mesa&id_negocio=eq.NEGOCIO&estatus=eq.reservada",
         "",
         {},
         false,
         200,
         rows(1)},
        {"delete with order and limit",
         "DELETE",
         "mesas?id_negocio=eq.NEGOCIO&nombre_mesa=like.Borrar*&order=nombre_mesa.asc&limit=1&select=nombre_mesa",
         "",
         {representation},
         false,
         200,
         [](const HttpReply& reply) {
             // Ascending order with a limit of 1 picks Borrar A and leaves Borrar B for the next
             // case to count.
             ASSERT_EQ(reply.json().size(), 1u) << reply.body;
             EXPECT_EQ(reply.json()[0]["nombre_mesa"], "Borrar A");
         }},
        {"only the picked row was deleted",
         "GET",
         "mesas?select=nombre_mesa&id_negocio=eq.NEGOCIO&nombre_mesa=like.Borrar*",
         "",
         {},
         false,
         200,
         rows(1)},
        {"delete with offset and no order",
         "DELETE",
         "mesas?id_negocio=eq.NEGOCIO&offset=100",
         "",
         {},
         false,
         204,
         noBody},

        // Content-Range counts from the offset.
        {"range from the start",
         "GET",
         "mesas?select=id_mesa&id_negocio=eq.NEGOCIO&order=nombre_mesa&limit=2",
         "",
         {},
         false,
         200,
         range("0-1/*")},
        {"range from the offset",
         "GET",
         "mesas?select=id_mesa&id_negocio=eq.NEGOCIO&order=nombre_mesa&limit=2&offset=1",
         "",
         {},
         false,
         200,
         range("1-2/*")},
        {"range past the end",
         "GET",
         "mesas?select=id_mesa&id_negocio=eq.NEGOCIO&offset=50",
         "",
         {},
         false,
         200,
         range("*/*")},

        // A permission error is 401 under the anon key and 403 under a user's token.
        {"anonymous insert refused",
         "POST",
         "mesas",
         R"({"id_negocio":"NEGOCIO","nombre_mesa":"Intrusa"})",
         {},
         true,
         401,
         code("42501")},
        {"user insert into another business refused",
         "POST",
         "mesas",
         R"({"id_negocio":"neg-ajeno","nombre_mesa":"Intrusa"})",
         {},
         false,
         403,
         code("42501")},
    };
    for (const DialectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The apikey header is the anon key in both situations; the bearer token alone decides
        // whether the request counts as anonymous or as the user's.
        const std::string bearer = c.anonymous ? localPlatform().supabaseAnonKey.toStdString() : token;
        std::vector<std::string> headers = {"apikey: " + localPlatform().supabaseAnonKey.toStdString(),
                                            "Authorization: Bearer " + bearer, "Content-Type: application/json"};
        // The headers of the case are added to the common ones and do not replace them.
        headers.insert(headers.end(), c.headers.begin(), c.headers.end());
        const HttpReply reply = httpRequest(
            c.method, localPlatform().supabaseUrl.toStdString() + "/rest/v1/" + withBusiness(c.pathAndQuery, negocio),
            headers, withBusiness(c.body, negocio));
        EXPECT_EQ(reply.status, c.status) << reply.body;
        // After a wrong status the body is usually an error object, and its checks would only add
        // misleading failures; rows(), for one, would count the fields of the error.
        if (reply.status == c.status) {
            c.check(reply);
        }
    }
    EXPECT_EQ(count("select count(*) from lp_test_por_defecto where $1 <> ''"), defaultsBefore)
        << "an empty insert writes nothing";
    // The empty inserts and upserts that name a column must leave this table as it was, too.
    EXPECT_EQ(count("select count(*) from tipos_negocio where $1 <> ''"), typesBefore);
    // The setup made six rows, so five must remain. This also shows that the delete with offset
    // 100 removed nothing and that the anonymous insert into this business left no row.
    EXPECT_EQ(std::stoi(count("select count(*) from mesas where id_negocio = $1")), std::stoi(mesasBefore) - 1)
        << "only the one picked row was deleted";
}

} // namespace
} // namespace korvel::test
