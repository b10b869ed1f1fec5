// The delivery customer selector and the vehicle selector with real keys and clicks over scripted repositories:
// the phone formatter, the display of each state, the address tiles, when a search runs, that a map link is
// looked up once per point, and the vehicle form's mats, classes and plate. Writes the screenshots
// selector_cliente_*.png and selector_vehiculo_*.png.

#include "app/core/theme/theme_styles.h"
#include "app/data/models/clientes/direccion_geocodificada.h"
#include "app/domain/repositories/clientes_repository.h"
#include "app/domain/repositories/vehiculos_repository.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/pos/selector_cliente/controles_selector_cliente.h"
#include "app/presentation/widgets/pos/selector_cliente/selector_cliente_display.h"
#include "app/presentation/widgets/pos/selector_cliente/telefono_input_formatter.h"
#include "app/presentation/widgets/pos/selector_cliente_sheet.h"
#include "app/presentation/widgets/pos/selector_vehiculo/selector_vehiculo_modal.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <mutex>

using namespace korvel::domain;
using namespace Qt::StringLiterals;
using korvel::test::saveScreenshot;
using korvel::test::waitUntil;
using korvel::ui::CartProvider;
using korvel::ui::ContextoIdentificacion;
using korvel::ui::DireccionTile;
using korvel::ui::DisplaySelectorCliente;
using korvel::ui::EstadoSelectorCliente;
using korvel::ui::SelectorClienteSheet;
using korvel::ui::SelectorVehiculoModal;
using korvel::ui::TelefonoInputFormatter;
using korvel::ui::VistaSelectorCliente;
using namespace std::chrono_literals;

