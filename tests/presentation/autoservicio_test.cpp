// The self-service kiosk offscreen with real taps and keys: its rules (exit PIN, sections, table binding, open
// account, line details, draft, waiting-ticket printer), the screen (header, binding on open and redraw, search and
// exit PIN, selected section at the 48 px edge), the cart sheet (count, name, amounts, steppers, creating with the
// cart's draft id and a blocked dismissal, failures, the edit path's floor), the summary and folio texts.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/pedido_cart_hydrator.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/ventas_provider.h"
#include "app/presentation/screens/autoservicio/autoservicio_logica.h"
#include "app/presentation/screens/autoservicio/autoservicio_screen.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_cart_sheet.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_catalog.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_folio_dialog.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_resumen_dialog.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/pos/cart_bar.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/perfil_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/catalogo_en_memoria.h"
#include "tests/support/compuerta.h"
#include "tests/support/event_wait.h"
#include "tests/support/mock_ventas_repository.h"
#include "tests/support/teclear.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;
using domain::Categoria;
using domain::EstacionAutoservicio;
using domain::Producto;
using ::testing::_;
using ::testing::NiceMock;
namespace as = ui::autoservicio;

const QString kNegocio = u"n1"_s;

// Categories belong to the test business and are active unless told otherwise.
Categoria categoria(const QString& id, const QString& nombre, bool activo = true) {
    Categoria c;
    c.idCategoria = id;
    c.idNegocio = kNegocio;
    c.nombre = nombre;
    c.activo = activo;
    return c;
}

// cat may be absent or an empty text, and the section test uses both forms for a product without a
// category.
Producto producto(const QString& id, const QString& nombre, std::optional<QString> cat, double precio = 10.50) {
    Producto p;
    p.id = id;
    p.idNegocio = kNegocio;
    p.nombre = nombre;
    p.idCategoria = std::move(cat);
    p.precioBase = precio;
    return p;
}

// The line id is left as CartItem sets it. Tests that look a line up by its key write their own
// id, such as det-1, after this call.
domain::CartItem linea(const Producto& p, int qty) {
    domain::CartItem l;
    l.producto = p;
    l.qty = qty;
    return l;
}

// The group is the same for all options made here, so two options can differ in id, in name or in
// both.
domain::OpcionPersonalizacion opcion(const QString& id, const QString& nombre) {
    domain::OpcionPersonalizacion o;
    o.id = id;
    o.idGrupo = u"g"_s;
    o.nombre = nombre;
    return o;
}

TEST(AutoservicioReglas, AnExitPinIsSixDigitsAfterTrimmingAndNothingElse) {
    // The last case holds six digits of another script. A check based on what Unicode calls a
    // digit would accept them, so the rule has to be limited to 0 to 9. "48 2915" keeps its inner
    // space after trimming and fails as well.
    const std::vector<std::pair<QString, bool>> casos{
        {u"482915"_s, true},  {u"  482915 "_s, true}, {u"48291"_s, false}, {u"4829150"_s, false},
        {u"48291a"_s, false}, {u"48 2915"_s, false},  {u""_s, false},      {u"٤٨٢٩١٥"_s, false},
    };
    for (const auto& [texto, esPin] : casos) {
        EXPECT_EQ(as::esPinSalida(texto.trimmed()), esPin) << texto.toStdString();
    }
}

TEST(AutoservicioReglas, SectionsFollowNaturalOrderWithOtrosLastAndUnknownCategoriesOut) {
    // Tacos 10 is listed before Tacos 2, which is also their plain text order. Finding Tacos 2
    // first therefore shows that numbers inside names are compared as numbers. Vacía has no
    // products and must not give a section.
    const std::vector<Categoria> categorias{categoria(u"c10"_s, u"Tacos 10"_s), categoria(u"c2"_s, u"Tacos 2"_s),
                                            categoria(u"vac"_s, u"Vacía"_s)};
    const std::vector<Producto> productos{
        producto(u"a"_s, u"Taco 10"_s, u"c2"_s), producto(u"b"_s, u"Taco 9"_s, u"c2"_s),
        producto(u"c"_s, u"Gringa"_s, u"c10"_s), producto(u"d"_s, u"Pan"_s, std::nullopt),
        producto(u"e"_s, u"Agua"_s, u""_s),      producto(u"f"_s, u"Fantasma"_s, u"borrada"_s)};
    // The sections hand back pointers to these products, not copies. productos has to outlive
    // secciones and must not be resized while the pointers are in use.
    std::vector<const Producto*> candidatos;
    for (const Producto& p : productos) {
        candidatos.push_back(&p);
    }
    const auto secciones = as::secciones(candidatos, categorias);
    // Six products end in three sections: two in Tacos 2, one in Tacos 10 and two in Otros.
    // Fantasma names a category that is not in the list, so it is dropped instead of falling into
    // Otros.
    ASSERT_EQ(secciones.size(), 3u);
    EXPECT_EQ(secciones[0].titulo, u"Tacos 2"_s);
    ASSERT_EQ(secciones[0].productos.size(), 2u);
    EXPECT_EQ(secciones[0].productos[0]->nombre, u"Taco 9"_s);
    EXPECT_EQ(secciones[1].titulo, u"Tacos 10"_s);
    EXPECT_EQ(secciones[2].titulo, u"Otros"_s);
    EXPECT_FALSE(secciones[2].id.has_value());
    ASSERT_EQ(secciones[2].productos.size(), 2u);
    // Pan has no category and Agua has an empty one. Both count as uncategorised, and they are
    // sorted by name within the section.
    EXPECT_EQ(secciones[2].productos[0]->nombre, u"Agua"_s);
}

