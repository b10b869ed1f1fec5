#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/local/registros_aparcados_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/ventas_remote_data_source.h"
#include "app/data/models/local/venta_draft_map.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/data/services/sync/sync_manager.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/domain/services/cortes_caja/totales_corte.h"
#include "app/domain/usecases/cortes_caja/cerrar_caja_use_case.h"
#include "app/platform/backend/backend_exception.h"
#include "tests/integration/ventas_stand_in_fixture.h"

#include <QSignalSpy>

#include <set>
#include <thread>

using namespace korvel;
using test::FaultMode;
using test::FaultRule;
using Json = core::json::Json;

namespace {

// Orders created and charged through a loopback fault proxy in front of the stand-in, on their own and
// through the sync manager's replay: whatever answer is lost, the backend holds one order and one charge.
class VentasReplayTest : public test::VentasStandInTest {
protected:
    domain::VentaDraft draft(int lineas = 2) {
        domain::VentaDraft d;
        d.idNegocio = idNegocio;
        d.idUsuario = QStringLiteral("cajero");
        d.subtotal = d.total = 45.0 * lineas;
        for (int i = 0; i < lineas; ++i) {
            domain::DetalleVentaDraft linea;
            linea.idDetalle = test::nuevoId();
            linea.cantidad = 1;
            linea.precioUnitario = linea.subtotal = 45;
            d.detalles.push_back(linea);
        }
        return d;
    }
    // An order of one line for `total`, already on the backend (sent by the other terminal).
    QString pedidoEnServidor(double total) {
        domain::VentaDraft d = draft(1);
        d.subtotal = d.total = total;
        d.detalles[0].precioUnitario = d.detalles[0].subtotal = total;
        const QString id = test::nuevoId();
        remoto->crearPedido(d, id, std::chrono::seconds(5));
        return id;
    }
    void encolarCobro(const QString& idVenta, const char* metodo, double recibido, double cambio, double total,
                      const std::optional<QString>& idCorte, const std::optional<QString>& idOperacion = {}) {
        Json cola{{"metodoPago", metodo},
                  {"montoRecibido", recibido},
                  {"redondeo", 0.0},
                  {"cambio", cambio},
                  {"idCorte", idCorte ? Json(idCorte->toStdString()) : Json(nullptr)},
                  {"idCupon", nullptr},
                  {"descuento", 0.0},
                  {"cobroSoloComida", false},
                  {"total", total}};
        if (idOperacion) {
            cola["idOperacion"] = idOperacion->toStdString();
        }
        ventasLocal->queueCobro(QString::fromStdString(cola.dump()), idVenta);
    }
    std::unique_ptr<data::SyncManager> managerConCaja(std::shared_ptr<domain::CortesCajaRepository> caja) {
        data::SyncManager::Colaboradores c;
        c.ventasLocal = ventasLocal;
        c.mutaciones = std::make_shared<data::MutacionesLocalDataSource>(*store);
        c.aparcados = std::make_shared<data::RegistrosAparcadosLocalDataSource>(*store);
        c.ventas = remoto;
        c.cortesCaja = std::move(caja);
        return std::make_unique<data::SyncManager>(c);
    }
    static std::optional<data::RegistroAparcadoCache> apartado(const data::SyncManager& sync, const QString& id) {
        for (const auto& registro : sync.registrosApartados()) {
            if (registro.idRegistro == id) {
                return registro;
            }
        }
        return std::nullopt;
    }
    // The $80.00 order `id` charged by card on terminal A into `corteA`, and queued on terminal B in cash ($100
    // received, $20 change) into `corteB`.
    void cobradoEnDosTerminales(const QString& id, const std::optional<QString>& corteA,
                                const std::optional<QString>& corteB) {
        data::CobroEnCola tarjeta;
        tarjeta.metodoPago = domain::MetodoPago::tarjeta;
        tarjeta.montoRecibido = 80;
        tarjeta.total = 80;
        tarjeta.idCorte = corteA;
        tarjeta.idOperacion = test::nuevoId();
        remoto->cobrarPedido(id, tarjeta, std::chrono::seconds(5));
        encolarCobro(id, "efectivo", 100, 20, 80, corteB, test::nuevoId());
    }
    // A cashier of the business, on its staff.
    QString cajeroDelNegocio() {
        const QString cajero = test::nuevoId();
        crearPerfil(cajero, {{"rol", "cajero"}, {"id_negocio", idNegocio.toStdString()}});
        admin->from("empleados_negocio")
            .insert(Json{{"id", cajero.toStdString()}, {"id_negocio", idNegocio.toStdString()}, {"rol", "cajero"}})
            .execute();
        return cajero;
    }
    static data::CobroEnCola cobro(double total) {
        data::CobroEnCola c;
        c.montoRecibido = 200;
        c.cambio = 200 - total;
        c.total = total;
        return c;
    }
};

} // namespace

