// Kitchen tickets end to end on virtual printers: the gates, the split by kitchen, an edit's difference,
// cancellation tickets and the one result bar of each request.

#include "app/presentation/providers/printers/kitchen_dispatch_coordinator.h"

#include "app/presentation/providers/printers/anulacion_en_cocina.h"
#include "app/presentation/widgets/snack_bar.h"

#include "tests/presentation/print_dispatch_fixture.h"

#include <QTest>

namespace korvel::ui {
namespace {

using core::json::Json;
using domain::CartItem;
using domain::DetalleVenta;
using domain::EstacionCocina;
using domain::PrinterConfig;
using domain::Venta;
using test_print::PrintDispatchFixture;

// Every product built here carries the same group, g-salsas, with roja at 0.0 and verde at 5.0.
// item() and the draft test look options up by those two ids, so renaming one breaks both.
domain::Producto producto(const QString& id, const QString& nombre, const QString& categoria) {
    domain::Producto p;
    p.id = id;
    p.nombre = nombre;
    p.idCategoria = categoria;
    domain::GrupoPersonalizacion salsas;
    salsas.id = QStringLiteral("g-salsas");
    salsas.opciones = {{QStringLiteral("roja"), salsas.id, QStringLiteral("Salsa roja"), 0.0, true},
                       {QStringLiteral("verde"), salsas.id, QStringLiteral("Salsa verde"), 5.0, true}};
    p.gruposPersonalizacion = {salsas};
    return p;
}

// The unit price is fixed at 30 and the subtotal follows from the quantity, so two units give 60.
// The sale id is the one venta() uses, which keeps lines and sale consistent.
DetalleVenta linea(const QString& id, const QString& idProducto, int cantidad, std::vector<Json> opciones = {},
                   std::optional<QString> nota = std::nullopt) {
    DetalleVenta l;
    l.idDetalle = id;
    l.idVenta = QStringLiteral("v-1");
    l.idProducto = idProducto;
    l.cantidad = cantidad;
    l.precioUnitario = 30;
    l.subtotal = 30 * cantidad;
    l.opciones = std::move(opciones);
    l.notasCocina = std::move(nota);
    return l;
}

// The sale id and business id are fixed because other tests rely on them: the preference keys in
// the gates test are built for neg-1, and the receipt test asks whether v-1 was printed.
Venta venta(std::vector<DetalleVenta> lineas) {
    Venta v;
    v.idVenta = QStringLiteral("v-1");
    v.folio = QStringLiteral("A-12");
    v.idNegocio = QStringLiteral("neg-1");
    v.origenVenta = QStringLiteral("pos");
    v.creadoEn = QDateTime(QDate(2026, 3, 9), QTime(13, 5));
    v.detalles = std::move(lineas);
    return v;
}

// Option ids are resolved against the product's first group, so the product must have at least one
// group. An id that the group lacks is skipped silently, and the cart line then simply has fewer
// options.
CartItem item(const QString& id, const domain::Producto& p, int qty, QStringList opciones = {},
              std::optional<QString> nota = std::nullopt) {
    CartItem c;
    c.id = id;
    c.producto = p;
    c.qty = qty;
    for (const QString& o : opciones) {
        for (const auto& disponible : p.gruposPersonalizacion.front().opciones) {
            if (disponible.id == o) {
                c.opciones.push_back(disponible);
            }
        }
    }
    c.nota = std::move(nota);
    return c;
}

// The id doubles as the station name, which is why a ticket can be searched for its heading. An
// empty category list turns the station into one that takes the whole menu; the flag is read from
// the member because the parameter has already been moved from.
EstacionCocina estacion(const QString& id, const PrinterConfig& printer, QStringList categorias) {
    EstacionCocina e;
    e.id = id;
    e.nombre = id;
    e.tieneImpresora = true;
    e.impresoras = {printer};
    e.categorias = std::move(categorias);
    e.todoElMenu = e.categorias.isEmpty();
    return e.normalizada();
}

// Matches a fragment inside any line, unlike QStringList::contains with a string, which needs a
// whole line to be equal. Tests pick one or the other depending on whether the full line is known.
bool contiene(const QStringList& lineas, const QString& texto) {
    return std::any_of(lineas.begin(), lineas.end(), [&](const QString& l) { return l.contains(texto); });
}

// Adds a two-product catalogue to the print fixture. Stations are not part of SetUp, because
// several tests need a different kitchen layout or none; those that want the usual one call
// dosCocinas() and then crear().
class KitchenDispatchTest : public PrintDispatchFixture {
protected:
    void SetUp() override {
        // The base fixture has to be ready before the catalogue is put into it.
        PrintDispatchFixture::SetUp();
        taco = producto(QStringLiteral("taco"), QStringLiteral("Taco pastor"), QStringLiteral("cat-tacos"));
        agua = producto(QStringLiteral("agua"), QStringLiteral("Agua horchata"), QStringLiteral("cat-bebidas"));
        productos = {taco, agua};
    }
    // Two stations: the grill takes tacos on A, the bar drinks on B.
    void dosCocinas() {
        // The two configurations are kept as members so that a test can save the printer list
        // again with an extra printer, as the receipt test does. Until this runs they are plain
        // defaults.
        a = impresoraVirtual(QStringLiteral("A"));
        b = impresoraVirtual(QStringLiteral("B"));
        guardarImpresoras({a, b});
        guardarCocinas({estacion(QStringLiteral("Parrilla"), a, {QStringLiteral("cat-tacos")}),
                        estacion(QStringLiteral("Barra"), b, {QStringLiteral("cat-bebidas")})});
    }
    // One line for each station of dosCocinas(): two tacos for A and one drink for B. At 30 each
    // this adds up to 90, the total the receipt test charges.
    Venta pedido() const { return venta({linea("l1", "taco", 2), linea("l2", "agua", 1)}); }

