// The kitchen displays in the running program against the stand-in: an order sent from the counter appears live
// on the kitchen board, a tapped line is prepared on the feed, and the hand-over side charges the unpaid take-away
// order in the checkout and marks it delivered; a cook who signs in with a PIN gets the phone kitchen screen as
// home, and on a wider window the board locked to the kitchen, and prepares orders another terminal published.

#include "app/data/datasources/remote/kds_realtime_data_source.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"
#include "app/presentation/screens/kds/kds_controlador.h"
#include "app/presentation/screens/kds/kds_screen.h"
#include "app/presentation/screens/kds/kds_tarjetas.h"
#include "app/presentation/screens/kds/tablet_kds_board.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/cart/dialogos_pedido.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/apertura_caja.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_visible.h"

#include <QCursor>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleHints>

namespace korvel::test {
namespace {

using std::chrono::seconds;

class KdsProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        admin->from("productos")
            .insert({{"id", producto.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Torta ahogada"},
                     {"precio_base", 85}})
            .execute();
        lector = std::make_shared<platform::RealtimeDatabase>(
            http, platform().firebaseDatabaseUrl.toStdString(),
            [t = platform().mintIdToken(uid).toStdString()](bool) -> std::optional<std::string> { return t; });
    }

    Json venta(const QString& id) {
        const Json filas = admin->from("ventas").select("*").eq("id_venta", id.toStdString()).execute();
        return filas.empty() ? Json() : filas[0];
    }
    Json ticketEnFeed(const QString& idVenta) {
        return lector->get(data::KdsRealtimeDataSource::rutaTicket(negocio, idVenta));
    }

    // Taps the centre of a card's part.
    static void tocar(QListView* lista, const QRectF& parte) {
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, parte.center().toPoint());
    }
    static ui::GeometriaTarjeta geometria(ui::TabletKdsBoard* board, int fila) {
        auto* lista = board->filaActiva();
        const auto* modelo = qobject_cast<ui::KdsTicketsModel*>(lista->model());
        return board->delegadoActivo()->geometria(*modelo->ticket(fila), lista->visualRect(modelo->index(fila)));
    }

    static ui::GeometriaTarjeta geometria(QListView* lista, ui::KdsCardDelegate* delegado, int fila) {
        const auto* modelo = qobject_cast<ui::KdsTicketsModel*>(lista->model());
        return delegado->geometria(*modelo->ticket(fila), lista->visualRect(modelo->index(fila)));
    }
    static int filas(QListView* lista) { return lista->model()->rowCount(); }

    // An order taken on another terminal: its sale stored and its kitchen ticket published on the feed.
    QString pedidoDeOtraTerminal(const QString& folio, const QStringList& platillos) {
        const QString id = nuevoId();
        admin->from("ventas")
            .insert({{"id_venta", id.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"folio", folio.toStdString()},
                     {"total", 120},
                     {"estado_pedido", "recibido"}})
            .execute();
        domain::Venta v;
        v.idVenta = id;
        v.idNegocio = negocio;
        v.folio = folio;
        v.creadoEn = QDateTime::currentDateTime();
        data::LineasKds lineas;
        for (const QString& nombre : platillos) {
            const QString clave = nuevoId();
            domain::DetalleVentaDraft d;
            d.idDetalle = clave;
            d.idProducto = producto;
            d.nombreProducto = nombre;
            d.cantidad = 1;
            lineas.emplace_back(clave, d);
        }
        data::KdsRealtimeDataSource(lector).publicarTicket(lineas, v, std::nullopt, std::chrono::seconds(10));
        return id;
    }
    bool todoPreparado(const QString& idVenta) {
        const Json t = ticketEnFeed(idVenta);
        if (!t.is_object() || !t["items"].is_object() || t["items"].empty()) {
            return false;
        }
        for (const auto& [clave, item] : t["items"].items()) {
            if (item["preparado"] != true) {
                return false;
            }
        }
        return true;
    }
    int preparados(const QString& idVenta) {
        const Json t = ticketEnFeed(idVenta);
        int n = 0;
        if (t.is_object() && t["items"].is_object()) {
            for (const auto& [clave, item] : t["items"].items()) {
                n += item["preparado"] == true ? 1 : 0;
            }
        }
        return n;
    }

    const QString producto = nuevoId();
    std::shared_ptr<platform::RealtimeDatabase> lector;
};

