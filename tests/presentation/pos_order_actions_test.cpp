// The order actions under a ticket with plain fakes that record every call: the draft builder, sending to the
// kitchen (with the merge question), checkout, saving an edited order, the tablet's differences and the
// table chip. Writes pos_order_refund_dialog.png and pos_order_progress_dialog.png.

#include "app/core/theme/app_fonts.h"
#include "app/core/utils/clock.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/pos/pos_order_actions.h"
#include "app/presentation/widgets/progress_dialog.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/cart_fixtures.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <QApplication>
#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using domain::Venta;
using domain::VentaDraft;
using namespace ui;
using ui::testing::lavado;
using ui::testing::producto;
using ui::testing::vehiculo;

// The future is finished before the caller gets it, so an action built on these answers can run to
// its end inside one call. SendToTheKitchen relies on that when it expects isFinished() straight
// after enviarPedido.
template <typename T>
QFuture<T> listo(T valor) {
    return QtFuture::makeReadyFuture(std::move(valor));
}

// A promise destroyed before finish() would cancel its future, so it is started and finished here.
// The returned future shares the promise's state and stays valid after p is gone.
QFuture<void> listoVoid() {
    QPromise<void> p;
    p.start();
    p.finish();
    return p.future();
}

// Sets id, folio and total and leaves the rest at its defaults, so a test that needs a paid order
// sets estadoVenta itself.
Venta venta(const QString& id, const QString& folio, double total = 100) {
    Venta v;
    v.idVenta = id;
    v.folio = folio;
    v.total = total;
    return v;
}

// The line id is "l-" plus the product id. Tests use it as the key to change a line: linea("agua",
// ...) is reached with decByKey("l-agua").
domain::CartItem linea(const QString& id, const QString& nombre, int qty, double precio = 10) {
    domain::CartItem l;
    l.id = QStringLiteral("l-") + id;
    l.producto = producto(id, precio);
    l.producto.nombre = nombre;
    l.qty = qty;
    return l;
}

// Every collaborator as a recording fake with a scripted answer.
struct Fakes {
    // The real cart provider, not a fake: the actions change it and the tests read its state to
    // see whether lines, table and edit mode were kept or cleared.
    CartProvider carrito;
    // Read through a lambda at the moment of the call, so a test can change the profile after the
    // actions were built, as TablePickerResults does when it removes the business.
    std::optional<domain::UserProfile> perfil;
    // Empty at first, so a test that depends on a role must set it before it acts.
    std::optional<OperadorPos> operador;

    // An empty value plays a failed creation; the text then shown to the user comes from error.
    // respuestaFusion and respuestaEditar work the same way.
    std::optional<Venta> respuestaCrear = venta("v1", "101");
    std::optional<Venta> respuestaFusion = venta("v-abierta", "77");
    std::optional<domain::EditarPedidoResultado> respuestaEditar;
    // Empty means that the client has no open account, and then the merge question is not asked.
    std::optional<Venta> cuentaAbierta;
    QString error = QStringLiteral("sin conexión");
    bool resumen = true;
    // Three outcomes: fusionar, cuentaSeparada, or empty for a question that was dismissed. Empty
    // stops a send, while cuentaSeparada lets it go on as a normal order.
    std::optional<AccionFusionCuenta> accionFusion;
    bool caja = true;
    // Approves by default; reset it to play an authorisation that was declined.
    std::optional<AprobadorAdmin> aprobador = AprobadorAdmin{"adm-9", "Laura Admin"};
    ResultadoSelectorMesas mesa;
    bool ordenClienteAutomatico = false;
    // Held answers: when set, the sales call waits for the test to release it.
    std::shared_ptr<QPromise<std::optional<Venta>>> crearRetenido;

    std::vector<VentaDraft> creados;
    std::vector<std::pair<QString, VentaDraft>> fusiones;
    std::vector<std::tuple<VentaDraft, QString, QString>> ediciones;
    QStringList resumenes;
    int fusionesPreguntadas = 0;
    int cajas = 0;
    std::vector<SolicitudAutorizacion> autorizaciones;
    std::vector<EntradaCobro> cobros;
    std::vector<ImpresionComandas> comandas;
    int ticketsEspera = 0;
    std::vector<std::tuple<QString, QString, QString>> cajitas;
    int dashboards = 0;
    int stock = 0;
    std::vector<RegistroActividadProvider::Evento> eventos;
    std::vector<domain::AlertaAdminInformativa> alertas;
    std::vector<double> devoluciones;
    std::vector<std::pair<double, bool>> reembolsosConfirmados; // amount, cart still had lines
    int hojasCerradas = 0;
    int raicesCerradas = 0;
    std::vector<ResultadoSelectorMesas> cargadas;
    // Written by crear, fusionar, editar, comandas, cobro, reembolso, evento, alerta and
    // devolucion. The other fakes, such as stock, summary and dashboard, just count or list their
    // calls, so they must not appear in an expected sequence.
    QStringList orden; // what happened, in order

    // The profile and the cart get the same business, n1. The profile's role is cashier.
    Fakes() {
        domain::UserProfile p;
        p.id = QStringLiteral("u-perfil");
        p.nombre = QStringLiteral("Caja Uno");
        p.rol = domain::UserRole::cajero;
        p.idNegocio = QStringLiteral("n1");
        perfil = p;
        carrito.actualizarDesdeNegocio(QStringLiteral("n1"), 0, 0);
    }

