#pragma once

#include "app/data/services/printing/creditos_comprobantes_ticket_builder.h"

#include <QByteArray>

namespace korvel::data {

// The process-wide print facade through which screens reach the credit receipts. Holds no state.
class PrintService {
public:
    static PrintService& instance();

    QByteArray generateComprobanteAbonoReceiptBytes(const ComprobanteAbonoInput& input) const;
    // The voucher opens the drawer unless the input says otherwise.
    QByteArray generateValeCreditoReceiptBytes(const ValeCreditoInput& input) const;

private:
    PrintService() = default;
};

} // namespace korvel::data
