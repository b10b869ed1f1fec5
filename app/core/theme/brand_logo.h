#pragma once

#include <QPixmap>

namespace korvel::core {

// The platform's own logo, a rounded square of `lado` logical pixels drawn from the application's resources for
// the pixel ratio `dpr`; rendered once per size and ratio, then served from the pixmap cache. A null pixmap when
// the resource cannot be read.
QPixmap logoPlataforma(int lado, qreal dpr);

} // namespace korvel::core
