// An administrator without a register of her own sells into the terminal's open one, on the demo data: the owner
// (PIN 100001) closes her cut, the cashier Lucía (PIN 300003) opens hers and hands over the shift, the owner's PIN
// then reaches the counter without an opening, the ticket says whose register the sale goes into, and the sale is
// stored in Lucía's cut.

#include "app/presentation/screens/caja/corte_caja_screen.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogos_cierre.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "tests/integration/venta_en_efectivo_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QCursor>
#include <QLabel>
#include <QToolButton>

namespace korvel::test {
namespace {

using std::chrono::seconds;

class CajaDeOtroProgramaTest : public VentaEnEfectivoDemoTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(VentaEnEfectivoDemoTest::SetUp());
        platform::SettingsPreferences(datos() + u"/preferences.ini"_s)
            .setBool(ui::HomeScreen::claveTour(u"demo-negocio"_s), true);
    }

    Json corteAbiertoDe(const char* idUsuario) const {
        const Json filas = admin->from("cortes_caja")
                               .select("*")
                               .eq("id_negocio", "demo-negocio")
                               .eq("id_usuario", idUsuario)
                               .eq("estado", "abierta")
                               .execute();
        return filas.empty() ? Json() : filas.front();
    }

    // The counter's ticket header line that names the register of the sale; empty when there is none.
    static QString cajaDeVenta(ui::TabletLayout* shell) {
        for (auto* l : shell->findChildren<QLabel*>(u"cajaDeVenta"_s)) {
            if (l->isVisible()) {
                return l->text();
            }
        }
        return {};
    }
};

TEST_F(CajaDeOtroProgramaTest, TheOwnerSellsIntoTheCashiersOpenCutAndTheTicketSaysSo) {
    QCursor::setPos(4000, 4000);
    signDeviceIn(u"demo-dueno"_s);
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa, "100001");
    ASSERT_NE(shell, nullptr);
    // Her own register: the ticket names none.
    EXPECT_EQ(cajaDeVenta(shell), QString());

    // The owner closes her cut.
    QTest::mouseClick(shell->rail()->tile(u"cash"_s), Qt::LeftButton);
    ui::CorteCajaScreen* corte = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            corte = programa->window.findChild<ui::CorteCajaScreen*>();
            return corte != nullptr && corte->isVisible() && !corte->esperandoTotales() &&
                   corte->findChild<QToolButton*>(u"mas_500"_s) != nullptr;
        },
        seconds(20)));
    QTest::mouseClick(corte->findChild<QToolButton*>(u"mas_500"_s), Qt::LeftButton);
    QTest::mouseClick(corte->findChild<QPushButton*>(u"botonCerrarCaja"_s), Qt::LeftButton);
    // The demo's open orders stay pending, none moved to credit.
    ui::ConfirmarCierreDialog* confirmar = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (auto* pendientes = programa->window.findChild<ui::VentasPendientesCierreDialog*>();
                pendientes != nullptr && pendientes->isVisible()) {
                QTest::mouseClick(pendientes->findChild<QPushButton*>(u"aplicar"_s), Qt::LeftButton);
            }
            confirmar = programa->window.findChild<ui::ConfirmarCierreDialog*>();
            return confirmar != nullptr && confirmar->isVisible();
        },
        seconds(20)));
    QTest::mouseClick(confirmar->findChild<QPushButton*>(u"siCerrar"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, seconds(30)));
    ASSERT_TRUE(corteAbiertoDe("demo-dueno").is_null());

    // Lucía opens hers and hands the terminal over.
    shell = hastaElMostrador(*programa, "300003");
    ASSERT_NE(shell, nullptr);
    const Json deLucia = corteAbiertoDe("demo-cajero");
    ASSERT_FALSE(deLucia.is_null());
    EXPECT_EQ(cajaDeVenta(shell), QString());
    QTest::mouseClick(shell->rail()->findChild<QWidget*>(u"railOperatorRow"_s), Qt::LeftButton);
    QWidget* relevo = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        relevo = programa->window.findChild<QWidget*>(u"relevoTurno"_s);
        return relevo != nullptr && relevo->isVisible();
    }));
    QTest::mouseClick(relevo, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, seconds(30)));

    // The owner's PIN: straight to the counter, on Lucía's register, and the ticket says so.
    typePin(qobject_cast<ui::PinLoginScreen*>(shown(programa->gates)), "100001");
    ASSERT_TRUE(waitUntil(
        [&] {
            shell = programa->window.findChild<ui::TabletLayout*>();
            return shell != nullptr && shell->isVisible() && showing(programa->gates, u"HomeScreen"_s);
        },
        seconds(30)));
    auto* apertura = programa->window.findChild<ui::AperturaCajaScreen*>();
    EXPECT_TRUE(apertura == nullptr || !apertura->isVisible());
    EXPECT_TRUE(waitUntil([&] { return cajaDeVenta(shell) == u"Venta en la caja de Lucía"_s; }, seconds(20)))
        << cajaDeVenta(shell).toStdString();
    saveScreenshot(programa->window, u"caja_de_otro_mostrador"_s);
    EXPECT_TRUE(corteAbiertoDe("demo-dueno").is_null());

    // A soft drink in cash ($28.00, or its night price: the demo's drinks cost more from 20:00): stored in Lucía's cut.
    ASSERT_NO_FATAL_FAILURE(venderEnEfectivo(*programa, shell, u"demo-prod-refresco"_s, u"50"_s));
    Json venta;
    ASSERT_TRUE(waitUntil(
        [&] {
            const Json filas = admin->from("ventas")
                                   .select("id_corte,total,metodo_pago")
                                   .eq("id_negocio", "demo-negocio")
                                   .eq("id_corte", deLucia["id_corte"].get<std::string>())
                                   .execute();
            venta = filas.empty() ? Json() : filas.front();
            return !venta.is_null();
        },
        seconds(30)))
        << deLucia.dump();
    EXPECT_TRUE(venta["total"] == 28 || venta["total"] == 31) << venta.dump();
    EXPECT_EQ(venta["metodo_pago"], "efectivo");
    EXPECT_TRUE(corteAbiertoDe("demo-dueno").is_null());
}

} // namespace
} // namespace korvel::test
