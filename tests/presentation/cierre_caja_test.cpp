// Closing a register: the pure rules as tables; the close flow over a real state holder with a scripted
// dialog host (order of steps, every refusal changes nothing, blind close stored as nothing counted, approver
// from the PIN check, offline close printed as preliminary); the closing screen offscreen with real clicks;
// the PIN dialog against a scripted check and the operator's offline verifier.

#include "app/core/services/pin_hash_helper.h"
#include "app/core/utils/formatters.h"
#include "app/data/datasources/local/erp_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/repositories/erp/erp_repository_impl.h"
#include "app/domain/services/cortes_caja/totales_corte.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/caja/cierre_caja_flow.h"
#include "app/presentation/screens/caja/corte_caja_rules.h"
#include "app/presentation/screens/caja/corte_caja_screen.h"
#include "app/presentation/screens/caja/ingreso_corte_ledger_erp.h"
#include "app/presentation/screens/caja/ticket_corte_impresion.h"
#include "app/presentation/screens/caja/widgets/corte/corte_paneles.h"
#include "app/presentation/screens/caja/widgets/dialogo_seleccion_caja_cobro.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogos_cierre.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/utils/reimpresion_comprobantes_helper.h"
#include "app/presentation/widgets/page_stack.h"
#include "tests/presentation/cortes_caja_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimeZone>
#include <QToolButton>

using korvel::domain::CorteCaja;
using korvel::domain::Empleado;
using korvel::domain::MovimientoCaja;
using korvel::domain::TipoMovimientoCaja;
using korvel::domain::UserProfile;
using korvel::domain::UserRole;
using korvel::domain::Venta;
using korvel::test::corteDePrueba;
using namespace korvel::ui;
using namespace std::chrono_literals;

namespace {

// Returns a future that is finished before the caller sees it, so scripted dialogs and services
// answer at once and the order of steps depends on the flow alone. finish() must come before the
// promise goes out of scope, or its destructor would cancel the future.
template <typename T>
QFuture<T> ya(T valor) {
    QPromise<T> p;
    p.start();
    p.addResult(std::move(valor));
    p.finish();
    return p.future();
}

// Overload for services that report completion without a value, such as freeing a table or signing
// out.
QFuture<void> ya() {
    QPromise<void> p;
    p.start();
    p.finish();
    return p.future();
}

// Builds an open sale. The folio is the id in capitals, and the table name and table id are filled
// in just when given, since their absence is a case of its own: a sale with neither reads as a
// counter sale.
Venta venta(const char* id, double total, double pagado = 0, const char* mesa = nullptr, const char* idMesa = nullptr) {
    Venta v;
    v.idVenta = QString::fromUtf8(id);
    v.folio = QString::fromUtf8(id).toUpper();
    v.total = total;
    v.montoPagado = pagado;
    if (mesa != nullptr) {
        v.nombreMesa = QString::fromUtf8(mesa);
    }
    if (idMesa != nullptr) {
        v.idMesa = QString::fromUtf8(idMesa);
    }
    v.creadoEn = QDateTime::currentDateTime();
    return v;
}

// The defaults, cash and cut "k1", match the register that the flow fixture opens, so a movement
// built with three arguments counts towards that drawer.
MovimientoCaja movimiento(const char* id, TipoMovimientoCaja tipo, double monto, const char* metodo = "efectivo",
                          const char* corte = "k1") {
    MovimientoCaja m;
    m.idMovimiento = QString::fromUtf8(id);
    m.idCorte = QString::fromUtf8(corte);
    m.tipo = tipo;
    m.monto = monto;
    m.metodoPago = QString::fromUtf8(metodo);
    m.concepto = QStringLiteral("Movimiento ") + m.idMovimiento;
    m.creadoEn = QDateTime::currentDateTimeUtc();
    return m;
}

} // namespace

// The count maps each denomination to a quantity and begins with the largest. Three of 500 and one
// of 0.50 give 3 x 500 + 0.5 = 1500.5.
TEST(CorteCajaRulesTest, CountDenominationsAndExpectedCash) {
    auto conteo = corte::conteoInicial();
    ASSERT_EQ(conteo.size(), 11u);
    EXPECT_EQ(conteo.begin()->first, 1000);
    EXPECT_FALSE(corte::hayConteo(conteo));
    conteo[500] = 3;
    conteo[0.5] = 1;
    EXPECT_DOUBLE_EQ(corte::totalContado(conteo), 1500.5);
    EXPECT_EQ(korvel::core::formatMetaMoney(corte::totalContado(conteo)), "$1,500.50");
    // A lone coin of 0.50 has to register as a count. Deciding by a total cut to whole units would
    // take it for an empty drawer and close the register as not counted.
    corte::Conteo moneda = corte::conteoInicial();
    moneda[0.5] = 1;
    EXPECT_TRUE(corte::hayConteo(moneda));
    EXPECT_DOUBLE_EQ(corte::totalContado(moneda), 0.5);
    EXPECT_EQ(corte::etiquetaDenominacion(1000), "$1,000");
    EXPECT_EQ(corte::etiquetaDenominacion(0.5), "$0.50");

    // Float 500, cash sales 1200, entries 100, exits 300, refunds 50: 1450 expected.
    const std::vector<MovimientoCaja> movs = {movimiento("e", TipoMovimientoCaja::entrada, 100),
                                              movimiento("s", TipoMovimientoCaja::salida, 300),
                                              movimiento("r", TipoMovimientoCaja::reembolso, 50)};
    const auto resumen = korvel::domain::ResumenMovimientosCorte::fromMovimientos(movs);
    EXPECT_DOUBLE_EQ(korvel::domain::efectivoEsperadoCorte(500, 1200, resumen), 1450);
}

TEST(CorteCajaRulesTest, ShownCutNamesAndTexts) {
    const auto activo = corteDePrueba("k1", "c1");
    const auto foco = corteDePrueba("k2", "c2");
    // A cashier always sees their own; an administrator the focused user's, else the active cut's owner.
    auto m = corte::corteMostrado(corte::Vista::cajero, QString("c1"), QString("p1"), QString("c2"), foco, activo);
    // The focused user "c2" and its cut are ignored in the cashier's view, although both are
    // passed in.
    EXPECT_EQ(m.corte->idCorte, "k1");
    EXPECT_EQ(m.usuarioCajaId, QString("c1"));
    m = corte::corteMostrado(corte::Vista::admin, QString("a1"), QString("p1"), QString("c2"), foco, activo);
    EXPECT_EQ(m.corte->idCorte, "k2");
    // The active cut isn't used as a fallback here: it belongs to somebody else, and showing it
    // under the focused user would put the wrong register on screen.
    m = corte::corteMostrado(corte::Vista::admin, QString("a1"), QString("p1"), QString("c3"), std::nullopt, activo);
    EXPECT_FALSE(m.corte.has_value()) << "a focused user without a register shows the closed view";
    m = corte::corteMostrado(corte::Vista::admin, QString("a1"), QString("p1"), std::nullopt, std::nullopt,
                             std::nullopt);
    // With no focus and no active cut, the operator's id "a1" is taken ahead of the profile's
    // "p1".
    EXPECT_EQ(m.usuarioCajaId, QString("a1"));
    EXPECT_EQ(corte::vistaPara(UserRole::mesero), corte::Vista::restringida);
    EXPECT_EQ(corte::vistaPara(UserRole::superAdmin), corte::Vista::admin);

    UserProfile perfil;
    perfil.id = "p1";
    perfil.nombre = "Dueña";
    perfil.rol = UserRole::admin;
    Empleado ana;
    ana.id = "c1";
    ana.nombre = "Ana";
    ana.rol = UserRole::cajero;
    Empleado root;
    root.id = "s1";
    root.nombre = "Root";
    root.rol = UserRole::superAdmin;
    // The lookup handles an empty id, the profile and then the staff. An id found nowhere reads as
    // loading while the staff list is still on its way, and as unknown once it has arrived.
    EXPECT_EQ(corte::nombreUsuarioCaja("", perfil, {ana}, false), "Sin caja asignada");
    EXPECT_EQ(corte::nombreUsuarioCaja("p1", perfil, {ana}, false), "Dueña");
    EXPECT_EQ(corte::nombreUsuarioCaja("c1", perfil, {ana}, false), "Ana");
    EXPECT_EQ(corte::nombreUsuarioCaja("x", perfil, {ana}, true), "Cargando...");
    EXPECT_EQ(corte::nombreUsuarioCaja("x", perfil, {ana}, false), "Cajero Desconocido");
    // The profile comes first, then the staff, then the shown user "z9", who is in neither and is
    // appended with the name passed in so that the selector can still display them. With the super
    // administrator left out, that makes three.
    const auto opciones = corte::opcionesCajero(perfil, UserRole::admin, {ana, root}, QString("z9"), "Zoe");
    ASSERT_EQ(opciones.size(), 3u) << "a super administrator is listed only for a super administrator";
    EXPECT_EQ(opciones[0].first, "p1");
    EXPECT_EQ(opciones[1].first, "c1");
    EXPECT_EQ(opciones[2], std::make_pair(QString("z9"), QString("Zoe")));

    // Spaces are trimmed before the first two letters are taken and put in capitals. One letter is
    // enough for a result, and an empty name gets a fixed pair.
    EXPECT_EQ(corte::inicialesCajero("  ana "), "AN");
    EXPECT_EQ(corte::inicialesCajero("b"), "B");
    EXPECT_EQ(corte::inicialesCajero(""), "CJ");
    auto turno = corteDePrueba("3f9a2c11-aaaa", "c1");
    // The code is the first five characters of the cut's id in capitals: "3f9a2c11-aaaa" gives
    // 3F9A2.
    EXPECT_EQ(corte::tituloTurno(turno), "Turno T-3F9A2");
    EXPECT_EQ(corte::tituloTurno(std::nullopt), "Turno Cerrado");
    // Midnight and noon are the edges of the 12-hour clock: hour 0 must read 12 AM and hour 12
    // must read 12 PM, while 13 wraps to 01 PM.
    const struct {
        int h, m;
        const char* texto;
    } horas[] = {{0, 5, "Apertura 12:05 AM · 4 pedidos"},
                 {12, 30, "Apertura 12:30 PM · 4 pedidos"},
                 {13, 7, "Apertura 01:07 PM · 4 pedidos"}};
    for (const auto& h : horas) {
        // Built in local time and stored as UTC, so the expected text holds in whatever time zone
        // the test runs, provided the subtitle converts back to local time.
        turno.fechaApertura = QDateTime(QDate(2025, 3, 9), QTime(h.h, h.m)).toUTC();
        EXPECT_EQ(corte::subtituloCajero(turno, 4), QString::fromUtf8(h.texto));
    }
    EXPECT_EQ(corte::subtituloCajero(std::nullopt, 0), "Sin turno de caja abierto");
}

