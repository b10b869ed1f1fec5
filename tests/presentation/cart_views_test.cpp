// The ticket's views: line rows with the stepper and the note, the totals card, the call-to-action footer and
// the modality grids, with the pure rules they show.

#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/cart/cart_cta_footer.h"
#include "app/presentation/widgets/pos/cart/cart_item_rows.h"
#include "app/presentation/widgets/pos/cart/cart_totals_card.h"
#include "app/presentation/widgets/pos/cart/cart_views_rules.h"
#include "app/presentation/widgets/pos/cart/modalidad_grid.h"
#include "app/presentation/widgets/pos/cart/qty_stepper.h"
#include "app/presentation/widgets/pos/cart/vista_carrito.h"
#include "app/presentation/widgets/snack_bar.h"

#include "tests/presentation/cart_fixtures.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::OrderModality;
using domain::UserRole;
using namespace ui::testing;

// The id joins name and price, so two calls with the same arguments give the same option, which is
// how the tests build a repeated one. The same name at another price is a different option.
domain::OpcionPersonalizacion op(const QString& nombre, double precio = 0) {
    domain::OpcionPersonalizacion o;
    o.id = nombre + QString::number(precio);
    o.nombre = nombre;
    o.precioAdicional = precio;
    return o;
}

// Builds a line directly, without a cart, for the rules that only read one. The id stays unset;
// vinculado adds a group that ties its options to the quantity, the case in which even a single
// option shows its count.
domain::CartItem linea(int qty, std::vector<domain::OpcionPersonalizacion> opciones, bool vinculado = false) {
    domain::CartItem l;
    l.producto = producto(QStringLiteral("Café"), 40);
    if (vinculado) {
        domain::GrupoPersonalizacion g;
        g.vincularCantidad = true;
        l.producto.gruposPersonalizacion.push_back(g);
    }
    l.qty = qty;
    l.opciones = std::move(opciones);
    return l;
}

// Options are plain names unless the count tells something: a linked group, a repeated option, a
// package with several extras, or a quantity above one matched by as many options. Two options on
// a line of 2 read "1× Azúcar · 1× Miel", while on a line of 3 they stay plain.
TEST(CartViewRules, DetailTextCountsOptionsOnlyWhenTheLineCallsForIt) {
    domain::ProductoPaquete docena;
    docena.nombre = QStringLiteral("Paquete 6");
    docena.cantidad = 6;
    // The package holds 6 units, so a line of 8 shows the 2 left over as extra and a line of 6
    // shows the name alone.
    auto conPaquete = [&](int qty, std::vector<domain::OpcionPersonalizacion> opciones) {
        auto l = linea(qty, std::move(opciones));
        l.paquete = docena;
        return l;
    };
    // The variant comes first in the text, before the options.
    auto conVariante = linea(1, {op("Leche de almendra")});
    conVariante.variante = variante(QStringLiteral("Grande"), 55);
    const std::vector<std::pair<domain::CartItem, QString>> rows{
        {linea(1, {op("Queso")}, true), "1× Queso"},                                           // linked group
        {linea(1, {op("Queso"), op("Salsa")}), "Queso · Salsa"},                               // plain names
        {linea(1, {op("Shot"), op("Shot"), op("Shot"), op("Canela")}), "3× Shot · 1× Canela"}, // repeated
        {conPaquete(8, {}), "Paquete 6 (+2 extra)"},
        {conPaquete(6, {}), "Paquete 6"},
        {conPaquete(6, {op("BBQ"), op("Búfalo")}), "Paquete 6 · 1× BBQ · 1× Búfalo"}, // package with extras
        {conPaquete(6, {op("BBQ")}), "Paquete 6 · BBQ"},
        {linea(2, {op("Azúcar"), op("Miel")}), "1× Azúcar · 1× Miel"}, // options cover the quantity
        {linea(3, {op("Azúcar"), op("Miel")}), "Azúcar · Miel"},
        {conVariante, "Grande · Leche de almendra"},
        {linea(1, {}), ""},
    };
    for (const auto& [l, texto] : rows) {
        EXPECT_EQ(cart::textoDetalleLinea(l), texto);
    }
}