TEST_F(KdsProgramaTest, AnOrderFromTheCounterIsPreparedChargedAndHandedOverOnTheKitchenBoard) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, seconds(20)));
    typePin(qobject_cast<ui::PinLoginScreen*>(shown(gates)));
    ui::AperturaCajaScreen* apertura = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            apertura = programa->window.findChild<ui::AperturaCajaScreen*>();
            return apertura != nullptr && apertura->isVisible() && !apertura->ocupado();
        },
        seconds(20)));
    abrirCajaConPrimerMonto(programa->window);
    ui::TabletLayout* shell = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (shell = programa->window.findChild<ui::TabletLayout*>()) != nullptr && shell->isVisible(); },
        seconds(20)));

    // A take-away order sent from the counter, not paid.
    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(producto).isValid(); }, seconds(20)));
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(producto).center());
    ASSERT_TRUE(waitUntil([&] { return modificadoresAbiertos() != nullptr || !cart->state().isEmpty(); }));
    if (auto* dialogo = modificadoresAbiertos()) {
        QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
    }
    auto* panel = shell->findChild<ui::TabletCartPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
    QTest::mouseClick(panel->findChild<QWidget*>(u"modalidad_llevar"_s), Qt::LeftButton);
    QPushButton* crear = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (crear = botonVisible(panel, u"Crear pedido"_s)) != nullptr; }));
    QTest::mouseClick(crear, Qt::LeftButton);
    ui::ModalResumenPedidoMesero* resumen = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        resumen = programa->window.findChild<ui::ModalResumenPedidoMesero*>();
        return resumen != nullptr && resumen->isVisible();
    }));
    QTest::mouseClick(resumen->botonConfirmar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().isEmpty(); }, seconds(20)));
    const Json ventas = admin->from("ventas").select("*").eq("id_negocio", negocio.toStdString()).execute();
    ASSERT_EQ(ventas.size(), 1u);
    const QString idVenta = QString::fromStdString(ventas[0]["id_venta"].get<std::string>());
    EXPECT_EQ(ventas[0]["estado_venta"], "pendiente_pago");

    // The kitchen board from the rail: the order arrives live.
    QTest::mouseClick(shell->rail()->tile(u"kds"_s), Qt::LeftButton);
    ui::TabletKdsBoard* board = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            board = shell->findChild<ui::TabletKdsBoard*>();
            return board != nullptr && board->isVisible() && board->filaActiva()->model()->rowCount() == 1;
        },
        seconds(20)));
    saveScreenshot(programa->window, u"kds_programa_cocina"_s);

    // Its only line, tapped: prepared on the feed, and the ticket leaves the kitchen's active row.
    tocar(board->filaActiva(), geometria(board, 0).lineas[0]);
    ASSERT_TRUE(waitUntil(
        [&] {
            const Json t = ticketEnFeed(idVenta);
            return t.is_object() && t["items"].is_object() && !t["items"].empty() &&
                   t["items"].begin().value()["preparado"] == true;
        },
        seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return board->filaActiva()->model()->rowCount() == 0; }, seconds(20)));

    // The hand-over side: "unpaid" goes through the checkout first.
    QTest::mouseClick(board->findChild<QPushButton*>(u"ladoEntrega"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return board->filaActiva()->model()->rowCount() == 1; }, seconds(20)));
    const auto g = geometria(board, 0);
    ASSERT_TRUE(g.boton.has_value());
    saveScreenshot(programa->window, u"kds_programa_entrega"_s);
    tocar(board->filaActiva(), *g.boton);
    ui::CobroDialog* dialogo = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (dialogo = ui::CobroDialog::abierto(&programa->window)) != nullptr; }, seconds(20)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    ASSERT_TRUE(waitUntil([&] { return dialogo->hasFocus(); }));
    QTest::keyClicks(dialogo, u"100"_s);
    QTest::keyClick(dialogo, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return ui::CobroDialog::abierto(&programa->window) == nullptr; }, seconds(20)));

    // Charged once, then delivered, on the backend and on the feed, with the notice on screen.
    ASSERT_TRUE(waitUntil([&] { return venta(idVenta)["estado_pedido"] == "entregado"; }, seconds(20)))
        << venta(idVenta).dump();
    EXPECT_EQ(venta(idVenta)["estado_venta"], "Pagada");
    EXPECT_TRUE(waitUntil([&] { return ticketEnFeed(idVenta)["entregado"] == true; }, seconds(20)))
        << ticketEnFeed(idVenta).dump();
    const QString folio = QString::fromStdString(venta(idVenta)["folio"].get<std::string>());
    ASSERT_TRUE(waitUntil(
        [&] { return avisos(&programa->window).contains(u"Pedido #"_s + folio + u" entregado con éxito."_s); }));
    ASSERT_TRUE(waitUntil([&] { return board->filaActiva()->model()->rowCount() == 0; }, seconds(20)));
    saveScreenshot(programa->window, u"kds_programa_entregado"_s);
}

