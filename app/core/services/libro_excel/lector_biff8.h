#pragma once

#include "app/core/services/libro_excel/celdas_libro.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <vector>

namespace korvel::core::libro {

// The legacy workbook: BIFF8 records inside a compound file. Every read is checked against the data; damaged
// chains end quietly, and no chain gathers a sector twice, so nothing grows past the file's own size.
class Biff8Reader {
public:
    static MapaCeldas readWorkbook(const QByteArray& archivo);

    // The steps, open for the tests.
    // The Workbook (or Book) stream's bytes; empty when there is none.
    static QByteArray extractWorkbookStream(const QByteArray& archivo);
    static MapaCeldas parseBiff8Workbook(QByteArrayView flujo);
    static QStringList parseSstChunks(const std::vector<QByteArrayView>& trozos);
};

} // namespace korvel::core::libro