namespace {

// The program's style sheet, so the screenshots show the buttons, chips and fields as they are.
void hojaDelPrograma() {
    // The sheet is set on the application, so it stays in force for tests that run later in the
    // same process. A QApplication must already exist when this runs.
    qApp->setStyleSheet(korvel::theme::hojaAplicacion());
}

// The formatter is called as a plain function here, without a widget. A cursor position counts
// blanks as well as digits, so it moves on by one for each blank put in before it: "5551" with the
// cursor at 4 becomes "555 1" with the cursor at 5.
TEST(TelefonoInputFormatterTest, GroupsTheDigitsAndKeepsTheCursorAfterTheSameDigit) {
    const struct {
        // The field's text as it stands just after an edit, before it is grouped.
        QString texto;
        int cursor;
        QString formateado;
        // Where the cursor must land. In "55x5 1a23" with the cursor at 2, two digits stand before
        // it and no group ends there, so it stays at 2 although letters further on are dropped.
        int cursorFinal;
    } casos[] = {
        {u"5"_s, 1, u"5"_s, 1},
        {u"5551"_s, 4, u"555 1"_s, 5},
        {u"5551234567"_s, 10, u"555 123 45 67"_s, 13},
        {u"+52 55 5123 4567"_s, 16, u"555 123 45 67"_s, 13}, // pasted with the country prefix
        {u"521234567890"_s, 12, u"123 456 78 90"_s, 13},     // 52 and ten digits
        {u"123456789012"_s, 12, u"123 456 78 90"_s, 13},     // twelve digits: the first ten
        {u"555123"_s, 3, u"555 123"_s, 4},                   // the blank before it was deleted: the same text
        {u"555 12"_s, 6, u"555 12"_s, 6},
        {u"555 1"_s, 5, u"555 1"_s, 5},
        {u"555 1"_s, 4, u"555 1"_s, 4},
        {u"555 "_s, 4, u"555"_s, 3}, // the last digit of a group gone: no blank
        {u"55x5 1a23"_s, 2, u"555 123"_s, 2},
        {QString(), 0, QString(), 0},
    };
    for (const auto& c : casos) {
        // Text and cursor come back together, since the new cursor can only be worked out against
        // the regrouped text. Both are checked with EXPECT, so one bad row reports both values and
        // the remaining rows still run.
        const auto v = TelefonoInputFormatter::formatEditUpdate(c.texto, c.cursor);
        EXPECT_EQ(v.texto, c.formateado) << c.texto.toStdString();
        EXPECT_EQ(v.cursor, c.cursorFinal) << c.texto.toStdString();
    }
}

// The display is computed from the state's flags alone, so no sheet is needed. The flags are
// positional: in these rows the first gives the searching view, the second the saving label, the
// third goes with the address views, the fourth with a form for something new and the fifth with
// editing.
TEST(SelectorClienteDisplayTest, EachStateShowsItsBodyAndFooter) {
    const QString crear = u"Crear cliente y asignar"_s;
    const QString guardar = u"Guardar dirección"_s;
    const QString soloReg = u"Solo registrar e identificar (sin dirección)"_s;
    const QString solo = u"Solo identificar (sin dirección)"_s;
    const struct {
        EstadoSelectorCliente estado;
        // The first flag of the display is the footer, off for the address list alone. The second
        // is off just in the two saving rows. A missing last text, as when editing, means there is
        // no secondary action.
        DisplaySelectorCliente display;
    } casos[] = {
        {{}, {VistaSelectorCliente::esperandoTelefono, true, true, crear, soloReg}},
        {{true, false, false, false, false}, {VistaSelectorCliente::buscando, true, true, crear, soloReg}},
        {{false, false, false, true, false}, {VistaSelectorCliente::clienteNuevo, true, true, crear, soloReg}},
        {{false, false, true, false, false}, {VistaSelectorCliente::listaDirecciones, false, true, guardar, solo}},
        {{false, false, true, true, false}, {VistaSelectorCliente::nuevaDireccion, true, true, guardar, solo}},
        {{false, false, true, false, true},
         {VistaSelectorCliente::editandoDireccion, true, true, u"Actualizar dirección y asignar"_s, std::nullopt}},
        {{false, true, true, true, false}, {VistaSelectorCliente::nuevaDireccion, true, false, u"Guardando…"_s, solo}},
        {{false, true, false, true, false},
         {VistaSelectorCliente::clienteNuevo, true, false, u"Guardando…"_s, soloReg}},
    };
    for (const auto& c : casos) {
        // The view is printed as its number beside the main text, which is enough to find the
        // failing row.
        EXPECT_EQ(korvel::ui::displaySelectorCliente(c.estado), c.display)
            << static_cast<int>(c.display.vista) << " " << c.display.textoPrincipal.toStdString();
    }
}

TEST(DireccionTileTest, AddressTextIconsAndPlaceholderNames) {
    // Builds an address with just the parts a case needs. The coordinates are set only when punto
    // is true, so a case can tell an address with a map point from an empty one.
    const auto dir = [](QString calle, QString colonia, std::optional<QString> refs, bool punto) {
        DireccionCliente d;
        d.calleNumero = calle;
        d.colonia = colonia;
        d.referencias = refs;
        if (punto) {
            d.latitud = 19.4;
            d.longitud = -99.1;
        }
        return d;
    };
    // Street and colonia are joined with a comma and the references go on a second line. A missing
    // part takes its separator with it, so a colonia alone gives "Juárez" with no comma or line
    // break around it.
    EXPECT_EQ(DireccionTile::textoDireccion(dir(u"Av. Reforma 123"_s, u"Juárez"_s, u"Casa azul"_s, false)),
              u"Av. Reforma 123, Juárez\nCasa azul"_s);
    EXPECT_EQ(DireccionTile::textoDireccion(dir({}, u"Juárez"_s, {}, true)), u"Juárez"_s);
    EXPECT_EQ(DireccionTile::textoDireccion(dir({}, {}, u"Portón negro"_s, true)), u"Portón negro"_s);
    // References made of blanks count as none. The map text is a fallback for when nothing is
    // written: the two cases above also have a point and yet show their own text.
    EXPECT_EQ(DireccionTile::textoDireccion(dir({}, {}, u"  "_s, true)), u"Ubicación en mapa guardada"_s);
    EXPECT_EQ(DireccionTile::textoDireccion(dir({}, {}, {}, false)), u"Sin calle/colonia especificados"_s);
    // The icon is chosen by a word found anywhere in the type, in any case: "CASA" and "Casa de
    // mamá" both give the home icon. A type with no known word, such as "Bodega", gets the plain
    // place icon.
    for (const auto& [tipo, icono] : {std::pair{u"CASA"_s, u"home"_s},
                                      {u"Casa de mamá"_s, u"home"_s},
                                      {u"Mi oficina"_s, u"work"_s},
                                      {u"Trabajo"_s, u"work"_s},
                                      {u"Bodega"_s, u"place"_s}}) {
        EXPECT_EQ(DireccionTile::iconoTipo(tipo), icono) << tipo.toStdString();
    }
    // A placeholder is the word "cliente" in any case, alone or followed by blanks and digits. The
    // name given to a customer saved without one, such as "Cliente 5587654329", has this form.
    for (const QString& n : {u"Cliente"_s, u"cliente 5512"_s, u"CLIENTE   3"_s}) {
        EXPECT_TRUE(SelectorClienteSheet::esNombrePlaceholder(n)) << n.toStdString();
    }
    // A longer word or a real name after "Cliente" must not match, or a name someone typed would
    // be taken for a placeholder.
    for (const QString& n : {u"Clientes"_s, u"Cliente Ana"_s, u"Ana"_s}) {
        EXPECT_FALSE(SelectorClienteSheet::esNombrePlaceholder(n)) << n.toStdString();
    }
}

// Answers from its own fields and stores nothing it is sent. Fill direcciones and puntos before
// the sheet opens, because they are read without the mutex.
class ClientesGuionados : public ClientesRepository {
public:
    // Exactly one phone is known, compared as bare digits. The field shows "558 765 43 21" and
    // still finds 5587654321, so the sheet has to strip the blanks before it asks.
    std::optional<Cliente> buscarPorTelefono(const QString& telefono, const std::optional<QString>&) override {
        std::lock_guard lock(mutex);
        ++busquedas;
        if (telefono == conocido.telefono) {
            return conocido;
        }
        return std::nullopt;
    }
    // The id is made from the phone, which lets a test foresee it: 5587654329 gives
    // "c-5587654329". Calling it twice with the same phone gives the same customer.
    Cliente obtenerOCrearCliente(const QString& nombre, const QString& telefono) override {
        return Cliente{u"c-"_s + telefono, nombre, telefono};
    }
    DireccionCliente crearDireccion(const DireccionCliente& d) override { return d; }
    DireccionCliente actualizarDireccion(const DireccionCliente& d) override { return d; }
    // The same list is returned whichever customer is asked for.
    std::vector<DireccionCliente> getDirecciones(const QString&) override { return direcciones; }
    ResumenDeudaCliente getDeudaCliente(const std::optional<QString>&, const QString&, const QString&) override {
        return {};
    }
    std::optional<PuntosClienteNegocio> getPuntosClienteEnNegocio(const QString&, const QString&) override {
        return puntos;
    }
    void actualizarNombreCliente(const QString&, const QString&, const QString&) override {}

