#pragma once

#include "app/domain/entities/impresoras/printer_config.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <optional>

namespace korvel::data {

// The other terminals of the business on the local network, as the print bridge sees them. The hardware
// coordinator reaches a printer another terminal owns, or a network printer this terminal cannot reach,
// only through this. Called from print worker threads: implementations are thread-safe.
class PrintBridgeRoute {
public:
    virtual ~PrintBridgeRoute() = default;

    // Offers a network printer's job to a host that reaches it; false when no host took it.
    virtual bool tryFallback(const domain::PrinterConfig& printer, const QByteArray& bytes,
                             QDeadlineTimer deadline) = 0;
    // Sends a job for a USB or Bluetooth printer of another terminal to that terminal; throws on failure.
    virtual void sendToOwner(const domain::PrinterConfig& printer, const QByteArray& bytes,
                             QDeadlineTimer deadline) = 0;
    // The label of a host that announces it reaches this network printer, if any.
    virtual std::optional<QString> bridgeHostFor(const QString& printerId) const = 0;
    virtual bool isHostOnline(const QString& deviceId, const QString& printerId) const = 0;
};

} // namespace korvel::data