TEST(AutoservicioReglas, TheTableOnOpeningComesFromTheStationElseTheOperator) {
    EstacionAutoservicio general;
    EstacionAutoservicio mesa;
    mesa.idMesa = u"m1"_s;
    mesa.nombreMesa = u"Mesa 1"_s;
    EstacionAutoservicio sinNombre;
    sinNombre.idMesa = u"m7"_s;
    EstacionAutoservicio blanca;
    blanca.idMesa = u""_s;
    // A station without a table decides the matter: the operator's table m9 is ignored, and a
    // general kiosk opens with no table.
    EXPECT_FALSE(as::mesaAlAbrir(general, u"m9"_s, u"Mesa 9"_s));
    EXPECT_EQ(as::mesaAlAbrir(mesa, {}, {})->nombre, u"Mesa 1"_s);
    // A station's table without a name shows its id instead. The operator's table gets no such
    // help below: with an id but no name, no table is bound.
    EXPECT_EQ(as::mesaAlAbrir(sinNombre, {}, {})->nombre, u"m7"_s);
    EXPECT_FALSE(as::mesaAlAbrir(blanca, {}, {}));
    EXPECT_EQ(as::mesaAlAbrir(std::nullopt, u"m9"_s, u"Mesa 9"_s)->id, u"m9"_s);
    EXPECT_FALSE(as::mesaAlAbrir(std::nullopt, u"m9"_s, std::nullopt));
    // On a redraw a table of only spaces is no table.
    EstacionAutoservicio espacios;
    espacios.idMesa = u"  "_s;
    EXPECT_FALSE(as::mesaDeEstacion(espacios));
    EXPECT_EQ(as::mesaDeEstacion(sinNombre)->nombre, u"m7"_s);
}

TEST(AutoservicioReglas, TheOpenAccountIsTheFirstUnpaidUncancelledOrderOfTheTable) {
    domain::Venta pagada;
    pagada.idMesa = u"m1"_s;
    pagada.folio = u"A"_s;
    pagada.estadoVenta = domain::EstadoVenta::pagada;
    // The orders are built as a chain of copies, so a field stays as it was until a later line
    // changes it. From here on they are pendientePago, which leaves the cancelled state as the one
    // reason to skip this order.
    domain::Venta cancelada = pagada;
    cancelada.folio = u"B"_s;
    cancelada.estadoVenta = domain::EstadoVenta::pendientePago;
    cancelada.estadoPedido = domain::EstadoPedido::cancelado;
    domain::Venta otra = cancelada;
    otra.idMesa = u"m2"_s;
    otra.estadoPedido = domain::EstadoPedido::recibido;
    domain::Venta abierta = otra;
    abierta.idMesa = u"m1"_s;
    abierta.folio = u"C"_s;
    domain::Venta segunda = abierta;
    segunda.folio = u"D"_s;
    // A is paid, B is cancelled and the next one belongs to m2, so the first match is C. D would
    // qualify too, which shows that the order of the list decides between two open accounts.
    EXPECT_EQ(as::cuentaAbierta({pagada, cancelada, otra, abierta, segunda}, u"m1"_s)->folio, u"C"_s);
    EXPECT_FALSE(as::cuentaAbierta({pagada, cancelada}, u"m1"_s));
}

TEST(AutoservicioReglas, LineDetailsCountOptionsByNameAndAmountsShowWholePesosOrCentavos) {
    domain::CartItem l = linea(producto(u"p"_s, u"Torta"_s, std::nullopt, 12.5), 1);
    EXPECT_EQ(as::detalleLinea(l), QString());
    domain::ProductoVariante v;
    v.nombre = u"Grande"_s;
    l.variante = v;
    // Three of the options are named Queso, though one of them has another id. Counting by name
    // gives 3× Queso, placed where the name first appears, and a single Salsa gets no count.
    l.opciones = {opcion(u"q"_s, u"Queso"_s), opcion(u"s"_s, u"Salsa"_s), opcion(u"q"_s, u"Queso"_s),
                  opcion(u"q2"_s, u"Queso"_s)};
    EXPECT_EQ(as::detalleLinea(l), u"Grande · 3× Queso · Salsa"_s);
    EXPECT_EQ(as::pesosConCentavos(12.5), u"$12.50"_s);
    // Amounts have two decimals and no thousands separator.
    EXPECT_EQ(as::pesosConCentavos(1234.5), u"$1234.50"_s);
    EXPECT_EQ(as::pesosConCentavos(0.01), u"$0.01"_s);
}

TEST(AutoservicioReglas, TheWaitingTicketPrinterIsTheStationsWhenOnElseTheOperatorsCashierPrinter) {
    domain::PrinterConfig p;
    p.id = u"p1"_s;
    // The printer belongs to the operator op as cashier, so it would match the fallback in the
    // calls below. Getting no printer there means that a pinned station blocks the fallback.
    p.idEmpleadoCajero = u"op"_s;
    EstacionAutoservicio e;
    e.tieneImpresora = true;
    e.impresora = p;
    EXPECT_EQ(as::impresoraEspera(e, {}, {})->id, u"p1"_s);
    e.impresora->activa = false; // switched off: no print button
    EXPECT_FALSE(as::impresoraEspera(e, {p}, u"op"_s));
    e.impresora->activa = true;
    e.tieneImpresora = false;
    // A station with its printer turned off has no waiting ticket at all. The operator's printer
    // is used just when there is no station, as the next check shows.
    EXPECT_FALSE(as::impresoraEspera(e, {p}, u"op"_s));
    EXPECT_EQ(as::impresoraEspera(std::nullopt, {p}, u"op"_s)->id, u"p1"_s);
    EXPECT_FALSE(as::impresoraEspera(std::nullopt, {p}, u"otro"_s));
}

