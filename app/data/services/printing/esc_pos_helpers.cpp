/*
 * Supplies the shared pieces of the tickets: paper choice, separators, endings, QR blocks, texts
 * for quantities, payments and dates, and logo images. The methods keep no state except the logo
 * cache, one for the whole process, which is read and changed under its mutex. Logos have two
 * separate steps: processLogoBytes limits the width and returns a PNG, while
 * encodeRasterLogoCached turns image bytes into printer raster. Both return empty bytes for an
 * image that cannot be decoded, so callers have to test for that.
 */
#include "app/data/services/printing/esc_pos_helpers.h"

#include "app/core/utils/accent_folding.h"
#include "app/core/utils/formatters.h"
#include "app/domain/entities/ventas/venta.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <utility>
#include <vector>

namespace korvel::data {

namespace {

using platform::escpos::Align;
using platform::escpos::Generator;
using platform::escpos::PaperSize;
using platform::escpos::TextStyle;

constexpr int rasterLogoCacheSize = 8;
constexpr int maxLogoWidth = 384;

// Insertion-ordered cache of finished raster blocks; builders may run on worker threads.
struct RasterLogoCache {
    QMutex mutex;
    std::vector<std::pair<QString, QByteArray>> entries;
};

RasterLogoCache& rasterLogoCache() {
    static RasterLogoCache cache;
    return cache;
}

// The caller holds the cache's mutex.
std::optional<QByteArray> findRaster(const RasterLogoCache& cache, const QString& key) {
    for (const auto& [cachedKey, raster] : cache.entries) {
        if (cachedKey == key) {
            // Returned as a copy, so the result stays valid after the lock is released and the
            // entry is evicted.
            return raster;
        }
    }
    return std::nullopt;
}

QString digitsOf(const QString& text) {
    QString digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
        }
    }
    return digits;
}

} // namespace

PaperSize EscPosHelpers::paperFromWidth(const QString& paperWidth) {
    return paperWidth == QLatin1String("58mm") ? PaperSize::mm58 : PaperSize::mm80;
}

QString EscPosHelpers::separatorText(Separator separator, PaperSize paper) {
    const int characters = platform::escpos::paperCharacters(paper);
    switch (separator) {
    case Separator::solid:
        return QString(characters, u'-');
    case Separator::dashed:
        return QStringLiteral("- ").repeated(characters / 2);
    case Separator::double_:
        return QString(characters, u'=');
    }
    return {};
}

QByteArray EscPosHelpers::separator(const Generator& generator, Separator separator) {
    return generator.text(separatorText(separator, generator.paper()), TextStyle::centered());
}

QByteArray EscPosHelpers::ticketEnding(const Generator& generator) {
    // The narrow ticket gets no cut command, only some paper to tear off. On wide paper the feed
    // has to come before the cut, or the blade, which sits beyond the print head, would go through
    // the last lines.
    if (generator.paper() == PaperSize::mm58) {
        return generator.feed(2);
    }
    return generator.feed(3) + generator.cut();
}

int EscPosHelpers::qrModuleSize(PaperSize paper) {
    return paper == PaperSize::mm58 ? 4 : 5;
}

QByteArray EscPosHelpers::qrCode(const Generator& generator, const QString& payload) {
    return generator.qrCode(payload, qrModuleSize(generator.paper()), Align::center);
}

QString EscPosHelpers::normalize(const QString& text) {
    // Accented letters and the eñe all lie at U+00C0 and above: plain text is returned without a copy.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0xC0; })) {
        return text;
    }
    QString normalized = text;
    for (QChar& c : normalized) {
        if (c.unicode() < 0xC0) {
            continue;
        }
        // The fold is looked up in lower case and the case is put back after it: É becomes é, then
        // e, then E. A character that the fold leaves alone keeps its original form.
        const QChar lower = c.toLower();
        const QChar folded = core::foldAccent(lower, core::AccentSet::Spanish);
        if (folded != lower) {
            c = c.isUpper() ? folded.toUpper() : folded;
        }
    }
    return normalized;
}

QString EscPosHelpers::formatCantidadOPeso(int cantidad, std::optional<double> pesoGramos,
                                           const std::optional<QString>& unidadMedida) {
    // The negated test also sends NaN here, along with zero and negative weights, so an unusable
    // weight prints the count instead: 2 gives "2x".
    if (!pesoGramos || !(*pesoGramos > 0)) {
        return QString::number(cantidad) + u'x';
    }
    const double peso = *pesoGramos;
    const QString unidad = unidadMedida.value_or(QString()).trimmed().toLower();
    const auto thousandths = [peso](const char* suffix) {
        return core::formatFixed(peso / 1000.0, 3) + QLatin1String(suffix);
    };
    const auto whole = [peso](const char* suffix) { return core::formatFixed(peso, 0) + QLatin1String(suffix); };
    // The order of the tests matters: a known unit wins over the size of the value, and the limit
    // of 1000 serves the rest. 1500 prints "1500 g" with the unit "g" but "1.500 kg" without a
    // unit; 250 prints "0.250 kg" with "kg" but "250 g" without.
    if (unidad == u"lts" || unidad == u"lt" || unidad == u"l") {
        return thousandths(" L");
    }
    if (unidad == u"ml") {
        return whole(" ml");
    }
    if (unidad == u"gr" || unidad == u"g") {
        return whole(" g");
    }
    if (unidad == u"kg" || peso >= 1000) {
        return thousandths(" kg");
    }
    return whole(" g");
}

