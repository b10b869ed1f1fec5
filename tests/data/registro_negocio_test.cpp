// Registering a business against the stand-in over HTTP: the owner's request and its repeat, a branch, the direct
// creation, the phone rules, and the stand-in's refusals (admin of another's business, an unblocked insert, an
// owner's unblock). Then the geocoding service: result choice, colonia, fallback and the request's encoding.

#include "app/core/errors/korvel_exception.h"
#include "app/data/datasources/remote/registro_negocio_remote_data_source.h"
#include "app/data/services/geocoding_service.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_query.h"
#include "app/platform/http/curl_http_client.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/scripted_http_server.h"
#include "tests/support/test_business.h"

#include <QRandomGenerator>
#include <QUuid>

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using core::json::Json;

// Drives the registration data source and the geocoding service through their public calls.
// Registration tests act as a given user through a client with a minted token, and use a direct
// SQL connection to plant profiles and staff and to read back what was stored. Their fixture first
// makes sure the business kinds exist. Most geocoding tests talk to a scripted server that plays
// both geocoders, told apart by path prefix; the last one queries the local platform's demo
// places.
localplatform::PgConnection pg() {
    return localplatform::PgConnection(test::localPlatform().databaseUrl.toStdString());
}

// A new user id per call keeps rows from earlier tests or runs out of the per-owner counts.
QString nuevoUid() {
    return u"uid-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Leaving negocio empty mints a token for someone who has no business yet, as on a first request;
// passing an id gives the token of a user who already belongs to one.
std::shared_ptr<platform::BackendClient> clienteDe(const QString& uid, const QString& negocio = {}) {
    const auto& lp = test::localPlatform();
    return test::backendClientFor(lp.supabaseUrl.toStdString(), lp.mintBackendToken(uid, negocio).toStdString(), 5s);
}

// Values are matched to the fields by position, so reordering SolicitudNegocio would shift them.
// The phone is deliberately in typed form, and its kind is one the fixture inserts.
SolicitudNegocio solicitud(const QString& nombre) {
    return {nombre,  u"Av. Insurgentes Sur 1234, Col. Del Valle"_s, u"55 1234-5678"_s, u"restaurante"_s, 19.3867,
            -99.1707};
}

// No row and a NULL cell both give an empty string, so a missing value shows up as a plain
// mismatch. The row count is tested first because isNull(0, 0) needs a row to look at.
std::string valor(localplatform::PgConnection& db, const std::string& sql, const localplatform::PgParams& args) {
    const auto filas = db.exec(sql, args);
    return filas.rows() == 0 || filas.isNull(0, 0) ? std::string() : filas.text(0, 0);
}

class RegistroNegocioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto db = pg();
        // The conflict clause lets the suite run again on a database that already holds these
        // kinds.
        db.exec("insert into tipos_negocio (id_tipo_negocio, nombre) values ('restaurante', 'Restaurante'), "
                "('autolavado', 'Autolavado'), ('zapateria', 'Zapatería') on conflict do nothing");
    }
};

TEST(RegistroTelefonoTest, PhonesNormaliseToTheirStoredForm) {
    const struct {
        QString escrito;
        QString esperado;
    } casos[] = {{u"55 1234-5678"_s, u"+525512345678"_s},
                 {u"(55) 1234 5678"_s, u"+525512345678"_s},
                 {u"+52 55 1234 5678"_s, u"+525512345678"_s},
                 {u"55-1234-567a"_s, u"551234567a"_s}, // ten characters, not all digits: no prefix
                 {u"123"_s, u"123"_s}};
    for (const auto& caso : casos) {
        // Spaces, hyphens and brackets go first, and ten remaining digits gain +52: "(55) 1234
        // 5678" becomes 5512345678, then +525512345678. A number already written with +52 only
        // loses its spaces, and "123" is too short for a prefix.
        EXPECT_EQ(RegistroNegocioRemoteDataSource::normalizarTelefono(caso.escrito), caso.esperado)
            << caso.escrito.toStdString();
    }
}

