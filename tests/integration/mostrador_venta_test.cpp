// The counter's sale in the running program against the stand-in: from the PIN and the cash opening to the
// selling view, a product tapped in the grid, "Crear pedido" and the summary's confirm: one stored order with its line,
// and its kitchen ticket on a loopback receipt printer.

#include "app/platform/escpos/virtual_printer.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/screens/pedidos/pedidos_screen.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/tablet/widgets/tablet_pos_column.h"
#include "app/presentation/widgets/pos/agendar_picker.h"
#include "app/presentation/widgets/pos/cart/dialogos_pedido.h"
#include "app/presentation/widgets/pos/category_chips.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "app/presentation/widgets/time_picker_12h.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/apertura_caja.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

namespace korvel::test {
namespace {

class MostradorVentaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        // Kitchen tickets on paper, at the loopback printer, for the business's own sales.
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("cocina-prueba", "Cocina", "cocina", true));
        admin->from("productos")
            .insert({{"id", producto.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Gringa de pastor"},
                     {"precio_base", 65}})
            .execute();
    }

    Json ventasDelNegocio() {
        return admin->from("ventas").select("*").eq("id_negocio", negocio.toStdString()).execute();
    }

    // The visible modifier dialog, if one is open.

    static QPushButton* boton(QWidget* dentro, const QString& nombre, const QString& empiezaCon) {
        for (auto* b : dentro->findChildren<QPushButton*>(nombre)) {
            if (b->isVisible() && b->text().startsWith(empiezaCon)) {
                return b;
            }
        }
        return nullptr;
    }

    // Taps a product in the grid (confirming its modifier dialog when one opens) until the cart has `piezas`.
    // With `opcion`, that option is tapped in the modifier dialog first.
    void tocarProducto(ui::ProductGrid* grid, const QString& id, ui::CartProvider& cart, int piezas,
                       const QString& opcion = {}) {
        ASSERT_TRUE(waitUntil([&] { return grid->rectDe(id).isValid(); }, std::chrono::seconds(20)));
        QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(id).center());
        ASSERT_TRUE(waitUntil([&] { return modificadoresAbiertos() != nullptr || cart.state().count() == piezas; }));
        if (auto* dialogo = modificadoresAbiertos()) {
            for (auto* tile : dialogo->findChildren<ui::ModificadorOpcionTile*>()) {
                if (!opcion.isEmpty() && tile->idOpcion() == opcion) {
                    QTest::mouseClick(tile, Qt::LeftButton);
                }
            }
            QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
        }
        ASSERT_TRUE(waitUntil([&] { return cart.state().count() == piezas; }));
    }

    const QString producto = nuevoId();
};

