/*
 * Delivers finished print bytes to a TCP, USB or Bluetooth printer, and asks Windows through
 * generated PowerShell which local printers are present. The network path is static and keeps no
 * state: it opens a socket, hands the job over and turns the outcome into a return or an
 * exception. USB and Bluetooth share transmitOnce, each under its own mutex. A USB job first
 * resolves the spooler name through a cache with a separate mutex; if sending fails, it runs the
 * repair script, resolves again and sends once more. The presence probe is independent of these
 * locks: it builds a script, runs it and parses its JSON.
 */
#include "app/data/services/printing/printer_transport_driver.h"

#include "app/core/json/json.h"
#include "app/data/services/printing/impresion_rechazada_exception.h"
#include "app/platform/printers/tcp_print_hand_off.h"

#include <QDebug>
#include <QHostAddress>
#include <QTcpSocket>
#include <QtEndian>

#include <cstring>
#include <memory>
#include <optional>

namespace korvel::data {

namespace {

QString usbDisconnectedMessage(const QString& name) {
    return QStringLiteral("Impresión rechazada: la impresora USB \"%1\" está apagada o desconectada.").arg(name);
}

// The active USB printer ports, as the repair and the probe scripts both collect them.
const char* const kUsbPortsScript =
    "$usbPorts = @(Get-PnpDevice -PresentOnly -ErrorAction SilentlyContinue | "
    "Where-Object { $_.InstanceId -like '*USBPRINT*' } | "
    "ForEach-Object { if ($_.InstanceId -match '(USB\\d+)') { $Matches[1] } } | Select-Object -Unique)\n";

using SteadyDeadline = std::chrono::steady_clock::time_point;

// An IPv4 literal, or an IPv6 one without a scope: connected on the socket itself.
std::optional<platform::PrinterEndpoint> literalEndpoint(const QString& host, int port) {
    // setAddress accepts only address literals and does no lookup, so a host name comes back as
    // nullopt and takes the Qt route in sendToNetworkPrinter. An address with a scope, such as
    // fe80::1%eth0, goes that way too, because the endpoint filled in here has nowhere to record
    // the scope.
    QHostAddress literal;
    if (!literal.setAddress(host) || !literal.scopeId().isEmpty()) {
        return std::nullopt;
    }
    platform::PrinterEndpoint endpoint;
    endpoint.port = static_cast<std::uint16_t>(port);
    bool isV4 = false;
    const quint32 v4 = literal.toIPv4Address(&isV4);
    if (isV4) {
        const quint32 wire = qToBigEndian(v4);
        std::memcpy(endpoint.bytes.data(), &wire, 4);
    } else {
        const Q_IPV6ADDR v6 = literal.toIPv6Address();
        std::memcpy(endpoint.bytes.data(), v6.c, 16);
        endpoint.ipv6 = true;
    }
    return endpoint;
}

} // namespace

PrinterTransportDriver::PrinterTransportDriver(platform::PrinterPlatform platform) : _platform(std::move(platform)) {}

void PrinterTransportDriver::sendToNetworkPrinter(const QString& address, int port, const QByteArray& bytes,
                                                  QDeadlineTimer deadline) {
    const QString host = address.trimmed();
    // Milliseconds left for one step, never above its cap: with 3200 ms left and a cap of 5000 it
    // gives 3200, with 12000 left it gives 5000, and after expiry 0.
    const auto remaining = [&deadline](int cap) {
        return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, cap));
    };
    // The hand-off functions take steady_clock time points, so the Qt timer is converted once and
    // later steps share the same end. The connection ends at the earlier of the two limits: with
    // 15 s for the job it gets 5 s, with 2 s left for the job it gets only those 2 s.
    const SteadyDeadline jobDeadline =
        deadline.isForever() ? SteadyDeadline::max() : deadline.deadline<std::chrono::steady_clock>();
    const SteadyDeadline connectDeadline =
        std::min(jobDeadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(kConnectTimeoutMs));
    const auto timedOut = [&] { return QStringLiteral("Tiempo de conexión agotado con %1:%2").arg(host).arg(port); };
    // A view, not a copy, so `bytes` must outlive the hand-off. The explicit size matters because
    // ticket data may contain zero bytes, which would end a C string early.
    const std::string_view job(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    platform::TcpHandOff handOff;
    if (const auto endpoint = literalEndpoint(host, port)) {
        const platform::TcpConnection connection = platform::connectToPrinter(*endpoint, connectDeadline);
        // Nothing has been written yet at this point, so the error carries false: the job cannot
        // have printed.
        if (connection.descriptor < 0) {
            throw PrinterConnectionError(
                connection.timedOut ? timedOut() : QString::fromLocal8Bit(connection.error.c_str()), false);
        }
        handOff = platform::handOffPrintJob(connection.descriptor, job, jobDeadline);
        // The descriptor is closed exactly once, by a function chosen by the outcome: only a
        // confirmed job goes to closePrintedSocket, every other outcome to closePrinterSocket.
        if (handOff.fin == platform::TcpHandOff::Fin::taken) {
            platform::closePrintedSocket(connection.descriptor);
        } else {
            platform::closePrinterSocket(connection.descriptor);
        }
    } else {
        // A host name: Qt's lookup, bounded by the connection time-out.
        QTcpSocket socket;
        socket.connectToHost(host, static_cast<quint16>(port));
        if (!socket.waitForConnected(remaining(kConnectTimeoutMs))) {
            // The message is taken before abort() tears the socket down. An expired job deadline
            // is also reported as a time-out, whatever error the socket itself gives.
            const QString error = socket.error() == QAbstractSocket::SocketTimeoutError || deadline.hasExpired()
                                      ? timedOut()
                                      : socket.errorString();
            socket.abort();
            throw PrinterConnectionError(error, false);
        }
        // The hand-off works on the raw descriptor, but the QTcpSocket still owns it. That is why
        // this branch closes through abort() and not through the platform close functions, which
        // would close the same descriptor a second time.
        handOff = platform::handOffPrintJob(socket.socketDescriptor(), job, jobDeadline);
        socket.abort();
    }
    // Printed only once the printer confirmed it read every byte; bytes the kernel took may still be lost.
    using Fin = platform::TcpHandOff::Fin;
    // Each outcome other than `taken` throws. The flag tells the caller whether paper may already
    // have come out: offline means the ticket was received, so it is true; otherwise it depends on
    // the bytes sent, so 0 gives false and 512 of 2048 gives true.
    switch (handOff.fin) {
    case Fin::taken:
        return;
    case Fin::offline:
        throw PrinterConnectionError(
            QStringLiteral("La impresora %1:%2 recibió el ticket pero está fuera de línea (sin papel o con la tapa "
                           "abierta); puede imprimirse cuando vuelva.")
                .arg(host)
                .arg(port),
            true);
    case Fin::timedOut:
        throw PrinterConnectionError(
            QStringLiteral("Tiempo de espera agotado al escribir en %1:%2").arg(host).arg(port), handOff.sent > 0);
    case Fin::failed:
        break;
    }
    throw PrinterConnectionError(QStringLiteral("La conexión con %1:%2 se cortó: %3")
                                     .arg(host)
                                     .arg(port)
                                     .arg(QString::fromLocal8Bit(handOff.error.c_str())),
                                 handOff.sent > 0);
}