TEST_F(RegistroNegocioTest, AnOwnersRequestIsStoredBlockedAndARepeatReusesIt) {
    const QString uid = nuevoUid();
    RegistroNegocioRemoteDataSource registro(clienteDe(uid));
    const auto tipos = registro.tiposNegocio();
    // The fixture guarantees three kinds, so the loop below has neighbours to compare and cannot
    // pass on an empty list.
    ASSERT_GE(tipos.size(), 3u);
    for (std::size_t i = 1; i < tipos.size(); ++i) {
        EXPECT_GE(tipos[i - 1].nombre.localeAwareCompare(tipos[i].nombre), 0) << "kinds from Z to A";
    }
    // Only the user id is given; with the other account fields empty, the profile's name is built
    // from the business, as "Admin Taquería Nueva".
    const CuentaSolicitante cuenta{uid, {}, {}, {}};
    const QString id = registro.solicitarNegocio(solicitud(u"Taquería Nueva"_s), cuenta);
    auto db = pg();
    EXPECT_EQ(valor(db, "select bloqueado::text from negocios where id = $1", {id.toStdString()}), "true");
    EXPECT_EQ(valor(db, "select telefono from negocios where id = $1", {id.toStdString()}), "+525512345678");
    // In SQL a NULL in any joined column makes the whole text NULL, which valor turns into an
    // empty string, so one comparison covers all four columns.
    EXPECT_EQ(valor(db,
                    "select id_negocio || ' ' || rol || ' ' || telefono || ' ' || display_name from profiles "
                    "where id = $1",
                    {uid.toStdString()}),
              id.toStdString() + " admin 55 1234-5678 Admin Taquería Nueva")
        << "the profile keeps the phone as typed";

    // Sent again (after a later failure, say): the same business, its first data kept.
    auto otra = solicitud(u"Otro Nombre"_s);
    // The repeat goes through a new data source whose token now names the business, so the reuse
    // cannot depend on anything remembered by the first object.
    EXPECT_EQ(RegistroNegocioRemoteDataSource(clienteDe(uid, id)).solicitarNegocio(otra, cuenta), id);
    EXPECT_EQ(valor(db, "select count(*)::text from negocios where id_profile = $1", {uid.toStdString()}), "1");
    EXPECT_EQ(valor(db, "select nombre from negocios where id = $1", {id.toStdString()}), "Taquería Nueva");
}

TEST_F(RegistroNegocioTest, APhoneHeldByAnotherAccountIsRefusedAndABranchIsStoredBlocked) {
    const auto negocio = test::createTestBusiness(u"Sucursales Prueba"_s);
    auto db = pg();
    const QString empleado = nuevoUid();
    // The random part runs from 10000000 to 99999998, so it has eight digits, and with 55 in front
    // the national number has ten.
    const std::string telefono = "+5255" + std::to_string(10000000 + QRandomGenerator::global()->bounded(89999999));
    db.exec("insert into profiles (id, display_name, telefono, rol, id_negocio) values ($1, 'Caja', $2, 'cajero', $3)",
            {empleado.toStdString(), telefono, negocio.id.toStdString()});
    RegistroNegocioRemoteDataSource registro(clienteDe(negocio.owner, negocio.id));
    auto pedida = solicitud(u"Centro"_s);
    // Dropping the first three characters, "+52", leaves the ten digits a person would type.
    // Normalising them gives back the employee's stored number, which is what makes the two clash.
    pedida.telefonoEscrito = QString::fromStdString(telefono.substr(3));
    try {
        // A try block is used because the message matters as well as the type. If the call does
        // not throw, FAIL() ends the test here.
        registro.solicitarSucursal(pedida, {negocio.owner, {}, {}, {}});
        FAIL() << "the phone belongs to another account";
    } catch (const core::KorvelException& e) {
        EXPECT_EQ(e.message(), u"El número de teléfono ya está registrado en otra cuenta."_s);
    }
    // Only the phone changes, so the success that follows shows that the number alone caused the
    // refusal.
    pedida.telefonoEscrito = u"5598765432"_s;
    const QString sucursal = registro.solicitarSucursal(pedida, {negocio.owner, {}, {}, {}});
    EXPECT_EQ(
        valor(db, "select bloqueado::text || ' ' || id_profile from negocios where id = $1", {sucursal.toStdString()}),
        "true " + negocio.owner.toStdString());
}

