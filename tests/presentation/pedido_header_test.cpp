// The order detail's two headers: the creation text and the pills as tables, the phone's reprint sheet and the
// wide header's menu with real clicks, and a car wash's vehicle block on a phone. Writes pedido_header_*.png.

#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/screens/pedidos/pedido_detalle_screen.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_header.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_header_reglas.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_vehiculo_bloque.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/page_stack.h"
#include "tests/presentation/pedidos_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/mock_ventas_repository.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimeZone>
#include <QToolButton>

namespace korvel::ui {
namespace {

using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::MetodoPago;
using domain::TipoEntrega;
using domain::Venta;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using theme::Rol;

// Baseline order for the whole file. It leaves sale state, order state, payment method and
// delivery type at the defaults of Venta, and the first row of the pills table relies on those
// reading as Local, Recibido and Cobro pendiente. Total and subtotal are both 300, which the
// credit rows count against, and the creation time is local, 21:05, shown as 09:05 PM.
Venta orden() {
    Venta v;
    v.idVenta = u"v-1"_s;
    v.idNegocio = u"n1"_s;
    v.folio = u"A-17"_s;
    v.subtotal = 300;
    v.total = 300;
    v.creadoEn = QDateTime(QDate(2025, 3, 5), QTime(21, 5));
    return v;
}

TEST(PedidoHeaderReglasTest, TheCreationTextAroundMidnightAndNoon) {
    // The rows sit on the edges of a 12-hour clock: hour 0 prints as 12 AM, hour 12 as 12 PM, and
    // 11:59 is still AM. The hour is padded to two digits while the day is not. In the last two
    // rows 06:30 UTC less six hours is 00:30 of the same day, but 05:59 UTC is 23:59 of the day
    // before, so the date must be taken after the conversion. Both rows fail if the process runs
    // in another time zone.
    const struct {
        QDateTime cuando;
        QString texto;
    } casos[] = {
        {QDateTime(QDate(2025, 3, 5), QTime(21, 5)), u"5 de marzo de 2025 · 09:05 PM"_s},
        {QDateTime(QDate(2025, 1, 1), QTime(0, 5)), u"1 de enero de 2025 · 12:05 AM"_s},
        {QDateTime(QDate(2025, 12, 31), QTime(23, 59)), u"31 de diciembre de 2025 · 11:59 PM"_s},
        {QDateTime(QDate(2025, 9, 10), QTime(12, 0)), u"10 de septiembre de 2025 · 12:00 PM"_s},
        {QDateTime(QDate(2025, 9, 10), QTime(11, 59)), u"10 de septiembre de 2025 · 11:59 AM"_s},
        // Stored as an instant: shown in local time (the tests run in Mexico City, UTC−6).
        {QDateTime(QDate(2025, 3, 6), QTime(6, 30), Qt::UTC), u"6 de marzo de 2025 · 12:30 AM"_s},
        {QDateTime(QDate(2025, 3, 6), QTime(5, 59), Qt::UTC), u"5 de marzo de 2025 · 11:59 PM"_s},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(pedido_header::textoCreacion(c.cuando), c.texto) << c.cuando.toString(Qt::ISODate).toStdString();
    }
    // A folio that already has its own prefix keeps it; only the # is put in front.
    Venta offline = orden();
    offline.folio = u"OFF-3A9F"_s;
    EXPECT_EQ(pedido_header::textoFolio(offline), u"#OFF-3A9F"_s);
}

TEST(PedidoHeaderReglasTest, KindStateAndPaymentPills) {
    // One row of the table: preparar changes a fresh baseline order, and the other fields are the
    // labels expected from it. Colour is checked for the payment pill only.
    struct Caso {
        const char* nombre;
        std::function<void(Venta&)> preparar;
        QString tipo, estado, cobro;
        Rol colorCobro;
    };
    // Builds a preparar step for a paid sale. The closure copies the method and the amount because
    // it runs long after this call has returned. It leaves the order state alone, so these rows
    // still read Recibido.
    const auto pagada = [](MetodoPago m, double pagado) {
        return [m, pagado](Venta& v) {
            v.estadoVenta = EstadoVenta::pagada;
            v.metodoPago = m;
            v.montoPagado = pagado;
        };
    };
    // The credit rows pin the tolerance. With 100 paid of 300, 200 is owed and the pill stays
    // pending although the sale state is pagada; with 299.995 paid, the 0.005 left over is ignored
    // and the pill reads as paid. The sale state alone therefore does not decide the label for
    // credit.
    const std::vector<Caso> casos{
        {"local without a table, received, unpaid", [](Venta&) {}, u"Local"_s, u"Recibido"_s, u"Cobro pendiente"_s,
         Rol::avisoTexto},
        {"local at a named table",
         [](Venta& v) {
             v.nombreMesa = u"Terraza 4"_s;
             v.estadoPedido = EstadoPedido::enPreparacion;
         },
         u"Local · Terraza 4"_s, u"Preparando"_s, u"Cobro pendiente"_s, Rol::avisoTexto},
        {"credit with 200 still owed", pagada(MetodoPago::credito, 100), u"Local"_s, u"Recibido"_s,
         u"En Crédito (Saldo pendiente)"_s, Rol::primario},
        {"credit owing half a centavo counts as paid", pagada(MetodoPago::credito, 299.995), u"Local"_s, u"Recibido"_s,
         u"Pagada · CREDITO"_s, Rol::exitoFuerte},
        {"paid without a method",
         [](Venta& v) {
             // No payment method is set here, so the label falls back to the word PAGADA where the
             // method's name would stand.
             v.estadoVenta = EstadoVenta::pagada;
             v.montoPagado = 300;
             v.estadoPedido = EstadoPedido::preparado;
         },
         u"Local"_s, u"Listo"_s, u"Pagada · PAGADA"_s, Rol::exitoFuerte},
        {"card, delivered",
         [&](Venta& v) {
             // Builds the shared step and runs it at once on this order, then adds the delivered
             // state on top.
             pagada(MetodoPago::tarjeta, 300)(v);
             v.estadoPedido = EstadoPedido::entregado;
         },
         u"Local"_s, u"Entregado"_s, u"Pagada · TARJETA"_s, Rol::exitoFuerte},
        {"a cancelled sale reads cancelled in both, whatever its order state",
         [](Venta& v) {
             // The sale state wins over the order state: enCamino would otherwise read En camino.
             // The reverse does not hold, as the errand row below shows, where a cancelled order
             // state alone leaves the payment pill at Cobro pendiente.
             v.estadoVenta = EstadoVenta::cancelada;
             v.estadoPedido = EstadoPedido::enCamino;
         },
         u"Local"_s, u"Cancelado"_s, u"Cancelado"_s, Rol::peligroFuerte},
        {"take-away to pick up",
         [](Venta& v) {
             v.tipoEntrega = TipoEntrega::llevar;
             // For take-away the sub-kind picks the label: pasa gives Para recoger and domicilio
             // gives Para llevar (Domicilio).
             v.subTipoEntrega = u"pasa"_s;
             v.estadoPedido = EstadoPedido::repartidorEnPuerta;
         },
         u"Para recoger"_s, u"En puerta"_s, u"Cobro pendiente"_s, Rol::avisoTexto},
        {"take-away delivered home",
         [](Venta& v) {
             v.tipoEntrega = TipoEntrega::llevar;
             v.subTipoEntrega = u"domicilio"_s;
             v.estadoPedido = EstadoPedido::enCamino;
         },
         u"Para llevar (Domicilio)"_s, u"En camino"_s, u"Cobro pendiente"_s, Rol::avisoTexto},
        {"take-away of another sub-kind",
         [](Venta& v) {
             v.tipoEntrega = TipoEntrega::llevar;
             // A sub-kind that is neither of the two above falls back to the plain Para llevar.
             v.subTipoEntrega = u"mostrador"_s;
         },
         u"Para llevar"_s, u"Recibido"_s, u"Cobro pendiente"_s, Rol::avisoTexto},
        {"scheduled", [](Venta& v) { v.tipoEntrega = TipoEntrega::agendar; }, u"Servicio / Cita"_s, u"Recibido"_s,
         u"Cobro pendiente"_s, Rol::avisoTexto},
        {"delivery", [](Venta& v) { v.tipoEntrega = TipoEntrega::domicilio; }, u"Domicilio"_s, u"Recibido"_s,
         u"Cobro pendiente"_s, Rol::avisoTexto},
        {"an errand before its kind",
         [](Venta& v) {
             v.tipoEntrega = TipoEntrega::domicilio;
             // The origin is looked at before the delivery type; without it this order would read
             // Domicilio, as in the row above.
             v.origenVenta = u"mandado"_s;
             v.estadoPedido = EstadoPedido::cancelado;
         },
         u"Mandado"_s, u"Cancelado"_s, u"Cobro pendiente"_s, Rol::avisoTexto},
    };
    for (const Caso& c : casos) {
        // Each row starts from a new order, so nothing set by an earlier row leaks into this one.
        Venta v = orden();
        c.preparar(v);
        EXPECT_EQ(pedido_header::tipo(v).etiqueta, c.tipo) << c.nombre;
        EXPECT_EQ(pedido_header::estado(v).etiqueta, c.estado) << c.nombre;
        EXPECT_EQ(pedido_header::cobro(v).etiqueta, c.cobro) << c.nombre;
        EXPECT_EQ(pedido_header::cobro(v).color, c.colorCobro) << c.nombre;
    }
    // One colour word, one colour: the kind's violet is the state's violet.
    Venta camino = orden();
    camino.tipoEntrega = TipoEntrega::domicilio;
    camino.estadoPedido = EstadoPedido::enCamino;
    EXPECT_EQ(pedido_header::tipo(camino).color, pedido_header::estado(camino).color);
}

// Gives the widget tests callbacks that record into the fixture's counters and list. GoogleTest
// builds a new fixture for each test, so they start at zero and empty.
class PedidoHeaderTest : public ::testing::Test {
protected:
    // Waits for jobs still running in the global pool, so that work started by one test cannot run
    // on into the next.
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }

