// The stock assistant against the stand-in (real HTTP, real PostgreSQL): the request the AI proxy receives, how
// its reply is read, and the confirmation writing only availability by id within the business, also when another
// terminal changed the catalogue meanwhile or a reply lands while it runs.

#include "app/core/errors/korvel_exception.h"
#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/repositories/catalogo/catalogo_repository_impl.h"
#include "app/data/services/ai_stock_service.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/presentation/providers/ai_chat_stock_provider.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/event_wait.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using core::json::Json;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Each test works on its own business, whose id prefixes the ids of the seeded rows. Two proxies
// stand between client and services, one before the AI function and one before the catalogue's
// backend, so a test can answer, delay or reject calls to one without touching the other. Results
// are then read straight from PostgreSQL, past the proxies and the device's copy.
class AiStockStandInTest : public testing::Test {
protected:
    void SetUp() override {
        negocio = createTestBusiness(QStringLiteral("Alitas del Puerto"));
        n = negocio.id.toStdString();
        http = std::make_shared<platform::CurlHttpClient>();
        proxyFunciones = std::make_unique<FaultProxy>(localPlatform().firebaseFunctionsUrl.toStdString());
        proxyBackend = std::make_unique<FaultProxy>(localPlatform().supabaseUrl.toStdString());
        auto db = pg();
        // Alitas holds its own stock of 8 and has no sizes. Refresco has 0 of its own and keeps
        // its stock in the two sizes added next.
        db.exec("insert into productos (id, id_negocio, nombre, precio_base, controlar_stock, en_stock) values "
                "($1 || '-alitas', $1, 'Alitas', 120.5, true, 8), ($1 || '-refresco', $1, 'Refresco', 28, true, 0)",
                {n});
        db.exec("insert into producto_variantes (id_variante, id_producto, nombre_variante, precio, stock) values "
                "($1 || '-chico', $1 || '-refresco', 'Chico', 28, 5), ($1 || '-grande', $1 || '-refresco', 'Grande', "
                "35.5, 4)",
                {n});
        db.exec("insert into grupos_modificadores (id, id_negocio, nombre, min_selecciones, max_selecciones, "
                "vincular_cantidad) values ($1 || '-salsas', $1, 'Salsas', 1, 2, true)",
                {n});
        db.exec("insert into opciones_modificadores (id, id_grupo, nombre, precio_adicional, disponible) values "
                "($1 || '-bufalo', $1 || '-salsas', 'Salsa búfalo', 10.5, true), "
                "($1 || '-ranch', $1 || '-salsas', 'Ranch', 0.01, true)",
                {n});
        // Ties the sauces to Alitas, so an option's availability shows in two places: in its group
        // and in the product that carries the group.
        db.exec("insert into producto_grupos_modificadores (id_producto, id_grupo) values ($1 || '-alitas', "
                "$1 || '-salsas')",
                {n});
    }

    static localplatform::PgConnection pg() {
        return localplatform::PgConnection(localPlatform().databaseUrl.toStdString());
    }
    // Runs a query whose $1 is the business id and gives the first column of the first row as
    // text. Queries that check several columns join them into one.
    std::string valor(const std::string& sql) const { return pg().exec(sql, {n}).text(0, 0); }

    std::shared_ptr<data::AiStockService> servicio() {
        const std::string token = localPlatform().mintIdToken(negocio.owner).toStdString();
        const std::string base = localPlatform().firebaseFunctionsUrl.toStdString();
        const std::string ruta = base.substr(base.find('/', base.find("//") + 2));
        // The token is minted once and captured. The provider ignores its bool argument, so it
        // hands out the same token however it is asked.
        auto funciones = std::make_shared<platform::FunctionsClient>(http, proxyFunciones->url() + ruta,
                                                                     [token](bool) { return std::optional(token); });
        return std::make_shared<data::AiStockService>(funciones, 20s);
    }

    // Each call gives a new repository, but all of them share one store and one local data source,
    // opened on first use. What one leaves in the device's copy is therefore there for the next.
    // The last argument receives tasks and drops them, so nothing handed to it runs.
    std::shared_ptr<data::CatalogoRepositoryImpl> repositorio() {
        if (!_store) {
            _store = data::openLocalObjectStore(_dir.filePath(QStringLiteral("default.sqlite")));
            _local = std::make_shared<data::CatalogoLocalDataSource>(*_store);
        }
        return std::make_shared<data::CatalogoRepositoryImpl>(backendClientFor(proxyBackend->url(), negocio.token, 10s),
                                                              _local, [](std::function<void()>) {});
    }

