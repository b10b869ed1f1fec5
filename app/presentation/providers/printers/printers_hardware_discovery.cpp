// The hardware coordinator's scans, probes and connection test page.

#include "app/presentation/providers/printers/printers_hardware_coordinator.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/core/utils/clock.h"
#include "app/data/services/printing/esc_pos_helpers.h"
#include "app/data/services/printing/ticket_writer.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace korvel::ui {

using domain::PrinterConfig;
using domain::PrinterType;
namespace escpos = platform::escpos;

void PrintersHardwareCoordinator::notify() {
    if (_views.notify) {
        _views.notify();
    }
}

// Only opens and drops a connection; no byte is written, so nothing prints. It blocks the calling
// thread for up to timeoutMs, which is why probeNetworkPrinters runs it on pool threads.
bool PrintersHardwareCoordinator::_defaultNetworkProbe(const QString& address, int port, int timeoutMs) {
    const QString limpia = address.trimmed();
    if (limpia.isEmpty() || port <= 0) {
        return false;
    }
    QTcpSocket socket;
    // QHostAddress is null when the text is not a literal IP; the name then goes to connectToHost
    // as a string, which looks it up first.
    const QHostAddress literal(limpia);
    if (literal.isNull()) {
        socket.connectToHost(limpia, static_cast<quint16>(port));
    } else {
        socket.connectToHost(literal, static_cast<quint16>(port));
    }
    const bool conecta = socket.waitForConnected(timeoutMs);
    socket.abort();
    return conecta;
}

// Collects distinct endpoints, probes them in the background and merges the answers into
// _networkReachability. Inactive printers and those without a usable address or port are skipped;
// if none remain, the future is already finished.
QFuture<void> PrintersHardwareCoordinator::probeNetworkPrinters(const std::vector<PrinterConfig>& printers) {
    // One probe per endpoint: the first printer's address and port stand for the others.
    std::vector<std::pair<QString, PrinterConfig>> endpoints;
    for (const PrinterConfig& printer : printers) {
        if (!printer.activa || printer.type != PrinterType::network || printer.address.trimmed().isEmpty() ||
            printer.port <= 0) {
            continue;
        }
        const QString key = networkEndpointKey(printer);
        // Three printers on the same host and port 9100 produce a single entry, and so a single
        // connection attempt.
        if (std::none_of(endpoints.begin(), endpoints.end(), [&](const auto& e) { return e.first == key; })) {
            endpoints.emplace_back(key, printer);
        }
    }
    if (endpoints.empty()) {
        return futuroTerminado();
    }
    // Copied so the background work does not read the member, which setNetworkProbe may replace
    // meanwhile.
    const NetworkProbe probe = _networkProbe;
    return enSegundoPlano(
        this,
        [endpoints, probe] {
            std::vector<QFuture<bool>> sondeos;
            // Every probe is started before the first result is awaited. Five silent printers then
            // cost about 900 ms when the pool has threads free, against 4500 ms one after another.
            for (const auto& [key, printer] : endpoints) {
                sondeos.push_back(QtConcurrent::run(hilosDeLaAplicacion(),
                                                    [probe, address = printer.address.trimmed(), port = printer.port] {
                                                        return probe(address, port, kNetworkProbeMs);
                                                    }));
            }
            QHash<QString, bool> out;
            // sondeos was filled in the order of endpoints, so index i pairs each answer with its
            // key.
            for (std::size_t i = 0; i < endpoints.size(); ++i) {
                out.insert(endpoints[i].first, sondeos[i].result());
            }
            return out;
        },
        [this](Resultado<QHash<QString, bool>> resultado) {
            // A failed run leaves the stored states as they were.
            if (!resultado.ok()) {
                return;
            }
            bool changed = false;
            {
                // Print workers may report reachability at the same moment. The lock covers the
                // whole merge but ends before notify, whose listeners may read the map again.
                std::lock_guard lock(_reachabilityMutex);
                for (auto it = resultado.valor->cbegin(); it != resultado.valor->cend(); ++it) {
                    const auto previous = _networkReachability.constFind(it.key());
                    if (previous == _networkReachability.cend() || *previous != it.value()) {
                        _networkReachability.insert(it.key(), it.value());
                        changed = true;
                    }
                }
            }
            if (changed) {
                notify();
            }
        });
}