    // The callbacks capture the fixture itself. That holds because the windows are locals of the
    // test bodies and are destroyed before the fixture is.
    AccionesHeader acciones() {
        AccionesHeader a;
        a.atras = [this] { ++atras; };
        a.copiar = [this] { ++copias; };
        a.imprimir = [this](const QString& clave) { impresiones << clave; };
        a.recargar = [this] { ++recargas; };
        return a;
    }
    template <typename T>
    static T* visible(QWidget* dentro, const QString& nombre) {
        // The search starts at the top-level window, not at the given widget, so it also finds a
        // sheet placed outside the header. Hidden widgets of the same name are passed over, and a
        // null result lets callers poll until one appears.
        for (auto* w : dentro->window()->findChildren<T*>(nombre)) {
            if (w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    }

    int atras = 0, copias = 0, recargas = 0;
    QStringList impresiones;
};

TEST_F(PedidoHeaderTest, ThePhoneHeaderReprintsFromItsSheet) {
    QWidget ventana;
    ventana.resize(420, 760);
    auto* header = new PedidoHeader(orden(), acciones(), &ventana);
    header->setGeometry(0, 0, 420, 90);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    EXPECT_EQ(header->findChild<QLabel*>(u"detalleFolio"_s)->text(), u"#A-17"_s);
    EXPECT_EQ(header->findChild<QLabel*>(u"detalleCreado"_s)->text(), u"5 de marzo de 2025 · 09:05 PM"_s);
    QTest::mouseClick(header->findChild<QToolButton*>(u"headerAtras"_s), Qt::LeftButton);
    QTest::mouseClick(header->findChild<QToolButton*>(u"headerCopiar"_s), Qt::LeftButton);
    EXPECT_EQ(atras, 1);
    EXPECT_EQ(copias, 1);

    for (const QString& clave : {u"espera"_s, u"caja"_s, u"cocina"_s}) {
        QTest::mouseClick(header->findChild<QToolButton*>(u"headerImprimir"_s), Qt::LeftButton);
        QWidget* fila = nullptr;
        // The lambda stores the row as it tests it, so once the wait succeeds fila points at the
        // visible row for this key.
        ASSERT_TRUE(test::waitUntil([&] { return (fila = visible<QWidget>(header, u"imprimir_"_s + clave)); }, 5s));
        EXPECT_NE(visible<QLabel>(header, u"tituloReimprimir"_s), nullptr);
        if (clave == u"espera") {
            QTest::qWait(50);
            test::saveScreenshot(ventana, u"pedido_header_hoja_reimprimir"_s);
        }
        QTest::qWait(QApplication::doubleClickInterval() + 20); // past the sheet's click guard
        QTest::mouseClick(fila, Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil(
            [&] {
                // An empty list also satisfies none_of, so a deleted sheet and a hidden one both
                // count as closed. The next round needs this, or it could pick up the sheet of the
                // previous one.
                const auto hojas = ventana.findChildren<BottomSheet*>();
                return std::none_of(hojas.cbegin(), hojas.cend(), [](const BottomSheet* h) { return h->isVisible(); });
            },
            5s))
            << "the sheet closes before it prints";
    }
    // Compares order and count too: a row that printed twice would fail here.
    EXPECT_EQ(impresiones, QStringList({u"espera"_s, u"caja"_s, u"cocina"_s}));
}

TEST_F(PedidoHeaderTest, TheWideHeaderShowsItsPillsAndPrintsFromItsMenu) {
    QWidget ventana;
    ventana.resize(1100, 200);
    Venta v = orden();
    v.estadoVenta = EstadoVenta::pagada;
    v.metodoPago = MetodoPago::efectivo;
    v.montoPagado = 300;
    // The order carries no vehicle data, so the Autolavado pill expected below cannot come from
    // the order; it goes with the true passed here.
    auto* header = new PedidoHeaderDesktop(v, true, acciones(), &ventana);
    header->setGeometry(0, 0, 1100, 100);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    // A missing pill yields an empty string, so the comparison fails with a readable message and
    // no null pointer is followed.
    const auto pildora = [&](const QString& nombre) {
        auto* l = header->findChild<QLabel*>(nombre + u"Texto"_s);
        return l != nullptr ? l->text() : QString();
    };
    EXPECT_EQ(pildora(u"pildoraTipo"_s), u"Local"_s);
    EXPECT_EQ(pildora(u"pildoraEstado"_s), u"Recibido"_s);
    EXPECT_EQ(pildora(u"pildoraCobro"_s), u"Pagada · EFECTIVO"_s);
    EXPECT_EQ(pildora(u"pildoraAutolavado"_s), u"Autolavado"_s);
    EXPECT_EQ(header->findChild<QLabel*>(u"detalleCreado"_s)->text(), u"Creado el 5 de marzo de 2025 · 09:05 PM"_s);
    QTest::qWait(50);
    test::saveScreenshot(ventana, u"pedido_header_amplio"_s);
    QTest::mouseClick(header->findChild<QToolButton*>(u"headerActualizar"_s), Qt::LeftButton);
    EXPECT_EQ(recargas, 1);

    QTest::mouseClick(header->findChild<QToolButton*>(u"headerImprimir"_s), Qt::LeftButton);
    // The menu has to open without blocking. If the click handler ran exec() directly, the click
    // above would not return until the menu closed, and this wait would start too late.
    ASSERT_TRUE(test::waitUntil([&] { return header->menuImpresion() && header->menuImpresion()->isVisible(); }, 5s));
    QWidget* caja = header->menuImpresion()->findChild<QWidget*>(u"imprimir_caja"_s);
    ASSERT_NE(caja, nullptr);
    QTest::mouseClick(caja, Qt::LeftButton);
    EXPECT_EQ(impresiones, QStringList({u"caja"_s}));
    // The menu may be either destroyed or just hidden after the choice, and both are accepted.
    ASSERT_TRUE(test::waitUntil([&] { return !header->menuImpresion() || !header->menuImpresion()->isVisible(); }, 5s));
}

// On a phone a car wash shows the board's vehicle block between the meta card and the lines; an order without
// a vehicle does not.
TEST_F(PedidoHeaderTest, ACarWashOnAPhoneShowsTheBoardsVehicleBlock) {
    auto repo = std::make_shared<::testing::NiceMock<domain::MockVentasRepository>>();
    PedidoDetalleServicios s;
    s.acciones.ventas = repo;
    QTemporaryDir dir;
    s.acciones.pedidos =
        test::tableroSinTimbre(repo, std::make_shared<platform::SettingsPreferences>(dir.filePath(u"p.ini"_s)));
    s.acciones.rol = [] { return std::optional(domain::UserRole::cajero); };
    Venta lavado = orden();
    // The id and the snapshot together make up the vehicle; the second pass clears both.
    lavado.idVehiculoCliente = u"veh-1"_s;
    lavado.vehiculoSnapshot = core::json::Json{{"marca", "Nissan"}, {"modelo", "Versa"}, {"color", "Gris"}};
    lavado.numeroTapetes = 4;
    domain::DetalleVenta linea;
    linea.idDetalle = u"d0"_s;
    linea.cantidad = 1;
    linea.subtotal = 300;
    lavado.detalles = {linea};
    // Both passes use the same order and differ only in the vehicle, so the block's presence can
    // depend on nothing else.
    for (const bool conVehiculo : {true, false}) {
        Venta v = lavado;
        if (!conVehiculo) {
            v.idVehiculoCliente.reset();
            v.vehiculoSnapshot.reset();
        }
        PageStack pila{new QWidget};
        pila.resize(420, 860);
        pila.show();
        PedidoDetalleCarga::Lecturas l;
        // The readers hold their own copy of this pass's order, so it does not matter when they
        // are called. Both sources return the same sale, which keeps the result independent of
        // which one answers first.
        l.local = [v](const QString&) {
            domain::VentaParaEditar r;
            r.venta = v;
            return std::optional(r);
        };
        l.remota = [v](const QString&) {
            domain::VentaParaEditar r;
            r.venta = v;
            return r;
        };
        l.abonos = [](const QString&, const QString&, const QDateTime&) {
            return std::vector<domain::MovimientoCaja>{};
        };
        PedidoDetalleScreen* pantalla = nullptr;
        // The factory hands the new screen to the stack and also keeps a pointer for the test. The
        // waits below follow that pointer, so push must have run the factory by then.
        pila.push([&] { return pantalla = new PedidoDetalleScreen(v.idVenta, s, l); });
        // Waiting for the loaded state matters most in the pass without a vehicle: before loading,
        // the block would be absent anyway and the check would prove nothing.
        ASSERT_TRUE(test::waitUntil([&] { return pantalla->estadoMostrado() == u"detalle"_s; }, 5s));
        ASSERT_TRUE(test::waitUntil([&] { return pantalla->findChild<PedidoHeader*>() != nullptr; }, 5s));
        EXPECT_EQ(pantalla->findChild<PedidoHeaderDesktop*>(), nullptr);
        auto* bloque = pantalla->findChild<PedidoVehiculoBloque*>();
        EXPECT_EQ(bloque != nullptr, conVehiculo);
        if (conVehiculo) {
            ASSERT_NE(bloque, nullptr);
            // A height above 40 shows that the block was really laid out with content, not merely
            // created.
            EXPECT_GT(bloque->height(), 40);
            QTest::qWait(50);
            test::saveScreenshot(pila, u"pedido_header_lavado_telefono"_s);
        }
    }
}

} // namespace
} // namespace korvel::ui
