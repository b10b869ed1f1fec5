// The two questions before an order leaves the counter: the order summary and the open-account merge, with
// the rules they show.

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/pos/cart/cart_views_rules.h"
#include "app/presentation/widgets/pos/cart/dialogos_pedido.h"

#include "tests/presentation/cart_fixtures.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using core::json::Json;
using domain::OrderModality;

// Two groups of checks: the text rules in cart, called directly with tables of cases, and the two
// dialogs that show those texts, opened over a host window and driven by mouse and keyboard. The
// dialogs are read through their labels' object names. Each answer arrives through a callback that
// appends to a list, so a test can tell no answer from an empty one and notice a repeated one. The
// list must be emptied before each opening, and closed dialogs are flushed between openings so
// that a lookup finds the new one.
TEST(DialogosPedidoRules, SummaryDestinationAndLineCount) {
    struct Caso {
        std::optional<QString> mesa;
        std::optional<QString> mesaId;
        std::optional<OrderModality> modalidad;
        QString destino;
    };
    // The order of precedence is table name, table id, modality. "Terraza 2" wins over both its id
    // and llevar, and "Mesa m-9" appears once the name is missing. An empty name counts as
    // missing, so the third case falls through to "Local".
    const std::vector<Caso> casos{
        {QStringLiteral("Terraza 2"), QStringLiteral("m-9"), OrderModality::llevar, QStringLiteral("Terraza 2")},
        {std::nullopt, QStringLiteral("m-9"), OrderModality::local, QStringLiteral("Mesa m-9")},
        {QString(), std::nullopt, OrderModality::local, QStringLiteral("Local")},
        {std::nullopt, std::nullopt, OrderModality::llevar, QStringLiteral("Para llevar")},
        {std::nullopt, std::nullopt, OrderModality::domicilio, QStringLiteral("Domicilio")},
        {std::nullopt, std::nullopt, OrderModality::agendar, QStringLiteral("Reservar")},
        {std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Comedor / Local")},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(cart::destinoResumen(c.mesa, c.mesaId, c.modalidad), c.destino);
    }
    // The noun follows the count: singular for 1, plural for 2.
    EXPECT_EQ(cart::subtituloResumen(QStringLiteral("Local"), 1), QStringLiteral("Destino: Local · 1 producto"));
    EXPECT_EQ(cart::subtituloResumen(QStringLiteral("Local"), 2), QStringLiteral("Destino: Local · 2 productos"));
}

TEST(DialogosPedidoRules, MergeVehicleTextAndNewLines) {
    const Json conPlaca{{"marca_modelo", "Nissan Versa"}, {"color", "Gris"}, {"placa", "ABC-123"}};
    // An empty plate must drop its parentheses too, giving "Mazda 3 Rojo" and not "Mazda 3 Rojo
    // ()".
    const Json sinPlaca{{"marca_modelo", "Mazda 3"}, {"color", "Rojo"}, {"placa", ""}};
    // One value is a space, one is empty and the plate key is absent; all three count as nothing
    // to show.
    const Json vacio{{"marca_modelo", " "}, {"color", ""}};
    struct Caso {
        std::optional<Json> cuenta;
        std::optional<Json> nuevo;
        std::optional<QString> texto;
    };
    // The first snapshot wins whenever it is present, and the second is used only when the first
    // is null. Missing keys are skipped without a stray space, so a colour alone gives "Azul".
    const std::vector<Caso> casos{
        {conPlaca, sinPlaca, QStringLiteral("Nissan Versa Gris (ABC-123)")},
        {std::nullopt, sinPlaca, QStringLiteral("Mazda 3 Rojo")},
        {Json{{"color", "Azul"}}, std::nullopt, QStringLiteral("Azul")},
        {vacio, conPlaca, std::nullopt}, // the open order's snapshot decides, even when it says nothing
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(cart::textoVehiculoFusion(c.cuenta, c.nuevo), c.texto);
    }

    std::vector<domain::DetalleVentaDraft> lineas;
    for (const auto& [n, nombre] : std::vector<std::pair<int, QString>>{
             {2, QStringLiteral("Taco")}, {3, QStringLiteral("Agua de jamaica")}, {1, QStringLiteral("Flan")}}) {
        domain::DetalleVentaDraft d;
        d.cantidad = n;
        d.nombreProducto = nombre;
        lineas.push_back(d);
    }
    // Three lines are the most that are listed, so exactly three carry no ellipsis. Units add up
    // the quantities: 2 + 3 + 1 = 6.
    EXPECT_EQ(cart::lineasNuevasFusion(lineas), QStringLiteral("2x Taco, 3x Agua de jamaica, 1x Flan"));
    EXPECT_EQ(cart::unidadesFusion(lineas), 6);
    // The fourth line, a copy of "2x Taco", shows only as the ellipsis, yet its units still count:
    // 6 + 2 = 8.
    lineas.push_back(lineas[0]);
    EXPECT_EQ(cart::lineasNuevasFusion(lineas), QStringLiteral("2x Taco, 3x Agua de jamaica, 1x Flan..."));
    EXPECT_EQ(cart::unidadesFusion(lineas), 8);
}

// Gives each test its own visible host window. Dialogs open inside it as child widgets, so lookups
// start from the host and destroying it removes whatever is still open.
class DialogosPedidoTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<QWidget>();
        host->resize(1280, 800);
        host->show();
        // A fatal failure here keeps the test body from running against a window that was never
        // shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    void TearDown() override {
        host.reset();
        // Processing events outside an event loop does not carry out deferred deletions, so they
        // are requested by type. This keeps them from running in the next test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs pending events, then returns the first visible descendant of the host with the given
    // type. A dialog that is hidden but not yet deleted is passed over. The result is null when
    // none is showing, so callers check it before use.
    template <typename T>
    T* abierto() {
        QApplication::processEvents();
        for (auto* w : host->findChildren<T*>()) {
            if (w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    }
    // The sheet around the open dialog; the tests click near its corner, at (10, 10), to tap
    // outside the dialog.
    BottomSheet* hoja() { return abierto<BottomSheet>(); }

    // The name doubles as the id, so options of one line need different names. The price defaults
    // to 0 for options that add no charge.
    static domain::OpcionPersonalizacion op(const QString& nombre, double precio = 0) {
        domain::OpcionPersonalizacion o;
        o.id = nombre;
        o.nombre = nombre;
        o.precioAdicional = precio;
        return o;
    }

    std::unique_ptr<QWidget> host;
};

TEST_F(DialogosPedidoTest, TheSummaryListsTheLinesAndAnswersOnce) {
    CartProvider cart;
    ConfiguracionLinea torta;
    torta.producto = testing::producto(QStringLiteral("Torta de milanesa con quesillo y aguacate de la casa"), 85);
    // The line costs (85 + 12) × 3 = 291: the extra cheese is charged on each unit.
    torta.qty = 3;
    // The first two begin with the words "Sin" and "No" and must be marked as exceptions.
    // "Sinaloa" tests that a whole word is matched, and "Queso extra" is an ordinary paid option.
    torta.opciones = {op(QStringLiteral("Sin cebolla")), op(QStringLiteral("No picante")),
                      op(QStringLiteral("Sinaloa")), op(QStringLiteral("Queso extra"), 12)};
    torta.nota = QStringLiteral("Bien dorada, por favor");
    cart.addConfiguracion(torta);
    ConfiguracionLinea cafe;
    cafe.producto = testing::producto(QStringLiteral("Café de olla"), 30);
    // The variant's price replaces the base price of 30, so this line adds 38.
    cafe.variante = testing::variante(QStringLiteral("Grande"), 38);
    cafe.nota = QStringLiteral("   ");
    cart.addConfiguracion(cafe);
    cart.setModality(OrderModality::llevar);

    std::vector<bool> respuestas;
    ModalResumenPedidoMesero::show(host.get(), cart.state(), [&](bool ok) { respuestas.push_back(ok); });
    auto* modal = abierto<ModalResumenPedidoMesero>();
    ASSERT_NE(modal, nullptr);
    // The count is of lines, not units: three tortas and one coffee make 2 products.
    EXPECT_EQ(modal->subtitulo(), QStringLiteral("Destino: Para llevar · 2 productos"));
    EXPECT_EQ(modal->botonConfirmar()->toolTip(), ModalResumenPedidoMesero::kEnviar);
    // 291 for the tortas and 38 for the coffee give 329.
    EXPECT_EQ(modal->findChild<QLabel*>(QStringLiteral("totalResumen"))->text(), QStringLiteral("$329.00"));
    QStringList rojas;
    for (auto* chip : modal->findChildren<QWidget*>(QStringLiteral("chipExcepcion"))) {
        rojas << chip->findChild<QLabel*>(QStringLiteral("textoOpcion"))->text();
    }
    EXPECT_EQ(rojas, (QStringList{QStringLiteral("Sin cebolla"), QStringLiteral("No picante")}))
        << "Sinaloa only begins with the letters";
    EXPECT_EQ(modal->findChildren<QWidget*>(QStringLiteral("notaLinea")).size(), 1) << "a blank note shows nothing";
    EXPECT_EQ(modal->findChild<QLabel*>(QStringLiteral("varianteLinea"))->text(),
              QStringLiteral("Variante: Grande ($38.00)"));
    // Runs the event loop briefly so that the dialog is laid out and painted before the capture.
    QTest::qWait(30);
    test::saveScreenshot(*host, QStringLiteral("resumen_pedido"));

    // A tap outside does nothing; Enter confirms once.
    QTest::mouseClick(hoja(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(respuestas.empty());
    QTest::keyClick(modal, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return !respuestas.empty(); }));
    // Comparing the whole list also catches a second answer, or a late one from the tap outside.
    EXPECT_EQ(respuestas, std::vector<bool>{true});

    // Every way back answers false: "Regresar", the close button, Escape.
    using Via = std::function<void(ModalResumenPedidoMesero*)>;
    const std::vector<Via> vias{
        [](auto* m) { QTest::mouseClick(m->botonRegresar(), Qt::LeftButton); },
        [](auto* m) { QTest::mouseClick(m->botonCerrar(), Qt::LeftButton); },
        [](auto* m) { QTest::keyClick(m, Qt::Key_Escape); },
    };
    for (const auto& via : vias) {
        // Without this the wait below would end at once on the previous answer.
        respuestas.clear();
        ModalResumenPedidoMesero::show(
            host.get(), cart.state(), [&](bool ok) { respuestas.push_back(ok); }, ModalResumenPedidoMesero::kCobrar);
        auto* m = abierto<ModalResumenPedidoMesero>();
        ASSERT_NE(m, nullptr);
        via(m);
        ASSERT_TRUE(test::waitUntil([&] { return !respuestas.empty(); }));
        EXPECT_EQ(respuestas, std::vector<bool>{false});
        // Deletes the closed dialog before the next pass looks for an open one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DialogosPedidoTest, TheMergeQuestionShowsBothAccountsAndEachAnswer) {
    // The open account has a table, a phone and a vehicle, so each optional row of the dialog is
    // filled. The last part of the test removes them again.
    domain::Venta cuenta;
    cuenta.idVenta = QStringLiteral("v-1");
    cuenta.folio = QStringLiteral("0042");
    cuenta.total = 250;
    cuenta.nombreMesa = QStringLiteral("5");
    cuenta.telefonoCliente = QStringLiteral("5512345678");
    cuenta.vehiculoSnapshot = Json{{"marca_modelo", "Nissan Versa"}, {"color", "Gris"}, {"placa", "ABC-123"}};
    domain::VentaDraft nuevo;
    nuevo.total = 120.5;
    // Four lines with 2 + 3 + 1 + 1 = 7 units: one line more than the dialog lists, so the
    // ellipsis appears while the title still counts all 7.
    for (const auto& [n, nombre] : std::vector<std::pair<int, QString>>{{2, QStringLiteral("Taco al pastor")},
                                                                        {3, QStringLiteral("Agua de jamaica")},
                                                                        {1, QStringLiteral("Flan napolitano")},
                                                                        {1, QStringLiteral("Café de olla")}}) {
        domain::DetalleVentaDraft d;
        d.cantidad = n;
        d.nombreProducto = nombre;
        nuevo.detalles.push_back(d);
    }
    using Accion = DialogoConfirmarFusionCuentas::Accion;
    std::vector<std::optional<Accion>> respuestas;
    // Opens the dialog with an empty answer list. The order and the account are captured by
    // reference, so changes made to them later in the test show up at the next opening.
    const auto abrir = [&] {
        respuestas.clear();
        DialogoConfirmarFusionCuentas::show(host.get(), nuevo, cuenta,
                                            [&](std::optional<Accion> a) { respuestas.push_back(a); });
        // The previous dialog must be gone before the search, or its labels and buttons could be
        // used in place of the new ones.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return abierto<DialogoConfirmarFusionCuentas>();
    };
    auto* d = abrir();
    ASSERT_NE(d, nullptr);
    // Captures the pointer by reference, so it reads from whichever dialog was opened last. The
    // label must exist, which is why the absent vehicle row is checked with a plain lookup at the
    // end.
    const auto texto = [&](const char* nombre) { return d->findChild<QLabel*>(QString::fromLatin1(nombre))->text(); };
    EXPECT_EQ(texto("telefonoFusion"), QStringLiteral("Teléfono: 5512345678"));
    EXPECT_EQ(texto("insigniaCuenta"), QStringLiteral("Pedido #0042 · Mesa 5"));
    EXPECT_EQ(texto("tituloNuevos"), QStringLiteral("+ Nuevos productos (7)"));
    EXPECT_EQ(texto("lineasNuevas"), QStringLiteral("2x Taco al pastor, 3x Agua de jamaica, 1x Flan napolitano..."));
    // The account's 250 and the new order's 120.50 make 370.50.
    EXPECT_EQ(texto("montoUnificado"), QStringLiteral("$370.50"));
    EXPECT_EQ(texto("vehiculoFusion"), QStringLiteral("Vehículo: Nissan Versa Gris (ABC-123)"));
    EXPECT_EQ(d->botonFusionar()->toolTip(), QStringLiteral("Fusionar a cuenta #0042"));
    QTest::qWait(30);
    test::saveScreenshot(*host, QStringLiteral("fusion_cuentas"));
    // This is the keypad's Enter; the summary test covers the main Return key.
    QTest::keyClick(d, Qt::Key_Enter);
    ASSERT_TRUE(test::waitUntil([&] { return !respuestas.empty(); }));
    EXPECT_EQ(respuestas, (std::vector<std::optional<Accion>>{Accion::fusionar}));

    d = abrir();
    QTest::mouseClick(d->botonSeparada(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !respuestas.empty(); }));
    EXPECT_EQ(respuestas, (std::vector<std::optional<Accion>>{Accion::cuentaSeparada}));

    // No answer: the close button, Escape, a tap outside.
    using Via = std::function<void(DialogoConfirmarFusionCuentas*)>;
    // Unlike the summary, this dialog does close on a tap outside. The third entry needs the
    // fixture to reach the surrounding sheet.
    const std::vector<Via> vias{
        [](auto* m) { QTest::mouseClick(m->botonCerrar(), Qt::LeftButton); },
        [](auto* m) { QTest::keyClick(m, Qt::Key_Escape); },
        [this](auto*) { QTest::mouseClick(hoja(), Qt::LeftButton, {}, QPoint(10, 10)); },
    };
    for (const auto& via : vias) {
        d = abrir();
        ASSERT_NE(d, nullptr);
        via(d);
        ASSERT_TRUE(test::waitUntil([&] { return !respuestas.empty(); }));
        // One entry without an action means the question was dismissed. An empty list would mean
        // that the callback never ran.
        EXPECT_EQ(respuestas, (std::vector<std::optional<Accion>>{std::nullopt}));
    }

    // Without a table, a vehicle or the open order's phone: the folio alone, no vehicle row, the new phone.
    cuenta.nombreMesa.reset();
    // The new order has no vehicle either, so there is nothing to fall back on and the row
    // disappears.
    cuenta.vehiculoSnapshot.reset();
    cuenta.telefonoCliente.reset();
    // The new order's phone is shown because the account no longer has one.
    nuevo.telefonoCliente = QStringLiteral("5587654321");
    // Back to three lines, the limit, so the list ends without an ellipsis.
    nuevo.detalles.pop_back();
    d = abrir();
    EXPECT_EQ(texto("insigniaCuenta"), QStringLiteral("Pedido #0042"));
    EXPECT_EQ(texto("telefonoFusion"), QStringLiteral("Teléfono: 5587654321"));
    EXPECT_EQ(texto("lineasNuevas"), QStringLiteral("2x Taco al pastor, 3x Agua de jamaica, 1x Flan napolitano"));
    // The row is not created at all, rather than left with an empty text.
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("vehiculoFusion")), nullptr);
    QTest::mouseClick(d->botonCerrar(), Qt::LeftButton);
}

} // namespace
} // namespace korvel::ui