// deviceId is not looked at here, so the caller must pass only printers attached to this terminal.
QFuture<void> PrintersHardwareCoordinator::probeLocalHardwarePrinters(const std::vector<PrinterConfig>& printers) {
    QList<data::ProbeItem> items;
    for (const PrinterConfig& printer : printers) {
        if (printer.activa && printer.type != PrinterType::network) {
            items.push_back({printer.address, printer.id, printer.name, domain::toWire(printer.type)});
        }
    }
    if (items.isEmpty()) {
        return futuroTerminado();
    }
    // Sharing ownership keeps the transport alive for the background call, whatever happens to
    // this object meanwhile.
    const std::shared_ptr<data::PrinterTransportDriver> transport = _transport;
    return enSegundoPlano(
        this, [transport, items] { return transport->probeLocalPrintersStatus(items); },
        [this](Resultado<QMap<QString, bool>> resultado) {
            if (!resultado.ok() || resultado.valor->isEmpty()) {
                return;
            }
            bool changed = false;
            // The keys go straight into _localHardwareStatus, which is read by printer id, so the
            // transport has to answer by that id. Printers missing from the answer keep their
            // previous state.
            for (auto it = resultado.valor->cbegin(); it != resultado.valor->cend(); ++it) {
                const auto previous = _localHardwareStatus.constFind(it.key());
                if (previous == _localHardwareStatus.cend() || *previous != it.value()) {
                    _localHardwareStatus.insert(it.key(), it.value());
                    changed = true;
                }
            }
            if (changed) {
                notify();
            }
        });
}

QString PrintersHardwareCoordinator::normalizeText(const QString& text) {
    // The same folding as every ticket: the Spanish accents and the eñe.
    return data::EscPosHelpers::normalize(text);
}

