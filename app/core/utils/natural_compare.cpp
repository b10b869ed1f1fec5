/*
 * Orders names as a person would, so "Mesa 2" comes before "Mesa 10". Both texts are trimmed and
 * lower-cased, cut into runs of digits and of other characters, and compared run by run; the first
 * difference decides.
 */
#include "app/core/utils/natural_compare.h"

#include <QStringView>

#include <algorithm>
#include <vector>

namespace korvel::core {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Cuts where digits and other characters meet: "a10b" gives "a", "10", "b". No run is empty, and
// an empty text gives none. The views point into the caller's text, which must outlive them.
std::vector<QStringView> splitRuns(QStringView text) {
    std::vector<QStringView> runs;
    qsizetype start = 0;
    for (qsizetype i = 1; i <= text.size(); ++i) {
        if (i == text.size() || isAsciiDigit(text[i]) != isAsciiDigit(text[start])) {
            runs.push_back(text.mid(start, i - start));
            start = i;
        }
    }
    return runs;
}

int sign(qsizetype value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Compares two runs of ASCII digits by numeric value, of any length.
int compareDigitRuns(QStringView a, QStringView b) {
    auto significant = [](QStringView run) {
        qsizetype zeros = 0;
        // Stops before the last digit, so "000" keeps one "0".
        while (zeros < run.size() - 1 && run[zeros] == u'0') {
            ++zeros;
        }
        return run.mid(zeros);
    };
    const QStringView va = significant(a);
    const QStringView vb = significant(b);
    // Without leading zeros the longer run is the larger number: "10" is above "9". No conversion
    // means no overflow.
    if (va.size() != vb.size()) {
        return sign(va.size() - vb.size());
    }
    if (const int byValue = va.compare(vb, Qt::CaseSensitive); byValue != 0) {
        return sign(byValue);
    }
    // Equal values with different zeros still get an order: "2" goes before "02", whatever follows
    // them.
    return sign(a.size() - b.size());
}

} // namespace

int compareNatural(const QString& a, const QString& b) {
    const QString left = a.trimmed().toLower();
    const QString right = b.trimmed().toLower();
    if (left == right) {
        return 0;
    }
    const std::vector<QStringView> runsA = splitRuns(left);
    const std::vector<QStringView> runsB = splitRuns(right);
    const std::size_t common = std::min(runsA.size(), runsB.size());
    for (std::size_t i = 0; i < common; ++i) {
        const QStringView ra = runsA[i];
        const QStringView rb = runsB[i];
        if (ra == rb) {
            continue;
        }
        const int result = isAsciiDigit(ra.front()) && isAsciiDigit(rb.front())
                               ? compareDigitRuns(ra, rb)
                               : sign(ra.compare(rb, Qt::CaseSensitive));
        if (result != 0) {
            return result;
        }
    }
    // All shared runs are equal, so the text with fewer goes first: "a1" before "a1b".
    return sign(static_cast<qsizetype>(runsA.size()) - static_cast<qsizetype>(runsB.size()));
}

} // namespace korvel::core