TEST(CorteCajaRulesTest, PendingSaleTexts) {
    // What is owed is the total less what was paid, 350 - 100 = 250. When the payment exceeds the
    // total, as with 120 on 100, the result is the full total and not -20.
    EXPECT_DOUBLE_EQ(corte::montoPendiente(venta("a", 350, 100)), 250);
    EXPECT_DOUBLE_EQ(corte::montoPendiente(venta("b", 80.5)), 80.5);
    EXPECT_DOUBLE_EQ(corte::montoPendiente(venta("c", 100, 120)), 100);
    // A name that already starts with the word for table isn't given it twice. A table id without
    // a name still counts as a table; a sale with neither is a counter or take-away order.
    EXPECT_EQ(corte::etiquetaMesa(venta("a", 1, 0, "MESA 4")), "MESA 4");
    EXPECT_EQ(corte::etiquetaMesa(venta("a", 1, 0, "Terraza")), "Mesa Terraza");
    EXPECT_EQ(corte::etiquetaMesa(venta("a", 1, 0, nullptr, "m1")), "Mesa");
    EXPECT_EQ(corte::etiquetaMesa(venta("a", 1)), "Mostrador / Llevar");
    // The current time is passed in, so "today" and "yesterday" are worked out from a fixed moment
    // and not from the clock of the machine. The sale of the 19th at 21:05 is less than a day old
    // and still reads as yesterday: the calendar day decides.
    const QDateTime ahora(QDate(2025, 3, 20), QTime(10, 0));
    EXPECT_EQ(corte::fechaHoraVenta(QDateTime(QDate(2025, 3, 19), QTime(21, 5)), ahora), "Ayer · 09:05 p. m.");
    EXPECT_EQ(corte::fechaHoraVenta(QDateTime(QDate(2025, 3, 20), QTime(8, 0)), ahora), "Hoy · 08:00 a. m.");
    EXPECT_EQ(corte::fechaHoraVenta(QDateTime(QDate(2025, 3, 3), QTime(13, 15)), ahora), "3 mar · 01:15 p. m.");
    Venta tel = venta("t", 1);
    tel.telefonoCliente = "5550001";
    // Without a customer name the telephone number identifies the customer; with neither, the text
    // says there is none.
    EXPECT_EQ(corte::clienteVenta(tel), "Tel: 5550001");
    EXPECT_EQ(corte::clienteVenta(venta("n", 1)), "Sin cliente");
}

TEST(CorteCajaRulesTest, ZeroDeductionsReadWithoutASign) {
    CorteCaja c;
    c.fondoInicial = 500;
    korvel::domain::TotalesVentasCorte totales;
    totales.efectivo = 120.5;
    korvel::domain::ResumenMovimientosCorte resumen{};
    resumen.salidasEfectivo = 35.5;
    // The card is created without a parent, so the unique_ptr owns it. The expected amount passed
    // in agrees with the other figures: 500 + 120.5 - 35.5 = 585.
    const std::unique_ptr<QWidget> tarjeta(crearCorteHeroEfectivo(c, totales, 585, resumen));
    EXPECT_EQ(tarjeta->findChild<QLabel*>("linea_Reembolsos")->text(), "$0");
    EXPECT_EQ(tarjeta->findChild<QLabel*>("linea_Salidas")->text(), "-$35.50");
    EXPECT_EQ(tarjeta->findChild<QLabel*>("linea_Ventas efectivo")->text(), "$120.50");
    // With no cash set aside the line doesn't exist at all, unlike the refunds line, which stays
    // and shows zero.
    EXPECT_EQ(tarjeta->findChild<QLabel*>(QStringLiteral("linea_") + korvel::ui::kLineaEfectivoApartado), nullptr);
}

// Cash of a sale set aside (charged on another terminal too): on its own line, in the expected cash, no sale.
TEST(CorteCajaRulesTest, SetAsideCashShowsOnALineOfItsOwn) {
    CorteCaja c;
    c.fondoInicial = 100.50;
    korvel::domain::TotalesVentasCorte totales;
    totales.efectivoApartado = 80;
    const korvel::domain::ResumenMovimientosCorte resumen{};
    // This overload takes the whole totals, so it can include the cash set aside: 100.50 + 0 + 80
    // = 180.50. Passing the cash sales alone would give 100.50.
    const double esperado = korvel::domain::efectivoEsperadoCorte(c.fondoInicial, totales, resumen);
    EXPECT_DOUBLE_EQ(esperado, 180.50);
    const std::unique_ptr<QWidget> tarjeta(crearCorteHeroEfectivo(c, totales, esperado, resumen));
    // The 80 must not be counted as a sale as well, or the lines of the card would add up to more
    // than the expected cash.
    EXPECT_EQ(tarjeta->findChild<QLabel*>("linea_Ventas efectivo")->text(), "$0");
    auto* apartado = tarjeta->findChild<QLabel*>(QStringLiteral("linea_") + korvel::ui::kLineaEfectivoApartado);
    ASSERT_NE(apartado, nullptr);
    EXPECT_EQ(apartado->text(), "$80");
}

namespace {

// Records what the close stored; can fail the close or leave it queued.
class RepoCierre : public korvel::test::FakeCortesRepo {
public:
    // Counts attempts to close, refused ones included, since it goes up before the failure is
    // thrown. It is atomic because tests poll it while the close may still be running.
    std::atomic<int> cierres = 0;
    std::optional<double> diferenciaGuardada;
    std::optional<double> contadoGuardado;
    bool fallarCierre = false;
    bool enCola = false;
    // Returned as the current totals of the cut. Tests compare the close with these figures and
    // not with the older ones they pass to the flow.
    korvel::domain::TotalesVentasCorte totales;
    CorteCaja cerrarCaja(std::optional<double> diferencia, std::optional<double> contado, const QString& id, double,
                         double, double) override {
        ++cierres;
        // Thrown before anything is stored, so a refused close leaves the saved count and
        // difference untouched. The message is what the flow shows after its own prefix.
        if (fallarCierre) {
            throw korvel::core::InvalidStateError("El corte ya fue cerrado en otra terminal");
        }
        std::lock_guard lock(mutex);
        diferenciaGuardada = diferencia;
        contadoGuardado = contado;
        // Simulates a close made without a connection: the cut is added to the queue and the call
        // still returns a closed cut, so success alone doesn't tell the caller that the close is
        // waiting to be sent.
        if (enCola) {
            CorteCaja c = corteDePrueba(id.toUtf8().constData(), "c1", false, false);
            cola.push_back(c);
        }
        CorteCaja c;
        c.idCorte = id;
        c.estado = korvel::domain::CorteCajaEstado::cerrada;
        return c;
    }
    korvel::domain::TotalesVentasCorte getTotalesVentasCorte(const QString&) override {
        // Takes the same lock as the close, because the provider may ask from another thread than
        // the one that runs the test.
        std::lock_guard lock(mutex);
        return totales;
    }
};

// Answers every dialog from a script and writes down what it was asked, in order.
class HostGuionado : public QObject, public CierreCajaHost {
public:
    // The fixture's services write into this list too, so one sequence holds the dialogs, the
    // credit, the table, the ticket and the sign-out, and their relative order can be compared.
    QStringList pasos;
    // An empty list means that the operator went on and left every sale pending; an empty optional
    // means that the dialog was dismissed, which ends the flow with no change.
    std::optional<std::vector<Venta>> respuestaPendientes = std::vector<Venta>{};
    RespuestaCierreCaja respuestaConfirmar = RespuestaCierreCaja::confirmada;
    std::optional<bool> hayConteoConfirmar;
    // When set, the confirmation reports this value through the flow's callback before it answers,
    // as if the print switch had been moved while the dialog was open.
    std::optional<bool> cambiarImpresion;
    // The approver differs from the signed-in cashier "c1", so a record that names the operator in
    // place of the PIN's owner is noticed.
    std::optional<ResultadoAprobacionCierre> respuestaPin = ResultadoAprobacionCierre::aprobado("a9", "Beto Admin");
    // Starts at a value that no count can produce, so a PIN step that was never asked can't pass
    // for one asked with an amount of 0.
    double contadoPedido = -1;
    bool hayConteoPedido = true;
    QStringList errores;
    int salidas = 0;

