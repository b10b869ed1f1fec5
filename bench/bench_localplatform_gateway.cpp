// Requests per second and latency of the local platform's gateway against the same queries straight
// through libpq: a filtered table read and a procedure call, one HTTP request per iteration over a kept-
// alive connection. The difference is the gateway's overhead per request. The Concurrent pairs run 1, 10
// and 50 clients at once (one connection each): their ratio shows how the gateway scales. The direct reads
// run once as the database owner (no row rules) and once as the gateway runs them, under the caller's role.
// The order creations are the till's write (`rpc/fn_crear_pedido_pos`, one line), and the light read under
// load measures one business's read while another business's sixteen clients run a slow search. The Paired ones
// take turns call by call with libpq as the caller, for the read and for a procedure call, in four rounds. The
// console's first open on a new device (groups, categories, 10,000 ledger entries through the app's repository)
// takes turns with the same reads through libpq as the caller (aim: at most 1.5x), and so does the cut history's
// first page of 365 cuts read, shaped and painted (aim: at most 1.5x), and the payroll tab's data with 50
// employees (aim: at most 1.5x). The product report over a month of sales
// takes turns with its definition before the ticket's discount row (aim: at most 1.2x).

#include "app/data/datasources/local/erp_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/remote/creditos_remote_data_source.h"
#include "app/data/datasources/remote/erp_configuracion_remote_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/datasources/remote/nominas_remote_data_source.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/data/repositories/creditos/creditos_repository_impl.h"
#include "app/data/repositories/empleados/empleados_repository_impl.h"
#include "app/data/repositories/erp/erp_configuracion_repository_impl.h"
#include "app/data/repositories/erp/erp_repository_impl.h"
#include "app/data/repositories/nominas/nominas_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_query.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/nominas_provider.h"
#include "app/presentation/screens/empleados/nominas/servicios_nominas.h"
#include "bench/support/lista_cortes.h"
#include "bench/support/pantalla_expuesta.h"
#include "bench/support/pares.h"
#include "localplatform/server/migrations.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/definicion_anterior.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"
#include "tests/support/test_paths.h"

#include <QListView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using korvel::localplatform::PgConnection;
using korvel::localplatform::PgStatement;

