// The orders screen with real clicks and keys: reached from the home screen's drawer, the opening sequence,
// day stepping and the calendar's limits, the search and its clear button, channel chips, the pinned block, the
// wide single list and the columns with their channel menu and switches, empty and error states.

#include "app/core/utils/clock.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/pedido_cart_hydrator.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/ventas_provider.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/screens/pedidos/pedidos_lista_movil.h"
#include "app/presentation/screens/pedidos/pedidos_screen.h"
#include "app/presentation/screens/pedidos/pedidos_screen_reglas.h"
#include "app/presentation/screens/pedidos/widgets/dialogo_ajustes_pedidos.h"
#include "app/presentation/screens/pedidos/widgets/lista/driver_color_palette.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_insignias.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_textos.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/screens/pedidos/widgets/modal_quien_paga_cuenta.h"
#include "app/presentation/screens/pedidos/widgets/pedidos_controles.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/pedidos_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/gestos_puntero.h"
#include "tests/support/mock_ventas_repository.h"
#include "tests/support/pedidos_tablero.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <atomic>
#include <mutex>
#include <thread>

using namespace korvel;
using namespace korvel::ui;
using namespace std::chrono_literals;
using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::MockVentasRepository;
using domain::TipoEntrega;
using domain::Venta;
using ::testing::_;
using ::testing::NiceMock;
namespace reglas = korvel::ui::pedidos_pantalla;

namespace {

// Rebuilt parts show on the next turn of the event loop.
void captura(QWidget& widget, const QString& nombre) {
    // The condition never comes true, so this spends the whole 60 ms waiting, which gives a
    // pending rebuild time to be laid out and painted. Without it the picture could show the state
    // from before the last click.
    test::waitUntil([] { return false; }, 60ms);
    test::saveScreenshot(widget, nombre);
}

// Each test gets its own mock repository, settings file and board provider. The screens are built
// by the tests and come and go, while the board lives in the fixture, so a test can close a page,
// open another and check what the board remembered.
class PedidosScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The override reads `ahora` at each call instead of keeping a copy, so a test moves time
        // forward by assigning that field, with no real waiting.
        core::Clock::setOverride([this] { return ahora; });
        // This is the default answer for every page request. It may run while the test goes on
        // with its event loop, hence the lock here and the atomic `fallar`. A test that needs
        // another answer for certain arguments adds a narrower ON_CALL, which gMock tries first.
        ON_CALL(*repo, getHistorialPaginado(_, _, _, _, _, _))
            .WillByDefault([this](const QString&, const QDate& dia, bool, const std::optional<QDateTime>&, int, int) {
                std::lock_guard lock(mutex);
                // The day is noted before the failure check, so a load that throws counts as well.
                // The size of `dias` therefore tells how many loads were asked for, and its last
                // entry tells which day came last.
                dias.push_back(dia);
                if (fallar) {
                    // The error state shows this text after "Error: ", so changing it here also
                    // changes what the failed refresh test must expect.
                    throw std::runtime_error("permiso denegado");
                }
                // Orders exist for `hoy` alone and any other day comes back empty, which is how
                // the tests reach the empty state. The vector is copied out at each call, so
                // orders added to `backend` later appear at the next load, not before.
                return dia == hoy ? backend : std::vector<Venta>{};
            });
        // The settings go to a file in the test's temporary folder, so a column layout stored by
        // one test cannot become the starting layout of another. The board takes this store, so it
        // must exist before the next line.
        preferencias = std::make_shared<platform::SettingsPreferences>(dir.filePath("prefs.ini"));
        pedidos = test::tableroSinTimbre(repo, preferencias);
    }
    void TearDown() override {
        // The screen registry and the clock are shared by the whole process, and the functions
        // handed to them capture this fixture. Leaving either in place would let a later test call
        // into a destroyed object.
        unregisterNavigationScreen(QStringLiteral("orders"));
        core::Clock::reset();
    }

    // Builds the services a screen needs around the shared board. The functions read the fixture
    // when they are called, so a new value in `rol` is seen even by a screen that is already open.
    // The business "n1" must match the one set in `venta()` and the end of the settings key
    // checked in the columns test.
    PedidosServicios servicios() {
        PedidosServicios s;
        s.pedidos = pedidos;
        s.hayPerfil = [] { return true; };
        s.idNegocio = [] { return std::optional<QString>("n1"); };
        s.rol = [this] { return rol; };
        s.productosEmpleado = [] { return std::nullopt; };
        s.triggerSync = [this] { ++syncs; };
        return s;
    }

    // Makes an order whose figures all follow from `minutos`: with 50 it was created at 08:50, its
    // total is 100 + 50 = 150 and it has 1 + 50 % 3 = 3 lines. Tests rely on these sums, so a
    // change to the formula changes the expected money texts.
    Venta venta(const QString& folio, int minutos, std::function<void(Venta&)> ajuste = {}) {
        Venta v;
        v.idVenta = "id-" + folio;
        v.folio = folio;
        v.idNegocio = "n1";
        v.total = 100 + minutos;
        v.creadoEn = QDateTime(hoy, QTime(8, 0)).addSecs(minutos * 60);
        v.detalles.resize(static_cast<size_t>(1 + minutos % 3));
        // The adjustment runs last, so it can replace any of the default values above. An empty
        // function is allowed and leaves the order as it is.
        if (ajuste) {
            ajuste(v);
        }
        return v;
    }
    // Five orders, newest first, with totals 150, 140, 130, 120 and 110. They cover a table, a
    // delivery, a takeaway, a paid and delivered order and a plain counter order. As 102 is the
    // one already delivered, the pending list shows the other four, and many row numbers below
    // depend on that order.
    void diaDeEjemplo() {
        backend = {
            venta("105", 50,
                  [](Venta& v) {
                      v.nombreMesa = "Terraza 2";
                      v.idMesa = "m2";
                      v.estadoPedido = EstadoPedido::enPreparacion;
                  }),
            venta("104", 40,
                  [](Venta& v) {
                      v.tipoEntrega = TipoEntrega::domicilio;
                      v.costoEnvio = 35;
                      v.telefonoCliente = "5512345678";
                      v.nombreClienteMostrador = "Lupita Núñez";
                  }),
            venta("103", 30,
                  [](Venta& v) {
                      v.tipoEntrega = TipoEntrega::llevar;
                      v.subTipoEntrega = "pasa";
                      v.estadoPedido = EstadoPedido::preparado;
                      v.folioOffline = "OFF-4521";
                  }),
            venta("102", 20,
                  [](Venta& v) {
                      v.estadoVenta = EstadoVenta::pagada;
                      v.estadoPedido = EstadoPedido::entregado;
                      v.metodoPago = domain::MetodoPago::tarjeta;
                  }),
            venta("101", 10, [](Venta& v) { v.nombreClienteMostrador = "Don Ramón"; }),
        };
    }
    // Reads the model and not the painted rows, so the result has the order of the list and
    // includes rows scrolled out of view.
    QStringList folios(PedidosListBody* lista) {
        QStringList f;
        for (int i = 0; i < lista->modelo()->rowCount(); ++i) {
            f << lista->modelo()->venta(i)->folio;
        }
        return f;
    }

    const QDate hoy{2026, 3, 10};
    // Members are initialised in the order they are declared, so `hoy` has to stay above this
    // line. The fixed date and hour keep day names, badges and the five second rule independent of
    // the real clock.
    QDateTime ahora{hoy, QTime(13, 0)};
    std::mutex mutex;
    // What the mock returns for today. Tests fill it before opening a screen, or add to it and
    // then make the board load again.
    std::vector<Venta> backend;
    std::vector<QDate> dias;
    std::atomic<bool> fallar{false};
    std::optional<domain::UserRole> rol = domain::UserRole::admin;
    int syncs = 0;
    // Declared before the settings store and the board, so it is destroyed after the fixture has
    // let go of both, and the folder is not removed while the fixture still holds a store that
    // writes into it.
    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> preferencias;
    // NiceMock keeps quiet about calls with no expectation, so a test names just the calls it
    // cares about.
    std::shared_ptr<NiceMock<MockVentasRepository>> repo = std::make_shared<NiceMock<MockVentasRepository>>();
    std::shared_ptr<PedidosProvider> pedidos;
};

} // namespace

