// The shared cart on the stand-in's realtime tree: the host's debounced push with its writer and the server's
// time, the join rules, a joined device following later changes while its own echoes are ignored, nothing
// pushed unpaired, a malformed cart leaving the mirror as it was, and unpairing.

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/cart_sync_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/vinculaciones/vincular_dispositivo_sheet.h"
#include "tests/integration/session_state_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/catalogo_en_memoria.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <atomic>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// Sets the id, the name and the base price; every other field keeps the default of
// domain::Producto.
domain::Producto producto(const QString& id, const QString& nombre, double precio) {
    domain::Producto p;
    p.id = id;
    p.nombre = nombre;
    p.precioBase = precio;
    return p;
}

// Waits up to 15 s for the future, then takes its result. EXPECT is used because a gtest ASSERT
// cannot stand in a function that returns a value, so after a timeout result() still blocks until
// the future ends. result() also rethrows an exception stored in the future.
template <typename T>
T esperarValor(QFuture<T> f) {
    EXPECT_TRUE(waitUntil([&] { return f.isFinished(); }, 15s));
    return f.result();
}

// Two devices of one business in a single process: a mirrors cartA and b mirrors cartB, over the
// same realtime tree and the same catalogue. Since both use one connection object and one user's
// token, the writer id is what tells their pushes apart.
class CartSyncTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        duenio = nuevoId();
        crearPerfil(duenio, {{"display_name", "Marisol"}, {"rol", "admin"}});
        negocio = crearNegocio(QStringLiteral("Taquería Espejo"), duenio);
        // The profile can be tied to the business only now, because creating the business needs
        // the owner's id first.
        admin->from("profiles").update({{"id_negocio", negocio.toStdString()}}).eq("id", duenio).execute();
        arbol = std::make_shared<platform::RealtimeDatabase>(
            http, platform().firebaseDatabaseUrl.toStdString(),
            [t = platform().mintIdToken(duenio).toStdString()](bool) { return t; });
        auto repo = std::make_shared<CatalogoEnMemoria>(
            std::vector<domain::Categoria>{},
            std::vector<domain::Producto>{producto("t1", "Taco al pastor", 22.50), producto("b1", "Horchata", 30.00)});
        catalogo = std::make_shared<ui::CatalogoProvider>(repo, preferencias);
        (void)catalogo->cargarCatalogo(negocio);
        // The catalogue has to be loaded before a test body runs, because agregar dereferences
        // what productoPorId finds.
        ASSERT_TRUE(waitUntil([&] { return catalogo->productos().size() == 2u; }));
        cartA = std::make_shared<ui::CartProvider>();
        cartB = std::make_shared<ui::CartProvider>();
        a = std::make_shared<ui::CartSyncProvider>(arbol);
        b = std::make_shared<ui::CartSyncProvider>(arbol);
        a->update(cartA, catalogo, negocio);
        b->update(cartB, catalogo, negocio);
    }

    // The id must be one of the two in the catalogue, "t1" or "b1": the pointer found is
    // dereferenced without a check.
    void agregar(ui::CartProvider& cart, const QString& id, int qty = 1) {
        cart.addConfiguracion({.producto = *catalogo->productoPorId(id), .qty = qty});
    }
    // Reads the cart node straight from the tree, past both providers, so a check sees what was
    // really published.
    Json nodo(const QString& codigo) {
        return arbol->get("negocios/" + negocio.toStdString() + "/cajas/" + codigo.toStdString() + "/cart");
    }
    // Adds up quantities, not lines, so the count is the same whether a repeated product joins its
    // line or starts a new one: 2 tacos and 2 horchatas give 4.
    static int piezas(const ui::CartProvider& cart) {
        int n = 0;
        for (const auto& l : cart.state().items()) {
            n += l.qty;
        }
        return n;
    }

    QString duenio;
    QString negocio;
    std::shared_ptr<platform::RealtimeDatabase> arbol;
    std::shared_ptr<ui::CatalogoProvider> catalogo;
    std::shared_ptr<ui::CartProvider> cartA;
    std::shared_ptr<ui::CartProvider> cartB;
    std::shared_ptr<ui::CartSyncProvider> a;
    std::shared_ptr<ui::CartSyncProvider> b;
};

