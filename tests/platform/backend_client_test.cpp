// The backend client over real HTTP: each query form as it reaches the server, the headers of every call,
// each error answer as the typed error, and transport failures bounded by their time-outs.

#include "app/platform/backend/backend_client.h"

#include "app/core/json/json.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/http/network_exception.h"
#include "tests/platform/support/scripted_http_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

using korvel::core::json::Json;
using namespace korvel::platform;
using korvel::test::RecordedRequest;
using korvel::test::ScriptedConnection;
using korvel::test::ScriptedHttpServer;

namespace {

// Left as it is, this is a successful read of no rows.
struct Answer {
    int status = 200;
    std::string body = "[]";
    std::string contentType = "application/json";
};

// A server that answers every request with one fixed answer.
class BackendFixture : public ::testing::Test {
protected:
    // Sets the answer for the requests that follow. The lock is needed because the handler reads
    // it while serving, apart from the test's own thread.
    void answerWith(Answer answer) {
        std::lock_guard lock(_mutex);
        _answer = std::move(answer);
    }

    BackendClient client(BackendClient::AccessTokenHook hook = {}) {
        return BackendClient(std::make_shared<CurlHttpClient>(), server.url(), "anon-key", std::move(hook));
    }

    // Meaningful only after a call has returned, when its request has been recorded; it needs at
    // least one request.
    RecordedRequest last() const { return server.requests().back(); }

    std::mutex _mutex;
    Answer _answer;
    ScriptedHttpServer server{[this](const RecordedRequest&, ScriptedConnection& connection) {
        Answer answer;
        {
            // Copies the answer under the lock and sends it after releasing, so a slow send never
            // holds up answerWith.
            std::lock_guard lock(_mutex);
            answer = _answer;
        }
        connection.respond(answer.status, answer.body, answer.contentType);
    }};
};

struct ReadCase {
    const char* name;
    std::function<void(BackendQuery&)> build;
    const char* target;
};

// Targets are compared as raw text, so encoding and parameter order are both part of the check. In
// a pattern, % must become %25 and + must become %2B, since a bare + in a query can be read as a
// blank.
TEST_F(BackendFixture, ReadFormsReachTheServerAsTheQueryLanguageSpellsThem) {
    const std::vector<ReadCase> cases = {
        {"embeds, filter, order, limit",
         [](BackendQuery& q) {
             // The blanks after the commas are dropped. Parameters do not follow the order of the
             // calls: limit comes before order in the target although order was called first.
             q.select("*, mesas(nombre_mesa), detalles_venta(*)")
                 .eq("id_negocio", "n1")
                 .order("creado_en", false)
                 .limit(250);
         },
         "/rest/v1/"
         "ventas?select=*,mesas(nombre_mesa),detalles_venta(*)&id_negocio=eq.n1&limit=250&order=creado_en.desc"},
        {"two or groups are both sent",
         [](BackendQuery& q) {
             // The first group is given without parentheses and the second with them; both reach
             // the server with exactly one pair. The key is repeated, as replacing the first group
             // would silently widen the result.
             q.orFilter("tipo_entrega.is.null,tipo_entrega.neq.agendar")
                 .orFilter("(metodo_pago.is.null,metodo_pago.neq.credito)");
         },
         "/rest/v1/"
         "ventas?or=(tipo_entrega.is.null,tipo_entrega.neq.agendar)&or=(metodo_pago.is.null,metodo_pago.neq.credito)"},
        {"in and not.in, items with blanks quoted",
         [](BackendQuery& q) {
             // Only the item with a blank is quoted, the quotes arriving as %22; the plain items
             // stay bare. The accented letter is sent as its two UTF-8 bytes, %C3%B3.
             q.in("estado_pedido", {"recibido", "en preparación"}).notIn("tipo_entrega", {"servicio", "agendar"});
         },
         "/rest/v1/"
         "ventas?estado_pedido=in.(recibido,%22en%20preparaci%C3%B3n%22)&tipo_entrega=not.in.(servicio,agendar)"},
        {"patterns keep % and + as data",
         [](BackendQuery& q) { q.ilike("telefono_cliente", "%+52 55%").like("folio", "A-%"); },
         "/rest/v1/ventas?telefono_cliente=ilike.%25%2B52%2055%25&folio=like.A-%25"},
        {"same column twice, booleans, null tests",
         [](BackendQuery& q) {
             // Both conditions on creado_en must survive, since together they bound one day: the
             // start is included and the end is not. Storing filters by column name would lose one
             // of them.
             q.gte("creado_en", "2025-03-01T06:00:00.000Z")
                 .lt("creado_en", "2025-03-02T06:00:00.000Z")
                 .eq("activa", true)
                 .isNull("id_mesa")
                 .isNotNull("folio");
         },
         "/rest/v1/"
         "ventas?creado_en=gte.2025-03-01T06:00:00.000Z&creado_en=lt.2025-03-02T06:00:00.000Z&activa=eq.true&id_mesa="
         "is.null&folio=not.is.null"},
        {"numbers, range, two order keys",
         [](BackendQuery& q) {
             // The range includes both ends, so 250 to 499 becomes offset 250 and limit 499 - 250
             // + 1 = 250. The last false on the second key adds nullslast, and both keys share one
             // order parameter.
             q.gt("propina", 0.5)
                 .neq("personas", 2)
                 .range(250, 499)
                 .order("ultimo_uso", false)
                 .order("veces_usado", false, false);
         },
         "/rest/v1/"
         "ventas?propina=gt.0.5&personas=neq.2&offset=250&limit=250&order=ultimo_uso.desc,veces_usado.desc.nullslast"},
        {"array contains, reserved characters in values",
         [](BackendQuery& q) {
             // The braces of the array are encoded while the comma between items is not. In the
             // second value &, = and # are encoded, as they would otherwise end the value or the
             // query.
             q.contains("etiquetas", {"credito_otorgado", "venta_1"}).eq("nombre", "A&B=C#1");
         },
         "/rest/v1/ventas?etiquetas=cs.%7Bcredito_otorgado,venta_1%7D&nombre=eq.A%26B%3DC%231"},
    };
    auto backend = client();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new query is made for each case, so filters cannot carry over from one to the next.
        auto query = backend.from("ventas");
        c.build(query);
        EXPECT_EQ(query.execute(), Json::array());
        EXPECT_EQ(last().method, "GET");
        EXPECT_EQ(last().target, c.target);
        EXPECT_EQ(last().header("Accept"), "application/json");
        EXPECT_FALSE(last().header("Prefer").has_value());
    }
}

