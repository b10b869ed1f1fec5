// The catalogue repository against the local stand-in (real HTTP, real PostgreSQL) and a real SQLite copy:
// local-first reads, saves that are whole or nothing, codes, prices and stock guarded.

#include "local_store_fixture.h"

#include "app/core/errors/korvel_exception.h"
#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/repositories/catalogo/catalogo_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/curl_http_client.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"

#include <QUuid>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

namespace korvel::test {
namespace {

using data::CatalogoLocalDataSource;
using data::CatalogoRepositoryImpl;
using domain::Categoria;
using domain::ExistenciasCargadas;
using domain::GrupoPersonalizacion;
using domain::Producto;
using domain::ProductoVariante;

// Random UUID text without the surrounding braces. Rows, businesses and code prefixes built from
// it do not collide between tests or between runs against the same database.
QString nuevoId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// QString to UTF-8 std::string, the form that the SQL parameters, JSON values and client settings
// here take.
std::string s(const QString& text) {
    return text.toStdString();
}

// The refreshes a read starts, kept until the test runs them.
struct TareasPendientes {
    // Kept in the order the reads queued them; nothing in here runs until correr() is called.
    std::vector<std::function<void()>> tareas;
    void correr() {
        // The list is moved out before the loop. A task that queues another refresh then appends
        // to the emptied vector instead of invalidating the iterators in use, and the new task
        // waits for the next correr().
        auto ahora = std::move(tareas);
        tareas.clear();
        for (auto& tarea : ahora) {
            tarea();
        }
    }
};

// The message of what `call` throws, or "" when it does not.
QString mensajeDe(const std::function<void()>& call) {
    // Catches KorvelException and its subclasses; any other exception type escapes and fails the
    // test, so a crash of another kind cannot pass for a refusal.
    try {
        call();
    } catch (const core::KorvelException& error) {
        return error.message();
    }
    // Empty means nothing was thrown. Tests of a refusal therefore check for a non-empty text, and
    // tests of an accepted save compare with an empty QString.
    return {};
}

// Fixture that pairs one repository with the two places it writes to: the backend, looked at
// directly through db(), and the device's copy, looked at through `local`. Tests change one side
// behind the repository's back and then check what it reads, writes or refuses.
class CatalogoRepositoryTest : public LocalStoreTest {
protected:
    // Each test has its own business, so the backend's rows of one test never reach another's copy.
    void nuevoNegocio() {
        const auto& platform = localPlatform();
        // The id is static and replaced on each SetUp, so producto() and the token callback see
        // the business of the test that is running.
        negocio = nuevoId();
        const QString owner = QStringLiteral("uid-") + nuevoId();
        // The token is minted for this owner and this business together, so the two rows inserted
        // next have to carry the same two ids.
        token = s(platform.mintBackendToken(owner, negocio));
        // The profile goes in before the business because the business row points to it through
        // id_profile.
        db().exec("insert into profiles (id, display_name, rol) values ($1, 'Dueña', 'admin')", {s(owner)});
        db().exec("insert into negocios (id, nombre, id_profile) values ($1, 'Taquería Prueba', $2)",
                  {s(negocio), s(owner)});
    }

    // One connection, opened on first use and shared by the whole test process. SQL sent here goes
    // round the repository and does not touch the device's copy, which is how tests play another
    // terminal or check what was really stored.
    static localplatform::PgConnection& db() {
        static localplatform::PgConnection connection(localPlatform().databaseUrl.toStdString());
        return connection;
    }

    void SetUp() override {
        // The base fixture is set up first because the data source below is built on store().
        LocalStoreTest::SetUp();
        nuevoNegocio();
        local = std::make_shared<CatalogoLocalDataSource>(store());
        repo = hacerRepo(localPlatform().supabaseUrl.toStdString());
    }

    // Builds a repository for any backend address, with optional replacement procedure names. All
    // repositories made here share the same `local` copy and the same `pendientes` queue, so an
    // offline or proxied one sees what `repo` saved on the device.
    std::unique_ptr<CatalogoRepositoryImpl> hacerRepo(const std::string& url,
                                                      CatalogoRepositoryImpl::Procedimientos procedimientos = {}) {
        auto backend = std::make_shared<platform::BackendClient>(std::make_shared<platform::CurlHttpClient>(), url,
                                                                 localPlatform().supabaseAnonKey.toStdString(),
                                                                 [] { return std::optional<std::string>(token); });
        // Three seconds bound each call, so a backend that stops answering makes a test fail
        // instead of hanging it.
        backend->setDefaultTimeout(std::chrono::milliseconds(3000));
        // The third argument is the runner for background refreshes. This one just queues the
        // task, which lets a test look at the state before the refresh and choose when it happens.
        return std::make_unique<CatalogoRepositoryImpl>(
            backend, local, [this](std::function<void()> tarea) { pendientes.tareas.push_back(std::move(tarea)); },
            std::move(procedimientos));
    }

    // Saves the group through the repository before returning it, because a product that links to
    // a group the backend does not hold is refused. The group has one option that adds 5 to the
    // price.
    GrupoPersonalizacion grupoGuardado(const QString& nombre) {
        GrupoPersonalizacion g;
        g.id = nuevoId();
        g.idNegocio = negocio;
        g.nombre = nombre;
        g.maxSelecciones = 2;
        domain::OpcionPersonalizacion opcion;
        opcion.id = nuevoId();
        opcion.nombre = nombre + QStringLiteral(" extra");
        opcion.precioAdicional = 5;
        g.opciones.push_back(opcion);
        repo->upsertGrupoModificador(g);
        return g;
    }