TEST_F(CartSyncTest, HostPublishesJoinTakesOverAndBothFollowEachOther) {
    // A received cart is applied on the GUI thread, never on the stream's own.
    std::atomic<int> fueraDelHilo{0};
    // The direct connection runs the lambda on whichever thread emits the signal, which is what
    // the check needs; a queued one would move it to the receiver's thread and hide the
    // difference. The counter is atomic for the same reason.
    for (auto* espejo : {a.get(), b.get()}) {
        QObject::connect(
            espejo, &ui::CartSyncProvider::recibido, espejo,
            [&] {
                if (QThread::currentThread() != qApp->thread()) {
                    ++fueraDelHilo;
                }
            },
            Qt::DirectConnection);
    }
    // Unpaired, a change pushes nothing.
    agregar(*cartA, "t1", 2);
    EXPECT_FALSE(a->publicacionPendiente());

    const auto codigo = esperarValor(a->host());
    ASSERT_TRUE(codigo.has_value());
    EXPECT_EQ(codigo->size(), 6);
    EXPECT_TRUE(a->isHost());
    // Read without a further wait: by the time host's future ends, the cart must already be in the
    // tree.
    const Json publicado = nodo(*codigo);
    ASSERT_TRUE(publicado.is_object());
    EXPECT_EQ(publicado["writer"], a->writerId().toStdString());
    EXPECT_TRUE(publicado["updatedAt"].is_number()); // the server's clock replaced the placeholder
    // The two tacos added before pairing are one line with quantity 2, and hosting publishes them
    // although they were not pushed when added.
    EXPECT_EQ(publicado["items"].size(), 1u);

    // A code nobody published is not found and changes nothing.
    EXPECT_FALSE(esperarValor(b->join(QStringLiteral("000001"))));
    EXPECT_FALSE(b->code().has_value());

    EXPECT_TRUE(esperarValor(b->join(*codigo)));
    EXPECT_EQ(b->code(), codigo);
    EXPECT_FALSE(b->isHost());
    // The host's two tacos are in B's cart as soon as the join's future ends.
    EXPECT_EQ(piezas(*cartB), 2);
    EXPECT_FALSE(b->publicacionPendiente()); // the received cart is not pushed straight back

    // Two changes 100 ms apart: one push, 250 ms after the second.
    agregar(*cartB, "b1");
    QTest::qWait(100);
    agregar(*cartB, "b1");
    EXPECT_TRUE(b->publicacionPendiente());
    // Just after the second change nothing has gone out yet, so the node still carries A's writer
    // id.
    EXPECT_EQ(nodo(*codigo)["writer"], a->writerId().toStdString());
    ASSERT_TRUE(waitUntil([&] { return nodo(*codigo)["writer"] == b->writerId().toStdString(); }, 10s));
    // One line of tacos and at least one of horchata; the check does not depend on how the two
    // horchatas are grouped.
    EXPECT_GE(nodo(*codigo)["items"].size(), 2u);

    // The host follows the joined device's change; its own echo is ignored.
    ASSERT_TRUE(waitUntil([&] { return piezas(*cartA) == 4; }, 15s));
    agregar(*cartA, "t1");
    a->publicarAhora();
    ASSERT_TRUE(waitUntil([&] { return piezas(*cartB) == 5; }, 15s));
    // Its own push comes back and is not applied: both stay on the same cart.
    QTest::qWait(300);
    EXPECT_EQ(piezas(*cartA), 5);
    EXPECT_EQ(piezas(*cartB), 5);

    EXPECT_EQ(fueraDelHilo.load(), 0);

    // The joined device leaves the node; the host removes it.
    (void)b->unpair();
    // The code is gone at once, without waiting for the future that unpair returns.
    EXPECT_FALSE(b->code().has_value());
    EXPECT_TRUE(nodo(*codigo).is_object());
    agregar(*cartB, "t1");
    EXPECT_FALSE(b->publicacionPendiente());
    auto fuera = a->unpair();
    // Here the future is kept and waited for, because the host's unpair also removes the node from
    // the tree.
    ASSERT_TRUE(waitUntil([&] { return fuera.isFinished(); }, 10s));
    EXPECT_TRUE(nodo(*codigo).is_null());
}

TEST_F(CartSyncTest, AMalformedCartFailsTheJoinAndLeavesTheMirrorAsItWas) {
    const auto codigo = esperarValor(a->host());
    ASSERT_TRUE(codigo);
    Json malo = nodo(*codigo);
    // The writer must not be B's own id, or the map would count as an echo and its bad amount
    // would not be what is tested.
    malo["writer"] = "otro";
    malo["cargoExtraMonto"] = "diez";
    // Changes the first digit to get a second code that cannot match the good one: 412345 becomes
    // 912345, and 912345 becomes 812345. The good node stays intact for the later join.
    const QString codigoMalo =
        (codigo->front() == QLatin1Char('9') ? QStringLiteral("8") : QStringLiteral("9")) + codigo->mid(1);
    arbol->set("negocios/" + negocio.toStdString() + "/cajas/" + codigoMalo.toStdString() + "/cart", malo);
    // esperarValor would rethrow the join's exception outside any check, so the wait is done by
    // hand and the exception is caught at waitForFinished.
    auto f = b->join(codigoMalo);
    ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }, 15s));
    EXPECT_ANY_THROW(f.waitForFinished());
    EXPECT_FALSE(b->code().has_value());
    // Nothing is left blocked: a good code joins, and a local change is pushed.
    EXPECT_TRUE(esperarValor(b->join(*codigo)));
    agregar(*cartB, "b1");
    EXPECT_TRUE(b->publicacionPendiente());
    // A malformed change received later is ignored without breaking the pairing.
    b->alRecibir(malo);
    EXPECT_EQ(b->code(), codigo);
    // A map of the device's own writer is not applied.
    Json propio = nodo(*codigo);
    propio["writer"] = b->writerId().toStdString();
    propio["items"] = Json::object();
    b->alRecibir(propio);
    // A hosted an empty cart, so B's single horchata is all there is; applying the map with no
    // items would have brought the count to 0.
    EXPECT_EQ(piezas(*cartB), 1);
}

