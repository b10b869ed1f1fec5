// The kitchen displays offscreen with real taps: the counter board and the phone screen fed by a fake feed
// on a fake clock; marks (restored when the call fails, replaced by the next ticket value), completion,
// read-only viewers, labels by face and role, history pages; the completion action's paths; and the board
// reached from the home screen's shell.

#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/screens/kds/kds_acciones.h"
#include "app/presentation/screens/kds/kds_controlador.h"
#include "app/presentation/screens/kds/kds_screen.h"
#include "app/presentation/screens/kds/kds_tarjetas.h"
#include "app/presentation/screens/kds/kds_widgets.h"
#include "app/presentation/screens/kds/tablet_kds_board.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/notification_badge.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/manual_timers.h"
#include "tests/support/mock_ventas_repository.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <chrono>
#include <mutex>
#include <thread>

namespace korvel::ui {
namespace {

using domain::ItemKds;
using domain::KdsStation;
using domain::TicketKds;
using domain::TipoEntrega;
using domain::UserRole;
using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

// Drives the kitchen displays through a fake set of services and checks what they show and what
// they call. SetUp fills one KdsServicios whose lambdas read the fixture's fields, so a test
// changes role, pinned kitchen or mode by assigning a field. Tickets enter through feed.emitir,
// taps are aimed with the rectangles of the card delegate, and results come back in marcas,
// regresados, avisos and the mock repository. Repository calls finish on worker threads, so a test
// waits for them before it reads a result. Ages and schedules are counted from this fixed moment.
const QDateTime kAhora(QDate(2026, 12, 18), QTime(13, 0));

// The product id is built from the line id, so "l1" gives "p-l1". Line ids repeat from ticket to
// ticket, which is why marks are looked up by ticket key and line id together.
ItemKds item(const QString& id, const QString& nombre, int qty = 1) {
    ItemKds i;
    i.id = id;
    i.nombre = nombre;
    i.qty = qty;
    i.idProducto = QStringLiteral("p-") + id;
    return i;
}

// The folio gives the key the checks use: "101" becomes "v-101". The age is subtracted from
// kAhora, so 20 minutes back means created at 12:40. Both lines, l1 and l2, are set up without
// touching preparado; a test that wants a finished ticket sets it on each line.
TicketKds ticket(const QString& folio, int minutosAtras, TipoEntrega tipo = TipoEntrega::local) {
    TicketKds t;
    t.key = QStringLiteral("v-") + folio;
    t.folio = folio;
    t.tipoEntrega = tipo;
    t.createdAt = kAhora.addSecs(-60 * minutosAtras);
    t.items = {item("l1", QStringLiteral("Taco al pastor"), 3), item("l2", QStringLiteral("Agua de jamaica"))};
    return t;
}

// A feed whose lists the test hands in.
struct FeedFalso {
    // Both callbacks are emptied when the subscription ends, so emitir and fallar do nothing while
    // no display is subscribed.
    KdsServicios::OnTickets alRecibir;
    KdsServicios::OnError alFallar;
    // Counts every subscription made and does not go down, while activas falls again on release.
    // Together they tell a kept subscription from one that was dropped and made anew.
    int suscripciones = 0;
    int activas = 0;
    void emitir(const std::vector<TicketKds>& lista) {
        if (alRecibir) {
            alRecibir(lista);
        }
    }
    void fallar(const QString& motivo) {
        if (alFallar) {
            alFallar(motivo);
        }
    }
};

class KdsPantallasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Parks the pointer far from the windows, so that its real position does not put a hover
        // on a card or button.
        QCursor::setPos(4000, 4000);
        ventas = std::make_shared<NiceMock<domain::MockVentasRepository>>();
        // There is room for one subscriber's callbacks. A second display that subscribes replaces
        // the first one's, and the release of either empties them, so a test hides or destroys one
        // display before it feeds another.
        s.stream = [this](const QString& id, KdsServicios::OnTickets onData, KdsServicios::OnError onError) {
            negocioPedido = id;
            feed.alRecibir = std::move(onData);
            feed.alFallar = std::move(onError);
            ++feed.suscripciones;
            ++feed.activas;
            // Runs when the display lets its subscription go; activas returning to 0 is how the
            // tests see that a hidden display has unsubscribed.
            return core::Subscription([this] {
                --feed.activas;
                feed.alRecibir = {};
                feed.alFallar = {};
            });
        };
        s.idNegocio = [] { return std::optional<QString>(QStringLiteral("neg-1")); };
        s.rol = [this] { return rol; };
        s.operador = [] { return std::optional<domain::Empleado>(); };
        s.cocinaFijada = [this] { return fijada; };
        // Derived from the same field as cocinaFijada, so clearing the pin changes both answers
        // together.
        s.dispositivoFijado = [this] { return fijada.has_value(); };
        s.cocinas = [this] { return cocinas; };
        s.liberarCocina = [this] {
            fijada.reset();
            ++liberadas;
        };
        s.demanda = [] { return QStringLiteral("baja"); };
        s.moduloImpresoras = [] { return true; };
        s.modoKds = [this] { return modo; };
        s.notificaciones = [this] { return notificaciones; };
        // Called from a worker thread, hence the lock. The mark is recorded before the failure is
        // thrown, so a failed call also counts in marcasHechas(). The lock is kept during the hold
        // below, so a test that calls marcasHechas() while retenerFallo is set blocks until the
        // hold ends.
        s.marcarItem = [this](const QString& clave, const QString&, const QString& venta, bool preparado) {
            std::lock_guard lock(mutex);
            marcas.push_back({venta, clave, preparado});
            if (fallarMarca) {
                // Held until the test has looked at the optimistic mark (bounded: 10 s).
                for (int i = 0; i < 5000 && retenerFallo; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                throw std::runtime_error("sin conexión al KDS");
            }
        };
        s.regresarAKds = [this](const QString&, const QString& venta) {
            std::lock_guard lock(mutex);
            regresados.push_back(venta);
        };
        // The action has its own set of services, filled from the ones above. This has to come
        // after them, since an earlier assignment would hand over empty functions.
        s.acciones.ventas = ventas;
        s.acciones.rol = s.rol;
        s.acciones.operador = s.operador;
        s.acciones.cocinaFijada = s.cocinaFijada;
        s.acciones.cocinas = s.cocinas;
        // Notices are kept as text with a prefix for their kind, so one comparison checks both: an
        // error "sin red" is stored as "E:sin red", a success starts with "OK:".
        s.acciones.aviso = [this](QWidget*, const QString& texto, bool error) {
            avisos << (error ? "E:" : "OK:") + texto;
        };
        s.ahora = [] { return kAhora; };
        // Timers come from the manual clock, so no delay of the displays runs out by real time
        // during a test.
        s.temporizadores = reloj.fabrica();
    }
    // Worker jobs may still hold lambdas that write to this fixture, so they are given up to 5
    // seconds to end before its fields are destroyed.
    void TearDown() override {
        QThreadPool::globalInstance()->waitForDone(5000);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            w->close();
        }
    }

