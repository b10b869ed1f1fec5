/*
 * Opens a workbook package held in memory, collects its shared strings and sheet names, then turns
 * the XML of each sheet into non-empty cell texts keyed by row and column. Parts come out of the
 * ZIP as whole strings, and a small forward scanner walks them by tag name instead of building a
 * tree. The scanner hands out views into those strings, so a part must stay alive while its
 * elements are in use. Shared strings are read before any sheet because cells refer to them by
 * position. One cell counter runs through all the sheets, so the limit holds for the workbook as a
 * whole.
 */
#include "app/core/services/libro_excel/lector_xlsx.h"

#include "app/core/services/zip_library.h"

#include <QHash>
#include <QStringList>

#include <optional>

namespace korvel::core::libro {

namespace {

// The package's entries by name (a later entry of a name wins) and their inflated bytes.
class PaqueteZip {
public:
    // Opens the archive straight over the caller's bytes. The zero passed to source_buffer_create
    // leaves their ownership with the caller, so the array must outlive this object. A failure to
    // load the library or open the package comes out as LibroExcelException.
    explicit PaqueteZip(const QByteArray& archivo) {
        try {
            _api = &zipApi();
        } catch (const KorvelException& error) {
            throw LibroExcelException(error.message());
        }
        zip_error_t error;
        _api->error_init(&error);
        zip_source_t* fuente = _api->source_buffer_create(archivo.constData(), zip_uint64_t(archivo.size()), 0, &error);
        if (fuente != nullptr) {
            _zip = _api->open_from_source(fuente, ZIP_RDONLY, &error);
            if (_zip == nullptr) {
                // libzip takes over the source only when the open succeeds; after a failure it
                // still belongs to this code and must be freed here.
                _api->source_free(fuente);
            }
        }
        if (_zip == nullptr) {
            // The message is copied into a QString first, since error_fini releases the storage
            // that the returned text may point to.
            const QString texto = QString::fromUtf8(_api->error_strerror(&error));
            _api->error_fini(&error);
            throw LibroExcelException(texto);
        }
        _api->error_fini(&error);
        const zip_int64_t n = _api->get_num_entries(_zip, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            if (const char* nombre = _api->get_name(_zip, zip_uint64_t(i), 0)) {
                _entradas.insert(QString::fromUtf8(nombre), zip_uint64_t(i));
            }
        }
    }
    // Discarding closes the archive without writing anything back and also releases the source it
    // owns.
    ~PaqueteZip() {
        if (_zip != nullptr) {
            _api->discard(_zip);
        }
    }
    // The object owns a raw archive handle; a copy would discard the same handle twice.
    PaqueteZip(const PaqueteZip&) = delete;
    PaqueteZip& operator=(const PaqueteZip&) = delete;