    domain::Producto taco;
    domain::Producto agua;
    PrinterConfig a;
    PrinterConfig b;
};

TEST_F(KitchenDispatchTest, EachKitchenGetsOnlyItsLinesInRouteOrderWithOneBar) {
    dosCocinas();
    crear();
    esperar(provider->printKitchenTickets(&pantalla, pedido(), false));
    // A fatal check, because the lines below index the first and second job. The order compared is
    // also the order in which the stations were saved.
    ASSERT_EQ(impresorasDeTrabajos(), (QStringList{"A", "B"}));
    EXPECT_TRUE(contiene(trabajos[0].lineas, "COMANDA COCINA"));
    // A whole-line match: the station was saved as Parrilla and its heading stands alone on the
    // ticket in capitals.
    EXPECT_TRUE(trabajos[0].lineas.contains("PARRILLA"));
    EXPECT_TRUE(contiene(trabajos[0].lineas, "Taco pastor"));
    EXPECT_FALSE(contiene(trabajos[0].lineas, "Agua"));
    EXPECT_TRUE(contiene(trabajos[1].lineas, "Agua"));
    EXPECT_FALSE(contiene(trabajos[1].lineas, "Taco pastor"));
    // Two printed jobs still give a single bar, and the number in its text counts printers, not
    // lines or dishes.
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].texto, QStringLiteral("Comandas enviadas exitosamente (2 impresoras)."));
    EXPECT_EQ(avisos[0].tipo, SnackBar::Kind::success);

    // A sale whose lines no kitchen takes prints nothing and says so.
    trabajos.clear();
    avisos.clear();
    // The dessert exists in the catalogue, but its category is listed by neither station. The
    // empty result therefore comes from the split by kitchen and not from an unknown product.
    productos.push_back(producto("postre", "Flan", "cat-postres"));
    esperar(provider->printKitchenTickets(&pantalla, venta({linea("l9", "postre", 1)}), false));
    EXPECT_TRUE(trabajos.empty());
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].texto,
              QStringLiteral("Este pedido no contiene productos para las estaciones de cocina configuradas."));
}

