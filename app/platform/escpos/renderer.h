#pragma once

#include "app/platform/escpos/decoded_document.h"

#include <QByteArray>
#include <QImage>

namespace korvel::platform::escpos {

// Paints a decoded document as the paper would look: one pixel per printer dot (203 dpi), white paper
// with a margin around the printable line, text in a monospaced font on the printer's character cells,
// raster images and QR codes dot for dot, and a dashed line where the paper is cut. Needs a
// QGuiApplication (offscreen is enough).
class Renderer {
public:
    static QImage render(const DecodedDocument& document);
    // Decodes (strictly, see Decoder) and paints.
    static QImage render(const QByteArray& stream, PaperSize paper);
};

} // namespace korvel::platform::escpos
