#pragma once

#include "app/core/services/libro_excel/celdas_libro.h"

#include <QByteArray>

namespace korvel::core::libro {

// The XML workbook: a ZIP package read from memory through libzip. Each part is inflated into memory up to
// kMaxParte; a larger part (a compression bomb) is refused before it is read.
class XlsxReader {
public:
    static constexpr qint64 kMaxParte = qint64(64) * 1024 * 1024;
    // Cells of a whole workbook; a time clock's report holds a few thousand.
    static constexpr qint64 kMaxCeldas = 2'000'000;

    static MapaCeldas readWorkbook(const QByteArray& archivo);
};

} // namespace korvel::core::libro