TEST_F(VentasReplayTest, ALostCreateAnswerIsReplayedIntoOneOrder) {
    const auto d = draft(3);
    const QString id = test::nuevoId();
    ventasLocal->queueVentaNueva(QString::fromStdString(core::json::dump(data::draftToMap(d))), idNegocio, id);
    proxy.addRule({{"POST", "fn_crear_pedido_pos"}, FaultMode::forwardThenDrop});
    auto sync = manager();

    const auto resultado = pase(*sync);

    EXPECT_EQ(proxy.hits(0), 1);
    EXPECT_EQ(resultado.ventasSincronizadas, 1);
    EXPECT_EQ(filas("ventas", id).size(), 1u);
    const auto lineas = filas("detalles_venta", id);
    ASSERT_EQ(lineas.size(), 3u);
    std::set<std::string> ids;
    for (const auto& linea : lineas) {
        ids.insert(linea["id_detalle"].get<std::string>());
    }
    for (const auto& linea : d.detalles) {
        EXPECT_TRUE(ids.contains(linea.idDetalle->toStdString()));
    }
    // Sent once more (a later replay, a doubled confirm), the order is the same and nothing is added.
    const auto otra = remoto->crearPedido(d, id, std::chrono::seconds(5));
    EXPECT_EQ(otra.idVenta, id);
    EXPECT_EQ(filas("detalles_venta", id).size(), 3u);
    EXPECT_EQ(ventasLocal->getVentaCacheById(id)->isSynced, true);
}

TEST_F(VentasReplayTest, ALostChargeAnswerIsAppliedOnce) {
    const auto d = draft();
    const QString id = test::nuevoId();
    remoto->crearPedido(d, id, std::chrono::seconds(5));
    const auto c = cobro(d.total);
    Json cola{{"metodoPago", "efectivo"}, {"montoRecibido", c.montoRecibido},
              {"redondeo", 0.0},          {"cambio", c.cambio},
              {"idCorte", nullptr},       {"idCupon", nullptr},
              {"descuento", 0.0},         {"cobroSoloComida", false},
              {"total", d.total}};
    ventasLocal->queueCobro(QString::fromStdString(cola.dump()), id);
    proxy.addRule({{"POST", "fn_cobrar_pedido_pos"}, FaultMode::forwardThenDrop});
    auto sync = manager();

    // The charge went through but its answer was lost: the row waits.
    EXPECT_EQ(pase(*sync).ventasSincronizadas, 0);
    EXPECT_FALSE(ventasLocal->getVentaCacheById(id)->isSynced);
    // The next pass finds it paid and finishes without charging again.
    EXPECT_EQ(pase(*sync).ventasSincronizadas, 1);
    EXPECT_TRUE(ventasLocal->getVentaCacheById(id)->isSynced);

    const auto fila = filas("ventas", id).at(0);
    EXPECT_EQ(fila["estado_venta"], "Pagada");
    EXPECT_DOUBLE_EQ(core::json::tolerantNumber(&fila["monto_pagado"]).value(), d.total);
    EXPECT_THROW(remoto->cobrarPedido(id, c, std::chrono::seconds(5)), domain::VentaYaCobradaException);
    std::size_t cobros = 0;
    for (const auto& request : proxy.requests()) {
        cobros += request.path().find("fn_cobrar_pedido_pos") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(cobros, 2u); // the lost one and the explicit repeat above
}

TEST_F(VentasReplayTest, OverlappingCreationsMakeOneOrder) {
    const auto d = draft(4);
    const QString id = test::nuevoId();
    proxy.addRule({{"POST", "fn_crear_pedido_pos"}, FaultMode::delay, 1, 0, std::chrono::milliseconds(300)});
    std::vector<QString> folios(2);
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i) {
        hilos.emplace_back([&, i] { folios[i] = remoto->crearPedido(d, id, std::chrono::seconds(10)).folio; });
    }
    for (auto& hilo : hilos) {
        hilo.join();
    }
    EXPECT_EQ(folios[0], folios[1]);
    EXPECT_EQ(filas("ventas", id).size(), 1u);
    EXPECT_EQ(filas("detalles_venta", id).size(), 4u);
}

