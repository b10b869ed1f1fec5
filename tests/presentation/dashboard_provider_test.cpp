// The dashboard's state holder: start and stop rules, the chart's and metrics' caches, replies that arrive
// after a stop or a switch, and the partner split.

#include "app/core/utils/clock.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/routing/dashboard_alimentacion.h"
#include "tests/presentation/dashboard_fakes.h"
#include "tests/support/compuerta.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using korvel::domain::DashboardResumen;
using korvel::test::Compuerta;
using korvel::test::FakeDashboardRepository;
using korvel::test::waitUntil;
using korvel::ui::DashboardProvider;
using Status = korvel::ui::DashboardProvider::Status;

namespace {

// The repository comes first because the provider is built from it. Sharing it lets a test change
// the answers and read the records while the provider uses it.
struct Fixture {
    std::shared_ptr<FakeDashboardRepository> repo = std::make_shared<FakeDashboardRepository>();
    DashboardProvider dashboard{repo};
};

TEST(DashboardProviderTest, StartRefreshesAtOnceAndOnlyWhenSomethingChanged) {
    Fixture f;
    // The figures reveal the arguments: 124.00 for n1 and 10.01 for any other business, 3 orders
    // with a cut and 0 without one.
    f.repo->resumen = [](const QString& negocio, const std::optional<QString>& corte) {
        return DashboardResumen{negocio == u"n1" ? 124.00 : 10.01, corte ? 3 : 0};
    };
    f.dashboard.start(QStringLiteral("n1"), false, QStringLiteral("c1"));
    // The load runs in the background, so the status is already loading when start returns and the
    // figures come later.
    EXPECT_EQ(f.dashboard.status(), Status::loading);
    ASSERT_TRUE(waitUntil([&] { return f.dashboard.status() == Status::loaded; }));
    EXPECT_EQ(korvel::core::aCentavos(f.dashboard.ventasTurno()), 12400);
    EXPECT_EQ(f.dashboard.pedidosHoy(), 3);
    EXPECT_TRUE(f.dashboard.sondeoActivo());

    // The same business, mode and cut again: no second query. Pending events are run first, so
    // that one queued by mistake would have its chance to show.
    f.dashboard.start(QStringLiteral("n1"), false, QStringLiteral("c1"));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.repo->resumenes(), 1);

    // Another cut: refreshed at once, the chart kept.
    f.dashboard.cargarDatosGrafica(QStringLiteral("1w"));
    ASSERT_TRUE(waitUntil([&] { return !f.dashboard.cargandoGrafica(); }));
    f.dashboard.start(QStringLiteral("n1"), false, QStringLiteral("c2"));
    ASSERT_TRUE(waitUntil([&] { return f.repo->resumenes() == 2; }));
    EXPECT_EQ(f.dashboard.rangoGrafica(), QStringLiteral("1w"));

    // Another business: the chart is forgotten too.
    f.dashboard.start(QStringLiteral("n2"), false, std::nullopt);
    // The range is back to its default as soon as start returns, without waiting for the new
    // summary.
    EXPECT_EQ(f.dashboard.rangoGrafica(), QStringLiteral("1d"));
    // The query is counted when it begins, before its reply reaches the provider, so the wait also
    // looks for the 0 orders of a reply without a cut.
    ASSERT_TRUE(waitUntil([&] { return f.repo->resumenes() == 3 && f.dashboard.pedidosHoy() == 0; }));
    EXPECT_EQ(korvel::core::aCentavos(f.dashboard.ventasTurno()), 1001);
}

TEST(DashboardProviderTest, FailedRefreshKeepsTheLastSummary) {
    Fixture f;
    // Atomic because the repository's functions run on another thread while the test changes the
    // flag.
    std::atomic<bool> falla = false;
    f.repo->resumen = [&](const QString&, const std::optional<QString>&) {
        if (falla) {
            throw std::runtime_error("sin red");
        }
        return DashboardResumen{80.50, 2};
    };
    f.dashboard.start(QStringLiteral("n1"), false, QStringLiteral("c1"));
    ASSERT_TRUE(waitUntil([&] { return f.dashboard.status() == Status::loaded; }));
    falla = true;
    f.dashboard.refresh();
    // The status turns to error, but the 80.50 and the 2 orders of the last good load stay
    // readable.
    ASSERT_TRUE(waitUntil([&] { return f.dashboard.status() == Status::error; }));
    EXPECT_EQ(korvel::core::aCentavos(f.dashboard.ventasTurno()), 8050);
    EXPECT_EQ(f.dashboard.pedidosHoy(), 2);
}