    std::mutex mutex;
    Cliente conocido{u"c-1"_s, u"Carlos Méndez"_s, u"5587654321"_s};
    std::vector<DireccionCliente> direcciones;
    // Left empty, the customer has no points record in the business.
    std::optional<PuntosClienteNegocio> puntos;
    int busquedas = 0;
};

// Each test gets its own cart, repository and lookup counter. Script the repository first and then
// call abrir(), which builds the sheet from contexto.
class SelectorClienteSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        hojaDelPrograma();
        clientes = std::make_shared<ClientesGuionados>();
        contexto.clientes = clientes;
        contexto.carrito = &cart;
        contexto.negocio = [] {
            Negocio n;
            n.id = u"neg-1"_s;
            return std::optional(n);
        };
        // Answers with the same address for any point, so the counter is what shows whether a
        // lookup took place. The lambda holds the fixture's this pointer, so the sheet must be
        // gone before the fixture is.
        contexto.geocodificar = [this](double, double) -> std::optional<korvel::data::DireccionGeocodificada> {
            ++geocodificaciones;
            korvel::data::DireccionGeocodificada d;
            d.calle = u"Insurgentes Sur"_s;
            d.numero = u"1602"_s;
            d.colonia = u"Crédito Constructor"_s;
            return d;
        };
    }
    // The sheet goes first, while the cart and the counter it reaches through contexto still
    // exist. If it has already deleted itself the QPointer is null and the delete does nothing.
    void TearDown() override { delete hoja; }
    // Call it once per test: a second call would replace the pointer, and TearDown would then free
    // just the second sheet.
    SelectorClienteSheet* abrir() {
        hoja = new SelectorClienteSheet(contexto);
        hoja->resize(540, 720);
        hoja->show();
        return hoja;
    }
    // Finds a field by its object name and gives null when there is no match, so the names used in
    // the tests must equal those set in the sheet.
    QLineEdit* campo(const QString& n) const { return hoja->findChild<QLineEdit*>(n); }

    CartProvider cart;
    std::shared_ptr<ClientesGuionados> clientes;
    ContextoIdentificacion contexto;
    std::atomic<int> geocodificaciones{0};
    QPointer<SelectorClienteSheet> hoja;
};

