// A whole shift against the stand-in: a register opened with a float, cash sales, a cash exit, then the
// close flow with a scripted host; the closed row in the database and the cut ticket read back from a
// virtual printer.

#include "app/data/datasources/local/erp_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/data/repositories/erp/erp_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/caja/cierre_caja_flow.h"
#include "app/presentation/screens/caja/ingreso_corte_ledger_erp.h"
#include "app/presentation/screens/caja/ticket_corte_impresion.h"
#include "localplatform/server/pg_connection.h"
#include "tests/presentation/print_dispatch_fixture.h"
#include "tests/support/local_platform.h"

#include <QThreadPool>
#include <QUuid>

namespace korvel::ui {
namespace {

using namespace std::chrono_literals;
using domain::TipoMovimientoCaja;

// Hands back a future that is already finished, so a scripted answer reaches the flow without a
// thread or timer producing it. The promise is a local, and the future shares its state, so the
// value outlives this call. finish() has to run here: a promise destroyed before it finishes
// cancels the future it gave out.
template <typename T>
QFuture<T> listo(T valor) {
    QPromise<T> p;
    p.start();
    p.addResult(std::move(valor));
    p.finish();
    return p.future();
}

// The same for steps that yield no value; the empty argument list picks this overload.
QFuture<void> listo() {
    QPromise<void> p;
    p.start();
    p.finish();
    return p.future();
}

// Confirms, authorises with the administrator's PIN and writes down the steps it was asked.
class HostConfirma : public QObject, public CierreCajaHost {
public:
    // Compared as a whole list after the close, so an extra, repeated or reordered step fails the
    // test.
    QStringList pasos;
    // Set from the case before the flow starts; it alone separates "nothing counted" from "counted
    // as zero", since both reach the flow with no count.
    RespuestaCierreCaja respuesta = RespuestaCierreCaja::confirmada;
    // An engaged optional with an empty list answers "no sale goes to credit". The expected steps
    // hold no "pendientes", because this shift reports no open sales; the step is recorded so that
    // being asked anyway would show.
    QFuture<std::optional<std::vector<domain::Venta>>>
    elegirVentasACredito(const std::vector<domain::Venta>&) override {
        pasos << "pendientes";
        return listo(std::optional<std::vector<domain::Venta>>(std::vector<domain::Venta>{}));
    }
    // The callback for the print switch is left uncalled, so the ticket is printed as the flow
    // decides by itself.
    QFuture<RespuestaCierreCaja> confirmarCierre(bool, bool, std::function<void(bool)>) override {
        pasos << "confirmar";
        return listo(respuesta);
    }
    QFuture<std::optional<ResultadoAprobacionCierre>> autorizarCierre(const QString&, bool, const QString&, double,
                                                                      double) override {
        pasos << "pin";
        return listo(std::optional<ResultadoAprobacionCierre>(ResultadoAprobacionCierre::aprobado("adm", "Beto")));
    }
    // Errors go into the same list as the steps, so a failed close prints its reason in the
    // assertion message.
    void mostrarError(const QString& texto) override { pasos << "error:" + texto; }
    // Busy changes are left out of the recorded steps, which keeps the expected list to the
    // dialogs and the exit.
    void setCerrando(bool) override {}
    void salir() override { pasos << "salir"; }
};

bool contiene(const QStringList& lineas, const QString& texto) {
    return std::any_of(lineas.begin(), lineas.end(), [&](const QString& l) { return l.contains(texto); });
}

// How the drawer was counted, and what the stored row and the ticket then say.
struct CasoConteo {
    std::optional<double> contado; // none: every denomination left at 0
    RespuestaCierreCaja respuesta;
    // Expected column values as text, compared as numbers later; an empty optional stands for SQL
    // NULL, which is a different result from "0".
    std::optional<std::string> contadoGuardado;
    std::optional<std::string> diferenciaGuardada;
    // The ending of the ticket line, not the whole line: the label is checked separately as its
    // beginning.
    const char* lineaContado;
    const char* lineaDiferencia;
};

class CierreCajaStandInTest : public test_print::PrintDispatchFixture,
                              public ::testing::WithParamInterface<CasoConteo> {
protected:
    // Work still running in the pool is waited for, and what it posted is delivered, while the
    // providers exist. Both providers reach data sources built over the fixture's store, so they
    // are released before the base class tears down.
    void TearDown() override {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        erp.reset();
        cortes.reset();
        PrintDispatchFixture::TearDown();
    }

    // Kept as members, not as locals of the test, so that TearDown decides when they are released.
    std::shared_ptr<CortesCajaProvider> cortes;
    std::shared_ptr<ErpProvider> erp;
};

// Runs once per counting case. The shift is the same each time, 500 + 450 - 80 = 870 expected in
// the drawer; what varies is the count and the answer to the confirmation.
TEST_P(CierreCajaStandInTest, AShiftWithCashSalesAndAnExitClosesOnceAndItsTicketCarriesTheFigures) {
    const CasoConteo& caso = GetParam();
    const auto& platform = test::localPlatform();
    // A new id per run keeps the rows of one case apart from those of another in the same
    // database; the queries below filter on it and rely on finding exactly one row.
    const QString negocio = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString cajero = "uid-" + negocio;
    localplatform::PgConnection db(platform.databaseUrl.toStdString());
    db.exec("insert into profiles (id, display_name, rol) values ($1, 'Ana', 'cajero')", {cajero.toStdString()});
    db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Cocina Lupe', $2)",
            {negocio.toStdString(), cajero.toStdString()});
    const std::string token = platform.mintBackendToken(cajero, negocio).toStdString();
    auto backend = std::make_shared<platform::BackendClient>(
        std::make_shared<platform::CurlHttpClient>(), platform.supabaseUrl.toStdString(),
        platform.supabaseAnonKey.toStdString(), [token] { return std::optional<std::string>(token); });
    // Shorter than the 10 s and 20 s waits below, so one stalled request can time out before the
    // wait around it does.
    backend->setDefaultTimeout(5s);
    auto ventasLocal = std::make_shared<data::VentasLocalDataSource>(*store);
    auto repo = std::make_shared<data::CortesCajaRepositoryImpl>(backend, *store, ventasLocal);
    cortes = std::make_shared<CortesCajaProvider>(repo, prefs, nullptr, 1h);
    cortes->startEscuchaCortes(negocio, cajero, domain::UserRole::cajero);
    // The first answer about open registers has to arrive before opening one; until then the
    // provider doesn't report that there is none.
    ASSERT_TRUE(test::waitUntil([&] { return cortes->status() == CortesCajaProvider::Status::sinCaja; }, 10s));
    auto abierto = cortes->abrir(negocio, cajero, false, 500);
    ASSERT_TRUE(test::waitUntil([&] { return abierto.isFinished(); }, 10s));
    ASSERT_TRUE(abierto.result().has_value()) << cortes->errorMessage().value_or("").toStdString();
    const domain::CorteCaja corte = *abierto.result();

