// The running program against the stand-in: a take-away ticket with a car-wash line goes "Envío"; the cashier
// types Carlos's phone, drops the pin in the "browser" (a link opener that fetches and posts like one, over real
// loopback HTTP), saves the address and picks his X-Trail in the vehicle selector that follows, which re-prices
// the car-wash line. A second cashier creates a customer with a typed address and a map link, corrects that
// address, renames the customer and identifies another one without an address. Everything lands in the stand-in.
// Writes the screenshots selector_programa_*.png.

#include "app/data/services/geocoding_service.h"
#include "app/data/services/web_map_picker_service.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/link_opener.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/selector_cliente/selector_cliente_display.h"
#include "app/presentation/widgets/pos/selector_cliente_sheet.h"
#include "app/presentation/widgets/pos/selector_vehiculo/selector_vehiculo_modal.h"
#include "localplatform/server/pg_connection.h"
#include "tests/integration/programa_ticket_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// The computer's browser: remembers the page it was asked to open.
class NavegadorQueRecuerda : public platform::LinkOpener {
public:
    // Both answers are yes whatever the address, and nothing is launched: the test reads the
    // stored page and plays the browser itself.
    bool canOpen(const QUrl&) const override { return true; }
    bool open(const QUrl& url) override {
        ultima = url;
        return true;
    }
    // Invalid until the first open() and overwritten by each later one, so isValid() tells whether
    // the page was opened at all.
    QUrl ultima;
};

// SetUp leaves a plain product, a car-wash product and a customer with a car. The helpers act on
// the widgets as a cashier would, and pg() reads the rows the program wrote. The sheets are
// top-level windows, so they are searched among those and not under the ticket panel.
class SelectorClienteProgramaTest : public ProgramaConTicketTest {
protected:
    void SetUp() override {
        ProgramaConTicketTest::SetUp();
        productoDePrueba(producto);
        const ClienteConAuto carlos = lavadoYCarlos(lavado);
        idCarlos = carlos.idCliente;
        telCarlos = carlos.telefono;
    }

    // A sheet that is hidden but not yet destroyed does not count, so null means "none on screen";
    // the tests wait for that null to know the sheet has closed.
    static ui::SelectorClienteSheet* selectorAbierto() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<ui::SelectorClienteSheet*>(w); d != nullptr && d->isVisible()) {
                return d;
            }
        }
        return nullptr;
    }
    static ui::SelectorVehiculoModal* vehiculosAbierto() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<ui::SelectorVehiculoModal*>(w); d != nullptr && d->isVisible()) {
                return d;
            }
        }
        return nullptr;
    }
    // A click on a widget of the ticket panel, found by name once it shows.
    static void tocar(QWidget* dentro, const QString& nombre) {
        QWidget* w = nullptr;
        // The lookup is repeated on each poll, so the widget may be created after the call. A
        // failure here returns from this helper only, and the test that called it goes on.
        ASSERT_TRUE(waitUntil([&] { return (w = dentro->findChild<QWidget*>(nombre)) != nullptr && w->isVisible(); }))
            << nombre.toStdString();
        // Clicks 8 pixels from the left edge at mid height, for example (8, 24) on a widget 48
        // high, where the default would be the centre.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    }
    static ui::SelectorClienteSheet* esperarSelector() {
        ui::SelectorClienteSheet* hoja = nullptr;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After 5 seconds the result is null, so callers assert on it before use.
        EXPECT_TRUE(waitUntil([&] { return (hoja = selectorAbierto()) != nullptr; }, 5s));
        return hoja;
    }
    // Replaces the content: select all and Backspace drop any prefilled text before typing. The
    // text goes in as key presses, so the field emits its edit signals as it would for a person,
    // which setText() would not do in full.
    static void escribir(QWidget* dentro, const QString& campo, const QString& texto) {
        auto* e = dentro->findChild<QLineEdit*>(campo);
        ASSERT_NE(e, nullptr) << campo.toStdString();
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
    }
    // The ticket made a take-away with a tap on its tile.
    static void paraLlevar(ui::TabletCartPanel* panel, ui::CartProvider& cart) {
        // A ticket that is already a take-away is not tapped again; the wait below then passes at
        // once.
        if (cart.state().modality() != domain::OrderModality::llevar) {
            QTest::mouseClick(panel->findChild<QWidget*>(u"modalidad_llevar"_s), Qt::LeftButton);
        }
        ASSERT_TRUE(waitUntil([&] { return cart.state().modality() == domain::OrderModality::llevar; }));
    }
    // A new connection on each call, apart from the program's own, so a query sees only what has
    // been committed to the database.
    localplatform::PgConnection pg() { return localplatform::PgConnection(platform().databaseUrl.toStdString()); }

    // Both ids are generated when the fixture is constructed, so they exist before SetUp inserts
    // the products under them.
    const QString producto = nuevoId();
    const QString lavado = nuevoId();
    // Empty until SetUp copies them from the customer it creates.
    QString idCarlos;
    QString telCarlos;
};

