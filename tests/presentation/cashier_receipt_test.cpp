// The cash-printer cascade, the customer receipt on virtual printers, the drawer pulse, the station picker
// and the cash documents' copies.

#include "app/presentation/providers/printers/cashier_receipt_coordinator.h"
#include "app/presentation/widgets/snack_bar.h"

#include "tests/presentation/print_dispatch_fixture.h"

#include <QThreadPool>

#include <condition_variable>

namespace korvel::ui {
namespace {

using core::json::Json;
using domain::Empleado;
using domain::EstacionCaja;
using domain::PrinterConfig;
using domain::PrinterRole;
using domain::PrinterType;
using domain::UserRole;
using test_print::PrintDispatchFixture;

// The drawer test requires a job to equal these bytes exactly, while the document tests only look
// for them inside a longer job.
const QByteArray kPulso = QByteArray::fromHex("1b700019fa1b700119fa");

// The defaults give an active-by-default network printer for the cash role. The name is derived
// from the id, so id "B" appears in notices as "Impresora B".
PrinterConfig impresora(const QString& id, PrinterRole role = PrinterRole::cajero,
                        PrinterType type = PrinterType::network) {
    PrinterConfig p;
    p.id = id;
    p.name = QStringLiteral("Impresora ") + id;
    p.type = type;
    p.address = QStringLiteral("127.0.0.1");
    p.role = role;
    return p;
}

// Sets tieneImpresora even when the printer list is empty, and passes the result through
// normalizada() last, so the tests work with a normalised station. Ids in apagadas name printers
// of this station that are switched off.
EstacionCaja caja(const QString& id, std::vector<PrinterConfig> printers, bool activa = true,
                  QStringList apagadas = {}) {
    EstacionCaja c;
    c.id = id;
    c.nombre = QStringLiteral("Caja ") + id;
    c.tieneImpresora = true;
    c.impresoras = std::move(printers);
    c.impresorasApagadas = std::move(apagadas);
    c.activa = activa;
    return c.normalizada();
}

// The id is what printers refer to in idEmpleadoCajero. The name stays "Ana" whatever the role, so
// a test that needs an administrator changes only the id and the role.
Empleado cajero(const QString& id, UserRole rol = UserRole::cajero) {
    Empleado e;
    e.id = id;
    e.nombre = QStringLiteral("Ana");
    e.rol = rol;
    return e;
}

// Reduces printers to their ids in the order given, so comparing the result checks the order as
// well as the membership.
QStringList ids(const std::vector<PrinterConfig>& printers) {
    QStringList out;
    for (const auto& p : printers) {
        out << p.id;
    }
    return out;
}

// Runs cascada() on one prepared input per row. The rows follow the order of the cascade's steps,
// and several also hold a printer that a later step would pick, which shows that the earlier step
// wins or stops the search.
TEST(CashierCascadeTest, EachRowOfTheCascadeInOrder) {
    struct Row {
        const char* name;
        // Fills in only what its row needs. Each row starts from a new input, so nothing set here
        // reaches the next one.
        std::function<void(CashierCascadeInput&)> preparar;
        QStringList impresoras;
        QString origen;
        // Set when the answer came from a station, including an inactive one that stopped the
        // search. It is nullopt when the printer was found by profile, link, terminal or general
        // role.
        std::optional<QString> nombreCaja;
    };
    const std::vector<Row> rows{
        {"an inactive pinned station stops with nothing",
         [](CashierCascadeInput& in) {
             // Printer "b" is available in the general list, yet the expected result is empty: an
             // inactive pinned station ends the search instead of falling through to later steps.
             in.localCaja = caja("1", {impresora("a")}, false);
             in.printers = {impresora("b")};
         },
         {},
         "Caja fijada en este equipo (desactivada)",
         QStringLiteral("Caja 1")},
        {"a pinned station with every printer off goes on to the assigned one",
         [](CashierCascadeInput& in) {
             // The station's only printer "a" is also in its switched-off list, so the station is
             // active but has nothing to print on. That is the case which moves on to the next
             // step, unlike an inactive station.
             in.localCaja = caja("1", {impresora("a")}, true, {"a"});
             in.cajas = {caja("2", {impresora("b")})};
             in.operador = cajero("ana");
             // The assignment is read from id_caja inside the operator's filtroKds, and it matches
             // the id of station 2.
             in.operador->filtroKds = Json{{"id_caja", "2"}};
         },
         {"b"},
         "Caja asignada a tu usuario",
         QStringLiteral("Caja 2")},
        {"an inactive assigned station stops with nothing",
         [](CashierCascadeInput& in) {
             // Station 3 is active and has a printer, so it would satisfy the later step for a
             // single active station. The empty result shows that an inactive assigned station
             // blocks that step too.
             in.cajas = {caja("2", {impresora("b")}, false), caja("3", {impresora("c")})};
             in.operador = cajero("ana");
             in.operador->filtroKds = Json{{"id_caja", "2"}};
         },
         {},
         "Caja asignada a tu usuario (desactivada)",
         QStringLiteral("Caja 2")},
        {"the only active station",
         [](CashierCascadeInput& in) {
             // Station 3 is flagged active but has no printers, and station 2 is still expected as
             // the only active one.
             in.cajas = {caja("2", {impresora("b")}), caja("3", {}, true)};
         },
         {"b"},
         "Única caja activa del negocio",
         QStringLiteral("Caja 2")},
        {"the profile's printer, live copy first",
         [](CashierCascadeInput& in) {
             in.operador = cajero("ana");
             // The profile carries its own copy of printer "p", under an old name, while the list
             // holds the current one. Printer "x" comes first in the list, so getting "p" shows
             // that the profile outranks list order.
             PrinterConfig vieja = impresora("p");
             vieja.name = QStringLiteral("vieja");
             in.operador->impresora = vieja;
             in.printers = {impresora("x"), impresora("p")};
         },
         {"p"},
         "Impresora asignada a tu perfil",
         std::nullopt},
        {"every printer linked to the user",
         [](CashierCascadeInput& in) {
             in.operador = cajero("ana");
             PrinterConfig a = impresora("a");
             // Both linked printers are expected, in list order, although one is a cash printer
             // and the other is mixed. The unlinked "x" is left out even though it comes first.
             a.idEmpleadoCajero = QStringLiteral("ana");
             PrinterConfig b = impresora("b", PrinterRole::mixta);
             b.idEmpleadoCajero = QStringLiteral("ana");
             in.printers = {impresora("x"), a, b};
         },
         {"a", "b"},
         "Impresora vinculada a tu usuario",
         std::nullopt},
        {"a USB printer of another terminal counts as local",
         [](CashierCascadeInput& in) {
             // Both printers carry the id of another terminal, so the isPrinterRemote below is
             // true for both. Only the USB one is still taken as local, although the Bluetooth one
             // is listed first.
             PrinterConfig bt = impresora("bt", PrinterRole::cajero, PrinterType::bluetooth);
             bt.deviceId = QStringLiteral("otro");
             PrinterConfig usb = impresora("usb", PrinterRole::cajero, PrinterType::usb);
             usb.deviceId = QStringLiteral("otro");
             in.printers = {bt, usb};
         },
         {"usb"},
         "Impresora local de este equipo",
         std::nullopt},
        {"a Bluetooth printer of another terminal does not",
         [](CashierCascadeInput& in) {
             // The printer is the same kind as in the row above but now stands alone. It is still
             // chosen, only by a later step, and the expected origin text is what tells the two
             // steps apart.
             PrinterConfig bt = impresora("bt", PrinterRole::cajero, PrinterType::bluetooth);
             bt.deviceId = QStringLiteral("otro");
             in.printers = {bt};
         },
         {"bt"},
         "Impresora general de caja",
         std::nullopt},
        {"only kitchen printers",
         [](CashierCascadeInput& in) {
             // The inactive printer comes first, so "k" is reached only if the last step skips
             // inactive ones. No printer here has a cash role, which leaves the earlier steps
             // without a candidate.
             PrinterConfig off = impresora("off", PrinterRole::cocina);
             off.activa = false;
             in.printers = {off, impresora("k", PrinterRole::cocina)};
         },
         {"k"},
         "Impresora activa predeterminada",
         std::nullopt},
        {"nothing", [](CashierCascadeInput&) {}, {}, "Sin impresora de caja configurada", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CashierCascadeInput in;
        in.deviceId = QStringLiteral("este");
        // A printer with no deviceId is not remote, and neither is one whose deviceId is "este".
        // In these rows only the printers marked "otro" count as belonging to another terminal.
        in.isPrinterRemote = [](const PrinterConfig& p) { return p.deviceId && *p.deviceId != QStringLiteral("este"); };
        row.preparar(in);
        const CashierPrinterResolution r = CashierReceiptCoordinator::cascada(in);
        EXPECT_EQ(ids(r.impresoras), row.impresoras);
        EXPECT_EQ(r.origen, row.origen);
        EXPECT_EQ(r.nombreCaja, row.nombreCaja);
    }
}

class CashierReceiptTest : public PrintDispatchFixture {
protected:
    // Builds a new sale on each call, so a test can change the id, folio or payment of its copy
    // without affecting another. The figures agree with each other: 2 units at 30 give the line's
    // 60, which is also the subtotal and the total.
    domain::Venta venta() const {
        domain::Venta v;
        v.idVenta = QStringLiteral("v-1");
        v.folio = QStringLiteral("A-12");
        v.idNegocio = QStringLiteral("neg-1");
        v.estadoVenta = domain::EstadoVenta::pagada;
        v.creadoEn = QDateTime(QDate(2026, 3, 9), QTime(13, 5));
        v.total = 60;
        v.subtotal = 60;
        domain::DetalleVenta l;
        l.idDetalle = QStringLiteral("l1");
        l.idVenta = v.idVenta;
        l.idProducto = QStringLiteral("taco");
        l.cantidad = 2;
        l.precioUnitario = 30;
        l.subtotal = 60;
        v.detalles = {l};
        return v;
    }
};

TEST_F(CashierReceiptTest, AReceiptPrintsOnEveryCashPrinterOneBarAndMarksTheSale) {
    const PrinterConfig a = impresoraVirtual(QStringLiteral("A"), PrinterRole::cajero);
    // Printer B stands for one that cannot be reached. It never appears among the jobs, and its
    // failure shows only in the notice.
    PrinterConfig b = impresoraApagada(QStringLiteral("B"));
    b.role = PrinterRole::cajero;
    operador = cajero("ana");
    PrinterConfig a2 = a;
    // Linking both printers to the operator makes the cascade return the two of them. The links
    // and the operator are in place before crear() is called.
    a2.idEmpleadoCajero = QStringLiteral("ana");
    b.idEmpleadoCajero = QStringLiteral("ana");
    guardarImpresoras({a2, b});
    crear();
    esperar(provider->printCashierTicket(&pantalla, venta()));
    ASSERT_EQ(impresorasDeTrabajos(), QStringList{"A"});
    // The folio may be a line of its own or part of a longer one. Either layout passes.
    EXPECT_TRUE(trabajos[0].lineas.contains(QStringLiteral("Folio: #A-12")) ||
                std::any_of(trabajos[0].lineas.begin(), trabajos[0].lineas.end(),
                            [](const QString& l) { return l.contains("A-12"); }));
    // One notice reports both outcomes: the printer that worked and the one that did not, with its
    // address. The kind is warning although a copy came out.
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].texto, QStringLiteral("Impreso en Impresora A. No se pudo conectar con la impresora de caja: "
                                              "Impresora B (127.0.0.1). Verifica que esté encendida y conectada."));
    EXPECT_EQ(avisos[0].tipo, SnackBar::Kind::warning);
    // One successful printer is enough to mark the sale as printed, even though B failed.
    EXPECT_TRUE(provider->esVentaTicketImpreso(QStringLiteral("v-1")));

