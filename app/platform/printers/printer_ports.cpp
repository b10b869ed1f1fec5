#include "app/platform/printers/printer_ports.h"

#include "app/platform/printers/windows_spooler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace korvel::platform {

namespace {

// A connection kind this machine does not offer: every connect is refused.
class UnavailablePort : public PrinterPort {
public:
    bool connect(const QString&) override { return false; }
    bool send(const QByteArray&) override { return false; }
    void disconnect() override {}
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

#ifndef _WIN32
// A USB printer's character device in the folder: opened for writing only, by its bare name.
class UsbDevicePort : public PrinterPort {
public:
    explicit UsbDevicePort(QString carpeta) : _carpeta(std::move(carpeta)) {}
    bool connect(const QString& target) override {
        disconnect();
        const QString nombre = target.trimmed();
        if (!esDispositivoUsb(nombre)) {
            return false;
        }
        _archivo.setFileName(QDir(_carpeta).filePath(nombre));
        // No create, no truncate: a device that is gone stays gone.
        return _archivo.exists() && _archivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    }
    bool send(const QByteArray& bytes) override {
        if (!_archivo.isOpen()) {
            return false;
        }
        qint64 escritos = 0;
        while (escritos < bytes.size()) {
            const qint64 n = _archivo.write(bytes.constData() + escritos, bytes.size() - escritos);
            if (n <= 0) {
                return false;
            }
            escritos += n;
        }
        return _archivo.flush();
    }
    void disconnect() override {
        if (_archivo.isOpen()) {
            _archivo.close();
        }
    }

private:
    QString _carpeta;
    QFile _archivo;
};

class UsbDeviceList : public InstalledPrinters {
public:
    explicit UsbDeviceList(QString carpeta) : _carpeta(std::move(carpeta)) {}
    QStringList names() const override {
        const QDir carpeta(_carpeta);
        if (!carpeta.exists()) {
            return {}; // no USB printer was ever plugged in
        }
        QStringList nombres;
        for (const QString& nombre : carpeta.entryList({QStringLiteral("lp*")},
                                                       QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
            if (esDispositivoUsb(nombre)) {
                nombres << nombre;
            }
        }
        return nombres;
    }

private:
    QString _carpeta;
};
#endif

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

bool esDispositivoUsb(const QString& nombre) {
    static const QRegularExpression patron(QStringLiteral("^lp[0-9]{1,3}$"));
    return patron.match(nombre).hasMatch();
}

PrinterPlatform PrinterPlatform::system(const QString& carpetaUsb) {
    PrinterPlatform platform;
#ifdef _WIN32
    Q_UNUSED(carpetaUsb);
    platform.usb = std::make_shared<SpoolerPort>();
    platform.installed = std::make_shared<SpoolerPrinterList>();
#else
    platform.usb = std::make_shared<UsbDevicePort>(carpetaUsb);
    platform.installed = std::make_shared<UsbDeviceList>(carpetaUsb);
#endif
    // No Bluetooth serial transport is offered on the desktop: Bluetooth jobs fail with the connect message.
    platform.bluetooth = std::make_shared<UnavailablePort>();
    platform.process = std::make_shared<QtProcessRunner>();
    return platform;
}

} // namespace korvel::platform