// One complete connect, send and disconnect cycle under the port's mutex, so two jobs cannot
// interleave on the same port object. The exception texts are also built while the lock is held,
// so the reason read from the port belongs to this job and not to the next one.
void PrinterTransportDriver::transmitOnce(platform::PrinterPort& port, std::mutex& portMutex, const QString& target,
                                          const QByteArray& bytes, const QString& connectError,
                                          const QString& sendError) {
    std::lock_guard lock(portMutex);
    // The port's reason, where it has one, after the transport's own words.
    const auto conMotivo = [&port](const QString& texto) {
        // With the text "Error al transmitir" and the reason "sin acceso", the result is "Error al
        // transmitir: sin acceso."; with no reason the text stays unchanged, without a final
        // period.
        const QString motivo = port.motivo();
        return motivo.isEmpty() ? texto : texto + QStringLiteral(": ") + motivo + QStringLiteral(".");
    };
    if (!port.connect(target)) {
        throw core::KorvelException(conMotivo(connectError));
    }
    bool sent = false;
    // A throwing send must still release the port, or the next job would find it connected. The
    // original exception is passed on unchanged.
    try {
        sent = port.send(bytes);
    } catch (...) {
        port.disconnect();
        throw;
    }
    port.disconnect();
    if (!sent) {
        throw core::KorvelException(conMotivo(sendError));
    }
}

