// What a business publishes in the consumer app, against the stand-in: publishing a category publishes its
// inactive products too and hiding it leaves them, "Mostrar todos" reaches inactive rows, an unknown id sends
// nothing, a refused or unreachable write puts back exactly what it replaced and leaves the backend as it was, a
// missing business row loads as published, a backend without the procedures gets the two writes, and a category
// hidden on one terminal is hidden on the other.

#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/repositories/catalogo/catalogo_repository_impl.h"
#include "app/data/repositories/negocio/negocio_repository_impl.h"
#include "app/data/services/configuracion/senal_configuracion.h"
#include "app/presentation/providers/visibilidad_b2c_provider.h"
#include "tests/integration/session_state_fixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using ui::VisibilidadB2cProvider;
using ui::VisibilidadB2cStatus;

// One counter: its own device store, preferences and token, the one stand-in.
struct Terminal {
    // Members are destroyed in reverse order, so the provider and the signals go before the store
    // that the provider's local source was built over. Keep `store` first and `provider` last.
    std::unique_ptr<platform::LocalStore> store;
    std::shared_ptr<platform::SettingsPreferences> preferencias;
    std::shared_ptr<data::RtdbSignalsService> senales;
    std::unique_ptr<VisibilidadB2cProvider> provider;
};

// Each test starts from a freshly seeded business and arms one or two terminals against it.
// Actions go through a provider, while results are read back with `admin`, so a test can tell what
// the screen holds from what the backend stored.
class VisibilidadB2cProviderTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        // A fatal failure here makes gtest skip the test body, so no terminal is armed on a
        // directory that could not be created.
        ASSERT_TRUE(_carpeta.isValid());
        crearPerfil(duenio, Json::object());
        idNegocio = crearNegocio(QStringLiteral("Café Ñandú"), duenio, {{"b2c_habilitado", true}});
        const std::string n = idNegocio.toStdString();
        // Ids carry the business id as prefix, e.g. "<idNegocio>-cafe", which keeps the rows of
        // one test's business apart from another's. `id()` rebuilds the same form.
        const auto cat = [&](const std::string& id, const std::string& nombre, bool activo, bool publicado) {
            return Json{{"id_categoria", n + "-" + id},
                        {"id_negocio", n},
                        {"nombre", nombre},
                        {"activo", activo},
                        {"publicado_b2c", publicado}};
        };
        // Three cases: active and published, active and hidden, inactive and hidden. The
        // categories go in before the products that name them.
        admin->from("categorias")
            .insert(Json::array({cat("cafe", "Café", true, true), cat("postres", "Postres", true, false),
                                 cat("vieja", "Vieja", false, false)}))
            .execute();
        // `categoria` is a Json and not a string so that `nullptr` can be passed and becomes a
        // JSON null, as "agua" does for a product without a category.
        const auto prod = [&](const std::string& id, const std::string& nombre, Json categoria, bool activo,
                              bool publicado) {
            return Json{{"id", n + "-" + id},   {"id_negocio", n},  {"id_categoria", categoria}, {"nombre", nombre},
                        {"precio_base", 10.50}, {"activo", activo}, {"publicado_b2c", publicado}};
        };
        // "pay" is an inactive product in an active category and "galleta" an active product in an
        // inactive one. The provider holds neither, so only a write made on the backend's own rows
        // can reach them.
        admin->from("productos")
            .insert(Json::array({prod("americano", "Americano", n + "-cafe", true, true),
                                 prod("flan", "Flan", n + "-postres", true, false),
                                 prod("pay", "Pay de temporada", n + "-postres", false, false),
                                 prod("galleta", "Galleta", n + "-vieja", true, false),
                                 prod("agua", "Agua", nullptr, true, true)}))
            .execute();
    }

    void TearDown() override {
        // The terminals are fixture members and would otherwise outlive the base teardown, so
        // their providers are dropped while the base environment is still up. Resetting a terminal
        // that was never armed does nothing.
        for (Terminal* t : {&a, &b}) {
            t->provider.reset();
        }
        SessionStateTest::TearDown();
    }

    std::string id(const char* sufijo) const { return idNegocio.toStdString() + "-" + sufijo; }

    // `rol`: the operator's role in the token; `conTimbre`: rings and listens to the doorbell.
    void armar(Terminal& t, const QString& nombre, const std::string& rol = "admin", bool conTimbre = false,
               std::shared_ptr<platform::BackendClient> backend = nullptr,
               data::ProcedimientosCatalogo procedimientos = {}) {
        // The file names come from `nombre`, so two terminals need different names. With them they
        // share no device state and can only learn of each other's changes through the backend or
        // the doorbell.
        t.store = data::openLocalObjectStore(_carpeta.filePath(nombre + ".sqlite"));
        t.preferencias = std::make_shared<platform::SettingsPreferences>(_carpeta.filePath(nombre + ".ini"));
        // A new employee on each call, used both as subject and as employee id, so two terminals
        // also act as two different operators.
        const std::string empleado = nuevoId().toStdString();
        // A backend passed in is used as it is, and `rol` then has no effect, since the role only
        // travels in the token built here.
        if (!backend) {
            backend = backendCon({{"sub", empleado},
                                  {"id_negocio", idNegocio.toStdString()},
                                  {"id_empleado", empleado},
                                  {"rol_app", rol}});
        }
        // Built even without the doorbell, because the business repository takes it too. The token
        // is minted once for the owner, not the employee, and the callback returns that same one
        // whatever its argument.
        auto rtdb = std::make_shared<platform::RealtimeDatabase>(
            http, platform().firebaseDatabaseUrl.toStdString(),
            [token = platform().mintIdToken(duenio).toStdString()](bool) { return token; });
        t.senales = conTimbre ? std::make_shared<data::RtdbSignalsService>(rtdb) : nullptr;
        auto local = std::make_shared<data::CatalogoLocalDataSource>(*t.store);
        // The third argument receives a piece of work and drops it without running it, so nothing
        // the repository hands over that way takes place in these tests.
        auto catalogo = std::make_shared<data::CatalogoRepositoryImpl>(
            backend, local, [](std::function<void()>) {}, procedimientos);
        auto negocios = std::make_shared<data::NegocioRepositoryImpl>(backend, t.preferencias, rtdb);
        // Without the doorbell both signal arguments are null, so the terminal neither rings nor
        // listens, and its state moves only through its own calls.
        t.provider = std::make_unique<VisibilidadB2cProvider>(
            catalogo, negocios, conTimbre ? std::make_shared<data::SenalConfiguracion>(rtdb) : nullptr, t.senales);
    }

    void cargar(Terminal& t) {
        // Being fatal inside a helper, these checks leave only `cargar`, not the test that called
        // it.
        ASSERT_TRUE(esperar(t.provider->cargar(idNegocio)));
        ASSERT_EQ(t.provider->status(), VisibilidadB2cStatus::loaded) << t.provider->errorMessage()->toStdString();
    }

    bool publicadoEnBackend(const char* tabla, const char* columnaId, const std::string& valor) {
        // Read with the admin client and not from a provider, whose flags move before the write is
        // answered. A null column compares unequal to true and counts as hidden.
        return admin->from(tabla).select("publicado_b2c").eq(columnaId, valor).single()["publicado_b2c"] == true;
    }
    bool producto(const char* sufijo) { return publicadoEnBackend("productos", "id", id(sufijo)); }
    bool categoria(const char* sufijo) { return publicadoEnBackend("categorias", "id_categoria", id(sufijo)); }

    // Flattens the flags into one vector: business, categories, then products, in the provider's
    // order. The seed gives {true, true, false, true, true, false} for business, Café, Postres,
    // Agua, Americano, Flan. Comparing whole vectors also catches a flag that moved without being
    // asked to.
    static std::vector<bool> held(const VisibilidadB2cProvider& p) {
        std::vector<bool> out{p.negocioPublicado()};
        for (const auto& c : p.categorias()) {
            out.push_back(c.publicadoB2c);
        }
        for (const auto& x : p.productos()) {
            out.push_back(x.publicadoB2c);
        }
        return out;
    }

    // Set at construction, so it exists before `SetUp` creates the profile and the business with
    // it.
    const QString duenio = nuevoId();
    QString idNegocio;
    Terminal a;
    Terminal b;