TEST(AutoservicioReglas, ANewOrderIsKeyedByTheCartsDraftAndAnEditKeepsTheLoadedOrdersAdjustments) {
    ui::CartState carrito;
    const Producto taco = producto(u"t"_s, u"Taco"_s, std::nullopt, 22.5);
    ui::ConfiguracionLinea c;
    c.producto = taco;
    c.qty = 2;
    carrito.addConfiguracion(c);
    carrito.setMesa(u"Mesa 1"_s, u"m1"_s);
    const as::Contexto contexto{kNegocio, u"autoservicio_estacion_k1"_s};
    // A draft needs both a business and a user. With either one missing the function returns
    // nothing instead of a half-filled order.
    EXPECT_FALSE(as::draftNuevo(carrito, as::Contexto{std::nullopt, u"u"_s}, {}));
    EXPECT_FALSE(as::draftNuevo(carrito, as::Contexto{kNegocio, std::nullopt}, {}));
    const auto d = as::draftNuevo(carrito, contexto, u"  Ana  "_s);
    ASSERT_TRUE(d);
    // The order takes its id from the cart, not a new one per call. A second attempt with the same
    // cart therefore refers to the same order.
    EXPECT_EQ(d->id, carrito.draftId());
    EXPECT_EQ(d->origenVenta, u"autoservicio"_s);
    EXPECT_EQ(d->nombreClienteMostrador, u"Ana"_s);
    EXPECT_EQ(d->idMesa, u"m1"_s);
    // Two tacos at 22.50 give 45.00. The tip and tax are still off here and are set further down
    // for the edit.
    EXPECT_DOUBLE_EQ(d->total, 45.0);
    EXPECT_EQ(d->numeroTapetes, 4);
    ASSERT_EQ(d->detalles.size(), 1u);
    EXPECT_EQ(d->detalles[0].cantidad, 2);
    // A name of only spaces is trimmed to nothing and sent as no name, not as an empty text.
    EXPECT_FALSE(as::draftNuevo(carrito, contexto, u"   "_s)->nombreClienteMostrador.has_value());

    // The table's order as loaded, with a tip and tax: the edit sends them again.
    carrito.setPropinaManual(10, 0);
    carrito.setAplicarIva(true);
    const auto e = as::draftEdicion(carrito, contexto, {}, {});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->origenVenta, u"autoservicio"_s);
    EXPECT_EQ(e->idMesa, u"m1"_s);
    EXPECT_DOUBLE_EQ(e->propina, 10.0);
    EXPECT_TRUE(e->aplicarIva);
    // The total has to pass the 45.00 of the two tacos because the tip of 10 and the tax are added
    // to it. The exact sum is left open here.
    EXPECT_GT(e->total, 45.0);
}

// The kiosk with its holders: a menu of a taquería, a cart, a station and the sales holder over a mock repository.
class AutoservicioTest : public ::testing::Test {
protected:
    // Builds the services in the order they depend on each other: preferences first, then the
    // profile, the menu and the holders over them. The profile and the menu load asynchronously,
    // so both are waited for before a test goes on.
    void SetUp() override {
        ASSERT_TRUE(_tmp.isValid());
        QCursor::setPos(4000, 4000);
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        prefs = std::make_shared<platform::SettingsPreferences>(_tmp.filePath(u"prefs.ini"_s));
        domain::UserProfile perfil;
        perfil.id = u"owner"_s;
        perfil.rol = domain::UserRole::admin;
        perfil.idNegocio = kNegocio;
        s.profile = std::make_shared<ui::ProfileProvider>(std::make_shared<PerfilSinConexion>(perfil), nullptr,
                                                          std::make_shared<SesionDelDispositivo>(), nullptr);
        s.profile->loadProfile(perfil.id);
        ASSERT_TRUE(waitUntil([&] { return s.profile->profile().has_value(); }));
        std::vector<Producto> productos{producto(u"t1"_s, u"Taco al pastor"_s, u"tacos"_s, 22.50),
                                        producto(u"t2"_s, u"Taco de suadero"_s, u"tacos"_s, 24),
                                        producto(u"b1"_s, u"Agua de horchata"_s, u"bebidas"_s, 12.50),
                                        producto(u"p1"_s, u"Pan dulce"_s, std::nullopt, 15)};
        // Taco de suadero is the one product with controlled stock, and it has two units. The
        // stepper limit and the stock left after an order are both tested on it.
        productos[1].controlarStock = true;
        productos[1].enStock = 2;
        // The extra drinks make the menu taller than the window. Without them the scroll test
        // could not bring the Tacos header to the edge.
        for (int i = 0; i < 24; ++i) {
            productos.push_back(producto(u"x%1"_s.arg(i), u"Refresco %1"_s.arg(i), u"bebidas"_s, 18));
        }
        auto repo = std::make_shared<CatalogoEnMemoria>(
            std::vector<Categoria>{categoria(u"tacos"_s, u"Tacos"_s), categoria(u"bebidas"_s, u"Bebidas"_s)},
            productos);
        s.catalogo = std::make_shared<ui::CatalogoProvider>(repo, prefs);
        (void)s.catalogo->cargarCatalogo(kNegocio);
        ASSERT_TRUE(waitUntil([&] { return !s.catalogo->productos().empty(); }));
        s.cart = std::make_shared<ui::CartProvider>();
        ui::PrintersProvider::Dependencias deps;
        deps.preferences = prefs;
        deps.negocioDeSesion = [] { return std::optional(kNegocio); };
        s.printers = std::make_shared<ui::PrintersProvider>(std::move(deps));
        s.printers->vincularNegocio(kNegocio);
        ventasRepo = std::make_shared<NiceMock<domain::MockVentasRepository>>();
        s.ventas = std::make_shared<ui::VentasProvider>(ventasRepo);
        // The sales holder and the screen's direct repository share one mock, so a test sets up
        // orders and PIN checks on the same object.
        s.repositorio = ventasRepo;
        // The modifier sheet answers at once with the product as it is.
        s.agregar.abrirModificadores = [](QWidget*, const Producto& p,
                                          const std::vector<domain::OpcionPersonalizacion>&,
                                          std::function<void(std::optional<ui::ConfiguracionPedido>)> listo) {
            ui::ConfiguracionPedido c;
            c.producto = p;
            listo(c);
        };
    }

    // Stores station k1 and pins this device to it. Call it before abrir, so that the screen opens
    // with the station in place. A failed ASSERT here leaves this helper but does not stop the
    // test that called it.
    void estacion(std::optional<QString> idMesa, std::optional<QString> nombreMesa) {
        EstacionAutoservicio e;
        e.id = u"k1"_s;
        e.nombre = u"Kiosco Entrada"_s;
        e.idMesa = std::move(idMesa);
        e.nombreMesa = std::move(nombreMesa);
        auto alta = s.printers->addAutoservicio(e);
        ASSERT_TRUE(waitUntil([&] { return alta.isFinished(); }));
        s.printers->setLocalAutoservicio(e.id);
    }

