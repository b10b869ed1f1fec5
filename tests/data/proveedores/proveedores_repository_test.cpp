// The supplier directory against the stand-in over real HTTP: a supplier and its ledger category made together and
// once, updates that carry the category along and clear emptied fields, and deleting a supplier whose entries
// must keep their links.

#include "app/core/utils/id_derivado.h"
#include "app/data/repositories/proveedores/proveedores_repository_impl.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

using korvel::data::ProveedoresRepositoryImpl;
using korvel::domain::Proveedor;
using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using namespace std::chrono_literals;

namespace {

// Every test gets its own business from SetUp, so suppliers left by one test cannot change the
// list sizes another expects.
class ProveedoresRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto creado = korvel::test::createTestBusiness(QStringLiteral("Proveedores Prueba"));
        negocio = creado.id;
        token = creado.token;
    }
    // The address is a parameter so that a test can put a FaultProxy between the repository and
    // the server; the overload below goes straight to the server.
    std::unique_ptr<ProveedoresRepositoryImpl> repo(const std::string& url) const {
        return std::make_unique<ProveedoresRepositoryImpl>(korvel::test::backendClientFor(url, token, 3s));
    }
    std::unique_ptr<ProveedoresRepositoryImpl> repo() const { return repo(upstream()); }
    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    static std::string upstream() { return korvel::test::localPlatform().supabaseUrl.toStdString(); }

    // The caller chooses the id, not the server. Creating the same object twice therefore sends
    // the same id, which is what makes a repeated creation recognizable.
    Proveedor nuevo(const QString& nombre, const std::optional<QString>& telefono = {}) const {
        Proveedor p;
        p.idProveedor = korvel::core::nuevoId();
        p.idNegocio = negocio;
        p.nombre = nombre;
        p.telefono = telefono;
        return p;
    }
    // The supplier's categories as "nombre|tipo|color|icono|activo|id", in id order.
    static std::vector<std::string> categorias(const QString& idProveedor) {
        // The boolean turns into "true" or "false" when joined to text. A null in any of these
        // columns would make the whole line null, so the comparisons rely on all of them being
        // filled.
        const auto r = pg().exec("select nombre || '|' || tipo || '|' || color || '|' || icono || '|' || activo || '|' "
                                 "|| id_categoria_erp from erp_categorias where id_proveedor = $1 order by 1",
                                 {idProveedor.toStdString()});
        std::vector<std::string> salida;
        for (int i = 0; i < r.rows(); ++i) {
            salida.push_back(r.text(i, 0));
        }
        return salida;
    }
    // Runs a count whose only parameter is the id; the query has to return a number in its first
    // cell.
    static int filas(const std::string& sql, const QString& id) {
        return std::stoi(pg().exec(sql, {id.toStdString()}).text(0, 0));
    }
    // Inserts a ledger entry that names the supplier and, if given, a category, then returns its
    // id. A missing category is bound as null. The amount travels as text and is cast in SQL, so
    // it never passes through a double.
    QString asiento(const QString& idProveedor, const std::optional<QString>& idCategoria, const char* monto) const {
        const QString id = korvel::core::nuevoId();
        pg().exec("insert into erp_transacciones (id_transaccion, id_negocio, id_proveedor, id_categoria_erp, tipo, "
                  "monto) values ($1, $2, $3, $4, 'gasto', $5::numeric)",
                  {id.toStdString(), negocio.toStdString(), idProveedor.toStdString(),
                   idCategoria ? std::optional(idCategoria->toStdString()) : std::nullopt, monto});
        return id;
    }

    QString negocio;
    std::string token;
};

TEST_F(ProveedoresRepositoryTest, UnProveedorNuevoLlevaSuCategoriaYLosValoresPredeterminados) {
    const Proveedor creado =
        repo()->crearProveedor(nuevo(QStringLiteral("Hielo Polar"), QStringLiteral("55 1234 5678")));
    EXPECT_EQ(creado.nombre, QStringLiteral("Hielo Polar"));
    EXPECT_EQ(creado.telefono, QStringLiteral("55 1234 5678"));
    // The helper set only id, business, name and phone, so from here on the values are defaults.
    EXPECT_EQ(creado.diasCredito, 0);
    EXPECT_EQ(creado.color, QStringLiteral("#0EA5E9"));
    EXPECT_EQ(creado.icono, QStringLiteral("truck"));
    EXPECT_TRUE(creado.activo);
    EXPECT_FALSE(creado.email);
    EXPECT_TRUE(creado.creadoEn.isValid());
    // Comparing the whole vector also proves there is just one category. Its id can be foretold
    // because idCategoriaDe derives it from the supplier's id.
    EXPECT_EQ(categorias(creado.idProveedor),
              std::vector<std::string>{"Hielo Polar|gasto|#0EA5E9|truck|true|" +
                                       ProveedoresRepositoryImpl::idCategoriaDe(creado.idProveedor).toStdString()});

    const auto lista = repo()->getProveedores(negocio);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].idProveedor, creado.idProveedor);
}

