// The phone's sale in the running program against the stand-in: in a phone-sized window, from the PIN and the
// cash opening to the phone's selling page, a product tapped in the grid, the cart bar, the cart sheet and
// "Crear pedido" with the summary's confirm: one stored order, the sheet closed and the cart empty. The sheet's
// table row opens the table picker, and the table tapped there is the ticket's; its take-away row and the car-wash
// vehicle card change the ticket, and the card's size correction reaches the stored vehicle.

#include "app/domain/repositories/vehiculos_repository.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/cobro/cobro_screen.h"
#include "app/presentation/screens/mesas/mesas_canvas.h"
#include "app/presentation/screens/mesas/selector_mesas_page.h"
#include "app/presentation/screens/pos/pos_body.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/cart/vehiculo_cart_badge.h"
#include "app/presentation/widgets/pos/cart_bar.h"
#include "app/presentation/widgets/pos/cart_sheet.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/integration/mesas_programa.h"
#include "tests/integration/programa_ticket_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/apertura_caja.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace korvel::test {
namespace {

class PosTelefonoProgramaTest : public ProgramaConTicketTest {
protected:
    void SetUp() override {
        ProgramaConTicketTest::SetUp();
        admin->from("productos")
            .insert({{"id", producto.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Torta de milanesa"},
                     {"precio_base", 78}})
            .execute();
    }

    Json ventasDelNegocio() {
        return admin->from("ventas").select("*").eq("id_negocio", negocio.toStdString()).execute();
    }

    static ui::CartSheet* hojaAbierta(QWidget* ventana) {
        for (auto* h : ventana->findChildren<ui::CartSheet*>()) {
            if (h->isVisible()) {
                return h;
            }
        }
        return nullptr;
    }

    // The sheet's row of that name that shows (a rebuilt row hides the one it replaces before it goes), or none.
    static QWidget* filaVisible(QWidget* hoja, const QString& nombre) {
        QWidget* fila = nullptr;
        for (auto* w : hoja->findChildren<QWidget*>(nombre)) {
            if (w->isVisible()) {
                fila = w;
            }
        }
        return fila;
    }

    // From the PIN and the cash opening to the phone's selling page in a phone-sized window; none (with the
    // failure recorded) when a step did not come.
    ui::PosBody* hastaElTelefono(Programa& programa) {
        programa.window.resize(420, 860);
        if (!abrirCajaDesdeElPin(programa)) {
            return nullptr;
        }
        ui::PosBody* body = nullptr;
        if (!waitUntil(
                [&] {
                    body = programa.window.findChild<ui::PosBody*>();
                    return body != nullptr && body->isVisible();
                },
                std::chrono::seconds(30))) {
            ADD_FAILURE() << "no phone selling page";
            return nullptr;
        }
        return body;
    }

    // The product tapped in the grid (its modifier sheet confirmed when one opens), then the bar: the open
    // cart sheet with take-away chosen, or none.
    ui::CartSheet* agregarYAbrirHoja(Programa& programa, ui::PosBody* body, ui::CartProvider& cart) {
        auto* grid = body->grid();
        if (grid == nullptr || !waitUntil([&] { return grid->rectDe(producto).isValid(); }, std::chrono::seconds(20))) {
            ADD_FAILURE() << "the product is not in the grid";
            return nullptr;
        }
        QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(producto).center());
        if (!waitUntil([&] { return modificadoresAbiertos() != nullptr || !cart.state().isEmpty(); })) {
            ADD_FAILURE() << "the tap added nothing";
            return nullptr;
        }
        if (auto* dialogo = modificadoresAbiertos()) {
            QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
        }
        if (!waitUntil([&] { return cart.state().count() == 1 && body->cartBar()->isVisible(); })) {
            ADD_FAILURE() << "no cart bar";
            return nullptr;
        }
        QTest::mouseClick(body->cartBar(), Qt::LeftButton);
        ui::CartSheet* hoja = nullptr;
        if (!waitUntil([&] { return (hoja = hojaAbierta(&programa.window)) != nullptr; })) {
            ADD_FAILURE() << "no cart sheet";
            return nullptr;
        }
        if (cart.state().modality() != domain::OrderModality::llevar) {
            QTest::mouseClick(hoja->findChild<QWidget*>(u"modalidad_llevar"_s), Qt::LeftButton);
        }
        return hoja;
    }

