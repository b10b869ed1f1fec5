/*
 * Literal JSON rows go through the fromJson of four cash-register models, and the tests compare
 * the resulting fields, the errors thrown and the text toJson writes. Two row builders supply the
 * required keys and each case splices in its own, so a case shows just what differs. Cuts are also
 * read as a whole page and from locally stored text, and the page reader is held to fromJson field
 * by field. The tip-jar tests fix the clock, because dates that are absent or unreadable there
 * become the current time. Expected local times assume a host at UTC-6.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/data/models/cortes_caja/cajita_propina_model.h"
#include "app/data/models/cortes_caja/corte_caja_model.h"
#include "app/data/models/cortes_caja/movimiento_caja_model.h"
#include "app/data/models/cortes_caja/movimiento_propina_historial_model.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;

// `extra` lands between two members, so it must be empty or end with a comma; otherwise the text
// stops being JSON before the model sees it.
Json corteRow(const char* extra = "") {
    return Json::parse(std::string(R"({"id_corte":"c1","id_negocio":"n1","id_usuario":"u1",)") + extra +
                       R"("fecha_apertura":"2025-03-01T15:00:00Z"})");
}

// A null nombre_usuario lets the joins be tried, and a join given as a list is passed over. The
// first join that is an object ends the search even without a name: `"profiles":{}` yields no name
// although `usuario` holds "Caro".
TEST(CorteCajaModelTest, UserNameFromTheFirstJoinThatIsAMap) {
    struct Case {
        const char* extra;
        std::optional<QString> nombre;
    };
    const std::vector<Case> cases{
        {R"("nombre_usuario":null,"empleados_negocio":{"nombre_pos":"Ana"},)", QStringLiteral("Ana")},
        {R"("empleados_negocio":[{"nombre_pos":"Ana"}],"profiles":{"display_name":"Beto"},)", QStringLiteral("Beto")},
        {R"("profiles":{},"usuario":{"display_name":"Caro"},)", std::nullopt},
        {R"("empleado":{"nombre_pos":"Dani"},)", QStringLiteral("Dani")},
        {R"("nombre_usuario":"Eva","profiles":{"display_name":"Beto"},)", QStringLiteral("Eva")},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CorteCajaModel::fromJson(corteRow(c.extra)).nombreUsuario, c.nombre) << c.extra;
    }
}

// Absent keys take defaults, so a row without `estado` reads as open. The number 1 counts as true
// for es_superadmin, while the string "1" does not.
TEST(CorteCajaModelTest, ReadingRulesAndRoundTrip) {
    const CorteCajaModel abierto = CorteCajaModel::fromJson(corteRow(R"("es_superadmin":1,"fondo_inicial":500,)"));
    EXPECT_TRUE(abierto.esSuperAdmin);
    EXPECT_EQ(abierto.estado, domain::CorteCajaEstado::abierta);
    EXPECT_EQ(abierto.fondoInicial, 500.0);
    // QDateTime equality compares instants, so this checks the moment and not the time spec.
    EXPECT_EQ(abierto.fechaApertura, QDateTime(QDate(2025, 3, 1), QTime(15, 0), QTimeZone::utc()));
    EXPECT_FALSE(CorteCajaModel::fromJson(corteRow(R"("es_superadmin":"1",)")).esSuperAdmin);

    // Comparing the dumped text also pins the key order, the milliseconds and 500 becoming 500.0.
    // Unset nombre_usuario and fecha_cierre are written as null, whereas the unset count and
    // difference leave no key at all.
    const Json written = abierto.toJson();
    EXPECT_EQ(written.dump(),
              R"({"id_corte":"c1","id_negocio":"n1","id_usuario":"u1","nombre_usuario":null,)"
              R"("fecha_apertura":"2025-03-01T15:00:00.000Z","fecha_cierre":null,"fondo_inicial":500.0,)"
              R"("total_efectivo":0.0,"total_tarjeta":0.0,"total_transferencia":0.0,"estado":"abierta",)"
              R"("es_superadmin":true})");

    // The closing time is built without a zone, so it is local; after being written and read it
    // must still be the same instant.
    CorteCajaModel cerrado = abierto;
    cerrado.estado = domain::CorteCajaEstado::cerrada;
    cerrado.fechaCierre = QDateTime(QDate(2025, 3, 1), QTime(22, 0));
    cerrado.efectivoContado = 950;
    cerrado.diferencia = -50;
    const CorteCajaModel releido = CorteCajaModel::fromJson(cerrado.toJson());
    EXPECT_EQ(releido.estado, domain::CorteCajaEstado::cerrada);
    EXPECT_EQ(releido.fechaCierre, cerrado.fechaCierre);
    EXPECT_EQ(releido.efectivoContado, 950.0);
    EXPECT_EQ(releido.diferencia, -50.0);
}

// The error type tells the cases apart: an absent date or a number sent as text is a TypeError,
// while text that is no date is a FormatError.
TEST(CorteCajaModelTest, MissingOrWrongRequiredValuesFail) {
    EXPECT_THROW(CorteCajaModel::fromJson(Json::parse(R"({"id_corte":"c1","id_negocio":"n1","id_usuario":"u1"})")),
                 core::TypeError);
    EXPECT_THROW(CorteCajaModel::fromJson(corteRow(R"("fondo_inicial":"500",)")), core::TypeError);
    EXPECT_THROW(CorteCajaModel::fromJson(
                     Json::parse(R"({"id_corte":"c1","id_negocio":"n1","id_usuario":"u1","fecha_apertura":"ayer"})")),
                 core::FormatError);
}

// A page in its usual form is read in place as fromJson reads each of its rows; anything fromJson would read
// otherwise, or refuse, is left to it.
TEST(CorteCajaModelTest, APageInTheUsualFormReadsAsEachOfItsRows) {
    // Returns text and not parsed JSON, because leerPagina works on the raw page. The date carries
    // an offset and six fraction digits, a form the in-place reader has to accept.
    const auto fila = [](const char* extra) {
        return std::string(R"({"id_corte":"c1","id_negocio":"n1","id_usuario":"u1",)") + extra +
               R"("fecha_apertura":"2026-12-26T04:40:58.123456-06:00"})";
    };
    // Between them these rows cover amounts with and without decimals, optional values null and
    // absent, an empty name against a null one, and es_superadmin as boolean, number and string.
    const char* leidas[] = {
        "",
        R"("nombre_usuario":"Doña Lupe","fondo_inicial":500,"total_efectivo":10.50,"total_tarjeta":0.01,)"
        R"("total_transferencia":99.99,"efectivo_contado":null,"diferencia":null,"estado":"cerrada",)"
        R"("fecha_cierre":"2026-12-26T12:40:58Z","es_superadmin":false,)",
        R"("nombre_usuario":"","efectivo_contado":1234.56,"diferencia":-0.01,"estado":"abierta","es_superadmin":1,)",
        R"("nombre_usuario":null,"empleados_negocio":null,"es_superadmin":true,"fecha_cierre":null,)",
        R"("es_superadmin":"1","estado":null,)",
    };
    // The text starts as "[" with size 1, so a comma is put in front of a row only once another
    // row precedes it.
    std::string pagina = "[";
    for (const char* extra : leidas) {
        pagina += (pagina.size() > 1 ? "," : "") + fila(extra);
    }
    pagina += "]";
    const std::optional<std::vector<domain::CorteCaja>> cortes = CorteCajaModel::leerPagina(pagina);
    // Both checks are fatal because the loop below dereferences the optional and indexes `leidas`
    // by the page's size.
    ASSERT_TRUE(cortes.has_value());
    ASSERT_EQ(cortes->size(), std::size(leidas));
    for (std::size_t i = 0; i < cortes->size(); ++i) {
        SCOPED_TRACE(leidas[i]);
        // The expected values come from fromJson and not from literals, so a change to one reader
        // that the other lacks fails here.
        const CorteCajaModel esperado = CorteCajaModel::fromJson(Json::parse(fila(leidas[i])));
        const domain::CorteCaja& c = (*cortes)[i];
        EXPECT_EQ(c.idCorte, esperado.idCorte);
        EXPECT_EQ(c.idNegocio, esperado.idNegocio);
        EXPECT_EQ(c.idUsuario, esperado.idUsuario);
        EXPECT_EQ(c.nombreUsuario, esperado.nombreUsuario);
        EXPECT_EQ(c.fechaApertura, esperado.fechaApertura);
        // Two equal QDateTime values may differ in time spec, so the spec needs its own
        // comparison.
        EXPECT_EQ(c.fechaApertura.timeSpec(), esperado.fechaApertura.timeSpec());
        EXPECT_EQ(c.fechaCierre, esperado.fechaCierre);
        EXPECT_EQ(c.fondoInicial, esperado.fondoInicial);
        EXPECT_EQ(c.totalEfectivo, esperado.totalEfectivo);
        EXPECT_EQ(c.totalTarjeta, esperado.totalTarjeta);
        EXPECT_EQ(c.totalTransferencia, esperado.totalTransferencia);
        EXPECT_EQ(c.efectivoContado, esperado.efectivoContado);
        EXPECT_EQ(c.diferencia, esperado.diferencia);
        EXPECT_EQ(c.estado, esperado.estado);
        EXPECT_EQ(c.esSuperAdmin, esperado.esSuperAdmin);
    }

    // One such row makes the whole page come back empty, without an exception, even where fromJson
    // itself would throw.
    const char* dejadas[] = {
        R"("empleados_negocio":{"nombre_pos":"Ana"},)", // a joined row
        R"("fecha_cierre":"2026-12-26 12:40:58",)",     // the general date form
        R"("fondo_inicial":"500",)",                    // refused by fromJson
        R"("nombre_usuario":7,)",                       // refused by fromJson
        R"("nombre_usuario":"Ana "la cajera"",)",       // an escape
    };
    for (const char* extra : dejadas) {
        EXPECT_FALSE(CorteCajaModel::leerPagina("[" + fila(extra) + "]").has_value()) << extra;
    }
    // A row lacking its required date, or an object where a list is expected, also yields no value
    // instead of an error.
    EXPECT_FALSE(CorteCajaModel::leerPagina(R"([{"id_corte":"c1","id_negocio":"n1","id_usuario":"u1"}])"));
    EXPECT_FALSE(CorteCajaModel::leerPagina(R"({"message":"no"})"));
}

// `extra` follows the last member, so it must start with a comma. It may repeat a key already
// present: the tests count on the later value winning, as with "monto" and "tipo". The padded "
// Salida " makes the plain row exercise trimming and case folding.
Json movimientoRow(const char* extra) {
    return Json::parse(std::string(R"({"id_movimiento":"m1","id_corte":"c1","id_negocio":"n1","id_usuario":"u1",)") +
                       R"("monto":50,"tipo":" Salida ","creado_en":"2025-03-01T15:00:00Z")" + extra + "}");
}

// The list reader hands cuts over one at a time, so those before a broken one have already been
// taken when it throws. Here c1 is delivered, then c2 fails for want of its required values.
TEST(CorteCajaModelTest, StoredCutsKeepCentavosAndStopAtTheFirstBrokenCut) {
    // 0.01 has no exact binary form, so the exact comparisons below demand that the stored text
    // restores the very same double.
    CorteCajaModel corte = CorteCajaModel::fromJson(corteRow(R"("fondo_inicial":10.50,"total_tarjeta":0.01,)"));
    CorteCajaModel otro = corte;
    otro.idCorte = QStringLiteral("c2");
    const QString texto = CorteCajaModel::textoGuardado({corte, otro});

    std::vector<domain::CorteCaja> leidos;
    const auto tomar = [&](domain::CorteCaja c) { leidos.push_back(std::move(c)); };
    CorteCajaModel::leerListaGuardada(texto, tomar);
    ASSERT_EQ(leidos.size(), 2U);
    EXPECT_EQ(leidos[0].fondoInicial, 10.50);
    EXPECT_EQ(leidos[0].totalTarjeta, 0.01);
    EXPECT_EQ(leidos[1].idCorte, QStringLiteral("c2"));
    const auto solo = CorteCajaModel::leerGuardado(CorteCajaModel::textoGuardado(corte));
    ASSERT_TRUE(solo);
    EXPECT_EQ(solo->fondoInicial, 10.50);

    struct Case {
        const char* texto;
        std::size_t tomados;
        bool falla;
    };
    // Elements that are not objects are skipped and a top-level object counts as no list, both
    // without failing; text that is not JSON throws.
    const std::vector<Case> cases{
        {R"([1,null,"x"])", 0, false},
        {R"({"id_corte":"c1"})", 0, false},
        {R"([{"id_corte":"c1","id_negocio":"n1","id_usuario":"u1","fecha_apertura":"2025-03-01T15:00:00Z"},)"
         R"({"id_corte":"c2"}])",
         1, true},
        {"[{", 0, true},
    };
    for (const Case& c : cases) {
        leidos.clear();
        if (c.falla) {
            EXPECT_ANY_THROW(CorteCajaModel::leerListaGuardada(QString::fromUtf8(c.texto), tomar)) << c.texto;
        } else {
            CorteCajaModel::leerListaGuardada(QString::fromUtf8(c.texto), tomar);
        }
        // Runs after a throw as well, which is how the cuts delivered before the failure are
        // counted.
        EXPECT_EQ(leidos.size(), c.tomados) << c.texto;
    }
    // Valid JSON of the wrong shape gives an empty result, whereas broken JSON throws.
    EXPECT_FALSE(CorteCajaModel::leerGuardado(QStringLiteral("[]")));
    EXPECT_ANY_THROW(CorteCajaModel::leerGuardado(QStringLiteral("{")));
}

// The tag is matched whatever its letter case, and the space before it goes too: "Propinas
// [CAJITA:j7]" becomes "Propinas" with jar j7.
TEST(MovimientoCajaModelTest, TipJarTagIsTakenOutOfTheConcept) {
    const MovimientoCajaModel conTag =
        MovimientoCajaModel::fromJson(movimientoRow(R"(,"concepto":"Propinas [CAJITA:j7]")"));
    EXPECT_EQ(conTag.concepto, "Propinas");
    EXPECT_EQ(conTag.idCajitaPropina, QStringLiteral("j7"));
    EXPECT_EQ(conTag.tipo, domain::TipoMovimientoCaja::salida);
    EXPECT_EQ(conTag.metodoPago, "transferencia");

    // Removing the tag would leave this concept empty, so its text stays while the jar id is still
    // read.
    const MovimientoCajaModel soloTag = MovimientoCajaModel::fromJson(movimientoRow(R"(,"concepto":"[Cajita:j8]")"));
    EXPECT_EQ(soloTag.concepto, "[Cajita:j8]");
    EXPECT_EQ(soloTag.idCajitaPropina, QStringLiteral("j8"));

    // The column takes precedence over the tag: j9 is kept, not j8.
    const MovimientoCajaModel columna =
        MovimientoCajaModel::fromJson(movimientoRow(R"(,"concepto":"x [Cajita:j8]","id_cajita_propina":"j9")"));
    EXPECT_EQ(columna.idCajitaPropina, QStringLiteral("j9"));
}

// Only objects inside a real list count as tickets. A string holding "[]" and a list of strings
// both give none, and `[{"folio":"1"},2]` gives one.
TEST(MovimientoCajaModelTest, TicketsAndFailures) {
    EXPECT_TRUE(MovimientoCajaModel::fromJson(movimientoRow(R"(,"tickets_json":"[]")")).ticketsJson.empty());
    EXPECT_TRUE(MovimientoCajaModel::fromJson(movimientoRow(R"(,"tickets_json":["a","b"])")).ticketsJson.empty());
    EXPECT_EQ(MovimientoCajaModel::fromJson(movimientoRow(R"(,"tickets_json":[{"folio":"1"},2])")).ticketsJson.size(),
              1U);

    // The message is checked as well as the type, hence the try block; ADD_FAILURE covers the case
    // where nothing is thrown.
    try {
        MovimientoCajaModel::fromJson(movimientoRow(R"(,"tipo":"retiro")"));
        ADD_FAILURE();
    } catch (const core::InvalidArgumentError& error) {
        EXPECT_EQ(error.message(), "TipoMovimientoCaja desconocido: retiro");
    }
    EXPECT_THROW(MovimientoCajaModel::fromJson(movimientoRow(R"(,"monto":"50")")), core::TypeError);
    EXPECT_THROW(MovimientoCajaModel::fromJson(Json::parse(R"({"id_movimiento":"m1"})")), core::TypeError);
}

// The outgoing subtype is written under two keys, subtipo_corte and subtipo_salida. The sale id
// and the tickets appear only once they are set, unlike the supplier and the jar, which are
// written as null.
TEST(MovimientoCajaModelTest, WrittenForm) {
    MovimientoCajaModel model = MovimientoCajaModel::fromJson(
        movimientoRow(R"(,"concepto":"Envío","subtipo_salida":"envio_repartidor","metodo_pago":"efectivo")"));
    EXPECT_EQ(model.toJson().dump(),
              R"({"id_movimiento":"m1","id_corte":"c1","id_negocio":"n1","id_usuario":"u1","monto":50.0,)"
              R"("tipo":"salida","concepto":"Envío","subtipo_corte":"envio_repartidor",)"
              R"("subtipo_salida":"envio_repartidor","id_proveedor":null,"id_cajita_propina":null,)"
              R"("metodo_pago":"efectivo","creado_en":"2025-03-01T15:00:00.000Z"})");
    model.idVenta = QStringLiteral("v1");
    model.ticketsJson.push_back(Json::parse(R"({"folio":"7"})"));
    const Json written = model.toJson();
    EXPECT_EQ(written["id_venta"], "v1");
    EXPECT_EQ(written["tickets_json"].size(), 1U);
    EXPECT_EQ(MovimientoCajaModel::fromJson(written).ticketsJson.size(), 1U);
}

// Empty employee ids are dropped and numbers become text, so `["",12,"e2"]` reads as "12" and
// "e2". An unreadable creation date falls back to the current time, where a cut would throw.
TEST(CajitaPropinaModelTest, DefaultsEmployeesAndRoundTrip) {
    const QDateTime ahora(QDate(2025, 3, 1), QTime(9, 0));
    // Holds the time for this scope; without it the fallback dates could not be compared exactly.
    const core::ScopedFixedClock clock(ahora);
    const CajitaPropinaModel vacia = CajitaPropinaModel::fromJson(Json::parse(R"({"empleados_ids":["",12,"e2"]})"));
    EXPECT_EQ(vacia.empleadosIds, (QStringList{"12", "e2"}));
    EXPECT_EQ(vacia.nombre, "Cajita de Propinas");
    EXPECT_TRUE(vacia.activa);
    EXPECT_EQ(vacia.creadoEn, ahora);
    EXPECT_EQ(CajitaPropinaModel::fromJson(Json::parse(R"({"creado_en":"x"})")).creadoEn, ahora);

    const CajitaPropinaModel releida = CajitaPropinaModel::fromJson(vacia.toJson());
    EXPECT_EQ(releida.empleadosIds, vacia.empleadosIds);
    EXPECT_EQ(releida.creadoEn, ahora);
    // Guards the order of the written keys, with the id first.
    EXPECT_EQ(vacia.toJson().begin().key(), "id_cajita");
}

// 18:00Z must read as 12:00 local, so this passes only where the local zone is six hours behind
// UTC on that date.
TEST(MovimientoPropinaHistorialModelTest, DateReadsAsLocalTime) {
    const QDateTime ahora(QDate(2025, 3, 1), QTime(9, 0));
    const core::ScopedFixedClock clock(ahora);
    const MovimientoPropinaHistorialModel model =
        MovimientoPropinaHistorialModel::fromJson(Json::parse(R"({"fecha":"2025-03-01T18:00:00Z","monto":20})"));
    EXPECT_EQ(model.fecha, QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
    EXPECT_EQ(model.fecha.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(model.tipo, "abono_propina");
    EXPECT_TRUE(model.esAbono());
    EXPECT_EQ(model.metodoPago, "efectivo");
    EXPECT_EQ(MovimientoPropinaHistorialModel::fromJson(Json::parse(R"({"fecha":null})")).fecha, ahora);

    const Json written = model.toJson();
    // Writing turns the local time back into UTC, so no hours shift over a round trip.
    EXPECT_EQ(written["fecha"], "2025-03-01T18:00:00.000Z");
    EXPECT_EQ(MovimientoPropinaHistorialModel::fromJson(written).fecha, model.fecha);
}

} // namespace
} // namespace korvel::data
