// Every way of paying, one row each, over the stand-in: the sales and payments as the checkout leaves them,
// each cut closed as the closing screen closes it, then the figures read from the cut ticket (decoded), the cut
// detail, the history card, the ledger's booking at the close, the dashboard's 30 days and the product report.
// Every place says the same: each sale counts once, each part under the method that paid it.

#include "app/core/json/json_read.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/data/repositories/dashboard/dashboard_repository_impl.h"
#include "app/data/services/printing/corte_reportes_ticket_builder.h"
#include "app/domain/services/cortes_caja/totales_corte.h"
#include "app/domain/usecases/cortes_caja/cerrar_caja_use_case.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/escpos/decoder.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/screens/caja/historial_cortes_screen.h"
#include "app/presentation/screens/caja/ticket_corte_impresion.h"
#include "app/presentation/screens/caja/widgets/dialogo_detalle_corte.h"
#include "app/presentation/utils/devolucion_caja.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QUuid>

#include <functional>
#include <map>

namespace korvel::ui {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using domain::TipoMovimientoCaja;
using test::waitUntil;

// Braces are left out, so the same text can be bound as an SQL parameter and joined into other ids
// such as the owner's.
QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Each call opens a new connection that ends with the caller's statement, so consecutive inserts
// share no transaction: every row is already stored when the next insert refers to it or the
// backend reads it.
localplatform::PgConnection pg() {
    return localplatform::PgConnection(test::localPlatform().databaseUrl.toStdString());
}

// What one cut shows, in pesos.
struct CifrasCorte {
    // Counts the sales charged to this cut, not the payments it received: a cut that only takes
    // money for another cut's sale shows 0 here and still has an amount below.
    int pedidos = 0;
    double efectivo = 0, tarjeta = 0, transferencia = 0;
    // The payments on account within the figures above.
    double abonos = 0;
    // The manual cash entries, and the cash the drawer should hold.
    double entradas = 0, esperadoEnCaja = 0;

