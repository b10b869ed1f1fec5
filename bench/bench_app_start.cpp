// Start-up cost of the program against an empty window.
//
// BM_ProgramFirstPaint starts the real korvel_quillmar (with the app library, a configuration and an empty
// data folder, offscreen) and korvel_empty_window (an empty 1280×720 QMainWindow shown the same way) as new
// processes, one after the other, and takes the time from the start of each until its first painted frame
// and its peak resident memory at that point. It reports the medians and their ratios
// (first_paint_ratio, peak_memory_ratio). The same empty window with two lines of text in it (text_*) is
// the least a window that draws any text costs here: the floor no first screen can go under. Its first case is a first
// start (the introduction's slides), the second a later one (the introduction was finished once, so the access guard's
// sign-in is the first screen). BM_AppStartUntilWindowShown times the entry point in-process.

#include "app/app_entry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <vector>

namespace {

QString buildDir() {
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(".."));
}

// Peak resident memory of a running process, in MiB (VmHWM).
double peakMemoryMb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

struct Start {
    double firstPaintMs = -1;
    double peakMb = 0;
};

// Starts `program`, waits (at most 30 s) for `marker` on standard error, reads its peak memory and stops it.
Start measure(const QString& program, const QProcessEnvironment& env, const QString& workingDir,
              const QByteArray& marker, const QStringList& arguments = {}) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingDir);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    Start result;
    QByteArray seen;
    while (timer.elapsed() < 30000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(5);
        seen += process.readAllStandardError();
        if (seen.contains(marker)) {
            result.firstPaintMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            result.peakMb = peakMemoryMb(process.processId());
            break;
        }
    }
    if (process.state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
        }
    }
    return result;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_ProgramFirstPaint(benchmark::State& state) {
    QTemporaryDir world;
    const QDir root(world.path());
    for (const char* folder : {"run", "share", "home", "work"}) {
        root.mkpath(QString::fromLatin1(folder));
    }
    QFile::setPermissions(root.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    {
        // A configuration whose backend does not answer: the start-up order runs to the access guard, and
        // nothing of the network is needed before the first paint.
        QFile env(root.filePath(QStringLiteral("work/.env")));
        env.open(QIODevice::WriteOnly);
        env.write("SUPABASE_URL=http://127.0.0.1:9\nSUPABASE_ANON_KEY=bench\n"
                  "FIREBASE_DATABASE_URL=http://127.0.0.1:9/rtdb\n");
    }
    if (state.range(0) == 1) {
        root.mkpath(QStringLiteral("share/korvel_quillmar"));
        QFile preferences(root.filePath(QStringLiteral("share/korvel_quillmar/preferences.ini")));
        preferences.open(QIODevice::WriteOnly);
        preferences.write("[General]\nshow_onboarding=b:false\n");
    }
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("share")));
    env.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    env.remove(QStringLiteral("LOCALAPPDATA"));

    const QString host = QDir(buildDir()).filePath(QStringLiteral("bin/korvel_quillmar"));
    const QString empty = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korvel_empty_window"));
    const QString work = root.filePath(QStringLiteral("work"));
    // One start of each first: the libraries reach the page cache, as on a counter PC used every day.
    measure(host, env, work, "[Host] primer cuadro pintado");
    measure(empty, env, work, "[Vacia] primer cuadro pintado");
    const QStringList withText{QStringLiteral("--texto")};

    std::vector<double> programMs, emptyMs, programMb, emptyMb, textMs, textMb;
    for (auto _ : state) {
        const Start program = measure(host, env, work, "[Host] primer cuadro pintado");
        const Start bare = measure(empty, env, work, "[Vacia] primer cuadro pintado");
        const Start text = measure(empty, env, work, "[Vacia] primer cuadro pintado", withText);
        if (program.firstPaintMs < 0 || bare.firstPaintMs < 0 || text.firstPaintMs < 0) {
            state.SkipWithError("a start did not reach its first paint");
            return;
        }
        state.SetIterationTime(program.firstPaintMs / 1000.0);
        programMs.push_back(program.firstPaintMs);
        emptyMs.push_back(bare.firstPaintMs);
        programMb.push_back(program.peakMb);
        emptyMb.push_back(bare.peakMb);
        textMs.push_back(text.firstPaintMs);
        textMb.push_back(text.peakMb);
    }
    state.counters["program_first_paint_ms"] = median(programMs);
    state.counters["empty_first_paint_ms"] = median(emptyMs);
    state.counters["first_paint_ratio"] = median(programMs) / median(emptyMs);
    state.counters["program_peak_mb"] = median(programMb);
    state.counters["empty_peak_mb"] = median(emptyMb);
    state.counters["peak_memory_ratio"] = median(programMb) / std::max(median(emptyMb), 1.0);
    state.counters["text_first_paint_ms"] = median(textMs);
    state.counters["text_peak_mb"] = median(textMb);
    state.counters["text_first_paint_ratio"] = median(textMs) / median(emptyMs);
    state.counters["text_peak_memory_ratio"] = median(textMb) / std::max(median(emptyMb), 1.0);
}
BENCHMARK(BM_ProgramFirstPaint)
    ->ArgName("later_start")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);

void BM_AppStartUntilWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        QMainWindow window;
        window.resize(1280, 720);
        if (korvel_app_start(&window, 0, nullptr) != 0) {
            state.SkipWithError("korvel_app_start failed");
            break;
        }
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_AppStartUntilWindowShown)->Unit(benchmark::kMillisecond);

} // namespace