// A cook signs in with their PIN: on a phone-sized window the kitchen screen is the home screen, orders of
// another terminal arrive live, a tapped line and the card's button prepare them on the feed; on a wider window
// the counter's shell opens on the kitchen board, where the cook marks the next order.
TEST_F(KdsProgramaTest, ACookSeesOrdersLiveOnThePhoneScreenAndTheBoardAndMarksThem) {
    crearEmpleado("Rosa", "cocinero", "524163");
    // Staff sign in only while the business has a register open: the owner's, opened earlier today.
    admin->from("cortes_caja")
        .insert({{"id_negocio", negocio.toStdString()}, {"id_usuario", uid.toStdString()}, {"fondo_inicial", 500}})
        .execute();
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, seconds(20)));
    QTest::keyClicks(shown(gates), u"524163"_s);
    const auto textos = [&] {
        QStringList t;
        for (auto* l : programa->window.findChildren<QLabel*>()) {
            if (l->isVisible()) {
                t << l->text();
            }
        }
        return t.join(u" | "_s).toStdString();
    };
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"HomeScreen"_s); }, seconds(20))) << textos();
    EXPECT_EQ(programa->window.findChild<ui::AperturaCajaScreen*>(), nullptr) << "a cook opens no register";

    // On a phone-sized window the kitchen screen is the cook's home. The home screen may build its page again
    // as the register state settles, so the screen is looked up afresh at every step.
    programa->window.resize(420, 860);
    const auto pantalla = [] { return widgetVisible<ui::KdsScreen>(); };
    const auto activas = [&] { return pantalla() != nullptr ? filas(pantalla()->listaActiva()) : -1; };
    const auto tarjeta = [&] { return geometria(pantalla()->listaActiva(), pantalla()->delegado(), 0); };
    ASSERT_TRUE(waitUntil([&] { return pantalla() != nullptr; }, seconds(20)));
    EXPECT_FALSE(pantalla()->findChild<QWidget*>(u"vistaEntrega"_s)->isVisible()) << "a cook sees the kitchen only";

    const QString primero = pedidoDeOtraTerminal(u"A-101"_s, {u"Pozole rojo"_s, u"Tostada de tinga"_s});
    ASSERT_TRUE(waitUntil([&] { return activas() == 1; }, seconds(20)));
    QApplication::processEvents();
    saveScreenshot(programa->window, u"kds_programa_telefono"_s);
    ASSERT_EQ(tarjeta().lineas.size(), 2u);
    tocar(pantalla()->listaActiva(), tarjeta().lineas[0]);
    ASSERT_TRUE(waitUntil([&] { return preparados(primero) == 1; }, seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return activas() == 1 && tarjeta().boton.has_value(); }));
    tocar(pantalla()->listaActiva(), *tarjeta().boton);
    ASSERT_TRUE(waitUntil([&] { return todoPreparado(primero); }, seconds(20))) << ticketEnFeed(primero).dump();
    ASSERT_TRUE(waitUntil([&] { return activas() == 0; }, seconds(20)));
    EXPECT_EQ(filas(pantalla()->listaHistorial()), 1) << "the finished order waits one scroll up";
    ASSERT_TRUE(waitUntil([&] { return venta(primero)["estado_pedido"] == "preparado"; }, seconds(20)));

    // A wider window: the shell opens on the kitchen board, locked to the kitchen.
    programa->window.resize(1280, 800);
    const auto tablero = [] { return widgetVisible<ui::TabletKdsBoard>(); };
    ASSERT_TRUE(waitUntil([&] { return tablero() != nullptr; }, seconds(20)));
    EXPECT_FALSE(tablero()->findChild<QWidget*>(u"toggleLado"_s)->isVisible());
    const QString segundo = pedidoDeOtraTerminal(u"A-102"_s, {u"Enchiladas verdes"_s});
    ASSERT_TRUE(waitUntil([&] { return tablero() != nullptr && filas(tablero()->filaActiva()) == 1; }, seconds(20)));
    QApplication::processEvents();
    saveScreenshot(programa->window, u"kds_programa_tablero_cocinero"_s);
    tocar(tablero()->filaActiva(), geometria(tablero(), 0).lineas[0]);
    ASSERT_TRUE(waitUntil([&] { return todoPreparado(segundo); }, seconds(20)));
    EXPECT_TRUE(waitUntil([&] { return tablero() != nullptr && filas(tablero()->filaActiva()) == 0; }, seconds(20)));
}