    // The next reply of the proxy, once.
    void responder(const Json& data) {
        FaultRule regla;
        regla.match.pathContains = "cf22AiProxy";
        regla.mode = FaultMode::canned;
        regla.status = 200;
        // The outer result is the envelope of the function's reply; the data inside it is the key
        // that leerRespuesta looks for.
        regla.body = Json{{"result", {{"data", data}}}}.dump();
        proxyFunciones->addRule(regla);
    }

    // Builds one proposed change. The id gets the business prefix that the seeded rows have,
    // except that an empty id stays empty, so a test can send a change that names nothing.
    Json cambio(const std::string& tipo, const std::string& id, const std::string& accion = "desactivado") const {
        return {{"tipo", tipo}, {"id", id.empty() ? id : n + "-" + id}, {"accion", accion}, {"nombre", id}};
    }

    // Waits for two new messages, the question and its answer. A failure also arrives as a
    // message, so true means that the exchange ended, not that it went well.
    bool enviar(ui::AIChatStockProvider& h, const QString& texto) {
        const auto antes = h.mensajes().size();
        h.enviarMensaje(repositorio(), negocio.id, texto);
        return waitUntil([&] { return !h.isLoading() && h.mensajes().size() == antes + 2; }, 30s);
    }

    // Gives the count passed to the callback, or -1 if none came in time. A failed confirmation
    // calls back too, with 0. Waiting for isLoading as well lets the next step start with nothing
    // outstanding.
    int confirmar(ui::AIChatStockProvider& h) {
        std::optional<int> r;
        h.confirmarCambiosPendientes(repositorio(), negocio.id, [&](int c) { r = c; });
        EXPECT_TRUE(waitUntil([&] { return r.has_value() && !h.isLoading(); }, 30s));
        return r.value_or(-1);
    }

    TestBusiness negocio;
    // The business id as std::string, for SQL parameters and for building row ids.
    std::string n;
    std::shared_ptr<platform::CurlHttpClient> http;
    std::unique_ptr<FaultProxy> proxyFunciones;
    std::unique_ptr<FaultProxy> proxyBackend;

private:
    // Members go in reverse order: the data source built on the store first, then the store, and
    // last the directory that holds its file.
    QTemporaryDir _dir;
    std::unique_ptr<platform::LocalStore> _store;
    std::shared_ptr<data::CatalogoLocalDataSource> _local;
};