// A line is locked only when three things hold at once: the role is mesero or lavador, a sent
// order is being edited, and the line's id was in the order as it was sent. Each false case below
// breaks one of them.
TEST(CartViewRules, LockedLinesWeightsMoneyAndAdjustedPrice) {
    domain::CartItem original;
    original.id = QStringLiteral("vieja");
    const std::vector<domain::CartItem> originales{original};
    EXPECT_TRUE(cart::lineaBloqueada(UserRole::mesero, true, originales, QStringLiteral("vieja")));
    EXPECT_TRUE(cart::lineaBloqueada(UserRole::lavador, true, originales, QStringLiteral("vieja")));
    EXPECT_FALSE(cart::lineaBloqueada(UserRole::mesero, true, originales, QStringLiteral("nueva")));
    EXPECT_FALSE(cart::lineaBloqueada(UserRole::mesero, false, originales, QStringLiteral("vieja")));
    EXPECT_FALSE(cart::lineaBloqueada(UserRole::admin, true, originales, QStringLiteral("vieja")));
    EXPECT_FALSE(cart::lineaBloqueada(std::nullopt, true, originales, QStringLiteral("vieja")));

    // From 1000 g up the weight is shown in kilos with three decimals, below that in rounded
    // grams.
    EXPECT_EQ(cart::textoPeso(1250), "1.250 kg");
    EXPECT_EQ(cart::textoPeso(1000), "1.000 kg");
    EXPECT_EQ(cart::textoPeso(250), "250 g");
    // The unit is chosen before rounding: 999.6 is still under 1000, so it reads in grams although
    // it rounds to 1000.
    EXPECT_EQ(cart::textoPeso(999.6), "1000 g");

    // The first price is the plain one and the second the one in force now. A difference between
    // them, 50 against 40, is what tells that a rule is active; when they are equal the answer
    // depends on whether the variant changed. An empty result means that the line carries no
    // adjusted price.
    const std::optional<QString> mediana = QStringLiteral("v-m");
    const std::optional<QString> grande = QStringLiteral("v-g");
    // A rule active now: its price.
    EXPECT_EQ(cart::precioAjustadoTrasEdicion(50, 40, 45.0, mediana, mediana), 40.0);
    // The rule ended, same variant: the price the line was sold at stays.
    EXPECT_EQ(cart::precioAjustadoTrasEdicion(50, 50, 45.0, mediana, mediana), 45.0);
    // Two lines without a variant count as the same variant, so the sold price is kept here too.
    EXPECT_EQ(cart::precioAjustadoTrasEdicion(50, 50, 45.0, std::nullopt, std::nullopt), 45.0);
    // Another variant: its base price.
    EXPECT_EQ(cart::precioAjustadoTrasEdicion(60, 60, 45.0, mediana, grande), std::nullopt);
}