    // A pre-bill never marks its sale.
    trabajos.clear();
    CashierTicketOptions precuenta;
    precuenta.esPrecuenta = true;
    domain::Venta otra = venta();
    // A different sale id is needed because v-1 is already marked by the first half. With the same
    // id, the check below could not tell a pre-bill that marks nothing from the earlier mark.
    otra.idVenta = QStringLiteral("v-2");
    esperar(provider->printCashierTicket(&pantalla, otra, precuenta));
    EXPECT_EQ(impresorasDeTrabajos(), QStringList{"A"});
    EXPECT_FALSE(provider->esVentaTicketImpreso(QStringLiteral("v-2")));
}

TEST_F(CashierReceiptTest, TheDrawerPulseByteForByteAndNoneForAnAdminAmongSeveralStations) {
    const PrinterConfig a = impresoraVirtual(QStringLiteral("A"), PrinterRole::cajero);
    guardarImpresoras({a});
    crear();
    auto abierto = provider->openCashDrawer(&pantalla, QStringLiteral("Cobro #A-12"));
    esperar(abierto);
    EXPECT_TRUE(abierto.result());
    ASSERT_EQ(trabajos.size(), 1u);
    // Equality, not contains: opening the drawer by itself sends the pulse and nothing else to the
    // printer.
    EXPECT_EQ(trabajos[0].bytes, kPulso);
    EXPECT_TRUE(avisos.empty());

    trabajos.clear();
    const PrinterConfig b = impresoraVirtual(QStringLiteral("B"), PrinterRole::cajero);
    guardarImpresoras({a, b});
    // Two active stations, each with its own printer, and an administrator assigned to neither. No
    // step of the cascade settles on one station, so there is no single drawer to open.
    Json cajas = Json::array({caja("1", {a}).toJson(), caja("2", {b}).toJson()});
    guardar(PrintersProvider::cajasKey("neg-1"), cajas);
    operador = cajero("jefe", UserRole::admin);
    crear();
    auto omitido = provider->openCashDrawer(&pantalla, QStringLiteral("Cobro #A-12"));
    esperar(omitido);
    // The omitted pulse is reported through the result: the future still completes, with false,
    // and no job is sent.
    EXPECT_FALSE(omitido.result());
    EXPECT_TRUE(trabajos.empty());

    // The same administrator is asked where a receipt goes; dismissing the picker prints nothing.
    respuestaSelector = {{}, true};
    esperar(provider->printCashierTicket(&pantalla, venta()));
    // The picker's title carries the folio. A single entry in the list also shows that the drawer
    // request above did not open a picker.
    EXPECT_EQ(titulosSelector, QStringList{"Ticket #A-12"});
    EXPECT_TRUE(trabajos.empty());
    EXPECT_TRUE(avisos.empty());
    // Choosing B prints there.
    respuestaSelector = {{b}, false};
    // The flag in respuestaSelector is now false, so the list with B counts as a choice. In the
    // previous answer it was true with an empty list, which stood for dismissing the picker.
    esperar(provider->printCashierTicket(&pantalla, venta()));
    EXPECT_EQ(impresorasDeTrabajos(), QStringList{"B"});
}

TEST_F(CashierReceiptTest, DocumentsOpenOnlyTheFirstDrawerAndTipVouchersGoCopyByCopy) {
    const PrinterConfig a = impresoraVirtual(QStringLiteral("A"), PrinterRole::cajero);
    // B takes 58 mm paper while A keeps the fixture's default, which the custom document below
    // sees as 80 mm. The difference is what lets that last part check the paper per printer.
    const PrinterConfig b = impresoraVirtual(QStringLiteral("B"), PrinterRole::cajero, QStringLiteral("58mm"));
    PrinterConfig a2 = a;
    PrinterConfig b2 = b;
    a2.idEmpleadoCajero = b2.idEmpleadoCajero = QStringLiteral("ana");
    guardarImpresoras({a2, b2});
    operador = cajero("ana");
    crear();
    auto propinas = provider->cashier()->printTipSettlementTicket(&pantalla, QStringLiteral("Ana"),
                                                                  QStringLiteral("Bote"), std::nullopt, 150.0);
    esperar(propinas);
    // The result counts printers, not copies: four jobs are sent, but to 2 printers, and the
    // notice gives the same number.
    EXPECT_EQ(propinas.result(), 2);
    // Both copies leave one printer before the next one starts, hence A, A, B, B and not A, B, A,
    // B.
    ASSERT_EQ(impresorasDeTrabajos(), (QStringList{"A", "A", "B", "B"}));
    for (int i = 0; i < 4; ++i) {
        // Jobs 0 and 2 are the first copies on A and on B and carry the pulse; jobs 1 and 3 are
        // second copies and do not. A printer's drawer therefore gets one pulse for its two
        // copies.
        EXPECT_EQ(trabajos[static_cast<size_t>(i)].bytes.contains(kPulso), i % 2 == 0) << i;
    }
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].texto, QStringLiteral("Comprobante de propina impreso en 2 impresoras."));

    trabajos.clear();
    // The tip voucher left a notice. Without clearing it, the count of 1 below would fail.
    avisos.clear();
    domain::MovimientoCaja movimiento;
    movimiento.tipo = domain::TipoMovimientoCaja::salida;
    movimiento.monto = 80;
    esperar(provider->cashier()->printMovimientoCajaTicket(&pantalla, movimiento, true, std::nullopt, false,
                                                           std::nullopt, QStringLiteral("Ana")));
    ASSERT_EQ(impresorasDeTrabajos(), (QStringList{"A", "B"}));
    // Here the pulse goes with the first printer only, unlike the tip vouchers, where each
    // printer's first copy carries it.
    EXPECT_TRUE(trabajos[0].bytes.contains(kPulso));
    EXPECT_FALSE(trabajos[1].bytes.contains(kPulso));
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].texto, QStringLiteral("Comprobante de salida impreso en 2 impresoras."));

    // A custom document is built for each printer's paper: "58..." is 58 mm, anything else 80 mm.
    QList<platform::escpos::PaperSize> papeles;
    auto custom = provider->cashier()->imprimirDocumentoCustom(
        &pantalla,
        [&papeles](platform::escpos::PaperSize paper) {
            // The callback records its argument in a local list captured by reference, so the list
            // must outlive the request. Waiting on the future before reading the list ensures
            // that.
            papeles << paper;
            // The hex escape ends at "@" because that is not a hex digit. Text starting with a
            // digit or a letter from a to f would be read as part of the escape.
            return QByteArray("\x1b@hola\n");
        },
        QStringLiteral("Nómina Ana"));
    esperar(custom);
    EXPECT_TRUE(custom.result());
    EXPECT_EQ(papeles, (QList<platform::escpos::PaperSize>{platform::escpos::PaperSize::mm80,
                                                           platform::escpos::PaperSize::mm58}));
}