    const QString producto = nuevoId();
};

TEST_F(PosTelefonoProgramaTest, APhoneSendsTheCartFromItsSheetAndTheOrderIsStoredOnce) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::PosBody* body = hastaElTelefono(*programa);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->acciones(), nullptr) << "the phone runs the program's order actions";
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    EXPECT_FALSE(body->cartBar()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return body->grid()->rectDe(producto).isValid(); }, std::chrono::seconds(20)));
    saveScreenshot(programa->window, u"pos_telefono_programa_venta"_s);
    ui::CartSheet* hoja = agregarYAbrirHoja(*programa, body, *cart);
    ASSERT_NE(hoja, nullptr);
    EXPECT_EQ(body->cartBar()->resumen(), u"1 artículo · $78"_s);
    ASSERT_EQ(hoja->idsLineas().size(), 1);
    ASSERT_EQ(cart->state().modality(), domain::OrderModality::llevar);
    QTest::qWait(100);
    saveScreenshot(programa->window, u"pos_telefono_programa_hoja"_s);
    ASSERT_TRUE(enviarConResumen(*programa, hoja));

    ASSERT_TRUE(waitUntil([&] { return cart->state().isEmpty(); }, std::chrono::seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return hojaAbierta(&programa->window) == nullptr; }));
    const Json ventas = ventasDelNegocio();
    ASSERT_EQ(ventas.size(), 1u);
    EXPECT_EQ(ventas[0]["origen_venta"], "pos");
    EXPECT_EQ(ventas[0]["tipo_entrega"], "llevar");
    const Json lineas =
        admin->from("detalles_venta").select("*").eq("id_venta", ventas[0]["id_venta"].get<std::string>()).execute();
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_EQ(lineas[0]["id_producto"].get<std::string>(), producto.toStdString());
    ASSERT_TRUE(waitUntil([&] { return !body->cartBar()->isVisible(); }));
    saveScreenshot(programa->window, u"pos_telefono_programa_enviado"_s);
    QTest::qWait(300);
    EXPECT_EQ(ventasDelNegocio().size(), 1u);
}

TEST_F(PosTelefonoProgramaTest, TheSheetsTableRowOpensTheTablePicker) {
    const QString mesa = crearMesa(*admin, negocio, "Mesa 1", "libre");
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::PosBody* body = hastaElTelefono(*programa);
    ASSERT_NE(body, nullptr);
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    ui::CartSheet* hoja = agregarYAbrirHoja(*programa, body, *cart);
    ASSERT_NE(hoja, nullptr);
    QTest::mouseClick(hoja->findChild<QWidget*>(u"modalidad_local"_s), Qt::LeftButton);
    QWidget* filaMesa = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (filaMesa = filaVisible(hoja, u"filaMesa"_s)) != nullptr; }));
    QTest::mouseClick(filaMesa, Qt::LeftButton);
    ui::SelectorMesasPage* plano = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            plano = programa->window.findChild<ui::SelectorMesasPage*>();
            return plano != nullptr && plano->isVisible() && plano->canvas()->itemMesa(mesa) != nullptr;
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(hojaAbierta(&programa->window), nullptr) << "the sheet gives way to the picker";
    saveScreenshot(programa->window, u"pos_telefono_programa_mesas"_s);
    auto* canvas = plano->canvas();
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {},
                      canvas->mapFromScene(canvas->itemMesa(mesa)->sceneBoundingRect().center()));
    ASSERT_TRUE(waitUntil([&] { return cart->state().mesaId() == mesa; }, std::chrono::seconds(10)));
    EXPECT_EQ(cart->state().mesa(), u"Mesa 1"_s);
}