// Needs no fixture, because the reply is read from a value already in memory. A missing text gives
// a fixed sentence, a number becomes text, and data that is not a map counts as empty. A null
// propuesta_cambios counts as missing, so the older key is then used.
TEST(AiStockServiceTest, repliesAreReadAsTheirPayloadSays) {
    const Json a = {{"tipo", "producto"}, {"id", "a"}};
    const Json b = {{"tipo", "modificador"}, {"id", "b"}};
    const struct {
        const char* nombre;
        Json resultado;
        QString respuesta;
        std::size_t cambios;
    } casos[] = {
        {"completa", {{"data", {{"respuesta", "Listo"}, {"propuesta_cambios", {a, b}}}}}, u"Listo"_s, 2},
        {"sinRespuesta",
         {{"data", {{"propuesta_cambios", {a}}}}},
         u"Revisa los cambios propuestos antes de confirmarlos."_s,
         1},
        {"dataNoMapa", {{"data", "hola"}}, u"Revisa los cambios propuestos antes de confirmarlos."_s, 0},
        {"sinData", Json::object(), u"Revisa los cambios propuestos antes de confirmarlos."_s, 0},
        {"respuestaNumero", {{"data", {{"respuesta", 12}}}}, u"12"_s, 0},
        // The older key counts only without the newer one.
        {"soloRealizados",
         {{"data", {{"cambios_realizados", {a}}}}},
         u"Revisa los cambios propuestos antes de confirmarlos."_s,
         1},
        {"ambas",
         {{"data", {{"propuesta_cambios", {b}}, {"cambios_realizados", {a, b}}}}},
         u"Revisa los cambios propuestos antes de confirmarlos."_s,
         1},
        {"propuestaNula",
         {{"data", {{"propuesta_cambios", nullptr}, {"cambios_realizados", {a}}}}},
         u"Revisa los cambios propuestos antes de confirmarlos."_s,
         1},
        // Elements that are not maps are dropped.
        {"mezcla",
         {{"data", {{"propuesta_cambios", {a, "x", 3, nullptr, b}}}}},
         u"Revisa los cambios propuestos antes de confirmarlos."_s,
         2},
    };
    for (const auto& c : casos) {
        const auto r = data::AiStockService::leerRespuesta(c.resultado);
        EXPECT_EQ(r.respuesta, c.respuesta) << c.nombre;
        EXPECT_EQ(r.cambiosRealizados.size(), c.cambios) << c.nombre;
    }
    // A missing list is accepted, but a list key holding another kind of value throws, and so does
    // a result that is not a map. Reading these as "no changes" would hide a malformed reply.
    for (const Json& malo : {Json::array(), Json("texto"), Json{{"data", {{"propuesta_cambios", "a"}}}},
                             Json{{"data", {{"cambios_realizados", {{"k", 1}}}}}}}) {
        EXPECT_THROW(data::AiStockService::leerRespuesta(malo), core::KorvelException) << malo.dump();
    }
    // A reply proposing more than the set number keeps only that many.
    Json muchos = Json::array();
    // The 80 entries must stay above kMaxCambios: with a limit of exactly 80 the check would pass
    // without anything being cut.
    for (int i = 0; i < 80; ++i) {
        muchos.push_back(a);
    }
    EXPECT_EQ(data::AiStockService::leerRespuesta({{"data", {{"propuesta_cambios", muchos}}}}).cambiosRealizados.size(),
              data::AiStockService::kMaxCambios);
}

TEST_F(AiStockStandInTest, theRequestCarriesTheTrimmedQuestionAndTheDigest) {
    auto s = servicio();
    // Nothing to ask: no call at all.
    EXPECT_EQ(s->procesarMensajeStock({}, {{u"user"_s, u"   "_s}}, {}).respuesta,
              u"Escribe qué producto o ingrediente deseas actualizar."_s);
    // The request list is still empty, so the answer to a blank question was made on the device.
    EXPECT_TRUE(proxyFunciones->requests().empty());

    responder({{"respuesta", "Hecho"}});
    auto repo = repositorio();
    const auto productos = repo->getProductos(negocio.id);
    const auto grupos = repo->getGruposModificadores(negocio.id);
    // Of the three entries only the first is a user's text with something in it. The blank one at
    // the end must not hide it, and the model's entry must not be sent as the question.
    const auto r = s->procesarMensajeStock(
        grupos, {{u"user"_s, u"  se acabó la salsa búfalo  "_s}, {u"model"_s, u"{}"_s}, {u"user"_s, u" "_s}},
        productos);
    EXPECT_EQ(r.respuesta, u"Hecho"_s);
    const auto pedidos = proxyFunciones->requests();
    ASSERT_EQ(pedidos.size(), 1U);
    const Json enviado = Json::parse(pedidos[0].body)["data"];
    // Counting the fields catches extra ones: mode, message and catalog are all that travels.
    EXPECT_EQ(enviado.size(), 3U);
    EXPECT_EQ(enviado["mode"], "stock_pos");
    EXPECT_EQ(enviado["message"], "se acabó la salsa búfalo");
    const Json& alitas = enviado["catalog"]["productos"][0];
    EXPECT_EQ(alitas["nombre"], "Alitas");
    // The kind of number matters, not only its value: a product's stock goes as a floating-point
    // number even when it is a whole 8, while a size's stock goes as an integer.
    EXPECT_TRUE(alitas["en_stock"].is_number_float()) << alitas.dump();
    EXPECT_TRUE(alitas["activo"].is_boolean());
    const Json& variantes = enviado["catalog"]["productos"][1]["variantes"];
    ASSERT_EQ(variantes.size(), 2U);
    // Either order of the two sizes is accepted.
    for (const Json& v : variantes) {
        EXPECT_TRUE(v["stock"].is_number_integer()) << v.dump();
        EXPECT_TRUE(v["id"] == n + "-chico" || v["id"] == n + "-grande") << v.dump();
    }
    const Json& salsas = enviado["catalog"]["modificadores"][0];
    EXPECT_EQ(salsas["grupo"], "Salsas");
    EXPECT_EQ(salsas["opciones"][0]["nombre"], "Salsa búfalo");
    EXPECT_EQ(salsas["opciones"][0]["activo"], true);
}