    // Adds whole centavos rather than doubles, so the text compared later carries no binary
    // rounding. For 297 and 190 that is 29700 + 19000 = 48700, back to 487.00.
    double total() const {
        return core::desdeCentavos(core::aCentavos(efectivo) + core::aCentavos(tarjeta) +
                                   core::aCentavos(transferencia));
    }
};

// Declared ahead because the two types need each other: a case holds a function that takes the
// fixture, and the fixture derives from a template over the case.
class CifrasPorFormaDePagoTest;

// A way of paying: how the checkout leaves it in each of `fondos.size()` cuts, and what each cut shows.
struct Caso {
    const char* nombre;
    // One opening float per cut. The position in this list is the `corte` index that the seeding
    // helpers take, and `cortes` below must have as many entries because the test reads both with
    // the same index.
    std::vector<double> fondos;
    // Runs once every cut is open and before any is closed, so it may charge a sale to the second
    // cut and still put a payment in the first.
    std::function<void(CifrasPorFormaDePagoTest&)> sembrar;
    std::vector<CifrasCorte> cortes;
    // The day, on the dashboard and in the product report.
    int pedidosDelDia = 0;
    // Must also equal the sum of the cuts' totals, which the test checks at its end; a case whose
    // cuts do not add up to the day fails even when each cut matches.
    double ventasDelDia = 0;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in
// failures, so it has to stay in the same namespace as the type.
void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nombre;
}

// Holds one business per case, the helpers that seed it and the readers that turn each screen or
// ticket into text. The helpers are public because the seeding lambdas call them from outside the
// class.
class CifrasPorFormaDePagoTest : public ::testing::TestWithParam<Caso> {
public:
    // A sale of cut `corte` with one line of its whole amount; returns its id.
    QString venta(int corte, const char* metodo, const char* total, bool dividida = false,
                  const char* estado = "Pagada") {
        const QString id = nuevo();
        const QString producto = nuevo();
        // Incremented before use from 100, so the first sale of a case is 101 and the fourth 104.
        // The payment concepts in the cases quote these numbers, so adding a sale ahead of another
        // shifts them.
        const std::string folio = std::to_string(++_folio);
        // Each sale gets its own product, priced at the sale's total, which gives the product
        // report a line to add up for it.
        pg().exec("insert into productos (id, id_negocio, nombre, precio_base) values ($1, $2, $3, $4)",
                  {producto.toStdString(), idNegocio.toStdString(), "Producto " + folio, total});
        // Parameter 8 fills subtotal, total and amount paid alike. The row holds a single payment
        // method even for a divided sale; how the money was really split is known only from the
        // payment rows added by `pago`.
        pg().exec("insert into ventas (id_venta, id_negocio, id_usuario, id_corte, folio, estado_venta, estado_pedido, "
                  "tipo_entrega, metodo_pago, subtotal, total, monto_pagado, es_cuenta_dividida) values ($1, $2, $3, "
                  "$4, $5, $6, 'entregado', 'llevar', $7, $8, $8, $8, $9)",
                  {id.toStdString(), idNegocio.toStdString(), duenio.toStdString(), cortes.at(corte).toStdString(),
                   folio, estado, metodo, total, dividida ? "true" : "false"});
        pg().exec("insert into detalles_venta (id_venta, id_producto, cantidad, precio_unitario, subtotal) values "
                  "($1, $2, 1, $3, $3)",
                  {id.toStdString(), producto.toStdString(), total});
        return id;
    }
    // A payment the checkout recorded for a sale, received in cut `corte`.
    void pago(int corte, const QString& idVenta, const char* metodo, const char* monto, const char* concepto) {
        // The sale id in the last column is what ties this entry to a sale. The cut is the one
        // that received the money and may differ from the cut the sale was charged to.
        pg().exec("insert into movimientos_caja (id_movimiento, id_corte, id_negocio, id_usuario, monto, tipo, "
                  "concepto, metodo_pago, id_venta) values ($1, $2, $3, $4, $5, 'entrada', $6, $7, $8)",
                  {nuevo().toStdString(), cortes.at(corte).toStdString(), idNegocio.toStdString(), duenio.toStdString(),
                   monto, concepto, metodo, idVenta.toStdString()});
    }
    // A manual movement of cut `corte`, tied to no sale.
    void manual(int corte, const char* tipo, const char* metodo, const char* monto) {
        // Leaves id_venta out of the insert. That is how the entry raises the cash expected in the
        // drawer without being counted as a sale.
        pg().exec("insert into movimientos_caja (id_movimiento, id_corte, id_negocio, id_usuario, monto, tipo, "
                  "concepto, metodo_pago) values ($1, $2, $3, $4, $5, $6, 'Cambio del banco', $7)",
                  {nuevo().toStdString(), cortes.at(corte).toStdString(), idNegocio.toStdString(), duenio.toStdString(),
                   monto, tipo, metodo});
    }
    // The whole cancellation of a paid sale of cut `corte`, refunded in that cut as the cancel action plans it.
    void cancelar(int corte, const QString& idVenta) {
        // Reads the stored sale back through the backend and lets the application's own functions
        // plan the refund, so the case exercises the real plan and not amounts written by hand.
        const auto fila = admin->from("ventas").select("*").eq("id_venta", idVenta.toStdString()).single();
        domain::Venta v;
        v.idVenta = idVenta;
        v.folio = QString::fromStdString(fila["folio"].get<std::string>());
        v.total = v.montoPagado = core::json::tolerantNumberOr(fila, "total", 0.0);
        v.metodoPago = domain::metodoPagoFromWire(QString::fromStdString(fila["metodo_pago"].get<std::string>()));
        // Taken from the argument and not from the row, so callers must pass the cut the sale was
        // charged to.
        v.idCorte = cortes.at(corte);
        // The refund is planned as for a sale still paid; the row itself only becomes cancelled
        // after the plan is ready.
        v.estadoVenta = domain::EstadoVenta::pagada;
        v.esCuentaDividida = core::json::trueOnly(fila, "es_cuenta_dividida");
        // The parts are added up before any refund is registered, so the refund's own movements
        // cannot enter the sum.
        const auto partes = sumarPartesPagadasVenta(repo->getMovimientos(cortes.at(corte)), v);
        const auto plan = calcularPlanReembolsoCaja(true, cortes.at(corte), v, partes, v.montoPagado);
        pg().exec("update ventas set estado_venta = 'cancelada' where id_venta = $1", {idVenta.toStdString()});
        const auto registrar = [&](const QString& metodo, double monto, const std::optional<QString>& subtipo) {
            // A plan line can have either amount at zero. Skipping those keeps empty movements out
            // of the cut.
            if (core::compararMontos(monto, 0) > 0) {
                repo->registrarMovimiento(u"Reembolso por cancelación · pedido #"_s + v.folio, cortes.at(corte),
                                          idNegocio, duenio, metodo, monto, subtipo, TipoMovimientoCaja::reembolso, {});
            }
        };
        // Each line yields up to two movements under its method: the cash-register refund without
        // a subtype, and the sale adjustment tagged with its own subtype so that the two can be
        // told apart.
        for (const auto& linea : plan.lineas) {
            registrar(linea.metodo, linea.montoReembolsoCaja, std::nullopt);
            registrar(linea.metodo, linea.montoAjusteVenta, u"ajuste_venta"_s);
        }
    }