void PrinterTransportDriver::sendToUsbPrinter(const QString& address, const QString& name, const QByteArray& bytes) {
    // The raw request is kept beside the resolved name because the repair and the second lookup
    // both start again from what was asked for, not from a cached match that may have just failed.
    const QString requested = address.isEmpty() ? name : address;
    QString resolved = resolveWindowsPrinterName(requested);
    const auto once = [&](const QString& printer) {
        transmitOnce(*_platform.usb, _usbMutex, printer, bytes,
                     QStringLiteral("No se pudo conectar a la impresora USB: ") + printer,
                     QStringLiteral("Error al transmitir datos a la impresora USB"));
    };
    try {
        once(resolved);
        return;
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("[PrinterTransportDriver] Fallo envío USB a \"%1\" (%2). Ejecutando "
                                             "selfHealWindowsPrinter y 1 reintento...")
                                  .arg(resolved, QString::fromUtf8(error.what()));
    }
    // If the script reports the USB printer gone, this throws and the retry below is skipped.
    // Otherwise the forced lookup bypasses the cache, and a second failure goes to the caller.
    selfHealWindowsPrinter(requested);
    resolved = resolveWindowsPrinterName(requested, true);
    once(resolved);
}

void PrinterTransportDriver::sendToBluetoothPrinter(const QString& address, const QByteArray& bytes) {
    transmitOnce(*_platform.bluetooth, _bluetoothMutex, address, bytes,
                 QStringLiteral("No se pudo conectar a la impresora Bluetooth en la dirección ") + address,
                 QStringLiteral("Error al transmitir datos a la impresora Bluetooth"));
}

// `key` must already be trimmed and lower-case, as resolveWindowsPrinterName makes it; only the
// installed names are lowered here. The exact pass covers the whole list first, so "pos-58" picks
// "POS-58" even when "POS-58 Copia" is listed before it.
QString PrinterTransportDriver::pickWindowsPrinter(const QString& key, const QStringList& installed) {
    for (const QString& printer : installed) {
        if (printer.toLower() == key) {
            return printer;
        }
    }
    // A device name is exact or nothing: "lp1" is another printer than "lp10".
    if (!key.isEmpty() && !platform::esDispositivoUsb(key)) {
        // Containment is tried in both directions: "pos-58" finds "POS-58 Caja", and "pos-58 caja"
        // finds "POS-58". The first hit in list order wins. An empty key is kept out because every
        // string contains it.
        for (const QString& printer : installed) {
            const QString lower = printer.toLower();
            if (lower.contains(key) || key.contains(lower)) {
                return printer;
            }
        }
    }
    // No "first physical-looking printer": raw ticket bytes must never reach an office printer.
    return {};
}

QString PrinterTransportDriver::resolveWindowsPrinterName(const QString& requested, bool forceRefresh) {
    const QString key = requested.trimmed().toLower();
    if (!forceRefresh) {
        // The lock covers only the cache read and is released before the system is asked for its
        // printers. Two threads may therefore both do the lookup; the later insert simply replaces
        // the earlier one.
        std::lock_guard lock(_cacheMutex);
        const auto found = _resolvedWindowsPrinterNames.constFind(key);
        if (found != _resolvedWindowsPrinterNames.cend()) {
            return *found;
        }
    }
    QStringList installed;
    try {
        installed = _platform.installed->names();
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("[PrintService] Error resolviendo impresora Windows: ") +
                                  QString::fromUtf8(error.what());
        // An unreadable list is not an error for the caller: the job goes on with the name as
        // requested, and nothing is cached.
        return requested;
    }
    const QString picked = pickWindowsPrinter(key, installed);
    if (picked.isEmpty()) {
        // Kept as requested and not cached, so a printer installed later is found.
        return requested;
    }
    std::lock_guard lock(_cacheMutex);
    _resolvedWindowsPrinterNames.insert(key, picked);
    return picked;
}

QString PrinterTransportDriver::powerShellQuoted(const QString& name) {
    QString out;
    out.reserve(name.size() + 2);
    for (const QChar c : name) {
        out += c;
        // PowerShell accepts the curly quotes U+2018 to U+201B as single quotes too, so any of
        // them could end the literal. Doubling makes each stand for itself: d'Or becomes d''Or.
        if (c == u'\'' || c == QChar(0x2018) || c == QChar(0x2019) || c == QChar(0x201A) || c == QChar(0x201B)) {
            out += c;
        }
    }
    return out;
}