TEST_F(CartSyncTest, WithoutBusinessHostAndJoinAreRefused) {
    ui::CartSyncProvider sinNegocio(arbol);
    sinNegocio.update(cartA, catalogo, std::nullopt);
    EXPECT_FALSE(esperarValor(sinNegocio.host()).has_value());
    EXPECT_FALSE(esperarValor(sinNegocio.join(QStringLiteral("123456"))));
    // The opposite case: the business is known but there is no tree to publish to.
    ui::CartSyncProvider sinArbol(nullptr);
    sinArbol.update(cartA, catalogo, negocio);
    EXPECT_FALSE(esperarValor(sinArbol.host()).has_value());
}

TEST_F(CartSyncTest, PairingSheetCreatesJoinsAndShowsItsTexts) {
    core::AppFonts::apply(*qApp);
    core::AppTheme::applyLight(*qApp);
    QCursor::setPos(4000, 4000);
    ui::VincularDispositivoSheet anfitrion(a, true);
    anfitrion.resize(520, 620);
    // The qualified name calls QWidget's own show, whatever the sheet declares under that name.
    anfitrion.QWidget::show();
    EXPECT_TRUE(anfitrion.pista()->isVisible());
    saveScreenshot(anfitrion, QStringLiteral("carrito_compartido_sin_vincular"));
    QTest::mouseClick(anfitrion.botonCrear(), Qt::LeftButton);
    // Checked before the event loop runs again, while the request is still under way: joining is
    // blocked during that time.
    EXPECT_FALSE(anfitrion.botonUnir()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return anfitrion.vinculado() && !anfitrion.ocupado(); }, 15s));
    EXPECT_FALSE(anfitrion.pista()->isVisible());
    EXPECT_TRUE(anfitrion.botonCopiar()->isVisible());
    EXPECT_EQ(anfitrion.textoCodigo()->text(), *a->code());
    saveScreenshot(anfitrion, QStringLiteral("carrito_compartido_anfitrion"));

    ui::VincularDispositivoSheet invitado(b, false);
    invitado.resize(520, 620);
    invitado.QWidget::show();
    // Five digits are refused on the spot, so the error is read without waiting and the button
    // stays enabled for another try.
    QTest::keyClicks(invitado.campoCodigo(), QStringLiteral("12345"));
    QTest::mouseClick(invitado.botonUnir(), Qt::LeftButton);
    EXPECT_EQ(invitado.error()->text(), QStringLiteral("El código debe tener 6 dígitos."));
    EXPECT_TRUE(invitado.botonUnir()->isEnabled());
    invitado.campoCodigo()->clear();
    // Six digits pass the length check and the code is looked up in the tree, so this error has to
    // be waited for.
    QTest::keyClicks(invitado.campoCodigo(), QStringLiteral("000002"));
    QTest::mouseClick(invitado.botonUnir(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return invitado.error()->isVisible() && !invitado.ocupado(); }, 15s));
    EXPECT_EQ(invitado.error()->text(), QStringLiteral("Código no encontrado. Verifica e intenta de nuevo."));
    invitado.campoCodigo()->clear();
    QTest::keyClicks(invitado.campoCodigo(), *a->code());
    QTest::mouseClick(invitado.botonUnir(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return invitado.vinculado() && !invitado.ocupado(); }, 15s));
    EXPECT_FALSE(invitado.error()->isVisible());
    // The copy button belongs to the host's side; a joined device does not show it.
    EXPECT_FALSE(invitado.botonCopiar()->isVisible());
    saveScreenshot(invitado, QStringLiteral("carrito_compartido_invitado"));
    QTest::mouseClick(invitado.botonDesvincular(), Qt::LeftButton);
    EXPECT_FALSE(invitado.vinculado());
    EXPECT_TRUE(invitado.botonCrear()->isVisible());
}

} // namespace
} // namespace korvel::test
