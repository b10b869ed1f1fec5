/*
 * Turns a sale draft into a JSON map and back, and pins the form of that map. A fully filled draft
 * goes through text and must come back equal, a map with only the required keys must read with
 * defaults, and a map with one broken entry must fail with the right kind of error. The reader is
 * lenient with absent keys and with odd entries inside some lists, but strict about the types of
 * the main fields.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_write.h"
#include "app/data/models/local/venta_draft_map.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvel::test {
namespace {

using core::json::Json;
using data::draftFromMap;
using data::draftToMap;

// Gives nearly every field a value that differs from its default, so a field lost on the way shows
// up in the comparison.
domain::VentaDraft borrador() {
    domain::VentaDraft draft;
    // Set only to prove that it is left out: the map has no "id" key and the draft read back has
    // no id.
    draft.id = QStringLiteral("no-viaja");
    draft.idNegocio = QStringLiteral("n1");
    draft.idUsuario = QStringLiteral("u1");
    draft.tipoEntrega = domain::TipoEntrega::domicilio;
    draft.subtotal = 200.0;
    draft.costoEnvio = 30.0;
    draft.total = 245.5;
    draft.descuento = 10.0;
    draft.idCupon = QStringLiteral("cupon");
    draft.puntosCanjeados = 12;
    draft.descuentoPuntos = 1.2;
    draft.esRedondeoConPuntos = true;
    draft.cargoExtra = 15.0;
    draft.cargosExtra = {{"c1", "Servicio", 15.0, 0.0}};
    draft.propina = 20.5;
    draft.aplicarIva = true;
    draft.iva = 16.0;
    draft.idCliente = QStringLiteral("OFF-CLI-1");
    draft.telefonoCliente = QStringLiteral("5512345678");
    draft.personas = 3;
    // Built in UTC and then converted to local time, so the expected text with 18:30:00.250Z holds
    // in any time zone. The milliseconds are there to show that they survive.
    draft.agendadoPara = QDateTime(QDate(2025, 3, 1), QTime(18, 30, 0, 250), Qt::UTC).toLocalTime();
    draft.vehiculoSnapshot = Json{{"marca_modelo", "Aveo"}, {"placa", "ABC"}};
    draft.numeroTapetes = 2;
    domain::DetalleVentaDraft linea;
    linea.idDetalle = QStringLiteral("d1");
    linea.idProducto = QStringLiteral("p1");
    linea.opciones = {Json{{"id", "o1"}, {"nombre", "Queso"}, {"precioExtra", 5.0}}};
    linea.cantidad = 2;
    linea.precioUnitario = 100.0;
    linea.subtotal = 200.0;
    linea.pesoGramos = 250.0;
    linea.nombreProducto = QStringLiteral("Taco ñ");
    linea.costoOriginal = 90.0;
    draft.detalles = {linea};
    return draft;
}

TEST(VentaDraftMapTest, RoundTripKeepsEveryFieldButThePresetId) {
    const domain::VentaDraft original = borrador();
    const Json map = draftToMap(original);
    // The exact key counts fail as soon as a field is added to or dropped from the map, so a
    // change of the stored form has to be deliberate.
    EXPECT_EQ(map.size(), 34u);
    EXPECT_EQ(map["detalles"][0].size(), 15u);
    EXPECT_FALSE(map.contains("id"));
    EXPECT_EQ(map["agendadoPara"], "2025-03-01T18:30:00.250Z");
    // Compares the written text, because 200 and 200.0 are equal as JSON values; only the text
    // shows that a whole amount is still written as a floating-point number.
    EXPECT_EQ(map["total"].dump(), "245.5");
    EXPECT_EQ(map["subtotal"].dump(), "200.0");

    // Goes through text rather than passing the map on, so number types and accented letters are
    // tested as they would be after storage.
    const domain::VentaDraft leido = draftFromMap(Json::parse(map.dump()));
    EXPECT_FALSE(leido.id);
    EXPECT_EQ(leido.agendadoPara->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(leido.agendadoPara->toMSecsSinceEpoch(), original.agendadoPara->toMSecsSinceEpoch());
    // Writing the draft again and comparing the maps covers the fields that have no check of their
    // own.
    EXPECT_EQ(draftToMap(leido), map);
}

TEST(VentaDraftMapTest, MissingKeysReadTheirDefaults) {
    // Holds just the six required keys. The amounts are integers, which the reader accepts and
    // converts to 100.0, and "servicio" is another spelling that reads as agendar.
    const Json minimo{{"idNegocio", "n1"}, {"idUsuario", "u1"}, {"tipoEntrega", "servicio"},
                      {"subtotal", 100},   {"costoEnvio", 0},   {"total", 100}};
    const domain::VentaDraft draft = draftFromMap(minimo);
    EXPECT_EQ(draft.tipoEntrega, domain::TipoEntrega::agendar);
    EXPECT_EQ(draft.subtotal, 100.0);
    EXPECT_EQ(draft.personas, 1);
    EXPECT_EQ(draft.numeroTapetes, 4);
    EXPECT_EQ(draft.origenVenta, QStringLiteral("pos"));
    EXPECT_TRUE(draft.detalles.empty());
    EXPECT_TRUE(draft.cargosExtra.empty());
    EXPECT_FALSE(draft.agendadoPara);
    EXPECT_FALSE(draft.vehiculoSnapshot);
    EXPECT_EQ(draft.puntosCanjeados, 0);

    Json conLinea = minimo;
    // An explicit null must be read without an error, whereas an empty text is refused as a bad
    // format.
    conLinea["agendadoPara"] = nullptr;
    // Of the three entries, the one with amount 0 and the bare number 7 are dropped. The remaining
    // one has no id and is given "ce_1".
    conLinea["cargosExtra"] =
        Json::array({Json{{"concepto", "Cero"}, {"monto", 0}}, Json{{"concepto", "Propina"}, {"monto", 5}}, 7});
    conLinea["detalles"] = Json::array({Json{{"idProducto", "p"},
                                             {"cantidad", 2.7},
                                             {"precioUnitario", 1},
                                             {"subtotal", 2},
                                             {"opciones", Json::array({3, "x", Json{{"a", 1}}})}}});
    const domain::VentaDraft leido = draftFromMap(conLinea);
    ASSERT_EQ(leido.detalles.size(), 1u);
    // The fraction is cut off, not rounded: 2.7 gives 2.
    EXPECT_EQ(leido.detalles[0].cantidad, 2);
    EXPECT_EQ(leido.detalles[0].nombreProducto, QString());
    // Options that are not objects keep their place in the list, so three entries stay three; the
    // number 3 becomes an empty object.
    ASSERT_EQ(leido.detalles[0].opciones.size(), 3u);
    EXPECT_EQ(leido.detalles[0].opciones[0], Json::object());
    EXPECT_EQ(leido.detalles[0].opciones[2], (Json{{"a", 1}}));
    ASSERT_EQ(leido.cargosExtra.size(), 1u);
    EXPECT_EQ(leido.cargosExtra[0].id, QStringLiteral("ce_1"));
}

// Tells apart a wrong or absent type, a text that cannot be parsed and an unknown enumeration
// name, which callers can catch separately.
TEST(VentaDraftMapTest, BrokenMapsFailWithTheirError) {
    const Json base{{"idNegocio", "n1"}, {"idUsuario", "u1"}, {"tipoEntrega", "local"},
                    {"subtotal", 100.0}, {"costoEnvio", 0.0}, {"total", 100.0}};
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* expected; // exception kind
    };
    const Case cases[] = {
        {"sin negocio", [](Json& m) { m.erase("idNegocio"); }, "type"},
        {"usuario numérico", [](Json& m) { m["idUsuario"] = 5; }, "type"},
        {"sin total", [](Json& m) { m.erase("total"); }, "type"},
        {"subtotal en texto", [](Json& m) { m["subtotal"] = "100"; }, "type"},
        {"puntos con fracción", [](Json& m) { m["puntosCanjeados"] = 1.5; }, "type"},
        {"detalles no lista", [](Json& m) { m["detalles"] = Json::object(); }, "type"},
        {"línea sin producto",
         [](Json& m) {
             m["detalles"] = Json::array({Json{{"cantidad", 1}}});
         },
         "type"},
        {"agendado vacío", [](Json& m) { m["agendadoPara"] = ""; }, "format"},
        {"agendado numérico", [](Json& m) { m["agendadoPara"] = 12; }, "type"},
        {"vehículo lista", [](Json& m) { m["vehiculoSnapshot"] = Json::array(); }, "type"},
        {"entrega desconocida", [](Json& m) { m["tipoEntrega"] = "dron"; }, "argument"},
    };
    for (const auto& c : cases) {
        // Each case breaks a fresh copy, so the breakages do not add up.
        Json map = base;
        c.breakIt(map);
        // Stays "none" when nothing is thrown, so a map that is wrongly accepted fails the
        // comparison under its case name.
        std::string kind = "none";
        try {
            draftFromMap(map);
        } catch (const core::TypeError&) {
            kind = "type";
        } catch (const core::FormatError&) {
            kind = "format";
        } catch (const core::InvalidArgumentError& error) {
            kind = "argument";
            // Only the "dron" case is expected to end here, which is why the message can be
            // compared with a fixed text.
            EXPECT_EQ(error.message(), QStringLiteral("TipoEntrega desconocido: dron"));
        }
        EXPECT_EQ(kind, c.expected) << c.name;
    }
}

} // namespace
} // namespace korvel::test
