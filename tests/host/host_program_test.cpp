// Starts the real korvel_quillmar offscreen, with the real app library or with a fake one whose behaviour
// KORVEL_FAKE_APP_MODE picks, each run in folders of its own (instance guard, pointer file, log folder).

#include "host/platform/host_platform.h"
#include "tests/support/test_paths.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/resource.h>

namespace {

QString hostProgram() {
    return QDir(korvel::test::binDir()).filePath(QStringLiteral("korvel_quillmar"));
}

// Reads standard error until `marker` appears or the time runs out.
bool waitForLine(QProcess& process, QByteArray& seen, const QByteArray& marker, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!seen.contains(marker) && timer.elapsed() < timeoutMs) {
        if (!process.waitForReadyRead(200) && process.state() == QProcess::NotRunning) {
            break;
        }
        seen += process.readAllStandardError();
    }
    seen += process.readAllStandardError();
    return seen.contains(marker);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One run's world: a copy of the host with a chosen app library, its own runtime, data and log folders.
class HostWorld {
public:
    enum class Library {
        fake,
        real,
        none,
        withoutEntry
    };

    explicit HostWorld(Library library = Library::fake) {
        EXPECT_TRUE(_root.isValid());
        QDir root(_root.path());
        for (const char* folder : {"bin", "run", "share/Korvel", "home", "logs"}) {
            root.mkpath(QString::fromLatin1(folder));
        }
        QFile::setPermissions(root.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        _program = root.filePath(QStringLiteral("bin/korvel_quillmar"));
        EXPECT_TRUE(QFile::copy(hostProgram(), _program));
        if (library != Library::none) {
            root.mkpath(QStringLiteral("bin/data"));
            const QString target = root.filePath(QStringLiteral("bin/data/libapp.so"));
            const QString source = library == Library::fake ? QStringLiteral(FAKE_APP_LIBRARY_PATH)
                                   : library == Library::real
                                       ? QDir(korvel::test::binDir()).filePath(QStringLiteral("data/libapp.so"))
                                       : QStringLiteral(QT_CORE_LIBRARY_PATH);
            EXPECT_TRUE(QFile::copy(source, target));
        }
        _env = QProcessEnvironment::systemEnvironment();
        _env.remove(QStringLiteral("LOCALAPPDATA"));
        _env.remove(QStringLiteral("DISPLAY"));
        _env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        _env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        _env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run")));
        _env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("share")));
        _env.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    }

    QString logs() const { return QDir(_root.path()).filePath(QStringLiteral("logs")); }
    QString logFile(const char* name) const { return QDir(logs()).filePath(QString::fromLatin1(name)); }
    QProcessEnvironment& env() { return _env; }

    void writePointer(const QByteArray& ending = "\n") {
        QFile pointer(QDir(_root.path()).filePath(QStringLiteral("share/Korvel/active_logs_dir.txt")));
        ASSERT_TRUE(pointer.open(QIODevice::WriteOnly));
        pointer.write(logs().toUtf8() + ending);
    }

    // Starts the host; no core file is left behind by the crash cases.
    void start(QProcess& host, const QStringList& arguments = {}) {
        host.setProcessEnvironment(_env);
        host.setProcessChannelMode(QProcess::SeparateChannels);
        host.setChildProcessModifier([] {
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_CORE, &none);
        });
        host.start(_program, arguments);
        ASSERT_TRUE(host.waitForStarted(5000)) << host.errorString().toStdString();
    }

    // Starts the host and waits until its window was shown.
    QByteArray startShown(QProcess& host) {
        start(host);
        QByteArray log;
        EXPECT_TRUE(waitForLine(host, log, "[FakeApp] despues", 20000)) << log.toStdString();
        return log;
    }

    static int terminate(QProcess& host, QByteArray& log) {
        ::kill(static_cast<pid_t>(host.processId()), SIGTERM);
        EXPECT_TRUE(host.waitForFinished(10000));
        log += host.readAllStandardError();
        return host.exitCode();
    }

private:
    QTemporaryDir _root;
    QString _program;
    QProcessEnvironment _env;
};

} // namespace

TEST(HostProgram, RealAppLoadsShowsWindowAndExitsCleanlyOnTerminate) {
    HostWorld world(HostWorld::Library::real);
    QProcess host;
    world.start(host);
    QByteArray log;
    ASSERT_TRUE(waitForLine(host, log, "[Host] ventana mostrada", 20000)) << log.toStdString();
    EXPECT_TRUE(log.contains("[Host] app cargada:")) << log.toStdString();
    EXPECT_EQ(HostWorld::terminate(host, log), 0) << log.toStdString();
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(log.contains("[Host] salida con código 0")) << log.toStdString();
}