TEST_F(MostradorVentaTest, ACashierSendsATicketFromTheGridAndTheKitchenGetsItOnce) {
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    QCursor::setPos(4000, 4000); // keep the offscreen pointer off the rail
    signDeviceIn();
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
    typePin(qobject_cast<ui::PinLoginScreen*>(shown(gates)));
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"HomeScreen"_s); }, std::chrono::seconds(20)));

    // No register is open yet: the opening screen, a quick amount and "Abrir caja".
    ui::AperturaCajaScreen* apertura = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            apertura = programa->window.findChild<ui::AperturaCajaScreen*>();
            return apertura != nullptr && apertura->isVisible() && !apertura->ocupado();
        },
        std::chrono::seconds(20)));
    abrirCajaConPrimerMonto(programa->window);
    ui::TabletLayout* shell = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            shell = programa->window.findChild<ui::TabletLayout*>();
            return shell != nullptr && shell->isVisible();
        },
        std::chrono::seconds(20)));
    ASSERT_NE(shell->accionesPedido(), nullptr);

    // The product from the stand-in's catalogue, tapped in the grid.
    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(producto).isValid(); }, std::chrono::seconds(20)));
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(producto).center());
    ASSERT_TRUE(waitUntil([&] { return modificadoresAbiertos() != nullptr || !cart->state().isEmpty(); }));
    if (auto* dialogo = modificadoresAbiertos()) {
        QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
    }
    auto* panel = shell->findChild<ui::TabletCartPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
    if (!cart->state().modality()) {
        QTest::mouseClick(panel->findChild<QWidget*>(u"modalidad_llevar"_s), Qt::LeftButton);
    }
    QPushButton* crear = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (crear = boton(panel, u"SecondaryCtaButton"_s, u"Crear pedido"_s)) != nullptr; }));
    saveScreenshot(programa->window, u"mostrador_antes_de_enviar"_s);
    QTest::mouseClick(crear, Qt::LeftButton);
    // The summary is the last look before it goes.
    ui::ModalResumenPedidoMesero* resumen = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        resumen = programa->window.findChild<ui::ModalResumenPedidoMesero*>();
        return resumen != nullptr && resumen->isVisible();
    }));
    EXPECT_EQ(resumen->subtitulo(), u"Destino: Local · 1 producto"_s);
    saveScreenshot(programa->window, u"mostrador_resumen"_s);
    QTest::mouseClick(resumen->botonConfirmar(), Qt::LeftButton);

    // Stored once, the ticket cleared, and the kitchen ticket printed with the product's name.
    ASSERT_TRUE(waitUntil([&] { return cart->state().isEmpty(); }, std::chrono::seconds(20)));
    const Json ventas = ventasDelNegocio();
    ASSERT_EQ(ventas.size(), 1u);
    const QString idVenta = QString::fromStdString(ventas[0]["id_venta"].get<std::string>());
    const Json lineas = admin->from("detalles_venta").select("*").eq("id_venta", idVenta.toStdString()).execute();
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_EQ(lineas[0]["id_producto"].get<std::string>(), producto.toStdString());
    EXPECT_EQ(ventas[0]["origen_venta"], "pos");
    EXPECT_EQ(ventas[0]["id_usuario"].get<std::string>(), uid.toStdString()) << "the operator is stamped";
    ASSERT_TRUE(waitUntil([&] { return trabajos.count() >= 1; }, std::chrono::seconds(20)));
    const auto trabajo = trabajos.at(0).at(0).value<platform::escpos::VirtualPrinterJob>();
    EXPECT_TRUE(trabajo.stream.contains("Gringa de pastor")) << trabajo.stream.toStdString();
    saveScreenshot(programa->window, u"mostrador_enviado"_s);
    QTest::qWait(300);
    EXPECT_EQ(trabajos.count(), 1) << "one kitchen ticket for one order";
    EXPECT_EQ(ventasDelNegocio().size(), 1u);
}