    struct Marca {
        QString venta;
        QString clave;
        bool preparado;
    };
    // Returns a copy taken under the lock, so the test can index it while a worker adds another
    // mark.
    std::vector<Marca> marcasHechas() {
        std::lock_guard lock(mutex);
        return marcas;
    }

    // The centre of a card's part, in the list's viewport coordinates.
    static QPoint centro(const QRectF& r) { return r.center().toPoint(); }
    // Asks the delegate for the card's rectangles instead of repeating its layout, so a tap lands
    // where the part is drawn. The row must exist and the list must use a KdsTicketsModel, because
    // both pointers are used unchecked. The result holds for the current scroll position and
    // ticket, so take it again after the list changes.
    static GeometriaTarjeta geometria(QListView* lista, KdsCardDelegate* d, int fila) {
        const auto* modelo = qobject_cast<KdsTicketsModel*>(lista->model());
        return d->geometria(*modelo->ticket(fila), lista->visualRect(modelo->index(fila)));
    }
    // Events posted by the click are processed before returning, so changes made on this thread
    // can be checked on the next line.
    static void tocar(QListView* lista, const QPoint& p) {
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
    // A delta of 120 is one wheel notch: positive goes back towards the history page, negative
    // goes on towards the active one. The event is delivered before sendEvent returns, so the page
    // can be read straight away.
    static void rueda(QWidget* w, int delta) {
        QWheelEvent e(QPointF(50, 50), w->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }

    test::RelojManual reloj;
    KdsServicios s;
    FeedFalso feed;
    QString negocioPedido;
    std::optional<UserRole> rol = UserRole::cajero;
    std::optional<domain::EstacionCocina> fijada;
    std::vector<domain::EstacionCocina> cocinas;
    QString modo = QStringLiteral("digital");
    int notificaciones = 0;
    int liberadas = 0;
    // Atomic because the test sets these two flags while marcarItem reads them on a worker thread.
    std::atomic<bool> fallarMarca{false};
    std::atomic<bool> retenerFallo{false};
    std::shared_ptr<NiceMock<domain::MockVentasRepository>> ventas;
    QStringList avisos;
    std::mutex mutex;
    std::vector<Marca> marcas;
    std::vector<QString> regresados;
};

TEST_F(KdsPantallasTest, BoardShowsTheLiveTicketsAndMarksLinesOptimistically) {
    TabletKdsBoard board(s);
    board.resize(1280, 760);
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    EXPECT_EQ(feed.activas, 1);
    EXPECT_EQ(negocioPedido, "neg-1");
    auto tarde = ticket("101", 20, TipoEntrega::llevar);
    tarde.items[1].esAgregado = true;
    auto programado = ticket("102", 2, TipoEntrega::domicilio);
    programado.agendadoPara = kAhora.addSecs(3600);
    programado.nombreCliente = QStringLiteral("Ana Pérez");
    auto hecho = ticket("099", 40);
    // A ticket counts as finished once each of its lines is prepared; that alone moves this one to
    // the history row.
    for (auto& i : hecho.items) {
        i.preparado = true;
    }
    // The finished ticket is sent first on purpose: it is left out of the active row, so row 0
    // there is "101", the card tapped below.
    feed.emitir({hecho, tarde, programado});
    auto* lista = board.filaActiva();
    ASSERT_EQ(lista->model()->rowCount(), 2);
    EXPECT_EQ(board.filaHistorial()->model()->rowCount(), 1);
    EXPECT_EQ(board.findChild<QPushButton*>(QStringLiteral("ladoCocina"))->text(), QStringLiteral("Cocina  2"));
    // Both unfinished tickets leave the house, one as take-away and one as delivery, so the
    // hand-over side counts the same 2 as the kitchen.
    EXPECT_EQ(board.findChild<QPushButton*>(QStringLiteral("ladoEntrega"))->text(), QStringLiteral("Entrega  2"));
    test::saveScreenshot(board, QStringLiteral("kds_tablero_activos"));

    // A tap on a line marks it at once and asks the repository.
    auto g = geometria(lista, board.delegadoActivo(), 0);
    tocar(lista, centro(g.lineas[0]));
    // Checked without waiting, because the mark must show before the repository has answered. The
    // call itself comes from a worker, so the next check waits for it.
    EXPECT_TRUE(board.controlador()->marcado("v-101", "l1"));
    ASSERT_TRUE(test::waitUntil([&] { return marcasHechas().size() == 1; }));
    EXPECT_EQ(marcasHechas()[0].clave, "l1");
    EXPECT_TRUE(marcasHechas()[0].preparado);

    // A failed call puts the mark back and says so.
    fallarMarca = true;
    // Both flags are set before the tap, since the worker reads them as soon as it starts. Without
    // the hold the failure could undo the mark before the test has seen it.
    retenerFallo = true;
    tocar(lista, centro(g.lineas[1]));
    EXPECT_TRUE(board.controlador()->marcado("v-101", "l2"));
    retenerFallo = false;
    ASSERT_TRUE(test::waitUntil([&] { return !board.controlador()->marcado("v-101", "l2"); }));
    // Undoing the failed l2 must leave the other line of the same card alone.
    EXPECT_TRUE(board.controlador()->marcado("v-101", "l1"));
    fallarMarca = false;

    // The next ticket value from the feed replaces the card's marks.
    feed.emitir({hecho, tarde, programado});
    EXPECT_FALSE(board.controlador()->marcado("v-101", "l1"));

    // The strip completes the ticket in the kitchen.
    EXPECT_CALL(*ventas, marcarTicketListo(QString("neg-1"), QString("v-101"))).Times(1);
    // The card is measured again because the feed has delivered a new list since the first
    // measurement.
    g = geometria(lista, board.delegadoActivo(), 0);
    ASSERT_TRUE(g.boton.has_value());
    tocar(lista, centro(*g.boton));
    // The repository call runs in the pool, so it must end before the expectation can be judged;
    // processEvents then lets its outcome reach the board.
    QThreadPool::globalInstance()->waitForDone(5000);
    QApplication::processEvents();

    // Hidden, the board drops the feed and keeps its list; shown again it subscribes again.
    board.hide();
    EXPECT_EQ(feed.activas, 0);
    EXPECT_EQ(lista->model()->rowCount(), 2);
    board.show();
    EXPECT_EQ(feed.activas, 1);
    // Two subscriptions in total with one active proves that showing the board subscribed anew and
    // did not keep the old one.
    EXPECT_EQ(feed.suscripciones, 2);
}

TEST_F(KdsPantallasTest, BoardHistoryPagesLateMarksAndTheHandOverSide) {
    TabletKdsBoard board(s);
    board.resize(1280, 760);
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    std::vector<TicketKds> lista;
    for (int i = 0; i < 8; ++i) {
        // H0 is 60 minutes old and H7 is 53, so a higher number means a newer ticket. Of the
        // eight, the row keeps the newest five, H3 to H7, with H3 in row 0.
        auto t = ticket(QStringLiteral("H%1").arg(i), 60 - i);
        for (auto& it : t.items) {
            it.preparado = true;
        }
        lista.push_back(t);
    }
    lista.push_back(ticket("A1", 16));
    feed.emitir(lista);
    EXPECT_EQ(board.filaHistorial()->model()->rowCount(), 5);
    EXPECT_EQ(board.divisor()->texto(), QStringLiteral("Completados · últimos 5"));
    // Page 1 holds the active tickets and page 0 the history, which lies before it.
    EXPECT_EQ(board.pagina(), 1);
    rueda(board.filaActiva()->viewport(), 120); // past the start of the row
    EXPECT_EQ(board.pagina(), 0);
    test::saveScreenshot(board, QStringLiteral("kds_tablero_historial"));
    // "Devolver a Cocina" sends it back.
    auto g = geometria(board.filaHistorial(), board.delegadoHistorial(), 0);
    ASSERT_TRUE(g.boton.has_value());
    tocar(board.filaHistorial(), centro(*g.boton));
    ASSERT_TRUE(test::waitUntil([&] {
        std::lock_guard lock(mutex);
        return regresados.size() == 1;
    }));
    // Row 0 is the oldest of the five tickets kept, which is H3 and not H0.
    EXPECT_EQ(regresados[0], "v-H3");
    // Scrolling on stays in the history until its end, then comes back to the active page.
    auto* barra = board.filaHistorial()->horizontalScrollBar();
    rueda(board.filaHistorial()->viewport(), -120);
    // The result depends on whether five cards fit the window. If they overflow, the notch scrolls
    // inside the row and the page stays 0; if they fit, the maximum is 0 and the same notch
    // already leaves for page 1.
    EXPECT_EQ(board.pagina(), barra->maximum() > 0 ? 0 : 1);
    barra->setValue(barra->maximum());
    rueda(board.filaHistorial()->viewport(), -120);
    EXPECT_EQ(board.pagina(), 1);

    // The hand-over side: only take-away and delivery; switching goes back to the active page.
    board.setPagina(0);
    QTest::mouseClick(board.findChild<QPushButton*>(QStringLiteral("ladoEntrega")), Qt::LeftButton);
    EXPECT_EQ(board.controlador()->lado(), KdsStation::empaque);
    EXPECT_EQ(board.pagina(), 1);
    // The unfinished ticket from before is a local one, so the hand-over side has nothing to list
    // and shows the blank zone.
    EXPECT_EQ(board.filaActiva()->model()->rowCount(), 0);
    EXPECT_NE(board.findChild<KdsBlankZone*>(), nullptr);
    feed.emitir({ticket("E1", 3, TipoEntrega::llevar), ticket("E2", 1, TipoEntrega::local)});
    EXPECT_EQ(board.filaActiva()->model()->rowCount(), 1);
    test::saveScreenshot(board, QStringLiteral("kds_tablero_entrega"));
}

TEST_F(KdsPantallasTest, ReadOnlyViewersCookLockAndPinnedStrip) {
    rol = UserRole::mesero;
    modo = QStringLiteral("impresora");
    {
        TabletKdsBoard board(s);
        board.resize(1280, 760);
        board.show();
        EXPECT_EQ(board.controlador()->lado(), KdsStation::empaque); // printer kitchen: hand-over first
        QTest::mouseClick(board.findChild<QPushButton*>(QStringLiteral("ladoCocina")), Qt::LeftButton);
        feed.emitir({ticket("R1", 5)});
        auto g = geometria(board.filaActiva(), board.delegadoActivo(), 0);
        EXPECT_FALSE(g.boton.has_value());
        EXPECT_FALSE(g.reimprimir.has_value());
        tocar(board.filaActiva(), centro(g.lineas[0]));
        // A call started by mistake would arrive late, so the pool is drained before the list is
        // checked for being empty.
        QThreadPool::globalInstance()->waitForDone(2000);
        EXPECT_TRUE(marcasHechas().empty());
    }
    rol = UserRole::cocinero;
    cocinas = {[] {
        domain::EstacionCocina c;
        c.id = "k1";
        c.nombre = "Parrilla";
        c.todoElMenu = true;
        return c;
    }()};
    {
        TabletKdsBoard board(s);
        board.resize(1280, 760);
        board.show();
        // The mode is still "impresora", which put the waiter on the hand-over side above. The
        // cook's role wins over it, and the switch and the filter are hidden so the side cannot be
        // changed.
        EXPECT_EQ(board.controlador()->lado(), KdsStation::cocina);
        EXPECT_FALSE(board.findChild<QWidget*>(QStringLiteral("toggleLado"))->isVisible());
        EXPECT_FALSE(board.findChild<KdsKitchenFilterBar*>()->isVisible());
    }
    rol = UserRole::cajero;
    fijada = cocinas[0];
    {
        TabletKdsBoard board(s);
        board.resize(1280, 760);
        board.show();
        auto* franja = board.findChild<KdsFranjaFijada*>();
        ASSERT_TRUE(franja->isVisible());
        QTest::mouseClick(board.findChild<QPushButton*>(QStringLiteral("salirKds")), Qt::LeftButton);
        EXPECT_EQ(liberadas, 1);
        // The tap clears the pin in the fixture, and refrescar makes the board read it again
        // before the checks on what is visible.
        board.controlador()->refrescar();
        EXPECT_FALSE(franja->isVisible());
        EXPECT_TRUE(board.findChild<QWidget*>(QStringLiteral("toggleLado"))->isVisible());
        EXPECT_TRUE(board.findChild<KdsKitchenFilterBar*>()->isVisible());
    }
}

TEST_F(KdsPantallasTest, PhoneScreenLabelsMarksAndHistory) {
    notificaciones = 120;
    KdsScreen pantalla(s);
    pantalla.resize(420, 860);
    pantalla.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pantalla));
    auto terminado = ticket("T1", 30);
    for (auto& i : terminado.items) {
        i.preparado = true;
    }
    auto nuevo = ticket("N1", 16, TipoEntrega::llevar);
    nuevo.subTipoEntrega = "domicilio";
    nuevo.agendadoPara = kAhora.addSecs(1800);
    nuevo.items[0].cancelado = true;
    feed.emitir({terminado, nuevo, ticket("N2", 2)});
    EXPECT_EQ(pantalla.findChild<QPushButton*>(QStringLiteral("vistaCocina"))->text(), QStringLiteral("Cocina  2"));
    // N1 is the one counted: T1 is finished and N2 is a local order. The kitchen label counts 2
    // because it takes N1 and N2.
    EXPECT_EQ(pantalla.findChild<QPushButton*>(QStringLiteral("vistaEntrega"))->text(), QStringLiteral("Entrega  1"));
    test::saveScreenshot(pantalla, QStringLiteral("kds_telefono_cocina"));
    auto* lista = pantalla.listaActiva();
    ASSERT_EQ(lista->model()->rowCount(), 2);
    auto g = geometria(lista, pantalla.delegado(), 0);
    ASSERT_TRUE(g.boton.has_value());
    ASSERT_TRUE(g.banner.has_value());