QString PrinterTransportDriver::selfHealScript(const QString& name) {
    // The name enters the script only here, inside a quoted literal; the rest refers to
    // $targetName.
    QString script = QStringLiteral("$targetName = '") + powerShellQuoted(name) + QStringLiteral("'\n");
    script += QString::fromLatin1(kUsbPortsScript);
    // Without a match by name, the script takes the first printer with a USB port or a listed name
    // pattern, and exits quietly if there is none. The disconnected test comes before any change
    // to the queue's port. After it, a queue left on USB001 while the device is now on USB003 is
    // moved, taken out of offline mode and resumed, and its failed jobs are removed. The
    // USB_DISCONNECTED text is what selfHealWindowsPrinter searches for, so both must change
    // together.
    script += QStringLiteral(
        "$targetPort = $usbPorts | Select-Object -First 1\n"
        "$all = @(Get-CimInstance Win32_Printer -ErrorAction SilentlyContinue)\n"
        "$printer = $all | Where-Object { $_.Name -eq $targetName -or $_.Name -like \"*$targetName*\" -or "
        "$targetName -like \"*$($_.Name)*\" } | Select-Object -First 1\n"
        "if (-not $printer) { $printer = $all | Where-Object { $_.PortName -like 'USB*' -or $_.Name -like '*POS*' "
        "-or $_.Name -like '*58*' -or $_.Name -like '*80*' -or $_.Name -like '*Thermal*' } | Select-Object -First 1 "
        "}\n"
        "if (-not $printer) { exit 0 }\n"
        "if ($printer.PortName -like 'USB*' -and $usbPorts.Count -eq 0) {\n"
        "  Get-PrintJob -PrinterName $printer.Name -ErrorAction SilentlyContinue | Where-Object { $_.JobStatus "
        "-like '*Error*' -or $_.JobStatus -like '*Offline*' } | Remove-PrintJob -ErrorAction SilentlyContinue\n"
        "  Write-Output 'USB_DISCONNECTED'\n"
        "  exit 0\n"
        "}\n"
        "if ($targetPort -and $printer.PortName -ne $targetPort) { Set-Printer -Name $printer.Name -PortName "
        "$targetPort -ErrorAction SilentlyContinue }\n"
        "if ($printer.WorkOffline) { $printer.WorkOffline = $false; Set-CimInstance -InputObject $printer "
        "-ErrorAction SilentlyContinue }\n"
        "Invoke-CimMethod -InputObject $printer -MethodName Resume -ErrorAction SilentlyContinue | Out-Null\n"
        "Get-PrintJob -PrinterName $printer.Name -ErrorAction SilentlyContinue | Where-Object { $_.JobStatus -like "
        "'*Error*' } | Remove-PrintJob -ErrorAction SilentlyContinue\n");
    return script;
}

void PrinterTransportDriver::selfHealWindowsPrinter(const QString& name) {
    if (name.isEmpty()) {
        return;
    }
    platform::ProcessOutcome outcome;
    try {
        outcome = _platform.process->run(
            QStringLiteral("powershell"),
            {QStringLiteral("-NoProfile"), QStringLiteral("-Command"), selfHealScript(name)}, kPowerShellTimeoutMs);
    } catch (...) {
        return;
    }
    // This check stands outside the try block on purpose: its catch-all would swallow the refusal
    // as if it were a failed repair.
    if (outcome.started && outcome.standardOutput.contains("USB_DISCONNECTED")) {
        throw ImpresionRechazadaException(usbDisconnectedMessage(name), true);
    }
}

