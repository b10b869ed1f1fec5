#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// Byte-level workbooks for what LibreOffice never writes: LABEL and FORMULA + STRING records, CONTINUE
// records that switch between 8- and 16-bit characters, extension (DIFAT) chains, odd entry names, truncated
// streams, inline strings, repeated ZIP entries and damaged or hostile files.
namespace korvel::test::libros {

// BIFF8 records.
QByteArray registro(std::uint16_t numero, const QByteArray& cuerpo);
QByteArray labelSst(int fila, int columna, std::uint32_t indice);
QByteArray label(int fila, int columna, const QString& texto, bool dieciseis = false);
QByteArray number(int fila, int columna, double valor);
QByteArray rk(int fila, int columna, std::uint32_t valor);
QByteArray mulrk(int fila, int primeraColumna, const std::vector<std::uint32_t>& valores);
QByteArray formulaNumero(int fila, int columna, double valor);
QByteArray formulaTexto(int fila, int columna);
QByteArray formulaLogica(int fila, int columna);
QByteArray stringRecord(const QString& texto, bool dieciseis = false);
// A whole SST record (no CONTINUE) with 8-bit strings where they fit Latin-1, else 16-bit.
QByteArray sst(const std::vector<QString>& textos);

struct HojaBiff8 {
    QString nombre;
    QByteArray registros; // the cell records, without BOF and EOF
};
// A Workbook stream: globals (BOUNDSHEETs, `globalesExtra` such as SST records, EOF), then each sheet.
QByteArray flujoBiff8(const std::vector<HojaBiff8>& hojas, const QByteArray& globalesExtra = {});

struct OpcionesCompuesto {
    QString nombreEntrada = QStringLiteral("Workbook");
    // Streams below 4096 bytes go to the mini stream unless this is false.
    bool usarMini = true;
    // Lists the allocation sectors in an extension (DIFAT) sector instead of the header.
    bool difat = false;
};
// The stream inside a compound file of 512-byte sectors.
QByteArray archivoCompuesto(const QByteArray& flujo, const OpcionesCompuesto& opciones = {});

struct EntradaZip {
    QString nombre;
    QByteArray contenido;
};
// A ZIP package; entries are written in order, a repeated name included; `comprimir` deflates them.
QByteArray zip(const std::vector<EntradaZip>& entradas, bool comprimir = true);
// An XML workbook: workbook.xml naming `hojas` and the given parts beside it.
QByteArray xlsx(const std::vector<QString>& hojas, const std::vector<EntradaZip>& partes);

} // namespace korvel::test::libros