    // The lambdas hold this, so the Fakes object must stay in place and outlive the actions built
    // from it. Two sets of services made from one object write to the same records and share one
    // cart, which TabletDifferences uses to compare tablet and phone.
    PosOrderActions::Servicios servicios() {
        PosOrderActions::Servicios s;
        s.carrito = &carrito;
        s.perfil = [this] { return perfil; };
        s.operador = [this] { return operador; };
        s.categorias = [] { return std::vector<domain::Categoria>{}; };
        s.crearPedido = [this](const VentaDraft& d) {
            creados.push_back(d);
            orden << "crear";
            // With a held answer the draft is already recorded, but the future stays open until
            // the test adds a result and finishes the promise. That gives the test a moment to act
            // in the middle of a send.
            if (crearRetenido) {
                return crearRetenido->future();
            }
            // The member is passed as an optional, so both returns have the type
            // QFuture<std::optional<Venta>>. A lambda without a declared return type needs them to
            // match.
            return listo(respuestaCrear);
        };
        s.fusionarPedido = [this](const QString& id, const VentaDraft& d) {
            fusiones.emplace_back(id, d);
            orden << "fusionar";
            return listo(respuestaFusion);
        };
        s.editarPedido = [this](const VentaDraft& d, const QString& negocio, const QString& id) {
            ediciones.emplace_back(d, negocio, id);
            orden << "editar";
            return listo(respuestaEditar);
        };
        // Gives the same answer whatever it is asked for, so the tests check what follows from an
        // open account and not how it was looked up.
        s.buscarCuentaAbierta = [this](const QString&, const QString&) { return listo(cuentaAbierta); };
        s.errorVentas = [this] { return error; };
        // Answers inside the call, as the other question fakes do, so the action continues without
        // an event loop.
        s.resumenPedido = [this](QWidget*, bool paraCobrar, PosOrderActions::Respuesta<bool> r) {
            resumenes << (paraCobrar ? "cobrar" : "enviar");
            r(resumen);
        };
        s.confirmarFusion = [this](QWidget*, const VentaDraft&, const Venta&,
                                   PosOrderActions::Respuesta<std::optional<AccionFusionCuenta>> r) {
            ++fusionesPreguntadas;
            r(accionFusion);
        };
        s.validarCajaParaCobro = [this](QWidget*, PosOrderActions::Respuesta<bool> r) {
            ++cajas;
            r(caja);
        };
        s.autorizarAdmin = [this](QWidget*, const SolicitudAutorizacion& sol,
                                  PosOrderActions::Respuesta<std::optional<AprobadorAdmin>> r) {
            autorizaciones.push_back(sol);
            // Runs before the answer is given, which lets a test change the cart while the
            // authorisation is still pending.
            if (alAutorizar) {
                alAutorizar();
            }
            r(aprobador);
        };
        s.abrirCobro = [this](QWidget*, const EntradaCobro& e, std::function<void()> cerrar) {
            cobros.push_back(e);
            orden << "cobro";
            // Reports the checkout as closed at once; the entry has been recorded before that.
            cerrar();
        };
        s.selectorMesas = [this](QWidget*, PosOrderActions::Respuesta<ResultadoSelectorMesas> r) { r(mesa); };
        // The parameter listo hides the helper function of the same name in this lambda. The cart
        // is not filled here: a test can check what was asked to be loaded, but not the lines in
        // the cart.
        s.cargarVentaEnCarrito = [this](const ResultadoSelectorMesas& r, std::function<void()> listo) {
            cargadas.push_back(r);
            listo();
        };
        s.confirmarReembolso = [this](QWidget*, const QString&, double monto, std::function<void()> ok) {
            // The state of the cart is taken before ok() runs, because ok() lets the action go on
            // and the cart may be empty afterwards. This is how SaveEditByRole shows that the
            // refund is confirmed while the lines are still there.
            reembolsosConfirmados.emplace_back(monto, !carrito.state().isEmpty());
            orden << "reembolso";
            ok();
        };
        // Takes any argument type because just the number of calls matters.
        s.descontarStock = [this](const auto&) { ++stock; };
        s.imprimirComandas = [this](QWidget*, const ImpresionComandas& c) {
            comandas.push_back(c);
            orden << "comandas";
        };
        s.imprimirOrdenClienteAutomatico = [this] { return ordenClienteAutomatico; };
        s.imprimirTicketEspera = [this](QWidget*, const Venta&) {
            ++ticketsEspera;
            return listoVoid();
        };
        s.asignarCajita = [this](const QString& c, const QString& n, const QString& v) {
            cajitas.emplace_back(c, n, v);
        };
        s.refrescarDashboard = [this] { ++dashboards; };
        // A fixed id, so that a test can find it again in idCorte of a recorded event.
        s.corteOperativoId = [] { return std::optional<QString>(QStringLiteral("corte-1")); };
        s.registrarEvento = [this](const RegistroActividadProvider::Evento& e) {
            eventos.push_back(e);
            orden << "evento:" + e.tipoEvento;
            return listoVoid();
        };
        s.emitirAlerta = [this](const domain::AlertaAdminInformativa& a) {
            alertas.push_back(a);
            orden << "alerta";
        };
        s.registrarDevolucion = [this](QWidget*, const Venta&, double monto, const QString&) {
            devoluciones.push_back(monto);
            orden << "devolucion";
            return listoVoid();
        };
        // Closing is counted and no widget goes away. A test that needs the calling widget to
        // vanish has to delete one itself.
        s.cerrarHoja = [this] { ++hojasCerradas; };
        s.cerrarRaiz = [this] { ++raicesCerradas; };
        return s;
    }

    // Optional step run by autorizarAdmin just before it answers. It stays set until it is
    // replaced, so a test clears it when later saves should not run it.
    std::function<void()> alAutorizar;
};

// GoogleTest builds a new fixture for each test, so counters, cart and snack bars start fresh.
// Inside one test they add up, which is why many checks compare with a total from earlier steps.
class PosOrderActionsTest : public ::testing::Test {
protected:
    // The window must be shown, since a child widget in Qt is not visible while its parent is
    // hidden. The fonts are applied first so that the screenshots use them.
    void SetUp() override {
        core::AppFonts::apply(*qApp);
        pantalla.resize(900, 600);
        pantalla.show();
    }

    // Builds the phone variant unless told otherwise. All actions made in a test share f and
    // pantalla.
    std::unique_ptr<PosOrderActions> acciones(PosOrderActions::Cara cara = PosOrderActions::telefono()) {
        return std::make_unique<PosOrderActions>(f.servicios(), cara, &pantalla);
    }

    // Adds two tacos at 25 to what is already in the cart; it does not clear it first. The product
    // id "taco" is the key that the merge test later finds in its drafts map.
    void llenar() {
        ConfiguracionLinea c;
        c.producto = producto(QStringLiteral("taco"), 25);
        c.producto.nombre = QStringLiteral("Taco");
        c.qty = 2;
        f.carrito.addConfiguracion(c);
    }

    // Collects the text of each snack bar that still exists under the window, including ones from
    // earlier steps. Tests therefore look for one text in the list and do not compare the whole
    // list.
    QStringList mensajes() {
        QStringList textos;
        for (SnackBar* s : pantalla.findChildren<SnackBar*>()) {
            textos << s->text();
        }
        return textos;
    }

    QWidget pantalla;
    Fakes f;
};

