#pragma once

#include "app/data/services/printing/esc_pos_helpers.h"
#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/generator.h"

#include <QByteArray>
#include <QStringList>

namespace korvel::test::tickets {

// What the printer does with the stream: one entry per printed line or marker ("[QR ...]", "[CORTE]").
inline QStringList transcript(const QByteArray& bytes,
                              platform::escpos::PaperSize paper = platform::escpos::PaperSize::mm80) {
    return platform::escpos::Decoder(paper).decode(bytes).transcript();
}

// Whether `text` was printed, blanks collapsed so that row columns and lines wrapped on narrow paper or
// in double size read as running text.
inline bool printed(const QStringList& lines, const QString& text) {
    return lines.join(u' ').simplified().contains(text);
}

} // namespace korvel::test::tickets
