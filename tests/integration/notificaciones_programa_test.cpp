// Work from outside the counter reaching the running program against the stand-in, placed the way
// scripts/platform places it: an order of the consumer app rings the counter's bell, puts its desktop notice up
// (here a log line: no notification service runs) and shows under the bell; "Aceptar" sends it to the kitchen
// and prints its kitchen ticket on the kitchen's printer. The staff's requests, decided at the counter by the
// owner: a cash exit approved (once, however often) takes the money out of the requester's register, a
// cancellation approved cancels the order, a rejection touches nothing; each decision reaches the realtime tree
// and the activity log. Writes programa_notificaciones_pedido.png and programa_notificaciones_solicitudes.png.

#include "app/core/utils/formatters.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/domain/services/cortes_caja/totales_corte.h"
#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/virtual_printer.h"
#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/tablet_pos_column.h"
#include "app/presentation/widgets/notification_badge.h"
#include "app/presentation/widgets/pos/notifications/tarjeta_entrante.h"
#include "localplatform/server/pg_connection.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/log_capture.h"

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyleHints>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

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
        _programa.reset();
        if (!_bus.isEmpty()) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", _bus);
        }
        ProgramaTest::TearDown();
    }

    // The consumer app's order as scripts/platform place-order places it: two tortas to pick up.
    QString pedidoDeLaApp() {
        return valor("select korvel_private.fn_lp_pedido_app_de_prueba($1, array[$2])",
                     {negocio.toStdString(), producto.toStdString()});
    }
    // A staff request as scripts/platform place-request places it ("salida_caja" or "total").
    QString solicitudDe(const QString& idEmpleado, const char* tipo) {
        return valor("select korvel_private.fn_lp_solicitud_de_prueba($1, $2, $3)",
                     {negocio.toStdString(), tipo, idEmpleado.toStdString()});
    }
    std::string columnaDelPedido(const QString& id, const char* columna) {
        return valor(std::string("select ") + columna + " from ventas where id_venta = $1", {id.toStdString()})
            .toStdString();
    }
    // The first column of the first row; empty without rows.
    QString valor(const std::string& sql, const localplatform::PgParams& parametros) {
        localplatform::PgConnection pg(platform().databaseUrl.toStdString());
        const auto r = pg.exec(sql, parametros);
        return r.rows() > 0 && !r.isNull(0, 0) ? QString::fromStdString(r.text(0, 0)) : QString();
    }
    Json solicitudEnElArbol(const QString& id) {
        return realtime->get("negocios/" + negocio.toStdString() + "/solicitudes_cancelacion/" + id.toStdString());
    }
    static QStringList titulos(QWidget* dentro, const QString& tarjeta) {
        QStringList t;
        for (auto* w : dentro->findChildren<QWidget*>(tarjeta)) {
            if (w->isVisible()) {
                t << w->findChild<QLabel*>(u"titulo"_s)->text();
            }
        }
        return t;
    }
    // The decoded text of every job the printer got that names `texto`.
    QStringList impresosCon(const QString& texto) const {
        QStringList textos;
        for (const auto& job : trabajos) {
            const QString decodificado =
                platform::escpos::Decoder(platform::escpos::PaperSize::mm80).decode(job.stream).textLines().join(u'\n');
            if (decodificado.contains(texto)) {
                textos << decodificado;
            }
        }
        return textos;
    }
    // The count on the selling column's bell on screen (the shell builds its views again as panels open); -1
    // without one.
    static int cuentaDeLaCampana(QWidget* shell) {
        for (auto* columna : shell->findChildren<ui::TabletPosColumn*>()) {
            if (columna->isVisible() && columna->campana() != nullptr) {
                if (auto* insignia =
                        columna->campana()->findChild<ui::NotificationBadge*>(u"insigniaNotificaciones"_s)) {
                    return insignia->count();
                }
            }
        }
        return -1;
    }
    // The bell's tray, on its requests tab.
    static void abrirSolicitudes(QWidget* shell) {
        ASSERT_TRUE(waitUntil([&] { return campanaVisible(shell) != nullptr; }));
        QTest::mouseClick(campanaVisible(shell), Qt::LeftButton);
        QTabBar* pestanas = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            pestanas = shell->findChild<QTabBar*>(u"pestanasBandeja"_s);
            return pestanas != nullptr && pestanas->isVisible();
        }));
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(1).center());
    }
    static QToolButton* campanaVisible(QWidget* shell) {
        for (auto* columna : shell->findChildren<ui::TabletPosColumn*>()) {
            if (columna->isVisible() && columna->campana() != nullptr) {
                return columna->campana();
            }
        }
        return nullptr;
    }
    static QWidget* tarjetaVisible(QWidget* dentro, const QString& nombre) {
        for (auto* t : dentro->findChildren<QWidget*>(nombre)) {
            if (t->isVisible()) {
                return t;
            }
        }
        return nullptr;
    }

    QString cancelacionAprobadaConDosClics(const QString& pedido, const std::function<void(const QString&)>& pagar);

    static constexpr const char* kEntradas = "select count(*) from registro_actividad where id_negocio = $1 and "
                                             "id_venta = $2 and tipo_evento = $3";
    const QString producto = nuevoId();
    std::vector<platform::escpos::VirtualPrinterJob> trabajos;