    // A cancelled line takes no tap; a failed mark says so.
    tocar(lista, centro(g.lineas[0]));
    QThreadPool::globalInstance()->waitForDone(2000);
    EXPECT_TRUE(marcasHechas().empty());
    fallarMarca = true;
    tocar(lista, centro(g.lineas[1]));
    ASSERT_TRUE(test::waitUntil([&] { return pantalla.findChild<SnackBar*>() != nullptr; }));
    // The failed call is still recorded, so exactly one entry shows that l2 was asked for and that
    // the cancelled l1 was not.
    EXPECT_EQ(marcasHechas().size(), 1u);
    EXPECT_TRUE(marcasHechas()[0].preparado);

    // Scrolling up at the top opens the finished tickets.
    rueda(lista->viewport(), 120);
    EXPECT_EQ(pantalla.paginaVertical(), 0);
    // The number in the title is how many finished tickets there are, 1 here, and not the most the
    // page can hold.
    EXPECT_EQ(pantalla.findChild<QLabel*>(QStringLiteral("historialTitulo"))->text(),
              QStringLiteral("ÚLTIMOS 1 TERMINADOS"));
    rueda(pantalla.listaHistorial()->viewport(), -120);
    EXPECT_EQ(pantalla.paginaVertical(), 1);

    // The hand-over view lists take-away and delivery only.
    QTest::mouseClick(pantalla.findChild<QPushButton*>(QStringLiteral("vistaEntrega")), Qt::LeftButton);
    // The same list view serves both sides and its rows change with the view chosen, so the
    // pointer taken earlier is still the right one.
    EXPECT_EQ(lista->model()->rowCount(), 1);
    test::saveScreenshot(pantalla, QStringLiteral("kds_telefono_entrega"));
}

