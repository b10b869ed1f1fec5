/*
 * Exercises the local cache of sales under a fixed clock: reads of the current business day, how
 * cache writes merge into queued rows, and the detail put together from a cached sale, a queued
 * draft and the catalogue. One row per sale holds the draft, the charge, the cached sale and the
 * synchronised flag, and queueing and caching write different parts of it. The tests therefore
 * queue first, cache over that, and check that the queue's parts survived. The second fixture
 * builds on the first and adds drafts, for provisional folios, line names and tip changes.
 */
#include "local_store_fixture.h"

#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/models/local/venta_draft_map.h"
#include "app/data/models/ventas/venta_model.h"

namespace korvel::test {
namespace {

using core::json::Json;
using data::VentaCache;
using data::VentasLocalDataSource;

QDateTime utc(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute), Qt::UTC);
}

// The creation time goes in as local time, so a cache write has to keep the same instant for the
// day limits to hold.
domain::Venta venta(const QString& id, const QString& negocio, const QDateTime& creadoEn,
                    const QString& folio = QStringLiteral("A-1")) {
    domain::Venta v;
    v.idVenta = id;
    v.idNegocio = negocio;
    v.folio = folio;
    v.creadoEn = creadoEn.toLocalTime();
    v.total = 100.0;
    domain::DetalleVenta linea;
    linea.idDetalle = id + QStringLiteral("-d1");
    linea.idVenta = id;
    linea.idProducto = QStringLiteral("p1");
    linea.cantidad = 1;
    linea.precioUnitario = 100.0;
    linea.subtotal = 100.0;
    v.detalles = {linea};
    return v;
}

std::vector<QString> ids(const std::vector<domain::Venta>& ventas) {
    std::vector<QString> result;
    for (const auto& v : ventas) {
        result.push_back(v.idVenta);
    }
    return result;
}

class VentasDayCacheTest : public LocalStoreTest {
protected:
    void SetUp() override {
        LocalStoreTest::SetUp();
        _ventas = std::make_unique<VentasLocalDataSource>(store());
    }
    std::optional<VentaCache> fila(const QString& id) { return _ventas->getVentaCacheById(id); }

    // One minute before the business day changes: today began on the 1st at 06:00 UTC. As a
    // member, the clock is already fixed when SetUp and the test body run.
    core::ScopedFixedClock _clock{utc(2, 5, 59)};
    std::unique_ptr<VentasLocalDataSource> _ventas;
};

TEST_F(VentasDayCacheTest, TodayRunsFromSixUtcAndNewestComesFirst) {
    // The sale at exactly 06:00 is left out along with the one at 05:00, because the lower limit
    // is exclusive. The 05:30 sale of the 2nd still belongs to the day of the 1st.
    _ventas->saveHistorialDiaCache("n1",
                                   {venta("en-el-inicio", "n1", utc(1, 6, 0)), venta("tarde", "n1", utc(1, 23, 0)),
                                    venta("madrugada", "n1", utc(2, 5, 30)), venta("ayer", "n1", utc(1, 5, 0))});
    _ventas->saveHistorialDiaCache("n2", {venta("otro", "n2", utc(1, 12, 0))});
    EXPECT_EQ(ids(_ventas->getHistorialDiaCache("n1")), (std::vector<QString>{"madrugada", "tarde"}));

    // One minute later the same rows belong to yesterday.
    core::ScopedFixedClock nuevoDia(utc(2, 6, 0));
    EXPECT_TRUE(_ventas->getHistorialDiaCache("n1").empty());
}