    // The number of sales offered is part of the step, so "pendientes:2" also proves that the full
    // list was passed.
    QFuture<std::optional<std::vector<Venta>>> elegirVentasACredito(const std::vector<Venta>& v) override {
        pasos << QStringLiteral("pendientes:%1").arg(v.size());
        return ya(respuestaPendientes);
    }
    QFuture<RespuestaCierreCaja> confirmarCierre(bool, bool hayConteo, std::function<void(bool)> alCambiar) override {
        pasos << "confirmar";
        hayConteoConfirmar = hayConteo;
        if (cambiarImpresion) {
            alCambiar(*cambiarImpresion);
        }
        return ya(respuestaConfirmar);
    }
    QFuture<std::optional<ResultadoAprobacionCierre>> autorizarCierre(const QString&, bool hayConteo, const QString&,
                                                                      double contado, double) override {
        pasos << "pin";
        hayConteoPedido = hayConteo;
        contadoPedido = contado;
        return ya(respuestaPin);
    }
    void mostrarError(const QString& texto) override { errores << texto; }
    // Leaves two marks, one when the busy state begins and one when it ends. Other steps can then
    // be placed before, between or after them.
    void setCerrando(bool c) override { pasos << (c ? "cerrando" : "cerrado"); }
    void salir() override { ++salidas; }
};

// Runs the real flow and the real CortesCajaProvider over a repository held in memory. Dialogs and
// outside services are scripted, so tests change the answers in host, servicios or repo and then
// call correr.
class CierreCajaFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        preferences = std::make_shared<korvel::platform::SettingsPreferences>(_dir.filePath("prefs.ini"));
        repo = std::make_shared<RepoCierre>();
        auto k1 = corteDePrueba("k1", "c1");
        // The figures behind the expected cash used throughout: float 500, cash sales 1200, entry
        // 100, exit 300 and refund 50, that is 500 + 1200 + 100 - 300 - 50 = 1450.
        k1.fondoInicial = 500;
        repo->activos = {k1};
        repo->totales.efectivo = 1200;
        repo->totales.count = 3;
        repo->movimientosCorte = {movimiento("e", TipoMovimientoCaja::entrada, 100),
                                  movimiento("s", TipoMovimientoCaja::salida, 300),
                                  movimiento("r", TipoMovimientoCaja::reembolso, 50)};
        cortes = std::make_shared<CortesCajaProvider>(repo, preferences, nullptr, 1h);
        cortes->startEscuchaCortes("n1", QString("c1"), UserRole::cajero);
        // The refresh is waited for and its queued updates delivered before the active cut is
        // read; the tests dereference that cut without checking it again.
        const QFuture<void> f = cortes->refrescarCortesActivos();
        ASSERT_TRUE(korvel::test::waitUntil([&] { return f.isFinished(); }, 5s));
        QApplication::processEvents();
        ASSERT_TRUE(cortes->corteActivo().has_value());

        servicios.cortes = cortes;
        // Reads the member when the flow asks, so a test can fill the list after SetUp has run.
        servicios.ventasPendientes = [this](const QString&) { return ya(pendientes); };
        // An empty optional reports success and a text reports why the credit was refused. The
        // step carries the cut and the ids, so a test can see which sales were moved and to which
        // register.
        servicios.mandarACredito = [this](const QString& idCorte, const QStringList& ids) {
            pasos() << QStringLiteral("credito:%1:%2").arg(idCorte, ids.join(','));
            return ya(errorCredito);
        };
        servicios.liberarMesa = [this](const QString& idMesa) {
            pasos() << QStringLiteral("mesa:") + idMesa;
            return ya();
        };
        servicios.imprimirTicket = [this](const TicketCorteDatos& t, QPointer<QWidget>) {
            tickets.push_back(t);
            pasos() << "ticket";
            return ya();
        };
        servicios.registrarEvento = [this](const korvel::domain::RegistroActividad& r) {
            registros.push_back(r);
            pasos() << "bitacora";
        };
        servicios.logoutEmpleado = [this](const QString& motivo) {
            pasos() << QStringLiteral("logout:") + motivo;
            return ya();
        };
        // The signed-in operator. It becomes the requester in the activity record, and the
        // approver too when no PIN was asked for.
        servicios.solicitante = [] { return std::optional<Solicitante>(Solicitante{"c1", "Ana", "cajero"}); };
    }
    // The services and the host belong to this fixture and are reached through captured pointers,
    // so background work and its queued events have to end before the members are destroyed.
    void TearDown() override {
        QThreadPool::globalInstance()->waitForDone();
        QApplication::processEvents();
    }
    QStringList& pasos() { return host.pasos; }
    // What the screen would pass to the flow. It needs an active cut, so it can't be called after
    // a successful close. The count is left for the test to fill in, and the flag says whether a
    // cashier, who needs a PIN, is closing.
    DatosCierre datos(bool cajero = true) {
        DatosCierre d;
        d.corte = *cortes->corteActivo();
        d.nombreCajero = "Ana";
        d.totales.efectivo = 1000; // stale: the flow reads fresh figures before the close
        d.efectivoEsperado = 1500;
        d.esCajero = cajero;
        return d;
    }
    // Runs one close to its end. The signal is connected after the start, so the end has to arrive
    // through the event loop. A non-fatal check is used because a fatal one can't return from a
    // function with a result; when the wait runs out, the failure is recorded and the caller gets
    // sinCambios.
    CierreCajaFlow::Fin correr(DatosCierre d) {
        std::optional<CierreCajaFlow::Fin> fin;
        auto* flujo = CierreCajaFlow::iniciar(servicios, &host, &host, std::move(d));
        QObject::connect(flujo, &CierreCajaFlow::terminado, [&](CierreCajaFlow::Fin f) { fin = f; });
        EXPECT_TRUE(korvel::test::waitUntil([&] { return fin.has_value(); }, 5s));
        QApplication::processEvents();
        return fin.value_or(CierreCajaFlow::Fin::sinCambios);
    }

    // Declared first and therefore destroyed last, after the preferences that keep their file
    // inside it.
    QTemporaryDir _dir;
    std::shared_ptr<korvel::platform::Preferences> preferences;
    std::shared_ptr<RepoCierre> repo;
    std::shared_ptr<CortesCajaProvider> cortes;
    HostGuionado host;
    CierreCajaServicios servicios;
    std::vector<Venta> pendientes;
    std::optional<QString> errorCredito;
    std::vector<TicketCorteDatos> tickets;
    std::vector<korvel::domain::RegistroActividad> registros;
};

} // namespace

TEST_F(CierreCajaFlowTest, CashierCloseRunsTheStepsInOrderAndMovesCreditOnlyAfterTheAuthorisation) {
    // Two open sales, of which just the first is sent to credit. It has a table, so exactly one
    // "mesa" step must follow, while the second sale appears in no later step.
    pendientes = {venta("v1", 350, 100, "Terraza", "m1"), venta("v2", 80)};
    host.respuestaPendientes = std::vector<Venta>{pendientes[0]};
    auto d = datos();
    d.hayConteo = true;
    d.totalContado = 1400;
    EXPECT_EQ(correr(d), CierreCajaFlow::Fin::cerrado);
    // Credit and the freed table come after the PIN, so backing out before it changes nothing. The
    // ticket and the record come once the close has gone through, and the sign-out is last among
    // the recorded steps.
    EXPECT_EQ(pasos(), (QStringList{"pendientes:2", "confirmar", "pin", "credito:k1:v1", "mesa:m1", "cerrando",
                                    "cerrado", "ticket", "bitacora", "logout:" + kMotivoCierre}));
    EXPECT_EQ(host.salidas, 1);
    // Fresh figures: 500 + 1200 + 100 - 300 - 50.
    EXPECT_EQ(repo->contadoGuardado, 1400.0);
    // The count less the fresh figure, 1400 - 1450 = -50. The older amount of 1500 passed in by
    // the screen would have given -100.
    EXPECT_EQ(repo->diferenciaGuardada, -50.0);
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_DOUBLE_EQ(tickets[0].efectivoEsperado, 1450);
    // The number of sales also comes from the fresh totals; the data passed to the flow didn't set
    // one.
    EXPECT_EQ(tickets[0].numeroVentas, 3);
    EXPECT_FALSE(tickets[0].esCierrePreliminarOffline);
    ASSERT_EQ(registros.size(), 1u);
    const auto& r = registros[0];
    EXPECT_EQ(r.metodoAutorizacion, QString("pin_cajero"));
    EXPECT_EQ(r.idAdminAutorizador, QString("a9")) << "the approver is the PIN's owner";
    EXPECT_EQ(r.nombreAdminAutorizador, QString("Beto Admin"));
    EXPECT_EQ(r.idUsuarioSolicitante, QString("c1"));
    EXPECT_EQ(r.descripcion, QString("Cierre de turno de Ana. Efectivo contado: $1400.00 (Diferencia: -$50.00)"));
    EXPECT_EQ(r.detallesJson["efectivo_esperado"].get<double>(), 1450);
    EXPECT_EQ(r.detallesJson["cantidad_ventas"].get<int>(), 3);
    EXPECT_FALSE(cortes->corteActivo().has_value());
}

