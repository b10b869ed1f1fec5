// Reservations in the running program against the stand-in: from the counter's tables screen a booking is
// made for today with a customer, a pre-ordered dish and a table (the table another booking holds at that
// hour is offered greyed out and cannot be chosen), its voucher reaches the cash printer, and seating it
// fills the empty cart with the pre-order at its table.

#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/virtual_printer.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/screens/mesas/selector_mesas_page.h"
#include "app/presentation/screens/reservaciones/confirmacion_reservacion_modal.h"
#include "app/presentation/screens/reservaciones/crear_reservacion_modal.h"
#include "app/presentation/screens/reservaciones/reservacion_carrito_picker_page.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"
#include "tests/integration/mesas_programa.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/widget_visible.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>

namespace korvel::test {
namespace {

using std::chrono::seconds;

// Without a name it looks for a widget by type alone, which is how the test finds dialogs and
// pages; with the default type it looks by name alone.
template <typename T = QWidget>
T* visible(const QString& nombre = {}) {
    return widgetVisible<T>(nombre);
}

// Waits for a visible button of that name (rows are shown on the next turn of the event loop) and taps it.
bool tocarBoton(const QString& nombre) {
    QAbstractButton* b = nullptr;
    // The search is repeated for up to ten seconds and the lambda stores the button it finds. A
    // failure returns false as well as being recorded, so a caller's ASSERT_TRUE stops the test
    // there.
    if (!waitUntil([&] { return (b = visible<QAbstractButton>(nombre)) != nullptr; }, seconds(10))) {
        ADD_FAILURE() << "no button " << nombre.toStdString();
        return false;
    }
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

// Several labels may share the name, so hidden ones are passed over; the result is empty when none
// is visible.
QString textoDe(QWidget* en, const QString& nombre) {
    for (auto* l : en->findChildren<QLabel*>(nombre)) {
        if (l->isVisible()) {
            return l->text();
        }
    }
    return {};
}

// Seeds one area with two tables, one product and a booking that holds Mesa 1 today at 13:00. This
// leaves Mesa 2 as the only table a new booking at that hour can take.
class ReservacionesProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-prueba", "Caja", "cajero", false));
        const std::string n = negocio.toStdString();
        admin->from("areas_mesas")
            .insert({{"id_area", area.toStdString()}, {"id_negocio", n}, {"nombre", "Salón"}, {"orden", 0}})
            .execute();
        Json filas = Json::array();
        // The last value is the horizontal position. At 80 wide, Mesa 1 spans 2200 to 2280 and
        // Mesa 2 starts at 2400, so the tables do not overlap on the plan.
        const std::vector<std::tuple<QString, std::string, int>> mesas = {{mesaTomada, "Mesa 1", 2200},
                                                                          {mesaLibre, "Mesa 2", 2400}};
        for (const auto& [id, nombre, x] : mesas) {
            filas.push_back({{"id_mesa", id.toStdString()},
                             {"id_negocio", n},
                             {"id_area", area.toStdString()},
                             {"nombre_mesa", nombre},
                             {"pos_x", x},
                             {"pos_y", 2300},
                             {"ancho", 80},
                             {"alto", 80},
                             {"estatus", "libre"}});
        }
        admin->from("mesas").insert(filas).execute();
        admin->from("productos")
            .insert(
                {{"id", producto.toStdString()}, {"id_negocio", n}, {"nombre", "Pastel de elote"}, {"precio_base", 45}})
            .execute();
        // Mesa 1 is booked today at one, the hour a new form starts at.
        const QDateTime unaDeLaTarde(QDate::currentDate(), QTime(13, 0), Qt::LocalTime);
        // One o'clock is local time and is converted to UTC for storage: at UTC-6 it is stored as
        // 19:00. Writing 13:00 as UTC would move the booking to another hour and Mesa 1 could
        // appear free.
        admin->from("reservaciones")
            .insert({{"id_negocio", n},
                     {"nombre_cliente", "Familia Ortiz"},
                     {"fecha_hora", unaDeLaTarde.toUTC().toString(Qt::ISODateWithMs).toStdString()},
                     {"numero_personas", 6},
                     {"id_mesa", mesaTomada.toStdString()},
                     {"mesas_ids", Json::array({mesaTomada.toStdString()})},
                     {"estatus", "confirmada"}})
            .execute();
    }

    // Returns every booking of the business, including the seeded one, so callers pick theirs by
    // customer name or id.
    Json reservaciones() {
        return admin->from("reservaciones").select("*").eq("id_negocio", negocio.toStdString()).execute();
    }

