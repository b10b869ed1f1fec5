// The agenda, the errand form and the fleet's drivers in the running program: the owner opens "Agenda" from the
// rail and a card opens the order's detail; an errand saved from "Nuevo Mandado" is on the orders board and its
// detail shows the checklist; "Estatus de Repartidores" switches off a driver on the way after the warning.
// Writes the screenshots agenda_programa_*.png.

#include "app/presentation/navigation/pedido_detalle_apertura.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/screens/admin/estatus_repartidores_screen.h"
#include "app/presentation/screens/agenda/agenda_screen.h"
#include "app/presentation/screens/mandados/formulario_mandado_screen.h"
#include "app/presentation/screens/pedidos/pedido_detalle_screen.h"
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_cards.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_checklist_card.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace korvel::test {
namespace {

// Returns the first match that is really on screen. isVisible() is false when an ancestor is
// hidden, so a widget on a covered page is skipped. Null means none is shown yet, which lets the
// waits below poll it.
template <typename T>
T* visible(QWidget& w, const QString& nombre = {}) {
    for (T* c : w.findChildren<T*>(nombre)) {
        if (c->isVisible()) {
            return c;
        }
    }
    return nullptr;
}

// Widgets added to a shown layout show on the next turn of the event loop: wait for the one that is shown.
template <typename T>
T* esperar(QWidget& w, const QString& nombre = {}) {
    // The result of waitUntil is dropped on purpose of the return value: on a timeout encontrado
    // is still null, and that null is what the caller gets.
    T* encontrado = nullptr;
    waitUntil([&] { return (encontrado = visible<T>(w, nombre)) != nullptr; });
    return encontrado;
}

// Stores an appointment, a fleet with one approved driver, an order on its way and a customer
// before the program starts, so the screens find them on their first load. A row is inserted
// before the rows that carry its id.
class AgendaProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        const QDate hoy = QDate::currentDate();
        // Two days ahead, unless that leaves the current month: on 30 January the sum is 1
        // February, so today is used. The appointment thus stays in the current month, the one
        // whose card the test looks for.
        const QDate dia = hoy.addDays(2).month() == hoy.month() ? hoy.addDays(2) : hoy;
        // The appointment is at 23:30 local time, converted to UTC for storage. The late hour
        // keeps it ahead of the clock for nearly the whole day, even when dia has fallen back to
        // today.
        admin->from("ventas")
            .insert(
                {{"id_venta", cita.toStdString()},
                 {"id_negocio", negocio.toStdString()},
                 {"folio", "AG-9"},
                 {"tipo_entrega", "agendar"},
                 {"total", 320.0},
                 {"monto_pagado", 100.0},
                 {"nombre_cliente_mostrador", "Fernanda Castillo"},
                 {"telefono_cliente", "5512349876"},
                 {"agendado_para", QDateTime(dia, QTime(23, 30)).toUTC().toString(Qt::ISODateWithMs).toStdString()}})
            .execute();
        admin->from("flotillas")
            .insert({{"id", flotilla.toStdString()}, {"id_administrador", uid.toStdString()}, {"nombre", "Reparto"}})
            .execute();
        crearPerfil(repartidor, {{"display_name", "Iván Moto"}, {"rol", "repartidor"}});
        // The driver starts as "aprobado"; the last wait of the test looks for the change to
        // "suspendido".
        admin->from("repartidores")
            .insert({{"id", repartidor.toStdString()},
                     {"id_flotilla", flotilla.toStdString()},
                     {"estado_aprobacion", "aprobado"}})
            .execute();
        // This order ties the driver to a delivery under way, the condition for the warning when
        // his access is switched off.
        admin->from("ventas")
            .insert({{"id_negocio", negocio.toStdString()},
                     {"folio", "R-5"},
                     {"estado_pedido", "en camino"},
                     {"estado_venta", "pagada"},
                     {"tipo_entrega", "domicilio"},
                     {"id_repartidor", repartidor.toStdString()}})
            .execute();
        cliente = nuevoId();
        admin->from("clientes")
            .insert({{"id", cliente.toStdString()}, {"nombre_completo", "Marta Ruiz"}, {"telefono", "3311223344"}})
            .execute();
    }

    // Finds the page stack now on screen, or null. The answer depends on what is shown at that
    // moment, so it is asked for again at each use instead of being kept.
    static ui::PageStack* pila(Programa& programa) {
        for (auto* p : programa.window.findChildren<ui::PageStack*>()) {
            if (p->isVisible()) {
                return p;
            }
        }
        return nullptr;
    }

    // Waits up to 20 seconds for a page of type T to show, since a page may load data first. It
    // returns null on a timeout, so callers assert before using the pointer.
    template <typename T>
    static T* abierta(Programa& programa) {
        T* pantalla = nullptr;
        waitUntil([&] { return (pantalla = visible<T>(programa.window)) != nullptr; }, std::chrono::seconds(20));
        return pantalla;
    }

    // Member initialisers run again for each test, because the framework builds a new fixture
    // object per test. The ids are therefore new in each run and rows of two runs don't collide.
    const QString cita = nuevoId();
    const QString flotilla = nuevoId();
    const QString repartidor = nuevoId();
    QString cliente;
};