bool EscPosHelpers::isSamePhone(const std::optional<QString>& a, const std::optional<QString>& b) {
    if (!a || !b) {
        return false;
    }
    // The last ten digits decide, so prefixes and punctuation do not matter: "+52 555 010 0000"
    // and "5550100000" match. Two texts without digits do not match each other.
    const QString first = digitsOf(*a).right(10);
    const QString second = digitsOf(*b).right(10);
    return !first.isEmpty() && !second.isEmpty() && first == second;
}

QString EscPosHelpers::pagoStringLabel(const QString& metodo) {
    const QString key = metodo.trimmed().toLower();
    if (key == u"efectivo") {
        return QStringLiteral("Efectivo");
    }
    if (key == u"tarjeta" || key == u"terminal") {
        return QStringLiteral("Tarjeta");
    }
    if (key == u"transferencia") {
        return QStringLiteral("Transferencia");
    }
    if (key == u"credito") {
        return QStringLiteral("Crédito");
    }
    if (key == u"anticipo_app") {
        return QStringLiteral("Anticipo app");
    }
    if (key == u"pago_previo") {
        return QStringLiteral("Pago previo");
    }
    return metodo.toUpper();
}

bool EscPosHelpers::esEntregaADomicilio(const domain::Venta& venta) {
    if (venta.tipoEntrega == domain::TipoEntrega::domicilio) {
        return true;
    }
    // For a takeaway order the subtype decides first. When it is neither "domicilio" nor "pasa",
    // an address or a shipping cost settles it: a cost of 30 without an address still counts as a
    // delivery.
    if (venta.tipoEntrega != domain::TipoEntrega::llevar) {
        return false;
    }
    if (venta.subTipoEntrega == QLatin1String("domicilio")) {
        return true;
    }
    if (venta.subTipoEntrega == QLatin1String("pasa")) {
        return false;
    }
    return !venta.direccionEntregaSnapshot.value_or(QString()).isEmpty() || venta.costoEnvio > 0;
}

QString EscPosHelpers::formatHora(const QDateTime& instant) {
    return core::formatTime12h(instant.toLocalTime().time(), false);
}

QString EscPosHelpers::formatFecha(const QDateTime& instant) {
    return core::formatDate(instant.toLocalTime().date());
}

QString EscPosHelpers::formatFechaHora(const QDateTime& instant) {
    // Any instant, whatever zone it carries, reads on the one local clock (the business's).
    const QDateTime value = instant.toLocalTime();
    return core::formatDate(value.date()) + u' ' + core::formatTime12h(value.time(), true);
}

QByteArray EscPosHelpers::encodeRasterImage(const QImage& image) {
    return Generator::rasterImage(image, Align::center);
}

QByteArray EscPosHelpers::encodeRasterLogoCached(const QByteArray& imageBytes, int targetWidth) {
    if (imageBytes.isEmpty()) {
        return {};
    }
    // The key joins a hash of the content with the width, so one logo at two widths takes two
    // entries and a changed image gets a new one.
    const QString key = QString::fromLatin1(QCryptographicHash::hash(imageBytes, QCryptographicHash::Md5).toHex()) +
                        QStringLiteral("_w%1_a1").arg(targetWidth);
    RasterLogoCache& cache = rasterLogoCache();
    {
        QMutexLocker lock(&cache.mutex);
        if (std::optional<QByteArray> cached = findRaster(cache, key)) {
            return *cached;
        }
    }
    // Decoding and scaling run without the lock, so a slow conversion does not hold up other
    // threads. That is why the cache is searched again before inserting. A failed decode is not
    // cached and is tried again on the next call.
    QImage image = QImage::fromData(imageBytes);
    if (image.isNull()) {
        return {};
    }
    if (image.width() > targetWidth) {
        // An image of 600 x 300 with a target of 384 becomes 384 x 192. The lower bound of 1 is
        // for very flat images, because scaling to height 0 would give a null image.
        const int height = qRound(static_cast<double>(image.height()) * targetWidth / image.width());
        image = image.scaled(targetWidth, std::max(height, 1), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    const QByteArray raster = encodeRasterImage(image);
    QMutexLocker lock(&cache.mutex);
    if (std::optional<QByteArray> cached = findRaster(cache, key)) {
        return *cached; // another thread converted the same logo meanwhile
    }
    // Eviction follows insertion, not use: a hit does not move its entry, so the ninth logo
    // displaces the first even if that one was just printed.
    if (static_cast<int>(cache.entries.size()) >= rasterLogoCacheSize) {
        cache.entries.erase(cache.entries.begin());
    }
    cache.entries.emplace_back(key, raster);
    return raster;
}

void EscPosHelpers::clearRasterLogoCache() {
    RasterLogoCache& cache = rasterLogoCache();
    QMutexLocker lock(&cache.mutex);
    cache.entries.clear();
}

QStringList EscPosHelpers::rasterLogoCacheKeys() {
    RasterLogoCache& cache = rasterLogoCache();
    QMutexLocker lock(&cache.mutex);
    QStringList keys;
    for (const auto& entry : cache.entries) {
        keys.append(entry.first);
    }
    return keys;
}

QByteArray EscPosHelpers::processLogoBytes(const QByteArray& imageBytes) {
    QImage image = QImage::fromData(imageBytes);
    if (image.isNull()) {
        return {};
    }
    // Only wider images are scaled, keeping their proportions; the others keep their size but are
    // still written out again as PNG, whatever format came in.
    if (image.width() > maxLogoWidth) {
        image = image.scaledToWidth(maxLogoWidth, Qt::SmoothTransformation);
    }
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        qDebug().noquote() << QStringLiteral(
            "[PrintService] Error al procesar bytes de imagen: no se pudo escribir el PNG");
        return {};
    }
    return png;
}

} // namespace korvel::data