// A feed that cannot connect says so only while no list is known; a list on screen stays through later failures
// and through covering and uncovering the display.
TEST_F(KdsPantallasTest, AFeedThatCannotConnectNeverTakesAwayTheListShown) {
    // Finds the text of the first visible label with this prefix, or an empty string. Visibility
    // is part of the test because a hidden label may still hold an old message.
    const auto error = [](QWidget& w, const QString& prefijo) {
        for (auto* l : w.findChildren<QLabel*>()) {
            if (l->isVisible() && l->text().startsWith(prefijo)) {
                return l->text();
            }
        }
        return QString();
    };
    KdsScreen pantalla(s);
    pantalla.resize(420, 860);
    pantalla.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pantalla));
    feed.fallar(QStringLiteral("sin conexión"));
    EXPECT_EQ(error(pantalla, QStringLiteral("Error KDS: ")), QStringLiteral("Error KDS: sin conexión"));
    feed.emitir({ticket("E1", 3)});
    EXPECT_EQ(pantalla.listaActiva()->model()->rowCount(), 1);
    EXPECT_TRUE(pantalla.listaActiva()->isVisible());
    EXPECT_TRUE(error(pantalla, QStringLiteral("Error KDS: ")).isEmpty());
    feed.fallar(QStringLiteral("sin conexión"));
    EXPECT_TRUE(pantalla.listaActiva()->isVisible()) << "the last list stays while the feed retries";
    EXPECT_EQ(pantalla.listaActiva()->model()->rowCount(), 1);
    EXPECT_TRUE(error(pantalla, QStringLiteral("Error KDS: ")).isEmpty());
    pantalla.hide();
    EXPECT_EQ(feed.activas, 0) << "hidden, it holds no subscription";
    pantalla.show();
    EXPECT_EQ(pantalla.listaActiva()->model()->rowCount(), 1) << "shown again with the last list at once";
    // The phone screen must give up the feed before the board subscribes, since the fake keeps one
    // set of callbacks.
    pantalla.hide();

    TabletKdsBoard board(s);
    board.resize(1280, 760);
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    feed.fallar(QStringLiteral("sin red"));
    EXPECT_EQ(error(board, QStringLiteral("Error: ")), QStringLiteral("Error: sin red"));
    feed.emitir({ticket("E1", 3), ticket("E2", 1)});
    EXPECT_EQ(board.filaActiva()->model()->rowCount(), 2);
    feed.fallar(QStringLiteral("sin red"));
    EXPECT_TRUE(board.filaActiva()->isVisible()) << "the last list stays while the feed retries";
    EXPECT_TRUE(error(board, QStringLiteral("Error: ")).isEmpty());
}