TEST_F(VentasReplayTest, ChargeOutcomesAreToldApart) {
    const auto d = draft(1);
    const QString pagada = test::nuevoId();
    remoto->crearPedido(d, pagada, std::chrono::seconds(5));
    remoto->cobrarPedido(pagada, cobro(d.total), std::chrono::seconds(5));
    EXPECT_THROW(remoto->cobrarPedido(pagada, cobro(d.total), std::chrono::seconds(5)),
                 domain::VentaYaCobradaException);

    const QString cancelada = test::nuevoId();
    remoto->crearPedido(draft(1), cancelada, std::chrono::seconds(5));
    admin->from("ventas").update({{"estado_venta", "cancelada"}}).eq("id_venta", cancelada.toStdString()).execute();
    EXPECT_THROW(remoto->cobrarPedido(cancelada, cobro(d.total), std::chrono::seconds(5)),
                 domain::VentaRechazadaException);

    EXPECT_THROW(remoto->cobrarPedido(test::nuevoId(), cobro(d.total), std::chrono::seconds(5)),
                 domain::VentaNoEncontradaException);

    const QString sinCorte = test::nuevoId();
    remoto->crearPedido(draft(1), sinCorte, std::chrono::seconds(5));
    auto conCorte = cobro(d.total);
    conCorte.idCorte = test::nuevoId();
    try {
        remoto->cobrarPedido(sinCorte, conCorte, std::chrono::seconds(5));
        ADD_FAILURE() << "charged against a missing cut";
    } catch (const platform::BackendException& error) {
        EXPECT_EQ(error.code(), QStringLiteral("23503"));
        EXPECT_TRUE(error.text().contains(u"ventas_id_corte_fkey")) << error.text().toStdString();
    }
    EXPECT_EQ(filas("ventas", sinCorte).at(0)["estado_venta"], "pendiente_pago");

    // An id already used by another business is refused, not handed over.
    auto ajeno = draft(1);
    ajeno.idNegocio = crearNegocio(QStringLiteral("Otro"));
    EXPECT_THROW(remoto->crearPedido(ajeno, pagada, std::chrono::seconds(5)), platform::BackendException);
}

// Terminal B, offline, opened a register for a cashier who already has one open on terminal A and charged an
// $80.00 cash sale into it. Back online B's cut is refused for good; the charge is set aside with it, never
// booked into no cut.
TEST_F(VentasReplayTest, AChargeIntoACutTheBackendRefusedIsSetAsideWithIt) {
    const QString cajero = cajeroDelNegocio();
    const QString corteA = test::nuevoId();
    admin->from("cortes_caja")
        .insert(Json{{"id_corte", corteA.toStdString()},
                     {"id_negocio", idNegocio.toStdString()},
                     {"id_usuario", cajero.toStdString()}})
        .execute();
    const QString id = pedidoEnServidor(80);
    QString corteB;
    {
        data::CortesCajaRepositoryImpl sinRed(backendSinRed(), *store, ventasLocal);
        corteB = sinRed.abrirCaja(false, 100, idNegocio, cajero).idCorte;
    }
    encolarCobro(id, "efectivo", 100, 20, 80, corteB);
    auto caja = std::make_shared<data::CortesCajaRepositoryImpl>(
        std::make_shared<platform::BackendClient>(http, proxy.url(), platform().supabaseAnonKey.toStdString(),
                                                  [token = tokenDelDuenio()] { return token; }),
        *store, ventasLocal);
    auto sync = managerConCaja(caja);

    const auto resultado = pase(*sync);

    const auto rechazos = caja->getRegistrosRechazados();
    ASSERT_EQ(rechazos.size(), 1u);
    EXPECT_EQ(rechazos[0].idCorte, corteB);
    EXPECT_EQ(rechazos[0].codigo, "23505");
    EXPECT_EQ(resultado.ventasSincronizadas, 0);
    EXPECT_TRUE(resultado.apartados);
    const auto registro = apartado(*sync, id);
    ASSERT_TRUE(registro.has_value());
    EXPECT_TRUE(registro->motivo.contains(corteB)) << registro->motivo.toStdString();
    EXPECT_TRUE(registro->motivo.contains(u"Efectivo por $80.00")) << registro->motivo.toStdString();
    EXPECT_EQ(llamadas("fn_cobrar_pedido_pos"), 0) << "never charged into no cut";
    const auto fila = filas("ventas", id).at(0);
    EXPECT_EQ(fila["estado_venta"], "pendiente_pago");
    EXPECT_TRUE(fila["id_corte"].is_null());
    EXPECT_FALSE(ventasLocal->getVentaCacheById(id)->isSynced);
    // Later passes leave it aside.
    EXPECT_EQ(pase(*sync).ventasSincronizadas, 0);
    EXPECT_EQ(llamadas("fn_cobrar_pedido_pos"), 0);
}

