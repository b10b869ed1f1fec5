// A payroll payment by the demo's cashier (Lucía) that fails at one step, against the demo stand-in behind the
// fault proxy. Up to and including the one write (the expense, the payroll row and the lower pending salary), a
// failed step stores nothing: no expense, no history entry, every payroll and ledger figure as before. A write
// whose answer was lost stored it whole, and its retry under the same payroll id completes it without changing a
// figure again.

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

#include <memory>

namespace korvel {
namespace {

using namespace std::chrono_literals;

struct PasoFallido {
    const char* nombre;
    const char* metodo;
    const char* ruta;
    test::FaultMode modo;
    // Whether the step's failure leaves nothing stored (else the one write went through whole and only its answer
    // was lost).
    bool nadaGuardado;
};

std::ostream& operator<<(std::ostream& os, const PasoFallido& p) {
    return os << p.nombre;
}

const PasoFallido kPasos[] = {
    {"QuienPagaSinRespuesta", "POST", "/rest/v1/rpc/fn_puede_pagar_nomina", test::FaultMode::refuse, true},
    {"QuienPagaRechazado", "POST", "/rest/v1/rpc/fn_puede_pagar_nomina", test::FaultMode::canned, true},
    {"LecturaPreviaSinRespuesta", "GET", "/rest/v1/erp_nominas", test::FaultMode::refuse, true},
    {"LecturaPreviaRechazada", "GET", "/rest/v1/erp_nominas", test::FaultMode::canned, true},
    {"PagoRechazado", "POST", "/rest/v1/rpc/fn_liquidar_nomina", test::FaultMode::canned, true},
    {"PagoSinLlegar", "POST", "/rest/v1/rpc/fn_liquidar_nomina", test::FaultMode::refuse, true},
    {"PagoGuardadoSinRespuesta", "POST", "/rest/v1/rpc/fn_liquidar_nomina", test::FaultMode::forwardThenDrop, false},
};

class NominaPagoFallidoPrograma : public ::testing::TestWithParam<PasoFallido> {
protected:
    static void SetUpTestSuite() {
        _demo = std::make_unique<test::OwnedLocalPlatform>(
            test::sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"),
            test::sourceDir() + QStringLiteral("/localplatform/demo/demo_rtdb.json"));
    }
    static void TearDownTestSuite() { _demo.reset(); }

    std::string uno(const std::string& sql) const {
        localplatform::PgConnection db(_demo->platform().databaseUrl.toStdString());
        const auto r = db.exec(sql);
        return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
    }

    // What the payroll tab and the ledger count: payroll rows, payroll expenses and their sum, the employee's
    // pending salary, the kitchen group's balance, then every ledger entry and the sum of every group's balance,
    // the expense categories and the salary discounts applied.
    std::string figuras() const {
        return uno("select (select count(*) from erp_nominas where id_negocio = 'demo-negocio') || '/' || "
                   "(select count(*) || ':' || coalesce(sum(monto), 0)::numeric(12, 2) from erp_transacciones "
                   "where 'nomina' = any(etiquetas) and id_negocio = 'demo-negocio') || '/' || "
                   "(select saldo_sueldo_pendiente::numeric(12, 2) from empleados_negocio where id = 'demo-cocinero') "
                   "|| '/' || (select balance::numeric(12, 2) from grupos_negocio where id_grupo = 'demo-grupo-cocina')"
                   " || '/' || (select count(*) || ':' || coalesce(sum(monto), 0)::numeric(14, 2) from "
                   "erp_transacciones where id_negocio = 'demo-negocio') || '/' || (select coalesce(sum(balance), "
                   "0)::numeric(14, 2) from grupos_negocio where id_negocio = 'demo-negocio') || '/' || (select "
                   "count(*) from erp_categorias where id_negocio = 'demo-negocio') || '/' || (select count(*) from "
                   "nomina_descuentos_aplicados where id_negocio = 'demo-negocio')");
    }

    static inline std::unique_ptr<test::OwnedLocalPlatform> _demo;
};

template <typename T>
T esperar(QFuture<T> futuro) {
    EXPECT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }, 30000));
    if constexpr (!std::is_void_v<T>) {
        return futuro.result();
    }
}

