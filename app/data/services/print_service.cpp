/*
 * Hands both credit receipt requests to CreditosComprobantesTicketBuilder and returns its bytes
 * unchanged; the single instance is a function-local static, built on the first call to
 * instance().
 */
#include "app/data/services/print_service.h"

namespace korvel::data {

PrintService& PrintService::instance() {
    static PrintService service;
    return service;
}

QByteArray PrintService::generateComprobanteAbonoReceiptBytes(const ComprobanteAbonoInput& input) const {
    return CreditosComprobantesTicketBuilder::generateComprobanteAbonoReceiptBytes(input);
}

QByteArray PrintService::generateValeCreditoReceiptBytes(const ValeCreditoInput& input) const {
    return CreditosComprobantesTicketBuilder::generateValeCreditoReceiptBytes(input);
}

} // namespace korvel::data