struct WriteCase {
    const char* name;
    std::function<void(const BackendClient&)> run;
    const char* method;
    const char* target;
    // Empty means the header must be absent, not merely blank; the delete relies on this.
    std::optional<std::string> prefer;
    std::string body;
};

TEST_F(BackendFixture, WriteFormsCarryTheirPreferencesAndBodies) {
    auto backend = client();
    answerWith({201, R"([{"id_mesa":"m1"}])"});
    const std::vector<WriteCase> cases = {
        {"insert returning nothing",
         [](const BackendClient& b) {
             EXPECT_TRUE(b.from("registro_actividad").insert({{"titulo", "x"}}).execute().is_array());
         },
         "POST", "/rest/v1/registro_actividad", "return=minimal", R"({"titulo":"x"})"},
        {"bulk insert names the union of columns",
         [](const BackendClient& b) {
             // The rows have different columns, so the target lists the union, quoted and in order
             // of first appearance. The body is sent as given, without filling in the id_producto
             // missing from the first row.
             b.from("regla_precio_productos")
                 .insert(Json::array({{{"id_regla", "r"}}, {{"id_regla", "r"}, {"id_producto", "p"}}}))
                 .execute();
         },
         "POST", "/rest/v1/regla_precio_productos?columns=%22id_regla%22,%22id_producto%22", "return=minimal",
         R"([{"id_regla":"r"},{"id_regla":"r","id_producto":"p"}])"},
        {"upsert on named columns, blanks dropped",
         [](const BackendClient& b) {
             // The blank in the column list is dropped, and the two preferences travel in one
             // header separated by a comma.
             b.from("empleados_negocio").upsert({{"id", "e"}, {"id_negocio", "n"}}, "id, id_negocio").execute();
         },
         "POST", "/rest/v1/empleados_negocio?on_conflict=id,id_negocio", "return=minimal,resolution=merge-duplicates",
         R"({"id":"e","id_negocio":"n"})"},
        {"update returning chosen columns",
         [](const BackendClient& b) {
             // Selecting after a write asks for the rows back, which turns return=minimal into
             // return=representation. In the target select comes before the filter although it is
             // called after it.
             b.from("ventas")
                 .update({{"estado_pedido", "entregado"}})
                 .eq("id_corte", "c1")
                 .select("id_venta, id_negocio")
                 .execute();
         },
         "PATCH", "/rest/v1/ventas?select=id_venta,id_negocio&id_corte=eq.c1", "return=representation",
         R"({"estado_pedido":"entregado"})"},
        {"delete with filters",
         [](const BackendClient& b) { b.from("secciones_areas").remove().eq("id_seccion", "s1").execute(); }, "DELETE",
         "/rest/v1/secciones_areas?id_seccion=eq.s1", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(backend);
        EXPECT_EQ(last().method, c.method);
        EXPECT_EQ(last().target, c.target);
        EXPECT_EQ(last().header("Prefer"), c.prefer);
        EXPECT_EQ(last().body, c.body);
    }

    answerWith({201, R"({"id_mesa":"m1","nombre_mesa":"1"})"});
    // With single() the Accept header asks for one object, so the scripted answer is an object and
    // not an array of one.
    const auto row = backend.from("mesas").insert({{"nombre_mesa", "1"}}).select().single();
    EXPECT_EQ(row["id_mesa"], "m1");
    EXPECT_EQ(last().target, "/rest/v1/mesas?select=*");
    EXPECT_EQ(last().header("Prefer"), "return=representation");
    EXPECT_EQ(last().header("Accept"), "application/vnd.pgrst.object+json");

    answerWith({200, R"({"id_venta":"v1","folio":"12"})"});
    // Arguments go out as a JSON object in the body. The total stays 10.0 and is not shortened to
    // 10.
    const auto answer = backend.rpc("fn_crear_pedido_pos", {{"p_id_venta", "v1"}, {"p_total", 10.0}});
    EXPECT_EQ(answer["folio"], "12");
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(last().target, "/rest/v1/rpc/fn_crear_pedido_pos");
    EXPECT_EQ(last().body, R"({"p_id_venta":"v1","p_total":10.0})");
}

TEST_F(BackendFixture, AnInsertOfNoRowsSendsNothing) {
    auto backend = client();
    // The count is compared before and after because last() could not show that nothing was sent.
    // Both calls still return an empty array, so callers need no special case for an empty list.
    const size_t before = server.requests().size();
    EXPECT_EQ(backend.from("producto_grupos_modificadores").insert(Json::array()).execute(), Json::array());
    EXPECT_EQ(backend.from("producto_grupos_modificadores").upsert(Json::array(), "id_producto").execute(),
              Json::array());
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(BackendFixture, EveryRequestAsksTheTokenHookAndCarriesTheKey) {
    std::atomic<int> asked = 0;
    auto backend = client([&asked]() -> std::optional<std::string> {
        // Only the first call gets a session token. The second gets none and must fall back to the
        // anonymous key, not repeat jwt-1.
        return ++asked == 1 ? std::optional<std::string>("jwt-1") : std::nullopt;
    });
    backend.from("mesas").select().execute();
    EXPECT_EQ(last().header("apikey"), "anon-key");
    EXPECT_EQ(last().header("Authorization"), "Bearer jwt-1");
    backend.rpc("fn_estado_caja_negocio", {{"p_id_negocio", "n1"}});
    EXPECT_EQ(last().header("Authorization"), "Bearer anon-key") << "no session: the anonymous key";
    // Two requests, two questions: the token is neither cached between calls nor asked for twice
    // in one.
    EXPECT_EQ(asked, 2);

    // Replacing the hook affects a client that is already in use, from its next call on.
    backend.setAccessTokenHook([] { return std::optional<std::string>("jwt-2"); });
    backend.from("mesas").select().execute();
    EXPECT_EQ(last().header("Authorization"), "Bearer jwt-2");
}

TEST_F(BackendFixture, BaseUrlWithAPathIsKept) {
    // The base ends in a slash, which must not become a double slash before rest.
    BackendClient backend(std::make_shared<CurlHttpClient>(), server.url() + "/proyecto/", "anon-key");
    backend.from("mesas").execute();
    EXPECT_EQ(last().target, "/proyecto/rest/v1/mesas");
}

// One call of a sequence on one thread and what the server must see of it: every header the client may add is
// named, so one left over from the call before shows.
struct SequenceStep {
    const char* name;
    std::function<void(const BackendClient&)> run;
    const char* method;
    const char* target;
    // Empty here and in contentType means the header must not be sent at all. That is how a value
    // left over from an earlier write would be noticed.
    std::optional<std::string> prefer;
    std::optional<std::string> contentType;
    std::string accept;
    std::string authorization;
    std::string body;
};

// Calls made one after another reuse the thread's request: each must carry its own URL, headers, token and body
// and nothing of the one before, whether it was longer, a write, or had a session.
TEST_F(BackendFixture, EachCallCarriesOnlyItsOwnUrlHeadersAndBody) {
    // The long token comes first and is followed by a call with no session, so leftover characters
    // would show in the shorter Authorization value.
    std::vector<std::optional<std::string>> tokens = {"jwt-con-una-sesion-bastante-larga", std::nullopt, "jwt-2"};
    std::size_t asked = 0;
    // Three tokens serve six steps, so steps one and four get the long token, two and five none,
    // three and six jwt-2. Six is a multiple of three, so the second round lines up the same way.
    auto backend = client([&]() -> std::optional<std::string> { return tokens[asked++ % tokens.size()]; });
    answerWith({201, R"([{"id_mesa":"m1"}])"});
    const std::vector<SequenceStep> steps = {
        {"a write returning its rows",
         [](const BackendClient& b) {
             b.from("mesas").insert({{"nombre_mesa", "Terraza 10.50"}}).select().execute();
         },
         "POST", "/rest/v1/mesas?select=*", "return=representation", "application/json", "application/json",
         "Bearer jwt-con-una-sesion-bastante-larga", R"({"nombre_mesa":"Terraza 10.50"})"},
        {"a long read after it, without a session",
         [](const BackendClient& b) {
             // This has the longest target of the steps and follows a write, so it must drop that
             // write's body, Content-Type and Prefer. The short read after it then checks that
             // nothing of this long URL remains.
             b.from("ventas")
                 .select("id_venta,total")
                 .eq("id_negocio", "n1")
                 .gte("creado_en", "2026-12-01T00:00:00")
                 .order("creado_en", false)
                 .limit(250)
                 .execute();
         },
         "GET",
         "/rest/v1/ventas?select=id_venta,total&id_negocio=eq.n1&creado_en=gte.2026-12-01T00:00:00&limit=250&"
         "order=creado_en.desc",
         std::nullopt, std::nullopt, "application/json", "Bearer anon-key", ""},
        {"a short read after the long one", [](const BackendClient& b) { b.from("mesas").execute(); }, "GET",
         "/rest/v1/mesas", std::nullopt, std::nullopt, "application/json", "Bearer jwt-2", ""},
        {"an upsert",
         [](const BackendClient& b) {
             // A write again after two reads: the body and its headers have to come back, with
             // both preferences and not those of the first write.
             b.from("empleados_negocio").upsert({{"id", "e"}}, "id").execute();
         },
         "POST", "/rest/v1/empleados_negocio?on_conflict=id", "return=minimal,resolution=merge-duplicates",
         "application/json", "application/json", "Bearer jwt-con-una-sesion-bastante-larga", R"({"id":"e"})"},
        {"a delete after the upsert",
         [](const BackendClient& b) { b.from("secciones_areas").remove().eq("id_seccion", "s1").execute(); }, "DELETE",
         "/rest/v1/secciones_areas?id_seccion=eq.s1", std::nullopt, std::nullopt, "application/json", "Bearer anon-key",
         ""},
        {"a fetched read after the delete", [](const BackendClient& b) { b.from("mesas").eq("activa", true).fetch(); },
         "GET", "/rest/v1/mesas?activa=eq.true", std::nullopt, std::nullopt, "application/json", "Bearer jwt-2", ""},
    };
    // The second round also puts the first write right after the fetched read, a transition that
    // the first round does not have.
    for (int round = 0; round < 2; ++round) {
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.name) + (round == 0 ? "" : ", again"));
            step.run(backend);
            // Taken once so that each check below looks at the same request.
            const RecordedRequest seen = last();
            EXPECT_EQ(seen.method, step.method);
            EXPECT_EQ(seen.target, step.target);
            EXPECT_EQ(seen.header("Prefer"), step.prefer);
            EXPECT_EQ(seen.header("Content-Type"), step.contentType);
            EXPECT_EQ(seen.header("Accept"), step.accept);
            EXPECT_EQ(seen.header("apikey"), "anon-key");
            EXPECT_EQ(seen.header("Authorization"), step.authorization);
            EXPECT_EQ(seen.body, step.body);
            // The comparisons above look at one value per name, so a header sent twice with the
            // right value could pass them. Counting in the raw list catches that; zero is allowed
            // because some steps expect the header to be absent.
            for (const char* name : {"Prefer", "Content-Type", "Accept", "apikey", "Authorization"}) {
                EXPECT_LE(std::count_if(seen.headers.begin(), seen.headers.end(),
                                        [name](const auto& header) { return sameHeaderName(header.first, name); }),
                          1)
                    << name << " sent twice";
            }
        }
    }
}