    // Ids in opening order, filled by the test before seeding. The helpers read it with `at`, so a
    // case that names a cut it did not open throws instead of writing elsewhere.
    std::vector<QString> cortes;

protected:
    void SetUp() override {
        const auto& platform = test::localPlatform();
        // Fresh ids for the business and its owner keep the cases apart although they share one
        // database, since the history, the dashboard and the report are all asked for by business.
        idNegocio = nuevo();
        duenio = "duenio-" + idNegocio;
        pg().exec("insert into profiles (id, display_name, rol) values ($1, 'Marisol', 'admin')",
                  {duenio.toStdString()});
        pg().exec("insert into negocios (id, nombre, id_profile) values ($1, 'Fonda Doña Lupe', $2)",
                  {idNegocio.toStdString(), duenio.toStdString()});
        // The token is minted once, for this owner and business, and the lambda hands back that
        // same one whenever it is called.
        backend = std::make_shared<platform::BackendClient>(
            std::make_shared<platform::CurlHttpClient>(), platform.supabaseUrl.toStdString(),
            platform.supabaseAnonKey.toStdString(),
            [t = platform.mintBackendToken(duenio, idNegocio).toStdString()] { return std::optional<std::string>(t); });
        backend->setDefaultTimeout(10s);
        // A second name for the same client, so what `cancelar` reads goes out with the owner's
        // token.
        admin = backend;
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(u"prefs.ini"_s));
        // The store comes first because the repository and its local source are built over a
        // reference to it and must not outlive it.
        store = data::openLocalObjectStore(dir.filePath(u"default.sqlite"_s));
        repo = std::make_shared<data::CortesCajaRepositoryImpl>(backend, *store,
                                                                std::make_shared<data::VentasLocalDataSource>(*store));
        cortesProvider = std::make_shared<CortesCajaProvider>(repo, prefs, nullptr, 1h);
        pantalla.resize(900, 700);
        pantalla.show();
    }