TEST_F(ProveedoresRepositoryTest, RepetirUnaAltaCuyaRespuestaSePerdioDejaUnProveedorYUnaCategoria) {
    // Under forwardThenDrop the request reaches the server but its answer is lost, so the row is
    // stored while the caller sees a failure.
    FaultProxy proxy(upstream());
    proxy.addRule(
        {.match = {.method = "POST", .pathContains = "/rest/v1/proveedores"}, .mode = FaultMode::forwardThenDrop});
    proxy.addRule(
        {.match = {.method = "POST", .pathContains = "/rest/v1/erp_categorias"}, .mode = FaultMode::forwardThenDrop});
    auto r = repo(proxy.url());
    const Proveedor alta = nuevo(QStringLiteral("Gas del Valle"));
    // The caller has to learn of the failure, even though something may already have been stored.
    EXPECT_ANY_THROW(r->crearProveedor(alta));
    // Repeats with the same object, hence the same id. A fresh id would leave two suppliers.
    const Proveedor creado = r->crearProveedor(alta);
    EXPECT_EQ(creado.idProveedor, alta.idProveedor);
    EXPECT_EQ(filas("select count(*) from proveedores where id_proveedor = $1", alta.idProveedor), 1);
    EXPECT_EQ(categorias(alta.idProveedor).size(), 1u);
    // Each fault must have struck exactly once; without this the test could pass with no answer
    // lost at all.
    EXPECT_EQ(proxy.hits(0), 1);
    EXPECT_EQ(proxy.hits(1), 1);
}

TEST_F(ProveedoresRepositoryTest, ActualizarLlevaLaCategoriaOCreaLaQueFaltaYBorraLoVaciado) {
    auto r = repo();
    Proveedor p = nuevo(QStringLiteral("Verduras Juárez"), QStringLiteral("5512345678"));
    p.email = QStringLiteral("ventas@juarez.mx");
    p.notas = QStringLiteral("Visita los martes");
    p = r->crearProveedor(p);

    p.nombre = QStringLiteral("Verduras y Frutas Juárez");
    p.color = QStringLiteral("#10B981");
    p.icono = QStringLiteral("store");
    p.diasCredito = 15;
    // The email is emptied by removing the value and the notes by a null string inside the
    // optional; both must end as null.
    p.email.reset();
    p.notas = QString();
    const Proveedor guardado = r->actualizarProveedor(p);
    EXPECT_EQ(guardado.nombre, QStringLiteral("Verduras y Frutas Juárez"));
    EXPECT_EQ(guardado.diasCredito, 15);
    EXPECT_FALSE(guardado.email);
    EXPECT_FALSE(guardado.notas);
    EXPECT_EQ(guardado.telefono, QStringLiteral("5512345678"));
    // The creation date must survive the update unchanged.
    EXPECT_EQ(guardado.creadoEn, p.creadoEn);
    // Looks at the row itself, since an empty string stored in place of null could be hidden by
    // the way it is read back.
    EXPECT_EQ(filas("select count(*) from proveedores where id_proveedor = $1 and email is null and notas is null",
                    p.idProveedor),
              1);
    ASSERT_EQ(categorias(p.idProveedor).size(), 1u);
    // rfind with position 0 tests only the start of the text, so the id at the end is left out.
    // Name, color and icon must have followed the supplier, and the type stays "gasto".
    EXPECT_EQ(categorias(p.idProveedor)[0].rfind("Verduras y Frutas Juárez|gasto|#10B981|store|true|", 0), 0u);

    // A supplier whose category is gone gets one again on its next update.
    pg().exec("delete from erp_categorias where id_proveedor = $1", {p.idProveedor.toStdString()});
    (void)r->actualizarProveedor(guardado);
    EXPECT_EQ(categorias(p.idProveedor).size(), 1u);
}

