/*
 * Checks how tables, areas and sections of a floor plan pass between their domain form and their
 * rows in the local store. Rows are written from entities with fromEntity() and read back with
 * toEntity(), while rawRow() leaves columns out or fills them with values no entity would produce.
 * The last test reads a stored table through the sales data source.
 */
#include "local_store_fixture.h"

#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/models/local/mesa_cache.h"
#include "app/platform/local_store/local_collection.h"

#include <cmath>
#include <limits>

namespace korvel::test {
namespace {

using data::AreaMesaCache;
using data::MesaCache;
using data::SeccionCache;
using platform::LocalCollection;
using platform::LocalQuery;

using MesaCacheTest = LocalStoreTest;

TEST_F(MesaCacheTest, EveryStateAndShapeRoundTrips) {
    LocalCollection<MesaCache> mesas(store());
    int n = 0;
    // Three states by three shapes gives nine tables, "m0" to "m8", so a mix-up of two values in
    // either direction shows.
    for (auto estatus : {domain::MesaEstatus::libre, domain::MesaEstatus::ocupada, domain::MesaEstatus::porLimpiar}) {
        for (auto forma : {domain::MesaForma::cuadrada, domain::MesaForma::redonda, domain::MesaForma::rectangular}) {
            const domain::Mesa mesa{
                QStringLiteral("m%1").arg(n++), "Mesa", std::nullopt, -12.5, 3.25, 80.5, 40.0, estatus, forma, true};
            mesas.put(MesaCache::fromEntity(mesa));
            // Looked up by id because the rows pile up in one store; an unfiltered first() could
            // return a table from an earlier turn.
            const auto leida = mesas.first(LocalQuery().equalTo("id", mesa.id))->toEntity();
            EXPECT_EQ(leida.estatus, estatus);
            EXPECT_EQ(leida.forma, forma);
            EXPECT_FALSE(leida.idArea);
            EXPECT_EQ(leida.posX, -12.5);
            EXPECT_EQ(leida.ancho, 80.5);
        }
    }
}

TEST_F(MesaCacheTest, UnknownOrMissingValuesReadAsTheirFirstOrEmptyValue) {
    // 3 and 7 match none of the three states or shapes, so they must fall back to libre and
    // cuadrada instead of becoming an invalid enum value.
    rawRow("MesaCache", "id", "rara", {{"estatus", "3"}, {"forma", "7"}});
    rawRow("AreaMesaCache", "id", "area");
    rawRow("SeccionCache", "id", "seccion");
    const auto mesa = LocalCollection<MesaCache>(store()).first()->toEntity();
    EXPECT_EQ(mesa.estatus, domain::MesaEstatus::libre);
    EXPECT_EQ(mesa.forma, domain::MesaForma::cuadrada);
    // A missing number reads as NaN, which is unequal even to itself, so isnan() is needed here.
    EXPECT_TRUE(std::isnan(mesa.posX));
    EXPECT_FALSE(mesa.activa);
    const auto area = LocalCollection<AreaMesaCache>(store()).first()->toEntity();
    // A missing integer reads as the smallest int, not 0, so it can't be taken for a real
    // position.
    EXPECT_EQ(area.orden, std::numeric_limits<int>::min());
    const auto seccion = LocalCollection<SeccionCache>(store()).first()->toEntity();
    EXPECT_EQ(seccion.colorHex, QString());
    EXPECT_FALSE(seccion.idArea);
}

TEST_F(MesaCacheTest, SectionsAndAreasRoundTripAndReplaceByKey) {
    LocalCollection<SeccionCache> secciones(store());
    const domain::SeccionArea seccion{"s1", QStringLiteral("a1"), "Terraza", 1.5, 2.5, 300.0, 200.0, "#10B981", true};
    secciones.put(SeccionCache::fromEntity(seccion));
    auto copia = seccion;
    copia.nombre = QStringLiteral("Terraza norte");
    // The copy keeps the id "s1", so it replaces the first row and the count stays 1.
    secciones.put(SeccionCache::fromEntity(copia));
    ASSERT_EQ(secciones.count(), 1);
    const auto leida = secciones.first()->toEntity();
    EXPECT_EQ(leida.nombre, QStringLiteral("Terraza norte"));
    EXPECT_EQ(leida.idArea, QStringLiteral("a1"));
    EXPECT_TRUE(leida.bloqueado);

    LocalCollection<AreaMesaCache> areas(store());
    areas.putAll(std::vector<AreaMesaCache>{AreaMesaCache::fromEntity({"a2", "Patio", true, 2}),
                                            AreaMesaCache::fromEntity({"a1", "Salón", true, 1}),
                                            AreaMesaCache::fromEntity({"a3", "Cerrada", false, 0})});
    // The closed area has orden 0 and would come first without the filter. Of the other two, "a1"
    // with orden 1 must precede "a2" with orden 2, although "a2" was inserted first.
    const auto activas = areas.where(LocalQuery().equalTo("activa", true).sortBy("orden"));
    ASSERT_EQ(activas.size(), 2u);
    EXPECT_EQ(activas[0].nombre, QStringLiteral("Salón"));
}

TEST_F(MesaCacheTest, SalesDataSourceFindsATableById) {
    LocalCollection<MesaCache>(store()).put(
        MesaCache::fromEntity({"m1", "Mesa 1", QStringLiteral("a1"), 0, 0, 100, 100, domain::MesaEstatus::ocupada,
                               domain::MesaForma::redonda, true}));
    data::VentasLocalDataSource ventas(store());
    EXPECT_EQ(ventas.getMesaCacheById("m1")->nombre, QStringLiteral("Mesa 1"));
    // Ids are matched with their case: "M1" must not find "m1".
    EXPECT_FALSE(ventas.getMesaCacheById("M1"));
}

} // namespace
} // namespace korvel::test
