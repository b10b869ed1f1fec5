/*
 * Starts the application against a temporary folder and checks what ends up in the window: a
 * configuration error, a store error, or the running gates. Each start gets its paths and its way
 * of opening the store from the fixture, which writes the .env files and the remembered operator
 * beforehand. The order under test is configuration, then store, then container and screens, and a
 * failure at one step must leave the later ones untouched. The last tests cover work held back
 * until the first frame and the order of the gates.
 */
#include "app/presentation/startup/app_startup.h"

#include "app/core/services/supabase_auth_bridge.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/routing/app_gates.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/startup/after_first_paint.h"
#include "app/presentation/widgets/centered_message_screen.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/trabajos_de_fondo.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace korvel::ui {
using namespace Qt::StringLiterals;
namespace {

// Counts the placeholder and message screens put into any widget while it lives.
class ContadorPantallasMensaje : public QObject {
public:
    // A filter on the application object sees events sent to other objects too, so the test need
    // not know which widget will receive the screen.
    ContadorPantallasMensaje() { qApp->installEventFilter(this); }
    ~ContadorPantallasMensaje() override { qApp->removeEventFilter(this); }
    int puestas = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::ChildAdded &&
            qobject_cast<CenteredMessageScreen*>(static_cast<QChildEvent*>(evento)->child()) != nullptr) {
            ++puestas;
        }
        // The base call returns false, so the event goes on to its target as if nobody had
        // watched.
        return QObject::eventFilter(objeto, evento);
    }
};

