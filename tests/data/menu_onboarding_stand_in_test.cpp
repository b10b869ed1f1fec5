// The menu import against the stand-in (real HTTP, real PostgreSQL): the AI proxy call read strictly through a
// fault proxy's bad, slow and lost answers; the one-step import with its rows, its all-or-nothing fault, a lost
// answer followed by a retry, and the catalogue's own saves when the procedure is missing.

#include "app/core/errors/korvel_exception.h"
#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/repositories/catalogo/catalogo_repository_impl.h"
#include "app/data/repositories/negocio/negocio_repository_impl.h"
#include "app/data/services/menu_ai/menu_ai_service.h"
#include "app/data/services/menu_ai/menu_importador.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/functions/functions_exception.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/http/network_exception.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/menu_onboarding_provider.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/event_wait.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_business.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using core::json::Json;
using namespace std::chrono_literals;

// Made to exercise group merging: "Extras" and " extras " differ only in case and spaces, so they
// count as one group. It holds two categories, three products, two variants and, once merged, one
// group with the first product's two options. The tests below count on these numbers.
const char* kMenuConGrupos = R"({"result":{"data":{"categorias":[
  {"nombre":"Tacos","productos":[
    {"nombre":"Pastor","precio_base":22.5,"variantes":[{"nombre":"Orden","precio":95.5},{"nombre":"Media","precio":50}],
     "modificadores":[{"nombre_grupo":"Extras","min_selecciones":0,"max_selecciones":2,
                       "opciones":[{"nombre":"Queso","precio_extra":12},{"nombre":"Piña","precio_extra":0.01}]}]},
    {"nombre":"Suadero","precio_base":24,
     "modificadores":[{"nombre_grupo":" extras ","max_selecciones":5,"opciones":[{"nombre":"Otro"}]}]}]},
  {"nombre":"Bebidas","productos":[{"nombre":"Agua de jamaica","precio_base":10.5}]}]}}})";

// Two fault proxies stand in the path, one before the functions and one before the backend, so a
// test can break the reading of the menu and the saving of it separately. The usual path is
// canned(), holder(), extraer() and then confirmar() with an importador().
class MenuOnboardingStandInTest : public testing::Test {
protected:
    void SetUp() override {
        // A new business for each test. The database is shared, so row counts are filtered by this
        // id and start from zero.
        negocio = createTestBusiness(QStringLiteral("Cafetería Importa"));
        http = std::make_shared<platform::CurlHttpClient>();
        proxyFunciones = std::make_unique<FaultProxy>(localPlatform().firebaseFunctionsUrl.toStdString());
        proxyBackend = std::make_unique<FaultProxy>(localPlatform().supabaseUrl.toStdString());
    }

    // A new connection for each call, outside the proxies and the code under test, so it sees only
    // what was committed and no fault rule can touch it.
    static localplatform::PgConnection pg() {
        return localplatform::PgConnection(localPlatform().databaseUrl.toStdString());
    }
    // The query takes the business id as $1 and must give a number in the first column of its
    // first row, since the text goes through std::stoi.
    int filas(const std::string& sql) const { return std::stoi(pg().exec(sql, {negocio.id.toStdString()}).text(0, 0)); }

    std::shared_ptr<data::MenuAiService> servicio(std::chrono::milliseconds timeout = 20s) {
        const std::string token = localPlatform().mintIdToken(negocio.owner).toStdString();
        // The functions URL's path behind the proxy's address.
        const std::string base = localPlatform().firebaseFunctionsUrl.toStdString();
        // The search for a slash starts after the double slash of the scheme, so the first one
        // found begins the path: a host followed by /a/b gives "/a/b". The URL must have a path,
        // because substr() throws when no slash is found.
        const std::string ruta = base.substr(base.find('/', base.find("//") + 2));
        auto funciones = std::make_shared<platform::FunctionsClient>(http, proxyFunciones->url() + ruta,
                                                                     [token](bool) { return std::optional(token); });
        return std::make_shared<data::MenuAiService>(funciones, timeout);
    }

