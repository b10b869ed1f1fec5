// The running program's checkout for credit, against the stand-in: the limit check before a sale goes to credit
// and the payment of a credit ticket go through the credit state holder, and a payment confirmed twice (a retry
// after a time-out) is counted once. A cashier sends a ticket to credit from the checkout dialog (refused past the
// limit, taken within it) and pays it later from its card on the orders board. Writes cobro_credito_*.png.

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/cobro/cobro_state.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/integration/programa_ticket_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/pedidos_tablero.h"

#include <QCursor>
#include <QDateTime>
#include <QPushButton>

namespace korvel::test {
namespace {

class CreditosCobroProgramaTest : public ProgramaConTicketTest {
protected:
    template <typename T>
    static bool terminado(QFuture<T> f) {
        return waitUntil([&] { return f.isFinished(); }, std::chrono::seconds(15));
    }
    Json filas(const char* tabla, const char* columna, const QString& valor) {
        return admin->from(tabla).select("*").eq(columna, valor.toStdString()).execute();
    }
    // A customer with a limit of $200 who owes $190 on an earlier credit ticket.
    void clienteConDeuda() {
        tel = u"55%1"_s.arg(QRandomGenerator::global()->bounded(10000000, 99999999));
        admin->from("clientes")
            .insert({{"id", idCliente.toStdString()},
                     {"nombre_completo", "Carlos Méndez"},
                     {"telefono", tel.toStdString()}})
            .execute();
        ticketACreditoAnterior(idVentaAnterior, idCliente, 190);
        limiteDeCredito(idCliente, 200);
    }
    static QWidget* visible(QWidget* dentro, const QString& nombre) {
        auto* w = dentro->findChild<QWidget*>(nombre);
        return w != nullptr && w->isVisible() && w->isEnabled() ? w : nullptr;
    }
    // "Cobrar" from the context menu of the order's card on the orders board.
    static bool cobrarDesdeElTablero(ui::TabletLayout* shell, const QString& idVenta) {
        const TarjetaEnTablero tarjeta = tarjetaDelTablero(shell, idVenta);
        if (!tarjeta) {
            return false;
        }
        if (elegirEnMenu(menuDeTarjeta(tarjeta.lista, tarjeta.fila), u"Cobrar"_s)) {
            return true;
        }
        ADD_FAILURE() << "no Cobrar on the card";
        return false;
    }