TEST_F(RegistroNegocioTest, TheStandInKeepsApprovalAndAdministrationToThoseEntitled) {
    const auto negocio = test::createTestBusiness(u"Reglas Registro"_s);
    auto db = pg();
    auto dueno = clienteDe(negocio.owner, negocio.id);
    // An owner cannot approve their own business, nor store one approved.
    db.exec("update negocios set bloqueado = true where id = $1", {negocio.id.toStdString()});
    EXPECT_ANY_THROW(
        dueno->from("negocios").update({{"bloqueado", false}}).eq("id", negocio.id.toStdString()).execute());
    const std::string otro = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    // Unlike the update, this insert is not rejected: the row is stored, but the false it sends
    // for bloqueado is read back as true.
    dueno->from("negocios")
        .insert({{"id", otro},
                 {"nombre", "Sin aprobar"},
                 {"id_profile", negocio.owner.toStdString()},
                 {"bloqueado", false}})
        .execute();
    EXPECT_EQ(valor(db, "select bloqueado::text from negocios where id = $1", {otro}), "true");

    // A staff member of the business may not make their own profile its administrator.
    const QString cajero = nuevoUid();
    db.exec("insert into profiles (id, display_name, rol) values ($1, 'Cajera', 'cajero')", {cajero.toStdString()});
    // The staff row already says admin while the profile says cajero, so the refusal below shows
    // that a staff role does not entitle someone to become administrator in profiles.
    db.exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol, roles) values ($1, $2, 'Cajera', 'admin', "
            "'{admin}')",
            {cajero.toStdString(), negocio.id.toStdString()});
    EXPECT_ANY_THROW(clienteDe(cajero, negocio.id)
                         ->from("profiles")
                         .update({{"rol", "admin"}, {"id_negocio", negocio.id.toStdString()}})
                         .eq("id", cajero.toStdString())
                         .execute());

    // Direct creation: super administrators only, and what they create is active.
    RegistroNegocioRemoteDataSource comoDueno(dueno);
    auto directo = solicitud(u"Directo"_s);
    EXPECT_ANY_THROW(comoDueno.crearNegocioDirecto(directo));
    const QString soporte = nuevoUid();
    // The super administrator role is planted in the profile row; the token minted for this user
    // carries only the uid and an empty business.
    db.exec("insert into profiles (id, display_name, rol) values ($1, 'Soporte', 'super_admin')",
            {soporte.toStdString()});
    RegistroNegocioRemoteDataSource comoSoporte(clienteDe(soporte));
    // Without its hyphens this is 551234, six digits, so it gets no prefix and is refused.
    directo.telefonoEscrito = u"55-12-34"_s;
    EXPECT_THROW(comoSoporte.crearNegocioDirecto(directo), core::KorvelException) << "short after normalising";
    directo.telefonoEscrito = u"(55) 1111 2222"_s;
    const auto id = comoSoporte.crearNegocioDirecto(directo);
    ASSERT_TRUE(id.has_value());
    // The ten digits of "(55) 1111 2222" are stored with +52, and bloqueado is false because a
    // direct creation needs no later approval.
    EXPECT_EQ(valor(db, "select bloqueado::text || ' ' || telefono from negocios where id = $1", {id->toStdString()}),
              "false +525511112222");
}

// --- geocoding

struct ServicioGuionado {
    // Must be assigned before the first request, since calling an empty std::function throws. The
    // server's handler looks it up on each request, so a test can set it after the object is
    // built.
    std::function<void(const test::RecordedRequest&, test::ScriptedConnection&)> responder;
    // The handler captures this, so an instance must stay where it was built; a copy or a move
    // would leave it pointing at the old object.
    test::ScriptedHttpServer servidor{
        [this](const test::RecordedRequest& r, test::ScriptedConnection& c) { responder(r, c); }};
    // Declared after the server because its addresses come from servidor.url(), and members are
    // initialised in declaration order.
    GeocodingService servicio{std::make_shared<platform::CurlHttpClient>(),
                              {servidor.url() + "/g", "clave-mapas", servidor.url() + "/n", "ayuda@korvel.local"}};
};

Json componente(const char* nombre, std::initializer_list<const char*> tipos) {
    return {{"long_name", nombre}, {"short_name", nombre}, {"types", Json(tipos)}};
}

TEST(GeocodingServiceTest, ChoosesThePremiseAndFindsTheColoniaAnywhereInTheReply) {
    ServicioGuionado s;
    s.responder = [](const test::RecordedRequest& r, test::ScriptedConnection& c) {
        // The premise comes last in the list yet supplies street and number, so choosing simply
        // the first result would give "Calle Uno". It has no colonia, so that comes from the
        // second result, with the spaces around "Roma Norte" trimmed.
        Json resultados = Json::array(
            {{{"types", {"route"}}, {"address_components", Json::array({componente("Calle Uno", {"route"})})}},
             {{"types", {"locality"}},
              {"address_components", Json::array({componente("  Roma Norte ", {"sublocality_level_2"})})}},
             {{"types", {"premise"}},
              {"formatted_address", "Edificio 3, CDMX"},
              {"address_components",
               Json::array({componente("Calle Tres", {"route"}), componente("7", {"street_number"}),
                            componente("Ciudad de México", {"administrative_area_level_1"})})}}});
        EXPECT_EQ(r.path(), "/g/maps/api/geocode/json");
        c.respond(200, Json({{"status", "OK"}, {"results", resultados}}).dump());
    };
    const auto d = s.servicio.reverseGeocode(19.5, -99.0);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->calle, u"Calle Tres"_s);
    EXPECT_EQ(d->numero, u"7"_s);
    EXPECT_EQ(d->colonia, u"Roma Norte"_s);
    EXPECT_DOUBLE_EQ(d->latitud, 19.5) << "the point asked for, never the result's";
    // The comma between the coordinates is encoded as %2C, and the whole number -99 is sent as
    // -99.0.
    EXPECT_EQ(s.servidor.requests().at(0).query(), "latlng=19.5%2C-99.0&key=clave-mapas&language=es");
}