    void TearDown() override {
        // An assertion that fails midway returns from the test with its dialog still open, so the
        // leftovers are closed here.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) != nullptr) {
                w->close();
            }
        }
        // The order matters: background tasks finish first, then the events they posted are
        // delivered, and only then is the provider released, while nothing is left running that
        // might still need it.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        cortesProvider.reset();
    }

    // Closed as the closing screen closes it: the count is the cash the drawer should hold.
    void cerrar(const QString& idCorte, double fondo) {
        // Sale totals feed the movement summary, which is told which payments belong to sales so
        // they are not added again as manual entries. With a float of 100, cash sales of 45.50 and
        // an entry of 20, the drawer should hold 165.50. Passing that figure as its own count
        // makes the difference zero.
        const auto totales = repo->getTotalesVentasCorte(idCorte);
        const auto resumen =
            domain::ResumenMovimientosCorte::fromMovimientos(repo->getMovimientos(idCorte), totales.pagosDeVentas);
        const double esperado = domain::efectivoEsperadoCorte(fondo, totales, resumen);
        domain::CerrarCajaUseCase(*repo).call(idCorte, esperado, domain::diferenciaCorte(esperado, esperado));
    }

    // The ledger's income booked at the close, by method.
    std::map<QString, std::int64_t> libro(const QString& idCorte) {
        // Adds the returned rows in centavos per method. A method with no row gets no key, so
        // comparing whole maps also catches income booked under a method that should have none.
        std::map<QString, std::int64_t> porMetodo;
        for (const auto& t : data::ErpRemoteDataSource(backend).procesarCorteCajaAvanzado(idCorte, idNegocio, duenio)) {
            porMetodo[t.metodoPago] += core::aCentavos(t.monto);
        }
        return porMetodo;
    }

    static QString etiqueta(QWidget* dentro, const QString& nombre) {
        // A missing label gives a marker holding its name instead of a null access. The failure
        // then says which one was absent, and the test can also assert that a row is not shown.
        auto* l = dentro->findChild<QLabel*>(nombre);
        return l != nullptr ? l->text() : u"<sin "_s + nombre + u'>';
    }

    // The amount a ticket row ends with, by the row's label.
    static QString filaTicket(const QStringList& lineas, const QString& etiqueta) {
        // The first row that begins with the label wins, and case counts. Thus "Efectivo:" does
        // not pick up "(+) Ventas Efectivo:", nor "Tarjeta:" the row "TARJETA ESPERADA:".
        for (const QString& linea : lineas) {
            if (linea.startsWith(etiqueta)) {
                return linea.mid(etiqueta.size()).trimmed();
            }
        }
        return u"<sin "_s + etiqueta + u'>';
    }

    // Members are destroyed in reverse order of declaration, so the repository goes before the
    // store it refers to, and the store before the temporary directory that holds its file. Keep
    // that order when adding one.
    QString idNegocio;
    QString duenio;
    std::shared_ptr<platform::BackendClient> backend;
    std::shared_ptr<platform::BackendClient> admin;
    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::unique_ptr<platform::LocalStore> store;
    std::shared_ptr<data::CortesCajaRepositoryImpl> repo;
    std::shared_ptr<CortesCajaProvider> cortesProvider;
    QWidget pantalla;

private:
    // GoogleTest builds a new fixture for each case, so the numbering starts over every time.
    int _folio = 100;
};