TEST(DashboardProviderTest, RepliesThatArriveAfterStopOrASwitchAreDropped) {
    Fixture f;
    Compuerta compuerta;
    // Raised just before a call starts to wait, so the test knows that the load is inside the
    // repository, not merely requested, when it stops or switches.
    std::atomic<int> esperando = 0;
    // The gate and the counter are captured by reference, so the waiting call has to be let go
    // before the test ends.
    f.repo->resumen = [&](const QString& negocio, const std::optional<QString>&) {
        if (negocio == u"viejo") {
            ++esperando;
            compuerta.futuro.wait();
            return DashboardResumen{999.99, 9};
        }
        return DashboardResumen{1.01, 1};
    };
    // A stop while the old business's load runs.
    f.dashboard.start(QStringLiteral("viejo"), false, QStringLiteral("c"));
    ASSERT_TRUE(waitUntil([&] { return esperando == 1; }));
    f.dashboard.stop();
    compuerta.abrir();
    ASSERT_TRUE(waitUntil([&] { return f.repo->resumenes() == 1; }));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    // Proves an absence: the wait has to run out without the late 9 orders showing up. Only then
    // does the initial status mean that the reply was dropped.
    ASSERT_FALSE(waitUntil([&] { return f.dashboard.pedidosHoy() != 0; }, 300));
    EXPECT_EQ(f.dashboard.status(), Status::initial);

    // A switch while the old business's load runs: the new one's figures stay.
    Compuerta segunda;
    // The first gate is already open and would hold nothing back, so the second part needs a
    // function that waits on a new one.
    f.repo->resumen = [&](const QString& negocio, const std::optional<QString>&) {
        if (negocio == u"viejo") {
            ++esperando;
            segunda.futuro.wait();
            return DashboardResumen{999.99, 9};
        }
        return DashboardResumen{1.01, 1};
    };
    f.dashboard.start(QStringLiteral("viejo"), false, QStringLiteral("c"));
    ASSERT_TRUE(waitUntil([&] { return esperando == 2; }));
    // The new business answers at once while the old call is still held, so the replies arrive in
    // the opposite order to the requests. The late one would show 9 orders and 999.99 in place of
    // 1 and 1.01.
    f.dashboard.start(QStringLiteral("nuevo"), false, QStringLiteral("c"));
    ASSERT_TRUE(waitUntil([&] { return f.dashboard.pedidosHoy() == 1; }));
    segunda.abrir();
    ASSERT_FALSE(waitUntil([&] { return f.dashboard.pedidosHoy() != 1; }, 300));
    EXPECT_EQ(korvel::core::aCentavos(f.dashboard.ventasTurno()), 101);
}

TEST(DashboardProviderTest, ChartLoadsOncePerMinuteUnlessForcedAndAllStartsIn2020) {
    Fixture f;
    const QDateTime ahora(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);
    // The override holds a share of this time, so assigning to it moves the provider's clock
    // without any real waiting.
    auto reloj = std::make_shared<QDateTime>(ahora);
    korvel::core::Clock::setOverride([reloj] { return *reloj; });
    f.repo->puntos = [](const QString&) {
        return std::vector<korvel::domain::PuntoGrafica>{{QDateTime::currentDateTime(), 10.5}};
    };
    f.dashboard.cargarDatosGrafica(QStringLiteral("1w")); // nothing without a business
    EXPECT_EQ(f.repo->graficas(), 0);
    f.dashboard.start(QStringLiteral("n1"), false, std::nullopt);
    f.dashboard.cargarDatosGrafica(QStringLiteral("1w"));
    ASSERT_TRUE(waitUntil([&] { return !f.dashboard.cargandoGrafica(); }));
    *reloj = ahora.addSecs(59);
    // Still within the minute after the first load: the held chart serves and no loading begins.
    f.dashboard.cargarDatosGrafica(QStringLiteral("1w"));
    EXPECT_FALSE(f.dashboard.cargandoGrafica());
    EXPECT_EQ(f.repo->graficas(), 1);
    // Forcing skips the age check. The next plain request comes at second 120, which is 61 seconds
    // after this load, so it asks again.
    f.dashboard.cargarDatosGrafica(QStringLiteral("1w"), true);
    ASSERT_TRUE(waitUntil([&] { return !f.dashboard.cargandoGrafica(); }));
    EXPECT_EQ(f.repo->graficas(), 2);
    *reloj = ahora.addSecs(59 + 61);
    f.dashboard.cargarDatosGrafica(QStringLiteral("1w"));
    ASSERT_TRUE(waitUntil([&] { return !f.dashboard.cargandoGrafica(); }));
    EXPECT_EQ(f.repo->graficas(), 3);

    f.dashboard.cargarDatosGrafica(QStringLiteral("all"), true);
    ASSERT_TRUE(waitUntil([&] { return !f.dashboard.cargandoGrafica(); }));
    const auto ultima = f.repo->llamadasGrafica.back();
    EXPECT_EQ(ultima.rango, QStringLiteral("all"));
    // The wide range has a fixed start, the first day of 2020 at 06:00 UTC, which is midnight in a
    // zone six hours behind.
    EXPECT_EQ(ultima.inicio.toUTC(), QDateTime(QDate(2020, 1, 1), QTime(6, 0), Qt::UTC));
    const struct {
        const char* rango;
        int dias;
    } rangos[] = {{"1d", 1}, {"1w", 7}, {"1m", 30}, {"1y", 365}};
    // The other ranges are plain day counts back from the given end, not calendar months or years:
    // "1w" from 19 December at noon starts on 12 December at noon.
    for (const auto& r : rangos) {
        EXPECT_EQ(DashboardProvider::inicioRango(QString::fromLatin1(r.rango), ahora), ahora.addDays(-r.dias));
    }
    // The override is global and would otherwise freeze the time for the tests that run
    // afterwards.
    korvel::core::Clock::reset();
}