// Terminal A charged an order online by card while terminal B charged the same order offline in cash
// ($100 received, $20 change). B's replay finds it paid by another charge and sets its own aside naming both,
// so the $80.00 in B's drawer is in front of an administrator; the same charge sent again stays done.
TEST_F(VentasReplayTest, AQueuedChargeOfAnOrderPaidByAnotherChargeIsSetAsideNamingBoth) {
    const QString id = pedidoEnServidor(80);
    cobradoEnDosTerminales(id, std::nullopt, std::nullopt);
    // Orders whose queued charge already reached the backend (its answer was lost) are done, not aside: by its
    // key, and, for a charge queued before charges carried keys, by its method, cut and amounts.
    const QString conClave = pedidoEnServidor(45.50);
    data::CobroEnCola efectivo = cobro(45.50);
    efectivo.idOperacion = test::nuevoId();
    remoto->cobrarPedido(conClave, efectivo, std::chrono::seconds(5));
    encolarCobro(conClave, "efectivo", efectivo.montoRecibido, efectivo.cambio, 45.50, std::nullopt,
                 efectivo.idOperacion);
    const QString sinClave = pedidoEnServidor(45.50);
    remoto->cobrarPedido(sinClave, cobro(45.50), std::chrono::seconds(5));
    encolarCobro(sinClave, "efectivo", efectivo.montoRecibido, efectivo.cambio, 45.50, std::nullopt);
    auto sync = manager();

    const auto resultado = pase(*sync);

    EXPECT_EQ(resultado.ventasSincronizadas, 2);
    for (const QString& hecho : {conClave, sinClave}) {
        EXPECT_TRUE(ventasLocal->getVentaCacheById(hecho)->isSynced);
        EXPECT_FALSE(apartado(*sync, hecho).has_value());
    }
    const auto registro = apartado(*sync, id);
    ASSERT_TRUE(registro.has_value());
    EXPECT_TRUE(registro->motivo.contains(u"Tarjeta por $80.00")) << registro->motivo.toStdString();
    EXPECT_TRUE(registro->motivo.contains(u"Efectivo por $80.00 (recibido $100.00)")) << registro->motivo.toStdString();
    EXPECT_FALSE(ventasLocal->getVentaCacheById(id)->isSynced);
    EXPECT_EQ(filas("ventas", id).at(0)["metodo_pago"], "tarjeta");
}

// The same order charged on both terminals: A online by card, B offline in cash ($100 received, $20 change).
// Every peso lands in one cut's sales or in the set-aside list: A's cut counts the card sale, B's cut counts no
// sale and shows the $80.00 in its drawer on a line of its own, in the cash it expects.
TEST_F(VentasReplayTest, ASaleChargedOnTwoTerminalsCountsInOneCutAndItsSetAsideCashIsShownApart) {
    QString cortes[2];
    for (QString& corte : cortes) {
        corte = test::nuevoId();
        admin->from("cortes_caja")
            .insert(Json{{"id_corte", corte.toStdString()},
                         {"id_negocio", idNegocio.toStdString()},
                         {"id_usuario", test::nuevoId().toStdString()},
                         {"fondo_inicial", 100.50}})
            .execute();
    }
    const QString id = pedidoEnServidor(80);
    cobradoEnDosTerminales(id, cortes[0], cortes[1]);
    auto caja = std::make_shared<data::CortesCajaRepositoryImpl>(
        std::make_shared<platform::BackendClient>(
            http, proxy.url(), platform().supabaseAnonKey.toStdString(),
            [token = platform().mintBackendToken(test::nuevoId(), idNegocio).toStdString()] { return token; }),
        *store, ventasLocal);
    auto sync = managerConCaja(caja);
    ASSERT_TRUE(pase(*sync).apartados);
    ASSERT_TRUE(apartado(*sync, id).has_value());

    const auto a = caja->getTotalesVentasCorte(cortes[0]);
    EXPECT_EQ(a.count, 1);
    EXPECT_DOUBLE_EQ(a.tarjeta, 80.0);
    EXPECT_DOUBLE_EQ(a.efectivo, 0.0);
    EXPECT_DOUBLE_EQ(a.efectivoApartado, 0.0);
    const auto b = caja->getTotalesVentasCorte(cortes[1]);
    EXPECT_EQ(b.count, 0);
    EXPECT_DOUBLE_EQ(b.efectivo, 0.0);
    EXPECT_DOUBLE_EQ(b.tarjeta, 0.0);
    EXPECT_DOUBLE_EQ(b.efectivoApartado, 80.0);
    EXPECT_DOUBLE_EQ(domain::efectivoEsperadoCorte(100.50, b, domain::ResumenMovimientosCorte{}), 180.50);
    // The cut read from the device alone (backend unreachable) tells the same.
    data::CortesCajaRepositoryImpl sinRed(backendSinRed(), *store, ventasLocal);
    const auto local = sinRed.getTotalesVentasCorte(cortes[1]);
    EXPECT_EQ(local.count, 0);
    EXPECT_DOUBLE_EQ(local.efectivo, 0.0);
    EXPECT_DOUBLE_EQ(local.efectivoApartado, 80.0);
}

