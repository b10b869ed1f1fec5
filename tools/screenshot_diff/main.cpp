// korvel_screenshot_diff: compares two folders of screenshots and names those that differ beyond
// anti-aliasing noise. A pixel counts as changed when a channel moves by more than --tolerance; an image
// differs when more than --fraction of its pixels changed (and at least --min pixels), or its size changed.
// For each differing image a picture of the changed pixels (red over a faded copy) goes to --out.
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

namespace {

// Result of comparing one pair of images. `worst` is the largest channel change over all pixels,
// including those within the tolerance, so it can be above zero while `changed` is zero.
struct Comparison {
    qint64 changed = 0;
    qint64 total = 0;
    int worst = 0;
    QImage picture;
};

// Both images must have the same size and a 32-bit format, because rows are read as `QRgb` and
// `after` is indexed with the bounds of `before`. `main` converts both and checks their sizes
// first.
Comparison compare(const QImage& before, const QImage& after, int tolerance) {
    Comparison c;
    c.total = qint64(before.width()) * before.height();
    c.picture = QImage(before.size(), QImage::Format_ARGB32);
    for (int y = 0; y < before.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(c.picture.scanLine(y));
        for (int x = 0; x < before.width(); ++x) {
            // The largest single channel change decides, not the sum: going from (100, 100, 100)
            // to (110, 130, 100) gives 30, which is over the default tolerance of 24.
            const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
            c.worst = std::max(c.worst, d);
            if (d > tolerance) {
                ++c.changed;
                out[x] = qRgb(255, 0, 0);
            } else {
                // Keeps a quarter of the distance to white, so unchanged pixels turn into a pale
                // grey that the red stands out from: black becomes 192 and white stays 255.
                const int g = 255 - (255 - qGray(b[x])) / 4;
                out[x] = qRgb(g, g, g);
            }
        }
    }
    return c;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Names the screenshots that differ between two folders."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("before"), QStringLiteral("Folder of the earlier screenshots."));
    parser.addPositionalArgument(QStringLiteral("after"), QStringLiteral("Folder of the later screenshots."));
    QCommandLineOption tolerance(QStringLiteral("tolerance"), QStringLiteral("Channel change taken as noise."),
                                 QStringLiteral("n"), QStringLiteral("24"));
    QCommandLineOption fraction(QStringLiteral("fraction"), QStringLiteral("Share of changed pixels taken as noise."),
                                QStringLiteral("f"), QStringLiteral("0.0005"));
    QCommandLineOption minimum(QStringLiteral("min"), QStringLiteral("Changed pixels always taken as noise."),
                               QStringLiteral("n"), QStringLiteral("12"));
    QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the pictures of the changes."),
                           QStringLiteral("dir"));
    parser.addOptions({tolerance, fraction, minimum, out});
    parser.process(app);
    const QStringList folders = parser.positionalArguments();
    // `showHelp` ends the process with code 2, so the two folders can be indexed below.
    if (folders.size() != 2) {
        parser.showHelp(2);
    }
    const QDir before(folders[0]);
    const QDir after(folders[1]);
    const int tol = parser.value(tolerance).toInt();
    const double share = parser.value(fraction).toDouble();
    const qint64 least = parser.value(minimum).toLongLong();
    QDir outDir;
    if (parser.isSet(out)) {
        outDir = QDir(parser.value(out));
        outDir.mkpath(QStringLiteral("."));
    }

    QTextStream report(stdout);
    int differing = 0;
    int same = 0;
    // Sorted by name, so the report keeps the same order from run to run.
    const QStringList names = before.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        // An image absent from the later folder counts as differing and so makes the exit code 1.
        if (!after.exists(name)) {
            report << "missing  " << name << '\n';
            ++differing;
            continue;
        }
        // A PNG may load as indexed, grey or without alpha; one common format lets `compare` read
        // both rows as `QRgb`.
        const QImage a = QImage(before.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage b = QImage(after.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        // Skips `compare`, which needs equal sizes, so a resized image is reported but gets no
        // picture in --out.
        if (a.size() != b.size()) {
            report << "size     " << name << ' ' << a.width() << 'x' << a.height() << " -> " << b.width() << 'x'
                   << b.height() << '\n';
            ++differing;
            continue;
        }
        const Comparison c = compare(a, b, tol);
        // Both limits must be exceeded. With the defaults, a 1000x1000 image needs more than 500
        // changed pixels (0.0005 of a million), while in a 100x100 one the share is only 5 and the
        // minimum of 12 decides, so 13 are needed.
        if (c.changed > least && double(c.changed) > share * double(c.total)) {
            report << "differs  " << name << ' ' << c.changed << " px ("
                   << QString::number(100.0 * c.changed / c.total, 'f', 3) << " %), largest change " << c.worst << '\n';
            if (parser.isSet(out)) {
                c.picture.save(outDir.filePath(name));
            }
            ++differing;
        } else {
            ++same;
        }
    }
    // Images found only in the later folder are listed but not counted: they appear in neither
    // total and leave the exit code alone.
    for (const QString& name : after.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        if (!before.exists(name)) {
            report << "new      " << name << '\n';
        }
    }
    report << same << " unchanged, " << differing << " differing\n";
    // 0 when nothing differs or is missing and 1 otherwise, so a script can tell the outcome
    // without reading the report.
    return differing == 0 ? 0 : 1;
}