// elegirCta is a pure function from the ticket's state to what the footer shows: either a hint
// saying what is missing, or a primary button with an optional secondary one. The table walks
// through the order in which its conditions win.
TEST(CartViewRules, FooterChoiceOverModalityRoleFaceAndEditing) {
    using A = cart::AccionCta;
    // One state and the footer expected for it. An empty string stands for an absent hint or
    // button.
    struct Row {
        std::optional<OrderModality> modalidad;
        std::optional<UserRole> rol;
        bool tablet;
        bool editando;
        bool mesa;
        QString hint, primario, secundario;
        A accionPrimaria;
        bool interruptor;
    };
    const auto L = OrderModality::local;
    const auto LL = OrderModality::llevar;
    const auto D = OrderModality::domicilio;
    const auto AG = OrderModality::agendar;
    // Editing comes first: the second row has no customer, yet it offers to save. An assigned
    // table, or a role that does not charge, turns charging into creating the order. No role at
    // all behaves like the cashier. The switch for the waiting ticket goes with the charge button,
    // and the device face changes only the wording.
    const std::vector<Row> rows{
        {std::nullopt, UserRole::cajero, true, false, false, "Selecciona una modalidad para continuar", "", "",
         A::ninguna, false},
        {D, UserRole::cajero, true, true, false, "", "Guardar cambios · $149.50", "", A::guardar, false},
        {L, UserRole::mesero, true, false, true, "", "Crear pedido · $149.50", "", A::enviar, false},
        {L, UserRole::cajero, true, false, true, "", "Crear pedido · $149.50", "", A::enviar, false},
        {L, UserRole::cajero, true, false, false, "", "Cobrar $149.50", "Crear pedido", A::cobrar, true},
        {L, std::nullopt, false, false, false, "", "Cobrar $149.50", "Crear pedido", A::cobrar, true},
        {LL, UserRole::cajero, true, false, false, "", "Cobrar $149.50", "Crear pedido", A::cobrar, true},
        {LL, UserRole::cajero, false, false, false, "", "Cobrar pedido $149.50", "Crear pedido", A::cobrar, true},
        {LL, UserRole::lavador, false, false, false, "", "Crear pedido · $149.50", "", A::enviar, false},
        {D, UserRole::cajero, true, false, false, "Selecciona el cliente y su dirección", "", "", A::ninguna, false},
        {D, UserRole::cajero, false, false, false, "Selecciona el cliente y su dirección para continuar", "", "",
         A::ninguna, false},
        {AG, UserRole::admin, true, false, false, "Selecciona fecha y hora para reservar", "", "", A::ninguna, false},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // A new state for each row, so that the fields the table does not name, such as the
        // customer and the date, keep their defaults and nothing leaks from the row before.
        cart::EstadoCta e;
        e.modalidad = r.modalidad;
        e.rol = r.rol;
        e.tablet = r.tablet;
        e.editando = r.editando;
        e.mesaAsignada = r.mesa;
        // Cents are written only when there are some: 149.5 reads $149.50, while the 200 and the
        // 10 further down read $200 and $10.
        e.total = 149.5;
        const auto c = cart::elegirCta(e);
        SCOPED_TRACE(i);
        // Absent values are turned into empty ones before comparing, so a missing button fails as
        // a text mismatch and is never dereferenced.
        EXPECT_EQ(c.hint.value_or(QString()), r.hint);
        EXPECT_EQ(c.primario ? c.primario->texto : QString(), r.primario);
        EXPECT_EQ(c.secundario ? c.secundario->texto : QString(), r.secundario);
        EXPECT_EQ(c.primario ? c.primario->accion : A::ninguna, r.accionPrimaria);
        EXPECT_EQ(c.interruptorTicketEspera, r.interruptor);
    }
    // Reservations: time first, then the customer; with both, charge or book.
    cart::EstadoCta reserva;
    // The same state is completed step by step, and each call sees only what has been filled in so
    // far. With the date set, the missing customer is the next thing asked for, in the amber
    // palette.
    reserva.modalidad = AG;
    reserva.agendaValida = true;
    reserva.total = 200;
    EXPECT_EQ(*cart::elegirCta(reserva).hint, "Identifica al cliente (nombre, referencia o teléfono)");
    EXPECT_EQ(cart::elegirCta(reserva).paleta, cart::PaletaHint::ambar);
    // For a booking a name, a reference or a phone is enough to identify the customer. Charging
    // then becomes the primary action and booking the secondary one.
    reserva.clienteIdentificado = true;
    EXPECT_EQ(cart::elegirCta(reserva).secundario->texto, "Agendar");
    reserva.tablet = false;
    EXPECT_EQ(cart::elegirCta(reserva).secundario->texto, "Agendar reserva");
    // A waiter does not charge, so booking moves up to the primary button, now with the amount,
    // and no secondary button is left.
    reserva.rol = UserRole::mesero;
    EXPECT_EQ(cart::elegirCta(reserva).primario->texto, "Agendar reserva · $200");
    EXPECT_FALSE(cart::elegirCta(reserva).secundario);
    // The domicilio tablet form sends instead of charging once the customer is there.
    cart::EstadoCta envio;
    envio.modalidad = D;
    // Home delivery looks at the customer's id, not at clienteIdentificado, which is the flag used
    // for bookings.
    envio.tieneClienteId = true;
    envio.total = 10;
    EXPECT_EQ(cart::elegirCta(envio).primario->texto, "Crear pedido · $10");

    // For the waiter the setting decides; for the cashier it does not matter. An unset value
    // counts as not allowed for the roles that depend on it.
    EXPECT_FALSE(cart::permiteModalidadesNoLocal(UserRole::mesero, false));
    EXPECT_TRUE(cart::permiteModalidadesNoLocal(UserRole::mesero, true));
    EXPECT_FALSE(cart::permiteModalidadesNoLocal(UserRole::lavador, std::nullopt)); // no operator: none
    EXPECT_TRUE(cart::permiteModalidadesNoLocal(UserRole::cajero, std::nullopt));
}

