#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::domain {
struct OpcionPersonalizacion;
struct Producto;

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

    // Looks into the product's name, code, description and category, every variant's name and code, and
    // the names of active modifier groups and of their available options.
    static bool matchProduct(const Producto& producto, const QString& query,
                             const std::optional<QString>& categoriaNombre = std::nullopt);

    // The normalized text `matchProduct` searches, made once per product so a search index can keep it.
    static QString productHaystack(const Producto& producto,
                                   const std::optional<QString>& categoriaNombre = std::nullopt);
    // Whether every word (from `queryWords`) occurs in a normalized haystack; no words match everything.
    static bool haystackMatches(const QStringList& words, const QString& haystack);
    // What a query word must occur as: simple plurals drop their ending ("tacos" -> "taco",
    // "flores" -> "flor"), so a word matches exactly where its stem occurs.
    static QString wordStem(const QString& word);

    // Why a product matched through its modifiers, for its card: the matching available options of
    // active groups ("Queso extra (+$16)"), or a group's name when none of its options matched.
    static QStringList matchingModifiersLabels(const Producto& producto, const QString& query);

    // The available options of active groups that the query names, each once (by id).
    static std::vector<OpcionPersonalizacion> matchingModifierOptions(const Producto& producto, const QString& query);
};

} // namespace korvel::domain
