#include "app/core/services/libro_excel/lector_biff8.h"

#include <cstring>
#include <optional>

namespace korvel::core::libro {

namespace {

constexpr std::uint32_t kFinCadena = 0xFFFFFFFEU;
constexpr std::uint32_t kLibre = 0xFFFFFFFFU;
constexpr int kMaxSectores = 100000;
constexpr int kMaxSectoresExtension = 512;
constexpr qsizetype kCabecera = 512;

bool especial(std::uint32_t n) {
    return n == kFinCadena || n == kLibre;
}

std::uint8_t u8(QByteArrayView d, qsizetype off) {
    return static_cast<std::uint8_t>(d[off]);
}
std::uint16_t u16(QByteArrayView d, qsizetype off) {
    return static_cast<std::uint16_t>(u8(d, off) | (u8(d, off + 1) << 8));
}
std::uint32_t u32(QByteArrayView d, qsizetype off) {
    return static_cast<std::uint32_t>(u16(d, off)) | (static_cast<std::uint32_t>(u16(d, off + 2)) << 16);
}

std::vector<std::uint32_t> comoU32(QByteArrayView d) {
    std::vector<std::uint32_t> salida(static_cast<std::size_t>(d.size() / 4));
    for (std::size_t i = 0; i < salida.size(); ++i) {
        salida[i] = u32(d, static_cast<qsizetype>(i) * 4);
    }
    return salida;
}

// The compound file's sectors and its allocation table.
class ArchivoCompuesto {
public:
    explicit ArchivoCompuesto(QByteArrayView datos) : _d(datos) {
        if (_d.size() < kCabecera) {
            throw LibroExcelException(mensaje::vacioODanado());
        }
        const int corrimiento = u16(_d, 30);
        // Only the two sizes the format defines; anything else is a damaged or hostile header.
        if (corrimiento != 9 && corrimiento != 12) {
            throw LibroExcelException(mensaje::vacioODanado());
        }
        _sector = qsizetype(1) << corrimiento;
        const int corrimientoMini = u16(_d, 32);
        _mini = corrimientoMini < 1 || corrimientoMini > corrimiento ? 0 : qsizetype(1) << corrimientoMini;
        leerTabla();
    }

    qsizetype tamSector() const { return _sector; }
    qsizetype tamMini() const { return _mini; }
    QByteArrayView datos() const { return _d; }

    // From `inicio`, following the table; a special value, a number outside the table or the file, a sector
    // seen before or the sector cap end it. With `tam` above 0 it stops once that much is gathered.
    QByteArray leerCadena(std::uint32_t inicio, std::uint32_t tam) const {
        QByteArray salida;
        std::vector<bool> vistos(_tabla.size());
        std::uint32_t n = inicio;
        for (int contados = 0; contados < kMaxSectores; ++contados) {
            if (especial(n) || n >= _tabla.size() || vistos[n]) {
                break;
            }
            const qsizetype inicioSector = (qsizetype(n) + 1) * _sector;
            if (inicioSector >= _d.size()) {
                break;
            }
            vistos[n] = true;
            salida.append(_d.sliced(inicioSector, std::min(_sector, _d.size() - inicioSector)));
            if (tam > 0 && salida.size() >= qsizetype(tam)) {
                break;
            }
            n = _tabla[n];
        }
        if (tam > 0 && qsizetype(tam) < salida.size()) {
            salida.truncate(tam);
        }
        return salida;
    }

private:
    bool sectorEntero(std::uint32_t n) const { return _d.size() >= (qsizetype(n) + 2) * _sector; }

    void leerTabla() {
        std::vector<std::uint32_t> sectoresTabla;
        for (int i = 0; i < 109; ++i) {
            const std::uint32_t n = u32(_d, 76 + i * 4);
            if (!especial(n)) {
                sectoresTabla.push_back(n);
            }
        }
        std::uint32_t extension = u32(_d, 68);
        std::vector<bool> extensionesVistas;
        const qsizetype porSector = _sector / 4;
        for (int leidos = 0; !especial(extension) && leidos < kMaxSectoresExtension; ++leidos) {
            if (!sectorEntero(extension)) {
                break;
            }
            const qsizetype base = (qsizetype(extension) + 1) * _sector;
            for (qsizetype i = 0; i < porSector - 1; ++i) {
                const std::uint32_t n = u32(_d, base + i * 4);
                if (!especial(n)) {
                    sectoresTabla.push_back(n);
                }
            }
            extension = u32(_d, base + (porSector - 1) * 4);
        }
        // A sector named twice adds nothing more: the table never outgrows the file.
        std::vector<bool> tomados(static_cast<std::size_t>(_d.size() / _sector) + 1);
        for (const std::uint32_t n : sectoresTabla) {
            if (!sectorEntero(n) || tomados[n]) {
                continue;
            }
            tomados[n] = true;
            const qsizetype base = (qsizetype(n) + 1) * _sector;
            for (qsizetype i = 0; i < porSector; ++i) {
                _tabla.push_back(u32(_d, base + i * 4));
            }
        }
    }