// Gives each test a real cart provider, preferences in a temporary file and a visible host window.
// Tests add lines through agregarLinea, build widgets over the cart and put them in column, which
// makes host their owner.
class CartViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // valid directory and an exposed window.
        ASSERT_TRUE(dir.isValid());
        // The file lives in the temporary directory, so each test starts with no stored values and
        // the user's own settings are not touched.
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        cart = std::make_shared<CartProvider>();
        cart->setModality(std::nullopt); // a ticket starts without a modality in these views
        host = std::make_unique<QWidget>();
        host->resize(420, 760);
        host->setStyleSheet(QStringLiteral("background: #F1F5F9;"));
        column = new QVBoxLayout(host.get());
        column->setAlignment(Qt::AlignTop); // each widget at its own height, as in the ticket's list
        // The window must be shown before the widgets are used: isVisible() in hojaAbierta is
        // false for any child of a hidden window.
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    // Adds a line the way the configuration screen would and returns its id. It takes the last
    // line of the cart as the new one, so the product must not be in the cart already, where it
    // could be merged into an earlier line.
    QString agregarLinea(const domain::Producto& p, int qty = 1, std::optional<double> peso = std::nullopt,
                         std::vector<domain::OpcionPersonalizacion> opciones = {}) {
        ConfiguracionLinea c;
        c.producto = p;
        c.qty = qty;
        c.pesoGramos = peso;
        c.opciones = std::move(opciones);
        cart->addConfiguracion(c);
        return cart->state().items().back().id;
    }

    // Finds the note sheet that is open now, or null. Sheets closed earlier may still be children
    // of host, waiting for deletion.
    NotaItemSheet* hojaAbierta() {
        // processEvents() alone does not run deferred deletions in a test without a running event
        // loop, so they are sent explicitly before searching.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto* sheet : host->findChildren<NotaItemSheet*>()) {
            if (sheet->isVisible()) {
                return sheet;
            }
        }
        return nullptr;
    }

    // Widgets added to the shown host appear on the next turn of the event loop: let them, then take the picture.
    void foto(const QString& nombre) {
        QApplication::processEvents();
        QTest::qWait(30);
        test::saveScreenshot(*host, nombre);
    }

    QTemporaryDir dir;
    // Members are destroyed from last to first: host goes before cart, prefs and dir, so the
    // widgets are gone while the objects they use still exist.
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::shared_ptr<CartProvider> cart;
    std::unique_ptr<QWidget> host;
    // Owned by host, so it must not be deleted separately.
    QVBoxLayout* column = nullptr;
};

TEST_F(CartViewsTest, StepperRemovesAtOneAndRefusesPastTheStock) {
    // A stock of 2 with one unit in the cart leaves room for exactly one more, which reaches both
    // ends of the stepper in a few clicks.
    const QString id =
        agregarLinea(conStock(producto(QStringLiteral("Agua de jamaica grande con hielo extra y limón"), 35), 2));
    auto* row = new TabletCartItemRow(cart, *cart->state().linea(id), UserRole::cajero);
    column->addWidget(row);
    ASSERT_NE(row->stepper(), nullptr);
    // At one unit the minus would remove the line, so it shows the bin; from two units on it shows
    // the minus sign.
    EXPECT_EQ(row->stepper()->minus()->glyphName(), "delete");
    EXPECT_TRUE(row->stepper()->plus()->isEnabled());
    std::vector<Haptics::Kind> toques;
    // The sink replaces the real vibration and returns the previous one. It refers to a local
    // vector, so the previous sink has to be put back before the test ends.
    const auto previo = Haptics::setSink([&](Haptics::Kind k) { toques.push_back(k); });
    QTest::mouseClick(row->stepper()->plus(), Qt::LeftButton);
    EXPECT_EQ(cart->state().linea(id)->qty, 2);
    EXPECT_EQ(toques, std::vector<Haptics::Kind>{Haptics::Kind::light});

    // row was built for one unit and is not refreshed here. A second row built from the current
    // line shows the state at two units, and the old one is kept as the stale row used further
    // down.
    auto* row2 = new TabletCartItemRow(cart, *cart->state().linea(id), UserRole::cajero);
    column->addWidget(row2);
    EXPECT_EQ(row2->stepper()->minus()->glyphName(), "remove");
    EXPECT_FALSE(row2->stepper()->plus()->isEnabled()); // the stock of 2 is in the cart
    // A click on a disabled button must change nothing, so the quantity stays at the stock limit.
    QTest::mouseClick(row2->stepper()->plus(), Qt::LeftButton);
    EXPECT_EQ(cart->state().linea(id)->qty, 2);
    foto(QStringLiteral("cart_fila_tablet"));
    // Calling the increment at the limit (the plus of a stale row) shows the stock message for 1.5 s.
    emit row->stepper()->increment();
    auto* snack = host->findChild<SnackBar*>();
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->text(), QStringLiteral("Stock máximo alcanzado para este producto."));
    // The refused increment left the quantity at 2, so this click brings it to 1, and the next
    // one, on the old row, removes the line. From then on linea(id) returns null.
    QTest::mouseClick(row2->stepper()->minus(), Qt::LeftButton);
    EXPECT_EQ(cart->state().linea(id)->qty, 1);
    QTest::mouseClick(row->stepper()->minus(), Qt::LeftButton);
    EXPECT_EQ(cart->state().linea(id), nullptr);
    Haptics::setSink(previo);

    // At 99 the plus is inert.
    const QString mucho = agregarLinea(producto(QStringLiteral("Tortilla"), 1), 99);
    auto* lleno = new TabletCartItemRow(cart, *cart->state().linea(mucho), UserRole::cajero);
    EXPECT_FALSE(lleno->stepper()->plus()->isEnabled());
    // This row was never added to the layout and has no parent, so the test has to delete it.
    delete lleno;
}