// A token hook that reads the backend itself, on the thread of the call it serves: both calls go out whole.
TEST_F(BackendFixture, AReadInsideTheTokenHookLeavesTheCallItServesWhole) {
    // This client has no hook of its own, so the read inside the hook cannot call the hook again.
    auto sessions = client();
    auto backend = client([&sessions]() -> std::optional<std::string> {
        // Runs while the outer call is being prepared. If both shared one request without care,
        // the outer call would go out with the target or key of this one.
        sessions.from("sesiones").select("jwt").eq("id", "s1").execute();
        return "jwt-leido";
    });
    backend.from("mesas").eq("id_negocio", "n1").execute();
    const auto requests = server.requests();
    ASSERT_GE(requests.size(), 2u);
    // The hook has to finish before the outer request can be sent, so the inner read is the last
    // but one to arrive. The size check above keeps this index valid.
    const RecordedRequest& inner = requests[requests.size() - 2];
    const RecordedRequest& outer = requests.back();
    EXPECT_EQ(inner.target, "/rest/v1/sesiones?select=jwt&id=eq.s1");
    EXPECT_EQ(inner.header("Authorization"), "Bearer anon-key");
    EXPECT_EQ(outer.target, "/rest/v1/mesas?id_negocio=eq.n1");
    EXPECT_EQ(outer.header("Authorization"), "Bearer jwt-leido");
    EXPECT_EQ(outer.header("apikey"), "anon-key");
}