TEST_P(CifrasPorFormaDePagoTest, EveryPlaceCountsEachSaleOnceUnderTheMethodsThatPaidIt) {
    const Caso& caso = GetParam();
    // All cuts are opened before seeding, since a case may name a later cut in its very first
    // sale.
    for (const double fondo : caso.fondos) {
        // One register open per person: a later cut, or another terminal's, is someone else's.
        const QString cajero = cortes.empty() ? duenio : u"cajero-"_s + nuevo();
        if (cajero != duenio) {
            pg().exec("insert into profiles (id, display_name, rol) values ($1, 'Lucía', 'cajero')",
                      {cajero.toStdString()});
        }
        const QString id = nuevo();
        pg().exec("insert into cortes_caja (id_corte, id_negocio, id_usuario, fondo_inicial, estado) values ($1, $2, "
                  "$3, $4, 'abierta')",
                  {id.toStdString(), idNegocio.toStdString(), cajero.toStdString(), std::to_string(fondo)});
        cortes.push_back(id);
    }
    caso.sembrar(*this);
    for (std::size_t i = 0; i < cortes.size(); ++i) {
        cerrar(cortes[i], caso.fondos[i]);
    }
    // Read after the last close, so every cut appears with its final stored figures.
    const auto historial = repo->getHistorialCortes(std::nullopt, std::nullopt, idNegocio, std::nullopt, 20, 0);

    for (std::size_t i = 0; i < cortes.size(); ++i) {
        const CifrasCorte& e = caso.cortes[i];
        SCOPED_TRACE("corte " + std::to_string(i + 1));
        // Screens and paper use different formatters. Expected values go through the matching one
        // and are compared as text, exactly as a person would read them.
        const auto dinero = [](double pesos) { return core::formatMoney(pesos); };
        const auto papel = [](double pesos) { return core::formatPlainMoney(pesos); };

        // The stored cut and its history card.
        const auto corte = std::find_if(historial.begin(), historial.end(),
                                        [&](const domain::CorteCaja& c) { return c.idCorte == cortes[i]; });
        // Stops the test here because the iterator is dereferenced on the next line.
        ASSERT_NE(corte, historial.end());
        const auto tarjeta = TextosTarjetaCorte::de(*corte);
        EXPECT_EQ(tarjeta.efectivo, dinero(e.efectivo));
        // The card shows card and transfer as one figure, so the expected value is their sum.
        EXPECT_EQ(tarjeta.tarjetaTransferencia, dinero(e.tarjeta + e.transferencia));
        EXPECT_EQ(tarjeta.totalVentas, dinero(e.total()));

        // The ledger's booking at the close.
        std::map<QString, std::int64_t> esperadoLibro;
        for (const auto& [metodo, pesos] : {std::pair{u"efectivo"_s, e.efectivo}, std::pair{u"tarjeta"_s, e.tarjeta},
                                            std::pair{u"transferencia"_s, e.transferencia}}) {
            // Methods without money are left out of the expected map. For the cut that only sold
            // on credit the map is empty, so the ledger must book nothing at all.
            if (core::aCentavos(pesos) > 0) {
                esperadoLibro[metodo] = core::aCentavos(pesos);
            }
        }
        EXPECT_EQ(libro(cortes[i]), esperadoLibro);

        // The detail, and the ticket it prints.
        std::optional<TicketCorteDatos> impreso;
        DetalleCorteServicios s;
        s.cortes = cortesProvider;
        s.nombreEstacion = [] { return QString(); };
        // Stands in for the printer: it keeps the data the dialog would print and returns a
        // finished future, so nothing waits on a device.
        s.imprimirTicket = [&impreso](QWidget*, const TicketCorteDatos& t) {
            impreso = t;
            return QtFuture::makeReadyFuture(1);
        };
        auto* d = DialogoDetalleCorte::show(&pantalla, s, cortes[i], u"Cajero"_s);
        // The detail loads asynchronously. The labels are read only once it has arrived and the
        // pending events have run.
        ASSERT_TRUE(waitUntil([&] { return d->detalle().has_value(); }, 20s));
        QCoreApplication::processEvents();
        EXPECT_EQ(etiqueta(d, u"metrica_Ventas en Efectivo"_s), dinero(e.efectivo));
        EXPECT_EQ(etiqueta(d, u"metrica_Ventas con Tarjeta"_s), dinero(e.tarjeta));
        EXPECT_EQ(etiqueta(d, u"metrica_Ventas por Transferencia"_s), dinero(e.transferencia));
        // The order count is part of the label's object name, so a wrong count shows up as a
        // missing label even when the amount is right.
        EXPECT_EQ(etiqueta(d, u"metrica_Total Ventas (%1 pedidos)"_s.arg(e.pedidos)), dinero(e.total()));
        // The row is expected only when the cut took payments on account; otherwise the marker
        // from `etiqueta` proves that it is absent.
        EXPECT_EQ(etiqueta(d, u"metrica_Incluye abonos a cuenta"_s),
                  core::aCentavos(e.abonos) > 0 ? dinero(e.abonos) : u"<sin metrica_Incluye abonos a cuenta>"_s);
        EXPECT_EQ(etiqueta(d, u"esperadoDetalle"_s), dinero(e.esperadoEnCaja));
        EXPECT_EQ(etiqueta(d, u"diferenciaDetalle"_s), u"+$0.00"_s);
        EXPECT_EQ(etiqueta(d, u"metrica_Tarjeta esperada (con movs.)"_s),
                  u"<sin metrica_Tarjeta esperada (con movs.)>"_s)
            << "no card movement beside the sales";

        // The click reaches the capture above before it returns, so the ticket data can be checked
        // straight away without waiting.
        QTest::mouseClick(d->findChild<QPushButton*>(u"reimprimirTicket"_s), Qt::LeftButton);
        ASSERT_TRUE(impreso.has_value());
        // Goes the whole way from ticket data to printer bytes and back to text, so the checks see
        // the rows as they would come out on 80 mm paper.
        const QStringList lineas =
            platform::escpos::Decoder(platform::escpos::PaperSize::mm80)
                .decode(data::CorteReportesTicketBuilder::generateCorteCajaReceiptBytes(cifrasTicketCorte(*impreso)))
                .textLines();
        EXPECT_EQ(filaTicket(lineas, u"Efectivo:"_s), papel(e.efectivo)) << lineas.join(u'\n').toStdString();
        EXPECT_EQ(filaTicket(lineas, u"Tarjeta:"_s), papel(e.tarjeta));
        EXPECT_EQ(filaTicket(lineas, u"Transferencia:"_s), papel(e.transferencia));
        EXPECT_EQ(filaTicket(lineas, u"TOTAL VENTAS (%1):"_s.arg(e.pedidos)), papel(e.total()));
        EXPECT_EQ(filaTicket(lineas, u"(+) Ventas Efectivo:"_s), papel(e.efectivo));
        EXPECT_EQ(filaTicket(lineas, u"(+) Entradas Manuales:"_s), papel(e.entradas));
        EXPECT_EQ(filaTicket(lineas, u"EFECTIVO ESPERADO:"_s), papel(e.esperadoEnCaja));
        // Equals the card sales because no case adds a card movement outside a sale; the same
        // holds for transfers in the next check.
        EXPECT_EQ(filaTicket(lineas, u"TARJETA ESPERADA:"_s), papel(e.tarjeta));
        EXPECT_EQ(filaTicket(lineas, u"TRANSF. ESPERADA:"_s), papel(e.transferencia));
        if (core::aCentavos(e.abonos) > 0) {
            EXPECT_EQ(filaTicket(lineas, u"Incluye abonos a cuenta:"_s), papel(e.abonos));
        }
        // Closed before the next cut opens its own dialog on the same parent.
        d->close();
        QCoreApplication::processEvents();
    }

    // The day: the dashboard's 30 days and the product report count each sale once, at what was charged.
    data::DashboardRepositoryImpl tablero(backend);
    const auto resumen = tablero.getResumenUltimos30Dias(idNegocio);
    EXPECT_EQ(core::aCentavos(resumen.ingresoNeto), core::aCentavos(caso.ventasDelDia));
    EXPECT_EQ(resumen.numeroVentas, caso.pedidosDelDia);
    const QDateTime ahora = QDateTime::currentDateTime();
    std::int64_t reportado = 0;
    // The later bound goes first. The seeded rows are given no date by the inserts, so the extra
    // minute leaves room for a database clock slightly ahead of this one.
    for (const auto& fila : tablero.getReporteProductosVendidos(ahora.addSecs(60), ahora.addDays(-1), idNegocio,
                                                                std::nullopt, std::nullopt, std::nullopt)) {
        reportado += core::aCentavos(fila.totalGenerado);
    }
    EXPECT_EQ(reportado, core::aCentavos(caso.ventasDelDia));
    // Every cut's sales together are the day's.
    std::int64_t enCortes = 0;
    // Catches money counted in two cuts or in none. A sale of 200.50 paid across two cuts must
    // give 80 + 120.50, and a credit sale 0 + 150.
    for (const CifrasCorte& e : caso.cortes) {
        enCortes += core::aCentavos(e.total());
    }
    EXPECT_EQ(enCortes, core::aCentavos(caso.ventasDelDia));
}