TEST(DashboardProviderTest, FailedChartEmptiesItAndAFailedMetricsLoadKeepsWhatWasHeld) {
    Fixture f;
    std::atomic<bool> falla = false;
    // The return type is spelled out because it cannot be deduced from a braced list.
    f.repo->puntos = [&](const QString&) -> std::vector<korvel::domain::PuntoGrafica> {
        if (falla) {
            throw std::runtime_error("Sin conexión");
        }
        return {{QDateTime::currentDateTime(), 1}};
    };
    f.repo->treinta = [&] {
        if (falla) {
            throw std::runtime_error("Sin conexión");
        }
        korvel::domain::ResumenUltimos30Dias r;
        r.ingresoNeto = 1500.75;
        r.numeroVentas = 12;
        return r;
    };
    f.dashboard.start(QStringLiteral("n1"), false, std::nullopt);
    f.dashboard.cargarDatosGrafica(QStringLiteral("1d"));
    f.dashboard.cargarResumen30Dias();
    ASSERT_TRUE(waitUntil([&] { return !f.dashboard.cargandoGrafica() && !f.dashboard.cargando30Dias(); }));
    f.dashboard.cargarResumen30Dias(); // held and fresh: nothing asked
    EXPECT_EQ(f.repo->treintas(), 1);
    falla = true;
    // Forced, since what was just loaded is still fresh and a plain request would not reach the
    // failing repository.
    f.dashboard.cargarDatosGrafica(QStringLiteral("1d"), true);
    f.dashboard.cargarResumen30Dias(true);
    ASSERT_TRUE(waitUntil([&] { return !f.dashboard.cargandoGrafica() && !f.dashboard.cargando30Dias(); }));
    // The text shown is the one carried by the exception. The chart loses its points, while the
    // metrics keep the 12 sales loaded before.
    EXPECT_EQ(f.dashboard.errorGrafica(), QStringLiteral("Sin conexión"));
    EXPECT_TRUE(f.dashboard.puntosGrafica().empty());
    EXPECT_EQ(f.dashboard.error30Dias(), QStringLiteral("Sin conexión"));
    ASSERT_TRUE(f.dashboard.resumen30Dias());
    EXPECT_EQ(f.dashboard.resumen30Dias()->numeroVentas, 12);

    // With none held, a failure leaves the zero summary.
    Fixture g;
    g.repo->treinta = []() -> korvel::domain::ResumenUltimos30Dias { throw std::runtime_error("x"); };
    g.dashboard.start(QStringLiteral("n1"), false, std::nullopt);
    g.dashboard.cargarResumen30Dias();
    ASSERT_TRUE(waitUntil([&] { return !g.dashboard.cargando30Dias(); }));
    // The summary exists after the failure and holds zeros. The fatal check protects the access
    // that follows.
    ASSERT_TRUE(g.dashboard.resumen30Dias());
    EXPECT_EQ(g.dashboard.resumen30Dias()->numeroVentas, 0);
}

