#pragma once

#include "app/core/utils/maps_url_parser.h"

#include <QString>

namespace korvel::core {

// Percent-encodes a text the way a URI component is encoded on the web: letters, digits and
// - _ . ! ~ * ' ( ) stay, everything else (UTF-8 bytes) becomes %XX.
QString encodeUriComponent(const QString& text);

// The outside web addresses the app composes links to. The defaults are the public services; a
// deployment may point them elsewhere. Every link built here is an https address whose variable part is
// either percent-encoded text or numbers, so user text can never change where it leads.
struct EnlacesExternos {
    QString whatsAppBase = QStringLiteral("https://wa.me");
    // WhatsApp's public send page, which takes the number as given in "phone".
    QString whatsAppEnvioBase = QStringLiteral("https://api.whatsapp.com/send");
    QString mapaBusquedaBase = QStringLiteral("https://www.google.com/maps/search/");
    QString descargaApp = QStringLiteral("https://korvel.mx/app");
    // Web map that opens a point given in the query parameter "q" (the delivery QR of the receipt).
    QString mapaPuntoBase = QStringLiteral("https://maps.google.com/");

    // The map search for a point, the place written as "lat,lng" in shortest decimal form.
    QString busquedaMapa(const Coordenadas& punto) const;
    // The map page of a point: "<base>?q=lat,lng" in shortest decimal form.
    QString puntoMapa(const Coordenadas& punto) const;
    // The map search for an address text, encoded as a URI component.
    QString busquedaMapa(const QString& direccion) const;
    // The click-to-chat link for a phone (digits only) with a prefilled message.
    QString clickToChat(const QString& digitosTelefono, const QString& mensaje) const;
    // The send page for a phone (digits only, as given) with a prefilled message.
    QString envioWhatsApp(const QString& digitosTelefono, const QString& mensaje) const;
};

// The shortest decimal text that reads back as the same double ("19.4326", "-99", "0.1").
QString shortestDecimal(double value);

} // namespace korvel::core