// The sheet's rows change the ticket: "Retiro" with nobody on it asks who picks it up; the car-wash line's vehicle
// card corrects the car's size, which reaches Carlos's stored X-Trail, and counts one more mat; the order keeps it all.
TEST_F(PosTelefonoProgramaTest, TheSheetsRowsSetAPickUpAndTheVehicleCardsCorrectionIsStored) {
    const QString lavado = nuevoId();
    const ClienteConAuto carlos = lavadoYCarlos(lavado);
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::PosBody* body = hastaElTelefono(*programa);
    ASSERT_NE(body, nullptr);
    auto* contenedor = programa->startup->container();
    auto cart = contenedor->get<ui::CartProvider>();
    ui::CartSheet* hoja = agregarYAbrirHoja(*programa, body, *cart);
    ASSERT_NE(hoja, nullptr);

    // "Retiro" without a customer: the pick-up dialog, Carlos by his phone, and the ticket is a pick-up.
    QWidget* retiro = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (retiro = filaVisible(hoja, u"botonRetiro"_s)) != nullptr; }));
    QTest::mouseClick(retiro, Qt::LeftButton, {}, QPoint(8, retiro->height() / 2));
    ASSERT_NO_FATAL_FAILURE(identificarPorTelefono(identificacionAbierta(), carlos.telefono, u"Carlos Méndez"_s));
    ASSERT_TRUE(waitUntil([&] { return cart->state().subModalityLlevar() == u"pasa"_s; }, std::chrono::seconds(15)));
    EXPECT_EQ(cart->state().clienteId(), carlos.idCliente);
    QWidget* llevar = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        llevar = filaVisible(hoja, u"filaLlevar"_s);
        auto* titulo = llevar != nullptr ? llevar->findChild<QLabel*>(u"titulo"_s) : nullptr;
        return titulo != nullptr && titulo->text() == u"Carlos Méndez"_s;
    }));

    // A car-wash line with Carlos's X-Trail on the ticket, as the identification leaves it: the card shows.
    ASSERT_TRUE(lineaDeLavado(*programa, lavado, u"suv_chica"_s));
    const auto vehiculos =
        ui::ContextoIdentificacion::predeterminado().vehiculos->getVehiculosByCliente(carlos.idCliente);
    ASSERT_EQ(vehiculos.size(), 1u);
    cart->setVehiculo(vehiculos.front(), negocio, vehiculos.front().numeroTapetesDefault);
    ui::VehiculoCartBadge* tarjeta = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        tarjeta = nullptr;
        for (auto* t : hoja->findChildren<ui::VehiculoCartBadge*>()) {
            if (t->isVisible()) {
                tarjeta = t;
            }
        }
        return tarjeta != nullptr && filaVisible(tarjeta, u"tamanoVehiculo"_s) != nullptr;
    }));
    QTest::qWait(100);
    saveScreenshot(programa->window, u"pos_telefono_programa_vehiculo"_s);

    // The size corrected to "Sedán": the ticket at once, the stored vehicle soon after.
    auto* chip = qobject_cast<QToolButton*>(filaVisible(tarjeta, u"tamanoVehiculo"_s));
    ASSERT_NE(chip, nullptr);
    QAction* sedan = nullptr;
    for (QAction* a : chip->menu()->actions()) {
        if (a->data().toString() == u"sedan"_s) {
            sedan = a;
        }
    }
    ASSERT_NE(sedan, nullptr);
    sedan->trigger();
    ASSERT_TRUE(cart->state().vehiculo());
    EXPECT_EQ(cart->state().vehiculo()->clasificacionParaNegocio(negocio), u"sedan"_s);
    const auto claseGuardada = [&] {
        const Json v = admin->from("cliente_vehiculos").select("*").eq("id", carlos.idVehiculo.toStdString()).execute();
        if (v.size() != 1 || v[0]["tipo_tamano"] != "sedan" || !v[0]["clasificaciones_por_negocio"].is_object()) {
            return false;
        }
        return v[0]["clasificaciones_por_negocio"].value(negocio.toStdString(), std::string()) == "sedan";
    };
    ASSERT_TRUE(waitUntil(claseGuardada, std::chrono::seconds(15)));

    // One more mat, then the order: a pick-up for Carlos with five mats.
    QWidget* mas = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (mas = filaVisible(hoja, u"masTapetes"_s)) != nullptr; }));
    QTest::mouseClick(mas, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().numeroTapetes() == 5; }));
    ASSERT_TRUE(enviarConResumen(*programa, hoja));
    ASSERT_TRUE(waitUntil([&] { return cart->state().isEmpty(); }, std::chrono::seconds(20)));
    const Json ventas = ventasDelNegocio();
    ASSERT_EQ(ventas.size(), 1u);
    EXPECT_EQ(ventas[0]["sub_tipo_entrega"], "pasa");
    EXPECT_EQ(ventas[0]["id_cliente"], carlos.idCliente.toStdString());
    EXPECT_EQ(ventas[0]["numero_tapetes"], 5);
}

