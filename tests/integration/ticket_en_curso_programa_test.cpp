// The ticket in progress in the running program: the cashier closes the window with lines and a coupon on the
// ticket, is asked first, closes anyway, starts the program again and after the PIN finds the same ticket; once
// charged, the next start finds an empty ticket. An order loaded for editing comes back as an edit of that order
// with its lines as loaded (the kitchen gets only what changed); once the order was paid elsewhere, it does not. A
// change of operator starts from the whole catalogue, with the search box and the grid agreeing.

#include "tests/integration/programa_ticket_fixture.h"

#include "app/data/datasources/local/ticket_en_curso_local_data_source.h"
#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/platform/local_store/local_store.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/ticket_en_curso.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_acciones.h"
#include "app/presentation/startup/confirmacion_cierre.h"
#include "app/presentation/widgets/pos/cart/qty_stepper.h"
#include "tests/support/pedidos_tablero.h"
#include "tests/support/widget_visible.h"

#include <QMessageBox>

namespace korvel::test {
namespace {

class TicketEnCursoProgramaTest : public ProgramaConTicketTest {
protected:
    void SetUp() override {
        ProgramaConTicketTest::SetUp();
        productoDePrueba(producto);
    }
    // The program started again on this device, taken from the PIN to the counter (the register is open already).
    std::unique_ptr<Programa> deNuevoAlMostrador(ui::TabletLayout*& shell) {
        auto programa = arrancar();
        shell = nullptr;
        if (!waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20))) {
            ADD_FAILURE() << "no PIN screen";
            return programa;
        }
        typePin(qobject_cast<ui::PinLoginScreen*>(shown(programa->gates)));
        if (!waitUntil(
                [&] {
                    return (shell = programa->window.findChild<ui::TabletLayout*>()) != nullptr && shell->isVisible();
                },
                std::chrono::seconds(30))) {
            ADD_FAILURE() << "no counter";
        }
        return programa;
    }
    static QMessageBox* pregunta() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w);
                box != nullptr && box->isVisible() && box->objectName() == ui::ConfirmacionCierre::kNombreDialogo) {
                return box;
            }
        }
        return nullptr;
    }
    // Closes the window the way a person does: asked about the ticket in progress, "Cerrar Korvel".
    void cerrarConTicket(std::unique_ptr<Programa>& programa) {
        EXPECT_FALSE(programa->window.close());
        QMessageBox* box = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (box = pregunta()) != nullptr; }));
        QTest::mouseClick(box->findChild<QPushButton*>(u"cerrarKorvel"_s), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !programa->window.isVisible(); }));
        programa.reset();
    }
    const QString producto = nuevoId();
};

TEST_F(TicketEnCursoProgramaTest, AClosedWindowKeepsTheTicketUntilTheNextPinAndAChargedOneIsGone) {
    ui::TabletLayout* shell = nullptr;
    ui::TabletCartPanel* panel = nullptr;
    auto programa = alMostradorConUnProducto(producto, shell, panel);
    ASSERT_NE(panel, nullptr);
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    cart->setClienteNombreManual(u"Don Beto Ruíz"_s);
    domain::Cupon cupon;
    cupon.idCupon = nuevoId();
    cupon.idNegocio = negocio;
    cupon.nombre = u"Martes de tacos"_s;
    cupon.codigo = u"MARTES"_s;
    cupon.tipoDescuento = u"monto"_s;
    cupon.valor = 10.5;
    cupon.compraMinima = 50;
    cupon.stockMaximo = 100;
    cupon.creadoEn = QDateTime::currentDateTime();
    cart->setCupon(cupon);
    ASSERT_TRUE(cart->state().cupon().has_value());
    const double conCupon = cart->state().total();
    EXPECT_LT(conCupon, 65);

    // The window's close: asked first; "Cancelar" keeps it open, "Cerrar Korvel" closes it with the ticket kept.
    EXPECT_FALSE(programa->window.close());
    QMessageBox* box = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (box = pregunta()) != nullptr; }));
    EXPECT_EQ(box->informativeText(), u"Hay un ticket en curso. ¿Cerrar Korvel de todos modos?"_s);
    saveScreenshot(*box, u"ticket_en_curso_cerrar"_s);
    QTest::mouseClick(box->findChild<QPushButton*>(u"seguirEnKorvel"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pregunta() == nullptr; }));
    EXPECT_TRUE(programa->window.isVisible());
    EXPECT_FALSE(programa->window.close());
    ASSERT_TRUE(waitUntil([&] { return (box = pregunta()) != nullptr; }));
    QTest::mouseClick(box->findChild<QPushButton*>(u"cerrarKorvel"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !programa->window.isVisible(); }));
    programa.reset();

    // Started again: after the PIN the same ticket is back, with the notice.
    programa = deNuevoAlMostrador(shell);
    ASSERT_NE(shell, nullptr);
    cart = programa->startup->container()->get<ui::CartProvider>();
    ASSERT_TRUE(waitUntil([&] { return cart->state().count() == 1; }, std::chrono::seconds(20)));
    EXPECT_EQ(cart->state().items().front().producto.id, producto);
    EXPECT_EQ(cart->state().clienteNombre().value_or(QString()), u"Don Beto Ruíz"_s);
    ASSERT_TRUE(cart->state().cupon().has_value());
    EXPECT_EQ(cart->state().cupon()->codigo, u"MARTES"_s);
    EXPECT_EQ(cart->state().cupon()->idCupon, cupon.idCupon);
    EXPECT_DOUBLE_EQ(cart->state().total(), conCupon);
    EXPECT_TRUE(waitUntil([&] { return avisos(&programa->window).contains(ui::TicketEnCurso::kRecuperado); }));
    panel = shell->findChild<ui::TabletCartPanel*>();
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
    saveScreenshot(programa->window, u"ticket_en_curso_recuperado"_s);

    // Charged: the cart empties, the window closes without a question, and the next start has nothing to bring.
    ui::CobroDialog* dialogo = abrirCobro(&programa->window, panel);
    ASSERT_NE(dialogo, nullptr);
    ASSERT_TRUE(waitUntil([&] { return dialogo->hasFocus(); }));
    QTest::keyClicks(dialogo, u"100"_s);
    QTest::keyClick(dialogo, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return cart->state().isEmpty(); }, std::chrono::seconds(20)));
    programa->startup->container()->get<ui::TicketEnCurso>()->esperarEscrituras();
    EXPECT_TRUE(programa->window.close());
    programa.reset();
    programa = deNuevoAlMostrador(shell);
    ASSERT_NE(shell, nullptr);
    cart = programa->startup->container()->get<ui::CartProvider>();
    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(producto).isValid(); }, std::chrono::seconds(20)));
    EXPECT_TRUE(cart->state().isEmpty());
    EXPECT_FALSE(avisos(&programa->window).contains(ui::TicketEnCurso::kRecuperado));
    EXPECT_FALSE(data::TicketEnCursoLocalDataSource(*programa->startup->container()->get<platform::LocalStore>())
                     .leer()
                     .has_value());
}