// One sheet is taken through known customer, address list, new address, edit, a deleted digit and
// then an unknown phone. Each step starts from the view the previous one left, so the order
// matters.
TEST_F(SelectorClienteSheetTest, TheTenthDigitSearchesOnceAndDeletingOneClearsTheCustomer) {
    DireccionCliente casa;
    casa.id = u"d-1"_s;
    casa.tipoDomicilio = u"Casa"_s;
    casa.calleNumero = u"Av. Reforma 123"_s;
    casa.colonia = u"Juárez"_s;
    casa.esPredeterminada = true;
    clientes->direcciones = {casa};
    clientes->puntos = PuntosClienteNegocio{120, 0};
    abrir();
    saveScreenshot(*hoja, u"selector_cliente_esperando"_s);
    QTest::keyClicks(campo(u"telefono"_s), u"558765432"_s);
    EXPECT_EQ(campo(u"telefono"_s)->text(), u"558 765 43 2"_s);
    // Half a second gives a search started with a delay time to show up; a check made at once
    // could pass before it began.
    QTest::qWait(500);
    EXPECT_EQ(hoja->busquedasIniciadas(), 0) << "nine digits never search";
    QTest::keyClick(campo(u"telefono"_s), Qt::Key_1);
    EXPECT_EQ(campo(u"telefono"_s)->text(), u"558 765 43 21"_s);
    // The customer and the addresses arrive after the key press, so the view has to be waited for.
    // ASSERT stops the test here, since the later clicks need the list on screen.
    ASSERT_TRUE(waitUntil([&] { return hoja->display().vista == VistaSelectorCliente::listaDirecciones; }));
    EXPECT_EQ(hoja->busquedasIniciadas(), 1);
    EXPECT_FALSE(hoja->display().pie);
    EXPECT_EQ(campo(u"nombre"_s)->text(), u"Carlos Méndez"_s);
    auto* puntos = hoja->findChild<QLabel*>(u"puntosCliente"_s);
    ASSERT_NE(puntos, nullptr);
    EXPECT_EQ(puntos->text(), u"120 pts disponibles en este negocio"_s);
    saveScreenshot(*hoja, u"selector_cliente_direcciones"_s);

    QTest::mouseClick(hoja->findChild<QPushButton*>(u"nuevaDireccion"_s), Qt::LeftButton);
    EXPECT_EQ(hoja->display().vista, VistaSelectorCliente::nuevaDireccion);
    saveScreenshot(*hoja, u"selector_cliente_nueva_direccion"_s);
    // Cancelling goes back to the loaded list, with the customer kept.
    QTest::mouseClick(hoja->findChild<QPushButton*>(u"cancelarDireccion"_s), Qt::LeftButton);
    EXPECT_EQ(hoja->display().vista, VistaSelectorCliente::listaDirecciones);

    // findChild returns a single match, which is enough because the list holds one address. Its
    // street must then appear in the form.
    QTest::mouseClick(hoja->findChild<QWidget*>(u"editarDireccion"_s), Qt::LeftButton);
    EXPECT_EQ(hoja->display().vista, VistaSelectorCliente::editandoDireccion);
    EXPECT_EQ(campo(u"calle"_s)->text(), u"Av. Reforma 123"_s);
    saveScreenshot(*hoja, u"selector_cliente_editando"_s);

    // Nine digits are left, so the customer is dropped even with an address open for editing.
    QTest::keyClick(campo(u"telefono"_s), Qt::Key_Backspace);
    EXPECT_EQ(hoja->display().vista, VistaSelectorCliente::esperandoTelefono);
    // The phone is now 5587654329, which the repository does not know, so the search ends in the
    // new customer view. The street checked below was "Av. Reforma 123" a moment ago and must not
    // carry over.
    QTest::keyClick(campo(u"telefono"_s), Qt::Key_9);
    ASSERT_TRUE(waitUntil([&] { return hoja->display().vista == VistaSelectorCliente::clienteNuevo; }));
    EXPECT_EQ(campo(u"calle"_s)->text(), QString()) << "a new customer starts with an empty form";
    saveScreenshot(*hoja, u"selector_cliente_nuevo"_s);

    QTest::mouseClick(hoja->findChild<QPushButton*>(u"guardarSelector"_s), Qt::LeftButton);
    // The id proves the customer went through obtenerOCrearCliente, which builds it as "c-" plus
    // the phone. Name and address were both left blank, and the customer is still assigned.
    ASSERT_TRUE(waitUntil([&] { return cart.state().clienteId() == u"c-5587654329"_s; }));
    EXPECT_EQ(cart.state().clienteNombre(), u"Cliente 5587654329"_s) << "a blank name reaches the cart so";
}