TEST_F(CashierReceiptTest, WaitingTicketOnTheCashPrintersOrOnAKioskPrinterByItsLiveCopy) {
    const PrinterConfig a = impresoraVirtual(QStringLiteral("A"), PrinterRole::cajero);
    PrinterConfig apagada = impresoraVirtual(QStringLiteral("K"), PrinterRole::cajero);
    // Printer K is reachable but switched off, so it can only be left out because of its activa
    // flag.
    apagada.activa = false;
    guardarImpresoras({a, apagada});
    negocio = domain::Negocio{};
    // Stored as "Lupe" and expected as "LUPE" on the ticket, so the check covers the capitals as
    // well as the name.
    negocio->nombre = QStringLiteral("Lupe");
    crear();

    // The cascade's printer; the ticket names the business and the folio, not the prices.
    auto impreso = provider->printWaitingTicket(&pantalla, venta(), std::nullopt, false);
    esperar(impreso);
    EXPECT_TRUE(impreso.result());
    ASSERT_EQ(impresorasDeTrabajos(), QStringList{"A"});
    const QString texto = trabajos[0].lineas.join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("TICKET DE ESPERA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("LUPE"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Folio: #A-12"))) << texto.toStdString();
    // The sale has a price of 30 and a total of 60, so a ticket that printed amounts would have
    // something to show. The missing currency sign stands for no prices.
    EXPECT_FALSE(texto.contains(QStringLiteral("$"))) << texto.toStdString();
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].texto, QStringLiteral("Ticket de espera impreso en Impresora A."));
    EXPECT_EQ(avisos[0].tipo, SnackBar::Kind::success);
    // A waiting ticket never marks the sale's receipt printed.
    EXPECT_FALSE(provider->esVentaTicketImpreso(QStringLiteral("v-1")));

    // A kiosk's stored printer: the live copy with the same id, under its current name.
    struct Fila {
        // An empty aviso means that no notice may appear, not that a notice with empty text is
        // expected.
        const char* caso;
        PrinterConfig guardada;
        bool manual;
        QStringList impresoras;
        QString aviso;
    };
    // The stored copy differs from the live one in name and port. A job on A and a notice with the
    // current name are possible only if the printer is looked up again by its id.
    PrinterConfig vieja = a;
    vieja.name = QStringLiteral("Nombre anterior");
    vieja.port = 1;
    PrinterConfig desactivada = apagada;
    desactivada.activa = true; // the stored copy says active; the live one is switched off
    const std::vector<Fila> filas{
        {"same id, moved and renamed", vieja, true, {"A"}, "Ticket de espera impreso en Impresora A."},
        {"switched off, manual", desactivada, true, {}, "La impresora \"Impresora K\" está desactivada."},
        {"switched off, automatic", desactivada, false, {}, ""},
    };
    for (const Fila& fila : filas) {
        SCOPED_TRACE(fila.caso);
        trabajos.clear();
        avisos.clear();
        // The stored printer goes in as the last argument. In the switched-off rows A is still
        // available through the cascade, yet nothing prints: a kiosk's own printer is not replaced
        // by another.
        auto f = provider->printWaitingTicket(&pantalla, venta(), std::nullopt, fila.manual, fila.guardada);
        esperar(f);
        EXPECT_EQ(f.result(), !fila.impresoras.isEmpty());
        EXPECT_EQ(impresorasDeTrabajos(), fila.impresoras);
        if (fila.aviso.isEmpty()) {
            EXPECT_TRUE(avisos.empty());
        } else {
            ASSERT_EQ(avisos.size(), 1u);
            EXPECT_EQ(avisos[0].texto, fila.aviso);
        }
    }

    // No printer at all: the cashier who asked is warned; an automatic print only logs.
    guardarImpresoras({});
    crear();
    // The manual flag changes only whether a notice appears. The result is false both times, so a
    // caller can detect the failure without relying on the notice.
    for (const bool manual : {true, false}) {
        avisos.clear();
        auto f = provider->printWaitingTicket(&pantalla, venta(), std::nullopt, manual);
        esperar(f);
        EXPECT_FALSE(f.result());
        if (manual) {
            ASSERT_EQ(avisos.size(), 1u);
            EXPECT_EQ(avisos[0].texto,
                      QStringLiteral("No hay ninguna impresora configurada para imprimir el Ticket de Espera."));
        } else {
            EXPECT_TRUE(avisos.empty());
        }
    }
    // A screen that is gone prints nothing.
    pantalla.hide();
    // A working printer is stored again before the request. That leaves the hidden screen as the
    // only reason for printing nothing.
    guardarImpresoras({a});
    crear();
    trabajos.clear();
    auto oculto = provider->printWaitingTicket(&pantalla, venta());
    esperar(oculto);
    EXPECT_FALSE(oculto.result());
    EXPECT_TRUE(trabajos.empty());
}