    // The caller owns the screen, which is destroyed at the end of the test body, before the
    // fixture's services. The exposure check is an EXPECT because the function returns a value.
    std::unique_ptr<ui::AutoservicioScreen> abrir(QSize tamano = QSize(800, 760)) {
        auto pantalla = std::make_unique<ui::AutoservicioScreen>(s);
        pantalla->resize(tamano);
        pantalla->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pantalla.get()));
        return pantalla;
    }

    // Adds units straight to the cart without going through the screen. The id must exist in the
    // menu, since the product found is dereferenced.
    void agregar(const QString& id, int veces = 1) {
        for (int i = 0; i < veces; ++i) {
            ui::ConfiguracionLinea c;
            c.producto = *s.catalogo->productoPorId(id);
            s.cart->addConfiguracion(c);
        }
    }

    // Includes snack bars that are no longer visible, so a message can be found after it has left
    // the screen.
    static QStringList avisos() {
        QStringList textos;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (auto* b : w->findChildren<ui::SnackBar*>()) {
                textos << b->text();
            }
        }
        return textos;
    }
    // A dialog is a top-level window itself, while a sheet sits inside one, so both places are
    // tried. Null means that nothing of this type is visible, and the tests also use it to check
    // that a window has closed.
    template <class T>
    static T* abierto() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w); t != nullptr && t->isVisible()) {
                return t;
            }
            if (auto* t = w->findChild<T*>(); t != nullptr && t->isVisible()) {
                return t;
            }
        }
        return nullptr;
    }
    // The row on screen (a redraw replaces rows; the old ones go at the next turn of the event loop).
    static QWidget* fila(QWidget* hoja, const QString& idLinea) {
        // Deletes the rows already marked for deletion before searching. Otherwise findChild could
        // return a replaced row with the same name. Pointers taken from an earlier call may be
        // dangling after this line, so look rows up again instead of keeping them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return hoja->findChild<QWidget*>(u"lineaCarrito_"_s + idLinea);
    }
    // Finds the row again on each call, because a tap redraws the sheet and replaces its buttons.
    // The result is null when the line has left the cart.
    static QToolButton* paso(QWidget* hoja, const QString& idLinea, const QString& boton) {
        QWidget* f = fila(hoja, idLinea);
        return f != nullptr ? f->findChild<QToolButton*>(boton) : nullptr;
    }
    // Lets the double-click interval pass between opening a window and tapping in it, with 50 ms
    // to spare.
    static void esperarGuardia() { QTest::qWait(QApplication::doubleClickInterval() + 50); }

    // Being the first member, the directory is removed last, once the services using the
    // preferences file have been released.
    QTemporaryDir _tmp;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::shared_ptr<NiceMock<domain::MockVentasRepository>> ventasRepo;
    ui::AutoservicioServicios s;
};

TEST_F(AutoservicioTest, TheHeaderAndTheTableFollowTheStationOnOpenAndOnRedraw) {
    // A general kiosk unbinds a table left in an empty cart; without a business name the welcome says Korvel.
    estacion(std::nullopt, std::nullopt);
    // The table is put in the cart before the screen opens, as if the previous use had left it
    // there. The cart has no lines, and that is the condition for unbinding it.
    s.cart->setMesa(u"Mesa 4"_s, u"m4"_s);
    auto pantalla = abrir();
    ASSERT_TRUE(waitUntil([&] { return !s.cart->state().mesaId().has_value(); }));
    ASSERT_TRUE(waitUntil([&] { return pantalla->leyenda()->text() == u"AUTOSERVICIO"_s; }));
    EXPECT_EQ(pantalla->bienvenida()->toolTip(), u"¡Bienvenido a Korvel!"_s);
    EXPECT_FALSE(pantalla->banner()->isVisible());
    EXPECT_FALSE(pantalla->pildora()->isVisible());

    // The station is bound to a table without a name: the cart takes its id as the name at the next redraw.
    auto e = s.printers->autoservicios()[0];
    // nombreMesa stays empty, so the id has to serve as the name. The legend shows it in capitals,
    // m7 as MESA M7.
    e.idMesa = u"m7"_s;
    auto cambio = s.printers->updateAutoservicio(e);
    ASSERT_TRUE(waitUntil([&] { return cambio.isFinished() && s.cart->state().mesaId() == u"m7"_s; }));
    ASSERT_TRUE(waitUntil([&] { return pantalla->leyenda()->text() == u"AUTOSERVICIO · MESA M7"_s; }));
    agregar(u"t1"_s, 2);
    ASSERT_TRUE(waitUntil([&] { return pantalla->pildora()->isVisible(); }));
    EXPECT_EQ(pantalla->pildora()->text(), u"2 en tu pedido"_s);
    // A cart with lines keeps its table whatever the station says.
    e.idMesa = std::nullopt;
    cambio = s.printers->updateAutoservicio(e);
    ASSERT_TRUE(waitUntil([&] { return cambio.isFinished(); }));
    // The expected result is that nothing changes, so there is no condition to wait for. The short
    // pause gives a queued redraw the chance to run and touch the cart before the check.
    QTest::qWait(20);
    EXPECT_EQ(s.cart->state().mesaId(), u"m7"_s);
}