// Checks the plain rules with no window at all, at the exact edges. When a screen test fails and
// this one passes, the fault is more likely in the wiring than in the limits.
TEST(PedidosPantallaReglasTest, LayoutEdgesDayStepsAndOpeningForce) {
    EXPECT_TRUE(reglas::esAncho(750));
    EXPECT_FALSE(reglas::esAncho(749.9));
    struct Columnas {
        int configuradas;
        double ancho;
        int visibles;
    };
    // Each row is configured columns, width and columns shown. Width can lower the count but never
    // raise it: 3 columns need 1050, so 1049.5 gives 2, while 1 configured column stays 1 even at
    // 2000.
    for (const auto& c : std::vector<Columnas>{{3, 1000, 2}, {3, 1050, 3}, {2, 750, 2}, {3, 1049.5, 2}, {1, 2000, 1}}) {
        EXPECT_EQ(reglas::columnasVisibles(c.configuradas, c.ancho), c.visibles) << c.configuradas << "@" << c.ancho;
    }
    const QDate hoy(2026, 3, 10);
    EXPECT_EQ(reglas::textoFecha(hoy), "Martes 10 de marzo");
    EXPECT_EQ(reglas::textoFecha(QDate(2026, 3, 1)), "Domingo 1 de marzo");
    // The text carries no year and no leading zero, so a day of 2025 reads just like one of 2026.
    // The weekday starts with a capital and the month does not.
    EXPECT_EQ(reglas::textoFecha(QDate(2025, 9, 3)), "Miércoles 3 de septiembre");
    EXPECT_FALSE(reglas::diaSiguientePermitido(hoy, hoy));
    EXPECT_TRUE(reglas::diaAnteriorPermitido(hoy.addDays(-364), hoy));
    // A step gives the new day, or nothing when it would leave the range. From 364 days back one
    // more step is allowed and lands on 365; from 365 back the next step gives nothing, just like
    // a step past today.
    EXPECT_EQ(reglas::pasoDia(hoy.addDays(-364), -1, hoy), hoy.addDays(-365));
    EXPECT_FALSE(reglas::diaAnteriorPermitido(hoy.addDays(-365), hoy));
    EXPECT_FALSE(reglas::pasoDia(hoy.addDays(-365), -1, hoy));
    EXPECT_FALSE(reglas::pasoDia(hoy, 1, hoy));
    // A starting day outside the range is pulled to its nearest end instead of being refused: 3
    // days ahead becomes today and 400 days back becomes 365 days back.
    EXPECT_EQ(reglas::diaInicialCalendario(hoy.addDays(3), hoy), hoy);
    EXPECT_EQ(reglas::diaInicialCalendario(hoy.addDays(-400), hoy), hoy.addDays(-365));
    const QDateTime ahora(hoy, QTime(13, 0));
    // With no earlier check there is nothing to force. After one, the limit of 5 s is inclusive:
    // 4,999 ms is still fresh and exactly 5 s forces a load.
    EXPECT_FALSE(reglas::forzarAlAbrir(std::nullopt, ahora));
    EXPECT_FALSE(reglas::forzarAlAbrir(ahora.addMSecs(-4999), ahora));
    EXPECT_TRUE(reglas::forzarAlAbrir(ahora.addSecs(-5), ahora));
    using T = domain::PedidosTab;
    using S = domain::SubFiltroModalidad;
    // The modality row adds 38 to the base of 104, and the driver row adds 40 more, giving 182.
    // The drawer test waits for these same heights in the real widget, so the two must change
    // together.
    EXPECT_EQ(reglas::alturaBloqueFijo(T::pendientes, S::todos), 104);
    EXPECT_EQ(reglas::alturaBloqueFijo(T::local, S::todos), 142);
    EXPECT_EQ(reglas::alturaBloqueFijo(T::llevar, S::envio), 182);
    EXPECT_EQ(reglas::alturaBloqueFijo(T::completados, S::todos), 104);
    // The narrow page asks for the next page from 250 before its end, never at its top, while one loads or after
    // the last; a drag refreshes once it would take the page more than 80 past its top.
    EXPECT_TRUE(reglas::pideSiguientePagina(750, 1000, false, true));
    // The arguments are position, end, whether a page is loading and whether more pages exist.
    // With an end of 1000 the zone starts at 1000 - 250 = 750, so 749 is one step too early.
    EXPECT_FALSE(reglas::pideSiguientePagina(749, 1000, false, true));
    // Position 0 is within 250 of an end at 100, so just the rule about the top refuses it.
    // Without that rule, a list that barely scrolls would ask for a page before the user moved.
    EXPECT_FALSE(reglas::pideSiguientePagina(0, 100, false, true));
    EXPECT_FALSE(reglas::pideSiguientePagina(1000, 1000, true, true));
    EXPECT_FALSE(reglas::pideSiguientePagina(1000, 1000, false, false));
    EXPECT_FALSE(reglas::tiroRefresca(-80));
    EXPECT_TRUE(reglas::tiroRefresca(-81));
}

TEST(PedidosCardTextosTest, DriverPaletteByName) {
    struct Caso {
        std::optional<QString> nombre;
        int indice;
    };
    // The index comes from the name after trimming and ignoring case, so "Ana" and " ANA " share a
    // colour. Different names may also share one, as "Luis" and "José" do with 5, so a colour does
    // not identify a driver. Blank and missing names give -1.
    const std::vector<Caso> casos = {{"Ana", 0},  {" ANA ", 0}, {"Luis", 5},       {"Pedro", 2},
                                     {"José", 5}, {"   ", -1},  {std::nullopt, -1}};
    for (const auto& c : casos) {
        EXPECT_EQ(DriverColorPalette::indice(c.nombre), c.indice) << c.nombre.value_or("<none>").toStdString();
    }
    EXPECT_EQ(DriverColorPalette::forName("Ana").accent, QColor(0x25, 0x63, 0xEB));
    EXPECT_EQ(DriverColorPalette::forName(" ").accent, QColor(0x6B, 0x72, 0x80)) << "a blank name is grey";
}

TEST(PedidosCardTextosTest, CardTexts) {
    Venta v;
    v.folio = "120";
    v.total = 235;
    v.costoEnvio = 35;
    v.creadoEn = QDateTime(QDate(2026, 3, 10), QTime(0, 5));
    // The card shows the total without the delivery cost: 235 - 35 = 200.
    EXPECT_EQ(pedidos_card::monto(v), "$200");
    // Midnight and noon are the hours a 12-hour format gets wrong most easily: five past midnight
    // must read 12:05 AM, and half past noon 12:30 PM.
    EXPECT_EQ(pedidos_card::hora(v), "12:05 AM");
    v.creadoEn = QDateTime(QDate(2026, 3, 10), QTime(12, 30));
    EXPECT_EQ(pedidos_card::hora(v), "12:30 PM");
    EXPECT_EQ(pedidos_card::articulos(v), "0 arts.");
    v.detalles.resize(1);
    EXPECT_EQ(pedidos_card::articulos(v), "1 art.");
    v.detalles.resize(2);
    EXPECT_EQ(pedidos_card::articulos(v), "2 arts.");
    EXPECT_EQ(pedidos_card::pago(v), "Por cobrar");
    v.estadoVenta = EstadoVenta::pagada;
    v.metodoPago = domain::MetodoPago::credito;
    v.total = 100;
    // A credit order counts as settled when the paid amount is within a small tolerance of the
    // total. Being 0.005 short of 100 is taken as rounding, while being 1 short leaves it in
    // credit.
    v.montoPagado = 99.995;
    EXPECT_EQ(pedidos_card::pago(v), "Crédito Liquidado");
    v.montoPagado = 99;
    EXPECT_EQ(pedidos_card::pago(v), "Pagado (En Crédito)");
    v.idMesa = "7";
    // Without a table name the subtitle falls back to "Mesa" and the id. Once a name is set it
    // takes the place of that text, and the waiter's name is trimmed before it is joined on.
    EXPECT_EQ(pedidos_card::subtitulo(v, std::nullopt), "Mesa 7");
    v.nombreMesa = "Terraza";
    EXPECT_EQ(pedidos_card::subtitulo(v, QString(" Ana ")), "Terraza · Ana");
    // The table name is still set here, so this shows that the id decides whether an order belongs
    // to a table. Without the id the waiter's name needs a tip to be shown.
    v.idMesa.reset();
    EXPECT_EQ(pedidos_card::subtitulo(v, QString("Ana")), "") << "no table and no tip";
    v.propina = 10;
    EXPECT_EQ(pedidos_card::subtitulo(v, QString("Ana")), "Ana");
    // An offline number equal to the normal one adds nothing, so the card leaves it out.
    v.folioOffline = "120";
    EXPECT_FALSE(pedidos_card::folioOffline(v));
    v.estadoVenta = EstadoVenta::cancelada;
    EXPECT_EQ(pedidos_card::estado(v).etiqueta, "Cancelado");
    v.agendadoPara = QDateTime(QDate(2026, 3, 10), QTime(9, 5));
    EXPECT_EQ(pedidos_card::agendado(v), "Para las 9:05 AM");
    EXPECT_EQ(presetsTablero(false, false).size(), 3u);
    // The second flag adds a preset, and the new list has a column for the barbershop filter in
    // its second entry. The size is asserted before indexing, so a shorter list stops the test
    // instead of reading past its end.
    const auto multigiro = presetsTablero(false, true);
    ASSERT_EQ(multigiro.size(), 4u);
    EXPECT_EQ(multigiro[1].columnas[0].giro, domain::FiltroGiroColumna::barberia);
    EXPECT_FALSE(multigiro[3].columnas[2].soloSinEntregar);
}

