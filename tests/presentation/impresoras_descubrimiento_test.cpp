// Finding local printers. USB printers as character devices in a folder of fake device files: the scan lists
// only printer devices, the connection test page goes through the print queue into the chosen one, and a
// stored address that names another file, or a device that is gone, is refused. Bluetooth through its own
// library: without an adapter or a system bus the scan ends soon and says why, and so does a job sent to a
// Bluetooth printer, which the queue keeps listed to retry like any other.

#include "app/data/services/printing/printer_transport_driver.h"
#include "app/platform/escpos/decoder.h"
#include "app/platform/printers/printer_ports.h"
#include "tests/presentation/print_dispatch_fixture.h"
#include "tests/support/event_wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace korvel::ui::test_print {
namespace {

// Drives the whole printing path against ordinary files that stand in for devices. SetUp fills a
// folder with empty files, and ajustarDependencias points the transport driver at that folder, so
// a scan lists what is there and a print job writes into one of the files. The tests then read the
// files back through leido to see where the bytes went, or that none were written. Scans and jobs
// finish later than the call that starts them, so each test waits before it reads a result. The
// Bluetooth tests share the fixture but depend on the machine's own Bluetooth stack.
class ImpresorasUsbTest : public PrintDispatchFixture {
protected:
    void SetUp() override {
        PrintDispatchFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(carpeta()));
        // Three names are lp followed by a number; lpx and notas.txt are there to be rejected.
        // lp10 begins with lp1, which exposes a match by prefix. All the files start empty, so a
        // byte found later can only come from a print job.
        for (const char* nombre : {"lp0", "lp1", "lp10", "lpx", "notas.txt"}) {
            QFile f(QDir(carpeta()).filePath(QString::fromLatin1(nombre)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // This file sits one level above the device folder, so ../secreto leads to something that
        // exists and a refusal cannot be put down to a missing file.
        QFile fuera(dir.filePath(QStringLiteral("secreto")));
        ASSERT_TRUE(fuera.open(QIODevice::WriteOnly));
    }
    void ajustarDependencias(PrintersProvider::Dependencias& deps) override {
        deps.transport = std::make_shared<data::PrinterTransportDriver>(platform::PrinterPlatform::system(carpeta()));
    }
    QString carpeta() const { return dir.filePath(QStringLiteral("usb")); }
    // Returns an empty array both for an empty file and for one that does not open, so an empty
    // result does not prove that the file exists.
    QByteArray leido(const QString& nombre) const {
        QFile f(QDir(carpeta()).filePath(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A USB printer of this terminal.
    domain::PrinterConfig usb(const QString& direccion) const {
        domain::PrinterConfig p;
        p.deviceId = provider->deviceId();
        p.id = QStringLiteral("usb-") + direccion;
        p.name = QStringLiteral("Térmica de caja");
        p.type = domain::PrinterType::usb;
        p.address = direccion;
        p.role = domain::PrinterRole::cajero;
        p.paperWidth = QStringLiteral("58mm");
        return p;
    }
};

TEST_F(ImpresorasUsbTest, TheScanListsTheDevicesAndTheTestPageReachesTheChosenOne) {
    PrintersProvider& printers = crear();
    printers.startUsbScan();
    // An exact count also catches extra entries: with lpx or notas.txt listed too, the size would
    // pass 3 and the wait would run out.
    ASSERT_TRUE(test::waitUntil([&] { return printers.scanResults().size() == 3; }));
    QStringList nombres;
    for (const auto& d : printers.scanResults()) {
        nombres << d.address;
    }
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("lp0"), QStringLiteral("lp1"), QStringLiteral("lp10")}))
        << "only printer devices, by name";
    printers.stopUsbScan();

    auto envio = printers.sendTestPrint(usb(QStringLiteral("lp1")));
    esperar(envio);
    ASSERT_TRUE(envio.result().impreso()) << envio.result().motivo.toStdString();
    const QByteArray bytes = leido(QStringLiteral("lp1"));
    ASSERT_FALSE(bytes.isEmpty());
    // The paper size has to agree with the 58mm set in usb().
    const auto texto = platform::escpos::Decoder(platform::escpos::PaperSize::mm58).decode(bytes).textLines();
    EXPECT_TRUE(texto.join(u'\n').contains(QStringLiteral("PRUEBA DE CONEXION"))) << texto.join(u'|').toStdString();
    EXPECT_TRUE(texto.join(u'\n').contains(QStringLiteral("Tipo: USB")));
    EXPECT_TRUE(leido(QStringLiteral("lp0")).isEmpty());
    EXPECT_TRUE(leido(QStringLiteral("lp10")).isEmpty()) << "lp1 is not lp10";
}

TEST_F(ImpresorasUsbTest, AnAddressOutsideTheDevicesOrAGoneDeviceIsRefused) {
    PrintersProvider& printers = crear();
    // Each address fails for its own reason: an existing file outside the folder, a file inside it
    // that is no printer, a printer name with no file, lp without a number, and an absolute path.
    // /dev/null accepts any write, so a driver that opened it would report success.
    for (const char* direccion : {"../secreto", "notas.txt", "lp7", "lpx", "/dev/null"}) {
        SCOPED_TRACE(direccion);
        auto envio = printers.sendTestPrint(usb(QString::fromLatin1(direccion)));
        esperar(envio);
        EXPECT_FALSE(envio.result().impreso());
    }
    QFile fuera(dir.filePath(QStringLiteral("secreto")));
    // Without this check a file that failed to open would read as empty and the next line would
    // pass for the wrong reason.
    ASSERT_TRUE(fuera.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fuera.readAll().isEmpty());
    EXPECT_TRUE(leido(QStringLiteral("notas.txt")).isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(carpeta()).filePath(QStringLiteral("lp7")))) << "nothing is created";
}

TEST_F(ImpresorasUsbTest, ABluetoothScanWithoutAnAdapterEndsSoonAndSaysWhy) {
    PrintersProvider& printers = crear();
    QElapsedTimer reloj;
    reloj.start();
    printers.startBluetoothScan();
    // Scanning must already be on when the call returns; otherwise the wait below could end before
    // the scan had begun.
    EXPECT_TRUE(printers.isScanning());
    // The wait allows 15 s, longer than the 13 s limit checked next, so a scan that ends slightly
    // late fails on its time and not on the wait.
    ASSERT_TRUE(test::waitUntil([&] { return !printers.isScanning(); }, std::chrono::seconds(15)));
    EXPECT_LT(reloj.elapsed(), 13000) << "bounded by the search's limit";
    // No error means the search really ran, so the expectations below do not apply on such a
    // machine and the test is skipped.
    if (printers.scanError().isEmpty()) {
        GTEST_SKIP() << "this machine has a working Bluetooth adapter";
    }
    EXPECT_TRUE(printers.scanError().startsWith(QStringLiteral("Bluetooth no disponible: ")))
        << printers.scanError().toStdString();
    EXPECT_TRUE(printers.scanResults().empty());
}

TEST_F(ImpresorasUsbTest, ABluetoothJobThatCannotConnectFailsSoonSaysWhyAndStaysListedToRetry) {
    PrintersProvider& printers = crear();
    domain::PrinterConfig bt;
    bt.deviceId = provider->deviceId();
    bt.id = QStringLiteral("bt-caja");
    bt.name = QStringLiteral("Térmica Bluetooth");
    bt.type = domain::PrinterType::bluetooth;
    bt.address = QStringLiteral("00:11:22:33:44:55");
    bt.role = domain::PrinterRole::cajero;
    bt.paperWidth = QStringLiteral("58mm");
    PrintersHardwareCoordinator::Envio envio;
    envio.descripcion = QStringLiteral("Ticket de venta");
    envio.idVenta = QStringLiteral("venta-bt");
    QElapsedTimer reloj;
    reloj.start();
    // ESC @ resets the printer. The hex escape ends at the @ because that is not a hex digit.
    auto primero = printers.sendBytes(bt, QByteArray("\x1b@TOTAL $10.50\n"), envio);
    esperar(primero);
    EXPECT_LT(reloj.elapsed(), 14000) << "bounded by the connection's limit";
    ASSERT_EQ(primero.result().estado, data::PrintResult::Estado::pendiente) << primero.result().motivo.toStdString();

    const QString prefijo =
        QStringLiteral("No se pudo conectar a la impresora Bluetooth en la dirección 00:11:22:33:44:55: ");
    auto listado = printers.pendientes()->pendientes();
    ASSERT_EQ(listado.size(), 1);
    EXPECT_EQ(listado[0].estado, QStringLiteral("reintentando"));
    EXPECT_EQ(listado[0].intentos, 1);
    // The prefix alone is not enough: more than five characters must follow it, so an empty reason
    // fails.
    EXPECT_TRUE(listado[0].motivo.startsWith(prefijo) && listado[0].motivo.size() > prefijo.size() + 5)
        << "the reason, in Spanish: " << listado[0].motivo.toStdString();
    EXPECT_FALSE(listado[0].motivo.contains(QStringLiteral("Bluetooth adapter"))) << "no English from the stack";

    reloj.restart();
    printers.pendientes()->reintentar(listado[0].idTrabajo);
    // value(0) gives a default entry when the list is empty, so polling is harmless even if the
    // job is briefly absent. The count going from 1 to 2 shows that the retry ran to its end.
    ASSERT_TRUE(test::waitUntil([&] { return printers.pendientes()->pendientes().value(0).intentos == 2; },
                                std::chrono::seconds(15)));
    EXPECT_LT(reloj.elapsed(), 14000);
    // The list read earlier is a copy and still holds the first attempt, so it is read again.
    listado = printers.pendientes()->pendientes();
    ASSERT_EQ(listado.size(), 1) << "still kept, never dropped";
    EXPECT_TRUE(listado[0].motivo.startsWith(prefijo));
    EXPECT_FALSE(printers.esVentaTicketImpreso(QStringLiteral("venta-bt")));
}

} // namespace
} // namespace korvel::ui::test_print