    // The part's text (UTF-8, bad sequences replaced), or none when the package has no such entry.
    std::optional<QString> parte(const QString& nombre) const {
        const auto it = _entradas.constFind(nombre);
        if (it == _entradas.cend()) {
            return std::nullopt;
        }
        // The declared size is checked first, so an oversized entry is refused without inflating
        // it. An entry that declares no size goes on to the running check in the read loop.
        zip_stat_t info;
        if (_api->stat_index(_zip, *it, 0, &info) == 0 && (info.valid & ZIP_STAT_SIZE) != 0 &&
            info.size > zip_uint64_t(XlsxReader::kMaxParte)) {
            throw LibroExcelException(mensaje::formatoNoCompatible());
        }
        zip_file_t* archivo = _api->fopen_index(_zip, *it, 0);
        if (archivo == nullptr) {
            throw LibroExcelException(QString::fromUtf8(_api->strerror(_zip)));
        }
        QByteArray bytes;
        constexpr qsizetype kTrozo = 256 * 1024;
        for (;;) {
            const qsizetype antes = bytes.size();
            // The buffer grows by one block, is filled at its old end and is then cut back to what
            // really arrived. It therefore never exceeds kMaxParte by more than one 256 KiB block,
            // and a part of exactly kMaxParte bytes is still accepted.
            bytes.resize(antes + kTrozo);
            const zip_int64_t leidos = _api->fread(archivo, bytes.data() + antes, kTrozo);
            if (leidos < 0) {
                _api->fclose(archivo);
                throw LibroExcelException(mensaje::vacioODanado());
            }
            bytes.resize(antes + qsizetype(leidos));
            if (bytes.size() > XlsxReader::kMaxParte) {
                // The declared size lied: stop before the part grows any further.
                _api->fclose(archivo);
                throw LibroExcelException(mensaje::formatoNoCompatible());
            }
            if (leidos == 0) {
                break;
            }
        }
        _api->fclose(archivo);
        return QString::fromUtf8(bytes);
    }

private:
    const ZipApi* _api = nullptr;
    zip_t* _zip = nullptr;
    QHash<QString, zip_uint64_t> _entradas;
};

// One element found by its tag; the content is empty for an empty-element tag.
struct Elemento {
    QStringView atributos;
    QStringView contenido;
    qsizetype fin = 0; // just after the element
};

// Tells a whole tag name from a longer one with the same start: a search for "sheet" meets
// "<sheets>" too, and the "s" after the match rejects it.
bool finDeNombre(QChar c) {
    return c == u'>' || c == u'/' || c.isSpace();
}

// The next element named `nombre` at or after `desde`, or none. Elements of that name are not nested.
std::optional<Elemento> siguiente(QStringView xml, QStringView nombre, qsizetype desde) {
    // Returns views into `xml` and a `fin` from which the caller continues. For `<c r="A1"/>` the
    // name ends at 2 and ">" is at 10, so the attributes are the 7 characters ` r="A1"`, the
    // content is empty and `fin` is 11.
    const QString apertura = QLatin1Char('<') + nombre.toString();
    qsizetype i = desde;
    while ((i = xml.indexOf(apertura, i)) >= 0) {
        const qsizetype trasNombre = i + apertura.size();
        if (trasNombre >= xml.size() || !finDeNombre(xml[trasNombre])) {
            i = trasNombre;
            continue;
        }
        // The end of the start tag, past quoted attribute values.
        qsizetype j = trasNombre;
        // A null character means the scan is outside quotes. Inside them only the same quote mark
        // closes the value, so a ">" within an attribute does not end the tag.
        QChar comilla;
        for (; j < xml.size(); ++j) {
            const QChar c = xml[j];
            if (!comilla.isNull()) {
                if (c == comilla) {
                    comilla = QChar();
                }
            } else if (c == u'"' || c == u'\'') {
                comilla = c;
            } else if (c == u'>') {
                break;
            }
        }
        if (j >= xml.size()) {
            return std::nullopt;
        }
        const bool vacio = xml[j - 1] == u'/';
        Elemento e;
        e.atributos = xml.sliced(trasNombre, j - trasNombre - (vacio ? 1 : 0));
        if (vacio) {
            e.fin = j + 1;
            return e;
        }
        const QString cierre = QStringLiteral("</") + nombre.toString() + QLatin1Char('>');
        const qsizetype k = xml.indexOf(cierre, j + 1);
        // An element with no closing tag takes the rest of the text. Its `fin` is then the end of
        // `xml`, so the caller's loop stops at the next search.
        const qsizetype finContenido = k < 0 ? xml.size() : k;
        e.contenido = xml.sliced(j + 1, finContenido - j - 1);
        e.fin = k < 0 ? xml.size() : k + cierre.size();
        return e;
    }
    return std::nullopt;
}

// Gives the raw value between the quotes, still escaped, as a view into the same text. A match
// counts only at the start or after white space and when "=" follows: in `ht="1" t="s"`, a search
// for "t" rejects the one inside "ht" and returns "s".
std::optional<QStringView> atributo(QStringView atributos, QStringView nombre) {
    qsizetype i = 0;
    while ((i = atributos.indexOf(nombre, i)) >= 0) {
        const bool inicioLimpio = i == 0 || atributos[i - 1].isSpace();
        qsizetype j = i + nombre.size();
        while (j < atributos.size() && atributos[j].isSpace()) {
            ++j;
        }
        if (!inicioLimpio || j >= atributos.size() || atributos[j] != u'=') {
            i += nombre.size();
            continue;
        }
        ++j;
        while (j < atributos.size() && atributos[j].isSpace()) {
            ++j;
        }
        if (j >= atributos.size() || (atributos[j] != u'"' && atributos[j] != u'\'')) {
            return std::nullopt;
        }
        const QChar comilla = atributos[j];
        const qsizetype fin = atributos.indexOf(comilla, j + 1);
        if (fin < 0) {
            return std::nullopt;
        }
        return atributos.sliced(j + 1, fin - j - 1);
    }
    return std::nullopt;
}

// The texts of every `t` element inside `xml`, each unescaped, joined.
QString textosT(QStringView xml) {
    // Rich text splits one string over several runs, each with its own `t`; joining them in
    // document order gives the full text.
    QString salida;
    qsizetype i = 0;
    while (const auto t = siguiente(xml, u"t", i)) {
        salida += unescapeXml(t->contenido);
        i = t->fin;
    }
    return salida;
}

// Empty text is refused, so a reference with letters but no row number, such as "AA", gives no
// column.
bool soloDigitos(QStringView texto) {
    if (texto.isEmpty()) {
        return false;
    }
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// The column of a reference such as "AA3", or none when it is not letters A-Z followed by digits.
std::optional<int> columnaDe(QStringView referencia) {
    qsizetype letras = 0;
    while (letras < referencia.size() && referencia[letras] >= u'A' && referencia[letras] <= u'Z') {
        ++letras;
    }
    // For "AA3" two letters are counted and "3" is left for the digit check. Lower-case letters or
    // "$" signs make the reference invalid.
    if (letras == 0 || !soloDigitos(referencia.sliced(letras))) {
        return std::nullopt;
    }
    const qint64 columna = colLettersToIndex(referencia.first(letras));
    // The index is computed in 64 bits and compared before narrowing, so a long run of letters
    // cannot wrap into a wrong column.
    if (columna > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return int(columna);
}

// Resolves a cell by its `t` attribute: inline strings carry their own text, "s" means that `v`
// holds a position in the shared strings, and other types give the text of `v` as written. None
// means that the cell has no usable value.
std::optional<QString> valorCelda(const Elemento& c, const QStringList& compartidas) {
    const QStringView tipo = atributo(c.atributos, u"t").value_or(QStringView());
    if (tipo == u"inlineStr") {
        return textosT(c.contenido);
    }
    const auto v = siguiente(c.contenido, u"v", 0);
    if (!v) {
        return std::nullopt;
    }
    if (tipo == u"s") {
        bool ok = false;
        const qlonglong indice = v->contenido.trimmed().toLongLong(&ok);
        // The position comes from the file, so it is checked against the list before use. With 3
        // shared strings, 0 to 2 are valid and 3 drops the cell.
        if (!ok || indice < 0 || indice >= compartidas.size()) {
            return std::nullopt;
        }
        return compartidas[qsizetype(indice)];
    }
    return unescapeXml(v->contenido);
}

// Adds one sheet's cells to `hoja`. Rows and cells without a valid reference are skipped, and the
// rest of the sheet is still read.
void leerHoja(QStringView xml, const QStringList& compartidas, HojaCeldas& hoja, qint64& celdas) {
    qsizetype i = 0;
    while (const auto fila = siguiente(xml, u"row", i)) {
        i = fila->fin;
        const auto r = atributo(fila->atributos, u"r");
        if (!r || !soloDigitos(*r)) {
            continue;
        }
        bool ok = false;
        const qlonglong numero = r->toLongLong(&ok);
        if (!ok || numero < 1 || numero > std::numeric_limits<int>::max()) {
            continue;
        }
        // Row numbers in the file start at 1 and the keys here at 0, so r="5" is stored under 4.
        // The range check above keeps the subtraction and the narrowing within int.
        const int indiceFila = int(numero - 1);
        qsizetype j = 0;
        while (const auto c = siguiente(fila->contenido, u"c", j)) {
            j = c->fin;
            const auto referencia = atributo(c->atributos, u"r");
            const std::optional<int> columna = referencia ? columnaDe(*referencia) : std::nullopt;
            if (!columna) {
                continue;
            }
            std::optional<QString> valor = valorCelda(*c, compartidas);
            // Empty values are dropped before the counter and before the row is touched, so blank
            // formatted cells neither use up the limit nor create rows.
            if (!valor || valor->isEmpty()) {
                continue;
            }
            if (++celdas > XlsxReader::kMaxCeldas) {
                throw LibroExcelException(mensaje::formatoNoCompatible());
            }
            hoja[indiceFila].poner(*columna, std::move(*valor));
        }
    }
}

} // namespace

MapaCeldas XlsxReader::readWorkbook(const QByteArray& archivo) {
    const PaqueteZip paquete(archivo);
    QStringList compartidas;
    if (const auto sst = paquete.parte(QStringLiteral("xl/sharedStrings.xml"))) {
        qsizetype i = 0;
        while (const auto si = siguiente(*sst, u"si", i)) {
            // An `si` without text still adds an empty string; leaving it out would shift the
            // position of the strings after it.
            compartidas.append(textosT(si->contenido));
            i = si->fin;
        }
    }
    QStringList nombres;
    if (const auto libro = paquete.parte(QStringLiteral("xl/workbook.xml"))) {
        qsizetype i = 0;
        while (const auto hoja = siguiente(*libro, u"sheet", i)) {
            // A sheet without a name is added as well, so that each later sheet keeps its place in
            // the list.
            nombres.append(unescapeXml(atributo(hoja->atributos, u"name").value_or(QStringView())));
            i = hoja->fin;
        }
    }
    MapaCeldas salida;
    qint64 celdas = 0;
    for (qsizetype k = 0; k < nombres.size(); ++k) {
        // The part number follows the place in the list: k = 0 reads sheet1.xml. A missing part is
        // skipped while k still advances, so the sheets after it keep their numbers.
        const auto xml = paquete.parte(QStringLiteral("xl/worksheets/sheet%1.xml").arg(k + 1));
        if (!xml) {
            continue;
        }
        HojaCeldas hoja;
        leerHoja(*xml, compartidas, hoja, celdas);
        salida.poner(nombres[k], std::move(hoja));
    }
    return salida;
}

} // namespace korvel::core::libro
