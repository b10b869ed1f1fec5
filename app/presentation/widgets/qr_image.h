#pragma once

#include <QByteArray>
#include <QImage>

namespace korvel::ui {

// A QR code of the payload as a black-on-white image about `side` pixels wide (whole pixels per module, with a
// quiet zone of two modules); a null image when the payload cannot be encoded.
QImage qrImage(const QByteArray& payload, int side);

} // namespace korvel::ui
