// Shared main of the benchmark programs: the same pinned environment as the tests (time zone, es_MX,
// offscreen Qt application), then Google Benchmark.

#include "app/platform/modules/modulo_opcional.h"

#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    ::setenv("TZ", "America/Mexico_City", 1);
    ::tzset();
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    QApplication application(argc, argv);
    // The libraries the app opens on first use (QR symbols, the print dialog...), from this build's program folder.
    korvel::platform::setCarpetaDeModulos(QStringLiteral(KORVEL_MODULOS_DE_BANCO));
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
