/*
 * Decides whether typed words occur in a record's text and, for products, which modifiers explain
 * the match. Query and fields both go through normalize, so words and haystack compare in the same
 * form; queryWords splits the one and haystackOf joins the other. haystackMatches then requires
 * the stem of each word, while the modifier functions settle for a single word. There is no shared
 * state, and a haystack built earlier can be reused as long as the product and its category name
 * don't change.
 */
#include "app/domain/services/search_utils.h"

#include "app/core/utils/accent_folding.h"
#include "app/core/utils/formatters.h"
#include "app/domain/entities/catalogo/producto.h"

#include <algorithm>

namespace korvel::domain {

namespace {

// The word itself or a plural without its ending; the stem is a prefix of the word, so finding the stem is
// finding either.
bool wordMatches(const QString& word, const QString& haystack) {
    return haystack.contains(SearchUtils::wordStem(word));
}

bool hasText(const std::optional<QString>& value) {
    return value && !value->isEmpty();
}

// A modifier name matches the whole query, or one of its words of at least 3 characters.
bool modifierMatches(const QString& query, const QStringList& words,
                     const std::vector<std::optional<QString>>& fields) {
    // The looser rule is needed because a query may mix product and modifier words. "taco de
    // queso" as a whole doesn't fit "Queso extra", but the word "queso" does; "de" is too short to
    // count, which keeps small connecting words from matching nearly everything.
    if (SearchUtils::matches(query, fields)) {
        return true;
    }
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& word) { return word.length() >= 3 && SearchUtils::matches(word, fields); });
}

// The guards shared by the modifier explanations: nothing to explain without a query or groups.
bool explainsNothing(const Producto& producto, const QString& query, const QStringList& words) {
    return query.trimmed().isEmpty() || producto.gruposPersonalizacion.empty() || words.isEmpty();
}

} // namespace

QString SearchUtils::normalize(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    QString folded = text.toLower();
    // Folding replaces one character by one, after lower-casing. White space is collapsed at the
    // end: "  Jalapeño   Rojo " gives "jalapeno rojo".
    for (QChar& c : folded) {
        c = core::foldAccent(c, core::AccentSet::SpanishAndNeighbours);
    }
    return folded.simplified();
}

QStringList SearchUtils::queryWords(const QString& query) {
    return normalize(query).split(u' ', Qt::SkipEmptyParts);
}

namespace {

QString haystackOf(const std::vector<std::optional<QString>>& fields) {
    QStringList parts;
    for (const auto& field : fields) {
        if (field && !field->isEmpty()) {
            parts.append(SearchUtils::normalize(*field));
        }
    }
    // The blank keeps fields apart. Query words contain no blanks, so no word can match across the
    // end of one field and the start of the next.
    return parts.join(u' ');
}

} // namespace

// Expects a normalized word, since the endings are compared in lower case. "es" is tested before
// "s" because such words end in both: "flores" gives "flor", "tacos" gives "taco". The length
// limits leave at least two letters, so "mes" gives "me" and "es" stays whole. A stem such as
// "dulc" from "dulces" needn't be a word; it only has to occur in "dulce".
QString SearchUtils::wordStem(const QString& word) {
    if (word.length() > 3 && word.endsWith(u"es")) {
        return word.chopped(2);
    }
    if (word.length() > 2 && word.endsWith(u's')) {
        return word.chopped(1);
    }
    return word;
}

bool SearchUtils::haystackMatches(const QStringList& words, const QString& haystack) {
    // Tested before the haystack, so that a query without words matches even a record without
    // text.
    if (words.isEmpty()) {
        return true;
    }
    if (haystack.isEmpty()) {
        return false;
    }
    // Words are checked independently: their order doesn't matter and each may be found in a
    // different field.
    for (const QString& word : words) {
        if (!wordMatches(word, haystack)) {
            return false;
        }
    }
    return true;
}

bool SearchUtils::matches(const QString& query, const std::vector<std::optional<QString>>& fields) {
    const QStringList words = queryWords(query);
    if (words.isEmpty()) {
        return true;
    }
    return haystackMatches(words, haystackOf(fields));
}

