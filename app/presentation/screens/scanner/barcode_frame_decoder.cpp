/*
 * Finds a barcode in an image with ZXing and returns its text, or nothing for a null image, an
 * invalid read or empty text.
 */
#include "app/presentation/screens/scanner/barcode_frame_decoder.h"

#define ZX_USE_UTF8 1 // text() as UTF-8
#include <ZXing/ReadBarcode.h>

namespace korvel::ui {

BarcodeFrameDecoder::BarcodeFrameDecoder(bool qrOnly) : _qrOnly(qrOnly) {}

std::optional<QString> BarcodeFrameDecoder::decode(const QImage& frame) const {
    if (frame.isNull()) {
        return std::nullopt;
    }
    // The view only points at these pixels, so gray must outlive the read. Rows are padded to four
    // bytes: a 5 pixel wide image has 8 bytes per line, hence the explicit stride.
    const QImage gray = frame.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(_qrOnly ? ZXing::BarcodeFormat::QRCode : ZXing::BarcodeFormat::Any);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid() || result.text().empty()) {
        return std::nullopt;
    }
    return QString::fromStdString(result.text());
}

} // namespace korvel::ui