struct ErrorCase {
    const char* name;
    Answer answer;
    // An empty code means that the answer carried none, as with the HTML page and the empty body.
    const char* code;
    const char* messagePart;
    int status;
    bool authorization;
};

// For the HTML page the tags are removed and the line break is folded into a blank, giving "502
// Bad Gateway nginx". With no body at all the message is built from the status, "HTTP 500". Only
// the 401 and 403 rows count as authorization errors.
TEST_F(BackendFixture, ErrorAnswersBecomeOneTypedError) {
    const std::vector<ErrorCase> cases = {
        {"unique violation",
         {409,
          R"({"code":"23505","message":"duplicate key value","details":"Key (codigo)=(X) already exists.","hint":null})"},
         "23505",
         "duplicate key",
         409,
         false},
        {"business rule",
         {400, R"({"code":"P0001","message":"La venta no existe","details":null,"hint":null})"},
         "P0001",
         "no existe",
         400,
         false},
        {"unknown column",
         {400, R"({"code":"PGRST204","message":"Could not find the 'id_venta' column"})"},
         "PGRST204",
         "'id_venta'",
         400,
         false},
        {"expired token",
         {401, R"({"code":"PGRST301","message":"JWT expired"})"},
         "PGRST301",
         "JWT expired",
         401,
         true},
        {"row rule",
         {403, R"({"code":"42501","message":"permission denied for table ventas"})"},
         "42501",
         "permission denied",
         403,
         true},
        {"proxy HTML page",
         {502, "<html><body><h1>502 Bad Gateway</h1>\n<p>nginx</p></body></html>", "text/html"},
         "",
         "502 Bad Gateway nginx",
         502,
         false},
        {"empty body", {500, ""}, "", "HTTP 500", 500, false},
    };
    auto backend = client();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before each call, as the server keeps giving the previous answer until then.
        answerWith(c.answer);
        try {
            backend.from("cupones").insert({{"codigo", "X"}}).execute();
            ADD_FAILURE() << "no error";
        } catch (const BackendException& error) {
            EXPECT_EQ(error.code().toStdString(), c.code);
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.messagePart))) << error.message().toStdString();
            EXPECT_EQ(error.httpStatus(), c.status);
            EXPECT_EQ(error.isAuthorizationError(), c.authorization);
            // The code must appear in what() when there is one, so a log of the plain exception
            // still shows it. Rows without a code skip this, as every text contains the empty
            // string.
            if (*c.code) {
                EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf8(c.code)));
            }
        }
    }
    // The same mapping serves rpc calls, and here the details and hint are filled in so that both
    // can be read back.
    answerWith({409, R"({"code":"23505","message":"m","details":"d","hint":"h"})"});
    try {
        backend.rpc("fn_x");
    } catch (const BackendException& error) {
        EXPECT_EQ(error.details(), "d");
        EXPECT_EQ(error.hint(), "h");
    }
}