TEST_F(KdsPantallasTest, CompletionPathsOfTheAction) {
    QWidget pantalla;
    pantalla.show();
    auto venta = [](TipoEntrega tipo, domain::EstadoVenta estado, std::optional<QString> sub = std::nullopt) {
        domain::VentaParaEditar v;
        v.venta.idVenta = "v-1";
        v.venta.folio = "77";
        v.venta.tipoEntrega = tipo;
        v.venta.estadoVenta = estado;
        v.venta.subTipoEntrega = std::move(sub);
        return v;
    };
    auto t = ticket("77", 5, TipoEntrega::llevar);
    // Replaces the key made from the folio, so that the ticket and the sale returned by the mock
    // have the same id. Line l2 is prepared below, which leaves l1 as the one line to mark.
    t.key = "v-1";
    t.items[1].preparado = true;
    const auto esperar = [](QFuture<void> f) { return test::waitUntil([f] { return f.isFinished(); }); };

    // A cook at a station limited to categories marks only the unprepared lines shown.
    rol = UserRole::cocinero;
    domain::EstacionCocina parrilla;
    parrilla.id = "k1";
    parrilla.categorias = {"c1"};
    fijada = parrilla;
    EXPECT_CALL(*ventas, marcarItemListo(QString("l1"), QString("neg-1"), QString("v-1"), true)).Times(1);
    EXPECT_CALL(*ventas, marcarItemListo(QString("l2"), _, _, _)).Times(0);
    EXPECT_CALL(*ventas, marcarTicketListo(_, _)).Times(0);
    ASSERT_TRUE(esperar(ejecutarCompletarTicketKds(&pantalla, "neg-1", s.acciones, t, true)));
    ::testing::Mock::VerifyAndClearExpectations(ventas.get());
    // A whole-menu station completes the order.
    parrilla.todoElMenu = true;
    // fijada holds its own copy of the station, so the change to parrilla counts after this
    // assignment and not before.
    fijada = parrilla;
    EXPECT_CALL(*ventas, marcarTicketListo(QString("neg-1"), QString("v-1"))).Times(1);
    // Here the kitchen side is given by the station argument, with no value for the flag that the
    // call above set to true.
    ASSERT_TRUE(
        esperar(ejecutarCompletarTicketKds(&pantalla, "neg-1", s.acciones, t, std::nullopt, KdsStation::cocina)));
    ::testing::Mock::VerifyAndClearExpectations(ventas.get());
    // Without the pin, the cases that follow depend on the role and on the state of the sale.
    fijada.reset();

    // A waiter cannot charge.
    rol = UserRole::mesero;
    EXPECT_CALL(*ventas, getVentaParaEditar(QString("v-1")))
        .WillRepeatedly(Return(venta(TipoEntrega::llevar, domain::EstadoVenta::pendientePago)));
    EXPECT_CALL(*ventas, marcarEntregado(_, _, _)).Times(0);
    ASSERT_TRUE(esperar(ejecutarCompletarTicketKds(&pantalla, "neg-1", s.acciones, t, false)));
    EXPECT_EQ(avisos.last(), "E:" + kCobroSoloCajero);
    ::testing::Mock::VerifyAndClearExpectations(ventas.get());

    // A cashier charges it in the action: the dialog closes charged, no receipt is printed again.
    rol = UserRole::cajero;
    int cobros = 0;
    int recibos = 0;
    // These counters run on through the cases below, so each check on them gives the total so far:
    // recibos is 0 after charging, 1 after the paid pick-up, and still 1 after the local order.
    s.acciones.imprimirTicketCaja = [&](QWidget*, const domain::Venta&, const LineasParaEditar&) { ++recibos; };
    // Stands for a dialog that closes at once. The action goes on when fin is called, so without
    // that call its future would not finish.
    s.acciones.abrirCobro = [&](QWidget*, const domain::Venta&, const LineasParaEditar&, std::function<void()> fin) {
        ++cobros;
        fin();
    };
    // The action must read the sale twice, pending before the dialog and paid after it. It trusts
    // the second reading and not the closing of the dialog, and a third reading would fail the
    // test.
    EXPECT_CALL(*ventas, getVentaParaEditar(QString("v-1")))
        .WillOnce(Return(venta(TipoEntrega::llevar, domain::EstadoVenta::pendientePago, "pasa")))
        .WillOnce(Return(venta(TipoEntrega::llevar, domain::EstadoVenta::pagada, "pasa")));
    EXPECT_CALL(*ventas, marcarEntregado(QString("neg-1"), QString("v-1"), _)).Times(1);
    ASSERT_TRUE(esperar(ejecutarCompletarTicketKds(&pantalla, "neg-1", s.acciones, t, false)));
    EXPECT_EQ(cobros, 1);
    EXPECT_EQ(recibos, 0);
    EXPECT_EQ(avisos.last(), QStringLiteral("OK:Pedido #77 entregado con éxito."));
    ::testing::Mock::VerifyAndClearExpectations(ventas.get());

    // Closed without charging: nothing more.
    EXPECT_CALL(*ventas, getVentaParaEditar(QString("v-1")))
        .WillRepeatedly(Return(venta(TipoEntrega::llevar, domain::EstadoVenta::pendientePago)));
    EXPECT_CALL(*ventas, marcarEntregado(_, _, _)).Times(0);
    ASSERT_TRUE(esperar(ejecutarCompletarTicketKds(&pantalla, "neg-1", s.acciones, t, false)));
    ::testing::Mock::VerifyAndClearExpectations(ventas.get());

    // A paid take-away order picked up: receipt, then delivered.
    EXPECT_CALL(*ventas, getVentaParaEditar(QString("v-1")))
        .WillRepeatedly(Return(venta(TipoEntrega::llevar, domain::EstadoVenta::pagada, "pasa")));
    EXPECT_CALL(*ventas, marcarEntregado(QString("neg-1"), QString("v-1"), _)).Times(1);
    ASSERT_TRUE(esperar(ejecutarCompletarTicketKds(&pantalla, "neg-1", s.acciones, t, false)));
    EXPECT_EQ(recibos, 1);
    ::testing::Mock::VerifyAndClearExpectations(ventas.get());

    // Orders that leave with a driver go to the hand-over dialog instead.
    int repartidor = 0;
    s.acciones.entregaRepartidor = [&](QWidget*, const domain::Venta&, std::function<void()> fin) {
        ++repartidor;
        fin();
    };
    auto conEnvio = venta(TipoEntrega::llevar, domain::EstadoVenta::pagada);
    // A take-away order with a shipping cost and no subtype is also treated as one that leaves
    // with a driver, unlike the "pasa" orders above.
    conEnvio.venta.costoEnvio = 35;
    for (const auto& v : {venta(TipoEntrega::domicilio, domain::EstadoVenta::pagada), conEnvio}) {
        EXPECT_CALL(*ventas, getVentaParaEditar(QString("v-1"))).WillRepeatedly(Return(v));
        // On this path the hand-over dialog takes the order from here, so the action must not mark
        // it as delivered itself.
        EXPECT_CALL(*ventas, marcarEntregado(_, _, _)).Times(0);
        ASSERT_TRUE(esperar(ejecutarCompletarTicketKds(&pantalla, "neg-1", s.acciones, t, false)));
        ::testing::Mock::VerifyAndClearExpectations(ventas.get());
    }
    EXPECT_EQ(repartidor, 2);

    // A local order is delivered without a receipt; a failure is said once.
    EXPECT_CALL(*ventas, getVentaParaEditar(QString("v-1")))
        .WillRepeatedly(Return(venta(TipoEntrega::local, domain::EstadoVenta::pagada)));
    EXPECT_CALL(*ventas, marcarEntregado(_, _, _)).WillOnce(::testing::Throw(std::runtime_error("sin red")));
    ASSERT_TRUE(esperar(ejecutarCompletarTicketKds(&pantalla, "neg-1", s.acciones, t, false)));
    EXPECT_EQ(recibos, 1);
    EXPECT_EQ(avisos.last(), QStringLiteral("E:No se pudo procesar el pedido: sin red"));
}

