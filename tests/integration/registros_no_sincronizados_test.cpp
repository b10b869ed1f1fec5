// The "Registros no sincronizados" screen against the stand-in: a sale the backend refused during the replay
// and a cash movement the cash queue refused show with their kind, folio or amount and the reason in Spanish;
// "Reintentar" on the sale sends it once and, accepted this time, it leaves the list; "Descartar" on the
// movement asks first, drops it and writes the activity log.

#include "app/core/json/json_write.h"
#include "app/data/datasources/remote/registro_actividad_remote_data_source.h"
#include "app/data/models/local/venta_draft_map.h"
#include "app/data/repositories/actividad/registro_actividad_repository_impl.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/presentation/providers/registros_no_sincronizados_provider.h"
#include "app/presentation/screens/sync/registros_no_sincronizados_screen.h"
#include "tests/integration/ventas_stand_in_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/scripted_http_server.h"
#include "tests/support/test_business.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace korvel;
using namespace std::chrono_literals;
using test::waitUntil;

namespace {

// Runs the screen over the two queues that can hold a refusal: sales, which the sync manager sets
// aside, and cash movements, which the cut repository keeps itself. SetUp builds both over one
// local store and one client, dependencias() hands them to the provider, and the screen draws one
// card for each record. The first test checks only the wording of refusals. The second queues a
// sale and a movement, runs a replay in which both are refused, and only then opens the screen to
// retry one and discard the other.
class RegistrosNoSincronizadosTest : public test::VentasStandInTest {
protected:
    // The base SetUp has to come first: the store, the proxy and the sales sources used below are
    // not created in this class.
    void SetUp() override {
        VentasStandInTest::SetUp();
        // The token is fetched once, when the lambda is created, and that same copy answers each
        // request. Requests go to the proxy's address, which is what lets a fault rule intercept
        // them.
        auto cliente = std::make_shared<platform::BackendClient>(
            http, proxy.url(), platform().supabaseAnonKey.toStdString(), [token = tokenDelDuenio()] { return token; });
        cortes = std::make_shared<data::CortesCajaRepositoryImpl>(cliente, *store, ventasLocal);
        // One mutation queue object is shared by the activity log and the sync manager, so an
        // entry queued by the first can be sent by the second.
        auto mutaciones = std::make_shared<data::MutacionesLocalDataSource>(*store);
        actividad =
            std::make_shared<ui::RegistroActividadProvider>(std::make_shared<data::RegistroActividadRepositoryImpl>(
                std::make_shared<data::RegistroActividadRemoteDataSource>(cliente), mutaciones));
        data::SyncManager::Colaboradores c;
        c.ventasLocal = ventasLocal;
        c.mutaciones = mutaciones;
        c.aparcados = std::make_shared<data::RegistrosAparcadosLocalDataSource>(*store);
        c.ventas = remoto;
        c.cortesCaja = cortes;
        sync = std::make_shared<data::SyncManager>(c);
    }
    // The screen goes before the provider it was built on. The wait, ten seconds at most, then
    // lets pool tasks finish while the repositories and the sync manager are still alive, since
    // the fixture's members are destroyed only after TearDown.
    void TearDown() override {
        pantalla.reset();
        registros.reset();
        QThreadPool::globalInstance()->waitForDone(10000);
    }

    // The callbacks capture the fixture by pointer, so the provider must not outlive it; TearDown
    // drops the fixture's reference first.
    ui::RegistrosNoSincronizadosProvider::Dependencias dependencias() {
        ui::RegistrosNoSincronizadosProvider::Dependencias d;
        d.sync = sync;
        d.cortes = cortes;
        d.ventaEnCola = [this](const QString& id) -> std::optional<domain::Venta> {
            const auto detalle = ventasLocal->getVentaDetalleLocal(id);
            // The explicit optional gives both branches a common type. A sale that is not in the
            // local store yields nullopt instead of an error.
            return detalle ? std::optional(detalle->venta) : std::nullopt;
        };
        d.actividad = actividad;
        // Supplies only who acts and for which business; the kind of event, the amount and the
        // description are left for the discard itself to fill in. The name given here is the one
        // expected in the log row at the end of the test.
        d.autor = [this] {
            ui::RegistroActividadProvider::Evento e;
            e.idNegocio = idNegocio;
            e.idUsuarioSolicitante = QStringLiteral("admin-1");
            e.nombreSolicitante = QStringLiteral("Sofía Ramírez");
            e.rolSolicitante = QStringLiteral("admin");
            return e;
        };
        return d;
    }

