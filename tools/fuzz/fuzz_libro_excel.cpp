// libFuzzer entry over the time clock's spreadsheet parser (both workbook readers and the sheet parser).
// Built and run by scripts/fuzz-libro-excel with clang, ASan and UBSan; the corpus under
// tests/data/workbooks/corpus is replayed by test_core without clang.

#include "app/core/services/libro_excel/celdas_libro.h"
#include "app/domain/services/asistencias/excel_asistencia_parser.h"

#include <QByteArray>
#include <QDate>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    const QByteArray bytes(reinterpret_cast<const char*>(datos), qsizetype(tam));
    try {
        const auto reporte = korvel::domain::ExcelAsistenciaParser::parseBytes(bytes, QDate(2026, 1, 20));
        (void)reporte;
    } catch (const korvel::core::libro::LibroExcelException&) {
        // A refused file is the expected answer to most inputs.
    }
    return 0;
}