// The receipt's look-ups: points re-read for a paid sale of a loyalty business, the consolidated debt of a credit
// sale, each left out when it fails or outlasts its 2 s, never asked for an offline folio.
// The look-ups run on workers the receipt stops waiting for: they note what they were asked under the lock, a late one
// is held until the receipt printed without it, and each row waits for its look-ups to return, so none of them
// touches the fixture after its row (or after the test).
class CashierReceiptConsultasTest : public CashierReceiptTest {
protected:
    // Replaces the two look-ups with local answers. Both lambdas capture the fixture and run on
    // worker threads, so the fixture must outlive them, which is what TearDown() takes care of.
    void ajustarServicios(PrintServicios& s) override {
        s.puntosDeVenta = [this](const QString& idVenta) -> std::optional<Json> {
            std::lock_guard lock(mutex);
            consultasPuntos << idVenta;
            // Counted before the throw, so a failed look-up also counts as answered. Otherwise the
            // row with the points failure would wait for its count until the time limit.
            ++respondidas;
            if (puntosFallan) {
                throw std::runtime_error("sin red");
            }
            return Json{{"puntos_ganados", 12}, {"puntos_canjeados", 0}, {"descuento_puntos", 0}};
        };
        s.deudaConsolidada = [this](const QString&, const std::optional<QString>& telefono,
                                    const std::optional<QString>&) -> std::optional<double> {
            std::unique_lock lock(mutex);
            telefonosDeuda << telefono.value_or(QString());
            if (deudaTarda) {
                // Waiting releases the mutex, so the test can still read the counter and clear the
                // flag meanwhile. If the flag is already clear, the wait returns at once. The 20 s
                // limit keeps a worker from being held forever.
                deudaSoltada.wait_for(lock, std::chrono::seconds(20), [this] { return !deudaTarda; });
            }
            // Counted after the hold and under the lock again, so respuestas() sees the new value
            // only once this look-up has finished with the shared fields.
            ++respondidas;
            return 340.5;
        };
    }
    void TearDown() override {
        // A row cut short may leave a look-up held or still on its way back: let it go once every print request
        // that could ask for one has ended.
        soltarDeuda();
        // The provider is null when a test ends before crear(), so the wait is skipped then.
        if (provider) {
            provider->uiHost()->esperarTodo();
        }
        QThreadPool* pool = QThreadPool::globalInstance();
        // Waits in steps of 50 ms, at most 200 of them, so about 10 s in total. Events are
        // processed between steps so that work queued for this thread can go on while the pool
        // empties.
        for (int i = 0; i < 200 && !pool->waitForDone(50); ++i) {
            QCoreApplication::processEvents();
        }
        // The base teardown goes last, after the workers that use this object have had time to
        // finish.
        CashierReceiptTest::TearDown();
    }
    void soltarDeuda() {
        {
            // The flag changes under the same mutex the waiter uses for its check, so a release
            // cannot slip in between that check and the sleep. Calling this with nothing held is
            // harmless.
            std::lock_guard lock(mutex);
            deudaTarda = false;
        }
        deudaSoltada.notify_all();
    }
    int respuestas() {
        std::lock_guard lock(mutex);
        return respondidas;
    }