// Sends the flow a refusal at each dialog in turn, then from the credit service, then from the
// close itself. The register must stay open throughout, both as the rule under test and because
// the next run reads the active cut again.
TEST_F(CierreCajaFlowTest, ARefusalAtAnyStepChangesNothing) {
    pendientes = {venta("v1", 350, 0, nullptr, "m1")};
    host.respuestaPendientes = std::vector<Venta>{pendientes[0]};
    const struct {
        const char* paso;
        std::function<void(HostGuionado&)> preparar;
    } casos[] = {
        {"pendientes", [](HostGuionado& h) { h.respuestaPendientes.reset(); }},
        {"confirmar", [](HostGuionado& h) { h.respuestaConfirmar = RespuestaCierreCaja::cancelada; }},
        {"pin", [](HostGuionado& h) { h.respuestaPin.reset(); }},
    };
    for (const auto& c : casos) {
        host.pasos.clear();
        // Every answer is put back to a consenting one before the case spoils its own, so a run
        // stops at the step it names and not at one left over from the previous case.
        host.respuestaPendientes = std::vector<Venta>{pendientes[0]};
        host.respuestaConfirmar = RespuestaCierreCaja::confirmada;
        host.respuestaPin = ResultadoAprobacionCierre::aprobado("a9", "Beto");
        c.preparar(host);
        EXPECT_EQ(correr(datos()), CierreCajaFlow::Fin::sinCambios) << c.paso;
        // The list is joined because this step carries a cut and sale ids after its name;
        // QStringList::contains matches whole entries only and would miss it.
        EXPECT_FALSE(pasos().join('|').contains("credito")) << c.paso << ": no sale moved to credit";
        EXPECT_FALSE(pasos().contains("cerrando")) << c.paso;
        EXPECT_EQ(repo->cierres, 0) << c.paso;
        EXPECT_TRUE(cortes->corteActivo().has_value());
    }
    // Credit refused: reported, nothing closed, no table freed.
    host.pasos.clear();
    // The last case of the loop left the PIN answer empty. Without this line the flow would stop
    // there and the credit step would not be reached.
    host.respuestaPin = ResultadoAprobacionCierre::aprobado("a9", "Beto");
    errorCredito = QStringLiteral("Sin conexión con el servidor");
    EXPECT_EQ(correr(datos()), CierreCajaFlow::Fin::errorCredito);
    EXPECT_EQ(host.errores.back(), "Error al enviar ventas a crédito: Sin conexión con el servidor");
    // A table is freed only once its sale has been accepted as credit; otherwise it would look
    // free while its bill was still open.
    EXPECT_FALSE(pasos().join('|').contains("mesa:"));
    EXPECT_EQ(repo->cierres, 0);

    // The close refused: reported, the operator stays.
    errorCredito.reset();
    host.pasos.clear();
    repo->fallarCierre = true;
    EXPECT_EQ(correr(datos()), CierreCajaFlow::Fin::errorCierre);
    EXPECT_EQ(host.errores.back(), "Error al cerrar caja: El corte ya fue cerrado en otra terminal");
    EXPECT_FALSE(pasos().join('|').contains("logout"));
    // The busy state has to be lifted on failure as well, or the operator couldn't try the close
    // again.
    EXPECT_TRUE(pasos().contains("cerrado")) << "the busy state ends";
    EXPECT_TRUE(cortes->corteActivo().has_value());
}

TEST_F(CierreCajaFlowTest, BlindCloseWithNothingCountedStoresNoCountAndAdministratorSkipsThePin) {
    // The switch is moved during the confirmation, so the flow must use the value it has after the
    // dialog and not the one it started with.
    host.cambiarImpresion = false;
    // The host confirms in the ordinary way and no count was entered. That pair must not be turned
    // into a count of 0, which would store a shortage of the whole 1450.
    EXPECT_EQ(correr(datos(false)), CierreCajaFlow::Fin::cerrado);
    EXPECT_FALSE(pasos().contains("pin"));
    EXPECT_FALSE(pasos().contains("ticket")) << "the print switch was turned off";
    EXPECT_FALSE(repo->contadoGuardado.has_value()) << "nothing counted is stored as nothing counted";
    EXPECT_FALSE(repo->diferenciaGuardada.has_value());
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].metodoAutorizacion, QString("admin_directo"));
    EXPECT_EQ(registros[0].idAdminAutorizador, QString("c1")) << "an administrator acting alone approves itself";
    EXPECT_EQ(registros[0].descripcion, QString("Cierre de turno de Ana. Efectivo contado: Sin conteo"));
    // The amount of the record is a plain number, so it can't show that there was no count; the
    // description has to say it.
    EXPECT_DOUBLE_EQ(registros[0].monto, 0.0) << "no count, no amount counted";
}

// The real ledger step over a backend that never answers: the close signs out once its bound has passed.
TEST_F(CierreCajaFlowTest, TheLedgerStepNeverHoldsTheCloseBeyondItsBound) {
    korvel::test::FaultProxy proxy(korvel::test::localPlatform().supabaseUrl.toStdString());
    // Requests through this proxy stall instead of failing, so the booking can't end early with an
    // error and hide whether the bound works.
    korvel::test::FaultRule colgado;
    colgado.mode = korvel::test::FaultMode::stall;
    colgado.times = -1;
    proxy.addRule(colgado);
    auto store = korvel::data::openLocalObjectStore(_dir.filePath("libro.sqlite"));
    auto erp = std::make_shared<ErpProvider>(std::make_shared<korvel::data::ErpRepositoryImpl>(
        std::make_shared<korvel::data::ErpRemoteDataSource>(
            korvel::test::backendClientFor(proxy.url(), "sin-token", std::chrono::seconds(4))),
        std::make_shared<korvel::data::ErpLocalDataSource>(*store)));
    // Three times apart from one another: the bound of 300 ms, the check at 3000 ms and the
    // backend's time-out of 4 s. A run that ends before the check can't have waited for the
    // backend.
    servicios.ledger = std::make_shared<IngresoCorteLedgerErp>(erp, 300ms);
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(correr(datos(false)), CierreCajaFlow::Fin::cerrado);
    EXPECT_LT(reloj.elapsed(), 3000) << "ended by the bound, not by the backend's own time-out";
    EXPECT_EQ(pasos().back(), "logout:" + kMotivoCierre);
    EXPECT_EQ(host.salidas, 1);
    // The ledger holds a reference to the same provider, so it is let go first. Both go while the
    // local store and the proxy, declared earlier, still exist.
    servicios.ledger.reset();
    erp.reset(); // waits for the booking to give up on the backend
}

TEST_F(CierreCajaFlowTest, AnOfflineCloseIsPrintedAsPreliminaryAndStillSignsOut) {
    repo->enCola = true;
    auto d = datos();
    d.hayConteo = true;
    // The smallest denomination: it must reach the PIN dialog and the ticket as 0.5, neither
    // rounded away nor taken for an empty count.
    d.totalContado = 0.5;
    EXPECT_EQ(correr(d), CierreCajaFlow::Fin::cerrado);
    EXPECT_TRUE(host.hayConteoPedido);
    EXPECT_DOUBLE_EQ(host.contadoPedido, 0.5);
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_TRUE(tickets[0].esCierrePreliminarOffline);
    // The difference is 0.5 - 1450 = -1449.5. The fallback of 0 makes an absent difference fail
    // the check instead of reading an empty optional.
    EXPECT_DOUBLE_EQ(tickets[0].diferencia.value_or(0), 0.5 - 1450);
    EXPECT_TRUE(pasos().back().startsWith("logout:"));
}

