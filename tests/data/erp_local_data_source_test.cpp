/*
 * Exercises the local store of ERP entries, categories and business groups by writing through
 * ErpLocalDataSource and reading back what it kept. A fixture over LocalStoreTest gives each test
 * a data source on its store, and small builders fill in just the fields a case needs. Some tests
 * plant rows directly with sql and rawRow instead, to see how incomplete or unreadable columns are
 * read. Saving a list of entries adds to what is stored, whereas saving categories or groups
 * replaces the set of one business.
 */
#include "local_store_fixture.h"

#include "app/data/datasources/local/erp_local_data_source.h"

#include <cmath>
#include <limits>

namespace korvel::test {
namespace {

using data::ErpLocalDataSource;

// The amount is fixed at 150 so that the two 50 % shares of 75 used in the round trip add up to
// it.
domain::ErpTransaccion entrada(const QString& id, const QString& negocio, const QDateTime& fecha) {
    domain::ErpTransaccion t;
    t.idTransaccion = id;
    t.idNegocio = negocio;
    t.monto = 150.0;
    t.fecha = fecha;
    return t;
}

domain::ErpCategoria categoria(const QString& id, const QString& negocio, int orden, const QString& nombre) {
    domain::ErpCategoria c;
    c.idCategoriaErp = id;
    c.idNegocio = negocio;
    c.orden = orden;
    c.nombre = nombre;
    return c;
}

domain::GrupoNegocio grupo(const QString& id, const QString& negocio, int orden) {
    domain::GrupoNegocio g;
    g.idGrupo = id;
    g.idNegocio = negocio;
    g.nombre = id;
    g.orden = orden;
    return g;
}

class ErpLocalTest : public LocalStoreTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the data source is built on store().
        LocalStoreTest::SetUp();
        _erp = std::make_unique<ErpLocalDataSource>(store());
    }
    std::unique_ptr<ErpLocalDataSource> _erp;
};

TEST_F(ErpLocalTest, EntriesRoundTripAndComeNewestFirst) {
    domain::ErpTransaccion t = entrada("t1", "n1", QDateTime(QDate(2025, 3, 1), QTime(18, 0), Qt::UTC));
    t.idSubcategoriaErp = QStringLiteral("sub");
    t.idProveedor = QStringLiteral("prov");
    t.conceptoAgrupacion = QStringLiteral("concepto");
    t.tipoAsignacion = QStringLiteral("prorrateo");
    t.distribucionProrrateo = {{"g1", "Cocina", 50.0, 75.0}, {"g2", "Barra", 50.0, 75.0}};
    // The repeated name is deliberate: the list must come back with its duplicates and not as a
    // set.
    t.comprobantes = {"a.png", "a.png"};
    t.etiquetas = {};
    t.creadoEn = QDateTime(QDate(2025, 3, 1), QTime(18, 1), Qt::UTC);
    _erp->saveTransaccion(t);
    _erp->saveTransacciones({entrada("t2", "n1", QDateTime(QDate(2025, 3, 2), QTime(9, 0), Qt::UTC)),
                             entrada("otro", "n2", QDateTime(QDate(2025, 3, 3), QTime(9, 0), Qt::UTC))});

    const auto leidas = _erp->getTransacciones("n1");
    ASSERT_EQ(leidas.size(), 2u);
    EXPECT_EQ(leidas[0].idTransaccion, QStringLiteral("t2"));
    const auto& r = leidas[1];
    // QDateTime equality compares instants, so this passes for a UTC value read back as local
    // time. The next check is what pins the time spec.
    EXPECT_EQ(r.fecha, t.fecha);
    EXPECT_EQ(r.fecha.timeSpec(), Qt::LocalTime);
    // Subcategory, supplier and grouping concept were set above but are not part of the local
    // copy, so they read back unset. Code that reads entries from here cannot count on them.
    EXPECT_FALSE(r.idSubcategoriaErp);
    EXPECT_FALSE(r.idProveedor);
    EXPECT_FALSE(r.conceptoAgrupacion);
    ASSERT_EQ(r.distribucionProrrateo.size(), 2u);
    EXPECT_EQ(r.distribucionProrrateo[1].nombreGrupo, QStringLiteral("Barra"));
    EXPECT_EQ(r.comprobantes, (QStringList{"a.png", "a.png"}));
    EXPECT_TRUE(r.etiquetas.isEmpty());
    EXPECT_EQ(r.creadoEn, t.creadoEn);
    EXPECT_FALSE(r.actualizadoEn);

    // Entries are never deleted by a list save.
    _erp->saveTransacciones({});
    EXPECT_EQ(_erp->getTransacciones("n1").size(), 2u);
}

