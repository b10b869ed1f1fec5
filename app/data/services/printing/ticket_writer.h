#pragma once

#include "app/data/services/printing/esc_pos_helpers.h"
#include "app/platform/escpos/generator.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace korvel::data {

// Accumulates one document's bytes for one paper size. `line` and `row` pass their texts through
// EscPosHelpers::normalize; the `AsIs` forms print fixed texts unchanged. Nothing here fails on a
// character: the generator prints "?" for what Latin-1 cannot carry.
class TicketWriter {
public:
    explicit TicketWriter(platform::escpos::PaperSize paper);

    platform::escpos::PaperSize paper() const { return _generator.paper(); }
    bool isNarrow() const { return paper() == platform::escpos::PaperSize::mm58; }
    const platform::escpos::Generator& generator() const { return _generator; }

    // 2x2 on 80 mm, 1x1 on 58 mm.
    platform::escpos::TextStyle bigOnWide(platform::escpos::TextStyle style) const;

    TicketWriter& reset();
    TicketWriter& drawerKick();
    TicketWriter& line(const QString& text, const platform::escpos::TextStyle& style = {});
    TicketWriter& lineAsIs(const QString& text, const platform::escpos::TextStyle& style = {});
    // Columns normalised; throws platform::escpos::EscPosError when the widths do not add up to 12.
    TicketWriter& row(QList<platform::escpos::Column> columns);
    TicketWriter& rowAsIs(const QList<platform::escpos::Column>& columns);
    TicketWriter& separator(Separator kind);
    TicketWriter& feed(int lines);
    TicketWriter& append(const QByteArray& bytes);
    // A centred QR of the ticket size; a payload that cannot be encoded is logged with `errorPrefix`
    // and left out.
    TicketWriter& qrOrLog(const QString& payload, const char* errorPrefix);
    // The vouchers' own lines, centred: the header separator ("=" on 80 mm, "-" on 58 mm), the dashes
    // without a trailing blank (47 or 31 characters) and the signature line (32 or 24 "_").
    TicketWriter& voucherSeparator();
    TicketWriter& voucherDashes();
    TicketWriter& signature();
    // Feed 2 lines on 58 mm; feed 3 lines and a full cut on 80 mm.
    TicketWriter& ending();
    // Feed 2 lines and a full cut on both widths.
    TicketWriter& endingWithCut();

    const QByteArray& bytes() const { return _bytes; }

private:
    platform::escpos::Generator _generator;
    QByteArray _bytes;
};

} // namespace korvel::data