TEST(PedidosCardTextosTest, AvatarByOriginAndTheBadgeRow) {
    struct Origen {
        std::optional<QString> origen;
        bool logo;
    };
    // The match is exact and minds the case: "b2c" and "cliente" get the logo, but "B2C" does not.
    // An empty origin and a missing one both go without it.
    for (const auto& c : std::vector<Origen>{{"b2c", true},
                                             {"cliente", true},
                                             {"pos", false},
                                             {"kiosko", false},
                                             {"B2C", false},
                                             {"", false},
                                             {std::nullopt, false}}) {
        Venta v;
        v.origenVenta = c.origen;
        EXPECT_EQ(pedidos_card::conLogoPlataforma(v), c.logo) << c.origen.value_or("<none>").toStdString();
    }

    struct Fila {
        std::optional<QString> recibe;
        std::optional<QString> repartidor;
        bool pendiente;
        bool vistaEnvios;
        QStringList textos;
    };
    // The expected texts are also in display order: recipient, pending authorisation, driver.
    // Names are trimmed, and a name of blanks counts as absent, so the third row gives no badges
    // even in the deliveries view.
    const std::vector<Fila> filas = {
        {" Sra. Carmen ", "Chuy", true, true, {"Recibe: Sra. Carmen", "Autorización Pendiente", "Chuy"}},
        {std::nullopt, "Chuy", true, false, {"Autorización Pendiente"}}, // the driver only in a view of deliveries
        {"  ", " ", false, true, {}},
        {std::nullopt, std::nullopt, false, false, {}},
    };
    for (const auto& f : filas) {
        Venta v;
        v.nombreDestinatario = f.recibe;
        v.nombreRepartidor = f.repartidor;
        QStringList textos;
        for (const auto& i : pedidos_card::insignias(v, f.pendiente, f.vistaEnvios)) {
            textos << i.texto;
        }
        EXPECT_EQ(textos, f.textos) << f.pendiente << f.vistaEnvios;
    }

    // Placed at the end of the third line while they fit after its text, else on lines of their own, wrapping.
    Venta v;
    v.nombreDestinatario = "Sra. Carmen";
    v.nombreRepartidor = "Chuy";
    const auto tres = pedidos_card::insignias(v, true, true);
    const QFont base;
    // The numbers are the left edge, where the line's text ends, the right edge and the top. With
    // no text and 2000 to fill, all three badges fit on the line, so the card grows by nothing.
    const auto alFinal = pedidos_card::disponerInsignias(tres, 0, 0, 2000, 50, base);
    EXPECT_EQ(alFinal.bajada, 0);
    ASSERT_EQ(alFinal.donde.size(), 3u);
    EXPECT_DOUBLE_EQ(alFinal.donde.back().right(), 2000) << "right-aligned";
    // The joint width of the three badges is measured from the first layout instead of being
    // written down, because it depends on the font of the machine running the test.
    const qreal juntas = 2000 - alFinal.donde.front().left();
    // Here the room left after the text is exactly the width of the badges, and that is still not
    // enough, so some space must stay free between text and badges. They move down one line and
    // start at the left edge again.
    const auto aparte = pedidos_card::disponerInsignias(tres, 0, 2000 - juntas, 2000, 50, base);
    EXPECT_EQ(aparte.bajada, pedidos_card::kAltoLineaInsignias) << "the line's own text leaves no room";
    EXPECT_DOUBLE_EQ(aparte.donde.front().left(), 0);
    // One unit less than the joint width can't hold them in a row, so they take two lines. The
    // loop then checks that neighbours do not overlap and that none passes the right edge.
    const auto angosta = pedidos_card::disponerInsignias(tres, 0, 0, juntas - 1, 50, base);
    EXPECT_EQ(angosta.bajada, 2 * pedidos_card::kAltoLineaInsignias) << "too narrow for one line: they wrap";
    for (size_t i = 1; i < angosta.donde.size(); ++i) {
        EXPECT_FALSE(angosta.donde[i].intersects(angosta.donde[i - 1]));
        EXPECT_LE(angosta.donde[i].right(), juntas - 1);
    }
}

TEST(PedidosCardTextosTest, ServerNameByStaffOperatorAndProfile) {
    // Stands in for the staff lookup: "e1" has a name with blanks around it, "e2" is known but has
    // a blank name, and any other id is unknown.
    const auto empleado = [](const QString& id) -> std::optional<QString> {
        if (id == "e1") {
            return QString(" Ana ");
        }
        if (id == "e2") {
            return QString("  ");
        }
        return std::nullopt;
    };
    const std::optional<pedidos_card::Persona> operador = pedidos_card::Persona{"op", " Luis "};
    const std::optional<pedidos_card::Persona> perfil = pedidos_card::Persona{"pf", "Marisol"};
    struct Caso {
        std::optional<QString> idUsuario;
        std::optional<QString> nombreOperador;
        std::optional<QString> esperado;
    };
    // An id on the order settles who is looked up: staff first, then the operator, then the
    // profile. The operator name written on the order is used just when that id is missing or
    // blank, so "zz" with "Otro" yields no name while a missing id with " Rosa " yields "Rosa".
    const std::vector<Caso> casos = {
        {"e1", "Otro", "Ana"},           // the staff member named by the order
        {" e1 ", std::nullopt, "Ana"},   // its id trimmed
        {"op", std::nullopt, "Luis"},    // not staff: the operator when it is them
        {"pf", std::nullopt, "Marisol"}, // else the profile
        {"e2", "Otro", std::nullopt},    // a blank staff name, and nobody else is them
        {"zz", "Otro", std::nullopt},    // unknown user: none, not the order's operator
        {std::nullopt, " Rosa ", "Rosa"},
        {"  ", "Rosa", "Rosa"},
        {std::nullopt, "  ", std::nullopt},
    };
    for (const auto& c : casos) {
        Venta v;
        v.idUsuario = c.idUsuario;
        v.nombreOperador = c.nombreOperador;
        EXPECT_EQ(pedidos_card::nombreMesero(v, empleado, operador, perfil), c.esperado)
            << c.idUsuario.value_or("<none>").toStdString();
    }
}

