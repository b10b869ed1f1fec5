// A demo employee paid through the payroll state holder against the demo stand-in: the staff loan's weekly
// instalment comes off the pay, a lost answer is completed by the retry with the same payroll id, a further
// replay changes nothing, and the receipt prints on the virtual printer.

#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/remote/creditos_remote_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/datasources/remote/nominas_remote_data_source.h"
#include "app/data/models/empleados/empleado_model.h"
#include "app/data/repositories/nominas/nominas_repository_impl.h"
#include "app/data/services/printing/ticket_nomina_helper.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/escpos/decoder.h"
#include "app/platform/http/curl_http_client.h"
#include "app/presentation/providers/nominas_provider.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/event_wait.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"
#include "tests/support/virtual_printer_thread.h"

#include <gtest/gtest.h>

#include <QTcpSocket>

namespace korvel {
namespace {

using namespace std::chrono_literals;

// Returns the first column of the first row as text, or an empty string when there is no row or no
// value. A caller that turns the result into a number needs a query that yields one, such as a
// count.
std::string uno(localplatform::PgConnection& db, const std::string& sql) {
    const auto r = db.exec(sql);
    return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
}

// Waits up to 30 seconds, then returns the result, which rethrows an exception stored in the
// future. The void form has no result to read, so it checks only that the future finished and a
// stored exception stays unseen there.
template <typename T>
T esperar(QFuture<T> futuro) {
    EXPECT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }, 30000));
    if constexpr (!std::is_void_v<T>) {
        return futuro.result();
    }
}