TEST_F(CierreCajaFlowTest, AFlowHoldingTheLastReferenceToTheStateHolderEndsOnce) {
    // As at sign-out: the program lets go of the cash state holder while the flow still runs.
    std::weak_ptr<CortesCajaProvider> holder = cortes;
    // The fixture's own reference is dropped in the middle of the flow, during its sign-out step.
    // The steps that follow must manage with what the flow itself holds.
    servicios.logoutEmpleado = [this](const QString&) {
        cortes.reset();
        return ya();
    };
    std::optional<CierreCajaFlow::Fin> fin;
    auto* flujo = CierreCajaFlow::iniciar(servicios, &host, &host, datos(false));
    // Released after the start, since the flow takes its services from this object at that moment.
    // From here until the sign-out, the fixture and the flow hold the provider; afterwards the
    // flow is left with it.
    servicios.cortes.reset();
    QObject::connect(flujo, &CierreCajaFlow::terminado, [&](CierreCajaFlow::Fin f) { fin = f; });
    ASSERT_TRUE(korvel::test::waitUntil([&] { return fin.has_value(); }, 5s));
    EXPECT_EQ(*fin, CierreCajaFlow::Fin::cerrado);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return holder.expired(); }, 5s)) << "gone with the flow";
}

namespace {

// Puts the real screen on top of the flow fixture, so clicks lead to the same scripted services
// and the same recorded steps. The dialogs are now the real ones, answered by finding their
// buttons, so the scripted host takes no part in the close.
class CorteCajaScreenTest : public CierreCajaFlowTest {
protected:
    // The operator, the profile and the staff are read through callbacks, so changing them affects
    // a screen that already exists. The closing services are copied here, so changes to servicios
    // have to be made before this call.
    CorteCajaServicios serviciosPantalla() {
        CorteCajaServicios s;
        s.cortes = cortes;
        s.perfil = [this] { return perfil; };
        s.idNegocioActivo = [] { return std::optional<QString>("n1"); };
        s.operador = [this] { return operador; };
        s.empleados = [this] { return staff; };
        s.cierre = servicios;
        s.autorizacion.idNegocio = [] { return std::optional<QString>("n1"); };
        s.autorizacion.operador = [this] { return operador; };
        s.autorizacion.verificarPin = [this](const QString&, const QString& pin) {
            // Counted before the PIN is looked at, so pressing twice on one PIN can be told from a
            // single request.
            ++consultasPin;
            if (pin == "200002") {
                return ya(
                    ResultadoPinAutorizacion{ResultadoPinAutorizacion::Estado::autorizado, "Beto Admin", "a9", {}});
            }
            // No connection and a refusal are two different answers. The dialog may turn to the
            // operator's offline verifier after the first; after the second it must not, or a PIN
            // that the backend has withdrawn would go on working.
            return ya(ResultadoPinAutorizacion{sinRed ? ResultadoPinAutorizacion::Estado::sinConexion
                                                      : ResultadoPinAutorizacion::Estado::rechazado,
                                               {},
                                               {},
                                               {}});
        };
        s.autorizacion.alertaAdmin = [this](const AlertaCierreCaja& a) { alertas.push_back(a); };
        return s;
    }
    std::optional<UserProfile> perfil;
    std::optional<Empleado> operador;
    std::vector<Empleado> staff;
    int consultasPin = 0;
    bool sinRed = false;
    std::vector<AlertaCierreCaja> alertas;
};

// Carries a verifier derived from the cashier's own PIN, which lets the dialog check that PIN
// without a connection.
Empleado cajera() {
    Empleado e;
    e.id = "c1";
    e.nombre = "Ana López";
    e.rol = UserRole::cajero;
    e.offlinePinVerifier = korvel::core::PinHashHelper::computeOfflineVerifier("300003", "sal-n1", 100);
    return e;
}

// Has no offline verifier. The tests that use this operator close without reaching the PIN dialog.
Empleado administrador() {
    Empleado e;
    e.id = "a1";
    e.nombre = "Beto";
    e.rol = UserRole::admin;
    return e;
}

} // namespace

TEST_F(CorteCajaScreenTest, CashierCountsBlindAndClosesFromTheButton) {
    // Set before the screen is built, because the role decides which view it shows.
    operador = cajera();
    auto screen = std::make_unique<CorteCajaScreen>(serviciosPantalla());
    screen->resize(1100, 760);
    screen->show();
    ASSERT_TRUE(korvel::test::waitUntil([&] { return !screen->esperandoTotales(); }, 5s));
    QApplication::processEvents();
    EXPECT_EQ(screen->findChild<QWidget*>("CorteHeroEfectivoCard"), nullptr) << "cashiers count blind";
    EXPECT_NE(screen->findChild<QWidget*>("CorteCiegoBanner"), nullptr);
    EXPECT_EQ(screen->findChild<QWidget*>("CorteTabSelector"), nullptr);
    // The three movements set up by the fixture: one entry, one exit and one refund.
    EXPECT_EQ(screen->findChild<QLabel*>("pillMovimientos")->text(), "3 movs");
    EXPECT_EQ(screen->findChild<QToolButton*>("botonHistorial"), nullptr);
    EXPECT_NE(screen->findChild<QToolButton*>("botonRefrescar"), nullptr);

    auto* menos500 = screen->findChild<QToolButton*>("menos_500");
    EXPECT_FALSE(menos500->isEnabled()) << "minus disabled at 0";
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(screen->findChild<QToolButton*>("mas_500"), Qt::LeftButton);
    }
    QTest::mouseClick(screen->findChild<QToolButton*>("mas_0.5"), Qt::LeftButton);
    EXPECT_TRUE(menos500->isEnabled());
    EXPECT_EQ(screen->findChild<QLabel*>("subtotal_500")->text(), "$1,500");
    EXPECT_EQ(screen->findChild<QLabel*>("subtotal_0.5")->text(), "$0.50");
    EXPECT_EQ(screen->findChild<QLabel*>("totalContado")->text(), "$1,500.50");
    // One step up and one down must cancel out. The total read after the resize is still 1,500.50,
    // so this also shows that minus takes away a single unit.
    QTest::mouseClick(screen->findChild<QToolButton*>("mas_0.5"), Qt::LeftButton);
    QTest::mouseClick(screen->findChild<QToolButton*>("menos_0.5"), Qt::LeftButton);
    korvel::test::saveScreenshot(*screen, "caja_corte_cajero_tablet");
    // Below 750 wide the same blind count in one column.
    screen->resize(420, 860);
    QApplication::processEvents();
    EXPECT_EQ(screen->findChild<QWidget*>("CorteHeroEfectivoCard"), nullptr);
    EXPECT_EQ(screen->findChild<QLabel*>("totalContado")->text(), "$1,500.50");
    korvel::test::saveScreenshot(*screen, "caja_corte_cajero_phone");
    screen->resize(1100, 760);
    QApplication::processEvents();

    // Close: confirmation, then a PIN. A wrong PIN is refused; the cashier's own PIN works offline.
    sinRed = true;
    QTest::mouseClick(screen->findChild<QPushButton*>("botonCerrarCaja"), Qt::LeftButton);
    // The second click stands for an impatient operator; it must not start another flow, which the
    // count of closes at the end confirms.
    QTest::mouseClick(screen->findChild<QPushButton*>("botonCerrarCaja"), Qt::LeftButton);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return screen->findChild<ConfirmarCierreDialog*>() != nullptr; }, 5s));
    auto* confirmar = screen->findChild<ConfirmarCierreDialog*>();
    korvel::test::saveScreenshot(*confirmar, "caja_corte_confirmacion");
    QTest::mouseClick(confirmar->findChild<QPushButton*>("siCerrar"), Qt::LeftButton);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return screen->findChild<AutorizacionCierreDialog*>() != nullptr; }, 5s));
    auto* pin = screen->findChild<AutorizacionCierreDialog*>();
    EXPECT_EQ(pin->findChild<QLabel*>("contadoAutorizacion")->text(), "$1500.50");
    // The letter is dropped, which leaves four digits. That is too short to check, so the message
    // asks for six and no approval is attempted.
    QTest::keyClicks(pin->campoPin(), "12a34");
    QTest::keyClick(pin->campoPin(), Qt::Key_Return);
    EXPECT_EQ(pin->error(), "Ingresa tu PIN de 6 dígitos.");
    // Completes the four digits already in the field to six. The PIN is now well formed but wrong,
    // and the verifier turns it down.
    QTest::keyClicks(pin->campoPin(), "56");
    QTest::keyClick(pin->campoPin(), Qt::Key_Return);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return !pin->verificando(); }, 5s));
    EXPECT_EQ(pin->error(), "PIN incorrecto. Ingresa tu PIN de 6 dígitos.");
    EXPECT_EQ(pin->campoPin()->text(), "123456") << "the PIN stays";
    korvel::test::saveScreenshot(*pin, "caja_corte_autorizacion");
    // The backend refuses the stored PIN (changed since, or the role was taken away): no fallback on it.
    sinRed = false;
    pin->campoPin()->clear();
    QTest::keyClicks(pin->campoPin(), "300003");
    QTest::mouseClick(pin->botonAutorizar(), Qt::LeftButton);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return !pin->verificando(); }, 5s));
    EXPECT_EQ(pin->error(), "PIN incorrecto. Ingresa tu PIN de 6 dígitos.");
    EXPECT_EQ(repo->cierres, 0);
    sinRed = true;
    pin->campoPin()->clear();
    QTest::keyClicks(pin->campoPin(), "300003");
    QTest::mouseClick(pin->botonAutorizar(), Qt::LeftButton);
    // Waits for both the stored close and the ticket, because the ticket comes after the close and
    // may still be on its way when the count changes.
    ASSERT_TRUE(korvel::test::waitUntil([&] { return repo->cierres == 1 && tickets.size() == 1; }, 5s));
    ASSERT_TRUE(korvel::test::waitUntil([&] { return pasos().join('|').contains("logout"); }, 5s));
    EXPECT_EQ(repo->contadoGuardado, 1500.5);
    ASSERT_EQ(alertas.size(), 1u);
    EXPECT_EQ(alertas[0].idCajero, "c1") << "offline: the operator approves with their own PIN";
    // The difference is 1500.50 - 1450 = 50.50; a surplus is written without a sign.
    EXPECT_EQ(alertas[0].motivo, "Cierre de turno autorizado por Ana López (Dif: $50.50)");
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].nombreAdminAutorizador, QString("Ana López"));
    EXPECT_EQ(repo->cierres, 1) << "two taps, one close";
}