// "Cobrar pedido" in the sheet closes it and opens the checkout page over the selling screen, with the ticket still in
// the cart: the checkout owns the rest of the sale.
TEST_F(PosTelefonoProgramaTest, ChargingFromThePhonesSheetOpensTheCheckoutPage) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::PosBody* body = hastaElTelefono(*programa);
    ASSERT_NE(body, nullptr);
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    ui::CartSheet* hoja = agregarYAbrirHoja(*programa, body, *cart);
    ASSERT_NE(hoja, nullptr);
    QPushButton* cobrar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cobrar = botonVisible(hoja, u"Cobrar pedido"_s)) != nullptr; }));
    QTest::mouseClick(cobrar, Qt::LeftButton);
    QPushButton* confirmar = nullptr;
    if (waitUntil([&] { return (confirmar = botonVisible(&programa->window, u"Confirmar y cobrar"_s)); },
                  std::chrono::seconds(3))) {
        QTest::mouseClick(confirmar, Qt::LeftButton);
    }
    ui::CobroScreen* cobro = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            cobro = programa->window.findChild<ui::CobroScreen*>();
            return cobro != nullptr && cobro->isVisible();
        },
        std::chrono::seconds(10)));
    EXPECT_EQ(ui::PageStack::of(cobro), ui::PageStack::of(body)) << "the page goes on the home screen's stack";
    ASSERT_TRUE(waitUntil([&] { return hojaAbierta(&programa->window) == nullptr; }));
    EXPECT_EQ(cart->state().count(), 1);
    EXPECT_TRUE(ventasDelNegocio().empty()) << "nothing is stored before the charge is confirmed";
    saveScreenshot(programa->window, u"pos_telefono_programa_cobro"_s);
}