    // Two cash sales (300 and 150) and 80 taken out of the drawer.
    for (const char* total : {"300", "150"}) {
        // Sales are written straight into the table, tied to the open cut by its id. Paid and in
        // cash, they add 300 + 150 = 450 both to the sales total and to the drawer.
        db.exec("insert into ventas (id_venta, id_negocio, id_corte, estado_venta, estado_pedido, tipo_entrega, "
                "metodo_pago, total) values ($1, $2, $3, 'Pagada', 'listo', 'local', 'efectivo', $4)",
                {QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(), negocio.toStdString(),
                 corte.idCorte.toStdString(), total});
    }
    // The exit lowers the expected cash by 80 but leaves the sales at 450; its concept comes back
    // on the ticket's movement line.
    repo->registrarMovimiento(QStringLiteral("Hielo"), corte.idCorte, negocio, cajero, QStringLiteral("efectivo"), 80,
                              std::nullopt, TipoMovimientoCaja::salida);

    const domain::PrinterConfig caja = impresoraVirtual(QStringLiteral("C"), domain::PrinterRole::cajero);
    guardarImpresoras({caja});
    domain::Empleado ana;
    ana.id = cajero;
    ana.nombre = QStringLiteral("Ana");
    ana.rol = domain::UserRole::cajero;
    operador = ana;
    domain::Negocio n;
    n.nombre = QStringLiteral("Cocina Lupe");
    this->negocio = n;
    crear();