// A weighed line has no units to count: the stepper is absent, the weight takes its place and a
// separate button removes the whole line at once.
TEST_F(CartViewsTest, WeighedLineShowsItsWeightAndATrashButton) {
    const QString id = agregarLinea(producto(QStringLiteral("Queso Oaxaca"), 180), 1, 1250);
    auto* row = new CartItemTile(cart, *cart->state().linea(id), UserRole::cajero);
    column->addWidget(row);
    EXPECT_EQ(row->stepper(), nullptr);
    // Widgets are found by object name here and in the tests below, so renaming one in the view
    // makes findChild return null.
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("chipPeso"))->text(), "1.250 kg");
    foto(QStringLiteral("cart_fila_telefono_peso"));
    QTest::mouseClick(row->findChild<QToolButton*>(QStringLiteral("quitarPeso")), Qt::LeftButton);
    EXPECT_TRUE(cart->state().items().empty());
}

TEST_F(CartViewsTest, NoteSheetKeepsOneHundredTwentyCharactersAndCancelLeavesTheNote) {
    const QString id = agregarLinea(producto(QStringLiteral("Tacos al pastor"), 18), 3, std::nullopt,
                                    {op(QStringLiteral("Piña")), op(QStringLiteral("Cebolla"))});
    auto* row = new CartItemTile(cart, *cart->state().linea(id), UserRole::cajero);
    column->addWidget(row);
    auto* nota = row->findChild<QToolButton*>(QStringLiteral("notaLinea"));
    EXPECT_EQ(nota->text(), "Nota");
    QTest::mouseClick(nota, Qt::LeftButton);
    auto* sheet = host->findChild<NotaItemSheet*>();
    ASSERT_NE(sheet, nullptr);
    // Typed key by key, since the limit has to hold while the user writes: of 130 characters only
    // the first kMaximo stay.
    QTest::keyClicks(sheet->campo(), QString(130, QLatin1Char('a')));
    EXPECT_EQ(sheet->campo()->toPlainText().size(), NotaItemSheet::kMaximo);
    sheet->campo()->clear();
    // The spaces at both ends are there to be trimmed when saving; the ones inside the note must
    // survive.
    QTest::keyClicks(sheet->campo(), QStringLiteral("  sin cebolla, por favor  "));
    foto(QStringLiteral("cart_nota_sheet"));
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("guardarNota")), Qt::LeftButton);
    // Lets the events posted by the closing sheet run before the line is read.
    QApplication::processEvents();
    EXPECT_EQ(cart->state().linea(id)->nota, QStringLiteral("sin cebolla, por favor"));
    EXPECT_EQ(cart->state().linea(id)->qty, 3); // only the note changed

    // Cancel keeps it; an empty note removes it.
    auto* row2 = new CartItemTile(cart, *cart->state().linea(id), UserRole::cajero);
    column->addWidget(row2);
    EXPECT_EQ(row2->findChild<QToolButton*>(QStringLiteral("notaLinea"))->text(), "Ver nota");
    QTest::mouseClick(row2->findChild<QToolButton*>(QStringLiteral("notaLinea")), Qt::LeftButton);
    // findChild could return the sheet closed before, hence the search for the visible one.
    sheet = hojaAbierta();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->campo()->toPlainText(), "sin cebolla, por favor");
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("cancelarNota")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(cart->state().linea(id)->nota, QStringLiteral("sin cebolla, por favor"));
    QTest::mouseClick(row2->findChild<QToolButton*>(QStringLiteral("notaLinea")), Qt::LeftButton);
    QApplication::processEvents();
    sheet = hojaAbierta();
    ASSERT_NE(sheet, nullptr);
    // A note made only of spaces is trimmed to nothing, and the line then has no note at all
    // instead of an empty one.
    sheet->campo()->setPlainText(QStringLiteral("   "));
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("guardarNota")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(cart->state().linea(id)->nota.has_value());
    // A row shown before the change follows it in place.
    ASSERT_TRUE(row2->actualizar(*cart->state().linea(id), UserRole::cajero));
    EXPECT_EQ(row2->findChild<QToolButton*>(QStringLiteral("notaLinea"))->text(), "Nota");
}