// The road of an edit: the order sent from the counter, its card's context menu on the board, "Editar pedido", one
// more of one line and "Guardar cambios": the kitchen gets a second ticket with that one piece and nothing else.
TEST_F(MostradorVentaTest, AnOrderEditedFromTheBoardSendsTheKitchenOnlyWhatChanged) {
    // As the demo business runs: mixed kitchen mode, tables and modifiers, and a required sauce on the dish.
    admin->from("negocios")
        .update({{"configuracion_modulos",
                  {{"impresoras", true}, {"modo_kds", "mixto"}, {"mesas", true}, {"modificadores", true}}}})
        .eq("id", negocio.toStdString())
        .execute();
    const QString salsa = nuevoId();
    const QString verde = nuevoId();
    admin->from("grupos_modificadores")
        .insert({{"id", salsa.toStdString()},
                 {"id_negocio", negocio.toStdString()},
                 {"nombre", "Salsa"},
                 {"min_selecciones", 1},
                 {"max_selecciones", 1},
                 {"permitir_repeticion", false}})
        .execute();
    admin->from("opciones_modificadores")
        .insert({{"id", verde.toStdString()},
                 {"id_grupo", salsa.toStdString()},
                 {"nombre", "Verde"},
                 {"precio_adicional", 0}})
        .execute();
    admin->from("producto_grupos_modificadores")
        .insert({{"id_producto", producto.toStdString()}, {"id_grupo", salsa.toStdString()}})
        .execute();
    const QString agua = nuevoId();
    admin->from("productos")
        .insert({{"id", agua.toStdString()},
                 {"id_negocio", negocio.toStdString()},
                 {"nombre", "Agua de horchata"},
                 {"precio_base", 30}})
        .execute();
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    QCursor::setPos(4000, 4000); // keep the offscreen pointer off the rail
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);

    // The order: one of each product, sent to the kitchen.
    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_NE(grid, nullptr);
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    tocarProducto(grid, producto, *cart, 1, verde);
    tocarProducto(grid, agua, *cart, 2);
    auto* panel = shell->findChild<ui::TabletCartPanel*>();
    ASSERT_NE(panel, nullptr);
    if (!cart->state().modality()) {
        QTest::mouseClick(panel->findChild<QWidget*>(u"modalidad_llevar"_s), Qt::LeftButton);
    }
    QPushButton* crear = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (crear = boton(panel, u"SecondaryCtaButton"_s, u"Crear pedido"_s)) != nullptr; }));
    QTest::mouseClick(crear, Qt::LeftButton);
    ui::ModalResumenPedidoMesero* resumen = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        resumen = programa->window.findChild<ui::ModalResumenPedidoMesero*>();
        return resumen != nullptr && resumen->isVisible();
    }));
    QTest::mouseClick(resumen->botonConfirmar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().isEmpty(); }, std::chrono::seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return trabajos.count() >= 1; }, std::chrono::seconds(20)));
    const auto primera = trabajos.at(0).at(0).value<platform::escpos::VirtualPrinterJob>();
    ASSERT_TRUE(primera.stream.contains("Gringa de pastor") && primera.stream.contains("Agua de horchata"))
        << primera.stream.toStdString();

    // "Pedidos" on the rail: the order's card, its context menu and "Editar pedido".
    ui::RailTile* tile = shell->rail()->tile(u"orders"_s);
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    ui::PedidosListBody* lista = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (auto* cuerpo : programa->window.findChildren<ui::PedidosListBody*>()) {
                if (cuerpo->isVisible() && cuerpo->modelo()->rowCount() == 1) {
                    lista = cuerpo;
                }
            }
            return lista != nullptr;
        },
        std::chrono::seconds(20)));
    auto* vista = lista->lista();
    const QPoint celda = vista->visualRect(vista->model()->index(0, 0)).center();
    // What a right click on the card delivers (the offscreen platform does not turn the press into it).
    QContextMenuEvent derecho(QContextMenuEvent::Mouse, celda, vista->viewport()->mapToGlobal(celda));
    QApplication::sendEvent(vista->viewport(), &derecho);
    QMenu* menu = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        menu = vista->viewport()->findChild<QMenu*>(u"menuAccionesPedido"_s);
        return menu != nullptr && menu->isVisible();
    }));
    QAction* editar = nullptr;
    for (auto* a : menu->actions()) {
        if (a->text() == u"Editar pedido"_s) {
            editar = a;
        }
    }
    ASSERT_NE(editar, nullptr);
    ASSERT_TRUE(editar->isEnabled());
    saveScreenshot(programa->window, u"mostrador_editar_desde_tablero"_s);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(editar).center());

    // Back on the selling view with the order on the ticket: one more "Gringa de pastor", then save.
    ASSERT_TRUE(waitUntil([&] { return cart->state().editingVentaId().has_value() && cart->state().count() == 2; },
                          std::chrono::seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return panel->isVisible() && panel->idsLineas().size() == 2; }));
    // The rows are filled in place after the line ids change, so the name can arrive a little later.
    QWidget* fila = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto* f : panel->findChildren<QWidget*>()) {
            auto* nombre = f->objectName().startsWith(u"linea_"_s) ? f->findChild<QLabel*>(u"nombreLinea"_s) : nullptr;
            if (nombre != nullptr && nombre->text().contains(u"Gringa"_s) && f->isVisible()) {
                fila = f;
            }
        }
        return fila != nullptr;
    }));
    QTest::mouseClick(fila->findChild<QWidget*>(u"stepperMas"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().count() == 3; }));
    QPushButton* guardar = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (guardar = boton(panel, u"PrimaryCtaButton"_s, u"Guardar cambios"_s)) != nullptr; }));
    saveScreenshot(programa->window, u"mostrador_edicion_guardar"_s);
    QTest::mouseClick(guardar, Qt::LeftButton);

    // Stored with two of the first line; the kitchen's second ticket holds that one piece and not the drink.
    ASSERT_TRUE(waitUntil([&] { return trabajos.count() >= 2; }, std::chrono::seconds(20)));
    const auto segunda = trabajos.at(1).at(0).value<platform::escpos::VirtualPrinterJob>();
    EXPECT_TRUE(segunda.stream.contains("Gringa de pastor")) << segunda.stream.toStdString();
    EXPECT_FALSE(segunda.stream.contains("Agua de horchata")) << segunda.stream.toStdString();
    ASSERT_TRUE(waitUntil([&] { return !cart->state().editingVentaId().has_value(); }, std::chrono::seconds(20)));
    const Json ventas = ventasDelNegocio();
    ASSERT_EQ(ventas.size(), 1u);
    double piezas = 0;
    for (const auto& l :
         admin->from("detalles_venta").select("*").eq("id_venta", ventas[0]["id_venta"].get<std::string>()).execute()) {
        piezas += l["cantidad"].get<double>();
    }
    EXPECT_EQ(piezas, 3);
    QTest::qWait(300);
    EXPECT_EQ(trabajos.count(), 2) << "one ticket for the order, one for its edit";

    // The kitchen feed shows the edit too: the first piece as it was, the second one marked as added, the drink
    // untouched.
    platform::RealtimeDatabase rtdb(http, platform().firebaseDatabaseUrl.toStdString(),
                                    [t = platform().mintIdToken(uid).toStdString()](bool) { return t; });
    const std::string ruta =
        "negocios/" + negocio.toStdString() + "/kds/" + ventas[0]["id_venta"].get<std::string>() + "/items";
    QStringList partes;
    const bool conAgregado = waitUntil(
        [&] {
            partes.clear();
            const Json items = rtdb.get(ruta);
            for (const auto& [clave, item] : items.items()) {
                partes << u"%1 x%2%3%4"_s.arg(QString::fromStdString(item.value("nombre", std::string())))
                              .arg(item.value("qty", 0))
                              .arg(item.value("esAgregado", false) ? u" agregado"_s : QString())
                              .arg(item.value("cancelado", false) ? u" cancelado"_s : QString());
            }
            partes.sort();
            return partes.size() == 3;
        },
        std::chrono::seconds(10));
    EXPECT_TRUE(conAgregado);
    EXPECT_EQ(partes.join(u" | "_s).toStdString(),
              "Agua de horchata x1 | Gringa de pastor x1 | Gringa de pastor x1 agregado");
}