    QByteArrayView _d;
    qsizetype _sector = 512;
    qsizetype _mini = 64;
    std::vector<std::uint32_t> _tabla;
};

struct EntradaDirectorio {
    std::uint32_t inicio = 0;
    std::uint32_t tam = 0;
};

QString decodeShortString(QByteArrayView d, qsizetype off, qsizetype caracteres, bool dieciseis) {
    QString salida;
    const qsizetype ancho = dieciseis ? 2 : 1;
    const qsizetype caben = off >= d.size() ? 0 : (d.size() - off) / ancho;
    const qsizetype n = std::min(caracteres, caben);
    salida.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        salida += dieciseis ? QChar(u16(d, off + i * 2)) : QChar(u8(d, off + i));
    }
    return salida;
}

// Reads strings of the shared string table across the SST body and its CONTINUE bodies.
class CursorSst {
public:
    explicit CursorSst(const std::vector<QByteArrayView>& trozos) : _t(trozos), _off(8) {}

    bool ensureBytes(qsizetype n) {
        saltarAgotados();
        return _i < _t.size() && _t[_i].size() - _off >= n;
    }
    std::uint8_t readU8() {
        if (!ensureBytes(1)) {
            throw LibroExcelException(mensaje::vacioODanado());
        }
        return u8(_t[_i], _off++);
    }
    std::uint16_t readU16() {
        const std::uint8_t bajo = readU8();
        const std::uint8_t alto = readU8();
        return static_cast<std::uint16_t>(bajo | (alto << 8));
    }
    std::uint32_t readU32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<std::uint32_t>(readU8()) << (8 * i);
        }
        return v;
    }
    void skipBytes(qint64 n) {
        while (n > 0 && _i < _t.size()) {
            const qint64 quedan = _t[_i].size() - _off;
            const qint64 paso = std::min(n, quedan);
            _off += paso;
            n -= paso;
            if (_off >= _t[_i].size()) {
                ++_i;
                _off = 0;
            }
        }
    }

    QString leerCaracteres(qsizetype debidos, bool dieciseis) {
        QString texto;
        while (debidos > 0 && _i < _t.size()) {
            if (_off >= _t[_i].size()) {
                ++_i;
                _off = 0;
                if (_i >= _t.size() || _t[_i].isEmpty()) {
                    continue;
                }
                dieciseis = (u8(_t[_i], _off++) & 0x1) != 0;
                continue;
            }
            const qsizetype ancho = dieciseis ? 2 : 1;
            const qsizetype caben = (_t[_i].size() - _off) / ancho;
            if (caben == 0) {
                // Half a 16-bit character at a chunk's end: drop the byte and go on in the next chunk.
                _off = _t[_i].size();
                continue;
            }
            const qsizetype n = std::min(caben, debidos);
            texto += decodeShortString(_t[_i], _off, n, dieciseis);
            _off += n * ancho;
            debidos -= n;
        }
        return texto;
    }

private:
    void saltarAgotados() {
        while (_i < _t.size() && _off >= _t[_i].size()) {
            ++_i;
            _off = 0;
        }
    }

    const std::vector<QByteArrayView>& _t;
    std::size_t _i = 0;
    qsizetype _off = 0;
};

constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kString = 0x0207;

struct Registro {
    std::uint16_t numero = 0;
    QByteArrayView cuerpo;
    qsizetype siguiente = 0;
};

// The record at `pos`, or none when fewer than 4 bytes remain or its body would pass the end.
std::optional<Registro> registroEn(QByteArrayView flujo, qsizetype pos) {
    if (pos < 0 || flujo.size() - pos < 4) {
        return std::nullopt;
    }
    const std::uint16_t numero = u16(flujo, pos);
    const qsizetype largo = u16(flujo, pos + 2);
    if (flujo.size() - pos - 4 < largo) {
        return std::nullopt;
    }
    return Registro{numero, flujo.sliced(pos + 4, largo), pos + 4 + largo};
}

struct Hoja {
    qsizetype posicion = 0;
    QString nombre;
};