TEST_F(SelectorClienteSheetTest, AMapLinkSetsThePointAndIsLookedUpOncePerPoint) {
    abrir();
    // This phone is unknown, so the sheet opens the new customer form, where the link field is.
    QTest::keyClicks(campo(u"telefono"_s), u"3312345678"_s);
    ASSERT_TRUE(waitUntil([&] { return hoja->display().vista == VistaSelectorCliente::clienteNuevo; }));
    auto* link = campo(u"linkMaps"_s);
    QTest::keyClicks(link, u"sin coordenadas"_s);
    EXPECT_FALSE(hoja->latitud().has_value());
    link->clear();
    // Set in one go, as a paste would be. Typed key by key, the link would pass through shorter
    // coordinates such as -99.1, each of them a different point.
    link->setText(u"https://www.google.com/maps?q=19.3866,-99.1708"_s);
    // The point is read from the text at once, with no wait. Comparing the optional with a number
    // also fails when it is empty.
    EXPECT_EQ(hoja->latitud(), 19.3866);
    EXPECT_EQ(hoja->longitud(), -99.1708);
    // The address comes back later than the point. Street and number are then joined in one field,
    // while the colonia has its own.
    ASSERT_TRUE(waitUntil([&] { return !campo(u"colonia"_s)->text().isEmpty(); }));
    EXPECT_EQ(campo(u"calle"_s)->text(), u"Insurgentes Sur 1602"_s);
    EXPECT_EQ(campo(u"colonia"_s)->text(), u"Crédito Constructor"_s);
    // The text differs by "&z=17" but the coordinates do not, so it is the point and not the link
    // that decides whether to look up again.
    link->setText(u"https://www.google.com/maps?q=19.3866,-99.1708&z=17"_s);
    QTest::qWait(100);
    EXPECT_EQ(geocodificaciones.load(), 1) << "the same point is not looked up again";
    // Street and colonia both typed: the point is kept, nothing is looked up.
    link->setText(u"19.40, -99.20"_s);
    EXPECT_EQ(hoja->latitud(), 19.40);
    QTest::qWait(100);
    EXPECT_EQ(geocodificaciones.load(), 1);
    EXPECT_EQ(hoja->findChild<QLabel*>(u"estadoMapa"_s)->text(), u"Ubicación en mapa guardada"_s);
    EXPECT_EQ(hoja->findChild<QPushButton*>(u"botonMapa"_s)->text(), u"Cambiar mapa"_s);
}

// Keeps what the modal sends to be saved, so a test can check it field by field. Fill vehiculos
// before the modal is built.
class VehiculosGuionados : public VehiculosRepository {
public:
    ClienteVehiculo crearVehiculo(const ClienteVehiculo& v) override {
        std::lock_guard lock(mutex);
        // The vehicle is recorded as received; the id "veh-nuevo" goes only on the copy that is
        // returned.
        creados.push_back(v);
        ClienteVehiculo g = v;
        g.id = u"veh-nuevo"_s;
        return g;
    }
    ClienteVehiculo actualizarVehiculo(const ClienteVehiculo& v) override {
        std::lock_guard lock(mutex);
        actualizados.push_back(v);
        return v;
    }
    std::vector<ClienteVehiculo> getVehiculosByCliente(const QString&) override { return vehiculos; }

    std::mutex mutex;
    std::vector<ClienteVehiculo> vehiculos;
    std::vector<ClienteVehiculo> creados;
    std::vector<ClienteVehiculo> actualizados;
};