// Every denomination left at 0: the confirmation says nothing was counted, and each of its three answers is
// taken at its word. Expected cash 1,450 (float 500 + cash sales 1,200 + entries 100 - exits 300 - refunds 50).
struct CasoSinConteo {
    // The object name of the button to press in the confirmation.
    const char* boton;
    // False for the answer that goes back to counting; the expected figures below it are then not
    // looked at.
    bool cierra;
    // Empty when nothing was counted, 0 when the operator confirms an empty drawer. Both close the
    // register, yet they are stored differently.
    std::optional<double> contado;
    std::optional<double> diferencia;
    const char* bitacora;
};

// Joins the screen fixture with the parameter, so every answer starts from a freshly opened
// register.
class CierreSinConteoTest : public CorteCajaScreenTest, public ::testing::WithParamInterface<CasoSinConteo> {};

TEST_P(CierreSinConteoTest, TheConfirmationSaysNothingWasCountedAndClosesOnlyAsChosen) {
    const CasoSinConteo& caso = GetParam();
    operador = administrador();
    // The cut belongs to the cashier while the administrator is signed in; the staff list is where
    // the screen finds the cashier's name for the record.
    staff = {cajera()};
    auto screen = std::make_unique<CorteCajaScreen>(serviciosPantalla());
    screen->resize(1100, 760);
    screen->show();
    QPushButton* cerrar = nullptr;
    ASSERT_TRUE(korvel::test::waitUntil(
        [&] {
            // Looked up again on every pass, because the screen may rebuild its widgets while the
            // totals arrive and an earlier pointer could then refer to a deleted button.
            cerrar = screen->findChild<QPushButton*>("botonCerrarCaja");
            return !screen->esperandoTotales() && cerrar != nullptr && cerrar->isVisible();
        },
        5s));
    QTest::mouseClick(cerrar, Qt::LeftButton);
    ConfirmarCierreDialog* confirmar = nullptr;
    ASSERT_TRUE(korvel::test::waitUntil([&] { return (confirmar = screen->findChild<ConfirmarCierreDialog*>()); }, 5s));
    auto* aviso = confirmar->findChild<QLabel*>("avisoSinConteo");
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->text().startsWith("No contaste el efectivo")) << aviso->text().toStdString();
    // A plain yes would be ambiguous here, as it could mean either "no count" or "a count of
    // zero". Each meaning has a button of its own instead.
    EXPECT_EQ(confirmar->findChild<QPushButton*>("siCerrar"), nullptr) << "no plain yes with nothing counted";
    EXPECT_EQ(confirmar->findChild<QPushButton*>("confirmarConteoCero")->text(), "Confirmar conteo de $0.00");
    korvel::test::saveScreenshot(*confirmar, "caja_corte_confirmacion_sin_conteo");
    QTest::mouseClick(confirmar->findChild<QPushButton*>(caso.boton), Qt::LeftButton);
    if (!caso.cierra) {
        ASSERT_TRUE(
            korvel::test::waitUntil([&] { return screen->findChild<ConfirmarCierreDialog*>() == nullptr; }, 5s));
        // Leaves time for an unwanted close to show itself; checking right after the dialog goes
        // could pass too early.
        QTest::qWait(50);
        EXPECT_EQ(repo->cierres, 0) << "back to count: nothing closed";
        EXPECT_TRUE(screen->findChild<QPushButton*>("botonCerrarCaja")->isEnabled());
        return;
    }
    ASSERT_TRUE(korvel::test::waitUntil([&] { return pasos().join('|').contains("logout"); }, 5s));
    EXPECT_EQ(repo->cierres, 1);
    EXPECT_EQ(repo->contadoGuardado, caso.contado);
    EXPECT_EQ(repo->diferenciaGuardada, caso.diferencia);
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(tickets[0].efectivoContado, caso.contado);
    EXPECT_EQ(tickets[0].diferencia, caso.diferencia);
    EXPECT_DOUBLE_EQ(tickets[0].efectivoEsperado, 1450);
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].descripcion, QString(caso.bitacora));
    const auto& detalles = registros[0].detallesJson;
    // The JSON must hold null for an absent count, not 0 and not a number made up for it, so a
    // reader of the record can tell the two closes apart.
    EXPECT_EQ(detalles["efectivo_contado"].is_null(), !caso.contado.has_value()) << detalles.dump();
    EXPECT_EQ(detalles["diferencia"].is_null(), !caso.diferencia.has_value()) << detalles.dump();
}

// Going back, closing without a count and confirming zero. In the last one the difference is 0 -
// 1450 = -1450, the whole expected amount short.
INSTANTIATE_TEST_SUITE_P(
    Respuestas, CierreSinConteoTest,
    ::testing::Values(CasoSinConteo{"volverAContar", false, std::nullopt, std::nullopt, ""},
                      CasoSinConteo{"cerrarSinConteo", true, std::nullopt, std::nullopt,
                                    "Cierre de turno de Ana López. Efectivo contado: Sin conteo"},
                      CasoSinConteo{"confirmarConteoCero", true, 0.0, -1450.0,
                                    "Cierre de turno de Ana López. Efectivo contado: $0.00 (Diferencia: -$1450.00)"}));

TEST_F(CorteCajaScreenTest, AdministratorSeesExpectedAmountsPicksACashierAndClosedAndRestrictedViews) {
    operador = administrador();
    staff = {cajera()};
    // An entry by transfer must raise the transfer card to 70 and leave the expected cash at
    // 1,450, since the money never reached the drawer.
    repo->movimientosCorte.push_back(movimiento("t", TipoMovimientoCaja::entrada, 70, "transferencia"));
    // The provider has already loaded the movements during SetUp, so the one added to the
    // repository has to be fetched by reloading the cut.
    const QFuture<void> recarga = cortes->recargarMovimientos(QString("k1"));
    ASSERT_TRUE(korvel::test::waitUntil([&] { return recarga.isFinished(); }, 5s));
    cortes->setFocusedUsuarioId(QString("c1"));
    auto screen = std::make_unique<CorteCajaScreen>(serviciosPantalla());
    screen->resize(1100, 760);
    screen->show();
    ASSERT_TRUE(korvel::test::waitUntil([&] { return !screen->esperandoTotales(); }, 5s));
    QApplication::processEvents();
    auto* efectivo = screen->findChild<QWidget*>("CorteHeroEfectivoCard");
    ASSERT_NE(efectivo, nullptr);
    EXPECT_EQ(efectivo->findChild<QLabel*>("esperado")->text(), "$1,450");
    auto* transferencias = screen->findChild<QWidget*>("CorteHeroTransferenciasCard");
    EXPECT_EQ(transferencias->findChild<QLabel*>("esperado")->text(), "$70");
    EXPECT_EQ(screen->findChild<QWidget*>("CorteCiegoBanner"), nullptr);
    EXPECT_NE(screen->findChild<QToolButton*>("botonHistorial"), nullptr);
    EXPECT_NE(screen->findChild<QWidget*>("CorteTabSelector"), nullptr);
    QTest::mouseClick(screen->findChild<QPushButton*>("tab1"), Qt::LeftButton);
    // The tab's content is filled in after the click, so the wait covers both the selected tab and
    // the new row.
    ASSERT_TRUE(korvel::test::waitUntil(
        [&] { return screen->tabActual() == 1 && screen->findChild<QWidget*>("movimiento_t"); }, 5s));
    EXPECT_NE(screen->findChild<QWidget*>("movimiento_t")->findChild<QLabel*>("badgeTransferencia"), nullptr);
    korvel::test::saveScreenshot(*screen, "caja_corte_admin_tablet");

    // Phone face: one column, actions at the foot.
    screen->resize(420, 800);
    // The narrow layout is complete once the left column of the wide one has gone, and not as soon
    // as the flag changes.
    ASSERT_TRUE(korvel::test::waitUntil(
        [&] { return !screen->usaTableta() && screen->findChild<QWidget*>("columnaIzquierda") == nullptr; }, 5s));
    QApplication::processEvents();
    korvel::test::saveScreenshot(*screen, "caja_corte_admin_phone");

    // Another cashier without a register: the closed view, its count and close button gone.
    // The administrator picks another cashier in the drop-down; "zz" has no register.
    staff.push_back(cajera());
    staff.back().id = "zz";
    staff.back().nombre = "Zoe";
    // The staff list is a plain member of the test and announces no change, so the screen has to
    // be told to rebuild before the selector can hold the new entry.
    screen->programarReconstruccion();
    QApplication::processEvents();
    auto* combo = screen->findChild<QComboBox*>("selectorCajero");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentData().toString(), "c1");
    combo->setCurrentIndex(combo->findData(QString("zz")));
    // Changing the index from code doesn't emit activated, which Qt reserves for a choice made by
    // the user; it is emitted by hand so that the screen reacts as to a real selection.
    emit combo->activated(combo->currentIndex());
    ASSERT_TRUE(korvel::test::waitUntil([&] { return screen->findChild<QWidget*>("CajaCerradaView") != nullptr; }, 5s));
    EXPECT_EQ(screen->findChild<QPushButton*>("botonCerrarCaja"), nullptr);
    EXPECT_EQ(screen->findChild<CorteConteoFisicoTab*>(), nullptr);
    EXPECT_EQ(screen->findChild<QPushButton*>("botonAperturar")->text(), "Aperturar esta caja");
    EXPECT_EQ(screen->findChild<QLabel*>("tituloTurno")->text(), "Turno Cerrado");
    korvel::test::saveScreenshot(*screen, "caja_corte_cerrada_phone");

    // A waiter sees only the restricted view.
    Empleado mesero;
    mesero.id = "m1";
    mesero.nombre = "Mesero";
    mesero.rol = UserRole::mesero;
    operador = mesero;
    // A separate screen built with the waiter as operator. The header must be absent too, so that
    // no shift or cashier is shown to a role without access.
    CorteCajaScreen restringida(serviciosPantalla());
    restringida.resize(800, 600);
    EXPECT_NE(restringida.findChild<QWidget*>("CorteAccesoRestringidoView"), nullptr);
    EXPECT_EQ(restringida.findChild<QWidget*>("CorteHeader"), nullptr);
}