// The text is a number of days, a bar and a time. The days are added to the date of the given now
// and the time replaces its clock time: "2|14:30" on 10 March at 21:15 gives 12 March at 14:30.
// Now is passed in, so the result does not depend on the day the test runs.
TEST(VentaDraftBuilderTest, ScheduleTexts) {
    const QDateTime ahora(QDate(2026, 3, 10), QTime(21, 15), Qt::LocalTime);
    struct Caso {
        std::optional<QString> texto;
        std::optional<QDateTime> esperado;
    };
    // The rejected texts each break one part: no time, days that are not a number, a time without
    // minutes, letters as the hour, hour 25, no day part, no text at all. They give an empty
    // result, so a bad schedule reads the same as none.
    const Caso casos[] = {
        {QStringLiteral("0|23:59"), QDateTime(QDate(2026, 3, 10), QTime(23, 59), Qt::LocalTime)},
        {QStringLiteral("2|14:30"), QDateTime(QDate(2026, 3, 12), QTime(14, 30), Qt::LocalTime)},
        {QStringLiteral("1|09:00"), QDateTime(QDate(2026, 3, 11), QTime(9, 0), Qt::LocalTime)},
        {QStringLiteral("2|"), std::nullopt},
        {QStringLiteral("x|10:00"), std::nullopt},
        {QStringLiteral("1|10"), std::nullopt},
        {QStringLiteral("1|aa:10"), std::nullopt},
        {QStringLiteral("1|25:00"), std::nullopt},
        {QStringLiteral("14:30"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        // value_or serves the failure message alone; the parser receives the optional itself.
        EXPECT_EQ(parseScheduled(c.texto, ahora), c.esperado) << c.texto.value_or("<none>").toStdString();
    }
}

// Builds drafts directly from cart states, without PosOrderActions. One cart covers packages,
// options, charges, table and schedule; a second one covers the car wash; the end checks the
// missing business and the keys of the drafts map.
TEST(VentaDraftBuilderTest, FieldsLinesVehicleAndOperator) {
    CartProvider carrito;
    carrito.actualizarDesdeNegocio(QStringLiteral("n1"), 0, 0);
    domain::UserProfile perfil;
    perfil.id = QStringLiteral("u-perfil");
    perfil.idNegocio = QStringLiteral("n1");
    // Fixed so that "1|13:30" below must become 11 March at 13:30.
    const QDateTime ahora(QDate(2026, 3, 10), QTime(10, 0), Qt::LocalTime);

    // The business is already known here, so the empty cart alone is the reason that there is no
    // draft.
    EXPECT_FALSE(construirVentaDraft(carrito.state(), perfil, std::nullopt, {}, ahora)) << "no lines";

    // A line with a package and a quantity-linked option, one with a plain option.
    domain::Producto alitas = producto(QStringLiteral("alitas"), 10);
    alitas.nombre = QStringLiteral("Alitas");
    alitas.idCategoria = QStringLiteral("c1");
    domain::GrupoPersonalizacion salsas;
    salsas.id = QStringLiteral("g-salsas");
    // Set on this group and left unset on extras, so that the two options show both forms of the
    // stored entry.
    salsas.vincularCantidad = true;
    domain::GrupoPersonalizacion extras;
    extras.id = QStringLiteral("g-extras");
    alitas.gruposPersonalizacion = {salsas, extras};
    domain::ProductoPaquete docena;
    docena.id = QStringLiteral("pq12");
    docena.nombre = QStringLiteral("Docena");
    docena.cantidad = 12;
    docena.precio = 100;
    ConfiguracionLinea c;
    c.producto = alitas;
    // Fourteen pieces with a package of twelve leave two over, the value expected later under
    // piezas_extra.
    c.qty = 14;
    c.paquete = docena;
    domain::OpcionPersonalizacion bbq;
    bbq.id = QStringLiteral("o-bbq");
    bbq.idGrupo = QStringLiteral("g-salsas");
    bbq.nombre = QStringLiteral("BBQ");
    bbq.precioAdicional = 10;
    domain::OpcionPersonalizacion queso;
    queso.id = QStringLiteral("o-queso");
    queso.idGrupo = QStringLiteral("g-extras");
    queso.nombre = QStringLiteral("Queso");
    queso.precioAdicional = 12.5;
    c.opciones = {bbq, queso};
    carrito.addConfiguracion(c);
    // One charge is a percentage and the other a fixed amount. On a subtotal of 200 they would
    // give 200 * 0.10 + 5 = 25. The blanks around the first concept must be gone in the joined
    // text.
    carrito.setCargosExtra({{QStringLiteral("a"), QStringLiteral(" Servicio "), 0, 10},
                            {QStringLiteral("b"), QStringLiteral("Bolsa"), 5, 0}});
    carrito.setScheduled(QStringLiteral("1|13:30"));
    carrito.setMesa(QStringLiteral("Mesa 4"), QStringLiteral("m4"));
    // Set although this cart sells food, to show below that the builder looks at what the cart
    // needs and not at whether a vehicle is present.
    carrito.setVehiculo(vehiculo(QStringLiteral("sedan")));

    OperadorPos mesero{QStringLiteral("emp-7"), QStringLiteral("Pepe"), domain::UserRole::mesero};
    const auto d = construirVentaDraft(carrito.state(), perfil, mesero, {}, ahora);
    ASSERT_TRUE(d);
    // The id comes from the cart and is not made anew by the builder, so the stored order can be
    // matched to the ticket it came from.
    EXPECT_EQ(d->id, carrito.state().draftId());
    EXPECT_EQ(d->idUsuario, QStringLiteral("emp-7")) << "the operator before the profile";
    EXPECT_EQ(construirVentaDraft(carrito.state(), perfil, std::nullopt, {}, ahora)->idUsuario,
              QStringLiteral("u-perfil"));
    EXPECT_EQ(d->idNegocio, QStringLiteral("n1"));
    EXPECT_EQ(d->origenVenta, QStringLiteral("pos"));
    // Nothing in this test sets a number of people, so this is the value a draft gets by default.
    EXPECT_EQ(d->personas, 1);
    EXPECT_EQ(d->idMesa, QStringLiteral("m4"));
    EXPECT_EQ(d->agendadoPara, QDateTime(QDate(2026, 3, 11), QTime(13, 30), Qt::LocalTime));
    EXPECT_DOUBLE_EQ(d->total, carrito.state().total());
    // Extra charges: the sum on the subtotal, no single percentage with two lines, concepts joined.
    EXPECT_DOUBLE_EQ(d->cargoExtra, carrito.state().subtotal() * 0.10 + 5);
    EXPECT_EQ(d->cargoExtraPorcentaje, 0);
    EXPECT_EQ(d->cargoExtraConcepto, QStringLiteral("Servicio + Bolsa"));
    ASSERT_EQ(d->cargosExtra.size(), 2u);
    // A vehicle set on a cart that needs none is not written.
    EXPECT_EQ(d->numeroTapetes, 0);
    EXPECT_FALSE(d->vehiculoSnapshot);
    EXPECT_FALSE(d->idVehiculoCliente);

    ASSERT_EQ(d->detalles.size(), 1u);
    const domain::DetalleVentaDraft& l = d->detalles[0];
    EXPECT_EQ(l.idCategoria, QStringLiteral("c1"));
    // A line that was never stored has no detail id. mapaDrafts falls back to the product id for
    // such lines.
    EXPECT_FALSE(l.idDetalle);
    // Two options were chosen; the third entry is the package, which travels in the same list.
    ASSERT_EQ(l.opciones.size(), 3u);
    // The package entry first, its keys in their fixed order.
    std::vector<std::string> claves;
    // Walking the keys compares their order as well as their names, which a lookup by name would
    // not notice.
    for (auto it = l.opciones[0].begin(); it != l.opciones[0].end(); ++it) {
        claves.push_back(it.key());
    }
    EXPECT_EQ(claves, (std::vector<std::string>{"id", "id_paquete", "nombre", "paquete_nombre", "paquete_cantidad",
                                                "piezas_extra", "precioExtra", "esPaquete"}));
    // 14 pieces ordered minus the 12 in the package.
    EXPECT_EQ(l.opciones[0]["piezas_extra"], 2);
    // Options: the quantity-linked key only where the group links; reals stay real.
    EXPECT_EQ(l.opciones[1].dump(),
              R"({"id":"o-bbq","id_grupo":"g-salsas","nombre":"BBQ","precioExtra":10.0,"vincular_cantidad":true})");
    EXPECT_EQ(l.opciones[2].dump(), R"({"id":"o-queso","id_grupo":"g-extras","nombre":"Queso","precioExtra":12.5})");
    // The draft must carry the amount the cart showed for the line.
    EXPECT_DOUBLE_EQ(l.subtotal, carrito.state().items()[0].subtotal());

    // A car wash needs the vehicle: its id trimmed, its snapshot with the mats.
    CartProvider lavadero;
    lavadero.actualizarDesdeNegocio(QStringLiteral("n1"), 0, 0);
    auto v = vehiculo(QStringLiteral("sedan"));
    // The blanks are there on purpose: the draft must hold "veh-9".
    v.id = QStringLiteral("  veh-9 ");
    lavadero.setVehiculo(v);
    // The count has to arrive in two places, the draft's own field and the snapshot.
    lavadero.setNumeroTapetes(3);
    ConfiguracionLinea lav;
    lav.producto = lavado();
    lavadero.addConfiguracion(lav);
    const auto dl = construirVentaDraft(lavadero.state(), perfil, std::nullopt, {}, ahora);
    ASSERT_TRUE(dl);
    EXPECT_EQ(dl->idVehiculoCliente, QStringLiteral("veh-9"));
    EXPECT_EQ(dl->numeroTapetes, 3);
    ASSERT_TRUE(dl->vehiculoSnapshot);
    EXPECT_EQ((*dl->vehiculoSnapshot)["numero_tapetes"], 3);

    // Without a business there is no draft.
    perfil.idNegocio.reset();
    EXPECT_FALSE(construirVentaDraft(carrito.state(), perfil, std::nullopt, {}, ahora));

    // The drafts map: line id, else product id; a later line takes the earlier one's place.
    domain::DetalleVentaDraft a;
    a.idProducto = QStringLiteral("p1");
    a.cantidad = 1;
    domain::DetalleVentaDraft b = a;
    b.cantidad = 5;
    domain::DetalleVentaDraft guardada = a;
    // Same product as a, but with a detail id, so it gets the key det-1 and an entry of its own.
    guardada.idDetalle = QStringLiteral("det-1");
    // Three lines become two entries. a and b share the key p1: b's quantity of 5 replaces the 1,
    // but the entry stays in first position, ahead of det-1.
    const MapaDrafts mapa = mapaDrafts({a, guardada, b});
    ASSERT_EQ(mapa.size(), 2u);
    EXPECT_EQ(mapa[0].first, QStringLiteral("p1"));
    EXPECT_EQ(mapa[0].second.cantidad, 5);
    EXPECT_EQ(mapa[1].first, QStringLiteral("det-1"));
}

// Follows one send through its possible ends: empty cart, summary declined, stored, and creation
// failed. The counts build up from step to step, so the order of the blocks matters.
TEST_F(PosOrderActionsTest, SendToTheKitchen) {
    auto a = acciones();
    // Empty cart: the message, nothing opened.
    a->enviarPedido(&pantalla);
    // The cart is checked before the summary opens, so the user is not asked about an empty
    // ticket.
    EXPECT_TRUE(f.resumenes.isEmpty());
    EXPECT_TRUE(mensajes().contains(PosOrderActions::kCarritoVacio));

    // The summary declined: nothing stored.
    llenar();
    f.resumen = false;
    a->enviarPedido(&pantalla);
    EXPECT_EQ(f.resumenes, QStringList{"enviar"});
    EXPECT_TRUE(f.creados.empty());
    f.resumen = true;

    // Stored: tip jar, stock, tickets, the sheet closed, the cart cleared, the dashboard refreshed.
    f.carrito.setPropinaManual(10, 0, QStringLiteral("jar-1"));
    // Read before the send, because the send clears the cart that holds it.
    const QString draftId = f.carrito.state().draftId();
    // The fakes answer at once, so the whole chain ends inside the call and the checks below need
    // no waiting.
    ASSERT_TRUE(a->enviarPedido(&pantalla).isFinished());
    ASSERT_EQ(f.creados.size(), 1u);
    EXPECT_EQ(f.creados[0].id, draftId);
    // The jar is assigned with the id of the stored order, v1, so it has to happen after the
    // creation succeeded.
    EXPECT_EQ(f.cajitas, (std::vector<std::tuple<QString, QString, QString>>{{"jar-1", "n1", "v1"}}));
    EXPECT_EQ(f.stock, 1);
    ASSERT_EQ(f.comandas.size(), 1u);
    // A new order prints all its lines; a merge prints just the added ones.
    EXPECT_FALSE(f.comandas[0].soloExtras);
    EXPECT_EQ(f.hojasCerradas, 1);
    EXPECT_TRUE(f.carrito.state().isEmpty());
    EXPECT_EQ(f.dashboards, 1);

    // A failed creation keeps the cart and the sheet for a retry.
    llenar();
    f.respuestaCrear.reset();
    a->enviarPedido(&pantalla);
    EXPECT_FALSE(f.carrito.state().isEmpty());
    // Still 1 from the successful send above: the failed one closed nothing.
    EXPECT_EQ(f.hojasCerradas, 1);
    EXPECT_TRUE(mensajes().contains(QStringLiteral("Error: sin conexión")));
}

// Takes a client with an open account through the outcomes of the merge question, then checks with
// a table of cases when the waiting ticket is printed.
TEST_F(PosOrderActionsTest, SendWithAnOpenAccountAndTheWaitingTicket) {
    auto a = acciones();
    llenar();
    f.carrito.setClienteYDireccion(std::nullopt, QStringLiteral("Ana"), QStringLiteral(" 5512345678 "), std::nullopt,
                                   std::nullopt);
    f.cuentaAbierta = venta("v-abierta", "77");

    // Dismissed: nothing stored, the cart as it was.
    f.accionFusion.reset();
    a->enviarPedido(&pantalla);
    EXPECT_EQ(f.fusionesPreguntadas, 1);
    EXPECT_TRUE(f.creados.empty());
    EXPECT_TRUE(f.fusiones.empty());
    EXPECT_FALSE(f.carrito.state().isEmpty());

    // Merged: its tickets carry the drafts map; green message; cart cleared.
    f.accionFusion = AccionFusionCuenta::fusionar;
    // The failed merge comes first, so the same cart can be sent again and prove that it was kept.
    f.respuestaFusion.reset();
    a->enviarPedido(&pantalla);
    EXPECT_TRUE(mensajes().contains(QStringLiteral("Error al fusionar: sin conexión")));
    EXPECT_FALSE(f.carrito.state().isEmpty()) << "a failed merge keeps the cart";
    f.respuestaFusion = venta("v-abierta", "77");
    a->enviarPedido(&pantalla);
    // The failed and the successful attempt both reached the sales call, but tickets were printed
    // once.
    ASSERT_EQ(f.fusiones.size(), 2u);
    EXPECT_EQ(f.fusiones.back().first, QStringLiteral("v-abierta"));
    ASSERT_EQ(f.comandas.size(), 1u);
    EXPECT_TRUE(f.comandas[0].soloExtras);
    ASSERT_TRUE(f.comandas[0].drafts);
    // The line was new and had no detail id, so its key is the product id.
    EXPECT_EQ(f.comandas[0].drafts->front().first, QStringLiteral("taco"));
    EXPECT_TRUE(mensajes().contains(QStringLiteral("¡Pedido fusionado exitosamente con la cuenta #77!")));
    EXPECT_TRUE(f.carrito.state().isEmpty());

    // A separate account: a normal order.
    llenar();
    f.carrito.setClienteYDireccion(std::nullopt, QStringLiteral("Ana"), QStringLiteral("5512345678"), std::nullopt,
                                   std::nullopt);
    f.accionFusion = AccionFusionCuenta::cuentaSeparada;
    a->enviarPedido(&pantalla);
    // The first creation in this test: neither the dismissed question nor the two merges stored a
    // new order.
    EXPECT_EQ(f.creados.size(), 1u);

    // The waiting ticket: counter and take-away orders, only with the device preference on.
    struct Caso {
        domain::OrderModality modalidad;
        bool conMesa;
        bool preferencia;
        int tickets;
    };
    // The first two rows differ in the table alone: a counter order prints a waiting ticket and
    // the same order with a table does not. The last row repeats the take-away order with the
    // preference off.
    const Caso casos[] = {{domain::OrderModality::local, false, true, 1},
                          {domain::OrderModality::local, true, true, 0},
                          {domain::OrderModality::llevar, false, true, 1},
                          {domain::OrderModality::domicilio, false, true, 0},
                          {domain::OrderModality::llevar, false, false, 0}};
    // Without this the loop would run into the merge question again.
    f.cuentaAbierta.reset();
    for (const Caso& c : casos) {
        // Filled on each pass, since a successful send leaves the cart empty.
        llenar();
        f.carrito.setModality(c.modalidad);
        if (c.conMesa) {
            f.carrito.setMesa(QStringLiteral("Mesa 1"), QStringLiteral("m1"));
        }
        f.ordenClienteAutomatico = c.preferencia;
        // Set back to zero so that the number belongs to this case alone.
        f.ticketsEspera = 0;
        a->enviarPedido(&pantalla);
        EXPECT_EQ(f.ticketsEspera, c.tickets) << static_cast<int>(c.modalidad) << c.conMesa << c.preferencia;
        EXPECT_TRUE(f.carrito.state().isEmpty());
    }
}

// The steps run in the order cash register, summary, merge question, checkout, and a refusal stops
// those after it. The checkout receives either a draft or, after a merge, the stored order.
TEST_F(PosOrderActionsTest, Checkout) {
    auto a = acciones();
    a->cobrar(&pantalla);
    EXPECT_TRUE(mensajes().contains(PosOrderActions::kCarritoVacio));
    // An empty cart ends the action before the cash register is asked.
    EXPECT_EQ(f.cajas, 0);

    // No cash register: no summary, no checkout.
    llenar();
    f.caja = false;
    a->cobrar(&pantalla);
    EXPECT_EQ(f.cajas, 1);
    EXPECT_TRUE(f.resumenes.isEmpty());
    EXPECT_TRUE(f.cobros.empty());
    f.caja = true;

    // The checkout of the new ticket owns the rest: the cart is not cleared here.
    a->cobrar(&pantalla);
    EXPECT_EQ(f.resumenes, QStringList{"cobrar"});
    ASSERT_EQ(f.cobros.size(), 1u);
    // The checkout gets the unsaved draft.
    ASSERT_TRUE(f.cobros[0].draft);
    EXPECT_EQ(f.hojasCerradas, 1);
    // The cart keeps its lines, and the merge step below goes on with them without filling it
    // again.
    EXPECT_FALSE(f.carrito.state().isEmpty());

    // Merged first, then the checkout of the merged order.
    f.carrito.setClienteYDireccion(std::nullopt, QStringLiteral("Ana"), QStringLiteral("5512345678"), std::nullopt,
                                   std::nullopt);
    f.cuentaAbierta = venta("v-abierta", "77");
    f.accionFusion = AccionFusionCuenta::fusionar;
    a->cobrar(&pantalla);
    ASSERT_EQ(f.cobros.size(), 2u);
    ASSERT_TRUE(f.cobros[1].venta);
    EXPECT_EQ(f.cobros[1].venta->idVenta, QStringLiteral("v-abierta"));
    // After a merge the lines belong to the stored account. If they stayed in the cart they could
    // be charged a second time.
    EXPECT_TRUE(f.carrito.state().isEmpty());
    // Cuts off the last three entries, so earlier steps do not matter. The kitchen tickets must be
    // out before the checkout opens.
    EXPECT_EQ(f.orden.mid(f.orden.size() - 3), (QStringList{"fusionar", "comandas", "cobro"}));

    // A merge that fails: an amber notice, then the ticket is charged alone.
    llenar();
    f.carrito.setClienteYDireccion(std::nullopt, QStringLiteral("Ana"), QStringLiteral("5512345678"), std::nullopt,
                                   std::nullopt);
    // Unlike a send, which stops when the merge fails, the checkout goes on with the draft.
    f.respuestaFusion.reset();
    a->cobrar(&pantalla);
    ASSERT_EQ(f.cobros.size(), 3u);
    EXPECT_TRUE(f.cobros[2].draft);
    bool aviso = false;
    for (SnackBar* s : pantalla.findChildren<SnackBar*>()) {
        // One snack bar must meet all three conditions: kind, folio and text. The |= keeps a match
        // when later bars differ.
        aviso |= s->kind() == SnackBar::Kind::warning && s->text().contains(QStringLiteral("#77")) &&
                 s->text().contains(QStringLiteral("sigue abierta"));
    }
    EXPECT_TRUE(aviso);
}

// A cart loaded for editing: two tacos stored; the test then removes or adds lines.
void editar(CartProvider& carrito, const QString& folio = QStringLiteral("205")) {
    carrito.entrarEdicion(QStringLiteral("v-ed"), folio,
                          {linea(QStringLiteral("taco"), QStringLiteral("Taco"), 2),
                           linea(QStringLiteral("agua"), QStringLiteral("Agua"), 1)});
}

// Saves the same removal as a waiter, as a cashier without approval and as a cashier with it. The
// edit stays in the cart after each refusal, so the next role goes on from there.
TEST_F(PosOrderActionsTest, SaveEditByRole) {
    auto a = acciones();
    llenar();
    a->guardarEdicion(&pantalla);
    EXPECT_TRUE(f.ediciones.empty()) << "not editing: nothing";
    // Drops the taco from llenar, so the edit starts from a clean cart.
    f.carrito.clear();

    // A waiter who removed a stored line is refused.
    editar(f.carrito);
    // Takes the quantity from 1 to 0, which removes the stored line.
    f.carrito.decByKey(QStringLiteral("l-agua"));
    EXPECT_EQ(f.carrito.state().itemsEliminadosResumen(), QStringList{"1× Agua"});
    f.operador = OperadorPos{QStringLiteral("emp-3"), QStringLiteral("Pepe"), domain::UserRole::mesero};
    a->guardarEdicion(&pantalla);
    EXPECT_TRUE(f.ediciones.empty());
    EXPECT_TRUE(mensajes().contains(PosOrderActions::kMeseroNoElimina));

    // A cashier needs an administrator; declined, nothing is saved.
    f.operador = OperadorPos{QStringLiteral("emp-2"), QStringLiteral("Caro"), domain::UserRole::cajero};
    f.aprobador.reset();
    a->guardarEdicion(&pantalla);
    // One request in total: the waiter was refused outright and no administrator was asked.
    ASSERT_EQ(f.autorizaciones.size(), 1u);
    EXPECT_EQ(f.autorizaciones[0].titulo, QStringLiteral("Modificar Pedido 205"));
    EXPECT_EQ(f.autorizaciones[0].itemsEliminados, QStringList{"1× Agua"});
    EXPECT_EQ(f.autorizaciones[0].tipo, QStringLiteral("parcial"));
    EXPECT_TRUE(f.ediciones.empty());

    // Authorised on a paid order with money back: refund confirmed before the cart is cleared, activity,
    // alert, cash refund, then the finish.
    f.aprobador = AprobadorAdmin{QStringLiteral("adm-9"), QStringLiteral("Laura Admin")};
    Venta pagada = venta("v-ed", "205", 50);
    pagada.estadoVenta = domain::EstadoVenta::pagada;
    // The flag says whether a difference has to be charged and the last number is the money to
    // give back. Here that is no new charge and a refund of 10.
    f.respuestaEditar = domain::EditarPedidoResultado{pagada, false, 10};
    a->guardarEdicion(&pantalla);
    ASSERT_EQ(f.ediciones.size(), 1u);
    EXPECT_EQ(std::get<2>(f.ediciones[0]), QStringLiteral("v-ed"));
    // The pair holds the amount and whether the cart still had lines when the refund was asked
    // for.
    EXPECT_EQ(f.reembolsosConfirmados, (std::vector<std::pair<double, bool>>{{10, true}}));
    EXPECT_TRUE(f.carrito.state().isEmpty());
    EXPECT_FALSE(f.carrito.state().editingVentaId());
    // Two entries are logged: one for the change to the order and one for the money returned.
    ASSERT_EQ(f.eventos.size(), 2u);
    const auto& mod = f.eventos[0];
    EXPECT_EQ(mod.tipoEvento, QStringLiteral("cancelacion_parcial"));
    EXPECT_EQ(mod.descripcion, QStringLiteral("Eliminados: 1× Agua"));
    EXPECT_EQ(mod.metodoAutorizacion, QStringLiteral("pin"));
    EXPECT_EQ(mod.idAdminAutorizador, QStringLiteral("adm-9")) << "the approver, not the requester";
    EXPECT_EQ(mod.nombreAdminAutorizador, QStringLiteral("Laura Admin"));
    EXPECT_EQ(mod.idUsuarioSolicitante, QStringLiteral("emp-2"));
    EXPECT_EQ(mod.rolSolicitante, QStringLiteral("cajero"));
    EXPECT_EQ(mod.titulo, QStringLiteral("Modificación Pedido #205"));
    EXPECT_EQ(mod.idCorte, QStringLiteral("corte-1"));
    // Compares the stored text itself, so the order of the keys and the form 50.0 count.
    EXPECT_EQ(mod.detallesJson.dump(),
              R"({"items_agregados":[],"items_eliminados":["1× Agua"],"nuevo_total":50.0,"monto_devuelto":10.0})");
    EXPECT_EQ(f.eventos[1].tipoEvento, QStringLiteral("devolucion_reembolso"));
    EXPECT_EQ(f.eventos[1].monto, 10);
    ASSERT_EQ(f.alertas.size(), 1u);
    EXPECT_EQ(f.alertas[0].tipo, QStringLiteral("modificacion_pedido_pagado"));
    EXPECT_EQ(f.alertas[0].monto, 10);
    EXPECT_EQ(f.devoluciones, std::vector<double>{10});
    // The saved order prints first, then the refund is confirmed, and the log, the alert and the
    // cash refund follow. The log entry of the refund comes after the refund itself. This is the
    // first edit saved in the test, so indexOf finds the right one.
    EXPECT_EQ(f.orden.mid(f.orden.indexOf("editar")),
              (QStringList{"editar", "comandas", "reembolso", "evento:cancelacion_parcial", "alerta", "devolucion",
                           "evento:devolucion_reembolso"}));
    EXPECT_TRUE(mensajes().contains(QStringLiteral("Pedido 205 actualizado")));
    EXPECT_EQ(f.raicesCerradas, 1);
}

// An administrator skips the authorisation. The blocks then go through the ways a save can end:
// charge the difference at once, just finish, leave the charge to the cashier, or fail.
TEST_F(PosOrderActionsTest, SaveEditAdminDirectAddedLinesAndTheThreeFinishes) {
    auto a = acciones();
    f.operador = OperadorPos{QStringLiteral("adm-1"), QStringLiteral("Dueña"), domain::UserRole::admin};

    // Only added lines, unpaid, re-charge needed: "modificacion_pedido", no alert, no refund, checkout.
    editar(f.carrito);
    // The stored quantity was 2 and is now 3. The summary lists the difference, one taco, not the
    // new quantity.
    f.carrito.incrByKey(QStringLiteral("l-taco"));
    EXPECT_EQ(f.carrito.state().itemsAgregadosResumen(), QStringList{"1× Taco"});
    // True asks for a new charge, and a refund of 0 means that no money goes back.
    f.respuestaEditar = domain::EditarPedidoResultado{venta("v-ed", "205", 80), true, 0};
    a->guardarEdicion(&pantalla);
    EXPECT_TRUE(f.autorizaciones.empty()) << "an administrator saves directly";
    ASSERT_EQ(f.eventos.size(), 1u);
    EXPECT_EQ(f.eventos[0].tipoEvento, QStringLiteral("modificacion_pedido"));
    // Tells a save by an administrator apart from one approved by another person, which is logged
    // as "pin".
    EXPECT_EQ(f.eventos[0].metodoAutorizacion, QStringLiteral("admin_directo"));
    EXPECT_EQ(f.eventos[0].idAdminAutorizador, QStringLiteral("adm-1")) << "approves itself";
    EXPECT_TRUE(f.alertas.empty());
    EXPECT_TRUE(f.reembolsosConfirmados.empty());
    EXPECT_TRUE(f.devoluciones.empty());
    EXPECT_TRUE(mensajes().contains(QStringLiteral("Pedido 205 editado · re-cobrar diferencia")));
    ASSERT_EQ(f.cobros.size(), 1u);
    EXPECT_EQ(f.cobros[0].venta->idVenta, QStringLiteral("v-ed"));

    // Removed lines of an unpaid order without refund: no alert.
    editar(f.carrito);
    f.carrito.decByKey(QStringLiteral("l-agua"));
    f.respuestaEditar = domain::EditarPedidoResultado{venta("v-ed", "206", 50), false, 0};
    a->guardarEdicion(&pantalla);
    EXPECT_TRUE(f.alertas.empty());
    // With no refund nothing is logged after the change, so the last event is the one to check.
    EXPECT_EQ(f.eventos.back().tipoEvento, QStringLiteral("cancelacion_parcial"));

    // A waiter whose edit needs a re-charge: the cashier will charge it.
    f.operador = OperadorPos{QStringLiteral("emp-3"), QStringLiteral("Pepe"), domain::UserRole::mesero};
    editar(f.carrito);
    // The waiter just adds here. Adding is allowed without approval; removing a stored line is
    // not.
    f.carrito.incrByKey(QStringLiteral("l-agua"));
    f.respuestaEditar = domain::EditarPedidoResultado{venta("v-ed", "207", 90), true, 0};
    a->guardarEdicion(&pantalla);
    // The cart was loaded with folio 205 and the saved order came back with 207, so the message
    // takes its folio from the result.
    EXPECT_TRUE(mensajes().contains(QStringLiteral("Pedido 207 editado · el cajero cobrará la diferencia")));
    // Still the one checkout that the administrator opened above.
    EXPECT_EQ(f.cobros.size(), 1u) << "no checkout for a waiter";

    // A failed save keeps the edit for a retry.
    editar(f.carrito);
    f.carrito.incrByKey(QStringLiteral("l-agua"));
    f.respuestaEditar.reset();
    a->guardarEdicion(&pantalla);
    EXPECT_TRUE(f.carrito.state().editingVentaId());
    EXPECT_TRUE(mensajes().contains(QStringLiteral("Error: sin conexión")));
}

// Runs the same steps on both variants, over one shared cart, where they are meant to differ: when
// the edited order is read, what gets closed, and what happens if the calling widget goes away
// during a send.
TEST_F(PosOrderActionsTest, TabletDifferences) {
    auto tableta = acciones(PosOrderActions::tableta());
    auto telefono = acciones(PosOrderActions::telefono());

    // The editing id is read after the authorisation on the tablet, at the start on the phone.
    for (bool esTableta : {true, false}) {
        // A cashier who removes a line is what brings up the authorisation that this block needs.
        f.operador = OperadorPos{QStringLiteral("emp-2"), QStringLiteral("Caro"), domain::UserRole::cajero};
        editar(f.carrito);
        f.carrito.decByKey(QStringLiteral("l-agua"));
        // Swaps the cart to another order while approval is pending. The tablet then saves v-otro,
        // the phone still v-ed.
        f.alAutorizar = [this] {
            f.carrito.entrarEdicion(QStringLiteral("v-otro"), QStringLiteral("300"),
                                    {linea(QStringLiteral("taco"), QStringLiteral("Taco"), 2)});
        };
        f.respuestaEditar = domain::EditarPedidoResultado{venta("v", "300", 10), false, 0};
        // Emptied on each pass so that index 0 is the save of this variant.
        f.ediciones.clear();
        (esTableta ? tableta : telefono)->guardarEdicion(&pantalla);
        ASSERT_EQ(f.ediciones.size(), 1u);
        EXPECT_EQ(std::get<2>(f.ediciones[0]), esTableta ? QStringLiteral("v-otro") : QStringLiteral("v-ed"));
        // Otherwise a later authorisation would swap the cart again.
        f.alAutorizar = {};
    }
    f.carrito.clear();

    // The tablet closes nothing before clearing; the drawer variant closes the drawer only once the cart is
    // empty, and not after a failure.
    const int hojas = f.hojasCerradas;
    int cierres = 0;
    llenar();
    f.respuestaCrear.reset();
    tableta->desdeCajon(
        tableta->enviarPedido(&pantalla), [] { return true; }, [&] { ++cierres; });
    // The creation failed and the lines are still in the cart, so the drawer stays open for
    // another try.
    EXPECT_EQ(cierres, 0);
    f.respuestaCrear = venta("v1", "101");
    auto fin = tableta->desdeCajon(
        tableta->enviarPedido(&pantalla), [] { return true; }, [&] { ++cierres; });
    // Waits with the event loop running, since the step after the send may be delivered through
    // it.
    ASSERT_TRUE(waitUntil([&] { return fin.isFinished(); }));
    EXPECT_EQ(cierres, 1);
    EXPECT_EQ(f.hojasCerradas, hojas) << "no sheet on the tablet";

    // A send finishes although the drawer (its calling widget) closed while the order was being stored; the
    // phone stops with its sheet.
    for (bool esTableta : {true, false}) {
        llenar();
        auto* cajon = new QWidget(&pantalla);
        // Keeps the send waiting at the creation, so the widget can be deleted at exactly that
        // point.
        f.crearRetenido = std::make_shared<QPromise<std::optional<Venta>>>();
        f.crearRetenido->start();
        auto envio = (esTableta ? tableta : telefono)->enviarPedido(cajon);
        // The caller is gone before the order is stored. Code that goes on from here must not
        // touch the widget it was given.
        delete cajon;
        f.crearRetenido->addResult(std::optional<Venta>(venta("v5", "105")));
        f.crearRetenido->finish();
        ASSERT_TRUE(waitUntil([&] { return envio.isFinished(); }));
        // An empty cart means that the send ran to its end. On the phone the order is stored, but
        // the steps after it do not run and the lines remain.
        EXPECT_EQ(f.carrito.state().isEmpty(), esTableta) << esTableta;
        // Lets later creations answer at once again. The clear() after it is needed because the
        // phone's turn leaves its lines behind.
        f.crearRetenido.reset();
        f.carrito.clear();
    }
}

// Plays the answers of the table picker one after another on the same cart, so each check also
// depends on the table left by the step before.
TEST_F(PosOrderActionsTest, TablePickerResults) {
    auto a = acciones(PosOrderActions::tableta());
    using Tipo = ResultadoSelectorMesas::Tipo;
    llenar();
    f.carrito.setMesa(QStringLiteral("Mesa 1"), QStringLiteral("m1"));

    f.mesa = {Tipo::nada};
    a->tocarMesa();
    EXPECT_EQ(f.carrito.state().mesa(), QStringLiteral("Mesa 1"));
    f.mesa = {Tipo::limpiar};
    a->tocarMesa();
    EXPECT_FALSE(f.carrito.state().mesa());
    EXPECT_FALSE(f.carrito.state().isEmpty()) << "CLEAR keeps the lines";
    // The fields are type, action, table name and table id; an order and its lines may follow. The
    // action stays empty for a plain choice of table.
    f.mesa = {Tipo::mesa, {}, QStringLiteral("Terraza 2"), QStringLiteral("t2")};
    a->tocarMesa();
    EXPECT_EQ(f.carrito.state().mesaId(), QStringLiteral("t2"));

    // "COBRAR" with an order: the cash register check, then its checkout; the cart as it was.
    f.mesa = {Tipo::accion, QStringLiteral("COBRAR"), QStringLiteral("Mesa 5"), QStringLiteral("m5"),
              venta("v-m5", "55")};
    // The register is asked for an existing order too, and a refusal keeps the checkout closed.
    f.caja = false;
    a->tocarMesa();
    EXPECT_EQ(f.cajas, 1);
    EXPECT_TRUE(f.cobros.empty());
    f.caja = true;
    a->tocarMesa();
    ASSERT_EQ(f.cobros.size(), 1u);
    EXPECT_EQ(f.cobros[0].venta->idVenta, QStringLiteral("v-m5"));
    // Charging another table's order leaves the cart's own table alone: still t2 and not m5.
    EXPECT_EQ(f.carrito.state().mesaId(), QStringLiteral("t2"));
    // Without an order: it becomes the cart's table.
    f.mesa = {Tipo::accion, QStringLiteral("COBRAR"), QStringLiteral("Mesa 6"), QStringLiteral("m6")};
    a->tocarMesa();
    EXPECT_EQ(f.carrito.state().mesaId(), QStringLiteral("m6"));

    // "AGREGAR_MAS" with an order and lines: loaded, then the snack bar.
    f.mesa = {Tipo::accion,         QStringLiteral("AGREGAR_MAS"), QStringLiteral("Mesa 7"),
              QStringLiteral("m7"), venta("v-m7", "57"),           std::vector<domain::DetalleVentaDraft>{}};
    // The list of lines is given but empty, and the order is still handed over for loading.
    a->tocarMesa();
    ASSERT_EQ(f.cargadas.size(), 1u);
    EXPECT_EQ(f.cargadas[0].idMesa, QStringLiteral("m7"));
    EXPECT_TRUE(mensajes().contains(QStringLiteral("Pedido cargado. Agrega los nuevos productos.")));
    // Without an order, while editing: the edit is dropped and the table set.
    editar(f.carrito);
    f.mesa = {Tipo::accion, QStringLiteral("AGREGAR_MAS"), QStringLiteral("Mesa 8"), QStringLiteral("m8")};
    a->tocarMesa();
    EXPECT_FALSE(f.carrito.state().editingVentaId());
    EXPECT_TRUE(f.carrito.state().isEmpty());
    EXPECT_EQ(f.carrito.state().mesaId(), QStringLiteral("m8"));

    // No business: the picker does not open.
    f.perfil->idNegocio.reset();
    // An answer that would clear the table if it arrived. The table stays m8, which shows that the
    // picker was not asked.
    f.mesa = {Tipo::limpiar};
    a->tocarMesa();
    EXPECT_EQ(f.carrito.state().mesaId(), QStringLiteral("m8"));
}

// Uses the real dialogs, not the fakes: the refund dialog is opened directly, the progress dialog
// through a send that is held open.
TEST_F(PosOrderActionsTest, RefundAndProgressDialogs) {
    int confirmados = 0;
    mostrarDialogoReembolso(&pantalla, QStringLiteral("205"), 1234.5, [&] { ++confirmados; });
    auto* dialogo = pantalla.findChild<QDialog*>(QStringLiteral("DialogoReembolso"));
    ASSERT_NE(dialogo, nullptr);
    // Waits with events running until the dialog is on screen, before its look and its reaction to
    // keys are checked.
    ASSERT_TRUE(waitUntil([&] { return dialogo->isVisible(); }));
    EXPECT_TRUE(dialogo->isModal());
    // The amount 1234.5 is shown with a thousands separator and two decimals.
    EXPECT_EQ(dialogo->findChild<QLabel*>(QStringLiteral("MontoReembolso"))->text(), QStringLiteral("$1,234.50"));
    saveScreenshot(*dialogo, QStringLiteral("pos_order_refund_dialog"));
    // Escape and closing do not dismiss it: the refund is always booked.
    QTest::keyClick(dialogo, Qt::Key_Escape);
    dialogo->close();
    // Lets pending events run first, so that a delayed close would be noticed by the next check.
    QApplication::processEvents();
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(confirmados, 0);
    const auto botones = dialogo->findChildren<QPushButton*>();
    // With a single button there is no way to cancel; confirming is the one way out that the
    // dialog offers.
    ASSERT_EQ(botones.size(), 1);
    EXPECT_EQ(botones[0]->text(), QStringLiteral("Confirmar reembolso"));
    QTest::mouseClick(botones[0], Qt::LeftButton);
    EXPECT_EQ(confirmados, 1);

    // The progress dialog of a send: modal, shown while the order is stored, gone also on failure.
    auto a = acciones();
    llenar();
    // Without a held answer the send would be over before the progress dialog could be seen.
    f.crearRetenido = std::make_shared<QPromise<std::optional<Venta>>>();
    f.crearRetenido->start();
    auto envio = a->enviarPedido(&pantalla);
    ProgressDialog* progreso = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Searched again on each round, because the dialog may not exist yet when the wait begins.
        progreso = pantalla.findChild<ProgressDialog*>();
        return progreso != nullptr && progreso->isVisible();
    }));
    EXPECT_EQ(progreso->text(), QStringLiteral("Enviando a cocina…"));
    saveScreenshot(*progreso, QStringLiteral("pos_order_progress_dialog"));
    // A QPointer turns null when the widget is deleted. The raw pointer would dangle in the wait
    // below, which accepts both a deleted and a hidden dialog.
    QPointer<ProgressDialog> vigilado = progreso;
    // An empty order is the failed creation: the dialog must go away and the lines must stay in
    // the cart.
    f.crearRetenido->addResult(std::optional<Venta>());
    f.crearRetenido->finish();
    ASSERT_TRUE(waitUntil([&] { return envio.isFinished() && (vigilado.isNull() || !vigilado->isVisible()); }));
    EXPECT_FALSE(f.carrito.state().isEmpty());
}

} // namespace
} // namespace korvel::test