private:
    QByteArray _bus;
    std::unique_ptr<Programa> _programa;
};

TEST_F(NotificacionesProgramaTest, AnAppOrderRingsShowsUnderTheBellAndOnAcceptanceGoesToTheKitchensPrinter) {
    QCursor::setPos(4000, 4000);
    LogCapture log;
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    auto bandeja = programa->startup->container()->get<ui::NotificationsProvider>();
    ASSERT_TRUE(waitUntil([&] { return campanaVisible(shell) != nullptr; }));
    // The inbox's first load is silent; what arrives after it is news.
    ASSERT_TRUE(waitUntil([&] { return bandeja->idNegocio() == negocio; }, seconds(20)));
    const QFuture<void> primeraCarga = bandeja->refresh();
    ASSERT_TRUE(waitUntil([&] { return primeraCarga.isFinished(); }, seconds(20)));
    EXPECT_EQ(cuentaDeLaCampana(shell), 0);

    const QString id = pedidoDeLaApp();
    ASSERT_TRUE(waitUntil([&] { return cuentaDeLaCampana(shell) == 1; }, seconds(20)))
        << "the doorbell reached the bell";
    const QString folio = QString::fromStdString(columnaDelPedido(id, "folio"));
    ASSERT_TRUE(waitUntil([&] { return log.joined().contains(u"[DesktopNotifier] pedido_"_s + id); }, seconds(10)));
    EXPECT_TRUE(
        log.joined().contains(u"¡Nuevo Pedido #%1 Recibido! · Mariana Peña • $171.00 • Para Llevar"_s.arg(folio)))
        << log.joined().toStdString();
    EXPECT_EQ(log.joined().count(u"[DesktopNotifier] pedido_"_s + id), 1) << "announced once";

    // Under the bell: its card, once its lines are loaded.
    QTest::mouseClick(campanaVisible(shell), Qt::LeftButton);
    QWidget* tarjeta = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            tarjeta = tarjetaVisible(shell, u"TarjetaPedido"_s);
            return tarjeta != nullptr &&
                   !bandeja->getVentaExpandida(bandeja->pedidosEntrantes().front()).detalles.empty();
        },
        seconds(20)));
    EXPECT_EQ(titulos(shell, u"TarjetaPedido"_s), QStringList{u"Mariana Peña"_s});
    EXPECT_EQ(tarjeta->findChild<QLabel*>(u"filasTarjeta"_s)->text(), u"2x Torta ahogada"_s);
    QTest::qWait(100);
    saveScreenshot(programa->window, u"programa_notificaciones_pedido"_s);

    // The cards are built again on every change of the inbox: the button of the card on screen now.
    QPushButton* aceptar = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        tarjeta = tarjetaVisible(shell, u"TarjetaPedido"_s);
        // The decisions are in the card's expanded form: a tap opens it.
        if (auto* t = qobject_cast<ui::TarjetaEntrante*>(tarjeta); t != nullptr && !t->expandida()) {
            QTest::mouseClick(t, Qt::LeftButton, {}, t->cabecera()->geometry().center());
        }
        return tarjeta != nullptr && (aceptar = botonVisible(tarjeta, u"Aceptar"_s)) != nullptr;
    }));
    QTest::mouseClick(aceptar, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !impresosCon(u"Torta ahogada"_s).isEmpty(); }, seconds(20)))
        << "the kitchen ticket reached the printer";
    const QString comanda = impresosCon(u"Torta ahogada"_s).front();
    EXPECT_TRUE(comanda.contains(folio)) << comanda.toStdString();
    EXPECT_TRUE(waitUntil([&] { return columnaDelPedido(id, "estado_pedido") == "en preparación"; }, seconds(10)));
    EXPECT_TRUE(waitUntil([&] { return cuentaDeLaCampana(shell) == 0; }, seconds(10)))
        << cuentaDeLaCampana(shell) << " on the bell, " << bandeja->pedidosEntrantes().size() << " in the inbox";
    EXPECT_EQ(impresosCon(u"Torta ahogada"_s).size(), 1) << "printed once";
    // The printed job leaves the device's queue before the program goes.
    programa->startup->container()->get<ui::PrintersProvider>()->pendientes()->esperarTodo();
}