// Three cases: a supplier no entry mentions, one named by an entry directly, and one reached only
// through its category.
TEST_F(ProveedoresRepositoryTest, BorrarQuitaAlNoUsadoYDesactivaAlQueNombranLosAsientos) {
    auto r = repo();
    const Proveedor libre = r->crearProveedor(nuevo(QStringLiteral("Sin compras")));
    const Proveedor usado = r->crearProveedor(nuevo(QStringLiteral("Con compras")));
    const Proveedor porCategoria = r->crearProveedor(nuevo(QStringLiteral("Por su categoría")));
    const QString categoria = ProveedoresRepositoryImpl::idCategoriaDe(porCategoria.idProveedor);
    const QString a1 = asiento(usado.idProveedor, ProveedoresRepositoryImpl::idCategoriaDe(usado.idProveedor), "10.50");
    const QString a2 = korvel::core::nuevoId();
    // Written out because asiento always fills in the supplier; this entry must carry the category
    // alone, leaving the supplier null.
    pg().exec("insert into erp_transacciones (id_transaccion, id_negocio, id_categoria_erp, tipo, monto) "
              "values ($1, $2, $3, 'gasto', 0.01)",
              {a2.toStdString(), negocio.toStdString(), categoria.toStdString()});

    r->eliminarProveedor(libre.idProveedor);
    r->eliminarProveedor(usado.idProveedor);
    r->eliminarProveedor(porCategoria.idProveedor);

    EXPECT_EQ(filas("select count(*) from proveedores where id_proveedor = $1", libre.idProveedor), 0);
    // The category goes together with the unused supplier, so no orphan is left.
    EXPECT_TRUE(categorias(libre.idProveedor).empty());
    // Both suppliers with entries stay as inactive rows, and their categories are switched off
    // too.
    for (const auto& p : {usado, porCategoria}) {
        EXPECT_EQ(filas("select count(*) from proveedores where id_proveedor = $1 and not activo", p.idProveedor), 1);
        ASSERT_EQ(categorias(p.idProveedor).size(), 1u);
        // The separators around the word pin it to the activo field, so a name containing "false"
        // would not match.
        EXPECT_NE(categorias(p.idProveedor)[0].find("|false|"), std::string::npos);
    }
    // A deletion that set the entry's links to null would give 0 here.
    EXPECT_EQ(filas("select count(*) from erp_transacciones where id_transaccion = $1 and id_proveedor is not null "
                    "and id_categoria_erp is not null",
                    a1),
              1);
    EXPECT_EQ(
        filas("select count(*) from erp_transacciones where id_transaccion = $1 and id_categoria_erp is not null", a2),
        1);
    // The directory still reads the deactivated ones; its screens hide them.
    EXPECT_EQ(r->getProveedores(negocio).size(), 2u);
}

TEST_F(ProveedoresRepositoryTest, SinElProcedimientoBorraSusCategoriasYLuegoAlProveedor) {
    FaultProxy proxy(upstream());
    // PGRST202 is PostgREST's answer for a function it cannot find. The rule names no method, so a
    // call to that path matches whatever its verb.
    proxy.addRule({.match = {.pathContains = "/rpc/fn_erp_eliminar_proveedor"},
                   .mode = FaultMode::canned,
                   .status = 404,
                   .body = R"({"code":"PGRST202","message":"no existe","details":null,"hint":null})"});
    auto r = repo(proxy.url());
    const Proveedor p = r->crearProveedor(nuevo(QStringLiteral("Efímero")));
    r->eliminarProveedor(p.idProveedor);
    // Shows the procedure was tried first and that the deletions came after its 404.
    EXPECT_EQ(proxy.hits(0), 1);
    // With no entries naming the supplier, the fallback removes the row instead of switching it
    // off.
    EXPECT_EQ(filas("select count(*) from proveedores where id_proveedor = $1", p.idProveedor), 0);
    EXPECT_TRUE(categorias(p.idProveedor).empty());
}

TEST_F(ProveedoresRepositoryTest, OtroNegocioNoBorraNiLeeProveedoresAjenos) {
    const Proveedor p = repo()->crearProveedor(nuevo(QStringLiteral("Propio")));
    const auto otro = korvel::test::createTestBusiness(QStringLiteral("Otro negocio"));
    ProveedoresRepositoryImpl ajeno(korvel::test::backendClientFor(upstream(), otro.token, 3s));
    // Asks for the first business's list with the other one's token: reading gives an empty list,
    // whereas deleting below is an error.
    EXPECT_TRUE(ajeno.getProveedores(negocio).empty());
    EXPECT_ANY_THROW(ajeno.eliminarProveedor(p.idProveedor));
    // The extra condition also rules out a supplier that was kept but deactivated.
    EXPECT_EQ(filas("select count(*) from proveedores where id_proveedor = $1 and activo", p.idProveedor), 1);
}

} // namespace