TEST_F(KdsPantallasTest, TheBoardIsReachedFromTheHomeScreenWithRealTaps) {
    QTemporaryDir dir;
    auto shell = std::make_shared<ShellServicios>();
    shell->preferences = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("p.ini")));
    shell->cart = std::make_shared<CartProvider>();
    // The shell asks for a screen by form. The board gets a copy of the services with a way to
    // open the notifications panel, and s itself stays without one, which is why the phone's bell
    // shows a message instead. The menu callback goes to the phone screen alone.
    shell->pantallaCocina = [this](bool tableta, std::function<void()> menu) -> QWidget* {
        if (tableta) {
            auto conPanel = s;
            conPanel.abrirNotificaciones = [](QWidget* desde) { TabletLayout::alternarNotificacionesDesde(desde); };
            return new TabletKdsBoard(conPanel);
        }
        return new KdsScreen(s, std::move(menu));
    };
    DrawerState d;
    d.rolOperador = UserRole::cajero;
    d.idNegocio = QStringLiteral("neg-1");
    HomeScreen home(d, {}, nullptr, shell);
    home.resize(1280, 760);
    home.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&home));
    auto* tableta = home.findChild<TabletLayout*>();
    ASSERT_NE(tableta, nullptr);
    auto* tile = tableta->rail()->tile(QStringLiteral("kds"));
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return home.findChild<TabletKdsBoard*>() != nullptr; }));
    auto* board = home.findChild<TabletKdsBoard*>();
    // Finding the board is not enough: emitir does nothing until the board has subscribed.
    ASSERT_TRUE(test::waitUntil([&] { return feed.activas == 1; }));
    feed.emitir({ticket("501", 3)});
    ASSERT_EQ(board->filaActiva()->model()->rowCount(), 1);
    const auto g = geometria(board->filaActiva(), board->delegadoActivo(), 0);
    tocar(board->filaActiva(), centro(g.lineas[0]));
    ASSERT_TRUE(test::waitUntil([&] { return marcasHechas().size() == 1; }));
    EXPECT_EQ(marcasHechas()[0].venta, "v-501");
    test::saveScreenshot(home, QStringLiteral("kds_desde_inicio"));

    // The board's bell opens the shell's notifications panel (its body waits for the notifications).
    EXPECT_EQ(home.findChild<QWidget*>(QStringLiteral("NotificationsPanel")), nullptr);
    QTest::mouseClick(board->findChild<QAbstractButton*>(QStringLiteral("campanaKds")), Qt::LeftButton);
    ASSERT_TRUE(
        test::waitUntil([&] { return home.findChild<QWidget*>(QStringLiteral("NotificationsPanel")) != nullptr; }));
    EXPECT_TRUE(home.findChild<QWidget*>(QStringLiteral("NotificationsPanel"))->isVisible());

    // A cook on a phone-sized window gets the phone screen as home.
    DrawerState cocinero;
    cocinero.rolOperador = UserRole::cocinero;
    // The role is set twice because the home screen reads it from its drawer state and the kitchen
    // screen from the fixture's services.
    rol = UserRole::cocinero;
    HomeScreen telefono(cocinero, {}, nullptr, shell);
    telefono.resize(420, 860);
    telefono.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&telefono));
    auto* kds = telefono.findChild<KdsScreen*>();
    ASSERT_NE(kds, nullptr);
    // A cook has the kitchen side alone, so there is no choice of view to offer on the phone
    // either.
    EXPECT_FALSE(kds->findChild<QWidget*>(QStringLiteral("vistaCocina"))->isVisible());
    auto* menu = kds->findChild<QToolButton*>(QStringLiteral("menuKds"));
    ASSERT_NE(menu, nullptr);
    // Its bell has no panel to open on this build: it says so.
    QTest::mouseClick(kds->findChild<QAbstractButton*>(QStringLiteral("campanaKds")), Qt::LeftButton);
    const auto barras = telefono.window()->findChildren<SnackBar*>();
    ASSERT_FALSE(barras.isEmpty());
    EXPECT_EQ(barras.last()->text(), kSinNotificaciones);
    QTest::mouseClick(menu, Qt::LeftButton);
    EXPECT_NE(telefono.drawer(), nullptr);
}