    // Chips are named after their table's id. Only a visible one counts, and the result is null
    // while there is none, so callers can poll it.
    static QPushButton* chipMesa(QWidget* hoja, const QString& id) {
        for (auto* c : hoja->findChildren<QPushButton*>(u"mesa_"_s + id)) {
            if (c->isVisible()) {
                return c;
            }
        }
        return nullptr;
    }

    // Made with the fixture, so the rows seeded in SetUp and the checks in the test share the same
    // ids.
    const QString area = nuevoId();
    const QString mesaTomada = nuevoId();
    const QString mesaLibre = nuevoId();
    const QString producto = nuevoId();
};

TEST_F(ReservacionesProgramaTest, ABookingAvoidsATakenTablePrintsItsVoucherAndSeatsItsPreOrder) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    auto* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    auto* pagina = abrirMesasDelMostrador(programa->window, shell, mesaLibre);
    ASSERT_NE(pagina, nullptr);

    // "Reservaciones" → "Nueva reservación": today at one, Mesa 1 taken by the other booking.
    ASSERT_TRUE(tocarBoton(u"reservaciones"_s));
    ASSERT_TRUE(tocarBoton(u"nuevaReservacion"_s));
    ui::CrearReservacionSheet* hoja = nullptr;
    // The lambda keeps the form it found; `hoja` is used until the booking is stored.
    ASSERT_TRUE(waitUntil([&] { return (hoja = visible<ui::CrearReservacionSheet>()) != nullptr; }));
    QPushButton* tomada = nullptr;
    // The chip may show before the day's bookings are known, so the wait is for a disabled chip
    // and not merely for its presence.
    ASSERT_TRUE(waitUntil([&] {
        tomada = chipMesa(hoja, mesaTomada);
        return tomada != nullptr && !tomada->isEnabled();
    }));
    EXPECT_EQ(tomada->text(), u"Mesa 1 · Ocupada"_s);
    // A click on the disabled chip must change nothing: the summary still says that no table is
    // assigned. Only then is the free table chosen.
    QTest::mouseClick(tomada, Qt::LeftButton);
    EXPECT_EQ(textoDe(hoja, u"resumenMesas"_s), u"Sin mesa (asignar al llegar)"_s);
    QTest::mouseClick(chipMesa(hoja, mesaLibre), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return textoDe(hoja, u"resumenMesas"_s) == u"1 mesa: Mesa 2"_s; }));

    // The customer through the identification dialog.
    ASSERT_TRUE(tocarBoton(u"tarjetaCliente"_s));
    ui::ModalIdentificarCliente* cliente = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cliente = visible<ui::ModalIdentificarCliente>()) != nullptr; }));
    // Only the name is filled in; the dialog is confirmed without any other detail.
    QTest::keyClicks(cliente->findChild<QLineEdit*>(u"nombre"_s), u"Ana Rivera"_s);
    QTest::mouseClick(cliente->findChild<QPushButton*>(u"confirmar"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return textoDe(hoja, u"clienteTitulo"_s) == u"Ana Rivera"_s; }, seconds(20)));

    // A pre-ordered dish from the picker.
    ASSERT_TRUE(tocarBoton(u"crearCarrito"_s));
    ui::ReservacionCarritoPickerPage* picker = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // SetUp stored a single product, so one shown product means the picker has loaded and row
        // 0 can be tapped.
        picker = visible<ui::ReservacionCarritoPickerPage>();
        return picker != nullptr && picker->productosMostrados() == 1;
    }));
    // Item views lay out their items lazily. Forcing the layout now makes visualRect give the real
    // place of the first product for the click.
    picker->grid()->doItemsLayout();
    QTest::mouseClick(picker->grid()->viewport(), Qt::LeftButton, {},
                      picker->grid()->visualRect(picker->grid()->model()->index(0, 0)).center());
    // The tap must have added one line before the pre-order is saved; otherwise an empty one would
    // go back to the form.
    ASSERT_EQ(picker->lineas().size(), 1u);
    ASSERT_TRUE(tocarBoton(u"guardarCarritoAncho"_s));
    ASSERT_TRUE(waitUntil([&] { return visible<ui::ReservacionCarritoPickerPage>() == nullptr; }));
    // Back on the form, which shows the pre-order and keeps the table chosen.
    ASSERT_TRUE(waitUntil([&] { return textoDe(hoja, u"resumenCarrito"_s).startsWith(u"Carrito configurado"_s); }));
    EXPECT_EQ(textoDe(hoja, u"resumenMesas"_s), u"1 mesa: Mesa 2"_s);
    // Compares the part of the chip that is really visible with its full height: a chip 40 high
    // with only 25 showing would fail. It waits because the form may still be scrolling or laying
    // out after the picker closes.
    EXPECT_TRUE(waitUntil([&] {
        auto* chip = chipMesa(hoja, mesaLibre);
        return chip != nullptr && chip->visibleRegion().boundingRect().height() == chip->height();
    })) << "the table chips are shown whole";
    saveScreenshot(programa->window, u"reservaciones_programa_formulario"_s);

    // Stored on the free table; the voucher goes to the cash printer.
    ASSERT_TRUE(tocarBoton(u"guardarReservacion"_s));
    ui::ConfirmacionReservacionModal* confirmacion = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirmacion = visible<ui::ConfirmacionReservacionModal>()) != nullptr; },
                          seconds(20)));
    // Starts as a JSON null, so is_object() stays false until the new customer's row is copied
    // into it. The seeded booking is skipped by its name.
    Json nueva;
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& r : reservaciones()) {
            if (r["nombre_cliente"] == "Ana Rivera") {
                nueva = r;
            }
        }
        return nueva.is_object();
    }));
    EXPECT_EQ(nueva["mesas_ids"], Json::array({mesaLibre.toStdString()}));
    EXPECT_EQ(nueva["estatus"], "pendiente");
    // The type is checked first and fatally, so the size below is that of a list of lines.
    ASSERT_TRUE(nueva["carrito_draft"].is_array());
    EXPECT_EQ(nueva["carrito_draft"].size(), 1u);
    // The spy is created before the print button is tapped, so the voucher's job cannot arrive
    // unnoticed.
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    ASSERT_TRUE(tocarBoton(u"imprimirTicket"_s));
    ASSERT_TRUE(waitUntil([&] { return trabajos.count() == 1; }, seconds(20)));
    // The first signal's first argument is the stored job, whose raw bytes are decoded back into
    // text lines.
    const auto trabajo = trabajos.at(0).at(0).value<platform::escpos::VirtualPrinterJob>();
    const QString voucher =
        platform::escpos::Decoder(platform::escpos::PaperSize::mm80).decode(trabajo.stream).textLines().join(u'\n');
    EXPECT_TRUE(voucher.contains(u"Mesa 2"_s)) << voucher.toStdString();
    EXPECT_TRUE(voucher.contains(u"Pastel de elote"_s)) << voucher.toStdString();
    saveScreenshot(programa->window, u"reservaciones_programa_confirmacion"_s);
    // Closes the confirmation before the tables screen is used again.
    ASSERT_TRUE(tocarBoton(u"listo"_s));

    // Seated from the agenda the calendar button opens: the empty cart takes the pre-order at Mesa 2.
    ASSERT_TRUE(tocarBoton(u"reservaciones"_s));
    QAbstractButton* sentar = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Every booking card has the same object name, and the seeded booking may have one
            // too. The card is therefore recognised by its customer label, and the button is taken
            // from inside that card.
            for (auto* tarjeta : QApplication::allWidgets()) {
                if (tarjeta->objectName() != u"reservacionCard"_s || !tarjeta->isVisible()) {
                    continue;
                }
                auto* nombre = tarjeta->findChild<QLabel*>(u"nombre"_s);
                if (nombre != nullptr && nombre->text() == u"Ana Rivera"_s) {
                    sentar = tarjeta->findChild<QAbstractButton*>(u"sentar"_s);
                    return sentar != nullptr;
                }
            }
            return false;
        },
        seconds(20)));
    QTest::mouseClick(sentar, Qt::LeftButton);
    // Seating asks a question first; the cart is filled only after it is answered.
    QWidget* pregunta = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pregunta = visible<QWidget>(u"SentarComensal"_s)) != nullptr; }));
    ASSERT_TRUE(tocarBoton(u"respuesta1"_s));
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    // The cart was never touched in this test, so its single item can only come from the
    // pre-order. The product, table and customer are then compared with the booking.
    ASSERT_TRUE(waitUntil([&] { return cart->state().items().size() == 1u; }, seconds(20)));
    EXPECT_EQ(cart->state().items()[0].producto.id, producto);
    EXPECT_EQ(cart->state().mesaId(), mesaLibre);
    EXPECT_EQ(cart->state().clienteNombre(), u"Ana Rivera"_s);
    EXPECT_EQ(visible<QWidget>(u"DescartarTicket"_s), nullptr) << "an empty cart is not asked about";
    // The cart filling does not prove that the change was stored, so the booking is read back by
    // its id until its status is "sentada".
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& r : reservaciones()) {
                if (r["id"] == nueva["id"]) {
                    return r["estatus"] == "sentada";
                }
            }
            return false;
        },
        seconds(20)));
    // Seating also leaves the tables page, so the last screenshot shows the counter.
    ASSERT_TRUE(waitUntil([&] { return visible<ui::SelectorMesasPage>() == nullptr; }, seconds(20)));
    saveScreenshot(programa->window, u"reservaciones_programa_sentada"_s);
}

} // namespace
} // namespace korvel::test