TEST_F(VentasDayCacheTest, CachingNeverChangesTheQueueStateAndCarriesTheOfflineFolio) {
    _ventas->queueVentaNueva(QStringLiteral(R"({"idNegocio":"n1"})"), "n1", "v1");
    const auto encolada = fila("v1");
    _ventas->saveVentaReconstituida(
        "v1",
        QString::fromStdString(data::VentaModel::toCacheJson(venta("v1", "n1", utc(2, 5, 0), "off-9f3a")).dump()));
    // The backend's version arrives with its official folio.
    core::ScopedFixedClock luego(utc(2, 5, 50));
    // Writing a known id merges into the queued row: the folio becomes A-77 and the earlier
    // off-9f3a moves to folio_offline, where getMapaFoliosOfflineHoy finds it below.
    _ventas->saveHistorialDiaCache("n1", {venta("v1", "n1", utc(2, 5, 40), "A-77")});

    const auto row = fila("v1");
    EXPECT_FALSE(row->isSynced);
    EXPECT_EQ(row->draftJson, QStringLiteral(R"({"idNegocio":"n1"})"));
    // The row keeps the 05:59 at which it was queued, not the sale's own 05:40 nor the 05:50 of
    // this second write.
    EXPECT_EQ(row->creadoEn, encolada->creadoEn);
    const Json cache = Json::parse(row->ventaJson->toStdString());
    EXPECT_EQ(cache["folio"], "A-77");
    EXPECT_EQ(cache["folio_offline"], "off-9f3a");
    EXPECT_EQ(_ventas->getMapaFoliosOfflineHoy("n1").value("v1"), QStringLiteral("off-9f3a"));

    // A charge queued for a sale never cached is not today's until a cache write names its business.
    _ventas->queueCobro(QStringLiteral(R"({"metodoPago":"efectivo"})"), "v2");
    EXPECT_EQ(ids(_ventas->getHistorialDiaCache("n1")), (std::vector<QString>{"v1"}));
    // The cache write fills in the business and the sale. The charge and the unsynchronised flag
    // must stay, or the payment would drop out of the queue.
    _ventas->saveVentaEnCache(venta("v2", "n1", utc(2, 5, 45)));
    EXPECT_EQ(fila("v2")->idNegocio, QStringLiteral("n1"));
    EXPECT_FALSE(fila("v2")->isSynced);
    EXPECT_EQ(fila("v2")->cobroJson, QStringLiteral(R"({"metodoPago":"efectivo"})"));

    _ventas->saveVentaEnCache(venta("sin-negocio", "", utc(2, 5, 45)));
    _ventas->saveHistorialDiaCache("n1", {});
    EXPECT_FALSE(fila("sin-negocio"));
}

TEST_F(VentasDayCacheTest, AnUnreadableCachedSaleIsReportedAndStays) {
    _ventas->saveHistorialDiaCache("n1", {venta("buena", "n1", utc(2, 5, 0))});
    // Written straight to the table, past the data source. The values are SQL literals, hence the
    // inner quotes, and creadoEn is stored in microseconds, so the milliseconds are multiplied by
    // 1000.
    rawRow("VentaCache", "idVenta", "rota",
           {{"idNegocio", "'n1'"},
            {"creadoEn", std::to_string(utc(2, 5, 10).toMSecsSinceEpoch() * 1000)},
            {"ventaJson", "'{\"id_venta\": '"}});
    // One broken row fails the whole read instead of being dropped from the list, and the failed
    // read does not delete it.
    EXPECT_ANY_THROW(_ventas->getHistorialDiaCache("n1"));
    EXPECT_TRUE(fila("rota"));
    // Caching the sale again replaces the unreadable text.
    _ventas->saveHistorialDiaCache("n1", {venta("rota", "n1", utc(2, 5, 10))});
    EXPECT_EQ(_ventas->getHistorialDiaCache("n1").size(), 2u);
}

TEST_F(VentasDayCacheTest, UnsynchronisedSalesOfTheBusinessOfAnyDay) {
    // The sale vieja was created on the 1st at 01:00, before today's start, and is still returned.
    // solo-cobro is unsynchronised too but has no cached sale and no business, and sincronizada
    // came in by the history cache, whose new rows count as synchronised.
    _ventas->queueVentaNueva("{}", "n1", "vieja");
    _ventas->saveVentaReconstituida(
        "vieja", QString::fromStdString(data::VentaModel::toCacheJson(venta("vieja", "n1", utc(1, 1, 0))).dump()));
    _ventas->queueCobro("{}", "solo-cobro");
    _ventas->saveHistorialDiaCache("n1", {venta("sincronizada", "n1", utc(2, 5, 0))});
    EXPECT_EQ(ids(_ventas->getUnsyncedVentasEntities("n1")), (std::vector<QString>{"vieja"}));
    EXPECT_TRUE(_ventas->getUnsyncedVentasEntities("n2").empty());
}