double comoDouble(QByteArrayView d, qsizetype off) {
    const std::uint64_t bits =
        static_cast<std::uint64_t>(u32(d, off)) | (static_cast<std::uint64_t>(u32(d, off + 4)) << 32);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The characters of a LABEL or STRING body, which may run on past the record up to the end of the stream.
QString textoRegistro(QByteArrayView flujo, qsizetype inicioCuerpo, qsizetype offCuenta) {
    const qsizetype cuenta = u16(flujo, inicioCuerpo + offCuenta);
    const bool dieciseis = (u8(flujo, inicioCuerpo + offCuenta + 2) & 0x1) != 0;
    return decodeShortString(flujo, inicioCuerpo + offCuenta + 3, cuenta, dieciseis);
}

// Sheets of a sound file never overlap, so all of them together walk the stream once; a file whose sheets
// all point at the same records would otherwise be read again and again. `presupuesto` is what remains.
void leerHoja(QByteArrayView flujo, qsizetype pos, const QStringList& cadenas, HojaCeldas& hoja,
              qsizetype& presupuesto) {
    // The formula cell whose text result the next STRING record carries; -1 when none.
    int filaPendiente = -1;
    int columnaPendiente = -1;
    const auto escribir = [&hoja](int fila, int columna, QString texto) {
        hoja[fila].poner(columna, std::move(texto));
    };
    while (const auto r = registroEn(flujo, pos)) {
        presupuesto -= r->siguiente - pos;
        if (presupuesto < 0) {
            throw LibroExcelException(mensaje::vacioODanado());
        }
        pos = r->siguiente;
        const QByteArrayView b = r->cuerpo;
        const qsizetype inicioCuerpo = r->siguiente - b.size();
        if (r->numero == kEof) {
            break;
        }
        const auto fila = [&] { return int(u16(b, 0)); };
        const auto columna = [&] { return int(u16(b, 2)); };
        switch (r->numero) {
        case kLabelSst:
            if (b.size() >= 10) {
                const std::uint32_t indice = u32(b, 6);
                if (indice < std::uint32_t(cadenas.size())) {
                    escribir(fila(), columna(), cadenas[qsizetype(indice)]);
                }
            }
            break;
        case kLabel:
            if (b.size() >= 9) {
                escribir(fila(), columna(), textoRegistro(flujo, inicioCuerpo, 6));
            }
            break;
        case kNumber:
            if (b.size() >= 14) {
                escribir(fila(), columna(), formatNum(comoDouble(b, 6)));
            }
            break;
        case kRk:
            if (b.size() >= 10) {
                escribir(fila(), columna(), formatNum(decodeRk(u32(b, 6))));
            }
            break;
        case kMulRk:
            if (b.size() >= 6) {
                const int primera = u16(b, 2);
                const int ultima = u16(b, b.size() - 2);
                qsizetype off = 4;
                for (int c = primera; c <= ultima && off + 6 <= b.size() - 2; ++c, off += 6) {
                    escribir(fila(), c, formatNum(decodeRk(u32(b, off + 2))));
                }
            }
            break;
        case kFormula:
            if (b.size() >= 14) {
                if (!(u8(b, 12) == 0xFF && u8(b, 13) == 0xFF)) {
                    escribir(fila(), columna(), formatNum(comoDouble(b, 6)));
                } else if (u8(b, 6) == 0) {
                    filaPendiente = fila();
                    columnaPendiente = columna();
                }
            }
            break;
        case kString:
            if (b.size() >= 3 && filaPendiente >= 0) {
                escribir(filaPendiente, columnaPendiente, textoRegistro(flujo, inicioCuerpo, 0));
                filaPendiente = -1;
            }
            break;
        default:
            break;
        }
    }
}

} // namespace