    HostConfirma host;
    QStringList salidas;
    CierreCajaServicios s;
    s.cortes = cortes;
    // With no open sales the flow goes straight to the confirmation, which is why "confirmar" is
    // the first expected step.
    s.ventasPendientes = [](const QString&) { return listo(std::vector<domain::Venta>{}); };
    // The continuation drops the integer result, turning the printing future into the valueless
    // one that the service returns.
    s.imprimirTicket = [this](const TicketCorteDatos& t, QPointer<QWidget>) {
        return imprimirTicketCorte(*provider, t, &pantalla).then([](int) {});
    };
    // The ledger's real step: the cut's income booked once.
    erp = std::make_shared<ErpProvider>(std::make_shared<data::ErpRepositoryImpl>(
        std::make_shared<data::ErpRemoteDataSource>(backend), std::make_shared<data::ErpLocalDataSource>(*store)));
    s.ledger = std::make_shared<IngresoCorteLedgerErp>(erp);
    s.logoutEmpleado = [&salidas](const QString& motivo) {
        salidas << motivo;
        return listo();
    };
    // Stale figures on screen: the flow reads them again before it closes.
    DatosCierre datos;
    datos.corte = corte;
    datos.nombreCajero = QStringLiteral("Ana");
    datos.esCajero = true;
    // Two of the cases arrive here alike, with no count and a total of 0.0. The host's answer then
    // decides between storing NULL and storing 0 with a difference of -870.
    datos.hayConteo = caso.contado.has_value();
    datos.totalContado = caso.contado.value_or(0.0);
    // The float alone. If this figure were used, a count of 800 would give +300 instead of the
    // expected -70.
    datos.efectivoEsperado = 500;
    host.respuesta = caso.respuesta;

    std::optional<CierreCajaFlow::Fin> fin;
    auto* flujo = CierreCajaFlow::iniciar(s, &host, &host, datos);
    // Connected after the flow has started, so the test depends on the end being signalled later
    // from the event loop; a signal sent inside iniciar would be missed and the wait would run
    // out.
    QObject::connect(flujo, &CierreCajaFlow::terminado, [&](CierreCajaFlow::Fin f) { fin = f; });
    ASSERT_TRUE(test::waitUntil([&] { return fin.has_value(); }, 20s));
    ASSERT_EQ(*fin, CierreCajaFlow::Fin::cerrado) << host.pasos.join(',').toStdString();
    EXPECT_EQ(host.pasos, (QStringList{"confirmar", "pin", "salir"}));
    EXPECT_EQ(salidas, QStringList{kMotivoCierre});

    const auto fila = db.exec("select estado, efectivo_contado, diferencia from cortes_caja where id_negocio = $1",
                              {negocio.toStdString()});
    ASSERT_EQ(fila.rows(), 1);
    EXPECT_EQ(fila.text(0, 0), "cerrada");
    // Both sides pass through the same number formatting, so "800" and "800.00" compare equal.
    // NULL is tested first, because std::stod throws on text that holds no number.
    const auto numero = [&](int columna) {
        return fila.isNull(0, columna) ? std::nullopt : std::optional(std::to_string(std::stod(fila.text(0, columna))));
    };
    const auto esperado = [](const std::optional<std::string>& v) {
        return v ? std::optional(std::to_string(std::stod(*v))) : std::nullopt;
    };
    EXPECT_EQ(numero(1), esperado(caso.contadoGuardado));
    // The difference is counted minus expected: 800 - 870 = -70 and 0 - 870 = -870. With no count
    // there is nothing to subtract from, and the column stays NULL.
    EXPECT_EQ(numero(2), esperado(caso.diferenciaGuardada)) << "500 float + 450 cash sales - 80 exit = 870 expected";
    // The detail reads the stored count back as it was.
    const auto detalle = repo->getDetalleCorteCompleto(corte.idCorte);
    EXPECT_EQ(detalle.corte.efectivoContado.has_value(), caso.contadoGuardado.has_value());