TEST_P(NominaPagoFallidoPrograma, AFailedStepListsNoPaymentAndChangesNoFigureItDidNotStore) {
    ASSERT_TRUE(_demo && _demo->error().isEmpty()) << (_demo ? _demo->error().toStdString() : std::string());
    const PasoFallido& paso = GetParam();
    const QString negocio = QStringLiteral("demo-negocio");
    const std::string token = _demo->platform().mintBackendToken("demo-cajero", negocio).toStdString();
    test::FaultProxy proxy(_demo->platform().supabaseUrl.toStdString());
    auto backend = std::make_shared<platform::BackendClient>(std::make_shared<platform::CurlHttpClient>(), proxy.url(),
                                                             _demo->platform().supabaseAnonKey.toStdString(),
                                                             [token] { return std::optional<std::string>(token); });
    backend->setDefaultTimeout(5s);
    auto repositorio = std::make_shared<data::NominasRepositoryImpl>(
        std::make_shared<data::NominasRemoteDataSource>(backend, std::make_shared<data::ErpRemoteDataSource>(backend),
                                                        std::make_shared<data::CreditosRemoteDataSource>(backend)));
    ui::NominasProvider provider(repositorio);
    esperar(provider.cargarNominas(negocio));
    const std::size_t pagosAntes = provider.nominas().size();
    const double pagadoAntes = provider.totalNetoDesembolsado();
    const std::string antes = figuras();

    // $2,350.75 of Rosa's salary, paid in cash into the kitchen's group.
    domain::Nomina nomina;
    nomina.idNomina = core::nuevoId();
    nomina.idEmpleado = QStringLiteral("demo-cocinero");
    nomina.idUsuario = QStringLiteral("demo-cajero");
    nomina.idGrupo = QStringLiteral("demo-grupo-cocina");
    nomina.nombreEmpleado = QStringLiteral("Rosa");
    nomina.fechaInicio = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    nomina.fechaFin = QDateTime(QDate(2026, 3, 8), QTime(23, 59));
    nomina.fechaPago = QDateTime(QDate(2026, 3, 9), QTime(10, 0));
    nomina.sueldoBase = 2350.75;
    nomina.saldoSueldoLeido = QString::fromStdString(uno("select saldo_sueldo_pendiente from empleados_negocio "
                                                         "where id = 'demo-cocinero'"))
                                  .toDouble();
    nomina.totalPercepciones = 2350.75;
    nomina.sueldoNeto = 2350.75;
    nomina.metodoPago = QStringLiteral("efectivo");

    test::FaultRule regla;
    regla.match.method = paso.metodo;
    regla.match.pathContains = paso.ruta;
    regla.mode = paso.modo;
    proxy.addRule(regla);
    auto pagar = [&] { return provider.liquidarNomina(std::nullopt, negocio, nomina, 0, 0); };
    auto intento = pagar();
    ASSERT_TRUE(test::waitUntil([&] { return intento.isFinished(); }, 30000));
    try {
        intento.waitForFinished();
        ADD_FAILURE() << "el paso fallido debía reportarse";
    } catch (const domain::NominaException&) {
    }
    EXPECT_EQ(proxy.hits(0), 1);
    EXPECT_FALSE(provider.isLoading());
    // The tab lists no payment that did not end done.
    EXPECT_EQ(provider.nominas().size(), pagosAntes);
    EXPECT_DOUBLE_EQ(provider.totalNetoDesembolsado(), pagadoAntes);
    esperar(provider.cargarNominas(negocio));
    const std::string trasElFallo = figuras();
    if (paso.nadaGuardado) {
        EXPECT_EQ(trasElFallo, antes);
        EXPECT_EQ(provider.nominas().size(), pagosAntes);
        EXPECT_DOUBLE_EQ(provider.totalNetoDesembolsado(), pagadoAntes);
    } else {
        // Found whole: the row, its expense and the lower salary and balance, all at once.
        EXPECT_EQ(provider.nominas().size(), pagosAntes + 1);
        EXPECT_NE(trasElFallo, antes);
    }

    // The retry under the same id pays once: one payroll row, one $2,350.75 expense, the pending salary (down to
    // zero) and the group lowered by it.
    proxy.clearRules();
    const auto pagada = esperar(pagar()).nomina;
    EXPECT_EQ(pagada.idNomina, nomina.idNomina);
    esperar(provider.cargarNominas(negocio));
    EXPECT_EQ(provider.nominas().size(), pagosAntes + 1);
    EXPECT_EQ(core::aCentavos(provider.totalNetoDesembolsado()), core::aCentavos(pagadoAntes) + 235075);
    const std::string id = nomina.idNomina.toStdString();
    const std::string despues =
        uno("select (select count(*) from erp_nominas where id_nomina = '" + id + "') || '/' || " +
            "(select count(*) || ':' || sum(monto)::numeric(12, 2) from erp_transacciones where id_transaccion in " +
            "(select id_transaccion from erp_nominas where id_nomina = '" + id + "'))");
    EXPECT_EQ(despues, "1/1:2350.75");
    const auto centavosEn = [](const std::string& f, int i) {
        return core::aCentavos(QString::fromStdString(f).split(u'/').value(i).toDouble());
    };
    const std::string ahora = figuras();
    // The pending salary never goes below zero (the suite pays Rosa once per step).
    EXPECT_EQ(centavosEn(ahora, 2), std::max<std::int64_t>(centavosEn(antes, 2) - 235075, 0))
        << antes << " -> " << ahora;
    EXPECT_EQ(centavosEn(ahora, 3), centavosEn(antes, 3) - 235075) << antes << " -> " << ahora;
    if (!paso.nadaGuardado) {
        EXPECT_EQ(ahora, trasElFallo) << "el reintento no cambia lo ya guardado";
    }
}

INSTANTIATE_TEST_SUITE_P(Pasos, NominaPagoFallidoPrograma, ::testing::ValuesIn(kPasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
} // namespace korvel