    // The procedure's name is a parameter so that a test can name one the database doesn't have
    // and send the import through the catalogue's own saves.
    std::shared_ptr<data::MenuImportador> importador(const std::string& procedimiento = "fn_importar_menu") {
        const std::string url = proxyBackend->url();
        auto backend = backendClientFor(url, negocio.token, 5s);
        // Opened on first use and then kept, so a second importador in the same test, as in a
        // retry, works on the same local data.
        if (!_store) {
            _store = data::openLocalObjectStore(_dir.filePath(QStringLiteral("default.sqlite")));
        }
        auto local = std::make_shared<data::CatalogoLocalDataSource>(*_store);
        // The last argument takes a task and drops it, so work the repository hands over there
        // never runs during a test.
        auto catalogo = std::make_shared<data::CatalogoRepositoryImpl>(backend, local, [](std::function<void()>) {});
        auto negocios = std::make_shared<data::NegocioRepositoryImpl>(
            backend, std::make_shared<platform::SettingsPreferences>(_dir.filePath("p.ini")));
        return std::make_shared<data::MenuImportador>(backend, catalogo, negocios, procedimiento);
    }

    // With times at -1 the rule goes on answering, which the three-photo test needs. It also means
    // the rule stays until clearRules(), so a test must clear it before it sets another answer.
    void canned(const std::string& cuerpo, int status = 200) {
        FaultRule regla;
        regla.match.pathContains = "cf22AiProxy";
        regla.mode = FaultMode::canned;
        regla.status = status;
        regla.body = cuerpo;
        regla.times = -1;
        proxyFunciones->addRule(regla);
    }

    // A holder whose picked photos are these files.
    std::unique_ptr<ui::MenuOnboardingProvider> holder(int fotos = 1) {
        auto h = std::make_unique<ui::MenuOnboardingProvider>(servicio(), nullptr);
        std::vector<ui::ImagenMenu> imagenes;
        for (int i = 0; i < fotos; ++i) {
            const QString ruta = _dir.filePath(QStringLiteral("foto%1.jpg").arg(i));
            // The file object ends with each turn of the loop, so the bytes are written out before
            // agregarImagenes() gets the paths.
            QFile f(ruta);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("\xFF\xD8\xFF fake");
            imagenes.push_back({ruta, QStringLiteral("foto%1.jpg").arg(i)});
        }
        h->agregarImagenes(imagenes);
        return h;
    }

    // procesarMenuConIA() leaves its work running, so the status is polled until it is no longer
    // processing. The 30 s wait is longer than the service's default 20 s, so a timeout there
    // shows up as an error status first. Both an error and an expired wait give false.
    bool extraer(ui::MenuOnboardingProvider& h) {
        h.procesarMenuConIA();
        return waitUntil([&] { return h.status() != ui::MenuOnboardingStatus::processing; }, 30s) &&
               h.status() == ui::MenuOnboardingStatus::success;
    }

    // An empty result means the callback didn't come within 30 s, which differs from false, a
    // reported failure. Callers therefore compare with std::optional(true) or
    // std::optional(false).
    std::optional<bool> confirmar(ui::MenuOnboardingProvider& h, std::shared_ptr<data::MenuImportador> imp) {
        std::optional<bool> resultado;
        h.confirmarYCrearCatalogo(std::move(imp), negocio.id, [&](bool ok) { resultado = ok; });
        waitUntil([&] { return resultado.has_value(); }, 30s);
        return resultado;
    }

    // Replaced in the middle of the retry test. importador() and filas() read it when called, so
    // they follow the change.
    TestBusiness negocio;
    std::shared_ptr<platform::CurlHttpClient> http;
    std::unique_ptr<FaultProxy> proxyFunciones;
    std::unique_ptr<FaultProxy> proxyBackend;

private:
    QTemporaryDir _dir;
    // Declared after _dir so that it is destroyed first: the database is closed before its folder
    // is removed.
    std::unique_ptr<platform::LocalStore> _store;
};