class VentaDetalleLocalTest : public VentasDayCacheTest {
protected:
    // The total is the subtotal of 50 plus the tip of 10. The two lines differ just in their id
    // and in the missing product name of d2.
    domain::VentaDraft draft() {
        domain::VentaDraft d;
        d.idNegocio = QStringLiteral("n1");
        d.idUsuario = QStringLiteral("u1");
        d.tipoEntrega = domain::TipoEntrega::llevar;
        d.subtotal = 50.0;
        d.total = 60.0;
        d.propina = 10.0;
        d.idMesa = QStringLiteral("m1");
        domain::DetalleVentaDraft linea;
        linea.idDetalle = QStringLiteral("d1");
        linea.idProducto = QStringLiteral("p1");
        linea.nombreProducto = QStringLiteral("Taco del borrador");
        linea.cantidad = 2;
        linea.precioUnitario = 25.0;
        linea.subtotal = 50.0;
        linea.notas = QStringLiteral("sin cebolla");
        domain::DetalleVentaDraft sinNombre = linea;
        sinNombre.idDetalle = QStringLiteral("d2");
        sinNombre.nombreProducto = QString();
        d.detalles = {linea, sinNombre};
        return d;
    }
    void encolar(const QString& id, const domain::VentaDraft& d) {
        _ventas->queueVentaNueva(QString::fromStdString(data::draftToMap(d).dump()), "n1", id);
    }
};

TEST_F(VentaDetalleLocalTest, ADraftAloneGivesTheProvisionalSale) {
    encolar("9f3a-1234", draft());
    const auto detalle = _ventas->getVentaDetalleLocal("9f3a-1234");
    ASSERT_TRUE(detalle);
    const domain::Venta& v = detalle->venta;
    // The provisional folio is OFF- plus the first four characters of the id in upper case. The id
    // ab below is too short for that and gets OFF-0000.
    EXPECT_EQ(v.folio, QStringLiteral("OFF-9F3A"));
    EXPECT_EQ(v.estadoVenta, domain::EstadoVenta::pendientePago);
    EXPECT_EQ(v.estadoPedido, domain::EstadoPedido::recibido);
    EXPECT_EQ(v.tipoEntrega, domain::TipoEntrega::llevar);
    EXPECT_EQ(v.idMesa, QStringLiteral("m1"));
    EXPECT_FALSE(v.origenVenta);
    EXPECT_FALSE(v.nombreMesa);
    EXPECT_EQ(v.creadoEn, fila("9f3a-1234")->creadoEn);
    ASSERT_EQ(v.detalles.size(), 2u);
    EXPECT_EQ(v.detalles[0].notasCocina, QStringLiteral("sin cebolla"));
    EXPECT_EQ(v.detalles[0].idVenta, QStringLiteral("9f3a-1234"));
    EXPECT_EQ(detalle->drafts.keys(), (QList<QString>{"d1", "d2"}));

    encolar("ab", draft());
    EXPECT_EQ(_ventas->getVentaDetalleLocal("ab")->venta.folio, QStringLiteral("OFF-0000"));

    _ventas->queueCobro("{}", "solo-cobro");
    // A charge alone gives nothing to show: its row has neither a sale nor a usable draft.
    EXPECT_FALSE(_ventas->getVentaDetalleLocal("solo-cobro"));
    EXPECT_FALSE(_ventas->getVentaDetalleLocal("no-existe"));

    // An unreadable draft is ignored.
    _ventas->queueVentaNueva(QStringLiteral(R"({"idNegocio": 5})"), "n1", "rota");
    EXPECT_FALSE(_ventas->getVentaDetalleLocal("rota"));
}