TEST_F(AgendaProgramaTest, AgendaErrandAndDriversFromTheRail) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);

    // "Agenda": the month's appointment; its card opens the order.
    ASSERT_TRUE(waitUntil([&] { return shell->rail()->tile(u"agenda"_s) != nullptr; }, std::chrono::seconds(20)));
    // The wait above has proved the tile exists; the rail is asked for it again here, so no
    // pointer is held while the rail may still change.
    QTest::mouseClick(shell->rail()->tile(u"agenda"_s), Qt::LeftButton);
    auto* agenda = abierta<ui::AgendaScreen>(*programa);
    ASSERT_NE(agenda, nullptr);
    // The lambda assigns the card it finds, so once the wait succeeds tarjeta is the visible card
    // and not null.
    ui::PedidoAgendadoCard* tarjeta = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tarjeta = visible<ui::PedidoAgendadoCard>(*agenda)) != nullptr; },
                          std::chrono::seconds(20)));
    // Lets pending layout and paint events run, so the picture shows the card in its final place.
    QCoreApplication::processEvents();
    saveScreenshot(programa->window, u"agenda_programa_mes"_s);
    // Without a position the click would go to the centre of the card; this one lands near its top
    // left corner.
    QTest::mouseClick(tarjeta, Qt::LeftButton, {}, QPoint(30, 20));
    auto* detalle = abierta<ui::PedidoDetalleScreen>(*programa);
    ASSERT_NE(detalle, nullptr);
    ASSERT_TRUE(waitUntil([&] { return visible<QLabel>(*detalle) != nullptr; }));
    saveScreenshot(programa->window, u"agenda_programa_detalle"_s);
    // Both the agenda and the detail opened from it leave the stack, so the next section starts
    // from the root page.
    pila(*programa)->popToRoot();

    // "Nuevo Mandado": the customer in the cart, two tasks, saved; closed from its dialog.
    ASSERT_TRUE(waitUntil([&] { return shell->rail()->tile(u"mandados"_s) != nullptr; }, std::chrono::seconds(20)));
    // Taken from the program's own container, so that the test fills the cart the program works
    // with. The customer has to be set before the tile is clicked, so the form finds it when it
    // opens.
    auto carrito = programa->startup->container()->get<ui::CartProvider>();
    carrito->setClienteYDireccion(cliente, u"Marta Ruiz"_s, u"3311223344"_s, std::nullopt, std::nullopt);
    QTest::mouseClick(shell->rail()->tile(u"mandados"_s), Qt::LeftButton);
    auto* form = abierta<ui::FormularioMandadoScreen>(*programa);
    ASSERT_NE(form, nullptr);
    // The field belongs to a page that has just been added, so it is waited for. The same pointer
    // then serves both tasks.
    auto* tarea = esperar<QLineEdit>(*form, u"nuevaTarea"_s);
    QTest::keyClicks(tarea, u"Comprar tortillas"_s);
    // Return adds the task. The second text is typed with no clearing in between, so the form must
    // empty the field itself and keep it in place.
    QTest::keyClick(tarea, Qt::Key_Return);
    QTest::keyClicks(tarea, u"Recoger paquete"_s);
    QTest::keyClick(tarea, Qt::Key_Return);
    QTest::mouseClick(esperar<QAbstractButton>(*form, u"registrarMandado"_s), Qt::LeftButton);
    // If the dialog never shows, the notices on screen are joined into the failure message, which
    // tells why the save was refused.
    ASSERT_TRUE(waitUntil([&] { return form->dialogoExito() != nullptr && form->dialogoExito()->isVisible(); },
                          std::chrono::seconds(20)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    // The first seven characters of the label come before the folio and are cut off, leaving the
    // bare value that the orders carry. It must be read while the dialog is still open.
    const QString folio = form->dialogoExito()->findChild<QLabel*>(u"folioMandado"_s)->text().mid(7);
    saveScreenshot(*form->dialogoExito(), u"agenda_programa_mandado"_s);
    QTest::mouseClick(form->dialogoExito()->findChild<QAbstractButton*>(u"cerrarExito"_s), Qt::LeftButton);

    // On the orders board, and its detail carries the checklist.
    QTest::mouseClick(shell->rail()->tile(u"orders"_s), Qt::LeftButton);
    auto pedidos = programa->startup->container()->get<ui::PedidosProvider>();
    QString idMandado;
    // The dialog gives a folio but not an id, so the id is looked up in the provider's list. It
    // stays empty until the new order arrives there, and the wait polls until then.
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& v : pedidos->ventas()) {
                if (v.folio == folio) {
                    idMandado = v.idVenta;
                }
            }
            return !idMandado.isEmpty();
        },
        std::chrono::seconds(30)));
    // The detail is opened by id through the navigation function, without looking for the card on
    // the board.
    ASSERT_TRUE(ui::abrirPedidoDetalle(shell, idMandado));
    ui::PedidoChecklistCard* checklist = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (checklist = visible<ui::PedidoChecklistCard>(programa->window)) != nullptr; },
                          std::chrono::seconds(20)));
    // The 2 in the title is the number of tasks typed above, so a lost or doubled Return would
    // show here.
    EXPECT_EQ(checklist->findChild<QLabel*>(u"tituloChecklist"_s)->text(), u"TAREAS DEL MANDADO (2)"_s);
    QCoreApplication::processEvents();
    saveScreenshot(programa->window, u"agenda_programa_checklist"_s);
    pila(*programa)->popToRoot();

    // "Estatus de Repartidores": switching off the driver on the way asks first.
    QTest::mouseClick(shell->rail()->tile(u"repartidores_estatus"_s), Qt::LeftButton);
    auto* flota = abierta<ui::EstatusRepartidoresScreen>(*programa);
    ASSERT_NE(flota, nullptr);
    // The lookup takes the first visible switch with this name; SetUp adds one driver to the
    // fleet.
    ui::ToggleSwitch* interruptor = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (interruptor = visible<ui::ToggleSwitch>(*flota, u"interruptorAcceso"_s)); },
                          std::chrono::seconds(20)));
    // The click has to bring up the warning, because order R-5 is "en camino" with this driver.
    // The access is switched off by the button inside the warning.
    QTest::mouseClick(interruptor, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return flota->advertencia() != nullptr && flota->advertencia()->isVisible(); },
                          std::chrono::seconds(20)));
    saveScreenshot(programa->window, u"agenda_programa_advertencia"_s);
    QTest::mouseClick(flota->advertencia()->findChild<QAbstractButton*>(u"apagarAcceso"_s), Qt::LeftButton);
    // The stored row is read with the admin client, so the check doesn't rest on what the screen
    // shows. The query is repeated because the write ends some time after the click.
    ASSERT_TRUE(waitUntil(
        [&] {
            const Json fila =
                admin->from("repartidores").select("estado_aprobacion").eq("id", repartidor.toStdString()).single();
            return fila["estado_aprobacion"] == "suspendido";
        },
        std::chrono::seconds(20)));
}

} // namespace
} // namespace korvel::test
