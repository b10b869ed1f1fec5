// The ticket's table and customer rows in the running program against the stand-in, on the counter's panel: a
// dine-in ticket gets its table from the table row's picker and gives it back with "Pasar a Mostrador", its customer
// from the customer row; a take-away with nobody on it goes "Retiro" through the pick-up dialog, and the order is
// stored for pick-up by that customer. Writes the screenshots filas_programa_*.png.

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/screens/mesas/mesas_canvas.h"
#include "app/presentation/screens/mesas/selector_mesas_page.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "tests/integration/mesas_programa.h"
#include "tests/integration/programa_ticket_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QAbstractButton>
#include <QLabel>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

class FilasCarritoProgramaTest : public ProgramaConTicketTest {
protected:
    void SetUp() override {
        ProgramaConTicketTest::SetUp();
        productoDePrueba(producto);
        mesa = crearMesa(*admin, negocio, "Terraza 2", "libre");
        carlos = lavadoYCarlos(nuevoId());
    }

    // The panel's widget of that name that shows (a rebuilt row hides the one it replaces before it goes), or none.
    static QWidget* visible(QWidget* dentro, const QString& nombre) {
        QWidget* encontrado = nullptr;
        for (auto* w : dentro->findChildren<QWidget*>(nombre)) {
            if (w->isVisible()) {
                encontrado = w;
            }
        }
        return encontrado;
    }
    static QString texto(QWidget* dentro, const QString& fila, const QString& etiqueta = u"titulo"_s) {
        QWidget* w = visible(dentro, fila);
        auto* l = w != nullptr ? w->findChild<QLabel*>(etiqueta) : nullptr;
        return l != nullptr ? l->text() : QString();
    }
    static void tocar(QWidget* dentro, const QString& nombre) {
        QWidget* w = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (w = visible(dentro, nombre)) != nullptr; })) << nombre.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    }
    void identificarCarlos() {
        ASSERT_NO_FATAL_FAILURE(identificarPorTelefono(identificacionAbierta(), carlos.telefono, u"Carlos Méndez"_s));
    }

    const QString producto = nuevoId();
    QString mesa;
    ClienteConAuto carlos;
};

TEST_F(FilasCarritoProgramaTest, TheCountersRowsSetTheTableTheCustomerAndAPickUpAndTheOrderKeepsThem) {
    ui::TabletLayout* shell = nullptr;
    ui::TabletCartPanel* panel = nullptr;
    const auto programa = alMostradorConUnProducto(producto, shell, panel);
    ASSERT_NE(panel, nullptr);
    auto cart = programa->startup->container()->get<ui::CartProvider>();

    // Dine-in: the table row opens the picker; the table tapped there is the ticket's.
    if (cart->state().modality() != domain::OrderModality::local) {
        QTest::mouseClick(panel->findChild<QWidget*>(u"modalidad_local"_s), Qt::LeftButton);
    }
    ASSERT_TRUE(waitUntil([&] { return texto(panel, u"filaMesa"_s) == u"Sin mesa"_s; }));
    EXPECT_EQ(texto(panel, u"filaCliente"_s), u"Identificar cliente (opcional)"_s);
    ASSERT_NO_FATAL_FAILURE(tocar(panel, u"filaMesa"_s));
    ui::SelectorMesasPage* plano = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            plano = programa->window.findChild<ui::SelectorMesasPage*>();
            return plano != nullptr && plano->isVisible() && plano->canvas()->itemMesa(mesa) != nullptr;
        },
        20s));
    auto* canvas = plano->canvas();
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {},
                      canvas->mapFromScene(canvas->itemMesa(mesa)->sceneBoundingRect().center()));
    ASSERT_TRUE(waitUntil([&] { return cart->state().mesaId() == mesa; }, 10s));
    ASSERT_TRUE(
        waitUntil([&] { return texto(panel, u"filaMesa"_s) == u"Mesa Terraza 2"_s && panel->isVisible(); }, 10s));

    // The customer row identifies Carlos; the ticket and the row carry him.
    ASSERT_NO_FATAL_FAILURE(tocar(panel, u"filaCliente"_s));
    ASSERT_NO_FATAL_FAILURE(identificarCarlos());
    ASSERT_TRUE(waitUntil([&] { return cart->state().clienteId() == carlos.idCliente; }, 15s));
    ASSERT_TRUE(waitUntil([&] { return texto(panel, u"filaCliente"_s) == u"Carlos Méndez"_s; }));
    QTest::qWait(200); // the panel measures its new rows
    saveScreenshot(programa->window, u"filas_programa_mesa_cliente"_s);

    // "Pasar a Mostrador" gives the table back.
    auto* pasar = qobject_cast<QAbstractButton*>(visible(panel, u"pasarAMostrador"_s));
    ASSERT_NE(pasar, nullptr);
    QTest::mouseClick(pasar, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !cart->state().mesaId(); }));
    ASSERT_TRUE(waitUntil([&] { return texto(panel, u"filaMesa"_s) == u"Sin mesa"_s; }));

    // Take-away with nobody on the ticket: "Retiro" asks who picks it up, and the ticket becomes a pick-up.
    cart->clearCliente();
    QTest::mouseClick(panel->findChild<QWidget*>(u"modalidad_llevar"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().modality() == domain::OrderModality::llevar; }));
    ASSERT_NO_FATAL_FAILURE(tocar(panel, u"botonRetiro"_s));
    ASSERT_NO_FATAL_FAILURE(identificarCarlos());
    ASSERT_TRUE(waitUntil([&] { return cart->state().subModalityLlevar() == u"pasa"_s; }, 15s));
    ASSERT_TRUE(waitUntil([&] { return texto(panel, u"filaLlevar"_s) == u"Carlos Méndez"_s; }));
    EXPECT_EQ(texto(panel, u"filaLlevar"_s, u"subtitulo"_s), u"Pasa a recoger en tienda"_s);
    QTest::qWait(200);
    saveScreenshot(programa->window, u"filas_programa_retiro"_s);

    ASSERT_TRUE(enviarConResumen(*programa, panel));
    ASSERT_TRUE(waitUntil([&] { return cart->state().isEmpty(); }, 20s));
    const Json ventas = admin->from("ventas").select("*").eq("id_negocio", negocio.toStdString()).execute();
    ASSERT_EQ(ventas.size(), 1u);
    EXPECT_EQ(ventas[0]["tipo_entrega"], "llevar");
    EXPECT_EQ(ventas[0]["sub_tipo_entrega"], "pasa");
    EXPECT_EQ(ventas[0]["id_cliente"], carlos.idCliente.toStdString());
    EXPECT_TRUE(ventas[0]["id_mesa"].is_null());
}

} // namespace
} // namespace korvel::test