// The steps depend on each other: the car-wash line must be in the ticket before the address is
// saved, since the vehicle selector is expected to follow that save with no further tap.
TEST_F(SelectorClienteProgramaTest, ATakeAwayCarWashGetsTheCustomerThePinnedAddressAndTheCar) {
    ui::TabletLayout* shell = nullptr;
    ui::TabletCartPanel* panel = nullptr;
    const auto programa = alMostradorConUnProducto(producto, shell, panel);
    ASSERT_NE(panel, nullptr);
    auto* contenedor = programa->startup->container();
    auto cart = contenedor->get<ui::CartProvider>();
    paraLlevar(panel, *cart);
    // Added at the "sedan" class on purpose: the "suv_chica" found at the end can then only come
    // from choosing the car.
    ASSERT_TRUE(lineaDeLavado(*programa, lavado, u"sedan"_s));
    ASSERT_TRUE(cart->state().hasAutolavado());

    // The pin goes through the program's own geocoding (the stand-in's maps) and a browser that posts back.
    auto navegador = std::make_shared<NavegadorQueRecuerda>();
    auto geo = contenedor->get<data::GeocodingService>();
    data::WebMapPickerService mapa(
        [geo](double lat, double lng) { return geo->reverseGeocode(lat, lng); }, navegador,
        data::WebMapPickerConfig{{}, platform().supabaseUrl + u"/nominatim.openstreetmap.org"_s});
    // A QPointer turns null if its service is destroyed meanwhile, so what is put back at the end
    // is a live service or none.
    QPointer<data::WebMapPickerService> mapaAnterior = ui::ContextoIdentificacion::predeterminado().mapa;
    ui::ContextoIdentificacion::predeterminado().mapa = &mapa;

    tocar(panel, u"botonEnvio"_s);
    auto* hoja = esperarSelector();
    ASSERT_NE(hoja, nullptr);
    // The choice of delivery is set while the sheet is still open, before there is a customer or
    // an address.
    EXPECT_EQ(cart->state().subModalityLlevar(), u"domicilio"_s);
    escribir(hoja, u"telefono"_s, telCarlos);
    // No button is pressed after the phone: typing it is enough to start the lookup, whose result
    // picks the view.
    ASSERT_TRUE(waitUntil([&] { return hoja->display().vista == ui::VistaSelectorCliente::nuevaDireccion; }, 15s))
        << "Carlos has no address yet: the form opens";
    EXPECT_EQ(hoja->findChild<QLineEdit*>(u"nombre"_s)->text(), u"Carlos Méndez"_s);

    // "Ubicar en mapa": the page opens in the browser, which reads it and confirms a point.
    QTest::mouseClick(hoja->findChild<QPushButton*>(u"botonMapa"_s), Qt::LeftButton);
    // There is no wait here, so the page has to be opened within the click itself.
    ASSERT_TRUE(navegador->ultima.isValid());
    const QUrl pagina = navegador->ultima;
    // send() blocks until the response arrives, so both requests run on a worker thread while this
    // one keeps polling in waitUntil. The page address is captured by value.
    auto navega = QtConcurrent::run([pagina] {
        platform::CurlHttpClient http;
        platform::HttpRequest get;
        get.url = pagina.toString().toStdString();
        const auto leida = http.send(get);
        platform::HttpRequest post;
        post.method = platform::HttpMethod::Post;
        // A relative name replaces the last segment of the page's path: /x/mapa would give
        // /x/confirmar.
        post.url = pagina.resolved(QUrl(u"confirmar"_s)).toString().toStdString();
        post.setHeader("Content-Type", "application/x-www-form-urlencoded");
        // Street and colonia are posted empty, so the values that appear in the form must have
        // been looked up from the point.
        post.body = "lat=19.3867&lng=-99.1707&calle=&colonia=";
        return std::pair{leida.status, http.send(post).status};
    });
    // Waiting first matters: result() on an unfinished future would block this thread.
    ASSERT_TRUE(waitUntil([&] { return navega.isFinished(); }, 15s));
    EXPECT_EQ(navega.result(), std::pair(200, 200));
    // A filled colonia is the sign that the point has arrived and been resolved; latitude and
    // street are read only after it.
    ASSERT_TRUE(waitUntil([&] { return !hoja->findChild<QLineEdit*>(u"colonia"_s)->text().isEmpty(); }, 15s));
    EXPECT_EQ(hoja->latitud(), 19.3867);
    EXPECT_EQ(hoja->findChild<QLineEdit*>(u"colonia"_s)->text(), u"Del Valle"_s);
    EXPECT_FALSE(hoja->findChild<QLineEdit*>(u"calle"_s)->text().isEmpty());
    // Replaces the looked-up street and leaves the colonia, so the summary checked below joins a
    // typed part with a looked-up one.
    escribir(hoja, u"calle"_s, u"Av. Insurgentes Sur 1234, Depto 5"_s);
    saveScreenshot(*hoja, u"selector_programa_pin"_s);

    QTest::mouseClick(hoja->findChild<QPushButton*>(u"guardarSelector"_s), Qt::LeftButton);
    // The address id in the cart marks the end of the save; the cart and database checks below
    // rely on it.
    ASSERT_TRUE(waitUntil([&] { return cart->state().direccionId().has_value(); }, 15s));
    EXPECT_EQ(cart->state().clienteId(), idCarlos);
    EXPECT_EQ(cart->state().clienteNombre(), u"Carlos Méndez"_s);
    EXPECT_EQ(cart->state().direccionResumen(), u"Av. Insurgentes Sur 1234, Depto 5, Del Valle"_s);
    // The coordinates are cast to text so that they are compared digit by digit, with no rounding
    // tolerance.
    const auto fila = pg().exec("select calle_numero, colonia, latitud::text, longitud::text from direcciones_cliente "
                                "where id_cliente = $1",
                                {idCarlos.toStdString()});
    ASSERT_EQ(fila.rows(), 1);
    EXPECT_EQ(fila.text(0, 1), "Del Valle");
    EXPECT_EQ(fila.text(0, 2), "19.3867");
    EXPECT_EQ(fila.text(0, 3), "-99.1707");

    // The car-wash line brings the vehicle selector for Carlos; a tap on the X-Trail assigns it.
    ui::SelectorVehiculoModal* vehiculos = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (vehiculos = vehiculosAbierto()) != nullptr; }, 5s));
    // The modal shows before its list is ready, hence a second wait, with a longer limit, before a
    // row is looked for.
    ASSERT_TRUE(waitUntil([&] { return vehiculos->vista() == ui::SelectorVehiculoModal::Vista::lista; }, 15s));
    saveScreenshot(*vehiculos, u"selector_programa_vehiculos"_s);
    QWidget* filaAuto = vehiculos->findChild<QWidget*>(u"filaVehiculo"_s);
    ASSERT_NE(filaAuto, nullptr);
    QTest::mouseClick(filaAuto, Qt::LeftButton, {}, QPoint(8, filaAuto->height() / 2));
    ASSERT_TRUE(waitUntil([&] { return cart->state().vehiculo().has_value(); }));
    EXPECT_EQ(cart->state().vehiculo()->marcaModelo, u"Nissan X-Trail"_s);
    EXPECT_EQ(cart->state().numeroTapetes(), 4);
    const auto& lineas = cart->state().items();
    // Found by product id, since the ticket also holds the plain product it was opened with.
    const auto lav = std::find_if(lineas.begin(), lineas.end(), [&](const auto& l) { return l.producto.id == lavado; });
    ASSERT_NE(lav, lineas.end());
    ASSERT_TRUE(lav->variante.has_value());
    EXPECT_EQ(lav->variante->tipoVehiculo, u"suv_chica"_s) << "re-priced for the car's class";
    ASSERT_TRUE(waitUntil([&] {
        auto* tarjeta = panel->findChild<QWidget*>(u"filaLlevar"_s);
        auto* d = tarjeta != nullptr ? tarjeta->findChild<QLabel*>(u"subtitulo"_s) : nullptr;
        return d != nullptr && d->text().contains(u"Del Valle"_s);
    }));
    // Runs the event loop for 300 ms so that pending repaints are done before the picture.
    QTest::qWait(300);
    saveScreenshot(programa->window, u"selector_programa_ticket"_s);
    // Put back before the local map service is destroyed at the closing brace, as the context
    // outlives this test's body.
    ui::ContextoIdentificacion::predeterminado().mapa = mapaAnterior;
}

