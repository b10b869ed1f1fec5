#include "app/platform/escpos/escpos_text.h"

#include <QTextBoundaryFinder>

namespace korvel::platform::escpos {

namespace {

// Plain forms of the typographic characters that word processors and phones put into notes.
const char* typographicReplacement(char32_t codePoint) {
    switch (codePoint) {
    case U'\u2018':
    case U'\u2019':
    case U'\u201A':
    case U'\u2032':
        return "'";
    case U'\u201C':
    case U'\u201D':
    case U'\u201E':
    case U'\u2033':
        return "\"";
    case U'\u2010':
    case U'\u2011':
    case U'\u2012':
    case U'\u2013':
    case U'\u2014':
    case U'\u2015':
    case U'\u2212':
        return "-";
    case U'\u2026':
        return "...";
    case U'\u2022':
        return "*";
    case U'\u00A0':
    case U'\u2007':
    case U'\u202F':
    case U'\t':
        return " ";
    default:
        return nullptr;
    }
}

bool isPrintableLatin1(char32_t codePoint) {
    return (codePoint >= 0x20 && codePoint < 0x7F) || (codePoint >= 0xA0 && codePoint <= 0xFF);
}

bool isPlainLatin1Unit(char16_t unit) {
    return (unit >= 0x20 && unit < 0x7F) || (unit > 0xA0 && unit <= 0xFF);
}

// Pictographs (U+1F300 to U+1FAFF) stand alone as one user-visible character, except the skin-tone
// modifiers, which join the character before them.
bool isStandalonePictograph(char32_t codePoint) {
    return codePoint >= 0x1F300 && codePoint <= 0x1FAFF && !(codePoint >= 0x1F3FB && codePoint <= 0x1F3FF);
}

// Text of printable Latin-1 letters and lone pictographs (the usual case once accents are folded: names,
// and notes with an emoji) is already composed and needs no grapheme segmentation: each letter prints as
// itself and each pictograph as "?". Returns false, leaving `encoded` unspecified, for any other text.
bool encodeSimpleText(const QString& text, QByteArray& encoded) {
    encoded.resize(text.size()); // a pictograph takes two code units and prints as one byte
    char* out = encoded.data();
    qsizetype written = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isPlainLatin1Unit(c.unicode())) {
            out[written++] = static_cast<char>(c.unicode());
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() &&
                   isStandalonePictograph(QChar::surrogateToUcs4(c, text.at(i + 1)))) {
            out[written++] = '?';
            ++i;
        } else {
            return false;
        }
    }
    encoded.truncate(written);
    return true;
}

} // namespace

QByteArray encodeText(const QString& text) {
    if (QByteArray simple; encodeSimpleText(text, simple)) {
        return simple;
    }
    // Composed form first, so a letter typed as "e" plus a combining accent prints as one Latin-1 "é".
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QByteArray encoded;
    encoded.reserve(composed.size());
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, composed);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end != -1; end = graphemes.toNextBoundary()) {
        // One user-visible character: an emoji with its variation selector or joiners is one "?".
        const qsizetype length = end - start;
        char32_t codePoint = 0;
        if (length == 1) {
            codePoint = composed.at(start).unicode();
        } else if (length == 2 && composed.at(start).isHighSurrogate() && composed.at(start + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(composed.at(start), composed.at(start + 1));
        }
        start = end;
        if (const char* plain = typographicReplacement(codePoint)) {
            encoded.append(plain);
        } else if (isPrintableLatin1(codePoint)) {
            encoded.append(static_cast<char>(codePoint));
        } else {
            encoded.append('?');
        }
    }
    return encoded;
}

QList<QByteArray> wrapLine(const QByteArray& line, int capacity) {
    if (capacity < 1 || line.size() <= capacity) {
        return {line};
    }
    QList<QByteArray> pieces;
    QByteArray rest = line;
    while (rest.size() > capacity) {
        qsizetype indent = 0;
        while (indent < rest.size() && rest.at(indent) == ' ') {
            ++indent;
        }
        // A break inside the leading blanks would print an empty piece: cut the word instead.
        qsizetype cut = rest.lastIndexOf(' ', capacity);
        qsizetype next = cut + 1;
        if (cut <= indent) {
            cut = capacity;
            next = capacity;
        }
        QByteArray piece = rest.left(cut);
        while (piece.endsWith(' ')) {
            piece.chop(1);
        }
        pieces.append(piece);
        rest = rest.mid(next);
        while (rest.startsWith(' ')) {
            rest.remove(0, 1);
        }
    }
    if (!rest.isEmpty() || pieces.isEmpty()) {
        pieces.append(rest);
    }
    return pieces;
}

QList<QByteArray> layoutText(const QString& text, int capacity) {
    if (!text.contains(u'\n') && !text.endsWith(u'\r')) {
        return wrapLine(encodeText(text), capacity);
    }
    QList<QByteArray> lines;
    for (QString paragraph : text.split(u'\n')) {
        if (paragraph.endsWith(u'\r')) {
            paragraph.chop(1);
        }
        lines.append(wrapLine(encodeText(paragraph), capacity));
    }
    return lines;
}

} // namespace korvel::platform::escpos
