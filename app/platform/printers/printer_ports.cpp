/*
 * Supplies the real printer services that PrinterPlatform::system hands out: ports that carry
 * bytes to a printer, lists of printer names and a process runner. Bluetooth goes through an
 * optional module on each platform, while USB is the spooler under Windows and a device file
 * elsewhere. A port keeps its target or connection between calls, so connect comes before send,
 * and failures come back as false.
 */
#include "app/platform/printers/printer_ports.h"

#include "app/platform/modules/modulo_opcional.h"
#include "app/platform/modules/modulos_abi.h"
#include "app/platform/printers/windows_spooler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace korvel::platform {

namespace {

// A Bluetooth printer's serial port through korvel_bluetooth. One job connects, sends and disconnects on one
// thread (the transport's lock keeps jobs apart), which is where the library's connection lives.
class BluetoothModulePort : public PrinterPort {
public:
    static constexpr int kConectarMs = 8000;
    static constexpr int kEnviarMs = 5000;

    // Releases a connection that a job left open.
    ~BluetoothModulePort() override { disconnect(); }

    bool connect(const QString& target) override {
        // Starts from a clean state: an earlier connection is closed and its reason forgotten, so
        // motivo speaks of this attempt.
        disconnect();
        _motivo.clear();
        const auto abrir = reinterpret_cast<KorvelBluetoothAbrir>(simbolo("korvel_bluetooth_abrir"));
        if (abrir == nullptr) {
            _motivo = QStringLiteral("Bluetooth no está disponible en este equipo");
            return false;
        }
        // Zeroed, so the text reads as empty if the module writes nothing into it.
        char error[256] = {};
        _conexion = abrir(target.trimmed().toUtf8().constData(), kConectarMs, error, sizeof error);
        if (_conexion == nullptr) {
            _motivo = QString::fromUtf8(error);
        }
        return _conexion != nullptr;
    }
    bool send(const QByteArray& bytes) override {
        const auto escribir = reinterpret_cast<KorvelBluetoothEscribir>(simbolo("korvel_bluetooth_escribir"));
        if (_conexion == nullptr || escribir == nullptr) {
            return false;
        }
        char error[256] = {};
        // A result of 0 means failure; the module's text then becomes the reason.
        if (escribir(_conexion, bytes.constData(), static_cast<int>(bytes.size()), kEnviarMs, error, sizeof error) ==
            0) {
            _motivo = QString::fromUtf8(error);
            return false;
        }
        return true;
    }
    // Can be called repeatedly: the pointer is cleared after closing, so connect and the
    // destructor may both call it without closing twice.
    void disconnect() override {
        if (_conexion == nullptr) {
            return;
        }
        if (const auto cerrar = reinterpret_cast<KorvelBluetoothCerrar>(simbolo("korvel_bluetooth_cerrar"))) {
            cerrar(_conexion);
        }
        _conexion = nullptr;
    }
    QString motivo() const override { return _motivo; }

private:
    static QFunctionPointer simbolo(const char* nombre) {
        return simboloDeModulo(QStringLiteral("korvel_bluetooth"), nombre);
    }

    void* _conexion = nullptr;
    QString _motivo;
};

class QtProcessRunner : public ProcessRunner {
public:
    ProcessOutcome run(const QString& program, const QStringList& arguments, int timeoutMs) override {
        ProcessOutcome outcome;
        // On the heap because the process may outlive this call when the time limit passes.
        auto* process = new QProcess;
        process->start(program, arguments);
        outcome.started = process->waitForStarted(timeoutMs);
        if (!outcome.started) {
            delete process;
            return outcome;
        }
        outcome.finished = process->waitForFinished(timeoutMs);
        // After a time-out this holds just what the program had written so far.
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
        // Must come before the path is built, because QDir::filePath returns an absolute name
        // unchanged and would leave the folder. With /dev/usb, "lp0" becomes /dev/usb/lp0.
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
        // A write may take part of the data: if 60 of 100 bytes go first, the next round sends the
        // 40 from offset 60. A result of 0 counts as failure, so the loop cannot spin.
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
        // Device files are listed under QDir::System. The wildcard also lets through names such as
        // "lpx", which the stricter check then drops, so each listed name is one that the port
        // accepts. Order is by text: lp10 comes before lp2.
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
// Keeps just the printer's name between calls, not a spooler handle: connect checks that the
// printer opens, and each send opens it again and makes a job of its own.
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

// Passes on the exception thrown when the spooler's list cannot be read.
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
    // One to three digits after "lp": lp0 and lp999 match, while lp, lp1234 and a/lp0 do not.
    // Built once and shared by later calls.
    static const QRegularExpression patron(QStringLiteral("^lp[0-9]{1,3}$"));
    return patron.match(nombre).hasMatch();
}

// Builds the objects without opening a device or looking up the Bluetooth module; that waits for
// the first connect. Copies of the result share the same ports through their shared_ptr members,
// and so share a port's open connection too.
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
    platform.bluetooth = std::make_shared<BluetoothModulePort>();
    platform.process = std::make_shared<QtProcessRunner>();
    return platform;
}

} // namespace korvel::platform
