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

// Text of printable Latin-1 letters only (the usual case once accents are folded) is already composed and
// has one character per code unit: it needs neither normalisation nor grapheme segmentation.
bool isPlainLatin1(const QString& text) {
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (!((unit >= 0x20 && unit < 0x7F) || (unit > 0xA0 && unit <= 0xFF))) {
            return false;
        }
    }
    return true;
}

} // namespace

QByteArray encodeText(const QString& text) {
    if (isPlainLatin1(text)) {
        return text.toLatin1();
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