// The argument order differs from the struct: the expected cash comes before the two optional
// amounts, while the struct keeps it last. Use this helper rather than bare braces, or the figures
// land in the wrong fields.
CifrasCorte cifras(int pedidos, double efectivo, double tarjeta, double transferencia, double esperadoEnCaja,
                   double abonos = 0, double entradas = 0) {
    return CifrasCorte{pedidos, efectivo, tarjeta, transferencia, abonos, entradas, esperadoEnCaja};
}

using T = CifrasPorFormaDePagoTest;

INSTANTIATE_TEST_SUITE_P(
    FormasDePago, CifrasPorFormaDePagoTest,
    ::testing::Values(
        Caso{"one method each, and a manual entry beside them",
             {100},
             [](T& t) {
                 // The drawer should hold 100 + 45.50 + 20 = 165.50. The entry of 20 stays out of
                 // the sales, which are 45.50 + 97.50 = 143, and the card money stays out of the
                 // drawer.
                 t.venta(0, "efectivo", "45.50");
                 t.venta(0, "tarjeta", "97.50");
                 t.manual(0, "entrada", "efectivo", "20");
             },
             {cifras(2, 45.50, 97.50, 0, 165.50, 0, 20)},
             2,
             143.00},
        // Three cash orders ($197.00) and a $290.00 order charged $100.00 in cash and the rest by card: stored
        // as a split card sale with its two payments.
        Caso{"cash and card",
             {200},
             [](T& t) {
                 // Cash is 197 from these three plus 100 from the divided order, 297 in all, and
                 // with the float of 200 the drawer should hold 497. Taking the stored method at
                 // its word would put the whole 290 under card.
                 t.venta(0, "efectivo", "82.50");
                 t.venta(0, "efectivo", "75");
                 t.venta(0, "efectivo", "39.50");
                 const QString mixta = t.venta(0, "tarjeta", "290", true);
                 t.pago(0, mixta, "efectivo", "100", "Abono efectivo · pedido #104");
                 t.pago(0, mixta, "tarjeta", "190", "Cobro de saldo restante (tarjeta) · pedido #104");
             },
             {cifras(4, 297, 190, 0, 497)},
             4,
             487.00},
        Caso{"cash and transfer",
             {50},
             [](T& t) {
                 // The row says transfer for the full 150.25, yet 50.25 came in cash, so the
                 // drawer goes from 50 to 100.25 and only 100 counts as transfer.
                 const QString mixta = t.venta(0, "transferencia", "150.25", true);
                 t.pago(0, mixta, "efectivo", "50.25", "Abono efectivo · pedido #101");
                 t.pago(0, mixta, "transferencia", "100", "Cobro de saldo restante (transferencia) · pedido #101");
             },
             {cifras(1, 50.25, 0, 100, 100.25)},
             1,
             150.25},
        // A table's bill of $126.00 paid in two cash parts.
        Caso{"a split bill",
             {300},
             [](T& t) {
                 // Two payments of 63 make 126 and still count as one order; counting payments
                 // would give 2.
                 const QString mesa = t.venta(0, "efectivo", "126", true);
                 t.pago(0, mesa, "efectivo", "63", "Pago parcial (división) · pedido #101");
                 t.pago(0, mesa, "efectivo", "63", "Pago parcial (división) · pedido #101");
             },
             {cifras(1, 126, 0, 0, 426)},
             1,
             126.00},
        // $80.00 on account in the first cut, the remaining $120.50 by card in the next one, which charges it.
        Caso{"a part today and the rest in a later cut",
             {100, 100},
             [](T& t) {
                 // The sale belongs to the second cut while its first payment sits in the first.
                 // That cut shows no orders, 80 on account and 180 in the drawer; the second shows
                 // the order, 120.50 by card and its float untouched.
                 const QString pedido = t.venta(1, "tarjeta", "200.50", true);
                 t.pago(0, pedido, "efectivo", "80", "Abono efectivo · pedido #101");
                 t.pago(1, pedido, "tarjeta", "120.50", "Cobro de saldo restante (tarjeta) · pedido #101");
             },
             {cifras(0, 80, 0, 0, 180, 80), cifras(1, 0, 120.50, 0, 100)},
             1,
             200.50},
        // A $150.00 sale on credit, paid on account in cash in the next cut.
        Caso{"a sale on credit and a payment on account later",
             {100, 100},
             [](T& t) {
                 // The first cut counts the order but no money, so its drawer stays at 100. The
                 // second gets 150 on account and should hold 250, without counting the order
                 // again.
                 const QString fiado = t.venta(0, "credito", "150");
                 t.pago(1, fiado, "efectivo", "150", "Cobro ticket a crédito #101");
             },
             {cifras(1, 0, 0, 0, 100), cifras(0, 150, 0, 0, 250, 150)},
             1,
             150.00},
        // Terminal A's order of $95.50: $40.00 in cash there, the rest by card at terminal B.
        Caso{"a payment on an order another terminal charged",
             {100, 100},
             [](T& t) {
                 // The mirror of the later-cut case: the order counts where the first part was
                 // paid, and the second cut receives the rest. Its 55.50 is both a card amount and
                 // a payment on account, and being card it leaves that drawer at 100.
                 const QString pedido = t.venta(0, "efectivo", "95.50", true);
                 t.pago(0, pedido, "efectivo", "40", "Abono efectivo · pedido #101");
                 t.pago(1, pedido, "tarjeta", "55.50", "Cobro de saldo restante (tarjeta) · pedido #101");
             },
             {cifras(1, 40, 0, 0, 140), cifras(0, 0, 55.50, 0, 100, 55.50)},
             1,
             95.50},
        // A $118.50 cash sale, and a $25.00 card sale cancelled: its money goes back by card, none leaves the
        // drawer.
        Caso{"a refund of a card sale",
             {100},
             [](T& t) {
                 // The cancelled sale drops out of the order count and its card amount returns to
                 // zero. The drawer should hold 100 + 118.50 = 218.50, so a refund wrongly taken
                 // from cash would show as 193.50.
                 t.venta(0, "efectivo", "118.50");
                 t.cancelar(0, t.venta(0, "tarjeta", "25"));
             },
             {cifras(1, 118.50, 0, 0, 218.50)},
             1,
             118.50},
        Caso{"a refund of a cash sale",
             {100},
             [](T& t) {
                 // Here the refund does leave the drawer: 100 + 60.75 - 60.75 gives the float
                 // back, and the card sale of 30.10 is the only one left in the day.
                 t.venta(0, "tarjeta", "30.10");
                 t.cancelar(0, t.venta(0, "efectivo", "60.75"));
             },
             {cifras(1, 0, 30.10, 0, 100)},
             1,
             30.10}),
    [](const ::testing::TestParamInfo<Caso>& info) { return "caso" + std::to_string(info.index); });

} // namespace
} // namespace korvel::ui