private:
    QTemporaryDir _carpeta;
};

TEST_F(VisibilidadB2cProviderTest, PublishingACategoryReachesItsInactiveProductsAndHidingLeavesThem) {
    armar(a, QStringLiteral("a"));
    cargar(a);
    const auto& p = *a.provider;
    EXPECT_TRUE(p.negocioPublicado());
    ASSERT_EQ(p.categorias().size(), 2u) << "the inactive category is not held";
    QStringList nombres;
    for (const auto& x : p.productos()) {
        nombres << x.nombre;
    }
    EXPECT_EQ(nombres, (QStringList{u"Agua"_s, u"Americano"_s, u"Flan"_s}))
        << "inactive products and those of an inactive category are left out";
    // No category selects the products whose category is null: here only Agua.
    EXPECT_EQ(p.productosDeCategoria(std::nullopt).size(), 1u);

    ASSERT_TRUE(esperar(a.provider->toggleCategoria(QString::fromStdString(id("postres")), true)));
    EXPECT_TRUE(categoria("postres"));
    EXPECT_TRUE(producto("flan"));
    EXPECT_TRUE(producto("pay")) << "an inactive product of the category is published too";
    // Galleta belongs to another category, so this shows the write was limited to the one being
    // published.
    EXPECT_FALSE(producto("galleta"));

    // Flan is hidden on its own first, so its false below says nothing about the category. Pay,
    // still published from the step before, is the one that shows hiding a category does not touch
    // its products.
    ASSERT_TRUE(esperar(a.provider->toggleProducto(QString::fromStdString(id("flan")), false)));
    ASSERT_TRUE(esperar(a.provider->toggleCategoria(QString::fromStdString(id("postres")), false)));
    EXPECT_FALSE(categoria("postres"));
    EXPECT_FALSE(producto("flan"));
    EXPECT_TRUE(producto("pay")) << "hiding the category leaves its products' flags";

    // Days in tap order, hours as given.
    ASSERT_TRUE(esperar(a.provider->actualizarProductoHorario(QString::fromStdString(id("americano")), {5, 1},
                                                              u"07:30:00"_s, u"12:00:00"_s)));
    const Json fila = admin->from("productos").select("*").eq("id", id("americano")).single();
    // The order matters: days sorted before the write would be stored as [1, 5] and fail here.
    EXPECT_EQ(fila["dias_disponible"], Json::array({5, 1}));
    EXPECT_EQ(fila["hora_disponible_inicio"], "07:30:00");
}

