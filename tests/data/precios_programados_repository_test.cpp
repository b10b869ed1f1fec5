// Scheduled price rules against the stand-in (real HTTP, real PostgreSQL): tolerant reading, seconds added to
// "HH:mm", links replaced on update, one request to delete, failures passed on.

#include "app/data/repositories/precios/precios_programados_repository_impl.h"
#include "app/platform/backend/backend_exception.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"
#include "tests/support/scripted_http_server.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QUuid>

using korvel::core::json::Json;
using korvel::data::PreciosProgramadosRepositoryImpl;
using korvel::domain::MomentoAplicacionPrecio;
using korvel::domain::ReglaPrecioProgramado;
using korvel::domain::TipoAjustePrecio;
using korvel::domain::UnidadCalculoPrecio;
using namespace std::chrono_literals;

namespace {

// All tests here share one business, made once for the suite. The first test expects exactly two
// rules in it and leaves one behind, so another test that stores rules should use its own
// business.
class PreciosProgramadosRepositoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        negocio = korvel::test::createTestBusiness(QStringLiteral("Precios Prueba"));
        auto db = pg();
        const std::string n = negocio.id.toStdString();
        // Placeholder $2 is used in both rows, so three parameters fill two categories. Ids start
        // with the business id, which keeps them apart from those of other runs on the same
        // database.
        db.exec("insert into categorias (id_categoria, id_negocio, nombre) values ($1, $2, 'Bebidas'), ($3, $2, "
                "'Postres')",
                {n + "-bebidas", n, n + "-postres"});
        db.exec("insert into productos (id, id_negocio, id_categoria, nombre, precio_base) values ($1, $2, $3, "
                "'Agua', 30), ($4, $2, $3, 'Jugo', 35)",
                {n + "-agua", n, n + "-bebidas", n + "-jugo"});
    }

    // Opens a new connection on each call, straight to the database, so checks see the stored rows
    // without going through the repository.
    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    // Rebuilds the ids inserted above, for example the business id followed by "-agua".
    static QString id(const char* sufijo) { return negocio.id + QString::fromLatin1(sufijo); }
    static PreciosProgramadosRepositoryImpl repo() {
        return PreciosProgramadosRepositoryImpl(
            korvel::test::backendClientFor(korvel::test::localPlatform().supabaseUrl.toStdString(), negocio.token, 3s));
    }
    // Reads one column of a rule as text. The column name is pasted into the SQL because an
    // identifier cannot be a bound parameter, so pass only literals. The rule must exist, since
    // the first row is read unchecked.
    static std::string campo(const QString& idRegla, const char* columna) {
        return pg()
            .exec(std::string("select ") + columna + "::text from reglas_precio_programado where id = $1",
                  {idRegla.toStdString()})
            .text(0, 0);
    }
    // Counts a rule's rows in a link table. A count gives one row even when nothing matches, so no
    // links reads as 0.
    static long long enlaces(const char* tabla, const QString& idRegla) {
        return std::stoll(
            pg().exec(std::string("select count(*) from ") + tabla + " where id_regla = $1", {idRegla.toStdString()})
                .text(0, 0));
    }

    // Static because SetUpTestSuite runs before any test object exists; inline lets it be defined
    // inside the class.
    static inline korvel::test::TestBusiness negocio;
};