// Checks the class options on their own first, then takes one stored vehicle through list, form
// and save. The save at the end depends on the mats and class chosen along the way.
TEST(SelectorVehiculoModalTest, MatsClassesAndAPlateLeftBlankOnEdit) {
    hojaDelPrograma();
    EXPECT_EQ(SelectorVehiculoModal::opcionesClase({}, u"sedan"_s).size(), 10u);
    const std::vector<ClasificacionVehiculo> negocio{{u"chico"_s, u"Chico"_s}, {u"grande"_s, u"Grande"_s}};
    // A class the business does not have is added at the end, so a vehicle's current class can
    // still be shown: two classes plus "mini_van" make three. The size is asserted first because
    // back() needs a non-empty list.
    const auto conDesconocida = SelectorVehiculoModal::opcionesClase(negocio, u"mini_van"_s);
    ASSERT_EQ(conDesconocida.size(), 3u);
    EXPECT_EQ(conDesconocida.back().key, u"mini_van"_s);
    EXPECT_EQ(SelectorVehiculoModal::opcionesClase(negocio, u"CHICO"_s).size(), 2u) << "any case matches";

    auto vehiculos = std::make_shared<VehiculosGuionados>();
    ClienteVehiculo xtrail;
    xtrail.id = u"veh-1"_s;
    xtrail.idCliente = u"c-1"_s;
    xtrail.marcaModelo = u"Nissan X-Trail"_s;
    xtrail.color = u"Gris"_s;
    xtrail.placa = u"XHN-962-C"_s;
    xtrail.tipoTamano = u"sin_clasificar"_s;
    xtrail.numeroTapetesDefault = 4;
    vehiculos->vehiculos = {xtrail};
    CartProvider cart;
    // Gives the cart the business id "neg-1", the key under which the chosen class is found after
    // saving.
    cart.actualizarDesdeNegocio(u"neg-1"_s, std::nullopt, 0);
    ContextoIdentificacion contexto;
    contexto.vehiculos = vehiculos;
    contexto.carrito = &cart;
    contexto.clasesVehiculo = [negocio] { return negocio; };
    // Declared after the cart and the context, so it is destroyed before them.
    SelectorVehiculoModal modal(u"c-1"_s, u"5587654321"_s, contexto);
    modal.resize(540, 640);
    modal.show();
    // A customer with vehicles starts on the list once they are loaded; one with none goes
    // straight to the form.
    ASSERT_TRUE(waitUntil([&] { return modal.vista() == SelectorVehiculoModal::Vista::lista; }));
    EXPECT_EQ(modal.findChild<QLabel*>(u"subtituloVehiculo"_s)->text(),
              u"Sin Clasificar · Placa: XHN-962-C · 4 tapetes"_s);
    saveScreenshot(modal, u"selector_vehiculo_lista"_s);

    // Without a car-wash line a row opens the form; "sin_clasificar" opens as "sedan", added to the options.
    QTest::mouseClick(modal.findChild<QWidget*>(u"filaVehiculo"_s), Qt::LeftButton);
    ASSERT_EQ(modal.vista(), SelectorVehiculoModal::Vista::formulario);
    EXPECT_EQ(modal.claseSeleccionada(), u"sedan"_s);
    auto* clases = modal.findChild<QComboBox*>(u"clase"_s);
    // Chico and Grande from the business, plus the added sedan. Each entry shows the name and
    // carries the key as its data.
    ASSERT_EQ(clases->count(), 3);
    EXPECT_EQ(clases->currentData().toString(), u"sedan"_s);
    EXPECT_EQ(clases->itemText(0), u"Chico"_s);

    // Mats: 1 to 10 with the buttons, "Sin tapetes" hides them and keeps the count.
    auto* menos = modal.findChild<QPushButton*>(u"tapetesMenos"_s);
    auto* mas = modal.findChild<QPushButton*>(u"tapetesMas"_s);
    // The count starts at the stored 4, so three clicks reach 1 and the other three must change
    // nothing.
    for (int i = 0; i < 6; ++i) {
        QTest::mouseClick(menos, Qt::LeftButton);
    }
    EXPECT_EQ(modal.tapetes(), 1);
    EXPECT_FALSE(menos->isEnabled());
    // Nine clicks go from 1 to 10 and the last three must have no effect.
    for (int i = 0; i < 12; ++i) {
        QTest::mouseClick(mas, Qt::LeftButton);
    }
    EXPECT_EQ(modal.tapetes(), 10);
    EXPECT_FALSE(mas->isEnabled());
    QTest::mouseClick(modal.findChild<QPushButton*>(u"sinTapetes"_s), Qt::LeftButton);
    EXPECT_TRUE(modal.sinTapetes());
    EXPECT_FALSE(mas->isVisible());
    saveScreenshot(modal, u"selector_vehiculo_formulario"_s);

    // A blank plate keeps the stored one; the class goes to this business.
    auto* placa = modal.findChild<QLineEdit*>(u"placa"_s);
    placa->clear();
    clases->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted by hand. Index 1 is Grande.
    emit clases->activated(1);
    QTest::mouseClick(modal.findChild<QPushButton*>(u"guardarVehiculo"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !vehiculos->actualizados.empty(); }));
    const ClienteVehiculo& guardado = vehiculos->actualizados.front();
    EXPECT_EQ(guardado.placa, u"XHN-962-C"_s);
    // Zero is saved because "Sin tapetes" is on, although the counter stood at 10.
    EXPECT_EQ(guardado.numeroTapetesDefault, 0);
    EXPECT_EQ(guardado.clasificacionesPorNegocio.value(u"neg-1"_s), u"grande"_s);
    // The cart receives the vehicle after the repository has saved it, so this is a second wait.
    // The cart must carry the same zero mats.
    ASSERT_TRUE(waitUntil([&] { return cart.state().vehiculo().has_value(); }));
    EXPECT_EQ(cart.state().numeroTapetes(), 0);
}