TEST(DashboardProviderTest, PartnerShareIsClampedAndSplitsTheReportToTheCentavo) {
    Fixture f;
    f.repo->reporte = [] {
        korvel::domain::ReporteProductoItem a;
        a.cantidadTotal = 3;
        a.totalGenerado = 999.99;
        korvel::domain::ReporteProductoItem b;
        b.cantidadTotal = 2.5;
        b.totalGenerado = 0.01;
        return std::vector<korvel::domain::ReporteProductoItem>{a, b};
    };
    f.dashboard.setPorcentajeSocio(150);
    // The share is held between 0 and 100: 150 becomes 100 and -5 becomes 0.
    EXPECT_EQ(f.dashboard.porcentajeSocio(), 100.0);
    f.dashboard.setPorcentajeSocio(-5);
    EXPECT_EQ(f.dashboard.porcentajeSocio(), 0.0);
    EXPECT_EQ(f.dashboard.montoSocio(), 0.0);
    f.dashboard.cargarReporteProductos(QDateTime::currentDateTime().addDays(-1), QDateTime::currentDateTime(),
                                       QStringLiteral("n1"), std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !f.dashboard.cargandoReporte(); }));
    // Changed after the report has loaded: the split follows the new share without another query.
    f.dashboard.setPorcentajeSocio(30);
    EXPECT_EQ(f.dashboard.totalPiezasVendidas(), 5.5);
    // 999.99 and 0.01 add up to 1000.00, of which 30% is 300.00 for the partner and the remaining
    // 700.00 for the business. Comparing centavos avoids the noise of binary fractions.
    EXPECT_EQ(korvel::core::aCentavos(f.dashboard.totalVentaReporte()), 100000);
    EXPECT_EQ(korvel::core::aCentavos(f.dashboard.montoSocio()), 30000);
    EXPECT_EQ(korvel::core::aCentavos(f.dashboard.montoNegocio()), 70000);
}

TEST(DashboardProviderTest, SessionStartRules) {
    using korvel::domain::UserRole;
    using korvel::ui::dashboard::DecisionDashboard;
    using korvel::ui::dashboard::EntradaDashboard;
    using Accion = DecisionDashboard::Accion;
    // Fills in both the business and the fleet id, so the role alone decides which one is used: n1
    // for the admin, f1 for the fleet roles.
    const auto cargado = [](UserRole rol) {
        EntradaDashboard e;
        e.perfilCargado = true;
        e.sinPerfil = false;
        e.rolPerfil = rol;
        e.idNegocioActivo = QStringLiteral("n1");
        e.idFlotilla = QStringLiteral("f1");
        return e;
    };
    EntradaDashboard conCorte = cargado(UserRole::admin);
    conCorte.idCorte = QStringLiteral("c1");
    // A base terminal without an operator stops the dashboard. With one it starts like a business
    // account.
    EntradaDashboard terminalSinOperador = cargado(UserRole::terminalBase);
    EntradaDashboard terminalConOperador = terminalSinOperador;
    terminalConOperador.idOperador = QStringLiteral("e1");
    // Differs from the default entry only in sinPerfil. The default one means no profile and stops
    // the dashboard, whereas this one is still loading and must leave it as it is.
    EntradaDashboard cargando;
    cargando.sinPerfil = false;
    const struct {
        const char* nombre;
        EntradaDashboard entrada;
        Accion accion;
        QString id;
        bool flotilla;
        std::optional<QString> corte;
    } casos[] = {
        {"no profile", EntradaDashboard{}, Accion::detener, {}, false, std::nullopt},
        {"loading", cargando, Accion::nada, {}, false, std::nullopt},
        {"admin without cut", cargado(UserRole::admin), Accion::iniciar, QStringLiteral("n1"), false, std::nullopt},
        {"admin with cut", conCorte, Accion::iniciar, QStringLiteral("n1"), false, QStringLiteral("c1")},
        {"fleet manager", cargado(UserRole::fleetManager), Accion::iniciar, QStringLiteral("f1"), true, std::nullopt},
        {"fleet operator", cargado(UserRole::fleetOperator), Accion::iniciar, QStringLiteral("f1"), true, std::nullopt},
        {"base terminal alone", terminalSinOperador, Accion::detener, {}, false, std::nullopt},
        {"base terminal with operator", terminalConOperador, Accion::iniciar, QStringLiteral("n1"), false,
         std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto d = korvel::ui::dashboard::decidirDashboard(c.entrada);
        EXPECT_EQ(d.accion, c.accion);
        // The id, the mode and the cut are checked only for a start, the one action that uses
        // them.
        if (c.accion == Accion::iniciar) {
            EXPECT_EQ(d.id, c.id);
            EXPECT_EQ(d.esFlotilla, c.flotilla);
            EXPECT_EQ(d.idCorte, c.corte);
        }
    }
}

} // namespace