TEST_F(AutoservicioTest, TheTablesOpenAccountShowsAndPedirAlgoMasLoadsItForAdding) {
    estacion(u"m1"_s, u"Mesa 1"_s);
    domain::Venta abierta;
    abierta.idVenta = u"v1"_s;
    abierta.idNegocio = kNegocio;
    abierta.idMesa = u"m1"_s;
    abierta.folio = u"F-31"_s;
    abierta.total = 154.5;
    abierta.creadoEn = QDateTime::currentDateTime();
    // The paid order comes first in the answer and belongs to the same table. Picking the first
    // order of the table would show F-30, so F-31 in the banner proves that paid ones are skipped.
    domain::Venta pagada = abierta;
    pagada.idVenta = u"v0"_s;
    pagada.folio = u"F-30"_s;
    pagada.estadoVenta = domain::EstadoVenta::pagada;
    ON_CALL(*ventasRepo, getHistorialPaginado(_, _, _, _, _, _))
        .WillByDefault([=](const QString&, const QDate&, bool, const std::optional<QDateTime>&, int, int) {
            return std::vector<domain::Venta>{pagada, abierta};
        });
    ui::PedidosProvider::Dependencias deps;
    deps.ventas = ventasRepo;
    deps.preferences = prefs;
    // Replaces the live signals with a subscription that does nothing, so the orders come from the
    // stubbed history alone.
    deps.senales.suscribir = [](const QString&, data::RtdbSignalsService::SignalCallback) {
        return core::Subscription([] {});
    };
    s.pedidos = std::make_shared<ui::PedidosProvider>(std::move(deps));
    ui::PedidoCartHydrator::Dependencias hidratar;
    // The hydrator writes into the same cart that the screen shows. With a cart of its own, the
    // tap on the banner would load the order where nobody looks. The products are read when
    // needed, not copied here.
    hidratar.carrito = s.cart;
    hidratar.productos = [c = s.catalogo] { return c->productos(); };
    s.hidratador = std::make_shared<ui::PedidoCartHydrator>(hidratar);
    (void)s.pedidos->start(kNegocio, true);
    // Both orders are loaded, the paid one too. Choosing the open account is left to the screen.
    ASSERT_TRUE(waitUntil([&] { return s.pedidos->ventas().size() == 2u; }));
    auto pantalla = abrir();
    ASSERT_TRUE(waitUntil([&] { return pantalla->banner()->isVisible(); }));
    EXPECT_EQ(pantalla->bannerFolio()->text(), u"Cuenta Activa · Folio #F-31"_s);
    EXPECT_EQ(pantalla->bannerTotal()->text(), u"Total acumulado: $154.50"_s);
    saveScreenshot(*pantalla, u"autoservicio_cuenta_activa"_s);
    QTest::mouseClick(pantalla->botonPedirMas(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return s.cart->state().editingVentaId() == u"v1"_s; }));
    // Once the order is being edited the banner has to go, since offering the same account again
    // would make no sense.
    ASSERT_TRUE(waitUntil([&] { return !pantalla->banner()->isVisible(); }));
}

TEST_F(AutoservicioTest, SixDigitsAreTriedAsTheExitPinFirstAndRefusedOnesBecomeASearch) {
    estacion(std::nullopt, std::nullopt);
    // The counter is atomic because the repository can be called from a thread other than the
    // test's.
    std::atomic<int> pedidos{0};
    ON_CALL(*ventasRepo, verificarPinAutorizacion(_, _)).WillByDefault([&](const QString& negocio, const QString& pin) {
        ++pedidos;
        EXPECT_EQ(negocio, kNegocio);
        return pin == u"482915"_s ? domain::VerificacionPinAutorizacion::autorizado(u"Marisol"_s, u"e1"_s)
                                  : domain::VerificacionPinAutorizacion::rechazado();
    });
    auto pantalla = abrir();
    QLineEdit* campo = pantalla->campoBusqueda();
    QTest::keyClicks(campo, u"taco"_s);
    ASSERT_TRUE(waitUntil([&] { return pantalla->resultados()->isVisible(); }));
    ASSERT_EQ(pantalla->resultados()->secciones().size(), 1u);
    // The search matches both tacos by name, and the results are grouped like the menu: one
    // section with two products.
    EXPECT_EQ(pantalla->resultados()->secciones()[0].ids.size(), 2u);
    EXPECT_EQ(pantalla->resultados()->medidas().columnas, 2);
    saveScreenshot(*pantalla, u"autoservicio_busqueda"_s);

    // Five and seven digits never ask; six with spaces around do, and a refusal searches the untrimmed text.
    campo->clear();
    // The text reaches six digits at the last key, once the leading space is trimmed. The shorter
    // texts on the way start no attempt, so exactly one is counted. The counter is read at once
    // because the attempt starts inside the key handler.
    QTest::keyClicks(campo, u" 123456"_s);
    EXPECT_EQ(pantalla->intentosPin(), 1);
    ASSERT_TRUE(waitUntil([&] { return pantalla->intentosPinResueltos() == 1; }));
    // The search gets the text after the refusal, with its leading space. A customer who types six
    // digits therefore still gets a search and no sign that a PIN was tried.
    ASSERT_TRUE(waitUntil([&] { return s.catalogo->queryBusqueda() == u" 123456"_s; }));
    EXPECT_TRUE(pantalla->sinResultados()->isVisible());
    // The seventh digit makes the text too long for a PIN, so the attempt count and the number of
    // repository calls both stay at one.
    QTest::keyClicks(campo, u"7"_s);
    EXPECT_EQ(pantalla->intentosPin(), 1);
    EXPECT_EQ(pedidos.load(), 1);

    // The accepted PIN empties the search and the cart.
    agregar(u"t1"_s);
    campo->clear();
    QTest::keyClicks(campo, u"482915"_s);
    // The check of the PIN runs asynchronously, so the emptied cart and field are waited for. They
    // leave the kiosk ready for the next customer.
    ASSERT_TRUE(waitUntil([&] { return s.cart->state().isEmpty() && campo->text().isEmpty(); }));
    EXPECT_TRUE(s.catalogo->queryBusqueda().isEmpty());
}

