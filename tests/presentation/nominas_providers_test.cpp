// The ERP settings and payroll state holders over repositories of the test's own: what is held after loads,
// saves and failures, the rules saved before any load, the template ignored before one, and the payroll list
// after a liquidation, its retry and a failure.

#include "app/domain/repositories/erp_configuracion_repository.h"
#include "app/domain/repositories/nominas_repository.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/nominas_provider.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

namespace korvel::ui {
namespace {

using domain::ErpConfiguracion;

// Waits for a future without rethrowing what it holds: isFinished is also true for one that ended
// in an exception. Tests that expect a failure therefore keep the future and call waitForFinished
// on it afterwards. The future is taken by value, so the caller's copy stays usable for that.
template <typename F>
void esperar(F futuro) {
    ASSERT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }));
}

// Holds at most one stored configuration. The tests set falla and read guardados directly, between
// calls they have already waited for.
class ConfiguracionEnMemoria : public domain::ErpConfiguracionRepository {
public:
    ErpConfiguracion getConfiguracion(const QString& idNegocio) override {
        std::lock_guard lock(mutex);
        if (falla) {
            throw std::runtime_error("sin red");
        }
        // A configuration stored for another business counts as none. With one saved for "neg",
        // asking for any other id yields that id's defaults.
        return guardada && guardada->idNegocio == idNegocio ? *guardada : ErpConfiguracion::porDefecto(idNegocio);
    }
    domain::ConfiguracionGuardada guardarConfiguracion(const ErpConfiguracion& c) override {
        std::lock_guard lock(mutex);
        if (falla) {
            throw std::runtime_error("sin red");
        }
        // Counted only past the failure check, so a rejected save neither raises the counter nor
        // changes what is stored.
        ++guardados;
        ErpConfiguracion stored = c;
        // The incoming day is dropped: with 6 stored, saving a configuration that carries 3 still
        // stores and returns 6.
        stored.diaCorteNomina = guardada ? guardada->diaCorteNomina : 6; // the period is never written by a save
        guardada = stored;
        // Returns the stored copy rather than the argument, together with whatever column names
        // the test put in omitidas.
        return {stored, omitidas};
    }
    // Does not look at falla. With falla set the new period is still written here, so the
    // exception the failure test expects from the provider's reset cannot come from this method.
    void reiniciarPeriodoNomina(int dia, const QDateTime& inicio, const QString& idNegocio, bool) override {
        std::lock_guard lock(mutex);
        // A reset before any save starts from the defaults of idNegocio; once something is stored,
        // that copy is edited and the id is not consulted.
        ErpConfiguracion c = guardada.value_or(ErpConfiguracion::porDefecto(idNegocio));
        c.diaCorteNomina = dia;
        c.fechaInicioNomina = inicio;
        guardada = c;
    }
    // Guards the fields below, because the provider answers with futures and may run these methods
    // off the test's thread.
    std::mutex mutex;
    std::optional<ErpConfiguracion> guardada;
    QStringList omitidas;
    bool falla = false;
    int guardados = 0;
};

TEST(ErpConfiguracionProviderTest, ReglasAntesDeCargarGuardanLosValoresPorDefectoDelNegocio) {
    auto repo = std::make_shared<ConfiguracionEnMemoria>();
    ErpConfiguracionProvider provider(repo);
    // These two edits carry no business id, so with nothing loaded there is no configuration to
    // apply them to. They must finish quietly, leaving the save counter at 0 and nothing held.
    esperar(provider.actualizarProrrateo({{QStringLiteral("g1"), 100.0}}));
    esperar(provider.toggleExigirPin(false));
    EXPECT_EQ(repo->guardados, 0);
    EXPECT_FALSE(provider.configuracion());

    // This edit names its business, so it can start from that business's defaults and save them
    // with the new rules.
    esperar(provider.actualizarReglasPuntualidad(true, 175.50, 2, false, 15, QStringLiteral("neg")));
    ASSERT_TRUE(provider.configuracion());
    EXPECT_EQ(provider.configuracion()->idNegocio, QStringLiteral("neg"));
    EXPECT_TRUE(provider.configuracion()->bonoPuntualidadActivo);
    EXPECT_DOUBLE_EQ(provider.configuracion()->bonoPuntualidadMonto, 175.50);
    EXPECT_EQ(provider.configuracion()->bonoPuntualidadRetardosPerdida, 2);
    EXPECT_FALSE(provider.configuracion()->bonoPuntualidadPierdePorFalta);
    EXPECT_EQ(provider.configuracion()->toleranciaRetardoDefault, 15);
    // The currency was not among the arguments; MXN shows that the remaining fields came from the
    // defaults.
    EXPECT_EQ(provider.configuracion()->monedaCodigo, QStringLiteral("MXN"));

    esperar(provider.actualizarProrrateo({{QStringLiteral("g1"), 60.0}, {QStringLiteral("g2"), 40.0}}));
    esperar(provider.actualizarMoneda(QStringLiteral("US$"), QStringLiteral("USD")));
    // Three saves: the rules, the split and the currency. The two early edits added none.
    EXPECT_EQ(repo->guardados, 3);
    EXPECT_EQ(provider.configuracion()->prorrateoPredeterminado.size(), 2u);
    EXPECT_EQ(provider.configuracion()->monedaCodigo, QStringLiteral("USD"));
    // Still on after two later edits, so each one builds on the held configuration and not on
    // fresh defaults.
    EXPECT_TRUE(provider.configuracion()->bonoPuntualidadActivo);
}

