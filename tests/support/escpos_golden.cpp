/*
 * Compares a generated ESC/POS byte stream with a stored one and turns the outcome into a
 * GoogleTest result. Equality is decided on the raw bytes; the text dump serves only to explain a
 * mismatch. On failure the actual stream and its dump are written out for inspection, while update
 * mode stores the stream instead of comparing it.
 */
#include "tests/support/escpos_golden.h"

#include "app/platform/escpos/annotated_dump.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace korvel::test {

namespace {

constexpr qsizetype contextLines = 3;
// Counts the context too: with the first difference at index 10, the window covers indexes 7 to
// 14.
constexpr qsizetype shownLines = 8;

bool writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// The dump without the offset column, so that one inserted command does not make every later line differ.
QStringList dumpLines(const QByteArray& stream) {
    QStringList lines = platform::escpos::annotatedDump(stream).split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines) {
        line = line.mid(6);
    }
    return lines;
}

// A dump that ends before the marked index gets no "  > " line. The end-of-stream text appears
// only when no line was in range.
QString window(const QStringList& lines, qsizetype from, qsizetype marked) {
    QString text;
    for (qsizetype i = from; i < std::min(lines.size(), from + shownLines); ++i) {
        text += (i == marked ? QStringLiteral("  > ") : QStringLiteral("    ")) + lines.at(i) + u'\n';
    }
    return text.isEmpty() ? QStringLiteral("    (end of stream)\n") : text;
}

QString describeDifference(const QByteArray& expected, const QByteArray& actual) {
    const QStringList expectedLines = dumpLines(expected);
    const QStringList actualLines = dumpLines(actual);
    qsizetype first = 0;
    // When one dump is the beginning of the other, this stops at the shorter one's end, and only
    // the longer one shows a marked line.
    while (first < expectedLines.size() && first < actualLines.size() &&
           expectedLines.at(first) == actualLines.at(first)) {
        ++first;
    }
    const qsizetype from = std::max<qsizetype>(0, first - contextLines);
    // The two windows go in through a single arg call, so a "%5" inside the stored dump is not
    // taken for a placeholder.
    return QStringLiteral("first difference at command %1 (stored %2 bytes, actual %3 bytes)\n"
                          "stored:\n%4actual:\n%5")
        .arg(first + 1)
        .arg(expected.size())
        .arg(actual.size())
        .arg(window(expectedLines, from, first), window(actualLines, from, first));
}

} // namespace

::testing::AssertionResult matchesEscPosGoldenFile(const QByteArray& actual, const QString& goldenPath,
                                                   const QString& actualDir) {
    // Returns before any comparison, so in this mode a test fails only if the write does.
    if (qEnvironmentVariableIntValue("KORVEL_UPDATE_GOLDEN") == 1) {
        if (!writeFile(goldenPath, actual)) {
            return ::testing::AssertionFailure() << "could not write " << goldenPath.toStdString();
        }
        return ::testing::AssertionSuccess() << "stored " << goldenPath.toStdString();
    }
    QFile golden(goldenPath);
    const bool stored = golden.open(QIODevice::ReadOnly);
    const QByteArray expected = stored ? golden.readAll() : QByteArray();
    // Without the check on stored, an empty actual stream would match a missing file.
    if (stored && expected == actual) {
        return ::testing::AssertionSuccess();
    }
    const QString base = QDir(actualDir).filePath(QFileInfo(goldenPath).completeBaseName());
    writeFile(base + QStringLiteral(".bin"), actual);
    writeFile(base + QStringLiteral(".txt"), platform::escpos::annotatedDump(actual).toUtf8());
    const QString where = QStringLiteral("actual stream: %1.bin, dump: %1.txt\n").arg(base);
    if (!stored) {
        return ::testing::AssertionFailure()
               << "no stored stream " << goldenPath.toStdString() << " (run with KORVEL_UPDATE_GOLDEN=1 to store it)\n"
               << where.toStdString();
    }
    return ::testing::AssertionFailure() << "ESC/POS stream differs from " << goldenPath.toStdString() << "\n"
                                         << describeDifference(expected, actual).toStdString() << where.toStdString();
}

::testing::AssertionResult matchesEscPosGolden(const QByteArray& actual, const QString& name) {
    const QString golden = QDir(sourceDir()).filePath(QStringLiteral("tests/data/escpos/%1.bin").arg(name));
    // cleanPath below folds the "..", so a binDir of /b/bin gives /b/escpos_actual.
    const QString actualDir = QDir(binDir()).filePath(QStringLiteral("../escpos_actual"));
    return matchesEscPosGoldenFile(actual, golden, QDir::cleanPath(actualDir));
}

} // namespace korvel::test