TEST_F(AutoservicioTest, TheMenuShowsSectionsAndTheSelectedOneFollowsTheHeadersAtTheEdge) {
    estacion(std::nullopt, std::nullopt);
    auto pantalla = abrir();
    ui::AutoservicioCatalog* catalogo = pantalla->catalogo();
    ASSERT_NE(catalogo, nullptr);
    const auto& secciones = catalogo->secciones();
    ASSERT_EQ(secciones.size(), 3u);
    // The repository lists Tacos before Bebidas, so this order comes from sorting by name. Otros
    // exists because of Pan dulce, which has no category.
    EXPECT_EQ(secciones[0].titulo, u"Bebidas"_s);
    EXPECT_EQ(secciones[1].titulo, u"Tacos"_s);
    EXPECT_EQ(secciones[2].titulo, u"Otros"_s);
    ASSERT_TRUE(waitUntil([&] { return catalogo->seleccionada() == u"bebidas"_s; }));
    ASSERT_NE(catalogo->chipDe(u"tacos"_s), nullptr);
    saveScreenshot(*pantalla, u"autoservicio_menu"_s);

    // Scroll until the Tacos header is 49 px below the top: still Bebidas; one more pixel selects Tacos.
    auto* rejilla = catalogo->rejilla();
    QScrollBar* barra = rejilla->verticalScrollBar();
    // The header offset is measured from the top of the visible area. Adding the current scroll
    // value gives the scroll position at which the header touches the top, whatever the position
    // was before.
    const int alTacos = barra->value() + *rejilla->offsetCabecera(1);
    barra->setValue(alTacos - 49);
    EXPECT_EQ(catalogo->seleccionada(), u"bebidas"_s);
    barra->setValue(alTacos - 48);
    EXPECT_EQ(catalogo->seleccionada(), u"tacos"_s);
    // A chip tap scrolls its header to the top.
    QTest::mouseClick(catalogo->chipDe(std::nullopt), Qt::LeftButton);
    // Otros is the last section and may be too short to bring its header up to the top. In that
    // case reaching the end of the scroll range is accepted.
    ASSERT_TRUE(waitUntil([&] { return rejilla->offsetCabecera(2) == 0 || barra->value() == barra->maximum(); }));

    // A card tap adds the product (the quantity shows on the card) and the cart bar appears.
    barra->setValue(0);
    // The card's rectangle is used as a position inside the viewport, so the list is scrolled back
    // to the start first and the click goes to the viewport, not to the grid widget.
    const QRect tarjeta = rejilla->rectDe(u"b1"_s);
    ASSERT_TRUE(tarjeta.isValid());
    QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, tarjeta.center());
    EXPECT_EQ(s.cart->state().qtyOf(u"b1"_s), 1);
    ASSERT_TRUE(waitUntil([&] { return pantalla->barraCarrito()->isVisible(); }));
}

TEST_F(AutoservicioTest, TheSheetCountsNamesAndStepsWithinStockAndTheTablesFloor) {
    estacion(u"m1"_s, u"Mesa 1"_s);
    auto pantalla = abrir();
    // The table is bound while the cart is still empty. Lines added earlier would make the cart
    // keep the table it had, which here is none.
    ASSERT_TRUE(waitUntil([&] { return s.cart->state().mesaId() == u"m1"_s; }));
    agregar(u"b1"_s);
    ui::AutoservicioCartSheet hoja(s);
    hoja.QWidget::show();
    EXPECT_EQ(hoja.cuenta()->text(), u"1 artículo"_s);
    EXPECT_EQ(hoja.total()->text(), u"$12.50"_s);
    EXPECT_EQ(hoja.botonCrear()->text(), u"Crear pedido · $12.50"_s);
    // The field cuts the 45 letters down to its limit. The name is checked again after the cart is
    // emptied, as redrawing the lines must not clear it.
    QTest::keyClicks(hoja.campoNombre(), QString(45, u'a'));
    EXPECT_EQ(hoja.campoNombre()->text().size(), ui::AutoservicioCartSheet::kMaxNombre);

    // The stocked taco stops at its two units.
    agregar(u"t2"_s);
    // Line ids are made by the cart, so the id is read back from the line just added at the end of
    // the list.
    const QString idTaco = s.cart->state().items().back().id;
    ASSERT_NE(paso(&hoja, idTaco, u"masLinea"_s), nullptr);
    QTest::mouseClick(paso(&hoja, idTaco, u"masLinea"_s), Qt::LeftButton);
    // One agua and two tacos make three. Two tacos are the whole stock, so the plus button of that
    // line is disabled from here on.
    ASSERT_TRUE(waitUntil([&] { return s.cart->state().count() == 3; }));
    EXPECT_FALSE(paso(&hoja, idTaco, u"masLinea"_s)->isEnabled());
    EXPECT_EQ(hoja.cuenta()->text(), u"3 artículos"_s);
    // The minus at one unit removes the line; the last line gone leaves $0.00 and a disabled button.
    QTest::mouseClick(paso(&hoja, idTaco, u"menosLinea"_s), Qt::LeftButton);
    EXPECT_EQ(s.cart->state().count(), 2);
    QTest::mouseClick(paso(&hoja, idTaco, u"menosLinea"_s), Qt::LeftButton);
    EXPECT_EQ(s.cart->state().count(), 1);
    // With one taco left the minus takes the line out, so its row must be gone as well.
    EXPECT_EQ(fila(&hoja, idTaco), nullptr);
    const QString idAgua = s.cart->state().items().front().id;
    QTest::mouseClick(paso(&hoja, idAgua, u"menosLinea"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return hoja.total()->text() == u"$0.00"_s; }));
    EXPECT_FALSE(hoja.botonCrear()->isEnabled());
    EXPECT_EQ(hoja.botonCrear()->text(), u"Crear pedido"_s);
    EXPECT_EQ(hoja.campoNombre()->text().size(), ui::AutoservicioCartSheet::kMaxNombre);

    // Adding to the table's order: a loaded line never goes below what the order held.
    std::vector<domain::CartItem> cargadas{linea(*s.catalogo->productoPorId(u"t1"_s), 2)};
    cargadas[0].id = u"det-1"_s;
    s.cart->entrarEdicion(u"v1"_s, u"F-7"_s, cargadas);
    ASSERT_NE(paso(&hoja, u"det-1"_s, u"menosLinea"_s), nullptr);
    EXPECT_FALSE(paso(&hoja, u"det-1"_s, u"menosLinea"_s)->isEnabled());
    // Raised from two to three, the line can go down again by one. The tap brings it back to two,
    // and the minus is disabled there instead of removing the line.
    s.cart->incrByKey(u"det-1"_s);
    QTest::mouseClick(paso(&hoja, u"det-1"_s, u"menosLinea"_s), Qt::LeftButton);
    EXPECT_EQ(s.cart->state().linea(u"det-1"_s)->qty, 2);
    EXPECT_FALSE(paso(&hoja, u"det-1"_s, u"menosLinea"_s)->isEnabled());
}

