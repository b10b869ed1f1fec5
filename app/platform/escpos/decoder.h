#pragma once

#include "app/platform/escpos/decoded_document.h"

#include <QByteArray>

namespace korvel::platform::escpos {

// Reads a stream as the printer would print it on `paper`, strictly: an unknown command, a parameter out
// of range, a command cut short, a position or image beyond the paper, or text left without a final
// line feed throws EscPosError naming the offset. Text is read in the selected character table (Windows
// Latin-1 after ESC t 16, the printer's default PC437 until then), so a stream that forgets the table
// reads as the paper would show it.
class Decoder {
public:
    explicit Decoder(PaperSize paper = PaperSize::mm80);

    DecodedDocument decode(const QByteArray& stream) const;

private:
    PaperSize _paper;
};

} // namespace korvel::platform::escpos