TEST_F(PreciosProgramadosRepositoryTest, CreatesReadsUpdatesSwitchesAndDeletes) {
    ReglaPrecioProgramado nocturna;
    nocturna.idNegocio = negocio.id;
    // The spaces around the name are there to be trimmed, as the returned copy shows.
    nocturna.nombre = QStringLiteral("  Tarifa nocturna ");
    nocturna.activo = false; // a new rule is always stored switched on
    nocturna.valor = 10;
    nocturna.diasSemana = {4, 5, 6};
    // The window runs past midnight, from 22:00 to 02:00, and must be stored as given, without
    // swapping the ends.
    nocturna.horaInicio = QStringLiteral("22:00");
    nocturna.horaFin = QStringLiteral("02:00");
    nocturna.idsCategorias = {id("-bebidas")};
    nocturna.idsProductos = {id("-agua"), id("-jugo")};
    auto r = repo();
    // The result carries the new id, which the checks on the stored columns need.
    const ReglaPrecioProgramado creada = r.crearRegla(nocturna);
    EXPECT_FALSE(creada.id.isEmpty());
    EXPECT_TRUE(creada.activo);
    EXPECT_EQ(creada.nombre, QStringLiteral("Tarifa nocturna"));
    EXPECT_EQ(creada.horaInicio, QStringLiteral("22:00")) << "the local copy keeps the text given";
    // The column is cast from a time to text, so the seconds show even though "22:00" was given.
    EXPECT_EQ(campo(creada.id, "hora_inicio"), "22:00:00");
    EXPECT_EQ(campo(creada.id, "hora_fin"), "02:00:00");

    ReglaPrecioProgramado feliz;
    feliz.idNegocio = negocio.id;
    feliz.nombre = QStringLiteral("Hora feliz");
    feliz.tipoAjuste = TipoAjustePrecio::descuento;
    feliz.unidadCalculo = UnidadCalculoPrecio::montoFijo;
    feliz.valor = 12.5;
    feliz.momentoAplicacion = MomentoAplicacionPrecio::alCobrar;
    feliz.aplicaB2c = false;
    // Already has seconds, so adding them blindly would give "17:00:00:00".
    feliz.horaInicio = QStringLiteral("17:00:00");
    const ReglaPrecioProgramado segunda = r.crearRegla(feliz);
    EXPECT_EQ(campo(segunda.id, "hora_inicio"), "17:00:00") << "seconds already there are kept";

    // Newest first, everything read back.
    auto reglas = r.getReglas(negocio.id);
    // Stops the test here if the count is wrong, because the indexes below would read past the
    // end.
    ASSERT_EQ(reglas.size(), 2u);
    EXPECT_EQ(reglas[0].id, segunda.id);
    EXPECT_EQ(reglas[0].tipoAjuste, TipoAjustePrecio::descuento);
    EXPECT_EQ(reglas[0].unidadCalculo, UnidadCalculoPrecio::montoFijo);
    EXPECT_EQ(reglas[0].momentoAplicacion, MomentoAplicacionPrecio::alCobrar);
    EXPECT_DOUBLE_EQ(reglas[0].valor, 12.5);
    EXPECT_FALSE(reglas[0].aplicaB2c);
    EXPECT_EQ(reglas[1].diasSemana, (std::vector<int>{4, 5, 6}));
    // A rule read back has seconds, unlike the copy crearRegla returned. The edit below therefore
    // sends "22:00:00", which must not gain a second set.
    EXPECT_EQ(reglas[1].horaInicio, QStringLiteral("22:00:00"));
    EXPECT_EQ(reglas[1].idsCategorias, QStringList{id("-bebidas")});
    // Only the number of products is compared, so the order in which the links come back does not
    // matter.
    EXPECT_EQ(reglas[1].idsProductos.size(), 2);
    EXPECT_TRUE(reglas[1].createdAt.has_value());

    // An update to no products deletes every product link and inserts none.
    ReglaPrecioProgramado editada = reglas[1];
    // Starts from the rule as read, so the fields not edited here go back with their stored
    // values.
    editada.idsProductos.clear();
    editada.idsCategorias = {id("-postres")};
    r.actualizarRegla(editada);
    EXPECT_EQ(enlaces("regla_precio_productos", editada.id), 0);
    EXPECT_EQ(campo(editada.id, "hora_inicio"), "22:00:00");
    // The edited rule stays at index 1: an update does not move it ahead of the newer one.
    EXPECT_EQ(r.getReglas(negocio.id)[1].idsCategorias, QStringList{id("-postres")});

    r.toggleActivo(editada.id, false);
    EXPECT_EQ(campo(editada.id, "activo"), "false");
    r.eliminarRegla(segunda.id);
    EXPECT_EQ(r.getReglas(negocio.id).size(), 1u);
}