    // Builds a product of the current business in memory at a price of 30; nothing is stored until
    // crear() or upsertProducto().
    static Producto producto(const QString& nombre, const QString& sku = {}) {
        Producto p;
        p.id = nuevoId();
        p.idNegocio = negocio;
        p.nombre = nombre;
        p.precioBase = 30;
        // Without a code the field keeps its default instead of being set to an empty text, so
        // products without a code do not share an empty one.
        if (!sku.isEmpty()) {
            p.sku = sku;
        }
        return p;
    }

    // Copies p.id into the variant, so the product's id has to be final before this is called; a
    // later change of p.id would leave the variant pointing at the old one. The price is 40 unless
    // the test changes it.
    static ProductoVariante variante(const Producto& p, const QString& nombre, int stock = 0, const QString& sku = {}) {
        ProductoVariante v;
        v.idVariante = nuevoId();
        v.idProducto = p.id;
        v.nombre = nombre;
        v.precio = 40;
        v.stock = stock;
        if (!sku.isEmpty()) {
            v.sku = sku;
        }
        return v;
    }

    // A new product goes in with its stock (nothing stored to guard yet).
    void crear(const Producto& p) { repo->upsertProducto(p, ExistenciasCargadas{}); }

    // Reads with the filter off and the refresh forced, so the answer comes from the backend and
    // inactive products are included. As a side effect this replaces the device's copy of the
    // business's products.
    Producto leido(const QString& id) {
        for (const Producto& p : repo->getProductos(negocio, false, true)) {
            if (p.id == id) {
                return p;
            }
        }
        // ADD_FAILURE marks the test as failed but does not stop it; the caller carries on with an
        // empty Producto.
        ADD_FAILURE() << "no product " << s(id);
        return {};
    }

    // First column of the first row as text, with `parametro` bound to $1. Both "no such row" and
    // an SQL NULL come back as "<null>", so a comparison with a real value fails in either case
    // without touching a missing cell.
    static std::string celda(const std::string& sql, const std::string& parametro) {
        auto result = db().exec(sql, {parametro});
        return result.rows() == 0 || result.isNull(0, 0) ? "<null>" : result.text(0, 0);
    }

    // Keeps the order of the product's list, so comparing two results checks the order of the
    // links as well as which groups are there.
    static std::vector<QString> nombresDeGrupos(const Producto& p) {
        std::vector<QString> nombres;
        for (const GrupoPersonalizacion& g : p.gruposPersonalizacion) {
            nombres.push_back(g.nombre);
        }
        return nombres;
    }