TEST_F(PedidosScreenTest, TheDrawerOpensTheBoardWhichListsTheDayFiltersSearchesAndStepsDays) {
    diaDeEjemplo();
    // The registry keeps a function, not a screen, so the page is built when the drawer entry is
    // clicked. That function captures the fixture, which is why TearDown has to unregister it.
    registerNavigationScreen(QStringLiteral("orders"),
                             [this](const NavigationContext&) { return new PedidosScreen(servicios()); });
    DrawerState state;
    // This role belongs to the drawer alone. The screen asks the fixture, where `rol` is still
    // admin, and so the money figure is present below although the drawer shows a cashier.
    state.rolOperador = domain::UserRole::cajero;
    state.nombreNegocio = QStringLiteral("Taquería La Esquina");
    HomeScreen home(state);
    home.resize(420, 800);
    home.show();
    QApplication::processEvents();
    QTest::mouseClick(home.findChild<QToolButton*>("menuButton"), Qt::LeftButton);
    auto* entrada = home.drawer()->findChild<QPushButton*>("nav_orders");
    ASSERT_NE(entrada, nullptr);
    QTest::mouseClick(entrada, Qt::LeftButton);
    auto* screen = qobject_cast<PedidosScreen*>(home.pages()->top());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return pedidos->status() == PedidosProvider::Status::loaded; }, 5s));
    EXPECT_EQ(pedidos->idNegocio(), "n1");
    EXPECT_TRUE(screen->abierta());
    EXPECT_FALSE(screen->areaAncha());
    EXPECT_FALSE(screen->header()->ancho()) << "a phone window: two header rows, no header search";
    auto* lista = screen->listaUnica();
    ASSERT_NE(lista, nullptr);
    // The board reaches its loaded state before the list has caught up, so the list's own state is
    // waited for separately. Reading the rows after the first wait alone could find them missing.
    ASSERT_TRUE(test::waitUntil([&] { return lista->estadoMostrado() == "lista"; }, 5s));
    EXPECT_EQ(folios(lista), (QStringList{"105", "104", "103", "101"})) << "pending orders, newest first";
    EXPECT_EQ(screen->findChild<QWidget*>("bloqueFiltros")->height(), 104);
    EXPECT_EQ(screen->findChild<QLabel*>("insigniaDia")->text(), "HOY");
    EXPECT_FALSE(screen->findChild<QToolButton*>("diaSiguiente")->isEnabled());
    EXPECT_FALSE(screen->findChild<QPushButton*>("volverHoy")->isVisible());
    EXPECT_EQ(screen->findChild<QLabel*>("resumenPedidos")->text(), "4");
    EXPECT_EQ(screen->findChild<QLabel*>("resumenEnvios")->text(), "1");
    EXPECT_EQ(screen->findChild<QLabel*>("resumenLlevar")->text(), "1");
    // Order 102 was made with 20 minutes, so its total is 100 + 20 = 120. The four unpaid orders
    // add nothing to this figure.
    EXPECT_EQ(screen->findChild<QLabel*>("resumenMonto")->text(), "$120") << "the delivered card payment";
    captura(*home.pages(), "pedidos_narrow_pendientes");

    // Search: each keystroke reaches the board; the counts of the chips ignore it.
    auto* campo = screen->findChild<QLineEdit*>("campoBusquedaPedidos");
    ASSERT_NE(campo, nullptr);
    QTest::keyClicks(campo, "LUPI");
    EXPECT_EQ(pedidos->filtros().busqueda, "LUPI");
    // The list is fetched from the screen again instead of using the earlier pointer, so the check
    // holds even if the filter change replaced the widget. "LUPI" finds "Lupita Núñez" because
    // case is ignored.
    lista = screen->listaUnica();
    EXPECT_EQ(folios(lista), QStringList{"104"});
    EXPECT_TRUE(screen->findChild<QPushButton*>("tab_pendientes")->text().endsWith("4"));
    QTest::mouseClick(screen->findChild<QToolButton*>("limpiarBusqueda"), Qt::LeftButton);
    EXPECT_EQ(pedidos->filtros().busqueda, "");
    EXPECT_EQ(folios(screen->listaUnica()).size(), 4);

    // Channel chips: "Llevar" shows the modality row and a taller pinned block; "Envío" adds the driver row.
    QTest::mouseClick(screen->findChild<QPushButton*>("tab_llevar"), Qt::LeftButton);
    EXPECT_EQ(pedidos->filtros().tab, domain::PedidosTab::llevar);
    ASSERT_TRUE(test::waitUntil([&] { return screen->findChild<QWidget*>("bloqueFiltros")->height() == 142; }, 2s));
    QTest::mouseClick(screen->findChild<QPushButton*>("sub_envio"), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return screen->findChild<QWidget*>("bloqueFiltros")->height() == 182; }, 2s));
    EXPECT_EQ(folios(screen->listaUnica()), QStringList{"104"});
    captura(*home.pages(), "pedidos_narrow_envio");
    auto* sinRepartidor = screen->findChild<QPushButton*>("repartidor_sin");
    ASSERT_NE(sinRepartidor, nullptr);
    // Order 104 is the one delivery and names no driver, hence the count of 1. The filter stores a
    // marker text for "no driver", not an empty value, so it differs from having no filter.
    EXPECT_TRUE(sinRepartidor->text().endsWith("1"));
    QTest::mouseClick(sinRepartidor, Qt::LeftButton);
    EXPECT_EQ(pedidos->filtros().filtroRepartidor, "__sin_asignar__");
    // The chip is looked up once more because the first tap may have rebuilt the driver row, which
    // would leave `sinRepartidor` pointing at a deleted button.
    QTest::mouseClick(screen->findChild<QPushButton*>("repartidor_sin"), Qt::LeftButton);
    EXPECT_FALSE(pedidos->filtros().filtroRepartidor) << "a second tap clears it";
    QTest::mouseClick(screen->findChild<QPushButton*>("tab_completados"), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil(
        [&] { return screen->listaUnica() && folios(screen->listaUnica()) == QStringList{"102"}; }, 2s));

    // A past day: history badge, back-to-today pill, no orders there.
    QTest::mouseClick(screen->findChild<QToolButton*>("diaAnterior"), Qt::LeftButton);
    // Both conditions are needed. The status is still "loaded" from today's orders when the arrow
    // is clicked, so checking it alone could pass before the step has happened.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return pedidos->fechaSeleccionada() == hoy.addDays(-1) &&
                   pedidos->status() == PedidosProvider::Status::loaded;
        },
        5s));
    EXPECT_EQ(screen->findChild<QLabel*>("insigniaDia")->text(), "HISTORIAL");
    EXPECT_TRUE(screen->findChild<QPushButton*>("volverHoy")->isVisible());
    EXPECT_TRUE(screen->findChild<QToolButton*>("diaSiguiente")->isEnabled());
    EXPECT_EQ(screen->findChild<QPushButton*>("pildoraFecha")->text(), "Lunes 9 de marzo  ▾");
    ASSERT_TRUE(test::waitUntil([&] { return screen->listaUnica()->estadoMostrado() == "vacio"; }, 2s));
    captura(*home.pages(), "pedidos_narrow_vacio");
    QTest::mouseClick(screen->findChild<QPushButton*>("volverHoy"), Qt::LeftButton);
    // The date can change before the orders arrive, so the wait also asks for a filled list.
    ASSERT_TRUE(test::waitUntil([&] { return pedidos->fechaSeleccionada() == hoy && !pedidos->ventas().empty(); }, 5s));
    EXPECT_EQ(screen->findChild<QLabel*>("insigniaDia")->text(), "HOY");

    // Back closes the page; the board stays live.
    QTest::mouseClick(screen->findChild<QToolButton*>("botonAtras"), Qt::LeftButton);
    EXPECT_EQ(home.pages()->depth(), 0);
    // The page is gone but the fixture still owns the board, which keeps its business and can be
    // shown again without starting over.
    EXPECT_EQ(pedidos->idNegocio(), "n1");
}