TEST_F(VisibilidadB2cProviderTest, EverythingAtOnceReachesInactiveRowsAndAnUnknownIdSendsNothing) {
    armar(a, QStringLiteral("a"));
    cargar(a);
    // Attached after the load, so the notices of the load itself are not counted.
    QSignalSpy avisos(a.provider.get(), &VisibilidadB2cProvider::changed);
    const QFuture<void> nada = a.provider->toggleCategoria(QString::fromStdString(id("vieja")), true);
    // Checked without waiting: the future must come back already finished, which leaves no room
    // for a request in flight.
    EXPECT_TRUE(nada.isFinished());
    EXPECT_EQ(avisos.count(), 0) << "a category that is not held: no write, no notice";
    EXPECT_FALSE(categoria("vieja"));

    ASSERT_TRUE(esperar(a.provider->aplicarATodos(idNegocio, true)));
    for (const char* c : {"cafe", "postres", "vieja"}) {
        EXPECT_TRUE(categoria(c)) << c;
    }
    for (const char* x : {"americano", "flan", "pay", "galleta", "agua"}) {
        EXPECT_TRUE(producto(x)) << x;
    }
    ASSERT_TRUE(esperar(a.provider->aplicarATodos(idNegocio, false)));
    EXPECT_FALSE(categoria("vieja"));
    EXPECT_FALSE(producto("pay"));
    // Only the leading business flag stays true: applying to everything covers categories and
    // products, not the business switch.
    EXPECT_EQ(held(*a.provider), (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(VisibilidadB2cProviderTest, ARefusedChangePutsBackExactlyWhatItReplacedAndTheBackendKeepsBothHalves) {
    // The backend refuses publication changes from this role while still letting it read, so the
    // load succeeds and each write fails.
    armar(a, QStringLiteral("a"), "cajero");
    cargar(a);
    const auto antes = held(*a.provider);
    QFuture<void> categoriaFallida = a.provider->toggleCategoria(QString::fromStdString(id("postres")), true);
    // Must be checked before waiting, since once the refusal arrives the flags are back and the
    // move can no longer be seen.
    EXPECT_NE(held(*a.provider), antes) << "the switch moves at once";
    ASSERT_TRUE(esperar(categoriaFallida));
    // `esperar` only reports that the future finished, even if it failed. The error itself comes
    // out when the future is asked for it.
    EXPECT_THROW(categoriaFallida.waitForFinished(), std::exception);
    EXPECT_EQ(held(*a.provider), antes);
    ASSERT_TRUE(a.provider->errorMessage().has_value());
    EXPECT_FALSE(categoria("postres"));
    EXPECT_FALSE(producto("flan")) << "no half of the publication stays";

    const QFuture<void> productoFallido = a.provider->toggleProducto(QString::fromStdString(id("americano")), false);
    ASSERT_TRUE(esperar(productoFallido));
    EXPECT_EQ(held(*a.provider), antes);
    EXPECT_TRUE(producto("americano"));
    // The mixed state makes this the strict case. Of {true, true, false, true, true, false} only
    // Café, Agua and Americano would change, so an undo that merely inverted the flags would
    // publish Postres and Flan as well.
    const QFuture<void> todoFallido = a.provider->aplicarATodos(idNegocio, false);
    ASSERT_TRUE(esperar(todoFallido));
    EXPECT_EQ(held(*a.provider), antes);
    EXPECT_EQ(a.provider->status(), VisibilidadB2cStatus::loaded) << "a failed change never alters the status";
}

TEST_F(VisibilidadB2cProviderTest, WithTheStandInStoppedTheBusinessSwitchComesBack) {
    armar(a, QStringLiteral("a"));
    cargar(a);
    // This terminal has its own empty files, so nothing terminal `a` loaded can serve it. Its load
    // is awaited directly below because `cargar` would insist on the loaded status.
    armar(b, QStringLiteral("b"), "admin", false, backendSinRed());
    // The same held state, then no network: the write fails and the flag returns.
    ASSERT_TRUE(esperar(b.provider->cargar(idNegocio))) << "the load falls back to nothing cached";
    const QFuture<void> fallo = b.provider->toggleNegocio(idNegocio, false);
    // The flag is already down before the failure is known, which makes its return below a real
    // rollback and not a switch that never moved.
    EXPECT_FALSE(b.provider->negocioPublicado());
    ASSERT_TRUE(waitUntil([&] { return fallo.isFinished(); }, 20s));
    EXPECT_TRUE(b.provider->negocioPublicado());
    EXPECT_TRUE(b.provider->errorMessage().has_value());
}

TEST_F(VisibilidadB2cProviderTest, AMissingBusinessRowLoadsAsPublished) {
    // Hidden on purpose: the first load must give false, so the true after the second load comes
    // from the default for a missing row and not from a value left over.
    admin->from("negocios").update({{"b2c_habilitado", false}}).eq("id", idNegocio.toStdString()).execute();
    armar(a, QStringLiteral("a"));
    cargar(a);
    EXPECT_FALSE(a.provider->negocioPublicado());
    ASSERT_TRUE(esperar(a.provider->cargar(nuevoId())));
    EXPECT_EQ(a.provider->status(), VisibilidadB2cStatus::loaded);
    EXPECT_TRUE(a.provider->negocioPublicado());
    EXPECT_TRUE(a.provider->categorias().empty());
}

TEST_F(VisibilidadB2cProviderTest, ABackendWithoutTheProceduresGetsTheTwoWrites) {
    // Names the backend does not know, so both calls fail as absent and the repository has to fall
    // back to separate writes for categories and products.
    data::ProcedimientosCatalogo sinProcedimientos;
    sinProcedimientos.publicarCategoriaB2c = "fn_publicar_categoria_b2c_ausente";
    sinProcedimientos.publicarTodoB2c = "fn_publicar_todo_b2c_ausente";
    armar(a, QStringLiteral("a"), "admin", false, nullptr, sinProcedimientos);
    cargar(a);
    ASSERT_TRUE(esperar(a.provider->toggleCategoria(QString::fromStdString(id("postres")), true)));
    EXPECT_TRUE(categoria("postres"));
    // The fallback must match the procedure, inactive products included.
    EXPECT_TRUE(producto("pay"));
    ASSERT_TRUE(esperar(a.provider->aplicarATodos(idNegocio, false)));
    EXPECT_FALSE(categoria("cafe"));
    EXPECT_FALSE(producto("galleta"));
}

TEST_F(VisibilidadB2cProviderTest, ACategoryHiddenOnOneTerminalIsHiddenOnTheOther) {
    armar(a, QStringLiteral("a"), "admin", true);
    armar(b, QStringLiteral("b"), "admin", true);
    cargar(a);
    cargar(b);
    // The value already there when a channel starts never rings: let both channels settle.
    waitUntil([] { return false; }, 1500ms);
    // Index 0 is Café. If it were not published at this point, the wait below would succeed at
    // once and prove nothing.
    ASSERT_TRUE(b.provider->categorias()[0].publicadoB2c);
    QSignalSpy avisos(b.provider.get(), &VisibilidadB2cProvider::changed);
    ASSERT_TRUE(esperar(a.provider->toggleCategoria(QString::fromStdString(id("cafe")), false)));
    // Terminal `b` is never told to reload here: the change made on `a` has to reach it through
    // the doorbell. The wait ends as soon as the flag drops, and 15 s is only the limit.
    EXPECT_TRUE(waitUntil([&] { return !b.provider->categorias()[0].publicadoB2c; }, 15s));
    EXPECT_EQ(b.provider->status(), VisibilidadB2cStatus::loaded) << "re-read quietly";
    // The business switch is checked separately because hiding a category leaves it published, so
    // `b` needs this second signal to see it change.
    ASSERT_TRUE(esperar(a.provider->toggleNegocio(idNegocio, false)));
    EXPECT_TRUE(waitUntil([&] { return !b.provider->negocioPublicado(); }, 15s));
}

} // namespace
} // namespace korvel::test
