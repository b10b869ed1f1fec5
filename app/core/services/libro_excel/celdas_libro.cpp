#include "app/core/services/libro_excel/celdas_libro.h"

#include "app/core/services/libro_excel/lector_biff8.h"
#include "app/core/services/libro_excel/lector_xlsx.h"
#include "app/core/utils/formatters.h"

#include <QByteArray>

#include <cmath>
#include <cstring>
#include <limits>

namespace korvel::core::libro {

QString formatNum(double valor) {
    if (std::isfinite(valor) && std::trunc(valor) == valor) {
        if (valor == 0.0) {
            return QStringLiteral("0");
        }
        // Full digits without going through an integer type: 1e300 has no overflow to fear.
        return QString::number(valor, 'f', 0);
    }
    return formatShortestReal(valor);
}

double decodeRk(std::uint32_t rk) {
    double valor = 0;
    if ((rk & 0x2U) != 0) {
        valor = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCU) << 32;
        std::memcpy(&valor, &bits, sizeof valor);
    }
    if ((rk & 0x1U) != 0) {
        valor /= 100;
    }
    return valor;
}

qint64 colLettersToIndex(QStringView letras) {
    constexpr qint64 tope = std::numeric_limits<qint64>::max() / 32;
    qint64 valor = 0;
    for (const QChar c : letras) {
        valor = valor * 26 + (c.unicode() - u'A' + 1);
        if (valor > tope) {
            return tope;
        }
    }
    return valor - 1;
}

QString unescapeXml(QStringView texto) {
    struct Referencia {
        QStringView escrita;
        QStringView valor;
    };
    static const Referencia referencias[] = {
        {u"&amp;", u"&"},  {u"&lt;", u"<"},   {u"&gt;", u">"}, {u"&quot;", u"\""},
        {u"&apos;", u"'"}, {u"&#10;", u"\n"}, {u"&#13;", u""},
    };
    if (!texto.contains(u'&')) {
        return texto.toString();
    }
    QString salida;
    salida.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        if (texto[i] == u'&') {
            bool hecho = false;
            for (const auto& r : referencias) {
                if (texto.sliced(i).startsWith(r.escrita)) {
                    salida += r.valor;
                    i += r.escrita.size();
                    hecho = true;
                    break;
                }
            }
            if (hecho) {
                continue;
            }
        }
        salida += texto[i];
        ++i;
    }
    return salida;
}

MapaCeldas leerLibroExcel(const QByteArray& bytes) {
    if (bytes.size() < 8) {
        throw LibroExcelException(mensaje::vacioODanado());
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    MapaCeldas libro;
    if (p[0] == 0xD0 && p[1] == 0xCF && p[2] == 0x11 && p[3] == 0xE0) {
        libro = Biff8Reader::readWorkbook(bytes);
    } else if (p[0] == 'P' && p[1] == 'K') {
        libro = XlsxReader::readWorkbook(bytes);
    } else {
        throw LibroExcelException(mensaje::formatoNoCompatible());
    }
    if (libro.empty()) {
        throw LibroExcelException(mensaje::sinHojas());
    }
    return libro;
}

} // namespace korvel::core::libro