// The window is placed before it is shown, stays hidden while the app's entry runs and is shown maximised
// right after; a scale factor turns the logical size into physical pixels.
TEST(HostProgram, WindowIsPlacedHiddenDuringTheEntryThenMaximised) {
    const struct {
        const char* scale;
        const char* entry;
    } cases[] = {
        {nullptr, "geometria=10,10 1280x720 fisico=1280x720 visible=0 maximizada=0 titulo=Korvel quillmar"},
        {"1.5", "geometria=10,10 1280x720 fisico=1920x1080 visible=0 maximizada=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale != nullptr ? c.scale : "1");
        HostWorld world;
        if (c.scale != nullptr) {
            world.env().insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(c.scale));
        }
        QProcess host;
        QByteArray log = world.startShown(host);
        EXPECT_TRUE(log.contains(QByteArray("[FakeApp] entrada: ") + c.entry)) << log.toStdString();
        EXPECT_TRUE(log.contains("[FakeApp] despues:") && log.contains("visible=1 maximizada=1")) << log.toStdString();
        EXPECT_LT(log.indexOf("[FakeApp] entrada"), log.indexOf("[Host] ventana mostrada"));
        EXPECT_EQ(HostWorld::terminate(host, log), 0);
    }
}

// The flag marks a run whose window existed: written by the stop signal's handler and again when the window
// goes, it is one file of the 13 bytes. The pointer's trailing spaces and line ends are trimmed, a tab is
// not; without a pointer nothing is written.
TEST(HostProgram, CleanExitFlagFollowsThePointerFile) {
    const struct {
        const char* name;
        std::optional<QByteArray> ending;
        bool written;
    } cases[] = {
        {"line feed", QByteArray("\n"), true},    {"carriage return and line feed", QByteArray("\r\n"), true},
        {"spaces", QByteArray("   "), true},      {"tab", QByteArray("\t"), false},
        {"no pointer file", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostWorld world;
        if (c.ending) {
            world.writePointer(*c.ending);
        }
        QProcess host;
        QByteArray log = world.startShown(host);
        EXPECT_EQ(HostWorld::terminate(host, log), 0) << log.toStdString();
        EXPECT_EQ(QDir(world.logs()).entryList(QDir::Files),
                  c.written ? QStringList{QStringLiteral("clean_exit.flag")} : QStringList{});
        if (c.written) {
            EXPECT_EQ(readFile(world.logFile("clean_exit.flag")), QByteArray("clean_exit=1\n"));
        }
    }
}

// A fatal fault ends the process by its signal, leaves no flag and one record line for the next start.
TEST(HostProgram, CrashEndsByTheSignalWithOneRecordLine) {
    const struct {
        const char* mode;
        int signal;
        const char* code;
        const char* module;
    } cases[] = {
        {"segv", SIGSEGV, "0xC0000005", "/data/libapp.so"},
        {"abort", SIGABRT, "0x40000015", "/libc"},
    };
    const char* pattern = R"re(^\{"exception_code":"(0x[0-9A-F]{8})","address":"0x[0-9A-F]{16}","module":"(/[^"]+)",)re"
                          R"re("timestamp_utc":"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"\}\n$)re";
    const QRegularExpression line(QString::fromLatin1(pattern));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        HostWorld world;
        world.writePointer();
        world.env().insert(QStringLiteral("KORVEL_FAKE_APP_MODE"), QString::fromLatin1(c.mode));
        QProcess host;
        world.start(host);
        ASSERT_TRUE(host.waitForFinished(20000));
        EXPECT_EQ(host.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(host.exitCode(), c.signal) << "ended by the signal itself";
        EXPECT_FALSE(QFile::exists(world.logFile("clean_exit.flag")));
        const QString record = QString::fromUtf8(readFile(world.logFile("native_crash.json")));
        const auto match = line.match(record);
        ASSERT_TRUE(match.hasMatch()) << record.toStdString();
        EXPECT_EQ(match.captured(1), QString::fromLatin1(c.code));
        EXPECT_TRUE(match.captured(2).contains(QString::fromLatin1(c.module))) << record.toStdString();
        const QDateTime when = QDateTime::fromString(match.captured(3), Qt::ISODate);
        EXPECT_LT(std::abs(when.secsTo(QDateTime::currentDateTimeUtc())), 120) << "UTC time of the crash";
    }
}

// A fault while the window and what it owns are torn down, after the event loop ended with 0: the run is a crash,
// recorded as one, and no clean-exit flag says otherwise (the next start reports it).
TEST(HostProgram, AFaultWhileTheWindowGoesLeavesNoCleanExitFlag) {
    HostWorld world;
    world.writePointer();
    world.env().insert(QStringLiteral("KORVEL_FAKE_APP_MODE"), QStringLiteral("segv_on_teardown"));
    QProcess host;
    world.start(host);
    ASSERT_TRUE(host.waitForFinished(20000));
    const QByteArray log = host.readAllStandardError();
    EXPECT_TRUE(log.contains("[FakeApp] falla al desmontar")) << log.toStdString();
    EXPECT_EQ(host.exitStatus(), QProcess::CrashExit) << log.toStdString();
    EXPECT_FALSE(QFile::exists(world.logFile("clean_exit.flag")));
    EXPECT_TRUE(QFile::exists(world.logFile("native_crash.json")));
}

// A second start while the first runs minimised: the first window comes back maximised, the second ends
// with 0 and loads nothing.
TEST(HostProgram, SecondStartRestoresTheFirstWindowAndExits) {
    HostWorld world;
    world.writePointer();
    world.env().insert(QStringLiteral("KORVEL_FAKE_APP_MODE"), QStringLiteral("minimize"));
    QProcess first;
    world.start(first);
    QByteArray log;
    ASSERT_TRUE(waitForLine(first, log, "[FakeApp] minimizada=1", 20000)) << log.toStdString();

    QProcess second;
    world.start(second, {QStringLiteral("--argumento-que-se-descarta")});
    ASSERT_TRUE(second.waitForFinished(10000));
    const QByteArray secondLog = second.readAllStandardError();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << secondLog.toStdString();
    EXPECT_FALSE(secondLog.contains("[Host] app cargada")) << secondLog.toStdString();

    EXPECT_TRUE(waitForLine(first, log, "[Host] ventana restaurada a pedido de otro inicio (maximizada=1)", 10000))
        << log.toStdString();
    EXPECT_EQ(HostWorld::terminate(first, log), 0);

    // The guard went with the first process: a new start runs.
    QProcess third;
    world.start(third);
    QByteArray thirdLog;
    EXPECT_TRUE(waitForLine(third, thirdLog, "[Host] ventana mostrada", 20000)) << thirdLog.toStdString();
    EXPECT_EQ(HostWorld::terminate(third, thirdLog), 0);
}

// A missing bundle or entry point, or an app that cannot start: one message, exit 1, nothing written.
TEST(HostProgram, AppThatCannotBeLoadedOrStartedExitsWithOneAndWritesNothing) {
    const struct {
        const char* name;
        HostWorld::Library library;
        const char* mode;
        const char* says;
    } cases[] = {
        {"no data folder", HostWorld::Library::none, "", "No se encontró la carpeta de la aplicación"},
        {"no entry point", HostWorld::Library::withoutEntry, "", "no tiene su punto de entrada korvel_app_start"},
        {"entry fails", HostWorld::Library::fake, "fail", "La aplicación no pudo iniciar."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostWorld world(c.library);
        world.writePointer();
        world.env().insert(QStringLiteral("KORVEL_FAKE_APP_MODE"), QString::fromLatin1(c.mode));
        QProcess host;
        world.start(host);
        ASSERT_TRUE(host.waitForFinished(20000));
        const QString err = QString::fromUtf8(host.readAllStandardError());
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(host.exitCode(), 1);
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.says))) << err.toStdString();
        EXPECT_TRUE(QDir(world.logs()).entryList(QDir::Files).isEmpty());
    }
}