// Beside an expanded rail in a window of about 1,000 px the board has some 750 px: the header keeps its one wide
// row, with the title and the whole day text; the search box gives way.
TEST_F(PedidosScreenTest, TheWideHeaderBesideAnExpandedRailKeepsItsTitleAndTheWholeDay) {
    diaDeEjemplo();
    QWidget ventana;
    auto* fila = new QHBoxLayout(&ventana);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    // A plain widget takes the place of the rail. With no margins and no spacing the screen gets
    // exactly 1000 - 252 = 748 px.
    auto* riel = new QWidget;
    riel->setFixedWidth(252);
    fila->addWidget(riel);
    auto* screen = new PedidosScreen(servicios());
    fila->addWidget(screen, 1);
    ventana.resize(1000, 720);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    ASSERT_TRUE(test::waitUntil([&] { return pedidos->status() == PedidosProvider::Status::loaded; }, 5s));
    // The longest day text, on a past day (the "HISTORIAL" badge and the "Hoy" pill show too).
    auto paso = pedidos->setFechaSeleccionada(QDate(2026, 2, 25));
    ASSERT_TRUE(test::waitUntil([&] { return paso.isFinished(); }, 5s));
    QApplication::processEvents();
    auto* header = screen->header();
    // The screen itself is 748 px wide, just under the limit of 750, and the header is wide all
    // the same: the width of the window decides, not that of the screen.
    ASSERT_TRUE(header->ancho()) << "the window is 750 or wider";
    auto* titulo = header->findChild<QLabel*>("tituloPedidos");
    auto* pildora = header->findChild<QPushButton*>("pildoraFecha");
    EXPECT_EQ(pildora->text(), QStringLiteral("Miércoles 25 de febrero  ▾"));
    EXPECT_TRUE(header->findChild<QPushButton*>("volverHoy")->isVisible());
    // A label squeezed below its size hint would cut its text without any error, so the real width
    // is compared with the wished one, here and for the day.
    EXPECT_GE(titulo->width(), titulo->sizeHint().width()) << "the title is not squeezed";
    EXPECT_GE(pildora->width(), pildora->sizeHint().width()) << "the day is not cut";
    EXPECT_GE(pildora->width(), pildora->fontMetrics().horizontalAdvance(pildora->text()));
    // Everything in the row fits inside the header.
    for (const char* nombre :
         {"botonAtras", "diaAnterior", "diaSiguiente", "botonCalendario", "botonAjustes", "botonRefrescar"}) {
        auto* control = header->findChild<QWidget*>(nombre);
        ASSERT_NE(control, nullptr) << nombre;
        EXPECT_TRUE(control->isVisible()) << nombre;
        EXPECT_LE(control->geometry().right(), header->width()) << nombre;
        EXPECT_GE(control->width(), 38) << nombre;
    }
    // Two rows in this width; the wide header keeps its search, whole, at the end of the day row.
    EXPECT_TRUE(header->enDosFilas());
    auto* busqueda = header->findChild<QLineEdit*>("campoBusquedaPedidos");
    ASSERT_NE(busqueda, nullptr);
    EXPECT_TRUE(busqueda->isVisible());
    // The right edge of the field is converted to header coordinates, since its own position is
    // relative to its parent, which need not be the header.
    EXPECT_LE(busqueda->mapTo(header, QPoint(busqueda->width(), 0)).x(), header->width());
    test::saveScreenshot(ventana, QStringLiteral("pedidos_header_1000_riel_expandido"));
    // A wider screen beside the rail holds the single row again.
    ventana.resize(1280 + 252, 720);
    QApplication::processEvents();
    EXPECT_FALSE(header->enDosFilas());
    EXPECT_TRUE(busqueda->isVisible());
    EXPECT_GE(pildora->width(), pildora->sizeHint().width());
}

TEST_F(PedidosScreenTest, OpeningGoesBackToTodayAndForcesOnlyAfterFiveSeconds) {
    diaDeEjemplo();
    // The board was left on another day and checked 4 s ago: back to today, not forced.
    pedidos->setFechaSeleccionada(hoy.addDays(-2));
    {
        // The block destroys the stack and its page at its end, so each opening below is a new
        // screen on the same board.
        PageStack pila(new QWidget);
        pila.resize(500, 700);
        pila.show();
        pila.push([this] { return new PedidosScreen(servicios()); });
        ASSERT_TRUE(test::waitUntil([&] { return pedidos->status() == PedidosProvider::Status::loaded; }, 5s));
        EXPECT_EQ(pedidos->fechaSeleccionada(), hoy);
        EXPECT_EQ(dias.back(), hoy);
    }
    const auto cargas = dias.size();
    ahora = ahora.addSecs(4);
    {
        PageStack pila(new QWidget);
        pila.show();
        pila.push([this] { return new PedidosScreen(servicios()); });
        // Nothing can be waited for when the point is that no load happens, so a fixed 200 ms
        // passes first. A load started by the opening would have shown up in `dias` by then.
        test::waitUntil([] { return false; }, 200ms);
        EXPECT_EQ(dias.size(), cargas) << "live, loaded and checked 4 s ago: nothing to load";
    }
    // This makes 4 + 1 = 5 s since the first load. The second opening loaded nothing and must not
    // restart that count, or this third one would find a check from 1 s ago and stay quiet.
    ahora = ahora.addSecs(1);
    {
        PageStack pila(new QWidget);
        pila.show();
        pila.push([this] { return new PedidosScreen(servicios()); });
        ASSERT_TRUE(test::waitUntil([&] { return dias.size() == cargas + 1; }, 5s)) << "5 s: forced";
    }
}

TEST_F(PedidosScreenTest, TheCalendarOffersTheLastYearOnly) {
    // The dialog is never shown: its range and its first choice are set when it is built. Five
    // days ahead becomes today, and 500 days back becomes the oldest day offered.
    DialogoCalendarioPedidos dialogo(hoy.addDays(5), hoy);
    EXPECT_EQ(dialogo.calendario()->maximumDate(), hoy);
    EXPECT_EQ(dialogo.calendario()->minimumDate(), hoy.addDays(-365));
    EXPECT_EQ(dialogo.elegido(), hoy);
    DialogoCalendarioPedidos viejo(hoy.addDays(-500), hoy);
    EXPECT_EQ(viejo.elegido(), hoy.addDays(-365));
}

TEST_F(PedidosScreenTest, AWideBoardShowsColumnsWhoseChannelMenuAndSwitchesAreStored) {
    diaDeEjemplo();
    PageStack pila(new QWidget);
    // 1200 is above the 1050 that three columns need, so the default layout shows in full.
    pila.resize(1200, 760);
    pila.show();
    auto* screen = qobject_cast<PedidosScreen*>(pila.push([this] { return new PedidosScreen(servicios()); }));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return pedidos->status() == PedidosProvider::Status::loaded; }, 5s));
    QApplication::processEvents();
    EXPECT_TRUE(screen->header()->ancho());
    ASSERT_NE(screen->tablero(), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return screen->tablero()->columnasMostradas() == 3; }, 2s));
    auto* busquedaCabecera = screen->header()->findChild<QLineEdit*>("campoBusquedaPedidos");
    ASSERT_NE(busquedaCabecera, nullptr);
    EXPECT_TRUE(busquedaCabecera->isVisible());
    // The default columns: local, deliveries, the rest.
    auto bodies = screen->tablero()->findChildren<PedidosListBody*>();
    ASSERT_EQ(bodies.size(), 3);
    EXPECT_EQ(folios(bodies[0]), (QStringList{"105", "101"}));
    EXPECT_EQ(folios(bodies[1]), QStringList{"104"});
    EXPECT_EQ(folios(bodies[2]), QStringList{"103"});
    captura(pila, "pedidos_wide_tres_columnas");

    // The first column's channel menu: applied on the next turn and stored.
    auto* canal = screen->tablero()->findChild<QToolButton*>("canalColumna_0");
    ASSERT_NE(canal, nullptr);
    ASSERT_NE(canal->menu(), nullptr);
    auto* accion = canal->menu()->findChild<QAction*>("canal_completados");
    ASSERT_NE(accion, nullptr);
    // Triggering the action directly runs its handler without opening a popup. The next check
    // comes before any event is handled, and so proves that the change really is put off.
    accion->trigger();
    EXPECT_EQ(pedidos->columnasConfig()[0].canal, domain::PedidosTab::local) << "not before the next turn";
    ASSERT_TRUE(
        test::waitUntil([&] { return pedidos->columnasConfig()[0].canal == domain::PedidosTab::completados; }, 2s));
    EXPECT_TRUE(preferencias->getString("pedidos_board_v3_n1").value_or("").contains("completados"));
    // Its "Sin entregar" switch hides the delivered order at once.
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->tablero()->findChild<QPushButton*>("sinEntregar_0") != nullptr; }, 2s));
    QTest::mouseClick(screen->tablero()->findChild<QPushButton*>("sinEntregar_0"), Qt::LeftButton);
    // Unlike the channel, the switch changes the configuration during the click itself, so no wait
    // is needed here. The list follows later and is waited for below.
    EXPECT_FALSE(pedidos->columnasConfig()[0].soloSinEntregar);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // The columns are searched anew on each try, and an empty result is allowed, because a
            // rebuild may be replacing them at that moment.
            auto cuerpos = screen->tablero()->findChildren<PedidosListBody*>();
            return !cuerpos.isEmpty() && folios(cuerpos[0]) == QStringList{"102"};
        },
        2s));

    // Narrower than 1050: two columns. One column configured: the single list with the tabs row.
    pila.resize(1000, 760);
    ASSERT_TRUE(test::waitUntil([&] { return screen->tablero() && screen->tablero()->columnasMostradas() == 2; }, 2s));
    pedidos->setNumeroColumnas(1);
    ASSERT_TRUE(test::waitUntil([&] { return screen->listaUnica() != nullptr; }, 2s));
    // At 1000 px the area still counts as wide, so it is the setting of one column that brings the
    // single list, not the width.
    EXPECT_TRUE(screen->areaAncha());
    ASSERT_TRUE(test::waitUntil([&] { return screen->listaUnica()->estadoMostrado() == "lista"; }, 2s));
    EXPECT_NE(screen->findChild<QWidget*>("PedidosTabsRow"), nullptr);
    captura(pila, "pedidos_wide_una_lista");
}

