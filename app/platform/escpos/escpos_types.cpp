/*
 * Turns paper and font choices into dot sizes and derives by whole-number division how many
 * characters fit, so a part cell is dropped: 576 / 12 gives 48.
 */
#include "app/platform/escpos/escpos_types.h"

namespace korvel::platform::escpos {

int paperDots(PaperSize paper) {
    return paper == PaperSize::mm58 ? 384 : 576;
}

int paperCharacters(PaperSize paper) {
    return paperDots(paper) / cellWidth(Font::a);
}

int cellWidth(Font font) {
    return font == Font::a ? 12 : 9;
}

int cellHeight(Font font) {
    return font == Font::a ? 24 : 17;
}

int charactersIn(int dots, const TextStyle& style) {
    return dots / (cellWidth(style.font) * style.width);
}

} // namespace korvel::platform::escpos
