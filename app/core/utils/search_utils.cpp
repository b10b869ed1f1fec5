/*
 * Matches typed queries against record fields by reducing both to the same normalized form, then
 * looking for each query word as a substring. The fields are joined into one text, so different
 * words may be found in different fields.
 */
#include "app/core/utils/search_utils.h"

#include "app/core/utils/accent_folding.h"

namespace korvel::core {

namespace {

bool wordMatches(const QString& word, const QString& haystack) {
    if (haystack.contains(word)) {
        return true;
    }
    // "flores" also finds "flor"; the length check keeps at least two letters after the cut.
    if (word.length() > 3 && word.endsWith(u"es") && haystack.contains(word.chopped(2))) {
        return true;
    }
    // Only the query word is cut, since "taco" already occurs inside "tacos".
    return word.length() > 2 && word.endsWith(u's') && haystack.contains(word.chopped(1));
}

} // namespace

QString SearchUtils::normalize(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    QString folded = text.toLower();
    for (QChar& c : folded) {
        c = foldAccent(c, AccentSet::SpanishAndNeighbours);
    }
    return folded.simplified();
}

QStringList SearchUtils::queryWords(const QString& query) {
    return normalize(query).split(u' ', Qt::SkipEmptyParts);
}

bool SearchUtils::matches(const QString& query, const std::vector<std::optional<QString>>& fields) {
    const QStringList words = queryWords(query);
    if (words.isEmpty()) {
        return true;
    }
    QStringList parts;
    for (const auto& field : fields) {
        if (field && !field->isEmpty()) {
            parts.append(normalize(*field));
        }
    }
    // Query words hold no blank, so none can match across the join of two fields.
    const QString haystack = parts.join(u' ');
    if (haystack.isEmpty()) {
        return false;
    }
    for (const QString& word : words) {
        if (!wordMatches(word, haystack)) {
            return false;
        }
    }
    return true;
}

} // namespace korvel::core
