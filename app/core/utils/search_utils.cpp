#include "app/core/utils/search_utils.h"

namespace korvel::core {

namespace {

QChar foldAccent(QChar c) {
    switch (c.unicode()) {
    case u'á':
    case u'à':
    case u'ä':
    case u'â':
    case u'ã':
    case u'å':
        return u'a';
    case u'é':
    case u'è':
    case u'ë':
    case u'ê':
        return u'e';
    case u'í':
    case u'ì':
    case u'ï':
    case u'î':
        return u'i';
    case u'ó':
    case u'ò':
    case u'ö':
    case u'ô':
    case u'õ':
        return u'o';
    case u'ú':
    case u'ù':
    case u'ü':
    case u'û':
        return u'u';
    case u'ñ':
        return u'n';
    case u'ç':
        return u'c';
    default:
        return c;
    }
}

bool wordMatches(const QString& word, const QString& haystack) {
    if (haystack.contains(word)) {
        return true;
    }
    if (word.length() > 3 && word.endsWith(u"es") && haystack.contains(word.chopped(2))) {
        return true;
    }
    return word.length() > 2 && word.endsWith(u's') && haystack.contains(word.chopped(1));
}

} // namespace

QString SearchUtils::normalize(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    QString folded = text.toLower();
    for (QChar& c : folded) {
        c = foldAccent(c);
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