QString PrinterTransportDriver::probeScript(const QList<ProbeItem>& items) {
    core::json::Json array = core::json::Json::array();
    for (const ProbeItem& item : items) {
        core::json::Json object;
        object["id"] = item.id.toStdString();
        object["type"] = item.type.toStdString();
        object["address"] = item.address.toStdString();
        object["name"] = item.name.toStdString();
        array.push_back(std::move(object));
    }
    // Base64 contains no quote characters, so names and addresses need no escaping inside the
    // PowerShell literal, and accented letters travel as plain ASCII until the script decodes them
    // as UTF-8.
    const QByteArray base64 = QByteArray::fromStdString(array.dump()).toBase64();
    QString script = QStringLiteral("$ErrorActionPreference = 'SilentlyContinue'\n"
                                    "$rawJson = [System.Text.Encoding]::UTF8.GetString([System.Convert]::"
                                    "FromBase64String('") +
                     QString::fromLatin1(base64) + QStringLiteral("'))\n$items = $rawJson | ConvertFrom-Json\n");
    script += QString::fromLatin1(kUsbPortsScript);
    // Results are keyed by item id. A USB item without a spooler match counts as present when any
    // USB printer port exists. For Bluetooth, the address loses its separators before it is
    // compared with device ids, so 00:11:22:AA:BB:CC becomes 001122AABBCC. An item with no device
    // and no match gets false only if no radio is working; otherwise it has no entry, meaning
    // unknown.
    script += QStringLiteral(
        "$spooler = @(Get-CimInstance Win32_Printer)\n"
        "$btDevices = @(Get-PnpDevice -PresentOnly | Where-Object { $_.Class -eq 'Bluetooth' -or $_.InstanceId "
        "-like 'BTHENUM*' -or $_.InstanceId -like '*BTH*' })\n"
        "$btRadios = @(Get-PnpDevice -Class Bluetooth -PresentOnly | Where-Object { $_.Status -eq 'OK' })\n"
        "$result = @{}\n"
        "foreach ($item in $items) {\n"
        "  $address = \"$($item.address)\".Trim(); $name = \"$($item.name)\".Trim()\n"
        "  $needle = if ($address) { $address } else { $name }\n"
        "  $match = $spooler | Where-Object { ($needle -and ($_.Name -eq $needle -or $_.Name -like \"*$needle*\" "
        "-or $needle -like \"*$($_.Name)*\")) -or ($name -and ($_.Name -eq $name -or $_.Name -like \"*$name*\")) "
        "} | Select-Object -First 1\n"
        "  if ($item.type -eq 'usb') {\n"
        "    if (-not $match) { $result[$item.id] = ($usbPorts.Count -gt 0) }\n"
        "    elseif ($match.PortName -like 'USB*' -and $usbPorts.Count -eq 0) { $result[$item.id] = $false }\n"
        "    elseif ($match.WorkOffline -or $match.PrinterStatus -eq 7) { $result[$item.id] = $false }\n"
        "    else { $result[$item.id] = $true }\n"
        "  } elseif ($item.type -eq 'bluetooth') {\n"
        "    $compact = ($address -replace '[:-]', '').ToUpper()\n"
        "    $device = $btDevices | Where-Object { ($compact.Length -ge 6 -and $_.InstanceId.ToUpper().Contains("
        "$compact)) -or ($name -and $_.FriendlyName -like \"*$name*\") -or ($address -and $_.FriendlyName -like "
        "\"*$address*\") } | Select-Object -First 1\n"
        "    if ($device) { $result[$item.id] = ($device.Status -eq 'OK') }\n"
        "    elseif ($match) { $result[$item.id] = (-not $match.WorkOffline -and $match.PrinterStatus -ne 7) }\n"
        "    elseif ($btRadios.Count -eq 0) { $result[$item.id] = $false }\n"
        "  }\n"
        "}\n"
        "$result | ConvertTo-Json -Compress\n");
    return script;
}

QMap<QString, bool> PrinterTransportDriver::parseProbeOutput(const QByteArray& standardOutput) {
    QMap<QString, bool> result;
    const QByteArray text = standardOutput.trimmed();
    if (text.isEmpty() || !text.startsWith('{')) {
        return result;
    }
    // The last argument turns parse exceptions off, so broken JSON yields a value that is not an
    // object and ends in the empty map. From {"a":true,"b":null} only "a" survives.
    const core::json::Json parsed = core::json::Json::parse(text.toStdString(), nullptr, false);
    if (!parsed.is_object()) {
        return result;
    }
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (it.value().is_boolean()) {
            result.insert(QString::fromStdString(it.key()), it.value().get<bool>());
        }
    }
    return result;
}

// A missing id means "not known", not "off": a failed start, a time-out or unreadable output all
// give an empty map, and no printer is reported as absent because of them.
QMap<QString, bool> PrinterTransportDriver::probeLocalPrintersStatus(const QList<ProbeItem>& items) {
    if (items.isEmpty()) {
        return {};
    }
    try {
        const platform::ProcessOutcome outcome =
            _platform.process->run(QStringLiteral("powershell"),
                                   {QStringLiteral("-NoProfile"), QStringLiteral("-WindowStyle"),
                                    QStringLiteral("Hidden"), QStringLiteral("-Command"), probeScript(items)},
                                   kPowerShellTimeoutMs);
        if (!outcome.started) {
            throw std::runtime_error("no se pudo iniciar powershell");
        }
        // Output from a run that did not finish is not parsed. These two exceptions only lead to
        // the catch below, which logs them.
        if (!outcome.finished) {
            throw std::runtime_error("tiempo de espera agotado");
        }
        return parseProbeOutput(outcome.standardOutput);
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("[PrinterTransportDriver] Aviso verificando hardware local en Windows: ") +
                                  QString::fromUtf8(error.what());
        return {};
    }
}

QStringList PrinterTransportDriver::installedPrinterNames() const {
    return _platform.installed ? _platform.installed->names() : QStringList();
}

} // namespace korvel::data