TEST_F(NotificacionesProgramaTest, TheOwnerDecidesTheStaffsRequestsAndEachDecisionIsRecordedOnce) {
    QCursor::setPos(4000, 4000);
    LogCapture log;
    // Lucía works her own register; Pedro waits tables.
    const QString lucia = crearEmpleado("Lucía", "cajero", "300003");
    const QString pedro = crearEmpleado("Pedro", "mesero", "400004");
    const QString pedido = pedidoDeLaApp();
    signDeviceIn();
    senalesPara(uid);
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    auto bandeja = programa->startup->container()->get<ui::NotificationsProvider>();
    ASSERT_TRUE(waitUntil([&] { return bandeja->idNegocio() == negocio; }, seconds(20)));
    const QFuture<void> primeraCarga = bandeja->refresh();
    ASSERT_TRUE(waitUntil([&] { return primeraCarga.isFinished(); }, seconds(20)));
    // Lucía's register opened on her own terminal meanwhile.
    const QString corteLucia = nuevoId();
    valor("insert into cortes_caja (id_corte, id_negocio, id_usuario, fondo_inicial, estado) "
          "values ($1, $2, $3, 500, 'abierta') returning id_corte",
          {corteLucia.toStdString(), negocio.toStdString(), lucia.toStdString()});

    const QString salida = solicitudDe(lucia, "salida_caja");
    const QString rechazada = solicitudDe(lucia, "salida_caja");
    const QString cancelacion = solicitudDe(pedro, "total");
    ASSERT_TRUE(waitUntil([&] { return bandeja->solicitudes().size() == 3; }, seconds(20)));
    ASSERT_TRUE(
        waitUntil([&] { return log.joined().contains(u"[DesktopNotifier] solicitud_"_s + cancelacion); }, seconds(10)))
        << "a request reaches the owner as a notice";
    EXPECT_TRUE(log.joined().contains(u"[DesktopNotifier] solicitud_"_s + salida));

    ASSERT_NO_FATAL_FAILURE(abrirSolicitudes(shell));
    ASSERT_TRUE(waitUntil([&] { return titulos(shell, u"TarjetaSolicitud"_s).size() == 3; }, seconds(10)));
    QTest::qWait(100);
    saveScreenshot(programa->window, u"programa_notificaciones_solicitudes"_s);

    // The cash exit: out of Lucía's register once, however often it is approved.
    const auto pendiente = [&](const QString& id) {
        for (const auto& s : bandeja->solicitudes()) {
            if (s.id == id) {
                return s;
            }
        }
        return domain::SolicitudCancelacion{};
    };
    const domain::SolicitudCancelacion salidaPendiente = pendiente(salida);
    ASSERT_EQ(salidaPendiente.id, salida);
    QPushButton* aprobar = nullptr;
    const auto botonDe = [&](const QString& id, const QString& texto) -> QPushButton* {
        // The cards follow the list's order: newest first.
        const auto& lista = bandeja->solicitudes();
        QList<QWidget*> tarjetas = shell->findChildren<QWidget*>(u"TarjetaSolicitud"_s);
        tarjetas.removeIf([](QWidget* w) { return !w->isVisible(); });
        for (size_t i = 0; i < lista.size() && i < static_cast<size_t>(tarjetas.size()); ++i) {
            if (lista[i].id == id) {
                return tarjetas[static_cast<qsizetype>(i)]->findChild<QPushButton*>(texto);
            }
        }
        return nullptr;
    };
    ASSERT_NE(aprobar = botonDe(salida, u"Aprobar"_s), nullptr);
    QTest::mouseClick(aprobar, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return solicitudEnElArbol(salida).value("estado", "") == "aprobada"; }, seconds(20)));
    const Json decidida = solicitudEnElArbol(salida);
    EXPECT_EQ(decidida.value("autorizadoPor", ""), "Marisol");
    EXPECT_EQ(decidida.value("autorizadoMetodo", ""), "remoto");
    const std::string movimientos = "select count(*) from movimientos_caja where id_corte = $1";
    EXPECT_EQ(valor(movimientos, {corteLucia.toStdString()}), u"1"_s);
    EXPECT_EQ(valor("select sum(monto) = 150.50 from movimientos_caja where id_corte = $1 and tipo = 'salida'",
                    {corteLucia.toStdString()}),
              u"t"_s);
    EXPECT_TRUE(valor("select concepto from movimientos_caja where id_corte = $1", {corteLucia.toStdString()})
                    .startsWith(u"[Autorizado por Marisol (Remoto) a las "_s));
    // Another device, or a retry once the first approval is done (its card shows it decided), approving the same
    // request meets the stored movement.
    ASSERT_TRUE(waitUntil([&] { return pendiente(salida).esAprobada(); }, seconds(20)));
    auto otraVez = bandeja->aprobarSolicitud(uid, u"Marisol"_s, salidaPendiente);
    ASSERT_TRUE(waitUntil([&] { return otraVez.isFinished(); }, seconds(20)));
    EXPECT_EQ(valor(movimientos, {corteLucia.toStdString()}), u"1"_s) << "taken out once";
    EXPECT_EQ(valor("select count(*) from registro_actividad where id_negocio = $1 and titulo = $2",
                    {negocio.toStdString(), "Salida de Efectivo: $150.50"}),
              u"2"_s)
        << "each approval is logged";

    // Rejected with a reason: the request says so, the register is untouched.
    ASSERT_TRUE(waitUntil([&] { return botonDe(rechazada, u"Rechazar"_s) != nullptr; }, seconds(10)));
    QTest::mouseClick(botonDe(rechazada, u"Rechazar"_s), Qt::LeftButton);
    QDialog* dialogo = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialogo = nullptr;
        for (auto* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->objectName() == u"DialogoMotivo") {
                dialogo = d;
            }
        }
        return dialogo != nullptr;
    }));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::keyClicks(dialogo->findChild<QLineEdit*>(u"motivo"_s), u"Sin fondos"_s);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"Rechazar"_s), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return solicitudEnElArbol(rechazada).value("estado", "") == "rechazada"; }, seconds(20)));
    EXPECT_EQ(solicitudEnElArbol(rechazada).value("motivoRechazo", ""), "Sin fondos");
    EXPECT_EQ(valor(movimientos, {corteLucia.toStdString()}), u"1"_s);

    // Pedro's cancellation of the unpaid app order: cancelled, naming who approved it.
    ASSERT_TRUE(waitUntil([&] { return botonDe(cancelacion, u"Aprobar"_s) != nullptr; }, seconds(10)));
    QTest::mouseClick(botonDe(cancelacion, u"Aprobar"_s), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return solicitudEnElArbol(cancelacion).value("estado", "") == "aprobada"; }, seconds(20)));
    EXPECT_EQ(columnaDelPedido(pedido, "estado_venta"), "cancelada");
    EXPECT_NE(columnaDelPedido(pedido, "motivo_cancelacion").find("[Cancelado - Aprobado por: Marisol (Remoto)"),
              std::string::npos);
    EXPECT_EQ(valor("select count(*) from registro_actividad where id_negocio = $1 and id_venta = $2",
                    {negocio.toStdString(), pedido.toStdString()}),
              u"1"_s);
}

