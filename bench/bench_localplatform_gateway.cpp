// Requests per second and latency of the local platform's gateway against the same queries straight
// through libpq: a filtered table read and a procedure call, one HTTP request per iteration over a kept-
// alive connection. The difference is the gateway's overhead per request.

#include "localplatform/server/migrations.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdlib>
#include <string>

namespace {

using korvel::localplatform::PgConnection;

const korvel::test::LocalPlatform& platform() {
    static const korvel::test::LocalPlatform& instance = []() -> const korvel::test::LocalPlatform& {
        ::setenv("KORVEL_BIN_DIR", KORVEL_DEFAULT_BIN_DIR, 0);
        ::setenv("KORVEL_SOURCE_DIR", KORVEL_DEFAULT_SOURCE_DIR, 0);
        const auto& started = korvel::test::localPlatform();
        PgConnection db(started.databaseUrl.toStdString());
        korvel::localplatform::applySqlFile(db, korvel::test::sourceDir() +
                                                    QStringLiteral("/localplatform/demo/demo_data.sql"));
        return started;
    }();
    return instance;
}

size_t discard(char*, size_t size, size_t count, void* sink) {
    (void)sink;
    return size * count;
}

// One libcurl handle per benchmark, so every request reuses the same connection.
class GatewayClient {
public:
    GatewayClient() : _curl(curl_easy_init()) {
        const auto& lp = platform();
        _headers = curl_slist_append(_headers, ("apikey: " + lp.supabaseAnonKey.toStdString()).c_str());
        _headers = curl_slist_append(
            _headers, ("Authorization: Bearer " +
                       lp.mintBackendToken(QStringLiteral("demo-dueno"), QStringLiteral("demo-negocio")).toStdString())
                          .c_str());
        _headers = curl_slist_append(_headers, "Content-Type: application/json");
        curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, _headers);
        curl_easy_setopt(_curl, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(_curl, CURLOPT_WRITEDATA, &_sink);
        curl_easy_setopt(_curl, CURLOPT_TIMEOUT_MS, 10000L);
        curl_easy_setopt(_curl, CURLOPT_NOSIGNAL, 1L);
        _base = lp.supabaseUrl.toStdString() + "/rest/v1/";
    }
    ~GatewayClient() {
        curl_slist_free_all(_headers);
        curl_easy_cleanup(_curl);
    }

    long get(const std::string& path) {
        curl_easy_setopt(_curl, CURLOPT_HTTPGET, 1L);
        return perform(path);
    }
    long post(const std::string& path, const std::string& body) {
        curl_easy_setopt(_curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(_curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        return perform(path);
    }

private:
    long perform(const std::string& path) {
        const std::string url = _base + path;
        curl_easy_setopt(_curl, CURLOPT_URL, url.c_str());
        long status = 0;
        if (curl_easy_perform(_curl) == CURLE_OK) {
            curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &status);
        }
        return status;
    }

    CURL* _curl;
    curl_slist* _headers = nullptr;
    std::string _sink;
    std::string _base;
};

void BM_Gateway_FilteredRead(benchmark::State& state) {
    GatewayClient client;
    const std::string path =
        "mesas?select=id_mesa,nombre_mesa,estatus&id_negocio=eq.demo-negocio&activa=eq.true&order=nombre_mesa.asc";
    for (auto _ : state) {
        if (client.get(path) != 200) {
            state.SkipWithError("gateway read failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Libpq_FilteredRead(benchmark::State& state) {
    PgConnection db(platform().databaseUrl.toStdString());
    const std::string sql = "select coalesce(json_agg(r), '[]')::text from (select id_mesa, nombre_mesa, estatus "
                            "from mesas where id_negocio = $1 and activa = $2 order by nombre_mesa asc) r";
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.exec(sql, {std::string("demo-negocio"), std::string("true")}).rows());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Gateway_Rpc(benchmark::State& state) {
    GatewayClient client;
    for (auto _ : state) {
        if (client.post("rpc/fn_listar_empleados_pos", R"({"p_id_negocio":"demo-negocio"})") != 200) {
            state.SkipWithError("gateway rpc failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Libpq_Rpc(benchmark::State& state) {
    PgConnection db(platform().databaseUrl.toStdString());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            db.exec("select fn_listar_empleados_pos($1)::text", {std::string("demo-negocio")}).rows());
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Gateway_FilteredRead)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Libpq_FilteredRead)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gateway_Rpc)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Libpq_Rpc)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