TEST_F(MenuOnboardingStandInTest, RepliesAreReadStrictlyOrRefusedClearly) {
    const QByteArray datos = QByteArray("\x89PNG\r\n\x1a\n").toBase64();
    // Each case is refused as a whole, without repair: a price sent as the text "45" is not turned
    // into a number, and a missing data entry gets the same message as data that is plain text.
    // The last body holds 3 x 1024 x 1024 filler characters, so it has to hit the size limit.
    const struct {
        const char* nombre;
        std::string cuerpo;
        int status;
        // Empty means that the wording isn't checked; the error must still be a KorvelException.
        const char* textoDelError;
    } casos[] = {
        {"dataTexto", R"({"result":{"data":"hola"}})", 200,
         "Exception: El formato de respuesta de la IA no es un JSON válido."},
        {"sinData", R"({"result":{"otra":1}})", 200,
         "Exception: El formato de respuesta de la IA no es un JSON válido."},
        {"noEsObjeto", R"({"result":[1,2]})", 200, "La respuesta de la IA no es un objeto."},
        {"tipoMalo", R"({"result":{"data":[{"nombre":"A","productos":[{"nombre":"x","precio_base":"45"}]}]}})", 200,
         ""},
        {"noJson", "esto no es json", 200, ""},
        {"errorDelProxy", R"({"error":{"status":"INTERNAL","message":"modelo caído"}})", 500,
         "modelo caído (INTERNAL, HTTP 500)"},
        {"demasiadoGrande", R"({"result":{"data":")" + std::string(3 * 1024 * 1024, 'x') + R"("}})", 200,
         "La respuesta de cf22AiProxy es demasiado grande"},
    };
    for (const auto& caso : casos) {
        proxyFunciones->clearRules();
        canned(caso.cuerpo, caso.status);
        // A new capture for each case, so a log line left by an earlier case can't satisfy the
        // check below.
        LogCapture log;
        try {
            servicio()->procesarMenuArchivo(datos, QStringLiteral("image/png"));
            // ADD_FAILURE() lets the loop go on to the remaining cases, where FAIL() would end the
            // test at the first one.
            ADD_FAILURE() << caso.nombre << " read";
        } catch (const core::KorvelException& error) {
            if (*caso.textoDelError != '\0') {
                EXPECT_EQ(error.text(), QString::fromUtf8(caso.textoDelError)) << caso.nombre;
            }
        }
        // Checked after the catch, so the error has to be logged as well as thrown.
        EXPECT_TRUE(log.joined().contains(QStringLiteral("Error en MenuAiService.procesarMenuArchivo:")))
            << caso.nombre;
        EXPECT_FALSE(log.joined().contains(QString::fromLatin1(datos))) << "the file is never logged";
    }

    // An array `data` is the list of categories.
    proxyFunciones->clearRules();
    // Here the list stands directly under data, without the categorias object that the other
    // replies use; both shapes must be accepted.
    canned(R"({"result":{"data":[{"nombre":"Postres","productos":[{"nombre":"Flan","precio_base":45}]}]}})");
    const domain::MenuAiExtraido menu = servicio()->procesarMenuArchivo(datos, QStringLiteral("image/png"));
    ASSERT_EQ(menu.categorias.size(), 1U);
    EXPECT_EQ(menu.categorias[0].productos[0].nombre, "Flan");

    // What was sent: exactly the three entries.
    const auto pedidos = proxyFunciones->requests();
    // Stops here when nothing was recorded, because back() on an empty list is undefined.
    ASSERT_FALSE(pedidos.empty());
    const Json enviado = Json::parse(pedidos.back().body)["data"];
    // The size check together with the three lookups below rules out any further entry in the
    // request.
    EXPECT_EQ(enviado.size(), 3U);
    EXPECT_EQ(enviado["mode"], "menu_ocr_pos");
    EXPECT_EQ(enviado["mimeType"], "image/png");
    EXPECT_EQ(enviado["base64Data"], datos.toStdString());
}

