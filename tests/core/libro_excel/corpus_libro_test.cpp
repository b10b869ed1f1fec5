// Replays the fuzzer's corpus (tests/data/workbooks/corpus, grown by scripts/fuzz-libro-excel) and the sample
// workbooks through the parser: each input is read or refused with a workbook error, nothing else.

#include "app/core/services/libro_excel/celdas_libro.h"
#include "app/domain/services/asistencias/excel_asistencia_parser.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace korvel::core::libro {
namespace {

using namespace Qt::StringLiterals;

TEST(CorpusLibro, EveryInputIsReadOrRefusedWithAWorkbookError) {
    const QString base = test::sourceDir() + u"/tests/data/workbooks"_s;
    QStringList rutas;
    for (const QString& carpeta : {base, base + u"/corpus"_s}) {
        for (const QFileInfo& f : QDir(carpeta).entryInfoList(QDir::Files)) {
            rutas << f.filePath();
        }
    }
    ASSERT_GE(rutas.size(), 6);
    int leidos = 0;
    for (const QString& ruta : rutas) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        try {
            domain::ExcelAsistenciaParser::parseBytes(f.readAll(), QDate(2026, 1, 20));
            ++leidos;
        } catch (const LibroExcelException& e) {
            EXPECT_FALSE(e.message().isEmpty()) << ruta.toStdString();
        }
    }
    EXPECT_GE(leidos, 6) << "the six sample workbooks read";
}

} // namespace
} // namespace korvel::core::libro