// Four steps on one ticket, each starting from what the last one left: the customer id read after
// the first save serves the later queries, and the pencil needs a customer with a saved address.
TEST_F(SelectorClienteProgramaTest, ANewCustomerAnEditedAddressARenameAndAnIdentificationReachTheStandIn) {
    ui::TabletLayout* shell = nullptr;
    ui::TabletCartPanel* panel = nullptr;
    const auto programa = alMostradorConUnProducto(producto, shell, panel);
    ASSERT_NE(panel, nullptr);
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    paraLlevar(panel, *cart);
    // "33" plus eight random digits, ten in all, so that the lookup finds nobody and the
    // new-customer view opens.
    const QString telNuevo = u"33%1"_s.arg(QRandomGenerator::global()->bounded(10000000, 99999999));

    // A new customer with a typed address and a map link.
    tocar(panel, u"botonEnvio"_s);
    auto* hoja = esperarSelector();
    ASSERT_NE(hoja, nullptr);
    escribir(hoja, u"telefono"_s, telNuevo);
    ASSERT_TRUE(waitUntil([&] { return hoja->display().vista == ui::VistaSelectorCliente::clienteNuevo; }, 15s));
    escribir(hoja, u"nombre"_s, u"Lucia Pena"_s);
    escribir(hoja, u"calle"_s, u"Pitagoras 850"_s);
    // Typed after the street and with the colonia still empty, so the checks below can tell a
    // blank being filled from typed text being overwritten.
    escribir(hoja, u"linkMaps"_s, u"https://www.google.com/maps/place/@19.3915,-99.1555,17z"_s);
    ASSERT_TRUE(waitUntil([&] { return !hoja->findChild<QLineEdit*>(u"colonia"_s)->text().isEmpty(); }, 15s))
        << "the link's point fills the colonia";
    EXPECT_EQ(hoja->findChild<QLineEdit*>(u"colonia"_s)->text(), u"Narvarte Poniente"_s);
    EXPECT_EQ(hoja->findChild<QLineEdit*>(u"calle"_s)->text(), u"Pitagoras 850"_s) << "what was typed stays";
    saveScreenshot(*hoja, u"selector_programa_nuevo"_s);
    QTest::mouseClick(hoja->findChild<QPushButton*>(u"guardarSelector"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().direccionId().has_value(); }, 15s));
    EXPECT_EQ(cart->state().clienteNombre(), u"Lucia Pena"_s);
    const std::string idLucia = cart->state().clienteId().value_or(QString()).toStdString();
    // The cast makes the boolean read "true"; without it PostgreSQL would send "t".
    const auto direccion = pg().exec("select colonia, link_maps, es_predeterminada::text from direcciones_cliente "
                                     "where id_cliente = $1",
                                     {idLucia});
    ASSERT_EQ(direccion.rows(), 1);
    EXPECT_EQ(direccion.text(0, 0), "Narvarte Poniente");
    EXPECT_EQ(direccion.text(0, 1), "https://www.google.com/maps/place/@19.3915,-99.1555,17z");
    EXPECT_EQ(direccion.text(0, 2), "true");

    // The delivery card's pencil opens the selector on Lucía: her address is listed; it is corrected.
    tocar(panel, u"editarLlevar"_s);
    // Fetched again on every opening; the pointer from an earlier sheet must not be reused.
    hoja = esperarSelector();
    ASSERT_NE(hoja, nullptr);
    ASSERT_TRUE(waitUntil([&] { return hoja->display().vista == ui::VistaSelectorCliente::listaDirecciones; }, 15s));
    saveScreenshot(*hoja, u"selector_programa_lista"_s);
    QTest::mouseClick(hoja->findChild<QWidget*>(u"editarDireccion"_s), Qt::LeftButton);
    ASSERT_EQ(hoja->display().vista, ui::VistaSelectorCliente::editandoDireccion);
    escribir(hoja, u"colonia"_s, u"Narvarte Oriente"_s);
    QTest::mouseClick(hoja->findChild<QPushButton*>(u"guardarSelector"_s), Qt::LeftButton);
    // The closed sheet is the signal this time: the cart already had an address id, so waiting for
    // one would pass at once.
    ASSERT_TRUE(waitUntil([&] { return selectorAbierto() == nullptr; }, 15s));
    EXPECT_EQ(cart->state().direccionResumen(), u"Pitagoras 850, Narvarte Oriente"_s);
    const auto corregida =
        pg().exec("select colonia, link_maps from direcciones_cliente where id_cliente = $1", {idLucia});
    ASSERT_EQ(corregida.rows(), 1) << "corrected, not added";
    EXPECT_EQ(corregida.text(0, 0), "Narvarte Oriente");
    // The link survives a change of colonia alone.
    EXPECT_EQ(corregida.text(0, 1), "https://www.google.com/maps/place/@19.3915,-99.1555,17z");

    // The name corrected from the customer card (the pencil again).
    tocar(panel, u"editarLlevar"_s);
    hoja = esperarSelector();
    ASSERT_NE(hoja, nullptr);
    ASSERT_TRUE(waitUntil([&] { return hoja->display().vista == ui::VistaSelectorCliente::listaDirecciones; }, 15s));
    // The rename dialog runs its own loop: it is answered from a timer once it shows.
    auto* vigia = new QTimer(hoja);
    vigia->setInterval(50);
    // Ticks that find no modal, or a different one, do nothing and leave the next try to the
    // following tick, 50 ms later.
    QObject::connect(vigia, &QTimer::timeout, vigia, [vigia] {
        QWidget* d = QApplication::activeModalWidget();
        if (d == nullptr || d->objectName() != u"DialogoCorregirNombre"_s) {
            return;
        }
        // Stopped before typing, so that no later tick answers the dialog a second time.
        vigia->stop();
        auto* campo = d->findChild<QLineEdit*>(u"nuevoNombre"_s);
        EXPECT_EQ(campo->text(), u"Lucia Pena"_s);
        campo->selectAll();
        QTest::keyClicks(campo, u"Lucia Pena Ortiz"_s);
        QTest::keyClick(campo, Qt::Key_Return);
    });
    // Has to be running before the click below, which does not return until the dialog is closed.
    vigia->start();
    QTest::mouseClick(hoja->findChild<QWidget*>(u"corregirNombre"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().clienteNombre() == u"Lucia Pena Ortiz"_s; }, 15s));
    EXPECT_EQ(pg().exec("select nombre_completo from clientes where id = $1", {idLucia}).text(0, 0),
              "Lucia Pena Ortiz");
    // The rename leaves the sheet open, so it is closed by hand before the next step.
    QTest::mouseClick(hoja->findChild<QWidget*>(u"cerrar"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return selectorAbierto() == nullptr; }));

    // Another customer identified without an address: the customer stays, the delivery choice comes back.
    cart->clearCliente();
    tocar(panel, u"botonEnvio"_s);
    hoja = esperarSelector();
    ASSERT_NE(hoja, nullptr);
    escribir(hoja, u"telefono"_s, telCarlos);
    ASSERT_TRUE(waitUntil([&] { return hoja->display().vista == ui::VistaSelectorCliente::nuevaDireccion; }, 15s));
    QTest::mouseClick(hoja->findChild<QPushButton*>(u"soloIdentificar"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().clienteId() == idCarlos; }, 15s));
    EXPECT_FALSE(cart->state().direccionId().has_value());
    ASSERT_TRUE(waitUntil([&] { return selectorAbierto() == nullptr; }));
    EXPECT_FALSE(cart->state().subModalityLlevar().has_value()) << "back to the choice; the customer stays";
    // Identifying alone writes no address row; the count comes back as text.
    EXPECT_EQ(pg().exec("select count(*) from direcciones_cliente where id_cliente = $1", {idCarlos.toStdString()})
                  .text(0, 0),
              "0");
}

} // namespace
} // namespace korvel::test
