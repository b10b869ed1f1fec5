/*
 * Builds one printer document by appending each piece to a single buffer, which `bytes()` exposes.
 * The appending methods return the writer itself, so calls chain, and their order is the order on
 * paper. The paper size is fixed at construction and decides text sizes, rule lengths and endings.
 */
#include "app/data/services/printing/ticket_writer.h"

#include "app/platform/escpos/escpos_error.h"

#include <QtDebug>

namespace korvel::data {

using platform::escpos::Column;
using platform::escpos::PaperSize;
using platform::escpos::TextStyle;

TicketWriter::TicketWriter(PaperSize paper) : _generator(paper) {
    // Room for 16 KiB up front spares an ordinary ticket repeated reallocations; a longer one
    // still grows past it.
    _bytes.reserve(16384);
}

TextStyle TicketWriter::bigOnWide(TextStyle style) const {
    return isNarrow() ? style.sized(1, 1) : style.sized(2, 2);
}

TicketWriter& TicketWriter::reset() {
    _bytes += _generator.reset();
    return *this;
}

TicketWriter& TicketWriter::drawerKick() {
    _bytes += platform::escpos::Generator::drawerKick();
    return *this;
}

TicketWriter& TicketWriter::line(const QString& text, const TextStyle& style) {
    _generator.appendText(_bytes, EscPosHelpers::normalize(text), style);
    return *this;
}

TicketWriter& TicketWriter::lineAsIs(const QString& text, const TextStyle& style) {
    _generator.appendText(_bytes, text, style);
    return *this;
}

TicketWriter& TicketWriter::row(QList<Column> columns) {
    for (Column& column : columns) {
        // `columns` is this method's own copy, so changing it in place leaves the caller's list as
        // it was.
        column.text = EscPosHelpers::normalize(column.text);
    }
    _generator.appendRow(_bytes, columns);
    return *this;
}

TicketWriter& TicketWriter::rowAsIs(const QList<Column>& columns) {
    _generator.appendRow(_bytes, columns);
    return *this;
}

TicketWriter& TicketWriter::separator(Separator kind) {
    _bytes += EscPosHelpers::separator(_generator, kind);
    return *this;
}

TicketWriter& TicketWriter::feed(int lines) {
    _bytes += _generator.feed(lines);
    return *this;
}

TicketWriter& TicketWriter::append(const QByteArray& bytes) {
    _bytes += bytes;
    return *this;
}

TicketWriter& TicketWriter::qrOrLog(const QString& payload, const char* errorPrefix) {
    try {
        // If encoding throws, nothing has been appended yet, so the buffer stays as it was and the
        // rest of the ticket can follow. Exceptions of other types pass through.
        _bytes += EscPosHelpers::qrCode(_generator, payload);
    } catch (const platform::escpos::EscPosError& e) {
        qDebug().noquote() << errorPrefix << e.what();
    }
    return *this;
}

TicketWriter& TicketWriter::voucherSeparator() {
    return lineAsIs(isNarrow() ? QString(32, u'-') : QString(48, u'='), TextStyle::centered());
}

TicketWriter& TicketWriter::voucherDashes() {
    // Each repeat is two characters and the last blank is cut: 16 x 2 - 1 = 31 on 58 mm, 24 x 2 -
    // 1 = 47 on 80 mm.
    return lineAsIs(QStringLiteral("- ").repeated(isNarrow() ? 16 : 24).chopped(1), TextStyle::centered());
}

TicketWriter& TicketWriter::signature() {
    return lineAsIs(QString(isNarrow() ? 24 : 32, u'_'), TextStyle::centered());
}

TicketWriter& TicketWriter::ending() {
    _bytes += EscPosHelpers::ticketEnding(_generator);
    return *this;
}

TicketWriter& TicketWriter::endingWithCut() {
    _bytes += _generator.feed(2) + _generator.cut();
    return *this;
}

} // namespace korvel::data
