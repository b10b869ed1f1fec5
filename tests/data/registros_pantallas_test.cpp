// The records the screens get instead of rows: the kept ticket in progress, the place search's suggestions and
// details, and a fleet's drivers, operators and cash cut.

#include "app/data/models/clientes/lugar_buscado.h"
#include "app/data/models/flotilla/flotilla_models.h"
#include "app/data/models/ventas/solicitud_cancelacion_model.h"
#include "app/data/models/ventas/ticket_en_curso_registro.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;
using namespace Qt::StringLiterals;

// Builds small JSON inputs by hand, passes them to the readers of the data models and checks the
// fields that come out. Only the first ticket test makes a full round trip, from object to JSON
// text and back, using the coupon built here; the other tests start from literals and go one way.
// Where many inputs share the same checks, a local Caso table pairs each input with what it must
// give, and the input is streamed into failure messages so the failing row can be told apart.
// Tests share no state.
domain::Cupon cuponDeCentavos() {
    domain::Cupon c;
    c.idCupon = u"k1"_s;
    c.idNegocio = u"n1"_s;
    c.nombre = u"Verano"_s;
    c.codigo = u"VERANO"_s;
    c.tipoDescuento = u"monto"_s;
    c.valor = 10.50;
    c.compraMinima = 0.01;
    c.stockMaximo = 5;
    c.creadoEn = QDateTime(QDate(2025, 3, 1), QTime(12, 0));
    return c;
}

TEST(TicketEnCursoRegistroTest, AWrittenTicketReadsBackWithItsCouponToTheCentavo) {
    TicketEnCursoRegistro r;
    r.idNegocio = u"n1"_s;
    r.idOperador = u"op"_s;
    // The id placed here is the one edicion() must report after reading, so the round trip covers
    // the derived value as well as the raw Json.
    r.ticket = Json{{"editingVentaId", "v-9"}, {"items", Json::object()}};
    r.originales = Json{{"a", {{"cantidad", 1}}}};
    // The count is 2 although items is empty: lineas must come back as it was written, so a reader
    // that recounted the items would fail this test.
    r.lineas = 2;
    r.lineasOriginales = 1;
    r.cupon = cuponDeCentavos();
    // Going through dumped text rather than the Json object also covers the parsing step and the
    // conversion between std::string and QString.
    const auto leido = TicketEnCursoRegistro::leer(QString::fromStdString(r.toJson().dump()));
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->idNegocio, u"n1"_s);
    EXPECT_EQ(leido->idOperador, u"op"_s);
    EXPECT_EQ(leido->lineas, 2);
    EXPECT_EQ(leido->lineasOriginales, 1);
    EXPECT_EQ(leido->ticket, r.ticket);
    EXPECT_EQ(leido->originales, r.originales);
    EXPECT_EQ(leido->edicion(), std::optional(u"v-9"_s));
    EXPECT_FALSE(leido->cuponIlegible);
    ASSERT_TRUE(leido->cupon.has_value());
    EXPECT_EQ(leido->cupon->idCupon, u"k1"_s);
    EXPECT_DOUBLE_EQ(leido->cupon->valor, 10.50);
    // 0.01 has no exact binary form, so a value cut or rounded on its way through the text would
    // show here. EXPECT_DOUBLE_EQ allows a difference of a few units in the last place and no
    // more.
    EXPECT_DOUBLE_EQ(leido->cupon->compraMinima, 0.01);
    // QDateTime equality compares the moment, so the date may come back in another time
    // representation as long as it names the same instant.
    EXPECT_EQ(leido->cupon->creadoEn, r.cupon->creadoEn);
}

TEST(TicketEnCursoRegistroTest, WhatIsNotARecordOfThisVersionDoesNotRead) {
    // The rows go from text that does not parse, through the wrong root type, to objects with one
    // thing wrong. The last two have the right version and a ticket, yet a single field of the
    // wrong type voids the whole record; the next test shows which defects are tolerated.
    for (const char* texto :
         {"", "{", "[]", R"({"version":2,"ticket":{}})", R"({"version":1})", R"({"ticket":{}})",
          R"({"version":1,"ticket":{},"idOperador":7})", R"({"version":1,"ticket":{},"lineas":"dos"})"}) {
        EXPECT_FALSE(TicketEnCursoRegistro::leer(QString::fromUtf8(texto)).has_value()) << texto;
    }
}

