/*
 * Finds a coordinate pair in pasted text by trying three patterns in order: query parameter, "/@"
 * path, bare pair. Each match is converted to numbers and checked against the valid ranges; the
 * first pair that passes is returned, and nullopt means none did.
 */
#include "app/core/utils/maps_url_parser.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace korvel::core {

namespace {

// Group 1 is the latitude and group 2 the longitude in each pattern, which the caller relies on.
// The first two match anywhere in the text; the last must cover it whole. They are built once, on
// first use.
const std::array<QRegularExpression, 3>& coordinatePatterns() {
    static const std::array<QRegularExpression, 3> patterns{
        QRegularExpression(
            QStringLiteral(R"([?&](?:q|query|daddr|ll)=([+-]?\d{1,2}(?:\.\d+)?)[,\s]+([+-]?\d{1,3}(?:\.\d+)?))"),
            QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral(R"(/@([+-]?\d{1,2}(?:\.\d+)?),([+-]?\d{1,3}(?:\.\d+)?))"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral(R"(^([+-]?\d{1,2}(?:\.\d+)?)[,\s]+([+-]?\d{1,3}(?:\.\d+)?)$)")),
    };
    return patterns;
}

std::optional<double> parseNumber(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<Coordenadas> MapsUrlParser::tryExtractCoordinates(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    for (const QRegularExpression& pattern : coordinatePatterns()) {
        const QRegularExpressionMatch match = pattern.match(trimmed);
        if (!match.hasMatch()) {
            continue;
        }
        const auto latitud = parseNumber(match.captured(1));
        const auto longitud = parseNumber(match.captured(2));
        // A pair out of range does not end the search: "95, 10" fits the bare pattern but is
        // refused, and a link whose q pair is refused can still give its "/@" pair.
        if (latitud && longitud && *latitud >= -90 && *latitud <= 90 && *longitud >= -180 && *longitud <= 180) {
            return Coordenadas{*latitud, *longitud};
        }
    }
    return std::nullopt;
}

} // namespace korvel::core