TEST_F(PedidosScreenTest, AFailedRefreshShowsTheErrorAndAnEmptyDayTheEmptyState) {
    // Set before the screen exists, so that its first load is the one that fails.
    fallar = true;
    rol = domain::UserRole::cajero;
    PageStack pila(new QWidget);
    pila.resize(600, 700);
    pila.show();
    auto* screen = qobject_cast<PedidosScreen*>(pila.push([this] { return new PedidosScreen(servicios()); }));
    ASSERT_TRUE(test::waitUntil([&] { return pedidos->status() == PedidosProvider::Status::error; }, 5s));
    ASSERT_TRUE(test::waitUntil([&] { return screen->listaUnica()->estadoMostrado() == "error"; }, 2s));
    EXPECT_EQ(screen->findChild<QLabel*>("pedidosVacioTexto")->text(), "Error: permiso denegado");
    EXPECT_EQ(screen->findChild<QLabel*>("resumenMonto"), nullptr) << "no money figure for a cashier";
    captura(pila, "pedidos_error");
    QTest::mouseClick(screen->findChild<QToolButton*>("botonRefrescar"), Qt::LeftButton);
    // The backend is still failing at this point, so the replay is asked for even when the load
    // that goes with the refresh gets an error.
    ASSERT_TRUE(test::waitUntil([&] { return syncs == 1; }, 5s)) << "a refresh asks for one replay pass";
    fallar = false;
    QTest::mouseClick(screen->findChild<QToolButton*>("botonRefrescar"), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return screen->listaUnica()->estadoMostrado() == "vacio"; }, 5s));
    EXPECT_EQ(screen->findChild<QLabel*>("pedidosVacioTexto")->text(), "Sin pedidos en esta vista.");
}

TEST_F(PedidosScreenTest, ScrollingNearTheEndAsksForTheNextPageOnce) {
    for (int i = 0; i < 250; ++i) {
        // Minutes go down as the numbers go up, so the orders are already newest first: 1000 is at
        // 18:00 and 1249 at 13:51.
        backend.push_back(venta(QString::number(1000 + i), 600 - i));
    }
    std::atomic<int> siguientes{0};
    // The last argument is the number of orders to skip. With 250 this answers the second page
    // alone, and the first page still comes from the default in SetUp.
    ON_CALL(*repo, getHistorialPaginado(_, _, _, _, _, 250))
        .WillByDefault([&](const QString&, const QDate&, bool, const std::optional<QDateTime>&, int, int) {
            ++siguientes;
            // The delay keeps the load open long enough to see the trailing row and to send more
            // wheel turns meanwhile. An answer at once would prove nothing about repeated
            // requests.
            std::this_thread::sleep_for(300ms);
            return std::vector<Venta>{venta("9999", 1)};
        });
    PageStack pila(new QWidget);
    pila.resize(500, 700);
    pila.show();
    auto* screen = qobject_cast<PedidosScreen*>(pila.push([this] { return new PedidosScreen(servicios()); }));
    ASSERT_TRUE(test::waitUntil([&] { return pedidos->ventas().size() == 250; }, 5s));
    auto* lista = screen->listaUnica();
    ASSERT_TRUE(test::waitUntil([&] { return lista->estadoMostrado() == "lista"; }, 2s));
    // The narrow page scrolls as a whole; wheel turns over the cards take it to its end.
    auto* pagina = screen->listaMovil()->desplazable();
    auto* barra = pagina->verticalScrollBar();
    ASSERT_TRUE(test::waitUntil([&] { return barra->maximum() > 10'000; }, 2s)) << "once its layout has run";
    // This stops 700 before the end, well outside the zone of 250, so it must be the wheel turns
    // that cause the request and not this jump.
    barra->setValue(barra->maximum() - 700);
    const QPoint centro = pagina->viewport()->rect().center();
    // The limit of 30 turns ends the loop if the wheel does not move the page, so the test fails
    // at a later check instead of hanging.
    for (int i = 0; i < 30 && barra->value() < barra->maximum(); ++i) {
        test::ruedaEn(pagina->viewport(), centro, -1);
        EXPECT_LE(siguientes, 1);
    }
    ASSERT_TRUE(test::waitUntil([&] { return pedidos->cargandoSiguientePagina(); }, 2s));
    ASSERT_TRUE(test::waitUntil([&] { return screen->findChild<QLabel*>("pedidosCargandoMas")->isVisible(); }, 2s))
        << "the trailing row while the page loads";
    // More turns at the end while the page loads ask nothing.
    for (int i = 0; i < 5; ++i) {
        test::ruedaEn(pagina->viewport(), centro, -1);
    }
    ASSERT_TRUE(test::waitUntil([&] { return !pedidos->cargandoSiguientePagina(); }, 5s));
    EXPECT_EQ(siguientes, 1);
    // The 250 first orders and the one from the second page make 251. A page that short also tells
    // the board that nothing more follows.
    EXPECT_EQ(pedidos->ventas().size(), 251u);
    EXPECT_FALSE(pedidos->hayMasPaginas());
}

namespace {

// Collects the texts of all message bars under the window, visible or not. A list may therefore
// hold older messages too, which is why the callers look for one text instead of comparing the
// whole list.
QStringList avisos(QWidget* ventana) {
    QStringList textos;
    for (auto* barra : ventana->findChildren<SnackBar*>()) {
        textos << barra->text();
    }
    return textos;
}

} // namespace

TEST_F(PedidosScreenTest, TheContextMenuOffersTheOrdersActionsAndRunsThem) {
    diaDeEjemplo();
    rol = domain::UserRole::cajero;
    auto carrito = std::make_shared<CartProvider>();
    std::vector<std::pair<QString, QString>> entregados;
    ON_CALL(*repo, marcarEntregado(_, _, _))
        .WillByDefault([&](const QString& negocio, const QString& id, const std::optional<QString>&) {
            entregados.emplace_back(negocio, id);
        });
    // Finds the order by its id among today's orders and gives it one line of 3 units at 20. An
    // unknown id still gets that line, with an otherwise default order, so the id checked later in
    // the cart is what proves the right order was loaded.
    ON_CALL(*repo, getVentaParaEditar(_)).WillByDefault([this](const QString& id) {
        domain::VentaParaEditar v;
        for (const auto& venta : backend) {
            if (venta.idVenta == id) {
                v.venta = venta;
            }
        }
        domain::DetalleVentaDraft linea;
        linea.idProducto = "agua";
        linea.cantidad = 3;
        linea.precioUnitario = 20;
        v.lineas = {{"d1", linea}};
        return v;
    });
    // Builds fresh card services for each screen but shares one cart between them, so what an edit
    // loads can be read after its page has closed. No checkout function is set, which leaves
    // "Cobrar" in the menu but disabled.
    auto conTarjetas = [&] {
        auto s = servicios();
        s.tarjetas.ventas = repo;
        s.tarjetas.pedidos = pedidos;
        s.tarjetas.rol = s.rol;
        PedidoCartHydrator::Dependencias h;
        h.carrito = carrito;
        h.productos = [] {
            domain::Producto agua;
            agua.id = "agua";
            agua.precioBase = 20;
            return std::vector<domain::Producto>{agua};
        };
        s.tarjetas.hidratador = std::make_shared<PedidoCartHydrator>(h);
        return s;
    };
    PageStack pila(new QWidget);
    pila.resize(520, 760);
    pila.show();
    auto* screen = qobject_cast<PedidosScreen*>(pila.push([&] { return new PedidosScreen(conTarjetas()); }));
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->listaUnica() && screen->listaUnica()->modelo()->rowCount() == 4; }, 5s));

    // An unpaid counter order seen by a cashier: the whole list, in order; a charge needs the checkout dialog.
    auto* menu = test::menuDeTarjeta(screen->listaUnica(), 3);
    ASSERT_NE(menu, nullptr);
    QStringList etiquetas;
    for (auto* a : menu->actions()) {
        etiquetas << a->text();
    }
    EXPECT_EQ(etiquetas, (QStringList{"Cobrar", "Precuenta", "Copiar datos", "Editar pedido", "Cancelar pedido"}));
    EXPECT_FALSE(test::accionDeMenu(menu, "Cobrar")->isEnabled());
    EXPECT_TRUE(test::accionDeMenu(menu, "Editar pedido")->isEnabled());
    captura(pila, "pedidos_menu_acciones");

    // Editing loads the order into the cart and goes back to the selling screen.
    test::accionDeMenu(menu, "Editar pedido")->trigger();
    ASSERT_TRUE(test::waitUntil([&] { return carrito->state().editingVentaId() == "id-101"; }, 5s));
    // The page closes once the cart is loaded, so `screen` must not be used after this until it is
    // set again.
    ASSERT_TRUE(test::waitUntil([&] { return pila.depth() == 0; }, 2s));
    ASSERT_EQ(carrito->state().items().size(), 1u);
    EXPECT_EQ(carrito->state().items()[0].qty, 3);
    // The message is looked for in the window and not in the page, because the page that caused it
    // has just closed.
    EXPECT_TRUE(avisos(pila.window()).contains("Pedido #101 cargado en Punto de Venta"));

    // A paid counter order: "Entregar" marks it delivered for its business and says so.
    backend.push_back(venta("106", 60, [](Venta& v) {
        v.estadoVenta = EstadoVenta::pagada;
        v.metodoPago = domain::MetodoPago::efectivo;
    }));
    // Ten seconds pass the limit of five, so opening the screen forces a load. Without this the
    // board would still show the four orders it had.
    ahora = ahora.addSecs(10); // the board reloads at the next opening
    screen = qobject_cast<PedidosScreen*>(pila.push([&] { return new PedidosScreen(conTarjetas()); }));
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->listaUnica() && screen->listaUnica()->modelo()->rowCount() == 5; }, 5s));
    menu = test::menuDeTarjeta(screen->listaUnica(), 0);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(test::accionDeMenu(menu, "Entregar"), nullptr);
    test::accionDeMenu(menu, "Entregar")->trigger();
    ASSERT_TRUE(test::waitUntil([&] { return !entregados.empty(); }, 5s));
    EXPECT_EQ(entregados[0], (std::pair<QString, QString>{"n1", "id-106"}));
    ASSERT_TRUE(test::waitUntil(
        [&] { return avisos(pila.window()).contains("Pedido #106 entregado al cliente con éxito."); }, 2s));
}