TEST_F(AiStockStandInTest, theStandInProposesAndTheConfirmationWritesOnlyAvailability) {
    ui::AIChatStockProvider h(servicio());
    ASSERT_TRUE(enviar(h, u"Se acabó la salsa búfalo y el refresco grande"_s));
    ASSERT_EQ(h.cambiosPendientes().size(), 2U) << h.mensajes().back().texto.toStdString();
    EXPECT_EQ(h.historial().size(), 2U);
    // The model's turn is kept in the history as JSON under the older key cambios_realizados, not
    // as the sentence shown on screen.
    EXPECT_EQ(Json::parse(h.historial()[1].text.toStdString())["cambios_realizados"].size(), 2U);
    // Nothing written before "Confirmar".
    EXPECT_EQ(valor("select disponible::text from opciones_modificadores where id = $1 || '-bufalo'"), "true");

    EXPECT_EQ(confirmar(h), 2);
    EXPECT_TRUE(h.cambiosPendientes().empty());
    EXPECT_EQ(h.mensajes().back().texto, u"✅ Se aplicaron 2 cambio(s) correctamente en el catálogo."_s);
    EXPECT_EQ(valor("select disponible::text from opciones_modificadores where id = $1 || '-bufalo'"), "false");
    // Unavailable is stored differently by kind: an option has its flag set to false, while a size
    // has its stock set to 0.
    EXPECT_EQ(valor("select stock::text from producto_variantes where id_variante = $1 || '-grande'"), "0");
    // The group and the option keep everything else.
    EXPECT_EQ(valor("select concat_ws('|', nombre, precio_adicional, id_grupo) from opciones_modificadores "
                    "where id = $1 || '-bufalo'"),
              "Salsa búfalo|10.5|" + n + "-salsas");
    // Joined by concat_ws a boolean prints as t, whereas the ::text cast above prints true;
    // expected values have to follow the form used in the query.
    EXPECT_EQ(valor("select concat_ws('|', min_selecciones, max_selecciones, vincular_cantidad) from "
                    "grupos_modificadores where id = $1 || '-salsas'"),
              "1|2|t");
    // The device's copy follows, in the groups and in the products that carry them.
    auto repo = repositorio();
    const auto grupos = repo->getGruposModificadores(negocio.id);
    ASSERT_EQ(grupos.size(), 1U);
    EXPECT_FALSE(grupos[0].opciones[0].disponible);
    for (const auto& p : repo->getProductos(negocio.id)) {
        if (p.nombre == u"Alitas"_s) {
            ASSERT_EQ(p.gruposPersonalizacion.size(), 1U);
            EXPECT_FALSE(p.gruposPersonalizacion[0].opciones[0].disponible);
        }
    }
}