TEST_F(MenuOnboardingStandInTest, SlowStalledAndRefusedCalls) {
    const QByteArray datos = QByteArray("\xFF\xD8\xFF").toBase64();
    FaultRule lenta;
    lenta.match.pathContains = "cf22AiProxy";
    lenta.mode = FaultMode::delay;
    lenta.delay = 400ms;
    proxyFunciones->addRule(lenta);
    canned(R"({"result":{"data":{"categorias":[]}}})");
    // An empty category list is a valid menu, not an error. The 400 ms delay is far inside the
    // default limit of 20 s.
    EXPECT_TRUE(servicio()->procesarMenuArchivo(datos, QStringLiteral("image/jpeg")).categorias.empty())
        << "a slow answer is still read";

    proxyFunciones->clearRules();
    FaultRule colgada;
    colgada.match.pathContains = "cf22AiProxy";
    colgada.mode = FaultMode::stall;
    proxyFunciones->addRule(colgada);
    // A short limit of 800 ms, so the test doesn't sit out the default 20 s. The timeout must
    // reach the caller as a NetworkException, the same type as the refused connection below.
    EXPECT_THROW(servicio(800ms)->procesarMenuArchivo(datos, QStringLiteral("image/jpeg")), platform::NetworkException);

    proxyFunciones->clearRules();
    FaultRule rechazo;
    rechazo.match.pathContains = "cf22AiProxy";
    rechazo.mode = FaultMode::refuse;
    proxyFunciones->addRule(rechazo);
    EXPECT_THROW(servicio()->procesarMenuArchivo(datos, QStringLiteral("image/jpeg")), platform::NetworkException);
}

// The three photos get the same reply, so categories merge by name while products are simply added
// up: three times Pastor and Suadero gives 6 in Tacos, and there are still two categories.
TEST_F(MenuOnboardingStandInTest, EveryPhotoIsReadAndTheMenusMerge) {
    canned(kMenuConGrupos);
    auto h = holder(3);
    ASSERT_TRUE(extraer(*h));
    EXPECT_EQ(proxyFunciones->hits(0), 3) << "one call per photo";
    ASSERT_EQ(h->menuExtraido()->categorias.size(), 2U);
    EXPECT_EQ(h->menuExtraido()->categorias[0].productos.size(), 6U) << "the three Tacos lists in one category";
}

TEST_F(MenuOnboardingStandInTest, ImportWritesOneGroupPerKeyLinksAndTheFlag) {
    canned(kMenuConGrupos);
    auto h = holder();
    ASSERT_TRUE(extraer(*h));
    // Extraction only fills the holder. This count shows that the rows found below come from the
    // confirmation.
    EXPECT_EQ(filas("select count(*) from categorias where id_negocio = $1"), 0) << "nothing before confirm";
    ASSERT_EQ(confirmar(*h, importador()), std::optional(true)) << h->errorText().value_or("").toStdString();
    EXPECT_EQ(filas("select count(*) from categorias where id_negocio = $1"), 2);
    EXPECT_EQ(filas("select count(*) from productos where id_negocio = $1"), 3);
    EXPECT_EQ(filas("select count(*) from grupos_modificadores where id_negocio = $1"), 1);
    // Suadero asks for a maximum of 5 under the same key, but Pastor comes first and its 2 is
    // kept.
    EXPECT_EQ(filas("select max_selecciones from grupos_modificadores where id_negocio = $1"), 2)
        << "the first product's limits";
    // Only Queso and Piña are stored; "Otro", from the second product's version of the group, is
    // not added.
    EXPECT_EQ(filas("select count(*) from opciones_modificadores o join grupos_modificadores g on g.id = o.id_grupo "
                    "where g.id_negocio = $1"),
              2);
    EXPECT_EQ(filas("select count(*) from producto_grupos_modificadores l join productos p on p.id = l.id_producto "
                    "where p.id_negocio = $1"),
              2)
        << "both products link the one stored group";
    // The menu gives no stock, so the import fills in 99. Taking the minimum checks both variants
    // with one number.
    EXPECT_EQ(filas("select min(stock) from producto_variantes v join productos p on p.id = v.id_producto "
                    "where p.id_negocio = $1"),
              99);
    // Compared as text, so a price that was rounded or picked up stray decimals on its way through
    // JSON would show.
    EXPECT_EQ(pg().exec("select precio from producto_variantes v join productos p on p.id = v.id_producto "
                        "where p.id_negocio = $1 and v.nombre_variante = 'Orden'",
                        {negocio.id.toStdString()})
                  .text(0, 0),
              "95.5");
    // The cast makes PostgreSQL answer "true" or "false"; without it a boolean's text form is "t"
    // or "f".
    EXPECT_EQ(pg().exec("select onboarding_completado::text from negocios where id = $1", {negocio.id.toStdString()})
                  .text(0, 0),
              "true");
}