TEST(TicketEnCursoRegistroTest, MissingCountsAndABadCouponLeaveTheTicketShortNotHalfRead) {
    const auto leido =
        TicketEnCursoRegistro::leer(uR"({"version":1,"ticket":{"editingVentaId":""},"cupon":{"x":1}})"_s);
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->lineas, -1) << "no count: never taken as complete";
    // The two missing counts have different defaults: lineas becomes -1, which no real count can
    // equal, while lineasOriginales becomes 0.
    EXPECT_EQ(leido->lineasOriginales, 0);
    EXPECT_TRUE(leido->originales.is_null());
    // The flag records that a coupon was there but could not be read. An empty cupon alone would
    // not tell that.
    EXPECT_TRUE(leido->cuponIlegible);
    EXPECT_FALSE(leido->cupon.has_value());
    EXPECT_FALSE(leido->edicion().has_value()) << "a blank order id is a new sale";
}

TEST(LugarBuscadoTest, SuggestionsSplitTheirDescriptionOrUseTheSecondaryText) {
    struct Caso {
        Json prediccion;
        QString titulo;
        QString subtitulo;
        bool establecimiento;
    };
    // The first row is split at its first comma only, so the subtitle keeps the later one: "Del
    // Valle Centro, CDMX". The second has no comma and takes secondary_text instead; it is also
    // the one whose types include "establishment". The empty object must give empty texts and
    // false, not an error.
    const Caso casos[] = {
        {Json{{"description", "Calle Amores 1520, Del Valle Centro, CDMX"}, {"place_id", "a"}}, u"Calle Amores 1520"_s,
         u"Del Valle Centro, CDMX"_s, false},
        {Json{{"description", "Parque Hundido"},
              {"structured_formatting", {{"secondary_text", "Extremadura Insurgentes"}}},
              {"types", {"park", "establishment"}}},
         u"Parque Hundido"_s, u"Extremadura Insurgentes"_s, true},
        {Json::object(), QString(), QString(), false},
    };
    for (const Caso& c : casos) {
        const PrediccionLugar p = PrediccionLugar::fromJson(c.prediccion);
        EXPECT_EQ(p.titulo, c.titulo) << c.prediccion.dump();
        EXPECT_EQ(p.subtitulo, c.subtitulo) << c.prediccion.dump();
        EXPECT_EQ(p.establecimiento, c.establecimiento) << c.prediccion.dump();
    }
    EXPECT_EQ(PrediccionLugar::fromJson(casos[0].prediccion).placeId, u"a"_s);
}

TEST(LugarBuscadoTest, APlaceWithoutAPositionHasNoDetails) {
    // Two ways of lacking a position: no geometry at all, and a geometry without a location.
    EXPECT_FALSE(DetalleLugar::fromJson(Json{{"name", "Sin punto"}}).has_value());
    EXPECT_FALSE(DetalleLugar::fromJson(Json{{"geometry", Json::object()}}).has_value());
    const auto d = DetalleLugar::fromJson(Json{{"geometry", {{"location", {{"lat", 19.38}, {"lng", -99.17}}}}},
                                               {"name", "Parque"},
                                               {"formatted_address", "Av. 1, CDMX"},
                                               {"address_components", {{{"long_name", "CDMX"}}}}});
    ASSERT_TRUE(d.has_value());
    EXPECT_DOUBLE_EQ(d->lat, 19.38);
    EXPECT_DOUBLE_EQ(d->lng, -99.17);
    EXPECT_EQ(d->nombre, u"Parque"_s);
    EXPECT_EQ(d->direccionFormateada, u"Av. 1, CDMX"_s);
    // The components are kept as compact JSON text, not as parsed fields. The nested braces above
    // build an array holding one object, which is the text expected here.
    EXPECT_EQ(d->componentesJson, uR"([{"long_name":"CDMX"}])"_s);
    // Without address_components the text is still a JSON array, an empty one, so whoever parses
    // it later gets the same type in both cases.
    EXPECT_EQ(DetalleLugar::fromJson(Json{{"geometry", {{"location", {{"lat", 1}}}}}})->componentesJson, u"[]"_s);
}