// Runs one sale of two lines through each combination of settings, with a newly built provider per
// row. Expected results are a job count and, where something must be said, the text of a warning
// bar.
TEST_F(KitchenDispatchTest, GatesStopAutomaticPrintsInOrderAndAManualReprintPassesThem) {
    // Rows are filled by position, so the order of these fields is part of the table: inserting
    // one in the middle would shift the values of the rows below. The defaults describe an
    // ordinary local sale in printer mode with nothing switched off.
    struct Row {
        const char* name;
        QString modoKds = QStringLiteral("impresora");
        bool moduloImpresoras = true;
        // Empty and an empty object are different cases. Empty stores no branch rules at all,
        // while an empty object stores rules that switch nothing off, and the two rows marked f
        // depend on that difference.
        std::optional<Json> despacho;
        bool cajaSinComandas = false;
        bool operadorSinComandas = false;
        bool sinImpresoras = false;
        bool manual = false;
        bool entrante = false;
        bool onlyExtras = false;
        // Counts print jobs, so a row that passes its gates expects 2, one for each station of
        // dosCocinas(). The default of 0 suits the rows that are stopped.
        int tickets = 0;
        QString aviso;
    };
    // Each object switches off one origin only. With the local switch off, a local sale is stopped
    // while an incoming order still prints its two tickets, which shows that the two are read
    // separately.
    const Json sinApp{{"imprimir_app_b2c", false}};
    const Json sinPos{{"imprimir_pos_local", false}};
    const QString sinRutas = QStringLiteral("No hay impresoras de cocina configuradas en el negocio.");
    const std::vector<Row> rows{
        {"a: digital display only", "digital"},
        {"a: printers module off", "impresora", false},
        {"a: a manual reprint prints anyway", "digital", false, std::nullopt, false, false, false, true, false, false,
         2},
        {"c: app orders switched off", "impresora", true, sinApp, false, false, false, false, true},
        {"c: manual app reprint", "impresora", true, sinApp, false, false, false, true, true, false, 2},
        {"d: local sales switched off", "impresora", true, sinPos},
        {"d: an incoming order follows the app switch", "mixto", true, sinPos, false, false, false, false, true, false,
         2},
        {"e: this cash station sends no tickets", "impresora", true, Json::object(), true},
        {"e: a merge still prints", "impresora", true, Json::object(), true, false, false, false, false, true, 2},
        {"f: the operator sends no tickets", "impresora", true, std::nullopt, false, true},
        {"f: not consulted once the branch rules are loaded", "impresora", true, Json::object(), false, true, false,
         false, false, false, 2},
        {"h: no printer in printer mode warns", "impresora", true, std::nullopt, false, false, true, false, false,
         false, 0, sinRutas},
        {"h: no printer in mixed mode is silent", "mixto", true, std::nullopt, false, false, true},
        {"h: a manual reprint without printers warns", "digital", true, std::nullopt, false, false, true, true, false,
         false, 0, sinRutas},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row's provider, jobs, bars, virtual printers and preferences all go first,
        // since the fixture lives for the whole table and leftovers would be counted in the next
        // row.
        provider.reset();
        trabajos.clear();
        avisos.clear();
        virtuales.clear();
        prefs->clear();
        // The preferences were just cleared, so skipping this step is enough to leave the business
        // without printers or stations.
        if (!row.sinImpresoras) {
            dosCocinas();
        }
        modulos.modoKds = row.modoKds;
        modulos.impresoras = row.moduloImpresoras;
        // The key is written only when the row has a value, which keeps "no rules stored" distinct
        // from "rules stored but empty".
        if (row.despacho) {
            guardar(PrintersProvider::despachoKey("neg-1"), *row.despacho);
        }
        if (row.cajaSinComandas) {
            domain::EstacionCaja caja;
            caja.id = QStringLiteral("caja-1");
            caja.nombre = QStringLiteral("Barra");
            caja.enviarComandaCocina = false;
            // Two entries work together: the list defines caja-1 with kitchen tickets off, and the
            // local key says that this terminal is caja-1. The ids must match for the setting to
            // apply to this sale.
            guardar(PrintersProvider::cajasKey("neg-1"), Json::array({caja.normalizada().toJson()}));
            prefs->setString(PrintersProvider::localCajaKey("neg-1"), QStringLiteral("caja-1"));
        }
        // The operator is a fixture member too, so without the reset one row's operator would
        // still be signed in for the next.
        operador.reset();
        if (row.operadorSinComandas) {
            domain::Empleado e;
            e.id = QStringLiteral("op-1");
            e.nombre = QStringLiteral("Luis");
            e.rol = domain::UserRole::cajero;
            e.enviarComandaCocina = false;
            operador = e;
        }
        // Comes after all the settings above, so the provider is built over the state the row
        // describes.
        crear();
        KitchenPrintOptions opciones;
        opciones.esReimpresionManual = row.manual;
        opciones.esPedidoEntrante = row.entrante;
        esperar(provider->printKitchenTickets(&pantalla, pedido(), row.onlyExtras, opciones));
        EXPECT_EQ(static_cast<int>(trabajos.size()), row.tickets);
        // A row without expected text that prints nothing must also stay silent. For a row that
        // does print, the bar is left unchecked here; other tests cover its wording.
        if (row.aviso.isEmpty()) {
            if (row.tickets == 0) {
                EXPECT_TRUE(avisos.empty());
            }
        } else {
            ASSERT_EQ(avisos.size(), 1u);
            EXPECT_EQ(avisos[0].texto, row.aviso);
            EXPECT_EQ(avisos[0].tipo, SnackBar::Kind::warning);
        }
        // The merge row is the one that sends only extras and still prints, so its ticket must
        // carry the heading for additions.
        if (row.onlyExtras && row.tickets > 0) {
            EXPECT_TRUE(contiene(trabajos[0].lineas, "COOP / EXTRA"));
        }
    }
}