QByteArray Biff8Reader::extractWorkbookStream(const QByteArray& archivo) {
    const ArchivoCompuesto cf{QByteArrayView(archivo)};
    const QByteArray directorio = cf.leerCadena(u32(archivo, 48), 0);
    std::optional<EntradaDirectorio> raiz;
    std::optional<EntradaDirectorio> libro;
    for (qsizetype base = 0; base + 128 <= directorio.size(); base += 128) {
        const QByteArrayView e = QByteArrayView(directorio).sliced(base, 128);
        const int largoNombre = u16(e, 64);
        const int tipo = u8(e, 66);
        if (tipo == 0 || largoNombre < 2 || largoNombre > 64) {
            continue;
        }
        const QString nombre = decodeShortString(e, 0, (largoNombre - 2) / 2, true);
        const EntradaDirectorio entrada{u32(e, 116), u32(e, 120)};
        if (tipo == 5) {
            raiz = entrada;
        } else if (const QString bajo = nombre.toLower(); bajo == u"workbook" || bajo == u"book") {
            libro = entrada;
        }
    }
    if (!libro) {
        return {};
    }
    const std::uint32_t corte = u32(archivo, 56);
    if (libro->tam >= corte || !raiz) {
        return cf.leerCadena(libro->inicio, libro->tam);
    }
    if (cf.tamMini() == 0) {
        return {};
    }
    const std::vector<std::uint32_t> tablaMini = comoU32(cf.leerCadena(u32(archivo, 60), 0));
    const QByteArray flujoMini = cf.leerCadena(raiz->inicio, raiz->tam);
    QByteArray salida;
    std::vector<bool> vistos(tablaMini.size());
    std::uint32_t n = libro->inicio;
    for (int contados = 0; contados < kMaxSectores; ++contados) {
        if (especial(n) || n >= tablaMini.size() || vistos[n]) {
            break;
        }
        const qsizetype off = qsizetype(n) * cf.tamMini();
        if (off >= flujoMini.size()) {
            break;
        }
        vistos[n] = true;
        salida.append(QByteArrayView(flujoMini).sliced(off, std::min(cf.tamMini(), flujoMini.size() - off)));
        if (salida.size() >= qsizetype(libro->tam)) {
            break;
        }
        n = tablaMini[n];
    }
    if (qsizetype(libro->tam) < salida.size()) {
        salida.truncate(libro->tam);
    }
    return salida;
}

QStringList Biff8Reader::parseSstChunks(const std::vector<QByteArrayView>& trozos) {
    QStringList cadenas;
    if (trozos.empty() || trozos.front().size() < 8) {
        return cadenas;
    }
    const std::uint32_t anunciadas = u32(trozos.front(), 4);
    CursorSst cursor(trozos);
    for (std::uint32_t i = 0; i < anunciadas; ++i) {
        if (!cursor.ensureBytes(3)) {
            break;
        }
        const qsizetype caracteres = cursor.readU16();
        const std::uint8_t opciones = cursor.readU8();
        const bool dieciseis = (opciones & 0x1) != 0;
        const int corridas = (opciones & 0x8) != 0 ? cursor.readU16() : 0;
        const std::uint32_t extension = (opciones & 0x4) != 0 ? cursor.readU32() : 0;
        QString texto = cursor.leerCaracteres(caracteres, dieciseis);
        cursor.skipBytes(qint64(corridas) * 4);
        cursor.skipBytes(extension);
        cadenas.append(std::move(texto));
    }
    return cadenas;
}

MapaCeldas Biff8Reader::parseBiff8Workbook(QByteArrayView flujo) {
    std::vector<Hoja> hojas;
    QStringList cadenas;
    qsizetype pos = 0;
    while (const auto r = registroEn(flujo, pos)) {
        pos = r->siguiente;
        if (r->numero == kEof) {
            break;
        }
        if (r->numero == kBoundSheet && r->cuerpo.size() >= 8) {
            const QByteArrayView b = r->cuerpo;
            const qsizetype inicioCuerpo = r->siguiente - b.size();
            hojas.push_back(
                {qsizetype(u32(b, 0)), decodeShortString(flujo, inicioCuerpo + 8, u8(b, 6), (u8(b, 7) & 0x1) != 0)});
        } else if (r->numero == kSst) {
            std::vector<QByteArrayView> trozos{r->cuerpo};
            while (const auto c = registroEn(flujo, pos)) {
                if (c->numero != kContinue) {
                    break;
                }
                trozos.push_back(c->cuerpo);
                pos = c->siguiente;
            }
            cadenas.append(parseSstChunks(trozos));
        }
    }
    MapaCeldas libro;
    qsizetype presupuesto = 2 * flujo.size();
    for (const Hoja& h : hojas) {
        HojaCeldas hoja;
        leerHoja(flujo, h.posicion, cadenas, hoja, presupuesto);
        libro.poner(h.nombre, std::move(hoja));
    }
    return libro;
}

MapaCeldas Biff8Reader::readWorkbook(const QByteArray& archivo) {
    const QByteArray flujo = extractWorkbookStream(archivo);
    if (flujo.isEmpty()) {
        throw LibroExcelException(mensaje::sinFlujoWorkbook());
    }
    return parseBiff8Workbook(flujo);
}

} // namespace korvel::core::libro
