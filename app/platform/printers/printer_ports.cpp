#include "app/platform/printers/printer_ports.h"

#include "app/platform/printers/windows_spooler.h"

#include <QProcess>

namespace korvel::platform {

namespace {

// A connection kind this machine does not offer: every connect is refused.
class UnavailablePort : public PrinterPort {
public:
    bool connect(const QString&) override { return false; }
    bool send(const QByteArray&) override { return false; }
    void disconnect() override {}
};

class NoInstalledPrinters : public InstalledPrinters {
public:
    QStringList names() const override { return {}; }
};

class QtProcessRunner : public ProcessRunner {
public:
    ProcessOutcome run(const QString& program, const QStringList& arguments, int timeoutMs) override {
        ProcessOutcome outcome;
        auto* process = new QProcess;
        process->start(program, arguments);
        outcome.started = process->waitForStarted(timeoutMs);
        if (!outcome.started) {
            delete process;
            return outcome;
        }
        outcome.finished = process->waitForFinished(timeoutMs);
        outcome.standardOutput = process->readAllStandardOutput();
        if (outcome.finished) {
            delete process;
        } else {
            // Left to finish by itself; the object is released when it does.
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        }
        return outcome;
    }
};

#ifdef _WIN32
class SpoolerPort : public PrinterPort {
public:
    bool connect(const QString& target) override {
        _printer = target;
        return windows_spooler::canOpen(target.toStdWString());
    }
    bool send(const QByteArray& bytes) override {
        return windows_spooler::writeRawJob(_printer.toStdWString(), bytes.constData(), bytes.size());
    }
    void disconnect() override { _printer.clear(); }

private:
    QString _printer;
};

class SpoolerPrinterList : public InstalledPrinters {
public:
    QStringList names() const override {
        QStringList out;
        for (const std::wstring& name : windows_spooler::installedPrinters()) {
            out << QString::fromStdWString(name);
        }
        return out;
    }
};
#endif

} // namespace

PrinterPlatform PrinterPlatform::system() {
    PrinterPlatform platform;
#ifdef _WIN32
    platform.usb = std::make_shared<SpoolerPort>();
    platform.installed = std::make_shared<SpoolerPrinterList>();
#else
    platform.usb = std::make_shared<UnavailablePort>();
    platform.installed = std::make_shared<NoInstalledPrinters>();
#endif
    // No Bluetooth serial transport is offered on the desktop: Bluetooth jobs fail with the connect message.
    platform.bluetooth = std::make_shared<UnavailablePort>();
    platform.process = std::make_shared<QtProcessRunner>();
    return platform;
}

} // namespace korvel::platform