TEST(FlotillaRegistrosTest, DriversOperatorsAndTheCutReadTheirFields) {
    struct Caso {
        Json deuda;
        std::optional<QString> guardada;
    };
    // The stored debt is shown as it came, not rounded.
    for (const Caso& c : {Caso{Json("850.50"), u"850.50"_s}, Caso{Json(0.01), u"0.01"_s}, Caso{Json(nullptr), {}},
                          Caso{Json(true), {}}}) {
        const auto r = RepartidorFlotillaModel::fromJson(Json{{"id", "r1"},
                                                              {"estado_aprobacion", "aprobado"},
                                                              {"deuda_plataforma", c.deuda},
                                                              {"profiles", {{"email", "memo@rayo.mx"}}}});
        // Text and numbers both end up as text. "850.50" keeps its final zero, which a trip
        // through a double would lose; null and a boolean give no value at all.
        EXPECT_EQ(r.deudaGuardada, c.guardada) << c.deuda.dump();
        EXPECT_EQ(r.id, u"r1"_s);
        EXPECT_EQ(r.email, u"memo@rayo.mx"_s);
        EXPECT_TRUE(r.conAcceso());
    }
    // The status alone is set here, so the refusal comes from "suspendido" and not from the other
    // fields.
    EXPECT_FALSE(RepartidorFlotillaModel::fromJson(Json{{"estado_aprobacion", "suspendido"}}).conAcceso());
    // A null profiles must be read like one without an email; looking inside it as an object would
    // fail.
    EXPECT_TRUE(RepartidorFlotillaModel::fromJson(Json{{"profiles", nullptr}}).email.isEmpty());

    const auto o = OperadorFlotillaModel::fromJson(Json{{"id", "o1"}, {"token_qr", "op_x"}, {"activo", true}});
    EXPECT_EQ(o.id, u"o1"_s);
    EXPECT_EQ(o.tokenQr, u"op_x"_s);
    EXPECT_TRUE(o.activo);
    EXPECT_FALSE(OperadorFlotillaModel::fromJson(Json{{"activo", "true"}}).activo) << "only the boolean true";

    // The amount is accepted as a string. In the next check the whole record is null, and the
    // credit falls back to 0.0.
    EXPECT_DOUBLE_EQ(CorteRepartidorModel::fromJson(Json{{"credito_repartidor", "10.50"}}).creditoRepartidor, 10.50);
    EXPECT_DOUBLE_EQ(CorteRepartidorModel::fromJson(Json(nullptr)).creditoRepartidor, 0.0);
    EXPECT_EQ(FlotillaModel::fromJson(Json{{"id", "f1"}}).id, u"f1"_s);
}

TEST(SolicitudCancelacionModelTest, ACashCloseDraftDeclaresOnlyItsNumbers) {
    using Arqueo = SolicitudCancelacionModel::ArqueoDeclarado;
    struct Caso {
        std::optional<QString> draft;
        std::optional<double> contado;
        std::optional<double> esperado;
        std::optional<double> diferencia;
    };
    // In the first row the difference must be the one declared: 1200.5 - 1200.51 computed in
    // doubles is not exactly the literal -0.01, so recomputing it would fail. In the second, a
    // quoted number counts as absent, while a difference of 0 is kept as 0.0 and not mistaken for
    // a missing one. The remaining rows declare nothing.
    const Caso casos[] = {
        {uR"({"efectivo_contado":1200.5,"efectivo_esperado":1200.51,"diferencia":-0.01})"_s, 1200.5, 1200.51, -0.01},
        {uR"({"efectivo_contado":"1200.50","diferencia":0})"_s, std::nullopt, std::nullopt, 0.0},
        {u"no es json"_s, std::nullopt, std::nullopt, std::nullopt},
        {u"[10.5]"_s, std::nullopt, std::nullopt, std::nullopt},
        {u""_s, std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        const Arqueo a = SolicitudCancelacionModel::arqueoDeclarado(c.draft);
        const std::string donde = c.draft.value_or(u"(ninguno)"_s).toStdString();
        // The comparison of optionals is exact: both empty, or both holding the same double.
        EXPECT_EQ(a.contado, c.contado) << donde;
        EXPECT_EQ(a.esperado, c.esperado) << donde;
        EXPECT_EQ(a.diferencia, c.diferencia) << donde;
        // borrador gives an object for each of these drafts, even for broken text, an array or no
        // draft, so callers can look up keys without checking the type first.
        EXPECT_TRUE(SolicitudCancelacionModel::borrador(c.draft).is_object()) << donde;
    }
    EXPECT_EQ(SolicitudCancelacionModel::borrador(uR"({"motivo":"error","total":10.5})"_s),
              (Json{{"motivo", "error"}, {"total", 10.5}}));
}

} // namespace
} // namespace korvel::data