// Terminal A charges an order by card online while terminal B, offline, charged it in cash ($100 received, $20
// change). B counts $380 ($300 float and the $80 it took), closes offline and comes back online: its replay
// sets the charge aside and closes the cut as it was closed, though the first close's answer is lost on the
// way. The cut is closed with no sales, the count and no difference, the set-aside charge waits for an
// administrator, and the cashier's next opening is a new cut with its own float.
TEST_F(VentasReplayTest, ACutClosedOfflineIsClosedOnceOnlySetAsideSalesRemain) {
    const QString cajero = cajeroDelNegocio();
    const QString corteA = test::nuevoId();
    const QString corteB = test::nuevoId();
    admin->from("cortes_caja")
        .insert(Json::array({Json{{"id_corte", corteA.toStdString()},
                                  {"id_negocio", idNegocio.toStdString()},
                                  {"id_usuario", duenioVentas.toStdString()},
                                  {"fondo_inicial", 100}},
                             Json{{"id_corte", corteB.toStdString()},
                                  {"id_negocio", idNegocio.toStdString()},
                                  {"id_usuario", cajero.toStdString()},
                                  {"fondo_inicial", 300}}}))
        .execute();
    const QString id = pedidoEnServidor(80);
    cobradoEnDosTerminales(id, corteA, corteB);
    {
        data::CortesCajaRepositoryImpl sinRed(backendSinRed(), *store, ventasLocal);
        domain::CerrarCajaUseCase(sinRed).call(corteB, 380.0, 0.0);
    }
    auto caja = std::make_shared<data::CortesCajaRepositoryImpl>(
        std::make_shared<platform::BackendClient>(
            http, proxy.url(), platform().supabaseAnonKey.toStdString(),
            [token = platform().mintBackendToken(cajero, idNegocio).toStdString()] { return token; }),
        *store, ventasLocal);
    auto sync = managerConCaja(caja);
    proxy.addRule({{"PATCH", "cortes_caja"}, FaultMode::forwardThenDrop});

    ASSERT_TRUE(pase(*sync).apartados);
    ASSERT_TRUE(apartado(*sync, id).has_value());
    if (!caja->getCortesEnCola().empty()) {
        // The close went through but its answer was lost: the next pass finds it closed and is done.
        pase(*sync);
    }

    EXPECT_TRUE(caja->getCortesEnCola().empty());
    EXPECT_TRUE(apartado(*sync, id).has_value()) << "the set-aside charge stays for an administrator";
    const Json b = admin->from("cortes_caja").select("*").eq("id_corte", corteB.toStdString()).single();
    EXPECT_EQ(b["estado"], "cerrada");
    EXPECT_EQ(core::aCentavos(core::json::tolerantNumber(&b["total_efectivo"]).value_or(-1)), 0);
    EXPECT_EQ(core::aCentavos(core::json::tolerantNumber(&b["total_tarjeta"]).value_or(-1)), 0);
    EXPECT_EQ(core::aCentavos(core::json::tolerantNumber(&b["efectivo_contado"]).value_or(-1)), 38000);
    EXPECT_EQ(core::aCentavos(core::json::tolerantNumber(&b["diferencia"]).value_or(-1)), 0);
    const auto detalle = caja->getTotalesVentasCorte(corteB);
    EXPECT_EQ(detalle.count, 0);
    EXPECT_DOUBLE_EQ(detalle.efectivoApartado, 80.0);

    const domain::CorteCaja siguiente = caja->abrirCaja(false, 200, idNegocio, cajero);
    EXPECT_NE(siguiente.idCorte, corteB);
    EXPECT_DOUBLE_EQ(siguiente.fondoInicial, 200.0);
    EXPECT_EQ(siguiente.estado, domain::CorteCajaEstado::abierta);
}
