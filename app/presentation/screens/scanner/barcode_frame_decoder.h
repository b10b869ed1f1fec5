#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace korvel::ui {

// Reads the one code in a picture (a camera frame or any image): QR codes only, or every format zxing knows.
class BarcodeFrameDecoder {
public:
    explicit BarcodeFrameDecoder(bool qrOnly);

    std::optional<QString> decode(const QImage& frame) const;

private:
    bool _qrOnly;
};

} // namespace korvel::ui
