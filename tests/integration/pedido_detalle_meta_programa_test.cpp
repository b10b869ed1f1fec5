// A cashier at the running program against the stand-in: the order detail shows the full meta card; she changes a
// paid delivery's payment method (once, with its activity entry), names its driver, copies the driver's message,
// moves an appointment, and takes a car wash through its phases with a photo on the wide vehicle card.
// Writes programa_detalle_meta_*.png.

#include "app/core/services/r2_storage_service.h"
#include "app/data/datasources/remote/meta_pedido_remote_data_source.h"
#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/platform/backend/backend_client.h"
#include "app/presentation/screens/pedidos/pedido_detalle_screen.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_vehiculo_desktop_card.h"
#include "app/presentation/screens/pedidos/widgets/meta/dialogo_cambiar_cita.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_dialogs.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_direccion_section.h"
#include "app/presentation/screens/pedidos/widgets/meta/pedido_meta_card.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/pedidos_tablero.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>

namespace korvel::test {
namespace {

using std::chrono::seconds;

// Stands in for the image picker and hands over a fixed picture from disk, so no file dialog or
// camera opens during the run. The parent widget and the requested source are ignored, while the
// request itself is passed on to prepararJpeg.
class PickerDeArchivo : public platform::ImagePicker {
public:
    explicit PickerDeArchivo(QString archivo) : _archivo(std::move(archivo)) {}
    std::optional<QString> pickImage(QWidget*, platform::OrigenImagen, const platform::PedidoImagen& p) override {
        return prepararJpeg(_archivo, p);
    }

private:
    QString _archivo;
};

// Puts orders and lines into the backend and drives the detail screen through lookups that skip
// hidden widgets. The test follows one pattern: press a button, wait until the backend holds the
// change, then wait until the screen shows it. Widgets are mostly found again for each step,
// because a reload can replace them.
class PedidoDetalleMetaProgramaTest : public ProgramaTest {
protected:
    // The caller gives just the fields that matter to its case. The object is taken by value and
    // completed here, and the id, business, folio and creation time set here replace keys of the
    // same name.
    QString pedido(const QString& folio, Json extra) {
        const QString id = nuevoId();
        extra["id_venta"] = id.toStdString();
        extra["id_negocio"] = negocio.toStdString();
        extra["folio"] = folio.toStdString();
        extra["creado_en"] = data::ventas_consultas::instanteUtc(QDateTime::currentDateTime()).toStdString();
        admin->from("ventas").insert(extra).execute();
        return id;
    }
    // One unit, so the price is also the line's subtotal. It is written as given and need not
    // match the product's base price: the torta is listed at 85 and sold here at 300.50.
    void linea(const QString& idVenta, const QString& producto, double precio) {
        admin->from("detalles_venta")
            .insert({{"id_detalle", nuevoId().toStdString()},
                     {"id_venta", idVenta.toStdString()},
                     {"id_producto", producto.toStdString()},
                     {"cantidad", 1},
                     {"precio_unitario", precio},
                     {"subtotal", precio}})
            .execute();
    }
    Json venta(const QString& id) {
        return admin->from("ventas").select("*").eq("id_venta", id.toStdString()).execute()[0];
    }
    // More than one button may carry the same name when a card has been rebuilt, so the visible
    // one is taken; null means there is none yet, which the waits count on.
    static QPushButton* boton(ui::PedidoDetalleScreen* detalle, const QString& nombre) {
        for (auto* b : detalle->findChildren<QPushButton*>(nombre)) {
            if (b->isVisible()) {
                return b;
            }
        }
        return nullptr;
    }
    // Finds a dialog or card by its type anywhere in the window. Closed dialogs that still exist
    // are hidden and so passed over.
    template <typename T>
    static T* visible(QWidget& ventana) {
        for (auto* w : ventana.findChildren<T*>()) {
            if (w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    }
    // Looked up after the pause: a holder's notice may rebuild the card meanwhile.
    static void pulsar(const std::function<QPushButton*()>& buscar) {
        // Longer than the double-click interval, so two presses in a row, such as a payment tile
        // and then the confirm button, stay two single clicks.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QPushButton* b = nullptr;
        // The lookup runs again at each poll, and the click goes to the widget found last. A
        // failed ASSERT leaves just this helper; the test goes on until its next wait for the
        // result of the press.
        ASSERT_TRUE(waitUntil([&] { return (b = buscar()) != nullptr; }, seconds(10)));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The board again and another order's detail (the one showing that order).
    ui::PedidoDetalleScreen* abrir(Programa& programa, ui::TabletLayout* shell, const QString& id) {
        // With no card for this order it returns null without a click, and the caller's ASSERT_NE
        // ends the test.
        const TarjetaEnTablero tarjeta = tarjetaDelTablero(shell, id);
        if (!tarjeta) {
            return nullptr;
        }
        auto* vista = tarjeta.lista->lista();
        // visualRect answers in the coordinates of the viewport, which is why the click goes there
        // and not to the list itself. The point is centred across and 24 pixels below the top edge
        // whatever the card's height: a card that starts at y = 200 is clicked at y = 224.
        const QRect celda = vista->visualRect(vista->model()->index(tarjeta.fila, 0));
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, QPoint(celda.center().x(), celda.top() + 24));
        ui::PedidoDetalleScreen* detalle = nullptr;
        const bool abierto = waitUntil(
            [&] {
                // More than one detail screen can exist at once, so being visible is not enough:
                // the loaded order must be the one asked for. The check that a detail is loaded
                // stands before the read of its id, which needs it.
                for (auto* d : programa.window.findChildren<ui::PedidoDetalleScreen*>()) {
                    if (d->isVisible() && d->acciones() != nullptr && d->carga()->detalle() &&
                        d->carga()->detalle()->venta.idVenta == id) {
                        detalle = d;
                        return true;
                    }
                }
                return false;
            },
            seconds(20));
        if (!abierto) {
            ADD_FAILURE() << "the detail opens from the card";
        }
        return detalle;
    }

    // Shared by the products and the lines that sell them; a new fixture object gives new ids.
    const QString lavado = nuevoId();
    const QString torta = nuevoId();
};

// Three orders are seeded before the program starts and visited in turn: a paid delivery, an
// appointment and a car wash. The later ones are opened from the board with abrir, which leaves
// the previous detail behind.
TEST_F(PedidoDetalleMetaProgramaTest, ACashierCorrectsAnOrderAndTakesACarWashThroughItsPhases) {
    crearEmpleado("Lupita", "cajero", "615243");
    for (const auto& [id, nombre, precio, modalidad] :
         {std::tuple{torta, "Torta ahogada", 85.0, ""}, std::tuple{lavado, "Lavado completo", 150.0, "autolavado"}}) {
        Json p{{"id", id.toStdString()},
               {"id_negocio", negocio.toStdString()},
               {"nombre", nombre},
               {"precio_base", precio}};
        // modalidad is a plain C string, so its first character tells whether there is any text.
        // The car wash carries "autolavado" and is therefore stored as a service with that
        // modality.
        if (*modalidad != '\0') {
            p["tipo_producto"] = "servicio";
            p["modalidad_servicio"] = modalidad;
        }
        admin->from("productos").insert(p).execute();
    }
    // The amounts agree with each other: 300.50 for the goods plus 50 for delivery make 350.50,
    // all of it paid. The payment method starts as cash so that the change to card can be seen.
    const QString entrega = pedido(u"D-71"_s, {{"total", 350.50},
                                               {"subtotal", 300.50},
                                               {"costo_envio", 50},
                                               {"monto_pagado", 350.50},
                                               {"metodo_pago", "efectivo"},
                                               {"estado_venta", "Pagada"},
                                               {"estado_pedido", "preparado"},
                                               {"tipo_entrega", "domicilio"},
                                               {"nombre_cliente_mostrador", "Carlos Méndez"},
                                               {"telefono_cliente", "33 1234 5678"},
                                               {"direccion_entrega_snapshot", "Av. Juárez 10, Centro"},
                                               {"nombre_destinatario", "Ana López"},
                                               {"telefono_destinatario", "3311112222"}});
    linea(entrega, torta, 300.50);
    // Today at 9:00 local time, sent to the backend as a UTC instant. The date is used again below
    // to build the expected new time.
    const QDateTime cita = QDateTime(QDate::currentDate(), QTime(9, 0));
    const QString agendada =
        pedido(u"A-72"_s, {{"total", 150},
                           {"subtotal", 150},
                           {"tipo_entrega", "agendar"},
                           {"nombre_cliente_mostrador", "Carlos Méndez"},
                           {"agendado_para", data::ventas_consultas::instanteUtc(cita).toStdString()}});
    linea(agendada, torta, 150);
    // The vehicle is a nested object inside the order. The photo step later adds a key to it, and
    // the model given here shows whether the other keys survived.
    const QString auto_ =
        pedido(u"L-73"_s,
               {{"total", 150},
                {"subtotal", 150},
                {"tipo_entrega", "local"},
                {"nombre_cliente_mostrador", "Carlos Méndez"},
                {"telefono_cliente", "3312345678"},
                {"numero_tapetes", 4},
                {"observaciones_recepcion", "Rayón en la puerta trasera"},
                {"vehiculo_snapshot", {{"marca_modelo", "Nissan X-Trail"}, {"color", "Gris"}, {"placa", "JAL-123"}}}});
    // The one line with the "autolavado" product; the other two orders sell the torta.
    linea(auto_, lavado, 150);

    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, seconds(20)));
    // The PIN given to crearEmpleado above, so the corrections are made as the cashier.
    QTest::keyClicks(shown(gates), u"615243"_s);
    ui::AperturaCajaScreen* apertura = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // The screen must be both visible and idle before the amount is entered, and the null
            // check has to come before the calls on it.
            apertura = programa->window.findChild<ui::AperturaCajaScreen*>();
            return showing(gates, u"HomeScreen"_s) && apertura != nullptr && apertura->isVisible() &&
                   !apertura->ocupado();
        },
        seconds(20)));
    abrirCajaConPrimerMonto(programa->window);
    ui::TabletLayout* shell = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            shell = programa->window.findChild<ui::TabletLayout*>();
            return shell != nullptr && shell->isVisible();
        },
        seconds(30)));

    // The paid delivery: the full card with its rows and the address block.
    ui::PedidoDetalleScreen* detalle = abrirDetalleDelTablero(programa->window, shell, entrega);
    ASSERT_NE(detalle, nullptr);
    // The order has a single line, so one draft means that the detail has finished loading.
    ASSERT_TRUE(waitUntil([&] { return detalle->carga()->detalle()->drafts.size() == 1; }, seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return visible<ui::PedidoMetaCard>(programa->window) != nullptr; }));
    QTest::qWait(150);
    saveScreenshot(programa->window, u"programa_detalle_meta_entrega"_s);

    // Payment method: cash to card, once, with its trace.
    pulsar([&] { return boton(detalle, u"cambiarMetodoPago"_s); });
    ui::DialogoMetodoPago* metodo = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (metodo = visible<ui::DialogoMetodoPago>(programa->window)) != nullptr; }));
    saveScreenshot(programa->window, u"programa_detalle_meta_metodo"_s);
    // Picking the tile just selects the method; the order is saved by the confirm press that
    // follows.
    pulsar([&] { return metodo->tile(domain::MetodoPago::tarjeta); });
    pulsar([&] { return metodo->confirmar(); });
    // Read from the backend, so a change that merely shows on screen would not pass.
    ASSERT_TRUE(waitUntil([&] { return venta(entrega)["metodo_pago"] == "tarjeta"; }, seconds(20)));
    // The activity entry is polled apart from the order, since the two need not appear at the same
    // moment.
    ASSERT_TRUE(waitUntil(
        [&] {
            return admin->from("registro_actividad")
                       .select("*")
                       .eq("id_venta", entrega.toStdString())
                       .eq("tipo_evento", "modificacion_pedido")
                       .execute()
                       .size() == 1;
        },
        seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return avisos(&programa->window).contains(u"Método de pago actualizado a TARJETA"_s); },
                          seconds(20)));

    // The driver.
    ASSERT_TRUE(waitUntil([&] { return boton(detalle, u"asignarRepartidor"_s) != nullptr; }, seconds(20)));
    pulsar([&] { return boton(detalle, u"asignarRepartidor"_s); });
    ui::DialogoRepartidorLocal* repartidor = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (repartidor = visible<ui::DialogoRepartidorLocal>(programa->window)) != nullptr; }));
    // The name typed here is checked twice: in the stored order and then in the copy the screen
    // has loaded.
    QTest::keyClicks(repartidor->campo(), u"Beto"_s);
    pulsar([&] { return repartidor->guardar(); });
    ASSERT_TRUE(waitUntil([&] { return venta(entrega)["nombre_repartidor"] == "Beto"; }, seconds(20)));

    // The driver's message on the clipboard.
    ASSERT_TRUE(waitUntil(
        [&] {
            // The backend already has the name, but the screen may still hold the order from
            // before. The press waits until the button is there and the loaded order names the
            // driver.
            auto* b = boton(detalle, u"copiarRepartidor"_s);
            return b != nullptr && detalle->carga()->detalle()->venta.nombreRepartidor == u"Beto"_s;
        },
        seconds(20)));
    // Emptied first, so that text left by something else cannot satisfy the wait.
    QGuiApplication::clipboard()->clear();
    pulsar([&] { return boton(detalle, u"copiarRepartidor"_s); });
    ASSERT_TRUE(
        waitUntil([&] { return QGuiApplication::clipboard()->text().startsWith(u"📦 *PEDIDO #D-71*"_s); }, seconds(20)));
    const QString mensaje = QGuiApplication::clipboard()->text();
    // Ties the earlier steps together: the total includes delivery, 300.50 + 50, and the method is
    // the card chosen a moment ago, not the cash the order began with.
    EXPECT_TRUE(mensaje.contains(u"💵 *Total:* $350.50 (TARJETA)"_s)) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(u"• 1x Torta ahogada"_s)) << mensaje.toStdString();
    saveScreenshot(programa->window, u"programa_detalle_meta_copiado"_s);

    // The appointment: two hours later.
    detalle = abrir(*programa, shell, agendada);
    // detalle now points at another screen. The lambdas below capture the variable by reference
    // and so look for their buttons in the new one.
    ASSERT_NE(detalle, nullptr);
    ASSERT_TRUE(waitUntil([&] { return boton(detalle, u"cambiarCita"_s) != nullptr; }, seconds(20)));
    pulsar([&] { return boton(detalle, u"cambiarCita"_s); });
    ui::DialogoCambiarCita* citaDialogo = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (citaDialogo = visible<ui::DialogoCambiarCita>(programa->window)) != nullptr; }));
    // Sets the hour directly on the dialog and leaves its date alone, so the result should be the
    // same day at 11:00.
    citaDialogo->setHora(QTime(11, 0));
    saveScreenshot(programa->window, u"programa_detalle_meta_cita"_s);
    pulsar([&] { return citaDialogo->guardar(); });
    const QDateTime nueva(cita.date(), QTime(11, 0));
    ASSERT_TRUE(waitUntil(
        [&] {
            // The field is read as text just when it is a string, because converting a null would
            // throw. The comparison is between instants and not texts: at six hours behind UTC,
            // 11:00 local equals 17:00 UTC.
            const auto v = venta(agendada)["agendado_para"];
            return v.is_string() &&
                   QDateTime::fromString(QString::fromStdString(v.get<std::string>()), Qt::ISODate) == nueva;
        },
        seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return avisos(&programa->window).contains(u"Cita actualizada correctamente."_s); },
                          seconds(20)));

    // The car wash: start, finish, a photo, hand-over.
    detalle = abrir(*programa, shell, auto_);
    ASSERT_NE(detalle, nullptr);
    // A function and not a pointer, because each phase change or reload may replace the card.
    const auto tarjeta = [&] { return visible<ui::PedidoVehiculoDesktopCard>(programa->window); };
    // Gives null both when the card is absent and when the phase button is not on show, so the
    // waits can poll it while the card is being rebuilt.
    const auto fase = [&](const QString& nombre) -> QPushButton* {
        auto* t = tarjeta();
        if (t == nullptr) {
            return nullptr;
        }
        for (auto* b : t->botonesFase()) {
            if (b->objectName() == nombre && b->isVisible()) {
                return b;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return fase(u"faseIniciar"_s) != nullptr; }, seconds(20)));
    EXPECT_EQ(tarjeta()->badge()->text(), u"Lavado pendiente por iniciar"_s);
    saveScreenshot(programa->window, u"programa_detalle_meta_lavado_pendiente"_s);
    pulsar([&] { return fase(u"faseIniciar"_s); });
    // Each phase is awaited twice: first its timestamp in the stored order, then the button of the
    // next phase. Pressing sooner could act on a card that still shows the old phase.
    ASSERT_TRUE(waitUntil([&] { return !venta(auto_)["inicio_lavado_en"].is_null(); }, seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return fase(u"faseTerminar"_s) != nullptr; }, seconds(20)));
    pulsar([&] { return fase(u"faseTerminar"_s); });
    ASSERT_TRUE(waitUntil([&] { return !venta(auto_)["fin_lavado_en"].is_null(); }, seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return fase(u"faseEntregar"_s) != nullptr; }, seconds(20)));

    // The photo through the program's own storage and backend, from a picture on disk.
    QTemporaryDir carpeta;
    // The pixels of a new QImage are not initialised, so it is filled before saving. The folder
    // that holds the file is removed when the test ends, after the upload has read it.
    QImage imagen(320, 200, QImage::Format_RGB32);
    imagen.fill(Qt::darkCyan);
    const QString archivo = carpeta.filePath(u"xtrail.png"_s);
    ASSERT_TRUE(imagen.save(archivo));
    // Storage and backend come from the program's own container, so the photo takes the same route
    // as in the running program.
    auto* c = programa->startup->container();
    auto remoto = std::make_shared<data::MetaPedidoRemoteDataSource>(c->get<platform::BackendClient>());
    // Just the two steps that would need a person are replaced, choosing the source and choosing
    // the picture. The upload and the write to the order are real calls.
    ui::VehiculoLavadoHelper::ServiciosFoto foto;
    foto.picker = std::make_shared<PickerDeArchivo>(archivo);
    auto almacen = c->get<core::R2StorageService>();
    // The lambdas hold shared pointers by value, which keeps the services alive for as long as the
    // helper may call them.
    foto.subir = [almacen](const QByteArray& bytes, const QString& ruta) { return almacen->uploadBytes(bytes, ruta); };
    foto.guardarEnVenta = [remoto](const domain::Venta& v, const QString& url) { remoto->guardarFotoEnVenta(v, url); };
    // Answers "gallery" at once, with no dialog in between.
    foto.elegirFuente = [](QWidget*, std::function<void(std::optional<platform::OrigenImagen>)> listo) {
        listo(platform::OrigenImagen::galeria);
    };
    bool subiendo = false;
    // The upload ends later, when the screen might be gone. The QPointer is then null and the
    // reload is skipped.
    QPointer<ui::PedidoDetalleScreen> donde(detalle);
    // The arguments are, in order, the card as parent, what to do once the photo is saved, the
    // busy notice, the order as loaded now, and the services set up above.
    auto subida = ui::VehiculoLavadoHelper::seleccionarYSubirFotoVehiculo(
        tarjeta(),
        [donde] {
            if (donde) {
                donde->carga()->recargar();
            }
        },
        [&](bool s) { subiendo = s; }, detalle->carga()->detalle()->venta, foto);
    ASSERT_TRUE(waitUntil([&] { return subida.isFinished(); }, seconds(30)));
    // The last busy notice must have been false by the time the upload's future has finished.
    EXPECT_FALSE(subiendo);
    const Json snapshot = venta(auto_)["vehiculo_snapshot"];
    ASSERT_TRUE(snapshot.contains("foto_url")) << snapshot.dump();
    EXPECT_EQ(snapshot["marca_modelo"], "Nissan X-Trail") << "the other keys stay";
    // The stored address of the photo is not enough: the reload asked for by the callback must
    // also bring the picture onto the card.
    ASSERT_TRUE(
        waitUntil([&] { return tarjeta() != nullptr && tarjeta()->findChild<QWidget*>(u"fotoVehiculo"_s) != nullptr; },
                  seconds(20)));
    // Gives the card time to draw the picture before the screenshot.
    QTest::qWait(300);
    saveScreenshot(programa->window, u"programa_detalle_meta_lavado_listo"_s);

    // The reload after the photo may have replaced the card, so the hand-over button is awaited
    // again although it was seen before the upload.
    ASSERT_TRUE(waitUntil([&] { return fase(u"faseEntregar"_s) != nullptr; }, seconds(20)));
    pulsar([&] { return fase(u"faseEntregar"_s); });
    // Either sign of the hand-over is accepted in the stored order: its timestamp or the state
    // "entregado".
    ASSERT_TRUE(waitUntil(
        [&] { return !venta(auto_)["entregado_en"].is_null() || venta(auto_)["estado_pedido"] == "entregado"; },
        seconds(20)));
    // Matched by its start, which leaves room for more text after it. The card may be absent for a
    // moment during the reload, hence the null check.
    ASSERT_TRUE(waitUntil(
        [&] { return tarjeta() != nullptr && tarjeta()->badge()->text().startsWith(u"Vehículo entregado"_s); },
        seconds(20)));
    saveScreenshot(programa->window, u"programa_detalle_meta_lavado_entregado"_s);
}

} // namespace
} // namespace korvel::test