// Lucía asks to cancel a paid $171.00 app order charged in cash into her register; the owner clicks "Aprobar"
// twice. The order is cancelled once, the cash goes back once and the activity log holds one refund.
// The app order is Lucía's: her register (a $500.00 float), open on her own terminal, took it as `pagar` says.
// She asks to cancel it and the owner clicks "Aprobar" twice. Returns her cut once every approval is done.
QString NotificacionesProgramaTest::cancelacionAprobadaConDosClics(const QString& pedido,
                                                                   const std::function<void(const QString&)>& pagar) {
    QCursor::setPos(4000, 4000);
    const QString lucia = crearEmpleado("Lucía", "cajero", "300003");
    signDeviceIn();
    senalesPara(uid);
    _programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*_programa);
    EXPECT_NE(shell, nullptr);
    auto bandeja = _programa->startup->container()->get<ui::NotificationsProvider>();
    EXPECT_TRUE(waitUntil([&] { return bandeja->idNegocio() == negocio; }, seconds(20)));
    const QString corteLucia = nuevoId();
    valor("insert into cortes_caja (id_corte, id_negocio, id_usuario, fondo_inicial, estado) "
          "values ($1, $2, $3, 500, 'abierta') returning id_corte",
          {corteLucia.toStdString(), negocio.toStdString(), lucia.toStdString()});
    valor("update ventas set estado_venta = 'Pagada', metodo_pago = 'efectivo', monto_pagado = total, id_corte = $2 "
          "where id_venta = $1 returning total",
          {pedido.toStdString(), corteLucia.toStdString()});
    pagar(corteLucia);
    const QString cancelacion = solicitudDe(lucia, "total");
    EXPECT_EQ(cancelacion, pedido);
    EXPECT_TRUE(waitUntil([&] { return bandeja->solicitudes().size() == 1; }, seconds(20)));
    abrirSolicitudes(shell);
    QPushButton* aprobar = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            for (auto* tarjeta : shell->findChildren<QWidget*>(u"TarjetaSolicitud"_s)) {
                aprobar = tarjeta->isVisible() ? tarjeta->findChild<QPushButton*>(u"Aprobar"_s) : aprobar;
            }
            return aprobar != nullptr;
        },
        seconds(10)));
    if (aprobar == nullptr) {
        return corteLucia;
    }
    QTest::mouseClick(aprobar, Qt::LeftButton);
    QTest::mouseClick(aprobar, Qt::LeftButton);

    EXPECT_TRUE(
        waitUntil([&] { return solicitudEnElArbol(cancelacion).value("estado", "") == "aprobada"; }, seconds(20)));
    // The approval's own entry is written last: once it is there, every approval the clicks made is done.
    EXPECT_TRUE(waitUntil(
        [&] {
            return valor(kEntradas, {negocio.toStdString(), pedido.toStdString(), "cancelacion_pedido"}) != u"0"_s;
        },
        seconds(20)));
    return corteLucia;
}