// On a phone-sized window (390 × 780): two messages come one at a time and never over the sheet's buttons, the
// customer dialog fits the window with its close button on screen, and the kitchen screen opened from the drawer
// has its way back on screen.
TEST_F(PosTelefonoProgramaTest, OnAPhoneWindowMessagesQueueDialogsFitAndTheKitchenHasABackButton) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::PosBody* body = hastaElTelefono(*programa);
    ASSERT_NE(body, nullptr);
    programa->window.resize(390, 780);
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    ui::CartSheet* hoja = agregarYAbrirHoja(*programa, body, *cart);
    ASSERT_NE(hoja, nullptr);
    QApplication::processEvents();
    const auto global = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    const QRect ventana = global(&programa->window);
    const auto barrasVisibles = [&] {
        std::vector<ui::SnackBar*> v;
        for (auto* b : programa->window.findChildren<ui::SnackBar*>()) {
            if (b->isVisible()) {
                v.push_back(b);
            }
        }
        return v;
    };

    // Two messages: one at a time, and neither over "Crear pedido" or "Cobrar" (the cash opening's goes first).
    ASSERT_TRUE(waitUntil([&] { return barrasVisibles().empty(); }));
    ui::SnackBar::show(hoja, u"Sin conexión con la impresora de cocina"_s, ui::SnackBar::Kind::warning);
    ui::SnackBar::show(hoja, u"Pedido enviado a cocina"_s, ui::SnackBar::Kind::success);
    QPushButton* crear = botonVisible(hoja, u"Crear pedido"_s);
    QPushButton* cobrar = botonVisible(hoja, u"Cobrar"_s);
    ASSERT_NE(crear, nullptr);
    ASSERT_NE(cobrar, nullptr);
    const auto noTapaBotones = [&](ui::SnackBar* b) {
        return !global(b).intersects(global(crear)) && !global(b).intersects(global(cobrar));
    };
    ASSERT_EQ(barrasVisibles().size(), 1u);
    EXPECT_EQ(barrasVisibles()[0]->text(), u"Sin conexión con la impresora de cocina"_s);
    EXPECT_TRUE(noTapaBotones(barrasVisibles()[0]));
    saveScreenshot(programa->window, u"telefono_avisos_uno_a_la_vez"_s);
    ASSERT_TRUE(waitUntil([&] {
        const auto v = barrasVisibles();
        return v.size() == 1 && v[0]->text() == u"Pedido enviado a cocina"_s;
    }));
    EXPECT_TRUE(noTapaBotones(barrasVisibles()[0]));

    // "Identificar cliente" of a dine-in ticket: the dialog fits the window, its close button inside it.
    if (cart->state().modality() != domain::OrderModality::local) {
        QTest::mouseClick(hoja->findChild<QWidget*>(u"modalidad_local"_s), Qt::LeftButton);
    }
    QWidget* fila = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (fila = filaVisible(hoja, u"filaCliente"_s)) != nullptr; }));
    QTest::mouseClick(fila, Qt::LeftButton);
    ui::ModalIdentificarCliente* dialogo = identificacionAbierta();
    ASSERT_NE(dialogo, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(ventana.contains(dialogo->frameGeometry())) << dialogo->frameGeometry().width();
    auto* cerrar = dialogo->findChild<QPushButton*>(u"cerrar"_s);
    ASSERT_NE(cerrar, nullptr);
    EXPECT_TRUE(ventana.contains(global(cerrar)));
    saveScreenshot(*dialogo, u"telefono_identificar_cliente_cabe"_s);
    QTest::mouseClick(cerrar, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !dialogo->isVisible(); }));

    // The kitchen screen from the drawer: a back button on screen brings the selling page back.
    QTest::keyClick(hoja, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return hojaAbierta(&programa->window) == nullptr; }));
    QTest::mouseClick(programa->window.findChild<QWidget*>(u"menuButton"_s), Qt::LeftButton);
    QWidget* entrada = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (entrada = programa->window.findChild<QWidget*>(u"nav_kds"_s)) != nullptr && entrada->isVisible();
    }));
    QTest::mouseClick(entrada, Qt::LeftButton);
    QWidget* atras = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (atras = programa->window.findChild<QWidget*>(u"atrasKds"_s)) != nullptr && atras->isVisible();
    }));
    EXPECT_TRUE(ventana.contains(global(atras)));
    saveScreenshot(programa->window, u"telefono_cocina_con_regreso"_s);
    QPointer<QWidget> regreso(atras);
    QTest::mouseClick(atras, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return (regreso.isNull() || !regreso->isVisible()) && body->isVisible(); }));
}

} // namespace
} // namespace korvel::test
