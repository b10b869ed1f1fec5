/*
 * Builds map and WhatsApp links by joining a configured base address with a query. Text passes
 * through encodeUriComponent and coordinates through shortestDecimal, so neither can add a
 * parameter of its own.
 */
#include "app/core/utils/enlaces_externos.h"

#include <QLocale>
#include <QUrl>

namespace korvel::core {

QString encodeUriComponent(const QString& text) {
    // Qt already keeps letters, digits and - . _ ~ as they are; the second argument adds the other
    // marks to keep. A blank becomes %20, and the result is plain ASCII, so Latin-1 reads it
    // without loss.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()")));
}

QString shortestDecimal(double value) {
    // Format 'f' never writes an exponent: 0.00001 stays "0.00001", not "1e-05".
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString EnlacesExternos::busquedaMapa(const Coordenadas& punto) const {
    return mapaBusquedaBase + QStringLiteral("?api=1&query=") + shortestDecimal(punto.latitud) + u',' +
           shortestDecimal(punto.longitud);
}

QString EnlacesExternos::puntoMapa(const Coordenadas& punto) const {
    return mapaPuntoBase + QStringLiteral("?q=") + shortestDecimal(punto.latitud) + u',' +
           shortestDecimal(punto.longitud);
}

QString EnlacesExternos::busquedaMapa(const QString& direccion) const {
    return mapaBusquedaBase + QStringLiteral("?api=1&query=") + encodeUriComponent(direccion);
}

QString EnlacesExternos::clickToChat(const QString& digitosTelefono, const QString& mensaje) const {
    return whatsAppBase + u'/' + encodeUriComponent(digitosTelefono) + QStringLiteral("?text=") +
           encodeUriComponent(mensaje);
}

QString EnlacesExternos::envioWhatsApp(const QString& digitosTelefono, const QString& mensaje) const {
    return whatsAppEnvioBase + QStringLiteral("?phone=") + encodeUriComponent(digitosTelefono) +
           QStringLiteral("&text=") + encodeUriComponent(mensaje);
}

} // namespace korvel::core