    const auto ingresos = db.exec("select monto, metodo_pago, tipo from erp_transacciones where id_negocio = $1 and "
                                  "'corte_caja' = any(etiquetas)",
                                  {negocio.toStdString()});
    ASSERT_EQ(ingresos.rows(), 1);
    // The booked income is the sales, 300 + 150; neither the float of 500 nor the exit of 80
    // enters it.
    EXPECT_DOUBLE_EQ(std::stod(ingresos.text(0, 0)), 450);
    EXPECT_EQ(ingresos.text(0, 1), "efectivo");
    EXPECT_EQ(ingresos.text(0, 2), "ingreso");
    // Booking the same cut again must yield an empty result, since the close has already booked
    // it.
    auto otraVez = erp->alimentarIngresoPorCorteCaja(corte.idCorte, negocio, cajero);
    ASSERT_TRUE(test::waitUntil([&] { return otraVez.isFinished(); }, 10s));
    EXPECT_TRUE(otraVez.result().empty());

    // The ticket reaches the virtual printer asynchronously, so the job may arrive after the flow
    // has ended.
    ASSERT_TRUE(test::waitUntil([&] { return !trabajos.empty(); }, 10s));
    ASSERT_EQ(impresorasDeTrabajos(), QStringList{"C"});
    const QStringList& ticket = trabajos[0].lineas;
    const std::string texto = ticket.join(u'\n').toStdString();
    // Each figure on its own labelled line.
    const std::vector<std::pair<QString, QString>> filas{
        {"COCINA LUPE", ""},
        {"Caja: Impresora C", ""},
        {"Cajero: Ana", ""},
        {"Estado:", "CERRADA"},
        {"Efectivo:", "$450.00"},
        {"TOTAL VENTAS (2):", "$450.00"},
        {"Fondo Inicial:", "$500.00"},
        {"(+) Ventas Efectivo:", "$450.00"},
        {"(-) Salidas Manuales:", "$80.00"},
        {"EFECTIVO ESPERADO:", "$870.00"},
        {"EFECTIVO CONTADO:", caso.lineaContado},
        {"DIFERENCIA:", caso.lineaDiferencia},
        {"-$80.00 · Hielo", ""},
    };
    for (const auto& [etiqueta, valor] : filas) {
        // Label and figure must sit on the same line, which a search over the whole ticket
        // wouldn't prove. Rows with an empty figure check just the beginning, as every string ends
        // with the empty one.
        EXPECT_TRUE(std::any_of(ticket.begin(), ticket.end(),
                                [&](const QString& l) { return l.startsWith(etiqueta) && l.endsWith(valor); }))
            << etiqueta.toStdString() << " " << valor.toStdString() << "\n"
            << texto;
    }
    EXPECT_FALSE(contiene(ticket, "PRELIMINAR")) << "closed online";
}

// A count that falls short, a close without a count, and a count confirmed as zero. The last two
// differ in both the row and the ticket: NULL and "Sin conteo" against 0 and a shortage of the
// full 870.
INSTANTIATE_TEST_SUITE_P(Conteos, CierreCajaStandInTest,
                         ::testing::Values(CasoConteo{800.0, RespuestaCierreCaja::confirmada, "800", "-70", "$800.00",
                                                      "-$70.00 (Faltante)"},
                                           CasoConteo{std::nullopt, RespuestaCierreCaja::sinConteo, std::nullopt,
                                                      std::nullopt, "Sin conteo", "Sin conteo"},
                                           CasoConteo{std::nullopt, RespuestaCierreCaja::contadoEnCero, "0", "-870",
                                                      "$0.00", "-$870.00 (Faltante)"}));

} // namespace
} // namespace korvel::ui