// What a cashier does all day at the counter window, with clicks and keys only: finds a product by typing, adds
// it, makes it a take-away order for 11:59 PM today and sends it; then picks a category chip, adds a drink from
// it and charges that ticket in cash.
TEST_F(MostradorVentaTest, ACashierSearchesFiltersSchedulesSendsAndCharges) {
    const QString bebidas = nuevoId();
    const QString horchata = nuevoId();
    admin->from("categorias")
        .insert({{"id_categoria", bebidas.toStdString()}, {"id_negocio", negocio.toStdString()}, {"nombre", "Bebidas"}})
        .execute();
    admin->from("productos")
        .insert({{"id", horchata.toStdString()},
                 {"id_negocio", negocio.toStdString()},
                 {"id_categoria", bebidas.toStdString()},
                 {"nombre", "Agua de horchata"},
                 {"precio_base", 35}})
        .execute();
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const QWidgetList antes = QApplication::allWidgets();
    auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    auto* columna = shell->findChild<ui::TabletPosColumn*>();
    auto* grid = shell->findChild<ui::ProductGrid*>();
    auto* panel = shell->findChild<ui::TabletCartPanel*>();
    ASSERT_TRUE(columna != nullptr && grid != nullptr && panel != nullptr);
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    const auto visibles = [&] {
        QStringList ids;
        for (const auto* p : columna->visibles()) {
            ids << p->id;
        }
        return ids;
    };
    ASSERT_TRUE(waitUntil([&] { return visibles().size() == 2; }, std::chrono::seconds(20)));

    // Typing finds the dish; emptying the field brings the whole catalogue back.
    QLineEdit* buscador = columna->busqueda();
    buscador->setFocus();
    QTest::keyClicks(buscador, u"gringa"_s);
    ASSERT_TRUE(waitUntil([&] { return visibles() == QStringList{producto}; }));
    ASSERT_NO_FATAL_FAILURE(tocarProducto(grid, producto, *cart, 1));
    QTest::keyClick(buscador, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(buscador, Qt::Key_Backspace);
    ASSERT_TRUE(waitUntil([&] { return visibles().size() == 2; }));

    // Take-away at a time of today: the compact picker and its 12-hour clock.
    if (cart->state().modality() != domain::OrderModality::llevar) {
        QTest::mouseClick(panel->findChild<QWidget*>(u"modalidad_llevar"_s), Qt::LeftButton);
    }
    ui::AgendarPicker* hora = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        hora = panel->findChild<ui::AgendarPicker*>(u"filaAgenda"_s);
        return hora != nullptr && hora->isVisible();
    }));
    QTest::mouseClick(hora, Qt::LeftButton);
    ui::TimePicker12h* reloj = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<ui::TimePicker12h*>(w); d != nullptr && d->isVisible()) {
                reloj = d;
                return true;
            }
        }
        return false;
    }));
    const auto escribir = [](QSpinBox* caja, const QString& texto) {
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
    };
    escribir(reloj->findChild<QSpinBox*>(u"hora"_s), u"11"_s);
    escribir(reloj->findChild<QSpinBox*>(u"minuto"_s), u"59"_s);
    auto* meridiano = reloj->findChild<QComboBox*>(u"meridiano"_s);
    meridiano->setFocus();
    QTest::keyClick(meridiano, Qt::Key_End);
    QTest::mouseClick(botonVisible(reloj, u"Aceptar"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().scheduled() == std::optional<QString>(u"0|23:59"_s); }));
    ASSERT_TRUE(waitUntil([&] {
        auto* p = panel->findChild<ui::AgendarPicker*>(u"filaAgenda"_s);
        return p != nullptr && p->resumenTexto() == u"11:59 PM"_s;
    }));
    QTest::qWait(100); // the rows shown after the change are laid out on the next turns of the event loop
    saveScreenshot(programa->window, u"mostrador_agendado"_s);

    ASSERT_TRUE(enviarConResumen(*programa, panel));
    ASSERT_TRUE(waitUntil([&] { return cart->state().isEmpty(); }, std::chrono::seconds(20)));
    Json ventas = ventasDelNegocio();
    ASSERT_EQ(ventas.size(), 1u);
    EXPECT_EQ(ventas[0]["tipo_entrega"], "llevar");
    ASSERT_TRUE(ventas[0]["agendado_para"].is_string());
    const QDateTime agendado =
        QDateTime::fromString(QString::fromStdString(ventas[0]["agendado_para"].get<std::string>()), Qt::ISODate);
    EXPECT_EQ(agendado.toLocalTime().time(), QTime(23, 59)) << ventas[0]["agendado_para"];

    // The chip of a category shows its products only; the drink goes on a new ticket, charged in cash.
    ui::CategoryChip* chip = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (chip = columna->chips()->chip(bebidas)) != nullptr; }));
    QTest::mouseClick(chip, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return visibles() == QStringList{horchata}; }));
    ASSERT_NO_FATAL_FAILURE(tocarProducto(grid, horchata, *cart, 1));
    QPushButton* cobrar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cobrar = botonVisible(panel, u"Cobrar"_s)) != nullptr; }));
    EXPECT_EQ(cobrar->toolTip(), u"Cobrar $35"_s);
    QTest::qWait(100);
    saveScreenshot(programa->window, u"mostrador_categoria"_s);
    ui::CobroDialog* dialogo = abrirCobro(*programa, panel);
    ASSERT_NE(dialogo, nullptr);
    QTest::keyClicks(dialogo, u"50"_s);
    QTest::keyClick(dialogo, Qt::Key_Return);
    ASSERT_TRUE(
        waitUntil([&] { return ui::CobroDialog::abierto(&programa->window) == nullptr; }, std::chrono::seconds(20)));
    ventas = ventasDelNegocio();
    ASSERT_EQ(ventas.size(), 2u);
    int pagadas = 0;
    for (const auto& v : ventas) {
        if (v["estado_venta"] == "Pagada") {
            ++pagadas;
            EXPECT_NEAR(v["total"].get<double>(), 35, 1e-6);
        }
    }
    EXPECT_EQ(pagadas, 1);
    EXPECT_TRUE(cart->state().isEmpty());

    // Closing the window after the sale leaves nothing of the program behind.
    EXPECT_EQ(cerrarComoElAnfitrion(std::move(programa), antes), QStringList{});
}

} // namespace
} // namespace korvel::test