    // The card whose header starts with `clase`.
    QWidget* tarjeta(const QString& clase) const {
        // The search covers the whole widget tree by object name, and the card is taken to be the
        // label's direct parent. The first visible match wins, and nullptr means there is none.
        // The result is good only until the list rebuilds its cards, so look it up again after any
        // wait.
        for (auto* label : pantalla->findChildren<QLabel*>(QStringLiteral("encabezado"))) {
            if (label->isVisible() && label->text().startsWith(clase)) {
                return label->parentWidget();
            }
        }
        return nullptr;
    }
    // Serves as the count of cards on screen. Hidden labels are skipped, so the screen must
    // already be shown or the list comes back empty.
    QStringList encabezados() const {
        QStringList out;
        for (auto* label : pantalla->findChildren<QLabel*>(QStringLiteral("encabezado"))) {
            if (label->isVisible()) {
                out << label->text();
            }
        }
        return out;
    }

    std::shared_ptr<data::CortesCajaRepositoryImpl> cortes;
    std::shared_ptr<ui::RegistroActividadProvider> actividad;
    std::shared_ptr<data::SyncManager> sync;
    std::shared_ptr<ui::RegistrosNoSincronizadosProvider> registros;
    std::unique_ptr<ui::RegistrosNoSincronizadosScreen> pantalla;
};

TEST(MotivoEnEspanol, ReadsTheBackendsRefusalInSpanish) {
    struct Caso {
        QString codigo;
        QString motivo;
        QString esperado;
    };
    // An empty code means it has to be read from the "(code ...)" tail of the message, as with
    // 42501 in the first row. P0001 keeps the backend's own sentence and loses only the tail, a
    // message without any code passes unchanged, and an unknown code or an empty message falls
    // back to the general sentence.
    const std::vector<Caso> casos{
        {{},
         QStringLiteral("new row violates row-level security policy (code 42501, details: x)"),
         QStringLiteral("El servidor no permite guardar este registro para este negocio o usuario.")},
        {QStringLiteral("23503"), QStringLiteral("insert or update on table violates foreign key constraint"),
         QStringLiteral("El registro hace referencia a algo que no existe en el servidor.")},
        {{},
         QStringLiteral("value too long (code 22001)"),
         QStringLiteral("El servidor rechazó los datos del registro por no ser válidos.")},
        {{},
         QStringLiteral("El corte ya está cerrado (code P0001, hint: y)"),
         QStringLiteral("El corte ya está cerrado")},
        {{},
         QStringLiteral("Su corte fue rechazado por el servidor."),
         QStringLiteral("Su corte fue rechazado por el servidor.")},
        {{}, QStringLiteral("something odd (code XX000)"), QStringLiteral("El servidor rechazó este registro.")},
        {{}, QString(), QStringLiteral("El servidor rechazó este registro.")},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ui::motivoEnEspanol(c.codigo, c.motivo), c.esperado) << c.motivo.toStdString();
    }
    EXPECT_EQ(ui::claseRegistro(QStringLiteral("cobro_rechazado")), QStringLiteral("Cobro rechazado"));
    EXPECT_EQ(ui::claseRegistro(QStringLiteral("movimiento")), QStringLiteral("Movimiento de caja"));
}