TEST(ErpConfiguracionProviderTest, FallosConservanLoQueSeTeniaYLaColumnaOmitidaSeInforma) {
    auto repo = std::make_shared<ConfiguracionEnMemoria>();
    repo->omitidas = {QStringLiteral("tolerancia_retardo_default")};
    ErpConfiguracionProvider provider(repo);
    esperar(provider.cargarConfiguracion(QStringLiteral("neg")));
    ASSERT_TRUE(provider.configuracion());
    // Nothing has been saved yet, so the day 6 and the missing start date are those of the
    // defaults.
    EXPECT_EQ(provider.configuracion()->diaCorteNomina, 6);
    EXPECT_FALSE(provider.configuracion()->fechaInicioNomina);

    ErpConfiguracion nueva = *provider.configuracion();
    nueva.monedaSimbolo = QStringLiteral("MX$");
    esperar(provider.guardarConfiguracion(nueva));
    EXPECT_EQ(provider.columnasOmitidas(), repo->omitidas);

    repo->falla = true;
    // A failed load must lower the loading flag and keep the configuration from the last save,
    // here the one with "MX$".
    esperar(provider.cargarConfiguracion(QStringLiteral("neg")));
    EXPECT_FALSE(provider.isLoading());
    EXPECT_EQ(provider.configuracion()->monedaSimbolo, QStringLiteral("MX$"));
    nueva.monedaSimbolo = QStringLiteral("€");
    auto guardado = provider.guardarConfiguracion(nueva);
    esperar(guardado);
    // The failure of a save reaches the caller through its future; waitForFinished is what
    // rethrows it.
    EXPECT_ANY_THROW(guardado.waitForFinished());
    auto reinicio =
        provider.reiniciarPeriodoNomina(3, QDateTime(QDate(2026, 3, 2), QTime(0, 0)), QStringLiteral("neg"), false);
    esperar(reinicio);
    EXPECT_ANY_THROW(reinicio.waitForFinished());
    // Neither the "€" of the failed save nor the day 3 of the failed reset may show in the
    // provider, although the repository has by now taken the new day.
    EXPECT_EQ(provider.configuracion()->monedaSimbolo, QStringLiteral("MX$"));
    EXPECT_EQ(provider.configuracion()->diaCorteNomina, 6);

    repo->falla = false;
    // The same reset with the failure switched off: now the provider must take both the day and
    // the start date.
    esperar(provider.reiniciarPeriodoNomina(3, QDateTime(QDate(2026, 3, 2), QTime(0, 0)), QStringLiteral("neg"), true));
    EXPECT_EQ(provider.configuracion()->diaCorteNomina, 3);
    EXPECT_EQ(provider.configuracion()->fechaInicioNomina, QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
}

// Logs its reads and accruals in pasos, so a test can check their order and also that neither
// happened.
class NominasEnMemoria : public domain::NominasRepository {
public:
    std::vector<domain::Nomina> getNominas(const QString&) override {
        std::lock_guard lock(mutex);
        if (fallaLectura) {
            throw std::runtime_error("sin red");
        }
        // Logged after the failure check: a failed read leaves no step behind.
        pasos << QStringLiteral("historial");
        return historial;
    }
    int sincronizarDevengoNomina(const QString&) override {
        std::lock_guard lock(mutex);
        pasos << QStringLiteral("devengo");
        // A fixed non-zero answer, so a 0 seen by a test cannot have come from here.
        return 2;
    }
    QStringList actualizarConfiguracionSalarial(const QString&, const QString&,
                                                const domain::ConfiguracionSalarial&) override {
        return {};
    }
    domain::LiquidacionNomina liquidarNomina(const domain::CreditoCliente*, const QString&, const domain::Nomina& n,
                                             double, double) override {
        std::lock_guard lock(mutex);
        if (fallaPago) {
            // Fails with the payroll's own exception type and the scope for a partly applied
            // payment, so the test can check that the type survives the trip through the future.
            throw domain::NominaException(domain::NominaException::Alcance::aplicadoEnParte,
                                          domain::NominaException::mensajeEnParte());
        }
        // Echoes the payroll and leaves historial alone. A paid payroll that appears in the
        // provider's list was therefore put there by the provider, not by a reload.
        return {n, {}};
    }
    std::mutex mutex;
    std::vector<domain::Nomina> historial;
    QStringList pasos;
    bool fallaLectura = false;
    bool fallaPago = false;
};

domain::Nomina nomina(const char* id, double neto) {
    domain::Nomina n;
    n.idNomina = QString::fromLatin1(id);
    n.sueldoNeto = neto;
    return n;
}

TEST(NominasProviderTest, CargaDevengaPrimeroYLaLiquidacionQuedaUnaVezAlFrente) {
    auto repo = std::make_shared<NominasEnMemoria>();
    repo->historial = {nomina("a", 10.10), nomina("b", 20.20)};
    NominasProvider provider(repo);
    EXPECT_DOUBLE_EQ(provider.totalNetoDesembolsado(), 0.0);
    // An empty business id must not reach the repository at all, hence no steps.
    esperar(provider.cargarNominas(QString()));
    EXPECT_TRUE(repo->pasos.isEmpty());
    esperar(provider.cargarNominas(QStringLiteral("neg")));
    // The accrual has to come before the history is read, so that the list can include what it
    // changed.
    EXPECT_EQ(repo->pasos, (QStringList{QStringLiteral("devengo"), QStringLiteral("historial")}));
    EXPECT_DOUBLE_EQ(provider.totalNetoDesembolsado(), 30.30);

    repo->fallaPago = true;
    auto fallida = provider.liquidarNomina(std::nullopt, QStringLiteral("neg"), nomina("c", 0.01), 0, 0);
    esperar(fallida);
    EXPECT_THROW(fallida.waitForFinished(), domain::NominaException);
    EXPECT_FALSE(provider.isLoading());
    // The failed payment adds nothing: still "a" and "b".
    EXPECT_EQ(provider.nominas().size(), 2u);

    repo->fallaPago = false;
    // Pays the same payroll twice, as a retry would. The second answer must replace the first:
    // three rows and 30.30 + 0.01 = 30.31, where a duplicate would give four rows and 30.32.
    for (int intento = 0; intento < 2; ++intento) {
        auto pagada = provider.liquidarNomina(std::nullopt, QStringLiteral("neg"), nomina("c", 0.01), 0, 0);
        esperar(pagada);
        EXPECT_EQ(pagada.result().nomina.idNomina, QStringLiteral("c"));
    }
    ASSERT_EQ(provider.nominas().size(), 3u);
    EXPECT_EQ(provider.nominas().front().idNomina, QStringLiteral("c"));
    EXPECT_DOUBLE_EQ(provider.totalNetoDesembolsado(), 30.31);

    // Only the history read fails; the accrual before it still succeeds. The list of three must
    // outlive the failure.
    repo->fallaLectura = true;
    esperar(provider.cargarNominas(QStringLiteral("neg")));
    EXPECT_EQ(provider.nominas().size(), 3u);
    EXPECT_FALSE(provider.isLoading());

    auto vacio = provider.sincronizarDevengoNomina(QString());
    esperar(vacio);
    // The repository would have answered 2, so this 0 shows that the empty id was stopped in the
    // provider.
    EXPECT_EQ(vacio.result(), 0);
}

} // namespace
} // namespace korvel::ui