TEST_F(AutoservicioTest, CreatingUsesTheCartsDraftHoldsTheSheetAndEndsWithTheFolioAndTheTableBound) {
    estacion(u"m1"_s, u"Mesa 1"_s);
    auto pantalla = abrir();
    ASSERT_TRUE(waitUntil([&] { return s.cart->state().mesaId() == u"m1"_s; }));
    agregar(u"t2"_s);
    agregar(u"b1"_s);
    // Kept from before the first attempt, to compare with the id that the retry sends and with the
    // id of the next cart.
    const QString draftId = s.cart->state().draftId();
    Compuerta compuerta;
    std::optional<domain::VentaDraft> enviado;
    int intentos = 0;
    ON_CALL(*ventasRepo, crearPedido(_)).WillByDefault([&](const domain::VentaDraft& d) {
        // The order waits here until the test opens the gate, so there is a steady moment at which
        // the sheet is busy. The gate stays open afterwards, and the retry passes straight
        // through.
        compuerta.futuro.wait();
        // The first attempt fails before enviado is set. What the test inspects later is therefore
        // the draft of the retry.
        if (++intentos == 1) {
            throw core::KorvelException(u"Sin conexión con el servidor"_s);
        }
        enviado = d;
        domain::Venta v;
        v.idVenta = *d.id;
        v.folio = u"A-102"_s;
        v.total = d.total;
        return v;
    });
    QTest::mouseClick(pantalla->barraCarrito(), Qt::LeftButton);
    ui::AutoservicioCartSheet* hoja = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (hoja = abierto<ui::AutoservicioCartSheet>()) != nullptr; }));
    esperarGuardia();
    teclear(hoja->campoNombre(), u"ana lucía"_s);
    saveScreenshot(*hoja->window(), u"autoservicio_carrito"_s);
    QTest::mouseClick(hoja->botonCrear(), Qt::LeftButton);
    ui::AutoservicioResumenDialog* resumen = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (resumen = abierto<ui::AutoservicioResumenDialog>()) != nullptr; }));
    EXPECT_EQ(resumen->findChild<QLabel*>(u"tituloResumen"_s)->text(), u"Antes de mandarlo a cocina, Ana Lucía"_s);
    // One taco de suadero at 24.00 and one agua at 12.50 give 36.50.
    EXPECT_EQ(resumen->findChild<QLabel*>(u"totalResumen"_s)->text(), u"$36.50"_s);
    esperarGuardia();
    saveScreenshot(*resumen, u"autoservicio_resumen"_s);
    QTest::mouseClick(resumen->findChild<QPushButton*>(u"confirmarPedido"_s), Qt::LeftButton);

    // While the order is written, nothing dismisses the sheet.
    ASSERT_TRUE(waitUntil([&] { return hoja->ocupado(); }));
    auto* contenedor = ui::BottomSheet::of(hoja);
    ASSERT_NE(contenedor, nullptr);
    // dismiss() reports that it was refused. If the sheet could close during the write, the
    // customer would not see whether the order was created.
    EXPECT_FALSE(contenedor->dismiss());
    EXPECT_FALSE(hoja->botonCrear()->isEnabled());
    compuerta.abrir();
    // The first try fails: the message, and the cart, name and sheet stay.
    ASSERT_TRUE(waitUntil([&] { return !hoja->ocupado(); }));
    EXPECT_TRUE(avisos().join(u"|"_s).contains(u"No se pudo crear el pedido: "_s));
    // The cart must survive the failure. Emptying it would lose the two products and also the
    // draft id that ties the retry to the first attempt.
    EXPECT_EQ(s.cart->state().count(), 2);
    EXPECT_EQ(hoja->campoNombre()->text(), u"Ana Lucía"_s);

    // The retry is the same order: the cart's draft id.
    hoja->onCrearPedido();
    ui::AutoservicioFolioDialog* folio = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (folio = abierto<ui::AutoservicioFolioDialog>()) != nullptr; }));
    ASSERT_TRUE(enviado);
    EXPECT_EQ(enviado->id, draftId);
    EXPECT_EQ(enviado->nombreClienteMostrador, u"Ana Lucía"_s);
    EXPECT_EQ(enviado->origenVenta, u"autoservicio"_s);
    EXPECT_EQ(folio->folio()->text(), u"A-102"_s);
    EXPECT_EQ(folio->instruccion()->text(), u"Enviamos tu pedido de Mesa 1 a caja para confirmarlo."_s);
    // The station was created without a printer, so the folio offers no print button.
    EXPECT_EQ(folio->botonImprimir(), nullptr);
    EXPECT_EQ(folio->botonCerrar()->text(), u"Entendido"_s);
    saveScreenshot(*folio, u"autoservicio_folio_mesa"_s);
    // Ready for the next customer at the same table, and the stock went down on the device.
    EXPECT_TRUE(s.cart->state().isEmpty());
    EXPECT_EQ(s.cart->state().mesaId(), u"m1"_s);
    // The next customer must get a new draft id. With the old one, their order would be taken for
    // a repeat of this one.
    EXPECT_NE(s.cart->state().draftId(), draftId);
    // The stock was two and one unit was ordered. The catalogue on the device is lowered without
    // loading the menu again.
    EXPECT_DOUBLE_EQ(s.catalogo->productoPorId(u"t2"_s)->enStock, 1.0);
    EXPECT_EQ(abierto<ui::AutoservicioCartSheet>(), nullptr);
    folio->close();
}