TEST_F(KdsPantallasTest, BothBellsFollowTheInboxBetweenTheBoardsRenders) {
    // The inbox's count follows its own changes (seguirCuentaBandeja), not only the board's renders.
    std::vector<NotificationBadge*> seguidas;
    // Has to be set before the two displays are built: they are never shown here, so they hand
    // over their badges during construction.
    s.seguirNotificaciones = [&](NotificationBadge* insignia) { seguidas.push_back(insignia); };
    KdsScreen telefono(s);
    TabletKdsBoard tableta(s);
    ASSERT_EQ(seguidas.size(), 2u);
    for (QWidget* pantalla : std::initializer_list<QWidget*>{&telefono, &tableta}) {
        auto* campana = pantalla->findChild<IconBtn*>(QStringLiteral("campanaKds"));
        ASSERT_NE(campana, nullptr);
        EXPECT_TRUE(std::find(seguidas.begin(), seguidas.end(), campana->badge()) != seguidas.end());
    }
    // The phone screen was built first, so the first badge is its own. The count is changed on the
    // badge directly, with no new render, and must be readable through the bell.
    seguidas.front()->setCount(4);
    EXPECT_EQ(telefono.findChild<IconBtn*>(QStringLiteral("campanaKds"))->badge()->count(), 4);
}