// Calls the comparison directly, without printers. Cart lines are matched by signature, not by id,
// so a changed option or note counts as one dish removed and another added.
TEST_F(KitchenDispatchTest, TheEditDifferenceBySignature) {
    const auto roja = Json{{"id", "roja"}, {"nombre", "Salsa roja"}};
    const auto verde = Json{{"id", "verde"}, {"nombre", "Salsa verde"}};
    // The two carts are the state before and after the edit; the sale lines are what the additions
    // are taken from. Results are written as text so that id, quantity and order are compared at
    // once.
    struct Row {
        const char* name;
        std::vector<CartItem> antes;
        std::vector<CartItem> ahora;
        std::vector<DetalleVenta> lineas;
        QStringList preparar; // "<line id> x<qty>"
        // Cancelled lines are named after the old cart line with the prefix canc_, because the
        // sale may no longer hold a line for them.
        QStringList cancelar;
    };
    // In the fourth row the signature goes from 1 taco to 3, so 2 must be prepared. Line l1 holds
    // 1 and gives 1; l2 holds 2 but only 1 is still needed, so it gives 1. The drink l3 is in
    // neither cart and adds nothing. In the first row 3 drops to 1, which cancels 2 and prepares
    // none.
    const std::vector<Row> rows{
        {"a lowered quantity cancels the difference only",
         {item("c1", taco, 3)},
         {item("c1", taco, 1)},
         {linea("l1", "taco", 1)},
         {},
         {"canc_c1 x2"}},
        {"a changed option cancels the old line and adds the new one",
         {item("c1", taco, 1, {"roja"})},
         {item("c1", taco, 1, {"verde"})},
         {linea("l1", "taco", 1, {verde})},
         {"l1 x1"},
         {"canc_c1 x1"}},
        {"a changed note too",
         {item("c1", taco, 2, {}, QStringLiteral("sin cebolla"))},
         {item("c1", taco, 2)},
         {linea("l1", "taco", 2)},
         {"l1 x2"},
         {"canc_c1 x2"}},
        {"two lines of one signature share the addition, each capped",
         {item("c1", taco, 1)},
         {item("c1", taco, 1), item("c2", taco, 2)},
         {linea("l1", "taco", 1), linea("l2", "taco", 2), linea("l3", "agua", 1)},
         {"l1 x1", "l2 x1"},
         {}},
        {"identical carts change nothing",
         {item("c1", taco, 2, {"roja"}), item("c2", agua, 1)},
         {item("c1", taco, 2, {"roja"}), item("c2", agua, 1)},
         {linea("l1", "taco", 2, {roja}), linea("l2", "agua", 1)},
         {},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Venta v = venta(row.lineas);
        // Drafts are resolved from the edited sale, the same order of calls the comparison needs,
        // since it takes them as input.
        const auto drafts = KitchenDispatchCoordinator::resolveDraftsFromCatalogo(productos, v);
        const DiferenciaEdicion d = KitchenDispatchCoordinator::diferenciaEdicion(v, drafts, row.antes, row.ahora);
        QStringList preparar;
        for (const auto& l : d.preparar) {
            preparar << QStringLiteral("%1 x%2").arg(l.idDetalle).arg(l.cantidad);
            // The subtotal has to follow the reduced quantity. When l2 is cut from 2 to 1, its
            // subtotal must be 30 and not the 60 it has in the sale.
            EXPECT_DOUBLE_EQ(l.subtotal, l.cantidad * l.precioUnitario);
            EXPECT_FALSE(l.pagado);
        }
        QStringList cancelar;
        for (const auto& l : d.cancelar) {
            cancelar << QStringLiteral("%1 x%2").arg(l.idDetalle).arg(l.cantidad);
            // A cancelled line has an id that is not in the sale, so the sale's drafts cannot name
            // it and the result must bring its own. The check is fatal because at() throws on a
            // missing key.
            ASSERT_EQ(d.draftsCancelados.count(l.idDetalle), 1u);
            EXPECT_EQ(d.draftsCancelados.at(l.idDetalle).nombreProducto, QStringLiteral("Taco pastor"));
            EXPECT_EQ(l.idVenta, QStringLiteral("v-1"));
        }
        EXPECT_EQ(preparar, row.preparar);
        EXPECT_EQ(cancelar, row.cancelar);
    }
    // The weight is part of the signature, with two decimals.
    CartItem granel = item("c1", taco, 1);
    // The text has the product id first and the weight last; the fields between them are empty for
    // this item but keep their separators. Two portions of different weight therefore do not match
    // each other.
    granel.pesoGramos = 250;
    EXPECT_EQ(KitchenDispatchCoordinator::firmaCartItem(granel), QStringLiteral("taco||||250.00"));
}

// Follows an edit through the provider to paper. Both carts must be given in the options, with the
// request limited to extras; the sale itself already holds the new quantities.
TEST_F(KitchenDispatchTest, AnEditPrintsOnlyItsDifferencesAndAnUnchangedEditSaysSo) {
    dosCocinas();
    crear();
    KitchenPrintOptions opciones;
    // Tacos go from 3 to 1, a difference of 2 to cancel, while the drink is equal on both sides
    // and so gives the bar station nothing.
    opciones.originalCartItems = std::vector<CartItem>{item("c1", taco, 3), item("c2", agua, 1)};
    opciones.currentCartItems = std::vector<CartItem>{item("c1", taco, 1), item("c2", agua, 1)};
    esperar(provider->printKitchenTickets(&pantalla, venta({linea("l1", "taco", 1), linea("l2", "agua", 1)}), true,
                                          opciones));
    // Only the grill hears of it: a cancellation of two tacos and no preparation ticket.
    ASSERT_EQ(impresorasDeTrabajos(), QStringList{"A"});
    EXPECT_TRUE(contiene(trabajos[0].lineas, "ANULADO / CANCELADO"));
    EXPECT_TRUE(contiene(trabajos[0].lineas, "CANCELAR: 2x Taco pastor"));
    ASSERT_EQ(avisos.size(), 1u);
    // With one printer reached, the bar uses a sentence without a count, unlike the plural text
    // for two printers.
    EXPECT_EQ(avisos[0].texto, QStringLiteral("Comanda de cocina enviada correctamente."));

    trabajos.clear();
    avisos.clear();
    // Equal carts mean no difference, although the sale still has lines that both kitchens would
    // take in a full print. The user gets a warning instead of silence.
    opciones.currentCartItems = opciones.originalCartItems;
    esperar(provider->printKitchenTickets(&pantalla, venta({linea("l1", "taco", 3), linea("l2", "agua", 1)}), true,
                                          opciones));
    EXPECT_TRUE(trabajos.empty());
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].texto, QStringLiteral("No hay modificaciones para imprimir en cocina."));
    EXPECT_EQ(avisos[0].tipo, SnackBar::Kind::warning);
}