TEST(NominaDemoPrograma, PagaARosaUnaVezAunqueSePierdaLaRespuestaEImprimeElRecibo) {
    test::OwnedLocalPlatform demo(test::sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"),
                                  test::sourceDir() + QStringLiteral("/localplatform/demo/demo_rtdb.json"));
    ASSERT_TRUE(demo.error().isEmpty()) << demo.error().toStdString();
    // This connection goes straight to the database, past the proxy, so the stored figures can be
    // read whatever happens to the client's answers.
    localplatform::PgConnection db(demo.platform().databaseUrl.toStdString());
    const std::string token = demo.platform().mintBackendToken("demo-dueno", "demo-negocio").toStdString();
    const QString negocio = QStringLiteral("demo-negocio");

    // The client talks to the proxy and not to the backend. Only the POST that settles a payroll
    // matches the rule; other requests do not.
    test::FaultProxy proxy(demo.platform().supabaseUrl.toStdString());
    test::FaultRule perdida;
    perdida.match.method = "POST";
    perdida.match.pathContains = "/rest/v1/rpc/fn_liquidar_nomina";
    // The request reaches the server and only its answer is lost, so the payment may be applied
    // while the client sees a failure. A request lost on its way out would not test this.
    perdida.mode = test::FaultMode::forwardThenDrop;
    proxy.addRule(perdida);
    auto backend = std::make_shared<platform::BackendClient>(std::make_shared<platform::CurlHttpClient>(), proxy.url(),
                                                             demo.platform().supabaseAnonKey.toStdString(),
                                                             [token] { return std::optional<std::string>(token); });
    // Bounds how long a call waits for an answer that never comes, well inside the 30 seconds the
    // test allows.
    backend->setDefaultTimeout(5s);
    auto creditos = std::make_shared<data::CreditosRemoteDataSource>(backend);
    auto repositorio = std::make_shared<data::NominasRepositoryImpl>(std::make_shared<data::NominasRemoteDataSource>(
        backend, std::make_shared<data::ErpRemoteDataSource>(backend), creditos));
    ui::NominasProvider provider(repositorio);

    // The tab's load accrues last week's salary (the demo period started last Monday, cut on Saturday).
    esperar(provider.cargarNominas(negocio));
    // Read after the load above, so the pending salary already includes what that load accrued.
    const domain::Empleado rosa = data::EmpleadoModel::fromJson(backend->from("empleados_negocio")
                                                                    .select("*")
                                                                    .eq("id", "demo-cocinero")
                                                                    .eq("id_negocio", "demo-negocio")
                                                                    .single());
    // One salary per Saturday from last Monday to today: two when today is Saturday or Sunday.
    const int semanas = std::stoi(uno(db, "select count(*) from generate_series((select fecha_inicio_nomina from "
                                          "erp_configuracion where id_negocio = 'demo-negocio'), "
                                          "(now() at time zone 'America/Mexico_City')::date, interval '1 day') d "
                                          "where extract(isodow from d) = 6"));
    ASSERT_GE(semanas, 1);
    // Amounts are worked out in whole centavos and converted once. One week is 320050, or 3200.50;
    // two weeks are 640100, or 6401.00.
    const double devengado = core::desdeCentavos(320050 * semanas);
    EXPECT_DOUBLE_EQ(rosa.saldoSueldoPendiente, devengado);
    EXPECT_EQ(esperar(provider.sincronizarDevengoNomina(negocio)), 0); // the week is accrued once
    // The debt is charges minus payments. If the employee is not in the list it stays at zero and
    // the check below fails.
    double deudaPersonal = 0;
    for (const auto& e : creditos->getCarteraEmpleados(negocio)) {
        if (e.id == u"demo-cocinero") {
            deudaPersonal = e.totalCargos - e.totalAbonos;
        }
    }
    EXPECT_DOUBLE_EQ(deudaPersonal, 1000.00);

    domain::EntradaCalculoNomina entrada;
    entrada.bonoPuntualidad = 150;
    entrada.deudaActual = deudaPersonal;
    const auto calculo = ui::NominasProvider::calcularNominaAutomatica(rosa, entrada);
    // Only the weekly instalment of 250.00 is taken from the pay, not the whole debt of 1000.00.
    EXPECT_DOUBLE_EQ(calculo.deduccionPrestamo, 250.00);
    // With one week: 320050 + 15000 - 25000 = 310050, a net of 3100.50. With two weeks it is
    // 6301.00.
    const double neto = core::desdeCentavos(320050 * semanas + 15000 - 25000);
    EXPECT_DOUBLE_EQ(calculo.sueldoNeto, neto);

    domain::Nomina nomina;
    nomina.idNomina = core::nuevoId(); // made once; every retry passes it again
    nomina.idEmpleado = rosa.id;
    nomina.idUsuario = QStringLiteral("demo-dueno");
    nomina.nombreEmpleado = QStringLiteral("Rosa");
    // The period is fixed, since none of the amounts above are worked out from these dates.
    nomina.fechaInicio = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    nomina.fechaFin = QDateTime(QDate(2026, 3, 8), QTime(23, 59));
    nomina.fechaPago = QDateTime(QDate(2026, 3, 9), QTime(10, 0));
    nomina.sueldoBase = calculo.sueldoBase;
    nomina.saldoSueldoLeido = rosa.saldoSueldoPendiente;
    nomina.bonoPuntualidad = calculo.bonoPuntualidad;
    nomina.totalPercepciones = calculo.totalPercepciones;
    nomina.deduccionPrestamos = calculo.deduccionPrestamo;
    nomina.totalDeducciones = calculo.totalDeducciones;
    nomina.sueldoNeto = calculo.sueldoNeto;
    nomina.saldoDeudaAnterior = calculo.saldoDeudorAnterior;
    nomina.saldoDeudaRestante = calculo.saldoDeudorRestante;

    // Each attempt sends the same payroll, id included, with the same instalment and the debt read
    // before the first one, so a retry repeats the request exactly.
    auto pagar = [&] { return provider.liquidarNomina(std::nullopt, negocio, nomina, 250.00, deudaPersonal); };
    auto primera = pagar();
    // Waits without esperar(), whose result() would throw the expected error outside the try
    // block.
    EXPECT_TRUE(test::waitUntil([&] { return primera.isFinished(); }, 30000));
    try {
        primera.waitForFinished();
        ADD_FAILURE() << "la respuesta perdida debía reportarse";
    } catch (const domain::NominaException& error) {
        // The error must say that the payment may have been applied, since the server did get the
        // request.
        EXPECT_TRUE(error.aplicadoEnParte());
    }
    // A failed payment must clear the loading flag as well.
    EXPECT_FALSE(provider.isLoading());

    const auto pagada = esperar(pagar()).nomina;
    EXPECT_EQ(pagada.idNomina, nomina.idNomina);
    // The group was never set in `nomina`, so it comes from the settlement.
    EXPECT_EQ(pagada.idGrupo, QStringLiteral("demo-grupo-cocina"));
    // Joins five figures with slashes: payroll rows, payroll transactions with their sum, loan
    // payments, pending salary and the group's balance. One string can then be compared before and
    // after a replay.
    const std::string figuras =
        "select (select count(*) from erp_nominas where id_negocio = 'demo-negocio' and id_empleado = 'demo-cocinero') "
        "|| '/' || "
        "(select count(*) || ':' || sum(monto)::numeric(12, 2) from erp_transacciones where 'nomina' = any(etiquetas) "
        "and "
        "id_negocio = 'demo-negocio') || '/' || "
        "(select sum(monto)::numeric(12, 2) from creditos_empleados where id_empleado = 'demo-cocinero' and tipo = "
        "'abono') || '/' || "
        "(select saldo_sueldo_pendiente from empleados_negocio where id = 'demo-cocinero') || '/' || "
        "(select balance from grupos_negocio where id_grupo = 'demo-grupo-cocina')";
    const std::string despues = uno(db, figuras);
    // The group balance after the last slash has no expected value here, so it is cut off. For one
    // week the rest reads "1/1:3100.50/250.00/0.00".
    EXPECT_EQ(despues.substr(0, despues.rfind('/')),
              "1/1:" + QString::number(neto, 'f', 2).toStdString() + "/250.00/0.00");

    esperar(pagar());
    // The whole string is compared this time, balance included, so a second charge to the group
    // would show even though its amount is not spelled out above.
    EXPECT_EQ(uno(db, figuras), despues);
    // The list holds this payroll once, beside the demo's past ones.
    double otras = 0.0;
    int esta = 0;
    for (const auto& n : provider.nominas()) {
        if (n.idNomina == nomina.idNomina) {
            ++esta;
        } else {
            otras += n.sueldoNeto;
        }
    }
    ASSERT_EQ(esta, 1);
    // Adding and subtracting doubles can leave a tiny remainder, hence the tolerance.
    EXPECT_NEAR(provider.totalNetoDesembolsado() - otras, neto, 0.001);

    test::VirtualPrinterThread impresora(0, false);
    ASSERT_TRUE(impresora.listening());
    // Built from the payroll that the retry returned and not from the local `nomina`. The width of
    // 80 matches the paper size used for decoding below.
    const QByteArray recibo = data::TicketNominaHelper::generarBytesReciboNomina(
        QStringLiteral("Taquería Doña Lupe"), pagada, 80, pagada.saldoDeudaAnterior, pagada.saldoDeudaRestante);
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), impresora.port());
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write(recibo);
    ASSERT_TRUE(socket.waitForBytesWritten(5000));
    // Closing comes after the bytes are written, and the job is counted only after that.
    socket.disconnectFromHost();
    ASSERT_TRUE(test::waitUntil([&] { return impresora.jobs.load() == 1; }));
    const QStringList lineas =
        platform::escpos::Decoder(platform::escpos::PaperSize::mm80).decode(impresora.streams().value(0)).textLines();
    EXPECT_TRUE(lineas.contains(QStringLiteral("FIRMA DE CONFORMIDAD")));
    // The amount is formatted with the program's own formatter and searched inside each line,
    // since a label may share the line with it.
    const QString netoTexto = core::formatMoney(neto);
    EXPECT_TRUE(std::any_of(lineas.begin(), lineas.end(), [&](const QString& l) { return l.contains(netoTexto); }));
}

} // namespace
} // namespace korvel