TEST_F(AutoservicioTest, SavingAnEditOfTheTablesOrderSendsTheWholeLoadedCart) {
    estacion(u"m1"_s, u"Mesa 1"_s);
    auto pantalla = abrir();
    std::vector<domain::CartItem> cargadas{linea(*s.catalogo->productoPorId(u"t1"_s), 1)};
    cargadas[0].id = u"det-1"_s;
    s.cart->entrarEdicion(u"v1"_s, u"F-7"_s, cargadas);
    // entrarEdicion is given the order's id, folio and lines but no table, so the table is set
    // separately, together with the tip that the order already carried.
    s.cart->setMesa(u"Mesa 1"_s, u"m1"_s);
    s.cart->setPropinaManual(5, 0);
    agregar(u"b1"_s);
    std::optional<domain::VentaDraft> enviado;
    ON_CALL(*ventasRepo, editarPedido(_, _, _))
        .WillByDefault([&](const domain::VentaDraft& d, const QString&, const QString& idVenta) {
            EXPECT_EQ(idVenta, u"v1"_s);
            enviado = d;
            domain::EditarPedidoResultado r;
            r.venta.idVenta = idVenta;
            // The order is still waiting for the cashier, and this test has no kitchen printer, so
            // the edit ends with the cart being emptied.
            r.venta.estadoPedido = domain::EstadoPedido::recibido;
            return r;
        });
    ui::AutoservicioCartSheet hoja(s);
    hoja.QWidget::show();
    hoja.onCrearPedido();
    ASSERT_TRUE(waitUntil([&] { return enviado.has_value() && s.cart->state().isEmpty(); }));
    // The tip was not entered at the kiosk but came with the loaded order. An edit that left it
    // out would wipe it from the saved order.
    EXPECT_DOUBLE_EQ(enviado->propina, 5.0);
    EXPECT_EQ(enviado->origenVenta, u"autoservicio"_s);
    EXPECT_EQ(enviado->idMesa, u"m1"_s);
    // The draft carries the loaded line as well as the added one. Sending the agua alone would
    // describe an order without its taco.
    EXPECT_EQ(enviado->detalles.size(), 2u);
    EXPECT_EQ(s.cart->state().mesaId(), u"m1"_s);
    EXPECT_FALSE(s.cart->state().editingVentaId().has_value());
    // The customer already has the folio of this order, so saving an edit shows no folio window.
    EXPECT_EQ(abierto<ui::AutoservicioFolioDialog>(), nullptr);
}

TEST(AutoservicioDialogos, TheFolioAndSummaryTextsFollowTableAndPrinter) {
    domain::Venta v;
    v.folio = u"K-9"_s;
    domain::PrinterConfig p;
    p.id = u"p"_s;
    // One row of the table: the two inputs, table and printer, followed by the text, the print
    // button and the closing label they should lead to.
    struct Caso {
        std::optional<QString> mesa;
        bool impresora;
        QString instruccion;
        bool boton;
        QString cerrar;
    };
    // In the first row a printer is present but the table wins, so there is no print button. In
    // the second the table name is only spaces and counts as no table, which brings the print
    // button and the text about paying at the cashier.
    const std::vector<Caso> casos{
        {u"Mesa 3"_s, true, u"Enviamos tu pedido de Mesa 3 a caja para confirmarlo."_s, false, u"Entendido"_s},
        {u"   "_s, true, u"Pasa a caja con tu folio para pagar y enviar tu pedido a cocina:"_s, true, u"Listo"_s},
        {std::nullopt, false, u"Pasa a caja con tu folio para pagar y enviar tu pedido a cocina:"_s, false, u"Listo"_s},
    };
    for (const Caso& c : casos) {
        ui::AutoservicioFolioDialog d(nullptr, c.impresora ? std::optional(p) : std::nullopt, c.mesa, v);
        EXPECT_EQ(d.instruccion()->text(), c.instruccion);
        EXPECT_EQ(d.botonImprimir() != nullptr, c.boton);
        EXPECT_EQ(d.botonCerrar()->text(), c.cerrar);
        if (c.boton) {
            EXPECT_EQ(d.botonImprimir()->text(), u"Imprimir"_s);
            EXPECT_EQ(d.nota()->text(), u"Puedes tomar una foto con tu celular o"_s);
            d.resize(500, 560);
            saveScreenshot(d, u"autoservicio_folio_impresora"_s);
        } else if (!c.mesa) {
            EXPECT_TRUE(d.nota()->text().startsWith(u"📸 Toma foto a tu folio."_s));
        }
    }
    // Without a name the title ends before the comma, where a named customer would be addressed.
    EXPECT_EQ(ui::AutoservicioResumenDialog::titulo({}), u"Antes de mandarlo a cocina"_s);
    Producto torta = producto(u"t"_s, u"Torta"_s, std::nullopt, 12.5);
    domain::CartItem l = linea(torta, 1);
    l.nota = u" "_s;
    // The same option three times is shown as one entry with its count. With no variant set, the
    // detail line starts directly with the option.
    l.opciones = {opcion(u"q"_s, u"Queso"_s), opcion(u"q"_s, u"Queso"_s), opcion(u"q"_s, u"Queso"_s)};
    ui::AutoservicioResumenDialog r({l}, {}, 12.5);
    EXPECT_EQ(r.findChild<QLabel*>(u"detalleResumen"_s)->text(), u"3× Queso"_s);
    EXPECT_NE(r.findChild<QLabel*>(u"notaResumen"_s), nullptr); // a blank note still shows
    EXPECT_EQ(r.findChild<QLabel*>(u"montoResumen"_s)->text(), u"$12.50"_s);
    // The total is the third argument of the dialog, given here as 12.5. It equals the amount of
    // the single line because that line holds one torta at 12.50.
    EXPECT_EQ(r.findChild<QLabel*>(u"totalResumen"_s)->text(), u"$12.50"_s);
}

} // namespace
} // namespace korvel::test