// Combines three outcomes in one request: a printer that cannot be reached, one that is refused,
// and one that prints.
TEST_F(KitchenDispatchTest, OnePrinterDownAndOneRefusingNeverStopTheOthersAndShareOneBar) {
    a = impresoraVirtual(QStringLiteral("A"));
    const PrinterConfig apagada = impresoraApagada(QStringLiteral("B"));
    PrinterConfig remota;
    remota.id = QStringLiteral("C");
    remota.name = QStringLiteral("Impresora C");
    remota.type = domain::PrinterType::usb;
    remota.address = QStringLiteral("EPSON TM");
    // The device id names another terminal, and together with the USB type this makes the printer
    // remote, so the job is refused rather than attempted.
    remota.deviceId = QStringLiteral("otro-equipo");
    guardarImpresoras({a, apagada});
    // Stations without categories take the whole menu, so each of the three has something to
    // print. The working printer is last on purpose of the check: its job can only appear if the
    // two earlier problems did not end the run.
    guardarCocinas({estacion("Uno", apagada, {}), estacion("Dos", remota, {}), estacion("Tres", a, {})});
    crear();
    esperar(provider->printKitchenTickets(&pantalla, pedido(), false));
    ASSERT_EQ(impresorasDeTrabajos(), QStringList{"A"});
    ASSERT_EQ(avisos.size(), 1u);
    // Only the beginning is compared: the successful printer comes first, then the refusal with
    // the printer's name.
    EXPECT_TRUE(avisos[0].texto.startsWith(QStringLiteral("Impreso en Impresora A. Impresión rechazada: la impresora "
                                                          "\"Impresora C\" es remota")))
        << avisos[0].texto.toStdString();
    EXPECT_EQ(avisos[0].tipo, SnackBar::Kind::warning);
    EXPECT_TRUE(avisos[0].verPendientes); // B's ticket waits in the pending list
    // One pending job for two problems: the unreachable printer's ticket is kept, while the
    // refused one is not queued.
    EXPECT_EQ(provider->pendientes()->cantidadPendientes(), 1);

    // Every printer down: red, naming it.
    avisos.clear();
    // Leaves a single station on the unreachable printer, so nothing succeeds and the bar changes
    // from a warning to an error.
    guardarCocinas({estacion("Uno", apagada, {})});
    crear();
    esperar(provider->printKitchenTickets(&pantalla, pedido(), false));
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].texto, QStringLiteral("No se pudo conectar a la(s) impresora(s): Impresora B (127.0.0.1). "
                                              "Verifica que esté encendida y conectada."));
    EXPECT_EQ(avisos[0].tipo, SnackBar::Kind::error);
}

