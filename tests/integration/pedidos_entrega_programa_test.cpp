// Handing a delivery to a driver from the orders board in the running program against the stand-in: the card's
// menu opens the hand-over, the prepaid fee is paid out of the operator's own cut once, the order is delivered
// and its receipt reaches a loopback receipt printer.

#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/virtual_printer.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/pedidos/widgets/entrega/dialogo_entrega_repartidor.h"
#include "app/presentation/screens/pedidos/widgets/entrega/entrega_repartidor_reglas.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/pedidos_tablero.h"

#include <QCursor>
#include <QLineEdit>
#include <QSignalSpy>

namespace korvel::test {
namespace {

class PedidosEntregaProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-prueba", "Caja", "cajero", false));
    }

    // A delivery paid by card with a 35 fee, ready to leave.
    QString envioPagado(const QString& folio) {
        const QString id = nuevoId();
        admin->from("ventas")
            .insert({{"id_venta", id.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"folio", folio.toStdString()},
                     {"total", 235},
                     {"subtotal", 200},
                     {"costo_envio", 35},
                     {"monto_pagado", 235},
                     {"metodo_pago", "tarjeta"},
                     {"estado_venta", "Pagada"},
                     {"estado_pedido", "preparado"},
                     {"tipo_entrega", "domicilio"},
                     {"nombre_cliente_mostrador", "Lupita Núñez"},
                     {"creado_en", data::ventas_consultas::instanteUtc(QDateTime::currentDateTime()).toStdString()}})
            .execute();
        return id;
    }
    Json filas(const char* tabla, const char* columna, const QString& valor) {
        return admin->from(tabla).select("*").eq(columna, valor.toStdString()).execute();
    }
};

TEST_F(PedidosEntregaProgramaTest, AHandOverFromTheBoardPaysTheFeeOnceDeliversAndPrintsTheReceipt) {
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    QCursor::setPos(4000, 4000);
    const QString idVenta = envioPagado(u"E-21"_s);
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    const Json cortes = admin->from("cortes_caja").select("*").eq("id_negocio", negocio.toStdString()).execute();
    ASSERT_EQ(cortes.size(), 1u);
    const QString idCorte = QString::fromStdString(cortes[0]["id_corte"].get<std::string>());

    // The orders board from the rail, the order's card and its menu.
    QTest::mouseClick(shell->rail()->tile(u"orders"_s), Qt::LeftButton);
    TarjetaEnTablero tarjeta;
    const bool enTablero = waitUntil(
        [&] {
            return bool(tarjeta = tarjetaDonde(shell, [&](const domain::Venta& v) { return v.idVenta == idVenta; }));
        },
        std::chrono::seconds(20));
    QTest::qWait(100); // the board lays out its rebuilt columns on the next turns
    saveScreenshot(programa->window, u"programa_entrega_tablero"_s);
    ASSERT_TRUE(enTablero) << "the delivery is on the board";
    ASSERT_TRUE(elegirEnMenu(menuDeTarjeta(tarjeta.lista, tarjeta.fila), u"Entregar a Repartidor"_s));

    // The hand-over: card paid, so the cashier pays the driver the fee.
    ui::DialogoEntregaRepartidor* dialogo = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            dialogo = programa->window.findChild<ui::DialogoEntregaRepartidor*>();
            return dialogo != nullptr && dialogo->isVisible();
        },
        std::chrono::seconds(10)));
    EXPECT_TRUE(dialogo->decision().pagarEnvio);
    EXPECT_DOUBLE_EQ(dialogo->decision().envio, 35);
    QTest::keyClicks(dialogo->campoRepartidor(), u"Chuy"_s);
    if (!dialogo->switchImprimir()->isChecked()) {
        QTest::mouseClick(dialogo->switchImprimir(), Qt::LeftButton);
    }
    ASSERT_TRUE(dialogo->switchImprimir()->isChecked());
    saveScreenshot(*dialogo, u"programa_entrega_dialogo"_s);
    QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);

    // Delivered to Chuy, one exit of 35 on the operator's cut with the order's own id, the receipt on paper.
    ASSERT_TRUE(waitUntil([&] { return filas("ventas", "id_venta", idVenta)[0]["estado_pedido"] == "entregado"; },
                          std::chrono::seconds(20)))
        << filas("ventas", "id_venta", idVenta).dump();
    EXPECT_EQ(filas("ventas", "id_venta", idVenta)[0]["nombre_repartidor"], "Chuy");
    ASSERT_TRUE(
        waitUntil([&] { return !filas("movimientos_caja", "id_corte", idCorte).empty(); }, std::chrono::seconds(20)));
    // The drawer opens for the payout, then the receipt prints.
    ASSERT_TRUE(waitUntil([&] { return trabajos.count() >= 2; }, std::chrono::seconds(20)));
    const Json movimientos = filas("movimientos_caja", "id_corte", idCorte);
    int salidas = 0;
    for (const auto& m : movimientos) {
        if (m["tipo"] == "salida") {
            ++salidas;
            EXPECT_DOUBLE_EQ(m["monto"].get<double>(), 35);
            EXPECT_EQ(QString::fromStdString(m["id_movimiento"].get<std::string>()),
                      ui::entrega_repartidor::idPagoEnvio(idVenta));
        }
    }
    EXPECT_EQ(salidas, 1) << movimientos.dump();
    QStringList textos;
    for (const auto& t : trabajos) {
        const auto trabajo = t.at(0).value<platform::escpos::VirtualPrinterJob>();
        textos << platform::escpos::Decoder(platform::escpos::PaperSize::mm80)
                      .decode(trabajo.stream)
                      .textLines()
                      .join(u'\n');
    }
    EXPECT_EQ(textos.filter(u"E-21"_s).size(), 1) << textos.join(u"\n----\n"_s).toStdString();
    ASSERT_TRUE(waitUntil([&] {
        return programa->window.findChild<ui::DialogoEntregaRepartidor*>() == nullptr ||
               !programa->window.findChild<ui::DialogoEntregaRepartidor*>()->isVisible();
    }));
    QTest::qWait(100);
    saveScreenshot(programa->window, u"programa_entrega_hecha"_s);
    QTest::qWait(300);
    EXPECT_EQ(trabajos.count(), 2) << "the drawer and one receipt for one hand-over";
}

} // namespace
} // namespace korvel::test