TEST_F(TicketEnCursoProgramaTest, AnOrderLoadedForEditingComesBackWithItsLinesAsLoadedUntilItIsPaid) {
    // An open take-away order of two orders of tacos ($130), stored before the program starts.
    const QString idVenta = nuevoId();
    admin->from("ventas")
        .insert({{"id_venta", idVenta.toStdString()},
                 {"id_negocio", negocio.toStdString()},
                 {"folio", "E-31"},
                 {"total", 130},
                 {"subtotal", 130},
                 {"monto_pagado", 0},
                 {"estado_venta", "pendiente_pago"},
                 {"estado_pedido", "recibido"},
                 {"tipo_entrega", "llevar"},
                 {"nombre_cliente_mostrador", "Lupita Núñez"},
                 {"creado_en", data::ventas_consultas::instanteUtc(QDateTime::currentDateTime()).toStdString()}})
        .execute();
    admin->from("detalles_venta")
        .insert({{"id_venta", idVenta.toStdString()},
                 {"id_producto", producto.toStdString()},
                 {"cantidad", 2},
                 {"precio_unitario", 65},
                 {"subtotal", 130}})
        .execute();
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);

    // Its detail, "Editar", and one more order of tacos with the ticket's "+".
    ui::PedidoDetalleScreen* detalle = abrirDetalleDelTablero(programa->window, shell, idVenta);
    ASSERT_NE(detalle, nullptr);
    QPushButton* editar = detalle->acciones()->boton(ui::pedido_detalle::Boton::editar);
    ASSERT_NE(editar, nullptr);
    QTest::mouseClick(editar, Qt::LeftButton);
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    ASSERT_TRUE(waitUntil([&] { return cart->state().editingVentaId() == idVenta; }, std::chrono::seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return programa->window.findChild<ui::PedidoDetalleScreen*>() == nullptr; }));
    auto* panel = shell->findChild<ui::TabletCartPanel*>();
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
    ui::QtyStepper* cantidad = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        auto* fila = panel->findChild<QWidget*>(u"linea_"_s + panel->idsLineas().at(0));
        cantidad = fila != nullptr ? fila->findChild<ui::QtyStepper*>() : nullptr;
        return cantidad != nullptr && cantidad->isVisible();
    }));
    QTest::mouseClick(cantidad->plus(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().count() == 3; }));
    const double editado = cart->state().total();
    EXPECT_DOUBLE_EQ(editado, 195);
    programa->startup->container()->get<ui::TicketEnCurso>()->esperarEscrituras();
    ASSERT_NO_FATAL_FAILURE(cerrarConTicket(programa));

    // After the PIN: the same edit of the same order, the lines as loaded kept apart for the kitchen's difference.
    programa = deNuevoAlMostrador(shell);
    ASSERT_NE(shell, nullptr);
    cart = programa->startup->container()->get<ui::CartProvider>();
    ASSERT_TRUE(waitUntil([&] { return cart->state().editingVentaId() == idVenta; }, std::chrono::seconds(20)));
    EXPECT_EQ(cart->state().count(), 3);
    EXPECT_DOUBLE_EQ(cart->state().total(), editado);
    ASSERT_EQ(cart->state().originalItems().size(), 1u);
    EXPECT_EQ(cart->state().originalItems().front().qty, 2);
    EXPECT_EQ(cart->state().itemsAgregadosResumen(), QStringList{u"1× Orden de tacos"_s});
    EXPECT_TRUE(waitUntil([&] { return avisos(&programa->window).contains(ui::TicketEnCurso::kRecuperado); }));
    saveScreenshot(programa->window, u"ticket_en_curso_edicion_recuperada"_s);
    ASSERT_NO_FATAL_FAILURE(cerrarConTicket(programa));

    // Paid on another terminal meanwhile: the edit is not brought back, and nothing of it stays on the device.
    admin->from("ventas")
        .update({{"estado_venta", "Pagada"}, {"monto_pagado", 130}, {"metodo_pago", "efectivo"}})
        .eq("id_venta", idVenta.toStdString())
        .execute();
    programa = deNuevoAlMostrador(shell);
    ASSERT_NE(shell, nullptr);
    cart = programa->startup->container()->get<ui::CartProvider>();
    EXPECT_TRUE(waitUntil([&] { return avisos(&programa->window).contains(ui::TicketEnCurso::kNoRecuperado); },
                          std::chrono::seconds(20)));
    EXPECT_TRUE(cart->state().isEmpty());
    EXPECT_FALSE(cart->state().editingVentaId().has_value());
    programa->startup->container()->get<ui::TicketEnCurso>()->esperarEscrituras();
    EXPECT_FALSE(data::TicketEnCursoLocalDataSource(*programa->startup->container()->get<platform::LocalStore>())
                     .leer()
                     .has_value());
}

