// The running program against the stand-in, reached through a proxy that can take the backend down: from the
// PIN and the opened register, the ticket's customer row opens the identification dialog; a cashier identifies a
// customer by phone with the backend up and again with it down, then a guest by name alone; the ticket shows the
// name, the points and the credit debt. Writes the screenshots identificar_programa_*.png.

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"
#include "tests/integration/programa_ticket_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/fault_proxy.h"

#include <QCursor>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korvel::test {
namespace {

class IdentificarClienteProgramaTest : public ProgramaConTicketTest {
protected:
    void SetUp() override {
        ProgramaConTicketTest::SetUp();
        // The program reaches the backend through the proxy; the sign-in service stays direct.
        proxy = std::make_unique<FaultProxy>(platform().supabaseUrl.toStdString());
        QFile env(paths().bundledEnvFile);
        ASSERT_TRUE(env.open(QIODevice::WriteOnly | QIODevice::Truncate));
        env.write(platform()
                      .envText()
                      .replace(u"SUPABASE_URL="_s + platform().supabaseUrl,
                               u"SUPABASE_URL="_s + QString::fromStdString(proxy->url()))
                      .toUtf8());
        env.close();

        admin->from("negocios")
            .update({{"fidelidad_activa", true}, {"fidelidad_valor_punto", 1}, {"fidelidad_minimo_puntos_canje", 50}})
            .eq("id", negocio.toStdString())
            .execute();
        productoDePrueba(producto);
        telCliente = u"55%1"_s.arg(QRandomGenerator::global()->bounded(10000000, 99999999));
        admin->from("clientes")
            .insert({{"id", idCliente.toStdString()},
                     {"nombre_completo", "Carlos Méndez"},
                     {"telefono", telCliente.toStdString()}})
            .execute();
        admin->from("puntos_fidelidad_cliente")
            .insert(
                {{"id_cliente", idCliente.toStdString()}, {"id_negocio", negocio.toStdString()}, {"puntos_saldo", 45}})
            .execute();
        ticketACreditoAnterior(nuevoId(), idCliente, 190);
    }

    static ui::ModalIdentificarCliente* dialogoAbierto() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<ui::ModalIdentificarCliente*>(w); d != nullptr && d->isVisible()) {
                return d;
            }
        }
        return nullptr;
    }
    static QString textoDe(QWidget* dentro, const QString& nombre) {
        auto* l = dentro->findChild<QLabel*>(nombre);
        return l != nullptr ? l->text() : QString();
    }

    // Opens the dialog from the ticket's customer row with a click.
    ui::ModalIdentificarCliente* abrirDesdeLaFila(ui::TabletCartPanel* panel) {
        QWidget* fila = nullptr;
        EXPECT_TRUE(
            waitUntil([&] { return (fila = panel->findChild<QWidget*>(u"filaCliente"_s)) && fila->isVisible(); }));
        if (fila == nullptr) {
            return nullptr;
        }
        QTest::mouseClick(fila, Qt::LeftButton);
        ui::ModalIdentificarCliente* dialogo = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (dialogo = dialogoAbierto()) != nullptr; }, std::chrono::seconds(5)));
        return dialogo;
    }
    static void escribirTelefono(ui::ModalIdentificarCliente* dialogo, const QString& telefono) {
        auto* campo = dialogo->findChild<QLineEdit*>(u"telefono"_s);
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, telefono);
    }

    std::unique_ptr<FaultProxy> proxy;
    const QString producto = nuevoId();
    const QString idCliente = nuevoId();
    QString telCliente;
};

TEST_F(IdentificarClienteProgramaTest, ACashierIdentifiesACustomerWithTheBackendUpAndDown) {
    ui::TabletLayout* shell = nullptr;
    ui::TabletCartPanel* panel = nullptr;
    const auto programa = alMostradorConUnProducto(producto, shell, panel);
    ASSERT_NE(panel, nullptr);
    auto cart = programa->startup->container()->get<ui::CartProvider>();

    // Backend up: the phone finds the customer with the debt and the points.
    auto* dialogo = abrirDesdeLaFila(panel);
    ASSERT_NE(dialogo, nullptr);
    escribirTelefono(dialogo, telCliente);
    ASSERT_TRUE(waitUntil([&] { return dialogo->busquedasIniciadas() >= 1 && !dialogo->buscando(); },
                          std::chrono::seconds(10)));
    auto* banner = dialogo->findChild<QLabel*>(u"banner"_s);
    EXPECT_EQ(banner->property("tipo").toString(), u"deuda"_s);
    saveScreenshot(*dialogo, u"identificar_programa_dialogo"_s);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"confirmar"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().clienteId() == idCliente; }, std::chrono::seconds(10)));
    ASSERT_TRUE(waitUntil([&] { return !textoDe(panel, u"deudaCliente"_s).isEmpty(); }));
    auto* fila = panel->findChild<QWidget*>(u"filaCliente"_s);
    EXPECT_EQ(textoDe(fila, u"titulo"_s), u"Carlos Méndez"_s);
    EXPECT_EQ(textoDe(fila, u"puntosCliente"_s), u"45 pts"_s);
    EXPECT_EQ(textoDe(fila, u"deudaCliente"_s), u"Deuda: $190"_s);
    QTest::qWait(300); // the footer measures its new rows after the change
    saveScreenshot(programa->window, u"identificar_programa_ticket"_s);

    // Backend down: the same phone is found on the device, with what was last known.
    FaultRule caida;
    caida.mode = FaultMode::refuse;
    caida.times = -1;
    proxy->addRule(caida);
    cart->clearCliente();
    dialogo = abrirDesdeLaFila(panel);
    ASSERT_NE(dialogo, nullptr);
    escribirTelefono(dialogo, telCliente);
    ASSERT_TRUE(waitUntil([&] { return dialogo->busquedasIniciadas() >= 1 && !dialogo->buscando(); },
                          std::chrono::seconds(15)));
    EXPECT_EQ(dialogo->findChild<QLineEdit*>(u"nombre"_s)->text(), u"Carlos Méndez"_s);
    saveScreenshot(*dialogo, u"identificar_programa_sin_backend"_s);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"confirmar"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().clienteId() == idCliente; }, std::chrono::seconds(15)));
    ASSERT_TRUE(waitUntil([&] { return !textoDe(panel, u"deudaCliente"_s).isEmpty(); }));
    fila = panel->findChild<QWidget*>(u"filaCliente"_s);
    EXPECT_EQ(textoDe(fila, u"titulo"_s), u"Carlos Méndez"_s);
    EXPECT_EQ(textoDe(fila, u"puntosCliente"_s), u"45 pts"_s);
    EXPECT_EQ(textoDe(fila, u"deudaCliente"_s), u"Deuda: $190"_s);

    // A guest by name alone, still offline.
    cart->clearCliente();
    dialogo = abrirDesdeLaFila(panel);
    ASSERT_NE(dialogo, nullptr);
    QTest::keyClicks(dialogo->findChild<QLineEdit*>(u"nombre"_s), u"Mesa ventana"_s);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"confirmar"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().clienteNombre() == u"Mesa ventana"_s; }));
    ASSERT_TRUE(waitUntil([&] {
        auto* f = panel->findChild<QWidget*>(u"filaCliente"_s);
        return f != nullptr && textoDe(f, u"titulo"_s) == u"Mesa ventana"_s;
    }));
    EXPECT_EQ(panel->findChild<QLabel*>(u"deudaCliente"_s), nullptr);
    proxy->clearRules();
}

} // namespace
} // namespace korvel::test