TEST_F(MenuOnboardingStandInTest, AFaultInsideTheImportWritesNothing) {
    domain::IdsMenu ids;
    // Steps into result and data by hand, because the reply is parsed here without the service
    // that normally unwraps it.
    domain::MenuAiExtraido menu = domain::MenuAiExtraido::fromJson(Json::parse(kMenuConGrupos)["result"]["data"]);
    domain::PlanImportacionMenu plan = domain::construirPlanImportacion(menu, negocio.id, ids);
    // The last product links a group nobody stores: the procedure refuses after writing the rest.
    plan.productos.back().gruposPersonalizacion.push_back(
        domain::GrupoPersonalizacion{.id = QStringLiteral("no-existe")});
    // Calls the importer directly with the altered plan, since going through the holder would
    // leave no place to plant the bad link.
    EXPECT_THROW(importador()->importar(plan, negocio.id), core::KorvelException);
    // Zero categories and groups, with the flag still false, shows that everything was undone
    // together. A flag left on true would mark the business as set up without a menu.
    EXPECT_EQ(filas("select count(*) from categorias where id_negocio = $1"), 0);
    EXPECT_EQ(filas("select count(*) from grupos_modificadores where id_negocio = $1"), 0);
    EXPECT_EQ(pg().exec("select onboarding_completado::text from negocios where id = $1", {negocio.id.toStdString()})
                  .text(0, 0),
              "false");
}

TEST_F(MenuOnboardingStandInTest, ALostAnswerThenARetryLeavesOneCopy) {
    for (const std::string procedimiento : {"fn_importar_menu", "fn_importar_menu_ausente"}) {
        SCOPED_TRACE(procedimiento);
        // Each pass gets its own business, so the second one's counts don't include the first
        // one's rows. It must come before importador(), which uses this business's token.
        negocio = createTestBusiness(QStringLiteral("Cafetería Reintento"));
        proxyFunciones->clearRules();
        proxyBackend->clearRules();
        canned(kMenuConGrupos);
        auto h = holder();
        ASSERT_TRUE(extraer(*h));
        FaultRule perdida;
        // The procedure's call, or (without it) the second product's save.
        perdida.match.pathContains =
            procedimiento == "fn_importar_menu" ? "/rpc/fn_importar_menu" : "/rpc/fn_guardar_producto";
        // The request reaches the server and takes effect, but the client gets no answer. It sees
        // a failure although the rows may be stored, which is the case where a careless retry
        // would make copies.
        perdida.mode = FaultMode::forwardThenDrop;
        // With the procedure there is one call, so the first is lost. Without it, one product save
        // passes and the second loses its answer, so the retry meets one product known to be saved
        // and one saved without the client knowing.
        perdida.skip = procedimiento == "fn_importar_menu" ? 0 : 1;
        // The rule isn't cleared before the retry and leaves times at its default, so the second
        // attempt relies on the rule being used up by a single call.
        proxyBackend->addRule(perdida);
        EXPECT_EQ(confirmar(*h, importador(procedimiento)), std::optional(false));
        EXPECT_EQ(h->status(), ui::MenuOnboardingStatus::error);
        // Only the fixed start is compared, because what follows depends on the error underneath.
        EXPECT_TRUE(h->errorText()->startsWith(QStringLiteral("Error al crear los productos en la base de datos: ")));
        ASSERT_TRUE(h->menuExtraido().has_value()) << "the reviewed menu stays for the retry";
        // Same holder without a new extraction, but a new importador. What lets the retry
        // recognise the first attempt's rows can't be kept in the importer object.
        ASSERT_EQ(confirmar(*h, importador(procedimiento)), std::optional(true));
        // These counts equal those of an undisturbed import: 2 categories, 3 products, 1 group and
        // 2 variants.
        EXPECT_EQ(filas("select count(*) from categorias where id_negocio = $1"), 2);
        EXPECT_EQ(filas("select count(*) from productos where id_negocio = $1"), 3);
        EXPECT_EQ(filas("select count(*) from grupos_modificadores where id_negocio = $1"), 1);
        EXPECT_EQ(filas("select count(*) from producto_variantes v join productos p on p.id = v.id_producto "
                        "where p.id_negocio = $1"),
                  2);
        EXPECT_EQ(
            pg().exec("select onboarding_completado::text from negocios where id = $1", {negocio.id.toStdString()})
                .text(0, 0),
            "true");
    }
}

} // namespace
} // namespace korvel::test