TEST_F(ErpLocalTest, UnreadableAllocationsReadAsNone) {
    struct Case {
        std::string stored;
        std::size_t shares;
    };
    // Each stored value is an SQL literal, hence the inner quotes. One element that is not an
    // object discards the whole list: a valid share followed by "x" gives 0 shares, not 1.
    const Case cases[] = {
        {"'[]'", 0},
        {"'{}'", 0},
        {"'no'", 0},
        {"'[{\"id_grupo\":\"g\",\"porcentaje\":50}, \"x\"]'", 0},
        {"'[{\"id_grupo\":\"g\",\"porcentaje\":50}]'", 1},
    };
    for (const auto& c : cases) {
        // The cases share the id "t", so the previous row goes first and at(0) is sure to be the
        // row of this case.
        sql("DELETE FROM ErpTransaccionCache");
        rawRow("ErpTransaccionCache", "idTransaccion", "t",
               {{"idNegocio", "'n1'"}, {"distribucionProrrateoJson", c.stored}});
        const auto t = _erp->getTransacciones("n1").at(0);
        EXPECT_EQ(t.distribucionProrrateo.size(), c.shares) << c.stored;
        if (c.shares == 1) {
            EXPECT_EQ(t.distribucionProrrateo[0].porcentaje, 50.0);
            EXPECT_EQ(t.distribucionProrrateo[0].nombreGrupo, QString());
        }
        // The planted row sets neither amount nor date. A missing amount reads as NaN rather than
        // 0, and a missing date as the epoch, while the entry itself is still listed.
        EXPECT_TRUE(std::isnan(t.monto));
        EXPECT_EQ(t.fecha.toMSecsSinceEpoch(), 0);
    }
}

TEST_F(ErpLocalTest, AShareJsonCannotExpressStoresNothingOfTheCall) {
    domain::ErpTransaccion mala = entrada("mala", "n1", QDateTime::currentDateTime());
    // JSON has no NaN, so this share cannot be serialized. The good entry comes first in the list,
    // which shows that the failure on the second also keeps the first out.
    mala.distribucionProrrateo = {{"g1", "Cocina", std::numeric_limits<double>::quiet_NaN(), 1.0}};
    EXPECT_ANY_THROW(_erp->saveTransacciones({entrada("buena", "n1", QDateTime::currentDateTime()), mala}));
    EXPECT_TRUE(_erp->getTransacciones("n1").empty());
}

TEST_F(ErpLocalTest, CategoriesAndGroupsReplacePerBusinessAndListOnlyActiveOnes) {
    _erp->saveCategorias("n1",
                         {categoria("c1", "n1", 1, "B"), categoria("c2", "n1", 1, "A"), categoria("c3", "n1", 0, "Z")});
    _erp->saveCategorias("n2", {categoria("x", "n2", 0, "X")});
    // Saved on its own, this one joins the three without replacing them. Its order of 0 would put
    // it near the front, so its absence from the list comes from being inactive.
    auto inactiva = categoria("c4", "n1", 0, "Inactiva");
    inactiva.activo = false;
    _erp->saveCategoria(inactiva);

    std::vector<QString> ids;
    for (const auto& c : _erp->getCategorias("n1")) {
        ids.push_back(c.idCategoriaErp);
    }
    // Sorted by order, then by name: c3 has order 0, and c2 ("A") precedes c1 ("B") at order 1.
    EXPECT_EQ(ids, (std::vector<QString>{"c3", "c2", "c1"}));

    // c1 and c3 are missing from the new list and disappear, c2 is overwritten, and c5 with order
    // 0 sorts ahead of c2 with order 5.
    _erp->saveCategorias("n1", {categoria("c2", "n1", 5, "A nuevo"), categoria("c5", "n1", 0, "Nueva")});
    const auto n1 = _erp->getCategorias("n1");
    ASSERT_EQ(n1.size(), 2u);
    EXPECT_EQ(n1[1].nombre, QStringLiteral("A nuevo"));
    EXPECT_EQ(_erp->getCategorias("n2").size(), 1u);
    // An empty list clears the business here, unlike saveTransacciones, where it changes nothing.
    _erp->saveCategorias("n1", {});
    EXPECT_TRUE(_erp->getCategorias("n1").empty());
    _erp->deleteCategoria("x");
    _erp->deleteCategoria("no-existe");
    EXPECT_TRUE(_erp->getCategorias("n2").empty());

    domain::GrupoNegocio g = grupo("g1", "n1", 2);
    g.balance = -35.5;
    g.filtroCatalogo = nlohmann::ordered_json{{"todo_el_catalogo", false}, {"productos", {"p1"}}};
    _erp->saveGrupos("n1", {g, grupo("g2", "n1", 1)});
    auto grupos = _erp->getGrupos("n1");
    ASSERT_EQ(grupos.size(), 2u);
    EXPECT_EQ(grupos[0].idGrupo, QStringLiteral("g2"));
    EXPECT_EQ(grupos[1].balance, -35.5);
    // The catalogue filter is not kept locally: false was saved, yet the group reads back as
    // covering the whole catalogue with no products.
    EXPECT_TRUE(grupos[1].todoElCatalogo());
    EXPECT_TRUE(grupos[1].productosAsociados().isEmpty());
    EXPECT_FALSE(grupos[1].icono);
    _erp->deleteGrupo("g2");
    EXPECT_EQ(_erp->getGrupos("n1").size(), 1u);
}

