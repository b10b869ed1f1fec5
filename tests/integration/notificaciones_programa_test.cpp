// Work from outside the counter reaching the running program against the stand-in, placed the way
// scripts/platform places it: an order of the consumer app rings the counter's bell, puts its desktop notice up
// (here a log line: no notification service runs) and shows under the bell; "Aceptar" sends it to the kitchen
// and prints its kitchen ticket on the kitchen's printer. Writes programa_notificaciones_pedido.png.

#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/virtual_printer.h"
#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/tablet_pos_column.h"
#include "app/presentation/widgets/notification_badge.h"
#include "localplatform/server/pg_connection.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/log_capture.h"

#include <QCursor>
#include <QLabel>
#include <QToolButton>

namespace korvel::test {
namespace {

using std::chrono::seconds;

class NotificacionesProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        // No desktop notification service: notices go to the log, where the test reads them.
        _bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("cocina-app", "Cocina", "cocina", true));
        QObject::connect(impresora.get(), &platform::escpos::VirtualPrinter::jobStored,
                         [this](const platform::escpos::VirtualPrinterJob& job) { trabajos.push_back(job); });
        admin->from("productos")
            .insert({{"id", producto.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Torta ahogada"},
                     {"precio_base", 85.5}})
            .execute();
    }
    void TearDown() override {
        if (!_bus.isEmpty()) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", _bus);
        }
        ProgramaTest::TearDown();
    }

    // The consumer app's order as scripts/platform place-order places it: two tortas to pick up.
    QString pedidoDeLaApp() {
        localplatform::PgConnection pg(platform().databaseUrl.toStdString());
        return QString::fromStdString(
            pg.exec("select korvel_private.fn_lp_pedido_app_de_prueba($1, array[$2])",
                    {negocio.toStdString(), producto.toStdString()})
                .text(0, 0));
    }
    std::string columnaDelPedido(const QString& id, const char* columna) {
        localplatform::PgConnection pg(platform().databaseUrl.toStdString());
        return pg.exec(std::string("select ") + columna + " from ventas where id_venta = $1", {id.toStdString()})
            .text(0, 0);
    }
    // The decoded text of every job the printer got that names `texto`.
    QStringList impresosCon(const QString& texto) const {
        QStringList textos;
        for (const auto& job : trabajos) {
            const QString decodificado = platform::escpos::Decoder(platform::escpos::PaperSize::mm80)
                                             .decode(job.stream)
                                             .textLines()
                                             .join(u'\n');
            if (decodificado.contains(texto)) {
                textos << decodificado;
            }
        }
        return textos;
    }
    static QWidget* tarjetaVisible(QWidget* dentro, const QString& nombre) {
        for (auto* t : dentro->findChildren<QWidget*>(nombre)) {
            if (t->isVisible()) {
                return t;
            }
        }
        return nullptr;
    }

    const QString producto = nuevoId();
    std::vector<platform::escpos::VirtualPrinterJob> trabajos;

private:
    QByteArray _bus;
};

TEST_F(NotificacionesProgramaTest, AnAppOrderRingsShowsUnderTheBellAndOnAcceptanceGoesToTheKitchensPrinter) {
    QCursor::setPos(4000, 4000);
    LogCapture log;
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    auto bandeja = programa->startup->container()->get<ui::NotificationsProvider>();
    auto* columna = shell->findChild<ui::TabletPosColumn*>();
    ASSERT_NE(columna, nullptr);
    ASSERT_NE(columna->campana(), nullptr);
    auto* insignia = columna->campana()->findChild<ui::NotificationBadge*>(u"insigniaNotificaciones"_s);
    ASSERT_NE(insignia, nullptr);
    // The inbox's first load is silent; what arrives after it is news.
    ASSERT_TRUE(waitUntil([&] { return bandeja->idNegocio() == negocio; }, seconds(20)));
    const QFuture<void> primeraCarga = bandeja->refresh();
    ASSERT_TRUE(waitUntil([&] { return primeraCarga.isFinished(); }, seconds(20)));
    EXPECT_EQ(insignia->count(), 0);

    const QString id = pedidoDeLaApp();
    ASSERT_TRUE(waitUntil([&] { return insignia->count() == 1; }, seconds(20))) << "the doorbell reached the bell";
    const QString folio = QString::fromStdString(columnaDelPedido(id, "folio"));
    ASSERT_TRUE(waitUntil([&] { return log.joined().contains(u"[DesktopNotifier] pedido_"_s + id); }, seconds(10)));
    EXPECT_TRUE(log.joined().contains(u"¡Nuevo Pedido #%1 Recibido! · Mariana Peña • $171.00 • Para Llevar"_s.arg(folio)))
        << log.joined().toStdString();
    EXPECT_EQ(log.joined().count(u"[DesktopNotifier] pedido_"_s + id), 1) << "announced once";

    // Under the bell: its card, once its lines are loaded.
    QTest::mouseClick(columna->campana(), Qt::LeftButton);
    QWidget* tarjeta = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            tarjeta = tarjetaVisible(shell, u"TarjetaPedido"_s);
            return tarjeta != nullptr && !bandeja->getVentaExpandida(bandeja->pedidosEntrantes().front()).detalles.empty();
        },
        seconds(20)));
    QStringList textos;
    for (auto* etiqueta : tarjeta->findChildren<QLabel*>()) {
        textos << etiqueta->text();
    }
    EXPECT_TRUE(textos.join(u'\n').contains(u"Pedido #"_s + folio)) << textos.join(u'|').toStdString();
    QTest::qWait(100);
    saveScreenshot(programa->window, u"programa_notificaciones_pedido"_s);

    QPushButton* aceptar = botonVisible(tarjeta, u"Aceptar"_s);
    ASSERT_NE(aceptar, nullptr);
    QTest::mouseClick(aceptar, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !impresosCon(u"Torta ahogada"_s).isEmpty(); }, seconds(20)))
        << "the kitchen ticket reached the printer";
    const QString comanda = impresosCon(u"Torta ahogada"_s).front();
    EXPECT_TRUE(comanda.contains(folio)) << comanda.toStdString();
    EXPECT_TRUE(waitUntil([&] { return columnaDelPedido(id, "estado_pedido") == "en preparación"; }, seconds(10)));
    EXPECT_TRUE(waitUntil([&] { return insignia->count() == 0; }, seconds(10)));
    EXPECT_EQ(impresosCon(u"Torta ahogada"_s).size(), 1) << "printed once";
}

} // namespace
} // namespace korvel::test