TEST_F(PreciosProgramadosRepositoryTest, ReadsRowsTolerantlyAndPassesFailuresOn) {
    // A bare row: every day, all day, on for the counter and the app, switched off when "activo" is missing.
    const ReglaPrecioProgramado minima = PreciosProgramadosRepositoryImpl::desdeFila(
        Json::parse(R"({"id": 7, "id_negocio": "n1", "tipo_ajuste": "DESCUENTO", "activo": "true", "valor": 15})"));
    // A numeric id is turned into text, while a numeric name in the loop below is refused.
    EXPECT_EQ(minima.id, QStringLiteral("7"));
    EXPECT_FALSE(minima.activo) << "only the boolean true switches it on";
    EXPECT_EQ(minima.tipoAjuste, TipoAjustePrecio::aumento) << "upper case is not the wire value";
    EXPECT_EQ(minima.diasSemana, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(minima.horaInicio, QStringLiteral("00:00"));
    EXPECT_EQ(minima.horaFin, QStringLiteral("23:59"));
    EXPECT_TRUE(minima.aplicaPos);
    EXPECT_TRUE(minima.aplicaB2c);
    EXPECT_FALSE(minima.createdAt.has_value());

    // Each row breaks one field: a quoted number, a day name in place of a day number, text for a
    // boolean and a number for a name. Which exception is thrown is left open.
    for (const char* mala :
         {R"({"valor": "15"})", R"({"dias_semana": ["lunes"]})", R"({"aplica_pos": "si"})", R"({"nombre": 5})"}) {
        EXPECT_ANY_THROW(PreciosProgramadosRepositoryImpl::desdeFila(Json::parse(mala))) << mala;
    }

    // A closed port: the caller gets the failure.
    PreciosProgramadosRepositoryImpl cerrado(korvel::test::backendClientFor(
        "http://127.0.0.1:" + std::to_string(korvel::test::freeLoopbackPort()), negocio.token, 2s));
    // An empty list would look like a business without rules, so the read has to throw, and so
    // does the write after it.
    EXPECT_ANY_THROW(cerrado.getReglas(negocio.id));
    EXPECT_ANY_THROW(cerrado.toggleActivo(QStringLiteral("x"), true));
}

TEST_F(PreciosProgramadosRepositoryTest, WritesRepricedLinesOnlyWhilePendingPayment) {
    auto db = pg();
    const std::string n = negocio.id.toStdString();
    const std::string venta = n + "-venta";
    // The sale starts with a total 20 below its subtotal, and still awaits payment, the one state
    // in which this test expects a new price to be written.
    db.exec("insert into ventas (id_venta, id_negocio, subtotal, total, iva, estado_venta) values ($1, $2, 200, "
            "180, 0, 'pendiente_pago')",
            {venta, n});
    // One line has an empty option list and the other a null one, so both stored forms are present
    // when the sale is synchronized.
    db.exec("insert into detalles_venta (id_detalle, id_venta, id_producto, cantidad, precio_unitario, subtotal, "
            "opciones) values ($1, $2, $3, 2, 100, 200, '[]'), ($4, $2, $3, 1, 30, 30, null)",
            {venta + "-d1", venta, n + "-agua", venta + "-d2"});

    korvel::domain::Venta repreciada;
    repreciada.idVenta = QString::fromStdString(venta);
    // The new lines add up to 2 × 123 + 30 = 276, and the total stays 20 below that, at 256.
    repreciada.subtotal = 276;
    repreciada.total = 256;
    repreciada.iva = 0;
    korvel::domain::DetalleVenta d1;
    // A line is found by its id; product and quantity are left unset because the checks concern
    // only prices and options.
    d1.idDetalle = QString::fromStdString(venta + "-d1");
    d1.precioUnitario = 123;
    d1.subtotal = 246;
    // The braces of key and value pairs make a JSON object, so the line gets a list with one
    // option.
    d1.opciones = {Json{{"idOpcion", "op"}, {"precioExtra", 13.0}}};
    korvel::domain::DetalleVenta d2;
    d2.idDetalle = QString::fromStdString(venta + "-d2");
    d2.precioUnitario = 30;
    d2.subtotal = 30;
    repreciada.detalles = {d1, d2};
    auto r = repo();
    r.sincronizarPreciosVenta(repreciada);
    // The cast to float8 drops any trailing zeros of a numeric, so the text is "256" whatever the
    // column's scale. Cell (0, 1) is the total, the second column.
    EXPECT_EQ(db.exec("select subtotal::float8::text, total::float8::text from ventas where id_venta = $1", {venta})
                  .text(0, 1),
              "256");
    const auto linea = db.exec(
        "select precio_unitario::float8::text, subtotal::float8::text, opciones->0->>'precioExtra' from detalles_venta "
        "where id_detalle = $1",
        {venta + "-d1"});
    EXPECT_EQ(linea.text(0, 0), "123");
    EXPECT_EQ(linea.text(0, 1), "246");
    // jsonb keeps the decimal digits of a number, so 13.0 comes back as "13.0" and not "13".
    EXPECT_EQ(linea.text(0, 2), "13.0");

    // Once charged the prices are final; another business's sale does not exist for this caller.
    db.exec("update ventas set estado_venta = 'pagado' where id_venta = $1", {venta});
    // A total unlike the stored 256, so a write that slipped through would show.
    repreciada.total = 1;
    // Caught by hand because the code is checked as well as the type.
    try {
        r.sincronizarPreciosVenta(repreciada);
        ADD_FAILURE() << "a paid sale was re-priced";
    } catch (const korvel::platform::BackendException& e) {
        // P0001 is PostgreSQL's code for an exception raised inside a function, so the refusal
        // comes from the database.
        EXPECT_EQ(e.code(), QStringLiteral("P0001"));
    }
    EXPECT_EQ(db.exec("select total::float8::text from ventas where id_venta = $1", {venta}).text(0, 0), "256");

    const auto otro = korvel::test::createTestBusiness(QStringLiteral("Otro negocio"));
    db.exec("insert into ventas (id_venta, id_negocio, subtotal, total, estado_venta) values ($1, $2, 10, 10, "
            "'pendiente_pago')",
            {venta + "-ajena", otro.id.toStdString()});
    // The repository still uses the first business's token while the id is now the other one's
    // sale, which is pending and so is not refused for being paid.
    repreciada.idVenta = QString::fromStdString(venta + "-ajena");
    EXPECT_THROW(r.sincronizarPreciosVenta(repreciada), korvel::platform::BackendException);
    EXPECT_EQ(db.exec("select total::text from ventas where id_venta = $1", {venta + "-ajena"}).text(0, 0), "10");
}

} // namespace