    // These fields are shared between the test and the workers and are guarded by the mutex
    // inherited from the fixture.
    bool puntosFallan = false;
    bool deudaTarda = false;
    int respondidas = 0;
    std::condition_variable deudaSoltada;
    QStringList consultasPuntos;
    QStringList telefonosDeuda;
};

TEST_F(CashierReceiptConsultasTest, PointsAndDebtReachTheReceiptAndAFailureOnlyLeavesThemOut) {
    const PrinterConfig a = impresoraVirtual(QStringLiteral("A"), PrinterRole::cajero);
    guardarImpresoras({a});
    negocio = domain::Negocio{};
    negocio->nombre = QStringLiteral("Lupe");
    // Points are asked for only when the business has its loyalty programme on, so the rows that
    // expect them depend on this.
    negocio->fidelidadActiva = true;
    crear();
    struct Fila {
        const char* caso;
        QString folio;
        bool credito;
        bool puntosFallan;
        bool deudaTarda;
        bool conPuntos;
        bool conDeuda;
    };
    const std::vector<Fila> filas{
        {"paid: the points earned are re-read", "A-12", false, false, false, true, false},
        {"on credit: the customer's whole debt", "A-13", true, false, false, false, true},
        {"a points failure is left out", "A-14", false, true, false, false, false},
        {"a debt answer after 2 s is left out", "A-15", true, false, true, false, false},
        {"an offline folio asks for no points", "off-16", false, false, false, false, false},
    };
    for (const Fila& fila : filas) {
        SCOPED_TRACE(fila.caso);
        trabajos.clear();
        // Mirrors the rule under test: a sale on credit or an offline folio asks for no points.
        // A-12 and A-14 ask, A-13, A-15 and off-16 do not.
        const bool pidePuntos = !fila.credito && !fila.folio.startsWith(u"off");
        {
            // Reset under the lock between rows. The previous row has already waited for its
            // look-ups, so no late answer can add to the new count.
            std::lock_guard lock(mutex);
            consultasPuntos.clear();
            telefonosDeuda.clear();
            respondidas = 0;
            puntosFallan = fila.puntosFallan;
            deudaTarda = fila.deudaTarda;
        }
        domain::Venta v = venta();
        v.folio = fila.folio;
        v.idCliente = QStringLiteral("cli-1");
        // The blanks around the number are deliberate: the debt look-up is expected to receive it
        // trimmed, as "5512345678".
        v.telefonoCliente = QStringLiteral(" 5512345678 ");
        if (fila.credito) {
            v.metodoPago = domain::MetodoPago::credito;
            v.estadoVenta = domain::EstadoVenta::pendientePago;
        }
        CashierTicketOptions opciones;
        opciones.omitirConsultaAbonos = true;
        esperar(provider->printCashierTicket(&pantalla, v, opciones));
        // Must come after the receipt has finished. Released earlier, the held answer for A-15
        // could arrive within the 2 s and put the debt on the receipt.
        soltarDeuda();
        // One look-up for A-12, A-13, A-14 and A-15, none for off-16. With 0 expected the wait
        // ends at once, and the list checks at the end of the row catch a look-up that should not
        // have been made.
        const int esperadas = (pidePuntos ? 1 : 0) + (fila.credito ? 1 : 0);
        ASSERT_TRUE(test::waitUntil([&] { return respuestas() == esperadas; }, std::chrono::seconds(20)))
            << "the look-ups asked for the receipt came back";
        ASSERT_EQ(trabajos.size(), 1u) << "the receipt prints whatever the look-ups did";
        const QString texto = trabajos[0].lineas.join(u'\n');
        EXPECT_EQ(texto.contains(QStringLiteral("PUNTOS DE FIDELIDAD")), fila.conPuntos) << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("DEUDA TOTAL ACUMULADA")), fila.conDeuda) << texto.toStdString();
        // The lists are written by workers, so they are read under the same lock. It is taken only
        // here because respuestas() locks the mutex itself and would otherwise deadlock.
        std::lock_guard lock(mutex);
        EXPECT_EQ(consultasPuntos.size(), pidePuntos ? 1 : 0);
        EXPECT_EQ(telefonosDeuda, fila.credito ? QStringList{"5512345678"} : QStringList{});
    }
}

} // namespace
} // namespace korvel::ui