TEST_F(BackendFixture, SingleAndMaybeSingleReads) {
    auto backend = client();
    // For single() it is the server that refuses: it answers 406 when the rows are not exactly
    // one, and its code is passed on.
    answerWith({406, R"({"code":"PGRST116","message":"JSON object requested, multiple (or no) rows returned"})"});
    try {
        backend.from("ventas").eq("id_venta", "v9").single();
        ADD_FAILURE() << "no error";
    } catch (const BackendException& error) {
        EXPECT_EQ(error.code(), "PGRST116");
    }
    EXPECT_EQ(last().header("Accept"), "application/vnd.pgrst.object+json");

    // With maybeSingle() the answers are plain arrays and the client counts the rows: none gives
    // an empty optional, one gives the row itself.
    answerWith({200, "[]"});
    EXPECT_FALSE(backend.from("ventas").eq("id_venta", "v9").maybeSingle().has_value());
    answerWith({200, R"([{"id_venta":"v1"}])"});
    EXPECT_EQ((*backend.from("ventas").eq("id_venta", "v1").maybeSingle())["id_venta"], "v1");
    // The server reports success here, so the client raises PGRST116 itself. Callers see the same
    // code as from single() when too many rows match.
    answerWith({200, R"([{"id_venta":"v1"},{"id_venta":"v2"}])"});
    try {
        backend.from("cortes_caja").eq("estado", "abierta").maybeSingle();
        ADD_FAILURE() << "two rows must not pass as one";
    } catch (const BackendException& error) {
        EXPECT_EQ(error.code(), "PGRST116");
    }
}

TEST_F(BackendFixture, UnreadableSuccessIsAFormatError) {
    auto backend = client();
    // The text stops before the closing brace and bracket, as a body cut short would.
    answerWith({200, R"([{"id_venta": "v1")"});
    EXPECT_THROW(backend.from("ventas").execute(), ResponseFormatException);
    // An HTML page under status 200 must not pass as an empty or odd result; the status alone does
    // not make an answer usable.
    answerWith({200, "<html>mantenimiento</html>", "text/html"});
    EXPECT_THROW(backend.rpc("fn_x"), ResponseFormatException);
    // This is valid JSON but of the wrong shape: single() needs an object, and an array is refused
    // even when it is empty.
    answerWith({200, "[]"});
    EXPECT_THROW(backend.from("ventas").single(), ResponseFormatException);
}

} // namespace