// Without a display the host says so in one line and exits 1 (no core dump); a chosen platform starts it.
TEST(HostProgram, StartWithoutDisplayIsOneClearLineUnlessAPlatformIsChosen) {
    const struct {
        const char* name;
        QStringList set; // NAME=value
        QStringList arguments;
        bool starts;
        const char* says;
    } cases[] = {
        {"no display at all", {}, {}, false, "No hay pantalla (DISPLAY y WAYLAND_DISPLAY vacíos)"},
        {"a local X display that does not answer", {"DISPLAY=:947"}, {}, false, "la pantalla :947 no responde"},
        {"a Wayland display that does not answer",
         {"WAYLAND_DISPLAY=korvel-nada"},
         {},
         false,
         "la pantalla Wayland korvel-nada no responde"},
        {"QT_QPA_PLATFORM chosen", {"QT_QPA_PLATFORM=offscreen"}, {}, true, "[Host] ventana mostrada"},
        {"-platform chosen", {}, {"-platform", "offscreen"}, true, "[Host] ventana mostrada"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostWorld world;
        world.env().remove(QStringLiteral("QT_QPA_PLATFORM"));
        for (const QString& entry : c.set) {
            world.env().insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        }
        QProcess host;
        world.start(host, c.arguments);
        QByteArray log;
        if (c.starts) {
            EXPECT_TRUE(waitForLine(host, log, c.says, 20000)) << log.toStdString();
            EXPECT_EQ(HostWorld::terminate(host, log), 0);
            continue;
        }
        ASSERT_TRUE(host.waitForFinished(10000));
        log = host.readAllStandardError();
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << "no abort, no core dump";
        EXPECT_EQ(host.exitCode(), 1);
        EXPECT_EQ(log.count('\n'), 1) << log.toStdString();
        EXPECT_TRUE(log.contains(c.says)) << log.toStdString();
    }
}

// The record's formatter, as the crash path calls it: fixed fields, null module, escaping and the cap.
TEST(CrashRecordFormat, Table) {
    const std::string cut511 = std::string(509, 'a') + "\\\\"; // 511 bytes escaped: the pair fits
    const struct {
        const char* name;
        std::uint32_t code;
        std::uintptr_t address;
        std::optional<std::string> module;
        std::string expectedModule;
    } cases[] = {
        {"null module", 0, 0, std::nullopt, "unknown"},
        {"plain path", 0xC0000005u, 0x7f0012345678u, std::string("/opt/korvel/data/libapp.so"),
         "/opt/korvel/data/libapp.so"},
        {"backslash and quote", 0xC0000005u, 1, std::string(R"(C:\a "b")"), R"(C:\\a \"b\")"},
        {"control characters", 0xC0000005u, 1, std::string("/x\ty\n\x7f"), R"(/x\u0009y\u000a\u007f)"},
        {"invalid UTF-8", 0xC0000005u, 1, std::string("/caf\xe9/\xc3\xa9"), "/caf\\ufffd/\xc3\xa9"},
        {"cap at 511 bytes", 0xC0000005u, 1, std::string(600, 'a'), std::string(511, 'a')},
        {"never after a lone backslash", 0xC0000005u, 1, std::string(510, 'a') + "\\b", std::string(510, 'a')},
        {"escape that fits whole", 0xC0000005u, 1, std::string(509, 'a') + "\\", cut511},
        {"never inside a character", 0xC0000005u, 1, std::string(509, 'a') + "\xc3\xa9\xc3\xa9",
         std::string(509, 'a') + "\xc3\xa9"},
        {"never inside a \\u escape", 0xC0000005u, 1, std::string(508, 'a') + "\x01", std::string(508, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        char out[1024];
        const std::size_t length = korvel::host::formatCrashRecord(
            out, sizeof out, c.code, c.address, c.module ? c.module->c_str() : nullptr, 1767225600 + 3723);
        const std::string line(out, length);
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", c.code);
        char address[32];
        std::snprintf(address, sizeof address, "0x%016llX", static_cast<unsigned long long>(c.address));
        EXPECT_EQ(line, std::string(R"({"exception_code":")") + code + R"(","address":")" + address +
                            R"(","module":")" + c.expectedModule + R"(","timestamp_utc":"2026-01-01T01:02:03Z"})" +
                            "\n");
    }
    char tiny[16];
    EXPECT_EQ(korvel::host::formatCrashRecord(tiny, sizeof tiny, 0, 0, nullptr, 0), 0u);
}

// The app library exports its entry point and nothing else of its own (fewer symbols to bind at load). The
// standard library's unique type data (std::) cannot be hidden by the linker and is not the app's.
TEST(AppLibraryExports, OnlyTheEntryPoint) {
    const QRegularExpression standardLibrary(QStringLiteral("^_Z(TI|TS|Z)N?St"));
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QDir(korvel::test::binDir()).filePath(QStringLiteral("data/libapp.so"))});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList exported;
    for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 3 && !standardLibrary.match(QString::fromUtf8(fields[2])).hasMatch()) {
            exported << QString::fromUtf8(fields[2]);
        }
    }
    EXPECT_EQ(exported.join(u' ').toStdString(), "korvel_app_start");
}
