#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::core {

// Spanish-aware search used wherever a user types a query. A record matches or does not: there is no
// ranking, and callers keep their own order. Every function is pure.
class SearchUtils {
public:
    // The search key of a text: lower case, the Spanish accents folded (á -> a, ñ -> n, ç -> c), runs of
    // white space collapsed to one blank and trimmed.
    static QString normalize(const QString& text);

    // True when every word of the query occurs, as a substring, somewhere in the fields. Simple plurals
    // are tolerated ("tacos" finds "taco"). A blank query matches everything; absent or empty fields are
    // skipped, and a non-blank query never matches when no field has text.
    static bool matches(const QString& query, const std::vector<std::optional<QString>>& fields);

    // The normalized words of a query, empty pieces dropped.
    static QStringList queryWords(const QString& query);
};

} // namespace korvel::core
