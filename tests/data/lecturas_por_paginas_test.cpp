// Whole-table reads of the ledger against the stand-in (real HTTP, real PostgreSQL): every row once and in order
// across pages asked ahead, a fault of a page thrown in its turn, a page asked past the end dropped.

#include "app/data/datasources/remote/erp_lecturas.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/platform/backend/backend_exception.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using korvel::test::FaultRule;
using namespace std::chrono_literals;

namespace {

korvel::localplatform::PgConnection pg() {
    return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
}

struct CasoPaginas {
    const char* nombre;
    int asientos;
    // The page whose request answers 503, by its first row; none when every page is served.
    std::optional<int> falla;
    bool lanza;
};

void PrintTo(const CasoPaginas& caso, std::ostream* os) {
    *os << caso.nombre;
}

class LecturaPorPaginasTest : public ::testing::TestWithParam<CasoPaginas> {};

TEST_P(LecturaPorPaginasTest, EveryRowOnceInOrderWithThePagesAskedAhead) {
    const CasoPaginas caso = GetParam();
    const auto negocio = korvel::test::createTestBusiness(QStringLiteral("Libro Paginado"));
    const std::string id = negocio.id.toStdString();
    // Centavos in every amount; one minute apart, so the order by date is the order of the series.
    pg().exec("insert into erp_transacciones (id_transaccion, id_negocio, tipo, monto, fecha, descripcion, "
              "metodo_pago, tipo_asignacion) select $1 || '-' || lpad(g::text, 5, '0'), $1, 'gasto', 10.50 + g % 7, "
              "localtimestamp - make_interval(mins => g), 'Asiento ' || g, 'efectivo', 'especifico' "
              "from generate_series(1, $2::int) g",
              {id, std::to_string(caso.asientos)});
    FaultProxy proxy(korvel::test::localPlatform().supabaseUrl.toStdString());
    if (caso.falla) {
        FaultRule regla;
        regla.match.pathContains = "erp_transacciones";
        regla.match.queryContains = "offset=" + std::to_string(*caso.falla) + "&";
        regla.mode = FaultMode::canned;
        regla.times = -1;
        proxy.addRule(regla);
    }
    const korvel::data::ErpRemoteDataSource remoto(korvel::test::backendClientFor(proxy.url(), negocio.token, 10s));

    std::set<int> pedidas;
    const auto paginasPedidas = [&] {
        for (const auto& r : proxy.requests()) {
            const auto en = r.target.find("offset=");
            if (r.path().find("erp_transacciones") != std::string::npos && en != std::string::npos) {
                pedidas.insert(std::stoi(r.target.substr(en + 7)));
            }
        }
    };
    if (caso.lanza) {
        EXPECT_THROW(remoto.getTransacciones(negocio.id), korvel::platform::BackendException);
        paginasPedidas();
        // The pages after the failed one were on their way while the full first page was read, and the call
        // waited for them before it threw.
        EXPECT_TRUE(pedidas.contains(*caso.falla + korvel::data::kFilasPorPagina)) << caso.nombre;
        return;
    }
    const auto asientos = remoto.getTransacciones(negocio.id);
    ASSERT_EQ(static_cast<int>(asientos.size()), caso.asientos);
    for (int i = 0; i < caso.asientos; ++i) {
        const QString esperado = negocio.id + QStringLiteral("-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        ASSERT_EQ(asientos[static_cast<std::size_t>(i)].idTransaccion, esperado) << caso.nombre << " fila " << i;
    }
    EXPECT_DOUBLE_EQ(asientos.front().monto, 11.50);
    paginasPedidas();
    for (int desde = 0; desde < caso.asientos; desde += korvel::data::kFilasPorPagina) {
        EXPECT_TRUE(pedidas.contains(desde)) << caso.nombre << " página " << desde;
    }
    // The page after the last one was asked too: it was on its way while the pages before it were read.
    const int trasLaUltima = (caso.asientos / korvel::data::kFilasPorPagina + 1) * korvel::data::kFilasPorPagina;
    EXPECT_TRUE(pedidas.contains(trasLaUltima)) << caso.nombre;
}

INSTANTIATE_TEST_SUITE_P(Libro, LecturaPorPaginasTest,
                         ::testing::Values(CasoPaginas{"dos páginas y media", 2500, std::nullopt, false},
                                           CasoPaginas{"dos páginas justas, la de después falla", 2000, 3000, false},
                                           CasoPaginas{"la segunda página falla", 2500, 1000, true},
                                           CasoPaginas{"la tercera página falla", 2500, 2000, true}),
                         [](const ::testing::TestParamInfo<CasoPaginas>& info) {
                             return "caso" + std::to_string(info.index);
                         });

} // namespace