// The waiter is one of the roles that can be locked out, which makes the case worth testing: while
// no sent order is being edited, the tap still asks for the line's configuration.
TEST_F(CartViewsTest, TappingAFreeLineAsksForItsConfiguration) {
    const QString id = agregarLinea(producto(QStringLiteral("Torta"), 60));
    auto* row = new TabletCartItemRow(cart, *cart->state().linea(id), UserRole::mesero);
    column->addWidget(row);
    // The spy must exist before the click, because it records only the signals emitted after its
    // creation. The signal carries the line's id, which has to match the one in the cart.
    QSignalSpy pedidas(row, &CartLineRow::editarLinea);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(pedidas.count(), 1);
    EXPECT_EQ(pedidas.front().front().toString(), id);
    EXPECT_FALSE(row->bloqueada()); // not editing a sent order
}

TEST_F(CartViewsTest, TotalsRowsByConditionAndTheAdjustmentRowsOpenTheAdjustments) {
    agregarLinea(producto(QStringLiteral("Pizza"), 100));
    // The card is refreshed by hand after each group of changes to the cart, before its rows are
    // read. filas() gives the row keys in the order shown.
    CartTotalsCard card(cart, false);
    EXPECT_EQ(card.filas(), (QStringList{"subtotal", "total"}));

    // Take-away brings in the delivery row even though no sub-modality is set and the fee is 0;
    // the amount then reads as free.
    cart->setModality(OrderModality::llevar);
    card.refrescar();
    EXPECT_EQ(card.filas(), (QStringList{"subtotal", "envio", "total"}));
    EXPECT_EQ(
        card.findChild<QWidget*>(QStringLiteral("fila_envio"))->findChild<QLabel*>(QStringLiteral("monto"))->text(),
        "Gratis");

    // Going back to local and setting every kind of adjustment at once makes each conditional row
    // appear in the same card.
    cart->setModality(OrderModality::local);
    cart->setDescuentoManual(0, 10);
    cart->setCupon(cupon(QStringLiteral("porcentaje"), 10));
    cart->setPropinaManual(10, 10);
    cart->setCargosExtra({cargo(QStringLiteral("Servicio"), 0, 2.5)});
    cart->setAplicarIva(true);
    card.refrescar();
    const QStringList filas = card.filas();
    EXPECT_TRUE(filas.contains("descuento"));
    EXPECT_TRUE(filas.contains("propina"));
    // The key carries the position of the charge in the list, so the first charge is cargo0.
    EXPECT_TRUE(filas.contains("cargo0"));
    EXPECT_TRUE(filas.contains("iva"));
    auto* cargoFila = card.findChild<QWidget*>(QStringLiteral("fila_cargo0"));
    EXPECT_EQ(cargoFila->findChild<QLabel*>(QStringLiteral("chip"))->text(), "3%"); // 2.5 rounds half away
    host->resize(380, 400);
    column->addWidget(&card);
    foto(QStringLiteral("cart_totales"));
    // addWidget made host the parent of this card, which lives on the stack. removeWidget only
    // takes it out of the layout, so the parent has to be cleared as well to give the card back to
    // the test.
    column->removeWidget(&card);
    card.setParent(nullptr);

    QSignalSpy ajustes(&card, &CartTotalsCard::ajustesRequested);
    // Tip, extra charge and tax each open the adjustments from their label. The subtotal is
    // clicked afterwards and must add nothing, which is why the count ends at 3.
    for (const char* fila : {"fila_propina", "fila_cargo0", "fila_iva"}) {
        QTest::mouseClick(
            card.findChild<QWidget*>(QString::fromLatin1(fila))->findChild<QWidget*>(QStringLiteral("etiqueta")),
            Qt::LeftButton, {}, QPoint(3, 3));
    }
    QTest::mouseClick(
        card.findChild<QWidget*>(QStringLiteral("fila_subtotal"))->findChild<QWidget*>(QStringLiteral("etiqueta")),
        Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(ajustes.count(), 3);
}

// The footer has to follow the cart by itself: the test changes modality and table and never asks
// for a refresh, unlike the totals card above.
TEST_F(CartViewsTest, FooterButtonsRunTheHandlersAndTheWaitingTicketSwitchIsStored) {
    agregarLinea(producto(QStringLiteral("Hamburguesa doble"), 149.5));
    QStringList llamadas;
    // The handlers are given in the order charge, send, save. They hold llamadas by reference, so
    // they may run only while this test body is active.
    CartCtaFooter::Acciones acciones{[&] { llamadas << "cobrar"; }, [&] { llamadas << "enviar"; },
                                     [&] { llamadas << "guardar"; }};
    auto* footer = new CartCtaFooter(cart, prefs, UserRole::cajero, true, acciones);
    column->addWidget(footer);
    EXPECT_EQ(footer->findChild<CtaHint*>()->text(), "Selecciona una modalidad para continuar");
    cart->setModality(OrderModality::local);
    // Looked up after the modality is set, because until then the footer showed a hint and not
    // this button.
    auto* cobrar = footer->findChild<PrimaryCtaButton*>();
    ASSERT_NE(cobrar, nullptr);
    EXPECT_EQ(cobrar->toolTip(), "Cobrar $149.50");
    QTest::mouseClick(cobrar, Qt::LeftButton);
    // The secondary button creates the order without charging, so it has to reach the send
    // handler; the list proves both the target and the order of the calls.
    QTest::mouseClick(footer->findChild<SecondaryCtaButton*>(), Qt::LeftButton);
    EXPECT_EQ(llamadas, (QStringList{"cobrar", "enviar"}));
    ASSERT_NE(footer->interruptor(), nullptr);
    EXPECT_FALSE(footer->interruptor()->isChecked());
    // click() toggles the switch as a user would, and the new value must be in the preferences at
    // once, with no separate save.
    footer->interruptor()->click();
    EXPECT_EQ(prefs->getBool(CartCtaFooter::kPreferenciaTicketEspera), true);
    foto(QStringLiteral("cart_footer_tablet"));
    // Reopened: the switch follows the stored value.
    auto* otra = new CartCtaFooter(cart, prefs, UserRole::cajero, false, acciones);
    column->addWidget(otra);
    ASSERT_NE(otra->interruptor(), nullptr);
    EXPECT_TRUE(otra->interruptor()->isChecked());
    column->addStretch();
    foto(QStringLiteral("cart_footer_ambas_caras"));
    // With a table assigned the ticket is created and not charged, so the switch disappears and
    // the primary button changes, also without a refresh.
    cart->setMesa(QStringLiteral("Mesa 4"), QStringLiteral("m4"));
    EXPECT_EQ(otra->interruptor(), nullptr);
    EXPECT_EQ(otra->findChild<PrimaryCtaButton*>()->toolTip(), "Crear pedido · $149.50");
}

// The grids write the chosen modality to the cart and take their selection from it. Permission for
// everything but local depends on the role first and on the switch second.
TEST_F(CartViewsTest, ModalityGridByRoleAndTheSelectedTileClears) {
    auto* grid = new TabletModalidadGrid(cart, UserRole::cajero, false);
    column->addWidget(grid);
    // The grid offers no home delivery, so tile() returns null for it and callers have to be ready
    // for that.
    EXPECT_EQ(grid->tile(OrderModality::domicilio), nullptr);
    EXPECT_EQ(grid->tile(OrderModality::llevar)->titulo(), "Llevar");
    EXPECT_TRUE(grid->tile(OrderModality::agendar)->isEnabled()); // a cashier ignores the switch
    QTest::mouseClick(grid->tile(OrderModality::local), Qt::LeftButton);
    EXPECT_EQ(cart->state().modality(), OrderModality::local);
    // The tile's selection is read only after pending events have run; the cart itself already has
    // the new value on the line before.
    QApplication::processEvents();
    EXPECT_TRUE(grid->tile(OrderModality::local)->isSelected());
    // Tapping the selected tile again clears the modality, which leaves the cart without one and
    // not with a default.
    QTest::mouseClick(grid->tile(OrderModality::local), Qt::LeftButton);
    EXPECT_FALSE(cart->state().modality().has_value());
    QApplication::processEvents();

    // For a waiter an unset permission works like a refusal. Local stays enabled in all three
    // cases, so a waiter can still take orders at the tables.
    for (const auto& [permiso, activo] :
         std::vector<std::pair<std::optional<bool>, bool>>{{false, false}, {true, true}, {std::nullopt, false}}) {
        ModalidadSelectorGrid mesero(cart, UserRole::mesero, permiso);
        EXPECT_TRUE(mesero.tile(OrderModality::local)->isEnabled());
        EXPECT_EQ(mesero.tile(OrderModality::llevar)->isEnabled(), activo);
        EXPECT_EQ(mesero.tile(OrderModality::agendar)->isEnabled(), activo);
        EXPECT_EQ(mesero.tile(OrderModality::llevar)->titulo(), "Para llevar");
    }
    ModalidadSelectorGrid mesero(cart, UserRole::mesero, false);
    QTest::mouseClick(mesero.tile(OrderModality::llevar), Qt::LeftButton);
    EXPECT_FALSE(cart->state().modality().has_value()); // a disabled tile ignores taps
    // The cart may hold a modality that has no tile here. No tile may then look selected, and the
    // next tap must simply replace it.
    cart->setModality(OrderModality::domicilio);
    QApplication::processEvents();
    for (auto m : {OrderModality::local, OrderModality::llevar, OrderModality::agendar}) {
        EXPECT_FALSE(grid->tile(m)->isSelected());
    }
    QTest::mouseClick(grid->tile(OrderModality::llevar), Qt::LeftButton);
    EXPECT_EQ(cart->state().modality(), OrderModality::llevar);
    auto* phone = new ModalidadSelectorGrid(cart, UserRole::cajero, std::nullopt);
    column->addWidget(phone);
    column->addStretch();
    foto(QStringLiteral("cart_modalidades"));
}

// Whose register a sale goes into: said only when it is not the operator's own cut.
TEST(VistaCarritoTest, TheTicketNamesTheRegisterOfAnotherCashier) {
    domain::CorteCaja propio;
    propio.idCorte = QStringLiteral("c-duena");
    propio.nombreUsuario = QStringLiteral("Marisol");
    domain::CorteCaja ajeno;
    ajeno.idCorte = QStringLiteral("c-lucia");
    ajeno.nombreUsuario = QStringLiteral("Lucía");
    // The text appears only when the sale goes into somebody else's cut. The operator's own cut,
    // or no cut at all, gives nothing to say.
    EXPECT_EQ(textoCajaDeVenta(propio, propio), std::nullopt);
    EXPECT_EQ(textoCajaDeVenta(std::nullopt, std::nullopt), std::nullopt);
    // Having no cut of one's own does not hide the notice; what counts is that the sale's cut
    // belongs to another person.
    EXPECT_EQ(textoCajaDeVenta(std::nullopt, ajeno), QStringLiteral("Venta en la caja de Lucía"));
    EXPECT_EQ(textoCajaDeVenta(propio, ajeno), QStringLiteral("Venta en la caja de Lucía"));
    // A cut read without its owner's name takes the staff list's.
    EXPECT_EQ(textoCajaDeVenta(std::nullopt, ajeno, QStringLiteral("Otro")),
              QStringLiteral("Venta en la caja de Lucía"));
    // Without a name in the cut the third argument is used, trimmed of its spaces. With neither of
    // them the text falls back to a generic cashier, so the notice is still shown.
    ajeno.nombreUsuario.reset();
    EXPECT_EQ(textoCajaDeVenta(std::nullopt, ajeno, QStringLiteral(" Lucía ")),
              QStringLiteral("Venta en la caja de Lucía"));
    EXPECT_EQ(textoCajaDeVenta(std::nullopt, ajeno), QStringLiteral("Venta en la caja de otro cajero"));
}

} // namespace
} // namespace korvel::ui