// An empty save is tried first, then the fields are filled and saved again. Had the first click
// created anything, creados.front() would be that blank vehicle and the plate check at the end
// would fail.
TEST(SelectorVehiculoModalTest, ANewVehicleNeedsMakeAndColour) {
    auto vehiculos = std::make_shared<VehiculosGuionados>();
    CartProvider cart;
    ContextoIdentificacion contexto;
    contexto.vehiculos = vehiculos;
    contexto.carrito = &cart;
    SelectorVehiculoModal modal(u"c-1"_s, std::nullopt, contexto);
    modal.show();
    ASSERT_TRUE(waitUntil([&] { return modal.vista() == SelectorVehiculoModal::Vista::formulario; }));
    EXPECT_EQ(modal.findChild<QLabel*>(u"titulo"_s)->text(), u"Registrar Vehículo"_s);
    EXPECT_EQ(modal.findChild<QPushButton*>(u"guardarVehiculo"_s)->text(), u"Guardar vehículo"_s);
    QTest::mouseClick(modal.findChild<QPushButton*>(u"guardarVehiculo"_s), Qt::LeftButton);
    // Both messages must show from a single click, so the check does not stop at the first blank
    // field.
    EXPECT_TRUE(modal.findChild<QLabel*>(u"errorMarca"_s)->isVisible());
    EXPECT_TRUE(modal.findChild<QLabel*>(u"errorColor"_s)->isVisible());
    QTest::keyClicks(modal.findChild<QLineEdit*>(u"marca"_s), u"toyota yaris"_s);
    // The text is changed while it is typed: make and model get a capital on each word, the plate
    // below is put in upper case.
    EXPECT_EQ(modal.findChild<QLineEdit*>(u"marca"_s)->text(), u"Toyota Yaris"_s);
    QTest::keyClicks(modal.findChild<QLineEdit*>(u"color"_s), u"rojo"_s);
    QTest::keyClicks(modal.findChild<QLineEdit*>(u"placa"_s), u"abc-12"_s);
    EXPECT_EQ(modal.findChild<QLineEdit*>(u"placa"_s)->text(), u"ABC-12"_s);
    QTest::mouseClick(modal.findChild<QPushButton*>(u"guardarVehiculo"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !vehiculos->creados.empty(); }));
    // Class and mats were not touched, so these are the form's starting values: sedan and 4.
    EXPECT_EQ(vehiculos->creados.front().tipoTamano, u"sedan"_s);
    EXPECT_EQ(vehiculos->creados.front().numeroTapetesDefault, 4);
    EXPECT_EQ(vehiculos->creados.front().placa, u"ABC-12"_s);
}

} // namespace