// A hurried cook ticks the last line of the first card and taps again at once: the card leaves its place empty
// for a moment, so the second tap lands on empty space, not on the next order sliding under the finger. An order
// already delivered on the orders board whose ticket still shows is never moved back by a kitchen mark: its line
// is marked on the feed, the order stays delivered.
TEST_F(KdsProgramaTest, ASecondTapAfterACompletionLandsOnEmptySpaceAndADeliveredOrderStaysDelivered) {
    LogCapture log;
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    // A long double-click interval, so that the held layout outlasts a busy machine's slowest turn of events.
    const int intervalo = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(4000);
    const auto restaurar =
        qScopeGuard([intervalo] { QGuiApplication::styleHints()->setMouseDoubleClickInterval(intervalo); });

    pedidoDeOtraTerminal(u"A-201"_s, {u"Pozole rojo"_s});
    pedidoDeOtraTerminal(u"A-202"_s, {u"Flan napolitano"_s});
    QTest::mouseClick(shell->rail()->tile(u"kds"_s), Qt::LeftButton);
    ui::TabletKdsBoard* board = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            board = shell->findChild<ui::TabletKdsBoard*>();
            return board != nullptr && board->isVisible() && filas(board->filaActiva()) == 2;
        },
        seconds(20)));
    auto* lista = board->filaActiva();
    const auto* modelo = qobject_cast<ui::KdsTicketsModel*>(lista->model());
    // The second card's order was delivered on the orders board meanwhile; its ticket still shows.
    const QString primero = modelo->ticket(0)->key;
    const QString entregado = modelo->ticket(1)->key;
    const QString folioEntregado = modelo->ticket(1)->folio;
    admin->from("ventas").update({{"estado_pedido", "entregado"}}).eq("id_venta", entregado.toStdString()).execute();
    const QPoint dondeToca = geometria(board, 0).lineas[0].center().toPoint();

    // The first card's only line: the order is complete and its card leaves, its place kept empty.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, dondeToca);
    ASSERT_TRUE(waitUntil([&] { return filas(lista) == 2 && modelo->ticket(0) == nullptr; }, seconds(20)));
    QApplication::processEvents();
    saveScreenshot(programa->window, u"kds_hueco_tras_completar"_s);
    EXPECT_EQ(modelo->ticket(1)->key, entregado) << "the next card has not moved";

    // The second tap, where the finger was: nothing is marked.
    const QString lineaEntregado = modelo->ticket(1)->items[0].id;
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, dondeToca);
    EXPECT_FALSE(board->controlador()->marcado(entregado, lineaEntregado));

    // Then the others close up.
    ASSERT_TRUE(waitUntil([&] { return filas(lista) == 1; }, seconds(20)));
    ASSERT_EQ(modelo->ticket(0)->key, entregado);
    ASSERT_TRUE(waitUntil([&] { return venta(primero)["estado_pedido"] == "preparado"; }, seconds(20)));

    // The delivered order's line, tapped on purpose: the feed has it prepared, the order stays delivered.
    tocar(lista, geometria(board, 0).lineas[0]);
    ASSERT_TRUE(waitUntil([&] { return todoPreparado(entregado); }, seconds(20)));
    ASSERT_TRUE(waitUntil(
        [&] { return log.joined().contains(u"El pedido #%1 ya fue entregado"_s.arg(folioEntregado)); }, seconds(20)))
        << log.joined().toStdString();
    EXPECT_EQ(venta(entregado)["estado_pedido"], "entregado");
}

} // namespace
} // namespace korvel::test