TEST(GeocodingServiceTest, AReplyThatIsNotOkFallsBackToTheOpenGeocoder) {
    // Each case breaks the first geocoder in a different way: a status other than OK, a missing
    // results list, an HTTP error, and a body that does not parse. All must lead to the same
    // fallback address.
    const struct {
        const char* caso;
        int status;
        std::string cuerpo;
    } casos[] = {{"refused key", 200, R"({"status":"REQUEST_DENIED","results":[]})"},
                 {"no results", 200, R"({"status":"ZERO_RESULTS"})"},
                 {"server error", 500, "oops"},
                 {"not json", 200, "<html>"}};
    for (const auto& caso : casos) {
        ServicioGuionado s;
        // Capturing by reference is sound because the server in s is destroyed at the end of each
        // pass, while caso still exists.
        s.responder = [&](const test::RecordedRequest& r, test::ScriptedConnection& c) {
            if (r.path() == "/g/maps/api/geocode/json") {
                c.respond(caso.status, caso.cuerpo);
                return;
            }
            EXPECT_EQ(r.header("User-Agent").value_or(""), "KorvelQuillmar/1.0 (ayuda@korvel.local)");
            // There is no city field, so town supplies it. The colonia has to be taken from the
            // "Fracc. Las Palmas" part of display_name, without its prefix.
            c.respond(200, R"({"display_name":"Lote 4, Fracc. Las Palmas, Tampico",
                               "address":{"town":"Tampico","city_district":"Tampico","road":"Calle 8"}})");
        };
        const auto d = s.servicio.reverseGeocode(22.25, -97.87);
        ASSERT_TRUE(d.has_value()) << caso.caso;
        EXPECT_EQ(d->ciudad, u"Tampico"_s) << caso.caso;
        EXPECT_EQ(d->colonia, u"Las Palmas"_s) << "a district equal to the city is no colonia: " << caso.caso;
        EXPECT_EQ(d->calle, u"Calle 8"_s);
    }
}

TEST(GeocodingServiceTest, PlaceSearchEncodesItsTextAndFailuresGiveNothing) {
    ServicioGuionado s;
    s.responder = [](const test::RecordedRequest& r, test::ScriptedConnection& c) {
        if (r.path() == "/g/maps/api/place/autocomplete/json") {
            c.respond(200, R"({"predictions":[{"description":"Parque Hundido, CDMX","place_id":"p1"}]})");
        } else {
            c.respond(404, "{}");
        }
    };
    const auto lugares = s.servicio.buscarLugares(u"Av. Álvaro & 5"_s);
    ASSERT_EQ(lugares.size(), 1u);
    // The ampersand must become %26, or it would end the input parameter early. The accented
    // letter is sent as its two UTF-8 bytes, %C3%81, and each space as %20.
    EXPECT_EQ(s.servidor.requests().at(0).query(),
              "input=Av.%20%C3%81lvaro%20%26%205&key=clave-mapas&components=country%3Amx&language=es");
    // The script answers 404 for this path, and the service must report that as an empty optional
    // instead of an exception.
    EXPECT_FALSE(s.servicio.obtenerDetalleLugar(u"p1"_s).has_value());
}

TEST(GeocodingServiceTest, TheStandInAnswersFromItsDemoPlaces) {
    const auto& lp = test::localPlatform();
    const std::string base = lp.supabaseUrl.toStdString();
    // Both geocoders are reached through the one local server, with each public host name used as
    // a path prefix.
    GeocodingService servicio(std::make_shared<platform::CurlHttpClient>(),
                              {base + "/maps.googleapis.com", "local-maps-key", base + "/nominatim.openstreetmap.org",
                               "soporte@korvel.local"});
    const auto d = servicio.reverseGeocode(19.3868, -99.1706);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->direccionFormulario(),
              u"Avenida Insurgentes Sur 1234, Col. Del Valle, Ciudad de México, CDMX, C.P. 03100"_s);
    const auto lugares = servicio.buscarLugares(u"parque"_s);
    ASSERT_EQ(lugares.size(), 1u);
    // A prediction without place_id gives an empty string here rather than an exception, and the
    // assertion on the detail then decides.
    const auto detalle = servicio.obtenerDetalleLugar(QString::fromStdString(lugares[0].value("place_id", "")));
    ASSERT_TRUE(detalle.has_value());
    // The latitude has been through JSON text, so it is compared with a small tolerance instead of
    // exactly.
    EXPECT_NEAR((*detalle)["geometry"]["location"]["lat"].get<double>(), 19.3787, 1e-9);
    EXPECT_FALSE(servicio.reverseGeocode(25.0, -100.0).has_value()) << "far from every demo place";
}

} // namespace
} // namespace korvel::data