TEST_F(ErpLocalTest, DeletingAParentCategoryTakesItsSubcategoriesAtAnyDepthFromTheFile) {
    const auto hija = [](const QString& id, const QString& negocio, const QString& padre, bool activa = true) {
        domain::ErpCategoria c = categoria(id, negocio, 0, id);
        c.idCategoriaPadre = padre;
        c.activo = activa;
        return c;
    };
    // Gastos > Renta > Local; Gastos > Luz (inactive); Ventas > Mostrador; another business names the same parent
    // id for its own child, which stays.
    _erp->saveCategorias("n1", {categoria("gastos", "n1", 0, "Gastos"), categoria("ventas", "n1", 1, "Ventas"),
                                hija("renta", "n1", "gastos"), hija("local", "n1", "renta"),
                                hija("luz", "n1", "gastos", false), hija("mostrador", "n1", "ventas")});
    _erp->saveCategorias("n2", {hija("ajena", "n2", "gastos")});

    _erp->deleteCategoria("gastos");
    reopen();
    // A new data source over the store as it is after reopen(), so the checks see what reached the
    // file.
    ErpLocalDataSource erp(store());
    std::vector<QString> ids;
    for (const auto& c : erp.getCategorias("n1")) {
        ids.push_back(c.idCategoriaErp);
    }
    EXPECT_EQ(ids, (std::vector<QString>{"mostrador", "ventas"}));
    EXPECT_EQ(erp.getCategorias("n1")[0].idCategoriaPadre, std::optional<QString>(QStringLiteral("ventas")))
        << "the copy keeps each subcategory under its parent";
    EXPECT_FALSE(erp.getCategorias("n1")[1].idCategoriaPadre);
    EXPECT_EQ(erp.getCategorias("n2").size(), 1u);
    // Counts the rows directly because getCategorias hides inactive ones and would not reveal a
    // leftover "luz". The three are ventas, mostrador and ajena.
    EXPECT_EQ(platform::LocalCollection<data::ErpCategoriaCache>(store()).count(), 3)
        << "the inactive subcategory leaves the file too";

    erp.deleteCategoria("mostrador"); // a leaf alone
    EXPECT_EQ(erp.getCategorias("n1").size(), 1u);
}

TEST_F(ErpLocalTest, OlderRowsReadAsInactive) {
    // Just the key and the business are given. With no value for the active flag the row counts as
    // inactive and stays out of the lists.
    rawRow("ErpCategoriaCache", "idCategoriaErp", "vieja", {{"idNegocio", "'n1'"}});
    rawRow("GrupoNegocioCache", "idGrupo", "viejo", {{"idNegocio", "'n1'"}});
    EXPECT_TRUE(_erp->getCategorias("n1").empty());
    EXPECT_TRUE(_erp->getGrupos("n1").empty());
}

} // namespace
} // namespace korvel::test
