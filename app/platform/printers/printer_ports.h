#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace korvel::platform {

// One connection of the thermal-printer transport (the USB spooler or Bluetooth). The transport keeps a
// single connection per kind, so one job connects, sends and disconnects before the next one connects.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // USB: the Windows printer's spooler name; Bluetooth: the device address.
    virtual bool connect(const QString& target) = 0;
    virtual bool send(const QByteArray& bytes) = 0;
    virtual void disconnect() = 0;
    // Why the last connect or send failed, as a short Spanish clause; empty when the port has no words for it.
    virtual QString motivo() const { return {}; }
};

// The names of the printers installed in the operating system. Throws when the list cannot be read.
class InstalledPrinters {
public:
    virtual ~InstalledPrinters() = default;
    virtual QStringList names() const = 0;
};

struct ProcessOutcome {
    bool started = false;
    bool finished = false; // ended within the time limit
    QByteArray standardOutput;
};

// Starts a program with arguments and captures its standard output, waiting at most `timeoutMs`. A program
// still running at the limit is left to finish by itself.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    virtual ProcessOutcome run(const QString& program, const QStringList& arguments, int timeoutMs) = 0;
};

// What the printer transport uses of the machine. `system()` gives the real services: the Windows spooler
// and printer list under Windows; elsewhere the USB printers' character devices in `carpetaUsb` (the
// kernel's usblp driver makes /dev/usb/lp0, lp1, ...): the list names them and the USB port writes to one.
// Bluetooth everywhere through the korvel_bluetooth library (an RFCOMM serial connection), opened on the
// first Bluetooth job.
struct PrinterPlatform {
    static constexpr const char* kCarpetaUsbPredeterminada = "/dev/usb";

    std::shared_ptr<PrinterPort> usb;
    std::shared_ptr<PrinterPort> bluetooth;
    std::shared_ptr<InstalledPrinters> installed;
    std::shared_ptr<ProcessRunner> process;

    static PrinterPlatform system(const QString& carpetaUsb = QString::fromLatin1(kCarpetaUsbPredeterminada));
};

// Whether `nombre` is a USB printer device's name ("lp0", "lp12"): the only names the USB port opens, so a
// printer's stored address can never point it at another file.
bool esDispositivoUsb(const QString& nombre);

} // namespace korvel::platform
