#pragma once

#include "app/platform/escpos/generator.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

class QImage;

namespace korvel::domain {
struct Venta;
}

namespace korvel::data {

// The ticket separators: solid "-", dashed "- " (ending in a blank) and double "=", one line wide.
enum class Separator {
    solid,
    dashed,
    double_,
};

// What every ticket builder shares: paper choice, separators, endings, QR size, text normalisation,
// the quantity, date and time texts, payment labels and the raster logo with its cache. Money texts come
// from core::formatPlainMoney ("$1234.50") and core::formatMoney ("$1,234.50").
class EscPosHelpers {
public:
    // "58mm" selects 58 mm paper; any other text 80 mm.
    static platform::escpos::PaperSize paperFromWidth(const QString& paperWidth);

    static QString separatorText(Separator separator, platform::escpos::PaperSize paper);
    // The separator as a centred line.
    static QByteArray separator(const platform::escpos::Generator& generator, Separator separator);

    // End of a receipt or kitchen ticket: feed 2 lines on 58 mm (no cut); feed 3 lines and a full cut on
    // 80 mm.
    static QByteArray ticketEnding(const platform::escpos::Generator& generator);

    // QR module size of the tickets: 4 on 58 mm, 5 on 80 mm.
    static int qrModuleSize(platform::escpos::PaperSize paper);
    // A centred QR code of the ticket size. Throws platform::escpos::EscPosError when it cannot be made.
    static QByteArray qrCode(const platform::escpos::Generator& generator, const QString& payload);

    // Accented vowels and eñe to their plain letters ("Ñandú" -> "Nandu"); everything else unchanged.
    static QString normalize(const QString& text);

    // "3x" without a weight; with a weight above 0 the weight in its unit ("1.500 kg", "750 g",
    // "1.250 L", "330 ml").
    static QString formatCantidadOPeso(int cantidad, std::optional<double> pesoGramos = std::nullopt,
                                       const std::optional<QString>& unidadMedida = std::nullopt);

    // True when both phones have digits and their last 10 digits are equal.
    static bool isSamePhone(const std::optional<QString>& a, const std::optional<QString>& b);

    // The printed label of a payment-method key ("tarjeta" -> "Tarjeta"); unknown keys in capitals.
    static QString pagoStringLabel(const QString& metodo);

    // Whether the receipt and kitchen tickets treat the order as a delivery: kind domicilio; llevar with
    // sub-kind "domicilio"; never llevar with sub-kind "pasa"; any other llevar with a delivery address
    // snapshot or a delivery fee above 0. Local and scheduled orders are not.
    static bool esEntregaADomicilio(const domain::Venta& venta);

    // Time of day "h:mm AM" and date "dd/MM/yyyy" of an instant, in local time.
    static QString formatHora(const QDateTime& instant);
    static QString formatFecha(const QDateTime& instant);
    // "dd/MM/yyyy hh:mm AM" of the instant on the local clock, which the program sets to the business's.
    static QString formatFechaHora(const QDateTime& value);

    // Centred raster block of the image: ESC a 1, GS v 0 with the dots, ESC a 0.
    static QByteArray encodeRasterImage(const QImage& image);

    // The raster block of an image file reduced to `targetWidth` dots when wider (nearest neighbour),
    // served from a process-wide cache of 8 entries keyed by the file's MD5 and the width (the oldest
    // entry leaves first). Empty or undecodable bytes give an empty block and are not cached.
    static QByteArray encodeRasterLogoCached(const QByteArray& imageBytes, int targetWidth);
    static void clearRasterLogoCache();
    // Keys of the cache, oldest first.
    static QStringList rasterLogoCacheKeys();

    // A logo picked by the user as PNG bytes at most 384 pixels wide; empty when it cannot be read.
    static QByteArray processLogoBytes(const QByteArray& imageBytes);
};

} // namespace korvel::data