TEST_F(RegistrosNoSincronizadosTest, ARefusedSaleIsRetriedAndARefusedMovementDiscardedWithItsLogEntry) {
    // A sale of $120.50 queued offline; the backend refuses its creation once for bad data.
    domain::VentaDraft d;
    d.idNegocio = idNegocio;
    d.idUsuario = QStringLiteral("cajero");
    d.subtotal = d.total = 120.50;
    domain::DetalleVentaDraft linea;
    linea.idDetalle = test::nuevoId();
    linea.cantidad = 1;
    linea.precioUnitario = linea.subtotal = 120.50;
    d.detalles.push_back(linea);
    // The id is chosen here so that the same sale can be looked up in the backend before and after
    // the retry.
    const QString idVenta = test::nuevoId();
    ventasLocal->queueVentaNueva(QString::fromStdString(core::json::dump(data::draftToMap(d))), idNegocio, idVenta);
    // The canned 400 answers the first creation call; the retry later gets through to the backend.
    test::FaultRule rechazo{{"POST", "fn_crear_pedido_pos"}, test::FaultMode::canned};
    rechazo.status = 400;
    rechazo.body = R"({"code":"23514","message":"new row violates check constraint","details":null,"hint":null})";
    proxy.addRule(rechazo);
    // A movement of $12.01 whose cut the backend never had.
    domain::CorteCaja fantasma;
    fantasma.idCorte = test::nuevoId();
    fantasma.idNegocio = idNegocio;
    {
        // This second repository writes to the same store but points at a loopback port where
        // nothing listens, so the movement stays queued locally. The fixture's own repository then
        // finds it there during the pass.
        auto sinRed = std::make_shared<data::CortesCajaRepositoryImpl>(
            test::backendClientFor("http://127.0.0.1:" + std::to_string(test::freeLoopbackPort()), "x", 2s), *store,
            ventasLocal);
        sinRed->registrarMovimiento(QStringLiteral("Cambio"), fantasma.idCorte, idNegocio, QStringLiteral("cajero"),
                                    QStringLiteral("efectivo"), 12.01, std::nullopt,
                                    domain::TipoMovimientoCaja::entrada);
    }
    // One pass replays both queues: the sale is set aside without leaving a row in the backend,
    // and the movement ends up among the cut repository's refusals.
    const auto primero = pase(*sync);
    EXPECT_TRUE(primero.apartados);
    EXPECT_TRUE(filas("ventas", idVenta).empty());
    ASSERT_EQ(cortes->getRegistrosRechazados().size(), 1u);

    registros = std::make_shared<ui::RegistrosNoSincronizadosProvider>(dependencias());
    pantalla = std::make_unique<ui::RegistrosNoSincronizadosScreen>(registros);
    pantalla->resize(720, 640);
    pantalla->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pantalla.get()));
    ASSERT_TRUE(waitUntil([&] { return encabezados().size() == 2; }, 10s));
    EXPECT_EQ(registros->cuenta(), 2);
    // Each card names the kind, the folio or amount, when it was made and the reason in Spanish.
    auto* venta = tarjeta(QStringLiteral("Venta"));
    ASSERT_NE(venta, nullptr);
    const QString encabezadoVenta = venta->findChild<QLabel*>(QStringLiteral("encabezado"))->text();
    // Only the two ends of the header are checked, because the folio between them is not fixed by
    // the test.
    EXPECT_TRUE(encabezadoVenta.startsWith(QStringLiteral("Venta")) &&
                encabezadoVenta.endsWith(QStringLiteral(" · $120.50")))
        << encabezadoVenta.toStdString();
    // Code 23514 from the canned reply leads to the same sentence as 22001 in the table above.
    EXPECT_EQ(venta->findChild<QLabel*>(QStringLiteral("motivo"))->text(),
              QStringLiteral("Motivo: El servidor rechazó los datos del registro por no ser válidos."));
    EXPECT_TRUE(venta->findChild<QLabel*>(QStringLiteral("cuando"))->text().startsWith(QStringLiteral("Hecho el ")));
    auto* movimiento = tarjeta(QStringLiteral("Movimiento de caja"));
    ASSERT_NE(movimiento, nullptr);
    EXPECT_EQ(movimiento->findChild<QLabel*>(QStringLiteral("encabezado"))->text(),
              QStringLiteral("Movimiento de caja · $12.01"));
    const QString motivoMovimiento = movimiento->findChild<QLabel*>(QStringLiteral("motivo"))->text();
    EXPECT_FALSE(motivoMovimiento.contains(QStringLiteral("code"))) << motivoMovimiento.toStdString();
    test::saveScreenshot(*pantalla, QStringLiteral("registros_no_sincronizados_lista"));

    // "Reintentar": queued again once; accepted this time, the sale reaches the backend and leaves the list. The
    // card is looked up again: a later reload of the list rebuilds its cards.
    venta = tarjeta(QStringLiteral("Venta"));
    ASSERT_NE(venta, nullptr);
    QTest::mouseClick(venta->findChild<QPushButton*>(QStringLiteral("reintentar")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return filas("ventas", idVenta).size() == 1; }, 30s));
    ASSERT_TRUE(waitUntil([&] { return encabezados().size() == 1; }, 10s));
    EXPECT_TRUE(sync->registrosApartados().empty());
    // One refused call plus one retry; a third would mean the sale was sent twice.
    EXPECT_EQ(llamadas("fn_crear_pedido_pos"), 2);

    // "Descartar" asks first, naming what is lost; cancelled, nothing goes.
    movimiento = tarjeta(QStringLiteral("Movimiento de caja"));
    ASSERT_NE(movimiento, nullptr);
    QTest::mouseClick(movimiento->findChild<QPushButton*>(QStringLiteral("descartar")), Qt::LeftButton);
    QMessageBox* caja = nullptr;
    // The click has to return while the question is still open, otherwise the test could never
    // reach its buttons.
    ASSERT_TRUE(waitUntil(
        [&] { return (caja = pantalla->findChild<QMessageBox*>(QStringLiteral("confirmarDescarte"))) != nullptr; }));
    EXPECT_TRUE(caja->informativeText().contains(QStringLiteral("movimiento de caja por $12.01")))
        << caja->informativeText().toStdString();
    // A QPointer turns null once the box is deleted. A plain pointer could equal the address of
    // the next box, and the search below would then skip the right one.
    const QPointer<QMessageBox> cancelada = caja;
    QTest::mouseClick(caja->findChild<QPushButton*>(QStringLiteral("cancelarDescarte")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(cortes->getRegistrosRechazados().size(), 1u);
    // The list may be rebuilding its cards right now, and the cancelled question may not be gone yet.
    ASSERT_TRUE(waitUntil([&] { return (movimiento = tarjeta(QStringLiteral("Movimiento de caja"))) != nullptr; }));
    QTest::mouseClick(movimiento->findChild<QPushButton*>(QStringLiteral("descartar")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        // Cleared on each poll so that a box found earlier is not carried over. The cancelled box
        // is excluded because it has the same object name.
        caja = nullptr;
        for (auto* m : pantalla->findChildren<QMessageBox*>(QStringLiteral("confirmarDescarte"))) {
            if (m != cancelada.data() && m->isVisible()) {
                caja = m;
            }
        }
        return caja != nullptr;
    }));
    QTest::mouseClick(caja->findChild<QPushButton*>(QStringLiteral("confirmarDescarteSi")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return encabezados().isEmpty() && registros->cuenta() == 0; }, 10s));
    EXPECT_TRUE(cortes->getRegistrosRechazados().empty());
    // Together with the empty list of refusals, this shows that the movement was dropped and not
    // put back in the queue.
    EXPECT_FALSE(cortes->hayPendientesDeSincronizar());
    EXPECT_EQ(pantalla->findChild<QLabel*>(QStringLiteral("resumen"))->text(),
              ui::RegistrosNoSincronizadosScreen::kVacio);

    // The discard is in the activity log, with what was lost.
    core::json::Json log;
    ASSERT_TRUE(waitUntil(
        [&] {
            log = admin->from("registro_actividad")
                      .select("*")
                      .eq("id_negocio", idNegocio.toStdString())
                      .eq("tipo_evento", "registro_descartado")
                      .execute();
            // Exactly one row is required: a duplicate entry would make the wait run out just as a
            // missing one would.
            return log.size() == 1;
        },
        15s));
    EXPECT_DOUBLE_EQ(core::json::tolerantNumber(&log[0]["monto"]).value(), 12.01);
    EXPECT_NE(log[0]["descripcion"].get<std::string>().find("movimiento de caja por $12.01"), std::string::npos);
    EXPECT_EQ(log[0]["nombre_solicitante"], "Sofía Ramírez");
}

} // namespace