// Covers cancellation tickets for a whole sale, for one line, with a failing printer, and with no
// printers. When no lines are passed, those of the sale are used and split by station like an
// ordinary ticket.
TEST_F(KitchenDispatchTest, CancellationTicketsGoToEachKitchenOfTheLinesAndFailuresAreReported) {
    dosCocinas();
    crear();
    esperar(provider->printKitchenCancellationTickets(&pantalla, pedido(), std::nullopt));
    ASSERT_EQ(impresorasDeTrabajos(), (QStringList{"A", "B"}));
    EXPECT_TRUE(contiene(trabajos[0].lineas, "CANCELAR: 2x Taco pastor"));
    EXPECT_TRUE(contiene(trabajos[1].lineas, "CANCELAR: 1x Agua"));
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].texto, QStringLiteral("Comanda de cancelación enviada a cocina (2 impresora/s)."));
    // A delivered cancellation is shown as a warning, not as a success, even though both printers
    // took it.
    EXPECT_EQ(avisos[0].tipo, SnackBar::Kind::warning);

    // One line: only its kitchen.
    trabajos.clear();
    avisos.clear();
    // The explicit list replaces the sale's own lines: the tacos are still in the sale, but the
    // grill gets nothing.
    esperar(provider->printKitchenCancellationTickets(&pantalla, pedido(), std::nullopt,
                                                      std::vector<DetalleVenta>{linea("l2", "agua", 1)}));
    EXPECT_EQ(impresorasDeTrabajos(), QStringList{"B"});

    // The kitchen's printer is down: the operator hears of it, in red.
    trabajos.clear();
    avisos.clear();
    const PrinterConfig apagada = impresoraApagada(QStringLiteral("X"));
    // Replaces both the printers and the stations, then builds a new provider, so A and B no
    // longer take part.
    guardarImpresoras({apagada});
    guardarCocinas({estacion("Uno", apagada, {})});
    crear();
    esperar(provider->printKitchenCancellationTickets(&pantalla, pedido(), std::nullopt));
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_TRUE(avisos[0].texto.startsWith(QStringLiteral("No se pudo conectar a la(s) impresora(s): Impresora X")));
    EXPECT_EQ(avisos[0].tipo, SnackBar::Kind::error);

    // No kitchen printer at all: a warning in printer mode, silence when the display serves the kitchen.
    for (const QString& modo : {QStringLiteral("impresora"), QStringLiteral("mixto")}) {
        SCOPED_TRACE(modo.toStdString());
        avisos.clear();
        // Clearing the preferences removes the saved printers and stations, which leaves the
        // cancellation without a route in either mode.
        prefs->clear();
        modulos.modoKds = modo;
        crear();
        esperar(provider->printKitchenCancellationTickets(&pantalla, pedido(), std::nullopt));
        if (modo == QStringLiteral("impresora")) {
            ASSERT_EQ(avisos.size(), 1u);
            EXPECT_EQ(avisos[0].texto, QStringLiteral("No hay impresoras de cocina configuradas en el negocio."));
        } else {
            EXPECT_TRUE(avisos.empty());
        }
    }
}

