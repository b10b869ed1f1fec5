/*
 * Builds spreadsheet files byte by byte for tests, in the old binary format and in the zipped XML
 * one. For the binary kind, the cell functions each return one finished record, the caller joins
 * them into a sheet's `registros`, `flujoBiff8` wraps the sheets into a workbook stream, and
 * `archivoCompuesto` puts that stream into a compound file. For the other kind, `xlsx` writes a
 * workbook part and hands it to `zip` with the caller's parts. Numbers are stored little-endian
 * throughout, and offsets are filled in once the bytes before them are settled.
 */
#include "tests/support/libros_prueba.h"

#include <QtEndian>

#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace korvel::test::libros {

namespace {

// Only the low 16 bits are kept, low byte first: 0x0809 becomes 09 08.
void u16(QByteArray& b, std::uint32_t v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
void u32(QByteArray& b, std::uint32_t v) {
    u16(b, v & 0xFFFF);
    u16(b, v >> 16);
}
// Overwrites four bytes in place, so `off + 4` must not pass the end of `b`.
void ponerU32(QByteArray& b, qsizetype off, std::uint32_t v) {
    qToLittleEndian<std::uint32_t>(v, b.data() + off);
}
// Copies the double's bit pattern and writes its low half first: 1.0 ends in the bytes F0 3F after
// six zeros.
void f64(QByteArray& b, double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    u32(b, std::uint32_t(bits));
    u32(b, std::uint32_t(bits >> 32));
}
QByteArray celda(int fila, int columna) {
    QByteArray b;
    u16(b, std::uint32_t(fila));
    u16(b, std::uint32_t(columna));
    u16(b, 0x0F); // XF index
    return b;
}
bool latin1(const QString& t) {
    for (const QChar c : t) {
        if (c.unicode() > 0xFF) {
            return false;
        }
    }
    return true;
}
// With `dieciseis` off only the low byte of each character survives, so text outside Latin-1 needs
// it on.
void caracteres(QByteArray& b, const QString& t, bool dieciseis) {
    for (const QChar c : t) {
        if (dieciseis) {
            u16(b, c.unicode());
        } else {
            b.append(char(c.unicode()));
        }
    }
}

} // namespace

// The length field has 16 bits and a long body is not split into continuation records, so callers
// must keep bodies short.
QByteArray registro(std::uint16_t numero, const QByteArray& cuerpo) {
    QByteArray b;
    u16(b, numero);
    u16(b, std::uint32_t(cuerpo.size()));
    return b + cuerpo;
}

QByteArray labelSst(int fila, int columna, std::uint32_t indice) {
    QByteArray b = celda(fila, columna);
    u32(b, indice);
    return registro(0x00FD, b);
}

QByteArray label(int fila, int columna, const QString& texto, bool dieciseis) {
    QByteArray b = celda(fila, columna);
    u16(b, std::uint32_t(texto.size()));
    b.append(char(dieciseis ? 1 : 0));
    caracteres(b, texto, dieciseis);
    return registro(0x0204, b);
}

QByteArray number(int fila, int columna, double valor) {
    QByteArray b = celda(fila, columna);
    f64(b, valor);
    return registro(0x0203, b);
}

// `valor` is already in RK form, whose two low bits are flags (1: divided by 100, 2: integer): the
// integer 5 is passed as 5 * 4 + 2 = 22.
QByteArray rk(int fila, int columna, std::uint32_t valor) {
    QByteArray b = celda(fila, columna);
    u32(b, valor);
    return registro(0x027E, b);
}

QByteArray mulrk(int fila, int primeraColumna, const std::vector<std::uint32_t>& valores) {
    QByteArray b;
    u16(b, std::uint32_t(fila));
    u16(b, std::uint32_t(primeraColumna));
    for (const std::uint32_t v : valores) {
        u16(b, 0x0F);
        u32(b, v);
    }
    // The record closes with its last column: three values from column 2 end at 2 + 3 - 1 = 4.
    // `valores` must not be empty, or the last column would fall before the first.
    u16(b, std::uint32_t(primeraColumna + int(valores.size()) - 1));
    return registro(0x00BD, b);
}

namespace {
// `resultado` must be exactly 8 bytes, since the fields after it are found by position.
QByteArray formula(int fila, int columna, const QByteArray& resultado) {
    QByteArray b = celda(fila, columna);
    b += resultado;
    u16(b, 0); // options
    u32(b, 0); // chain
    u16(b, 0); // empty token list
    return registro(0x0006, b);
}
} // namespace

QByteArray formulaNumero(int fila, int columna, double valor) {
    QByteArray r;
    f64(r, valor);
    return formula(fila, columna, r);
}

// FFFF in the last two bytes says the result is not a number, and the leading 00 that it is text;
// the text itself comes in a `stringRecord` placed right after this one.
QByteArray formulaTexto(int fila, int columna) {
    return formula(fila, columna, QByteArray::fromHex("000000000000FFFF"));
}

// The leading 01 marks a logical result and the third byte holds its value, here true.
QByteArray formulaLogica(int fila, int columna) {
    return formula(fila, columna, QByteArray::fromHex("010001000000FFFF"));
}

QByteArray stringRecord(const QString& texto, bool dieciseis) {
    QByteArray b;
    u16(b, std::uint32_t(texto.size()));
    b.append(char(dieciseis ? 1 : 0));
    caracteres(b, texto, dieciseis);
    return registro(0x0207, b);
}

// Writes the same number as total and distinct count, and keeps repeated texts as separate
// entries, so the index given to `labelSst` is simply the position in `textos`.
QByteArray sst(const std::vector<QString>& textos) {
    QByteArray b;
    u32(b, std::uint32_t(textos.size()));
    u32(b, std::uint32_t(textos.size()));
    for (const QString& t : textos) {
        const bool dieciseis = !latin1(t);
        u16(b, std::uint32_t(t.size()));
        b.append(char(dieciseis ? 1 : 0));
        caracteres(b, t, dieciseis);
    }
    return registro(0x00FC, b);
}

QByteArray flujoBiff8(const std::vector<HojaBiff8>& hojas, const QByteArray& globalesExtra) {
    const QByteArray bof = registro(0x0809, QByteArray::fromHex("00060500000000000000000006000000"));
    const QByteArray eof = registro(0x000A, {});
    QByteArray globales = bof;
    std::vector<qsizetype> posiciones;
    for (const HojaBiff8& h : hojas) {
        QByteArray b;
        u32(b, 0); // patched below
        b.append(char(0));
        b.append(char(0));
        const bool dieciseis = !latin1(h.nombre);
        // The length takes one byte, so a sheet name can have at most 255 characters.
        b.append(char(h.nombre.size()));
        b.append(char(dieciseis ? 1 : 0));
        caracteres(b, h.nombre, dieciseis);
        // Skips the 4 bytes of number and length that `registro` puts before the body, which
        // leaves the place of the zero offset written above.
        posiciones.push_back(globales.size() + 4);
        globales += registro(0x0085, b);
    }
    globales += globalesExtra;
    globales += eof;
    QByteArray flujo = globales;
    for (std::size_t i = 0; i < hojas.size(); ++i) {
        // The globals are complete by now, so the stream's size is where this sheet's opening
        // record will start. The saved positions still hold because the globals sit at the very
        // front.
        ponerU32(flujo, posiciones[i], std::uint32_t(flujo.size()));
        flujo += bof + hojas[i].registros + eof;
    }
    return flujo;
}

// Lays out the data, the directory, the mini FAT if used, the FAT and the DIFAT sector if asked
// for. The header is filled last because it names where each begins. It occupies the first 512
// bytes, so sector k lies at (k + 1) * 512.
QByteArray archivoCompuesto(const QByteArray& flujo, const OpcionesCompuesto& o) {
    constexpr std::uint32_t kFin = 0xFFFFFFFE;
    constexpr std::uint32_t kLibre = 0xFFFFFFFF;
    constexpr qsizetype kSector = 512;
    std::vector<QByteArray> sectores;
    std::vector<std::uint32_t> fat;
    // A chain of regular sectors holding `datos`; answers its first sector.
    const auto cadena = [&](const QByteArray& datos) -> std::uint32_t {
        if (datos.isEmpty()) {
            return kFin;
        }
        const auto primero = std::uint32_t(sectores.size());
        for (qsizetype off = 0; off < datos.size(); off += kSector) {
            QByteArray s = datos.mid(off, kSector);
            s.append(QByteArray(kSector - s.size(), '\0'));
            sectores.push_back(s);
            // The size after the push is the number of the next sector, so each entry points to
            // its follower. 1000 bytes starting at sector 0 take two sectors, with entries 1 and
            // `kFin` once the last is corrected below.
            fat.push_back(std::uint32_t(sectores.size()));
        }
        fat.back() = kFin;
        return primero;
    };
    // Readers look in the mini stream only for streams under 4096 bytes, so a longer one goes to
    // regular sectors even with `usarMini`.
    const bool mini = o.usarMini && flujo.size() < 4096;
    std::uint32_t inicioFlujo = 0;
    std::uint32_t inicioRaiz = kFin;
    std::uint32_t tamRaiz = 0;
    std::uint32_t inicioMiniFat = kFin;
    QByteArray miniFat;
    if (mini) {
        QByteArray flujoMini = flujo;
        // Pads to whole 64-byte mini sectors; the outer remainder adds nothing when the size
        // already fits. 100 bytes get 28 more, which makes two mini sectors chained as 1, `kFin`.
        flujoMini.append(QByteArray((64 - flujoMini.size() % 64) % 64, '\0'));
        const qsizetype n = flujoMini.size() / 64;
        for (qsizetype i = 0; i < n; ++i) {
            u32(miniFat, i + 1 == n ? kFin : std::uint32_t(i + 1));
        }
        // The root entry owns the sectors that hold the mini stream, while the workbook's own
        // entry starts at mini sector 0 inside it.
        inicioRaiz = cadena(flujoMini);
        tamRaiz = std::uint32_t(flujoMini.size());
        inicioFlujo = 0;
    } else {
        inicioFlujo = cadena(flujo);
    }
    const auto entrada = [](const QString& nombre, int tipo, std::uint32_t inicio, std::uint32_t tam) {
        QByteArray e(128, '\0');
        for (qsizetype i = 0; i < nombre.size() && i < 31; ++i) {
            qToLittleEndian<std::uint16_t>(nombre[i].unicode(), e.data() + i * 2);
        }
        // The length is in bytes and counts the closing zero: "Root Entry" gives (10 + 1) * 2 =
        // 22. Names are cut at 31 characters to leave room for that zero in the 64-byte field.
        qToLittleEndian<std::uint16_t>(std::uint16_t((std::min<qsizetype>(nombre.size(), 31) + 1) * 2), e.data() + 64);
        e[66] = char(tipo);
        e[67] = 1;
        qToLittleEndian<std::uint32_t>(kLibre, e.data() + 68);
        qToLittleEndian<std::uint32_t>(kLibre, e.data() + 72);
        // Type 5 is the root, whose child is entry 1, the stream written right after it.
        qToLittleEndian<std::uint32_t>(tipo == 5 ? 1 : kLibre, e.data() + 76);
        qToLittleEndian<std::uint32_t>(inicio, e.data() + 116);
        qToLittleEndian<std::uint32_t>(tam, e.data() + 120);
        return e;
    };
    QByteArray directorio = entrada(QStringLiteral("Root Entry"), 5, inicioRaiz, tamRaiz) +
                            entrada(o.nombreEntrada, 2, inicioFlujo, std::uint32_t(flujo.size()));
    // Two entries of 128 bytes and these 256 zeros fill one sector.
    directorio.append(QByteArray(256, '\0'));
    const std::uint32_t inicioDirectorio = cadena(directorio);
    if (mini) {
        inicioMiniFat = cadena(miniFat);
    }
    // Allocation sectors after the data, then (with DIFAT) one extension sector.
    const qsizetype datosSectores = qsizetype(sectores.size());
    // The FAT must also cover its own sectors and the DIFAT one, at 128 entries per sector. 127
    // data sectors fit in one FAT sector (127 + 1 = 128); with `difat` the sum is 129 and a second
    // is needed.
    qsizetype nFat = 1;
    while (nFat * 128 < datosSectores + nFat + (o.difat ? 1 : 0)) {
        ++nFat;
    }
    std::vector<std::uint32_t> sectoresFat;
    for (qsizetype i = 0; i < nFat; ++i) {
        sectoresFat.push_back(std::uint32_t(datosSectores + i));
        // A sector's number is its index in `fat`, so these marks must be pushed in the order in
        // which the sectors are appended below.
        fat.push_back(0xFFFFFFFD);
    }
    std::uint32_t inicioDifat = kFin;
    if (o.difat) {
        inicioDifat = std::uint32_t(datosSectores + nFat);
        fat.push_back(0xFFFFFFFC);
    }
    fat.resize(std::size_t(nFat * 128), kLibre);
    for (qsizetype i = 0; i < nFat; ++i) {
        QByteArray s;
        for (qsizetype j = 0; j < 128; ++j) {
            u32(s, fat[std::size_t(i * 128 + j)]);
        }
        sectores.push_back(s);
    }
    // Holds up to 127 FAT sector numbers and, in the last place, the link to a further extension,
    // here none.
    if (o.difat) {
        QByteArray s;
        for (qsizetype j = 0; j < 127; ++j) {
            u32(s, j < nFat ? sectoresFat[std::size_t(j)] : kLibre);
        }
        u32(s, kFin);
        sectores.push_back(s);
    }
    QByteArray cabecera(512, '\0');
    const QByteArray firma = QByteArray::fromHex("D0CF11E0A1B11AE1");
    cabecera.replace(0, 8, firma);
    const auto poner16 = [&](qsizetype off, std::uint16_t v) {
        qToLittleEndian<std::uint16_t>(v, cabecera.data() + off);
    };
    const auto poner32 = [&](qsizetype off, std::uint32_t v) {
        qToLittleEndian<std::uint32_t>(v, cabecera.data() + off);
    };
    poner16(24, 0x3E);
    poner16(26, 3);
    poner16(28, 0xFFFE);
    // Sizes as powers of two: 2^9 = 512 matches `kSector`, and the 6 below gives the 64 bytes of a
    // mini sector.
    poner16(30, 9);
    poner16(32, 6);
    poner32(44, std::uint32_t(nFat));
    poner32(48, inicioDirectorio);
    // Without the mini stream a small stream must still lie at or above the cut-off to be read from sectors.
    poner32(56, mini ? 4096 : std::uint32_t(std::min<qsizetype>(4096, flujo.size())));
    poner32(60, inicioMiniFat);
    // One is enough: a stream under 4096 bytes has at most 64 mini sectors, so its table takes 256
    // bytes.
    poner32(64, mini ? 1 : 0);
    poner32(68, inicioDifat);
    poner32(72, o.difat ? 1 : 0);
    for (int i = 0; i < 109; ++i) {
        // With `difat` the header lists no FAT sector, so a reader has to follow the extension to
        // find them. Without it there is room for 109, about 7 MB of file.
        const bool enCabecera = !o.difat && i < nFat;
        poner32(76 + i * 4, enCabecera ? sectoresFat[std::size_t(i)] : kLibre);
    }
    QByteArray archivo = cabecera;
    for (const QByteArray& s : sectores) {
        archivo += s;
    }
    return archivo;
}

QByteArray zip(const std::vector<EntradaZip>& entradas, bool comprimir) {
    QByteArray archivo;
    QByteArray central;
    for (const EntradaZip& e : entradas) {
        const QByteArray nombre = e.nombre.toUtf8();
        // Taken over the uncompressed content, whichever way it is stored.
        const auto crc =
            std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(e.contenido.constData()), uInt(e.contenido.size())));
        QByteArray datos = e.contenido;
        if (comprimir) {
            z_stream z{};
            // Negative window bits give raw deflate without zlib's header and trailer, as zip
            // entries require.
            deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
            // Room for the worst case, so a single `deflate` call with Z_FINISH can complete; the
            // buffer is cut to the real size afterwards.
            datos.resize(qsizetype(deflateBound(&z, uLong(e.contenido.size()))));
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.contenido.constData()));
            z.avail_in = uInt(e.contenido.size());
            z.next_out = reinterpret_cast<Bytef*>(datos.data());
            z.avail_out = uInt(datos.size());
            if (deflate(&z, Z_FINISH) != Z_STREAM_END) {
                throw std::runtime_error("deflate");
            }
            datos.resize(qsizetype(z.total_out));
            deflateEnd(&z);
        }
        // Taken before the local header is appended, because the central directory must point at
        // that header's first byte.
        const auto desplazamiento = std::uint32_t(archivo.size());
        QByteArray local;
        u32(local, 0x04034B50);
        u16(local, 20);
        u16(local, 0x0800); // UTF-8 names
        u16(local, comprimir ? 8 : 0);
        u16(local, 0);
        // The earliest date the format can express, 1 January 1980; being fixed, it keeps the
        // output independent of the clock.
        u16(local, 0x21);
        u32(local, crc);
        u32(local, std::uint32_t(datos.size()));
        u32(local, std::uint32_t(e.contenido.size()));
        u16(local, std::uint32_t(nombre.size()));
        u16(local, 0);
        archivo += local + nombre + datos;
        QByteArray c;
        u32(c, 0x02014B50);
        u16(c, 20);
        u16(c, 20);
        u16(c, 0x0800);
        u16(c, comprimir ? 8 : 0);
        u16(c, 0);
        u16(c, 0x21);
        u32(c, crc);
        u32(c, std::uint32_t(datos.size()));
        u32(c, std::uint32_t(e.contenido.size()));
        u16(c, std::uint32_t(nombre.size()));
        u16(c, 0);
        u16(c, 0);
        u16(c, 0);
        u16(c, 0);
        u32(c, 0);
        u32(c, desplazamiento);
        central += c + nombre;
    }
    QByteArray fin;
    u32(fin, 0x06054B50);
    u16(fin, 0);
    u16(fin, 0);
    u16(fin, std::uint32_t(entradas.size()));
    u16(fin, std::uint32_t(entradas.size()));
    u32(fin, std::uint32_t(central.size()));
    // The central directory follows the last entry directly, so its offset is the size of
    // everything before it.
    u32(fin, std::uint32_t(archivo.size()));
    u16(fin, 0);
    return archivo + central + fin;
}

QByteArray xlsx(const std::vector<QString>& hojas, const std::vector<EntradaZip>& partes) {
    QByteArray libro = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook><sheets>";
    for (qsizetype i = 0; i < qsizetype(hojas.size()); ++i) {
        // Names go into the XML as given, so the caller escapes special characters. The first
        // sheet gets sheetId 1 but rId9, so a reader that confuses the two finds nothing; a
        // relationships part in `partes` must use rId9, rId10 and so on.
        libro += "<sheet name=\"" + hojas[std::size_t(i)].toUtf8() + "\" sheetId=\"" + QByteArray::number(i + 1) +
                 "\" r:id=\"rId" + QByteArray::number(i + 9) + "\"/>";
    }
    libro += "</sheets></workbook>";
    std::vector<EntradaZip> entradas{{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                                     {QStringLiteral("xl/workbook.xml"), libro}};
    entradas.insert(entradas.end(), partes.begin(), partes.end());
    return zip(entradas);
}

} // namespace korvel::test::libros