TEST_F(AiStockStandInTest, confirmingStoresEachKindAndSkipsWhatMatchesNothing) {
    ui::AIChatStockProvider h(servicio());
    // Eight proposals, five of them applied: Alitas off, Chico off, Grande on, Ranch off and Chico
    // once more without an accion. The other three match nothing: bebida is not a known kind, one
    // id is empty, and one names no product of this business. The count is of changes, not rows,
    // so Chico counts twice.
    responder({{"respuesta", "Propongo cambios"},
               {"propuesta_cambios",
                {cambio("producto", "alitas"), cambio("variante", "chico"), cambio("variante", "grande", "activado"),
                 cambio("modificador", "ranch"), cambio("bebida", "alitas"), cambio("producto", ""),
                 cambio("producto", "de-otro-negocio"), Json{{"tipo", "variante"}, {"id", n + "-chico"}}}}});
    ASSERT_TRUE(enviar(h, u"varios"_s));
    // Proposals that match nothing are pending too; they are sorted out at confirmation, not when
    // the reply is read.
    ASSERT_EQ(h.cambiosPendientes().size(), 8U);
    EXPECT_EQ(confirmar(h), 5);
    // Turning a product off changes two columns, activo and en_stock. The cast to float8 prints a
    // plain 0 even if the column keeps decimals.
    EXPECT_EQ(valor("select concat_ws('|', activo, en_stock::float8) from productos where id = $1 || '-alitas'"),
              "f|0");
    // Two changes to sizes of one product both hold; the last word on "Chico" is the one without "accion".
    EXPECT_EQ(valor("select stock::text from producto_variantes where id_variante = $1 || '-chico'"), "99");
    // Turning a size on writes 99 whatever it held before, here 4. Chico ends at 99 as well, since
    // a change without accion counts as turning on.
    EXPECT_EQ(valor("select stock::text from producto_variantes where id_variante = $1 || '-grande'"), "99");
    EXPECT_EQ(valor("select disponible::text from opciones_modificadores where id = $1 || '-ranch'"), "false");

    // Bringing a product back gives it stock 1; a reply with no match at all empties the list all the same.
    responder({{"propuesta_cambios", {cambio("producto", "alitas", "activado")}}});
    ASSERT_TRUE(enviar(h, u"ya hay alitas"_s));
    EXPECT_EQ(confirmar(h), 1);
    EXPECT_EQ(valor("select concat_ws('|', activo, en_stock::float8) from productos where id = $1 || '-alitas'"),
              "t|1");
    responder({{"propuesta_cambios", {cambio("modificador", "nada")}}});
    ASSERT_TRUE(enviar(h, u"se acabó nada"_s));
    EXPECT_EQ(confirmar(h), 0);
    EXPECT_EQ(h.mensajes().back().texto,
              u"\u26A0\uFE0F No se encontraron coincidencias exactas para aplicar los cambios."_s);
    EXPECT_TRUE(h.cambiosPendientes().empty());
    // Nothing pending: 0 and no message.
    const auto mensajes = h.mensajes().size();
    EXPECT_EQ(confirmar(h), 0);
    EXPECT_EQ(h.mensajes().size(), mensajes);
}

TEST_F(AiStockStandInTest, aSizeAddedOnAnotherTerminalSurvivesAConfirmation) {
    ui::AIChatStockProvider h(servicio());
    // The device's copy is read (and kept) before the other terminal adds a size.
    (void)repositorio()->getProductos(negocio.id);
    // Goes straight to the database, so the device's copy still knows two sizes. A confirmation
    // that replaced all sizes from that copy would lose Mediano; changing only the size named
    // leaves its 7 as it is.
    pg().exec("insert into producto_variantes (id_variante, id_producto, nombre_variante, precio, stock) values "
              "($1 || '-mediano', $1 || '-refresco', 'Mediano', 31, 7)",
              {n});
    responder({{"propuesta_cambios", {cambio("variante", "chico")}}});
    ASSERT_TRUE(enviar(h, u"se acabó el refresco chico"_s));
    EXPECT_EQ(confirmar(h), 1);
    EXPECT_EQ(valor("select concat_ws('|', activo, stock) from producto_variantes where id_variante = $1 || "
                    "'-mediano'"),
              "t|7");
    EXPECT_EQ(valor("select stock::text from producto_variantes where id_variante = $1 || '-chico'"), "0");
}