// The operation id decides whether a cancellation is a repeat. The same id sent twice prints once,
// while the request is still answered with a bar each time.
TEST_F(KitchenDispatchTest, AReplayedCancellationGoesToPaperOncePerOperation) {
    dosCocinas();
    crear();
    AnulacionEnCocina anulacion;
    anulacion.venta = pedido();
    anulacion.lineas = {linea("l1", "taco", 2)};
    anulacion.idOperacion = QStringLiteral("op-cancelar-l1");
    // The cancellation and its replay (the same operation sent again after its answer was lost).
    for (int envio = 1; envio <= 2; ++envio) {
        SCOPED_TRACE(envio);
        ASSERT_TRUE(enviarAnulacionACocina(*provider, &pantalla, anulacion));
        // The call returns before its result is in, so the loop waits for the bar count: 1 after
        // the first send, 2 after the replay. Checking the jobs without waiting could miss a
        // second ticket that was still on its way.
        ASSERT_TRUE(test::waitUntil([&] { return avisos.size() == static_cast<std::size_t>(envio); },
                                    std::chrono::seconds(20)));
    }
    ASSERT_EQ(impresorasDeTrabajos(), QStringList{"A"});
    EXPECT_TRUE(contiene(trabajos[0].lineas, "CANCELAR: 2x Taco pastor"));

    // Another operation on the same lines is a ticket of its own, and so is a call that names none.
    anulacion.idOperacion = QStringLiteral("op-cancelar-l1-otra");
    // From here the provider is called directly. One job exists already, the new operation id adds
    // a second, and the call without an id adds a third, although the lines are identical
    // throughout.
    esperar(provider->printKitchenCancellationTickets(&pantalla, anulacion.venta, std::nullopt, anulacion.lineas,
                                                      anulacion.idOperacion));
    esperar(provider->printKitchenCancellationTickets(&pantalla, anulacion.venta, std::nullopt, anulacion.lineas));
    EXPECT_EQ(impresorasDeTrabajos(), (QStringList{"A", "A", "A"}));
}

// Checks how a sale line is completed from the catalogue, and what is kept when the catalogue has
// no answer.
TEST_F(KitchenDispatchTest, DraftsComeFromTheCatalogueAndKeepWhatTheSaleCarries) {
    // Four options go in and three come out. For verde the catalogue replaces the old name and
    // gives 5.0; the option outside the catalogue keeps its own name with the text 7.5 turned into
    // a number; the one with neither name nor catalogue entry is dropped; roja keeps the sale's 2
    // over the catalogue's 0.0.
    Venta v = venta({linea("l1", "taco", 1,
                           {Json{{"id", "verde"}, {"nombre", "vieja"}, {"precio_adicional", "0"}},
                            Json{{"id", "sin-catalogo"}, {"nombre", "Extra queso"}, {"precioExtra", "7.5"}},
                            Json{{"id", "sin-nombre"}}, Json{{"id", "roja"}, {"precioExtra", "2"}}}),
                     linea("l2", "borrado", 1)});
    // The product has no such variant, so the draft must carry no variant name rather than an
    // invented one.
    v.detalles[0].idVariante = QStringLiteral("no-existe");
    const auto drafts = KitchenDispatchCoordinator::resolveDraftsFromCatalogo(productos, v);
    const auto& d1 = drafts.at("l1");
    EXPECT_EQ(d1.nombreProducto, QStringLiteral("Taco pastor"));
    EXPECT_EQ(d1.idCategoria, QStringLiteral("cat-tacos"));
    // producto() sets no unit, so this is the default one.
    EXPECT_EQ(d1.unidadMedida, QStringLiteral("pza"));
    EXPECT_FALSE(d1.nombreVariante);
    ASSERT_EQ(d1.opciones.size(), 3u);
    EXPECT_EQ(d1.opciones[0], (Json{{"id", "verde"}, {"nombre", "Salsa verde"}, {"precioExtra", 5.0}}));
    EXPECT_EQ(d1.opciones[1], (Json{{"id", "sin-catalogo"}, {"nombre", "Extra queso"}, {"precioExtra", 7.5}}));
    EXPECT_EQ(d1.opciones[2], (Json{{"id", "roja"}, {"nombre", "Salsa roja"}, {"precioExtra", 2.0}}));
    // The product id of l2 is not in the catalogue. The line still gets a draft, with a generic
    // name and no category, so it is not lost.
    EXPECT_EQ(drafts.at("l2").nombreProducto, QStringLiteral("Producto"));
    EXPECT_FALSE(drafts.at("l2").idCategoria);
}