// The window narrowed to a phone's width: the phone's layout shows in its box the search the grid is filtered by.
TEST_F(TicketEnCursoProgramaTest, ThePhoneLayoutShowsTheSearchTheGridIsFilteredBy) {
    ui::TabletLayout* shell = nullptr;
    ui::TabletCartPanel* panel = nullptr;
    auto programa = alMostradorConUnProducto(producto, shell, panel);
    ASSERT_NE(shell, nullptr);
    auto catalogo = programa->startup->container()->get<ui::CatalogoProvider>();
    const auto cajaVisible = [] { return widgetVisible<QLineEdit>(u"buscarProducto"_s); };
    ASSERT_TRUE(waitUntil([&] { return cajaVisible() != nullptr; }));
    QTest::keyClicks(cajaVisible(), u"fresca"_s);
    ASSERT_EQ(catalogo->queryBusqueda(), u"fresca"_s);
    programa->window.resize(390, 780);
    const auto cajaTelefono = [] { return widgetVisible<QLineEdit>(u"PosSearchField"_s); };
    ASSERT_TRUE(waitUntil([&] { return cajaTelefono() != nullptr; }, std::chrono::seconds(10)));
    EXPECT_EQ(cajaTelefono()->text(), u"fresca"_s) << "the box says what the grid shows";
    EXPECT_EQ(catalogo->queryBusqueda(), u"fresca"_s);
}

TEST_F(TicketEnCursoProgramaTest, AChangeOfOperatorClearsTheSearchFromTheGridAndTheBox) {
    ui::TabletLayout* shell = nullptr;
    ui::TabletCartPanel* panel = nullptr;
    auto programa = alMostradorConUnProducto(producto, shell, panel);
    ASSERT_NE(shell, nullptr);
    auto catalogo = programa->startup->container()->get<ui::CatalogoProvider>();
    const auto cajaVisible = [] { return widgetVisible<QLineEdit>(u"buscarProducto"_s); };
    ASSERT_TRUE(waitUntil([&] { return cajaVisible() != nullptr; }));
    QTest::keyClicks(cajaVisible(), u"fresca"_s);
    ASSERT_EQ(catalogo->queryBusqueda(), u"fresca"_s);

    // "Relevo de Turno", and the next PIN: the grid shows the whole catalogue and the box is empty.
    programa->startup->container()->get<ui::ActiveEmpleadoProvider>()->logoutEmpleado();
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
    typePin(qobject_cast<ui::PinLoginScreen*>(shown(programa->gates)));
    ASSERT_TRUE(waitUntil([&] { return cajaVisible() != nullptr; }, std::chrono::seconds(30)));
    EXPECT_TRUE(cajaVisible()->text().isEmpty());
    EXPECT_TRUE(catalogo->queryBusqueda().isEmpty()) << catalogo->queryBusqueda().toStdString();
}

} // namespace
} // namespace korvel::test