// The phone screen and the counter's board are one board in two layouts: the same search narrows the active
// cards and clearing it brings them back, the finished tickets have a page of their own, and the side switch
// lists the hand-over tickets, whichever frame shows them.
TEST_F(KdsPantallasTest, BothLayoutsOfTheBoardSearchPageAndSwitchSidesAlike) {
    // One case per layout: how to build it, its window size, and the object names of the two
    // controls that are named differently in each. The rest of the loop goes through the shared
    // KdsBoard interface.
    struct Caso {
        const char* nombre;
        std::function<KdsBoard*()> crear;
        QSize tam;
        const char* abrirBusqueda;
        const char* entrega;
    };
    const Caso casos[] = {
        {"phone", [this] { return new KdsScreen(s); }, QSize(420, 860), "buscarKds", "vistaEntrega"},
        {"board", [this] { return new TabletKdsBoard(s); }, QSize(1280, 760), "abrirBusqueda", "ladoEntrega"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Destroyed at the end of each round, so the next layout starts with the feed free.
        std::unique_ptr<KdsBoard> board(caso.crear());
        board->resize(caso.tam);
        board->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(board.get()));
        auto hecho = ticket("099", 40);
        for (auto& i : hecho.items) {
            i.preparado = true;
        }
        feed.emitir({hecho, ticket("101", 12, TipoEntrega::llevar), ticket("102", 3)});
        ASSERT_EQ(board->activa()->model()->rowCount(), 2);
        EXPECT_EQ(board->historial()->model()->rowCount(), 1);

        QTest::mouseClick(board->findChild<QToolButton*>(QString::fromLatin1(caso.abrirBusqueda)), Qt::LeftButton);
        auto* campo = board->findChild<QLineEdit*>(QStringLiteral("busquedaKds"));
        ASSERT_TRUE(campo->isVisible());
        // The text matches the folio of one ticket, so the active row goes from 2 cards to 1 until
        // the field is cleared.
        QTest::keyClicks(campo, QStringLiteral("102"));
        EXPECT_EQ(board->activa()->model()->rowCount(), 1);
        campo->clear();
        EXPECT_EQ(board->activa()->model()->rowCount(), 2);

        EXPECT_EQ(board->pagina(), 1);
        board->setPagina(0);
        EXPECT_EQ(board->pagina(), 0);
        board->setPagina(1);

        QTest::mouseClick(board->findChild<QPushButton*>(QString::fromLatin1(caso.entrega)), Qt::LeftButton);
        EXPECT_EQ(board->controlador()->lado(), KdsStation::empaque);
        EXPECT_EQ(board->activa()->model()->rowCount(), 1) << "only the take-away ticket is handed over";
        board->hide();
        EXPECT_EQ(feed.activas, 0);
    }
}

} // namespace
} // namespace korvel::ui