// Takes the time as an argument and reads no member, so equal input gives an equal page and it can
// be checked without a printer.
QByteArray PrintersHardwareCoordinator::buildTestPage(const PrinterConfig& printer, const PruebaImpresion& prueba,
                                                      const QDateTime& ahora) {
    // Any width other than exactly "58mm", an empty one included, is laid out as 80 mm: 48 dashes
    // per separator instead of 32, and a cut at the end.
    const bool angosta = printer.paperWidth == u"58mm";
    data::TicketWriter w(angosta ? escpos::PaperSize::mm58 : escpos::PaperSize::mm80);
    const escpos::TextStyle centro = escpos::TextStyle{}.aligned(escpos::Align::center);
    const escpos::TextStyle negrita = escpos::TextStyle{}.withBold();
    const escpos::TextStyle grande = w.bigOnWide(escpos::TextStyle{centro}.withBold());
    const QString separador(angosta ? 32 : 48, u'-');
    const auto separar = [&] { w.lineAsIs(separador, centro); };
    // Names of printers, staff and products pass through here to lose their accents. The fixed
    // labels given directly to lineAsIs are already written without them.
    const auto plegada = [&](const QString& texto, const escpos::TextStyle& estilo) {
        w.lineAsIs(normalizeText(texto), estilo);
    };

    w.reset();
    const QString titulo = prueba.titulo.value_or(QStringLiteral("PRUEBA DE CONEXION"));
    const QString empleado = prueba.empleadoNombre.value_or(QString()).trimmed();
    // Only one line gets the large style: the employee's name when there is one, otherwise the
    // title.
    if (!empleado.isEmpty()) {
        plegada(empleado.toUpper(), grande);
        plegada(titulo, escpos::TextStyle{centro}.withBold());
    } else {
        plegada(titulo, grande);
    }
    separar();
    plegada(QStringLiteral("Impresora: ") + printer.name, negrita);
    w.lineAsIs(QStringLiteral("Tipo: %1 | Formato: %2")
                   .arg(domain::toWire(printer.type).toUpper(), printer.paperWidth.toUpper()));
    w.lineAsIs(QStringLiteral("Rol: ") + domain::toWire(printer.role).toUpper());
    w.lineAsIs(QStringLiteral("Direccion: ") + printer.address +
               (printer.type == PrinterType::network ? u':' + QString::number(printer.port) : QString()));

    // With 3 names and 2 orphans the heading shows 3, the names follow and a last line mentions
    // the 2. With neither, not even the separator is printed.
    const auto lista = [&](const QString& encabezado, const QStringList& nombres, int huerfanos,
                           const QString& textoHuerfanos) {
        if (nombres.isEmpty() && huerfanos <= 0) {
            return;
        }
        separar();
        plegada(encabezado.arg(nombres.size()), negrita);
        for (const QString& nombre : nombres) {
            plegada(QStringLiteral("  * ") + nombre, {});
        }
        if (huerfanos > 0) {
            w.lineAsIs(textoHuerfanos.arg(huerfanos));
        }
    };
    if (prueba.todoElMenu == true) {
        separar();
        w.lineAsIs(QStringLiteral("COCINA GENERAL: Todos los productos"), negrita);
    } else {
        lista(QStringLiteral("PRODUCTOS QUE COCINA (%1):"), prueba.productosAsignados, prueba.productosHuerfanosCount,
              QStringLiteral("  * (%1 producto(s) no encontrados en catalogo actual)"));
        lista(QStringLiteral("CATEGORIAS ASIGNADAS (%1):"), prueba.categoriasAsignadas, prueba.categoriasHuerfanasCount,
              QStringLiteral("  * (%1 categoria(s) no encontradas en catalogo actual)"));
        // Orphans count as assignments: a printer whose assigned products have all left the
        // catalogue is not treated as having none.
        const bool nada = prueba.productosAsignados.isEmpty() && prueba.categoriasAsignadas.isEmpty() &&
                          prueba.productosHuerfanosCount <= 0 && prueba.categoriasHuerfanasCount <= 0;
        const bool cocina = printer.role == domain::PrinterRole::cocina || printer.role == domain::PrinterRole::mixta;
        if (nada && cocina && !prueba.todoElMenu) {
            separar();
            w.lineAsIs(QStringLiteral("COCINA GENERAL: Todos los productos"), negrita);
        } else if (nada && prueba.todoElMenu == false) {
            separar();
            w.lineAsIs(QStringLiteral("FILTRO COCINA: Sin productos asignados"), negrita);
        }
    }
    separar();
    w.lineAsIs(QStringLiteral("Fecha: ") + ahora.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
               escpos::TextStyle{centro}.withFont(escpos::Font::b));
    // Narrow paper gets one line of feed and no cut command; wide paper gets two and then the cut.
    w.feed(angosta ? 1 : 2);
    if (!angosta) {
        w.append(w.generator().cut());
    }
    return w.bytes();
}

// Goes through sendBytes, so a disabled printer refuses the test page as it would a ticket.
// conservar is false because a failed test is not worth keeping.
QFuture<data::PrintResult> PrintersHardwareCoordinator::sendTestPrint(const PrinterConfig& printer,
                                                                      const PruebaImpresion& prueba) {
    Envio envio;
    envio.descripcion = QStringLiteral("Prueba de conexión");
    envio.conservar = false;
    return sendBytes(printer, buildTestPage(printer, prueba, core::Clock::now()), envio);
}

