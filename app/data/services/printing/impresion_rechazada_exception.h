#pragma once

#include "app/core/errors/korvel_exception.h"

namespace korvel::data {

// A print job refused with a message for the operator (shown unchanged). `hostOffline`: the printer, its
// host, the local-network print service or the device is unreachable or switched off.
class ImpresionRechazadaException : public core::KorvelException {
public:
    ImpresionRechazadaException(QString error, bool hostOffline)
        : core::KorvelException(std::move(error)), _hostOffline(hostOffline) {}

    const QString& error() const { return message(); }
    bool hostOffline() const { return _hostOffline; }

private:
    bool _hostOffline;
};

// A printer that could not be reached or written. `mayHavePrinted`: some bytes may have left for the
// printer before the failure, so repeating the job could print it twice.
class PrinterConnectionError : public core::KorvelException {
public:
    PrinterConnectionError(QString message, bool mayHavePrinted)
        : core::KorvelException(std::move(message)), _mayHavePrinted(mayHavePrinted) {}

    bool mayHavePrinted() const { return _mayHavePrinted; }

private:
    bool _mayHavePrinted;
};

} // namespace korvel::data