// Owns the folder and the local store on behalf of the started program. Tests make their window
// and AppStartup as locals, so both are gone before TearDown() waits for background work.
class AppStartupTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(_dir.isValid()); }
    // The store goes with the fixture: what a started program left running ends first.
    void TearDown() override { test::esperarTrabajosDeFondo(); }

    StartupPaths paths() {
        StartupPaths p;
        p.dataFolder = _dir.filePath(u"datos"_s);
        p.bundledEnvFile = _dir.filePath(u"bundle.env"_s);
        p.workingEnvFile = _dir.filePath(u"cwd.env"_s);
        // Stands in for opening the real store and hands out a reference, while ownership stays in
        // the fixture. The counter goes up first, so an opening that throws is counted too.
        p.openLocalStore = [this](const QString& folder) -> platform::LocalStore& {
            ++_storeOpenings;
            // The assignment below destroys the store of an earlier start, so jobs that may still
            // use it have to finish first.
            test::esperarTrabajosDeFondo();
            _store = data::openLocalObjectStore(folder + u"/default.sqlite"_s);
            return *_store;
        };
        return p;
    }

    void writeFile(const QString& name, const QByteArray& text) {
        // Makes the parent folder as well, since names such as "datos/default.sqlite" lie one
        // level down.
        QDir().mkpath(QFileInfo(_dir.filePath(name)).absolutePath());
        QFile file(_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Leaves an operator's id in the preferences inside the data folder, so that a test can see
    // whether run() removes it.
    void rememberOperator() {
        QDir().mkpath(_dir.filePath(u"datos"_s));
        platform::SettingsPreferences(_dir.filePath(u"datos/preferences.ini"_s))
            .setString(QString::fromLatin1(AppStartup::kActiveEmpleadoKey), u"emp-1"_s);
    }

    bool operatorRemembered() {
        return platform::SettingsPreferences(_dir.filePath(u"datos/preferences.ini"_s))
            .contains(QString::fromLatin1(AppStartup::kActiveEmpleadoKey));
    }

    // Members are destroyed in reverse order: the store closes before the folder that holds its
    // file is deleted.
    QTemporaryDir _dir;
    int _storeOpenings = 0;
    std::unique_ptr<platform::LocalStore> _store;
};

TEST_F(AppStartupTest, WithoutBackendKeysOnlyTheConfigurationErrorIsShown) {
    // A null byte array means that the file is not written at all, while "" means a file that
    // exists and is empty. The second case depends on that difference.
    const struct {
        const char* name;
        QByteArray bundled;
        QByteArray working;
    } cases[] = {
        {"no .env at all", {}, {}},
        {"empty bundled, key missing", "", "SUPABASE_URL=http://127.0.0.1:9\n"},
        {"empty key", {}, "SUPABASE_URL=http://127.0.0.1:9\nSUPABASE_ANON_KEY=\n"},
        {"url only in a comment", "# SUPABASE_URL=http://127.0.0.1:9\nSUPABASE_ANON_KEY=abc\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder and makes it again under the same path, so no .env file from the
        // previous case can supply a key.
        _dir.remove();
        ASSERT_TRUE(QDir().mkpath(_dir.path()));
        // isNull() rather than isEmpty(): an empty file must still be written.
        if (!c.bundled.isNull()) {
            writeFile(u"bundle.env"_s, c.bundled);
        }
        if (!c.working.isNull()) {
            writeFile(u"cwd.env"_s, c.working);
        }
        rememberOperator();
        QMainWindow window;
        window.resize(800, 600);
        // Declared after the window it points to, so it is destroyed first.
        AppStartup startup(paths(), &window);

        EXPECT_EQ(startup.run(), AppStartup::Outcome::configError);
        auto* screen = qobject_cast<CenteredMessageScreen*>(window.centralWidget());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->objectName(), u"ConfigErrorScreen"_s);
        EXPECT_EQ(screen->title(), u"Error de configuración inicial"_s);
        EXPECT_EQ(screen->text(),
                  u"No se encontraron las credenciales de conexión en el paquete de la aplicación (.env). "
                  "Vuelve a instalar la aplicación o comunícate con soporte."_s);
        EXPECT_TRUE(screen->detail().startsWith(u"Detalle técnico: "_s)) << screen->detail().toStdString();
        auto* detail = screen->findChild<QLabel*>(u"detalle"_s);
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(detail->textInteractionFlags() & Qt::TextSelectableByMouse) << "the reason can be copied";
        EXPECT_TRUE(screen->findChildren<QAbstractButton*>().isEmpty()) << "the screen has no actions";
        EXPECT_EQ(startup.container(), nullptr);
        // The configuration is checked before the store is opened, so a failed start never touches
        // the database.
        EXPECT_EQ(_storeOpenings, 0);
        // The remembered operator is forgotten even when the start ends in an error.
        EXPECT_FALSE(operatorRemembered());
        test::saveScreenshot(window, u"config_error"_s);
    }
}

TEST_F(AppStartupTest, WorkingDirectoryEnvStartsTheContainerAndRootAndForgetsTheOperator) {
    // Covers the forms a line may take: an "export" prefix, double or single quotes around the
    // value, and a trailing slash on the URL, which is dropped.
    writeFile(u"cwd.env"_s, "export SUPABASE_URL=\"http://127.0.0.1:9/\"\nSUPABASE_ANON_KEY='anon'\n");
    rememberOperator();
    QMainWindow window;
    window.resize(800, 600);
    AppStartup startup(paths(), &window);

    ASSERT_EQ(startup.run(), AppStartup::Outcome::running);
    EXPECT_EQ(startup.config().supabaseUrl, "http://127.0.0.1:9");
    EXPECT_EQ(_storeOpenings, 1);
    EXPECT_FALSE(operatorRemembered());

    auto* container = startup.container();
    ASSERT_NE(container, nullptr);
    EXPECT_NE(container->get<platform::BackendClient>(), nullptr);
    EXPECT_NE(container->get<core::SupabaseAuthBridge>(), nullptr);
    // Two lookups must give the same cart, or screens would each fill their own.
    EXPECT_EQ(container->get<CartProvider>(), container->get<CartProvider>());
    // The container passes on the very object that the fixture owns, so it must not delete it.
    EXPECT_EQ(container->get<platform::LocalStore>().get(), _store.get());

    auto* gates = window.findChild<AppGates*>();
    ASSERT_NE(gates, nullptr);
    EXPECT_EQ(gates->currentScreen()->objectName(), u"OnboardingScreen"_s)
        << "a first run starts with the introduction";
    // The access guard does not exist until the introduction is over; it is checked again on the
    // third slide.
    EXPECT_EQ(gates->accessGuard(), nullptr);
    // Three slides: "Siguiente" twice, then "Comenzar".
    auto* siguiente = gates->findChild<QPushButton*>(u"siguiente"_s);
    ASSERT_NE(siguiente, nullptr);
    EXPECT_EQ(siguiente->text(), u"Siguiente"_s);
    QTest::mouseClick(siguiente, Qt::LeftButton);
    QTest::mouseClick(siguiente, Qt::LeftButton);
    EXPECT_EQ(siguiente->text(), u"Comenzar"_s);
    EXPECT_EQ(gates->accessGuard(), nullptr);
    // Installed just before the last click, so only the screens which that click puts up are
    // counted.
    ContadorPantallasMensaje mensajes;
    QTest::mouseClick(siguiente, Qt::LeftButton);
    ASSERT_NE(gates->accessGuard(), nullptr);
    EXPECT_EQ(mensajes.puestas, 0) << "the sign-in is built at once, without a placeholder before it";
    EXPECT_EQ(gates->accessGuard()->currentScreen()->objectName(), u"LoginPhoneScreen"_s) << "nobody is signed in";
    // Read back through a separate preferences object. The optional must hold false: a missing key
    // would give an empty one and fail.
    EXPECT_EQ(platform::SettingsPreferences(_dir.filePath(u"datos/preferences.ini"_s))
                  .getBool(QString::fromLatin1(AppGates::kShowOnboardingKey)),
              std::optional(false));
}

// A store file that cannot be used blocks selling: the screen names the file and says in Spanish what
// happened and what to do, SQLite's reason sits below it, and the file keeps its bytes and its mode.
TEST_F(AppStartupTest, StoreThatCannotBeUsedBlocksWithItsReasonAndIsLeftUntouched) {
    using Perms = QFileDevice::Permissions;
    const QString storePath = _dir.filePath(u"datos/default.sqlite"_s);
    const Perms readOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup;

    // A real store with rows on several pages, closed cleanly so everything sits in the main file.
    const auto realStore = [&] {
        auto store = data::openLocalObjectStore(storePath);
        store->execute("CREATE TABLE relleno (texto TEXT)");
        store->write([&] {
            for (int i = 0; i < 400; ++i) {
                store->execute("INSERT INTO relleno VALUES ('" + std::string(200, static_cast<char>('a' + i % 26)) +
                               "')");
            }
        });
    };
    // Each case prepares the file, may then change its mode, and names the words the screen must
    // contain. The mode comes last because the preparation itself has to write.
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::optional<Perms> mode;
        const char* sentence;
    } cases[] = {
        {"not a database",
         [&] { writeFile(u"datos/default.sqlite"_s, QByteArray("esto no es una base de datos ").repeated(200)); },
         std::nullopt, "está dañado"},
        {"damaged page",
         [&] {
             realStore();
             QFile file(storePath);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Byte 12288 lies past the first three pages of 4096 bytes. The header on page one
             // stays intact, so the file still looks like a database and the damage is only found
             // by reading further in.
             file.seek(4096 * 3);
             file.write(QByteArray(512, '\xff'));
         },
         std::nullopt, "está dañado"},
        {"write-protected", [&] { realStore(); }, readOnly, "protegido contra escritura"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        _dir.remove();
        ASSERT_TRUE(QDir().mkpath(_dir.filePath(u"datos"_s)));
        writeFile(u"cwd.env"_s, "SUPABASE_URL=http://127.0.0.1:9\nSUPABASE_ANON_KEY=anon\n");
        c.prepare();
        if (c.mode) {
            ASSERT_TRUE(QFile::setPermissions(storePath, *c.mode));
        }
        // Mode and bytes are taken after the preparation and before the start, so any later
        // difference comes from the program.
        const Perms modeBefore = QFile::permissions(storePath);
        QByteArray before;
        {
            QFile file(storePath);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            before = file.readAll();
        }
        {
            // The block ends the program before the file is compared, so anything it writes while
            // closing down would be noticed too.
            QMainWindow window;
            window.resize(800, 600);
            AppStartup startup(paths(), &window);

            EXPECT_EQ(startup.run(), AppStartup::Outcome::storeError);
            auto* screen = qobject_cast<CenteredMessageScreen*>(window.centralWidget());
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->objectName(), u"StoreErrorScreen"_s);
            EXPECT_EQ(screen->title(), u"No se pudo abrir la base de datos local"_s);
            EXPECT_TRUE(screen->text().contains(storePath)) << screen->text().toStdString();
            EXPECT_TRUE(screen->text().contains(QString::fromUtf8(c.sentence))) << screen->text().toStdString();
            EXPECT_TRUE(screen->text().contains(u"No se puede vender sin ella."_s));
            EXPECT_TRUE(screen->detail().startsWith(u"Detalle técnico: "_s)) << screen->detail().toStdString();
            EXPECT_EQ(startup.container(), nullptr) << "nothing that sells may start";
            EXPECT_EQ(window.findChild<AppGates*>(), nullptr);
            test::saveScreenshot(window, u"store_error_"_s + QString::fromLatin1(c.name).replace(u' ', u'_'));
        }
        QFile file(storePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Compared inside EXPECT_TRUE so that a failure does not print the whole file.
        EXPECT_TRUE(file.readAll() == before) << "the file may hold unsent sales: never deleted or rewritten";
        EXPECT_EQ(QFile::permissions(storePath), modeBefore);
        // Gives write permission back so that the folder can be removed; some systems refuse to
        // delete a read-only file.
        QFile::setPermissions(storePath, modeBefore | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
}

// Start-up work the first screen does not need waits for the window's first frame: never during the start,
// once after the paint (work added later runs on the next turn), after the fallback for a window that never
// paints, and not at all once its owner is gone.
TEST(AfterFirstPaint, HoldsWorkUntilTheFirstFrame) {
    using namespace std::chrono_literals;
    // Describes one round: whether the window is shown, whether the owner is deleted first, and
    // how many jobs must have run by the end.
    struct Case {
        const char* name;
        bool show;
        bool dropOwner;
        int expected;
    };
    for (const Case& c : {Case{"shown window", true, false, 2}, Case{"window never shown", false, false, 2},
                          Case{"owner gone first", true, true, 0}}) {
        SCOPED_TRACE(c.name);
        QMainWindow window;
        window.resize(400, 300);
        auto* owner = new QObject(&window);
        // The 300 ms are the fallback; the waits below are chosen around that number.
        auto* gate = new AfterFirstPaint(&window, owner, 300ms);
        std::vector<QString> ran;
        gate->add([&ran] { ran.push_back(u"primero"_s); });
        // Gives queued events a chance to run while the window is still hidden, so work that was
        // merely posted would show up here.
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran.empty()) << "nothing runs before the first frame";
        if (c.dropOwner) {
            delete owner;
        }
        if (c.show) {
            window.show();
            // Once the owner is deleted the gate is not used again; that round only waits to see
            // that nothing runs.
            if (!c.dropOwner) {
                // The limit of 200 ms lies below the fallback of 300, so a job seen here was
                // released by the paint and not by the timer.
                ASSERT_TRUE(QTest::qWaitFor([&] { return !ran.empty(); }, 200))
                    << "runs right after the paint, well before the fallback";
                gate->add([&ran] { ran.push_back(u"después"_s); });
                EXPECT_EQ(ran.size(), 1u) << "work added after the paint waits for the next turn";
            }
        } else {
            // Without a paint both jobs wait together, and the fallback has to run them in order.
            gate->add([&ran] { ran.push_back(u"después"_s); });
        }
        // Longer than the fallback, so its timer has had time to fire in every round. A job run
        // twice would push the count past two.
        QTest::qWait(400);
        ASSERT_EQ(static_cast<int>(ran.size()), c.expected);
        if (c.expected > 0) {
            EXPECT_EQ(ran, (std::vector<QString>{u"primero"_s, u"después"_s})) << "in the order added";
        }
    }
}

// All four combinations of the two flags: the first one wins whatever the second says, and the
// guard comes only when both are false.
TEST(AppGates, UpdateBeforeIntroductionBeforeAccessGuard) {
    EXPECT_EQ(decideGate(true, true), GateScreen::update);
    EXPECT_EQ(decideGate(true, false), GateScreen::update);
    EXPECT_EQ(decideGate(false, true), GateScreen::onboarding);
    EXPECT_EQ(decideGate(false, false), GateScreen::accessGuard);
}

} // namespace
} // namespace korvel::ui
