/*
 * Checks how customers, addresses and vehicles pass between the backend's JSON and the domain
 * types, and how a geocoding result becomes the texts of an address. Reading goes through
 * fromJson, which fills in defaults for absent fields but throws core::TypeError for a missing key
 * id or a value of the wrong type. Writing has two forms: insert may leave empty values out, while
 * update sends them as null so that stored ones are cleared. Several results are compared as
 * dumped text, so the order of the keys is part of what is checked.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/data/models/clientes/cliente_dto.h"
#include "app/data/models/clientes/cliente_vehiculo_dto.h"
#include "app/data/models/clientes/direccion_cliente_dto.h"
#include "app/data/models/clientes/direccion_geocodificada.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;

TEST(ClienteDtoTest, MissingNameAndPhoneBecomeEmpty) {
    const domain::Cliente cliente = ClienteDto::fromJson(Json::parse(R"({"id":"c1"})")).toDomain();
    EXPECT_EQ(cliente.id, "c1");
    EXPECT_EQ(cliente.nombreCompleto, "");
    EXPECT_EQ(cliente.telefono, "");
    EXPECT_FALSE(cliente.bloqueado);
    EXPECT_EQ(cliente.saldoTolm, 0.0);
    // A whole number is accepted where a decimal is expected, since JSON may write a balance of
    // 12.0 as 12.
    EXPECT_EQ(ClienteDto::fromJson(Json::parse(R"({"id":"c1","saldo_tolm":12})")).saldoTolm, 12.0);
    // The id has no default: a customer without one is rejected, unlike one without name or phone.
    EXPECT_THROW(ClienteDto::fromJson(Json::parse(R"({"nombre_completo":"Ana"})")), core::TypeError);
    // A phone sent as a number is an error and is not turned into text.
    EXPECT_THROW(ClienteDto::fromJson(Json::parse(R"({"id":"c1","telefono":5512345678})")), core::TypeError);
}

TEST(DireccionClienteDtoTest, ReadingAndDefaults) {
    const domain::DireccionCliente direccion =
        DireccionClienteDto::fromJson(Json::parse(R"({"id_direccion":"d1","id_cliente":"c1","latitud":19})"))
            .toDomain();
    EXPECT_EQ(direccion.id, "d1");
    EXPECT_EQ(direccion.tipoDomicilio, "Casa");
    EXPECT_EQ(direccion.calleNumero, "");
    EXPECT_EQ(direccion.latitud, 19.0);
    // A missing coordinate stays absent; zero would be a real place.
    EXPECT_FALSE(direccion.longitud.has_value());
    EXPECT_FALSE(direccion.esPredeterminada);
    // The owner's id is as necessary as the address's own, so a row without id_cliente is
    // rejected.
    EXPECT_THROW(DireccionClienteDto::fromJson(Json::parse(R"({"id_direccion":"d1"})")), core::TypeError);
}

TEST(DireccionClienteDtoTest, InsertLeavesOutEmptyPartsUpdateClearsThem) {
    domain::DireccionCliente direccion;
    direccion.idCliente = QStringLiteral("c1");
    direccion.referencias = QString();
    direccion.latitud = 19.43;
    direccion.linkMaps = QString();
    // The street, the colonia, the empty referencias and the absent longitud are left out of an
    // insert. The empty map link is the exception and goes out as empty text.
    EXPECT_EQ(
        DireccionClienteDto::toInsertJson(direccion).dump(),
        R"({"id_cliente":"c1","tipo_domicilio":"Casa","latitud":19.43,"link_maps":"","es_predeterminada":false})");
    // An update names each editable field, with null for the empty ones, because a field left out
    // would keep its stored value. The empty link becomes null here too, and the owner's id is not
    // sent.
    EXPECT_EQ(DireccionClienteDto::toUpdateJson(direccion).dump(),
              R"({"tipo_domicilio":"Casa","calle_numero":null,"colonia":null,"referencias":null,"latitud":19.43,)"
              R"("longitud":null,"link_maps":null,"es_predeterminada":false})");
}

TEST(ClienteVehiculoDtoTest, ReadingRules) {
    // No zone is given, so this is local time. The expectations in both clock tests need a local
    // zone six hours behind UTC: 18:00Z must read as 12:00, and 09:00 must be written as 15:00Z.
    const QDateTime ahora(QDate(2025, 3, 1), QTime(9, 0));
    const core::ScopedFixedClock clock(ahora);
    const domain::ClienteVehiculo vehiculo = ClienteVehiculoDto::fromJson(
        Json::parse(R"({"id":"v1","id_cliente":"c1","clasificaciones_por_negocio":{"n1":3,"n2":"suv_xl"},)"
                    R"("actualizado_en":"2025-02-01T18:00:00Z"})"));
    // Classification values become text, so the number 3 reads as "3" beside the ordinary suv_xl.
    EXPECT_EQ(vehiculo.clasificacionesPorNegocio.value(QStringLiteral("n1")), "3");
    EXPECT_EQ(vehiculo.clasificacionesPorNegocio.value(QStringLiteral("n2")), "suv_xl");
    EXPECT_EQ(vehiculo.tipoTamano, "sedan");
    EXPECT_EQ(vehiculo.numeroTapetesDefault, 4);
    EXPECT_EQ(vehiculo.marcaModelo, "");
    // A row without a creation date takes the current instant, which the fixed clock makes
    // comparable.
    EXPECT_EQ(vehiculo.creadoEn, ahora);
    EXPECT_EQ(vehiculo.actualizadoEn, QDateTime(QDate(2025, 2, 1), QTime(12, 0)));

    // One fault per row: no owner, a list where an object is expected, 4.0 where a whole number is
    // required, and a numeric plate. The mat count is stricter than the balance of a customer,
    // which takes either kind of number.
    for (const char* row : {R"({"id":"v1"})", R"({"id":"v1","id_cliente":"c1","clasificaciones_por_negocio":[]})",
                            R"({"id":"v1","id_cliente":"c1","numero_tapetes_default":4.0})",
                            R"({"id":"v1","id_cliente":"c1","placa":7})"}) {
        EXPECT_THROW(ClienteVehiculoDto::fromJson(Json::parse(row)), core::TypeError) << row;
    }
}

// The texts carry stray spaces and the plate is in lower case on purpose, so the maps show what is
// cleaned on the way out. The id is left empty, as for a vehicle not yet stored.
domain::ClienteVehiculo vehiculoConDatos() {
    domain::ClienteVehiculo vehiculo;
    vehiculo.idCliente = QStringLiteral("c1");
    vehiculo.marcaModelo = QStringLiteral(" Aveo ");
    vehiculo.color = QStringLiteral("Rojo");
    vehiculo.placa = QStringLiteral("  xyz-9 ");
    vehiculo.tipoTamano = QStringLiteral("sedan");
    vehiculo.notas = QStringLiteral(" golpe ");
    vehiculo.fotoUrl = QStringLiteral(" https://f/1.jpg ");
    return vehiculo;
}

TEST(ClienteVehiculoDtoTest, InsertMap) {
    domain::ClienteVehiculo vehiculo = vehiculoConDatos();
    // Texts are trimmed and the plate is also put in upper case, from "  xyz-9 " to XYZ-9. With no
    // id set, the map has no id key.
    EXPECT_EQ(
        ClienteVehiculoDto::toInsertJson(vehiculo).dump(),
        R"({"id_cliente":"c1","marca_modelo":"Aveo","color":"Rojo","placa":"XYZ-9","tipo_tamano":"sedan",)"
        R"("clasificaciones_por_negocio":{},"numero_tapetes_default":4,"notas":"golpe","foto_url":"https://f/1.jpg"})");
    vehiculo.id = QStringLiteral("OFF-VEH-1");
    vehiculo.placa.reset();
    vehiculo.fotoUrl = QStringLiteral("  ");
    const Json insert = ClienteVehiculoDto::toInsertJson(vehiculo);
    EXPECT_EQ(insert.begin().key(), "id");
    // Two kinds of empty differ on insert: a missing plate is sent as null, while a photo link of
    // blanks is left out altogether.
    EXPECT_EQ(insert["placa"], nullptr);
    EXPECT_FALSE(insert.contains("foto_url"));
}

// An edit that removes the plate, the notes or the photo clears them instead of keeping the stored ones.
TEST(ClienteVehiculoDtoTest, UpdateMapClearsRemovedValues) {
    const QDateTime ahora(QDate(2025, 3, 1), QTime(9, 0));
    const core::ScopedFixedClock clock(ahora);
    domain::ClienteVehiculo vehiculo = vehiculoConDatos();
    vehiculo.id = QStringLiteral("v1");
    const Json completo = ClienteVehiculoDto::toUpdateJson(vehiculo);
    // The id and the owner stay out of the changed values, so an edit cannot move a vehicle to
    // another customer.
    EXPECT_FALSE(completo.contains("id"));
    EXPECT_FALSE(completo.contains("id_cliente"));
    EXPECT_EQ(completo["foto_url"], "https://f/1.jpg");
    EXPECT_EQ(completo["actualizado_en"], "2025-03-01T15:00:00.000Z");

    // Three ways of being empty, blanks, empty text and no value, must all end as null in the
    // update.
    vehiculo.placa = QStringLiteral("  ");
    vehiculo.notas = QString();
    vehiculo.fotoUrl.reset();
    const Json vaciado = ClienteVehiculoDto::toUpdateJson(vehiculo);
    EXPECT_EQ(
        vaciado.dump(),
        R"({"marca_modelo":"Aveo","color":"Rojo","placa":null,"tipo_tamano":"sedan","clasificaciones_por_negocio":{},)"
        R"("numero_tapetes_default":4,"notas":null,"foto_url":null,"actualizado_en":"2025-03-01T15:00:00.000Z"})");
}

// Builds one address component with a single type. The explicit array keeps types a list, which
// the reader insists on.
Json componente(const char* tipo, const char* largo, const char* corto = "") {
    return Json{{"types", Json::array({tipo})}, {"long_name", largo}, {"short_name", corto}};
}

TEST(DireccionGeocodificadaTest, ComponentsFirstOrLastWins) {
    Json result = Json::object();
    result["formatted_address"] = "Av. Juárez 12, Centro";
    // Some parts appear twice to show which one wins. For the colonia the first match stays,
    // Centro before Alameda; for the postal code the last one does, 06010 over 06000. The city
    // keeps the locality and not the later level 2 area.
    result["address_components"] = Json::array({
        componente("street_number", "12"),
        componente("route", "Av. Juárez"),
        componente("sublocality", "Centro"),
        componente("neighborhood", "Alameda"),
        componente("postal_code", "06000"),
        componente("postal_code", "06010"),
        componente("locality", "Ciudad de México"),
        componente("administrative_area_level_2", "Cuauhtémoc"),
        componente("administrative_area_level_1", "Ciudad de México", ""),
        componente("country", "México"),
    });
    const DireccionGeocodificada d = DireccionGeocodificada::fromGoogleGeocodingJson(result, 19.43, -99.14);
    EXPECT_EQ(d.calle, QStringLiteral("Av. Juárez"));
    EXPECT_EQ(d.numero, "12");
    EXPECT_EQ(d.colonia, "Centro");
    EXPECT_EQ(d.codigoPostal, "06010");
    EXPECT_EQ(d.ciudad, QStringLiteral("Ciudad de México"));
    // The short name of the state is empty here, so the long one is used; when both are present
    // the short one wins, as with Jal. in the next test.
    EXPECT_EQ(d.estado, QStringLiteral("Ciudad de México"));
    EXPECT_EQ(d.calleNumero(), QStringLiteral("Av. Juárez 12"));
    EXPECT_EQ(d.subtituloUbicacion(), QStringLiteral("Col. Centro, Ciudad de México, Ciudad de México, C.P. 06010"));
    // The form text is the street line and the location line joined by a comma. Coordinates do not
    // appear while there are place names to show.
    EXPECT_EQ(d.direccionFormulario(),
              QStringLiteral("Av. Juárez 12, Col. Centro, Ciudad de México, Ciudad de México, C.P. 06010"));
}

TEST(DireccionGeocodificadaTest, TextsWithoutStreetOrPlace) {
    Json soloNumero = Json::object();
    soloNumero["address_components"] =
        Json::array({componente("street_number", "7"), componente("administrative_area_level_1", "Jalisco", "Jal.")});
    const DireccionGeocodificada numero = DireccionGeocodificada::fromGoogleGeocodingJson(soloNumero, 20, -103);
    EXPECT_EQ(numero.calleNumero(), QStringLiteral("Núm. 7"));
    EXPECT_EQ(numero.estado, "Jal.");

    const DireccionGeocodificada nada =
        DireccionGeocodificada::fromGoogleGeocodingJson(Json::object(), 19.4326, -99.13321);
    EXPECT_EQ(nada.calleNumero(), QStringLiteral("Ubicación seleccionada"));
    // Without any place the coordinates stand in, rounded to four decimals: -99.13321 becomes
    // -99.1332.
    EXPECT_EQ(nada.subtituloUbicacion(), "Coordenadas: 19.4326, -99.1332");
    // The placeholder for a missing street is for display and must not get into the form, so the
    // coordinates stand alone.
    EXPECT_EQ(nada.direccionFormulario(), "Coordenadas: 19.4326, -99.1332");

    Json formateada = Json::object();
    formateada["formatted_address"] = "Zócalo";
    // A formatted address takes the street's place when there are no components. Coordinates of
    // zero are printed like any others and not taken as missing.
    EXPECT_EQ(DireccionGeocodificada::fromGoogleGeocodingJson(formateada, 0, 0).direccionFormulario(),
              QStringLiteral("Zócalo, Coordenadas: 0.0000, 0.0000"));

    Json malo = Json::object();
    // First a bare string where the list of types belongs, then a numeric long_name: both must
    // throw instead of being skipped.
    malo["address_components"] = Json::array({Json{{"types", "route"}}});
    EXPECT_THROW(DireccionGeocodificada::fromGoogleGeocodingJson(malo, 0, 0), core::TypeError);
    malo["address_components"] = Json::array({Json{{"types", Json::array({"route"})}, {"long_name", 5}}});
    EXPECT_THROW(DireccionGeocodificada::fromGoogleGeocodingJson(malo, 0, 0), core::TypeError);
}

} // namespace
} // namespace korvel::data