    // Static because the static builders and the token callback, which captures nothing, both read
    // it. The same holds for the token.
    static inline QString negocio;
    static inline std::string token;
    // Shared by the test and each repository from hacerRepo(), so the copy can be checked or
    // filled without going through a repository.
    std::shared_ptr<CatalogoLocalDataSource> local;
    std::unique_ptr<CatalogoRepositoryImpl> repo;
    TareasPendientes pendientes;
};

TEST_F(CatalogoRepositoryTest, ReadsAnswerFromTheCopyAndRefreshBehind) {
    Producto p = producto(QStringLiteral("Agua de jamaica"));
    crear(p);
    ASSERT_TRUE(local->getProductos(negocio, false).size() >= 1) << "a save also writes the device's copy";

    // Changed only in the backend, so the two sides now disagree on the name and the next read
    // shows which side it came from.
    db().exec("update productos set nombre = 'Agua de horchata' where id = $1", {s(p.id)});
    auto copia = repo->getProductos(negocio);
    auto enCopia = std::find_if(copia.begin(), copia.end(), [&](const Producto& x) { return x.id == p.id; });
    ASSERT_NE(enCopia, copia.end());
    EXPECT_EQ(enCopia->nombre, QStringLiteral("Agua de jamaica")) << "answered from the copy at once";
    ASSERT_EQ(pendientes.tareas.size(), 1u) << "one refresh started behind the caller";
    pendientes.correr();
    // Read straight from the copy, so this proves that the refresh wrote its answer there and not
    // merely that the backend has the new name.
    const auto refrescada = local->getProductos(negocio, false);
    EXPECT_TRUE(std::any_of(refrescada.begin(), refrescada.end(),
                            [&](const Producto& x) { return x.nombre == QStringLiteral("Agua de horchata"); }));

    // Forced and filtered: the backend's active rows, the copy untouched.
    Producto inactivo = producto(QStringLiteral("Agua vieja"));
    // Saved as inactive so that the filter has something to leave out; the save puts it in the
    // copy beside the first product, which makes two rows there.
    inactivo.activo = false;
    crear(inactivo);
    db().exec("delete from productos where id = $1", {s(p.id)});
    // The second argument asks for active products only, the third forces the trip to the backend.
    const auto activos = repo->getProductos(negocio, true, true);
    EXPECT_TRUE(std::none_of(activos.begin(), activos.end(), [](const Producto& x) { return !x.activo; }));
    // Still two: the product deleted in the backend and the inactive one. Had the filtered answer
    // replaced the copy, the inactive product would be lost from the device although the backend
    // still has it.
    EXPECT_EQ(local->getProductos(negocio, false).size(), 2u) << "a filtered read does not replace the copy";
    // Forced without the filter replaces it: the product deleted in the backend leaves the copy.
    repo->getProductos(negocio, false, true);
    const auto despues = local->getProductos(negocio, false);
    EXPECT_TRUE(std::none_of(despues.begin(), despues.end(), [&](const Producto& x) { return x.id == p.id; }));
    EXPECT_TRUE(pendientes.tareas.empty()) << "forced reads start no refresh";
}

// A refresh started by a read from the device's copy writes that copy when its answer comes: with no runner
// given, the repository waits for it as it goes, so the store its owner closes right after is never written.
TEST_F(CatalogoRepositoryTest, ABackgroundRefreshEndsBeforeTheRepositoryGoes) {
    FaultProxy lento(localPlatform().supabaseUrl.toStdString());
    FaultRule demora;
    demora.match = {"GET", "/productos"};
    demora.mode = FaultMode::delay;
    demora.times = -1;
    // Holds the backend's answer for 400 ms, long enough for the repository to be destroyed while
    // its refresh is still waiting.
    demora.delay = std::chrono::milliseconds(400);
    lento.addRule(demora);
    auto backend = std::make_shared<platform::BackendClient>(std::make_shared<platform::CurlHttpClient>(), lento.url(),
                                                             localPlatform().supabaseAnonKey.toStdString(),
                                                             [] { return std::optional<std::string>(token); });
    // Well above the 400 ms delay, so the refresh ends with an answer and not with a timeout,
    // which would leave the copy as it was.
    backend->setDefaultTimeout(std::chrono::milliseconds(5000));
    // Written to the copy alone. The backend has no product for this business, so a finished
    // refresh shows up as the copy going from one product to none.
    local->saveProductos(negocio, {producto(QStringLiteral("Agua de jamaica"))});
    // No runner is passed here, unlike in hacerRepo(), so the repository runs the refresh itself
    // in the background.
    auto propio = std::make_unique<CatalogoRepositoryImpl>(backend, local);
    ASSERT_EQ(propio->getProductos(negocio).size(), 1u) << "answered from the copy at once";
    // Waits up to 500 x 10 ms = 5 s for the request to reach the proxy. Without this wait the
    // repository could be destroyed before its refresh had asked anything, and the test would not
    // cover a read in flight.
    for (int i = 0; i < 500 && lento.requests().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(lento.requests().size(), 1u) << "the refresh asked the backend";
    // Has to block until the delayed answer has been written; the check below runs right after it,
    // with no wait of its own.
    propio.reset();
    EXPECT_TRUE(local->getProductos(negocio, false).empty())
        << "the refresh wrote the backend's answer (nothing for this business) before the repository went";
}

// A refresh whose backend read began before a write saves nothing over it: the group added while the refresh
// was out stays in the device's copy (the answer stands for what the backend held before the write).
TEST_F(CatalogoRepositoryTest, ARefreshReadBeforeAWriteDoesNotUndoIt) {
    FaultProxy anterior(localPlatform().supabaseUrl.toStdString());
    FaultRule sinGrupos;
    sinGrupos.match = {"GET", "/grupos_modificadores"};
    sinGrupos.mode = FaultMode::canned;
    sinGrupos.status = 200;
    // An empty list whatever the backend really holds, which is how a read taken before the groups
    // were saved would look.
    sinGrupos.body = "[]";
    anterior.addRule(sinGrupos);
    // Reads and saves both go through the proxy, but the rule matches GET, so the saves below
    // still reach the real backend.
    auto lector = hacerRepo(anterior.url());
    const auto guardar = [&](const QString& nombre) {
        GrupoPersonalizacion g;
        g.id = nuevoId();
        g.idNegocio = negocio;
        g.nombre = nombre;
        lector->upsertGrupoModificador(g);
    };
    guardar(QStringLiteral("Salsas"));
    ASSERT_EQ(lector->getGruposModificadores(negocio).size(), 1u) << "answered from the copy, refresh started";
    guardar(QStringLiteral("Extras"));
    // The task runs only now, after the second save, and still must not replace the copy. What
    // counts is therefore the moment the read was called: a write after that point makes the
    // answer stale, even if the request itself goes out later.
    pendientes.correr();
    EXPECT_EQ(local->getGruposModificadores(negocio).size(), 2u) << "the write after the read began stays";

    // With no write in between, the refresh's answer replaces the copy.
    anterior.addRule(sinGrupos);
    // Both groups are still there because the stale answer was dropped. This read starts a new
    // refresh, and no save follows it before correr().
    ASSERT_EQ(lector->getGruposModificadores(negocio).size(), 2u);
    pendientes.correr();
    EXPECT_TRUE(local->getGruposModificadores(negocio).empty());
}

TEST_F(CatalogoRepositoryTest, OfflineReadsNeverFail) {
    // Nothing listens on port 9 of loopback.
    auto offline = hacerRepo("http://127.0.0.1:9");
    EXPECT_TRUE(offline->getProductos(negocio).empty()) << "first start without network: empty, no error";
    EXPECT_TRUE(offline->getCategorias(negocio).empty());
    EXPECT_TRUE(offline->getGruposModificadores(negocio, true).empty());

    Producto p = producto(QStringLiteral("Tamal"));
    // Put straight into the copy, as if it had been saved while there was still a network.
    local->saveProducto(p);
    const auto copia = offline->getProductos(negocio);
    ASSERT_EQ(copia.size(), 1u);
    EXPECT_EQ(copia.front().nombre, QStringLiteral("Tamal"));
    // Runs on the test's own thread, so an exception that left the refresh would fail the test
    // right here.
    pendientes.correr(); // the refresh fails quietly
    EXPECT_EQ(offline->getProductos(negocio, false, true).size(), 1u) << "a forced read falls back to the copy";
}

TEST_F(CatalogoRepositoryTest, ASaveIsWholeOrNothing) {
    const GrupoPersonalizacion salsas = grupoGuardado(QStringLiteral("Salsas"));
    Producto p = producto(QStringLiteral("Taco al pastor"));
    p.variantes = {variante(p, QStringLiteral("Chico"), 4), variante(p, QStringLiteral("Grande"), 6)};
    p.gruposPersonalizacion = {salsas};
    crear(p);

    // Three changes in one save: a new name, one variant less and a link to an unknown group. Only
    // the link is invalid, so the other two show whether any part of a refused save was kept.
    Producto roto = p;
    roto.nombre = QStringLiteral("Taco cambiado");
    roto.variantes.pop_back();
    GrupoPersonalizacion fantasma = salsas;
    fantasma.id = nuevoId(); // never stored
    roto.gruposPersonalizacion.push_back(fantasma);
    EXPECT_FALSE(mensajeDe([&] { repo->upsertProducto(roto); }).isEmpty());

    // Read back by force from the backend, since the copy alone would not show a half-written save
    // there.
    const Producto guardado = leido(p.id);
    EXPECT_EQ(guardado.nombre, QStringLiteral("Taco al pastor"));
    EXPECT_EQ(guardado.variantes.size(), 2u) << "no variant was switched off";
    EXPECT_EQ(nombresDeGrupos(guardado), std::vector<QString>{QStringLiteral("Salsas")}) << "links kept";
}

TEST_F(CatalogoRepositoryTest, VariantsLeftOutAreSwitchedOffNotDeleted) {
    Producto p = producto(QStringLiteral("Refresco"));
    p.variantes = {variante(p, QStringLiteral("Lata")), variante(p, QStringLiteral("Vidrio"))};
    crear(p);
    // The id is kept before pop_back() drops the variant, because the stored row is looked up and
    // later brought back by it.
    const QString vidrio = p.variantes[1].idVariante;
    p.variantes.pop_back();
    repo->upsertProducto(p);
    // Asked in SQL because the repository's read no longer lists the variant. A deleted row would
    // give "<null>" here, so "false" proves that the row is still there.
    EXPECT_EQ(celda("select activo::text from producto_variantes where id_variante = $1", s(vidrio)), "false");
    EXPECT_EQ(leido(p.id).variantes.size(), 1u);
    // Listed again, it comes back.
    p.variantes.push_back(variante(p, QStringLiteral("Vidrio")));
    // variante() gives a fresh id; the old one is put back so that the save switches the existing
    // row on again instead of adding a second "Vidrio".
    p.variantes.back().idVariante = vidrio;
    repo->upsertProducto(p);
    EXPECT_EQ(leido(p.id).variantes.size(), 2u);
}

TEST_F(CatalogoRepositoryTest, GroupLinksKeepTheOrderOfEachSave) {
    const auto a = grupoGuardado(QStringLiteral("A salsas"));
    const auto b = grupoGuardado(QStringLiteral("B extras"));
    const auto c = grupoGuardado(QStringLiteral("C bebida"));
    Producto p = producto(QStringLiteral("Combo"));
    p.gruposPersonalizacion = {a, b, c};
    crear(p);
    // Neither order is alphabetical nor the order in which the groups were created, so a read
    // sorted by name or by age fails. The second round also shows that a save replaces the
    // positions left by the one before it.
    for (const std::vector<GrupoPersonalizacion>& orden : {std::vector{c, a, b}, std::vector{b, c, a}}) {
        p.gruposPersonalizacion = orden;
        repo->upsertProducto(p);
        std::vector<QString> esperado;
        for (const auto& g : orden) {
            esperado.push_back(g.nombre);
        }
        EXPECT_EQ(nombresDeGrupos(leido(p.id)), esperado);
    }
}

TEST_F(CatalogoRepositoryTest, CodesAreUniqueAmongActiveProducts) {
    // Eight random characters that start each code, so a code looks like "1a2b3c4d-750" and
    // belongs to this run.
    const QString base = nuevoId().left(8);
    Producto coca = producto(QStringLiteral("Coca"), base + QStringLiteral("-750"));
    crear(coca);
    Producto viejo = producto(QStringLiteral("Viejo"), base + QStringLiteral("-111"));
    // Inactive from the start: its code "-111" is stored but must not block another product from
    // taking it.
    viejo.activo = false;
    crear(viejo);

    // One attempted save. `hacer` builds the product when the case runs, and an empty `mensaje`
    // means that the save has to succeed.
    struct Caso {
        const char* nombre;
        std::function<Producto()> hacer;
        QString mensaje;
    };
    const std::vector<Caso> casos{
        {"product code used by another product",
         [&] { return producto(QStringLiteral("Pepsi"), base + QStringLiteral("-750")); },
         QStringLiteral("El código \"%1-750\" ya lo usa \"Coca\".").arg(base)},
        {"variant code used by another product",
         [&] {
             Producto p = producto(QStringLiteral("Jugo"));
             p.variantes = {variante(p, QStringLiteral("Chico"), 0, base + QStringLiteral("-750"))};
             return p;
         },
         QStringLiteral("El código \"%1-750\" ya lo usa \"Coca\".").arg(base)},
        {"two variants of one product",
         [&] {
             // The clash is inside the product being saved, so the message names that product,
             // "Café", and not another one.
             Producto p = producto(QStringLiteral("Café"));
             p.variantes = {variante(p, QStringLiteral("Chico"), 0, base + QStringLiteral("-9")),
                            variante(p, QStringLiteral("Grande"), 0, base + QStringLiteral("-9"))};
             return p;
         },
         QStringLiteral("El código \"%1-9\" ya lo usa \"Café\".").arg(base)},
        {"an inactive product's code is free",
         [&] { return producto(QStringLiteral("Nuevo"), base + QStringLiteral("-111")); }, QString()},
    };
    for (const Caso& caso : casos) {
        const Producto p = caso.hacer();
        EXPECT_EQ(mensajeDe([&] { crear(p); }), caso.mensaje) << caso.nombre;
        // A refused product must leave no row at all, hence "0"; the last case, which expects no
        // message, must leave exactly one.
        EXPECT_EQ(celda("select count(*) from productos where id = $1", s(p.id)), caso.mensaje.isEmpty() ? "1" : "0")
            << caso.nombre;
    }
    // Saving a product again with its own code is fine.
    coca.precioBase = 22;
    // The product's own stored row must not count as another user of "-750"; otherwise no product
    // with a code could be edited.
    EXPECT_EQ(mensajeDe([&] { repo->upsertProducto(coca); }), QString());
}

TEST_F(CatalogoRepositoryTest, PricesMustBeFiniteAndNotNegative) {
    // One message covers negative, NaN and infinite prices. A plain "less than zero" test would
    // let the last two through, as NaN and positive infinity both compare false, so the check has
    // to ask for a finite number as well.
    const QString mensaje = QStringLiteral("El precio no puede ser negativo.");
    Producto base = producto(QStringLiteral("Torta"));
    struct Caso {
        const char* nombre;
        std::function<void(Producto&)> romper;
    };
    const std::vector<Caso> casos{
        {"negative base", [](Producto& p) { p.precioBase = -1; }},
        {"NaN base", [](Producto& p) { p.precioBase = std::numeric_limits<double>::quiet_NaN(); }},
        {"infinite variant",
         [](Producto& p) {
             p.variantes = {variante(p, QStringLiteral("X"))};
             p.variantes[0].precio = std::numeric_limits<double>::infinity();
         }},
        {"negative package price by variant",
         [](Producto& p) {
             domain::ProductoPaquete paquete;
             paquete.nombre = QStringLiteral("Docena");
             paquete.cantidad = 12;
             // The price hangs on the key "v", which matches no variant of this product; prices by
             // variant are checked even so.
             paquete.preciosPorVariante.insert(QStringLiteral("v"), -5);
             p.paquetesCantidad = {paquete};
         }},
    };
    for (const Caso& caso : casos) {
        // Each case starts from the valid product under a new id, so one broken price cannot carry
        // over to the next case.
        Producto p = base;
        p.id = nuevoId();
        caso.romper(p);
        EXPECT_EQ(mensajeDe([&] { crear(p); }), mensaje) << caso.nombre;
        // The product was never stored, yet the price message is expected, so the price check has
        // to answer before a missing product could.
        EXPECT_EQ(mensajeDe([&] { repo->actualizarPreciosProducto(p); }), mensaje) << caso.nombre;
    }
    // The backend refuses on its own too (another client, an older build).
    Producto p = producto(QStringLiteral("Directo"));
    // A bare client that calls the procedure directly, so the repository's own price check is not
    // in the way and the refusal has to come from the database.
    auto backend = platform::BackendClient(
        std::make_shared<platform::CurlHttpClient>(), localPlatform().supabaseUrl.toStdString(),
        localPlatform().supabaseAnonKey.toStdString(), [] { return std::optional<std::string>(token); });
    core::json::Json fila{{"id", s(p.id)}, {"id_negocio", s(negocio)}, {"nombre", "Directo"}, {"precio_base", -3}};
    EXPECT_EQ(mensajeDe([&] { backend.rpc("fn_guardar_producto_catalogo", {{"p_producto", fila}}); }), mensaje);
    GrupoPersonalizacion g;
    g.id = nuevoId();
    g.idNegocio = negocio;
    g.nombre = QStringLiteral("Extras");
    // The option costs -2: extra prices of a group follow the same rule and the same message as
    // product prices.
    g.opciones.push_back({nuevoId(), g.id, QStringLiteral("Queso"), -2, true});
    EXPECT_EQ(mensajeDe([&] { repo->upsertGrupoModificador(g); }), mensaje);
}

TEST_F(CatalogoRepositoryTest, StockIsWrittenOnlyWithTheFiguresLoaded) {
    Producto p = producto(QStringLiteral("Cerveza"));
    p.controlarStock = true;
    p.enStock = 10;
    p.variantes = {variante(p, QStringLiteral("Media"), 5)};
    crear(p);
    // The figures as loaded: 10 for the product and 5 for its variant. They stand for what the
    // person editing has on screen.
    const Producto cargado = leido(p.id);

    // Another terminal sells 3.
    db().exec("update productos set en_stock = 7 where id = $1", {s(p.id)});

    Producto editado = cargado;
    editado.nombre = QStringLiteral("Cerveza clara");
    // Saved without loaded figures, so stock is left out of the write. `editado` still says 10,
    // and writing it would undo the three units sold.
    repo->upsertProducto(editado);
    EXPECT_EQ(celda("select en_stock::float8::text from productos where id = $1", s(p.id)), "7")
        << "a save without stock edits keeps the stored stock";
    EXPECT_EQ(celda("select nombre from productos where id = $1", s(p.id)), "Cerveza clara");

    editado.enStock = 20;
    // The figures loaded say 10 but the backend holds 7, so the new 20 is refused instead of
    // hiding the sale.
    EXPECT_EQ(mensajeDe([&] { repo->upsertProducto(editado, ExistenciasCargadas::de(cargado)); }),
              QStringLiteral("Las existencias de \"Cerveza clara\" cambiaron en otra terminal; revisa y vuelve a "
                             "guardar."));
    EXPECT_EQ(celda("select en_stock::float8::text from productos where id = $1", s(p.id)), "7");

    // After the refusal the product is loaded again, which gives 7 and 5, the figures stored now.
    // With them the same edit goes through.
    const Producto recargado = leido(p.id);
    editado.variantes[0].stock = 9;
    repo->upsertProducto(editado, ExistenciasCargadas::de(recargado));
    EXPECT_EQ(celda("select en_stock::float8::text from productos where id = $1", s(p.id)), "20");
    EXPECT_EQ(celda("select stock::text from producto_variantes where id_producto = $1", s(p.id)), "9");

    // A variant's stock moved elsewhere refuses too.
    db().exec("update producto_variantes set stock = 1 where id_producto = $1", {s(p.id)});
    editado.variantes[0].stock = 30;
    ExistenciasCargadas viejas = ExistenciasCargadas::de(recargado);
    // `viejas` holds 7 and 5 from the last load, while the backend now has 20 and 1. Setting the
    // product figure to the stored 20 leaves the variant's 5 against 1 as the only difference, so
    // the refusal must come from the variant check.
    viejas.enStock = 20;
    EXPECT_EQ(mensajeDe([&] { repo->upsertProducto(editado, viejas); }),
              QStringLiteral("Las existencias de \"Cerveza clara\" cambiaron en otra terminal; revisa y vuelve a "
                             "guardar."));
    EXPECT_EQ(celda("select stock::text from producto_variantes where id_producto = $1", s(p.id)), "1");
}

TEST_F(CatalogoRepositoryTest, QuickPriceEditWritesPricesAndPackagesOnly) {
    Producto p = producto(QStringLiteral("Elote"));
    p.enStock = 8;
    p.variantes = {variante(p, QStringLiteral("Chico"), 3)};
    crear(p);
    // The name and both stock figures change in the backend after the save, so `p` is out of date
    // in everything but its prices.
    db().exec("update productos set en_stock = 5, nombre = 'Elote loco' where id = $1", {s(p.id)});
    db().exec("update producto_variantes set stock = 1 where id_producto = $1", {s(p.id)});

    Producto rapido = p;
    rapido.precioBase = 45;
    // 99 is a marker, here and in the variant below: if it turns up in the database, the price
    // edit has written stock it should leave alone.
    rapido.enStock = 99;
    rapido.variantes[0].precio = 50;
    rapido.variantes[0].stock = 99;
    domain::ProductoPaquete paquete;
    paquete.id = QStringLiteral("pk1");
    paquete.nombre = QStringLiteral("Tres");
    paquete.cantidad = 3;
    paquete.precio = 120;
    rapido.paquetesCantidad = {paquete};
    repo->actualizarPreciosProducto(rapido);

    EXPECT_EQ(celda("select precio_base::float8::text from productos where id = $1", s(p.id)), "45");
    EXPECT_EQ(celda("select en_stock::float8::text from productos where id = $1", s(p.id)), "5");
    EXPECT_EQ(celda("select nombre from productos where id = $1", s(p.id)), "Elote loco");
    // Price and stock of the variant in one text: 50 is the new price and 1 is the stock set by
    // SQL above, neither the 3 of `p` nor the 99 of the edit.
    EXPECT_EQ(
        celda("select precio::float8::text || '/' || stock from producto_variantes where id_producto = $1", s(p.id)),
        "50/1");
    EXPECT_EQ(celda("select jsonb_array_length(paquetes_cantidad)::text from productos where id = $1", s(p.id)), "1");
}

TEST_F(CatalogoRepositoryTest, WithoutTheProceduresTheTablesAreWrittenInASafeOrder) {
    // Names that the database does not have, so each call to a procedure is answered as missing
    // and the repository has to write the tables itself.
    CatalogoRepositoryImpl::Procedimientos ausentes;
    ausentes.guardarProducto = "fn_guardar_producto_catalogo_ausente";
    ausentes.actualizarPrecios = "fn_actualizar_precios_producto_ausente";
    ausentes.guardarGrupo = "fn_guardar_grupo_modificador_ausente";
    auto antiguo = hacerRepo(localPlatform().supabaseUrl.toStdString(), ausentes);

    GrupoPersonalizacion a;
    a.id = nuevoId();
    a.idNegocio = negocio;
    a.nombre = QStringLiteral("Salsas viejas");
    a.opciones = {{nuevoId(), a.id, QStringLiteral("Verde"), 0, true},
                  {nuevoId(), a.id, QStringLiteral("Roja"), 0, true}};
    antiguo->upsertGrupoModificador(a);
    a.opciones.pop_back();
    // Saving the group with one option less must remove the other from the table: two rows after
    // the first save, one after this.
    antiguo->upsertGrupoModificador(a);
    EXPECT_EQ(celda("select count(*)::text from opciones_modificadores where id_grupo = $1", s(a.id)), "1");
    GrupoPersonalizacion b = a;
    b.id = nuevoId();
    b.nombre = QStringLiteral("Bebidas viejas");
    // The options copied from `a` are cleared because they carry the ids of a's own rows; this
    // group is saved with none.
    b.opciones = {};
    antiguo->upsertGrupoModificador(b);

    Producto p = producto(QStringLiteral("Gordita"));
    p.enStock = 4;
    p.variantes = {variante(p, QStringLiteral("Chica"), 2), variante(p, QStringLiteral("Grande"), 2)};
    p.gruposPersonalizacion = {a, b};
    antiguo->upsertProducto(p, ExistenciasCargadas{});
    EXPECT_EQ(celda("select en_stock::float8::text from productos where id = $1", s(p.id)), "4");

    p.variantes.pop_back();
    p.gruposPersonalizacion = {b};
    // One variant and one link less, sent without loaded figures, so the links are replaced and
    // the stock stays as it is.
    antiguo->upsertProducto(p);
    const Producto guardado = leido(p.id);
    EXPECT_EQ(guardado.variantes.size(), 1u);
    EXPECT_EQ(nombresDeGrupos(guardado), std::vector<QString>{QStringLiteral("Bebidas viejas")});
    // This way of saving also keeps the dropped variant as an inactive row, just as the procedure
    // does.
    EXPECT_EQ(celda("select count(*)::text from producto_variantes where id_producto = $1 and not activo", s(p.id)),
              "1");

    db().exec("update productos set en_stock = 1 where id = $1", {s(p.id)});
    p.enStock = 10;
    // `guardado` was read with a stock of 4 and the backend now holds 1, so the 10 is refused here
    // too.
    EXPECT_FALSE(mensajeDe([&] { antiguo->upsertProducto(p, ExistenciasCargadas::de(guardado)); }).isEmpty());
    EXPECT_EQ(celda("select en_stock::float8::text from productos where id = $1", s(p.id)), "1");

    p.precioBase = 77;
    // `p` still carries the refused stock of 10; the expected "77/1" shows that the price edit
    // takes the new price and leaves the stored stock.
    antiguo->actualizarPreciosProducto(p);
    EXPECT_EQ(
        celda("select precio_base::float8::text || '/' || en_stock::float8 from productos where id = $1", s(p.id)),
        "77/1");
}

TEST_F(CatalogoRepositoryTest, CategoryAndGroupSavesReachTheCopyOnlyAfterTheBackend) {
    Categoria ajena;
    ajena.idCategoria = nuevoId();
    // No business has this id, so the backend refuses the category and the copy can be checked
    // under the same id.
    ajena.idNegocio = QStringLiteral("negocio-que-no-existe");
    ajena.nombre = QStringLiteral("Ajena");
    EXPECT_FALSE(mensajeDe([&] { repo->upsertCategoria(ajena); }).isEmpty());
    EXPECT_TRUE(local->getCategorias(ajena.idNegocio, false).empty()) << "a refused save leaves the copy alone";

    Categoria bebidas;
    bebidas.idCategoria = nuevoId();
    bebidas.idNegocio = negocio;
    bebidas.nombre = QStringLiteral("Bebidas");
    repo->upsertCategoria(bebidas);
    EXPECT_EQ(local->getCategorias(negocio, false).size(), 1u);

    // Deactivating a category's products also reaches the copy; other businesses' rows are untouched.
    Producto p = producto(QStringLiteral("Limonada"));
    p.idCategoria = bebidas.idCategoria;
    crear(p);
    // The two flags are the active state and the publication, both switched off for the products
    // of this category in this business.
    repo->setEstadoProductosDeCategoria(negocio, bebidas.idCategoria, false, false);
    EXPECT_EQ(celda("select activo::text || '/' || publicado_b2c from productos where id = $1", s(p.id)),
              "false/false");
    EXPECT_FALSE(local->getProductos(negocio, false).front().activo);
    // Same category, other business: the update must match both ids, so the product stays
    // unpublished.
    repo->setProductosDeCategoriaPublicadoB2c(QStringLiteral("otro-negocio"), bebidas.idCategoria, true);
    EXPECT_EQ(celda("select publicado_b2c::text from productos where id = $1", s(p.id)), "false")
        << "publishing by category is limited to the business";
    repo->setProductosDeCategoriaPublicadoB2c(negocio, bebidas.idCategoria, true);
    // The product is still inactive from the step above, so publishing by category reaches
    // inactive products and does not switch them on.
    EXPECT_EQ(celda("select publicado_b2c::text from productos where id = $1", s(p.id)), "true");

    GrupoPersonalizacion g;
    g.id = nuevoId();
    g.idNegocio = negocio;
    g.nombre = QStringLiteral("Hielo");
    repo->upsertGrupoModificador(g);
    repo->eliminarGrupoModificador(g.id);
    // Removing a group switches its row off and keeps it; the copy stops listing it.
    EXPECT_EQ(celda("select activo::text from grupos_modificadores where id = $1", s(g.id)), "false");
    EXPECT_TRUE(local->getGruposModificadores(negocio).empty());
}

// A loopback server that gives canned answers in turn and keeps the request bodies.
class RespuestasEnlatadas {
public:
    // The port is left at zero, so the system picks a free one and getsockname() reads it back.
    // The socket is already listening when the constructor returns, so a client may connect to
    // url() at once.
    explicit RespuestasEnlatadas(std::vector<std::string> respuestas) : _respuestas(std::move(respuestas)) {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        ::listen(_socket, 4);
        // Started last because the thread uses the socket, the answers and the mutex; by the
        // constructor's body all the members exist.
        _hilo = std::thread([this] { atender(); });
    }
    ~RespuestasEnlatadas() {
        ::shutdown(_socket, SHUT_RDWR);
        ::close(_socket);
        // Shutting the listening socket down first wakes a thread still waiting in accept(), for
        // instance when fewer requests came than there are answers. Without that the join would
        // wait forever, and without the join the thread's destructor would end the program.
        _hilo.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::vector<std::string> cuerpos() const {
        // Returns a copy taken under the lock, because the server thread may be adding a body at
        // the same moment.
        std::lock_guard lock(_mutex);
        return _cuerpos;
    }

private:
    // Serves one connection per canned answer, one after another, and ends after the last. The
    // number of bodies kept is thus the number of requests answered, which is how a test counts
    // retries.
    void atender() {
        for (const std::string& respuesta : _respuestas) {
            const int cliente = ::accept(_socket, nullptr, nullptr);
            // A negative result also comes when the destructor shuts the socket down, and it ends
            // the thread.
            if (cliente < 0) {
                return;
            }
            std::string pedido;
            char buffer[4096];
            // npos means that the end of the headers has not been seen yet; afterwards it holds
            // the full size of the request, headers and body together.
            size_t largo = std::string::npos;
            while (true) {
                // A request can arrive in several pieces, so reading goes on until the whole of it
                // is in; zero or less means that the client closed or the read failed.
                const ssize_t n = ::recv(cliente, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    break;
                }
                pedido.append(buffer, static_cast<size_t>(n));
                const size_t fin = pedido.find("\r\n\r\n");
                if (fin != std::string::npos && largo == std::string::npos) {
                    const size_t cl = pedido.find("Content-Length: ");
                    // The 4 is the blank line "\r\n\r\n" and the 16 is the length of
                    // "Content-Length: ". With the headers ending at 100 and a length of 25, the
                    // request is complete at 100 + 4 + 25 = 129 bytes. Without that header the
                    // body counts as empty.
                    largo = fin + 4 + (cl == std::string::npos ? 0 : std::stoul(pedido.substr(cl + 16)));
                }
                if (largo != std::string::npos && pedido.size() >= largo) {
                    break;
                }
            }
            {
                std::lock_guard lock(_mutex);
                // Kept before the answer is sent, so once the client has its answer the test can
                // already find the body in cuerpos().
                _cuerpos.push_back(pedido.substr(pedido.find("\r\n\r\n") + 4));
            }
            ::send(cliente, respuesta.data(), respuesta.size(), MSG_NOSIGNAL);
            ::close(cliente);
        }
    }

    std::vector<std::string> _respuestas;
    int _socket = -1;
    int _port = 0;
    std::thread _hilo;
    // Mutable so that the const cuerpos() can lock it.
    mutable std::mutex _mutex;
    std::vector<std::string> _cuerpos;
};

// A minimal HTTP answer. The length comes from the body's size in bytes, and "Connection: close"
// tells the client that this connection serves one request, so a retry opens a new one that
// accept() can take.
std::string respuesta(int status, const std::string& cuerpo) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(cuerpo.size()) +
           "\r\nConnection: close\r\n\r\n" + cuerpo;
}

TEST_F(CatalogoRepositoryTest, CategoryRetriesWithoutTheKindOnlyWhenTheBackendLacksThatColumn) {
    Categoria c;
    c.idCategoria = nuevoId();
    c.idNegocio = negocio;
    c.nombre = QStringLiteral("Postres");
    // Both answers carry the same code, PGRST204, and differ in the column they name, so the
    // repository cannot decide on a retry by the code alone.
    const std::string faltaTipo = R"({"code":"PGRST204","message":"Could not find the 'tipo_producto' column of )"
                                  R"('categorias' in the schema cache","details":null,"hint":null})";
    const std::string faltaOtra = R"({"code":"PGRST204","message":"Could not find the 'modalidad_servicio' column )"
                                  R"(of 'categorias' in the schema cache","details":null,"hint":null})";
    {
        // Refused first and accepted second: the save succeeds only if the repository tries again
        // without the column.
        RespuestasEnlatadas servidor({respuesta(400, faltaTipo), respuesta(201, "")});
        hacerRepo(servidor.url())->upsertCategoria(c);
        const auto cuerpos = servidor.cuerpos();
        ASSERT_EQ(cuerpos.size(), 2u);
        // The first body must contain the field and the second must not, so the kind is sent
        // whenever the backend can take it.
        EXPECT_NE(cuerpos[0].find("tipo_producto"), std::string::npos);
        EXPECT_EQ(cuerpos[1].find("tipo_producto"), std::string::npos);
    }
    {
        // The second answer is there to be left over: a wrong retry would get it, succeed, and be
        // seen both as a missing error and as a second body.
        RespuestasEnlatadas servidor({respuesta(400, faltaOtra), respuesta(201, "")});
        EXPECT_FALSE(mensajeDe([&] { hacerRepo(servidor.url())->upsertCategoria(c); }).isEmpty());
        EXPECT_EQ(servidor.cuerpos().size(), 1u) << "another missing column is not retried";
    }
}

} // namespace
} // namespace korvel::test