TEST_F(AiStockStandInTest, aReplyLandingDuringAConfirmationIsNotApplied) {
    ui::AIChatStockProvider h(servicio());
    responder({{"propuesta_cambios", {cambio("modificador", "bufalo")}}});
    ASSERT_TRUE(enviar(h, u"se acabó la búfalo"_s));
    // The confirmation's write waits at the proxy while the next reply lands.
    FaultRule lenta;
    // Only a PATCH on the options table is held for three seconds. The question goes through the
    // other proxy, so its reply can overtake the write.
    lenta.match.method = "PATCH";
    lenta.match.pathContains = "opciones_modificadores";
    lenta.mode = FaultMode::delay;
    lenta.delay = 3s;
    proxyBackend->addRule(lenta);
    std::optional<int> escritos;
    // Returns before the write is done; the count comes later through the callback, which is why
    // escritos is still empty further down.
    h.confirmarCambiosPendientes(repositorio(), negocio.id, [&](int c) { escritos = c; });
    // The first canned reply was used up by enviar, so this one answers the second question.
    responder({{"respuesta", "También el ranch"}, {"propuesta_cambios", {cambio("modificador", "ranch")}}});
    h.enviarMensaje(repositorio(), negocio.id, u"y el ranch"_s);
    EXPECT_TRUE(h.isLoading());
    // Four messages are the two questions and their two answers; the confirmation has not added
    // its own yet.
    ASSERT_TRUE(waitUntil([&] { return h.mensajes().size() >= 4; }, 20s));
    EXPECT_FALSE(escritos.has_value()) << "the reply came while the confirmation ran";
    // The question has ended but the write has not, so isLoading must cover both: the end of one
    // must not clear it for the other.
    EXPECT_TRUE(h.isLoading()) << "the confirmation is still outstanding";
    ASSERT_TRUE(waitUntil([&] { return escritos.has_value() && !h.isLoading(); }, 30s));
    EXPECT_EQ(*escritos, 1);
    EXPECT_EQ(valor("select disponible::text from opciones_modificadores where id = $1 || '-bufalo'"), "false");
    // The confirmation applies the proposals it started with, not the list as it stands when the
    // write ends; otherwise ranch would be false here.
    EXPECT_EQ(valor("select disponible::text from opciones_modificadores where id = $1 || '-ranch'"), "true");
    // The newer proposal waits for its own "Confirmar".
    ASSERT_EQ(h.cambiosPendientes().size(), 1U);
    // Finishing removes only what was confirmed. Emptying the whole list would lose the ranch
    // proposal, which nobody has confirmed.
    EXPECT_EQ(h.cambiosPendientes()[0]["id"], n + "-ranch");
}

TEST_F(AiStockStandInTest, failuresBecomeMessagesAndAFailedConfirmationKeepsWhatIsPending) {
    ui::AIChatStockProvider h(servicio());
    FaultRule caida;
    caida.match.pathContains = "cf22AiProxy";
    caida.mode = FaultMode::canned;
    caida.status = 500;
    caida.body = R"({"error":{"status":"INTERNAL","message":"modelo caído"}})";
    proxyFunciones->addRule(caida);
    ASSERT_TRUE(enviar(h, u"se acabó la búfalo"_s));
    // Only the start is compared, as the rest of the message depends on the error.
    EXPECT_TRUE(h.mensajes().back().texto.startsWith(u"Ocurrió un error al procesar el inventario: "_s));
    EXPECT_TRUE(h.mensajes()[0].esUsuario);
    // The message list holds both question and failure, but the history gets no model turn for the
    // failure.
    EXPECT_EQ(h.historial().size(), 1U) << "the question stays in the history";

    responder({{"propuesta_cambios", {cambio("modificador", "bufalo")}}});
    ASSERT_TRUE(enviar(h, u"otra vez"_s));
    FaultRule rechazo;
    rechazo.match.method = "PATCH";
    rechazo.match.pathContains = "opciones_modificadores";
    rechazo.mode = FaultMode::canned;
    rechazo.status = 503;
    // The rule applies once, as in responder: the first PATCH gets the 503 and a later one reaches
    // the backend. The count of 0 that follows also shows that the confirmation does not repeat
    // the write by itself.
    proxyBackend->addRule(rechazo);
    EXPECT_EQ(confirmar(h), 0);
    // A count of 0 is also what a confirmation without matches gives; the message tells the two
    // apart, and so does the pending list, which is kept after a failure.
    EXPECT_TRUE(h.mensajes().back().texto.startsWith(u"❌ Error al aplicar cambios: "_s));
    EXPECT_EQ(h.cambiosPendientes().size(), 1U);
    // Confirmed again once the backend answers.
    EXPECT_EQ(confirmar(h), 1);
    EXPECT_EQ(valor("select disponible::text from opciones_modificadores where id = $1 || '-bufalo'"), "false");

    // Clearing leaves nothing of the conversation.
    h.limpiarConversacion();
    EXPECT_TRUE(h.mensajes().empty());
    EXPECT_TRUE(h.historial().empty());
    EXPECT_FALSE(h.isLoading());
}

} // namespace
} // namespace korvel::test