TEST_F(PedidosScreenTest, HandlersRefuseWithTheirTexts) {
    PageStack pila(new QWidget);
    pila.resize(400, 400);
    pila.show();
    auto* tarjeta = new QWidget;
    // The plain widget acts as the card. It sits in the stack so that the handlers have a window
    // in which to show their messages.
    pila.push([tarjeta] { return tarjeta; });
    PedidosCardServicios s;
    s.ventas = repo;
    s.pedidos = pedidos;
    s.rol = [] { return std::optional(domain::UserRole::mesero); };
    // The order is unpaid and names no business. No screen was opened on the board either, so the
    // later step finds no business to fall back on.
    Venta v;
    v.idVenta = "x";
    v.folio = "9";
    // A waiter gets two messages: the order must be charged first, and charging is not for this
    // role. A cashier is sent on to the charge instead of getting the second one.
    PedidosCardHandlers::ejecutarEntregarAlCliente(tarjeta, v, s);
    EXPECT_TRUE(avisos(pila.window())
                    .contains("El pedido aún no ha sido cobrado. Por favor cóbralo en mostrador antes de entregarlo."));
    EXPECT_TRUE(avisos(pila.window()).contains("El cobro solo puede realizarlo un cajero o administrador."));
    // Paid but with no business anywhere: nothing is marked, and the screen says why.
    v.estadoVenta = EstadoVenta::pagada;
    // From here on any attempt to mark an order delivered fails the test, so the refusal is
    // checked by its effect as well as by its text.
    EXPECT_CALL(*repo, marcarEntregado(_, _, _)).Times(0);
    PedidosCardHandlers::ejecutarEntregarAlCliente(tarjeta, v, s);
    EXPECT_TRUE(avisos(pila.window()).contains("No se pudo identificar el negocio del pedido."));
    s.rol = [] { return std::optional(domain::UserRole::cocinero); };
    PedidosCardHandlers::ejecutarEditar(tarjeta, v, s);
    EXPECT_TRUE(avisos(pila.window()).contains("Este pedido ya está cobrado. No tienes permisos para editarlo."));
}

// A tap at the primary chip or at "Más" of the card in row `fila` (the chips sit at the row's left and right ends).
void tocarFila(PedidosListBody* lista, int fila, bool mas) {
    // The chips are painted by the delegate and are not widgets, so they can't be found by name
    // and have to be hit by position. The click goes to the viewport, because `visualRect` gives
    // its answer in those coordinates.
    auto* vista = lista->lista();
    const QRect celda = vista->visualRect(vista->model()->index(fila, 0));
    // Adding half the row's height aims at the middle of the chips. The offsets here and in the
    // next line follow the layout of the delegate, so if it moves the chips, these must move with
    // it or the tap will hit the card instead.
    const int y = celda.top() + PedidosCardDelegate::kAlto - 6 + pedidos_card::kAltoFilaAcciones / 2;
    const QPoint punto(mas ? celda.right() - 14 - 20 : celda.left() + 16 + 20, y);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
}

TEST_F(PedidosScreenTest, TheCardsActionRowRunsItsPrimaryActionAndMasOffersTheRest) {
    diaDeEjemplo();
    rol = domain::UserRole::cajero;
    QStringList cobros;
    int guardias = 0;
    auto s = servicios();
    s.tarjetas.ventas = repo;
    s.tarjetas.pedidos = pedidos;
    s.tarjetas.rol = s.rol;
    // The guard answers yes at once and counts its calls. The count of 1 below shows that the
    // charge passed through it exactly once before the checkout opened.
    s.tarjetas.validarCaja = [&](QWidget*) {
        ++guardias;
        return QtFuture::makeReadyFuture(true);
    };
    s.tarjetas.abrirCobro = [&](QWidget*, const Venta& v) {
        cobros << v.folio;
        return QtFuture::makeReadyFuture();
    };
    PageStack pila(new QWidget);
    pila.resize(520, 760);
    pila.show();
    auto* screen = qobject_cast<PedidosScreen*>(pila.push([&] { return new PedidosScreen(s); }));
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->listaUnica() && screen->listaUnica()->modelo()->rowCount() == 4; }, 5s));
    captura(pila, "pedidos_tarjetas_acciones");

    // The unpaid counter order #101 (the last row): "Cobrar" is its primary chip; a tap goes through the guard.
    tocarFila(screen->listaUnica(), 3, false);
    ASSERT_TRUE(test::waitUntil([&] { return cobros == QStringList{"101"}; }, 2s)) << cobros.join(",").toStdString();
    EXPECT_EQ(guardias, 1);
    // A tap on the primary chip must run its action straight away. A menu here would mean that the
    // tap landed on "Más" or was handled as both.
    EXPECT_EQ(screen->listaUnica()->lista()->viewport()->findChild<QMenu*>("menuAccionesPedido"), nullptr);

    // "Más" holds the others, in list order, without the primary one.
    tocarFila(screen->listaUnica(), 3, true);
    QMenu* menu = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            menu = screen->listaUnica()->lista()->viewport()->findChild<QMenu*>("menuAccionesPedido");
            return menu != nullptr && menu->isVisible();
        },
        2s));
    QStringList etiquetas;
    for (auto* a : menu->actions()) {
        etiquetas << a->text();
    }
    EXPECT_EQ(etiquetas, (QStringList{"Precuenta", "Copiar datos", "Editar pedido", "Cancelar pedido"}));
    captura(pila, "pedidos_tarjeta_mas");
    menu->close();

    // A waiter on the same order: no charge; the pre-bill is the primary chip.
    rol = domain::UserRole::mesero;
    // The row of actions is worked out directly for the new role, so this needs no repaint. The
    // waiter loses the charge, and the next action in the list moves up to be the primary one.
    const auto fila = pedidos_card::filaAcciones(*screen->listaUnica()->modelo()->venta(3), rol);
    ASSERT_TRUE(fila.primaria.has_value());
    EXPECT_EQ(fila.primaria->etiqueta, "Precuenta");
}

