// scripts/layers in a throw-away tree: each layer's allowed includes pass, a domain file reaching the
// platform (or a lower layer reaching a higher one) fails with the offending line named.

#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

// Each test gets a fresh tree: SetUp fills it with files that keep the layer rules, a test adds
// one file at a time with write(), and run() gives the script's verdict on the whole tree. Since
// the starting files pass, a refusal can be put down to the file just added.
class LayersScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_checkout.isValid());
        ASSERT_TRUE(QDir(_checkout.path()).mkpath(QStringLiteral("scripts")));
        // The layers script also runs the colour, money and amount-field checks beside it.
        for (const QString& script :
             {QStringLiteral("scripts/layers"), QStringLiteral("scripts/colour-literals"),
              QStringLiteral("scripts/money-labels"), QStringLiteral("scripts/amount-fields")}) {
            // QFile::copy carries the permissions over, so the copies stay executable and run()
            // can start the script directly.
            ASSERT_TRUE(QFile::copy(QDir(sourceDir()).filePath(script), _checkout.filePath(script)));
        }
        // Core and platform may include each other, so this pair must pass in both directions.
        // Headers such as app/domain/c.h are named below but not created: the script has to judge
        // the include's path alone.
        write(QStringLiteral("app/core/a.h"), "#include \"app/platform/b.h\"\n#include <QString>\n");
        write(QStringLiteral("app/platform/b.h"), "#include \"app/core/a.h\"\n");
        write(QStringLiteral("app/domain/c.cpp"), "#include \"app/core/a.h\"\n#include \"app/domain/c.h\"\n");
        write(QStringLiteral("app/data/d.cpp"), "#include \"app/platform/b.h\"\n#include \"app/domain/c.h\"\n");
        write(QStringLiteral("app/presentation/e.cpp"), "#include \"app/data/d.h\"\n#include \"app/platform/b.h\"\n");
    }

    // Creates missing folders and replaces an existing file. The file is closed on return, so its
    // bytes are on disk before run() reads the tree. A failed ASSERT here leaves only this
    // function, not the test that called it.
    void write(const QString& path, const QByteArray& text) {
        ASSERT_TRUE(QDir(_checkout.path()).mkpath(QFileInfo(path).path()));
        QFile file(_checkout.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    struct Result {
        int code;
        QString output;
    };

    Result run() {
        QProcess script;
        script.setProcessChannelMode(QProcess::MergedChannels);
        // A command that reads standard input gets end of file at once instead of waiting until
        // the time limit.
        script.setStandardInputFile(QProcess::nullDevice());
        script.start(_checkout.filePath(QStringLiteral("scripts/layers")), {});
        if (!script.waitForFinished(60000)) {
            script.kill();
            script.waitForFinished();
            // -1 matches neither 0 nor 1, the codes the tests expect, so a run without a result
            // cannot pass as acceptance or refusal.
            return {-1, QStringLiteral("timed out")};
        }
        return {script.exitCode(), QString::fromUtf8(script.readAll())};
    }

    QTemporaryDir _checkout;
};

TEST_F(LayersScriptTest, AllowedIncludesPass) {
    const Result r = run();
    EXPECT_EQ(r.code, 0) << r.output.toStdString();
}

TEST_F(LayersScriptTest, RefusesAnIncludeAcrossTheLayers) {
    struct Case {
        const char* path;
        const char* include;
    };
    // One forbidden direction per row. The second also varies the form, with blanks around the #
    // and angle brackets, which must not hide the include.
    const Case cases[] = {
        {"app/domain/services/helper.cpp", "#include \"app/platform/clipboard.h\""},
        {"app/domain/x.h", "  #  include <app/data/records.h>"},
        {"app/domain/y.h", "#include \"app/presentation/z.h\""},
        {"app/core/z.h", "#include \"app/domain/c.h\""},
        {"app/platform/w.cpp", "#include \"app/presentation/e.h\""},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        write(path, QByteArray("#pragma once\n") + c.include + "\n");
        const Result r = run();
        EXPECT_EQ(r.code, 1) << c.path;
        EXPECT_TRUE(r.output.contains(QStringLiteral("wrong layer: ") + path + QStringLiteral(":2:")))
            << r.output.toStdString();
        // A file left behind would keep the exit code at 1 and hide a later case that the script
        // wrongly accepts.
        ASSERT_TRUE(QFile::remove(_checkout.filePath(path)));
    }
}

// A plain line edit limited to figures is refused under app/presentation; the one amount field and a listed PIN
// are not.
TEST_F(LayersScriptTest, RefusesAPlainLineEditLimitedToFigures) {
    struct Case {
        const char* path;
        const char* line;
        bool refused;
    };
    // The four refused rows each limit the input by another means: integer validator, pattern
    // validator, input hint and mask. The next two use a digits hint but pass because of their
    // paths, and the last names a validator only inside a comment.
    const Case cases[] = {
        {"app/presentation/screens/x/tolerancia.cpp", "    c->setValidator(new QIntValidator(0, 999, c));", true},
        {"app/presentation/screens/x/puntos.cpp",
         "    c->setValidator(new QRegularExpressionValidator(QRegularExpression(u\"\\\\d*\"_s), c));", true},
        {"app/presentation/screens/x/precio.cpp", "    c->setInputMethodHints(Qt::ImhFormattedNumbersOnly);", true},
        {"app/presentation/screens/x/minutos.cpp", "    c->setInputMask(u\"999\"_s);", true},
        {"app/presentation/widgets/filtro_monto.cpp", "    setInputMethodHints(Qt::ImhDigitsOnly);", false},
        {"app/presentation/widgets/pos/dialogs/dialogos_pin.cpp", "    pin->setInputMethodHints(Qt::ImhDigitsOnly);",
         false},
        {"app/presentation/screens/x/nota.cpp", "    // a QIntValidator would refuse a comma", false},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        write(path, QByteArray("#include <QLineEdit>\n") + c.line + "\n");
        const Result r = run();
        EXPECT_EQ(r.code, c.refused ? 1 : 0) << c.path << "\n" << r.output.toStdString();
        // Compared with the flag, this checks both ways: a refused line must be named, and an
        // accepted one must not be reported.
        EXPECT_EQ(r.output.contains(QStringLiteral("figures in a plain line edit: ") + path + QStringLiteral(":2:")),
                  c.refused)
            << r.output.toStdString();
        ASSERT_TRUE(QFile::remove(_checkout.filePath(path)));
    }
}

} // namespace
} // namespace korvel::test
