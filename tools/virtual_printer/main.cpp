// korvel_virtual_printer: stands in for a network receipt printer on 127.0.0.1, or renders and dumps a
// stored stream. See docs/escpos.md.

#include "app/platform/escpos/annotated_dump.h"
#include "app/platform/escpos/escpos_error.h"
#include "app/platform/escpos/renderer.h"
#include "app/platform/escpos/virtual_printer.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

using korvel::platform::escpos::PaperSize;

namespace {

// Flushes so that a process reading through a pipe gets each line at once; the server mode keeps
// running and would otherwise hold its lines in the buffer.
void say(const QString& line) {
    std::fputs(qUtf8Printable(line + u'\n'), stdout);
    std::fflush(stdout);
}

// Returns the exit code 1, so a caller can report and leave in one `return fail(...)`.
int fail(const QString& message) {
    std::fputs(qUtf8Printable(QStringLiteral("korvel_virtual_printer: %1\n").arg(message)), stderr);
    return 1;
}

// `ok` tells a file that can't be opened from an empty one, since both give an empty array.
QByteArray readStream(const QString& path, bool* ok) {
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

// Reads the whole input before touching the output, so an unreadable stream leaves an existing PNG
// as it was. Rendering errors arrive as exceptions and a failed save as `false`; both end in
// `fail`. On success the output path is printed.
int renderFile(const QString& input, const QString& output, PaperSize paper) {
    bool ok = false;
    const QByteArray stream = readStream(input, &ok);
    if (!ok) {
        return fail(QStringLiteral("no se pudo leer %1").arg(input));
    }
    try {
        if (!korvel::platform::escpos::Renderer::render(stream, paper).save(output, "PNG")) {
            return fail(QStringLiteral("no se pudo escribir %1").arg(output));
        }
    } catch (const korvel::platform::escpos::EscPosError& error) {
        return fail(error.message());
    }
    say(output);
    return 0;
}

int dumpFile(const QString& input) {
    bool ok = false;
    const QByteArray stream = readStream(input, &ok);
    if (!ok) {
        return fail(QStringLiteral("no se pudo leer %1").arg(input));
    }
    // Written without `say`, which would add a line break after the dump.
    std::fputs(qUtf8Printable(korvel::platform::escpos::annotatedDump(stream)), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Lets the tool run without a display. It must come before the `QGuiApplication`, which picks
    // its platform plugin while being built; a value already in the environment is kept.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvel_virtual_printer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Impresora de tickets virtual: escucha en 127.0.0.1 y guarda cada trabajo (.bin, .txt, .png)."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Puerto TCP (0: uno libre)."),
                                        QStringLiteral("puerto"), QStringLiteral("9100"));
    const QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("Carpeta de los trabajos."),
                                       QStringLiteral("carpeta"), QStringLiteral("virtual_printer_jobs"));
    const QCommandLineOption paperOption(QStringLiteral("paper"), QStringLiteral("Papel: 58 u 80 (mm)."),
                                         QStringLiteral("mm"), QStringLiteral("80"));
    const QCommandLineOption renderOption(QStringLiteral("render"),
                                          QStringLiteral("Dibuja el flujo <archivo.bin> en el PNG dado y termina."),
                                          QStringLiteral("archivo.bin"));
    const QCommandLineOption dumpOption(QStringLiteral("dump"),
                                        QStringLiteral("Muestra los comandos de <archivo.bin> y termina."),
                                        QStringLiteral("archivo.bin"));
    parser.addOptions({portOption, dirOption, paperOption, renderOption, dumpOption});
    parser.addPositionalArgument(QStringLiteral("salida.png"), QStringLiteral("PNG de --render."));
    parser.process(application);

    // Checked before the mode is chosen, so a wrong --paper also stops --dump, which doesn't use
    // it. The choice below relies on this: whatever is not 58 is taken as 80.
    const QString paperText = parser.value(paperOption);
    if (paperText != u"58" && paperText != u"80") {
        return fail(QStringLiteral("papel no válido: %1 (58 u 80)").arg(paperText));
    }
    const PaperSize paper = paperText == u"58" ? PaperSize::mm58 : PaperSize::mm80;

    // Tested first, so --dump wins when --render is given too.
    if (parser.isSet(dumpOption)) {
        return dumpFile(parser.value(dumpOption));
    }
    if (parser.isSet(renderOption)) {
        // --render takes the input as its value; the output is the one positional argument, and
        // none or several are refused.
        if (parser.positionalArguments().size() != 1) {
            return fail(QStringLiteral("--render necesita el PNG de salida"));
        }
        return renderFile(parser.value(renderOption), parser.positionalArguments().constFirst(), paper);
    }

    bool portOk = false;
    // `toUInt` refuses text and negative numbers, and the range is checked before narrowing to 16
    // bits: 70000 would otherwise wrap to 4464.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        return fail(QStringLiteral("puerto no válido: %1").arg(parser.value(portOption)));
    }
    korvel::platform::escpos::VirtualPrinter printer(parser.value(dirOption), paper);
    if (!printer.listen(static_cast<quint16>(port))) {
        return fail(printer.errorString());
    }
    QObject::connect(
        &printer, &korvel::platform::escpos::VirtualPrinter::jobStored,
        [](const korvel::platform::escpos::VirtualPrinterJob& job) {
            // A job that couldn't be drawn still gets its line, pointing to the stored stream
            // instead of the image. There the path and the error go into one `arg` call, so a "%4"
            // inside the path is not taken for a placeholder.
            say(job.error.isEmpty()
                    ? QStringLiteral("trabajo %1: %2 bytes -> %3").arg(job.number).arg(job.size).arg(job.imagePath)
                    : QStringLiteral("trabajo %1: %2 bytes -> %3 (no se pudo dibujar: %4)")
                          .arg(job.number)
                          .arg(job.size)
                          .arg(job.streamPath, job.error));
        });
    // Asks the printer for its port instead of repeating the option: with --port 0 the number is
    // known only after `listen`, and this line is how the user learns it.
    say(QStringLiteral("escuchando en 127.0.0.1:%1, trabajos en %2").arg(printer.port()).arg(parser.value(dirOption)));
    return application.exec();
}