TEST_F(VentaDetalleLocalTest, TheCachedSaleWinsAndItsLinesGetNames) {
    domain::Producto producto;
    producto.id = QStringLiteral("p2");
    producto.idNegocio = QStringLiteral("n1");
    producto.nombre = QStringLiteral("Agua");
    producto.variantes = {{"v-chica", "p2", "Chica", 10.0, 1, std::nullopt, true, std::nullopt}};
    data::CatalogoLocalDataSource(store()).saveProducto(producto);

    encolar("v1", draft());
    // One line for each source of a name: d1 has a named draft line, d2 an unnamed one plus a
    // product in the catalogue, and d3 neither.
    domain::Venta cacheada = venta("v1", "n1", utc(2, 5, 0));
    cacheada.detalles[0].idDetalle = QStringLiteral("d1");
    domain::DetalleVenta agua = cacheada.detalles[0];
    agua.idDetalle = QStringLiteral("d2");
    agua.idProducto = QStringLiteral("p2");
    agua.idVariante = QStringLiteral("v-chica");
    domain::DetalleVenta borrada = agua;
    borrada.idDetalle = QStringLiteral("d3");
    borrada.idProducto = QStringLiteral("p-borrado");
    cacheada.detalles = {cacheada.detalles[0], agua, borrada};
    _ventas->saveVentaReconstituida("v1", QString::fromStdString(data::VentaModel::toCacheJson(cacheada).dump()));

    const auto detalle = _ventas->getVentaDetalleLocal("v1");
    ASSERT_TRUE(detalle);
    // The cached folio is used; the draft alone would have given OFF-0000 for an id as short as
    // v1.
    EXPECT_EQ(detalle->venta.folio, QStringLiteral("A-1"));
    EXPECT_EQ(detalle->drafts.value("d1").nombreProducto, QStringLiteral("Taco del borrador"));
    // The draft's line without a product name is rebuilt from the sale line.
    EXPECT_EQ(detalle->drafts.value("d2").nombreProducto, QStringLiteral("Agua"));
    EXPECT_EQ(detalle->drafts.value("d2").nombreVariante, QStringLiteral("Chica"));
    EXPECT_EQ(detalle->drafts.value("d3").nombreProducto, QStringLiteral("(producto eliminado)"));
    // The line d3 still carries the id of Chica, but without its product the variant gets no name.
    EXPECT_FALSE(detalle->drafts.value("d3").nombreVariante);

    // Valid JSON, but not an object. An unreadable cached sale throws, whereas an unreadable draft
    // is treated as absent.
    rawRow("VentaCache", "idVenta", "rota", {{"ventaJson", "'[]'"}});
    EXPECT_ANY_THROW(_ventas->getVentaDetalleLocal("rota"));
}

TEST_F(VentaDetalleLocalTest, TipChangeReachesTheQueuedDraftOnlyWhileUnsynchronised) {
    encolar("v1", draft());
    _ventas->saveVentaReconstituida(
        "v1", QString::fromStdString(data::VentaModel::toCacheJson(venta("v1", "n1", utc(2, 5, 0))).dump()));
    // The arguments are the id, the new total and then the tip. Both the cached sale and the draft
    // change, since the draft is still waiting in the queue.
    const auto actualizada = _ventas->actualizarPropinaVentaLocal("v1", 75.0, 25.0);
    ASSERT_TRUE(actualizada);
    EXPECT_EQ(actualizada->propina, 25.0);
    EXPECT_EQ(actualizada->total, 75.0);
    const auto enCola = data::draftFromMap(Json::parse(fila("v1")->draftJson.toStdString()));
    EXPECT_EQ(enCola.propina, 25.0);
    EXPECT_EQ(enCola.total, 75.0);
    const Json cache = Json::parse(fila("v1")->ventaJson->toStdString());
    EXPECT_EQ(cache["total_pos"], 75.0);

    _ventas->marcarComoSincronizada("v1");
    // Once the row is synchronised its draft stays exactly as it was, and the new tip reaches the
    // cached sale alone.
    const QString draftAntes = fila("v1")->draftJson;
    _ventas->actualizarPropinaVentaLocal("v1", 90.0, 40.0);
    EXPECT_EQ(fila("v1")->draftJson, draftAntes);
    EXPECT_EQ(Json::parse(fila("v1")->ventaJson->toStdString())["propina"], 40.0);

    EXPECT_FALSE(_ventas->actualizarPropinaVentaLocal("no-existe", 1.0, 1.0));
}

} // namespace
} // namespace korvel::test