// Prints kitchen tickets and a receipt for the same paid sale, and checks that each kind reaches
// its own printers with its own content.
TEST_F(KitchenDispatchTest, AChargedSalePrintsItsReceiptAtTheCounterAndEachKitchenOnlyItsDishes) {
    dosCocinas();
    const PrinterConfig caja = impresoraVirtual(QStringLiteral("C"), domain::PrinterRole::cajero);
    // Saving replaces the whole list, so A and B have to be included again beside the counter
    // printer.
    guardarImpresoras({a, b, caja});
    domain::Negocio n;
    n.nombre = QStringLiteral("Taquería Doña Lupe");
    negocio = n;
    crear();
    Venta cobrada = pedido();
    cobrada.estadoVenta = domain::EstadoVenta::pagada;
    cobrada.metodoPago = domain::MetodoPago::efectivo;
    // Matches the lines of pedido(): 2 x 30 plus 1 x 30.
    cobrada.subtotal = 90;
    cobrada.total = 90;
    cobrada.montoPagado = 90;
    // What the checkout asks for after a charge: the kitchens, then the receipt opening the drawer.
    esperar(provider->printKitchenTickets(&pantalla, cobrada, false));
    CashierTicketOptions recibo;
    recibo.abrirCajon = true;
    recibo.omitirConsultaAbonos = true;
    esperar(provider->printCashierTicket(&pantalla, cobrada, recibo));

    ASSERT_EQ(impresorasDeTrabajos(), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(contiene(trabajos[0].lineas, "Taco pastor"));
    EXPECT_FALSE(contiene(trabajos[0].lineas, "Agua"));
    EXPECT_TRUE(contiene(trabajos[1].lineas, "Agua horchata"));
    EXPECT_FALSE(contiene(trabajos[1].lineas, "Taco"));
    const QStringList& ticket = trabajos[2].lineas;
    // The business name is expected in capitals and without accents, as a complete line.
    EXPECT_TRUE(ticket.contains(QStringLiteral("TAQUERIA DONA LUPE")));
    EXPECT_TRUE(contiene(ticket, "A-12"));
    EXPECT_TRUE(contiene(ticket, "Taco pastor"));
    EXPECT_TRUE(contiene(ticket, "Agua horchata"));
    EXPECT_TRUE(contiene(ticket, "TOTAL:          $90.00"));
    EXPECT_TRUE(contiene(ticket, "Pago: EFECTIVO"));
    EXPECT_FALSE(contiene(ticket, "COMANDA"));
    // This check reads the raw bytes because the sequence is a printer command and not text. The
    // receipt must hold all ten bytes; the kitchen job is searched for just the first five, so
    // even half of the sequence there would fail the test.
    EXPECT_TRUE(trabajos[2].bytes.contains(QByteArray::fromHex("1b700019fa1b700119fa")));
    EXPECT_FALSE(trabajos[0].bytes.contains(QByteArray::fromHex("1b700019fa")));
    EXPECT_TRUE(provider->esVentaTicketImpreso(QStringLiteral("v-1")));
    // Two requests give two bars, so the second one belongs to the receipt.
    ASSERT_EQ(avisos.size(), 2u);
    EXPECT_EQ(avisos[1].texto, QStringLiteral("Ticket de caja impreso correctamente en Impresora C."));
}

} // namespace
} // namespace korvel::ui
