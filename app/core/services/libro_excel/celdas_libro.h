#pragma once

#include "app/core/errors/korvel_exception.h"
#include "app/core/services/libro_excel/mapa_ordenado.h"

#include <QString>

#include <cstdint>

namespace korvel::core::libro {

// A workbook as text: sheet name -> row -> column -> the cell's text (rows and columns from 0), each level in
// the order first read. No styles, no formulas evaluated, no dates converted.
using FilaCeldas = MapaOrdenado<int, QString>;
using HojaCeldas = MapaOrdenado<int, FilaCeldas>;
using MapaCeldas = MapaOrdenado<QString, HojaCeldas>;

// A workbook that cannot be read; `message()` is the text the import dialog shows as it stands.
class LibroExcelException : public KorvelException {
public:
    using KorvelException::KorvelException;
};

namespace mensaje {
inline QString vacioODanado() {
    return QStringLiteral("El archivo seleccionado está vacío o dañado.");
}
inline QString formatoNoCompatible() {
    return QStringLiteral("Formato no compatible. Selecciona el archivo .xls o .xlsx exportado desde el checador USB.");
}
inline QString sinHojas() {
    return QStringLiteral("No se encontraron hojas legibles dentro del archivo Excel.");
}
inline QString sinFlujoWorkbook() {
    return QStringLiteral("No se encontró el flujo Workbook dentro del archivo .xls.");
}
} // namespace mensaje

// A number as cell text: integral values in full digits (45000, -3; minus zero as 0), others in the shortest
// form that reads back as the same double (0.5, 0.3333333333333333).
QString formatNum(double valor);
// The packed number of an RK or MULRK cell.
double decodeRk(std::uint32_t rk);
// "A" -> 0, "Z" -> 25, "AA" -> 26; letters A-Z only. Long runs saturate instead of overflowing.
qint64 colLettersToIndex(QStringView letras);
// The XML references the time clock's files use, each decoded once, left to right; others stay as written.
QString unescapeXml(QStringView texto);

// Reads either kind of workbook from its bytes; throws LibroExcelException with the messages above.
MapaCeldas leerLibroExcel(const QByteArray& bytes);

} // namespace korvel::core::libro