TEST_F(CorteCajaScreenTest, AnAdministratorOpensTheHistoryPageAndTheReportOfTheShownCut) {
    operador = administrador();
    staff = {cajera()};
    cortes->setFocusedUsuarioId(QString("c1"));
    // A local copy that hides the fixture's member of the same name; it carries the screen's
    // services, with the history page added.
    auto servicios = serviciosPantalla();
    servicios.historial = [] {
        auto* pagina = new QLabel("historial");
        pagina->setObjectName("paginaHistorial");
        return pagina;
    };
    // The screen is pushed onto a real stack because the history button opens its page on the
    // stack that holds the screen.
    PageStack pila(new QWidget);
    pila.resize(1100, 760);
    pila.show();
    auto* screen = qobject_cast<CorteCajaScreen*>(pila.push([&] { return new CorteCajaScreen(servicios); }));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return !screen->esperandoTotales(); }, 5s));
    QApplication::processEvents();

    // The report of the cut on screen: its shift code, the float and the expected cash.
    auto* reporte = screen->findChild<QToolButton*>("botonReporte");
    ASSERT_NE(reporte, nullptr);
    QTest::mouseClick(reporte, Qt::LeftButton);
    InformeCorteCajaDialog* informe = nullptr;
    ASSERT_TRUE(korvel::test::waitUntil([&] {
        // The report is a window of its own, so it is searched for among the top-level widgets and
        // not below the screen. Visibility is required too, since a hidden dialog could still be
        // in the list.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if ((informe = qobject_cast<InformeCorteCajaDialog*>(w)) && informe->isVisible()) {
                return true;
            }
        }
        return false;
    }));
    // The id "k1" has fewer than the five characters the code normally takes, so the whole id is
    // used.
    EXPECT_EQ(informe->codigoTurno(), "T-K1");
    EXPECT_EQ(informe->findChild<QLabel*>("esperadoInforme")->text(), "$1,450.00");
    informe->close();

    QTest::mouseClick(screen->findChild<QToolButton*>("botonHistorial"), Qt::LeftButton);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return pila.findChild<QWidget*>("paginaHistorial") != nullptr; }));
}

TEST_F(CorteCajaScreenTest, PinDialogTakesTheBackendsApproverAndSendsOnce) {
    operador = cajera();
    // Built without the screen, to test the dialog alone: no count was made, the amount passed is
    // 0 and the expected cash is 1450.
    AutorizacionCierreDialog dialogo(serviciosPantalla().autorizacion, "Ana López", false, "k1", 0, 1450);
    dialogo.show();
    // The 0 passed in is not displayed as an amount, because the dialog was told that there is no
    // count.
    EXPECT_EQ(dialogo.findChild<QLabel*>("contadoAutorizacion")->text(), "Corte Ciego");
    // Seven digits are typed and the last is cut off. The six that remain are the PIN that the
    // scripted check accepts.
    QTest::keyClicks(dialogo.campoPin(), "2000029");
    EXPECT_EQ(dialogo.campoPin()->text(), "200002") << "six digits at most";
    QTest::keyClick(dialogo.campoPin(), Qt::Key_Return);
    // A second Return while the first check may still be running; the single request counted below
    // shows that it was ignored.
    QTest::keyClick(dialogo.campoPin(), Qt::Key_Return);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return dialogo.resultado().has_value(); }, 5s));
    EXPECT_EQ(consultasPin, 1);
    EXPECT_EQ(dialogo.resultado()->idAutorizador, "a9") << "the PIN owner's id, not the operator's";
    EXPECT_EQ(dialogo.resultado()->nombreAutorizador, "Beto Admin");
    ASSERT_EQ(alertas.size(), 1u);
    EXPECT_EQ(alertas[0].motivo, "Cierre de turno autorizado por Beto Admin (Dif: Sin conteo)");
    // The alert leaves the count and the difference empty, although the dialog received 0 as the
    // amount; sending that 0 would report a shortage of 1450.
    EXPECT_FALSE(alertas[0].efectivoContado.has_value()) << "nothing counted is told as nothing counted";
    EXPECT_FALSE(alertas[0].diferencia.has_value());
    EXPECT_DOUBLE_EQ(alertas[0].efectivoEsperado, 1450);
}

TEST(VentasPendientesCierreDialogTest, SelectionSummaryAndResult) {
    // The total is made of what is still owed, (350 - 100) + 80.50 + 20 = 350.50, and not of the
    // full price of the sales.
    VentasPendientesCierreDialog dialogo({venta("v1", 350, 100, "MESA 4"), venta("v2", 80.5), venta("v3", 20)});
    dialogo.resize(560, 600);
    dialogo.show();
    EXPECT_EQ(dialogo.findChild<QLabel*>("resumenPendientes")->text(), "3 cuentas abiertas");
    EXPECT_EQ(dialogo.findChild<QLabel*>("totalPendientes")->text(), "Total: $350.50");
    auto* aplicar = dialogo.findChild<QPushButton*>("aplicar");
    EXPECT_EQ(aplicar->text(), "Dejar todas pendientes");
    EXPECT_EQ(dialogo.findChild<QLabel*>("piePendientes")->text(), "3 pendientes en POS");
    // The last sale is picked before the first, so the order of the result can be told apart from
    // the order of the clicks.
    QTest::mouseClick(dialogo.findChild<QPushButton*>("venta_v3"), Qt::LeftButton);
    QTest::mouseClick(dialogo.findChild<QPushButton*>("venta_v1"), Qt::LeftButton);
    EXPECT_EQ(aplicar->text(), "Aplicar (2 crédito · 1 pend.)");
    EXPECT_EQ(dialogo.findChild<QLabel*>("pieCredito")->text(), "2 a crédito (libera mesa)");
    // With the third sale picked as well, nothing is left to select, and the button for all sales
    // turns into the one that clears them.
    QTest::mouseClick(dialogo.findChild<QPushButton*>("venta_v2"), Qt::LeftButton);
    EXPECT_EQ(dialogo.findChild<QPushButton*>("todasACredito")->text(), "Desmarcar todas");
    korvel::test::saveScreenshot(dialogo, "caja_corte_pendientes");
    QTest::mouseClick(dialogo.findChild<QPushButton*>("todasACredito"), Qt::LeftButton);
    EXPECT_EQ(aplicar->text(), "Dejar todas pendientes");
    // After clearing, the same two are picked again in reverse order. This also shows that a
    // cleared sale can be selected once more.
    QTest::mouseClick(dialogo.findChild<QPushButton*>("venta_v3"), Qt::LeftButton);
    QTest::mouseClick(dialogo.findChild<QPushButton*>("venta_v1"), Qt::LeftButton);
    QTest::mouseClick(aplicar, Qt::LeftButton);
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    const auto elegidas = dialogo.seleccionadas();
    ASSERT_EQ(elegidas.size(), 2u);
    EXPECT_EQ(elegidas[0].idVenta, "v1") << "in the list's order";
    EXPECT_EQ(elegidas[1].idVenta, "v3");
}