// Common start of both scans. The old search is destroyed before the results are cleared, so it
// cannot add to the new list. Raising _scanGeneration makes timers and callbacks of earlier scans
// stale.
void PrintersHardwareCoordinator::startScan(int ms) {
    _busquedaBluetooth.reset();
    _scanError.clear();
    _scanResults.clear();
    _isScanning = true;
    const quint64 generation = ++_scanGeneration;
    notify();
    // If a scan starts with generation 1, is stopped (2) and another starts (3), the first timer
    // still holds 1 and leaves the new scan running.
    QTimer::singleShot(ms, this, [this, generation] {
        if (_isScanning && generation == _scanGeneration) {
            stopBluetoothScan();
        }
    });
}

void PrintersHardwareCoordinator::startBluetoothScan() {
    startScan(platform::BusquedaBluetooth::kLimiteMs);
    // Read after startScan, which has just raised it; a value taken earlier would make this scan's
    // own ending look stale.
    const quint64 generation = _scanGeneration;
    _busquedaBluetooth = std::make_unique<platform::BusquedaBluetooth>(
        [this](const QString& name, const QString& address) {
            // A device is a repeat if its name matches without regard to case or its address
            // matches exactly. Empty names are not compared, so two unnamed devices with different
            // addresses are both listed.
            const bool listed = std::any_of(_scanResults.begin(), _scanResults.end(), [&](const auto& d) {
                return (!name.isEmpty() && !d.name.isEmpty() && d.name.compare(name, Qt::CaseInsensitive) == 0) ||
                       (!address.isEmpty() && d.address == address);
            });
            if (!listed) {
                _scanResults.push_back({name, address});
                notify();
            }
        },
        [this, generation](const std::optional<QString>& error) {
            if (generation != _scanGeneration) {
                return;
            }
            if (error) {
                qWarning().noquote() << QStringLiteral("[PrintersProvider] Error en escaneo Bluetooth: ") + *error;
                _scanError = *error;
            }
            // Deleting the search from inside its own report waits for the event loop.
            if (auto* busqueda = _busquedaBluetooth.release()) {
                busqueda->deleteLater();
            }
            // The pointer was released above, so the reset inside this call does not destroy the
            // search while it is still reporting. _scanError is already set when the notice goes
            // out.
            stopBluetoothScan();
        });
}

// The list arrives as one batch, yet isScanning stays true until the 8000 ms timer or a stop.
void PrintersHardwareCoordinator::startUsbScan() {
    startScan(8000);
    const quint64 generation = _scanGeneration;
    const std::shared_ptr<data::PrinterTransportDriver> transport = _transport;
    (void)enSegundoPlano(
        this, [transport] { return transport->installedPrinterNames(); },
        [this, generation](Resultado<QStringList> resultado) {
            if (!resultado.ok()) {
                qDebug().noquote() << QStringLiteral("[PrintersProvider] Error leyendo impresoras del sistema: ") +
                                          resultado.error;
                return;
            }
            // Stopping also raises the generation, so names that arrive after the time limit are
            // dropped.
            if (generation != _scanGeneration) {
                return;
            }
            bool appended = false;
            for (const QString& name : *resultado.valor) {
                // Comparing names is enough, since the entries added below use the name as the
                // address too.
                const bool listed = std::any_of(_scanResults.begin(), _scanResults.end(), [&](const auto& d) {
                    return d.name.compare(name, Qt::CaseInsensitive) == 0;
                });
                if (!listed) {
                    _scanResults.push_back({name, name});
                    appended = true;
                }
            }
            if (appended) {
                notify();
            }
        });
}

// Ends either kind of scan; the timer in startScan calls it for USB as well. Results and error
// text stay readable until the next start, and the raised generation disarms callbacks still on
// their way.
void PrintersHardwareCoordinator::stopBluetoothScan() {
    _busquedaBluetooth.reset();
    _isScanning = false;
    ++_scanGeneration;
    notify();
}

} // namespace korvel::ui