bool SearchUtils::matchProduct(const Producto& producto, const QString& query,
                               const std::optional<QString>& categoriaNombre) {
    // Spares building the haystack for a blank query, which matches anyway.
    if (query.trimmed().isEmpty()) {
        return true;
    }
    return haystackMatches(queryWords(query), productHaystack(producto, categoriaNombre));
}

// Inactive groups are left out together with their options, and unavailable options are left out
// of active groups, so a product can't be found through a modifier that is switched off. A change
// to any of these fields or flags makes a stored haystack stale.
QString SearchUtils::productHaystack(const Producto& producto, const std::optional<QString>& categoriaNombre) {
    std::vector<std::optional<QString>> fields{producto.nombre, producto.sku, producto.descripcion, categoriaNombre};
    for (const ProductoVariante& variante : producto.variantes) {
        fields.emplace_back(variante.nombre);
        if (hasText(variante.sku)) {
            fields.push_back(variante.sku);
        }
    }
    for (const GrupoPersonalizacion& grupo : producto.gruposPersonalizacion) {
        if (!grupo.activo) {
            continue;
        }
        fields.emplace_back(grupo.nombre);
        if (hasText(grupo.etiquetaDistintiva)) {
            fields.push_back(grupo.etiquetaDistintiva);
        }
        for (const OpcionPersonalizacion& opcion : grupo.opciones) {
            if (opcion.disponible) {
                fields.emplace_back(opcion.nombre);
            }
        }
    }
    return haystackOf(fields);
}

QStringList SearchUtils::matchingModifiersLabels(const Producto& producto, const QString& query) {
    const QStringList words = queryWords(query);
    QStringList labels;
    if (explainsNothing(producto, query, words)) {
        return labels;
    }
    // Repeats are judged by the finished label, so options with the same name but different prices
    // each keep their own.
    auto append = [&labels](const QString& label) {
        if (!labels.contains(label)) {
            labels.append(label);
        }
    };
    for (const GrupoPersonalizacion& grupo : producto.gruposPersonalizacion) {
        if (!grupo.activo) {
            continue;
        }
        bool anyOption = false;
        for (const OpcionPersonalizacion& opcion : grupo.opciones) {
            if (!opcion.disponible || !modifierMatches(query, words, {opcion.nombre})) {
                continue;
            }
            // Set even when the label turns out to be a repeat: the group did match through an
            // option, so its name must not be added below.
            anyOption = true;
            // The price is shown only when it is above zero; a free option appears by its name
            // alone.
            append(opcion.precioAdicional > 0
                       ? opcion.nombre + QStringLiteral(" (+") + core::formatMetaMoney(opcion.precioAdicional) + u')'
                       : opcion.nombre);
        }
        if (!anyOption && modifierMatches(query, words, {grupo.nombre, grupo.etiquetaDistintiva})) {
            append(grupo.nombre);
        }
    }
    return labels;
}

std::vector<OpcionPersonalizacion> SearchUtils::matchingModifierOptions(const Producto& producto,
                                                                        const QString& query) {
    const QStringList words = queryWords(query);
    std::vector<OpcionPersonalizacion> result;
    if (explainsNothing(producto, query, words)) {
        return result;
    }
    for (const GrupoPersonalizacion& grupo : producto.gruposPersonalizacion) {
        if (!grupo.activo) {
            continue;
        }
        for (const OpcionPersonalizacion& opcion : grupo.opciones) {
            // The first option with a given id is kept, in group order. The check covers results
            // from earlier groups too, as an option can appear in more than one.
            const bool seen = std::any_of(result.begin(), result.end(),
                                          [&](const OpcionPersonalizacion& o) { return o.id == opcion.id; });
            if (opcion.disponible && !seen && modifierMatches(query, words, {opcion.nombre})) {
                result.push_back(opcion);
            }
        }
    }
    return result;
}

} // namespace korvel::domain
