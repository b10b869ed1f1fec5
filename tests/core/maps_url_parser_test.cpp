/*
 * Covers both directions between coordinates and map links. The parser takes free text or a pasted
 * link and gives a pair in range or nothing. The link builder takes coordinates or an address and
 * gives a search link, in which the address must stay inside the query value. The last test pins
 * the percent-encoding that this depends on.
 */
#include "app/core/utils/enlaces_externos.h"
#include "app/core/utils/maps_url_parser.h"

#include <QUrl>

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::core {
using namespace Qt::StringLiterals;
namespace {

// The limits of 90 and 180 degrees are included. Bare text must be a pair from end to end, so
// extra words after valid numbers give nothing.
TEST(MapsUrlParser, ExtractsCoordinates) {
    const struct {
        QString text;
        std::optional<Coordenadas> expected;
    } cases[] = {
        {u"19.4326, -99.1332"_s, Coordenadas{19.4326, -99.1332}},
        {u"  19.4326 -99.1332  "_s, Coordenadas{19.4326, -99.1332}},
        {u"+19,-99"_s, Coordenadas{19, -99}},
        {u"https://www.google.com/maps/place/Zocalo/@19.43,-99.13,15z"_s, Coordenadas{19.43, -99.13}},
        {u"https://maps.google.com/?q=19.4326,-99.1332"_s, Coordenadas{19.4326, -99.1332}},
        {u"https://maps.google.com/?hl=es&QUERY=20.5 -100.25"_s, Coordenadas{20.5, -100.25}},
        {u"https://maps.apple.com/?daddr=21.1,-86.85&dirflg=d"_s, Coordenadas{21.1, -86.85}},
        {u"https://maps.apple.com/?ll=-33.45,-70.66"_s, Coordenadas{-33.45, -70.66}},
        {u"90,180"_s, Coordenadas{90, 180}},
        {u"-90,-180"_s, Coordenadas{-90, -180}},
        // An out-of-range parameter falls through to the next pattern.
        {u"https://x.example/@19.5,-99.5?q=95,10"_s, Coordenadas{19.5, -99.5}},
        // Encoded comma, out of range, malformed or not coordinates at all.
        {u"https://maps.google.com/?q=19.4326%2C-99.1332"_s, std::nullopt},
        {u"95, 10"_s, std::nullopt},
        {u"10, 181"_s, std::nullopt},
        {u"19.4326"_s, std::nullopt},
        {u"19.4326, -99.1332 javascript:alert(1)"_s, std::nullopt},
        {u"Calle 5 de Mayo 10, Centro"_s, std::nullopt},
        {u"19.,-99"_s, std::nullopt},
        {u""_s, std::nullopt},
        {u"   "_s, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapsUrlParser::tryExtractCoordinates(c.text), c.expected) << c.text.toStdString();
    }
}

TEST(EnlacesExternos, MapLinksCarryOnlyNumbersOrEncodedText) {
    const EnlacesExternos enlaces;
    EXPECT_EQ(enlaces.busquedaMapa(Coordenadas{19.4326, -99.1332}),
              u"https://www.google.com/maps/search/?api=1&query=19.4326,-99.1332"_s);
    // Whole degrees are written without a decimal part: 20, not 20.0.
    EXPECT_EQ(enlaces.busquedaMapa(Coordenadas{20, -100.5}),
              u"https://www.google.com/maps/search/?api=1&query=20,-100.5"_s);

    // Unencoded, "&" would start another parameter, "#" would cut the query short and "/../" could
    // be taken for path steps.
    const QString hostil = u"Av. Juárez #5 & \"centro\"?x=1/../javascript:alert('a')"_s;
    const QString link = enlaces.busquedaMapa(hostil);
    EXPECT_EQ(link, u"https://www.google.com/maps/search/?api=1&query="
                    "Av.%20Ju%C3%A1rez%20%235%20%26%20%22centro%22%3Fx%3D1%2F..%2Fjavascript%3Aalert('a')"_s);
    // Strict parsing does not repair a malformed link, so the scheme, host and path below are
    // those of the text as built.
    const QUrl url(link, QUrl::StrictMode);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), u"https"_s);
    EXPECT_EQ(url.host(), u"www.google.com"_s);
    EXPECT_EQ(url.path(), u"/maps/search/"_s);
}

TEST(EnlacesExternos, EncodesLikeAWebUriComponent) {
    EXPECT_EQ(encodeUriComponent(u"AZaz09-_.!~*'()"_s), u"AZaz09-_.!~*'()"_s);
    EXPECT_EQ(encodeUriComponent(u"a b\n¡ñ!"_s), u"a%20b%0A%C2%A1%C3%B1!"_s);
    // This character is a surrogate pair in UTF-16. The two halves must be joined before encoding
    // to give its four UTF-8 bytes.
    EXPECT_EQ(encodeUriComponent(QString::fromUtf16(u"\U0001F44B")), u"%F0%9F%91%8B"_s);
}

} // namespace
} // namespace korvel::core