TEST_F(NotificacionesProgramaTest, ACancellationApprovedWithTwoClicksRefundsAndLogsOnce) {
    const QString pedido = pedidoDeLaApp();
    const QString corteLucia = cancelacionAprobadaConDosClics(pedido, [](const QString&) {});
    EXPECT_EQ(valor(kEntradas, {negocio.toStdString(), pedido.toStdString(), "cancelacion_pedido"}), u"1"_s);
    EXPECT_EQ(valor(kEntradas, {negocio.toStdString(), pedido.toStdString(), "devolucion_reembolso"}), u"1"_s);
    EXPECT_EQ(valor("select descripcion from registro_actividad where id_venta = $1 and tipo_evento = $2",
                    {pedido.toStdString(), "devolucion_reembolso"}),
              u"Reembolso de $171.00 en efectivo por cancelación remota aprobada."_s);
    EXPECT_EQ(valor("select count(*) from movimientos_caja where id_corte = $1 and tipo = 'reembolso'",
                    {corteLucia.toStdString()}),
              u"1"_s);
    EXPECT_EQ(columnaDelPedido(pedido, "estado_venta"), "cancelada");
}

// The $171.00 order was charged $71.50 in cash and $99.50 by card at the counter (stored as a split sale under
// the card, with its two parts). Cancelled, each part goes back once by its method: the cut's expected cash
// drops by $71.50 only, back to the float, and its expected card by $99.50.
TEST_F(NotificacionesProgramaTest, ACancelledOrderPaidInCashAndByCardGoesBackByEachPart) {
    const QString pedido = pedidoDeLaApp();
    const auto parte = [this, &pedido](const QString& corte, const char* metodo, const char* monto) {
        valor("insert into movimientos_caja (id_movimiento, id_corte, id_negocio, id_usuario, monto, tipo, concepto, "
              "metodo_pago, id_venta) values ($1, $2, $3, $4, $5, 'entrada', 'Cobro', $6, $7) returning id_movimiento",
              {nuevoId().toStdString(), corte.toStdString(), negocio.toStdString(), uid.toStdString(), monto, metodo,
               pedido.toStdString()});
    };
    const QString corteLucia = cancelacionAprobadaConDosClics(pedido, [&](const QString& corte) {
        valor("update ventas set metodo_pago = 'tarjeta', es_cuenta_dividida = true where id_venta = $1 "
              "returning id_venta",
              {pedido.toStdString()});
        parte(corte, "efectivo", "71.50");
        parte(corte, "tarjeta", "99.50");
    });
    EXPECT_EQ(valor("select string_agg(metodo_pago || ' ' || monto::numeric(10, 2) || ' ' || "
                    "coalesce(subtipo_salida, '-'), ', ' order by metodo_pago) from movimientos_caja "
                    "where id_corte = $1 and tipo = 'reembolso'",
                    {corteLucia.toStdString()})
                  .toStdString(),
              "efectivo 71.50 -, tarjeta 99.50 -");
    EXPECT_EQ(valor(kEntradas, {negocio.toStdString(), pedido.toStdString(), "devolucion_reembolso"}), u"1"_s);
    EXPECT_EQ(valor("select descripcion from registro_actividad where id_venta = $1 and tipo_evento = $2",
                    {pedido.toStdString(), "devolucion_reembolso"}),
              u"Reembolso de $171.00 ($71.50 en efectivo y $99.50 por tarjeta) por cancelación remota aprobada."_s);

    // The cut as its closing screen reads it.
    QTemporaryDir carpeta;
    const auto almacen = data::openLocalObjectStore(carpeta.filePath(u"corte.sqlite"_s));
    data::CortesCajaRepositoryImpl cortes(admin, *almacen, std::make_shared<data::VentasLocalDataSource>(*almacen));
    const auto totales = cortes.getTotalesVentasCorte(corteLucia);
    const auto resumen =
        domain::ResumenMovimientosCorte::fromMovimientos(cortes.getMovimientos(corteLucia), totales.pagosDeVentas);
    EXPECT_EQ(core::formatMoney(domain::efectivoEsperadoCorte(500, totales, resumen)).toStdString(), "$500.00");
    EXPECT_EQ(core::formatMoney(totales.tarjeta + resumen.entradasTarjeta - resumen.salidasTarjeta).toStdString(),
              "$0.00");
}

} // namespace
} // namespace korvel::test