const korvel::test::LocalPlatform& platform() {
    // Started from a thread that lives as long as the program: the stand-in ends with the thread that
    // started it, and a benchmark's own threads end with each run.
    static const korvel::test::LocalPlatform& instance = []() -> const korvel::test::LocalPlatform& {
        std::promise<const korvel::test::LocalPlatform*> ready;
        std::thread([&ready] {
            ::setenv("KORVEL_BIN_DIR", KORVEL_DEFAULT_BIN_DIR, 0);
            ::setenv("KORVEL_SOURCE_DIR", KORVEL_DEFAULT_SOURCE_DIR, 0);
            curl_global_init(CURL_GLOBAL_ALL);
            const auto& started = korvel::test::localPlatform();
            PgConnection db(started.databaseUrl.toStdString());
            korvel::localplatform::applySqlFile(db, korvel::test::sourceDir() +
                                                        QStringLiteral("/localplatform/demo/demo_data.sql"));
            ready.set_value(&started);
            for (;;) {
                std::this_thread::sleep_for(std::chrono::hours(1));
            }
        }).detach();
        return *ready.get_future().get();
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
    // The stand-in (and libcurl's global state) is set up once, before any client's handle.
    explicit GatewayClient(const QString& uid = QStringLiteral("demo-dueno"),
                           const QString& negocio = QStringLiteral("demo-negocio"), long timeoutMs = 10000)
        : _curl(((void)platform(), curl_easy_init())) {
        const auto& lp = platform();
        _headers = curl_slist_append(_headers, ("apikey: " + lp.supabaseAnonKey.toStdString()).c_str());
        _headers = curl_slist_append(
            _headers, ("Authorization: Bearer " + lp.mintBackendToken(uid, negocio).toStdString()).c_str());
        _headers = curl_slist_append(_headers, "Content-Type: application/json");
        curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, _headers);
        curl_easy_setopt(_curl, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(_curl, CURLOPT_WRITEDATA, &_sink);
        curl_easy_setopt(_curl, CURLOPT_TIMEOUT_MS, timeoutMs);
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
    long patch(const std::string& path, const std::string& body) {
        curl_easy_setopt(_curl, CURLOPT_CUSTOMREQUEST, "PATCH");
        const long status = post(path, body);
        curl_easy_setopt(_curl, CURLOPT_CUSTOMREQUEST, nullptr);
        return status;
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
        const CURLcode code = curl_easy_perform(_curl);
        if (code != CURLE_OK) {
            return -static_cast<long>(code); // a transport failure, by libcurl's code
        }
        curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    CURL* _curl;
    curl_slist* _headers = nullptr;
    std::string _sink;
    std::string _base;
};

// One filtered read of the tables list, through the gateway and straight through libpq.
void readTablesThroughGateway(benchmark::State& state) {
    GatewayClient client;
    const std::string path =
        "mesas?select=id_mesa,nombre_mesa,estatus&id_negocio=eq.demo-negocio&activa=eq.true&order=nombre_mesa.asc";
    for (auto _ : state) {
        if (const long status = client.get(path); status != 200) {
            state.SkipWithError(("gateway read failed: " + std::to_string(status)).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void readTablesThroughLibpq(benchmark::State& state) {
    PgConnection db(platform().databaseUrl.toStdString());
    const std::string sql = "select coalesce(json_agg(r), '[]')::text from (select id_mesa, nombre_mesa, estatus "
                            "from mesas where id_negocio = $1 and activa = $2 order by nombre_mesa asc) r";
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.exec(sql, {std::string("demo-negocio"), std::string("true")}).rows());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Gateway_FilteredRead(benchmark::State& state) {
    readTablesThroughGateway(state);
}

void BM_Libpq_FilteredRead(benchmark::State& state) {
    readTablesThroughLibpq(state);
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

// Each client changes its own table's state, so writers do not wait on each other's row locks.
std::string tableOf(const benchmark::State& state) {
    return std::string("bench-mesa-").append(std::to_string(state.thread_index()));
}

void ensureBenchTables(int count) {
    static std::once_flag once;
    std::call_once(once, [count] {
        PgConnection db(platform().databaseUrl.toStdString());
        for (int i = 0; i < count; ++i) {
            db.exec("insert into mesas (id_mesa, id_negocio, nombre_mesa) values ($1, 'demo-negocio', $1) "
                    "on conflict do nothing",
                    {std::string("bench-mesa-").append(std::to_string(i))});
        }
    });
}

void BM_Concurrent_Gateway_Read(benchmark::State& state) {
    readTablesThroughGateway(state);
}

void BM_Concurrent_Libpq_Read(benchmark::State& state) {
    readTablesThroughLibpq(state);
}

// The caller's role and claims, set inside a transaction as the gateway sets them.
PgStatement callerClaims() {
    return {"select set_config('role', 'authenticated', true), set_config('request.jwt.claims', $1, true), "
            "set_config('request.jwt.claim.sub', 'demo-dueno', true), "
            "set_config('request.jwt.claim.id_negocio', 'demo-negocio', true)",
            {std::string(R"({"sub":"demo-dueno","role":"authenticated","id_negocio":"demo-negocio"})")}};
}

// The same read as the gateway runs it: in a transaction under the caller's role and claims, so the
// businesses' row rules are paid as well. Gateway over this is the gateway's own cost.
void BM_Concurrent_LibpqAsCaller_Read(benchmark::State& state) {
    PgConnection db(platform().databaseUrl.toStdString());
    const std::string sql = "select coalesce(json_agg(r), '[]')::text, count(*) from (select id_mesa, nombre_mesa, "
                            "estatus from mesas where id_negocio = $1 and activa = $2 order by nombre_mesa asc) r";
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.pipeline({{"begin", {}},
                                              callerClaims(),
                                              {sql, {std::string("demo-negocio"), std::string("true")}},
                                              {"commit", {}}})
                                     .size());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Concurrent_Gateway_Write(benchmark::State& state) {
    ensureBenchTables(50);
    GatewayClient client;
    const std::string path = "mesas?id_mesa=eq." + tableOf(state);
    int i = 0;
    for (auto _ : state) {
        if (client.patch(path, R"({"pos_x":)" + std::to_string(++i % 500) + "}") != 204) {
            state.SkipWithError("gateway write failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Concurrent_Libpq_Write(benchmark::State& state) {
    ensureBenchTables(50);
    PgConnection db(platform().databaseUrl.toStdString());
    const std::string table = tableOf(state);
    int i = 0;
    for (auto _ : state) {
        db.exec("update mesas set pos_x = $1 where id_mesa = $2", {std::to_string(++i % 500), table});
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Concurrent_LibpqAsCaller_Write(benchmark::State& state) {
    ensureBenchTables(50);
    PgConnection db(platform().databaseUrl.toStdString());
    const std::string table = tableOf(state);
    int i = 0;
    for (auto _ : state) {
        db.pipeline({{"begin", {}},
                     callerClaims(),
                     {"update mesas set pos_x = $1 where id_mesa = $2", {std::to_string(++i % 500), table}},
                     {"commit", {}}});
    }
    state.SetItemsProcessed(state.iterations());
}

// An order of one line, as the till creates it; ids unique per run, client and iteration.
std::string orderArguments(const benchmark::State& state, int i) {
    static const std::string run = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string id = "banco-" + run + "-" + std::to_string(state.thread_index()) + "-" + std::to_string(i);
    return R"({"p_id_venta":")" + id +
           R"(","p_id_negocio":"demo-negocio","p_subtotal":10.5,"p_total":10.5,"p_detalles":[{"cantidad":1,)"
           R"("precio_unitario":10.5,"subtotal":10.5}]})";
}

void BM_Concurrent_Gateway_CreateOrder(benchmark::State& state) {
    GatewayClient client;
    int i = 0;
    for (auto _ : state) {
        if (const long status = client.post("rpc/fn_crear_pedido_pos", orderArguments(state, ++i));
            status < 200 || status > 299) {
            state.SkipWithError(("gateway order failed: " + std::to_string(status)).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Concurrent_LibpqAsCaller_CreateOrder(benchmark::State& state) {
    PgConnection db(platform().databaseUrl.toStdString());
    const std::string sql = "select to_json(fn_crear_pedido_pos(p_id_venta := a.p_id_venta, p_id_negocio := "
                            "a.p_id_negocio, p_subtotal := a.p_subtotal, p_total := a.p_total, p_detalles := "
                            "a.p_detalles))::text from json_to_record($1::json) as a(p_id_venta text, p_id_negocio "
                            "text, p_subtotal numeric, p_total numeric, p_detalles jsonb)";
    int i = 0;
    for (auto _ : state) {
        db.pipeline({{"begin", {}}, callerClaims(), {sql, {orderArguments(state, ++i)}}, {"commit", {}}});
    }
    state.SetItemsProcessed(state.iterations());
}

// A second business with 12,000 sales of two lines each, and a search over them no index helps (990
// `ilike` terms), the kind of report that takes seconds.
const std::string& heavyRead() {
    static const std::string path = [] {
        PgConnection db(platform().databaseUrl.toStdString());
        db.execScript("begin;"
                      "insert into profiles (id, display_name, rol) values ('banco-pesado-dueno', 'Banco', 'admin') "
                      "on conflict do nothing;"
                      "insert into negocios (id, nombre, id_profile) values ('banco-pesado', 'Banco pesado', "
                      "'banco-pesado-dueno') on conflict do nothing;"
                      "insert into ventas (id_venta, id_negocio, nombre_cliente_mostrador, total) select 'bp-' || g, "
                      "'banco-pesado', 'Cliente ' || g, g % 500 from generate_series(1, 12000) g on conflict do "
                      "nothing;"
                      "insert into detalles_venta (id_detalle, id_venta, cantidad, precio_unitario, subtotal, "
                      "notas_cocina) select 'bpd-' || g || '-' || k, 'bp-' || g, 1, 10.5, 10.5, 'nota ' || g from "
                      "generate_series(1, 12000) g, generate_series(1, 2) k on conflict do nothing;"
                      "commit;");
        std::string terms;
        for (int i = 0; i < 990; ++i) {
            terms.append(terms.empty() ? "" : ",")
                .append("nombre_cliente_mostrador.ilike.*x")
                .append(std::to_string(i))
                .append("y*");
        }
        return "ventas?select=id_venta,total,detalles_venta(id_detalle,subtotal)&or=(" + terms + ")";
    }();
    return path;
}

// Light reads of one business (each timed on its own) while sixteen clients of another run the heavy read;
// the counters give the light read's p50, p99 and slowest, and how many heavy reads finished meanwhile.
void BM_Gateway_LightReadWhileHeavyReads(benchmark::State& state) {
    const std::string& heavy = heavyRead();
    std::atomic<bool> stop = false;
    std::atomic<int> heavyDone = 0;
    std::atomic<int> heavyFailed = 0;
    std::vector<std::thread> heavyClients;
    for (int i = 0; i < 16; ++i) {
        heavyClients.emplace_back([&] {
            GatewayClient client(QStringLiteral("banco-pesado-dueno"), QStringLiteral("banco-pesado"), 60000);
            while (!stop) {
                ++(client.get(heavy) == 200 ? heavyDone : heavyFailed);
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(1)); // every heavy client is in the database
    GatewayClient client;
    const std::string light =
        "mesas?select=id_mesa,nombre_mesa,estatus&id_negocio=eq.demo-negocio&activa=eq.true&order=nombre_mesa.asc";
    std::vector<double> latenciesMs;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        if (const long status = client.get(light); status != 200) {
            state.SkipWithError(("light read failed: " + std::to_string(status)).c_str());
            break;
        }
        latenciesMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    stop = true;
    for (std::thread& heavyClient : heavyClients) {
        heavyClient.join();
    }
    if (latenciesMs.empty()) {
        return;
    }
    std::sort(latenciesMs.begin(), latenciesMs.end());
    const auto at = [&](double q) { return latenciesMs[static_cast<size_t>(q * (latenciesMs.size() - 1))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = latenciesMs.back();
    state.counters["heavy_reads"] = heavyDone.load();
    state.counters["heavy_failed"] = heavyFailed.load();
    state.SetItemsProcessed(state.iterations());
}

// The machine's load average over the last minute, as the kernel reports it.
double loadAverage() {
    std::ifstream loadavg("/proc/loadavg");
    double load = 0;
    loadavg >> load;
    return load;
}

// One call through the gateway and the same work straight through libpq under the caller's role, claims and row
// rules, taking turns call by call (the gateway, then libpq as a plain client sends it, then libpq with its
// statements prepared, as the gateway prepares its own) so all three meet the same machine load. Counters: the
// medians in microseconds, the gateway's over each, and the load average when the round began and ended.
void pairedWithLibpq(benchmark::State& state, const std::function<bool()>& throughGateway,
                     const PgStatement& asCaller) {
    PgConnection plain(platform().databaseUrl.toStdString());
    PgConnection prepared(platform().databaseUrl.toStdString());
    prepared.preparePipelineStatements();
    const std::vector<PgStatement> transaction = {{"begin", {}}, callerClaims(), asCaller, {"commit", {}}};
    std::vector<double> gatewayUs;
    std::vector<double> plainUs;
    std::vector<double> preparedUs;
    const auto timed = [](std::vector<double>& into, const auto& work) {
        const auto started = std::chrono::steady_clock::now();
        work();
        into.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count());
    };
    const double loadAtStart = loadAverage();
    for (auto _ : state) {
        timed(gatewayUs, [&] {
            if (!throughGateway()) {
                state.SkipWithError("gateway call failed");
            }
        });
        timed(plainUs, [&] { plain.pipeline(transaction); });
        timed(preparedUs, [&] { prepared.pipeline(transaction); });
    }
    const auto median = [](std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    const double gateway = median(gatewayUs);
    state.counters["gateway_us"] = gateway;
    state.counters["libpq_caller_us"] = median(plainUs);
    state.counters["libpq_caller_prepared_us"] = median(preparedUs);
    state.counters["ratio"] = gateway / std::max(1.0, median(plainUs));
    state.counters["ratio_prepared"] = gateway / std::max(1.0, median(preparedUs));
    state.counters["load_start"] = loadAtStart;
    state.counters["load_end"] = loadAverage();
}

// The tables read of the other benchmarks.
void BM_Paired_FilteredRead(benchmark::State& state) {
    GatewayClient client;
    const std::string path =
        "mesas?select=id_mesa,nombre_mesa,estatus&id_negocio=eq.demo-negocio&activa=eq.true&order=nombre_mesa.asc";
    pairedWithLibpq(
        state, [&] { return client.get(path) == 200; },
        {"select coalesce(json_agg(r), '[]')::text, count(*) from (select id_mesa, nombre_mesa, estatus from mesas "
         "where id_negocio = $1 and activa = $2 order by nombre_mesa asc) r",
         {std::string("demo-negocio"), std::string("true")}});
}

// The staff list the till asks for at start, a procedure call.
void BM_Paired_Rpc(benchmark::State& state) {
    GatewayClient client;
    pairedWithLibpq(
        state, [&] { return client.post("rpc/fn_listar_empleados_pos", R"({"p_id_negocio":"demo-negocio"})") == 200; },
        {"select fn_listar_empleados_pos($1)::text", {std::string("demo-negocio")}});
}

// Rows the measures below need, written once per program by `sql`.
void seedOnce(std::once_flag& once, const std::string& sql) {
    std::call_once(once, [&sql] { PgConnection(platform().databaseUrl.toStdString()).exec(sql, {}); });
}

// 10,000 ledger entries of the demo business.
void seedLedger() {
    static std::once_flag once;
    seedOnce(once, "insert into erp_transacciones (id_transaccion, id_negocio, tipo, monto, fecha, descripcion, "
                   "metodo_pago, tipo_asignacion, concepto_agrupacion) "
                   "select 'bench-asiento-' || g, 'demo-negocio', case when g % 3 = 0 then 'ingreso' else 'gasto' "
                   "end, 10.50 + g % 97, localtimestamp - make_interval(mins => g), 'Asiento ' || g, 'efectivo', "
                   "'especifico', case when g % 11 = 0 then 'Concepto ' || (g % 40) end "
                   "from generate_series(1, 10000) g on conflict do nothing");
}

// The console's first open on a device with nothing stored: what ErpProvider::cargarDatos reads (groups,
// categories, every ledger entry) through the repository, until the caller has its entities; the device's copy
// is then written behind it (timed apart, `copia_us`). Against the same three reads through libpq under the
// caller's role and claims, the entries 1,000 a page as the app pages them.
void BM_ConsolaPrimeraAperturaContraLibpq(benchmark::State& state) {
    seedLedger();
    using namespace std::chrono_literals;
    const std::string token =
        platform().mintBackendToken(QStringLiteral("demo-dueno"), QStringLiteral("demo-negocio")).toStdString();
    const QString negocio = QStringLiteral("demo-negocio");
    const auto backend = korvel::test::backendClientFor(platform().supabaseUrl.toStdString(), token, 60s);
    auto remoto = std::make_shared<korvel::data::ErpRemoteDataSource>(backend);
    // The same requests with their bodies left unread: the console's time over this is reading them into entities.
    const auto soloHttp = [&] {
        const auto enviar = [&](const korvel::platform::BackendQuery& consulta) {
            benchmark::DoNotOptimize(backend->send(consulta.request()).body.size());
        };
        enviar(backend->from("grupos_negocio").select("*").eq("id_negocio", negocio).eq("activo", true));
        enviar(backend->from("erp_categorias").select("*").eq("id_negocio", negocio).eq("activo", true));
        for (int desde = 0; desde <= 10000; desde += 1000) {
            enviar(backend->from("erp_transacciones")
                       .select("*")
                       .eq("id_negocio", negocio)
                       .order("fecha", false, false)
                       .order("id_transaccion")
                       .range(desde, desde + 999));
        }
    };
    std::vector<double> http;
    PgConnection db(platform().databaseUrl.toStdString());
    const std::string pagina = "select coalesce(json_agg(r), '[]')::text, count(*) from (select * from "
                               "erp_transacciones where id_negocio = $1 order by fecha desc, id_transaccion "
                               "limit 1000 offset $2) r";
    std::vector<double> copias;
    std::size_t asientos = 0;
    korvel::bench::medirPar(
        state, "consola", "libpq_como_llamante",
        [&] {
            QTemporaryDir dir;
            auto store = korvel::data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
            auto repo = std::make_shared<korvel::data::ErpRepositoryImpl>(
                remoto, std::make_shared<korvel::data::ErpLocalDataSource>(*store),
                std::make_shared<korvel::data::MutacionesLocalDataSource>(*store));
            const double us = korvel::bench::microsegundos([&] {
                benchmark::DoNotOptimize(repo->getGrupos(negocio, false).size());
                benchmark::DoNotOptimize(repo->getCategorias(negocio, false).size());
                asientos = repo->getTransacciones(negocio, false).size();
            });
            copias.push_back(korvel::bench::microsegundos([&] { repo->esperarRevalidaciones(); }));
            http.push_back(korvel::bench::microsegundos(soloHttp));
            return us;
        },
        [&] {
            return korvel::bench::microsegundos([&] {
                std::vector<PgStatement> lecturas = {
                    {"begin", {}},
                    callerClaims(),
                    {"select coalesce(json_agg(r), '[]')::text from (select * from grupos_negocio where id_negocio "
                     "= $1 and activo = true order by orden asc nulls last, id_grupo) r",
                     {std::string("demo-negocio")}},
                    {"select coalesce(json_agg(r), '[]')::text from (select * from erp_categorias where id_negocio "
                     "= $1 and activo = true order by orden asc nulls last, nombre desc nulls last, "
                     "id_categoria_erp) r",
                     {std::string("demo-negocio")}}};
                for (int desde = 0; desde <= 10000; desde += 1000) {
                    lecturas.push_back({pagina, {std::string("demo-negocio"), std::to_string(desde)}});
                }
                lecturas.push_back({"commit", {}});
                benchmark::DoNotOptimize(db.pipeline(lecturas).size());
            });
        });
    state.counters["copia_us"] = korvel::bench::mediana(copias);
    state.counters["solo_http_us"] = korvel::bench::mediana(http);
    state.counters["asientos"] = static_cast<double>(asientos);
}

// The cut history's first page: 20 of the demo business's 365 closed cuts read through the repository (the page
// with the cashiers' names, one request), handed to the list, laid out and the visible cards painted; against the same
// two reads through libpq as the caller.
void BM_HistorialCortesPrimeraPaginaContraLibpq(benchmark::State& state) {
    static std::once_flag once;
    seedOnce(once, "insert into cortes_caja (id_corte, id_negocio, id_usuario, fondo_inicial, fecha_apertura, "
                   "fecha_cierre, total_efectivo, total_tarjeta, total_transferencia, estado) "
                   "select 'bench-corte-' || g, 'demo-negocio', 'demo-dueno', 500, now() - make_interval(days => g "
                   "+ 3), now() - make_interval(days => g + 3) + interval '8 hours', 1234.50 + g, 310.25, 99.99, "
                   "'cerrada' from generate_series(1, 365) g on conflict do nothing");
    using namespace std::chrono_literals;
    const std::string token =
        platform().mintBackendToken(QStringLiteral("demo-dueno"), QStringLiteral("demo-negocio")).toStdString();
    QTemporaryDir dir;
    auto store = korvel::data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
    korvel::data::CortesCajaRepositoryImpl repo(
        korvel::test::backendClientFor(platform().supabaseUrl.toStdString(), token, 30s), *store, nullptr);
    korvel::bench::ListaDeCortes historial;
    PgConnection db(platform().databaseUrl.toStdString());
    // Where the page's time goes: the repository's read (of it, the request with its answer left unread), then the
    // list's hand-over, layout and paint.
    const auto backend = korvel::test::backendClientFor(platform().supabaseUrl.toStdString(), token, 30s);
    const auto soloHttp = [&] {
        korvel::platform::HttpRequest pedido;
        pedido.method = korvel::platform::HttpMethod::Post;
        pedido.url = platform().supabaseUrl.toStdString() + "/rest/v1/rpc/fn_historial_cortes";
        pedido.setHeader("Accept", "application/json");
        pedido.setHeader("Content-Type", "application/json");
        pedido.body = R"({"p_id_negocio":"demo-negocio","p_limite":20,"p_desplazamiento":0})";
        benchmark::DoNotOptimize(backend->send(std::move(pedido)).body.size());
    };
    std::vector<double> lecturas;
    std::vector<double> vistas;
    std::vector<double> pinturas;
    std::vector<double> http;
    korvel::bench::medirPar(
        state, "historial", "libpq_como_llamante",
        [&] {
            std::vector<korvel::domain::CorteCaja> cortes;
            const double lectura = korvel::bench::microsegundos([&] {
                cortes = repo.getHistorialCortes(std::nullopt, std::nullopt, QStringLiteral("demo-negocio"),
                                                 std::nullopt, 20, 0);
            });
            double pintura = 0;
            const double vista = korvel::bench::microsegundos([&] {
                historial.modelo.setCortes(std::move(cortes));
                historial.lista.doItemsLayout();
                pintura = korvel::bench::microsegundos([&] { historial.lista.viewport()->repaint(); });
            });
            lecturas.push_back(lectura);
            vistas.push_back(vista);
            pinturas.push_back(pintura);
            http.push_back(korvel::bench::microsegundos(soloHttp));
            return lectura + vista;
        },
        [&] {
            return korvel::bench::microsegundos([&] {
                benchmark::DoNotOptimize(
                    db.pipeline({{"begin", {}},
                                 callerClaims(),
                                 {"select coalesce(json_agg(r), '[]')::text from (select * from cortes_caja where "
                                  "id_negocio = $1 order by fecha_apertura desc nulls first limit 20 offset 0) r",
                                  {std::string("demo-negocio")}},
                                 {"select coalesce(json_agg(r), '[]')::text from (select id, nombre_pos from "
                                  "empleados_negocio where id_negocio = $1 and id in ('demo-dueno')) r",
                                  {std::string("demo-negocio")}},
                                 {"commit", {}}})
                        .size());
            });
        });
    state.counters["filas"] = historial.modelo.rowCount();
    state.counters["lectura_us"] = korvel::bench::mediana(lecturas);
    state.counters["vista_us"] = korvel::bench::mediana(vistas);
    state.counters["pintura_us"] = korvel::bench::mediana(pinturas);
    state.counters["solo_http_us"] = korvel::bench::mediana(http);
    korvel::bench::exigirPintado(state, historial.tarjetas->pintadas, "the cut history's list");
}

// The payroll tab's data with 50 employees: what cargarPestanaNominas reads for the tab (the settings, the receivables
// of customers and staff, the accrual, the payroll history with the staff's names, the staff list), side by side
// through the app's holders over the stand-in until each holder has its entities; against the same statements
// through libpq as the caller, one after another in one pipeline (aim: at most 1.5x).
void BM_PestanaNominasDatosContraLibpq(benchmark::State& state) {
    static std::once_flag once;
    std::call_once(once, [] {
        PgConnection(platform().databaseUrl.toStdString())
            .execScript("insert into profiles (id, display_name, rol) select 'bench-nomina-emp-' || g, "
                        "'Colaborador ' || g, 'mesero' from generate_series(1, 46) g on conflict do nothing; "
                        "insert into empleados_negocio (id, id_negocio, nombre_pos, telefono, rol, roles, sueldo_base, "
                        "periodo_pago) select 'bench-nomina-emp-' || g, 'demo-negocio', 'Colaborador ' || g, "
                        "'55' || lpad(g::text, 8, '0'), 'mesero', '{mesero}', 2500.50 + g, 'semanal' from "
                        "generate_series(1, 46) g on conflict do nothing; "
                        "insert into erp_nominas (id_nomina, id_negocio, id_empleado, id_usuario, fecha_inicio, "
                        "fecha_fin, fecha_pago, sueldo_base, total_percepciones, total_deducciones, sueldo_neto, "
                        "metodo_pago, creado_en) select 'bench-nomina-' || g, 'demo-negocio', 'bench-nomina-emp-' || "
                        "(g % 46 + 1), 'demo-dueno', current_date - 7 * (g / 46 + 1), current_date - 7 * (g / 46 + 1) "
                        "+ 6, now() - make_interval(days => 7 * (g / 46 + 1)), 2500.50, 2500.50, 0, 2500.50, "
                        "'efectivo', now() - make_interval(days => 7 * (g / 46 + 1)) from generate_series(1, 92) g on "
                        "conflict do nothing; "
                        "insert into creditos_empleados (id_credito, id_negocio, id_empleado, tipo, subtipo, monto, "
                        "concepto, fecha) select 'bench-nomina-credito-' || g, 'demo-negocio', 'bench-nomina-emp-' || "
                        "(g % 23 + 1), case when g % 3 = 0 then 'abono' else 'cargo' end, 'prestamo', 150.25, "
                        "'Préstamo', now() - make_interval(days => g) from generate_series(1, 40) g on conflict do "
                        "nothing");
    });
    using namespace std::chrono_literals;
    const std::string token =
        platform().mintBackendToken(QStringLiteral("demo-dueno"), QStringLiteral("demo-negocio")).toStdString();
    const QString negocio = QStringLiteral("demo-negocio");
    const auto backend = korvel::test::backendClientFor(platform().supabaseUrl.toStdString(), token, 30s);
    PgConnection db(platform().databaseUrl.toStdString());
    const std::vector<PgStatement> lecturas = {
        {"begin", {}},
        callerClaims(),
        {"select coalesce(json_agg(r), '[]')::text from (select * from erp_configuracion where id_negocio = $1) r",
         {std::string("demo-negocio")}},
        {"select coalesce(json_agg(r), '[]')::text from (select * from ventas where id_negocio = $1 and "
         "metodo_pago = 'credito' and estado_venta <> 'cancelada' order by creado_en) r",
         {std::string("demo-negocio")}},
        {"select coalesce(json_agg(r), '[]')::text from (select * from vales_clientes where id_negocio = $1 and "
         "estado = 'pendiente' order by fecha) r",
         {std::string("demo-negocio")}},
        {"select coalesce(json_agg(r), '[]')::text from (select e.id, e.nombre_pos, e.rol, (select row_to_json(p) "
         "from (select display_name, telefono from profiles where id = e.id) p) as profiles from "
         "empleados_negocio e where e.id_negocio = $1) r",
         {std::string("demo-negocio")}},
        {"select coalesce(json_agg(r), '[]')::text from (select * from creditos_empleados where id_negocio = $1 "
         "order by fecha desc) r",
         {std::string("demo-negocio")}},
        {"select sincronizar_devengo_nomina($1)::text", {std::string("demo-negocio")}},
        {"select coalesce(json_agg(r), '[]')::text from (select n.*, (select row_to_json(p) from (select "
         "display_name, telefono, rol from profiles where id = n.id_empleado) p) as profiles, (select "
         "row_to_json(g) from (select nombre from grupos_negocio where id_grupo = n.id_grupo) g) as "
         "grupos_negocio from erp_nominas n where n.id_negocio = $1 order by fecha_pago desc, id_nomina) r",
         {std::string("demo-negocio")}},
        {"select coalesce(json_agg(r), '[]')::text from (select id, nombre_pos, telefono, rol from "
         "empleados_negocio where id_negocio = $1 order by id) r",
         {std::string("demo-negocio")}},
        {"select fn_listar_empleados_pos($1)::text", {std::string("demo-negocio")}},
        {"commit", {}}};
    // The holders live as the program's do (their threads and connections kept); the staff's start each round on a
    // device with no copy of the staff, so the staff list is read.
    korvel::ui::ServiciosNominas s;
    auto creditos = std::make_shared<korvel::data::CreditosRemoteDataSource>(backend);
    s.nominas = std::make_shared<korvel::ui::NominasProvider>(
        std::make_shared<korvel::data::NominasRepositoryImpl>(std::make_shared<korvel::data::NominasRemoteDataSource>(
            backend, std::make_shared<korvel::data::ErpRemoteDataSource>(backend), creditos)));
    s.configuracion = std::make_shared<korvel::ui::ErpConfiguracionProvider>(
        std::make_shared<korvel::data::ErpConfiguracionRepositoryImpl>(
            std::make_shared<korvel::data::ErpConfiguracionRemoteDataSource>(backend)));
    s.credito.creditos = std::make_shared<korvel::ui::CreditosProvider>(
        std::make_shared<korvel::data::CreditosRepositoryImpl>(creditos));
    QTemporaryDir dir;
    int ronda = 0;
    std::size_t empleados = 0;
    std::size_t nominas = 0;
    korvel::bench::medirPar(
        state, "pestana", "libpq_como_llamante",
        [&] {
            s.empleados =
                std::make_shared<korvel::ui::EmpleadosProvider>(std::make_shared<korvel::data::EmpleadosRepositoryImpl>(
                    backend,
                    std::make_shared<korvel::platform::SettingsPreferences>(
                        dir.filePath(QStringLiteral("preferencias-%1.ini").arg(++ronda))),
                    nullptr));
            QObject contexto;
            const double us = korvel::bench::microsegundos([&] {
                const QFuture<void> listo = korvel::ui::cargarPestanaNominas(s, &contexto, negocio, false);
                while (!listo.isFinished()) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                }
            });
            empleados = s.empleados->empleados().size();
            nominas = s.nominas->nominas().size();
            return us;
        },
        [&] { return korvel::bench::microsegundos([&] { benchmark::DoNotOptimize(db.pipeline(lecturas).size()); }); });
    state.counters["empleados"] = static_cast<double>(empleados);
    state.counters["nominas"] = static_cast<double>(nominas);
    if (empleados < 50) {
        state.SkipWithError("the tab's staff did not load");
    }
}

// The product report over 30 days of 200 paid sales of three lines each (a ticket in seven with a discount, one
// in eleven with a charge, one in thirteen an app order): today's procedure, with its "Descuentos y cargos del
// ticket" row, against the definition before that row (migration 0330, loaded into the session under another
// name), on the same rows in the same session (aim: at most 1.2x).
void BM_ReporteProductosContraDefinicionSinAjuste(benchmark::State& state) {
    static std::once_flag once;
    std::call_once(once, [] {
        PgConnection(platform().databaseUrl.toStdString())
            .execScript(
                "insert into categorias (id_categoria, id_negocio, nombre) select 'bench-rep-cat-' || c, "
                "'demo-negocio', 'Categoría ' || c from generate_series(1, 6) c on conflict do nothing; "
                "insert into productos (id, id_negocio, id_categoria, nombre, precio_base) select 'bench-rep-prod-' || "
                "p, 'demo-negocio', 'bench-rep-cat-' || (p % 6 + 1), 'Producto ' || p, 10.50 + p from "
                "generate_series(1, 60) p on conflict do nothing; "
                "insert into ventas (id_venta, id_negocio, estado_venta, estado_pedido, subtotal, total, total_pos, "
                "costo_envio, origen_venta, creado_en) select 'bench-rep-venta-' || g, 'demo-negocio', 'Pagada', "
                "'entregado', 3 * (10.50 + (g % 60) * 0.01), 3 * (10.50 + (g % 60) * 0.01) - case when g % 7 = 0 "
                "then 1.25 else 0 end + case when g % 11 = 0 then 0.33 else 0 end, case when g % 13 = 0 then "
                "3 * (10.50 + (g % 60) * 0.01) - 0.10 end, case when g % 13 = 0 then 25.00 else 0 end, case when "
                "g % 13 = 0 then 'b2c' else 'pos' end, timestamptz '2025-01-01 09:00:00-06' + make_interval(days "
                "=> (g - 1) / 200, mins => ((g - 1) % 200) * 3) from generate_series(1, 6000) g on conflict do "
                "nothing; "
                "insert into detalles_venta (id_detalle, id_venta, id_producto, cantidad, precio_unitario, subtotal) "
                "select 'bench-rep-det-' || g || '-' || l, 'bench-rep-venta-' || g, 'bench-rep-prod-' || ((g * 3 + "
                "l) % 60 + 1), 1, 10.50 + (g % 60) * 0.01, 10.50 + (g % 60) * 0.01 from generate_series(1, 6000) g, "
                "generate_series(1, 3) l on conflict do nothing; "
                "analyze ventas; analyze detalles_venta");
    });
    PgConnection db(platform().databaseUrl.toStdString());
    db.exec(korvel::test::definicionAnterior(QStringLiteral("0330_tablero_ventas.sql"),
                                             QStringLiteral("fn_reporte_ventas_por_producto"),
                                             QStringLiteral("reporte_sin_ajuste")));
    const std::string argumentos = "('demo-negocio', '2025-01-01 00:00-06', '2025-01-30 23:59-06')";
    const auto reporte = [&](const std::string& funcion) {
        return korvel::bench::microsegundos(
            [&] { benchmark::DoNotOptimize(db.exec("select * from " + funcion + argumentos).rows()); });
    };
    korvel::bench::medirPar(
        state, "reporte", "definicion_sin_ajuste", [&] { return reporte("fn_reporte_ventas_por_producto"); },
        [&] { return reporte("pg_temp.reporte_sin_ajuste"); });
    state.counters["filas"] = db.exec("select * from fn_reporte_ventas_por_producto" + argumentos).rows();
}

BENCHMARK(BM_Gateway_FilteredRead)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Libpq_FilteredRead)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gateway_Rpc)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Libpq_Rpc)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_Concurrent_Gateway_Read)->Threads(1)->Threads(10)->Threads(50)->UseRealTime();
BENCHMARK(BM_Concurrent_Libpq_Read)->Threads(1)->Threads(10)->Threads(50)->UseRealTime();
BENCHMARK(BM_Concurrent_LibpqAsCaller_Read)->Threads(1)->Threads(10)->Threads(50)->UseRealTime();
BENCHMARK(BM_Concurrent_Gateway_Write)->Threads(1)->Threads(10)->Threads(50)->UseRealTime();
BENCHMARK(BM_Concurrent_LibpqAsCaller_Write)->Threads(1)->Threads(10)->Threads(50)->UseRealTime();
BENCHMARK(BM_Concurrent_Libpq_Write)->Threads(1)->Threads(10)->Threads(50)->UseRealTime();

// Four rounds each, so one busy moment of the machine shows as one round out of four.
BENCHMARK(BM_Paired_FilteredRead)->Iterations(2000)->Repetitions(4)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paired_Rpc)->Iterations(1000)->Repetitions(4)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Concurrent_Gateway_CreateOrder)->Threads(1)->Threads(10)->Threads(50)->UseRealTime();
BENCHMARK(BM_Concurrent_LibpqAsCaller_CreateOrder)->Threads(1)->Threads(10)->Threads(50)->UseRealTime();
BENCHMARK(BM_HistorialCortesPrimeraPaginaContraLibpq)->Iterations(41)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PestanaNominasDatosContraLibpq)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReporteProductosContraDefinicionSinAjuste)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsolaPrimeraAperturaContraLibpq)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gateway_LightReadWhileHeavyReads)->Iterations(3000)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
