// scripts/colour-literals, the check scripts/layers runs over app/presentation, on scratch files of its own.
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;

// What one run of the script gave: its exit code, and its standard output and error as one text.
struct Check {
    int exitCode = -1;
    QString output;
};

// Plants the line in a C++ file alone in a temporary folder and runs the script on that folder, so
// a result depends on this line only. The checks are EXPECT because ASSERT cannot be used in a
// function that returns a value.
Check checkScratchFile(const QByteArray& line) {
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    QFile file(dir.filePath(u"pantalla_de_prueba.cpp"_s));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#include <QWidget>\n\nvoid pintar(QWidget* w) {\n    " + line + "\n}\n");
    // Closing flushes the buffered text to disk before the script reads it.
    file.close();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(u"bash"_s, {QDir(sourceDir()).filePath(u"scripts/colour-literals"_s), dir.path()});
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

TEST(ColourLiteralCheck, RefusesEachWayOfWritingAColour) {
    const QByteArray planted[] = {
        R"(w->setStyleSheet(QStringLiteral("background: #E2E8F0;"));)",
        R"(w->setStyleSheet(QStringLiteral("color: #fff;"));)",
        R"(w->setStyleSheet(QStringLiteral("border: 1px solid #0F172A14;"));)",
        R"(w->setStyleSheet(QStringLiteral("background: rgba(15, 23, 42, 40);"));)",
        R"(w->setStyleSheet(QStringLiteral("QLabel { color: white; }"));)",
        R"(const QString fondo = QStringLiteral("white");)",
        "const QColor azul = QColor(0x1E, 0x40, 0xAF);",
        "const QColor blanco(255, 255, 255);",
        "const QColor verde{0x10, 0xB9, 0x81};",
        "const QColor ambar(0xF59E0B);",
        "const auto c = QColor::fromRgba(0xFF0284C7);",
        "const QRgb r = qRgb(30, 64, 175);",
        "w->setPalette(QPalette(Qt::red));",
        "const QColor c = Qt::white;",
    };
    for (const QByteArray& line : planted) {
        const Check check = checkScratchFile(line);
        // Exactly 1, not just non-zero: bash exits with 127 when it cannot find the script, and
        // that must not pass as a refusal.
        EXPECT_EQ(check.exitCode, 1) << line.toStdString();
        EXPECT_TRUE(check.output.contains(u"pantalla_de_prueba.cpp:4:"_s)) << check.output.toStdString();
    }
}

// Near misses that must pass: a hex colour inside a comment, "#101", which has the shape of a
// three-digit colour, and "red", here the Spanish word for network. Qt::transparent is accepted
// although Qt::red and Qt::white are refused.
TEST(ColourLiteralCheck, AcceptsRolesStylesAndTextThatOnlyLooksLikeAColour) {
    const QByteArray accepted[] = {
        R"(w->setStyleSheet(theme::hoja("border: 1px solid @borde; background: transparent;"));)",
        "const QColor c = theme::color(theme::Rol::primario, 40);",
        "theme::aplicarEstilo(w, theme::Estilo::tarjeta);",
        "p.fill(Qt::transparent);",
        "// #E2E8F0 was the border before it became a role",
        R"(const QString folio = QStringLiteral("Pedido #101");)",
        R"(const QString s = QStringLiteral("Sin red");)",
    };
    for (const QByteArray& line : accepted) {
        const Check check = checkScratchFile(line);
        // The script's output is added to the message so a wrong refusal shows what it matched.
        EXPECT_EQ(check.exitCode, 0) << line.toStdString() << "\n" << check.output.toStdString();
    }
}

} // namespace
} // namespace korvel::test