TEST(ModalQuienPagaCuentaTest, RowsAmountsAndTheChosenOrder) {
    Venta mesa;
    mesa.idVenta = "a";
    mesa.folio = "11";
    mesa.total = 300;
    mesa.montoPagado = 100;
    mesa.nombreMesa = "Terraza";
    Venta mostrador;
    mostrador.idVenta = "b";
    mostrador.folio = "12";
    mostrador.total = 50;
    mostrador.montoPagado = 50;
    Venta conCliente;
    conCliente.idVenta = "c";
    conCliente.folio = "13";
    conCliente.total = 80;
    conCliente.nombreClienteMostrador = "  ";
    conCliente.nombreDestinatario = "Ana";
    conCliente.idCliente = "cli";
    // The amount is what is left to pay: 300 - 100 = 200. When nothing is left, as with 50 - 50,
    // the whole total is used instead of zero.
    EXPECT_DOUBLE_EQ(ModalQuienPagaCuenta::monto(mesa), 200);
    EXPECT_DOUBLE_EQ(ModalQuienPagaCuenta::monto(mostrador), 50) << "fully paid: the whole total again";
    EXPECT_EQ(ModalQuienPagaCuenta::nombreComensal(mesa), "Comensal de Terraza");
    EXPECT_EQ(ModalQuienPagaCuenta::nombreComensal(mostrador), "Pedido #12");
    // The recipient "Ana" is set but not used: a counter name of blanks leads straight to the
    // order number. The location text, on the other hand, does notice the client id and calls the
    // client identified.
    EXPECT_EQ(ModalQuienPagaCuenta::nombreComensal(conCliente), "Pedido #13")
        << "a blank counter name does not fall back";
    EXPECT_EQ(ModalQuienPagaCuenta::ubicacion(mostrador), "Mostrador #12 · Sin identificar");
    EXPECT_EQ(ModalQuienPagaCuenta::ubicacion(conCliente), "Mostrador #13 · Cliente identificado");
    mesa.telefonoCliente = " 55 ";
    EXPECT_EQ(ModalQuienPagaCuenta::ubicacion(mesa), "Terraza · Tel: 55");

    ModalQuienPagaCuenta modal({mesa, mostrador, conCliente});
    modal.resize(480, 520);
    modal.show();
    // The sum adds the amounts due and not the totals: 200 + 50 + 80 = 330.
    EXPECT_EQ(modal.findChild<QLabel*>("sumaQuienPaga")->text(), "$330.00");
    EXPECT_EQ(modal.elegida().idVenta, "a") << "the first one until another is chosen";
    QTest::mouseClick(modal.findChild<QPushButton*>("quienPaga_c"), Qt::LeftButton);
    // `seleccionada()` gives the id and `elegida()` the whole order. Choosing a row changes both,
    // but the dialog stays open until the continue button accepts it.
    EXPECT_EQ(modal.seleccionada(), "c");
    captura(modal, "pedidos_quien_paga");
    QTest::mouseClick(modal.findChild<QPushButton*>("continuarQuienPaga"), Qt::LeftButton);
    EXPECT_EQ(modal.result(), QDialog::Accepted);
    EXPECT_EQ(modal.elegida().idVenta, "c");
}

TEST_F(PedidosScreenTest, JointSelectionMergesOneAfterAnotherAndStopsAtTheFirstFailure) {
    diaDeEjemplo();
    rol = domain::UserRole::cajero;
    auto ventas = std::make_shared<VentasProvider>(repo);
    std::vector<QString> fusionadas;
    ON_CALL(*repo, fusionarDosVentas(_, _, _))
        .WillByDefault([&](const QString& usuario, const QString& principal, const QString& secundaria) -> Venta {
            EXPECT_EQ(usuario, "u1");
            // The failure is tied to the last order picked, so one merge has already succeeded
            // when it comes. That is what shows that the steps run one by one and are not undone.
            if (secundaria == "id-101") {
                throw std::runtime_error("la cuenta ya fue cobrada");
            }
            fusionadas.push_back(principal + ">" + secundaria);
            Venta v;
            v.idVenta = principal;
            return v;
        });
    PageStack pila(new QWidget);
    pila.resize(520, 800);
    pila.show();
    auto* screen = qobject_cast<PedidosScreen*>(pila.push([&] {
        auto s = servicios();
        s.ventas = ventas;
        s.idUsuario = [] { return QStringLiteral("u1"); };
        return new PedidosScreen(s);
    }));
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->listaUnica() && screen->listaUnica()->modelo()->rowCount() == 4; }, 5s));
    auto* junto = screen->findChild<QPushButton*>("botonJunto");
    ASSERT_NE(junto, nullptr);
    ASSERT_TRUE(junto->isVisible()) << "a cashier on today";
    QTest::mouseClick(junto, Qt::LeftButton);
    EXPECT_TRUE(screen->modoSeleccion());
    EXPECT_EQ(junto->text(), "Cancelar");
    auto* vista = screen->listaUnica()->lista();
    // Taps the middle of a card, away from the action chips at its foot. While the joint mode is
    // on this selects the order.
    const auto tocar = [&](int fila) {
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {},
                          vista->visualRect(vista->model()->index(fila, 0)).center());
    };
    tocar(0); // 105
    EXPECT_EQ(screen->findChild<QLabel*>("barraCuantos")->text(), "1 pedido seleccionado");
    // With a single order there is nothing to merge, so the button stays hidden until more are
    // picked.
    EXPECT_FALSE(screen->findChild<QPushButton*>("botonFusionar")->isVisible());
    tocar(1); // 104
    tocar(3); // 101
    EXPECT_EQ(screen->seleccionados(), (QStringList{"id-105", "id-104", "id-101"}));
    EXPECT_EQ(screen->findChild<QLabel*>("barraCuantos")->text(), "3 pedidos seleccionados");
    // The totals of 105, 104 and 101 add up to 150 + 140 + 110 = 400.
    EXPECT_EQ(screen->findChild<QLabel*>("barraMonto")->text(), "$400.00");
    EXPECT_FALSE(screen->findChild<QPushButton*>("botonCobrarJunto")->isEnabled()) << "no checkout dialog here yet";
    captura(pila, "pedidos_seleccion_conjunta");

    QTest::mouseClick(screen->findChild<QPushButton*>("botonFusionar"), Qt::LeftButton);
    ModalQuienPagaCuenta* modal = nullptr;
    // The dialogs are found as children of the screen while the event loop keeps turning. They
    // must not block the click that opens them, or the test would never get to press their
    // buttons.
    ASSERT_TRUE(test::waitUntil([&] { return (modal = screen->findChild<ModalQuienPagaCuenta*>()) != nullptr; }, 2s));
    // Nothing is chosen in the dialog, so the first order picked, 105, stays the main account. The
    // other two are the "2 pedido(s)" of the confirmation.
    QTest::mouseClick(modal->findChild<QPushButton*>("continuarQuienPaga"), Qt::LeftButton);
    QMessageBox* confirmar = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] { return (confirmar = screen->findChild<QMessageBox*>("confirmarFusion")) != nullptr; }, 2s));
    EXPECT_TRUE(confirmar->informativeText().startsWith(
        "Se unificarán los consumos de 2 pedido(s) en la cuenta principal #105."));
    QTest::mouseClick(confirmar->findChild<QPushButton*>("aceptarFusion"), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil(
        [&] { return avisos(pila.window()).contains("Error al fusionar cuentas: la cuenta ya fue cobrada"); }, 5s));
    // 104 was merged first, then 101 threw and ended the run. The list holds one entry because the
    // mock records a merge after its failure check.
    EXPECT_EQ(fusionadas, std::vector<QString>{"id-105>id-104"}) << "the first one stays merged";
    EXPECT_TRUE(screen->modoSeleccion()) << "the mode and the selection stay";
    // All three stay selected, including 104, which is already merged: the selection is not
    // trimmed to the orders that are left.
    EXPECT_EQ(screen->seleccionados().size(), 3);
    // "Cancelar" ends the mode and empties the selection.
    QTest::mouseClick(junto, Qt::LeftButton);
    EXPECT_FALSE(screen->modoSeleccion());
    EXPECT_TRUE(screen->seleccionados().isEmpty());
}