TEST_F(CorteCajaScreenTest, DrawerEntryOpensTheClosingScreenFromTheHomeScreen) {
    operador = cajera();
    // The factory captures this fixture, so the registration must not outlast the test.
    registerNavigationScreen(QStringLiteral("cash"),
                             [this](const NavigationContext&) { return new CorteCajaScreen(serviciosPantalla()); });
    DrawerState state;
    state.rolOperador = UserRole::cajero;
    state.nombreNegocio = QStringLiteral("Taquería La Esquina");
    HomeScreen home(state);
    home.resize(420, 800);
    home.show();
    // Gives the home screen the provider with the cashier's open register; the layout checked
    // below depends on it.
    home.setCaja({cortes, {}});
    QApplication::processEvents();
    ASSERT_EQ(home.layoutShown(), HomeScreen::Layout::phone) << "the cashier's register is open";
    QTest::mouseClick(home.findChild<QToolButton*>("menuButton"), Qt::LeftButton);
    QTest::mouseClick(home.drawer()->findChild<QPushButton*>("nav_cash"), Qt::LeftButton);
    auto* screen = qobject_cast<CorteCajaScreen*>(home.pages()->top());
    // Removed before the assertion that follows, because a failed one returns from the test at
    // once and would leave the factory registered with a fixture that no longer exists.
    unregisterNavigationScreen(QStringLiteral("cash"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return !screen->esperandoTotales(); }, 5s));
    EXPECT_EQ(screen->vista(), corte::Vista::cajero);
    QTest::mouseClick(screen->findChild<QToolButton*>("botonCerrarPantalla"), Qt::LeftButton);
    // Closing the screen takes it off the stack, which leaves the home screen with no page above
    // it.
    EXPECT_EQ(home.pages()->depth(), 0);
}

// "Operar en una caja abierta" is offered to an administrator looking at a cashier without a register while
// other registers are open; the chosen register is then the one shown. Never to a cashier.
TEST_F(CorteCajaScreenTest, AdministratorOperatesAnOpenRegisterFromTheClosedView) {
    Empleado admin;
    admin.id = "a1";
    admin.nombre = "Beto";
    admin.rol = UserRole::admin;
    operador = admin;
    Empleado zoe = cajera();
    zoe.id = "zz";
    zoe.nombre = "Zoe";
    staff = {cajera(), zoe};
    FuentesGuardiaCaja guardia;
    // A plain pointer with no ownership: the fixture's shared_ptr keeps the provider alive for as
    // long as the selection dialog can use it.
    guardia.cortes = cortes.get();
    guardia.actor = [] { return ActorCaja{UserRole::admin, QStringLiteral("a1")}; };
    guardia.personal = [this] { return staff; };
    guardia.idPerfil = [] { return QStringLiteral("a1"); };
    guardia.nombrePerfil = [] { return QStringLiteral("Beto"); };
    auto s = serviciosPantalla();
    s.elegirCajaAbierta = [guardia](QWidget* contexto) { return DialogoSeleccionCajaCobro::show(contexto, guardia); };
    // The focus is put on the user without a register before the screen is built, so it opens in
    // the closed view although "c1" has an open cut.
    cortes->setFocusedUsuarioId(QString("zz"));
    QWidget ventana;
    ventana.resize(1100, 760);
    // The window is the parent, so it owns the screen, and the dialog is later found by searching
    // below it.
    auto* screen = new CorteCajaScreen(s, &ventana);
    screen->resize(1100, 760);
    ventana.show();
    ASSERT_TRUE(korvel::test::waitUntil([&] { return screen->findChild<QWidget*>("CajaCerradaView") != nullptr; }, 5s));
    auto* operar = screen->findChild<QPushButton*>("botonOperarAbierta");
    ASSERT_NE(operar, nullptr);
    EXPECT_EQ(operar->text(), "Operar en una caja abierta");
    korvel::test::saveScreenshot(*screen, "caja_corte_cerrada_admin_tablet");
    QTest::mouseClick(operar, Qt::LeftButton);
    DialogoSeleccionCajaCobro* dialogo = nullptr;
    ASSERT_TRUE(korvel::test::waitUntil(
        [&] {
            dialogo = ventana.findChild<DialogoSeleccionCajaCobro*>();
            return dialogo != nullptr && dialogo->isVisible();
        },
        5s));
    // One tile, for the one register that is open.
    ASSERT_EQ(dialogo->tiles().size(), 1u);
    QTest::mouseClick(dialogo->tiles()[0], Qt::LeftButton);
    ASSERT_TRUE(korvel::test::waitUntil(
        [&] { return !screen->esperandoTotales() && screen->findChild<QPushButton*>("botonCerrarCaja") != nullptr; },
        5s));
    EXPECT_EQ(screen->findChild<QLabel*>("estadoCaja")->text(), "ABIERTO");
    // The choice moves the focus from "zz" to the owner of the chosen register, and the selector
    // has to follow.
    EXPECT_EQ(screen->findChild<QComboBox*>("selectorCajero")->currentData().toString(), "c1");

    // A cashier without a register of their own is never offered the other open registers.
    operador = zoe;
    // Listening starts again under the cashier's own id, since the provider's view of the
    // registers depends on who is asking. The refresh is waited for so that the next screen
    // doesn't work from the earlier state.
    cortes->startEscuchaCortes("n1", QString("zz"), UserRole::cajero);
    const QFuture<void> f = cortes->refrescarCortesActivos();
    ASSERT_TRUE(korvel::test::waitUntil([&] { return f.isFinished(); }, 5s));
    QApplication::processEvents();
    // There must be a register open elsewhere at this point; without one the button would be
    // absent for another reason and the check below would prove nothing.
    ASSERT_FALSE(cortes->cortesRegularesActivos().empty());
    CorteCajaScreen propia(s);
    propia.resize(1100, 760);
    ASSERT_NE(propia.findChild<QWidget*>("CajaCerradaView"), nullptr);
    EXPECT_EQ(propia.findChild<QPushButton*>("botonOperarAbierta"), nullptr);
    EXPECT_EQ(propia.findChild<QPushButton*>("botonAperturar")->text(), "Aperturar mi caja");
}

// Each movement row reprints its voucher with the shown cashier's name; the authoriser comes from the
// concept's mark.
TEST_F(CorteCajaScreenTest, MovementRowsReprintTheirVoucher) {
    operador = cajera();
    std::vector<std::pair<QString, QString>> reimpresos;
    auto s = serviciosPantalla();
    // Stands in for the printing and keeps the movement's id and the name handed over, so a
    // reprint under another cashier's name would be seen.
    s.reimprimirMovimiento = [&](QWidget*, const MovimientoCaja& m, const QString& nombre) {
        reimpresos.emplace_back(m.idMovimiento, nombre);
    };
    CorteCajaScreen screen(s);
    screen.resize(1100, 760);
    screen.show();
    ASSERT_TRUE(korvel::test::waitUntil([&] { return screen.findChild<QWidget*>("movimiento_s") != nullptr; }, 5s));
    // Rows are named after the movement's id, so the button is looked up inside this row; the
    // other rows may have a button with the same name.
    auto* fila = screen.findChild<QWidget*>("movimiento_s");
    auto* reimprimir = fila->findChild<QToolButton*>("reimprimir");
    ASSERT_NE(reimprimir, nullptr);
    EXPECT_EQ(reimprimir->toolTip(), "Reimprimir comprobante");
    QTest::mouseClick(reimprimir, Qt::LeftButton);
    ASSERT_EQ(reimpresos.size(), 1u);
    EXPECT_EQ(reimpresos[0].first, "s");
    EXPECT_EQ(reimpresos[0].second, "Ana López");

    // The authoriser is the text after the mark up to the closing bracket, trimmed. An empty name
    // gives no authoriser, and so does a mark with other wording. A mark without its closing
    // bracket still yields the name.
    const struct {
        const char* concepto;
        std::optional<QString> autorizador;
    } casos[] = {
        {"Pago de gas [Autorizado por Beto Admin]", QString("Beto Admin")},
        {"[Autorizado por  Lupe ] resto", QString("Lupe")},
        {"Retiro [Autorizado por]", std::nullopt},
        {"Pago de gas", std::nullopt},
        {"[Cancelado - Aprobado por Beto]", std::nullopt},
        {"Sin cierre [Autorizado por Ana", QString("Ana")},
        // The movement dialog's mark: the name ends before the time.
        {"[Autorizado por Marisol Ruiz a las 03:07 PM] Hielo", QString("Marisol Ruiz")},
        {"[Autorizado por Ana María López a las 3:15 PM] Pago de gas", QString("Ana María López")},
        {"[Autorizado por Ana a las 12:05 AM] Retiro de propinas · Meseros [Cajita:x]", QString("Ana")},
        {"[Autorizado por Luis] Pago a las 5", QString("Luis")},
    };
    for (const auto& c : casos) {
        // The part from "a las" onwards is dropped inside the mark alone: a time mentioned later
        // in the concept must not shorten or change the name.
        EXPECT_EQ(ReimpresionComprobantesHelper::autorizadorDeConcepto(QString::fromUtf8(c.concepto)), c.autorizador)
            << c.concepto;
    }
}
