// The dashboard's figures against the stand-in (real HTTP, real PostgreSQL): the procedures and the client's
// own count from the rows agree to the centavo on one fixture day, the chart's days add up to the 30-day
// income, the orders board and the cut differ from the summary by exactly the day's named amounts, and a caller
// of another business is refused.

#include "app/core/utils/clock.h"
#include "app/core/utils/dia_negocio.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/models/ventas/venta_model.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/data/repositories/dashboard/dashboard_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/presentation/providers/pedidos/pedidos_vistas.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/log_capture.h"
#include "tests/support/scripted_http_server.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUuid>

#include <ctime>

using korvel::data::DashboardRepositoryImpl;
using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using namespace std::chrono_literals;

namespace {

// Ids are random, so rows of repeated runs in the same database do not collide.
QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Converting to UTC first puts a Z in the text, so the database reads the same instant whatever
// zone the process is in.
std::string iso(const QDateTime& t) {
    return t.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

std::int64_t centavos(double pesos) {
    return korvel::core::aCentavos(pesos);
}

// The orders board's total of one cut, counted from the cut's rows as the board reads them.
std::int64_t totalDelTablero(korvel::platform::BackendClient& backend, const std::string& idCorte) {
    std::vector<korvel::domain::Venta> ventas;
    // The embedded detalles_venta come along in the same request, so each Venta is built with its
    // lines.
    for (const auto& fila : backend.from("ventas").select("*, detalles_venta(*)").eq("id_corte", idCorte).execute()) {
        ventas.push_back(korvel::data::VentaModel::fromJson(fila));
    }
    return centavos(korvel::ui::pedidos::totalDelDia(ventas, {}, QString::fromStdString(idCorte)));
}

// The process's zone for a while, as a device set to another zone would run.
class ZonaDelProceso {
public:
    // The old value is read before TZ is overwritten. The C library keeps its own copy of the
    // zone, so tzset must follow the change for local times to use it. TZ belongs to the whole
    // process, so two of these must not overlap on different threads.
    explicit ZonaDelProceso(const char* zona) : _antes(qgetenv("TZ")) {
        qputenv("TZ", zona);
        tzset();
    }
    ~ZonaDelProceso() {
        qputenv("TZ", _antes);
        tzset();
    }

private:
    QByteArray _antes;
};

// One row to insert into ventas. The fixture fills it by position, so the order of the fields is
// part of its use: a field added in the middle would shift the values after it. An unset totalPos
// and a null folioOffline become SQL nulls.
struct Venta {
    std::string corte; // empty: none
    QDateTime creado;
    const char* estadoVenta;
    const char* estadoPedido;
    const char* metodo;
    double total;
    double montoPagado = 0;
    double costoEnvio = 0;
    std::optional<double> totalPos;
    const char* origen = "pos";
    bool dividida = false;
    const char* folioOffline = nullptr;
    double markup = 0;
};

// Holds one seeded business that the tests share and only read, which is why its members are
// static. The expected figures are sums over the whole seeded day, so an extra sale in sembrarDia,
// or one written by a test, changes the totals in several tests at once.
class DashboardRepositoryTest : public ::testing::Test {
protected:
    // Runs once, before the first test. The ids must be set before sembrarDia, because its inserts
    // use negocio and duenio.
    static void SetUpTestSuite() {
        const auto creado = korvel::test::createTestBusiness(QStringLiteral("Tablero Prueba"));
        negocio = creado.id;
        duenio = creado.owner;
        token = creado.token;
        sembrarDia();
    }

    // Opens a new connection on each call and writes straight to the database, so seeding does not
    // pass through the HTTP interface that the tests exercise.
    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    static std::string upstream() { return korvel::test::localPlatform().supabaseUrl.toStdString(); }

    // Without a cierre the cut gets a null closing time and the state abierta; with one it is
    // cerrada. Returns the new id for the sales to refer to.
    static std::string corte(const QDateTime& apertura, std::optional<QDateTime> cierre) {
        const std::string id = nuevo().toStdString();
        pg().exec("insert into cortes_caja (id_corte, id_negocio, id_usuario, fecha_apertura, fecha_cierre, estado) "
                  "values ($1, $2, $3, $4::timestamptz, $5::timestamptz, $6)",
                  {id, negocio.toStdString(), duenio.toStdString(), iso(apertura),
                   cierre ? std::optional<std::string>(iso(*cierre)) : std::nullopt, cierre ? "cerrada" : "abierta"});
        return id;
    }

    // Values travel as text and are cast in the SQL. An empty corte becomes null through nullif,
    // and the ninth parameter fills both subtotal and total, so the two are equal in every seeded
    // sale.
    static void venta(const Venta& v, const std::vector<std::tuple<std::string, double, double>>& lineas = {}) {
        const std::string id = nuevo().toStdString();
        pg().exec(
            "insert into ventas (id_venta, id_negocio, id_usuario, id_corte, creado_en, estado_venta, "
            "estado_pedido, metodo_pago, subtotal, total, monto_pagado, costo_envio, total_pos, origen_venta, "
            "es_cuenta_dividida, folio_offline, ganancia_markup) values ($1, $2, $3, nullif($4, ''), "
            "$5::timestamptz, $6, $7, $8, $9::numeric, $9::numeric, $10::numeric, $11::numeric, "
            "$12::numeric, $13, $14::boolean, $15, $16::numeric)",
            {id, negocio.toStdString(), duenio.toStdString(), v.corte, iso(v.creado), v.estadoVenta, v.estadoPedido,
             v.metodo, std::to_string(v.total), std::to_string(v.montoPagado), std::to_string(v.costoEnvio),
             v.totalPos ? std::optional<std::string>(std::to_string(*v.totalPos)) : std::nullopt, v.origen,
             v.dividida ? "true" : "false", v.folioOffline ? std::optional<std::string>(v.folioOffline) : std::nullopt,
             std::to_string(v.markup)});
        // The unit price is derived from the line's subtotal: 110.00 for 5 tacos gives 22.00. The
        // quantity is therefore a divisor and must not be 0, and the cast drops any fraction of
        // it.
        for (const auto& [producto, cantidad, subtotal] : lineas) {
            pg().exec("insert into detalles_venta (id_venta, id_producto, cantidad, precio_unitario, subtotal) "
                      "values ($1, $2, $3::integer, $4::numeric, $5::numeric)",
                      {id, producto, std::to_string(static_cast<int>(cantidad)), std::to_string(subtotal / cantidad),
                       std::to_string(subtotal)});
        }
    }

    // The base price of 10 plays no part in the lines, since each takes its price from its own
    // subtotal.
    static std::string producto(const char* nombre) {
        const std::string id = nuevo().toStdString();
        pg().exec("insert into productos (id, id_negocio, nombre, precio_base) values ($1, $2, $3, 10)",
                  {id, negocio.toStdString(), nombre});
        return id;
    }

    // A cut closed last night and the open one; sales both sides of midnight in every form a shift has.
    static void sembrarDia() {
        const QDateTime ahora = korvel::core::Clock::nowUtc();
        const QDateTime medianoche = korvel::core::dia_negocio::inicioDelDia(ahora);
        // Halfway between midnight and now: at 10:00 this is 05:00. The sale thus falls in today
        // and not in the future, however soon after midnight the suite starts. A fixed offset such
        // as two hours could not promise that.
        const QDateTime trasMedianoche = medianoche.addMSecs(medianoche.msecsTo(ahora) / 2);
        // The closed cut runs from 30 to 20 hours before midnight and the open one starts where it
        // ends. Each sale below is placed inside the hours of its own cut.
        const std::string cerrado = corte(medianoche.addSecs(-30 * 3600), medianoche.addSecs(-20 * 3600));
        abierto = corte(medianoche.addSecs(-20 * 3600), std::nullopt);
        const std::string taco = producto("Taco");
        const std::string agua = producto("Agua");
        const std::string flan = producto("Flan");

        // These two sales give the 210.10 that belongs to the closed cut. They enter the 30-day
        // figures but neither the board nor the totals of the open cut.
        venta({cerrado, medianoche.addSecs(-26 * 3600), "Pagada", "entregado", "efectivo", 200.00, 200.00},
              {{taco, 5, 110.00}, {agua, 3, 90.00}});
        venta({cerrado, medianoche.addSecs(-22 * 3600), "Pagada", "entregado", "tarjeta", 10.10, 10.10},
              {{flan, 1, 10.10}});
        // The open cut, from the evening before into today.
        venta({abierto, medianoche.addSecs(-2 * 3600), "Pagada", "entregado", "efectivo", 100.50, 100.50},
              {{taco, 4, 88.00}, {agua, 1, 12.50}});
        venta({abierto, trasMedianoche, "Pagada", "entregado", "tarjeta", 44.01, 44.01}, {{flan, 2, 44.01}});
        venta({abierto, medianoche.addSecs(-3 * 3600), "Pagada", "entregado", "transferencia", 60.00, 60.00},
              {{agua, 2, 60.00}});
        // Two unpaid sales: the first has nothing paid, the second 30.25 of its 90.00. The board
        // counts that 30.25, while the cut and the 30-day income leave it out.
        venta({abierto, medianoche.addSecs(-4 * 3600), "pendiente_pago", "entregado", "credito", 80.00, 0});
        venta({abierto, medianoche.addSecs(-5 * 3600), "pendiente_pago", "entregado", "efectivo", 90.00, 30.25});
        // An app order: its total holds a 10.00 markup and 25.00 of delivery; the counter total is 115.00.
        venta({abierto, medianoche.addSecs(-6 * 3600), "Pagada", "entregado", "tarjeta", 150.00, 150.00, 25.00, 115.00,
               "b2c", false, nullptr, 10.00},
              {{taco, 5, 115.00}});
        // This sale and the next must add nothing anywhere. Their 9 tacos and 8 flans are large
        // enough to change the product ranking if either were counted.
        venta({abierto, medianoche.addSecs(-7 * 3600), "cancelada", "cancelado", "efectivo", 70.00, 70.00},
              {{taco, 9, 70.00}});
        venta({abierto, medianoche.addSecs(-8 * 3600), "pendiente_pago", "rechazado", "efectivo", 55.00, 0},
              {{flan, 8, 55.00}});
        venta({abierto, medianoche.addSecs(-9 * 3600), "Pagada", "entregado", "efectivo", 120.00, 120.00, 0,
               std::nullopt, "pos", true},
              {{taco, 3, 66.00}, {agua, 2, 54.00}});
        venta({abierto, medianoche.addSecs(-10 * 3600), "Pagada", "entregado", "efectivo", 33.33, 33.33, 0,
               std::nullopt, "pos", false, "OFF-7"},
              {{agua, 1, 33.33}});
        // A delivery: 135.00 with 35.00 of delivery fee.
        venta({abierto, medianoche.addSecs(-11 * 3600), "Pagada", "entregado", "efectivo", 135.00, 135.00, 35.00},
              {{taco, 2, 100.00}});
    }

    // A repository that sees every procedure fail: the client's own count from the rows answers.
    struct SinProcedimientos {
        // The proxy is declared before the repository, so it is built first and destroyed last,
        // and the repository has a live address for its whole life. The rule matches only paths
        // with /rpc/, so table reads still reach the real server and the fallback has rows to
        // count.
        FaultProxy proxy{upstream()};
        std::unique_ptr<DashboardRepositoryImpl> repo;
        SinProcedimientos() {
            proxy.addRule({.match = {.pathContains = "/rpc/"}, .mode = FaultMode::canned, .times = -1});
            repo = std::make_unique<DashboardRepositoryImpl>(korvel::test::backendClientFor(proxy.url(), token, 5s));
        }
    };

    // A repository that talks to the server without the proxy, signed in with the token of the
    // seeded business.
    static DashboardRepositoryImpl directo() {
        return DashboardRepositoryImpl(korvel::test::backendClientFor(upstream(), token, 5s));
    }

    static inline QString negocio;
    static inline QString duenio;
    static inline std::string token;
    static inline std::string abierto;
};

TEST_F(DashboardRepositoryTest, TheDaysSummaryAgreesToTheCentavoWithAndWithoutTheProcedure) {
    const auto corte = std::optional<QString>(QString::fromStdString(abierto));
    auto repo = directo();
    const auto porProcedimiento = repo.getResumen(negocio, false, corte);
    // Must exist before the fallback runs, or the message checked at the end of the test would be
    // missed.
    korvel::test::LogCapture log;
    SinProcedimientos sin;
    const auto porFilas = sin.repo->getResumen(negocio, false, corte);

    // Today's sales, whatever their cut: the card sale after midnight. The open cut's sales of last evening
    // are yesterday's.
    EXPECT_EQ(centavos(porProcedimiento.totalVentasHoy), 4401);
    // Only the 44.01 sale lies after midnight, so one order is expected although the open cut
    // holds many more.
    EXPECT_EQ(porProcedimiento.pedidosHoy, 1);
    EXPECT_EQ(centavos(porFilas.totalVentasHoy), centavos(porProcedimiento.totalVentasHoy));
    EXPECT_EQ(porFilas.pedidosHoy, porProcedimiento.pedidosHoy);
    // Proves that the second summary really came from the rows. Without this, two answers from the
    // procedure would agree with each other and the comparison would show nothing.
    EXPECT_TRUE(log.joined().contains(QStringLiteral(
        "[DashboardRepositoryImpl] Error en RPC fn_obtener_resumen_dashboard_turno, usando fallback: ")));
}

// Each count follows its own rule; on this day they differ by exactly the fixture's named amounts.
TEST_F(DashboardRepositoryTest, BoardAndCutDifferByExactlyPartialPaymentCardFeeAndSplitBill) {
    constexpr std::int64_t markupApp = 1000;       // the summary counts the app order at its counter total
    constexpr std::int64_t envioEnTarjeta = 2500;  // the cut counts a card sale with its delivery fee
    constexpr std::int64_t abonoSinPagar = 3025;   // paid towards an unpaid sale: not in the cut
    constexpr std::int64_t cuentaDividida = 12000; // the cut counts a split bill but no money for it
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The cut repository also needs a local store, so it gets a new one in a temporary directory.
    // The directory is declared first, so the store is closed before its folder is removed.
    const auto store = korvel::data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
    // The totals must not depend on the device's zone, so the same figures are expected in zones
    // that lie on different calendar dates for much of the day.
    for (const char* zona : {"America/Mexico_City", "Asia/Tokyo"}) {
        SCOPED_TRACE(zona);
        ZonaDelProceso enZona(zona);
        const auto backend = korvel::test::backendClientFor(upstream(), token, 5s);
        const std::int64_t tablero = totalDelTablero(*backend, abierto);
        korvel::data::CortesCajaRepositoryImpl cortes(backend, *store,
                                                      std::make_shared<korvel::data::VentasLocalDataSource>(*store));
        const auto totalesCorte = cortes.getTotalesVentasCorte(QString::fromStdString(abierto));
        const std::int64_t corte =
            centavos(totalesCorte.efectivo) + centavos(totalesCorte.tarjeta) + centavos(totalesCorte.transferencia);

        // 100.50 + 44.01 + 60.00 + 30.25 + 125.00 + 120.00 + 33.33 + 100.00 = 613.09. The app
        // order enters as 150.00 less its 25.00 fee, and the delivery as 135.00 less 35.00.
        EXPECT_EQ(tablero, 61309);
        // Cash is 100.50 + 33.33 + 100.00 = 233.83, card 44.01 + 150.00 = 194.01 and transfer
        // 60.00, which makes 487.84. The cash delivery enters without its fee, the card sale with
        // it.
        EXPECT_EQ(corte, 48784);
        // 120.00 + 30.25 - 25.00 = 125.25, which is 613.09 - 487.84. The markup is not in this
        // equation because board and cut both contain it; it is checked on its own below.
        EXPECT_EQ(tablero - corte, cuentaDividida + abonoSinPagar - envioEnTarjeta);
        EXPECT_EQ(centavos(totalesCorte.markupRetenido), markupApp);
        EXPECT_EQ(totalesCorte.count, 7); // paid, neither cancelled nor rejected, the split bill included
        EXPECT_EQ(centavos(totalesCorte.tarjeta), 4401 + 15000);
    }
}

TEST_F(DashboardRepositoryTest, ThirtyDayMetricsAndTheChartAgreeWithTheClientCount) {
    for (const char* zona : {"America/Mexico_City", "Asia/Tokyo", "America/Los_Angeles"}) {
        SCOPED_TRACE(zona);
        ZonaDelProceso enZona(zona);
        auto repo = directo();
        const auto porProcedimiento = repo.getResumenUltimos30Dias(negocio);
        SinProcedimientos sin;
        const auto porFilas = sin.repo->getResumenUltimos30Dias(negocio);

        // The paid sales of both cuts, neither cancelled nor rejected: 210.10 + 572.84.
        EXPECT_EQ(centavos(porProcedimiento.ingresoNeto), 78294);
        EXPECT_EQ(porProcedimiento.numeroVentas, 9);
        EXPECT_EQ(centavos(porFilas.ingresoNeto), 78294);
        EXPECT_EQ(porFilas.numeroVentas, 9);
        // Must be fatal, since the loop uses one index for both lists.
        ASSERT_EQ(porProcedimiento.topProductos.size(), porFilas.topProductos.size());
        for (size_t i = 0; i < porFilas.topProductos.size(); ++i) {
            SCOPED_TRACE(porFilas.topProductos[i].nombreProducto.toStdString());
            EXPECT_EQ(porProcedimiento.topProductos[i].nombreProducto, porFilas.topProductos[i].nombreProducto);
            EXPECT_EQ(porProcedimiento.topProductos[i].cantidad, porFilas.topProductos[i].cantidad);
            EXPECT_EQ(centavos(porProcedimiento.topProductos[i].monto), centavos(porFilas.topProductos[i].monto));
        }
        ASSERT_FALSE(porFilas.topProductos.empty());
        // 5 + 4 + 5 + 3 + 2 over the counted sales of both cuts; the 9 of the cancelled sale are
        // not among them.
        EXPECT_EQ(porFilas.topProductos.front().nombreProducto, QStringLiteral("Taco")); // 19 tacos
        EXPECT_EQ(porFilas.topProductos.front().cantidad, 19.0);

        // The month's chart, one point per sales day, adds up to the same income.
        const QDateTime fin = korvel::core::Clock::now();
        // The end of the range comes first and the start second, here and in the product report.
        const auto puntos = repo.getDatosGrafica(fin, fin.addDays(-30), negocio, QStringLiteral("1m"));
        std::int64_t suma = 0;
        for (const auto& p : puntos) {
            suma += centavos(p.ganancia);
        }
        EXPECT_EQ(suma, 78294);
        // The seeded sales touch only a few days, so reaching 30 points means that days without
        // sales get a point too.
        EXPECT_GE(puntos.size(), 30u);
        // Starts at 1 because each point is compared with the one before it. The first point is
        // left out of the day-start check. The strict comparison also rules out two points for one
        // day.
        for (size_t i = 1; i < puntos.size(); ++i) {
            EXPECT_EQ(korvel::core::dia_negocio::inicioDelDia(puntos[i].timestamp),
                      puntos[i].timestamp.toUTC()); // each point is its sales day's start
            EXPECT_LT(puntos[i - 1].timestamp, puntos[i].timestamp);
        }
    }
}

TEST_F(DashboardRepositoryTest, ChartRangesGiveHoursDaysAndMonths) {
    auto repo = directo();
    const QDateTime fin = korvel::core::Clock::now();
    // Each range allows one point more than its number of hours, days or months, because a range
    // that starts in the middle of a unit touches one extra: seven days from noon to noon fall on
    // eight dates.
    const struct {
        const char* rango;
        int dias;
        size_t minimo;
        size_t maximo;
    } casos[] = {{"1d", 1, 24, 25}, {"1w", 7, 7, 8}, {"1y", 365, 12, 13}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.rango);
        const auto puntos =
            repo.getDatosGrafica(fin, fin.addDays(-caso.dias), negocio, QString::fromLatin1(caso.rango));
        EXPECT_GE(puntos.size(), caso.minimo);
        EXPECT_LE(puntos.size(), caso.maximo);
    }
    // The whole history starts at the first month with a sale, not in 2020.
    const auto todo = repo.getDatosGrafica(fin, korvel::core::dia_negocio::inicioDe(QDate(2020, 1, 1)), negocio,
                                           QStringLiteral("all"));
    ASSERT_FALSE(todo.empty());
    EXPECT_LE(todo.size(), 3u);
}

// Passing no cut must give the same 44.01 and one order as passing the open one, because the day
// decides what is counted and not the cut.
TEST_F(DashboardRepositoryTest, WithoutAnOpenCutTheSummaryIsStillTheDays) {
    auto repo = directo();
    const auto resumen = repo.getResumen(negocio, false, std::nullopt);
    EXPECT_EQ(centavos(resumen.totalVentasHoy), 4401);
    EXPECT_EQ(resumen.pedidosHoy, 1);
}

TEST_F(DashboardRepositoryTest, ProceduresRefuseACallerOfAnotherBusiness) {
    const auto otro = korvel::test::createTestBusiness(QStringLiteral("Otro Negocio"));
    auto backend = korvel::test::backendClientFor(upstream(), otro.token, 5s);
    const std::string hace = iso(korvel::core::Clock::nowUtc().addDays(-30));
    const std::string ahora = iso(korvel::core::Clock::nowUtc());
    // The calls name the first business while the token belongs to the second. The dashboard
    // procedure appears twice, since its store and fleet forms take different arguments and both
    // must refuse.
    const std::pair<const char*, korvel::core::json::Json> llamadas[] = {
        {"fn_obtener_resumen_dashboard_turno",
         {{"p_id_negocio", negocio.toStdString()},
          {"p_es_flotilla", false},
          {"p_id_corte", abierto},
          {"p_inicio_utc", hace}}},
        {"fn_obtener_resumen_ultimos_30_dias",
         {{"p_id_negocio", negocio.toStdString()}, {"p_inicio_utc", hace}, {"p_fin_utc", ahora}}},
        {"fn_obtener_grafica_ganancias",
         {{"p_id_negocio", negocio.toStdString()},
          {"p_rango", "1m"},
          {"p_fecha_inicio", hace},
          {"p_fecha_fin", ahora}}},
        {"fn_reporte_ventas_por_producto",
         {{"p_id_negocio", negocio.toStdString()}, {"p_fecha_inicio", hace}, {"p_fecha_fin", ahora}}},
        {"fn_obtener_resumen_dashboard_turno",
         {{"p_id_negocio", negocio.toStdString()},
          {"p_es_flotilla", true},
          {"p_id_corte", nullptr},
          {"p_inicio_utc", hace}}},
    };
    for (const auto& [procedimiento, argumentos] : llamadas) {
        SCOPED_TRACE(procedimiento);
        try {
            backend->rpc(procedimiento, argumentos);
            // Reached only if the call returns. It records a failure without leaving the loop, so
            // the remaining procedures are still tried.
            ADD_FAILURE() << "answered";
        } catch (const korvel::platform::BackendException& error) {
            // 42501 is PostgreSQL's code for insufficient privilege. Checking it keeps a different
            // error, such as a wrong argument name, from passing as a refusal.
            EXPECT_EQ(error.code(), QStringLiteral("42501"));
        }
    }
    // Its own fallback sees none of the other business's rows either.
    DashboardRepositoryImpl repo(backend);
    korvel::test::LogCapture log;
    // The refusal does not reach the caller of getResumen: the repository turns to the rows, finds
    // none it may see and returns a count of 0.
    EXPECT_EQ(repo.getResumen(negocio, false, QString::fromStdString(abierto)).pedidosHoy, 0);
}

TEST_F(DashboardRepositoryTest, ProductReportFollowsThePartnerFilter) {
    auto repo = directo();
    const QDateTime fin = korvel::core::Clock::now();
    const auto todo =
        repo.getReporteProductosVendidos(fin, fin.addDays(-30), negocio, std::nullopt, std::nullopt, std::nullopt);
    std::int64_t total = 0;
    for (const auto& fila : todo) {
        total += centavos(fila.totalGenerado);
    }
    // The many seeded lines are grouped into one row per product: Taco, Agua and Flan.
    EXPECT_EQ(todo.size(), 3u);
    // The lines of the counted sales; an app order's lines carry its markup (115.00 here, as its counter total).
    EXPECT_EQ(total, 78294);
    QString idAgua;
    // The id was created at random during seeding and not kept, so it is looked up by name in the
    // unfiltered report.
    for (const auto& fila : todo) {
        if (fila.nombreProducto == u"Agua") {
            idAgua = fila.idProducto;
        }
    }
    // An empty id would make the next call filter on nothing useful, so the test stops here if
    // Agua was not found.
    ASSERT_FALSE(idAgua.isEmpty());
    // The list in the fifth argument names products to leave out, so Taco and Flan remain.
    const auto sinAgua = repo.getReporteProductosVendidos(fin, fin.addDays(-30), negocio, std::nullopt,
                                                          QStringList{idAgua}, std::nullopt);
    EXPECT_EQ(sinAgua.size(), 2u);
}

} // namespace
