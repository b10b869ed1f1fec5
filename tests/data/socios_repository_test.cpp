// Partners against the stand-in (real HTTP, real PostgreSQL): the bodies written by create and update, the
// row read back, the order of the list, deletion and a refused write passed on.

#include "app/data/repositories/socios/socios_repository_impl.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

using korvel::data::SociosRepositoryImpl;
using korvel::domain::SocioNegocio;
using namespace std::chrono_literals;

namespace {

// Both tests work in one business and write through the repository, while campo() reads the stored
// row over a separate SQL connection, so a mistake shared by writing and reading back still shows.
class SociosRepositoryTest : public ::testing::Test {
protected:
    // Runs once for the suite, so rows outlive a test. The list test expects exactly its own
    // partners and therefore has to run before the one that adds "Propio", as the order of
    // definition gives.
    static void SetUpTestSuite() { negocio = korvel::test::createTestBusiness(QStringLiteral("Socios Prueba")); }

    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    static SociosRepositoryImpl repo() {
        return SociosRepositoryImpl(
            korvel::test::backendClientFor(korvel::test::localPlatform().supabaseUrl.toStdString(), negocio.token, 3s));
    }
    static std::string campo(const QString& idSocio, const char* columna) {
        const auto r = pg().exec(std::string("select coalesce(") + columna +
                                     "::text, '<null>') from socios_negocio where id_socio = $1",
                                 {idSocio.toStdString()});
        return r.rows() == 0 ? std::string("<none>") : r.text(0, 0);
    }
    static SocioNegocio socio(const QString& nombre, double pct) {
        SocioNegocio s;
        s.idNegocio = negocio.id;
        s.nombre = nombre;
        s.porcentajeComision = pct;
        return s;
    }

    static inline korvel::test::TestBusiness negocio;
};

TEST_F(SociosRepositoryTest, CreatesUpdatesListsInCodeUnitOrderAndDeletes) {
    auto r = repo();
    SocioNegocio hamburguesas = socio(QStringLiteral("Hamburguesas Doña Ñeli"), 40.5);
    hamburguesas.telefono = QStringLiteral("5512345678");
    hamburguesas.idsCategorias = {QStringLiteral("cat-1")};
    hamburguesas.idsProductosExcluidos = {QStringLiteral("prod-9")};
    const SocioNegocio creado = r.crearSocio(hamburguesas);
    ASSERT_FALSE(creado.idSocio.isEmpty());
    EXPECT_EQ(creado.nombre, hamburguesas.nombre);
    EXPECT_DOUBLE_EQ(creado.porcentajeComision, 40.5);
    EXPECT_TRUE(creado.activo);
    EXPECT_TRUE(creado.creadoEn.has_value());
    // PostgreSQL writes an array as text in braces, so a list left unset must be stored as "{}"
    // and not as null.
    EXPECT_EQ(campo(creado.idSocio, "ids_categorias"), "{cat-1}");
    EXPECT_EQ(campo(creado.idSocio, "ids_productos_adicionales"), "{}");
    // Stays null until the first update, which is checked further down.
    EXPECT_EQ(campo(creado.idSocio, "actualizado_en"), "<null>");

    // 0.01 has no exact binary form, so comparing the column's text shows that the decimal arrives
    // without stray digits.
    const SocioNegocio sinTelefono = r.crearSocio(socio(QStringLiteral("antojitos"), 0.01));
    EXPECT_EQ(campo(sinTelefono.idSocio, "telefono"), "<null>");
    EXPECT_EQ(campo(sinTelefono.idSocio, "porcentaje_comision"), "0.01");
    r.crearSocio(socio(QStringLiteral("Zapatería"), 10));
    r.crearSocio(socio(QStringLiteral("Ávila Café"), 10));

    QStringList nombres;
    // By first code unit: H is 0x48, Z 0x5A, a 0x61 and Á 0xC1, which gives the expected order
    // although the rows were created in another.
    for (const auto& s : r.getSocios(negocio.id)) {
        nombres << s.nombre;
    }
    // Upper case before lower case, accented letters after "z", whatever the database's collation.
    EXPECT_EQ(nombres, QStringList({QStringLiteral("Hamburguesas Doña Ñeli"), QStringLiteral("Zapatería"),
                                    QStringLiteral("antojitos"), QStringLiteral("Ávila Café")}));

    // Starting from the row returned by create keeps its id and creation time, which the update
    // must leave alone.
    SocioNegocio editado = creado;
    editado.nombre = QStringLiteral("Hamburguesas Ñeli");
    editado.porcentajeComision = 10.5;
    editado.activo = false;
    editado.idsProductosAdicionales = {QStringLiteral("prod-4")};
    const SocioNegocio guardado = r.actualizarSocio(editado);
    EXPECT_EQ(guardado.idSocio, creado.idSocio);
    EXPECT_EQ(guardado.nombre, QStringLiteral("Hamburguesas Ñeli"));
    EXPECT_FALSE(guardado.activo);
    EXPECT_EQ(guardado.idsProductosAdicionales, QStringList{QStringLiteral("prod-4")});
    EXPECT_EQ(guardado.creadoEn, creado.creadoEn);
    EXPECT_NE(campo(creado.idSocio, "actualizado_en"), "<null>");
    EXPECT_EQ(campo(creado.idSocio, "porcentaje_comision"), "10.5");

    r.eliminarSocio(creado.idSocio);
    EXPECT_EQ(campo(creado.idSocio, "nombre"), "<none>");
    // Four were created and one deleted.
    EXPECT_EQ(r.getSocios(negocio.id).size(), 3U);
}

TEST_F(SociosRepositoryTest, AnotherBusinessSeesNoneAndARefusedWriteThrows) {
    auto r = repo();
    r.crearSocio(socio(QStringLiteral("Propio"), 20));
    const auto otro = korvel::test::createTestBusiness(QStringLiteral("Socios Ajeno"));
    EXPECT_TRUE(r.getSocios(otro.id).empty()) << "the row rules hide another business's partners";
    SocioNegocio ajeno = socio(QStringLiteral("Intruso"), 20);
    // The client still carries the first business's token, so the row names a business that isn't
    // the caller's. Any exception type will do, but a silent return fails.
    ajeno.idNegocio = otro.id;
    EXPECT_ANY_THROW(r.crearSocio(ajeno));
}

} // namespace