    const QString idCliente = nuevoId();
    const QString idVentaAnterior = nuevoId();
    const QString producto = nuevoId();
    QString tel;
};

TEST_F(CreditosCobroProgramaTest, TheCheckoutChecksLimitsAndPaysCreditTicketsThroughTheCreditHolder) {
    clienteConDeuda();
    const QString idVenta = idVentaAnterior;

    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ASSERT_NE(hastaElMostrador(*programa), nullptr);

    const ui::CobroServicios& s = ui::ContextoCobro::predeterminado().servicios;
    ASSERT_TRUE(s.verificarLimiteCredito);
    ASSERT_TRUE(s.registrarAbonoCliente);
    ASSERT_TRUE(s.corteOperativoId && s.corteOperativoId());
    const QString idCorte = *s.corteOperativoId();

    // The limit, read fresh: $190 owed of $200.
    struct Caso {
        double monto;
        std::optional<QString> rechazo;
    };
    const Caso casos[] = {
        {10, std::nullopt},
        {50, u"Crédito insuficiente: Carlos Méndez tiene $10.00 disponibles de su límite de $200.00 y esta venta es "
             u"de $50.00."_s},
    };
    for (const auto& caso : casos) {
        auto f = s.verificarLimiteCredito(idCliente, tel, caso.monto);
        ASSERT_TRUE(terminado(f));
        EXPECT_EQ(f.result(), caso.rechazo);
    }

    // A payment of $100 on the ticket, confirmed, then sent again with the same operation id.
    const QString operacion = nuevoId();
    for (int vez = 0; vez < 2; ++vez) {
        auto f = s.registrarAbonoCliente(idCorte, negocio, uid, idVenta, u"efectivo"_s, 100, operacion);
        ASSERT_TRUE(terminado(f));
        EXPECT_NO_THROW(f.waitForFinished());
    }
    const Json venta = filas("ventas", "id_venta", idVenta);
    ASSERT_EQ(venta.size(), 1u);
    EXPECT_NEAR(venta[0]["monto_pagado"].get<double>(), 100, 1e-6);
    const Json movimientos = filas("movimientos_caja", "id_venta", idVenta);
    ASSERT_EQ(movimientos.size(), 1u);
    EXPECT_EQ(QString::fromStdString(movimientos[0]["id_corte"].get<std::string>()), idCorte);

    // The holder's portfolio now shows what is still owed.
    auto creditos = programa->startup->container()->get<ui::CreditosProvider>();
    ASSERT_TRUE(terminado(creditos->cargarCartera(negocio)));
    const auto cuentas = creditos->carteraClientes();
    const auto cuenta =
        std::find_if(cuentas.begin(), cuentas.end(), [&](const auto& c) { return c.idCliente == idCliente; });
    ASSERT_NE(cuenta, cuentas.end());
    EXPECT_NEAR(cuenta->totalDeudaConsolidada(), 90, 1e-6);
}

TEST_F(CreditosCobroProgramaTest, ACashierSendsATicketToCreditWithinTheLimitAndPaysItOnceFromTheBoard) {
    clienteConDeuda();
    productoDePrueba(producto);
    ui::TabletLayout* shell = nullptr;
    ui::TabletCartPanel* panel = nullptr;
    const auto programa = alMostradorConUnProducto(producto, shell, panel);
    ASSERT_NE(panel, nullptr);
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    // The customer as the identification dialog leaves it on the ticket.
    cart->setClienteYDireccion(idCliente, u"Carlos Méndez"_s, tel, std::nullopt, std::nullopt);

    // To credit: $65 more on $190 owed of $200 is refused, and nothing goes to credit.
    auto* dialogo = abrirCobro(&programa->window, panel);
    ASSERT_NE(dialogo, nullptr);
    QWidget* credito = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (credito = visible(dialogo, u"metodo_credito"_s)) != nullptr; }));
    QTest::mouseClick(credito, Qt::LeftButton);
    dialogo->setFocus();
    QTest::keyClick(dialogo, Qt::Key_Return);
    const QString rechazo = u"Crédito insuficiente: Carlos Méndez tiene $10.00 disponibles de su límite de $200.00 "
                            u"y esta venta es de $65.00."_s;
    ASSERT_TRUE(waitUntil([&] { return avisos(&programa->window).contains(rechazo); }, std::chrono::seconds(15)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    ASSERT_TRUE(waitUntil([&] { return !dialogo->estado()->procesando(); }, std::chrono::seconds(10)));
    saveScreenshot(*dialogo, u"cobro_credito_limite"_s);
    ASSERT_EQ(ui::CobroDialog::abierto(&programa->window), dialogo) << "the checkout stays open";
    const auto aCredito = [&] {
        Json nuevas = Json::array();
        for (const auto& v : filas("ventas", "id_cliente", idCliente)) {
            if (v["id_venta"] != idVentaAnterior.toStdString() && v["metodo_pago"] == "credito") {
                nuevas.push_back(v);
            }
        }
        return nuevas;
    };
    EXPECT_TRUE(aCredito().empty());

    // With the limit raised on another terminal, the same confirmation reads it fresh and sends the ticket.
    limiteDeCredito(idCliente, 500);
    dialogo->setFocus();
    QTest::keyClick(dialogo, Qt::Key_Return);
    ASSERT_TRUE(
        waitUntil([&] { return ui::CobroDialog::abierto(&programa->window) == nullptr; }, std::chrono::seconds(20)));
    Json enviadas;
    ASSERT_TRUE(waitUntil([&] { return (enviadas = aCredito()).size() == 1; }, std::chrono::seconds(10)));
    const QString idVenta = QString::fromStdString(enviadas[0]["id_venta"].get<std::string>());
    EXPECT_NEAR(enviadas[0]["total"].get<double>(), 65, 1e-6);
    EXPECT_NEAR(enviadas[0]["monto_pagado"].get<double>(), 0, 1e-6);
    EXPECT_TRUE(cart->state().isEmpty());

    // Later the customer pays it in cash from its card: the payment goes through the credit holder, once.
    ASSERT_TRUE(cobrarDesdeElTablero(shell, idVenta));
    ASSERT_TRUE(waitUntil([&] { return (dialogo = ui::CobroDialog::abierto(&programa->window)) != nullptr; },
                          std::chrono::seconds(10)));
    QWidget* efectivo = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (efectivo = visible(dialogo, u"metodo_efectivo"_s)) != nullptr; }));
    QTest::mouseClick(efectivo, Qt::LeftButton);
    dialogo->setFocus();
    QTest::keyClicks(dialogo, u"100"_s);
    saveScreenshot(*dialogo, u"cobro_credito_pago"_s);
    QTest::keyClick(dialogo, Qt::Key_Return);
    ASSERT_TRUE(waitUntil(
        [&] {
            const Json v = filas("ventas", "id_venta", idVenta);
            return v.size() == 1 && v[0]["monto_pagado"].get<double>() > 64.99;
        },
        std::chrono::seconds(20)))
        << filas("ventas", "id_venta", idVenta).dump();
    ASSERT_TRUE(
        waitUntil([&] { return ui::CobroDialog::abierto(&programa->window) == nullptr; }, std::chrono::seconds(20)));
    // The cash movement is written behind the payment (later on a loaded machine); a second booking would
    // arrive soon after the first.
    ASSERT_TRUE(
        waitUntil([&] { return !filas("movimientos_caja", "id_venta", idVenta).empty(); }, std::chrono::seconds(20)));
    QTest::qWait(500);
    const Json venta = filas("ventas", "id_venta", idVenta);
    EXPECT_NEAR(venta[0]["monto_pagado"].get<double>(), 65, 1e-6);
    const Json movimientos = filas("movimientos_caja", "id_venta", idVenta);
    ASSERT_EQ(movimientos.size(), 1u) << movimientos.dump();
    EXPECT_NEAR(movimientos[0]["monto"].get<double>(), 65, 1e-6);
    EXPECT_NEAR(filas("ventas", "id_venta", idVentaAnterior)[0]["monto_pagado"].get<double>(), 0, 1e-6)
        << "the earlier ticket is not touched";
    saveScreenshot(programa->window, u"cobro_credito_pagado"_s);
}

} // namespace
} // namespace korvel::test
