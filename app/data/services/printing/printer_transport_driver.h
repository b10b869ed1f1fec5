#pragma once

#include "app/platform/printers/printer_ports.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <mutex>

namespace korvel::data {

// One local printer whose presence the probe asks about.
struct ProbeItem {
    QString address;
    QString id;
    QString name;
    QString type; // "usb" or "bluetooth"
};

// The last step of every print job: puts a finished byte stream on one printer over raw TCP, the Windows
// spooler (USB) or Bluetooth, and probes the presence of this PC's printers. Blocking calls: run them off
// the GUI thread. Failures: PrinterConnectionError (TCP, with whether bytes may have left),
// ImpresionRechazadaException (USB printer switched off) or the transport's messages.
class PrinterTransportDriver {
public:
    explicit PrinterTransportDriver(platform::PrinterPlatform platform = platform::PrinterPlatform::system());

    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr int kPowerShellTimeoutMs = 4000;

    // A fresh connection to the trimmed address (an IP literal or a host name) and port; 5 s to connect and
    // the deadline for everything. It returns only once the printer confirmed it read the whole job (its
    // real-time status answer, or its close after ours); otherwise it throws, with mayHavePrinted when any
    // byte left. A failed connection is reset, so none of its bytes reach the printer after the next job's.
    // In a platform::PrintRun a printed job's socket is closed after the next job's connect.
    static void sendToNetworkPrinter(const QString& address, int port, const QByteArray& bytes,
                                     QDeadlineTimer deadline = QDeadlineTimer(15000));
    // Spooler by name (the address, else the display name), one queue repair and one retry on failure.
    void sendToUsbPrinter(const QString& address, const QString& name, const QByteArray& bytes);
    void sendToBluetoothPrinter(const QString& address, const QByteArray& bytes);
    // Fails only with the USB-disconnected refusal; everything else is silent.
    void selfHealWindowsPrinter(const QString& name);
    QMap<QString, bool> probeLocalPrintersStatus(const QList<ProbeItem>& items);
    // The operating system's printer names; throws when the list cannot be read.
    QStringList installedPrinterNames() const;

    // The spooler name for a requested name (cached by its trimmed lower-case form). Never fails.
    QString resolveWindowsPrinterName(const QString& requested, bool forceRefresh = false);

    // Pure pieces, public for tests.
    // Exact match, then partial match, then the first printer that does not look virtual; none: empty.
    static QString pickWindowsPrinter(const QString& key, const QStringList& installed);
    // The name inside a single-quoted PowerShell literal, every single-quote character doubled.
    static QString powerShellQuoted(const QString& name);
    static QString selfHealScript(const QString& name);
    static QString probeScript(const QList<ProbeItem>& items);
    // Entries of a JSON object whose value is a boolean; anything else gives nothing.
    static QMap<QString, bool> parseProbeOutput(const QByteArray& standardOutput);

private:
    void transmitOnce(platform::PrinterPort& port, std::mutex& portMutex, const QString& target,
                      const QByteArray& bytes, const QString& connectError, const QString& sendError);

    platform::PrinterPlatform _platform;
    std::mutex _cacheMutex;
    QHash<QString, QString> _resolvedWindowsPrinterNames;
    // One connection per kind: a USB job ends before the next one starts, whatever printer it is for.
    std::mutex _usbMutex;
    std::mutex _bluetoothMutex;
};

} // namespace korvel::data
